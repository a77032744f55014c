#pragma once
// Emptied vectors kept with their room, per element type and thread: what a battle's piles, hand and play
// records grew to is taken by the next battle's instead of being allocated again.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ThreadOwned.h"

namespace Engine {

template <class T>
class SpareVectors {
public:
    // Keeps v's room (v is left empty, without room). Beyond the kept number the room goes to the heap.
    static void Give(std::vector<T>& v) noexcept {
        if (v.capacity() == 0) return;
        v.clear();
        Spares* s = List();
        if (!s || s->count == kKept) return;
        // The slot past the kept ones is empty without room: a swap leaves v so, with no vector made or freed.
        s->kept[s->count++].swap(v);
    }
    // Room for n elements in v: an empty v without enough room takes a kept vector that has it.
    static void Reserve(std::vector<T>& v, std::size_t n) {
        if (v.capacity() >= n) return;
        if (v.empty())
            if (Spares* s = List())
                for (std::size_t i = s->count; i-- > 0;)
                    if (s->kept[i].capacity() >= n) {
                        // Swapped into place, so no vector is made or dropped on the way: v takes the kept
                        // one, the slot takes the last kept one, and v's own smaller room goes to the heap.
                        v.swap(s->kept[i]);
                        if (i != --s->count) s->kept[i].swap(s->kept[s->count]);
                        if (s->kept[s->count].capacity() != 0) std::vector<T>().swap(s->kept[s->count]);
                        return;
                    }
        v.reserve(n);
    }

private:
    static constexpr std::size_t kKept = 32;
    struct Spares {
        std::array<std::vector<T>, kKept> kept;
        std::size_t count = 0;
    };
    // The thread's spares go with the thread; a vector given after that frees its room at once.
    static Spares* List() noexcept { return ThreadOwned<Spares>::Get(); }
};

}  // namespace Engine
