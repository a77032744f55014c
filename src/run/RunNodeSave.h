#pragma once
// The node-change record list of a finished node: the node and the neighbours its new state opens, each
// snapshot taken when it changed; the run controller sends it as "SetDreamlandOpInfoReq".
#include <vector>

#include "map/MapEventData.h"

namespace Velmora {

class MapGenTool;
class MapItemData;

// Opens the neighbours (peak runs: the next node of the row; challenge runs: two steps ahead) and returns
// the records to send; empty when the node is not sent to the server.
std::vector<CacheOpInfo> CubeInfoRecords(MapItemData* node, const MapGenTool& tool, bool peak, bool challenge);

// Builds the records and sends "SetDreamlandOpInfoReq" {"OpInfo", "DreamlandType"}; nothing for a node
// made only for display.
void SaveCubeInfo(MapItemData* node, const MapGenTool& tool, int runType, bool peak, bool challenge);

}  // namespace Velmora
