/*
 * Drives the application from start-up to quit. Awake runs Init, which seeds the clock and
 * registers the time reply, then InitGame, whose finished download leads to DownloadFinish and the
 * Login scene. EnterScene sets type and nowCtr, and type in turn decides whether time requests are
 * sent, what the back key does and how BreakLogin reconnects. curTimer is a clock value, ticked
 * locally and overwritten by server replies. A failed reconnect returns through RefreshPlayData to
 * the ConnectAgain dialog unless quitApp is set.
 */
#include "core/QApp.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/CoreText.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/CrashReporter.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/UI.h"

namespace Velmora {

namespace {
float ScreenRatio() {
    const int h = Engine::Screen::height();
    // A zero height gives ratio 0, which avoids the division and makes IsPad true.
    if (h <= 0) return 0.0f;
    return static_cast<float>(Engine::Screen::width()) / static_cast<float>(h);
}

std::int64_t DeviceNow() {
    return QApp::deviceClock ? QApp::deviceClock() : static_cast<std::int64_t>(std::time(nullptr));
}
}  // namespace

void QApp::ResetShared() {
    scale = -1.0f;
    curTimer = 0;
    isReviewing = false;
    httpUrlOverride.clear();
    deviceClock = nullptr;
    startOnAwake = true;
}

// ---------------------------------------------------------------- start-up

void QApp::Awake() {
    // The shared clock and scale go with the instance when the test kit drops the world.
    Detail::RegisterSingletonReset([] { ResetShared(); });
    // The reset is registered before this return, so the shared fields are covered even when
    // start-up is switched off.
    if (!startOnAwake) return;
    Init();
    InitGame();
}

void QApp::Init() {
    // A second call returns here, so the tick routine starts and the reply handler is registered
    // once per instance.
    if (inited_) return;
    inited_ = true;
    breakInfo = {CoreText::GetText("感受不到江湖的气息"), CoreText::GetText("与江湖的感应渐渐微弱")};
    Engine::Application::SetTargetFrameRate(30);
    AppHooks().loading->Init();
    const float match = IsPad() ? 0.0f : 1.0f;
    if (auto* root = QTool::GetRootScaler()) root->matchWidthOrHeight = match;
    if (auto* guide = QTool::GetGuideScaler()) guide->matchWidthOrHeight = match;
    // The server clock: the device clock until the first time reply.
    curTimer = TranTime(UnixToLocal(DeviceNow()));
    StartCoroutine(TickRoutine());
    Engine::Ref<QApp> self(this);
    AppHooks().OpEvent(
        "GetServerTimeRes",
        [self](const nlohmann::ordered_json& reply) {
            if (self) self->CallBackUpdateTimer(reply);
        },
        false);
    Engine::CrashReporter::Init(Config::Instance().CrashAppId, false);
    Engine::CrashReporter::InstallTerminateHandler();
    Engine::Tweens::SetSafeMode(false);
}

void QApp::InitGame() {
    Engine::Log::Info("QApp.InitGame");
    QTool::ShowOrHideMask(false);
    AppHooks().loading->StartLoading(true, -1, -1);
    Engine::Ref<QApp> self(this);
    AppHooks().downHelp->StartDown([self] {
        if (self) self->DownloadFinish();
    });
}

void QApp::DownloadFinish() {
    Engine::Log::Info("QApp.DownloadFinish");
    QGameSetupSingleton::Instance().Init();
    AppHooks().RobotMngInit();
    AppHooks().SdkInit();
    EnterScene(eSceneType::Login, nullptr);
}

void QApp::SelfGCCollect() {
    // Shared pointers free at once; what is left is the engine's unused built-in resources.
    Engine::Resources::UnloadUnusedAssets();
}

// ---------------------------------------------------------------- scenes

void QApp::EnterScene(eSceneType _Type, SceneDataPtr _Data) {
    // The old controller exits while type still names its scene, and type changes before the new
    // one enters. With no controller found, type has changed all the same and nowCtr is null,
    // which the next call tolerates.
    if (nowCtr) nowCtr->Exit();
    type = _Type;
    nowCtr = AppHooks().SceneCtr(_Type);
    if (!nowCtr) {
        Engine::Log::Error("EnterScene: no controller for scene " + EnumText(_Type));
        return;
    }
    nowCtr->Enter(std::move(_Data));
}

// ---------------------------------------------------------------- screen shape

bool QApp::IsPad() { return ScreenRatio() < 1.5f; }
bool QApp::IsWidthSuit() { return ScreenRatio() < 1.775f; }
bool QApp::IsIPhone4() { return !IsPad() && IsWidthSuit(); }

Engine::Vector3 QApp::GetSuitScale() {
    // -1 marks a scale not worked out yet; afterwards the cached value is returned until
    // ResetShared. With a 1280x720 reference, a 2400x1080 screen gives 720 * 2.222 / 1280 = 1.25,
    // while a ratio below 1.775 is held at 1.
    if (scale == -1.0f) {
        Engine::Vector2 ref{1280.0f, 720.0f};
        if (auto* root = QTool::GetRootScaler()) ref = root->referenceResolution;
        scale = ref.y * ScreenRatio() / ref.x;
        if (IsWidthSuit()) scale = 1.0f;
    }
    return {scale, scale, scale};
}

// ---------------------------------------------------------------- clock

LocalDateTime QApp::GetNowTime(bool _RealLocal) {
    return _RealLocal ? UnixToLocal(DeviceNow()) : ClockToLocal(curTimer);
}

std::int64_t QApp::GetZeroTimeLong() { return TranTime(GetNowTime(false).Date()); }

std::int64_t QApp::TranTime(const LocalDateTime& time) { return LocalToClock(time); }

// Adds one per wait, so between replies the clock runs on engine time; CallBackUpdateTimer
// replaces the sum and so corrects any drift.
Engine::Routine QApp::TickRoutine() {
    for (;;) {
        co_await Engine::WaitForSeconds{1.0f};
        ++curTimer;
    }
}

Engine::Routine QApp::PollRoutine() {
    for (;;) {
        // Requests first and waits afterwards, so the first request needn't wait a minute. On the
        // Login scene the loop keeps turning but sends nothing.
        RequreUpdateTime();
        co_await Engine::WaitForSeconds{60.0f};
    }
}

void QApp::IeStartRequre() {
    // Set once and not cleared by the code here, so repeated calls don't start a second poll loop.
    // The flag also enables the request in OnApplicationPause.
    if (connectSus) return;
    connectSus = true;
    StartCoroutine(PollRoutine());
}

void QApp::RequreUpdateTime() {
    if (type == eSceneType::Login) return;
    AppHooks().RequireInfo("GetServerTimeReq", nullptr, false);
}

void QApp::CallBackUpdateTimer(const nlohmann::ordered_json& _Token) {
    auto it = _Token.find("ServerTime");
    if (it == _Token.end() || !it->is_number_integer()) {
        Engine::Log::Warning("GetServerTimeRes without an integer ServerTime");
        return;
    }
    curTimer = it->get<std::int64_t>();
}

void QApp::OnApplicationPause(bool paused) {
    const float now = Engine::Time::time();
    // Resuming asks for the time only if polling has begun and more than 10 s of engine time
    // passed since the last pause callback: 100 then 108 sends nothing, 100 then 111 does.
    if (!paused && connectSus && pauseTimer + 10.0f < now) RequreUpdateTime();
    pauseTimer = now;
}

void QApp::OnApplicationFocus(bool focused) {
    if (focused) RequreUpdateTime();
}

// ---------------------------------------------------------------- configuration

eGameType QApp::GetGameType() { return Config::Instance().GameType; }
eRegionType QApp::GetRegionType() { return Config::Instance().RegionType; }
bool QApp::IsGameType(eGameType GameType) { return GameType == GetGameType(); }
bool QApp::IsRegionType(eRegionType regionType) { return regionType == GetRegionType(); }

bool QApp::HaveSdk() {
    switch (GetGameType()) {
        case eGameType::ZhengShi:
        case eGameType::XianFeng:
        case eGameType::AndroidChannel:
        case eGameType::PingCe:
        case eGameType::RezUda: return Engine::Application::isMobilePlatform();
        default: return false;
    }
}

void QApp::SetHttpUrlOverride(std::string url) {
    // Keeps the form of the built-in addresses, which end in a slash. An empty url stays empty,
    // and GetHttpUrl then falls back to the configuration.
    if (!url.empty() && url.back() != '/') url += '/';
    httpUrlOverride = std::move(url);
}

std::string QApp::GetHttpUrl() {
    if (!httpUrlOverride.empty()) return httpUrlOverride;
    const Config& c = Config::Instance();
    if (c.GameType == eGameType::Inside) return "http://" + c.HttpHostInside + ":8887/";
    switch (c.RegionType) {
        case eRegionType::SG: return "http://" + c.HttpHostSG + ":3598/";
        case eRegionType::TW: return "http://" + c.HttpHostTW + ":3598/";
        default: return "https://" + c.HttpHostCN + ":8886/";
    }
}

std::string QApp::GetUpdateUrl() {
    switch (GetGameType()) {
        case eGameType::Dev: return "/velmora/Dev/";
        case eGameType::Version:
        case eGameType::Local:
        case eGameType::Inside: return "/vvvTest/";
        case eGameType::ZhengShi: return "/velmora/ZhengShi/";
        case eGameType::AndroidChannel:
        case eGameType::RezUda: return "/velmora/AndroidChannel/";
        case eGameType::XianFeng: return "/velmora/XianFeng/";
        case eGameType::PingCe: return "/velmora/PingCe/";
    }
    return "";
}

bool QApp::IsReviewing() { return isReviewing && Engine::Application::platform() == "iOS"; }
bool QApp::IsAndroidReviewing() { return isReviewing && Engine::Application::platform() == "Android"; }
const std::string& QApp::SecretKey() { return Config::Instance().SecretKey; }

// ---------------------------------------------------------------- back key, reconnect, quit

void QApp::Update() {
    if (Engine::Input::GetBackKeyDown()) BackKey();
}

void QApp::BackKey() {
    // Only the TW region uses the key for navigation. A case that handles the press returns; one
    // that breaks goes on to the quit steps below, for instance Game with no panel on the stack.
    if (IsRegionType(eRegionType::TW)) {
        const int n = QUISingleton::Instance().GetStackPanelCount();
        switch (type) {
            case eSceneType::Draw:
            case eSceneType::TutorialBattling: EnterScene(eSceneType::Game, nullptr); return;
            case eSceneType::Dream:
                if (AppHooks().RunMapScreenActive()) {
                    if (n < 2) EnterScene(eSceneType::Game, nullptr);
                    else QUISingleton::Instance().ClosePopupPanel(true);
                    return;
                }
                break;
            case eSceneType::Game:
                if (n > 0) {
                    QUISingleton::Instance().ClosePopupPanel(true);
                    return;
                }
                break;
            default: break;
        }
    }
    AppHooks().SdkStartQuitGame();
    if (!AppHooks().SdkCanQuitGame()) return;
    QMoveInfoMng::Instance().ShowInfo(AppHooks().ExitGameText());
    const float now = Engine::Time::time();
    // Two presses less than 1 s apart quit: 10.0 and 10.6 do, 10.0 and 11.2 only show the text
    // again. quitTime is updated after the test, or the difference would be 0 each time.
    if (now - quitTime < 1.0f) AppHooks().SdkRealQuitGame();
    quitTime = now;
}

void QApp::ConnectAgain() {
    // QuitApplication sets quitApp, so a lost connection can't put a reconnect dialog over the
    // forced quit.
    if (quitApp) return;
    const int draw = QTool::RangeInt(100);
    // The low bit picks one of the two texts, 37 giving index 1. The modulo keeps the index in
    // range if the list holds a single text, and an empty list gives an empty message.
    const std::string& message = breakInfo.empty() ? std::string() : breakInfo[static_cast<size_t>(draw & 1) % breakInfo.size()];
    Engine::Ref<QApp> self(this);
    CommonSureUICtr* dialog = CommonSureUICtr::ShowInfo(
        message, CoreText::GetText("重连"),
        [self] {
            if (self) self->BreakLogin();
        },
        true, "", nullptr, true);
    if (dialog) dialog->SetNoClick();
}

void QApp::checkConnectAgain() {
    if (!AppHooks().IsConnected()) ConnectAgain();
}

void QApp::BreakLogin() {
    // On Login the login is initialised again; elsewhere the network reconnects and reports to
    // RefreshPlayData, where a failure opens the dialog again.
    if (type == eSceneType::Login) {
        AppHooks().LoginInitGame();
        return;
    }
    Engine::Ref<QApp> self(this);
    AppHooks().NetConnectAgain([self](bool ok) {
        if (self) self->RefreshPlayData(ok);
    });
}

void QApp::RefreshPlayData(bool _Sus) {
    if (!_Sus) {
        AppHooks().WaitHide();
        ConnectAgain();
        return;
    }
    AppHooks().RequireInfo("RefreshPlayerReq", AppHooks().LoginGetUserInfo(), true);
}

void QApp::QuitApplication(const std::string& message) {
    quitApp = true;
    CommonSureUICtr* dialog = CommonSureUICtr::ShowInfo(
        message, CoreText::GetText("确定"), [] { AppHooks().SdkRealQuitGame(); }, true, "", nullptr, true);
    if (dialog) dialog->SetNoClick();
}

bool QApp::CheckHaveNet(int _State) {
    const bool reachable = AppHooks().NetReachable();
    // State 1 is the only one that tells the player; other values just get the answer.
    if (!reachable && _State == 1) QMoveInfoMng::Instance().ShowInfo(CoreText::GetText("请检查网络"));
    return reachable;
}

}  // namespace Velmora
