/*
 * Declares two template rows, formation cards and summon cards, whose public fields hold the
 * loaded columns. Both spell out a single power in near-identical fields, from timing to trigger.
 * A formation row adds a count range from which a choice k is made, and MakeRecord turns its power
 * into a BattleEffectModel. A summon row instead hands out effect lists for a level flag and keeps
 * two such lists as members.
 */
#pragma once
// Formation and summon cards: the extra row of the same id that carries the card's single power.
#include <memory>
#include <string>
#include <vector>

#include "core/Saturate.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplData.h"
#include "templates/TplEnums.h"

namespace Velmora {
namespace Json {
// A forward declaration is enough because Fields() returns the table by reference, so users of
// this header need not include the JSON code.
template <class R>
class FieldTable;
}
class BattleActorCtr;

class TplCardFormation : public TplData {
public:
    std::string name;
    std::string desc;
    int numMin = 0;
    int numMax = 0;
    int numInterval = 0;
    std::string condition;
    int timing = 0;
    int timingTarget = 0;
    int timingValue = 0;
    int effect = 0;
    int target = 0;
    int variType = 0;
    int vari = 0;
    int numTarget = 0;
    int numType = 0;
    float num = 0.0f;
    int trigger = 0;

    std::string GetTplName() const override { return "card_formation"; }
    static std::shared_ptr<const TplCardFormation> GetTpl(int id);

    // Any bound below 1 reads as 0, so -1 and 0 both give 0 while 3 stays 3. The argument is
    // ignored.
    int GetMin(int) const { return numMin < 1 ? 0 : numMin; }
    int GetMax(int) const { return numMax < 1 ? 0 : numMax; }
    // Number of steps between the smallest and largest count; -1 (no choice) for a row whose interval
    // is not positive.
    int ChoiceSteps() const;
    int GetSelectValue(int k, int haveLevel) const;
    int GetDefaultStar() const;
    // The number fired for choice k: num * (k + 1 + level flag).
    float GetChoiceNum(int k, int haveLevel) const;
    std::string GetDesc(int haveLevel) const;
    std::string GetDescSelect(int k, int haveLevel) const;
    // The power record, built like a general-card group.
    BattleEffectModel MakeRecord() const;

    static const Json::FieldTable<TplCardFormation>& Fields();
};

using SummonEffectList = BattleEffectList;

class TplCardSummon : public TplData {
public:
    std::string name;
    std::string desc;
    std::string resName;
    int round = 0;
    eTimingType timing = eTimingType::Normal;
    int timingTarget = 0;
    int timingValue = 0;
    int effect = 0;
    int target = 0;
    int variType = 0;
    int vari = 0;
    int numTarget = 0;
    int numType = 0;
    float num = 0.0f;
    int trigger = 0;
    int upgrade = 0;
    float upgradeValue = 0.0f;

    float defaultScale = 0.5f;
    static constexpr int MaxCount = 3;
    static constexpr int wanzi = 3012;

    std::string GetTplName() const override { return "card_summon"; }
    static std::shared_ptr<const TplCardSummon> GetTpl(int id);

    const SummonEffectList& GetEffectModel(int haveLevel) const;
    BattleEffectModel& LevelChange(BattleEffectModel& rec) const;
    int GetPower(int baseCost, int haveLevel) const;
    // Star 2 with round 3 gives 2 + 3 - 1 = 4, so a first star adds nothing to the row's own
    // round.
    int GetRealRound(int star) const { return SatSub(SatAdd(star, round), 1); }
    std::string GetNum(const BattleActorCtr* side, int haveLevel) const;
    std::vector<std::string> GetDescInfo(const BattleActorCtr* side, int star, int haveLevel) const;
    std::vector<std::string> GetExplainInfo(const BattleActorCtr* side, int haveLevel) const;
    bool HaveBattleEffect(int effectType, int haveLevel) const;

    static const Json::FieldTable<TplCardSummon>& Fields();

private:
    void Build() const;
    // Mutable because Build() is const and rows are shared as pointers to const. The unique_ptr
    // members also make a summon row impossible to copy.
    mutable std::unique_ptr<SummonEffectList> curModel_;
    mutable std::unique_ptr<SummonEffectList> nexModel_;
};

}  // namespace Velmora
