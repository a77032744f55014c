// Composite formatting: "{index[,alignment][:format]}" with the platform's numeric formats.
#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/QTool.h"
#include "core/Utf8.h"
#include "engine/Log.h"

namespace Velmora {

namespace {

// A value as the formats see it.
struct Number {
    // The kind says which field holds the value: s for Signed, u for Unsigned, d for both Float
    // and Double. None marks a value that is not a number, and FormatValue then ignores the
    // format.
    enum class Kind { None, Signed, Unsigned, Float, Double } kind = Kind::None;
    std::int64_t s = 0;
    std::uint64_t u = 0;
    double d = 0;
    int bytes = 4;  // width of an integer type, for hexadecimal of negative numbers
    bool IsInteger() const { return kind == Kind::Signed || kind == Kind::Unsigned; }
    // signbit also reports -0.0 as negative, so Fixed and Custom check the digits they produced
    // before they write a minus.
    bool Negative() const {
        return kind == Kind::Signed ? s < 0 : (kind == Kind::Float || kind == Kind::Double) && std::signbit(d);
    }
    double AsDouble() const {
        return kind == Kind::Signed ? static_cast<double>(s) : kind == Kind::Unsigned ? static_cast<double>(u) : d;
    }
};

// Matches the exact stored type, as std::any_cast converts nothing. On a mismatch n stays
// untouched, which lets AsNumber try one type after another in a single || chain.
template <class T>
bool TakeSigned(const std::any& v, Number& n) {
    if (v.type() != typeid(T)) return false;
    n.kind = Number::Kind::Signed;
    n.s = static_cast<std::int64_t>(std::any_cast<T>(v));
    n.bytes = static_cast<int>(sizeof(T));
    return true;
}
template <class T>
bool TakeUnsigned(const std::any& v, Number& n) {
    if (v.type() != typeid(T)) return false;
    n.kind = Number::Kind::Unsigned;
    n.u = static_cast<std::uint64_t>(std::any_cast<T>(v));
    n.bytes = static_cast<int>(sizeof(T));
    return true;
}

// long and long long are listed separately because they are distinct types even where their sizes
// agree. A bool, a plain char or a text matches nothing here and comes back with kind None.
Number AsNumber(const std::any& v) {
    Number n;
    if (TakeSigned<int>(v, n) || TakeSigned<long>(v, n) || TakeSigned<long long>(v, n) || TakeSigned<short>(v, n) ||
        TakeSigned<signed char>(v, n) || TakeUnsigned<unsigned>(v, n) || TakeUnsigned<unsigned long>(v, n) ||
        TakeUnsigned<unsigned long long>(v, n) || TakeUnsigned<unsigned short>(v, n) ||
        TakeUnsigned<unsigned char>(v, n))
        return n;
    if (v.type() == typeid(float)) {
        n.kind = Number::Kind::Float;
        n.d = static_cast<double>(std::any_cast<float>(v));
    } else if (v.type() == typeid(double)) {
        n.kind = Number::Kind::Double;
        n.d = std::any_cast<double>(v);
    }
    return n;
}

// The magnitude's digits: whole part and exactly `decimals` fraction digits, the exact binary value
// rounded half away from zero.
void FixedDigits(const Number& n, int decimals, std::string& whole, std::string& fraction) {
    if (n.IsInteger()) {
        // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest
        // 64-bit integer, whose negation would overflow as a signed value.
        const std::uint64_t mag = n.kind == Number::Kind::Unsigned ? n.u
                                  : n.s < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(n.s)
                                            : static_cast<std::uint64_t>(n.s);
        whole = std::to_string(mag);
        fraction.assign(static_cast<size_t>(decimals), '0');
        return;
    }
    // glibc prints the exact decimal expansion of a double.
    std::vector<char> buf(1200);
    // A double has at most 1074 fraction digits, and only tiny values have that many, so they fit
    // the buffer. For huge values snprintf cuts the text at the buffer's end, which drops nothing
    // but zeros.
    std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(n.d));
    std::string exact(buf.data());
    const size_t dot = exact.find('.');
    whole = exact.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : exact.substr(dot + 1);
    // Makes sure the digit after the last kept one exists, as it alone decides the rounding. 2.5
    // with 0 decimals looks at '5' and gives 3; 1.005 with 2 decimals gives 1.00, because its
    // binary value is 1.00499...
    frac.resize(std::max(frac.size(), static_cast<size_t>(decimals) + 1), '0');
    const bool up = frac[static_cast<size_t>(decimals)] >= '5';
    frac.resize(static_cast<size_t>(decimals));
    // Whole part and fraction are joined so that a carry can run across the decimal point. 9.96
    // with 1 decimal: "99" rounds up to "00", the loop runs off the front, a '1' is put before it,
    // and "100" splits into "10" and "0".
    std::string digits = whole + frac;
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
            } else {
                ++digits[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
    if (whole.empty()) whole = "0";
}

// Expects bare digits without a sign. A comma goes wherever the number of digits still to come is
// a multiple of three: "1234567" becomes "1,234,567".
std::string Group(const std::string& whole) {
    std::string out;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// True for an empty string too, which Custom relies on when it has cleared the whole part or
// trimmed the fraction away.
bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

std::string Fixed(const Number& n, int decimals, bool grouped) {
    std::string whole, fraction;
    FixedDigits(n, decimals, whole, fraction);
    // The sign is decided after rounding, so -0.004 with 2 decimals gives "0.00" and not "-0.00".
    std::string out = n.Negative() && !(AllZero(whole) && AllZero(fraction)) ? "-" : "";
    out += grouped ? Group(whole) : whole;
    if (decimals > 0) out += "." + fraction;
    return out;
}

std::string Exponent(const Number& n, int decimals, bool upper) {
    std::vector<char> buf(64 + static_cast<size_t>(decimals));
    std::snprintf(buf.data(), buf.size(), upper ? "%.*E" : "%.*e", decimals, n.AsDouble());
    std::string s(buf.data());
    // The platform writes at least three exponent digits: 1.5E+003.
    const size_t e = s.find_first_of("eE");
    if (e != std::string::npos && e + 2 <= s.size()) {
        // e + 2 skips the letter and the exponent's sign, so zeros are added between the sign and
        // the digits: "1.5e+03" becomes "1.5e+003".
        std::string digits = s.substr(e + 2);
        while (digits.size() < 3) digits.insert(digits.begin(), '0');
        s = s.substr(0, e + 2) + digits;
    }
    return s;
}

std::string Hex(const Number& n, int minDigits, bool upper) {
    std::uint64_t bits = n.kind == Number::Kind::Unsigned ? n.u : static_cast<std::uint64_t>(n.s);
    // A negative value was sign-extended to 64 bits; the mask cuts it back to the width of its own
    // type, so a short of -1 gives FFFF and an int of -1 gives FFFFFFFF. Eight-byte types skip the
    // mask, since shifting by 64 is undefined.
    if (n.bytes < 8) bits &= (std::uint64_t{1} << (8 * n.bytes)) - 1;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    std::string s(buf, r.ptr);
    if (upper)
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (static_cast<int>(s.size()) < minDigits) s.insert(s.begin(), '0');
    return s;
}

// A custom pattern of '0' (a digit always shown), '#' (a digit when significant), '.' and ','; other
// characters are copied; a '%' multiplies by 100.
std::string Custom(Number n, std::string_view pattern) {
    if (pattern.find('%') != std::string_view::npos) {  // a percent sign scales by 100
        // n is a copy, so the scaling stays local. The kind must become Double as well, or
        // FixedDigits would go on reading the unscaled integer. 0.125 with "0.0%" gives "12.5%".
        n.d = n.AsDouble() * 100.0;
        n.kind = Number::Kind::Double;
    }
    const size_t first = pattern.find_first_of("0#");
    const size_t last = pattern.find_last_of("0#");
    if (first == std::string_view::npos) return std::string(pattern);
    // The text before the first and after the last digit place is copied to the result as it
    // stands. The part between them is only read for its digit places, dot and commas.
    std::string_view body = pattern.substr(first, last - first + 1);
    const size_t dot = body.find('.');
    std::string_view intPart = body.substr(0, dot);
    std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    // Every digit place from the first '0' on is always shown.
    int minInt = 0;
    if (const size_t zero = intPart.find('0'); zero != std::string_view::npos)
        for (char c : intPart.substr(zero)) minInt += c == '0' || c == '#';
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPart) {
        // minFrac becomes the position of the last '0', so a '#' before it counts as required too.
        // "0.0##" gives minFrac 1 and maxFrac 3.
        if (c == '0') minFrac = ++maxFrac;
        else if (c == '#') ++maxFrac;
    }
    const bool grouped = intPart.find(',') != std::string_view::npos;
    std::string whole, fraction;
    // Rounds to the most places the pattern allows; trailing zeros are then removed down to
    // minFrac. With "0.0##", 1.23456 gives "1.235" and 1.5 gives "1.5".
    FixedDigits(n, maxFrac, whole, fraction);
    while (static_cast<int>(fraction.size()) > minFrac && !fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // Without a '0' in the whole part a zero there is not shown: 0.5 with "#.##" gives ".5".
    if (whole == "0" && minInt == 0) whole.clear();
    while (static_cast<int>(whole.size()) < minInt) whole.insert(whole.begin(), '0');
    std::string out(pattern.substr(0, first));
    if (n.Negative() && !(AllZero(whole) && AllZero(fraction))) out += '-';
    out += grouped ? Group(whole) : whole;
    if (!fraction.empty()) out += "." + fraction;
    out += pattern.substr(last + 1);
    return out;
}

// Empty digits succeed and leave out as it was, so the caller's -1 keeps meaning that no precision
// was given. Otherwise the whole text must parse, up to 99.
bool ReadPrecision(std::string_view digits, int& out) {
    if (digits.empty()) return true;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && p == digits.data() + digits.size() && out <= 99;
}

// One value with its format; texts and bools ignore the format.
std::string FormatValue(const std::any& value, std::string_view format, std::string_view whole) {
    const Number n = AsNumber(value);
    if (format.empty() || n.kind == Number::Kind::None) return QTool::ValueText(value);
    const char letter = format.front();
    int precision = -1;
    // A standard format is one letter, alone or followed directly by digits. The isdigit test is
    // needed because from_chars would also take a minus sign. Anything else, such as "0.0", is
    // handled as a custom pattern.
    const bool standard = std::isalpha(static_cast<unsigned char>(letter)) &&
                          ReadPrecision(format.substr(1), precision) &&
                          (format.size() == 1 || std::isdigit(static_cast<unsigned char>(format[1])));
    if (!standard) return Custom(n, format);
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'D':
            // Leaving the switch leads to the error log below and then to the value's plain text,
            // so 1.5 with "D2" is reported and still shown.
            if (!n.IsInteger()) break;
            {
                std::string s = Fixed(n, 0, false);
                const bool neg = !s.empty() && s.front() == '-';
                // The sign is taken off before padding, so the precision counts digits only: -7
                // with "D3" gives "-007".
                if (neg) s.erase(s.begin());
                while (static_cast<int>(s.size()) < precision) s.insert(s.begin(), '0');
                return neg ? "-" + s : s;
            }
        case 'X':
            if (!n.IsInteger()) break;
            return Hex(n, precision, letter == 'X');
        case 'F': return Fixed(n, precision < 0 ? 2 : precision, false);
        case 'N': return Fixed(n, precision < 0 ? 2 : precision, true);
        case 'E': return Exponent(n, precision < 0 ? 6 : precision, letter == 'E');
        case 'G':
            if (precision <= 0) return QTool::ValueText(value);
            {
                char buf[128];
                // ReadPrecision's limit of 99 keeps the longest result within the 128 characters.
                std::snprintf(buf, sizeof buf, letter == 'G' ? "%.*G" : "%.*g", precision, n.AsDouble());
                return buf;
            }
        default: break;
    }
    Engine::Log::Error("QTool.FormatTo: format " + std::string(format) + " does not fit the value in: " +
                       std::string(whole.substr(0, 200)));
    return QTool::ValueText(value);
}

}  // namespace

// Each value is stored as a std::string, so numeric formats have no effect here: "{0:D2}" with the
// text "7" stays "7". Alignment still applies.
std::string QTool::FormatTo(std::string_view str, const std::vector<std::string>& values) {
    std::vector<std::any> any;
    any.reserve(values.size());
    for (const auto& v : values) any.emplace_back(v);
    return FormatTo(str, any);
}

std::string QTool::FormatTo(std::string_view str, const std::vector<std::any>& values) {
    std::string out;
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and no
        // value is looked up.
        if ((c == '{' || c == '}') && i + 1 < str.size() && str[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const auto close = str.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view item = str.substr(i + 1, close - i - 1);
                std::string_view format;
                // The format is split off at the colon before the comma is searched, so commas
                // inside a format survive: "{0,8:#,##0}" has index 0, alignment 8 and format
                // "#,##0".
                if (const auto colon = item.find(':'); colon != std::string_view::npos) {
                    format = item.substr(colon + 1);
                    item = item.substr(0, colon);
                }
                std::string_view align;
                if (const auto comma = item.find(','); comma != std::string_view::npos) {
                    align = item.substr(comma + 1);
                    item = item.substr(0, comma);
                }
                auto trim = [](std::string_view s) {
                    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
                    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
                    return s;
                };
                item = trim(item);
                align = trim(align);
                int index = -1, width = 0;
                // The leading digit is required because from_chars would accept "-1" as an index.
                // Empty items and names fail here as well.
                bool ok = !item.empty() && std::isdigit(static_cast<unsigned char>(item.front()));
                if (ok) {
                    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
                    ok = ec == std::errc() && p == item.data() + item.size();
                }
                if (ok && !align.empty()) {
                    auto [p, ec] = std::from_chars(align.data(), align.data() + align.size(), width);
                    // The bounds limit how much padding one placeholder can add.
                    ok = ec == std::errc() && p == align.data() + align.size() && width >= -10000 && width <= 10000;
                }
                if (ok && index >= 0 && static_cast<std::size_t>(index) < values.size()) {
                    std::string text = FormatValue(values[static_cast<std::size_t>(index)], format, str);
                    // The width is a minimum: a longer text is never cut. 42 with "{0,5}" gets
                    // three spaces in front, with "{0,-5}" three behind.
                    const int pad = std::abs(width) - static_cast<int>(Utf8::Length(text));
                    if (pad > 0) {
                        if (width > 0) text.insert(0, static_cast<size_t>(pad), ' ');
                        else text.append(static_cast<size_t>(pad), ' ');
                    }
                    out += text;
                    // The loop's own ++i then steps past the closing brace. The inserted text is
                    // not scanned again, so braces inside a value stay as they are.
                    i = close;
                    continue;
                }
            }
            // Reached when the closing brace is absent, the index or alignment does not parse, or
            // the index has no value. The '{' is then copied like any other character and scanning
            // goes on behind it, so "{5}" with one value appears unchanged in the result.
            Engine::Log::Error("QTool.FormatTo: bad placeholder in: " + std::string(str.substr(0, 200)));
        }
        out += c;
    }
    return out;
}

}  // namespace Velmora
