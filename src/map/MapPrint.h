#pragma once
// A plain-text picture of a generated floor (grid, start, end, distances, path, events and battles),
// for the developer's map tool and for snapshot tests.
#include <string>

namespace Velmora {

class MapGenTool;

// Rows from 4 (top) to 0; a valid cell shows its distance, S/E marks the start and the end, '*' a white
// tile; then one line per node in table order and one per path edge.
std::string DescribeFloor(const MapGenTool& tool);

}  // namespace Velmora
