/*
 * Checks how player data is read and changed through the player manager: local records, VIP points
 * and achievements, purchases, the sect, profile settings, events and tasks. Most tests follow one
 * path: load template rows, hand a player record to Login as JSON, then query Mng(). A further
 * Login replaces the player, so one test can step through several states. Inputs from outside the
 * record, such as the clock `now`, the region and the hooks, must be set before the query that
 * uses them. The tick test goes through a network connection instead and inspects the request that
 * the server received.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "net/NetTestKit.h"
#include "player/LocalDataMng.h"
#include "templates/TplEnums.h"
#include "templates/TplCommerce.h"
#include "templates/TplGuide.h"

namespace Velmora::Test {
namespace {

class AccountTest : public PlayerFixture {};

// ---- local per-player records ----

TEST_F(AccountTest, LocalRecordKeysAndRoundTrip) {
    Engine::Prefs::DeleteAll();
    auto& local = LocalDataMng::Instance();
    // The key is the record name, the server id and the player id joined by underscores. Before a
    // login these read as 0 and empty, which leaves the trailing underscore.
    EXPECT_EQ(local.GetRealKey(LocalDataMng::SeniorMaiFirstInfo), "SeniorMaiFirstInfo_0_");
    Login(R"({"Id":"p77","ServerId":3})");
    EXPECT_EQ(local.GetRealKey(LocalDataMng::SeniorMaiFirstInfo), "SeniorMaiFirstInfo_3_p77");
    // A key with nothing stored reads as a default record, so callers need no separate check for a
    // first use.
    EXPECT_TRUE(local.GetData<JsonViewInfo>(LocalDataMng::SeniorMaiFirstInfo).viewHeroes.empty());
    JsonViewInfo info;
    info.viewHeroes = {5, 7};
    local.SaveData(LocalDataMng::SeniorMaiFirstInfo, info);
    EXPECT_EQ(Engine::Prefs::GetString("SeniorMaiFirstInfo_3_p77"), R"({"viewHeroes":[5,7]})");
    EXPECT_EQ(local.GetData<JsonViewInfo>(LocalDataMng::SeniorMaiFirstInfo), info);
    Login(R"({"Id":"p78","ServerId":3})");
    // Same server, other player: the key differs in its last part, so the heroes saved for p77
    // must not appear here.
    EXPECT_TRUE(local.GetData<JsonViewInfo>(LocalDataMng::SeniorMaiFirstInfo).viewHeroes.empty());
    // Null stands for "no record" and leaves the key reading as an empty string. The type is
    // spelled out because nullptr gives the template nothing to deduce it from.
    local.SaveData<JsonViewInfo>(LocalDataMng::SeniorMaiFirstInfo, nullptr);
    EXPECT_EQ(Engine::Prefs::GetString("SeniorMaiFirstInfo_3_p78"), "");
    Engine::Prefs::DeleteAll();
}

TEST_F(AccountTest, UnreadableLocalRecordIsEmptyWithAnError) {
    Engine::Prefs::DeleteAll();
    Engine::LogCapture log;
    Login(R"({"Id":"p1","ServerId":1})");
    // The key is written by hand in the form GetRealKey produces for server 1 and player p1. Text
    // that does not parse must yield a default record and exactly one error.
    Engine::Prefs::SetString("SeniorMaiFirstInfo_1_p1", "{broken");
    EXPECT_TRUE(LocalDataMng::Instance().GetData<JsonViewInfo>("SeniorMaiFirstInfo").viewHeroes.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    Engine::Prefs::DeleteAll();
}

// ---- VIP and achievement rows ----

class VipTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The VIP thresholds are 5, 10, 20 and 30 points, and levels 1 and 2 carry a gift. Of the
        // point rates, 10 applies per card at star 3 and 0.5 per unit of counter 21. The rate rows
        // are deliberately not in id order.
        Load({{eTplType::VipExp, R"([{"id":1,"rate":1.5},{"id":4,"rate":10},{"id":2,"rate":0.5},{"id":9,"rate":100}])"},
              {eTplType::Vip, R"([{"id":1,"level":0,"exp":5},{"id":2,"level":1,"exp":10,"gift":[[1,1]]},
                 {"id":3,"level":2,"exp":20,"gift":[[1,1]]},{"id":4,"level":3,"exp":30}])"},
              {eTplType::CardInfo, R"([{"id":1,"type":1,"origin":1},{"id":2,"type":1},{"id":3,"type":4},{"id":4001,"type":1}])"},
              {eTplType::HeroInfo, R"([{"id":1,"quality":1},{"id":1000,"quality":1}])"},
              {eTplType::Achieve, R"([{"id":1,"number":[1,5]},{"id":2,"number":[1,2,3]}])"}});
        // The hook reads the field through `this` at call time, so a test can change `meridians`
        // after SetUp.
        PlayerHooks().GetOpenedMeridianNum = [this](const GameHeroModel&) { return meridians; };
    }
    int meridians = 0;
};

TEST_F(VipTest, DaysMeasureCountsWholeDays) {
    // 1000000 - 913600 = 86400 seconds, exactly one day. With 913601 it is 86399 seconds, and the
    // started day does not count.
    now = 1000000;
    Login(R"({"CreateTime":913600})");  // 86,400 seconds ago
    EXPECT_EQ(Mng().GetVipExp(1), 1);
    Login(R"({"CreateTime":913601})");  // one second less
    EXPECT_EQ(Mng().GetVipExp(1), 0);
}

TEST_F(VipTest, MeasuresTotalAndLevels) {
    // With the clock at 0 and no creation time the days measure gives 0, so the totals below come
    // from cards and counters alone.
    now = 0;
    auto& m = Mng();
    // Counters are numbered from 1 in list order: 7 is counter 16, 3 is counter 19 and 9 is
    // counter 21. Measures 7, 6 and 2 read these three.
    Login(R"({"Achievement":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7,0,0,3,0,9]})");
    EXPECT_EQ(m.GetVipExp(2), 9);
    EXPECT_EQ(m.GetVipExp(6), 3);
    EXPECT_EQ(m.GetVipExp(7), 7);
    EXPECT_EQ(m.GetVipExp(8), 0);
    // The list has 21 entries; a counter beyond its end reads as 0.
    EXPECT_EQ(m.GetAchievePoint(30), 0);
    Login("{}");
    EXPECT_EQ(m.GetVipAllExp(), 0);
    EXPECT_EQ(m.GetCurVip()->level, 0);  // below the first threshold: still the first row
    // Two cards at star 3: 20 points; counter 21 at 1: floor(0.5) = 0.
    Login(R"({"Cards":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":3}},"Achievement":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]})");
    EXPECT_EQ(m.GetVipAllExp(), 20);
    // A threshold counts as reached when it is met exactly: 20 points give the level that asks for
    // 20.
    EXPECT_EQ(m.GetCurVip()->level, 2);
    EXPECT_EQ(m.GetNextVip()->level, 3);
    Login(R"({"Cards":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":2}},"Achievement":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,19]})");
    EXPECT_EQ(m.GetVipAllExp(), 19);  // 10 + floor(9.5)
    // Card 2 has only star 2 and earns nothing, so the total stops one point short of 20 and the
    // level stays at 1.
    EXPECT_EQ(m.GetCurVip()->level, 1);
    // Three cards at star 3 make 30 points, the last threshold. Card 3 has type 4 and still counts
    // here, although it makes no achievement row.
    Login(R"({"Cards":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":3},"3":{"Tid":3,"Star":3}}})");
    EXPECT_EQ(m.GetCurVip()->level, 3);
    EXPECT_EQ(m.GetNextVip()->level, 3);  // the last row again
}

TEST_F(VipTest, GiftStates) {
    now = 0;
    auto& m = Mng();
    Login(R"({"Cards":{"1":{"Tid":1,"Star":3}}})");
    // Without a Vip record there are no states at all, even though the 10 points already reach a
    // gift.
    EXPECT_TRUE(m.GetVipState().empty());
    Login(R"({"Cards":{"1":{"Tid":1,"Star":3}},"Vip":{"VipFetch":[0,0,0,1]}})");
    // One state per row. Level 0 has no gift: 0. Level 1 is reached and its gift not fetched: 1.
    // Level 2 needs 20 points and there are 10: 0. Level 3 is marked as fetched: 2, although 30
    // points are not reached.
    EXPECT_EQ(m.GetVipState(), (std::vector<int>{0, 1, 0, 2}));
}

TEST_F(VipTest, AchievementRowsSortedByStagesReached) {
    auto& m = Mng();
    meridians = 20;
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3}},"Cards":{"1":{"Tid":1,"Star":3},"2":{"Tid":2,"Star":1}},
              "Achievement":[5]})");
    // Hero 1 makes two rows. Its 20 opened meridians reach 4 stages and the other row reaches 3,
    // so the meridian row comes first.
    auto heroes = m.GetAchievements(eAchieveType::Hero);
    ASSERT_EQ(heroes.size(), 2u);  // hero 1000 makes no rows
    EXPECT_EQ(heroes[0]->GetAchieveType(), eAchieveType::HeroMeridians);
    EXPECT_EQ(heroes[0]->curCount, 4);
    EXPECT_EQ(heroes[1]->curCount, 3);
    auto cards = m.GetAchievements(eAchieveType::Card);
    ASSERT_EQ(cards.size(), 2u);  // no counter card, no id of 4000 or above
    EXPECT_EQ(cards[0]->id, 1);   // starting card: thresholds 2 and 3, both reached
    EXPECT_EQ(cards[0]->index, 2);
    // The index is the number of thresholds reached: one for card 2 at star 1, against two for
    // card 1.
    EXPECT_EQ(cards[1]->index, 1);
    auto stats = m.GetAchievements(eAchieveType::TongJi);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0]->id, 1);  // counter 1 = 5 reaches both stages
    // The record holds a single counter, so counter 2 reads as 0 and its row sorts last.
    EXPECT_EQ(stats[1]->curCount, 0);
    EXPECT_TRUE(m.GetAchievements(eAchieveType::None).empty());
    m.UpdtaeAchieveInfo({1, 2}, 9, {{3}});
    EXPECT_EQ(m.model()->AchievePoint, 9);
    EXPECT_EQ(m.model()->DreamlandAchieve, (std::vector<std::vector<int>>{{3}}));
}

// ---- purchase state ----

class PurchaseTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Top-up 1 costs 6, or 0.99 by its SG price; gift pack 1 costs 30, or 4.99. Conquest items
        // 5 and 6 differ in type so that clearing by type can remove one and keep the other.
        Load({{eTplType::Topup, R"([{"id":1,"price":6,"priceSG":0.99}])"},
              {eTplType::GiftPack, R"([{"id":1,"type":1,"price":30,"priceSG":4.99},{"id":2,"type":2,"price":68}])"},
              {eTplType::ConquestStore, R"([{"id":5,"type":3},{"id":6,"type":2}])"}});
    }
};

TEST_F(PurchaseTest, TopUpCountByRegion) {
    auto& m = Mng();
    const char* rec = R"({"TopUpInfo":[1],"Statistics":{"TopUp":[{"TopUpId":1,"GiftPackId":1},{"GiftPackId":1},
                         {"DirectCharge":2.5},{}]}})";
    struct Row { eRegionType r; float sum; };
    // The first entry names both a top-up and a gift pack and counts as the top-up alone. The
    // second adds the pack price in CN and SG but nothing in TW and JP. The direct charge of 2.5
    // is added in each region, and the empty entry adds nothing.
    for (Row row : {Row{eRegionType::CN, 6 + 30 + 2.5f}, Row{eRegionType::SG, 0.99f + 4.99f + 2.5f},
                    Row{eRegionType::TW, 6 + 2.5f}, Row{eRegionType::JP, 6 + 2.5f}}) {
        I18n::SetRegion(row.r);
        Login(rec);
        EXPECT_FLOAT_EQ(m.GetTopUpCount(), row.sum);
    }
    I18n::SetRegion(eRegionType::CN);
    // The same purchase without a TopUpInfo list gives 0: the sum is not taken from the statistics
    // alone.
    Login(R"({"Statistics":{"TopUp":[{"TopUpId":1}]}})");
    EXPECT_EQ(m.GetTopUpCount(), 0.0f);
}

TEST_F(PurchaseTest, GiftPacksAndFirstTopUp) {
    auto& m = Mng();
    Login(R"({"GiftPackShopInfo":[{"Num":0,"LeftDays":0,"LastFetch":5},{"Num":1,"LeftDays":3}],
              "Statistics":{"FirstTopUpHero":1,"SecondTopUp":1,"TopUpGiftPack":[1,1,0,0]},"TopUpInfo":[0,2]})");
    // Pack ids count from 1, so pack 2 is the second entry. Ids 0 and 9 fall outside the list and
    // read as 0.
    EXPECT_EQ(m.GetGiftPackNum(2), 1);
    EXPECT_EQ(m.GetGiftPackLeftDay(2), 3);
    EXPECT_EQ(m.GetGiftPackNum(0), 0);
    EXPECT_EQ(m.GetGiftPackNum(9), 0);
    // Pack 1 has no days left and a fetch on record; pack 2 still has three days and stays valid.
    EXPECT_TRUE(m.IsGiftPackInvalid(1));
    EXPECT_FALSE(m.IsGiftPackInvalid(2));
    EXPECT_FALSE(m.IsGiftPackInvalid(3));  // no template
    EXPECT_TRUE(m.Have68MonthCard());
    EXPECT_TRUE(m.IsFirstTopUpFetched());
    EXPECT_TRUE(m.IsSecondTopUpFetched());
    // The result is the zero-based position of the first 0 in [1,1,0,0], hence 2. A list of ones
    // gives -1, while an empty list gives 0 because its first position is still open.
    EXPECT_EQ(m.GetTopUpNoFetchIndex(), 2);
    // Top-up ids count from 1 into [0,2]: id 1 has no purchase, id 2 has two. Ids outside the
    // list, 3 and 0 here, count as not bought yet.
    EXPECT_TRUE(m.IsFirstTopUp(1));
    EXPECT_FALSE(m.IsFirstTopUp(2));
    EXPECT_TRUE(m.IsFirstTopUp(3));
    EXPECT_TRUE(m.IsFirstTopUp(0));
    Login(R"({"GiftPackShopInfo":[{"LastFetch":5}],"Statistics":{"FirstTopUpHero":0,"TopUpGiftPack":[1,1]}})");
    EXPECT_FALSE(m.IsFirstTopUpFetched());
    EXPECT_EQ(m.GetTopUpNoFetchIndex(), -1);
    Login(R"({"Statistics":{"TopUpGiftPack":[]}})");
    EXPECT_EQ(m.GetTopUpNoFetchIndex(), 0);
}

TEST_F(PurchaseTest, AdvertRemovalByRegion) {
    auto& m = Mng();
    // Only the fourth pack carries data, so the answer depends on that entry and on the region.
    const char* rec = R"({"GiftPackShopInfo":[{},{},{},{"Num":1,"LeftDays":0,"LastFetch":7}]})";
    I18n::SetRegion(eRegionType::SG);
    Login(rec);
    EXPECT_FALSE(m.IsAdClosed());
    // The region is read at query time: the same record gives another answer without a new login.
    I18n::SetRegion(eRegionType::TW);
    EXPECT_TRUE(m.IsAdClosed());
    // With two entries there is no fourth pack to look at, and the answer must be false rather
    // than a read past the end.
    Login(R"({"GiftPackShopInfo":[{},{}]})");
    EXPECT_FALSE(m.IsAdClosed());
}

TEST_F(PurchaseTest, EventGiftPacksMatchByIdentity) {
    auto p = Login(R"({"ServerConfig":{"Events":{"YuanbaoGiftPacks":{"GiftPacks":[{"Count":3},{"Count":3}],"Status":[1]}}}})");
    auto& packs = p->ServerConfig->Events->YuanbaoGiftPacks->GiftPacks;
    // The pack's position in the list selects its entry in Status: 3 - 1 = 2 for the first, and 3
    // - 0 = 3 for the second, which has no entry.
    EXPECT_EQ(Mng().GetYuanbaoGiftPackLeftNum(packs[0]), 2);
    EXPECT_EQ(Mng().GetYuanbaoGiftPackLeftNum(packs[1]), 3);
    // A copy with equal contents is not found, because packs are compared by pointer. Callers must
    // pass the object held by the record.
    EXPECT_EQ(Mng().GetYuanbaoGiftPackLeftNum(std::make_shared<EventGiftPackModel>(*packs[0])), 0);
}

TEST_F(PurchaseTest, ConquestStoreCounts) {
    auto& m = Mng();
    auto p = Login("{}");
    EXPECT_EQ(m.BuyConquestItemCount(5), 0);
    m.BuyConquestItem(5);
    EXPECT_EQ(m.BuyConquestItemCount(5), 1);
    m.BuyConquestItem(6);
    m.BuyConquestItem(7);
    // The clear removes item 5, whose type is 3. Item 6 has type 2 and item 7 has no template row,
    // so both keep their counts.
    m.ClearConquestSomeTypeBuyInfo();
    EXPECT_EQ(m.BuyConquestItemCount(5), 0);
    EXPECT_EQ(m.BuyConquestItemCount(6), 1);
    EXPECT_EQ(m.BuyConquestItemCount(7), 1);
}

// ---- sect ----

class SectTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Treasure 104 gives 10 from fame level 2 up. Treasure 105 gives 7 and asks for -1, which
        // even an empty group meets. Treasure 106 has type 2 and adds nothing to the expected
        // bonuses, although its requirement is 0. The level thresholds are 0, 100 and 300.
        Load({{eTplType::SectTreasure, R"([{"id":104,"type":1},{"id":105,"type":1},{"id":106,"type":2}])"},
              {eTplType::SectTreasure1, R"([{"id":1,"treasureId":104,"star":1,"needFameLevel":2,"value":10},
                 {"id":2,"treasureId":105,"star":1,"needFameLevel":-1,"value":7},
                 {"id":3,"treasureId":106,"star":1,"needFameLevel":0,"value":5}])"},
              {eTplType::SectLevel, R"([{"id":1,"level":1,"exp":0},{"id":2,"level":2,"exp":100},{"id":3,"level":3,"exp":300}])"}});
        // Hero 2 is the weakest at fame level 2, exactly what treasure 104 asks for.
        PlayerHooks().GetHeroFameLv = [](const GameHeroModel& h) { return h.GetId() == 2 ? 2 : 4; };
    }
    // Heroes 1 to 3 are all members, spread over two groups of the Members map. The fame of 150
    // lies between the thresholds for levels 2 and 3.
    const char* kSect = R"({"Heroes":{"1":{"Tid":1},"2":{"Tid":2},"3":{"Tid":3}},
        "Sect":{"FameExp":150,"Members":{"1":[1,2],"2":[3]},"Mysteries":[{"Tid":1},{"Tid":2}],
        "Treasures":{"104":{"Tid":104,"Star":1},"105":{"Tid":105,"Star":1},"106":{"Tid":106,"Star":1}}}})";
};

TEST_F(SectTest, BonusByLowestFameLevel) {
    auto& m = Mng();
    Login(kSect);
    // The lowest of the fame levels 4, 2 and 4 decides, and 2 just meets treasure 104, so both
    // bonuses apply.
    auto all = m.GetSectAddInfo({1, 2, 3});
    EXPECT_EQ(all, (std::map<ePlayerProperty, int>{{ePlayerProperty::Atk, 10}, {ePlayerProperty::Def, 7}}));
    // At fame level 1 treasure 104 drops out and only the 7 from treasure 105 remains.
    PlayerHooks().GetHeroFameLv = [](const GameHeroModel&) { return 1; };
    EXPECT_EQ(m.GetSectAddInfo({1, 2}), (std::map<ePlayerProperty, int>{{ePlayerProperty::Def, 7}}));
    EXPECT_TRUE(m.GetSectAddInfo({1, 9}).empty());  // a non-member
    // One outsider voids the whole bonus, but an empty group is not treated that way: it keeps
    // what has no real requirement.
    EXPECT_EQ(m.GetSectAddInfo({}), (std::map<ePlayerProperty, int>{{ePlayerProperty::Def, 7}}));
}

TEST_F(SectTest, SectRecordUpdates) {
    auto& m = Mng();
    Login("{}");
    EXPECT_FALSE(m.HaveSect());
    EXPECT_EQ(m.GetSectLv(), 1);
    EXPECT_TRUE(m.GetSectAddInfo({1}).empty());
    // With no sect there is no fame to add to, and the call must return without effect.
    m.AddSectFameExp(5);
    auto p = Login(kSect);
    EXPECT_EQ(m.GetSectLv(), 2);
    // 150 + 150 = 300 meets the level 3 threshold exactly, which is enough.
    m.AddSectFameExp(150);
    EXPECT_EQ(m.GetSectLv(), 3);
    auto t = std::make_shared<SectTreasureModel>();
    t->Tid = 200;
    // A treasure not yet in the record is added under its Tid. Mysteries behave differently: one
    // with a known Tid is replaced in its place, and one with an unknown Tid is dropped.
    m.SetSectTreasureModel(t);
    EXPECT_EQ(m.GetSectTreasureModelById(200), t);
    auto mystery = std::make_shared<SectMysteryModel>();
    mystery->Tid = 2;
    m.SetSectMystery(mystery);
    EXPECT_EQ(p->Sect->Mysteries[1], mystery);
    auto none = std::make_shared<SectMysteryModel>();
    none->Tid = 9;
    m.SetSectMystery(none);
    EXPECT_EQ(p->Sect->Mysteries.size(), 2u);
    auto donate = p->Sect->DonateState;
    // Null means no new state, so the one already held must stay.
    m.SetSectDonate(nullptr);
    EXPECT_EQ(p->Sect->DonateState, donate);
}

// ---- profile, ticks and server configuration ----

TEST_F(AccountTest, ProfileTicksAndWeakening) {
    auto& m = Mng();
    std::vector<int> asked;
    std::vector<eHeroIconType> styles;
    // The hook records what was asked for and returns an empty sprite, so the choice of hero and
    // style can be checked without any images.
    TplHooks().GetHeroIcon = [&](int heroId, eHeroIconType style) {
        asked.push_back(heroId);
        styles.push_back(style);
        return SpriteRef{};
    };
    auto p = Login(R"({"Name":"甲","HeadId":0,"CheckTips":[2],
              "ServerConfig":{"NerfAvatars":{"BeginTime":100,"EndTime":200,"AvatarIds":[7]}}})");
    // HeadId 0 means that no head was chosen, and hero 1 stands in for it. The default style is
    // Fang.
    m.GetHeadIcon();
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(styles, std::vector<eHeroIconType>{eHeroIconType::Fang});
    m.GetHeadIcon(eHeroIconType::Yuan, 7);
    EXPECT_EQ(asked.back(), 7);
    EXPECT_EQ(styles.back(), eHeroIconType::Yuan);
    m.SetName("乙");
    EXPECT_EQ(m.GetName(), "乙");
    EXPECT_FALSE(m.GetCheckTips(eCheckTipsType::CardLock));  // 2 is not a tick
    EXPECT_FALSE(m.GetCheckTips(eCheckTipsType::None));
    struct Case { int64_t t; int id; bool nerf; };
    // The window includes its begin and excludes its end: 100 and 199 match, 200 does not. Avatar
    // 8 is not listed, so it does not match even inside the window.
    for (Case c : {Case{100, 7, true}, Case{199, 7, true}, Case{200, 7, false}, Case{150, 8, false}}) {
        now = c.t;
        EXPECT_EQ(m.IsNerfAvatars(c.id), c.nerf) << c.t;
    }
    EXPECT_EQ(m.GetRollingMsg(), nullptr);
    auto msg = std::make_shared<RollingMsgModel>();
    m.SetRollingMsg(msg);
    EXPECT_EQ(m.GetRollingMsg(), msg);
    // The rolling message is kept in the server configuration. Without one, setting a message has
    // no effect and the getters answer null and false.
    p->ServerConfig.reset();
    m.SetRollingMsg(msg);
    EXPECT_EQ(m.GetRollingMsg(), nullptr);
    EXPECT_FALSE(m.IsNerfAvatars(7));
    EXPECT_FALSE(GamePlayerMng::strWarming().empty());
}

class CheckTipsNetTest : public NetFixture {};

TEST_F(CheckTipsNetTest, TickSendsTheWholeListToTheServer) {
    ASSERT_TRUE(ConnectAndDeliver());
    LogIn("p77");
    auto p = std::make_shared<JsonPlayerModel>();
    p->Id = "p77";
    // The player record is installed directly with Init and carries the same id as the login.
    GamePlayerMng::Instance().Init(p);
    GamePlayerMng::Instance().SetCheckTips(eCheckTipsType::CardLock, true);
    // The request reaches the server asynchronously, so the test waits for it before reading the
    // list.
    ASSERT_TRUE(server.WaitForRequests(1));
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].name, "SetCheckTipsReq");
    EXPECT_TRUE(reqs[0].signatureValid);
    EXPECT_EQ(reqs[0].body["CheckTips"], nlohmann::ordered_json::parse("[1]"));
    // The raw text is compared by its start: the request name wraps the body and CheckTips comes
    // first in it. Whatever follows is left open.
    EXPECT_EQ(reqs[0].json.rfind(R"({"SetCheckTipsReq":{"CheckTips":[1])", 0), 0u);
    EXPECT_TRUE(GamePlayerMng::Instance().GetCheckTips(eCheckTipsType::CardLock));
    GamePlayerMng::Instance().SetCheckTips(eCheckTipsType::None, true);  // nothing sent
    EXPECT_EQ(p->CheckTips, std::vector<int>{1});
}

TEST_F(AccountTest, EventsThroughTheEventsHooks) {
    Engine::LogCapture log;
    auto& m = Mng();
    Login("{}");
    EXPECT_EQ(m.GetEvents(), nullptr);
    EXPECT_FALSE(m.DoesEventExist(6));
    Login(R"({"ServerConfig":{"Events":{"HeroExchange":{"BeginTime":1}}}})");
    // The two hooks stand in for the event logic. Kind 6 is tied to the HeroExchange entry, so
    // kind 1 must be false on the same record.
    PlayerHooks().EventRunning = [](const EventsModel& e, int kind) { return kind == 6 && e.Data().contains("HeroExchange"); };
    PlayerHooks().GetRunningEvents = [](const EventsModel& e) { return std::vector<Json::Value>{e.Data()["HeroExchange"]}; };
    EXPECT_TRUE(m.DoesEventExist(6));
    EXPECT_FALSE(m.DoesEventExist(1));
    // GetEvents returned null before there was an event configuration, so the pointer is checked
    // before it is used.
    ASSERT_TRUE(m.GetEvents());
    EXPECT_EQ(m.GetEvents()->size(), 1u);
    EXPECT_FALSE(m.DoesEventExist(9));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "eventType"));
}

TEST_F(AccountTest, AchievementReplyBody) {
    Login("{}");
    AchieveInfo info;
    Json::ReadRecord(Json::Value::parse(R"({"Achievement":[1],"DreamlandAchieve":[[2]],"AchievePoint":4})"), info);
    // This overload takes the parsed reply whole; the other takes the same three parts one by one.
    Mng().UpdtaeAchieveInfo(info);
    EXPECT_EQ(Mng().model()->Achievement, std::vector<int>{1});
    EXPECT_EQ(Mng().model()->AchievePoint, 4);
    EXPECT_EQ(Mng().model()->DreamlandAchieve, (std::vector<std::vector<int>>{{2}}));
}

// ---- tasks, stele, newcomer tasks, peak blessings ----

TEST_F(AccountTest, TasksSteleNewcomerAndBlessings) {
    Load({{eTplType::Task, R"([{"id":1,"number":5}])"}});
    auto& m = Mng();
    auto p = Login(R"({"Tasks":{"Task":[{"TaskId":1,"Progress":5,"Status":1},{"TaskId":9,"Progress":50}]},
              "NewbeeTask":{"1":{"1":{"Tasks":[{"Tid":101},{"Tid":102}]},"2":{"Tasks":[{"Tid":101}]}}},
              "PeakDreamland":{"GlobalBlesses":[[5,2],[5,3],[6]]}})");
    // Task 1 has reached its goal of 5, but Status 1 rules it out. Task 9 has no template row and
    // is passed over despite its progress of 50. With the status back at 0, task 1 makes the
    // answer true.
    EXPECT_FALSE(m.GetTaskStates());
    p->Tasks->Task[0]->Status = 0;
    EXPECT_TRUE(m.GetTaskStates());
    // A maximum below 9 is raised to 9, so 3 becomes 9, while 9 and 12 are kept.
    for (auto [in, out] : {std::pair{3, 9}, std::pair{9, 9}, std::pair{12, 12}}) {
        m.UpdateSteleInfo({}, in);
        EXPECT_EQ(p->SteleMaxNum, out);
    }
    auto task = std::make_shared<NewbeeTaskModel>();
    task->Tid = 101;
    // Every entry with Tid 101 is replaced, under both inner keys, and they then share one object.
    // Tid 102 stays as it was.
    m.updateNewbeeTask(task);
    EXPECT_EQ(p->NewbeeTask[1][1]->Tasks[0], task);
    EXPECT_EQ(p->NewbeeTask[1][2]->Tasks[0], task);
    EXPECT_NE(p->NewbeeTask[1][1]->Tasks[1], task);
    // Each entry is an id followed by its level. The first match wins, so 5 gives 2 and not 3. An
    // entry without a level and an id that is missing both give 0.
    EXPECT_EQ(m.getPeakBlessLv(5), 2);
    EXPECT_EQ(m.getPeakBlessLv(6), 0);
    EXPECT_EQ(m.getPeakBlessLv(7), 0);
    // Null drops the tasks, so the answer that was true above becomes false.
    m.UpdateTaskInfo(nullptr);
    EXPECT_FALSE(m.GetTaskStates());
}

}  // namespace
}  // namespace Velmora::Test
