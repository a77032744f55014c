#pragma once
// Enumerations of a battle side: its special flags, card places, play lists, draw kinds and enemy places.
#include "templates/CardEnums.h"
#include "templates/TplEnums.h"

namespace Velmora {

enum class eBattleSpecialType : int {
    CanEscape = 0, SuckBlock = 1, EndRoundNow = 2, PtrHurt = 3, SaveHandCard = 4, NextNoUse = 5, NoFire = 6,
    NoIce = 7, ThoseDouble = 8, NpcReadRun = 9, IsRemoveType = 10, NoSkill = 11, RemoveHandCard = 12,
    ExtraHpCanThose = 13, SelfDamageCanThose = 14, StopAction = 15, ChangePart = 16
};
inline constexpr int kBattleSpecialTypeCount = 17;

enum class eCardPoolType : int { None = 0, Pool = 1, Giveup = 2, Hand = 3 };
enum class eGetCardState : int { None = 0, AddCard = 1, FindCard = 2, LianXie = 3 };
enum class eActorIndex : int { None = 0, First = 1, Second = 2, Third = 3 };

// Figure animation states the side plays that the card folder's list does not name yet.
inline constexpr eAnimState kAnimStandby = static_cast<eAnimState>(0);
inline constexpr eAnimState kAnimReBorn = static_cast<eAnimState>(11);
inline constexpr eAnimState kAnimCharge = static_cast<eAnimState>(15);
// Short figure effects (the figure plays them by kind).
enum class eBuffType : int { huixue = 0, hujia = 1, pojia = 2, jianyi = 3, zengyi = 4 };

}  // namespace Velmora
