/*
 * Checks the battle effect record on small hand-built examples: its chained setters, the rules
 * that hide or remap its value type, and the static queries over lists of records. The effect
 * numbers matter, because the damage rules treat 16 and 28 differently from 7.
 */
#include <gtest/gtest.h>

#include <map>

#include "templates/BattleEffectModel.h"

namespace Velmora {
namespace {

using A = eActorType;

// Sets the actor explicitly, because a new record starts with actor None, as the first test
// checks.
std::shared_ptr<const BattleEffectModel> Rec(int effect, A actor = A::Other) {
    auto r = std::make_shared<BattleEffectModel>(effect);
    r->SetOpActor(actor);
    return r;
}

// Setting the trigger None must leave Now in the field, so code that reads it does not meet None
// after this setter.
TEST(BattleEffectModelTest, BuilderChainAndTriggerNoneReadsNow) {
    BattleEffectModel r(16);
    r.SetOpActor(A::Other)
        .SetTriggerTime(eTriggerCondition::None)
        .SetEffectValueInfo(1, A::Self, 2.5f)
        .SetVariType(eVariType::CardType, 11);
    EXPECT_EQ(r.TriggerCon, eTriggerCondition::Now);
    EXPECT_EQ(r.EffectValueType, 1);
    EXPECT_EQ(r.EffectValueActor, A::Self);
    EXPECT_EQ(r.NowEffectValue, 2.5f);
    EXPECT_EQ(r.StartEffectValue, 0.0f);  // the value setter leaves the starting value alone
    EXPECT_EQ(r.VariType, eVariType::CardType);
    EXPECT_EQ(r.VariValue, 11);
    EXPECT_EQ(BattleEffectModel(5).OpActor, A::None);
}

TEST(BattleEffectModelTest, VariableIsHiddenFromEffectsForRulesThatCountByIt) {
    BattleEffectModel r(16);
    r.SetVariType(eVariType::CardType, 2).SetEffectValueInfo(33, A::Self, 1.0f);
    EXPECT_EQ(r.GetVariType(false), eVariType::None);
    EXPECT_EQ(r.GetVariType(true), eVariType::CardType);
    // Assigned directly, so the variable type set above stays in place and only the value type
    // decides: 33 and 39 hide it, 1 shows it.
    r.EffectValueType = 39;
    EXPECT_EQ(r.GetVariType(false), eVariType::None);
    r.EffectValueType = 1;
    EXPECT_EQ(r.GetVariType(false), eVariType::CardType);
}

// The map turns value type 0, which a new record has, into 1. Effect 16 follows it; effect 7 keeps
// 0 despite the same map, and without a map nothing changes.
TEST(BattleEffectModelTest, RemapAppliesOnlyToDamageWithACard) {
    const std::map<int, int> remap{{0, 1}};
    BattleEffectModel damage(16), armour(7);
    EXPECT_EQ(damage.GetEffectValueType(&remap), 1);
    EXPECT_EQ(damage.GetEffectValueType(nullptr), 0);
    EXPECT_EQ(armour.GetEffectValueType(&remap), 0);
    damage.EffectValueType = 5;  // no entry
    EXPECT_EQ(damage.GetEffectValueType(&remap), 5);
}

TEST(BattleEffectModelTest, DamageAimedAtSelfIsNoDamage) {
    auto self = Rec(16, A::Self);
    EXPECT_FALSE(self->HaveDamage());
    EXPECT_FALSE(BattleEffectModel::GetHaveDamage(*self));
    const BattleEffectList selfOnly{self, Rec(7)};
    EXPECT_FALSE(BattleEffectModel::GetHaveDamage(&selfOnly));
    EXPECT_FALSE(BattleEffectModel::ToOtherDamage(&selfOnly));
    // The self-aimed 16 still counts for nothing here; the 28 aimed at all enemies makes the
    // answer true.
    const BattleEffectList withNeiJing{self, Rec(28, A::EnemyAll)};
    EXPECT_TRUE(BattleEffectModel::ToOtherDamage(&withNeiJing));
    EXPECT_FALSE(BattleEffectModel::ToOtherDamage(nullptr));
    const BattleEffectList empty;
    EXPECT_FALSE(BattleEffectModel::GetHaveDamage(&empty));
}

TEST(BattleEffectModelTest, HaveChangeIgnoresValueSideAndStartValue) {
    BattleEffectModel a(16);
    a.SetOpActor(A::Other).SetEffectValueInfo(0, A::Self, 6.0f);
    BattleEffectModel b(a);
    EXPECT_FALSE(a.HaveChange(b));
    // Both differences stay in b for the later check, so the changed current value alone turns the
    // result to true.
    b.StartEffectValue = 3.0f;
    b.EffectValueActor = A::Other;
    EXPECT_FALSE(a.HaveChange(b));
    // Close to 6 but a distinct float, so a comparison with a tolerance this wide would fail the
    // test.
    b.NowEffectValue = 6.0001f;
    EXPECT_TRUE(a.HaveChange(b));
    BattleEffectModel c(a);
    c.OpActor = A::Self;
    EXPECT_TRUE(a.HaveChange(c));
}

// Group targets such as AllyAll stay as they are, and swapping twice restores the first actor.
TEST(BattleEffectModelTest, ChangeActorSwapsOnlySelfAndOther) {
    BattleEffectModel r(7);
    r.SetOpActor(A::AllyAll).ChangeActor();
    EXPECT_EQ(r.OpActor, A::AllyAll);
    r.SetOpActor(A::Self).ChangeActor();
    EXPECT_EQ(r.OpActor, A::Other);
    r.ChangeActor();
    EXPECT_EQ(r.OpActor, A::Self);
}

TEST(BattleEffectModelTest, ListQueries) {
    const BattleEffectList list{Rec(7), Rec(16), Rec(7, A::Self)};
    // Two records have effect 7; comparing the shared pointers proves that the first one is
    // returned, not merely an equal one.
    EXPECT_EQ(BattleEffectModel::HaveBattleEffect(&list, 7), list[0]);
    EXPECT_EQ(BattleEffectModel::HaveBattleEffect(&list, 10), nullptr);
    EXPECT_EQ(BattleEffectModel::HaveBattleEffect(nullptr, 7), nullptr);
    // The second argument acts as an index: with three records 2 is the last valid one, while 3,
    // -1 and a null list give false.
    EXPECT_TRUE(BattleEffectModel::HavePowerInfo(&list, 2));
    EXPECT_FALSE(BattleEffectModel::HavePowerInfo(&list, 3));
    EXPECT_FALSE(BattleEffectModel::HavePowerInfo(&list, -1));
    EXPECT_FALSE(BattleEffectModel::HavePowerInfo(nullptr, 0));
}

}  // namespace
}  // namespace Velmora
