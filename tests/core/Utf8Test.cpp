/*
 * Checks the UTF-8 helpers on well-formed, malformed and clipped text. Lengths and positions are
 * counted in code points, while ByteOffset turns such a position into bytes. Decoding never stops
 * at bad bytes but puts replacement characters in their place, so IsValid is the way to learn that
 * a text was malformed.
 */
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmora {
namespace {

TEST(Utf8Test, RoundTripsCodePoints) {
    // The text takes 1 + 3 + 3 + 4 + 1 = 12 bytes but has 5 code points.
    const std::string text = "a十二\xF0\x9F\x98\x80z";  // ASCII, CJK, an emoji beyond the BMP
    const std::u32string cps = Utf8::ToCodePoints(text);
    ASSERT_EQ(cps.size(), 5u);
    EXPECT_EQ(cps[1], U'十');
    EXPECT_EQ(cps[3], U'\U0001F600');
    EXPECT_EQ(Utf8::FromCodePoints(cps), text);
    EXPECT_EQ(Utf8::Length(text), 5u);
    EXPECT_TRUE(Utf8::IsValid(text));
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape.
    const std::string bad = "a\xFF" "b\xE4\xB8";  // stray byte, then a truncated 3-byte sequence
    EXPECT_FALSE(Utf8::IsValid(bad));
    const std::u32string cps = Utf8::ToCodePoints(bad);
    // Each byte of the truncated sequence gets its own replacement, so two come at the end and not
    // one.
    EXPECT_EQ(cps, (std::u32string{U'a', Utf8::Replacement, U'b', Utf8::Replacement, Utf8::Replacement}));
    // Decoded carelessly, this pair would pass for a slash, and the next sequence for U+D800.
    EXPECT_FALSE(Utf8::IsValid("\xC0\xAF"));        // overlong
    EXPECT_FALSE(Utf8::IsValid("\xED\xA0\x80"));    // surrogate
    EXPECT_TRUE(Utf8::IsValid(""));
}

// Long ASCII runs are checked a word at a time: a sequence at any place in or after such a run is
// judged as on its own.
TEST(Utf8Test, ValidityDoesNotDependOnWhereASequenceStands) {
    struct Case {
        std::string inner;
        bool valid;
    };
    // The zero byte is built with a count, since a string made from a plain literal would end at
    // it and be empty.
    const Case cases[] = {{"\xC3\xA9", true}, {"\xE4\xB8\x80", true}, {"\xF0\x9F\x98\x80", true},
                          {"\xFF", false},     {"\x80", false},         {"\xC0\xAF", false},
                          {"\xE4\xB8", false}, {std::string(1, '\0'), true}};
    for (const Case& c : cases)
        for (size_t before = 0; before <= 17; ++before)
            for (size_t after : {size_t{0}, size_t{1}, size_t{9}}) {
                // Eighteen start offsets cover each position in two 8-byte words and a little
                // beyond. With nothing after it, the truncated sequence meets the end of the text;
                // otherwise it meets a letter.
                const std::string text = std::string(before, 'a') + c.inner + std::string(after, 'z');
                EXPECT_EQ(Utf8::IsValid(text), c.valid) << "before " << before << " after " << after;
            }
    EXPECT_TRUE(Utf8::IsValid(std::string(64, 'q')));
}

TEST(Utf8Test, AppendEncodesEveryLength) {
    std::string out;
    Utf8::Append(out, U'A');
    Utf8::Append(out, U'\u00E9');
    Utf8::Append(out, U'亿');
    Utf8::Append(out, U'\U0001F600');
    EXPECT_EQ(out, "A\xC3\xA9亿\xF0\x9F\x98\x80");
    std::string bad;
    // Neither a surrogate nor a value above U+10FFFF can be encoded, so each appends the three
    // bytes of U+FFFD.
    Utf8::Append(bad, static_cast<char32_t>(0xD800));
    Utf8::Append(bad, static_cast<char32_t>(0x110000));
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Test, SubstringCountsCodePointsAndClips) {
    const std::string text = "一万二千三";
    struct Case { long long start; long long count; const char* out; };
    // A negative start still uses up part of the count: from -1, two places cover -1 and 0, which
    // leaves only the first character.
    const Case cases[] = {{0, 1, "一"}, {1, 2, "万二"}, {3, 10, "千三"}, {5, 1, ""}, {9, 1, ""},
                          {-1, 2, "一"}, {2, 0, ""}, {2, -1, ""}};
    for (const auto& c : cases) EXPECT_EQ(Utf8::Substring(text, c.start, c.count), c.out) << c.start << "," << c.count;
    EXPECT_EQ(Utf8::Substring(text, 3), "千三");
    EXPECT_EQ(Utf8::Substring(text, 7), "");
    // Each character here takes 3 bytes, so position 2 is byte 6; a position past the end gives
    // the full size.
    EXPECT_EQ(Utf8::ByteOffset(text, 2), 6u);
    EXPECT_EQ(Utf8::ByteOffset(text, 99), text.size());
}

}  // namespace
}  // namespace Velmora
