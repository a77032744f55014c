#pragma once
// Installs what the cards and the display texts ask of the effect family: the extra cost of effects 11
// and 12, the cost share of effect 34, the card-face badges of a power, the keyword texts and the current
// numbers of template powers. The app calls it once at start-up, after the battle's card hooks.
#include <string>

#include "text/QLangeageServices.h"

namespace Velmora {

// The display texts' answers from the battle: keyword texts, template power numbers, armour kinds.
class BattleTextServices : public QLangeageServices {
public:
    eExtraHpType GetExtraHpType(const BattleActorCtr* side) const override;
    std::string GetRealInfo(eCardSpecialPower power) const override;
    std::string GePowerValue(int cardId, int powerId, const BattleActorCtr* side) const override;
};

void InstallEffectHooks();

}  // namespace Velmora
