// The weighted draw of event types, the conquest minimums and the event prototypes.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "map/MapTestKit.h"

namespace Velmora::Test {
namespace {

using T = eMapEventType;

// Runs the draws against the shared generator with a run kept in the fixture. ResetFloor builds
// the weight tables from that run, so a test calls it, or Reset with a run of its own, before it
// draws. Hooks that shape the tables must be in place before that call. Draws then spend weight,
// and the tests read the tables back through Keys and Weight.
class MapEventDrawTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        run = Run(1, 1, 0);  // two main heroes
    }
    MapEventGenMng& gen() { return MapEventGenMng::Instance(); }
    void ResetFloor() { gen().Reset(run.get()); }
    template <class Table>
    std::vector<T> Keys(const Table& w) {
        return w.Keys();
    }
    // A type that is not in the table gives -1, so 0 can stand for a type that is listed but
    // weighs nothing.
    float Weight(T t) {
        const float* w = gen().dicNowRangeInfo.Find(t);
        return w ? *w : -1.0f;
    }
    std::shared_ptr<MapRunInfo> run;
};

TEST_F(MapEventDrawTest, OrdinaryWeightsInTableOrder) {
    ResetFloor();
    const std::vector<T> base = {T::Fighting, T::RangeHero,  T::BusinessPeople, T::Corpse,   T::Tent,  T::TreasureBox,
                                 T::ForgetWater, T::Cave, T::MysteryMan,     T::Oblivion, T::HeTong};
    EXPECT_EQ(Keys(gen().dicBaseRange), base);
    auto now = base;
    // The main hero's weight depends on the run, so it is appended to the current table and is
    // absent from the base table.
    now.push_back(T::MainHero);
    EXPECT_EQ(Keys(gen().dicNowRangeInfo), now);
    EXPECT_EQ(Weight(T::MainHero), 1.0f);
    EXPECT_EQ(Weight(T::TreasureBox), 1.5f);
    EXPECT_EQ(Weight(T::Corpse), 2.0f);

    MapHooks().HaveMapAffixValue = [](int t) { return t == 29; };
    MapHooks().HaveRunWeapon = [](int w) { return w == 15; };
    // Run 99 leaves the main hero listed with weight 0 instead of removing it, while the water is
    // taken out of the table altogether. Weapon 15 appends Heishang to the current table and
    // leaves the base table as it was.
    auto noHeroes = Run(99, 1, 0);
    gen().Reset(noHeroes.get());
    EXPECT_FALSE(gen().dicNowRangeInfo.ContainsKey(T::ForgetWater));
    EXPECT_EQ(Weight(T::MainHero), 0.0f);
    EXPECT_EQ(Keys(gen().dicNowRangeInfo).back(), T::Heishang);
    EXPECT_FALSE(gen().dicBaseRange.ContainsKey(T::Heishang));
}

TEST_F(MapEventDrawTest, ChallengeWeights) {
    MapHooks().IsChallengeEvent = [](int) { return true; };
    // The hook has to answer before the reset, because the reset chooses which list of types to
    // load. The cave weighs 4 here against 2 in the ordinary table.
    ResetFloor();
    EXPECT_EQ(Keys(gen().dicNowRangeInfo),
              (std::vector<T>{T::BusinessPeople, T::TreasureBox, T::ForgetWater, T::Cave, T::MysteryMan, T::Oblivion,
                              T::ChestMiJi, T::ChestMiJiLegend, T::ChestEquip}));
    EXPECT_EQ(Weight(T::Cave), 4.0f);
}

TEST_F(MapEventDrawTest, TargetFallsOnTheRunningTotalsStrictly) {
    // Running totals of the ordinary table with two main heroes:
    // 1 2 3 5 6 7.5 8.5 10.5 11.5 12.5 13.5 14.5
    struct Case {
        double sample;
        T expected;
    };
    // The target is the sample times the total of 14.5, and the first type whose running total is
    // greater than the target wins. A target of 4.999 lies between 3 and 5, the corpse's share,
    // while exactly 5 already belongs to the tent.
    const Case cases[] = {
        {0.0, T::Fighting},
        {1.0 / 14.5, T::RangeHero},        // target exactly 1: the next type
        {4.999 / 14.5, T::Corpse},
        {5.0 / 14.5, T::Tent},
        {7.4999 / 14.5, T::TreasureBox},
        {7.5 / 14.5, T::ForgetWater},
        {13.0 / 14.5, T::HeTong},
        {14.0 / 14.5, T::MainHero},
        {0.9999999, T::MainHero},
    };
    for (const auto& c : cases) {
        // A draw takes weight from the type it picks, so without a fresh table the totals behind
        // the next case would no longer be 14.5.
        ResetFloor();
        ScriptedSeeded g;
        g.Doubles({c.sample});
        EXPECT_EQ(gen().RangeEvent(&g, nullptr), c.expected) << c.sample;
        EXPECT_EQ(g.calls, std::vector<std::string>{"NextDouble"});
    }
}

TEST_F(MapEventDrawTest, ADrawSpendsOneOfItsTypesWeight) {
    ResetFloor();
    ScriptedSeeded g;
    // The divisors follow the shrinking total: 14.5, then 13.5 once the tent's 1 is spent, then
    // 12.5 after the treasure box loses 1 of its 1.5. The last target, 5.25, falls in the half
    // that the box has left, between 5 and 5.5.
    g.Doubles({5.5 / 14.5, 5.5 / 13.5, 5.25 / 12.5});
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::Tent);
    EXPECT_EQ(Weight(T::Tent), 0.0f);
    EXPECT_EQ(gen().dicBaseRange.At(T::Tent), 1.0f);
    // Tent now weighs nothing: 5.5 falls into the treasure box's share.
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::TreasureBox);
    EXPECT_EQ(Weight(T::TreasureBox), 0.5f);
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::TreasureBox);
    // Half a point was left and a draw costs one, so the weight stops at 0 and does not turn
    // negative.
    EXPECT_EQ(Weight(T::TreasureBox), 0.0f);
}

TEST_F(MapEventDrawTest, ExcludedTypesWeighNothing) {
    ResetFloor();
    ScriptedSeeded g;
    // Without the corpse the total is 12.5; a target of 3 passes over it to the tent.
    g.Doubles({3.0 / 12.5});
    const std::vector<T> excluded = {T::Corpse, T::Stele};
    EXPECT_EQ(gen().RangeEvent(&g, &excluded), T::Tent);
    // Exclusion lasts for the one draw: the corpse keeps its stored weight, and naming a type the
    // table lacks does not add it.
    EXPECT_EQ(Weight(T::Corpse), 2.0f);
    EXPECT_FALSE(gen().dicNowRangeInfo.ContainsKey(T::Stele));
}

TEST_F(MapEventDrawTest, WithoutAGeneratorTheEngineRandomDecides) {
    ResetFloor();
    auto scripted = std::make_shared<Engine::ScriptedRandom>();
    // Half of 14.5 is 7.25, inside the treasure box's share from 6 to 7.5.
    scripted->QueueFloat(0.5f);  // 7.25
    Engine::ScopedRandomSource source(scripted);
    EXPECT_EQ(gen().RangeEvent(nullptr, nullptr), T::TreasureBox);
}

TEST_F(MapEventDrawTest, NothingLeftToDraw) {
    ResetFloor();
    // The keys stay and just their weights go to 0. The total and the target are then 0, no
    // running total is greater than the target, and the draw ends with None.
    for (auto& [type, weight] : gen().dicNowRangeInfo) weight = 0.0f;
    ScriptedSeeded g;
    g.Doubles({0.3});
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::None);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Debug, "没有随机到事件"));
    g.Doubles({0.3});
    EXPECT_FALSE(gen().RangeEventInfo(&g, nullptr));
}

TEST_F(MapEventDrawTest, AShownHeTongIsDrawnAgain) {
    ResetFloor();
    MapHooks().ShowedHeTong = [] { return true; };
    ScriptedSeeded g;
    // The first sample lands on the HeTong, between 12.5 and 13.5. As one was already shown, a
    // second sample is used, and 0.0 gives the first type. The rejected draw still costs the
    // HeTong its weight.
    g.Doubles({13.0 / 14.5, 0.0});
    MapEventPtr e = gen().RangeEventInfo(&g, nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Type, T::Fighting);
    EXPECT_EQ(Weight(T::HeTong), 0.0f);
    EXPECT_EQ(g.calls.size(), 2u);
}

TEST_F(MapEventDrawTest, AShownHeTongJoinsTheCallersExclusions) {
    ResetFloor();
    MapHooks().ShowedHeTong = [] { return true; };
    ScriptedSeeded g;
    // Without the corpse the running totals reach the HeTong between 10.5 and 11.5 of 12.5.
    g.Doubles({11.0 / 12.5, 0.0});
    // The list is passed by pointer and changed: the HeTong is appended to the caller's own
    // vector, so a caller that reuses the list goes on excluding it.
    std::vector<T> excluded = {T::Corpse};
    MapEventPtr e = gen().RangeEventInfo(&g, &excluded);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Type, T::Fighting);
    EXPECT_EQ(excluded, (std::vector<T>{T::Corpse, T::HeTong}));
}

TEST_F(MapEventDrawTest, GivenBackTypesGainOne) {
    ResetFloor();
    // A type listed twice gains twice, so the cave goes from 2 to 4 and the tent from 1 to 2.
    gen().AddBackEventInfo({T::Cave, T::Cave, T::Tent});
    EXPECT_EQ(Weight(T::Cave), 4.0f);
    EXPECT_EQ(Weight(T::Tent), 2.0f);
}

// Adds the conquest hooks after the base set-up. With them a reset also fills a table of owed
// counts, dicConquestMin, and RangeEvent serves those counts before it looks at the weights.
class MapConquestDrawTest : public MapEventDrawTest {
protected:
    void SetUp() override {
        MapEventDrawTest::SetUp();
        MapHooks().IsConquest = [] { return true; };
        MapHooks().IsChallengeEvent = [](int) { return true; };
        MapHooks().ConquestTypeId = [] { return 1; };
    }
    // Replaces the run before the reset, since the difficulty is given when the run is made. The
    // fraction is dropped: 2.7 selects level 2.
    void Floor(float diff) {
        run = std::make_shared<MapRunInfo>(1, 1, 0, diff);
        ResetFloor();
    }
};

TEST_F(MapConquestDrawTest, MinimumCountsAreDrawnFirst) {
    Floor(2.7f);  // level 2: cave 2, mystery man 1, treasure box 0 owed
    EXPECT_EQ(Keys(gen().dicNowRangeInfo), (std::vector<T>{T::Cave, T::MysteryMan, T::TreasureBox}));
    ScriptedSeeded g;
    // Whole numbers serve the owed counts, with an upper bound one above what is still owed: 3
    // owed gives Next(1,4), then 2 and 1. The double is kept for the weighted draw that follows.
    g.Ints({3, 1, 1}).Doubles({0.9});
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::MysteryMan);  // 3 of 1..3: past the cave's 2
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::Cave);
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::Cave);
    // Serving an owed count leaves the weights alone, so the later total is still 2 + 1 + 0.5 =
    // 3.5.
    EXPECT_EQ(Weight(T::Cave), 2.0f);
    EXPECT_EQ(Weight(T::MysteryMan), 1.0f);
    // A type leaves the table when its last owed count is served. The treasure box was listed with
    // 0 owed, was not served, and so stays.
    EXPECT_EQ(Keys(gen().dicConquestMin), std::vector<T>{T::TreasureBox});
    // Only then do the weights apply: 0.9 x 3.5 = 3.15 is the treasure box's.
    EXPECT_EQ(gen().RangeEvent(&g, nullptr), T::TreasureBox);
    EXPECT_EQ(g.calls, (std::vector<std::string>{"Next(1,4)", "Next(1,3)", "Next(1,2)", "NextDouble"}));
}

TEST_F(MapConquestDrawTest, ExcludedMinimumsAreSkipped) {
    Floor(2.0f);
    ScriptedSeeded g;
    // With the cave excluded, just the mystery man's single count is left, which narrows the range
    // to Next(1,2).
    g.Ints({1});
    const std::vector<T> noCave = {T::Cave};
    EXPECT_EQ(gen().RangeEvent(&g, &noCave), T::MysteryMan);
    EXPECT_EQ(g.calls, std::vector<std::string>{"Next(1,2)"});
}

TEST_F(MapConquestDrawTest, OwedCountsOutliveTheFloorAndFreedSlotsAreReused) {
    Floor(2.0f);
    ScriptedSeeded g;
    g.Ints({3, 1, 1});
    gen().RangeEvent(&g, nullptr);  // mystery man: its slot is freed
    gen().RangeEvent(&g, nullptr);
    gen().RangeEvent(&g, nullptr);  // cave: freed last, so taken first
    Floor(3.0f);  // level 3 lists three types but two counts: the shortest list decides
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "unequal length"));
    // The slots were cave, mystery man, treasure box. The mystery man's was freed first and the
    // cave's last, so the new mystery man goes into the cave's old slot and ChestMiJi into the
    // next. The treasure box is left over from the floor before.
    EXPECT_EQ(Keys(gen().dicConquestMin), (std::vector<T>{T::MysteryMan, T::ChestMiJi, T::TreasureBox}));
    EXPECT_EQ(Keys(gen().dicNowRangeInfo), (std::vector<T>{T::MysteryMan, T::ChestMiJi}));

    MapHooks().HaveRunWeapon = [](int w) { return w == 15; };
    Floor(3.0f);
    EXPECT_EQ(Keys(gen().dicNowRangeInfo).back(), T::Heishang);
}

using MapPrototypeTest = MapFixture;

TEST_F(MapPrototypeTest, PrototypesAreAlwaysHandedOutAsCopies) {
    auto& load = MapEventLoadMng::Instance();
    MapEventPtr first = load.GetDate(T::Fighting);
    MapEventPtr second = load.GetDate(T::Fighting);
    ASSERT_TRUE(first && second);
    // Find gives the stored prototype itself, which is what the two copies are compared with by
    // address.
    const MapEventPtr* stored = load.dicAllEvent().Find(T::Fighting);
    ASSERT_TRUE(stored);
    EXPECT_NE(first, *stored);
    EXPECT_NE(first, second);
    first->SetState(eMapEventState::FinishSusNoClick);
    first->FinshCount = 3;
    EXPECT_EQ(load.GetDate(T::Fighting)->State, eMapEventState::NoOpen);
    EXPECT_EQ(load.GetDate(T::Fighting)->FinshCount, 0);

    MapEventPtr cave = load.GetDate(T::Cave);
    ASSERT_TRUE(cave);
    EXPECT_NE(cave, *load.dicAllEvent().Find(T::Cave));
    EXPECT_EQ(cave->ListDesc, (*load.dicAllEvent().Find(T::Cave))->ListDesc);
}

TEST_F(MapPrototypeTest, MissingPrototypes) {
    auto& load = MapEventLoadMng::Instance();
    EXPECT_FALSE(load.GetDate(T::Stele));
    EXPECT_FALSE(load.GetDate(static_cast<T>(55)));
    EXPECT_FALSE(load.GetDate(T::None));
    // None returns null without a message. A value without a name is reported by its number.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"没有类型: Stele的事件数据", "没有类型: 55的事件数据"}));
}

TEST_F(MapPrototypeTest, FreshEventsOfAType) {
    auto& gen = MapEventGenMng::Instance();
    auto& load = MapEventLoadMng::Instance();
    // These pointers are the stored prototypes, so the options added here reach the events copied
    // from them afterwards.
    MapEventPtr caveProto = *load.dicAllEvent().Find(T::Cave);
    caveProto->AddSelect(std::make_shared<MapEventSelectData>()).AddSelect(std::make_shared<MapEventSelectData>());
    MapEventPtr altarProto = *load.dicAllEvent().Find(T::Altar);
    altarProto->AddSelect(std::make_shared<MapEventSelectData>());

    MapEventPtr cave = gen.GetEvent(T::Cave);
    EXPECT_EQ(cave->ListAllSelectData.size(), 2u);
    EXPECT_EQ(cave->ListCurSelectData.size(), 2u);
    MapEventPtr altar = gen.getAltarEvent();
    EXPECT_EQ(altar->Type, T::Altar);
    // The altar starts with no current options although its prototype has one, through
    // getAltarEvent and through GetEvent alike. The cave has its options copied into both lists.
    EXPECT_EQ(altar->ListCurSelectData.size(), 0u);
    EXPECT_EQ(gen.GetEvent(T::Altar)->ListCurSelectData.size(), 0u);

    MapEventPtr boss = gen.GetEvent(T::Boss);
    EXPECT_EQ(boss->Type, T::Boss);
    EXPECT_EQ(boss->State, eMapEventState::NoOpen);
    EXPECT_FALSE(boss->BattleInfo);
    EXPECT_FALSE(gen.GetEvent(T::None));
    EXPECT_FALSE(gen.GetEvent(T::Stele));
}

}  // namespace
}  // namespace Velmora::Test
