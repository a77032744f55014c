// Floor generation: 10,000 floors (shape, events and battles) per iteration on one core, each on a
// fresh generator and, as the run controller does, on one generator regenerating floor after floor.
// Reports floors per second. Tables: the map test fixtures, which hold a prototype for every event type
// the draws can place.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapServices.h"
#include "templates/TplTool.h"

namespace {

constexpr int kFloors = 10000;

bool LoadTables() {
    static bool loaded = [] {
        Engine::Log::SetConsoleEnabled(false);
        Velmora::TplTool& tool = Velmora::TplTool::Instance();
        tool.SetTextSource(std::make_shared<Velmora::TplFolderTextSource>(std::string(VELMORA_CONTENT_DIR) +
                                                                           "/../tests/fixtures/map"));
        bool done = false;
        tool.StartLoading(nullptr, [&done] { done = true; });
        for (int i = 0; i < 10000 && !done; ++i) tool.Update();
        Velmora::MapEventLoadMng::Instance().Init();
        Velmora::MapEventGenMng::Instance().Init();
        return done;
    }();
    return loaded;
}

void BM_FloorsOnFreshGenerators(benchmark::State& state) {
    if (!LoadTables()) {
        state.SkipWithError("map fixture tables did not load");
        return;
    }
    std::int64_t seed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFloors; ++i) {
            Velmora::MapGenTool gen;
            gen.Init(std::make_shared<Velmora::MapRunInfo>(1, 1 + i % 3, seed++), false);
            benchmark::DoNotOptimize(gen.GetEndData());
        }
    }
    state.counters["floors_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFloors, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorsOnFreshGenerators)->Unit(benchmark::kMillisecond);

void BM_FloorsOnOneGenerator(benchmark::State& state) {
    if (!LoadTables()) {
        state.SkipWithError("map fixture tables did not load");
        return;
    }
    Velmora::MapGenTool gen;
    gen.Init(std::make_shared<Velmora::MapRunInfo>(1, 1, 0), false);
    std::int64_t seed = 1;
    for (auto _ : state) {
        for (int i = 0; i < kFloors; ++i) {
            gen.ResetMapInfo(std::make_shared<Velmora::MapRunInfo>(1, 1 + i % 3, seed++), false);
            benchmark::DoNotOptimize(gen.GetEndData());
        }
    }
    state.counters["floors_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFloors, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorsOnOneGenerator)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
