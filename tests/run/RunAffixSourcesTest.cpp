// The challenge runs' affix sources: the daily draw, the faction draws floor by floor and the special
// affix of deep floors.
#include <gtest/gtest.h>

#include "core/QTool.h"
#include "core/SeededRandom.h"
#include "player/PlayerRecords.h"
#include "run/RunAffixSources.h"
#include "run/RunRecords.h"
#include "templates/TplMap.h"
#include "DreamMapTestKit.h"

namespace Velmora::Test {
namespace {

// Checks where the affixes of challenge runs come from: a daily draw, a faction draw per floor,
// and a special affix computed from the floor. The fixture writes a small affix table, loads it,
// and then installs the sources. Fixed seeds make the draws repeatable, so the tests run the same
// generator alongside and compare ids. The faction draw also depends on the run player's state,
// which the tests change directly.
class RunAffixSourcesTest : public RunCtlFixture {
protected:
    void SetUp() override {
        RunCtlFixture::SetUp();
        Write("tpl_map_affix.json", R"([
            {"id": 25, "desc": "不回血", "type": 2, "isBuff": 0, "value": 1},
            {"id": 101, "desc": "b1", "type": 1, "isBuff": 1, "value": 1, "mode": [1]},
            {"id": 102, "desc": "b2", "type": 1, "isBuff": 1, "value": 2, "mode": [1]},
            {"id": 111, "desc": "d1", "type": 1, "isBuff": 0, "value": 3, "mode": [1]},
            {"id": 112, "desc": "d2", "type": 1, "isBuff": 0, "value": 4, "mode": [1]},
            {"id": 113, "desc": "d3", "type": 1, "isBuff": 0, "value": 5, "mode": [1], "dreamland": [1]},
            {"id": 201, "desc": "f1", "type": 2, "isBuff": 0, "value": 1, "mode": [2]},
            {"id": 202, "desc": "f2", "type": 2, "isBuff": 1, "value": 1, "mode": [2]},
            {"id": 52, "desc": "f3", "type": 1, "isBuff": 0, "value": 1, "mode": [2]},
            {"id": 53, "desc": "f4", "type": 1, "isBuff": 0, "value": 1, "mode": [2]},
            {"id": 211, "desc": "f5", "type": 1, "isBuff": 1, "value": 1, "mode": [2]},
            {"id": 301, "desc": "sX", "type": 1, "isBuff": 0, "value": 0, "mode": [0]}])");
        ASSERT_TRUE(LoadTemplateFolder(folder_.string()));
        InstallRunAffixSources();
        faction.DreamlandId = 1;
        faction.Seed = 987654321;
    }
    // The ids keep the table's order, which the tests rely on: the daily buff comes first and the
    // special affix of a faction run last.
    static std::vector<int> Ids(const AffixTable& t) {
        std::vector<int> ids;
        for (const auto& [id, row] : t) ids.push_back(id);
        return ids;
    }
    FactionDreamlandModel faction;
};

// The daily draw uses the rows of mode 1: one of the two buffs and the debuffs the area allows.
// Area 1 bars row 113 and gets 1 + 2 = 3 rows; area 2 gets 1 + 3 = 4.
TEST_F(RunAffixSourcesTest, TheDailyDrawIsOneBuffAndTheAreasDebuffs) {
    DailyDreamlandModel daily;
    daily.data = std::make_shared<Json::Value>(Json::Value::parse(R"({"DreamlandId": 1, "Seed": 4242})"));
    const AffixTable table = DailyMapAffix(daily, 1);
    SeededRandom r = QTool::GetRandom(4242);
    // The buff has to be the generator's first draw. Drawing something else before it would shift
    // the result for the same seed.
    const int buff = QTool::RangeInt(2, &r) == 0 ? 101 : 102;
    std::vector<int> ids = Ids(table);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], buff);
    // The debuffs may come in any order, so only the part after the buff is sorted.
    std::sort(ids.begin() + 1, ids.end());
    EXPECT_EQ(ids[1], 111);
    EXPECT_EQ(ids[2], 112) << "row 113 is barred from area 1";
    EXPECT_EQ(Ids(DailyMapAffix(daily, 1)), Ids(table));
    // Another area may draw the barred row.
    EXPECT_EQ(DailyMapAffix(daily, 2).Count(), 4u);
}

TEST_F(RunAffixSourcesTest, FactionDrawsFollowTheSeedFloorByFloorAndSkipWhatCannotApply) {
    EnterNormalRun();
    auto& half = *DreamPlayerMng::Instance().playerData;
    // Up to floor 3 there is no draw; floor 4 takes the generator's first number and floor 5 its
    // second.
    EXPECT_FALSE(RegenerateNextAffix(faction, 3));
    // The pool: type-2 debuffs, type-2 buffs, type-1 debuffs, type-1 buffs.
    std::vector<int> pool{201, 202, 52, 53, 211};
    // Index 3 is row 53. The pool must shrink before its size is taken, since that size bounds the
    // draws and so changes the row picked.
    if (half.GetHeros().empty()) pool.erase(pool.begin() + 3);  // no hero left to disable
    const int n = static_cast<int>(pool.size());
    SeededRandom r = QTool::GetRandom(faction.Seed);
    const int first = r.Next(n), second = r.Next(n);
    EXPECT_EQ(RegenerateNextAffix(faction, 4)->id, pool[static_cast<size_t>(first)]);
    EXPECT_EQ(RegenerateNextAffix(faction, 5)->id, pool[static_cast<size_t>(second)]);
    EXPECT_EQ(RegenerateNextAffix(faction, 5)->id, pool[static_cast<size_t>(second)]) << "the same draw again";

    // Row 211 is already held, and the weapon and hero lists leave rows 52 and 53 nothing more to
    // disable. Only 201 and 202 remain, whatever the floor draws.
    half.factionMapAffix = {211};
    half.disableWeaponList = {0, 1, 2};
    half.disableHeroList = half.GetHeros();
    for (int floor = 4; floor < 30; ++floor) {
        auto a = RegenerateNextAffix(faction, floor);
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->id == 201 || a->id == 202) << floor << ": " << a->id;
    }
}

// The value is 15 x (floor - 3): 15 on floor 4, 15 x 9 = 135 on floor 12, and no affix up to floor
// 3. The template keeps its 0, so the result has to be a separate object; writing into the shared
// row would alter later look-ups.
TEST_F(RunAffixSourcesTest, TheSpecialAffixGrowsWithTheFloorWithoutTouchingItsRow) {
    EXPECT_FALSE(GetSpecialAffix(1, 3));
    EXPECT_FLOAT_EQ(GetSpecialAffix(1, 4)->value, 15.0f);
    EXPECT_FLOAT_EQ(GetSpecialAffix(1, 12)->value, 135.0f);
    EXPECT_FLOAT_EQ(TplMapAffix::GetTpl(301)->value, 0.0f);
    // A peak floor's special affix is the same row, asked without an area.
    ASSERT_TRUE(DreamMapHooks().PeakSpecialAffix);
    EXPECT_FLOAT_EQ(DreamMapHooks().PeakSpecialAffix(5)->value, 30.0f);
    EXPECT_FALSE(DreamMapHooks().PeakSpecialAffix(2));
}

TEST_F(RunAffixSourcesTest, ALoadedFactionRunHasItsDrawnAffixesAndTheFloorsSpecialOne) {
    EXPECT_FALSE(FactionMapAffix(faction)) << "no run";
    EnterNormalRun();
    auto& half = *DreamPlayerMng::Instance().playerData;
    half.factionMapAffix = {52, 211};
    Mng().Info->CurFloor = 5;
    Mng().Info->Faction = std::make_shared<FactionDreamlandModel>(faction);
    // The drawn rows come in the order of the player's list, followed by the floor's special one.
    EXPECT_EQ(Ids(*FactionMapAffix(faction)), (std::vector<int>{52, 211, 301}));
    EXPECT_FLOAT_EQ(Mng().GetMapAffixValue(301), 30.0f);
    EXPECT_TRUE(Mng().HaveMapAffixValue(52));
    // The table follows the floor and the drawn list.
    Mng().Info->CurFloor = 6;
    // Floor and list are changed without telling the run, and the next question must already see
    // both: 15 x 3 = 45, and row 52 is gone.
    half.factionMapAffix = {211};
    EXPECT_FLOAT_EQ(Mng().GetMapAffixValue(301), 45.0f);
    EXPECT_FALSE(Mng().HaveMapAffixValue(52));
}

}  // namespace
}  // namespace Velmora::Test
