// Blocks for the objects made and dropped by the dozen (a battle's sides and their components, the result
// records, power handlers and value rules of every card played): kept on short free lists of the thread,
// one per size step, and reused instead of going back to the heap each time. A class opts in with its own
// operator new and delete calling Take and Give, a record through an allocator that does; plain alignment
// only: blocks have the heap's default alignment.
#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace Engine::PooledBlocks {

namespace Detail {
constexpr std::size_t kStep = 16;
constexpr std::size_t kSteps = 128;  // blocks up to 2 KiB; larger ones go to the heap
constexpr std::size_t kKeep = 64;   // per step

struct Node {
    Node* next;
};
struct Lists {
    std::array<Node*, kSteps> head{};
    std::array<std::size_t, kSteps> count{};
    // Left full and empty: a block given back after the thread's end goes to the heap.
    ~Lists() {
        for (std::size_t i = 0; i < kSteps; ++i) {
            while (Node* n = head[i]) {
                head[i] = n->next;
                ::operator delete(n);
            }
            count[i] = kKeep;
        }
    }
};
inline Lists& Free() {
    thread_local Lists lists;
    return lists;
}
// The step of a size, kSteps when too large to keep.
constexpr std::size_t StepOf(std::size_t n) { return n == 0 ? 0 : (n - 1) / kStep; }
}  // namespace Detail

inline void* Take(std::size_t n) {
    const std::size_t step = Detail::StepOf(n);
    if (step >= Detail::kSteps) return ::operator new(n);
    Detail::Lists& f = Detail::Free();
    if (Detail::Node* b = f.head[step]) {
        f.head[step] = b->next;
        --f.count[step];
        return b;
    }
    // Every block of a step has the step's full size, so any block can serve any size of its step.
    return ::operator new((step + 1) * Detail::kStep);
}

inline void Give(void* p, std::size_t n) noexcept {
    if (!p) return;
    const std::size_t step = Detail::StepOf(n);
    if (step < Detail::kSteps) {
        Detail::Lists& f = Detail::Free();
        if (f.count[step] < Detail::kKeep) {
            auto* b = static_cast<Detail::Node*>(p);
            b->next = f.head[step];
            f.head[step] = b;
            ++f.count[step];
            return;
        }
    }
    ::operator delete(p);
}

}  // namespace Engine::PooledBlocks
