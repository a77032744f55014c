// The run controller: seeds and difficulty, affixes and blesses, entering, resuming, floors, the end
// of a run and node clicks, headless over the neutral view.
#include <gtest/gtest.h>

#include <tuple>

#include "battle/BattleServices.h"
#include "core/JsonRecord.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "run/DreamInfo.h"
#include "run/DreamlandUICtr.h"
#include "run/RunRecords.h"
#include "DreamMapTestKit.h"
#include "player/PlayerFixture.h"
#include "templates/TplDream.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"

namespace Velmora::Test {
namespace {

using DreamInfoTest = RunCtlFixture;

// A floor's seed is the run seed plus 2000 per floor. An offset is added first and the sum is then
// tripled: on floor 4 the plain seed is 123464789, and with offset -1 it is 123464788 times 3, or
// 370394364. Changing this would rebuild stored runs with other maps.
TEST_F(DreamInfoTest, FloorSeedsFollowTheRunSeed) {
    IDreamData req(1, 1, 0, 1, nullptr, false, 1);
    const std::int64_t S = 123456789;
    DreamInfo info(req, 0.4f, S);
    EXPECT_EQ(info.CurFloor, 1);
    EXPECT_EQ(info.GetFloorSeed(), S + 2000);
    info.SetFloor(3);
    EXPECT_EQ(info.GetFloorSeed(), S + 6000);
    info.NextFloor();
    EXPECT_EQ(info.CurFloor, 4);
    EXPECT_EQ(info.GetFloorSeed(), S + 8000);
    EXPECT_EQ(info.GetFloorSeed(-1), (S + 8000 - 1) * 3);
    // The derived seed wraps in 64 bits.
    DreamInfo big(req, 0.0f, INT64_MAX - 1000);
    // Floor 1 adds 2000 and the offset 5, which passes the 64-bit limit. The expected value is
    // worked out in unsigned arithmetic because signed overflow is undefined in C++.
    const auto expected = static_cast<std::int64_t>((static_cast<std::uint64_t>(INT64_MAX - 1000) + 2005u) * 3u);
    EXPECT_EQ(big.GetFloorSeed(5), expected);
    // Fresh generators restart the sequence; only the low 32 bits count.
    auto a = info.GetFloorRandom(), b = info.GetFloorRandom();
    EXPECT_EQ(a.Next(), b.Next());
    // Adding 7 times 2 to the 32nd changes the upper half of the seed alone. Both infos stand on
    // floor 4, so their generators must agree number by number.
    DreamInfo high(req, 0.0f, S + (std::int64_t{7} << 32));
    high.SetFloor(4);
    auto c = info.GetFloorRandom(), d = high.GetFloorRandom();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.Next(), d.Next());
}

TEST_F(DreamInfoTest, DifficultyTableAndNames) {
    // The id and the star together pick the difficulty: id 3 gives 0.9 with one star and 2.0 with
    // two, while id 1 with one star gives 0.4, the value the entry test finds in its request.
    const struct { int id, star; float diff; } rows[] = {{3, 1, 0.9f}, {8, 1, 1.0f}, {3, 2, 2.0f}, {0, 1, 1.0f},
                                                        {1, 1, 0.4f}, {7, 1, 2.0f}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(GetDreamlandStar(r.id, r.star), r.diff) << r.id << "," << r.star;
    // Stars 0 and 4 both get the first name, so a star outside the table yields a name and no
    // failed lookup.
    EXPECT_EQ(DreamInfo::getDiffDescByPeakStar(0), "简单");
    EXPECT_EQ(DreamInfo::getDiffDescByPeakStar(4), "简单");
    EXPECT_EQ(DreamInfo::getDiffDescByPeakStar(2), "困难");
    DreamInfo peak;
    peak.Type(6), peak.Star = 3;
    EXPECT_EQ(peak.GetDreamName(), "巅峰(巅峰)");
    // The peak record of a team challenge names the run so.
    auto record = std::make_shared<PeakDreamlandModel>();
    // The record is read each time the name is asked for: swapping its data changes the name of
    // the same DreamInfo back and forth.
    Gp().model()->PeakDreamland = record;
    record->data = std::make_shared<Json::Value>(Json::Value::parse(R"({"IsTeamChallenge": true})"));
    EXPECT_EQ(peak.GetDreamName(), "阵容挑战");
    record->data = std::make_shared<Json::Value>(Json::Value::parse(R"({"IsTeamChallenge": false})"));
    EXPECT_EQ(peak.GetDreamName(), "巅峰(巅峰)");
    DreamInfo conquest;
    conquest.Type(7);
    EXPECT_EQ(conquest.GetDreamName(), "讨伐秘境");
}

// Building run info from a request keeps the extra gold of 30, but drops the hero list and the
// challenge flag and puts the start floor back from 4 to 1. Building it from a stored half takes
// floor and seed from there, with no extra gold.
TEST_F(DreamInfoTest, CopiesDropRetriedHeroesAndResumeDropsCarryOvers) {
    IDreamData req(1, 2, 0, 1, nullptr, false, 1);
    req.nowHeros = std::vector<int>{1, 2};
    req.isChallenge = true;
    req.startFloor = 4;
    req.extraGold = 30;
    DreamInfo info(req, 1.0f, 5);
    EXPECT_FALSE(info.nowHeros);
    EXPECT_FALSE(info.isChallenge);
    EXPECT_EQ(info.startFloor, 1);
    EXPECT_EQ(info.extraGold, 30);
    CacheDreamlandMapData half;
    half.dreamlandId = 2, half.dreamlandType = 1, half.floor = 3, half.seed = 99, half.diff = 0.6f;
    DreamInfo resumed(half);
    EXPECT_EQ(resumed.CurFloor, 3);
    // Seed 99 on floor 3 gives 6099, so a resumed run draws the same floor as the run that was
    // stored.
    EXPECT_EQ(resumed.GetFloorSeed(), 99 + 6000);
    EXPECT_EQ(resumed.extraGold, 0);
    EXPECT_EQ(resumed.startFloor, 1);
    // The general request takes the map's star; the faction one sets the challenge flag.
    auto map = std::make_shared<JsonMapModel>(101, 1);
    map->Star = 4;
    // The map's star 4 replaces the 1 passed in. The energy ratio 3 counts only with the flag
    // before it set; without the flag it falls back to 1.
    EXPECT_EQ(IDreamData(2, 1, 0, 1, map, false, 3).Star, 4);
    EXPECT_EQ(IDreamData(2, 1, 0, 1, map, false, 3).ApRatio, 1);
    EXPECT_EQ(IDreamData(2, 1, 0, 1, map, true, 3).ApRatio, 3);
    EXPECT_TRUE(IDreamData::MakeFaction(1, 0, 3, nullptr)->isChallenge);
    // A conquest request has an energy ratio of 0, unlike the general request, whose ratio does
    // not go below 1 here.
    EXPECT_EQ(IDreamData::MakeConquest(0, 5, nullptr)->ApRatio, 0);
}

using AffixTest = RunCtlFixture;

// Without a run there is no table at all; a run without affixes has an empty one. Callers have to
// test the pointer before they ask for entries, while the value of a missing affix is simply 0.
TEST_F(AffixTest, MapAndFactionAffixesMergeWithTheMapFirst) {
    EXPECT_FALSE(Mng().GetDreamAffix());
    Mng().Info = std::make_shared<DreamInfo>();
    Mng().Info->Type(5);
    EXPECT_FALSE(Mng().HaveMapAffix());
    EXPECT_TRUE(Mng().GetDreamAffix()->Empty());
    EXPECT_FLOAT_EQ(Mng().GetMapAffixValue(3), 0.0f);
    auto map = std::make_shared<JsonMapModel>(101, 1);
    map->SetMapAffix({3, 7});
    Mng().Info->Map = map;
    Mng().Info->Faction = std::make_shared<FactionDreamlandModel>();
    // The row is cloned before its value is changed, because the template row is shared. The value
    // 70 differs from the template's 7, so the test can tell whose row won.
    auto seven = TplMapAffix::GetTpl(7)->clone();
    seven->value = 70;
    // The hook stands in for the faction's own table. It overlaps the map's affixes in 7 and adds
    // 9.
    DreamMapHooks().FactionAffix = [seven](const FactionDreamlandModel&) {
        AffixTable t;
        t.Set(7, seven);
        t.Set(9, TplMapAffix::GetTpl(9));
        return std::optional<AffixTable>(t);
    };
    auto table = Mng().GetDreamAffix();
    ASSERT_TRUE(table);
    std::vector<int> ids;
    for (const auto& [id, a] : *table) ids.push_back(id);
    // Affix 7 appears once although both sources have it, and the map's entries come before the
    // one the faction adds.
    EXPECT_EQ(ids, (std::vector<int>{3, 7, 9}));
    EXPECT_FLOAT_EQ(Mng().GetMapAffixValue(7), 7.0f) << "the map item's row wins";
    EXPECT_TRUE(Mng().HaveMapAffixValue(9));
    EXPECT_FALSE(Mng().HaveMapAffixValue(25));
    // With the faction gone and one affix left on the map item, the description is a single line
    // built from that affix. The change shows at once because the run holds the same map object.
    map->SetMapAffix({3});
    Mng().Info->Faction.reset();
    EXPECT_EQ(Mng().GetMapMapAffixDesc(), "·敌人攻击+0.3");
}

TEST_F(AffixTest, PeakBlessesOnlyInAPeakRunAndLevelsClamped) {
    Gp().model()->PeakDreamland = std::make_shared<PeakDreamlandModel>();
    // Global blesses are pairs of id and level; chosen ones are bare ids. The two lists mix
    // blesses that act as values with those that add a skill, which the queries below have to tell
    // apart.
    Gp().model()->PeakDreamland->data = std::make_shared<Json::Value>(
        Json::Value::parse(R"({"GlobalBlesses": [[1001, 3]], "ChosenBlesses": [3002, 1002, 3001]})"));
    Mng().Info = std::make_shared<DreamInfo>();
    // The peak record is present here too, and still no bless counts: the run's type is tested,
    // not merely the record.
    Mng().Info->Type(1);
    EXPECT_FALSE(Mng().havePeakBless(1001));
    EXPECT_EQ(Mng().getPeakBlessValue(1001), 0);
    Mng().Info->Type(6);
    EXPECT_TRUE(Mng().havePeakBless(1001));
    EXPECT_TRUE(Mng().havePeakBless(1002));
    EXPECT_FALSE(Mng().havePeakBless(3001)) << "a skill bless";
    EXPECT_FALSE(Mng().havePeakBless(1003));
    EXPECT_EQ(Mng().getPeakBlessValue(1001), 15);
    EXPECT_EQ(Mng().getPeakBlessValue(1002), 8);
    // The level is limited to the rows from 1 to 3: level 0 gives the first value 5, and level 9
    // the last one, 15. The record is changed in place, so the value is seen to be read anew on
    // each call.
    for (auto [lv, value] : std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 10}, {9, 15}}) {
        (*Gp().model()->PeakDreamland->data)["GlobalBlesses"] = Json::Value::parse("[[1001, " + std::to_string(lv) + "]]");
        EXPECT_EQ(Mng().getPeakBlessValue(1001), value) << lv;
    }
    std::vector<int> skills;
    for (const auto& b : Mng().getAllNpcAddSkill()) skills.push_back(b->id);
    // The skill blesses keep the order in which they were chosen, 3002 before 3001, not the order
    // of their ids.
    EXPECT_EQ(skills, (std::vector<int>{3002, 3001}));
    std::vector<int> shown;
    for (const auto& b : Mng().getBattleShowPeaks()) shown.push_back(b->id);
    // The battle display leaves the skill blesses out and lists the chosen bless before the global
    // one.
    EXPECT_EQ(shown, (std::vector<int>{1002, 1001}));
}

using RunEnterTest = RunCtlFixture;

// Entering is done in two parts. The call stores the player half, fills the loading bar and sends
// both halves; the reply then delivers the map half, and that text is what gets stored and built.
TEST_F(RunEnterTest, ANewRunDrivesTheBarSendsItsHalvesAndStoresTheMapOnTheReply) {
    auto req = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
    Mng().Enter(req);
    EXPECT_EQ(loading->values, (std::vector<float>{0.0f, 0.5f, 0.625f, 0.75f, 1.0f}));
    const Json::Value* enter = Last("EnterDreamlandReq");
    ASSERT_TRUE(enter);
    std::vector<std::string> keys;
    for (auto it = enter->begin(); it != enter->end(); ++it) keys.push_back(it.key());
    // The keys are compared in the order they are written, so a reordered field fails here
    // although the values would be the same.
    EXPECT_EQ(keys, (std::vector<std::string>{"DreamlandType", "Tid", "MapIndex", "TeamIndex", "DreamInfo", "PlayerInfo",
                                              "Floor"}));
    EXPECT_EQ((*enter)["DreamlandType"], 1);
    EXPECT_EQ((*enter)["Tid"], 1);
    EXPECT_EQ((*enter)["MapIndex"], 0);
    EXPECT_EQ((*enter)["Floor"], 1);
    // The player half is stored before the request; the map half only when the server answers.
    EXPECT_TRUE(Gp().GetDreamlandPlayer(1));
    EXPECT_FALSE(DreamMapMng::StoredMap(1));
    // The map half travels as JSON text inside the JSON request, so it is parsed a second time
    // before its fields can be read.
    auto sentMap = CacheDreamlandMapData::FromJsonText((*enter)["DreamInfo"].get<std::string>());
    ASSERT_TRUE(sentMap);
    EXPECT_EQ(sentMap->seed, 638000000000000000);
    EXPECT_FLOAT_EQ(sentMap->diff, 0.4f);
    // The reply hands back the very text that was sent, as the server's answer; the seed must come
    // out of that round trip unchanged.
    Reply("InitDreamlandFloorRes", {{"DreamInfo", (*enter)["DreamInfo"]}});
    auto stored = DreamMapMng::StoredMap(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->seed, 638000000000000000);
    ASSERT_TRUE(Mng().OnDreaming());
    EXPECT_EQ(Mng().Info->CurFloor, 1);
    EXPECT_FALSE(Mng().GenTool()->DicMapInfo().Empty());
}

// The stored halves read the same whether their text is the one this client writes (read without a
// document), laid out otherwise, or names a column twice (both read by the document reader).
TEST_F(RunEnterTest, StoredHalvesReadAsTheirDocumentsWhateverWroteTheirText) {
    // The fixtures are read into records and written out again, so the variants start from the
    // text the client itself would write.
    const auto map = CacheDreamlandMapData::FromJsonText(ReadFixture("run/map_half.json"));
    const auto player = CacheDreamlandPlayerData::FromJsonText(ReadFixture("run/player_half.json"));
    ASSERT_TRUE(map && player);
    // The last variant ends with a column in another spelling and then in its own again: read in text
    // order it would keep the last value, the document reader keeps the other spelling's.
    auto variants = [](const std::string& written, const char* twice) {
        return std::vector<std::string>{written, Json::Value::parse(written).dump(2),
                                        written.substr(0, written.size() - 1) + twice};
    };
    // Each text is read twice, by the document reader and by StoredMap, and the results are
    // compared as written text. That covers every column the writer knows without naming them.
    for (const auto& text : variants(map->ToJsonText(), R"(,"Floor":9,"floor":4})")) {
        Gp().SetDreamlandMap(text, 1);
        auto doc = Gp().GetDreamlandMap(1);
        ASSERT_TRUE(doc);
        auto expected = CacheDreamlandMapData::FromJson(*doc);
        auto stored = DreamMapMng::StoredMap(1);
        ASSERT_TRUE(stored && expected);
        EXPECT_EQ(stored->ToJsonText(), expected->ToJsonText()) << text.substr(0, 60);
    }
    // The last variant is still stored here. It names the floor as 9 and then as 4 in the other
    // spelling, and 9 has to win.
    EXPECT_EQ(DreamMapMng::StoredMap(1)->floor, 9);
    for (const auto& text : variants(player->ToJsonText(), R"(,"STAR":5,"star":1})")) {
        Gp().SetDreamlandPlayer(text, 1);
        auto doc = Gp().GetDreamlandPlayer(1);
        ASSERT_TRUE(doc);
        auto expected = CacheDreamlandPlayerData::FromJson(*doc);
        auto stored = DreamMapMng::StoredPlayer(1);
        ASSERT_TRUE(stored && expected);
        EXPECT_EQ(stored->ToJsonText(), expected->ToJsonText()) << text.substr(0, 60);
    }
    EXPECT_EQ(DreamMapMng::StoredPlayer(1)->star, 5);
    // None stored, or "null": no half either way.
    for (const char* none : {"", "null"}) {
        Gp().SetDreamlandMap(none, 1);
        Gp().SetDreamlandPlayer(none, 1);
        EXPECT_FALSE(DreamMapMng::StoredMap(1));
        EXPECT_FALSE(DreamMapMng::StoredPlayer(1));
    }
}

// The entry values 98 and 99 are replaced before the request is sent, so server and run info see
// types 6 and 5. A peak run asks for floor -1, yet its own info starts on floor 1.
TEST_F(RunEnterTest, EntryValues98And99BecomeRealTypes) {
    auto team = std::make_shared<IDreamData>(98, 1, 0, 3, nullptr, false, 1);
    Mng().Enter(team);
    const Json::Value* enter = Last("EnterDreamlandReq");
    ASSERT_TRUE(enter);
    EXPECT_EQ((*enter)["DreamlandType"], 6);
    EXPECT_EQ((*enter)["Floor"], -1);
    EXPECT_EQ(Mng().Info->CurFloor, 1);
    EXPECT_FLOAT_EQ(Mng().Info->diff, 7.0f);

    // The clock is fixed because this run's seed is taken from it: 1700000000 is expected, not the
    // 42 on the map item. The map's star 2 sets the difficulty to 2.
    PlayerHooks().GetNowTimeLong = [] { return std::int64_t{1700000000}; };
    auto map = std::make_shared<JsonMapModel>(101, 1);
    map->Star = 2, map->Seed = 42;
    auto rune = std::make_shared<IDreamData>(99, 1, 0, 1, map, false, 1);
    Mng().Enter(rune);
    // Fetched again, since the earlier pointer stands for the first request and not for this one.
    enter = Last("EnterDreamlandReq");
    EXPECT_EQ((*enter)["DreamlandType"], 5);
    EXPECT_EQ((*enter)["MapIndex"], -1);
    EXPECT_EQ(Mng().Info->DreamlandSeed, 1700000000);
    EXPECT_FLOAT_EQ(Mng().Info->diff, 2.0f);
}

// The record goes through three steps: read from text, passed in with the request, written into
// the map half. A column lost on the way shows in the text comparison.
TEST_F(RunEnterTest, ANewChallengeRunWritesTheWholeFactionRecordIntoItsMapHalf) {
    auto faction = std::make_shared<FactionDreamlandModel>();
    ASSERT_TRUE(Json::ReadRecordText(R"({"DreamlandId":1,"Seed":77,"History":[{"BattleEventId":3,"Rounds":[]}],
        "MaxLevel":12,"StarOfMaxLevel":2,"RefreshTime":1700000000,"LastTime":1700000100,"MaxStar":3,"Status":1,
        "Map":{"Quality":2,"Star":4,"Seed":5,"Time":6,"Type":1,"Faction":3,"Tid":124,"Num":1},"RewardStatus":[1,0]})",
                                     *faction));
    Mng().Enter(IDreamData::MakeFaction(1, 0, 3, faction));
    const Json::Value* enter = Last("EnterDreamlandReq");
    ASSERT_TRUE(enter);
    const Json::Value half = Json::Value::parse((*enter)["DreamInfo"].get<std::string>());
    // The map item inside the record does not come back letter by letter: Quality goes in as 2 and
    // is written as 4, and an empty Tpl column is added. The other columns keep their values and
    // order.
    EXPECT_EQ(half["Faction"].dump(),
              R"({"DreamlandId":1,"Seed":77,"History":[{"BattleEventId":3,"Rounds":[]}],"MaxLevel":12,"StarOfMaxLevel":2,)"
              R"("RefreshTime":1700000000,"LastTime":1700000100,"MaxStar":3,"Status":1,)"
              R"("Map":{"Quality":4,"Star":4,"Seed":5,"Time":6,"Type":1,"Faction":3,"Tpl":null,"Tid":124,"Num":1},"RewardStatus":[1,0]})");
}

// The run's area is 1 and the model's is 4, so the recorded pair shows which of them the lookup
// uses: the model's, together with the floor being entered, 2.
TEST_F(RunEnterTest, ANewChallengeFloorAsksTheSpecialAffixOfTheFactionModelsArea) {
    auto faction = std::make_shared<FactionDreamlandModel>();
    faction->DreamlandId = 4;
    auto drawn = std::make_shared<TplMapAffix>();
    drawn->id = 60;
    // The next affix is fixed, so the step to the next floor does not depend on a random draw.
    DreamMapHooks().RegenerateNextAffix = [drawn](FactionDreamlandModel&, int) { return drawn; };
    std::vector<std::pair<int, int>> asked;
    // Returning null means no special affix; the hook is there to note the question.
    DreamMapHooks().GetSpecialAffix = [&asked](int area, int floor) -> std::shared_ptr<const TplMapAffix> {
        asked.emplace_back(area, floor);
        return nullptr;
    };
    // A run of area 1 on the model of area 4, as a rune-map run can be.
    Mng().Enter(IDreamData::MakeFaction(1, 0, 3, faction));
    // Without the reply the run would not be live, and the step to the next floor below needs a
    // live one.
    Reply("InitDreamlandFloorRes", {{"DreamInfo", (*Last("EnterDreamlandReq"))["DreamInfo"]}});
    ASSERT_TRUE(Mng().OnDreaming());
    Mng().RequireEnterNextFloor();
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{4, 2}}));
}

TEST_F(RunEnterTest, TheEndPanelListsTheEventsChangedSinceTheStoredHalf) {
    // Three events of area 1, each needing 3 steps, replace the template file. The folder has to
    // be loaded again before the run is entered.
    Write("tpl_dreamland_event.json", R"([{"id": 1, "dreamland": 1, "num": 3}, {"id": 2, "dreamland": 1, "num": 3},
        {"id": 3, "dreamland": 1, "num": 3}])");
    ASSERT_TRUE(LoadTemplateFolder(folder_.string()));
    Gp().model()->DreamlandAchieve = {{0, 0, 3}};
    // The order matters: entering copies the record into the stored half, so that half holds 0, 0,
    // 3 while the record is changed to 1, 0, 3 afterwards.
    EnterNormalRun();
    // During the run the record already learned of event 1's first step; the stored half has not.
    Gp().model()->DreamlandAchieve = {{1, 0, 3}};
    Mng().EndDreamGame(true, true, -1);
    Reply("EndDreamlandRes", {{"DreamlandType", 1}, {"Drop", Json::Value::object()},
                              {"DreamlandAchieve", {{1, 2, 3}}}, {"LastDreamlandGold", 0}});
    std::vector<int> shown;
    for (const auto& e : Mng().shownEvents) shown.push_back(e->id);
    // The reply brings 1, 2, 3. Measured against the stored half, events 1 and 2 moved; measured
    // against the live record, event 1 would be missed.
    EXPECT_EQ(shown, (std::vector<int>{1, 2})) << "event 3 was finished before the run";
}

// Passing null resumes the stored run of the current type: nothing is sent, and seed and floor
// come from the halves.
TEST_F(RunEnterTest, AStoredRunResumesWithoutARequestAndNoHalvesMeansNoRun) {
    EnterNormalRun();
    const std::int64_t seed = Mng().Info->DreamlandSeed;
    sent.clear();
    Mng().Enter(nullptr);
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(Mng().OnDreaming());
    EXPECT_EQ(Mng().Info->DreamlandSeed, seed);
    EXPECT_EQ(Mng().Info->CurFloor, 1);

    auto resume = std::make_shared<IDreamTypeData>();
    resume->DreamlandType = 4;
    // Type 4 has no halves. The run that was live is given up all the same, one line is logged and
    // the main game's scene is loaded.
    Mng().Enter(resume);
    EXPECT_FALSE(Mng().OnDreaming());
    EXPECT_TRUE(log.Contains("run: no stored run of type 4 to resume"));
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].first, eSceneType::Game);
}

// The second call finds the first one still waiting for its reply and does nothing. Floor number
// and food change with the request, before the server has answered.
TEST_F(RunEnterTest, FloorsAdvanceOnceAtATimeAndTheLastFloorFollowsThePlayersStage) {
    EnterNormalRun();
    EXPECT_FALSE(Mng().IsLastFloor()) << "stage 0 has 2 floors";
    auto& player = DreamPlayerMng::Instance();
    const int food = player.GetFood();
    Mng().RequireEnterNextFloor();
    Mng().RequireEnterNextFloor();
    EXPECT_EQ(Count("EnterNextFloorReq"), 1);
    EXPECT_EQ(Mng().Info->CurFloor, 2);
    EXPECT_EQ(player.GetFood(), food + 4);
    const Json::Value* next = Last("EnterNextFloorReq");
    // The reply clears the wait, shows the new floor's title, which resets showNext, and stores
    // the map half with floor 2.
    Reply("InitDreamlandFloorRes", {{"DreamInfo", (*next)["DreamInfo"]}});
    EXPECT_FALSE(Mng().showNext);
    EXPECT_EQ(DreamMapMng::StoredMap(1)->floor, 2);
    EXPECT_TRUE(Mng().IsLastFloor());
    // The number of floors is looked up by the player's progress at the time of the call, so the
    // same floor 2 stops being the last when the stage changes from 0 to 1.
    Gp().model()->Dreamlands[1]->Progress = 1;
    EXPECT_FALSE(Mng().IsLastFloor()) << "the player's current stage has 3 floors";
    // A stage without a row does not count as having its last floor reached, so a missing row
    // cannot end a run early.
    Gp().model()->Dreamlands[1]->Progress = 5;
    EXPECT_FALSE(Mng().IsLastFloor()) << "no stage row";
    EXPECT_FALSE(Mng().IsWinDream());
}

// Holds the black cover's two steps until the test lets them run.
class CoverView : public IDreamMapView {
public:
    std::vector<std::string> steps;
    std::function<void()> covered, finished;
    void BlackShow() override { steps.push_back("dark"); }
    // Both callbacks are kept and not run. The controller is thereby held between dark and light,
    // where the test can look at its state.
    void BlackShowHide(std::function<void()> c, std::function<void()> f) override {
        steps.push_back("wait");
        covered = std::move(c), finished = std::move(f);
    }
    void TitleInfo(const std::string&) override { steps.push_back("title"); }
};

TEST_F(RunEnterTest, ANewFloorIsBuiltUnderTheBlackCover) {
    EnterNormalRun();
    auto view = std::make_shared<CoverView>();
    Mng().SetView(view);
    Mng().RequireEnterNextFloor();
    const Json::Value* next = Last("EnterNextFloorReq");
    ASSERT_TRUE(next);
    const MapItemPos start = Mng().GenTool()->GetStartPos();
    // Keeping a reference to the old node holds its memory, so a node of the new floor cannot get
    // the same address and pass for the old one.
    const auto oldNode = Mng().GetMapItemData(start);
    ASSERT_TRUE(oldNode);
    Reply("InitDreamlandFloorRes", {{"DreamInfo", (*next)["DreamInfo"]}});
    EXPECT_EQ(view->steps, (std::vector<std::string>{"dark", "wait"}));
    EXPECT_EQ(Mng().GetMapItemData(start), oldNode) << "the old floor stays until it is dark";
    ASSERT_TRUE(view->covered && view->finished);
    // The first callback swaps the floors, which is visible because the start position now holds
    // another object.
    view->covered();
    EXPECT_NE(Mng().GetMapItemData(start), oldNode) << "the new floor, built while it is dark";
    EXPECT_TRUE(Mng().showNext) << "the title comes once the cover has gone";
    // The second callback shows the title and clears showNext; before it runs a title is still
    // due.
    view->finished();
    EXPECT_EQ(view->steps, (std::vector<std::string>{"dark", "wait", "title"}));
    EXPECT_FALSE(Mng().showNext);
    Mng().SetView(nullptr);
}

TEST_F(RunEnterTest, WinningFloorsByRunType) {
    Mng().Info = std::make_shared<DreamInfo>();
    // The rows sit on both sides of the limits: type 4 is won on floor 12 and not on 11, type 6 on
    // floor 6 and not on 5. Type 7 is won on its first floor.
    const struct { int type, floor; bool won; } rows[] = {{7, 1, true}, {4, 11, false}, {4, 12, true}, {5, 12, true},
                                                         {6, 5, false}, {6, 6, true}};
    for (const auto& r : rows) {
        Mng().Info->Type(r.type);
        Mng().Info->SetFloor(r.floor);
        EXPECT_EQ(Mng().IsWinDream(), r.won) << r.type << " floor " << r.floor;
    }
}

// The end reply reads the halves as they are stored when it arrives, whatever the request read before.
TEST_F(RunEnterTest, TheEndPanelReadsTheHalvesStoredWhenTheReplyArrives) {
    Write("tpl_dreamland_event.json", R"([{"id": 1, "dreamland": 1, "num": 3}, {"id": 2, "dreamland": 1, "num": 3},
        {"id": 3, "dreamland": 1, "num": 3}])");
    ASSERT_TRUE(LoadTemplateFolder(folder_.string()));
    // Writes the same achievements into the half that the reply will bring. Old and new are then
    // equal and no event is left to show.
    auto rewritePlayer = [] {
        auto p = DreamMapMng::StoredPlayer(1);
        p->dreamlandAchieve = std::make_shared<std::vector<std::vector<int>>>(std::vector<std::vector<int>>{{1, 2, 3}});
        Gp().SetDreamlandPlayer(p->ToJsonText(), 1);
    };
    // The events loaded above belong to area 1, so a half moved to area 2 has none to list.
    auto rewriteMap = [] {
        auto m = DreamMapMng::StoredMap(1);
        m->dreamlandId = 2;
        Gp().SetDreamlandMap(m->ToJsonText(), 1);
    };
    // Changes the layout of a text but not its content. The new text is a separate string,
    // finished before the stored one that the pointer refers to is replaced.
    auto spaceOut = [](bool map) {
        const std::string* text = map ? Gp().GetDreamlandMapText(1) : Gp().GetDreamlandPlayerText(1);
        const std::string doc = Json::Value::parse(*text).dump(2);
        map ? Gp().SetDreamlandMap(doc, 1) : Gp().SetDreamlandPlayer(doc, 1);
    };
    const struct {
        const char* name;
        std::function<void()> between;
        std::vector<int> shown;
    } cases[] = {
        {"unchanged", [] {}, {1, 2}},
        {"the player half's achievements rewritten", rewritePlayer, {}},
        {"the player half spaced out", [&] { spaceOut(false); }, {1, 2}},
        {"the map half moved to another area", rewriteMap, {}},
        {"the map half spaced out", [&] { spaceOut(true); }, {1, 2}},
        {"both rewritten, then the player half spaced out", [&] { rewriteMap(), rewritePlayer(), spaceOut(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back before each case, so the half stored on entering holds 0, 0, 3 and earlier
        // replies leave no trace.
        Gp().model()->DreamlandAchieve = {{0, 0, 3}};
        EnterNormalRun();
        Mng().EndDreamGame(true, true, -1);
        ASSERT_TRUE(Last("EndDreamlandReq"));
        // Runs between request and reply. Anything the request had kept from its own reading is
        // out of date from here on.
        c.between();
        log.Clear();
        Reply("EndDreamlandRes", {{"DreamlandType", 1}, {"Drop", Json::Value::object()},
                                  {"DreamlandAchieve", {{1, 2, 3}}}, {"LastDreamlandGold", 0}});
        std::vector<int> shown;
        for (const auto& e : Mng().shownEvents) shown.push_back(e->id);
        EXPECT_EQ(shown, c.shown);
        // A half that was merely laid out otherwise must be read without an error line.
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "unreadable"));
        EXPECT_FALSE(DreamMapMng::StoredMap(1)) << "the end panel emptied the halves";
    }
}

// The end request sends what the stored halves hold, with the lines their reading logs: the writer's texts
// of the live run (also where the live record has won a fight or taken a card since), and texts changed by
// hand, laid out otherwise or cut short, each read as it is.
TEST_F(RunEnterTest, TheEndRequestSendsWhatTheStoredHalvesHoldWrittenOrChangedByHand) {
    // Reports a failure when the part to replace is missing. Otherwise the text would stay as it
    // was and the case would pass without testing a change.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // Both helpers return copies, so a text can be edited and handed back to the store without
    // touching the one it came from.
    auto player = [] { return *Gp().GetDreamlandPlayerText(1); };
    auto map = [] { return *Gp().GetDreamlandMapText(1); };
    auto setPlayer = [](std::string t) { Gp().SetDreamlandPlayer(std::move(t), 1); };
    auto setMap = [](std::string t) { Gp().SetDreamlandMap(std::move(t), 1); };
    // The two halves fail differently: a player half that cannot be read still sends the request,
    // with an empty deck, while a map half that cannot be read sends none and leaves a log line.
    const struct {
        const char* name;
        std::function<void()> between;
        std::vector<int> deck;
        int type;  // 0: no request
        std::vector<std::string> lines;  // the start of each line logged
    } cases[] = {
        {"as written", [] {}, {4101, 4102}, 1, {}},
        {"a fight won since",
         [] { DreamPlayerMng::Instance().playerData->listWin.push_back(std::make_shared<MapBattteInfo>()); },
         {4101, 4102}, 1, {}},
        {"a card taken since, not yet saved",
         [] { DreamPlayerMng::Instance().playerData->cards.emplace_back().id = 4104; }, {4101, 4102}, 1, {}},
        {"a card changed by hand", [&] { setPlayer(replace(player(), "\"id\":4102", "\"id\":4103")); }, {4101, 4103}, 1, {}},
        {"the player half spaced out", [&] { setPlayer(Json::Value::parse(player()).dump(2)); }, {4101, 4102}, 1, {}},
        {"the player half cut short", [&] { setPlayer(player().substr(0, 40)); }, {}, 1,
         {"GetDreamlandPlayer: 解析失败  {\"dreamlandAchieve\":[],"}},
        {"the map's type changed by hand", [&] { setMap(replace(map(), "\"dreamlandType\":1", "\"dreamlandType\":3")); },
         {4101, 4102}, 3, {}},
        {"the map half spaced out", [&] { setMap(Json::Value::parse(map()).dump(2)); }, {4101, 4102}, 1, {}},
        {"the map half cut short", [&] { setMap(map().substr(0, 40)); }, {}, 0, {"run: no stored run of type 1 to end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnterNormalRun();
        auto& live = *DreamPlayerMng::Instance().playerData;
        live.cards.clear();
        // The live deck is replaced by two known cards, and both halves are then written from the
        // live state. Each case changes from that common start.
        for (int id : {4101, 4102}) live.cards.emplace_back().id = id;
        setPlayer(live.ToJsonText());
        setMap(Mng().GetDreamMapJsonData());
        c.between();
        sent.clear();
        log.Clear();
        Mng().EndDreamGame(true, true, -1);
        const auto lines = log.Texts();
        // An ASSERT, because the loop below uses the same index in both lists.
        ASSERT_EQ(lines.size(), c.lines.size());
        // Compares the beginning of a line alone, since the reader may append the text it could
        // not read.
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, c.lines[i].size()), c.lines[i]);
        const Json::Value* end = Last("EndDreamlandReq");
        ASSERT_EQ(end != nullptr, c.type != 0);
        // The case without a request is done: there is nothing to inspect and no reply to answer
        // it.
        if (!end) continue;
        EXPECT_EQ((*end)["DreamlandType"], c.type);
        EXPECT_EQ((*end)["Deck"], Json::Value(c.deck));
        // The reply closes the request. Without it isEnding would stay set and the next case's
        // EndDreamGame would be ignored.
        Reply("EndDreamlandRes", {{"DreamlandType", 1}, {"Drop", Json::Value::object()},
                                  {"DreamlandAchieve", Json::Value::array()}, {"LastDreamlandGold", 0}});
        EXPECT_FALSE(Mng().isEnding);
    }
}

TEST_F(RunEnterTest, EndingSendsTheStoredRunOnceUntilTheReplyOrAReconnect) {
    EnterNormalRun();
    // The first argument is sent as Win; the last, -1, stands for the type of the run being
    // played, here 1.
    Mng().EndDreamGame(false, true, -1);
    const Json::Value* end = Last("EndDreamlandReq");
    ASSERT_TRUE(end);
    std::vector<std::string> keys;
    for (auto it = end->begin(); it != end->end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"DreamlandType", "Deck", "Equipments", "Heros", "Weapons", "Map", "Win"}));
    EXPECT_EQ((*end)["DreamlandType"], 1);
    EXPECT_TRUE((*end)["Map"].is_null());
    EXPECT_EQ((*end)["Win"], false);
    // While isEnding is set a further call sends nothing, so repeated presses cannot end a run
    // twice.
    Mng().EndDreamGame(false, true, -1);
    EXPECT_EQ(Count("EndDreamlandReq"), 1);
    // A reply may be lost with the connection, so the reconnect clears the flag and lets the
    // request be sent again.
    Mng().OnReconnected();
    EXPECT_FALSE(Mng().isEnding);
    Mng().EndDreamGame(false, true, -1);
    EXPECT_EQ(Count("EndDreamlandReq"), 2);
    // The reply opens the end panel; its confirmation empties the halves and, for a lost normal run
    // without a map item, offers the retry (the neutral choice leaves for the main game).
    Reply("EndDreamlandRes", {{"DreamlandType", 1}, {"Drop", {{"Items", {{{"Tid", 5}, {"Num", 2}}}}}},
                              {"DreamlandAchieve", Json::Value::array()}, {"LastDreamlandGold", 12}});
    EXPECT_FALSE(Mng().isEnding);
    EXPECT_EQ(Mng().lastGold, 12);
    EXPECT_TRUE(Mng().lastReward.GetHaveReward());
    EXPECT_FALSE(DreamMapMng::StoredMap(1));
    ASSERT_EQ(scenes.size(), 1u);
    // The scene change carries the run type and an area of -1, which means that no particular area
    // was asked for.
    auto back = std::dynamic_pointer_cast<GameData>(scenes[0].second);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dreamType, 1);
    EXPECT_EQ(back->dreamid, -1);
}

TEST_F(RunEnterTest, TheMapsMusicStartsOnceItsSceneIsLoadedAndTheMainGamesWhenItIsLeft) {
    std::vector<std::pair<int, float>> music;
    BattleHooks().PlayMusic = [&music](int index, float volume) { music.emplace_back(index, volume); };
    // Declared after the music list and so destroyed before it: the hook that refers to the list
    // is gone before the list is.
    struct Restore {
        ~Restore() { ResetBattleServices(); }
    } restore;
    EnterNormalRun();
    // One entry shows that the track is started a single time on entering. Leaving adds the main
    // game's track and does not start the first again.
    EXPECT_EQ(music, (std::vector<std::pair<int, float>>{{24, 0.5f}}));
    Mng().Exit();
    EXPECT_EQ(music, (std::vector<std::pair<int, float>>{{24, 0.5f}, {23, 0.5f}}));
}

// Records where a run ended from a mode panel goes back to.
class ModePanelView : public IDreamMapView {
public:
    std::vector<std::tuple<int, bool, int>> back;
    void BackToModePanel(int dreamType, bool wantFaction, int area) override { back.emplace_back(dreamType, wantFaction, area); }
};

// The stored run is ended from outside. The reply then goes back to a panel: the area asked for if
// there is one, else the area in the stored half, with the faction tab passed on as it was set.
TEST_F(RunEnterTest, ARunEndedFromAModePanelGoesBackToThatPanel) {
    struct Case {
        const char* name;
        int wantId;
        bool wantFaction;
        std::tuple<int, bool, int> back;
    };
    for (const Case& c : {Case{"the area asked for", 3, false, {1, false, 3}},
                          Case{"the stored run's own area", -1, false, {1, false, 1}},
                          Case{"the challenge panel's faction tab", -1, true, {1, true, 1}}}) {
        SCOPED_TRACE(c.name);
        EnterNormalRun();
        // The player left for the main game with the run stored; a mode panel ends it.
        Mng().Exit();
        auto view = std::make_shared<ModePanelView>();
        Mng().SetView(view);
        scenes.clear();
        // The type is named here because no run is live after Exit; the halves of type 1 are
        // looked up by it.
        Mng().EndDreamGame(false, false, 1);
        // Both wishes are set after the request and still count, because they are read when the
        // reply arrives.
        Mng().SetWantDreamId(c.wantId);
        Mng().SetWantFaction(c.wantFaction);
        ASSERT_TRUE(Last("EndDreamlandReq"));
        Reply("EndDreamlandRes", {{"DreamlandType", 1}, {"Drop", Json::Value::object()},
                                  {"DreamlandAchieve", Json::Value::array()}, {"LastDreamlandGold", 0}});
        EXPECT_EQ(view->back, (std::vector<std::tuple<int, bool, int>>{c.back}));
        EXPECT_TRUE(scenes.empty()) << "no scene change";
        EXPECT_FALSE(DreamMapMng::StoredMap(1));
        // The wish for the faction tab stays in the controller, so it is taken back before the
        // next case.
        Mng().SetWantFaction(false);
        Mng().SetView(nullptr);
    }
}

// The live node is changed but not stored, which leaves memory and half in disagreement. The
// reconnect settles it in favour of the half.
TEST_F(RunEnterTest, AReconnectRebuildsTheRunFromItsStoredHalvesAndDropsPendingGains) {
    EnterNormalRun();
    // A node change the server never accepted, and gains still waiting for their display.
    std::shared_ptr<MapItemData> open;
    // Takes an opened node, whichever the floor offers; with several of them the last one wins,
    // and any will do.
    for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
        if (node->Valid && node->EventData && node->EventData->State == eMapEventState::Opened) open = node;
    ASSERT_TRUE(open);
    open->EventData->SetState(eMapEventState::FinishSusNoClick);
    Mng().listItems.push_back(std::make_shared<JsonItemModel>(5, 1));
    Mng().listMaps.push_back(std::make_shared<JsonMapModel>(101, 1));
    Mng().OnReconnected();
    EXPECT_TRUE(Mng().listItems.empty());
    EXPECT_TRUE(Mng().listMaps.empty());
    // Looked up again by position, because the rebuild makes new nodes; the old pointer still
    // shows the changed state.
    const auto rebuilt = Mng().GetMapItemData(open->Pos);
    ASSERT_TRUE(rebuilt && rebuilt->EventData);
    EXPECT_EQ(rebuilt->EventData->State, eMapEventState::Opened);
}

// The flag set by EndDreamGame decides whether an end reply counts. Without it the halves, the
// live run and the scene stay as they are, and a warning is the one trace.
TEST_F(RunEnterTest, AnEndReplyNeverAskedForChangesNothingButALogLine) {
    EnterNormalRun();
    const auto map = Gp().GetDreamlandMap(1);
    const auto player = Gp().GetDreamlandPlayer(1);
    ASSERT_TRUE(map && player);
    Reply("EndDreamlandRes", {{"DreamlandType", 1}, {"Drop", Json::Value::object()},
                              {"DreamlandAchieve", Json::Value::array()}, {"LastDreamlandGold", 0}});
    EXPECT_TRUE(Mng().OnDreaming());
    ASSERT_TRUE(Gp().GetDreamlandMap(1) && Gp().GetDreamlandPlayer(1));
    EXPECT_EQ(*Gp().GetDreamlandMap(1), *map);
    EXPECT_EQ(*Gp().GetDreamlandPlayer(1), *player);
    EXPECT_TRUE(scenes.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "an end-of-run reply arrived without a request"));
}

TEST_F(RunEnterTest, AFloorReplyWithoutAReadableMapHalfKeepsTheStoredOne) {
    EnterNormalRun();
    const auto map = Gp().GetDreamlandMap(1);
    ASSERT_TRUE(map);
    // One body for each way to fail: a number, an array, a missing field, an empty text, broken
    // JSON, and valid JSON that is not an object.
    const Json::Value bodies[] = {
        Json::Value{{"DreamInfo", 7}},         Json::Value{{"DreamInfo", Json::Value::array()}},
        Json::Value::object(),                 Json::Value{{"DreamInfo", ""}},
        Json::Value{{"DreamInfo", "{garbage"}}, Json::Value{{"DreamInfo", "[1, 2]"}}};
    for (const Json::Value& body : bodies) {
        SCOPED_TRACE(body.dump());
        // Cleared for each body, so the warning found below belongs to this reply and not to an
        // earlier one.
        log.Clear();
        Reply("InitDreamlandFloorRes", body);
        ASSERT_TRUE(Gp().GetDreamlandMap(1));
        EXPECT_EQ(*Gp().GetDreamlandMap(1), *map);
        EXPECT_TRUE(Mng().OnDreaming());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "no readable map half; the stored one is kept"));
    }
}

TEST_F(RunEnterTest, AFloorReplyInTheWritersFormOrAnotherBuildsTheSameFloor) {
    EnterNormalRun();
    const std::string own = Mng().GetDreamMapJsonData();
    const Json::Value doc = Json::Value::parse(own);
    // The writer's own text, then the same half spaced out and padded: those only the document reader takes.
    const std::string texts[] = {own, doc.dump(2), " " + own + "\n", own};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        log.Clear();
        Reply("InitDreamlandFloorRes", {{"DreamInfo", text}});
        ASSERT_TRUE(Mng().OnDreaming());
        ASSERT_TRUE(Gp().GetDreamlandMapText(1));
        // The store keeps the reply's text byte for byte, with its spaces, while the floor built
        // from it writes itself out in the usual form.
        EXPECT_EQ(*Gp().GetDreamlandMapText(1), text);
        EXPECT_EQ(Mng().GetDreamMapJsonData(), own);
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "no readable map half"));
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "unreadable map half"));
    }
}

// Each accepted node reply stores the floor's text as it is then, whatever the store held before (longer,
// shorter or none); a refused reply stores nothing, and the type named in the reply gets the text.
TEST_F(RunEnterTest, EachAcceptedNodeReplyStoresTheFloorAsItIsThen) {
    EnterNormalRun();
    const std::string own = Mng().GetDreamMapJsonData();
    struct Case {
        const char* name;
        std::string before;  // the stored text before the reply
        int result;
        int type;
        bool stored;
    };
    // The filler texts are not JSON at all. The reply overwrites them without reading them, and
    // differing lengths show whether anything of the old text remains at the end.
    const Case cases[] = {{"a longer text stored before", std::string(3 * own.size(), 'x'), 1, 1, true},
                          {"a shorter one", "{}", 1, 1, true},
                          {"none", "", 1, 1, true},
                          {"the same floor again", own, 1, 1, true},
                          {"refused", "{}", 0, 1, false},
                          {"another type", std::string(own.size() + 7, 'y'), 1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gp().SetDreamlandMap(c.before, c.type);
        Reply("SetDreamlandOpInfoRes", {{"Result", c.result}, {"DreamlandType", c.type}});
        ASSERT_TRUE(Gp().GetDreamlandMapText(c.type));
        // For the last case the text lands under type 3, the type in the reply, although the run
        // being played is of type 1.
        EXPECT_EQ(*Gp().GetDreamlandMapText(c.type), c.stored ? own : c.before);
        EXPECT_EQ(Mng().GetDreamMapJsonData(), own);
    }
}

// The floor is made from the live records only for the texts written of them: a reply changed by hand
// builds the floor it holds, and one that cannot be read logs what its reading alone logs.
TEST_F(RunEnterTest, AFloorReplyOtherThanTheTextWrittenOfTheFloorIsReadAsBefore) {
    EnterNormalRun();
    const std::string own = Mng().GetDreamMapJsonData();
    const size_t count = own.find("\"finshCount\":0");
    ASSERT_NE(count, std::string::npos);
    std::string changed = own;
    // One digit is replaced over the same 14 characters, so the changed text has the length of the
    // original. Comparing lengths would not tell the two apart.
    changed.replace(count, 14, "\"finshCount\":3");
    struct Case {
        const char* name;
        std::string text;
        std::string floor;  // the floor's text after the reply; empty: the stored half is kept
    };
    // The order is part of the test: the text changed by hand builds another floor, and the cases
    // after it must lead back to the original one.
    const Case cases[] = {{"the writer's text", own, own},
                          {"a node changed by hand", changed, changed},
                          {"laid out otherwise", Json::Value::parse(own).dump(2), own},
                          {"the writer's text again", own, own},
                          {"cut short", own.substr(0, own.size() / 2), ""},
                          {"not JSON", "{garbage", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = *Gp().GetDreamlandMapText(1);
        const std::string floorBefore = Mng().GetDreamMapJsonData();
        // What reading the text alone logs.
        log.Clear();
        // The second reader is tried only if the first gives nothing. This trial run collects the
        // warnings that reading alone causes, which the reply is then held against.
        const bool readable = CacheDreamlandMapData::FromWrittenText(c.text) || CacheDreamlandMapData::FromJsonText(c.text);
        std::vector<std::string> want = log.Texts(Engine::LogLevel::Warning);
        if (!readable) want.push_back("run: the floor reply holds no readable map half; the stored one is kept");
        log.Clear();
        Reply("InitDreamlandFloorRes", {{"DreamInfo", c.text}});
        const std::vector<std::string> got = log.Texts(Engine::LogLevel::Warning);
        ASSERT_EQ(got.size(), want.size());
        // Searches for the expected text inside the logged line, so a prefix put before it does no
        // harm.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NE(got[i].find(want[i]), std::string::npos) << got[i];
        ASSERT_TRUE(Mng().OnDreaming());
        EXPECT_EQ(readable, !c.floor.empty());
        EXPECT_EQ(*Gp().GetDreamlandMapText(1), readable ? c.text : stored);
        // A readable text yields the floor it describes; an unreadable one leaves the floor as it
        // was just before, not as it was at the start of the test.
        EXPECT_EQ(Mng().GetDreamMapJsonData(), readable ? c.floor : floorBefore);
    }
}

// isEnding stays false when there is nothing to end. If it were set, no reply would come to clear
// it and a later end would be ignored.
TEST_F(RunEnterTest, EndingWithoutAStoredRunSendsNothing) {
    Mng().EndDreamGame(false, false, 4);
    EXPECT_EQ(Count("EndDreamlandReq"), 0);
    EXPECT_FALSE(Mng().isEnding);
    EXPECT_TRUE(log.Contains("run: no stored run of type 4 to end"));
}

TEST_F(RunEnterTest, AClickWhileANodeIsPlayedIsIgnored) {
    EnterNormalRun();
    std::vector<std::string> panels;
    struct View : IDreamMapView {
        std::vector<std::string>* panels;
        void OpenEventPanel(const std::string& name, std::shared_ptr<MapItemData>) override { panels->push_back(name); }
    };
    auto view = std::make_shared<View>();
    view->panels = &panels;
    Mng().SetView(view);
    std::vector<std::shared_ptr<MapItemData>> events;
    // Fighting nodes are left out, since a click on them leads to a battle and not to one of the
    // panels recorded here.
    for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
        if (node->Valid && node->EventData && !TplMapEvent::IsFighting(node->EventData->Type)) events.push_back(node);
    ASSERT_GE(events.size(), 2u);
    Mng().MapEventClick(events[0], 0);
    // The node clicked first is still held in curClickData, so this click opens no panel and does
    // not replace it.
    Mng().MapEventClick(events[1], 0);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0], DreamMapMng::GetMapEventUIName(events[0]->EventData->Type));
    EXPECT_EQ(Mng().curClickData, events[0]);
    // Finishing the node saves it and the player half, and frees the map for the next click.
    Mng().FinishMapEvent(events[0]->Pos, eMapEventState::FinishSusNoClick, true);
    EXPECT_EQ(events[0]->EventData->State, eMapEventState::FinishSusNoClick);
    EXPECT_EQ(events[0]->EventData->FinshCount, 1);
    EXPECT_GE(Count("SetDreamlandPlayerInfoReq"), 1);
    Mng().MapEventClick(events[1], 0);
    EXPECT_EQ(panels.size(), 2u);
}

TEST_F(RunEnterTest, EventPanelsByKind) {
    using E = eMapEventType;
    // Boss and Heishang share the common panel, while the other kinds listed have a panel of their
    // own. The names are the panels' identifiers, so a typing error would open nothing.
    const std::pair<E, const char*> rows[] = {
        {E::TreasureBox, "MapEventTreasureBoxUICtr"}, {E::Tent, "MapEventTentUICtr"}, {E::IceHouse, "DreamSpecialUICtr"},
        {E::ChestEquip, "MapEventChestUICtr"}, {E::HeroTalk, "MapGuideHuoBanUICtr"}, {E::Boss, "MapEventCommonUICtr"},
        {E::Heishang, "MapEventCommonUICtr"}, {E::HeTong, "MapHeTongUICtr"}};
    for (const auto& [t, name] : rows) EXPECT_EQ(DreamMapMng::GetMapEventUIName(t), name) << static_cast<int>(t);
}

// A result list whose single entry is kind 16 has that kind replaced by 0. The second list also
// holds kind 3 and is left as it is. The template itself must not change, since other runs read
// the same row.
TEST_F(RunEnterTest, ChallengeHeroEventsOfferNoEquipment) {
    TplMapEvent tpl;
    tpl.result1 = {{16, 1}};
    tpl.result2 = {{16, 1}, {3, 2}};
    auto copy = DreamMapMng::WithoutEquipment(tpl);
    EXPECT_EQ(copy->result1, (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_EQ(copy->result2, tpl.result2);
    EXPECT_EQ(tpl.result1, (std::vector<std::vector<int>>{{16, 1}}));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

TEST_F(RunEnterTest, CompanionsJoinByPartySizeAndTheSubGuide) {
    EnterNormalRun();
    auto& player = DreamPlayerMng::Instance();
    // Party size and guide state decide together: one hero gets both companions if the guide is
    // done and one otherwise, two heroes get the second or none. A full party of three and an
    // empty one get nobody.
    const struct { int party; bool done; std::vector<int> added; } rows[] = {
        {1, true, {501, 502}}, {1, false, {501}}, {2, true, {502}}, {2, false, {}}, {3, true, {}}, {0, true, {}}};
    for (const auto& r : rows) {
        // Filled afresh for each row, because the companions added by the previous row would
        // change the size.
        player.listHero.clear();
        for (int i = 0; i < r.party; ++i) player.listHero.push_back(std::make_shared<DreamHeroModel>(900 + i));
        DreamMapHooks().GetHuoBanState = [done = r.done] { return done; };
        EXPECT_EQ(Mng().AddHuoBan(), r.added) << r.party << (r.done ? " done" : " not done");
        // addIds holds the result of the last call alone: the row that adds nobody leaves it
        // empty, although the row before put 502 there.
        EXPECT_EQ(Mng().addIds, r.added);
    }
    // The rescue scene is due only at guide step 1 before its one-shot guide.
    RunHooks().GuideProgress = [] { return 1; };
    DreamMapHooks().GetIsTriggerGuide = [](int) { return false; };
    EXPECT_TRUE(DreamMapMng::IsNeedSaveHuoBan());
    // The one-shot guide of kind 4 counts as already triggered now, and that is enough to cancel
    // the scene at the same guide step.
    DreamMapHooks().GetIsTriggerGuide = [](int kind) { return kind == 4; };
    EXPECT_FALSE(DreamMapMng::IsNeedSaveHuoBan());
}

TEST_F(RunEnterTest, TheRescueSceneLoadsAndShowsTheHeroOfTheGuidesFirstNpc) {
    // Ties the chain together: npc 1011 points to hero 7, whose model hero7 becomes the bundle
    // "heros/hero7" expected below.
    Write("tpl_npc.json", R"([{"id": 1011, "heroId": 7}])");
    Write("tpl_hero.json", R"([{"id": 7, "name": "h", "faction": 1, "model": "hero7"}])");
    ASSERT_TRUE(LoadTemplateFolder(folder_.string()));
    RunHooks().GuideProgress = [] { return 1; };
    DreamMapHooks().GetIsTriggerGuide = [](int) { return false; };
    struct View : IDreamMapView {
        std::vector<std::string> loaded;
        void LoadSpines(const std::vector<std::string>& bundles, std::function<void(float)> progress,
                        std::function<void()> done) override {
            // Notes the bundles and passes the call on to the neutral view, which finishes the
            // loading; without that, entering would not go on.
            loaded = bundles;
            IDreamMapView::LoadSpines(bundles, std::move(progress), std::move(done));
        }
    };
    auto view = std::make_shared<View>();
    Mng().SetView(view);
    std::vector<int> figures;
    // Records which hero a figure is asked for and returns none, so the scene has to cope with a
    // missing figure. A null hero is noted as 0.
    RunSceneHooks().GetPeopleAnimObj = [&figures](std::shared_ptr<const TplHero> hero, const std::string&, bool, bool,
                                                  bool) -> QSpinePeopleCtr* {
        figures.push_back(hero ? hero->id : 0);
        return nullptr;
    };
    Mng().Enter(std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1));
    EXPECT_NE(std::find(view->loaded.begin(), view->loaded.end(), "heros/hero7"), view->loaded.end());
    Reply("InitDreamlandFloorRes", {{"DreamInfo", (*Last("EnterDreamlandReq"))["DreamInfo"]}});
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(figures.front(), 7) << "the rescued hero joins the party's figures";
    // The hook refers to the local list, so it is removed before the list goes out of scope.
    ResetRunSceneServices();
}

TEST_F(RunEnterTest, AnEnergyLossShowsOnceAndAGainStays) {
    std::vector<int> shown;
    struct View : IDreamMapView {
        std::vector<int>* shown;
        void ShowApInfo(int a) override { shown->push_back(a); }
    };
    auto view = std::make_shared<View>();
    view->shown = &shown;
    Mng().SetView(view);
    // A loss is used up by its first display: two calls, one entry of -2. A gain of 3 is still in
    // changeAp after a call.
    Mng().SetChangeAp(-2);
    Mng().ShowApChange();
    Mng().ShowApChange();
    EXPECT_EQ(shown, (std::vector<int>{-2}));
    Mng().SetChangeAp(3);
    Mng().ShowApChange();
    EXPECT_EQ(Mng().changeAp, 3);
}

}  // namespace
}  // namespace Velmora::Test

#include "battle/BattleActorModel.h"
#include "battle/BattleHistoryModel.h"
#include "battle/BattleInitData.h"

namespace Velmora::Test {
namespace {

TEST_F(RunEnterTest, BattleInputFromTheRunStateAndTheNodesEnemies) {
    EnterNormalRun();
    auto& player = DreamPlayerMng::Instance();
    // One extra card from the altar raises the hand from 5 to 6; the guided battle further down
    // shows the plain 5.
    player.SetAltarEffect(eMapEventEffectType::MoreHandCard, 1);
    // Attack is set to the enemy's id and defence to the id plus 1, so the values in the battle
    // input tell which enemy they came from.
    DreamMapHooks().SpawnNpcModel = [](eMapEventType, int id, float, int, int, std::shared_ptr<const TplFloor>, int) {
        auto m = std::make_shared<BattleActorModel>("npc" + std::to_string(id), eHeroFaction::ZhongLi, 1);
        m->SetHpInfo(100);
        m->InitAtkInfo(id);
        m->SetDefInfo(id + 1);
        return m;
    };
    auto node = std::make_shared<MapItemData>(MapItemPos::DefaultPos());
    auto event = std::make_shared<MapEventData>();
    event->Type = eMapEventType::Fighting;
    event->BattleInfo = std::make_shared<MapBattteInfo>();
    // A 0 in an enemy slot means that the slot is empty: of the three slots two enemies remain, 10
    // and 20.
    event->BattleInfo->npcId = 7, event->BattleInfo->npc1 = 0, event->BattleInfo->npc2 = 10, event->BattleInfo->npc3 = 20;
    node->SetEventData(event);
    auto input = Mng().StartBattling(node);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->LeftActor->addHandCount, 6);
    EXPECT_EQ(input->LeftActor->MaxHp, player.GetMaxHp());
    ASSERT_EQ(input->RightActor->size(), 2u);
    // The second enemy was made with attack 20 and defence 21 and ends with 10 and 11, the first
    // one's values.
    EXPECT_EQ((*input->RightActor)[1]->Atk, 10) << "the second enemy fights with the first one's attack";
    EXPECT_EQ((*input->RightActor)[1]->Def, 11);
    EXPECT_EQ(Mng().BattleHistory()->BattleEventId, 7);

    // The guided first battle ignores the run player.
    event->Type = eMapEventType::SaveHuoBan;
    input = Mng().StartBattling(node);
    // These are fixed values for the guided fight. The altar effect set above is still active and
    // does not count here, so the hand stays at 5.
    EXPECT_EQ(input->LeftActor->MaxHp, 25);
    EXPECT_EQ(input->LeftActor->CurAp, 3);
    EXPECT_EQ(input->LeftActor->addHandCount, 5);
    EXPECT_EQ(input->LeftActor->Atk, 0);
}

TEST_F(RunEnterTest, PeakFloorsAndBlessesStrengthenEnemies) {
    Mng().Info = std::make_shared<DreamInfo>();
    Mng().Info->Type(6);
    Mng().Info->SetFloor(4);
    DreamMapHooks().PeakSpecialAffix = [](int floor) -> std::shared_ptr<const TplMapAffix> {
        if (floor < 4) return nullptr;
        auto a = TplMapAffix::GetTpl(3)->clone();
        // The strength grows with the floor: 15 times 4 minus 45 is 15 percent. Floor 3 is below
        // the hook's limit and has no affix at all.
        a->value = static_cast<float>(15 * floor - 45);
        return a;
    };
    BattleActorModel m("npc", eHeroFaction::ZhongLi, 1);
    m.SetHpInfo(100);
    m.InitAtkInfo(10);
    Mng().NpcDealMapAffix(m, 1);
    EXPECT_EQ(m.MaxHp, 115);
    // Health 100 becomes 115 exactly, while attack 10 becomes 11.5 and is rounded up.
    EXPECT_EQ(m.Atk, 12) << "ceiling of 11.5";
    Mng().Info->SetFloor(3);
    BattleActorModel n("npc", eHeroFaction::ZhongLi, 1);
    n.SetHpInfo(100);
    Mng().NpcDealMapAffix(n, 1);
    EXPECT_EQ(n.MaxHp, 100);
}

TEST_F(RunEnterTest, AWonBattleCarriesItsHpAndFinishesTheNode) {
    EnterNormalRun();
    std::shared_ptr<MapItemData> fight;
    // The battle record is tested along with the type, since BattleWin needs it.
    for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
        if (node->Valid && node->EventData && node->EventData->BattleInfo && node->EventData->Type == eMapEventType::Fighting) {
            fight = node;
            break;
        }
    ASSERT_TRUE(fight);
    auto& player = DreamPlayerMng::Instance();
    // The second argument is the health left after the fight. It becomes the run player's current
    // health, the node is marked finished and the fight is added to the list of wins.
    Mng().BattleWin(fight, 40);
    EXPECT_EQ(player.GetCurHp(), 40);
    EXPECT_EQ(fight->EventData->State, eMapEventState::FinishSusNoClick);
    EXPECT_EQ(player.playerData->listWin.size(), 1u);
    // A node without its battle record shows the error toast and changes nothing.
    std::vector<std::string> toasts;
    struct View : IDreamMapView {
        std::vector<std::string>* toasts;
        void ShowToast(const std::string& t) override { toasts->push_back(t); }
    };
    auto view = std::make_shared<View>();
    view->toasts = &toasts;
    Mng().SetView(view);
    // The health passed in is 1, so the 40 expected below shows that nothing was taken over before
    // the record was found missing.
    Mng().BattleWin(std::make_shared<MapItemData>(MapItemPos::DefaultPos()), 1);
    EXPECT_EQ(toasts, (std::vector<std::string>{"未知错误，少侠试试重启江湖？"}));
    EXPECT_EQ(player.GetCurHp(), 40);
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// The title function is handed the map half's text, but builds its result from area, floor and new
// affixes.
TEST_F(RunEnterTest, FloorTitlesNeverShowTheMapHalf) {
    Mng().Info = std::make_shared<DreamInfo>();
    Mng().Info->Id = 1;
    Mng().Info->Type(4);
    Mng().Info->SetFloor(5);
    const std::string half = R"({"opInfo":[]})";
    EXPECT_EQ(Mng().FloorTitle(half), "少年步入少林第5层");
    Mng().newGetAffix = {TplMapAffix::GetTpl(3), TplMapAffix::GetTpl(9)};
    // On floor 5 the newly gained affixes take the place of the floor title, one per line. On
    // floor 3 the same affixes are still set and the plain title returns, so the floor number
    // decides as well.
    EXPECT_EQ(Mng().FloorTitle(half), "·敌人攻击+0.3\r\n·九9");
    Mng().Info->SetFloor(3);
    EXPECT_EQ(Mng().FloorTitle(half), "少年步入少林第3层");
    // Shown only on a floor change.
    std::vector<std::string> titles;
    struct View : IDreamMapView {
        std::vector<std::string>* titles;
        void TitleInfo(const std::string& t) override { titles->push_back(t); }
    };
    auto view = std::make_shared<View>();
    view->titles = &titles;
    Mng().SetView(view);
    Mng().TitleInfo(half);
    EXPECT_TRUE(titles.empty());
    // showNext marks a change of floor. Without it, a reply for the floor already shown gives no
    // title.
    Mng().showNext = true;
    Mng().TitleInfo(half);
    EXPECT_EQ(titles, (std::vector<std::string>{"少年步入少林第3层"}));
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

TEST_F(RunEnterTest, AnimatedChangesRefuseWhatCannotBePaid) {
    EnterNormalRun();
    auto& player = DreamPlayerMng::Instance();
    // Sets gold to exactly 30, whatever the run started with, by adding the difference.
    player.ChangeGold(30 - player.GetGold());
    // Refused because 30 minus 50 would fall below zero. The animation kind is left to its
    // default, and the amount is untouched after the refusal.
    EXPECT_FALSE(Mng().ChangePropertyWithAnim(ePlayerProperty::Gold, -50));
    EXPECT_EQ(player.GetGold(), 30);
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(ePlayerProperty::Gold, 50));
    EXPECT_EQ(player.GetGold(), 80);
    // A change of nothing counts as success, so a caller with a computed price of 0 is not turned
    // away.
    EXPECT_TRUE(Mng().ChangePropertyWithAnim(ePlayerProperty::Gold, 0));
}

TEST_F(RunEnterTest, HalfOpenMapsFinishForcedNodesAndTheGuideRunGetsItsExtraItems) {
    EnterNormalRun();
    std::shared_ptr<MapItemData> node;
    for (const auto& [pos, n] : Mng().GenTool()->DicMapInfo())
        if (n->Valid && n->EventData) node = n;
    ASSERT_TRUE(node);
    DreamPlayerMng::Instance().SetAltarEffect(eMapEventEffectType::AllMapHalfOpen, 1);
    // With the altar effect active the hidden state asked for is replaced by the finished one, and
    // the finish counter stays at 0.
    Mng().ChangeMapEventStatus(node->Pos, eMapEventState::HideForceInChallenge, false);
    EXPECT_EQ(node->EventData->State, eMapEventState::FinishForceInChallenge);
    EXPECT_EQ(node->EventData->FinshCount, 0);

    JosnDreamlandReward reward;
    Mng().AddExtraItem(reward);
    EXPECT_FALSE(reward.Items) << "guide finished";
    RunHooks().GuideProgress = [] { return 2; };
    // The reward has no item list yet, so the call has to create one before it adds the two items.
    // With the guide finished the list is not even created.
    Mng().AddExtraItem(reward);
    ASSERT_TRUE(reward.Items);
    ASSERT_EQ(reward.Items->size(), 2u);
    EXPECT_EQ((*reward.Items)[0]->Tid, 1002);
    EXPECT_EQ((*reward.Items)[1]->Num, 10);
}

}  // namespace
}  // namespace Velmora::Test
