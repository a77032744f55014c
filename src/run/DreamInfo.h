#pragma once
// The run request, the resume request and the running run: the run types, the seeds every floor is
// generated from again, and the difficulty.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppTypes.h"
#include "core/SeededRandom.h"
#include "map/MapServices.h"

namespace Velmora {

namespace Json {
using Value = nlohmann::ordered_json;
}

class JsonMapModel;
class DailyDreamlandModel;
class FactionDreamlandModel;
class ConquestDreamlandModel;
class TplDreamland;
class TplDreamlandProgress;
class TplFloor;
class CacheDreamlandMapData;
struct CacheMapCard;
struct CacheMapEquip;

// A run request (scene data of the run scene).
class IDreamData : public ISceneData {
public:
    int _Type = 0;
    int Id = 0;
    int TeamIndex = 0;
    int Star = 0;
    int ApRatio = 0;
    std::shared_ptr<JsonMapModel> Map;
    std::shared_ptr<DailyDreamlandModel> Daily;
    std::shared_ptr<FactionDreamlandModel> Faction;
    std::shared_ptr<ConquestDreamlandModel> Conquest;
    int progress = 0;
    std::shared_ptr<CacheMapCard> extraCard;
    std::shared_ptr<CacheMapEquip> extraEquip;
    int extraGold = 0;
    std::optional<std::vector<int>> nowHeros;
    bool isChallenge = false;
    int startFloor = 1;
    // The faction model as the map half held it, written back whole.
    std::shared_ptr<Json::Value> factionRaw;

    int Type() const { return _Type; }
    void Type(int v) { _Type = v; }

    IDreamData() = default;
    // The general request (types 1, 2, 5, 6, 98, 99).
    IDreamData(int _Type, int _Id, int _TeamIndex, int _Star, std::shared_ptr<JsonMapModel> _Map, bool _IsXueZhan,
               int _apRatio);
    static std::shared_ptr<IDreamData> MakeDaily(int _Id, int _TeamIndex, int _Star,
                                                 std::shared_ptr<DailyDreamlandModel> _Daily);
    static std::shared_ptr<IDreamData> MakeFaction(int _Id, int _TeamIndex, int _Star,
                                                   std::shared_ptr<FactionDreamlandModel> _Faction);
    static std::shared_ptr<IDreamData> MakeConquest(int _TeamIndex, int lv, std::shared_ptr<ConquestDreamlandModel> conquest);

    void SetProgress(int _Progress) { progress = _Progress; }
    std::shared_ptr<const TplDreamlandProgress> GetProgress() const;

protected:
    // The copy a new run makes of its request: no retried heroes, no challenge flag, start floor 1.
    void CopyRequest(const IDreamData& s);
};

// The resume request: the type whose stored run is resumed.
class IDreamTypeData : public ISceneData {
public:
    int DreamlandType = 0;
};

// The running run.
class DreamInfo : public IDreamData {
public:
    float diff = 0.0f;
    int CurFloor = 0;
    std::int64_t DreamlandSeed = 0;
    std::int64_t FloorSeed = 0;

    DreamInfo() = default;
    DreamInfo(const IDreamData& _Data, float _Diff, std::int64_t _Seed);
    // Resume from the map half; carry-overs are not restored.
    explicit DreamInfo(const CacheDreamlandMapData& _Data);

    DreamInfo& SetFloor(int _Floor);
    void NextFloor() { SetFloor(CurFloor + 1); }
    std::int64_t GetDreamlandSeed() const { return DreamlandSeed; }
    std::int64_t GetFloorSeed() const { return FloorSeed; }
    // (FloorSeed + info) x 3, wrapping in 64 bits.
    std::int64_t GetFloorSeed(int _Info) const;
    SeededRandom GetFloorRandom() const;
    SeededRandom GetFloorRandom(int _Info) const;
    SeededRandom GetDreamlandRandom() const;
    std::shared_ptr<const TplDreamland> DreamlandInfo() const;
    std::shared_ptr<const TplFloor> FloorInfo() const;
    std::string GetDreamName() const;
    static std::string getDiffDescByPeakStar(int _star);
    int GetMainHeroLength() const;
};

// The running run as the floor generators read it.
class DreamInfoMapView : public IMapRunInfo {
public:
    explicit DreamInfoMapView(std::shared_ptr<const DreamInfo> info) : info_(std::move(info)) {}
    int CurFloor() const override { return info_->CurFloor; }
    float diff() const override { return info_->diff; }
    std::int64_t GetFloorSeed() const override { return info_->GetFloorSeed(); }
    std::shared_ptr<const TplFloor> FloorInfo() const override { return info_->FloorInfo(); }
    std::shared_ptr<const TplDreamland> DreamlandInfo() const override { return info_->DreamlandInfo(); }
    int GetMainHeroLength() const override { return info_->GetMainHeroLength(); }

private:
    std::shared_ptr<const DreamInfo> info_;
};

// Difficulty of a star: the first-star table for areas 1 to 7, else the star itself.
float GetDreamlandStar(int _DreamId, int _Star);

}  // namespace Velmora
