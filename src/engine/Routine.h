#pragma once
// Routines: C++20 coroutines run by the frame loop. A routine is started on a behaviour; its first step
// runs inside the start call, later steps in the routine phase of a frame (or at the end of the frame).
//
//   Engine::Routine Blink() { for (;;) { Toggle(); co_await Engine::WaitForSeconds{0.5f}; } }
//   handle = StartCoroutine(Blink());
//
// Waits registered during a frame count from the next frame; scaled waits follow Time's time scale
// (re-read each frame), real-time waits do not.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class Behaviour;

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Anything that says when it is done (an HTTP request, an async load ...) can be awaited directly.
template <class T>
concept DoneQueryable = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
} || requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};
template <class T>
concept DoneQueryablePtr = requires(const T& t) {
    { *t };
    requires DoneQueryable<std::remove_cvref_t<decltype(*t)>>;
};

namespace Detail {
enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While };
struct RoutineRecord;
void RoutineSetWait(RoutineRecord* record, WaitKind kind, double seconds, std::function<bool()> predicate);
void RoutineSetLeaf(RoutineRecord* record, std::coroutine_handle<> leaf);
void RoutineFail(RoutineRecord* record, std::exception_ptr error);
bool RoutineFailed(const RoutineRecord* record);
void RoutineFinished(RoutineRecord* record);

template <class T>
bool QueryDone(const T& t) {
    if constexpr (requires { t.isDone(); }) return static_cast<bool>(t.isDone());
    else return static_cast<bool>(t.IsDone());
}
}  // namespace Detail

// Names a started routine; stale once it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Routines;
    RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type* promise;
        Detail::WaitKind kind;
        double seconds;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) {
            Detail::RoutineSetWait(promise->record, kind, seconds, std::move(predicate));
        }
        void await_resume() const noexcept {}
    };

    // Awaiting another routine runs it nested: its first step at once, and the caller continues in the
    // same step in which it finishes.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& cp = child.promise();
            cp.parent = parent;
            cp.record = parent.promise().record;
            Detail::RoutineSetLeaf(cp.record, child);
            return child;
        }
        void await_resume() const noexcept {}
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.parent && !Detail::RoutineFailed(p.record)) {
                Detail::RoutineSetLeaf(p.record, p.parent);
                return p.parent;
            }
            if (!p.parent) Detail::RoutineFinished(p.record);
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineRecord* record = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { Detail::RoutineFail(record, std::current_exception()); }

        WaitAwaiter await_transform(NextFrame) { return {this, Detail::WaitKind::NextFrame, 0.0, {}}; }
        WaitAwaiter await_transform(EndOfFrame) { return {this, Detail::WaitKind::EndOfFrame, 0.0, {}}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {this, Detail::WaitKind::Seconds, w.seconds, {}}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {this, Detail::WaitKind::RealSeconds, w.seconds, {}};
        }
        WaitAwaiter await_transform(WaitUntil w) { return {this, Detail::WaitKind::Until, 0.0, std::move(w.predicate)}; }
        WaitAwaiter await_transform(WaitWhile w) { return {this, Detail::WaitKind::While, 0.0, std::move(w.predicate)}; }
        // A routine started elsewhere: continue once it has ended (checked from the next frame).
        WaitAwaiter await_transform(RoutineHandle h) {
            return {this, Detail::WaitKind::While, 0.0, [h] { return h.IsRunning(); }};
        }
        NestedAwaiter await_transform(Routine&& r) { return {r.handle_}; }
        NestedAwaiter await_transform(Routine& r) { return {r.handle_}; }
        template <DoneQueryable T>
        WaitAwaiter await_transform(const T& request) {
            const T* p = &request;
            return {this, Detail::WaitKind::Until, 0.0, [p] { return Detail::QueryDone(*p); }};
        }
        template <DoneQueryablePtr T>
            requires(!DoneQueryable<T>)
        WaitAwaiter await_transform(const T& request) {
            T copy = request;  // keeps a shared request alive while waiting
            return {this, Detail::WaitKind::Until, 0.0, [copy] { return Detail::QueryDone(*copy); }};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

class Routines {
public:
    // owner may be null: the routine then lives until it ends, is stopped, or the world resets.
    // A routine on an inactive object does not start (logged).
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Behaviour* owner);
    static size_t RunningCount();

    // Seconds of game time until the next one is due (0: the next frame; infinity: none).
    static double NextDueIn();
    // Frame loop hooks.
    static void RunFramePhase();
    static void RunEndOfFramePhase();
    static void Reset();
};

}  // namespace Engine
