// The client's own start-up against the local game server in this process: the login screens driven
// through UI automation (enter, type the account and password, pick the server, press login), what the
// server took from the login and creation requests, and the Game scene with the player's record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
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
#include "server/GameService.h"
#include "server/LocalServer.h"
#include "server/PasswordHash.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {
namespace {

constexpr const char* kSalt = "Lc4#sv";

class LoginLocalServerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        state = std::filesystem::path(::testing::TempDir()) / ("login_local_" + std::to_string(::getpid()));
        std::filesystem::remove_all(state);
        Server::ServerOptions options;
        options.contentDir = VELMORA_CONTENT_DIR;
        options.stateDir = state.string();
        options.signSalt = kSalt;
        options.passwordIterations = 1000;
        server = std::make_unique<Server::LocalServer>(options);
        ASSERT_TRUE(server->Start());
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
    }
    void TearDown() override {
        QNetMng::Instance().ClearInfo();
        server.reset();
        ResetClientHooks();
        EngineFixture::TearDown();
        std::filesystem::remove_all(state);
    }
    // The client as main() starts it with --server, up to its login window.
    void StartClient() {
        QApp::SetHttpUrlOverride(server->BaseUrl());
        RegisterAppScenes();
        InstallProviders();
        NetSettings::Get().signSalt = kSalt;
        Engine::SceneManager::LoadScene("logo");
        AdvanceSeconds(1.6f);
        ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetMaxNewServerId() == 1; }));
    }
    template <class Pred>
    bool FramesUntil(Pred pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    static std::string Ui(const std::string& path) { return "main/UICanvas/UIParent/" + path; }
    bool Click(const std::string& path) {
        AdvanceSeconds(0.3f);
        return Engine::UiAutomation::Click(Ui(path));
    }
    bool Type(const std::string& path, const std::string& text) {
        AdvanceSeconds(0.3f);
        return Engine::UiAutomation::Type(Ui(path), text);
    }
    // Enter, account and password, the server from the list, login.
    void LogInThroughTheScreens(const std::string& account, const std::string& password) {
        ASSERT_TRUE(Click("LoginUICtr/btnEnter"));
        ASSERT_TRUE(Type("ServerSelectUICtr/panel/InputUserName", account));
        ASSERT_TRUE(Type("ServerSelectUICtr/panel/InputPwd", password));
        ASSERT_TRUE(Click("ServerSelectUICtr/panel/btnServerSelect"));
        auto* select = dynamic_cast<ServerSelectUICtr*>(QUISingleton::Instance().GetUI(eABType::LoginPrefab, "ServerSelectUICtr"));
        ASSERT_TRUE(select && !select->listUI.empty());
        AdvanceSeconds(0.3f);
        const Engine::Rect cell = Engine::WorldRect(select->listUI[0]->gameObject()->rectTransform());
        Engine::UiAutomation::ClickAt({cell.x + cell.width / 2.0f, cell.y + cell.height / 2.0f});
        EXPECT_EQ(Engine::UiAutomation::ReadText(Ui("ServerSelectUICtr/panel/btnServerSelect/texNowServerName")), "本地江湖");
        ASSERT_TRUE(Click("ServerSelectUICtr/panel/BtnLogin"));
    }
    bool InGame() {
        auto* root = Engine::FindObjectOfType<QApp>();
        return root && root->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen;
    }
    // The account as the server keeps it.
    Json::Value Account(const std::string& name) {
        auto opened = server->Service().OpenAccount(name);
        return opened.state ? *opened.state : Json::Value();
    }

    std::filesystem::path state;
    std::unique_ptr<Server::LocalServer> server;
};

TEST_F(LoginLocalServerTest, TheSampleAccountLogsInThroughTheScreensAndEntersTheGame) {
    StartClient();
    LogInThroughTheScreens("sample", "sample-pw");
    ASSERT_TRUE(FramesUntil([this] { return InGame(); }));
    EXPECT_EQ(GamePlayerMng::Instance().GetName(), "少侠");
    EXPECT_EQ(GamePlayerMng::Instance().model()->ServerId, 1);
    // The server took the typed account and password: it keeps only the password's hash.
    const Json::Value account = Account("sample");
    ASSERT_TRUE(account.is_object());
    EXPECT_TRUE(Server::CheckPassword(account["Password"], "sample-pw"));
    EXPECT_EQ(account.dump().find("sample-pw"), std::string::npos);
    EXPECT_TRUE(log.Contains("local server: connection 1 logged in as sample"));
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("sample-pw"), std::string::npos) << line;
}

TEST_F(LoginLocalServerTest, ANewAccountCreatesItsCharacterThenEntersTheGame) {
    StartClient();
    LogInThroughTheScreens("newhero", "pw2");
    ASSERT_TRUE(FramesUntil([] { return Engine::UiAutomation::IsActive(Ui("ServerSelectUICtr/panel/creatHero")); }));
    ASSERT_TRUE(Type("ServerSelectUICtr/panel/creatHero/InputName", "燕子"));
    ASSERT_TRUE(Click("ServerSelectUICtr/panel/creatHero/BtnCreat"));
    ASSERT_TRUE(FramesUntil([this] { return InGame(); }));
    EXPECT_EQ(GamePlayerMng::Instance().GetName(), "燕子");
    EXPECT_EQ(Account("newhero")["Player"]["Name"], "燕子");
}

}  // namespace
}  // namespace Velmora::Test
