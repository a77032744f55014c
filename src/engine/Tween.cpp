/*
 * Animates values over time: a tween reads a start value, then writes eased steps towards an end
 * value, and a sequence plays tweens and callbacks along its own timeline. State lives in pooled
 * Core records; the public Tween and Sequence handles hold only a slot and generation, which
 * Lookup checks on use. RunFramePhase advances the root tweens through Advance and GotoTotal, and
 * GotoTotal drives the parts of a sequence through MoveTimeline. While the updating counter is
 * above zero, killed cores are only marked and queued, because callbacks may kill the very tween
 * that is running.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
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

// ---------------------------------------------------------------- eases

float EvaluateEase(Ease ease, float t) {
    // Both ends are answered exactly, whatever the curve's rounding. In between, the Back eases
    // leave the range 0 to 1: InBack at 0.5 gives about -0.088.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float kPi = Mathf::PI;
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return -std::cos(t * (kPi * 0.5f)) + 1.0f;
        case Ease::OutSine: return std::sin(t * (kPi * 0.5f));
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return -t * (t - 2.0f);
        // The InOut curves double t and treat each half apart. Here t = 0.25 gives u = 0.5 and
        // 0.125; t = 0.75 gives u = 1.5, then 0.5, and 0.875.
        case Ease::InOutQuad: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u;
            u -= 1.0f;
            return -0.5f * (u * (u - 2.0f) - 1.0f);
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u;
            u -= 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return -(u * u * u * u - 1.0f);
        }
        case Ease::InOutQuart: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u;
            u -= 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u * u;
            u -= 2.0f;
            return 0.5f * (u * u * u * u * u + 2.0f);
        }
        case Ease::InCirc: return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            float u = t * 2.0f;
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            u -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = kBack * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
    }
    return t;
}

namespace {

// Slack in seconds for sums of frame steps, which may fall a hair short of a loop end, a delay or
// a part's time.
constexpr double kEps = 1e-6;

// ---------------------------------------------------------------- value plugs

template <class V>
V LerpExact(const V& a, const V& b, float e) {
    // The end values are returned as they are, since a + (b - a) can differ from b by rounding.
    // Ints in between are truncated towards zero: 0 to 10 at 0.59 gives 5.
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    if constexpr (std::is_same_v<V, int>) {
        const float fa = static_cast<float>(a);
        const float fb = static_cast<float>(b);
        return static_cast<int>(fa + (fb - fa) * e);
    } else if constexpr (std::is_same_v<V, float>) {
        return a + (b - a) * e;
    } else {
        return a + (b - a) * e;
    }
}

// The part of a tween that knows its value type. Capture runs once, at the first start; Apply then
// runs for each step.
struct Plug {
    virtual ~Plug() = default;
    virtual void Capture(bool relative) = 0;
    // e: eased fraction of this loop; k: loops to add on (incremental loops).
    virtual void Apply(float e, int k) = 0;
    virtual bool ignoresEase() const { return false; }
};

// Plug for values with plus, minus and scaling. endArg is what the caller passed; start and end
// are settled in Capture, so the tween begins from the value found when it starts, not when it was
// made.
template <class V>
struct ValuePlug : Plug {
    std::function<V()> get;
    std::function<void(V)> set;
    V endArg{};
    V start{};
    V end{};
    void Capture(bool relative) override {
        start = get ? get() : V{};
        end = relative ? start + endArg : endArg;
    }
    void Apply(float e, int k) override {
        if (!set) return;
        if (k == 0) {
            set(LerpExact(start, end, e));
            return;
        }
        // Incremental loops shift both ends by the whole change per loop. From 0 to 5 with k = 2
        // the loop runs from 10 to 15, so e = 0.5 sets 12.5.
        V change = end - start;
        V s = start;
        V en = end;
        for (int i = 0; i < k; ++i) {  // repeated adds keep whole-loop values exact for ints and halves
            s = s + change;
            en = en + change;
        }
        set(LerpExact(s, en, e));
    }
};

// Euler angles need their own end value. Relative wins over the mode; FastBeyond360 takes the end
// as given, so 720 from 0 makes two turns; otherwise DeltaAngle is added per axis, and the end may
// lie outside 0 to 360: start 350 with a delta of 20 ends at 370.
struct RotatePlug : ValuePlug<Vector3> {
    RotateMode mode = RotateMode::Fast;
    void Capture(bool relative) override {
        start = get ? get() : Vector3{};
        if (relative) {
            end = start + endArg;
        } else if (mode == RotateMode::FastBeyond360) {
            end = endArg;
        } else {
            end = {start.x + Mathf::DeltaAngle(start.x, endArg.x), start.y + Mathf::DeltaAngle(start.y, endArg.y),
                   start.z + Mathf::DeltaAngle(start.z, endArg.z)};
        }
    }
};

uint32_t g_shakeState = 0x9E3779B9u;
// A xorshift generator, so a given seed repeats the same shakes. Zero would stay zero forever and
// is replaced. The upper 24 bits fit a float exactly, which keeps the result below 1.
float ShakeRandom01() {
    uint32_t x = g_shakeState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    g_shakeState = x ? x : 0x9E3779B9u;
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// Moves the value through random offsets around its origin, linearly from point to point. It has
// no end value, and ignores both the ease and the incremental loop count.
struct ShakePlug : Plug {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    Vector3 strength{};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    float duration = 0.0f;
    Vector3 origin{};
    std::vector<Vector3> points;  // offsets at the end of each segment; the last is zero
    bool ignoresEase() const override { return true; }
    void Capture(bool) override {
        origin = get ? get() : Vector3{};
        // The number of segments follows from the length: vibrato 10 over 0.5 seconds gives 5. At
        // least one is made, even for a zero duration.
        const int segments = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
        points.assign(static_cast<size_t>(segments), Vector3{});
        float angle = ShakeRandom01() * 360.0f;
        const float rnd = Mathf::Clamp(randomness, 0.0f, 180.0f);
        // Stops before the last point, which stays zero so the path leads back to the origin. With
        // 5 segments and fadeOut the four offsets are scaled by 1, 0.8, 0.6 and 0.4.
        for (int i = 0; i + 1 < segments; ++i) {
            // Each point lies roughly opposite the one before, turned by up to rnd degrees either
            // way.
            if (i > 0) angle = angle - 180.0f + (ShakeRandom01() * 2.0f - 1.0f) * rnd;
            const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
            const float rad = angle * Mathf::Deg2Rad;
            const float zs = strength.z != 0.0f ? (ShakeRandom01() * 2.0f - 1.0f) : 0.0f;
            points[static_cast<size_t>(i)] = {std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade,
                                              zs * strength.z * fade};
        }
    }
    void Apply(float t, int) override {
        if (!set) return;
        // Sets the origin itself, with no rounding left over from the path.
        if (t >= 1.0f) {
            set(origin);
            return;
        }
        const float segs = static_cast<float>(points.size());
        const float f = t * segs;
        // With 5 segments, t = 0.5 gives f = 2.5: halfway from points[1] to points[2]. The min
        // guards against t * segs rounding up to the segment count.
        const size_t i = std::min(points.size() - 1, static_cast<size_t>(f));
        const float u = f - static_cast<float>(i);
        const Vector3 from = i == 0 ? Vector3{} : points[i - 1];
        set(origin + Vector3::Lerp(from, points[i], u));
    }
};

// ---------------------------------------------------------------- cores

struct Core;

// One entry on a sequence's timeline: either a child tween or a callback. The child pointer does
// not own; the cores belong to TweenState.
struct Item {
    double at = 0.0;
    double length = 0.0;  // 0 for callbacks
    Core* child = nullptr;
    std::function<void()> callback;
};

// The state of one tween or sequence. Records are reused, and NewCore resets all but slot and
// generation, so a new field needs a default that suits a fresh tween.
struct Core {
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    Core* parent = nullptr;  // the sequence driving it

    bool paused = false;
    bool autoKill = true;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool delayDone = false;
    bool started = false;
    bool complete = false;
    bool targetLost = false;

    Ease ease = Ease::Unset;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    double delayElapsed = 0.0;
    float timeScale = 1.0f;
    double duration = 0.0;  // one loop
    double pos = 0.0;       // since the start, loops included, delay excluded
    int fromFrame = 0;

    TweenId id;
    bool hasTarget = false;
    Ref<Object> target;

    std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;

    std::unique_ptr<Plug> plug;

    // Sequences.
    std::vector<Item> items;
    double lastInsert = 0.0;
    int loopIdx = 0;
    double timeline = -1.0;  // -1: at the very start of a loop, before callbacks at 0
    bool sorted = false;

    // Endless loops give infinity, so comparisons with a position never reach the end.
    double total() const { return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops; }
};

// Holds every core by unique_ptr, so Core pointers stay valid while the vector grows. active lists
// root tweens only and may contain nulls until RunFramePhase sweeps them.
struct TweenState {
    std::vector<std::unique_ptr<Core>> cores;  // slot = index + 1
    std::vector<uint32_t> freeList;
    std::vector<Core*> active;  // roots in creation order
    std::vector<Core*> pendingRelease;
    int updating = 0;
    Ease defaultEase = Ease::OutQuad;
    bool safeMode = true;
};

// Constant-initialised: read without a guard.
constinit TweenState tweenState;
[[gnu::always_inline]] inline TweenState& TS() { return tweenState; }

// Callbacks run through here so that an exception is logged and neither ends the frame nor leaves
// the updating counter raised.
void Invoke(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        Detail::LogCallbackException("tween callback", std::current_exception());
    }
}

// The first frame in which a new tween may advance. Made in the Events, Update or Routines phase
// of frame 10 it may run in frame 10; made in a later phase or between frames it waits for the
// next.
int CurrentStartFrame() {
    if (!Loop::InFrame()) return Time::frameCount() + 1;
    switch (Loop::phase()) {
        case FramePhase::Events:
        case FramePhase::Update:
        case FramePhase::Routines: return Time::frameCount();
        default: return Time::frameCount() + 1;
    }
}

// Takes a free slot or adds one, and lists the core as a root; AdoptChild takes it off that list
// again if it joins a sequence.
Core* NewCore() {
    auto& s = TS();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(s.cores.size());
        s.cores.push_back(std::make_unique<Core>());
        s.cores.back()->slot = index + 1;
    }
    Core* c = s.cores[index].get();
    // The generation survives the reset. Starting again at 1 could make an old handle to this slot
    // match the new tween.
    const uint32_t gen = c->generation;
    const uint32_t slot = c->slot;
    *c = Core{};
    c->slot = slot;
    c->generation = gen;
    c->inUse = true;
    c->fromFrame = CurrentStartFrame();
    s.active.push_back(c);
    Detail::NoteWork(Detail::kWorkTweens);
    return c;
}

Core* Lookup(uint32_t slot, uint32_t generation) {
    auto& s = TS();
    // Slot 0 is the empty handle. A killed core is refused even before its release, so handles die
    // at the moment of the kill.
    if (slot == 0 || slot > s.cores.size()) return nullptr;
    Core* c = s.cores[slot - 1].get();
    return (c->inUse && !c->killed && c->generation == generation) ? c : nullptr;
}

// Gives a core and, first, its children back to the free list, and drops their closures. Must not
// run while a Core is in use further up the stack; FlushReleases sees to that.
void ReleaseNow(Core* c) {
    for (Item& it : c->items) {
        if (it.child) ReleaseNow(it.child);
    }
    c->items.clear();
    c->plug.reset();
    c->onStart = c->onUpdate = c->onStep = c->onComplete = c->onKill = nullptr;
    c->target.Reset();
    c->inUse = false;
    if (!c->parent) {
        auto& act = TS().active;
        auto it = std::find(act.begin(), act.end(), c);
        // Nulled, not erased, so the indices of the other entries stay put.
        if (it != act.end()) *it = nullptr;
    }
    TS().freeList.push_back(c->slot - 1);
}

void FlushReleases() {
    auto& s = TS();
    // Someone up the stack still holds a Core reference; whoever brings the counter back to zero
    // flushes later.
    if (s.updating > 0) return;
    for (Core* c : s.pendingRelease) ReleaseNow(c);
    s.pendingRelease.clear();
}

// Raising the generation cuts off all existing handles, and the children's go with the sequence.
// Memory and closures stay until ReleaseNow.
void MarkKilled(Core* c) {
    if (c->killed) return;
    c->killed = true;
    ++c->generation;
    for (Item& it : c->items) {
        if (it.child) MarkKilled(it.child);
    }
}

// Kill a root tween; onKill runs unless silent.
void KillCore(Core* c, bool silent) {
    // Parts are refused, since their sequence still drives them and its items point to them.
    if (!c || c->killed || c->parent) return;
    MarkKilled(c);
    // onKill runs after the marking, so killing the same tween from inside it does nothing, and
    // before the queueing, so a nested flush cannot destroy the closure while it runs.
    if (!silent) Invoke(c->onKill);
    auto& s = TS();
    s.pendingRelease.push_back(c);
    FlushReleases();
}

Ease EffectiveEase(const Core& c) {
    // Resolved at every step: a running tween without its own ease follows a later SetDefaultEase.
    // Sequences default to linear, so that their parts keep their own pace.
    if (c.ease != Ease::Unset) return c.ease;
    return c.isSequence ? Ease::Linear : TS().defaultEase;
}

bool TargetAlive(Core& c) {
    // A tween without a target is always alive; one whose target has been destroyed is marked
    // lost.
    if (!c.hasTarget) return true;
    if (c.target) return true;
    c.targetLost = true;
    return false;
}

// Runs once, on the first step, and fixes the start value and the order of parts. In a sequence
// this happens when the timeline reaches the part, so it starts from what earlier parts left
// behind.
void Startup(Core& c) {
    if (c.started) return;
    c.started = true;
    c.delayDone = true;
    if (c.isSequence && !c.sorted) {
        // Stable, so parts and callbacks at the same time keep the order in which they were added.
        std::stable_sort(c.items.begin(), c.items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
        c.sorted = true;
    }
    if (c.plug && TargetAlive(c)) {
        try {
            c.plug->Capture(c.relative);
        } catch (...) {
            Detail::LogCallbackException("tween start value", std::current_exception());
        }
    }
}

// Splits a position into loop index and position in that loop.
void Split(const Core& c, double pos, bool finished, int& k, double& local) {
    // With no length there is nothing to divide by: the last loop is taken, and LoopFraction
    // answers 1, the end of the loop.
    if (c.duration <= 0.0) {
        k = std::max(0, (c.loops < 0 ? 1 : c.loops) - 1);
        local = 0.0;
        return;
    }
    // At the very end the floor below would name a loop too many: 3 loops of 1 second at pos 3
    // belong to loop 2 at local 1, not to loop 3 at 0.
    if (finished) {
        k = c.loops - 1;
        local = c.duration;
        return;
    }
    // The slack counts a position just short of a boundary as the next loop: 0.9999999 of 1 second
    // gives k = 1, and the max turns the slightly negative rest into 0.
    k = static_cast<int>(std::floor((pos + kEps) / c.duration));
    if (c.loops > 0) k = std::min(k, c.loops - 1);
    local = std::max(0.0, pos - static_cast<double>(k) * c.duration);
    if (local > c.duration) local = c.duration;
}

float LoopFraction(const Core& c, double local) {
    if (c.duration <= 0.0) return 1.0f;
    return static_cast<float>(local / c.duration);
}

// Loops count from 0, so a yoyo runs backwards in its second, fourth and further even-numbered
// loops.
bool Backward(const Core& c, int k) { return c.loopType == LoopType::Yoyo && (k % 2) == 1; }

int CompletedLoopsAt(const Core& c, double pos, bool finished) {
    // The finished flag decides at the end, where a zero-length tween could not be told from one
    // not yet run.
    if (finished) return c.loops;
    if (c.duration <= 0.0) return 0;
    return static_cast<int>(std::floor((pos + kEps) / c.duration));
}

void GotoTotal(Core& c, double pos, bool fireOwn, bool fireInternal);

// Writes the value for loop k at local seconds. The target is tested again here because a part of
// a sequence does not pass through the check in RunFramePhase.
void ApplyTween(Core& c, int k, double local) {
    if (!c.plug) return;
    if (c.hasTarget && !c.target) {
        c.targetLost = true;
        return;
    }
    float u = LoopFraction(c, local);
    // Turned round before easing, so the way back retraces the same curve. A zero-length yoyo with
    // 2 loops has u = 1 in loop 1, turned to 0, and so ends on its start value.
    if (Backward(c, k)) u = 1.0f - u;
    const float e = c.plug->ignoresEase() ? u : EvaluateEase(EffectiveEase(c), u);
    const int inc = c.loopType == LoopType::Incremental ? k : 0;
    try {
        c.plug->Apply(e, inc);
    } catch (...) {
        Detail::LogCallbackException("tween setter", std::current_exception());
    }
}

void RewindChildren(Core& s) {
    // Backwards, so that when several parts drive the same value, the start value of the earliest
    // is written last and remains.
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
        if (!it->child || !it->child->started) continue;
        GotoTotal(*it->child, 0.0, false, false);
        // A zero-length part counts as finished even at 0, so the flag is cleared after the move.
        it->child->complete = false;
    }
}

// Carries the timeline of a sequence from one time to another, running forward through the items
// or back in reverse order. The items cannot change meanwhile, since a started sequence takes no
// new parts.
void MoveTimeline(Core& s, double from, double to, bool fire) {
    if (to >= from) {
        for (Item& it : s.items) {
            // A callback of an earlier item may have killed the sequence.
            if (s.killed) return;
            if (!it.child) {
                // Excludes from and includes to, so a callback on the border of two steps fires
                // once: at 0.5 it fires in the step 0.2 to 0.5, not in 0.5 to 0.8. Starting from
                // -1 lets a callback at 0 fire.
                const bool crossed = (it.at > from && it.at <= to) || (from < 0.0 && it.at <= 0.0 && to >= 0.0);
                if (crossed && fire) Invoke(it.callback);
                continue;
            }
            if (to < it.at) continue;
            Core& ch = *it.child;
            // Limited to the part's length, so a step that jumps past its end still finishes it.
            const double local = std::min(to - it.at, it.length);
            // A part already at this position is left alone; otherwise a finished one would keep
            // overwriting values that later parts now drive.
            if (ch.started && ch.pos == local && (ch.complete || local < it.length)) continue;
            GotoTotal(ch, local, fire, fire);
        }
    } else {
        for (auto rit = s.items.rbegin(); rit != s.items.rend(); ++rit) {
            if (s.killed) return;
            Item& it = *rit;
            if (!it.child) {
                if (it.at <= from && it.at > to && fire) Invoke(it.callback);
                continue;
            }
            Core& ch = *it.child;
            // Parts the timeline never reached have no start value to go back to.
            if (!ch.started) continue;
            const double local = std::clamp(to - it.at, 0.0, it.length);
            if (ch.pos == local) continue;
            GotoTotal(ch, local, fire, fire);
            // Back before its end, the part must be able to complete again on the next way
            // forward.
            if (local < it.length) ch.complete = false;
        }
    }
    s.timeline = to;
}

double TimelineAt(const Core& s, int k, double local) {
    if (s.duration <= 0.0) return 0.0;
    float u = LoopFraction(s, local);
    if (Backward(s, k)) u = 1.0f - u;
    const float e = EvaluateEase(EffectiveEase(s), u);
    // The clamp matters for eases that overshoot, such as OutBack, which would lead beyond the
    // ends of the timeline.
    return std::clamp(static_cast<double>(e) * s.duration, 0.0, s.duration);
}

// Moves a tween to an absolute position, loops included, and is the one place where pos and the
// complete flag advance. fireOwn covers the tween's own onUpdate, onStep and onComplete;
// fireInternal is handed to a sequence's callbacks and parts.
void GotoTotal(Core& c, double pos, bool fireOwn, bool fireInternal) {
    Startup(c);
    const double total = c.total();
    if (pos < 0.0) pos = 0.0;
    const bool finished = c.loops >= 0 && (pos >= total - kEps || c.duration <= 0.0);
    // Snapped to the exact total, so later comparisons and Elapsed see no rounding remainder.
    if (finished) pos = total;
    int k = 0;
    double local = 0.0;
    Split(c, pos, finished, k, local);
    // Taken before the move, as the difference to the count afterwards gives the number of onStep
    // calls.
    const int before = CompletedLoopsAt(c, c.pos, c.complete);

    if (c.isSequence) {
        const double tl = TimelineAt(c, k, local);
        if (k == c.loopIdx) {
            MoveTimeline(c, c.timeline, tl, fireInternal);
        } else if (k > c.loopIdx) {
            // Loops in between are played through, not skipped, so their callbacks fire. With a
            // linear loop of 2 seconds, a step from 1.5 to 4.5 plays 1.5 to 2, a whole loop, then
            // the start up to 0.5.
            while (c.loopIdx < k && !c.killed) {
                const double endTl = Backward(c, c.loopIdx) ? 0.0 : c.duration;
                MoveTimeline(c, c.timeline, endTl, fireInternal);
                ++c.loopIdx;
                // A yoyo goes on from the end it has reached; the other loop types put the parts
                // back and begin again before 0.
                if (c.loopType != LoopType::Yoyo) {
                    RewindChildren(c);
                    c.timeline = -1.0;
                }
            }
            MoveTimeline(c, c.timeline, tl, fireInternal);
        } else {
            // Going to an earlier loop has no direct way back: the parts are rewound and the loop
            // is replayed from its start, without callbacks.
            RewindChildren(c);
            c.loopIdx = k;
            c.timeline = -1.0;
            MoveTimeline(c, -1.0, tl, false);
        }
    } else {
        ApplyTween(c, k, local);
    }
    if (c.killed) return;
    // Set before the callbacks, so Elapsed read inside onUpdate gives the new position. After each
    // callback the killed flag is tested again.
    c.pos = pos;
    if (fireOwn) Invoke(c.onUpdate);
    if (c.killed) return;
    const int after = CompletedLoopsAt(c, pos, finished);
    if (fireOwn) {
        for (int i = before; i < after && !c.killed; ++i) Invoke(c.onStep);
    }
    if (c.killed) return;
    // Only the change to complete calls onComplete; going back before the end arms it again.
    if (finished && !c.complete) {
        c.complete = true;
        if (fireOwn) Invoke(c.onComplete);
    } else if (!finished) {
        c.complete = false;
    }
}

void CompleteCore(Core& c) {
    // Endless tweens have no end to jump to and are left as they are.
    if (c.killed || c.loops < 0) return;
    if (!TargetAlive(c)) {
        KillCore(&c, true);
        return;
    }
    c.delayDone = true;
    c.paused = false;
    ++TS().updating;
    // The tween's own callbacks fire, but those inside a sequence do not. onStart is not called on
    // this way either; only Advance does that.
    GotoTotal(c, c.total(), true, false);
    --TS().updating;
    if (!c.killed && c.complete && c.autoKill) KillCore(&c, false);
    FlushReleases();
}

void Advance(Core& c, double dt) {
    if (!c.delayDone) {
        c.delayElapsed += dt;
        if (c.delayElapsed < static_cast<double>(c.delay) - kEps) return;
        // What exceeds the delay goes into the first step: a delay of 0.5 with 0.48 elapsed and a
        // step of 0.04 starts the tween at 0.02.
        dt = std::max(0.0, c.delayElapsed - static_cast<double>(c.delay));
        c.delayDone = true;
    }
    if (!c.started) {
        // The start value is captured before onStart runs, so a change made in that callback does
        // not move the start.
        Startup(c);
        Invoke(c.onStart);
        if (c.killed) return;
    }
    if (c.complete) return;  // kept after completion (autoKill off)
    GotoTotal(c, c.pos + dt, true, true);
    // Killed only after GotoTotal has returned, so onKill follows onComplete.
    if (!c.killed && c.complete && c.autoKill) KillCore(&c, false);
}

Tween Handle(Core* c);

template <class V>
Tween MakeValue(std::function<V()> get, std::function<void(V)> set, V end, float duration, Object* target) {
    // Shared by the typed factories. A negative duration becomes 0. With a target set, the tween
    // ends once that object is gone, which keeps getters and setters holding a raw pointer to it
    // from being called afterwards.
    Core* c = NewCore();
    auto plug = std::make_unique<ValuePlug<V>>();
    plug->get = std::move(get);
    plug->set = std::move(set);
    plug->endArg = end;
    c->plug = std::move(plug);
    c->duration = std::max(0.0f, duration);
    if (target) {
        c->hasTarget = true;
        c->target = Ref<Object>(target);
    }
    return Handle(c);
}

Tween Invalid() { return Tween(); }

}  // namespace

// Tween's constructor is protected; this is the one place that builds handles.
class TweenFactory {
public:
    static Tween Make(Core* c) { return Tween(c ? c->slot : 0, c ? c->generation : 0); }
    static Sequence MakeSeq(Core* c) { return Sequence(c->slot, c->generation); }
};

namespace {
Tween Handle(Core* c) { return TweenFactory::Make(c); }
}  // namespace

// ---------------------------------------------------------------- handle methods

#define ENGINE_TWEEN_CORE(ret)                       \
    Core* c = Lookup(slot_, generation_);            \
    if (!c) return ret

bool Tween::IsActive() const {
    Core* c = Lookup(slot_, generation_);
    // False already inside onComplete of a tween that is about to be killed, although its handle
    // still resolves.
    return c && !(c->complete && c->autoKill);
}
bool Tween::IsPlaying() const {
    Core* c = Lookup(slot_, generation_);
    return c && !c->paused && !c->complete;
}
float Tween::Duration(bool includeLoops) const {
    ENGINE_TWEEN_CORE(0.0f);
    // An endless tween answers the length of one loop even with loops included.
    if (!includeLoops || c->loops < 0) return static_cast<float>(c->duration);
    return static_cast<float>(c->duration * c->loops);
}
float Tween::Elapsed(bool includeLoops) const {
    ENGINE_TWEEN_CORE(0.0f);
    if (includeLoops || c->duration <= 0.0) return static_cast<float>(c->pos);
    int k = 0;
    double local = 0.0;
    Split(*c, c->pos, c->complete, k, local);
    return static_cast<float>(local);
}
int Tween::CompletedLoops() const {
    ENGINE_TWEEN_CORE(0);
    return CompletedLoopsAt(*c, c->pos, c->complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (Core* c = Lookup(slot_, generation_)) c->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    Core* c = Lookup(slot_, generation_);
    // Later changes would also contradict the positions already counted.
    if (!c || c->started || c->parent) return *this;  // a sequence part's length is fixed when added
    if (loops == 0) loops = 1;
    if (loops < 0) loops = -1;
    // An endless tween without length would never finish. Sequences are exempt, because their
    // parts, and so their length, may be added after this call.
    if (loops < 0 && c->duration <= 0.0 && !c->isSequence) loops = 1;
    c->loops = loops;
    c->loopType = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    Core* c = Lookup(slot_, generation_);
    // Refused for parts: AddChild has already worked the delay into the part's place in the
    // sequence.
    if (c && !c->started && !c->parent) c->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetId(TweenId id) {
    if (Core* c = Lookup(slot_, generation_)) c->id = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (Core* c = Lookup(slot_, generation_)) {
        c->hasTarget = target != nullptr;
        c->target = Ref<Object>(target);
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (Core* c = Lookup(slot_, generation_)) c->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    Core* c = Lookup(slot_, generation_);
    if (c && !c->started) c->relative = relative;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (Core* c = Lookup(slot_, generation_)) c->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    // Applied to root tweens only; a part is moved by the timeline of its sequence. 0 holds the
    // tween still.
    if (Core* c = Lookup(slot_, generation_)) c->timeScale = std::max(0.0f, scale);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (Core* c = Lookup(slot_, generation_)) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (Core* c = Lookup(slot_, generation_)) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (Core* c = Lookup(slot_, generation_)) c->onStep = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Core* c = Lookup(slot_, generation_)) c->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (Core* c = Lookup(slot_, generation_)) c->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    Core* c = Lookup(slot_, generation_);
    if (!c || c->parent) return;
    if (complete) {
        CompleteCore(*c);
        // Looked up again, because completing may already have killed it through autoKill. Endless
        // and kept tweens are still there and are killed below.
        c = Lookup(slot_, generation_);
        if (!c) return;
    }
    KillCore(c, false);
}

void Tween::Complete() {
    Core* c = Lookup(slot_, generation_);
    if (c && !c->parent) CompleteCore(*c);
}
void Tween::Pause() {
    if (Core* c = Lookup(slot_, generation_)) c->paused = true;
}
void Tween::Play() {
    if (Core* c = Lookup(slot_, generation_)) c->paused = false;
}
void Tween::Restart() {
    Core* c = Lookup(slot_, generation_);
    // A tween that has not started has nothing to rewind and is only unpaused.
    if (!c || c->parent || !c->started) {
        if (c) c->paused = false;
        return;
    }
    ++TS().updating;
    // Goes back silently. The tween stays started, so the captured start value is used again and
    // onStart does not repeat, but the delay is waited for once more.
    GotoTotal(*c, 0.0, false, false);
    --TS().updating;
    // After the move, since a tween of zero length is marked complete even at position 0.
    c->complete = false;
    c->paused = false;
    c->delayDone = c->delay <= 0.0f;
    c->delayElapsed = 0.0;
    FlushReleases();
}
void Tween::Goto(float seconds, bool andPlay) {
    Core* c = Lookup(slot_, generation_);
    if (!c || c->parent) return;
    ++TS().updating;
    // Skips what is left of the delay; the given seconds count from the start of the first loop,
    // with loops included.
    c->delayDone = true;
    GotoTotal(*c, std::max(0.0f, seconds), false, false);
    --TS().updating;
    c->paused = !andPlay;
    FlushReleases();
}

// ---------------------------------------------------------------- sequences

namespace {
// Takes a root tween out of the frame's list and puts it under seq, so that only the sequence
// moves it. Returns null, leaving both as they were, for dead handles, for seq itself and for
// tweens already started or adopted. The caller must then place it with AddChild.
Core* AdoptChild(Core* seq, Tween t, uint32_t slot, uint32_t gen) {
    (void)t;
    Core* ch = Lookup(slot, gen);
    if (!seq || !ch || ch == seq) return nullptr;
    if (ch->parent || ch->started) {
        Log::Warning("A tween already running or in a sequence cannot be added to a sequence");
        return nullptr;
    }
    if (seq->started) {
        Log::Warning("A sequence cannot take new parts once it has started");
        return nullptr;
    }
    if (ch->loops < 0) {
        // A part needs a finite length, or the sequence could never get past it.
        Log::Warning("Endless loops inside a sequence play once");
        ch->loops = 1;
    }
    ch->parent = seq;
    auto& act = TS().active;
    auto it = std::find(act.begin(), act.end(), ch);
    if (it != act.end()) *it = nullptr;  // the list may be mid-iteration
    return ch;
}

// Turns the child's delay into a later place on the timeline. At 2 with a delay of 0.5 and a total
// of 1, the item sits at 2.5, the sequence lasts at least 3.5, and lastInsert stays 2, so a joined
// tween does not inherit the delay.
void AddChild(Core* seq, Core* ch, double at) {
    const double start = at + ch->delay;
    ch->delay = 0.0f;
    ch->delayDone = true;
    Item it;
    it.at = start;
    it.length = ch->total();
    it.child = ch;
    seq->items.push_back(std::move(it));
    seq->lastInsert = at;
    seq->duration = std::max(seq->duration, start + ch->total());
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    Core* s = Lookup(slot_, generation_);
    // The current duration is the end of the longest part so far, with intervals included.
    if (Core* ch = AdoptChild(s, tween, tween.slot_, tween.generation_)) AddChild(s, ch, s->duration);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    Core* s = Lookup(slot_, generation_);
    if (Core* ch = AdoptChild(s, tween, tween.slot_, tween.generation_)) {
        // Starts with the tween added last, not at the end: after parts of 1 and 2 seconds
        // appended in turn, a joined one starts at 1.
        const double at = s->lastInsert;
        AddChild(s, ch, at);
    }
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Core* s = Lookup(slot_, generation_);
    if (Core* ch = AdoptChild(s, tween, tween.slot_, tween.generation_)) AddChild(s, ch, std::max(0.0f, atSeconds));
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    Core* s = Lookup(slot_, generation_);
    // Adds no item, only length. lastInsert is unchanged, so a Join after it still lines up with
    // the last tween.
    if (s && !s->started) s->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    Core* s = Lookup(slot_, generation_);
    if (!s || s->started || seconds <= 0.0f) return *this;
    // Every item moves back, and lastInsert with them, to keep a following Join in step.
    for (Item& it : s->items) it.at += seconds;
    s->duration += seconds;
    s->lastInsert += seconds;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Core* s = Lookup(slot_, generation_);
    if (s && !s->started) {
        Item it;
        // Placed at the current end without adding length, so several callbacks in a row share one
        // time and run in the order they were added.
        it.at = s->duration;
        it.callback = std::move(fn);
        s->items.push_back(std::move(it));
    }
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    Core* s = Lookup(slot_, generation_);
    if (s && !s->started) {
        Item it;
        it.at = std::max(0.0f, atSeconds);
        it.callback = std::move(fn);
        s->items.push_back(std::move(it));
        // The move copies the double, so at can still be read here. A callback beyond the end
        // lengthens the sequence, otherwise it would never be reached.
        s->duration = std::max(s->duration, it.at);
    }
    return *this;
}

// ---------------------------------------------------------------- factories

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                 Object* target) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::To(std::function<int()> get, std::function<void(int)> set, int end, float duration, Object* target) {
    return MakeValue<int>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                 Object* target) {
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                 Object* target) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                 Object* target) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration, target);
}
Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end, float duration,
                   Object* target) {
    return MakeValue<float>(std::move(getAlpha), std::move(setAlpha), end, duration, target);
}
Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is a fixed number and there is no target, so only the end of its run or a kill
    // stops it.
    return MakeValue<float>([from] { return from; }, std::move(onValue), to, duration, nullptr);
}

namespace {
Tween TransformTween(Transform* t, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                     float duration) {
    // The callers' lambdas already hold t at this point, but none has been called yet, so a null
    // is caught in time. The invalid handle returned makes all later calls on it do nothing.
    if (!t) {
        Log::Warning("Tween on a null transform ignored");
        return Invalid();
    }
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, t);
}
Tween TransformFloat(Transform* t, std::function<float()> get, std::function<void(float)> set, float end,
                     float duration) {
    if (!t) {
        Log::Warning("Tween on a null transform ignored");
        return Invalid();
    }
    return MakeValue<float>(std::move(get), std::move(set), end, duration, t);
}
Tween RectVector(RectTransform* t, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                 float duration) {
    if (!t) {
        Log::Warning("Tween on a null rect transform ignored");
        return Invalid();
    }
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, t);
}
}  // namespace

Tween Tweens::Move(Transform* t, Vector3 end, float d) {
    return TransformTween(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, d);
}
// Reads the whole position at each step and replaces only x, so tweens on the other axes can run
// at the same time.
Tween Tweens::MoveX(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->position().x; },
                          [t](float v) { Vector3 p = t->position(); p.x = v; t->SetPosition(p); }, end, d);
}
Tween Tweens::MoveY(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->position().y; },
                          [t](float v) { Vector3 p = t->position(); p.y = v; t->SetPosition(p); }, end, d);
}
Tween Tweens::MoveZ(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->position().z; },
                          [t](float v) { Vector3 p = t->position(); p.z = v; t->SetPosition(p); }, end, d);
}
Tween Tweens::LocalMove(Transform* t, Vector3 end, float d) {
    return TransformTween(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, d);
}
Tween Tweens::LocalMoveX(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->localPosition().x; },
                          [t](float v) { Vector3 p = t->localPosition(); p.x = v; t->SetLocalPosition(p); }, end, d);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->localPosition().y; },
                          [t](float v) { Vector3 p = t->localPosition(); p.y = v; t->SetLocalPosition(p); }, end, d);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->localPosition().z; },
                          [t](float v) { Vector3 p = t->localPosition(); p.z = v; t->SetLocalPosition(p); }, end, d);
}
Tween Tweens::AnchorPos(RectTransform* t, Vector2 end, float d) {
    return RectVector(t, [t] { return t->anchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); }, end, d);
}
Tween Tweens::AnchorPosX(RectTransform* t, float end, float d) {
    // Unlike the helpers above, this gives the invalid handle without a warning.
    if (!t) return Invalid();
    return MakeValue<float>([t] { return t->anchoredPosition().x; },
                            [t](float v) { Vector2 p = t->anchoredPosition(); p.x = v; t->SetAnchoredPosition(p); },
                            end, d, t);
}
Tween Tweens::AnchorPosY(RectTransform* t, float end, float d) {
    if (!t) return Invalid();
    return MakeValue<float>([t] { return t->anchoredPosition().y; },
                            [t](float v) { Vector2 p = t->anchoredPosition(); p.y = v; t->SetAnchoredPosition(p); },
                            end, d, t);
}
Tween Tweens::SizeDelta(RectTransform* t, Vector2 end, float d) {
    return RectVector(t, [t] { return t->sizeDelta(); }, [t](Vector2 v) { t->SetSizeDelta(v); }, end, d);
}
Tween Tweens::Scale(Transform* t, Vector3 end, float d) {
    return TransformTween(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, d);
}
Tween Tweens::Scale(Transform* t, float end, float d) { return Scale(t, Vector3{end, end, end}, d); }
Tween Tweens::ScaleX(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->localScale().x; },
                          [t](float v) { Vector3 s = t->localScale(); s.x = v; t->SetLocalScale(s); }, end, d);
}
Tween Tweens::ScaleY(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->localScale().y; },
                          [t](float v) { Vector3 s = t->localScale(); s.y = v; t->SetLocalScale(s); }, end, d);
}
Tween Tweens::ScaleZ(Transform* t, float end, float d) {
    return TransformFloat(t, [t] { return t->localScale().z; },
                          [t](float v) { Vector3 s = t->localScale(); s.z = v; t->SetLocalScale(s); }, end, d);
}

namespace {
// Builds the core by hand instead of through MakeValue, because the end angle depends on the mode
// and needs RotatePlug.
Tween RotateTween(Transform* t, Vector3 end, float d, RotateMode mode, bool local) {
    if (!t) {
        Log::Warning("Tween on a null transform ignored");
        return Invalid();
    }
    Core* c = NewCore();
    auto plug = std::make_unique<RotatePlug>();
    if (local) {
        plug->get = [t] { return t->localEulerAngles(); };
        plug->set = [t](Vector3 v) { t->SetLocalEulerAngles(v); };
    } else {
        plug->get = [t] { return t->eulerAngles(); };
        plug->set = [t](Vector3 v) { t->SetEulerAngles(v); };
    }
    plug->endArg = end;
    plug->mode = mode;
    c->plug = std::move(plug);
    c->duration = std::max(0.0f, d);
    c->hasTarget = true;
    c->target = Ref<Object>(t);
    return Handle(c);
}

Tween ShakeTween(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                 bool scale) {
    if (!t) {
        Log::Warning("Tween on a null transform ignored");
        return Invalid();
    }
    Core* c = NewCore();
    auto plug = std::make_unique<ShakePlug>();
    if (scale) {
        plug->get = [t] { return t->localScale(); };
        plug->set = [t](Vector3 v) { t->SetLocalScale(v); };
    } else {
        plug->get = [t] { return t->localPosition(); };
        plug->set = [t](Vector3 v) { t->SetLocalPosition(v); };
    }
    plug->strength = strength;
    plug->vibrato = std::max(1, vibrato);
    plug->randomness = randomness;
    plug->fadeOut = fadeOut;
    // The plug gets its own copy of the duration, from which Capture works out the number of
    // segments.
    plug->duration = std::max(0.0f, duration);
    c->plug = std::move(plug);
    c->duration = std::max(0.0f, duration);
    c->ease = Ease::Linear;
    c->hasTarget = true;
    c->target = Ref<Object>(t);
    return Handle(c);
}
}  // namespace

Tween Tweens::Rotate(Transform* t, Vector3 end, float d, RotateMode mode) { return RotateTween(t, end, d, mode, false); }
Tween Tweens::LocalRotate(Transform* t, Vector3 end, float d, RotateMode mode) {
    return RotateTween(t, end, d, mode, true);
}

Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakeTween(t, duration, strength, vibrato, randomness, fadeOut, false);
}
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    // A single strength shakes x and y only; with z at 0 the plug draws no random number for that
    // axis.
    return ShakeTween(t, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut, false);
}
Tween Tweens::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(t, duration, strength, vibrato, randomness, fadeOut, true);
}
Tween Tweens::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeTween(t, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut, true);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    // A tween without a plug: it moves no value, and its whole duration is the wait. Killing it
    // drops the call, while completing it makes the call at once.
    Core* c = NewCore();
    c->duration = std::max(0.0f, seconds);
    c->ease = Ease::Linear;
    c->ignoreTimeScale = ignoreTimeScale;
    c->onComplete = std::move(fn);
    return Handle(c);
}

// Has no length until parts are added; left empty, it completes on its first step.
Sequence Tweens::NewSequence() {
    Core* c = NewCore();
    c->isSequence = true;
    return TweenFactory::MakeSeq(c);
}

// ---------------------------------------------------------------- control by id and target

namespace {
// Gathers handles first and lets the caller act on them afterwards, because callbacks may add or
// kill tweens during the loop. A handle that has died by then does nothing, though it still counts
// in the number returned.
template <class Match>
std::vector<Tween> Collect(Match match) {
    std::vector<Tween> out;
    for (Core* c : TS().active) {
        if (c && c->inUse && !c->killed && !c->parent && match(*c)) out.push_back(Handle(c));
    }
    return out;
}
}  // namespace

int Tweens::Kill(const TweenId& id, bool complete) {
    // An unset id would otherwise match every tween that was never given one.
    if (!id.isSet()) return 0;
    auto list = Collect([&](const Core& c) { return c.id == id; });
    for (Tween& t : list) t.Kill(complete);
    return static_cast<int>(list.size());
}

int Tweens::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    auto list = Collect([&](const Core& c) { return c.hasTarget && c.target.get() == target; });
    for (Tween& t : list) t.Kill(complete);
    return static_cast<int>(list.size());
}

int Tweens::Complete(const TweenId& id) {
    if (!id.isSet()) return 0;
    auto list = Collect([&](const Core& c) { return c.id == id && !c.complete; });
    for (Tween& t : list) t.Complete();
    return static_cast<int>(list.size());
}

int Tweens::KillAll(bool complete) {
    auto list = Collect([](const Core&) { return true; });
    for (Tween& t : list) t.Kill(complete);
    return static_cast<int>(list.size());
}

bool Tweens::IsTweening(const TweenId& id) {
    if (!id.isSet()) return false;
    for (Core* c : TS().active) {
        // Paused and delayed tweens count as well; those kept after completion do not, though Kill
        // by the same id does reach them.
        if (c && c->inUse && !c->killed && !c->parent && !c->complete && c->id == id) return true;
    }
    return false;
}

bool Tweens::IsTweeningTarget(const Object* target) {
    if (!target) return false;
    for (Core* c : TS().active) {
        if (c && c->inUse && !c->killed && !c->parent && !c->complete && c->hasTarget && c->target.get() == target) {
            return true;
        }
    }
    return false;
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    for (Core* c : TS().active) {
        if (c && c->inUse && !c->killed && !c->parent) ++n;
    }
    return n;
}

Ease Tweens::defaultEase() { return TS().defaultEase; }
// Unset is replaced here, so EffectiveEase never has to resolve it a second time.
void Tweens::SetDefaultEase(Ease ease) { TS().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
void Tweens::SetSafeMode(bool on) { TS().safeMode = on; }
bool Tweens::safeMode() { return TS().safeMode; }
void Tweens::SeedShake(uint32_t seed) { g_shakeState = seed ? seed : 0x9E3779B9u; }

// ---------------------------------------------------------------- frame

void Tweens::RunFramePhase() {
    auto& s = TS();
    if (s.active.empty()) {
        Detail::DoneWork(Detail::kWorkTweens);  // until the next tween
        return;
    }
    const int frame = Time::frameCount();
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    ++s.updating;
    // The count is fixed beforehand and entries are reached by index: callbacks may add tweens,
    // which can move the vector's storage, and the new ones wait for the next pass.
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        Core* c = s.active[i];
        if (!c || !c->inUse || c->killed || c->parent || c->paused || c->fromFrame > frame) continue;
        if (!TargetAlive(*c)) {
            KillCore(c, true);  // the target is gone: stop without touching it or calling back
            continue;
        }
        const double step = (c->ignoreTimeScale ? udt : dt) * static_cast<double>(c->timeScale);
        Advance(*c, step);
    }
    --s.updating;
    // Nulls, killed tweens and adopted parts leave the list only here, after the loop, when no
    // index into it is in use.
    std::erase_if(s.active, [](Core* c) { return !c || !c->inUse || c->killed || c->parent; });
    FlushReleases();
}

// Seconds until the next loop end, sequence part border or end of a delay, or infinity if nothing
// is due. Paused tweens and those with scale 0 do not count. At 1.5 of 2 seconds with a time scale
// of 2, the answer is 0.25.
double Tweens::NextDueIn() {
    auto& s = TS();
    double due = std::numeric_limits<double>::infinity();
    const int frame = Time::frameCount();
    for (const Core* c : s.active) {
        if (!c || !c->inUse || c->killed || c->parent || c->paused) continue;
        if (c->fromFrame > frame + 1) continue;
        const double scale = static_cast<double>(c->timeScale);
        if (scale <= 0.0) continue;
        double left;
        if (!c->delayDone) {
            left = static_cast<double>(c->delay) - c->delayElapsed;
        } else if (c->duration <= 0.0) {
            left = 0.0;
        } else {
            // The end of the running loop, or the next part of a sequence inside it.
            const double k = std::floor((c->pos + kEps) / c->duration);
            const double local = c->pos - k * c->duration;
            left = c->duration - local;
            if (c->isSequence)
                for (const Item& it : c->items) {
                    if (it.at > local + kEps) left = std::min(left, it.at - local);
                    const double end = it.at + it.length;
                    if (end > local + kEps) left = std::min(left, end - local);
                }
        }
        due = std::min(due, std::max(0.0, left) / scale);
    }
    return due;
}

void Tweens::Reset() {
    auto& s = TS();
    s.active.clear();
    s.pendingRelease.clear();
    for (auto& c : s.cores) {
        c->items.clear();
        c->plug.reset();
        c->inUse = false;
        // Makes handles from before the reset resolve to nothing. onKill is not called.
        ++c->generation;
    }
    s.freeList.clear();
    // Filled from the top down, so the lowest slot is taken first, as in a fresh pool.
    for (uint32_t i = static_cast<uint32_t>(s.cores.size()); i > 0; --i) s.freeList.push_back(i - 1);
    s.updating = 0;
    s.defaultEase = Ease::OutQuad;
    s.safeMode = true;
    g_shakeState = 0x9E3779B9u;
}

}  // namespace Engine
