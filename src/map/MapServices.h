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
    // ---- run controller (DreamMapMng) ----
    std::function<bool(int kind)> IsChallengeEvent;  // conquest or run types 4 and 5 (kind 0)
    std::function<bool()> IsConquest;
    std::function<bool()> isPeak;
    std::function<bool(int affixType)> HaveMapAffixValue;
    std::function<float(int affixType)> GetMapAffixValue;  // sum of the run's affix values of the type
    // The floor seed of the running run (DreamMapMng.Info.GetFloorSeed); 0 without a run.
    std::function<std::int64_t()> CurrentFloorSeed;
    // The run controller's current generator (DreamMapMng.mapTool), or none.
    std::function<MapGenTool*()> CurrentMapTool;
    // The star of the run's treasure map (DreamInfo.Map); none when the run was not entered from a map.
    std::function<std::optional<int>()> RunMapStar;
    // A floating toast (QMoveInfoMng.ShowInfo); by default a warning line.
    std::function<void(const std::string& text)> ShowInfo;

    // ---- run player (DreamPlayerMng) ----
    std::function<bool(int weaponType)> HaveRunWeapon;  // DreamPlayerMng.GetWeapon(type) gives one
    std::function<bool()> ShowedHeTong;
    std::function<void()> SetShowHeTong;
    // Peak event battles already drawn in this run (CacheDreamlandPlayerData.peakBattleId); none when the
    // run player has no list yet.
    std::function<std::optional<std::vector<int>>()> GetPeakBattleId;
    std::function<void(std::vector<int>)> SetPeakBattleId;
    // Run equipment: the item ids held (spare and worn), the held piece of an item id (none when not held)
    // and a new piece of an item with its seed (count 1, level 0), made by the items subsystem.
    std::function<std::vector<int>()> GetAllEquipIds;
    std::function<std::shared_ptr<IMapEquipPiece>(int itemId)> GetEquip;
    std::function<std::shared_ptr<IMapEquipPiece>(int itemId, std::int64_t seed)> NewEquip;
    std::function<int()> GetHeroFac;  // the run's hero faction
    std::function<int()> GetDreamId;  // the run's dreamland id (0 without a run)

    // ---- player data (GamePlayerMng) ----
    std::function<bool(int itemId)> HaveGood;
    std::function<bool(int weaponId)> OwnsWeapon;  // GamePlayerMng.GetWeapon(id) gives one
    std::function<bool(int weaponId)> IsWeaponMaxStar;
    std::function<float()> bossAddExpNum;
    std::function<int()> ConquestTypeId;  // the player's conquest season type
};

MapServices& MapHooks();
void ResetMapServices();

}  // namespace Velmora
