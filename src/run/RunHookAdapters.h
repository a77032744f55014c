#pragma once
// Answers the run hooks of the map, templates, player data and cards from the run player
// (DreamPlayerMng) and the run controller it knows. The app's start-up calls InstallRunPlayerHooks().
namespace Velmora {

void InstallRunPlayerHooks();

}  // namespace Velmora
