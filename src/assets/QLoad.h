#pragma once
// Cached loads of assets from the loaded bundles by bundle and asset name, sprite names of game ids,
// and the shared materials of the built-in resources.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetEnums.h"
#include "engine/Assets.h"
#include "engine/Math.h"

namespace Engine {
struct SkeletonData;
class Transform;
}  // namespace Engine

namespace Velmora {

enum class eThreeQuationType : int;
enum class eFiveQuationType : int;
enum class eHeroIconType : int;
enum class eCardType : int;
enum class eCardSubType : int;
enum class eCardFaction : int;
enum class eCustomMaterial : int;

using SpritePtr = std::shared_ptr<Engine::Sprite>;
using SpriteList = std::vector<SpritePtr>;

class QLoad {
public:
    // bundle path + "_" + asset name.
    static std::string GetUUid(const std::string& _AssetBundle, const std::string& _AssetName) {
        return _AssetBundle + "_" + _AssetName;
    }

    static std::shared_ptr<Engine::ObjectTemplate> LoadGo(const std::string& _AssetBundle, const std::string& _AssetName);
    static std::shared_ptr<Engine::ObjectTemplate> LoadGo(eABType _AssetBundle, const std::string& _AssetName);
    static SpritePtr LoadSprite(const std::string& _AssetBundle, const std::string& _AssetName);
    static SpritePtr LoadSprite(eABType _AssetBundle, const std::string& _AssetName);
    // Misses are not cached: a missing skeleton is asked of its bundle every time.
    static std::shared_ptr<Engine::SkeletonData> LoadSDA(const std::string& assetBundleName, const std::string& assetName);
    static std::shared_ptr<Engine::SkeletonData> LoadSDA(eABType _ABType, const std::string& assetName);
    static std::shared_ptr<Engine::TextAsset> LoadTex(eABType _AbType, const std::string& _AssetName);
    static std::shared_ptr<void> LoadResource(const std::string& _Name, const std::string& _AssetName, Engine::AssetType _Type);
    static std::shared_ptr<void> LoadResource(eABType _AbType, const std::string& _AssetName, Engine::AssetType _Type);
    static std::shared_ptr<Engine::AudioClip> LoadAudioClicp(const std::string& assetBundleName, const std::string& assetName);

    static SpriteList LoadSprites(const std::string& _AssetBundle, bool _Rember);
    static SpriteList LoadSprites(eABType _AssetBundle);
    // The highlight frames of a quality; nothing when it has none.
    static std::optional<SpriteList> LoadDengSprites(eThreeQuationType _Qua);
    static SpriteList LoadTurnSprites();
    static void OpSpr(eThreeQuationType _Qua, SpritePtr _Spr);

    static void Load(eSceneType _Type);
    static void Clear(eSceneType _NowType, eSceneType _TargetType);

    static std::shared_ptr<Engine::Font> LoadFont(bool _IsNum);
    static void RobotExitBattling(const std::vector<std::string>& _AbName, const std::vector<std::string>& _AnimName);
    // Shows a pooled effect at a world position for a while, then gives it back to its pool.
    static void LoadAnim(eABType _AssetBundle, const std::string& _AssetName, SpritePtr sprite, Engine::Vector3 pos,
                         float time, std::function<void()> action, Engine::Transform* parent);

    // Cache sizes, for tests and diagnostics.
    struct Counts {
        size_t go, spr, sprs, info, deng, turn, font;
    };
    static Counts CacheCounts();
};

class SpriteGetTool {
public:
    static SpritePtr GetItemSpr(int _IconName);
    static SpritePtr GetWeaponSpr(int _WeaponId);
    static SpritePtr GetAvatarSpr(const std::string& _AvatarId);
    static SpritePtr GetAvatarSprBig(const std::string& _AvatarId);
    static SpritePtr GetHeroFangIcon(int _Id);
    static SpritePtr GetHeroIcon(int _Id, eHeroIconType _Type);
    static SpritePtr GetStarBgSprGouYu(eThreeQuationType _Qua);
    static SpritePtr GetStarBgSprGouYu(eFiveQuationType _Qua);
    static SpritePtr GetStarMaskBgSpr(int _Qua);
    static SpritePtr GetHeroSelectBgSpr(int _Index);
    static SpritePtr GetFiveQuaBgSpr(int _Index);
    static SpritePtr GetAchieveRightBtnStateSpr(int _Index);
    static SpritePtr GetInvisibleIcon();
    // [picture, border]
    static std::array<SpritePtr, 2> GetCardInfo(int _Id, int _Type);
    // [top frame, bottom frame]
    static std::array<SpritePtr, 2> GetCardBgInfo(eCardType _Type, eCardSubType _SubType, eCardFaction _Fac);
    static std::string getCardTypeStr(eCardType _Type, eCardSubType _SubType, eCardFaction _Fac);
    // The picture id a card shows (enemy cards share six pictures).
    static int GetCardPictureId(int _Id);
};

class MaterialTool {
public:
    static std::shared_ptr<Engine::Material> GetMaterial(eCustomMaterial _Mat);
    // "Material/" + the resource name ("Material/" alone for None).
    static std::string GetMaterialPath(eCustomMaterial _Mat);
};

}  // namespace Velmora
