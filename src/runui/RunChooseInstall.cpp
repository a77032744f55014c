/*
 * Makes the mode panels reachable from the rest of the game. Their classes are registered by name,
 * then the home, battle and map hooks are filled with lambdas that forward to them. Those lambdas
 * look up the run and the conquest season when they are called, not at install time, so later
 * calls see the record as it then stands.
 */
#include "runui/RunChooseInstall.h"

#include "engine/ComponentRegistry.h"
#include "engine/Template.h"
#include "login/HomeServices.h"
#include "runui/DifficultyPicker.h"
#include "runui/ModeRecords.h"
#include "runui/ModeSelect.h"
#include "runui/RunChooseServices.h"

#include "battle/BattleServices.h"
#include "map/MapServices.h"
#include "player/GamePlayerMng.h"
#include "run/DreamMapMng.h"

namespace Velmora {

void RegisterRunChooseComponents() {
    // The second argument is a typed null pointer used for its type alone:
    // static_cast<DreamFloorSelectUICtr*>(nullptr) makes T DreamFloorSelectUICtr. It is never
    // dereferenced.
    auto reg = [](const char* name, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // A name already registered keeps its class, so calling this a second time does not
        // register it twice.
        if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<T>(name);
    };
    reg("ProgressGetItemUICtr", static_cast<ProgressGetItemUICtr*>(nullptr));
    reg("DreamlandProgressRewardUICtr", static_cast<DreamlandProgressRewardUICtr*>(nullptr));
    reg("DreamFloorSelectUICtr", static_cast<DreamFloorSelectUICtr*>(nullptr));
    reg("DreamModelSelectUICtr", static_cast<DreamModelSelectUICtr*>(nullptr));
    reg("DreamModelSelectChallengeEventUICtr", static_cast<DreamModelSelectChallengeEventUICtr*>(nullptr));
    reg("DreamModelSelectConquestUICtr", static_cast<DreamModelSelectConquestUICtr*>(nullptr));
    reg("DreamSpecialModelSelectUICtr", static_cast<DreamSpecialModelSelectUICtr*>(nullptr));
}

void InstallRunChoose() {
    RegisterRunChooseComponents();
    auto& home = HomeHooks();
    home.OpenNormalModeSelect = [](int area, bool tutorial) { DreamModelSelectUICtr::ShowInfo(area, tutorial); };
    // The tab travels as a plain int and is cast without a range check, so callers must pass a
    // value of eChallengeType.
    home.OpenChallengeSelect = [](int area, bool tutorial, int tab) {
        DreamModelSelectChallengeEventUICtr::ShowInfo(area, tutorial, static_cast<eChallengeType>(tab));
    };
    home.OpenConquestSelect = [] { DreamModelSelectConquestUICtr::ShowInfo(); };
    home.OpenPeakSelect = [] { DreamSpecialModelSelectUICtr::Open(); };
    home.DreamlandProgressHaveInfo = [](int area) { return DreamlandProgressRewardUICtr::HaveInfo(area); };

    // The season record as the battle and the map generator read it.
    auto& battle = BattleHooks();
    battle.ConquestCurLv = [] {
        auto& run = DreamMapMng::Instance();
        // The season level counts only while a conquest run is under way; outside one, or in
        // another mode, the battle gets 0. The type id and maximum level below are not tied to a
        // run.
        return run.OnDreaming() && run.IsConquest() ? ConquestSeason::Current().GetCurLv() : 0;
    };
    battle.ConquestTypeId = [] { return ConquestSeason::Current().TypeId; };
    battle.ConquestMaxLv = [] { return ConquestSeason::Current().MaxLevel; };
    battle.PassBossPart = [](int part) {
        ConquestSeason s = ConquestSeason::Current();
        // With no season record present there is nothing to mark, and the call does nothing. The
        // NPC group hook below keeps the same rule.
        if (s.present) s.PassBossPart(part);
    };
    battle.PassNpcGroupIndex = [](int group) {
        ConquestSeason s = ConquestSeason::Current();
        if (s.present) s.PassNpcGroupIndex(group);
    };
    MapHooks().ConquestTypeId = [] { return ConquestSeason::Current().TypeId; };
}

}  // namespace Velmora
