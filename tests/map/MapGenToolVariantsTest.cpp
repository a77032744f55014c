// Challenge-event, conquest and peak floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "map/MapGenToolVariants.h"
#include "map/MapPrint.h"
#include "map/MapTestKit.h"

namespace Velmora::Test {
namespace {

using T = eMapEventType;
using S = eMapEventState;

// Debug lines of ten thousand floors are of no interest here.
struct QuietDebug {
    // The old level is read in the initializer list, before the body raises the minimum. The
    // destructor can then put it back even when an ASSERT macro returns from the test early.
    QuietDebug() : previous(Engine::Log::MinLevel()) { Engine::Log::SetMinLevel(Engine::LogLevel::Warning); }
    ~QuietDebug() { Engine::Log::SetMinLevel(previous); }
    Engine::LogLevel previous;
};

// Compares text with a stored file. With VELMORA_WRITE_SNAPSHOTS set, the file is written first
// and then read back, so such a run accepts whatever the code produced. A file that can't be
// opened reads as empty text and fails against non-empty output.
void ExpectSnapshot(const std::string& name, const std::string& actual) {
    const std::string path = MapFixtureDir() + "/" + name;
    // The temporary stream closes at the end of this statement, so its text is on disk before the
    // read below opens the same path.
    if (std::getenv("VELMORA_WRITE_SNAPSHOTS")) std::ofstream(path) << actual;
    std::ifstream in(path);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), actual) << "snapshot " << path;
}

// Selects the kind of run by replacing hooks, which the generators consult when they build a
// floor. Each helper sets only the hooks it names and leaves the others alone, so a test that
// changes variant halfway resets the services first.
class VariantFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        ChallengeRun(false, std::nullopt);
    }
    // A faction run, or a rune-map run with its map's star.
    void ChallengeRun(bool runeMap, std::optional<int> star) {
        // Kind 0 holds for any challenge run, kind 2 only on a rune map. The arguments are
        // captured by value because the hook outlives this call.
        MapHooks().IsChallengeEvent = [runeMap](int kind) { return kind == 0 || (kind == 2 && runeMap); };
        MapHooks().RunMapStar = [star] { return star; };
    }
    void ConquestRun(int seasonType) {
        MapHooks().IsConquest = [] { return true; };
        MapHooks().IsChallengeEvent = [](int kind) { return kind == 0; };
        MapHooks().ConquestTypeId = [seasonType] { return seasonType; };
    }
    // Both list hooks work on the fixture's peakIds, so what one floor stores is what the next
    // floor reads, even across different tool objects.
    void PeakRun() {
        MapHooks().IsChallengeEvent = [](int) { return false; };
        MapHooks().isPeak = [] { return true; };
        MapHooks().GetPeakBattleId = [this] { return peakIds; };
        MapHooks().SetPeakBattleId = [this](std::vector<int> ids) { peakIds = std::move(ids); };
    }
    static std::shared_ptr<MapRunInfo> Conquest(int floor, std::int64_t seed, float diff) {
        return std::make_shared<MapRunInfo>(1, floor, seed, diff);
    }
    static std::vector<MapItemPtr> Nodes(const MapGenTool& tool) {
        std::vector<MapItemPtr> out;
        for (const auto& [pos, node] : tool.DicMapInfo()) out.push_back(node);
        return out;
    }
    // Gives None both for a missing cell and for a cell without an event, so a failed comparison
    // doesn't dereference null.
    static T TypeAt(const MapGenTool& tool, MapItemPos p) {
        auto node = tool.GetItemData(p);
        return node && node->EventData ? node->EventData->Type : T::None;
    }
    // Enemy ids stored by the peak run so far. It is unset until a floor stores its list or a test
    // fills it in, which is different from an empty list.
    std::optional<std::vector<int>> peakIds;
};

// ---- challenge events ------------------------------------------------------------------------------

using ChallengeFloorTest = VariantFixture;

TEST_F(ChallengeFloorTest, TheWholeGridWithAFixedStartAndAHiddenEnd) {
    MapGenToolChallengeEvent tool;
    Current(tool, 0);
    tool.Init(Run(1, 2, 77), false);
    ASSERT_EQ(tool.DicMapInfo().Count(), 24u);
    EXPECT_EQ(tool.GetStartPos(), MapItemPos(2, 0));
    ASSERT_TRUE(tool.GetEndData());
    EXPECT_EQ(tool.GetEndData()->Pos, MapItemPos(2, 5));
    for (const auto& [pos, node] : tool.DicMapInfo()) {
        SCOPED_TRACE(pos.ToString());
        EXPECT_TRUE(node->Valid);
        // Colour follows the column here: X 1 and 3 are white, X 0, 2 and 4 are not. The peak
        // floor colours by Y instead.
        EXPECT_EQ(node->IsWhite, pos.X == 1 || pos.X == 3);
        ASSERT_TRUE(node->EventData);
        if (pos == MapItemPos(2, 0)) {
            EXPECT_EQ(node->EventData->Type, T::Altar);
            EXPECT_EQ(node->EventData->State, S::Opened);
        } else {
            EXPECT_EQ(node->EventData->State, S::Hiden);
        }
        // Linked to every grid neighbour.
        EXPECT_EQ(node->GetRealNeighbours().Count(), node->GetCanNeighbours().Count());
        for (const auto& [dir, p] : node->GetCanNeighbours()) EXPECT_EQ(node->GetRealNeighbours(dir), p);
    }
    const auto& start = tool.GetStartData()->GetRealNeighbours();
    ASSERT_EQ(start.Count(), 2u);
    // Rightwards means towards larger Y, Top means X + 1 and Bottom means X - 1. The start at the
    // left edge therefore has just these two neighbours.
    EXPECT_EQ(tool.GetStartData()->GetRealNeighbours(eMapDir::TopRight), MapItemPos(3, 0));
    EXPECT_EQ(tool.GetStartData()->GetRealNeighbours(eMapDir::BottomRight), MapItemPos(1, 0));
    EXPECT_EQ(TypeAt(tool, {2, 5}), T::Boss);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Floor 2 is used because its levels differ from row to row, so a level taken from the wrong Y
// shows up.
TEST_F(ChallengeFloorTest, FixedFightCellsTheirPoolsAndLevels) {
    MapGenToolChallengeEvent tool;
    Current(tool, 0);
    tool.Init(Run(1, 2, 4321), false);
    const auto& first = MapGenToolChallengeEvent::FirstEnemyPool();
    const auto& second = MapGenToolChallengeEvent::SecondEnemyPool();
    EXPECT_EQ(first.size(), 48u);
    // Counts can't be negative, so a sum of 0 means that neither 9 nor 23 is in the pool.
    EXPECT_EQ(std::count(first.begin(), first.end(), 9) + std::count(first.begin(), first.end(), 23), 0);
    EXPECT_EQ(second.size(), 12u);
    int fights = 0;
    for (const auto& [pos, node] : tool.DicMapInfo()) {
        SCOPED_TRACE(pos.ToString());
        const auto& e = node->EventData;
        const bool plain = MapGenToolChallengeEvent::ListHavePos(MapGenToolChallengeEvent::PlainFightCells(), pos);
        const bool hero = MapGenToolChallengeEvent::ListHavePos(MapGenToolChallengeEvent::HeroFightCells(), pos);
        if (plain) { EXPECT_EQ(e->Type, T::Fighting); }
        if (hero) { EXPECT_EQ(e->Type, T::RangeHero); }
        if (!e->BattleInfo) {
            // The rule is checked from the other side too: a node without battle data must not
            // carry a fighting type.
            EXPECT_FALSE(TplMapEvent::IsFighting(e->Type));
            continue;
        }
        ++fights;
        const auto& b = *e->BattleInfo;
        EXPECT_EQ(b.dropGold, 0);
        // Gold bounds scale with the level. The level 8 boss of this floor gives 40 to 80.
        EXPECT_EQ(b.goldMin, 5 * b.level);
        EXPECT_EQ(b.goldMax, 10 * b.level);
        if (plain) {
            // Plain fights at Y 1, 2 and 4 of floor 2.
            EXPECT_EQ(b.level, pos.Y == 1 ? 5 : pos.Y == 2 ? 6 : 8);
            // The battle's own event type is RangeHero even though the node's type is Fighting, so
            // the two fields can't be swapped for each other.
            EXPECT_EQ(b.eventType, T::RangeHero);
            EXPECT_NE(std::find(first.begin(), first.end(), b.npc1), first.end());
            EXPECT_EQ(b.npcId, b.npc1);
            EXPECT_NE(std::find(second.begin(), second.end(), b.npc2), second.end());
        } else {
            // Hero cells lie at Y 3, which is level 7 on floor 2, and the boss at Y 5 has level 8.
            // The ids stay within 3001 to 3018 because this run has no star and uses the short
            // hero pool.
            EXPECT_EQ(b.level, hero ? 7 : 8);
            EXPECT_GE(b.npcId, 3001);
            EXPECT_LE(b.npcId, 3018);
            EXPECT_EQ(b.eventType, hero ? T::RangeHero : T::Boss);
        }
    }
    // Plain, hero and boss battles together. The seed sweep further down relies on the same count.
    EXPECT_EQ(fights, 9);

    MapGenToolChallengeEvent later;
    Current(later, 0);
    later.Init(Run(1, 7, 4321), false);
    // From floor 4 on the level stays at 10 in all rows, so floor 7 needs no check by Y.
    for (const auto& [pos, node] : later.DicMapInfo())
        if (node->EventData->BattleInfo) { EXPECT_EQ(node->EventData->BattleInfo->level, 10) << pos.ToString(); }
}

// Floors 1 and 2 follow 4 * (floor - 1) + min(Y, 4): floor 2 at Y 3 gives 4 + 3 = 7, and Y 5
// repeats the 8 of Y 4. Floor 3 leaves that pattern with 9 up to Y 3 and 10 after it.
TEST_F(ChallengeFloorTest, LevelTable) {
    MapGenToolChallengeEvent tool;
    const std::vector<std::vector<int>> table = {
        {0, 1, 2, 3, 4, 4}, {4, 5, 6, 7, 8, 8}, {9, 9, 9, 9, 10, 10}, {10, 10, 10, 10, 10, 10}};
    for (int floor = 1; floor <= 4; ++floor) {
        tool.Init(Run(1, floor, 1), false);
        for (int y = 0; y <= 5; ++y) EXPECT_EQ(tool.getNeedLevel({2, y}), table[floor - 1][y]) << floor << " " << y;
    }
}

// Both conditions are needed: a rune map and a star of at least 7. Seven stars without a rune map,
// six stars on one, or no star at all leave 18 heroes. The pool is worked out from the hooks at
// each call, so changing them takes effect at once.
TEST_F(ChallengeFloorTest, TheHeroPoolGrowsOnlyForRuneMapsAboveSixStars) {
    EXPECT_EQ(MapGenToolChallengeEvent::HeroPool().size(), 18u);
    ChallengeRun(false, 7);
    EXPECT_EQ(MapGenToolChallengeEvent::HeroPool().size(), 18u);
    ChallengeRun(true, 6);
    EXPECT_EQ(MapGenToolChallengeEvent::HeroPool().size(), 18u);
    ChallengeRun(true, std::nullopt);
    EXPECT_EQ(MapGenToolChallengeEvent::HeroPool().size(), 18u);
    ChallengeRun(true, 7);
    const auto pool = MapGenToolChallengeEvent::HeroPool();
    // The 18 basic heroes keep the front places and eight are appended: 3201 to 3207 at indexes 18
    // to 24, then 3019 at 25. Since a draw picks from this list, its order matters as much as its
    // content.
    ASSERT_EQ(pool.size(), 26u);
    EXPECT_EQ(pool[18], 3201);
    EXPECT_EQ(pool[24], 3207);
    EXPECT_EQ(pool[25], 3019);
}

// Both tools draw through the one MapEventGenMng instance, so the second floor also shows that
// nothing left behind by the first changes the result. The loops cover four run states: with and
// without weapon 15, and with and without the larger hero pool.
TEST_F(ChallengeFloorTest, SameSeedAndRunStateGiveTheSameFloor) {
    for (bool xinghu : {false, true}) {
        MapHooks().HaveRunWeapon = [xinghu](int type) { return xinghu && type == 15; };
        for (auto star : {std::optional<int>{}, std::optional<int>{7}}) {
            ChallengeRun(star.has_value(), star);
            MapGenToolChallengeEvent a, b;
            Current(a, 0);
            a.Init(Run(1, 3, 99), false);
            Current(b, 0);
            b.Init(Run(1, 3, 99), false);
            EXPECT_EQ(DescribeFloor(a), DescribeFloor(b));
        }
    }
}

TEST_F(ChallengeFloorTest, ARepeatedTypeInALineIsDrawnAgainAfterGivingItsWeightBack) {
    MapGenToolChallengeEvent tool;
    Current(tool, 0);
    tool.Init(Run(1, 1, 5), false);
    // The tool draws from this same instance, so weights set here directly steer the redraws in
    // changeAnySame.
    auto& gen = MapEventGenMng::Instance();
    const std::vector<MapItemPos> line = MapGenToolChallengeEvent::GetPosInSameColumn(2, 1);
    ASSERT_EQ(line, (std::vector<MapItemPos>{{2, 1}, {0, 0}, {4, 0}}));
    auto setTypes = [&](std::vector<T> types) {
        for (size_t i = 0; i < line.size(); ++i) tool.GetItemData(line[i])->SetEventData(gen.GetEvent(types[i]));
    };

    // A, A, A: each redraw raises A by one first, and may give A again.
    setTypes({T::TreasureBox, T::TreasureBox, T::TreasureBox});
    // The second node repeats the first: TreasureBox rises from 0 to 1 and the total to 2. A draw
    // of 0.1 falls in its share, so it is picked again and drops back to 0. The third node goes
    // the same way, which leaves the weights as they began after two draws.
    gen.dicNowRangeInfo = MapEventWeights{{T::TreasureBox, 0.0f}, {T::Cave, 1.0f}};
    ScriptedSeeded g;
    g.Doubles({0.1, 0.1});
    tool.changeAnySame(line, &g);
    EXPECT_EQ(g.calls, (std::vector<std::string>{"NextDouble", "NextDouble"}));
    for (const auto& p : line) EXPECT_EQ(TypeAt(tool, p), T::TreasureBox);
    EXPECT_EQ(gen.dicNowRangeInfo.At(T::TreasureBox), 0.0f);
    EXPECT_EQ(gen.dicNowRangeInfo.At(T::Cave), 1.0f);

    // A, B, A: both A and B gain one before the third node is drawn again.
    setTypes({T::TreasureBox, T::Cave, T::TreasureBox});
    // Only the third node repeats a type, so one number is scripted. TreasureBox and Cave rise to
    // 1 beside Oblivion's 1; 0.9 of the total 3 is 2.7, which lies in Oblivion's share. The picked
    // type then falls to 0 while the other two keep what they gained.
    gen.dicNowRangeInfo = MapEventWeights{{T::TreasureBox, 0.0f}, {T::Cave, 0.0f}, {T::Oblivion, 1.0f}};
    ScriptedSeeded h;
    h.Doubles({0.9});
    tool.changeAnySame(line, &h);
    EXPECT_EQ(TypeAt(tool, {4, 0}), T::Oblivion);
    EXPECT_EQ(gen.dicNowRangeInfo.At(T::TreasureBox), 1.0f);
    EXPECT_EQ(gen.dicNowRangeInfo.At(T::Cave), 1.0f);
    EXPECT_EQ(gen.dicNowRangeInfo.At(T::Oblivion), 0.0f);

    // A redraw that yields nothing keeps the node's event.
    setTypes({T::Cave, T::Cave, T::MysteryMan});
    gen.dicNowRangeInfo = MapEventWeights{};
    ScriptedSeeded none;
    tool.changeAnySame(line, &none);
    EXPECT_EQ(TypeAt(tool, {0, 0}), T::Cave);
}

TEST_F(ChallengeFloorTest, LinesOfOneCellStayAsTheyAre) {
    MapGenToolChallengeEvent tool;
    Current(tool, 0);
    tool.Init(Run(1, 1, 5), false);
    tool.GetItemData({1, 2})->SetEventState(S::Opened);
    tool.GetItemData({2, 5})->SetEventState(S::OpenHalf);
    // A list of one cell is ignored, so the end keeps OpenHalf. The list of two below is hidden,
    // including a node that was already Opened.
    tool.SetStateHiden({{2, 5}});
    EXPECT_EQ(tool.GetItemData({2, 5})->EventData->State, S::OpenHalf);
    tool.SetStateHiden({{1, 2}, {3, 2}});
    EXPECT_EQ(tool.GetItemData({1, 2})->EventData->State, S::Hiden);
    EXPECT_TRUE(MapGenToolChallengeEvent::GetPosInSameColumn(5, 0).empty());
    // The asked cell comes first and the others of its line follow. Moving two columns towards the
    // middle adds one to Y, so (0, 3) lines up with (2, 4).
    EXPECT_EQ(MapGenToolChallengeEvent::GetPosInSameColumn(0, 3), (std::vector<MapItemPos>{{0, 3}, {4, 3}, {2, 4}}));
    // By the same offset its partners would be (0, 4) and (4, 4), which the result doesn't
    // contain, so the end stands alone in its line.
    EXPECT_EQ(MapGenToolChallengeEvent::GetPosInSameColumn(2, 5), (std::vector<MapItemPos>{{2, 5}}));
}

// A line appears when the left node is finished and the right one is opened or finished. It is
// reported from its right end only, so a link isn't drawn twice.
TEST_F(ChallengeFloorTest, OnlyTheWalkedTrailIsDrawn) {
    MapGenToolChallengeEvent tool;
    Current(tool, 0);
    tool.Init(Run(1, 1, 5), false);
    const MapItemPos a{1, 0};  // its TopLeft is the start, its TopRight (2,1)
    EXPECT_EQ(tool.GetEdageInfo(a, eMapDir::TopLeft), 0);
    tool.GetItemData(a)->SetEventState(S::Opened);
    EXPECT_EQ(tool.GetEdageInfo(a, eMapDir::TopLeft), 0);  // the start is not finished
    tool.GetStartData()->SetEventState(S::FinishSusNoClick);
    EXPECT_EQ(tool.GetEdageInfo(a, eMapDir::TopLeft), 1);
    // Asking again gives the same answer: the query doesn't mark a line as already drawn.
    EXPECT_EQ(tool.GetEdageInfo(a, eMapDir::TopLeft), 1);
    tool.GetItemData(a)->SetEventState(S::FinishSusNoClick);
    EXPECT_EQ(tool.GetEdageInfo(a, eMapDir::TopLeft), 1);
    // Now both ends of the link from (1, 0) to (2, 1) are finished, so only the direction can
    // explain the 0 below. Without this step the state alone would give 0.
    tool.GetItemData({2, 1})->SetEventState(S::FinishSusNoClick);
    // Rightwards lines and missing neighbours are never drawn.
    EXPECT_EQ(tool.GetEdageInfo(a, eMapDir::TopRight), 0);
    EXPECT_EQ(tool.GetEdageInfo(a, eMapDir::BottomLeft), 0);
    EXPECT_EQ(tool.GetEdageInfo({2, 0}, eMapDir::TopRight), 0);
    EXPECT_EQ(tool.GetEdageInfo({2, 0}, eMapDir::BottomRight), 0);
    // The lines answered above are computed on request and leave no entry in this list.
    EXPECT_TRUE(tool.ListEdageInfo().empty());
}

// ---- conquest --------------------------------------------------------------------------------------

using ConquestFloorTest = VariantFixture;

// The battle count covers the whole floor: fights come from the template's boss alone, and the
// other cells draw from a table without fighting types.
TEST_F(ConquestFloorTest, EventsFromTheTableAndOnlyTheFinalBoss) {
    ConquestRun(2);
    MapGenToolConquest tool;
    Current(tool, 0);
    tool.Init(Conquest(1, 606, 1.7f), false);  // template of type 2, level 1
    auto& gen = MapEventGenMng::Instance();
    // Counts below 1 after generation mean that the floor has met the minimum number of each type.
    for (const auto& [type, count] : gen.dicConquestMin) EXPECT_LT(count, 1) << MapEventTypeText(type);
    int battles = 0;
    const std::set<T> table = {T::Cave, T::MysteryMan, T::TreasureBox, T::Oblivion, T::BusinessPeople, T::ChestMiJi};
    for (const auto& [pos, node] : tool.DicMapInfo()) {
        SCOPED_TRACE(pos.ToString());
        ASSERT_TRUE(node->EventData);
        const T type = node->EventData->Type;
        EXPECT_EQ(node->EventData->State, pos == MapItemPos(2, 0) ? S::Opened : S::Hiden);
        if (pos == MapItemPos(2, 0)) { EXPECT_EQ(type, T::Altar); }
        else if (pos == MapItemPos(2, 5)) { EXPECT_EQ(type, T::Boss); }
        else { EXPECT_TRUE(table.count(type)) << MapEventTypeText(type); }
        if (node->EventData->BattleInfo) ++battles;
    }
    EXPECT_EQ(battles, 1);
    const auto& boss = tool.GetEndData()->EventData;
    ASSERT_TRUE(boss->BattleInfo);
    EXPECT_EQ(boss->BattleInfo->npcId, 3);
    EXPECT_EQ(boss->BattleInfo->level, 3);
    EXPECT_EQ(boss->BattleInfo->npc3, 306);
    EXPECT_EQ(boss->BattleInfo->eventType, T::Boss);
    EXPECT_EQ(boss->BattleInfo->goldMin, 15);
    EXPECT_EQ(boss->BattleInfo->goldMax, 30);
    // Together with the two bounds below, this allows 3 times a whole number from 15 to 29, that
    // is 45, 48 and so on up to 87.
    EXPECT_EQ(boss->BattleInfo->dropGold % 3, 0);
    EXPECT_GE(boss->BattleInfo->dropGold, 45);
    EXPECT_LT(boss->BattleInfo->dropGold, 90);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Repeats the first draws by hand, because a finished floor no longer shows which nodes came from
// the minimum counts and which from the weights.
TEST_F(ConquestFloorTest, TheFirstDrawsComeFromTheMinimumCounts) {
    ConquestRun(1);
    MapGenToolConquest tool;
    Current(tool, 0);
    auto run = Conquest(1, 31, 2.0f);
    tool.Init(run, false);
    // Draw the first nodes again from the same generator start: the minimum counts decide three types.
    auto& gen = MapEventGenMng::Instance();
    // Init has used up the minimum counts, so they must be loaded again before the draws can be
    // repeated.
    gen.Reset(run.get());
    int owed = 0;
    for (const auto& [type, count] : gen.dicConquestMin) owed += count;
    // The loop below draws exactly three times. With another total it would stop early or go on
    // into the weighted draws.
    ASSERT_EQ(owed, 3);
    // Taken after the reset and before the first draw, to show at the end that draws owed to the
    // minimum counts don't touch the weights.
    const MapEventWeights before = gen.dicNowRangeInfo;
    auto g = run->GetFloorRandom();
    std::multiset<T> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(gen.RangeEvent(g.get(), nullptr));
    // A multiset, since only the types and their numbers are promised, not the order in which they
    // are drawn.
    EXPECT_EQ(drawn, (std::multiset<T>{T::Cave, T::Cave, T::MysteryMan}));
    for (const auto& [type, count] : gen.dicConquestMin) EXPECT_LT(count, 1) << MapEventTypeText(type);
    for (const auto& [type, weight] : before) EXPECT_EQ(gen.dicNowRangeInfo.At(type), weight);
}

// The end node still exists and has its event; only its battle is missing. An error is expected in
// the log, so this test can't demand an empty list like the others.
TEST_F(ConquestFloorTest, NoTemplateMeansNoFinalBoss) {
    ConquestRun(9);
    MapGenToolConquest tool;
    Current(tool, 0);
    tool.Init(Conquest(1, 31, 2.0f), false);
    ASSERT_TRUE(tool.GetEndData());
    EXPECT_FALSE(tool.GetEndData()->EventData->BattleInfo);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no conquest template"));
}

TEST_F(ConquestFloorTest, SameSeedAndTemplateGiveTheSameFloor) {
    ConquestRun(2);
    std::string first;
    for (int i = 0; i < 2; ++i) {
        // Puts the shared event generator back to its starting state, so the second pass doesn't
        // begin with weights and counts used by the first.
        MapEventGenMng::Instance().Init();
        MapGenToolConquest tool;
        Current(tool, 0);
        tool.Init(Conquest(2, 8080, 1.0f), false);
        if (i == 0) first = DescribeFloor(tool);
        else EXPECT_EQ(DescribeFloor(tool), first);
    }
}

// ---- peak ------------------------------------------------------------------------------------------

using PeakFloorTest = VariantFixture;

TEST_F(PeakFloorTest, OneRowOfFiveHeroFights) {
    PeakRun();
    MapGenToolPeek tool;
    Current(tool, 0);
    tool.Init(Run(1, 3, 12), false);
    std::vector<int> levels;
    for (const auto& [pos, node] : tool.DicMapInfo()) {
        SCOPED_TRACE(pos.ToString());
        // The other columns stay in the map as invalid nodes. (2, 5) is valid by this rule but has
        // no event, because the row ends with the boss at Y 4.
        EXPECT_EQ(node->Valid, pos.X == 2);
        if (pos.X != 2 || pos.Y == 5) {
            EXPECT_FALSE(node->EventData);
            continue;
        }
        ASSERT_TRUE(node->EventData);
        EXPECT_EQ(node->IsWhite, pos.Y % 2 == 0);
        EXPECT_EQ(node->Distance, pos.Y + 1);
        EXPECT_EQ(node->EventData->Type, pos.Y == 4 ? T::Boss : T::RangeHero);
        // Fights still ahead are NoOpen here, not Hiden as on challenge and conquest floors.
        EXPECT_EQ(node->EventData->State, pos.Y == 0 ? S::Opened : S::NoOpen);
        const auto& b = node->EventData->BattleInfo;
        ASSERT_TRUE(b);
        EXPECT_EQ(b->dropGold, 0);
        EXPECT_EQ(b->exp, 0);
        EXPECT_EQ(b->goldMin, 5 * b->level);
        EXPECT_EQ(b->goldMax, 10 * b->level);
        EXPECT_EQ(b->npc1, b->npcId);
        levels.push_back(b->level);
    }
    // Nodes are visited in rising Y. Floor 3 reaches level 10 at Y 3, one cell earlier than on a
    // challenge floor.
    EXPECT_EQ(levels, (std::vector<int>{9, 9, 9, 10, 10}));
    EXPECT_EQ(tool.GetStartPos(), MapItemPos(2, 0));
    EXPECT_EQ(tool.GetEndData()->Pos, MapItemPos(2, 4));
    ASSERT_TRUE(peakIds);
    EXPECT_EQ(peakIds->size(), 5u);
    // Resuming links nothing: no path lines.
    tool.DesignPath();
    for (const auto& [pos, node] : tool.DicMapInfo())
        for (eMapDir d : {eMapDir::TopLeft, eMapDir::TopRight, eMapDir::BottomLeft, eMapDir::BottomRight})
            EXPECT_EQ(tool.GetEdageInfo(pos, d), 0);

    // The same tool moves to another floor through ResetMapInfo, and the levels must follow the
    // new run.
    tool.ResetMapInfo(Run(1, 5, 12), false);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(tool.GetItemData({2, y})->EventData->BattleInfo->level, 10);
    // The row starts one level higher than a challenge floor: min(Y + 1, 4) on floor 1 and min(Y +
    // 5, 8) on floor 2, so Y 0 gives 1 and 5.
    const std::vector<int> floorOne = {1, 2, 3, 4, 4}, floorTwo = {5, 6, 7, 8, 8};
    for (int y = 0; y < 5; ++y) {
        tool.ResetMapInfo(Run(1, 1, 12), false);
        EXPECT_EQ(tool.getNeedLevel({2, y}), floorOne[y]);
        tool.ResetMapInfo(Run(1, 2, 12), false);
        EXPECT_EQ(tool.getNeedLevel({2, y}), floorTwo[y]);
    }
}

TEST_F(PeakFloorTest, NoEnemyTwiceInARunAndAFloorGeneratedAgainDrawsTheSame) {
    PeakRun();
    MapGenToolPeek tool;
    Current(tool, 0);
    std::vector<std::vector<int>> floors;
    for (int floor = 1; floor <= 6; ++floor) {
        if (floor == 1) tool.Init(Run(1, floor, 555), false);
        else tool.ResetMapInfo(Run(1, floor, 555), false);
        std::vector<int> ids;
        for (int y = 0; y < 5; ++y) ids.push_back(tool.GetItemData({2, y})->EventData->BattleInfo->npcId);
        floors.push_back(ids);
        // Each floor appends its five ids to the shared list. The assert also stops the test
        // before a list of the wrong length confuses the later floors.
        ASSERT_EQ(peakIds->size(), 5u * floor);
    }
    std::set<int> all(peakIds->begin(), peakIds->end());
    // Six floors of five enemies give 30 ids, and a set keeps all 30 only if none repeats.
    EXPECT_EQ(all.size(), 30u);
    for (int id : all) {
        EXPECT_GE(id, MapGenToolPeek::PoolFirst);
        EXPECT_LE(id, MapGenToolPeek::PoolLast);
    }
    // Floor 2 again, after later floors were stored: the same five enemies.
    tool.ResetMapInfo(Run(1, 2, 555), false);
    std::vector<int> again;
    for (int y = 0; y < 5; ++y) again.push_back(tool.GetItemData({2, y})->EventData->BattleInfo->npcId);
    EXPECT_EQ(again, floors[1]);
    // Five kept from floor 1 plus five drawn now; the entries of floors 3 to 6 are gone.
    EXPECT_EQ(peakIds->size(), 10u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // A fresh generator with the same seed and stored list draws the same.
    MapGenToolPeek other;
    Current(other, 0);
    other.Init(Run(1, 2, 555), false);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(other.GetItemData({2, y})->EventData->BattleInfo->npcId, floors[1][y]);
}

TEST_F(PeakFloorTest, AnExhaustedPoolPlacesNoBattle) {
    PeakRun();
    std::vector<int> used;
    for (int id = MapGenToolPeek::PoolFirst; id < MapGenToolPeek::PoolLast; ++id) used.push_back(id);
    // Floor 8 expects 7 * 5 = 35 stored entries, and the zeros fill the gap without using up an
    // enemy. If the pool ever held more than 36 ids, this resize would cut real ones and leave
    // more than one enemy free.
    used.resize(35, 0);  // as after seven floors
    peakIds = used;
    MapGenToolPeek tool;
    Current(tool, 0);
    tool.Init(Run(1, 8, 1), false);
    ASSERT_TRUE(tool.GetItemData({2, 0})->EventData->BattleInfo);
    // PoolLast is the only id left out of the used list, so the first cell takes it whatever the
    // seed is.
    EXPECT_EQ(tool.GetItemData({2, 0})->EventData->BattleInfo->npcId, MapGenToolPeek::PoolLast);
    for (int y = 1; y < 5; ++y) EXPECT_FALSE(tool.GetItemData({2, y})->EventData->BattleInfo) << y;
    // One error for each of the four cells left without an enemy, Y 1 to 4.
    EXPECT_EQ(Errors().size(), 4u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no peak enemy left"));
}

// ---- every variant ---------------------------------------------------------------------------------

TEST_F(VariantFixture, GoldenFloors) {
    {
        // Seven stars on a rune map bring the larger hero pool into the stored floor.
        ChallengeRun(true, 7);
        MapHooks().HaveRunWeapon = [](int type) { return type == 15; };
        MapGenToolChallengeEvent tool;
        Current(tool, 0);
        tool.Init(Run(2, 2, 20261227), false);
        ExpectSnapshot("floor_challenge_f2_s20261227.txt", DescribeFloor(tool));
        // ConquestRun doesn't touch this hook, so it is switched off here before the next block.
        MapHooks().HaveRunWeapon = [](int) { return false; };
    }
    {
        ConquestRun(2);
        MapGenToolConquest tool;
        Current(tool, 0);
        tool.Init(Conquest(1, 20261227, 1.0f), false);
        ExpectSnapshot("floor_conquest_f1_s20261227.txt", DescribeFloor(tool));
    }
    {
        // PeakRun leaves IsConquest as it is, so without a reset the peak floor would be built
        // with that hook still answering true.
        ResetMapServices();
        PeakRun();
        // Stands for the enemies of floor 1, so the stored floor 2 shows a draw that has to step
        // around used ids.
        peakIds = std::vector<int>{4003, 4017, 4020, 4021, 4030};
        MapGenToolPeek tool;
        Current(tool, 0);
        tool.Init(Run(1, 2, 20261227), false);
        ExpectSnapshot("floor_peak_f2_s20261227.txt", DescribeFloor(tool));
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(VariantFixture, TenThousandSeedsOfEachVariantLogNoError) {
    QuietDebug quiet;
    for (std::int64_t seed = 0; seed < 10000; ++seed) {
        // The star runs from 0 to 7 and a seed divisible by 3 makes a rune map. The larger hero
        // pool therefore appears at seeds 15, 39, 63 and so on.
        ChallengeRun(seed % 3 == 0, static_cast<int>(seed % 8));
        MapHooks().HaveRunWeapon = [seed](int type) { return type == 15 && seed % 2 == 0; };
        MapGenToolChallengeEvent tool;
        Current(tool, 0);
        // The offset makes the first four run seeds negative: -30000 for 0 and -6243 for 3, then
        // 1676 for 4.
        tool.Init(Run(1 + seed % 4, 1 + static_cast<int>(seed % 8), seed * 7919 - 30000), false);
        ASSERT_EQ(tool.DicMapInfo().Count(), 24u) << seed;
        int battles = 0;
        for (const auto& [pos, node] : tool.DicMapInfo()) {
            ASSERT_TRUE(node->EventData) << seed << " " << pos.ToString();
            // The comparison adds 1 for a node with a battle and 0 for one without.
            battles += node->EventData->BattleInfo != nullptr;
        }
        ASSERT_EQ(battles, 9) << seed;
    }
    ASSERT_TRUE(Errors().empty()) << "challenge: " << Errors().front();

    ResetMapServices();
    ConquestRun(2);
    // Runs once the conquest hooks are in place, so the shared event generator doesn't enter this
    // sweep with what the challenge floors left in it.
    MapEventGenMng::Instance().Init();
    for (std::int64_t seed = 0; seed < 10000; ++seed) {
        MapGenToolConquest tool;
        Current(tool, 0);
        tool.Init(Conquest(1 + static_cast<int>(seed % 5), seed * 104729 + 17, seed % 2 ? 1.0f : 1.5f), false);
        ASSERT_TRUE(tool.GetEndData() && tool.GetEndData()->EventData && tool.GetEndData()->EventData->BattleInfo)
            << seed;
        for (const auto& [pos, node] : tool.DicMapInfo()) ASSERT_TRUE(node->EventData) << seed << " " << pos.ToString();
    }
    ASSERT_TRUE(Errors().empty()) << "conquest: " << Errors().front();

    ResetMapServices();
    PeakRun();
    for (std::int64_t seed = 0; seed < 10000; ++seed) {
        const int floor = 1 + static_cast<int>(seed % 5);
        // Five seeds in a row form one run, floors 1 to 5. The list is cleared only at floor 1 so
        // that later floors see the ids of earlier ones.
        if (floor == 1) peakIds.reset();
        MapGenToolPeek tool;
        Current(tool, 0);
        // The integer division gives the five floors of a run one seed: 5 to 9 all become 1 * 31 -
        // 999 = -968.
        tool.Init(Run(1, floor, seed / 5 * 31 - 999), false);
        for (int y = 0; y < 5; ++y) ASSERT_TRUE(tool.GetItemData({2, y})->EventData->BattleInfo) << seed;
        ASSERT_EQ(peakIds->size(), 5u * floor) << seed;
        ASSERT_EQ(std::set<int>(peakIds->begin(), peakIds->end()).size(), peakIds->size()) << seed;
    }
    ASSERT_TRUE(Errors().empty()) << "peak: " << Errors().front();
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// One digest per generator kind over two thousand printed floors, on fresh generators and on one
// generator regenerating floor after floor, so that no change of the code moves a single floor.
TEST_F(VariantFixture, TwoThousandPrintedFloorsPerGeneratorStayAsTheyAre) {
    QuietDebug quiet;
    // Mixes one byte at a time, so the order of the characters counts. Unsigned arithmetic wraps
    // without undefined behaviour, and the unsigned char keeps bytes above 127 from being
    // sign-extended. Changing the multiplier or the start value changes the stored digests.
    auto digest = [](std::uint64_t h, const std::string& text) {
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
        return h;
    };
    std::ostringstream out;
    // Builds each floor twice, on a new tool and on one kept for the whole sweep. The two digests
    // are not compared with each other; both are written out and held by the snapshot.
    auto sweep = [&](const char* name, auto make, auto run) {
        std::uint64_t fresh = 1469598103934665603ULL, reused = fresh;
        auto one = make();
        Current(*one, 0);
        for (int i = 0; i < 2000; ++i) {
            auto tool = make();
            Current(*tool, 0);
            tool->Init(run(i), i % 5 == 0);
            fresh = digest(fresh, DescribeFloor(*tool));
            // The new tool was made current above, so the kept one has to take over again before
            // it regenerates.
            Current(*one, 0);
            one->ResetMapInfo(run(i), i % 5 == 0);
            reused = digest(reused, DescribeFloor(*one));
        }
        // Hex mode stays set on a stream, so dec restores it for later output.
        out << name << " fresh " << std::hex << fresh << " reused " << reused << std::dec << "\n";
    };
    // The first argument cycles through 1, 2 and 4, and the floor rises every third step: i = 5
    // gives 4, floor 2 and seed 5 * 7919 - 30000 = 9595.
    sweep("base", [] { return std::make_unique<MapGenTool>(); },
          [](int i) { return Run(i % 3 == 2 ? 4 : 1 + i % 3, 1 + (i / 3) % 3, i * 7919LL - 30000); });
    ChallengeRun(true, 7);
    sweep("challenge", [] { return std::make_unique<MapGenToolChallengeEvent>(); },
          [](int i) { return Run(1, 1 + i % 8, i * 104729LL + 5); });
    ResetMapServices();
    ConquestRun(2);
    MapEventGenMng::Instance().Init();
    sweep("conquest", [] { return std::make_unique<MapGenToolConquest>(); },
          [](int i) { return Conquest(1 + i % 5, i * 31337LL - 7, 1.0f); });
    ResetMapServices();
    PeakRun();
    // The factory clears the stored ids before each new tool, so a fresh floor starts without any.
    // The kept tool then builds the same floor with the list the fresh one just stored, so the
    // order of the two inside the sweep affects the digest.
    sweep("peak", [this] {
        peakIds.reset();
        return std::make_unique<MapGenToolPeek>();
    }, [](int i) { return Run(1, 1 + i % 5, i * 15485863LL); });
    ExpectSnapshot("floors_digest.txt", out.str());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace Velmora::Test
