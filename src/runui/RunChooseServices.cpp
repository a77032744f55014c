/*
 * Holds the one RunChooseServices table and its default callbacks. The table is created on first
 * use with its callbacks already filled in; a reset writes the defaults back into the same object,
 * so references handed out earlier stay valid.
 */
#include "runui/RunChooseServices.h"

#include "login/HomeServices.h"

namespace Velmora {

namespace {

void FillDefaults(RunChooseServices& s) {
    // The defaults drop the callbacks they are given: neither the picker's choice nor
    // OpenMapInfo's enter action is run, so a caller must not wait for one.
    s.OpenMapPicker = [](const std::vector<std::shared_ptr<JsonMapModel>>&, std::function<void(std::shared_ptr<JsonMapModel>)>) {
        NotBuiltYet("ItemSelectUICtr");
    };
    s.OpenMapInfo = [](std::shared_ptr<JsonMapModel>, std::function<void()>) { NotBuiltYet("EquipItemUIMng"); };
    s.OpenSuitPreview = [] { NotBuiltYet("SeeSuitUICtr"); };
    s.OpenDreamlandEvents = [](int) { NotBuiltYet("DreamlandEventUICtr"); };
    s.EnterTutorialBattle = [](std::shared_ptr<const TplTutorialEvent>) { NotBuiltYet("TutorialBattling"); };
    s.ShowGood = [](int, int) { NotBuiltYet("GoodShowUICtr"); };
    s.ShowRewards = [](const std::vector<std::vector<int>>&) { NotBuiltYet("RewardShowUICtr"); };
    s.OpenConquestBestiary = [] { NotBuiltYet("ConquestNpcUICtr"); };
    s.OpenConquestShop = [] { NotBuiltYet("ConquestStoreUICtr"); };
    s.OpenPeakRewards = [] { NotBuiltYet("peakRewardUICtr"); };
    s.OpenTeamRewards = [] { NotBuiltYet("TeamFightingRewardUICtr"); };
    // Without a guide the player stands past the main tutorial: nothing to move on or reset.
    s.GuideSetCurProgress = [](int) {};
    s.GuideInitGuideInfo = [] {};
}

// A function-local static is built on the first call, so static initialisers in other source files
// can reach the table whatever order they run in.
RunChooseServices& Slot() {
    static RunChooseServices s = [] {
        RunChooseServices d;
        FillDefaults(d);
        return d;
    }();
    return s;
}

}  // namespace

RunChooseServices& RunChooseHooks() { return Slot(); }
void ResetRunChooseServices() { FillDefaults(Slot()); }

namespace {
// Gets the addresses of the three functions, not the table itself.
const Hooks::Owner<RunChooseServices> kRunChooseHooks{&RunChooseHooks, &FillDefaults, &ResetRunChooseServices};
}  // namespace

}  // namespace Velmora
