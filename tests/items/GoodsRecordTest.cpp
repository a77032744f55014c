// The goods record over every kind of good, runes and reform stones.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "core/JsonRecord.h"
#include "player/PlayerJson.h"
#include "templates/TplAvatar.h"
#include "templates/TplCard.h"
#include "templates/TplHero.h"
#include "templates/TplHeroGrowth.h"
#include "templates/TplItem.h"
#include "templates/TplRobot.h"
#include "templates/TplWeapon.h"

namespace Velmora::Test {
namespace {

using GoodsRecordTest = ItemsFixture;

// Checks that a goods record finds its kind, template, icon, frame and texts from its id. One
// table of cases is run through the getters in a single loop, with this enum naming the table in
// which the good's hero, card, weapon, robot or avatar is expected. The later tests cover the
// count text, rows loaded late, avatars, runes and reform stones, whose records override part of
// what a plain good answers.
enum class Behind { None, Hero, Card, Weapon, Robot, Avatar };

// With None the behindId is not used and every lookup must come back empty. A null iconName
// together with None expects an empty SpriteRef.
struct GoodCase {
    int tid;
    eGoodType kind;
    Behind behind;
    int behindId;
    int iconGroup;
    const char* iconName;  // null: the icon of the table behind
    int frame;
    const char* name;
    eFiveQuationType quality;
    int sorting;
};

constexpr int kItem = AB::UnlessLoginSpriteItem;

// Several kinds carry the id of the row behind them after an offset: 5012 and 4012 both lead to
// hero 12, 10007 and 20007 to card 7, 303 to weapon 3. Plain items can share a picture across a
// range of ids, as 450 shows 425 and 519 shows 504. The upper end of a range still belongs to it:
// 200000 shows 100000, while 250000 shows 200000.
TEST_F(GoodsRecordTest, EveryKindOfGoodFindsItsTemplateIconFrameAndName) {
    const GoodCase cases[] = {
        {5012, eGoodType::Hero, Behind::Hero, 12, 0, nullptr, 5, "萧峰", eFiveQuationType::Orange, 3},
        {4012, eGoodType::HeroItem, Behind::Hero, 12, 0, nullptr, 5, "萧峰武魂", eFiveQuationType::Purple, 4},
        {10007, eGoodType::CardItem, Behind::Card, 7, 0, nullptr, 4, "降龙卡", eFiveQuationType::Blue, 5},
        {20007, eGoodType::Card, Behind::Card, 7, 0, nullptr, 4, "降龙", eFiveQuationType::Blue, 0},
        // A dark card keeps the frame of its own row.
        {50012, eGoodType::DarkCard, Behind::Card, 12, 0, nullptr, 4, "暗影", eFiveQuationType::Purple, 0},
        {303, eGoodType::WeaponItem, Behind::Weapon, 3, kItem, "303", 4, "打狗棒碎片", eFiveQuationType::Purple, 7},
        {31005, eGoodType::RobotEquip, Behind::Robot, 5, kItem, "31005", 2, "机关核心", eFiveQuationType::Green, 0},
        {40007, eGoodType::Avatar, Behind::Avatar, 7, 0, nullptr, 4, "金刚面", eFiveQuationType::Purple, 0},
        {8012, eGoodType::JueXingSKillItem, Behind::Hero, 12, AB::DreamAndGameSpriteHeroFang, "7012", 5, "觉醒碎片",
         eFiveQuationType::Orange, 0},
        {8000, eGoodType::JueXingSKillItem, Behind::None, 0, kItem, "8000", 5, "觉醒石", eFiveQuationType::Orange, 0},
        {450, eGoodType::NormalItem, Behind::None, 0, kItem, "425", 1, "药", eFiveQuationType::White, 0},
        {519, eGoodType::NormalItem, Behind::None, 0, kItem, "504", 2, "丹", eFiveQuationType::Green, 0},
        {150000, eGoodType::NormalItem, Behind::None, 0, kItem, "100000", 3, "宝箱", eFiveQuationType::Blue, 0},
        {200000, eGoodType::NormalItem, Behind::None, 0, kItem, "100000", 3, "宝箱二", eFiveQuationType::Blue, 0},
        {250000, eGoodType::NormalItem, Behind::None, 0, kItem, "200000", 3, "宝箱三", eFiveQuationType::Blue, 0},
        {300001, eGoodType::FuWenGaiZao, Behind::None, 0, kItem, "300001", 3, "改造石", eFiveQuationType::Blue, 0},
        // No row: a card of Tid - 20000 that does not exist either.
        {99999, eGoodType::Card, Behind::None, 0, 0, nullptr, 1, "", eFiveQuationType::Blue, 0},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.tid);
        const JsonItemModel good(c.tid, 2);
        EXPECT_EQ(good.GetGoodType(), static_cast<int>(c.kind));
        // 99999 is the one case without an item row, yet it must still get a kind and a frame.
        EXPECT_EQ(good.Tpl() != nullptr, c.tid != 99999);
        auto hero = good.GetTplHero();
        auto card = good.GetTplCard();
        // A missing row counts as id 0. Every good is asked for all five tables, so one that also
        // matched a table it does not belong to would fail here.
        EXPECT_EQ(hero ? hero->id : 0, c.behind == Behind::Hero ? c.behindId : 0);
        EXPECT_EQ(card ? card->id : 0, c.behind == Behind::Card ? c.behindId : 0);
        EXPECT_EQ(good.GetTplWeapon() ? good.GetTplWeapon()->id : 0, c.behind == Behind::Weapon ? c.behindId : 0);
        EXPECT_EQ(good.GetTplRobot() ? good.GetTplRobot()->id : 0, c.behind == Behind::Robot ? c.behindId : 0);
        EXPECT_EQ(good.GetTplAvatar() ? good.GetTplAvatar()->id : 0, c.behind == Behind::Avatar ? c.behindId : 0);
        SpriteRef icon = c.iconName ? SpriteRef{c.iconGroup, c.iconName} : SpriteRef{};
        if (!c.iconName && c.behind == Behind::Hero) icon = hero->GetIcon();
        if (!c.iconName && c.behind == Behind::Card) icon = card->GetIcon();
        // The avatar id is fixed at 7 because 40007 is the only avatar in the table; another
        // avatar case would need its own id here.
        if (!c.iconName && c.behind == Behind::Avatar) icon = TplAvatar::GetTpl(7)->GetIcon();
        EXPECT_EQ(good.GetIcon(), icon);
        // The frame can differ from the quality: 4012 and 5012 both show hero 12's frame 5, though
        // one is purple and the other orange.
        EXPECT_EQ(good.GetBgIndex(), c.frame);
        EXPECT_EQ(good.GetGoodName(), c.name);
        EXPECT_EQ(good.GetGoodQuality(), static_cast<int>(c.quality));
        EXPECT_EQ(good.GetGoodSorting(), c.sorting);
        EXPECT_EQ(good.GetGoodNum(), "2");
    }
    // Without a row the getters answer with 0 or an empty text, so a caller can show an unknown
    // good without testing for it first.
    const JsonItemModel unknown(99999, 9);
    EXPECT_EQ(unknown.GetGoodExhibit(), 0);
    EXPECT_EQ(unknown.GetDesc(), "");
    EXPECT_EQ(JsonItemModel(5012, 1).GetDesc(), "丐帮帮主");
    EXPECT_EQ(JsonItemModel(5012, 1).GetGoodExhibit(), 1);
}

TEST_F(GoodsRecordTest, TheRecordRoundTripsAndItsCountTextFollowsTheOverride) {
    JsonItemModel good;
    ASSERT_TRUE(Json::ReadRecordText(R"({"Tid":5012,"Num":3})", good));
    EXPECT_EQ(good.Tid, 5012);
    EXPECT_EQ(good.Num, 3);
    good.SetNumStr("3/5");
    EXPECT_EQ(Json::WriteRecord(good).dump(), R"({"Tid":5012,"Num":3})") << "the count text is never written";
    // The override replaces the count in the text alone; Num is still 3, and an empty override
    // brings the number back.
    EXPECT_EQ(good.GetGoodNum(), "3/5");
    const JsonItemModel copy(good);
    EXPECT_EQ(copy.GetGoodNum(), "3") << "a copy drops the count text";
    good.SetNumStr("");
    EXPECT_EQ(good.GetGoodNum(), "3");
    // The amount is signed and simply added, 3 - 4 = -1, so a caller that must not go below zero
    // has to check first.
    good.OpNum(-4);
    EXPECT_EQ(good.Num, -1) << "nothing clamps";
    // Two goods are the same when their Tid matches; the counts 99 and -1 play no part.
    EXPECT_TRUE(good.Same(JsonItemModel(5012, 99)));
    EXPECT_FALSE(good.Same(JsonItemModel(4012, 3)));
    EXPECT_EQ(good.GetWeiYiId(), 5012);
}

TEST_F(GoodsRecordTest, AMissingRowIsLookedUpAgainOnceItIsLoaded) {
    // Made before its row exists. A failed lookup must not be remembered, or the same record would
    // stay without a template after the Load below.
    const JsonItemModel good(777, 1);
    EXPECT_FALSE(good.Tpl());
    Load({{eTplType::Item, R"([{"id":777,"type":1,"name":"新货","quality":2}])"}});
    ASSERT_TRUE(good.Tpl());
    EXPECT_EQ(good.GetGoodName(), "新货");
}

TEST_F(GoodsRecordTest, BothAvatarFormsReachTheSameTemplate) {
    JsonAvatarModel record(7);
    // The avatar record holds the short id 7 and reaches the item row at 40000 + 7. The goods
    // record holds 40007 and goes the other way to avatar 7.
    EXPECT_EQ(record.Tpl() ? record.Tpl()->id : 0, 40007);
    EXPECT_EQ(record.GetTplAvatar() ? record.GetTplAvatar()->id : 0, 7);
    EXPECT_EQ(JsonItemModel(40007, 1).GetTplAvatar()->id, 7);
    EXPECT_EQ(record.GetIcon(), TplAvatar::GetTpl(7)->GetIcon());
    EXPECT_EQ(record.GetBgIndex(), 4) << "an avatar's frame is its star";
}

TEST_F(GoodsRecordTest, RunGoodsAndHeroBackgrounds) {
    // 1101 is the equipment good of the run. A good with no row, such as 99999, counts as not
    // belonging to a run.
    EXPECT_TRUE(JsonItemModel(1101, 1).IsOnDream());
    EXPECT_FALSE(JsonItemModel(450, 1).IsOnDream());
    EXPECT_FALSE(JsonItemModel(99999, 1).IsOnDream());
    // For the two hero goods the ending follows the good's own quality, orange 5 and purple 4,
    // although both stand for hero 12. The plain item 450 gets 3.
    EXPECT_EQ(JsonItemModel(5012, 1).GetHeroBg().name, "herosuipian5");
    EXPECT_EQ(JsonItemModel(4012, 1).GetHeroBg().name, "herosuipian4");
    EXPECT_EQ(JsonItemModel(450, 1).GetHeroBg().name, "herosuipian3");
}

// ---- runes and reform stones ----

TEST_F(GoodsRecordTest, ARuneValuesEachWordAtItsBestQualityAndIgnoresMalformedEntries) {
    // Word 12 is listed twice, at 3 and at 5, to show that the higher quality counts. The entries
    // [1] and [1,3,1] have the wrong length for a word and quality pair.
    RuneModel rune;
    ASSERT_TRUE(Json::ReadRecordText(
        R"({"id":9,"WeaponId":3,"Quality":4,"RuneWordsList":[[12,3],[12,5],[7,4],[1],[1,3,1]],"FixedRuneWords":[[1]]})", rune));
    EXPECT_EQ(rune.getRuneWordQua(12), 5);
    EXPECT_EQ(rune.getRuneWordQua(7), 4);
    EXPECT_EQ(rune.getRuneWordQua(1), -1) << "entries that are not pairs count for nothing";
    RuneModel bare;
    // A rune that was never filled from a record gives the same -1 as a word that is not on the
    // rune.
    EXPECT_EQ(bare.getRuneWordQua(12), -1);

    EXPECT_EQ(rune.GetIcon(), (SpriteRef{AB::UnlessLoginSpriteItem, "62003"}));
    EXPECT_EQ(rune.GetGoodNum(), "");
    EXPECT_EQ(rune.GetBgIndex(), 4) << "the frame follows the rune's own quality";
    EXPECT_EQ(rune.GetGoodQuality(), 2) << "the quality follows the item row";
    EXPECT_EQ(rune.GetGoodName(), "打狗符文");
    // A rune is identified by its own id, where a plain good uses its Tid, so two runes for the
    // same weapon stay distinct.
    EXPECT_EQ(rune.GetWeiYiId(), 9);
    EXPECT_EQ(rune.GetDesc(), "");
    for (int q : {1, 2, 3, 4}) {
        // Splitting is decided from the current Quality on each call, so one rune can be reused
        // for all the values. The limit lies between 4 and 5.
        rune.Quality = q;
        EXPECT_FALSE(rune.canSplit()) << q;
    }
    for (int q : {5, 6, 7}) {
        rune.Quality = q;
        EXPECT_TRUE(rune.canSplit()) << q;
    }
}

TEST_F(GoodsRecordTest, AReformStoneShowsItsOwnQualityAndItsWeaponKindsIcon) {
    RuneReformStoneModel stone;
    ASSERT_TRUE(Json::ReadRecordText(R"({"Id":5,"WeaponId":3,"RuneWord":[12],"Quality":5})", stone));
    // The item id is not in the record; it comes from the weapon, 300000 + 3, and the icon carries
    // the same number.
    EXPECT_EQ(stone.getTidInfo(), 300003);
    // The word is stored as a list, and its single entry is what the getter returns.
    EXPECT_EQ(stone.GetRuneWordId(), 12);
    EXPECT_EQ(stone.GetIcon(), (SpriteRef{AB::UnlessLoginSpriteItem, "300003"}));
    // Both the quality and the frame come from the stone's own record, unlike the rune above,
    // whose quality is that of its item row.
    EXPECT_EQ(stone.GetGoodQuality(), 5);
    EXPECT_EQ(stone.GetBgIndex(), 5);
    EXPECT_EQ(stone.GetGoodNum(), "");
    EXPECT_EQ(stone.GetGoodName(), "打狗改造石");
    EXPECT_EQ(stone.GetWeiYiId(), 5);
    EXPECT_EQ(stone.GetGoodType(), static_cast<int>(eGoodType::FuWenGaiZao));
}

}  // namespace
}  // namespace Velmora::Test
