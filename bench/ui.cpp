// UI costs: one frame of a tree of 2,000 widgets with a full raycast, and the layout rebuild of a grid
// of 200 cells.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"

namespace {

using namespace Engine;

GameObject* Canvas800x600() {
    GameObject* c = GameObject::CreateUI("Canvas");
    c->AddComponent<Canvas>();
    c->rectTransform()->SetSizeDelta({800.0f, 600.0f});
    c->rectTransform()->SetAnchoredPosition({400.0f, 300.0f});
    return c;
}

// 40 panels x 49 widgets (image buttons with a text label every other one) + the panels = 2,000.
void BuildWidgets(GameObject* canvas) {
    for (int p = 0; p < 40; ++p) {
        GameObject* panel = GameObject::CreateUI("panel" + std::to_string(p), canvas->transform());
        panel->rectTransform()->SetSizeDelta({760.0f, 560.0f});
        panel->AddComponent<Image>();
        for (int w = 0; w < 49; ++w) {
            GameObject* g = GameObject::CreateUI("w" + std::to_string(w), panel->transform());
            g->rectTransform()->SetSizeDelta({60.0f, 40.0f});
            g->rectTransform()->SetAnchoredPosition({static_cast<float>((w % 7) * 80 - 240), static_cast<float>((w / 7) * 60 - 180)});
            if (w % 2 == 0) {
                g->AddComponent<Image>();
                g->AddComponent<Button>();
            } else {
                g->AddComponent<Text>()->SetText("label " + std::to_string(w));
            }
        }
    }
}

void BM_UiFrameWithFullRaycast(benchmark::State& state) {
    World::Reset();
    GameObject* canvas = Canvas800x600();
    BuildWidgets(canvas);
    size_t hits = 0;
    for (auto _ : state) {
        Loop::Step(1.0f / 30.0f);
        hits += EventSystem::RaycastAll({410.0f, 310.0f}).size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["widgets"] = static_cast<double>(World::ObjectCount());
    World::Reset();
}
BENCHMARK(BM_UiFrameWithFullRaycast)->Unit(benchmark::kMicrosecond);

// The raycast alone (the event system's cost per pointer event), against one Loop::Step of the same tree
// as the baseline: raycast_per_step is the ratio of the two medians' iterations.
void BM_Raycast2000(benchmark::State& state) {
    World::Reset();
    GameObject* canvas = Canvas800x600();
    BuildWidgets(canvas);
    size_t hits = 0;
    for (auto _ : state) hits += EventSystem::RaycastAll({410.0f, 310.0f}).size();
    benchmark::DoNotOptimize(hits);
    state.counters["per_widget_ns"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(World::ObjectCount()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Reset();
}
BENCHMARK(BM_Raycast2000)->Unit(benchmark::kMicrosecond);

// The baseline in the same process: the same tree walked with plain dynamic_cast lookups and
// Transform::TransformPoint per widget, as the event system did before lookups went through type ids.
void BM_RaycastBaselineDynamicCast(benchmark::State& state) {
    World::Reset();
    GameObject* canvas = Canvas800x600();
    BuildWidgets(canvas);
    const Vector2 point{410.0f, 310.0f};
    struct Walk {
        static void Go(GameObject* g, Vector2 p, size_t& n) {
            if (!g->activeInHierarchy()) return;
            for (const auto& c : g->components()) {
                (void)dynamic_cast<Canvas*>(c.get());
                (void)dynamic_cast<CanvasGroup*>(c.get());
                (void)dynamic_cast<Mask*>(c.get());
                if (dynamic_cast<Graphic*>(c.get()) && WorldRect(g->rectTransform()).Contains(p)) ++n;
            }
            for (Transform* t : g->transform()->children()) Go(t->gameObject(), p, n);
        }
    };
    size_t hits = 0;
    for (auto _ : state) Walk::Go(canvas, point, hits);
    benchmark::DoNotOptimize(hits);
    World::Reset();
}
BENCHMARK(BM_RaycastBaselineDynamicCast)->Unit(benchmark::kMicrosecond);

void BM_ClickThroughEventSystem(benchmark::State& state) {
    World::Reset();
    GameObject* canvas = Canvas800x600();
    BuildWidgets(canvas);
    for (auto _ : state) {
        EventSystem::PointerDown({160.0f, 120.0f});
        EventSystem::PointerUp({160.0f, 120.0f});
    }
    World::Reset();
}
BENCHMARK(BM_ClickThroughEventSystem)->Unit(benchmark::kMicrosecond);

void BM_GridLayoutRebuild200(benchmark::State& state) {
    World::Reset();
    GameObject* canvas = Canvas800x600();
    GameObject* grid = GameObject::CreateUI("grid", canvas->transform());
    grid->rectTransform()->SetSizeDelta({700.0f, 100.0f});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {60.0f, 60.0f};
    g->spacing = {4.0f, 4.0f};
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 200; ++i) {
        GameObject* cell = GameObject::CreateUI("cell" + std::to_string(i), grid->transform());
        cell->AddComponent<Image>();
    }
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
    }
    state.counters["height"] = grid->rectTransform()->rect().height;
    World::Reset();
}
BENCHMARK(BM_GridLayoutRebuild200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
