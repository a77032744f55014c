#pragma once
// The battle driver's fixture deck that uses every card effect number at least once.

namespace Velmora {

struct BattleFixtureSet;

const BattleFixtureSet& EveryEffectFixtureSet();

}  // namespace Velmora
