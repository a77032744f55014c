#pragma once
// The player's battle side: the party's suits, skills, rune words and the run's effects on top of the
// common side.
#include "battle/BattleActorCtr.h"

namespace Velmora {

class LeftBAC : public BattleActorCtr {
public:
    bool IsUser() const override { return true; }
};

}  // namespace Velmora
