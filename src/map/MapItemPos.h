#pragma once
// Grid positions, path edges and directions of a floor map.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Velmora {

enum class eMapDir : int { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };
const char* MapDirName(eMapDir dir);

struct MapItemPos {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    MapItemPos() = default;
    MapItemPos(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

    // The shared "no position" value (-1, -1).
    static const MapItemPos pos;
    static const MapItemPos& DefaultPos() { return pos; }

    bool operator==(const MapItemPos& o) const { return X == o.X && Y == o.Y; }
    bool operator!=(const MapItemPos& o) const { return !(*this == o); }
    // "2_5"
    std::string ToString() const;
};

struct MapItemPosHash {
    std::size_t operator()(const MapItemPos& p) const noexcept {
        return std::hash<std::int64_t>{}((static_cast<std::int64_t>(p.X) << 32) ^ static_cast<std::uint32_t>(p.Y));
    }
};

// One path edge. Two edges are equal when one is the other reversed (not field by field).
struct MapItemEdage {
    MapItemPos StartPos;
    MapItemPos EndPos;

    MapItemEdage() = default;
    MapItemEdage(MapItemPos start, MapItemPos end) : StartPos(start), EndPos(end) {}

    bool Equals(const MapItemEdage& o) const { return StartPos == o.EndPos && EndPos == o.StartPos; }
    bool operator==(const MapItemEdage& o) const { return Equals(o); }
    bool operator!=(const MapItemEdage& o) const { return !Equals(o); }
};

}  // namespace Velmora

template <>
struct std::hash<Velmora::MapItemPos> : Velmora::MapItemPosHash {};
