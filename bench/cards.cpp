// The power list query of a run card (template powers, one extra power, one keyword, one extra buff,
// sorted; kept until an input changes) against the baseline of the owned card's query, which hands out
// the template's cached list. Reports the time per query of both, their ratio, and the time and ratio
// of one full rebuild of the run card's list; each figure is the median of 15 rounds measured in the
// same process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "cards/CardModel.h"
#include "engine/Log.h"
#include "templates/TplCard.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplRegister.h"
#include "templates/TplTool.h"

namespace Velmora {
namespace {

struct Loaded {
    TplRowFactory factory;
    std::shared_ptr<TplMemoryTextSource> source = std::make_shared<TplMemoryTextSource>();
};

void LoadCards(Loaded& l) {
    l.factory.Register<TplCard>(eTplType::CardInfo);
    l.factory.Register<TplGeneralCard>(eTplType::GeneralCard);
    l.source->Set(TplTool::GetTplPath(eTplType::CardInfo),
                  R"([{"id":1,"name":"c1","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])");
    l.source->Set(TplTool::GetTplPath(eTplType::GeneralCard),
                  R"([{"id":1,"effect1":16,"target1":2,"num1":6,"effect2":7,"target2":1,"num2":5}])");
    TplTool::ResetInstance();
    TplTool& tool = TplTool::Instance();
    tool.SetFactory(&l.factory);
    tool.SetTextSource(l.source);
    bool done = false;
    tool.StartLoading(nullptr, [&] { done = true; });
    for (int i = 0; i < 1000 && !done; ++i) tool.Update();
}

template <class F>
double NanosPerCall(int n, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
}

void BM_RunCardPowers(benchmark::State& state) {
    Engine::Log::SetMinLevel(Engine::LogLevel::Error);
    Loaded loaded;
    LoadCards(loaded);
    JsonCardModel owned;
    owned.Tid = 1;
    owned.Star = 1;
    CardModel run(1);
    run.OpSpecialPower(eCardSpecialPower::XiXue);
    run.OpSpecialPower(301, 2, eActorType::Other);
    run.AddPower(std::make_shared<BattleEffectModel>(3), false);
    constexpr int kCalls = 20000;
    auto templateList = owned.GetPowers();
    double base = 0, card = 0, ratio = 0, rebuild = 0, rebuildRatio = 0;
    for (auto _ : state) {
        std::vector<double> b, c, r, rb, rr;
        for (int round = 0; round < 15; ++round) {
            b.push_back(NanosPerCall(kCalls, [&] { benchmark::DoNotOptimize(owned.GetPowers()); }));
            c.push_back(NanosPerCall(kCalls, [&] { benchmark::DoNotOptimize(run.GetPowers()); }));
            rb.push_back(NanosPerCall(kCalls / 10, [&] { benchmark::DoNotOptimize(run.GetRealPower(templateList.get())); }));
            r.push_back(c.back() / b.back());
            rr.push_back(rb.back() / b.back());
        }
        auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        base = median(b);
        card = median(c);
        ratio = median(r);
        rebuild = median(rb);
        rebuildRatio = median(rr);
    }
    state.counters["template_ns"] = base;
    state.counters["run_card_ns"] = card;
    state.counters["ratio"] = ratio;
    state.counters["rebuild_ns"] = rebuild;
    state.counters["rebuild_ratio"] = rebuildRatio;
    TplTool::ResetInstance();
}
BENCHMARK(BM_RunCardPowers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace Velmora

BENCHMARK_MAIN();
