#pragma once
// Engine-internal: which frame phases have work waiting, so that the loop passes over an idle phase with a
// load and a branch instead of a call.
#include <cstdint>

namespace Engine::Detail {

// One bit per cause. Whoever queues the work sets its bit; the phase clears it once it finds none left.
// A bit set with nothing to do costs only the phase's call, a bit clear with work waiting would lose it.
enum PhaseWorkBit : uint32_t {
    kWorkInput = 1u << 0,        // keys queued, or down this frame
    kWorkAppEvents = 1u << 1,    // application events queued
    kWorkStarts = 1u << 2,       // behaviours waiting for Start
    kWorkUpdates = 1u << 3,      // a listed behaviour has an Update of its own
    kWorkLateUpdates = 1u << 4,  // a listed behaviour has a LateUpdate of its own
    kWorkRoutines = 1u << 5,     // routines running (both routine phases)
    kWorkTweens = 1u << 6,       // tweens in the active list
    kWorkDestroys = 1u << 7,     // objects waiting for the end-of-frame destroy
    kWorkSceneLoad = 1u << 8,    // a scene load asked for inside a frame
    kWorkCompact = 1u << 9,      // holes made in the object lists since they were last compacted
};

inline constinit uint32_t phaseWork = 0;

inline void NoteWork(uint32_t bits) { phaseWork |= bits; }
inline void DoneWork(uint32_t bits) { phaseWork &= ~bits; }
inline void SetWork(uint32_t bits, bool on) { on ? NoteWork(bits) : DoneWork(bits); }

}  // namespace Engine::Detail
