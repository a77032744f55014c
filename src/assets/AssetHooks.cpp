#include "assets/AssetHooks.h"

#include "assets/LoadingMng.h"
#include "assets/QDownHelp.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "templates/TplTool.h"

namespace Velmora {

AssetHooks::AssetHooks() {
    GetExtraBundleNames = [](eSceneType) { return std::optional<std::vector<std::string>>(); };
    ClearGuideScene = [] {};
    ClearDialogUI = [] {};
    ClearTemplates = [] { TplTool::Instance().ClearInfo(); };
    ClearSpineScene = [] {};
    GCCollect = [] {};
    ClearAllUI = [] {};
    IsReviewing = [] { return false; };
    GetSuitScale = [] { return 1.0f; };
    GetUIParent = []() -> Engine::Transform* {
        Engine::GameObject* root = Engine::GameObject::FindWithTag("uiParent");
        return root ? root->transform() : nullptr;
    };
    GetAudioSetting = [this](bool music) { return music ? musicOn_ : effectOn_; };
    ChangeAudioSetting = [this](bool open, bool music) { (music ? musicOn_ : effectOn_) = open; };
    QuitGame = [] { Engine::Application::Quit(); };
    InitGame = [] {
        LoadingMng::Instance().Init();
        LoadingMng::Instance().StartLoading(true, -1, -1);
        QDownHelp::Instance().StartDown(QDownHelp::Instance().delFinsh);
    };
}

}  // namespace Velmora
