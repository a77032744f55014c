#include "app/Screens.h"

#include <memory>

#include "assets/QResourceMng.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "engine/Assets.h"
#include "engine/Automation.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Template.h"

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

namespace {
// The bundles of the first scene that loads this one, so that a panel finds its sprites as it would there.
void LoadWithItsScene(const std::string& bundle) {
    for (eSceneType scene : {eSceneType::Dream, eSceneType::Game, eSceneType::Robot, eSceneType::Draw, eSceneType::Login}) {
        const auto types = QResourceMng::GetSceneTypes(scene);
        bool holds = false;
        for (eABType t : types) holds = holds || QResourceMng::AbPath(t) == bundle;
        if (!holds) continue;
        for (eABType t : types) Engine::AssetBundles::Load(QResourceMng::AbPath(t));
        return;
    }
}

// A panel template built as it is over the Login scene, for looking at panels no screen reaches yet.
ScreenShot PanelShot(std::string_view spec) {
    const std::string path(spec.substr(6));
    const size_t cut = path.rfind('/');
    const std::string bundle = cut == std::string::npos ? std::string() : path.substr(0, cut);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    auto built = std::make_shared<bool>(false);
    auto atLogin = [] { return CurrentScene() == eSceneType::Login && !Showing("LoadingUICtr"); };
    return {std::string(spec), "the panel " + path + " built over the Login scene",
            Settled([=] {
                if (!atLogin()) return false;
                if (!*built) {
                    *built = true;
                    LoadWithItsScene(bundle);
                    auto b = Engine::AssetBundles::Load(bundle);
                    auto tpl = b ? b->LoadAsset<Engine::ObjectTemplate>(name) : nullptr;
                    if (!tpl || !Engine::Instantiate(*tpl, QTool::GetUIParent())) {
                        Engine::Log::Error("--screen: no panel template " + Engine::QuoteInput(path));
                    }
                }
                return true;
            })};
}
}  // namespace

const ScreenShot* FindScreen(std::string_view name) {
    for (const ScreenShot& s : Screens()) {
        if (s.name == name) return &s;
    }
    if (name.rfind("panel:", 0) == 0) {
        static ScreenShot panel;
        panel = PanelShot(name);
        return &panel;
    }
    return nullptr;
}

}  // namespace Velmora
