#pragma once
// What the team screens ask of screens not built yet: the hero picker of the hero list, the item-info
// popup for a hero or a weapon with its buttons, and the weapon picker. Each is one hook with a neutral
// default (nothing opens) until its screen installs it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Hooks.h"

namespace Velmora {

class GameHeroModel;
class JsonWeaponModel;
enum class eHeroFaction : int;

// One button of the item-info popup: its caption and what it does (the popup closes first).
using InfoButton = std::pair<std::string, std::function<void()>>;

// What the hero picker is handed for one slot (AllHeroUICtr.ShowInfoTwo).
struct HeroPickRequest {
    std::vector<int> candidates;  // hero ids offered
    bool show = true;             // _Show
    bool showRed = false;         // ShowRed
    int faction = -1;             // _Faction
    std::vector<int> heroIds;     // _Heros: the team's current heroes, shown without colour
    bool isNeedNeutral = true;    // _isNeedNeutral
    std::function<void(int heroId)> picked;
};

struct HeroServices {
    VELMORA_HOOKS_OF(HeroServices, "HeroHooks", heroes);
    VELMORA_HOOK(heroes, OpenHeroPicker, std::function<void(const HeroPickRequest& request)>);
    VELMORA_HOOK(items, ShowHeroInfo,
                 std::function<void(const std::shared_ptr<GameHeroModel>& hero, bool isMp, std::vector<InfoButton> buttons)>);
    VELMORA_HOOK(items, ShowWeaponInfo,
                 std::function<void(const std::shared_ptr<JsonWeaponModel>& weapon, bool isMp, std::vector<InfoButton> buttons)>);
    VELMORA_HOOK(items, OpenWeaponPicker,
                 std::function<void(const std::map<int, std::shared_ptr<JsonWeaponModel>>& weapons,
                                    std::function<void(const std::shared_ptr<JsonWeaponModel>&)> picked)>);
};

HeroServices& HeroHooks();
void ResetHeroServices();

}  // namespace Velmora
