#pragma once
// Snapshots of one attack on the battle screen: the sample party's figure against two enemies' figures. The
// player's figure slides to the first enemy, swings, the hit lands with its number, the figure is back and
// the enemy, killed by the hit, falls.
#include <functional>

namespace Velmora {

// The battle started over the Login scene; held until `seconds` of game time after the player's card
// play (negative: before it, with every figure standing).
std::function<bool()> FigureAttackAt(float seconds);

}  // namespace Velmora
