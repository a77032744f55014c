#pragma once
// One node of a floor map: its cell, distance from the start, validity, colour, event and its two
// direction tables (path neighbours and grid neighbours), both in insertion order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "map/MapEventData.h"
#include "map/MapItemPos.h"

namespace Velmora {

class MapItemData;

// A node's neighbours by direction, in insertion order; at most one entry per direction.
class MapDirTable {
public:
    using value_type = std::pair<eMapDir, MapItemPos>;

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // False (and nothing changes) when the direction is present.
    bool TryAdd(eMapDir dir, MapItemPos pos) {
        if (Find(dir) || count_ == entries_.size()) return false;
        entries_[count_++] = {dir, pos};
        return true;
    }
    const MapItemPos* Find(eMapDir dir) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (entries_[i].first == dir) return &entries_[i].second;
        return nullptr;
    }
    bool ContainsKey(eMapDir dir) const { return Find(dir) != nullptr; }
    void Clear() { count_ = 0; }
    const value_type* begin() const { return entries_.data(); }
    const value_type* end() const { return entries_.data() + count_; }

private:
    std::array<value_type, 5> entries_{};
    std::size_t count_ = 0;
};

// The floor's node table: nodes by position in insertion order (positions are never removed), with a
// direct index over the grid's cells.
class MapNodeTable {
public:
    using value_type = std::pair<const MapItemPos, std::shared_ptr<MapItemData>>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = std::vector<value_type>::iterator;

    MapNodeTable() { index_.fill(-1); }
    void Reserve(std::size_t n) { entries_.reserve(n); }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        for (const auto& e : entries_)
            if (InIndex(e.first)) index_[IndexOf(e.first)] = -1;
        entries_.clear();
        outside_ = false;
    }
    // Insert or replace; a present position keeps its place.
    void Set(const MapItemPos& pos, std::shared_ptr<MapItemData> node) {
        const int slot = SlotOf(pos);
        if (slot >= 0) {
            entries_[static_cast<std::size_t>(slot)].second = std::move(node);
            return;
        }
        if (InIndex(pos))
            index_[IndexOf(pos)] = static_cast<int>(entries_.size());
        else
            outside_ = true;
        entries_.emplace_back(pos, std::move(node));
    }
    // The entry's place in insertion order, -1 when absent.
    int SlotOf(const MapItemPos& pos) const {
        if (InIndex(pos)) return index_[IndexOf(pos)];
        if (!outside_) return -1;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == pos) return static_cast<int>(i);
        return -1;
    }
    const std::shared_ptr<MapItemData>* Find(const MapItemPos& pos) const {
        const int slot = SlotOf(pos);
        return slot < 0 ? nullptr : &entries_[static_cast<std::size_t>(slot)].second;
    }
    bool ContainsKey(const MapItemPos& pos) const { return SlotOf(pos) >= 0; }
    const value_type& At(std::size_t slot) const { return entries_[slot]; }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static constexpr int kSide = 8;
    static bool InIndex(const MapItemPos& p) { return p.X >= 0 && p.X < kSide && p.Y >= 0 && p.Y < kSide; }
    static std::size_t IndexOf(const MapItemPos& p) { return static_cast<std::size_t>(p.X * kSide + p.Y); }
    std::vector<value_type> entries_;
    std::array<int, kSide * kSide> index_;
    bool outside_ = false;  // some position lies outside the index
};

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
    std::optional<MapDirTable> RealNeighboursNodeDic;
    std::optional<MapDirTable> canNeighboursNodeDic;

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
    const MapDirTable& GetCanNeighbours() const { return canNeighboursNodeDic ? *canNeighboursNodeDic : EmptyDirs(); }
    const MapDirTable& GetRealNeighbours() const { return RealNeighboursNodeDic ? *RealNeighboursNodeDic : EmptyDirs(); }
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

private:
    static const MapDirTable& EmptyDirs() {
        static const MapDirTable empty;
        return empty;
    }
};

using MapItemPtr = std::shared_ptr<MapItemData>;

}  // namespace Velmora
