#include "engine/MainThread.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace Engine {

namespace {

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    std::optional<std::thread::id> mainId;
    unsigned epoch = 0;
    // Read without the lock by a Drain with nothing to do: whether anything was posted since the last
    // Drain, and a stamp renewed whenever mainId changes (one no thread holds while there is none).
    std::atomic<bool> posted{false};
    std::atomic<uint64_t> mainStamp{1};
};

// Constant-initialised: a frame's Drain reads it without a guard.
constinit State mainThreadState;
State& S() { return mainThreadState; }

// The stamp this thread took when it last became the main thread: equal to mainStamp only while it still is.
constinit thread_local uint64_t ownStamp = 0;

// Under the lock.
void BecomeMain(State& s, std::thread::id self) {
    s.mainId = self;
    const uint64_t stamp = s.mainStamp.load(std::memory_order_relaxed) + 1;
    s.mainStamp.store(stamp, std::memory_order_release);
    ownStamp = stamp;
}

void LogFailure(std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Exception in MainThread.Post: " + what);
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
    if (!fn) return;
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(fn));
    s.posted.store(true, std::memory_order_release);
}

namespace {
[[gnu::noinline]] void DrainPosted() {
    auto& s = S();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        BecomeMain(s, std::this_thread::get_id());
        batch.swap(s.queue);
        s.posted.store(false, std::memory_order_release);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (...) {
            LogFailure(std::current_exception());
        }
    }
}
}  // namespace

void MainThread::Drain() {
    auto& s = S();
    // Most frames: nothing posted, and this thread is already the main one.
    if (!s.posted.load(std::memory_order_acquire) && ownStamp == s.mainStamp.load(std::memory_order_acquire)) return;
    DrainPosted();
}

size_t MainThread::Pending() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

bool MainThread::IsMainThread() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.mainId) BecomeMain(s, std::this_thread::get_id());
    return *s.mainId == std::this_thread::get_id();
}

void MainThread::Reset() {
    auto& s = S();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
        s.posted.store(false, std::memory_order_release);
        s.mainId.reset();
        s.mainStamp.store(s.mainStamp.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        ++s.epoch;
    }
    // Destroyed outside the lock: a captured object's destructor may post.
}

unsigned MainThread::Epoch() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.epoch;
}

}  // namespace Engine
