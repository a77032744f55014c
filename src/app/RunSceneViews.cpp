#include "app/RunSceneViews.h"

#include <memory>

#include "assets/LoadingMng.h"
#include "assets/QResourceMng.h"
#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/QApp.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/Log.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/DreamlandSceneView.h"
#include "run/DreamlandUICtr.h"
#include "run/GameMng.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

class EngineDreamMapView : public DreamlandSceneView {
public:
    void LoadScenesRes(std::function<void(float)>, std::function<void()> done) override {
        QResourceMng::Instance().LoadScenesRes(eSceneType::Dream, done, 2);
    }
    void LoadPanels(std::function<void(float)> progress, std::function<void()> done) override {
        QUISingleton::Instance().LoadABProgrss(eSceneType::Dream, std::move(progress), std::move(done));
    }
    void HideLoading() override { LoadingMng::Instance().HideLoading(); }
    void ShowToast(const std::string& text) override { QMoveInfoMng::Instance().ShowInfo(text); }
    void ShowApInfo(int amount) override { QMoveInfoMng::Instance().ShowApInfo(amount); }
};

class EngineGameView : public IGameView {
public:
    void LoadScenesRes(std::function<void(float)>, std::function<void()> done) override {
        QResourceMng::Instance().LoadScenesRes(eSceneType::Game, done, 2);
    }
    void LoadTemplates(std::function<void(float)> progress, std::function<void()> done) override {
        TplTool::Instance().StartLoading(std::move(progress), std::move(done));
    }
    void LoadPanels(std::function<void(float)> progress, std::function<void()> done) override {
        QUISingleton::Instance().LoadABProgrss(eSceneType::Game, std::move(progress), std::move(done));
    }
    // The home screen stands in until it exists: the loading screen goes away.
    void OpenHome() override {
        LoadingMng::Instance().HideLoading();
        Engine::Log::Info("GameMng: home screen");
    }
    void ShowToast(const std::string& text) override { QMoveInfoMng::Instance().ShowInfo(text); }
};

}  // namespace

void InstallRunSceneControllers() {
    DreamPlayerMng::Instance().SetMapRun(&DreamMapMng::Instance());
    DreamMapMng::Instance().SetView(std::make_shared<EngineDreamMapView>());
    GameMng::Instance().SetView(std::make_shared<EngineGameView>());
    auto enter = [](eSceneType t, SceneDataPtr d) {
        if (auto* root = Engine::FindObjectOfType<QApp>()) root->EnterScene(t, std::move(d));
    };
    DreamMapHooks().EnterScene = enter;
    GameMngHooks().EnterScene = enter;
    DreamMapHooks().ClockTicks = [] { return QApp::GetNowTime(false).SerialSeconds() * 10000000LL; };
    DreamMapHooks().RangeInt = [](int count) { return QTool::RangeInt(count); };
    DreamMapHooks().RealEnterDreamGate = [](std::shared_ptr<IDreamData> r) { GameMng::Instance().RealEnterDream(std::move(r)); };
    auto& app = AppHooks();
    auto previous = app.SceneCtr;
    app.SceneCtr = [previous](eSceneType type) -> ISceneCtr* {
        if (type == eSceneType::Game) return &GameMng::Instance();
        if (type == eSceneType::Dream) return &DreamMapMng::Instance();
        return previous ? previous(type) : nullptr;
    };
    app.OnDreaming = [] { return DreamMapMng::Instance().OnDreaming(); };
    // A lost end reply must not block ending once the connection is back.
    auto connect = app.NetConnectAgain;
    app.NetConnectAgain = [connect](std::function<void(bool)> cb) {
        auto done = [cb = std::move(cb)](bool ok) {
            if (ok) DreamMapMng::Instance().OnReconnected();
            if (cb) cb(ok);
        };
        if (connect) connect(done);
        else done(false);
    };
    // The run scene window, its background map and the frame lists through the asset layer.
    RegisterRunSceneComponents();
    RunSceneHooks().LoadGoByPath = [](const std::string& bundle, const std::string& name) {
        auto t = QLoad::LoadGo(bundle, name);
        return t ? *t : Engine::ObjectTemplate{};
    };
    RunSceneHooks().LoadSprites = [](eABType group) { return QLoad::LoadSprites(group); };
}

}  // namespace Velmora
