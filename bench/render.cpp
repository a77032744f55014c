// Drawing one frame offscreen: 2,000 widgets (images and Chinese texts, one mask) on an 800 x 600
// screen. The baseline in the same process is clearing the frame alone; draw_per_clear is the ratio.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Loop.h"
#include "engine/Object.h"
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

}  // namespace

BENCHMARK_MAIN();
