/*
 * Connects the asset layer to the app core: thin adapters forward the core's loading, download and
 * load interfaces to the asset singletons and static loaders. Installing them also sets the file
 * key, the bundle download root and the template text source, and supplies scene controllers on
 * demand. Entering such a controller requests the scene's bundles, and the completion callback
 * closes the loading screen.
 */
#include "assets/AssetProviders.h"

#include <array>
#include <memory>

#include "assets/LoadingMng.h"
#include "assets/QDownHelp.h"
#include "assets/QFileSystem.h"
#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "assets/TplBundleTextSource.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "engine/Assets.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {
class LoadingProvider : public ILoadingMng {
public:
    void Init() override { LoadingMng::Instance().Init(); }
    void StartLoading(bool resetProgress, int kind, int id) override {
        LoadingMng::Instance().StartLoading(resetProgress, kind, id);
    }
    void UpdateProgress(float value, const std::string& text) override {
        LoadingMng::Instance().UpdateProgress(value, text);
    }
};

class DownloadProvider : public IQDownHelp {
public:
    void StartDown(std::function<void()> onDone) override { QDownHelp::Instance().StartDown(std::move(onDone)); }
};

class LoadProvider : public IQLoad {
public:
    // A failed load becomes a default-constructed template, since this interface has no empty
    // optional to return.
    Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) override {
        auto tpl = QLoad::LoadGo(group, name);
        return tpl ? *tpl : Engine::ObjectTemplate();
    }
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType group, const std::string& name) override {
        return QLoad::LoadSprite(group, name);
    }
    std::optional<std::string> LoadTex(eABType group, const std::string& name) override {
        auto text = QLoad::LoadTex(group, name);
        if (!text) return std::nullopt;
        return text->text();
    }
};
}  // namespace

void SceneResCtr::Enter(SceneDataPtr _Data) {
    if (type_ == eSceneType::Login) QNormalAssetMng::Instance().Init(nullptr);
    // The tutorial battle loads the Dream scene's bundle groups; type_ itself stays unchanged.
    const eSceneType groups = type_ == eSceneType::TutorialBattling ? eSceneType::Dream : type_;
    QResourceMng::Instance().LoadScenesRes(groups, [] {
        LoadingMng::Instance().UpdateProgress(1.0f, "");
        LoadingMng::Instance().HideLoading();
    }, 2);
    LoggingSceneCtr::Enter(std::move(_Data));
}

void InstallAssetProviders() {
    AppServices& app = AppHooks();
    app.loading = std::make_shared<LoadingProvider>();
    app.downHelp = std::make_shared<DownloadProvider>();
    app.load = std::make_shared<LoadProvider>();
    QFileSystem::SetSecretKey(QApp::SecretKey());
    Engine::AssetBundles::SetDownloadRoot(QFileSystem::LocalPlatformPath());
    TplTool::Instance().SetTextSource(std::make_shared<TplBundleTextSource>());
    // std::function needs a copyable callable and an array of unique_ptr is not, so the lambda
    // holds it through a shared_ptr. Copies of the lambda share the same controllers, which die
    // with the last copy.
    auto standIns = std::make_shared<std::array<std::unique_ptr<SceneResCtr>, 7>>();
    app.SceneCtr = [standIns](eSceneType type) -> ISceneCtr* {
        const int i = static_cast<int>(type);
        // Slots are indexed by the enum value, so slot 0 stays empty: type 6 uses the last slot,
        // while 0 or 7 gives null.
        if (i < 1 || i > 6) return nullptr;
        auto& slot = (*standIns)[static_cast<size_t>(i)];
        // Built on first request and reused after; the caller gets a non-owning pointer.
        if (!slot) slot = std::make_unique<SceneResCtr>(type, std::string(SceneCtrName(type)));
        return slot.get();
    };
}

}  // namespace Velmora
