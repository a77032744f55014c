// A stored run resumed after a restart of the client shows the floor the player left, whatever the
// process had generated before it: the same cells, colours, distances, paths, events and node states.
// The client's own providers over the shipped content; only the screen and the server are stand-ins.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "engine/Files.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/GameMng.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"

namespace Velmora::Test {
namespace {

// The Game scene's dialogs answered as a player starting on the first floor would.
class StartingGameView : public IGameView {
public:
    void ShowConfirm(const std::string&, const std::string&, const std::string&, std::function<void()> ok) override {
        if (ok) ok();
    }
    void OpenFloorPicker(int, std::function<void(int)> picked) override {
        if (picked) picked(1);
    }
};

// What a node shows on the map.
struct Shown {
    bool valid = false;
    bool white = false;
    int distance = 0;
    int type = 0;
    int state = 0;
    int finished = 0;
    std::string paths;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << (s.valid ? "valid" : "off") << (s.white ? " white" : " dark") << " d" << s.distance << " type "
              << s.type << " state " << s.state << " x" << s.finished << " paths " << s.paths;
}

std::map<std::string, Shown> Floor(const MapGenTool& tool) {
    std::map<std::string, Shown> out;
    for (const auto& [pos, node] : tool.DicMapInfo()) {
        Shown s;
        s.valid = node->Valid;
        s.white = node->IsWhite;
        s.distance = node->Distance;
        if (const auto& ev = node->EventData) {
            s.type = static_cast<int>(ev->Type);
            s.state = static_cast<int>(ev->State);
            s.finished = ev->FinshCount;
        }
        for (const auto& [dir, p] : node->GetRealNeighbours()) s.paths += std::to_string(static_cast<int>(dir)) + p.ToString() + " ";
        out[pos.ToString()] = s;
    }
    out["start"].paths = tool.GetStartPos().ToString();
    out["end"].paths = tool.GetEndData() ? tool.GetEndData()->Pos.ToString() : "none";
    return out;
}

class ResumeAfterRestartTest : public EngineFixture {
protected:
    void TearDown() override {
        ResetClientHooks();
        EngineFixture::TearDown();
    }
    // A fresh process: the client's providers, the shipped content, the sample player, the server in
    // process and the scene switch; nothing generated yet.
    void Restart() {
        ResetWorld();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
        InstallProviders();
        ASSERT_TRUE(LoadContentTemplates());
        auto player = SamplePlayer();
        ASSERT_TRUE(player);
        player->Ap->Num = 100;
        GamePlayerMng::Instance().Init(player);
        server = InProcessRunServer{};
        server.Install();
        InstallRunSceneSwitch();
        DreamMapMng::Instance().SetView(nullptr);
        GameMng::Instance().SetView(std::make_shared<StartingGameView>());
        DreamMapMng::Instance().Init();
    }
    void Pump() {
        for (int i = 0; i < 1000 && server.Pump(); ++i) {
        }
    }
    void StartRun(std::int64_t clock) {
        DreamMapHooks().ClockTicks = [clock] { return clock; };
        GameMng::Instance().WantStartDream(std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1));
        Pump();
    }
    // Finishes the first `count` open nodes of the floor, as played nodes are (saved and accepted).
    void FinishOpenNodes(int count) {
        auto& mng = DreamMapMng::Instance();
        for (int done = 0; done < count; ++done) {
            std::shared_ptr<MapItemData> open;
            for (const auto& [pos, node] : mng.GenTool()->DicMapInfo())
                if (node->Valid && node->EventData && node->EventData->State == eMapEventState::Opened) {
                    open = node;
                    break;
                }
            if (!open) return;
            mng.FinishMapEvent(open->Pos, eMapEventState::FinishSusNoClick, true);
            Pump();
        }
    }

    InProcessRunServer server;
};

TEST_F(ResumeAfterRestartTest, TheFloorLeftIsTheFloorResumedWhateverCameBefore) {
    int differing = 0, floors = 0, withHistory = 0, white = 0, cells = 0;
    for (std::int64_t seed = 638000000000000000; seed < 638000000000000000 + 40 * 7919; seed += 7919) {
        SCOPED_TRACE(seed);
        Restart();
        // Before: another run's floor, then this run's first floor, all on the process's one generator.
        StartRun(seed * 3 + 1);
        ASSERT_TRUE(DreamMapMng::Instance().OnDreaming());
        DreamMapMng::Instance().Exit();
        StartRun(seed);
        ASSERT_TRUE(DreamMapMng::Instance().OnDreaming());
        FinishOpenNodes(2);
        DreamMapMng::Instance().RequireEnterNextFloor();
        Pump();
        ASSERT_EQ(DreamMapMng::Instance().Info->CurFloor, 2);
        FinishOpenNodes(3);
        const auto left = Floor(*DreamMapMng::Instance().GenTool());
        const auto* refused = DreamMapMng::Instance().GenTool()->NoEffectPos();
        withHistory += refused && !refused->empty();
        for (const auto& [pos, shown] : left) {
            white += shown.white;
            cells += shown.valid;
        }
        const auto mapHalf = GamePlayerMng::Instance().GetDreamlandMap(1);
        const auto playerHalf = GamePlayerMng::Instance().GetDreamlandPlayer(1);
        ASSERT_TRUE(mapHalf && playerHalf);
        const std::string mapText = mapHalf->dump(), playerText = playerHalf->dump();

        // After the restart: the server hands both halves back with the player record.
        Restart();
        GamePlayerMng::Instance().SetDreamlandMap(mapText, 1);
        GamePlayerMng::Instance().SetDreamlandPlayer(playerText, 1);
        DreamMapMng::Instance().Enter(nullptr);
        ASSERT_TRUE(DreamMapMng::Instance().OnDreaming());
        EXPECT_TRUE(server.requests.empty()) << "a resume asks the server nothing";
        const auto resumed = Floor(*DreamMapMng::Instance().GenTool());
        ++floors;
        if (resumed != left) ++differing;
        for (const auto& [pos, shown] : left) EXPECT_EQ(resumed.at(pos), shown) << pos;
    }
    EXPECT_EQ(differing, 0) << "of " << floors << " floors";
    // The generator had refused cells on earlier floors, and the floors are not all of one colour.
    EXPECT_GT(withHistory, floors / 2);
    EXPECT_GT(white, 0);
    EXPECT_LT(white, cells);
}

}  // namespace
}  // namespace Velmora::Test
