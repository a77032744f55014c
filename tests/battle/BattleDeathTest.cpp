/*
 * Checks how a side dies, pretends to die, revives and ends, and how the battle registry then
 * answers questions about targets. The fixture's MakeBattle creates one player and a number of
 * enemies; the tests drive them directly and read the hooks they received, the registry's lists
 * and the counters of the test view. Delayed revivals run only when the test advances the time.
 * The registry tests also build DealPowerResultModel records, which find their sides through
 * CardHooks, and compare the single FillResultSides call with the separate look-ups under the same
 * scripted draw.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "BattleTestKit.h"
#include "cards/DealPowerResultModel.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

class BattleDeathTest : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        MakeBattle(2);
    }
};

TEST_F(BattleDeathTest, DeathFiresOnceAndMovesTheEnemyToTheDeadList) {
    auto& mng = DreamBattleMng::Instance();
    enemy[0]->Dead();
    EXPECT_TRUE(enemy[0]->isDead);
    EXPECT_EQ(enemy[0]->Count(eTimingType::SomeOneDie), 1);
    EXPECT_EQ(player->Count(eTimingType::SomeOneDie), 1);
    // The source is given from the receiver's point of view, so the player sees Other, and the
    // payload says which side died.
    EXPECT_EQ(player->hooks.back().source, eActorType::Other);
    EXPECT_EQ(Hook::AsSide(player->hooks.back().payload), enemy[0]);
    ASSERT_EQ(mng.Right().size(), 1u);
    ASSERT_EQ(mng.DeadRight().size(), 1u);
    EXPECT_TRUE(mng.NpcDeadCd);
    // A second call on a side that is already dead must not fire the hook again.
    enemy[0]->Dead();
    EXPECT_EQ(enemy[0]->Count(eTimingType::SomeOneDie), 1);
    // The dead enemy is the revival target.
    EXPECT_EQ(mng.GetTargetCtr(enemy[1], true, -1), enemy[0]);
}

TEST_F(BattleDeathTest, FakeDeathAndRevival) {
    BattleHooks().ConquestCurLv = [] { return 7; };
    TestSide* e = enemy[1];
    e->Model()->SetHpInfo(80);
    e->FakeDead();
    EXPECT_EQ(e->GetCurHp(), 5);
    EXPECT_EQ(e->GetMaxHp(), 5);
    // FakeDead overwrites both current and maximum HP, here with 5. The old maximum of 80 is kept
    // aside because it is what Revive restores.
    EXPECT_EQ(e->beforeFakeDeadMaxHp, 80);
    EXPECT_TRUE(e->IsFakeDead());
    e->Revive();
    EXPECT_EQ(e->GetCurHp(), 80);
    EXPECT_EQ(e->GetMaxHp(), 80);
    EXPECT_TRUE(e->IsRevive());

    // A living side: nothing changes.
    e->SetIsRevive(false);
    e->Revive();
    EXPECT_FALSE(e->IsRevive());
}

// A side that has faked its death does not announce the real one through SomeOneDie. It fires
// LastHeroRealDead instead, but only when no other enemy remains: enemy 0 dies while enemy 1 still
// stands and gets nothing, then enemy 1 dies as the last and gets it once.
TEST_F(BattleDeathTest, FakeDeadEnemyReallyDyingFiresTheLastHookOnlyWhenAlone) {
    enemy[0]->FakeDead();
    enemy[0]->Dead();
    EXPECT_EQ(enemy[0]->Count(eTimingType::SomeOneDie), 0);
    EXPECT_EQ(enemy[0]->Count(eTimingType::LastHeroRealDead), 0);

    enemy[1]->FakeDead();
    enemy[1]->Dead();
    EXPECT_EQ(enemy[1]->Count(eTimingType::LastHeroRealDead), 1);
}

TEST_F(BattleDeathTest, TrulyDeadEnemyRevivesIntoTheEnemyList) {
    auto& mng = DreamBattleMng::Instance();
    // HP is set to 0 by hand, so the 100 read after Revive has to come from the revival.
    enemy[0]->Model()->CurHp = 0;
    enemy[0]->Dead();
    enemy[0]->Revive();
    EXPECT_EQ(enemy[0]->GetCurHp(), 100);
    EXPECT_EQ(mng.Right().size(), 2u);
    EXPECT_FALSE(enemy[0]->isDead);
}

TEST_F(BattleDeathTest, MultiPartRebirthWaitsLongerWhileMovingIn) {
    TestSide* e = enemy[0];
    view->heroIds[e] = 9001;
    e->Dead();
    // This flag selects the longer wait: nothing has happened at 1.0 seconds, and the revival has
    // arrived by 1.7. The revival also clears the flag. The second enemy leaves it unset and is
    // back within 1.05 seconds, which raises the shared counter to 2.
    e->entourage = true;
    e->Revive();
    EXPECT_EQ(view->revivals, 0);
    AdvanceSeconds(1.0f);
    EXPECT_EQ(view->revivals, 0);
    AdvanceSeconds(0.7f);
    EXPECT_EQ(view->revivals, 1);
    EXPECT_FALSE(e->entourage);

    TestSide* f = enemy[1];
    view->heroIds[f] = 9001;
    f->Dead();
    f->Revive();
    AdvanceSeconds(1.05f);
    EXPECT_EQ(view->revivals, 2);
}

TEST_F(BattleDeathTest, EndingASideCancelsItsPendingRevival) {
    TestSide* e = enemy[0];
    view->heroIds[e] = 9002;
    e->Dead();
    e->Revive();
    // The revival is still waiting when the side ends. Two seconds are more than either wait in
    // the test above, so a delay that was not cancelled would have run and been counted.
    e->End();
    AdvanceSeconds(2.0f);
    EXPECT_EQ(view->revivals, 0);
    // The ended side is gone from every query, and its object at the end of the frame.
    EXPECT_EQ(Engine::Delay::PendingCount(), 0u);
}

TEST_F(BattleDeathTest, EndedSideCountsAsUnset) {
    auto& mng = DreamBattleMng::Instance();
    mng.SetCtrSelect(enemy[1]);
    enemy[1]->End();
    // Nobody resets the selection, but a selected side that has ended reads as null. Asking for
    // the player's opponent then gives the enemy that is left.
    EXPECT_EQ(mng.CtrSelect(), nullptr);
    EXPECT_EQ(mng.GetAnotherCtr(player), enemy[0]);
    // An ended side takes no part in dispatch.
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(enemy[1]->Count(eTimingType::Shuffle), 0);
}

// Unlike the fixture above, this one creates no battle in SetUp, because the tests need different
// numbers of enemies.
class BattleRegistryTest : public BattleSideFixture {};

TEST_F(BattleRegistryTest, ResultRecordsFindTheirSidesThroughTheRegistry) {
    MakeBattle(2);
    DealPowerResultModel rm(player);
    EXPECT_EQ(rm.other, enemy[0]);
    EXPECT_EQ(rm.enemies, (std::vector<BattleActorCtr*>{enemy[0], enemy[1]}));
    EXPECT_EQ(rm.otherRight, enemy[1]);
    Give(player, 34, 3400);
    EXPECT_TRUE(CardHooks().HaveBuff(player, 34));
    EXPECT_EQ(CardHooks().GetActorIndex(enemy[1]), 2);
    Give(enemy[0], 35, 3500, 1, 0.3f);
    EXPECT_FLOAT_EQ(CardHooks().GetBuffNowValue(enemy[0], 35), 0.3f);
    enemy[0]->Model()->curRoundGetDamageUseGangTi = 4;
    EXPECT_EQ(CardHooks().GetRoundDamageUseGangTi(enemy[0]), 4);
    enemy[0]->FakeDead();
    EXPECT_TRUE(CardHooks().IsFakeDead(enemy[0]));
    // The fake death has replaced the maximum HP, and the hook reads that lowered value.
    EXPECT_EQ(CardHooks().GetMaxHp(enemy[0]), 4);

    auto& mng = DreamBattleMng::Instance();
    mng.targetType = eActorType::Other;
    EXPECT_EQ(mng.GetTargetCtr(true), mng.CtrSelect());
    mng.targetType = eActorType::Self;
    // The overload without a side follows targetType: Other gives the selected enemy and Self the
    // player.
    EXPECT_EQ(mng.GetTargetCtr(true), player);
}

// A record's sides come from the registry in one call: the same sides, and the same one draw for an
// enemy's ally, as the record's look-ups asked one by one.
TEST_F(BattleRegistryTest, ResultSidesInOneCallAreTheLookUpsOneByOne) {
    MakeBattle(4);
    auto& mng = DreamBattleMng::Instance();
    UseScriptedRandom();
    mng.SetCtrSelect(enemy[1]);
    enemy[3]->End();
    // A copy of the hook is kept because make empties the original to force the separate look-ups,
    // and it has to be put back afterwards.
    const auto oneCall = CardHooks().FillResultSides;
    ASSERT_TRUE(oneCall);
    struct Made {
        BattleActorCtr *other, *attackerAlly, *otherAlly, *otherRight;
        std::vector<BattleActorCtr*> enemies;
        // Holds the upper bound of each draw made while the record was built. Equal lists mean
        // that both ways drew equally often and over equally many candidates, which keeps later
        // random results in step.
        std::vector<float> drawnOver;
    };
    const auto make = [&](BattleActorCtr* attacker, bool inOneCall, int draw) {
        CardHooks().FillResultSides = inOneCall ? oneCall : nullptr;
        random->QueueInt(draw);
        const size_t before = random->Calls().size();
        DealPowerResultModel r(attacker);
        Made m{r.other, r.attackerAlly, r.otherAlly, r.otherRight, {r.enemies.begin(), r.enemies.end()}, {}};
        // Only calls made since the record was begun are taken. This comes before the loop that
        // uses up leftover scripted values, because that loop draws too and would be counted.
        for (size_t i = before; i < random->Calls().size(); ++i) m.drawnOver.push_back(random->Calls()[i].b);
        while (random->PendingInts() > 0) random->Range(0, 1);
        return m;
    };
    for (BattleActorCtr* attacker : {static_cast<BattleActorCtr*>(player), static_cast<BattleActorCtr*>(enemy[0]),
                                     static_cast<BattleActorCtr*>(enemy[1])}) {
        for (int draw : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "attacker " << attacker << " draw " << draw);
            const Made a = make(attacker, true, draw);
            const Made b = make(attacker, false, draw);
            EXPECT_EQ(a.other, b.other);
            EXPECT_EQ(a.attackerAlly, b.attackerAlly);
            EXPECT_EQ(a.otherAlly, b.otherAlly);
            EXPECT_EQ(a.otherRight, b.otherRight);
            EXPECT_EQ(a.enemies, b.enemies);
            EXPECT_EQ(a.drawnOver, b.drawnOver);
            // Exactly one draw is made for each attacker, the player included.
            EXPECT_EQ(a.drawnOver.size(), 1u);
        }
    }
    // The player's record: the selected enemy, the one to its right, and the live enemies in list order.
    const Made p = make(player, true, 0);
    EXPECT_EQ(p.other, enemy[1]);
    EXPECT_EQ(p.otherRight, enemy[2]);
    EXPECT_EQ(p.enemies, (std::vector<BattleActorCtr*>{enemy[0], enemy[1], enemy[2]}));
    CardHooks().FillResultSides = oneCall;
}

// The player's record reads the enemy to the opponent's right and the living enemies in one walk: the
// same sides as the look-ups one by one, wherever the opponent stands and whichever enemies have ended.
TEST_F(BattleRegistryTest, PlayerRecordSidesFollowTheOpponentAndTheEndedEnemies) {
    struct Case {
        int enemies;
        int selected;   // -1: none selected
        unsigned ended; // bit k: enemy k has ended
    };
    // The masks read bit by bit: {4, 2, 9u} has 9 = 1 + 8, so enemies 0 and 3 have ended and enemy
    // 2 is selected. {2, 1, 3u} ends the selected enemy as well, and 15u ends all four.
    const Case cases[] = {{1, 0, 0u},  {2, 0, 0u},  {2, 1, 0u},  {3, 1, 0u},  {3, 2, 0u},  {3, 0, 2u},
                          {3, 0, 6u},  {3, 1, 1u},  {3, -1, 0u}, {3, -1, 1u}, {4, 1, 4u},  {4, 2, 9u},
                          {4, 3, 7u},  {4, 0, 15u}, {2, 1, 3u},  {4, -1, 5u}};
    UseScriptedRandom();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemies << " enemies, selected " << c.selected << ", ended " << c.ended);
        MakeBattle(c.enemies);
        auto& mng = DreamBattleMng::Instance();
        if (c.selected >= 0) mng.SetCtrSelect(enemy[static_cast<size_t>(c.selected)]);
        else mng.SetCtrSelect(nullptr);
        // Enemies end after the selection is made, so that a case can leave the selection on a
        // side that has ended.
        for (int k = 0; k < c.enemies; ++k)
            if (c.ended & (1u << k)) enemy[static_cast<size_t>(k)]->End();
        const auto oneCall = CardHooks().FillResultSides;
        ASSERT_TRUE(oneCall);
        const auto make = [&](bool inOneCall) {
            CardHooks().FillResultSides = inOneCall ? oneCall : nullptr;
            random->QueueInt(0);
            const size_t before = random->Calls().size();
            DealPowerResultModel r(player);
            // The draws are counted before the leftover values are used up, since those calls go
            // into the same log.
            const size_t draws = random->Calls().size() - before;
            while (random->PendingInts() > 0) random->Range(0, 1);
            return std::make_tuple(r.other, r.attackerAlly, r.otherAlly, r.otherRight,
                                   std::vector<BattleActorCtr*>(r.enemies.begin(), r.enemies.end()), draws);
        };
        const auto a = make(true);
        const auto b = make(false);
        CardHooks().FillResultSides = oneCall;
        // The tuples also hold the enemy list and the number of draws. No fixed answer is expected
        // here, only that both ways agree.
        EXPECT_EQ(a, b);
    }
}

TEST_F(BattleRegistryTest, TargetsAmongThreeEnemies) {
    MakeBattle(3);
    auto& mng = DreamBattleMng::Instance();
    mng.SetCtrSelect(enemy[1]);
    // For an ally the index counts from 1 through the enemies without the selected one. With enemy
    // 1 selected, 1 is enemy 0, the asking side itself, and 2 is enemy 2. The player has no allies
    // and gets itself back.
    EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, 1), enemy[0]);
    EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, 2), enemy[2]);
    EXPECT_EQ(mng.GetTargetCtr(enemy[0], false, 2), enemy[1]);
    EXPECT_EQ(mng.GetTargetCtr(player, true, 2), player);
    // Index -1 asks for a dead enemy, and nobody has died here. An index past the end gives null
    // as well.
    EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, -1), nullptr);
    EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, 7), nullptr);
    EXPECT_EQ(mng.GetTargetRight(enemy[1]), enemy[2]);
    EXPECT_EQ(mng.GetTargetRight(enemy[2]), nullptr);
    EXPECT_EQ(mng.GetAllies(enemy[1]).size(), 2u);
    EXPECT_TRUE(mng.GetAllies(player).empty());
}

// An enemy's ally picks among the enemies other than the selected one, in list order; a random pick draws
// once over their count. A battle's few are gathered in one pass, a longer list walked: both answer alike.
TEST_F(BattleRegistryTest, AllyPicksSkipTheSelectedOneForFewAndManyEnemies) {
    struct Case {
        const char* name;
        int enemies;
        int selected;
        int draw;  // the scripted draw of the random pick
        int first, second, drawn;  // enemy indices answered for index 1, 2 and 0
    };
    // In the last case the selected index 5 is left out, so the candidates are 0 to 4 and 6 to 9.
    // A draw of 5 takes the sixth of them, which is enemy 6.
    const Case cases[] = {{"three, the middle selected", 3, 1, 1, 0, 2, 2},
                          {"three, the first selected", 3, 0, 0, 1, 2, 1},
                          {"eight, the last selected", 8, 7, 6, 0, 1, 6},
                          {"ten, the first selected", 10, 0, 8, 1, 2, 9},
                          {"ten, the sixth selected", 10, 5, 5, 0, 1, 6}};
    auto& mng = DreamBattleMng::Instance();
    UseScriptedRandom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBattle(c.enemies);
        mng.SetCtrSelect(enemy[static_cast<size_t>(c.selected)]);
        const auto at = [&](int i) { return static_cast<BattleActorCtr*>(enemy[static_cast<size_t>(i)]); };
        EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, 1), at(c.first));
        EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, 2), at(c.second));
        const size_t callsBefore = random->Calls().size();
        random->QueueInt(c.draw);
        EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, 0), at(c.drawn));
        ASSERT_EQ(random->Calls().size(), callsBefore + 1);
        // The upper bound is the number of candidates: ten enemies without the selected one give
        // 9.
        EXPECT_FLOAT_EQ(random->Calls().back().b, static_cast<float>(c.enemies - 1));
        EXPECT_EQ(random->PendingInts(), 0u);
        // The sides are taken down before the next case builds its own. The test's raw pointers
        // are dropped before the registry lets go of the sides, and Step runs a frame, at the end
        // of which ended objects go away.
        for (TestSide* e : enemy) e->End();
        player->End();
        enemy.clear();
        mng.ClearSides();
        Step();
    }
}

TEST_F(BattleRegistryTest, TwoEnemiesHaveNoThirdTargetAndThePlayersOpponentsAreTheLiveList) {
    MakeBattle(2);
    auto& mng = DreamBattleMng::Instance();
    EXPECT_EQ(mng.GetTargetCtr(enemy[0], true, 2), nullptr);
    SideList* list = mng.GetAnotherCtrs(player);
    // For the player the answer is the registry's own enemy list and not a copy, so erasing
    // through the pointer shortens Right() too. An enemy gets a list with just the player in it.
    ASSERT_EQ(list, &mng.Right());
    list->erase(list->begin());
    EXPECT_EQ(mng.Right().size(), 1u);
    ASSERT_EQ(mng.GetAnotherCtrs(enemy[0])->size(), 1u);
    EXPECT_EQ(mng.GetAnotherCtrs(enemy[0])->front().get(), player);
    EXPECT_EQ(mng.GetAnotherCtrs(nullptr), nullptr);
}

TEST_F(BattleRegistryTest, TauntLocksTheTarget) {
    MakeBattle(3);
    auto& mng = DreamBattleMng::Instance();
    Give(enemy[1], TplBuff::ChaoFengType, 3600);
    mng.SetSelectCtr(enemy[2]);
    // The taunt refuses the choice and does not redirect it: picking enemy 2 leaves the selection
    // on enemy 0, not on the taunting enemy 1. Only picking the taunting enemy goes through, and
    // the view is told about it.
    EXPECT_EQ(mng.CtrSelect(), enemy[0]);
    mng.SetSelectCtr(enemy[1]);
    EXPECT_EQ(mng.CtrSelect(), enemy[1]);
    EXPECT_EQ(view->selected.back(), enemy[1]);
}

}  // namespace
}  // namespace Velmora::Test
