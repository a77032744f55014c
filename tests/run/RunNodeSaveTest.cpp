// The node-change records: which neighbours a finished node opens.
#include <gtest/gtest.h>

#include "map/MapItemData.h"
#include "map/MapTestKit.h"
#include "run/RunNodeSave.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"

namespace Velmora::Test {
namespace {

// Checks which records CubeInfoRecords builds for a changed node and what SaveCubeInfo sends from
// them. Each test picks a node on a map generated from a fixed seed, sets the states around it by
// hand and then asks for records. Building records also changes the map, because the neighbours it
// opens become Opened, so the order of the calls matters and a repeated call yields fewer records.
class RunNodeSaveTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        auto run = Run(1, 1, 424242);
        Current(gen, run->GetFloorSeed());
        gen.Init(run, false);
    }
    void TearDown() override {
        // The tests install Send lambdas that capture their locals by reference, so the hook must
        // not outlive the test.
        ResetRunServices();
        MapFixture::TearDown();
    }
    // A valid node with an event and at least one path neighbour with an event.
    MapItemPtr NodeWithNeighbours() {
        for (const auto& [pos, node] : gen.DicMapInfo())
            if (node->Valid && node->EventData && !node->GetRealNeighbours().Empty()) {
                // One path neighbour without data or an event rules the node out, since the tests
                // use every neighbour's EventData unchecked.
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
        // States alternate from NoOpen: neighbours 0 and 2 start closed, 1 starts half open. A
        // node with a single neighbour tries only the closed case.
        gen.GetItemData(p)->EventData->SetState(i++ % 2 ? eMapEventState::OpenHalf : eMapEventState::NoOpen);
        want.push_back(p);
    }
    node->EventData->SetState(eMapEventState::FinishSusCanClick);
    const auto records = CubeInfoRecords(node.get(), gen, false, false);
    std::vector<MapItemPos> got;
    for (const auto& r : records) got.push_back(r.pos);
    EXPECT_EQ(got, want);
    // Starts at 1 because record 0 is the node itself, which keeps its finish state.
    for (size_t k = 1; k < records.size(); ++k) EXPECT_EQ(records[k].state, 2);
    // Already open neighbours are not sent again.
    EXPECT_EQ(CubeInfoRecords(node.get(), gen, false, false).size(), 1u);

    std::vector<std::string> sent;
    RunHooks().Send = [&](const std::string& name, const Json::Value& body) { sent.push_back(name + body.dump()); };
    // From here the node yields no records at all, not even its own, so the save has nothing to
    // send.
    node->SetNoSendServer();
    SaveCubeInfo(node.get(), gen, 1, false, false);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(CubeInfoRecords(node.get(), gen, false, false).empty());
}

TEST_F(RunNodeSaveTest, ForcedChallengeStatesOpenNothingAndPeakOpensTheNextOfTheRow) {
    auto node = NodeWithNeighbours();
    ASSERT_TRUE(node);
    // Every neighbour is closed and could be opened, so the single record below is due to the
    // forced state and the challenge flag.
    for (const auto& [dir, p] : node->GetRealNeighbours()) gen.GetItemData(p)->EventData->SetState(eMapEventState::NoOpen);
    node->EventData->SetState(eMapEventState::FinishForceInChallenge);
    EXPECT_EQ(CubeInfoRecords(node.get(), gen, false, true).size(), 1u);

    MapItemPtr first, next;
    for (const auto& [pos, n] : gen.DicMapInfo()) {
        // In peak mode the node to open is the one at Y + 1 with the same X, for example (2,4)
        // after (2,3), whether or not a path joins them.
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

TEST_F(RunNodeSaveTest, MessagesInARowEachCarryTheirOwnRecordsAndType) {
    auto node = NodeWithNeighbours();
    ASSERT_TRUE(node);
    std::vector<MapItemPtr> nodes{node};
    for (const auto& [dir, p] : node->GetRealNeighbours()) {
        gen.GetItemData(p)->EventData->SetState(eMapEventState::NoOpen);
        nodes.push_back(gen.GetItemData(p));
    }
    node->EventData->SetState(eMapEventState::FinishSusCanClick);
    std::vector<std::pair<std::string, Json::Value>> sent;
    RunHooks().Send = [&](const std::string& name, const Json::Value& body) { sent.emplace_back(name, body); };
    // A long text (the node and the neighbours it opens), a short one (nothing left to open), then a nested
    // message sent from inside a send, which must not touch the body being sent.
    SaveCubeInfo(node.get(), gen, 3, false, false);
    // The first save already opened the neighbours, so this message carries the node alone.
    SaveCubeInfo(node.get(), gen, 7, false, false);
    bool nested = false;
    std::vector<std::string> seen;
    RunHooks().Send = [&](const std::string& name, const Json::Value& body) {
        sent.emplace_back(name, body);
        if (nested) return;
        // Set before the nested save, whose own send comes back into this lambda and would
        // otherwise recurse without end.
        nested = true;
        SaveCubeInfo(node.get(), gen, 9, false, false);
        // Dumped after the nested save returns, to compare with the copy taken before it. A body
        // overwritten by the inner message would differ.
        seen.push_back(body.dump());
    };
    SaveCubeInfo(node.get(), gen, 5, false, false);

    std::vector<CacheOpInfo> all;
    // Built from the live nodes after all the sends. This still matches the first message because
    // the later saves change no state.
    for (const auto& n : nodes) all.push_back(MakeCacheOpInfo(*n));
    const std::vector<CacheOpInfo> own{MakeCacheOpInfo(*node)};
    struct Want {
        std::string text;
        int type;
    };
    // Type 5 comes before 9 because the outer message is recorded before it triggers the nested
    // one.
    const std::vector<Want> want{{OpInfoListText(all), 3}, {OpInfoListText(own), 7}, {OpInfoListText(own), 5},
                                 {OpInfoListText(own), 9}};
    ASSERT_EQ(sent.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        Json::Value body = Json::Value::object();
        body["OpInfo"] = want[i].text;
        body["DreamlandType"] = want[i].type;
        EXPECT_EQ(sent[i].first, "SetDreamlandOpInfoReq");
        EXPECT_EQ(sent[i].second.dump(), body.dump());
        EXPECT_TRUE(sent[i].second["OpInfo"].is_string());
        // Signed and unsigned integers dump to the same text, so the comparison above can't tell
        // them apart and the stored type is checked separately.
        EXPECT_TRUE(sent[i].second["DreamlandType"].is_number_integer() &&
                    !sent[i].second["DreamlandType"].is_number_unsigned());
    }
    EXPECT_EQ(seen, std::vector<std::string>{sent[2].second.dump()});
}

}  // namespace
}  // namespace Velmora::Test
