/*
 * Checks the sect templates: treasures, sect levels, donations, mysteries and hero fame. Some
 * lookups go straight to a loaded table by id, while others use static indexes built from the rows
 * on first use. Those indexes outlive the table registry, so the fixture clears them around each
 * test. Texts are checked both for placeholder replacement and for passing through the GetText
 * hook.
 */
#include "templates/TplSect.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplSectTest : public Test::SideTplFixture {
protected:
    // The indexes are cleared before a test loads its rows; otherwise a lookup could answer with
    // rows indexed by an earlier test in the same process.
    void SetUp() override {
        SideTplFixture::SetUp();
        ResetIndexes();
    }
    void TearDown() override {
        ResetIndexes();
        SideTplFixture::TearDown();
    }
    static void ResetIndexes() {
        TplSectTreasure1::ResetIndex();
        TplSectTreasure2::ResetIndex();
        TplSectLevel::ResetIndex();
    }
};

// The hook wraps its input in angle brackets, so the result shows that the two words are
// translated separately and then joined. Item and icon numbers are offsets from the id: 7 gives
// 60007 and 61007.
TEST_F(TplSectTest, TreasureTypeDescIdsAndIcon) {
    TplHooks().GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    Load({{"treasure", R"([{"id":7,"type":2,"name":"a","quality":3,"cost":40},{"id":8,"type":5}])"}});
    auto t = TplSectTreasure::GetTpl(7);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetTypeDesc(), "<秘境><秘宝>");
    EXPECT_EQ(t->GetItemId(), 60007);
    EXPECT_EQ(t->GetIcon(), (SpriteRef{AB::UnlessLoginSpriteItem, "61007"}));
    EXPECT_EQ(t->cost, 40);

    Engine::LogCapture log;
    // An unknown type gives an empty text and an error that names the type.
    EXPECT_EQ(TplSectTreasure::GetTpl(8)->GetTypeDesc(), "");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "type 5"));
}

// Rows are found by treasure id and star together, not by row id. A known treasure with another
// star finds nothing, as does an unknown treasure.
TEST_F(TplSectTest, PerStarRowsAndDescriptions) {
    Load({{"treasure_sect",
           R"([{"id":1,"treasureId":101,"star":2,"needFameLevel":1,"value":9,"desc":"x"},
               {"id":2,"treasureId":101,"star":2,"needFameLevel":3,"value":50,
                "desc":"fame [needFrameLevel] [needFameLevel] +[value] [value]"}])"},
          {"treasure_mystery", R"([{"id":1,"treasureId":201,"star":1,"lootTime":8,"lootIcons":33,"desc":"[lootTime]h"}])"}});
    auto s = TplSectTreasure1::GetTpl(101, 2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id, 2);  // the later row of a pair
    // Both [value] tokens are replaced, not only the first one.
    EXPECT_EQ(s->GetDesc(), "fame 3 [needFameLevel] +50 50");
    EXPECT_FALSE(TplSectTreasure1::GetTpl(101, 3));
    EXPECT_FALSE(TplSectTreasure1::GetTpl(102, 2));

    auto m = TplSectTreasure2::GetTpl(201, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetDesc(), "8h");
    EXPECT_FALSE(TplSectTreasure2::GetTpl(201, 2));
}

// The first lookup builds the index, and resetting TplTool does not drop it. The old row therefore
// stays valid and is still returned after a second loading, value 5 instead of 6. Only ResetIndex
// makes a later lookup see new rows.
TEST_F(TplSectTest, IndexOutlivesAReload) {
    Load({{"treasure_sect", R"([{"id":1,"treasureId":101,"star":1,"value":5}])"}});
    auto first = TplSectTreasure1::GetTpl(101, 1);
    ASSERT_TRUE(first);
    TplTool::ResetInstance();
    Load({{"treasure_sect", R"([{"id":1,"treasureId":101,"star":1,"value":6}])"}});
    auto again = TplSectTreasure1::GetTpl(101, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value, 5);  // built once per process, still the first loading's row
}

TEST_F(TplSectTest, SectLevels) {
    Load({{"sect_level", R"([{"id":1,"level":1,"exp":0,"viceMasterCount":1,"guardCount":2,"memberCount":20,"mysteryCount":1},
                            {"id":2,"level":2,"exp":100,"viceMasterCount":1,"guardCount":3,"memberCount":25,"mysteryCount":1},
                            {"id":3,"level":3,"exp":300,"viceMasterCount":2,"guardCount":4,"memberCount":30,"mysteryCount":2}])"}});
    // The index is zero-based while mysteryCount starts at 1: index 0 looks for a count of 1, held
    // by rows 1 and 2, and index 1 for a count of 2, first reached by row 3. Index 2 would need a
    // count of 3.
    ASSERT_TRUE(TplSectLevel::GetTarLevelByMysterIndex(0));
    EXPECT_EQ(TplSectLevel::GetTarLevelByMysterIndex(0)->id, 1);  // the first row of a count keeps the place
    EXPECT_EQ(TplSectLevel::GetTarLevelByMysterIndex(1)->id, 3);
    EXPECT_FALSE(TplSectLevel::GetTarLevelByMysterIndex(2));
    // The argument picks a column, 0 vice masters, 1 guards and 2 members, and the list holds that
    // column for the levels in order. Any other number tested, such as 5, gives an empty list.
    EXPECT_EQ(TplSectLevel::GetPeopleList(0), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(TplSectLevel::GetPeopleList(1), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(TplSectLevel::GetPeopleList(2), (std::vector<int>{20, 25, 30}));
    EXPECT_TRUE(TplSectLevel::GetPeopleList(5).empty());
    EXPECT_EQ(TplSectLevel::GetTpl(2)->exp, 100);
}

TEST_F(TplSectTest, DonationsByType) {
    Load({{"sect_donate", R"([{"id":1,"type":1,"quality":2,"count":5,"fameExp":10},{"id":2,"type":2},
                             {"id":3,"type":1,"quality":3}])"}});
    // Matching rows keep their file order, and a type without rows gives an empty list rather than
    // an error.
    auto rows = TplSectDonate::GetTpls(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->id, 1);
    EXPECT_EQ(rows[1]->id, 3);
    EXPECT_TRUE(TplSectDonate::GetTpls(4).empty());
}

TEST_F(TplSectTest, MysteryNames) {
    TplHooks().GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    Load({{"mystery", R"([{"id":1,"dreamlandId":2,"type":3,"lootIcons":[1,2]},{"id":2,"dreamlandId":9,"type":0}])"},
          {"mystery_level", R"([{"id":3,"level":2,"cost":120}])"}});
    auto m = TplSectMystery::GetTpl(1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetDreamName(), "<华山><秘境>");
    EXPECT_EQ(m->GetTypeName(), "<神兵><秘境>");
    EXPECT_EQ(m->lootIcons, (std::vector<int>{1, 2}));

    // Row 2 has both a dreamland and a type without a name, so each getter returns an empty text
    // and logs its own error, two in total.
    Engine::LogCapture log;
    auto bad = TplSectMystery::GetTpl(2);
    EXPECT_EQ(bad->GetDreamName(), "");
    EXPECT_EQ(bad->GetTypeName(), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);

    EXPECT_EQ(TplSectMysteryLevel::GetTpl(3)->cost, 120);
}

TEST_F(TplSectTest, HeroFameLevels) {
    Load({{"sect_hero_level", R"([{"id":1,"exp":10},{"id":2,"exp":50},{"id":3,"exp":100}])"}});
    // The argument is accumulated experience, not an id. The row with the highest exp not above it
    // wins, so 99 still gives row 2 and exactly 100 gives row 3. Below the first threshold of 10
    // there is no row.
    EXPECT_FALSE(TplSectHeroLv::GetTpl(9));
    EXPECT_EQ(TplSectHeroLv::GetTpl(10)->id, 1);
    EXPECT_EQ(TplSectHeroLv::GetTpl(99)->id, 2);
    EXPECT_EQ(TplSectHeroLv::GetTpl(100)->id, 3);
    EXPECT_EQ(TplSectHeroLv::GetTplById(2)->exp, 50);
}

}  // namespace
}  // namespace Velmora
