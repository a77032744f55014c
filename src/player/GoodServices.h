#pragma once
// What the goods records ask of the run: the weapon rules read the run deck, the map's affixes and the
// peak blessings. The items subsystem answers them from the run state; the default is "no run".
#include <functional>

#include "core/Hooks.h"

namespace Velmora {

// The run as a weapon's rune words and cooldown read it.
struct WeaponRunState {
    bool onDreaming = false;
    bool allCardHaveLevel = false;
    int allCards = 0;   // size of the run deck (every card)
    int cardCount = 0;  // the deck count the cooldown and attack words read
    float affixCd = 0.0f;     // map-affix value of kind 19
    int peakBlessCd = 0;      // peak blessing 1019
};

struct GoodServices {
    VELMORA_HOOKS_OF(GoodServices, "GoodHooks", player);
    VELMORA_HOOK(items, WeaponRun, std::function<WeaponRunState()>);
};

GoodServices& GoodHooks();
void ResetGoodServices();

}  // namespace Velmora
