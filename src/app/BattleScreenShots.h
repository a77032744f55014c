#pragma once
// The battle panel's rows of the screens table: a sample battle of the battle driver's fixture cards
// over the Login scene, pictured at its start and in its second round.
#include <functional>

namespace Velmora {

// Holds once the sample battle is entered and its first round is the player's; the sample battle is
// started on the first call.
std::function<bool()> BattleAtStart();
// Holds in the sample battle's second round, the player's cards played by the stand-in policy.
std::function<bool()> BattleMidRound();

}  // namespace Velmora
