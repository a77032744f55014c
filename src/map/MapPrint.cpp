/*
 * Turns a generated floor into text in three passes: the grid from the top row down, one line per
 * node in table order, then the path edges. It reads everything through the const MapGenTool and
 * changes nothing. The output depends only on the floor and the table order, which is what makes
 * two floors comparable as text.
 */
#include "map/MapPrint.h"

#include <sstream>

#include "map/MapGenTool.h"

namespace Velmora {

std::string DescribeFloor(const MapGenTool& tool) {
    std::ostringstream out;
    const auto start = tool.GetStartData();
    const auto end = tool.GetEndData();
    const auto& rows = MapGenTool::MaxMap();
    for (int x = static_cast<int>(rows.size()) - 1; x >= 0; --x) {
        // A cell is six characters wide, so three spaces per missing cell centre the row: a row of
        // five is indented by 3, a row of four by 6. Rows may not be wider than six.
        out << "row " << x << ": " << std::string(static_cast<size_t>(6 - rows[x]) * 3, ' ');
        for (int y = 0; y < rows[x]; ++y) {
            auto node = tool.GetItemData({x, y});
            if (!node || !node->Valid) {
                out << "  .   ";
                continue;
            }
            // Nodes are compared by pointer; if start and end were the same node, S would win.
            const char mark = node == start ? 'S' : node == end ? 'E' : ' ';
            std::string cell = std::to_string(node->Distance);
            out << ' ' << mark << (cell.size() < 2 ? " " : "") << cell << (node->IsWhite ? '*' : ' ') << ' ';
        }
        out << '\n';
    }
    out << "start " << tool.GetStartPos().ToString() << " end "
        << (end ? end->Pos.ToString() : MapItemPos::pos.ToString()) << '\n';
    for (const auto& [pos, node] : tool.DicMapInfo()) {
        out << pos.ToString();
        if (!node->Valid) {
            out << " removed\n";
            continue;
        }
        out << " d=" << node->Distance << (node->IsWhite ? " white" : " dark");
        if (const auto& e = node->EventData) {
            out << ' ' << MapEventTypeText(e->Type) << '(' << static_cast<int>(e->Type) << ") "
                << MapEventStateName(e->State);
            if (const auto& b = e->BattleInfo)
                out << " battle npc=" << b->npcId << " lv=" << b->level << " gold=" << b->dropGold << " ("
                    << b->goldMin << '~' << b->goldMax << ") exp=" << b->exp << " enemies=" << b->npc1 << ','
                    << b->npc2 << ',' << b->npc3;
        } else {
            out << " no event";
        }
        out << '\n';
    }
    out << "path";
    // Only upward links are printed, so an edge recorded at both its ends appears once, from its
    // lower end.
    for (const auto& [pos, node] : tool.DicMapInfo())
        for (const auto& [dir, to] : node->GetRealNeighbours())
            if (dir == eMapDir::TopLeft || dir == eMapDir::TopRight) out << ' ' << pos.ToString() << '-' << to.ToString();
    out << '\n';
    return out.str();
}

}  // namespace Velmora
