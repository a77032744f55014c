/*
 * Holds the state the platform feeds in and passes it on at frame boundaries. Raise and PressKey
 * put items in a queue and set a work bit; DeliverEvents and BeginFrame later swap the queue out
 * and act on it. Pause, focus and quit therefore change when they are delivered, not when they are
 * raised. Screen values, in contrast, take effect at once.
 */
#include "engine/App.h"

#include <deque>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/PhaseWork.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {
enum class AppEvent { Pause, Resume, FocusGain, FocusLoss, Quit };

// quitting is set as soon as Quit is called, quitRequested after the behaviours have been told.
// scratch holds the batch being delivered.
struct AppState {
    std::string platform = "Windows";
    std::string version = "1.0.0";
    int targetFrameRate = 30;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    bool quitRequested = false;
    std::vector<AppEvent> events;
    std::vector<AppEvent> scratch;
};
AppState& A() {
    static AppState a;
    return a;
}

void Raise(AppEvent e) {
    A().events.push_back(e);
    Detail::NoteWork(Detail::kWorkAppEvents);
}

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 160.0f;
};
// Constant-initialised, as is the input state below: read without a guard.
constinit ScreenState screenState;
ScreenState& Sc() { return screenState; }

// A key moves from queued to down at the start of a frame and is dropped at the start of the next.
struct InputState {
    std::vector<KeyCode> queued;
    std::vector<KeyCode> down;
};
constinit InputState inputState;
InputState& In() { return inputState; }
}  // namespace

const std::string& Application::platform() { return A().platform; }
void Application::SetPlatform(std::string name) { A().platform = std::move(name); }
bool Application::isMobilePlatform() { return A().platform == "Android" || A().platform == "iOS"; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps > 0 ? fps : 30; }
std::string_view Application::version() { return A().version; }
void Application::SetVersion(std::string v) { A().version = std::move(v); }

void Application::RaisePause(bool paused) { Raise(paused ? AppEvent::Pause : AppEvent::Resume); }
void Application::RaiseFocus(bool focused) { Raise(focused ? AppEvent::FocusGain : AppEvent::FocusLoss); }
bool Application::isPaused() { return A().paused; }
bool Application::isFocused() { return A().focused; }

void Application::Quit() {
    auto& a = A();
    // Repeated calls are ignored, so behaviours get a single quit event.
    if (a.quitting) return;
    a.quitting = true;
    Raise(AppEvent::Quit);
}
bool Application::isQuitting() { return A().quitting; }
bool Application::quitRequested() { return A().quitRequested; }

namespace {
// The exception is caught per behaviour, so one that throws does not keep the others from being
// told.
void SendPause(Behaviour* b, bool v) {
    try {
        b->OnApplicationPause(v);
    } catch (...) {
        Detail::LogCallbackException("OnApplicationPause of '" + b->name() + "'", std::current_exception());
    }
}
void SendFocus(Behaviour* b, bool v) {
    try {
        b->OnApplicationFocus(v);
    } catch (...) {
        Detail::LogCallbackException("OnApplicationFocus of '" + b->name() + "'", std::current_exception());
    }
}
// The unused bool gives this the same signature as the other senders, which Broadcast needs.
void SendQuit(Behaviour* b, bool) {
    try {
        b->OnApplicationQuit();
    } catch (...) {
        Detail::LogCallbackException("OnApplicationQuit of '" + b->name() + "'", std::current_exception());
    }
}
}  // namespace

void Application::DeliverEvents() {
    auto& a = A();
    // Events raised while these are delivered set the bit again.
    Detail::DoneWork(Detail::kWorkAppEvents);
    if (a.events.empty()) return;
    a.scratch.clear();
    // Callbacks may raise events. Those land in the emptied queue and wait for the next call,
    // while the loop walks scratch, which they cannot resize.
    a.scratch.swap(a.events);
    for (AppEvent e : a.scratch) {
        switch (e) {
            case AppEvent::Pause:
            case AppEvent::Resume:
                // The state is set before the broadcast, so a callback that asks isPaused() gets
                // the new value. A pause and a resume in one batch are both delivered, in order.
                a.paused = (e == AppEvent::Pause);
                WorldAccess::Broadcast(&SendPause, a.paused);
                break;
            case AppEvent::FocusGain:
            case AppEvent::FocusLoss:
                a.focused = (e == AppEvent::FocusGain);
                WorldAccess::Broadcast(&SendFocus, a.focused);
                break;
            case AppEvent::Quit:
                WorldAccess::Broadcast(&SendQuit, true);
                // Set after the broadcast, so the client's loop does not end before the behaviours
                // have heard of it.
                a.quitRequested = true;
                break;
        }
    }
}

void Application::Reset() { A() = AppState{}; }

int Screen::width() { return Sc().width; }
int Screen::height() { return Sc().height; }
void Screen::SetSize(int width, int height) {
    // A bad size leaves the old one in place.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size must be positive: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    Sc().width = width;
    Sc().height = height;
}
float Screen::dpi() { return Sc().dpi; }
void Screen::SetDpi(float dpi) { Sc().dpi = dpi; }
void Screen::Reset() { Sc() = ScreenState{}; }

bool Input::GetKeyDown(KeyCode key) {
    for (KeyCode k : In().down) {
        if (k == key) return true;
    }
    return false;
}
void Input::PressKey(KeyCode key) {
    In().queued.push_back(key);
    Detail::NoteWork(Detail::kWorkInput);
}
void Input::BeginFrame() {
    auto& i = In();
    i.down.clear();
    // Swapping an empty list with the queue makes the new presses current. A key pressed in frame
    // 1 is down in frame 2; at frame 3 the queue is empty, so down is empty too and the work bit
    // is cleared.
    i.down.swap(i.queued);
    // Keys down now are let go at the next frame's start.
    if (i.down.empty()) Detail::DoneWork(Detail::kWorkInput);
}
void Input::Reset() {
    In().queued.clear();
    In().down.clear();
}

}  // namespace Engine
