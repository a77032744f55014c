/*
 * Decides which event a map node gets and creates it. Reset fills a weight table by the kind of
 * run (conquest, challenge or normal) and copies it to a current table, where each weighted draw
 * takes 1 off the drawn type, so that weights also act as a dwindling stock. Conquest draws serve
 * outstanding minimum counts first. The chosen type becomes an event by copying a prototype, so a
 * node can change its event without altering the next one. Apart from fights, those prototypes
 * come from MapEventLoadMng, whose Init has to run first.
 */
#include "map/MapEventGenMng.h"

#include <algorithm>

#include "core/BlockPool.h"
#include "core/Numerics.h"
#include "core/SeededRandom.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/MapServices.h"
#include "templates/TplSideModes.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

constexpr int kXingHuWeapon = 15;

// A null list excludes nothing.
bool Excluded(const std::vector<eMapEventType>* excluded, eMapEventType t) {
    return excluded && std::find(excluded->begin(), excluded->end(), t) != excluded->end();
}

}  // namespace

// ---- MapEventLoadMng -------------------------------------------------------------------------------

void MapEventLoadMng::Init() {
    dicAllEvent_.Clear();
    InitMapEventData();
}

void MapEventLoadMng::InitMapEventData() {
    for (const auto& row : TplTool::GetTpls<TplMapEvent>(eTplType::MapEvent)) {
        const auto type = static_cast<eMapEventType>(row->id);
        // The first row with an id stays in the table; a repeated one is only logged.
        if (!dicAllEvent_.TryAdd(type, std::make_shared<MapEventData>(*row)))
            Engine::Log::Error("MapEventLoadMng: map event " + std::to_string(row->id) + " is listed twice");
    }
}

// Hands out a fresh copy of the prototype. A fight type without a table row gets one made from its
// id and name, stored so that the next request finds it. Other unknown types give null, with an
// error line except for None.
MapEventPtr MapEventLoadMng::GetDate(eMapEventType type) {
    if (const MapEventPtr* proto = dicAllEvent_.Find(type))
        return std::allocate_shared<MapEventData>(PoolAllocator<MapEventData>{}, **proto);
    if (!TplMapEvent::IsFighting(type)) {
        if (type != eMapEventType::None)
            Engine::Log::Error(I18n::GetText("没有类型: ") + MapEventTypeText(type) + I18n::GetText("的事件数据"));
        return nullptr;
    }
    const int id = static_cast<int>(type);
    TplMapEvent row(id, MapEventTypeText(type), id);
    auto proto = std::make_shared<MapEventData>(row);
    dicAllEvent_.Set(type, proto);
    // The stored prototype stays private: callers change what they get.
    return std::allocate_shared<MapEventData>(PoolAllocator<MapEventData>{}, *proto);
}

// ---- MapEventGenMng --------------------------------------------------------------------------------

void MapEventGenMng::Init() {
    fightEvents_.clear();
    dicBaseRange.Clear();
    dicNowRangeInfo.Clear();
    dicConquestMin.Clear();
}

void MapEventGenMng::Reset(const IMapRunInfo* run) {
    // Both tables are emptied first because the challenge and conquest set-ups only set single
    // entries, which would otherwise mix with those of the previous table.
    dicBaseRange.Clear();
    dicNowRangeInfo.Clear();
    auto& hooks = MapHooks();
    if (hooks.IsConquest())
        InitBaseRange_Conquest(run);
    else if (hooks.IsChallengeEvent(0))
        InitBaseRange_Challenge();
    else
        InitBaseRange(run);
}

// Draws lower only the current table, so the base keeps its full weights. Entries put straight
// into the current table, such as Heishang, do not survive this copy and have to be set after it.
void MapEventGenMng::CopyBaseToNow() {
    // Same entries in the same order; the current table keeps its storage from floor to floor.
    dicNowRangeInfo.CopyFrom(dicBaseRange);
}

namespace {

// The base generator's weights, with or without the forgetting water; built once, copied per floor.
const MapEventWeights& BaseWeights(bool forgetWater) {
    auto make = [](bool withWater) {
        using T = eMapEventType;
        MapEventWeights w;
        w.Set(T::Fighting, 1.0f);
        w.Set(T::RangeHero, 1.0f);
        w.Set(T::BusinessPeople, 1.0f);
        w.Set(T::Corpse, 2.0f);
        w.Set(T::Tent, 1.0f);
        w.Set(T::TreasureBox, 1.5f);
        if (withWater) w.Set(T::ForgetWater, 1.0f);
        w.Set(T::Cave, 2.0f);
        w.Set(T::MysteryMan, 1.0f);
        w.Set(T::Oblivion, 1.0f);
        w.Set(T::HeTong, 1.0f);
        return w;
    };
    static const MapEventWeights with = make(true);
    static const MapEventWeights without = make(false);
    return forgetWater ? with : without;
}

}  // namespace

// An active map affix 29 takes ForgetWater out of the table. The weights that depend on the run go
// into the current table only.
void MapEventGenMng::InitBaseRange(const IMapRunInfo* run) {
    using T = eMapEventType;
    // Reset has emptied the table: the fixed weights go in as one copy.
    dicBaseRange.CopyFrom(BaseWeights(!MapHooks().HaveMapAffixValue(29)));
    CopyBaseToNow();
    const int mainHeroes = run ? run->GetMainHeroLength() : 0;
    // Half a weight for each main hero: three heroes give 1.5, enough for two draws, the first
    // down to 0.5 and the second to 0. Without a run the weight is 0 and the type cannot be drawn.
    dicNowRangeInfo.Set(T::MainHero, 0.5f * static_cast<float>(mainHeroes));
    if (MapHooks().HaveRunWeapon(kXingHuWeapon)) dicNowRangeInfo.Set(T::Heishang, 1.0f);
}

// A fixed table without fights. The weights are whole numbers adding up to 31, so they last for 31
// draws, or 32 with Heishang, unless events are given back.
void MapEventGenMng::InitBaseRange_Challenge() {
    using T = eMapEventType;
    dicBaseRange.Set(T::BusinessPeople, 3.0f);
    dicBaseRange.Set(T::TreasureBox, 3.0f);
    dicBaseRange.Set(T::ForgetWater, 2.0f);
    dicBaseRange.Set(T::Cave, 4.0f);
    dicBaseRange.Set(T::MysteryMan, 4.0f);
    dicBaseRange.Set(T::Oblivion, 4.0f);
    dicBaseRange.Set(T::ChestMiJi, 4.0f);
    dicBaseRange.Set(T::ChestMiJiLegend, 3.0f);
    dicBaseRange.Set(T::ChestEquip, 4.0f);
    CopyBaseToNow();
    if (MapHooks().HaveRunWeapon(kXingHuWeapon)) dicNowRangeInfo.Set(T::Heishang, 1.0f);
}

// Takes event types, weights and minimum counts from the conquest template for the run's
// difficulty, cut to a whole number. Without a run or a template the base stays empty and the
// current table holds at most Heishang.
void MapEventGenMng::InitBaseRange_Conquest(const IMapRunInfo* run) {
    std::shared_ptr<const ::TplConquest> tpl;
    if (run && TplTool::Instance().HasKind(eTplType::Conquest))
        tpl = ::TplConquest::GetTpl(MapHooks().ConquestTypeId(), TruncToInt(run->diff()));
    if (!tpl) {
        Engine::Log::Error("MapEventGenMng: no conquest template for this run");
    } else {
        const auto& r = tpl->randomEvent;
        // The three lists describe one event each; a longer list's extra entries have no partner.
        const size_t n = std::min({r.EventIds.size(), r.Weights.size(), r.MinNums.size()});
        if (n != r.EventIds.size() || n != r.Weights.size() || n != r.MinNums.size())
            Engine::Log::Warning("MapEventGenMng: conquest random events of unequal length");
        for (size_t i = 0; i < n; ++i) {
            const auto type = static_cast<eMapEventType>(r.EventIds[i]);
            dicBaseRange.Set(type, r.Weights[i]);
            dicConquestMin.Set(type, r.MinNums[i]);
        }
    }
    CopyBaseToNow();
    // A weight that the template itself gives Heishang is kept; the weapon adds the type only
    // where it is absent.
    if (MapHooks().HaveRunWeapon(kXingHuWeapon) && !dicNowRangeInfo.ContainsKey(eMapEventType::Heishang))
        dicNowRangeInfo.Set(eMapEventType::Heishang, 1.0f);
}

// As long as one allowed type has an outstanding conquest minimum, the draw is made among those
// and leaves the weights alone. Otherwise a point between 0 and the sum of the weights picks the
// type whose running total first exceeds it. The result is None when nothing can be drawn.
eMapEventType MapEventGenMng::RangeEvent(SeededRandom* g, const std::vector<eMapEventType>* excluded) {
    if (MapHooks().IsConquest() && !dicConquestMin.Empty()) {
        for (const auto& [type, count] : dicConquestMin)
            if (!Excluded(excluded, type) && count >= 1) return RangeEventInMin(g, excluded);
    }
    // The weights with every excluded type at 0, in table order. Excluded types that the table lacks would
    // stand last with weight 0 and can never be drawn, so the table itself is walked. One walk keeps the
    // weights; a table longer than the kept ones is walked again.
    const bool anyExcluded = excluded && !excluded->empty();
    auto weightOf = [excluded, anyExcluded](eMapEventType type, float weight) {
        return anyExcluded && Excluded(excluded, type) ? 0.0f : weight;
    };
    constexpr std::size_t kKept = 32;
    struct Kept {
        eMapEventType type;
        float* weight;
    };
    Kept kept[kKept];  // left uninitialised: only the first `count` are written and read
    std::size_t count = 0;
    float sum = 0.0f;
    for (auto& [type, weight] : dicNowRangeInfo) {
        // The pointer lets the chosen weight be lowered later without another lookup; it stays
        // valid because the draw adds and removes no table entries.
        if (count < kKept) kept[count] = Kept{type, &weight};
        // Counts on past the kept range: a count above 32 is what sends the search to the second
        // walk.
        ++count;
        sum += weightOf(type, weight);
    }
    // Without a generator the engine's shared random source is used, so the result does not follow
    // from a map seed.
    float target;
    if (g)
        target = static_cast<float>(g->NextDouble() * static_cast<double>(sum));
    else
        target = sum * Engine::Random::Value();
    float running = 0.0f;
    eMapEventType found = eMapEventType::None;
    float* now = nullptr;
    if (count <= kKept) {
        for (std::size_t i = 0; i < count; ++i) {
            running += weightOf(kept[i].type, *kept[i].weight);
            // Strictly below, so a type of weight 0 cannot match, not even as the first entry with
            // a target of 0. With weights 1, 2 and 1.5 and a target of 2.5, the totals run 1, 3
            // and the second type is taken.
            if (target < running) {
                found = kept[i].type;
                now = kept[i].weight;
                break;
            }
        }
    } else {
        for (auto& [type, weight] : dicNowRangeInfo) {
            running += weightOf(type, weight);
            if (target < running) {
                found = type;
                now = &weight;
                break;
            }
        }
    }
    if (found == eMapEventType::None) {
        Engine::Log::Debug(I18n::GetText("没有随机到事件"));
        return eMapEventType::None;
    }
    if (now) {
        *now -= 1.0f;
        // A used-up type stays in the table at 0, so it keeps its place in the order if it is
        // given back.
        if (*now <= 0.0f) *now = 0.0f;
    }
    return found;
}

// A type's chance is proportional to its outstanding count. With counts 2 and 1, r of 1 or 2 takes
// the first type and 3 the second. Expects at least one allowed type with a count left, which
// RangeEvent checks before calling.
eMapEventType MapEventGenMng::RangeEventInMin(SeededRandom* g, const std::vector<eMapEventType>* excluded) {
    int total = 0;
    for (const auto& [type, count] : dicConquestMin)
        if (!Excluded(excluded, type) && count > 0) total += count;
    const int r = g ? g->Next(1, total + 1) : Engine::Random::Range(1, total + 1);
    int running = 0;
    eMapEventType found = eMapEventType::None;
    for (const auto& [type, count] : dicConquestMin) {
        if (Excluded(excluded, type) || count < 1) continue;
        running += count;
        if (running >= r) {
            found = type;
            break;
        }
    }
    if (found == eMapEventType::None) {
        Engine::Log::Debug(I18n::GetText("没有随机到事件"));
        return eMapEventType::None;
    }
    // The entry is removed only after the loop, so the table does not change while it is walked.
    int& left = dicConquestMin.At(found);
    if (--left < 1) dicConquestMin.Remove(found);
    return found;
}

// A HeTong that was already shown is replaced by a new draw with that type excluded, so the loop
// body runs at most once. The type goes into the caller's list when there is one, and later draws
// with that list skip it too. The discarded draw has already lowered HeTong's weight or minimum
// count.
MapEventPtr MapEventGenMng::RangeEventInfo(SeededRandom* g, std::vector<eMapEventType>* excluded) {
    eMapEventType t = RangeEvent(g, excluded);
    std::vector<eMapEventType> own;
    while (t == eMapEventType::HeTong && MapHooks().ShowedHeTong()) {
        if (!excluded) excluded = &own;
        excluded->push_back(eMapEventType::HeTong);
        t = RangeEvent(g, excluded);
    }
    return GetEvent(t);
}

void MapEventGenMng::AddBackEventInfo(const std::vector<eMapEventType>& types) {
    // Adds a whole 1 each time, so a type drawn at 0.5 and cut to 0 comes back as 1.
    for (eMapEventType t : types) dicNowRangeInfo[t] += 1.0f;
}

// Fights are copied from this class's own cache, other types from the loader's prototypes. The
// altar is returned without the SetAllSelect call that the other loaded types get. None gives
// null, as does a type the loader does not know.
MapEventPtr MapEventGenMng::GetEvent(eMapEventType type) {
    if (type == eMapEventType::Altar) return getAltarEvent();
    if (TplMapEvent::IsFighting(type)) {
        // Fresh fight events are all alike per type: a copy of the first one made.
        MapEventPtr& made = fightEvents_[type];
        if (!made) {
            const int id = static_cast<int>(type);
            TplMapEvent row(id, QLangeage::TranMapEventTypeToStr(type), id);
            // The name text is taken when the type is first asked for and kept until Init empties
            // the cache.
            made = std::make_shared<MapEventData>(row);
        }
        return std::allocate_shared<MapEventData>(PoolAllocator<MapEventData>{}, *made);
    }
    if (type == eMapEventType::None) return nullptr;
    MapEventPtr event = MapEventLoadMng::Instance().GetDate(type);
    if (event) event->SetAllSelect();
    return event;
}

MapEventPtr MapEventGenMng::getAltarEvent() { return MapEventLoadMng::Instance().GetDate(eMapEventType::Altar); }

}  // namespace Velmora
