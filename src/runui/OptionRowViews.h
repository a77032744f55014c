#pragma once
// The event option rows' card widget, detail popups, fonts and grey look, installed at start-up.
namespace Velmora {

void InstallOptionRowViews();

}  // namespace Velmora
