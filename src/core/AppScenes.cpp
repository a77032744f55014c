/*
 * Fills the component registry by name and registers the "logo" and "main" scenes, whose objects
 * come from templates in the built-in resources. RegisterAppScenes is the way in and registers the
 * components before the scenes. Once the logo scene starts, it checks the configuration, swaps its
 * two logo objects and, after a timed wait in a coroutine, loads "main".
 */
#include "core/AppServices.h"
#include "core/BlackMng.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QCommonViewMng.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "core/QWidgets.h"
#include "core/XLuaMng.h"
#include "engine/Assets.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"

namespace Velmora {

namespace {
template <class T>
void Reg(const char* name) {
    // A name that is already registered keeps its first type, so calling Reg again with it changes
    // nothing.
    if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<T>(name);
}

// Builds a scene from its template in the built-in resources.
void BuildFromResources(const char* path) {
    auto tpl = Engine::Resources::Load<Engine::ObjectTemplate>(path);
    // A template that loads but is empty counts as missing too: the error is logged and nothing is
    // instantiated.
    if (!tpl || tpl->empty()) {
        Engine::Log::Error(std::string("scene template ") + path + " is missing");
        return;
    }
    Engine::Instantiate(*tpl, nullptr, false);
}
}  // namespace

void RegisterCorePanels() {
    Reg<CommonSureUICtr>("CommonSureUICtr");
    Reg<SkillInfoDescUICtr>("SkillInfoDescUICtr");
    Reg<GetNormalRewardUICtr>("GetNormalRewardUICtr");
    Reg<QLuaUIPanel>("QLuaUIPanel");
    Reg<QUIPanel>("QUIPanel");
    Reg<QUIBase>("QUIBase");
    Reg<QMaskInfo>("QMaskInfo");
    Reg<NormalMoveInfoItem>("NormalMoveInfoItem");
    Reg<IconMoveInfoItem>("IconMoveInfoItem");
}

void RegisterCoreComponents() {
    Engine::RegisterEngineComponents();
    RegisterQWidgets();
    RegisterCorePanels();
    Reg<QApp>("QApp");
    Reg<LogoSceneCtr>("LogoSceneCtr");
    Reg<QUISingleton>("QUISingleton");
    Reg<QMoveInfoMng>("QMoveInfoMng");
    Reg<BlackMng>("BlackMng");
    Reg<XLuaMng>("XLuaMng");
}

void RegisterAppScenes() {
    RegisterCoreComponents();
    Engine::SceneManager::RegisterScene("logo", [](Engine::Scene&) { BuildFromResources("Scenes/logo"); });
    Engine::SceneManager::RegisterScene("main", [](Engine::Scene&) { BuildFromResources("Scenes/main"); });
}

// ---------------------------------------------------------------- logo

void LogoSceneCtr::Start() {
    Engine::Log::Info("enter loading");
    // The build configuration is read here, on its first use.
    const Config& config = Config::Instance();
    if (!config.IsValid()) {
        QCommonViewMng::Instance().ShowInfo("Config.json is missing or invalid; the client cannot start.");
        // Leaves before the coroutine starts, so with an invalid configuration the logo scene
        // stays up with the message and "main" is not loaded from here.
        return;
    }
    // Either child may be absent; its switch is then skipped and the wait for "main" still starts.
    if (Engine::Transform* t = QTool::FindChildRecursive("8lLogo", transform())) t->gameObject()->SetActive(false);
    if (Engine::Transform* t = QTool::FindChildRecursive("QeLogo", transform())) t->gameObject()->SetActive(true);
    StartCoroutine(LoadMain());
}

Engine::Routine LogoSceneCtr::LoadMain() {
    co_await Engine::WaitForSeconds{kLogoSeconds};
    Engine::SceneManager::LoadScene("main");
}

}  // namespace Velmora
