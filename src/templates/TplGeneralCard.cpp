/*
 * Turns a card row's columns into battle effect records for a given star, upgrade state and
 * awakening level. A row has four effect groups; MakeRecord reads one, then star, upgrade and
 * awakening changes are applied in that order, each choosing a field by a numeric change code.
 * Results are cached in the row, and BuildLists has to store the talent bonuses before BuildList
 * can fill a slot. A group that follows an add-power effect is left out of the lists and served by
 * GetAddPower.
 */
#include "templates/TplGeneralCard.h"

#include <algorithm>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "templates/TplCard.h"
#include "templates/TplFormat.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplServices.h"
#include "templates/TplSystemConfig.h"
#include "templates/TplTool.h"

namespace Velmora {

const Json::FieldTable<TplGeneralCard>& TplGeneralCard::Fields() {
    using Json::Col;
    using T = TplGeneralCard;
    static const auto t = [] {
        auto tab = Json::MakeFields<T>(
            "TplGeneralCard", Col("id", &T::id), Col("name", &T::name), Col("timing", &T::timing),
            Col("timingCondition", &T::timingCondition), Col("timingTarget", &T::timingTarget),
            Col("timingValue", &T::timingValue), Col("timingValue2", &T::timingValue2),
            Col("timingValue3", &T::timingValue3));
        // The two arrays run in step, so they must be reordered together; n = 2 with c = 0 binds
        // "effect2". The null entry marks "num", whose members are held in kNum instead.
        const char* groupNames[] = {"effect", "target", "trigger", "numType", "numTarget", "num", "variType", "vari"};
        const IntCol* intCols[] = {kEffect, kTarget, kTrigger, kNumType, kNumTarget, nullptr, kVariType, kVari};
        for (int n = 1; n <= 4; ++n)
            for (int c = 0; c < 8; ++c) {
                std::string name = std::string(groupNames[c]) + std::to_string(n);
                if (intCols[c]) Json::Detail::AddOne(tab, Col(name.c_str(), intCols[c][n - 1]));
                else Json::Detail::AddOne(tab, Col(name.c_str(), kNum[n - 1]));
            }
        // star2 to star5 go to slots 0 to 3; star 1 has no change columns.
        for (int k = 0; k < 4; ++k) {
            const std::string star = "star" + std::to_string(k + 2), value = "starValue" + std::to_string(k + 2);
            Json::Detail::AddOne(tab, Col(star.c_str(), kStar[k]));
            Json::Detail::AddOne(tab, Col(value.c_str(), kStarValue[k]));
        }
        Json::Detail::AddOne(tab, Col("upgrade", &T::upgrade));
        Json::Detail::AddOne(tab, Col("upgradeValue", &T::upgradeValue));
        // The first column has no number, so names run one behind the levels: "awakening" is level
        // 1 and "awakening3" is level 4.
        const char* awk[] = {"awakening", "awakening1", "awakening2", "awakening3"};
        const char* awv[] = {"awakenValue", "awakenValue1", "awakenValue2", "awakenValue3"};
        for (int k = 0; k < 4; ++k) {
            Json::Detail::AddOne(tab, Col(awk[k], kAwakening[k]));
            Json::Detail::AddOne(tab, Col(awv[k], kAwakenValue[k]));
        }
        return tab;
    }();
    return t;
}

const std::map<int, LimitData>& TplGeneralCard::PassiveSkillLimitCount() {
    static const std::map<int, LimitData> table = [] {
        std::map<int, LimitData> m;
        for (int id : {1800601, 1800602, 1800603, 1900202}) m[id] = {1, 1};
        for (int id : {1900208, 1900209, 1900210, 1900211, 1800704, 1800706, 1800707}) m[id] = {2, 1};
        return m;
    }();
    return table;
}

std::shared_ptr<const TplGeneralCard> TplGeneralCard::GetTpl(int id) {
    return TplTool::GetTpl<TplGeneralCard>(eTplType::GeneralCard, id);
}

namespace {
// Change codes of group n (1..4).
int EffectTypeCode(int n) { return n == 4 ? 14 : 3 * n - 1; }
// Codes of different groups and fields must not overlap. Groups 1 to 3 use 2 to 10 in threes plus
// 11 to 13, group 4 uses 14 to 17, actors 18 to 21 and triggers 22 to 25; code 1 is read by
// GetPower. Code 6, for example, is the VariValue of group 2.
int VariValueCode(int n) { return n == 4 ? 15 : 3 * n; }
int NowValueCode(int n) { return n == 4 ? 16 : 3 * n + 1; }
int ValueTypeCode(int n) { return n == 4 ? 17 : n + 10; }
int OpActorCode(int n) { return n + 17; }
int TriggerCode(int n) { return n + 21; }

// Effects of these types grow by defaultScale at a step whose code is 0; others keep their value
// at such a step.
bool GrowsByDefault(int effectType) {
    return effectType == 5 || effectType == 6 || effectType == 7 || BattleEffectModel::IsDamageEffect(effectType);
}
}  // namespace

BattleEffectModel TplGeneralCard::MakeRecord(int group) const {
    // Groups count from 1 and the member-pointer arrays from 0.
    const int i = group - 1;
    BattleEffectModel r(this->*kEffect[i]);
    r.SetOpActor(ToEnum<eActorType>(this->*kTarget[i]))
        .SetTriggerTime(ToEnum<eTriggerCondition>(this->*kTrigger[i]))
        .SetEffectValueInfo(this->*kNumType[i], ToEnum<eActorType>(this->*kNumTarget[i]), this->*kNum[i])
        .SetVariType(ToEnum<eVariType>(this->*kVariType[i]), this->*kVari[i]);
    return r;
}

// A group without an effect of its own still counts when the upgrade or a reached awakening writes
// its effect type: code 5 in the first awakening column brings in group 2 from awakening level 1.
// Star columns are not consulted.
bool TplGeneralCard::GetHaveEffect(int group, int e, int haveLevel, int awakeningLv) const {
    if (e >= 1) return true;
    int c = EffectTypeCode(group);
    if (haveLevel == 1 && upgrade == c) return true;
    for (int k = 0; k < 4; ++k)
        if (awakeningLv >= k + 1 && this->*kAwakening[k] == c) return true;
    return false;
}

BattleEffectModel& TplGeneralCard::DealEffectChange(int n, BattleEffectModel& rec, int code, float value,
                                                     int dealType) const {
    // A nonzero code that belongs to another group leaves this record unchanged, yet it still
    // switches off the default growth for the step.
    if (code != 0) {
        if (code == EffectTypeCode(n)) rec.EffectType = TruncToInt(value);
        else if (code == VariValueCode(n)) rec.VariValue = TruncToInt(value);
        else if (code == NowValueCode(n)) rec.NowEffectValue = value;
        else if (code == ValueTypeCode(n)) rec.EffectValueType = TruncToInt(value);
    } else if (GrowsByDefault(rec.EffectType)) {
        // Upgrade and awakening compound on the current value, while a star adds a share of the
        // starting value. From 10 with a scale of 0.5, two stars give 15 and then 20, two
        // awakening steps 15 and then 22.5.
        if (dealType == 2 || dealType == 3) rec.NowEffectValue = rec.NowEffectValue * (1.0f + defaultScale);
        else if (dealType == 1) rec.NowEffectValue = rec.NowEffectValue + defaultScale * rec.StartEffectValue;
    }
    if (code == OpActorCode(n)) rec.OpActor = ToEnum<eActorType>(TruncToInt(value));
    else if (code == TriggerCode(n)) rec.TriggerCon = ToEnum<eTriggerCondition>(TruncToInt(value));
    return rec;
}

BattleEffectModel& TplGeneralCard::DealStar(int n, int star, BattleEffectModel& rec) const {
    // Has to be set before the loop, since star growth is a share of this value.
    rec.StartEffectValue = rec.NowEffectValue;
    for (int k = 2; k <= 5; ++k)
        if (star >= k) DealEffectChange(n, rec, this->*kStar[k - 2], this->*kStarValue[k - 2], 1);
    return rec;
}

BattleEffectModel& TplGeneralCard::DealLevel(int n, BattleEffectModel& rec) const {
    return DealEffectChange(n, rec, upgrade, upgradeValue, 2);
}

BattleEffectModel& TplGeneralCard::DealAwakening(int n, int awakeningLv, BattleEffectModel& rec) const {
    // Moves the start value up to the result of stars and upgrade, and the record is handed out
    // with it.
    rec.StartEffectValue = rec.NowEffectValue;
    for (int k = 1; k <= 4; ++k)
        if (awakeningLv >= k)
            DealEffectChange(n, rec, this->*kAwakening[k - 1], this->*kAwakenValue[k - 1], 3);
    return rec;
}

float TplGeneralCard::TalentBonus(int n) const {
    auto& hooks = TplHooks();
    if (hooks.IsTutorialBattle()) return 0.0f;
    // A hero or talent without a row adds nothing; a found talent is rounded to a whole number.
    auto bonusOf = [&](int heroId) -> float {
        auto hero = TplTool::FindTpl<TplHero>(eTplType::HeroInfo, heroId);
        if (!hero) return 0.0f;
        auto talent = TplTool::FindTpl<TplTalent>(eTplType::Talent, hero->talent);
        if (!talent) return 0.0f;
        return static_cast<float>(RoundToInt(talent->GetNowNum(hooks.GetHeroTalentLevel(heroId), true)));
    };
    float bonus = 0.0f;
    if (hooks.HaveHero(53) && id == 1 && NumType(n) <= 1) bonus += bonusOf(53);
    if (hooks.HaveHero(55) && id == 17 && n == 1) bonus += bonusOf(55);
    if (hooks.HaveHero(56) && id == 10 && NumType(n) <= 1) bonus += bonusOf(56);
    // Hero 68 is not tied to one row: any row with an effect type from 16 to 20 qualifies if the
    // card of the same id has the subtype QuangZhang.
    if (hooks.HaveHero(68) && Effect(n) >= 16 && Effect(n) <= 20 && NumType(n) <= 1) {
        auto card = TplTool::FindTpl<TplCard>(eTplType::CardInfo, id);
        if (card && card->subType == eCardSubType::QuangZhang) bonus += bonusOf(68);
    }
    return bonus;
}

void TplGeneralCard::BuildLists() const {
    // The talent bonus is read once, at the first ask, for every list; each list is made when first asked
    // from the row's columns and that bonus alone, so it is the list a build of all of them made then.
    cardEffectListDic_ = std::make_unique<ListTable>();
    for (int n = 1; n <= 4; ++n) cardEffectListDic_->bonus[static_cast<size_t>(n - 1)] = TalentBonus(n);
}

std::shared_ptr<const BattleEffectList> TplGeneralCard::BuildList(int L, int S, int A) const {
    const auto& bonus = cardEffectListDic_->bonus;
    std::array<std::shared_ptr<const BattleEffectModel>, 4> recs;
    size_t count = 0;
    for (int n = 1; n <= 4; ++n) {
        int e = Effect(n);
        // Passes 1 and not L, so a group whose type comes from the upgrade gets a record without
        // the upgrade too. The EffectType test below drops it unless some other change has filled
        // in the type.
        if (!GetHaveEffect(n, e, 1, A)) continue;
        if (n >= 2 && Effect(n - 1) == AddPowerEffectIndex) continue;
        auto rec = std::make_shared<BattleEffectModel>(MakeRecord(n));
        DealStar(n, S, *rec);
        if (L == 1) DealLevel(n, *rec);
        if (A >= 1) DealAwakening(n, A, *rec);
        // Added after all scaling, so growth never multiplies the talent bonus.
        rec->NowEffectValue = rec->NowEffectValue + bonus[static_cast<size_t>(n - 1)];
        // Records are packed without gaps, so a list position is not a group number: if group 2 is
        // dropped, group 3 sits at index 1.
        if (rec->EffectType > 0) recs[count++] = std::move(rec);
    }
    auto list = std::make_shared<BattleEffectList>();
    list->reserve(count);
    for (size_t i = 0; i < count; ++i) list->push_back(std::move(recs[i]));
    return list;
}

std::shared_ptr<const BattleEffectList> TplGeneralCard::GetBattleEffect(int star, int haveLevel, int awakeningLv) const {
    return BattleEffectRef(star, haveLevel, awakeningLv);
}

// The reference points to a slot inside the row and must not outlive it; GetBattleEffect copies
// the pointer and so keeps the list alive. An out-of-range star is clamped, but an out-of-range
// upgrade or awakening gives a null pointer.
const std::shared_ptr<const BattleEffectList>& TplGeneralCard::BattleEffectRef(int star, int haveLevel,
                                                                              int awakeningLv) const {
    static const std::shared_ptr<const BattleEffectList> none;
    star = std::clamp(star, 1, MaxStar);
    if (!cardEffectListDic_) BuildLists();
    if (haveLevel < 0 || haveLevel > 1 || awakeningLv < 0 || awakeningLv > MaxAwakeningLv) return none;
    auto& slot = cardEffectListDic_->lists[static_cast<size_t>(haveLevel)][static_cast<size_t>(star - 1)]
                                          [static_cast<size_t>(awakeningLv)];
    // A made list is never null.
    if (!slot) slot = BuildList(haveLevel, star, awakeningLv);
    return slot;
}

void TplGeneralCard::BuildAddPower() const {
    addPowerEffectDic_ = std::make_unique<Adds>();
    // GetAddPower has already checked that effect1 or effect2 is the add-power effect, so the
    // group after it is 2 or 3. Talent bonuses are not applied to these records.
    int g = effect1 == AddPowerEffectIndex ? 2 : 3;
    for (int L = 0; L <= 1; ++L)
        for (int S = 1; S <= 5; ++S)
            for (int A = 0; A <= 4; ++A) {
                if (!GetHaveEffect(g, Effect(g), L, A)) continue;
                auto rec = std::make_shared<BattleEffectModel>(MakeRecord(g));
                DealStar(g, S, *rec);
                if (L == 1) DealLevel(g, *rec);
                if (A >= 1) DealAwakening(g, A, *rec);
                if (rec->EffectType < 1) break;  // no entries for this and higher awakening levels
                (*addPowerEffectDic_)[static_cast<size_t>(L)][static_cast<size_t>(S - 1)][static_cast<size_t>(A)] = rec;
            }
}

std::shared_ptr<const BattleEffectModel> TplGeneralCard::GetAddPower(int star, int haveLevel, int awakeningLv) const {
    star = std::clamp(star, 1, MaxStar);
    if (effect1 != AddPowerEffectIndex && effect2 != AddPowerEffectIndex) return nullptr;
    if (!addPowerEffectDic_) BuildAddPower();
    if (haveLevel < 0 || haveLevel > 1 || awakeningLv < 0 || awakeningLv > MaxAwakeningLv) return nullptr;
    return (*addPowerEffectDic_)[static_cast<size_t>(haveLevel)][static_cast<size_t>(star - 1)][static_cast<size_t>(awakeningLv)];
}

int TplGeneralCard::GetPower(int star, int haveLevel, int awakeningLv) const {
    // -1 means that no reached step sets the power. Later steps overwrite earlier ones, so with 3
    // at star 2 and 5 at star 4, star 3 gives 3 and star 5 gives 5. An upgrade with code 1 returns
    // at once, before awakening is read.
    int v = -1;
    for (int k = 2; k <= 5; ++k)
        if (star >= k && this->*kStar[k - 2] == 1) v = TruncToInt(this->*kStarValue[k - 2]);
    if (haveLevel == 1 && upgrade == 1) return TruncToInt(upgradeValue);
    for (int k = 1; k <= 4; ++k)
        if (awakeningLv >= k && this->*kAwakening[k - 1] == 1)
            v = TruncToInt(this->*kAwakenValue[k - 1]);
    return v;
}

std::string TplGeneralCard::GetTimingDesc() const {
    std::string prefix;
    if (timing != eTimingType::ZhaoHuan)
        prefix = TplText("当") + TplHooks().TranSkillDesInfoToStr(static_cast<int>(timingTarget));
    return prefix + TplHooks().TranTimingToStr(static_cast<int>(timing), *this);
}

std::string TplGeneralCard::GetName() const {
    // Code points are counted because a single Chinese character already takes three bytes. Names
    // of one character or none come back empty.
    return TplFmt::CodePoints(name) <= 1 ? std::string() : name;
}

bool TplGeneralCard::isTimingTargetMatch(eActorType side) const {
    if (side == timingTarget) return true;
    // The widening goes one way: a row set to AllyAll accepts Self and Ally, but a row set to Self
    // does not accept AllyAll.
    return timingTarget == eActorType::AllyAll && (side == eActorType::Self || side == eActorType::Ally);
}

int TplGeneralCard::GetNpcInformationEffectId() const {
    if (!npcInformations_) {
        // Created before the config lookup, so a missing config is remembered as an empty list and
        // each later call on this row gives -1.
        npcInformations_ = std::make_unique<std::vector<std::string>>();
        if (auto row = TplSystemConfig::GetConfig("conquestInformation")) {
            const std::string& v = row->value;
            size_t start = 0;
            while (true) {
                size_t comma = v.find(',', start);
                npcInformations_->push_back(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
    }
    const std::string e = std::to_string(effect1);
    // Entries are compared as text, so "3,7" matches 3 and 7, but an entry with a space around the
    // number matches nothing.
    return std::find(npcInformations_->begin(), npcInformations_->end(), e) != npcInformations_->end() ? effect1 : -1;
}

void TplGeneralCard::NoteTiming(const TplGeneralCard& row) {
    const uint64_t bit = TimingListen::Bit(row.timing);
    const int w = TimingListen::Word(row.timingTarget);
    for (int i = 0; i < TimingListen::kWords; ++i) {
        // A negative word index stands for no single word, and the bit then goes into every word.
        if (w >= 0 && i != w) continue;
        auto& word = rowTimings_[static_cast<size_t>(i)];
        // The load skips the atomic write when the bit is already there. fetch_or keeps bits that
        // another thread sets in between, and bits are only added here. Relaxed order covers the
        // flags alone and publishes no other data.
        if (!(word.load(std::memory_order_relaxed) & bit)) word.fetch_or(bit, std::memory_order_relaxed);
    }
}

}  // namespace Velmora
