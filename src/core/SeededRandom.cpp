/*
 * Provides two independent generators. SeededRandom keeps a 55-entry subtractive table per object,
 * and its public methods scale the output of InternalSample, so the order and kind of calls decide
 * the sequence. MyRandom holds one static seed shared by all its callers.
 */
#include "core/SeededRandom.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/Random.h"

namespace Velmora {

namespace {
constexpr std::int32_t MBIG = 2147483647;
constexpr std::int32_t MSEED = 161803398;

// Signed 32-bit arithmetic that wraps like the platform's.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // The absolute value of INT32_MIN does not fit in an int, so INT32_MAX stands in for it. Seeds
    // 5 and -5 give the same sequence.
    const std::int32_t subtraction = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
    std::int32_t mj = MSEED - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        // The index runs 21, 42, 8 and so on. As 21 and 55 share no factor, slots 1 to 54 are each
        // filled once; slot 55 was set above.
        ii += 21;  // (21 * i) % 55
        if (ii >= 55) ii -= 55;
        seedArray_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapSub(mk, -MBIG);
        mj = seedArray_[ii];
    }
    // Four passes of a[i] -= a[1 + (i + 30) % 55]: the partner is i + 31 for i up to 24 and i - 24 after,
    // a negative result gains MBIG (with the platform's wrapping).
    auto mix = [](std::int32_t a, std::int32_t b) {
        std::uint32_t d = static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b);
        d += static_cast<std::uint32_t>(static_cast<std::int32_t>(d) >> 31) & static_cast<std::uint32_t>(MBIG);
        return static_cast<std::int32_t>(d);
    };
    std::int32_t* a = seedArray_.data();
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 25; ++i) a[i] = mix(a[i], a[i + 31]);
        // Works in place, so the order matters: these partners, a[1] to a[31], include entries
        // already changed in this pass.
        for (int i = 25; i < 56; ++i) a[i] = mix(a[i], a[i - 24]);
    }
    inext_ = 0;
    inextp_ = 21;
}

int SeededRandom::InternalSample() {
    int locINext = inext_ + 1;
    int locINextp = inextp_ + 1;
    if (locINext >= 56) locINext = 1;
    if (locINextp >= 56) locINextp = 1;
    std::int32_t retVal = WrapSub(seedArray_[locINext], seedArray_[locINextp]);
    // Together with the step below this keeps the result between 0 and MBIG - 1, so Sample stays
    // under 1.
    if (retVal == MBIG) --retVal;
    // A negative value gains MBIG; without a branch, as the sign is a coin toss.
    retVal = static_cast<std::int32_t>(static_cast<std::uint32_t>(retVal) +
                                       (static_cast<std::uint32_t>(retVal >> 31) & static_cast<std::uint32_t>(MBIG)));
    seedArray_[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

double SeededRandom::Sample() { return InternalSample() * (1.0 / MBIG); }

// Uses up two samples, one for the size and one whose parity picks the sign. The sum runs from 0
// to 2 * MBIG - 2, and the divisor is one larger, so the result stays below 1.
double SeededRandom::LargeRangeSample() {
    int result = InternalSample();
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += (MBIG - 1);
    d /= 2.0 * MBIG - 1;
    return d;
}

int SeededRandom::Next() { return InternalSample(); }

int SeededRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw std::invalid_argument("SeededRandom::Next: minValue is above maxValue");
    // Computed in 64 bits because the span from -2000000000 to 2000000000 does not fit in an int.
    // Spans above INT32_MAX take the two-sample path. For Next(10, 20), a sample of 0.37 gives 3 +
    // 10 = 13; equal bounds return minValue.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= INT32_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int>(static_cast<std::int64_t>(LargeRangeSample() * static_cast<double>(range)) + minValue);
}

int SeededRandom::Next(int maxValue) {
    if (maxValue < 0) throw std::invalid_argument("SeededRandom::Next: maxValue is negative");
    return static_cast<int>(Sample() * maxValue);
}

double SeededRandom::NextDouble() { return Sample(); }

// ---- MyRandom ----

std::uint32_t MyRandom::seed = 12;

float MyRandom::random() {
    // The mask acts as a modulo only while max is a power of two.
    seed = (seed * mul + add) & (max - 1);
    return static_cast<float>(seed) / static_cast<float>(max);
}

int MyRandom::Range(int a, int b) {
    // The cast drops the fraction: a draw of 0.5 makes Range(1, 4) return 1 + 1 = 2.
    const float product = random() * static_cast<float>(b - a);
    return a + static_cast<int>(product);
}

float MyRandom::Range(float a, float b) {
    const float r = random();
    return (b - a) * r + a;
}

std::uint32_t MyRandom::resetRandomSeed(int s) {
    std::uint32_t value;
    // The value -1 asks for a random seed, so it cannot serve as a fixed one. Other negatives wrap
    // to large unsigned values: -2 becomes 4294967294.
    if (s == -1) {
        const float picked = Engine::Random::Value() * 2147482624.0f + 1.0f;
        value = static_cast<std::uint32_t>(picked);
    } else {
        value = static_cast<std::uint32_t>(s);
    }
    seed = value;
    return seed;
}

}  // namespace Velmora
