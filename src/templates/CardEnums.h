#pragma once
// Enumerations of cards, powers and power results, shared by the texts, the player data, the cards and
// the battle. Numbers are fixed: stored data and other folders use them.
#include "core/EnumNames.h"

namespace Velmora {

enum class eHurtType : int { All = 0, Normal = 1, Ice = 2, Fire = 3, Drug = 4, Ptr = 5, YuanSu = 6, None = 7 };

// Keywords are effect numbers.
enum class eCardSpecialPower : int {
    None = 0, XiXue = 25, HuaXing = 26, NeiJing = 28, GongMing = 29, PoJia = 30, XunHuan = 40, GuYou = 41,
    DoubleDamage = 42, LianXie = 47, XuWu = 51, TouZhi = 52, JuQi = 55, ShuangSheng = 57, LuanWu = 59, HuiFan = 60,
    JiShu = 101
};

// Battle marks of one card.
enum class eCardSpeicalType : int {
    IsAllType = 0, IsNoEffect = 1, NoUse = 2, EnterQiPaiDui = 3, NeedRemove = 4, BoningUp = 5, Ice = 6,
    IsFengKuang = 7, UseMark = 8, None = 9
};

// What a card costs.
enum class eCardUseType : int { None = 0, NoUse = 1, Ap = 2, Mp = 3 };

// Card-face number badges.
enum class eCardRightType : int { None = 0, addAp = 1, addMp = 2, damage = 3, addExtraHp = 4, addHp = 5 };

enum class eBattleResoultType : int {
    None = 0, WantDamage = 1, Hp = 2, HpHeal = 3, RealCutExtraHp = 4, OpExtraHp = 5, Ap = 6, Mp = 7, Atk = 8,
    Gold = 9, Def = 10, Dodge = 11, NoEffect = 12, Revolt = 13, Immune = 14, Carom = 15
};

// Buff reactions already used by one action; the result record keeps them as flags named after the member.
#define VELMORA_EBUFFTRIGGERTYPE(X) X(None, 0) X(Those, 1) X(Ice, 2) X(Fire, 3) X(Buff3, 4) X(Buff7, 5) X(Buff25, 6)
VELMORA_ENUM(eBuffTriggerType, VELMORA_EBUFFTRIGGERTYPE)

// Figure animation states that the battle names.
enum class eAnimState : int {
    Attack = 1, SkillNormal = 3, Move = 5, Dead = 6, Buff = 8, Debut = 12, Called = 13, Call = 14, None = 17
};

}  // namespace Velmora
