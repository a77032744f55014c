#pragma once
// What the player data asks of the app core and of later subsystems (guide, run, hero growth), as
// replaceable hooks with neutral defaults. The app (and later subsystems) install the real ones; tests
// set what they need. Reset with ResetPlayerServices().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Config.h"

namespace Velmora {

class GameHeroModel;
namespace Json {
using Value = nlohmann::ordered_json;
}


class EventsModel;

struct PlayerServices {
    // App core: server clock in seconds since 1970, edition, user type, store-review mode.
    std::function<int64_t()> GetNowTimeLong;
    std::function<eGameType()> GetGameType;
    std::function<eUserType()> GetUserType;
    std::function<bool()> IsReviewing;

    // Guide engine.
    std::function<void(const std::string& state)> GuideInit;
    std::function<int()> GuideGetCurProgress;
    std::function<bool(int kind)> GuideGetIsFinshed;
    std::function<void(int kind)> GuideSetFinished;
    std::function<void()> GuideFinishInfo;
    std::function<bool(int kind)> GuideIsOpenedGameSys;
    std::function<void(int kind)> GuideOpenGameSysInfo;
    std::function<bool(int kind)> GuideTriggerTutorial;

    // Run controller: whether a run is open, its type, the challenge-event test and the run's hero ids.
    std::function<bool()> HasOpenRun;
    std::function<int()> OpenRunType;
    std::function<bool(int kind)> IsChallengeEvent;
    std::function<std::vector<int>()> RunHeroIds;

    // Hero growth: fame level and opened meridian points of a hero; whether the owned hero can open a
    // meridian point or a senior acupoint now.
    std::function<int(const GameHeroModel&)> GetHeroFameLv;
    std::function<int(const GameHeroModel&)> GetOpenedMeridianNum;
    std::function<bool(int heroId)> MeridianHaveInfo;
    std::function<bool(int heroId)> IsHeroCanOpenSeniorMai;

    // Events subsystem: the running events of the server's events record, and whether an event of a
    // kind (1 to 8) is running now.
    std::function<std::vector<Json::Value>(const EventsModel&)> GetRunningEvents;
    std::function<bool(const EventsModel&, int eventType)> EventRunning;
};

PlayerServices& PlayerHooks();
void ResetPlayerServices();

}  // namespace Velmora
