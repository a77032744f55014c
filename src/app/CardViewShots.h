#pragma once
// Snapshot conditions of the card views and the battle result popups (rows of Screens.cpp).
#include <functional>

namespace Velmora {

// The battle win panel after its victory animation (a sample fight's pay), the loss panel after a
// teaching battle, and the keep-and-retry panel of a lost run.
std::function<bool()> BattleWinShot();
std::function<bool()> BattleLossShot();
// The card detail popup on the sample account's first card, its star-up block showing.
std::function<bool()> CardDetailShot();

}  // namespace Velmora
