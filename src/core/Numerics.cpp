/*
 * Turns doubles into integers and text by fixed rules. GeneralText, shared by FloatText and
 * DoubleText, formats once in scientific notation, then rebuilds the digits as plain or exponent
 * text. RoundToInt chains RoundHalfEven into the saturating TruncToInt, so NaN passes through the
 * rounding and comes out as 0.
 */
#include "core/Numerics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Velmora {

namespace {

// Writes value with `digits` significant digits in the platform's general format.
std::string GeneralText(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";

    char buf[64];
    // Rounding happens here, before the exponent is read, so a carry can change the form chosen
    // below: 9999999.7 with 7 digits prints as 1.000000e+07 and ends up as 1E+07.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    // buf: [-]d.ddddde[+-]xx
    std::string text(buf);
    const auto ePos = text.find('e');
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    const bool negative = text[0] == '-';
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.') mantissa += text[i];
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= digits || exponent < -4) {
        out += mantissa[0];
        if (mantissa.size() > 1) {
            out += '.';
            out.append(mantissa, 1, std::string::npos);
        }
        const int absExp = exponent < 0 ? -exponent : exponent;
        char expBuf[16];
        std::snprintf(expBuf, sizeof expBuf, "E%c%02d", exponent < 0 ? '-' : '+', absExp);
        out += expBuf;
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += mantissa;
        return out;
    }
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    // 1500 has mantissa 15 and exponent 3, so intDigits is 4 and two zeros are put back; 2.5 has
    // intDigits 1 and gets its point after the 2.
    if (mantissa.size() <= intDigits) {
        out += mantissa;
        out.append(intDigits - mantissa.size(), '0');
    } else {
        out.append(mantissa, 0, intDigits);
        out += '.';
        out.append(mantissa, intDigits, std::string::npos);
    }
    return out;
}

}  // namespace

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;  // exact for doubles
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // An exact tie. For -2.5 the floor is -3 and fmod gives -1, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

int RoundToInt(double value) { return TruncToInt(RoundHalfEven(value)); }

std::string FloatText(float value) { return GeneralText(static_cast<double>(value), 7); }
std::string DoubleText(double value) { return GeneralText(value, 15); }

}  // namespace Velmora
