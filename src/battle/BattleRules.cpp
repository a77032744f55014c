/*
 * Gives each provider's own installer one call, in a fixed sequence; nothing here records that it
 * ran, so a second call runs every installer again.
 */
#include "battle/BattleRules.h"

#include "battle/BattleCardHooks.h"
#include "battle/BattleFanZhiCounter.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/SkillHandlers.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectHooks.h"

namespace Velmora {

void InstallBattleRules() {
    InstallBattleCardHooks();
    BuffTool::Install();
    SkillHandlers::Install();
    BattleFanZhiCounter::Install();
    InstallSuitRules();
    InstallPetRules();
    InstallEffectHooks();
}

}  // namespace Velmora
