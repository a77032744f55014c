/*
 * Connects the login code to the rest of the program at start-up. InstallLoginProviders registers
 * the component types, reads settings from the build configuration, picks the desktop host bridge
 * and then fills the app core's hooks with calls to LoginMng and QSDKManager. The login hooks
 * themselves live in one slot with a logging default.
 */
#include "login/LoginInstall.h"

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/Config.h"
#include "engine/App.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "login/LoginMng.h"
#include "login/MainMenuUICtr.h"
#include "login/LoginUICtr.h"
#include "login/QSDKManager.h"
#include "login/SettingUICtr.h"

namespace Velmora {

namespace {

template <class T>
void Reg(const char* name) {
    // An existing registration under the name wins, which also lets RegisterLoginComponents run
    // more than once.
    if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<T>(name);
}

void FillDefaults(LoginServices& s) {
    s.OpenActivity = [](int serverId) {
        Engine::Log::Info("ActivityUICtr.OpenActivity " + std::to_string(serverId) + ": no announcement panel yet");
    };
}

LoginServices& Slot() {
    static LoginServices s = [] {
        LoginServices d;
        FillDefaults(d);
        return d;
    }();
    return s;
}

// The bridge's settings and the Local edition's test server, from the build configuration's text.
void ReadBuildSettings() {
    const std::string& source = Config::Instance().Source();
    if (source.empty()) return;
    auto text = Engine::Files::ReadText(source);
    // The nesting depth is checked before either parser below sees the text; unreadable or too
    // deeply nested text leaves all settings as they were.
    if (!text || !Engine::JsonDepthWithin(*text)) return;
    SdkSettings::LoadFromJsonText(*text);
    // With exceptions turned off, broken JSON gives a discarded value; that is no object, so both
    // lookups below are skipped.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // A missing key or a value that is not a string keeps the current host.
    if (j.is_object())
        if (auto it = j.find("LocalServerHost"); it != j.end() && it->is_string())
            LoginMng::localServerHost = it->get<std::string>();
    if (j.is_object())
        if (auto it = j.find("WalkthroughUrl"); it != j.end() && it->is_string())
            MainMenuUICtr::walkthroughUrl = it->get<std::string>();
}

}  // namespace

LoginServices& LoginHooks() { return Slot(); }
void ResetLoginServices() { FillDefaults(Slot()); }

namespace {
const Hooks::Owner<LoginServices> kLoginHooks{&LoginHooks, &FillDefaults, &ResetLoginServices};
}  // namespace

void RegisterLoginComponents() {
    Reg<LoginUICtr>("LoginUICtr");
    Reg<ServerSelectUICtr>("ServerSelectUICtr");
    Reg<ServerItem>("ServerItem");
    Reg<SettingUICtr>("SettingUICtr");
    Reg<SettingChangeNameUICtr>("SettingChangeNameUICtr");
    Reg<SettingChangeIconUICtr>("SettingChangeIconUICtr");
    Reg<ChangeIconItem>("ChangeIconItem");
    Reg<InputPanelCtr>("InputPanelCtr");
    RegisterHomeComponents();
}

void InstallLoginProviders() {
    RegisterLoginComponents();
    ReadBuildSettings();
    // On the desktop the stand-in host answers from the shipped configuration.
    if (!Engine::Application::isMobilePlatform())
        if (auto path = Engine::Files::ContentPath("HostBridge.json"))
            Engine::HostBridge::SetCurrent(Engine::DesktopHostBridge::FromFile(*path));

    auto& app = AppHooks();
    // The singletons are looked up inside the lambdas, when a hook is called, not while it is
    // installed.
    app.LoginInitGame = [] { LoginMng::Instance().InitGame(); };
    app.LoginGetUserInfo = []() -> const NetBody* { return LoginMng::Instance().GetUserInfo(); };
    app.SdkInit = [] { QSDKManager::Instance().Init(); };
    app.SdkStartQuitGame = [] { QSDKManager::Instance().StartQuitGame(); };
    app.SdkCanQuitGame = [] { return QSDKManager::Instance().CanQuitGame; };
    app.SdkRealQuitGame = [] { QSDKManager::Instance().RealQuitGame(); };
    // The earlier controller lookup is copied before the hook is overwritten, so the new one can
    // pass other scenes on to it.
    auto previous = app.SceneCtr;
    app.SceneCtr = [previous](eSceneType type) -> ISceneCtr* {
        if (type == eSceneType::Login) return &LoginMng::Instance();
        // A scene type nobody handles gives null.
        return previous ? previous(type) : nullptr;
    };
}

}  // namespace Velmora
