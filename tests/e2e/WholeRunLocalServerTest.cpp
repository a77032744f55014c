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

#include "MessageRunFixture.h"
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

class WholeRunLocalServerTest : public MessageRunFixture {
protected:
    void SetUp() override {
        MessageRunFixture::SetUp();
        log.Clear();
    }
    void BeforeConnect() override { NetSettings::Get().connectAgain = [this] { ++breaks; }; }
    void BeforeServer() override { Listen("RefreshPlayerRes", [this](const NetBody& b) { login = b; }); }
    void AllAnswered() override {
        if (!restarted && sent["SetDreamlandOpInfoReq"] >= 3) Restart();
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

    int breaks = 0;
    bool restarted = false;
    Json::Value before, after;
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
