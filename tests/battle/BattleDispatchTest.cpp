#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "battle/BACTriggerCtr.h"
#include "cards/DealPowerResultModel.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

class BattleDispatchTest : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        MakeBattle(3);
    }
    std::vector<std::string> order;
};

TEST_F(BattleDispatchTest, PlayerEventsReachEnemiesLastToFirstWithoutEchoingBack) {
    for (int i = 0; i < 3; ++i) {
        TestSide* e = enemy[static_cast<size_t>(i)];
        e->onHook = [this, i](eTimingType t, eActorType s) {
            if (t == eTimingType::Shuffle && s == eActorType::Other) order.push_back("e" + std::to_string(i));
        };
    }
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(order, (std::vector<std::string>{"e2", "e1", "e0"}));
    EXPECT_EQ(player->Count(eTimingType::Shuffle), 1);
    for (TestSide* e : enemy) EXPECT_EQ(e->Count(eTimingType::Shuffle), 1);
}

TEST_F(BattleDispatchTest, EnemyEventsReachThePlayerAsOtherAndAlliesAsAlly) {
    enemy[1]->TriggerSelf(eTimingType::Shuffle);
    ASSERT_EQ(player->hooks.size(), 1u);
    EXPECT_EQ(player->hooks[0].source, eActorType::Other);
    for (size_t i : {0u, 2u}) {
        ASSERT_EQ(enemy[i]->hooks.size(), 1u) << i;
        EXPECT_EQ(enemy[i]->hooks[0].source, eActorType::Ally);
    }
    // A dead opponent gets no echo; a dead ally still does.
    enemy[0]->isDead = true;
    player->hooks.clear();
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(enemy[0]->Count(eTimingType::Shuffle), 1);
    enemy[2]->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(enemy[0]->Count(eTimingType::Shuffle), 2);
}

TEST_F(BattleDispatchTest, SilencedSideKeepsPartCardsAndTheEcho) {
    Give(enemy[0], TplBuff::GuZhang, 3300);
    enemy[0]->hooks.clear();
    enemy[0]->partCards.clear();
    enemy[0]->TriggerSelf(eTimingType::Shuffle);
    EXPECT_TRUE(enemy[0]->hooks.empty());
    EXPECT_EQ(enemy[0]->partCards.size(), 1u);
    EXPECT_EQ(player->Count(eTimingType::Shuffle), 1);
    Give(enemy[0], 1, 3301);
    enemy[0]->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(enemy[0]->Count(eTimingType::Shuffle), 1);
}

TEST_F(BattleDispatchTest, TauntTakesTheTargetBackAfterAnEnemyDispatch) {
    auto& mng = DreamBattleMng::Instance();
    Give(enemy[2], TplBuff::ChaoFengType, 3600);
    mng.SetCtrSelect(enemy[0]);
    enemy[0]->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(mng.CtrSelect(), enemy[2]);
    // Selecting another enemy under taunt does nothing.
    mng.SetSelectCtr(enemy[1]);
    EXPECT_EQ(mng.CtrSelect(), enemy[2]);
}

TEST_F(BattleDispatchTest, EndingASideDuringTheEchoDoesNotBreakTheWalk) {
    enemy[2]->onHook = [this](eTimingType t, eActorType) {
        if (t != eTimingType::Shuffle) return;
        auto& right = DreamBattleMng::Instance().Right();
        right.erase(right.begin() + 1);
        enemy[1]->End();
    };
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(enemy[1]->Count(eTimingType::Shuffle), 0);
    EXPECT_EQ(enemy[0]->Count(eTimingType::Shuffle), 1);
    EXPECT_EQ(enemy[2]->Count(eTimingType::Shuffle), 1);
    Step();
    EXPECT_EQ(DreamBattleMng::Instance().Right().size(), 2u);
}

// An enemy's own point reaches the player's side without the result and its allies with it, each ally
// from the list as it was when the point was told: one ended on the way is skipped, one only taken off
// the list still hears it.
TEST_F(BattleDispatchTest, AnEnemysAlliesHearItsPointFromTheListAsItWas) {
    struct Case {
        const char* name;
        bool endIt;       // the first ally reached ends the other, else takes it off the list
        int otherHears;   // how often the other ally hears the point
    };
    const Case cases[] = {{"the other ended", true, 0}, {"the other taken off the list", false, 1}};
    const auto endBattle = [this] {
        for (TestSide* e : enemy) e->End();
        player->End();
        enemy.clear();
        DreamBattleMng::Instance().ClearSides();
        Step();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endBattle();
        MakeBattle(3);
        TestSide* origin = enemy[2];
        TestSide* first = enemy[0];  // allies are reached in list order
        TestSide* other = enemy[1];
        first->onHook = [&](eTimingType t, eActorType s) {
            if (t != eTimingType::Shuffle || s != eActorType::Ally) return;
            auto& right = DreamBattleMng::Instance().Right();
            std::erase(right, SideRef(other));
            if (c.endIt) other->End();
        };
        DealPowerResultModel result(origin);
        origin->Trigger(eTimingType::Shuffle, eActorType::Self, {}, true, nullptr, &result, true);
        ASSERT_EQ(player->hooks.size(), 1u);
        EXPECT_EQ(player->hooks[0].source, eActorType::Other);
        EXPECT_EQ(player->hookResults[0], nullptr);
        ASSERT_EQ(first->hooks.size(), 1u);
        EXPECT_EQ(first->hooks[0].source, eActorType::Ally);
        EXPECT_EQ(first->hookResults[0], &result);
        EXPECT_EQ(other->Count(eTimingType::Shuffle), c.otherHears);
        if (c.otherHears) {
            EXPECT_EQ(other->hookResults.back(), &result);
        }
        EXPECT_EQ(origin->Count(eTimingType::Shuffle), 1);
    }
}

// An enemy's own point reaches each other enemy of the list once: a handle in the list that names no side
// and the enemy itself are passed over, and an enemy taken off the list still tells the ones left in it. Of
// a list longer than sixteen, the first sixteen others hear it.
TEST_F(BattleDispatchTest, AnEnemysPointReachesEachOtherEnemyOnceAndAtMostSixteen) {
    struct Case {
        const char* name;
        int sides;         // enemies in the list
        int origin;        // the enemy whose point it is
        bool emptyHandle;  // a handle that names no side stands in the list after the first enemy
        bool offTheList;   // the enemy that tells is taken off the list first
        int lastHearing;   // the last enemy of the list that hears it as an ally
    };
    const Case cases[] = {{"one, it tells", 1, 0, false, false, 0},
                          {"one off the list and an empty handle", 1, 0, true, true, 0},
                          {"two, the first off the list tells", 2, 0, false, true, 1},
                          {"two, the second tells", 2, 1, false, false, 0},
                          {"two and an empty handle, the first tells", 2, 0, true, false, 1},
                          {"three, the first tells", 3, 0, false, false, 2},
                          {"three and an empty handle, the middle tells", 3, 1, true, false, 2},
                          {"sixteen, the last tells", 16, 15, false, false, 14},
                          {"eighteen, the first tells", 18, 0, false, false, 16},
                          {"eighteen, the last tells", 18, 17, false, false, 15},
                          {"sixteen and an empty handle, the first tells", 16, 0, true, false, 15},
                          {"eighteen and an empty handle, the first tells", 18, 0, true, false, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TestSide* e : enemy) e->End();
        player->End();
        enemy.clear();
        DreamBattleMng::Instance().ClearSides();
        Step();
        MakeBattle(c.sides);
        auto& right = DreamBattleMng::Instance().Right();
        TestSide* origin = enemy[static_cast<size_t>(c.origin)];
        if (c.offTheList) std::erase(right, SideRef(origin));
        if (c.emptyHandle) right.insert(right.begin() + (right.empty() ? 0 : 1), SideRef());
        origin->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(player->Count(eTimingType::Shuffle), 1);
        for (int i = 0; i < c.sides; ++i) {
            const TestSide* e = enemy[static_cast<size_t>(i)];
            if (i == c.origin) {
                ASSERT_EQ(e->hooks.size(), 1u) << i;
                EXPECT_EQ(e->hooks[0].source, eActorType::Self) << i;
                continue;
            }
            const size_t heard = i <= c.lastHearing ? 1u : 0u;
            ASSERT_EQ(e->hooks.size(), heard) << i;
            if (heard) {
                EXPECT_EQ(e->hooks[0].source, eActorType::Ally) << i;
            }
        }
    }
}

class BuffHolderTest : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        MakeBattle(1);
        holder = player->TriggerCtr();
    }
    BACTriggerCtr* holder = nullptr;
};

TEST_F(BuffHolderTest, RemovalDuringAPassIsDeferredAndNewBuffsWait) {
    auto a = Give(player, 2, 200);
    auto b = Give(player, 3, 300);
    std::shared_ptr<FakeBuff> late;
    a->onStart = [&] {
        holder->RemoveBuff(b);
        late = Give(player, 4, 400);
        // Gone from every query at once, still in the raw list.
        EXPECT_TRUE(player->GetBuffs(3).empty());
        EXPECT_EQ(holder->ListBuff().size(), 3u);
        // A nested pass leaves the removal to the outermost one.
        player->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(holder->ListBuff().size(), 3u);
    };
    player->StartRound(true);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(b->starts, 0);
    EXPECT_EQ(late->starts, 0);
    EXPECT_EQ(holder->ListBuff().size(), 2u);
    EXPECT_FALSE(holder->BuffLock());
}

TEST_F(BuffHolderTest, QueriesSeeOnlyLiveBuffsExceptGangTi) {
    auto live = Give(player, 2, 200);
    auto pending = Give(player, 2, 201);
    auto empty = Give(player, 2, 202, 0);
    holder->RemoveBuff(pending);
    EXPECT_EQ(holder->GetBuffs(-1), (std::vector<BuffPtr>{live}));
    EXPECT_EQ(holder->GetBuffById(202), empty);

    auto gangTi = Give(player, 35, 3500, 0, 0.25f);
    holder->RemoveBuff(gangTi);
    EXPECT_TRUE(player->IsHaveBuff(35));
    EXPECT_EQ(holder->GetBuffs(35).size(), 1u);
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_FALSE(player->IsHaveBuff(35));
}

TEST_F(BuffHolderTest, StoringMergingAndTheSingleTaunt) {
    auto first = Give(player, TplBuff::ChaoFengType, 3600);
    Give(player, TplBuff::ChaoFengType, 3601);
    EXPECT_EQ(player->GetBuffs(TplBuff::ChaoFengType).size(), 1u);
    EXPECT_EQ(view->topBuffReal, (std::vector<bool>{true, false}));

    auto refuse = Give(player, 5, 500, 2, 0.25f);
    refuse->turnsInto = eHurtType::Ice;
    auto second = Give(player, 5, 501, 3, 0.5f);
    second->turnsInto = eHurtType::Fire;
    EXPECT_EQ(player->GetBuffStack(5), 2);
    EXPECT_FLOAT_EQ(player->GetBuffNowValue(5, 0), 0.75f);
    EXPECT_EQ(holder->GetHurtChangeBuff(false), eHurtType::Fire);

    auto merge = Give(player, 6, 600, 2);
    merge->merges = true;
    Give(player, 6, 601, 3);
    EXPECT_EQ(player->GetBuffs(6).size(), 1u);
    EXPECT_EQ(merge->GetStack(0), 5);
    // Each store fired GetBuff before it.
    EXPECT_EQ(player->Count(eTimingType::GetBuff), 6);
}

// A look for taunt skips the sides while no holder stores one: the count of stored taunts follows every
// way a buff enters or leaves a holder's list, or a taunting enemy would be passed over.
TEST_F(BuffHolderTest, StoredTauntsAreCountedUntilTheyLeaveTheList) {
    struct Case {
        const char* name;
        void (*leave)(BuffHolderTest& t, TestSide* side, const BuffPtr& taunt);
        bool countedWhileLeaving;  // still counted right after `leave`, until a walk takes it out
    };
    const Case cases[] = {
        {"removed, then walked out",
         [](BuffHolderTest&, TestSide* side, const BuffPtr& taunt) { side->TriggerCtr()->RemoveBuff(taunt); }, true},
        {"the holder cleared for a new battle",
         [](BuffHolderTest&, TestSide* side, const BuffPtr&) { side->TriggerCtr()->Init(false, side); }, false},
        {"the side ended", [](BuffHolderTest&, TestSide* side, const BuffPtr&) { side->End(); }, false},
        {"the side destroyed",
         [](BuffHolderTest&, TestSide* side, const BuffPtr&) { Engine::DestroyImmediate(side->gameObject()); }, false},
    };
    const size_t before = BACTriggerCtr::TauntsStored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSide* side = MakeSide(false);
        auto taunt = Give(side, TplBuff::ChaoFengType, 3600);
        Give(side, 2, 200);
        EXPECT_EQ(BACTriggerCtr::TauntsStored(), before + 1);
        EXPECT_TRUE(BACTriggerCtr::AnyTauntStored());
        // A second taunt is refused: still one stored.
        Give(side, TplBuff::ChaoFengType, 3601);
        EXPECT_EQ(BACTriggerCtr::TauntsStored(), before + 1);
        c.leave(*this, side, taunt);
        EXPECT_EQ(BACTriggerCtr::TauntsStored(), before + (c.countedWhileLeaving ? 1 : 0));
        if (c.countedWhileLeaving) {
            EXPECT_FALSE(side->IsHaveBuff(TplBuff::ChaoFengType));
            side->TriggerSelf(eTimingType::Shuffle);
            EXPECT_EQ(side->TriggerCtr()->ListBuff().size(), 1u);
            EXPECT_EQ(BACTriggerCtr::TauntsStored(), before);
            side->End();
        }
        Step();
        EXPECT_EQ(BACTriggerCtr::TauntsStored(), before);
    }
}

// A taunt stored on an enemy that already heard points without one is seen by the next selection move.
TEST_F(BattleDispatchTest, ATauntGainedLaterIsSeenByQuietEnemies) {
    auto& mng = DreamBattleMng::Instance();
    mng.SetCtrSelect(enemy[0]);
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(mng.CtrSelect(), enemy[0]);
    auto taunt = Give(enemy[1], TplBuff::ChaoFengType, 3600);
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(mng.CtrSelect(), enemy[1]);
    // Gone again: the selection stays where the last move left it and may be set anew.
    enemy[1]->TriggerCtr()->RemoveBuff(taunt);
    enemy[1]->TriggerSelf(eTimingType::Shuffle);
    mng.SetSelectCtr(enemy[2]);
    EXPECT_EQ(mng.CtrSelect(), enemy[2]);
}

TEST_F(BuffHolderTest, ClearTypeBuffKinds) {
    auto good = Give(player, 2, 200);
    auto bad = Give(player, 3, 300);
    bad->debuff = true;
    holder->ClearTypeBuff(100002);
    EXPECT_EQ(holder->GetBuffs(-1), (std::vector<BuffPtr>{good}));
    holder->ClearTypeBuff(2);
    EXPECT_TRUE(holder->GetBuffs(-1).empty());
    EXPECT_EQ(player->Count(eTimingType::OneBuffStackZero), 0);
}

}  // namespace
}  // namespace Velmora::Test
