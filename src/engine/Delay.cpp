#include "engine/Delay.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/FrameClock.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/PhaseWork.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace Engine {

namespace {

constexpr double kWaitEpsilon = 1e-6;
// Calls that have run leave their (empty) entries in place; the list drops them once this many wait.
constexpr size_t kRunSlack = 32;

// What a plain call runs: the function and its two words.
struct PlainCall {
    Delay::PlainFn fn = nullptr;
    void* self = nullptr;
    uintptr_t arg = 0;
};

struct DelayEntry {
    DelayEntry(int id_, bool realtime_, int fromFrame_, double seconds_, const void* maker_, std::function<void()>&& fn_)
        : id(id_), realtime(realtime_), fromFrame(fromFrame_), seconds(seconds_), maker(maker_), fn(std::move(fn_)) {}
    DelayEntry(int id_, bool realtime_, int fromFrame_, double seconds_, const void* maker_, const PlainCall& plain_)
        : id(id_), realtime(realtime_), fromFrame(fromFrame_), seconds(seconds_), maker(maker_), plain(plain_) {}
    int id = 0;
    bool realtime = false;
    bool hasOwner = false;
    bool dead = false;
    int fromFrame = 0;
    double seconds = 0.0;
    double elapsed = 0.0;
    Ref<Object> owner;
    const void* maker = nullptr;
    std::function<void()> fn;
    // Set instead of fn for a plain call.
    PlainCall plain;
};

// Entries are kept in id order. Those before `head` are all dead; `dead` counts the dead ones from
// `head` on, and `holding` the dead ones that still hold their function (cancelled or orphaned).
struct DelayState {
    std::vector<DelayEntry> entries;
    size_t head = 0;
    int nextId = 0;
    size_t dead = 0;
    size_t holding = 0;
};

// Constant-initialised: read without a guard, and it outlives every object destroyed at exit.
constinit DelayState delays;
DelayState& D() { return delays; }

DelayEntry* FindEntry(int id) {
    auto& d = D();
    const auto first = d.entries.begin() + static_cast<std::ptrdiff_t>(d.head);
    const auto it = std::lower_bound(first, d.entries.end(), id, [](const DelayEntry& e, int v) { return e.id < v; });
    if (it == d.entries.end() || it->id != id || it->dead) return nullptr;
    return &*it;
}

// A call that will not run: its function goes with the frame's clean-up.
void Kill(DelayEntry& e) {
    if (e.dead) return;
    e.dead = true;
    ++D().dead;
    ++D().holding;
}

// `what` is the call: a std::function or a plain call.
template <class What>
DelayEntry& Place(DelayState& d, float seconds, What&& what, bool realtime, const void* maker) {
    return d.entries.emplace_back(++d.nextId, realtime, Detail::frameClock.frameCount + 1,
                                  seconds > 0.0f ? seconds : 0.0, maker, std::forward<What>(what));
}

// A call with an owner, or one that must grow the list.
[[gnu::noinline]] int AddAside(float seconds, std::function<void()>&& fn, Object* owner, bool realtime,
                               const void* maker) {
    DelayEntry& e = Place(D(), seconds, std::move(fn), realtime, maker);
    if (owner) {
        e.hasOwner = true;
        e.owner = Ref<Object>(owner);
    }
    return e.id;
}

// The usual call has no owner and finds room in the list: it calls nothing, so it keeps no registers, and
// the rest is passed on whole.
int Add(float seconds, std::function<void()>&& fn, Object* owner, bool realtime, const void* maker) {
    auto& d = D();
    if (owner || d.entries.size() == d.entries.capacity()) [[unlikely]]
        return AddAside(seconds, std::move(fn), owner, realtime, maker);
    if (d.entries.size() == d.entries.capacity()) __builtin_unreachable();
    return Place(d, seconds, std::move(fn), realtime, maker).id;
}

// A plain call made for a maker (no owner), as Add places a call without one.
[[gnu::noinline]] int AddPlainAside(float seconds, const PlainCall& plain, const void* maker) {
    return Place(D(), seconds, plain, false, maker).id;
}

}  // namespace

int Delay::CallPlainFor(const void* maker, float seconds, PlainFn fn, void* self, uintptr_t arg) {
    auto& d = D();
    if (d.entries.size() == d.entries.capacity()) [[unlikely]]
        return AddPlainAside(seconds, PlainCall{fn, self, arg}, maker);
    if (d.entries.size() == d.entries.capacity()) __builtin_unreachable();
    return Place(d, seconds, PlainCall{fn, self, arg}, false, maker).id;
}

int Delay::Call(float seconds, std::function<void()> fn, Object* owner, bool realtime) {
    return Add(seconds, std::move(fn), owner, realtime, nullptr);
}

int Delay::CallFor(const void* maker, float seconds, std::function<void()> fn) {
    return Add(seconds, std::move(fn), nullptr, false, maker);
}

bool Delay::Cancel(int id) {
    DelayEntry* e = FindEntry(id);
    if (!e) return false;
    Kill(*e);
    return true;
}

void Delay::CancelAll(const Object* owner) {
    if (!owner) return;
    auto& d = D();
    for (size_t i = d.head; i < d.entries.size(); ++i) {
        DelayEntry& e = d.entries[i];
        if (!e.dead && e.hasOwner && e.owner.get() == owner) Kill(e);
    }
}

void Delay::CancelFor(const void* maker) {
    if (!maker) return;
    auto& d = D();
    for (size_t i = d.head; i < d.entries.size(); ++i) {
        DelayEntry& e = d.entries[i];
        if (!e.dead && e.maker == maker) Kill(e);
    }
}

bool Delay::IsPending(int id) {
    DelayEntry* e = FindEntry(id);
    return e && (!e->hasOwner || e->owner);
}

size_t Delay::PendingCount() {
    auto& d = D();
    size_t n = 0;
    for (size_t i = d.head; i < d.entries.size(); ++i) {
        const DelayEntry& e = d.entries[i];
        if (!e.dead && (!e.hasOwner || e.owner)) ++n;
    }
    return n;
}

namespace {
// The walk for the next due time, in both askers' own code: the loop's ask is made every frame.
[[gnu::always_inline]] inline double DueIn(const DelayState& d) {
    double due = std::numeric_limits<double>::infinity();
    // Walked by iterator: the bound is the vector's end as it stands, with no count worked out of it.
    const auto end = d.entries.cend();
    for (auto it = d.entries.cbegin() + static_cast<std::ptrdiff_t>(d.head); it != end; ++it) {
        const DelayEntry& e = *it;
        if (e.dead || (e.hasOwner && !e.owner)) continue;
        due = std::min(due, std::max(0.0, e.seconds - e.elapsed));
        if (due <= 0.0) break;
    }
    return due;
}
}  // namespace

double Delay::NextDueIn() { return DueIn(D()); }

// The loop's ask lives here, with the list it walks first (Loop.h says what it answers).
double Loop::NextDueIn() {
    if (Detail::frameHooksListed) return 0.0;
    // None is below 0: a call due in the next frame settles it.
    double due = DueIn(D());
    if (due <= 0.0) return 0.0;
    // Without running routines or live tweens those answer infinity.
    if (Detail::phaseWork & Detail::kWorkRoutines) due = std::min(due, Routines::NextDueIn());
    if (Detail::phaseWork & Detail::kWorkTweens) due = std::min(due, Tweens::NextDueIn());
    return due;
}

void Delay::RunFramePhase() {
    auto& d = D();
    const auto& clock = Detail::frameClock;
    const int frame = clock.frameCount;
    const double dt = clock.deltaTime;
    const double udt = clock.unscaledDeltaTime;
    const size_t n = d.entries.size();
    // The end of the run of dead entries from head, found on the way: an entry is in it once it is dead
    // when passed (dead before, or run now), and the first one still waiting ends it. Only a call killing an
    // entry could change that later in the frame, and a kill leaves a function held, which sends the list
    // to the compaction below, where the head found here is not used.
    size_t deadTo = d.head;
    for (size_t i = d.head; i < n; ++i) {
        DelayEntry& e = d.entries[i];
        if (e.dead) {
            if (deadTo == i) deadTo = i + 1;
            continue;
        }
        if (frame < e.fromFrame) continue;
        if (e.hasOwner && !e.owner) {
            Kill(e);  // the owner is gone, and the call with it
            continue;
        }
        e.elapsed += e.realtime ? udt : dt;
        if (e.elapsed < e.seconds - kWaitEpsilon) continue;
        e.dead = true;
        ++d.dead;
        if (deadTo == i) deadTo = i + 1;
        if (const PlainCall plain = e.plain; plain.fn) {
            // Its words are copied out first, as a function is moved out below.
            const int id = e.id;
            try {
                plain.fn(plain.self, plain.arg);
            } catch (...) {
                Detail::LogCallbackException("delayed call " + std::to_string(id), std::current_exception());
            }
            continue;
        }
        // The call may add entries (reallocating the vector): move the function out first.
        std::function<void()> fn = std::move(e.fn);
        const int id = e.id;
        if (!fn) continue;
        try {
            fn();
        } catch (...) {
            Detail::LogCallbackException("delayed call " + std::to_string(id), std::current_exception());
        }
    }
    if (d.dead == 0) return;
    // Functions of calls that will not run go now, as they always have; entries of calls that ran hold
    // nothing and may wait.
    if (d.holding == 0) {
        // With nothing held, every entry dead now was dead when passed or ran in this frame (entries added
        // in it wait for the next): the run found above is the whole leading run of dead entries.
        d.dead -= deadTo - d.head;
        d.head = deadTo;
        if (d.entries.begin() + static_cast<std::ptrdiff_t>(d.head) == d.entries.end()) {
            d.entries.clear();
            d.head = 0;
            return;
        }
        if (d.head + d.dead < kRunSlack) return;
    }
    // Entries before head are dead and hold nothing: the live ones from head on move down over them.
    auto& entries = d.entries;
    size_t kept = 0;
    for (size_t i = d.head; i < entries.size(); ++i) {
        if (entries[i].dead) continue;
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    d.head = 0;
    d.dead = 0;
    d.holding = 0;
}

void Delay::Reset() {
    auto& d = D();
    d.entries.clear();
    d.head = 0;
    d.nextId = 0;
    d.dead = 0;
    d.holding = 0;
}

}  // namespace Engine
