/*
 * Checks how one battle side does its arithmetic on HP, armour, cost resources, attack and
 * defence, and which events and screen calls that arithmetic sets off. The tests mostly write
 * starting numbers straight into the model, call one operation on the side, then read back the
 * model and the recorded hooks. Hooks pile up within a test, so a check on the exact event list
 * needs them cleared first. Many expected values pin a limit or a rounding, so a changed number
 * here means changed battle behaviour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestKit.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

class BattleSideNumbersTest : public BattleSideFixture {
protected:
    // The base set-up has to come first; MakeBattle then provides the player and enemy[0] that the
    // tests use.
    void SetUp() override {
        BattleSideFixture::SetUp();
        MakeBattle(1);
    }
};

// Every screen call a floating number makes, in order.
class HudLogView : public IBattleSideView {
public:
    // Compared as a whole vector, so a missing, extra or reordered call fails just as a wrong
    // number does.
    std::vector<std::string> log;
    void ShowWordInfo(BattleActorCtr&, eBattleResoultType kind, int num) override {
        log.push_back("word " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(num));
    }
    void ShowIconInfo(BattleActorCtr&, eBattleResoultType kind, int num, float up) override {
        log.push_back("icon " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(num) + " " +
                      std::to_string(up));
    }
    void PlayBuff(BattleActorCtr&, eBuffType kind) override { log.push_back("effect " + std::to_string(static_cast<int>(kind))); }
    // The expected strings never contain " now", so a bar call made with that flag set fails the
    // comparison.
    void OpUserHp(int num, bool isUser, bool now, BattleActorCtr&) override {
        log.push_back("bar " + std::to_string(num) + (isUser ? " user" : " enemy") + (now ? " now" : ""));
    }
};

// Each kind of floating number, with a gain, a loss and zero, with and without its effect, on both sides: an
// icon for the stats (none for zero), the word, the HP kinds' effect and bar, the healed number's HP word.
TEST_F(BattleSideNumbersTest, FloatingNumbersMakeTheirScreenCalls) {
    // The test keeps its own pointer to the view so that it can read the log after handing the
    // view over.
    auto logView = std::make_shared<HudLogView>();
    SetBattleView(logView);
    using R = eBattleResoultType;
    const std::string heal = std::to_string(static_cast<int>(eBuffType::huixue));
    for (BattleActorCtr* side : {static_cast<BattleActorCtr*>(player), static_cast<BattleActorCtr*>(enemy[0])}) {
        const std::string who = side == player ? " user" : " enemy";
        // Walks the enum by value from 0, so a kind numbered after Carom would not be covered.
        for (int k = 0; k <= static_cast<int>(R::Carom); ++k)
            for (int num : {4, 0, -4})
                for (bool effect : {true, false}) {
                    const R kind = static_cast<R>(k);
                    const std::string n = std::to_string(num), word = "word " + std::to_string(k) + " " + n;
                    std::vector<std::string> want;
                    if (kind == R::Ap || kind == R::Mp || kind == R::Atk || kind == R::Gold || kind == R::Def) {
                        if (num != 0) want.push_back("icon " + std::to_string(k) + " " + n + " " + std::to_string(50.0f));
                    } else if (kind == R::Hp) {
                        want.push_back(word);
                        // Only a gain plays the effect: 4 with the effect on logs word, effect,
                        // bar, while 0 and -4 log word and bar.
                        if (num >= 1 && effect) want.push_back("effect " + heal);
                        want.push_back("bar " + n + who);
                    } else if (kind == R::HpHeal) {
                        // Two words come before the bar, its own kind and then Hp, and no effect
                        // is logged even when one is asked for.
                        want = {word, "word " + std::to_string(static_cast<int>(R::Hp)) + " " + n, "bar " + n + who};
                    } else {
                        want.push_back(word);
                    }
                    logView->log.clear();
                    side->ShowHudInfo(kind, num, effect);
                    EXPECT_EQ(logView->log, want) << k << " " << num << " " << effect << who;
                }
    }
}

TEST_F(BattleSideNumbersTest, AddMaxHpCases) {
    struct Case {
        int cur, max, change, wantCur, wantMax, ret;
    };
    // The return value is the change in current HP, not in max HP. At 30/30, -10 clips HP to 20
    // and returns -10; at 12/30 the same cut leaves HP alone and returns 0. A cut of 30 takes max
    // to 0 but keeps 1 HP, so 12 to 1 returns -11.
    const Case cases[] = {{30, 30, -10, 20, 20, -10}, {12, 30, -10, 12, 20, 0}, {12, 30, -30, 1, 0, -11}, {12, 30, 5, 17, 35, 5}};
    for (const Case& c : cases) {
        player->Model()->SetHpInfo(c.cur, c.max);
        EXPECT_EQ(player->addMaxHp(c.change), c.ret) << c.change;
        EXPECT_EQ(player->GetCurHp(), c.wantCur);
        EXPECT_EQ(player->GetMaxHp(), c.wantMax);
        // Max HP 0 (1 of 0) reads as a ratio of 0, never a division by zero.
        if (c.wantMax == 0) {
            EXPECT_EQ(player->getCurHpScale(), 0.0f);
        }
    }
    // Continues from the last case, 17/35: a max of 0 is ignored, while 5 pulls current HP down
    // with it.
    player->SetMaxHp(0);
    EXPECT_EQ(player->GetMaxHp(), 35);
    player->SetMaxHp(5);
    EXPECT_EQ(player->GetCurHp(), 5);
}

TEST_F(BattleSideNumbersTest, HealCapsAndFiresWithTheAskedAmount) {
    player->Model()->SetHpInfo(25, 30);
    // Only 5 HP fit under the cap, yet both the return value and the event payload stay at the 10
    // asked for.
    EXPECT_EQ(player->AddCurHp(10, true, false, nullptr), 10);
    EXPECT_EQ(player->GetCurHp(), 30);
    ASSERT_EQ(player->Count(eTimingType::AddHp), 1);
    EXPECT_EQ(std::get<int>(player->hooks.back().payload), 10);
    // The opponent hears it as the other side's event.
    ASSERT_EQ(enemy[0]->Count(eTimingType::AddHp), 1);
    EXPECT_EQ(enemy[0]->hooks.back().source, eActorType::Other);
}

TEST_F(BattleSideNumbersTest, CostResourceHooksAndLimits) {
    player->Model()->CurAp = 0;
    player->OpCurAp(3, false);
    EXPECT_EQ(player->Timings(), (std::vector<eTimingType>{eTimingType::AddAp, eTimingType::AddMp}));
    player->hooks.clear();
    player->OpMp(3, false);
    EXPECT_EQ(player->Timings(), (std::vector<eTimingType>{eTimingType::AddMp, eTimingType::AddAp}));
    player->hooks.clear();
    player->OpLan(-3, false);
    EXPECT_EQ(player->Timings(), (std::vector<eTimingType>{eTimingType::CutAp, eTimingType::LanZero}));
    // The loss keeps its sign in this payload, whereas a defence cut reports a positive amount.
    EXPECT_EQ(std::get<int>(player->hooks[0].payload), -3);

    player->Model()->CurAp = 3;
    // The flag decides whether the resource may go into debt: 3 - 5 stops at 0 without it and
    // reaches -2 with it.
    player->OpCurAp(-5, false);
    EXPECT_EQ(player->Model()->CurAp, 0);
    player->Model()->CurAp = 3;
    player->OpCurAp(-5, true);
    EXPECT_EQ(player->Model()->CurAp, -2);
    player->OpCurAp(2000000000, false);
    EXPECT_EQ(player->Model()->CurAp, BattleActorCtr::LanMaxValue);
}

TEST_F(BattleSideNumbersTest, AttackInSinglePrecision) {
    player->Model()->InitAtkInfo(15);
    Give(player, TplBuff::PoZhan, 2900);
    EXPECT_EQ(player->GetAtk(false), 7);

    TestSide* other = MakeSide(true);
    other->Model()->InitAtkInfo(10);
    other->Model()->addSkillInfo(5160);
    auto stacks = Give(other, 31, 3100, 25);
    EXPECT_EQ(other->GetAtk(false), 11);  // 12 when computed in double
    // The bonus does not grow in proportion: 25 stacks add 1 to the base 10, and sixteen times as
    // many add only 10.
    stacks->SetStack(400);
    EXPECT_EQ(other->GetAtk(false), 20);
    Give(other, 18, 1800, 1, -30.0f);
    EXPECT_EQ(other->GetAtk(true), 0);
}

TEST_F(BattleSideNumbersTest, RoundAttackFloorIsNotUndone) {
    player->Model()->InitAtkInfo(2);
    // Attack stops at 0, but the full -3 is remembered. Clearing the round takes that -3 back off,
    // so attack ends at 3, one above the 2 it began with.
    player->OpRoundAtk(-3);
    EXPECT_EQ(player->Model()->Atk, 0);
    EXPECT_EQ(player->Model()->RoundTempAtk, -3);
    EXPECT_EQ(player->Count(eTimingType::CutAtkOrDef), 0);
    player->ClearRoundAttribute();
    EXPECT_EQ(player->Model()->Atk, 3);
    EXPECT_EQ(player->Model()->RoundTempAtk, 0);

    player->Model()->SetDefInfo(4);
    // Defence also stops at 0, but here the event fires, carrying the 6 asked for and not the 4
    // actually lost.
    player->OpDef(-6);
    EXPECT_EQ(player->Model()->Def, 0);
    ASSERT_EQ(player->Count(eTimingType::CutAtkOrDef), 1);
    EXPECT_EQ(std::get<int>(player->hooks.back().payload), 6);
}

TEST_F(BattleSideNumbersTest, HpLossFiresTheRatioEvenBelowZero) {
    player->Model()->SetHpInfo(6, 10);
    // HP is not floored at 0: 6 - 10 leaves -4, and the event carries -4 / 10 = -0.4. The round's
    // damage total counts the full 10.
    EXPECT_EQ(player->CutHp(eHurtType::Normal, 10), 10);
    EXPECT_EQ(player->GetCurHp(), -4);
    ASSERT_EQ(player->Count(eTimingType::CurHpLessXxScale), 1);
    EXPECT_FLOAT_EQ(std::get<float>(player->hooks.back().payload), -0.4f);
    EXPECT_EQ(player->Model()->curRoundGetDamage, 10);
    // A negative amount is logged and taken as its absolute value.
    player->CutHp(eHurtType::Normal, -2);
    EXPECT_EQ(player->GetCurHp(), -6);
}

TEST_F(BattleSideNumbersTest, ArmourHooksAndFakeDeathGuards) {
    player->AddExtraHp(5, true, nullptr);
    EXPECT_EQ(player->GetExtraHp(), 5);
    EXPECT_EQ(player->Count(eTimingType::AddExtraHp), 1);
    player->CutExtraHp(2, true);
    EXPECT_EQ(player->Count(eTimingType::ExtraHpZero), 0);
    // Only 3 armour is left, so a cut of 9 empties it; ExtraHpZero fires once and ExtraHpBreak
    // comes last.
    player->CutExtraHp(9, true);
    EXPECT_EQ(player->GetExtraHp(), 0);
    EXPECT_EQ(player->Timings().back(), eTimingType::ExtraHpBreak);
    EXPECT_EQ(player->Count(eTimingType::ExtraHpZero), 1);

    enemy[0]->Model()->SetHpInfo(80);
    // Once faked dead, the side refuses armour, healing and max HP alike, each call returning 0.
    enemy[0]->FakeDead();
    EXPECT_EQ(enemy[0]->AddExtraHp(3, true, nullptr), 0);
    EXPECT_EQ(enemy[0]->AddCurHp(3, true, false, nullptr), 0);
    EXPECT_EQ(enemy[0]->addMaxHp(3), 0);
}

}  // namespace
}  // namespace Velmora::Test
