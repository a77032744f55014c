// The mode records as the selection panels read them: countdown texts, the conquest season's stages,
// view state and red dots, the daily and peak records; requests go to a recorder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/BattleServices.h"
#include "core/AppServices.h"
#include "login/HomeServices.h"
#include "map/MapServices.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "runui/ModeRecords.h"
#include "runui/ModeSelect.h"
#include "runui/RunChooseInstall.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplSideModes.h"

namespace Velmora::Test {
namespace {

class ModeRecordsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetAppServices();
        ASSERT_TRUE(LoadContentTemplates());
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool) {
            sent.push_back({name, body ? *body : NetBody()});
        };
        player = SamplePlayer();
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
    }
    void TearDown() override {
        ResetAppServices();
        EngineFixture::TearDown();
    }
    // A season of `levels` levels (type without rows counts 10) started `elapsed` seconds ago.
    static ConquestSeason Season(std::int64_t now, std::int64_t elapsed, std::int64_t stage = 24 * 3600) {
        ConquestSeason s;
        s.present = true;
        s.TypeId = 999;
        s.refreshAllSecond = 7 * 24 * 3600;
        s.openAllSecond = stage;
        s.EndTime = now - elapsed + s.refreshAllSecond;
        return s;
    }
    void SetConquest(const nlohmann::ordered_json& record) {
        auto c = std::make_shared<ConquestDreamlandModel>();
        c->data = std::make_shared<Json::Value>(record);
        GamePlayerMng::Instance().SetConquestDream(c);
    }

    std::shared_ptr<JsonPlayerModel> player;
    std::vector<std::pair<std::string, NetBody>> sent;
};

TEST_F(ModeRecordsTest, CountdownTextsFollowTheLargestNonZeroUnit) {
    struct Case {
        std::int64_t span;
        const char* text;
    } cases[] = {
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "2天3小时4分5秒"},
        {86400, "1天0小时0分0秒"},
        {86399, " 23小时59分59秒"},
        {3600, " 1小时0分0秒"},
        {61, " 1分1秒"},
        {59, " 59秒"},
        {0, " 0秒"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountdownText(c.span), c.text) << c.span;
}

TEST_F(ModeRecordsTest, ConquestStagesOpenThreeLevelsAPeriod) {
    const std::int64_t now = 1'800'000'000;
    const std::int64_t day = 24 * 3600;
    struct Case {
        std::int64_t elapsed;
        int open;
    } cases[] = {{0, 3}, {day - 1, 3}, {day, 6}, {2 * day, 9}, {3 * day, 10}, {-5 * day, 3}};
    for (const Case& c : cases) {
        ConquestSeason s = Season(now, c.elapsed);
        EXPECT_EQ(s.GetOpenMaxLevel(now), c.open) << c.elapsed;
    }
    // The next stage starts at the next whole period from the season's start.
    ConquestSeason s = Season(now, day + 10);
    EXPECT_EQ(s.GetNextOpenTime(now), now - 10 + day);
    // A stage period of 0 in the settings reads as one second: everything opens at once.
    ConquestSeason fast = Season(now, 20, 0);
    EXPECT_EQ(fast.GetOpenMaxLevel(now), 10);
    // Elapsed seconds pass through a single-precision float: 16777217 s reads as 16777216 s.
    ConquestSeason coarse = Season(now, 16'777'217, 16'777'217);
    EXPECT_EQ(coarse.GetOpenMaxLevel(now), 3);
}

TEST_F(ModeRecordsTest, ViewStateRoundTripsAndIsKeyedByLevel) {
    const std::string text =
        R"({"3":{"Level":3,"BossViewPart":2,"NpcGroupViewIndex":1,"BossRedViewParts":[2],"NpcGroupRedViewDesc":null},)"
        R"("9":{"Level":4,"BossViewPart":0,"NpcGroupViewIndex":2,"BossRedViewParts":null,"NpcGroupRedViewDesc":{"1":[7,8]}}})";
    const ConquestBossInfos infos = ParseConquestBoss(text);
    ASSERT_EQ(infos.size(), 2u);
    ASSERT_TRUE(infos.count(3) && infos.count(4));
    EXPECT_EQ(infos.at(3).BossViewPart, 2);
    EXPECT_EQ(infos.at(3).BossRedViewParts, (std::vector<int>{2}));
    EXPECT_FALSE(infos.at(3).NpcGroupRedViewDesc);
    EXPECT_FALSE(infos.at(4).BossRedViewParts);
    EXPECT_EQ(infos.at(4).NpcGroupRedViewDesc->at(1), (std::vector<int>{7, 8}));
    const std::string written = WriteConquestBoss(infos);
    const std::string first =
        R"({"3":{"Level":3,"BossViewPart":2,"NpcGroupViewIndex":1,"BossRedViewParts":[2],"NpcGroupRedViewDesc":null},)";
    EXPECT_EQ(written.substr(0, first.size()), first);
    EXPECT_EQ(ParseConquestBoss(written).at(4).NpcGroupRedViewDesc->at(1), (std::vector<int>{7, 8}));
    // Unreadable or empty text is no view state.
    EXPECT_TRUE(ParseConquestBoss("").empty());
    EXPECT_TRUE(ParseConquestBoss("{not json").empty());
    EXPECT_TRUE(ParseConquestBoss("[1,2]").empty());
}

TEST_F(ModeRecordsTest, TheBattleRecordsPassedBossPartsAndSummonGroupsInTheSeason) {
    SetConquest({{"MaxLevel", 2}, {"EndTime", 0}, {"TypeId", 1}, {"ConquestBoss", ""}});
    // The battle's conquest hooks as the start-up installs them.
    InstallRunChoose();
    struct Restore {
        ~Restore() {
            ResetBattleServices();
            ResetMapServices();
            ResetHomeServices();
        }
    } restore;
    EXPECT_EQ(BattleHooks().ConquestTypeId(), 1);
    EXPECT_EQ(BattleHooks().ConquestMaxLv(), 2);
    // A boss's second summon in a battle of level MaxLevel + 1, then its second part.
    BattleHooks().PassNpcGroupIndex(2);
    BattleHooks().PassBossPart(2);
    ASSERT_EQ(sent.size(), 2u);
    const auto infos = ParseConquestBoss(sent[1].second["Boss"].get<std::string>());
    ASSERT_TRUE(infos.count(3));
    EXPECT_EQ(infos.at(3).NpcGroupViewIndex, 2);
    EXPECT_EQ(infos.at(3).BossViewPart, 2);
    EXPECT_EQ(ConquestSeason::Current().ConquestBoss, sent[1].second["Boss"].get<std::string>());
}

TEST_F(ModeRecordsTest, ViewUpdatesSendTheWholeStateOnlyOnAChange) {
    SetConquest({{"MaxLevel", 2}, {"EndTime", 0}, {"TypeId", 1}, {"ConquestBoss", ""}});
    ConquestSeason s = ConquestSeason::Current();
    // No entry for the level: nothing recorded, nothing sent.
    EXPECT_FALSE(s.ViewBossPart(3, 2));
    EXPECT_FALSE(s.ViewNpc(3, 1, 5));
    EXPECT_TRUE(sent.empty());
    // A battle of level MaxLevel + 1 reaches part 2: the entry is created and sent.
    EXPECT_TRUE(s.PassBossPart(2));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "ConquestBossReq");
    EXPECT_EQ(ParseConquestBoss(sent[0].second["Boss"].get<std::string>()).at(3).BossViewPart, 2);
    // The same part again changes nothing.
    EXPECT_FALSE(s.PassBossPart(2));
    EXPECT_FALSE(s.PassBossPart(1));
    EXPECT_EQ(sent.size(), 1u);
    // Viewing part 2 clears its red dot once; the record in the player data follows.
    EXPECT_TRUE(s.IsBossPartHaveRed(3, 2));
    EXPECT_TRUE(s.ViewBossPart(3, 2));
    EXPECT_FALSE(s.IsBossPartHaveRed(3, 2));
    EXPECT_FALSE(s.ViewBossPart(3, 2));
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(ConquestSeason::Current().ConquestBoss, s.ConquestBoss);
    // Parts beyond the reached one cannot be viewed; a cleared level views every part.
    EXPECT_FALSE(s.IsBossCanViewInfo(3, 4));
    EXPECT_TRUE(s.IsBossCanViewInfo(2, 4));
    // A level two above the cleared one never shows a dot.
    EXPECT_FALSE(s.IsConquestLvHaveRed(4));
    // Summoned groups: seen up to the reached index.
    EXPECT_TRUE(s.PassNpcGroupIndex(1));
    EXPECT_TRUE(s.IsNpcCanView(3, 1));
    EXPECT_FALSE(s.IsNpcCanView(3, 2));
    EXPECT_TRUE(s.IsNpcHaveRed(3, 1, 42));
    EXPECT_TRUE(s.ViewNpc(3, 1, 42));
    EXPECT_FALSE(s.IsNpcHaveRed(3, 1, 42));
}

TEST_F(ModeRecordsTest, ASeasonExpiresAgainstALaterCurrentOne) {
    ConquestSeason old, current;
    old.EndTime = 100;
    current.EndTime = 200;
    EXPECT_TRUE(old.IsExpire(current));
    EXPECT_FALSE(current.IsExpire(current));
}

TEST_F(ModeRecordsTest, DailyAndPeakRecordsReadTheirKeys) {
    DailyDreamlandModel daily;
    daily.data = std::make_shared<Json::Value>(Json::Value{{"dreamlandId", 2}, {"Seed", 9007199254740993LL}, {"Status", 1}});
    const DailyView d = ReadDaily(daily);
    EXPECT_EQ(d.DreamlandId, 2);
    EXPECT_EQ(d.Seed, 9007199254740993LL);
    EXPECT_EQ(d.Status, 1);
    PeakDreamlandModel peak;
    peak.data = std::make_shared<Json::Value>(
        Json::Value{{"MaxStar", 3}, {"TeamHeroes", {1, 5}}, {"IsTeamChallenge", true}, {"MaxNormalScores", {120, 300}}});
    const PeakView p = ReadPeak(peak);
    EXPECT_EQ(p.MaxStar, 3);
    EXPECT_EQ(p.TeamHeroes, (std::vector<int>{1, 5}));
    EXPECT_TRUE(p.IsTeamChallenge);
    EXPECT_EQ(p.MaxNormalScores, (std::vector<int>{120, 300}));
}

TEST_F(ModeRecordsTest, PeakScoreTextsAndEndDate) {
    setenv("TZ", "UTC", 1);
    tzset();
    PeakView p;
    p.MaxNormalScores = std::vector<int>{120, 300};
    p.RefreshTime = 1772841600;  // 2026-03-07 00:00 UTC
    auto t = DreamSpecialModelSelectUICtr::ScoreTexts(p);
    EXPECT_EQ(t.star1, "初入难度: 120");
    EXPECT_EQ(t.star2, "困难难度: 300");
    EXPECT_EQ(t.star3, "巅峰难度: 0");
    EXPECT_EQ(t.total, "合计: 420");
    EXPECT_EQ(t.endTime, "3月7日结束");
    p.MaxNormalScores = std::vector<int>{1, 2, 3, 4};
    EXPECT_EQ(DreamSpecialModelSelectUICtr::ScoreTexts(p).total, "合计: 6");
}

}  // namespace
}  // namespace Velmora::Test
