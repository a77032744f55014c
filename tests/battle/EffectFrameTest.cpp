/*
 * Checks how DealCardPower spreads one power record over the sides of a battle and which number it
 * then reads. RecordingEffect notes the side and kind of each per-side call instead of acting, and
 * Run returns those calls in order, so one comparison covers the sides, the kinds and the
 * sequence. The later tests look at the number itself, which comes from a value rule held in ev,
 * or from the record's base when no battle is running.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "EffectTestKit.h"

namespace Velmora::Test {
namespace {

// Records each side and kind the fan-out hands over.
class RecordingEffect : public DealCardPower {
public:
    std::vector<std::pair<BattleActorCtr*, eActorType>> calls;
    // Nothing is applied to the side, so one battle can serve several runs without their results
    // mixing.
    void Deal(BattleActorCtr* side, eActorType kind) override { calls.emplace_back(side, kind); }
    using DealCardPower::Deal;
};

// Reports a finished battle, which makes the effects stop asking their value rules.
class OverFlow : public IEffectBattleFlow {
public:
    bool BattleIsOver() const override { return true; }
};

class EffectFrameTest : public EffectFixture {
protected:
    using Calls = std::vector<std::pair<BattleActorCtr*, eActorType>>;
    // Pass a result to look at the marks the fan-out leaves on it; otherwise a local one is used
    // and dropped. The returned pointers belong to the battle and are good only while it stands.
    Calls Run(BattleActorCtr* actor, eActorType op, DealPowerResultModel* result = nullptr) {
        auto& rec = Record(0, 1.0f);
        rec.SetOpActor(op);
        RecordingEffect e;
        DealPowerResultModel own(actor);
        e.Deal(actor, &rec, result ? result : &own);
        return e.calls;
    }
};

TEST_F(EffectFrameTest, FactoryYieldsNothingForNumbersWithoutAClass) {
    auto zero = DealCardPowerFactroy::GetDeal(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_NE(dynamic_cast<DealCardPower0*>(zero.get()), nullptr);
    // The first object is still alive, so a different address proves that each request builds a
    // new effect.
    EXPECT_NE(DealCardPowerFactroy::GetDeal(0).get(), zero.get());
    // A number without a class gives null, not a do-nothing effect, so callers have to test the
    // pointer.
    for (int n : {67, 74, 100, 120, -1}) EXPECT_EQ(DealCardPowerFactroy::GetDeal(n), nullptr) << n;
}

TEST_F(EffectFrameTest, DoubleResolvesOnTheActorThenItsOpponent) {
    MakeBattle(2);
    DealPowerResultModel result(player);
    EXPECT_EQ(Run(player, eActorType::Double, &result),
              (Calls{{player, eActorType::Self}, {enemy[0], eActorType::Other}}));
    // The fan-out also marks the result as double, which later steps can read from it.
    EXPECT_TRUE(result.isDouble);
}

TEST_F(EffectFrameTest, AllyAllOfThePlayerResolvesThreeTimesOnThePlayer) {
    MakeBattle(1);
    // The player has no allies beside it, so the two ally calls fall back on the player and the
    // self call follows.
    EXPECT_EQ(Run(player, eActorType::AllyAll),
              (Calls{{player, eActorType::Ally}, {player, eActorType::Ally}, {player, eActorType::Self}}));
}

TEST_F(EffectFrameTest, AllyAllOfAnEnemySkipsTheSelectedEnemy) {
    MakeBattle(3);  // A selected
    // B acts while A is selected: A gets no call, B and C are resolved as allies, and B comes once
    // more as itself.
    EXPECT_EQ(Run(enemy[1], eActorType::AllyAll),
              (Calls{{enemy[1], eActorType::Ally}, {enemy[2], eActorType::Ally}, {enemy[1], eActorType::Self}}));

    // With C gone there is one ally call fewer, and B is still resolved both as ally and as
    // itself.
    DreamBattleMng::Instance().Right().pop_back();  // only A and B stand
    EXPECT_EQ(Run(enemy[1], eActorType::AllyAll), (Calls{{enemy[1], eActorType::Ally}, {enemy[1], eActorType::Self}}));
}

TEST_F(EffectFrameTest, DeadAllyWithoutADeathResolvesOnNothing) {
    MakeBattle(2);
    // Nobody has died, so there is no target, and the fan-out makes no call instead of falling
    // back on another side.
    EXPECT_TRUE(Run(enemy[1], eActorType::DeadAlly).empty());
}

TEST_F(EffectFrameTest, EnemyAllWalksTheEnemyListWhoeverActs) {
    MakeBattle(3);
    // The order is that of the enemy list, and an acting enemy is hit by its own power like the
    // others.
    const Calls all{{enemy[0], eActorType::EnemyAll}, {enemy[1], eActorType::EnemyAll}, {enemy[2], eActorType::EnemyAll}};
    EXPECT_EQ(Run(player, eActorType::EnemyAll), all);
    EXPECT_EQ(Run(enemy[2], eActorType::EnemyAll), all);
}

TEST_F(EffectFrameTest, OtherKindsResolveOnTheOpponent) {
    MakeBattle(2);
    EXPECT_EQ(Run(player, eActorType::Other), (Calls{{enemy[0], eActorType::Other}}));
    // The kind is handed over unchanged even where the side is the same, so an effect can still
    // tell Enemy2 from Other.
    EXPECT_EQ(Run(player, eActorType::Enemy2), (Calls{{enemy[0], eActorType::Enemy2}}));
    EXPECT_EQ(Run(enemy[1], eActorType::Other), (Calls{{player, eActorType::Other}}));
}

// A card's power fans out as a record without a card does: the same sides and kinds, the same resolutions
// told, the same target kind left on the battle and the same side for the value rule, whichever side the
// value is read for and whatever the acting kind.
TEST_F(EffectFrameTest, CardEntryFansOutAsTheRecordEntry) {
    MakeBattle(2);
    // Static, so that the hook can count into it without a capture.
    static int told = 0;
    DealCardPower::onResolve = [](int) { ++told; };
    struct Unhook {
        // Clears the hook on every way out of the test, so later tests don't count into this one's
        // total.
        ~Unhook() { DealCardPower::onResolve = nullptr; }
    } unhook;
    const auto card = std::make_shared<CardModel>(1);
    auto& mng = DreamBattleMng::Instance();
    struct Seen {
        Calls calls;
        int told;
        eActorType target;
        BattleActorCtr* valueSide;
        // Compares all four fields, so a single check covers the calls, the count, the target kind
        // and the value side.
        bool operator==(const Seen&) const = default;
    };
    const auto run = [&](BattleActorCtr* actor, const BattleEffectModel& rec, bool withCard) {
        RecordingEffect e;
        DealPowerResultModel result(actor);
        // Both are reset before each run; otherwise a value left by the first run could make the
        // second look equal.
        told = 0;
        mng.targetType = eActorType::None;
        if (withCard)
            e.Deal(actor, card.get(), &rec, &result);
        else
            e.Deal(actor, &rec, &result);
        // A missing value rule is recorded as a null side instead of being read through.
        return Seen{e.calls, told, mng.targetType, e.ev ? e.ev->selfActor : nullptr};
    };
    using A = eActorType;
    const A kinds[] = {A::Other, A::Enemy1, A::EnemyRight, A::None, A::Self, A::Double, A::EnemyAll, A::Ally, A::AllyAll};
    for (BattleActorCtr* actor : {static_cast<BattleActorCtr*>(player), static_cast<BattleActorCtr*>(enemy[1])})
        for (A valueSide : {A::Self, A::Other, A::Ally})
            for (A op : kinds) {
                // An enemy's ally is drawn at random: left to the tests of the draw.
                if (actor != player && (valueSide == A::Ally || op == A::Ally || op == A::AllyAll)) continue;
                auto& rec = Record(0, 1.0f, valueSide);
                rec.SetOpActor(op);
                const Seen plain = run(actor, rec, false), withCard = run(actor, rec, true);
                EXPECT_EQ(withCard, plain) << static_cast<int>(valueSide) << " " << static_cast<int>(op)
                                           << (actor == player ? " player" : " enemy");
                // Two empty lists would compare equal, so this makes sure the fan-out really
                // reached a side.
                EXPECT_FALSE(withCard.calls.empty());
            }
}

TEST_F(EffectFrameTest, TotalDamageRuleIsLoweredByTheDamageOfThisPlay) {
    MakeBattle(1);
    player->Model()->curRoundAttackDamage = 10;
    auto& rec = Record(24, 1.0f);
    // The round's total is 10. With 7 dealt by this play 3 remain; with 12 the difference would be
    // -2 and the result stops at 0.
    for (auto [dealt, expected] : {std::pair{7, 3}, {12, 0}}) {
        DealPowerResultModel result(player);
        // Damage is booked as a negative change of the other side's HP, hence the minus sign.
        result.OpInfo(eActorType::Other, eBattleResoultType::Hp, -dealt);
        RecordingEffect e;
        e.Deal(player, &rec, &result);
        EXPECT_EQ(e.GetNumInt(), expected) << dealt;
    }
}

TEST_F(EffectFrameTest, NumbersOutsideBattleAndWithoutARule) {
    MakeBattle(1);
    player->Model()->MaxHp = 100;
    auto& rec = Record(7, 0.5f);
    RecordingEffect outside;
    // Without a side there is no battle to read from, so the number is the record's base.
    outside.Init(&rec, nullptr);
    EXPECT_EQ(outside.GetNumInt(), outside.GetBaseNumInt());

    RecordingEffect inside;
    inside.Deal(player, &rec, nullptr);
    // Rule 7 takes its share of the maximum HP here: 0.5 x 100 = 50.
    EXPECT_EQ(inside.GetNumInt(), 50);
    SetEffectBattleFlow(std::make_shared<OverFlow>());
    EXPECT_EQ(inside.GetNumInt(), 0);  // the base number of 0.5
    SetEffectBattleFlow(nullptr);

    RecordingEffect none;
    // Value rule 25 has no class, so ev stays null and the number is 0 although the base is 3.
    none.Deal(player, &Record(25, 3.0f), nullptr);
    EXPECT_EQ(none.ev, nullptr);
    EXPECT_EQ(none.GetNumInt(), 0);
    EXPECT_EQ(none.GetCurNumInfo(), "");
    // No value shows as a list with a lone -1, not as an empty list, so reading its first element
    // stays valid.
    EXPECT_EQ(none.GetLeftValueInfo(eCardRightType::addAp), std::vector<int>{-1});
}

TEST_F(EffectFrameTest, SkillEntryKeepsTheSkillAndTheValueSideFollowsTheRecord) {
    MakeBattle(1);
    SkillModel skill(1, 1, 0);
    auto& rec = Record(0, 2.0f, eActorType::Other);
    RecordingEffect e;
    e.DealSkill(player, &skill, &rec, nullptr, 7);
    EXPECT_EQ(e.skillInfo, &skill);
    ASSERT_NE(e.ev, nullptr);
    // The player acts, but the record names the other side as value side, so the rule reads the
    // enemy.
    EXPECT_EQ(e.ev->selfActor, enemy[0]);
    EXPECT_EQ(e.ev->skill, &skill);
    // The triggers belong to the result, so with a null result there are none until one is set.
    EXPECT_EQ(e.GettTriggers(), nullptr);

    DealPowerResultModel result(player);
    e.SetReturnResoultModel(&result);
    ASSERT_NE(e.GettTriggers(), nullptr);
    EXPECT_EQ(e.GettTriggers(), result.triggers.get());
}

}  // namespace
}  // namespace Velmora::Test
