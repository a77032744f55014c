#include "assets/AssetProviders.h"

#include <memory>

#include "assets/LoadingMng.h"
#include "assets/QDownHelp.h"
#include "assets/QFileSystem.h"
#include "assets/QLoad.h"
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
    Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) override {
        auto tpl = QLoad::LoadGo(group, name);
        return tpl ? *tpl : Engine::ObjectTemplate();
    }
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType group, const std::string& name) override {
        return QLoad::LoadSprite(group, name);
    }
};
}  // namespace

void InstallAssetProviders() {
    AppServices& app = AppHooks();
    app.loading = std::make_shared<LoadingProvider>();
    app.downHelp = std::make_shared<DownloadProvider>();
    app.load = std::make_shared<LoadProvider>();
    QFileSystem::SetSecretKey(QApp::SecretKey());
    Engine::AssetBundles::SetDownloadRoot(QFileSystem::LocalPlatformPath());
    TplTool::Instance().SetTextSource(std::make_shared<TplBundleTextSource>());
}

}  // namespace Velmora
