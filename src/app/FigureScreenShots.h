#pragma once
// Snapshots of one attack of the sample figures, before the battle screen shows figures: a fighter slides
// to its target, swings, the target is hit, the fighter is back.
#include <functional>

namespace Velmora {

// The two figures placed over the Login scene; held until `frames` frames later (the attack starts at 15).
std::function<bool()> FigureAttackAt(int frames);

}  // namespace Velmora
