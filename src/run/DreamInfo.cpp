/*
 * Holds what a run was started with and derives from it the run's seeds, names and template
 * lookups. An IDreamData is the request, built by its constructor or by a Make function for each
 * special kind of run. A DreamInfo is the run itself, made either from a request or from cached
 * data. Both DreamInfo constructors set DreamlandSeed before they call SetFloor, because the
 * floor's seed is computed from it, and the random generators are in turn built from those seeds.
 */
#include "run/DreamInfo.h"

#include <nlohmann/json.hpp>

#include "core/QTool.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/RunRecords.h"
#include "templates/TplDream.h"
#include "templates/TplMap.h"

namespace Velmora {

namespace {
template <class R>
std::shared_ptr<R> RawFrom(const std::shared_ptr<Json::Value>& v) {
    // A missing value and a JSON null both give no record. Otherwise the value is copied, so the
    // record does not share it with its source.
    if (!v || v->is_null()) return nullptr;
    auto r = std::make_shared<R>();
    r->data = std::make_shared<Json::Value>(*v);
    return r;
}
}  // namespace

IDreamData::IDreamData(int _Type_, int _Id, int _TeamIndex, int _Star, std::shared_ptr<JsonMapModel> _Map,
                       bool _IsXueZhan, int _apRatio)
    : _Type(_Type_), Id(_Id), TeamIndex(_TeamIndex), Star(_Star), Map(std::move(_Map)) {
    // A map's own star wins over the one passed in.
    if (Map) Star = Map->Star;
    // The passed ratio counts only with _IsXueZhan; otherwise it is 1.
    ApRatio = _IsXueZhan ? _apRatio : 1;
    const auto& record = GamePlayerMng::Instance().model();
    // Only a rune map run takes its Faction data from the player's record; the conquest model
    // below is fetched for every type.
    if (_Type == static_cast<int>(eDreamlandType::RuneMap) && record) Faction = record->RuneDreamlandData;
    Conquest = GamePlayerMng::Instance().GetConquestDreamlandModel();
}

std::shared_ptr<IDreamData> IDreamData::MakeDaily(int _Id, int _TeamIndex, int _Star,
                                                  std::shared_ptr<DailyDreamlandModel> _Daily) {
    auto d = std::make_shared<IDreamData>();
    d->_Type = static_cast<int>(eDreamlandType::Daily);
    d->Id = _Id, d->TeamIndex = _TeamIndex, d->Star = _Star, d->ApRatio = 1;
    d->Daily = std::move(_Daily);
    return d;
}

std::shared_ptr<IDreamData> IDreamData::MakeFaction(int _Id, int _TeamIndex, int _Star,
                                                    std::shared_ptr<FactionDreamlandModel> _Faction) {
    auto d = std::make_shared<IDreamData>();
    d->_Type = static_cast<int>(eDreamlandType::Challenge);
    d->Id = _Id, d->TeamIndex = _TeamIndex, d->Star = _Star, d->ApRatio = 1;
    d->Faction = std::move(_Faction);
    d->isChallenge = true;
    return d;
}

// The level travels in Star, the id is fixed at 1, and ApRatio is 0 where the daily and faction
// requests use 1.
std::shared_ptr<IDreamData> IDreamData::MakeConquest(int _TeamIndex, int lv,
                                                     std::shared_ptr<ConquestDreamlandModel> conquest) {
    auto d = std::make_shared<IDreamData>();
    d->_Type = static_cast<int>(eDreamlandType::Conquest);
    d->Id = 1, d->TeamIndex = _TeamIndex, d->Star = lv, d->ApRatio = 0;
    d->Conquest = std::move(conquest);
    return d;
}

std::shared_ptr<const TplDreamlandProgress> IDreamData::GetProgress() const {
    return TplDreamlandProgress::GetTpl(Id, progress);
}

// Copies the request but not the run's state: nowHeros, isChallenge and startFloor go back to
// their starting values, whatever the source holds. The records are shared pointers, so both
// objects refer to the same ones.
void IDreamData::CopyRequest(const IDreamData& s) {
    _Type = s._Type, Id = s.Id, TeamIndex = s.TeamIndex, Star = s.Star;
    Map = s.Map, Daily = s.Daily, Faction = s.Faction, Conquest = s.Conquest;
    ApRatio = s.ApRatio, progress = s.progress;
    extraCard = s.extraCard, extraEquip = s.extraEquip, extraGold = s.extraGold;
    factionRaw = s.factionRaw;
    nowHeros.reset();
    isChallenge = false;
    startFloor = 1;
}

DreamInfo::DreamInfo(const IDreamData& _Data, float _Diff, std::int64_t _Seed) {
    CopyRequest(_Data);
    DreamlandSeed = _Seed;
    diff = _Diff;
    SetFloor(1);
}

DreamInfo::DreamInfo(const CacheDreamlandMapData& d) {
    Id = d.dreamlandId, _Type = d.dreamlandType, TeamIndex = d.teamIndex, Star = d.star;
    // The map is copied here, unlike in CopyRequest, so the run can change it without touching the
    // cache.
    if (d.Map) Map = std::make_shared<JsonMapModel>(*d.Map);
    Daily = RawFrom<DailyDreamlandModel>(d.daily);
    if (d.Faction && d.Faction->is_object()) {
        auto f = std::make_shared<FactionDreamlandModel>();
        // Faction is set only when the record reads successfully; a failed read leaves it null.
        if (Json::ReadRecord(*d.Faction, *f)) Faction = f;
    }
    Conquest = RawFrom<ConquestDreamlandModel>(d.Conquest);
    diff = d.diff, progress = d.progress, DreamlandSeed = d.seed, ApRatio = d.apRatio;
    SetFloor(d.floor);
}

// With a DreamlandSeed of 5000, floor 3 gives 5000 + 2000 * 3 = 11000. The unsigned arithmetic
// makes overflow wrap in a defined way, so the same seed and floor give the same result. Returning
// the object allows chaining.
DreamInfo& DreamInfo::SetFloor(int _Floor) {
    CurFloor = _Floor;
    // 2000 x floor is a 32-bit product; the sum wraps in 64 bits.
    const auto product = static_cast<std::int32_t>(2000u * static_cast<std::uint32_t>(_Floor));
    FloorSeed = static_cast<std::int64_t>(static_cast<std::uint64_t>(DreamlandSeed) +
                                          static_cast<std::uint64_t>(static_cast<std::int64_t>(product)));
    return *this;
}

// A FloorSeed of 11000 and an _Info of 7 give (11000 + 7) * 3 = 33021. As 3 is odd, the product
// stays distinct for different _Info values on a floor even when it wraps.
std::int64_t DreamInfo::GetFloorSeed(int _Info) const {
    const std::uint64_t sum = static_cast<std::uint64_t>(FloorSeed) + static_cast<std::uint64_t>(static_cast<std::int64_t>(_Info));
    return static_cast<std::int64_t>(sum * 3u);
}

// Each call builds a new generator from the same seed, so a caller that needs a continuing
// sequence must keep the one it got. An _Info of 0 is not the same as no _Info, because its seed
// is three times FloorSeed.
SeededRandom DreamInfo::GetFloorRandom() const { return QTool::GetRandom(FloorSeed); }
SeededRandom DreamInfo::GetFloorRandom(int _Info) const { return QTool::GetRandom(GetFloorSeed(_Info)); }
SeededRandom DreamInfo::GetDreamlandRandom() const { return QTool::GetRandom(DreamlandSeed); }

std::shared_ptr<const TplDreamland> DreamInfo::DreamlandInfo() const { return TplDreamland::GetTpl(Id); }
std::shared_ptr<const TplFloor> DreamInfo::FloorInfo() const { return TplFloor::GetTpl(CurFloor); }

std::string DreamInfo::getDiffDescByPeakStar(int _star) {
    switch (_star) {
        case 1: return "初入";
        case 2: return "困难";
        case 3: return "巅峰";
        default: return "简单";
    }
}

std::string DreamInfo::GetDreamName() const {
    if (_Type == static_cast<int>(eDreamlandType::Conquest)) return "讨伐秘境";
    // A team challenge has one name for all stars. Otherwise the star is spelled out, so star 2
    // gives "巅峰(困难)".
    if (_Type == static_cast<int>(eDreamlandType::Peak)) {
        const auto& record = GamePlayerMng::Instance().model();
        if (record && record->PeakDreamland && record->PeakDreamland->IsTeamChallenge()) return "阵容挑战";
        return "巅峰(" + getDiffDescByPeakStar(Star) + ")";
    }
    auto tpl = DreamlandInfo();
    return tpl ? tpl->name : std::string();
}

int DreamInfo::GetMainHeroLength() const {
    auto tpl = DreamlandInfo();
    return tpl ? static_cast<int>(tpl->heroes.size()) : 0;
}

// Only star 1 of dreams 1 to 7 uses the table: dream 3 gives 0.9 at star 1 but 2.0 at star 2. Any
// other dream at star 1 gives 1.0.
float GetDreamlandStar(int _DreamId, int _Star) {
    static constexpr float firstStar[] = {0.4f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.0f};
    if (_Star == 1 && _DreamId >= 1 && _DreamId <= 7) return firstStar[_DreamId - 1];
    return static_cast<float>(_Star);
}

}  // namespace Velmora
