/*
 * Describes the columns of the sect tables and answers lookups and display texts from their rows.
 * Plain lookups go by row id through TplTool. Treasure star rows and the level that opens a
 * mystery go through static indexes built on first use, while donations, member limits and fame
 * levels scan the rows on each call. The indexes keep their rows and do not follow the tables, so
 * ResetIndex() of the class has to run after its table changes.
 */
#include "templates/TplSect.h"

#include "core/JsonRecord.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

namespace Velmora {

using Json::Col;

// ---- treasures ----------------------------------------------------------------------------------

TplSectTreasure::TplSectTreasure() {
    // The order is the meaning: type 1 is the first name and type 4 the last. The names are not a
    // column in Fields(), so every row gets them from this constructor.
    for (const char* n : {"门派", "秘境", "武侠", "幻境"}) typeNames.push_back(TplText(n));
}

const Json::FieldTable<TplSectTreasure>& TplSectTreasure::Fields() {
    // Only members listed here are tied to a column; a new field stays at its default until it
    // gets a Col entry. The table is built once, on the first call.
    static const auto t = Json::MakeFields<TplSectTreasure>(
        "TplSectTreasure", Col("id", &TplSectTreasure::id), Col("type", &TplSectTreasure::type),
        Col("name", &TplSectTreasure::name), Col("quality", &TplSectTreasure::quality), Col("cost", &TplSectTreasure::cost));
    return t;
}

std::shared_ptr<const TplSectTreasure> TplSectTreasure::GetTpl(int id) {
    return TplTool::GetTpl<TplSectTreasure>(eTplType::SectTreasure, id);
}

SpriteRef TplSectTreasure::GetIcon() const {
    // Item sprites of treasures are numbered from 61000 up, so treasure 5 shows sprite "61005".
    return SpriteRef{AB::UnlessLoginSpriteItem, std::to_string(id + 61000)};
}

std::string TplSectTreasure::GetTypeDesc() const {
    // Checked before the subtraction below, so type 0 cannot turn into a huge index. A bad type is
    // logged with the row id and gives an empty text.
    if (type < 1 || type > static_cast<int>(typeNames.size())) {
        Engine::Log::Error("TplSectTreasure " + std::to_string(id) + ": type " + std::to_string(type) +
                           " has no name");
        return {};
    }
    // Type 2 gives 秘境 + 秘宝, that is 秘境秘宝.
    return typeNames[static_cast<size_t>(type - 1)] + TplText("秘宝");
}

namespace {
// Index treasure id -> star -> row over the kind's rows; a later row of a pair replaces the earlier.
template <class T>
std::map<int, std::map<int, std::shared_ptr<const T>>> BuildStarIndex(eTplType kind) {
    std::map<int, std::map<int, std::shared_ptr<const T>>> index;
    for (auto& row : TplTool::ListRows<T>(kind)) index[row->treasureId][row->star] = row;
    return index;
}

template <class T>
std::shared_ptr<const T> FindStar(const std::map<int, std::map<int, std::shared_ptr<const T>>>& index, int treasureId,
                                  int star) {
    // Searches with find rather than operator[], which would add empty entries for unknown
    // treasures. A missing treasure and a missing star both give null.
    auto t = index.find(treasureId);
    if (t == index.end()) return nullptr;
    auto s = t->second.find(star);
    return s == t->second.end() ? nullptr : s->second;
}

// Empty pointer means not built yet, which differs from a built index without rows.
std::unique_ptr<std::map<int, std::map<int, std::shared_ptr<const TplSectTreasure1>>>>& Treasure1Index() {
    static std::unique_ptr<std::map<int, std::map<int, std::shared_ptr<const TplSectTreasure1>>>> index;
    return index;
}
std::unique_ptr<std::map<int, std::map<int, std::shared_ptr<const TplSectTreasure2>>>>& Treasure2Index() {
    static std::unique_ptr<std::map<int, std::map<int, std::shared_ptr<const TplSectTreasure2>>>> index;
    return index;
}
}  // namespace

const Json::FieldTable<TplSectTreasure1>& TplSectTreasure1::Fields() {
    static const auto t = Json::MakeFields<TplSectTreasure1>(
        "TplSectTreasure1", Col("id", &TplSectTreasure1::id), Col("treasureId", &TplSectTreasure1::treasureId),
        Col("star", &TplSectTreasure1::star), Col("needFameLevel", &TplSectTreasure1::needFameLevel),
        Col("value", &TplSectTreasure1::value), Col("desc", &TplSectTreasure1::desc));
    return t;
}

// Takes a treasure and a star, not the row id. The index is built from whatever rows exist at the
// first call; if there are none yet, it stays empty and every lookup gives null until
// ResetIndex().
std::shared_ptr<const TplSectTreasure1> TplSectTreasure1::GetTpl(int treasureId, int star) {
    auto& index = Treasure1Index();
    if (!index)
        index = std::make_unique<std::map<int, std::map<int, std::shared_ptr<const TplSectTreasure1>>>>(
            BuildStarIndex<TplSectTreasure1>(eTplType::SectTreasure1));
    return FindStar(*index, treasureId, star);
}

std::string TplSectTreasure1::GetDesc() const {
    // The placeholder is spelt needFrameLevel while the member is needFameLevel; a description
    // must carry the placeholder's spelling to have the number filled in.
    std::string s = StrUtil::ReplaceAll(desc, "[needFrameLevel]", std::to_string(needFameLevel));
    return StrUtil::ReplaceAll(s, "[value]", std::to_string(value));
}

void TplSectTreasure1::ResetIndex() {
    Treasure1Index().reset();
}

const Json::FieldTable<TplSectTreasure2>& TplSectTreasure2::Fields() {
    static const auto t = Json::MakeFields<TplSectTreasure2>(
        "TplSectTreasure2", Col("id", &TplSectTreasure2::id), Col("treasureId", &TplSectTreasure2::treasureId),
        Col("star", &TplSectTreasure2::star), Col("extraLootType", &TplSectTreasure2::extraLootType),
        Col("extraLootValue", &TplSectTreasure2::extraLootValue),
        Col("extraLootQuality", &TplSectTreasure2::extraLootQuality), Col("lootTime", &TplSectTreasure2::lootTime),
        Col("lootIcons", &TplSectTreasure2::lootIcons), Col("desc", &TplSectTreasure2::desc));
    return t;
}

// Works like the lookup of TplSectTreasure1 but over an index of its own, so resetting one leaves
// the other in place.
std::shared_ptr<const TplSectTreasure2> TplSectTreasure2::GetTpl(int treasureId, int star) {
    auto& index = Treasure2Index();
    if (!index)
        index = std::make_unique<std::map<int, std::map<int, std::shared_ptr<const TplSectTreasure2>>>>(
            BuildStarIndex<TplSectTreasure2>(eTplType::SectTreasure2));
    return FindStar(*index, treasureId, star);
}

std::string TplSectTreasure2::GetDesc() const {
    // Only the loot time is filled in; any other bracketed word in the description is shown as
    // written.
    return StrUtil::ReplaceAll(desc, "[lootTime]", std::to_string(lootTime));
}

void TplSectTreasure2::ResetIndex() {
    Treasure2Index().reset();
}

// ---- sect levels --------------------------------------------------------------------------------

namespace {
std::unique_ptr<std::map<int, std::shared_ptr<const TplSectLevel>>>& MysteryIndex() {
    static std::unique_ptr<std::map<int, std::shared_ptr<const TplSectLevel>>> index;
    return index;
}
}  // namespace

const Json::FieldTable<TplSectLevel>& TplSectLevel::Fields() {
    static const auto t = Json::MakeFields<TplSectLevel>(
        "TplSectLevel", Col("id", &TplSectLevel::id), Col("level", &TplSectLevel::level), Col("exp", &TplSectLevel::exp),
        Col("viceMasterCount", &TplSectLevel::viceMasterCount), Col("guardCount", &TplSectLevel::guardCount),
        Col("memberCount", &TplSectLevel::memberCount), Col("mysteryCount", &TplSectLevel::mysteryCount),
        Col("sectTreasureId", &TplSectLevel::sectTreasureId));
    return t;
}

// Goes by row id; the level column is not consulted.
std::shared_ptr<const TplSectLevel> TplSectLevel::GetTpl(int id) {
    return TplTool::GetTpl<TplSectLevel>(eTplType::SectLevel, id);
}

// Finds the sect level at which the mystery of a zero-based index becomes available, taking the
// first row whose mysteryCount is index + 1.
std::shared_ptr<const TplSectLevel> TplSectLevel::GetTarLevelByMysterIndex(int index) {
    auto& map = MysteryIndex();
    if (!map) {
        map = std::make_unique<std::map<int, std::shared_ptr<const TplSectLevel>>>();
        // emplace keeps the entry already there, so the first row of a count wins, the opposite of
        // the star index. With counts 1, 1, 2 in row order, index 0 gives the first row and index
        // 1 the third.
        for (auto& row : TplTool::FileRows<TplSectLevel>(eTplType::SectLevel)) map->emplace(row->mysteryCount, row);
    }
    auto it = map->find(index + 1);
    // The match is exact: if the counts jump from 2 to 4, index 2 looks for 3 and gets null, not
    // the next higher level.
    return it == map->end() ? nullptr : it->second;
}

// Gives one limit per level row, in row order: type 0 vice masters, 1 guards, 2 members. Another
// type gives an empty list, so callers must check the size before indexing by level.
std::vector<int> TplSectLevel::GetPeopleList(int type) {
    std::vector<int> out;
    if (type < 0 || type > 2) return out;
    for (auto& row : TplTool::FileRows<TplSectLevel>(eTplType::SectLevel))
        out.push_back(type == 0 ? row->viceMasterCount : type == 1 ? row->guardCount : row->memberCount);
    return out;
}

// Needed after the level table changes; GetPeopleList() reads the rows directly and is not
// affected.
void TplSectLevel::ResetIndex() {
    MysteryIndex().reset();
}

// ---- donations ----------------------------------------------------------------------------------

const Json::FieldTable<TplSectDonate>& TplSectDonate::Fields() {
    static const auto t = Json::MakeFields<TplSectDonate>(
        "TplSectDonate", Col("id", &TplSectDonate::id), Col("type", &TplSectDonate::type),
        Col("quality", &TplSectDonate::quality), Col("count", &TplSectDonate::count),
        Col("fameExp", &TplSectDonate::fameExp));
    return t;
}

// Several rows may share a donation type, so all matches are returned in row order; an unknown
// type gives an empty list.
std::vector<std::shared_ptr<const TplSectDonate>> TplSectDonate::GetTpls(int type) {
    std::vector<std::shared_ptr<const TplSectDonate>> out;
    for (auto& row : TplTool::FileRows<TplSectDonate>(eTplType::SectDonate))
        if (row->type == type) out.push_back(row);
    return out;
}

// ---- mystery realms -----------------------------------------------------------------------------

TplSectMystery::TplSectMystery() {
    // Position decides the name here as well: dreamlandId 1 is 少林 and 8 is 草原, while the second
    // list serves type 1 to 3. Inserting a name in the middle would shift those after it.
    for (const char* n : {"少林", "华山", "大漠", "古墓", "冰火", "竹林", "雨林", "草原"}) dreamlands.push_back(TplText(n));
    for (const char* n : {"材料", "秘宝", "神兵"}) types.push_back(TplText(n));
}

const Json::FieldTable<TplSectMystery>& TplSectMystery::Fields() {
    static const auto t = Json::MakeFields<TplSectMystery>(
        "TplSectMystery", Col("id", &TplSectMystery::id), Col("dreamlandId", &TplSectMystery::dreamlandId),
        Col("type", &TplSectMystery::type), Col("lootIcons", &TplSectMystery::lootIcons));
    return t;
}

std::shared_ptr<const TplSectMystery> TplSectMystery::GetTpl(int id) {
    return TplTool::GetTpl<TplSectMystery>(eTplType::SectMystery, id);
}

std::string TplSectMystery::GetDreamName() const {
    if (dreamlandId < 1 || dreamlandId > static_cast<int>(dreamlands.size())) {
        Engine::Log::Error("TplSectMystery " + std::to_string(id) + ": dreamlandId " + std::to_string(dreamlandId) +
                           " has no name");
        return {};
    }
    // The realm suffix is added to the place name, so dreamlandId 2 reads 华山秘境.
    return dreamlands[static_cast<size_t>(dreamlandId - 1)] + TplText("秘境");
}

std::string TplSectMystery::GetTypeName() const {
    if (type < 1 || type > static_cast<int>(types.size())) {
        Engine::Log::Error("TplSectMystery " + std::to_string(id) + ": type " + std::to_string(type) + " has no name");
        return {};
    }
    // Uses the same suffix as the place name: type 3 reads 神兵秘境.
    return types[static_cast<size_t>(type - 1)] + TplText("秘境");
}

const Json::FieldTable<TplSectMysteryLevel>& TplSectMysteryLevel::Fields() {
    static const auto t = Json::MakeFields<TplSectMysteryLevel>(
        "TplSectMysteryLevel", Col("id", &TplSectMysteryLevel::id), Col("level", &TplSectMysteryLevel::level),
        Col("cost", &TplSectMysteryLevel::cost));
    return t;
}

// The argument is the row id, although the rows also have a level column.
std::shared_ptr<const TplSectMysteryLevel> TplSectMysteryLevel::GetTpl(int id) {
    return TplTool::GetTpl<TplSectMysteryLevel>(eTplType::SectMysteryLevel, id);
}

// ---- hero fame levels ---------------------------------------------------------------------------

const Json::FieldTable<TplSectHeroLv>& TplSectHeroLv::Fields() {
    static const auto t = Json::MakeFields<TplSectHeroLv>("TplSectHeroLv", Col("id", &TplSectHeroLv::id),
                                                          Col("exp", &TplSectHeroLv::exp));
    return t;
}

// Turns a fame experience total into its level row; despite the shared name, the argument is not
// an id, for which GetTplById() exists.
std::shared_ptr<const TplSectHeroLv> TplSectHeroLv::GetTpl(int exp) {
    std::shared_ptr<const TplSectHeroLv> found;
    // No early exit: the last row whose threshold is reached wins, so rows must be in ascending
    // exp order for this to be the highest level. With thresholds 0, 100 and 300, a total of 150
    // gives the 100 row, and exactly 300 already gives the last. A total below every threshold
    // gives null.
    for (auto& row : TplTool::FileRows<TplSectHeroLv>(eTplType::SectHeroLv))
        if (row->exp <= exp) found = row;
    return found;
}

std::shared_ptr<const TplSectHeroLv> TplSectHeroLv::GetTplById(int id) {
    return TplTool::GetTpl<TplSectHeroLv>(eTplType::SectHeroLv, id);
}

}  // namespace Velmora
