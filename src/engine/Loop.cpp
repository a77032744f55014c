#include "engine/Loop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/PhaseWork.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WorldState.h"
#include "engine/MainThread.h"

namespace Engine {

namespace {
struct LoopState {
    bool inFrame = false;
    FramePhase phase = FramePhase::None;
    int nextHook = 0;
    std::vector<std::pair<int, std::function<void()>>> hooks;
};
// Constant-initialised: every frame reads it without a guard.
constinit LoopState loopState;
LoopState& L() { return loopState; }

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Out of line: the frame without hooks keeps no registers for the walk.
[[gnu::noinline]] void RunHooks() {
    auto& hooks = L().hooks;
    const size_t n = hooks.size();
    for (size_t i = 0; i < n && i < hooks.size(); ++i) {
        if (!hooks[i].second) continue;
        // Copy: a hook may add or remove hooks.
        std::function<void()> fn = hooks[i].second;
        try {
            fn();
        } catch (...) {
            Detail::LogCallbackException("frame hook " + std::to_string(hooks[i].first), std::current_exception());
        }
    }
    std::erase_if(hooks, [](const auto& h) { return !h.second; });
    Detail::frameHooksListed = !hooks.empty();
}
}  // namespace

namespace Detail {
void LogCallbackException(std::string_view where, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Exception in " + std::string(where) + ": " + what);
}
}  // namespace Detail

void Loop::Step(float dt) {
    auto& l = L();
    if (l.inFrame) {
        Log::Error("Loop::Step called from inside a frame; ignored");
        return;
    }
    l.inFrame = true;
    // Each phase is asked only while its work bit is set; the bit is read when the phase comes, so work
    // queued by an earlier phase of the same frame is seen.
    using namespace Detail;

    l.phase = FramePhase::Events;
    Time::BeginFrame(dt);
    if (phaseWork & kWorkInput) Input::BeginFrame();
    if (phaseWork & kWorkAppEvents) Application::DeliverEvents();
    try {
        MainThread::Drain();
    } catch (...) {
        Detail::LogCallbackException("main-thread call", std::current_exception());
    }

    l.phase = FramePhase::Update;
    if (!l.hooks.empty()) RunHooks();
    if (phaseWork & kWorkStarts) WorldAccess::RunStarts();
    if (phaseWork & kWorkUpdates) WorldAccess::RunUpdates();

    l.phase = FramePhase::Routines;
    if (phaseWork & kWorkRoutines) Routines::RunFramePhase();
    Delay::RunFramePhase();

    // From here on a phase is marked only when it has work: the mark is read only by the code a phase runs,
    // so a phase that runs nothing leaves nothing that could see it.
    if (phaseWork & kWorkTweens) {
        l.phase = FramePhase::Tweens;
        Tweens::RunFramePhase();
    }

    if (phaseWork & kWorkLateUpdates) {
        l.phase = FramePhase::LateUpdate;
        WorldAccess::RunLateUpdates();
    }

    if (phaseWork & kWorkRoutines) {
        l.phase = FramePhase::EndOfFrame;
        Routines::RunEndOfFramePhase();
    }

    if (phaseWork & (kWorkDestroys | kWorkSceneLoad | kWorkCompact)) {
        l.phase = FramePhase::Cleanup;
        if (phaseWork & kWorkDestroys) WorldAccess::FlushDestroys();
        if (phaseWork & kWorkSceneLoad) SceneManager::ProcessPendingLoad();
        if (phaseWork & kWorkDestroys) WorldAccess::FlushDestroys();
        if (phaseWork & kWorkCompact) WorldAccess::CompactLists();
    }

    l.phase = FramePhase::None;
    l.inFrame = false;
}

bool Loop::InFrame() { return L().inFrame; }

// Loop::NextDueIn is in Delay.cpp, beside the delayed calls it walks first.
FramePhase Loop::phase() { return L().phase; }

int Loop::AddFrameHook(std::function<void()> fn) {
    auto& l = L();
    l.hooks.emplace_back(++l.nextHook, std::move(fn));
    Detail::frameHooksListed = true;
    return l.nextHook;
}

void Loop::RemoveFrameHook(int id) {
    for (auto& h : L().hooks) {
        if (h.first == id) h.second = nullptr;
    }
    if (!L().inFrame) std::erase_if(L().hooks, [](const auto& h) { return !h.second; });
    Detail::frameHooksListed = !L().hooks.empty();
}

void World::Reset() {
    // Everything below empties what the bits stand for; whatever the resets queue sets its bit again.
    Detail::phaseWork = 0;
    auto& l = L();
    l.inFrame = false;
    l.phase = FramePhase::None;
    l.hooks.clear();
    Detail::frameHooksListed = false;
    l.nextHook = 0;
    Routines::Reset();
    Tweens::Reset();
    Delay::Reset();
    SceneManager::Reset();
    MainThread::Reset();
    Time::Reset();
    Application::Reset();
    Screen::Reset();
    Input::Reset();
    for (auto& hook : ResetHooks()) hook();
}

void World::AddResetHook(std::function<void()> fn) { ResetHooks().push_back(std::move(fn)); }

size_t World::ObjectCount() { return WorldAccess::LiveObjects(); }

}  // namespace Engine
