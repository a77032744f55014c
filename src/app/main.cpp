// The client: runs the engine loop headless at 30 frames a second until SIGINT/SIGTERM or --frames N.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/Log.h"

namespace {
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
    long long maxFrames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            maxFrames = std::atoll(argv[++i]);
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    Engine::Log::Info("velmora client started");
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(1000000 / 30);
    auto next = clock::now();
    long long frames = 0;
    while (!g_stop && (maxFrames < 0 || frames < maxFrames)) {
        ++frames;
        next += frame;
        std::this_thread::sleep_until(next);
    }
    Engine::Log::Info("velmora client stopped after " + std::to_string(frames) + " frames");
    return 0;
}
