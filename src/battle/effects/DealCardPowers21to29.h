#pragma once
// Card effects 21 to 29: traps, killing summons, destroying formations, sealing, and the keywords siphon,
// shape change, conversion, inner strength and resonance.
#include <string>

#include "battle/effects/DealCardPower.h"

namespace Velmora {

// Lays trap cards on the target.
class DealCardPower21 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Kills random summons.
class DealCardPower22 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Destroys random formations.
class DealCardPower23 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Sealing: only its text.
class DealCardPower24 : public DealCardPower {
public:
    std::string getRealDescInfo() override;
};

// Siphon: a share of the HP the enemies lost in this action heals the target.
class DealCardPower25 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override { return GetRealInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Shape change: the card counts as every type and faction for the battle.
class DealCardPower26 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Conversion: a share of the HP the enemies lost in this action becomes the target's armour.
class DealCardPower27 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override { return GetRealInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Inner strength: the card's damage is piercing (the damage kind reads it).
class DealCardPower28 : public DealCardPower {
public:
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Resonance: the card play lowers the cost of hand cards carrying it.
class DealCardPower29 : public DealCardPower {
public:
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
    static std::string GetCutDesc();
};

}  // namespace Velmora
