/*
 * Holds the one table of callbacks through which the map code asks about the running game, and the
 * lookups a run's info offers. MapHooks() hands out the table by reference, filled at first with
 * neutral answers, and other code replaces single entries. ResetMapServices puts every entry back
 * to neutral.
 */
#include "map/MapServices.h"

#include "map/MapEquipGenMng.h"
#include "map/MapTplRows.h"

#include "core/SeededRandom.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "templates/TplDream.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"
#include "core/Hooks.h"

namespace Velmora {

int IMapRunInfo::GetMainHeroLength() const {
    // No dreamland row counts as no heroes.
    auto dream = DreamlandInfo();
    return dream ? static_cast<int>(dream->heroes.size()) : 0;
}

std::unique_ptr<SeededRandom> IMapRunInfo::GetFloorRandom() const {
    // Each call builds a new generator from the floor seed, so one caller's draws don't move
    // another's on.
    return std::make_unique<SeededRandom>(QTool::GetRandom(GetFloorSeed()));
}

std::shared_ptr<const TplFloor> MapRunInfo::FloorInfo() const {
    return FindMapRow<TplFloor>(eTplType::Floor, floor_);
}

std::shared_ptr<const TplDreamland> MapRunInfo::DreamlandInfo() const {
    return FindMapRow<TplDreamland>(eTplType::Dreamland, dreamlandId_);
}

namespace {

// Callers use the hooks without testing whether they are set, so a new one needs an answer here
// too.
MapServices Defaults() {
    MapServices s;
    s.IsChallengeEvent = [](int) { return false; };
    s.IsConquest = [] { return false; };
    s.isPeak = [] { return false; };
    s.HaveMapAffixValue = [](int) { return false; };
    s.GetMapAffixValue = [](int) { return 0.0f; };
    s.CurrentFloorSeed = [] { return std::int64_t{0}; };
    // A null tool makes GetPosInSameColumn return no nodes.
    s.CurrentMapTool = []() -> MapGenTool* { return nullptr; };
    s.RunMapStar = [] { return std::optional<int>{}; };
    s.ShowInfo = [](const std::string& text) {
        if (!text.empty()) Engine::Log::Warning(text);
    };
    s.HaveRunWeapon = [](int) { return false; };
    s.ShowedHeTong = [] { return false; };
    s.SetShowHeTong = [] {};
    s.GetPeakBattleId = [] { return std::optional<std::vector<int>>{}; };
    s.SetPeakBattleId = [](std::vector<int>) {};
    s.GetAllEquipIds = [] { return std::vector<int>{}; };
    s.GetEquip = [](int) { return std::shared_ptr<IMapEquipPiece>{}; };
    s.NewEquip = [](int, std::int64_t) { return std::shared_ptr<IMapEquipPiece>{}; };
    s.GetHeroFac = [] { return 0; };
    s.GetDreamId = [] { return 0; };
    s.HaveGood = [](int) { return false; };
    s.OwnsWeapon = [](int) { return false; };
    s.IsWeaponMaxStar = [](int) { return false; };
    s.bossAddExpNum = [] { return 0.0f; };
    s.ConquestTypeId = [] { return 0; };
    return s;
}

}  // namespace

MapServices& MapHooks() {
    // Built on first use, so static initialisers in other files may call it in any order.
    static MapServices hooks = Defaults();
    return hooks;
}

// Assigns into the same object, so references taken earlier stay valid.
void ResetMapServices() { MapHooks() = Defaults(); }

namespace {
const Hooks::Owner<MapServices> kMapServicesHooks{&MapHooks, [](MapServices& s) { s = Defaults(); }, &ResetMapServices};
}  // namespace

}  // namespace Velmora
