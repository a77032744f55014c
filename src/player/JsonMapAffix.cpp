// The affixes of a treasure map, drawn from its seed, and the map shop record.
#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "templates/TplItem.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"

namespace Velmora {

const PlatformDict<int, std::shared_ptr<const TplMapAffix>>& JsonMapModel::GetMapAffix() const {
    // Once filled, the table is reused, so a later change of Seed, Star or Tid does not redraw it.
    if (dicMapAffix) return *dicMapAffix;
    dicMapAffix.emplace();
    auto& table = *dicMapAffix;
    // One generator serves both draws below, so their order is part of the result: the boon is
    // drawn first, then the penalties, and swapping them would give other affixes for the same
    // seed.
    SeededRandom g = QTool::GetRandom(Seed);
    const int mode = GetGoodType() == static_cast<int>(eGoodType::FuWenMap) ? 4 : 1;
    const int d = GetTid();
    const auto boons = TplMapAffix::GetAffix(d, true, mode, 1);
    const auto penalties = TplMapAffix::GetAffix(d, false, mode, 1);

    const int b = QTool::RangeInt(static_cast<int>(boons.size()), &g);
    if (boons.empty()) {
        Engine::Log::Error("JsonMapModel: no boon affix for dreamland " + std::to_string(d) + " and mode " +
                           std::to_string(mode));
    } else if (const auto& boon = boons[static_cast<size_t>(b)]) {
        table.Set(boon->oldType(), boon);
    }
    // Star counts from one, so Star 3 reads entry 2; a star outside 1 to 7 falls back to entry 0.
    // The next line raises the count to at least two.
    int n = Star >= 1 && Star <= 7 ? arr_affix_num[static_cast<size_t>(Star - 1)] : arr_affix_num[0];
    n = std::max(n, 2);
    for (int pick : QTool::RangeIntMore(static_cast<int>(penalties.size()), n, &g)) {
        const auto& penalty = penalties[static_cast<size_t>(pick)];
        // A penalty whose oldType is already in the table, the boon's included, is dropped without
        // a new draw, so a map can end up with fewer than n penalties.
        if (penalty && !table.ContainsKey(penalty->oldType())) table.Set(penalty->oldType(), penalty);
    }
    return table;
}

std::string JsonMapModel::GetAffixDesc(const PlatformDict<int, std::shared_ptr<const TplMapAffix>>& affixes) {
    std::string out;
    bool first = true;
    for (const auto& [kind, affix] : affixes) {
        if (!affix) continue;
        // The break goes in front of later entries, so skipped nulls leave no blank line and the
        // text has no trailing break.
        if (!first) out += "\r\n";
        out += "·" + affix->GetFormatDesc();
        first = false;
    }
    return out;
}

void JsonMapModel::SetMapAffix(const std::vector<int>& ids) {
    // Replaces whatever was drawn or set before. Because the table now exists, GetMapAffix returns
    // these affixes and does not draw from the seed, even when the id list is empty.
    dicMapAffix.emplace();
    for (int id : ids) {
        auto affix = TplTool::FindTpl<TplMapAffix>(eTplType::MapAffix, id);
        if (!affix) {
            Engine::Log::Error("JsonMapModel: no map affix " + std::to_string(id));
            continue;
        }
        dicMapAffix->Set(affix->oldType(), affix);
    }
}

std::shared_ptr<const TplMapLoot> JsonMapModel::GetMapLoot() const { return TplMapLoot::GetTpl(Type, Star); }

const Json::FieldTable<JsonMapShop>& JsonMapShop::Fields() {
    using Json::Col;
    static const auto t = Json::MakeFields<JsonMapShop>("JsonMapShop", Col("Info", &JsonMapShop::Info),
                                                        Col("Price", &JsonMapShop::Price),
                                                        Col("Status", &JsonMapShop::Status),
                                                        Col("RefreshTime", &JsonMapShop::RefreshTime));
    return t;
}

}  // namespace Velmora
