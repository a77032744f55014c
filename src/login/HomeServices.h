#pragma once
// What the home screen and its pages ask of subsystems not built yet. Every panel a home button opens
// is one hook here: until its subsystem wires it (one line, in that subsystem's install function) the
// button shows the toast "not built yet" through NotBuiltYet. The guide's answers default to a player
// past the main tutorial, the red-dot questions to nothing to claim.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hooks.h"

namespace Velmora {

// The one place a button of a system not built yet goes: a toast and a log line naming the system.
void NotBuiltYet(std::string_view what);
// The toast's text.
inline constexpr const char* kNotBuiltYet = "not built yet";

struct HomeServices {
    VELMORA_HOOKS_OF(HomeServices, "HomeHooks", login);

    // ---- panels the home screen's buttons open ----
    // The hero roster of every hero template (AllHeroUICtr.ShowInfoOne), a pick opening the hero.
    VELMORA_HOOK(heroes, OpenHeroRoster, std::function<void()>);
    // The saved hero teams (GameArmyUICtr.ShowGameArmyUI).
    VELMORA_HOOK(heroes, OpenArmy, std::function<void()>);
    // The bag (GamePageUICtr).
    VELMORA_HOOK(items, OpenBag, std::function<void()>);
    // The weapon hall (GameWeaponUICtr).
    VELMORA_HOOK(items, OpenWeapon, std::function<void()>);
    // Mail, achievements, newcomer tasks, bounty tasks, the TW community page.
    VELMORA_HOOK(guide, OpenEmail, std::function<void()>);
    VELMORA_HOOK(guide, OpenAchieve, std::function<void()>);
    VELMORA_HOOK(guide, OpenNewPeopleTask, std::function<void()>);
    VELMORA_HOOK(guide, OpenTask, std::function<void()>);
    VELMORA_HOOK(guide, OpenTWCommunity, std::function<void()>);
    // VIP levels, the mall on a tab (TopupTabType), the top-up gift popup on a page, the events panel,
    // the shop, the doll shop, the draw scene.
    VELMORA_HOOK(commerce, OpenVip, std::function<void()>);
    VELMORA_HOOK(commerce, OpenTopup, std::function<void(int tab)>);
    VELMORA_HOOK(commerce, OpenFirstTopUp, std::function<void(int index)>);
    VELMORA_HOOK(commerce, OpenEvent, std::function<void()>);
    VELMORA_HOOK(commerce, OpenShop, std::function<void()>);
    VELMORA_HOOK(commerce, OpenDollShop, std::function<void()>);
    VELMORA_HOOK(commerce, EnterDraw, std::function<void()>);
    // The sect panel and the sect creation panel.
    VELMORA_HOOK(sect, OpenSect, std::function<void()>);
    VELMORA_HOOK(sect, OpenSectCreate, std::function<void()>);
    // The stele panel.
    VELMORA_HOOK(growth, OpenShiBei, std::function<void()>);
    // Mode selections: normal (area, tutorial), challenge (area, tutorial, eChallengeType), conquest, peak.
    VELMORA_HOOK(runui, OpenNormalModeSelect, std::function<void(int area, bool tutorial)>);
    VELMORA_HOOK(runui, OpenChallengeSelect, std::function<void(int area, bool tutorial, int challengeType)>);
    VELMORA_HOOK(runui, OpenConquestSelect, std::function<void()>);
    VELMORA_HOOK(runui, OpenPeakSelect, std::function<void()>);

    // ---- red-dot questions ----
    VELMORA_HOOK(heroes, HeroRosterHaveInfo, std::function<bool()>);
    // Some weapon row can be forged or raised a star (GameWeaponInfoUICtr.CanUpgrade).
    VELMORA_HOOK(items, WeaponCanUpgrade, std::function<bool()>);
    // Hero study or card imprinting has something to do.
    VELMORA_HOOK(growth, ShiBeiHaveInfo, std::function<bool()>);
    // A claimable event-point reward / progress reward of a run area.
    VELMORA_HOOK(runui, DreamlandEventHaveInfo, std::function<bool(int area)>);
    VELMORA_HOOK(runui, DreamlandProgressHaveInfo, std::function<bool(int area)>);

    // ---- the guide ----
    // The main guide's progress (4: past the main tutorial, the default while there is no guide).
    VELMORA_HOOK(guide, GuideGetCurProgress, std::function<int()>);
    // The guide of a kind is current, unfinished and not past the step.
    VELMORA_HOOK(guide, GuideGuiding, std::function<bool(int step, int kind)>);
    VELMORA_HOOK(guide, GuideIsOpenedGameSys, std::function<bool(int kind)>);
    // True when the guide of the kind is already finished (the default: nothing to teach).
    VELMORA_HOOK(guide, GuideTriggerTutorial, std::function<bool(int kind)>);
    VELMORA_HOOK(guide, GuideNextMainGuide, std::function<void()>);
    // Story lines one after another in the dialog box (the default shows each as a toast).
    VELMORA_HOOK(guide, DialogShowInfo, std::function<void(const std::vector<std::string>& lines)>);
    // The marquee of the server's rolling message.
    VELMORA_HOOK(guide, ShowScrollMsg, std::function<void()>);
};
HomeServices& HomeHooks();
void ResetHomeServices();

}  // namespace Velmora
