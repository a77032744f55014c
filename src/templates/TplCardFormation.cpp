/*
 * Computes the choices, numbers and texts of formation and summon cards and turns their rows into
 * battle effect models. A formation offers a range of counts in equal steps; ChoiceSteps sets how
 * many, and the value and description methods all rely on it. A summon builds its normal and
 * upgraded effect lists once, on first use, and the later queries read those cached lists through
 * GetEffectModel. Both kinds of card create their base record through RecordOf.
 */
#include "templates/TplCardFormation.h"

#include <cmath>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplCard.h"
#include "templates/TplFormat.h"
#include "templates/TplServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

namespace {
// Turns the raw column numbers into enums in one place for both card kinds. Most parameters are
// ints, so a swapped pair would compile unnoticed; note that numType comes before numTarget.
BattleEffectModel RecordOf(int effect, int target, int trigger, int numType, int numTarget, float num, int variType,
                           int vari) {
    BattleEffectModel r(effect);
    r.SetOpActor(ToEnum<eActorType>(target))
        .SetTriggerTime(ToEnum<eTriggerCondition>(trigger))
        .SetEffectValueInfo(numType, ToEnum<eActorType>(numTarget), num)
        .SetVariType(ToEnum<eVariType>(variType), vari);
    return r;
}
}  // namespace

// ---- formation ----------------------------------------------------------------------------------

const Json::FieldTable<TplCardFormation>& TplCardFormation::Fields() {
    using T = TplCardFormation;
    static const auto t = Json::MakeFields<T>(
        "TplCardFormation", Col("id", &T::id), Col("name", &T::name), Col("desc", &T::desc), Col("numMin", &T::numMin),
        Col("numMax", &T::numMax), Col("numInterval", &T::numInterval), Col("condition", &T::condition),
        Col("timing", &T::timing), Col("timingTarget", &T::timingTarget), Col("timingValue", &T::timingValue),
        Col("effect", &T::effect), Col("target", &T::target), Col("variType", &T::variType), Col("vari", &T::vari),
        Col("numTarget", &T::numTarget), Col("numType", &T::numType), Col("num", &T::num), Col("trigger", &T::trigger));
    return t;
}

std::shared_ptr<const TplCardFormation> TplCardFormation::GetTpl(int id) {
    return TplTool::GetTpl<TplCardFormation>(eTplType::FormationCard, id);
}

// Returns the number of steps, which is one less than the number of choices: a range of 2 to 6
// with interval 2 gives 2 steps and the choices 2, 4 and 6.
int TplCardFormation::ChoiceSteps() const {
    if (numInterval <= 0) {
        Engine::Log::Error("TplCardFormation " + std::to_string(id) + ": numInterval must be at least 1");
        // With -1, loops from 0 to the result do not run and each index is out of range, so
        // callers need no check of their own.
        return -1;
    }
    // Measured at level 0 for both ends, so an upgrade moves the starting value but not the number
    // of choices.
    return (GetMax(0) - GetMin(0)) / numInterval;
}

int TplCardFormation::GetSelectValue(int k, int haveLevel) const {
    int c = ChoiceSteps();
    // Index k starts at 0 and c itself is valid; 0 means that there is no such choice.
    if (k < 0 || k > c) return 0;
    return GetMin(haveLevel) + k * numInterval;
}

int TplCardFormation::GetDefaultStar() const {
    // Reads the columns directly and guards the division itself. With numMin 2, numMax 4 and
    // interval 1 there are 2 steps, so the result is 3 - 2 + 1 = 2.
    int steps = numInterval > 0 ? (numMax - numMin) / numInterval : 0;
    return TplCard::MaxStar - steps + 1;
}

float TplCardFormation::GetChoiceNum(int k, int haveLevel) const {
    // The effect grows by one `num` per choice, and an upgrade counts as one more: with num 3, k =
    // 1 gives 6, or 9 when upgraded.
    return num * static_cast<float>(k + 1 + (haveLevel != 0 ? 1 : 0));
}

// Lists all the choices side by side. With a minimum of 2, interval 1, two steps and num 3, "X"
// becomes "(2/3/4)" and the number placeholder lists 3, 6 and 9 in the same order.
std::string TplCardFormation::GetDesc(int haveLevel) const {
    int a = GetMin(haveLevel);
    int c = ChoiceSteps();
    std::string counts = "(", nums = "(";
    for (int i = 0; i <= c; ++i) {
        counts += std::to_string(a + i * numInterval);
        nums += FloatText(GetChoiceNum(i, haveLevel));
        if (i < c) {
            counts += "/";
            nums += "/";
        }
    }
    counts += ")";
    nums += ")";
    std::string text = StrUtil::ReplaceAll(desc, "X", counts);
    return StrUtil::ReplaceAll(text, TplText("[阵法数量]"), nums);
}

std::string TplCardFormation::GetDescSelect(int k, int haveLevel) const {
    int c = ChoiceSteps();
    std::string count, number;
    // An index out of range leaves both strings empty, so the placeholders are still replaced and
    // never reach the player.
    if (k >= 0 && k <= c) {
        count = std::to_string(GetMin(haveLevel) + k * numInterval);
        number = FloatText(GetChoiceNum(k, haveLevel));
    }
    std::string text = StrUtil::ReplaceAll(desc, "X", TplFmt::Color(count, "#BC0303FF"));
    text = StrUtil::ReplaceAll(text, TplText("[阵法数量]"), TplFmt::Color(number, "#BC0303FF"));
    // Drops the label, since this text describes one choice already made.
    return StrUtil::ReplaceAll(text, TplText("阵法："), "");
}

BattleEffectModel TplCardFormation::MakeRecord() const {
    return RecordOf(effect, target, trigger, numType, numTarget, num, variType, vari);
}

// ---- summon -------------------------------------------------------------------------------------

const Json::FieldTable<TplCardSummon>& TplCardSummon::Fields() {
    using T = TplCardSummon;
    static const auto t = Json::MakeFields<T>(
        "TplCardSummon", Col("id", &T::id), Col("name", &T::name), Col("desc", &T::desc), Col("resName", &T::resName),
        Col("round", &T::round), Col("timing", &T::timing), Col("timingTarget", &T::timingTarget),
        Col("timingValue", &T::timingValue), Col("effect", &T::effect), Col("target", &T::target),
        Col("variType", &T::variType), Col("vari", &T::vari), Col("numTarget", &T::numTarget),
        Col("numType", &T::numType), Col("num", &T::num), Col("trigger", &T::trigger), Col("upgrade", &T::upgrade),
        Col("upgradeValue", &T::upgradeValue));
    return t;
}

std::shared_ptr<const TplCardSummon> TplCardSummon::GetTpl(int id) {
    return TplTool::GetTpl<TplCardSummon>(eTplType::SummonCard, id);
}

// Changes `rec` in place and returns it, so pass a copy. Upgrade kinds 1 and 5 do nothing here:
// GetPower handles 1 and Build handles 5.
BattleEffectModel& TplCardSummon::LevelChange(BattleEffectModel& rec) const {
    switch (upgrade) {
        case 0:
            // Kind 0 scales the value only for damage effects and effect types 5 and 7; other
            // effects stay as they were.
            if (BattleEffectModel::IsDamageEffect(rec.EffectType) || rec.EffectType == 5 || rec.EffectType == 7)
                rec.NowEffectValue = rec.NowEffectValue * (1.0f + defaultScale);
            break;
        case 2: rec.EffectType = TruncToInt(upgradeValue); break;
        case 3: rec.VariValue = TruncToInt(upgradeValue); break;
        case 4: rec.NowEffectValue = upgradeValue; break;
        case 11: rec.EffectValueType = TruncToInt(upgradeValue); break;
        default: break;
    }
    return rec;
}

void TplCardSummon::Build() const {
    // Both lists are filled in the same call, so testing one is enough. Columns changed after this
    // point no longer affect the result.
    if (curModel_) return;
    auto base = std::make_shared<BattleEffectModel>(
        RecordOf(effect, target, trigger, numType, numTarget, num, variType, vari));
    curModel_ = std::make_unique<SummonEffectList>(SummonEffectList{base});
    // A separate copy, so that the upgrade does not alter the normal record.
    auto next = std::make_shared<BattleEffectModel>(*base);
    LevelChange(*next);
    nexModel_ = std::make_unique<SummonEffectList>(SummonEffectList{next});
    // Kind 5 adds a second effect, whose type is upgradeValue, in place of changing the first.
    if (upgrade == 5) nexModel_->push_back(std::make_shared<BattleEffectModel>(TruncToInt(upgradeValue)));
}

// The reference points into this row's cache and lasts no longer than the row.
const SummonEffectList& TplCardSummon::GetEffectModel(int haveLevel) const {
    Build();
    return haveLevel != 0 ? *nexModel_ : *curModel_;
}

int TplCardSummon::GetPower(int baseCost, int haveLevel) const {
    // Kind 1 replaces the cost, rounding up: an upgradeValue of 1.2 gives 2.
    if (haveLevel == 1 && upgrade == 1) return TruncToInt(std::ceil(upgradeValue));
    return baseCost;
}

std::string TplCardSummon::GetNum(const BattleActorCtr* side, int haveLevel) const {
    // front() is valid because Build puts one record in each list.
    return TplHooks().EffectNumDesc(*GetEffectModel(haveLevel).front(), side);
}

std::vector<std::string> TplCardSummon::GetDescInfo(const BattleActorCtr* side, int star, int haveLevel) const {
    auto& hooks = TplHooks();
    std::string text = TplText("召唤") + name + ":" + desc;
    // First brings both words to one form, then switches to the other only for a side that
    // IsMpSide accepts. With no side the first form stays.
    text = StrUtil::ReplaceAll(text, TplText("真气"), TplText("怒气"));
    if (side && hooks.IsMpSide(side)) text = StrUtil::ReplaceAll(text, TplText("怒气"), TplText("真气"));
    std::string n = GetNum(side, haveLevel);
    // "XX" is tested first; replacing single "X" marks would insert the number twice.
    if (text.find("XX") != std::string::npos) text = StrUtil::ReplaceAll(text, "XX", n);
    else if (text.find('X') != std::string::npos) text = StrUtil::ReplaceAll(text, "X", n);
    std::vector<std::string> lines;
    lines.push_back(TplColorBrackets(text, "#d38058FF"));
    const auto& recs = GetEffectModel(haveLevel);
    // A second record exists only in the upgraded list of a kind 5 row.
    if (recs.size() > 1) lines.push_back(hooks.EffectModelDesc(*recs[1], side));
    lines.push_back(TplFmt::Color(TplText("持续") + std::to_string(GetRealRound(star)) + TplText("回合"), "#d38058FF"));
    lines.push_back(TplFmt::Color(TplText("移除此卡"), "#d38058FF"));
    return lines;
}

std::vector<std::string> TplCardSummon::GetExplainInfo(const BattleActorCtr* side, int haveLevel) const {
    auto& hooks = TplHooks();
    std::vector<std::string> lines{hooks.RemovalKeywordLine()};
    for (const auto& rec : GetEffectModel(haveLevel)) {
        std::string line = hooks.EffectExplainInfo(*rec, side);
        if (line.empty()) continue;
        bool seen = false;
        // Compares against the removal line too, so each explanation appears once, in order of
        // first appearance.
        for (const auto& l : lines) seen = seen || l == line;
        if (!seen) lines.push_back(line);
    }
    return lines;
}

// The answer can depend on the level, since kind 2 swaps the effect type and kind 5 adds one.
bool TplCardSummon::HaveBattleEffect(int effectType, int haveLevel) const {
    for (const auto& rec : GetEffectModel(haveLevel))
        if (rec->EffectType == effectType) return true;
    return false;
}

}  // namespace Velmora
