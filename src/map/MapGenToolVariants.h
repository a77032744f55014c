#pragma once
// The floor generators of the challenge modes: challenge events (faction and rune-map runs), conquest
// and peak runs. Each replaces steps of the base generator; every draw still comes from generators
// seeded with the floor seed.
#include <vector>

#include "map/MapGenTool.h"

namespace Velmora {

// Faction and rune-map runs: the whole grid, start (2,0), end (2,5), every node linked to each grid
// neighbour, no two equal events in a vertical line (one redraw), every node but the start hidden, and
// fights on fixed cells with enemies from fixed pools.
class MapGenToolChallengeEvent : public MapGenTool {
public:
    int GetEdageInfo(MapItemPos pos, eMapDir dir) override;
    void InitMapData() override;
    void SetStartPoint() override;
    void DesignPath() override;
    void SetEndPoint() override;
    void RangePowerInfo(const std::vector<int>& picks, std::vector<MapItemPtr>& eligible, SeededRandom* g) override;
    std::vector<int> DealSpecialInfo(const std::vector<MapItemPtr>& eligible, SeededRandom* g) override;

    void SetColor();
    void RestoreSavedShape() override;
    // The positions of a vertical line (a position may name no node).
    static std::vector<MapItemPos> GetPosInSameColumn(int x, int y);
    void changeAnySame(const std::vector<MapItemPos>& positions, SeededRandom* g);
    void SetStateHiden(const std::vector<MapItemPos>& positions);
    void ReRandomEvent(MapItemPos pos, const std::vector<eMapEventType>& seen, SeededRandom* g);
    void setBattleType();
    static bool ListHavePos(const std::vector<MapItemPos>& positions, MapItemPos pos);
    void SetMapBattleEventBattleOnly();
    int getNeedLevel(MapItemPos pos) const;

    // The enemy pools of the fights.
    static const std::vector<int>& FirstEnemyPool();
    static const std::vector<int>& SecondEnemyPool();
    // Hero fights and the boss; longer in a rune-map run whose map has more than six stars.
    static const std::vector<int>& HeroPool();
    static const std::vector<MapItemPos>& PlainFightCells();
    static const std::vector<MapItemPos>& HeroFightCells();

protected:
    // Steps 1 to 4: the grid, its shape and the drawn events with the vertical-line pass.
    void BuildFullGridWithEvents();
};

// Conquest runs: the challenge-event map with events from the conquest table (minimum counts first)
// and one battle only, the final boss from the same table.
class MapGenToolConquest : public MapGenToolChallengeEvent {
public:
    void InitMapData() override;
    void SetMapFinalBossBattleEventInfo();
};

// Peak runs: one row of five hero fights, the last the boss; no enemy is met twice in a run.
class MapGenToolPeek : public MapGenTool {
public:
    void InitMapData() override;
    // The row's colours and distances are fixed by position.
    void RestoreSavedShape() override {}
    void SetMapBattleEventBattleOnly(const std::vector<MapItemPtr>& row);
    int getNeedLevel(MapItemPos pos) const;

    static constexpr int PoolFirst = 4000;
    static constexpr int PoolLast = 4030;
};

}  // namespace Velmora
