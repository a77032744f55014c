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

// Mersenne twister with the engine's own mapping to ranges, so a seed gives the same values everywhere.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed);
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    float Value() override;

private:
    std::mt19937 gen_;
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

// Main-thread use; a source is not shared between threads.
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
