#pragma once
// What the app core asks of the layers above it (asset layer, message layer, player data, login,
// platform bridge, run, guide, mech mode), as replaceable services with neutral defaults. The client's
// start-up installs the real providers (src/app); tests install recording doubles and call
// ResetAppServices().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AppTypes.h"
#include "core/Hooks.h"

namespace Engine {
class ObjectTemplate;
struct Sprite;
class GameObject;
class Transform;
}  // namespace Engine

namespace Velmora {

// The loading screen of the asset layer.
class ILoadingMng {
public:
    virtual ~ILoadingMng() = default;
    // Builds the loading screen once.
    virtual void Init() = 0;
    // Shows it in front of everything with a new tip; kind and id choose its picture; with
    // resetProgress the bar is 0 and reads "0%".
    virtual void StartLoading(bool resetProgress, int kind, int id) = 0;
    // value 0..1; an empty text shows the whole percentage.
    virtual void UpdateProgress(float value, const std::string& text) = 0;
};

// The hot-update downloader of the asset layer.
class IQDownHelp {
public:
    virtual ~IQDownHelp() = default;
    // Brings the downloadable files up to date, then calls onDone. A failed file shows the retry
    // dialog, whose button runs QApp::InitGame again (and so StartDown again).
    virtual void StartDown(std::function<void()> onDone) = 0;
};

// The cached loads of the asset layer (QLoad).
class IQLoad {
public:
    virtual ~IQLoad() = default;
    // The object template of the group's bundle, or an empty template.
    virtual Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) = 0;
    // The sprite, or null.
    virtual std::shared_ptr<Engine::Sprite> LoadSprite(eABType group, const std::string& name) = 0;
    // The text of a text asset, or nothing.
    virtual std::optional<std::string> LoadTex(eABType group, const std::string& name) {
        (void)group;
        (void)name;
        return std::nullopt;
    }
};

// Neutral defaults: no loading screen, nothing to download (finished at once), and loads straight
// from the engine's bundles by the group's bundle path (no cache).
class NullLoadingMng : public ILoadingMng {
public:
    void Init() override {}
    void StartLoading(bool, int, int) override {}
    void UpdateProgress(float, const std::string&) override {}
};
class NoDownload : public IQDownHelp {
public:
    void StartDown(std::function<void()> onDone) override;
};
class BundleQLoad : public IQLoad {
public:
    Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) override;
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType group, const std::string& name) override;
    std::optional<std::string> LoadTex(eABType group, const std::string& name) override;
};

using NetBody = nlohmann::ordered_json;

struct AppServices {
    VELMORA_HOOKS_OF(AppServices, "AppHooks", core);
    // ---- asset layer ----
    VELMORA_HOOK(assets, loading, std::shared_ptr<ILoadingMng>);
    VELMORA_HOOK(assets, downHelp, std::shared_ptr<IQDownHelp>);
    VELMORA_HOOK(assets, load, std::shared_ptr<IQLoad>);

    // ---- message layer ----
    // Sends a request; a null body sends an empty body.
    VELMORA_HOOK(net, RequireInfo, std::function<void(const std::string& name, const NetBody* body, bool showWait)>);
    // Registers a reply handler; replace false adds it beside those already registered.
    VELMORA_HOOK(net, OpEvent, std::function<void(const std::string& name, std::function<void(const NetBody&)> handler, bool replace)>);
    // A reply handler added for an owner, and removed again by that owner when it ends.
    VELMORA_HOOK(net, OpOwnedEvent, std::function<void(const std::string& name, const void* owner, std::function<void(const NetBody&)> handler)>);
    VELMORA_HOOK(net, RemoveOwnedEvent, std::function<void(const std::string& name, const void* owner)>);
    VELMORA_HOOK(net, NetConnectAgain, std::function<void(std::function<void(bool)> callback)>);
    VELMORA_HOOK(net, IsConnected, std::function<bool()>);
    VELMORA_HOOK(net, WaitHide, std::function<void()>);
    // Whether the network is reachable.
    VELMORA_HOOK(self, NetReachable, std::function<bool()>);

    // ---- player data ----
    VELMORA_HOOK(player, GetCheckTips, std::function<bool(int checkType)>);
    VELMORA_HOOK(player, SetCheckTips, std::function<void(int checkType, bool value)>);
    VELMORA_HOOK(player, PlayerId, std::function<std::string(const JsonPlayerModel&)>);
    // A held weapon's battle description, battles of cool-down left and whether it can be used now;
    // false when the player does not hold it.
    struct WeaponTip {
        std::string desc;
        int curCdCool = 0;
        bool canUse = false;
    };
    VELMORA_HOOK(items, GetWeaponTip, std::function<bool(int weaponId, WeaponTip& out)>);

    // ---- login and platform bridge ----
    VELMORA_HOOK(login, LoginInitGame, std::function<void()>);
    // The login request body kept from the last login (null before any).
    VELMORA_HOOK(login, LoginGetUserInfo, std::function<const NetBody*()>);
    VELMORA_HOOK(login, SdkInit, std::function<void()>);
    VELMORA_HOOK(login, SdkStartQuitGame, std::function<void()>);
    VELMORA_HOOK(login, SdkCanQuitGame, std::function<bool()>);
    VELMORA_HOOK(login, SdkRealQuitGame, std::function<void()>);

    // ---- display texts ----
    // The keyed text shown on the first back press ("双击退出游戏" in the region's text).
    VELMORA_HOOK(text, ExitGameText, std::function<std::string()>);

    // ---- mech mode ----
    VELMORA_HOOK(mech, RobotMngInit, std::function<void()>);

    // ---- run, battle, guide, cards ----
    VELMORA_HOOK(runui, RunMapScreenActive, std::function<bool()>);  // the run's map screen is showing
    VELMORA_HOOK(run, OnDreaming, std::function<bool()>);  // a run is in progress
    VELMORA_HOOK(battle, IsBattling, std::function<bool()>);
    VELMORA_HOOK(guide, DialogHideInfo, std::function<void()>);
    // The member name of a map-event effect kind ("" when unknown), the run's food type name ("Meat",
    // "Ice", "Water") and whether the run's faction spends Mp.
    VELMORA_HOOK(map, MapEffectName, std::function<std::string(int kind)>);
    VELMORA_HOOK(run, RunFoodTypeName, std::function<std::string()>);
    VELMORA_HOOK(run, RunPlayerIsMp, std::function<bool()>);
    VELMORA_HOOK(cards, ClearBattleCache, std::function<void()>);

    // ---- script layer ----
    // The extra panels the script layer lists for a group (none by default).
    VELMORA_HOOK(self, ExtraPrefabNames, std::function<std::vector<std::string>(eABType group)>);

    // ---- scene controllers, by scene type ----
    // The controller of a scene (created on first use by its provider). Defaults: stand-ins that
    // log their Enter and Exit.
    VELMORA_HOOK(assets, SceneCtr, std::function<ISceneCtr*(eSceneType)>);
};

AppServices& AppHooks();
void ResetAppServices();

// A stand-in scene controller: logs "<name>.Enter" and "<name>.Exit".
class LoggingSceneCtr : public ISceneCtr {
public:
    explicit LoggingSceneCtr(std::string name) : name_(std::move(name)) {}
    void Enter(SceneDataPtr _Data) override;
    void Exit() override;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// The controller names of the scenes ("LoginMng", "GameMng", ...); "" for None.
std::string_view SceneCtrName(eSceneType type);

}  // namespace Velmora
