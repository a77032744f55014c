// Positions, edges, battle records, event records and nodes of a floor map.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/JsonRecord.h"
#include "engine/Log.h"
#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapEventGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/MapServices.h"
#include "map/MapTplRows.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"
#include "text/I18n.h"

namespace Velmora {

// ---- names -----------------------------------------------------------------------------------------

const char* MapDirName(eMapDir dir) {
    switch (dir) {
        case eMapDir::None: return "None";
        case eMapDir::TopLeft: return "TopLeft";
        case eMapDir::TopRight: return "TopRight";
        case eMapDir::BottomLeft: return "BottomLeft";
        case eMapDir::BottomRight: return "BottomRight";
    }
    // Reached only by a value outside the enumerators, such as a number cast to the enum.
    return "";
}

const char* MapEventTypeName(eMapEventType type) {
    switch (type) {
// The case label and the text come from the same token, so a name can't drift from its enumerator.
// A new type has to be added to the list below, or it gets the empty name.
#define VELMORA_MAP_TYPE_NAME(n) \
    case eMapEventType::n: return #n;
        VELMORA_MAP_TYPE_NAME(None) VELMORA_MAP_TYPE_NAME(TreasureBox) VELMORA_MAP_TYPE_NAME(Stele)
        VELMORA_MAP_TYPE_NAME(BusinessPeople) VELMORA_MAP_TYPE_NAME(Altar) VELMORA_MAP_TYPE_NAME(Bonfire)
        VELMORA_MAP_TYPE_NAME(Corpse) VELMORA_MAP_TYPE_NAME(Oblivion) VELMORA_MAP_TYPE_NAME(ForgetWater)
        VELMORA_MAP_TYPE_NAME(Cave) VELMORA_MAP_TYPE_NAME(Hospital) VELMORA_MAP_TYPE_NAME(MysteryMan)
        VELMORA_MAP_TYPE_NAME(HeTong) VELMORA_MAP_TYPE_NAME(Tent) VELMORA_MAP_TYPE_NAME(RangeGold)
        VELMORA_MAP_TYPE_NAME(Drug) VELMORA_MAP_TYPE_NAME(Ore) VELMORA_MAP_TYPE_NAME(WeaponItem)
        VELMORA_MAP_TYPE_NAME(IceHouse) VELMORA_MAP_TYPE_NAME(WaterHouse) VELMORA_MAP_TYPE_NAME(Binghuolian)
        VELMORA_MAP_TYPE_NAME(Shoucangjia) VELMORA_MAP_TYPE_NAME(ChestMiJi) VELMORA_MAP_TYPE_NAME(ChestMiJiLegend)
        VELMORA_MAP_TYPE_NAME(ChestEquip) VELMORA_MAP_TYPE_NAME(Heishang) VELMORA_MAP_TYPE_NAME(Fighting)
        VELMORA_MAP_TYPE_NAME(RangeHero) VELMORA_MAP_TYPE_NAME(MainHero) VELMORA_MAP_TYPE_NAME(HuoBanTalk)
        VELMORA_MAP_TYPE_NAME(HeroTalk) VELMORA_MAP_TYPE_NAME(SaveHuoBan) VELMORA_MAP_TYPE_NAME(UserUpgrade)
        VELMORA_MAP_TYPE_NAME(Boss)
#undef VELMORA_MAP_TYPE_NAME
    }
    return "";
}

std::string MapEventTypeText(eMapEventType type) {
    const char* name = MapEventTypeName(type);
    // A type without a name shows as its number, so a log or a printed floor still tells which one
    // it was.
    return *name ? std::string(name) : std::to_string(static_cast<int>(type));
}

const char* MapEventStateName(eMapEventState state) {
    // Indexed by the numeric value of the state, so the order here must follow the enum, and the
    // bound of 10 below must grow with the list.
    static const char* names[] = {"None",     "NoOpen",  "Opened", "FinishSusCanClick", "FinishSusNoClick",
                                  "OpenHalf", "FinishForceInChallenge", "NoOpenForceInChallenge", "Hiden",
                                  "HideForceInChallenge"};
    const int v = static_cast<int>(state);
    return v >= 0 && v < 10 ? names[v] : "";
}

// ---- MapItemPos ------------------------------------------------------------------------------------

const MapItemPos MapItemPos::pos{-1, -1};

std::string MapItemPos::ToString() const { return std::to_string(X) + "_" + std::to_string(Y); }

// ---- MapBattteInfo ---------------------------------------------------------------------------------

MapBattteInfo& MapBattteInfo::SetNpc(int id) {
    npcId = id;
    // Zero means no battle row: the id is stored, nothing is looked up and the enemies stay as
    // they are.
    if (id == 0) return *this;
    auto tpl = FindMapRow<::TplEventBattle>(eTplType::EventBattle, id);
    if (!tpl) {
        Engine::Log::Error("MapBattteInfo: no event battle " + std::to_string(id));
        return *this;
    }
    // A zero column doesn't clear an enemy; the value already held stays. With npc1 = 7 held and a
    // row of 0, 12, 0, the result is 7, 12 and the old npc3.
    if (tpl->npc1 != 0) npc1 = tpl->npc1;
    if (tpl->npc2 != 0) npc2 = tpl->npc2;
    if (tpl->npc3 != 0) npc3 = tpl->npc3;
    return *this;
}

MapBattteInfo& MapBattteInfo::SetEventMap(std::shared_ptr<const TplMapEvent> tpl) {
    EventMap = std::move(tpl);
    // The id is kept beside the pointer because Fields() saves only heroEventId; LoadData finds
    // the row again from it. A null row sets it to 0.
    heroEventId = EventMap ? EventMap->id : 0;
    return *this;
}

// Restores what the saved fields don't hold. The record passed in only tells whether there is a
// battle; the ids come from this object, which must already be filled.
void MapBattteInfo::LoadData(const CacheOpInfo& node) {
    if (!node.battleInfo) return;
    auto& hooks = MapHooks();
    // In these three modes the saved npcId and enemies are left exactly as they were read.
    if (!hooks.IsConquest() && !hooks.IsChallengeEvent(0) && !hooks.isPeak()) {
        // Saved battles of the retired range move to their replacements.
        if (npcId >= 3020 && npcId <= 3099) npcId += 80;
        // Looks the enemies up again, so a changed table row overrides the saved ones. A moved id
        // such as 3020, now 3100, lies outside the old range, so a second load doesn't move it
        // again.
        SetNpc(npcId);
    }
    // Done in every mode, since the row pointer is never saved.
    EventMap = TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, heroEventId);
}

// The quoted names are the keys in saved text, so renaming one cuts off older saves. EventMap is
// not listed because LoadData rebuilds it from heroEventId.
const Json::FieldTable<MapBattteInfo>& MapBattteInfo::Fields() {
    using Json::Col;
    using C = MapBattteInfo;
    static const auto t = Json::MakeFields<C>(
        "MapBattteInfo", Col("npcId", &C::npcId), Col("level", &C::level), Col("dropGold", &C::dropGold),
        Col("exp", &C::exp), Col("heroEventId", &C::heroEventId), Col("eventType", &C::eventType),
        Col("hpInfo", &C::hpInfo), Col("goldMin", &C::goldMin), Col("goldMax", &C::goldMax), Col("npc1", &C::npc1),
        Col("npc2", &C::npc2), Col("npc3", &C::npc3));
    return t;
}

std::string MapBattteInfo::ToJsonText() const { return Json::WriteRecord(*this).dump(); }

std::shared_ptr<MapBattteInfo> MapBattteInfo::FromJsonText(const std::string& text) {
    auto out = std::make_shared<MapBattteInfo>();
    // Text that can't be read gives null, not a half-filled record.
    if (!Json::ReadRecordText(text, *out)) return nullptr;
    return out;
}

// ---- MapEventSelectData ----------------------------------------------------------------------------

MapEventSelectData::MapEventSelectData(std::shared_ptr<const TplMapEvent> row, int n) : eventTpl(std::move(row)), choiceId(n) {
    // Without a row only choiceId is set; the other members keep their defaults.
    if (!eventTpl) return;
    const TplMapEvent& r = *eventTpl;
    const std::string* choice = n == 1 ? &r.choice1 : n == 2 ? &r.choice2 : n == 3 ? &r.choice3 : nullptr;
    const std::vector<int>* price = n == 1 ? &r.price1 : n == 2 ? &r.price2 : n == 3 ? &r.price3 : nullptr;
    const std::vector<std::vector<int>>* result =
        n == 1 ? &r.result1 : n == 2 ? &r.result2 : n == 3 ? &r.result3 : nullptr;
    // The three pointers are null together, when n is not 1, 2 or 3, so this one test also guards
    // price and result.
    if (!choice) return;
    TexDesc = *choice;
    // Short table cells are read as if padded with zeros: a price of {1, 50} becomes kind 1, count
    // 50, scale 0.
    auto at = [](const std::vector<int>& v, size_t i) { return i < v.size() ? v[i] : 0; };
    if (!price->empty()) SetUseInfo(at(*price, 0), at(*price, 1), at(*price, 2));
    // Only the first effect of the list is used, as type and then value.
    if (!result->empty()) SetEffectType(at((*result)[0], 0), at((*result)[0], 1));
}

// The row pointer and choiceId are not carried over, so a copied option keeps its texts, price and
// effect but not its origin. A new member must be added to this list, or copies will silently lose
// it.
MapEventSelectData::MapEventSelectData(const MapEventSelectData& o)
    : BtnDesc(o.BtnDesc),
      TexDesc(o.TexDesc),
      UseType(o.UseType),
      UseCount(o.UseCount),
      UseAddScale(o.UseAddScale),
      EffectArea(o.EffectArea),
      EffectType(o.EffectType),
      EffectIdOrPower(o.EffectIdOrPower),
      scaleInfo(o.scaleInfo) {}

MapEventSelectData& MapEventSelectData::SetEffectType(int type, int value) {
    EffectType = static_cast<eMapEventEffectType>(type);
    EffectIdOrPower = value;
    return *this;
}

MapEventSelectData& MapEventSelectData::SetUseInfo(int kind, int count, int scale) {
    UseType = static_cast<eMapEventUseType>(kind);
    UseCount = count;
    UseAddScale = scale;
    return *this;
}

// ---- MapEventData ----------------------------------------------------------------------------------

MapEventData::MapEventData(const TplMapEvent& row) : Type(static_cast<eMapEventType>(row.id)) { UpdateTplDate(row); }

// Options are copied one by one, so changing an option in one event leaves the other event's
// alone. The battle and the shop lists (dicIds, dicLeftCount) are not taken over.
MapEventData::MapEventData(const MapEventData& o)
    : Type(o.Type), ListDesc(o.ListDesc), GenType(o.GenType), State(o.State), FinshCount(o.FinshCount) {
    ListAllSelectData.reserve(o.ListAllSelectData.size());
    // Room for the current options a fresh event makes from all of them.
    ListCurSelectData.reserve(std::max(o.ListCurSelectData.size(), o.ListAllSelectData.size()));
    // Null slots are copied as null, which keeps the indices used by SetCurSelect the same in both
    // events.
    for (const auto& s : o.ListAllSelectData) ListAllSelectData.push_back(s ? std::make_shared<MapEventSelectData>(*s) : nullptr);
    for (const auto& s : o.ListCurSelectData) ListCurSelectData.push_back(s ? std::make_shared<MapEventSelectData>(*s) : nullptr);
}

namespace {
MapEventTexts DescTexts(const TplMapEvent& row) {
    std::vector<std::string> texts;
    // The first text is added even when empty, so the list always has at least one entry and a
    // second text is always at index 1.
    texts.push_back(row.GetDesc1());
    std::string second = row.GetDesc2();
    if (!second.empty()) texts.push_back(std::move(second));
    return texts;
}

// A row's description texts are made of its id and its two descriptions alone (read-only once made, so
// every event may share them), except row 21's, which also tells what the run needs at the time. A floor
// load sets the texts of every node, so they are kept by those values, told equal before they are used.
MapEventTexts KeptDescTexts(const TplMapEvent& row) {
    if (row.id == 21) return DescTexts(row);
    struct Kept {
        bool set = false;
        int id = 0;
        std::string desc1;
        std::string desc2;
        MapEventTexts texts;
    };
    // One table per thread, so no lock is needed.
    thread_local std::array<Kept, 64> kept;
    // Each id has one slot: ids 5 and 69 both use slot 5, and the later one replaces the earlier.
    // The unsigned cast keeps the index in range for a negative id.
    Kept& k = kept[static_cast<std::uint32_t>(row.id) % kept.size()];
    // The id alone is not enough, as a row with the same id may come with other texts, and a stale
    // entry would then be shown.
    if (!k.set || k.id != row.id || k.desc1 != row.desc1 || k.desc2 != row.desc2)
        k = Kept{true, row.id, row.desc1, row.desc2, DescTexts(row)};
    return k.texts;
}
}  // namespace

// Puts the event back to unopened, with no options and no finishes counted. Type, the battle and
// the shop lists stay, and a caller that restores saved progress has to write it after this call.
void MapEventData::UpdateTplDate(const TplMapEvent& row) {
    ListCurSelectData.clear();
    ListAllSelectData.clear();
    State = eMapEventState::NoOpen;
    FinshCount = 0;
    ListDesc = KeptDescTexts(row);
}

std::shared_ptr<const TplMapEvent> MapEventData::GetTpl() const {
    // A battle's own row goes first; otherwise the type's number is the row id, as in the
    // constructor. The result may be null.
    if (BattleInfo && BattleInfo->EventMap) return BattleInfo->EventMap;
    return TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, static_cast<int>(Type));
}

MapEventData& MapEventData::SetBattleInfo(std::shared_ptr<MapBattteInfo> battle) {
    BattleInfo = std::move(battle);
    return *this;
}

// Appends to the current options without clearing them, so a second call would list each option
// twice.
MapEventData& MapEventData::SetAllSelect() {
    const size_t n = ListAllSelectData.size();
    for (size_t i = 0; i < n; ++i) SetCurSelect(static_cast<int>(i));
    return *this;
}

MapEventData& MapEventData::SetCurSelect(int index) {
    // A bad index or a null slot is logged and skipped, so SetCurSelect with a list still adds the
    // rest.
    if (index < 0 || index >= static_cast<int>(ListAllSelectData.size()) || !ListAllSelectData[index]) {
        Engine::Log::Error("MapEventData: no option at " + std::to_string(index));
        return *this;
    }
    // The current list gets its own copy, so later changes to it leave ListAllSelectData as it
    // was.
    ListCurSelectData.push_back(std::make_shared<MapEventSelectData>(*ListAllSelectData[index]));
    return *this;
}

MapEventData& MapEventData::SetCurSelect(const std::vector<int>& indices) {
    for (int i : indices) SetCurSelect(i);
    return *this;
}

MapEventData& MapEventData::AddSelect(const std::vector<MapEventSelectPtr>& options) {
    ListAllSelectData.insert(ListAllSelectData.end(), options.begin(), options.end());
    return *this;
}

MapEventData& MapEventData::AddSelect(MapEventSelectPtr option) {
    ListAllSelectData.push_back(std::move(option));
    return *this;
}

void MapEventData::FinshEvent(eMapEventState state) {
    // Counts every call, even one that sets the state the event already has.
    ++FinshCount;
    State = state;
}

// Takes a bought option off sale and keeps dicIds as the lists of ids still for sale, by effect
// type. With options 11, 12 and 13 of one type, buying 12 first creates {11, 13}; buying 11 next
// leaves {13}.
void MapEventData::ShopBuyInfo(eMapEventEffectType type, const MapEventSelectPtr& option) {
    bool fresh = false;
    if (!dicIds) {
        // On the first purchase there is no list to erase from; the lists are filled below, once
        // the bought option is gone.
        dicIds = std::make_shared<MapShopIds>();
        fresh = true;
    } else if (auto* list = dicIds->Find(type); list && option) {
        auto it = std::find(list->begin(), list->end(), option->EffectIdOrPower);
        // Erases one entry only, so an id on sale twice stays once.
        if (it != list->end()) list->erase(it);
    }
    // Matched by pointer, so the caller must pass the very object held in ListCurSelectData; an
    // equal copy would not be removed.
    auto own = std::find(ListCurSelectData.begin(), ListCurSelectData.end(), option);
    if (own != ListCurSelectData.end()) ListCurSelectData.erase(own);
    for (const auto& left : ListCurSelectData) {
        if (!left) continue;
        // An entry ticket keeps its own list, so that its item id is never taken for a card id.
        std::vector<int>& list = (*dicIds)[left->EffectType];
        // Only the first purchase fills the lists. Adding on later ones would repeat ids already
        // there.
        if (fresh) list.push_back(left->EffectIdOrPower);
    }
}

void MapEventData::LoadData(const CacheOpInfo& record) {
    Type = static_cast<eMapEventType>(record.type);
    // Must come before the saved values are written, because it resets State and FinshCount. If
    // the type has no row, the earlier texts and options stay.
    if (auto row = TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, record.type)) UpdateTplDate(*row);
    State = static_cast<eMapEventState>(record.state);
    FinshCount = record.finshCount;
    dicIds = record.dicIds;
    dicLeftCount = record.dicLeftCount;
    BattleInfo = record.battleInfo;
    // Runs after BattleInfo is set, as the battle completes itself from its own saved ids.
    if (BattleInfo) BattleInfo->LoadData(record);
}

// ---- MapItemData -----------------------------------------------------------------------------------

MapItemData::MapItemData(MapItemPos pos)
    : Pos(pos),
      Valid(true),
      RealNeighboursNodeDic(std::in_place),
      canNeighboursNodeDic(std::in_place) {
    // A new node has no distance yet; -1 is also what SetDistance stores for an invalid node.
    SetDistance(-1);
}

void MapItemData::SetEventState(eMapEventState state) {
    // A node without an event ignores the call.
    if (EventData) EventData->SetState(state);
}

void MapItemData::SetCanNeighbours(const MapNodeTable& nodes) {
    if (!canNeighboursNodeDic) canNeighboursNodeDic.emplace();
    // Needed for a rebuild: TryAdd refuses a direction already present, so old entries would
    // otherwise win.
    canNeighboursNodeDic->Clear();
    // The four directions in this order, as SetCanNeighbours(dir, nodes) finds them.
    const int top = MapGenTool::GetTopOffest(Pos.X);
    // The offsets depend on the row, because neighbouring rows are shifted against each other; the
    // right neighbour is always one cell after the left.
    const int bottom = MapGenTool::GetBottomOffest(Pos.X);
    const std::pair<eMapDir, MapItemPos> around[] = {{eMapDir::TopLeft, {Pos.X + 1, Pos.Y + top}},
                                                     {eMapDir::TopRight, {Pos.X + 1, Pos.Y + top + 1}},
                                                     {eMapDir::BottomLeft, {Pos.X - 1, Pos.Y + bottom}},
                                                     {eMapDir::BottomRight, {Pos.X - 1, Pos.Y + bottom + 1}}};
    // Only presence in the table counts, which drops positions beyond the edge. Valid is not
    // tested, so a removed node is still listed.
    for (const auto& [dir, p] : around)
        if (nodes.ContainsKey(p)) canNeighboursNodeDic->TryAdd(dir, p);
}

// Adds one direction and clears nothing, so an entry already there for that direction stays.
void MapItemData::SetCanNeighbours(eMapDir dir, const MapNodeTable& nodes) {
    MapItemPos p;
    switch (dir) {
        case eMapDir::TopLeft: p = {Pos.X + 1, Pos.Y + MapGenTool::GetTopOffest(Pos.X)}; break;
        case eMapDir::TopRight: p = {Pos.X + 1, Pos.Y + MapGenTool::GetTopOffest(Pos.X) + 1}; break;
        case eMapDir::BottomLeft: p = {Pos.X - 1, Pos.Y + MapGenTool::GetBottomOffest(Pos.X)}; break;
        case eMapDir::BottomRight: p = {Pos.X - 1, Pos.Y + MapGenTool::GetBottomOffest(Pos.X) + 1}; break;
        // None has no neighbour, so the table is left alone.
        default: return;
    }
    if (!nodes.ContainsKey(p)) return;
    if (!canNeighboursNodeDic) canNeighboursNodeDic.emplace();
    canNeighboursNodeDic->TryAdd(dir, p);
}

MapItemPos MapItemData::GetRealNeighbours(eMapDir dir) const {
    // A detached node and a missing direction give the same answer, (-1, -1), so callers have one
    // value to test.
    if (!RealNeighboursNodeDic) return MapItemPos::pos;
    const MapItemPos* p = RealNeighboursNodeDic->Find(dir);
    return p ? *p : MapItemPos::pos;
}

void MapItemData::SetRealNeighbours(eMapDir dir, MapItemPos pos) {
    if (!RealNeighboursNodeDic) RealNeighboursNodeDic.emplace();
    // The first neighbour in a direction stands. A second one is refused and logged, except when
    // IsChallengeEvent(0) holds, where it is dropped silently.
    if (RealNeighboursNodeDic->TryAdd(dir, pos)) return;
    if (!MapHooks().IsChallengeEvent(0))
        Engine::Log::Error(I18n::GetText("已经有: ") + I18n::GetText(MapDirName(dir)) + I18n::GetText("的邻居了"));
}

void MapItemData::ClearRealNeigbours() {
    if (RealNeighboursNodeDic) RealNeighboursNodeDic->Clear();
}

void MapItemData::setWeaponExtraInfo(std::vector<int> info) {
    weaponExtraInfo = std::move(info);
    // Set even for an empty list, so the flag tells that the info was given, not that it has
    // content.
    useWeaponGen = true;
}

std::int64_t MapItemData::GetSeed() const {
    // Widened before multiplying, so the sum is done in 64 bits. With floor seed 1000, cell 2_5
    // gives 1000 + 60 + 10 = 1070. Cells of one floor differ as long as Y stays below 15.
    return MapHooks().CurrentFloorSeed() + 30 * static_cast<std::int64_t>(Pos.X) + 2 * static_cast<std::int64_t>(Pos.Y);
}

void MapItemData::LoadData(const CacheOpInfo& record) {
    Valid = record.valid;
    // A cell off the floor, or one saved without an event, shows none, whatever the regenerated floor put there.
    if (!record.valid || record.type == 0) {
        EventData.reset();
        return;
    }
    // An event already on the node is reused and overwritten by LoadData, type included; a new one
    // is made only when there is none.
    if (!EventData) EventData = MapEventLoadMng::Instance().GetDate(static_cast<eMapEventType>(record.type));
    // With no event to be had for the type, the node stays valid but empty.
    if (!EventData) return;
    EventData->LoadData(record);
}

// Rows 0, 2 and 4 line up with Y shifted by one in row 2, and rows 1 and 3 line up directly. From
// 2_3 the others are 0_2 and 4_2; from 0_2 they are 4_2 and 2_3.
std::vector<MapItemPtr> MapItemData::GetPosInSameColumn() const {
    std::vector<MapItemPos> positions;
    const int x = Pos.X, y = Pos.Y;
    if (x == 1 || x == 3) {
        positions = {{1, y}, {3, y}};
    } else if (x == 2) {
        positions = {{2, y}};
        // The outer cells of row 2 have nothing above or below them in rows 0 and 4, so they get
        // an empty result.
        if (y >= 1 && y <= 4) {
            positions.push_back({0, y - 1});
            positions.push_back({4, y - 1});
        }
    } else if (x == 0 || x == 4) {
        positions = {{0, y}, {4, y}, {2, y + 1}};
    }
    // The lists above may name this cell itself, which keeps the cases short; it is taken out
    // here.
    auto self = std::find(positions.begin(), positions.end(), Pos);
    if (self != positions.end()) positions.erase(self);
    std::vector<MapItemPtr> out;
    // The nodes come from the current map tool, so without one the result is empty even for a node
    // that has a position.
    MapGenTool* tool = MapHooks().CurrentMapTool();
    if (!tool) return out;
    for (const auto& p : positions)
        if (auto node = tool->GetItemData(p)) out.push_back(std::move(node));
    return out;
}

}  // namespace Velmora
