// A whole normal run over the shipped content with the start-up's providers, against the local game
// server through the real message layer: the sample account logs in, the run is entered from the Game
// scene and its battles fought; mid-run the server stops and starts again on its state folder, the client
// connects anew and logs in again, finds the run's halves as it left them, and plays the run to its end
// against the restarted server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "engine/Files.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/RunDriver.h"
#include "server/GameService.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"

namespace Velmora::Test {
namespace {

constexpr const char* kSalt = "lS#3rv";

// A map half with its node records in position order, so that two halves compare whatever order their
// node records have.
Json::Value ByPosition(Json::Value map) {
    std::map<std::pair<int, int>, Json::Value> nodes;
    for (const auto& n : map.value("opInfo", Json::Value::array()))
        nodes[{n["pos"].value("X", -1), n["pos"].value("Y", -1)}] = n;
    map["opInfo"] = Json::Value::array();
    for (const auto& [pos, n] : nodes) map["opInfo"].push_back(n);
    return map;
}

class WholeRunLocalServerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        state = std::filesystem::path(::testing::TempDir()) / ("local_server_" + std::to_string(::getpid()));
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
        NetSettings::Get().connectAgain = [this] { ++breaks; };
        QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab"));
        auto send = AppHooks().RequireInfo;
        AppHooks().RequireInfo = [this, send](const std::string& name, const NetBody* body, bool wait) {
            ++sent[name];
            ++sentCount;
            send(name, body, wait);
        };
        Listen("LoginRes", [this](const NetBody& b) { login = b; });
        Listen("RefreshPlayerRes", [this](const NetBody& b) { login = b; });
        Listen("GetServerTimeRes", [this](const NetBody&) { ++barriers; });
        StartServer();
        LogIn("LoginReq");
        // The login controller's part: the player data from the login reply.
        auto player = ReadPlayerFromLogin(login);
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        playerId = player->Id;
        InstallRunSceneSwitch(&scenes);
        DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
        DreamMapMng::Instance().Init();
        log.Clear();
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
            if (!restarted && sent["SetDreamlandOpInfoReq"] >= 3) Restart();
            return false;
        }
        sentAtBarrier = sentCount;
        barrierWanted = barriers + 1;
        QNetMng::Instance().RequireInfo("GetServerTimeReq", false);
        return true;
    }
    // The server stops mid-run and starts again; the client connects and logs in again.
    void Restart() {
        restarted = true;
        before = {Half(0), Half(1)};
        server->Stop();
        EXPECT_TRUE(Frames([&] { return breaks > 0; })) << "the client saw the connection break";
        server.reset();
        StartServer();
        LogIn("RefreshPlayerReq");
        after = login["Player"]["NormalDreamland"]["DreamlandData"];
    }
    // The client's stored halves of the normal slot, as the player data reads them.
    static Json::Value Half(int element) {
        auto half = element == 0 ? GamePlayerMng::Instance().GetDreamlandMap(1) : GamePlayerMng::Instance().GetDreamlandPlayer(1);
        return half ? *half : Json::Value();
    }

    std::filesystem::path state;
    Server::ServerOptions options;
    std::unique_ptr<Server::LocalServer> server;
    std::string playerId;
    NetBody login;
    std::map<std::string, int> sent;
    int sentCount = 0, sentAtBarrier = 0, barriers = 0, barrierWanted = 0, pumps = 0, breaks = 0;
    bool restarted = false;
    Json::Value before, after;
    std::vector<eSceneType> scenes;
};

TEST_F(WholeRunLocalServerTest, ARunGoesOnAfterTheServerRestartsAndEndsAgainstIt) {
    RunSetup s;
    s.request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
    s.seed = 1;
    s.pump = [this] { return Pump(); };
    const RunOutcome out = RunDriver::Play(s);
    ASSERT_TRUE(restarted) << out.LogText();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(before[0].is_object());
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(ByPosition(Json::Value::parse(after[0].get<std::string>())), ByPosition(before[0]))
        << "the floor with every node change the server answered";
    EXPECT_EQ(Json::Value::parse(after[1].get<std::string>()), before[1]);

    ASSERT_TRUE(out.entered);
    EXPECT_TRUE(out.ended);
    EXPECT_TRUE(out.won) << out.LogText();
    EXPECT_EQ(out.floors, 2);
    EXPECT_EQ(sent["EndDreamlandReq"], 1);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), eSceneType::Game);
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty()) << log.Texts(Engine::LogLevel::Error).front();

    // The restarted server answered the rest of the run and keeps no run for the next login.
    server.reset();
    Server::GameService fresh(options);
    ASSERT_TRUE(fresh.Open());
    Server::Session session;
    const auto replies = fresh.HandleRequest(session, "LoginReq", {{"Account", "sample"}, {"Pwd", "pw"}, {"Version", nullptr}});
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies[0].body["Player"]["NormalDreamland"]["DreamlandData"], Json::Value::array({"", ""}));
}

}  // namespace
}  // namespace Velmora::Test
