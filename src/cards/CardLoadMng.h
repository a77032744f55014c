#pragma once
// The card cache and the pools: one template card per id (every run and battle card is copied from
// it), playable copies of run cards, and the draws of card ids from the player's collection (rewards,
// shop stock, random cards of a type or quality).
//
// Unseeded draws go through the engine's random source; the reward roll is seeded by its caller and
// the shop roll uses the caller's generator.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "templates/TplEnums.h"

namespace Velmora {

class CardModel;
class SeededRandom;

class CardLoadMng : public Singleton<CardLoadMng> {
    friend class Singleton<CardLoadMng>;

public:
    // The template cards, one per id.
    std::map<int, std::shared_ptr<CardModel>> dicAllCard;
    std::vector<int> listNormalInfo{69, 30, 1};
    std::vector<int> listHighInfo{40, 60};

    // Event kinds that may raise the rarer weights, and the affix that makes high draws orange.
    static constexpr int Find3Card = 8;
    static constexpr int FindHightCard = 15;
    static constexpr int FindCaveCard = 45;
    static constexpr int MapAffixHighCard = 778;
    // Altar effects read by the draws.
    static constexpr int CardHighIncrease = 36;

    // ---- cache and copies ----
    std::shared_ptr<CardModel> GetCard(int _Id);
    std::shared_ptr<CardModel> SpawnCard(int _Id);
    std::vector<std::shared_ptr<CardModel>> SpawnCard(const std::vector<int>& _IdList);
    std::shared_ptr<CardModel> CopyOneCard(const CardModel& _Card, bool isTemp);
    void ClearBattleCache();
    // -100 drops the type cache and gives nothing.
    std::vector<int> GetAllCardsByType(int _Type);
    std::vector<int> GetAllCardsByType(const std::vector<int>& _Types);
    std::vector<int> GetSameFac(const std::vector<int>& _Cards);
    // Blue, purple and orange lists, in that order.
    std::map<eThreeQuationType, std::vector<int>> GetThreeQuaCards(const std::vector<int>& _Cards);
    // Null when the quality cache has no list for it.
    const std::vector<int>* getAllCardByQua(eThreeQuationType _qua);
    std::vector<int> getCardByVari(const std::vector<int>& cards, eVariType _type, int _value);

    // ---- draws (-1, or 0 where said, means none) ----
    int SpawnCardRangeByType(int _Card);
    int SpawnCardRangeByXianJing() { return SpawnCardRangeByType(6); }
    int SpawnCardRangeByType(bool _High, SeededRandom* _Range, int _Type, int eventType, eVariType _eVariType);
    int SpawnCardRangeFromCards(bool _High, SeededRandom* _Range, const std::vector<int>* _Cards, int eventType);
    std::vector<int> SpawnCardRangeByNum(int _Num, bool _High, std::int64_t _Seed, int eventType);
    std::vector<int> SpawnShopCards(int _Num, SeededRandom* _Range);
    int SpawnCardRangeByQua(int _Type, eThreeQuationType _qua);
    int SpawnCardRangeByQua(eThreeQuationType _qua, eVariType _type, int _value);
    std::vector<int> RangeHighCards(const std::vector<int>& _Cards, SeededRandom* _Range, int eventType);
    std::vector<int> RangeNormalCards(const std::vector<int>& _Cards, SeededRandom* _Range, int eventType);

private:
    CardLoadMng() = default;

    std::optional<std::map<eThreeQuationType, std::vector<int>>> dicCardsByQua;
    std::optional<std::map<int, std::vector<int>>> dicCardsByType;

    void BuildTypeCache();
    void BuildQuaCache();
    // The player's bonus to the rarer weights for this draw (0 when the event does not raise them).
    float HighBonus(int eventType) const;
};

}  // namespace Velmora
