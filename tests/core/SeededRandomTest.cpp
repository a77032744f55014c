/*
 * Pins two random generators to exact results. SeededRandom is compared with fixed sequences and
 * with ReferenceRaw, a plain version of the same subtractive method, and then checked for its
 * ranges and argument errors. MyRandom keeps its whole state in one static seed, so its tests set
 * that seed first and can predict each value from it. A generator that draws in another order, or
 * draws more often per call, falls out of step and fails here.
 */
#include "core/SeededRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Random.h"

namespace Velmora {
namespace {

// The generator is taken by value, so drawing here does not advance the caller's copy.
std::vector<int> Draws(SeededRandom r, int n, int lo, int hi) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next(lo, hi));
    return out;
}

TEST(SeededRandomTest, PublishedSequences) {
    SeededRandom zero(0);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
    EXPECT_EQ(zero.Next(), 1649316166);

    struct Case { int seed; std::vector<int> draws; };
    // A draw scales the raw value into the range and cuts the fraction: for seed 0, 1559595546 /
    // 2147483647 is about 0.726, which gives 72 of 100. Seeds 12345 and -12345 share a row because
    // the seeding uses the absolute value.
    const Case cases[] = {
        {0, {72, 81, 76, 55, 20, 55, 90, 44}},
        {1, {24, 11, 46, 77, 65, 43, 35, 94}},
        {12345, {6, 7, 77, 51, 79, 82, 16, 73}},
        {-12345, {6, 7, 77, 51, 79, 82, 16, 73}},
    };
    for (const auto& c : cases) EXPECT_EQ(Draws(SeededRandom(c.seed), 8, 0, 100), c.draws) << c.seed;
}

TEST(SeededRandomTest, ExtremeSeedsWrapAndMatchTheirNegation) {
    // Seeds near the limits overflow inside the seeding; both extremes behave as INT32_MAX.
    EXPECT_EQ(Draws(SeededRandom(INT32_MIN), 20, 0, 1000), Draws(SeededRandom(INT32_MAX), 20, 0, 1000));
    SeededRandom big(INT32_MAX);
    for (int i = 0; i < 1000; ++i) {
        const int v = big.Next();
        ASSERT_GE(v, 0);
        // The largest int is never a raw result, which keeps a scaled draw below its upper bound.
        ASSERT_LT(v, 2147483647);
    }
}

// The subtractive seeding written out plainly, as a check on the generator's faster form.
std::vector<int> ReferenceRaw(std::int32_t seed, int n) {
    constexpr std::int64_t MBIG = 2147483647, MSEED = 161803398;
    // Differences are formed in 64 bits and then cut to 32, because overflow of a signed int is
    // undefined. 2147483648 becomes -2147483648.
    auto wrap = [](std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); };
    // Slots 1 to 55 hold the state; slot 0 is never used.
    std::int32_t a[56] = {};
    // INT32_MIN has no positive counterpart in 32 bits, so it is treated as INT32_MAX.
    const std::int64_t subtraction = seed == INT32_MIN ? INT32_MAX : std::llabs(seed);
    std::int32_t mj = wrap(MSEED - subtraction);
    a[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // Steps of 21 modulo 55 visit 21, 42, 8 and so on. As 21 and 55 share no factor, the 54
        // steps fill each slot except 55 once, and that one already holds mj.
        const int ii = (21 * i) % 55;
        a[ii] = mk;
        mk = wrap(static_cast<std::int64_t>(mj) - mk);
        if (mk < 0) mk = wrap(static_cast<std::int64_t>(mk) + MBIG);
        mj = a[ii];
    }
    for (int k = 1; k < 5; ++k)
        for (int i = 1; i < 56; ++i) {
            // The partner lies 31 slots ahead, wrapping after 55: slot 1 uses 32, and slot 25 uses
            // 1. From slot 25 on, the partner was already changed in this pass, so the loop must
            // run upwards and in place.
            a[i] = wrap(static_cast<std::int64_t>(a[i]) - a[1 + (i + 30) % 55]);
            if (a[i] < 0) a[i] = wrap(static_cast<std::int64_t>(a[i]) + MBIG);
        }
    std::vector<int> out;
    // Both cursors advance before use, so the first draw is slot 1 minus slot 22.
    int inext = 0, inextp = 21;
    for (int d = 0; d < n; ++d) {
        if (++inext >= 56) inext = 1;
        if (++inextp >= 56) inextp = 1;
        std::int32_t v = wrap(static_cast<std::int64_t>(a[inext]) - a[inextp]);
        // Together these two lines keep the result between 0 and 2147483646; a difference of -1,
        // for example, becomes 2147483646.
        if (v == MBIG) --v;
        if (v < 0) v = wrap(static_cast<std::int64_t>(v) + MBIG);
        // The result replaces the slot it came from, so later draws depend on earlier ones.
        a[inext] = v;
        out.push_back(v);
    }
    return out;
}

TEST(SeededRandomTest, SeedingMatchesThePlainFormOverManySeeds) {
    // 161803398 and 161803399 make the starting difference 0 and -1; the last ones sit at the
    // limits of int.
    std::vector<std::int32_t> seeds = {0, 1, -1, 21, 55, 161803398, -161803398, 161803399, INT32_MAX, INT32_MIN,
                                       INT32_MIN + 1};
    // The loop runs past the int range on purpose and lets the cast wrap: -3000000000 becomes seed
    // 1294967296.
    for (std::int64_t s = -3000000000LL; s <= 3000000000LL; s += 7919 * 7727) seeds.push_back(static_cast<std::int32_t>(s));
    for (std::int32_t seed : seeds) {
        SeededRandom r(seed);
        std::vector<int> got;
        // 120 draws pass through the 55 slots more than twice, so values fed back into the state
        // are compared too.
        for (int i = 0; i < 120; ++i) got.push_back(r.Next());
        ASSERT_EQ(got, ReferenceRaw(seed, 120)) << seed;
    }
}

TEST(SeededRandomTest, RangesAndArgumentErrors) {
    SeededRandom r(7);
    for (int i = 0; i < 200; ++i) {
        const int v = r.Next(-5, 5);
        ASSERT_GE(v, -5);
        ASSERT_LT(v, 5);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    // Equal bounds are allowed and return that bound; only a lower bound above the upper one, or a
    // negative maximum, throws.
    EXPECT_EQ(r.Next(3, 3), 3);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_THROW(r.Next(5, 4), std::invalid_argument);
    EXPECT_THROW(r.Next(-1), std::invalid_argument);
    // A range wider than 31 bits uses two raw values per draw and stays inside it.
    for (int i = 0; i < 200; ++i) {
        const int v = r.Next(INT32_MIN, INT32_MAX);
        // Only the upper bound is checked, because no int lies below INT32_MIN.
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(SeededRandomTest, NextWithMaxMatchesNextWithZero) {
    SeededRandom a(99), b(99);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Next(37), b.Next(0, 37));
}

// The seed is static and shared by the whole program, so it is put back after each test as well as
// before.
class MyRandomTest : public ::testing::Test {
protected:
    void SetUp() override { MyRandom::seed = 12; }
    void TearDown() override { MyRandom::seed = 12; }
};

TEST_F(MyRandomTest, StartSeedSequence) {
    // One call replaces the seed and returns the new seed divided by 2147482624: 828436 /
    // 2147482624 is about 0.000386. Scaled to 100 this cuts to 0, the first draw in the list
    // below.
    const float first = MyRandom::random();
    EXPECT_EQ(MyRandom::seed, 828436u);
    EXPECT_NEAR(first, 0.00038577f, 1e-8f);

    MyRandom::seed = 12;
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(MyRandom::Range(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{0, 64, 84, 54, 34, 16, 95, 94}));
}

TEST_F(MyRandomTest, FloatRangeAndReset) {
    MyRandom::seed = 12;
    const float r = MyRandom::Range(2.0f, 4.0f);
    EXPECT_FLOAT_EQ(r, 2.0f * (828436.0f / 2147482624.0f) + 2.0f);
    EXPECT_EQ(MyRandom::resetRandomSeed(77), 77u);
    EXPECT_EQ(MyRandom::seed, 77u);

    // A negative argument takes the seed from the engine's random source, so a scripted source
    // with 0.5 queued makes the outcome exact.
    auto scripted = std::make_shared<Engine::ScriptedRandom>();
    scripted->QueueFloat(0.5f);
    Engine::ScopedRandomSource scope(scripted);
    // 0.5 * 2147482624 + 1 in float is 1073741312 + 1, which float cannot hold: it stays 1073741312.
    EXPECT_EQ(MyRandom::resetRandomSeed(-1), 1073741312u);
}

}  // namespace
}  // namespace Velmora
