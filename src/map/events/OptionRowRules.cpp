/*
 * Three independent, stateless rules that turn enum values and numbers into the strings of an
 * option row. OptionIconName falls back to the effect's own name, GambleHintOf picks a word by use
 * count and scale direction, and DiscountText formats a number.
 */
#include "map/events/OptionRowRules.h"

#include "text/I18n.h"

namespace Velmora::MapScreen {

std::string OptionIconName(eMapEventEffectType type, bool mpFaction, eFoodType food, int heroFaction) {
    using E = eMapEventEffectType;
    static const char* foods[] = {"Meat", "Ice", "Water"};
    const int f = static_cast<int>(food);
    switch (type) {
        case E::Lan: return mpFaction ? "AddMp" : "AddAp";
        case E::OpFoodPower: case E::AddFood: case E::FinshEventGetFood:
            // Food 2 gives "FinshEventWater"; a value outside 0 to 2, such as 7, falls back to
            // "FinshEventMeat" and never indexes past the table.
            return std::string("FinshEvent") + (f >= 0 && f <= 2 ? foods[f] : "Meat");
        case E::FindHightCard: return "Find3Card";
        case E::FindFactionEquip: return MapEventEffectName(type) + "_" + std::to_string(heroFaction);
        case E::SwapCard: case E::SwapHighCard: case E::FindCaveCard: return "SwapCard";
        default: return MapEventEffectName(type);
    }
}

GambleHint GambleHintOf(int useCount, int useAddScale, int char1, int char2) {
    int value = 0;
    const char* word = nullptr;
    if (useCount == 1) {
        value = char1;
        word = useAddScale == 1 ? "守序" : useAddScale == -1 ? "混乱" : nullptr;
    } else if (useCount == 2) {
        value = char2;
        word = useAddScale == 1 ? "善良" : useAddScale == -1 ? "邪恶" : nullptr;
    }
    GambleHint hint;
    hint.text = "(" + (word ? I18n::GetText(word) : std::string()) + ")";
    // With scale 1, a value of -2 is red, 2 is green and -1 to 1 stays uncoloured; scale -1 swaps
    // the two colours. A use count other than 1 or 2 leaves the value 0, hence "()" uncoloured.
    if (useAddScale == 1) hint.colour = value <= -2 ? "#FF0000FF" : value >= 2 ? "#59E800FF" : "";
    else if (useAddScale == -1) hint.colour = value <= -2 ? "#59E800FF" : value >= 2 ? "#FF0000FF" : "";
    return hint;
}

std::string DiscountText(int tenths) {
    if (tenths > 9) return {};
    return std::to_string(tenths) + I18n::GetText("折");
}

}  // namespace Velmora::MapScreen
