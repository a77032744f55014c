/*
 * Checks what the back key does by region and scene, and how the reconnect and forced-quit dialogs
 * behave. A press goes in through Engine::Input and a frame is stepped; the outcome is read from
 * the popup stack, the current scene type and the lines written by the quit hooks. The later tests
 * call QApp's connection methods directly and then click the dialog on top of the stack.
 */
#include <gtest/gtest.h>

#include "PanelWorld.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QMoveInfoMng.h"
#include "engine/App.h"
#include "engine/Random.h"

namespace Velmora::CoreTest {
namespace {

class BackKeyTest : public PanelWorld {
protected:
    void SetUp() override {
        PanelWorld::SetUp();
        app().Init();
        AppHooks().SdkStartQuitGame = [this] { calls.lines.push_back("StartQuitGame"); };
        AppHooks().SdkRealQuitGame = [this] { calls.lines.push_back("RealQuitGame"); };
        // The lambda reads the member at call time, so a test can withdraw the permission halfway
        // through.
        AppHooks().SdkCanQuitGame = [this] { return canQuit; };
    }
    // The raw string stops inside the value of RegionTypeStr; the region, a quote and a brace
    // complete it. The whole configuration is replaced, not just the region.
    void Region(const char* region) {
        Config::SetForTests(*Config::Parse(std::string(R"({"GameTypeStr": "ZhengShi", "RegionTypeStr": ")") +
                                           region + "\"}"));
    }
    void Back() {
        Engine::Input::PressBack();
        Step(1);
    }
    // Sums the queue, the list and a running corStr, counted as one, so a toast is seen whichever
    // of them holds it.
    size_t Toasts() { return QMoveInfoMng::Instance().queNomralInfo.size() + QMoveInfoMng::Instance().listNormalGo.size() +
                             static_cast<size_t>(QMoveInfoMng::Instance().corStr.IsRunning()); }
    bool canQuit = true;
};

// The first press is spent on the popup, so the quit step follows only with the second.
TEST_F(BackKeyTest, TwGameScenePopupsCloseFirst) {
    Region("TW");
    app().EnterScene(eSceneType::Game);
    Popup("A");
    Back();
    EXPECT_EQ(ui().GetStackPanelCount(), 0);
    EXPECT_EQ(calls.count("StartQuitGame"), 0);
    Back();
    EXPECT_EQ(calls.count("StartQuitGame"), 1);
}

TEST_F(BackKeyTest, TwRunMapAndDrawScenes) {
    Region("TW");
    bool mapActive = true;
    AppHooks().RunMapScreenActive = [&] { return mapActive; };
    app().EnterScene(eSceneType::Dream);
    Popup("A");
    Popup("B");
    Back();
    EXPECT_EQ(ui().GetStackPanelCount(), 1);
    EXPECT_EQ(app().GetCurSceneType(), eSceneType::Dream);
    // One panel is still on the stack, yet this press already leaves for Game. In Dream the last
    // panel does not use up a press as it does in the Game scene.
    Back();
    EXPECT_EQ(app().GetCurSceneType(), eSceneType::Game);
    app().EnterScene(eSceneType::Dream);
    // With the map screen inactive the press keeps the scene and starts the quit step. The count
    // of 1 below is the total, so the earlier presses did not start it.
    mapActive = false;
    Back();
    EXPECT_EQ(app().GetCurSceneType(), eSceneType::Dream);
    EXPECT_EQ(calls.count("StartQuitGame"), 1);
    // mapActive is still false here, so the way back from Draw and TutorialBattling does not
    // depend on it.
    app().EnterScene(eSceneType::Draw);
    Back();
    EXPECT_EQ(app().GetCurSceneType(), eSceneType::Game);
    app().EnterScene(eSceneType::TutorialBattling);
    Back();
    EXPECT_EQ(app().GetCurSceneType(), eSceneType::Game);
}

// The region is still CN from AppWorld, where a press leaves the popup open and goes directly to
// the quit step.
TEST_F(BackKeyTest, OtherRegionsGoStraightToTheQuitSteps) {
    app().EnterScene(eSceneType::Game);
    Popup("A");
    Back();
    EXPECT_EQ(ui().GetStackPanelCount(), 1);
    EXPECT_EQ(calls.count("StartQuitGame"), 1);
}

TEST_F(BackKeyTest, DoublePressWithinOneSecondQuits) {
    app().EnterScene(eSceneType::Game);
    AdvanceSeconds(2.0f);
    Back();
    EXPECT_EQ(calls.count("RealQuitGame"), 0);
    // 0.8 s lies inside the one-second window, so the second press quits. The 1.2 s gaps further
    // down lie outside it, so those two presses each give only the start step.
    AdvanceSeconds(0.8f);
    Back();
    EXPECT_EQ(calls.count("RealQuitGame"), 1);
    AdvanceSeconds(1.2f);
    calls.lines.clear();
    Back();
    AdvanceSeconds(1.2f);
    Back();
    EXPECT_EQ(calls.count("RealQuitGame"), 0);
    EXPECT_EQ(calls.count("StartQuitGame"), 2);
    // Without the bridge's leave, nothing more.
    canQuit = false;
    // These presses come a frame apart, well inside the window, so only the false answer of
    // SdkCanQuitGame holds back the real quit.
    Back();
    Back();
    EXPECT_EQ(calls.count("RealQuitGame"), 0);
}

TEST_F(BackKeyTest, ReconnectDialogAndRefresh) {
    auto scripted = std::make_shared<Engine::ScriptedRandom>();
    // The draws are scripted because the message depends on whether the number is odd or even; 7
    // and then 4 bring up both messages in a known order.
    scripted->QueueInts({7, 4, 2});
    Engine::Random::SetSource(scripted);
    const NetBody loginBody = {{"Account", "a"}};
    AppHooks().LoginGetUserInfo = [&]() -> const NetBody* { return &loginBody; };
    // Each attempt takes the front result off the list, so the first fails and the second
    // succeeds. The list is then empty, so the test must not attempt a third.
    std::vector<bool> results = {false, true};
    AppHooks().NetConnectAgain = [&](std::function<void(bool)> cb) {
        calls.lines.push_back("ConnectAgain");
        bool ok = results.front();
        results.erase(results.begin());
        cb(ok);
    };
    AppHooks().WaitHide = [&] { calls.lines.push_back("WaitHide"); };
    app().EnterScene(eSceneType::Game);
    calls.lines.clear();
    app().ConnectAgain();
    auto* d = dynamic_cast<CommonSureUICtr*>(ui().GetCurTopPanel());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texInfo->text(), "与江湖的感应渐渐微弱");  // 7 is odd
    EXPECT_EQ(d->texOne->text(), "重连");
    EXPECT_FALSE(d->btnTwo->gameObject()->activeSelf());
    EXPECT_TRUE(d->imgSelf->raycastTarget);
    AdvanceSeconds(0.5f);
    d->BtnOneClick();  // fails, the dialog returns with the next message
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"ConnectAgain", "WaitHide"}));
    d = dynamic_cast<CommonSureUICtr*>(ui().GetCurTopPanel());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texInfo->text(), "感受不到江湖的气息");  // 4 is even
    AdvanceSeconds(0.5f);
    d->BtnOneClick();
    // After a successful reconnect the body from LoginGetUserInfo is sent again with the wait flag
    // set.
    EXPECT_EQ(calls.lines.back(), "RequireInfo RefreshPlayerReq wait");
    EXPECT_EQ(calls.bodies.back(), loginBody);
}

TEST_F(BackKeyTest, ReconnectInLoginRestartsTheLoginFlow) {
    AppHooks().LoginInitGame = [&] { calls.lines.push_back("LoginMng.InitGame"); };
    app().EnterScene(eSceneType::Login);
    // In the Login scene this reaches LoginInitGame at once, with no dialog to click first.
    app().BreakLogin();
    EXPECT_EQ(calls.lines.back(), "LoginMng.InitGame");
}

TEST_F(BackKeyTest, ForcedQuitSilencesTheConnectionDialog) {
    app().QuitApplication("bye");
    auto* d = dynamic_cast<CommonSureUICtr*>(ui().GetCurTopPanel());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texInfo->text(), "bye");
    EXPECT_EQ(d->texOne->text(), "确定");
    ui().ClosePopupPanel(false);
    // The quit dialog is already closed, but the forced quit still counts: neither this call nor
    // the check with a lost connection may open a dialog.
    app().ConnectAgain();
    EXPECT_EQ(ui().GetStackPanelCount(), 0);
    AppHooks().IsConnected = [] { return false; };
    app().checkConnectAgain();
    EXPECT_EQ(ui().GetStackPanelCount(), 0);
    AdvanceSeconds(0.5f);
    // The panel has left the stack but still answers its button, which leads to the real quit.
    d->BtnOneClick();
    EXPECT_EQ(calls.lines.back(), "RealQuitGame");
}

TEST_F(BackKeyTest, CheckHaveNetToastsOnlyWhenAsked) {
    AppHooks().NetReachable = [] { return false; };
    EXPECT_FALSE(QApp::CheckHaveNet(0));
    EXPECT_TRUE(QMoveInfoMng::Instance().queNomralInfo.empty());
    EXPECT_FALSE(QApp::CheckHaveNet(1));
    EXPECT_EQ(Toasts(), 1u);
}

}  // namespace
}  // namespace Velmora::CoreTest
