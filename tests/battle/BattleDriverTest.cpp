// Whole battles of the player's and the enemies' own sides, driven headless from the fixture templates.
#include <gtest/gtest.h>

#include "DriverTestKit.h"
#include "battle/BattleDriver.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "player/CardServices.h"

namespace Velmora::Test {
namespace {

class BattleDriverTest : public DriverFixture {
protected:
    void ExpectNoErrorLine() {
        for (const auto& line : log.Lines())
            if (line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text.substr(0, 300);
    }
};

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

}  // namespace
}  // namespace Velmora::Test
