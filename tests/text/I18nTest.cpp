#include <gtest/gtest.h>

#include <string>

#include "text/I18n.h"

namespace Velmora {
namespace {

class I18nTest : public ::testing::Test {
protected:
    void TearDown() override { I18n::SetRegionProvider(nullptr); }
};

struct LookupCase {
    eRegionType region;
    std::string text;
    std::string expected;
};

TEST_F(I18nTest, LookupPerRegion) {
    const LookupCase cases[] = {
        // TW: whole-text keys, trailing spaces of the key never reach the value.
        {eRegionType::TW, "天赋 ", "天賦"},
        {eRegionType::TW, "卡牌: ", "卡牌:"},
        {eRegionType::TW, "耐久: ", "耐久:"},
        {eRegionType::TW, "双击退出游戏", "按兩下退出遊戲"},
        {eRegionType::TW, "载入", "載入:"},
        {eRegionType::TW, "[幻境名]", "[幻境名]"},
        // "天赋" without the space is a key of its own.
        {eRegionType::TW, "天赋", "天賦"},
        // Not keys: a key with other spacing, a number, a key with something joined.
        {eRegionType::TW, "耐久:", "耐久:"},
        {eRegionType::TW, "天赋  ", "天赋  "},
        {eRegionType::TW, "12", "12"},
        {eRegionType::TW, "卡牌: 剑", "卡牌: 剑"},
        // SG replaces only the currency sign, as a whole text.
        {eRegionType::SG, "\u00A5", "$"},
        {eRegionType::SG, "\u00A5" "6", "\u00A5" "6"},
        {eRegionType::SG, "天赋 ", "天赋 "},
        // CN and JP show the source text.
        {eRegionType::CN, "天赋 ", "天赋 "},
        {eRegionType::CN, "\u00A5", "\u00A5"},
        {eRegionType::JP, "双击退出游戏", "双击退出游戏"},
        {eRegionType::JP, "\u00A5", "\u00A5"},
    };
    for (const auto& c : cases) {
        I18n::SetRegion(c.region);
        EXPECT_EQ(I18n::GetText(c.text), c.expected) << "region " << static_cast<int>(c.region) << " text \"" << c.text << "\"";
    }
}

TEST_F(I18nTest, EmptyTextInEveryRegion) {
    for (auto region : {eRegionType::CN, eRegionType::TW, eRegionType::SG, eRegionType::JP}) {
        I18n::SetRegion(region);
        EXPECT_EQ(I18n::GetText(""), "");
    }
}

TEST_F(I18nTest, LineBreaksMustMatchExactly) {
    I18n::SetRegion(eRegionType::TW);
    EXPECT_EQ(I18n::GetText("倒计时\r\n"), "倒計時\r\n");
    EXPECT_EQ(I18n::GetText("查\r\n\r\n看"), "查\r\n\r\n看");
    // A bare line feed, or a missing break, is another text.
    EXPECT_EQ(I18n::GetText("倒计时\n"), "倒计时\n");
    EXPECT_EQ(I18n::GetText("倒计时"), "倒计时");
    EXPECT_EQ(I18n::GetText("\r\n冷却时间:"), "\r\n冷卻時間:");
    EXPECT_EQ(I18n::GetText("\n冷却时间:"), "\n冷却时间:");
}

TEST_F(I18nTest, RegionIsReadOnEveryCall) {
    int calls = 0;
    eRegionType region = eRegionType::CN;
    I18n::SetRegionProvider([&] {
        ++calls;
        return region;
    });
    EXPECT_EQ(I18n::GetText("天赋 "), "天赋 ");
    region = eRegionType::TW;
    EXPECT_EQ(I18n::GetText("天赋 "), "天賦");
    EXPECT_EQ(calls, 2);
}

TEST_F(I18nTest, DefaultRegionIsCnAndUnknownRegionHasNoTable) {
    EXPECT_EQ(I18n::GetRegion(), eRegionType::CN);
    I18n::SetRegionProvider([] { return static_cast<eRegionType>(9); });
    EXPECT_EQ(I18n::GetText("天赋 "), "天赋 ");
}

TEST_F(I18nTest, TablesAsBuilt) {
    EXPECT_EQ(I18n::SG().size(), 1u);
    EXPECT_EQ(I18n::TW().size(), 1522u);
    EXPECT_EQ(I18n::TW().at("天赋 "), "天賦");
}

TEST_F(I18nTest, CnHoldsTheHandRedrawFlag) {
    // The battle hand keeps its redraw flag in CN; it is not a shown text.
    I18n::CN()["needUpdate"] = "1";
    EXPECT_EQ(I18n::CN().at("needUpdate"), "1");
    I18n::CN()["needUpdate"] = "0";
    EXPECT_EQ(I18n::CN().at("needUpdate"), "0");
    I18n::SetRegion(eRegionType::CN);
    EXPECT_EQ(I18n::GetText("天赋 "), "天赋 ");
    I18n::CN().erase("needUpdate");
}

}  // namespace
}  // namespace Velmora
