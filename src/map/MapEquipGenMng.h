#pragma once
// Run equipment pieces and food goods for the map's rewards, chests and shops. Every draw uses the
// generator the caller passes (or one seeded from the caller's seed), so the same seed and the same
// holdings give the same goods.
#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "core/PlatformDict.h"
#include "core/Singleton.h"
#include "player/PlayerRecords.h"
#include "templates/TplMap.h"

namespace Velmora {

class SeededRandom;

// Which suits an equipment draw takes its candidates from.
enum class eEquipmentType : int { All = 0, Faction = 1, Dreamland = 2, Common = 3 };

// A run equipment piece as the draw and the maker need it; the items subsystem's piece implements it.
class IMapEquipPiece {
public:
    virtual ~IMapEquipPiece() = default;
    virtual int ItemId() const = 0;
    virtual int GetLevel() const = 0;
    virtual bool IsMaxLevel() const = 0;
    // Item, count 1, seed, suit and slot copied, then the source's level replayed.
    virtual std::shared_ptr<IMapEquipPiece> Copy() const = 0;
    virtual IMapEquipPiece& SetSuitTpl(int suit) = 0;
    virtual IMapEquipPiece& SetPropsTpl(eEquipPos slot) = 0;
    // Level and stats to 0, then that many level-ups replayed from the seed.
    virtual IMapEquipPiece& SetStarLevel(int level) = 0;
    virtual void SetLevel(int level) = 0;
    virtual int hp() const = 0;
    virtual int atk() const = 0;
    virtual int ap() const = 0;
    virtual int def() const = 0;
    // Each negative value is stored as 0.
    virtual void SetInfo(int hp, int atk, int ap, int def) = 0;
    // One seeded level-up; false at the top level.
    virtual bool UpgradeLevel() { return false; }
    virtual std::string GetName() const { return {}; }
    // What a view of the piece needs to rebuild it: suit, slot and seed.
    virtual int SuitId() const { return 0; }
    virtual eEquipPos Slot() const { return eEquipPos::None; }
    virtual std::int64_t Seed() const { return 0; }
};

class MapEquipGenMng : public Singleton<MapEquipGenMng> {
    friend class Singleton<MapEquipGenMng>;
    MapEquipGenMng() = default;

public:
    // The weight of a piece that completes a suit.
    static constexpr int AmendWeight = 15;

    void Init() {}
    // One piece drawn by weight; nothing when there is none to draw.
    std::optional<int> RangeEquip(SeededRandom* generator, eEquipmentType equipType);
    // `count` different pieces drawn with a new generator from the seed; empty when they cannot be found.
    std::vector<int> RangeEquip(int count, std::int64_t seed, eEquipmentType equipType);
    // The piece in that slot of the suit (or the upgrade of the held one); nothing without an item.
    std::shared_ptr<IMapEquipPiece> SpawnEquip(int suit, eEquipPos slot, int level, std::int64_t seed);
    std::shared_ptr<IMapEquipPiece> SpawnEquip(int pieceId, std::int64_t seed);
    static int GetEquipLevel() { return 1; }
    // The item id in that slot of the suit when its item template exists, else -1.
    static int GetEquip(int suit, eEquipPos slot);
    // The candidate suits of a draw.
    static std::vector<int> CandidateSuits(eEquipmentType equipType);
};

class Food {
public:
    std::int32_t Id = 0;
    std::int32_t Power = 0;
    JsonItemModel model;

    Food(int id, int power) : Id(id), Power(power), model(id, 1) {}
    std::string GetName() const { return model.GetGoodName(); }
    // Gold in the map shop.
    int GetPrice() const { return Power * 15; }
};

class MapFoodGenMng : public Singleton<MapFoodGenMng> {
    friend class Singleton<MapFoodGenMng>;
    MapFoodGenMng() = default;

public:
    void Init();
    int RangeFood(SeededRandom* generator);
    // Nothing (with an error line) for an id outside the table.
    std::shared_ptr<const Food> GetFood(int id) const;
    const std::vector<int>& ListAllId() const { return _listAllId; }

private:
    std::vector<int> _listAllId;
    PlatformDict<int, std::shared_ptr<const Food>> _dicAllFod;
};

}  // namespace Velmora
