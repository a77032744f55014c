/*
 * Runs the application object from the logo scene to a running game against recording doubles, and
 * checks its screen measurements, scene changes, server clock and UI lookups. The doubles append a
 * line per call, so order and number of calls are compared as text. A plain BuildMain leaves the
 * start to the test, which then calls Init itself, while BuildMain(true) runs the whole start-up.
 * Several values are cached for the life of the process and have to be reset between cases.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "AppWorld.h"
#include "core/LocalTime.h"
#include "core/QApp.h"
#include "core/QGameSetupSingleton.h"
#include "core/QTool.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"

namespace Velmora::CoreTest {
namespace {

class QAppTest : public AppWorld {};

TEST_F(QAppTest, ScreenShapeTable) {
    struct Case {
        int w, h;
        bool pad, widthSuit, iphone4;
        float match, suit;
    };
    // The scale is the aspect ratio divided by 1920/1080, or 1 where the width already fits. So
    // 2.0 gives 1.125, and 1.775 gives 0.9984375, slightly below 1. Just the 1.4 row counts as a
    // pad and matches by width, with 0.
    const Case cases[] = {
        {1400, 1000, true, true, false, 0.0f, 1.0f},    // 1.4
        {1500, 1000, false, true, true, 1.0f, 1.0f},    // 1.5
        {1600, 1000, false, true, true, 1.0f, 1.0f},    // 1.6
        {1775, 1000, false, false, false, 1.0f, 0.9984375f},  // 1.775: never clamped
        {1440, 720, false, false, false, 1.0f, 1.125f},  // 2.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ResetWorld();
        // Without this, later rows would still see the scale computed for the first one.
        QApp::ResetShared();
        Engine::Screen::SetSize(c.w, c.h);
        BuildMain();
        EXPECT_EQ(QApp::IsPad(), c.pad);
        EXPECT_EQ(QApp::IsWidthSuit(), c.widthSuit);
        EXPECT_EQ(QApp::IsIPhone4(), c.iphone4);
        app().Init();
        EXPECT_FLOAT_EQ(QTool::GetRootScaler()->matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(QTool::GetGuideScaler()->matchWidthOrHeight, c.match);
        EXPECT_FLOAT_EQ(QApp::GetSuitScale().x, c.suit);
        // Computed once per process.
        Engine::Screen::SetSize(1000, 1000);
        EXPECT_FLOAT_EQ(QApp::GetSuitScale().y, c.suit);
    }
}

TEST_F(QAppTest, StartUpOrderAgainstTheDoubles) {
    BuildMain(true);
    // Loading and download come first, then the robot and SDK managers, and login last. The list
    // is compared whole, so an extra call fails the test as well.
    const std::vector<std::string> expected = {"LoadingMng.Init", "LoadingMng.StartLoading 1 -1 -1",
                                               "QDownHelp.StartDown", "RobotMng.Init", "QSDKManager.Init",
                                               "LoginMng.Enter Login"};
    EXPECT_EQ(calls.lines, expected);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
    EXPECT_TRUE(QGameSetupSingleton::Instance().infos.has_value());
    // The mask camera and canvas are hidden by InitGame.
    EXPECT_FALSE(Engine::GameObject::FindWithTag("maskCanvas"));
    EXPECT_EQ(calls.handlers.size(), 1u);
    EXPECT_EQ(calls.handlers[0].first, "GetServerTimeRes");
}

TEST_F(QAppTest, FailedDownloadRetryRunsInitGameAgain) {
    // Set before BuildMain, since the download starts during it and would otherwise finish at
    // once.
    download->hold = true;
    BuildMain(true);
    EXPECT_EQ(calls.count("QDownHelp.StartDown"), 1);
    EXPECT_EQ(calls.count("LoginMng.Enter Login"), 0);
    // The downloader's retry button.
    app().InitGame();
    EXPECT_EQ(calls.count("LoadingMng.StartLoading 1 -1 -1"), 2);
    EXPECT_EQ(calls.count("QDownHelp.StartDown"), 2);
    download->Finish();
    EXPECT_EQ(calls.lines.back(), "LoginMng.Enter Login");
    EXPECT_EQ(calls.count("LoginMng.Enter Login"), 1);
}

TEST_F(QAppTest, LogoWaitsOneAndAHalfSecondsThenLoadsMain) {
    RegisterAppScenes();
    Engine::SceneManager::LoadScene("logo");
    Step(1);
    EXPECT_TRUE(log.Contains("enter loading"));
    auto* logo = Engine::GameObject::Find("Logo");
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->transform()->Find("LogoCanvas/8lLogo")->gameObject()->activeSelf());
    EXPECT_TRUE(logo->transform()->Find("LogoCanvas/QeLogo")->gameObject()->activeSelf());
    // 1.4 s lies just short of the wait, and the further 0.2 s passes it.
    AdvanceSeconds(1.4f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "logo");
    EXPECT_EQ(calls.count("LoginMng.Enter Login"), 0);
    AdvanceSeconds(0.2f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "main");
    EXPECT_EQ(calls.count("LoginMng.Enter Login"), 1);
}

TEST_F(QAppTest, LogoRefusesToStartWithoutConfiguration) {
    Engine::Files::SetContentFolder(persistentFolder() + "/none");
    // Drops any configuration already read, so that it has to be looked up in the missing folder.
    Config::ResetForTests();
    // Keeps the shipped resources available, so that the configuration is what is missing.
    Engine::Resources::SetFolder(VELMORA_CONTENT_DIR "/Resources");
    RegisterAppScenes();
    Engine::SceneManager::LoadScene("logo");
    // Longer than the normal logo wait, so staying in the logo scene is a refusal and not a delay.
    AdvanceSeconds(2.0f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "logo");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Config.json"));
    EXPECT_TRUE(Engine::GameObject::Find("DownApp"));
}

// The old scene is left before the new one is entered, and the data object reaches the new scene's
// controller as the same pointer.
TEST_F(QAppTest, EnterSceneExitsBeforeEnteringAndReportsTheNewType) {
    BuildMain();
    app().EnterScene(eSceneType::Game);
    calls.lines.clear();
    auto data = std::make_shared<GameData>();
    app().EnterScene(eSceneType::Dream, data);
    const std::vector<std::string> expected = {"GameMng.Exit", "DreamMapMng.Enter Dream"};
    EXPECT_EQ(calls.lines, expected);
    EXPECT_EQ(ctr(eSceneType::Dream).lastData, data);
    EXPECT_EQ(app().GetCurSceneType(), eSceneType::Dream);
}

// Fixes the zone to Shanghai, because the expected midnights are local ones and would differ on a
// machine in another zone.
class ClockTest : public AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        const char* tz = std::getenv("TZ");
        oldTz_ = tz ? tz : "";
        setenv("TZ", "Asia/Shanghai", 1);
        ReloadTimeZone();
    }
    void TearDown() override {
        setenv("TZ", oldTz_.c_str(), 1);
        ReloadTimeZone();
        AppWorld::TearDown();
    }
    std::string oldTz_;
};

TEST_F(ClockTest, DeviceClockAndLocalMidnight) {
    // 2024-01-01 08:00:00 in UTC+8.
    QApp::deviceClock = [] { return std::int64_t{1704067200}; };
    BuildMain();
    app().Init();
    EXPECT_EQ(QApp::GetNowTimeLong(), 1704067200);
    EXPECT_EQ(QApp::GetZeroTimeLong(), 1704038400);
    EXPECT_EQ(QApp::GetNowTime(false), (LocalDateTime{2024, 1, 1, 8, 0, 0}));
    // 23:59:59 local, then one tick into the next day.
    QApp::curTimer = 1704038400 + 86399;
    EXPECT_EQ(QApp::GetZeroTimeLong(), 1704038400);
    AdvanceSeconds(1.0f);
    EXPECT_EQ(QApp::GetZeroTimeLong(), 1704038400 + 86400);
}

// The server's reply replaces the clock, which then advances with game time: one second at scale
// 1, two at scale 2 and none at scale 0, for 1700000003 in the end.
TEST_F(ClockTest, TimeReplyTicksAndScaledTime) {
    BuildMain();
    app().Init();
    calls.Deliver("GetServerTimeRes", {{"ServerTime", 1700000000}});
    EXPECT_EQ(QApp::GetNowTimeLong(), 1700000000);
    AdvanceSeconds(1.0f);
    EXPECT_EQ(QApp::GetNowTimeLong(), 1700000001);
    // Scaled game time: at time scale 2 one real second gains two.
    Engine::Time::SetTimeScale(2.0f);
    AdvanceSeconds(1.0f);
    EXPECT_EQ(QApp::GetNowTimeLong(), 1700000003);
    Engine::Time::SetTimeScale(0.0f);
    AdvanceSeconds(3.0f);
    EXPECT_EQ(QApp::GetNowTimeLong(), 1700000003);
    // A reply without an integer ServerTime changes nothing.
    calls.Deliver("GetServerTimeRes", {{"Other", 1}});
    EXPECT_EQ(QApp::GetNowTimeLong(), 1700000003);
}

// Requests for the server time come from three sources: a poll every 60 seconds, a return from a
// long pause, and a gain of focus. None of them may send in the Login scene.
TEST_F(ClockTest, PollPauseAndFocus) {
    BuildMain();
    app().Init();
    app().EnterScene(eSceneType::Login);
    app().IeStartRequre();
    app().RequreUpdateTime();
    Engine::Application::RaiseFocus(true);
    Step(1);
    EXPECT_EQ(calls.count("RequireInfo GetServerTimeReq"), 0) << "nothing is sent in the Login scene";

    app().EnterScene(eSceneType::Game);
    calls.lines.clear();
    AdvanceSeconds(60.0f);
    EXPECT_EQ(calls.count("RequireInfo GetServerTimeReq"), 1);
    // A second start must not add a second poll, so the next minute brings the count to 2 and not
    // 3.
    app().IeStartRequre();  // already running
    AdvanceSeconds(60.0f);
    EXPECT_EQ(calls.count("RequireInfo GetServerTimeReq"), 2);

    // The pauses below add up to about 16 seconds, too short for the poll to add a request of its
    // own.
    calls.lines.clear();
    Engine::Application::RaisePause(true);
    Step(1);
    // The limit for a long pause lies between the 5 seconds here and the 11 seconds further down.
    AdvanceSeconds(5.0f);
    Engine::Application::RaisePause(false);
    Step(1);
    EXPECT_EQ(calls.count("RequireInfo GetServerTimeReq"), 0) << "a 5 s pause sends nothing";
    Engine::Application::RaisePause(true);
    Step(1);
    AdvanceSeconds(11.0f);
    Engine::Application::RaisePause(false);
    Step(1);
    EXPECT_EQ(calls.count("RequireInfo GetServerTimeReq"), 1) << "an 11 s pause sends one";
    Engine::Application::RaiseFocus(true);
    Step(1);
    EXPECT_EQ(calls.count("RequireInfo GetServerTimeReq"), 2) << "a focus gain sends one";
}

TEST_F(QAppTest, FindChildRecursiveAndGetMono) {
    BuildMain();
    Engine::Transform* parent = QTool::GetUIParent();
    ASSERT_TRUE(parent);
    auto* a = Engine::GameObject::CreateUI("a", parent);
    auto* b = Engine::GameObject::CreateUI("b", a->transform());
    Engine::GameObject::CreateUI("c", b->transform());
    // Without a start the search covers the UI and finds c three levels down. A path such as b/c
    // works too, and the starting object itself counts as a match.
    EXPECT_EQ(QTool::FindChildRecursive("c")->name(), "c");
    EXPECT_EQ(QTool::FindChildRecursive("b/c", a->transform())->name(), "c");
    EXPECT_EQ(QTool::FindChildRecursive("a", a->transform()), a->transform());
    EXPECT_EQ(QTool::FindChildRecursive("zz"), nullptr);
    // An empty name returns the object passed in, and other names are searched at any depth below
    // it.
    EXPECT_EQ(QTool::GetMono(a, ""), a);
    EXPECT_EQ(QTool::GetMono(a, "c")->name(), "c");
    EXPECT_TRUE(QTool::GetMono<Engine::RectTransform>(a, "b"));
    // The tagged canvases take their sorting orders on lookup.
    EXPECT_EQ(QTool::GetGuideUIRoot()->gameObject()->GetComponent<Engine::Canvas>()->sortingOrder, 300);
    EXPECT_EQ(QTool::GetMaskUIRoot()->gameObject()->GetComponent<Engine::Canvas>()->sortingOrder, 99);
    // The test has made no object of this name, yet the call must return one placed under the UI
    // parent.
    auto* none = QTool::GetNoneUIGo("fighter");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->name(), "fighter");
    EXPECT_EQ(none->transform()->parent(), parent);
}

}  // namespace
}  // namespace Velmora::CoreTest
