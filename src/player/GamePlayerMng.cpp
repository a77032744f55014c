/*
 * Keeps the player's record and answers the game's questions about it: heroes, bag items, teams,
 * cards, weapons and runes. Init takes the record, wraps its heroes in GameHeroModel objects held
 * in dicHeroModel, then UpdateTalent turns those heroes' talents into bonus tables that the price,
 * range and property getters read. The tables are derived data, so a change to a hero's star has
 * to be followed by another UpdateTalent. Most lookups go straight to the shared record and give
 * null, zero or an empty list while there is none. InstallPlayerTplHooks, at the end, lets the
 * template code ask the same questions through function hooks.
 */
#include "player/GamePlayerMng.h"
#include "player/PlayerClamp.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "player/LocalDataMng.h"
#include "player/PlayerServices.h"
#include "templates/TplCard.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using PlayerDetail::Clamp32;

// Talent kinds that feed the bonus tables.
void ApplyTalent(GamePlayerMng& m, int talentId, float x1, float x2) {
    using F = eHeroFaction;
    using P = ePlayerProperty;
    // The integer bonuses drop the fraction, so 5.9 counts as 5. Kinds that store a float, such as
    // the event ranges and the shop cut, use x1 itself and keep it.
    const int k1 = static_cast<int>(x1);
    const int k2 = static_cast<int>(x2);
    // Adds the first number to property a and the second to property b of one faction's row in the
    // permanent table.
    auto self = [&](F f, P a, P b) {
        m.OpTalentSlefInfo(f, a, k1);
        m.OpTalentSlefInfo(f, b, k2);
    };
    // Matches the whole id, and ids below 100 end here because their faction digit is 0. Cases 5,
    // 9, 12 to 14, 16 and 17 assign their value, so a later hero with the same talent replaces it;
    // the other cases add up over heroes.
    switch (talentId) {
    case 1: self(F::All, P::Atk, P::Hp); break;
    case 2: self(F::All, P::Ap, P::Hp); break;
    case 3: self(F::All, P::Mp, P::Hp); break;
    case 4: self(F::All, P::Gold, P::Food); break;
    case 5: m.foodAddHp = k1; break;
    case 6: m.OpTalentEventSelectRange(eMapEventType::Cave, x1); break;
    case 7: m.OpTalentEventSelectRange(eMapEventType::Altar, x1); break;
    case 8: m.OpTalentEventSelectRange(eMapEventType::TreasureBox, x1); break;
    case 9: m.bossAddExpNum = x1; break;
    // Ids 12, 13 and 14 fill entries 0, 1 and 2, the full length of the array that UpdateTalent
    // resets.
    case 12: case 13: case 14: m.dealWeaponCutNum[static_cast<size_t>(talentId - 12)] = x1; break;
    case 15: m.OpTalentEventSelectRange(eMapEventType::UserUpgrade, x1); break;
    case 16: m.shopCutScale = x1; break;
    case 17: m.drawCutNum = x1; break;
    case 18: m.OpTalentAltarNumInFo(eMapEventEffectType::MaxHp, k1); break;
    case 19:
        m.OpTalentAltarNumInFo(eMapEventEffectType::AddAtk, k1);
        m.OpTalentAltarNumInFo(eMapEventEffectType::AddDef, k2);
        break;
    case 20:
        m.OpTalentAltarNumInFo(eMapEventEffectType::AddGold, k1);
        m.OpTalentAltarNumInFo(eMapEventEffectType::OpFoodPower, k2);
        break;
    case 21: self(F::All, P::Gold, P::Food); break;
    case 22: m.OpTalentAltarNumInFo(eMapEventEffectType::Lan, k1); break;
    case 24: m.taskAddLeafCount = Clamp32(static_cast<int64_t>(m.taskAddLeafCount) + k1); break;
    case 28: m.OpExtraChallgetInfo(P::Gold, k1); break;
    case 31: m.OpExtraChallgetInfo(P::Atk, k1); break;
    case 32: m.OpExtraChallgetInfo(P::Def, k1); break;
    case 33: m.OpExtraChallgetInfo(P::Hp, k1); break;
    case 34: m.OpExtraChallgetInfo(P::Ap, k1); break;
    case 36:
        m.OpTalentSlefInfo(F::All, P::Hp, k1);
        m.jinghuaCount = Clamp32(static_cast<int64_t>(m.jinghuaCount) + k2);
        break;
    default: break;
    }
    // The per-faction talents: hundreds digit the faction, the rest the kind.
    const int fac = talentId / 100;
    // Id 305 gives faction 3 and kind 5, which raises that faction's high card range by x1. A
    // faction digit outside 1 to 4 is ignored.
    const int kind = talentId % 100;
    if (fac < 1 || fac > 4) return;
    const F f = static_cast<F>(fac);
    // Card factions are numbered 100 above the hero factions, so hero faction 2 becomes card
    // faction 102.
    const auto cardFaction = static_cast<eCardFaction>(100 + fac);
    switch (kind) {
    case 1: case 3: self(f, P::Atk, P::Hp); return;
    case 2: self(f, P::Gold, P::Hp); return;
    // Faction 4 receives Mp where the other three receive Ap; the second number goes to Hp for all
    // four.
    case 4: self(f, fac == 4 ? P::Mp : P::Ap, P::Hp); return;
    case 5: m.OpTalentCardHighRange(f, x1); return;
    case 6: m.OpTalentCardPrice(cardFaction, k1); return;
    case 7: m.OpTalentSlefInfo(f, P::Def, k1); return;
    case 9: m.OpTalentCardRange(f, x1); return;
    case 10: {
        // Indexed by the faction digit. Entry 0 is padding, since fac is at least 1 here.
        static const P challenge[] = {P::None, P::Hp, P::Def, P::Atk, P::Mp};
        m.OpTalentSlefChallangeInfo(f, challenge[fac], k1);
        return;
    }
    // The single ids below have kinds 11, 12 and 13, which have no case above, so none of them is
    // applied twice.
    default: break;
    }
    if (talentId == 212) self(F::CiKe, P::Atk, P::Ap);
    if (talentId == 311 || talentId == 312) m.OpTalentSlefInfo(F::YouXia, P::Atk, k1);
    if (talentId == 411) m.OpTalentSlefInfo(F::QiZong, P::Def, k1);
    if (talentId == 413) m.OpTalentSlefInfo(F::QiZong, P::Hp, k1);
}

}  // namespace

GamePlayerMng::GamePlayerMng() { dicHeroModel.Clear(); }

// The text is looked up once, on the first call, and the returned reference stays valid for the
// rest of the program.
const std::string& GamePlayerMng::strWarming() {
    static const std::string text = I18n::GetText("无法携带重复神兵");
    return text;
}

// ---- set-up -------------------------------------------------------------------------------------

void GamePlayerMng::Init(std::shared_ptr<JsonPlayerModel> _Model) {
    // The team length is a static of JsonTeamModel, so this sets it for all teams, and it happens
    // even when the record turns out to be null.
    JsonTeamModel::MaxTeamLength = 8;
    // Heroes of a previous record are dropped before the new one is checked, so after a null
    // record the hero table is empty.
    dicHeroModel.Clear();
    model_ = std::move(_Model);
    if (!model_) {
        Engine::Log::Error("GamePlayerMng.Init without a player record");
        return;
    }
    PtrList<JsonMapModel> maps = model_->Maps;
    OpMap(&maps, true);
    for (const auto& [id, hero] : model_->Heroes) {
        // Awakened ids get no model of their own. GetHero converts such an id before its lookup,
        // so it is answered by the entry of the converted id.
        if (TplHero::IsJueXingHeroId(id) || !hero) continue;
        UpdateHero(hero);
    }
    // Has to come after the loop above, because the bonuses are computed from the models in
    // dicHeroModel.
    UpdateTalent();
    PlayerServices& s = PlayerHooks();
    s.GuideInit(model_->Guide);
    // Teams are filled up only once the guide has moved past step 1, and the guide is given its
    // saved state before its progress is asked.
    if (s.GuideGetCurProgress() > 1) CheckArmyInfo();
    // Zero asks CheckOpenRobot to add up the card stars itself.
    CheckOpenRobot(0);
    // While the tutorial is unfinished, a reviewing session or a player of the High type has these
    // five guide kinds marked finished, followed by one closing call.
    if ((s.IsReviewing() || s.GetUserType() == eUserType::High) &&
        !s.GuideGetIsFinshed(static_cast<int>(eTplType::Tutorial))) {
        for (int kind : {52, 50, 48, 40, 51}) s.GuideSetFinished(kind);
        s.GuideFinishInfo();
    }
    LocalDataMng::Instance().Init(*model_);
}

// With _Set the list is replaced, and a null _Map empties it. Without _Set the maps are appended
// and null changes nothing. When appending, _Map must not point at the record's own list, because
// push_back could invalidate the loop over it.
void GamePlayerMng::OpMap(const PtrList<JsonMapModel>* _Map, bool _Set) {
    if (!model_) return;
    if (_Set) {
        model_->Maps = _Map ? *_Map : PtrList<JsonMapModel>{};
        return;
    }
    if (!_Map) return;
    for (const auto& m : *_Map) model_->Maps.push_back(m);
}

// Puts a fresh GameHeroModel under the record's Tid. The bonus tables are left alone, so a caller
// whose new record changes a talent must run UpdateTalent afterwards, as Init does after its loop.
void GamePlayerMng::UpdateHero(std::shared_ptr<JsonHeroModel> _Model) {
    if (!_Model) return;
    // Read before the move below: the order in which call arguments are evaluated is not fixed, so
    // reading Tid inside that call could meet an already emptied pointer.
    int id = _Model->Tid;
    dicHeroModel.Set(id, std::make_shared<GameHeroModel>(std::move(_Model)));
}

// Rebuilds the bonuses from nothing. Most Op functions add to what is there, so without the resets
// a second call would double the values. A new bonus table or counter fed by ApplyTalent needs its
// reset here as well.
void GamePlayerMng::UpdateTalent() {
    extraPropInChallenge.clear();
    dicSelf.clear();
    dicSelfChallenge.clear();
    cardPriceCut.clear();
    cardRange.clear();
    cardHighRange.clear();
    rangeAddOne.clear();
    altarEffect.clear();
    bossAddExpNum = 0.0f;
    foodAddHp = 0;
    shopCutScale = 0.0f;
    drawCutNum = 0.0f;
    jinghuaCount = 0;
    taskAddLeafCount = 0;
    dealWeaponCutNum = {0.0f, 0.0f, 0.0f};
    for (const auto& [id, hero] : dicHeroModel) {
        if (!hero) continue;
        int talentId = hero->GetDataTalentId();
        auto talent = TplTool::FindTpl<TplTalent>(eTplType::Talent, talentId);
        // A talent id without a template contributes nothing, and the remaining heroes are still
        // processed.
        if (!talent) continue;
        int level = hero->GetTalentLevel();
        // The flag of GetNowNum picks which of the talent's two numbers is returned at this level:
        // true for the first, false for the second.
        ApplyTalent(*this, talentId, talent->GetNowNum(level, true), talent->GetNowNum(level, false));
    }
    // Holding item 6043 gives YouXia one extra Ap. It is read only during this rebuild, so gaining
    // the item has no effect on the table until the next UpdateTalent.
    auto item = GetItemById(6043);
    if (item && item->Num > 0) OpTalentSlefInfo(eHeroFaction::YouXia, ePlayerProperty::Ap, 1);
}

// Fills the places behind a team's heroes with the ids of huobanId, in order, up to MaxHeroCount.
// With two heroes, the first of those ids goes to position 2, the next to position 3. Ids filled
// in earlier count as members, so a full team is not changed by another call.
void GamePlayerMng::CheckArmyInfo() {
    if (!model_) return;
    const auto& huoban = JsonTeamModel::huobanId;
    for (const auto& team : model_->Teams) {
        // A team with an empty first slot counts as unused and gets no fill.
        if (!team || team->HeroIds.empty() || team->HeroIds[0] <= 0) continue;
        auto& ids = team->HeroIds;
        // Starts at 1 for the first slot, already known to be taken. The count then serves as the
        // first position to write, which relies on the heroes standing at the front without gaps.
        int c = 1;
        for (size_t i = 1; i < ids.size(); ++i)
            if (ids[i] > 0) ++c;
        size_t next = 0;
        for (int pos = c; pos < JsonTeamModel::MaxHeroCount && next < huoban.size(); ++pos, ++next) {
            // Existing slots are overwritten and missing ones appended, so a short list grows as
            // needed.
            if (static_cast<size_t>(pos) < ids.size()) ids[static_cast<size_t>(pos)] = huoban[next];
            else ids.push_back(huoban[next]);
        }
    }
}

// A value below 1 means the stars are not known to the caller and are summed over the player's
// cards.
void GamePlayerMng::CheckOpenRobot(int _Star) {
    int stars = _Star;
    if (stars < 1) {
        // Summed in 64 bits and clamped afterwards, so the total cannot wrap before the comparison
        // with 45.
        int64_t sum = 0;
        if (model_)
            for (const auto& [id, card] : model_->Cards)
                if (card) sum += card->Star;
        stars = Clamp32(sum);
    }
    PlayerServices& s = PlayerHooks();
    constexpr int kRobot = static_cast<int>(eTplType::Tutorial_Robot);
    // Besides 45 stars this needs the Dev game type and at least one hero with finished stories.
    // The last test keeps the system from being opened, and its tutorial triggered, again on later
    // calls.
    if (stars >= 45 && s.GetGameType() == eGameType::Dev && GetHeroFinshStoryCount() > 0 &&
        !s.GuideIsOpenedGameSys(kRobot)) {
        s.GuideOpenGameSysInfo(kRobot);
        s.GuideTriggerTutorial(static_cast<int>(eTplType::Tutorial_robot_Anim));
    }
}

// Counts heroes whose stories all have status 2. A hero without a template counts as finished,
// while one whose template lists no stories does not count.
int GamePlayerMng::GetHeroFinshStoryCount() const {
    int count = 0;
    for (const auto& [id, hero] : dicHeroModel) {
        auto tpl = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, id);
        if (!tpl) {
            ++count;
            continue;
        }
        if (tpl->story.empty()) continue;
        bool all = true;
        for (int storyId : tpl->story)
            if (GetStroyStatus(storyId) != 2) {
                all = false;
                break;
            }
        if (all) ++count;
    }
    return count;
}

// ---- talent bonuses -----------------------------------------------------------------------------

void GamePlayerMng::OpTalentSlefInfo(eHeroFaction faction, ePlayerProperty type, int value) {
    // The index operator creates a missing entry as 0. The sum is made in 64 bits so that Clamp32
    // sees the true value instead of an overflowed int.
    int& v = dicSelf[faction][type];
    v = Clamp32(static_cast<int64_t>(v) + value);
}
void GamePlayerMng::OpTalentSlefChallangeInfo(eHeroFaction faction, ePlayerProperty type, int value) {
    int& v = dicSelfChallenge[faction][type];
    v = Clamp32(static_cast<int64_t>(v) + value);
}
void GamePlayerMng::OpExtraChallgetInfo(ePlayerProperty type, int value) {
    int& v = extraPropInChallenge[type];
    v = Clamp32(static_cast<int64_t>(v) + value);
}
void GamePlayerMng::OpTalentCardPrice(eCardFaction faction, int value) {
    int& v = cardPriceCut[faction];
    v = Clamp32(static_cast<int64_t>(v) + value);
}
void GamePlayerMng::OpTalentCardRange(eHeroFaction faction, float value) { cardRange[faction] += value; }
void GamePlayerMng::OpTalentCardHighRange(eHeroFaction faction, float value) { cardHighRange[faction] += value; }
void GamePlayerMng::OpTalentEventSelectRange(eMapEventType kind, float value) { rangeAddOne[kind] += value; }
void GamePlayerMng::OpTalentAltarNumInFo(eMapEventEffectType effect, int value) {
    int& v = altarEffect[effect];
    v = Clamp32(static_cast<int64_t>(v) + value);
}

namespace {
// Gives a zero or empty value for a missing key. It uses find, so reading a bonus never adds an
// entry, which also lets the const getters use it.
template <class M, class K>
auto Lookup(const M& m, const K& k) -> typename M::mapped_type {
    auto it = m.find(k);
    return it == m.end() ? typename M::mapped_type{} : it->second;
}
int Nested(const std::map<eHeroFaction, std::map<ePlayerProperty, int>>& t, eHeroFaction f, ePlayerProperty p) {
    auto it = t.find(f);
    return it == t.end() ? 0 : Lookup(it->second, p);
}
}  // namespace

// Adds the faction's own row to the row shared by all factions: 3 for the faction and 2 under All
// give 5. Passing All itself would count that row twice.
int GamePlayerMng::GetTalentSelfInfo(eHeroFaction faction, ePlayerProperty type) const {
    return Clamp32(static_cast<int64_t>(Nested(dicSelf, faction, type)) + Nested(dicSelf, eHeroFaction::All, type));
}
int GamePlayerMng::GetTalentSelfChallengeInfo(eHeroFaction faction, ePlayerProperty type) const {
    return Clamp32(static_cast<int64_t>(Nested(dicSelfChallenge, faction, type)) +
                   Nested(dicSelfChallenge, eHeroFaction::All, type));
}
// The permanent bonus applies in every run type; a Challenge run adds the general challenge bonus
// and the faction's challenge bonus. With 3, 2 and 4 the result is 9 in a Challenge and 3
// elsewhere.
int GamePlayerMng::GetPlayerExtraInfo(eHeroFaction faction, ePlayerProperty type, eDreamlandType runType) const {
    int64_t v = GetTalentSelfInfo(faction, type);
    if (runType == eDreamlandType::Challenge)
        v += static_cast<int64_t>(Lookup(extraPropInChallenge, type)) + GetTalentSelfChallengeInfo(faction, type);
    return Clamp32(v);
}
// The cut is a fixed amount, not a percentage: price 10 with a cut of 2 becomes 8. A faction
// without a cut returns the price unchanged.
int GamePlayerMng::GetCardRealPrice(const JsonCardModel& card, int price) const {
    auto it = cardPriceCut.find(static_cast<eCardFaction>(card.GetFaction()));
    if (it == cardPriceCut.end()) return price;
    return Clamp32(static_cast<int64_t>(price) - it->second);
}
float GamePlayerMng::GetCardExtraRange(eHeroFaction faction) const { return Lookup(cardRange, faction); }
float GamePlayerMng::GetCardExtraHighRange(eHeroFaction faction) const { return Lookup(cardHighRange, faction); }
float GamePlayerMng::GetEventAddOneRange(eMapEventType kind) const { return Lookup(rangeAddOne, kind); }
int GamePlayerMng::GetAltarEffectNum(eMapEventEffectType effect) const { return Lookup(altarEffect, effect); }

// ---- owned heroes -------------------------------------------------------------------------------

std::shared_ptr<GameHeroModel> GamePlayerMng::GetHero(int _HeroId) const {
    const auto* h = dicHeroModel.Find(TplHero::TranJueXingToHero(_HeroId));
    return h ? *h : nullptr;
}
bool GamePlayerMng::HaveHero(int _HeroId) const { return GetHero(_HeroId) != nullptr; }
// A hero the player lacks is answered with star 1, not 0, so the result cannot be used to test
// ownership.
int GamePlayerMng::GetHeroStar(int _HeroId) const {
    auto h = GetHero(_HeroId);
    return h ? h->GetStar() : 1;
}
// An owned hero answers with the template of its current form; for others the row of the given id
// is used, which may be null.
std::shared_ptr<const TplHero> GamePlayerMng::GetHeroConfig(int _Hero) const {
    if (auto h = GetHero(_Hero)) return h->GetTplHero();
    return TplTool::FindTpl<TplHero>(eTplType::HeroInfo, _Hero);
}
// An awakened id is true by itself, whether or not the hero is owned. A plain id depends on the
// skin of the owned hero.
bool GamePlayerMng::HeroCurIsJueXingSkin(int _HeroId) const {
    if (TplHero::IsJueXingHeroId(_HeroId)) return true;
    auto h = GetHero(_HeroId);
    return h && h->IsJueXingSkin();
}
void GamePlayerMng::HeroUpgradeStar(int _HeroId, int _Star) {
    auto h = GetHero(_HeroId);
    if (!h) return;
    h->UpdateStar(_Star);
    // The tables hold values computed earlier, so they are rebuilt from the hero's updated state.
    UpdateTalent();
}
void GamePlayerMng::HeroUpgradeHun(int _HeroId, int _Hun) {
    if (auto h = GetHero(_HeroId)) h->UpgradeHun(_Hun);
}
// Swaps in the new record where the Id already exists; an avatar the player does not have is not
// added.
void GamePlayerMng::UpdateAvatar(const std::shared_ptr<JsonAvatarModel>& _Model) {
    if (!model_ || !_Model) return;
    for (auto& a : model_->Avatars)
        if (a && a->Id == _Model->Id) a = _Model;
}
std::vector<int> GamePlayerMng::GetHaveHeros(eHeroFaction _Faction) const {
    std::vector<int> ids;
    for (const auto& [id, hero] : dicHeroModel)
        if (hero && hero->BelongToFaction(_Faction)) ids.push_back(id);
    return SortHero(ids);
}
// Lists the heroes of the passed table, owned or not, that match the faction and whose own faction
// is open. _IsNeed also admits ZhongLi heroes. _HaveCount is reset first and ends as the number of
// listed heroes the player owns.
std::vector<int> GamePlayerMng::GetAllHeros(eHeroFaction _Faction, bool _IsNeed, const HeroTable& _DicHeros,
                                            int& _HaveCount) const {
    _HaveCount = 0;
    std::vector<int> ids;
    for (const auto& [id, hero] : _DicHeros) {
        if (!hero) continue;
        bool match = hero->BelongToFaction(_Faction) || (_IsNeed && hero->BelongToFaction(eHeroFaction::ZhongLi));
        if (!match || !IsFactionOpen(hero->GetFaction())) continue;
        ids.push_back(id);
        if (HaveHero(id)) ++_HaveCount;
    }
    return SortHero(ids);
}
// The returned table is new but shares the hero models, so a change made through it reaches the
// owned heroes.
GamePlayerMng::HeroTable GamePlayerMng::GetHerosUnLess(eHeroFaction _Faction) const {
    HeroTable out;
    for (const auto& [id, hero] : dicHeroModel)
        if (hero && !hero->BelongToFaction(_Faction)) out.Set(id, hero);
    return out;
}
GamePlayerMng::HeroTable GamePlayerMng::GetHeros(eHeroFaction _Faction, eThreeQuationType _Qua,
                                                 bool _HaveZhongLi) const {
    HeroTable out;
    for (const auto& [id, hero] : dicHeroModel) {
        if (!hero) continue;
        bool match = hero->BelongToFaction(_Faction) || (_HaveZhongLi && hero->GetFaction() == eHeroFaction::ZhongLi);
        if (match && hero->GetQuality() >= static_cast<int>(_Qua)) out.Set(id, hero);
    }
    return out;
}
// Orders hero ids for display. The properties are collected once per hero before sorting, so the
// hooks are not asked again for each comparison and the answers cannot change midway, which the
// sort's ordering requires.
std::vector<int> GamePlayerMng::SortHero(const std::vector<int>& _Heros) const {
    struct Key {
        int id;
        bool have, upgrade, story, mai, senior;
        int bg;
    };
    PlayerServices& s = PlayerHooks();
    std::vector<Key> keys;
    keys.reserve(_Heros.size());
    for (int id : _Heros) {
        Key k{id, HaveHero(id), TplHero::HeroCanUpgrade(id), false, s.MeridianHaveInfo(id),
              s.IsHeroCanOpenSeniorMai(id), 0};
        // The story flag is set only for owned heroes, when at least one of their stories has
        // status 1.
        if (auto tpl = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, id); tpl && k.have) {
            for (int storyId : tpl->story)
                if (GetStroyStatus(storyId) == 1) k.story = true;
        }
        // A hero without a template stays in the list with background 0 and so falls behind the
        // others where the earlier keys are equal.
        if (auto cfg = GetHeroConfig(id)) k.bg = cfg->GetBgIndex();
        else Engine::Log::Error("SortHero: no hero template for " + std::to_string(id));
        keys.push_back(k);
    }
    // The first key that differs decides: an owned hero with background 3 comes before a missing
    // one with background 6. The higher background goes first, and the lower id settles what is
    // left.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.have != b.have) return a.have;
        if (a.upgrade != b.upgrade) return a.upgrade;
        if (a.story != b.story) return a.story;
        if (a.mai != b.mai) return a.mai;
        if (a.senior != b.senior) return a.senior;
        if (a.bg != b.bg) return a.bg > b.bg;
        return a.id < b.id;
    });
    std::vector<int> out;
    out.reserve(keys.size());
    for (const auto& k : keys) out.push_back(k.id);
    return out;
}

// ---- bag lookups --------------------------------------------------------------------------------

std::shared_ptr<JsonItemModel> GamePlayerMng::GetItemById(int _Id) const {
    // Returns the entry even when its count is 0. GetGood below is the variant that treats such an
    // item as absent.
    if (!model_) return nullptr;
    auto it = model_->Items.find(_Id);
    return it == model_->Items.end() ? nullptr : it->second;
}
std::shared_ptr<JsonItemModel> GamePlayerMng::GetGood(int _Id) const {
    auto item = GetItemById(_Id);
    return item && item->Num >= 1 ? item : nullptr;
}
int GamePlayerMng::GetGoodNum(int _Id) const {
    auto item = GetGood(_Id);
    return item ? item->Num : 0;
}
bool GamePlayerMng::HaveItemById(int id) const {
    auto item = GetItemById(id);
    return item && item->Num > 0;
}
// A hero's fragments are a bag item whose id is the hero id plus a fixed offset. Cards and weapons
// below work the same way with their own offsets.
std::shared_ptr<JsonItemModel> GamePlayerMng::GetHeroItem(int _Heroid) const {
    return GetGood(_Heroid + TplHero::HeroItemAdd);
}
bool GamePlayerMng::HaveHeroItem(int _HeroId) const {
    auto item = GetHeroItem(_HeroId);
    return item && item->Num > 0;
}
std::shared_ptr<JsonItemModel> GamePlayerMng::GetCardItem(int _CardId) const {
    return GetGood(_CardId + TplCard::CardItemAdd);
}
std::shared_ptr<JsonItemModel> GamePlayerMng::GetWeaponItem(int _WeaponId) const {
    return GetGood(_WeaponId + TplWeapon::WeaponItemAdd);
}

// ---- teams --------------------------------------------------------------------------------------

std::shared_ptr<JsonTeamModel> GamePlayerMng::GetTeam(int teamIndex) const {
    if (!model_ || teamIndex < 0 || static_cast<size_t>(teamIndex) >= model_->Teams.size()) {
        Engine::Log::Error("GetTeam: no team at position " + std::to_string(teamIndex));
        return nullptr;
    }
    return model_->Teams[static_cast<size_t>(teamIndex)];
}
std::vector<int> GamePlayerMng::GetArmyHeros(int _Index) const {
    if (!model_) return {};
    for (const auto& t : model_->Teams)
        if (t && t->Index == _Index) return t->HeroIds;
    return {};
}
void GamePlayerMng::UpdateArmyHero(PtrList<JsonTeamModel> _Teams) {
    if (!model_) return;
    model_->Teams = std::move(_Teams);
    // The new teams are filled up at once, without the guide progress check that Init makes.
    CheckArmyInfo();
}
std::vector<int> GamePlayerMng::GetArmyHeroIds() const {
    std::vector<int> out;
    if (!model_) return out;
    // Teams without a first hero are skipped. From the others all slots are copied, so the result
    // can contain zeros for empty places.
    for (const auto& t : model_->Teams)
        if (t && !t->HeroIds.empty() && t->HeroIds[0] != 0) out.insert(out.end(), t->HeroIds.begin(), t->HeroIds.end());
    return out;
}

// ---- cards --------------------------------------------------------------------------------------

std::shared_ptr<JsonCardModel> GamePlayerMng::GetCard(int _Id) const {
    if (!model_) return nullptr;
    auto it = model_->Cards.find(_Id);
    return it == model_->Cards.end() ? nullptr : it->second;
}
PtrList<JsonCardModel> GamePlayerMng::GetCards() const {
    PtrList<JsonCardModel> out;
    if (!model_) return out;
    for (const auto& [id, c] : model_->Cards) out.push_back(c);
    return out;
}
// Adds a card only if its Tid is new. UpdateCard below is the counterpart and replaces only a card
// already present, so neither can do the other's work.
void GamePlayerMng::AddCard(const std::shared_ptr<JsonCardModel>& _Card) {
    if (!model_ || !_Card || model_->Cards.count(_Card->Tid)) return;
    model_->Cards[_Card->Tid] = _Card;
}
void GamePlayerMng::UpdateCard(const std::shared_ptr<JsonCardModel>& _Model) {
    if (!model_ || !_Model) return;
    auto it = model_->Cards.find(_Model->Tid);
    if (it != model_->Cards.end()) it->second = _Model;
}
// Cards at star 0 are in the record but do not count.
int GamePlayerMng::GetCardFactionNum(eCardFaction _faction) const {
    int n = 0;
    if (!model_) return n;
    for (const auto& [id, c] : model_->Cards)
        if (c && c->Star != 0 && c->GetFaction() == static_cast<int>(_faction)) ++n;
    return n;
}
// The number of cards of a faction and quality index that may be locked. The first place comes at
// 45 + index cards and another with each 3 more: for index 2, 46 cards give 0, 47 give 1 and 50
// give 2. From 50 cards on, a held item adds one place for one index of HaoXia or YouXia.
int GamePlayerMng::GetCardLocksMax(eCardFaction _faction, int index) const {
    const int n = GetCardFactionNum(_faction);
    const int over = n - index - 45;
    // The sign has to be tested first, because integer division rounds toward zero: -1 / 3 + 1
    // would already grant a place.
    int max = over >= 0 ? over / 3 + 1 : 0;
    if (n >= 50) {
        if (_faction == eCardFaction::HaoXia && index == 2 && HaveItemById(6018)) ++max;
        if (_faction == eCardFaction::YouXia && index == 3 && HaveItemById(6043)) ++max;
    }
    return max;
}
// Places still free: the maximum less the faction's cards of this quality with Status 1. It drops
// below 0 if more are locked than the maximum allows.
int GamePlayerMng::GetCardLocksCurrent(eCardFaction _faction, int index) const {
    int locked = 0;
    if (model_)
        for (const auto& [id, c] : model_->Cards) {
            if (!c || c->Star == 0 || c->Status != 1 || c->GetFaction() != static_cast<int>(_faction)) continue;
            auto tpl = c->Tpl();
            if (tpl && static_cast<int>(tpl->quality) == index) ++locked;
        }
    return GetCardLocksMax(_faction, index) - locked;
}

// ---- spare fragments, payment and donation ------------------------------------------------------

namespace {
// Fragments held plus those already spent up to `star`, less the cost of every star.
int64_t Spare(int64_t held, int star, int TplUpgradeStar::*cost) {
    // Reaching the top star needs the sum of all rows, and rows up to the current star are
    // credited as paid. With costs 10, 20 and 40, star 2 and 45 held, that is 45 + 30 - 70 = 5
    // spare. A negative result is the number still lacking.
    int64_t total = 0;
    for (const auto& row : TplTool::GetTpls<TplUpgradeStar>(eTplType::UpgradeStar)) {
        if (star >= row->star) held += row.get()->*cost;
        total += row.get()->*cost;
    }
    return held - total;
}
}  // namespace

// Returns the fragments left over once the card's remaining stars are paid for, negative if they
// do not suffice. A card the player lacks gives 0, which callers cannot tell from an exact fit.
int GamePlayerMng::CardItemIsEnough(int _CardId) const {
    auto card = GetCard(_CardId);
    if (!card) return 0;
    return Clamp32(Spare(GetGoodNum(_CardId + TplCard::CardItemAdd), card->GetStar(), &TplUpgradeStar::card));
}
int GamePlayerMng::HeroItemIsEnough(int _HeroId) const {
    // Awakened ids have no spare count of their own and answer 0, like heroes the player lacks.
    if (TplHero::IsJueXingHeroId(_HeroId)) return 0;
    auto hero = GetHero(_HeroId);
    if (!hero) return 0;
    return Clamp32(Spare(GetGoodNum(_HeroId + TplHero::HeroItemAdd), hero->GetStar(), &TplUpgradeStar::hero));
}
// Lists fragments the player can pay _Num of without touching what the owned card or hero still
// needs for its stars. The entries are new models with the count _Num, not the bag's records.
PtrList<JsonItemModel> GamePlayerMng::GetItems(eThreeQuationType _Qua, bool _IsCard, int _Num, int _UnlessId) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    for (const auto& [id, item] : model_->Items) {
        if (!item || item->Tid == _UnlessId) continue;
        bool take = false;
        if (_IsCard) {
            auto tpl = item->GetTplCard();
            if (!tpl) continue;
            int spare = CardItemIsEnough(tpl->id);
            // The lower bound of 1 excludes cards the player lacks, whose spare count is 0, even
            // when _Num is 0.
            take = spare >= _Num && spare >= 1 && tpl->quality == _Qua;
        } else {
            auto tpl = item->GetTplHero();
            if (!tpl) continue;
            int heroId = tpl->id;
            if (item->GetGoodType() == static_cast<int>(eGoodType::JueXingSKillItem)) heroId += TplHero::HeroItemAdd;
            int spare = HeroItemIsEnough(heroId);
            take = spare >= _Num && spare >= 0 && tpl->quality == _Qua;
        }
        if (take) out.push_back(std::make_shared<JsonItemModel>(item->Tid, _Num));
    }
    return out;
}
// Items of one type and quality held at least _Count times that may be given away. Most entries
// are the bag's own records, so changing one changes the bag.
PtrList<JsonItemModel> GamePlayerMng::GetDonateItems(eGoodType _Type, int _Qua, int _Count) const {
    PtrList<JsonItemModel> out;
    if (!model_) return out;
    for (const auto& [key, item] : model_->Items) {
        if (!item || item->Num < _Count || item->GetGoodType() != static_cast<int>(_Type) ||
            item->GetGoodQuality() != _Qua)
            continue;
        if (item->GetGoodType() == static_cast<int>(eGoodType::HeroItem)) {
            auto hero = GetHero(item->Tid - TplHero::HeroItemAdd);
            // Fragments of a hero the player does not own are not offered.
            if (!hero) continue;
            auto tpl = item->Tpl();
            // Fragments of a special hero are held back until that hero has reached the maximum
            // star.
            if (tpl && tpl->isSpecial != 0 && hero->GetStar() < TplHero::MaxStar) continue;
            out.push_back(item);
            continue;
        }
        if (_Type == eGoodType::CardItem && !IsHaveCard(key - TplCard::CardItemAdd)) {
            // For a card not yet owned, 20 fragments are kept back: 21 held offers 1, while 20
            // offers none. The offer is a separate model, so the bag's count stays as it is.
            if (item->Num >= 21) out.push_back(std::make_shared<JsonItemModel>(item->Tid, item->Num - 20));
            continue;
        }
        out.push_back(item);
    }
    return out;
}

// ---- weapons, runes, stones ---------------------------------------------------------------------

bool GamePlayerMng::IsHaveWeapon(int _Id) const { return model_ && model_->Weapons.count(_Id) != 0; }
std::shared_ptr<JsonWeaponModel> GamePlayerMng::GetWeapon(int _Id) const {
    if (!model_) return nullptr;
    auto it = model_->Weapons.find(_Id);
    return it == model_->Weapons.end() ? nullptr : it->second;
}
// Returns a reference, so the shared empty map stands in while there is no record. Do not keep it
// across Init, which can release the record it points into.
const IdMap<JsonWeaponModel>& GamePlayerMng::GetAllWeapon() const {
    static const IdMap<JsonWeaponModel> empty;
    return model_ ? model_->Weapons : empty;
}
// Entries at star 0 are not counted, though IsHaveWeapon is true for them.
int GamePlayerMng::GetWeaponCount() const {
    int n = 0;
    for (const auto& [id, w] : GetAllWeapon())
        if (w && w->Star > 0) ++n;
    return n;
}
// Weapons with at least one star and some durability left, except the ids in the optional list; a
// null list excludes nothing.
IdMap<JsonWeaponModel> GamePlayerMng::GetAllCanEquipWeapon(const std::vector<int>* _UnLessIds) const {
    IdMap<JsonWeaponModel> out;
    for (const auto& [id, w] : GetAllWeapon()) {
        if (!w || w->GetStar() < 1 || w->GetDurability() < 1) continue;
        if (_UnLessIds && std::find(_UnLessIds->begin(), _UnLessIds->end(), id) != _UnLessIds->end()) continue;
        out[id] = w;
    }
    return out;
}
std::vector<int> GamePlayerMng::GetAllWeaponItemId() const {
    std::vector<int> out;
    if (!model_) return out;
    for (const auto& [id, item] : model_->Items)
        if (item && item->GetGoodType() == static_cast<int>(eGoodType::WeaponItem))
            out.push_back(id - TplWeapon::WeaponItemAdd);
    return out;
}
void GamePlayerMng::ChangeWeaponCd(int _Id, int _Cd, bool _Set) {
    if (auto w = GetWeapon(_Id)) w->ChangeWeaponCd(_Cd, _Set);
}
// A known weapon is updated in place, so pointers handed out by GetWeapon earlier see the new
// values. A new one is stored as passed and shared with the caller.
void GamePlayerMng::SetWeapon(const std::shared_ptr<JsonWeaponModel>& _Model) {
    if (!model_ || !_Model) return;
    if (auto w = GetWeapon(_Model->GetId())) w->UpdateInfo(*_Model);
    else model_->Weapons[_Model->GetId()] = _Model;
}
// Also true below the top star if the fragments held cover all remaining stars. At the top star
// with none held the spare count is exactly 0, hence the comparison with >= 0.
bool GamePlayerMng::IsWeaponMaxStar(int weaponId) const {
    auto w = GetWeapon(weaponId);
    if (!w) return false;
    return Spare(GetGoodNum(w->Tid + TplWeapon::WeaponItemAdd), w->Star, &TplUpgradeStar::weapon) >= 0;
}
std::shared_ptr<RuneModel> GamePlayerMng::GetRuneById(int _id) const {
    if (!model_) return nullptr;
    auto it = model_->Runes.find(_id);
    return it == model_->Runes.end() ? nullptr : it->second;
}
void GamePlayerMng::UpdateRune(const std::shared_ptr<RuneModel>& _Model) {
    if (model_ && _Model) model_->Runes[_Model->id] = _Model;
}
// Replaces the whole set, so runes missing from the new map are gone; the overload above adds or
// replaces a single one.
void GamePlayerMng::UpdateRune(IdMap<RuneModel> _Model) {
    if (model_) model_->Runes = std::move(_Model);
}
void GamePlayerMng::UpdateRuneReformStoneModel(const std::shared_ptr<RuneReformStoneModel>& _Model) {
    if (model_ && _Model) model_->RuneReformStones[_Model->Id] = _Model;
}
void GamePlayerMng::RemoveRuneReformStoneModel(const std::shared_ptr<RuneReformStoneModel>& _Model) {
    if (model_ && _Model) model_->RuneReformStones.erase(_Model->Id);
}

}  // namespace Velmora

namespace Velmora {

// Connects the template code to the player data. The functions fetch the manager on each call and
// capture nothing, so they keep working after Init has taken another record. Template code gets
// these answers only after this has run.
void InstallPlayerTplHooks() {
    TplServices& h = TplHooks();
    h.HaveHero = [](int heroId) { return GamePlayerMng::Instance().HaveHero(heroId); };
    h.GetHeroStar = [](int heroId) {
        auto hero = GamePlayerMng::Instance().GetHero(heroId);
        // Gives 0 for a hero the player lacks, unlike GamePlayerMng::GetHeroStar, which gives 1.
        // Replacing one by the other would make such heroes look owned to callers that test for 0.
        return hero ? hero->GetStar() : 0;
    };
    h.GetHeroSkin = [](int heroId) {
        auto hero = GamePlayerMng::Instance().GetHero(heroId);
        return hero && hero->Record() ? hero->Record()->CurrentSkin : 0;
    };
    h.GetHeroTalentLevel = [](int heroId) {
        auto hero = GamePlayerMng::Instance().GetHero(heroId);
        return hero ? hero->GetTalentLevel() : 1;
    };
    h.GetHunLevel = [](int heroId) {
        auto hero = GamePlayerMng::Instance().GetHero(heroId);
        // Reads the level from the record itself; without a hero or a record the answer is 1, the
        // same fallback as for the talent level.
        return hero && hero->Record() ? hero->Record()->ZhanHunLevel : 1;
    };
    h.GetGoodNum = [](int goodId) { return GamePlayerMng::Instance().GetGoodNum(goodId); };
    h.GetStoryStatus = [](int storyId) {
        auto s = GamePlayerMng::Instance().GetStroyModel(storyId);
        // -1 marks a story the player has no entry for, keeping it apart from the statuses 1 and 2
        // tested in this code.
        return s ? s->GetStatus() : -1;
    };
    h.IsHeroFactionOpen = [](int heroId) {
        auto tpl = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, heroId);
        // A hero without a template counts as closed.
        return tpl && GamePlayerMng::Instance().IsFactionOpen(tpl->faction);
    };

    // Builds a separate model from the id alone. It is not entered among the player's heroes, so
    // HaveHero and the bonuses are unaffected.
    h.MakeHeroModel = [](int heroId) { return std::make_shared<GameHeroModel>(heroId); };
    h.MakeCardModel = [](int cardId, int star, int awakening) {
        // The card exists for the caller only and is not added to the player's cards.
        auto card = std::make_shared<JsonCardModel>();
        card->Tid = cardId;
        card->Star = star;
        card->AwakenLv = awakening;
        return card;
    };

    TplRunServices& run = TplRunHooks();
    run.IsHaveCard = [](int cardId) { return GamePlayerMng::Instance().IsHaveCard(cardId); };
    run.getPeakBlessLv = [](int blessId) { return GamePlayerMng::Instance().getPeakBlessLv(blessId); };
    run.GetDreamlandEventInfoByEvent = [](const TplDreamlandEvent& goal) {
        return GamePlayerMng::Instance().GetDreamlandEventInfoByEvent(goal);
    };
    run.GetHeroConfig = [](int heroId) { return GamePlayerMng::Instance().GetHeroConfig(heroId); };

    TplSideServices& side = TplSideHooks();
    side.BuyConquestItemCount = [](int rowId) { return GamePlayerMng::Instance().BuyConquestItemCount(rowId); };
    side.GetGoodNum = [](int goodId) { return GamePlayerMng::Instance().GetGoodNum(goodId); };
    side.HaveHero = [](int heroId) { return GamePlayerMng::Instance().HaveHero(heroId); };
    side.GetHeroSameQualityAvatarNum = [](int heroId) {
        return GamePlayerMng::Instance().GetHeroSameQualityAvatarNum(heroId);
    };
    side.HeroCurIsJueXingSkin = [](int heroId) { return GamePlayerMng::Instance().HeroCurIsJueXingSkin(heroId); };
    side.OwnedCardStar = [](int cardId) -> std::optional<int> {
        auto card = GamePlayerMng::Instance().GetCard(cardId);
        // An empty optional tells a card that is not in the record apart from one that is there
        // with a low star.
        if (!card) return std::nullopt;
        return card->GetStar();
    };
    side.IsHaveWeapon = [](int weaponId) { return GamePlayerMng::Instance().IsHaveWeapon(weaponId); };
}

}  // namespace Velmora
