#include "engine/MainThread.h"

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
}

void MainThread::Drain() {
    auto& s = S();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        s.mainId = std::this_thread::get_id();
        batch.swap(s.queue);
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
    if (!s.mainId) s.mainId = std::this_thread::get_id();
    return *s.mainId == std::this_thread::get_id();
}

void MainThread::Reset() {
    auto& s = S();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
        s.mainId.reset();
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
