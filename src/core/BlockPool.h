#pragma once
// Recycled storage for objects made and dropped by the dozen, such as the nodes, events and battles of a
// floor: each thread keeps the freed blocks of one size in a list and hands them out again, so that a new
// floor takes the storage of the last one instead of going through the general heap every time.
// PoolAllocator<T> is for std::allocate_shared.
#include <cstddef>
#include <new>

#include "engine/ThreadOwned.h"

namespace Velmora {

template <std::size_t Size, std::size_t Align>
class BlockPool {
    static_assert(Size >= sizeof(void*) && Align >= alignof(void*));

public:
    static void* Take() {
        if (Free* list = List(); list && list->head) {
            Node* n = list->head;
            list->head = n->next;
            --list->count;
            return n;
        }
        return ::operator new(Size, std::align_val_t{Align});
    }
    static void Give(void* p) noexcept {
        Free* list = List();
        if (!list || list->count >= kKept) {
            ::operator delete(p, Size, std::align_val_t{Align});
            return;
        }
        list->head = ::new (p) Node{list->head};
        ++list->count;
    }

private:
    // Beyond this many blocks the storage goes back to the heap.
    static constexpr std::size_t kKept = 512;
    struct Node {
        Node* next;
    };
    // The thread's list gives its blocks back to the heap when the thread ends; blocks freed after that
    // go to the heap at once.
    struct Free {
        Node* head = nullptr;
        std::size_t count = 0;
        ~Free() {
            while (Node* n = head) {
                head = n->next;
                ::operator delete(n, Size, std::align_val_t{Align});
            }
        }
    };
    static Free* List() noexcept { return Engine::ThreadOwned<Free>::Get(); }
};

template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(Pool::Take());
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{kAlign}));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            Pool::Give(p);
        else
            ::operator delete(p, n * sizeof(T), std::align_val_t{kAlign});
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr std::size_t kAlign = alignof(T) < alignof(void*) ? alignof(void*) : alignof(T);
    static constexpr std::size_t kSize = sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T);
    // Types of one size and alignment share one list.
    using Pool = BlockPool<kSize, kAlign>;
};

}  // namespace Velmora
