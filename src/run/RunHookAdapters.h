#pragma once
// Answers the run hooks of the map, templates, player data and cards from the run player
// (DreamPlayerMng) and the run controller it knows. The app's start-up calls InstallRunPlayerHooks().
namespace Velmora {

void InstallRunPlayerHooks();
// The battle's questions to the run (open run, peak run, the run's end) and to the run player (revive
// items, HP, fights, played cards, the battle's start snapshot).
void InstallRunBattleHooks();

}  // namespace Velmora
