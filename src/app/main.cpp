// The client: starts from the logo scene into the Login scene and runs the engine loop at the target frame
// rate (30) on the wall clock until SIGINT/SIGTERM, Application::Quit (closing the window), or --frames N.
// --headless / --window pick the display (default: a window when one can be opened); --snapshot FILE.png
// --frames N writes frame N as a picture and exits. --automation FILE opens the loopback automation
// channel (see AutomationChannel.h). --server URL takes the server list (and the other HTTP services) from
// URL in place of the build's address; scripts/run passes its local server's.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/AutomationChannel.h"
#include "app/ClientWiring.h"
#include "core/QApp.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Display.h"

namespace {
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }

// A long stall (debugger, suspended laptop) must not jump game time by its full length.
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
}  // namespace

int main(int argc, char** argv) {
    long long maxFrames = -1;
    for (int i = 1; i < argc; ++i) {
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
        }
    }
    if (!Engine::Display::StartFromArgs(argc, argv)) return 2;
    if (!Velmora::AutomationChannel::StartFromArgs(argc, argv)) return 2;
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
    long long frames = 0;
    bool quitAsked = false;
    while (!Engine::Application::quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        if (g_stop && !quitAsked) {
            // One more frame delivers OnApplicationQuit to every behaviour.
            quitAsked = true;
            Engine::Application::Quit();
        }
        const auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        if (frames == 0) dt = 0.0;
        if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
        last = now;
        Engine::Display::PumpEvents();
        Velmora::AutomationChannel::Poll();
        Engine::Loop::Step(static_cast<float>(dt));
        Engine::Display::Present();
        ++frames;
        const auto* app = loginReported ? nullptr : Engine::FindObjectOfType<Velmora::QApp>();
        if (app && app->GetCurSceneType() == Velmora::eSceneType::Login) {
            loginReported = true;
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - startedAt).count();
            Engine::Log::Info("reached the Login scene " + std::to_string(static_cast<long long>(ms)) +
                              " ms after start (" +
                              std::to_string(static_cast<long long>(ms - 1000.0 * Velmora::LogoSceneCtr::kLogoSeconds)) +
                              " ms beyond the logo)");
        }

        const int fps = Engine::Application::targetFrameRate();
        next += std::chrono::microseconds(1000000 / (fps > 0 ? fps : 30));
        if (next < clock::now()) next = clock::now();  // running late: don't try to catch up
        std::this_thread::sleep_until(next);
    }
    Velmora::AutomationChannel::Stop();
    Engine::Log::Info("velmora client stopped after " + std::to_string(frames) + " frames");
    const bool written = Engine::Display::Finish();
    // Every scene and object goes before exit, as a scene change would take them (nothing left behind).
    Engine::World::Reset();
    return written ? 0 : 1;
}
