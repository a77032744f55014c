#pragma once
// The power row of a card, hero skill or enemy skill, and its expansion into power records for any
// star (skill level), level flag and awakening level.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "templates/BattleEffectModel.h"
#include "templates/TplData.h"
#include "templates/TplEnums.h"
#include "templates/TimingListen.h"

namespace Velmora {
namespace Json {
template <class R>
class FieldTable;
}

// How often a passive power may trigger: LimitType 1 within a round, otherwise within a battle.
struct LimitData {
    int LimitType = 0;
    int LimitCount = 0;
};

class TplGeneralCard : public TplData {
public:
    std::string name;
    eTimingType timing = eTimingType::Normal;
    int timingCondition = 0;
    eActorType timingTarget = eActorType::None;
    float timingValue = 0.0f;
    eVariType timingValue2 = eVariType::None;
    int timingValue3 = 0;
    int effect1 = 0; int effect2 = 0; int effect3 = 0; int effect4 = 0;
    int target1 = 0; int target2 = 0; int target3 = 0; int target4 = 0;
    int trigger1 = 0; int trigger2 = 0; int trigger3 = 0; int trigger4 = 0;
    int numType1 = 0; int numType2 = 0; int numType3 = 0; int numType4 = 0;
    int numTarget1 = 0; int numTarget2 = 0; int numTarget3 = 0; int numTarget4 = 0;
    float num1 = 0.0f; float num2 = 0.0f; float num3 = 0.0f; float num4 = 0.0f;
    int variType1 = 0; int variType2 = 0; int variType3 = 0; int variType4 = 0;
    int vari1 = 0; int vari2 = 0; int vari3 = 0; int vari4 = 0;
    int star2 = 0, star3 = 0, star4 = 0, star5 = 0;
    float starValue2 = 0.0f, starValue3 = 0.0f, starValue4 = 0.0f, starValue5 = 0.0f;
    int upgrade = 0;
    float upgradeValue = 0.0f;
    int awakening = 0, awakening1 = 0, awakening2 = 0, awakening3 = 0;
    float awakenValue = 0.0f, awakenValue1 = 0.0f, awakenValue2 = 0.0f, awakenValue3 = 0.0f;

    // Columns of group n (1..4) and change code / value k (star k+1, awakening level k).
    int Effect(int n) const { return this->*kEffect[n - 1]; }
    int NumType(int n) const { return this->*kNumType[n - 1]; }

    static constexpr int MaxEffectCount = 4;
    static constexpr int MaxStar = 5;
    static constexpr int MaxAwakeningLv = 4;
    static constexpr int AddPowerEffectIndex = 46;
    static constexpr float defaultScale = 0.5f;
    static const std::map<int, LimitData>& PassiveSkillLimitCount();

    std::string GetTplName() const override { return "card_general"; }
    static std::shared_ptr<const TplGeneralCard> GetTpl(int id);
    // The (timing, target) of every row read or handed to a card so far in this process (it only grows): a
    // point outside it is answered by no card. A row's columns do not change once it is read.
    static void NoteTiming(const TplGeneralCard& row);
    [[gnu::always_inline]] static bool SomeRowTimes(eTimingType t, eActorType s) {
        const int w = TimingListen::Word(s);
        if (w < 0) return true;
        return (rowTimings_[static_cast<size_t>(w)].load(std::memory_order_relaxed) & TimingListen::Bit(t)) != 0;
    }

    // The shared record list for (star, level flag, awakening level); nullptr for a level flag other
    // than 0/1 or an awakening level outside 0..4.
    std::shared_ptr<const BattleEffectList> GetBattleEffect(int star, int haveLevel, int awakeningLv) const;
    // The same list as held by the row (a null pointer where GetBattleEffect answers nullptr).
    const std::shared_ptr<const BattleEffectList>& BattleEffectRef(int star, int haveLevel, int awakeningLv) const;
    // The record of the power that an effect 46 grants to other hand cards, or nullptr.
    std::shared_ptr<const BattleEffectModel> GetAddPower(int star, int haveLevel, int awakeningLv) const;
    // The cost as changed by code 1, or -1.
    int GetPower(int star, int haveLevel, int awakeningLv) const;
    // Groups are numbered 1..4.
    bool GetHaveEffect(int group, int effectValue, int haveLevel, int awakeningLv) const;
    BattleEffectModel& DealStar(int group, int star, BattleEffectModel& rec) const;
    BattleEffectModel& DealLevel(int group, BattleEffectModel& rec) const;
    BattleEffectModel& DealAwakening(int group, int awakeningLv, BattleEffectModel& rec) const;
    BattleEffectModel& DealEffectChange(int group, BattleEffectModel& rec, int code, float value, int dealType) const;
    // The record filled from a group's columns, before any step.
    BattleEffectModel MakeRecord(int group) const;

    std::string GetTimingDesc() const;
    std::string GetName() const;
    bool isTimingTargetMatch(eActorType side) const;
    int GetNpcInformationEffectId() const;

    static const Json::FieldTable<TplGeneralCard>& Fields();

private:
    using IntCol = int TplGeneralCard::*;
    using FloatCol = float TplGeneralCard::*;
    static constexpr IntCol kEffect[4] = {&TplGeneralCard::effect1, &TplGeneralCard::effect2, &TplGeneralCard::effect3,
                                          &TplGeneralCard::effect4};
    static constexpr IntCol kTarget[4] = {&TplGeneralCard::target1, &TplGeneralCard::target2, &TplGeneralCard::target3,
                                          &TplGeneralCard::target4};
    static constexpr IntCol kTrigger[4] = {&TplGeneralCard::trigger1, &TplGeneralCard::trigger2,
                                           &TplGeneralCard::trigger3, &TplGeneralCard::trigger4};
    static constexpr IntCol kNumType[4] = {&TplGeneralCard::numType1, &TplGeneralCard::numType2,
                                           &TplGeneralCard::numType3, &TplGeneralCard::numType4};
    static constexpr IntCol kNumTarget[4] = {&TplGeneralCard::numTarget1, &TplGeneralCard::numTarget2,
                                             &TplGeneralCard::numTarget3, &TplGeneralCard::numTarget4};
    static constexpr FloatCol kNum[4] = {&TplGeneralCard::num1, &TplGeneralCard::num2, &TplGeneralCard::num3,
                                         &TplGeneralCard::num4};
    static constexpr IntCol kVariType[4] = {&TplGeneralCard::variType1, &TplGeneralCard::variType2,
                                            &TplGeneralCard::variType3, &TplGeneralCard::variType4};
    static constexpr IntCol kVari[4] = {&TplGeneralCard::vari1, &TplGeneralCard::vari2, &TplGeneralCard::vari3,
                                        &TplGeneralCard::vari4};
    static constexpr IntCol kStar[4] = {&TplGeneralCard::star2, &TplGeneralCard::star3, &TplGeneralCard::star4,
                                        &TplGeneralCard::star5};
    static constexpr FloatCol kStarValue[4] = {&TplGeneralCard::starValue2, &TplGeneralCard::starValue3,
                                               &TplGeneralCard::starValue4, &TplGeneralCard::starValue5};
    static constexpr IntCol kAwakening[4] = {&TplGeneralCard::awakening, &TplGeneralCard::awakening1,
                                             &TplGeneralCard::awakening2, &TplGeneralCard::awakening3};
    static constexpr FloatCol kAwakenValue[4] = {&TplGeneralCard::awakenValue, &TplGeneralCard::awakenValue1,
                                                 &TplGeneralCard::awakenValue2, &TplGeneralCard::awakenValue3};

    float TalentBonus(int group) const;
    void BuildLists() const;
    std::shared_ptr<const BattleEffectList> BuildList(int haveLevel, int star, int awakeningLv) const;
    void BuildAddPower() const;

    using Lists = std::array<std::array<std::array<std::shared_ptr<const BattleEffectList>, 5>, 5>, 2>;
    using Adds = std::array<std::array<std::array<std::shared_ptr<const BattleEffectModel>, 5>, 5>, 2>;
    // The lists made so far (null: not yet) and the talent bonus of each group, read at the first ask.
    struct ListTable {
        Lists lists;
        std::array<float, 4> bonus{};
    };
    mutable std::unique_ptr<ListTable> cardEffectListDic_;
    mutable std::unique_ptr<Adds> addPowerEffectDic_;
    mutable std::unique_ptr<std::vector<std::string>> npcInformations_;

    // Battles of other threads read and add to it.
    static inline std::array<std::atomic<uint64_t>, TimingListen::kWords> rowTimings_{};
};

}  // namespace Velmora
