#include "LocalClientFixture.h"

#include <unistd.h>

#include <chrono>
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
#include "run/GameMng.h"
#include "server/GameService.h"
#include "server/LocalServer.h"

namespace Velmora::Test {

void LocalClientFixture::SetUp() {
    EngineFixture::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    state = std::filesystem::path(::testing::TempDir()) /
            (std::string(test ? test->test_suite_name() : "client") + "_" + std::to_string(::getpid()));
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

void LocalClientFixture::TearDown() {
    QNetMng::Instance().ClearInfo();
    server.reset();
    ResetClientHooks();
    EngineFixture::TearDown();
    std::filesystem::remove_all(state);
}

void LocalClientFixture::StartClient() {
    QApp::SetHttpUrlOverride(server->BaseUrl());
    RegisterAppScenes();
    InstallProviders();
    NetSettings::Get().signSalt = kSalt;
    Engine::SceneManager::LoadScene("logo");
    AdvanceSeconds(1.6f);
    ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetMaxNewServerId() == 1; }));
}

void LocalClientFixture::LogInThroughTheScreens(const std::string& account, const std::string& password) {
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

bool LocalClientFixture::InGame() const {
    auto* root = Engine::FindObjectOfType<QApp>();
    return root && root->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen;
}

bool LocalClientFixture::Click(const std::string& path) {
    AdvanceSeconds(0.3f);
    return Engine::UiAutomation::Click(Ui(path));
}

bool LocalClientFixture::Type(const std::string& path, const std::string& text) {
    AdvanceSeconds(0.3f);
    return Engine::UiAutomation::Type(Ui(path), text);
}

nlohmann::ordered_json LocalClientFixture::Account(const std::string& name) {
    auto opened = server->Service().OpenAccount(name);
    return opened.state ? *opened.state : nlohmann::ordered_json();
}

long long LocalClientFixture::Deadline(int seconds) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               (std::chrono::steady_clock::now() + std::chrono::seconds(seconds)).time_since_epoch())
        .count();
}

bool LocalClientFixture::Past(long long deadline) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() > deadline;
}

void LocalClientFixture::StepAndYield() {
    Step(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

}  // namespace Velmora::Test
