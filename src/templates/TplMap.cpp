/*
 * Finds the rows behind maps, floors, events, affixes, loot, suits and blessings, and derives
 * limits, id lists and display texts from them. Single rows are fetched through TplTool by id,
 * while the filtered queries scan a holder's rows in file order and return null or an empty list
 * when there is no holder. Some results also depend on the current run, which is asked through
 * TplRunHooks on each call, so the same row can give another text or limit later. The suit queries
 * rest on TranSlot, which maps an equipment position to its column, and on the faction text split
 * at "|".
 */
#include "templates/TplMap.h"

#include <algorithm>

#include "core/JsonRecord.h"
#include "core/Numerics.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/TplFormat.h"
#include "templates/TplNpc.h"
#include "templates/TplRunServices.h"
#include "templates/TplTextUtil.h"
#include "templates/TplTool.h"

namespace Velmora {

std::string MapEventEffectName(eMapEventEffectType t) {
    switch (t) {
// The effect list expands to one case per entry, so a new entry gets its name here without further
// work. Two entries with the same value would be duplicate case labels and fail to compile.
#define VELMORA_MAP_EFFECT_NAME(name, value) \
    case eMapEventEffectType::name: return #name;
        VELMORA_MAP_EVENT_EFFECTS(VELMORA_MAP_EFFECT_NAME)
#undef VELMORA_MAP_EFFECT_NAME
    }
    // Reached only by values outside the list, such as 52, which gives "52". Leaving out a default
    // label lets the compiler warn about an unhandled member.
    return std::to_string(static_cast<int>(t));
}

// ---- TplFloor and TplDrop ------------------------------------------------------------------------

std::shared_ptr<const TplFloor> TplFloor::GetTpl(int floor) {
    return TplTool::GetTpl<TplFloor>(eTplType::Floor, floor);
}

int TplFloor::MaxFloor() {
    auto& run = TplRunHooks();
    // Asked before the holder, so unlimited runs do not depend on the floor rows at all.
    if (run.IsChallengeEvent(0) || run.isPeak()) return INT_MAX;
    auto holder = TplTool::Instance().GetHolder<TplFloor>(eTplType::Floor);
    // The row count stands in for the highest floor, which relies on floors being numbered from 1
    // without gaps. It is 0 until the file has been read.
    return holder ? holder->lenth() : 0;
}

const Json::FieldTable<TplFloor>& TplFloor::Fields() {
    using Json::Col;
    using C = TplFloor;
    static const auto t = Json::MakeFields<C>(
        "TplFloor", Col("id", &C::id), Col("floor", &C::floor), Col("level1", &C::level1), Col("num1", &C::num1),
        Col("level2", &C::level2), Col("num2", &C::num2), Col("level3", &C::level3), Col("num3", &C::num3),
        Col("bossLevel", &C::bossLevel));
    return t;
}

// The level is passed as the row id, so a row is found by its id column and not by its level
// column.
std::shared_ptr<const TplDrop> TplDrop::GetTpl(int level) {
    return TplTool::GetTpl<TplDrop>(eTplType::Drop, level);
}

const Json::FieldTable<TplDrop>& TplDrop::Fields() {
    using Json::Col;
    using C = TplDrop;
    static const auto t = Json::MakeFields<C>("TplDrop", Col("id", &C::id), Col("level", &C::level),
                                              Col("exp", &C::exp), Col("minGold", &C::minGold),
                                              Col("maxGold", &C::maxGold));
    return t;
}

// ---- TplMapEvent ---------------------------------------------------------------------------------

TplMapEvent::TplMapEvent(int id_, std::string name_, int type_)
    : name(std::move(name_)), type(static_cast<eMapEventType>(type_)) {
    id = id_;
}

std::shared_ptr<const TplMapEvent> TplMapEvent::GetTpl(int id) {
    return TplTool::GetTpl<TplMapEvent>(eTplType::MapEvent, id);
}

std::string TplMapEvent::TranInfoStr(const std::string& text, const std::string& colour) {
    return TplColorBrackets(text, colour);
}

std::string TplMapEvent::GetDesc1() const {
    std::string out = TranInfoStr(desc1, "#59E800FF");
    // Event 21 shows a live count: with 3 needed, "[X] left" becomes "<color=#59E800FF>3</color>
    // left". Replacing after the markup is added does no harm, since neither tag contains a
    // capital X.
    if (id == 21) out = StrUtil::ReplaceAll(out, "X", std::to_string(TplRunHooks().GetNeedCount()));
    return out;
}

std::string TplMapEvent::GetDesc2() const {
    return TranInfoStr(desc2, "#59E800FF");
}

// Covers Fighting, RangeHero, MainHero, SaveHuoBan and Boss. The talk events 666 and 667 lie
// between them in number but are not fights, so a range test would not do. The row's isBattle
// column plays no part.
bool TplMapEvent::IsFighting(int eventType) {
    return eventType == 100 || eventType == 101 || eventType == 102 || eventType == 777 || eventType == 2000;
}

std::string TplMapEvent::ToJsonText() const {
    return Json::WriteRecord(*this).dump();
}

// Builds a fresh row that belongs to the caller and is not entered in any holder, so changing it
// leaves the shared template alone. When reading fails, the partly filled row is dropped and
// nullptr is returned.
std::shared_ptr<TplMapEvent> TplMapEvent::FromJsonText(std::string_view text) {
    auto row = std::make_shared<TplMapEvent>();
    if (!Json::ReadRecordText(text, *row)) return nullptr;
    return row;
}

const Json::FieldTable<TplMapEvent>& TplMapEvent::Fields() {
    using Json::Col;
    using C = TplMapEvent;
    // ToJsonText and FromJsonText use these same column keys, so renaming one affects stored text
    // as well as the template file.
    static const auto t = Json::MakeFields<C>(
        "TplMapEvent", Col("id", &C::id), Col("icon", &C::icon), Col("name", &C::name), Col("type", &C::type),
        Col("condition", &C::condition), Col("isBattle", &C::isBattle), Col("finishCount", &C::finishCount),
        Col("desc1", &C::desc1), Col("desc2", &C::desc2), Col("choice1", &C::choice1), Col("choice2", &C::choice2),
        Col("choice3", &C::choice3), Col("price1", &C::price1), Col("price2", &C::price2), Col("price3", &C::price3),
        Col("result1", &C::result1), Col("result2", &C::result2), Col("result3", &C::result3),
        Col("charCondition1", &C::charCondition1), Col("charCondition2", &C::charCondition2),
        Col("character1", &C::character1), Col("character2", &C::character2), Col("character3", &C::character3));
    return t;
}

// ---- TplMapAffix ---------------------------------------------------------------------------------

std::shared_ptr<const TplMapAffix> TplMapAffix::GetTpl(int id) {
    return TplTool::GetTpl<TplMapAffix>(eTplType::MapAffix, id);
}

std::vector<std::shared_ptr<const TplMapAffix>> TplMapAffix::GetAffix(int dreamlandId, bool buff,
                                                                       eMapAffixType mode, int type) {
    return GetAffix(dreamlandId, buff, static_cast<int>(mode), type);
}

std::vector<std::shared_ptr<const TplMapAffix>> TplMapAffix::GetAffix(int dreamlandId, bool buff, int mode, int type) {
    // In a challenge run of kind 2, modes 1 and 2 are both looked up as mode 4. eMapAffixType has
    // no member for 4, which is why the filtering is done in the int overload.
    if ((mode == 1 || mode == 2) && TplRunHooks().IsChallengeEvent(2)) mode = 4;
    std::vector<std::shared_ptr<const TplMapAffix>> out;
    auto holder = TplTool::Instance().GetHolder<TplMapAffix>(eTplType::MapAffix);
    if (!holder) return out;
    for (const auto& row : holder->List()) {
        // Only an isBuff of exactly 1 counts as a buff; any other value puts the row on the
        // non-buff side.
        if ((row->isBuff == 1) != buff) continue;
        if (std::find(row->mode.begin(), row->mode.end(), mode) == row->mode.end()) continue;
        if (row->type != type) continue;
        // dreamland lists where the affix is barred, not where it is allowed: {3} skips the row in
        // dreamland 3 and keeps it in 5. An empty list bars nothing, whereas an empty mode list
        // above rejects the row for every mode.
        if (std::find(row->dreamland.begin(), row->dreamland.end(), dreamlandId) != row->dreamland.end()) continue;
        // The result shares the holder's rows; a caller that wants another value works on a
        // clone().
        out.push_back(row);
    }
    return out;
}

// Uses this object's own value, so a clone with a changed value describes the changed one.
std::string TplMapAffix::GetFormatDesc() const {
    return StrUtil::ReplaceAll(desc, "X", FloatText(value));
}

const Json::FieldTable<TplMapAffix>& TplMapAffix::Fields() {
    using Json::Col;
    using C = TplMapAffix;
    static const auto t = Json::MakeFields<C>("TplMapAffix", Col("id", &C::id), Col("desc", &C::desc),
                                              Col("type", &C::type), Col("isBuff", &C::isBuff),
                                              Col("value", &C::value), Col("dreamland", &C::dreamland),
                                              Col("mode", &C::mode));
    return t;
}

// ---- TplMapLoot and TplEquipProp -----------------------------------------------------------------

std::shared_ptr<const TplMapLoot> TplMapLoot::GetTpl(int id) {
    return TplTool::GetTpl<TplMapLoot>(eTplType::MapLoot, id);
}

// When several rows share a type and star, the first in file order wins. A null result means
// either no holder or no such pair.
std::shared_ptr<const TplMapLoot> TplMapLoot::GetTpl(int type, int star) {
    auto holder = TplTool::Instance().GetHolder<TplMapLoot>(eTplType::MapLoot);
    if (!holder) return nullptr;
    // List() returns a new vector, which the range-for keeps alive during the loop. The returned
    // shared pointer keeps the row valid after that vector is gone.
    for (const auto& row : holder->List())
        if (row->type == type && row->star == star) return row;
    return nullptr;
}

const Json::FieldTable<TplMapLoot>& TplMapLoot::Fields() {
    using Json::Col;
    using C = TplMapLoot;
    static const auto t = Json::MakeFields<C>("TplMapLoot", Col("id", &C::id), Col("type", &C::type),
                                              Col("star", &C::star), Col("loot", &C::loot));
    return t;
}

std::shared_ptr<const TplEquipProp> TplEquipProp::GetEquipProp(int slot) {
    return TplTool::GetTpl<TplEquipProp>(eTplType::EquipProp, slot);
}

const Json::FieldTable<TplEquipProp>& TplEquipProp::Fields() {
    using Json::Col;
    using C = TplEquipProp;
    static const auto t = Json::MakeFields<C>("TplEquipProp", Col("id", &C::id), Col("hp", &C::hp),
                                              Col("atk", &C::atk), Col("ap", &C::ap), Col("def", &C::def),
                                              Col("price", &C::price));
    return t;
}

// ---- TplSuit -------------------------------------------------------------------------------------

std::shared_ptr<const TplSuit> TplSuit::GetTpl(int id) {
    return TplTool::GetTpl<TplSuit>(eTplType::Suit, id);
}

// 0 stands both for a position without a piece and for a position outside the five, so callers
// treat 0 as no item.
int TplSuit::TranSlot(eEquipPos slot) const {
    switch (slot) {
        case eEquipPos::Helmet: return slot1;
        case eEquipPos::Ornament: return slot2;
        case eEquipPos::Cloth: return slot3;
        case eEquipPos::Glove: return slot4;
        case eEquipPos::Shoes: return slot5;
        default: return 0;
    }
}

// Expects a real item id: empty columns hold 0, so asking for 0 matches the first empty position
// instead of giving None.
eEquipPos TplSuit::GetSlot(int itemId) const {
    for (int s = 1; s <= 5; ++s)
        if (TranSlot(static_cast<eEquipPos>(s)) == itemId) return static_cast<eEquipPos>(s);
    return eEquipPos::None;
}

// Lists the pieces in position order and skips empty columns, so an index in the result is not a
// position. With slot1 101, slot2 0, slot3 103 and the rest 0 it gives {101, 103}, and
// GetEffectCount gives 2.
std::vector<int> TplSuit::GetAllId() const {
    std::vector<int> out;
    for (int s = 1; s <= 5; ++s)
        if (int v = TranSlot(static_cast<eEquipPos>(s)); v != 0) out.push_back(v);
    return out;
}

int TplSuit::GetEffectCount() const {
    return static_cast<int>(GetAllId().size());
}

bool TplSuit::DoesFactionFit(eHeroFaction f) const {
    for (const auto& piece : TplSplit(faction, '|')) {
        int v = 0;
        // Compares whole numbers piece by piece, so "1|3" fits 1 and 3 only. A piece that is not a
        // number is passed over and does not end the search.
        if (TplTryParseInt(piece, v) && v == static_cast<int>(f)) return true;
    }
    return false;
}

// Gives the faction number when the text names just one, so "2" gives 2 while "1|3" gives 0. 0
// therefore means the suit is not tied to a single faction.
int TplSuit::GetFactionExclusive() const {
    auto pieces = TplSplit(faction, '|');
    if (pieces.size() != 1) return 0;
    int v = 0;
    return TplTryParseInt(pieces[0], v) ? v : 0;
}

int TplSuit::GetSuitCount(int id) {
    auto row = GetTpl(id);
    return row ? row->GetEffectCount() : 0;
}

std::vector<int> TplSuit::GetEquipments(int suitId) {
    auto row = GetTpl(suitId);
    return row ? row->GetAllId() : std::vector<int>();
}

std::vector<int> TplSuit::GetFactionSuits(eHeroFaction f) {
    std::vector<int> out;
    auto holder = TplTool::Instance().GetHolder<TplSuit>(eTplType::Suit);
    if (!holder) return out;
    // Both tests are needed: the first drops suits shared between factions, the second picks the
    // faction asked for. A "1|2" suit is left out even for faction 1.
    for (const auto& row : holder->List())
        if (row->GetFactionExclusive() != 0 && row->DoesFactionFit(f)) out.push_back(row->id);
    return out;
}

std::vector<int> TplSuit::GetAllUsableSuits() {
    std::vector<int> out;
    auto holder = TplTool::Instance().GetHolder<TplSuit>(eTplType::Suit);
    if (!holder) return out;
    // Compares the faction text literally, so the same four factions in another order or with
    // blanks would not match. dreamland 0 marks a suit that is not bound to one dreamland.
    for (const auto& row : holder->List())
        if (row->faction == "1|2|3|4" && row->dreamland == 0) out.push_back(row->id);
    return out;
}

std::vector<int> TplSuit::GetOtherEquips(int itemId) {
    // The remainder of a negative number is negative or 0 in C++ and would end in the default
    // branch, so negative ids are turned away first.
    if (itemId < 0) return {};
    // Works by arithmetic alone, without consulting the suit rows: ids run in blocks of five, the
    // first two forming a pair and the last three a triple. 11 gives {12}, 13 gives {14, 15}, and
    // 15, with remainder 0, gives {14, 13}.
    switch (itemId % 5) {
        case 1: return {itemId + 1};
        case 2: return {itemId - 1};
        case 3: return {itemId + 1, itemId + 2};
        case 4: return {itemId - 1, itemId + 1};
        default: return {itemId - 1, itemId - 2};
    }
}

const Json::FieldTable<TplSuit>& TplSuit::Fields() {
    using Json::Col;
    using C = TplSuit;
    static const auto t = Json::MakeFields<C>(
        "TplSuit", Col("id", &C::id), Col("name", &C::name), Col("slot1", &C::slot1), Col("slot2", &C::slot2),
        Col("slot3", &C::slot3), Col("slot4", &C::slot4), Col("slot5", &C::slot5), Col("effect", &C::effect),
        Col("value", &C::value), Col("maxValue", &C::maxValue), Col("dreamland", &C::dreamland),
        Col("faction", &C::faction));
    return t;
}

// ---- TplBless ------------------------------------------------------------------------------------

std::shared_ptr<const TplBless> TplBless::getTpl(int id) {
    return TplTool::GetTpl<TplBless>(eTplType::bless, id);
}

std::string TplBless::getDescByLv(int level) const {
    // An absent list and an empty one are kept apart: absent removes the placeholder and keeps the
    // text, empty is logged and gives no text.
    if (!values) return StrUtil::ReplaceAll(desc, "[value]", "");
    if (values->empty()) {
        Engine::Log::Error("TplBless " + std::to_string(id) + ": empty values");
        return {};
    }
    int v = (*values)[0];
    // A single value holds for every level, so the level matters only from two values on.
    if (values->size() > 1) {
        int count = static_cast<int>(values->size());
        // The level is limited to 1 through count before it becomes an index. With {10, 20, 30},
        // level 0 gives 10, level 2 gives 20 and level 9 gives 30.
        v = (*values)[static_cast<size_t>(std::min(count, std::max(level, 1)) - 1)];
    }
    return StrUtil::ReplaceAll(desc, "[value]", std::to_string(v));
}

std::string TplBless::getDesc() const {
    // Shows "0" for an absent list, where getDescByLv leaves the place blank.
    if (!values) return StrUtil::ReplaceAll(desc, "[value]", "0");
    if (values->size() == 1) return StrUtil::ReplaceAll(desc, "[value]", std::to_string((*values)[0]));
    if (values->empty()) {
        Engine::Log::Error("TplBless " + std::to_string(id) + ": empty values");
        return {};
    }
    // Only here does the text depend on the run, which supplies the current level for this
    // blessing's id. The cases above are settled without asking it.
    return getDescByLv(TplRunHooks().getPeakBlessLv(id));
}

bool TplBless::isAddConfigSkill(int battleId_, const TplNpc* enemy) const {
    // 0 in battleId or npcId means no restriction. With battleId 0 and npcId 12 the blessing
    // applies in any battle, but only against npc 12.
    if (battleId != 0 && battleId != battleId_) return false;
    // Without an enemy the id counts as 0, so a blessing tied to a particular npc does not apply.
    int enemyId = enemy ? enemy->id : 0;
    return npcId == 0 || npcId == enemyId;
}

const Json::FieldTable<TplBless>& TplBless::Fields() {
    using Json::Col;
    using C = TplBless;
    static const auto t = Json::MakeFields<C>(
        "TplBless", Col("id", &C::id), Col("desc", &C::desc), Col("isBless", &C::isBless),
        Col("values", &C::values), Col("duration", &C::duration), Col("battleId", &C::battleId),
        Col("npcId", &C::npcId), Col("skillId1", &C::skillId1), Col("skillId2", &C::skillId2),
        Col("scores", &C::scores));
    return t;
}

}  // namespace Velmora
