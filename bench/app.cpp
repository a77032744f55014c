// Start-up from the logo scene to the Login scene, in-process, beyond the logo's 1.5 s: the frames
// are stepped at 1/30 s of simulated time, so what is measured is the work of the chain (scene
// templates, the app root's initialisation, the wiring, the first frames). The baseline steps the
// same number of frames of an empty world. Report: the median of repetitions and their ratio.
#include <chrono>

#include <benchmark/benchmark.h>

#include "app/ClientWiring.h"
#include "core/QApp.h"
#include "core/Singleton.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kMaxFrames = 120;

void FreshWorld() {
    Velmora::Detail::ResetAllSingletons();
    Engine::World::Reset();
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
}

// Frames until the Login scene is entered; -1 if it never is.
int StartToLogin() {
    Velmora::RegisterAppScenes();
    Velmora::InstallProviders();
    Engine::SceneManager::LoadScene("logo");
    for (int frame = 1; frame <= kMaxFrames; ++frame) {
        Engine::Loop::Step(kFrame);
        const auto* app = Engine::FindObjectOfType<Velmora::QApp>();
        if (app && app->GetCurSceneType() == Velmora::eSceneType::Login) return frame;
    }
    return -1;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_StartUpToLogin(benchmark::State& state) {
    Engine::LogCapture quiet;
    int frames = 0;
    double startUp = 0.0, baseline = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        frames = StartToLogin();
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        FreshWorld();
        const auto t2 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) Engine::Loop::Step(kFrame);
        const auto t3 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        startUp += Seconds(t1 - t0);
        baseline += Seconds(t3 - t2);
    }
    if (frames < 0) state.SkipWithError("the Login scene was never entered");
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["ms_beyond_logo"] = 1000.0 * startUp / n;
    state.counters["baseline_ms"] = 1000.0 * baseline / n;
    state.counters["ratio"] = baseline > 0.0 ? startUp / baseline : 0.0;
    FreshWorld();
}
BENCHMARK(BM_StartUpToLogin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
