#pragma once
// The asset-bundle manager: every bundle's path, the bundle groups of each logical scene, loading them
// with their manifest dependencies on entry and releasing them on the way out, and the one table of
// loaded bundles from which every asset is loaded by bundle path and asset name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetEnums.h"
#include "core/Singleton.h"
#include "engine/Assets.h"

namespace Velmora {

// One loaded bundle.
class NormalLoadedAssetBundle {
public:
    explicit NormalLoadedAssetBundle(std::shared_ptr<Engine::AssetBundle> assetBundle)
        : m_AssetBundle(std::move(assetBundle)) {}
    virtual ~NormalLoadedAssetBundle() = default;
    std::shared_ptr<Engine::AssetBundle> m_AssetBundle;
    // The bundle and every asset loaded from it are freed.
    virtual void Unload();
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& _Name) {
        if (_Name.empty() || !m_AssetBundle) return nullptr;
        return m_AssetBundle->LoadAsset<T>(_Name);
    }
};

// A skeleton bundle shared by several figures.
class SpineLoadedAssetBundle : public NormalLoadedAssetBundle {
public:
    using NormalLoadedAssetBundle::NormalLoadedAssetBundle;
    int useCount = 0;
    void Enter() { ++useCount; }
    // True when this was the last user: the bundle is then unloaded.
    bool Exit();
};

using LoadedBundleTable = std::map<std::string, std::shared_ptr<NormalLoadedAssetBundle>>;

// A one-shot loader of a list of bundles with their dependencies.
class LoadAssetBundleHelp : public Engine::Behaviour {
public:
    std::vector<std::string> toloads;
    std::function<void(float)> progress;
    std::function<void()> finsh;
    std::shared_ptr<Engine::AssetBundleManifest> manifest;

    // The process-wide table of loaded bundles by name.
    static LoadedBundleTable& mLoadedAssetBundles();
    static std::shared_ptr<NormalLoadedAssetBundle> AddBundle(const std::shared_ptr<Engine::AssetBundle>& _Bundle);

    void SetBaseInfo(std::shared_ptr<Engine::AssetBundleManifest> _AssetBundleManifest) {
        manifest = std::move(_AssetBundleManifest);
    }
    void Init(std::vector<std::string> _Bundles, std::function<void(float)> _DelProgress, std::function<void()> _Finsh);
    void Init(const std::string& _Bundle, std::function<void(float)> _DelProgress, std::function<void()> _Finsh) {
        Init(std::vector<std::string>{_Bundle}, std::move(_DelProgress), std::move(_Finsh));
    }
    void GetDependencies(const std::string& assetBundleName, std::vector<std::string>& _AllInfo);

private:
    void LoadAssetBundles();
};

class QNormalAssetMng : public MonoSingleton<QNormalAssetMng> {
public:
    std::shared_ptr<Engine::AssetBundleManifest> mAssetBundleManifest;

    void Init(const std::function<void()>& _Finish);
    void LoadAssetBundleManifest();
    // Loads every named bundle not loaded yet, with its dependencies; _Finish runs before the return.
    void LoadAssetBundles(std::vector<std::string> assetBundleName, std::function<void(float)> _Progress,
                          std::function<void()> _Finish);
    void Unload(const std::string& assetbundle);
    // Null for empty names; a warning when the bundle is not loaded.
    std::shared_ptr<void> LoadAsset(const std::string& assetBundleName, const std::string& assetName,
                                    Engine::AssetType type);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetBundleName, const std::string& assetName) {
        return std::static_pointer_cast<T>(LoadAsset(assetBundleName, assetName, Engine::AssetTypeOf<T>::value));
    }
    // Every asset of the type in bundle order; nothing when the bundle is not loaded.
    std::optional<std::vector<std::shared_ptr<void>>> LoadAssets(const std::string& assetBundleName,
                                                                  Engine::AssetType type);
    static bool IsLoaded(const std::string& name);
    // Reads a bundle from its file (downloaded copy first); null when it cannot be read.
    static std::shared_ptr<Engine::AssetBundle> LoadBundleFile(const std::string& name);
};

class QResourceMng : public MonoSingleton<QResourceMng> {
public:
    QResourceMng();
    std::vector<std::string> abStr;
    eSceneType preType = eSceneType::None;

    // The bundle path of a type 1..62; "" (logged) for any other value.
    std::string TranAbToStr(eABType _Type) const { return AbPath(_Type); }
    // The same without the manager (a shared text; "" for a value outside 1..62).
    static const std::string& AbPath(eABType _Type);
    void LoadScenesRes(eSceneType _Type, const std::function<void()>& _Finsh, int _Scale);
    void ClearScenesRes(eSceneType _NowType, eSceneType _TargetType);

    static std::vector<eABType> GetCommon();
    static std::vector<eABType> GetUnlessLogin();
    static std::vector<eABType> GetLogin();
    static std::vector<eABType> GetRobotAndGame();
    static std::vector<eABType> GetDreamAndGame();
    static std::vector<eABType> GetGame();
    static std::vector<eABType> GetDream();
    static std::vector<eABType> GetRobot();
    static std::vector<eABType> GetDraw();
    static std::vector<std::string> GetAvatarBundleNames();
    // The bundle types a scene loads: the common groups, Login's or UnlessLogin's, then the scene's own.
    static std::vector<eABType> GetSceneTypes(eSceneType _Type);

    void ClearAB(const std::vector<std::string>& bundleNames);
    std::shared_ptr<Engine::AudioClip> LoadSound(eABType _BundleName, const std::string& _AssetName);

    // An object of the built-in resources folder; null when there is none.
    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& _Path) {
        return Engine::Resources::Load<T>(_Path);
    }
};

}  // namespace Velmora
