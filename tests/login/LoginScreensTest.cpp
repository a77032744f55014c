// The login window and the server-selection popup from their shipped templates, clicked through UI
// automation.
#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "LoginWorld.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QGameSetupSingleton.h"
#include "login/LoginUICtr.h"

namespace Velmora::Test {
namespace {

using Texts = std::vector<std::string>;

// Exercises the path from the login window through server selection to the login and create
// requests. Input goes in as clicks and typed text; results are read from the controllers' fields,
// the toasts, the host bridge and the requests the loopback server received. Most tests start with
// OpenSelect, which serves a server list, enters the Login scene and taps the enter button.
// Settings that shape the windows, such as region and platform, are changed before that entry. The
// asset stub here supplies the forbidden words for the name check.
class BannedWords : public IQToolAssets {
public:
    std::optional<std::string> LoadCommonFontText(std::string_view name) override {
        // The words come as one string joined by "、", here 坏蛋 and 恶人. The create test's name 大坏蛋
        // contains the first of them.
        if (name == "noWord") return std::string("坏蛋、恶人");
        return std::nullopt;
    }
};

class LoginScreensTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        QTool::SetAssets(std::make_shared<BannedWords>());
    }
    void TearDown() override {
        // Drops the stub so the word list does not carry over into later tests.
        QTool::SetAssets(nullptr);
        LoginWorld::TearDown();
    }
    // The Login scene entered with a server list; the server selection opened by a tap.
    ServerSelectUICtr* OpenSelect(const Value& servers) {
        http.Route("/getServerList/test2/1.2", ListBody(servers));
        EnterLogin();
        // The wait compares GetMaxNewServerId with the id of the last entry, so a caller must put
        // its newest server last: for ids 5, 3, 9 it waits for 9. With another order the wait can
        // run into its 10 s limit and the result is null, which is why callers assert on it.
        const int want = servers.empty() ? 0 : servers.back()["Id"].get<int>();
        if (!FramesUntil([want] { return LoginMng::Instance().GetMaxNewServerId() == want; })) return nullptr;
        if (!Click(Ui("LoginUICtr/btnEnter"))) return nullptr;
        return Select();
    }
    static ServerSelectUICtr* Select() {
        // The cast also turns a missing popup into null, so callers can test the result directly.
        return dynamic_cast<ServerSelectUICtr*>(QUISingleton::Instance().GetUI(eABType::LoginPrefab, "ServerSelectUICtr"));
    }
    static bool Shown(const std::string& path) { return Engine::UiAutomation::IsActive(Ui(path)); }
    // The shown cells' texts and markers.
    static std::vector<std::pair<std::string, std::string>> Cells(ServerSelectUICtr* p) {
        std::vector<std::pair<std::string, std::string>> out;
        // listUI may hold null or hidden cells; they are skipped and the rest keep their order. A
        // cell without a state sprite yields an empty marker.
        for (auto& cell : p->listUI)
            if (cell && cell->gameObject()->activeSelf())
                out.emplace_back(cell->texName->text(), cell->imgState->sprite() ? cell->imgState->sprite()->name : "");
        return out;
    }
    static void Type(const std::string& path, const std::string& text) {
        auto* go = Engine::UiAutomation::Find(Ui(path));
        // A failed assert in a helper leaves only the helper: the test is marked failed but goes
        // on with its next line.
        ASSERT_TRUE(go) << path;
        go->GetComponent<Engine::InputField>()->SetText(text);
    }
    static std::string Sprite(Engine::Button* b) {
        auto* img = b->gameObject()->GetComponent<Engine::Image>();
        return img && img->sprite() ? img->sprite()->name : "";
    }
};

TEST_F(LoginScreensTest, TheLoginWindowShowsVersionLogoAndABlinkingEnterLine) {
    EnterLogin();
    auto* w = LoginMng::Instance().loginCtr.get();
    EXPECT_EQ(w->texVersion->text(), "资源版本:v.1.2");
    EXPECT_EQ(w->texEnter->text(), "点击进入江湖");
    EXPECT_TRUE(Shown("LoginUICtr/Text"));
    ASSERT_TRUE(w->logo->sprite());
    EXPECT_EQ(w->logo->sprite()->name, "logoTarsel");
    EXPECT_FLOAT_EQ(w->logo->gameObject()->rectTransform()->sizeDelta().x, 480.0f);
    // 0.2 s pause, down to 0.3 over 1 s, back over 1 s.
    const float start = w->texEnter->alpha();
    // The alpha is sampled at 1.2 s, the low point, and at 2.2 s, back at the start value; the
    // 0.05 tolerance leaves room for frame steps.
    AdvanceSeconds(0.2f + 1.0f);
    EXPECT_NEAR(w->texEnter->alpha(), 0.3f, 0.05f);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(w->texEnter->alpha(), start, 0.05f);
    // The music of the scene.
    EXPECT_TRUE(log.Contains("LoginMng.Enter"));
}

TEST_F(LoginScreensTest, OutsideCnTheNoticeHidesAndTwKeepsTheLayoutsLogo) {
    // SetUp has already chosen CN, so the region is replaced before the entry builds the window.
    UseConfig("ZhengShi", "TW");
    EnterLogin();
    EXPECT_FALSE(Shown("LoginUICtr/Text"));
    EXPECT_EQ(LoginMng::Instance().loginCtr->logo->sprite()->name, "logo");
}

TEST_F(LoginScreensTest, AFirstOpeningSelectsTheNewestServerAndListsAllServers) {
    QGameSetupSingleton::Instance().Init();
    auto* p = OpenSelect(Value::array({ServerEntry(5, "五", 1), ServerEntry(3, "三", 1001), ServerEntry(9, "九", 2)}));
    ASSERT_TRUE(p);
    EXPECT_FALSE(Shown("LoginUICtr/btnEnter/texEnter"));
    EXPECT_EQ(p->selectServerId, 9);
    EXPECT_EQ(p->texCurServerName->text(), "九");
    // The fixture's OpenActivity hook records the ids; the exact list proves a single call, for
    // the server preselected.
    EXPECT_EQ(activities, (std::vector<int>{9}));
    EXPECT_TRUE(Shown("ServerSelectUICtr/panel/InputUserName"));
    EXPECT_TRUE(p->customAccount);
    EXPECT_FALSE(Shown("ServerSelectUICtr/goServerSelect"));

    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/btnServerSelect")));
    EXPECT_TRUE(Shown("ServerSelectUICtr/goServerSelect"));
    // Cells follow the order of the server list, not the ids. Each label is 幻境, the id, a space
    // and the name; status 1 gives state3, 1001 gives state1 and 2 gives state2.
    EXPECT_EQ(Cells(p), (std::vector<std::pair<std::string, std::string>>{
                            {"幻境5 五", "state3"}, {"幻境3 三", "state1"}, {"幻境9 九", "state2"}}));
    EXPECT_EQ(Sprite(p->btnAll.get()), "press");
    EXPECT_EQ(Sprite(p->btnLate.get()), "normal");
    // Three servers fill two rows of two columns: 2 * 44 + 10 = 98.
    EXPECT_FLOAT_EQ(p->parent->sizeDelta().y, 98.0f);

    // A cell click selects its server and closes the list.
    ASSERT_TRUE(ClickObject(p->listUI.at(1)->gameObject()));
    EXPECT_FALSE(Shown("ServerSelectUICtr/goServerSelect"));
    EXPECT_EQ(p->selectServerId, 3);
    EXPECT_EQ(p->texCurServerName->text(), "三");
}

TEST_F(LoginScreensTest, ListHeightsForTwoColumnsOfRows44High) {
    // The rows are rounded up and 10 is added: 5 and 6 servers both need three rows, 3 * 44 + 10 =
    // 142, one server gives 54, and an empty list keeps the bare 10.
    for (auto [count, height] : {std::pair{5, 142.0f}, {6, 142.0f}, {1, 54.0f}, {0, 10.0f}})
        EXPECT_FLOAT_EQ(ServerSelectUICtr::ListHeight(count), height) << count;
}

TEST_F(LoginScreensTest, TheUsedBeforeTabListsKnownServersInTheirFirstUseOrder) {
    auto& setup = QGameSetupSingleton::Instance();
    setup.Init();
    auto* p = OpenSelect(Value::array({ServerEntry(2, "二"), ServerEntry(4, "四"), ServerEntry(9, "九")}));
    ASSERT_TRUE(p);
    // Nothing used yet.
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/btnServerSelect")));
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/goServerSelect/listBg/btnLate")));
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(Toasted("还没有登录过任何服务器哟"));
    // With nothing to list, the tab does not switch: the chosen tab is still the one for all
    // servers.
    EXPECT_EQ(p->btnPre.get(), p->btnAll.get());

    // Server 7 is not in the served list, so it gets no cell although it was used; server 9 is
    // listed but was never used. That leaves 2 and 4.
    for (int id : {7, 2, 4}) setup.SetPreUserName("acc", "pw", id);
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/goServerSelect/listBg/btnLate")));
    EXPECT_EQ(Cells(p), (std::vector<std::pair<std::string, std::string>>{{"幻境2 二", "state3"}, {"幻境4 四", "state3"}}));
    EXPECT_EQ(Sprite(p->btnLate.get()), "press");
    // The next opening returns to the tab chosen last.
    p->CloseServerList();
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/btnServerSelect")));
    EXPECT_EQ(p->btnPre.get(), p->btnLate.get());
    EXPECT_EQ(Cells(p).size(), 2u);
    // A click on the overlay itself closes it.
    Engine::UiAutomation::ClickAt({20.0f, 20.0f});
    EXPECT_FALSE(Shown("ServerSelectUICtr/goServerSelect"));
}

TEST_F(LoginScreensTest, TheLoginButtonChecksTheInputsAndLogsIn) {
    QGameSetupSingleton::Instance().Init();
    auto* p = OpenSelect(Value::array({ServerEntry(1, "一")}));
    ASSERT_TRUE(p);
    Type("ServerSelectUICtr/panel/InputUserName", "");
    // The first click stops at the empty account. The second has an account and stops at the empty
    // password, so each check shows its own toast.
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/BtnLogin")));
    Type("ServerSelectUICtr/panel/InputUserName", "hero");
    Type("ServerSelectUICtr/panel/InputPwd", "");
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/BtnLogin")));
    AdvanceSeconds(0.7f);
    EXPECT_TRUE(Toasted("请输入账号"));
    EXPECT_TRUE(Toasted("请输入密码"));
    // The inputs are checked before the client connects, so rejected ones never reach the game
    // server.
    EXPECT_EQ(game.Connections(), 0);

    Type("ServerSelectUICtr/panel/InputPwd", "pw1");
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/BtnLogin")));
    ASSERT_TRUE(WaitRequest("LoginReq"));
    EXPECT_EQ(game.Requests().back().body["Account"], "hero");
    EXPECT_EQ(game.Requests().back().body["Pwd"], "pw1");

    // The stored account fills the inputs at the next opening and on "change account" (a message from
    // the server ends the wait first).
    ASSERT_TRUE(Push("WarningRes", {{"Msg", ""}}));
    // This name is typed but not logged in with, so changing the account must overwrite it with
    // the stored hero and pw1.
    Type("ServerSelectUICtr/panel/InputUserName", "other");
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/btnChangeUser")));
    EXPECT_EQ(p->inputUsername->text(), "hero");
    EXPECT_EQ(p->inputPwd->text(), "pw1");
}

TEST_F(LoginScreensTest, TheCreateFormChecksTheNameAndSendsTheCreateRequest) {
    QGameSetupSingleton::Instance().Init();
    auto* p = OpenSelect(Value::array({ServerEntry(1, "一")}));
    ASSERT_TRUE(p);
    Type("ServerSelectUICtr/panel/InputUserName", "hero");
    Type("ServerSelectUICtr/panel/InputPwd", "pw1");
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/BtnLogin")));
    ASSERT_TRUE(WaitRequest("LoginReq"));
    Step(1);
    // Result 1 opens the create form, which takes the place of the account input, the login button
    // and the server button.
    ASSERT_TRUE(Push("LoginRes", {{"Result", 1}}));
    EXPECT_TRUE(Shown("ServerSelectUICtr/panel/creatHero"));
    EXPECT_FALSE(Shown("ServerSelectUICtr/panel/InputUserName"));
    EXPECT_FALSE(Shown("ServerSelectUICtr/panel/BtnLogin"));
    EXPECT_FALSE(Shown("ServerSelectUICtr/panel/btnServerSelect"));
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("ServerSelectUICtr/panel/creatHero/BtnCreat/Text")), "创建角色");

    // The first click finds the name empty. The second is refused for the forbidden word and also
    // clears the field, so a new name has to be typed before the request can go out.
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/creatHero/BtnCreat")));
    Type("ServerSelectUICtr/panel/creatHero/InputName", "大坏蛋");
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/creatHero/BtnCreat")));
    AdvanceSeconds(0.7f);
    EXPECT_TRUE(Toasted("请输入名字"));
    EXPECT_TRUE(Toasted("名字不合法，请重新输入"));
    EXPECT_EQ(p->inputName->text(), "");

    Type("ServerSelectUICtr/panel/creatHero/InputName", "小侠客");
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/creatHero/BtnCreat")));
    ASSERT_TRUE(WaitRequest("CreatePlayerReq"));
    // Comparing the dumped text checks the order of the keys as well as their values. The password
    // is the one typed for the login, and the last two version numbers match the 1 and 2 of the
    // fixture's version info.
    EXPECT_EQ(game.Requests().back().body.dump(), R"({"Name":"小侠客","CreateMode":0,"Pwd":"pw1","Version":[0,1,2]})");
}

TEST_F(LoginScreensTest, AnSdkBuildLogsInThroughTheSdkAndCreatesWithABlankPassword) {
    // The platform is switched before the Login scene is entered, since UsePlatform runs the SDK
    // manager's Init again and the popup's layout depends on the result.
    UsePlatform("Android");
    auto* p = OpenSelect(Value::array({ServerEntry(1, "一")}));
    ASSERT_TRUE(p);
    // The manager's Init has run twice by now, on the desktop in SetUp and again for Android, yet
    // the host saw one InitSdk.
    EXPECT_EQ(bridge->CountOf("InitSdk"), 1u);
    EXPECT_FALSE(p->customAccount);
    EXPECT_FALSE(Shown("ServerSelectUICtr/panel/InputUserName"));
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/BtnLogin")));
    EXPECT_EQ(bridge->CountOf("StartLogin"), 1u);

    // The SDK answers with an account: the login goes on with the blank password.
    QEventSingleton::Instance().RunEvent(QEventName::SDKLoginCallBack, std::any(std::string()));
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(Toasted("正在登录，请稍候"));
    QEventSingleton::Instance().RunEvent(QEventName::SDKLoginCallBack, std::any(std::string("sdk-acc")));
    ASSERT_TRUE(WaitRequest("LoginReq"));
    EXPECT_EQ(game.Requests().back().body["Pwd"], " ");
    Step(1);

    ASSERT_TRUE(Push("LoginRes", {{"Result", 1}}));
    // Text is put into the password input, which an SDK build does not use, to show that the
    // create request still sends the blank.
    p->inputPwd->SetText("typed");
    Type("ServerSelectUICtr/panel/creatHero/InputName", "小侠客");
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/panel/creatHero/BtnCreat")));
    ASSERT_TRUE(WaitRequest("CreatePlayerReq"));
    EXPECT_EQ(game.Requests().back().body["Pwd"], " ");
}

TEST_F(LoginScreensTest, SgWithoutAnSdkUserShowsTheProviderButtons) {
    // The region comes first because UseConfig does not run the SDK manager's Init; the
    // UsePlatform call after it does, and so sees SG.
    UseConfig("ZhengShi", "SG");
    UsePlatform("iOS");
    // OpenSelect would tap the enter button, which is not needed here, so the route and the wait
    // for the list are written out.
    http.Route("/getServerList/test2/1.2", ListBody(Value::array({ServerEntry(1, "一")})));
    EnterLogin();  // region SG opens the selection at once
    ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetMaxNewServerId() == 1; }));
    auto* p = Select();
    ASSERT_TRUE(p && p->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shown("ServerSelectUICtr/panel/thirdPartyLogin"));
    EXPECT_FALSE(Shown("ServerSelectUICtr/panel/BtnLogin"));
    EXPECT_FALSE(Shown("ServerSelectUICtr/panel/thirdPartyLogin/thirdLoginBtn2"));
    // With the second provider button hidden, the third one sits at x 0.
    EXPECT_FLOAT_EQ(p->thirdLogin3->transform()->localPosition().x, 0.0f);
    // Change account without a provider chosen.
    ASSERT_TRUE(Click(Ui("ServerSelectUICtr/btnChangeUser")));
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(Toasted("请先选择登录方式"));
    // A user reported by the SDK swaps the provider buttons for the login button while the popup
    // stays open.
    QSDKManager::Instance().AutoLoginResult("u1");
    EXPECT_FALSE(Shown("ServerSelectUICtr/panel/thirdPartyLogin"));
    EXPECT_TRUE(Shown("ServerSelectUICtr/panel/BtnLogin"));
}

}  // namespace
}  // namespace Velmora::Test
