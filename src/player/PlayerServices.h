#pragma once
// What the player data asks of the app core and of later subsystems (guide, run, hero growth), as
// replaceable hooks with neutral defaults. The app (and later subsystems) install the real ones; tests
// set what they need. Reset with ResetPlayerServices().
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Config.h"
#include "core/Hooks.h"

namespace Velmora {

class GameHeroModel;
class JsonAvatarModel;
namespace Json {
using Value = nlohmann::ordered_json;
}


class EventsModel;

struct PlayerServices {
    VELMORA_HOOKS_OF(PlayerServices, "PlayerHooks", player);
    // App core: server clock in seconds since 1970, edition, user type, store-review mode.
    VELMORA_HOOK(core, GetNowTimeLong, std::function<int64_t()>);
    VELMORA_HOOK(core, GetGameType, std::function<eGameType()>);
    VELMORA_HOOK(core, GetUserType, std::function<eUserType()>);
    VELMORA_HOOK(core, IsReviewing, std::function<bool()>);

    // Guide engine.
    VELMORA_HOOK(guide, GuideInit, std::function<void(const std::string& state)>);
    VELMORA_HOOK(guide, GuideGetCurProgress, std::function<int()>);
    VELMORA_HOOK(guide, GuideGetIsFinshed, std::function<bool(int kind)>);
    VELMORA_HOOK(guide, GuideSetFinished, std::function<void(int kind)>);
    VELMORA_HOOK(guide, GuideFinishInfo, std::function<void()>);
    VELMORA_HOOK(guide, GuideIsOpenedGameSys, std::function<bool(int kind)>);
    VELMORA_HOOK(guide, GuideOpenGameSysInfo, std::function<void(int kind)>);
    VELMORA_HOOK(guide, GuideTriggerTutorial, std::function<bool(int kind)>);

    // Run controller: whether a run is open, its type, the challenge-event test and the run's hero ids.
    VELMORA_HOOK(run, HasOpenRun, std::function<bool()>);
    VELMORA_HOOK(run, OpenRunType, std::function<int()>);
    VELMORA_HOOK(run, IsChallengeEvent, std::function<bool(int kind)>);
    VELMORA_HOOK(run, RunHeroIds, std::function<std::vector<int>()>);

    // Hero growth: fame level and opened meridian points of a hero; whether the owned hero can open a
    // meridian point or a senior acupoint now.
    VELMORA_HOOK(self, GetHeroFameLv, std::function<int(const GameHeroModel&)>);
    VELMORA_HOOK(self, GetOpenedMeridianNum, std::function<int(const GameHeroModel&)>);
    // An avatar's stat bonuses by stat id (until the avatar records are built: its template's stats at
    // its star).
    VELMORA_HOOK(growth, AvatarStats, std::function<std::map<int, int>(const JsonAvatarModel&)>);
    // A floating text line (the hero screens' gains and losses).
    VELMORA_HOOK(core, ShowToast, std::function<void(const std::string& text)>);
    VELMORA_HOOK(growth, MeridianHaveInfo, std::function<bool(int heroId)>);
    VELMORA_HOOK(growth, IsHeroCanOpenSeniorMai, std::function<bool(int heroId)>);

    // Events subsystem: the running events of the server's events record, and whether an event of a
    // kind (1 to 8) is running now.
    VELMORA_HOOK(commerce, GetRunningEvents, std::function<std::vector<Json::Value>(const EventsModel&)>);
    VELMORA_HOOK(commerce, EventRunning, std::function<bool(const EventsModel&, int eventType)>);
};

PlayerServices& PlayerHooks();
void ResetPlayerServices();

}  // namespace Velmora
