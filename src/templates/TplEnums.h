/*
 * Names the integer codes that template columns hold, so that rules can compare them by name. The
 * data stores the numbers and not the names, so an existing entry must keep its number and a new
 * one needs a number not yet used in its enum.
 */
#pragma once
// Enumerations that template columns hold (as JSON numbers) and that template rules test.

namespace Velmora {

enum class eThreeQuationType : int { Default = 0, Blue = 1, Purple = 2, Orange = 3, None = 4 };
// None is -1 because 0 is a real faction, so a zeroed field means ZhongLi and not "no faction".
enum class eHeroFaction : int { None = -1, ZhongLi = 0, HaoXia = 1, CiKe = 2, YouXia = 3, QiZong = 4, All = 5 };
enum class eHeroSubFaction : int { None = 0, DaoJian = 1, QuanZang = 2, GunBang = 3, AnQi = 4, ZhenQi = 5, Bing = 6, Huo = 7, Du = 8 };
enum class eExtraHpType : int { None = 0, Yan = 1 };
enum class eHeroIconType : int { Fang = 0, Yuan = 1, BuOu = 2, None = 3 };
enum class eSkillType : int { None = 0, Use = 1, Active = 2, Passive = 3 };

enum class eCardType : int { None = 0, WaiGong = 1, NeiGong = 2, ZhenFa = 3, FanZhi = 4, ZhaoHuan = 5, XianJin = 6, WuXing = 7, XuLi = 8, Charge = 9 };
// Names shared with eHeroSubFaction have other numbers, and no single offset converts them:
// DaoJian is 1 there and 11 here, ZhenQi is 5 there and 21 here.
enum class eCardSubType : int {
    None = 0, Null = 10, DaoJian = 11, QuangZhang = 12, GunBang = 13, AnQi = 14, ZhenQi = 21, Bing = 22, Huo = 23, Du = 24
};
// The hero factions shifted by 100, so CiKe is 2 there and 102 here. None does not follow the
// shift: it is 0 here and -1 there.
enum class eCardFaction : int { None = 0, ZhongLi = 100, HaoXia = 101, CiKe = 102, YouXia = 103, QiZong = 104 };

enum class ePlayerProperty : int {
    None = 0, Hp = 1, Ap = 2, Atk = 3, Def = 4, Food = 5, Gold = 6, Mp = 7, SkillLevel = 8, CardLevel = 9,
    DamageBonus = 10, DamageReduction = 11, CardAwakenLevel = 12, SkillAwakenLevel = 13
};

// Zero is Normal, while None is 33. The numbers jump from 35 to 101, so they do not suit a dense
// array index.
enum class eTimingType : int {
    Normal = 0, RoundStart = 1, RoundEndFont = 2, AddHp = 3, AddAp = 4, AddMp = 5, AddExtraHp = 6, Dodge = 7,
    AddHandCard = 8, GetDamage = 9, PlayCardEnd = 10, UseHandCount = 11, GiveupCard = 12, RemoveCard = 13,
    BattleStart = 14, BattleOrRoundStart = 15, PlayDamage = 16, ExtraHpZero = 17, GetBuff = 18, Shuffle = 19,
    DamgeMore = 20, SomeOneDie = 21, UseAp = 22, DealTriggerCondition = 23, ZhenfaActive = 24, CutAtkOrDef = 25,
    CurHpLessXxScale = 26, NoHandCard = 27, BattleWin = 28, FindOneCard = 29, IceCard = 30, PlayCardStart = 31,
    LanZero = 32, None = 33, LianXieActive = 34, CutAp = 35, OneBuffStackZero = 101, GetDeBuff = 102,
    ExtraHpBreak = 103, ZhaoHuan = 104, ChargeCard = 106, LastHeroRealDead = 107
};

enum class eActorType : int {
    None = 0, Self = 1, Other = 2, Double = 3, EnemyAll = 4, Ally = 5, AllyAll = 6, DeadAlly = 7, EnemyAlly = 8,
    EnemyRight = 9, Enemy1 = 10, Enemy2 = 11, Enemy3 = 12
};

enum class eTriggerCondition : int {
    None = 0, Now = 1, RoundStart = 2, Revolt = 3, Chase = 4, Carom = 5, OnlyOne = 6, ShunDown = 7, Rolling = 8,
    Violent = 9, LearnedMore = 10, Master = 11, OtherIce = 12, OtherDrug = 13, OtherFlame = 14, HandTiming = 15,
    HandPassive = 16, ZhenFaMaster = 17, DoubleHit = 18, RevoltPlus = 19, OtherYanQi = 20, OwnSideAnyDead = 21
};

enum class eVariType : int {
    None = 0, CardId = 1, CardType = 2, BuffId = 3, BuffType = 4, EffectType = 5, UnlessCardType = 7,
    ChangePartType = 8, SelfCard = 9, ExtraHpType = 10
};

enum class eCustomMaterial : int {
    None = 0, Mat_NoColor = 1, MaskMar = 2, SpineMaterial = 3, SpineNoColor = 4, Addtive = 5, Frosted = 6, Burn = 7,
    DarkCard1 = 8, DarkCard2 = 9, DarkCard3 = 10, DarkCard4 = 11, DarkCard5 = 12, DarkCard6 = 13, DarkCard7 = 14,
    DarkCardFg1 = 15, DarkCardFg2 = 16, DarkCardFg3 = 17, DarkCardFg4 = 18, DarkCardFg5 = 19, DarkCardFg6 = 20,
    DarkCardFg7 = 21
};

}  // namespace Velmora
