#pragma once
// The seeded generator behind every reproducible draw of a run (floor maps
// and the like): Knuth's subtractive generator in the ran3 form, bit for bit,
// so that a seed always yields the same sequence. Its methods are virtual so
// that tests can script a generator.
#include <array>
#include <cstdint>

namespace Velmora {

class SeededRandom {
public:
    explicit SeededRandom(std::int32_t seed);
    virtual ~SeededRandom() = default;
    SeededRandom(const SeededRandom&) = default;
    SeededRandom& operator=(const SeededRandom&) = default;

    // A raw value in [0, 2147483647).
    virtual int Next();
    // [minValue, maxValue); minValue > maxValue throws std::invalid_argument.
    virtual int Next(int minValue, int maxValue);
    // [0, maxValue); a negative maxValue throws std::invalid_argument.
    virtual int Next(int maxValue);
    // [0, 1)
    virtual double NextDouble();

protected:
    virtual double Sample();
    int InternalSample();

private:
    double LargeRangeSample();

    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

// A tiny fixed-seed generator used by the list shuffle in the fixed-random mode.
class MyRandom {
public:
    static constexpr std::uint32_t mul = 69069;
    static constexpr std::uint32_t add = 0;
    static constexpr std::uint32_t max = 2147482648u;

    static std::uint32_t seed;

    static float random();
    static int Range(int a, int b);
    static float Range(float a, float b);
    // -1 picks a seed from the engine's random source.
    static std::uint32_t resetRandomSeed(int s);
};

}  // namespace Velmora
