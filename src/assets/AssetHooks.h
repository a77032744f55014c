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

namespace Engine {
class Transform;
}

namespace Velmora {

class AssetHooks : public Singleton<AssetHooks> {
    friend class Singleton<AssetHooks>;
    AssetHooks();

public:
    // Extra bundle names the script layer adds to a scene.
    std::function<std::optional<std::vector<std::string>>(eSceneType)> GetExtraBundleNames;
    // Called on the way back to Login, before any bundle is unloaded.
    std::function<void()> ClearGuideScene;
    std::function<void()> ClearDialogUI;
    std::function<void()> ClearTemplates;
    // Called after a scene's bundles were released.
    std::function<void()> ClearSpineScene;
    std::function<void()> GCCollect;
    std::function<void()> ClearAllUI;

    // Build and device facts for the loading screen.
    std::function<bool()> IsReviewing;
    std::function<Engine::Vector3()> GetSuitScale;
    std::function<Engine::Transform*()> GetUIParent;

    // Local settings of the audio switches.
    std::function<bool(bool music)> GetAudioSetting;
    std::function<void(bool open, bool music)> ChangeAudioSetting;

    // "退出" of the application-update dialog.
    std::function<void()> QuitGame;
    // "重新下载": the start-up shows the loading screen and starts the download again.
    std::function<void()> InitGame;
};

}  // namespace Velmora
