// Whole battles of the player's and the enemies' own sides, driven headless from the fixture templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DriverTestKit.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleDriver.h"
#include "battle/BattleDriverFixtureDeck.h"
#include "battle/BattleFanZhiCounter.h"
#include "battle/BattleInitData.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/SkillModel.h"
#include "player/CardServices.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "player/JsonCardModel.h"
#include "templates/TplEnums.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace Velmora::Test {
namespace {

class BattleDriverTest : public DriverFixture {
protected:
    void ExpectNoErrorLine() {
        for (const auto& line : log.Lines())
            if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text.substr(0, 300);
    }
};

// The recorder notes a state's bool as 1 or 0 and its int as it is; a state without a value, or with a value
// of any other kind, is noted -1. The result state notes the winner by its value.
TEST_F(BattleDriverTest, TheRecorderNotesEachStatesValue) {
    struct Case {
        eBattleState state;
        std::any value;
        int noted;
    };
    const Case cases[] = {
        {eBattleState::LeftCtr, std::any{}, -1},
        {eBattleState::LeftStartRound, std::any(true), 1},
        {eBattleState::RightStartRound, std::any(false), 0},
        {eBattleState::StartRevive, std::any(7), 7},
        {eBattleState::InitBattle, std::any(std::make_shared<int>(3)), -1},
        {eBattleState::RightCtr, std::any(2.5f), -1},
        {eBattleState::BattleResult, std::any(false), 0},
    };
    BattleOutcome out;
    std::vector<eBattleState> told;
    BattleRecorder recorder{&out, Engine::Time::timeAsDouble(), false, 0.0,
                            [&told](eBattleState state) { told.push_back(state); }};
    for (const Case& c : cases) recorder(c.state, c.value);
    ASSERT_EQ(out.log.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.log[i].state, cases[i].state);
        EXPECT_EQ(out.log[i].value, cases[i].noted);
        EXPECT_EQ(told[i], cases[i].state);
    }
    EXPECT_TRUE(recorder.result);
    EXPECT_TRUE(out.playerWon);
}

TEST_F(BattleDriverTest, TheSameSeedGivesTheSameBattle) {
    for (int enemies = 1; enemies <= 3; ++enemies) {
        BattleSetup setup;
        setup.enemies = enemies;
        setup.seed = 7u + static_cast<uint32_t>(enemies);
        const BattleOutcome a = BattleDriver::Run(setup);
        const BattleOutcome b = BattleDriver::Run(setup);
        ASSERT_TRUE(a.finished) << a.LogText().substr(0, 400);
        EXPECT_EQ(a.LogText(), b.LogText());
        EXPECT_EQ(a.rounds, b.rounds);
        EXPECT_EQ(a.playerHp, b.playerHp);
        EXPECT_EQ(a.enemyHp, b.enemyHp);
        EXPECT_EQ(a.frames, b.frames);
    }
    ExpectNoErrorLine();
}

// Each battle started has a serial of its own, the same from its start to its end.
TEST_F(BattleDriverTest, EachBattleStartedHasItsOwnSerial) {
    std::vector<unsigned> serials;
    BattleSetup setup;
    setup.onState = [&](eBattleState state) {
        if (state == eBattleState::InitBattle) return;  // told before or after the start: either
        const unsigned s = DreamBattleMng::Instance().BattleSerial();
        if (serials.empty() || serials.back() != s) serials.push_back(s);
    };
    const unsigned before = DreamBattleMng::Instance().BattleSerial();
    ASSERT_TRUE(BattleDriver::Run(setup).finished);
    ASSERT_TRUE(BattleDriver::Run(setup).finished);
    EXPECT_EQ(serials, (std::vector<unsigned>{before + 1, before + 2}));
}

TEST_F(BattleDriverTest, PlayingEveryPlayableCardWinsTheOneEnemyFight) {
    BattleSetup setup;
    setup.policy = BattleSetup::Policy::First;
    const BattleOutcome out = BattleDriver::Run(setup);
    ASSERT_TRUE(out.finished) << out.LogText().substr(0, 400);
    EXPECT_TRUE(out.playerWon);
    EXPECT_LE(out.enemyHp[0], 0);
    EXPECT_GT(out.playerHp, 0);
    EXPECT_GE(out.rounds, 3);
    ExpectNoErrorLine();
}

// The first enemy falls to the round's second card with one action point left and a guard in hand: the
// player waits for its death and plays the guard instead of ending the round on the moment the dying
// enemy refuses every card.
TEST_F(BattleDriverTest, AnEnemyBroughtToZeroMidRoundDoesNotEndThePlayersRound) {
    BattleSetup setup;
    setup.enemies = 2;
    setup.seed = 5;
    setup.policy = BattleSetup::Policy::First;
    std::vector<BattleActorModelPtr> enemies;
    setup.editInput = [&](BattleInitData& input) {
        input.LeftActor->Atk = 3;
        enemies = *input.RightActor;
    };
    int checked = 0;
    setup.onState = [&](eBattleState state) {
        BattleActorCtr* left = DreamBattleMng::Instance().Left();
        if (state != eBattleState::LeftEndRound || !left || checked > 0 || enemies.empty() || enemies[0]->CurHp >= 1) return;
        ++checked;
        EXPECT_EQ(left->GetLan(), 0) << "the round ended with an action point left";
        EXPECT_EQ(left->GetExtraHp(), 5) << "the guard was not played";
    };
    const BattleOutcome out = BattleDriver::Run(setup);
    ASSERT_TRUE(out.finished) << out.LogText().substr(0, 400);
    EXPECT_EQ(checked, 1);
    ExpectNoErrorLine();
}

TEST_F(BattleDriverTest, AThousandRandomBattlesReachAResult) {
    int wins = 0, losses = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        BattleSetup setup;
        setup.enemies = 1 + static_cast<int>(seed % 3);
        setup.seed = seed;
        const BattleOutcome out = BattleDriver::Run(setup);
        ASSERT_TRUE(out.finished) << seed << ": " << out.LogText().substr(0, 400);
        (out.playerWon ? wins : losses)++;
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
    ExpectNoErrorLine();
}

// The shipped content's kind of battle: enemies whose feature skills have no template, and a player with a
// skill (a side without skills has no battle-start rules at all).
const BattleFixtureSet& TemplatelessEnemies() {
    static const BattleFixtureSet set{
        {{eTplType::CardInfo, R"([
            {"id":101,"name":"slash","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":102,"name":"guard","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":5101,"name":"claw","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
         {eTplType::GeneralCard, R"([
            {"id":101,"timing":0,"effect1":16,"target1":2,"num1":6},
            {"id":102,"timing":0,"effect1":7,"target1":1,"num1":5},
            {"id":5101,"timing":0,"effect1":16,"target1":2,"num1":5},
            {"id":6010,"timing":14,"timingTarget":1,"effect1":7,"target1":1,"num1":3}])"},
         {eTplType::Skill, R"([{"id":701,"hero":"a","cd":[0],"cardId":6010,"skillType":3}])"},
         {eTplType::Buff, R"([{"id":200,"name":"rage","type":2,"round":-1,"stack":1,"value1":3}])"}},
        {{101, 101, 102, 101, 102, 101}},
        {{5101, 5101}, {5101, 5101}, {5101, 5101}},
        {701},
        {{9901}, {9902}, {9903}}};  // no general card has these ids
    return set;
}

TEST_F(BattleDriverTest, EveryEnemyKindStartsThePlayersFirstRoundOnceAfterItsBattleStart) {
    struct Case {
        const char* name;
        const BattleFixtureSet* set;
    };
    for (const Case& c : {Case{"feature skills without a template", &TemplatelessEnemies()},
                          Case{"templated feature skills", &EveryEffectFixtureSet()}}) {
        for (int enemies = 1; enemies <= 3; ++enemies) {
            SCOPED_TRACE(std::string(c.name) + ", enemies " + std::to_string(enemies));
            // The player's battle start reads the run's automatic card once.
            int battleStarts = 0;
            BattleHooks().GetAutoCard = [&battleStarts] {
                ++battleStarts;
                return 0;
            };
            int firstRounds = 0;
            int counterAtFirstRoundEnd = -1;
            BattleSetup setup;
            setup.fixtures = c.set;
            setup.enemies = enemies;
            setup.seed = 3u + static_cast<uint32_t>(enemies);
            setup.onState = [&](eBattleState state) {
                auto& mng = DreamBattleMng::Instance();
                if ((state == eBattleState::LeftEndRound || state == eBattleState::BattleResult) && counterAtFirstRoundEnd < 0) counterAtFirstRoundEnd = mng.GetCurRound();
            };
            const BattleOutcome out = BattleDriver::Run(setup);
            for (const BattleLogEntry& e : out.log) firstRounds += e.state == eBattleState::LeftStartRound && e.value == 1;
            std::string lines;
            for (const auto& line : log.Lines()) lines += line.text.substr(0, 200) + "\n";
            ASSERT_TRUE(out.finished) << out.LogText().substr(0, 400) << "\n" << lines;
            EXPECT_EQ(battleStarts, 1);
            EXPECT_EQ(firstRounds, 1) << out.LogText().substr(0, 400);
            EXPECT_EQ(counterAtFirstRoundEnd, 1);
        }
    }
    ExpectNoErrorLine();
}

// The player's deck is kept from one battle to the next of the same deck: a kept deck makes the same pile
// and draws the same numbers as a fresh one, and another set's deck takes its place.
TEST_F(BattleDriverTest, AKeptPlayersDeckDrawsAsAFreshOneAndFollowsTheSetsDeck) {
    const auto pileAndNextDraw = [](const BattleSetup& setup) {
        Engine::ScopedRandomSource fixed(std::make_shared<Engine::SeededRandom>(11u));
        const auto input = BattleDriver::MakeInput(setup);
        std::vector<int> ids;
        for (const auto& c : input->LeftActor->GetPoolCard(eCardPoolType::Pool)) ids.push_back(c->Tid);
        return std::make_pair(ids, Engine::Random::Range(0, 1 << 30));
    };
    const auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    BattleSetup builtIn, other;
    other.fixtures = &EveryEffectFixtureSet();
    std::vector<int> otherIds;
    for (const auto& hero : other.fixtures->heroDecks) otherIds.insert(otherIds.end(), hero.begin(), hero.end());
    const auto first = pileAndNextDraw(builtIn);
    const auto fromOther = pileAndNextDraw(other);
    const auto fresh = pileAndNextDraw(builtIn);
    const auto kept = pileAndNextDraw(builtIn);
    EXPECT_EQ(sorted(first.first), (std::vector<int>{101, 101, 101, 101, 101, 102, 102, 102, 103, 103, 104, 104}));
    EXPECT_EQ(sorted(fromOther.first), sorted(otherIds));
    EXPECT_EQ(fresh, first);
    EXPECT_EQ(kept, fresh);
}

// A kept deck looks its card rows up again once the registry has been loaded anew, and only then: the
// deck's cards that the new tables lack are named as for a fresh deck.
TEST_F(BattleDriverTest, AKeptPlayersDeckLooksItsRowsUpAgainInANewRegistry) {
    // The built-in deck and enemies over the built-in rows, with or without the rows of card 104.
    const auto rows = [](bool with104) {
        BattleFixtureSet set;
        const std::string card104 =
            with104 ? R"({"id":104,"name":"breath","type":2,"subType":21,"faction":104,"quality":1,"ap":0},)" : "";
        const std::string power104 = with104 ? R"({"id":104,"timing":0,"effect1":1,"target1":1,"num1":1},)" : "";
        set.tables = {{eTplType::CardInfo, R"([
  {"id":101,"name":"slash","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":102,"name":"guard","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":103,"name":"heavy","type":1,"subType":12,"faction":102,"quality":1,"ap":2},)" + card104 + R"(
  {"id":5101,"name":"claw","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":5102,"name":"hide","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":5103,"name":"bite","type":1,"subType":12,"faction":101,"quality":1,"ap":1}])"},
                      {eTplType::GeneralCard, R"([
  {"id":101,"timing":0,"effect1":16,"target1":2,"num1":6},
  {"id":102,"timing":0,"effect1":7,"target1":1,"num1":5},
  {"id":103,"timing":0,"effect1":16,"target1":2,"num1":11},)" + power104 + R"(
  {"id":5101,"timing":0,"effect1":16,"target1":2,"num1":5},
  {"id":5102,"timing":0,"effect1":7,"target1":1,"num1":4},
  {"id":5103,"timing":0,"effect1":16,"target1":2,"num1":8}])"}};
        set.heroDecks = {{101, 101, 102, 104}, {101, 103, 102, 101}, {103, 101, 104, 102}};
        set.enemyDecks = {{5101, 5102, 5101, 5103}, {5103, 5101, 5102}, {5101, 5101, 5102}};
        return set;
    };
    static const BattleFixtureSet without104 = rows(false);
    static const BattleFixtureSet with104 = rows(true);
    constexpr const char* kMissing = "2 deck card(s) have no card row: 104, 104";
    BattleSetup builtIn, other;
    other.fixtures = &without104;
    const auto poolIds = [](const BattleSetup& setup) {
        std::vector<int> ids;
        const auto input = BattleDriver::MakeInput(setup);
        for (const auto& c : input->LeftActor->GetPoolCard(eCardPoolType::Pool)) ids.push_back(c->Tid);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const auto deck = poolIds(builtIn);
    EXPECT_EQ(poolIds(builtIn), deck);
    EXPECT_FALSE(log.Contains(kMissing));
    // The same deck in the new registry: kept, and its rows are those of the new tables.
    EXPECT_EQ(poolIds(other), deck);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, kMissing));
    log.Clear();
    EXPECT_EQ(poolIds(other), deck);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, kMissing));
    log.Clear();
    // And in tables that have the row again, where every row is found.
    BattleSetup again;
    again.fixtures = &with104;
    EXPECT_EQ(poolIds(again), deck);
    EXPECT_EQ(poolIds(again), deck);
    EXPECT_FALSE(log.Contains(kMissing));
}

// The warm card cache is not brought up to date before each battle: the enemies' copies still take what
// the owned cards say at the time of the battle.
TEST_F(BattleDriverTest, EnemyCardsTakeTheOwnedCardsOfTheirBattle) {
    BattleSetup setup;
    const auto yinYangOf5101 = [&setup] {
        std::vector<int> out;
        const auto input = BattleDriver::MakeInput(setup);
        for (const auto& c : input->RightActor->front()->GetPoolCard(eCardPoolType::Pool))
            if (c->Tid == 5101) out.push_back(c->YinYang);
        return out;
    };
    EXPECT_EQ(yinYangOf5101(), (std::vector<int>{0, 0}));
    auto owned = std::make_shared<JsonCardModel>(5101, 1, 0);
    owned->SetYinYang(1);
    GamePlayerMng::Instance().set_model(std::make_shared<JsonPlayerModel>());
    GamePlayerMng::Instance().AddCard(owned);
    EXPECT_EQ(yinYangOf5101(), (std::vector<int>{1, 1}));
    owned->SetYinYang(2);
    EXPECT_EQ(yinYangOf5101(), (std::vector<int>{2, 2}));
}

TEST_F(BattleDriverTest, DrivenBattlesRunTheRulesTheClientInstalls) {
    bool seen = false;
    BattleSetup setup;
    setup.fixtures = &EveryEffectFixtureSet();
    setup.onState = [&seen](eBattleState state) {
        if (seen || state != eBattleState::LeftCtr) return;
        seen = true;
        EXPECT_NE(dynamic_cast<BattleFanZhiCounter*>(BACTriggerCtr::FanZhiFactory().get()), nullptr);
        EXPECT_TRUE(SkillModel::DealHandler);
        EXPECT_TRUE(LeftBAC::MakeSuit);
        EXPECT_TRUE(BattleActorCtr::AddPetHook);
        BattleActorCtr* left = DreamBattleMng::Instance().Left();
        ASSERT_TRUE(left && !left->GetListHand().empty());
        EXPECT_FALSE(JsonCardModel::GetCardDesc(*left->GetListHand().front(), left).empty());
    };
    ASSERT_TRUE(BattleDriver::Run(setup).finished);
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace Velmora::Test
