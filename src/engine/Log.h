#pragma once
// Engine log: levels, pluggable sinks, and a capture for tests.
// Many behaviours of the game are exact log lines, so lines are kept verbatim.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Sinks receive every line at or above the minimum level. Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The console sink (stderr) is on by default; tests turn it off while capturing.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
};

// Records every line written while it lives (thread-safe).
class LogCapture {
public:
    explicit LogCapture(bool muteConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel atLeast = LogLevel::Debug) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    size_t CountAtLeast(LogLevel level) const;
    void Clear();

private:
    int sinkId_ = -1;
    bool restoreConsole_ = true;
    struct State;
    State* state_;
};

}  // namespace Engine
