/*
 * Checks what the player manager answers about a player's holdings and how it changes them. The
 * tests log in with small JSON records, call the manager from Mng(), and compare with results
 * worked out from the template rows that SetUp loads. A later Login in the same test puts a new
 * player in place, so answers have to follow the latest record. Several tests compare pointers
 * with those inside the record Login returns, which shows whether the manager hands out the stored
 * object or a copy. Where maps are listed, the fixture's clock `now` is set first, because expiry
 * is measured against it.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "templates/TplEnums.h"
#include "templates/TplItem.h"

namespace Velmora::Test {
namespace {

class HoldingsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Many expectations below rest on small differences between these rows. Items 1 and 2
        // differ in id and name alone, so they show tie-breaking; item 3 has sorting 0; items 8
        // and 9 share a type but only 8 is a recipe material. Items 100 to 122 serve map records,
        // whose area is the id less 100. Changing a row can shift counts in several tests.
        Load({{eTplType::Item, R"([
                 {"id":1,"type":1,"quality":3,"sorting":2,"exhibit":1,"name":"甲"},
                 {"id":2,"type":1,"quality":3,"sorting":2,"exhibit":1,"name":"乙"},
                 {"id":3,"type":1,"quality":4,"sorting":0,"exhibit":1},
                 {"id":5,"type":14,"quality":6,"sorting":1,"exhibit":3},
                 {"id":6,"type":11,"quality":1,"sorting":1,"exhibit":4},
                 {"id":7,"type":4,"quality":2,"sorting":1,"exhibit":2},
                 {"id":8,"type":17,"quality":2},{"id":9,"type":17,"quality":2},
                 {"id":10,"type":14,"quality":3},{"id":11,"type":11,"quality":3},
                 {"id":100,"type":11,"quality":1,"name":"图零","alias":"零"},
                 {"id":101,"type":11,"quality":1,"name":"图一","alias":"一"},
                 {"id":121,"type":11,"quality":3,"name":"图甲","alias":"甲"},
                 {"id":122,"type":11,"quality":3,"name":"图乙","alias":"乙图"},
                 {"id":40101,"type":16,"quality":4},{"id":40102,"type":16,"quality":5}])"},
              {eTplType::HeroInfo, R"([{"id":1,"quality":3,"faction":1},{"id":2,"quality":1,"faction":2}])"},
              {eTplType::Avatar, R"([{"id":101,"heroId":1,"type":1,"quality":4},{"id":102,"heroId":1,"type":2,"quality":5},
                 {"id":103,"heroId":1,"type":1,"quality":5},{"id":201,"heroId":2,"type":1,"quality":3}])"},
              {eTplType::AvatarMaterial, R"([{"id":1,"avatarType":1,"material1":[8],"material2":[],"material3":[],
                 "material4":[],"material5":[]},{"id":2,"avatarType":5,"material1":[8]}])"},
              {eTplType::RobotEquip, R"([{"id":1,"type":2},{"id":2,"type":3}])"},
              {eTplType::AchieveAward, R"([{"id":1,"point":10},{"id":2,"point":20},{"id":3,"point":30}])"}});
    }
};

// ---- mech ----

TEST_F(HoldingsTest, MechRecords) {
    auto& m = Mng();
    Login(R"({"Equips":{"Capacity":5,"SlotList":{"1":{"EquipId":1,"Quality":3},"2":{"EquipId":2,"Quality":4},
              "3":{"EquipId":9,"Quality":3},"4":null}}})");
    // Slot 3 holds equip 9, which has no RobotEquip row, and slot 4 is null; both are left out.
    EXPECT_EQ(m.GetRobotPageEquips(-1), (std::vector<int>{1, 2}));
    // The number here selects the template type, and equip 2 is of type 3. The list given to
    // GetRobotAllPageEquips selects qualities instead, so its 3 finds equip 1.
    EXPECT_EQ(m.GetRobotPageEquips(3), std::vector<int>{2});
    EXPECT_TRUE(m.GetRobotPageEquips(7).empty());
    EXPECT_EQ(m.GetRobotAllPageEquips({3}), std::vector<int>{1});
    EXPECT_TRUE(m.GetRobotAllPageEquips({}).empty());
    auto e = std::make_shared<JsonEquipModel>();
    // The update replaces the slot map rather than merging into it: slot 1 is gone once slot 9 has
    // been set.
    m.UpdateRobotEquip({{9, e}});
    EXPECT_EQ(m.GetRobotEquipBySlotId(9), e);
    EXPECT_EQ(m.GetRobotEquipBySlotId(1), nullptr);
    Login("{}");
    // A login record without Equips has to answer null as well.
    EXPECT_EQ(m.GetRobotEquipBySlotId(1), nullptr);
    auto g = std::make_shared<JsonGundamModel>();
    m.UpdateGundam(g);
    EXPECT_EQ(m.GetGundam(), g);
}

// ---- awards, mail, stories ----

TEST_F(HoldingsTest, AchievementAwards) {
    auto& m = Mng();
    Login(R"({"AchieveFetch":[1,1],"AchievePoint":100})");
    EXPECT_TRUE(m.GetAchieveInfo().empty());  // row 3 lies beyond the flags
    EXPECT_FALSE(m.HaveAchieveGet());
    // Row 1 is already fetched, which leaves rows 2 and 3. Row 2 asks for 20 points, so exactly 20
    // is enough, while the login with 19 has nothing to fetch.
    Login(R"({"AchieveFetch":[1,0,0],"AchievePoint":20})");
    ASSERT_EQ(m.GetAchieveInfo().size(), 2u);
    EXPECT_TRUE(m.HaveAchieveGet());
    Login(R"({"AchieveFetch":[1,0,0],"AchievePoint":19})");
    EXPECT_FALSE(m.HaveAchieveGet());
    // The argument is the row id counted from 1, so 2 sets the second flag. Id 9 lies past the
    // three flags and changes nothing, not even the length of the list.
    m.SetAchieveState(2);
    m.SetAchieveState(9);
    EXPECT_EQ(m.model()->AchieveFetch, (std::vector<int>{1, 1, 0}));
}

TEST_F(HoldingsTest, MailNeedsItemsWithTemplates) {
    // Mail a holds one known item and one without a template (999), b has an empty list and c has
    // none. One unknown item is enough to drop the whole mail, so d alone is left.
    Login(R"({"MailInfo":{"Mail":[{"Title":"a","ItemList":[{"Tid":1,"Num":1},{"Tid":999,"Num":1}]},
              {"Title":"b","ItemList":[]},{"Title":"c"},{"Title":"d","ItemList":[{"Tid":2,"Num":1}]}]}})");
    auto mails = Mng().GetEmails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]->Title, "d");
    EXPECT_TRUE(Mng().HaveEmailGet());
    // The same mixed mail alone must not report something to fetch, so HaveEmailGet follows the
    // filter that GetEmails applies.
    Login(R"({"MailInfo":{"Mail":[{"Title":"a","ItemList":[{"Tid":1,"Num":1},{"Tid":999,"Num":1}]}]}})");
    EXPECT_FALSE(Mng().HaveEmailGet());
}

TEST_F(HoldingsTest, Stories) {
    auto& m = Mng();
    Login(R"({"StoryInfo":{"1":{"TargetNum":3,"FinishNum":3},"2":{"TargetNum":3,"FinishNum":1}}})");
    // Story 1 has reached 3 of 3 and reads 1. An unfinished story and one missing from the record
    // both read 0, and fetching moves a finished story to 2.
    EXPECT_EQ(m.GetStroyStatus(1), 1);
    EXPECT_EQ(m.GetStroyStatus(2), 0);
    EXPECT_EQ(m.GetStroyStatus(3), 0);
    m.FetchStoryStroy(1);
    EXPECT_EQ(m.GetStroyStatus(1), 2);
    // Fetching a story the player does not have must not create a record for it.
    m.FetchStoryStroy(3);
    EXPECT_EQ(m.GetStroyModel(3), nullptr);
    // The login record has no Statistics key, yet the list has to be stored and readable through
    // that object.
    m.UpdateTopUpGiftState({1, 0});
    EXPECT_EQ(m.model()->Statistics->TopUpGiftPack, (std::vector<int>{1, 0}));
}

// ---- currencies and holdings changes ----

TEST_F(HoldingsTest, CurrenciesClampInsteadOfOverflowing) {
    auto& m = Mng();
    auto p = Login(R"({"Diamond":10,"Yuanbao":2147483600,"Gold":-2147483600})");
    // Clamping is at the limits of int, not at zero: 10 - 15 leaves -5, and a balance of -5 does
    // not even cover a price of 0.
    m.OpDammon(-15);
    EXPECT_EQ(p->Diamond, -5);
    EXPECT_FALSE(m.HaveDammon(0));
    // 2147483600 + 1000 would pass the int maximum, so the balance stops at 2147483647. Gold does
    // the same at the lower end.
    m.OpYuanbao(1000);
    EXPECT_EQ(m.GetYuanbao(), 2147483647);
    m.OpGold(-1000);
    // The minimum is written as a subtraction because 2147483648 does not fit an int, so negating
    // that literal would give a wider type.
    EXPECT_EQ(p->Gold, -2147483647 - 1);
    auto ap = std::make_shared<JsonApModel>();
    m.SetAp(ap);
    EXPECT_EQ(p->Ap, ap);
}

TEST_F(HoldingsTest, AddAndRemoveGoods) {
    Engine::LogCapture log;
    auto& m = Mng();
    // Item 1 is held with a count of 0, so adding to it goes through the existing entry rather
    // than a new one.
    auto p = Login(R"({"Items":{"1":{"Tid":1,"Num":0},"2":{"Tid":2,"Num":5}}})");
    auto held = p->Items[1];
    auto push = std::make_shared<JsonItemModel>(1, 3);
    auto fresh = std::make_shared<JsonItemModel>(7, 2);
    PtrList<JsonItemModel> add{push, fresh, std::make_shared<JsonItemModel>(7, 1)};
    m.AddGood(&add);
    // The stored object survives and takes the count, 0 + 3, so pointers to it held elsewhere stay
    // current.
    EXPECT_EQ(p->Items[1], held);
    EXPECT_EQ(held->Num, 3);
    // A Tid not yet held is stored as a copy. The two pushed entries for item 7 add up to 2 + 1 =
    // 3, and raising the caller's object to 100 afterwards does not reach the bag.
    EXPECT_NE(p->Items[7], fresh);
    fresh->Num = 100;
    EXPECT_EQ(p->Items[7]->Num, 3);
    // A null list is accepted and changes nothing.
    m.AddGood(nullptr);
    // Removing 4 of 5 leaves 1. Taking the last one erases the entry, and so does asking for 10
    // when 3 are held, so no zero or negative count stays behind.
    m.RemoveGood(JsonItemModel(2, 4));
    EXPECT_EQ(p->Items[2]->Num, 1);
    m.RemoveGood(JsonItemModel(2, 1));
    EXPECT_EQ(p->Items.count(2), 0u);
    m.RemoveGood(JsonItemModel(7, 10));
    EXPECT_EQ(p->Items.count(7), 0u);
    // Removing an item that is not held leaves a log line.
    m.RemoveGood(JsonItemModel(8, 1));
    EXPECT_TRUE(log.Contains("身上没有物品: 8,怎么丢失"));
}

TEST_F(HoldingsTest, AvatarsAddedWithoutLookingForDuplicates) {
    auto& m = Mng();
    auto p = Login(R"({"Avatars":[{"Id":1,"Tid":101}]})");
    auto dup = std::make_shared<JsonAvatarModel>(102);
    // The new avatar takes an Id already in use, with a different template, so the lookup below
    // shows which of the two wins.
    dup->Id = 1;
    m.AddAvatar({dup});
    EXPECT_EQ(p->Avatars.size(), 2u);
    // With two avatars under one Id, the lookup gives the first in the list.
    EXPECT_EQ(m.GetAvatar(1), p->Avatars[0]);
    m.UpdateAvatar(PtrList<JsonAvatarModel>{dup});
    EXPECT_EQ(p->Avatars.size(), 1u);
}

TEST_F(HoldingsTest, AdvertCounters) {
    auto& m = Mng();
    Login(R"({"SpecialShopInfo":[4,0,2,1]})");
    // Store numbers count from 1, so store 3 reads the third entry, 2. Store 0 has no entry and
    // gives 0.
    EXPECT_EQ(m.GetSpecialStoreWatchNum(3), 2);
    EXPECT_EQ(m.GetSpecialStoreWatchNum(0), 0);
    // Ball 16 reads store 3 and ball 17 store 4 in this region; a ball tied to no store, such as
    // 1, counts 0.
    EXPECT_EQ(m.GetBallAdsCount(16), 2);
    EXPECT_EQ(m.GetBallAdsCount(17), 1);
    EXPECT_EQ(m.GetBallAdsCount(1), 0);
    I18n::SetRegion(eRegionType::SG);
    EXPECT_EQ(m.GetBallAdsCount(16), 0);  // store 5 lies beyond the list
    Login(R"({"SpecialShopInfo":[4,0,2,1,9]})");
    EXPECT_EQ(m.GetBallAdsCount(16), 9);
    // The region is set through a static call, so it is put back before the remaining checks.
    I18n::SetRegion(eRegionType::CN);
    Login(R"({"SpecialShopInfo":[4,0]})");
    // The list now ends at store 2, so asking for store 3 gives 0 rather than reading past its
    // end.
    EXPECT_EQ(m.GetSpecialStoreWatchNum(3), 0);
    PlayerHooks().GetGameType = [] { return eGameType::RezUda; };
    Login(R"({"SpecialShopInfo":[4,0,2,1]})");
    EXPECT_EQ(m.GetSpecialStoreWatchNum(3), 0);  // adverts not shown
}

// ---- map items ----

TEST_F(HoldingsTest, MapItems) {
    auto& m = Mng();
    now = 1000;
    // The six entries cover the limits: a Time equal to now is still valid and 999 is expired, a
    // star of 0 has no quality, and a null entry must be skipped.
    auto p = Login(R"({"Maps":[{"Tid":121,"Star":3,"Time":1000},{"Tid":21,"Star":5,"Time":999},
              {"Tid":122,"Star":3,"Time":2000},{"Tid":21,"Star":0,"Time":5000},null,
              {"Tid":122,"Star":7,"Time":2000}]})");
    auto all = m.GetAllMaps();
    ASSERT_EQ(all.size(), 3u);
    // Star 7 comes first. Of the two star 3 maps, the one with Time 1000 stands before the one
    // with 2000.
    EXPECT_EQ(all[0], p->Maps[5]);
    EXPECT_EQ(all[1], p->Maps[0]);
    EXPECT_EQ(all[2], p->Maps[2]);
    // Stored ids 21 and 121 both mean area 21, so entries 0 and 3 are found together.
    auto area21 = m.GetConDreamMaps(21);
    ASSERT_EQ(area21.size(), 2u);  // quality 0 listed here, the expired one not
    EXPECT_EQ(area21[0], p->Maps[0]);
    auto area22 = m.GetConDreamMaps(22);
    ASSERT_EQ(area22.size(), 2u);
    EXPECT_EQ(area22[0], p->Maps[5]);
    EXPECT_TRUE(m.HaveDreamMap(22));
    EXPECT_FALSE(m.HaveDreamMap(23));
    EXPECT_EQ(m.GetMapIndex(p->Maps[1]), 1);  // expired but found
    // The index is found by identity, not by value: an equal copy of a stored map gives -1.
    EXPECT_EQ(m.GetMapIndex(std::make_shared<JsonMapModel>(*p->Maps[1])), -1);
    EXPECT_EQ(m.GetMapIndex(nullptr), -1);
    Login("{}");
    EXPECT_TRUE(m.GetAllMaps().empty());
}

TEST_F(HoldingsTest, MapNameBreaksTies) {
    // Within each area the maps share star and Time, and Time 10 keeps them valid at clock 0, so
    // the name is left to settle the order.
    now = 0;
    // Stored ids 22 and 122 both stand for area 22 and use item 122; 0 and 100 stand for area 0, with the
    // items 101 (a Tid of 0 is taken as 1) and 100.
    auto p = Login(R"({"Maps":[{"Tid":22,"Star":3,"Time":10},{"Tid":122,"Star":3,"Time":10},
              {"Tid":0,"Star":2,"Time":10},{"Tid":100,"Star":2,"Time":10}]})");
    EXPECT_EQ(p->Maps[0]->GetGoodNum(), "乙图");  // alias longer than one character
    EXPECT_EQ(p->Maps[1]->GetGoodNum(), "乙图");
    EXPECT_EQ(Mng().GetConDreamMaps(22).size(), 2u);
    auto area0 = Mng().GetConDreamMaps(0);
    ASSERT_EQ(area0.size(), 2u);
    EXPECT_EQ(area0[0], p->Maps[3]);  // "图零" sorts after "图一": the greater name first
    EXPECT_EQ(p->Maps[2]->GetGoodNum(), "图一");
    auto tpl121 = std::make_shared<JsonMapModel>();
    // Id 21 looks up item 121. Its alias is a single character, so the full name is used instead
    // of the alias.
    tpl121->Tid = 21;
    EXPECT_EQ(tpl121->GetGoodNum(), "图甲");  // a one-character alias gives the name
}

TEST_F(HoldingsTest, MapRecordKeysAndSeed) {
    // A seed beyond 32 bits and beyond a double's exact range stays whole.
    auto p = Login(R"({"Maps":[{"Tid":121,"Num":1,"Quality":2,"Star":5,"Seed":9007199254740993,
              "Time":4102444800,"Type":3,"Faction":2}]})");
    const auto& map = *p->Maps[0];
    // This is 2^53 + 1, the first whole number a double cannot hold; a detour through double would
    // give 9007199254740992.
    EXPECT_EQ(map.Seed, 9007199254740993LL);
    // 4102444800 is above the range of a 32-bit integer, so Time needs 64 bits as well.
    EXPECT_EQ(map.Time, 4102444800LL);
    EXPECT_EQ(map.Star, 5);
    EXPECT_EQ(map.Quality(), 5);  // the star is the quality
    EXPECT_EQ(map.GetGoodQuality(), 5);
    // The Quality key is still read into its own field, although Quality() answers with the star,
    // 5.
    EXPECT_EQ(map._Quality, 2);
    EXPECT_EQ(map.Type, 3);
    EXPECT_EQ(map.Faction, eHeroFaction::CiKe);
    // The area is the stored id less 100 here: 121 gives 21. The map built below from 21 goes the
    // other way and finds item 121.
    EXPECT_EQ(map.GetTid(), 21);
    auto written = Json::WriteRecord(map);
    EXPECT_EQ(written["Seed"], 9007199254740993LL);
    EXPECT_EQ(written["Star"], 5);
    JsonMapModel made(21, 1);
    EXPECT_EQ(made._Quality, 1);  // White
    ASSERT_TRUE(made.Tpl());
    EXPECT_EQ(made.Tpl()->id, 121);
}

// ---- bag tabs ----

TEST_F(HoldingsTest, ItemTabOrder) {
    now = 0;
    auto p = Login(R"({"Items":{"1":{"Tid":1,"Num":1},"10":{"Tid":10,"Num":1},"11":{"Tid":11,"Num":1},
              "5":{"Tid":5,"Num":1},"6":{"Tid":6,"Num":1},"2":{"Tid":2,"Num":0}},
              "Maps":[{"Tid":121,"Star":3,"Time":10}]})");
    // Item 2 has a count of 0 and is left out. Quality is compared before the kind of item, which
    // is why map item 6, of quality 1, ends up last although map items lead within quality 3.
    auto tab = Mng().GetGoods(eBagType::Item);
    std::vector<int> tids;
    for (const auto& e : tab) tids.push_back(e->Tid);
    // Quality 6 token first, then quality 3: treasure-map item, map record, token, normal item; quality 1 map item.
    EXPECT_EQ(tids, (std::vector<int>{5, 11, 121, 10, 1, 6}));
    // The tab holds the stored map record itself, not an item made from it.
    EXPECT_EQ(tab[2], p->Maps[0]);
}

TEST_F(HoldingsTest, SubTabsAndSortOrders) {
    now = 0;
    auto& m = Mng();
    auto p = Login(R"({"Items":{"1":{"Tid":1,"Num":1},"2":{"Tid":2,"Num":1},"3":{"Tid":3,"Num":1},
              "6":{"Tid":6,"Num":1},"7":{"Tid":7,"Num":1},"8":{"Tid":8,"Num":2},"9":{"Tid":9,"Num":0}},
              "Maps":[{"Tid":121,"Star":3,"Time":10}]})");
    // This sub-tab takes rows with exhibit 1, which are items 1, 2 and 3.
    auto ziyuan = m.GetGoodsDaoJu(eBagItemTab::ZiYuan);
    ASSERT_EQ(ziyuan.size(), 2u);  // item 3 has sorting 0
    EXPECT_EQ(ziyuan[0]->Tid, 2);  // equal priority and quality: higher Tid first
    auto all = m.GetGoodsDaoJu(eBagItemTab::ALL);
    for (const auto& e : all) EXPECT_NE(e->Tid, 6);  // sub-tab 4 bag entries are not listed
    auto maps = m.GetGoodsDaoJu(eBagItemTab::CangBaoTu);
    // Item 6 is of the map item type and yet not listed here; the one entry is the map record.
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0], p->Maps[0]);
    EXPECT_TRUE(m.GetGoodsDaoJu(eBagItemTab::None).empty());
    // Item 999 has no row, and GoodItemsSorting still keeps it, while sortGoodItems below leaves
    // one entry of two when a default-built map is in the list.
    PtrList<JsonItemModel> list{std::make_shared<JsonItemModel>(999, 1), p->Items[1]};
    EXPECT_EQ(GamePlayerMng::GoodItemsSorting(list).size(), 2u);
    PtrList<JsonItemModel> zero{std::make_shared<JsonMapModel>(), p->Items[1]};
    EXPECT_EQ(GamePlayerMng::sortGoodItems(zero).size(), 1u);
    EXPECT_EQ(m.GetDrugItemByType(3, 1).size(), 1u);  // item 8 in recipe 1, item 9 has no count
    // There is no recipe 7, so nothing matches.
    EXPECT_TRUE(m.GetDrugItemByType(3, 7).empty());
    EXPECT_EQ(m.GetDrugItemByType(3, 2).size(), 1u);  // recipe 2 by its id
    EXPECT_TRUE(m.GetDrugItemByType(3, 5).empty());    // 5 is only recipe 2's avatar type
    EXPECT_EQ(m.GetDrugItemByType(1, 0).size(), 1u);
    EXPECT_TRUE(m.GetDrugItemByType(9, 0).empty());
    EXPECT_EQ(m.GetItemByType(0).size(), 7u);
    EXPECT_EQ(m.GetItemByType(9).size(), 1u);
    // Quality 3 fits items 1 and 2. A quality of -1 means any quality, which adds item 3.
    EXPECT_EQ(m.GetGoods(eGoodType::NormalItem, 3, 0).size(), 2u);
    EXPECT_EQ(m.GetGoods(eGoodType::NormalItem, -1, 0).size(), 3u);
    // Picking by a list of ids also skips item 9, whose count is 0.
    EXPECT_EQ(m.GetGoods(std::vector<int>{9, 8, 1}).size(), 2u);
    EXPECT_TRUE(m.GetGoods(eBagType::FuWen).empty());
}

TEST_F(HoldingsTest, AvatarTabKeepsTheBagNonEmpty) {
    Login("{}");
    // A player with nothing still gets one entry in the avatar tab, so GetHaveBagGood answers true
    // even for an empty login.
    EXPECT_EQ(Mng().GetGoods(eBagType::Avatar).size(), 1u);
    EXPECT_TRUE(Mng().GetHaveBagGood());
}

// ---- runes and stones ----

TEST_F(HoldingsTest, RuneLists) {
    auto& m = Mng();
    Login(R"({"Runes":{"1":{"id":1,"WeaponId":1,"Quality":2},"2":{"id":2,"WeaponId":1,"Quality":2,"IsLocked":true},
              "3":{"id":3,"WeaponId":2,"Quality":3},"4":{"id":4,"WeaponId":1,"Quality":3}},
              "Weapons":{"2":{"Tid":2,"Runes":[{"id":4},null]},"5":{"Tid":5}},
              "RuneReformStones":{"1":{"Id":1,"WeaponId":1,"Quality":2},"2":{"Id":2,"WeaponId":1,"Quality":4},
              "3":{"Id":3,"WeaponId":0,"Quality":4}}})");
    // static_pointer_cast checks nothing at run time, so this helper may be given lists of runes
    // but not of stones.
    auto ids = [](const PtrList<JsonItemModel>& l) {
        std::vector<int> out;
        for (const auto& e : l) out.push_back(std::static_pointer_cast<RuneModel>(e)->id);
        return out;
    };
    EXPECT_EQ(ids(m.GetFuWenItemByWeaponId(1)), (std::vector<int>{1, 2, 4}));
    // Weapon 0 stands for all weapons here, unlike in GetFuWenByWeaponId, where 0 finds nothing.
    EXPECT_EQ(ids(m.GetFuWenItemByWeaponId(0)).size(), 4u);
    // What counts as set is the rune list of a weapon: rune 4 belongs to weapon 1 by its WeaponId
    // but sits in weapon 2. Being locked does not exclude rune 2.
    EXPECT_EQ(ids(m.GetFuWenByWeaponId(1)), (std::vector<int>{1, 2}));  // 4 is set in weapon 2
    // Splitting leaves out locked rune 2 as well as rune 4, which is in use. A quality of -1 means
    // any; asking for 3 leaves rune 3.
    EXPECT_EQ(ids(m.GetSplitFuWenByQua(-1, 0)), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(m.GetSplitFuWenByQua(3, 0)), std::vector<int>{3});
    EXPECT_TRUE(m.GetFuWenByWeaponId(0).empty());
    auto stones = m.getReformStoneByWeaponId(1);
    ASSERT_EQ(stones.size(), 2u);
    // The stone of the higher quality comes first.
    EXPECT_EQ(stones[0]->GetGoodQuality(), 4);
    EXPECT_EQ(m.getReformStoneByWeaponId(0).size(), 3u);
    // Weapon 0 is matched literally here: it finds stone 3 and not stone 2, which has the same
    // quality. In getReformStoneByWeaponId 0 gives all three.
    EXPECT_EQ(m.getReformStoneByQua(0, 4, nullptr).size(), 1u);
    std::vector<int> skip{2};
    // Stone 2 is the one match for weapon 1 and quality 4, and its Id is in the skip list.
    EXPECT_TRUE(m.getReformStoneByQua(1, 4, &skip).empty());
}

// ---- avatars ----

TEST_F(HoldingsTest, AvatarQueries) {
    auto& m = Mng();
    Login(R"({"Heroes":{"1":{"Tid":1,"Star":3}},"Avatars":[
              {"Id":1,"Tid":101,"HeroId":0},{"Id":2,"Tid":101,"HeroId":0,"Star":4},{"Id":3,"Tid":102,"HeroId":0,"Star":4},
              {"Id":4,"Tid":101,"HeroId":1},{"Id":5,"Tid":103,"HeroId":0,"Star":5},{"Id":6,"Tid":999}]})");
    EXPECT_EQ(m.GetAvatar(9), nullptr);
    // Avatar 4 is worn by hero 1. Avatar 6 has no template row and still counts here and under
    // type 0, but not under type 1.
    EXPECT_EQ(m.GetAvatarsUnequiped().size(), 5u);
    EXPECT_EQ(m.GetAvatarByType(0).size(), 6u);
    EXPECT_EQ(m.GetAvatarByType(1).size(), 4u);
    // Avatars 1 to 5 belong to hero 1 through their templates, whether worn or not; HeroId plays
    // no part here.
    EXPECT_EQ(m.GetAvatarByHeroFaction(1).size(), 5u);
    EXPECT_EQ(m.GetAvatarCanUpgradeByType(1).size(), 4u);  // an unset star reads as the quality
    auto up = m.GetAvatar(1);
    EXPECT_EQ(m.GetAvatarMainFood(*up).size(), 1u);
    EXPECT_EQ(m.GetAvatarSubFood(*up, {}).size(), 2u);
    // Avatar 3 is one of the two candidates, since naming it as already taken brings the count
    // down to one.
    EXPECT_EQ(m.GetAvatarSubFood(*up, {m.GetAvatar(3)}).size(), 1u);
    auto same = m.GetHeroSameQualityAvatarNum(1);  // orange hero: quality and star 5
    EXPECT_EQ(same, (std::array<int, 2>{103, 1}));
    EXPECT_EQ(m.GetHeroSameQualityAvatarNum(2), (std::array<int, 2>{201, 0}));  // none spare: its first template
    // An unknown hero gives zeros for both the template id and the count.
    EXPECT_EQ(m.GetHeroSameQualityAvatarNum(77), (std::array<int, 2>{0, 0}));
}

}  // namespace
}  // namespace Velmora::Test
