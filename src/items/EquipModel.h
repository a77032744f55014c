#pragma once
// One piece of run equipment: an item with a suit, a slot, a level 1..5 and four stats that are never
// stored but replayed from the piece's 64-bit seed, so a piece rebuilt from its saved record has exactly
// the stats it had.
#include <cstdint>
#include <memory>
#include <string>

#include "player/PlayerRecords.h"
#include "templates/TplMap.h"

namespace Velmora {

struct CacheMapEquip;
class TplSuit;
class IMapEquipPiece;
class TplEquipProp;
enum class ePlayerProperty : int;

class EquipModel : public JsonItemModel {
public:
    static inline int maxLevel = 5;

    int suit = 0;
    eEquipPos pos = eEquipPos::None;
    int level = 0;
    int hp = 0;
    int atk = 0;
    int ap = 0;
    int def = 0;
    std::int64_t seed = 0;

    EquipModel() = default;
    // From an item row: count 1, everything else set by the maker.
    explicit EquipModel(const TplItem& row);
    // From the saved form: the stats replayed to the saved level.
    explicit EquipModel(const CacheMapEquip& saved);
    // The item of a run's piece, rebuilt from its saved form.
    static std::shared_ptr<EquipModel> OfPiece(const IMapEquipPiece& piece);
    // A copy levelled to the source's level from the same seed (stats replayed, not copied).
    EquipModel(const EquipModel& other);
    EquipModel& operator=(const EquipModel&) = delete;

    EquipModel& SetSuitTpl(int _Suit);
    EquipModel& SetPropsTpl(eEquipPos _Pos);
    EquipModel& SetStarLevel(int _Level);
    void SetInfo(int _Hp, int _Atk, int _Ap, int _Def);
    // One seeded level-up; false (nothing changed) at the top level.
    bool UpgradeLevel();
    bool IsMaxLevel() const { return level >= maxLevel; }
    std::shared_ptr<const TplEquipProp> GetEquipProp() const;
    // Hp, Ap/Mp (x4 in a run of the mp faction), Atk, Def; 0 for any other.
    int GetPlayerProperty(ePlayerProperty type) const;
    eEquipPos GetPosType() const { return pos; }
    int GetLevel() const { return level; }
    std::shared_ptr<const TplSuit> GetSuit() const;
    std::string GetSuitName() const;
    std::string GetSuitDesc() const;
    int GetPrice() const;
    // The saved form.
    CacheMapEquip ToCache() const;

    // The piece's name, with "Lv." and the level when asked.
    std::string GetGoodNum() const override { return GetGoodNum(false); }
    std::string GetGoodNum(bool _ShowLevel) const;
    std::string GetDesc() const override;
    std::string GetLanDesc() const;
    std::string GetUpgradeDesc() const;

    // Whether the run plays the mp faction (read from the run player).
    static bool IsMpRun();
};

}  // namespace Velmora
