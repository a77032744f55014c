#pragma once
// The base floor generator: the node map of one floor (cells, colours, start, path tree, end) and the
// events and battles on its nodes, every draw from a generator seeded with the floor seed.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SeededRandom.h"
#include "map/MapItemData.h"

namespace Velmora {

class IMapRunInfo;
class TplDrop;
class SeededRandom;

class MapGenTool {
protected:
    // Row lengths of the grid.
    static constexpr std::array<int, 5> maxMap = {4, 5, 6, 5, 4};

public:
    MapGenTool();
    virtual ~MapGenTool() = default;
    MapGenTool(const MapGenTool&) = delete;
    MapGenTool& operator=(const MapGenTool&) = delete;

    // ---- virtual steps, in slot order ----
    virtual int GetEdageInfo(MapItemPos pos, eMapDir dir);
    virtual void InitMapData();
    virtual void SetStartPoint();
    virtual void DesignPath();
    virtual void SetEndPoint();
    virtual void RangePowerInfo(const std::vector<int>& picks, std::vector<MapItemPtr>& eligible, SeededRandom* g);
    virtual std::vector<int> DealSpecialInfo(const std::vector<MapItemPtr>& eligible, SeededRandom* g);

    void Init(std::shared_ptr<const IMapRunInfo> dreamInfo, bool noFighting);
    void ResetMapInfo(std::shared_ptr<const IMapRunInfo> dreamInfo, bool noFighting);
    void Clear();

    const MapNodeTable& DicMapInfo() const { return dicCur; }
    static const std::array<int, 5>& MaxMap() { return maxMap; }
    MapItemPtr GetItemData(MapItemPos pos) const;
    MapItemPos GetStartPos() const;
    void SetStartPos(MapItemPos pos);
    void SetEndPos(MapItemPos pos);
    // After saved node records were laid over a regenerated floor: the colours and distances follow the
    // restored cells and the floor seed alone, as the floor's first generation drew them, so cells this
    // object refused on earlier floors do not show through. The start is set; DesignPath comes next.
    virtual void RestoreSavedShape();
    MapItemPtr GetEndData() const { return endPointData; }
    MapItemPtr GetStartData() const { return startPointData; }
    bool GetEndPointOpen() const;

    static constexpr int GetTopOffest(int row) {
        return row >= 0 && row < static_cast<int>(maxMap.size()) - 1 && maxMap[row + 1] < maxMap[row] ? -1 : 0;
    }
    static constexpr int GetBottomOffest(int row) {
        if (row < 1 || row >= static_cast<int>(maxMap.size())) return 0;
        return maxMap[row - 1] < maxMap[row] ? -1 : 0;
    }
    static eMapDir TransMapDir(eMapDir dir);
    // A new seeded generator for the current floor; none without a run.
    std::optional<SeededRandom> GetRange() const;

    // ---- events and battles ----
    void SetMapBaseEventInfo();
    eMapEventType RangeDrugAndOre(SeededRandom* g);
    void SetMapBattleEvent();
    void initGetOneHero(SeededRandom* g);
    // 0 (with an error line) when there is no candidate at all.
    static int getHero(std::vector<int>& used, const std::vector<int>& candidates, SeededRandom* g);
    static std::shared_ptr<MapBattteInfo> getBattleInfo(int group, int level, eMapEventType type, SeededRandom* g);
    // The same with the drop row of the level already looked up (none: no drop row).
    static std::shared_ptr<MapBattteInfo> getBattleInfo(int group, int level, eMapEventType type, SeededRandom* g,
                                                        const TplDrop* drop);
    static int ExtraGoldDeal(int gold);

    // The dreamland's special event (the Dreamland special panel's table).
    static eMapEventType GetSpecialEvent(int dreamlandId);

    const std::vector<MapItemPos>* NoEffectPos() const { return noEffectPos.get(); }
    const std::vector<MapItemEdage>& ListEdageInfo() const { return listEdageInfo; }
    // Forgets which edges were drawn: every redraw of the floor draws each edge once again.
    void ClearEdageInfo() { listEdageInfo.clear(); }
    const std::vector<int>& CanRangeHero() const { return canRangeHero; }
    const std::vector<int>& CanCanMinions() const { return canCanMinions; }

protected:
    void SetMapVaildMapItem();
    bool MapIsEffect();
    // The table slots of the valid cells as a mask (tables of up to 64 cells), and whether those cells
    // hang together and touch every other cell (the connectivity masks built).
    std::uint64_t ValidMask() const;
    bool ValidCellsHangTogether(std::uint64_t valid) const;
    void RandomItemColor();
    // Every distance unset, the start's 1: what a floor's walk starts from.
    void ResetDistances();
    // Draws cells until a valid one comes up; none after a bounded number of draws.
    const MapItemPtr* DrawValidCell(SeededRandom& g) const;
    // Fills the empty node table with a new grid node per cell, row 4 down to row 0 and cell 0 up; the
    // nodes of a floor share one allocation.
    void AddGridNodes();
    // Sets every node's grid neighbours (SetCanNeighbours), taken ready-made when the table is the whole
    // grid as AddGridNodes lays it out.
    void SetGridNeighbours();
    MapItemPos DrawCell(SeededRandom& g) const;
    bool CanGenerate() const;
    // Gold after a gold-cutting affix of value v.
    static int GoldAfterCut(int gold, float v);
    // The drop rows of the few levels of one battle step, each looked up once.
    class DropRows {
    public:
        const TplDrop* Of(int level);

    private:
        std::array<std::pair<int, std::shared_ptr<const TplDrop>>, 8> rows_{};
        std::size_t count_ = 0;
    };

    MapNodeTable dicCur;
    std::vector<MapItemEdage> listEdageInfo;
    std::int32_t validMapItemLenth = 19;
    MapItemPtr startPointData;
    MapItemPtr endPointData;
    std::shared_ptr<const IMapRunInfo> dreamInfo;
    bool noFighting = false;
    static const std::string& errorInfo();
    std::unique_ptr<std::vector<MapItemPos>> noEffectPos;
    std::vector<int> canRangeHero;
    std::vector<int> canCanMinions;
    std::vector<int> haveRangeId;
    std::vector<int> haveMainId;

private:
    // Every step restarts the floor's sequence: the seeded state is made once per floor seed and copied.
    mutable std::optional<SeededRandom> pristine_;
    mutable std::int32_t pristineSeed_ = 0;
    // Grid neighbours of each table slot as a bit mask over the slots (connectivity test).
    std::vector<std::uint64_t> neighbourMasks_;
    // The masks were set with the grid's neighbours for the next removal step.
    bool masksReady_ = false;
};

// The list sort the battle-node order depends on: an unstable introspective sort (insertion sort up to
// 16 entries, median-of-three partitions, heap sort past the depth limit). `less` is a strict order.
template <class T, class Less>
void MapIntroSort(std::vector<T>& v, Less less);

}  // namespace Velmora

#include "map/MapIntroSort.h"
