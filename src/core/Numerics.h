#pragma once
// Number conversions that behave like the platform the game was written for:
// casts truncate toward zero and saturate, "round" is half to even, and every
// float shown in a text goes through FloatText.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Velmora {

namespace Detail {
template <typename I>
inline I SaturateTo(double value) {
    if (std::isnan(value)) return 0;
    // The bounds are exact powers of two, so the comparisons are exact.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hi = -lo;  // 2^(bits-1)
    if (value <= lo) return std::numeric_limits<I>::min();
    if (value >= hi) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}
}  // namespace Detail

// Toward zero; NaN gives 0, values beyond the int range give INT_MIN/INT_MAX.
// Inline: on the damage path. The argument is still a double, so a float caller converts exactly as before.
inline int TruncToInt(double value) { return Detail::SaturateTo<int>(value); }
inline std::int64_t TruncToInt64(double value) { return Detail::SaturateTo<std::int64_t>(value); }

// Nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
int RoundToInt(double value);

inline int CeilToInt(double value) { return TruncToInt(std::ceil(value)); }
inline int FloorToInt(double value) { return TruncToInt(std::floor(value)); }

// General format with at most 7 significant digits and no trailing zeros:
// 2 -> "2", 2.5f -> "2.5", 0.1f -> "0.1", 0.57f*100 -> "57". Exponent form as
// the platform writes it (1E+07, 1E-05) only outside [1e-4, 1e7).
std::string FloatText(float value);

// The same with 15 significant digits.
std::string DoubleText(double value);

}  // namespace Velmora
