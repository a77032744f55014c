// Whole headless battles: the fixture battle (three heroes' cards against one to three enemies) played by the
// random policy from its start to its result, with the frame loop stepped straight to each next due time.
// Reports battles per second on one core, the allocations and bytes allocated per battle and the peak of
// live bytes during one (from a counted pass before the timed loop), and the ratio of a whole battle's time to the baseline in the same process: a battle that
// is set up and ended at once (input, sides, start, end). Because the battle code makes that baseline faster
// too, a second ratio is against a fixed reference workload (sorting, small allocations and hashing) that no
// battle change touches, so figures taken before and after a change compare under different machine loads
// (within one kind of build: the profile-guided build of scripts/bench speeds the reference up too).
// Compare medians of repeated runs:
//   bench_battle_flow --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "battle/BattleDriver.h"
#include "battle/BattleInitData.h"
#include "battle/DreamBattleMng.h"
#include "battle/HeadlessBattleScreen.h"
#include "engine/Log.h"
#include "engine/Loop.h"

// ---- allocation counting for the whole process ----
// Counting costs atomics and a size look-up on every allocation and free: the timed loops turn it off,
// and the figures come from passes that count.
namespace {
std::atomic<bool> g_counting{true};
std::atomic<long long> g_allocated{0};
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
std::atomic<long long> g_count{0};

void* Counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (!g_counting.load(std::memory_order_relaxed)) return p;
    const long long size = static_cast<long long>(malloc_usable_size(p));
    g_allocated += size;
    ++g_count;
    const long long live = g_live += size;
    long long peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void Uncounted(void* p) {
    if (!p) return;
    if (g_counting.load(std::memory_order_relaxed)) g_live -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;

BattleSetup SetupFor(uint32_t i) {
    BattleSetup s;
    s.enemies = 1 + static_cast<int>(i % 3);
    s.seed = i + 1;
    return s;
}

// The baseline: the same battle's input and sides, started and ended at once.
void StartAndEnd(uint32_t i) {
    auto& mng = DreamBattleMng::Instance();
    auto screen = HeadlessBattleScreen::Install(nullptr);
    screen->autoPlay = false;
    mng.Init();
    mng.ChangeGameState(eBattleState::InitBattle, BattleDriver::MakeInput(SetupFor(i)));
    mng.End(true);
    Engine::Loop::Step(0.0f);
}

// The reference: fixed work of the kinds a battle does (small allocations, sorting, hashing), unrelated to
// the battle code.
uint64_t ReferenceWork() {
    uint64_t x = 0x9E3779B97F4A7C15ull, h = 1469598103934665603ull;
    std::vector<std::string> words;
    words.reserve(256);
    for (int i = 0; i < 256; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        words.push_back("reference word " + std::to_string(x >> 40));
    }
    std::vector<uint32_t> numbers(4096);
    for (auto& n : numbers) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        n = static_cast<uint32_t>(x >> 32);
    }
    std::sort(numbers.begin(), numbers.end());
    for (const auto& w : words)
        for (unsigned char c : w) h = (h ^ c) * 1099511628211ull;
    return h ^ numbers[numbers.size() / 2];
}

void BM_WholeBattleRandomPolicy(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    BattleDriver::LoadFixtures();
    // The allocation figures: one counted pass over the first battles of the cycle the timed loop plays.
    constexpr uint32_t kCounted = 200;
    long long bytes = 0, peak = 0, allocations = 0;
    for (uint32_t i = 0; i < kCounted; ++i) {
        StartAndEnd(i);
        const long long before = g_allocated.load(), countBefore = g_count.load();
        g_peak = g_live.load();
        const long long liveBefore = g_live.load();
        benchmark::DoNotOptimize(BattleDriver::Run(SetupFor(i)).frames);
        bytes += g_allocated.load() - before;
        allocations += g_count.load() - countBefore;
        peak = std::max(peak, g_peak.load() - liveBefore);
    }
    g_counting = false;
    uint32_t i = 0;
    double battleSeconds = 0.0, baseSeconds = 0.0, referenceSeconds = 0.0;
    long long rounds = 0, wins = 0, unfinished = 0;
    for (auto _ : state) {
        const auto r0 = Clock::now();
        benchmark::DoNotOptimize(ReferenceWork());
        const auto r1 = Clock::now();
        referenceSeconds += std::chrono::duration<double>(r1 - r0).count();
        const auto b0 = Clock::now();
        StartAndEnd(i);
        const auto b1 = Clock::now();
        const auto t0 = Clock::now();
        const BattleOutcome out = BattleDriver::Run(SetupFor(i));
        const auto t1 = Clock::now();
        rounds += out.rounds;
        wins += out.playerWon ? 1 : 0;
        unfinished += out.finished ? 0 : 1;
        benchmark::DoNotOptimize(out.frames);
        battleSeconds += std::chrono::duration<double>(t1 - t0).count();
        baseSeconds += std::chrono::duration<double>(b1 - b0).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ++i;
    }
    g_counting = true;
    const double n = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["battles_per_s"] = benchmark::Counter(n / battleSeconds);
    state.counters["ratio_to_start_end"] = benchmark::Counter(baseSeconds > 0.0 ? battleSeconds / baseSeconds : 0.0);
    state.counters["ratio_to_reference"] =
        benchmark::Counter(referenceSeconds > 0.0 ? battleSeconds / referenceSeconds : 0.0);
    state.counters["bytes_per_battle"] = benchmark::Counter(static_cast<double>(bytes) / kCounted);
    state.counters["allocs_per_battle"] = benchmark::Counter(static_cast<double>(allocations) / kCounted);
    state.counters["peak_live_bytes"] = benchmark::Counter(static_cast<double>(peak));
    state.counters["rounds_per_battle"] = benchmark::Counter(static_cast<double>(rounds) / n);
    state.counters["win_share"] = benchmark::Counter(static_cast<double>(wins) / n);
    state.counters["unfinished"] = benchmark::Counter(static_cast<double>(unfinished));
}
BENCHMARK(BM_WholeBattleRandomPolicy)->UseManualTime();

// Battles alone, for profiling: perf record -g bench_battle_flow --benchmark_filter=BattlesOnly
void BM_BattlesOnly(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    BattleDriver::LoadFixtures();
    uint32_t i = 0;
    g_counting = false;
    for (auto _ : state) benchmark::DoNotOptimize(BattleDriver::Run(SetupFor(i++)).frames);
    g_counting = true;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BattlesOnly);

// The same 200 battles once, for instruction counts that compare exactly between two builds:
//   valgrind --tool=callgrind --toggle-collect='Velmora::BattleDriver::Run*' bench_battle_flow
//     --benchmark_filter=FixedSet   (then divide the total by 200)
void BM_BattlesFixedSet(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    BattleDriver::LoadFixtures();
    constexpr uint32_t kBattles = 200;
    const long long countBefore = g_count.load(), bytesBefore = g_allocated.load();
    for (auto _ : state)
        for (uint32_t i = 0; i < kBattles; ++i) benchmark::DoNotOptimize(BattleDriver::Run(SetupFor(i)).frames);
    const double n = static_cast<double>(state.iterations()) * kBattles;
    state.SetItemsProcessed(static_cast<int64_t>(n));
    state.counters["allocs_per_battle"] = benchmark::Counter(static_cast<double>(g_count.load() - countBefore) / n);
    state.counters["bytes_per_battle"] = benchmark::Counter(static_cast<double>(g_allocated.load() - bytesBefore) / n);
}
BENCHMARK(BM_BattlesFixedSet)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartAndEndBaseline(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    BattleDriver::LoadFixtures();
    uint32_t i = 0;
    g_counting = false;
    for (auto _ : state) StartAndEnd(i++);
    g_counting = true;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartAndEndBaseline);

}  // namespace

BENCHMARK_MAIN();
