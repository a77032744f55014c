/*
 * Shows the scene in one of three modes: headless draws nothing, offscreen draws into a frame in
 * memory, and window copies that frame to an SDL window. Start brings up the window, frame, fonts
 * and sound, and Stop takes them down; both work on the single state behind D(). PumpEvents passes
 * SDL events through OnEvent to input, UI and application code, while Draw renders the frame that
 * Present and SaveSnapshot use. The Queue functions push made-up SDL events that take the same
 * path as real ones. Finish has to come before Stop, which forgets the snapshot path.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SoundOut.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"

namespace Engine {

namespace {
// The SDL pointers are raw and owned here; StopWindow is what frees them. Stop resets the fields
// except background, which carries over to the next Start, and videoStarted, which stays true once
// set.
struct DisplayState {
    // Headless also means "not started": Stop returns at once in this mode, so it is set only
    // after a start has succeeded.
    DisplayMode mode = DisplayMode::Headless;
    std::unique_ptr<Render::Frame> frame;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    // File that Finish writes; empty when no snapshot was asked for.
    std::string snapshot;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Size the texture was created with, compared with the frame in Present to notice a resize.
    int textureW = 0, textureH = 0;
    bool videoStarted = false;
    bool paused = false;
    bool quitAfterFirstFrame = false;  // a snapshot without a frame count
};
DisplayState& D() {
    static DisplayState d;
    return d;
}

// Longest frame side in pixels. Start refuses a larger size, while EnsureFrame clamps it.
constexpr int kMaxSide = 16384;

// Makes the frame match the given size, so 20000 x 0 becomes 16384 x 1. A frame of the right size
// is kept; otherwise it is replaced, and pointers handed out earlier by Draw or frame() go stale.
void EnsureFrame(int w, int h) {
    auto& d = D();
    // The screen size may come from anywhere (settings, tests): the frame never outgrows a sane size.
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    if (!d.frame || d.frame->width() != w || d.frame->height() != h) d.frame = std::make_unique<Render::Frame>(w, h);
}

// On failure a window may already exist without a renderer, so the caller must run StopWindow
// after a false return.
bool StartWindow(int w, int h, const std::string& title) {
    auto& d = D();
    // Once up, video stays up for the process: stopping it unloads the display libraries, and what they
    // keep for the connection would then read as lost memory.
    if (!d.videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
            return false;
        }
        d.videoStarted = true;
    }
    // SDL falls back on drivers that show nothing; a window that nobody can see is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        Log::Error(std::string("Cannot open a window: no display (video driver ") + (driver ? driver : "none") + ")");
        return false;
    }
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (d.window) d.renderer = SDL_CreateRenderer(d.window, -1, 0);
    // The first try takes whatever renderer SDL finds; software rendering is the fallback when
    // that fails.
    if (d.window && !d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (!d.window || !d.renderer) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_StartTextInput();  // typed text for the focused input field
    return true;
}

// Works on a partly started window too, since each pointer is tested first. The texture goes
// before the renderer because SDL frees a renderer's textures along with it, and the pointers are
// cleared so that a second call does nothing to them.
void StopWindow() {
    auto& d = D();
    if (d.texture) SDL_DestroyTexture(d.texture);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    d.texture = nullptr;
    d.renderer = nullptr;
    d.window = nullptr;
    d.textureW = d.textureH = 0;
    // Events of the closed window must not reach the next one.
    if (d.videoStarted) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// SDL's y runs down from the top; the engine's up from the bottom.
Vector2 ToScreen(float x, float y) { return {x, static_cast<float>(Screen::height()) - y}; }

// Only these keys reach the game as key presses; None tells OnEvent to drop the key. Typed
// characters arrive separately, as SDL_TEXTINPUT.
KeyCode KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        default: return KeyCode::None;
    }
}

void OnWindowEvent(const SDL_WindowEvent& e) {
    auto& d = D();
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // SDL can report one resize with both events; comparing with the current screen size
            // lets the second one pass without effect.
            if (e.data1 > 0 && e.data2 > 0 && (e.data1 != Screen::width() || e.data2 != Screen::height())) {
                Screen::SetSize(e.data1, e.data2);
                EnsureFrame(e.data1, e.data2);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::RaiseFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::RaiseFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs the calls: a pause is raised once however many minimize events come,
            // and SHOWN for a newly opened window raises no resume because nothing was paused.
            if (!d.paused) Application::RaisePause(true);
            d.paused = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (d.paused) Application::RaisePause(false);
            d.paused = false;
            break;
        case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
        default: break;
    }
}

void OnEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends mouse events made up from touches. They are skipped here and in the
            // two cases below, since the finger events already report the same touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                EventSystem::PointerDown(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                EventSystem::PointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                EventSystem::PointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The position is asked for separately, because the wheel event is used only for its
            // scroll amounts.
            SDL_GetMouseState(&x, &y);
            EventSystem::Scroll(ToScreen(static_cast<float>(x), static_cast<float>(y)),
                                {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window: on an 800 x 600 screen (0.5, 0.25) is
            // (400, 150) in SDL's terms and (400, 450) after ToScreen.
            const Vector2 p = ToScreen(e.tfinger.x * static_cast<float>(Screen::width()),
                                       e.tfinger.y * static_cast<float>(Screen::height()));
            // Finger ids are large numbers; the engine's touches count from 0.
            const int id = static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN) EventSystem::PointerDown(p, id);
            else if (e.type == SDL_FINGERUP) EventSystem::PointerUp(p, id);
            else EventSystem::PointerMove(p, id);
            break;
        }
        case SDL_TEXTINPUT: InputField::TypeText(e.text.text); break;
        case SDL_KEYDOWN: {
            const KeyCode k = KeyOf(e.key.keysym.sym);
            // A held Backspace repeats inside a text field; the game sees each key once.
            if (k == KeyCode::Backspace || k == KeyCode::Return) InputField::EditKey(k);
            if (!e.key.repeat && k != KeyCode::None) Input::PressKey(k);
            break;
        }
        default: break;
    }
}
}  // namespace

// Only looks at the environment; a variable that is set but empty counts as no display.
// StartWindow still decides whether a window can really be opened.
bool Display::WindowAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool Display::Start(DisplayMode mode, int width, int height, const std::string& title) {
    // Whatever ran before is closed first, so Start can be called again, and a failed start leaves
    // the display headless.
    Stop();
    if (mode == DisplayMode::Headless) return true;
    // One missing side replaces both: 800 x 0 takes the whole current screen size, not a width of
    // 800.
    if (width <= 0 || height <= 0) {
        width = Screen::width();
        height = Screen::height();
    }
    if (width > kMaxSide || height > kMaxSide) {
        Log::Error("Display size too large: " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    if (mode == DisplayMode::Window && !StartWindow(width, height, title)) {
        // Stop would not clean up here, because the mode is still Headless and it would return
        // early.
        StopWindow();
        return false;
    }
    auto& d = D();
    d.mode = mode;
    Screen::SetSize(width, height);
    EnsureFrame(width, height);
    // Without fonts no metrics are installed, and the start still succeeds.
    if (Render::Fonts::Start()) TextMetrics::Install(Render::Fonts::Metrics());
    if (mode == DisplayMode::Window) SoundOut::Start();
    return true;
}

void Display::Stop() {
    auto& d = D();
    if (d.mode == DisplayMode::Headless) return;
    SoundOut::Stop();
    // The metrics come from Fonts, so they are uninstalled before the fonts are stopped.
    TextMetrics::Install(nullptr);
    Render::Fonts::Stop();
    Render::Pictures::Clear();
    StopWindow();
    d.frame.reset();
    d.snapshot.clear();
    d.quitAfterFirstFrame = false;
    d.paused = false;
    d.mode = DisplayMode::Headless;
}

DisplayMode Display::mode() { return D().mode; }

// Arguments that match none of these options are passed over without an error. An explicit mode
// that cannot start returns false, whereas with no mode given a failed window falls back to
// headless.
bool Display::StartFromArgs(int argc, char** argv) {
    bool headless = false, window = false, frames = false, offscreen = false;
    std::string snapshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        else if (std::strcmp(argv[i], "--window") == 0) window = true;
        else if (std::strcmp(argv[i], "--offscreen") == 0) offscreen = true;
        // --screen runs until its screen shows; it stops by itself, as --frames does.
        else if (std::strcmp(argv[i], "--frames") == 0 || std::strcmp(argv[i], "--screen") == 0) frames = true;
        else if (std::strcmp(argv[i], "--snapshot") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                Log::Error("--snapshot needs a file name");
                return false;
            }
            snapshot = argv[++i];
        }
    }
    if (headless && window) {
        Log::Error("--headless and --window exclude each other");
        return false;
    }
    if (!snapshot.empty()) {
        if (window) Log::Warning("--snapshot draws offscreen; --window is ignored");
        if (!Start(DisplayMode::Offscreen)) return false;
        D().snapshot = snapshot;
        // With --snapshot alone the first Present asks to quit; with --frames or --screen the
        // run's own end decides when Finish takes the picture.
        D().quitAfterFirstFrame = !frames;
        return true;
    }
    if (headless) return Start(DisplayMode::Headless);
    if (window) return Start(DisplayMode::Window);
    if (offscreen) return Start(DisplayMode::Offscreen);
    if (WindowAvailable() && Start(DisplayMode::Window)) return true;
    Log::Info("No display: running headless");
    return Start(DisplayMode::Headless);
}

// Events beyond the limit stay in SDL's queue for the next call.
void Display::PumpEvents() {
    if (D().mode != DisplayMode::Window) return;
    SDL_Event e;
    // Bounded: a flood of events cannot hold the frame forever.
    for (int n = 0; n < 4096 && SDL_PollEvent(&e); ++n) OnEvent(e);
}

void Display::Present() {
    auto& d = D();
    // Clearing the flag makes this request once. Nothing is drawn here in offscreen mode; the
    // picture is drawn when Finish calls SaveSnapshot.
    if (d.mode == DisplayMode::Offscreen && d.quitAfterFirstFrame) {
        d.quitAfterFirstFrame = false;
        Application::Quit();
    }
    if (d.mode != DisplayMode::Window || !d.renderer) return;
    const Render::Frame* f = Draw();
    if (!f) return;
    // The texture must have the frame's exact size for the upload below. If creation fails, the
    // pointer stays null and the next Present tries again.
    if (!d.texture || d.textureW != f->width() || d.textureH != f->height()) {
        if (d.texture) SDL_DestroyTexture(d.texture);
        d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, f->width(), f->height());
        d.textureW = f->width();
        d.textureH = f->height();
        if (!d.texture) return;
    }
    // The last argument is the bytes per row at 4 bytes a pixel: a frame 1280 wide gives 5120.
    SDL_UpdateTexture(d.texture, nullptr, f->pixels().data(), f->width() * 4);
    SDL_RenderClear(d.renderer);
    // Null rectangles copy the whole texture over the whole window, stretching it if their sizes
    // differ for a moment.
    SDL_RenderCopy(d.renderer, d.texture, nullptr, nullptr);
    SDL_RenderPresent(d.renderer);
}

// Returns false only when a requested snapshot could not be saved. Saving comes before Stop, which
// drops the frame, the fonts and the file name.
bool Display::Finish() {
    auto& d = D();
    bool ok = true;
    if (!d.snapshot.empty()) {
        ok = SaveSnapshot(d.snapshot);
        if (ok) Log::Info("Snapshot written to " + d.snapshot);
    }
    Stop();
    return ok;
}

// Renders anew on each call, at the current screen size. The state keeps ownership of the result,
// which lasts until the size changes or Stop runs; headless gives null.
const Render::Frame* Display::Draw() {
    auto& d = D();
    if (d.mode == DisplayMode::Headless) return nullptr;
    EnsureFrame(Screen::width(), Screen::height());
    Render::DrawScene(*d.frame, d.background);
    return d.frame.get();
}

// The frame as last drawn, without drawing again; null while headless.
const Render::Frame* Display::frame() { return D().frame.get(); }

bool Display::SaveSnapshot(const std::string& file) {
    const Render::Frame* f = Draw();
    if (!f) {
        Log::Error("No snapshot while headless");
        return false;
    }
    return Render::Pictures::SavePng(*f, file);
}

void Display::SetBackground(Color c) { D().background = c; }

// Queues a left press and release at a window position, with y counted down from the top as SDL
// does. They take effect when PumpEvents next reads them, and ToScreen flips y then: y 100 in a
// window 600 high arrives as 500.
bool Display::QueueClick(int x, int y) {
    auto& d = D();
    if (d.mode != DisplayMode::Window || !d.window) return false;
    const Uint32 id = SDL_GetWindowID(d.window);
    for (Uint32 type : {static_cast<Uint32>(SDL_MOUSEBUTTONDOWN), static_cast<Uint32>(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        // Any value but SDL_TOUCH_MOUSEID will do; OnEvent would ignore that one.
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        if (SDL_PushEvent(&e) < 0) return false;
    }
    return true;
}

// The reverse of KeyOf, so the key comes back out of OnEvent as the same KeyCode. Only a press is
// queued, as OnEvent handles no key releases.
bool Display::QueueKey(KeyCode key) {
    auto& d = D();
    if (d.mode != DisplayMode::Window || !d.window) return false;
    SDL_Keycode sym = SDLK_UNKNOWN;
    switch (key) {
        case KeyCode::Escape: sym = SDLK_ESCAPE; break;
        case KeyCode::Return: sym = SDLK_RETURN; break;
        case KeyCode::Backspace: sym = SDLK_BACKSPACE; break;
        case KeyCode::Tab: sym = SDLK_TAB; break;
        case KeyCode::Space: sym = SDLK_SPACE; break;
        case KeyCode::None: return false;
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(d.window);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    return SDL_PushEvent(&e) >= 0;
}

// Ends in Application::Quit once pumped, just as when the user closes the window.
bool Display::QueueClose() {
    auto& d = D();
    if (d.mode != DisplayMode::Window || !d.window) return false;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(d.window);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return SDL_PushEvent(&e) >= 0;
}

// True means the request was made. Screen and the frame follow later, when PumpEvents handles the
// resulting size event.
bool Display::RequestWindowSize(int width, int height) {
    auto& d = D();
    if (d.mode != DisplayMode::Window || !d.window || width <= 0 || height <= 0) return false;
    SDL_SetWindowSize(d.window, width, height);
    return true;
}

}  // namespace Engine
