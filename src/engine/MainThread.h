#pragma once
// Work handed to the main thread from any thread; the frame loop drains it once per frame.
#include <cstddef>
#include <functional>

namespace Engine {

class MainThread {
public:
    // Thread-safe. The function runs on the main thread at the next Drain.
    static void Post(std::function<void()> fn);
    // Runs what was posted before the call, in posting order; work posted while draining waits for the next
    // Drain. A failure thrown by a posted function is logged and the rest still run.
    static void Drain();
    static size_t Pending();
    // True on the thread that last drained (or, before any Drain, on the thread that first asked).
    static bool IsMainThread();
    // Drops everything pending and forgets the main thread. For tests.
    static void Reset();
    // Counts the resets: work started before a reset can tell that its world is gone.
    static unsigned Epoch();
};

}  // namespace Engine
