/*
 * Works out which map affixes apply to a daily or faction run and hands these answers to the run
 * controller through its hooks. Draws come from a generator created anew from the record's seed,
 * so the same seed, rows and run state give the same affixes again. The daily and faction tables
 * are each kept in a one-entry memo that is rebuilt when its inputs change. RegenerateNextAffix
 * only picks a row; FactionMapAffix builds its table from the list of drawn ids in the player
 * data.
 */
#include "run/RunAffixSources.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "player/PlayerRecords.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

// The affix rows in use; a memo is only valid for the rows it was built from.
std::shared_ptr<const void> AffixRows() { return TplTool::Instance().GetHolder<TplMapAffix>(eTplType::MapAffix); }

// A record that is no object, or whose Seed is missing or not an integer, draws with seed 0.
std::int64_t DailySeed(const DailyDreamlandModel& daily) {
    const Json::Value& d = daily.Data();
    auto it = d.is_object() ? d.find("Seed") : d.end();
    return it != d.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// The daily draw follows from the area, the seed and the rows alone, so one memo answers every
// query of a run.
struct DailyMemo {
    // Held weakly so that the memo does not keep replaced rows alive.
    std::weak_ptr<const void> rows;
    int area = 0;
    std::int64_t seed = 0;
    std::optional<AffixTable> table;
};

struct FactionMemo {
    std::weak_ptr<const void> rows;
    int area = 0;
    int floor = 0;
    // The drawn ids the table was built from, compared by value and in order, so a newly drawn
    // affix makes the memo stale.
    std::vector<int> drawn;
    std::optional<AffixTable> table;
};

// Compares ownership rather than addresses, so new rows that land at a freed address do not pass
// for the old ones. Expired or empty rows match nothing.
bool Same(const std::weak_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a) && !a.expired();
}

}  // namespace

AffixTable DailyMapAffix(const DailyDreamlandModel& daily, int area) {
    static DailyMemo memo;
    const auto rows = AffixRows();
    const std::int64_t seed = DailySeed(daily);
    if (memo.table && Same(memo.rows, rows) && memo.area == area && memo.seed == seed) return *memo.table;
    AffixTable table;
    SeededRandom random = QTool::GetRandom(seed);
    const auto buffs = TplMapAffix::GetAffix(area, true, eMapAffixType::TreasureMap, 1);
    const auto debuffs = TplMapAffix::GetAffix(area, false, eMapAffixType::TreasureMap, 1);
    // The buff is drawn before the debuffs from the same generator, so changing this order would
    // change what a given seed yields.
    if (!buffs.empty()) {
        const auto& buff = buffs[static_cast<size_t>(QTool::RangeInt(static_cast<int>(buffs.size()), &random))];
        table.Set(buff->id, buff);
    }
    for (int i : QTool::RangeIntMore(static_cast<int>(debuffs.size()), 3, &random)) {
        const auto& debuff = debuffs[static_cast<size_t>(i)];
        // A debuff whose id is already in the table is skipped, so the table can hold fewer than
        // four affixes.
        if (!table.ContainsKey(debuff->id)) table.Set(debuff->id, debuff);
    }
    memo = {rows, area, seed, table};
    return table;
}

std::shared_ptr<const TplMapAffix> RegenerateNextAffix(const FactionDreamlandModel& faction, int floor) {
    if (floor < 4) return nullptr;
    const int area = faction.DreamlandId;
    std::vector<std::shared_ptr<const TplMapAffix>> pool;
    // The order of these four groups is part of the result, because the draw below picks by
    // position in the joined list.
    for (const auto& [buff, type] : {std::pair{false, 2}, std::pair{true, 2}, std::pair{false, 1}, std::pair{true, 1}}) {
        auto rows = TplMapAffix::GetAffix(area, buff, eMapAffixType::FactionDreamland, type);
        pool.insert(pool.end(), rows.begin(), rows.end());
    }
    const auto& half = DreamPlayerMng::Instance().playerData;
    std::vector<std::shared_ptr<const TplMapAffix>> candidates;
    for (const auto& row : pool) {
        const bool drawn = half && std::find(half->factionMapAffix.begin(), half->factionMapAffix.end(), row->id) !=
                                       half->factionMapAffix.end();
        if (!drawn) candidates.push_back(row);
    }
    auto dropFirst = [&candidates](int id) {
        auto it = std::find_if(candidates.begin(), candidates.end(), [id](const auto& r) { return r->id == id; });
        if (it != candidates.end()) candidates.erase(it);
    };
    // No weapon left to disable, no hero left to disable.
    if (half && half->disableWeaponList.size() == 3) dropFirst(52);
    // Stays true without player data or with an empty hero list, so row 53 is dropped then as
    // well.
    bool allHeroesDisabled = true;
    if (half)
        for (int id : half->GetHeros())
            if (std::find(half->disableHeroList.begin(), half->disableHeroList.end(), id) == half->disableHeroList.end())
                allHeroesDisabled = false;
    if (allHeroesDisabled) dropFirst(53);
    if (candidates.empty()) return nullptr;
    // A fresh generator per call: the k-th draw of the seed's sequence decides floor k + 3.
    SeededRandom random = QTool::GetRandom(faction.Seed);
    int index = 0;
    // Only the last draw counts: floor 4 draws once, floor 6 three times and uses the third. Each
    // draw ranges over the candidates left now, not over those of earlier floors.
    for (int i = 0; i < floor - 3; ++i) index = random.Next(static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(index)];
}

std::shared_ptr<const TplMapAffix> GetSpecialAffix(int area, int floor) {
    if (floor < 4) return nullptr;
    const auto rows = TplMapAffix::GetAffix(area, false, eMapAffixType::Special, 1);
    if (rows.empty()) return nullptr;
    // The value depends on the floor, so it is written to a clone and the shared template row
    // stays unchanged. Floor 4 gives 15, floor 10 gives 105.
    auto copy = rows.front()->clone();
    copy->value = static_cast<float>(15 * floor - 45);
    return copy;
}

std::optional<AffixTable> FactionMapAffix(const FactionDreamlandModel& faction) {
    const auto& run = DreamMapMng::Instance();
    if (!run.OnDreaming()) return std::nullopt;
    static FactionMemo memo;
    const auto rows = AffixRows();
    // Without run info the floor is 0, which also means no special affix.
    const int floor = run.Info ? run.Info->CurFloor : 0;
    const auto& half = DreamPlayerMng::Instance().playerData;
    const std::vector<int> drawn = half ? half->factionMapAffix : std::vector<int>{};
    if (memo.table && Same(memo.rows, rows) && memo.area == faction.DreamlandId && memo.floor == floor &&
        memo.drawn == drawn)
        return memo.table;
    AffixTable table;
    for (int id : drawn)
        if (auto row = TplMapAffix::GetTpl(id)) table.Set(id, row);
    if (auto special = GetSpecialAffix(faction.DreamlandId, floor)) table.Set(special->id, special);
    memo = {rows, faction.DreamlandId, floor, drawn, table};
    return table;
}

void InstallRunAffixSources() {
    auto& d = DreamMapHooks();
    d.DailyAffix = [](const DailyDreamlandModel& daily, int area) { return DailyMapAffix(daily, area); };
    d.FactionAffix = [](const FactionDreamlandModel& faction) { return FactionMapAffix(faction); };
    d.RegenerateNextAffix = [](FactionDreamlandModel& faction, int floor) { return RegenerateNextAffix(faction, floor); };
    d.GetSpecialAffix = [](int area, int floor) { return GetSpecialAffix(area, floor); };
    // A peak floor's special affix belongs to no area.
    d.PeakSpecialAffix = [](int floor) { return GetSpecialAffix(-1, floor); };
    // The faction table follows the drawn list and the floor, so there is nothing to rebuild.
    d.UpdateMapAffix = [](FactionDreamlandModel&) {};
}

}  // namespace Velmora
