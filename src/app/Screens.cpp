#include "app/Screens.h"

#include "core/QApp.h"
#include "engine/Automation.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace Velmora {

namespace {
bool Showing(std::string_view name) {
    Engine::GameObject* g = Engine::UiAutomation::FindByName(name);
    return g && g->activeInHierarchy();
}
eSceneType CurrentScene() {
    const auto* app = Engine::FindObjectOfType<QApp>();
    return app ? app->GetCurSceneType() : eSceneType::None;
}
}  // namespace

std::function<bool()> Settled(std::function<bool()> cond, int frames) {
    return [cond = std::move(cond), frames, held = 0]() mutable {
        held = cond() ? held + 1 : 0;
        return held >= frames;
    };
}

const std::vector<ScreenShot>& Screens() {
    static const std::vector<ScreenShot> screens = {
        {"logo", "the logo scene at start-up",
         Settled([] { return Engine::SceneManager::GetActiveScene().name() == "logo"; }, 5)},
        // The start-up download shows it for a frame or two: the first frame it shows is the one.
        {"loading", "the loading screen over the start-up download", [] { return Showing("LoadingUICtr"); }},
        {"login", "the Login scene once its bundles are loaded",
         Settled([] { return CurrentScene() == eSceneType::Login && !Showing("LoadingUICtr"); })},
    };
    return screens;
}

const ScreenShot* FindScreen(std::string_view name) {
    for (const ScreenShot& s : Screens()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace Velmora
