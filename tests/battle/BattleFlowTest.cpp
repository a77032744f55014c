/*
 * Plays battles through DreamBattleMng, stepping the engine loop from the test, and checks what
 * comes out: the log of states, the round counter, the reasons a card is refused, the numbers
 * shown for a hit and the ways a battle ends. Start sets a battle up, RunUntilState and RunFor
 * move time on, and ChangeCtr ends the player's round. With autoPlay off the battle rests in
 * LeftCtr until the test acts, so such tests reach that state before they change anything. The
 * manager is a singleton, and the hooks of BattleHooks and CardHooks stand in for the rest of the
 * game.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "FlowTestKit.h"
#include "core/QEventSingleton.h"
#include "engine/Delay.h"
#include "engine/Time.h"
#include "templates/TplBuff.h"
#include "text/TextEnums.h"

namespace Velmora::Test {
namespace {

using S = eBattleState;

class BattleFlowTest : public FlowFixture {};

// The numbers shown for a result, asked on the player's first turn with a view that records them.
class HudInfoTest : public FlowFixture {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the HUD tests never run without
    // a battle in LeftCtr.
    void SetUp() override {
        FlowFixture::SetUp();
        screen->autoPlay = false;
        Start(1);
        ASSERT_TRUE(RunUntilState(S::LeftCtr));
        // The view is put in after the opening has run, so words holds nothing from before the
        // player's first turn.
        view = std::make_shared<RecordingBattleView>();
        SetBattleView(view);
    }
    // The test keeps its own reference to the view in order to read and clear words between calls.
    std::shared_ptr<RecordingBattleView> view;
};

TEST_F(BattleFlowTest, ScriptedOneEnemyBattleLogAndRoundCounter) {
    screen->autoPlay = false;
    Start(1);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    auto& mng = DreamBattleMng::Instance();
    // The counter goes up with each side's phase, not once per pair of phases: 1 for the player, 2
    // for the enemy, 3 for the player again.
    EXPECT_EQ(mng.GetCurRound(), 1);
    // The player ends its first round; the enemy plays its hand and ends its own.
    ASSERT_TRUE(mng.ChangeCtr());
    ASSERT_TRUE(RunUntil([&] { return mng.IsGameState(S::RightCtr); }));
    EXPECT_EQ(mng.GetCurRound(), 2);
    ASSERT_TRUE(RunUntil([&] { return mng.IsGameState(S::LeftCtr); }));
    EXPECT_EQ(mng.GetCurRound(), 3);
    EXPECT_EQ(Log(),
              "InitBattle, LeftBattleStart, RightBattleStart, LeftStartRound(true), LeftCtr, LeftEndRound(false), "
              "RightStartRound(false), RightCtr, RightEndRound(false), LeftStartRound(false), LeftCtr");
    // The enemies start W after the player's first hand of five.
    ASSERT_GE(outcome.log.size(), 3u);
    // Entries 1 and 2 of the log are LeftBattleStart and RightBattleStart. 0.71 is the wait
    // GetWaitTimerByHandCard gives for five cards, so a change of that timing has to be made in
    // the next test as well.
    EXPECT_NEAR(outcome.log[2].time - outcome.log[1].time, 0.71, 1e-5);
    // The log holds three round starts, two of them the player's, yet two banners are counted.
    EXPECT_EQ(screen->banners, 2);
}

TEST_F(BattleFlowTest, WaitForTheHandFollowsItsCardCount) {
    Start(1);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    auto& mng = DreamBattleMng::Instance();
    // This is a reference to the side's live list, so refilling it below changes what the manager
    // counts.
    auto& hand = Player()->Model()->ListHand;
    // The filled hands lie on one line, 0.15 seconds a card less 0.04: five cards give 0.75 - 0.04
    // = 0.71 and ten give 1.50 - 0.04 = 1.46. An empty hand is a case of its own, with a longer
    // wait than one card.
    const std::vector<std::pair<int, float>> cases = {{0, 0.21f}, {1, 0.11f}, {5, 0.71f}, {10, 1.46f}};
    for (const auto& [n, w] : cases) {
        hand.clear();
        for (int i = 0; i < n; ++i) hand.push_back(std::make_shared<CardModel>(101));
        EXPECT_FLOAT_EQ(mng.GetWaitTimerByHandCard(), w) << n;
    }
    // Cards without a template do not count.
    hand.assign(3, std::make_shared<CardModel>(0));
    // Three cards are in the list, but the wait is that of the empty hand, not the 0.41 the line
    // above would give for three.
    EXPECT_FLOAT_EQ(mng.GetWaitTimerByHandCard(), 0.21f);
}

TEST_F(BattleFlowTest, RoundCounterAdvancesOncePerEnemyPhaseWithThreeEnemies) {
    screen->autoPlay = false;
    Start(3);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    EXPECT_EQ(mng.GetCurRound(), 1);
    std::vector<BattleActorCtr*> order;
    // A copy of the list, taken before the enemies act, so the order is compared with the one they
    // stood in at the start.
    auto enemies = mng.Right();
    ASSERT_EQ(enemies.size(), 3u);
    mng.ChangeCtr();
    // The enemies act in list order 0, 1, 2, then the player's round starts with enemy 0 targeted.
    ASSERT_TRUE(RunUntil([&] {
        // The condition is asked again and again while one enemy acts. An enemy is therefore noted
        // when it differs from the last one noted, which gives one entry for each turn.
        if (mng.IsGameState(S::RightCtr) && (order.empty() || order.back() != mng.currentActor())) order.push_back(mng.currentActor());
        return mng.IsGameState(S::LeftCtr);
    }));
    ASSERT_EQ(order.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(order[i], enemies[i].get());
    // Three enemies share one phase, so the counter moves from 1 to 3 just as it does with one
    // enemy.
    EXPECT_EQ(mng.GetCurRound(), 3);
    EXPECT_EQ(mng.CtrSelect(), enemies[0].get());
}

// The refusals on a registry without the flow's handlers: a state change records the state and nothing else.
class BattleStateRefusalTest : public BattleSideFixture {};

// Each accepted or refused change is tried from a state set by hand, so the table can pair states
// that a played battle would not bring together.
TEST_F(BattleStateRefusalTest, StateChangeRefusals) {
    auto& mng = DreamBattleMng::Instance();
    // Without sides only InitBattle is accepted.
    EXPECT_FALSE(mng.ChangeGameState(S::LeftCtr));
    EXPECT_TRUE(mng.ChangeGameState(S::InitBattle));
    MakeBattle(1);
    struct Case {
        S from, to;
        bool accepted;
    };
    // After BattleResult the way on is ExitBattle, while Escaping and StartRevive refuse the
    // changes tried here, even the one to InitBattle or to BattleResult. The last two rows show
    // ordinary states, which let a change pass.
    const std::vector<Case> cases = {
        {S::BattleResult, S::LeftCtr, false},    {S::BattleResult, S::InitBattle, false},
        {S::BattleResult, S::ExitBattle, true},  {S::Escaping, S::ExitBattle, false},
        {S::Escaping, S::InitBattle, false},     {S::StartRevive, S::LeftReviving, false},
        {S::StartRevive, S::BattleResult, false}, {S::LeftCtr, S::RightCtr, true},
        {S::RightEndRound, S::InitBattle, true},
    };
    for (const Case& c : cases) {
        // Back to no battle, then a fresh registry.
        mng.End(true);
        enemy.clear();
        MakeBattle(1);
        // The state under test is entered from InitBattle for every row, so no row depends on
        // where the row before it stopped.
        ASSERT_TRUE(mng.ChangeGameState(S::InitBattle));
        ASSERT_TRUE(mng.ChangeGameState(c.from)) << BattleDriver::StateName(c.from);
        EXPECT_EQ(mng.ChangeGameState(c.to), c.accepted)
            << BattleDriver::StateName(c.from) << " -> " << BattleDriver::StateName(c.to);
        // A refused change must leave the old state standing, not just return false.
        EXPECT_EQ(mng.GetGameState(), c.accepted ? c.to : c.from);
    }
    // After the result ExitBattle needs both sides.
    mng.End(true);
    enemy.clear();
    MakeBattle(1);
    ASSERT_TRUE(mng.ChangeGameState(S::InitBattle));
    ASSERT_TRUE(mng.ChangeGameState(S::BattleResult));
    // The table has shown this same change accepted with both sides present, so the missing left
    // side is what turns it down.
    mng.SetLeft(nullptr);
    EXPECT_FALSE(mng.ChangeGameState(S::ExitBattle));
}

TEST_F(BattleFlowTest, ASecondFirstRoundStartOnlyShowsTheBannerAndEntersPlay) {
    screen->autoPlay = false;
    Start(1);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    auto& mng = DreamBattleMng::Instance();
    const int hand = Player()->GetListHandCount();
    // No engine step follows this call: the banner and the entry into LeftCtr happen within the
    // change itself. The unchanged hand count shows that the opening draw is not made twice.
    mng.ChangeGameState(S::LeftStartRound, true);
    EXPECT_TRUE(mng.IsGameState(S::LeftCtr));
    EXPECT_EQ(Player()->GetListHandCount(), hand);
}

TEST_F(BattleFlowTest, ExtraRoundGivesThePlayerAnotherRound) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    mng.SetExtraRound();
    // The log is emptied so that the text compared below holds just the steps after the extra
    // round was asked for.
    outcome.log.clear();
    ASSERT_TRUE(mng.ChangeCtr());
    // ChangeCtr has already moved the state on to LeftEndRound, so this waits for the next LeftCtr
    // and does not stop at the present one.
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    // LeftEndRound carries true here, where a round passing to the enemy carries false, and no
    // Right state appears at all.
    EXPECT_EQ(Log(), "LeftEndRound(true), LeftStartRound(false), LeftCtr");
    // The extra round is used up by being taken; if it stayed set, the enemy would never get its
    // turn.
    EXPECT_FALSE(mng.IsHaveExtraRound());
    // While an enemy changes phase the enemies act first and the extra round stays pending.
    mng.SetExtraRound();
    static_cast<StandInEnemy*>(Enemy(0))->changing = true;
    outcome.log.clear();
    ASSERT_TRUE(mng.ChangeCtr());
    ASSERT_TRUE(RunUntilState(S::RightCtr));
    EXPECT_TRUE(mng.IsHaveExtraRound());
}

TEST_F(BattleFlowTest, FrozenAndStunnedEnemiesSkipTheirRound) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    // The buff goes straight onto the enemy during the player's turn, so it is already there when
    // the enemy's round would begin.
    auto stun = std::make_shared<FakeBuff>(TplBuff::GuZhang, 3300);
    Enemy(0)->AddBuffToHolder(stun, nullptr, false);
    // Taken after the enemy's opening hand, so a later difference could come from its round alone.
    const int hand = Enemy(0)->GetListHandCount();
    mng.ChangeCtr();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    // Skipped without starting: no new hand was drawn and nothing was played.
    EXPECT_EQ(Enemy(0)->GetListHandCount(), hand);
    EXPECT_EQ(Player()->GetCurHp(), 60);
}

TEST_F(BattleFlowTest, InitBattleWhileRunningEndsTheRunningBattleFirst) {
    screen->autoPlay = false;
    Start(2);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    // The old sides are held here because the second Start replaces them, and they are asked for
    // IsEnded afterwards.
    SideRef oldLeft(Player()), oldEnemy(Enemy(1));
    Start(1);
    EXPECT_TRUE(oldLeft->IsEnded());
    EXPECT_TRUE(oldEnemy->IsEnded());
    // One enemy, not three: the two of the first battle are out of the list before the new one
    // joins.
    EXPECT_EQ(DreamBattleMng::Instance().Right().size(), 1u);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    EXPECT_EQ(DreamBattleMng::Instance().GetCurRound(), 1);
}

// ---- card play ----

TEST_F(BattleFlowTest, CheckPlayCardReportsTheFirstFailingReason) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    using E = ePlayCardErrorCode;
    BattleActorCtr* p = Player();
    BattleActorCtr* e = Enemy(0);
    CardPtr card = p->GetListHand().front();
    ASSERT_TRUE(card);
    // Each step sets up one more reason than the step after it fixes.
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::Sus);
    p->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 1, false);
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::WaitChanging);
    auto trap = std::make_shared<CardModel>(101);
    // This card was never put in a hand. It is refused for that although EndRoundNow is still set,
    // so the hand is looked at first.
    EXPECT_EQ(mng.CheckPlayCard(p, trap.get()), E::CardNotInHand);
    // OpLan takes a difference, so minus the present amount brings the resource to zero.
    p->OpLan(-p->GetLan(), false);
    CardPtr costly;
    // A card that costs nothing would pass with an empty resource, so one with a real cost is
    // searched for.
    for (const auto& c : p->GetListHand())
        if (c->GetUseValueHaveActor(p, false) > 0) costly = c;
    ASSERT_TRUE(costly);
    EXPECT_EQ(mng.CheckPlayCard(p, costly.get()), E::PowerLimit);
    static_cast<StandInEnemy*>(e)->changing = true;
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::AIChanging);
    card->isPlaying = true;
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::Playing);
    // The card is still marked as being played, so IceLimit shows that ice is asked before that
    // mark.
    card->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::IceLimit);
    mng.sideWantsToEnd = [](BattleActorCtr&) { return true; };
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::WantToEnd);
    // Asked for the enemy during the player's turn. The hook above says yes for either side, so
    // whose turn it is counts before the wish to end.
    EXPECT_EQ(mng.CheckPlayCard(e, card.get()), E::NoCtr);
    mng.NpcDeadCd = true;
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::NpcDeadCd);
    // HP is written straight into the model. No hit is played and no step runs, so the state stays
    // LeftCtr and the check itself has to notice the dead side.
    e->Model()->CurHp = 0;
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::NpcDead);
    p->Model()->CurHp = 0;
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::PlayerDead);
    p->OpSpecialEffect(eBattleSpecialType::StopAction, 1, false);
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::StopAction);
    // Without its handlers the change below just records the state. With them the handling of a
    // result would start as well, on sides whose HP was set to zero by hand.
    QEventSingleton::Instance().RemoveTheEventAllAction(QEventSingleton::TranEventName(S::BattleResult));
    mng.ChangeGameState(S::BattleResult, false);
    EXPECT_EQ(mng.CheckPlayCard(p, card.get()), E::BattleEnd);
}

// The walk of the hand for the playable cards asks the side's own checks once. A card whose cost asks an
// effect (11, extra cost) may change the side: the walk answers as the check of each card in turn would.
TEST_F(BattleFlowTest, PlayableHandAnswersAsTheCheckOfEachCard) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    using E = ePlayCardErrorCode;
    BattleActorCtr* p = Player();
    const CardPtr front = p->GetListHand().front();
    CardModel* first = RunCardOf(front.get());
    ASSERT_TRUE(first);
    // Effect 11 makes the first card's cost go through the EffectCost hook, which is where the
    // cases below change the side in the middle of a check.
    first->AddPower(std::make_shared<BattleEffectModel>(11), true);
    std::function<void(BattleActorCtr&)> effect;
    int asked = 0;
    int effectCost = 0;  // what the effect's cost hook answers, set by a case's effect
    // The case's effect runs before effectCost is returned, so an effect can raise the very cost
    // being asked. The side may be null, and then the call is merely counted.
    CardHooks().EffectCost = [&](int, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr* side) {
        ++asked;
        if (effect && side) effect(*side);
        return effectCost;
    };
    const int lan = p->GetLan();
    // Brings the side back to where every case starts. The resource is restored by the missing
    // difference: from 3 spent down to 0, it adds 3.
    const auto undo = [&] {
        p->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 0, true);
        p->OpSpecialEffect(eBattleSpecialType::StopAction, 0, true);
        p->OpSpecialEffect(eBattleSpecialType::NextNoUse, 0, true);
        p->OpLan(lan - p->GetLan(), false);
        effectCost = 0;
    };
    // The reference answer: the full check for each card in hand order, as a caller without the
    // walk would do it.
    const auto eachCard = [&] {
        std::vector<CardPtr> out;
        for (const CardPtr& c : p->GetListHand())
            if (c && mng.CheckPlayCard(p, c.get()) == E::Sus) out.push_back(c);
        return out;
    };
    // The null card asks the side's own checks once. Their result is handed to AppendPlayableHand,
    // which adds the cards that pass to out.
    const auto walk = [&] {
        std::vector<CardPtr> out;
        mng.AppendPlayableHand(p, mng.CheckPlayCard(p, nullptr), out);
        return out;
    };
    const std::vector<CardPtr> all = eachCard();
    ASSERT_GE(all.size(), 2u);
    // The card with the effect has to be the first in the hand, and others must follow it, or a
    // change made while asking its cost would have no later card to show on.
    ASSERT_EQ(all.front(), front);
    using Do = std::function<void(BattleActorCtr&)>;
    struct Case {
        const char* what;
        Do effect;
        int playable;  // -1: as many as the check of each card finds
    };
    const Case cases[] = {
        {"changes nothing", nullptr, static_cast<int>(all.size())},
        // Asked after the cost: no card passes.
        {"ends the round now", [](BattleActorCtr& s) { s.OpSpecialEffect(eBattleSpecialType::EndRoundNow, 1, false); }, 0},
        // Asked before the cost: the first card has passed it, the next ones do not.
        {"stops the side", [](BattleActorCtr& s) { s.OpSpecialEffect(eBattleSpecialType::StopAction, 1, false); }, 1},
        {"spends the side's resource", [](BattleActorCtr& s) { s.OpLan(-s.GetLan(), false); }, -1},
        // Seen by the asking card's own cost (raised by the hook) and by every card after it: all pass
        // without resource.
        {"spends the resource and frees the next card",
         [&effectCost](BattleActorCtr& s) {
             // Set inside the hook, so this same question already answers 1. With the resource at
             // zero the card then passes because NextNoUse is set, not because it is cheap.
             effectCost = 1;
             s.OpLan(-s.GetLan(), false);
             s.OpSpecialEffect(eBattleSpecialType::NextNoUse, 1, false);
         },
         static_cast<int>(all.size())},
    };
    for (const Case& c : cases) {
        effect = c.effect;
        asked = 0;
        // The effect takes hold again on this run, so the expected list is found under the same
        // changes the walk will meet.
        const std::vector<CardPtr> expected = eachCard();
        const int expectedAsks = asked;
        // The first run has altered the side. Without this the walk would start from a different
        // state and the two lists could not be compared.
        undo();
        asked = 0;
        EXPECT_EQ(walk(), expected) << c.what;
        // Asking a cost can change the side, so the walk has to ask as often as the single checks
        // do. One question more or fewer could alter the answers that follow.
        EXPECT_EQ(asked, expectedAsks) << c.what;
        if (c.playable >= 0) {
            // A fixed number guards against both ways being wrong alike; the comparison above
            // would not notice that.
            EXPECT_EQ(expected.size(), static_cast<size_t>(c.playable)) << c.what;
        }
        undo();
    }
    // A side whose own checks fail has no playable card, asked card by card.
    effect = nullptr;
    p->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 1, false);
    EXPECT_TRUE(walk().empty());
    undo();
    EXPECT_EQ(walk(), all);
    // A free next card on a side without resource: every card passes, the walk reading the flag for all.
    p->OpLan(-p->GetLan(), false);
    p->OpSpecialEffect(eBattleSpecialType::NextNoUse, 1, false);
    EXPECT_EQ(eachCard(), all);
    EXPECT_EQ(walk(), all);
    undo();
    // An iced card and a card being played are left out, as their own checks leave them out.
    all[0]->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
    all[1]->isPlaying = true;
    const std::vector<CardPtr> held = eachCard();
    // The first two cards were held back by hand, so everything from the third on must remain, in
    // the same order.
    EXPECT_EQ(held, std::vector<CardPtr>(all.begin() + 2, all.end()));
    EXPECT_EQ(walk(), held);
}

TEST_F(BattleFlowTest, CheckPlayCardHandAndCardKinds) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    using E = ePlayCardErrorCode;
    BattleActorCtr* p = Player();
    // The free card (cost 0) never fails for its cost.
    p->OpLan(-p->GetLan(), false);
    auto free = std::make_shared<CardModel>(104);
    // The card has to be in the hand, or CardNotInHand would be the answer whatever it costs.
    p->GetListHand().push_back(free);
    EXPECT_EQ(mng.CheckPlayCard(p, free.get()), E::Sus);
    // A trap is never played from the hand; the limit of the cost comes first.
    auto trap = std::make_shared<CardModel>(105);
    p->GetListHand().push_back(trap);
    // The resource is still zero and the cost is checked first, so reaching this reason also shows
    // that card 105 passes its cost.
    EXPECT_EQ(mng.CheckPlayCard(p, trap.get()), E::XianJinNoPlay);
    // Without a card an empty hand is reported.
    p->GetListHand().clear();
    EXPECT_EQ(mng.CheckPlayCard(p, nullptr), E::HandCardLimit);
}

TEST_F(BattleFlowTest, APlayedCardDamagesShowsItsHitAndLeavesTheHand) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    BattleActorCtr* p = Player();
    auto slash = std::make_shared<CardModel>(101);
    p->GetListHand().push_back(slash);
    const int ap = p->GetLan();
    // The damage and the cost take effect within the call: the enemy falls from 24 to 18 and one
    // unit of the resource goes before any engine step.
    mng.PlayCard(p, slash, 0, true, true, true);
    EXPECT_EQ(Enemy(0)->GetCurHp(), 18);
    EXPECT_EQ(p->GetLan(), ap - 1);
    EXPECT_TRUE(screen->IsAttacking(*p));
    // A card being played or lying in the discard pile is not played again.
    mng.PlayCard(p, slash, 0, true, true, true);
    EXPECT_EQ(Enemy(0)->GetCurHp(), 18);
    // Steps of zero length are enough to end the attack and show the hit, so neither waits for
    // time to pass.
    RunFor(0.0);
    Engine::Loop::Step(0.0f);
    EXPECT_FALSE(screen->IsAttacking(*p));
    // One hit for two calls of PlayCard: the refused one showed nothing.
    EXPECT_EQ(screen->hits, 1);
}

TEST_F(BattleFlowTest, EachComboHpSplitsTheTotal) {
    auto& mng = DreamBattleMng::Instance();
    struct Case {
        int total, hits;
        std::vector<int> parts;
    };
    // Parts are whole numbers and hits count from 1. Ten over three gives 3, 3 and 4; a negative
    // total splits the same way with its sign kept; 2 over three leaves the first hit with
    // nothing.
    const std::vector<Case> cases = {{10, 3, {3, 3, 4}}, {-10, 3, {-3, -3, -4}}, {2, 3, {0, 1, 1}}, {7, 1, {7}}};
    for (const Case& c : cases)
        for (int h = 1; h <= c.hits; ++h)
            EXPECT_EQ(mng.GetEachComboHp(c.total, c.hits, h), c.parts[static_cast<size_t>(h - 1)]) << c.total << "/" << h;
    // A hit outside the hits has no part; without hits the whole total is the part.
    for (const Case& c : cases) {
        EXPECT_EQ(mng.GetEachComboHp(c.total, c.hits, 0), 0);
        // Both sides of the valid range are tried: hit 0 and the number just past the last hit
        // give 0, not the nearest part.
        EXPECT_EQ(mng.GetEachComboHp(c.total, c.hits, c.hits + 1), 0);
        EXPECT_EQ(mng.GetEachComboHp(c.total, 0, 1), c.total);
    }
    // Many hits, every part asked: the parts add up to the total, the later ones the larger.
    int sum = 0;
    for (int h = 1; h <= 7; ++h) sum += mng.GetEachComboHp(-100, 7, h);
    EXPECT_EQ(sum, -100);
    // 100 over 7 is 14 with 2 left over. The first hit shows the plain 14 and the last one 15,
    // while the sum above stays exact.
    EXPECT_EQ(mng.GetEachComboHp(-100, 7, 1), -14);
    EXPECT_EQ(mng.GetEachComboHp(-100, 7, 7), -15);
}

TEST_F(HudInfoTest, ShowsOnlyHpBeforeTheLastHit) {
    auto& mng = DreamBattleMng::Instance();
    // The kinds are meant from the side given here: Self is the player and Other its opponent.
    DealPowerResultModel result(Player());
    result.OpInfo(eActorType::Other, eBattleResoultType::Hp, -10);
    result.OpInfo(eActorType::Self, eBattleResoultType::OpExtraHp, 4);
    mng.UpdateHudInfo(&result, 3, 1);
    mng.UpdateHudInfo(&result, 3, 2);
    // Two calls, two entries: -3 from each hit. The OpExtraHp of 4 is held back although it is
    // already in the result.
    ASSERT_EQ(view->words.size(), 2u);
    EXPECT_EQ(view->words[0], std::make_pair(eBattleResoultType::Hp, -3));
    mng.UpdateHudInfo(&result, 3, 3);
    // The list is not cleared in between, so the last hit adds entries 2 and 3: the remaining -4
    // and the held back 4.
    ASSERT_EQ(view->words.size(), 4u);
    EXPECT_EQ(view->words[2], std::make_pair(eBattleResoultType::Hp, -4));
    EXPECT_EQ(view->words[3], std::make_pair(eBattleResoultType::OpExtraHp, 4));
}

// The HP numbers go out in the kinds' order (the side, then its opponent), whatever order the powers
// wrote them in; the other numbers follow in the table's order.
TEST_F(HudInfoTest, ShowsHpInTheKindsOrder) {
    auto& mng = DreamBattleMng::Instance();
    DealPowerResultModel result(Player());
    result.OpInfo(eActorType::Other, eBattleResoultType::OpExtraHp, 2);
    result.OpInfo(eActorType::Other, eBattleResoultType::Hp, -6);
    result.OpInfo(eActorType::Self, eBattleResoultType::Hp, 3);
    // A kind whose HP is not shown.
    result.OpInfo(eActorType::AllyAll, eBattleResoultType::Hp, 9);
    result.OpInfo(eActorType::Self, eBattleResoultType::OpExtraHp, 1);
    mng.UpdateHudInfo(&result, 1, 1);
    using R = eBattleResoultType;
    // The player's 3 comes before the -6 that was written ahead of it, and the 9 of AllyAll is
    // missing.
    const std::vector<std::pair<R, int>> expected{{R::Hp, 3}, {R::Hp, -6}, {R::OpExtraHp, 2}, {R::OpExtraHp, 1}};
    EXPECT_EQ(view->words, expected);
}

// Each shown kind's HP is split over the hits from its own total, whatever order the kinds were written
// in; the other numbers come with the last hit.
TEST_F(HudInfoTest, SplitsEachKindsOwnHp) {
    auto& mng = DreamBattleMng::Instance();
    using R = eBattleResoultType;
    using A = eActorType;
    struct Write {
        A kind;
        R what;
        int value;
    };
    struct Case {
        std::vector<Write> writes;
        int hits;
        // Indexed by hit number less one; each inner list is what that single hit must show, in
        // order.
        std::vector<std::vector<std::pair<R, int>>> perHit;
    };
    // In the first case 3 splits into 1, 1, 1 beside -10 into -3, -3, -4. In the second 5 gives 2
    // and 3 beside -7 as -3 and -4. In the last the HP of 0 is written but must not be shown.
    const Case cases[] = {
        {{{A::Self, R::Hp, 3}, {A::Other, R::Hp, -10}},
         3,
         {{{R::Hp, 1}, {R::Hp, -3}}, {{R::Hp, 1}, {R::Hp, -3}}, {{R::Hp, 1}, {R::Hp, -4}}}},
        {{{A::Other, R::Hp, -7}, {A::Self, R::Hp, 5}}, 2, {{{R::Hp, 2}, {R::Hp, -3}}, {{R::Hp, 3}, {R::Hp, -4}}}},
        {{{A::Self, R::OpExtraHp, 2}, {A::Other, R::Hp, -9}, {A::Self, R::Hp, 0}},
         1,
         {{{R::Hp, -9}, {R::OpExtraHp, 2}}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        DealPowerResultModel result(Player());
        for (const Write& w : c.writes) result.OpInfo(w.kind, w.what, w.value);
        for (int h = 1; h <= c.hits; ++h) {
            // Cleared before every hit, so each one is compared by itself and a number shown too
            // early cannot hide.
            view->words.clear();
            mng.UpdateHudInfo(&result, c.hits, h);
            EXPECT_EQ(view->words, c.perHit[static_cast<size_t>(h - 1)]) << "hit " << h;
        }
    }
}

// A dodge is shown as written, with or without damage wanted, and showing leaves the record's numbers
// as they were.
TEST_F(HudInfoTest, ShowsADodgeAsWrittenAndLeavesTheRecord) {
    auto& mng = DreamBattleMng::Instance();
    using R = eBattleResoultType;
    using A = eActorType;
    for (const int wanted : {0, 3}) {
        for (const bool dodged : {false, true}) {
            SCOPED_TRACE(testing::Message() << "wanted " << wanted << " dodged " << dodged);
            DealPowerResultModel result(Player());
            result.OpInfo(A::Other, R::Hp, -5);
            if (dodged) result.SetDodge(true);
            if (wanted != 0) result.OpInfo(A::Self, R::WantDamage, wanted);
            view->words.clear();
            mng.UpdateHudInfo(&result, 1, 1);
            std::vector<std::pair<R, int>> expected{{R::Hp, -5}};
            // The expected list grows in the order of showing: HP, then the dodge as 1, then the
            // wanted damage.
            if (dodged) expected.emplace_back(R::Dodge, 1);
            if (wanted != 0) expected.emplace_back(R::WantDamage, wanted);
            EXPECT_EQ(view->words, expected);
            EXPECT_EQ(result.GetDodge(), dodged);
            // Read back after the showing. The dodge is filed under Other with 1, and 0 stands for
            // none.
            EXPECT_EQ(result.GetInfo(A::Other, R::Dodge), dodged ? 1 : 0);
            EXPECT_EQ(result.GetInfo(A::Self, R::WantDamage), wanted);
        }
    }
}

TEST_F(BattleFlowTest, AttackAndDefenceDifferences) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    // Base and present attack are set alike, so the difference does not depend on which of the two
    // is read.
    Player()->Model()->Atk = Player()->Model()->BaseAtk = 10;
    Enemy(0)->Model()->Def = 12;
    const auto& cal = mng.GetCalAtkDefInfo();
    EXPECT_EQ(cal[0], 0);
    // 2 is the defence of 12 over the attack of 10.
    EXPECT_EQ(cal[3], 2);
    // Both calls return the same object, so a kept reference sees whatever a later call writes
    // into it.
    EXPECT_EQ(&cal, &mng.GetCalAtkDefInfo());
}

// ---- death, result, escape, revival ----

TEST_F(BattleFlowTest, LastEnemyDeathLeadsAfterOneSecondToTheWin) {
    screen->autoPlay = false;
    std::vector<int> wins;
    BattleHooks().OnDreaming = [] { return true; };
    BattleHooks().BattleWin = [&](const std::shared_ptr<MapItemData>&, int hp) { wins.push_back(hp); };
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    auto heavy = std::make_shared<CardModel>(103);
    // Five HP are few enough for the one heavy card to kill, which makes this enemy's death the
    // end of the battle.
    Enemy(0)->Model()->CurHp = 5;
    Player()->GetListHand().push_back(heavy);
    mng.PlayCard(Player(), heavy, 0, true, true, true);
    ASSERT_TRUE(RunUntilState(S::BattleResult, 1.0));
    const double at = Engine::Time::timeAsDouble();
    EXPECT_TRUE(wins.empty());
    // 0.99 and then 0.02 seconds close in on the one second wait from both sides: no win before
    // it, exactly one after it.
    RunFor(0.99);
    EXPECT_TRUE(wins.empty());
    RunFor(0.02);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0], 60);
    EXPECT_GE(Engine::Time::timeAsDouble() - at, 1.0);
    EXPECT_EQ(DreamBattleMng::Instance().DeadRight().size(), 0u);
    // Leaving is possible once the result stands, and the state is already None when the call
    // returns.
    EXPECT_TRUE(mng.ChangeGameState(S::ExitBattle));
    EXPECT_TRUE(mng.IsGameState(S::None));
}

// A battle ended while one of its own steps waits (the round passing on, the result) never runs it.
TEST_F(BattleFlowTest, ABattleEndedWhileItsStepWaitsNeverRunsIt) {
    std::vector<int> wins;
    BattleHooks().OnDreaming = [] { return true; };
    BattleHooks().BattleWin = [&](const std::shared_ptr<MapItemData>&, int hp) { wins.push_back(hp); };
    auto& mng = DreamBattleMng::Instance();
    struct Case {
        const char* name;
        S waiting;  // the state the step leaves
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"player ends its round", S::LeftEndRound, [&] { ASSERT_TRUE(mng.ChangeCtr()); }},
        {"last enemy dies", S::BattleResult,
         [&] {
             auto heavy = std::make_shared<CardModel>(103);
             Enemy(0)->Model()->CurHp = 5;
             Player()->GetListHand().push_back(heavy);
             mng.PlayCard(Player(), heavy, 0, true, true, true);
             ASSERT_TRUE(RunUntilState(S::BattleResult, 1.0));
         }},
    };
    for (const Case& c : cases) {
        screen->autoPlay = false;
        Start(1);
        ASSERT_TRUE(RunUntilState(S::LeftCtr)) << c.name;
        c.act();
        ASSERT_TRUE(mng.IsGameState(c.waiting)) << c.name;
        // Counted while the step is still waiting. A smaller count after End shows that the step
        // was cancelled, not just ignored when its time came.
        const size_t pending = Engine::Delay::PendingCount();
        ASSERT_GT(pending, 0u) << c.name;
        const std::string before = Log();
        mng.End(true);
        EXPECT_LT(Engine::Delay::PendingCount(), pending) << c.name;
        // Longer than the one second a result waits, so a step left behind would have run and
        // shown up in the log or in wins.
        RunFor(3.0);
        EXPECT_EQ(Log(), before) << c.name;
        EXPECT_TRUE(mng.IsGameState(S::None)) << c.name;
        EXPECT_TRUE(wins.empty()) << c.name;
    }
}

TEST_F(BattleFlowTest, ALossSendsTheDefeatRequestOutsidePeakRuns) {
    std::vector<std::pair<std::string, std::string>> sent;
    BattleHooks().SendRequest = [&](const std::string& name, const std::string& body) { sent.emplace_back(name, body); };
    BattleHooks().OnDreaming = [] { return true; };
    // The star value of 3.9 is sent as 3 in the request below: the fraction is cut off, not
    // rounded.
    BattleHooks().RunInfo = [] { return BattleRunInfo{7, 2, 3.9f, 4}; };
    screen->autoPlay = false;
    Start(1, 1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    // With autoPlay off the player does nothing after this, so the loss has to come in the enemy
    // phase that follows.
    mng.ChangeCtr();
    ASSERT_TRUE(RunUntilState(S::BattleResult));
    // The request goes out one second after the result state is entered, so the test waits just
    // past it.
    RunFor(1.01);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "DreamlandDefeatReq");
    EXPECT_EQ(sent[0].second, R"({"DreamlandId":7,"DreamlandType":2,"Star":3,"Floor":4,"NpcId":0})");
    EXPECT_EQ(screen->loserPanels, 1);

    // A peak run sends nothing; the loss panel still opens.
    BattleHooks().isPeak = [] { return true; };
    mng.ChangeGameState(S::ExitBattle, true);
    Start(1, 1);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    mng.ChangeCtr();
    ASSERT_TRUE(RunUntilState(S::BattleResult));
    RunFor(1.01);
    // The counts run on over both battles: still one request in all, but a second loss panel.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(screen->loserPanels, 2);
}

TEST_F(BattleFlowTest, AnEnemyDeathBlocksPlayForHalfASecond) {
    screen->autoPlay = false;
    Start(2);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    BattleActorCtr* first = Enemy(0);
    BattleActorCtr* second = Enemy(1);
    // The second enemy is made the target, so its death also shows where the selection goes: back
    // to the first one, as checked at the end.
    mng.SetSelectCtr(second);
    auto heavy = std::make_shared<CardModel>(103);
    second->Model()->CurHp = 3;
    Player()->GetListHand().push_back(heavy);
    mng.PlayCard(Player(), heavy, 0, true, true, true);
    // Stops as soon as the block is up, so the half second is measured from close to its start.
    RunUntil([&] { return mng.NpcDeadCd; }, 0.1);
    ASSERT_TRUE(mng.NpcDeadCd);
    EXPECT_EQ(mng.DeadRight().size(), 1u);
    CardPtr card = Player()->GetListHand().front();
    EXPECT_EQ(mng.CheckPlayCard(Player(), card.get()), ePlayCardErrorCode::NpcDeadCd);
    // 0.45 seconds is still inside the block; the further 0.1 takes it past the half second.
    RunFor(0.45);
    EXPECT_TRUE(mng.NpcDeadCd);
    RunFor(0.1);
    EXPECT_FALSE(mng.NpcDeadCd);
    EXPECT_EQ(mng.CtrSelect(), first);
    EXPECT_TRUE(mng.IsGameState(S::LeftCtr));
}

TEST_F(BattleFlowTest, ThePlayerEscapes) {
    screen->autoPlay = false;
    std::vector<std::optional<int>> finished;
    std::vector<int> hp;
    BattleHooks().FinishMapEvent = [&](const std::shared_ptr<MapItemData>&, std::optional<int> s) { finished.push_back(s); };
    BattleHooks().SetCurHp = [&](int v) { hp.push_back(v); };
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    static_cast<StandInPlayer*>(Player())->wantEscape = true;
    // The whole escape happens inside ChangeCtr: the state is None without any engine step.
    EXPECT_TRUE(mng.ChangeCtr());
    EXPECT_TRUE(mng.IsGameState(S::None));
    ASSERT_EQ(finished.size(), 1u);
    // The player's own escape finishes the map event without a value, whereas an enemy running
    // away gives 4. The HP left, 60, is handed back once.
    EXPECT_FALSE(finished[0].has_value());
    EXPECT_EQ(hp, std::vector<int>{60});
}

TEST_F(BattleFlowTest, AnEnemyRunsAwayAfterHalfASecond) {
    screen->autoPlay = false;
    std::vector<std::optional<int>> finished;
    BattleHooks().FinishMapEvent = [&](const std::shared_ptr<MapItemData>&, std::optional<int> s) { finished.push_back(s); };
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    EXPECT_TRUE(mng.ChangeGameState(S::Escaping, false));
    // No other state passes while escaping.
    EXPECT_FALSE(mng.ChangeGameState(S::LeftCtr));
    // 0.49 and 0.51 seconds lie on either side of the wait, so the event must not be finished
    // early or twice.
    RunFor(0.49);
    EXPECT_TRUE(finished.empty());
    RunFor(0.02);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::optional<int>(4));
    EXPECT_TRUE(mng.IsGameState(S::None));
}

TEST_F(BattleFlowTest, RevivalByTheRunItem) {
    screen->autoPlay = false;
    bool haveItem = true;
    BattleHooks().HaveDreamItem = [&](int id) { return id == 3101 && haveItem; };
    // Removing the item makes the other hook answer no, so it can revive the player just once.
    BattleHooks().RemoveDreamItem = [&](int) { haveItem = false; };
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    // One HP makes the enemy's next hand deadly, and the enemy's 10 marks its HP so that a change
    // by the revival would show.
    Player()->Model()->CurHp = 1;
    Enemy(0)->Model()->CurHp = 10;
    mng.ChangeCtr();
    ASSERT_TRUE(RunUntilState(S::StartRevive));
    EXPECT_EQ(mng.RevivingState(), 1);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    EXPECT_FALSE(haveItem);
    ASSERT_EQ(screen->dialogs.size(), 1u);
    EXPECT_EQ(screen->dialogs[0], "当少年倒地时，当初他选择的道具起了作用，少年复活了。");
    EXPECT_EQ(Player()->GetCurHp(), 60);
    // The item restores the player alone; the enemy keeps its 10, unlike in the early guide, where
    // it is back at 24.
    EXPECT_EQ(Enemy(0)->GetCurHp(), 10);
}

TEST_F(BattleFlowTest, RevivalInTheEarlyGuideRestoresEveryoneInTheSecondFight) {
    screen->autoPlay = false;
    BattleHooks().GuideProgress = [] { return 3; };
    BattleHooks().GetFightingCount = [] { return 2; };
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    Player()->Model()->CurHp = 1;
    Enemy(0)->Model()->CurHp = 10;
    mng.ChangeCtr();
    ASSERT_TRUE(RunUntilState(S::StartRevive));
    // The way of reviving is told apart by this value: 3 for the guide, 1 for the run item.
    EXPECT_EQ(mng.RevivingState(), 3);
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    EXPECT_EQ(Enemy(0)->GetCurHp(), 24);
    ASSERT_EQ(screen->dialogs.size(), 1u);
    // Just the colour code is looked for, so the wording of the line may change without breaking
    // the test.
    EXPECT_NE(screen->dialogs[0].find("#BC0303FF"), std::string::npos);
}

TEST_F(BattleFlowTest, RepliesWithoutTheirRecordEndTheRun) {
    std::vector<int> ended;
    std::vector<std::string> toasts;
    BattleHooks().EndDreamGame = [&](bool win, bool, int type) {
        EXPECT_FALSE(win);
        ended.push_back(type);
    };
    BattleHooks().ShowInfo = [&](const std::string& t) { toasts.push_back(t); };
    int peaks = 0;
    BattleHooks().ReplacePeakDreamland = [&](const nlohmann::ordered_json&) { ++peaks; };
    auto& mng = DreamBattleMng::Instance();
    // No battle is started: the replies are handled without sides. Five are fed in and the totals
    // compared at the end: two runs ended, one toast and one peak record replaced.
    mng.OnFactionDreamlandBattleRes(nlohmann::ordered_json{{"FactionDreamland", nlohmann::ordered_json::object()}});
    mng.OnFactionDreamlandBattleRes(nlohmann::ordered_json::object());
    mng.RuneDreamlandBattleRes(nlohmann::ordered_json::object());
    mng.PeakDreamlandBattleRes(nlohmann::ordered_json::object());
    mng.PeakDreamlandBattleRes(nlohmann::ordered_json{{"PeakDreamland", {{"Star", 3}}}});
    EXPECT_EQ(ended, (std::vector<int>{4, 5}));
    EXPECT_EQ(toasts, std::vector<std::string>{"历练进度已过期"});
    EXPECT_EQ(peaks, 1);
}

// ---- whole battles ----

TEST_F(BattleFlowTest, WholeBattlesReachAResultAndRepeatFromTheirSeed) {
    for (int enemies = 1; enemies <= 3; ++enemies) {
        BattleSetup setup;
        setup.enemies = enemies;
        setup.seed = 42u + static_cast<uint32_t>(enemies);
        const BattleOutcome a = BattleDriver::Run(setup);
        // The same setup runs twice in one process, so anything left over from the first battle
        // would show as a difference here.
        const BattleOutcome b = BattleDriver::Run(setup);
        EXPECT_TRUE(a.finished) << a.LogText().substr(0, 300);
        EXPECT_EQ(a.LogText(), b.LogText());
        EXPECT_EQ(a.rounds, b.rounds);
        EXPECT_EQ(a.playerHp, b.playerHp);
        EXPECT_EQ(a.enemyHp, b.enemyHp);
    }
}

TEST_F(BattleFlowTest, AThousandRandomBattlesEndWithoutAnErrorLine) {
    int wins = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        BattleSetup setup;
        // The number of enemies goes round with the seed: seed 1 has two, seed 2 has three and
        // seed 3 has one.
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = seed;
        const BattleOutcome out = BattleDriver::Run(setup);
        // The loop stops at the first battle that does not finish. The message names its seed,
        // which is enough to play that battle again.
        ASSERT_TRUE(out.finished) << seed << ": " << out.LogText().substr(0, 300);
        if (out.playerWon) ++wins;
    }
    // Ensures the run is not a thousand losses, which would leave the winning path untried.
    EXPECT_GT(wins, 0);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

TEST_F(BattleFlowTest, ALoneBossEntourageStandsInFrontAndStartsTheBattle) {
    screen->autoPlay = false;
    Start(1);
    auto& mng = DreamBattleMng::Instance();
    ASSERT_TRUE(RunUntilState(S::LeftCtr));
    BattleActorCtr* boss = Enemy(0);
    std::vector<BattleActorCtr*> npcs;
    for (int i = 0; i < 2; ++i) {
        auto* side = Engine::GameObject::Create("ActorCtr_right")->AddComponent<StandInEnemy>();
        auto model = std::make_shared<BattleActorModel>("guard", eHeroFaction::ZhongLi, 1);
        model->SetHpInfo(10).SetMaxHandCount(1);
        // The newcomers come in without a place; AddEntourageNpcs gives them First and Second
        // below.
        side->Init(model, eActorIndex::None);
        npcs.push_back(side);
    }
    mng.AddEntourageNpcs(npcs);
    ASSERT_EQ(mng.Right().size(), 3u);
    EXPECT_EQ(Enemy(0), npcs[0]);
    EXPECT_EQ(Enemy(1), npcs[1]);
    // The boss moves from place 0 to the end, so the enemy at index 0 is another one after this
    // call.
    EXPECT_EQ(Enemy(2), boss);
    EXPECT_EQ(npcs[0]->actorIndex, eActorIndex::First);
    EXPECT_EQ(npcs[1]->actorIndex, eActorIndex::Second);
    // The newcomers tell of their summoning; the boss does not.
    EXPECT_EQ(static_cast<StandInEnemy*>(npcs[0])->summoned, 1);
    EXPECT_EQ(static_cast<StandInEnemy*>(npcs[1])->summoned, 1);
    EXPECT_EQ(static_cast<StandInEnemy*>(boss)->summoned, 0);
    // Each newcomer arrives in the summon puff.
    std::vector<std::string> puffs;
    // rfind from position 0 matches at the start of the text alone, so this picks out the shows
    // that begin with the prefix.
    for (const std::string& s : screen->shows)
        if (s.rfind("ZhaoHuan:", 0) == 0) puffs.push_back(s);
    EXPECT_EQ(puffs.size(), 2u);
}

}  // namespace
}  // namespace Velmora::Test
