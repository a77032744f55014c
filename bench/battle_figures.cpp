// Whole battles with figures, headless: the fixture battle played on the battle panel with skeletal figures
// for the party and each enemy (every attack slides, plays its animation to the hit event and slides back,
// every hit travels through a projectile), beside the same battle on the headless screen, where an attack
// ends a frame after it starts. Both run in the same process with the frame loop stepped straight to each
// next due time; the figures' cost is the ratio of their time to the headless screen's, and the game
// seconds a battle takes are reported for both. Compare medians of repeated runs:
//   bench_battle_figures --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "battle/BattleDriver.h"
#include "battle/BattleInitData.h"
#include "battle/BattleRules.h"
#include "battle/DreamBattleMng.h"
#include "battle/HeadlessBattleScreen.h"
#include "core/AppServices.h"
#include "core/AppTypes.h"
#include "engine/AssetTypes.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "display/BattleScreenInstall.h"
#include "display/MapBattlingUICtr.h"
#include "engine/EngineComponents.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "templates/TplHero.h"

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;

// Templates from the shipped bundles; sprites by name only (nothing is drawn).
class ContentLoad : public IQLoad {
public:
    Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) override {
        std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/bundles/" + std::string(AbTypePath(group)) + "/" + name + ".json");
        if (!in) return {};
        std::stringstream ss;
        ss << in.rdbuf();
        return Engine::ObjectTemplate::Parse(ss.str(), name);
    }
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType, const std::string& name) override {
        auto s = std::make_shared<Engine::Sprite>();
        s->name = name;
        return s;
    }
};

BattleSetup SetupFor(uint32_t i) {
    BattleSetup s;
    s.enemies = 1 + static_cast<int>(i % 3);
    s.seed = i + 1;
    return s;
}

std::shared_ptr<const TplHero> Hero(int id, const char* model) {
    auto h = std::make_shared<TplHero>();
    h->id = id;
    h->model = model;
    h->range = 170;
    h->skillRange = 170;
    return h;
}

QSpinePeopleCtr* Stand(Engine::Transform* layer, int id, const char* model, float x, bool faceRight) {
    auto hero = Hero(id, model);
    QSpinePeopleCtr* f = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
    f->transform()->SetParent(layer, false);
    f->transform()->SetLocalPosition({x, -150.0f, 0.0f});
    f->SetDir(faceRight);
    return f;
}

// One battle on the panel with figures; its game seconds, and whether it reached a result.
std::pair<double, bool> FigureBattle(uint32_t i, Engine::Transform* canvas) {
    const BattleSetup setup = SetupFor(i);
    InstallBattleRules();
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(setup.seed));
    auto screen = InstallBattleScreen(std::make_shared<RandomChoicePolicy>(setup.seed ^ 0x9E3779B9u));
    Engine::Ref<Engine::Transform> root(canvas);
    screen->panelParent = [root] { return root.get(); };
    MapBattlingUICtr* panel = screen->Panel();
    Engine::Transform* layer = panel ? panel->GetActorParent() : canvas;
    auto& mng = DreamBattleMng::Instance();
    mng.Init();
    bool result = false;
    double resultAt = 0.0;
    mng.stateObserver = [&](eBattleState state, const std::any&) {
        if (state != eBattleState::BattleResult) return;
        result = true;
        resultAt = Engine::Time::timeAsDouble();
    };
    auto data = BattleDriver::MakeInput(setup);
    data->SetLeftAnim({Stand(layer, 3, "chenglingsu", -360.0f, true)});
    const char* models[] = {"xuanci", "yangguo", "xuanci"};
    for (size_t e = 0; e < data->RightActor->size(); ++e)
        data->SetRightAnim(Stand(layer, static_cast<int>(e) + 1, models[e % 3], 300.0f + 170.0f * static_cast<float>(e), false));
    const double t0 = Engine::Time::timeAsDouble();
    mng.ChangeGameState(eBattleState::InitBattle, data);
    BattleDriver::StepUntil([&] { return result && Engine::Time::timeAsDouble() >= resultAt + 1.0 - 1e-6; }, 7200.0);
    const double seconds = Engine::Time::timeAsDouble() - t0;
    if (result) mng.ChangeGameState(eBattleState::ExitBattle, true);
    else mng.End(true);
    Engine::Loop::Step(0.0f);
    mng.stateObserver = nullptr;
    // The panel and the figures go with the battle, as a new battle screen builds them again.
    if (panel) Engine::Destroy(panel->gameObject());
    for (QSpinePeopleCtr* f : Engine::FindObjectsOfType<QSpinePeopleCtr>()) f->End();
    Engine::Loop::Step(0.0f);
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
    return {seconds, result};
}

void BM_WholeBattleFiguresBesideHeadless(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::RegisterEngineComponents();
    Engine::RegisterUiComponents();
    RegisterBattleScreenComponents();
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    AppHooks().load = std::make_shared<ContentLoad>();
    BattleDriver::LoadFixtures();
    Engine::GameObject* canvas = Engine::GameObject::CreateUI("canvas");
    canvas->rectTransform()->SetSizeDelta({1280, 720});
    uint32_t i = 0;
    double figureSeconds = 0.0, headlessSeconds = 0.0, figureGame = 0.0, headlessGame = 0.0;
    long long unfinished = 0, figureUnfinished = 0;
    for (auto _ : state) {
        const auto h0 = Clock::now();
        const BattleOutcome out = BattleDriver::Run(SetupFor(i));
        const auto h1 = Clock::now();
        unfinished += out.finished ? 0 : 1;
        headlessGame += out.seconds;
        const auto f0 = Clock::now();
        const auto [game, finished] = FigureBattle(i, canvas->transform());
        figureGame += game;
        figureUnfinished += finished ? 0 : 1;
        const auto f1 = Clock::now();
        headlessSeconds += std::chrono::duration<double>(h1 - h0).count();
        figureSeconds += std::chrono::duration<double>(f1 - f0).count();
        state.SetIterationTime(std::chrono::duration<double>(f1 - f0).count());
        ++i;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["figure_battles_per_s"] = benchmark::Counter(n / figureSeconds);
    state.counters["headless_battles_per_s"] = benchmark::Counter(n / headlessSeconds);
    state.counters["ratio_figures_to_headless"] =
        benchmark::Counter(headlessSeconds > 0.0 ? figureSeconds / headlessSeconds : 0.0);
    state.counters["figure_game_s_per_battle"] = benchmark::Counter(figureGame / n);
    state.counters["headless_game_s_per_battle"] = benchmark::Counter(headlessGame / n);
    state.counters["headless_unfinished"] = benchmark::Counter(static_cast<double>(unfinished));
    state.counters["figure_unfinished"] = benchmark::Counter(static_cast<double>(figureUnfinished));
}
BENCHMARK(BM_WholeBattleFiguresBesideHeadless)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
