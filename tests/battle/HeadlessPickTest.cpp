// The headless screen answers the player's hand picks as the hand's confirm does, and the player side's
// end-of-round prompts through its policy, in a driven battle of the fixture cards stopped in the
// player's first round.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DriverTestKit.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleDriver.h"
#include "battle/BattleRules.h"
#include "battle/HeadlessBattleScreen.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "engine/Delay.h"
#include "engine/Loop.h"
#include "templates/BattleEffectModel.h"

namespace Velmora::Test {
namespace {

class HeadlessPickTest : public DriverFixture {
protected:
    void TearDown() override {
        SetBattleScreen(nullptr);
        SetBattleView(nullptr);
        DriverFixture::TearDown();
    }
    // A fresh battle of one enemy, stopped in the player's first round.
    void Start(std::shared_ptr<IChoicePolicy> policy = std::make_shared<FirstChoicePolicy>()) {
        auto& mng = DreamBattleMng::Instance();
        mng.End(true);
        InstallBattleRules();
        screen = HeadlessBattleScreen::Install(std::move(policy));
        screen->autoPlay = false;
        mng.Init();
        BattleSetup setup;
        mng.ChangeGameState(eBattleState::InitBattle, BattleDriver::MakeInput(setup));
        BattleDriver::StepUntil([&mng] { return mng.IsGameState(eBattleState::LeftCtr); }, 60.0);
        ASSERT_TRUE(mng.IsGameState(eBattleState::LeftCtr));
        left = mng.Left();
        ASSERT_TRUE(left && left->GetListHand().size() >= 3);
    }
    struct Piles {
        int hand, discard, draw;
    };
    Piles Count() const {
        return {static_cast<int>(left->GetListHand().size()), left->GetPoolCardCount(eCardPoolType::Giveup),
                left->GetPoolCardCount(eCardPoolType::Pool)};
    }
    bool InHand(const CardPtr& card) const {
        const auto& hand = left->GetListHand();
        return std::find(hand.begin(), hand.end(), card) != hand.end();
    }

    std::shared_ptr<HeadlessBattleScreen> screen;
    BattleActorCtr* left = nullptr;
};

// An attack whose hit closes the battle's screen and queues another attack still tells its end, holding
// its record until then; the record goes once the attack has landed, and the queued attack lands next.
TEST_F(HeadlessPickTest, AnAttackThatClosesTheScreenFromItsHitStillEnds) {
    Start();
    auto record = std::make_shared<DealPowerResultModel>(left);
    const std::weak_ptr<DealPowerResultModel> watch = record;
    std::vector<std::string> calls;
    ActorAttackInfo info;
    info.result = record.get();
    info.keep = std::move(record);
    info.hit = [&](DealPowerResultModel* r, int, int) {
        calls.push_back(r && r == watch.lock().get() ? "hit" : "hit without its record");
        screen->EndUIInfo();
        ActorAttackInfo next;
        next.finish = [&](DealPowerResultModel*) { calls.push_back("next"); };
        screen->PlayAttack(*left, std::move(next), 0);
    };
    info.finish = [&](DealPowerResultModel* r) {
        calls.push_back(r && !watch.expired() ? "finish" : "finish without its record");
    };
    const int hitsBefore = screen->hits;
    screen->PlayAttack(*left, std::move(info), 0);
    EXPECT_TRUE(screen->IsAttacking(*left));
    Engine::Loop::Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "finish"}));
    EXPECT_TRUE(watch.expired());
    Engine::Loop::Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "finish", "next"}));
    EXPECT_EQ(screen->hits, hitsBefore + 2);
}

// An attack's calls and record go once it has landed, the slot it waited in holding nothing: the attack
// queued into that slot next hands back an empty record and runs only its own calls.
TEST_F(HeadlessPickTest, ALandedAttackLeavesItsSlotEmpty) {
    Start();
    struct Attack {
        std::shared_ptr<int> held;  // captured by both calls
        std::shared_ptr<DealPowerResultModel> record;
    };
    std::vector<std::string> calls;
    const auto make = [&](Attack& a, const std::string& name) {
        ActorAttackInfo info;
        info.result = a.record.get();
        info.keep = a.record;
        info.lastAtk = true;
        info.hit = [&calls, name, held = a.held](DealPowerResultModel* r, int, int) {
            calls.push_back(name + (r ? " hit" : " hit without its record"));
        };
        info.finish = [&calls, name, held = a.held](DealPowerResultModel*) { calls.push_back(name + " finish"); };
        return info;
    };
    for (const bool queueBeforeLanding : {false, true}) {
        SCOPED_TRACE(queueBeforeLanding ? "second queued before the first lands" : "second queued after");
        calls.clear();
        Attack first{std::make_shared<int>(1), std::make_shared<DealPowerResultModel>(left)};
        Attack second{std::make_shared<int>(2), std::make_shared<DealPowerResultModel>(left)};
        const std::weak_ptr<int> firstHeld = first.held;
        const std::weak_ptr<DealPowerResultModel> firstRecord = first.record;
        ActorAttackInfo a = make(first, "first");
        first = {};
        screen->PlayAttack(*left, std::move(a), 0);
        // The source keeps no call and no hold of its own.
        EXPECT_FALSE(a.hit);
        EXPECT_FALSE(a.finish);
        EXPECT_FALSE(a.keep);
        ActorAttackInfo b = make(second, "second");
        if (queueBeforeLanding) screen->PlayAttack(*left, std::move(b), 0);
        Engine::Loop::Step(0.0f);
        EXPECT_TRUE(firstHeld.expired());
        EXPECT_TRUE(firstRecord.expired());
        if (!queueBeforeLanding) {
            screen->PlayAttack(*left, std::move(b), 0);
            EXPECT_FALSE(b.hit);
            EXPECT_FALSE(b.finish);
            EXPECT_FALSE(b.keep);
        }
        Engine::Loop::Step(0.0f);
        EXPECT_EQ(calls, (std::vector<std::string>{"first hit", "first finish", "second hit", "second finish"}));
        EXPECT_FALSE(screen->IsAttacking(*left));
        const std::weak_ptr<int> secondHeld = second.held;
        second = {};
        EXPECT_TRUE(secondHeld.expired());
    }
}

// Logs its name when it is let go of.
struct Noisy {
    std::vector<std::string>* log;
    std::string name;
    ~Noisy() { log->push_back(name + " gone"); }
};

// An attack whose hit and end log themselves, each holding a capture that logs when it is let go of; `atHit`
// runs after the hit's line.
ActorAttackInfo LoggedAttack(std::vector<std::string>& log, const std::string& name, std::function<void()> atHit) {
    ActorAttackInfo info;
    auto hitKeep = std::make_shared<Noisy>(&log, name + " hit");
    auto finishKeep = std::make_shared<Noisy>(&log, name + " finish");
    info.hit = [&log, name, atHit = std::move(atHit), hitKeep](DealPowerResultModel*, int, int) {
        log.push_back(name + " hits");
        if (atHit) atHit();
    };
    info.finish = [&log, name, finishKeep](DealPowerResultModel*) { log.push_back(name + " ends"); };
    return info;
}

// Many attacks at once land in the order they were queued, one queued from a landing hit after them, each
// letting go of what it holds when it has landed (its end's call before its hit's).
TEST_F(HeadlessPickTest, AttacksWaitingTogetherLandInTheirOrder) {
    Start();
    std::vector<std::string> log;
    const auto queueLate = [&] {
        ActorAttackInfo next;
        next.finish = [&log](DealPowerResultModel*) { log.push_back("late ends"); };
        screen->PlayAttack(*left, std::move(next), 0);
    };
    const auto make = [&](const std::string& name, bool queueAnother) {
        return LoggedAttack(log, name, queueAnother ? std::function<void()>(queueLate) : nullptr);
    };
    for (const int count : {1, 4, 5, 9}) {
        SCOPED_TRACE(count);
        log.clear();
        std::vector<std::string> want;
        for (int i = 0; i < count; ++i) {
            const std::string name = "a" + std::to_string(i);
            screen->PlayAttack(*left, make(name, i == 0), 0);
            for (const char* tail : {" hits", " ends", " finish gone", " hit gone"}) want.push_back(name + tail);
        }
        // Told nothing yet, and holding all of them.
        EXPECT_TRUE(log.empty());
        Engine::Loop::Step(0.0f);
        EXPECT_EQ(log, want);
        EXPECT_TRUE(screen->IsAttacking(*left));
        Engine::Loop::Step(0.0f);
        want.push_back("late ends");
        EXPECT_EQ(log, want);
        EXPECT_FALSE(screen->IsAttacking(*left));
    }
}

// The battle's end from a landing hit lets go of the attacks still waiting there and then, in their order;
// the landing one still tells its end and lets go of its own after it.
TEST_F(HeadlessPickTest, TheEndFromALandingHitDropsTheWaitingAttacksAtOnce) {
    Start();
    std::vector<std::string> log;
    const auto endBattle = [&] {
        screen->EndUIInfo();
        log.push_back("ended");
    };
    const auto make = [&](const std::string& name, bool ends) {
        return LoggedAttack(log, name, ends ? std::function<void()>(endBattle) : nullptr);
    };
    for (const int waiting : {1, 3, 6}) {
        SCOPED_TRACE(waiting);
        log.clear();
        screen->PlayAttack(*left, make("first", true), 0);
        std::vector<std::string> want{"first hits"};
        for (int i = 0; i < waiting; ++i) {
            const std::string name = "w" + std::to_string(i);
            screen->PlayAttack(*left, make(name, false), 0);
            want.push_back(name + " finish gone");
            want.push_back(name + " hit gone");
        }
        for (const char* tail : {"ended", "first ends", "first finish gone", "first hit gone"}) want.push_back(tail);
        Engine::Loop::Step(0.0f);
        EXPECT_EQ(log, want);
        Engine::Loop::Step(0.0f);
        EXPECT_EQ(log, want);
        EXPECT_FALSE(screen->IsAttacking(*left));
    }
}

// A screen let go of with attacks still waiting lets go of them with it; the next screen starts with every
// figure free, and its own attacks, of one figure or two, free each figure as its last attack lands.
TEST_F(HeadlessPickTest, ANewScreenStartsWithEveryFigureFree) {
    for (const int waiting : {0, 1, 3}) {
        SCOPED_TRACE(waiting);
        Start();
        BattleActorCtr* right = DreamBattleMng::Instance().GetActorCtr(false);
        ASSERT_TRUE(right);
        std::vector<std::string> log;
        std::vector<std::string> want;
        for (int i = 0; i < waiting; ++i) {
            const std::string name = "old" + std::to_string(i);
            screen->PlayAttack(i % 2 ? *right : *left, LoggedAttack(log, name, nullptr), 0);
            want.push_back(name + " finish gone");
            want.push_back(name + " hit gone");
        }
        EXPECT_EQ(screen->IsAttacking(*left), waiting > 0);
        SetBattleScreen(nullptr);
        SetBattleView(nullptr);
        screen.reset();
        EXPECT_EQ(log, want);
        Start();
        right = DreamBattleMng::Instance().GetActorCtr(false);
        ASSERT_TRUE(right);
        EXPECT_FALSE(screen->IsAttacking(*left));
        EXPECT_FALSE(screen->IsAttacking(*right));
        log.clear();
        screen->PlayAttack(*left, LoggedAttack(log, "l0", nullptr), 0);
        screen->PlayAttack(*right, LoggedAttack(log, "r0", nullptr), 0);
        screen->PlayAttack(*left, LoggedAttack(log, "l1", nullptr), 0);
        EXPECT_TRUE(screen->IsAttacking(*left));
        EXPECT_TRUE(screen->IsAttacking(*right));
        Engine::Loop::Step(0.0f);
        want.clear();
        for (const char* name : {"l0", "r0", "l1"})
            for (const char* tail : {" hits", " ends", " finish gone", " hit gone"}) want.push_back(name + std::string(tail));
        EXPECT_EQ(log, want);
        EXPECT_FALSE(screen->IsAttacking(*left));
        EXPECT_FALSE(screen->IsAttacking(*right));
    }
}

TEST_F(HeadlessPickTest, APromptReachesOnlyTheScreenInstalledLast) {
    auto& bus = QEventSingleton::Instance();
    auto first = HeadlessBattleScreen::Install(nullptr);
    // Another listener; what the newest screen had seen when it ran tells the order of the two.
    std::vector<size_t> seenBefore;
    std::shared_ptr<HeadlessBattleScreen> second;
    bus.AddEvent(QEventName::endRoundSelectEquip, EventObjAction::Make(this, "other", [&](const std::any&) {
        seenBefore.push_back(second ? second->prompts.size() : first->prompts.size());
    }));
    bus.RunEvent(QEventName::endRoundSelectEquip, std::any(0));
    second = HeadlessBattleScreen::Install(nullptr);
    bus.RunEvent(QEventName::endRoundSelectEquip, std::any(0));
    EXPECT_EQ(first->prompts, std::vector<int>{0});
    EXPECT_EQ(second->prompts, std::vector<int>{0});
    // Installed before the other listener, then after it.
    EXPECT_EQ(seenBefore, (std::vector<size_t>{1, 0}));
    // The last screen gone, no screen answers.
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
    std::weak_ptr<HeadlessBattleScreen> gone = second;
    second.reset();
    ASSERT_TRUE(gone.expired());
    bus.RunEvent(QEventName::endRoundSelectEquip, std::any(0));
    EXPECT_EQ(first->prompts, std::vector<int>{0});
    EXPECT_EQ(seenBefore.size(), 3u);
    bus.RemoveEvent(QEventName::endRoundSelectEquip, EventObjAction::Make(this, "other", nullptr));
}

TEST_F(HeadlessPickTest, EachPickKindDoesWhatTheHandsConfirmDoes) {
    // Changes of hand, discard pile and draw pile for the first candidates of a five-card hand.
    struct Case {
        eSelectCardType kind;
        Piles change;
        bool firstLeavesHand;
    };
    using K = eSelectCardType;
    for (const Case& c : {Case{K::GiveUp, {-1, 1, 0}, true}, Case{K::Copy, {1, 0, 0}, false},
                          Case{K::GiveUpAndAdd, {0, 1, -1}, true}, Case{K::Upgrade, {0, 0, 0}, false},
                          Case{K::RemoveCard, {-1, 0, 0}, true}, Case{K::Burn2Cards, {-2, 0, 0}, true},
                          // No card of the fixture deck can evolve: nothing is picked.
                          Case{K::PlayCount, {0, 0, 0}, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Start();
        const Piles before = Count();
        const CardPtr first = left->GetListHand().front();
        screen->PlayerStartSelectCard(c.kind, 0);
        const Piles after = Count();
        EXPECT_EQ(after.hand - before.hand, c.change.hand);
        EXPECT_EQ(after.discard - before.discard, c.change.discard);
        EXPECT_EQ(after.draw - before.draw, c.change.draw);
        EXPECT_EQ(InHand(first), !c.firstLeavesHand);
        if (c.kind == K::Upgrade) {
            EXPECT_TRUE(first->GetHaveLevel());
        }
        if (c.kind == K::Copy) {
            EXPECT_EQ(left->GetListHand().back()->Tid, first->Tid);
        }
    }
}

TEST_F(HeadlessPickTest, AnExtraUsePowerGivenToACardLowersItsCost) {
    Start();
    const CardPtr first = left->GetListHand().front();
    const int before = first->GetExtraUse();
    BattleEffectModel power(29);
    screen->PlayerSelectCardAddPower(0, power);
    EXPECT_EQ(first->GetExtraUse(), before - 1);
    const auto powers = first->GetPowers();
    ASSERT_TRUE(powers);
    EXPECT_TRUE(std::any_of(powers->begin(), powers->end(), [](const auto& p) { return p && p->EffectType == 29; }));
}

TEST_F(HeadlessPickTest, AMixTakesTheOuterCardsPowersAndPlaysACopy) {
    Start();
    // Two outer-skill cards of the hand are mixed into a card outside it.
    std::vector<CardPtr> outer;
    for (const CardPtr& c : left->GetListHand())
        if (c->GetCardType() == 1) outer.push_back(c);
    ASSERT_GE(outer.size(), 2u);
    auto target = std::make_shared<CardModel>(102);
    const Piles before = Count();
    screen->PlayerSelectCardMix(*target, 2, eVariType::None, 0);
    EXPECT_EQ(Count().hand, before.hand - 2);
    EXPECT_FALSE(InHand(outer[0]));
    EXPECT_FALSE(InHand(outer[1]));
    // The picked cards' powers, and the card's own that a removal keeps (its armour).
    const auto powers = target->GetPowers();
    ASSERT_TRUE(powers);
    std::vector<int> got, want{outer[0]->GetPowers()->front()->EffectType, outer[1]->GetPowers()->front()->EffectType, 7};
    for (const auto& p : *powers) got.push_back(p->EffectType);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST_F(HeadlessPickTest, TheEndOfRoundPromptsAreAnsweredOnceAndTheRoundEnds) {
    auto& mng = DreamBattleMng::Instance();
    for (eBattleSpecialType flag : {eBattleSpecialType::SaveHandCard, eBattleSpecialType::RemoveHandCard}) {
        SCOPED_TRACE(static_cast<int>(flag));
        Start();
        left->OpSpecialEffect(flag, 0, false);
        const CardPtr first = left->GetListHand().front();
        const int discard = left->GetPoolCardCount(eCardPoolType::Giveup);
        const int hand = static_cast<int>(left->GetListHand().size());
        std::vector<CardPtr> handAtEnemyRound;
        bool enemyRound = false;
        left->WantEndRound(true);
        BattleDriver::StepUntil(
            [&] {
                if (!mng.IsGameState(eBattleState::RightCtr)) return false;
                enemyRound = true;
                handAtEnemyRound = left->GetListHand();
                return true;
            },
            60.0);
        ASSERT_TRUE(enemyRound);
        EXPECT_EQ(screen->prompts, std::vector<int>{flag == eBattleSpecialType::SaveHandCard ? 1 : 2});
        // The round ended: the others went to the discard pile and a new hand was drawn, beside the kept card
        // or without the removed one.
        const bool kept = std::find(handAtEnemyRound.begin(), handAtEnemyRound.end(), first) != handAtEnemyRound.end();
        EXPECT_EQ(kept, flag == eBattleSpecialType::SaveHandCard);
        EXPECT_EQ(left->GetPoolCardCount(eCardPoolType::Giveup), discard + hand - 1);
    }
}

// The banner's finish runs a frame later whatever form it comes in, taking one id of the delay list as any
// call does, and the end of the battle's screen drops it with the screen's other calls.
TEST_F(HeadlessPickTest, TheBannersFinishRunsAFrameLaterInEveryForm) {
    enum class Form { Plain, Lambda, Empty };
    struct Case {
        Form form;
        bool endedFirst;
        int runs;
    };
    const Case cases[] = {
        {Form::Plain, false, 1}, {Form::Lambda, false, 1}, {Form::Empty, false, 0},
        {Form::Plain, true, 0},  {Form::Lambda, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form) * 10 + c.endedFirst);
        Start();
        int runs = 0;
        std::function<void()> finish;
        if (c.form == Form::Plain)
            finish = Engine::Delay::PlainStep{[](void* n, uintptr_t) { ++*static_cast<int*>(n); }, &runs};
        else if (c.form == Form::Lambda)
            finish = [&runs] { ++runs; };
        const int banners = screen->banners;
        const int before = Engine::Delay::Call(5.0f, [] {});
        screen->StartRoundAnim(true, std::move(finish));
        const int after = Engine::Delay::Call(5.0f, [] {});
        EXPECT_EQ(after, before + 2);
        EXPECT_EQ(screen->banners, banners + 1);
        if (c.endedFirst) screen->EndUIInfo();
        EXPECT_EQ(runs, 0);
        Engine::Loop::Step(0.0f);
        EXPECT_EQ(runs, c.runs);
        Engine::Loop::Step(0.0f);
        EXPECT_EQ(runs, c.runs);
        Engine::Delay::Cancel(before);
        Engine::Delay::Cancel(after);
    }
}

// An enemy's HP bar run down to 0 has the side die a frame later, unless its HP is back above 0 by then or
// the battle's screen has ended; a bar above 0 queues nothing.
TEST_F(HeadlessPickTest, AnEnemysBarAtZeroHasItDieAFrameLater) {
    struct Case {
        const char* name;
        int hp;
        bool healedFirst;
        bool endedFirst;
        bool queued;
        bool dies;
    };
    const Case cases[] = {
        {"at zero", 0, false, false, true, true},
        {"below zero", -3, false, false, true, true},
        {"above zero", 1, false, false, false, false},
        {"healed before the frame", 0, true, false, true, false},
        {"screen ended before the frame", 0, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        BattleActorCtr* right = DreamBattleMng::Instance().GetActorCtr(false);
        ASSERT_TRUE(right && right->Model());
        ASSERT_FALSE(right->isDead);
        right->Model()->CurHp = c.hp;
        const size_t pending = Engine::Delay::PendingCount();
        screen->OpUserHp(-5, false, false, *right);
        EXPECT_EQ(Engine::Delay::PendingCount(), pending + (c.queued ? 1 : 0));
        if (c.healedFirst) right->Model()->CurHp = 4;
        if (c.endedFirst) screen->EndUIInfo();
        Engine::Loop::Step(0.0f);
        EXPECT_EQ(right->isDead, c.dies);
    }
}

// A stun shown twice is stopped once; stopping one side's stun, or a side not stunned, leaves the other's.
TEST_F(HeadlessPickTest, AStunIsShownUntilItsSideStopsIt) {
    Start();
    BattleActorCtr* right = DreamBattleMng::Instance().GetActorCtr(false);
    ASSERT_TRUE(right);
    struct Step {
        const char* what;
        bool stun;  // else stop
        bool onLeft;
        bool leftStunned, rightStunned;
    };
    const Step steps[] = {
        {"stop with none shown", false, true, false, false},
        {"left shown", true, true, true, false},
        {"right shown", true, false, true, true},
        {"left shown again", true, true, true, true},
        {"left stopped", false, true, false, true},
        {"left stopped again", false, true, false, true},
        {"left shown after right", true, true, true, true},
        {"right stopped", false, false, true, false},
        {"left stopped last", false, true, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        BattleActorCtr& side = step.onLeft ? *left : *right;
        if (step.stun) screen->PlayStunAnim(side);
        else screen->StopStunAnim(side);
        EXPECT_EQ(screen->IsStunAnim(*left), step.leftStunned);
        EXPECT_EQ(screen->IsStunAnim(*right), step.rightStunned);
    }
}

}  // namespace
}  // namespace Velmora::Test
