// Region text lookup: one hash lookup per shown text, on nearly every screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/I18n.h"
#include "text/QLangeage.h"
#include "text/TwTable.h"

namespace {

using Velmora::eRegionType;
using Velmora::I18n;

// Copies the keys into strings before any timing starts, so the loops that use them measure
// lookups and not string building. The table needs at least one row, since those loops take an
// index modulo keys.size().
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& row : Velmora::TwTableRows()) keys.emplace_back(row.key);
    return keys;
}

void BM_GetTextTwHit(benchmark::State& state) {
    I18n::SetRegion(eRegionType::TW);
    auto keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(I18n::GetText(keys[i]));
        // Steps to another key each time and wraps at the end, so the result is an average over
        // the whole table and not the cost of one repeated key.
        i = (i + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetTextTwHit);

void BM_GetTextTwMiss(benchmark::State& state) {
    // The region is static state shared by the benchmarks, so each one that goes through I18n sets
    // its own and does not depend on which ran before.
    I18n::SetRegion(eRegionType::TW);
    std::string text = "少年进入图书馆的第3间房";
    for (auto _ : state) benchmark::DoNotOptimize(I18n::GetText(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetTextTwMiss);

void BM_GetTextCn(benchmark::State& state) {
    I18n::SetRegion(eRegionType::CN);
    std::string text = "天赋 ";
    for (auto _ : state) benchmark::DoNotOptimize(I18n::GetText(text));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetTextCn);

void BM_FindTwTextSorted(benchmark::State& state) {
    auto keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        // Calls the table search directly, with the same keys as BM_GetTextTwHit, so the two rates
        // can be compared.
        benchmark::DoNotOptimize(Velmora::FindTwText(keys[i]));
        i = (i + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindTwTextSorted);

void BM_NpcBattleInfoDesc(benchmark::State& state) {
    I18n::SetRegion(eRegionType::CN);
    std::string text = "造成[1001:25]点伤害，并获得[1001:26]点护甲";
    // One item is a whole description holding two bracketed pairs, so the rate counts texts, not
    // pairs.
    for (auto _ : state) benchmark::DoNotOptimize(Velmora::QLangeage::GetNpcBattleInfoDesc(text, nullptr));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NpcBattleInfoDesc);

}  // namespace

BENCHMARK_MAIN();
