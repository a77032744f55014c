#pragma once
// The application root: the start-up chain from the logo scene to the Login scene, the switch between
// the logical scenes, the server clock, the screen-shape answers, the edition and region predicates,
// the back key, the reconnect dialog and the forced quit.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AppTypes.h"
#include "core/Config.h"
#include "core/LocalTime.h"
#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace Velmora {

class QApp : public MonoSingleton<QApp> {
public:
    // ---- state ----
    eSceneType type = eSceneType::None;
    ISceneCtr* nowCtr = nullptr;
    static inline float scale = -1.0f;
    static inline std::int64_t curTimer = 0;
    bool connectSus = false;
    float pauseTimer = 0.0f;
    std::vector<std::string> breakInfo;
    bool quitApp = false;
    float quitTime = 0.0f;
    static inline bool isReviewing = false;
    static inline std::string httpUrlOverride;

    // The device's clock as Unix seconds (tests replace it).
    static inline std::function<std::int64_t()> deviceClock;
    // Awake runs Init and InitGame (the start-up chain); tests that only need the object switch it off.
    static inline bool startOnAwake = true;

    // ---- engine callbacks ----
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // ---- start-up ----
    void Init();
    void InitGame();
    void DownloadFinish();
    static void SelfGCCollect();

    // ---- scenes ----
    void EnterScene(eSceneType _Type, SceneDataPtr _Data = nullptr);
    eSceneType GetCurSceneType() const { return type; }

    // ---- screen shape ----
    static bool IsPad();
    static bool IsWidthSuit();
    static bool IsIPhone4();
    static Engine::Vector3 GetSuitScale();

    // ---- server clock ----
    static std::int64_t GetNowTimeLong() { return curTimer; }
    static LocalDateTime GetNowTime(bool _RealLocal);
    static std::int64_t GetZeroTimeLong();
    static std::int64_t TranTime(const LocalDateTime& time);
    void IeStartRequre();
    void RequreUpdateTime();
    void CallBackUpdateTimer(const nlohmann::ordered_json& _Token);

    // ---- build configuration ----
    static eGameType GetGameType();
    static eRegionType GetRegionType();
    static bool IsGameType(eGameType GameType);
    static bool IsRegionType(eRegionType regionType);
    static bool HaveSdk();
    static std::string GetHttpUrl();
    // The process option that points the client at another server list (the client's --server);
    // empty: the build's address. A missing trailing "/" is added.
    static void SetHttpUrlOverride(std::string url);
    static std::string GetUpdateUrl();
    static void SetIsReviewing(bool value) { isReviewing = value; }
    static bool IsReviewing();
    static bool IsAndroidReviewing();
    // The file cipher's key of downloaded script modules (a setting of the build configuration).
    static const std::string& SecretKey();

    // ---- back key, reconnect, forced quit ----
    void BackKey();
    void ConnectAgain();
    void checkConnectAgain();
    void BreakLogin();
    void RefreshPlayData(bool _Sus);
    void QuitApplication(const std::string& message);
    static bool CheckHaveNet(int _State);

    // The test kit's fresh start for the shared fields.
    static void ResetShared();

private:
    Engine::Routine TickRoutine();
    Engine::Routine PollRoutine();
    bool inited_ = false;
};

// The first engine scene's component: shows the developer logo for 1.5 s, then loads the scene "main".
class LogoSceneCtr : public Engine::Behaviour {
public:
    static constexpr float kLogoSeconds = 1.5f;
    void Start() override;

private:
    Engine::Routine LoadMain();
};

// Registers the engine scenes "logo" and "main" (built from their object templates in the built-in
// resources, "Scenes/logo" and "Scenes/main") and the app core's component types.
void RegisterAppScenes();
void RegisterCoreComponents();

}  // namespace Velmora
