#pragma once
// Enumerations that the display texts take. The template tables define most
// of them; the first group belongs to this subsystem, and the last ones belong
// to subsystems above this one (run state, battle screens), which use these.
#include "templates/CardEnums.h"    // damage kinds, keywords, result kinds
#include "templates/TplEnums.h"     // card, hero, timing, trigger, actor and variant kinds
#include "templates/TplItem.h"      // eGoodType, eFiveQuationType
#include "templates/TplMap.h"       // eMapEventType, eMapEventEffectType, eEquipPos
#include "templates/TplMeridian.h"  // eHeroMaiType

namespace Velmora {

// --- display texts ---------------------------------------------------------
enum class eFoodType : int { Meat = 0, Ice = 1, Water = 2 };
enum class eItemSelectType : int {
    None = 0, Weapon = 1, Maps = 2, HeroSkin = 3, Avatar = 4, AvatarMaterial = 5, AvatarFood = 6,
    AvatarPreview = 7, Items = 8, SectTreasure = 9, SectZhuanHua = 10
};
enum class eArmyFailType : int { None = 0, Sus = 1, NoSameFaction = 2, SameHero = 3 };

// --- battle screens --------------------------------------------------------
enum class ePlayCardErrorCode : int {
    None = 0, Sus = 1, PowerLimit = 2, NoCtr = 3, AIChanging = 4, HandCardLimit = 5, BattleEnd = 6, SummonLimit = 7,
    WaitChanging = 8, PlayerDead = 9, NpcDead = 10, NpcDeadCd = 11, IceLimit = 12, XianJinNoPlay = 13, WantToEnd = 14,
    Playing = 15, CardNotInHand = 16, StopAction = 17
};

}  // namespace Velmora
