/*
 * Cuts text into pieces and reads whole numbers strictly, without exceptions or locale.
 */
#include "templates/TplTextUtil.h"

#include <charconv>
#include <cstdint>

namespace Velmora {

std::vector<std::string> TplSplit(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    // Running i up to s.size() treats the end as a separator, so "a,,b" gives "a", "", "b" and
    // empty text gives one empty piece.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

bool TplTryParseInt(std::string_view s, int& out) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    // At most one sign: "+-5" is not a number.
    if (!s.empty() && s.front() == '+') {
        // from_chars does not accept a plus sign, so it is taken off first.
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    // Parsing in 64 bits lets 3000000000 be read and then refused here; out is untouched on
    // failure.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace Velmora
