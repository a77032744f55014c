#pragma once
// Card effects 1 to 15: drawing, discovering, attack, AP and Mp, healing, armour, gold, copying, buffs,
// cost changes, stealing, discarding and removal after plays.
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/DealCardPower.h"

namespace Velmora {

class TplBuff;
using CardPtr = std::shared_ptr<JsonCardModel>;

// Draws cards.
class DealCardPower1 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Discovers cards.
class DealCardPower2 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    // The cards of the celestial discovery cards 5251 to 5259.
    bool isTianJiang() const;
    std::vector<int> listInfo{3002, 3008, 3009, 3013, 3018, 3007};
};

// Attack.
class DealCardPower3 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// AP (rage); on an Mp side 1 AP counts 4 Mp.
class DealCardPower4 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    bool GetIsCardLeft(eCardRightType _Type) override { return _Type == eCardRightType::addAp; }
    std::string getRealDescInfo() override;
};

// Heal.
class DealCardPower5 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    bool GetIsCardLeft(eCardRightType _Type) override { return _Type == eCardRightType::addHp; }
    std::string getRealDescInfo() override;
};

// Mp; on an AP side 4 Mp count 1 AP.
class DealCardPower6 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    bool GetIsCardLeft(eCardRightType _Type) override { return _Type == eCardRightType::addMp; }
    std::string getRealDescInfo() override;
};

// Armour.
class DealCardPower7 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    bool GetIsCardLeft(eCardRightType _Type) override { return _Type == eCardRightType::addExtraHp; }
    std::string getRealDescInfo() override;
};

// The run's gold.
class DealCardPower8 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Copies one hand card.
class DealCardPower9 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::vector<CardPtr> GetCanCard(const std::vector<CardPtr>& _Card, BattleActorCtr* _Ctr) const;
    int GetCardType() const;
};

// Adds a buff.
class DealCardPower10 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    // The buff row of the card's buff power (the enemy intent shows it), or none.
    static std::shared_ptr<const TplBuff> GetTplBuff(const JsonCardModel* _Card, BattleActorCtr* _Ctr);
};

// Cost change of hand cards (the number shown without its sign).
class DealCardPower11 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    // The extra cost the card's first effect-11 power asks of the side.
    static int GetUseNum(JsonCardModel* _Card, BattleActorCtr* _Actor);

protected:
    std::string CostText(bool signedNumber);
    std::string CostLine(bool signedNumber);
};

// The same, the number shown with its sign.
class DealCardPower12 : public DealCardPower11 {
public:
    std::string getRealDescInfo() override;
    static int GetUseNum(JsonCardModel* _Card, BattleActorCtr* _Actor);
};

// Steals copies of the opponent's hand cards.
class DealCardPower13 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Discards hand cards.
class DealCardPower14 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
};

// The card leaves the battle after a number of plays.
class DealCardPower15 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    static std::string GetExplainInfoH();
};

}  // namespace Velmora
