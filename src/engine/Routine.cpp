/*
 * Keeps started coroutines in a table of reusable slots and resumes each one when its wait is
 * over. Start takes over the coroutine frame and runs its first step; at each co_await the promise
 * code calls back through the Detail functions to record the wait, the innermost frame, an error
 * or the end. The two phase functions, called by the frame loop, scan the table for waits that are
 * due. Finish releases a slot and destroys its frames, while handles detect a reused slot by its
 * generation.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/PhaseWork.h"
#include "engine/Time.h"

namespace Engine {

namespace Detail {

// Allocated singly and reused, so a promise may keep a raw pointer to its record while the table
// grows.
struct RoutineRecord {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool active = false;
    bool running = false;
    // Set when a stop arrives during the routine's own step; Resume carries it out once that step
    // returns.
    bool stopRequested = false;
    bool finished = false;
    // The root is the owned outermost frame, and destroying it ends the routine. The leaf is the
    // innermost nested frame, the one to resume.
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    // Compared by address in StopAll; log messages use the copied ownerName instead.
    const Behaviour* owner = nullptr;
    std::string ownerName;
    WaitKind kind = WaitKind::None;
    int fromFrame = 0;  // first frame the wait may end in
    double seconds = 0.0;
    double elapsed = 0.0;
    std::function<bool()> predicate;
    std::exception_ptr error;
};

}  // namespace Detail

namespace {

using Detail::RoutineRecord;
using Detail::WaitKind;

// Lets a wait of exactly n frames' worth of seconds end on frame n despite float rounding.
constexpr double kWaitEpsilon = 1e-6;

struct RoutineState {
    std::vector<std::unique_ptr<RoutineRecord>> records;
    std::vector<uint32_t> freeList;
    size_t activeCount = 0;
};

// Constant-initialised: the routine phases read it without a guard.
constinit RoutineState routineState;
RoutineState& R() { return routineState; }

// Ends a routine and frees its slot. A frame can't be destroyed while it executes, so a running
// routine is just marked.
void Finish(RoutineRecord& r) {
    if (!r.active) return;
    if (r.running) {
        r.stopRequested = true;
        return;
    }
    // The slot is fully released before the frame is destroyed, because destructors of the
    // coroutine's locals may call back in here, even to start a routine in this same slot.
    Routine::Handle root = r.root;
    r.root = {};
    r.leaf = {};
    r.active = false;
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    r.owner = nullptr;
    r.ownerName.clear();
    r.error = nullptr;
    ++r.generation;
    auto& st = R();
    --st.activeCount;
    st.freeList.push_back(r.index);
    // Destroying the root frame also destroys nested routines it is awaiting.
    if (root) root.destroy();
}

void Resume(RoutineRecord& r) {
    // The old wait is cleared before resuming, since the step registers its next one; clearing
    // afterwards would erase that and the routine would never wake.
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    r.running = true;
    r.leaf.resume();
    r.running = false;
    if (r.error) {
        std::exception_ptr e = r.error;
        r.error = nullptr;
        Detail::LogCallbackException("routine of '" + r.ownerName + "'", e);
        Finish(r);
        return;
    }
    if (r.finished || r.stopRequested) Finish(r);
}

// A predicate that throws ends its routine, with the exception logged.
bool CheckPredicate(RoutineRecord& r, bool wantTrue) {
    try {
        return r.predicate() == wantTrue;
    } catch (...) {
        Detail::LogCallbackException("routine wait of '" + r.ownerName + "'", std::current_exception());
        Finish(r);
        return false;
    }
}

}  // namespace

namespace Detail {

void RoutineSetWait(RoutineRecord* r, WaitKind kind, double seconds, std::function<bool()> predicate) {
    if (!r) return;
    r->kind = kind;
    r->seconds = seconds;
    r->elapsed = 0.0;
    r->predicate = std::move(predicate);
    // In frame 10, an EndOfFrame wait made before that phase may end in frame 10; made in or after
    // it, or outside a frame, it waits for frame 11. Other waits get 11 in each case.
    const bool beforeEndPhase = Loop::InFrame() && Loop::phase() != FramePhase::EndOfFrame &&
                                Loop::phase() != FramePhase::Cleanup;
    if (kind == WaitKind::EndOfFrame) {
        r->fromFrame = beforeEndPhase ? Time::frameCount() : Time::frameCount() + 1;
    } else {
        r->fromFrame = Time::frameCount() + 1;
    }
    // Calling an empty std::function throws, so a missing predicate becomes a one-frame wait.
    if ((kind == WaitKind::Until || kind == WaitKind::While) && !r->predicate) r->kind = WaitKind::NextFrame;
}

void RoutineSetLeaf(RoutineRecord* r, std::coroutine_handle<> leaf) {
    if (r) r->leaf = leaf;
}

// The error is stored for Resume to log after the step returns. Without a record there is nobody
// to pick it up, so it is logged here.
void RoutineFail(RoutineRecord* r, std::exception_ptr error) {
    if (r) {
        r->error = std::move(error);
        return;
    }
    LogCallbackException("routine", error);
}

// Asked at a nested routine's final suspend: after a failure the parent is not continued, and the
// whole chain ends.
bool RoutineFailed(const RoutineRecord* r) { return r && r->error; }

void RoutineFinished(RoutineRecord* r) {
    // Just a flag, as the coroutine is still suspending; Resume destroys it afterwards.
    if (r) r->finished = true;
}

}  // namespace Detail

RoutineHandle Routines::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner && (!owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Warning("Routine not started: object '" + owner->name() + "' is inactive");
        return {};  // the routine's frame is destroyed with `routine`
    }
    auto& st = R();
    uint32_t index;
    if (!st.freeList.empty()) {
        index = st.freeList.back();
        st.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(st.records.size());
        st.records.push_back(std::make_unique<RoutineRecord>());
        st.records.back()->index = index;
    }
    RoutineRecord& r = *st.records[index];
    r.active = true;
    r.running = false;
    r.stopRequested = false;
    r.finished = false;
    r.root = routine.release();
    r.leaf = r.root;
    r.owner = owner;
    r.ownerName = owner ? owner->name() : std::string();
    r.kind = WaitKind::None;
    r.root.promise().record = &r;
    ++st.activeCount;
    Detail::NoteWork(Detail::kWorkRoutines);
    // Slots are stored plus one so that 0 means no routine. The handle is taken before the first
    // step, so if that step ends the routine, the generation has moved on and the handle is
    // already stale.
    const RoutineHandle handle(index + 1, r.generation);
    Resume(r);
    return handle;
}

bool RoutineHandle::IsRunning() const {
    if (slot_ == 0) return false;
    auto& st = R();
    // A handle kept across Reset may point past the emptied table.
    if (slot_ - 1 >= st.records.size()) return false;
    const RoutineRecord& r = *st.records[slot_ - 1];
    return r.active && r.generation == generation_ && !r.stopRequested;
}

void RoutineHandle::Stop() const { Routines::Stop(*this); }

void Routines::Stop(RoutineHandle h) {
    if (!h.IsRunning()) return;
    Finish(*R().records[h.slot_ - 1]);
}

void Routines::StopAll(const Behaviour* owner) {
    auto& st = R();
    if (!owner || st.activeCount == 0) return;
    // By index with the size read anew, because frames destroyed by Finish may start routines and
    // grow the table.
    for (size_t i = 0; i < st.records.size(); ++i) {
        RoutineRecord& r = *st.records[i];
        if (r.active && r.owner == owner) Finish(r);
    }
}

size_t Routines::RunningCount() { return R().activeCount; }

void Routines::RunFramePhase() {
    auto& st = R();
    if (st.activeCount == 0) {
        Detail::DoneWork(Detail::kWorkRoutines);  // until the next start
        return;
    }
    const int frame = Time::frameCount();
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    // Records added during the pass are left for the next frame; a reused slot is held back by its
    // fromFrame.
    const size_t n = st.records.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *st.records[i];
        if (!r.active || r.running || frame < r.fromFrame) continue;
        bool resume = false;
        switch (r.kind) {
            case WaitKind::NextFrame:
                resume = true;
                break;
            case WaitKind::Seconds:
                // Elapsed time grows from the frame after the wait began: 0.5 seconds awaited in
                // frame 10 with steps of 0.25 ends in frame 12.
                r.elapsed += dt;
                resume = r.elapsed >= r.seconds - kWaitEpsilon;
                break;
            case WaitKind::RealSeconds:
                r.elapsed += udt;
                resume = r.elapsed >= r.seconds - kWaitEpsilon;
                break;
            case WaitKind::Until:
                resume = CheckPredicate(r, true);
                break;
            case WaitKind::While:
                resume = CheckPredicate(r, false);
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        if (resume && r.active) Resume(r);
    }
}

double Routines::NextDueIn() {
    auto& st = R();
    double due = std::numeric_limits<double>::infinity();
    if (st.activeCount == 0) return due;
    for (const auto& rec : st.records) {
        const RoutineRecord& r = *rec;
        if (!r.active) continue;
        switch (r.kind) {
            case WaitKind::Seconds:
            // With 2.0 seconds asked and 0.5 elapsed, 1.5 remain; the smallest remainder wins.
            case WaitKind::RealSeconds: due = std::min(due, std::max(0.0, r.seconds - r.elapsed)); break;
            case WaitKind::None: break;
            default: return 0.0;  // checked every frame
        }
    }
    return due;
}

void Routines::RunEndOfFramePhase() {
    auto& st = R();
    if (st.activeCount == 0) {
        Detail::DoneWork(Detail::kWorkRoutines);
        return;
    }
    const int frame = Time::frameCount();
    const size_t n = st.records.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *st.records[i];
        if (r.active && !r.running && r.kind == WaitKind::EndOfFrame && frame >= r.fromFrame) Resume(r);
    }
}

void Routines::Reset() {
    auto& st = R();
    for (auto& rec : st.records) {
        rec->running = false;
        Finish(*rec);
    }
    // Finish has just put each active index on the free list, so both lists are emptied together;
    // a leftover index would make Start read past the table.
    st.records.clear();
    st.freeList.clear();
    st.activeCount = 0;
}

}  // namespace Engine
