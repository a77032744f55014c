#pragma once
// The run's own pages: their classes registered by name for the object templates, the end-of-run screen
// behind the run scene's end, the deck page behind the map events' choosers. The map panel opens the
// pages through the open functions of RunPages.h.
namespace Velmora {

void InstallRunPages();

}  // namespace Velmora
