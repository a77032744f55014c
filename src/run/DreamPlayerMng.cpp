// The run player: stats, HP, food, gold, level, death, items, flags, counters, party, deck and weapons.
#include "run/DreamPlayerMng.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdlib>

#include "cards/CardLoadMng.h"
#include "core/JsonRecord.h"
#include "core/QEventSingleton.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/MapEquipGenMng.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "run/KeptBody.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplRowMemo.h"
#include "templates/TplTool.h"
#include "templates/TplWeapon.h"
#include "text/I18n.h"
#include "text/QLangeage.h"
#include "core/Hooks.h"

namespace Velmora {

// ---- hooks -----------------------------------------------------------------------------------------

namespace {

// Stand-alone behaviour for the services a run calls: bonuses answer zero, notices go to the log,
// while sending, hero stats, skills and cards do real work from templates. A subsystem replaces
// the entries it provides.
RunServices MakeDefaults() {
    RunServices s;
    s.PlaySound = [](const std::string&, float) {};
    s.ShowInfo = [](const std::string& text) {
        if (!text.empty()) Engine::Log::Info("run: " + text);
    };
    s.ShowIconInfo = [](int, int, const std::string&) {};
    s.Send = [](const std::string& name, const Json::Value& body) {
        QNetMng::Instance().RequireInfo(name, body, true);
    };
    // No guide runs in this client: the main tutorial counts as finished (its last step, 4).
    s.GuideProgress = [] { return 4; };
    s.GuideGetCard = [](int) {};
    s.GuideFirstFightingCards = [] { return std::vector<int>{}; };
    s.TutorialBattlingDefeat = [](bool) {};
    s.IsNewcomerTeach = [] { return false; };
    s.HeroTalentValue = [](int) { return 0.0f; };
    s.HeroSkillEnhanced = [](int) { return false; };
    s.ApplyAvatarLinks = [](int, std::vector<int>&) {};
    s.SectBonus = [](const std::vector<int>&) { return std::vector<std::pair<int, int>>{}; };
    // Until the hero subsystem's growth is installed: the base values of the hero's template.
    s.HeroProperty = [](const DreamHeroModel& hero, ePlayerProperty type) {
        // A hero without a template adds nothing. Types not listed, the damage bonus and damage
        // reduction among them, give 0, so both battle scales stay 0 with this default.
        auto tpl = hero.GetTplHero();
        if (!tpl) return 0;
        switch (type) {
            case ePlayerProperty::Hp: return tpl->hp;
            case ePlayerProperty::Ap: return tpl->ap;
            case ePlayerProperty::Mp: return tpl->mp;
            case ePlayerProperty::Atk: return tpl->atk;
            case ePlayerProperty::Def: return tpl->def;
            case ePlayerProperty::Gold: return tpl->gold;
            case ePlayerProperty::Food: return tpl->food;
            default: return 0;
        }
    };
    // Until the hero subsystem's growth is installed: the template's skill at level 1, no avatar skill.
    s.HeroSkill = [](const DreamHeroModel& hero) -> SkillPtr {
        auto tpl = hero.GetTplHero();
        // A template skill id of 0 or less means the hero has no skill; callers test the pointer
        // before using it.
        if (!tpl || tpl->skill <= 0) return nullptr;
        return std::make_shared<SkillModel>(tpl->skill, 1, 0);
    };
    s.HeroSkillAvatar = [](const DreamHeroModel&) -> SkillPtr { return nullptr; };
    // Until the hero subsystem is installed: the template's card of the run's faction.
    s.HeroCard = [](const DreamHeroModel& hero, bool isMp) -> std::shared_ptr<CardModel> {
        auto tpl = hero.GetTplHero();
        const int id = tpl ? tpl->GetCard(isMp) : 0;
        return id > 0 ? CardLoadMng::Instance().SpawnCard(id) : nullptr;
    };
    s.EquipProperty = [](const CacheMapEquip&, ePlayerProperty) { return 0; };
    // This default has no highest level: it raises the piece in place and reports success. So
    // AddEquip shows its level message each time, and GetAllEquip(true) filters out nothing.
    s.EquipUpgrade = [](CacheMapEquip& piece) {
        piece.level += 1;
        return true;
    };
    s.WeaponProperty = [](const JsonWeaponModel&, ePlayerProperty) { return 0; };
    s.WeaponScale = [](const JsonWeaponModel&, ePlayerProperty) { return 0.0f; };
    s.WeaponRuneValue1 = [](const JsonWeaponModel&, int) { return 0.0f; };
    s.WeaponRuneValue2 = [](const JsonWeaponModel&, int) { return 0; };
    s.WeaponMaxCd = [](const JsonWeaponModel&) { return 0; };
    return s;
}

RunServices& HookSlot() {
    // Built on first use, so code that runs during static initialization, such as the hook
    // registrations here, cannot meet an unbuilt table.
    static RunServices s = MakeDefaults();
    return s;
}

IDreamMapRun& NoRun() {
    // Stands in when no map run is attached, so callers of MapRun need no null test. Its address
    // also serves as the mark of "nothing attached" for the hook slot at the end.
    static IDreamMapRun none;
    return none;
}

constexpr int kFighting = static_cast<int>(eMapEventType::Fighting);
// The value factionType has until a hero joins. AddHero and the loading Init compare against it to
// let the first hero decide.
constexpr eHeroFaction kNoFaction = static_cast<eHeroFaction>(-1);

}  // namespace

RunServices& RunHooks() { return HookSlot(); }
// Assigns into the existing object instead of replacing it, so a reference obtained earlier from
// RunHooks stays valid and sees the defaults.
void ResetRunServices() { HookSlot() = MakeDefaults(); }
namespace {
const Hooks::Owner<RunServices> kRunServicesHooks{&RunHooks, [](RunServices& s) { s = MakeDefaults(); }, &ResetRunServices};
}  // namespace

// ---- DreamHeroModel --------------------------------------------------------------------------------

namespace {
// A deep copy of the record: the run hero can change its own without touching the owned hero's. A
// hero without a record gives null.
std::shared_ptr<JsonHeroModel> CopyRecord(const GameHeroModel& source) {
    return source.Record() ? std::make_shared<JsonHeroModel>(*source.Record()) : nullptr;
}
}  // namespace

DreamHeroModel::DreamHeroModel(const GameHeroModel& source)
    : GameHeroModel(source.Record() ? GameHeroModel(CopyRecord(source)) : GameHeroModel(source.GetId())) {
    // Skills come from the hooks, so a hook installed later does not reach heroes that already
    // exist.
    InitSkills();
}

DreamHeroModel::DreamHeroModel(int heroId) : GameHeroModel(heroId) { InitSkills(); }

void DreamHeroModel::InitSkills() {
    skill = RunHooks().HeroSkill(*this);
    skillAvatar = RunHooks().HeroSkillAvatar(*this);
    // Both skills are stamped with this hero's id, since the hook may have made them from a
    // template alone.
    if (skill) skill->heroId = GetId();
    if (skillAvatar) skillAvatar->heroId = GetId();
}

void DreamHeroModel::CopyContentFrom(const DreamHeroModel& other) {
    // With no card of its own the newcomer has nowhere to keep the flag.
    if (other.dreamCard && dreamCard) dreamCard->SetHaveLevel(other.dreamCard->GetHaveLevel());
    // Copies the slots but shares the pieces: both heroes point at the same CacheMapEquip objects,
    // so a level gained through one shows on the other.
    dicEquip = other.dicEquip;
}

void DreamHeroModel::InitCard(bool isMp) {
    // Equipment and the old card go first, so a hero for whom no card is found is left with
    // neither.
    dicEquip.Clear();
    dreamCard.reset();
    // A copy: the run's upgrades stay off the owned hero's card.
    auto card = RunHooks().HeroCard(*this, isMp);
    if (card) dreamCard = CardLoadMng::Instance().CopyOneCard(*card, false);
    if (dreamCard) dreamCard->belongHero = GetId();
}

int DreamHeroModel::GetAddInfo(ePlayerProperty type, bool isMp) const {
    int sum = RunHooks().HeroProperty(*this, type);
    for (const auto& [pos, piece] : dicEquip) {
        if (!piece) continue;
        // For Mp the pieces are asked for their Ap. With isMp set, a piece giving 3 adds 3 *
        // MpIsApPower to either stat, while the hero's own value is not multiplied.
        const ePlayerProperty read = type == ePlayerProperty::Mp ? ePlayerProperty::Ap : type;
        // Equipment adds to these five stats and no others. Gold, food and the damage scales come
        // from the hero alone.
        if (type != ePlayerProperty::Hp && type != ePlayerProperty::Ap && type != ePlayerProperty::Mp &&
            type != ePlayerProperty::Atk && type != ePlayerProperty::Def)
            continue;
        int v = RunHooks().EquipProperty(*piece, read);
        if ((type == ePlayerProperty::Ap || type == ePlayerProperty::Mp) && isMp) v *= DreamPlayerMng::MpIsApPower;
        sum += v;
    }
    return sum;
}

namespace {
// Sets every column of a hero's record, over what it held before: the same values as a new record's. The
// equipment list keeps its room, and a card record nobody else holds is written again in place of a new
// one (a held one is left to its holders and replaced).
void FillHeroInfo(const DreamHeroModel& hero, CacheMapHeroInfo& info) {
    auto base = hero.GetBaseTpl();
    // The base template's id is what gets saved, the hero's own id being the fallback. Code that
    // matches records to heroes has to compare the same way, as OpHeroSkillCd does.
    info.id = base ? base->id : hero.GetId();
    // One number stands for both skills, the longer wait of the two: cool-downs of 2 and 5 are
    // stored as 5.
    info.skillCd = std::max(hero.skill ? hero.skill->GetCurCd() : 0, hero.skillAvatar ? hero.skillAvatar->GetCurCd() : 0);
    // The pieces are stored by value, so a later upgrade reaches the record at the next refill.
    info.listEquip.clear();
    for (const auto& [pos, piece] : hero.dicEquip)
        if (piece) info.listEquip.push_back(*piece);
    if (!hero.dreamCard || hero.dreamCard->GetTid() <= 0) info.card.reset();
    else if (info.card && info.card.use_count() == 1) *info.card = CacheMapCard(*hero.dreamCard);
    else info.card = std::make_shared<CacheMapCard>(*hero.dreamCard);
}
}  // namespace

CacheMapHeroInfo DreamHeroModel::GetDreamJsonInfo() const {
    CacheMapHeroInfo info;
    FillHeroInfo(*this, info);
    return info;
}

void DreamHeroModel::SetDreamJsonInfo(const CacheMapHeroInfo& info) {
    // Puts a saved record onto the hero. Slots the record does not mention keep what they hold,
    // which is why loading starts from a freshly made hero.
    SetSkillCd(info.skillCd, true);
    for (const auto& e : info.listEquip) {
        // A piece whose item template no longer exists is skipped with a warning; the rest of the
        // record still loads.
        if (!JsonItemModel(e.id, 1).Tpl()) {
            Engine::Log::Warning("run: worn equipment " + std::to_string(e.id) + " has no template, skipped");
            continue;
        }
        dicEquip.Set(e.pos, std::make_shared<CacheMapEquip>(e));
    }
    // Dropped before the two early returns below, so a record without a card, or with an unknown
    // one, leaves the hero without a card instead of with the old one.
    dreamCard.reset();
    if (!info.card) return;
    const CacheMapCard& c = *info.card;
    auto card = CardLoadMng::Instance().SpawnCard(c.id);
    if (!card) {
        Engine::Log::Warning("run: hero card " + std::to_string(c.id) + " of hero " + std::to_string(info.id) +
                             " has no template, skipped");
        return;
    }
    card->belongHero = GetId();
    card->SetStarAndAwakenLv(c.star, c.awakenLevel);
    card->SetHaveLevel(c.haveLevel);
    const auto powers = c.SpecialPowers();
    card->OpSpecialPowers(&powers);
    if (c.addBuffs) card->OpSpecialPowers(&*c.addBuffs);
    card->SetDreamCardStatus(c.status);
    card->SetYinYang(c.yinyang);
    card->SetSeed(c.Seed);
    card->extraBaseValue = c.extraBaseValue;
    // The card is attached once its saved state is complete, so no half-restored card can be seen
    // through the hero.
    dreamCard = std::move(card);
}

// ---- lifecycle -------------------------------------------------------------------------------------

DreamPlayerMng::DreamPlayerMng() : factionType(kNoFaction) { Init(); }

IDreamMapRun& DreamPlayerMng::MapRun() const { return mapRun_ ? *mapRun_ : NoRun(); }

void DreamPlayerMng::PlaySound(const std::string& name) const { RunHooks().PlaySound(name, 1.0f); }

// Empties the lists and leaves playerData and factionType alone; the two longer Init versions set
// those themselves around this call.
void DreamPlayerMng::Init() {
    listHero.clear();
    listCardInfo.clear();
    listPeakCard.clear();
    dicEquipPage.Clear();
    listWeapon.clear();
}

void DreamPlayerMng::End() {
    // Without playerData most getters answer 0, false or empty, which is how the rest of the class
    // recognises that no run is going on.
    playerData.reset();
    factionType = kNoFaction;
    listCardInfo.clear();
    listHero.clear();
    dicEquipPage.Clear();
    CancelEquipTanHao();
}

// Rebuilds the live half from a saved one. With no data or no saved heroes it stops after the
// clearing, and playerData stays what it was.
void DreamPlayerMng::Init(std::shared_ptr<CacheDreamlandPlayerData> data, int dreamType) {
    factionType = kNoFaction;
    Init();
    if (!data || data->heros.empty()) return;
    auto& gp = GamePlayerMng::Instance();
    for (const auto& saved : data->heros) {
        auto owned = gp.GetHero(saved.id);
        if (!owned) {
            Engine::Log::Info("run: saved hero " + std::to_string(saved.id) + " is not owned, skipped");
            continue;
        }
        auto hero = std::make_shared<DreamHeroModel>(*owned);
        // The first saved hero that is still owned fixes the faction; skipped ones have no say.
        if (factionType == kNoFaction) factionType = hero->GetFaction();
        // Must come before OpDreamHero, which reports the hero's card to the guide and so needs
        // the card in place.
        hero->SetDreamJsonInfo(saved);
        OpDreamHero(hero);
    }
    // Three slots are filled even when the record has fewer, empty ones with 0, so slot indexes
    // keep their meaning. A negative saved cool-down is raised to 0.
    for (size_t i = 0; i < 3; ++i) {
        if (i < data->weapons.size() && data->weapons[i].id >= 1) {
            listWeapon.push_back(data->weapons[i].id);
            gp.ChangeWeaponCd(data->weapons[i].id, std::max(0, data->weapons[i].cd), true);
        } else {
            listWeapon.push_back(0);
        }
    }
    for (const auto& e : data->equips) {
        if (!JsonItemModel(e.id, 1).Tpl()) {
            Engine::Log::Warning("run: saved equipment " + std::to_string(e.id) + " has no template, skipped");
            continue;
        }
        dicEquipPage.Set(e.id, std::make_shared<CacheMapEquip>(e));
    }
    // OpCard then takes the card's status from the owned card of that id, if there is one, over
    // the saved status. Peak cards skip that step and keep the saved one.
    for (const auto& c : data->cards)
        if (auto card = getCardModelByCacheMapCard(c)) OpCard(card);
    for (const auto& c : data->peakCards)
        if (auto card = getCardModelByCacheMapCard(c)) listPeakCard.push_back(card);
    // Handed over after the lists are filled. CheckDead has to follow, since current HP needs both
    // the saved numbers and the heroes, weapons and worn pieces.
    playerData = std::move(data);
    CheckDead(dreamType);
}

// Resets what is kept per area: the advert flags, the food state and the kind of food, where area
// 2 uses Ice, area 3 Water and the others Meat.
void DreamPlayerMng::EnterDream(int _Id, bool /*_IsNext*/) {
    if (!playerData) return;
    // In area 4 the bonfire starts as not seen unless challenge event 0 applies; elsewhere it
    // counts as seen from the start.
    playerData->seeBonfire = _Id == 4 ? MapRun().IsChallengeEvent(0) : true;
    playerData->lookAds = false;
    playerData->lookAdsCount = 0;
    playerData->foodType = _Id == 2 ? eFoodType::Ice : _Id == 3 ? eFoodType::Water : eFoodType::Meat;
    playerData->foodState = 0;
}

// ---- stats -----------------------------------------------------------------------------------------

int DreamPlayerMng::HeroSum(ePlayerProperty type) const {
    int sum = 0;
    // The faction decides whether equipment power is multiplied in GetAddInfo, so it applies to
    // the whole party alike.
    const bool mp = GetIsMpFaction();
    for (const auto& h : listHero)
        if (h) sum += h->GetAddInfo(type, mp);
    return sum;
}

namespace {
// A value summed over the player's weapons in the filled slots, in slot order.
template <class T, class F>
T SumOverSlotWeapons(const std::vector<int>& slots, F value) {
    // The value-initialized total makes an empty set of slots give 0. Slots holding 0, and ids for
    // which the player has no weapon, are passed over.
    T sum{};
    for (int id : slots)
        if (id > 0)
            if (auto w = GamePlayerMng::Instance().GetWeapon(id)) sum += value(*w);
    return sum;
}
}  // namespace

int DreamPlayerMng::WeaponSum(ePlayerProperty type) const {
    // Disabled slots and worn-out weapons still count here; those tests belong to HaveWeapon.
    return SumOverSlotWeapons<int>(listWeapon, [type](const auto& w) { return RunHooks().WeaponProperty(w, type); });
}

float DreamPlayerMng::WeaponScaleSum(ePlayerProperty type) const {
    return SumOverSlotWeapons<float>(listWeapon, [type](const auto& w) { return RunHooks().WeaponScale(w, type); });
}

int DreamPlayerMng::GetMaxHp() const {
    if (!playerData) return 0;
    const float total =
        static_cast<float>(playerData->baseInfo.UserHp + HeroSum(ePlayerProperty::Hp) + WeaponSum(ePlayerProperty::Hp));
    // Flat values are added first, then scaled, then rounded up: 80 + 15 + 6 = 101 with a weapon
    // scale of 0.25 is 126.25, so 127. Scales of several weapons add up instead of multiplying.
    return static_cast<int>(std::ceil((1.0f + WeaponScaleSum(ePlayerProperty::Hp)) * total));
}

int DreamPlayerMng::GetAtk() const {
    if (!playerData) return 0;
    int t = playerData->baseInfo.UserAtk + HeroSum(ePlayerProperty::Atk) + WeaponSum(ePlayerProperty::Atk);
    // UserAtk may go below zero, so the total is held at 0 before scaling: -5 from the player and
    // 3 from heroes give 0, not -2.
    if (t < 1) t = 0;
    return static_cast<int>(std::ceil((1.0f + WeaponScaleSum(ePlayerProperty::Atk)) * static_cast<float>(t)));
}

int DreamPlayerMng::GetDef() const {
    if (!playerData) return 0;
    // Same steps as GetAtk: sum, hold at 0, scale, round up. A total of 7 with a scale of 0.5
    // gives 10.5, so 11.
    int t = playerData->baseInfo.UserDef + HeroSum(ePlayerProperty::Def) + WeaponSum(ePlayerProperty::Def);
    if (t < 1) t = 0;
    return static_cast<int>(std::ceil((1.0f + WeaponScaleSum(ePlayerProperty::Def)) * static_cast<float>(t)));
}

int DreamPlayerMng::GetAp() const {
    if (!playerData) return 0;
    // Power takes no weapon scale and no lower limit on the total, unlike attack and defence.
    return playerData->baseInfo.UserAp + HeroSum(ePlayerProperty::Ap) + WeaponSum(ePlayerProperty::Ap);
}

int DreamPlayerMng::GetMp() const {
    if (!playerData) return 0;
    return playerData->baseInfo.UserMp + HeroSum(ePlayerProperty::Mp) + WeaponSum(ePlayerProperty::Mp);
}

int DreamPlayerMng::GetPower() const { return GetIsMpFaction() ? GetMp() : GetAp(); }

float DreamPlayerMng::GetDamageBonusScale() const {
    // Kept in thousandths: a party total of 150 gives 0.15. Weapons have no part in it.
    return static_cast<float>(HeroSum(ePlayerProperty::DamageBonus)) / 1000.0f;
}
float DreamPlayerMng::GetDamageReductionScale() const {
    return static_cast<float>(HeroSum(ePlayerProperty::DamageReduction)) / 1000.0f;
}

namespace {
// Compares identity, place by place, so a changed order counts as another party while a hero
// altered in place does not. The kept pointers are compared without being followed, so one whose
// hero is gone does no harm.
bool SameParty(const std::vector<const DreamHeroModel*>& kept, const std::vector<std::shared_ptr<DreamHeroModel>>& party) {
    if (kept.size() != party.size()) return false;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i] != party[i].get()) return false;
    return true;
}
}  // namespace

DreamPlayerMng::BattleSums& DreamPlayerMng::SumsFor(unsigned battle) const {
    BattleSums& s = battleSums_;
    // One battle's sums are kept at a time. A new battle number or another party drops both; a
    // stat changed during a battle with the same party is not seen until then.
    if (s.battle == battle && SameParty(s.party, listHero)) return s;
    s.battle = battle;
    s.party.clear();
    for (const auto& h : listHero) s.party.push_back(h.get());
    // Both are emptied together, because they share the battle and party key. Clearing one alone
    // would let the other answer for the wrong battle.
    s.bonus.reset();
    s.reduction.reset();
    return s;
}

// A sum already made for this battle and party is answered before anything else: asked on every hit,
// the rest (out of line) runs about once a battle.
float DreamPlayerMng::BattleDamageBonusScale(unsigned battle) const {
    const BattleSums& kept = battleSums_;
    if (kept.bonus && kept.battle == battle && SameParty(kept.party, listHero)) return *kept.bonus;
    return SumBattleDamageBonusScale(battle);
}

float DreamPlayerMng::SumBattleDamageBonusScale(unsigned battle) const {
    BattleSums& s = SumsFor(battle);
    // Summed on the first ask of a battle. An empty optional means "not asked yet", so a total of
    // 0 is remembered as well.
    if (!s.bonus) s.bonus = GetDamageBonusScale();
    return *s.bonus;
}

float DreamPlayerMng::BattleDamageReductionScale(unsigned battle) const {
    const BattleSums& kept = battleSums_;
    // The optional is tested first: a matching key says nothing about this sum, since the key may
    // have been set when the bonus was asked for.
    if (kept.reduction && kept.battle == battle && SameParty(kept.party, listHero)) return *kept.reduction;
    return SumBattleDamageReductionScale(battle);
}

float DreamPlayerMng::SumBattleDamageReductionScale(unsigned battle) const {
    BattleSums& s = SumsFor(battle);
    if (!s.reduction) s.reduction = GetDamageReductionScale();
    return *s.reduction;
}

int DreamPlayerMng::GetCurHp() const { return playerData ? GetCurHp(GetMaxHp()) : 0; }

int DreamPlayerMng::GetCurHp(int maxHp) const {
    if (!playerData) return 0;
    auto& b = playerData->baseInfo;
    // HP is stored as the loss: CutHp is 0 at full health and negative below it. A maximum of 100
    // with CutHp -30 gives 70, and if the maximum rises to 120 the same loss gives 90.
    const int h = b.CutHp + maxHp;
    if (h >= 1) {
        // CurHp is a stand-by value for when the sum is below 1, set to 1 by CheckDeadEquipChange.
        // It is cleared as soon as the sum is positive again, so it cannot revive the player
        // later. This getter therefore writes.
        b.CurHp = 0;
        return h;
    }
    return b.CurHp > 0 ? static_cast<int>(b.CurHp) : 0;
}

int DreamPlayerMng::GetStartHp() const { return playerData ? static_cast<int>(playerData->baseInfo.StartHp) : 0; }
int DreamPlayerMng::GetFood() const { return playerData ? static_cast<int>(playerData->baseInfo.Food) : 0; }
int DreamPlayerMng::GetGold() const { return playerData ? static_cast<int>(playerData->baseInfo.Gold) : 0; }
std::string DreamPlayerMng::GetName() const {
    return playerData && playerData->baseInfo.Name ? *playerData->baseInfo.Name : std::string();
}
int DreamPlayerMng::GetLevel() const { return playerData ? static_cast<int>(playerData->baseInfo.Level) : 0; }

std::vector<int> DreamPlayerMng::GetExp() const {
    const int cur = playerData ? static_cast<int>(playerData->baseInfo.CurExp) : 0;
    auto row = TplExp::GetTpl(GetLevel());
    // The pair is {current, needed}. At the highest level, or for a level without a row, the
    // needed part is 9999.
    const int need = row && row->level < TplExp::MaxLevel ? row->exp : 9999;
    return {cur, need};
}

int DreamPlayerMng::GetFoodType() const { return playerData ? static_cast<int>(playerData->foodType) : 0; }
int DreamPlayerMng::GetFoodState() const { return playerData ? playerData->foodState : 0; }
int DreamPlayerMng::GetCutFood() const { return playerData ? playerData->cutFoodNum : 0; }

std::string DreamPlayerMng::GetFoodDesc() const {
    switch (static_cast<eFoodType>(GetFoodType())) {
        case eFoodType::Ice: return I18n::GetText("姜汤");
        case eFoodType::Water: return I18n::GetText("水袋");
        default: return I18n::GetText("食物");
    }
}

// Works on the size of the amount, so a cost may be passed as 30 or as -30.
bool DreamPlayerMng::EnoughGold(int n) const { return GetGold() >= std::abs(n); }
bool DreamPlayerMng::EnoughFood(int n) const { return GetFood() >= std::abs(n); }

bool DreamPlayerMng::IsMp(const std::vector<int>& heroIds) {
    // The first hero speaks for the whole list, matching the way a run takes its faction from the
    // first hero added.
    if (heroIds.empty()) return false;
    auto tpl = TplHero::GetTpl(heroIds[0]);
    return tpl && tpl->faction == eHeroFaction::QiZong;
}

// False means a refused spend of food or gold; other types answer true, unknown ones without doing
// anything. A run must be active, as the changers below write to playerData unchecked.
bool DreamPlayerMng::ChangeProperty(ePlayerProperty type, int num) {
    switch (type) {
        case ePlayerProperty::Hp: ChangeUserHp(num); return true;
        case ePlayerProperty::Ap: ChangeUserAp(num); return true;
        case ePlayerProperty::Atk: ChangeUserAtk(num); return true;
        case ePlayerProperty::Def: ChangeUserDef(num); return true;
        case ePlayerProperty::Mp: ChangeUserMp(num); return true;
        case ePlayerProperty::Food: {
            const bool r = ChangeFood(num);
            // Checked after every change made this way, refused ones too. ChangeFood called
            // directly leaves foodState as it was.
            CheckFoodType();
            return r;
        }
        case ePlayerProperty::Gold: return ChangeGold(num);
        default: return true;
    }
}

void DreamPlayerMng::ChangeUserHp(int v) {
    auto& s = playerData->baseInfo.UserHp;
    // Held at 0, and the excess is forgotten: 5 changed by -8 gives 0, and a later +8 gives 8, not
    // 5.
    s = std::max(0, s + v);
}
void DreamPlayerMng::ChangeUserAp(int v) {
    auto& s = playerData->baseInfo.UserAp;
    s = std::max(0, s + v);
}
void DreamPlayerMng::ChangeUserMp(int v) {
    auto& s = playerData->baseInfo.UserMp;
    s = std::max(0, s + v);
}
// Attack and defence keep their negative values, so a loss is paid back by a later gain; GetAtk
// and GetDef hold the total at 0 instead.
void DreamPlayerMng::ChangeUserAtk(int v) { playerData->baseInfo.UserAtk += v; }
void DreamPlayerMng::ChangeUserDef(int v) { playerData->baseInfo.UserDef += v; }

bool DreamPlayerMng::ChangeFood(int v) {
    auto& b = playerData->baseInfo;
    if (v >= 0) {
        // GetFood totals what was gained and is not lowered by spending; the end score reads it.
        b.GetFood += v;
        b.Food += v;
        PlaySound("dream_get_Food");
        return true;
    }
    bool ok = false;
    // All or nothing: with 2 food a change of -3 takes none and reports false.
    if (b.Food >= -v) {
        b.Food += v;
        // Eating heals. For v = -2 and foodAddHp = 3, h is -6; ChangeCurHp counts a negative
        // number as healing, and the icon shows +6.
        const int h = v * GamePlayerMng::Instance().foodAddHp;
        if (h != 0) {
            ChangeCurHp(h);
            RunHooks().ShowIconInfo(static_cast<int>(eMapEventEffectType::CurHp), -h, "#DF9C1BFF");
        }
        ok = true;
    }
    // A refused spend is still counted and sounded.
    b.UseFood += -v;
    PlaySound("dream_remove_Food");
    return ok;
}

bool DreamPlayerMng::ChangeGold(int v) {
    auto& b = playerData->baseInfo;
    if (v >= 0) {
        b.GetGold += v;
        b.Gold += v;
        PlaySound("dream_get_Gold");
        return true;
    }
    // Unlike food, a refused gold spend changes no counter and plays no sound.
    if (b.Gold < -v) return false;
    b.Gold += v;
    b.UseGold += -v;
    PlaySound("dream_remove_Gold");
    return true;
}

void DreamPlayerMng::CheckFoodType() {
    // State 1 stands for no food left, 0 for some.
    if (playerData) playerData->foodState = playerData->baseInfo.Food < 1 ? 1 : 0;
}
void DreamPlayerMng::OpFoodState(int s) {
    if (playerData) playerData->foodState = s;
}
void DreamPlayerMng::OpFoodCutNum(int n, bool set) {
    if (!playerData) return;
    playerData->cutFoodNum = set ? n : playerData->cutFoodNum + n;
}

bool DreamPlayerMng::ChangeCurHp(int v) {
    bool overflow = false;
    if (playerData) {
        auto& cut = playerData->baseInfo.CutHp;
        // The sign is that of damage: +5 takes 5 HP and -5 gives 5 back. With CutHp -30, a change
        // of 10 makes it -40.
        cut -= v;
        // Healing past full health is cut off at full and reported as true. With CutHp -3, a
        // change of -5 reaches 2, so it becomes 0 and overflow is set.
        if (cut >= 1) {
            cut = 0;
            overflow = true;
        }
    }
    QEventSingleton::RunEvent(ePlayerProperty::Hp);
    return overflow;
}

void DreamPlayerMng::SetCurHp(int hp) {
    if (!playerData) return;
    // Turns the wanted HP into a loss: 70 of 100 stores -30. A value above the maximum stores 0,
    // which is full health.
    playerData->baseInfo.CutHp = std::min(0, hp - GetMaxHp());
    QEventSingleton::RunEvent(ePlayerProperty::Hp);
}

void DreamPlayerMng::SetCurFood(int n) {
    if (!playerData) return;
    // A negative amount is ignored, but listeners are still told.
    if (n >= 0) playerData->baseInfo.Food = n;
    QEventSingleton::RunEvent(ePlayerProperty::Food);
}

int DreamPlayerMng::FullHp() {
    // Hands back the former loss, 0 or negative, for a caller that wants to know what was healed.
    // No event is sent, and a run must be active.
    const int old = playerData->baseInfo.CutHp;
    playerData->baseInfo.CutHp = 0;
    return old;
}

void DreamPlayerMng::SetDead() {
    if (!playerData) return;
    // A loss equal to the maximum brings the sum in GetCurHp to exactly 0.
    playerData->baseInfo.CutHp = -GetMaxHp();
    SaveDreamlandPlayerJson(true);
}

void DreamPlayerMng::CheckDead(int dreamType) {
    if (!playerData) return;
    // The saving item is tried before death is decided and one is used up. The test after it reads
    // HP again, so a restored player leaves here alive.
    if (GetCurHp() < 1 && HaveDreamItem(TplItem::shiziJia)) {
        FullHp();
        RemoveDreamItem(TplItem::shiziJia);
    }
    if (GetCurHp() > 0) return;
    // Evens out a loss beyond the maximum before the run is ended, so HP stands at 0 and not
    // below.
    playerData->baseInfo.CutHp = -GetMaxHp();
    MapRun().EndDreamGame(false, true, dreamType);
    RunHooks().ShowInfo(QLangeage::GetStr(QLangeage::Common_HeroDead));
}

bool DreamPlayerMng::AddExp(int n) {
    auto& b = playerData->baseInfo;
    b.CurExp += std::abs(n);
    auto row = TplExp::GetTpl(b.Level);
    // Reports that a level is due without granting it; the caller has to call UpgradeLevel. At the
    // highest level, or without a row, it is false however much is gathered.
    return row && b.CurExp >= row->exp && row->level < TplExp::MaxLevel;
}

void DreamPlayerMng::UpgradeLevel() {
    if (!playerData) return;
    auto& b = playerData->baseInfo;
    auto row = TplExp::GetTpl(b.Level);
    // The rest carries over: 130 gathered with 100 needed leaves 30. The price is that of the
    // level being left, so the row is read before Level goes up. One level is gained per call.
    b.CurExp -= row ? row->exp : 0;
    b.Level += 1;
    if (b.CurExp < 0) b.CurExp = 0;
    SaveDreamlandPlayerJson(true);
}

void DreamPlayerMng::UpdateUserInfo() {
    for (auto p : {ePlayerProperty::Hp, ePlayerProperty::Atk, ePlayerProperty::Def, ePlayerProperty::Ap,
                   ePlayerProperty::Mp})
        QEventSingleton::RunEvent(p);
}

// ---- saved half ------------------------------------------------------------------------------------

std::string DreamPlayerMng::GetPlayerDataJson() {
    if (!playerData) return {};
    // The live lists and the saved record are separate, so the record is refreshed first;
    // otherwise the text would show the party and deck of an earlier moment.
    playerData->UpdateHeroes(*this);
    return playerData->ToJsonText();
}

std::shared_ptr<CacheDreamlandPlayerData> DreamPlayerMng::GetPlayData() {
    // Returns the run's own record, not a copy: changes made to it by the caller are changes to
    // the run.
    if (playerData) playerData->UpdateHeroes(*this);
    return playerData;
}

// With false the text goes to the local store alone; with true it is stored and also sent.
void DreamPlayerMng::SaveDreamlandPlayerJson(bool _Requre) {
    if (!playerData) return;
    // Kept unsent, the text itself is stored.
    if (!_Requre) {
        std::string json = GetPlayerDataJson();
        GamePlayerMng::Instance().SetDreamlandPlayer(std::move(json), MapRun().RunType());
        return;
    }
    // Sent, the text is written in the body kept from the last save (KeptBody), over its string and in its
    // room, and the store takes a copy: the half is saved after every node. Once sent, the body's text is
    // handed to the writer's own texts, and the body keeps the room of one they let go.
    thread_local KeptBody::Slot slot;
    KeptBody kept(slot);
    Json::Value& body = kept.Body();
    if (!body.is_object()) body = Json::ObjectWithRoom(2);
    Json::Value& info = body["PlayerInfo"];
    if (!info.is_string()) info = std::string();
    std::string& json = info.get_ref<std::string&>();
    // Done before writing, for the same reason as in GetPlayerDataJson.
    playerData->UpdateHeroes(*this);
    playerData->WriteJsonTextUnmarked(json);
    const int type = MapRun().RunType();
    // Stored before it is sent, with the same text in both places.
    GamePlayerMng::Instance().SetDreamlandPlayer(json, type);
    body["DreamlandType"] = type;
    // The name is longer than a string holds in place: made once, not allocated on every save.
    static const std::string name = "SetDreamlandPlayerInfoReq";
    RunHooks().Send(name, body);
    // The body has room for both of its keys (ObjectWithRoom), so adding the second moved neither.
    CacheDreamlandPlayerData::MarkWritten(json);
}

void DreamPlayerMng::RefreshPlayerRes(const std::shared_ptr<CacheDreamlandPlayerData>& _oldData,
                                      std::shared_ptr<CacheDreamlandPlayerData> _NewPlayerData) {
    // Takes effect during a run with heroes and nowhere else. The old data may be missing; then
    // the cool-downs of the new data stand.
    if (!playerData || playerData->heros.empty() || !_NewPlayerData) return;
    Init(std::move(_NewPlayerData), -1);
    // Has to follow Init, which builds new heroes with the cool-downs of the new data; this puts
    // the earlier ones back.
    OpHeroSkillCd(_oldData);
}

void CacheDreamlandPlayerData::UpdateHeroes(const DreamPlayerMng& info) {
    // The heroes' records are refilled where they lie (FillHeroInfo), the ones past the party dropped.
    size_t party = 0;
    for (const auto& h : info.listHero)
        if (h) {
            // The party count runs over non-null heroes, so an empty place leaves no gap in the
            // records. One is added when the list is too short.
            if (party == heros.size()) heros.emplace_back();
            FillHeroInfo(*h, heros[party++]);
        }
    // Drops the records of heroes who are no longer there when the party has shrunk.
    heros.resize(party);
    cards.clear();
    equips.clear();
    weapons.clear();
    peakCards.clear();
    // Three records are written whatever the slots hold, since loading reads them by position. The
    // cool-down comes from the player's weapon and is 0 for an empty slot.
    for (size_t i = 0; i < 3; ++i) {
        const int id = i < info.listWeapon.size() ? info.listWeapon[i] : 0;
        int cd = 0;
        if (id > 0)
            if (auto w = GamePlayerMng::Instance().GetWeapon(id)) cd = w->curCdCool;
        weapons.emplace_back(id, cd);
    }
    for (const auto& c : info.listCardInfo)
        if (c) cards.emplace_back(*c);
    for (const auto& c : info.listPeakCard)
        if (c) peakCards.emplace_back(*c);
    for (const auto& [id, piece] : info.dicEquipPage)
        if (piece) equips.push_back(*piece);
}

// ---- record queries --------------------------------------------------------------------------------

std::vector<int> CacheDreamlandPlayerData::GetAllCard() const {
    std::vector<int> out;
    // Ids of the saved deck first, then those of the heroes' own cards. Peak cards are left out.
    for (const auto& c : cards)
        if (c.id > 0) out.push_back(c.id);
    for (const auto& h : heros)
        if (h.card && h.card->id > 0) out.push_back(h.card->id);
    return out;
}

std::vector<int> CacheDreamlandPlayerData::GetAllEquip() const {
    std::vector<int> out;
    for (const auto& e : equips) {
        // The id is looked up from suit and slot; the id saved in the piece is not used.
        const int id = MapEquipGenMng::GetEquip(e.suit, e.pos);
        if (id > 0) out.push_back(id);
    }
    for (const auto& h : heros)
        for (const auto& e : h.listEquip) out.push_back(MapEquipGenMng::GetEquip(e.suit, e.pos));
    return out;
}

std::vector<int> CacheDreamlandPlayerData::GetHeros() const {
    std::vector<int> out;
    for (const auto& h : heros) out.push_back(h.id);
    return out;
}

std::vector<int> CacheDreamlandPlayerData::GetWeapons() const {
    std::vector<int> out;
    // Empty slots are left out, so a place in this list does not tell the slot.
    for (const auto& w : weapons)
        if (w.id > 0) out.push_back(w.id);
    return out;
}

std::optional<eHeroFaction> CacheDreamlandPlayerData::GetHeroFaction() const {
    if (heros.empty()) return std::nullopt;
    // Empty when there is no hero or the first one has no template, so a caller can tell that from
    // a real faction.
    auto tpl = TplHero::GetTpl(heros[0].id);
    if (!tpl) return std::nullopt;
    return tpl->faction;
}

int CacheDreamlandPlayerData::GetSeeDreamlandEventCount(eMapEventType type) const {
    int n = 0;
    baseInfo.dicEventCount.TryGetValue(static_cast<int>(type), n);
    return n;
}

int CacheDreamlandPlayerData::GetWinCount(eMapEventType type) const {
    int sum = 0;
    for (const auto& w : listWin)
        if (w && w->eventType == type) sum += w->level;
    return sum;
}

int CacheDreamlandPlayerData::GetEndDreamScore(int index) const {
    int score = 0;
    switch (index) {
        case 0:
            // Two points for each opened event of types 1 to 11, whatever its outcome.
            for (int t = 1; t <= 11; ++t) score += 2 * GetSeeDreamlandEventCount(static_cast<eMapEventType>(t));
            break;
        case 1: score = GetWinCount(eMapEventType::Fighting); break;
        case 2: score = 2 * (GetWinCount(eMapEventType::MainHero) + GetWinCount(eMapEventType::RangeHero)); break;
        case 3: score = 5 * GetWinCount(eMapEventType::Boss); break;
        // Counts the cards AddCard recorded during the run; start cards went in through OpCard and
        // are not among them.
        case 4: score = 5 * static_cast<int>(extraCards.size()); break;
        case 5: {
            // Spare and worn pieces both count, five points each.
            size_t n = equips.size();
            for (const auto& h : heros) n += h.listEquip.size();
            score = 5 * static_cast<int>(n);
            break;
        }
        // Rests on gold gained over the run, not on gold held: 257 gained gives 25, and with 3
        // stars the result is 75.
        case 6: score = static_cast<int>(std::floor(static_cast<float>(baseInfo.GetGold) * 0.1f)); break;
        case 7: score = baseInfo.GetFood; break;
        default: return 0;
    }
    return score * star;
}

// ---- items, altar effects, flags, counters ---------------------------------------------------------

void DreamPlayerMng::AddDreamItem(int _Tid, int _Num) {
    PlaySound("dream_get_Good");
    // An item already held has its number raised and the method ends there, so the guide hears of
    // a card item when it first enters the list.
    if (auto* found = playerData->dicItem.Find(_Tid); found && *found) {
        (*found)->Num += _Num;
        return;
    }
    auto item = std::make_shared<JsonItemModel>(_Tid, _Num);
    if (item->GetTplCard()) RunHooks().GuideGetCard(_Tid);
    playerData->dicItem.Set(_Tid, item);
}

void DreamPlayerMng::AddDreamItem(const std::vector<std::shared_ptr<JsonItemModel>>& items,
                                  const std::vector<std::shared_ptr<JsonMapModel>>& maps) {
    for (const auto& i : items)
        if (i) AddDreamItem(i->Tid, i->Num);
    for (const auto& m : maps)
        if (m) playerData->maps.push_back(std::make_shared<CacheMapItem>(*m));
    // Saved once after the whole batch; the single-item version does not save by itself.
    SaveDreamlandPlayerJson(true);
}

void DreamPlayerMng::RemoveDreamItem(int _Id) {
    // Also proves that the entry exists and is not null, which the unchecked look-up on the next
    // line relies on.
    if (!HaveDreamItem(_Id)) return;
    auto& item = *playerData->dicItem.Find(_Id);
    // The last one takes the entry with it, so no entry with a count of 0 is left behind.
    if (item->Num > 1) item->Num -= 1;
    else playerData->dicItem.Remove(_Id);
    PlaySound("dream_remove_Good");
}

bool DreamPlayerMng::HaveDreamItem(int _Id) const {
    if (!playerData) return false;
    std::shared_ptr<JsonItemModel> item;
    return playerData->dicItem.TryGetValue(_Id, item) && item && item->Num > 0;
}

void DreamPlayerMng::SetAltarEffect(ePowerArea _Type) {
    if (playerData) playerData->baseInfo.Area = _Type;
}
void DreamPlayerMng::SetAltarEffect(eMapEventEffectType _Type, int _power) {
    if (playerData) playerData->baseInfo.DicSpecialEffects.Set(_Type, _power);
}
RunEffectDict DreamPlayerMng::GetAltarEffect() const {
    // With no run the answer is the single effect None, and HaveAltarEffect agrees by answering
    // true for None alone.
    if (!playerData) return RunEffectDict{{eMapEventEffectType::None, 0}};
    return playerData->baseInfo.DicSpecialEffects;
}
bool DreamPlayerMng::HaveAltarEffect(eMapEventEffectType _info) const {
    if (!playerData) return _info == eMapEventEffectType::None;
    return playerData->baseInfo.DicSpecialEffects.ContainsKey(_info);
}
void DreamPlayerMng::CleanAltarEffect() {
    if (playerData) playerData->baseInfo.DicSpecialEffects.Clear();
}
ePowerArea DreamPlayerMng::GetAltarArea() const {
    return playerData ? playerData->baseInfo.Area : static_cast<ePowerArea>(0);
}

void DreamPlayerMng::OpIsLookAds(bool v) {
    if (!playerData) return;
    playerData->lookAds = v;
    // Counts adverts in a row: true adds one, while false sets the count back to 0.
    playerData->lookAdsCount = v ? playerData->lookAdsCount + 1 : 0;
}
bool DreamPlayerMng::IsLookAds() const { return playerData && playerData->lookAds; }
int DreamPlayerMng::LookAdsCount() const { return playerData ? playerData->lookAdsCount : 0; }
void DreamPlayerMng::OpRuChangJuan(bool v) {
    if (playerData) playerData->buyRuChangJuan = v;
}
bool DreamPlayerMng::BuyRuChangJuan() const { return playerData && playerData->buyRuChangJuan; }
void DreamPlayerMng::OpAutoEquip(bool v) {
    if (playerData) playerData->autoChangeEquip = v;
}
// Automatic dressing counts as on while there is no run.
bool DreamPlayerMng::IsAutoEquip() const { return !playerData || playerData->autoChangeEquip; }
void DreamPlayerMng::SetAutoCard(int _GenId) {
    if (playerData) playerData->nexCardId = _GenId;
}
int DreamPlayerMng::GetAutoCard() const { return playerData ? playerData->nexCardId : 0; }
void DreamPlayerMng::OpExtraBuff(int _Stack, bool _Set) {
    if (!playerData) return;
    // _Set replaces the stack, otherwise the number is added: with 3 held, 2 gives 2 or 5.
    playerData->extraBuffStack = _Set ? _Stack : playerData->extraBuffStack + _Stack;
}
int DreamPlayerMng::GetExtraBuffStack() const { return playerData ? playerData->extraBuffStack : 0; }
void DreamPlayerMng::OpBonfire(bool v) {
    if (playerData) playerData->seeBonfire = v;
}

bool DreamPlayerMng::GetBonfire() const {
    const auto& run = MapRun();
    // The saved flag matters in area 4 alone, and there only outside peak runs and without
    // challenge event 0. In the other cases of an attached run the bonfire counts as seen.
    if (run.HasRun() && (run.DreamId() != 4 || run.IsChallengeEvent(0) || run.isPeak())) return true;
    return !playerData || playerData->seeBonfire;
}

void DreamPlayerMng::AddTask(std::shared_ptr<CacheHeTongInfo> _Task) {
    if (playerData) playerData->hetongInfo = std::move(_Task);
}
void DreamPlayerMng::FinishHeTong() {
    if (playerData && playerData->hetongInfo) playerData->hetongInfo->isFinsh = true;
}
void DreamPlayerMng::SetShowHeTong() {
    if (playerData) playerData->baseInfo.haveHeTong = true;
}
bool DreamPlayerMng::ShowedHeTong() const { return playerData && playerData->baseInfo.haveHeTong; }
std::shared_ptr<CacheHeTongInfo> DreamPlayerMng::GetHeTong() const {
    return playerData ? playerData->hetongInfo : nullptr;
}

void DreamPlayerMng::OpenDreamlandEvent(int _Floor, eMapEventType _Type) {
    if (!playerData) return;
    // The type is counted even when the floor is below 1; such a floor has no place in counts, so
    // the method stops after this.
    playerData->baseInfo.dicEventCount[static_cast<int>(_Type)] += 1;
    if (_Floor < 1) return;
    auto& counts = playerData->counts;
    // A run that starts above floor 1 still counts every floor.
    if (counts.size() < static_cast<size_t>(_Floor)) counts.resize(static_cast<size_t>(_Floor), 0);
    // Floor n lies at index n - 1. A first event on floor 3 grows the list to {0, 0, 0} and makes
    // it {0, 0, 1}.
    counts[static_cast<size_t>(_Floor - 1)] += 1;
}

std::vector<int> DreamPlayerMng::GetMapItemOpenedCount() const {
    return playerData ? playerData->counts : std::vector<int>{};
}

int DreamPlayerMng::GetFightingCount() const {
    if (!playerData) return 0;
    int sum = 0;
    // Counts battle events opened, won or not; GetWinCount goes by the wins.
    for (auto t : {eMapEventType::Fighting, eMapEventType::RangeHero, eMapEventType::MainHero,
                   eMapEventType::SaveHuoBan, eMapEventType::Boss})
        sum += playerData->GetSeeDreamlandEventCount(t);
    return sum;
}

void DreamPlayerMng::DefeatNpc(std::shared_ptr<MapBattteInfo> _Info) {
    if (playerData) playerData->listWin.push_back(std::move(_Info));
}

void DreamPlayerMng::RecordPlayCard(const JsonCardModel& _Card) {
    if (playerData) playerData->baseInfo.UseCards[_Card.GetTid()] += 1;
}

void DreamPlayerMng::DefeatBoss(int _Id) {
    const auto& model = GamePlayerMng::Instance().model();
    if (model) {
        const auto& list = model->DefeatBoss;
        // A boss already on the account's list is not reported again. The list itself is not
        // changed here, and without a model the request is sent regardless.
        if (std::find(list.begin(), list.end(), _Id) != list.end()) return;
    }
    Json::Value body = Json::Value::object();
    body["BossId"] = _Id;
    RunHooks().Send("DefeatBossReq", body);
}

bool DreamPlayerMng::SeedBoss(int _NpcId) const {
    const auto& model = GamePlayerMng::Instance().model();
    if (!model) return false;
    const auto& list = model->DefeatBoss;
    return std::find(list.begin(), list.end(), _NpcId) != list.end();
}

void DreamPlayerMng::BattleWinner() {
    // Only the heroes' cool-downs are read back (BattleCdReset): they are kept as the half holds them,
    // with no text written and read again for them.
    if (playerData) {
        // Refreshed first, so the cool-downs copied below are those at the moment of winning.
        playerData->UpdateHeroes(*this);
        // The list of the last win is emptied and refilled, keeping its room.
        if (heroCdsAtWin) heroCdsAtWin->clear();
        else heroCdsAtWin.emplace();
        for (const auto& rec : playerData->heros) heroCdsAtWin->emplace_back(rec.id, rec.skillCd);
    } else {
        heroCdsAtWin.reset();
    }
    // Comes after the copy: BattleCdReset needs the values from before this step to undo it.
    CutSkillCutCd(1);
    CutWeaponCd(-1);
}

// ---- heroes ----------------------------------------------------------------------------------------

std::shared_ptr<GameHeroModel> DreamPlayerMng::AddHero(int heroId) {
    // The hero must be owned. The run gets its own DreamHeroModel, while the owned model is what
    // the caller receives, or null if the hero is not owned.
    auto owned = GamePlayerMng::Instance().GetHero(heroId);
    if (!owned) return nullptr;
    auto hero = std::make_shared<DreamHeroModel>(*owned);
    hero->InitCard(GetIsMpFaction());
    if (factionType == kNoFaction) factionType = hero->GetFaction();
    OpDreamHero(hero);
    // Gold and food are paid once, on joining. The other stats are not stored; HeroSum reads them
    // from the hero on each ask.
    ChangeProperty(ePlayerProperty::Gold, hero->GetAddInfo(ePlayerProperty::Gold, GetIsMpFaction()));
    ChangeProperty(ePlayerProperty::Food, hero->GetAddInfo(ePlayerProperty::Food, GetIsMpFaction()));
    if (auto tpl = hero->GetTplHero()) {
        // The template's character values add to the party's totals instead of replacing them.
        ChangeCharacter(1, tpl->char1, false);
        ChangeCharacter(2, tpl->char2, false);
    }
    return owned;
}

void DreamPlayerMng::OpDreamHero(std::shared_ptr<DreamHeroModel> hero) {
    if (!hero) return;
    listHero.push_back(hero);
    if (hero->dreamCard && hero->dreamCard->GetTid() > 0 && RunHooks().GuideProgress() != 1)
        RunHooks().GuideGetCard(hero->dreamCard->GetTid());
}

std::vector<int> DreamPlayerMng::GetHeroIds() const {
    std::vector<int> out;
    for (const auto& h : listHero)
        if (h) out.push_back(h->GetId());
    return out;
}

std::shared_ptr<DreamHeroModel> DreamPlayerMng::GetHero(int index) const {
    // A place outside the party gives null instead of reading past the list.
    if (index < 0 || index >= GetHeroLength()) return nullptr;
    return listHero[static_cast<size_t>(index)];
}

std::shared_ptr<DreamHeroModel> DreamPlayerMng::GetHeroByid(int id) const {
    for (const auto& h : listHero) {
        if (!h) continue;
        auto base = h->GetBaseTpl();
        // Either id matches, because saved records carry the base template's id while other
        // callers may hold the hero's own.
        if ((base && base->id == id) || h->GetId() == id) return h;
    }
    return nullptr;
}

bool DreamPlayerMng::GetIsMpFaction() const { return factionType == eHeroFaction::QiZong; }

void DreamPlayerMng::ChangeCharacter(int _Type, int _Value, bool _Set) {
    if (!playerData) return;
    RunStat* c = _Type == 1 ? &playerData->charInfo1 : _Type == 2 ? &playerData->charInfo2 : nullptr;
    // Character types other than 1 and 2 are ignored.
    if (!c) return;
    *c = _Set ? _Value : *c + _Value;
}

int DreamPlayerMng::GetChar1() const { return playerData ? static_cast<int>(playerData->charInfo1) : 0; }
int DreamPlayerMng::GetChar2() const { return playerData ? static_cast<int>(playerData->charInfo2) : 0; }

bool DreamPlayerMng::CharSuit(int _EventId) const {
    auto tpl = TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, _EventId);
    if (!tpl) return true;
    // Both ends belong to the range: {2, 5} accepts 2 and 5. A condition with fewer than two
    // numbers sets no limit.
    auto inside = [](const std::vector<int>& c, int v) { return c.size() < 2 || (c[0] <= v && v <= c[1]); };
    const bool first = tpl->charCondition1.empty() || inside(tpl->charCondition1, GetChar1());
    // Both conditions must hold, an empty one counting as met; an event without a row suits
    // everybody.
    if (tpl->charCondition2.empty()) return first;
    return first && inside(tpl->charCondition2, GetChar2());
}

void DreamPlayerMng::DisableHero(int heroId) {
    if (!playerData) return;
    auto& list = playerData->disableHeroList;
    if (std::find(list.begin(), list.end(), heroId) != list.end()) return;
    // Rune word 23 may ward the loss off. It is asked after the duplicate test, so a hero already
    // disabled does not use up one of its effects.
    if (disableInfoCheck(23)) return;
    list.push_back(heroId);
}

void DreamPlayerMng::DisableWeapon(int slotIndex) {
    if (!playerData) return;
    auto& list = playerData->disableWeaponList;
    if (std::find(list.begin(), list.end(), slotIndex) != list.end()) return;
    if (disableInfoCheck(28)) return;
    // The slot index is recorded, not the weapon id; HaveWeapon compares it with the place in
    // listWeapon.
    list.push_back(slotIndex);
}

// True means the rune word stepped in and the caller must not disable anything.
bool DreamPlayerMng::disableInfoCheck(int runeValue) {
    if (!playerData) return false;
    const int limit = getRuneWordValue2(runeValue);
    const float value = getRuneWordValue1(runeValue);
    int used = 0;
    if (playerData->RuneEffectCount.TryGetValue(runeValue, used) && used >= limit) return false;
    // The first value is a fraction: 0.25 becomes 25, and the rune works when the draw is below
    // 25.
    const int chance = static_cast<int>(value * 100.0f);
    if (chance <= 0) return false;
    if (Engine::Random::Range(0, 100) >= chance) return false;
    // Counted on success alone, so failed draws do not use up the limit.
    playerData->RuneEffectCount[runeValue] += 1;
    return true;
}

// ---- deck ------------------------------------------------------------------------------------------

void DreamPlayerMng::SortCards(std::vector<std::shared_ptr<CardModel>>& cards) {
    // Higher quality first, then lower template id. Cards as (quality, id) (3, 10), (5, 20), (3,
    // 4) come out as (5, 20), (3, 4), (3, 10).
    auto before = [](int qa, int ta, int qb, int tb) { return qa != qb ? qa > qb : ta < tb; };
    constexpr size_t kInPlace = 64;
    const size_t n = cards.size();
    if (n < 2) return;  // no comparison, so no card's row is looked up
    if (n > kInPlace) {
        std::stable_sort(cards.begin(), cards.end(), [&before](const auto& a, const auto& b) {
            return before(a->GetQuality(), a->GetTid(), b->GetQuality(), b->GetTid());
        });
        return;
    }
    // A deck's size: each card's quality is read once, and the cards are inserted by it, each stopping
    // after the equal keys before it. That is a stable sort by the same strict weak order, and the stable
    // order of such an order is unique, so it is stable_sort's order. With two cards or more stable_sort
    // reads every card's quality at least once, and the first reading looks the row up, so the same
    // cards' rows are looked up; the later readings only return the row already looked up.
    struct Key {
        int quality;
        int tid;
    };
    // A fixed array on the stack; the branch above has already sent longer lists elsewhere, so n
    // cannot exceed its size.
    Key keys[kInPlace];
    for (size_t i = 0; i < n; ++i) keys[i] = {cards[i]->GetQuality(), cards[i]->GetTid()};
    for (size_t i = 1; i < n; ++i) {
        const Key key = keys[i];
        // A card that does not belong before its left neighbour stays put; equal keys end here as
        // well, which keeps their order.
        if (!before(key.quality, key.tid, keys[i - 1].quality, keys[i - 1].tid)) continue;
        // Taken out before the shifting, which overwrites place i. Keys and cards have to move
        // together, since later comparisons read the keys alone.
        std::shared_ptr<CardModel> card = std::move(cards[i]);
        size_t j = i;
        do {
            keys[j] = keys[j - 1];
            cards[j] = std::move(cards[j - 1]);
            --j;
        } while (j > 0 && before(key.quality, key.tid, keys[j - 1].quality, keys[j - 1].tid));
        keys[j] = key;
        cards[j] = std::move(card);
    }
}

void DreamPlayerMng::OpCard(std::shared_ptr<CardModel> card) {
    if (!card) return;
    listCardInfo.push_back(card);
    RunHooks().GuideGetCard(card->GetTid());
    // The status follows the player's owned card of that id; without one the card keeps the status
    // it came with.
    if (auto owned = GamePlayerMng::Instance().GetCard(card->GetTid())) card->SetDreamCardStatus(owned->Status);
}

void DreamPlayerMng::AddCard(std::shared_ptr<CardModel> card, bool _IsOpCard) {
    if (!card) return;
    OpCard(card);
    // With _IsOpCard set the card just joins the deck. Otherwise it counts as gained: it is
    // recorded in extraCards, which the end score counts, and weapon and rune effects answer to
    // it.
    if (_IsOpCard) return;
    if (playerData) playerData->extraCards.emplace_back(*card);
    auto& run = MapRun();
    if (HaveWeapon(11))
        if (auto w = GetWeapon(11)) run.ChangePropertyWithAnim(ePlayerProperty::Hp, RunHooks().WeaponMaxCd(*w));
    if (HaveWeapon(13)) run.ChangePropertyWithAnim(ePlayerProperty::Atk, 1);
    if (card->IsBelongType(6)) {
        const std::pair<int, ePlayerProperty> runes[] = {
            {24, ePlayerProperty::Atk}, {26, ePlayerProperty::Def}, {25, ePlayerProperty::Hp}};
        for (const auto& [rune, prop] : runes) {
            // The fraction is cut off, so a total of 1.9 adds 1 and one of 0.5 adds nothing.
            const int v = static_cast<int>(getRuneWordValue1(rune));
            if (v > 0) run.ChangePropertyWithAnim(prop, v);
        }
    }
}

void DreamPlayerMng::RemoveCard(const JsonCardModel* card) {
    const auto* model = RunCardOf(card);
    if (!model) return;
    // Looks for this very card object, not its id, so other copies of the same card stay in the
    // deck.
    auto it = std::find_if(listCardInfo.begin(), listCardInfo.end(), [&](const auto& c) { return c.get() == model; });
    if (it != listCardInfo.end()) {
        listCardInfo.erase(it);
        return;
    }
    // Reached when the deck does not hold it: the card may be a hero's own, and that hero is then
    // left without one.
    for (auto& h : listHero)
        if (h && h->dreamCard.get() == model) h->dreamCard.reset();
}

std::shared_ptr<CardModel> DreamPlayerMng::HaveCard(int id) const {
    for (const auto& c : listCardInfo)
        if (c && c->GetTid() == id) return c;
    // A deck card wins over a hero's. Among heroes holding the id, the last in party order is
    // returned.
    std::shared_ptr<CardModel> last;
    for (const auto& h : listHero)
        if (h && h->dreamCard && h->dreamCard->GetTid() == id) last = h->dreamCard;
    return last;
}

std::vector<std::shared_ptr<CardModel>> DreamPlayerMng::GetCards(int id) const {
    std::vector<std::shared_ptr<CardModel>> out;
    for (const auto& c : listCardInfo)
        if (c && c->GetTid() == id) {
            out.push_back(c);
            // One deck card at most is taken, however many copies there are; hero cards with the
            // id are all added.
            break;
        }
    for (const auto& h : listHero)
        if (h && h->dreamCard && h->dreamCard->GetTid() == id) out.push_back(h->dreamCard);
    return out;
}

namespace {
// The run's own cards a deck counts: those with a template.
template <class F>
void EachOwnCard(const std::vector<std::shared_ptr<CardModel>>& cards, F&& f) {
    for (const auto& c : cards)
        if (c && c->GetTid() > 0) f(c);
}
// The heroes' own cards, which the guide's first run leaves out.
template <class F>
void EachHeroCard(const std::vector<std::shared_ptr<DreamHeroModel>>& heroes, F&& f) {
    if (RunHooks().GuideProgress() == 1) return;
    for (const auto& h : heroes)
        if (h && h->dreamCard && h->dreamCard->GetTid() > 0) f(h->dreamCard);
}
}  // namespace

std::vector<std::shared_ptr<CardModel>> DreamPlayerMng::GetAllCardsWithoutHeroCard() const {
    std::vector<std::shared_ptr<CardModel>> out;
    out.reserve(listCardInfo.size());
    EachOwnCard(listCardInfo, [&](const auto& c) { out.push_back(c); });
    // Sorts the returned list alone; the order of listCardInfo stays as the cards came in.
    SortCards(out);
    return out;
}

std::vector<std::shared_ptr<CardModel>> DreamPlayerMng::GetHeroCards() const {
    std::vector<std::shared_ptr<CardModel>> out;
    EachHeroCard(listHero, [&](const auto& c) { out.push_back(c); });
    return out;
}

// The list is new but its cards are the run's own, so setting a flag on one, as the start gifts
// do, changes the run.
std::vector<std::shared_ptr<CardModel>> DreamPlayerMng::GetAllCards() const {
    std::vector<std::shared_ptr<CardModel>> out;
    out.reserve(listCardInfo.size() + listHero.size());
    EachOwnCard(listCardInfo, [&](const auto& c) { out.push_back(c); });
    EachHeroCard(listHero, [&](const auto& c) { out.push_back(c); });
    SortCards(out);
    return out;
}

int DreamPlayerMng::GetCardCount() const {
    if (!playerData) return 0;
    // The size of GetAllCards without building and sorting the list: asked on every weapon query.
    int n = 0;
    // Uses the same two filters as GetAllCards; a change to one has to be made to both or the
    // count and the list disagree. Without a run it is 0.
    EachOwnCard(listCardInfo, [&](const auto&) { ++n; });
    EachHeroCard(listHero, [&](const auto&) { ++n; });
    return n;
}

std::vector<std::shared_ptr<CardModel>> DreamPlayerMng::GetAllCardsHeroFirst() const {
    // Heroes' cards in party order, then the sorted deck; the joined list is not sorted again.
    auto out = GetHeroCards();
    for (auto& c : GetAllCardsWithoutHeroCard()) out.push_back(c);
    return out;
}

std::vector<std::shared_ptr<CardModel>> DreamPlayerMng::getAllPeakCards() const {
    std::vector<std::shared_ptr<CardModel>> out;
    // A card tied to a hero shows while that hero is in the party; 0 marks a card tied to none.
    // Hidden ones stay in listPeakCard.
    for (const auto& c : listPeakCard)
        if (c && (c->belongHero == 0 || GetHeroByid(c->belongHero))) out.push_back(c);
    SortCards(out);
    return out;
}

bool DreamPlayerMng::HaveNoUpgradeCard() const {
    // Looks straight at the deck and the heroes, so the guide step, which can hide hero cards in
    // the lists above, has no effect here.
    for (const auto& c : listCardInfo)
        if (c && !c->GetHaveLevel()) return true;
    for (const auto& h : listHero)
        if (h && h->dreamCard && h->dreamCard->GetTid() > 0 && !h->dreamCard->GetHaveLevel()) return true;
    return false;
}

bool DreamPlayerMng::AllCardHaveLevel() const { return playerData && !HaveNoUpgradeCard(); }

bool DreamPlayerMng::MoveNormalCardToPeak(const JsonCardModel* card) {
    // Five cards are the most this accepts: with four the move goes ahead, with five it is
    // refused.
    if (listPeakCard.size() > 4) return false;
    const auto* model = RunCardOf(card);
    if (!model) return false;
    // Holds the card while RemoveCard lets go of it. Without this second owner the card could be
    // destroyed before it reaches the peak list.
    std::shared_ptr<CardModel> keep;
    for (const auto& c : listCardInfo)
        if (c.get() == model) keep = c;
    for (const auto& h : listHero)
        if (h && h->dreamCard.get() == model) keep = h->dreamCard;
    if (!keep) return false;
    RemoveCard(card);
    listPeakCard.push_back(keep);
    return true;
}

void DreamPlayerMng::MovePeakCardToNormal(const JsonCardModel* card) {
    auto it = std::find_if(listPeakCard.begin(), listPeakCard.end(), [&](const auto& c) { return c.get() == card; });
    if (it == listPeakCard.end()) return;
    // Copied before the erase, which destroys the list's own pointer.
    auto keep = *it;
    listPeakCard.erase(it);
    // The card joins the end of the common deck, whether or not it once belonged to a hero.
    listCardInfo.push_back(keep);
}

std::shared_ptr<CardModel> DreamPlayerMng::getCardModelByCacheMapCard(const CacheMapCard& c) {
    // Rebuilds a card from its saved record: a new one from the template, then the saved state
    // over it. Without a template it gives null, and the callers skip the card.
    auto card = CardLoadMng::Instance().SpawnCard(c.id);
    if (!card) {
        Engine::Log::Warning("run: saved card " + std::to_string(c.id) + " has no template, skipped");
        return nullptr;
    }
    card->SetStarAndAwakenLv(c.star, c.awakenLevel);
    card->SetHaveLevel(c.haveLevel);
    const auto powers = c.SpecialPowers();
    card->OpSpecialPowers(&powers);
    if (c.addBuffs) card->OpSpecialPowers(&*c.addBuffs);
    if (c.wuxingEffects) card->OpWuXingPowers(&*c.wuxingEffects);
    card->SetDreamCardStatus(c.status);
    card->SetYinYang(c.yinyang);
    card->SetSeed(c.Seed);
    card->extraBaseValue = c.extraBaseValue;
    if (c.dicEffectTypeTo) card->OpEffectTypes(&*c.dicEffectTypeTo);
    card->isStartCard = c.isStartCard;
    return card;
}

// ---- weapons and runes -----------------------------------------------------------------------------

bool DreamPlayerMng::HaveWeapon(int type) const {
    const auto* disabled = playerData ? &playerData->disableWeaponList : nullptr;
    for (size_t i = 0; i < listWeapon.size(); ++i) {
        if (listWeapon[i] != type) continue;
        // The index is the slot, so the same weapon in another slot that is not disabled can still
        // count.
        if (disabled && std::find(disabled->begin(), disabled->end(), static_cast<int>(i)) != disabled->end())
            continue;
        auto w = GamePlayerMng::Instance().GetWeapon(type);
        // A weapon without durability left does not count as held, though it keeps its slot.
        if (w && w->GetDurability() > 0) return true;
    }
    return false;
}

std::shared_ptr<JsonWeaponModel> DreamPlayerMng::GetWeapon(int type) const {
    // Gives the weapon when it is usable under HaveWeapon's tests, not merely when it is owned.
    return HaveWeapon(type) ? GamePlayerMng::Instance().GetWeapon(type) : nullptr;
}

namespace {
// Battles ask for a rune word on most hits; the row of an id is fixed while the registry is.
// Constant-initialized: the asks made on most hits read it without a first-use guard.
constinit TplRowMemo<TplRuneWords> g_runeWordRows(eTplType::RuneWords);
TplRowMemo<TplRuneWords>& RuneWordRows() { return g_runeWordRows; }

// The weapons' values of a word that has a row: the largest of a unique word, else their sum.
// Out of line: most words asked have no row, and that answer needs none of this.
[[gnu::noinline]] float WeaponsRuneValue1(const std::vector<int>& listWeapon, int id, bool unique) {
    std::vector<float> kept;
    for (int wid : listWeapon) {
        if (wid <= 0) continue;
        auto w = GamePlayerMng::Instance().GetWeapon(wid);
        if (!w) continue;
        const float v = RunHooks().WeaponRuneValue1(*w, id);
        // Zeros are left out, so a unique word answers with the largest value that is really
        // there.
        if (v != 0.0f) kept.push_back(v);
    }
    if (kept.empty()) return 0.0f;
    // Sorting puts the largest last for unique words and fixes the order of the float additions,
    // so the sum does not depend on slots. Values 0.25 and 0.5 give 0.5 if unique and 0.75
    // otherwise.
    std::sort(kept.begin(), kept.end());
    if (unique) return kept.back();
    float sum = 0.0f;
    for (float v : kept) sum += v;
    return sum;
}

// The rest of an ask whose id is not known to lack a row: battles ask words without rows on most hits,
// and the row memo answers those with a bit before this is called.
[[gnu::noinline]] float RuneWordValue1Asked(const std::vector<int>& listWeapon, int id) {
    const TplRuneWords* tpl = RuneWordRows().FindPtr(id);
    if (!tpl) return 0.0f;
    // isUnique is read now: the weapons' look-ups come from elsewhere.
    return WeaponsRuneValue1(listWeapon, id, tpl->isUnique == 1);
}

[[gnu::noinline]] int RuneWordValue2Asked(const std::vector<int>& listWeapon, int id) {
    auto tpl = RuneWordRows().Find(id);
    if (!tpl) return 0;
    int sum = 0;
    for (int wid : listWeapon) {
        if (wid > 0)
            if (auto w = GamePlayerMng::Instance().GetWeapon(wid)) sum += RunHooks().WeaponRuneValue2(*w, id);
        // A word tied to a weapon stops at the first slot that makes the sum positive: values 2
        // and 3 give 2, while for an untied word they give 5.
        if (sum > 0 && tpl->weaponId != 0) break;
    }
    return sum;
}
}  // namespace

float DreamPlayerMng::getRuneWordValue1(int id) const {
    // True here is certain, but false means no more than "not known to lack a row"; the call below
    // does the full look-up.
    if (RuneWordRows().KnownWithoutRow(id)) return 0.0f;
    return RuneWordValue1Asked(listWeapon, id);
}

int DreamPlayerMng::getRuneWordValue2(int id) const {
    if (RuneWordRows().KnownWithoutRow(id)) return 0;
    return RuneWordValue2Asked(listWeapon, id);
}

void DreamPlayerMng::setTriggerRuneCount(int _id, int _count) {
    if (playerData) playerData->dicRuneLeftCount.Set(_id, _count);
}
bool DreamPlayerMng::haveTriggerRune(int _id) const {
    return playerData && playerData->dicRuneLeftCount.ContainsKey(_id);
}
bool DreamPlayerMng::canTriggerRune(int _id) const {
    if (!playerData) return false;
    int left = 0;
    // A rune without an entry is unlimited. With one it may trigger while the number left is above
    // 0, so 0 blocks it and a missing entry does not.
    return !playerData->dicRuneLeftCount.TryGetValue(_id, left) || left > 0;
}

std::vector<SkillPtr> DreamPlayerMng::GetSkills() const {
    std::vector<SkillPtr> list;
    for (const auto& h : listHero) {
        if (!h) {
            // An empty party place adds a null, while a hero adds nothing, one or two skills.
            // Places in the result therefore do not match places in the party, and callers have to
            // expect nulls.
            list.push_back(nullptr);
            continue;
        }
        if (h->skill) list.push_back(h->skill);
        if (h->skillAvatar) list.push_back(h->skillAvatar);
    }
    return list;
}

void DreamPlayerMng::CutSkillCutCd(int n) {
    for (auto& h : listHero) {
        if (!h) continue;
        // Both skills of a hero are shortened by the same n, those without one being skipped.
        if (h->skill) h->skill->CutCurCd(n);
        if (h->skillAvatar) h->skillAvatar->CutCurCd(n);
    }
}

void DreamPlayerMng::CutWeaponCd(int n) {
    // Passes n on with its sign: -1 after a win, and 1 when BattleCdReset takes that back.
    for (int id : listWeapon)
        if (id > 0) GamePlayerMng::Instance().ChangeWeaponCd(id, n, false);
}

void DreamPlayerMng::BattleCdReset() {
    // Undoes BattleWinner: the weapons get their step back, and the heroes return to the values
    // copied before the cut. Without such a copy the weapons alone change.
    CutWeaponCd(1);
    if (!heroCdsAtWin) return;
    const auto cds = *heroCdsAtWin;
    // The ids are base ids from the saved records; GetHeroByid accepts those. A hero who has left
    // since is passed over.
    for (const auto& [id, cd] : cds)
        if (auto h = GetHeroByid(id)) h->SetSkillCd(cd, true);
}

void DreamPlayerMng::OpHeroSkillCd(const std::shared_ptr<CacheDreamlandPlayerData>& data) {
    if (!data) return;
    for (auto& h : listHero) {
        if (!h) continue;
        auto base = h->GetBaseTpl();
        const int baseId = base ? base->id : h->GetId();
        // Matched by base id, the one FillHeroInfo writes. A hero without a record in the data
        // keeps the cool-down it has.
        for (const auto& rec : data->heros)
            if (rec.id == baseId) h->SetSkillCd(rec.skillCd, false);
    }
}

namespace {
// The first function tells whether no map run is attached, by comparing with the NoRun object; the
// second detaches the present one, after which MapRun answers with NoRun again.
const Hooks::Slot kMapRunHook{"DreamPlayerMng.MapRun", "run", "run",
                              [] { return &DreamPlayerMng::Instance().MapRun() == &NoRun(); },
                              [] { DreamPlayerMng::Instance().SetMapRun(nullptr); }};
}  // namespace

}  // namespace Velmora
