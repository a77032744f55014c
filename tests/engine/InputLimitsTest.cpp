/*
 * Checks the limits on JSON nesting and on how much input is quoted in messages. Depth is measured
 * by a text scan that ignores brackets inside strings, and the logging check applies the fixed
 * limit on top of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/InputLimits.h"
#include "engine/Log.h"

namespace {

// Opens depth arrays and closes them all, so the deepest level equals depth.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(InputLimitsTest, JsonDepthCountsArraysAndObjectsOutsideStrings) {
    struct Case {
        std::string text;
        int limit;
        bool within;
    };
    const Case cases[] = {
        {"", 0, true},
        {"[]", 0, false},
        {"[]", 1, true},
        {R"({"a":[{"b":1}]})", 3, true},
        {R"({"a":[{"b":1}]})", 2, false},
        {R"(["[[[[", "{{{{"])", 1, true},       // brackets in strings do not count
        {R"(["\"[[[", "\\", [1]])", 2, true},   // nor after an escaped quote; an escaped backslash ends nothing
        {R"(["\"[[[", "\\", [[1]]])", 2, false},
        {"]]]][[", 2, true},                     // stray closers never go below zero
        {Nested(256), Engine::kMaxJsonDepth, true},
        {Nested(257), Engine::kMaxJsonDepth, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::JsonDepthWithin(c.text, c.limit), c.within) << c.text.substr(0, 40);
}

TEST(InputLimitsTest, CheckJsonDepthRefusesWithOneLineNamingTheReader) {
    Engine::LogCapture log;
    EXPECT_TRUE(Engine::CheckJsonDepth(Nested(256), "reader"));
    EXPECT_EQ(log.Lines().size(), 0u);
    // Depth 100000 would exhaust the stack of a typical recursive parser; here it costs one log
    // line.
    EXPECT_FALSE(Engine::CheckJsonDepth(Nested(100000), "reader"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "reader: JSON nested deeper than 256 levels; refused");
}

TEST(InputLimitsTest, QuotedInputIsCutOnACharacterBoundary) {
    EXPECT_EQ(Engine::QuoteInput("short"), "short");
    EXPECT_EQ(Engine::QuoteInput(std::string(200, 'a')), std::string(200, 'a'));
    // The suffix gives the full size, not the number of bytes kept.
    EXPECT_EQ(Engine::QuoteInput(std::string(1000000, 'a')), std::string(200, 'a') + "... (1000000 bytes)");
    // "é" is two bytes: a cut inside it drops the whole character.
    std::string text = "ab";
    for (int i = 0; i < 10; ++i) text += "\xC3\xA9";
    // "ab" and one "é" fill four bytes; the fifth would split the next "é", so it is dropped. The
    // full size is 2 + 10 * 2 = 22.
    EXPECT_EQ(Engine::QuoteInput(text, 5), "ab\xC3\xA9... (22 bytes)");
}

}  // namespace
