// The shape of a floor: cells, colours, start, path tree and end.
#include "map/MapGenTool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <climits>

#include "core/BlockPool.h"
#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "map/MapEventGenMng.h"
#include "map/MapServices.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
// Bound on "draw cells until ..." loops; a floor with any valid cell needs a handful of draws.
constexpr int kMaxCellDraws = 10000;

// Breadth-first walk from `start` over the possible neighbours; every node seen (valid or not) is
// counted once, only valid ones are walked on. `reach(from, dir, pos, to)` runs for each valid node found.
template <class Reach>
std::size_t WalkValidNodes(const MapNodeTable& table, MapItemData& start, Reach reach) {
    constexpr std::size_t kInline = 64;
    const std::size_t n = table.Count();
    std::array<unsigned char, kInline> seenInline{};
    std::array<MapItemData*, kInline> queueInline;
    std::vector<unsigned char> seenHeap;
    std::vector<MapItemData*> queueHeap;
    unsigned char* seen = seenInline.data();
    MapItemData** queue = queueInline.data();
    // The queue holds the start and at most one entry per slot, so n + 1 places are enough even
    // when the start is not in the table. The 24-cell grid stays in the inline arrays; the heap
    // takes over from 64 slots up.
    if (n + 1 > kInline) {
        seenHeap.assign(n + 1, 0);
        queueHeap.assign(n + 1, nullptr);
        seen = seenHeap.data();
        queue = queueHeap.data();
    }
    // The start counts from the outset, and its slot is marked so that a neighbour leading back to
    // it does not count it twice.
    std::size_t visited = 1;
    if (const int s = table.SlotOf(start.Pos); s >= 0) seen[s] = 1;
    std::size_t head = 0, tail = 0;
    queue[tail++] = &start;
    while (head < tail) {
        MapItemData& c = *queue[head++];
        for (const auto& [dir, p] : c.GetCanNeighbours()) {
            const int slot = table.SlotOf(p);
            if (slot < 0 || seen[slot]) continue;
            const auto& node = table.At(static_cast<std::size_t>(slot)).second;
            if (!node) continue;
            seen[slot] = 1;
            ++visited;
            // A removed cell is counted when a walked cell touches it, but it is not walked
            // through, so it cannot join two separate groups of valid cells.
            if (!node->Valid) continue;
            if (tail < n + 1) queue[tail++] = node.get();
            // The queue is first in, first out, so whatever `reach` stored on a node, such as its
            // distance, is settled before that node's own neighbours are looked at.
            reach(c, dir, p, *node);
        }
    }
    return visited;
}

// Grid neighbours of each table slot as a bit mask over the slots (tables of up to 64 slots).
void BuildNeighbourMasks(const MapNodeTable& table, std::vector<std::uint64_t>& masks) {
    const std::size_t n = table.Count();
    // Valid is not looked at here, so the masks stay right while cells are being removed. An empty
    // slot keeps mask 0 and appears in no other mask.
    masks.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (const auto& node = table.At(i).second)
            for (const auto& [dir, p] : node->GetCanNeighbours())
                if (const int slot = table.SlotOf(p); slot >= 0 && table.At(static_cast<std::size_t>(slot)).second)
                    masks[i] |= std::uint64_t{1} << slot;
}
}  // namespace


const std::string& MapGenTool::errorInfo() {
    // The text is looked up on the first call and kept from then on.
    static const std::string text = I18n::GetText("未知错误，少侠试试重启江湖？");
    return text;
}

// Room for the whole grid: 4 + 5 + 6 + 5 + 4 cells.
MapGenTool::MapGenTool() { dicCur.Reserve(24); }

eMapDir MapGenTool::TransMapDir(eMapDir dir) {
    const int d = static_cast<int>(dir);
    // Opposite directions add up to 5: 1 pairs with 4 and 2 with 3. DesignPath relies on this to
    // write the link back to the parent.
    return d >= 1 && d <= 4 ? static_cast<eMapDir>(5 - d) : eMapDir::None;
}

std::optional<SeededRandom> MapGenTool::GetRange() const {
    if (!dreamInfo) return std::nullopt;
    const std::int64_t floorSeed = dreamInfo->GetFloorSeed();
    // The generator reads the low 32 bits only.
    const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(floorSeed)));
    // Seeds that differ only in their high 32 bits share one generator: 5 and 0x100000005 both
    // come out as 5.
    if (!pristine_ || pristineSeed_ != seed) {
        pristine_.emplace(QTool::GetRandom(floorSeed));
        pristineSeed_ = seed;
    }
    // This is a copy, so the caller's draws leave the stored state at the start of the sequence
    // and the next step sees the same numbers again.
    return pristine_;
}

// ---- life cycle ------------------------------------------------------------------------------------

namespace {
// The number of floor rows, counted again only when the loaded floor list is another one.
int FloorRowCount() {
    TplTool& tool = TplTool::Instance();
    if (!tool.HasKind(eTplType::Floor)) return 0;
    auto rows = tool.GetTplDatas(eTplType::Floor);
    if (!rows) return 0;
    // Holding the list itself, not just its address, keeps it alive, so a new list cannot turn up
    // at the same address and pass for the counted one. The size catches a list that grew in
    // place.
    thread_local std::shared_ptr<TplDataList> counted;
    thread_local std::size_t countedSize = 0;
    thread_local int count = 0;
    if (rows != counted || rows->size() != countedSize) {
        count = 0;
        for (const auto& r : *rows)
            if (std::dynamic_pointer_cast<const TplFloor>(r)) ++count;
        counted = rows;
        countedSize = rows->size();
    }
    return count;
}
}  // namespace

bool MapGenTool::CanGenerate() const {
    if (!dreamInfo) return false;
    auto& hooks = MapHooks();
    // Challenge and peak runs are not bound by the floor table. For other runs, with 30 floor
    // rows, floor 30 passes and floor 31 is refused.
    if (hooks.IsChallengeEvent(0) || hooks.isPeak()) return true;
    return dreamInfo->CurFloor() <= FloorRowCount();
}

void MapGenTool::Init(std::shared_ptr<const IMapRunInfo> info, bool noFight) {
    auto keep = dreamInfo;
    // CanGenerate reads the member, so the new run goes in before the test and the old one comes
    // back if it is refused. Unlike ResetMapInfo, this path keeps the hero pools and the lists of
    // used heroes.
    dreamInfo = info;
    if (!CanGenerate()) {
        dreamInfo = keep;
        MapHooks().ShowInfo(errorInfo());
        return;
    }
    dicCur.Clear();
    masksReady_ = false;
    listEdageInfo.clear();
    noFighting = noFight;
    MapEventGenMng::Instance().Reset(dreamInfo.get());
    InitMapData();
}

void MapGenTool::ResetMapInfo(std::shared_ptr<const IMapRunInfo> info, bool noFight) {
    auto keep = dreamInfo;
    dreamInfo = info;
    const bool ok = CanGenerate();
    // The old run is put back before the verdict is acted on, so a refused run leaves the current
    // floor as it was.
    dreamInfo = keep;
    if (!ok) {
        MapHooks().ShowInfo(errorInfo());
        return;
    }
    // Clear drops the run and the noFighting flag, so both are set after it.
    Clear();
    dreamInfo = std::move(info);
    noFighting = noFight;
    MapEventGenMng::Instance().Reset(dreamInfo.get());
    InitMapData();
}

void MapGenTool::Clear() {
    // noEffectPos is left as it is, so cells refused on one floor stay refused on later floors
    // made by this object.
    startPointData.reset();
    endPointData.reset();
    dreamInfo.reset();
    noFighting = false;
    dicCur.Clear();
    masksReady_ = false;
    listEdageInfo.clear();
    canRangeHero.clear();
    canCanMinions.clear();
    haveRangeId.clear();
    haveMainId.clear();
}

// ---- nodes -----------------------------------------------------------------------------------------

MapItemPtr MapGenTool::GetItemData(MapItemPos pos) const {
    const MapItemPtr* node = dicCur.Find(pos);
    return node ? *node : nullptr;
}

// MapItemPos::pos stands for "no position" here, as it does for a missing neighbour in
// GetEdageInfo.
MapItemPos MapGenTool::GetStartPos() const { return startPointData ? startPointData->Pos : MapItemPos::pos; }

void MapGenTool::SetStartPos(MapItemPos pos) { startPointData = GetItemData(pos); }

void MapGenTool::SetEndPos(MapItemPos pos) { endPointData = GetItemData(pos); }

void MapGenTool::RestoreSavedShape() {
    RandomItemColor();
    ResetDistances();
}

void MapGenTool::ResetDistances() {
    // Nodes that DesignPath does not reach keep -1 and so cannot be chosen as the farthest. The
    // start's 1 is what the walk counts on from.
    for (auto& [pos, node] : dicCur) node->SetDistance(-1);
    if (startPointData) startPointData->SetDistance(1);
}

bool MapGenTool::GetEndPointOpen() const {
    return endPointData && endPointData->EventData &&
           endPointData->EventData->State == eMapEventState::FinishSusNoClick;
}

MapItemPos MapGenTool::DrawCell(SeededRandom& g) const {
    // The row is drawn first and then a cell within it, with exclusive upper bounds. Rows are
    // equally likely, so a cell of a 4-cell row comes up 1 time in 20 and one of the 6-cell row 1
    // time in 30.
    const int x = g.Next(0, 5);
    const int y = g.Next(0, maxMap[x]);
    return {x, y};
}

namespace {
// Storage for the nodes of one floor, made in place one by one.
template <std::size_t N>
class NodeBlock {
public:
    NodeBlock() = default;
    NodeBlock(const NodeBlock&) = delete;
    NodeBlock& operator=(const NodeBlock&) = delete;
    ~NodeBlock() {
        // Only the nodes that were made are destroyed, the last one first; the rest of the storage
        // is raw bytes.
        for (std::size_t i = made_; i > 0; --i) At(i - 1)->~MapItemData();
    }
    MapItemData* Make(MapItemPos pos) {
        // There is no bounds check: at most N calls are allowed. The count goes up after
        // construction, so a constructor that throws leaves no half-made node for the destructor.
        MapItemData* node = new (raw_ + made_ * sizeof(MapItemData)) MapItemData(pos);
        ++made_;
        return node;
    }

private:
    MapItemData* At(std::size_t i) { return std::launder(reinterpret_cast<MapItemData*>(raw_ + i * sizeof(MapItemData))); }
    alignas(MapItemData) unsigned char raw_[N * sizeof(MapItemData)];
    std::size_t made_ = 0;
};
}  // namespace

void MapGenTool::AddGridNodes() {
    constexpr std::size_t kCells = [] {
        std::size_t n = 0;
        for (int len : maxMap) n += static_cast<std::size_t>(len);
        return n;
    }();
    // Each MapItemPtr points at its own node but shares ownership of the block, so holding a
    // single node keeps the whole floor's nodes alive.
    auto block = std::allocate_shared<NodeBlock<kCells>>(PoolAllocator<NodeBlock<kCells>>{});
    for (int x = static_cast<int>(maxMap.size()) - 1; x >= 0; --x)
        for (int y = 0; y < maxMap[x]; ++y) dicCur.Set({x, y}, MapItemPtr(block, block->Make(MapItemPos{x, y})));
}

namespace {
// The whole grid as AddGridNodes lays it out: positions in table order, their grid neighbours and the
// connectivity masks, worked out once.
struct StockGrid {
    std::vector<MapItemPos> pos;
    std::vector<MapDirTable> dirs;
    std::vector<std::uint64_t> masks;
};

const StockGrid& TheStockGrid(const std::array<int, 5>& rows) {
    static const StockGrid grid = [&rows] {
        StockGrid g;
        MapNodeTable table;
        // Cells go in by the same order as in AddGridNodes; otherwise the slots would differ and
        // SetGridNeighbours would not recognise the grid.
        for (int x = static_cast<int>(rows.size()) - 1; x >= 0; --x)
            for (int y = 0; y < rows[x]; ++y) table.Set({x, y}, std::make_shared<MapItemData>(MapItemPos{x, y}));
        // Neighbours are worked out only once every cell is in the table. They are kept as
        // positions, so they outlive this temporary table and its nodes.
        for (const auto& [pos, node] : table) {
            node->SetCanNeighbours(table);
            g.pos.push_back(pos);
            g.dirs.push_back(node->GetCanNeighbours());
        }
        BuildNeighbourMasks(table, g.masks);
        return g;
    }();
    return grid;
}
}  // namespace

void MapGenTool::SetGridNeighbours() {
    const StockGrid& grid = TheStockGrid(maxMap);
    // The ready-made data is indexed by slot, so it fits only if each slot holds the same position
    // as in the stock grid and has a node. Otherwise the neighbours are worked out node by node.
    bool stock = dicCur.Count() == grid.pos.size() && dicCur.Count() <= 64;
    for (std::size_t i = 0; stock && i < grid.pos.size(); ++i)
        stock = dicCur.At(i).first == grid.pos[i] && dicCur.At(i).second;
    if (!stock) {
        for (auto& [pos, node] : dicCur) node->SetCanNeighbours(dicCur);
        masksReady_ = false;
        return;
    }
    for (std::size_t i = 0; i < grid.pos.size(); ++i) dicCur.At(i).second->canNeighboursNodeDic = grid.dirs[i];
    neighbourMasks_ = grid.masks;
    // Tells SetMapVaildMapItem to use these masks instead of building its own.
    masksReady_ = true;
}

const MapItemPtr* MapGenTool::DrawValidCell(SeededRandom& g) const {
    // Cells that are missing or removed use up draws too, so the result depends on the valid cells
    // as well as on the seed. The returned pointer leads into dicCur and must not outlive a change
    // to the table.
    for (int i = 0; i < kMaxCellDraws; ++i) {
        const MapItemPtr* node = dicCur.Find(DrawCell(g));
        if (node && *node && (*node)->Valid) return node;
    }
    Engine::Log::Error("MapGenTool: no valid cell to draw");
    return nullptr;
}

// ---- steps -----------------------------------------------------------------------------------------

void MapGenTool::InitMapData() {
    // The order matters: removal needs the neighbours, colours and start are drawn among the cells
    // left, the path needs the start, and the end needs the path's distances. Events then skip
    // start and end, and battles need both events and distances.
    AddGridNodes();
    SetGridNeighbours();
    SetMapVaildMapItem();
    RandomItemColor();
    SetStartPoint();
    DesignPath();
    SetEndPoint();
    SetMapBaseEventInfo();
    SetMapBattleEvent();
}

void MapGenTool::SetMapVaildMapItem() {
    if (!noEffectPos) noEffectPos = std::make_unique<std::vector<MapItemPos>>();
    // The grid neighbours are set: the connectivity test builds its masks from them once per floor, unless
    // they came with the grid's own.
    if (!masksReady_) neighbourMasks_.clear();
    // The handed-over masks count for one run only; a later run builds its own unless
    // SetGridNeighbours has set the flag again.
    masksReady_ = false;
    // The number of cells to take out: 24 - 19 = 5 on the full grid.
    int n = static_cast<int>(dicCur.Count()) - validMapItemLenth;
    if (n < 1) {
        Engine::Log::Error(I18n::GetText("有效的方块比总数还要大，什么情况？"));
        return;
    }
    auto g = GetRange();
    if (!g) return;
    // On tables of up to 64 cells the valid cells are kept as a mask here, changed with each removal,
    // and tested as MapIsEffect tests them.
    const std::size_t cells = dicCur.Count();
    const bool onMasks = cells <= 64;
    if (onMasks && neighbourMasks_.size() != cells) BuildNeighbourMasks(dicCur, neighbourMasks_);
    std::uint64_t valid = onMasks ? ValidMask() : 0;
    // Every draw counts, including repeats and refused cells, so after 100 draws the floor may
    // keep more than validMapItemLenth valid cells.
    int picks = 0;
    while (true) {
        const MapItemPos p = DrawCell(*g);
        ++picks;
        const int slot = dicCur.SlotOf(p);
        MapItemData* node = slot >= 0 ? dicCur.At(static_cast<std::size_t>(slot)).second.get() : nullptr;
        const bool refused = std::find(noEffectPos->begin(), noEffectPos->end(), p) != noEffectPos->end();
        if (node && !refused && node->Valid) {
            // The cell is removed on trial. The flag changes before the test because MapIsEffect
            // reads it from the nodes.
            node->SetValid(false);
            const std::uint64_t bit = onMasks ? std::uint64_t{1} << slot : 0;
            valid &= ~bit;
            if (onMasks ? ValidCellsHangTogether(valid) : MapIsEffect()) {
                --n;
            } else {
                // Flag and mask are restored together, and the cell is noted so that later draws
                // pass over it without another test.
                noEffectPos->push_back(p);
                node->SetValid(true);
                valid |= bit;
            }
        }
        if (n == 0 || picks >= 100) break;
    }
}

bool MapGenTool::MapIsEffect() {
    if (!dreamInfo) return false;
    const std::size_t n = dicCur.Count();
    if (n > 64) {
        // dreamInfo was checked above, so GetRange does yield a generator here.
        auto g = GetRange();
        const MapItemPtr* seed = DrawValidCell(*g);
        if (!seed) return false;
        return WalkValidNodes(dicCur, **seed, [](auto&, auto, const auto&, auto&) {}) >= n;
    }
    // The walk from a valid cell meets every cell of the table exactly when the valid cells hang together
    // and every removed cell touches them, whichever valid cell it starts from; so the walk runs on bit
    // masks from the first valid cell instead of a drawn one.
    if (neighbourMasks_.size() != n) BuildNeighbourMasks(dicCur, neighbourMasks_);
    return ValidCellsHangTogether(ValidMask());
}

std::uint64_t MapGenTool::ValidMask() const {
    std::uint64_t valid = 0;
    for (std::size_t i = 0; i < dicCur.Count(); ++i)
        if (const auto& node = dicCur.At(i).second; node && node->Valid) valid |= std::uint64_t{1} << i;
    return valid;
}

bool MapGenTool::ValidCellsHangTogether(std::uint64_t valid) const {
    if (!valid) {
        Engine::Log::Error("MapGenTool: no valid cell to draw");
        return false;
    }
    // Isolates the lowest set bit: valid 1100 gives 0100, the first valid slot.
    std::uint64_t seen = valid & (~valid + 1);
    std::uint64_t frontier = seen;
    // Spreads one ring at a time. Removed cells enter `seen` but not the frontier. With three
    // cells in a row and the middle one removed, valid is 101: seen grows from 001 to 011, the
    // frontier runs dry, and 2 of 3 cells fail the test.
    while (frontier) {
        std::uint64_t next = 0;
        for (std::uint64_t f = frontier; f; f &= f - 1) next |= neighbourMasks_[static_cast<std::size_t>(std::countr_zero(f))];
        const std::uint64_t met = next & ~seen;
        seen |= met;
        frontier = met & valid;
    }
    return static_cast<std::size_t>(std::popcount(seen)) >= dicCur.Count();
}

void MapGenTool::RandomItemColor() {
    auto g = GetRange();
    if (!g) return;
    // The upper bound is exclusive, so 8 to 12 cells become white.
    const int k = g->Next(8, 13);
    // Collected cells by their place in the table.
    std::vector<unsigned char> white(dicCur.Count(), 0);
    int collected = 0;
    // A cell drawn twice counts once. The bound on draws ends the loop even when fewer than k
    // cells are valid.
    for (int draws = 0; collected < k && draws < kMaxCellDraws; ++draws) {
        const int slot = dicCur.SlotOf(DrawCell(*g));
        if (slot < 0) continue;
        const MapItemPtr& node = dicCur.At(static_cast<std::size_t>(slot)).second;
        if (!node || !node->Valid) continue;
        if (!white[static_cast<std::size_t>(slot)]) {
            white[static_cast<std::size_t>(slot)] = 1;
            ++collected;
        }
    }
    // The flags are stored by slot, so this relies on the table being walked in slot order. Cells
    // that were not collected, removed ones included, get false.
    std::size_t i = 0;
    for (auto& [pos, node] : dicCur) node->SetColor(white[i++] != 0);
}

void MapGenTool::SetStartPoint() {
    // The sequence starts over, so the cells drawn by the removal step come up again; those taken
    // out are passed over and the first one still valid becomes the start.
    auto g = GetRange();
    if (!g) return;
    const MapItemPtr* start = DrawValidCell(*g);
    startPointData = start ? *start : nullptr;
    if (startPointData) startPointData->SetDistance(1);
}

void MapGenTool::DesignPath() {
    for (auto& [pos, node] : dicCur) node->ClearRealNeigbours();
    if (!startPointData) return;
    // Each valid node is reached once and gets one link to the node it was reached from, so the
    // links form a tree. Distances run 1 at the start, 2 for its neighbours, 3 for theirs.
    WalkValidNodes(dicCur, *startPointData, [](MapItemData& c, eMapDir dir, const MapItemPos& p, MapItemData& n) {
        c.SetRealNeighbours(dir, p);
        n.SetRealNeighbours(TransMapDir(dir), c.Pos);
        n.SetDistance(c.Distance + 1);
    });
}

void MapGenTool::SetEndPoint() {
    int d = 0;
    for (const auto& [pos, node] : dicCur) d = std::max(d, node->Distance);
    // With distances 1, 2, 3, 3 the two nodes at 3 are collected, in table order, and the draw
    // below decides between them.
    std::vector<MapItemPos> farthest;
    for (const auto& [pos, node] : dicCur)
        if (node->Distance == d) farthest.push_back(pos);
    auto g = GetRange();
    if (!g) return;
    if (farthest.empty()) {
        Engine::Log::Error("MapGenTool: no end node");
        return;
    }
    endPointData = GetItemData(farthest[g->Next(0, static_cast<int>(farthest.size()))]);
}

int MapGenTool::GetEdageInfo(MapItemPos pos, eMapDir dir) {
    MapItemPtr node = GetItemData(pos);
    // The answer is 1 only the first time an edge is asked for, so a caller adding up the results
    // counts it once. Cells that touch on the grid but have no path link give 0.
    if (!node || !node->Valid) return 0;
    const MapItemPos p = node->GetRealNeighbours(dir);
    if (p == MapItemPos::pos) return 0;
    MapItemPtr other = GetItemData(p);
    if (!other || !other->Valid) return 0;
    const MapItemEdage edge(pos, p);
    if (std::find(listEdageInfo.begin(), listEdageInfo.end(), edge) != listEdageInfo.end()) return 0;
    listEdageInfo.push_back(edge);
    return 1;
}

}  // namespace Velmora
