#pragma once
// Snapshots of the run's map screen without a server: the sample account's normal run in the first
// area, its floor reply made from the floor the client generated itself.
#include <functional>

namespace Velmora {

// 0: the floor at its start; 1: half-walked (the nodes near the start done, gold and food spent);
// 2: the start altar's event panel with its option rows.
std::function<bool()> MapScreenAt(int stage);

}  // namespace Velmora
