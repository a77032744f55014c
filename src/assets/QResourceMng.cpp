/*
 * Loads the asset bundles a scene needs and unloads those the next scene can do without.
 * LoadScenesRes clears the previous scene, turns the new one into groups of eABType, the groups
 * into bundle paths, and hands these to QNormalAssetMng, which adds a LoadAssetBundleHelp to load
 * them with their dependencies. Loaded bundles are recorded in one shared table, and LoadAsset and
 * LoadAssets read only from there, so a bundle has to be loaded before its assets are asked for.
 * The manifest has to be loaded before the bundles, or their dependencies are left out.
 */
#include "assets/QResourceMng.h"

#include <algorithm>

#include "assets/AssetHooks.h"
#include "assets/LoadingMng.h"
#include "assets/QAudioSingleton.h"
#include "assets/QFileSystem.h"
#include "assets/QLoad.h"
#include "assets/QPoolSingleton.h"
#include "engine/Log.h"
#include "engine/ui/LoopScrollRect.h"

namespace Velmora {

namespace {
// Holds the single table of loaded bundles, so that the static functions of the loader and the
// manager work on the same records.
struct BundleTableHolder : Singleton<BundleTableHolder> {
    friend class Singleton<BundleTableHolder>;
    LoadedBundleTable table;

private:
    BundleTableHolder() = default;
};

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Keeps the order of the types. A type outside the path table adds an empty name, which
// LoadBundleFile turns away.
void AppendPaths(std::vector<std::string>& names, const std::vector<eABType>& types) {
    for (eABType t : types) names.push_back(QResourceMng::AbPath(t));
}
void AppendGroup(std::vector<eABType>& out, const std::vector<eABType>& group) {
    out.insert(out.end(), group.begin(), group.end());
}
// Adds the bundles that the hooks name for a scene, if there are any. Loading and clearing both
// call this, so a scene's extras are released when it is left.
void AppendExtras(std::vector<std::string>& names, eSceneType scene) {
    if (auto extra = AssetHooks::Instance().GetExtraBundleNames(scene)) {
        names.insert(names.end(), extra->begin(), extra->end());
    }
}
}  // namespace

// ---- records ----

void NormalLoadedAssetBundle::Unload() {
    if (!m_AssetBundle) return;
    Engine::AssetBundles::Unload(m_AssetBundle->name(), true);
    m_AssetBundle->Unload(true);
}

// Gives up one use and returns true if that was the last one and the bundle was unloaded. With
// useCount 2 the first call leaves 1 and returns false, the second reaches 0, unloads and returns
// true.
bool SpineLoadedAssetBundle::Exit() {
    --useCount;
    if (useCount <= 0) {
        Unload();
        return true;
    }
    return false;
}

// ---- list loader ----

LoadedBundleTable& LoadAssetBundleHelp::mLoadedAssetBundles() { return BundleTableHolder::Instance().table; }

// Files the bundle under its own name(), the key that IsLoaded, Unload and LoadAsset look up. If
// that name is already there, the existing record is returned and no second one is made.
std::shared_ptr<NormalLoadedAssetBundle> LoadAssetBundleHelp::AddBundle(
    const std::shared_ptr<Engine::AssetBundle>& _Bundle) {
    auto& table = mLoadedAssetBundles();
    if (auto it = table.find(_Bundle->name()); it != table.end()) return it->second;
    auto record = std::make_shared<NormalLoadedAssetBundle>(_Bundle);
    table.emplace(_Bundle->name(), record);
    return record;
}

// Does the whole load inside this call: progress and finsh have both run by the time it returns.
// The manifest must be set beforehand.
void LoadAssetBundleHelp::Init(std::vector<std::string> _Bundles, std::function<void(float)> _DelProgress,
                               std::function<void()> _Finsh) {
    toloads = std::move(_Bundles);
    progress = std::move(_DelProgress);
    finsh = std::move(_Finsh);
    LoadAssetBundles();
}

// Appends the dependencies that are not yet in the list, so bundles that share one do not add it
// twice. Without a manifest nothing is added.
void LoadAssetBundleHelp::GetDependencies(const std::string& assetBundleName, std::vector<std::string>& _AllInfo) {
    if (!manifest) return;
    // The manifest's walk is already transitive: walking each dependency again made a long chain cost
    // far more than its length.
    for (const std::string& dep : manifest->GetAllDependencies(assetBundleName))
        if (!Contains(_AllInfo, dep)) _AllInfo.push_back(dep);
}

void LoadAssetBundleHelp::LoadAssetBundles() {
    if (!manifest) Engine::Log::Error("QNormalAssetMng: no bundle manifest, dependencies are not loaded");
    // The list grows during the walk; the bound is re-read each time.
    for (size_t i = 0; i < toloads.size(); ++i) {
        // A copy is needed: GetDependencies appends to toloads, and a reference into the vector
        // would dangle once it reallocates.
        const std::string name = toloads[i];
        GetDependencies(name, toloads);
    }
    // The list is complete from here on, so the count can serve as the total for progress. If A
    // and B are requested and A depends on C, the list is A, B, C and progress reports 1/3, 2/3
    // and 1.
    const size_t count = toloads.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = toloads[i];
        // Skips what an earlier scene left loaded, and also a name that stands in the list twice.
        if (!QNormalAssetMng::IsLoaded(name)) {
            auto bundle = QNormalAssetMng::LoadBundleFile(name);
            if (bundle && !QNormalAssetMng::IsLoaded(name)) AddBundle(bundle);
        }
        // Reported for skipped and failed bundles too, so progress still reaches 1 when a bundle
        // cannot be loaded.
        if (progress) progress(static_cast<float>(i + 1) / static_cast<float>(count));
    }
    if (finsh) finsh();
    // The component serves one list only; QNormalAssetMng adds a new one for the next.
    Engine::Destroy(this);
}

// ---- manager ----

bool QNormalAssetMng::IsLoaded(const std::string& name) {
    return LoadAssetBundleHelp::mLoadedAssetBundles().count(name) != 0;
}

// Returns null for an empty name. It does not record the bundle; the caller passes it to
// AddBundle.
std::shared_ptr<Engine::AssetBundle> QNormalAssetMng::LoadBundleFile(const std::string& name) {
    if (name.empty()) return nullptr;
    Engine::AssetBundles::SetDownloadRoot(QFileSystem::LocalPlatformPath());
    return Engine::AssetBundles::Load(name);
}

void QNormalAssetMng::Init(const std::function<void()>& _Finish) {
    // The manifest is loaded once and kept. If loading gave nothing, the next Init tries again,
    // and _Finish is called in either case.
    if (!mAssetBundleManifest) LoadAssetBundleManifest();
    if (_Finish) _Finish();
}

void QNormalAssetMng::LoadAssetBundleManifest() {
    const std::string platform = QPlatform::GetPlatformName();
    if (platform.empty()) {
        Engine::Log::Error("QNormalAssetMng: no platform name, no bundle manifest");
        return;
    }
    Engine::AssetBundles::SetDownloadRoot(QFileSystem::LocalPlatformPath());
    // The manifest is looked up under the platform's name, below the same root as the bundles.
    mAssetBundleManifest = Engine::AssetBundles::LoadManifest(platform);
}

void QNormalAssetMng::LoadAssetBundles(std::vector<std::string> assetBundleName, std::function<void(float)> _Progress,
                                       std::function<void()> _Finish) {
    const bool allLoaded =
        std::all_of(assetBundleName.begin(), assetBundleName.end(), [](const std::string& n) { return IsLoaded(n); });
    // Nothing to load, which includes an empty list: progress jumps to 1 and _Finish runs at once,
    // without a helper component.
    if (allLoaded) {
        if (_Progress) _Progress(1.0f);
        if (_Finish) _Finish();
        return;
    }
    auto* help = gameObject()->AddComponent<LoadAssetBundleHelp>();
    // Has to come before Init, which walks the dependencies right away.
    help->SetBaseInfo(mAssetBundleManifest);
    help->Init(std::move(assetBundleName), std::move(_Progress), std::move(_Finish));
}

// Unloads this one bundle and leaves its dependencies alone. An unknown name is ignored, so
// callers may pass a name twice.
void QNormalAssetMng::Unload(const std::string& assetbundle) {
    auto& table = LoadAssetBundleHelp::mLoadedAssetBundles();
    auto it = table.find(assetbundle);
    if (it == table.end()) return;
    // This copy keeps the record alive after the erase, so that it can still be unloaded. The
    // table no longer lists the bundle by then.
    auto record = it->second;
    table.erase(it);
    record->Unload();
}

// Returns null for an empty name, and with a warning for a bundle that is not in the table. It
// does not load a bundle on demand.
std::shared_ptr<void> QNormalAssetMng::LoadAsset(const std::string& assetBundleName, const std::string& assetName,
                                                 Engine::AssetType type) {
    if (assetBundleName.empty() || assetName.empty()) return nullptr;
    auto& table = LoadAssetBundleHelp::mLoadedAssetBundles();
    auto it = table.find(assetBundleName);
    if (it == table.end()) {
        Engine::Log::Warning("There is no assetBundle with name \"" + assetBundleName + "\" ");
        return nullptr;
    }
    return it->second->m_AssetBundle ? it->second->m_AssetBundle->Load(assetName, type) : nullptr;
}

std::optional<std::vector<std::shared_ptr<void>>> QNormalAssetMng::LoadAssets(const std::string& assetBundleName,
                                                                               Engine::AssetType type) {
    auto& table = LoadAssetBundleHelp::mLoadedAssetBundles();
    auto it = table.find(assetBundleName);
    // nullopt means that there is no loaded bundle of this name; otherwise the bundle's own result
    // is passed on.
    if (it == table.end() || !it->second->m_AssetBundle) return std::nullopt;
    return it->second->m_AssetBundle->LoadAll(type);
}

// ---- scenes ----

namespace {
// The order is fixed by eABType: the type with value v has its path at index v - 1. A new type
// needs its path at the matching place, or the types after it point to wrong bundles.
const std::vector<std::string>& Paths() {
    static const std::vector<std::string> paths = {"login/prefab", "login/sprite", "login/spine", "dream/prefab", "dream/sprite/common",
             "dream/sprite/eventicon", "dream/sprite/buff", "dream/sprite/texanim", "dream/spine",
             "dreamandgame/sprite/bullet", "dreamandgame/sprite/hit", "game/anim", "game/prefab",
             "game/sprite/common", "game/sprite/event", "game/sprite/firsttopup", "unlesslogin/sprite/deng",
             "game/sprite/robotanim", "game/sprite/sect", "game/sprite/fuwen", "unlesslogin/sprite/topup",
             "dreamandgame/sprite/heromai", "dreamandgame/sprite/heroseniormai", "game/commonspine",
             "dreamandgame/anim", "dreamandgame/prefab", "dreamandgame/sprite/common", "dreamandgame/spine/common",
             "unlesslogin/sprite/hero/fang", "unlesslogin/sprite/hero/yuan", "unlesslogin/sprite/hero/buou",
             "unlesslogin/sprite/item", "dreamandgame/sprite/weapon", "dreamandgame/sprite/heroshow",
             "dreamandgame/sprite/card", "unlesslogin/tpl", "guide/data", "common/prefab", "common/sprite",
             "common/font", "common/hotfix", "robot/prefab", "robot/sprite/common", "robot/sprite/buff",
             "robot/sprite/rorateanim", "robotandgame/sprite/skill", "robot/sprite/specialanim",
             "robot/spine/common", "sound", "draw/prefab", "draw/spine", "draw/sprite", "robotandgame/prefab",
             "robotandgame/spine/common", "robotandgame/sprite/common", "unlesslogin/anim", "unlesslogin/prefab",
             "unlesslogin/spine", "unlesslogin/sprite/common", "unlesslogin/sprite/texanim",
             "unlesslogin/sprite/avatar", "unlesslogin/sprite/avatarbighead"};
    return paths;
}
}  // namespace

QResourceMng::QResourceMng() { abStr = Paths(); }

// Values start at 1, so type 4 reads index 3, "dream/prefab". Zero, negative values and values
// past the end log a warning and give an empty name. That name is static because the function
// returns a reference.
const std::string& QResourceMng::AbPath(eABType _Type) {
    static const std::string none;
    const int v = static_cast<int>(_Type);
    const auto& paths = Paths();
    if (v < 1 || v > static_cast<int>(paths.size())) {
        Engine::Log::Warning("QResourceMng: no bundle of type " + std::to_string(v));
        return none;
    }
    return paths[static_cast<size_t>(v - 1)];
}

using T = eABType;
// Part of each scene's list. ClearScenesRes does not add this group, so it stays loaded across
// scene changes.
std::vector<eABType> QResourceMng::GetCommon() {
    return {T::CommonFont, T::CommonSprite, T::Sound, T::CommonPrefab, T::CommonHotfix};
}
// Loaded for scenes other than Login and released only on the way back to Login.
std::vector<eABType> QResourceMng::GetUnlessLogin() {
    return {T::UnlessLoginSpriteTexAnim, T::UnlessLoginSpriteCommon, T::UnlessLoginSpriteDeng, T::UnLessLoginTopup,
            T::UnlessLoginSpine,         T::UnlessLoginAnim,         T::UnlessLoginPrefab,     T::UnlessLoginSpriteAvatarBighead,
            T::UnlessLoginSpriteAvatar};
}
std::vector<eABType> QResourceMng::GetLogin() { return {T::LoginSprite, T::LoginSpine, T::LoginPrefab}; }
// Shared by Game and Robot, so a change between these two keeps it loaded.
std::vector<eABType> QResourceMng::GetRobotAndGame() {
    return {T::RobotAndGameSpriteSkill, T::RobotAndGameSprite, T::RobotAndGameSpine, T::RobotAndGamePrefab};
}
// Shared by Game and Dream, so a change between these two keeps it loaded.
std::vector<eABType> QResourceMng::GetDreamAndGame() {
    return {T::DreamAndGameAnim,         T::DreamAndGameSpriteCommon,   T::DreamAndGameSpriteHeroFang,
            T::UnlessLoginSpriteHeroYuan, T::UnlessLoginSpriteItem,      T::DreamAndGameSpriteWeapon,
            T::DreamAndGameSpriteHeroShow, T::DreamAndGameCard,          T::UnlessLoginTpl,
            T::DreamAndGameEffectHit,    T::DreamAndGameSpriteBullet,   T::DreamAndGameSpineCommon,
            T::Guide,                    T::GameSpriteRobot,            T::GameSpriteHeroMai,
            T::GameSpriteHeroSeniorMai,  T::DreamAndGamePrefab};
}
std::vector<eABType> QResourceMng::GetGame() {
    return {T::GameAnim, T::GameSprite, T::GameSpineCommon, T::GamePrefab, T::GameSpriteEvent, T::GameSect, T::GameFuWen};
}
std::vector<eABType> QResourceMng::GetDream() {
    return {T::DreamSprite, T::DreamSpriteAnim, T::DreamSpriteEventIcon, T::DreamSpriteBuff, T::DreamSpine, T::DreamPrefab};
}
std::vector<eABType> QResourceMng::GetRobot() {
    return {T::RobotSpriteCommon, T::RobotSpriteRotate, T::RobotSpriteSpecialAnim, T::RobotSpine, T::RobotPrefab};
}
std::vector<eABType> QResourceMng::GetDraw() { return {T::DrawSpine, T::DrawSprite, T::DrawPrefab}; }
// These bundles have no eABType and are handled by path. Game and Dream load them and release them
// on leaving, even when one follows the other.
std::vector<std::string> QResourceMng::GetAvatarBundleNames() {
    return {"avatars/pic/hun1", "avatars/pic/hun2", "avatars/pic/hun3", "avatars/pic/hun4", "avatars/pic/hun5"};
}

// Login gets the common group and its own, 5 + 3 = 8 types. Other scenes get the common and the
// unless-login group first and then their own: Draw has 5 + 9 + 3 = 17. A scene without a case
// stays with the first two groups.
std::vector<eABType> QResourceMng::GetSceneTypes(eSceneType _Type) {
    std::vector<eABType> types = GetCommon();
    if (_Type == eSceneType::Login) {
        AppendGroup(types, GetLogin());
        return types;
    }
    AppendGroup(types, GetUnlessLogin());
    switch (_Type) {
        case eSceneType::Game:
            AppendGroup(types, GetRobotAndGame());
            AppendGroup(types, GetDreamAndGame());
            AppendGroup(types, GetGame());
            break;
        case eSceneType::Dream:
            AppendGroup(types, GetDreamAndGame());
            AppendGroup(types, GetDream());
            break;
        case eSceneType::Robot:
            AppendGroup(types, GetRobotAndGame());
            AppendGroup(types, GetRobot());
            break;
        case eSceneType::Draw: AppendGroup(types, GetDraw()); break;
        default: break;
    }
    return types;
}

void QResourceMng::LoadScenesRes(eSceneType _Type, const std::function<void()>& _Finsh, int _Scale) {
    // The old scene is cleared first and is told the new one, so that groups both of them use can
    // stay loaded. On the first call preType is None and there is nothing to clear.
    if (preType != eSceneType::None) ClearScenesRes(preType, _Type);
    preType = _Type;

    const std::vector<eABType> types = GetSceneTypes(_Type);
    std::vector<std::string> names;
    if (_Type == eSceneType::Game || _Type == eSceneType::Dream) names = GetAvatarBundleNames();

    LoadingMng::Instance().StartLoading(true, -1, -1);
    AppendPaths(names, types);
    AppendExtras(names, _Type);

    const float scale = static_cast<float>(_Scale);
    QNormalAssetMng::Instance().LoadAssetBundles(
        std::move(names), [scale](float p) { LoadingMng::Instance().UpdateProgress(p / scale, ""); },
        [_Finsh, _Type] {
            // The caller's callback runs before QLoad::Load, and both run only after the bundles
            // are in.
            if (_Finsh) _Finsh();
            QLoad::Load(_Type);
        });
}

void QResourceMng::ClearScenesRes(eSceneType _NowType, eSceneType _TargetType) {
    // The cached assets are dropped before the bundles they came from are unloaded.
    QLoad::Clear(_NowType, _TargetType);
    Engine::LoopScrollPool::Clear();

    std::vector<eABType> types;
    bool avatars = false;
    switch (_NowType) {
        case eSceneType::Login: AppendGroup(types, GetLogin()); break;
        case eSceneType::Game:
            AppendGroup(types, GetGame());
            // Of the two shared groups, the one the next scene does not use is released:
            // RobotAndGame on the way to Dream, DreamAndGame on the way to Robot.
            if (_TargetType == eSceneType::Robot) AppendGroup(types, GetDreamAndGame());
            else if (_TargetType == eSceneType::Dream) AppendGroup(types, GetRobotAndGame());
            avatars = true;
            break;
        case eSceneType::Dream:
            AppendGroup(types, GetDream());
            avatars = true;
            break;
        case eSceneType::Robot: AppendGroup(types, GetRobot()); break;
        case eSceneType::Draw:
            AppendGroup(types, GetDraw());
            // Draw does not load this group itself, but it can still be loaded from Robot or Game,
            // which keep it on the way to Draw.
            AppendGroup(types, GetRobotAndGame());
            break;
        default: break;
    }
    // Going back to Login releases the shared groups as well. Draw to Login lists RobotAndGame
    // twice, which does no harm because Unload ignores a name that is already gone.
    if (_TargetType == eSceneType::Login) {
        AppendGroup(types, GetUnlessLogin());
        AppendGroup(types, GetDreamAndGame());
        AppendGroup(types, GetRobotAndGame());
        AssetHooks& hooks = AssetHooks::Instance();
        hooks.ClearGuideScene();
        hooks.ClearDialogUI();
        // The pools are emptied before ClearAB unloads the bundles below.
        QPoolSingleton::Instance().End();
        hooks.ClearTemplates();
    }
    std::vector<std::string> names;
    if (avatars) names = GetAvatarBundleNames();
    AppendPaths(names, types);
    // Uses the scene being left, not the target, to match what LoadScenesRes added for it.
    AppendExtras(names, _NowType);
    ClearAB(names);

    QAudioSingleton::Instance().ClearScene(_NowType);
    AssetHooks& hooks = AssetHooks::Instance();
    hooks.ClearSpineScene();
    hooks.GCCollect();
    hooks.ClearAllUI();
}

void QResourceMng::ClearAB(const std::vector<std::string>& bundleNames) {
    for (const auto& n : bundleNames) QNormalAssetMng::Instance().Unload(n);
}

// Finds a clip only while its bundle is loaded. T::Sound is in the common group, so each scene's
// list includes it.
std::shared_ptr<Engine::AudioClip> QResourceMng::LoadSound(eABType _BundleName, const std::string& _AssetName) {
    return QNormalAssetMng::Instance().LoadAsset<Engine::AudioClip>(TranAbToStr(_BundleName), _AssetName);
}

}  // namespace Velmora
