#pragma once
// Asset bundles. A bundle is a folder with an index of its assets:
//
//   <bundle>/index.json = {"assets": [
//       {"name": "Card", "type": "template", "file": "Card.json"},
//       {"name": "icon_1", "type": "sprite", "width": 64, "height": 64, "picture": "icon_1.alpha"},
//       {"name": "bg", "type": "texture", "width": 1024, "height": 512},
//       {"name": "Num", "type": "font"},
//       {"name": "words", "type": "text", "file": "words.txt"},
//       {"name": "click", "type": "audio", "length": 0.25},
//       {"name": "Burn", "type": "material", "shader": "Custom/Burn", "floats": {"_Destroyer_Value_1": 0}},
//       {"name": "hero_SkeletonData", "type": "skeleton", "file": "hero.json"},
//       {"name": "AssetBundleManifest", "type": "manifest", "file": "manifest.json"}]}
//
// A picture is one alpha byte per pixel, bottom row first. The manifest (an asset of the bundle named
// after the platform) lists bundles and their direct dependencies:
//   {"bundles": {"ui/login": ["common", "fonts"], "common": []}}
// Names from data (bundle names, files) are checked: "..", absolute paths, backslashes and NUL are
// refused, and every resolved path stays inside its root (symbolic links included).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetTypes.h"
#include "engine/Template.h"

namespace Engine {

struct SkeletonData;
class AssetBundleManifest;

enum class AssetType { Template, Sprite, Texture, Font, Text, Audio, Material, Skeleton, Manifest, Unknown };
AssetType AssetTypeFromName(std::string_view name);

template <class T> struct AssetTypeOf;
template <> struct AssetTypeOf<ObjectTemplate> { static constexpr AssetType value = AssetType::Template; };
template <> struct AssetTypeOf<Sprite> { static constexpr AssetType value = AssetType::Sprite; };
template <> struct AssetTypeOf<Texture2D> { static constexpr AssetType value = AssetType::Texture; };
template <> struct AssetTypeOf<Font> { static constexpr AssetType value = AssetType::Font; };
template <> struct AssetTypeOf<TextAsset> { static constexpr AssetType value = AssetType::Text; };
template <> struct AssetTypeOf<AudioClip> { static constexpr AssetType value = AssetType::Audio; };
template <> struct AssetTypeOf<Material> { static constexpr AssetType value = AssetType::Material; };
template <> struct AssetTypeOf<SkeletonData> { static constexpr AssetType value = AssetType::Skeleton; };
template <> struct AssetTypeOf<AssetBundleManifest> { static constexpr AssetType value = AssetType::Manifest; };

class AssetBundleManifest {
public:
    // Bundle names in file order.
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Every bundle the bundle needs, each once, in discovery order: a direct dependency, then what it
    // needs (depth first), then the next direct one. Cycles in the data end the walk.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    static std::shared_ptr<AssetBundleManifest> Parse(std::string_view json, std::string_view name);

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> bundles_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }
    bool Contains(std::string_view asset) const;
    std::vector<std::string> GetAllAssetNames() const;

    // Null when the bundle has no asset of that name and type (not logged: callers fall back).
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view asset) {
        return std::static_pointer_cast<T>(Load(asset, AssetTypeOf<T>::value));
    }
    // Every asset of the type, in the index's order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets() {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : LoadAll(AssetTypeOf<T>::value)) out.push_back(std::static_pointer_cast<T>(p));
        return out;
    }
    // Forgets the bundle (a later load reads it again). With unloadAllLoadedObjects its loaded assets
    // are dropped too: a later LoadAsset builds new ones; what callers hold stays valid.
    void Unload(bool unloadAllLoadedObjects);
    bool unloaded() const { return unloaded_; }
    size_t loadedAssetCount() const;

    // Reads the bundle at the folder; null (logged) when it has no readable index.
    static std::shared_ptr<AssetBundle> LoadFromFolder(const std::string& folder, std::string name);
    // A downloaded bundle holds only the files that changed: a file missing from its folder is read
    // from this one (the shipped copy).
    void SetFallbackFolder(std::string folder) { fallback_ = std::move(folder); }

    std::shared_ptr<void> Load(std::string_view asset, AssetType type);
    std::vector<std::shared_ptr<void>> LoadAll(AssetType type);

private:
    struct Entry {
        std::string name;
        AssetType type = AssetType::Unknown;
        nlohmann::ordered_json info;
        std::shared_ptr<void> loaded;
    };
    std::shared_ptr<void> Build(Entry& e);
    std::string name_;
    std::string folder_;
    std::string fallback_;
    std::vector<Entry> entries_;
    bool unloaded_ = false;
};

// Over-frames load: done in the frame after the request (awaitable from a routine).
class AssetBundleCreateRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }

private:
    friend class AssetBundles;
    bool done_ = false;
    std::shared_ptr<AssetBundle> bundle_;
};

// Bundles under a root folder by name ("ui/login" is <root>/ui/login). Each bundle is loaded once;
// loading it again answers the loaded one until it is unloaded.
class AssetBundles {
public:
    // Default: <content>/bundles.
    static std::string Root();
    static void SetRoot(std::string folder);
    // Where downloaded bundles are kept (empty: none). A bundle found there wins over the shipped one.
    static std::string DownloadRoot();
    static void SetDownloadRoot(std::string folder);
    static std::shared_ptr<AssetBundle> Load(std::string_view bundle);
    static std::shared_ptr<AssetBundleCreateRequest> LoadAsync(std::string_view bundle);
    // The manifest in the bundle named after the platform (Application::platform() when empty).
    static std::shared_ptr<AssetBundleManifest> LoadManifest(std::string_view platform = {});
    // The bundle after its dependencies (each once, in discovery order); the loaded names are appended
    // to `loadedOrder` when given.
    static std::shared_ptr<AssetBundle> LoadWithDependencies(std::string_view bundle, const AssetBundleManifest& manifest,
                                                             std::vector<std::string>* loadedOrder = nullptr);
    static std::shared_ptr<AssetBundle> GetLoaded(std::string_view bundle);
    static std::vector<std::string> LoadedNames();
    static void Unload(std::string_view bundle, bool unloadAllLoadedObjects);
    static void UnloadAll(bool unloadAllLoadedObjects);
    static void Reset();
    // The folder of a bundle name, or nothing (logged) when the name is not safe or leaves the root.
    static std::optional<std::string> Resolve(std::string_view root, std::string_view name);
};

// Built-in resources outside bundles: <content>/Resources, indexed like a bundle with paths as names
// ("Prefabs/DownApp").
class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto b = Bundle();
        return b ? b->LoadAsset<T>(path) : nullptr;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll() {
        auto b = Bundle();
        return b ? b->LoadAllAssets<T>() : std::vector<std::shared_ptr<T>>{};
    }
    static std::string Folder();
    static void SetFolder(std::string folder);
    static void UnloadUnusedAssets();
    static std::shared_ptr<AssetBundle> Bundle();
};

}  // namespace Engine
