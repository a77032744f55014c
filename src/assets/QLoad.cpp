/*
 * Loads sprites, object templates, skeletons, fonts and materials by bundle and asset name, and
 * keeps most of them in one shared set of caches. A request looks in its cache first and goes to
 * the asset manager only on a miss. Entering a scene other than login preloads the quality
 * backgrounds and the turn animation; a scene change empties the caches, those two sets only on
 * the way to login, while fonts and materials stay. The sprite and material helpers at the end
 * turn ids and enum values into asset names and load through the same caches.
 */
#include "assets/QLoad.h"

#include <map>
#include <unordered_map>

#include "assets/QPoolSingleton.h"
#include "assets/QResourceMng.h"
#include "core/QTool.h"
#include "core/Singleton.h"
#include "engine/Figure.h"
#include "engine/ui/UI.h"
#include "templates/TplCard.h"
#include "templates/TplEnums.h"
#include "templates/TplItem.h"

namespace Velmora {

using namespace Engine;

namespace {
// Holds shared pointers, so erasing an entry drops only the cache's own reference; an asset still
// used elsewhere lives on.
struct QLoadCaches : Singleton<QLoadCaches> {
    // Lets the singleton base reach the private constructor.
    friend class Singleton<QLoadCaches>;
    std::unordered_map<std::string, std::shared_ptr<ObjectTemplate>> dicGo;
    std::unordered_map<std::string, SpritePtr> dicSpr;
    // Keyed like the single assets, but with an empty asset name, as one entry stands for a whole
    // bundle.
    std::map<std::string, SpriteList> dicSprs;
    std::unordered_map<std::string, std::shared_ptr<SkeletonData>> dicInfo;
    // Keyed by the integer value of the three-step quality.
    std::map<int, SpriteList> dicDeng;
    SpriteList turnInfos;
    std::map<std::string, std::shared_ptr<Font>> dicAllFont;
    std::map<int, std::shared_ptr<Material>> dicAllMat;

private:
    QLoadCaches() = default;
};
QLoadCaches& C() { return QLoadCaches::Instance(); }

const std::string& Path(eABType t) { return QResourceMng::AbPath(t); }

// The key in a reused buffer: a cache hit allocates nothing.
const std::string& Key(const std::string& bundle, const std::string& asset) {
    // The returned reference is good only until the next call, which overwrites the buffer. Bundle
    // "ui" and asset "icon" give "ui_icon"; the stored keys come from GetUUid, which has to build
    // the same text or every lookup would miss.
    static std::string key;
    key.assign(bundle).append(1, '_').append(asset);
    return key;
}

// Shared by templates and sprites. A failed load is cached as null, so a missing asset is not
// asked for again until the cache is cleared.
template <class A>
std::shared_ptr<A> Cached(std::unordered_map<std::string, std::shared_ptr<A>>& cache, const std::string& bundle,
                          const std::string& asset) {
    const std::string& key = Key(bundle, asset);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto loaded = QNormalAssetMng::Instance().LoadAsset<A>(bundle, asset);
    // Builds a fresh key because the load in between may have come back through Key and changed
    // the shared buffer.
    cache.emplace(QLoad::GetUUid(bundle, asset), loaded);
    return loaded;
}

// The text doubles as a sprite name in the common bundle, so it must match the asset. A value
// outside the enum becomes its number.
std::string ThreeName(eThreeQuationType q) {
    switch (q) {
        case eThreeQuationType::Default: return "Default";
        case eThreeQuationType::Blue: return "Blue";
        case eThreeQuationType::Purple: return "Purple";
        case eThreeQuationType::Orange: return "Orange";
        case eThreeQuationType::None: return "None";
    }
    return std::to_string(static_cast<int>(q));
}
std::string FiveName(eFiveQuationType q) {
    // Indexed by the enum value, so the order matters: 4 gives "Purple", while 9 is out of range
    // and gives "9".
    static const char* names[] = {"None", "White", "Green", "Blue", "Purple", "Orange", "Red", "Red1"};
    const int v = static_cast<int>(q);
    return v >= 0 && v <= 7 ? names[v] : std::to_string(v);
}
// These names become the first part of the card frame sprites, for instance "AnQi" in
// "AnQiFrame1"; their spelling is tied to the assets.
std::string SubTypeName(eCardSubType s) {
    switch (s) {
        case eCardSubType::None: return "None";
        case eCardSubType::Null: return "Null";
        case eCardSubType::DaoJian: return "DaoJian";
        case eCardSubType::QuangZhang: return "QuangZhang";
        case eCardSubType::GunBang: return "GunBang";
        case eCardSubType::AnQi: return "AnQi";
        case eCardSubType::ZhenQi: return "ZhenQi";
        case eCardSubType::Bing: return "Bing";
        case eCardSubType::Huo: return "Huo";
        case eCardSubType::Du: return "Du";
    }
    return std::to_string(static_cast<int>(s));
}
std::string FactionName(eCardFaction f) {
    switch (f) {
        case eCardFaction::None: return "None";
        case eCardFaction::ZhongLi: return "ZhongLi";
        case eCardFaction::HaoXia: return "HaoXia";
        case eCardFaction::CiKe: return "CiKe";
        case eCardFaction::YouXia: return "YouXia";
        case eCardFaction::QiZong: return "QiZong";
    }
    return std::to_string(static_cast<int>(f));
}
}  // namespace

// ---- single assets ----

std::shared_ptr<ObjectTemplate> QLoad::LoadGo(const std::string& b, const std::string& a) { return Cached(C().dicGo, b, a); }
std::shared_ptr<ObjectTemplate> QLoad::LoadGo(eABType b, const std::string& a) { return LoadGo(Path(b), a); }
SpritePtr QLoad::LoadSprite(const std::string& b, const std::string& a) { return Cached(C().dicSpr, b, a); }
SpritePtr QLoad::LoadSprite(eABType b, const std::string& a) { return LoadSprite(Path(b), a); }

std::shared_ptr<SkeletonData> QLoad::LoadSDA(const std::string& b, const std::string& a) {
    auto& cache = C().dicInfo;
    if (auto it = cache.find(Key(b, a)); it != cache.end()) return it->second;
    auto loaded = QNormalAssetMng::Instance().LoadAsset<SkeletonData>(b, a);
    // Unlike Cached, this stores only successful loads, so a missing skeleton is tried again on
    // the next request.
    if (loaded) cache.emplace(GetUUid(b, a), loaded);
    return loaded;
}
std::shared_ptr<SkeletonData> QLoad::LoadSDA(eABType b, const std::string& a) { return LoadSDA(Path(b), a); }

// Not cached at this level; each call goes to the asset manager, as do the untyped and audio loads
// below.
std::shared_ptr<TextAsset> QLoad::LoadTex(eABType b, const std::string& a) {
    return QNormalAssetMng::Instance().LoadAsset<TextAsset>(Path(b), a);
}
std::shared_ptr<void> QLoad::LoadResource(const std::string& b, const std::string& a, AssetType t) {
    return QNormalAssetMng::Instance().LoadAsset(b, a, t);
}
std::shared_ptr<void> QLoad::LoadResource(eABType b, const std::string& a, AssetType t) { return LoadResource(Path(b), a, t); }
std::shared_ptr<AudioClip> QLoad::LoadAudioClicp(const std::string& b, const std::string& a) {
    // An empty name means no sound and never reaches the asset manager.
    if (a.empty()) return nullptr;
    return QNormalAssetMng::Instance().LoadAsset<AudioClip>(b, a);
}

// ---- lists ----

SpriteList QLoad::LoadSprites(const std::string& b, bool _Rember) {
    const std::string key = GetUUid(b, "");
    auto& cache = C().dicSprs;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SpriteList list;
    if (auto all = QNormalAssetMng::Instance().LoadAssets(b, AssetType::Sprite)) {
        // The cast is unchecked and relies on the list having been requested with the sprite type.
        for (auto& p : *all) list.push_back(std::static_pointer_cast<Sprite>(p));
    }
    // Without _Rember the list is not stored, though one stored earlier is still returned above. A
    // bundle that gave nothing is remembered as an empty list.
    if (_Rember) cache.emplace(key, list);
    return list;
}
SpriteList QLoad::LoadSprites(eABType b) { return LoadSprites(Path(b), true); }

void QLoad::OpSpr(eThreeQuationType q, SpritePtr s) { C().dicDeng[static_cast<int>(q)].push_back(std::move(s)); }

std::optional<SpriteList> QLoad::LoadDengSprites(eThreeQuationType q) {
    auto& deng = C().dicDeng;
    // All qualities are sorted in one pass on the first call, whichever one is asked for. If no
    // sprite matches, the map stays empty and the next call sorts again.
    if (deng.empty()) {
        for (const SpritePtr& s : LoadSprites(eABType::UnlessLoginSpriteDeng)) {
            if (!s) continue;
            for (int n = 1; n <= 3; ++n) {
                // A substring test: "heroItemBg_2" anywhere in the name files the sprite under
                // quality 2. The break keeps a sprite from landing in two lists.
                if (s->name.find("heroItemBg_" + std::to_string(n)) != std::string::npos) {
                    OpSpr(static_cast<eThreeQuationType>(n), s);
                    break;
                }
            }
        }
    }
    if (auto it = deng.find(static_cast<int>(q)); it != deng.end()) return it->second;
    // Tells a quality without any sprite apart from a filled list.
    return std::nullopt;
}

SpriteList QLoad::LoadTurnSprites() {
    auto& turn = C().turnInfos;
    if (turn.empty()) {
        for (int n = 1; n <= 16; ++n) {
            // Frames "xuanyun_1" to "xuanyun_16" are added in playing order; a missing one is
            // skipped, so the list can be shorter than 16.
            if (auto s = LoadSprite(eABType::UnlessLoginSpriteTexAnim, "xuanyun_" + std::to_string(n))) turn.push_back(s);
        }
    }
    return turn;
}

// ---- scene hooks ----

void QLoad::Load(eSceneType _Type) {
    if (_Type == eSceneType::Login) return;
    // Called for its side effect: the argument only picks the ignored result, and every quality is
    // filled.
    LoadDengSprites(eThreeQuationType::Blue);
    LoadTurnSprites();
}

// Only the target scene matters. Fonts and materials are never dropped here.
void QLoad::Clear(eSceneType, eSceneType _TargetType) {
    auto& c = C();
    c.dicGo.clear();
    c.dicSpr.clear();
    c.dicSprs.clear();
    c.dicInfo.clear();
    // Login does not use the preloaded sets, as Load returns early for it; between other scenes
    // they are kept to spare a reload.
    if (_TargetType == eSceneType::Login) {
        c.dicDeng.clear();
        c.turnInfos.clear();
    }
}

// ---- others ----

std::shared_ptr<Font> QLoad::LoadFont(bool _IsNum) {
    const std::string name = _IsNum ? "Num" : "Word";
    auto& fonts = C().dicAllFont;
    if (auto it = fonts.find(name); it != fonts.end()) return it->second;
    auto f = QNormalAssetMng::Instance().LoadAsset<Font>(Path(eABType::CommonFont), name);
    // Stores a failed load as well, and since nothing clears this cache, that null stays for the
    // rest of the run.
    fonts.emplace(name, f);
    return f;
}

// Names are paired by index and surplus ones in the longer list are ignored. Erasing a skeleton
// that is not cached does nothing.
void QLoad::RobotExitBattling(const std::vector<std::string>& _AbName, const std::vector<std::string>& _AnimName) {
    for (size_t i = 0; i < _AbName.size() && i < _AnimName.size(); ++i) C().dicInfo.erase(GetUUid(_AbName[i], _AnimName[i]));
}

// Shows a pooled object for the given time, then runs the action and hands the object back. If the
// pool yields no object, the call ends at once and the action never runs.
void QLoad::LoadAnim(eABType b, const std::string& a, SpritePtr sprite, Vector3 pos, float time,
                     std::function<void()> action, Transform* parent) {
    QPoolSingleton& pools = QPoolSingleton::Instance();
    // The pool is named after the asset alone, so the first bundle to use a name supplies the
    // template for later calls with it.
    if (!pools.HaveSpawnPool(a)) pools.AddSpawnPool(a, LoadGo(b, a));
    GameObject* go = pools.SpawnGo(a);
    if (!go) return;
    go->transform()->SetParent(parent, true);
    go->transform()->SetLocalScale(1.0f);
    go->transform()->SetPosition(pos);
    // Without a sprite the object keeps whatever image it already has, which for a reused one may
    // come from an earlier call.
    if (sprite) {
        if (auto* img = go->GetComponentInChildren<Image>(true)) img->SetSprite(sprite);
    }
    // Activated last, so it appears already placed, scaled and with its sprite set.
    go->SetActive(true);
    Ref<GameObject> ref = go;
    // The name and action are captured by value because the callback outlives this call. The
    // object is tested after the action, as it may be gone by then.
    QTool::WaitTime(time, [a, ref, action] {
        if (action) action();
        if (ref) QPoolSingleton::Instance().DisSpawnGo(a, ref.get(), false);
    });
}

// Counts entries, including those that hold null; materials are left out. The order must follow
// the fields of Counts.
QLoad::Counts QLoad::CacheCounts() {
    auto& c = C();
    return {c.dicGo.size(), c.dicSpr.size(), c.dicSprs.size(), c.dicInfo.size(), c.dicDeng.size(), c.turnInfos.size(),
            c.dicAllFont.size()};
}

// ---- sprite names ----

using S = SpriteGetTool;
SpritePtr S::GetItemSpr(int id) { return QLoad::LoadSprite(eABType::UnlessLoginSpriteItem, std::to_string(id)); }
SpritePtr S::GetWeaponSpr(int id) { return QLoad::LoadSprite(eABType::DreamAndGameSpriteWeapon, std::to_string(id)); }
SpritePtr S::GetAvatarSpr(const std::string& id) { return QLoad::LoadSprite(eABType::UnlessLoginSpriteAvatar, id); }
SpritePtr S::GetAvatarSprBig(const std::string& id) {
    return QLoad::LoadSprite(eABType::UnlessLoginSpriteAvatarBighead, id);
}
SpritePtr S::GetHeroFangIcon(int id) { return QLoad::LoadSprite(eABType::DreamAndGameSpriteHeroFang, std::to_string(id)); }
SpritePtr S::GetHeroIcon(int id, eHeroIconType type) {
    switch (type) {
        case eHeroIconType::Fang: return GetHeroFangIcon(id);
        case eHeroIconType::Yuan: return QLoad::LoadSprite(eABType::UnlessLoginSpriteHeroYuan, std::to_string(id));
        case eHeroIconType::BuOu:
            // A hero without a picture of its own gets the shared "other" one. The miss is cached,
            // so the fallback costs no second load attempt until the next clear.
            if (auto s = QLoad::LoadSprite(eABType::UnlessLoginSpriteHeroBuOu, std::to_string(id))) return s;
            return QLoad::LoadSprite(eABType::UnlessLoginSpriteHeroBuOu, "other");
        default: return nullptr;
    }
}
SpritePtr S::GetStarBgSprGouYu(eThreeQuationType q) { return QLoad::LoadSprite(eABType::UnlessLoginSpriteCommon, ThreeName(q)); }
SpritePtr S::GetStarBgSprGouYu(eFiveQuationType q) { return QLoad::LoadSprite(eABType::UnlessLoginSpriteCommon, FiveName(q)); }
SpritePtr S::GetStarMaskBgSpr(int q) {
    // Anything but 4 or 5 gets the lowest background, so 2 also gives "herosuipian3".
    const char* name = q == 5 ? "herosuipian5" : q == 4 ? "herosuipian4" : "herosuipian3";
    return QLoad::LoadSprite(eABType::UnlessLoginSpriteCommon, name);
}
SpritePtr S::GetHeroSelectBgSpr(int i) {
    return QLoad::LoadSprite(eABType::DreamAndGameSpriteCommon, "heroSelectBg" + std::to_string(i));
}
SpritePtr S::GetFiveQuaBgSpr(int i) {
    if (auto s = QLoad::LoadSprite(eABType::UnlessLoginSpriteCommon, "itemBg" + std::to_string(i))) return s;
    return QLoad::LoadSprite(eABType::UnlessLoginSpriteCommon, "itemBg1");
}
SpritePtr S::GetAchieveRightBtnStateSpr(int i) {
    return QLoad::LoadSprite(eABType::GameSprite, i != 0 ? "achieveBtnPress" : "achieveBtnNormal");
}
SpritePtr S::GetInvisibleIcon() { return QLoad::LoadSprite(eABType::UnlessLoginSpriteCommon, "cubeMaskBg"); }

// AI cards share six pictures, one for each band of ten ids above the minimum; other ids are their
// own picture. Both ends of the AI range are exclusive.
int S::GetCardPictureId(int id) {
    if (id > TplCard::AICardMinId && id < TplCard::AICardMaxId) {
        for (int k = 0; k <= 5; ++k) {
            const int low = TplCard::AICardMinId + 10 * k;
            // An id 13 above the minimum fails band 0 and fits band 1, which gives 5002. Both
            // bounds are strict, so an id exactly 10 above fits no band.
            if (id > low && id < low + 10) return 5001 + k;
        }
        // Reached by ids on a band edge and by those 60 or more above the minimum.
        return 5001;
    }
    return id;
}

std::array<SpritePtr, 2> S::GetCardInfo(int id, int type) {
    const int pic = GetCardPictureId(id);
    // Formation cards of type ZhenFa share one border; for the rest it follows the picture, so
    // picture 5002 takes "b5002".
    const std::string border = type == static_cast<int>(eCardType::ZhenFa) ? "b1001" : "b" + std::to_string(pic);
    return {QLoad::LoadSprite(eABType::DreamAndGameCard, std::to_string(pic)),
            QLoad::LoadSprite(eABType::DreamAndGameCard, border)};
}

// The type decides which argument counts: ZhenFa ignores both others, NeiGong uses only the sub
// type, and the remaining types use the faction, with None shown as ZhongLi.
std::string S::getCardTypeStr(eCardType type, eCardSubType sub, eCardFaction fac) {
    if (type == eCardType::ZhenFa) return "ZhongLi";
    if (type == eCardType::NeiGong) return SubTypeName(sub);
    if (fac == eCardFaction::None) return FactionName(eCardFaction::ZhongLi);
    return FactionName(fac);
}

std::array<SpritePtr, 2> S::GetCardBgInfo(eCardType type, eCardSubType sub, eCardFaction fac) {
    const std::string kind = getCardTypeStr(type, sub, fac);
    return {QLoad::LoadSprite(eABType::DreamAndGameSpriteCommon, kind + "Frame1"),
            QLoad::LoadSprite(eABType::DreamAndGameSpriteCommon, kind + "Frame2")};
}

// ---- materials ----

std::string MaterialTool::GetMaterialPath(eCustomMaterial m) {
    const int v = static_cast<int>(m);
    std::string name;
    switch (m) {
        case eCustomMaterial::Mat_NoColor: name = "Mat_NoColor"; break;
        case eCustomMaterial::MaskMar: name = "mask"; break;
        case eCustomMaterial::SpineMaterial: name = "SkeletonGraphicDefault"; break;
        case eCustomMaterial::SpineNoColor: name = "spineNoColor"; break;
        case eCustomMaterial::Addtive: name = "Addtive"; break;
        case eCustomMaterial::Frosted: name = "Frosted"; break;
        case eCustomMaterial::Burn: name = "Burn"; break;
        default:
            // Seven numbered variants each: value 10 gives "InvertColor3" and value 15 gives
            // "InvertCardColor1". A value outside both ranges and the named cases leaves the name
            // empty, so just the folder is returned.
            if (v >= 8 && v <= 14) name = "InvertColor" + std::to_string(v - 7);
            else if (v >= 15 && v <= 21) name = "InvertCardColor" + std::to_string(v - 14);
            break;
    }
    return "Material/" + name;
}

// Callers asking for the same value share one material object, so a change made to it shows
// wherever it is used. The entry outlives scene changes, and a failed load is kept as null.
std::shared_ptr<Material> MaterialTool::GetMaterial(eCustomMaterial m) {
    auto& mats = C().dicAllMat;
    const int key = static_cast<int>(m);
    if (auto it = mats.find(key); it != mats.end()) return it->second;
    auto mat = QResourceMng::LoadResource<Material>(GetMaterialPath(m));
    mats.emplace(key, mat);
    return mat;
}

}  // namespace Velmora
