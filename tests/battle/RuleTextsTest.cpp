#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "battle/effects/DealCardPowers0to15.h"
#include "battle/effects/DealCardPowers21to29.h"
#include "battle/effects/DealCardPowers30to51.h"
#include "core/QExtend.h"
#include "text/QLangeage.h"

namespace Velmora::Test {
namespace {

std::string Hi(const std::string& s) { return QExtend::ChangeStrColor(s, "#d38058FF"); }

class RuleTextsTest : public EffectFixture {
protected:
    std::shared_ptr<BattleEffectModel> Shared(int effect, eActorType op, float base, int rule = 0,
                                              eTriggerCondition con = eTriggerCondition::Now) {
        auto rec = std::make_shared<BattleEffectModel>(effect);
        rec->SetEffectValueInfo(rule, eActorType::Self, base);
        rec->SetOpActor(op);
        rec->TriggerCon = con;
        return rec;
    }
    std::string Sentence(const BattleEffectModel& rec, BattleActorCtr* side = nullptr) {
        return DealCardPowerFactroy::GetBattleEffectModelDesc(side, &rec);
    }
};

TEST_F(RuleTextsTest, ConditionPrefixes) {
    // A keyword condition is highlighted with its colon; a round start is joined as it stands.
    auto chase = Shared(3, eActorType::Self, 2.0f, 0, eTriggerCondition::Chase);
    // who(true) leaves out the acting side itself.
    EXPECT_EQ(Sentence(*chase), Hi(QLangeage::TranTriggerConditionToStr(eTriggerCondition::Chase) + ":") + "获得2攻击");
    auto start = Shared(3, eActorType::Self, 2.0f, 0, eTriggerCondition::RoundStart);
    EXPECT_EQ(Sentence(*start), QLangeage::TranTriggerConditionToStr(eTriggerCondition::RoundStart) + "获得2攻击");
    // A power without a sentence writes nothing, not even its prefix.
    auto none = Shared(0, eActorType::Self, 2.0f, 0, eTriggerCondition::Chase);
    EXPECT_EQ(Sentence(*none), "");
}

TEST_F(RuleTextsTest, HandPassivePrefixNamesTheTimingOfTheCardsRow) {
    LoadTplKinds({{eTplType::CardInfo, R"([{"id":7,"name":"seven","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                  {eTplType::GeneralCard, R"([{"id":7,"timing":1,"timingTarget":2,"effect1":3,"target1":1,"trigger1":16,"num1":2}])"}},
                 factory_);
    auto card = std::make_shared<CardModel>(7);
    auto powers = card->GetPowers();
    ASSERT_TRUE(powers && !powers->empty());
    DealCardPower3 e;
    e.Init(card.get(), (*powers)[0].get(), nullptr);
    const std::string timing = QLangeage::TranInfoToStr(eTimingType::RoundStart, card->Gen().get());
    EXPECT_EQ(e.GetRealDescInfo(), "若此牌在手牌中，敌方" + timing + "时:" + "获得2攻击");
}

TEST_F(RuleTextsTest, NumberTextWithoutARuleIsAQuestionMark) {
    auto rec = Shared(3, eActorType::Self, 2.0f, 25);  // rule 25 has no class
    DealCardPower3 e;
    e.Init(rec.get(), nullptr);
    EXPECT_EQ(e.getNumDesc(), "?");
    EXPECT_EQ(e.GetCurNumInfo(), "");
}

TEST_F(RuleTextsTest, PowerListsJoinWithSemicolonsAndSkipEffectZero) {
    BattleEffectList list{Shared(0, eActorType::Self, 1.0f), Shared(3, eActorType::Self, 2.0f),
                          Shared(43, eActorType::Other, -1.0f)};
    EXPECT_EQ(DealCardPowerFactroy::GetDescInfoByPowers(list, nullptr), "获得2攻击；敌方失去1防御");
}

TEST_F(RuleTextsTest, CheckLanSwapsTheResourceWord) {
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("获得2怒气，怒气", true), "获得2真气，真气");
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("获得2怒气", false), "获得2怒气");
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("获得2真气", false), "获得2怒气");
    EXPECT_EQ(DealCardPowerFactroy::CheckLan("", true), "");
}

TEST_F(RuleTextsTest, PowerValueOfAMissingPowerIsEmpty) {
    LoadTplKinds({{eTplType::GeneralCard, R"([{"id":7,"timing":0,"effect1":3,"target1":1,"trigger1":1,"num1":4}])"}},
                 factory_);
    EXPECT_EQ(DealCardPowerFactroy::GePowerValue(7, 3, nullptr), "4");
    EXPECT_EQ(DealCardPowerFactroy::GePowerValue(7, 5, nullptr), "");
    EXPECT_EQ(DealCardPowerFactroy::GePowerValue(99, 3, nullptr), "");
}

TEST_F(RuleTextsTest, DamageBadgeTotalKeepsToTheRoundCap) {
    MakeBattle(1);
    TestSide* other = enemy[0];
    other->OpExtraHp(3, true);
    Give(other, 35, 3500, 1, 0.5f);  // cap: ceil(0.5 x 100) = 50
    other->Model()->curRoundGetDamageUseGangTi = 45;
    BattleEffectList list{Shared(16, eActorType::Other, 6.0f), Shared(16, eActorType::Other, 4.0f)};
    EXPECT_EQ(DealCardPowerFactroy::GetCardLeftInfo(&list, player, eCardRightType::damage), 8);
    EXPECT_EQ(DealCardPowerFactroy::GetCardLeftInfo(nullptr, player, eCardRightType::damage), 0);
    // Powers that feed another badge add nothing.
    EXPECT_EQ(DealCardPowerFactroy::GetCardLeftInfo(&list, player, eCardRightType::addAp), 0);
}

TEST_F(RuleTextsTest, StackScalingShowsTheFactorAsAShortDecimal) {
    for (auto [base, shown] : {std::pair{1.0f, "x2"}, {0.5f, "x1.5"}, {32.33333f, "x33.33333"}}) {
        auto rec = Shared(36, eActorType::Other, base);
        rec->SetVariType(eVariType::BuffType, 11);
        DealCardPower36 e;
        e.Init(rec.get(), nullptr);
        EXPECT_EQ(e.getRealDescInfo(), "使敌方当前的frost层数" + Hi(shown)) << base;
    }
}

TEST_F(RuleTextsTest, MemberSentences) {
    struct Case {
        int effect;
        eActorType op;
        float base;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1, eActorType::Self, 2.0f, "抽2张牌"},
        {5, eActorType::Other, 6.0f, "敌方获得6气血"},
        {14, eActorType::Other, 1.0f, "敌方" + Hi("丢弃") + "1张手牌"},
        {21, eActorType::Other, 1.0f, "使敌方获得1张陷阱卡"},
        {25, eActorType::Self, 0.3f, Hi("虹吸")},
        {30, eActorType::Other, 0.5f, Hi("破甲")},
        {33, eActorType::Other, 2.0f, "吸取对手2真气和怒气"},
        {40, eActorType::Self, 0.0f, Hi("循环")},
        {42, eActorType::Self, 0.0f, "伤害翻倍"},
        {48, eActorType::Other, 1.0f, "触发敌方中毒效果"},
        {48, eActorType::Other, 3.0f, "触发敌方3次中毒效果"},
        {50, eActorType::Self, 0.0f, "清除己方身上所有减益效果"},
        {16, eActorType::Other, 6.0f, "对敌方造成6普通伤害"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sentence(*Shared(c.effect, c.op, c.base)), c.text) << c.effect;
}

TEST_F(RuleTextsTest, KeywordExplanations) {
    EXPECT_EQ(DealCardPower15::GetExplainInfoH(), Hi("移除") + ":从本局战斗中移除卡牌");
    EXPECT_EQ(DealCardPower40::GetRealInfo(),
              Hi("循环") + ":此牌在进入" + Hi("弃牌堆") + "时，立即回到" + Hi("抽牌堆") + "顶");
    EXPECT_EQ(DealCardPower29::GetRealInfo(), Hi("共鸣") + ":每打出一张同职业卡牌，此牌消耗的怒气-1");
    auto rec = Shared(25, eActorType::Self, 0.3f);
    EXPECT_EQ(DealCardPowerFactroy::GetBattleEffectExplainInfo(nullptr, rec.get()),
              Hi("虹吸") + ":造成的伤害30%转化为己方气血");
    // Every keyword member answers the keyword text.
    for (int n : {25, 26, 27, 28, 29, 30, 40, 41, 42, 47, 51})
        EXPECT_FALSE(DealCardPowerFactroy::GetDeal(n)->KeywordRealInfo().empty()) << n;
}

TEST_F(RuleTextsTest, JoinedCardTextAndRepeatedExplanationLines) {
    EXPECT_EQ(DealCardPowerFactroy::TranConToDesc({}), "");
    EXPECT_EQ(DealCardPowerFactroy::TranConToDesc({"a", "b"}), "\r\na" + QExtend::ChangeSize("\r\n\r\n", 10) + "b\r\n");

    LoadTplKinds({{eTplType::CardInfo, R"([{"id":8,"name":"eight","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                  {eTplType::GeneralCard,
                   R"([{"id":8,"timing":0,"effect1":40,"target1":1,"trigger1":1,"effect2":40,"target2":1,"trigger2":1,
                        "effect3":51,"target3":1,"trigger3":1}])"}},
                 factory_);
    auto card = std::make_shared<CardModel>(8);
    const auto lines = DealCardPowerFactroy::GetExplainInfo(card.get(), nullptr);
    // The card's powers come in their display order (ethereal before recycle).
    EXPECT_EQ(lines, (std::vector<std::string>{DealCardPower51::GetRealInfo(), DealCardPower40::GetRealInfo()}));
    EXPECT_EQ(DealCardPowerFactroy::GetDescInfo(card.get(), nullptr, nullptr),
              (std::vector<std::string>{Hi("虚无"), Hi("循环"), Hi("循环")}));
}

}  // namespace
}  // namespace Velmora::Test
