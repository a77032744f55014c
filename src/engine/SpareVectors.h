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
        s->kept[s->count++] = std::move(v);
        v = std::vector<T>();
    }
    // Room for n elements in v: an empty v without enough room takes a kept vector that has it.
    static void Reserve(std::vector<T>& v, std::size_t n) {
        if (v.capacity() >= n) return;
        if (v.empty())
            if (Spares* s = List())
                for (std::size_t i = s->count; i-- > 0;)
                    if (s->kept[i].capacity() >= n) {
                        std::vector<T> found = std::move(s->kept[i]);
                        // The slot takes the last kept one; v's own smaller room goes to the heap.
                        if (i != --s->count) s->kept[i] = std::move(s->kept[s->count]);
                        s->kept[s->count] = std::vector<T>();
                        v = std::move(found);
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
