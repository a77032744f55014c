#pragma once
// The map screen's start-up: its component types for the object templates, its answers to the run
// controller's flights and to the hooks it provides.
namespace Velmora {

void RegisterMapScreenComponents();
void InstallMapScreen();

}  // namespace Velmora
