// Drawing one frame offscreen: 2,000 widgets (images and Chinese texts, one mask) on an 800 x 600
// screen. The baseline in the same process is clearing the frame alone; draw_per_clear is the ratio.
// The client's own screens at 1280 x 720 (started as main starts them, pictures and font faces loaded):
// each reports per_widgets_frame, its frame against the 2,000-widget frame drawn in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/ClientWiring.h"
#include "core/QApp.h"
#include "core/Singleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/Display.h"
#include "engine/ui/UI.h"

namespace {

using namespace Engine;

GameObject* Place(Transform* parent, float x, float y, float w, float h) {
    GameObject* g = GameObject::CreateUI("w", parent);
    RectTransform* r = g->rectTransform();
    r->SetAnchorMin({0.0f, 0.0f});
    r->SetAnchorMax({0.0f, 0.0f});
    r->SetPivot({0.0f, 0.0f});
    r->SetAnchoredPosition({x, y});
    r->SetSizeDelta({w, h});
    return g;
}

// 20 panels (one of them a mask) x 99 widgets: a grid of 11 x 9 cells of 36 x 16, every third a text.
void Build() {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->rectTransform()->SetSizeDelta({800.0f, 600.0f});
    canvas->rectTransform()->SetAnchoredPosition({400.0f, 300.0f});
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = Place(canvas->transform(), static_cast<float>((p % 5) * 160), static_cast<float>((p / 5) * 150), 160.0f, 150.0f);
        panel->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.2f, 1.0f});
        if (p == 7) panel->AddComponent<Mask>();
        for (int w = 0; w < 99; ++w) {
            GameObject* g = Place(panel->transform(), static_cast<float>((w % 11) * 14), static_cast<float>((w / 11) * 16), 36.0f, 16.0f);
            if (w % 3 == 2) {
                auto* t = g->AddComponent<Text>();
                t->SetText("第" + std::to_string(w) + "关");
                t->fontSize = 12;
            } else {
                g->AddComponent<Image>()->SetColor({0.8f, 0.3f, 0.2f, 0.9f});
            }
        }
    }
}

void BM_ClearFrameBaseline(benchmark::State& state) {
    World::Reset();
    Display::Start(DisplayMode::Offscreen, 800, 600);
    for (auto _ : state) {
        // An empty scene: the frame is only cleared.
        benchmark::DoNotOptimize(Display::Draw());
    }
    Display::Stop();
    World::Reset();
}
BENCHMARK(BM_ClearFrameBaseline)->Unit(benchmark::kMillisecond);

void BM_DrawFrame2000Widgets(benchmark::State& state) {
    World::Reset();
    Display::Start(DisplayMode::Offscreen, 800, 600);
    Build();
    Display::Draw();  // glyphs cached, as in every frame after the first
    for (auto _ : state) benchmark::DoNotOptimize(Display::Draw());
    state.counters["widgets"] = static_cast<double>(World::ObjectCount());
    Display::Stop();
    World::Reset();
}
BENCHMARK(BM_DrawFrame2000Widgets)->Unit(benchmark::kMillisecond);

// Milliseconds of one draw of the 2,000-widget frame, as the reference of the screens below.
double WidgetsFrameMs() {
    World::Reset();
    Display::Start(DisplayMode::Offscreen, 800, 600);
    Build();
    Display::Draw();
    constexpr int kDraws = 30;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kDraws; ++i) benchmark::DoNotOptimize(Display::Draw());
    const auto t1 = std::chrono::steady_clock::now();
    Display::Stop();
    World::Reset();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / kDraws;
}

bool Showing(const char* name) {
    GameObject* g = UiAutomation::FindByName(name);
    return g && g->activeInHierarchy();
}

// The client from its logo scene at 1/30 s frames until `reached` holds; false when it never does.
bool StartClientUntil(const std::function<bool()>& reached) {
    Velmora::Detail::ResetAllSingletons();
    World::Reset();
    Files::SetContentFolder(VELMORA_CONTENT_DIR);
    Display::Start(DisplayMode::Offscreen, 1280, 720);
    Velmora::RegisterAppScenes();
    Velmora::InstallProviders();
    SceneManager::LoadScene("logo");
    for (int frame = 0; frame < 300; ++frame) {
        Loop::Step(1.0f / 30.0f);
        if (reached()) return true;
    }
    return false;
}

void DrawClientScreen(benchmark::State& state, const std::function<bool()>& reached) {
    LogCapture quiet;
    const double reference = WidgetsFrameMs();
    if (!StartClientUntil(reached)) {
        state.SkipWithError("the screen never showed");
        return;
    }
    Display::Draw();  // pictures and glyphs cached, as in every frame after the first
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(Display::Draw());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                      static_cast<double>(state.iterations());
    state.counters["widgets_frame_ms"] = reference;
    state.counters["per_widgets_frame"] = reference > 0.0 ? ms / reference : 0.0;
    Display::Stop();
    Velmora::Detail::ResetAllSingletons();
    World::Reset();
}

void BM_DrawLoginScene(benchmark::State& state) {
    DrawClientScreen(state, [] {
        const auto* app = FindObjectOfType<Velmora::QApp>();
        return app && app->GetCurSceneType() == Velmora::eSceneType::Login && !Showing("LoadingUICtr");
    });
}
BENCHMARK(BM_DrawLoginScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawLoadingScreen(benchmark::State& state) {
    DrawClientScreen(state, [] { return Showing("LoadingUICtr"); });
}
BENCHMARK(BM_DrawLoadingScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
