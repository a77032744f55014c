// One frame of a busy world: 10,000 objects in a tree, 1,000 running tweens, 500 routines.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {

class Ticker : public Engine::Behaviour {
public:
    // Raised both by Update and by the routines, so with five routines on one object it counts
    // more than frames.
    int ticks = 0;
    void Update() override { ++ticks; }
    // Never returns: each pass waits half a second, about 15 steps of 1/30 s, counts once, then
    // yields one more frame before waiting again. The number of running routines therefore does
    // not fall while frames are stepped.
    Engine::Routine Pulse() {
        for (;;) {
            co_await Engine::WaitForSeconds{0.5f};
            ++ticks;
            co_await Engine::NextFrame{};
        }
    }
};

void BuildWorld() {
    Engine::World::Reset();
    // 100 roots x 9 children x 10 grandchildren + the roots and children = 10,000 objects.
    std::vector<Engine::Transform*> leaves;
    std::vector<Ticker*> tickers;
    for (int r = 0; r < 100; ++r) {
        Engine::GameObject* root = Engine::GameObject::Create("root");
        // Only the roots carry a Ticker, so a frame makes 100 Update calls, not 10,000.
        tickers.push_back(root->AddComponent<Ticker>());
        for (int c = 0; c < 9; ++c) {
            Engine::GameObject* child = Engine::GameObject::Create("child", root->transform());
            for (int g = 0; g < 10; ++g) {
                leaves.push_back(Engine::GameObject::Create("leaf", child->transform())->transform());
            }
        }
    }
    for (int i = 0; i < 1000; ++i) {
        // A stride of 9 over the 9,000 leaves gives each tween its own leaf: i = 999 lands on
        // 8,991, so the index never wraps.
        Engine::Transform* t = leaves[static_cast<size_t>(i) * 9 % leaves.size()];
        // A single 2 s pass would end after about 60 frames; looping keeps the load even however
        // many iterations run.
        Engine::Tweens::LocalMoveY(t, 100.0f, 2.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 500; ++i) {
        // 500 routines over 100 tickers: i = 0, 100, 200, 300 and 400 share the first one.
        Ticker* k = tickers[static_cast<size_t>(i) % tickers.size()];
        k->StartCoroutine(k->Pulse());
    }
}

double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This is the high-water mark of the whole process and never drops, so a later benchmark's
    // figure includes peaks reached by earlier ones.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_FrameStep(benchmark::State& state) {
    BuildWorld();
    for (auto _ : state) {
        Engine::Loop::Step(1.0f / 30.0f);
    }
    // The counts are read before the Reset below, while the world is still populated.
    state.counters["objects"] = static_cast<double>(Engine::World::ObjectCount());
    state.counters["tweens"] = static_cast<double>(Engine::Tweens::ActiveCount());
    state.counters["routines"] = static_cast<double>(Engine::Routines::RunningCount());
    state.counters["peak_MB"] = PeakMemoryMb();
    Engine::World::Reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// Building the same world and leaving it through a scene load (every object destroyed with callbacks).
void BM_BuildAndLoadScene(benchmark::State& state) {
    for (auto _ : state) {
        // Timed too, including the Reset it starts with.
        BuildWorld();
        Engine::SceneManager::LoadScene("next");
    }
    state.counters["peak_MB"] = PeakMemoryMb();
    Engine::World::Reset();
}
BENCHMARK(BM_BuildAndLoadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
