#pragma once
// A set of (timing point, source) pairs at which some reactor of a side may act. A side keeps the union
// of its reactors' sets so that a point none of them hears costs one look. The set may hold more than a
// reactor really acts on, never less: a point or source it cannot place is always heard.
#include <array>
#include <cstdint>

#include "templates/TplEnums.h"

namespace Velmora {

class TimingListen {
public:
    // One word per source up to AllyAll; the rarer sources after it share the last word.
    static constexpr int kWords = 8;
    // The word of a source; -1 for a number no source has.
    static int Word(eActorType s) {
        const int v = static_cast<int>(s);
        if (v < 0) return -1;
        return v < kWords - 1 ? v : kWords - 1;
    }

    // Every point from every source.
    static TimingListen All() {
        TimingListen l;
        l.words_.fill(~uint64_t{0});
        return l;
    }

    TimingListen& Add(eTimingType t, eActorType s) {
        const int w = Word(s);
        if (w < 0) return AddAnySource(t);
        words_[static_cast<size_t>(w)] |= Bit(t);
        return *this;
    }
    TimingListen& AddAnySource(eTimingType t) {
        for (auto& w : words_) w |= Bit(t);
        return *this;
    }
    TimingListen& operator|=(const TimingListen& o) {
        for (size_t i = 0; i < words_.size(); ++i) words_[i] |= o.words_[i];
        return *this;
    }

    bool Hears(eTimingType t, eActorType s) const {
        const int w = Word(s);
        if (w < 0) return Any();
        return (words_[static_cast<size_t>(w)] & Bit(t)) != 0;
    }
    bool Any() const {
        for (uint64_t w : words_)
            if (w) return true;
        return false;
    }

    // Points 0..35 keep their number, 101..107 follow them; any other number shares the last bit, which
    // every set that hears anything unplaced also holds.
    static uint64_t Bit(eTimingType t) {
        const int v = static_cast<int>(t);
        int i = 63;
        if (v >= 0 && v <= 35) i = v;
        else if (v >= 101 && v <= 107) i = 36 + (v - 101);
        return uint64_t{1} << i;
    }

private:

    std::array<uint64_t, kWords> words_{};
};

}  // namespace Velmora
