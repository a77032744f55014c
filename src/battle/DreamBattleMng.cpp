/*
 * Holds the battle's sides and answers who is the target of whom. Sides are kept as handles, so
 * lookups can come back null and callers must check. The selected enemy is the centre of it: it
 * stands for the enemy side in GetActorCtr, is what an enemy's non-ally lookup returns, and is the
 * one left out when allies are picked by index.
 */
#include "battle/DreamBattleMng.h"

#include <algorithm>
#include <array>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "cards/DealPowerResultModel.h"
#include "engine/Random.h"
#include "templates/TplBuff.h"

namespace Velmora {

void DreamBattleMng::SetLeft(BattleActorCtr* ctr) { leftCtr = ctr; }

void DreamBattleMng::SetOtherSelection(BattleActorCtr* ctr) {
    _CtrSelect = ctr;
    BattleView().UpdateCardNumInfo();
}

BattleActorCtr* DreamBattleMng::currentActor() const { return LiveSide(currentActor_); }
void DreamBattleMng::SetCurrentActor(BattleActorCtr* ctr) { currentActor_ = ctr; }

BattleActorCtr* DreamBattleMng::GetActorCtr(bool _IsLeft) const { return _IsLeft ? Left() : CtrSelect(); }

// The player's side has no allies and gets an empty list, as does null.
SideList DreamBattleMng::GetAllies(const BattleActorCtr* ctr) const {
    SideList out;
    if (!ctr || IsLeftSide(ctr)) return out;
    for (const SideRef& r : rightCtr)
        if (r.get() && r.get() != ctr) out.push_back(r);
    return out;
}

// The next enemy in list order; the last one and a side not in the list give null.
BattleActorCtr* DreamBattleMng::GetTargetRight(const BattleActorCtr* _Actor) const {
    for (size_t i = 0; i < rightCtr.size(); ++i)
        if (rightCtr[i].get() == _Actor) return i + 1 < rightCtr.size() ? LiveSide(rightCtr[i + 1]) : nullptr;
    return nullptr;
}

// The player's side gets itself whatever the other arguments are. For an enemy's allies, -1 is the
// first dead enemy. With A, B, C listed and B selected, index 1 gives A, 2 gives C and 0 one of
// the two at random.
BattleActorCtr* DreamBattleMng::GetTargetCtr(const BattleActorCtr* _Self, bool isAlly, int index) const {
    if (!_Self) return nullptr;
    BattleActorCtr* left = Left();
    if (_Self == left) return left;
    if (!isAlly) return CtrSelect();
    if (index == -1 && !deadRight.empty()) return LiveSide(deadRight.front());
    if (rightCtr.empty()) return nullptr;
    BattleActorCtr* sel = CtrSelect();
    // The enemies other than the selected one, in list order: a battle's few gathered in one pass, a
    // longer list counted and walked again.
    std::array<BattleActorCtr*, 8> gathered;
    size_t count = 0;
    const bool fits = rightCtr.size() <= gathered.size();
    for (const SideRef& r : rightCtr) {
        BattleActorCtr* s = r.get();
        if (s == sel) continue;
        if (fits) gathered[count] = s;
        ++count;
    }
    const auto nth = [&](size_t n) -> BattleActorCtr* {
        if (fits) return gathered[n];
        for (const SideRef& r : rightCtr) {
            BattleActorCtr* s = r.get();
            if (s != sel && n-- == 0) return s;
        }
        return nullptr;
    };
    switch (index) {
        case 2: return rightCtr.size() >= 3 && count >= 2 ? nth(1) : nullptr;
        case 1: return count == 0 ? nullptr : nth(0);
        case 0: return count == 0 ? nullptr : nth(static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(count))));
        default: return nullptr;
    }
}

BattleActorCtr* DreamBattleMng::GetTargetCtr(bool _IsLeft) const {
    BattleActorCtr* side = GetActorCtr(_IsLeft);
    if (!side) return nullptr;
    DealPowerResultModel rm(side);
    return rm.GetActorCtr(targetType);
}

// Does nothing while an enemy other than ctr has the taunt buff. The stored flag spares the walk
// when no taunt exists.
void DreamBattleMng::SetSelectCtr(BattleActorCtr* ctr) {
    if (BACTriggerCtr::AnyTauntStored()) {
        for (const SideRef& r : rightCtr) {
            BattleActorCtr* e = LiveSide(r);
            if (e && e != ctr && e->IsHaveBuff(TplBuff::ChaoFengType)) return;
        }
    }
    // The screen marks the side; the selection follows.
    BattleView().SetSelectActor(ctr);
    SetCtrSelect(ctr);
}

// Forgets the sides without ending them and leaves curState alone; End is what ends them.
void DreamBattleMng::ClearSides() {
    leftCtr.Reset();
    rightCtr.clear();
    deadRight.clear();
    _CtrSelect.Reset();
    currentActor_.Reset();
    enemyOpponents_.clear();
    targetType = eActorType::None;
    NpcDeadCd = false;
    curRound = 0;
    isExtraRound = false;
}

}  // namespace Velmora
