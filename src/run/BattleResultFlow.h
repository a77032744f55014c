#pragma once
// What the end of a run battle changes in the run, without its panels: the win panel's rewards, its
// choices and its report (BattleWinFlow), and the loss panel's report, fall and ways out (BattleLossFlow).
// The panels of the display folder and the run driver's headless panels both run these, so a run played
// by the driver takes the same gold, experience and card choices as one played on screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

class MapItemData;
enum class eMapEventEffectType : int;

// Held by shared pointer: a choice answered later keeps the flow alive until it has reported.
class BattleWinFlow : public std::enable_shared_from_this<BattleWinFlow> {
public:
    // The node of the battle (none after a teaching battle).
    std::shared_ptr<MapItemData> curData;
    // Queue of pending peak choices; none until first used.
    std::optional<std::vector<eMapEventEffectType>> loopType;
    // Runs once the battle is reported, before the battle ends and the map returns (the panel closes).
    std::function<void()> onReport;

    // Grants the battle's gold, experience and the run's small win bonuses (UpdateInfo, run battles only).
    void UpdateInfo();
    // "在与敌人大战了" + (rounds + 1) / 2 in green + "个回合之后，少年终于获得了胜利。".
    static std::string GetWinDesc(int roundCounter);
    // Whether the victory animation shows the two reward items (not in faction, rune-map, conquest runs).
    static bool ShowsRewardItems();

    // The confirm button in a run: peak losses and gains, then the choices, then the report and return.
    void NormalSure();
    void peakDrealDeal();
    void normalDreamDeal();
    void dealSpecialEffect(eMapEventEffectType type, std::function<void()> followUp);
    void dealSpecialEffectFinsh(eMapEventEffectType type);
    void dealSpecialEffectLoop();
    // Reports the battle by the run's mode, ends it and finishes the node.
    void RealSureClick();
};

class BattleLossFlow {
public:
    std::shared_ptr<MapItemData> item;

    // The three defeat sentences, in order.
    static const std::vector<std::string>& Sentences();
    // The loss panel opens: the player falls (or, in a peak run, gets its starting HP back) and the
    // battle is reported by mode.
    void Enter(std::shared_ptr<MapItemData> node);
    // "结算": the battle ends; in a run a peak report is sent first, then the run ends as lost; outside a
    // run the teaching battle restarts.
    void BtnSureClick();
    // "退出" after a teaching battle.
    void BtnOneClick();
    // "btnBackPeak": back to the peak map, the node can be fought again.
    void btnBackPeakClick();

    // The gold the keep-and-retry panel offers, from the opened counts of floors 1 to 5.
    static int GetGold(const std::vector<int>& openedPerFloor);
};

}  // namespace Velmora
