/*
 * Finds asset bundles on disk, reads their indexes and builds assets on first request.
 * AssetBundles::Load picks the downloaded folder or the shipped one, LoadFromFolder turns
 * index.json into entries, and AssetBundle::Load calls Build for an entry and caches the result in
 * it. Names taken from callers or indexes go through Resolve, which keeps paths inside their root.
 * The shared table behind BT() holds the roots and the loaded bundles in load order, and the
 * sprite and font resolvers search it. Failures are reported by null results rather than
 * exceptions.
 */
#include "engine/Assets.h"

#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Figure.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/JsonValues.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/ui/UI.h"

namespace Engine {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

AssetType AssetTypeFromName(std::string_view n) {
    static const std::pair<const char*, AssetType> names[] = {
        {"template", AssetType::Template}, {"sprite", AssetType::Sprite},   {"texture", AssetType::Texture},
        {"font", AssetType::Font},         {"text", AssetType::Text},       {"audio", AssetType::Audio},
        {"material", AssetType::Material}, {"skeleton", AssetType::Skeleton}, {"manifest", AssetType::Manifest}};
    for (auto [k, v] : names) {
        if (n == k) return v;
    }
    // LoadFromFolder skips entries of this type, so a misspelt type costs one asset and not the
    // bundle.
    return AssetType::Unknown;
}

// ---- manifest ----

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string_view name) {
    // Checked before parsing, so text nested too deeply is refused before a document is built from
    // it.
    if (!CheckJsonDepth(text, "Manifest " + std::string(name))) return nullptr;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    J j = J::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("bundles") || !j["bundles"].is_object()) {
        Log::Error("Manifest " + std::string(name) + ": no \"bundles\" object");
        return nullptr;
    }
    auto m = std::make_shared<AssetBundleManifest>();
    for (auto it = j["bundles"].begin(); it != j["bundles"].end(); ++it) {
        std::vector<std::string> deps;
        // A value that is not an array still registers the bundle, without dependencies, and items
        // that are not strings are dropped: "ui": ["common", 5] gives ui the single dependency
        // common.
        if (it->is_array()) {
            for (const auto& d : *it) {
                if (d.is_string()) deps.push_back(d.get<std::string>());
            }
        }
        m->bundles_.push_back({it.key(), std::move(deps)});
    }
    return m;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& b : bundles_) out.push_back(b.first);
    return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    for (const auto& b : bundles_) {
        if (b.first == bundle) return b.second;
    }
    return {};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> out;
    // The bundle itself counts as seen from the start, so a cycle ends and cannot list it as its
    // own dependency.
    std::set<std::string> seen{std::string(bundle)};
    // Depth first, each name once. If A needs B and C, and B needs C and D, the result is B, C, D.
    // A bundle is listed ahead of those it needs, unless they were met earlier. The std::function
    // is there so that the lambda can call itself.
    std::function<void(std::string_view)> walk = [&](std::string_view b) {
        for (const auto& d : GetDirectDependencies(b)) {
            if (!seen.insert(d).second) continue;
            out.push_back(d);
            walk(d);
        }
    };
    walk(bundle);
    return out;
}

// ---- bundle ----

namespace {
// True when the path, with links resolved, is the root or below it.
bool StaysInside(const std::string& root, const std::string& path) {
    std::error_code ec;
    // weakly_canonical resolves links in the part of the path that exists, so a file not there yet
    // can still be judged. An empty root means the current folder, and a path that cannot be
    // resolved counts as outside.
    const fs::path r = fs::weakly_canonical(fs::path(root.empty() ? "." : root), ec);
    if (ec) return false;
    const fs::path p = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    // Comparing whole components rather than characters keeps /data/ab from passing as a child of
    // /data/a.
    auto ri = r.begin(), pi = p.begin();
    for (; ri != r.end(); ++ri, ++pi) {
        // A root such as "/data/" ends in an empty component that the path lacks, and comparing it
        // would refuse valid files.
        if (ri->empty() && std::next(ri) == r.end()) break;  // a trailing separator
        if (pi == p.end() || *ri != *pi) return false;
    }
    return true;
}
}  // namespace

// Files::Join may already refuse the name. StaysInside then catches a link that points elsewhere,
// which the text of the path does not show. The caller gets the joined path, not the one with
// links resolved.
std::optional<std::string> AssetBundles::Resolve(std::string_view root, std::string_view name) {
    auto joined = Files::Join(root, name);
    if (!joined) return std::nullopt;
    if (!StaysInside(std::string(root), *joined)) {
        Log::Error("Assets: \"" + std::string(name) + "\" leaves " + std::string(root));
        return std::nullopt;
    }
    return joined;
}

// Reads the index and nothing else; asset files are opened when an asset is built. A broken index
// fails the whole bundle, while a bad entry is skipped with a warning.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromFolder(const std::string& folder, std::string name) {
    const auto text = Files::ReadText(folder + "/index.json");
    if (!text) {
        Log::Error("AssetBundle " + name + ": no index at " + folder);
        return nullptr;
    }
    if (!CheckJsonDepth(*text, "AssetBundle " + name)) return nullptr;
    J j = J::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("assets") || !j["assets"].is_array()) {
        Log::Error("AssetBundle " + name + ": malformed index");
        return nullptr;
    }
    auto b = std::make_shared<AssetBundle>();
    // The name is moved away here, so the messages below have to use b->name_.
    b->name_ = std::move(name);
    b->folder_ = folder;
    for (const auto& a : j["assets"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
            Log::Warning("AssetBundle " + b->name_ + ": an index entry without a name is skipped");
            continue;
        }
        Entry e;
        e.name = a["name"].get<std::string>();
        e.type = AssetTypeFromName(Json::GetString(a, "type", ""));
        if (e.type == AssetType::Unknown) {
            Log::Warning("AssetBundle " + b->name_ + ": unknown type of " + e.name);
            continue;
        }
        // The whole index entry is kept, because Build needs different fields of it for each type.
        e.info = a;
        b->entries_.push_back(std::move(e));
    }
    return b;
}

bool AssetBundle::Contains(std::string_view asset) const {
    for (const auto& e : entries_) {
        if (e.name == asset) return true;
    }
    return false;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

size_t AssetBundle::loadedAssetCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.loaded ? 1 : 0;
    return n;
}

// Builds the object for one entry, or gives null when a required file is missing or does not
// parse. The result is a shared_ptr<void>, which still destroys the real type; its type is known
// from e.type, and Load compares that before handing it out.
std::shared_ptr<void> AssetBundle::Build(Entry& e) {
    auto readFile = [&](bool required) -> std::optional<std::vector<uint8_t>> {
        const std::string file = Json::GetString(e.info, "file", "");
        if (file.empty()) {
            if (required) Log::Error("AssetBundle " + name_ + ": " + e.name + " names no file");
            return std::nullopt;
        }
        auto path = AssetBundles::Resolve(folder_, file);
        if (!path) return std::nullopt;
        // A downloaded bundle may hold just some of its files. One that is absent is read from the
        // shipped folder, which AssetBundles::Load sets as the fallback.
        if (!fallback_.empty() && !Files::IsFile(*path)) {
            if (auto shipped = AssetBundles::Resolve(fallback_, file)) path = shipped;
        }
        auto bytes = Files::ReadBytes(*path);
        if (!bytes) Log::Error("AssetBundle " + name_ + ": cannot read " + file);
        return bytes;
    };
    auto asText = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };
    // The checked path of a file a renderer or sound device opens later (nothing is read now).
    auto resolved = [&](const char* key) -> std::string {
        const std::string file = Json::GetString(e.info, key, "");
        if (file.empty()) return {};
        auto path = AssetBundles::Resolve(folder_, file);
        return path ? *path : std::string();
    };
    switch (e.type) {
        case AssetType::Template: {
            auto bytes = readFile(true);
            if (!bytes) return nullptr;
            ObjectTemplate t = ObjectTemplate::Parse(asText(*bytes), e.name);
            // A template that parsed to nothing counts as a failure, so callers do not get an
            // empty one.
            if (t.empty()) return nullptr;
            return std::make_shared<ObjectTemplate>(std::move(t));
        }
        case AssetType::Sprite: {
            auto s = std::make_shared<Sprite>();
            s->name = e.name;
            // Negative sizes become 0. The picture check below turns both into size_t, where a
            // negative number would become huge.
            s->width = std::max(0, Json::GetInt(e.info, "width", 0));
            s->height = std::max(0, Json::GetInt(e.info, "height", 0));
            s->file = resolved("file");
            // Borders are taken when there are exactly four, otherwise all stay 0. Negative ones
            // are raised to 0: [4, -2, 0, 6] gives 4, 0, 0, 6.
            if (auto it = e.info.find("border"); it != e.info.end() && it->is_array() && it->size() == 4) {
                for (size_t i = 0; i < 4; ++i) {
                    float v = 0.0f;
                    if (Json::ReadFloat((*it)[i], v)) s->border[i] = std::max(0.0f, v);
                }
            }
            if (auto it = e.info.find("rect"); it != e.info.end() && it->is_array() && it->size() == 4) {
                float r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                for (size_t i = 0; i < 4; ++i) Json::ReadFloat((*it)[i], r[i]);
                // Width and height may not be negative, while x and y are kept as read.
                s->textureRect = {r[0], r[1], std::max(0.0f, r[2]), std::max(0.0f, r[3])};
            }
            if (e.info.contains("picture")) {
                const std::string file = Json::GetString(e.info, "picture", "");
                auto path = AssetBundles::Resolve(folder_, file);
                if (path && !fallback_.empty() && !Files::IsFile(*path)) {
                    if (auto shipped = AssetBundles::Resolve(fallback_, file)) path = shipped;
                }
                if (path) {
                    // The alpha picture must have one byte per pixel, so a 64 by 32 sprite needs
                    // exactly 2048. Otherwise a warning is logged and alpha stays empty; the
                    // sprite is still returned and counts as opaque.
                    if (auto bytes = Files::ReadBytes(*path);
                        bytes && bytes->size() == static_cast<size_t>(s->width) * static_cast<size_t>(s->height)) {
                        s->alpha = std::move(*bytes);
                    } else {
                        Log::Warning("AssetBundle " + name_ + ": picture of " + e.name + " is missing or of the wrong size");
                    }
                }
            }
            return s;
        }
        case AssetType::Texture: {
            auto t = std::make_shared<Texture2D>();
            t->name = e.name;
            t->width = Json::GetInt(e.info, "width", 0);
            t->height = Json::GetInt(e.info, "height", 0);
            t->file = resolved("file");
            return t;
        }
        case AssetType::Font: {
            auto f = std::make_shared<Font>();
            f->name = e.name;
            f->file = resolved("file");
            return f;
        }
        case AssetType::Text: {
            auto bytes = readFile(true);
            if (!bytes) return nullptr;
            auto t = std::make_shared<TextAsset>();
            t->name = e.name;
            t->bytes = std::move(*bytes);
            return t;
        }
        case AssetType::Audio: {
            auto c = std::make_shared<AudioClip>();
            c->name = e.name;
            c->length = std::max(0.0f, Json::GetFloat(e.info, "length", 0.0f));
            c->file = resolved("file");
            return c;
        }
        case AssetType::Material: {
            auto m = std::make_shared<Material>(Json::GetString(e.info, "shader", ""), e.name);
            if (auto it = e.info.find("floats"); it != e.info.end() && it->is_object()) {
                for (auto f = it->begin(); f != it->end(); ++f) {
                    float v = 0.0f;
                    // A value that cannot be read as a float is left out, so HasProperty stays
                    // false for it.
                    if (Json::ReadFloat(*f, v)) m->SetFloat(f.key(), v);
                }
            }
            return m;
        }
        case AssetType::Skeleton: {
            auto bytes = readFile(true);
            if (!bytes) return nullptr;
            return SkeletonData::Parse(asText(*bytes), e.name);
        }
        case AssetType::Manifest: {
            auto bytes = readFile(true);
            if (!bytes) return nullptr;
            return AssetBundleManifest::Parse(asText(*bytes), e.name);
        }
        case AssetType::Unknown:
            break;
    }
    return nullptr;
}

std::shared_ptr<void> AssetBundle::Load(std::string_view asset, AssetType type) {
    // Code may still hold the bundle after it left the table; this stops such a holder from
    // building more assets.
    if (unloaded_) {
        Log::Error("AssetBundle " + name_ + " was unloaded; cannot load " + std::string(asset));
        return nullptr;
    }
    for (auto& e : entries_) {
        // Name and type must both match, so a sprite and a texture can share a name. Of two
        // entries alike in both, the first wins. No match gives null without a log line, which
        // lets FindLoaded try one bundle after another.
        if (e.name != asset || e.type != type) continue;
        // Later calls share the object built here. A failed build leaves null in the entry, so the
        // next request tries again.
        if (!e.loaded) e.loaded = Build(e);
        return e.loaded;
    }
    return nullptr;
}

std::vector<std::shared_ptr<void>> AssetBundle::LoadAll(AssetType type) {
    std::vector<std::shared_ptr<void>> out;
    if (unloaded_) return out;
    for (auto& e : entries_) {
        if (e.type != type) continue;
        if (!e.loaded) e.loaded = Build(e);
        // Assets that fail to build are left out, so the list holds no nulls.
        if (e.loaded) out.push_back(e.loaded);
    }
    return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // From here on Load and LoadAll give nothing. Passing true also drops the bundle's own
    // references, which frees each asset that nobody else holds.
    unloaded_ = true;
    if (unloadAllLoadedObjects) {
        for (auto& e : entries_) e.loaded.reset();
    }
}

// ---- bundle table ----

namespace {
// An unset root or resources folder means the default below the content folder. loaded is a vector
// because the order of loading decides which bundle is searched first.
struct BundleTable {
    std::optional<std::string> root;
    std::string downloadRoot;
    std::vector<std::pair<std::string, std::shared_ptr<AssetBundle>>> loaded;
    std::optional<std::string> resources;
    std::shared_ptr<AssetBundle> resourceBundle;
    bool hooked = false;
};
BundleTable& BT() {
    static BundleTable t;
    if (!t.hooked) {
        // Set before registering, so the hook is added once. Reset leaves this flag alone, as the
        // hook stays in place.
        t.hooked = true;
        World::AddResetHook([] { AssetBundles::Reset(); });
    }
    return t;
}
}  // namespace

namespace {
// Sprites and fonts named in templates come from the loaded bundles, newest first, then the resources.
template <class T>
std::shared_ptr<T> FindLoaded(const std::string& name) {
    auto& l = BT().loaded;
    // Walking backwards lets an asset from a later bundle hide one of the same name in an earlier
    // bundle.
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (auto a = it->second->LoadAsset<T>(name)) return a;
    }
    // Uses the resource bundle if it is already there; a lookup does not load it.
    if (BT().resourceBundle) return BT().resourceBundle->LoadAsset<T>(name);
    return nullptr;
}
void InstallResolvers() {
    static bool done = false;
    if (done) return;
    // Once is enough even across a Reset, because the resolvers look at the table when they are
    // called and keep no copy of it.
    done = true;
    Image::SetSpriteResolver([](const std::string& n) { return FindLoaded<Sprite>(n); });
    Text::SetFontResolver([](const std::string& n) { return FindLoaded<Font>(n); });
}
}  // namespace

std::string AssetBundles::Root() {
    auto& t = BT();
    return t.root ? *t.root : Files::ContentFolder() + "/bundles";
}
void AssetBundles::SetRoot(std::string folder) { BT().root = std::move(folder); }
std::string AssetBundles::DownloadRoot() { return BT().downloadRoot; }
void AssetBundles::SetDownloadRoot(std::string folder) { BT().downloadRoot = std::move(folder); }

std::shared_ptr<AssetBundle> AssetBundles::GetLoaded(std::string_view bundle) {
    for (auto& [n, b] : BT().loaded) {
        if (n == bundle) return b;
    }
    return nullptr;
}

std::shared_ptr<AssetBundle> AssetBundles::Load(std::string_view bundle) {
    InstallResolvers();
    if (auto b = GetLoaded(bundle)) return b;
    std::optional<std::string> folder;
    bool downloaded = false;
    if (const std::string dl = DownloadRoot(); !dl.empty()) {
        // The download wins when it has an index. A folder without one is passed over, and the
        // shipped bundle is used.
        if (auto f = Resolve(dl, bundle); f && Files::IsFile(*f + "/index.json")) {
            folder = f;
            downloaded = true;
        }
    }
    if (!folder) folder = Resolve(Root(), bundle);
    if (!folder) return nullptr;
    auto b = AssetBundle::LoadFromFolder(*folder, std::string(bundle));
    if (b && downloaded) {
        // Files the download lacks can then be read from the shipped folder of the same bundle.
        if (auto shipped = Resolve(Root(), bundle)) b->SetFallbackFolder(*shipped);
    }
    // A failed load is not recorded, so a later call looks at the disk again.
    if (b) BT().loaded.push_back({std::string(bundle), b});
    return b;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundles::LoadAsync(std::string_view bundle) {
    auto req = std::make_shared<AssetBundleCreateRequest>();
    std::string name(bundle);
    // The queued task holds the request weakly: if the caller has dropped it by then, nothing is
    // loaded.
    std::weak_ptr<AssetBundleCreateRequest> weak = req;
    MainThread::Post([weak, name] {
        auto r = weak.lock();
        if (!r) return;
        r->bundle_ = Load(name);
        // Set after bundle_, and also when loading failed, so a finished request can carry a null
        // bundle.
        r->done_ = true;
    });
    return req;
}

std::shared_ptr<AssetBundleManifest> AssetBundles::LoadManifest(std::string_view platform) {
    const std::string name = platform.empty() ? Application::platform() : std::string(platform);
    // The manifest sits in a bundle named after the platform; with an empty argument and default
    // settings that is "Windows".
    auto b = Load(name);
    if (!b) return nullptr;
    auto m = b->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    if (!m) Log::Error("AssetBundle " + name + ": no AssetBundleManifest");
    return m;
}

std::shared_ptr<AssetBundle> AssetBundles::LoadWithDependencies(std::string_view bundle,
                                                                const AssetBundleManifest& manifest,
                                                                std::vector<std::string>* loadedOrder) {
    for (const auto& dep : manifest.GetAllDependencies(bundle)) {
        // Asked before loading, so loadedOrder lists what this call added and not bundles that
        // were there already. With common loaded before, loading ui adds ui alone. A dependency
        // that fails does not stop the rest.
        const bool had = GetLoaded(dep) != nullptr;
        if (Load(dep) && !had && loadedOrder) loadedOrder->push_back(dep);
    }
    const bool had = GetLoaded(bundle) != nullptr;
    auto b = Load(bundle);
    if (b && !had && loadedOrder) loadedOrder->push_back(std::string(bundle));
    return b;
}

std::vector<std::string> AssetBundles::LoadedNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : BT().loaded) out.push_back(n);
    return out;
}

void AssetBundles::Unload(std::string_view bundle, bool all) {
    auto& l = BT().loaded;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == bundle) {
            // The bundle is marked before it leaves the table, so others who hold it can no longer
            // load from it.
            it->second->Unload(all);
            l.erase(it);
            return;
        }
    }
}

void AssetBundles::UnloadAll(bool all) {
    for (auto& [n, b] : BT().loaded) b->Unload(all);
    BT().loaded.clear();
}

void AssetBundles::Reset() {
    auto& t = BT();
    // Bundles are dropped without Unload, so one still held elsewhere keeps working.
    t.loaded.clear();
    t.root.reset();
    t.downloadRoot.clear();
    t.resources.reset();
    t.resourceBundle.reset();
}

std::string Resources::Folder() {
    auto& t = BT();
    return t.resources ? *t.resources : Files::ContentFolder() + "/Resources";
}
void Resources::SetFolder(std::string folder) {
    BT().resources = std::move(folder);
    // Drops the bundle of the old folder, so the next Bundle() call reads the new one.
    BT().resourceBundle.reset();
}
std::shared_ptr<AssetBundle> Resources::Bundle() {
    InstallResolvers();
    auto& t = BT();
    // Loaded on first use and kept; after a failure each call tries again.
    if (!t.resourceBundle) t.resourceBundle = AssetBundle::LoadFromFolder(Folder(), "Resources");
    return t.resourceBundle;
}
void Resources::UnloadUnusedAssets() {}

}  // namespace Engine
