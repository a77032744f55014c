#include "core/StrUtil.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

TEST(StrUtilTest, ReplaceAllReplacesLeftToRightWithoutSearchingReplacements) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* out;
    };
    const Case cases[] = {
        {"a1b1c", "1", "22", "a22b22c"},
        {"aaa", "aa", "b", "ba"},          // non-overlapping, from the left
        {"x", "x", "xx", "xx"},            // the replacement holds the pattern: no endless loop
        {"[v][v]", "[v]", "", ""},
        {"abc", "", "z", "abc"},           // an empty pattern changes nothing
        {"", "a", "b", ""},
        {"十二十", "十", "X", "X二X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrUtil::ReplaceAll(c.text, c.what, c.with), c.out) << c.text << " / " << c.what;
        std::string inPlace = c.text;
        StrUtil::ReplaceAllIn(inPlace, c.what, c.with);
        EXPECT_EQ(inPlace, c.out) << c.text << " / " << c.what;
    }
}

}  // namespace
}  // namespace Velmora
