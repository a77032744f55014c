// A whole normal run through the real message layer against the loopback game server: started at the
// Game scene's gates, the run's requests framed, signed and sent, the server's replies delivered frame by
// frame; every event is finished and every battle won at once; two floors, then the end of the run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "run/DreamMapTestKit.h"
#include "run/RunRecords.h"
#include "support/LoopbackGameServer.h"

namespace Velmora::Test {
namespace {

// One constant feeds both the client's signing settings and the loopback server's options; the
// signature check at the end of the test depends on the two agreeing.
constexpr const char* kSalt = "wr#5Lp";

// Finishes an event inside the call that would open its panel, so a clicked node needs no further
// input. Battles take another route, through the StartBattle hook and pendingWin.
class FinishAtOnceView : public IDreamMapView {
public:
    void OpenEventPanel(const std::string&, std::shared_ptr<MapItemData> node) override {
        DreamMapMng::Instance().FinishMapEvent(node->Pos, eMapEventState::FinishSusNoClick, true);
    }
};

// The win panel's card choice, declined at once (this run has no panels).
class DeclineCards : public IMapEventChoosers {
public:
    // The callback may be empty, hence the check; a null card is the answer for taking none.
    void RealShowCardInfo(int, std::int64_t, bool, eMapEventEffectType, const std::string&, bool, CardChosen chosen) override {
        if (chosen) chosen(nullptr);
    }
};

// Connects the run's hooks to the message layer and tracks the traffic with two pairs of counters:
// sentCount against received for requests, expected against delivered for replies. A test acts on
// the map, then calls Settle, which steps frames until both pairs match. The server handler
// changes the atomic pair while Settle reads it; sentCount and delivered are plain ints, so keep
// them out of that handler.
class WholeRunLoopbackTest : public RunCtlFixture {
protected:
    void SetUp() override {
        RunCtlFixture::SetUp();
        MapEventHooks().choosers = std::make_shared<DeclineCards>();
        NetSettings::Reset();
        NetSettings::Get().signSalt = kSalt;
        NetSettings::Get().playerId = []() -> std::optional<std::string> { return "p1"; };
        QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab"));
        Mng().SetView(std::make_shared<FinishAtOnceView>());
        server.SetHandler([this](const LoopbackRequest& r, LoopbackGameServer& s) {
            const auto& b = r.body;
            std::string name;
            Json::Value reply;
            // Both enter requests get their own DreamInfo echoed back, so the floor the client
            // receives is the one it sent. A request name without a branch here gets no reply but
            // still counts as received.
            if (r.name == "EnterDreamlandReq" || r.name == "EnterNextFloorReq") {
                name = "InitDreamlandFloorRes", reply = {{"DreamInfo", b.value("DreamInfo", "")}};
            } else if (r.name == "SetDreamlandOpInfoReq") {
                name = "SetDreamlandOpInfoRes", reply = {{"Result", 1}, {"DreamlandType", b.value("DreamlandType", 1)}};
            } else if (r.name == "EndDreamlandReq") {
                name = "EndDreamlandRes", reply = {{"DreamlandType", b.value("DreamlandType", 1)},
                                                   {"Drop", {{"Items", Json::Value::array()}}},
                                                   {"DreamlandAchieve", Json::Value::array()},
                                                   {"LastDreamlandGold", 3}};
            }
            // The reply is counted before the request, so a request seen answered has its reply counted.
            if (!name.empty()) {
                expected.fetch_add(1);
                // A failed send takes its count back; otherwise Settle would wait for a reply that
                // cannot arrive and run out of rounds.
                if (!s.Send(name, reply)) expected.fetch_sub(1);
            }
            received.fetch_add(1);
        });
        // The run's requests and replies go through the message layer, as at start-up.
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool wait) {
            // Each request through this hook counts, with or without a body. One sent past the
            // hook would be missed, and Settle could then return too early.
            sentCount += 1;
            if (body) QNetMng::Instance().RequireInfo(name, *body, wait);
            else QNetMng::Instance().RequireInfo(name, wait);
        };
        // Forwards to the hook above instead of calling the message layer itself, so the run's own
        // sends are counted too.
        RunHooks().Send = [](const std::string& name, const Json::Value& body) { AppHooks().RequireInfo(name, &body, true); };
        for (auto& [name, h] : handlers) {
            // The shared function's address serves as the handler's identity, and the lambda that
            // is registered holds a reference to it, so the address stays valid as long as that
            // lambda exists.
            auto fn = std::make_shared<std::function<void(const NetBody&)>>([this, h](const NetBody& b) {
                delivered += 1;
                h(b);
            });
            QNetMng::Instance().OpEvent(name, NetHandler(fn.get(), "run", [fn](const NetBody& b) { (*fn)(b); }), false);
        }
        // Only parks the node. Settle applies the win later, after the click that started the
        // battle has returned.
        DreamMapHooks().StartBattle = [this](std::shared_ptr<MapItemData> node) { pendingWin = std::move(node); };
        GameMngHooks().EnterScene = [](eSceneType t, SceneDataPtr d) {
            if (t == eSceneType::Dream) DreamMapMng::Instance().Enter(d);
        };
        bool ok = false;
        QNetMng::Instance().ConnectInfo("127.0.0.1", server.Port(), [&ok](bool r) { ok = r; });
        ASSERT_TRUE(server.WaitForConnections(1));
        // Waits up to 5000 sleeps of 1 ms for something to be queued; the single step after it
        // must then run the connect callback, or ok stays false and the set-up fails.
        for (int i = 0; i < 5000 && QNetMng::Instance().QueuedCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step(1);
        ASSERT_TRUE(ok);
    }
    // Clears the connection before resetting the settings and wait overlay it was given, and
    // leaves the base fixture's teardown for last, the reverse of SetUp.
    void TearDown() override {
        ResetMapEventServices();
        QNetMng::Instance().ClearInfo();
        NetSettings::Reset();
        QWaitSerUIMng::SetUI(nullptr);
        RunCtlFixture::TearDown();
    }
    // Frames until every request was answered and every answer delivered.
    bool Settle() {
        // Each round either wins a parked battle or steps one frame, so false means 5000 rounds
        // passed without the traffic coming to rest.
        for (int i = 0; i < 5000; ++i) {
            if (pendingWin) {
                auto node = std::move(pendingWin);
                // Emptied before BattleWin, so that a battle parked during that call would not be
                // wiped afterwards.
                pendingWin.reset();
                Mng().BattleWin(node, DreamPlayerMng::Instance().GetCurHp());
                continue;
            }
            // The order of the reads matters: received first, then expected. After one enter
            // request sentCount is 1; once received reads 1, expected is already 1, so with
            // delivered at 0 the loop goes on until the reply has been handled.
            if (received.load() >= sentCount && delivered >= expected.load() && QNetMng::Instance().QueuedCount() == 0)
                return true;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    LoopbackGameServer server{LoopbackGameServer::Options{kSalt}};
    std::atomic<int> received{0};
    std::atomic<int> expected{0};
    int sentCount = 0;
    int delivered = 0;
    std::shared_ptr<MapItemData> pendingWin;
};

TEST_F(WholeRunLoopbackTest, ANormalRunAgainstTheLoopbackServer) {
    auto start = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
    GameMng::Instance().WantStartDream(start);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Mng().OnDreaming());
    ASSERT_TRUE(DreamMapMng::StoredMap(1)) << "the server's map half is stored";
    int floors = 0;
    bool ended = false;
    for (int steps = 0; steps < 200 && !ended; ++steps) {
        // Refilled at every step so that health lost in events cannot add up over the run; Settle
        // passes the current health to BattleWin.
        DreamPlayerMng::Instance().playerData->baseInfo.UserHp = 100;
        // An open end point means the floor is done. It is counted before leaving, so the last
        // floor is included: floors becomes 1 on the way to the next floor and 2 when the run is
        // won.
        if (Mng().GenTool()->GetEndPointOpen()) {
            ++floors;
            if (Mng().IsWinDream()) {
                Mng().EndDreamGame(true, true, -1);
                ended = true;
            } else {
                Mng().RequireEnterNextFloor();
            }
            ASSERT_TRUE(Settle());
            continue;
        }
        std::shared_ptr<MapItemData> next;
        // Takes the first valid node in the map's order whose event is Opened; finding none while
        // the end point is closed means the run is stuck, and the test fails.
        for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
            if (node->Valid && node->EventData && node->EventData->State == eMapEventState::Opened) {
                next = node;
                break;
            }
        ASSERT_TRUE(next) << "no open node on floor " << Mng().Info->CurFloor;
        Mng().MapEventClick(next, 0);
        ASSERT_TRUE(Settle());
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(floors, 2);
    EXPECT_FALSE(DreamMapMng::StoredMap(1)) << "the end panel emptied the halves";
    // The 3 is the LastDreamlandGold the handler puts in its end reply, so this shows that the
    // reply's body reached the run.
    EXPECT_EQ(Mng().lastGold, 3);
    std::vector<std::string> names;
    // Repeats in a row collapse into one name, so A, B, B, C becomes A, B, C; only the first and
    // last names are checked.
    for (const auto& r : server.Requests())
        if (names.empty() || names.back() != r.name) names.push_back(r.name);
    EXPECT_EQ(names.front(), "EnterDreamlandReq");
    EXPECT_EQ(names.back(), "EndDreamlandReq");
    for (const auto& r : server.Requests()) EXPECT_TRUE(r.signatureValid) << r.name;
}

}  // namespace
}  // namespace Velmora::Test
