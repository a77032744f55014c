#pragma once
// The frame loop. One Step is one frame, in this order:
//   1. time, input and application events, main-thread posts
//   2. Start of new behaviours, then Update
//   3. routines and delayed calls
//   4. tweens
//   5. LateUpdate
//   6. end-of-frame routines
//   7. deferred destruction, then a pending scene load
// A failure thrown out of any callback is logged and the frame goes on.
#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>

namespace Engine {

enum class FramePhase { None, Events, Update, Routines, Tweens, LateUpdate, EndOfFrame, Cleanup };

class Loop {
public:
    static void Step(float dt);
    static bool InFrame();
    // Seconds of game time until the next delayed call, routine wait or tween step is due (0: the next
    // frame; infinity: nothing pending). Frames before that change nothing that waits on time.
    static double NextDueIn();
    static FramePhase phase();

    // Plain per-frame functions outside any behaviour, run just before Update (e.g. a script host tick).
    static int AddFrameHook(std::function<void()> fn);
    static void RemoveFrameHook(int id);
};

class World {
public:
    // Returns the engine to a fresh state: every object destroyed (handles read null), routines, delayed
    // calls and tweens gone, time, screen, input and application state back to defaults. For tests.
    static void Reset();
    static size_t ObjectCount();  // live game objects
    // Engine services outside this file (UI, assets, audio) register how they return to a fresh state;
    // the hooks run at the end of Reset and survive it.
    static void AddResetHook(std::function<void()> fn);
};

namespace Detail {
// Whether the frame hook list holds any entry (a removed one waits in it until the frame ends): set
// wherever the list changes, so that the next due time needs no look at the list.
inline constinit bool frameHooksListed = false;
// Logs an exception escaping a callback: "Exception in <where>: <what>".
void LogCallbackException(std::string_view where, std::exception_ptr error);
}  // namespace Detail

}  // namespace Engine
