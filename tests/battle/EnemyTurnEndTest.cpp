// An enemy's turn goes on after a card or skill of its own that plays no attack: a phase change set during
// its own play (the round ends now, no animation) and a play whose result shows no animation (the
// entourage leaving).
#include <gtest/gtest.h>

#include <string>

#include "DriverTestKit.h"
#include "battle/BattleDriver.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/effects/DealCardPower.h"
#include "player/CardServices.h"
#include "templates/TplData.h"

namespace Velmora::Test {
namespace {

constexpr const char* kCards = R"([
  {"id":4001,"name":"slash","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":4101,"name":"claw","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":4102,"name":"shift","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":4103,"name":"dismiss","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
  {"id":4104,"name":"mirror","type":1,"subType":11,"faction":101,"quality":1,"ap":0}])";
constexpr const char* kPowers = R"([
  {"id":4001,"timing":0,"effect1":16,"target1":2,"num1":6},
  {"id":4101,"timing":0,"effect1":16,"target1":2,"num1":3,"effect2":43,"target2":1,"num2":1},
  {"id":4102,"timing":0,"effect1":110,"target1":1},
  {"id":4103,"timing":0,"effect1":112,"target1":1},
  {"id":4104,"timing":0,"effect1":9,"target1":1,"num1":1},
  {"id":4201,"timing":1,"timingTarget":1,"effect1":112,"target1":1}])";
// An enemy feature skill: the entourage sent away at each round start of its side.
constexpr const char* kSkills = R"([{"id":42,"hero":"e","cd":[0],"cardId":4201,"skillType":3}])";

BattleFixtureSet MakeSet(int enemyCard, std::vector<int> enemySkills = {}) {
    const int second = enemyCard == 4104 ? 4104 : 4101;
    const std::vector<int> hero(4, 4001);
    return BattleFixtureSet{
        {{eTplType::CardInfo, kCards}, {eTplType::GeneralCard, kPowers}, {eTplType::Skill, kSkills}},
        {hero, hero, hero},
        {{enemyCard, second, 4101}, {4101, 4101}, {4101, 4101}},
        {},
        {std::move(enemySkills)}};
}

class EnemyTurnEndTest : public DriverFixture {
protected:
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // The enemies' plain card is the only one with effect 43: with one enemy it must resolve in the
    // enemy's own turn (with more, the next enemy's round starts while the state still shows the end of
    // the last one's).
    static inline eBattleState state_ = eBattleState::None;
    static inline int outOfTurn_ = 0;
    static void CountOutOfTurn(int effect) {
        if (effect == 43 && state_ != eBattleState::RightStartRound && state_ != eBattleState::RightCtr) ++outOfTurn_;
    }
    void ExpectBattlesGoOn(const BattleFixtureSet& set) {
        outOfTurn_ = 0;
        DealCardPower::onResolve = CountOutOfTurn;
        for (int enemies = 1; enemies <= 3; ++enemies)
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                BattleSetup setup;
                setup.fixtures = &set;
                setup.enemies = enemies;
                setup.seed = seed;
                setup.playerHp = 200;
                setup.enemyHp = 100;
                setup.onState = [enemies](eBattleState s) { state_ = enemies == 1 ? s : eBattleState::RightCtr; };
                const BattleOutcome out = BattleDriver::Run(setup);
                ASSERT_TRUE(out.finished) << enemies << "/" << seed << ": " << out.LogText().substr(0, 600);
                // The first enemy's special card comes up within its first two rounds; more rounds follow.
                EXPECT_GE(Count(out.LogText(), "RightEndRound"), 2u) << out.LogText().substr(0, 600);
            }
        DealCardPower::onResolve = nullptr;
        EXPECT_EQ(outOfTurn_, 0) << "an enemy played a card after its round ended";
        for (const auto& line : log.Lines())
            if (line.level >= Engine::LogLevel::Error) ADD_FAILURE() << line.text.substr(0, 300);
    }
};

TEST_F(EnemyTurnEndTest, APhaseChangeInTheEnemysOwnPlayEndsItsRound) {
    static const BattleFixtureSet set = MakeSet(4102);
    ExpectBattlesGoOn(set);
}

TEST_F(EnemyTurnEndTest, APlayWithoutAnimationLetsTheEnemysTurnGoOn) {
    static const BattleFixtureSet set = MakeSet(4103);
    ExpectBattlesGoOn(set);
}

TEST_F(EnemyTurnEndTest, ARoundStartSkillWithoutAnimationLetsTheEnemysTurnGoOn) {
    static const BattleFixtureSet set = MakeSet(4101, {42});
    ExpectBattlesGoOn(set);
}

TEST_F(EnemyTurnEndTest, AHandThatRenewsItselfEndsTheEnemysRoundAtTheBound) {
    // Two copy cards copy each other as they are played: the hand never runs out.
    static const BattleFixtureSet set = MakeSet(4104);
    BattleSetup setup;
    setup.fixtures = &set;
    setup.playerHp = 200;
    setup.enemyHp = 40;
    const BattleOutcome out = BattleDriver::Run(setup);
    ASSERT_TRUE(out.finished) << out.LogText().substr(0, 600);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "an enemy played 100 cards in one round; its round ends"));
}

}  // namespace
}  // namespace Velmora::Test
