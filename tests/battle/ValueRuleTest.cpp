/*
 * Checks the numbered value rules, which turn a power's base number into an effect value and into
 * card text. Most tests build a rule through Rule with a number or record, a base, a side and
 * sometimes a card, then compare its value or wording. Battle figures such as attack, health, hand
 * and played cards are written straight into the actors before the rule is asked. A null side
 * means the rule is used outside battle, where side-dependent rules count nothing and texts rest
 * on the base alone.
 */
#include <gtest/gtest.h>

#include "EffectTestKit.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

class ValueRuleTest : public EffectFixture {};

TEST_F(ValueRuleTest, FactoryMakesEveryNumberedRuleAndNothingElse) {
    // Comparing RuleNumber with n catches a factory branch that makes the wrong rule, which a null
    // check alone would miss. Number 25 is a gap inside the range.
    for (int n = 0; n <= 55; ++n) {
        auto ev = CardPowerEVFactroy::CreateEV(n);
        if (n == 25) {
            EXPECT_EQ(ev, nullptr);
            continue;
        }
        ASSERT_NE(ev, nullptr) << n;
        EXPECT_EQ(ev->RuleNumber(), n);
    }
    for (int n : {25, -1, 56, 1000}) EXPECT_EQ(CardPowerEVFactroy::CreateEV(n), nullptr) << n;
    // Both temporaries live until the end of the statement, so equal addresses could only mean one
    // shared object.
    EXPECT_NE(CardPowerEVFactroy::CreateEV(9).get(), CardPowerEVFactroy::CreateEV(9).get());
}

TEST_F(ValueRuleTest, BaseHelpersOfFractionalAndNegativeBases) {
    struct Case {
        float base;
        int baseInt, one, min1, baseNumDesc;
        const char* ev100;
        const char* valueText;
    };
    // For 0.3, one per N is 1 / 0.3 = 3.33, given as 3, and the whole part 0 is raised to 1 by the
    // Min1 helper. For -2.4 the whole part is floored to -3, while the texts drop the sign and
    // print 3 and 241%.
    const Case cases[] = {
        {0.5f, 0, 2, 1, 2, "50%", "0"},
        {0.3f, 0, 3, 1, 3, "30%", "0"},
        {2.5f, 2, 1, 2, 1, "250%", "2"},
        {-2.4f, -3, 1, 1, 0, "241%", "3"},  // floor(-240.00001),
    };
    for (const Case& c : cases) {
        auto ev = Rule(30, c.base, nullptr);
        SCOPED_TRACE(c.base);
        EXPECT_EQ(ev->GetBaseInfoInt(), c.baseInt);
        EXPECT_EQ(ev->GetNumInfoOne(), c.one);
        EXPECT_EQ(ev->GetNumInfoMin1(), c.min1);
        EXPECT_EQ(ev->GetEV100Str(), c.ev100);
        // The qualified name turns off virtual dispatch, so this checks the base class text
        // whatever rule 30 itself does.
        EXPECT_EQ(ev->CardPowerEV::GetDescEffectValue(), c.valueText);
        // Only positive bases are compared here, so the last count of the negative row is not
        // used.
        if (c.base > 0.0f) {
            EXPECT_EQ(ev->GetBaseNumDesc(), c.baseNumDesc);
        }
    }
    // A base that rounds to no hundredth gives 0 instead of dividing by zero.
    EXPECT_EQ(Rule(30, 0.004f, nullptr)->GetBaseNumDesc(), 0);
    EXPECT_EQ(Rule(30, 0.0f, nullptr)->GetBaseNumDesc(), 0);
}

TEST_F(ValueRuleTest, CurrentValueSuffixPrintsTheAbsoluteCount) {
    MakeBattle(1);
    auto ev = Rule(7, -0.05f, player);  // ceil(-0.05 x 100) = -5
    EXPECT_EQ(ev->getCountNum(true), -5);
    // The value keeps its sign for the calculation; only the printed text drops it.
    EXPECT_NE(ev->GetCurNumDesc().find("【当前:5】"), std::string::npos) << ev->GetCurNumDesc();
    EXPECT_EQ(ev->GetCurNumDesc().find("-5"), std::string::npos);
}

TEST_F(ValueRuleTest, TargetWordLeavesOutTheActingSideWhenAsked) {
    auto ev = Rule(6, 0.5f, nullptr);
    EXPECT_EQ(ev->getTargetEffectDesc(true), "");
    EXPECT_EQ(ev->getTargetEffectDesc(false), "己方");
}

TEST_F(ValueRuleTest, AttackAndDefenceSurplus) {
    MakeBattle(1);
    player->Model()->Atk = 12;
    enemy[0]->Model()->Def = 15;
    // The surplus does not go below 0: 12 - 15 adds nothing and leaves the base 4, while 20 - 15 =
    // 5 gives 4 + 5 = 9.
    EXPECT_EQ(Rule(1, 4.0f, player)->GetRealEffectValue(), 4);
    player->Model()->Atk = 20;
    EXPECT_EQ(Rule(1, 4.0f, player)->GetRealEffectValue(), 9);
    EXPECT_EQ(Rule(1, 4.0f, nullptr)->GetNoBattlingLeftNumInfo(), 4);

    player->Model()->Def = 10;
    enemy[0]->Model()->Atk = 4;
    // The same sum with the roles turned round: own defence 10 - enemy attack 4 = 6, plus 3 is 9.
    // Against attack 12 only the base is left.
    EXPECT_EQ(Rule(31, 3.0f, player)->GetRealEffectValue(), 9);
    enemy[0]->Model()->Atk = 12;
    EXPECT_EQ(Rule(31, 3.0f, player)->GetRealEffectValue(), 3);
    // The explanation line shows once however many powers use the rule.
    auto ev = Rule(31, 3.0f, player);
    const std::string line = ev->GetExplainInfo("");
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(ev->GetExplainInfo("x\n" + line), "");
}

TEST_F(ValueRuleTest, PlayedCardRulesCountThisRound) {
    MakeBattle(1);
    // This is a reference to the actor's own list, so each later assignment changes what the rules
    // count.
    auto& round = player->PlayCards(ePowerArea::Cur, false);
    round = {1, 1, 2};  // two blades, one fist
    auto nine = Rule(9, 2.0f, player);
    EXPECT_EQ(nine->GetRealEffectValue(), 4);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the words.
    EXPECT_EQ(nine->GetNumAboutDesc().rfind("本回合每打出过1张", 0), 0u) << nine->GetNumAboutDesc();
    EXPECT_EQ(nine->GetDescType(), eCardDescType::Front);

    round = {258, 1, 258};
    auto& rec = Record(33, 0.5f);
    rec.SetVariType(eVariType::CardId, 258);
    auto byId = Rule(rec, player);
    // Two plays of 258 at 0.5 each make 1; the other card is not counted.
    EXPECT_EQ(byId->GetRealEffectValue(), 1);
    EXPECT_NE(byId->GetNumAboutDesc().find("2张echo"), std::string::npos) << byId->GetNumAboutDesc();

    // Rule 39 counts the whole battle, rule 33 only this round.
    player->PlayCards(ePowerArea::All, false) = {258, 258, 258};
    // Emptying this round while the battle list holds three makes the two rules give different
    // answers, 3 and 0.
    round.clear();
    auto& whole = Record(39, 1.0f);
    whole.SetVariType(eVariType::CardId, 258);
    CardModel card(1);
    EXPECT_EQ(Rule(whole, player, &card)->GetRealEffectValue(), 3);
    EXPECT_EQ(Rule(rec, player)->GetRealEffectValue(), 0);

    // Rule 55 ignores the base.
    round = {258, 258};
    EXPECT_EQ(Rule(55, 3.0f, player)->GetRealEffectValue(), 2);
}

TEST_F(ValueRuleTest, OnePerNTextsRoundAsTheirRuleSays) {
    // 1 / 0.34 is about 2.94: rule 17 rounds it to 3 cards, rule 22 cuts it to 2.
    EXPECT_NE(Rule(17, 0.34f, nullptr)->GetNumAboutDesc().find("每有3张"), std::string::npos);
    EXPECT_NE(Rule(22, 0.34f, nullptr)->GetNumAboutDesc().find("每有2张"), std::string::npos);
    EXPECT_EQ(Rule(19, 0.5f, nullptr)->GetNumAboutDesc(), "灼烧层数相关");
}

TEST_F(ValueRuleTest, StackAndHealthRules) {
    MakeBattle(1);
    Give(player, TplBuff::fireType, 1, 5);
    Give(player, TplBuff::iceType, 2, 5);
    Give(player, TplBuff::drugType, 3, 5);
    // All three have 5 x 0.5 = 2.5, which rule 19 rounds up and rules 20 and 21 cut down.
    EXPECT_EQ(Rule(19, 0.5f, player)->GetRealEffectValue(), 3);
    EXPECT_EQ(Rule(20, 0.5f, player)->GetRealEffectValue(), 2);
    EXPECT_EQ(Rule(21, 0.5f, player)->GetRealEffectValue(), 2);

    player->Model()->CurHp = 33;
    // 33 x 0.1 = 3.3 is rounded up to 4.
    EXPECT_EQ(Rule(6, 0.1f, player)->GetRealEffectValue(), 4);

    player->Model()->MaxHp = 200;
    player->Model()->CurHp = 135;
    // Lost health is counted in shares of the maximum: 200 - 135 = 65, and 65 / 20 = 3.25 gives 3
    // full shares.
    EXPECT_EQ(Rule(36, 0.1f, player)->GetRealEffectValue(), 3);
    // A share of no HP counts nothing instead of dividing by zero.
    EXPECT_EQ(Rule(36, 0.0f, player)->GetRealEffectValue(), 0);
    player->Model()->CurHp = 200;
    EXPECT_EQ(Rule(36, 0.1f, player)->GetRealEffectValue(), 0);
}

TEST_F(ValueRuleTest, HandAndEnemyCounts) {
    MakeBattle(3);
    for (int i = 0; i < 7; ++i) player->GetListHand().push_back(Card(1));
    // The rule counts the cards missing from a hand of 10: 7 held give 3, and 10 held give 0.
    EXPECT_EQ(Rule(43, 1.0f, player)->GetRealEffectValue(), 3);
    for (int i = 0; i < 3; ++i) player->GetListHand().push_back(Card(2));
    EXPECT_EQ(Rule(43, 1.0f, player)->GetRealEffectValue(), 0);

    // Enemies are counted even without a side: 3 x 2 = 6, and 3 x 0.5 = 1.5 is cut to 1.
    EXPECT_EQ(Rule(45, 2.0f, nullptr)->GetRealEffectValue(), 6);
    EXPECT_EQ(Rule(45, 0.5f, nullptr)->GetRealEffectValue(), 1);
}

TEST_F(ValueRuleTest, FreePlayCounterBelongsToTheFirstUser) {
    MakeBattle(1);
    CardModel card(1);
    card.FreePlayDaoJianCount = 2;
    auto ev = Rule(54, 5.0f, player, &card);
    EXPECT_EQ(ev->getCountNum(true), 2);  // shown only: kept
    // The real value takes the counter and sets it to 0, so a second use gets nothing. The base 5
    // is not multiplied in.
    EXPECT_EQ(ev->GetRealEffectValue(), 2);
    EXPECT_EQ(ev->GetRealEffectValue(), 0);
    EXPECT_EQ(card.FreePlayDaoJianCount, 0);
}

TEST_F(ValueRuleTest, RulesThatNeedASideYieldZeroOutsideBattle) {
    for (int n : {4, 5, 6, 7, 8, 17, 19, 23, 24, 32, 36, 41, 43, 46, 47, 55}) {
        auto ev = Rule(n, 0.5f, nullptr);
        EXPECT_EQ(ev->getCountNum(true), 0) << n;
    }
    // Rule 0 shows its base number in and out of battle, and a fraction as a percentage.
    EXPECT_EQ(Rule(0, 3.0f, nullptr)->GetNoBattlingLeftNumInfo(), 3);
    EXPECT_EQ(Rule(0, 0.25f, nullptr)->GetDescEffectValue(), "25%");
}

}  // namespace
}  // namespace Velmora::Test
