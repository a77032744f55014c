// Mech records, awards and mail, currencies and holdings changes, map items, bag tabs, runes, avatars.
#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerClamp.h"
#include "templates/TplAvatar.h"
#include "templates/TplGuide.h"
#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplRobot.h"
#include "templates/TplTool.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
using PlayerDetail::Clamp32;
// Turns a list of a derived record type into a list of base pointers. The records themselves are
// shared, so a change made through the new list shows in the model.
template <class T>
PtrList<JsonItemModel> AsItems(const PtrList<T>& in) {
    return PtrList<JsonItemModel>(in.begin(), in.end());
}
}  // namespace

// ---- mech records -------------------------------------------------------------------------------

std::shared_ptr<JsonGundamModel> GamePlayerMng::GetGundam() const { return model_ ? model_->Gundam : nullptr; }
void GamePlayerMng::UpdateGundam(std::shared_ptr<JsonGundamModel> _Gundam) {
    if (model_) model_->Gundam = std::move(_Gundam);
}
std::shared_ptr<JsonArenaInfoModel> GamePlayerMng::GetArenaInfo() const {
    return model_ ? model_->ArenaInfo : nullptr;
}
void GamePlayerMng::UpdateArenaInfo(std::shared_ptr<JsonArenaInfoModel> _Model) {
    if (model_) model_->ArenaInfo = std::move(_Model);
}
void GamePlayerMng::UpdateReplay(PtrList<JsonReplayModel> _Replays) {
    if (model_) model_->Replay = std::move(_Replays);
}
std::shared_ptr<JsonEquipModel> GamePlayerMng::GetRobotEquipBySlotId(int _Id) const {
    if (!model_ || !model_->Equips) return nullptr;
    // Null means either that the slot is unknown or that it is stored as null.
    auto it = model_->Equips->SlotList.find(_Id);
    return it == model_->Equips->SlotList.end() ? nullptr : it->second;
}
void GamePlayerMng::UpdateRobotEquip(IdMap<JsonEquipModel> _Dic) {
    if (!model_) return;
    // The list object is made on demand, so slots that arrive before the player had such a list
    // are not lost.
    if (!model_->Equips) model_->Equips = std::make_shared<JosnEquipListModel>();
    model_->Equips->SlotList = std::move(_Dic);
}
// Returns slot ids, not equipment ids; GetRobotEquipBySlotId turns them back into records. Type -1
// takes every equipment that has a template.
std::vector<int> GamePlayerMng::GetRobotPageEquips(int _Type) const {
    std::vector<int> out;
    if (!model_ || !model_->Equips) return out;
    for (const auto& [slot, e] : model_->Equips->SlotList) {
        if (!e) continue;
        auto tpl = e->Tpl();
        if (tpl && (_Type == -1 || tpl->type == _Type)) out.push_back(slot);
    }
    return out;
}
std::vector<int> GamePlayerMng::GetRobotAllPageEquips(const std::vector<int>& _Qua) const {
    std::vector<int> out;
    if (!model_ || !model_->Equips) return out;
    // The quality has to be named in _Qua, so an empty list selects nothing rather than
    // everything.
    for (const auto& [slot, e] : model_->Equips->SlotList)
        if (e && e->Tpl() && std::find(_Qua.begin(), _Qua.end(), e->Quality) != _Qua.end()) out.push_back(slot);
    return out;
}

// ---- achievement awards, mail, stories, gift flags ----------------------------------------------

std::vector<std::shared_ptr<const TplAchievementAwards>> GamePlayerMng::GetAchieveInfo() const {
    // Lists the awards whose fetched flag is not yet 1, whether or not the points suffice;
    // HaveAchieveGet adds the points test.
    std::vector<std::shared_ptr<const TplAchievementAwards>> out;
    if (!model_) return out;
    auto rows = TplTool::GetTpls<TplAchievementAwards>(eTplType::AchieveAward);
    size_t n = std::min(rows.size(), model_->AchieveFetch.size());
    for (size_t i = 0; i < n; ++i) {
        const auto& r = rows[i];
        // The flag is looked up by the row's id minus one, not by the loop position. The bounds
        // test comes first because an id may lie beyond the flags.
        if (r->id > 0 && static_cast<size_t>(r->id) <= model_->AchieveFetch.size() &&
            model_->AchieveFetch[static_cast<size_t>(r->id - 1)] != 1)
            out.push_back(r);
    }
    return out;
}
bool GamePlayerMng::HaveAchieveGet() const {
    if (!model_) return false;
    for (const auto& r : GetAchieveInfo())
        if (r->point <= model_->AchievePoint) return true;
    return false;
}
// Returns the mails that carry items and whose items are all known. One item without a template
// hides its whole mail, so a list shorter than the stored mail is normal.
PtrList<JsonMailModel> GamePlayerMng::GetEmails() const {
    PtrList<JsonMailModel> out;
    if (!model_ || !model_->MailInfo) return out;
    for (const auto& mail : model_->MailInfo->Mail) {
        // Mail without items has to be dropped here, because all_of is true for an empty list and
        // would let it through.
        if (!mail || mail->ItemList.empty()) continue;
        bool all = std::all_of(mail->ItemList.begin(), mail->ItemList.end(),
                               [](const auto& item) { return item && item->Tpl(); });
        if (all) out.push_back(mail);
    }
    return out;
}
void GamePlayerMng::UpdateStroy(IdMap<JsonStoryModel> _Info) {
    if (model_) model_->StoryInfo = std::move(_Info);
}
void GamePlayerMng::FetchStoryStroy(int _StroyId) {
    // The record is shared with the model, so setting Fetch here changes the stored story. An
    // unknown story is ignored.
    if (auto s = GetStroyModel(_StroyId)) s->Fetch = 1;
}
std::shared_ptr<JsonStoryModel> GamePlayerMng::GetStroyModel(int _StoryId) const {
    if (!model_) return nullptr;
    auto it = model_->StoryInfo.find(_StoryId);
    return it == model_->StoryInfo.end() ? nullptr : it->second;
}
int GamePlayerMng::GetStroyStatus(int _StoryId) const {
    auto s = GetStroyModel(_StoryId);
    return s ? s->GetStatus() : 0;
}
void GamePlayerMng::UpdateTopUpGiftState(std::vector<int> _State) {
    if (!model_) return;
    // The statistics are created if needed so the state has a place; GetTopUpNoFetchIndex reads it
    // from there.
    if (!model_->Statistics) model_->Statistics = std::make_shared<StatModel>();
    model_->Statistics->TopUpGiftPack = std::move(_State);
}

// ---- currencies and holdings changes ------------------------------------------------------------

bool GamePlayerMng::HaveDammon(int _Diammon) const { return model_ && model_->Diamond >= _Diammon; }
void GamePlayerMng::OpDammon(int _Diammon) {
    // A negative amount spends. The sum is made in 64 bits and held within the int range, but it
    // may fall below zero, so a caller that spends should ask HaveDammon first.
    if (model_) model_->Diamond = Clamp32(static_cast<int64_t>(model_->Diamond) + _Diammon);
}
void GamePlayerMng::OpYuanbao(int yuanbao) {
    if (model_) model_->Yuanbao = Clamp32(static_cast<int64_t>(model_->Yuanbao) + yuanbao);
}
int GamePlayerMng::GetYuanbao() const { return model_ ? model_->Yuanbao : 0; }
void GamePlayerMng::OpGold(int _Gold) {
    if (model_) model_->Gold = Clamp32(static_cast<int64_t>(model_->Gold) + _Gold);
}
void GamePlayerMng::SetAp(std::shared_ptr<JsonApModel> _Ap) {
    if (model_) model_->Ap = std::move(_Ap);
}
void GamePlayerMng::AddGood(const PtrList<JsonItemModel>* _List) {
    if (!model_ || !_List) return;
    for (const auto& e : *_List) {
        if (!e) continue;
        auto it = model_->Items.find(e->Tid);
        // Amounts for an id already held are added to the stored record, so other holders of that
        // record see the new number.
        if (it != model_->Items.end() && it->second) it->second->Num = Clamp32(static_cast<int64_t>(it->second->Num) + e->Num);
        else model_->Items[e->Tid] = std::make_shared<JsonItemModel>(e->Tid, e->Num);
    }
}
void GamePlayerMng::RemoveGood(const PtrList<JsonItemModel>* _List) {
    if (!_List) return;
    for (const auto& e : *_List)
        if (e) RemoveGood(*e);
}
void GamePlayerMng::RemoveGood(const JsonItemModel& _Model) {
    if (!model_) return;
    // An item that is not held is logged and ignored, so a removal cannot create a record with a
    // negative number.
    auto it = model_->Items.find(_Model.Tid);
    if (it == model_->Items.end() || !it->second) {
        Engine::Log::Info(I18n::GetText("身上没有物品: ") + std::to_string(_Model.Tid) + I18n::GetText(",怎么丢失"));
        return;
    }
    it->second->Num = Clamp32(static_cast<int64_t>(it->second->Num) - _Model.Num);
    // An entry does not stay at zero or below: holding 5 and removing 5, or even 8, erases it. The
    // iterator is invalid after the erase, so this must remain the last step.
    if (it->second->Num < 1) model_->Items.erase(it);
}
void GamePlayerMng::AddAvatar(const PtrList<JsonAvatarModel>& _list) {
    if (!model_) return;
    // Records are appended as they come, with no check for an id already held. Null entries are
    // not filtered here; the avatar readers below skip them.
    for (const auto& a : _list) model_->Avatars.push_back(a);
}
void GamePlayerMng::UpdateAvatar(PtrList<JsonAvatarModel> _Model) {
    if (model_) model_->Avatars = std::move(_Model);
}
int GamePlayerMng::GetSpecialStoreWatchNum(int storeId) const {
    // Store ids count from one. The number reads as 0 when ads are not shown, when there is no
    // model, or when the list is too short.
    if (!ShowAds() || !model_ || storeId < 1) return 0;
    const auto& v = model_->SpecialShopInfo;
    return v.size() < static_cast<size_t>(storeId) ? 0 : v[static_cast<size_t>(storeId - 1)];
}
int GamePlayerMng::GetBallAdsCount(int _Id) const {
    int store = 0;
    if (_Id == TplItem::shibeiBall) store = 4;
    else if (_Id == TplItem::taskBall) store = 3;
    else return 0;
    // Region SG keeps these counters two stores further on: shibeiBall moves from store 4 to 6,
    // and taskBall from 3 to 5.
    if (I18n::GetRegion() == eRegionType::SG) store += 2;
    return GetSpecialStoreWatchNum(store);
}

// ---- map items ----------------------------------------------------------------------------------

namespace {
// Makes one pass for each quality from 7 down to 1, so maps of equal quality keep their order and
// a quality outside that range is left out. The entries must not be null; GetAllMaps filters them
// first.
void AppendByQuality(const PtrList<JsonMapModel>& in, PtrList<JsonMapModel>& out) {
    for (int q = 7; q >= 1; --q)
        for (const auto& m : in)
            if (m->GetGoodQuality() == q) out.push_back(m);
}
}  // namespace

PtrList<JsonMapModel> GamePlayerMng::GetAllMaps() const {
    PtrList<JsonMapModel> usable, out;
    if (!model_) return out;
    for (const auto& m : model_->Maps)
        if (m && m->IsCan()) usable.push_back(m);
    AppendByQuality(usable, out);
    return out;
}
PtrList<JsonMapModel> GamePlayerMng::GetConDreamMaps(int _Id) const {
    PtrList<JsonMapModel> out;
    if (!model_) return out;
    // The null test here also protects the sort below, whose comparison reads both entries without
    // checking them.
    for (const auto& m : model_->Maps)
        if (m && m->GetTid() == _Id && m->IsCan()) out.push_back(m);
    // Better quality comes first, then the larger number. Maps equal in both may come out in
    // either order, since this sort is not stable.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a->GetGoodQuality() != b->GetGoodQuality()) return a->GetGoodQuality() > b->GetGoodQuality();
        return a->GetGoodNum() > b->GetGoodNum();
    });
    return out;
}
int GamePlayerMng::GetMapIndex(const std::shared_ptr<JsonMapModel>& _Map) const {
    if (!_Map || !model_) return -1;
    // Compares pointers, not contents: a copy of a map is not found and gives -1.
    for (size_t i = 0; i < model_->Maps.size(); ++i)
        if (model_->Maps[i] == _Map) return static_cast<int>(i);
    return -1;
}

// ---- bag tabs and orders ------------------------------------------------------------------------

PtrList<JsonItemModel>& GamePlayerMng::sortGoodItems(PtrList<JsonItemModel>& listInfo) {
    // Index 0 stays empty so that the quality can serve as the index. Null entries and qualities
    // outside 1 to 7 go into no group and so disappear from the list.
    PtrList<JsonItemModel> groups[8];
    for (const auto& e : listInfo) {
        if (!e) continue;
        int q = e->GetGoodQuality();
        if (q >= 1 && q <= 7) groups[q].push_back(e);
    }
    listInfo.clear();
    // The caller's own list is rebuilt and returned by reference. Within a group the old order
    // holds, so qualities 2, 5, 2 become 5, 2, 2 with the first 2 still ahead.
    for (int q = 7; q >= 1; --q) listInfo.insert(listInfo.end(), groups[q].begin(), groups[q].end());
    return listInfo;
}

PtrList<JsonItemModel> GamePlayerMng::GoodItemsSorting(const PtrList<JsonItemModel>& listInfo) {
    // Works on a copy and keeps every entry, unlike sortGoodItems. The comparison reads entries
    // unchecked, so the list must hold no nulls.
    PtrList<JsonItemModel> out = listInfo;
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        // The sorting value decides first, then quality, then the higher Tid.
        if (a->GetGoodSorting() != b->GetGoodSorting()) return a->GetGoodSorting() > b->GetGoodSorting();
        if (a->GetGoodQuality() != b->GetGoodQuality()) return a->GetGoodQuality() > b->GetGoodQuality();
        return a->Tid > b->Tid;
    });
    return out;
}

PtrList<JsonItemModel> GamePlayerMng::GetGoods(eGoodType _Type, int _Qua, int _Num) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    // The number must be greater than _Num, so 0 asks for items held at least once and 1 for two
    // or more. Quality -1 accepts any quality.
    for (const auto& [id, e] : model_->Items)
        if (e && e->GetGoodType() == static_cast<int>(_Type) && (_Qua == -1 || e->GetGoodQuality() == _Qua) &&
            e->Num > _Num)
            out.push_back(e);
    return out;
}

PtrList<JsonItemModel> GamePlayerMng::GetItemGoodsByDaoJu(eBagItemTab _Type) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    for (const auto& [id, e] : model_->Items)
        if (e && e->GetGoodExhibit() == static_cast<int>(_Type) && e->GetGoodSorting() >= 1 && e->Num >= 1)
            out.push_back(e);
    return out;
}

PtrList<JsonItemModel> GamePlayerMng::GetGoodsByType1(int _type) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    for (const auto& [id, e] : model_->Items) {
        if (!e || e->Num < 1) continue;
        auto tpl = e->Tpl();
        // Compares the type field of the template, not the value from GetGoodType that the
        // GetGoods overload uses.
        if (tpl && tpl->type == _type) out.push_back(e);
    }
    return out;
}

PtrList<JsonItemModel> GamePlayerMng::GetItemByType(int _Type) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    for (const auto& [id, e] : model_->Items)
        if (e && (_Type == 0 || e->Tid == _Type)) out.push_back(e);
    return out;
}

PtrList<JsonItemModel> GamePlayerMng::GetGoods(const std::vector<int>& _Ids) const {
    PtrList<JsonItemModel> out;
    // The result follows the order of _Ids: an id named twice appears twice, and one that GetGood
    // does not find is skipped.
    for (int id : _Ids)
        if (auto e = GetGood(id)) out.push_back(e);
    return out;
}

PtrList<JsonItemModel> GamePlayerMng::GetGoods(eBagType _Type) const {
    using G = eGoodType;
    // Collects several good types in the order given, taking held items of any quality through the
    // GetGoods overload above.
    auto kinds = [this](std::initializer_list<G> list) {
        PtrList<JsonItemModel> out;
        for (G g : list) {
            auto part = GetGoods(g, -1, 0);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    };
    PtrList<JsonItemModel> out;
    switch (_Type) {
    case eBagType::Item: {
        // This tab is built from three blocks: treasure maps, then TiaoZhanLing items, then the
        // rest. The block order matters because the final sort keeps it within a quality.
        PtrList<JsonItemModel> first = kinds({G::TreasureMap});
        auto maps = GetAllMaps();
        first.insert(first.end(), maps.begin(), maps.end());
        sortGoodItems(first);
        PtrList<JsonItemModel> tokens = kinds({G::TiaoZhanLing});
        sortGoodItems(tokens);
        first.insert(first.end(), tokens.begin(), tokens.end());
        PtrList<JsonItemModel> second = kinds({G::NormalItem, G::None, G::HeroSkin, G::DarkCard, G::SectTreasureItem,
                                               G::SectTreasure, G::JueXingSKillItem, G::JueXingSKill});
        // Items whose template type is 25 are picked by that type, independent of the good types
        // listed above.
        auto bags = GetGoodsByType1(25);
        second.insert(second.end(), bags.begin(), bags.end());
        sortGoodItems(second);
        out = std::move(first);
        out.insert(out.end(), second.begin(), second.end());
        break;
    }
    case eBagType::Hero: out = kinds({G::HeroItem, G::Hero}); break;
    case eBagType::Card: out = kinds({G::Card, G::CardItem}); break;
    case eBagType::Drug: out = kinds({G::Drug, G::WeaponItem, G::Are, G::AvatarMaterial}); break;
    case eBagType::Avatar: out.push_back(std::make_shared<JsonAvatarModel>(40101)); break;
    default: return out;
    }
    // Sorts the joined list again by quality, so a quality 6 item from the last block comes before
    // a quality 5 map. At equal quality, maps still lead.
    return sortGoodItems(out);
}

// Fills one item tab and sorts it by sorting value, quality and Tid. The maps come from the
// player's map list and the other tabs from the item bag.
PtrList<JsonItemModel> GamePlayerMng::GetGoodsDaoJu(eBagItemTab _Type) const {
    auto maps = AsItems(GetAllMaps());
    PtrList<JsonItemModel> out;
    switch (_Type) {
    case eBagItemTab::ZiYuan:
    case eBagItemTab::FuDai:
    case eBagItemTab::TeShu:
    case eBagItemTab::YiRong: out = GetItemGoodsByDaoJu(_Type); break;
    case eBagItemTab::CangBaoTu: out = maps; break;
    case eBagItemTab::ALL:
        // This tab joins the maps with the four item tabs. Blocks are not kept apart, because the
        // sort at the end mixes them.
        out = maps;
        for (eBagItemTab t : {eBagItemTab::ZiYuan, eBagItemTab::FuDai, eBagItemTab::TeShu, eBagItemTab::YiRong}) {
            auto part = GetItemGoodsByDaoJu(t);
            out.insert(out.end(), part.begin(), part.end());
        }
        break;
    default: return out;
    }
    return GoodItemsSorting(out);
}

PtrList<JsonItemModel> GamePlayerMng::GetDrugItemByType(int _Type, int _Second) const {
    using G = eGoodType;
    PtrList<JsonItemModel> out;
    // Appends to the result, so the order of the add calls is the order shown; this method does no
    // sorting of its own.
    auto add = [&](G g) {
        auto part = GetGoods(g, -1, 0);
        out.insert(out.end(), part.begin(), part.end());
    };
    switch (_Type) {
    case 0: add(G::Drug); add(G::WeaponItem); add(G::Are); add(G::AvatarMaterial); break;
    case 1: add(G::Drug); break;
    case 2: add(G::WeaponItem); add(G::Are); break;
    case 3: {
        // For type 3, _Second is the id of an AvatarMaterial row, and just the materials which
        // that row names are listed. An unknown id gives an empty list; the other types ignore
        // _Second.
        auto recipe = TplTool::FindTpl<TplAvatarMaterial>(eTplType::AvatarMaterial, _Second);
        if (!recipe) break;
        for (const auto& e : GetGoods(G::AvatarMaterial, -1, 0))
            if (recipe->haveMaterial(e->Tid)) out.push_back(e);
        break;
    }
    default: break;
    }
    return out;
}

bool GamePlayerMng::GetHaveBagGood() const {
    for (eBagType t : {eBagType::Item, eBagType::Hero, eBagType::Card, eBagType::Drug, eBagType::Avatar})
        if (!GetGoods(t).empty()) return true;
    return false;
}

// ---- rune and stone lists -----------------------------------------------------------------------

namespace {
// Collects the ids of runes placed in weapons. The lists of free runes below use it to leave those
// out.
std::vector<int> SetRuneIds(const JsonPlayerModel& m) {
    std::vector<int> ids;
    for (const auto& [wid, w] : m.Weapons)
        if (w)
            for (const auto& r : w->Runes)
                if (r) ids.push_back(r->id);
    return ids;
}
bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

PtrList<JsonItemModel> GamePlayerMng::GetFuWenItemByWeaponId(int weaponId) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    for (const auto& [id, r] : model_->Runes)
        if (r && (weaponId == 0 || r->WeaponId == weaponId)) out.push_back(r);
    return out;
}
PtrList<JsonItemModel> GamePlayerMng::GetFuWenByWeaponId(int _WeaponId) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    auto set = SetRuneIds(*model_);
    for (const auto& [id, r] : model_->Runes)
        if (r && r->WeaponId == _WeaponId && !Contains(set, r->id)) out.push_back(r);
    return out;
}
PtrList<JsonItemModel> GamePlayerMng::GetSplitFuWenByQua(int _Qua, int typeId) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    auto set = SetRuneIds(*model_);
    for (const auto& [id, r] : model_->Runes) {
        // Locked runes and runes set in a weapon are kept out before the filters are looked at, so
        // no choice of arguments can list them.
        if (!r || r->IsLocked || Contains(set, r->id)) continue;
        // The two filters use different wildcards: -1 for quality, 0 for the weapon id.
        if (_Qua != -1 && r->Quality != _Qua) continue;
        if (typeId != 0 && r->WeaponId != typeId) continue;
        out.push_back(r);
    }
    return out;
}
PtrList<JsonItemModel> GamePlayerMng::getReformStoneByWeaponId(int weaponId) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    for (const auto& [id, s] : model_->RuneReformStones)
        if (s && (weaponId == 0 || s->WeaponId == weaponId)) out.push_back(s);
    // Best quality first; stones of equal quality have no fixed order among themselves.
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a->GetGoodQuality() > b->GetGoodQuality(); });
    return out;
}
PtrList<JsonItemModel> GamePlayerMng::getReformStoneByQua(int _weaponId, int _qua,
                                                          const std::vector<int>* _expect) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    // Weapon and quality must both match exactly, with no wildcard. _expect names stone ids to
    // leave out, and null leaves out none.
    for (const auto& [id, s] : model_->RuneReformStones)
        if (s && s->WeaponId == _weaponId && s->Quality == _qua && !(_expect && Contains(*_expect, s->Id)))
            out.push_back(s);
    return out;
}

// ---- avatars ------------------------------------------------------------------------------------

std::shared_ptr<JsonAvatarModel> GamePlayerMng::GetAvatar(int id) const {
    if (!model_) return nullptr;
    // Searches by the record's own Id, not its Tid, because several avatars may share a Tid.
    for (const auto& a : model_->Avatars)
        if (a && a->Id == id) return a;
    return nullptr;
}
const PtrList<JsonAvatarModel>& GamePlayerMng::GetAvatars() const {
    // The empty list lives for the whole run, so a reference can be returned without a model. With
    // a model the reference is to the live list, and AddAvatar must not run while a caller loops
    // over it.
    static const PtrList<JsonAvatarModel> empty;
    return model_ ? model_->Avatars : empty;
}
PtrList<JsonAvatarModel> GamePlayerMng::GetAvatarsUnequiped() const {
    PtrList<JsonAvatarModel> out;
    for (const auto& a : GetAvatars())
        if (a && a->HeroId == 0) out.push_back(a);
    return out;
}
PtrList<JsonItemModel> GamePlayerMng::GetAvatarByType(int _Type) const {
    PtrList<JsonItemModel> out;
    for (const auto& a : GetAvatars()) {
        if (!a) continue;
        // Type 0 takes avatars even when their template is missing; the other types need the
        // template to compare.
        if (_Type == 0) {
            out.push_back(a);
            continue;
        }
        auto t = a->tplAvatar();
        if (t && t->type == _Type) out.push_back(a);
    }
    return out;
}
PtrList<JsonItemModel> GamePlayerMng::GetAvatarByHeroFaction(int _Faction) const {
    PtrList<JsonItemModel> out;
    for (const auto& a : GetAvatars()) {
        if (!a) continue;
        auto t = a->tplAvatar();
        if (!t) continue;
        // The avatar holds no faction itself, so it is reached through the avatar's template and
        // that template's hero. If either is missing the avatar is left out.
        auto hero = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, t->heroId);
        if (hero && static_cast<int>(hero->faction) == _Faction) out.push_back(a);
    }
    return out;
}
PtrList<JsonItemModel> GamePlayerMng::GetAvatarCanUpgradeByType(int _Type) const {
    PtrList<JsonItemModel> out;
    for (const auto& a : GetAvatars()) {
        if (!a) continue;
        auto t = a->tplAvatar();
        // An avatar qualifies while its star equals the quality in its template. One whose star
        // has moved away from that value is not listed.
        if (t && (_Type == 0 || t->type == _Type) && a->Star() == t->quality) out.push_back(a);
    }
    return out;
}
PtrList<JsonAvatarModel> GamePlayerMng::GetAvatarMainFood(const JsonAvatarModel& upAvatar) const {
    PtrList<JsonAvatarModel> out;
    // Main food must be the same avatar template at the same star, not worn, and not the avatar
    // being upgraded, which is told apart by its Id.
    for (const auto& a : GetAvatars())
        if (a && a->Id != upAvatar.Id && a->HeroId == 0 && a->Tid == upAvatar.Tid && a->Star() == upAvatar.Star())
            out.push_back(a);
    return out;
}
PtrList<JsonAvatarModel> GamePlayerMng::GetAvatarSubFood(const JsonAvatarModel& upAvatar,
                                                         const PtrList<JsonAvatarModel>& usedList) const {
    PtrList<JsonAvatarModel> out;
    // Sub food may be of another Tid, but the star must still match. usedList is compared by
    // pointer, so it must hold the model's own records for the exclusion to work.
    for (const auto& a : GetAvatars())
        if (a && a->Id != upAvatar.Id && a->HeroId == 0 && a->Star() == upAvatar.Star() &&
            std::find(usedList.begin(), usedList.end(), a) == usedList.end())
            out.push_back(a);
    return out;
}
std::array<int, 2> GamePlayerMng::GetHeroSameQualityAvatarNum(int heroId) const {
    auto hero = GetHeroConfig(heroId);
    if (!hero) return {0, 0};
    // The wanted quality is the hero's plus 2: a hero of quality 3 looks for avatars whose star
    // and template quality are both 5.
    const int q = static_cast<int>(hero->quality) + 2;
    int tplId = 0, count = 0;
    for (const auto& a : GetAvatars()) {
        // Worn avatars are not counted, whichever hero wears them.
        if (!a || a->HeroId != 0) continue;
        auto t = a->tplAvatar();
        if (t && t->heroId == heroId && a->Star() == q && t->quality == q) {
            ++count;
            tplId = t->id;
        }
    }
    // With no match in the bag, the hero's avatar preview supplies a template id so there is still
    // something to show; the count stays 0. If that finds none either, both values are 0.
    if (tplId == 0)
        for (const auto& t : TplAvatar::GetHeroAvatarPreview(heroId))
            if (t->quality == q) {
                tplId = t->id;
                break;
            }
    return {tplId, count};
}

}  // namespace Velmora
