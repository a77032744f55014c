// Challenge-event, conquest and peak floors.
#include "map/MapGenToolVariants.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "core/Numerics.h"
#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "map/MapEventGenMng.h"
#include "map/MapServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {

// Both ends are included, so IdRange(3201, 3207) gives seven ids; a first above last gives an
// empty list.
std::vector<int> IdRange(int first, int last) {
    std::vector<int> out;
    for (int id = first; id <= last; ++id) out.push_back(id);
    return out;
}

// The ids of the peak's event battles, in list order. Worked out again only when the loaded list is
// another one or its rows have changed (the rows seen are kept, so that none is mistaken for a new one).
const std::vector<int>& PeakEnemyIds() {
    // The cache is per thread, so no lock is needed, but the returned reference shows new contents
    // after a later call on the same thread finds a changed table.
    constexpr int first = MapGenToolPeek::PoolFirst, last = MapGenToolPeek::PoolLast;
    thread_local std::shared_ptr<TplDataList> list;
    thread_local TplDataList rows;
    thread_local std::vector<int> ids;
    std::shared_ptr<TplDataList> now;
    if (TplTool::Instance().HasKind(eTplType::EventBattle)) now = TplTool::Instance().GetTplDatas(eTplType::EventBattle);
    // With no table loaded, now is null. If list is null too, the cache already matches and the
    // empty id list is returned, which also covers the very first call.
    bool same = now == list && (!now || now->size() == rows.size());
    // Rows are compared by pointer and in order; the loop stops at the first difference.
    for (std::size_t i = 0; same && now && i < rows.size(); ++i) same = (*now)[i] == rows[i];
    if (same) return ids;
    list = now;
    rows.clear();
    ids.clear();
    if (now)
        for (const auto& r : *now) {
            rows.push_back(r);
            // A null row or a row of another type makes the cast give null and is left out. Both
            // range limits belong to the pool.
            if (const auto* tpl = dynamic_cast<const ::TplEventBattle*>(r.get()); tpl && tpl->id >= first && tpl->id <= last)
                ids.push_back(tpl->id);
        }
    return ids;
}

// A missing node and a node without an event both count as None, so callers can compare types
// without checking for null first.
eMapEventType TypeOf(const MapItemPtr& node) {
    return node && node->EventData ? node->EventData->Type : eMapEventType::None;
}

eMapEventState StateOf(const MapItemPtr& node) {
    return node && node->EventData ? node->EventData->State : eMapEventState::None;
}

}  // namespace

// ---- challenge events ------------------------------------------------------------------------------

const std::vector<int>& MapGenToolChallengeEvent::FirstEnemyPool() {
    // The pool holds 48 ids. Fights draw by index, so adding, removing or reordering ids changes
    // which enemy a given seed yields.
    static const std::vector<int> pool = [] {
        std::vector<int> out;
        for (int id = 1; id <= 50; ++id)
            if (id != 9 && id != 23) out.push_back(id);
        return out;
    }();
    return pool;
}

const std::vector<int>& MapGenToolChallengeEvent::SecondEnemyPool() {
    // Order matters here as well, because the draw picks an index and not an id.
    static const std::vector<int> pool = {1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1002, 1004, 1008, 1009};
    return pool;
}

const std::vector<int>& MapGenToolChallengeEvent::HeroPool() {
    // Both lists are static because a reference is returned: plain has 18 ids, longer has 18 + 7 +
    // 1 = 26.
    static const std::vector<int> plain = IdRange(3001, 3018);
    static const std::vector<int> longer = [] {
        std::vector<int> pool = IdRange(3001, 3018);
        const std::vector<int> more = IdRange(3201, 3207);
        pool.insert(pool.end(), more.begin(), more.end());
        pool.push_back(3019);
        return pool;
    }();
    auto& hooks = MapHooks();
    if (hooks.IsChallengeEvent(2)) {
        // A run without a star value falls back to the plain list. Six stars still gives 18 ids,
        // seven gives 26.
        const std::optional<int> star = hooks.RunMapStar();
        if (star && *star > 6) return longer;
    }
    return plain;
}

const std::vector<MapItemPos>& MapGenToolChallengeEvent::PlainFightCells() {
    // Cells come in mirrored pairs, (1, y) with (3, y). Together with the hero cells they cover y
    // 1 to 4 of both rows and share no cell, so the order of the tests in setBattleType does not
    // matter.
    static const std::vector<MapItemPos> cells = {{1, 1}, {1, 2}, {1, 4}, {3, 1}, {3, 2}, {3, 4}};
    return cells;
}

const std::vector<MapItemPos>& MapGenToolChallengeEvent::HeroFightCells() {
    static const std::vector<MapItemPos> cells = {{1, 3}, {3, 3}};
    return cells;
}

void MapGenToolChallengeEvent::BuildFullGridWithEvents() {
    // The order is a chain: DesignPath walks from the start node and its distance of 1, so
    // SetStartPoint must come first, and RangePowerInfo puts the boss on endPointData, so the end
    // must be known before events are drawn.
    AddGridNodes();
    SetGridNeighbours();
    noFighting = true;
    SetColor();
    SetStartPoint();
    DesignPath();
    SetEndPoint();
    SetMapBaseEventInfo();
}

void MapGenToolChallengeEvent::InitMapData() {
    BuildFullGridWithEvents();
    // Types are forced only after the events are drawn and redrawn, so the fixed cells become
    // fights whatever was drawn there. The battle pass then reads those types and must come last.
    setBattleType();
    SetMapBattleEventBattleOnly();
}

void MapGenToolChallengeEvent::SetColor() {
    for (auto& [pos, node] : dicCur) node->SetColor(pos.X == 1 || pos.X == 3);
}

void MapGenToolChallengeEvent::RestoreSavedShape() {
    SetColor();
    ResetDistances();
}

void MapGenToolChallengeEvent::SetStartPoint() {
    startPointData = GetItemData({2, 0});
    // DesignPath takes its precomputed route only when this distance is 1.
    if (startPointData) startPointData->SetDistance(1);
}

void MapGenToolChallengeEvent::SetEndPoint() { SetEndPos({2, 5}); }

namespace {

// Links every pair of valid grid neighbours met on the walk from `start`; a node's distance is one more
// than that of the last node it was met from. A second recording of a direction keeps the first and logs
// only when `logRepeats`.
void LinkEveryPair(const MapNodeTable& table, MapItemData& start, bool logRepeats) {
    const std::size_t count = table.Count();
    // Nodes are marked by their table slot, so each enters the queue at most once. The start is
    // pushed even if the table does not hold its position, hence the extra place reserved.
    std::vector<unsigned char> seen(count, 0);
    std::vector<MapItemData*> queue;
    queue.reserve(count + 1);
    if (const int s = table.SlotOf(start.Pos); s >= 0) seen[static_cast<std::size_t>(s)] = 1;
    queue.push_back(&start);
    // An index is used because the queue grows while it is being read; nodes are handled first in,
    // first out.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        MapItemData& c = *queue[head];
        for (const auto& [dir, p] : c.GetCanNeighbours()) {
            const int slot = table.SlotOf(p);
            if (slot < 0) continue;
            MapItemData* n = table.At(static_cast<std::size_t>(slot)).second.get();
            if (!n) continue;
            unsigned char& met = seen[static_cast<std::size_t>(slot)];
            // An invalid cell is neither linked nor queued, so the walk never passes through it.
            if (!n->Valid) {
                met = 1;
                continue;
            }
            if (!met) {
                met = 1;
                queue.push_back(n);
            }
            // Every pair of valid neighbours is linked, met for the first time or not.
            if (logRepeats || !c.GetRealNeighbours().ContainsKey(dir)) c.SetRealNeighbours(dir, p);
            // Both ends are written at once, and the same pair comes up again when the walk
            // reaches the other node. Without logging, the ContainsKey tests skip that second
            // write.
            const eMapDir back = MapGenTool::TransMapDir(dir);
            if (logRepeats || !n->GetRealNeighbours().ContainsKey(back)) n->SetRealNeighbours(back, c.Pos);
            // This runs on every meeting, so the result is not a shortest distance. A start at 1
            // gives its neighbour 2, and when that neighbour is handled in turn the start itself
            // becomes 3.
            n->SetDistance(c.Distance + 1);
        }
    }
}

// The whole grid with every cell valid, laid out as a new floor lays it out, and the links and distances
// of the walk without logging from each start cell, each worked out once: the walk always ends the same.
class WholeGridLinks {
public:
    explicit WholeGridLinks(const std::array<int, 5>& rows) {
        // Rows go in from x = 4 down to 0. The order counts, because Matches compares slot by slot
        // and the results are handed over by slot number.
        for (int x = static_cast<int>(rows.size()) - 1; x >= 0; --x)
            for (int y = 0; y < rows[x]; ++y) table_.Set({x, y}, std::make_shared<MapItemData>(MapItemPos{x, y}));
        // Neighbours are worked out in a second pass, once the table holds every cell. The copies
        // in dirs_ are what Matches compares against.
        for (const auto& [pos, node] : table_) {
            node->SetCanNeighbours(table_);
            dirs_.push_back(node->GetCanNeighbours());
        }
        from_.resize(table_.Count());
    }

    // True when `table` is that grid: the same cells in the same order, all valid, the same neighbours.
    bool Matches(const MapNodeTable& table) const {
        if (table.Count() != table_.Count()) return false;
        for (std::size_t i = 0; i < table.Count(); ++i) {
            const auto& [pos, node] = table.At(i);
            if (pos != table_.At(i).first || !node || !node->Valid) return false;
            const MapDirTable& have = node->GetCanNeighbours();
            // The order of the neighbours must agree too, since it decides which node is met last
            // and so the distances. The count is tested first because std::equal reads as many
            // entries from the second range as the first one has.
            if (have.Count() != dirs_[i].Count() || !std::equal(have.begin(), have.end(), dirs_[i].begin())) return false;
        }
        return true;
    }

    // Both vectors are indexed by table slot.
    struct Links {
        std::vector<MapDirTable> real;
        std::vector<int> distance;
        bool whole = true;  // every node was reached
    };
    // The walk from the node in `slot`, which starts at distance 1.
    const Links& From(std::size_t slot) {
        // from_ gets its full size in the constructor and never grows, so this reference and the
        // one returned stay valid as long as the object lives.
        std::optional<Links>& made = from_[slot];
        if (made) return *made;
        Links links;
        // The walks from all start cells share one set of nodes, so links and distances of an
        // earlier walk must be wiped first. The -1 left on a node afterwards shows that it was not
        // reached.
        for (const auto& [pos, node] : table_) {
            node->ClearRealNeigbours();
            node->Distance = -1;
        }
        MapItemData& start = *table_.At(slot).second;
        start.SetDistance(1);
        LinkEveryPair(table_, start, false);
        for (const auto& [pos, node] : table_) {
            links.real.push_back(node->GetRealNeighbours());
            links.distance.push_back(node->Distance);
            links.whole = links.whole && node->Distance != -1;
        }
        made = std::move(links);
        return *made;
    }

private:
    MapNodeTable table_;
    std::vector<MapDirTable> dirs_;
    std::vector<std::optional<Links>> from_;
};

}  // namespace

void MapGenToolChallengeEvent::DesignPath() {
    // Old links go first, because a direction already recorded would be kept. Without a start
    // point the floor is left with no links.
    for (auto& [pos, node] : dicCur) node->ClearRealNeigbours();
    if (!startPointData) return;
    // A second recording of a direction keeps the first and logs outside challenge-event runs only.
    const bool logRepeats = !MapHooks().IsChallengeEvent(0);
    // The stored walk logs nothing and begins at distance 1, so it can stand in for the real one
    // only when both hold here.
    if (!logRepeats && startPointData->Distance == 1) {
        thread_local WholeGridLinks whole(maxMap);
        const int slot = dicCur.SlotOf(startPointData->Pos);
        // The start must be the very node in the table, not another object with the same position,
        // and the grid must match cell by cell. Otherwise the ordinary walk below does the work.
        if (slot >= 0 && dicCur.At(static_cast<std::size_t>(slot)).second == startPointData && whole.Matches(dicCur)) {
            const auto& links = whole.From(static_cast<std::size_t>(slot));
            // Nodes the walk does not reach keep their present distance, since only links were
            // cleared above. Copying a stored -1 over them would differ from that, so a partial
            // result is not used.
            if (links.whole) {
                for (std::size_t i = 0; i < dicCur.Count(); ++i) {
                    MapItemData& node = *dicCur.At(i).second;
                    // Slot i means the same cell on both sides, as Matches has checked the order.
                    node.RealNeighboursNodeDic = links.real[i];
                    node.Distance = links.distance[i];
                }
                return;
            }
        }
    }
    LinkEveryPair(dicCur, *startPointData, logRepeats);
}

// No picks are returned and the generator is not touched, so this step does not shift later draws.
std::vector<int> MapGenToolChallengeEvent::DealSpecialInfo(const std::vector<MapItemPtr>&, SeededRandom*) { return {}; }

void MapGenToolChallengeEvent::RangePowerInfo(const std::vector<int>& picks, std::vector<MapItemPtr>& eligible,
                                              SeededRandom* g) {
    // The base step runs first so that the boss replaces whatever it put on the end node.
    MapGenTool::RangePowerInfo(picks, eligible, g);
    if (endPointData) {
        MapEventPtr boss = MapEventGenMng::Instance().GetEvent(eMapEventType::Boss);
        // The boss is hidden here because its line holds only (2, 5), and SetStateHiden passes
        // over lines of one cell.
        if (boss) boss->SetState(eMapEventState::Hiden);
        endPointData->SetEventData(boss);
    }
    // The vertical lines through (2, 0..5), then through (1, 0..4).
    static const std::vector<std::vector<MapItemPos>> lines = [] {
        std::vector<std::vector<MapItemPos>> out;
        for (int y = 0; y <= 5; ++y) out.push_back(GetPosInSameColumn(2, y));
        for (int y = 0; y <= 4; ++y) out.push_back(GetPosInSameColumn(1, y));
        return out;
    }();
    for (const auto& line : lines) {
        // Redraws come before hiding, so that a newly drawn event is hidden as well. Lines are
        // handled in a fixed order because each redraw draws from the same generator.
        changeAnySame(line, g);
        SetStateHiden(line);
    }
}

std::vector<MapItemPos> MapGenToolChallengeEvent::GetPosInSameColumn(int x, int y) {
    // The first position listed is the one whose event is kept when types clash. (2, 3) gives (2,
    // 3), (0, 2), (4, 2), while (0, 2) gives the same cells led by (0, 2). An x outside 0 to 4
    // gives none.
    if (x == 1 || x == 3) return {{1, y}, {3, y}};
    if (x == 2) {
        if (y >= 1 && y <= 4) return {{2, y}, {0, y - 1}, {4, y - 1}};
        return {{2, y}};
    }
    if (x == 0 || x == 4) return {{0, y}, {4, y}, {2, y + 1}};
    return {};
}

void MapGenToolChallengeEvent::changeAnySame(const std::vector<MapItemPos>& positions, SeededRandom* g) {
    // Holds the types kept so far in this line. With types A, A, B the second cell is redrawn with
    // A passed along, and B is then kept. Positions without a node are skipped.
    std::vector<eMapEventType> seen;
    seen.reserve(positions.size());
    for (const auto& p : positions) {
        const MapItemPtr* node = dicCur.Find(p);
        if (!node || !*node) continue;
        const eMapEventType t = TypeOf(*node);
        if (std::find(seen.begin(), seen.end(), t) != seen.end())
            ReRandomEvent(p, seen, g);
        else
            seen.push_back(t);
    }
}

void MapGenToolChallengeEvent::SetStateHiden(const std::vector<MapItemPos>& positions) {
    // The lines of one cell are (2, 0) and (2, 5), so this test is what keeps the start from being
    // hidden.
    if (positions.size() == 1) return;
    for (const auto& p : positions)
        if (const MapItemPtr* node = dicCur.Find(p); node && *node) (*node)->SetEventState(eMapEventState::Hiden);
}

void MapGenToolChallengeEvent::ReRandomEvent(MapItemPos pos, const std::vector<eMapEventType>& seen, SeededRandom* g) {
    auto& gen = MapEventGenMng::Instance();
    // The line's kept types are handed over before the draw. If the draw yields nothing or the
    // position has no node, the old event stays.
    gen.AddBackEventInfo(seen);
    MapEventPtr event = gen.RangeEventInfo(g, nullptr);
    MapItemPtr node = GetItemData(pos);
    if (event && node) node->SetEventData(event);
}

bool MapGenToolChallengeEvent::ListHavePos(const std::vector<MapItemPos>& positions, MapItemPos pos) {
    return std::find(positions.begin(), positions.end(), pos) != positions.end();
}

void MapGenToolChallengeEvent::setBattleType() {
    for (const auto& [pos, node] : dicCur) {
        // Only the type of the existing event changes, so its hidden state survives. Cells outside
        // both lists keep the type they drew.
        if (!node->Valid || node == startPointData || !node->EventData) continue;
        if (ListHavePos(PlainFightCells(), pos))
            node->EventData->Type = eMapEventType::Fighting;
        else if (ListHavePos(HeroFightCells(), pos))
            node->EventData->Type = eMapEventType::RangeHero;
    }
}

int MapGenToolChallengeEvent::getNeedLevel(MapItemPos pos) const {
    // The level grows with y and then stops: y = 2 needs 2 on floor 1, 6 on floor 2 and 9 on floor
    // 3, and y = 5 needs 4, 8 and 10. Without dreamInfo the floor counts as 0, which gives 10.
    const int floor = dreamInfo ? dreamInfo->CurFloor() : 0;
    const int y = pos.Y;
    switch (floor) {
        case 1: return std::min(y, 4);
        case 2: return y < 5 ? y + 4 : 8;
        case 3: return y <= 3 ? 9 : 10;
        default: return 10;
    }
}

void MapGenToolChallengeEvent::SetMapBattleEventBattleOnly() {
    // One generator serves the whole pass, so the order of nodes and of draws within a node is
    // part of what a seed means. Without a generator no battle is set.
    auto g = GetRange();
    if (!g) return;
    const std::vector<int>& pool = HeroPool();
    const auto& first = FirstEnemyPool();
    const auto& second = SecondEnemyPool();
    DropRows drops;
    for (const auto& [pos, node] : dicCur) {
        if (!node->Valid || node == startPointData || !node->EventData) continue;
        const int level = getNeedLevel(pos);
        std::shared_ptr<MapBattteInfo> battle;
        switch (node->EventData->Type) {
            case eMapEventType::Fighting: {
                const int a = first[g->Next(0, static_cast<int>(first.size()))];
                const int b = second[g->Next(0, static_cast<int>(second.size()))];
                // The battle is built from the first enemy alone and with the hero type, though
                // the event stays Fighting. The second enemy is only recorded in npc2.
                battle = getBattleInfo(a, level, eMapEventType::RangeHero, &*g, drops.Of(level));
                battle->npc1 = a;
                battle->npc2 = b;
                break;
            }
            case eMapEventType::RangeHero:
            case eMapEventType::Boss: {
                const int id = pool[QTool::RangeInt(static_cast<int>(pool.size()), &*g)];
                battle = getBattleInfo(id, level, node->EventData->Type, &*g, drops.Of(level));
                break;
            }
            // Other events get no battle; leaving the loop turn here also keeps the null battle
            // from being used below.
            default: continue;
        }
        battle->SetDropGold(0);
        node->EventData->SetBattleInfo(battle);
    }
}

int MapGenToolChallengeEvent::GetEdageInfo(MapItemPos pos, eMapDir dir) {
    MapItemPtr node = GetItemData(pos);
    if (!node || !node->Valid) return 0;
    MapItemPtr other = GetItemData(node->GetRealNeighbours(dir));
    if (!other) return 0;
    const eMapEventState own = StateOf(node);
    const bool walked = own == eMapEventState::Opened || own == eMapEventState::FinishSusNoClick;
    const bool leftwards = dir == eMapDir::TopLeft || dir == eMapDir::BottomLeft;
    // Gives 1 only for an edge to the left, from a node that is Opened or FinishSusNoClick to one
    // that is FinishSusNoClick. The same edge asked for from its right-hand direction gives 0.
    return walked && StateOf(other) == eMapEventState::FinishSusNoClick && leftwards ? 1 : 0;
}

// ---- conquest --------------------------------------------------------------------------------------

void MapGenToolConquest::InitMapData() {
    // Unlike the parent class, this does not force fight types on fixed cells. The boss step needs
    // the end node's event, so it comes second.
    BuildFullGridWithEvents();
    SetMapFinalBossBattleEventInfo();
}

void MapGenToolConquest::SetMapFinalBossBattleEventInfo() {
    auto g = GetRange();
    if (!g) return;
    std::shared_ptr<const ::TplConquest> tpl;
    // If the table is not loaded, tpl stays null and takes the same logged exit as a missing row;
    // the floor then keeps its boss event without a battle set here.
    if (TplTool::Instance().HasKind(eTplType::Conquest))
        tpl = ::TplConquest::GetTpl(MapHooks().ConquestTypeId(), TruncToInt(dreamInfo->diff()));
    if (!tpl) {
        Engine::Log::Error("MapGenToolConquest: no conquest template for this run, no final boss");
        return;
    }
    if (!endPointData || !endPointData->EventData) return;
    endPointData->EventData->SetBattleInfo(getBattleInfo(tpl->bossTeam, tpl->bossLevel, eMapEventType::Boss, &*g));
}

// ---- peak ------------------------------------------------------------------------------------------

void MapGenToolPeek::InitMapData() {
    std::vector<MapItemPtr> row;
    // The full grid is laid out, but only cells with X = 2 are left valid; the first five of them
    // in table order form the row.
    AddGridNodes();
    for (const auto& [pos, node] : dicCur) {
        node->SetValid(pos.X == 2);
        if (pos.X == 2 && row.size() <= 4) row.push_back(node);
    }
    auto& gen = MapEventGenMng::Instance();
    // Position decides everything: colours alternate beginning with true, and distances run from 1
    // to 5. A row shorter than five would get no end point and no boss.
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        const MapItemPtr& node = row[i];
        MapEventPtr event = gen.GetEvent(eMapEventType::RangeHero);
        node->SetColor(i % 2 == 0);
        node->SetDistance(i + 1);
        node->SetValid(true);
        if (i == 4) {
            endPointData = node;
            event = gen.GetEvent(eMapEventType::Boss);
        }
        if (i == 0) {
            startPointData = node;
            if (event) event->SetState(eMapEventState::Opened);
        }
        node->SetEventData(event);
    }
    // Runs after the events are set because it picks nodes by event type. The opened first node
    // gets a battle too.
    SetMapBattleEventBattleOnly(row);
}

int MapGenToolPeek::getNeedLevel(MapItemPos pos) const {
    // For y from 0 to 4 the levels are 1, 2, 3, 4, 4 on floor 1, then 5, 6, 7, 8, 8, then 9, 9, 9,
    // 10, 10. Any other floor gives 10.
    const int floor = dreamInfo ? dreamInfo->CurFloor() : 0;
    const int y = pos.Y;
    switch (floor) {
        case 1: return y < 4 ? y + 1 : 4;
        case 2: return y < 4 ? y + 5 : 8;
        case 3: return y <= 2 ? 9 : 10;
        default: return 10;
    }
}

void MapGenToolPeek::SetMapBattleEventBattleOnly(const std::vector<MapItemPtr>& row) {
    auto g = GetRange();
    if (!g) return;
    auto& hooks = MapHooks();
    // The number of ids used by the floors below, at five a floor: 0 for floor 1, 10 for floor 3.
    // Generating floor 2 again with ten ids stored cuts the list back to the first five, so the
    // stored order must stay the order of drawing.
    const std::int64_t earlier = 5 * static_cast<std::int64_t>(dreamInfo->CurFloor()) - 5;
    std::vector<int> used;
    if (std::optional<std::vector<int>> stored = hooks.GetPeakBattleId()) {
        used = std::move(*stored);
        // A floor generated again draws as before: its own earlier ids no longer count as used.
        if (earlier >= 0 && static_cast<std::int64_t>(used.size()) >= earlier) used.resize(static_cast<size_t>(earlier));
    }
    std::vector<int> pool;
    for (int id : PeakEnemyIds())
        if (std::find(used.begin(), used.end(), id) == used.end()) pool.push_back(id);
    DropRows drops;
    for (const auto& node : row) {
        const int level = getNeedLevel(node->Pos);
        const eMapEventType type = node->EventData ? node->EventData->Type : eMapEventType::None;
        if (type != eMapEventType::RangeHero && type != eMapEventType::Boss) continue;
        // The node is left without a new battle and the rest of the row is still visited.
        if (pool.empty()) {
            Engine::Log::Error("MapGenToolPeek: no peak enemy left to draw for " + node->Pos.ToString());
            continue;
        }
        const size_t at = static_cast<size_t>(QTool::RangeInt(static_cast<int>(pool.size()), &*g));
        const int id = pool[at];
        auto battle = getBattleInfo(id, level, type, &*g, drops.Of(level));
        battle->SetDropGold(0).SetExp(0);
        node->EventData->SetBattleInfo(battle);
        // The test matters if the table lists an id twice: the pool then holds it twice, but it is
        // recorded once.
        if (std::find(used.begin(), used.end(), id) == used.end()) used.push_back(id);
        // Taking the drawn entry out keeps it from being drawn again on this floor; the stored
        // list does the same for later floors.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Stored once, after the whole row, as the earlier floors' ids followed by this floor's.
    hooks.SetPeakBattleId(std::move(used));
}

}  // namespace Velmora
