// The map screen's rules without widgets: node layout, titles, the node-view decision table, the food
// rule, the screen columns, the alignment helpers and the option row's icon, hint and discount.
#include <gtest/gtest.h>

#include "runui/MapScreenRules.h"
#include "templates/TplEnums.h"

namespace Velmora::Test {
namespace {

using namespace MapScreen;
using S = eMapEventState;
using T = eMapEventType;

// The expected values fit a step of 180 per Y and a row shift of 0, -90, -180, -90, 0 for rows 0
// to 4. So (4, 3) lies at 3 * 180 = 540, and (2, 1) at 180 - 180 = 0, right over (0, 0).
TEST(MapScreenLayoutTest, RowsShareTheirColumnsAcrossTheShift) {
    // (2, Y) sits over (0, Y-1) and (4, Y-1); rows 1 and 3 sit half a column left of row 0.
    EXPECT_EQ(NodeOffset({2, 1}).x, NodeOffset({0, 0}).x);
    EXPECT_EQ(NodeOffset({2, 3}).x, NodeOffset({4, 2}).x);
    EXPECT_EQ(NodeOffset({1, 2}).x, NodeOffset({0, 2}).x - 90.0f);
    EXPECT_EQ(NodeOffset({3, 0}).x, -90.0f);
    EXPECT_EQ(NodeOffset({2, 0}).x, -180.0f);
    EXPECT_EQ(NodeOffset({4, 3}).x, 540.0f);
    EXPECT_EQ(NodeOffset({3, 1}).y, 225.0f);
}

// The grid holds 4, 5, 6, 5 and 4 cells in rows 0 to 4. The list starts with row 4 and counts each
// row up from Y 0 only at its end: the front is that row's last cell, (4, 3), and the back is (0,
// 0).
TEST(MapScreenLayoutTest, NodesAreBuiltFromTheLastRowDown) {
    const auto order = BuildOrder();
    // The size is asserted, not just expected, because front, back and index 4 below need a filled
    // list.
    ASSERT_EQ(order.size(), 24u);  // 4 + 5 + 6 + 5 + 4
    EXPECT_EQ(order.front(), MapItemPos(4, 3));
    // Row 4 takes the first four places, so index 4 is the first cell of row 3, and that row too
    // begins at its highest Y.
    EXPECT_EQ(order[4], MapItemPos(3, 4));
    EXPECT_EQ(order.back(), MapItemPos(0, 0));
    // Y is bounded by the length of its own row: 5 is the last cell of row 2, while row 0 already
    // ends at 3. Row numbers end at 4.
    EXPECT_TRUE(IsGridCell({2, 5}));
    EXPECT_FALSE(IsGridCell({0, 4}));
    EXPECT_FALSE(IsGridCell({5, 0}));
}

// The flag chooses both the number and its unit: without it the last argument is written as a
// floor, with it the third is written as a level. The 3 in the second call therefore leaves no
// trace.
TEST(MapScreenTextTest, TitleFloorOrConquestLevel) {
    EXPECT_EQ(RunTitle("少林寺", false, 0, 3), "少林寺·三层");
    EXPECT_EQ(RunTitle("讨伐秘境", true, 5, 3), "讨伐秘境·五级");
}

TEST(MapScreenTextTest, FoodKindsAndIcons) {
    EXPECT_EQ(GetFoodType(2), eFoodType::Ice);
    EXPECT_EQ(GetFoodType(3), eFoodType::Water);
    // Meat is the fallback: 1 and 7 have no kind of their own here, so a number outside the known
    // ones still gives a food with an icon.
    EXPECT_EQ(GetFoodType(1), eFoodType::Meat);
    EXPECT_EQ(GetFoodType(7), eFoodType::Meat);
    EXPECT_EQ(FoodIconName(eFoodType::Ice), "foodIce");
    EXPECT_EQ(PowerIconName(true), "HeroMp");
    EXPECT_EQ(PowerIconName(false), "HeroAp");
}

TEST(MapScreenTextTest, FlyingIconScales) {
    using P = ePlayerProperty;
    EXPECT_EQ(MapIconScale(P::Hp), 1.0f);
    EXPECT_EQ(MapIconScale(P::Mp), 0.6f);
    EXPECT_EQ(MapIconScale(P::Gold), 0.5f);
    EXPECT_EQ(MapIconScale(P::SkillLevel), 1.0f);
    EXPECT_EQ(BarIconScale(P::Food), 0.5f);
    EXPECT_EQ(BarIconScale(P::Atk), 1.0f);
    // A number cast into the enum must still give a usable scale, so the default is 1 and not 0,
    // which would make the icon vanish.
    EXPECT_EQ(BarIconScale(static_cast<P>(42)), 1.0f);
}

// The text depends on the hunger number alone and keeps its 5% wording, while the scale doubles to
// 0.10 when the first flag is off and the second on. With the first flag on, the second has no
// effect.
TEST(MapScreenTextTest, HungerSaysFivePercentEvenUnderTheDoubledLoss) {
    EXPECT_EQ(HungerDesc(0), "");
    EXPECT_EQ(HungerDesc(1), "饥饿状态:每探索1次，失去生命（等同于生命上限的5%）");
    EXPECT_EQ(CutScale(true, true), 0.05f);
    EXPECT_EQ(CutScale(false, true), 0.10f);
    EXPECT_EQ(CutScale(false, false), 0.05f);
}

TEST(MapScreenTextTest, MapInformationBlocks) {
    EXPECT_EQ(BossInfoText(false, "", {}, ""), "") << "nothing to say opens nothing";
    const std::string all = BossInfoText(true, "A", {"x", "y"}, "H");
    // The colour code is 9 characters long, so an offset of 10 leaves one character between it and
    // the label. If neither string were found, npos + 10 would wrap round to 9 and the comparison
    // would still fail.
    EXPECT_EQ(all.find("地图特性："), all.find("#59E800FF") + 10);
    EXPECT_NE(all.find("·x\n·y"), std::string::npos);
    EXPECT_EQ(all.substr(all.size() - 2), "\nH");
}

// ---- the node view ----

struct LookCase {
    // Appended to each expectation of the row, since a failure inside the loop would otherwise not
    // say which case it came from.
    const char* what;
    T type;
    S state;
    bool bonfire;
    bool challenge;
    // Among these cases it matters to the challenged fight, which turns from "Fighting" to
    // "Fighting1" once no reward is left.
    bool rewardLeft;
    bool isDouble;
    eNodeShow show;
    // Compared only when the expected show is Icon; figure and exit rows leave it empty.
    const char* icon;
    bool iconShown;
    bool light;
    // Compared, like grey, only when the expected show is Figure.
    bool colour;
    bool grey;
};

// Rows that differ in one input show which rule wins. An opened hero is a figure with sight and
// "wenh" without it, yet a finished hero stays a figure even without sight. A bonfire ignores
// sight, and a node forced closed in a challenge shows "wenh" as its icon although sight is on.
TEST(MapNodeLookTest, EventTypeStateSightChallengeAndReward) {
    // Each row is filled by position: label, type, state, the four input flags, then the expected
    // show, icon, iconShown, light, colour and grey. A new field in the struct must go in at the
    // same place in every row, because neighbouring bools would shift without a compile error.
    const LookCase cases[] = {
        {"an opened shop", T::BusinessPeople, S::Opened, true, false, true, false, eNodeShow::Icon, "BusinessPeople", true, true, false, false},
        {"an opened node without sight", T::Tent, S::Opened, false, false, true, false, eNodeShow::Icon, "wenh", true, true, false, false},
        {"a bonfire is always seen", T::Bonfire, S::Opened, false, false, true, false, eNodeShow::Icon, "Bonfire", true, true, false, false},
        {"a node not open yet", T::Tent, S::NoOpen, true, false, true, false, eNodeShow::Icon, "Tent", false, false, false, false},
        {"half open shows its icon in the dark", T::Tent, S::OpenHalf, true, false, true, false, eNodeShow::Icon, "Tent", true, false, false, false},
        {"finished", T::Hospital, S::FinishSusNoClick, true, false, true, false, eNodeShow::Icon, "Hospital (2)", true, true, false, false},
        {"a double drug finished", T::Drug, S::FinishSusNoClick, true, false, true, true, eNodeShow::Icon, "Drug02 (2)", true, true, false, false},
        {"a fight without reward left", T::Fighting, S::Opened, true, true, false, false, eNodeShow::Icon, "Fighting1", true, true, false, false},
        {"a fight with reward left", T::Fighting, S::Opened, true, true, true, false, eNodeShow::Icon, "Fighting", true, true, false, false},
        {"forced closed in a challenge", T::Fighting, S::NoOpenForceInChallenge, true, true, true, false, eNodeShow::Icon, "wenh", false, false, false, false},
        {"hidden", T::Tent, S::Hiden, true, false, true, false, eNodeShow::Icon, "Tent", false, false, false, false},
        {"a hero with sight", T::MainHero, S::Opened, true, false, true, false, eNodeShow::Figure, "", false, true, true, false},
        {"a hero without sight", T::MainHero, S::Opened, false, false, true, false, eNodeShow::Icon, "wenh", true, true, false, false},
        {"a hero done: still, not grey", T::MainHero, S::FinishSusNoClick, false, false, true, false, eNodeShow::Figure, "", false, true, false, false},
        {"a partner done", T::HuoBanTalk, S::FinishSusNoClick, true, false, true, false, eNodeShow::Figure, "", false, true, false, false},
        {"a boss not open: coloured, grey, dark", T::Boss, S::NoOpen, true, false, true, false, eNodeShow::Figure, "", false, false, true, true},
        {"a boss open: white, lit", T::Boss, S::Opened, false, false, true, false, eNodeShow::Figure, "", false, true, true, false},
        {"a beaten boss: the exit", T::Boss, S::FinishSusNoClick, true, false, true, false, eNodeShow::Exit, "", false, true, false, false},
    };
    for (const auto& c : cases) {
        NodeFacts f;
        // Every row describes a real cell with an event, so the early answer of Nothing cannot
        // hide the rule under test.
        f.valid = f.hasEvent = true;
        f.type = c.type, f.state = c.state, f.bonfire = c.bonfire, f.challenge = c.challenge;
        f.rewardLeft = c.rewardLeft, f.isDouble = c.isDouble;
        const NodeLook look = DecideNodeLook(f);
        EXPECT_EQ(look.show, c.show) << c.what;
        if (c.show == eNodeShow::Icon) {
            EXPECT_EQ(look.icon, c.icon) << c.what;
            EXPECT_EQ(look.iconShown, c.iconShown) << c.what;
            // The tile is the icon's opposite: alpha 0 where the icon shows, 1 where it is hidden.
            EXPECT_EQ(look.tileAlpha, c.iconShown ? 0.0f : 1.0f) << c.what;
        }
        EXPECT_EQ(look.light, c.light) << c.what;
        if (c.show == eNodeShow::Figure) {
            EXPECT_EQ(look.figureColour, c.colour) << c.what << " (time scale 0.7 or 0)";
            EXPECT_EQ(look.figureGrey, c.grey) << c.what;
        }
    }
}

// A default NodeFacts already gives Nothing, and so does a valid cell whose event has the type
// None. The type must be checked even when both flags are set.
TEST(MapNodeLookTest, NothingForAnInvalidOrEmptyCell) {
    NodeFacts f;
    EXPECT_EQ(DecideNodeLook(f).show, eNodeShow::Nothing);
    f.valid = true;
    f.hasEvent = true;
    f.type = T::None;
    EXPECT_EQ(DecideNodeLook(f).show, eNodeShow::Nothing);
}

// levelShown has three answers: 1 shows the text, 0 hides it and -1 leaves it alone. A caller that
// treats it as a bool would take -1 for show.
TEST(MapNodeLookTest, LevelTextOnlyWithSightOrOnBonfireAndBoss) {
    NodeFacts f;
    f.valid = f.hasEvent = true;
    f.type = T::Fighting;
    f.state = S::Opened;
    f.bonfire = false;
    EXPECT_EQ(DecideNodeLook(f).levelShown, 0);
    f.bonfire = true;
    EXPECT_EQ(DecideNodeLook(f).levelShown, 1);
    f.type = T::MainHero;
    EXPECT_EQ(DecideNodeLook(f).levelShown, -1) << "a figure keeps the level text as it was";
}

TEST(MapNodeLookTest, ExitPictures) {
    EXPECT_EQ(ExitPicture(true), "nextlikai");
    EXPECT_EQ(ExitPicture(false), "nextxiayiceng");
}

// ---- the food rule and the columns ----

TEST(MapFoodRuleTest, CostsAndHunger) {
    // The cost is cut to the food in hand, so 3 food pays for a step of 5. At 0 it is not cut: a
    // cost of 0 would make the step free, whereas the full 5 cannot be paid.
    EXPECT_EQ(CutNum(false, 5, 3), 3) << "the last food is spendable";
    EXPECT_EQ(CutNum(false, 5, 0), 5) << "with none the full cost is asked and fails";
    EXPECT_EQ(CutNum(false, 5, 9), 5);
    EXPECT_EQ(CutNum(true, 5, 9), 1) << "a peak step costs 1";
    EXPECT_EQ(HungerLoss(0.05f, 90, false), 5);   // ceil(4.5)
    // 0.10f lies slightly above a tenth. In single precision the product with 90 rounds back to
    // exactly 9, but in double it stays a little over 9 and a plain ceil would give 10.
    EXPECT_EQ(HungerLoss(0.10f, 90, false), 9);
    EXPECT_EQ(HungerLoss(0.05f, 101, false), 6);  // ceil(5.05)
    EXPECT_EQ(HungerLoss(0.05f, 90, true), 0) << "no hunger damage in a challenge";
}

// A column is made of cells with equal x, leaving out the cell asked about: (0, 2), (4, 2) and (2,
// 3) all lie at 360. The vectors are compared whole, so the order of the results counts too.
TEST(MapFoodRuleTest, ScreenColumns) {
    EXPECT_EQ(PosInSameColumn({0, 2}), (std::vector<MapItemPos>{{4, 2}, {2, 3}}));
    EXPECT_EQ(PosInSameColumn({1, 3}), (std::vector<MapItemPos>{{3, 3}}));
    EXPECT_EQ(PosInSameColumn({2, 1}), (std::vector<MapItemPos>{{0, 0}, {4, 0}}));
    EXPECT_EQ(PosInSameColumn({2, 0}), (std::vector<MapItemPos>{})) << "row 2's first cell stands alone";
    // (2, 5) lies at 720, beyond the 540 where rows 0 and 4 end, so nothing shares its column. Row
    // 7 is off the grid and also gives an empty list.
    EXPECT_EQ(PosInSameColumn({2, 5}), (std::vector<MapItemPos>{}));
    EXPECT_EQ(PosInSameColumn({7, 1}), (std::vector<MapItemPos>{}));
}

// ---- alignment ----

TEST(MapAlignmentTest, StatesPortraitsLabelsAndMarkers) {
    // Values from -1 to 1 are the middle state; the outer states begin at -2 and 2.
    EXPECT_EQ(GetState(-2), 0);
    EXPECT_EQ(GetState(-1), 1);
    EXPECT_EQ(GetState(1), 1);
    EXPECT_EQ(GetState(2), 2);
    // The portraits run through a three by three table: (2 - first) * 3 + second + 1. So (1, 1)
    // gives 3 + 1 + 1 = 5 and (0, 2) gives 6 + 2 + 1 = 9. A state outside the table, such as 3,
    // falls back to char01.
    EXPECT_EQ(GetCharSprInfo(1, 1), "char05");
    EXPECT_EQ(GetCharSprInfo(0, 2), "char09");
    EXPECT_EQ(GetCharSprInfo(2, 0), "char01");
    EXPECT_EQ(GetCharSprInfo(1, 2), "char06");
    EXPECT_EQ(GetCharSprInfo(3, 1), "char01");
    // The number is written only when the first argument equals the last, the state being
    // described; other labels end after the space. The flag picks the pair of words. A positive
    // value gets a plus, and zero gets a space in place of a sign.
    EXPECT_EQ(GetCharDesc(0, -3, true, 0), "混乱 -3");
    EXPECT_EQ(GetCharDesc(2, -3, true, 0), "守序 ");
    EXPECT_EQ(GetCharDesc(2, 5, false, 2), "善良 +5");
    EXPECT_EQ(GetCharDesc(1, 0, true, 1), "中立  0");
    // The marker moves 10 per point and stops at 50 on either side, so 7 stands where 5 does.
    EXPECT_EQ(GetLinePos(0), 0.0f);
    EXPECT_EQ(GetLinePos(-3), -30.0f);
    EXPECT_EQ(GetLinePos(5), 50.0f);
    EXPECT_EQ(GetLinePos(7), 50.0f);
    EXPECT_EQ(GetLinePos(-9), -50.0f);
}

// ---- the option row ----

TEST(MapOptionRowTest, IconNames) {
    using E = eMapEventEffectType;
    // The four arguments serve different kinds: the flag picks the Lan icon, the food type the
    // ending of the food icons, and the last number the suffix of FindFactionEquip. MaxHp simply
    // uses its own name.
    EXPECT_EQ(OptionIconName(E::Lan, true, eFoodType::Meat, 0), "AddMp");
    EXPECT_EQ(OptionIconName(E::Lan, false, eFoodType::Meat, 0), "AddAp");
    EXPECT_EQ(OptionIconName(E::AddFood, false, eFoodType::Water, 0), "FinshEventWater");
    EXPECT_EQ(OptionIconName(E::FinshEventGetFood, false, eFoodType::Ice, 0), "FinshEventIce");
    EXPECT_EQ(OptionIconName(E::FindHightCard, false, eFoodType::Meat, 0), "Find3Card");
    EXPECT_EQ(OptionIconName(E::FindFactionEquip, false, eFoodType::Meat, 3), "FindFactionEquip_3");
    EXPECT_EQ(OptionIconName(E::FindCaveCard, false, eFoodType::Meat, 0), "SwapCard");
    EXPECT_EQ(OptionIconName(E::MaxHp, false, eFoodType::Meat, 0), "MaxHp");
}

// A count of 1 is judged against the third argument and a count of 2 against the fourth, while the
// sign of the scale picks the word. Equal signs give green and opposite signs red: scale -1 with
// -2 is green, scale -1 with 2 is red. A value of 0 gives no colour, and a count of 3 or a scale
// of 0 leaves the brackets empty.
TEST(MapOptionRowTest, GambleHintWordsAndColours) {
    const struct {
        int count, scale, c1, c2;
        const char* text;
        const char* colour;
    } cases[] = {
        {1, 1, 0, 0, "(守序)", ""},
        {1, -1, 0, 0, "(混乱)", ""},
        {2, 1, 0, 0, "(善良)", ""},
        {2, -1, 0, 0, "(邪恶)", ""},
        {1, 1, -2, 0, "(守序)", "#FF0000FF"},
        {1, 1, 3, 0, "(守序)", "#59E800FF"},
        {1, -1, -2, 0, "(混乱)", "#59E800FF"},
        {2, -1, 0, 2, "(邪恶)", "#FF0000FF"},
        {3, 1, 5, 5, "()", ""},
        {1, 0, 5, 5, "()", ""},
    };
    for (const auto& c : cases) {
        const GambleHint h = GambleHintOf(c.count, c.scale, c.c1, c.c2);
        EXPECT_EQ(h.text, c.text) << c.count << "/" << c.scale;
        EXPECT_EQ(h.colour, c.colour) << c.count << "/" << c.scale << " at " << c.c1 << "," << c.c2;
    }
}

// The argument is the tenths of the price still to pay, already rounded up by the caller. Ten
// tenths is the full price, so no label is written.
TEST(MapOptionRowTest, Discount) {
    EXPECT_EQ(DiscountText(8), "8折");  // a price scale of 0.75 passes ceil(7.5)
    EXPECT_EQ(DiscountText(9), "9折");
    EXPECT_EQ(DiscountText(10), "");
}

}  // namespace
}  // namespace Velmora::Test
