// Template loading: 100 generated files (about 20 MB of rows) read through the loader and mapped onto
// the row classes, one file per frame. Reports MB/s of JSON and the peak of live heap bytes during the
// loading relative to the JSON size.
//
// BM_ParseAndMap reads the same files straight into rows with the template reader (simdjson, on demand)
// and, as the baseline in the same process, with the document reader (nlohmann, then the field tables):
// MB/s of the template reader, the median speed ratio over the baseline, and the peak of live heap bytes
// while one file is read on a fresh thread (parser buffers included) relative to that file's size. As a
// second reference it walks every value of the files with simdjson's on-demand API, mapping nothing:
// the median share of that walk's speed that the template reader keeps (machine speed cancels out).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplHero.h"
#include "templates/TplRegister.h"
#include "templates/TplTool.h"

namespace {
// Live heap bytes are counted only while a peak is measured, so the timed loops run without the count.
// Blocks made before the window and freed inside it lower the count; the windows below free few such.
std::atomic<bool> gCounting{false};
std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};
void Track(long long delta) {
    long long now = gLive.fetch_add(delta) + delta;
    long long peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (gCounting.load(std::memory_order_relaxed)) Track(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    if (gCounting.load(std::memory_order_relaxed)) Track(-static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace Velmora {
namespace {

std::string HeroRow(int id, std::mt19937& rng) {
    auto r = [&](int n) { return std::to_string(static_cast<int>(rng() % static_cast<unsigned>(n))); };
    return R"({"id":)" + std::to_string(id) + R"(,"name":"英雄)" + r(1000) + R"(","alias":"","source":"门派出身","char1":)" +
           r(5) + R"(,"char2":)" + r(5) + R"(,"desc":"这是一位行走江湖多年的侠客，擅长各种武学。","quality":)" + r(4) +
           R"(,"star":)" + r(6) + R"(,"type":)" + r(9) + R"(,"faction":)" + r(5) + R"(,"atk":)" + r(100) + R"(,"hp":)" +
           r(500) + R"(,"def":)" + r(50) + R"(,"ap":3,"mp":)" + r(5) + R"(,"gold":50,"food":10,"card":)" + r(300) +
           R"(,"talent":)" + r(100) + R"(,"skill":)" + r(100) + R"(,"model":"hero_model_)" + r(100) +
           R"(","range":1,"skillRange":2,"bullet1":"","bullet2":"zhang","story":[1,2,3],"attacked1":2,"attacked2":2})";
}

std::string CardRow(int id, std::mt19937& rng) {
    auto r = [&](int n) { return std::to_string(static_cast<int>(rng() % static_cast<unsigned>(n))); };
    return R"({"id":)" + std::to_string(id) + R"(,"name":"武学)" + r(1000) + R"(","alias":"","type":)" + r(9) +
           R"(,"subType":)" + r(24) + R"(,"faction":10)" + r(5) + R"(,"quality":)" + r(4) + R"(,"price":)" + r(100) +
           R"(,"ap":)" + r(4) + R"(,"mp":)" + r(3) + R"(,"origin":0,"desc":"造成[伤害]X点伤害，并获得X点护甲","genre":"1|)" +
           r(14) + R"("})";
}

std::string PowerRow(int id, std::mt19937& rng) {
    auto r = [&](int n) { return std::to_string(static_cast<int>(rng() % static_cast<unsigned>(n))); };
    std::string s = R"({"id":)" + std::to_string(id) + R"(,"name":"招式)" + r(1000) + R"(","timing":)" + r(30) +
                    R"(,"timingTarget":)" + r(6) + R"(,"timingValue":0.)" + r(100);
    for (int g = 1; g <= 4; ++g) {
        std::string n = std::to_string(g);
        s += R"(,"effect)" + n + R"(":)" + r(50) + R"(,"target)" + n + R"(":)" + r(6) + R"(,"trigger)" + n + R"(":)" +
             r(20) + R"(,"numType)" + n + R"(":)" + r(5) + R"(,"numTarget)" + n + R"(":1,"num)" + n + R"(":)" + r(20) +
             "." + r(10) + R"(,"variType)" + n + R"(":)" + r(10) + R"(,"vari)" + n + R"(":)" + r(1000);
    }
    s += R"(,"star2":0,"starValue2":0,"star3":4,"starValue3":2.5,"upgrade":0,"upgradeValue":0,"awakening":0,"awakenValue":1.5})";
    return s;
}

std::string BuffRow(int id, std::mt19937& rng) {
    auto r = [&](int n) { return std::to_string(static_cast<int>(rng() % static_cast<unsigned>(n))); };
    return R"({"id":)" + std::to_string(id) + R"(,"name":"状态)" + r(100) + R"(","desc":"每回合受到[stack]点伤害，持续[value1]","isDebuff":)" +
           r(2) + R"(,"type":)" + r(36) + R"(,"round":)" + r(5) + R"(,"stack":)" + r(5) + R"(,"stable":0,"value1":0.)" + r(100) +
           R"(,"value2":0.)" + r(100) + "}";
}

struct GeneratedSet {
    std::shared_ptr<TplMemoryTextSource> source = std::make_shared<TplMemoryTextSource>();
    TplRowFactory factory;
    size_t bytes = 0;
    std::vector<std::string> texts;  // file f holds rows of kind f % 4
};

const GeneratedSet& Set() {
    static const GeneratedSet set = [] {
        GeneratedSet s;
        std::mt19937 rng(12345);
        const size_t perFile = 200 * 1000;
        for (int f = 0; f < 100; ++f) {
            eTplType kind = TplLoadOrder()[static_cast<size_t>(f)];
            std::string text = "[\n";
            int id = 1;
            while (text.size() < perFile) {
                if (id > 1) text += ",\n";
                switch (f % 4) {
                    case 0: text += HeroRow(id, rng); break;
                    case 1: text += CardRow(id, rng); break;
                    case 2: text += PowerRow(id, rng); break;
                    default: text += BuffRow(id, rng); break;
                }
                ++id;
            }
            text += "\n]";
            switch (f % 4) {
                case 0: s.factory.Register<TplHero>(kind); break;
                case 1: s.factory.Register<TplCard>(kind); break;
                case 2: s.factory.Register<TplGeneralCard>(kind); break;
                default: s.factory.Register<TplBuff>(kind); break;
            }
            s.bytes += text.size();
            s.texts.push_back(text);
            s.source->Set(TplTool::GetTplPath(kind), std::move(text));
        }
        return s;
    }();
    return set;
}

void BM_LoadTemplates(benchmark::State& state) {
    Engine::Log::SetMinLevel(Engine::LogLevel::Warning);
    const GeneratedSet& set = Set();
    auto load = [&] {
        TplTool::ResetInstance();
        TplTool& tool = TplTool::Instance();
        tool.SetFactory(&set.factory);
        tool.SetTextSource(set.source);
        bool done = false;
        tool.StartLoading(nullptr, [&] { done = true; });
        while (!done) tool.Update();
    };
    // One counted loading first; the timed ones run without the count.
    TplTool::ResetInstance();
    gCounting = true;
    const long long before = gLive.load();
    gPeak.store(before);
    load();
    const double peakRatio = static_cast<double>(gPeak.load() - before) / static_cast<double>(set.bytes);
    gCounting = false;
    TplTool::ResetInstance();
    for (auto _ : state) {
        load();
        state.PauseTiming();
        TplTool::ResetInstance();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(set.bytes));
    state.counters["json_MB"] = static_cast<double>(set.bytes) / 1e6;
    state.counters["peak_over_json"] = peakRatio;
}
BENCHMARK(BM_LoadTemplates)->Unit(benchmark::kMillisecond)->MinTime(2.0);

template <class T>
size_t PullRows(const std::string& text) {
    std::vector<std::shared_ptr<T>> rows;
    Json::ReadRecordArray<T>(text, "bench", [&](std::shared_ptr<T> r) { rows.push_back(std::move(r)); });
    return rows.size();
}

template <class T>
size_t DocumentRows(const std::string& text) {
    std::vector<std::shared_ptr<T>> rows;
    Json::Value doc;
    if (!Json::ParseArrayText(text, doc, "bench")) return 0;
    for (const auto& e : doc) {
        auto r = std::make_shared<T>();
        T::Fields().Read(e, *r);
        rows.push_back(std::move(r));
    }
    return rows.size();
}

// Every value of the text, as the cheapest reader of it would touch them.
size_t Walk(simdjson::ondemand::value v) {
    size_t n = 1;
    switch (v.type()) {
        case simdjson::ondemand::json_type::array:
            for (auto e : v.get_array()) n += Walk(e.value());
            break;
        case simdjson::ondemand::json_type::object:
            for (auto f : v.get_object()) n += f.unescaped_key().value().size() + Walk(f.value());
            break;
        case simdjson::ondemand::json_type::number: {
            double d = 0;
            if (!v.get_double().get(d)) n += d > 0;
            break;
        }
        case simdjson::ondemand::json_type::string: n += v.get_string().value().size(); break;
        default: break;
    }
    return n;
}

template <bool Pull>
size_t ReadFile(const std::string& text, size_t f) {
    switch (f % 4) {
        case 0: return Pull ? PullRows<TplHero>(text) : DocumentRows<TplHero>(text);
        case 1: return Pull ? PullRows<TplCard>(text) : DocumentRows<TplCard>(text);
        case 2: return Pull ? PullRows<TplGeneralCard>(text) : DocumentRows<TplGeneralCard>(text);
        default: return Pull ? PullRows<TplBuff>(text) : DocumentRows<TplBuff>(text);
    }
}

void BM_ParseAndMap(benchmark::State& state) {
    Engine::Log::SetMinLevel(Engine::LogLevel::Warning);
    const GeneratedSet& set = Set();
    using Clock = std::chrono::steady_clock;
    std::vector<simdjson::padded_string> padded;
    for (const std::string& t : set.texts) padded.emplace_back(t);
    simdjson::ondemand::parser walker;
    std::vector<double> ratios, shares;
    size_t rows = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (size_t f = 0; f < set.texts.size(); ++f) rows += ReadFile<true>(set.texts[f], f);
        auto t1 = Clock::now();
        state.PauseTiming();
        const double took = std::chrono::duration<double>(t1 - t0).count();
        auto b0 = Clock::now();
        for (size_t f = 0; f < set.texts.size(); ++f) rows += ReadFile<false>(set.texts[f], f);
        auto b1 = Clock::now();
        ratios.push_back(std::chrono::duration<double>(b1 - b0).count() / took);
        auto w0 = Clock::now();
        for (auto& p : padded) {
            auto doc = walker.iterate(p);
            for (auto e : doc.get_array()) rows += Walk(e.value());
        }
        auto w1 = Clock::now();
        shares.push_back(std::chrono::duration<double>(w1 - w0).count() / took);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(rows);
    std::sort(ratios.begin(), ratios.end());
    std::sort(shares.begin(), shares.end());
    // One file on a fresh thread, so the parser's buffers are made and counted.
    double peakOverFile = 0;
    gCounting = true;
    std::thread([&] {
        long long before = gLive.load();
        gPeak.store(before);
        ReadFile<true>(set.texts[0], 0);
        peakOverFile = static_cast<double>(gPeak.load() - before) / static_cast<double>(set.texts[0].size());
    }).join();
    gCounting = false;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(set.bytes));
    state.counters["speed_over_nlohmann"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["share_of_simdjson_walk"] = shares.empty() ? 0 : shares[shares.size() / 2];
    state.counters["peak_over_file"] = peakOverFile;
}
BENCHMARK(BM_ParseAndMap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace Velmora

BENCHMARK_MAIN();
