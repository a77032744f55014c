// The node-change records: which neighbours a finished node opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "map/MapItemData.h"
#include "map/MapTestKit.h"
#include "run/RunNodeSave.h"
#include "run/RunServices.h"

namespace Velmora::Test {
namespace {

class RunNodeSaveTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        auto run = Run(1, 1, 424242);
        Current(gen, run->GetFloorSeed());
        gen.Init(run, false);
    }
    void TearDown() override {
        ResetRunServices();
        MapFixture::TearDown();
    }
    // A valid node with an event and at least one path neighbour with an event.
    MapItemPtr NodeWithNeighbours() {
        for (const auto& [pos, node] : gen.DicMapInfo())
            if (node->Valid && node->EventData && !node->GetRealNeighbours().Empty()) {
                bool all = true;
                for (const auto& [dir, p] : node->GetRealNeighbours()) {
                    auto n = gen.GetItemData(p);
                    all = all && n && n->EventData;
                }
                if (all) return node;
            }
        return nullptr;
    }
    MapGenTool gen;
};

TEST_F(RunNodeSaveTest, FinishedNodeOpensClosedAndHalfOpenNeighboursInTableOrder) {
    auto node = NodeWithNeighbours();
    ASSERT_TRUE(node);
    std::vector<MapItemPos> want{node->Pos};
    int i = 0;
    for (const auto& [dir, p] : node->GetRealNeighbours()) {
        gen.GetItemData(p)->EventData->SetState(i++ % 2 ? eMapEventState::OpenHalf : eMapEventState::NoOpen);
        want.push_back(p);
    }
    node->EventData->SetState(eMapEventState::FinishSusCanClick);
    const auto records = CubeInfoRecords(node.get(), gen, false, false);
    std::vector<MapItemPos> got;
    for (const auto& r : records) got.push_back(r.pos);
    EXPECT_EQ(got, want);
    for (size_t k = 1; k < records.size(); ++k) EXPECT_EQ(records[k].state, 2);
    // Already open neighbours are not sent again.
    EXPECT_EQ(CubeInfoRecords(node.get(), gen, false, false).size(), 1u);

    std::vector<std::string> sent;
    RunHooks().Send = [&](const std::string& name, const Json::Value& body) { sent.push_back(name + body.dump()); };
    node->SetNoSendServer();
    SaveCubeInfo(node.get(), gen, 1, false, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(CubeInfoRecords(node.get(), gen, false, false).empty());
}

TEST_F(RunNodeSaveTest, ForcedChallengeStatesOpenNothingAndPeakOpensTheNextOfTheRow) {
    auto node = NodeWithNeighbours();
    ASSERT_TRUE(node);
    for (const auto& [dir, p] : node->GetRealNeighbours()) gen.GetItemData(p)->EventData->SetState(eMapEventState::NoOpen);
    node->EventData->SetState(eMapEventState::FinishForceInChallenge);
    EXPECT_EQ(CubeInfoRecords(node.get(), gen, false, true).size(), 1u);

    MapItemPtr first, next;
    for (const auto& [pos, n] : gen.DicMapInfo()) {
        auto right = gen.GetItemData(MapItemPos(pos.X, pos.Y + 1));
        if (n->EventData && right && right->EventData) {
            first = n;
            next = right;
            break;
        }
    }
    ASSERT_TRUE(first);
    next->EventData->SetState(eMapEventState::OpenHalf);
    first->EventData->SetState(eMapEventState::FinishSusNoClick);
    const auto records = CubeInfoRecords(first.get(), gen, true, false);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].pos, next->Pos);
    EXPECT_EQ(next->EventData->State, eMapEventState::Opened);
}

// A body made with room for its keys writes as the plain object does, and the values already in stay where
// they are as keys are added (a big text is not copied again for each key after it).
TEST(RunRequestBodyTest, KeysAddedKeepTheirOrderAndTheValuesAlreadyIn) {
    struct Case {
        std::size_t room;
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {1, {"BossId"}},
        {2, {"PlayerInfo", "DreamlandType"}},
        {7, {"DreamlandType", "Tid", "MapIndex", "TeamIndex", "DreamInfo", "PlayerInfo", "Floor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.front());
        Json::Value body = RequestBody(c.room);
        Json::Value plain = Json::Value::object();
        ASSERT_TRUE(body.is_object());
        EXPECT_TRUE(body.empty());
        const Json::Value* first = nullptr;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const std::string value = std::string(64, static_cast<char>('a' + i));
            body[c.keys[i]] = value;
            plain[c.keys[i]] = value;
            if (i == 0) first = &body[c.keys[0]];
            EXPECT_EQ(&body[c.keys[0]], first) << "after " << c.keys[i];
        }
        EXPECT_EQ(body.dump(), plain.dump());
    }
}

}  // namespace
}  // namespace Velmora::Test
