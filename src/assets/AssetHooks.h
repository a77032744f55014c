#pragma once
// What the asset layer needs of the app core and of later subsystems. The app core's parts are the
// defaults; the later subsystems' hooks do nothing until their providers are installed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetEnums.h"
#include "core/Singleton.h"
#include "engine/Math.h"
#include "core/Hooks.h"

namespace Engine {
class Transform;
}

namespace Velmora {

class AssetHooks : public Singleton<AssetHooks> {
    VELMORA_HOOKS_OF(AssetHooks, "AssetHooks", assets);
    friend class Singleton<AssetHooks>;
    AssetHooks();

public:
    // Extra bundle names the script layer adds to a scene.
    VELMORA_HOOK(self, GetExtraBundleNames, std::function<std::optional<std::vector<std::string>>(eSceneType)>);
    // Called on the way back to Login, before any bundle is unloaded.
    VELMORA_HOOK(guide, ClearGuideScene, std::function<void()>);
    VELMORA_HOOK(guide, ClearDialogUI, std::function<void()>);
    VELMORA_HOOK(self, ClearTemplates, std::function<void()>);
    // Called after a scene's bundles were released.
    VELMORA_HOOK(display, ClearSpineScene, std::function<void()>);
    VELMORA_HOOK(self, GCCollect, std::function<void()>);
    VELMORA_HOOK(self, ClearAllUI, std::function<void()>);

    // Build and device facts for the loading screen.
    VELMORA_HOOK(self, IsReviewing, std::function<bool()>);
    VELMORA_HOOK(self, GetSuitScale, std::function<Engine::Vector3()>);
    VELMORA_HOOK(self, GetUIParent, std::function<Engine::Transform*()>);

    // Local settings of the audio switches.
    VELMORA_HOOK(self, GetAudioSetting, std::function<bool(bool music)>);
    VELMORA_HOOK(self, ChangeAudioSetting, std::function<void(bool open, bool music)>);

    // "退出" of the application-update dialog.
    VELMORA_HOOK(self, QuitGame, std::function<void()>);
    // "重新下载": the start-up shows the loading screen and starts the download again.
    VELMORA_HOOK(self, InitGame, std::function<void()>);
};

}  // namespace Velmora
