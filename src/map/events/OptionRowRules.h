#pragma once
// The option row's small rules: the icon name of an effect, the alignment hint of a gamble and the
// discount words.
#include <string>

#include "templates/TplMap.h"
#include "text/TextEnums.h"

namespace Velmora::MapScreen {

std::string OptionIconName(eMapEventEffectType type, bool mpFaction, eFoodType food, int heroFaction);
struct GambleHint {
    std::string text;    // "(守序)", "()"
    std::string colour;  // "" uncoloured
};
GambleHint GambleHintOf(int useCount, int useAddScale, int char1, int char2);
// "8折" for tenths at most 9; empty otherwise.
std::string DiscountText(int tenths);

}  // namespace Velmora::MapScreen
