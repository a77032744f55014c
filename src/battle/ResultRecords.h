// The result records of plays: one is made and dropped for every card or skill played, so their blocks
// (record and count together) are kept on a short free list of the thread and reused instead of going
// back to the heap each time.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "engine/PooledBlocks.h"
#include "cards/DealPowerResultModel.h"

namespace Velmora {

// An allocator over the thread's block lists (PooledBlocks), for records made through allocate_shared.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(Engine::PooledBlocks::Take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Engine::PooledBlocks::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

template <class... A>
std::shared_ptr<DealPowerResultModel> MakeResultRecord(A&&... args) {
    return std::allocate_shared<DealPowerResultModel>(RecyclingAllocator<DealPowerResultModel>{},
                                                      std::forward<A>(args)...);
}

}  // namespace Velmora
