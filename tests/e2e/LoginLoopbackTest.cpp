// The client's own start-up against loopback servers: the server list over HTTP, the login screens
// driven through UI automation (enter, type the account, pick the server, press login), the login
// request on the wire, the Game scene with the sample account, and a dropped connection that the
// reconnect dialog resumes with the re-login request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/ui/UI.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/GameMng.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/LoopbackHttpServer.h"

namespace Velmora::Test {
namespace {

using Json = nlohmann::ordered_json;

// Plays the login against two small in-process servers: one serves the server list over HTTP, the
// other answers game requests with a sample record. SetUp loads that record and installs the
// replies, StartClient points the client at both servers, and the test then alternates between UI
// steps and waits on what the game server received.
class LoginLoopbackTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
        // The reply body is the LoginRes part of the content folder's sample file; a missing file
        // ends the set-up before anything is parsed.
        auto text = Engine::Files::ReadText(std::string(VELMORA_CONTENT_DIR) + "/player/sample_login.json");
        ASSERT_TRUE(text);
        sample = Json::parse(*text)["LoginRes"];
        // Both the first login and the re-login get the same record, so the player's state after a
        // reconnect matches the state before it. Other request names get no answer.
        game.SetHandler([this](const LoopbackRequest& r, LoopbackGameServer& s) {
            if (r.name == "LoginReq") s.Send("LoginRes", sample);
            if (r.name == "RefreshPlayerReq") s.Send("RefreshPlayerRes", sample);
        });
        // The list holds one server whose port is the game server's actual one, sent as text, so
        // the client's choice in the picker leads to this process.
        Json list = {{"serverList", Json::array({{{"Id", 1}, {"DoMain", "127.0.0.1"},
                                                  {"TcpPort", std::to_string(game.Port())}, {"Name", "测试一区"},
                                                  {"Status", 1}}})}};
        http.Route("/getServerList/test2/1.0", list.dump());
    }
    // The client's connection is cleared first, while both servers still exist; they are members
    // and go only after this returns.
    void TearDown() override {
        QNetMng::Instance().ClearInfo();
        ResetClientHooks();
        EngineFixture::TearDown();
    }
    // Providers are installed before the two settings below are replaced, and both are in place
    // before the scene loads. It does not wait for the server list, so the test does that itself.
    void StartClient() {
        RegisterAppScenes();
        InstallProviders();
        // Only the servers' addresses and salt are the test's.
        NetSettings::Get().httpUrl = [this] { return http.BaseUrl(); };
        // Taken from the game server, so that its signature check accepts the client's requests.
        NetSettings::Get().signSalt = game.Salt();
        Engine::SceneManager::LoadScene("logo");
        AdvanceSeconds(1.6f);
    }
    // The condition is tested before the deadline, so one that already holds succeeds without
    // stepping a frame. The limit is wall time, because replies arrive over real sockets.
    template <class Pred>
    bool FramesUntil(Pred pred, std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Searches everything received since the server started, so it can only tell a new request
    // from an old one when the name has not been seen before.
    bool WaitRequest(const std::string& name) {
        return FramesUntil([&] {
            for (const auto& r : game.Requests())
                if (r.name == name) return true;
            return false;
        });
    }
    static std::string Ui(const std::string& path) { return "main/UICanvas/UIParent/" + path; }
    bool Click(const std::string& path) {
        AdvanceSeconds(0.3f);
        return Engine::UiAutomation::Click(Ui(path));
    }
    // Clicks the field and types, as the keyboard does.
    bool Type(const std::string& path, const std::string& text) {
        AdvanceSeconds(0.3f);
        return Engine::UiAutomation::Type(Ui(path), text);
    }
    static QApp* Root() { return Engine::FindObjectOfType<QApp>(); }
    // Gives null for a dialog that exists but is hidden, so callers can use it both to wait for
    // the dialog and to wait for it to go.
    static CommonSureUICtr* Dialog() {
        auto* p = dynamic_cast<CommonSureUICtr*>(QUISingleton::Instance().GetUI(eABType::CommonPrefab, "CommonSureUICtr"));
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }

    // Declared before game, whose handler reads it: members are destroyed in reverse order, so the
    // game server goes first.
    Json sample;
    LoopbackHttpServer http;
    LoopbackGameServer game;
};

TEST_F(LoginLoopbackTest, ThePlayerLogsInThroughTheScreensAndAReconnectResumes) {
    StartClient();
    ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetMaxNewServerId() == 1; }));
    ASSERT_TRUE(Engine::UiAutomation::IsActive(Ui("LoginUICtr")));

    ASSERT_TRUE(Click("LoginUICtr/btnEnter"));
    ASSERT_TRUE(Engine::UiAutomation::IsActive(Ui("ServerSelectUICtr/panel/InputUserName")));
    // The name is already shown before the picker is opened, so the client has chosen the only
    // listed server by itself.
    EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("ServerSelectUICtr/panel/btnServerSelect/texNowServerName")), "测试一区");
    ASSERT_TRUE(Type("ServerSelectUICtr/panel/InputUserName", "sample"));
    ASSERT_TRUE(Type("ServerSelectUICtr/panel/InputPwd", "sample-pw"));
    ASSERT_TRUE(Click("ServerSelectUICtr/panel/btnServerSelect"));
    auto* select = dynamic_cast<ServerSelectUICtr*>(QUISingleton::Instance().GetUI(eABType::LoginPrefab, "ServerSelectUICtr"));
    ASSERT_TRUE(select && !select->listUI.empty());
    AdvanceSeconds(0.3f);
    const Engine::Rect cell = Engine::WorldRect(select->listUI[0]->gameObject()->rectTransform());
    Engine::UiAutomation::ClickAt({cell.x + cell.width / 2.0f, cell.y + cell.height / 2.0f});
    // Picking a cell must also close the list before the login button is pressed.
    EXPECT_FALSE(Engine::UiAutomation::IsActive(Ui("ServerSelectUICtr/goServerSelect")));
    ASSERT_TRUE(Click("ServerSelectUICtr/panel/BtnLogin"));

    ASSERT_TRUE(WaitRequest("LoginReq"));
    // WaitRequest has just succeeded, so the list is not empty; reading the front also checks that
    // nothing was sent before the login.
    const auto login = game.Requests().front();
    EXPECT_EQ(login.name, "LoginReq");
    EXPECT_TRUE(login.signatureValid);
    // Compares the whole body as text, so an extra or missing field fails as well as a wrong
    // value.
    EXPECT_EQ(login.body.dump(), R"({"Account":"sample","Pwd":"sample-pw","Version":[0,1,0]})");

    ASSERT_TRUE(FramesUntil([] { return Root()->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen; }));
    ASSERT_TRUE(GamePlayerMng::Instance().model());
    EXPECT_EQ(GamePlayerMng::Instance().model()->Id, "sample1");
    EXPECT_EQ(GamePlayerMng::Instance().GetName(), "少侠");
    EXPECT_TRUE(log.Contains("MaskHero: False"));
    // The typed password must not turn up in any log line.
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("sample-pw"), std::string::npos) << line;

    // The connection drops mid-session: the reconnect dialog; its button reconnects and logs in again.
    game.CloseClient();
    ASSERT_TRUE(FramesUntil([] { return Dialog() != nullptr; }));
    EXPECT_EQ(Dialog()->texOne->text(), "重连");
    AdvanceSeconds(0.5f);
    ASSERT_TRUE(Engine::UiAutomation::Click(Ui("CommonSureUICtr/BtnOne")));
    ASSERT_TRUE(WaitRequest("RefreshPlayerReq"));
    // One connection from the login and one from the reconnect make two; a further retry would
    // make three and fail.
    EXPECT_EQ(game.Connections(), 2);
    EXPECT_EQ(game.Requests().back().body["Account"], "sample");
    // Sending the request is not the end of the reconnect: the client must also be connected with
    // the dialog gone before the scene is checked.
    ASSERT_TRUE(FramesUntil([] { return QNetMng::Instance().IsConnected() && !Dialog(); }));
    EXPECT_EQ(Root()->GetCurSceneType(), eSceneType::Game);
}

}  // namespace
}  // namespace Velmora::Test
