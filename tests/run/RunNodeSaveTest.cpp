// The node-change records: which neighbours a finished node opens.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Velmora::Test
