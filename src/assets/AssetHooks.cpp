/*
 * Fills the asset layer's hooks with defaults that forward to the app core's singletons and to the
 * template store. Each lambda looks its target up when called, so building the hooks creates none
 * of those singletons. The guide, dialog and spine hooks start as empty lambdas rather than unset
 * functions, because calling an unset std::function throws.
 */
#include "assets/AssetHooks.h"

#include "core/AppServices.h"
#include "core/Hooks.h"
#include "core/QApp.h"
#include "core/QGameSetupSingleton.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "core/XLuaMng.h"
#include "templates/TplTool.h"

namespace Velmora {

AssetHooks::AssetHooks() {
    GetExtraBundleNames = [](eSceneType scene) { return XLuaMng::Instance().GetExtraBundleNames(scene); };
    ClearGuideScene = [] {};
    ClearDialogUI = [] {};
    ClearTemplates = [] { TplTool::Instance().ClearInfo(); };
    ClearSpineScene = [] {};
    GCCollect = [] { QApp::SelfGCCollect(); };
    ClearAllUI = [] { QUISingleton::Instance().ClearAllGo(); };
    IsReviewing = [] { return QApp::IsReviewing(); };
    GetSuitScale = [] { return QApp::GetSuitScale(); };
    GetUIParent = [] { return QTool::GetUIParent(); };
    GetAudioSetting = [](bool music) { return QGameSetupSingleton::Instance().GetAudioSetting(music); };
    ChangeAudioSetting = [](bool open, bool music) { QGameSetupSingleton::Instance().ChangeAudioSetting(open, music); };
    // The SDK is told of the quit before it is asked for permission; if it refuses, nothing
    // further happens here.
    QuitGame = [] {
        AppServices& app = AppHooks();
        app.SdkStartQuitGame();
        if (app.SdkCanQuitGame()) app.SdkRealQuitGame();
    };
    InitGame = [] { QApp::Instance().InitGame(); };
}

namespace {
// The singleton goes with the test kit's reset of every singleton.
const Hooks::Owner<AssetHooks> kAssetHooks{&AssetHooks::Instance, nullptr, nullptr};
}  // namespace

}  // namespace Velmora
