#pragma once
// The fight that waits on a map node: enemies, level, pay and the follow-up event after a win.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "templates/TplMap.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

struct CacheOpInfo;

class MapBattteInfo {
public:
    std::int32_t npcId = 0;
    std::int32_t level = 0;
    std::int32_t dropGold = 0;
    std::int32_t exp = 0;
    std::int32_t heroEventId = 0;
    eMapEventType eventType = eMapEventType::None;
    std::int32_t hpInfo = 0;
    std::int32_t goldMin = 0;
    std::int32_t goldMax = 0;
    std::int32_t npc1 = 0;
    std::int32_t npc2 = 0;
    std::int32_t npc3 = 0;
    // Not saved: rebuilt from heroEventId on loading.
    std::shared_ptr<const TplMapEvent> EventMap;

    // Sets npcId and copies the event battle's non-zero enemy ids.
    MapBattteInfo& SetNpc(int id);
    MapBattteInfo& SetLevel(int v) { level = v; return *this; }
    MapBattteInfo& SetDropGold(int v) { dropGold = v; return *this; }
    MapBattteInfo& SetExp(int v) { exp = v; return *this; }
    MapBattteInfo& SetEventType(eMapEventType t) { eventType = t; return *this; }
    MapBattteInfo& SetEventMap(std::shared_ptr<const TplMapEvent> tpl);
    // [npc1, npc2, npc3], zeros included.
    std::vector<int> GetNpcIds() const { return {npc1, npc2, npc3}; }
    // Restores the details of this record, read back as the battle of a saved node.
    void LoadData(const CacheOpInfo& node);

    // The saved form: twelve integer keys, npcId to npc3.
    std::string ToJsonText() const;
    static std::shared_ptr<MapBattteInfo> FromJsonText(const std::string& text);
    static const Json::FieldTable<MapBattteInfo>& Fields();
};

}  // namespace Velmora
