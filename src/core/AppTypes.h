#pragma once
// Types every layer shares with the app core: the asset-bundle groups, the logical scenes, the
// scene-controller contract and the scene data records.
#include <memory>
#include <string_view>

#include "core/EnumNames.h"

namespace Velmora {

class JsonPlayerModel;

// The asset-bundle groups; a group and a name identify every panel and every loaded asset.
#define VELMORA_EABTYPE(X)                                                                               \
    X(None, 0) X(LoginPrefab, 1) X(LoginSprite, 2) X(LoginSpine, 3) X(DreamPrefab, 4) X(DreamSprite, 5)   \
    X(DreamSpriteEventIcon, 6) X(DreamSpriteBuff, 7) X(DreamSpriteAnim, 8) X(DreamSpine, 9)               \
    X(DreamAndGameSpriteBullet, 10) X(DreamAndGameEffectHit, 11) X(GameAnim, 12) X(GamePrefab, 13)        \
    X(GameSprite, 14) X(GameSpriteEvent, 15) X(GameSpriteFirstTopUp, 16) X(UnlessLoginSpriteDeng, 17)     \
    X(GameSpriteRobot, 18) X(GameSect, 19) X(GameFuWen, 20) X(UnLessLoginTopup, 21)                       \
    X(GameSpriteHeroMai, 22) X(GameSpriteHeroSeniorMai, 23) X(GameSpineCommon, 24)                        \
    X(DreamAndGameAnim, 25) X(DreamAndGamePrefab, 26) X(DreamAndGameSpriteCommon, 27)                     \
    X(DreamAndGameSpineCommon, 28) X(DreamAndGameSpriteHeroFang, 29) X(UnlessLoginSpriteHeroYuan, 30)     \
    X(UnlessLoginSpriteHeroBuOu, 31) X(UnlessLoginSpriteItem, 32) X(DreamAndGameSpriteWeapon, 33)         \
    X(DreamAndGameSpriteHeroShow, 34) X(DreamAndGameCard, 35) X(UnlessLoginTpl, 36) X(Guide, 37)          \
    X(CommonPrefab, 38) X(CommonSprite, 39) X(CommonFont, 40) X(CommonHotfix, 41) X(RobotPrefab, 42)      \
    X(RobotSpriteCommon, 43) X(RobotSpriteBuff, 44) X(RobotSpriteRotate, 45)                              \
    X(RobotAndGameSpriteSkill, 46) X(RobotSpriteSpecialAnim, 47) X(RobotSpine, 48) X(Sound, 49)           \
    X(DrawPrefab, 50) X(DrawSpine, 51) X(DrawSprite, 52) X(RobotAndGamePrefab, 53)                        \
    X(RobotAndGameSpine, 54) X(RobotAndGameSprite, 55) X(UnlessLoginAnim, 56) X(UnlessLoginPrefab, 57)    \
    X(UnlessLoginSpine, 58) X(UnlessLoginSpriteCommon, 59) X(UnlessLoginSpriteTexAnim, 60)                \
    X(UnlessLoginSpriteAvatar, 61) X(UnlessLoginSpriteAvatarBighead, 62)
VELMORA_ENUM(eABType, VELMORA_EABTYPE)

// The bundle path of a group ("common/prefab" for CommonPrefab); "" for None or a value outside 1..62.
std::string_view AbTypePath(eABType type);

// The logical scenes.
#define VELMORA_ESCENETYPE(X) \
    X(None, 0) X(Login, 1) X(Game, 2) X(Dream, 3) X(Robot, 4) X(Draw, 5) X(TutorialBattling, 6)
VELMORA_ENUM(eSceneType, VELMORA_ESCENETYPE)

// The data handed to a scene controller's Enter (an empty marker; each scene has its own record).
class ISceneData {
public:
    virtual ~ISceneData() = default;
};
using SceneDataPtr = std::shared_ptr<ISceneData>;

// A scene controller: the scene starts (its data may be none), the scene ends.
class ISceneCtr {
public:
    virtual ~ISceneCtr() = default;
    virtual void Enter(SceneDataPtr _Data) = 0;
    virtual void Exit() = 0;
};

// The Login scene's data.
class LoginData : public ISceneData {
public:
    bool isFromGame = false;
};

// The Game scene's data, read by the Game scene controller when it has finished loading.
class GameData : public ISceneData {
public:
    std::shared_ptr<JsonPlayerModel> play;
    int dreamid = -1;
    int dreamType = -1;
    bool isFaction = false;
    bool isPeak = false;
    eSceneType preType = eSceneType::None;
    bool isExtraBingHuoTeach = false;
    bool isLoseTeach = false;
    bool isNoOpen = true;
};

}  // namespace Velmora
