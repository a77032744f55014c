#include "engine/MainThread.h"

#include <atomic>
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
    // Drain, and mainId's thread (a default id while there is none).
    std::atomic<bool> posted{false};
    std::atomic<std::thread::id> mainMirror{};
};

State& S() {
    static State s;
    return s;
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

void MainThread::Drain() {
    auto& s = S();
    const std::thread::id self = std::this_thread::get_id();
    // Most frames: nothing posted, and this thread is already the main one.
    if (!s.posted.load(std::memory_order_acquire) && s.mainMirror.load(std::memory_order_acquire) == self) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        s.mainId = self;
        s.mainMirror.store(self, std::memory_order_release);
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

size_t MainThread::Pending() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

bool MainThread::IsMainThread() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.mainId) {
        s.mainId = std::this_thread::get_id();
        s.mainMirror.store(*s.mainId, std::memory_order_release);
    }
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
        s.mainMirror.store(std::thread::id{}, std::memory_order_release);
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
