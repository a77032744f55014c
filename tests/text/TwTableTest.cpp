/*
 * Checks the Traditional Chinese text table against the JSON lists under tools/tw_table. One test
 * covers complete, unique and sorted keys, one the exact given rows, and one the rule that other
 * values differ from their keys only in Chinese characters and trailing spaces. The last pins
 * hand-picked rows, many with line breaks, markup or odd spacing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "text/TwTable.h"

namespace Velmora {
namespace {

nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tools/tw_table/" + name);
    // EXPECT, because ASSERT macros can't be used in a function that returns a value. With a
    // missing file the parse below then throws, which also fails the test.
    EXPECT_TRUE(in.good()) << name;
    return nlohmann::json::parse(in);
}

// Decodes UTF-8 by taking the length from the lead byte and adding six bits for each following
// byte. For 天 (E5 A4 A9) n is 3, the mask 0x0F leaves 5, and the two steps give 0x164 and then
// 0x5929. The input is expected to be valid UTF-8; the bound on k only keeps a cut-off last
// character from reading past the end.
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// A coarse lower bound, not a script test: full-width punctuation such as U+FF0C passes too.
bool IsChinese(char32_t c) { return c >= 0x2E80; }

TEST(TwTable, HoldsEveryKeyOnceAndSorted) {
    auto keys = ReadJson("keys.json");
    auto rows = TwTableRows();
    ASSERT_EQ(rows.size(), 1522u);
    ASSERT_EQ(keys.size(), 1522u);
    std::set<std::string_view> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(seen.insert(rows[i].key).second) << "duplicate key " << rows[i].key;
        if (i > 0) {
            // Strictly less, in the byte order of string_view, so equal neighbours fail as well.
            EXPECT_LT(rows[i - 1].key, rows[i].key);
        }
    }
    for (const auto& key : keys) {
        EXPECT_TRUE(FindTwText(key.get<std::string>()).has_value()) << "missing key " << key;
    }
}

TEST(TwTable, GivenRowsMatchExactly) {
    auto given = ReadJson("given.json");
    ASSERT_EQ(given.size(), 134u);
    for (const auto& row : given) {
        auto key = row[0].get<std::string>();
        auto value = FindTwText(key);
        ASSERT_TRUE(value.has_value()) << key;
        EXPECT_EQ(*value, row[1].get<std::string>()) << key;
    }
}

TEST(TwTable, ValuesFollowTheRule) {
    // Every value is its key with Chinese converted one for one and the
    // trailing spaces dropped; the given rows are the only departures.
    std::set<std::string> given;
    for (const auto& row : ReadJson("given.json")) given.insert(row[0].get<std::string>());
    for (const auto& row : TwTableRows()) {
        // Stands before the skip below, so the given rows must obey it too.
        EXPECT_FALSE(!row.value.empty() && row.value.back() == ' ') << "value ends in a space: " << row.key;
        if (given.count(std::string(row.key))) continue;
        std::string_view base = row.key;
        while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
        auto k = CodePoints(base);
        auto v = CodePoints(row.value);
        // ASSERT, since the loop below indexes both lists by the length of the first.
        ASSERT_EQ(k.size(), v.size()) << row.key;
        for (size_t i = 0; i < k.size(); ++i) {
            if (k[i] != v[i]) {
                EXPECT_TRUE(IsChinese(k[i]) && IsChinese(v[i])) << row.key;
            }
        }
    }
}

TEST(TwTable, MarkupPassesIntoValues) {
    struct Case {
        std::string key, value;
    };
    const Case cases[] = {
        {"倒计时\r\n", "倒計時\r\n"},
        {"查\r\n\r\n看", "查\r\n\r\n看"},
        {" {1}小时{2}分{3}秒", " {1}小時{2}分{3}秒"},
        {"{0}天{1}小时{2}分{3}秒", "{0}天{1}小時{2}分{3}秒"},
        {" \\t\\t  最高战绩  今日次数", " \\t\\t  最高戰績  今日次數"},
        {"[阵法数量]", "[陣法數量]"},
        {"[幻境名]", "[幻境名]"},
        {"</color>间房。", "</color>間房。"},
        {"少年进入图书馆的第<color=#61AA34FF>", "少年進入圖書館的第<color=#61AA34FF>"},
        {"    秘能上限: ", "    秘能上限:"},
        {"级   ", "級"},
        {"如果您喜欢Ardenfall，请给予我们一些宝贵的建议吧~", "如果您喜歡Ardenfall，請給予我們一些寶貴的建議吧~"},
        // Reviewed converter output outside the given rows.
        {"每日历练", "每日歷練"},
        {"姜汤", "姜湯"},
        {"(被复制的阵法卡不能再被复制)", "(被複製的陣法卡不能再被複製)"},
    };
    for (const auto& c : cases) {
        auto value = FindTwText(c.key);
        // Stops here when the key is missing, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << c.key;
        EXPECT_EQ(*value, c.value) << c.key;
    }
    // The backslash key holds backslash-t, not a tab.
    EXPECT_FALSE(FindTwText(" \t\t  最高战绩  今日次数").has_value());
    EXPECT_FALSE(FindTwText("").has_value());
}

}  // namespace
}  // namespace Velmora
