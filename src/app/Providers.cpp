/*
 * Start-up's single entry point, handing over to two battle-side installers.
 */
#include "app/Providers.h"

#include "battle/BattleCardHooks.h"
#include "battle/buffs/BuffTool.h"

namespace Velmora {

void InstallProviders() {
    InstallBattleCardHooks();
    BuffTool::Install();
}

}  // namespace Velmora
