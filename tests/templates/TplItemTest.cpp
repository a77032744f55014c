/*
 * Checks item and formula rows that are read back from small JSON tables: names, amounts,
 * ingredient slots, icons and frames. Each test calls Load first and then fetches rows by id
 * through GetTpl, so a lookup can find only what that test supplied. The formula tests share one
 * table, and the icon test adds item rows because a formula takes its material names and, for an
 * item product, its frame from them. A hook can replace that frame rule.
 */
#include "TplFixtures.h"
#include "templates/TplItem.h"

namespace Velmora {
namespace {

using Test::RunTplFixture;

class TplItemTest : public RunTplFixture {};

TEST_F(TplItemTest, NamesConstantsAndColumns) {
    Load({{"item", R"([
      {"id":11,"name":"英雄令","alias":"令","type":1,"quality":3,"price":2.5,"origin":[1,2],"exhibit":1,"sorting":4,"unknown":7},
      {"id":12,"name":"长名","alias":"短名"},
      {"id":13,"name":"无别名"}])"}});
    auto reel = TplItem::GetTpl(11);
    ASSERT_TRUE(reel);
    EXPECT_EQ(reel->GetName(), "英雄令");  // a one-character alias is not shown
    EXPECT_TRUE(reel->IsHeroReel());
    EXPECT_EQ(reel->quality, eFiveQuationType::Blue);
    EXPECT_EQ(reel->price, 2.5f);
    EXPECT_EQ(reel->origin, (std::vector<int>{1, 2}));
    EXPECT_EQ(reel->GetTplName(), "item");
    // A two-character alias replaces the name, unlike the single character of row 11; without an
    // alias the name stays.
    EXPECT_EQ(TplItem::GetTpl(12)->GetName(), "短名");
    EXPECT_EQ(TplItem::GetTpl(13)->GetName(), "无别名");
    EXPECT_FALSE(TplItem::GetTpl(13)->IsHeroReel());
    EXPECT_EQ(TplItem::GetTpl(14), nullptr);

    TplItem made(5, "n", "d", eGoodType::Drug, eFiveQuationType::Orange);
    EXPECT_EQ(made.id, 5);
    EXPECT_EQ(made.type, static_cast<int>(eGoodType::Drug));
    EXPECT_EQ(TplItem::tiaozhanlin + 3, 53);
    EXPECT_EQ(TplItem::AwakenStone, 301000);
    // Coin and None share one number, so code that holds only the number cannot tell them apart.
    EXPECT_EQ(static_cast<int>(eGoodType::Coin), static_cast<int>(eGoodType::None));
}

constexpr const char* kFormulas = R"([
  {"id":1,"name":"f1","type":1,"productType":1,"product":[500,1],"materialType1":1,"material1":[600,3],
   "materialType2":0,"materialType2_1":3,"material3":[9,2,4,5]},
  {"id":2,"name":"f2","type":4,"productType":2,"product":[9,1,5,1],"materialType1":1,"material1":[600,3],
   "materialType2":1,"material2":[601,4],"materialType2_1":1,"material3":[602,6]},
  {"id":3,"name":"f3","productType":2,"product":[9,1,1,1],"materialType1":2,"material1":[7,4,2]},
  {"id":4,"name":"f4","productType":1,"product":[500]},
  {"id":5,"name":"f5","productType":3,"product":[1,2,3]},
  {"id":6,"name":"f6","productType":2,"product":[7,6,1]},
  {"id":7,"name":"f7","productType":2,"product":[4,6,1]}
])";

TEST_F(TplItemTest, FormulaSlotsAndAmounts) {
    Load({{"formula", kFormulas}});
    auto f1 = TplFormula::GetTpl(1);
    EXPECT_EQ(f1->GetMaterialNum(), 2);  // slot 1 off, slot 2 on
    EXPECT_EQ(f1->GetMaterialNum(0), 3);
    EXPECT_EQ(f1->GetMaterialNum(1), 0);  // absent array
    // Slot 2 is of type 3 and keeps its amount in the fourth entry: [9,2,4,5] gives 5, while the
    // pair [600,3] of slot 0 gives 3.
    EXPECT_EQ(f1->GetMaterialNum(2), 5);
    // Index 7 lies past the three slots and answers like slot 2, whose type is 3.
    EXPECT_EQ(f1->GetMaterialType(7), 3);
    EXPECT_EQ(f1->GetNumByMaterialId(602), 3);  // kind 1: always slot 0
    EXPECT_FALSE(f1->IsSure());
    EXPECT_EQ(f1->GetProductId(), 500);

    auto f2 = TplFormula::GetTpl(2);
    EXPECT_EQ(f2->GetMaterialNum(), 3);
    EXPECT_EQ(f2->GetNumByMaterialId(601), 4);
    EXPECT_EQ(f2->GetNumByMaterialId(602), 6);
    // An id that is no material of the formula gets the amount of slot 0, so the result does not
    // prove that the item is needed.
    EXPECT_EQ(f2->GetNumByMaterialId(999), 3);
    EXPECT_TRUE(f2->IsSure());

    EXPECT_EQ(TplFormula::GetCanFormula(500)->id, 1);  // the earlier of two
    EXPECT_EQ(TplFormula::GetCanFormula(9), nullptr);  // product type 2 never matches

    f2->WangNum = 3;  // the one working field of a shared row
    EXPECT_EQ(TplFormula::GetTpl(2)->WangNum, 3);
}

TEST_F(TplItemTest, FormulaIconsBackgroundsAndTexts) {
    Load({{"formula", kFormulas}, {"item", R"([{"id":500,"quality":4},{"id":600,"name":"铁矿石"}])"}});
    // For product type 2 the first product entry picks the sprite: 9 the card, 7 the hero, 4 none.
    // Type 1 uses the item id as the sprite name.
    EXPECT_EQ(TplFormula::GetTpl(2)->GetIcon(), (SpriteRef{AB::GameSprite, "FormulaCard"}));
    EXPECT_EQ(TplFormula::GetTpl(2)->GetBgIndex(), 4);
    EXPECT_EQ(TplFormula::GetTpl(3)->GetBgIndex(), 1);
    EXPECT_EQ(TplFormula::GetTpl(6)->GetIcon(), (SpriteRef{AB::GameSprite, "FormulaHero"}));
    EXPECT_EQ(TplFormula::GetTpl(5)->GetIcon(), (SpriteRef{AB::GameSprite, "FormulaMap"}));
    EXPECT_EQ(TplFormula::GetTpl(7)->GetIcon(), SpriteRef{});
    EXPECT_EQ(TplFormula::GetTpl(1)->GetIcon(), (SpriteRef{AB::UnlessLoginSpriteItem, "500"}));
    EXPECT_EQ(TplFormula::GetTpl(1)->GetBgIndex(), 4);  // the product item's frame
    EXPECT_EQ(TplFormula::GetTpl(1)->GetGoodName(), "f1");
    EXPECT_EQ(TplFormula::GetTpl(1)->GetGoodNum(), "f1");

    auto f1 = TplFormula::GetTpl(1);
    EXPECT_EQ(f1->GetMaterialStr(0), "铁矿石");
    EXPECT_EQ(f1->GetMaterialStr(1), "");
    // The entries 2 and 4 of [9,2,4,5] become the stars and the colour; in formula 3 the colour is
    // the second entry of [7,4,2].
    EXPECT_EQ(f1->GetMaterialStr(2), "2星紫色残章");
    EXPECT_EQ(TplFormula::GetTpl(3)->GetMaterialStr(0), "紫色武魂");
    EXPECT_EQ(TplFormula::GetQuaName(0), "");
    EXPECT_EQ(TplFormula::GetQuaName(6), "红色");

    TplRunHooks().ItemBgIndex = [](int id) { return id == 500 ? 9 : 0; };  // the items' own rule
    EXPECT_EQ(TplFormula::GetTpl(4)->GetBgIndex(), 9);
}

TEST_F(TplItemTest, ShortProductArraysGiveNeutralResults) {
    Load({{"formula", R"([{"id":1,"productType":2,"product":[9]},{"id":2,"productType":1}])"}});
    Engine::LogCapture log;
    EXPECT_EQ(TplFormula::GetTpl(1)->GetBgIndex(), 1);
    EXPECT_EQ(TplFormula::GetTpl(2)->GetProductId(), 0);
    EXPECT_EQ(TplFormula::GetTpl(2)->GetIcon(), SpriteRef{});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace Velmora
