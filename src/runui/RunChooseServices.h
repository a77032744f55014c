#pragma once
// What the mode panels and the difficulty picker ask of panels other systems build (item picker, item
// info, suit preview, achievement events, teaching battles, conquest bestiary and shop, reward screens)
// and of the guide. Each defaults to the "not built yet" toast or to a player past the main tutorial.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hooks.h"

namespace Velmora {

class JsonMapModel;
class TplTutorialEvent;

struct RunChooseServices {
    VELMORA_HOOKS_OF(RunChooseServices, "RunChooseHooks", runui);

    // The item picker on map items (ItemSelectUICtr.ShowInfo); picked gets the chosen one.
    VELMORA_HOOK(items, OpenMapPicker,
                 std::function<void(const std::vector<std::shared_ptr<JsonMapModel>>& maps,
                                    std::function<void(std::shared_ptr<JsonMapModel>)> picked)>);
    // The item-info popup on a map item whose enter button runs enter (EquipItemUIMng + SetMapEnter).
    VELMORA_HOOK(items, OpenMapInfo, std::function<void(std::shared_ptr<JsonMapModel> map, std::function<void()> enter)>);
    // The suit preview of the chosen heroes (SeeSuitUICtr.Open).
    VELMORA_HOOK(growth, OpenSuitPreview, std::function<void()>);
    // The achievement-event panel of an area (DreamlandEventUICtr.ShowInfo).
    VELMORA_HOOK(runui, OpenDreamlandEvents, std::function<void(int area)>);
    // The teaching battle of an event (the TutorialBattling scene).
    VELMORA_HOOK(guide, EnterTutorialBattle, std::function<void(std::shared_ptr<const TplTutorialEvent> event)>);
    // The good preview popup of one item (GoodShowUICtr).
    VELMORA_HOOK(items, ShowGood, std::function<void(int itemId, int count)>);
    // The reward preview popup of [item id, count] pairs (RewardShowUICtr.Show).
    VELMORA_HOOK(guide, ShowRewards, std::function<void(const std::vector<std::vector<int>>& rewards)>);
    // Conquest bestiary and shop (ConquestNpcUICtr, ConquestStoreUICtr).
    VELMORA_HOOK(sect, OpenConquestBestiary, std::function<void()>);
    VELMORA_HOOK(sect, OpenConquestShop, std::function<void()>);
    // The peak reward screens (peakRewardUICtr, TeamFightingRewardUICtr).
    VELMORA_HOOK(sect, OpenPeakRewards, std::function<void()>);
    VELMORA_HOOK(sect, OpenTeamRewards, std::function<void()>);
    // The guide: its progress is moved on by a run start, its first-run sub-guides reset.
    VELMORA_HOOK(guide, GuideSetCurProgress, std::function<void(int progress)>);
    VELMORA_HOOK(guide, GuideInitGuideInfo, std::function<void()>);
};
RunChooseServices& RunChooseHooks();
void ResetRunChooseServices();

}  // namespace Velmora
