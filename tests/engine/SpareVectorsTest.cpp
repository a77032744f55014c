#include "engine/SpareVectors.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// Its own element type: the other tests' spares of the thread do not reach these.
struct Item {
    std::shared_ptr<int> held;
};
using Spares = SpareVectors<Item>;

TEST(SpareVectorsTest, AGivenVectorsRoomIsTakenEmptyByTheNextThatNeedsNoMore) {
    std::vector<Item> a;
    a.reserve(40);
    auto held = std::make_shared<int>(7);
    a.push_back({held});
    const Item* room = a.data();
    Spares::Give(a);
    // Given back: empty, without room, and its elements are gone.
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.capacity(), 0u);
    EXPECT_EQ(held.use_count(), 1);

    // Too much asked: the kept room stays kept and the vector gets its own.
    std::vector<Item> big;
    Spares::Reserve(big, 100);
    EXPECT_NE(big.data(), room);
    EXPECT_GE(big.capacity(), 100u);

    // A vector with elements is never swapped: it grows as reserve grows it, elements kept.
    std::vector<Item> full{{held}};
    Spares::Reserve(full, 20);
    EXPECT_NE(full.data(), room);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].held, held);

    std::vector<Item> b;
    Spares::Reserve(b, 30);
    EXPECT_EQ(b.data(), room);
    EXPECT_TRUE(b.empty());
    EXPECT_GE(b.capacity(), 40u);

    // Taken once only.
    std::vector<Item> c;
    Spares::Reserve(c, 30);
    EXPECT_NE(c.data(), room);
    Spares::Give(big);
    Spares::Give(b);
    Spares::Give(c);
}

// A type of this test alone, so its spares are only the ones it gives.
struct Taken {
    int value = 0;
};

TEST(SpareVectorsTest, TakingAKeptRoomLeavesTheOthersKeptForLaterAsks) {
    std::vector<Taken> given[3];
    const size_t rooms[3] = {10, 40, 20};
    const Taken* data[3];
    for (size_t i = 0; i < 3; ++i) {
        given[i].reserve(rooms[i]);
        data[i] = given[i].data();
        SpareVectors<Taken>::Give(given[i]);
    }
    // Each ask takes the last given room that is large enough; a vector's own smaller room is let go.
    struct Ask {
        size_t ownRoom;
        size_t n;
        size_t expected;
    };
    const Ask asks[] = {{0, 30, 1}, {2, 15, 2}, {0, 5, 0}};
    std::vector<Taken> taken[3];
    for (size_t i = 0; i < 3; ++i) {
        if (asks[i].ownRoom) taken[i].reserve(asks[i].ownRoom);
        SpareVectors<Taken>::Reserve(taken[i], asks[i].n);
        EXPECT_EQ(taken[i].data(), data[asks[i].expected]) << "ask " << i;
        EXPECT_EQ(taken[i].capacity(), rooms[asks[i].expected]) << "ask " << i;
    }
    // None is left: the next ask gets a room of its own.
    std::vector<Taken> fresh;
    SpareVectors<Taken>::Reserve(fresh, 1);
    for (const Taken* d : data) EXPECT_NE(fresh.data(), d);
}

TEST(SpareVectorsTest, EachThreadKeepsItsOwnSpares) {
    std::vector<Item> a;
    a.reserve(50);
    const Item* room = a.data();
    Spares::Give(a);
    const Item* other = nullptr;
    std::thread([&other] {
        std::vector<Item> v;
        Spares::Reserve(v, 50);
        other = v.data();
        Spares::Give(v);  // freed with the thread's spares
    }).join();
    EXPECT_NE(other, room);
    std::vector<Item> here;
    Spares::Reserve(here, 50);
    EXPECT_EQ(here.data(), room);
}

}  // namespace
}  // namespace Engine
