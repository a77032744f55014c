// The battle-node sort: equal distances keep the order of the platform's unstable list sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "map/MapGenTool.h"

namespace Velmora {
namespace {

using Entry = std::pair<int, int>;  // (distance, original index)

// Returns the original positions in sorted order. The comparison looks at the key alone, so the
// carried index shows how equal keys ended up without influencing the sort.
std::vector<int> SortedIndices(const std::vector<int>& keys) {
    std::vector<Entry> v;
    for (size_t i = 0; i < keys.size(); ++i) v.emplace_back(keys[i], static_cast<int>(i));
    MapIntroSort(v, [](const Entry& a, const Entry& b) { return a.first < b.first; });
    std::vector<int> out;
    for (const auto& e : v) out.push_back(e.second);
    return out;
}

TEST(MapIntroSortTest, SmallListsSortByInsertionAndStayStable) {
    // The three 1s at positions 1, 3 and 5 come first, then the 2s at 0, 2 and 4, each group in
    // its original order.
    EXPECT_EQ(SortedIndices({2, 1, 2, 1, 2, 1}), (std::vector<int>{1, 3, 5, 0, 2, 4}));
    EXPECT_EQ(SortedIndices({1, 0}), (std::vector<int>{1, 0}));
    EXPECT_EQ(SortedIndices({1, 1}), (std::vector<int>{0, 1}));
    EXPECT_EQ(SortedIndices({2, 0, 2}), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(SortedIndices({5}), (std::vector<int>{0}));
    EXPECT_TRUE(SortedIndices({}).empty());
}

TEST(MapIntroSortTest, ListsAboveSixteenPartitionAroundAMedianOfThree) {
    // With 23 keys the list is past the insertion-sort size. The 1s sit at 1, 5, 10, 17 and 22 but
    // come out as 22, 1, 17, 5, 10, and that exact order is what this test pins down.
    const std::vector<int> keys = {3, 1, 2, 2, 5, 1, 4, 3, 2, 6, 1, 2, 3, 7, 2, 4, 5, 1, 3, 2, 8, 2, 1};
    const std::vector<int> expected = {22, 1, 17, 5, 10, 19, 14, 21, 11, 3, 2, 8,
                                       7,  12, 18, 0, 6,  15, 4,  16, 9,  13, 20};
    EXPECT_EQ(SortedIndices(keys), expected);

    // A stable sort gives another order of the equal distances.
    std::vector<Entry> stable;
    for (size_t i = 0; i < keys.size(); ++i) stable.emplace_back(keys[i], static_cast<int>(i));
    std::stable_sort(stable.begin(), stable.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    std::vector<int> stableOrder;
    for (const auto& e : stable) stableOrder.push_back(e.second);
    // Proves that the keys can tell the two sorts apart; otherwise replacing MapIntroSort with a
    // stable sort could go unnoticed.
    EXPECT_NE(stableOrder, expected);
}

TEST(MapIntroSortTest, LongListsAreSorted) {
    std::vector<Entry> v;
    // The keys take 97 values, so each occurs about twenty times. Only sortedness is checked here,
    // not the order among equals.
    for (int i = 0; i < 2000; ++i) v.emplace_back((i * 7919) % 97, i);
    MapIntroSort(v, [](const Entry& a, const Entry& b) { return a.first < b.first; });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; }));
}

}  // namespace
}  // namespace Velmora
