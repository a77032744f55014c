#pragma once
// A run over the shipped content with the start-up's providers, against the local game server in this
// process through the real message layer (no screens): the sample account connected and logged in, its
// player data read, the run manager ready. Pump answers a run driver's "is everything answered" question.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "engine/Files.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"

namespace Velmora::Test {

class MessageRunFixture : public EngineFixture {
protected:
    static constexpr const char* kSalt = "mR#5fx";

    void SetUp() override {
        EngineFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        state = std::filesystem::path(::testing::TempDir()) /
                (std::string(test ? test->test_suite_name() : "run") + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(state);
        options.contentDir = VELMORA_CONTENT_DIR;
        options.stateDir = state.string();
        options.signSalt = kSalt;
        options.passwordIterations = 1000;

        ResetWorld();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
        InstallProviders();
        ASSERT_TRUE(LoadContentTemplates(StrongHeroes));
        NetSettings::Get().signSalt = kSalt;
        NetSettings::Get().playerId = [this]() -> std::optional<std::string> {
            if (playerId.empty()) return std::nullopt;
            return playerId;
        };
        BeforeConnect();
        QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab"));
        auto send = AppHooks().RequireInfo;
        AppHooks().RequireInfo = [this, send](const std::string& name, const NetBody* body, bool wait) {
            ++sent[name];
            ++sentCount;
            send(name, body, wait);
        };
        Listen("LoginRes", [this](const NetBody& b) { login = b; });
        Listen("GetServerTimeRes", [this](const NetBody&) { ++barriers; });
        BeforeServer();
        StartServer();
        if (HasFatalFailure()) return;
        LogIn("LoginReq");
        if (HasFatalFailure()) return;
        // The login controller's part: the player data from the login reply.
        auto player = ReadPlayerFromLogin(login);
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        playerId = player->Id;
        InstallRunSceneSwitch(&scenes);
        DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
        DreamMapMng::Instance().Init();
    }
    void TearDown() override {
        QNetMng::Instance().ClearInfo();
        server.reset();
        ResetClientHooks();
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        QWaitSerUIMng::SetUI(nullptr);
        EngineFixture::TearDown();
        std::filesystem::remove_all(state);
    }
    // A test's own settings, before the wait overlay and the send counter go in.
    virtual void BeforeConnect() {}
    // A test's own listeners, before the server starts.
    virtual void BeforeServer() {}
    // Called when everything sent has been answered and nothing new was sent.
    virtual void AllAnswered() {}

    void Listen(const std::string& name, std::function<void(const NetBody&)> h) {
        auto fn = std::make_shared<std::function<void(const NetBody&)>>(std::move(h));
        QNetMng::Instance().OpEvent(name, NetHandler(fn.get(), "e2e", [fn](const NetBody& b) { (*fn)(b); }), false);
    }
    template <class Pred>
    bool Frames(Pred pred) {
        for (int i = 0; i < 20000; ++i) {
            if (pred()) return true;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return pred();
    }
    void StartServer() {
        server = std::make_unique<Server::LocalServer>(options);
        ASSERT_TRUE(server->Start());
        bool ok = false, done = false;
        QNetMng::Instance().ConnectInfo("127.0.0.1", server->TcpPort(), [&](bool r) { ok = r, done = true; });
        ASSERT_TRUE(Frames([&] { return done; }));
        ASSERT_TRUE(ok);
    }
    void LogIn(const char* request) {
        login = nullptr;
        QNetMng::Instance().RequireInfo(request, NetBody{{"Account", "sample"}, {"Pwd", "pw"}, {"Version", {0, 1, 0}}}, true);
        ASSERT_TRUE(Frames([&] { return login.is_object(); }));
    }
    // The server answers one connection in order: once the answer to a clock request has been delivered,
    // so have the answers to everything sent before it.
    bool Pump() {
        if (++pumps > 200000) return false;
        if (barriers < barrierWanted) {
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return true;
        }
        if (sentCount == sentAtBarrier) {
            AllAnswered();
            return false;
        }
        sentAtBarrier = sentCount;
        barrierWanted = barriers + 1;
        QNetMng::Instance().RequireInfo("GetServerTimeReq", false);
        return true;
    }

    std::filesystem::path state;
    Server::ServerOptions options;
    std::unique_ptr<Server::LocalServer> server;
    std::string playerId;
    NetBody login;
    std::map<std::string, int> sent;
    int sentCount = 0, sentAtBarrier = 0, barriers = 0, barrierWanted = 0, pumps = 0;
    std::vector<eSceneType> scenes;
};

}  // namespace Velmora::Test
