#include "engine/Delay.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace Engine {

namespace {

constexpr double kWaitEpsilon = 1e-6;

struct DelayEntry {
    int id = 0;
    bool realtime = false;
    bool hasOwner = false;
    bool dead = false;
    int fromFrame = 0;
    double seconds = 0.0;
    double elapsed = 0.0;
    Ref<Object> owner;
    std::function<void()> fn;
};

struct DelayState {
    std::vector<DelayEntry> entries;
    int nextId = 0;
    size_t dead = 0;
};

DelayState& D() {
    static DelayState d;
    return d;
}

DelayEntry* FindEntry(int id) {
    for (auto& e : D().entries) {
        if (e.id == id && !e.dead) return &e;
    }
    return nullptr;
}

void Kill(DelayEntry& e) {
    if (e.dead) return;
    e.dead = true;
    ++D().dead;
}

}  // namespace

int Delay::Call(float seconds, std::function<void()> fn, Object* owner, bool realtime) {
    auto& d = D();
    DelayEntry& e = d.entries.emplace_back();
    e.id = ++d.nextId;
    e.realtime = realtime;
    e.seconds = seconds > 0.0f ? seconds : 0.0;
    e.fromFrame = Time::frameCount() + 1;
    if (owner) {
        e.hasOwner = true;
        e.owner = Ref<Object>(owner);
    }
    e.fn = std::move(fn);
    return e.id;
}

bool Delay::Cancel(int id) {
    DelayEntry* e = FindEntry(id);
    if (!e) return false;
    Kill(*e);
    return true;
}

void Delay::CancelAll(const Object* owner) {
    if (!owner) return;
    for (auto& e : D().entries) {
        if (!e.dead && e.hasOwner && e.owner.get() == owner) Kill(e);
    }
}

bool Delay::IsPending(int id) {
    DelayEntry* e = FindEntry(id);
    return e && (!e->hasOwner || e->owner);
}

size_t Delay::PendingCount() {
    size_t n = 0;
    for (const auto& e : D().entries) {
        if (!e.dead && (!e.hasOwner || e.owner)) ++n;
    }
    return n;
}

double Delay::NextDueIn() {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : D().entries) {
        if (e.dead || (e.hasOwner && !e.owner)) continue;
        due = std::min(due, std::max(0.0, e.seconds - e.elapsed));
        if (due <= 0.0) break;
    }
    return due;
}

void Delay::RunFramePhase() {
    auto& d = D();
    const int frame = Time::frameCount();
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    const size_t n = d.entries.size();
    for (size_t i = 0; i < n; ++i) {
        DelayEntry& e = d.entries[i];
        if (e.dead || frame < e.fromFrame) continue;
        if (e.hasOwner && !e.owner) {
            Kill(e);  // the owner is gone, and the call with it
            continue;
        }
        e.elapsed += e.realtime ? udt : dt;
        if (e.elapsed < e.seconds - kWaitEpsilon) continue;
        Kill(e);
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
    if (d.dead > 0) {
        std::erase_if(d.entries, [](const DelayEntry& e) { return e.dead; });
        d.dead = 0;
    }
}

void Delay::Reset() {
    auto& d = D();
    d.entries.clear();
    d.nextId = 0;
    d.dead = 0;
}

}  // namespace Engine
