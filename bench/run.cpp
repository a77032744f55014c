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
#include <fstream>
#include <sstream>
#include <string>

#include "app/ClientWiring.h"
#include "core/JsonRecord.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/RunDriver.h"
#include "run/RunRecords.h"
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
    // The server is reached through the pointer kept, not its static guard, on each of the pump's calls.
    s.pump = [&server = Server()] { return server.Pump(); };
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

// The strong party's first twelve runs, always the same ones: for counting instructions of two builds on
// the same runs (the timed benchmark above plays as many runs as its time asks for):
//   valgrind --tool=callgrind --toggle-collect='Velmora::RunDriver::Play(Velmora::RunSetup const&)' bench_run --benchmark_filter=FixedRuns
void BM_WholeRunStrongPartyFixedRuns(benchmark::State& state) {
    g_clock = 638000000000000000;
    WholeRuns(state, true);
}
BENCHMARK(BM_WholeRunStrongPartyFixedRuns)->UseManualTime()->Iterations(12);

// The saved halves (the recorded player and map halves of the run tests) written as text by the halves'
// own writer, against nlohmann's writer of the same records in the same process (the records built as a
// document, then dumped), and read back by the halves' reader, against nlohmann's parser and the document
// reading of the same texts. Each iteration times a batch of each, interleaved.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/../tests/fixtures/run/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class R>
std::string DocumentText(const R& r) {
    return Json::WriteRecord(r).dump();
}

void BM_SavedHalvesWriter(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const auto player = CacheDreamlandPlayerData::FromJsonText(Fixture("player_half.json"));
    const auto map = CacheDreamlandMapData::FromJsonText(Fixture("map_half.json"));
    if (!player || !map) {
        state.SkipWithError("the recorded halves did not read");
        return;
    }
    constexpr int kBatch = 200;
    double ownSeconds = 0.0, docSeconds = 0.0, readSeconds = 0.0, docReadSeconds = 0.0;
    long long bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            std::string a = player->ToJsonText(), b = map->ToJsonText();
            bytes += static_cast<long long>(a.size() + b.size());
            benchmark::DoNotOptimize(a.data());
            benchmark::DoNotOptimize(b.data());
        }
        const auto t1 = Clock::now();
        std::string a, b;
        for (int i = 0; i < kBatch; ++i) {
            a = DocumentText(*player);
            b = DocumentText(*map);
            benchmark::DoNotOptimize(a.data());
            benchmark::DoNotOptimize(b.data());
        }
        const auto t2 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(CacheDreamlandPlayerData::FromJsonText(a));
            benchmark::DoNotOptimize(CacheDreamlandMapData::FromJsonText(b));
        }
        const auto t3 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            CacheDreamlandPlayerData p;
            CacheDreamlandMapData m;
            Json::ReadRecord(Json::Value::parse(a), p);
            Json::ReadRecord(Json::Value::parse(b), m);
            benchmark::DoNotOptimize(p.star);
            benchmark::DoNotOptimize(m.floor);
        }
        const auto t4 = Clock::now();
        ownSeconds += std::chrono::duration<double>(t1 - t0).count();
        docSeconds += std::chrono::duration<double>(t2 - t1).count();
        readSeconds += std::chrono::duration<double>(t3 - t2).count();
        docReadSeconds += std::chrono::duration<double>(t4 - t3).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double mb = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(bytes);
    state.counters["writer_MB_per_s"] = benchmark::Counter(mb / ownSeconds);
    state.counters["nlohmann_MB_per_s"] = benchmark::Counter(mb / docSeconds);
    state.counters["ratio_to_nlohmann"] = benchmark::Counter(docSeconds / ownSeconds);
    state.counters["reader_MB_per_s"] = benchmark::Counter(mb / readSeconds);
    state.counters["nlohmann_reader_MB_per_s"] = benchmark::Counter(mb / docReadSeconds);
    state.counters["reader_ratio_to_nlohmann"] = benchmark::Counter(docReadSeconds / readSeconds);
}
BENCHMARK(BM_SavedHalvesWriter)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
