#pragma once
// Delayed calls: run a function after some seconds of game time (or real time), in the routine phase of
// a frame. Each has an id for Cancel; one bound to an owner dies silently with it.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Ref.h"

namespace Engine {

class Object;

class Delay {
public:
    // Returns the id (never 0, never reused). A call registered during a frame counts from the next one.
    static int Call(float seconds, std::function<void()> fn, Object* owner = nullptr, bool realtime = false);
    static int CallRealtime(float seconds, std::function<void()> fn, Object* owner = nullptr) {
        return Call(seconds, std::move(fn), owner, true);
    }
    // A call made for a maker that is no engine object (any address naming it), cancelled with CancelFor.
    static int CallFor(const void* maker, float seconds, std::function<void()> fn);
    // The same for a plain function given two words (its maker and a number): there is nothing to hold
    // or let go of, so the call costs no callable of its own.
    using PlainFn = void (*)(void* self, uintptr_t arg);
    static int CallPlainFor(const void* maker, float seconds, PlainFn fn, void* self, uintptr_t arg);
    // A plain function and its maker as a callable (called with 0): held in place by a std::function, and
    // found there by whoever queues it, who may queue it as a plain call instead.
    struct PlainStep {
        PlainFn fn;
        void* self;
        void operator()() const { fn(self, 0); }
    };
    static bool Cancel(int id);             // false when unknown or already run
    static void CancelAll(const Object* owner);
    static void CancelFor(const void* maker);
    static bool IsPending(int id);
    static size_t PendingCount();

    // Seconds of game time until the next one is due (0: the next frame; infinity: none).
    static double NextDueIn();
    static void RunFramePhase();
    static void Reset();
};

}  // namespace Engine
