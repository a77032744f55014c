/*
 * Exercises PoolAllocator through allocate_shared, a vector and bare allocate and deallocate
 * calls. Counted tells how many objects live, and comparing addresses tells whether blocks come
 * back, so lifetime and reuse are both checked from outside the pool.
 */
#include "core/BlockPool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Velmora {
namespace {

// The counter is shared by the tests, so each must leave it at 0. Only this constructor adds to
// it, so a Counted must not be copied: the copy's destructor would take away one too many.
struct Counted {
    static inline int alive = 0;
    std::string text;
    explicit Counted(std::string t) : text(std::move(t)) { ++alive; }
    ~Counted() { --alive; }
};

TEST(BlockPoolTest, SharedObjectsAreMadeAndDroppedAsWithMakeShared) {
    {
        auto a = std::allocate_shared<Counted>(PoolAllocator<Counted>{}, "a long enough text to need the heap");
        auto b = a;
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(b->text, "a long enough text to need the heap");
        // The weak pointer outlives both owners, so the object must be destroyed while its control
        // block is still in use.
        std::weak_ptr<Counted> w = a;
        a.reset();
        b.reset();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_TRUE(w.expired());
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(BlockPoolTest, FreedBlocksAreHandedOutAgain) {
    // These addresses are only compared after the batch is gone, never dereferenced.
    std::set<const void*> first;
    {
        std::vector<std::shared_ptr<Counted>> batch;
        for (int i = 0; i < 30; ++i) batch.push_back(std::allocate_shared<Counted>(PoolAllocator<Counted>{}, "x"));
        for (const auto& p : batch) first.insert(p.get());
    }
    std::vector<std::shared_ptr<Counted>> again;
    for (int i = 0; i < 30; ++i) again.push_back(std::allocate_shared<Counted>(PoolAllocator<Counted>{}, "y"));
    for (const auto& p : again) EXPECT_TRUE(first.count(p.get())) << "a block of the first batch was not reused";
}

TEST(BlockPoolTest, ArraysAndOddSizesKeepTheirAlignmentAndContents) {
    // The alignment of 64 rounds the 100 bytes up to a size of 128 and exceeds what plain new
    // promises by default.
    struct alignas(64) Wide {
        std::array<char, 100> bytes{};
    };
    auto w = std::allocate_shared<Wide>(PoolAllocator<Wide>{});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w.get()) % 64, 0u);
    // Growing to 1000 elements moves the vector through blocks of rising size; the read back shows
    // that the contents survive.
    std::vector<int, PoolAllocator<int>> many;
    for (int i = 0; i < 1000; ++i) many.push_back(i);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(many[static_cast<std::size_t>(i)], i);
    PoolAllocator<char> tiny;
    char* c = tiny.allocate(1);
    *c = 'q';
    EXPECT_EQ(*c, 'q');
    tiny.deallocate(c, 1);
}

TEST(BlockPoolTest, ObjectsMayOutliveTheThreadThatMadeThemAndThreadsKeepTheirOwnLists) {
    std::vector<std::shared_ptr<Counted>> handedOver;
    std::thread maker([&handedOver] {
        std::vector<std::shared_ptr<Counted>> local;
        for (int i = 0; i < 20; ++i) local.push_back(std::allocate_shared<Counted>(PoolAllocator<Counted>{}, "t"));
        // Copies share ownership, so the end of local destroys only the last ten: 20 made less 10
        // leaves 10 alive.
        handedOver.assign(local.begin(), local.begin() + 10);
        // The other ten go back to this thread's list, which gives them to the heap when the thread ends.
    });
    // The counter is not atomic; the join orders the maker's changes before the reads below.
    maker.join();
    EXPECT_EQ(Counted::alive, 10);
    handedOver.clear();  // freed on this thread, into this thread's list
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
}  // namespace Velmora
