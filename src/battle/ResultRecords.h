// The result records of plays: one is made and dropped for every card or skill played, so their blocks
// (record and count together) are kept on a short free list of the thread and reused instead of going
// back to the heap each time.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "cards/DealPowerResultModel.h"

namespace Velmora {

template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        FreeList& f = Free();
        if (n == 1 && f.head) {
            Node* b = f.head;
            f.head = b->next;
            --f.count;
            return reinterpret_cast<T*>(b);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        FreeList& f = Free();
        if (n == 1 && f.count < kKeep) {
            Node* b = reinterpret_cast<Node*>(p);
            b->next = f.head;
            f.head = b;
            ++f.count;
            return;
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr std::size_t kKeep = 64;
    union Node {
        Node* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    struct FreeList {
        Node* head = nullptr;
        std::size_t count = 0;
        ~FreeList() {
            while (head) {
                Node* n = head->next;
                ::operator delete(head);
                head = n;
            }
        }
    };
    static FreeList& Free() {
        thread_local FreeList f;
        return f;
    }
};

template <class... A>
std::shared_ptr<DealPowerResultModel> MakeResultRecord(A&&... args) {
    return std::allocate_shared<DealPowerResultModel>(RecyclingAllocator<DealPowerResultModel>{},
                                                      std::forward<A>(args)...);
}

}  // namespace Velmora
