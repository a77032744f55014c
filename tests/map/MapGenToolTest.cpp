// The shape of generated floors: cells, connectivity, path tree, start and end, reproducibility.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "map/MapPrint.h"
#include "map/MapTestKit.h"

namespace Velmora::Test {
namespace {

using MapShapeTest = MapFixture;

// Figures taken from a finished floor by Measure. The flag starts as true and can just be lowered,
// so a floor with no removed cells passes it.
struct Shape {
    int valid = 0;
    int edges = 0;
    int reached = 0;
    bool invalidTouchValid = true;
    int maxDistance = 0;
};

Shape Measure(const MapGenTool& tool) {
    Shape s;
    const auto& nodes = tool.DicMapInfo();
    for (const auto& [pos, node] : nodes) {
        if (!node->Valid) continue;
        ++s.valid;
        // Each path link is listed at both of its nodes, so the sum is twice the number of links
        // and is halved after the loop.
        s.edges += static_cast<int>(node->GetRealNeighbours().Count());
        s.maxDistance = std::max(s.maxDistance, node->Distance);
    }
    s.edges /= 2;
    // Reachability through grid neighbours, independent of the generator's own walk.
    std::set<std::pair<int, int>> seen;
    // A breadth-first walk from the start over valid cells that lie side by side, whether or not a
    // path line joins them.
    std::deque<MapItemPtr> queue;
    if (auto start = tool.GetStartData()) {
        queue.push_back(start);
        seen.insert({start->Pos.X, start->Pos.Y});
    }
    while (!queue.empty()) {
        auto c = queue.front();
        queue.pop_front();
        for (const auto& [dir, p] : c->GetCanNeighbours()) {
            auto n = tool.GetItemData(p);
            // A cell is marked when it is queued, not when it is taken out, so a cell with several
            // reached neighbours enters the queue once.
            if (n->Valid && seen.insert({p.X, p.Y}).second) queue.push_back(n);
        }
    }
    s.reached = static_cast<int>(seen.size());
    // Each removed cell must border on a cell the walk has reached; comparing with the reached set
    // is stricter than asking for a valid neighbour.
    for (const auto& [pos, node] : nodes) {
        if (node->Valid) continue;
        bool touches = false;
        for (const auto& [dir, p] : node->GetCanNeighbours())
            if (seen.count({p.X, p.Y})) touches = true;
        if (!touches) s.invalidTouchValid = false;
    }
    return s;
}

// Debug lines of ten thousand floors are of no interest here.
struct QuietDebug {
    // The old level is read in the initialiser, before the body raises it. The destructor puts it
    // back, even when a failed ASSERT leaves the test early.
    QuietDebug() : previous(Engine::Log::MinLevel()) { Engine::Log::SetMinLevel(Engine::LogLevel::Warning); }
    ~QuietDebug() { Engine::Log::SetMinLevel(previous); }
    Engine::LogLevel previous;
};

TEST_F(MapShapeTest, TenThousandFloorSeedsGiveConnectedTrees) {
    QuietDebug quiet;
    int exactlyNineteen = 0;
    for (std::int64_t seed = 0; seed < 10000; ++seed) {
        MapGenTool tool;
        // The factor spreads the seeds out, and the offset makes the first four negative: seed 0
        // gives -30000, 3 gives -6243, 4 gives 1676.
        tool.Init(Run(1, 1, seed * 7919 - 30000), false);
        const Shape s = Measure(tool);
        // At most five of the 24 cells are removed. Fewer go when a removal is refused, so a floor
        // may keep more than 19.
        ASSERT_GE(s.valid, 19) << seed;
        exactlyNineteen += s.valid == 19;
        ASSERT_EQ(s.reached, s.valid) << seed;
        ASSERT_TRUE(s.invalidTouchValid) << seed;
        // A tree over n cells has n - 1 links: 18 for the usual 19. One more would close a loop.
        ASSERT_EQ(s.edges, s.valid - 1) << seed;
        ASSERT_TRUE(tool.GetStartData() && tool.GetEndData()) << seed;
        ASSERT_EQ(tool.GetStartData()->Distance, 1) << seed;
        // Distances count from 1 at the start, and no cell lies farther away than the end.
        ASSERT_EQ(tool.GetEndData()->Distance, s.maxDistance) << seed;
        ASSERT_NE(tool.GetStartData(), tool.GetEndData()) << seed;
        ASSERT_FALSE(tool.GetEndPointOpen()) << seed;
    }
    EXPECT_GT(exactlyNineteen, 9000);
    // The message part is evaluated just on failure, so front() is never called on an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MapShapeTest, OnlyTheLowThirtyTwoBitsOfTheSeedMatter) {
    for (std::int64_t seed : {1LL, 12345LL, -12345LL, 2147483647LL, -5000LL}) {
        MapGenTool a, b, c;
        a.Init(Run(1, 1, seed), false);
        // Adding or taking away multiples of 2^32 leaves the low half untouched. For seed 1 the
        // third floor's seed is even negative, so the sign of the wide number has no influence
        // either.
        b.Init(Run(1, 1, seed + (std::int64_t{1} << 32)), false);
        c.Init(Run(1, 1, seed - 3 * (std::int64_t{1} << 32)), false);
        EXPECT_EQ(DescribeFloor(a), DescribeFloor(b)) << seed;
        EXPECT_EQ(DescribeFloor(a), DescribeFloor(c)) << seed;
    }
}

TEST_F(MapShapeTest, FreshObjectsRepeatTheSameFloor) {
    for (std::int64_t seed : {0LL, 77LL, 4242LL}) {
        MapGenTool a, b;
        a.Init(Run(1, 2, seed), false);
        b.Init(Run(1, 2, seed), false);
        EXPECT_EQ(DescribeFloor(a), DescribeFloor(b)) << seed;
        // Without this check, a generator that ignored its seed would pass as well.
        MapGenTool other;
        other.Init(Run(1, 2, seed + 1), false);
        EXPECT_NE(DescribeFloor(a), DescribeFloor(other)) << seed;
    }
}

TEST_F(MapShapeTest, RefusedCellsStayRefusedOnLaterFloors) {
    MapGenTool tool;
    std::vector<MapItemPos> refused;
    for (int floor = 1; floor <= 3; ++floor) {
        if (floor == 1)
            tool.Init(Run(1, floor, 99), false);
        else
            tool.ResetMapInfo(Run(1, floor, 99), false);
        ASSERT_TRUE(tool.NoEffectPos());
        const auto& now = *tool.NoEffectPos();
        // Has to come before the comparison below, which reads as many entries from the new list
        // as the old one has.
        ASSERT_GE(now.size(), refused.size());
        // The old list must be the beginning of the new one: entries are added at the back, never
        // dropped or reordered.
        EXPECT_TRUE(std::equal(refused.begin(), refused.end(), now.begin())) << floor;
        // A cell refused on an earlier floor is never removed again.
        for (const auto& p : refused) EXPECT_TRUE(tool.GetItemData(p)->Valid) << p.ToString();
        // A real copy, needed because the name above is a reference into the tool, which the
        // following calls change.
        refused = now;
        tool.Clear();
        EXPECT_EQ(tool.NoEffectPos()->size(), refused.size());
        // Builds the same floor again after Clear. This may add further refused cells, which is
        // why the next round expects at least as many, not the same number.
        tool.ResetMapInfo(Run(1, floor, 99), false);
    }
}

TEST_F(MapShapeTest, PathLinesAreReportedFromTheEndThatAsksFirst) {
    MapGenTool tool;
    tool.Init(Run(1, 1, 3), false);
    auto start = tool.GetStartData();
    ASSERT_TRUE(start);
    ASSERT_FALSE(start->GetRealNeighbours().Empty());
    const auto [dir, other] = *start->GetRealNeighbours().begin();
    // The first end to ask gets 1 and so reports the line; the other end gets 0, which keeps one
    // line from being reported twice. The answer is remembered, so asking again from the start
    // still gives 1.
    EXPECT_EQ(tool.GetEdageInfo(start->Pos, dir), 1);
    // The same line seen from its other node, where it runs in the opposite direction.
    EXPECT_EQ(tool.GetEdageInfo(other, MapGenTool::TransMapDir(dir)), 0);
    EXPECT_EQ(tool.GetEdageInfo(start->Pos, dir), 1);
    EXPECT_EQ(tool.ListEdageInfo().size(), 2u);
    // MapItemPos::pos marks a direction without a path link. Such a direction reports no line, and
    // neither does a removed cell.
    for (eMapDir d : {eMapDir::TopLeft, eMapDir::TopRight, eMapDir::BottomLeft, eMapDir::BottomRight})
        if (start->GetRealNeighbours(d) == MapItemPos::pos) {
            EXPECT_EQ(tool.GetEdageInfo(start->Pos, d), 0);
        }
    for (const auto& [pos, node] : tool.DicMapInfo())
        if (!node->Valid) {
            EXPECT_EQ(tool.GetEdageInfo(pos, eMapDir::TopLeft), 0);
        }
    tool.ResetMapInfo(Run(1, 1, 3), false);
    // A new floor has to forget the earlier answers, or its lines would be judged by who asked on
    // the old one.
    EXPECT_TRUE(tool.ListEdageInfo().empty());
}

TEST_F(MapShapeTest, TheEndOpensWhenItsEventIsFinished) {
    MapGenTool tool;
    // Asking before a floor exists is allowed and means closed.
    EXPECT_FALSE(tool.GetEndPointOpen());
    tool.Init(Run(1, 1, 8), false);
    ASSERT_TRUE(tool.GetEndData()->EventData);
    EXPECT_EQ(tool.GetEndData()->EventData->State, eMapEventState::OpenHalf);
    EXPECT_FALSE(tool.GetEndPointOpen());
    // Changing the event's state is enough; the tool needs no separate call to open the end.
    tool.GetEndData()->SetEventState(eMapEventState::FinishSusNoClick);
    EXPECT_TRUE(tool.GetEndPointOpen());
}

TEST_F(MapShapeTest, NoRunOrAFloorBeyondTheLastGivesTheToastAndNoMap) {
    std::vector<std::string> toasts;
    MapHooks().ShowInfo = [&toasts](const std::string& t) { toasts.push_back(t); };
    MapGenTool tool;
    tool.Init(nullptr, false);
    // Floor 4 is past the last one, as floor 3 further down is accepted. Together with the missing
    // run this makes two toasts.
    tool.Init(Run(1, 4, 1), false);
    EXPECT_TRUE(tool.DicMapInfo().Empty());
    EXPECT_EQ(toasts, (std::vector<std::string>(2, "未知错误，少侠试试重启江湖？")));

    tool.Init(Run(1, 3, 1), false);
    const std::string floor3 = DescribeFloor(tool);
    // A refused request returns before anything is cleared, so the floor on show stays as it was.
    tool.ResetMapInfo(Run(1, 9, 1), false);
    EXPECT_EQ(toasts.size(), 3u);
    EXPECT_EQ(DescribeFloor(tool), floor3);

    // Challenge-event runs have no last floor.
    MapHooks().IsChallengeEvent = [](int) { return true; };
    MapGenTool challenge;
    challenge.Init(Run(1, 40, 1), false);
    // All cells count here, the removed ones included.
    EXPECT_EQ(challenge.DicMapInfo().Count(), 24u);
    EXPECT_EQ(toasts.size(), 3u);
}

TEST_F(MapShapeTest, RestoredStartAndEndAndARedrawnPath) {
    MapGenTool tool;
    tool.Init(Run(1, 1, 21), false);
    const MapItemPos start = tool.GetStartPos();
    const MapItemPos end = tool.GetEndData()->Pos;
    // Read before the path is drawn again, since that rewrites the distances.
    const int farthest = tool.GetEndData()->Distance;
    tool.SetStartPos(end);
    tool.SetEndPos(start);
    tool.DesignPath();
    EXPECT_EQ(tool.GetStartPos(), end);
    const Shape s = Measure(tool);
    // The redraw replaces the old links. If it added to them, there would be more than valid - 1.
    EXPECT_EQ(s.edges, s.valid - 1);
    EXPECT_EQ(s.reached, s.valid);
    // The restored start keeps its distance; the walk counts on from it.
    EXPECT_EQ(tool.GetItemData(end)->Distance, farthest);
    // Start and end have changed places, so this cell now lies at the far side. Were the restored
    // start at 7, its neighbours would have 8, and every later cell more.
    EXPECT_GT(tool.GetItemData(start)->Distance, farthest);
}

}  // namespace
}  // namespace Velmora::Test
