#include <gtest/gtest.h>

#include "engine/Log.h"

using Engine::Log;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(Log, CaptureKeepsLinesVerbatimWithLevels) {
    LogCapture cap;
    Log::Info("hello");
    Log::Error("there is no file \"a\"");
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[1].text, "there is no file \"a\"");
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "no file"));
    EXPECT_FALSE(cap.Contains(LogLevel::Warning, "no file"));
    EXPECT_EQ(cap.CountAtLeast(LogLevel::Warning), 1u);
}

TEST(Log, CaptureStopsWhenDestroyed) {
    auto* outer = new LogCapture;
    {
        LogCapture inner;
        Log::Warning("both");
        EXPECT_EQ(inner.Count(LogLevel::Warning), 1u);
    }
    Log::Warning("outer only");
    EXPECT_EQ(outer->Count(LogLevel::Warning), 2u);
    delete outer;
}
