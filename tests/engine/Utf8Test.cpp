/*
 * Checks the UTF-8 helpers against tables of cases: encoding at the first and last code point of
 * each length, decoding of good and broken input, and the length read from a lead byte.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TEST(EngineUtf8Test, EncodesEachLengthAtItsBoundaries) {
    const struct {
        char32_t cp;
        // A std::string rather than a literal pointer, so that the NUL case keeps its length of
        // one byte.
        std::string bytes;
    } cases[] = {
        {U'\0', std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        // Encoded as given: replacing surrogates is the caller's choice.
        {0xD800, "\xED\xA0\x80"},
    };
    for (const auto& c : cases) {
        // Starts non-empty, so an encoder that overwrote the string instead of appending would
        // fail.
        std::string out = "x";
        Utf8::AppendEncoded(out, c.cp);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.cp);
    }
}

// A bad byte costs one U+FFFD and decoding resumes at the next byte: E4 B8 lacks its third byte,
// so both bytes give one each. A present continuation byte is not checked: C3 41 gives (3 << 6) |
// (0x41 & 0x3F) = 0xC1.
TEST(EngineUtf8Test, DecodeReplacesBadLeadsAndCutSequencesByteByByte) {
    const struct {
        std::string bytes;
        std::vector<char32_t> cps;
    } cases[] = {
        {"", {}},
        {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {U'a', 0xE9, 0x4E2D, 0x1F600}},
        {"\x80z", {0xFFFD, U'z'}},
        {"\xFFz", {0xFFFD, U'z'}},
        {"a\xE4\xB8", {U'a', 0xFFFD, 0xFFFD}},
        // Continuation bytes are taken as they come.
        {"\xC3\x41", {0xC1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.cps) << c.bytes;
}

// Length 0 marks a byte that cannot lead. Only the bit pattern counts, so C0 and F7 still get a
// length.
TEST(EngineUtf8Test, LeadLengthReadsTheLeadByte) {
    const struct {
        unsigned char byte;
        int length;
    } cases[] = {{0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2},
                 {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 0}, {0xFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(Utf8::LeadLength(c.byte), c.length) << static_cast<int>(c.byte);
}

}  // namespace
}  // namespace Engine
