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

// The values of std::mt19937 for the same seed, with the state seeded and twisted a block of words at a
// time as values are drawn instead of in whole 624-word passes: a generator made for one battle draws a few
// hundred values, and the passes were most of its cost. A block is twisted and tempered in plain loops the
// compiler vectorises, so a draw only reads a value made ahead.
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
    // Whether the next draw's value is made already.
    bool NextIsInside() const { return next_ < made_; }
    // The next draw, when NextIsInside().
    uint32_t DrawInside() { return out_[next_++]; }
    // Any other draw: makes the next block of the pass (seeding what it reads first), then draws.
    [[gnu::noinline]] uint32_t DrawAtEdge();
    // Seeds what the first draw of each reads, both at once. A seeding is one chain of multiplies, each
    // word waiting for the one before; two chains side by side take about the time of one. The values
    // drawn after are the same.
    static void SeedFirstDrawTogether(MersenneTwister& a, MersenneTwister& b);

private:
    static constexpr size_t kN = 624;
    static constexpr size_t kM = 397;
    // Words made at each edge; a pass is a whole number of blocks.
    static constexpr size_t kBlock = 16;
    static_assert(kN % kBlock == 0);
    void SeedTo(size_t n);
    void TwistBlock(size_t from);
    uint32_t x_[kN];
    // The tempered values of the block last twisted, and the next one to draw of them.
    uint32_t out_[kBlock];
    uint32_t next_ = 0;
    uint32_t made_ = 0;
    // Words of the seeding made so far (all of them once the first pass has read them).
    uint32_t seeded_ = 0;
    // Where the block last twisted ends in the pass.
    uint32_t twisted_ = kN;
};

// Mersenne twister with the engine's own mapping to ranges, so a seed gives the same values everywhere.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed);
    // Two generators that will both be drawn from: seeded ahead together (see MersenneTwister).
    static void SeedFirstDrawTogether(SeededRandom& a, SeededRandom& b) {
        MersenneTwister::SeedFirstDrawTogether(a.gen_, b.gen_);
    }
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
