// The Login scene's controller: the server list and review mode, connecting and the login request, the
// login and re-login replies with their role reports and analytics, the logout and warning pushes.
#include <gtest/gtest.h>

#include "LoginWorld.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QGameSetupSingleton.h"
#include "engine/Files.h"
#include "net/QHttpMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"

namespace Velmora::Test {
namespace {

using Ids = std::vector<int>;

// The tests either hand reply bodies straight to the LoginMng callbacks or push them through the
// loopback game server. Calls to the platform SDK are recorded by the bridge, and the helpers here
// read them back from it.
class LoginMngTest : public LoginWorld {
protected:
    // The ids come out in the order in which GetAllServer yields them, so comparing the result
    // checks the position of each server as well as its presence.
    Ids KnownIds() {
        Ids out;
        for (const auto& [id, s] : LoginMng::Instance().GetAllServer()) out.push_back(id);
        return out;
    }
    // The TrackEvent texts sent so far.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> out;
        for (const auto& c : bridge->Calls())
            if (c.method == "TrackEvent") out.push_back(c.textArg);
        return out;
    }
    std::vector<std::string> MaskHeroFirstFields() const {
        std::vector<std::string> out;
        // Only the text before the first comma is kept: "1,3,三区,p1" becomes "1".
        for (const auto& c : bridge->Calls())
            if (c.method == "MaskHero") out.push_back(c.textArg.substr(0, c.textArg.find(',')));
        return out;
    }
    static Value PlayerBody(const std::string& name, const Value& extra = Value::object()) {
        Value p = {{"Id", "p1"}, {"Name", name}, {"Diamond", 30}, {"CreateTime", 1000}, {"LoginTime", 1000},
                   {"RebateCheck", 1}};
        // Entries in extra replace the defaults of the same name. RebateCheck defaults to 1, so a
        // rebate call is made only when a test sets it to 0.
        for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
        return {{"Player", p}};
    }
    // Connects to the loopback game server as a login would.
    void ConnectToGame() {
        // The list has to come first, since ConnectServer refuses an id it does not know. Waiting
        // for LoginReq makes sure the connection stands before a test pushes replies over it.
        Login().CallBackServerList(ListBody(Value::array({ServerEntry(1, "一区")})));
        LoginMng::Instance().ConnectServer("acc", "secret", 1);
        ASSERT_TRUE(WaitRequest("LoginReq"));
        Step(1);
    }
};

TEST_F(LoginMngTest, ServerListKeepsFirstPositionsAndTheLastEntryIsNewest) {
    int lists = 0;
    QEventSingleton::Instance().AddEvent(QEventName::GetServerList, EventAction::Make(this, "lists", [&] { ++lists; }));
    auto& login = Login();
    login.CallBackServerList(ListBody(Value::array({ServerEntry(5, "五"), ServerEntry(3, "三"), ServerEntry(9, "九")})));
    EXPECT_EQ(KnownIds(), (Ids{5, 3, 9}));
    EXPECT_EQ(login.GetMaxNewServerId(), 9);
    EXPECT_EQ(lists, 1);

    // A repeated id keeps its first position and the data of its last entry; the newest is the last entry.
    login.CallBackServerList(ListBody(Value::array({ServerEntry(3, "三新"), ServerEntry(7, "七"), ServerEntry(5, "五新")})));
    // The second list is merged into the first: 3 and 5 keep their places with new data, 7 is
    // appended, and 9 stays although it is no longer listed.
    EXPECT_EQ(KnownIds(), (Ids{5, 3, 9, 7}));
    EXPECT_EQ(login.GetServerInfo(3)->Name, "三新");
    // Newest means last in the latest list, not the highest id: 5 wins over 7 and 9. No server has
    // been chosen yet, so the current name and id follow it.
    EXPECT_EQ(login.GetMaxNewServerId(), 5);
    EXPECT_EQ(login.GetServerName(), "五新");
    EXPECT_EQ(login.GetServerId(), 5);
    EXPECT_EQ(lists, 2);
}

TEST_F(LoginMngTest, EntriesWithoutAnIdOrAnAddressAreSkippedAndABadBodyIsNoList) {
    auto& login = Login();
    Value noAddress = ServerEntry(4, "四");
    noAddress.erase("DoMain");
    Value noId = ServerEntry(0, "零");
    noId.erase("Id");
    // Each bad entry is dropped on its own and the valid one among them survives. The messages
    // below count positions in the array from 0, including skipped entries.
    login.CallBackServerList(ListBody(Value::array({noId, ServerEntry(2, "二"), noAddress, "junk"})));
    EXPECT_EQ(KnownIds(), (Ids{2}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "server list entry 0 has no id; skipped"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "server list entry 2 (id 4) has no DoMain; skipped"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "server list entry 3 is not an object; skipped"));

    int lists = 0;
    QEventSingleton::Instance().AddEvent(QEventName::GetServerList, EventAction::Make(this, "lists", [&] { ++lists; }));
    // The bodies are empty text, text that is not JSON, an array in place of an object, a cut-off
    // object and very deep nesting. None may raise the event or touch the servers already known.
    for (const std::string& body : std::vector<std::string>{"", "not json", "[1,2]", "{\"serverList\": ", std::string(300, '[')})
        login.CallBackServerList(body);
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(KnownIds(), (Ids{2}));
    EXPECT_EQ(login.GetMaxNewServerId(), 2);
}

TEST_F(LoginMngTest, TheInsideEditionNeedsTheAddressTextAndParsesItsPort) {
    UseConfig("Inside", "CN");
    auto& login = Login();
    Value noIp = ServerEntry(1, "一");
    // This edition connects by Ip, so an entry that has only its DoMain left is dropped.
    noIp.erase("Ip");
    Value text = ServerEntry(2, "二");
    text["TcpPort"] = "30x";
    login.CallBackServerList(ListBody(Value::array({noIp, text})));
    EXPECT_EQ(KnownIds(), (Ids{2}));
    // "30x" is not a whole number, so the port reads as 0, but the entry itself is kept.
    EXPECT_EQ(login.GetServerInfo(2)->GetPort(), 0);
    EXPECT_EQ(login.GetServerInfo(2)->ToString(), "id: 2 :二");
}

TEST_F(LoginMngTest, ReviewModeOnlyForTheExactContentVersion) {
    struct Case {
        const char* review;
        bool on;
    };
    // The comparison is on the text: "1.20" would equal 1.2 as a number and must still not match.
    // The matching row has to stay last, because the mode is not switched off again by later rows.
    for (const Case& c : {Case{"1.20", false}, Case{"1.3", false}, Case{"1.2", true}}) {
        Login().CallBackServerList(ListBody(Value::array({ServerEntry(1, "一")}), {{"Platform", "2"}, {"Review", c.review}}));
        EXPECT_EQ(QApp::isReviewing, c.on) << c.review;
    }
    // Never switched off by a later list.
    Login().CallBackServerList(ListBody(Value::array(), {{"Review", "9.9"}}));
    EXPECT_TRUE(QApp::isReviewing);
}

TEST_F(LoginMngTest, TheListIsFetchedFromTheEditionsPathBehindTheWaitOverlay) {
    http.Route("/getServerList/test2/1.2", ListBody(Value::array({ServerEntry(8, "八")})));
    Login().InitGame();
    // The overlay must be up as soon as InitGame returns, before any frame has run, and go away
    // once the list has arrived.
    EXPECT_TRUE(QWaitSerUIMng::Instance().IsShown());
    ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetMaxNewServerId() == 8; }));
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
    EXPECT_TRUE(LoginMng::Instance().loginCtr);
}

TEST_F(LoginMngTest, ConnectServerRefusesUnknownServersAndSendsTheLoginRequest) {
    auto& login = Login();
    // No server known: the reconnect dialog, whose button fetches the list again.
    login.ConnectServer("acc", "secret", 1);
    EXPECT_TRUE(ReconnectDialogShown());
    // The button is pressed with the root in the Login scene, and there it must fetch the list
    // again. The route is added before the press so that the request finds an answer.
    root->type = eSceneType::Login;
    http.Route("/getServerList/test2/1.2", ListBody(Value::array({ServerEntry(1, "一区")})));
    Dialog()->BtnOneClick();
    ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetServerInfo(1) != nullptr; }));

    login.ConnectServer("acc", "secret", 42);
    AdvanceSeconds(0.1f);
    // Once a list is known, a wrong id is the player's choice to correct: a toast replaces the
    // dialog and no connection is opened.
    EXPECT_TRUE(Toasted("请选择正确的服务器"));
    EXPECT_EQ(game.Connections(), 0);

    login.ConnectServer("acc", "secret", 1);
    ASSERT_TRUE(WaitRequest("LoginReq"));
    const auto req = game.Requests().back();
    EXPECT_TRUE(req.signatureValid);
    EXPECT_EQ(req.body.dump(), R"({"Account":"acc","Pwd":"secret","Version":[0,1,2]})");
    EXPECT_EQ(login.GetServerId(), 1);
    EXPECT_EQ(login.GetServerName(), "一区");
    // The account and server are remembered; the password only in its protected form, never logged.
    const auto& setup = QGameSetupSingleton::Instance();
    EXPECT_EQ(setup.GetPreUserInfo(), "acc");
    EXPECT_EQ(setup.GetPreServerId(), 1);
    EXPECT_EQ(setup.GetPrePwdInfo(), "secret");
    // The file is read raw, past the setup class, which returns the password in readable form. The
    // plain word must appear neither in the file nor in the log.
    auto file = Engine::Files::ReadText(persistentFolder() + "/customInfo.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find("secret"), std::string::npos);
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(LoginMngTest, AFailedConnectLogsAndShowsTheReconnectDialog) {
    Value closed = ServerEntry(1, "一");
    // Nothing listens on this port, so the connection is refused. That result arrives later, hence
    // the wait over frames further down.
    closed["TcpPort"] = std::to_string(LoopbackGameServer::ClosedPort());
    Value nowhere = ServerEntry(2, "二");
    // The .invalid domain is reserved and never resolves, so this case does not depend on the
    // network.
    nowhere["DoMain"] = "no-such-host.invalid";
    Login().CallBackServerList(ListBody(Value::array({closed, nowhere})));
    LoginMng::Instance().ConnectServer("acc", "pw", 1);
    ASSERT_TRUE(FramesUntil([] { return ReconnectDialogShown(); }));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "连接失败"));
    // The dialog is closed so that the second failure has to bring up its own.
    QUISingleton::Instance().ClosePopupPanel(eABType::CommonPrefab, "CommonSureUICtr", false);

    // A name that resolves to nothing fails the same way.
    log.Clear();
    LoginMng::Instance().ConnectServer("acc", "pw", 2);
    // No frames are awaited here: a name without an address fails inside ConnectServer itself.
    EXPECT_TRUE(ReconnectDialogShown());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "连接失败: no-such-host.invalid has no address"));
}

TEST_F(LoginMngTest, ALoginWithoutANamedPlayerAsksForACharacterThenTheNextEntersTheGame) {
    ConnectToGame();
    int creates = 0;
    QEventSingleton::Instance().AddEvent(QEventName::createPlayer, EventAction::Make(this, "c", [&] { ++creates; }));
    // A reply without a player and one whose player has an empty name mean the same. Both raise
    // createPlayer, set isCreate and leave the scene unchanged.
    ASSERT_TRUE(Push("LoginRes", {{"Result", 1}}));
    ASSERT_TRUE(Push("LoginRes", PlayerBody("")));
    EXPECT_EQ(creates, 2);
    EXPECT_TRUE(LoginMng::Instance().isCreate);
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::None);

    ASSERT_TRUE(Push("LoginRes", PlayerBody("少侠")));
    // Only a named player loads the Game scene, with the Login scene recorded as the one it came
    // from.
    EXPECT_EQ(root->GetCurSceneType(), eSceneType::Game);
    auto data = GameMng::Instance().data;
    ASSERT_TRUE(data);
    EXPECT_EQ(data->preType, eSceneType::Login);
    ASSERT_TRUE(GamePlayerMng::Instance().model());
    EXPECT_EQ(GamePlayerMng::Instance().model()->Name, "少侠");
    EXPECT_TRUE(QGameSetupSingleton::Instance().info);
}

// The role report after a login that created a character, per region, in an SDK build.
TEST_F(LoginMngTest, RoleReportsPerRegionAfterACreatedCharacter) {
    struct Case {
        const char* region;
        bool created;
        std::vector<std::string> now, later;
    };
    // The first list is what has been reported at once, the second what has been reported after
    // one second. A created character gives "0" in CN, "0" followed by "1" in TW, and "1" alone in
    // SG and JP; without a creation it is a single "1".
    const std::vector<Case> cases = {
        {"CN", true, {"0"}, {"0"}},      {"TW", true, {"0"}, {"0", "1"}}, {"SG", true, {"1"}, {"1"}},
        {"JP", true, {"1"}, {"1"}},      {"CN", false, {"1"}, {"1"}},     {"TW", false, {"1"}, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + (c.created ? " created" : ""));
        UseConfig("ZhengShi", c.region);
        UsePlatform("Android");
        // The recorded calls are cleared for each row, otherwise the reports of the rows before
        // would be counted again.
        bridge->Clear();
        auto& login = Login();
        login.CallBackServerList(ListBody(Value::array({ServerEntry(3, "三区")})));
        // The flag is set by hand in place of the reply without a named player that would normally
        // raise it.
        login.isCreate = c.created;
        login.LoginCallBack(PlayerBody("少侠"));
        EXPECT_EQ(MaskHeroFirstFields(), c.now);
        AdvanceSeconds(0.9f);
        EXPECT_EQ(MaskHeroFirstFields(), c.now);
        // Together with the step before this makes 1.1 seconds, just past the one-second delay of
        // the second report.
        AdvanceSeconds(0.2f);
        EXPECT_EQ(MaskHeroFirstFields(), c.later);
    }
    // The text: created flag, server id and name, player id and name, 1, diamonds.
    bool found = false;
    // The bridge now holds only the calls of the last row, TW without a creation, which is why the
    // text begins with 1.
    for (const auto& call : bridge->Calls()) found |= call.method == "MaskHero" && call.textArg == "1,3,三区,p1,少侠,1,30";
    EXPECT_TRUE(found);
}

TEST_F(LoginMngTest, TheRebateCheckFollowsOneSecondAfterALoginThatStillNeedsIt) {
    UsePlatform("Android");
    auto& login = Login();
    login.CallBackServerList(ListBody(Value::array({ServerEntry(3, "三区")})));
    login.LoginCallBack(PlayerBody("少侠", {{"RebateCheck", 0}}));
    AdvanceSeconds(0.9f);
    EXPECT_EQ(bridge->CountOf("RebateCheck"), 0u);
    // The check waits a second: nothing after 0.9 seconds and exactly one call after 1.1.
    AdvanceSeconds(0.2f);
    ASSERT_EQ(bridge->CountOf("RebateCheck"), 1u);
    EXPECT_EQ(bridge->Calls().back().textArg, "3,三区,p1,少侠,1");
    // A login whose check is already done adds no further call, so the total stays at one.
    login.LoginCallBack(PlayerBody("少侠", {{"RebateCheck", 1}}));
    AdvanceSeconds(1.5f);
    EXPECT_EQ(bridge->CountOf("RebateCheck"), 1u);
}

TEST_F(LoginMngTest, LoginAnalyticsByDaysSinceCreationAndOnlineTime) {
    UseConfig("ZhengShi", "TW");
    UsePlatform("Android");
    // The key is the event's number: event10 is sent with the token stored under 10, and launch
    // uses the one under 0.
    SdkSettings::Get().customEventTokens = {{0, "tk0000"}, {4, "tk0004"}, {9, "tk0009"}, {10, "tk0010"},
                                            {11, "tk0011"}, {12, "tk0012"}};
    struct Case {
        std::int64_t days;
        std::int64_t online;
        std::vector<std::string> sent;
    };
    // The first number is seconds since creation, and each limit belongs to the lower range: 86400
    // sends no day event, 86401 to 172800 send event10, then event11 up to 518400 and event12
    // beyond. Online time adds event4 at 1800 seconds. At 14400 it is event9 in its place, not
    // both.
    const std::vector<Case> cases = {
        {86400, 1799, {"0,launch,tk0000"}},
        {86401, 1800, {"0,launch,tk0000", "0,event10,tk0010", "0,event4,tk0004"}},
        {172800, 0, {"0,launch,tk0000", "0,event10,tk0010"}},
        {172801, 0, {"0,launch,tk0000", "0,event11,tk0011"}},
        {518400, 0, {"0,launch,tk0000", "0,event11,tk0011"}},
        {518401, 14400, {"0,launch,tk0000", "0,event12,tk0012", "0,event9,tk0009"}},
    };
    for (const Case& c : cases) {
        bridge->Clear();
        JsonPlayerModel p;
        p.CreateTime = 1700000000;
        p.LoginTime = 1700000000 + c.days;
        p.Statistics = std::make_shared<StatModel>();
        p.Statistics->OnlineTime = c.online;
        LoginMng::Instance().CheckEventLog(p);
        EXPECT_EQ(Tracked(), c.sent) << c.days << " " << c.online;
    }
    // Outside region TW nothing is tracked.
    UseConfig("ZhengShi", "SG");
    bridge->Clear();
    // Not even the launch event is sent here, although the platform and the tokens are unchanged.
    LoginMng::Instance().CheckEventLog(JsonPlayerModel{});
    EXPECT_TRUE(Tracked().empty());
}

TEST_F(LoginMngTest, ARelogReplyOutsideARunReportsTheRoleAndKeepsThePlayerData) {
    UsePlatform("Android");
    auto& login = Login();
    // A full login first fills the player model, so that the re-login reply has older data it
    // could overwrite.
    login.LoginCallBack(PlayerBody("旧名"));
    bridge->Clear();
    login.RefreshPlayerRes(PlayerBody("新名", {{"Diamond", 99}}));
    EXPECT_EQ(GamePlayerMng::Instance().model()->Name, "旧名");
    ASSERT_EQ(MaskHeroFirstFields(), (std::vector<std::string>{"1"}));
    // The report is built from the reply, with the new name and 99 diamonds, while the stored
    // model keeps the old name.
    EXPECT_NE(bridge->Calls().front().textArg.find(",新名,1,99"), std::string::npos);
}

TEST_F(LoginMngTest, TheLogoutPushAsksToReconnectOrQuitsAndTheWarningIsAToast) {
    auto& login = Login();
    login.LoginOutCallBack({{"ExitGame", false}, {"Message", "账号在别处登录"}});
    ASSERT_TRUE(ReconnectDialogShown());
    // Closing the reconnect dialog makes sure that the Dialog calls below find the one opened by
    // the quit push.
    QUISingleton::Instance().ClosePopupPanel(eABType::CommonPrefab, "CommonSureUICtr", false);

    login.DelWarningCallBack({{"Msg", "请勿使用外挂"}});
    EXPECT_TRUE(Toasted("请勿使用外挂"));

    // Without a Message the dialog falls back to its default text, and quitApp is set as soon as
    // the push is handled, before the button is pressed.
    login.LoginOutCallBack({{"ExitGame", true}});
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->texInfo->text(), "与江湖断开连接");
    EXPECT_EQ(Dialog()->texOne->text(), "确定");
    EXPECT_TRUE(root->quitApp);
    login.LoginOutCallBack({{"ExitGame", true}, {"Message", "服务器维护"}});
    EXPECT_EQ(Dialog()->texInfo->text(), "服务器维护");
}

TEST_F(LoginMngTest, AHotFixPatchIsFoundButNeverRun) {
    LoginMng::Instance().Init();
    EXPECT_TRUE(log.Contains("no file:" + LoginMng::PatchFilePath()));
    // The world is built anew so that the second Init starts like a first one; the patch is
    // written after that and before Init looks for it.
    ResetWorld();
    ASSERT_TRUE(Engine::Files::WriteText(LoginMng::PatchFilePath(), "patch"));
    LoginMng::Instance().Init();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "is not applied"));
}

}  // namespace
}  // namespace Velmora::Test
