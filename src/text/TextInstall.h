#pragma once
// Plugs the region lookup and the display texts into the hooks of the layers
// below this one (core and templates), which cannot include this folder.
// Also registers the LocalizationText component type. The app calls it once
// at start-up.

namespace Velmora {

void InstallTextServices();

}  // namespace Velmora
