#pragma once
// Enumerations that the display texts take. The first group belongs to this
// subsystem; the others belong to neighbouring subsystems and live here until
// their owners define them (then this header includes theirs instead).

namespace Velmora {

// --- display texts ---------------------------------------------------------
enum class eFoodType : int { Meat = 0, Ice = 1, Water = 2 };
enum class eItemSelectType : int {
    None = 0, Weapon = 1, Maps = 2, HeroSkin = 3, Avatar = 4, AvatarMaterial = 5, AvatarFood = 6,
    AvatarPreview = 7, Items = 8, SectTreasure = 9, SectZhuanHua = 10
};
enum class eArmyFailType : int { None = 0, Sus = 1, NoSameFaction = 2, SameHero = 3 };
enum class eHurtType : int { All = 0, Normal = 1, Ice = 2, Fire = 3, Drug = 4, Ptr = 5, YuanSu = 6, None = 7 };

// --- app core --------------------------------------------------------------
enum class eHeroFaction : int { None = -1, ZhongLi = 0, HaoXia = 1, CiKe = 2, YouXia = 3, QiZong = 4, All = 5 };
enum class eCardFaction : int { None = 0, ZhongLi = 100, HaoXia = 101, CiKe = 102, YouXia = 103, QiZong = 104 };
enum class eCardSubType : int {
    None = 0, Null = 10, DaoJian = 11, QuangZhang = 12, GunBang = 13, AnQi = 14, ZhenQi = 21, Bing = 22, Huo = 23, Du = 24
};
enum class eThreeQuationType : int { Default = 0, Blue = 1, Purple = 2, Orange = 3, None = 4 };

// --- templates -------------------------------------------------------------
enum class eGoodType : int {
    Coin = 0, None = 0, NormalItem = 1, Are = 2, WeaponItem = 3, Drug = 4, DreamEquip = 5, DreamItem = 6, HeroItem = 7,
    Hero = 8, CardItem = 9, Card = 10, TreasureMap = 11, RobotEquip = 12, RobotItem = 13, TiaoZhanLing = 14,
    HeroSkin = 15, Avatar = 16, AvatarMaterial = 17, DarkCard = 18, SectTreasureItem = 19, SectTreasure = 20,
    JueXingSKill = 21, JueXingSKillItem = 22, FuWen = 23, FuWenMap = 24, FuWenBag = 25, FuWenGaiZao = 26
};
enum class eFiveQuationType : int { None = 0, White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Red = 6, Red1 = 7 };
enum class eCardType : int {
    None = 0, WaiGong = 1, NeiGong = 2, ZhenFa = 3, FanZhi = 4, ZhaoHuan = 5, XianJin = 6, WuXing = 7, XuLi = 8, Charge = 9
};
enum class eActorType : int {
    None = 0, Self = 1, Other = 2, Double = 3, EnemyAll = 4, Ally = 5, AllyAll = 6, DeadAlly = 7, EnemyAlly = 8,
    EnemyRight = 9, Enemy1 = 10, Enemy2 = 11, Enemy3 = 12
};
enum class eEquipPos : int { None = 0, Helmet = 1, Ornament = 2, Cloth = 3, Glove = 4, Shoes = 5 };
enum class eExtraHpType : int { None = 0, Yan = 1 };
enum class eHeroMaiType : int { Ren = 1, Du = 2, Lase = 3, None = 4 };
enum class eMapEventType : int {
    None = 0, TreasureBox = 1, Stele = 2, BusinessPeople = 3, Altar = 4, Bonfire = 5, Corpse = 6, Oblivion = 7,
    ForgetWater = 8, Cave = 9, Hospital = 10, MysteryMan = 11, HeTong = 12, Tent = 13, RangeGold = 14, Drug = 15,
    Ore = 16, WeaponItem = 17, IceHouse = 18, WaterHouse = 19, Binghuolian = 20, Shoucangjia = 21, ChestMiJi = 22,
    ChestMiJiLegend = 23, ChestEquip = 24, Heishang = 25, Fighting = 100, RangeHero = 101, MainHero = 102,
    HuoBanTalk = 666, HeroTalk = 667, SaveHuoBan = 777, UserUpgrade = 1000, Boss = 2000
};
enum class eTimingType : int {
    Normal = 0, RoundStart = 1, RoundEndFont = 2, AddHp = 3, AddAp = 4, AddMp = 5, AddExtraHp = 6, Dodge = 7,
    AddHandCard = 8, GetDamage = 9, PlayCardEnd = 10, UseHandCount = 11, GiveupCard = 12, RemoveCard = 13,
    BattleStart = 14, BattleOrRoundStart = 15, PlayDamage = 16, ExtraHpZero = 17, GetBuff = 18, Shuffle = 19,
    DamgeMore = 20, SomeOneDie = 21, UseAp = 22, DealTriggerCondition = 23, ZhenfaActive = 24, CutAtkOrDef = 25,
    CurHpLessXxScale = 26, NoHandCard = 27, BattleWin = 28, FindOneCard = 29, IceCard = 30, PlayCardStart = 31,
    LanZero = 32, None = 33, LianXieActive = 34, CutAp = 35, OneBuffStackZero = 101, GetDeBuff = 102,
    ExtraHpBreak = 103, ZhaoHuan = 104, ChargeCard = 106, LastHeroRealDead = 107
};
enum class eTriggerCondition : int {
    None = 0, Now = 1, RoundStart = 2, Revolt = 3, Chase = 4, Carom = 5, OnlyOne = 6, ShunDown = 7, Rolling = 8,
    Violent = 9, LearnedMore = 10, Master = 11, OtherIce = 12, OtherDrug = 13, OtherFlame = 14, HandTiming = 15,
    HandPassive = 16, ZhenFaMaster = 17, DoubleHit = 18, RevoltPlus = 19, OtherYanQi = 20, OwnSideAnyDead = 21
};

// --- map events ------------------------------------------------------------
enum class eMapEventEffectType : int {
    None = 0, CurHp = 1, MaxHp = 2, Lan = 3, AddAtk = 4, OpFoodPower = 5, AddGold = 6, AddEquip = 7, Find3Card = 8,
    ConCard = 9, DisCardInfo = 10, UpgradeCardInfo = 11, AddDef = 12, UpgradeEquip = 13, CopyOneCard = 14,
    FindHightCard = 15, FindEquip = 16, ChangeCard = 17, RangeGold = 18, AddCardPower = 19, BattlingStartPlayCard = 20,
    FindFactionEquip = 21, SwapCard = 22, SwapHighCard = 23, AddFood = 24, Fighting = 25, DisEquip = 26,
    CanEscape = 27, MoreHandCard = 28, SuckBlood = 29, FinshEventGetFood = 30, ShopPrice8 = 31, PtrHurt = 32,
    SkillCdCut = 33, OneLife = 34, CardNeturalHalf = 35, CardHighIncrease = 36, AllMapHalfOpen = 37,
    kaibaoxiang = 38, SteleStudy = 39, TentSure = 40, CorpseOpen = 41, Kuaguoqu = 42, Youguoqu = 43, Raoguoqu = 44,
    FindCaveCard = 45, dianran = 46, foodDouble = 47, Likai = 48, DisCardInfo1 = 49, jianqilai = 50, tayin = 51,
    OtherEvent = 100, HiddenEventItem = 101, ruchangquan = 666, Item = 777, MapAffixHighCard = 778, TypeXueMo = 800,
    TypeTanLang = 801, TypeSheShen = 802, TypeGuBen = 803
};

// --- run state -------------------------------------------------------------
enum class ePlayerProperty : int {
    None = 0, Hp = 1, Ap = 2, Atk = 3, Def = 4, Food = 5, Gold = 6, Mp = 7, SkillLevel = 8, CardLevel = 9,
    DamageBonus = 10, DamageReduction = 11, CardAwakenLevel = 12, SkillAwakenLevel = 13
};
enum class eCardSpecialPower : int {
    None = 0, XiXue = 25, HuaXing = 26, NeiJing = 28, GongMing = 29, PoJia = 30, XunHuan = 40, GuYou = 41,
    DoubleDamage = 42, LianXie = 47, XuWu = 51, TouZhi = 52, JuQi = 55, ShuangSheng = 57, LuanWu = 59, HuiFan = 60,
    JiShu = 101
};

// --- battle screens --------------------------------------------------------
enum class eBattleResoultType : int {
    None = 0, WantDamage = 1, Hp = 2, HpHeal = 3, RealCutExtraHp = 4, OpExtraHp = 5, Ap = 6, Mp = 7, Atk = 8,
    Gold = 9, Def = 10, Dodge = 11, NoEffect = 12, Revolt = 13, Immune = 14, Carom = 15
};
enum class ePlayCardErrorCode : int {
    None = 0, Sus = 1, PowerLimit = 2, NoCtr = 3, AIChanging = 4, HandCardLimit = 5, BattleEnd = 6, SummonLimit = 7,
    WaitChanging = 8, PlayerDead = 9, NpcDead = 10, NpcDeadCd = 11, IceLimit = 12, XianJinNoPlay = 13, WantToEnd = 14,
    Playing = 15, CardNotInHand = 16, StopAction = 17
};
enum class eVariType : int {
    None = 0, CardId = 1, CardType = 2, BuffId = 3, BuffType = 4, EffectType = 5, UnlessCardType = 7,
    ChangePartType = 8, SelfCard = 9, ExtraHpType = 10
};

}  // namespace Velmora
