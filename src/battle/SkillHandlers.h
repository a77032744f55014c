#pragma once
// The special handlers of the skills in SkillModel::extraSkillId, chosen by the skill's id.
#include "battle/HookPayload.h"

namespace Velmora {

class SkillModel;
class BattleActorCtr;
class DealPowerResultModel;

struct SkillHandlers {
    static void Deal(SkillModel& skill, BattleActorCtr* side, DealPowerResultModel* result, const HookPayload& info);
    // Makes SkillModel::SkillDeal run them.
    static void Install();
};

}  // namespace Velmora
