// VIP and achievement rows, purchase state, sect, profile and ticks, tasks, stele, newcomer tasks and
// peak blessings.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Log.h"
#include "net/QNetMng.h"
#include "net/QNetName.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerClamp.h"
#include "player/PlayerJson.h"
#include "player/PlayerServices.h"
#include "templates/TplCard.h"
#include "templates/TplCommerce.h"
#include "templates/TplDream.h"
#include "templates/TplGuide.h"
#include "templates/TplHero.h"
#include "templates/TplSect.h"
#include "templates/TplServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"

namespace Velmora {

using PlayerDetail::Clamp32;

// ---- VIP ----------------------------------------------------------------------------------------

int GamePlayerMng::GetAchievePoint(int _Id) const {
    // Achievement ids count from one, so id 21 reads element 20. Without a model, or when the list
    // is too short, the value is 0.
    if (!model_ || _Id < 1 || model_->Achievement.size() < static_cast<size_t>(_Id)) return 0;
    return model_->Achievement[static_cast<size_t>(_Id - 1)];
}

// Gives the raw count behind one VIP experience source; GetVipAllExp multiplies it by the rate of
// the row with the same id. Unknown types count as 0.
int GamePlayerMng::GetVipExp(int _Type) const {
    if (!model_) return 0;
    switch (_Type) {
    // The division drops the unfinished day: 200000 seconds since CreateTime give 2.
    case 1: return Clamp32((PlayerHooks().GetNowTimeLong() - model_->CreateTime) / 86400);
    case 2: return GetAchievePoint(21);
    case 3: return GetHaveHeroCount();
    case 4: {
        int n = 0;
        for (const auto& [id, c] : model_->Cards)
            if (c && c->GetStar() >= TplCard::MaxStar) ++n;
        return n;
    }
    case 5: return GetWeaponCount();
    case 6: return GetAchievePoint(19);
    case 7: return GetAchievePoint(16);
    default: return 0;
    }
}

int GamePlayerMng::GetVipAllExp() const {
    int64_t total = 0;
    for (const auto& row : TplTool::GetTpls<TplVipExp>(eTplType::VipExp))
        total += static_cast<int64_t>(std::floor(static_cast<float>(GetVipExp(row->id)) * row->rate));
    return Clamp32(total);
}

// Finds the first row that asks for more than the total and returns the one before it, which needs
// the table in rising exp order. With thresholds 0, 100 and 300 and a total of 150, row 2 is the
// first too high, so row 1 is returned. A total equal to a threshold has reached it.
std::shared_ptr<const TplVip> GamePlayerMng::GetCurVip() const {
    auto rows = TplTool::GetTpls<TplVip>(eTplType::Vip);
    if (rows.empty()) return nullptr;
    const int total = GetVipAllExp();
    // When even the first row is out of reach, that row is still returned, so the result is null
    // only for an empty table.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->exp > total) return i == 0 ? rows[0] : rows[i - 1];
    return rows.back();
}

std::shared_ptr<const TplVip> GamePlayerMng::GetNextVip() const {
    auto rows = TplTool::GetTpls<TplVip>(eTplType::Vip);
    auto cur = GetCurVip();
    if (!cur) return nullptr;
    // The level is used as a position in the table, so rows must sit at the index of their level.
    // At the top level the last row is returned again, which makes the next row equal to the
    // current one.
    size_t next = static_cast<size_t>(std::max(0, cur->level + 1));
    return next < rows.size() ? rows[next] : rows.back();
}

// Gives one state per VIP row in table order: 2 when the gift was fetched, 1 when it can be
// fetched, 0 otherwise. The list is empty when the player has no VIP record.
std::vector<int> GamePlayerMng::GetVipState() const {
    std::vector<int> out;
    if (!model_ || !model_->Vip) return out;
    const auto& fetch = model_->Vip->VipFetch;
    auto cur = GetCurVip();
    const int c = cur ? cur->level : 0;
    for (const auto& r : TplTool::GetTpls<TplVip>(eTplType::Vip)) {
        const int l = r->level;
        // VipFetch is indexed by the level itself, from 0, unlike the lists whose ids count from
        // one. The fetched flag is tested first, so a fetched gift does not show as available
        // again.
        if (l >= 0 && static_cast<size_t>(l) < fetch.size() && fetch[static_cast<size_t>(l)] == 1) out.push_back(2);
        else if (!r->gift.empty() && c >= l) out.push_back(1);
        else out.push_back(0);
    }
    return out;
}

// ---- achievement rows ---------------------------------------------------------------------------

std::vector<std::shared_ptr<const TplAchievement>> GamePlayerMng::GetAchievements(eAchieveType _Type) const {
    // Rows are first built with the player's progress filled in, then put in display order at the
    // end. Types without a case give an empty list.
    std::vector<std::shared_ptr<const TplAchievement>> made;
    switch (_Type) {
    case eAchieveType::Hero:
        for (const auto& h : TplTool::GetTpls<TplHero>(eTplType::HeroInfo)) {
            if (h->id >= TplHero::maxHeroId) continue;
            auto hero = std::make_shared<TplAchievement>(eAchieveType::Hero, h->id, "");
            auto mer = std::make_shared<TplAchievement>(eAchieveType::HeroMeridians, h->id, "");
            // Heroes the player lacks still get both rows, with the count left as constructed.
            if (auto owned = GetHero(h->id)) {
                hero->SetCount(owned->GetStar());
                int opened = owned->GetOpenedMeridianNum();
                // The meridian row counts thresholds passed, not meridians opened. If the
                // thresholds were 10, 20 and 30, then 25 opened meridians would give a count of 2.
                int reached = 0;
                for (int t : TplAchievement::MeridianNums())
                    if (opened >= t) ++reached;
                mer->SetCount(reached);
            }
            made.push_back(hero);
            made.push_back(mer);
        }
        break;
    case eAchieveType::Card:
        for (const auto& c : TplTool::GetTpls<TplCard>(eTplType::CardInfo)) {
            // Cards with ids from 4000 up and those of type FanZhi get no achievement row.
            if (c->id >= 4000 || c->type == eCardType::FanZhi) continue;
            auto row = std::make_shared<TplAchievement>(
                eAchieveType::Card, c->id, "",
                c->IsDefaultCard() ? std::vector<int>{2, 3} : std::vector<int>{1, 2, 3});
            if (auto owned = GetCard(c->id)) row->SetCount(owned->GetStar());
            made.push_back(row);
        }
        break;
    case eAchieveType::Dreamland:
        for (const auto& d : TplTool::GetTpls<TplDreamland>(eTplType::Dreamland)) {
            // A dreamland yields two rows with the same id, one for passing it and one for its
            // challenge points, so the id alone does not tell them apart.
            auto pass = std::make_shared<TplAchievement>(
                eAchieveType::Dreamland, d->id, I18n::GetText("通关") + d->name + I18n::GetText("[1]难度"));
            pass->SetCount(GetDreamlandEventInfoByEvent(d->id, 12));
            auto points = std::make_shared<TplAchievement>(
                eAchieveType::Dreamland, d->id, I18n::GetText("在") + d->name + I18n::GetText("中得到挑战点N点"),
                std::vector<int>{20, 40, 60, 80, 100});
            points->SetCount(GetDreamlandEventPoint(d->id));
            made.push_back(pass);
            made.push_back(points);
        }
        break;
    case eAchieveType::Weapon:
        for (const auto& w : TplTool::GetTpls<TplWeapon>(eTplType::Weapon)) {
            auto row = std::make_shared<TplAchievement>(eAchieveType::Weapon, w->id, "");
            auto owned = GetWeapon(w->id);
            row->SetCount(owned ? owned->GetStar() : 0);
            made.push_back(row);
        }
        break;
    case eAchieveType::TongJi: {
        auto rows = TplTool::GetTpls<TplAchievement>(eTplType::Achieve);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i]->SetType(eAchieveType::TongJi);
            // Progress is matched by position: row 0 reads achievement 1, row 1 reads achievement
            // 2. The table order must therefore agree with the player's Achievement list.
            rows[i]->SetCount(GetAchievePoint(static_cast<int>(i) + 1));
            made.push_back(rows[i]);
        }
        break;
    }
    default: break;
    }
    std::vector<std::shared_ptr<const TplAchievement>> out;
    for (auto& row : made) {
        // Inserting before the first smaller index sorts from high to low, and rows with equal
        // indexes keep the order they were built in: 5, 9, 5 becomes 9, 5, 5 with the earlier 5
        // still ahead.
        auto at = std::find_if(out.begin(), out.end(), [&](const auto& r) { return r->index < row->index; });
        out.insert(at, row);
    }
    return out;
}

void GamePlayerMng::UpdtaeAchieveInfo(std::vector<int> achievement, int achievePoint,
                                      std::vector<std::vector<int>> dreamlandAchieve) {
    // Replaces the counts, the total points and the dreamland progress together. The fetched flags
    // in AchieveFetch are not touched; SetAchieveState changes those.
    if (!model_) return;
    model_->Achievement = std::move(achievement);
    model_->AchievePoint = achievePoint;
    UpdateRefreshDreamlandAchieve(std::move(dreamlandAchieve));
}

void GamePlayerMng::UpdateRefreshDreamlandAchieve(std::vector<std::vector<int>> _Info) {
    if (model_) model_->DreamlandAchieve = std::move(_Info);
}

void GamePlayerMng::SetAchieveState(int _Id) {
    // An id beyond the list is ignored rather than growing it. Once the flag is 1, GetAchieveInfo
    // leaves that award out.
    if (!model_ || _Id < 1 || model_->AchieveFetch.size() < static_cast<size_t>(_Id)) return;
    model_->AchieveFetch[static_cast<size_t>(_Id - 1)] = 1;
}

// ---- purchase state -----------------------------------------------------------------------------

std::shared_ptr<GiftPackModel> GamePlayerMng::GiftPack(int giftPackId) const {
    // Pack ids count from one. The result is also null when the stored entry itself is null, so
    // callers check the pointer before reading it.
    if (!model_ || giftPackId < 1 || model_->GiftPackShopInfo.size() < static_cast<size_t>(giftPackId)) return nullptr;
    return model_->GiftPackShopInfo[static_cast<size_t>(giftPackId - 1)];
}

int GamePlayerMng::GetGiftPackNum(int giftPackId) const {
    auto p = GiftPack(giftPackId);
    return p ? p->Num : 0;
}

int GamePlayerMng::GetGiftPackLeftDay(int giftPackId) const {
    auto p = GiftPack(giftPackId);
    return p ? p->LeftDays : 0;
}

bool GamePlayerMng::IsGiftPackInvalid(int giftPackId) const {
    auto tpl = TplTool::FindTpl<TplGiftPack>(eTplType::GiftPack, giftPackId);
    // A pack counts as invalid when its type is 1 and both its remaining days and its number are
    // below 1. An id without a template is reported as not invalid.
    return tpl && GetGiftPackLeftDay(giftPackId) < 1 && GetGiftPackNum(giftPackId) < 1 && tpl->type == 1;
}

bool GamePlayerMng::IsAdClosed() const {
    eRegionType r = I18n::GetRegion();
    // In these two regions a nonzero LastFetch on pack 4 is enough, with no look at remaining
    // days. Elsewhere the ads stay closed just while pack 4 has days left.
    if (r == eRegionType::CN || r == eRegionType::TW) {
        auto p = GiftPack(4);
        return p && p->LastFetch != 0;
    }
    return GetGiftPackLeftDay(4) > 0;
}

bool GamePlayerMng::IsFirstTopUp(int topUpId) const {
    // A top-up the player has no record for counts as a first one, so the answer is true without a
    // model too.
    if (!model_ || topUpId < 1 || model_->TopUpInfo.size() < static_cast<size_t>(topUpId)) return true;
    return model_->TopUpInfo[static_cast<size_t>(topUpId - 1)] == 0;
}

float GamePlayerMng::GetTopUpCount() const {
    // An empty TopUpInfo ends the count at 0 even if the statistics hold entries.
    if (!model_ || model_->TopUpInfo.empty()) return 0.0f;
    float sum = 0.0f;
    if (!model_->Statistics) return sum;
    eRegionType region = I18n::GetRegion();
    for (const auto& t : model_->Statistics->TopUp) {
        if (!t) continue;
        // An entry is counted under one kind, tested in the order top-up, gift pack, direct
        // charge. One that carries both a TopUpId and a DirectCharge adds just the price of the
        // top-up row.
        if (t->TopUpId >= 1) {
            if (auto row = TplTool::FindTpl<TplTopup>(eTplType::Topup, t->TopUpId)) sum += row->GetPrice();
        } else if (t->GiftPackId >= 1) {
            // Gift packs add to the sum in these two regions alone. Elsewhere such an entry adds
            // nothing, and it does not go on to the direct charge test.
            if (region == eRegionType::CN || region == eRegionType::SG)
                if (auto row = TplTool::FindTpl<TplGiftPack>(eTplType::GiftPack, t->GiftPackId)) sum += row->GetPrice();
        } else if (t->DirectCharge > 0.0f) {
            sum += t->DirectCharge;
        }
    }
    return sum < 0.0f ? 0.0f : sum;
}

bool GamePlayerMng::IsFirstTopUpFetched() const {
    if (!model_ || model_->GiftPackShopInfo.empty() || !model_->GiftPackShopInfo[0]) return false;
    const auto& first = *model_->GiftPackShopInfo[0];
    // Either sign will do: the first pack still has days left, or it was fetched at some time. The
    // hero flag in the statistics must be set as well.
    bool a = first.LeftDays > 0 || first.LastFetch > 0;
    return a && model_->Statistics && model_->Statistics->FirstTopUpHero == 1;
}

bool GamePlayerMng::IsSecondTopUpFetched() const {
    return model_ && model_->Statistics && model_->Statistics->SecondTopUp == 1;
}

int GamePlayerMng::GetTopUpNoFetchIndex() const {
    // A missing or empty list gives 0, the same value as when the first gift is the one not
    // fetched. The value -1 means no entry is 0; a list of 1, 1, 0 gives 2.
    if (!model_ || !model_->Statistics || model_->Statistics->TopUpGiftPack.empty()) return 0;
    const auto& v = model_->Statistics->TopUpGiftPack;
    auto it = std::find(v.begin(), v.end(), 0);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

int GamePlayerMng::GetYuanbaoGiftPackLeftNum(const std::shared_ptr<EventGiftPackModel>& giftPack) const {
    if (!model_ || !model_->ServerConfig || !model_->ServerConfig->Events) return 0;
    const auto& packs = model_->ServerConfig->Events->YuanbaoGiftPacks;
    if (!packs || !giftPack) return 0;
    // The pack is recognised by pointer, so the caller must pass an object taken from this same
    // list; an equal copy gives 0.
    for (size_t i = 0; i < packs->GiftPacks.size(); ++i)
        if (packs->GiftPacks[i] == giftPack) {
            // Status runs parallel to GiftPacks and may be shorter; a missing entry means none
            // bought.
            int bought = i < packs->Status.size() ? packs->Status[i] : 0;
            return Clamp32(static_cast<int64_t>(giftPack->Count) - bought);
        }
    return 0;
}

int GamePlayerMng::BuyConquestItemCount(int id) const {
    if (!model_ || !model_->ConquestShop) return 0;
    auto it = model_->ConquestShop->BuyInfo.find(id);
    // A missing or negative count reads as 0.
    return it == model_->ConquestShop->BuyInfo.end() || it->second <= 0 ? 0 : it->second;
}

void GamePlayerMng::BuyConquestItem(int id) {
    if (!model_) return;
    // The shop record is made on the first purchase, and the map entry starts at 0 when the id is
    // new. This counts the purchase and takes no payment.
    if (!model_->ConquestShop) model_->ConquestShop = std::make_shared<JsonConquestShopModel>();
    int& v = model_->ConquestShop->BuyInfo[id];
    v = Clamp32(static_cast<int64_t>(v) + 1);
}

void GamePlayerMng::ClearConquestSomeTypeBuyInfo() {
    if (!model_ || !model_->ConquestShop) return;
    for (auto& [id, count] : model_->ConquestShop->BuyInfo) {
        auto row = TplTool::FindTpl<::TplConquestStore>(eTplType::ConquestStore, id);
        // Counts of type 3 rows go back to 0 while their entries stay in the map. An id without a
        // template row keeps its count.
        if (row && row->type == 3) count = 0;
    }
}

// ---- sect ---------------------------------------------------------------------------------------

bool GamePlayerMng::HaveSect() const { return model_ && model_->Sect; }
std::shared_ptr<SectModel> GamePlayerMng::GetSectModel() const { return model_ ? model_->Sect : nullptr; }
void GamePlayerMng::SetSectModel(std::shared_ptr<SectModel> m) {
    if (model_) model_->Sect = std::move(m);
}
void GamePlayerMng::AddSectFameExp(int _Exp) {
    // A negative amount lowers the fame; the sum is held within the int range but not stopped at
    // zero.
    if (HaveSect()) model_->Sect->FameExp = Clamp32(static_cast<int64_t>(model_->Sect->FameExp) + _Exp);
}
int GamePlayerMng::GetSectLv() const {
    if (!HaveSect()) return 1;
    std::shared_ptr<const TplSectLevel> cur;
    for (const auto& row : TplTool::GetTpls<TplSectLevel>(eTplType::SectLevel)) {
        // Stopping at the first row out of reach relies on rows in rising exp order. With
        // thresholds 0, 100 and 300 and fame 150, the loop ends at the third row and the second
        // gives the level.
        if (row->exp > model_->Sect->FameExp) break;
        cur = row;
    }
    return cur ? cur->level : 1;
}
std::shared_ptr<SectTreasureModel> GamePlayerMng::GetSectTreasureModelById(int _Id) const {
    if (!HaveSect()) return nullptr;
    auto it = model_->Sect->Treasures.find(_Id);
    return it == model_->Sect->Treasures.end() ? nullptr : it->second;
}
void GamePlayerMng::SetSectTreasureModel(const std::shared_ptr<SectTreasureModel>& _Model) {
    // The treasure is filed under its own Tid, which replaces an earlier record with that id.
    if (HaveSect() && _Model) model_->Sect->Treasures[_Model->Tid] = _Model;
}
// Swaps the first mystery with this id and adds nothing when there is none. A null _Model empties
// the slot, which later calls then pass over; SetSectMystery filters null out beforehand.
void GamePlayerMng::SetSectMysteryModel(int _DreamId, const std::shared_ptr<SectMysteryModel>& _Model) {
    if (!HaveSect()) return;
    for (auto& m : model_->Sect->Mysteries)
        if (m && m->Tid == _DreamId) {
            m = _Model;
            return;
        }
}
void GamePlayerMng::SetSectMystery(const std::shared_ptr<SectMysteryModel>& _Info) {
    if (_Info) SetSectMysteryModel(_Info->Tid, _Info);
}
void GamePlayerMng::SetSectMysteries(PtrList<SectMysteryModel> _Info) {
    if (HaveSect()) model_->Sect->Mysteries = std::move(_Info);
}
void GamePlayerMng::SetSectDonate(const std::shared_ptr<DonateStateModel>& _Model) {
    if (HaveSect() && _Model) model_->Sect->DonateState = _Model;
}

// Sums the treasure bonuses that a team of heroes gets from the sect, by property. The result is
// empty without a sect or when one of the heroes is not among its members.
std::map<ePlayerProperty, int> GamePlayerMng::GetSectAddInfo(const std::vector<int>& _Heros) const {
    std::map<ePlayerProperty, int> out;
    if (!HaveSect()) return out;
    const std::vector<int> members = model_->Sect->GetAllMembers();
    // Holds the lowest fame level among the heroes the player owns, with -1 standing for none
    // found yet. Levels 5 and 2 give 2, so a treasure that needs level 3 is skipped below.
    int fame = -1;
    for (int id : _Heros) {
        if (auto hero = GetHero(id)) {
            int lv = hero->GetHeroFameLv();
            if (fame == -1 || lv < fame) fame = lv;
        }
        if (std::find(members.begin(), members.end(), id) == members.end()) return {};
    }
    for (const auto& [tid, t] : model_->Sect->Treasures) {
        if (!t) continue;
        auto cfg = TplTool::FindTpl<TplSectTreasure>(eTplType::SectTreasure, t->Tid);
        if (!cfg || cfg->type != 1) continue;
        // The bonus row depends on the treasure's star as well as its id, so the same treasure can
        // give another value after its star changes.
        auto row = TplSectTreasure1::GetTpl(t->Tid, t->Star);
        if (!row || fame < row->needFameLevel) continue;
        ePlayerProperty p = ePlayerProperty::None;
        switch (row->treasureId) {
        case 101: p = ePlayerProperty::Hp; break;
        case 102: p = ePlayerProperty::Gold; break;
        case 103: p = ePlayerProperty::Food; break;
        case 104: p = ePlayerProperty::Atk; break;
        case 105: p = ePlayerProperty::Def; break;
        default: break;
        }
        // A new property starts at 0, and treasures that share a property add up. An id without a
        // case above is summed under None.
        int& v = out[p];
        v = Clamp32(static_cast<int64_t>(v) + row->value);
    }
    return out;
}

// ---- profile, ticks, server configuration -------------------------------------------------------

std::string GamePlayerMng::GetName() const { return model_ ? model_->Name : std::string(); }
void GamePlayerMng::SetName(const std::string& _Str) {
    if (model_) model_->Name = _Str;
}
SpriteRef GamePlayerMng::GetHeadIcon() const {
    return GetHeadIcon(eHeroIconType::Fang, model_ ? model_->HeadId : 0);
}
SpriteRef GamePlayerMng::GetHeadIcon(eHeroIconType iconType, int _Id) {
    // Head id 0, which GetHeadIcon also passes when there is no model, shows the icon of hero 1.
    return TplHooks().GetHeroIcon(_Id == 0 ? 1 : _Id, iconType);
}
bool GamePlayerMng::GetCheckTips(eCheckTipsType type) const {
    // The list may be shorter than the enum; a tip beyond its end reads as false, which is why
    // SetCheckTips pads with zeros.
    int i = static_cast<int>(type);
    return model_ && i >= 0 && static_cast<size_t>(i) < model_->CheckTips.size() &&
           model_->CheckTips[static_cast<size_t>(i)] == 1;
}
void GamePlayerMng::SetCheckTips(eCheckTipsType type, bool value) {
    int i = static_cast<int>(type);
    if (!model_ || i < 0) return;
    // The list is filled with zeros up to the wanted index first: setting index 3 on an empty list
    // makes four entries.
    auto& tips = model_->CheckTips;
    while (tips.size() <= static_cast<size_t>(i)) tips.push_back(0);
    tips[static_cast<size_t>(i)] = value ? 1 : 0;
    Json::Value body = Json::Value::object();
    // The whole list is sent, not just the changed flag, so the local write has to come before the
    // body is built.
    body["CheckTips"] = tips;
    QNetMng::Instance().RequireInfo(QNetName::Require::SetCheckTipsReq, body, true);
}
std::shared_ptr<RollingMsgModel> GamePlayerMng::GetRollingMsg() const {
    return model_ && model_->ServerConfig ? model_->ServerConfig->RollingMsg : nullptr;
}
void GamePlayerMng::SetRollingMsg(std::shared_ptr<RollingMsgModel> rollingMsg) {
    if (model_ && model_->ServerConfig) model_->ServerConfig->RollingMsg = std::move(rollingMsg);
}
bool GamePlayerMng::IsNerfAvatars(int id) const {
    if (!model_ || !model_->ServerConfig || !model_->ServerConfig->NerfAvatars) return false;
    const auto& n = *model_->ServerConfig->NerfAvatars;
    int64_t t = PlayerHooks().GetNowTimeLong();
    // The start time is included and the end time is not, so at EndTime itself the avatar is no
    // longer listed.
    return n.BeginTime <= t && t < n.EndTime && std::find(n.AvatarIds.begin(), n.AvatarIds.end(), id) != n.AvatarIds.end();
}

// Null means there is no event configuration, while an empty list means that nothing is running;
// callers can tell the two apart.
std::shared_ptr<std::vector<Json::Value>> GamePlayerMng::GetEvents() const {
    if (!model_ || !model_->ServerConfig || !model_->ServerConfig->Events) return nullptr;
    return std::make_shared<std::vector<Json::Value>>(PlayerHooks().GetRunningEvents(*model_->ServerConfig->Events));
}

bool GamePlayerMng::DoesEventExist(int eventType) const {
    if (!model_ || !model_->ServerConfig || !model_->ServerConfig->Events) return false;
    // This check comes after the configuration check, so a bad type is not logged while no event
    // configuration is held.
    if (eventType < 1 || eventType > 8) {
        Engine::Log::Error("DoesEventExist: invalid argument eventType " + std::to_string(eventType));
        return false;
    }
    return PlayerHooks().EventRunning(*model_->ServerConfig->Events, eventType);
}

// ---- tasks, stele, newcomer tasks, peak blessings -----------------------------------------------

void GamePlayerMng::UpdateTaskInfo(std::shared_ptr<JsonTaskModel> _Infos) {
    if (model_) model_->Tasks = std::move(_Infos);
}
bool GamePlayerMng::GetTaskStates() const {
    if (!model_ || !model_->Tasks) return false;
    for (const auto& t : model_->Tasks->Task) {
        // A task counts when its Status is 0 and its progress has reached the template's number;
        // one such task is enough. Tasks without a template are passed over.
        if (!t || t->Status != 0) continue;
        auto tpl = t->Tpl();
        if (tpl && t->Progress >= tpl->number) return true;
    }
    return false;
}
void GamePlayerMng::UpdateSteleInfo(IdMap<JsonSteleModel> _Info, int _Num) {
    if (!model_) return;
    model_->Stele = std::move(_Info);
    // The maximum is not allowed below 9: a value of 4 is stored as 9, and 12 stays 12.
    model_->SteleMaxNum = _Num > 9 ? _Num : 9;
}
void GamePlayerMng::updateNewbeeTask(const std::shared_ptr<NewbeeTaskModel>& _info) {
    // The search covers the sections of every chapter and does not stop at the first hit, so each
    // task with this Tid is replaced. The replaced places share the one object passed in.
    if (!model_ || !_info) return;
    for (auto& [chapter, sections] : model_->NewbeeTask)
        for (auto& [section, s] : sections)
            if (s)
                for (auto& task : s->Tasks)
                    if (task && task->Tid == _info->Tid) task = _info;
}
int GamePlayerMng::getPeakBlessLv(int _id) const {
    if (!model_ || !model_->PeakDreamland) return 0;
    // A pair holds the id first and the level second. Shorter pairs are passed over, the first
    // match wins, and an unknown blessing has level 0.
    for (const auto& pair : model_->PeakDreamland->GetGlobalBlesses())
        if (pair.size() >= 2 && pair[0] == _id) return pair[1];
    return 0;
}

}  // namespace Velmora
