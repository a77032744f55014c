#pragma once
// The login folder at start-up: the Login scene's controller, the platform bridge behind the app
// core's hooks, the screens' component types, and what the login screens ask of subsystems not built
// yet (neutral defaults).
#include <functional>

#include "core/Hooks.h"

namespace Velmora {

struct LoginServices {
    VELMORA_HOOKS_OF(LoginServices, "LoginHooks", login);
    // The announcement of a server (ActivityUICtr.OpenActivity of the shops and events); the default
    // only logs it.
    VELMORA_HOOK(commerce, OpenActivity, std::function<void(int serverId)>);
};
LoginServices& LoginHooks();
void ResetLoginServices();

// Registers the screens, makes LoginMng the Login scene's controller, points the app core's login and
// bridge hooks at LoginMng and QSDKManager, and reads the bridge's settings from the build configuration.
void InstallLoginProviders();
void RegisterLoginComponents();

}  // namespace Velmora
