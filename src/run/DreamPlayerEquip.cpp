// Run equipment: the spare page, gaining pieces (owned ones level up), automatic dressing suit by suit.
#include <algorithm>
#include <utility>

#include "core/QTool.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplMap.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
std::string Coloured(const std::string& text) { return QTool::ChangeStrColor(text, "#59E800FF"); }
}  // namespace

// ---- a hero's worn pieces --------------------------------------------------------------------------

std::shared_ptr<CacheMapEquip> DreamHeroModel::GetEquip(eEquipPos pos) const {
    std::shared_ptr<CacheMapEquip> p;
    dicEquip.TryGetValue(pos, p);
    return p;
}

// Looks among the worn pieces by template id instead of by slot, and gives null when none matches.
std::shared_ptr<CacheMapEquip> DreamHeroModel::GetEquip(int templateId) const {
    for (const auto& [pos, p] : dicEquip)
        if (p && p->id == templateId) return p;
    return nullptr;
}

std::vector<std::shared_ptr<CacheMapEquip>> DreamHeroModel::GetEquips() const {
    std::vector<std::shared_ptr<CacheMapEquip>> out;
    for (const auto& [pos, p] : dicEquip)
        if (p) out.push_back(p);
    return out;
}

// The replaced piece is handed back, and a caller that drops it loses it. The slot is read before
// the move, since piece is empty afterwards.
std::shared_ptr<CacheMapEquip> DreamHeroModel::DressEquip(std::shared_ptr<CacheMapEquip> piece) {
    if (!piece) return nullptr;
    const eEquipPos pos = piece->pos;
    auto old = GetEquip(pos);
    dicEquip.Set(pos, std::move(piece));
    return old;
}

std::shared_ptr<CacheMapEquip> DreamHeroModel::DisDressEquip(eEquipPos pos) {
    auto old = GetEquip(pos);
    dicEquip.Remove(pos);
    return old;
}

int DreamHeroModel::GetSuitCount(int suitId) const {
    int n = 0;
    for (const auto& [pos, p] : dicEquip)
        if (p && p->suit == suitId) ++n;
    return n;
}

// The two-piece half of a suit: both slots filled and from the same suit. HaveSuitTwo tests the
// three-piece half, and CheckAddEquip treats the halves separately.
bool DreamHeroModel::HaveSuitOne() const {
    auto a = GetEquip(eEquipPos::Helmet), b = GetEquip(eEquipPos::Ornament);
    return a && b && a->suit == b->suit;
}

bool DreamHeroModel::HaveSuitTwo() const {
    auto a = GetEquip(eEquipPos::Cloth), b = GetEquip(eEquipPos::Glove), c = GetEquip(eEquipPos::Shoes);
    return a && b && c && a->suit == b->suit && b->suit == c->suit;
}

// ---- the run player's equipment --------------------------------------------------------------------

int DreamPlayerMng::GetSuitCount(int suitId) {
    // The size of a suit is its number of non-zero slots, e.g. slots {11, 12, 0, 0, 15} make 3. An
    // unknown suit has size 0.
    auto tpl = TplSuit::GetTpl(suitId);
    if (!tpl) return 0;
    int n = 0;
    for (int s : {tpl->slot1, tpl->slot2, tpl->slot3, tpl->slot4, tpl->slot5})
        if (s != 0) ++n;
    return n;
}

// True means the piece was already owned, whether or not it could be upgraded; a null or a newly
// gained piece gives false.
bool DreamPlayerMng::AddEquip(std::shared_ptr<CacheMapEquip> piece, bool _AutoEquip, bool _Sound) {
    if (!piece) return false;
    const bool autoEquip = _AutoEquip && IsAutoEquip();
    // Asked before the piece is stored, so the "suit complete" message below appears on the gain
    // that completes the suit and not on later ones.
    const bool hadSuit = HaveSuit(piece->suit);
    if (_Sound) PlaySound("dream_get_Good");
    if (auto owned = GetEquip(piece->id)) {
        // A refused upgrade shows no message, and the gained duplicate is not stored as a second
        // piece either.
        if (RunHooks().EquipUpgrade(*owned))
            RunHooks().ShowInfo(Coloured(JsonItemModel(owned->id, 1).GetGoodName()) + I18n::GetText(" 等级+1"));
        UpdateUserInfo();
        return true;
    }
    if (autoEquip) CheckAddEquip(piece);
    else dicEquipPage.Set(piece->id, piece);
    if (!hadSuit && autoEquip && HaveSuit(piece->suit))
        if (auto suit = TplSuit::GetTpl(piece->suit))
            RunHooks().ShowInfo(Coloured(suit->name) + I18n::GetText("套装已集齐"));
    UpdateUserInfo();
    return false;
}

void DreamPlayerMng::CheckAddEquip(std::shared_ptr<CacheMapEquip> piece) {
    if (!piece) return;
    // Judged before anything is taken off: the notice flag is set when no hero has this slot free,
    // or when there are no heroes.
    bool allTaken = true;
    for (const auto& h : listHero)
        if (h && !h->IsExiseEquip(piece->pos)) allTaken = false;
    if (listHero.empty() || allTaken) isShowEquipTanHao = true;
    // The new piece joins the spare page first, so it is shared out below together with the pieces
    // taken off the heroes.
    dicEquipPage.Set(piece->id, piece);
    for (auto& h : listHero) {
        if (!h) continue;
        auto takeOff = [&](eEquipPos pos) {
            if (auto p = h->DisDressEquip(pos)) dicEquipPage.Set(p->id, p);
        };
        // Complete halves stay on their hero. Pieces of a broken half return to the page, where
        // they can be regrouped, perhaps on another hero.
        if (!h->HaveSuitOne()) {
            takeOff(eEquipPos::Helmet);
            takeOff(eEquipPos::Ornament);
        }
        if (!h->HaveSuitTwo()) {
            takeOff(eEquipPos::Cloth);
            takeOff(eEquipPos::Glove);
            takeOff(eEquipPos::Shoes);
        }
    }
    // Suits the player holds most of are dressed first; equal counts higher suit id first.
    std::vector<std::pair<int, std::vector<std::shared_ptr<CacheMapEquip>>>> bySuit;
    for (const auto& [id, p] : dicEquipPage) {
        if (!p) continue;
        const int suit = p->suit;  // a named copy: clang before 16 cannot capture a structured binding
        auto it = std::find_if(bySuit.begin(), bySuit.end(), [suit](const auto& e) { return e.first == suit; });
        if (it == bySuit.end()) bySuit.push_back({p->suit, {p}});
        else it->second.push_back(p);
    }
    // bySuit already shares ownership of the pieces, so clearing the page destroys none; those
    // that find no slot are put back below.
    dicEquipPage.Clear();
    // With suit 4 holding 3 pieces, suit 9 holding 3 and suit 2 holding 5, the order becomes 2, 9,
    // 4.
    std::stable_sort(bySuit.begin(), bySuit.end(), [](const auto& a, const auto& b) {
        if (a.second.size() != b.second.size()) return a.second.size() > b.second.size();
        return a.first > b.first;
    });
    for (const auto& [suit, pieces] : bySuit)
        for (const auto& p : pieces) {
            bool dressed = false;
            // The first hero in party order with the slot free gets the piece. DressEquip's return
            // value can be ignored, as nothing was worn there.
            for (auto& h : listHero)
                if (h && !h->IsExiseEquip(p->pos)) {
                    h->DressEquip(p);
                    dressed = true;
                    break;
                }
            if (!dressed) dicEquipPage.Set(p->id, p);
        }
    CheckDeadEquipChange();
}

void DreamPlayerMng::CheckDeadEquipChange() {
    // Moving pieces can lower maximum HP below what was lost. With CutHp -50 and the maximum
    // falling from 60 to 45 the sum is -5, so CurHp is set to 1 and GetCurHp answers 1 instead of
    // 0.
    if (playerData && GetCurHp() <= 0) playerData->baseInfo.CurHp = 1;
}

void DreamPlayerMng::RemoveEquip(const std::shared_ptr<CacheMapEquip>& piece) {
    if (!piece) return;
    // The spare page is tried first, by id; the heroes are searched when it is not there. A piece
    // taken off a hero here does not go back to the page.
    if (dicEquipPage.ContainsKey(piece->id)) {
        dicEquipPage.Remove(piece->id);
    } else {
        for (auto& h : listHero)
            if (h && h->IsExiseEquip(*piece)) h->DisDressEquip(piece->pos);
    }
    UpdateUserInfo();
}

std::shared_ptr<CacheMapEquip> DreamPlayerMng::GetEquip(int id) const {
    std::shared_ptr<CacheMapEquip> p;
    if (dicEquipPage.TryGetValue(id, p) && p) return p;
    for (const auto& h : listHero)
        if (h)
            if (auto w = h->GetEquip(id)) return w;
    return nullptr;
}

std::vector<std::shared_ptr<CacheMapEquip>> DreamPlayerMng::GetAllEquip(bool _IsUpgrade) const {
    std::vector<std::shared_ptr<CacheMapEquip>> out;
    auto take = [&](const std::shared_ptr<CacheMapEquip>& p) {
        if (!p) return;
        if (_IsUpgrade) {
            // The upgrade is tried on a copy, because a successful EquipUpgrade changes the piece
            // it is given.
            CacheMapEquip probe = *p;
            if (!RunHooks().EquipUpgrade(probe)) return;  // at its maximum level
        }
        out.push_back(p);
    };
    for (const auto& [id, p] : dicEquipPage) take(p);
    for (const auto& h : listHero)
        if (h)
            for (const auto& p : h->GetEquips()) take(p);
    return out;
}

PlatformDict<int, std::shared_ptr<CacheMapEquip>> DreamPlayerMng::GetEquipments() const {
    PlatformDict<int, std::shared_ptr<CacheMapEquip>> out;
    for (const auto& p : GetAllEquip(false)) out.Set(p->id, p);
    return out;
}

const std::vector<int>& DreamPlayerMng::GetAllEquipIds() {
    // The result refers to a member that the next call empties and refills, so a caller that needs
    // the ids for longer must copy them.
    ids_.clear();
    for (const auto& p : GetAllEquip(false)) ids_.push_back(p->id);
    return ids_;
}

std::shared_ptr<JsonItemModel> DreamPlayerMng::GetItem(int id) const {
    std::shared_ptr<JsonItemModel> item;
    if (playerData) playerData->dicItem.TryGetValue(id, item);
    return item;
}

int DreamPlayerMng::EquipSuitCount(int suitId) const {
    int n = 0;
    for (const auto& h : listHero)
        if (h) n += h->GetSuitCount(suitId);
    return n;
}

// Worn and spare pieces together; EquipSuitCount counts the worn ones alone.
int DreamPlayerMng::HaveSuitCount(int suitId) const {
    int n = EquipSuitCount(suitId);
    for (const auto& [id, p] : dicEquipPage)
        if (p && p->suit == suitId) ++n;
    return n;
}

bool DreamPlayerMng::HaveSuit(int suitId) const {
    // A suit without a template needs 0 pieces, so it counts as held at once and AddEquip
    // announces nothing for it.
    const int need = GetSuitCount(suitId);
    return HaveSuitCount(suitId) >= need;
}

bool DreamPlayerMng::HaveEquipSuit(int suitId) const {
    const int need = GetSuitCount(suitId);
    return EquipSuitCount(suitId) >= need;
}

PlatformDict<int, std::vector<std::shared_ptr<CacheMapEquip>>> DreamPlayerMng::GetHeroEquipped() const {
    PlatformDict<int, std::vector<std::shared_ptr<CacheMapEquip>>> out;
    for (size_t i = 0; i < listHero.size(); ++i)
        if (listHero[i]) {
            auto worn = listHero[i]->GetEquips();
            // The key is the hero's place in the party, not the hero id, and a hero wearing
            // nothing has no entry.
            if (!worn.empty()) out.Set(static_cast<int>(i), std::move(worn));
        }
    return out;
}

}  // namespace Velmora
