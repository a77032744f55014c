// The events and battles placed on the nodes of a floor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "map/MapPrint.h"
#include "map/MapTestKit.h"
#include "templates/TplItem.h"

namespace Velmora::Test {
namespace {

using T = eMapEventType;

// Shared setup for the placing tests. They feed DealSpecialInfo with a scripted generator that
// returns queued numbers and records each call, so a test can fix which node gets which event and
// also check how many draws were made.
class MapPlacingTest : public MapFixture {
protected:
    // Seventeen fresh nodes standing for the eligible ones.
    static std::vector<MapItemPtr> Eligible() {
        std::vector<MapItemPtr> out;
        // Lays the nodes out in rows of five: index 7 becomes position (1, 2), index 16 becomes
        // (3, 1).
        for (int i = 0; i < 17; ++i) out.push_back(std::make_shared<MapItemData>(MapItemPos{i / 5, i % 5}));
        return out;
    }
    // An index without an event reads as None, so callers can compare types without checking for
    // null first.
    static T TypeAt(const std::vector<MapItemPtr>& nodes, int index) {
        const auto& e = nodes[index]->EventData;
        return e ? e->Type : T::None;
    }
    static std::vector<std::string> Draws(int n, const std::string& call) { return std::vector<std::string>(n, call); }
    static std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    MapGenTool tool;
    // Distinct picks 0..11 drawn as 16, 15, ... 5.
    const std::vector<int> picks12 = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5};
};

TEST_F(MapPlacingTest, WithoutTheOblivionShopElevenPicksAndADrug) {
    tool.Init(Run(1, 1, 5), false);
    auto nodes = Eligible();
    ScriptedSeeded g;
    // Eleven distinct picks need twelve draws here, because the second 16 is thrown away and drawn
    // again.
    g.Ints({16, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6});  // one repeat
    const std::vector<int> picks = tool.DealSpecialInfo(nodes, &g);
    EXPECT_EQ(g.calls, Draws(12, "Next(0,17)"));
    // The plain dreamland has no special event: pick 9 (node 7) is given back to the draw.
    EXPECT_EQ(picks, (std::vector<int>{16, 15, 14, 13, 12, 11, 10, 9, 8, 6}));
    // The kind depends on the place in the pick order, not on the node: picks 1 to 4 are fights, 5
    // to 7 heroes, 8 the hospital, 9 the merchant, 10 the special event and 11 the drug. With the
    // tenth dropped, node 6 moves up to the last place of the result and still gets the drug.
    const T expected[] = {T::Fighting, T::Fighting, T::Fighting, T::Fighting, T::RangeHero, T::RangeHero,
                          T::RangeHero, T::Hospital, T::BusinessPeople, T::Drug};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TypeAt(nodes, picks[i]), expected[i]) << i;
    EXPECT_EQ(TypeAt(nodes, 7), T::None);
}

TEST_F(MapPlacingTest, WithTheShopAnOddDrawMeansNoWeaponAndADrawnDrugOrOre) {
    MapHooks().HaveGood = [](int id) { return id == TplItem::obliShop; };
    tool.Init(Run(1, 1, 5), false);
    auto nodes = Eligible();
    ScriptedSeeded g;
    // Three groups of draws in a fixed order: the weapon roll, the eleven picks, then the roll
    // between drug and ore. The first value, 1, is odd and rules out the weapon; the last, 3, is
    // odd and gives ore.
    g.Ints({1}).Ints({16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6}).Ints({3});
    const std::vector<int> picks = tool.DealSpecialInfo(nodes, &g);
    EXPECT_EQ(g.calls, Cat(Cat({"Next(0,100)"}, Draws(11, "Next(0,17)")), {"Next(0,100)"}));
    // Eleven nodes were picked, but the one for the special event was given back, as this
    // dreamland has none.
    EXPECT_EQ(picks.size(), 10u);
    EXPECT_EQ(TypeAt(nodes, 6), T::Ore);
    for (const auto& n : nodes) EXPECT_FALSE(n->EventData && n->EventData->Type == T::WeaponItem);
}

TEST_F(MapPlacingTest, TheWeaponNodeComesWithAnEvenDrawAndAWeaponToGain) {
    struct Case {
        bool owned;
        bool maxStar;
        size_t picks;
    };
    // A weapon can be gained when it is not owned yet, or owned but below its highest star. Just
    // the third case, owned and at full star, drops the weapon node in spite of the even roll.
    for (const Case c : {Case{false, false, 11}, Case{true, false, 11}, Case{true, true, 10}}) {
        MapHooks().HaveGood = [](int id) { return id == TplItem::obliShop; };
        MapHooks().OwnsWeapon = [c](int) { return c.owned; };
        MapHooks().IsWeaponMaxStar = [c](int) { return c.maxStar; };
        MapGenTool gen;
        gen.Init(Run(1, 1, 5), false);
        auto nodes = Eligible();
        ScriptedSeeded g;
        // One more pick is scripted than is returned, since the special event's pick is given
        // back. With a weapon, twelve values 16 to 5 leave 11 picks, and node 5 takes the weapon;
        // without one, eleven values 16 to 6 leave 10.
        g.Ints({4}).Ints(std::vector<int>(picks12.begin(), picks12.begin() + static_cast<long>(c.picks) + 1)).Ints({0});
        const std::vector<int> picks = gen.DealSpecialInfo(nodes, &g);
        EXPECT_EQ(picks.size(), c.picks) << c.owned << c.maxStar;
        EXPECT_EQ(TypeAt(nodes, 6), T::Drug);
        EXPECT_EQ(TypeAt(nodes, 5), c.picks == 11 ? T::WeaponItem : T::None);
    }
}

TEST_F(MapPlacingTest, TheIceHouseStandsOnOddFloorsOnly) {
    for (int floor : {1, 2, 3}) {
        MapGenTool gen;
        gen.Init(Run(2, floor, 5), false);
        auto nodes = Eligible();
        ScriptedSeeded g;
        // Without the shop there is no weapon roll, so the picks come first in the script. Eleven
        // are drawn, and the twelfth value is spare.
        g.Ints(picks12);
        const std::vector<int> picks = gen.DealSpecialInfo(nodes, &g);
        const bool odd = floor % 2 == 1;
        EXPECT_EQ(picks.size(), odd ? 11u : 10u) << floor;
        // Node 7 is the tenth pick, the place of the special event. On floor 2 it is given back,
        // which also shortens the result from 11 to 10.
        EXPECT_EQ(TypeAt(nodes, 7), odd ? T::IceHouse : T::None) << floor;
    }
    MapGenTool bonfire;
    // Dreamland 4 has its special event on an even floor too, in the same place of the pick order.
    bonfire.Init(Run(4, 2, 5), false);
    auto nodes = Eligible();
    ScriptedSeeded g;
    g.Ints(picks12);
    bonfire.DealSpecialInfo(nodes, &g);
    ASSERT_EQ(TypeAt(nodes, 7), T::Bonfire);
    EXPECT_EQ(nodes[7]->EventData->State, eMapEventState::OpenHalf);
}

TEST_F(MapPlacingTest, NoHospitalAndNoPlainFightsUnderTheTwoAffixes) {
    // Both affixes are active together, so their effects are checked on the same floors.
    MapHooks().HaveMapAffixValue = [](int t) { return t == 28 || t == 26; };
    for (std::int64_t seed = 0; seed < 20; ++seed) {
        MapGenTool gen;
        gen.Init(Run(1, 1, seed), true);
        int heroes = 0;
        for (const auto& [pos, node] : gen.DicMapInfo()) {
            if (!node->Valid || !node->EventData) continue;
            EXPECT_NE(node->EventData->Type, T::Hospital);
            EXPECT_NE(node->EventData->Type, T::Fighting);
            if (node->EventData->Type == T::RangeHero) {
                ++heroes;
                ASSERT_TRUE(node->EventData->BattleInfo);
            }
        }
        // The usual placing has four plain fights, three heroes and one hospital. As 4 + 3 + 1 =
        // 8, at least that many heroes must stand on the floor when the first and last kinds are
        // ruled out.
        EXPECT_GE(heroes, 8) << seed;
    }
}

TEST_F(MapPlacingTest, EveryDrawnHeTongIsRecorded) {
    int recorded = 0;
    MapHooks().SetShowHeTong = [&recorded] { ++recorded; };
    int shown = 0;
    for (std::int64_t seed = 0; seed < 60; ++seed) {
        MapGenTool gen;
        gen.Init(Run(1, 1, seed), false);
        for (const auto& [pos, node] : gen.DicMapInfo())
            if (node->EventData && node->EventData->Type == T::HeTong) ++shown;
    }
    // Guards the comparison that follows: if no seed produced this event, 0 would equal 0 and
    // prove nothing.
    EXPECT_GT(shown, 0);
    EXPECT_EQ(recorded, shown);
}

TEST_F(MapPlacingTest, StartAndEndEvents) {
    tool.Init(Run(1, 1, 12), false);
    ASSERT_TRUE(tool.GetStartData()->EventData);
    EXPECT_EQ(tool.GetStartData()->EventData->Type, T::Altar);
    EXPECT_EQ(tool.GetStartData()->EventData->State, eMapEventState::Opened);
    const auto& boss = tool.GetEndData()->EventData;
    ASSERT_TRUE(boss && boss->BattleInfo);
    EXPECT_EQ(boss->Type, T::Boss);
    EXPECT_EQ(boss->BattleInfo->npcId, 1);
    EXPECT_EQ(boss->BattleInfo->level, 3);
    int withEvent = 0;
    for (const auto& [pos, node] : tool.DicMapInfo()) {
        // Cells taken off the floor must not carry an event, and they are left out of the count.
        if (!node->Valid) {
            EXPECT_FALSE(node->EventData);
            continue;
        }
        withEvent += node->EventData != nullptr;
        // Every kind that counts as a fight needs a battle record, the boss at the end included.
        if (node->EventData && TplMapEvent::IsFighting(node->EventData->Type)) {
            EXPECT_TRUE(node->EventData->BattleInfo) << pos.ToString();
        }
    }
    // Seventeen eligible nodes plus the start and the end: 17 + 2 = 19, so no cell of this floor
    // is left without an event.
    EXPECT_EQ(withEvent, 19);
}

TEST_F(MapPlacingTest, BossPayAndTheGoldCut) {
    MapHooks().bossAddExpNum = [] { return 0.5f; };
    ScriptedSeeded g;
    g.Ints({7});
    // The scripted 7 is the base gold. The drop of 21 is three times that, the same ratio as the
    // 1.5 x 2 applied to the exp, while goldMin and goldMax keep the plain range 5 to 10.
    auto boss = MapGenTool::getBattleInfo(1, 1, T::Boss, &g);
    EXPECT_EQ(g.calls, std::vector<std::string>{"Next(5,10)"});
    EXPECT_EQ(boss->exp, 30);  // ceil(1.5 x 2 x 10)
    EXPECT_EQ(boss->dropGold, 21);
    EXPECT_EQ(boss->goldMin, 5);
    EXPECT_EQ(boss->goldMax, 10);
    EXPECT_EQ(boss->level, 1);
    EXPECT_EQ(boss->GetNpcIds(), (std::vector<int>{301, 302, 0}));
    EXPECT_EQ(boss->eventType, T::Boss);

    MapHooks().GetMapAffixValue = [](int t) { return t == 21 ? 0.25f : 0.0f; };
    // 0.75 x 10 = 7.5 is rounded down.
    EXPECT_EQ(MapGenTool::ExtraGoldDeal(10), 7);
    g.Ints({7});
    // The cut applies to the finished drop and, separately, to both ends of the range: 21 becomes
    // 15, 5 becomes 3 (from 3.75) and 10 becomes 7 (from 7.5).
    auto cut = MapGenTool::getBattleInfo(1, 1, T::Boss, &g);
    EXPECT_EQ(cut->dropGold, 15);  // floor(0.75 x 21)
    EXPECT_EQ(cut->goldMin, 3);
    EXPECT_EQ(cut->goldMax, 7);

    ScriptedSeeded untouched;
    // With nothing to pay out at level 99, no number is drawn at all. This matters for repeatable
    // floors, since a needless draw would shift all later ones of the same generator.
    auto noDrop = MapGenTool::getBattleInfo(2, 99, T::Fighting, &untouched);
    EXPECT_TRUE(untouched.calls.empty());
    EXPECT_EQ(noDrop->dropGold, 0);
    EXPECT_EQ(noDrop->exp, 0);
    EXPECT_EQ(noDrop->goldMax, 0);
    EXPECT_EQ(noDrop->npcId, 2);
}

TEST_F(MapPlacingTest, HeroPicks) {
    std::vector<int> used;
    ScriptedSeeded g;
    g.Ints({1});
    // Index 1 of three candidates is 202, which is then added to the used list. That list belongs
    // to the caller and carries over to the next pick.
    EXPECT_EQ(MapGenTool::getHero(used, {201, 202, 201}, &g), 202);
    EXPECT_EQ(used, std::vector<int>{202});
    g.Ints({1});
    // Taking out the used 202 leaves 201, 201, hence the bound of 2 in the second recorded call.
    EXPECT_EQ(MapGenTool::getHero(used, {201, 202, 201}, &g), 201);  // 201 twice is still available twice
    EXPECT_EQ(g.calls, (std::vector<std::string>{"Next(0,3)", "Next(0,2)"}));
    g.calls.clear();
    EXPECT_EQ(MapGenTool::getHero(used, {201, 202}, &g), 201);  // all used: the first, no draw
    EXPECT_TRUE(g.calls.empty());
    // The fallback to the first hero adds nothing to the used list, so it holds no duplicates
    // here.
    EXPECT_EQ(used, (std::vector<int>{202, 201}));
    EXPECT_EQ(MapGenTool::getHero(used, {}, &g), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no hero to fight"));
}

TEST_F(MapPlacingTest, EnemyPickListsFromTheDreamland) {
    tool.Init(Run(1, 1, 4), false);
    // The repeated 203 is kept on purpose of the data: drawn by index, it comes up twice as often
    // as its neighbours.
    EXPECT_EQ(tool.CanRangeHero(), (std::vector<int>{201, 202, 203, 204, 203}));
    EXPECT_EQ(tool.CanCanMinions(), (std::vector<int>{1, 2, 3}));
}

// Replaces the events of a really generated floor with a chosen sequence and runs the battle step
// again, to see which level each place in the walking order receives.
class MapLevelQuotaTest : public MapPlacingTest {
protected:
    // The battle nodes in the order the battle step walks them.
    std::vector<MapItemPtr> BattleOrder() {
        std::vector<MapItemPtr> nodes;
        for (const auto& [pos, node] : tool.DicMapInfo())
            if (node->Valid && node != tool.GetStartData()) nodes.push_back(node);
        // An introsort does not keep equal distances in their former order. The helper must
        // therefore start from the same node order and use the same sort, or the expected levels
        // would land on other nodes.
        MapIntroSort(nodes, [](const MapItemPtr& a, const MapItemPtr& b) { return a->Distance < b->Distance; });
        return nodes;
    }
    // Needs at least as many battle nodes as kinds, because the second loop indexes the nodes by
    // kind.
    std::vector<int> LevelsAfter(const std::vector<T>& kinds) {
        auto order = BattleOrder();
        for (size_t i = 0; i < order.size(); ++i) {
            // Nodes beyond the list lose their event, so that none of the generated ones uses up a
            // level place.
            order[i]->SetEventData(i < kinds.size() ? MapEventGenMng::Instance().GetEvent(kinds[i]) : nullptr);
        }
        tool.SetMapBattleEvent();
        std::vector<int> levels;
        for (size_t i = 0; i < kinds.size(); ++i) {
            const auto& b = order[i]->EventData->BattleInfo;
            // -1 stands for an event without a battle and cannot be confused with a level.
            levels.push_back(b ? b->level : -1);
        }
        return levels;
    }
};

TEST_F(MapLevelQuotaTest, MainHeroesTakeALevelWithoutUsingThePlace) {
    tool.Init(Run(1, 1, 31), false);  // 3 fights of level 1, 3 of level 2, then level 3
    // The first MainHero gets level 1 and leaves all three places to the fights after it. The
    // second gets level 2, again for free. RangeHero, Fighting and SaveHuoBan then use up the
    // level-2 places, and the rest falls to level 3.
    const std::vector<T> kinds = {T::MainHero, T::Fighting,   T::Fighting, T::Fighting, T::MainHero, T::RangeHero,
                                  T::Fighting, T::SaveHuoBan, T::Fighting, T::Fighting};
    // The companion meeting has no battle but takes the last level-2 place.
    EXPECT_EQ(LevelsAfter(kinds), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, -1, 3, 3}));
}

TEST_F(MapLevelQuotaTest, ALevelBelowOneBecomesTheSecondLevel) {
    tool.Init(Run(1, 3, 31), false);  // level1 0 (x2), level2 4 (x2), level3 5
    // The first fight and the boss use the two level-1 places, but the fight's level 0 is raised
    // to 4 and the boss has level 5 regardless. The next two fights use the level-2 places, so the
    // last one reaches level 5. Had the boss taken no place, that last fight would still be at 4.
    EXPECT_EQ(LevelsAfter({T::Fighting, T::Boss, T::Fighting, T::Fighting, T::Fighting}),
              (std::vector<int>{4, 5, 4, 4, 5}));
}

TEST_F(MapPlacingTest, EmptyEnemyListsPlaceNoBattle) {
    MapGenTool gen;
    gen.Init(Run(99, 1, 4), false);  // no dreamland template
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no dreamland template"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no enemy group for a plain fight"));
    for (const auto& [pos, node] : gen.DicMapInfo())
        if (node->EventData && node->EventData->Type == T::Fighting) {
            // The event itself stays on the node; just its battle is absent. Code that reads such
            // a node has to allow for that.
            EXPECT_FALSE(node->EventData->BattleInfo);
        }
    // The boss does not depend on the enemy lists of the dreamland, so even this floor has a fight
    // at its end.
    ASSERT_TRUE(gen.GetEndData()->EventData->BattleInfo);
}

TEST_F(MapPlacingTest, AWholeFloorMatchesItsSnapshot) {
    tool.Init(Run(4, 2, 20261226), false);
    const std::string actual = DescribeFloor(tool);
    MapGenTool again;
    again.Init(Run(4, 2, 20261226), false);
    // Repeatability is checked before the stored file comes into play, so a generator that varies
    // from run to run is told apart from one whose result has changed.
    EXPECT_EQ(DescribeFloor(again), actual);

    const std::string path = MapFixtureDir() + "/floor_d4_f2_s20261226.txt";
    // With the variable set, the file is rewritten and then read back, so the comparison below
    // passes by itself. The temporary stream closes at the end of the statement, which puts the
    // text on file before it is opened for reading.
    if (std::getenv("VELMORA_WRITE_SNAPSHOTS")) std::ofstream(path) << actual;
    std::ifstream in(path);
    std::stringstream golden;
    golden << in.rdbuf();
    // A snapshot file that cannot be opened gives an empty text and so a failure, not a skipped
    // check.
    EXPECT_EQ(golden.str(), actual) << "snapshot " << path;
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Velmora::Test
