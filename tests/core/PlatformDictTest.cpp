/*
 * Fixes the enumeration order of PlatformDict, a map that walks its slots in place and not by key.
 * Removing a key frees its slot, and the next insertion fills the slot freed last, so a new key
 * can appear in the middle of the order. Copies must carry the free slots along as well, or the
 * same later insertions would give the copy a different order from its source.
 */
#include "core/PlatformDict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velmora {
namespace {

using Dict = PlatformDict<int, std::string>;

std::vector<int> KeysOf(const Dict& d) {
    std::vector<int> out;
    for (const auto& [k, v] : d) out.push_back(k);
    return out;
}

TEST(PlatformDictTest, EnumeratesInInsertionOrder) {
    Dict d;
    // The keys are out of order on purpose, so a sorted container would fail.
    for (int k : {5, 1, 9, 3}) d.Add(k, std::to_string(k));
    EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 1, 9, 3}));
    EXPECT_EQ(d.Count(), 4u);
    d[1] = "one";  // assigning keeps the place
    d.Set(9, "nine");
    EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 1, 9, 3}));
    EXPECT_EQ(d.Values(), (std::vector<std::string>{"5", "one", "nine", "3"}));
}

TEST(PlatformDictTest, InsertionReusesTheMostRecentlyFreedSlot) {
    Dict d;
    for (int k : {10, 20, 30, 40, 50}) d.Add(k, "");
    // Leaves 40's slot in front of 20's among the free ones, so they are refilled in that reverse
    // order.
    EXPECT_TRUE(d.Remove(20));
    EXPECT_TRUE(d.Remove(40));
    EXPECT_FALSE(d.Remove(40));
    EXPECT_EQ(KeysOf(d), (std::vector<int>{10, 30, 50}));
    d.Add(60, "");  // takes 40's slot (freed last)
    EXPECT_EQ(KeysOf(d), (std::vector<int>{10, 30, 60, 50}));
    // Reading a missing key through the index operator inserts it, unlike At or Find.
    d[70];  // takes 20's slot
    EXPECT_EQ(KeysOf(d), (std::vector<int>{10, 70, 30, 60, 50}));
    d.Add(80, "");  // no free slot left: appended
    EXPECT_EQ(KeysOf(d), (std::vector<int>{10, 70, 30, 60, 50, 80}));
    // Clear must forget the free slots too, so that 1 and 2 are laid out from the start again.
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
    d.Add(1, "");
    d.Add(2, "");
    EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 2}));
}

TEST(PlatformDictTest, LookupsAndDuplicates) {
    Dict d;
    d.Add(1, "a");
    // Both failed insertions must leave the stored value "a" untouched.
    EXPECT_THROW(d.Add(1, "b"), std::invalid_argument);
    EXPECT_FALSE(d.TryAdd(1, "b"));
    EXPECT_EQ(d.At(1), "a");
    EXPECT_THROW(d.At(2), std::out_of_range);
    std::string out = "untouched";
    EXPECT_FALSE(d.TryGetValue(2, out));
    // A miss does not write to the output, so a caller may preset a default.
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(d.TryGetValue(1, out));
    EXPECT_EQ(out, "a");
    EXPECT_EQ(d.Find(2), nullptr);
    ASSERT_NE(d.Find(1), nullptr);
    EXPECT_TRUE(d.ContainsKey(1));
    EXPECT_TRUE(d.ContainsValue("a"));
    EXPECT_FALSE(d.ContainsValue("b"));
}

TEST(PlatformDictTest, CopiesKeepSlotsAndFreeList) {
    Dict d;
    for (int k : {1, 2, 3}) d.Add(k, "");
    d.Remove(2);
    Dict copy;
    // Assigned to an existing object, so this exercises copy assignment and not construction.
    copy = d;
    // Both dictionaries fill the slot of 2, one with 4 and the other with 5, which shows that they
    // share neither slots nor free list.
    copy.Add(4, "");
    d.Add(5, "");
    EXPECT_EQ(KeysOf(copy), (std::vector<int>{1, 4, 3}));
    EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 5, 3}));
    Dict moved = std::move(copy);
    EXPECT_EQ(KeysOf(moved), (std::vector<int>{1, 4, 3}));
    for (auto& [k, v] : moved) v = std::to_string(k * 10);
    EXPECT_EQ(moved.At(4), "40");
}

TEST(PlatformDictTest, CopyFromReplacesTheContentsLikeACopy) {
    Dict d;
    for (int k : {1, 2, 3}) d.Add(k, std::to_string(k));
    d.Remove(2);
    Dict into;
    for (int k = 10; k < 40; ++k) into.Add(k, "old");  // large enough to be indexed
    into.CopyFrom(d);
    EXPECT_EQ(into.Count(), 2u);
    EXPECT_EQ(KeysOf(into), (std::vector<int>{1, 3}));
    // A key from the old contents must not be found through a leftover index.
    EXPECT_FALSE(into.ContainsKey(10));
    into.Add(4, "4");  // takes the freed slot, as on the source
    EXPECT_EQ(KeysOf(into), (std::vector<int>{1, 4, 3}));

    Dict big;
    for (int k = 0; k < 30; ++k) big.Add(k, std::to_string(k));
    into.CopyFrom(big);
    EXPECT_EQ(into.Count(), 30u);
    EXPECT_EQ(into.At(29), "29");
    EXPECT_FALSE(into.ContainsKey(40));
    // Copying onto itself must not clear the source before reading it.
    into.CopyFrom(into);
    EXPECT_EQ(into.Count(), 30u);
}

}  // namespace
}  // namespace Velmora
