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
    // Run controller: the running run, or nothing when none is loaded.
    std::function<std::optional<TplRunInfo>()> Info;
    std::function<bool()> IsConquest;
    std::function<bool()> isPeak;
    std::function<bool(int kind)> IsChallengeEvent;
    // Template ids of everything the youth carries in the run.
    std::function<std::vector<int>()> GetAllBag;
    // 12 + 2 x the current floor; 12 without a run (default reads Info).
    std::function<int()> GetNeedCount;

    // Player data.
    std::function<bool(int cardId)> IsHaveCard;
    std::function<int(int blessId)> getPeakBlessLv;
    // The player's count for a run goal (GamePlayerMng.GetDreamlandEventInfoByEvent).
    std::function<int(const TplDreamlandEvent& goal)> GetDreamlandEventInfoByEvent;
    // The template of the owned hero in its current form, else the hero table's row (default: the table).
    std::function<std::shared_ptr<const TplHero>(int heroId)> GetHeroConfig;

    // Character display: the animation name of a state for a hero and an acting side.
    std::function<std::string(int animState, int heroId, const BattleActorCtr* side)> TranInfo;

    // Display texts.
    // Fills every [card id:power id] token for a side (default: the text unchanged).
    std::function<std::string(std::string_view text, const BattleActorCtr* side)> GetNpcBattleInfoDesc;
    std::function<std::string()> CommonGold;  // QLangeage.GetStr(Common_Gold)
    std::function<std::string()> CommonFood;  // QLangeage.GetStr(Common_Food)
    std::function<std::vector<std::string>()> MapHart;  // the seven difficulty names
    std::function<std::string(int goodType)> TranGoodTypeToStr;
    // QLangeage.TranInfoToStr(eFiveQuationType): the colour name of a quality.
    std::function<std::string(int quality)> TranQualityColorName;

    // Items: the icon-frame index of an item record of that template id with count 1.
    std::function<int(int itemId)> ItemBgIndex;
};

TplRunServices& TplRunHooks();
void ResetTplRunServices();

}  // namespace Velmora
