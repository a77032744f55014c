#pragma once
// The mode panels, the difficulty picker and the start-floor picker: their classes by name and the home
// screen's entries into them.
namespace Velmora {
void RegisterRunChooseComponents();
void InstallRunChoose();
}  // namespace Velmora
