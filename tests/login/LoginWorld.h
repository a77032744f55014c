#pragma once
// The login tests' world: the scene "main" from the shipped content (the root not started), the
// shipped login, game and common panels, the real message layer against a loopback game server, HTTP
// against a loopback HTTP server, a recording host bridge, and the real Login and Game scene controllers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/QDownHelp.h"
#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Template.h"
#include "login/LoginInstall.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "login/QSDKManager.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "run/GameMng.h"
#include "support/EngineFixture.h"
#include "templates/TplSideServices.h"
#include "support/LoopbackGameServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingHostBridge.h"

namespace Velmora::Test {

using Json::Value;

inline constexpr const char* kLoginSalt = "Lg7#q2";

// The scene "main" from the shipped content with its root not started; the root.
inline QApp* BuildMainScene() {
    RegisterCoreComponents();
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    QApp::startOnAwake = false;
    auto tpl = Engine::Resources::Load<Engine::ObjectTemplate>("Scenes/main");
    if (tpl) Engine::Instantiate(*tpl, nullptr, false);
    QApp::startOnAwake = true;
    return Engine::FindObjectOfType<QApp>();
}

// A host that fails on the methods it is told to.
class FailingHostBridge : public RecordingHostBridge {
public:
    std::vector<std::string> failing;
    std::string Call(const std::string& method) override {
        Check(method);
        return RecordingHostBridge::Call(method);
    }
    std::string Call(const std::string& method, int arg) override {
        Check(method);
        return RecordingHostBridge::Call(method, arg);
    }
    std::string Call(const std::string& method, const std::string& arg) override {
        Check(method);
        return RecordingHostBridge::Call(method, arg);
    }
    using RecordingHostBridge::Call;

private:
    void Check(const std::string& method) {
        for (const auto& m : failing)
            if (m == method) throw std::runtime_error("host refused " + method);
    }
};

class LoginWorld : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1280, 720);
        RegisterLoginComponents();
        UseConfig("ZhengShi", "CN");
        QApp::ResetShared();
        QApp::deviceClock = [] { return std::int64_t{1767312000}; };
        root = BuildMainScene();
        ASSERT_TRUE(root);
        root->breakInfo = {"感受不到江湖的气息", "与江湖的感应渐渐微弱"};

        NetSettings::Reset();
        auto& net = NetSettings::Get();
        net.signSalt = kLoginSalt;
        net.httpUrl = [this] { return http.BaseUrl(); };
        net.gameType = [] { return std::string(EnumName(QApp::GetGameType())); };
        net.versionInfo = []() -> std::optional<std::pair<int, int>> {
            if (const auto& v = QDownHelp::Instance().versionInfo) return std::make_pair(v->BigVersion, v->SmallVersion);
            return std::nullopt;
        };
        net.connectAgain = [] {
            if (auto* app = Engine::FindObjectOfType<QApp>()) app->ConnectAgain();
        };
        QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab"));
        QDownHelp::Instance().versionInfo = std::make_shared<QVersionInfo>(1, 2, "");

        ResetLoginServices();
        SdkSettings::Reset();
        ResetTplSideServices();
        TplSideHooks().Region = [] { return Config::Instance().RegionType; };
        LoginHooks().OpenActivity = [this](int id) { activities.push_back(id); };
        ResetAppServices();
        ResetGameMngServices();
        GameMng::Instance().SetView(nullptr);
        AppHooks().SceneCtr = [](eSceneType t) -> ISceneCtr* {
            if (t == eSceneType::Login) return &LoginMng::Instance();
            if (t == eSceneType::Game) return &GameMng::Instance();
            return nullptr;
        };
        AppHooks().LoginInitGame = [] { LoginMng::Instance().InitGame(); };
        AppHooks().IsConnected = [] { return QNetMng::Instance().IsConnected(); };
        AppHooks().NetConnectAgain = [](std::function<void(bool)> cb) { QNetMng::Instance().ConnectAgain(std::move(cb)); };
        AppHooks().RequireInfo = [](const std::string& name, const NetBody* body, bool wait) {
            if (body) QNetMng::Instance().RequireInfo(name, *body, wait);
            else QNetMng::Instance().RequireInfo(name, wait);
        };
        AppHooks().LoginGetUserInfo = []() -> const NetBody* { return LoginMng::Instance().GetUserInfo(); };
        GameMngHooks().EnterScene = [](eSceneType t, SceneDataPtr d) {
            if (auto* app = Engine::FindObjectOfType<QApp>()) app->EnterScene(t, std::move(d));
        };
        UseBridge(std::make_shared<RecordingHostBridge>());
    }
    void TearDown() override {
        QNetMng::Instance().ClearInfo();
        EngineFixture::TearDown();
        NetSettings::Reset();
        QWaitSerUIMng::SetUI(nullptr);
        ResetLoginServices();
        SdkSettings::Reset();
        ResetTplSideServices();
        ResetAppServices();
        ResetGameMngServices();
        Engine::Application::SetPlatform("Windows");
        QApp::ResetShared();
    }

    static void UseConfig(const std::string& edition, const std::string& region) {
        Config::SetForTests(*Config::Parse(R"({"GameTypeStr": ")" + edition + R"(", "RegionTypeStr": ")" + region + "\"}"));
    }
    // An SDK build (a phone platform and an SDK edition) or the desktop.
    void UsePlatform(const std::string& platform) {
        Engine::Application::SetPlatform(platform);
        QSDKManager::Instance().Init();
    }
    template <class B>
    void UseBridge(std::shared_ptr<B> b) {
        Engine::HostBridge::SetCurrent(b);
        bridge = b;
        QSDKManager::Instance().Init();
    }

    // The Login scene entered through the root, its loading finished.
    void EnterLogin() {
        root->EnterScene(eSceneType::Login, nullptr);
        ASSERT_TRUE(StepUntil([] { return LoginMng::Instance().loginCtr.get() != nullptr; }, 200));
    }
    // The controller set up as its first entry would, without the server list.
    static LoginMng& Login() {
        LoginMng::Instance().Init();
        return LoginMng::Instance();
    }
    // A server list body.
    static std::string ListBody(const Value& servers, const Value& version = nullptr) {
        Value body = {{"serverList", servers}};
        if (!version.is_null()) body["versionConfig"] = version;
        return body.dump();
    }
    Value ServerEntry(int id, const std::string& name, int status = 1) const {
        return {{"Id", id}, {"Ip", "127.0.0.1"}, {"DoMain", "127.0.0.1"}, {"TcpPort", std::to_string(game.Port())},
                {"Name", name}, {"Status", status}};
    }

    // Frames until the predicate holds; answers come from other threads, so real time passes too.
    template <class Pred>
    bool FramesUntil(Pred pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until the game server has received `count` requests of that name.
    bool WaitRequest(const std::string& name, size_t count = 1) {
        return FramesUntil([&] {
            size_t n = 0;
            for (const auto& r : game.Requests()) n += r.name == name;
            return n >= count;
        });
    }
    // The message layer connected to the game server, at both ends. The client's connect completes in
    // the kernel's backlog, before the server's thread has accepted it; until then the server has no
    // client, and a push sent in between goes nowhere.
    ::testing::AssertionResult ConnectClient() {
        auto ok = std::make_shared<bool>(false);  // the callback stays registered after this returns
        const int accepted = game.Connections();
        QNetMng::Instance().ConnectInfo("127.0.0.1", game.Port(), [ok](bool r) { *ok = r; });
        if (!FramesUntil([&] { return *ok; })) return ::testing::AssertionFailure() << "the client did not connect";
        if (!game.WaitForConnections(accepted + 1, std::chrono::seconds(10)))
            return ::testing::AssertionFailure() << "the game server did not accept the client";
        return ::testing::AssertionSuccess();
    }
    // A reply or push from the game server, delivered to its handlers. The queue is empty before it in
    // these tests (the server answers nothing by itself), so the first message queued is this one.
    // The server must have accepted the client first: after a request it has received, or ConnectClient.
    ::testing::AssertionResult Push(const std::string& name, const Value& body) {
        if (const size_t queued = QNetMng::Instance().QueuedCount())
            return ::testing::AssertionFailure() << queued << " messages already queued before " << name;
        if (!game.Send(name, body))
            return ::testing::AssertionFailure() << "the game server has no client to send " << name << " to";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (QNetMng::Instance().QueuedCount() == 0) {
            if (std::chrono::steady_clock::now() > end)
                return ::testing::AssertionFailure() << name << " was not received within 5 s";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        while (QNetMng::Instance().QueuedCount() > 0) Step(1);
        return ::testing::AssertionSuccess();
    }

    // Every toast shown (its item still up) or waiting.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (auto* guide = QTool::GetGuideUIRoot())
            for (auto* child : guide->children())
                if (child->name() == "normalMoveItem" && child->gameObject()->activeSelf())
                    if (auto* t = child->Find("TexInfo")) out.push_back(t->gameObject()->GetComponent<Engine::Text>()->text());
        for (const auto& t : QMoveInfoMng::Instance().queNomralInfo) out.push_back(t);
        return out;
    }
    static bool Toasted(const std::string& text) {
        for (const auto& t : Toasts())
            if (t == text) return true;
        return false;
    }
    // The open confirm dialog, or null.
    static CommonSureUICtr* Dialog() {
        auto* p = dynamic_cast<CommonSureUICtr*>(QUISingleton::Instance().GetUI(eABType::CommonPrefab, "CommonSureUICtr"));
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }
    static bool ReconnectDialogShown() {
        auto* d = Dialog();
        return d && d->texOne && d->texOne->text() == "重连" &&
               (d->texInfo->text() == "感受不到江湖的气息" || d->texInfo->text() == "与江湖的感应渐渐微弱");
    }
    // A click at the centre of an object (for cells that share their names).
    bool ClickObject(Engine::GameObject* go) {
        AdvanceSeconds(0.3f);
        if (!go || !go->activeInHierarchy()) return false;
        const Engine::Rect r = Engine::WorldRect(go->rectTransform());
        Engine::UiAutomation::ClickAt({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        return true;
    }
    // Buttons ignore taps that follow each other too closely; each click waits a little first.
    bool Click(const std::string& path) {
        AdvanceSeconds(0.3f);
        return Engine::UiAutomation::Click(path);
    }
    // The path of an object for UI automation.
    static std::string PathOf(Engine::GameObject* go) { return Engine::UiAutomation::PathOf(go); }
    // UI automation paths of the panels.
    static std::string Ui(const std::string& path) { return "main/UICanvas/UIParent/" + path; }

    QApp* root = nullptr;
    LoopbackHttpServer http;
    LoopbackGameServer game{LoopbackGameServer::Options{kLoginSalt}};
    std::shared_ptr<RecordingHostBridge> bridge;
    std::vector<int> activities;
};

}  // namespace Velmora::Test
