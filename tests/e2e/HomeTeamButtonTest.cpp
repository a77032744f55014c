// The client's own start-up against the local game server: the home screen's team button opens the teams
// panel on the sample account's first team, with its real heroes.
#include <gtest/gtest.h>

#include "LocalClientFixture.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "heroes/ArmyUICtr.h"
#include "login/MainMenuUICtr.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "server/LocalServer.h"

namespace Velmora::Test {
namespace {

// Logs in through the shared fixture, presses the home screen's button once the wait overlay is
// gone, then compares the first hero the opened panel shows with the first hero the player manager
// holds for the panel's current index.
class HomeTeamButtonTest : public LocalClientFixture {};

TEST_F(HomeTeamButtonTest, TheTeamButtonOpensTheTeamsPanelOnTheFirstTeamsHeroes) {
    StartClient();
    LogInThroughTheScreens("sample", "sample-pw");
    ASSERT_TRUE(FramesUntil([this] { return InGame() && Engine::UiAutomation::IsActive(Ui("MainMenuUICtr")); }));
    // Press checks what lies topmost at the button's centre, so an overlay still on screen could
    // make the press count as covered.
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    Step(3);
    auto* home = QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr");
    ASSERT_TRUE(home);
    ASSERT_TRUE(Press(home, "btnArmy"));

    GameArmyUICtr* panel = nullptr;
    // The panel is looked up again on each pass; until it exists the cast gives null and the wait
    // goes on.
    ASSERT_TRUE(FramesUntil([&] {
        panel = dynamic_cast<GameArmyUICtr*>(QUISingleton::Instance().GetUI(eABType::GamePrefab, "GameArmyUICtr"));
        return panel && panel->gameObject()->activeInHierarchy();
    })) << "the teams panel did not open";
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(panel->rightUICtr);
    const std::vector<int> team = GamePlayerMng::Instance().GetArmyHeros(panel->curIndex);
    ASSERT_FALSE(team.empty());
    // A positive id is required so that two empty slots cannot pass as a match below.
    ASSERT_GT(team[0], 0) << "the sample account's first team has a main hero";
    const std::vector<int> shown = panel->rightUICtr->GetHeroIds();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], team[0]);
}

}  // namespace
}  // namespace Velmora::Test
