/*
 * Keeps one process-wide set of player hooks, filled with neutral stand-alone behaviour until
 * other code installs its own. Defaults() builds a complete set, Storage() owns the shared one,
 * and PlayerHooks() hands out a reference to it. A reset assigns over that same object, so
 * references stay valid while installed hooks are dropped.
 */
#include "player/PlayerServices.h"

#include <chrono>

#include <nlohmann/json.hpp>
#include "core/Hooks.h"
#include "engine/Log.h"
#include "player/GameHeroModel.h"
#include "player/PlayerRecords.h"
#include "templates/TplAvatar.h"
#include "templates/TplSect.h"

namespace Velmora {

namespace {

// A hook added to the struct needs a line here too: calling an empty std::function throws
// std::bad_function_call.
PlayerServices Defaults() {
    PlayerServices s;
    // The cast drops the fraction: 12.9 seconds since the epoch gives 12.
    s.GetNowTimeLong = [] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
    s.GetGameType = [] { return eGameType::ZhengShi; };
    s.GetUserType = [] { return eUserType::Normal; };
    s.IsReviewing = [] { return false; };
    s.GuideInit = [](const std::string&) {};
    s.GuideGetCurProgress = [] { return 0; };
    s.GuideGetIsFinshed = [](int) { return false; };
    s.GuideSetFinished = [](int) {};
    s.GuideFinishInfo = [] {};
    s.GuideIsOpenedGameSys = [](int) { return false; };
    s.GuideOpenGameSysInfo = [](int) {};
    s.GuideTriggerTutorial = [](int) { return false; };
    s.HasOpenRun = [] { return false; };
    s.OpenRunType = [] { return 0; };
    s.IsChallengeEvent = [](int) { return false; };
    s.RunHeroIds = [] { return std::vector<int>{}; };
    s.GetHeroFameLv = [](const GameHeroModel& h) {
        // A hero without a fame row counts as level 0.
        auto row = h.GetHeroFameConfig();
        return row ? row->id : 0;
    };
    s.GetOpenedMeridianNum = [](const GameHeroModel& h) { return h.CountOpenedMeridians(); };
    s.AvatarStats = [](const JsonAvatarModel& a) {
        auto tpl = a.tplAvatar();
        return tpl ? tpl->GetStarProperty(a.Star()) : std::map<int, int>{};
    };
    s.ShowToast = [](const std::string& text) {
        if (!text.empty()) Engine::Log::Info("toast: " + text);
    };
    s.MeridianHaveInfo = [](int) { return false; };
    s.IsHeroCanOpenSeniorMai = [](int) { return false; };
    s.GetRunningEvents = [](const EventsModel&) { return std::vector<Json::Value>{}; };
    s.EventRunning = [](const EventsModel&, int) { return false; };
    return s;
}

// Built on the first call, so code running during static initialization of another source already
// finds the defaults in place.
PlayerServices& Storage() {
    static PlayerServices s = Defaults();
    return s;
}

}  // namespace

PlayerServices& PlayerHooks() { return Storage(); }

void ResetPlayerServices() { Storage() = Defaults(); }

namespace {
// The lambda restores whichever instance it is passed; ResetPlayerServices restores the shared
// one.
const Hooks::Owner<PlayerServices> kPlayerServicesHooks{&PlayerHooks, [](PlayerServices& s) { s = Defaults(); }, &ResetPlayerServices};
}  // namespace

}  // namespace Velmora
