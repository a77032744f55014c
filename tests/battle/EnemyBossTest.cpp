/*
 * Takes a boss through its change from one part to the next and checks skills, deck, hand, entry
 * card and screen. A change is first marked in the boss's state, then announced on the event bus;
 * the boss answers by halting whoever is acting, and a later step carries the change out and
 * releases the halted side. Whose turn it is decides which step that is, so tests set the current
 * battle state, and where needed the current actor, before asking. The recorded plays, log and
 * screen calls show what happened and in what order.
 */
#include <gtest/gtest.h>

#include "EnemyTestKit.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

using Strings = std::vector<std::string>;

class EnemyBossTest : public EnemyFixture {
protected:
    // Returns the boss in part 1 with no hand drawn; a test that needs an old hand calls
    // InitHandCard itself. The turn is not set here either.
    RightBAC* MakeBoss() {
        player = MakeSide(true);
        DreamBattleMng::Instance().SetLeft(player);
        return MakeEnemy(BossModel());
    }
    // The state must be set before the event is run: the event names no target and reaches every
    // enemy on the bus, and the state is what marks this boss as the one that is changing.
    static void Request(RightBAC* boss) {
        boss->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
        QEventSingleton::Instance().RunEvent(QEventName::NpcChangeStart);
    }
    // A null entry becomes -1, so it fails the comparison with a readable list instead of crashing
    // the test.
    static std::vector<int> SkillIds(const std::vector<SkillPtr>& list) {
        std::vector<int> out;
        for (const auto& s : list) out.push_back(s ? s->id : -1);
        return out;
    }
};

TEST_F(EnemyBossTest, ChangeDuringThePlayersTurnBlocksTheHandUntilDone) {
    RightBAC* boss = MakeBoss();
    flow->current = eBattleState::LeftCtr;
    // The request only prepares the change: the boss is marked as changing and the player is
    // stopped, but the part, deck and hand stay as they are until RealChangeState runs.
    Request(boss);
    EXPECT_EQ(boss->State(), RightBAC::eNpcState::ChangeStart);
    EXPECT_TRUE(boss->HaveSpecialEffect(eBattleSpecialType::ChangePart));
    EXPECT_TRUE(player->HaveSpecialEffect(eBattleSpecialType::StopAction));
    EXPECT_EQ(screen->stopLeft, (std::vector<bool>{true}));

    boss->RealChangeState();
    EXPECT_EQ(boss->CurrentPart(), 2);
    EXPECT_EQ(boss->State(), RightBAC::eNpcState::End);
    EXPECT_EQ(SkillIds(boss->getFirstFeatureSkills()), (std::vector<int>{602}));
    EXPECT_EQ(SkillIds(boss->Model()->partTimingCards), (std::vector<int>{703}));
    EXPECT_EQ(boss->GetPoolCardCount(eCardPoolType::Pool), 1);  // three cards, two drawn
    // ChangePart drew the new hand; the entry card was played without animation and leaves after use.
    EXPECT_EQ(boss->GetListHandCount(), 2);
    // Exactly one play is recorded, so the two cards drawn for the new part stay in hand and only
    // the entry card is used.
    ASSERT_EQ(flow->plays.size(), 1u);
    EXPECT_EQ(flow->plays[0].card->Tid, 801);
    EXPECT_EQ(flow->plays[0].useState, 2);
    EXPECT_FALSE(flow->plays[0].anim);
    EXPECT_TRUE(flow->plays[0].card->NotWuXie);
    EXPECT_TRUE(flow->plays[0].card->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp));
    EXPECT_FALSE(boss->HaveSpecialEffect(eBattleSpecialType::ChangePart));
    EXPECT_FALSE(player->HaveSpecialEffect(eBattleSpecialType::StopAction));
    EXPECT_EQ(screen->stopLeft, (std::vector<bool>{true, false}));
    EXPECT_EQ(screen->huds, (Strings{"暴怒"}));
    EXPECT_EQ(screen->changeAnims, 1);
}

// The acting enemy holds two cards so that it has something to go on with. While it is stopped,
// the end of its card's animation must not start the next one. Finishing the change lifts the stop
// and also restarts the enemy, since no further animation end would come to do it.
TEST_F(EnemyBossTest, ChangeWhileAnotherEnemyActsHaltsAndResumesIt) {
    RightBAC* boss = MakeBoss();
    RightBAC* other = MakeEnemy();
    Hand(other, {Card(5000), Card(5000)});
    flow->current = eBattleState::RightCtr;
    DreamBattleMng::Instance().SetCurrentActor(other);
    Request(boss);
    EXPECT_TRUE(boss->HaveSpecialEffect(eBattleSpecialType::ChangePart));
    EXPECT_TRUE(other->HaveSpecialEffect(eBattleSpecialType::StopAction));
    other->AttackEnd();  // its card's animation ends: halted
    EXPECT_TRUE(flow->plays.empty());

    boss->RealChangeState();
    EXPECT_FALSE(other->HaveSpecialEffect(eBattleSpecialType::StopAction));
    // The entry card of the boss, then the halted enemy goes on with its hand.
    ASSERT_EQ(flow->plays.size(), 2u);
    EXPECT_EQ(flow->plays[1].side, other);
}

// The halted enemy cannot be resumed with a card once it is dead. The change has to pass the turn
// on instead, which the log shows as its last entry, or the battle would wait for an enemy that no
// longer acts.
TEST_F(EnemyBossTest, HaltedEnemyThatDiedEndsItsRound) {
    RightBAC* boss = MakeBoss();
    RightBAC* other = MakeEnemy();
    flow->current = eBattleState::RightCtr;
    DreamBattleMng::Instance().SetCurrentActor(other);
    Request(boss);
    other->OpCurHp(-100, false);
    screen->attacking = true;  // dead: it ends its round whatever its figure does
    boss->RealChangeState();
    EXPECT_EQ(flow->log.back(), "ChangeCtr");
}

// In its own turn the boss has nobody else to halt, so the request marks its round to end and
// leaves the part at 1. The next turn step then discards the old hand, ends the round and makes
// the change, in that order.
TEST_F(EnemyBossTest, IdleBossChangesAtItsNextTurnStepAfterDiscarding) {
    RightBAC* boss = MakeBoss();
    boss->InitHandCard();
    ASSERT_EQ(boss->GetListHandCount(), 2);
    flow->current = eBattleState::RightCtr;
    DreamBattleMng::Instance().SetCurrentActor(boss);
    Request(boss);
    EXPECT_TRUE(boss->HaveSpecialEffect(eBattleSpecialType::EndRoundNow));
    EXPECT_EQ(boss->CurrentPart(), 1);

    boss->NormalAttackEnd();
    EXPECT_EQ(boss->CurrentPart(), 2);
    // The old hand went before the new part's deck came in.
    for (const auto& c : boss->GetListHand()) EXPECT_EQ(c->Tid, 1201);
    // Its round ended; the change then gave it a fresh hand of the new part.
    EXPECT_EQ(flow->Count("ChangeCtr"), 1);
    // The mark has to be gone after the change, otherwise the boss would cut short its next round
    // as well.
    EXPECT_FALSE(boss->HaveSpecialEffect(eBattleSpecialType::EndRoundNow));
    EXPECT_EQ(boss->GetListHandCount(), 2);
    EXPECT_EQ(boss->GetListHand()[0]->Tid, 1201);
}

TEST_F(EnemyBossTest, ChangeAtRoundStartAndOnToPartThree) {
    RightBAC* boss = MakeBoss();
    flow->current = eBattleState::RightStartRound;
    DreamBattleMng::Instance().SetCurrentActor(boss);
    // No event is run here: the state alone is enough, because the boss's own round start sees the
    // pending change and carries it out.
    boss->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
    boss->SkillTimming(eTimingType::RoundStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(boss->CurrentPart(), 2);

    // Part 2's part-timing skill (on a death) leads on; in part 3 none fires.
    flow->onSkill = [](BattleActorCtr& side, SkillModel&) {
        // Stands in for the effect of the part skill by asking for the next change and finishing
        // it at once. The cast holds because the boss is the only side whose skills fire in this
        // test.
        auto& b = static_cast<RightBAC&>(side);
        b.SetNpcState(RightBAC::eNpcState::ChangingTrigger);
        b.RealChangeState();
    };
    boss->PartCardTimming(eTimingType::SomeOneDie, eActorType::Self, {}, nullptr);
    EXPECT_EQ(boss->CurrentPart(), 3);
    EXPECT_EQ(SkillIds(boss->getFirstFeatureSkills()), (std::vector<int>{603}));
    // The card is added by hand, so part 3 has one that would answer this point in an earlier
    // part. The record is cleared first, because it still holds the skill that led here from part
    // 2.
    boss->Model()->partTimingCards.push_back(std::make_shared<SkillModel>(703, 1, 0));
    flow->skillsUsed.clear();
    boss->PartCardTimming(eTimingType::SomeOneDie, eActorType::Self, {}, nullptr);
    EXPECT_TRUE(flow->skillsUsed.empty());
}

// Both skills are offered the same point. Dead, the boss uses 702 alone; 703, which a living enemy
// uses at this point, stays silent. Alive again but with a change pending, it uses neither, so a
// second change cannot start on top of the first.
TEST_F(EnemyBossTest, DeadBossFiresOnlyPartChangeSkills) {
    RightBAC* boss = MakeBoss();
    boss->Model()->partTimingCards = {std::make_shared<SkillModel>(702, 1, 0), std::make_shared<SkillModel>(703, 1, 0)};
    boss->isDead = true;
    boss->PartCardTimming(eTimingType::SomeOneDie, eActorType::Self, {}, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{702}));
    boss->isDead = false;
    boss->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
    flow->skillsUsed.clear();
    boss->PartCardTimming(eTimingType::SomeOneDie, eActorType::Self, {}, nullptr);
    EXPECT_TRUE(flow->skillsUsed.empty());
}

// An enemy whose only reactor is a part card hears the point through the side's dispatch, except while it
// changes parts.
TEST_F(EnemyBossTest, APartCardAloneHearsTheDispatch) {
    player = MakeSide(true);
    DreamBattleMng::Instance().SetLeft(player);
    RightBAC* e = MakeEnemy();
    e->Model()->partTimingCards = {std::make_shared<SkillModel>(703, 1, 0)};
    e->Trigger(eTimingType::SomeOneDie, eActorType::Self, {}, false, nullptr, nullptr, true);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{703}));
    flow->skillsUsed.clear();
    e->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
    e->Trigger(eTimingType::SomeOneDie, eActorType::Self, {}, false, nullptr, nullptr, true);
    EXPECT_TRUE(flow->skillsUsed.empty());
}

// The hit must name the boss as its target and the round's damage must be set beforehand, as the
// skill is judged by both. The first call fires it and sets the flag; the second, with the same
// hit and the same damage, fires nothing.
TEST_F(EnemyBossTest, PartDamgeMoreSkillLatches) {
    RightBAC* boss = MakeBoss();
    boss->Model()->partTimingCards = {std::make_shared<SkillModel>(704, 1, 0)};
    boss->Model()->curRoundGetDamage = 40;
    AttackInfo hit;
    hit.HurtTarget = boss;
    boss->PartCardTimming(eTimingType::GetDamage, eActorType::Self, hit, nullptr);
    boss->PartCardTimming(eTimingType::GetDamage, eActorType::Self, hit, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{704}));
    EXPECT_TRUE(boss->timingDamgeMore);
}

// Both buffs are given before the request, so the boss enters the change unable to act. A leftover
// would make it lose its first turn in the new part.
TEST_F(EnemyBossTest, ChangeFreesAFrozenOrStunnedBoss) {
    RightBAC* boss = MakeBoss();
    BuffTool::AddBuff(TplBuff::BingFen, boss, nullptr);
    BuffTool::AddBuff(3300, boss, nullptr);
    ASSERT_TRUE(boss->GetBuffById(TplBuff::BingFen));
    flow->current = eBattleState::LeftCtr;
    Request(boss);
    boss->RealChangeState();
    EXPECT_FALSE(boss->GetBuffById(TplBuff::BingFen));
    // A stun may stay in the list as long as it has no stack left, so the stacks are checked and
    // not the number of buffs.
    for (const auto& b : boss->GetBuffs(TplBuff::GuZhang)) EXPECT_LT(b->GetStack(0), 1);
}

// The part number moves at once, but drawing the hand, playing the entry card and releasing the
// player all wait for the callback that the screen holds here. Running pendingRoar by hand plays
// the role of the roar's end; if it never ran, the player would stay stopped.
TEST_F(EnemyBossTest, RoaringBossFinishesTheChangeWhenItsRoarEnds) {
    RightBAC* boss = MakeBoss();
    view->heroIds[boss] = 9001;
    screen->holdRoar = true;
    flow->current = eBattleState::LeftCtr;
    Request(boss);
    boss->RealChangeState();
    EXPECT_EQ(boss->CurrentPart(), 2);
    EXPECT_TRUE(flow->plays.empty());
    EXPECT_EQ(boss->GetListHandCount(), 0);
    ASSERT_TRUE(screen->pendingRoar);
    screen->pendingRoar();
    EXPECT_EQ(boss->GetListHandCount(), 2);
    EXPECT_EQ(flow->plays.size(), 1u);
    EXPECT_EQ(screen->stopLeft.back(), false);
}

// The hook receives the part that was left, 1, and not the new one, 2. It is called once for the
// change.
TEST_F(EnemyBossTest, ConquestChangeMarksThePartAndUsesPlainCards) {
    TplRunHooks().IsConquest = [] { return true; };
    std::vector<int> passed;
    BattleHooks().PassBossPart = [&](int part) { passed.push_back(part); };
    RightBAC* boss = MakeBoss();
    flow->current = eBattleState::LeftCtr;
    Request(boss);
    boss->RealChangeState();
    EXPECT_EQ(passed, (std::vector<int>{1}));
    for (const auto& c : boss->Model()->GetPoolCard(eCardPoolType::Pool)) EXPECT_FALSE(c->GetHaveLevel());
}

// The copy goes from the request straight to the end state without RealChangeState. The new part's
// skills, deck, hand and entry card still arrive; only the banner and the change animation are
// left out.
TEST_F(EnemyBossTest, SwappedInBossStartsInPartTwoWithoutTheShow) {
    RightBAC* boss = MakeBoss();
    flow->current = eBattleState::LeftCtr;
    Request(boss);  // the swap asks the change of the new boss, then copies it
    boss->CopyBoss();
    EXPECT_EQ(boss->State(), RightBAC::eNpcState::End);
    EXPECT_EQ(boss->CurrentPart(), 2);
    EXPECT_EQ(boss->EntourageIndex(), 1);
    EXPECT_EQ(SkillIds(boss->getFirstFeatureSkills()), (std::vector<int>{602}));
    EXPECT_EQ(boss->GetListHandCount(), 2);
    EXPECT_EQ(boss->GetListHand()[0]->Tid, 1201);
    EXPECT_TRUE(screen->huds.empty());
    EXPECT_EQ(screen->changeAnims, 0);
    ASSERT_EQ(flow->plays.size(), 1u);
    EXPECT_EQ(flow->plays[0].card->Tid, 801);
}

// While the revival runs, a turn step leaves the pending change alone and the part stays 1. The
// reborn flag is lowered before the change is continued, because as long as it is up the change is
// held back.
TEST_F(EnemyBossTest, RebornBossWaitsAndChangesWhenTheRevivalEnds) {
    RightBAC* boss = MakeBoss();
    boss->SetReborning(true);
    boss->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
    boss->NormalAttackEnd();
    EXPECT_EQ(boss->CurrentPart(), 1);
    boss->SetReborning(false);
    boss->ContinuePhaseChangeAfterReborn();
    EXPECT_EQ(boss->CurrentPart(), 2);
    EXPECT_TRUE(boss->IsEntourageMoving() == false);
}

TEST_F(EnemyBossTest, SummonsStandBeforeTheBoss) {
    RightBAC* boss = MakeBoss();
    auto& right = DreamBattleMng::Instance().Right();
    right.clear();
    right.push_back(SideRef(boss));
    enemies.clear();
    RightBAC* a = MakeEnemy();
    RightBAC* b = MakeEnemy();
    // The list is cut back to the boss alone, whatever making the two enemies added to it, so that
    // InsertEntourage is what puts them there.
    right.clear();
    right.push_back(SideRef(boss));
    // The null between the two summons is skipped and leaves no gap: the list grows to three, and
    // b becomes Second, not Third.
    RightBAC::InsertEntourage(right, {a, nullptr, b});
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(right[0].get(), a);
    EXPECT_EQ(right[1].get(), b);
    EXPECT_EQ(right[2].get(), boss);
    EXPECT_EQ(a->actorIndex, eActorIndex::First);
    EXPECT_EQ(b->actorIndex, eActorIndex::Second);
    // Puts the boss back into the fixture's list, which was cleared above before the summons were
    // made.
    enemies.push_back(boss);
}

// The state is the witness: a boss still on the bus would answer the event by moving on to
// ChangeStart, so finding ChangingTrigger unchanged means that nothing heard it.
TEST_F(EnemyBossTest, EndedEnemyLeavesTheEventBus) {
    RightBAC* boss = MakeBoss();
    boss->End();
    boss->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
    QEventSingleton::Instance().RunEvent(QEventName::NpcChangeStart);
    EXPECT_EQ(boss->State(), RightBAC::eNpcState::ChangingTrigger);
}

// The change request's handler leaves the bus with the enemy's end or destruction and comes back with a
// new start, and a side never holds two.
TEST_F(EnemyBossTest, EnemyHandlerFollowsItsStartsAndEnds) {
    RightBAC* boss = MakeBoss();
    RightBAC* other = MakeEnemy();
    // The bus may have no list at all for the event, which counts as zero handlers.
    auto handlers = [] {
        const auto* list = QEventSingleton::Instance().GetEvent(QEventName::NpcChangeStart);
        return list ? list->size() : size_t{0};
    };
    EXPECT_EQ(handlers(), 2u);
    boss->End();
    // Ending twice must take away one handler only. A second removal would hit the other enemy's,
    // and the count would be 0 instead of 1.
    boss->End();
    EXPECT_EQ(handlers(), 1u);
    boss->Init(BossModel(), eActorIndex::First);
    // Starting twice without an end in between must not add a second handler, or one request would
    // be answered twice by the same boss.
    boss->Init(BossModel(), eActorIndex::First);
    EXPECT_EQ(handlers(), 2u);
    // The handler left is the other enemy's: it still hears the request.
    boss->End();
    other->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
    QEventSingleton::Instance().RunEvent(QEventName::NpcChangeStart);
    EXPECT_TRUE(other->HaveSpecialEffect(eBattleSpecialType::ChangePart));
    // Destroyed without an end.
    boss->Init(BossModel(), eActorIndex::First);
    EXPECT_EQ(handlers(), 2u);
    // Removed from the fixture's list before it is destroyed, so that no dangling pointer stays
    // behind for later use. The count then drops from 2 to 1 without any call to End.
    std::erase(enemies, boss);
    Engine::DestroyImmediate(boss->gameObject());
    EXPECT_EQ(handlers(), 1u);
}

}  // namespace
}  // namespace Velmora::Test
