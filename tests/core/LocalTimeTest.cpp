/*
 * Checks conversion between Unix seconds and local calendar time under a chosen time zone, plus
 * plain calendar arithmetic. The fixture swaps the process-wide TZ variable and reloads the zone,
 * so a test picks its zone before it converts anything, and TearDown puts the old setting back.
 * The Clock functions keep the offset in force at 1970-01-01, while the Unix ones follow the
 * offset of the date itself.
 */
#include "core/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Velmora {
namespace {

class LocalTimeTest : public ::testing::Test {
protected:
    void SetZone(const char* tz) {
        setenv("TZ", tz, 1);
        ReloadTimeZone();
    }
    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadTz_ = old != nullptr;
        // Copied into a string because a later setenv may invalidate the pointer from getenv.
        if (old) oldTz_ = old;
    }
    void TearDown() override {
        if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
        else unsetenv("TZ");
        ReloadTimeZone();
    }

private:
    // Tells an unset TZ from one set to an empty text, which TearDown restores differently.
    bool hadTz_ = false;
    std::string oldTz_;
};

TEST_F(LocalTimeTest, ShanghaiClockAndMidnight) {
    SetZone("Asia/Shanghai");
    const LocalDateTime morning{2024, 1, 1, 8, 0, 0};
    EXPECT_EQ(LocalToClock(morning), 1704067200);
    EXPECT_EQ(ClockToLocal(1704067200), morning);
    // 1704067200 is 2024-01-01 00:00 UTC, 08:00 in Shanghai, so local midnight lies 28800 seconds
    // earlier.
    EXPECT_EQ(ClockMidnight(1704067200), 1704038400);
    EXPECT_EQ(ClockEpoch(), (LocalDateTime{1970, 1, 1, 8, 0, 0}));
    EXPECT_EQ(LocalToUnix(morning), 1704067200);
    EXPECT_EQ(UnixToLocal(1704067200), morning);
    EXPECT_EQ(LocalMidnightUnix(1704067200 + 3600 * 15), 1704038400);  // 23:00 local
    EXPECT_EQ(LocalMidnightUnix(1704067200 + 3600 * 16), 1704124800);  // next day 00:00
}

TEST_F(LocalTimeTest, ClockIgnoresLaterOffsetChanges) {
    // New York was on EST (-5) on 1970-01-01; in July it is on EDT (-4).
    SetZone("America/New_York");
    EXPECT_EQ(ClockEpoch(), (LocalDateTime{1969, 12, 31, 19, 0, 0}));
    const std::int64_t july = 1719835200;  // 2024-07-01 12:00 UTC
    EXPECT_EQ(UnixToLocal(july), (LocalDateTime{2024, 7, 1, 8, 0, 0}));
    EXPECT_EQ(ClockToLocal(july), (LocalDateTime{2024, 7, 1, 7, 0, 0}));
    EXPECT_EQ(LocalToClock(LocalDateTime{2024, 7, 1, 7, 0, 0}), july);
}

TEST(LocalDateTimeTest, CalendarArithmetic) {
    // Thirty seconds before midnight, so adding 31 crosses into 29 February and one more day into
    // March.
    const LocalDateTime leap{2024, 2, 28, 23, 59, 30};
    EXPECT_EQ(leap.AddSeconds(31), (LocalDateTime{2024, 2, 29, 0, 0, 1}));
    EXPECT_EQ(leap.AddSeconds(86400 + 31), (LocalDateTime{2024, 3, 1, 0, 0, 1}));
    EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0}).AddSeconds(-1), (LocalDateTime{1969, 12, 31, 23, 59, 59}));
    EXPECT_EQ((LocalDateTime{2024, 3, 5, 0, 0, 0}).DayOfWeek(), 2);  // Tuesday
    EXPECT_EQ((LocalDateTime{2024, 12, 31, 0, 0, 0}).DayOfYear(), 366);
    EXPECT_EQ(LocalDateTime::FromSerialSeconds(0), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(FormatLocal(LocalDateTime{2024, 3, 5, 7, 9, 0}), "2024-03-05 07:09:00");
}

}  // namespace
}  // namespace Velmora
