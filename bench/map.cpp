// Floor generation on one core, for the base generator and the challenge-event, conquest and peak
// generators, each on a fresh generator per floor and, as the run controller does, on one generator
// regenerating floor after floor. Tables: the map test fixtures.
//
// Every iteration times, in thread CPU time, a chunk of floors and right before it a chunk of baseline
// work (sorting 64 numbers, code shared with nothing measured), so that a busy machine slows both alike.
// Reported: floors_per_second, and x_baseline = floors per second / baseline units per second. Each
// benchmark runs nine repetitions; read the medians.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapGenToolVariants.h"
#include "map/MapServices.h"
#include "templates/TplTool.h"

namespace {

using namespace Velmora;

// Thread CPU time: a core shared with other programs does not count their time.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

constexpr int kChunk = 2000;

bool LoadTables() {
    static bool loaded = [] {
        Engine::Log::SetConsoleEnabled(false);
        TplTool& tool = TplTool::Instance();
        tool.SetTextSource(std::make_shared<TplFolderTextSource>(std::string(VELMORA_CONTENT_DIR) +
                                                                 "/../tests/fixtures/map"));
        bool done = false;
        tool.StartLoading(nullptr, [&done] { done = true; });
        for (int i = 0; i < 10000 && !done; ++i) tool.Update();
        MapEventLoadMng::Instance().Init();
        return done;
    }();
    return loaded;
}

enum class Kind { Base, Challenge, Conquest, Peak };

std::optional<std::vector<int>> gPeakIds;

void SetHooks(Kind kind) {
    ResetMapServices();
    MapEventGenMng::Instance().Init();
    gPeakIds.reset();
    auto& h = MapHooks();
    switch (kind) {
        case Kind::Base: break;
        case Kind::Challenge:
            h.IsChallengeEvent = [](int k) { return k == 0 || k == 2; };
            h.RunMapStar = [] { return std::optional<int>(7); };
            break;
        case Kind::Conquest:
            h.IsConquest = [] { return true; };
            h.IsChallengeEvent = [](int k) { return k == 0; };
            h.ConquestTypeId = [] { return 2; };
            break;
        case Kind::Peak:
            h.isPeak = [] { return true; };
            h.GetPeakBattleId = [] { return gPeakIds; };
            h.SetPeakBattleId = [](std::vector<int> ids) { gPeakIds = std::move(ids); };
            break;
    }
}

std::unique_ptr<MapGenTool> Make(Kind kind) {
    switch (kind) {
        case Kind::Challenge: return std::make_unique<MapGenToolChallengeEvent>();
        case Kind::Conquest: return std::make_unique<MapGenToolConquest>();
        case Kind::Peak: return std::make_unique<MapGenToolPeek>();
        default: return std::make_unique<MapGenTool>();
    }
}

// The run of floor i: the base generator's fixture floors 1 to 3, five floors for the others.
std::shared_ptr<MapRunInfo> RunOf(Kind kind, std::int64_t i) {
    const int floor = kind == Kind::Base ? 1 + static_cast<int>(i % 3) : 1 + static_cast<int>(i % 5);
    if (kind == Kind::Peak && floor == 1) gPeakIds.reset();
    return std::make_shared<MapRunInfo>(1, floor, i * 7919, 1.0f);
}

// Fixed work that shares no code with the generators: 64 numbers from a linear congruential sequence,
// sorted.
int Baseline(std::int64_t seed) {
    std::array<std::uint32_t, 64> v;
    auto x = static_cast<std::uint32_t>(seed);
    for (auto& e : v) e = x = x * 1664525u + 1013904223u;
    std::sort(v.begin(), v.end());
    return static_cast<int>(v[static_cast<std::size_t>(seed & 63)]);
}

void Floors(benchmark::State& state, Kind kind, bool reused) {
    if (!LoadTables()) {
        state.SkipWithError("map fixture tables did not load");
        return;
    }
    SetHooks(kind);
    auto one = Make(kind);
    MapHooks().CurrentMapTool = [&one] { return one.get(); };
    std::int64_t seed = 0;
    double floorSeconds = 0, baseSeconds = 0;
    std::int64_t floors = 0;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        int sink = 0;
        for (int i = 0; i < kChunk; ++i) sink += Baseline(seed + i);
        benchmark::DoNotOptimize(sink);
        const double t1 = CpuSeconds();
        for (int i = 0; i < kChunk; ++i, ++seed) {
            auto run = RunOf(kind, seed);
            if (reused) {
                one->ResetMapInfo(run, seed % 5 == 0);
                benchmark::DoNotOptimize(one->GetEndData());
            } else {
                auto gen = Make(kind);
                gen->Init(run, seed % 5 == 0);
                benchmark::DoNotOptimize(gen->GetEndData());
            }
        }
        const double t2 = CpuSeconds();
        baseSeconds += t1 - t0;
        floorSeconds += t2 - t1;
        floors += kChunk;
    }
    const double floorRate = static_cast<double>(floors) / floorSeconds;
    const double baseRate = static_cast<double>(floors) / baseSeconds;
    state.counters["floors_per_second"] = floorRate;
    state.counters["x_baseline"] = floorRate / baseRate;
    ResetMapServices();
}

#define VELMORA_FLOOR_BENCH(name, kind, reused)                                      \
    void name(benchmark::State& state) { Floors(state, kind, reused); }                \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)

VELMORA_FLOOR_BENCH(BM_BaseFresh, Kind::Base, false);
VELMORA_FLOOR_BENCH(BM_BaseReused, Kind::Base, true);
VELMORA_FLOOR_BENCH(BM_ChallengeFresh, Kind::Challenge, false);
VELMORA_FLOOR_BENCH(BM_ChallengeReused, Kind::Challenge, true);
VELMORA_FLOOR_BENCH(BM_ConquestFresh, Kind::Conquest, false);
VELMORA_FLOOR_BENCH(BM_ConquestReused, Kind::Conquest, true);
VELMORA_FLOOR_BENCH(BM_PeakFresh, Kind::Peak, false);
VELMORA_FLOOR_BENCH(BM_PeakReused, Kind::Peak, true);

}  // namespace

BENCHMARK_MAIN();
