#pragma once
// The weighted draw of node event types for the floor being generated, and the per-type event
// prototypes it hands out copies of.
#include <map>
#include <memory>
#include <vector>

#include "core/PlatformDict.h"
#include "core/Singleton.h"
#include "map/MapEventData.h"

namespace Velmora {

class IMapRunInfo;
class SeededRandom;

using MapEventWeights = PlatformDict<eMapEventType, float>;
using MapEventMinCounts = PlatformDict<eMapEventType, int>;

class MapEventLoadMng : public Singleton<MapEventLoadMng> {
    friend class Singleton<MapEventLoadMng>;
    MapEventLoadMng() = default;

public:
    void Init();
    void InitMapEventData();
    // Always a new copy: the stored prototype is never handed out.
    MapEventPtr GetDate(eMapEventType type);
    const PlatformDict<eMapEventType, MapEventPtr>& dicAllEvent() const { return dicAllEvent_; }

private:
    PlatformDict<eMapEventType, MapEventPtr> dicAllEvent_;
};

class MapEventGenMng : public Singleton<MapEventGenMng> {
    friend class Singleton<MapEventGenMng>;
    MapEventGenMng() = default;

public:
    void Init();
    void Reset(const IMapRunInfo* run);
    eMapEventType RangeEvent(SeededRandom* g, const std::vector<eMapEventType>* excluded);
    eMapEventType RangeEventInMin(SeededRandom* g, const std::vector<eMapEventType>* excluded);
    // A HeTong already shown is drawn again with HeTong added to `excluded` (a list of its own without one).
    MapEventPtr RangeEventInfo(SeededRandom* g, std::vector<eMapEventType>* excluded);
    void AddBackEventInfo(const std::vector<eMapEventType>& types);
    MapEventPtr GetEvent(eMapEventType type);
    MapEventPtr getAltarEvent();

    MapEventWeights dicBaseRange;
    MapEventWeights dicNowRangeInfo;
    MapEventMinCounts dicConquestMin;

private:
    std::map<eMapEventType, MapEventPtr> fightEvents_;
    void CopyBaseToNow();
    void InitBaseRange(const IMapRunInfo* run);
    void InitBaseRange_Challenge();
    void InitBaseRange_Conquest(const IMapRunInfo* run);
};

}  // namespace Velmora
