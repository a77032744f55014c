#pragma once
// The registry of the running battle: the player's side, the living enemy sides in acting order, the
// enemies that died, the targeted enemy, and the queries by which sides, card effects and the screen find
// a side's opponents, allies and targets. The battle's flow fills and clears it.
#include <functional>
#include <vector>

#include "battle/BattleEnums.h"
#include "core/Singleton.h"
#include "engine/Ref.h"

namespace Velmora {

class BattleActorCtr;

using SideRef = Engine::Ref<BattleActorCtr>;
using SideList = std::vector<SideRef>;

class DreamBattleMng : public Singleton<DreamBattleMng> {
public:
    // ---- registry ----
    BattleActorCtr* Left() const;
    void SetLeft(BattleActorCtr* ctr);
    // The living enemy sides (index 0 acts first): the live list itself.
    SideList& Right() { return rightCtr; }
    SideList& DeadRight() { return deadRight; }
    BattleActorCtr* CtrSelect() const;
    // Sets the target and tells the player's hand to redraw its numbers.
    void SetCtrSelect(BattleActorCtr* ctr);
    eActorType targetType = eActorType::None;

    // ---- queries ----
    BattleActorCtr* GetActorCtr(bool _IsLeft) const;
    BattleActorCtr* GetAnotherCtr(const BattleActorCtr* _Self) const;
    // The player's opponents are the live enemy list itself; an enemy's a new one-element list; null for none.
    SideList* GetAnotherCtrs(const BattleActorCtr* _Self);
    SideList GetAllies(const BattleActorCtr* ctr) const;
    BattleActorCtr* GetTargetRight(const BattleActorCtr* _Actor) const;
    BattleActorCtr* GetTargetCtr(const BattleActorCtr* _Self, bool isAlly, int index) const;
    // The side a new result record of the player's (or the targeted enemy's) side finds for targetType.
    BattleActorCtr* GetTargetCtr(bool _IsLeft) const;
    // Selects an enemy as the target unless another enemy carries taunt.
    void SetSelectCtr(BattleActorCtr* ctr);
    bool IsLeftSide(const BattleActorCtr* ctr) const;

    // ---- battle flow state the sides read and write ----
    BattleActorCtr* currentActor() const;
    void SetCurrentActor(BattleActorCtr* ctr);
    bool NpcDeadCd = false;
    bool IsBattling = false;
    int curRound = 0;
    int GetCurRound() const { return curRound; }
    // The player has earned an extra round that follows at once.
    bool isExtraRound = false;
    // A death reported by a side. The flow installs its own handling; the default keeps the registry:
    // a dead enemy that is not fake-dead leaves the enemy list for the dead list and the death pause is set.
    std::function<void(BattleActorCtr*)> ActorDieHandler;
    void ActorDie(BattleActorCtr* ctr);
    // Drops every side of the registry (the battle is over).
    void ClearSides();

private:
    friend class Singleton<DreamBattleMng>;
    DreamBattleMng() = default;

    SideRef leftCtr;
    SideList rightCtr;
    SideList deadRight;
    SideRef _CtrSelect;
    SideRef currentActor_;
    // The enemy's opponent list, reused so a dispatch does not allocate.
    SideList enemyOpponents_;
};

}  // namespace Velmora
