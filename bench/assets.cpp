// Cached asset loads: list rows and item widgets ask for the same icons many times per scene, so the
// cached load must stay well below a bundle lookup. Also the cost of one scene switch over the shipped
// bundles (release, unload, load with dependencies, per-scene caches).
//   build/release/bench/bench_assets --benchmark_repetitions=5 --benchmark_report_aggregates_only
// Compare the medians: BM_SpriteCached against BM_SpriteFromBundle (the baseline), and
// BM_DependencyChainLoader against BM_DependencyChainManifest.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/LoadingMng.h"
#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace {

using namespace Velmora;

void SetUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    char folder[] = "/tmp/velmora_bench_assetsXXXXXX";
    if (const char* made = ::mkdtemp(folder)) Engine::Files::SetPersistentFolder(made);
    Engine::RegisterUiComponents();
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    Engine::Resources::SetFolder(std::string(VELMORA_CONTENT_DIR) + "/Resources");
    Engine::Application::SetPlatform("Windows");
    LoadingMng::Instance().Init();
    QNormalAssetMng::Instance().Init(nullptr);
    QResourceMng::Instance().LoadScenesRes(eSceneType::Login, [] {}, 2);
    QResourceMng::Instance().LoadScenesRes(eSceneType::Game, [] {}, 2);
}

const std::vector<std::string>& Icons() {
    static const std::vector<std::string> icons = {"1", "2", "11", "15", "36", "51", "201", "1001", "1002", "6001"};
    return icons;
}

void BM_SpriteFromBundle(benchmark::State& state) {
    SetUpWorld();
    const std::string bundle = QResourceMng::Instance().TranAbToStr(eABType::UnlessLoginSpriteItem);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QNormalAssetMng::Instance().LoadAsset<Engine::Sprite>(bundle, Icons()[i]));
        i = (i + 1) % Icons().size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteFromBundle);

void BM_SpriteCached(benchmark::State& state) {
    SetUpWorld();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QLoad::LoadSprite(eABType::UnlessLoginSpriteItem, Icons()[i]));
        i = (i + 1) % Icons().size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteCached);

void BM_SceneSwitchGameDream(benchmark::State& state) {
    SetUpWorld();
    bool dream = false;
    for (auto _ : state) {
        dream = !dream;
        QResourceMng::Instance().LoadScenesRes(dream ? eSceneType::Dream : eSceneType::Game, [] {}, 2);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneSwitchGameDream)->Unit(benchmark::kMicrosecond);

// The bundle dependency walk over a long chain: the loader's walk against the manifest's own one walk
// (the baseline). The two should stay within a small factor of each other.
std::shared_ptr<Engine::AssetBundleManifest> Chain(int length) {
    std::string text = R"({"bundles": {)";
    for (int i = 0; i < length; ++i) text += "\"b" + std::to_string(i) + "\": [\"b" + std::to_string(i + 1) + "\"], ";
    text += "\"b" + std::to_string(length) + "\": []}}";
    return Engine::AssetBundleManifest::Parse(text, "chain");
}

void BM_DependencyChainManifest(benchmark::State& state) {
    const auto manifest = Chain(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(manifest->GetAllDependencies("b0"));
}
BENCHMARK(BM_DependencyChainManifest)->Arg(500);

void BM_DependencyChainLoader(benchmark::State& state) {
    SetUpWorld();
    Engine::GameObject* g = Engine::GameObject::Create("deps");
    auto* help = g->AddComponent<LoadAssetBundleHelp>();
    help->SetBaseInfo(Chain(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::vector<std::string> all;
        help->GetDependencies("b0", all);
        benchmark::DoNotOptimize(all);
    }
    Engine::DestroyImmediate(g);
}
BENCHMARK(BM_DependencyChainLoader)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
