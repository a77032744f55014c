#include "app/Providers.h"

#include "battle/BattleCardHooks.h"

namespace Velmora {

void InstallProviders() { InstallBattleCardHooks(); }

}  // namespace Velmora
