// The client's own start-up against the local game server in this process, through UI automation: the
// sample account logs in, the home screen shows its name, action points and currencies, the pages switch
// with their tabs and the events button asks the server.
#include <gtest/gtest.h>

#include "net/QWaitSerUIMng.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "LocalClientFixture.h"
#include "app/ClientWiring.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/ui/UI.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "login/HomeServices.h"
#include "login/MainMenuUICtr.h"
#include "core/QMoveInfoMng.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/GameMng.h"
#include "server/GameService.h"
#include "server/LocalServer.h"
#include "server/PasswordHash.h"

namespace Velmora::Test {
namespace {

class HomeLocalServerTest : public LocalClientFixture {
protected:
    static std::string Home(const std::string& path) { return Ui("MainMenuUICtr/" + path); }
    static std::string TextOf(const std::string& path) {
        return Engine::UiAutomation::ReadText(Home(path)).value_or("?");
    }
    static bool Shown(const std::string& path) { return Engine::UiAutomation::IsActive(Home(path)); }
    static bool Toasted(const std::string& text) {
        for (const auto& t : QMoveInfoMng::Instance().queNomralInfo)
            if (t == text) return true;
        if (auto* guide = QTool::GetGuideUIRoot())
            for (auto* child : guide->children())
                if (child->name() == "normalMoveItem" && child->gameObject()->activeSelf())
                    if (auto* t = child->Find("TexInfo"))
                        if (t->gameObject()->GetComponent<Engine::Text>()->text() == text) return true;
        return false;
    }
};

TEST_F(HomeLocalServerTest, TheSampleAccountReachesTheHomeScreenAndSwitchesItsPages) {
    StartClient();
    LogInThroughTheScreens("sample", "sample-pw");
    ASSERT_TRUE(FramesUntil([this] { return InGame() && Engine::UiAutomation::IsActive(Ui("MainMenuUICtr")); }));
    // The replies of the entry requests take the wait overlay away before a person can press anything.
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    Step(3);
    EXPECT_FALSE(Engine::UiAutomation::IsActive(Ui("LoadingUICtr")));
    EXPECT_EQ(TextOf("userInfo/texName"), "少侠");
    EXPECT_EQ(TextOf("common/power/TexPower"), "X60");
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "体力已满");
    EXPECT_EQ(TextOf("common/diamond/TexDiamond"), "500");
    EXPECT_EQ(TextOf("common/yuanbao/TexYuanbao"), "100");

    // Built on the run areas; the buildings tab and back.
    EXPECT_TRUE(Shown("right"));
    EXPECT_FALSE(Shown("left"));
    ASSERT_TRUE(Click("MainMenuUICtr/btnChange"));
    AdvanceSeconds(1.2f);
    EXPECT_TRUE(Shown("left"));
    EXPECT_FALSE(Shown("right"));
    EXPECT_EQ(TextOf("left/btnDraw/imgDrawBg/texDrawName"), "图书馆");
    ASSERT_TRUE(Click("MainMenuUICtr/btnVelmora"));
    AdvanceSeconds(1.2f);
    EXPECT_TRUE(Shown("right"));
    EXPECT_FALSE(Shown("left"));

    // A system not built yet answers with the toast.
    ASSERT_TRUE(Click("MainMenuUICtr/btnBag"));
    EXPECT_TRUE(Toasted(kNotBuiltYet));

    // The events button asks the server; the sample account has no events running.
    auto* home = dynamic_cast<MainMenuUICtr*>(QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr"));
    ASSERT_TRUE(home);
    home->btnEvent->gameObject()->SetActive(true);
    ASSERT_TRUE(Click("MainMenuUICtr/btnEvent"));
    ASSERT_TRUE(FramesUntil([] { return Toasted("暂无活动"); }));
    EXPECT_FALSE(Shown("btnEvent"));

    // The team button opens the teams panel.
    ASSERT_TRUE(Click("MainMenuUICtr/btnArmy"));
    ASSERT_TRUE(FramesUntil([] {
        auto* teams = QUISingleton::Instance().GetUI(eABType::GamePrefab, "GameArmyUICtr");
        return teams && teams->gameObject()->activeInHierarchy();
    }));
}

}  // namespace
}  // namespace Velmora::Test
