#pragma once
// Answers what the battle sides read of the run (rune words, altar effects, map affixes, the automatic
// card, the party's worn suits, the guide's step) from the run player and its run controller. The app's
// start-up calls InstallPlayerSideRunHooks() after the battle's own rules (InstallBattleRules).
namespace Velmora {

void InstallPlayerSideRunHooks();

}  // namespace Velmora
