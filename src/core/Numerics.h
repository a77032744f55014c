#pragma once
// Number conversions that behave like the platform the game was written for:
// casts truncate toward zero and saturate, "round" is half to even, and every
// float shown in a text goes through FloatText.
#include <cstdint>
#include <string>

namespace Velmora {

// Toward zero; NaN gives 0, values beyond the int range give INT_MIN/INT_MAX.
int TruncToInt(double value);
std::int64_t TruncToInt64(double value);

// Nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
int RoundToInt(double value);

int CeilToInt(double value);
int FloorToInt(double value);

// General format with at most 7 significant digits and no trailing zeros:
// 2 -> "2", 2.5f -> "2.5", 0.1f -> "0.1", 0.57f*100 -> "57". Exponent form as
// the platform writes it (1E+07, 1E-05) only outside [1e-4, 1e7).
std::string FloatText(float value);

// The same with 15 significant digits.
std::string DoubleText(double value);

}  // namespace Velmora
