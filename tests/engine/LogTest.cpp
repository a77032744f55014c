#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A line goes to the sinks there were when it was written: a sink that removes itself and adds another
// while it hears a line is still held to the end of its call, and the new one hears only later lines.
TEST(Log, SinksChangedDuringALineActFromTheNextLine) {
    std::vector<std::string> heard;
    int self = -1, added = -1;
    self = Log::AddSink([&](const Engine::LogLine& l) {
        heard.push_back("first:" + l.text);
        if (added < 0) {
            added = Log::AddSink([&heard](const Engine::LogLine& m) { heard.push_back("second:" + m.text); });
            Log::RemoveSink(self);
            heard.push_back("still here");
        }
    });
    Log::Info("a");
    Log::Info("b");
    Log::RemoveSink(added);
    Log::RemoveSink(added);  // a second removal changes nothing
    Log::Info("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "still here", "second:b"}));
}

// Who hears a line follows every change of the console, the sinks and the lowest level, in either order:
// a line written while nobody listens is lost, and the next listener hears the lines after it.
TEST(Log, LinesReachTheListenersThereAreAtEachChange) {
    const bool console = Log::ConsoleEnabled();
    const LogLevel level = Log::MinLevel();
    Log::SetConsoleEnabled(false);
    std::vector<std::string> heard;
    Log::Info("nobody");
    int sink = Log::AddSink([&heard](const Engine::LogLine& l) { heard.push_back(l.text); });
    Log::Debug("debug 1");
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("info below");
    Log::Warning("warning 1");
    Log::RemoveSink(sink);
    Log::Error("nobody again");
    Log::SetMinLevel(LogLevel::Debug);
    Log::Info("still nobody");
    sink = Log::AddSink([&heard](const Engine::LogLine& l) { heard.push_back(l.text); });
    Log::Debug("debug 2");
    Log::SetConsoleEnabled(true);
    Log::SetConsoleEnabled(false);
    Log::Info("info 2");
    Log::RemoveSink(sink);
    Log::SetMinLevel(level);
    Log::SetConsoleEnabled(console);
    EXPECT_EQ(heard, (std::vector<std::string>{"debug 1", "warning 1", "debug 2", "info 2"}));
}
