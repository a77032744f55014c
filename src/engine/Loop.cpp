#include "engine/Loop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Delay.h"
#include "engine/Log.h"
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
LoopState& L() {
    static LoopState l;
    return l;
}

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void RunHooks() {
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

    l.phase = FramePhase::Events;
    Time::BeginFrame(dt);
    Input::BeginFrame();
    Application::DeliverEvents();
    try {
        MainThread::Drain();
    } catch (...) {
        Detail::LogCallbackException("main-thread call", std::current_exception());
    }

    l.phase = FramePhase::Update;
    if (!l.hooks.empty()) RunHooks();
    WorldAccess::RunStarts();
    WorldAccess::RunUpdates();

    l.phase = FramePhase::Routines;
    Routines::RunFramePhase();
    Delay::RunFramePhase();

    l.phase = FramePhase::Tweens;
    Tweens::RunFramePhase();

    l.phase = FramePhase::LateUpdate;
    WorldAccess::RunLateUpdates();

    l.phase = FramePhase::EndOfFrame;
    Routines::RunEndOfFramePhase();

    l.phase = FramePhase::Cleanup;
    WorldAccess::FlushDestroys();
    SceneManager::ProcessPendingLoad();
    WorldAccess::FlushDestroys();
    WorldAccess::CompactLists();

    l.phase = FramePhase::None;
    l.inFrame = false;
}

bool Loop::InFrame() { return L().inFrame; }

double Loop::NextDueIn() {
    if (!L().hooks.empty()) return 0.0;
    // None is below 0: a call due in the next frame settles it.
    const double delay = Delay::NextDueIn();
    if (delay <= 0.0) return 0.0;
    return std::min({delay, Routines::NextDueIn(), Tweens::NextDueIn()});
}
FramePhase Loop::phase() { return L().phase; }

int Loop::AddFrameHook(std::function<void()> fn) {
    auto& l = L();
    l.hooks.emplace_back(++l.nextHook, std::move(fn));
    return l.nextHook;
}

void Loop::RemoveFrameHook(int id) {
    for (auto& h : L().hooks) {
        if (h.first == id) h.second = nullptr;
    }
    if (!L().inFrame) std::erase_if(L().hooks, [](const auto& h) { return !h.second; });
}

void World::Reset() {
    auto& l = L();
    l.inFrame = false;
    l.phase = FramePhase::None;
    l.hooks.clear();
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
