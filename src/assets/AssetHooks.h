#pragma once
// What the asset layer needs of the app core and of later subsystems. Each hook has a neutral default;
// the client's start-up installs the real providers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetEnums.h"
#include "core/Singleton.h"

namespace Engine {
class Transform;
}

namespace Velmora {

class AssetHooks : public Singleton<AssetHooks> {
    friend class Singleton<AssetHooks>;
    AssetHooks();

public:
    // Extra bundle names the script layer adds to a scene (none by default).
    std::function<std::optional<std::vector<std::string>>(eSceneType)> GetExtraBundleNames;
    // Called on the way back to Login, before any bundle is unloaded.
    std::function<void()> ClearGuideScene;
    std::function<void()> ClearDialogUI;
    std::function<void()> ClearTemplates;  // default: the template registry is dropped
    // Called after a scene's bundles were released.
    std::function<void()> ClearSpineScene;
    std::function<void()> GCCollect;
    std::function<void()> ClearAllUI;

    // Build and device facts for the loading screen.
    std::function<bool()> IsReviewing;  // default false
    std::function<float()> GetSuitScale;  // default 1
    // The UI root: by default the object tagged "uiParent" (null without one).
    std::function<Engine::Transform*()> GetUIParent;

    // Local settings of the audio switches (default: both on, kept in memory).
    std::function<bool(bool music)> GetAudioSetting;
    std::function<void(bool open, bool music)> ChangeAudioSetting;

    // "退出" of the application-update dialog (default: the application quits).
    std::function<void()> QuitGame;
    // "重新下载": shows the loading screen and starts the download again (default: exactly that).
    std::function<void()> InitGame;

private:
    bool musicOn_ = true;
    bool effectOn_ = true;
};

}  // namespace Velmora
