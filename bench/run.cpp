// Whole headless runs over the shipped content with the client's start-up providers and a game server in
// process: the run entered from the Game scene, its floors walked to their bosses, every battle fought by
// the random policy, the run ended and left. The strong party (the content's heroes with ten times their
// HP) wins both floors; the sample party falls on the first. Reports runs per second on one core, the
// battles' share of a run's time, and the ratio of a whole run's time to the baseline in the same
// process: a run entered and left at once without playing. Compare medians of repeated runs:
//   bench_run --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "app/ClientWiring.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/RunDriver.h"
#include "support/RunWorld.h"

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;

Test::InProcessRunServer& Server() {
    static Test::InProcessRunServer server;
    return server;
}

std::int64_t g_clock = 638000000000000000;

// The client's providers, the content (strong party or not), the sample player, the server in process.
void World(bool strong) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    InstallProviders();
    Test::LoadContentTemplates(strong ? Test::EditedContentSource::Edit(Test::StrongHeroes) : nullptr);
    GamePlayerMng::Instance().Init(Test::SamplePlayer());
    Server().record = false;
    Server().Install();
    Test::InstallRunSceneSwitch();
    // A new second of the server clock per run, so every run gets floors of its own.
    DreamMapHooks().ClockTicks = [] { return g_clock; };
    DreamMapMng::Instance().Init();
}

RunSetup SetupFor(uint32_t i) {
    RunSetup s;
    s.request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
    s.seed = i + 1;
    s.pump = [] { return Server().Pump(); };
    return s;
}

// The baseline: the same run entered and left at once (ended as lost, the after-defeat choice leaves).
void EnterAndLeave(uint32_t i) {
    RunSetup s = SetupFor(i);
    s.maxNodes = 0;
    auto& ctl = DreamMapMng::Instance();
    RunDriver::Play(s);
    ctl.EndDreamGame(false, true, -1);
    while (Server().Pump()) {
    }
}

void WholeRuns(benchmark::State& state, bool strong) {
    World(strong);
    uint32_t i = 0;
    double runSeconds = 0.0, baseSeconds = 0.0, battleSeconds = 0.0;
    long long battles = 0, nodes = 0, wins = 0, unended = 0;
    for (auto _ : state) {
        g_clock += 10000000;
        const auto b0 = Clock::now();
        EnterAndLeave(i);
        const auto b1 = Clock::now();
        const auto t0 = Clock::now();
        const RunOutcome out = RunDriver::Play(SetupFor(i));
        const auto t1 = Clock::now();
        battles += out.battles;
        nodes += out.nodes;
        wins += out.won ? 1 : 0;
        unended += out.ended ? 0 : 1;
        battleSeconds += out.battleWallSeconds;
        benchmark::DoNotOptimize(out.frames);
        const double t = std::chrono::duration<double>(t1 - t0).count();
        runSeconds += t;
        baseSeconds += std::chrono::duration<double>(b1 - b0).count();
        state.SetIterationTime(t);
        ++i;
    }
    const double n = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["runs_per_s"] = benchmark::Counter(n / runSeconds);
    state.counters["ratio_to_enter_leave"] = benchmark::Counter(baseSeconds > 0.0 ? runSeconds / baseSeconds : 0.0);
    state.counters["battle_share"] = benchmark::Counter(runSeconds > 0.0 ? battleSeconds / runSeconds : 0.0);
    state.counters["battles_per_run"] = benchmark::Counter(static_cast<double>(battles) / n);
    state.counters["nodes_per_run"] = benchmark::Counter(static_cast<double>(nodes) / n);
    state.counters["win_share"] = benchmark::Counter(static_cast<double>(wins) / n);
    state.counters["unended"] = benchmark::Counter(static_cast<double>(unended));
}

void BM_WholeRunStrongPartyRandomPolicy(benchmark::State& state) { WholeRuns(state, true); }
BENCHMARK(BM_WholeRunStrongPartyRandomPolicy)->UseManualTime();

void BM_WholeRunSamplePartyRandomPolicy(benchmark::State& state) { WholeRuns(state, false); }
BENCHMARK(BM_WholeRunSamplePartyRandomPolicy)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
