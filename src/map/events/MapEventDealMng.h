#pragma once
// The one place where the effect of a map-event option is carried out: run numbers, gains, altar
// effects, and the choosers of the special effects; also the effect and dice texts of the options.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/events/MapEventRun.h"

namespace Velmora {

class MapEventSelectData;
class MapItemData;
class TplNpc;

class MapEventDealMng {
public:
    static constexpr int SelectCardNum = 2;
    static constexpr int SelectEquipNum = 3;
    static constexpr const char* EffectColor = "#DF9C1BFF";
    static constexpr const char* GoodColor = "#59E800FF";
    static constexpr const char* BadColor = "#FF0000FF";

    // A special effect opens its chooser; any other passes its text to done (when given).
    static void DealEventEffect(const MapEventSelectData& option, ePropertyAnimType anim, const TextDone& done,
                                std::int64_t seed);
    static std::string DealEventEffect(const MapEventSelectData& option, ePropertyAnimType anim, std::int64_t seed);
    static std::string DealEventEffect(eMapEventEffectType type, int value, ePropertyAnimType anim,
                                       std::int64_t seed);
    // Opens the chooser of a special effect. A type without a chooser calls done at once with an empty
    // text, so that no panel waits for ever.
    static void DealSpecialEventEffect(eMapEventEffectType type, const TextDone& done, std::int64_t seed);
    static bool EventTypeIsSpecial(eMapEventEffectType type);

    static const std::vector<std::vector<int>>& GetEventSelect(const TplMapEvent& tpl, int n);
    static const std::string& GetEventNormalSelectDesc(const TplMapEvent& tpl, int n);
    static const std::vector<int>& GetEventPrice(const TplMapEvent& tpl, int n);
    static std::string GetCommonSelectDesc(const TplNpc* npc, const TplMapEvent& tpl, int n, MapItemData* node);
    // Without a template: an empty text and target 12.
    static std::string GetGambleDesc(const TplMapEvent* tpl, int n);
    static int GetGambleTargetNum(const TplMapEvent* tpl, int n);

    // The card- and equipment-find counts after the run's modifiers (the rune roll not included).
    static int GetReduction();

private:
    static std::string ConCard(int id, const MapEventSelectData* option);
    static std::string SignedAmount(int amount);
    static int GambleCharValue(int axis);
};

}  // namespace Velmora
