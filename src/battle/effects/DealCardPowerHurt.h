#pragma once
// Damage effects: one hit of a damage kind on a target side, with every multiplier of the acting side's
// state, life drain, the hit hook and the result entries; and the follow-up hit on the enemy to the right.
#include <string>
#include <vector>

#include "battle/effects/DealCardPower.h"

namespace Velmora {

class DealCardPowerHurt : public DealCardPower {
public:
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    using DealCardPower::Deal;
    bool GetIsCardLeft(eCardRightType _Type) override { return _Type == eCardRightType::damage; }
    std::vector<int> GetBattlingDamage() override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;

    virtual eHurtType GetBaseHurtType() { return eHurtType::Normal; }
    // The damage before the target's intake; _Calcul when only shown.
    virtual int CalculDamage(eHurtType _Type, bool _Calcul, eActorType _ActorType);

    void HurtDamge(eHurtType _Type, BattleActorCtr* _Ctr, eActorType _ActorType);
    eHurtType DamageType(eHurtType _Type, bool _Calcul);
};

class DealCardPower16 : public DealCardPowerHurt {};
class DealCardPower17 : public DealCardPowerHurt {
public:
    eHurtType GetBaseHurtType() override { return eHurtType::Fire; }
};
class DealCardPower18 : public DealCardPowerHurt {
public:
    eHurtType GetBaseHurtType() override { return eHurtType::Ice; }
};
class DealCardPower19 : public DealCardPowerHurt {
public:
    eHurtType GetBaseHurtType() override { return eHurtType::Drug; }
};
class DealCardPower20 : public DealCardPowerHurt {
public:
    eHurtType GetBaseHurtType() override { return eHurtType::Ptr; }
};

// The same HP again on the enemy to the right of the target.
class DealCardPower59 : public DealCardPowerHurt {
public:
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    using DealCardPower::Deal;
    int CalculDamage(eHurtType _Type, bool _Calcul, eActorType _ActorType) override;
    // Named by its keyword, and explained after the damage explanation.
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
};

}  // namespace Velmora
