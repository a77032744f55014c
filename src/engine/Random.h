#pragma once
// The engine's unseeded random generator, kept apart from the game's own seeded one.
// Everything goes through a replaceable source so tests can pin the values.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // [a, b); a when b <= a.
    virtual int Range(int a, int b) = 0;
    // [a, b] inclusive (either order).
    virtual float Range(float a, float b) = 0;
    // [0, 1] inclusive.
    virtual float Value() = 0;
};

// The values of std::mt19937 for the same seed, with the state seeded and stirred one word at a time as
// values are drawn instead of in whole 624-word passes: a generator made for one battle draws a few
// hundred values, and the passes were most of its cost.
class MersenneTwister {
public:
    explicit MersenneTwister(uint32_t seed) {
        x_[0] = seed;
        seeded_ = 1;
    }
    uint32_t operator()() {
        if (!NextIsInside()) [[unlikely]] return DrawAtEdge();
        return DrawInside();
    }
    // Whether the next draw reads only seed words already made and needs no wrap of its indices.
    bool NextIsInside() const { return next_ < ready_; }
    // The next draw, when NextIsInside().
    uint32_t DrawInside() {
        const size_t k = next_++;
        const uint32_t y = (x_[k] & 0x80000000u) | (x_[k + 1] & 0x7fffffffu);
        // far_ wraps as an unsigned offset: k + m in the first stretch of a pass, k + m - n after it.
        x_[k] = x_[k + far_] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        return Temper(x_[k]);
    }
    // Any other draw: one that seeds first, the first of a pass's second stretch, or its last word.
    [[gnu::noinline]] uint32_t DrawAtEdge() {
        if (seeded_ < kN) {
            // The first pass reads seed words up to k + m; a few more are made so that the draws after it
            // need no seeding. All are made by the end of the first stretch.
            SeedTo(next_ + kM + 1 + kAhead < kN ? next_ + kM + 1 + kAhead : kN);
            ready_ = seeded_ - kM;
            return DrawInside();
        }
        if (next_ < kN - 1) {
            // From k = n - m on, the word m ahead lies at the start of the state, twisted earlier in the pass.
            far_ = size_t{0} - (kN - kM);
            ready_ = kN - 1;
            return DrawInside();
        }
        // The last word of a pass reads the first one; the next pass starts over.
        const size_t k = kN - 1;
        const uint32_t y = (x_[k] & 0x80000000u) | (x_[0] & 0x7fffffffu);
        x_[k] = x_[kM - 1] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        next_ = 0;
        far_ = kM;
        ready_ = kN - kM;
        return Temper(x_[k]);
    }

private:
    static constexpr size_t kN = 624;
    static constexpr size_t kM = 397;
    // Words made ahead of need at each seeding step: one step every kAhead + 1 draws of the first pass.
    static constexpr size_t kAhead = 15;
    static uint32_t SeedWord(uint32_t p, size_t i) { return 1812433253u * (p ^ (p >> 30)) + static_cast<uint32_t>(i); }
    static uint32_t Temper(uint32_t z) {
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }
    // Eight words a turn: the first draw seeds about 400 of them at once.
    void SeedTo(size_t n) {
        size_t i = seeded_;
        uint32_t p = x_[i - 1];
        for (; i + 8 <= n; i += 8) {
            p = x_[i] = SeedWord(p, i);
            p = x_[i + 1] = SeedWord(p, i + 1);
            p = x_[i + 2] = SeedWord(p, i + 2);
            p = x_[i + 3] = SeedWord(p, i + 3);
            p = x_[i + 4] = SeedWord(p, i + 4);
            p = x_[i + 5] = SeedWord(p, i + 5);
            p = x_[i + 6] = SeedWord(p, i + 6);
            p = x_[i + 7] = SeedWord(p, i + 7);
        }
        for (; i < n; ++i) p = x_[i] = SeedWord(p, i);
        seeded_ = i;
    }
    uint32_t x_[kN];
    size_t seeded_ = 0;
    size_t next_ = 0;
    // Draws with next_ below this are made inline: their seed words are made and their indices need no
    // wrap (at most n - m in the first stretch of a pass, n - 1 in the second).
    size_t ready_ = 0;
    // Where the word m ahead of the drawn one lies, relative to it.
    size_t far_ = kM;
};

// Mersenne twister with the engine's own mapping to ranges, so a seed gives the same values everywhere.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed);
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    float Value() override;

private:
    MersenneTwister gen_;
};

// Hands out queued values in order, for tests. An int call takes the next queued int, a float or Value call
// the next queued float; a value outside the asked range is clamped into it (with a warning), and an empty
// queue answers the low end (a, or 0 for Value) with a warning.
class ScriptedRandom : public RandomSource {
public:
    struct Call {
        enum class Kind { Int, Float, Value } kind;
        float a = 0.0f;
        float b = 0.0f;
    };

    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> ints) : ints_(ints) {}

    ScriptedRandom& QueueInt(int v);
    ScriptedRandom& QueueInts(std::initializer_list<int> vs);
    ScriptedRandom& QueueFloat(float v);
    ScriptedRandom& QueueFloats(std::initializer_list<float> vs);

    int Range(int a, int b) override;
    float Range(float a, float b) override;
    float Value() override;

    size_t PendingInts() const { return ints_.size(); }
    size_t PendingFloats() const { return floats_.size(); }
    const std::vector<Call>& Calls() const { return calls_; }

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    std::vector<Call> calls_;
};

// Main-thread use; a source is not shared between threads. A draw reads the installed source without
// taking the lock, so replacing it while another thread draws is not safe.
class Random {
public:
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float Value();

    // Replaces the source (nullptr restores a fresh unseeded one).
    static void SetSource(std::shared_ptr<RandomSource> source);
    static std::shared_ptr<RandomSource> Source();
    // Back to a fresh unseeded source. For tests.
    static void Reset();
};

// Installs a source for the lifetime of the scope and puts the previous one back.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(std::shared_ptr<RandomSource> source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::shared_ptr<RandomSource> previous_;
};

}  // namespace Engine
