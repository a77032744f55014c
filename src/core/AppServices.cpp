#include "core/AppServices.h"

#include <array>

#include <nlohmann/json.hpp>

#include "core/CoreText.h"
#include "core/Singleton.h"
#include "core/XLuaMng.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace Velmora {

namespace {
// Indexed by the numeric value of eABType, so the order must follow the enum: Guide is 37 and
// entry 37 is "guide/data". Entry 0 stands for None. A new group needs its path at the same
// position and a larger array size; an entry left out at the end would compile as a null pointer,
// which AbTypePath cannot turn into a string_view.
constexpr std::array<const char*, 63> kAbPaths = {
    "",
    "login/prefab", "login/sprite", "login/spine", "dream/prefab", "dream/sprite/common",
    "dream/sprite/eventicon", "dream/sprite/buff", "dream/sprite/texanim", "dream/spine",
    "dreamandgame/sprite/bullet", "dreamandgame/sprite/hit", "game/anim", "game/prefab", "game/sprite/common",
    "game/sprite/event", "game/sprite/firsttopup", "unlesslogin/sprite/deng", "game/sprite/robotanim",
    "game/sprite/sect", "game/sprite/fuwen", "unlesslogin/sprite/topup", "dreamandgame/sprite/heromai",
    "dreamandgame/sprite/heroseniormai", "game/commonspine", "dreamandgame/anim", "dreamandgame/prefab",
    "dreamandgame/sprite/common", "dreamandgame/spine/common", "unlesslogin/sprite/hero/fang",
    "unlesslogin/sprite/hero/yuan", "unlesslogin/sprite/hero/buou", "unlesslogin/sprite/item",
    "dreamandgame/sprite/weapon", "dreamandgame/sprite/heroshow", "dreamandgame/sprite/card", "unlesslogin/tpl",
    "guide/data", "common/prefab", "common/sprite", "common/font", "common/hotfix", "robot/prefab",
    "robot/sprite/common", "robot/sprite/buff", "robot/sprite/rorateanim", "robotandgame/sprite/skill",
    "robot/sprite/specialanim", "robot/spine/common", "sound", "draw/prefab", "draw/spine", "draw/sprite",
    "robotandgame/prefab", "robotandgame/spine/common", "robotandgame/sprite/common", "unlesslogin/anim",
    "unlesslogin/prefab", "unlesslogin/spine", "unlesslogin/sprite/common", "unlesslogin/sprite/texanim",
    "unlesslogin/sprite/avatar", "unlesslogin/sprite/avatarbighead",
};

// Null for a group without a path. A bundle that is already loaded is reused, and Load is called
// only when GetLoaded finds none.
std::shared_ptr<Engine::AssetBundle> GroupBundle(eABType group) {
    std::string_view path = AbTypePath(group);
    if (path.empty()) return nullptr;
    if (auto loaded = Engine::AssetBundles::GetLoaded(path)) return loaded;
    return Engine::AssetBundles::Load(path);
}

// Empty until AppHooks creates the object, and empty again after the registered reset.
// ResetAppServices tests it directly so that a reset does not create the services.
std::unique_ptr<AppServices>& Slot() {
    static std::unique_ptr<AppServices> s;
    return s;
}

// Runs on a new object and again on one that has providers installed, so each service of the
// struct must be assigned here; one left out would keep its installed provider after
// ResetAppServices.
void FillDefaults(AppServices& s) {
    s.loading = std::make_shared<NullLoadingMng>();
    s.downHelp = std::make_shared<NoDownload>();
    s.load = std::make_shared<BundleQLoad>();
    s.RequireInfo = [](const std::string& name, const NetBody*, bool) {
        Engine::Log::Warning("no message layer: " + name + " not sent");
    };
    s.OpEvent = [](const std::string&, std::function<void(const NetBody&)>, bool) {};
    s.OpOwnedEvent = [](const std::string&, const void*, std::function<void(const NetBody&)>) {};
    s.RemoveOwnedEvent = [](const std::string&, const void*) {};
    s.NetConnectAgain = [](std::function<void(bool)> cb) {
        // Answers at once with failure, inside the call, so a caller waiting for the result is not
        // left hanging.
        if (cb) cb(false);
    };
    s.IsConnected = [] { return false; };
    s.WaitHide = [] {};
    s.NetReachable = [] { return true; };
    s.GetCheckTips = [](int) { return false; };
    s.SetCheckTips = [](int, bool) {};
    s.PlayerId = [](const JsonPlayerModel&) { return std::string(); };
    // False means the weapon is not held, and the out record is left untouched.
    s.GetWeaponTip = [](int, AppServices::WeaponTip&) { return false; };
    s.LoginInitGame = [] {};
    s.LoginGetUserInfo = []() -> const NetBody* { return nullptr; };
    s.SdkInit = [] {};
    s.SdkStartQuitGame = [] {};
    s.SdkCanQuitGame = [] { return true; };
    // Unlike the other platform defaults this one acts: it ends the application even with no
    // bridge installed.
    s.SdkRealQuitGame = [] { Engine::Application::Quit(); };
    s.ExitGameText = [] { return CoreText::GetText("双击退出游戏"); };
    s.RobotMngInit = [] {};
    s.RunMapScreenActive = [] { return false; };
    s.OnDreaming = [] { return false; };
    s.IsBattling = [] { return false; };
    s.DialogHideInfo = [] {};
    s.MapEffectName = [](int) { return std::string(); };
    s.RunFoodTypeName = [] { return std::string("Meat"); };
    s.RunPlayerIsMp = [] { return false; };
    // The script layer is part of the core: its lists are the real ones.
    s.ExtraPrefabNames = [](eABType group) {
        auto names = XLuaMng::Instance().GetExtraPrefabNames(group);
        // A null result becomes an empty list, so callers can loop over it without a check.
        return names ? *names : std::vector<std::string>{};
    };
    s.ClearBattleCache = [] {};
    // Shared because std::function needs a copyable callable and an array of unique_ptr is not
    // one; copies of the hook therefore hand out the same controllers. Seven places let the scene
    // value serve as the index, with place 0 unused.
    auto standIns = std::make_shared<std::array<std::unique_ptr<LoggingSceneCtr>, 7>>();
    s.SceneCtr = [standIns](eSceneType type) -> ISceneCtr* {
        const int i = static_cast<int>(type);
        if (i < 1 || i > 6) return nullptr;
        auto& slot = (*standIns)[static_cast<size_t>(i)];
        if (!slot) slot = std::make_unique<LoggingSceneCtr>(std::string(SceneCtrName(type)));
        return slot.get();
    };
}
}  // namespace

std::string_view AbTypePath(eABType type) {
    const int i = static_cast<int>(type);
    // The last valid value is 62, one below the table size; 0, negative values and 63 upwards give
    // an empty view.
    if (i < 1 || i >= static_cast<int>(kAbPaths.size())) return {};
    return kAbPaths[static_cast<size_t>(i)];
}

std::string_view SceneCtrName(eSceneType type) {
    switch (type) {
        case eSceneType::Login: return "LoginMng";
        case eSceneType::Game: return "GameMng";
        case eSceneType::Dream: return "DreamMapMng";
        case eSceneType::Robot: return "RobotMng";
        case eSceneType::Draw: return "DrawMng";
        case eSceneType::TutorialBattling: return "TutorialLevelMng";
        default: return {};
    }
}

void NoDownload::StartDown(std::function<void()> onDone) {
    // The callback runs before StartDown returns, so callers must be ready for it by the time they
    // make the call.
    if (onDone) onDone();
}

// A missing bundle and a missing asset both give an empty template; callers detect failure by
// testing for that.
Engine::ObjectTemplate BundleQLoad::LoadGo(eABType group, const std::string& name) {
    auto bundle = GroupBundle(group);
    if (!bundle) return {};
    auto tpl = bundle->LoadAsset<Engine::ObjectTemplate>(name);
    return tpl ? *tpl : Engine::ObjectTemplate{};
}

std::shared_ptr<Engine::Sprite> BundleQLoad::LoadSprite(eABType group, const std::string& name) {
    auto bundle = GroupBundle(group);
    return bundle ? bundle->LoadAsset<Engine::Sprite>(name) : nullptr;
}

std::optional<std::string> BundleQLoad::LoadTex(eABType group, const std::string& name) {
    auto bundle = GroupBundle(group);
    auto text = bundle ? bundle->LoadAsset<Engine::TextAsset>(name) : nullptr;
    // Nothing means the bundle or asset was not found; an asset that exists but holds no text
    // still returns an empty string.
    if (!text) return std::nullopt;
    return text->text();
}

void LoggingSceneCtr::Enter(SceneDataPtr) { Engine::Log::Info(name_ + ".Enter"); }
void LoggingSceneCtr::Exit() { Engine::Log::Info(name_ + ".Exit"); }

AppServices& AppHooks() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<AppServices>();
        FillDefaults(*slot);
        // The registered callback destroys the object, which ends references obtained earlier. The
        // next AppHooks call builds a new one with defaults and registers the callback again.
        Detail::RegisterSingletonReset([] { Slot().reset(); });
    }
    return *slot;
}

// Refills the existing object in place, so references from AppHooks stay valid. Without an object
// there is nothing to do, as AppHooks will start from the defaults.
void ResetAppServices() {
    if (Slot()) FillDefaults(*Slot());
}

namespace {
const Hooks::Owner<AppServices> kAppHooks{&AppHooks, &FillDefaults, &ResetAppServices};

// The controller of each scene: the defaults (and the asset layer's loading stand-ins) only log.
bool SceneCtrIsStandIn(eSceneType type) {
    ISceneCtr* c = AppHooks().SceneCtr ? AppHooks().SceneCtr(type) : nullptr;
    return !c || dynamic_cast<LoggingSceneCtr*>(c) != nullptr;
}
const Hooks::Slot kLoginScene{"AppHooks.SceneCtr.Login", "login", "core", [] { return SceneCtrIsStandIn(eSceneType::Login); }, nullptr};
const Hooks::Slot kGameScene{"AppHooks.SceneCtr.Game", "run", "core", [] { return SceneCtrIsStandIn(eSceneType::Game); }, nullptr};
const Hooks::Slot kDreamScene{"AppHooks.SceneCtr.Dream", "run", "core", [] { return SceneCtrIsStandIn(eSceneType::Dream); }, nullptr};
const Hooks::Slot kRobotScene{"AppHooks.SceneCtr.Robot", "mech", "core", [] { return SceneCtrIsStandIn(eSceneType::Robot); }, nullptr};
const Hooks::Slot kDrawScene{"AppHooks.SceneCtr.Draw", "commerce", "core", [] { return SceneCtrIsStandIn(eSceneType::Draw); }, nullptr};
const Hooks::Slot kTutorialScene{"AppHooks.SceneCtr.TutorialBattling", "guide", "core",
                                 [] { return SceneCtrIsStandIn(eSceneType::TutorialBattling); }, nullptr};
}  // namespace

}  // namespace Velmora
