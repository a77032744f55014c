// The platform bridge: which host methods are called, with what kind of argument, in which builds and
// regions; the guard around every call; the callbacks of the host.
#include <gtest/gtest.h>

#include <any>

#include "LoginWorld.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"

namespace Velmora::Test {
namespace {

using Texts = std::vector<std::string>;

// Each test picks an edition, a region and a platform, runs calls through the bridge and compares
// the recorded texts as one ordered list, so an extra, missing or reordered host call fails as
// well as a wrong argument.
class QSDKManagerTest : public LoginWorld {
protected:
    QSDKManager& sdk() { return QSDKManager::Instance(); }
    // Every account, page and role call of the bridge once.
    void CallEverything() {
        sdk().InitSdk();
        sdk().Login(2);
        sdk().StartLogin();
        sdk().AccountManager();
        sdk().ShowSdkMainUI();
        sdk().MaskHero(false, "p1", "少侠", 7);
        sdk().RebateCheck("p1", "少侠");
        sdk().openSdkPro();
        sdk().ShowFAQ();
        sdk().ShowCommunity();
        sdk().GameFirstRecord();
        sdk().ShowGameGradingDetail();
    }
    std::vector<std::string> events;
    // Both handlers cast the payload to std::string; any_cast throws on another type, so the
    // recorder also pins the payload type. The two events share one list, which keeps their order.
    void Listen() {
        auto& bus = QEventSingleton::Instance();
        bus.AddEvent(QEventName::SDKLoginResult, EventObjAction::Make(this, "r", [this](const std::any& v) {
                         events.push_back("SDKLoginResult " + std::any_cast<std::string>(v));
                     }));
        bus.AddEvent(QEventName::SDKLoginCallBack, EventObjAction::Make(this, "c", [this](const std::any& v) {
                         events.push_back("SDKLoginCallBack " + std::any_cast<std::string>(v));
                     }));
    }
};

TEST_F(QSDKManagerTest, AnSdkBuildCallsTheHostByNameWithItsArgumentKinds) {
    UseConfig("ZhengShi", "SG");
    UsePlatform("Android");
    // The one listed server supplies the "4,四区" in the MaskHero and RebateCheck texts below.
    // Without a list these fields fall back to 0 and a blank, as the desktop sweep in the next
    // test shows.
    Login().CallBackServerList(ListBody(Value::array({ServerEntry(4, "四区")})));
    CallEverything();
    sdk().InitSdk();  // once per process
    // The first MaskHero field is the flag turned round: false is sent as 1 here, and true as 0 in
    // the analytics test. ShowFAQ leaves no host call in SG, and openSdkPro arrives under the host
    // name ShowPrivacyPolicy.
    EXPECT_EQ(bridge->CallTexts(), (Texts{"InitSdk()", "Login(2)", "StartLogin(\" \")", "AccountManager(\" \")",
                                          "ShowSdkMainUI(\" \")", "MaskHero(\"1,4,四区,p1,少侠,1,7\")",
                                          "RebateCheck(\"4,四区,p1,少侠,1\")", "ShowPrivacyPolicy()",
                                          "ShowCommunity(\"\")", "GameFirstRecord(\"\")", "ShowGameGradingDetail()"}));
    // Index 1 is Login(2). Its kind shows that the number travels as an integer and not as text,
    // which a host method with a typed parameter depends on.
    EXPECT_EQ(bridge->Calls()[1].kind, RecordingHostBridge::Record::Arg::Int);
    EXPECT_TRUE(log.Contains("开始发送消息登录"));
    EXPECT_TRUE(log.Contains("MaskHero: False"));
    // SG opens the social page in place of the help centre.
    EXPECT_TRUE(log.Contains("open the social page"));
}

TEST_F(QSDKManagerTest, RegionAndEditionGates) {
    // CN on Android: no provider login, the help centre through the host.
    UseConfig("ZhengShi", "CN");
    UsePlatform("Android");
    // Login(1) must leave no trace in CN, so the list below holds ShowFAQ alone. In SG, Login(2)
    // did reach the host.
    sdk().Login(1);
    sdk().ShowFAQ();
    EXPECT_EQ(bridge->CallTexts(), (Texts{"ShowFAQ(\" \")"}));

    // The desktop is no SDK build: only the calls that are always tried reach the stand-in host.
    UsePlatform("Windows");
    bridge->Clear();
    CallEverything();
    // No server list was loaded in this test, so RebateCheck sends 0 as the server id and a single
    // blank as its name.
    EXPECT_EQ(bridge->CallTexts(), (Texts{"RebateCheck(\"0, ,p1,少侠,1\")", "ShowPrivacyPolicy()", "ShowCommunity(\"\")",
                                          "GameFirstRecord(\"\")", "ShowGameGradingDetail()"}));

    // An iOS build has no host object: the gated calls do nothing, the others fail into the log.
    UsePlatform("iOS");
    bridge->Clear();
    CallEverything();
    // An empty record alone would not tell a skipped call from a failed one; the error lines below
    // do, for the calls that were tried.
    EXPECT_TRUE(bridge->Calls().empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "打开社区失败"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "首次记录打点失败: no host object is bound"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "发送登录消息失败"));

    // An edition without an SDK on Android: nothing but the always-tried calls, which have no host.
    UseConfig("Local", "CN");
    UsePlatform("Android");
    bridge->Clear();
    CallEverything();
    EXPECT_TRUE(bridge->Calls().empty());
}

TEST_F(QSDKManagerTest, AFailingHostIsLoggedAndSwallowed) {
    // This bridge refuses the four methods named here. An exception that escaped one of the calls
    // below would end the test before its log checks, so reaching them is part of the proof.
    auto failing = std::make_shared<FailingHostBridge>();
    failing->failing = {"InitSdk", "MaskHero", "ShowGameGradingDetail", "StartLogin"};
    UseBridge(failing);
    UsePlatform("Android");
    sdk().InitSdk();
    // The flag is set although the host refused the call. A true sdkInit therefore means that
    // initialisation was tried, not that the host is ready.
    EXPECT_TRUE(sdk().sdkInit);
    sdk().MaskHero(true, "p1", "n", 1);
    sdk().ShowGameGradingDetail();
    sdk().StartLogin();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sdk初始化失败:host refused InitSdk"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "发送安卓信息失败:host refused MaskHero"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ShowGameGradingDetail失败:host refused ShowGameGradingDetail"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "发送登录消息失败"));
    // The other three messages end with the reason of the host; for StartLogin the reason must not
    // be joined to the text.
    EXPECT_FALSE(log.Contains("发送登录消息失败host"));
}

TEST_F(QSDKManagerTest, AnalyticsTextsAndTheirRegions) {
    // The numeric value of an event type is the key to its token: Search finds "sea010" under 10.
    // Entry 5 is there for the event that MaskHero sends by itself.
    SdkSettings::Get().standardEventTokens = {{5, "reg005"}, {10, "sea010"}};
    SdkSettings::Get().customEventTokens = {{10, "ev0010"}};
    UseConfig("ZhengShi", "TW");
    UsePlatform("Android");
    // With true as its first argument MaskHero makes two host calls in TW: its own text and then
    // the standard event "1,5,reg005".
    sdk().MaskHero(true, "p1", "n", 1);
    sdk().TrackCustomEvent(CustomEventType::event10);
    sdk().TrackStandardEvent(StandardEventType::Search);
    // Default has no entry in the tokens and must send nothing, so the expected list goes straight
    // from Search to the purchases.
    sdk().TrackStandardEvent(StandardEventType::Default);
    sdk().TrackPurchaseEvent(4.99f);
    // A whole price is written without decimals: 30.0f becomes "2,30", while 4.99f keeps its
    // digits as "2,4.99".
    sdk().TrackPurchaseEvent(30.0f);
    // A general event is dropped in TW; the same call does reach the host in SG below.
    sdk().TrackEvent("buy", {{"id", "3"}});
    EXPECT_EQ(bridge->CallTexts(),
              (Texts{"MaskHero(\"0,0, ,p1,n,1,1\")", "TrackEvent(\"1,5,reg005\")", "TrackEvent(\"0,event10,ev0010\")",
                     "TrackEvent(\"1,10,sea010\")", "TrackEvent(\"2,4.99\")", "TrackEvent(\"2,30\")"}));

    // SG: only purchases and general events.
    UseConfig("ZhengShi", "SG");
    bridge->Clear();
    sdk().TrackCustomEvent(CustomEventType::event10);
    sdk().TrackStandardEvent(StandardEventType::Search);
    sdk().TrackPurchaseEvent(6.0f);
    sdk().TrackEvent("buy", {{"id", "3"}, {"n", "2"}});
    // A general event is flattened into one text, the name first and then each key followed by its
    // value: "buy,id,3,n,2".
    EXPECT_EQ(bridge->CallTexts(), (Texts{"TrackEvent(\"2,6\")", "TrackEvent(\"buy,id,3,n,2\")"}));
}

TEST_F(QSDKManagerTest, ASecondLoginResultSwitchesAccountAndKeepsTheStoredId) {
    Listen();
    // An empty id from either callback raises no event.
    sdk().AutoLoginResult("");
    sdk().LoginResult("");
    EXPECT_TRUE(events.empty());
    sdk().LoginResult("u1");
    EXPECT_EQ(sdk().GetUUID(), "u1");
    root->EnterScene(eSceneType::Game, nullptr);
    // With u1 already stored, a different id counts as an account switch: the player goes back to
    // the Login scene, u1 stays and no event is raised for u2.
    sdk().LoginResult("u2");
    EXPECT_EQ(sdk().GetUUID(), "u1");
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::Login);
    EXPECT_TRUE(log.Contains("登陆回调: u2,1"));
    EXPECT_EQ(events, (Texts{"SDKLoginResult u1"}));
    // The automatic login has no such guard and replaces the stored id at once.
    sdk().AutoLoginResult("u3");
    EXPECT_EQ(sdk().GetUUID(), "u3");
}

TEST_F(QSDKManagerTest, TheLoginCallLogsInInTheLoginSceneAndReturnsThereFromElsewhere) {
    Listen();
    root->type = eSceneType::Login;
    // Flags that are missing or not numbers count as 0.
    for (const char* text : {"acc9,0", "acc9", "acc9,x"}) sdk().LoginCall(text);
    EXPECT_EQ(events, (Texts{"SDKLoginCallBack acc9", "SDKLoginCallBack acc9", "SDKLoginCallBack acc9"}));
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::Login);

    events.clear();
    root->EnterScene(eSceneType::Game, nullptr);
    // Outside the Login scene the call only leads back there. The account in the text is not
    // passed on, so no event may appear.
    sdk().LoginCall("acc9,0");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::Login);

    // A logout forgets the id and returns to the Login scene as coming from the game.
    sdk().uuid = "u1";
    root->EnterScene(eSceneType::Game, nullptr);
    // FireNow runs the callback before it returns, so the checks need no Step, unlike those after
    // Fire in the next test.
    bridge->FireNow("LogoutCall");
    EXPECT_EQ(sdk().GetUUID(), "");
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::Login);
}

TEST_F(QSDKManagerTest, HostCallbacksArriveOnTheMainThreadByName) {
    Login().CallBackServerList(ListBody(Value::array({ServerEntry(1, "一")})));
    // The rebate request needs a live connection. The LoginReq made here is also the first of the
    // two requests counted below.
    LoginMng::Instance().ConnectServer("acc", "pw", 1);
    ASSERT_TRUE(WaitRequest("LoginReq"));
    Step(1);

    // Three answers are queued and only the one with is_send 1 may send a request, so the total is
    // LoginReq plus one RebateCheckReq. The broken text is logged and must not stop the answer
    // queued after it.
    bridge->Fire("RebateCheckBack", R"({"is_send": 0})");
    bridge->Fire("RebateCheckBack", "not json");
    bridge->Fire("RebateCheckBack", R"({"is_send": 1})");
    Step(1);
    ASSERT_TRUE(WaitRequest("RebateCheckReq"));
    EXPECT_EQ(game.Requests().back().body, Value::object());
    EXPECT_EQ(game.Requests().size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "RebateCheckBack: the answer is not a JSON object"));

    // "0" allows quitting and "1" forbids it. The Step between the two makes each value visible;
    // fired in one go, only the last would show.
    bridge->Fire("OnStartQuitGame", "0");
    Step(1);
    EXPECT_TRUE(sdk().CanQuitGame);
    bridge->Fire("OnStartQuitGame", "1");
    bridge->Fire("SdkInitSus", "sdk ready");
    bridge->Fire("onShowCommunityRedDot");
    Step(1);
    EXPECT_FALSE(sdk().CanQuitGame);
    EXPECT_TRUE(log.Contains("sdk ready"));
    EXPECT_FALSE(sdk().ShowCommunityRedDot);  // only in region SG
    bridge->Fire("SharkSus", "");
    Step(1);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->texInfo->text(), "分享成功");
}

TEST_F(QSDKManagerTest, TheBackKeyAsksTheHostOnlyOnAndroidInCnAndTw) {
    struct Case {
        const char* region;
        const char* platform;
        bool asks;
    };
    for (const Case& c : {Case{"CN", "Android", true}, Case{"TW", "Android", true}, Case{"JP", "Android", false},
                          Case{"CN", "iOS", false}}) {
        UseConfig("ZhengShi", c.region);
        UsePlatform(c.platform);
        // The flag is reset for each case, since a case that does not ask leaves it true.
        sdk().CanQuitGame = false;
        bridge->Clear();
        sdk().StartQuitGame();
        // Either the host is asked and the flag waits for its answer, or nobody is asked and
        // quitting is allowed at once.
        EXPECT_EQ(bridge->CountOf("StartQuitGame"), c.asks ? 1u : 0u) << c.region << c.platform;
        EXPECT_EQ(sdk().CanQuitGame, !c.asks) << c.region << c.platform;
    }
}

}  // namespace
}  // namespace Velmora::Test
