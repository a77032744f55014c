/*
 * Checks InlineList<int, 4> against a std::vector given the same values, at sizes below, at and
 * above four, through growth, iteration, copying, assignment, conversion and reuse after clear.
 */
#include "core/InlineList.h"

#include <gtest/gtest.h>

#include <vector>

namespace Velmora {
namespace {

// Lists filled to, at and past the in-place room keep their order, copy and compare like the vector.
TEST(InlineListTest, KeepsOrderInPlaceAndPastItsRoom) {
    for (int n : {0, 1, 3, 4, 5, 9}) {
        SCOPED_TRACE(n);
        std::vector<int> want;
        InlineList<int, 4> list;
        for (int i = 0; i < n; ++i) {
            want.push_back(i * 7);
            list.push_back(i * 7);
        }
        EXPECT_EQ(list.size(), want.size());
        EXPECT_EQ(list.empty(), want.empty());
        EXPECT_EQ(list, want);
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), want);
        const InlineList<int, 4> copy = list;
        EXPECT_EQ(copy, list);
        InlineList<int, 4> assigned;
        // The target already holds an element, so the assignment has to replace its content, not
        // append to it.
        assigned.push_back(99);
        assigned = list;
        EXPECT_EQ(assigned, want);
        const InlineList<int, 4> fromVector = want;
        EXPECT_EQ(fromVector, want);
        if (n > 0) {
            EXPECT_EQ(list[static_cast<size_t>(n - 1)], (n - 1) * 7);
            // Same size, one different element: equality must look at the values too.
            want.back() = -1;
            EXPECT_FALSE(list == want);
        }
        list.clear();
        EXPECT_TRUE(list.empty());
        list.push_back(5);
        EXPECT_EQ(list, std::vector<int>{5});
    }
}

}  // namespace
}  // namespace Velmora
