#pragma once
// Conditions of the run shown in the player's buff strip beside the real buffs: hunger, map affixes, the
// climate of some run maps, the frost-and-fire altar, the collector rule. Display only: such a buff has no
// template row and never sits in a side's buff holder.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/BuffModel.h"
#include "templates/TplServices.h"
#include "core/Hooks.h"

namespace Velmora {

class BattleActorCtr;

enum class eDreamBuffType : int { None = 0, FoodZero = 1, Affix = 2, HuaShan = 3, DaMo = 4, BingHuoDao = 5, ZhuLin = 6 };

// What the run-wide buffs read of the running run; the defaults describe no run.
struct DreamBuffRun {
    VELMORA_HOOKS_OF(DreamBuffRun, "DreamBuff", battle);
    VELMORA_HOOK(run, GetExtraBuffStack, std::function<int()>);
    // The run screen's hunger text.
    VELMORA_HOOK(runui, GetFoodZeroDesc, std::function<std::string()>);
};

class DreamBuff : public BuffModel {
public:
    explicit DreamBuff(eDreamBuffType _Type) : curType(_Type) {}

    eDreamBuffType curType = eDreamBuffType::None;

    SpriteRef GetIcon();
    std::string GetBuffCountInfo() override;
    std::string GetDesc() override;
    std::string GetIconStr() override;

    static DreamBuffRun& Run();
    static void ResetRun();
};

}  // namespace Velmora
