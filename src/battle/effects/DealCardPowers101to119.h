/*
 * Declares one DealCardPower subclass per effect number, so an effect can be run and described
 * through the base class. Deal does the work, getRealDescInfo gives the short text and
 * GetExplainInfo the longer one; where an override is absent, the base version applies. The using
 * declarations keep other Deal overloads of the base visible, which the override would otherwise
 * hide. Input comes from base fields, and only 107 adds data of its own.
 */
#pragma once
// Card effects 101 to 119, mostly enemy and boss mechanics: escape, instant death, stun with hand loss,
// revival, phase change, entourage summon and clearing, fake death, the conquest boss swap and the charge
// of a big attack; 101 and 114 are markers that other rules read.
#include <string>
#include <vector>

#include "battle/BattleActorModel.h"
#include "battle/effects/DealCardPower.h"

namespace Velmora {

// Cannot be cancelled by the opponent's cancel buff; the intent strip shows its number.
class DealCardPower101 : public DealCardPower {
public:
    // Static, so a rule can question a card without creating the effect.
    static int GetNum(const JsonCardModel* _Card);
};

class DealCardPower102 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

class DealCardPower103 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Needs timingObj to hold a card or a hook payload; otherwise it does nothing.
class DealCardPower104 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Has no effect while a round is ending or when the side is already stunned.
class DealCardPower105 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

class DealCardPower106 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
};

class DealCardPower107 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    // Tids seen so far in the latest deal, each stored once.
    std::vector<int> ids;
    // Shared pointers keep the marked cards alive until they are discarded.
    std::vector<CardPtr> needGiveUp;
};

class DealCardPower108 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
};

class DealCardPower109 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
    // A new card for each discarded one, of its sub-type (any type for the sub-type Null).
    void Discover(BattleActorCtr& _Actor, const std::vector<CardPtr>& _Discarded);
};

// Accepts enemy sides only; the change may come at once, after a short wait, or not from here.
class DealCardPower110 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
};

// Works only in conquest mode with a single enemy present.
class DealCardPower111 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
};

class DealCardPower112 : public DealCardPower {
public:
    // Passed to MoveFigureBy together with WalkSeconds, as distance and duration of the walk.
    static constexpr float WalkDistance = 150.0f;
    static constexpr float WalkSeconds = 4.0f;
    // Shorter than WalkSeconds, so a side ends while still walking: at even speed it has covered
    // about 112 of 150.
    static constexpr float EndDelay = 3.0f;
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string GetExplainInfo(const std::string& _PreInfo) override;
    std::string getRealDescInfo() override;
};

// The variable value selects a buff type or one of three groups.
class DealCardPower113 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

class DealCardPower114 : public DealCardPower {
public:
    std::string getRealDescInfo() override;
    // Returns the raw value of effect 114, or 0 if there is none.
    static float DamageScale(const JsonCardModel* _Card, const BattleActorCtr* _Actor);
};

class DealCardPower115 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

class DealCardPower116 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

// Strips the side of armour, buffs and hand before the fake death.
class DealCardPower117 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

class DealCardPower118 : public DealCardPower {
public:
    // Also delays the camera move to the new boss.
    static constexpr float EndDelay = 2.5f;
    // Highest level looked up in the conquest table.
    static constexpr int MaxConquestLevel = 10;
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
};

// The charge lasts 2 or 3 rounds and is sized by maximum health.
class DealCardPower119 : public DealCardPower {
public:
    using DealCardPower::Deal;
    void Deal(BattleActorCtr* _Actor, eActorType _Type) override;
    std::string getRealDescInfo() override;
};

}  // namespace Velmora
