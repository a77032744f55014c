#pragma once
// What the enemy, map, item, weapon and run tables ask of the run, the player data, the character
// display and the display texts, as replaceable hooks with neutral defaults (no run loaded, nothing
// owned). The app wires the real subsystems in; tests set what they need and call ResetTplRunServices().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "core/Hooks.h"

namespace Velmora {

class BattleActorCtr;
class TplDreamlandEvent;
class TplHero;

// The running run as the tables see it (DreamMapMng.Info).
struct TplRunInfo {
    float diff = 0.0f;  // the run's difficulty
    int CurFloor = 1;   // current floor, from 1
};

struct TplRunServices {
    VELMORA_HOOKS_OF(TplRunServices, "TplRunHooks", templates);
    // Run controller: the running run, or nothing when none is loaded.
    VELMORA_HOOK(run, Info, std::function<std::optional<TplRunInfo>()>);
    VELMORA_HOOK(run, IsConquest, std::function<bool()>);
    VELMORA_HOOK(run, isPeak, std::function<bool()>);
    VELMORA_HOOK(run, IsChallengeEvent, std::function<bool(int kind)>);
    // Template ids of everything the youth carries in the run.
    VELMORA_HOOK(run, GetAllBag, std::function<std::vector<int>()>);
    // 12 + 2 x the current floor; 12 without a run (default reads Info).
    VELMORA_HOOK(self, GetNeedCount, std::function<int()>);

    // Player data.
    VELMORA_HOOK(player, IsHaveCard, std::function<bool(int cardId)>);
    VELMORA_HOOK(player, getPeakBlessLv, std::function<int(int blessId)>);
    // The player's count for a run goal (GamePlayerMng.GetDreamlandEventInfoByEvent).
    VELMORA_HOOK(player, GetDreamlandEventInfoByEvent, std::function<int(const TplDreamlandEvent& goal)>);
    // The template of the owned hero in its current form, else the hero table's row (default: the table).
    VELMORA_HOOK(player, GetHeroConfig, std::function<std::shared_ptr<const TplHero>(int heroId)>);

    // Character display: the animation name of a state for a hero and an acting side.
    VELMORA_HOOK(display, TranInfo, std::function<std::string(int animState, int heroId, const BattleActorCtr* side)>);

    // Display texts.
    // Fills every [card id:power id] token for a side (default: the text unchanged).
    VELMORA_HOOK(text, GetNpcBattleInfoDesc, std::function<std::string(std::string_view text, const BattleActorCtr* side)>);
    VELMORA_HOOK(text, CommonGold, std::function<std::string()>);  // QLangeage.GetStr(Common_Gold)
    VELMORA_HOOK(text, CommonFood, std::function<std::string()>);  // QLangeage.GetStr(Common_Food)
    VELMORA_HOOK(text, MapHart, std::function<std::vector<std::string>()>);  // the seven difficulty names
    VELMORA_HOOK(text, TranGoodTypeToStr, std::function<std::string(int goodType)>);
    // QLangeage.TranInfoToStr(eFiveQuationType): the colour name of a quality.
    VELMORA_HOOK(text, TranQualityColorName, std::function<std::string(int quality)>);

    // Items: the icon-frame index of an item record of that template id with count 1.
    VELMORA_HOOK(items, ItemBgIndex, std::function<int(int itemId)>);
};

TplRunServices& TplRunHooks();
void ResetTplRunServices();

}  // namespace Velmora
