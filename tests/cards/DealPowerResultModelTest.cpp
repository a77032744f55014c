#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CardsFixture.h"
#include "cards/DealPowerResultModel.h"

namespace Velmora::Test {
namespace {

using A = eActorType;
using R = eBattleResoultType;

// A player and three enemies with actor indices 1..3 placed out of order in the enemy list.
class DealPowerResultModelTest : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        player = FakeSide(tokens[0]);
        for (int i = 0; i < 3; ++i) enemy[i] = FakeSide(tokens[i + 1]);
        auto& h = CardHooks();
        h.GetAnotherCtr = [this](BattleActorCtr* s) { return s == player ? enemy[1] : player; };
        h.GetTargetCtr = [this](BattleActorCtr* s, bool, int) { return s == player ? player : enemy[2]; };
        h.GetTargetRight = [this](BattleActorCtr* s) { return s == enemy[1] ? enemy[2] : nullptr; };
        h.GetAnotherCtrs = [this](BattleActorCtr* s) {
            return s == player ? std::vector<BattleActorCtr*>{enemy[2], enemy[0], enemy[1]}
                               : std::vector<BattleActorCtr*>{player};
        };
        h.GetActorIndex = [this](BattleActorCtr* s) {
            for (int i = 0; i < 3; ++i)
                if (s == enemy[i]) return i + 1;
            return 0;
        };
    }

    int tokens[4] = {};
    BattleActorCtr* player = nullptr;
    BattleActorCtr* enemy[3] = {};
};

TEST_F(DealPowerResultModelTest, SidesAreLookedUpAtConstruction) {
    DealPowerResultModel r(player);
    EXPECT_EQ(r.attacker, player);
    EXPECT_EQ(r.other, enemy[1]);
    EXPECT_EQ(r.attackerAlly, player);
    EXPECT_EQ(r.otherAlly, enemy[2]);
    EXPECT_EQ(r.otherRight, enemy[2]);
    EXPECT_EQ(r.enemies.size(), 3u);
    EXPECT_EQ(r.state, eAnimState::None);
    EXPECT_EQ(r.target, A::None);
    EXPECT_EQ(r.hurtType, eHurtType::None);
    EXPECT_FALSE(r.isNeedRemove || r.isEnterPool || r.NeedDuplicate || r.DontPlayAnim);
    DealPowerResultModel byEnemy(enemy[0]);
    EXPECT_EQ(byEnemy.enemies, std::vector<BattleActorCtr*>{player});
    EXPECT_EQ(byEnemy.other, player);
}

TEST_F(DealPowerResultModelTest, ActorKinds) {
    DealPowerResultModel r(player);
    EXPECT_EQ(r.GetActorCtr(A::Self), player);
    EXPECT_EQ(r.GetActorCtr(A::Other), enemy[1]);
    EXPECT_EQ(r.GetActorCtr(A::Ally), player);
    EXPECT_EQ(r.GetActorCtr(A::AllyAll), player);
    EXPECT_EQ(r.GetActorCtr(A::EnemyAlly), enemy[2]);
    EXPECT_EQ(r.GetActorCtr(A::EnemyRight), enemy[2]);
    EXPECT_EQ(r.GetActorCtr(A::Enemy1), enemy[0]);
    EXPECT_EQ(r.GetActorCtr(A::Enemy2), enemy[1]);  // by actor index, not list place
    EXPECT_EQ(r.GetActorCtr(A::Enemy3), enemy[2]);
    for (A none : {A::None, A::Double, A::EnemyAll, A::DeadAlly}) EXPECT_EQ(r.GetActorCtr(none), nullptr);
    DealPowerResultModel byEnemy(enemy[0]);
    EXPECT_EQ(byEnemy.GetActorCtr(A::Enemy1), nullptr);  // the player has no enemy index
}

TEST_F(DealPowerResultModelTest, TableAccumulatesInInsertionOrder) {
    DealPowerResultModel r(player);
    EXPECT_EQ(r.GetInfo(A::Other, R::Hp), 0);
    r.OpInfo(A::Other, R::Hp, -5);
    r.OpInfo(A::Self, R::Ap, 2);
    r.OpInfo(A::Other, R::Hp, -3);
    r.OpInfo(A::Other, R::Def, 1);
    EXPECT_EQ(r.GetInfo(A::Other, R::Hp), -8);
    EXPECT_EQ(r.GetInfo(A::Self, R::Hp), 0);
    std::vector<A> sides;
    for (const auto& [side, kinds] : r.GetInfo()) sides.push_back(side);
    EXPECT_EQ(sides, (std::vector<A>{A::Other, A::Self}));
    std::vector<R> kinds;
    for (const auto& [kind, v] : *r.GetInfo().Find(A::Other)) kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<R>{R::Hp, R::Def}));
    // Copies and assignments of a table still held in place are tables of their own.
    DealPowerResultModel copy = r;
    copy.OpInfo(A::Other, R::Hp, -1);
    copy.OpInfo(A::Ally, R::Mp, 4);
    EXPECT_EQ(r.GetInfo(A::Other, R::Hp), -8);
    EXPECT_EQ(r.GetInfo(A::Ally, R::Mp), 0);
    EXPECT_EQ(copy.GetInfo(A::Other, R::Hp), -9);
    DealPowerResultModel::Table assigned;
    assigned[A::Self][R::Gold] = 7;
    assigned = copy.GetInfo();
    std::vector<A> copiedSides;
    for (const auto& [side, kinds] : assigned) copiedSides.push_back(side);
    EXPECT_EQ(copiedSides, (std::vector<A>{A::Other, A::Self, A::Ally}));
    EXPECT_EQ(assigned.Find(A::Ally)->Find(R::Mp) ? *assigned.Find(A::Ally)->Find(R::Mp) : 0, 4);
    EXPECT_EQ(*assigned.Find(A::Self)->Find(R::Ap), 2);
    EXPECT_EQ(assigned.Find(A::Self)->Find(R::Gold), nullptr);
}

TEST_F(DealPowerResultModelTest, ManySidesAndKindsKeepTheirOrderAndSums) {
    // More sides and kinds than the record holds in place: order and sums survive the move out.
    DealPowerResultModel r(player);
    const std::vector<A> sideOrder{A::Enemy2, A::Self, A::Other, A::Ally, A::Enemy1, A::EnemyAll};
    const std::vector<R> kindOrder{R::Def, R::Hp, R::Ap, R::Mp, R::Atk, R::Gold, R::Dodge, R::Carom, R::Immune};
    for (int pass = 1; pass <= 2; ++pass)
        for (size_t s = 0; s < sideOrder.size(); ++s)
            for (size_t k = 0; k < kindOrder.size(); ++k)
                r.OpInfo(sideOrder[s], kindOrder[k], static_cast<int>(10 * s + k) * pass);
    std::vector<A> sides;
    for (const auto& [side, kinds] : r.GetInfo()) {
        sides.push_back(side);
        std::vector<R> seen;
        for (const auto& [kind, v] : kinds) seen.push_back(kind);
        EXPECT_EQ(seen, kindOrder);
    }
    EXPECT_EQ(sides, sideOrder);
    for (size_t s = 0; s < sideOrder.size(); ++s)
        for (size_t k = 0; k < kindOrder.size(); ++k)
            EXPECT_EQ(r.GetInfo(sideOrder[s], kindOrder[k]), static_cast<int>(10 * s + k) * 3);
    EXPECT_EQ(r.GetInfo(A::Enemy3, R::Hp), 0);
    // A copy is a table of its own.
    DealPowerResultModel copy = r;
    copy.OpInfo(A::Self, R::Hp, 100);
    EXPECT_EQ(r.GetInfo(A::Self, R::Hp), 33);
    EXPECT_EQ(copy.GetInfo(A::Self, R::Hp), 133);
}

// Small, negative and large keys, and small ones after a long run of large ones, are all found; a table
// assigned over with fewer keys keeps none of those it lost.
TEST_F(DealPowerResultModelTest, TableFindsSmallAndLargeKeysAlikeAfterAssignment) {
    using T = InsertionTable<int, int, 2>;
    const struct Case {
        const char* name;
        std::vector<int> keys;  // inserted in this order, key k with value 100 + k
    } cases[] = {
        {"small keys out of order", {7, 0, 15, 3}},
        {"large and negative keys between small ones", {16, 2, -1, 40, 9, 1000}},
        {"small keys after a long run of large ones", [] {
             std::vector<int> k;
             for (int i = 0; i < 300; ++i) k.push_back(100 + i);
             k.push_back(5);
             k.push_back(0);
             return k;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T t;
        for (int k : c.keys) t[k] = 100 + k;
        ASSERT_EQ(t.Count(), c.keys.size());
        for (int k : c.keys) {
            ASSERT_NE(t.Find(k), nullptr) << k;
            EXPECT_EQ(*t.Find(k), 100 + k);
            EXPECT_EQ(std::as_const(t).Find(k), t.Find(k));
        }
        for (int k : {4, 14, 17, -2}) EXPECT_EQ(t.Find(k), nullptr) << k;
        size_t at = 0;
        for (const auto& [k, v] : t) EXPECT_EQ(k, c.keys[at++]);
        // Assigned over by a table with one key of its own: the keys it lost are gone.
        T one;
        one[11] = 3;
        t = one;
        EXPECT_EQ(t.Count(), 1u);
        for (int k : c.keys) EXPECT_EQ(t.Find(k), nullptr) << k;
        ASSERT_NE(t.Find(11), nullptr);
        EXPECT_EQ(*t.Find(11), 3);
        t[c.keys.front()] += 2;
        EXPECT_EQ(*t.Find(c.keys.front()), 2);
        EXPECT_EQ(t.begin()[1].first, c.keys.front());
    }
}

// Two numbers of one side at once leave the table as the two single adds in that order would: the same
// sides and kinds in the same order, the same sums, for a side new to the table and one already in it.
TEST_F(DealPowerResultModelTest, TwoNumbersOfASideAddAsTwoSingleAdds) {
    const struct Case {
        const char* name;
        std::vector<std::pair<A, R>> before;  // single adds of 1 made first
        A side;
        R first, second;
    } cases[] = {
        {"empty table", {}, A::Self, R::HpHeal, R::Hp},
        {"side already there, kinds new", {{A::Other, R::Dodge}, {A::Self, R::WantDamage}}, A::Self, R::HpHeal, R::Hp},
        {"second kind there before the first", {{A::Self, R::Hp}}, A::Self, R::HpHeal, R::Hp},
        {"side new after others", {{A::Other, R::Hp}, {A::Enemy2, R::Hp}}, A::Enemy1, R::Hp, R::Immune},
        {"one kind twice", {{A::Self, R::Hp}}, A::Self, R::Hp, R::Hp},
        {"sides past the room kept in place",
         {{A::Other, R::Hp}, {A::Enemy1, R::Hp}, {A::Enemy2, R::Hp}, {A::Enemy3, R::Hp}}, A::Self, R::HpHeal, R::Hp},
    };
    const auto dump = [](const DealPowerResultModel& r) {
        std::vector<std::pair<std::pair<A, R>, int>> out;
        for (const auto& [side, kinds] : r.GetInfo())
            for (const auto& [kind, v] : kinds) out.push_back({{side, kind}, v});
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DealPowerResultModel once(player), twice(player);
        for (const auto& [side, kind] : c.before) {
            once.OpInfo(side, kind, 1);
            twice.OpInfo(side, kind, 1);
        }
        once.OpInfo(c.side, c.first, 5, c.second, -7);
        twice.OpInfo(c.side, c.first, 5);
        twice.OpInfo(c.side, c.second, -7);
        EXPECT_EQ(dump(once), dump(twice));
    }
}

// A copy, made or assigned, reads its own entries whether they sit in the room or in the spill: changing
// or growing the source afterwards, or dropping it, leaves the copy as it was.
TEST_F(DealPowerResultModelTest, TableCopiesReadTheirOwnEntries) {
    using T = InsertionTable<int, int, 2>;
    for (int size : {0, 1, 2, 3, 40}) {
        SCOPED_TRACE(size);
        auto source = std::make_unique<T>();
        for (int k = 0; k < size; ++k) (*source)[k] = 10 * k;
        T made(*source);
        T assigned;
        assigned[99] = 1;
        assigned = *source;
        for (int k = 0; k < size; ++k) (*source)[k] += 5;
        for (int k = size; k < size + 3; ++k) (*source)[k] = -1;
        source.reset();
        for (const T* copy : {&made, &assigned}) {
            ASSERT_EQ(copy->Count(), static_cast<size_t>(size));
            int at = 0;
            for (const auto& [k, v] : *copy) {
                EXPECT_EQ(k, at);
                EXPECT_EQ(v, 10 * at);
                ++at;
            }
            for (int k = 0; k < size; ++k) {
                ASSERT_NE(copy->Find(k), nullptr) << k;
                EXPECT_EQ(*copy->Find(k), 10 * k);
            }
            EXPECT_EQ(copy->Find(size), nullptr);
            EXPECT_EQ(copy->Find(99), nullptr);
        }
        made[size] = 7;  // grows past the room for size 2
        EXPECT_EQ(*made.Find(size), 7);
        EXPECT_EQ(made.Count(), static_cast<size_t>(size + 1));
    }
}

TEST_F(DealPowerResultModelTest, DodgeEntryCountsRolls) {
    DealPowerResultModel r(player);
    EXPECT_FALSE(r.GetDodge());
    r.SetDodge(true);
    EXPECT_TRUE(r.GetDodge());
    r.SetDodge(false);
    EXPECT_EQ(r.GetInfo(A::Other, R::Dodge), 1);
    r.SetDodge(true);
    EXPECT_EQ(r.GetInfo(A::Other, R::Dodge), 2);
    EXPECT_FALSE(r.GetDodge());
}

TEST_F(DealPowerResultModelTest, FlagsTriggersAndObjects) {
    DealPowerResultModel r(player);
    EXPECT_FALSE(r.GetState("canDodge"));
    r.OpState("canDodge", true);
    EXPECT_TRUE(r.GetState("canDodge"));
    EXPECT_FALSE(r.HaveTrigger(eBuffTriggerType::Ice));
    r.SetTrigger(eBuffTriggerType::Ice, 3.0f);
    EXPECT_TRUE(r.HaveTrigger(eBuffTriggerType::Ice));
    EXPECT_TRUE(r.GetState("Ice"));
    EXPECT_FALSE(r.HaveTrigger(eBuffTriggerType::Buff25));
    r.SetTrigger(eBuffTriggerType::Buff25, 0.0f);
    EXPECT_TRUE(r.GetState("Buff25"));
    EXPECT_FALSE(r.GetExtraInfo("drugBuffInfo").has_value());
    r.SetExtraInfo("drugBuffInfo", 7);
    EXPECT_EQ(std::any_cast<int>(r.GetExtraInfo("drugBuffInfo")), 7);
}

// The battle's own state names, the trigger kinds' names and any other name are one table of flags: a
// flag set by one name is read by the same name, whichever way it was set, and can be cleared again.
TEST_F(DealPowerResultModelTest, StateNamesAndTriggerKindsShareOneTable) {
    DealPowerResultModel r(player);
    const char* names[] = {"canDodge", "1631", "preChase", "bingfeng", "power59", "dodgeInfo", "curIsDrugBuffValue",
                           "haveDrugBuffValue", "drugBuffHaveFire", "someOtherName", "", "Fire"};
    for (const char* name : names) {
        EXPECT_FALSE(r.GetState(name)) << name;
        r.OpState(name, true);
        EXPECT_TRUE(r.GetState(name)) << name;
    }
    EXPECT_TRUE(r.HaveTrigger(eBuffTriggerType::Fire));  // set above by its name
    EXPECT_FALSE(r.HaveTrigger(eBuffTriggerType::Those));
    for (const char* name : names) {
        r.OpState(name, false);
        EXPECT_FALSE(r.GetState(name)) << name;
    }
    EXPECT_FALSE(r.HaveTrigger(eBuffTriggerType::Fire));
    // A kind without a name answers as the empty name does.
    const auto unnamed = static_cast<eBuffTriggerType>(99);
    EXPECT_FALSE(r.HaveTrigger(unnamed));
    r.SetTrigger(unnamed, 1.0f);
    EXPECT_TRUE(r.GetState(""));
    EXPECT_TRUE(r.HaveTrigger(unnamed));
}

// A name's bit found when compiled is the bit its name reads and writes, for every name with a bit; each
// is set alone, so a bit shared by two names or read from the wrong place shows.
TEST_F(DealPowerResultModelTest, CompiledStateBitsAreTheNamedOnes) {
    using ResultStates::Bit;
    using ResultStates::kNames;
    [&]<size_t... I>(std::index_sequence<I...>) {
        const Bit bits[] = {Bit(kNames[I])...};
        for (size_t i = 0; i < std::size(bits); ++i) {
            SCOPED_TRACE(std::string(kNames[i]));
            DealPowerResultModel byBit(player);
            byBit.OpState(bits[i], true);
            DealPowerResultModel byName(player);
            byName.OpState(kNames[i], true);
            for (size_t j = 0; j < std::size(bits); ++j) {
                EXPECT_EQ(byBit.GetState(kNames[j]), i == j) << kNames[j];
                EXPECT_EQ(byName.GetState(bits[j]), i == j) << kNames[j];
            }
            byName.OpState(bits[i], false);
            EXPECT_FALSE(byName.GetState(kNames[i]));
        }
    }(std::make_index_sequence<std::size(kNames)>{});
    DealPowerResultModel r(player);
    r.OpState(Bit("preChase"), true);
    EXPECT_TRUE(r.GetState("preChase"));
    EXPECT_FALSE(r.GetState(Bit("canDodge")));
}

TEST_F(DealPowerResultModelTest, DamageInfoMergesOnTheSameTarget) {
    DealPowerResultModel r(player);
    r.SetGetDamageInfo(eHurtType::Fire, 5, A::Other);
    r.SetGetDamageInfo(eHurtType::Normal, 3, A::Other);
    EXPECT_EQ(r.damage, 8);
    EXPECT_EQ(r.target, A::Other);
    EXPECT_EQ(r.hurtType, eHurtType::Normal);
    r.SetGetDamageInfo(eHurtType::Normal, 4, A::Enemy2);
    EXPECT_EQ(r.damage, 8);
    EXPECT_EQ(r.target, A::Enemy2);
    r.SetGetDamageInfo(eHurtType::Ice, 2, A::Enemy2);
    EXPECT_EQ(r.damage, 10);
    EXPECT_EQ(r.hurtType, eHurtType::Ice);
}

TEST_F(DealPowerResultModelTest, AttackEndReachesTheActingSide) {
    std::vector<BattleActorCtr*> ended;
    CardHooks().AttackEnd = [&](BattleActorCtr* s) { ended.push_back(s); };
    DealPowerResultModel r(enemy[2]);
    r.AttackEnd();
    EXPECT_EQ(ended, std::vector<BattleActorCtr*>{enemy[2]});
}

}  // namespace
}  // namespace Velmora::Test
