// Grid geometry, positions, edges and nodes of a floor map.
#include <gtest/gtest.h>

#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/MapTestKit.h"

namespace Velmora::Test {
namespace {

using D = eMapDir;

// One generator, set up for a single run and made current, answers the tests' questions about the
// grid; the helpers flatten a node's answers into plain lists that can be compared whole.
class MapGridTest : public MapFixture {
protected:
    void SetUp() override {
        // The base set-up resets the map services and loads the tables, so Init and the hooks that
        // Current fills have to come after it.
        MapFixture::SetUp();
        tool.Init(Run(1, 1, 5), false);
        // The hook holds a reference to the tool rather than a copy, so the tool has to live as
        // long as the test.
        Current(tool, kFloorSeed);
        log.Clear();
    }
    // Keeps the order in which the node hands out its neighbours, so a comparison checks order as
    // well as content.
    std::vector<std::pair<D, MapItemPos>> Grid(int x, int y) {
        std::vector<std::pair<D, MapItemPos>> out;
        for (const auto& [d, p] : tool.GetItemData({x, y})->GetCanNeighbours()) out.emplace_back(d, p);
        return out;
    }
    std::vector<MapItemPos> Column(int x, int y) {
        std::vector<MapItemPos> out;
        for (const auto& n : tool.GetItemData({x, y})->GetPosInSameColumn()) out.push_back(n->Pos);
        return out;
    }
    static constexpr std::int64_t kFloorSeed = 1000;
    MapGenTool tool;
};

TEST(MapItemPosTest, DefaultPositionEqualityAndText) {
    EXPECT_EQ(MapItemPos::DefaultPos(), MapItemPos(-1, -1));
    EXPECT_EQ(MapItemPos::pos.ToString(), "-1_-1");
    EXPECT_EQ(MapItemPos(2, 5).ToString(), "2_5");
    EXPECT_NE(MapItemPos(2, 5), MapItemPos(5, 2));
    EXPECT_NE(MapItemPosHash{}(MapItemPos(1, 2)), MapItemPosHash{}(MapItemPos(2, 1)));
}

TEST(MapItemPosTest, AnEdgeEqualsItsReverseOnly) {
    const MapItemPos a(1, 2), b(2, 2);
    // Equality is crosswise, one edge's start against the other's end: (1,2)-(2,2) equals
    // (2,2)-(1,2), but not an edge that runs the same way.
    EXPECT_TRUE(MapItemEdage(a, b) == MapItemEdage(b, a));
    EXPECT_FALSE(MapItemEdage(a, b) == MapItemEdage(a, b));
    EXPECT_TRUE(MapItemEdage(a, b) != MapItemEdage(a, b));
    EXPECT_FALSE(MapItemEdage(a, a) != MapItemEdage(a, a));  // a loop is its own reverse
}

TEST(MapItemPosTest, RowOffsetsAndOppositeDirections) {
    // Indexed by row: the column shift to the left neighbour in the next row (top) or the previous
    // one (bottom); the right neighbour is one column further. Node (2,2) has -1 for both, giving
    // columns 1 and 2 in rows 3 and 1.
    const int top[] = {0, 0, -1, -1, 0}, bottom[] = {0, -1, -1, 0, 0};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(MapGenTool::GetTopOffest(r), top[r]) << r;
        EXPECT_EQ(MapGenTool::GetBottomOffest(r), bottom[r]) << r;
    }
    EXPECT_EQ(MapGenTool::TransMapDir(D::TopLeft), D::BottomRight);
    EXPECT_EQ(MapGenTool::TransMapDir(D::TopRight), D::BottomLeft);
    EXPECT_EQ(MapGenTool::TransMapDir(D::BottomLeft), D::TopRight);
    EXPECT_EQ(MapGenTool::TransMapDir(D::None), D::None);
    EXPECT_EQ(MapGenTool::TransMapDir(static_cast<D>(7)), D::None);
}

TEST_F(MapGridTest, GridNeighboursInDirectionOrder) {
    using V = std::vector<std::pair<D, MapItemPos>>;
    // Rows 1 and 3 end at column 4, one short of row 2, so the last node of row 2 has no
    // right-hand neighbours.
    EXPECT_EQ(Grid(2, 5), (V{{D::TopLeft, {3, 4}}, {D::BottomLeft, {1, 4}}}));
    EXPECT_EQ(Grid(4, 3), (V{{D::BottomLeft, {3, 3}}, {D::BottomRight, {3, 4}}}));
    EXPECT_EQ(Grid(2, 0), (V{{D::TopRight, {3, 0}}, {D::BottomRight, {1, 0}}}));
    EXPECT_EQ(Grid(0, 0), (V{{D::TopLeft, {1, 0}}, {D::TopRight, {1, 1}}}));
    EXPECT_EQ(Grid(2, 2), (V{{D::TopLeft, {3, 1}}, {D::TopRight, {3, 2}}, {D::BottomLeft, {1, 1}},
                             {D::BottomRight, {1, 2}}}));
}

TEST_F(MapGridTest, NodesInTheSameColumn) {
    using V = std::vector<MapItemPos>;
    // Row 2 counts one column higher than rows 0 and 4 at the same place, so (2,3) pairs with
    // (0,2) and (4,2). For (2,0) that would be column -1 and for (2,5) column 4, which those rows
    // lack.
    EXPECT_EQ(Column(2, 0), V{});
    EXPECT_EQ(Column(2, 5), V{});
    EXPECT_EQ(Column(0, 3), (V{{4, 3}, {2, 4}}));
    EXPECT_EQ(Column(1, 2), (V{{3, 2}}));
    EXPECT_EQ(Column(2, 3), (V{{0, 2}, {4, 2}}));
    EXPECT_EQ(Column(4, 0), (V{{0, 0}, {2, 1}}));
}

TEST_F(MapGridTest, NodeSeedsFollowTheFloorSeed) {
    EXPECT_EQ(tool.GetItemData({0, 0})->GetSeed(), kFloorSeed);
    // The three values fit floor seed + 30 * row + 2 * column: 4 * 30 + 3 * 2 = 126, and the
    // default position (-1,-1) gives -32.
    EXPECT_EQ(tool.GetItemData({4, 3})->GetSeed(), kFloorSeed + 126);
    EXPECT_EQ(MapItemData().GetSeed(), kFloorSeed - 32);
}

TEST_F(MapGridTest, ASecondPathNeighbourInADirectionIsRefused) {
    MapItemData node(MapItemPos{1, 1});
    node.SetRealNeighbours(D::TopLeft, {2, 1});
    // The first neighbour stays in place; the second call changes nothing but the log.
    node.SetRealNeighbours(D::TopLeft, {2, 2});
    EXPECT_EQ(node.GetRealNeighbours(D::TopLeft), MapItemPos(2, 1));
    EXPECT_EQ(Errors(), std::vector<std::string>{"已经有: TopLeft的邻居了"});

    log.Clear();
    // With this hook answering true the same refused call stays silent.
    MapHooks().IsChallengeEvent = [](int) { return true; };
    node.SetRealNeighbours(D::TopLeft, {2, 2});
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(node.GetRealNeighbours(D::BottomLeft), MapItemPos::pos);
}

TEST(MapItemDataTest, GridAndDetachedNodes) {
    MapItemData grid(MapItemPos{3, 2});
    EXPECT_TRUE(grid.Valid);
    EXPECT_EQ(grid.Distance, -1);
    EXPECT_TRUE(grid.IsSendServer);
    EXPECT_FALSE(grid.IsWhite);
    // While a node is invalid SetDistance has no effect, so the -1 survives the 5 until the node
    // is valid again.
    grid.SetValid(false);
    grid.SetDistance(5);
    EXPECT_EQ(grid.Distance, -1);
    grid.SetValid(true);
    grid.SetDistance(5);
    EXPECT_EQ(grid.Distance, 5);

    // A node built without a position starts invalid and with distance 0, not the -1 of a grid
    // node.
    MapItemData detached;
    EXPECT_EQ(detached.Pos, MapItemPos::pos);
    EXPECT_FALSE(detached.Valid);
    EXPECT_EQ(detached.Distance, 0);
    EXPECT_TRUE(detached.GetCanNeighbours().Empty());
    EXPECT_EQ(detached.GetRealNeighbours(D::TopRight), MapItemPos::pos);
    detached.SetNoSendServer();
    EXPECT_FALSE(detached.IsSendServer);
    detached.setWeaponExtraInfo({3, 4});
    EXPECT_TRUE(detached.useWeaponGen);
    EXPECT_EQ(detached.weaponExtraInfo, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace Velmora::Test
