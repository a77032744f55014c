#pragma once
// Puts the real heroes behind the hooks that ask about them: the run's party (properties, skills, avatar
// links, talent values), the templates' card names and final-acupoint levels, the player data's toasts.
// The client's start-up calls it once.
namespace Velmora {

void InstallHeroProviders();

}  // namespace Velmora
