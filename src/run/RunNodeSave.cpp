// Which neighbours a finished node opens, and the node-change message.
#include "run/RunNodeSave.h"

#include "core/JsonRecord.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "run/KeptBody.h"
#include "run/RunRecords.h"
#include "run/RunServices.h"

namespace Velmora {

namespace {
// Turns a finished node into the list of map changes to send. CubeInfoRecords changes the states
// of surrounding nodes on the live map and snapshots each one right after its change, so the list
// order is the order of the changes. SaveCubeInfo runs it, writes the list as text into a reused
// message body and hands that to the run hooks. Since building the records opens nodes, it is not
// a read-only query.
constexpr size_t kRecordRoom = 8;
// A node without event data reads as None, which matches none of the states tested below.
eMapEventState StateOf(const MapItemData& n) { return n.EventData ? n.EventData->State : eMapEventState::None; }
void SetState(MapItemData& n, eMapEventState s) {
    if (n.EventData) n.EventData->SetState(s);
}
}  // namespace

std::vector<CacheOpInfo> CubeInfoRecords(MapItemData* node, const MapGenTool& tool, bool peak, bool challenge) {
    std::vector<CacheOpInfo> records;
    if (!node || !node->IsSendServer) return records;
    // Room for the node and the few it usually opens, so the list is made once (more still grow it).
    records.reserve(kRecordRoom);
    records.push_back(MakeCacheOpInfo(*node));
    const eMapEventState own = StateOf(*node);
    // Peak runs open at most one node: from (2, 3) only (2, 4) is looked at, and real neighbours
    // are never walked.
    if (peak && own == eMapEventState::FinishSusNoClick) {
        auto next = tool.GetItemData(MapItemPos(node->Pos.X, node->Pos.Y + 1));
        if (next && next->EventData &&
            (StateOf(*next) == eMapEventState::NoOpen || StateOf(*next) == eMapEventState::OpenHalf)) {
            SetState(*next, eMapEventState::Opened);
            records.push_back(MakeCacheOpInfo(*next));
        }
        return records;
    }
    std::vector<MapItemPtr> opened;
    for (const auto& [dir, pos] : node->GetRealNeighbours()) {
        auto n = tool.GetItemData(pos);
        if (!n || !n->EventData) continue;
        const eMapEventState s = StateOf(*n);
        if (!challenge) {
            if (s == eMapEventState::NoOpen || s == eMapEventState::OpenHalf) {
                SetState(*n, eMapEventState::Opened);
                records.push_back(MakeCacheOpInfo(*n));
            }
            continue;
        }
        // Depends on the finished node alone: when forced, no neighbour opens, so `opened` stays
        // empty and only the node's own record is returned.
        const bool forced = own == eMapEventState::FinishForceInChallenge ||
                            own == eMapEventState::NoOpenForceInChallenge ||
                            own == eMapEventState::HideForceInChallenge;
        // A Boss neighbour counts as closed whatever its state.
        const bool closed = s == eMapEventState::NoOpen || s == eMapEventState::OpenHalf ||
                            s == eMapEventState::Hiden || n->EventData->Type == eMapEventType::Boss;
        if (closed && !forced) {
            SetState(*n, eMapEventState::Opened);
            opened.push_back(n);
            records.push_back(MakeCacheOpInfo(*n));
        }
    }
    if (!challenge) return records;
    std::vector<MapItemPtr> half;
    // Runs after all direct neighbours are opened; done earlier, the column sweep could force-hide
    // a half-open neighbour still waiting its turn.
    for (const auto& o : opened) {
        for (const auto& [dir, pos] : o->GetRealNeighbours()) {
            auto m = tool.GetItemData(pos);
            if (!m || !m->EventData) continue;
            if (StateOf(*m) == eMapEventState::Hiden) {
                SetState(*m, eMapEventState::OpenHalf);
                records.push_back(MakeCacheOpInfo(*m));
                half.push_back(m);
            } else if (StateOf(*m) == eMapEventState::OpenHalf) {
                // Its state is unchanged, so there is no record, but its hidden neighbours must
                // still be uncovered below.
                half.push_back(m);
            }
        }
        for (const auto& c : o->GetPosInSameColumn())
            if (c && StateOf(*c) == eMapEventState::OpenHalf) {
                SetState(*c, eMapEventState::HideForceInChallenge);
                records.push_back(MakeCacheOpInfo(*c));
            }
    }
    // Duplicates in `half` add no second record, as a node uncovered once is no longer Hiden.
    for (const auto& h : half)
        for (const auto& [dir, pos] : h->GetRealNeighbours()) {
            auto m = tool.GetItemData(pos);
            if (m && m->EventData && StateOf(*m) == eMapEventState::Hiden) {
                SetState(*m, eMapEventState::OpenHalf);
                records.push_back(MakeCacheOpInfo(*m));
            }
        }
    return records;
}

void SaveCubeInfo(MapItemData* node, const MapGenTool& tool, int runType, bool peak, bool challenge) {
    // Without this check an empty list would still be sent.
    if (!node || !node->IsSendServer) return;
    const auto records = CubeInfoRecords(node, tool, peak, challenge);
    // Kept from one node to the next (KeptBody): the new text is written over the string already there,
    // in its room.
    thread_local KeptBody::Slot slot;
    KeptBody kept(slot);
    Json::Value& body = kept.Body();
    if (!body.is_object()) body = Json::ObjectWithRoom(2);
    Json::Value& op = body["OpInfo"];
    // On first use the member is null, and get_ref needs a string.
    if (!op.is_string()) op = std::string();
    WriteOpInfoListText(records, op.get_ref<std::string&>());
    body["DreamlandType"] = runType;
    RunHooks().Send("SetDreamlandOpInfoReq", body);
}

}  // namespace Velmora
