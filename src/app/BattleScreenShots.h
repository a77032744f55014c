#pragma once
// The battle panel's rows of the screens table: a sample battle of the battle driver's fixture cards
// over the Login scene, pictured at its start and in its second round.
#include <functional>

#include "battle/BattleDriver.h"

namespace Velmora {

// The sample battle runs as the battle driver runs its battles: neutral run hooks (no run is open), the
// card and buff rules and the card-face numbers, over the client's start-up wiring.
void InstallSampleBattleServices();
// The sample battle's setup (two enemies, seed 5, the party's attack 3 and armour 4); the battle driver
// plays the same battle headless with it.
BattleSetup SampleBattleSetup();
// Holds once the sample battle is entered and its first round is the player's; the sample battle is
// started on the first call.
std::function<bool()> BattleAtStart();
// Holds in the sample battle's second round, the player's cards played by the stand-in policy.
std::function<bool()> BattleMidRound();

}  // namespace Velmora
