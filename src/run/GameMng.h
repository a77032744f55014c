#pragma once
// The main game scene's controller: its loading sequence, the server's pushes of holdings applied to
// the player data and announced on the event bus, and the gates every run passes before the run scene.
// Loading steps, panels and dialogs go through a replaceable view whose neutral default completes
// every step at once and shows nothing.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppTypes.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "core/Hooks.h"

namespace Velmora {

namespace Json {
using Value = nlohmann::ordered_json;
}

class IDreamData;
class JsonItemModel;
class JsonMapModel;

class IGameView {
public:
    virtual ~IGameView() = default;
    virtual void LoadScenesRes(std::function<void(float)> progress, std::function<void()> done);
    virtual void LoadTemplates(std::function<void(float)> progress, std::function<void()> done);
    virtual void LoadPanels(std::function<void(float)> progress, std::function<void()> done);
    // The home screen (a stand-in until the home screen exists).
    virtual void OpenHome() {}
    // Reopens the mode selection the player came from.
    virtual void ResumeModeSelect(const GameData& data) { (void)data; }
    virtual void ShowToast(const std::string& text) { (void)text; }
    // The common reward popup with what was won: items, map items, mech equipment and avatars, as JSON
    // lists.
    virtual void ShowReward(const Json::Value& items, const Json::Value& maps, const Json::Value& equips,
                            const Json::Value& avatars) {
        (void)items, (void)maps, (void)equips, (void)avatars;
    }
    // The common reward popup with goods just added to the holdings (runes, reform stones).
    virtual void ShowGoods(const std::vector<std::shared_ptr<JsonItemModel>>& goods) { (void)goods; }
    // The energy-short popup; bought runs after a purchase.
    virtual void ShowApLess(std::shared_ptr<IDreamData> request, std::function<void()> bought) {
        (void)request, (void)bought;
    }
    // A confirm dialog with two buttons (cancel only closes it).
    virtual void ShowConfirm(const std::string& text, const std::string& okText, const std::string& cancelText,
                             std::function<void()> ok) {
        (void)text, (void)okText, (void)cancelText, (void)ok;
    }
    // The floor picker up to a highest floor; picked gets the chosen floor.
    virtual void OpenFloorPicker(int maxFloor, std::function<void(int)> picked) { (void)maxFloor, (void)picked; }
    // The newcomer-task panel after its teaching battle.
    virtual void OpenNewbeeTaskAfterTeach() {}
    // A one-button dialog whose background catches taps; the button runs its action.
    virtual void ShowNotice(const std::string& text, const std::string& buttonText, std::function<void()> action) {
        (void)text, (void)buttonText, (void)action;
    }
    // New mail arrived while the home screen is open: its mail marker (and an open mail panel) follow.
    virtual void MailArrived() {}
    // The first area's progress rose by one step (to 1, 2 or 3): reported to the platform's analytics.
    virtual void TrackProgressStep(int progress) { (void)progress; }
};

class GameMng : public Singleton<GameMng>, public ISceneCtr {
    friend class Singleton<GameMng>;
    GameMng();

public:
    bool inited = false;
    std::shared_ptr<GameData> data;
    bool homeOpen = false;
    // Engine time at the end of the previous entry, and the minutes after which an entry re-checks
    // the content version.
    float preExitTimer = -1.0f;
    int checkTime = 5;
    Engine::RoutineHandle corCheckVersion;

    void SetView(std::shared_ptr<IGameView> view);
    IGameView& View() const { return *view_; }

    void Enter(SceneDataPtr _Data) override;
    void Exit() override;
    void Init();
    void RegisterServerEvent();
    // Back to the Login scene (from the platform's login and logout callbacks); the connection closes.
    void EnterLogin(bool isFromGame);
    void CheckVersion();

    // ---- run gates ----
    int GetNeedAp(const IDreamData& request) const;
    // The energy a treasure-map run costs: the map's star + 1, less hero 62's talent, never below 0 (the
    // map panels show the same cost).
    static int GetMapNeedAp(const JsonMapModel& map);
    void WantStartDream(std::shared_ptr<IDreamData> request);
    void EnterDreamCheckWeaponDu(std::shared_ptr<IDreamData> request);
    void RealEnterDream(std::shared_ptr<IDreamData> request);
    void enterDream(std::shared_ptr<IDreamData> request);
    int GetWeaponDu(const IDreamData& request) const;

    // The handler of a push (registered by RegisterServerEvent); for tests and the table.
    static const std::vector<std::pair<std::string, std::function<void(const Json::Value&)>>>& PushTable();

private:
    void RealEnterFinsh();
    void SetBar(float v);
    Engine::Routine IeCheckVersion();
    std::shared_ptr<IGameView> view_;
};

// What the gates and the pushes ask of subsystems not built here (neutral defaults: nothing).
struct GameMngServices {
    VELMORA_HOOKS_OF(GameMngServices, "GameMngHooks", run);
    // Enters a scene (QApp.EnterScene).
    VELMORA_HOOK(core, EnterScene, std::function<void(eSceneType, SceneDataPtr)>);
    // The guide is told that a card was obtained.
    VELMORA_HOOK(guide, GuideGetCard, std::function<void(int cardId)>);
    // The guide runs a step of a guide group (QGuideManager.Guiding); default no.
    VELMORA_HOOK(guide, Guiding, std::function<bool(int group, int step)>);
    // The address of the online version file; empty (the default) checks nothing.
    VELMORA_HOOK(net, OnlineVersionUrl, std::function<std::string()>);
    // Whether an online version file's text is newer than the local content (false when unreadable).
    VELMORA_HOOK(net, NeedUpdate, std::function<bool(const std::string& body)>);
    // Quits the game through the platform bridge.
    VELMORA_HOOK(login, QuitGame, std::function<void()>);
};
GameMngServices& GameMngHooks();
void ResetGameMngServices();

}  // namespace Velmora
