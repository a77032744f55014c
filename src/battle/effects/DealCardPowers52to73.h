#pragma once
// Card effects 52 to 73 (59 is a damage effect, 67 has no class): free plays of hand cards, formation
// copies and firing, duplicates, madness, fusion, skill refresh, milling, drawing from the discard pile,
// the frost seal, free and legendary discoveries, max HP, copies into the draw pile and the keyword powers.
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleActorModel.h"
#include "battle/effects/DealCardPower.h"

namespace Velmora {

class CardModel;

// Overdraw: the play check lets the card go below zero resource.
class DealCardPower52 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr*, eActorType) override {}
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    static std::string GetRealInfo();
};

// Free plays of matching hand cards.
class DealCardPower53 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetCurNumInfo() override;
    std::optional<std::vector<CardPtr>> GetCards(BattleActorCtr* _Actor);
    int GetRealNum();

private:
    // The count the current-value suffix shows.
    int CurCount();
};

// Formation copies.
class DealCardPower54 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Gathering: the card play lowers the extra cost of the cards carrying it.
class DealCardPower55 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr*, eActorType) override {}
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
};

// Fires formations in play at once.
class DealCardPower56 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    int GetRealNumH(int _Count);
    int GetEvType() const;
};

// Twin: the card play puts a copy of the card into the discard pile.
class DealCardPower57 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr*, eActorType) override {}
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
};

// Removes duplicate hand cards, one per template id stays.
class DealCardPower58 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
};

// Return: a reshuffle sends the card to the hand.
class DealCardPower60 : public DealCardPower {
public:
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
};

// The player's side reshuffles its discard pile into its draw pile.
class DealCardPower61 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
};

// Madness: the card is played again as temporary copies.
class DealCardPower62 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
    // The number of extra plays before the skills add theirs.
    int BaseCount();
};

// Fusion of hand cards into the played card.
class DealCardPower63 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
    std::vector<CardPtr> GetValidCardList(BattleActorCtr* _Actor, eVariType _type, int _value);
    // Fuses the cards into the played card and plays a temporary copy of it (the pick screen ends here too).
    static void Fuse(BattleActorCtr& _Actor, CardModel& _Card, const std::vector<CardPtr>& _Cards);
};

// Skill cooldown refresh.
class DealCardPower64 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
};

// Milling the draw pile into the discard pile.
class DealCardPower65 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
};

// Drawing from the discard pile.
class DealCardPower66 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Frost seal at 10 frost stacks.
class DealCardPower68 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
    static bool HaveEffect(BattleActorCtr* _Actor, const JsonCardModel* _Card);
};

// Free discoveries: found cards cost nothing.
class DealCardPower69 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    bool isTianJiang() const;
    std::vector<int> listInfo{3002, 3008, 3009, 3013, 3018, 3007};
};

// Fusion of cards taken from the draw pile.
class DealCardPower70 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    std::string GetEffectName() override { return getRealDescInfo(); }
    static std::string GetRealInfo();
    std::vector<CardPtr> GetValidCardList(BattleActorCtr* _Actor);
};

// Legendary discoveries.
class DealCardPower71 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Max HP change.
class DealCardPower72 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
    bool GetIsCardLeft(eCardRightType _Type) override { return _Type == eCardRightType::addHp; }
};

// Copies of hand cards into the draw pile.
class DealCardPower73 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

}  // namespace Velmora
