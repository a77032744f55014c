// The client: starts from the logo scene into the Login scene and runs the engine loop at the target frame
// rate (30) on the wall clock until SIGINT/SIGTERM, Application::Quit (closing the window), or --frames N.
// --headless / --window pick the display (default: a window when one can be opened); --snapshot FILE.png
// --frames N writes frame N as a picture and exits. --screen NAME (with --snapshot) runs until that screen
// shows and pictures it (app/Screens.h; --list-screens names them); those runs step exact 1/30 s frames
// without waiting and draw their random picks from a fixed seed, so the same build gives the same picture.
// --automation FILE opens the loopback automation channel (see AutomationChannel.h). --server URL takes
// the server list (and the other HTTP services) from URL in place of the build's address; scripts/run
// passes its local server's. A screen run without --server serves itself a sample server list on a
// loopback port (app/ScreenRunServices.h), so no picture waits on the network. --stay keeps a screen run
// going after its screen shows, in the same exact frames, until the automation channel quits it (whole-
// client tests play on from a screen). The channel's `clock N` fast-forwards: exact frames, N times as often.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/AutomationChannel.h"
#include "app/ClientWiring.h"
#include "app/ScreenRunServices.h"
#include "app/Screens.h"
#include "core/QApp.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/InputLimits.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Display.h"

namespace {
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }

// A long stall (debugger, suspended laptop) must not jump game time by its full length.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
// A screen shows within this many frames of start-up or never will.
constexpr long long kMaxScreenFrames = 3000;
}  // namespace

int main(int argc, char** argv) {
    long long maxFrames = -1;
    const Velmora::ScreenShot* screen = nullptr;
    bool serverGiven = false;
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list-screens") == 0) {
            for (const auto& s : Velmora::Screens()) std::printf("%s\t%s\n", s.name.c_str(), s.what.c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--stay") == 0) stay = true;
        if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
            screen = Velmora::FindScreen(argv[++i]);
            if (!screen) {
                Engine::Log::Error(std::string("--screen: no screen named ") + Engine::QuoteInput(argv[i]) +
                                   " (--list-screens names them)");
                return 2;
            }
        }
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long long n = std::strtoll(argv[++i], &end, 10);
            if (!end || *end != '\0' || n < 0) {
                Engine::Log::Error(std::string("--frames needs a whole number of frames, got: ") + argv[i]);
                return 2;
            }
            maxFrames = n;
        } else if (std::strcmp(argv[i], "--server") == 0) {
            const std::string url = i + 1 < argc ? argv[++i] : "";
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
                Engine::Log::Error("--server needs an http:// or https:// address, got: " + url);
                return 2;
            }
            Velmora::QApp::SetHttpUrlOverride(url);
            serverGiven = true;
        }
    }
    if (!Engine::Display::StartFromArgs(argc, argv)) return 2;
    if (!Velmora::AutomationChannel::StartFromArgs(argc, argv)) return 2;
    std::unique_ptr<Velmora::ScreenRunServices> screenServices;
    if (screen && !serverGiven && !(screenServices = Velmora::ScreenRunServices::Start())) return 2;
    if (screen) {
        if (maxFrames < 0) maxFrames = kMaxScreenFrames;
        Engine::Random::SetSource(std::make_shared<Engine::SeededRandom>(20240601u));
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    using clock = std::chrono::steady_clock;
    const auto startedAt = clock::now();
    Engine::Time::SetRealtimeClock(
        [startedAt] { return std::chrono::duration<double>(clock::now() - startedAt).count(); });

    Engine::Log::Info("velmora client started");
    Velmora::RegisterAppScenes();
    Velmora::InstallProviders();
    Engine::SceneManager::LoadScene("logo");
    bool loginReported = false;
    auto last = clock::now();
    auto next = last;
    auto nextPresent = last;
    long long frames = 0;
    bool screenReached = false;
    bool quitAsked = false;
    while (!Engine::Application::quitRequested() && (maxFrames < 0 || frames < maxFrames || screenReached)) {
        if (g_stop && !quitAsked) {
            // One more frame delivers OnApplicationQuit to every behaviour.
            quitAsked = true;
            Engine::Application::Quit();
        }
        const auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        if (frames == 0) dt = 0.0;
        if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
        if (screen) dt = frames == 0 ? 0.0 : 1.0 / 30.0;
        // Fast-forward (the automation channel's `clock`): exact frames of game time, only closer together,
        // so every tween, delay and animation runs frame by frame as it would at the normal pace.
        const int clockFactor = Velmora::AutomationChannel::ClockFactor();
        if (clockFactor > 1 && frames > 0) {
            const int rate = Engine::Application::targetFrameRate();
            dt = 1.0 / (rate > 0 ? rate : 30);
        }
        last = now;
        Engine::Display::PumpEvents();
        Velmora::AutomationChannel::Poll();
        Engine::Loop::Step(static_cast<float>(dt));
        // Fast-forwarded, every frame is stepped but the window is drawn only now and then: at most at the frame
        // rate's wall pace and a fifth of the wall time, since drawing costs most of a frame (snapshots draw the
        // current frame themselves).
        if (clockFactor <= 1 || now >= nextPresent) {
            const auto drawn = clock::now();
            Engine::Display::Present();
            const int rate = Engine::Application::targetFrameRate();
            nextPresent = std::max(now + std::chrono::microseconds(1000000 / (rate > 0 ? rate : 30)),
                                   clock::now() + 4 * (clock::now() - drawn));
        }
        Velmora::AutomationChannel::RecordFrame(std::chrono::duration<double>(clock::now() - now).count());
        ++frames;
        // A screen run steps simulated time: its wall-clock start-up says nothing.
        const auto* app = loginReported || screen ? nullptr : Engine::FindObjectOfType<Velmora::QApp>();
        if (app && app->GetCurSceneType() == Velmora::eSceneType::Login) {
            loginReported = true;
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - startedAt).count();
            Engine::Log::Info("reached the Login scene " + std::to_string(static_cast<long long>(ms)) +
                              " ms after start (" +
                              std::to_string(static_cast<long long>(ms - 1000.0 * Velmora::LogoSceneCtr::kLogoSeconds)) +
                              " ms beyond the logo)");
        }

        if (screen) {
            if (!screenReached && (screenReached = screen->reached()) && !stay) break;
            // Exact frames, as fast as they come; while the screen is not there yet, a millisecond each, so
            // that answers from outside the loop (the server list over loopback) can come within the budget
            // on a loaded machine.
            if (!screenReached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }

        const int fps = Engine::Application::targetFrameRate();
        next += std::chrono::microseconds(1000000 / ((fps > 0 ? fps : 30) * clockFactor));
        if (next < clock::now()) next = clock::now();  // running late: don't try to catch up
        Velmora::AutomationChannel::ServeUntil(next);
    }
    Velmora::AutomationChannel::Stop();
    Engine::Log::Info("velmora client stopped after " + std::to_string(frames) + " frames");
    const bool written = Engine::Display::Finish();
    // Every scene and object goes before exit, as a scene change would take them (nothing left behind).
    Engine::World::Reset();
    if (screen && !screenReached) {
        Engine::Log::Error("the screen " + screen->name + " did not show within " + std::to_string(frames) + " frames");
        return 1;
    }
    return written ? 0 : 1;
}
