#pragma once
// One enemy battle side: it plays its hand in order during its turn and reacts to hooks with its skills.
#include "battle/BattleActorCtr.h"

namespace Velmora {

class RightBAC : public BattleActorCtr {
public:
    bool IsUser() const override { return false; }
};

}  // namespace Velmora
