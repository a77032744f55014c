#pragma once
// Card effects 30 to 51: armour break, formation counters, summon rounds, stealing and exhausting the cost
// resource, igniting burns, scaling buff stacks, drawing and playing for free, removing hand cards, an
// extra round, defence, evolving, upgrading and empowering hand cards, poison ticks, random costs,
// clearing debuffs, and the keywords recycle, innate, double damage, chain and ethereal.
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/DealCardPower.h"

namespace Velmora {

using CardPtr = std::shared_ptr<JsonCardModel>;

// Armour break (PoJia).
class DealCardPower30 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override { return GetRealInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Formation countdown.
class DealCardPower31 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    int GetRealNumH(int _Count) const;
    int GetEvType() const;
};

// Summons last one round longer.
class DealCardPower32 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Steals the cost resource.
class DealCardPower33 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Exhausting: a share of the cost resource.
class DealCardPower34 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    // The cost of a card carrying the power: the share of the side's resource.
    static int GetUseNum(JsonCardModel* _Card, BattleActorCtr* _Actor);
};

// Ignite: every burn of the target resolves.
class DealCardPower35 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
};

// Scales the stacks of one buff type.
class DealCardPower36 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    // The name of the last buff row of that type, "" without one.
    static std::string TraBuffTypeToNameStr(int _Value);
};

// Draws cards and plays them without paying.
class DealCardPower37 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Removes hand cards from the battle.
class DealCardPower38 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
};

// An extra round.
class DealCardPower39 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Recycle (XunHuan).
class DealCardPower40 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Innate (GuYou): the battle start puts the card into the first hand.
class DealCardPower41 : public DealCardPower {
public:
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Double damage: the damage calculation doubles the hit.
class DealCardPower42 : public DealCardPower {
public:
    std::string getRealDescInfo() override { return GetRealInfo(); }
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
    static bool HaveDouble(JsonCardModel* _Card, BattleActorCtr* _Actor);
};

// Defence.
class DealCardPower43 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Evolving.
class DealCardPower44 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::vector<CardPtr> GetCanCard(const std::vector<CardPtr>& _Card) const;
};

// Upgrading.
class DealCardPower45 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::vector<CardPtr> GetCanCard(const std::vector<CardPtr>& _Card) const;
};

// Empowering: hand cards receive the card's grant power.
class DealCardPower46 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::shared_ptr<const BattleEffectModel> GetAddPower() const;
    std::string GetEffectDescName();
};

// Chain (LianXie).
class DealCardPower47 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

// Poison ticks.
class DealCardPower48 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Random costs.
class DealCardPower49 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
};

// Clears every debuff.
class DealCardPower50 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Ethereal (XuWu): the round end removes the card from the battle while it is in the hand.
class DealCardPower51 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override { (void)_Actor, (void)_Type; }
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string KeywordRealInfo() override { return GetRealInfo(); }
    static std::string GetRealInfo();
};

}  // namespace Velmora
