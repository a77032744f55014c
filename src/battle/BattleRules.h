#pragma once
// Every rule provider a battle needs from the battle layer itself: the cards' questions to a side, the buff
// families, the skills' special handlers, the counter cards, suits, summons and the effects' texts and
// costs. The client's start-up and the battle driver both call this one function, so a driven battle runs
// the same rules as a battle in the client.
namespace Velmora {

void InstallBattleRules();

}  // namespace Velmora
