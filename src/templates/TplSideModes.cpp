/*
 * Reads the side-mode tables: field tables bind column names to row members, and static lookups
 * fetch rows through TplTool. Conquest rows are also indexed by type and level; Datas() builds
 * that index on first use, and the level lookups read from it. A conquest boss is found by going
 * from the level's team id to an event battle row, while the store asks the side hooks how much
 * has been bought.
 */
#include "templates/TplSideModes.h"

#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

using Velmora::eTplType;
using Velmora::TplTool;
using Velmora::Json::Col;
using Velmora::Json::MakeFields;

// ---- conquest -----------------------------------------------------------------------------------

const Velmora::Json::FieldTable<TplConquest::RandomEvent>& TplConquest::RandomEvent::Fields() {
    // The table is a local static, built on the first call, so the returned reference stays good
    // afterwards. The nested record has its own table, apart from the one of the conquest row that
    // holds it.
    static const auto t = MakeFields<RandomEvent>("TplConquest.RandomEvent", Col("EventIds", &RandomEvent::EventIds),
                                                  Col("Weights", &RandomEvent::Weights),
                                                  Col("MinNums", &RandomEvent::MinNums));
    return t;
}

const Velmora::Json::FieldTable<TplConquest>& TplConquest::Fields() {
    // A new member is filled from the data only if it is given a column here; without one it keeps
    // its default from the header.
    static const auto t = MakeFields<TplConquest>(
        "TplConquest", Col("id", &TplConquest::id), Col("level", &TplConquest::level),
        Col("randomEvent", &TplConquest::randomEvent), Col("bossLevel", &TplConquest::bossLevel),
        Col("bossStar", &TplConquest::bossStar), Col("type", &TplConquest::type), Col("bossTeam", &TplConquest::bossTeam),
        Col("bossOtherTeam", &TplConquest::bossOtherTeam), Col("bossId", &TplConquest::bossId),
        Col("reward", &TplConquest::reward), Col("bossSummons", &TplConquest::bossSummons));
    return t;
}

namespace {
// A null pointer means "not built yet", which an empty map could not tell apart from a table
// without rows.
std::unique_ptr<TplConquest::Index>& ConquestIndex() {
    static std::unique_ptr<TplConquest::Index> index;
    return index;
}
}  // namespace

const TplConquest::Index& TplConquest::Datas() {
    auto& index = ConquestIndex();
    if (!index) {
        // The index is stored before the table is asked for. If there is no holder it stays empty,
        // and later calls return it as it is until ResetIndex(), so the conquest table must be
        // loaded before the first lookup.
        index = std::make_unique<Index>();
        // File order: a later row of the same type and level replaces the earlier.
        auto holder = TplTool::Instance().GetHolder<TplConquest>(eTplType::Conquest);
        // The index shares ownership of the rows, so they live at least as long as it does.
        if (holder)
            for (auto& row : holder->List()) (*index)[row->type][row->level] = row;
    }
    return *index;
}

// Gives null when either the type or the level is unknown. It uses find, so a miss adds no empty
// entry to the index.
std::shared_ptr<const TplConquest> TplConquest::GetTpl(int type, int level) {
    const Index& datas = Datas();
    auto t = datas.find(type);
    if (t == datas.end()) return nullptr;
    auto l = t->second.find(level);
    return l == t->second.end() ? nullptr : l->second;
}

// Counts distinct levels and does not look at their numbers: levels 1, 2 and 5 give 3. The result
// is the highest level only when levels run from 1 without gaps.
int TplConquest::GetConquestTypeMaxLv(int type) {
    const Index& datas = Datas();
    auto t = datas.find(type);
    return t == datas.end() ? 10 : static_cast<int>(t->second.size());
}

// References obtained from Datas() dangle after this, but row pointers returned by GetTpl stay
// valid. The next lookup builds the index again.
void TplConquest::ResetIndex() {
    ConquestIndex().reset();
}

std::vector<std::vector<int>> TplConquest::GetReward() const {
    return reward;  // a deep copy
}

int TplConquest::GetBoss(int part) const {
    int team = bossTeam;
    // With an empty `bossOtherTeam`, every part uses `bossTeam`. Otherwise part 2 maps to entry 0:
    // with bossTeam 10 and bossOtherTeam {20, 30}, part 3 gives 30, and part 4 gives index 2,
    // which is logged and answered with 0.
    if (part != 1 && !bossOtherTeam.empty()) {
        int index = part - 2;
        // The negative test catches part 0 and below, and must come before the cast to size_t,
        // which would turn -2 into a huge index.
        if (index < 0 || index >= static_cast<int>(bossOtherTeam.size())) {
            Engine::Log::Error("TplConquest " + std::to_string(id) + ": no boss team for part " +
                                        std::to_string(part));
            return 0;
        }
        team = bossOtherTeam[static_cast<size_t>(index)];
    }
    auto battle = TplEventBattle::GetTpl(team);
    if (!battle) {
        Engine::Log::Error("TplConquest " + std::to_string(id) + ": event battle " + std::to_string(team) +
                                    " is missing");
        return 0;
    }
    return battle->npc3;
}

// ---- conquest store -----------------------------------------------------------------------------

const Velmora::Json::FieldTable<TplConquestStore>& TplConquestStore::Fields() {
    static const auto t = MakeFields<TplConquestStore>(
        "TplConquestStore", Col("id", &TplConquestStore::id), Col("items", &TplConquestStore::items),
        Col("type", &TplConquestStore::type), Col("num", &TplConquestStore::num),
        Col("coinType", &TplConquestStore::coinType), Col("price", &TplConquestStore::price));
    return t;
}

std::shared_ptr<const TplConquestStore> TplConquestStore::GetTpl(int id) {
    return TplTool::GetTpl<TplConquestStore>(eTplType::ConquestStore, id);
}

std::vector<std::shared_ptr<const TplConquestStore>> TplConquestStore::GetAllItem() {
    return TplTool::FileRows<TplConquestStore>(eTplType::ConquestStore);
}

namespace {
// The shared bounds check for item() and count(). A row with items {501} answers 501 for the item,
// and logs an error and answers 0 for the count.
int ItemAt(const TplConquestStore& row, size_t i) {
    if (i >= row.items.size()) {
        Engine::Log::Error("TplConquestStore " + std::to_string(row.id) + ": items has no entry " +
                                    std::to_string(i));
        return 0;
    }
    return row.items[i];
}
}  // namespace

int TplConquestStore::item() const {
    return ItemAt(*this, 0);
}

int TplConquestStore::count() const {
    return ItemAt(*this, 1);
}

bool TplConquestStore::IsSoldOut() const {
    // Other types have no limit, so they return before the purchase hook is asked.
    if (type != 2 && type != 3) return false;
    // Purchases are counted by store row id, not by item id. With num 3, two purchases leave the
    // row on sale and the third sells it out; num 0 is sold out from the start.
    return Velmora::TplSideHooks().BuyConquestItemCount(id) >= num;
}

// ---- event battles ------------------------------------------------------------------------------

const Velmora::Json::FieldTable<TplEventBattle>& TplEventBattle::Fields() {
    static const auto t = MakeFields<TplEventBattle>("TplEventBattle", Col("id", &TplEventBattle::id),
                                                     Col("name", &TplEventBattle::name), Col("npc1", &TplEventBattle::npc1),
                                                     Col("npc2", &TplEventBattle::npc2), Col("npc3", &TplEventBattle::npc3));
    return t;
}

// TplConquest::GetBoss resolves its team ids here and handles a null result itself.
std::shared_ptr<const TplEventBattle> TplEventBattle::GetTpl(int id) {
    return TplTool::GetTpl<TplEventBattle>(eTplType::EventBattle, id);
}

namespace Velmora {

// ---- faction and rune loot ----------------------------------------------------------------------

const Json::FieldTable<TplFactionDreamlandLoot>& TplFactionDreamlandLoot::Fields() {
    // One set of columns serves both loot kinds, so a column changed here changes for both.
    static const auto t = MakeFields<TplFactionDreamlandLoot>(
        "TplFactionDreamlandLoot", Col("id", &TplFactionDreamlandLoot::id), Col("star", &TplFactionDreamlandLoot::star),
        Col("prob1", &TplFactionDreamlandLoot::prob1), Col("prob2", &TplFactionDreamlandLoot::prob2),
        Col("prob3", &TplFactionDreamlandLoot::prob3), Col("prob4", &TplFactionDreamlandLoot::prob4),
        Col("min", &TplFactionDreamlandLoot::min), Col("max", &TplFactionDreamlandLoot::max));
    return t;
}

// The caller must name the kind, because the row type is shared and the id alone does not say
// which of the two tables to read.
std::shared_ptr<const TplFactionDreamlandLoot> TplFactionDreamlandLoot::GetTpl(eTplType kind, int id) {
    return TplTool::GetTpl<TplFactionDreamlandLoot>(kind, id);
}

// ---- peak team-fight rewards --------------------------------------------------------------------

const Json::FieldTable<TplPeakTeamAwards>& TplPeakTeamAwards::Fields() {
    static const auto t = MakeFields<TplPeakTeamAwards>("TplPeakTeamAwards", Col("id", &TplPeakTeamAwards::id),
                                                        Col("count", &TplPeakTeamAwards::count),
                                                        Col("items", &TplPeakTeamAwards::items));
    return t;
}

// Spelt with a small g, unlike the other row lookups here.
std::shared_ptr<const TplPeakTeamAwards> TplPeakTeamAwards::getTpl(int id) {
    return TplTool::GetTpl<TplPeakTeamAwards>(eTplType::peak_team_awards, id);
}

}  // namespace Velmora
