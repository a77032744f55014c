// Whole normal runs over the shipped content with the start-up's providers: entered from the Game scene,
// walked node by node, every battle fought for real on the headless battle screen by the driver's policy,
// floor after floor to the end of the run. A party that falls in battle ends the run through its defeat.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/HeadlessBattleScreen.h"
#include "core/QApp.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "engine/Files.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/RunDriver.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/RunWorld.h"

namespace Velmora::Test {
namespace {

class WholeRunBattlesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        World(false);
    }
    void TearDown() override {
        ResetClientHooks();
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        EngineFixture::TearDown();
    }
    // A fresh world: the client's providers over the shipped content (with the strong party's heroes when asked), the
    // sample player, the server in process and a fixed server clock.
    void World(bool strong, bool inProcess = true) {
        ResetWorld();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
        InstallProviders();
        ASSERT_TRUE(LoadContentTemplates(strong ? EditedContentSource::Edit(StrongHeroes) : nullptr));
        auto player = SamplePlayer();
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        server = InProcessRunServer{};
        if (inProcess) server.Install();
        else Connect();
        scenes.clear();
        InstallRunSceneSwitch(&scenes);
        DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
        DreamMapMng::Instance().Init();
        log.Clear();
    }
    RunSetup Setup(uint32_t seed) {
        RunSetup s;
        s.request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
        s.seed = seed;
        s.pump = [this] { return server.Pump(); };
        return s;
    }
    // The message layer's way to a game server of its own (none in process).
    virtual void Connect() {}
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogLevel::Error); }
    const NetBody* Last(const std::string& name) const {
        for (auto it = server.requests.rbegin(); it != server.requests.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }

    InProcessRunServer server;
    std::vector<eSceneType> scenes;
};

// The run server's answers, byte for byte, as the runs against it read them.
TEST(RunServerReplyTest, AnswersEachRunRequestWithItsReplyText) {
    struct Case {
        const char* request;
        const char* body;
        const char* reply;  // name, a space, the body's text; empty for no answer
    };
    const Case cases[] = {
        {"EnterDreamlandReq", R"({"DreamInfo":"{\"floor\":1}","DreamlandType":2})",
         R"(InitDreamlandFloorRes {"DreamInfo":"{\"floor\":1}"})"},
        {"EnterNextFloorReq", R"({})", R"(InitDreamlandFloorRes {"DreamInfo":""})"},
        {"SetDreamlandOpInfoReq", R"({"OpInfo":"[]","DreamlandType":4})",
         R"(SetDreamlandOpInfoRes {"Result":1,"DreamlandType":4})"},
        {"SetDreamlandOpInfoReq", R"({})", R"(SetDreamlandOpInfoRes {"Result":1,"DreamlandType":1})"},
        {"EndDreamlandReq", R"({"DreamlandType":3,"Win":true})",
         R"(EndDreamlandRes {"DreamlandType":3,"Drop":{"Items":[]},"DreamlandAchieve":[],"LastDreamlandGold":7})"},
        {"SetDreamlandPlayerInfoReq", R"({"PlayerInfo":"{}"})", ""},
    };
    for (const Case& c : cases) {
        const auto reply = RunServerReply(c.request, NetBody::parse(c.body), 7);
        EXPECT_EQ(reply ? reply->first + " " + reply->second.dump() : std::string(), c.reply) << c.request;
    }
}

TEST_F(WholeRunBattlesTest, AStrongPartyFightsItsWayThroughBothFloors) {
    World(true);
    const RunOutcome out = RunDriver::Play(Setup(1));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_TRUE(out.entered);
    EXPECT_TRUE(out.ended);
    EXPECT_TRUE(out.won) << out.LogText();
    EXPECT_EQ(out.floors, 2);
    EXPECT_GE(out.battles, 2) << "each floor ends with its boss";
    EXPECT_EQ(out.battlesWon, out.battles);
    EXPECT_EQ(out.battlesLost, 0);
    EXPECT_GT(out.hp, 0);
    // Every won battle was reported, each boss met once, one floor change and one end.
    EXPECT_EQ(server.Count("DreamlandBattleReq"), out.battles);
    ASSERT_TRUE(Last("DreamlandBattleReq"));
    EXPECT_EQ((*Last("DreamlandBattleReq"))["Result"], 1);
    EXPECT_TRUE((*Last("DreamlandBattleReq"))["History"].contains("BattleEventId"));
    EXPECT_EQ(server.Count("DefeatBossReq"), 2);
    EXPECT_EQ(server.Count("EnterNextFloorReq"), 1);
    EXPECT_EQ(server.Count("DreamlandDefeatReq"), 0);
    ASSERT_TRUE(Last("EndDreamlandReq"));
    EXPECT_EQ((*Last("EndDreamlandReq"))["Win"], true);
    EXPECT_EQ(server.Names().front(), "EnterDreamlandReq");
    // The win panels paid the run and its fights offered their cards; the driver took the first of each.
    EXPECT_GT(out.gold, 0) << out.LogText();
    EXPECT_GT(out.cardsTaken, 0) << "fights and bosses offer cards";
    EXPECT_LE(out.cardsTaken, out.battles);
    // Back in the Game scene with no battle left on the screen.
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), eSceneType::Game);
    EXPECT_FALSE(DreamMapMng::Instance().OnDreaming());
    EXPECT_TRUE(DreamBattleMng::Instance().IsGameState(eBattleState::None));
    EXPECT_FALSE(DreamMapMng::StoredMap(1)) << "the end panel emptied the halves";
}

TEST_F(WholeRunBattlesTest, TheSamePartyFallsInBattleAndTheRunEndsThroughItsDefeat) {
    const RunOutcome out = RunDriver::Play(Setup(1));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_TRUE(out.entered);
    EXPECT_TRUE(out.ended);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(out.battlesLost, 1);
    EXPECT_GE(out.battlesWon, 1) << out.LogText();
    EXPECT_EQ(out.battles, out.battlesWon + out.battlesLost);
    EXPECT_EQ(out.hp, 0);
    // The battle's own defeat message, the loss report, then the run ended as lost.
    EXPECT_EQ(server.Count("DreamlandDefeatReq"), 1);
    ASSERT_TRUE(Last("DreamlandBattleReq"));
    EXPECT_EQ((*Last("DreamlandBattleReq"))["Result"], 0);
    ASSERT_TRUE(Last("EndDreamlandReq"));
    EXPECT_EQ((*Last("EndDreamlandReq"))["Win"], false);
    EXPECT_EQ(server.Names().back(), "EndDreamlandReq");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), eSceneType::Game);
    EXPECT_FALSE(DreamMapMng::Instance().OnDreaming());
    EXPECT_TRUE(DreamBattleMng::Instance().IsGameState(eBattleState::None));
}

TEST_F(WholeRunBattlesTest, TheSameScriptedRunGivesTheSameFloorsAndResultsTwice) {
    struct Case {
        const char* name;
        bool strong;
        RunSetup::Nodes nodes;
        BattleSetup::Policy policy;
    };
    for (const Case& c : {Case{"strong, nearest node, random play", true, RunSetup::Nodes::Forward, BattleSetup::Policy::Random},
                          Case{"sample, drawn node, first play", false, RunSetup::Nodes::Random, BattleSetup::Policy::First}}) {
        SCOPED_TRACE(c.name);
        auto play = [&] {
            World(c.strong);
            RunSetup s = Setup(7);
            s.nodes = c.nodes;
            s.policy = c.policy;
            return std::make_pair(RunDriver::Play(s), server.requests);
        };
        const auto [first, firstSent] = play();
        const auto [second, secondSent] = play();
        ASSERT_TRUE(first.ended);
        EXPECT_FALSE(first.log.empty());
        EXPECT_EQ(second.log, first.log);
        EXPECT_EQ(second.floorMaps, first.floorMaps);
        EXPECT_EQ(second.hp, first.hp);
        EXPECT_EQ(second.won, first.won);
        EXPECT_EQ(second.seconds, first.seconds);
        EXPECT_EQ(secondSent, firstSent);
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

// The node the driver plays next, as picking from the list of open nodes in table order gives it.
std::shared_ptr<MapItemData> PickedFromTheOpenList(RunSetup::Nodes nodes, uint32_t draw) {
    MapGenTool* tool = DreamMapMng::Instance().GenTool();
    if (!tool) return nullptr;
    std::vector<std::shared_ptr<MapItemData>> open;
    for (const auto& [pos, node] : tool->DicMapInfo())
        if (node && node->Valid && node->EventData && node->EventData->State == eMapEventState::Opened)
            open.push_back(node);
    if (open.empty()) return nullptr;
    if (nodes == RunSetup::Nodes::First) return open.front();
    if (nodes == RunSetup::Nodes::Random) return open[draw % open.size()];
    const auto end = tool->GetEndData();
    if (!end) return open.front();
    auto distance = [&end](const MapItemData& n) { return std::abs(n.Pos.X - end->Pos.X) + std::abs(n.Pos.Y - end->Pos.Y); };
    std::shared_ptr<MapItemData> best = open.front();
    for (const auto& n : open)
        if (distance(*n) < distance(*best)) best = n;
    return best;
}

TEST_F(WholeRunBattlesTest, TheNextNodeIsTheOneTheOpenListGivesAtEveryPointOfARun) {
    // Runs left after a number of nodes; then with every node opened, with every node but
    // the end opened (ties of distance) and with none open.
    for (const int nodes : {0, 1, 3, 6, 10, 16}) {
        SCOPED_TRACE(nodes);
        World(true);
        RunSetup s = Setup(3);
        s.maxNodes = nodes;
        RunDriver::Play(s);
        while (server.Pump()) {
        }
        MapGenTool* tool = DreamMapMng::Instance().GenTool();
        ASSERT_TRUE(tool);
        auto compare = [](const char* what) {
            SCOPED_TRACE(what);
            for (const auto mode : {RunSetup::Nodes::First, RunSetup::Nodes::Random, RunSetup::Nodes::Forward})
                for (const uint32_t draw : {0u, 1u, 2u, 3u, 5u, 7u, 11u, 1000003u, 0xFFFFFFFFu})
                    EXPECT_EQ(RunDriver::NextNode(mode, draw), PickedFromTheOpenList(mode, draw))
                        << static_cast<int>(mode) << " draw " << draw;
        };
        compare("as left");
        std::vector<std::pair<std::shared_ptr<MapItemData>, eMapEventState>> states;
        for (const auto& [pos, node] : tool->DicMapInfo())
            if (node && node->EventData) states.emplace_back(node, node->EventData->State);
        for (auto& [node, state] : states) node->EventData->State = eMapEventState::Opened;
        compare("all open");
        // Without the end node, several nodes are nearest: the first of them in table order.
        if (auto end = tool->GetEndData(); end && end->EventData) end->EventData->State = eMapEventState::NoOpen;
        compare("all open but the end");
        for (auto& [node, state] : states) node->EventData->State = eMapEventState::NoOpen;
        EXPECT_FALSE(RunDriver::NextNode(RunSetup::Nodes::Forward, 0));
        compare("none open");
        for (auto& [node, state] : states) node->EventData->State = state;
        DreamMapMng::Instance().EndDreamGame(false, true, -1);
        while (server.Pump()) {
        }
    }
}

TEST_F(WholeRunBattlesTest, LeavingTheSceneDuringABattleEndsItAndTheNextFightFinishesItsNode) {
    World(true);
    RunSetup entered = Setup(1);
    entered.maxNodes = 0;
    ASSERT_TRUE(RunDriver::Play(entered).entered);
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(5));
    auto screen = HeadlessBattleScreen::Install(std::make_shared<FirstChoicePolicy>());
    auto& mng = DreamMapMng::Instance();
    auto& battle = DreamBattleMng::Instance();
    auto pump = [this] {
        while (server.Pump()) {
        }
    };
    // An open fight; open events are finished until one shows.
    auto openFight = [&]() -> std::shared_ptr<MapItemData> {
        for (int round = 0; round < 30; ++round) {
            std::shared_ptr<MapItemData> event;
            for (const auto& [pos, node] : mng.GenTool()->DicMapInfo()) {
                if (!node->Valid || !node->EventData || node->EventData->State != eMapEventState::Opened) continue;
                const eMapEventType t = node->EventData->Type;
                if (t == eMapEventType::Fighting || t == eMapEventType::RangeHero) return node;
                if (!event) event = node;
            }
            if (!event) return nullptr;
            mng.FinishMapEvent(event->Pos, eMapEventState::FinishSusNoClick, true);
            pump();
        }
        return nullptr;
    };
    auto stepUntil = [](auto done) {
        for (int i = 0; i < 100000 && !done(); ++i) {
            const double due = Engine::Loop::NextDueIn();
            Engine::Loop::Step(std::isfinite(due) ? static_cast<float>(due) : kFrame);
        }
        return done();
    };

    const auto first = openFight();
    ASSERT_TRUE(first);
    mng.MapEventClick(first, 0);
    ASSERT_TRUE(mng.battleNode);
    ASSERT_TRUE(stepUntil([&] { return battle.GetCurRound() >= 2; }));
    battle.isTutorialBattle = true;
    // The player leaves for the Game scene in the middle of the fight.
    DreamMapHooks().EnterScene(eSceneType::Game, std::make_shared<GameData>());
    EXPECT_FALSE(mng.OnDreaming());
    EXPECT_TRUE(battle.IsGameState(eBattleState::None));
    EXPECT_FALSE(battle.isTutorialBattle);

    // Back in the run, the connection is checked once the map shows, the same node is open and its fight
    // is fought to the end.
    QApp::startOnAwake = false;
    QApp::Instance();
    QApp::startOnAwake = true;
    int checked = 0;
    AppHooks().IsConnected = [&checked] { return ++checked > 0; };
    mng.Enter(nullptr);
    ASSERT_TRUE(mng.OnDreaming());
    EXPECT_EQ(checked, 1);
    const auto again = mng.GetMapItemData(first->Pos);
    ASSERT_TRUE(again && again->EventData);
    EXPECT_EQ(again->EventData->State, eMapEventState::Opened);
    mng.MapEventClick(again, 0);
    ASSERT_TRUE(mng.battleNode);
    EXPECT_TRUE(stepUntil([&] { return !mng.playingNode && battle.IsGameState(eBattleState::None); }));
    EXPECT_EQ(again->EventData->State, eMapEventState::FinishSusNoClick);
    ASSERT_TRUE(Last("DreamlandBattleReq"));
    EXPECT_EQ((*Last("DreamlandBattleReq"))["Result"], 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
}

// The same run with its requests framed, signed and sent to the loopback game server and its replies
// delivered frame by frame through the message layer, as at start-up.
class WholeRunBattlesLoopbackTest : public WholeRunBattlesTest {
protected:
    static constexpr const char* kSalt = "wr#5Lp";
    void SetUp() override {
        EngineFixture::SetUp();
        World(true, false);
    }
    void Connect() override {
        NetSettings::Get().signSalt = kSalt;
        NetSettings::Get().playerId = []() -> std::optional<std::string> { return "sample1"; };
        // The wait overlay's template uses the client's components: registered here as at start-up, not left
        // to whichever test ran before.
        RegisterCoreComponents();
        QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab"));
        // The start-up's send and reply registration, counted so the pump knows what is still in flight.
        auto send = AppHooks().RequireInfo;
        AppHooks().RequireInfo = [this, send](const std::string& name, const NetBody* body, bool wait) {
            sent += 1;
            send(name, body, wait);
        };
        auto op = AppHooks().OpEvent;
        AppHooks().OpEvent = [this, op](const std::string& name, std::function<void(const NetBody&)> h, bool replace) {
            op(name, [this, h](const NetBody& b) {
                delivered += 1;
                h(b);
            }, replace);
        };
        loopback.SetHandler([this](const LoopbackRequest& r, LoopbackGameServer& s) {
            // The reply is counted before the request, so a request seen answered has its reply counted.
            if (auto reply = RunServerReply(r.name, r.body, 3)) {
                expected.fetch_add(1);
                if (!s.Send(reply->first, reply->second)) expected.fetch_sub(1);
            }
            received.fetch_add(1);
        });
        bool ok = false;
        QNetMng::Instance().ConnectInfo("127.0.0.1", loopback.Port(), [&ok](bool r) { ok = r; });
        ASSERT_TRUE(loopback.WaitForConnections(1));
        for (int i = 0; i < 5000 && QNetMng::Instance().QueuedCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step(1);
        ASSERT_TRUE(ok);
    }
    void TearDown() override {
        QNetMng::Instance().ClearInfo();
        WholeRunBattlesTest::TearDown();
    }
    // True while a request waits for its answer or an answer for its delivery (a frame is stepped).
    bool Pump() {
        if (received.load() >= sent && delivered >= expected.load() && QNetMng::Instance().QueuedCount() == 0) return false;
        if (++pumps > 20000) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        Step(1);
        return true;
    }

    LoopbackGameServer loopback{LoopbackGameServer::Options{kSalt}};
    std::atomic<int> received{0};
    std::atomic<int> expected{0};
    int sent = 0;
    int delivered = 0;
    int pumps = 0;
};

TEST_F(WholeRunBattlesLoopbackTest, AStrongPartyWinsTheRunAgainstTheLoopbackServer) {
    RunSetup s = Setup(1);
    s.pump = [this] { return Pump(); };
    const RunOutcome out = RunDriver::Play(s);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_TRUE(out.entered);
    EXPECT_TRUE(out.won) << out.LogText();
    EXPECT_EQ(out.floors, 2);
    EXPECT_EQ(out.battlesWon, out.battles);
    std::vector<std::string> names;
    for (const auto& r : loopback.Requests())
        if (names.empty() || names.back() != r.name) names.push_back(r.name);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "EnterDreamlandReq");
    EXPECT_EQ(names.back(), "EndDreamlandReq");
    int reports = 0;
    for (const auto& r : loopback.Requests()) {
        EXPECT_TRUE(r.signatureValid) << r.name;
        reports += r.name == "DreamlandBattleReq";
    }
    EXPECT_EQ(reports, out.battles);
    EXPECT_FALSE(DreamMapMng::Instance().OnDreaming());
}

}  // namespace
}  // namespace Velmora::Test
