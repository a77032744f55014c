#include "templates/TplFormat.h"

#include "core/Numerics.h"

#include <cmath>
#include <limits>

namespace Velmora::TplFmt {

std::string Float(float f) {
    return FloatText(f);
}

int Trunc(float f) {
    if (std::isnan(f)) return 0;
    double t = std::trunc(static_cast<double>(f));
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

int RoundEven(float f) {
    return Trunc(std::nearbyint(f));  // default rounding mode: to nearest, ties to even
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

std::string Color(std::string_view text, std::string_view colour) {
    std::string out = "<color=";
    out += colour;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace Velmora::TplFmt
