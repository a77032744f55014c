/*
 * Checks what the player manager answers about area progress, gates, awards, challenge records and
 * saved runs. The fixture loads small tables, Login builds the player from a JSON text, and each
 * test then asks Mng() and compares the answers. Several tests keep the record that Login returns
 * and read or change it directly, because the manager works on that same record. A second Login
 * replaces the data of the first. The region and the PlayerHooks functions are shared settings, so
 * a test sets them before the call that depends on them.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "templates/TplDream.h"
#include "templates/TplEnums.h"

namespace Velmora::Test {
namespace {

class ProgressTest : public PlayerFixture {
protected:
    // The base set-up runs before the tables are loaded. Later results rest on these rows: area 3
    // has three events, two of them of type 12, area 2 has two tutorials, and heroes 1 and 4
    // belong to factions 1 and 4.
    void SetUp() override {
        PlayerFixture::SetUp();
        Load({{eTplType::DreamlandEvent, R"([
            {"id":43,"dreamland":3,"type":12,"isSpecial":0,"num":2,"point":3},
            {"id":44,"dreamland":3,"type":12,"isSpecial":0,"num":1,"point":4},
            {"id":45,"dreamland":3,"type":7,"isSpecial":1,"num":1,"point":5}])"},
              {eTplType::Tutorial_Event, R"([{"id":1,"dreamland":2},{"id":2,"dreamland":2},{"id":3,"dreamland":0}])"},
              {eTplType::HeroInfo, R"([{"id":1,"quality":1,"faction":1},{"id":4,"quality":1,"faction":4}])"}});
    }
    // Builds a login text from pairs of area id and progress: {2, 0} and {5, 3} become
    // {"Dreamlands":{"2":{"Progress":0},"5":{"Progress":3}}}. The first flag keeps a comma from
    // coming before the first entry, which would make the JSON invalid.
    static std::string Areas(std::initializer_list<std::pair<int, int>> progress) {
        std::string s = R"({"Dreamlands":{)";
        bool first = true;
        for (auto [id, p] : progress) {
            s += (first ? "\"" : ",\"") + std::to_string(id) + "\":{\"Progress\":" + std::to_string(p) + "}";
            first = false;
        }
        return s + "}}";
    }
};

TEST_F(ProgressTest, RegionGates) {
    struct Row { eRegionType region; int maxId; bool qizong, skin, avatar; float second; };
    const Row rows[] = {{eRegionType::CN, 6, true, true, true, 30.0f}, {eRegionType::TW, 6, true, true, false, 4.99f},
                        {eRegionType::SG, 6, true, true, false, 4.99f}, {eRegionType::JP, 4, false, false, false, 30.0f}};
    // One login serves all four regions, so each answer has to follow the region current at the
    // call and not the one at login.
    Login("{}");
    for (const Row& r : rows) {
        I18n::SetRegion(r.region);
        auto& m = Mng();
        EXPECT_EQ(m.GetMaxDreamlandId(), r.maxId);
        EXPECT_EQ(m.IsFactionOpen(eHeroFaction::QiZong), r.qizong);
        EXPECT_TRUE(m.IsFactionOpen(eHeroFaction::ZhongLi));
        EXPECT_FALSE(m.IsFactionOpen(eHeroFaction::All));
        EXPECT_EQ(m.IsSkinOpen(), r.skin);
        EXPECT_EQ(m.IsAvatarOpen(), r.avatar);
        // 4.99 has no exact float value, so the comparison allows a few units of rounding.
        EXPECT_FLOAT_EQ(m.GetSecondTopUpCount(), r.second);
        EXPECT_TRUE(m.ShowAds());
    }
}

TEST_F(ProgressTest, AdsInTheRezUdaEditionNeedTheFourthPack) {
    PlayerHooks().GetGameType = [] { return eGameType::RezUda; };
    // Three packs are too few in this edition. The second login adds a fourth entry with a fetch
    // value, and the ads appear.
    Login(R"({"GiftPackShopInfo":[{},{},{}]})");
    EXPECT_FALSE(Mng().ShowAds());
    Login(R"({"GiftPackShopInfo":[{},{},{},{"LastFetch":5}]})");
    EXPECT_TRUE(Mng().ShowAds());
}

TEST_F(ProgressTest, AreasOpenByProgress) {
    auto& m = Mng();
    Login("{}");
    // Without any progress area 1 is open, and so are 7 and 8, while 2 and 9 are closed.
    EXPECT_TRUE(m.GetIsOpenDream(1));
    EXPECT_FALSE(m.GetIsOpenDream(2));
    EXPECT_TRUE(m.GetIsOpenDream(7));
    EXPECT_TRUE(m.GetIsOpenDream(8));
    EXPECT_FALSE(m.GetIsOpenDream(9));
    // -1 means the area has no entry, which differs from an entry with progress 0.
    EXPECT_EQ(m.GetDreamlandProgress(2), -1);
    // Areas 7 and 8 are open too, yet they do not raise the highest open id.
    EXPECT_EQ(m.GetDreamlandMaxOpenId(), 1);
    // An entry opens its area even at progress 0, and the highest id is 5 although areas 3 and 4
    // have no entry.
    Login(Areas({{2, 0}, {5, 3}}));
    EXPECT_TRUE(m.GetIsOpenDream(2));
    EXPECT_EQ(m.GetDreamlandMaxOpenId(), 5);
    I18n::SetRegion(eRegionType::JP);
    // The region's highest area is 4, so area 5 closes despite its stored progress. Area 7 lies
    // above that limit as well but stays open.
    EXPECT_FALSE(m.GetIsOpenDream(5));
    EXPECT_TRUE(m.GetIsOpenDream(7));
}

TEST_F(ProgressTest, DailyAndConquestGates) {
    auto& m = Mng();
    // Progress 5 in all six areas opens the daily run. One area at 4 is enough to close it again,
    // as the next login shows.
    Login(Areas({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}));
    EXPECT_TRUE(m.IsDailyOpen());
    EXPECT_FALSE(m.IsConquestOpen());
    Login(Areas({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 4}}));
    EXPECT_FALSE(m.IsDailyOpen());
    Login(Areas({{3, 10}}));
    EXPECT_TRUE(m.IsConquestOpen());
    // The progress must be greater than the star asked for: 10 passes for star 9 and fails for
    // star 10.
    EXPECT_TRUE(m.IsOpenDreamlandMaxStar(3, 9));
    EXPECT_FALSE(m.IsOpenDreamlandMaxStar(3, 10));
}

TEST_F(ProgressTest, AwardFetchAndEnterCounts) {
    auto& m = Mng();
    Login(R"({"Dreamlands":{"1":{"Progress":1,"AwardFetch":[1,2]},"3":{"Progress":0},"4":{"AwardFetch":[]}},
              "DreamlandAchieve":[[1,0,4],[0,3]]})");
    using List = std::optional<std::vector<int>>;
    EXPECT_EQ(m.GetDreamlandAwardFetch(1), (List{{1, 2}}));
    EXPECT_EQ(m.GetDreamlandAwardFetch(2), List{std::vector<int>{}});  // no entry: a new empty list
    EXPECT_EQ(m.GetDreamlandAwardFetch(3), std::nullopt);              // an entry without the list: none
    EXPECT_EQ(m.GetDreamlandAwardFetch(4), List{std::vector<int>{}});
    m.SetDreamlandAwardFetch(1, {3});
    // Area 2 has no entry, so this write is dropped and the later read still gives an empty list.
    // Area 3 has an entry without a list, and there the write creates one, turning nullopt into an
    // empty list.
    m.SetDreamlandAwardFetch(2, {3});
    m.SetDreamlandAwardFetch(3, {});
    EXPECT_EQ(m.GetDreamlandAwardFetch(1), List{{3}});
    EXPECT_EQ(m.GetDreamlandAwardFetch(2), List{std::vector<int>{}});
    EXPECT_EQ(m.GetDreamlandAwardFetch(3), List{std::vector<int>{}});
    // The 3 stands in the second row of DreamlandAchieve, the row of area 2. Area 3 has no row and
    // counts 0, as does area 2 after a login with only one row.
    EXPECT_EQ(m.GetEnterDreamCount(2), 3);
    EXPECT_EQ(m.GetEnterDreamCount(3), 0);
    Login(R"({"DreamlandAchieve":[[1,0,4]]})");
    EXPECT_EQ(m.GetEnterDreamCount(2), 0);
}

TEST_F(ProgressTest, EventValuesAndPoints) {
    auto& m = Mng();
    auto e45 = TplTool::GetTpl<TplDreamlandEvent>(eTplType::DreamlandEvent, 45);
    ASSERT_TRUE(e45);
    // The index counts from 1, so event 45 reads the third number of its area's row.
    EXPECT_EQ(GamePlayerMng::GetDreamlandEventIndex(*e45), 3);
    // The third row belongs to area 3 and holds 2, 0 and 1 for events 43, 44 and 45.
    Login(R"({"DreamlandAchieve":[[],[],[2,0,1]]})");
    EXPECT_EQ(m.GetDreamlandEventInfoByEvent(*e45), 1);
    // An index past the end of the row and an area without a row both read as 0.
    EXPECT_EQ(m.GetDreamlandEventInfo(3, 9), 0);
    EXPECT_EQ(m.GetDreamlandEventInfo(4, 1), 0);
    // Type 12: event 44 is unfinished (0 < 1) and comes first.
    EXPECT_EQ(m.GetDreamlandEventInfoByEvent(3, 12), 0);
    // A type that no event of the area has gives 0 too.
    EXPECT_EQ(m.GetDreamlandEventInfoByEvent(3, 99), 0);
    EXPECT_EQ(m.GetDreamlandEventPoint(3), 3);  // 43 finished; special 45 needs item 53
    Login(R"({"DreamlandAchieve":[[],[],[2,0,1]],"Items":{"53":{"Tid":53,"Num":1}}})");
    // Event 45 now adds its 5 points. Event 44 is still at 0 of 1, so its 4 points stay out.
    EXPECT_EQ(m.GetDreamlandEventPoint(3), 3 + 5);
}

TEST_F(ProgressTest, RewardFlagsAndTeaching) {
    Engine::LogCapture log;
    auto& m = Mng();
    auto p = Login(R"({"DreamlandFetch":[0,1],"Teaching":[0,1],"Items":{"9":{"Tid":9,"Num":1}}})");
    TplDreamlandReward r;
    // Reward ids count from 1: id 2 reads the second flag, which is 1, and id 3 lies past the end
    // and reads as not fetched.
    r.id = 2;
    EXPECT_TRUE(m.GetDreamlandEventState(r));
    r.id = 3;
    EXPECT_FALSE(m.GetDreamlandEventState(r));
    m.SetDreamlandEventState(1);
    EXPECT_EQ(p->DreamlandFetch, (std::vector<int>{1, 1}));
    // A position past the end is logged and ignored, and the list does not grow.
    m.SetDreamlandEventState(5);
    EXPECT_EQ(p->DreamlandFetch.size(), 2u);
    EXPECT_TRUE(log.Contains("数组长度不对"));
    EXPECT_TRUE(m.HaveGood(9));
    EXPECT_EQ(m.DreamlandGetTutorialProgress(2), 1);
    EXPECT_EQ(m.DreamlandGetTutorialProgress(4), 0);
    EXPECT_TRUE(m.DreamlandHaveTutorial(2));  // 1 of 2 passed
    // The second number of Teaching counts the tutorials passed in area 2. Raising it to 2 covers
    // both table rows, so none is left.
    p->Teaching[1] = 2;
    EXPECT_FALSE(m.DreamlandHaveTutorial(2));
    m.PassExtraTeachLevel(12);
    // Passing the same level twice must leave a single entry.
    m.PassExtraTeachLevel(12);
    EXPECT_EQ(p->TrialLevel, std::vector<int>{12});
    EXPECT_TRUE(m.IsExtraTeachLevelPass(12));
}

// ---- saved runs ----

TEST_F(ProgressTest, SavedHalvesByRunType) {
    auto& m = Mng();
    auto p = Login("{}");
    PlayerHooks().HasOpenRun = [] { return true; };
    PlayerHooks().OpenRunType = [] { return 4; };
    // Type -1 stands for the type of the open run, here 4 from the hook, so the text lands in the
    // faction holder. Slot 1 of DreamlandData is the player half.
    m.SetDreamlandPlayer("{\"a\":1}", -1);
    ASSERT_TRUE(p->FactionDreamland);
    EXPECT_EQ(p->FactionDreamland->DreamlandData[1], "{\"a\":1}");
    m.SetDreamlandMap("{\"m\":1}", 1);
    m.SetDreamlandMap("{\"m\":3}", 3);  // daily shares the normal holder
    EXPECT_EQ((*m.GetDreamlandMap(2))["m"], 3);
    // Reading a run that was never stored gives null, but its holder must exist afterwards. The
    // same goes for type 6 below.
    EXPECT_EQ(m.GetDreamlandMap(5), nullptr);
    EXPECT_TRUE(p->RuneDreamland);
    EXPECT_EQ(m.GetDreamlandMap(6), nullptr);
    EXPECT_TRUE(p->PeakDreamland);
    EXPECT_TRUE(p->PeakDreamlandData);
    // The setter accepts broken JSON, and only the read fails on it.
    m.SetDreamlandMap("{", 7);
    EXPECT_EQ(m.GetDreamlandMap(7), nullptr);
    // The text "null" is no stored run, for either half.
    m.SetDreamlandMap("null", 1);
    EXPECT_EQ(m.GetDreamlandMap(1), nullptr);
    EXPECT_EQ(GamePlayerMng::TranMapInfo("null"), nullptr);
    m.SetDreamlandPlayer("null", 1);
    EXPECT_EQ(m.GetDreamlandPlayer(1), nullptr);
}

TEST_F(ProgressTest, ReadingAHalfAgainGivesItsCurrentTextAsANewDocument) {
    auto& m = Mng();
    Login("{}");
    // Both halves must follow the same rules, so the lambdas send each step to the map half first
    // and the player half second.
    for (int half = 0; half < 2; ++half) {
        auto set = [&](const char* text) { half == 0 ? m.SetDreamlandMap(text, 1) : m.SetDreamlandPlayer(text, 1); };
        auto get = [&] { return half == 0 ? m.GetDreamlandMap(1) : m.GetDreamlandPlayer(1); };
        set("{\"v\":1}");
        auto first = get();
        ASSERT_TRUE(first);
        (*first)["v"] = 99;  // a reader's changes stay its own
        auto again = get();
        ASSERT_TRUE(again);
        EXPECT_EQ((*again)["v"], 1);
        // Two reads give two separate documents, even when the text between them is unchanged.
        EXPECT_NE(first.get(), again.get());
        set("{\"v\":2}");
        EXPECT_EQ((*get())["v"], 2);
        set("null");
        EXPECT_EQ(get(), nullptr);
        set("{\"v\":2}");
        // The text from before the null must read as a run again, so an empty result may not
        // stick.
        EXPECT_EQ((*get())["v"], 2);
    }
}

TEST_F(ProgressTest, AHalfStoresTheSameTextKeptOrHandedOver) {
    auto& m = Mng();
    Login("{}");
    for (int type : {1, 3, 4, 5, 6, 7}) {
        for (int half = 0; half < 2; ++half) {
            SCOPED_TRACE(testing::Message() << "type " << type << " half " << half);
            // A missing text shows as "(none)", which keeps a null pointer apart from a stored
            // empty text.
            auto text = [&] {
                const std::string* t = half == 0 ? m.GetDreamlandMapText(type) : m.GetDreamlandPlayerText(type);
                return t ? *t : std::string("(none)");
            };
            const std::string kept = "{\"kept\":" + std::to_string(type) + "}";
            half == 0 ? m.SetDreamlandMap(kept, type) : m.SetDreamlandPlayer(kept, type);
            EXPECT_EQ(text(), kept);
            std::string handed = "{\"handed\":" + std::to_string(type) + "}";
            // The expected text is copied before the move, because a moved-from string has no
            // dependable content.
            const std::string expected = handed;
            half == 0 ? m.SetDreamlandMap(std::move(handed), type) : m.SetDreamlandPlayer(std::move(handed), type);
            EXPECT_EQ(text(), expected);
            auto doc = half == 0 ? m.GetDreamlandMap(type) : m.GetDreamlandPlayer(type);
            ASSERT_TRUE(doc);
            EXPECT_EQ((*doc)["handed"], type);
            half == 0 ? m.SetDreamlandMap(std::string(), type) : m.SetDreamlandPlayer(std::string(), type);
            // An empty text is still stored: the getter returns a pointer to it and not null.
            EXPECT_EQ(text(), "");
        }
    }
}

TEST_F(ProgressTest, BadPlayerHalfLogsOnce) {
    Engine::LogCapture log;
    auto& m = Mng();
    Login("{}");
    m.SetDreamlandPlayer("{", 1);
    EXPECT_EQ(m.GetDreamlandPlayer(1), nullptr);
    auto errors = log.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the message's prefix,
    // including the bad text.
    EXPECT_EQ(errors[0].rfind("GetDreamlandPlayer: 解析失败  {\r\n", 0), 0u);
    // A good text stored after the failure reads normally.
    m.SetDreamlandPlayer("{\"Heroes\":[1]}", 1);
    ASSERT_TRUE(m.GetDreamlandPlayer(1));
}

TEST_F(ProgressTest, OpenRunTypeWithoutARunIsRefused) {
    Engine::LogCapture log;
    auto p = Login("{}");
    // With no open run, -1 has no type to resolve to. The write and the read each log one error,
    // and no normal holder is created.
    Mng().SetDreamlandPlayer("x", -1);
    EXPECT_EQ(Mng().GetDreamlandPlayer(-1), nullptr);
    EXPECT_FALSE(p->NormalDreamland);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(ProgressTest, RewardAndSkipRules) {
    // Builds a record with the given number of fought battles. The history entries are empty
    // objects, since the rules are tested on their count and the flags.
    auto rec = [](int history, std::vector<int> status) {
        FactionDreamlandModel r;
        for (int i = 0; i < history; ++i) r.History.push_back(std::make_shared<Json::Value>(Json::Value::object()));
        r.RewardStatus = std::move(status);
        return r;
    };
    // The flags up to the number of battles must not hold a 0. One battle sees only the first 1
    // and passes; two and three battles both meet the 0 in the second slot and fail, even with a 1
    // in the third. An empty list or no record passes.
    FactionDreamlandModel a = rec(1, {1, 0, 1}), b = rec(2, {1, 0, 1}), c = rec(3, {1, 0, 1}), d = rec(4, {});
    EXPECT_TRUE(GamePlayerMng::RewardRule(&a));
    EXPECT_FALSE(GamePlayerMng::RewardRule(&b));
    EXPECT_FALSE(GamePlayerMng::RewardRule(&c));
    EXPECT_TRUE(GamePlayerMng::RewardRule(&d));
    EXPECT_TRUE(GamePlayerMng::RewardRule(nullptr));
    // Skipping looks at the block of five flags around the current battle. With 3 battles that is
    // the first five, so the 0 in the sixth slot does no harm, a 0 in the fifth does, and a list
    // of three is too short.
    FactionDreamlandModel s1 = rec(3, {1, 1, 1, 1, 1, 0}), s2 = rec(3, {1, 1, 1, 1, 0, 1}), s3 = rec(3, {1, 1, 1});
    EXPECT_TRUE(GamePlayerMng::SkipRule(&s1, true));
    EXPECT_FALSE(GamePlayerMng::SkipRule(&s2, true));
    EXPECT_FALSE(GamePlayerMng::SkipRule(&s3, true));
    FactionDreamlandModel fresh = rec(0, {1, 1, 1, 1, 1});
    EXPECT_TRUE(GamePlayerMng::SkipRule(&fresh, false));  // rune map before its first battle
    EXPECT_FALSE(GamePlayerMng::SkipRule(&fresh, true));  // the faction challenge may not
    // Seven battles fall in the second block, slots 6 to 10, so the zeros of the first block no
    // longer count.
    FactionDreamlandModel seven = rec(7, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
    EXPECT_TRUE(GamePlayerMng::SkipRule(&seven, true));
}

TEST_F(ProgressTest, ChallengeRecords) {
    auto& m = Mng();
    Login(R"({"FactionDreamlands":[{"MaxStar":1},{"MaxStar":2},{"MaxStar":3},{"MaxStar":4}],
              "RuneDreamlandData":{"MaxStar":9}})");
    EXPECT_EQ(m.GetFactionDreamland(eHeroFaction::HaoXia)->MaxStar, 1);
    EXPECT_EQ(m.GetFactionDreamland(eHeroFaction::QiZong)->MaxStar, 4);
    EXPECT_EQ(m.GetFactionDreamland(eHeroFaction::ZhongLi), nullptr);
    EXPECT_TRUE(m.getFactionMinStar(3, eHeroFaction::YouXia));
    EXPECT_FALSE(m.getFactionMinStar(4, eHeroFaction::YouXia));
    // Hero 4 comes first and has faction 4, which leads to the fourth record.
    PlayerHooks().RunHeroIds = [] { return std::vector<int>{4, 1}; };
    EXPECT_EQ(m.GetCurrentFactionDreamLand()->MaxStar, 4);
    // With only kind 2 active the rune record with 9 stars is returned. When every kind is active,
    // the faction record is preferred.
    PlayerHooks().IsChallengeEvent = [](int kind) { return kind == 2; };
    EXPECT_EQ(m.GetChallengeFactionDream()->MaxStar, 9);
    PlayerHooks().IsChallengeEvent = [](int) { return true; };
    EXPECT_EQ(m.GetChallengeFactionDream()->MaxStar, 4);
    auto daily = std::make_shared<DailyDreamlandModel>();
    m.SetDreamDaily(daily);
    EXPECT_EQ(m.GetDailyDreamland(), daily);
}

}  // namespace
}  // namespace Velmora::Test
