/*
 * Covers conquest stages, the conquest store, dreamland loot and peak team awards. Conquest rows
 * are looked up by type and level through a static index, which the fixture resets before and
 * after each test. Finding a boss goes on from the conquest row to an event battle row, so both
 * tables are loaded together.
 */
#include "templates/TplSideModes.h"

#include <algorithm>

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplSideModesTest : public Test::SideTplFixture {
protected:
    void SetUp() override {
        SideTplFixture::SetUp();
        ::TplConquest::ResetIndex();
    }
    void TearDown() override {
        ::TplConquest::ResetIndex();
        SideTplFixture::TearDown();
    }
    // The rows cover the lookup cases between them: row 1 has extra boss teams, rows 2 and 3 share
    // type 1 level 2, and row 4 points at event battle 99, which is not in the second table.
    void LoadConquest() {
        Load({{"conquest", R"([
            {"id":1,"type":1,"level":1,"bossTeam":10,"bossOtherTeam":[11,12],"bossId":[9001,9002,9003],
             "reward":[[1,100],[5,2]],"bossSummons":[[301,302],[303]],
             "randomEvent":{"EventIds":[3,5],"Weights":[0.25,0.75],"MinNums":[1,2]}},
            {"id":2,"type":1,"level":2,"bossTeam":10},
            {"id":3,"type":1,"level":2,"bossTeam":11,"bossOtherTeam":[]},
            {"id":4,"type":2,"level":1,"bossTeam":99}])"},
              {"event_battle", R"([{"id":10,"name":"a","npc1":1,"npc3":100},{"id":11,"npc3":110},{"id":12,"npc3":120}])"}});
    }
};

TEST_F(TplSideModesTest, ConquestRowsAndIndex) {
    LoadConquest();
    auto row = ::TplConquest::GetTpl(1, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->randomEvent.EventIds, (std::vector<int>{3, 5}));
    EXPECT_EQ(row->randomEvent.Weights, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(row->randomEvent.MinNums, (std::vector<int>{1, 2}));
    EXPECT_EQ(row->bossSummons, (std::vector<std::vector<int>>{{301, 302}, {303}}));
    // Two rows of type 1 level 2: the later wins and the level counts once.
    EXPECT_EQ(::TplConquest::GetTpl(1, 2)->id, 3);
    EXPECT_EQ(::TplConquest::GetConquestTypeMaxLv(1), 2);
    // A type with no rows reports 10 as its highest level, not 0.
    EXPECT_EQ(::TplConquest::GetConquestTypeMaxLv(7), 10);
    EXPECT_FALSE(::TplConquest::GetTpl(2, 2));
}

// The order matters because the later of two rows with the same type and level wins. Built from
// the reversed list, the index would give row 2 instead of row 3. The reversal has to come before
// the first GetTpl, as that call builds the index.
TEST_F(TplSideModesTest, ConquestIndexFollowsFileOrder) {
    LoadConquest();
    // A screen reorders the shared list of all rows; the index is still built in file order.
    auto all = TplTool::Instance().GetTplDatas(eTplType::Conquest);
    std::reverse(all->begin(), all->end());
    EXPECT_EQ(::TplConquest::GetTpl(1, 2)->id, 3);
}

// Changing the returned list must not reach the row, which the other callers share.
TEST_F(TplSideModesTest, ConquestRewardIsACopy) {
    LoadConquest();
    auto row = ::TplConquest::GetTpl(1, 1);
    auto r = row->GetReward();
    r[0][1] = 7;
    EXPECT_EQ(row->GetReward()[0][1], 100);
}

// Part 1 uses bossTeam and later parts use bossOtherTeam from its start, so part 3 is team 12. The
// result is that event battle's npc3: 10, 11 and 12 give 100, 110 and 120. With no other teams,
// part 2 falls back to bossTeam.
TEST_F(TplSideModesTest, GetBossByPart) {
    LoadConquest();
    auto withParts = ::TplConquest::GetTpl(1, 1);
    EXPECT_EQ(withParts->GetBoss(1), 100);
    EXPECT_EQ(withParts->GetBoss(2), 110);
    EXPECT_EQ(withParts->GetBoss(3), 120);
    auto noParts = ::TplConquest::GetTpl(1, 2);
    EXPECT_EQ(noParts->GetBoss(2), 110);  // empty bossOtherTeam: bossTeam 11

    Engine::LogCapture log;
    EXPECT_EQ(withParts->GetBoss(4), 0);   // beyond bossOtherTeam
    EXPECT_EQ(withParts->GetBoss(0), 0);
    EXPECT_EQ(::TplConquest::GetTpl(2, 1)->GetBoss(1), 0);  // event battle 99 missing
    // Each of the three failures returns 0 and logs one error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
}

// Whether purchases are limited depends on the type: type 1 is not sold out at 99 bought with num
// 1. For types 2 and 3 the bought count is held against num, so 2 of 2 is sold out and 1 of 2 is
// not.
TEST_F(TplSideModesTest, ConquestStore) {
    std::map<int, int> bought{{1, 99}, {2, 2}, {3, 1}};
    TplSideHooks().BuyConquestItemCount = [&](int id) { return bought[id]; };
    Load({{"conquest_store", R"([{"id":1,"items":[30,5],"type":1,"num":1,"coinType":1,"price":10},
                                {"id":2,"items":[31,1],"type":3,"num":2},{"id":3,"items":[32],"type":2,"num":2}])"}});
    auto all = ::TplConquestStore::GetAllItem();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->item(), 30);
    EXPECT_EQ(all[0]->count(), 5);
    EXPECT_FALSE(all[0]->IsSoldOut());  // no limit
    EXPECT_TRUE(all[1]->IsSoldOut());
    EXPECT_FALSE(all[2]->IsSoldOut());
    Engine::LogCapture log;
    // Row 3 lists an item without an amount, so the count is 0 and an error is logged.
    EXPECT_EQ(::TplConquestStore::GetTpl(3)->count(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

// One class serves two loot tables, and the table type passed in selects which is read: id 2 has
// max 9 in one and 3 in the other.
TEST_F(TplSideModesTest, LootByKindAndPeakAwards) {
    Load({{"faction_dreamland_loot", R"([{"id":2,"star":2,"prob1":0.1,"min":5,"max":9}])"},
          {"rune_dreamland_loot", R"([{"id":2,"min":1,"max":3}])"},
          {"peak_team_awards", R"([{"id":1,"count":3,"items":[[1,50]]}])"}});
    EXPECT_EQ(TplFactionDreamlandLoot::GetTpl(eTplType::FactionDreamlandLoot, 2)->max, 9);
    EXPECT_DOUBLE_EQ(TplFactionDreamlandLoot::GetTpl(eTplType::FactionDreamlandLoot, 2)->prob1, 0.1);
    EXPECT_EQ(TplFactionDreamlandLoot::GetTpl(eTplType::RuneDreamlandLoot, 2)->max, 3);
    EXPECT_FALSE(TplFactionDreamlandLoot::GetTpl(eTplType::RuneDreamlandLoot, 3));
    auto peak = TplPeakTeamAwards::getTpl(1);
    ASSERT_TRUE(peak);
    EXPECT_EQ(peak->count, 3);
    EXPECT_EQ(peak->items, (std::vector<std::vector<int>>{{1, 50}}));
}

}  // namespace
}  // namespace Velmora
