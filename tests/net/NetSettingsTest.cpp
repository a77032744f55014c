/*
 * Checks how salts are read from configuration text and how message text is looked up. The
 * settings are shared by the whole process through Get(), so the fixture resets them on both sides
 * of a test.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "net/NetSettings.h"

namespace Velmora {
namespace {

class NetSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { NetSettings::Reset(); }
    void TearDown() override { NetSettings::Reset(); }
    Engine::LogCapture log;
};

TEST_F(NetSettingsTest, SaltsComeFromTheConfigurationText) {
    EXPECT_TRUE(NetSettings::LoadFromJsonText(R"({"GameTypeStr":"ZhengShi","SignSalt":"ab12CD","GiftCodeSalt":"g"})"));
    EXPECT_EQ(NetSettings::Get().signSalt, "ab12CD");
    EXPECT_EQ(NetSettings::Get().giftCodeSalt, "g");
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u);
}

TEST_F(NetSettingsTest, BadConfigurationIsLoggedAndKeepsWhatCouldBeRead) {
    EXPECT_FALSE(NetSettings::LoadFromJsonText("{not json"));
    EXPECT_FALSE(NetSettings::LoadFromJsonText("[1]"));
    // A load can fail and still store values: "short" is refused as a good salt, yet both texts
    // are kept.
    EXPECT_FALSE(NetSettings::LoadFromJsonText(R"({"SignSalt":"short","GiftCodeSalt":"kept"})"));
    EXPECT_EQ(NetSettings::Get().giftCodeSalt, "kept");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
    // No salt in the text at all: logged, nothing invented.
    EXPECT_FALSE(NetSettings::LoadFromJsonText(R"({"SignSalt":7})"));
    // The number 7 is not taken as a salt, so the value from the earlier load stays.
    EXPECT_EQ(NetSettings::Get().signSalt, "short");
}

TEST_F(NetSettingsTest, TextLookupFallsBackToTheSource) {
    // With no lookup set, the source text itself is the answer.
    EXPECT_EQ(NetText("消息错误"), "消息错误");
    NetSettings::Get().getText = [](std::string_view s) { return "[" + std::string(s) + "]"; };
    EXPECT_EQ(NetText("消息错误"), "[消息错误]");
}

}  // namespace
}  // namespace Velmora
