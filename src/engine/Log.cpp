/*
 * Passes log lines to stderr and to registered sinks, and records them for tests. One registry
 * holds the sinks, the console switch and the minimum level under a mutex. Write first tests an
 * atomic threshold without the lock, then takes a snapshot under it and delivers after releasing
 * it. LogCapture is itself a sink that appends to its own locked list, so it sees just the lines
 * that pass the minimum level.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

using SinkMap = std::map<int, Log::Sink>;

struct Registry {
    std::mutex mutex;
    // Replaced whole on every add and removal: a line holds the set it was written to without copying it,
    // and a sink added or removed meanwhile changes only later lines.
    std::shared_ptr<const SinkMap> sinks = std::make_shared<const SinkMap>();
    int nextId = 1;
    bool console = true;
    LogLevel minLevel = LogLevel::Debug;
    // The lowest level any line reaches a listener at (past Error when none listens), set under the mutex
    // with what it is read from: a line nobody hears is let go without taking the lock.
    std::atomic<int> heardFrom{0};
    // Call with the mutex held after changing console, sinks or minLevel, or Write filters on a
    // stale threshold. Minimum Warning with a listener stores 2; with no console and no sinks it
    // stores 4, one past Error, so even errors return early.
    void Heard() {
        const bool anyone = console || !sinks->empty();
        heardFrom.store(anyone ? static_cast<int>(minLevel) : static_cast<int>(LogLevel::Error) + 1,
                        std::memory_order_release);
    }
};

Registry& registry() {
    // Built on first use, so a static initialiser elsewhere can log before main.
    static Registry r;
    return r;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    Registry& r = registry();
    if (static_cast<int>(level) < r.heardFrom.load(std::memory_order_acquire)) return;
    std::shared_ptr<const SinkMap> sinks;
    bool console;
    {
        std::lock_guard lock(r.mutex);
        // Checked again because the level may have been raised between the atomic read and taking
        // the lock.
        if (level < r.minLevel) return;
        sinks = r.sinks;
        console = r.console;
    }
    if (console) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (sinks->empty()) return;
    const LogLine line{level, std::string(text)};
    // Sinks run in ascending id order, which is the order they were added. The mutex is not held,
    // so a sink may add or remove sinks without deadlock; several threads may also call the same
    // sink at once, so a sink needs its own locking.
    for (const auto& [id, sink] : *sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Ids start at 1 and are not reused, so a stale id cannot remove a newer sink.
    int id = r.nextId++;
    // Copied rather than edited in place, as a Write on another thread may be walking the current
    // map.
    auto next = std::make_shared<SinkMap>(*r.sinks);
    next->emplace(id, std::move(sink));
    r.sinks = std::move(next);
    r.Heard();
    return id;
}

void Log::RemoveSink(int id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // An unknown id, or a second removal of the same one, changes nothing.
    if (!r.sinks->count(id)) return;
    auto next = std::make_shared<SinkMap>(*r.sinks);
    next->erase(id);
    r.sinks = std::move(next);
    r.Heard();
}

void Log::SetConsoleEnabled(bool enabled) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.console = enabled;
    r.Heard();
}

bool Log::ConsoleEnabled() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.console;
}

void Log::SetMinLevel(LogLevel level) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.minLevel = level;
    r.Heard();
}

LogLevel Log::MinLevel() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.minLevel;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture(bool muteConsole) : state_(new State) {
    // Read before muting, so the destructor puts back the caller's setting. Nested captures must
    // end in reverse order: the inner one saves the already muted state and restores that.
    restoreConsole_ = Log::ConsoleEnabled();
    if (muteConsole) Log::SetConsoleEnabled(false);
    State* s = state_;
    // The lambda holds the State pointer rather than this, and locks because lines may arrive from
    // several threads.
    sinkId_ = Log::AddSink([s](const LogLine& line) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    Log::SetConsoleEnabled(restoreConsole_);
    delete state_;
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy, so the caller can walk it while logging goes on.
    return state_->lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel atLeast) const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> out;
    for (auto& l : state_->lines)
        if (l.level >= atLeast) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    // An empty fragment matches as soon as one line is held.
    for (auto& l : state_->lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (auto& l : state_->lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& l : state_->lines) n += l.level == level;
    return n;
}

size_t LogCapture::CountAtLeast(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    size_t n = 0;
    for (auto& l : state_->lines) n += l.level >= level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    // The sink stays registered, so later lines are still recorded.
    state_->lines.clear();
}

}  // namespace Engine
