/*
 * Turns marked-up text into a list of code points that carry their own size, weight, slant and
 * colour. ParseRichText scans once from left to right, keeping a stack of sizes, a stack of
 * colours and counters for bold and italic; plain runs take whatever is on top at that moment.
 * ParseRichColor reads the value of a colour tag, and a value it cannot read does not stop the
 * parse.
 */
#include "engine/ui/RichText.h"

#include "engine/Utf8.h"

namespace Engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// One matching pair of quotes around the value is dropped first. "#ff8000" gives 1, 128 / 255 and
// 0 with alpha left at 1; hex digits may be of either case, while names must match in lower case.
std::optional<Color> ParseRichColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (size_t i = 0; i < v.size() / 2; ++i) {
            const int hi = HexDigit(v[2 * i]), lo = HexDigit(v[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},   {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},     {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
        {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},  {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
        {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}}, {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},    {"orange", {1.0f, 0.65f, 0.0f, 1.0f}},
        {"purple", {0.5f, 0.0f, 0.5f, 1.0f}},  {"brown", {0.65f, 0.16f, 0.16f, 1.0f}},
    };
    for (const auto& [name, c] : names) {
        if (v == name) return c;
    }
    return std::nullopt;
}

std::vector<RichGlyph> ParseRichText(std::string_view text, bool rich, int baseSize) {
    std::vector<RichGlyph> out;
    // The bottom entry is the base size and stays, so a surplus closing tag changes nothing.
    // Opening size 30, then size 10, and closing once puts 30 in force again.
    std::vector<int> sizes{baseSize};
    std::vector<std::optional<Color>> colors{std::nullopt};
    int bold = 0, italic = 0;
    auto push = [&](std::string_view part) {
        for (char32_t cp : Utf8::Decode(part)) out.push_back({cp, sizes.back(), bold > 0, italic > 0, colors.back()});
    };
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") ++bold;
                else if (tag == "/b") bold = bold > 0 ? bold - 1 : 0;
                else if (tag == "i") ++italic;
                else if (tag == "/i") italic = italic > 0 ? italic - 1 : 0;
                else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("color=", 0) == 0 && tag.size() > 6) {
                    // An unreadable colour is still markup; the text keeps the colour it had.
                    auto c = ParseRichColor(tag.substr(6));
                    // The current colour is pushed again so that the closing tag has an entry of
                    // its own to pop.
                    colors.push_back(c ? c : colors.back());
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.rfind("size=", 0) == 0 && tag.size() > 5) {
                    int n = 0;
                    for (char ch : tag.substr(5)) {
                        if (ch < '0' || ch > '9') {
                            known = false;
                            break;
                        }
                        n = n * 10 + (ch - '0');
                        // The cap keeps long digit strings from overflowing int: the largest step
                        // is 100000 * 10 + 9.
                        if (n > 100000) n = 100000;
                    }
                    if (known) sizes.push_back(n);
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Unknown tags and a '<' that no '>' follows reach this point as plain text. Searching
        // from i + 1 shows the '<' itself and guarantees progress, and stopping at the next '<'
        // lets a real tag inside the misread one still be parsed.
        size_t next = rich ? text.find('<', i + 1) : std::string_view::npos;
        if (next == std::string_view::npos) next = text.size();
        push(text.substr(i, next - i));
        i = next;
    }
    return out;
}

}  // namespace Engine
