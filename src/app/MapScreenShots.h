#pragma once
// Snapshots of the run's map screen against the screen run's own game server: the sample account logged
// in, a normal run of the first area entered from the Game scene on a fixed clock.
#include <functional>

namespace Velmora {

// 0: the floor at its start; 1: half-walked (nodes from the start outwards played, food spent);
// 2: the start altar tapped on the map, its event panel with its option rows; 3: the floor's merchant
// entered, its panel on the card tab.
std::function<bool()> MapScreenAt(int stage);

}  // namespace Velmora
