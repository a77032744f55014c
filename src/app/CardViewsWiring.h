#pragma once
// The card views and the battle result panels at start-up: their component types and providers.
namespace Velmora {

void InstallCardViews();

}  // namespace Velmora
