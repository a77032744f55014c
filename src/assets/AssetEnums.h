#pragma once
// Bundle names, logical scenes and file places of the asset layer.

namespace Velmora {

// The logical scenes of the client.
enum class eSceneType : int { None = 0, Login = 1, Game = 2, Dream = 3, Robot = 4, Draw = 5, TutorialBattling = 6 };

// The asset bundles; the path of each is QResourceMng::TranAbToStr.
enum class eABType : int {
    None = 0,
    LoginPrefab = 1, LoginSprite = 2, LoginSpine = 3,
    DreamPrefab = 4, DreamSprite = 5, DreamSpriteEventIcon = 6, DreamSpriteBuff = 7, DreamSpriteAnim = 8, DreamSpine = 9,
    DreamAndGameSpriteBullet = 10, DreamAndGameEffectHit = 11,
    GameAnim = 12, GamePrefab = 13, GameSprite = 14, GameSpriteEvent = 15, GameSpriteFirstTopUp = 16,
    UnlessLoginSpriteDeng = 17, GameSpriteRobot = 18, GameSect = 19, GameFuWen = 20, UnLessLoginTopup = 21,
    GameSpriteHeroMai = 22, GameSpriteHeroSeniorMai = 23, GameSpineCommon = 24,
    DreamAndGameAnim = 25, DreamAndGamePrefab = 26, DreamAndGameSpriteCommon = 27, DreamAndGameSpineCommon = 28,
    DreamAndGameSpriteHeroFang = 29, UnlessLoginSpriteHeroYuan = 30, UnlessLoginSpriteHeroBuOu = 31,
    UnlessLoginSpriteItem = 32, DreamAndGameSpriteWeapon = 33, DreamAndGameSpriteHeroShow = 34, DreamAndGameCard = 35,
    UnlessLoginTpl = 36, Guide = 37,
    CommonPrefab = 38, CommonSprite = 39, CommonFont = 40, CommonHotfix = 41,
    RobotPrefab = 42, RobotSpriteCommon = 43, RobotSpriteBuff = 44, RobotSpriteRotate = 45, RobotAndGameSpriteSkill = 46,
    RobotSpriteSpecialAnim = 47, RobotSpine = 48,
    Sound = 49,
    DrawPrefab = 50, DrawSpine = 51, DrawSprite = 52,
    RobotAndGamePrefab = 53, RobotAndGameSpine = 54, RobotAndGameSprite = 55,
    UnlessLoginAnim = 56, UnlessLoginPrefab = 57, UnlessLoginSpine = 58, UnlessLoginSpriteCommon = 59,
    UnlessLoginSpriteTexAnim = 60, UnlessLoginSpriteAvatar = 61, UnlessLoginSpriteAvatarBighead = 62
};

// Where a relative file name is read from.
enum class ePathType : int { Default = 0, PersistentData = 1, StreamingAssets = 2 };

}  // namespace Velmora
