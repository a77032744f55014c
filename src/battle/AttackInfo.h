#pragma once
// The value record of one hit, copied by value: made by card powers, buffs and the sides, taken by a side's
// damage intake and carried by the GetDamage and PlayDamage timings.
#include "battle/BattleEnums.h"

namespace Velmora {

class BattleActorCtr;

struct AttackInfo {
    eHurtType type = eHurtType::Normal;
    int damage = 0;
    bool isCalcul = false;
    bool isPlayCard = false;
    eActorType target = eActorType::None;
    bool isPoisonBuff = false;
    BattleActorCtr* HurtTarget = nullptr;
    int mp = 0;
    int mpDun = 0;

    AttackInfo() = default;
    AttackInfo(eHurtType _Type, int _Damage, eActorType _Target, bool _IsCalcul = false)
        : type(_Type), damage(_Damage), isCalcul(_IsCalcul), target(_Target) {}
    void SetMpInfo(int _Mp, int _MpDun) {
        mp = _Mp;
        mpDun = _MpDun;
    }
};

}  // namespace Velmora
