/*
 * Checks the helpers that the VELMORA_ENUM macros provide for an enum, at namespace scope and
 * inside a class: names, texts, parsing and the list of entries.
 */
#include "core/EnumNames.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

// The gap at 4 and 5 provides undefined numbers between defined ones.
#define TEST_PROPERTY_LIST(X) X(Hp, 1) X(Ap, 2) X(Atk, 3) X(Gold, 6)
VELMORA_ENUM(TestProperty, TEST_PROPERTY_LIST)

struct Holder {
#define TEST_STATE_LIST(X) X(None, 0) X(LeftCtr, 3) X(BattleResult, 14)
    VELMORA_ENUM_IN_CLASS_T(State, short, TEST_STATE_LIST)
};

TEST(EnumNamesTest, NamesValuesAndParsing) {
    EXPECT_EQ(static_cast<int>(TestProperty::Gold), 6);
    EXPECT_STREQ(EnumName(TestProperty::Atk), "Atk");
    // For a number without an entry EnumName gives an empty string, while EnumText gives the
    // digits.
    EXPECT_STREQ(EnumName(static_cast<TestProperty>(4)), "");
    EXPECT_EQ(EnumText(TestProperty::Gold), "Gold");
    EXPECT_EQ(EnumText(static_cast<TestProperty>(15)), "15");
    EXPECT_EQ(ParseEnum<TestProperty>("Ap"), TestProperty::Ap);
    // Parsing is case sensitive, and a failure gives nullopt.
    EXPECT_EQ(ParseEnum<TestProperty>("ap"), std::nullopt);
    EXPECT_EQ(ParseEnum<TestProperty>(""), std::nullopt);
    EXPECT_TRUE(IsEnumDefined<TestProperty>(3));
    EXPECT_FALSE(IsEnumDefined<TestProperty>(4));
    EXPECT_EQ(EnumCount<TestProperty>(), 4u);
    // Entries are indexed by position: Gold is at 3 although its value is 6.
    EXPECT_EQ(EnumEntries<TestProperty>()[3].value, TestProperty::Gold);
}

TEST(EnumNamesTest, EnumInsideAClass) {
    static_assert(std::is_same_v<std::underlying_type_t<Holder::State>, short>);
    EXPECT_STREQ(EnumName(Holder::State::BattleResult), "BattleResult");
    EXPECT_EQ(EnumText(static_cast<Holder::State>(15)), "15");
    EXPECT_EQ(ParseEnum<Holder::State>("LeftCtr"), Holder::State::LeftCtr);
    EXPECT_EQ(EnumCount<Holder::State>(), 3u);
}

}  // namespace
}  // namespace Velmora
