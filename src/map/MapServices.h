#pragma once
// What floor generation asks of the running run, the run player and the player data. The run and player
// subsystems sit above or beside this folder, so they are reached through replaceable hooks with neutral
// defaults (no run loaded, nothing owned); the app wires the real ones in, tests set what they need and
// call ResetMapServices().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "core/Hooks.h"

namespace Velmora {

class MapGenTool;
class TplFloor;
class TplDreamland;
class SeededRandom;
class IMapEquipPiece;

// The running run as the generators read it (the run controller's DreamInfo implements it).
class IMapRunInfo {
public:
    virtual ~IMapRunInfo() = default;
    virtual int CurFloor() const = 0;
    virtual float diff() const = 0;
    // Run seed + 2000 x floor number.
    virtual std::int64_t GetFloorSeed() const = 0;
    virtual std::shared_ptr<const TplFloor> FloorInfo() const = 0;
    virtual std::shared_ptr<const TplDreamland> DreamlandInfo() const = 0;
    // Entries of the dreamland's `heroes` (0 without a dreamland).
    virtual int GetMainHeroLength() const;
    // A new generator seeded with the floor seed on every call.
    std::unique_ptr<SeededRandom> GetFloorRandom() const;
};

// A plain run record: floor, seed and dreamland id, the templates read from the loaded tables.
class MapRunInfo : public IMapRunInfo {
public:
    MapRunInfo(int dreamlandId, int floor, std::int64_t runSeed, float difficulty = 0.0f)
        : dreamlandId_(dreamlandId), floor_(floor), runSeed_(runSeed), diff_(difficulty) {}
    int CurFloor() const override { return floor_; }
    float diff() const override { return diff_; }
    std::int64_t GetFloorSeed() const override { return runSeed_ + 2000 * static_cast<std::int64_t>(floor_); }
    std::shared_ptr<const TplFloor> FloorInfo() const override;
    std::shared_ptr<const TplDreamland> DreamlandInfo() const override;
    int dreamlandId() const { return dreamlandId_; }

private:
    int dreamlandId_;
    int floor_;
    std::int64_t runSeed_;
    float diff_;
};

struct MapServices {
    VELMORA_HOOKS_OF(MapServices, "MapHooks", map);
    // ---- run controller (DreamMapMng) ----
    VELMORA_HOOK(run, IsChallengeEvent, std::function<bool(int kind)>);  // conquest or run types 4 and 5 (kind 0)
    VELMORA_HOOK(run, IsConquest, std::function<bool()>);
    VELMORA_HOOK(run, isPeak, std::function<bool()>);
    VELMORA_HOOK(run, HaveMapAffixValue, std::function<bool(int affixType)>);
    VELMORA_HOOK(run, GetMapAffixValue, std::function<float(int affixType)>);  // sum of the run's affix values of the type
    // The floor seed of the running run (DreamMapMng.Info.GetFloorSeed); 0 without a run.
    VELMORA_HOOK(run, CurrentFloorSeed, std::function<std::int64_t()>);
    // The run controller's current generator (DreamMapMng.mapTool), or none.
    VELMORA_HOOK(run, CurrentMapTool, std::function<MapGenTool*()>);
    // The star of the run's treasure map (DreamInfo.Map); none when the run was not entered from a map.
    VELMORA_HOOK(run, RunMapStar, std::function<std::optional<int>()>);
    // A floating toast (QMoveInfoMng.ShowInfo); by default a warning line.
    VELMORA_HOOK(core, ShowInfo, std::function<void(const std::string& text)>);

    // ---- run player (DreamPlayerMng) ----
    VELMORA_HOOK(run, HaveRunWeapon, std::function<bool(int weaponType)>);  // DreamPlayerMng.GetWeapon(type) gives one
    VELMORA_HOOK(run, ShowedHeTong, std::function<bool()>);
    VELMORA_HOOK(run, SetShowHeTong, std::function<void()>);
    // Peak event battles already drawn in this run (CacheDreamlandPlayerData.peakBattleId); none when the
    // run player has no list yet.
    VELMORA_HOOK(run, GetPeakBattleId, std::function<std::optional<std::vector<int>>()>);
    VELMORA_HOOK(run, SetPeakBattleId, std::function<void(std::vector<int>)>);
    // Run equipment: the item ids held (spare and worn), the held piece of an item id (none when not held)
    // and a new piece of an item with its seed (count 1, level 0), made by the items subsystem.
    VELMORA_HOOK(run, GetAllEquipIds, std::function<std::vector<int>()>);
    VELMORA_HOOK(run, GetEquip, std::function<std::shared_ptr<IMapEquipPiece>(int itemId)>);
    VELMORA_HOOK(run, NewEquip, std::function<std::shared_ptr<IMapEquipPiece>(int itemId, std::int64_t seed)>);
    VELMORA_HOOK(run, GetHeroFac, std::function<int()>);  // the run's hero faction
    VELMORA_HOOK(run, GetDreamId, std::function<int()>);  // the run's dreamland id (0 without a run)

    // ---- player data (GamePlayerMng) ----
    VELMORA_HOOK(player, HaveGood, std::function<bool(int itemId)>);
    VELMORA_HOOK(player, OwnsWeapon, std::function<bool(int weaponId)>);  // GamePlayerMng.GetWeapon(id) gives one
    VELMORA_HOOK(items, IsWeaponMaxStar, std::function<bool(int weaponId)>);
    VELMORA_HOOK(player, bossAddExpNum, std::function<float()>);
    VELMORA_HOOK(runui, ConquestTypeId, std::function<int()>);  // the player's conquest season type
};

MapServices& MapHooks();
void ResetMapServices();

}  // namespace Velmora
