#pragma once
// Installs the battle's answers to what the cards ask of a side and of the running battle's registry.
namespace Velmora {

void InstallBattleCardHooks();

}  // namespace Velmora
