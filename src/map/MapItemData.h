#pragma once
// One node of a floor map: its cell, distance from the start, validity, colour, event and its two
// direction tables (path neighbours and grid neighbours), both in insertion order.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/PlatformDict.h"
#include "map/MapEventData.h"
#include "map/MapItemPos.h"

namespace Velmora {

class MapItemData;
using MapDirTable = PlatformDict<eMapDir, MapItemPos>;
using MapNodeTable = PlatformDict<MapItemPos, std::shared_ptr<MapItemData>, MapItemPosHash>;

class MapItemData {
public:
    MapItemPos Pos = MapItemPos::pos;
    std::int32_t Distance = 0;
    bool Valid = false;
    bool IsWhite = false;
    bool isDouble = false;
    bool isHidden = false;
    bool IsSendServer = true;
    bool useWeaponGen = false;
    std::vector<int> weaponExtraInfo;
    MapEventPtr EventData;
    // Absent on a detached node.
    std::shared_ptr<MapDirTable> RealNeighboursNodeDic;
    std::shared_ptr<MapDirTable> canNeighboursNodeDic;

    // A detached node (an event that does not stand on the grid).
    MapItemData() = default;
    // A grid node.
    explicit MapItemData(MapItemPos pos);

    void SetDistance(int d) { Distance = Valid ? d : -1; }
    void SetValid(bool v) { Valid = v; }
    void SetColor(bool white) { IsWhite = white; }
    void SetEventData(MapEventPtr event) { EventData = std::move(event); }
    void SetEventState(eMapEventState state);

    void SetCanNeighbours(const MapNodeTable& nodes);
    void SetCanNeighbours(eMapDir dir, const MapNodeTable& nodes);
    const MapDirTable& GetCanNeighbours() const;
    const MapDirTable& GetRealNeighbours() const;
    MapItemPos GetRealNeighbours(eMapDir dir) const;
    void SetRealNeighbours(eMapDir dir, MapItemPos pos);
    void ClearRealNeigbours();

    void SetNoSendServer() { IsSendServer = false; }
    void setWeaponExtraInfo(std::vector<int> info);

    // Floor seed + 30 x row + 2 x cell.
    std::int64_t GetSeed() const;
    void LoadData(const CacheOpInfo& record);
    // The nodes in the same vertical line of the grid, without this one.
    std::vector<std::shared_ptr<MapItemData>> GetPosInSameColumn() const;
};

using MapItemPtr = std::shared_ptr<MapItemData>;

}  // namespace Velmora
