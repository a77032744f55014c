/*
 * Pins down number conversion and number text exactly: truncation, rounding, saturation, and the
 * shortest-looking decimal form of floats and doubles. Results outside the int range clamp to its
 * ends instead of overflowing, and NaN becomes 0. The text tests fix how many significant digits
 * survive (7 for float, 15 for double) and where scientific notation starts, so a change of
 * precision shows up here as a changed string.
 */
#include "core/Numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Velmora {
namespace {

TEST(NumericsTest, TruncToIntCutsTowardZeroAndSaturates) {
    EXPECT_EQ(TruncToInt(2.9), 2);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToInt(-0.5), 0);
    EXPECT_EQ(TruncToInt(3e10), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToInt(-3e10), std::numeric_limits<int>::min());
    // Above the largest int, yet its whole part still fits, so cutting and clamping agree.
    EXPECT_EQ(TruncToInt(2147483647.5), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToInt(-2147483648.0), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncToInt(std::nan("")), 0);
    EXPECT_EQ(TruncToInt64(-1e30), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(TruncToInt64(5e12), 5000000000000LL);
}

TEST(NumericsTest, FloatProductsTruncateAsFloat) {
    // In float 0.57f*100 is 57.000004; in double 0.57*100 is 56.99999999.
    const float f = 0.57f * 100.0f;
    EXPECT_EQ(TruncToInt(f), 57);
    EXPECT_EQ(FloorToInt(f), 57);
    // The same percentage gives 57 or 56 by operand type, so a lost f suffix changes the result.
    EXPECT_EQ(TruncToInt(0.57 * 100.0), 56);
}

TEST(NumericsTest, RoundHalfEven) {
    struct Case { double in; double out; };
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 1e300 must come back unchanged,
    // which rules out a detour through an integer type.
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                          {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7}, {1e300, 1e300}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(RoundToInt(127.5), 128);
    EXPECT_EQ(RoundToInt(126.5), 126);
    EXPECT_EQ(RoundToInt(0.5f * 255.0f), 128);  // 127.5
}

TEST(NumericsTest, CeilAndFloor) {
    EXPECT_EQ(CeilToInt(1.01), 2);
    EXPECT_EQ(CeilToInt(-1.5), -1);
    EXPECT_EQ(FloorToInt(-1.5), -2);
    EXPECT_EQ(FloorToInt(1.99f), 1);
    EXPECT_EQ(CeilToInt(1e20), std::numeric_limits<int>::max());
}

TEST(NumericsTest, FloatText) {
    struct Case { float in; const char* out; };
    // Plain digits are used up to seven places before the point and down to 0.0001. Beyond that
    // comes E notation with at least two exponent digits. Floats near ten million are spaced 1
    // apart, so 9999999.5f is already stored as 10000000.
    const Case cases[] = {
        {2.0f, "2"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {0.57f * 100.0f, "57"},    // 57.000004 has more than 7 digits
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.3333333"},
        {-12.75f, "-12.75"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {22.5f, "22.5"},
        {33.75f, "33.75"},
        {0.3f * 100.0f, "30"},
        {9999999.5f, "1E+07"},  // rounds up to 8 digits
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.in), c.out) << c.in;
    EXPECT_EQ(FloatText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FloatText(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(NumericsTest, DoubleText) {
    EXPECT_EQ(DoubleText(0.1), "0.1");
    EXPECT_EQ(DoubleText(0.1 + 0.2), "0.3");
    EXPECT_EQ(DoubleText(2.0), "2");
    EXPECT_EQ(DoubleText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(DoubleText(1e15), "1E+15");
    EXPECT_EQ(DoubleText(123456789012345.0), "123456789012345");
    // Widening 0.1f keeps its float error, and 15 digits are enough to show it.
    EXPECT_EQ(DoubleText(static_cast<double>(0.1f)), "0.100000001490116");
}

}  // namespace
}  // namespace Velmora
