/*
 * Drives a single RightBAC enemy, sometimes two, through its turn and compares what it asked of
 * the rest of the battle with expected text. A test builds the enemy from a hand of cards or a
 * list of skill numbers, then fires a timing at it or reports the end of an attack. The enemy's
 * requests land in flow->log, flow->skillsUsed and the screen's lists, and these are compared in
 * order, so the sequence of actions matters as much as the actions themselves. Several tests clear
 * those lists halfway so that the next call is judged alone. Timers move when the test advances
 * time, so a result checked without that was produced inside the call.
 */
#include <gtest/gtest.h>

#include "EnemyTestKit.h"
#include "battle/BattleScreen.h"
#include "cards/CardModel.h"

namespace Velmora::Test {
namespace {

using Strings = std::vector<std::string>;

class EnemyTurnTest : public EnemyFixture {
protected:
    // Calls SkillTimming directly with Self as the source, which makes this the start of the
    // enemy's own round.
    void RoundStart(RightBAC* e) { e->SkillTimming(eTimingType::RoundStart, eActorType::Self, {}, nullptr, nullptr); }
    // The payload names who was hurt; its damage of 5 does not feed the threshold check. The tests
    // set curRoundGetDamage by hand, and a hit arriving at 30 stays below 31 although 30 + 5 would
    // pass it.
    static HookPayload HitOn(BattleActorCtr* hurt) {
        AttackInfo a;
        a.HurtTarget = hurt;
        a.damage = 5;
        return a;
    }
};

// A plain enemy (no skills, buffs or part cards) still lets its hand cards hear the points of their own
// timing and target, and only those.
TEST_F(EnemyTurnTest, APlainEnemysHandCardsHearOnlyTheirOwnTimingAndTarget) {
    MakeEnemyBattle(1);
    RightBAC* e = enemies[0];
    const auto playEnd = std::make_shared<CardModel>(601);  // play end, self
    const auto death = std::make_shared<CardModel>(622);    // someone's death, self
    Hand(e, {playEnd, death});
    struct Case {
        eTimingType timing;
        eActorType source;
        int playEndCount, deathCount;
    };
    // The rows run in order on the same two cards, so the counts are running totals. Row three
    // takes the play-end card from 0 to 1 and row five to 2, while the death card keeps the 1 it
    // got in row four. Reordering rows means recomputing both columns.
    const Case cases[] = {{eTimingType::PlayCardEnd, eActorType::Other, 0, 0},
                          {eTimingType::Shuffle, eActorType::Self, 0, 0},
                          {eTimingType::PlayCardEnd, eActorType::Self, 1, 0},
                          {eTimingType::SomeOneDie, eActorType::Self, 1, 1},
                          {eTimingType::PlayCardEnd, eActorType::Self, 2, 1}};
    for (const Case& c : cases) {
        e->Trigger(c.timing, c.source, {}, false, nullptr, nullptr, true);
        EXPECT_EQ(playEnd->GetTimingCount(), c.playEndCount) << static_cast<int>(c.timing);
        EXPECT_EQ(death->GetTimingCount(), c.deathCount) << static_cast<int>(c.timing);
    }
}

TEST_F(EnemyTurnTest, InitMakesTheEnemyNormalAndMirrored) {
    MakeEnemyBattle(1);
    RightBAC* e = enemies[0];
    EXPECT_EQ(e->State(), RightBAC::eNpcState::Normal);
    EXPECT_EQ(e->CurrentPart(), 1);
    EXPECT_EQ(e->EntourageIndex(), 0);
    EXPECT_FALSE(e->IsUser());
    EXPECT_FALSE(e->GetNeedShuffle());
    EXPECT_EQ(e->GetLocalScale()[0], -1.0f);
}

TEST_F(EnemyTurnTest, EmptyHandPassesTheTurnAtOnce) {
    MakeEnemyBattle(1);
    RoundStart(enemies[0]);
    // No time is advanced before this check, so an empty hand has to hand over the turn inside the
    // round start call itself.
    EXPECT_EQ(flow->log, (Strings{"ChangeCtr"}));
}

TEST_F(EnemyTurnTest, HandIsPlayedInOrderOneAnimatedCardPerStep) {
    MakeEnemyBattle(1);
    RightBAC* e = enemies[0];
    Hand(e, {Card(0), Card(5000), Card(5001)});
    RoundStart(e);
    // The card without template goes without animation and the next one follows in the same step.
    EXPECT_EQ(flow->log, (Strings{"Play 0 use 1", "Play 5000 use 1"}));
    // Counts steps and not cards: cards 0 and 5000 both went out, yet the screen was told once.
    EXPECT_EQ(screen->rightPlays, 1);
    EXPECT_EQ(screen->huds, (Strings{"shown"}));
    // The test stands in for the animation here. The first call brings out 5001, and the second
    // finds the hand empty and passes the turn.
    e->AttackEnd();  // the animation's end
    e->AttackEnd();
    EXPECT_EQ(flow->log, (Strings{"Play 0 use 1", "Play 5000 use 1", "Play 5001 use 1", "ChangeCtr"}));
    EXPECT_EQ(screen->huds, (Strings{"shown"}));  // 5001 plays without a name
}

TEST_F(EnemyTurnTest, FloatingNamesSkipTheHiddenRange) {
    // The ids sit on both edges of the hidden range: 5001 and 5029 are hidden, while their
    // neighbours 5000 and 5030 are shown.
    for (auto [id, shown] : std::vector<std::pair<int, bool>>{{5000, true}, {5001, false}, {5029, false}, {5030, true}, {1, true}})
        EXPECT_EQ(RightBAC::CheckShowName(id), shown) << id;
    MakeEnemyBattle(1);
    screen->actionHeight = 2;
    enemies[0]->ShowHudInfo("x");
    enemies[0]->ShowHudInfo("");
    EXPECT_EQ(screen->hudOffsets, (std::vector<int>{110}));
}

TEST_F(EnemyTurnTest, TurnStopsAtTheResultAndWhileThePlayerRevives) {
    MakeEnemyBattle(1);
    Hand(enemies[0], {Card(5000)});
    flow->current = eBattleState::BattleResult;
    enemies[0]->NormalAttackEnd();
    // The state goes back to the enemy's turn so that the reviving flag alone has to hold the card
    // back in the second call.
    flow->current = eBattleState::RightCtr;
    flow->reviving = true;
    enemies[0]->NormalAttackEnd();
    EXPECT_TRUE(flow->plays.empty());
    // Both refused steps still reached the screen, so this number rises even when no card is
    // played.
    EXPECT_EQ(screen->rightPlays, 2);
}

TEST_F(EnemyTurnTest, ReadyChargeCardGoesFirstWithoutCounting) {
    MakeEnemyBattle(1);
    RightBAC* e = enemies[0];
    Hand(e, {Card(1101)});
    auto charge = std::make_shared<ChargeCard>();
    charge->Card = Card(5000);
    charge->ChargeValue = 3;
    e->SetChargeCard(charge);
    e->EndRoundNow();
    // The charge card is played with use 2, where cards from the hand go out with use 1. This call
    // is spent on it and leaves the turn open, so a second EndRoundNow is needed to pass the turn.
    EXPECT_EQ(flow->log, (Strings{"Play 5000 use 2"}));
    EXPECT_FALSE(e->IsChangeNow());
    e->EndRoundNow();
    EXPECT_EQ(flow->log.back(), "ChangeCtr");
}

TEST_F(EnemyTurnTest, ContinuationFollowsStopSkipAndChangeStart) {
    MakeEnemyBattle(1);
    RightBAC* e = enemies[0];
    Hand(e, {Card(5000)});
    // The last argument picks the direction: false puts the effect on the enemy and true takes it
    // off again, as the later call with the same type does.
    e->OpSpecialEffect(eBattleSpecialType::StopAction, 0, false);
    e->NormalAttackEnd();
    EXPECT_TRUE(flow->log.empty());
    // The stop has to be lifted first, or it would hold back the continuation before the Skip
    // state could show its effect.
    e->OpSpecialEffect(eBattleSpecialType::StopAction, 0, true);
    e->SetNpcState(RightBAC::eNpcState::Skip);
    e->NormalAttackEnd();
    EXPECT_EQ(e->State(), RightBAC::eNpcState::Normal);
    // Skip and ChangeStart both pass the turn with card 5000 still unplayed, hence two ChangeCtr
    // entries and no Play. They differ in the state left behind: Skip falls back to Normal,
    // ChangeStart moves on to End.
    e->SetNpcState(RightBAC::eNpcState::ChangeStart);
    e->NormalAttackEnd();
    EXPECT_EQ(e->State(), RightBAC::eNpcState::End);
    EXPECT_EQ(flow->log, (Strings{"ChangeCtr", "ChangeCtr"}));
}

TEST_F(EnemyTurnTest, EnemyWithoutTemplatedSkillStartsTheRounds) {
    MakeEnemyBattle(2);
    // As with templated skills, the battle start of the first enemy alone, fired on itself, starts the
    // player's battle start and first round.
    enemies[1]->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    enemies[0]->SkillTimming(eTimingType::BattleStart, eActorType::Other, {}, nullptr, nullptr);
    EXPECT_TRUE(flow->log.empty());
    EXPECT_EQ(player->Count(eTimingType::BattleStart), 0);
    enemies[0]->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->log, (Strings{"State 4 true"}));
    EXPECT_EQ(player->Count(eTimingType::BattleStart), 1);
}

TEST_F(EnemyTurnTest, OnlyTheFirstEnemyStartsThePlayersFirstRoundOnce) {
    // MakeEnemyBattle is not used here, so the player is built and registered by hand before an
    // enemy's battle start needs to reach it.
    player = MakeSide(true);
    DreamBattleMng::Instance().SetLeft(player);
    RightBAC* first = MakeEnemy(SkilledModel({610, 611}));
    RightBAC* second = MakeEnemy(SkilledModel({610}));
    // The second enemy goes first on purpose: its skill 610 is used, but the player's round must
    // not start from it.
    second->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    first->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->Count("State 4 true"), 1);
    // The leading 610 belongs to the second enemy, the following 610 and 611 to the first. Two
    // opening skills on the first enemy still give a single state change.
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{610, 610, 611}));
    EXPECT_EQ(player->Count(eTimingType::BattleStart), 1);
    EXPECT_EQ(screen->huds, (Strings{"opening", "opening", "opening two"}));
}

TEST_F(EnemyTurnTest, TeachingBattlePlaysTheScriptedCardOncePerFeatureSkill) {
    MakeEnemyBattle(0);
    // The hook answers by side, and 72 is the card number for the enemy's side.
    BattleHooks().TutorialAutoCard = [](bool left) { return left ? 0 : 72; };
    RightBAC* e = MakeEnemy(SkilledModel({601, 602}));
    e->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    // Two feature skills give two plays of the scripted card. The player's round starts after the
    // first of them and is not started again after the second.
    EXPECT_EQ(flow->log, (Strings{"Powers 1 right", "State 4 true", "Powers 1 right"}));
    // A scripted card without a row is skipped with a warning.
    BattleHooks().TutorialAutoCard = [](bool) { return 4242; };
    // Cleared so that the second battle start is read alone. The state change appears again, so
    // starting the round once holds within one SkillTimming call, not across repeated calls on the
    // same enemy.
    flow->log.clear();
    Engine::LogCapture capture;
    e->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->log, (Strings{"State 4 true"}));
    EXPECT_TRUE(capture.Contains("教学自动卡牌没有配置，跳过：4242"));
}

TEST_F(EnemyTurnTest, RoundStartSkillAnimatesAndItsEndStartsTheHand) {
    MakeEnemyBattle(0);
    // The enemy holds no cards, so starting its hand shows up as ChangeCtr, and a second start
    // would add another one.
    RightBAC* e = MakeEnemy(SkilledModel({612, 601}));
    RoundStart(e);
    // The skill's animation end continues the turn; the other skill does not start it a second time.
    EXPECT_EQ(flow->log, (Strings{"Anim 612", "ChangeCtr"}));
}

TEST_F(EnemyTurnTest, FeatureSkillOfAnotherTimingStartsTheHandAtOnce) {
    MakeEnemyBattle(0);
    // Skill 601 answers the end of a card play, so at round start there is no animation to wait
    // for.
    RightBAC* e = MakeEnemy(SkilledModel({601}));
    RoundStart(e);
    EXPECT_EQ(flow->log, (Strings{"ChangeCtr"}));
}

TEST_F(EnemyTurnTest, DamgeMoreFiresOncePerRoundAndExtraSkillsNeverLatch) {
    MakeEnemyBattle(0);
    RightBAC* e = MakeEnemy(SkilledModel({620}, {903}));
    // The threshold is ceil(0.3f x 100) = 31.
    e->Model()->curRoundGetDamage = 30;
    e->SkillTimming(eTimingType::GetDamage, eActorType::Self, HitOn(e), nullptr, nullptr);
    EXPECT_TRUE(flow->skillsUsed.empty());
    e->Model()->curRoundGetDamage = 31;
    e->SkillTimming(eTimingType::GetDamage, eActorType::Self, HitOn(e), nullptr, nullptr);
    e->SkillTimming(eTimingType::GetDamage, eActorType::Self, HitOn(e), nullptr, nullptr);
    // The feature skill latched first, so the extra skill found the latch set.
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{620}));
    // A new round start clears the latch, which lets the skill fire again in that round.
    RoundStart(e);
    EXPECT_FALSE(e->timingDamgeMore);

    // Feature skill 601 does not answer damage, so nothing sets the latch here and extra skill 903
    // fires on all three hits.
    RightBAC* extraOnly = MakeEnemy(SkilledModel({601}, {903}));
    extraOnly->Model()->curRoundGetDamage = 50;
    flow->skillsUsed.clear();
    for (int i = 0; i < 3; ++i) extraOnly->SkillTimming(eTimingType::GetDamage, eActorType::Self, HitOn(extraOnly), nullptr, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{903, 903, 903}));
    EXPECT_FALSE(extraOnly->timingDamgeMore);
}

TEST_F(EnemyTurnTest, HpShareSkillComparesAsFloat) {
    MakeEnemyBattle(0);
    RightBAC* e = MakeEnemy(SkilledModel({621}));
    // The two shares lie on either side of the skill's limit. Cut to whole numbers both would be 0
    // and could not be told apart, so the comparison has to stay in floating point.
    e->SkillTimming(eTimingType::CurHpLessXxScale, eActorType::Self, HookPayload(0.31f), nullptr, nullptr);
    EXPECT_TRUE(flow->skillsUsed.empty());
    e->SkillTimming(eTimingType::CurHpLessXxScale, eActorType::Self, HookPayload(0.29f), nullptr, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{621}));
    // The share leaves the timing record at 0, unlike the whole number 7 that the death skill
    // keeps in its record.
    EXPECT_EQ(e->Model()->featureSkills[0]->GetTimingRecord(), 0);
}

TEST_F(EnemyTurnTest, ExtraRoundSkillEveryNthRound) {
    MakeEnemyBattle(0);
    RightBAC* e = MakeEnemy(SkilledModel({601}, {901, 902}));
    std::vector<std::vector<int>> perRound;
    for (int round = 1; round <= 6; ++round) {
        // The round number is written by hand because no battle runs to advance it. Skill 901
        // appears in rounds 2, 4 and 6, while 902 appears in all six; 601 stays out because round
        // start is not its timing.
        DreamBattleMng::Instance().curRound = round;
        flow->skillsUsed.clear();
        RoundStart(e);
        perRound.push_back(flow->skillsUsed);
    }
    EXPECT_EQ(perRound, (std::vector<std::vector<int>>{{902}, {901, 902}, {902}, {901, 902}, {902}, {901, 902}}));
}

TEST_F(EnemyTurnTest, TriggerLimitsSkipSkillsAndTheTurnStillStarts) {
    MakeEnemyBattle(0);
    RightBAC* e = MakeEnemy(SkilledModel({1800601, 601}));
    e->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{1800601, 601}));
    // With one trigger noted for this round, 1800601 is passed over, but the pass goes on and 601
    // behind it still fires.
    e->Model()->featureSkills[0]->SetTriggerTimeInRound(1);
    flow->skillsUsed.clear();
    e->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{601}));

    // Every feature skill at its limit: the hand play and the player's first round still start.
    RightBAC* limited = MakeEnemy(SkilledModel({1900208}), 1);
    limited->Model()->featureSkills[0]->SetTriggerTimeInBattle(1);
    // Set by hand to show that round start clears the latch even when the enemy's one feature
    // skill is at its limit.
    limited->timingDamgeMore = true;
    flow->log.clear();
    RoundStart(limited);
    EXPECT_FALSE(limited->timingDamgeMore);
    limited->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->log, (Strings{"ChangeCtr", "State 4 true"}));
}

TEST_F(EnemyTurnTest, CountedSkillEndsLaterCallsOnceUsed) {
    MakeEnemyBattle(0);
    RightBAC* e = MakeEnemy(SkilledModel({1800401, 601}));
    e->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{1800401, 601}));
    // A used 1800401 ends the whole pass, so 601 behind it stays silent too. This differs from the
    // trigger limits, which skip just the limited skill, and it makes the order of the skill list
    // matter.
    e->Model()->featureSkills[0]->passiveUseCount = 1;
    flow->skillsUsed.clear();
    e->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_TRUE(flow->skillsUsed.empty());
}

TEST_F(EnemyTurnTest, DeathSkillFiresEvenWhenDeadAndOtherSkillsRefuse) {
    MakeEnemyBattle(0);
    RightBAC* e = MakeEnemy(SkilledModel({622, 601}));
    e->isDead = true;
    // The dead enemy still answers the death timing and stores the payload 7 as the skill's
    // record; the play end that follows is refused, so 601 leaves no entry.
    e->SkillTimming(eTimingType::SomeOneDie, eActorType::Self, HookPayload(7), nullptr, nullptr);
    e->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->log, (Strings{"Real 622"}));
    EXPECT_EQ(e->Model()->featureSkills[0]->GetTimingRecord(), 7);
}

TEST_F(EnemyTurnTest, NoSkillAndRunningAwaySilenceFeatureSkills) {
    MakeEnemyBattle(0);
    RightBAC* e = MakeEnemy(SkilledModel({601}, {904}));
    e->OpSpecialEffect(eBattleSpecialType::NoSkill, 1, false);
    e->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_TRUE(flow->skillsUsed.empty());
    e->OpSpecialEffect(eBattleSpecialType::NoSkill, 0, true);
    flow->allOn = false;
    e->SkillTimming(eTimingType::PlayCardEnd, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(flow->skillsUsed, (std::vector<int>{601}));  // 904 needs every slot filled
}

TEST_F(EnemyTurnTest, RunningAwayEscapesAfterOneSecondAndReportsInPeak) {
    MakeEnemyBattle(1);
    std::vector<std::string> sent;
    TplRunHooks().isPeak = [] { return true; };
    BattleHooks().BattleHistoryText = [] { return std::string(R"({"BattleEventId":3,"Rounds":null})"); };
    // The lambdas hold sent and added by reference, so these hooks may be called only while this
    // test's body is running.
    BattleHooks().SendRequest = [&](const std::string& name, const std::string& body) { sent.push_back(name + " " + body); };
    int added = 0;
    BattleHooks().AddPeakHistory = [&] { ++added; };
    // Setting the effect just starts a wait. Nothing is logged at 0.5 seconds, and the next
    // advance brings the total to 1.2, past the one-second mark.
    enemies[0]->OpSpecialEffect(eBattleSpecialType::NpcReadRun, 1, false);
    AdvanceSeconds(0.5f);
    EXPECT_TRUE(flow->log.empty());
    AdvanceSeconds(0.7f);
    EXPECT_EQ(flow->log, (Strings{"State 14 false"}));
    // The history text goes into the request as a nested JSON object, not as a quoted string.
    EXPECT_EQ(sent, (Strings{R"(PeakDreamlandBattleReq {"Result":1,"History":{"BattleEventId":3,"Rounds":null}})"}));
    EXPECT_EQ(added, 1);
}

TEST_F(EnemyTurnTest, RunAwayCancelledWhenTheFlagGoes) {
    MakeEnemyBattle(1);
    enemies[0]->OpSpecialEffect(eBattleSpecialType::NpcReadRun, 1, false);
    enemies[0]->OpSpecialEffect(eBattleSpecialType::NpcReadRun, 0, true);
    // Two seconds go well past the one-second wait, so an escape that ignored the removed effect
    // would show up in the log.
    AdvanceSeconds(2.0f);
    EXPECT_TRUE(flow->log.empty());
}

}  // namespace
}  // namespace Velmora::Test
