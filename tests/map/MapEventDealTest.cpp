// Option effects of map events: run numbers, gains, altar effects, the special choosers and the texts.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "map/MapEventData.h"
#include "map/MapEventDoubles.h"
#include "map/MapTestKit.h"
#include "map/events/MapEventDealMng.h"
#include "text/QLangeage.h"

namespace Velmora::Test {
namespace {

using E = eMapEventEffectType;
using Deal = MapEventDealMng;
using Lines = std::vector<std::string>;

class MapEventDealTest : public MapFixture {
protected:
    // Must stay above the two references: members are initialized in declaration order, and both
    // refer to objects that doubles creates.
    EventDoubles doubles;
    RecordingEventRun& run = *doubles.run;
    RecordingChoosers& choosers = *doubles.choosers;

    // Fills in choice 1, hence the choice number 1 passed by the tests. A result1 row is an effect
    // type and its value; price1 starts with a kind, where kind 3 asks for dice and is followed by
    // an axis and a sign.
    static std::shared_ptr<TplMapEvent> Tpl(std::vector<std::vector<int>> result1, std::vector<int> price1 = {}) {
        auto t = std::make_shared<TplMapEvent>();
        t->id = 900;
        t->choice1 = "一";
        t->result1 = std::move(result1);
        t->price1 = std::move(price1);
        return t;
    }
};

TEST_F(MapEventDealTest, PercentHealAndHurtRoundUpInFloat) {
    run.curHp = 50;
    // ChangeCurHp takes a loss, so healing is negative. 30 percent of the 95 max HP is 28.5 and
    // becomes 29; minus 10 percent is -9.5 and becomes -9, since both round upwards and not away
    // from zero.
    Deal::DealEventEffect(E::CurHp, 30, ePropertyAnimType::Fly, 0);
    Deal::DealEventEffect(E::CurHp, -10, ePropertyAnimType::Fly, 0);
    EXPECT_EQ(run.calls, (Lines{"ChangeCurHp(-29)", "ChangeCurHpWithAnim(29,Fly)", "CheckDead(-1)", "ChangeCurHp(9)",
                                "ChangeCurHpWithAnim(-9,Fly)", "CheckDead(-1)"}));

    // A heal that reaches beyond full HP is not shown.
    run.calls.clear();
    run.curHp = 90;
    // 90 + 29 passes 95, so the double caps the HP and returns true; the animation call is then
    // left out, while the death check still runs.
    Deal::DealEventEffect(E::CurHp, 30, ePropertyAnimType::Fly, 0);
    EXPECT_EQ(run.calls, (Lines{"ChangeCurHp(-29)", "CheckDead(-1)"}));
}

TEST_F(MapEventDealTest, NumbersOfTheRun) {
    struct Case {
        E type;
        int value;
        bool mp;
        Lines calls;
    };
    // The same Lan value, 2, means 8 Mp for an Mp faction and 2 Ap otherwise. A gold change of 0
    // leaves no line at all.
    const std::vector<Case> cases = {
        {E::Lan, 2, true, {"ChangePropertyWithAnim(Mp,8,Rise)"}},
        {E::Lan, 2, false, {"ChangePropertyWithAnim(Ap,2,Rise)"}},
        {E::MaxHp, 10, false, {"ChangePropertyWithAnim(Hp,10,Rise)", "CheckDead(-1)"}},
        {E::AddAtk, 3, false, {"ChangePropertyWithAnim(Atk,3,Rise)"}},
        {E::AddDef, -2, false, {"ChangePropertyWithAnim(Def,-2,Rise)"}},
        {E::AddGold, -30, false, {"ChangePropertyWithAnim(Gold,-30,Rise)"}},
        {E::OpFoodPower, 4, false, {"ChangePropertyWithAnim(Food,4,Rise)"}},
        {E::AddGold, 0, false, {}},
        {E::BattlingStartPlayCard, 77, false, {"SetAutoCard(77)"}},
        {E::OneLife, 2, false, {"AddItemWithAnim(3101,2)"}},
        {E::ruchangquan, 3002, false, {"OpRuChangJuan(true)", "AddItemWithAnim(3002,1)"}},
        {E::SwapHighCard, 1, false, {}},
        {E::TentSure, 1, false, {}},
    };
    for (const auto& c : cases) {
        // run.calls is cleared for each case, choosers.calls is not. The check after the loop
        // therefore covers the whole table: one reward call in all.
        run.calls.clear();
        run.mpFaction = c.mp;
        EXPECT_EQ(Deal::DealEventEffect(c.type, c.value, ePropertyAnimType::Rise, 0), "");
        EXPECT_EQ(run.calls, c.calls) << static_cast<int>(c.type) << " " << c.value;
    }
    EXPECT_EQ(choosers.calls, (Lines{"GetGuideReward(2)"}));
}

TEST_F(MapEventDealTest, AltarEffectsAreStoredAndNamed) {
    const std::string text = Deal::DealEventEffect(E::ShopPrice8, 8, ePropertyAnimType::None, 0);
    EXPECT_EQ(run.calls, (Lines{"SetAltarEffect(31,8)"}));
    EXPECT_EQ(text, QLangeage::TraneEventEffectTypeToStr(E::ShopPrice8, 8));
    // Keeps the comparison above from passing with two blank texts.
    EXPECT_FALSE(text.empty());
}

TEST_F(MapEventDealTest, UnknownCardGivesTheErrorText) {
    EXPECT_EQ(Deal::DealEventEffect(E::ConCard, 987654, ePropertyAnimType::None, 0), "错误：获得一张Id:987654的卡牌");
    EXPECT_TRUE(run.calls.empty());
    // A missing food does nothing.
    EXPECT_EQ(Deal::DealEventEffect(E::AddFood, 987654, ePropertyAnimType::None, 0), "");
    EXPECT_TRUE(run.calls.empty());
}

TEST_F(MapEventDealTest, SpecialEffectsOpenTheirChoosers) {
    std::vector<std::string> done;
    auto record = [&](const std::string& t) { done.push_back("done:" + t); };

    Deal::DealSpecialEventEffect(E::Find3Card, record, 55);
    Deal::DealSpecialEventEffect(E::SwapHighCard, record, 55);
    Deal::DealSpecialEventEffect(E::FindFactionEquip, record, 55);
    Deal::DealSpecialEventEffect(E::DisCardInfo, record, 55);
    Deal::DealSpecialEventEffect(E::UpgradeEquip, record, 55);
    // The swap keeps the card popup open (stay), as a deck page follows the choice; the plain find
    // closes it. The number before the button text is an effect type: SwapHighCard passes 15, the
    // same as FindHightCard does below.
    EXPECT_EQ(choosers.calls, (Lines{"CardFind(2,55,normal,8,'',close)", "CardFind(2,55,high,15,'替 换',stay)",
                                     "EquipFind(55,3,1)", "CardsPage(4,0)", "UpgeadeEquip(true)"}));
    EXPECT_TRUE(done.empty());
    choosers.pageDone(nullptr, "忘了");
    choosers.upgradeDone(nullptr, "升了");
    EXPECT_EQ(done, (Lines{"done:忘了", "done:升了"}));

    // A special option passed as an option goes to its chooser; type 23 is not classed special.
    MapEventSelectData option;
    option.SetEffectType(static_cast<int>(E::FindHightCard), 0);
    choosers.calls.clear();
    Deal::DealEventEffect(option, ePropertyAnimType::Fly, record, 9);
    EXPECT_EQ(choosers.calls, (Lines{"CardFind(2,9,high,15,'',close)"}));
    EXPECT_FALSE(Deal::EventTypeIsSpecial(E::SwapHighCard));
    EXPECT_TRUE(Deal::EventTypeIsSpecial(E::FindCaveCard));
}

TEST_F(MapEventDealTest, SwapAddsTheFoundCardAfterTheDeckPage) {
    std::vector<std::string> done;
    // Adds one card to the usual two, giving the 3 in the expected line.
    choosers.caveBonus = 1;
    Deal::DealSpecialEventEffect(E::FindCaveCard, [&](const std::string& t) { done.push_back(t); }, 3);
    EXPECT_EQ(choosers.calls, (Lines{"CardFind(3,3,normal,8,'替 换',stay)"}));
    auto card = std::make_shared<CardModel>(1001);
    // Choosing a card opens the deck page first. The run gets the new card, and the card popup
    // closes, once that page reports back.
    choosers.cardChosen(card);
    EXPECT_EQ(choosers.calls.back(), "CardsPage(9,0)");
    EXPECT_TRUE(run.calls.empty());
    choosers.pageDone(nullptr, "");
    EXPECT_EQ(run.calls, (Lines{"AddCardWithAnim(1001)"}));
    EXPECT_EQ(choosers.calls.back(), "CloseCardFind");
    EXPECT_EQ(done.size(), 1u);

    // Nothing chosen: done at once, no deck page.
    choosers.calls.clear();
    Deal::DealSpecialEventEffect(E::SwapCard, [&](const std::string& t) { done.push_back(t); }, 3);
    choosers.cardChosen(nullptr);
    EXPECT_EQ(choosers.calls.size(), 1u);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(MapEventDealTest, FindCountsFollowTheRunModifiers) {
    // An affix value of 1 lowers the card count from 2 to 1 and leaves FindEquip with 2 pieces.
    run.affix2 = 1.0f;
    Deal::DealSpecialEventEffect(E::Find3Card, [](const std::string&) {}, 0);
    Deal::DealSpecialEventEffect(E::FindEquip, [](const std::string&) {}, 0);
    EXPECT_EQ(choosers.calls, (Lines{"CardFind(1,0,normal,8,'',close)", "EquipFind(0,2,0)"}));

    // Without the affix the peak bless counts; the rune word 20 adds pieces when its roll comes up.
    run.affix2 = 0.0f;
    run.peakBless1004 = 1;
    run.rune20Value1 = 0.5f;
    run.rune20Value2 = 2;
    auto roll = std::make_shared<Engine::ScriptedRandom>();
    // A chance of 0.5 means a roll below 50: 49 succeeds and adds rune20Value2, 2 + 2 = 4, while
    // 50 fails and leaves 2.
    roll->QueueInts({49, 50});
    Engine::ScopedRandomSource source(roll);
    choosers.calls.clear();
    Deal::DealSpecialEventEffect(E::FindEquip, [](const std::string&) {}, 0);
    Deal::DealSpecialEventEffect(E::FindEquip, [](const std::string&) {}, 0);
    EXPECT_EQ(choosers.calls, (Lines{"EquipFind(0,4,0)", "EquipFind(0,2,0)"}));
}

TEST_F(MapEventDealTest, TypeWithoutChooserCallsBackAtOnce) {
    int done = 0;
    // The callback has to run inside the call: no popup opens for these types, so nothing else
    // would tell the caller that the effect is over.
    Deal::DealSpecialEventEffect(E::AddCardPower, [&](const std::string& t) {
        EXPECT_EQ(t, "");
        ++done;
    }, 0);
    Deal::DealSpecialEventEffect(E::AddGold, [&](const std::string&) { ++done; }, 0);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(choosers.calls.empty());
}

TEST_F(MapEventDealTest, GambleTargets) {
    struct Case {
        int axis, sign, c, target;
    };
    // The cases fit 12 minus sign times character value, held between 6 and 18: 12 - 8 = 4 is
    // raised to 6, 12 + 8 = 20 is cut to 18, and sign -1 with 3 gives 15. Axis 3 names no
    // character value, so the target stays 12.
    for (const Case& c : std::vector<Case>{{1, 1, 8, 6}, {1, 1, -8, 18}, {2, -1, 3, 15}, {2, 1, 0, 12}, {3, 1, 8, 12}}) {
        run.char1 = c.axis == 1 ? c.c : 0;
        run.char2 = c.axis == 2 ? c.c : 0;
        auto tpl = Tpl({}, {3, c.axis, c.sign});
        EXPECT_EQ(Deal::GetGambleTargetNum(tpl.get(), 1), c.target) << c.axis << " " << c.sign << " " << c.c;
    }
    // An option without its template: target 12 and no text.
    EXPECT_EQ(Deal::GetGambleTargetNum(nullptr, 1), 12);
    EXPECT_EQ(Deal::GetGambleDesc(nullptr, 1), "");
}

TEST_F(MapEventDealTest, GambleTexts) {
    // With -2 on the second axis the evil side (sign -1) is green and the good side red. At -1 the
    // text has no colour, so a single point is not enough.
    run.char2 = -2;
    EXPECT_EQ(Deal::GetGambleDesc(Tpl({}, {3, 2, -1}).get(), 1), "<color=#59E800FF>(骰子：邪恶)</color>");
    EXPECT_EQ(Deal::GetGambleDesc(Tpl({}, {3, 2, 1}).get(), 1), "<color=#FF0000FF>(骰子：善良)</color>");
    run.char2 = -1;
    EXPECT_EQ(Deal::GetGambleDesc(Tpl({}, {3, 2, 1}).get(), 1), "(骰子：善良)");
    run.char1 = 2;
    EXPECT_EQ(Deal::GetGambleDesc(Tpl({}, {3, 1, 1}).get(), 1), "<color=#59E800FF>(骰子：守序)</color>");
    // A sign of 0 has no side to name, and a price of kind 1 has no dice text.
    EXPECT_EQ(Deal::GetGambleDesc(Tpl({}, {3, 1, 0}).get(), 1), "(骰子：)");
    EXPECT_EQ(Deal::GetGambleDesc(Tpl({}, {1, 50, 0}).get(), 1), "");
}

TEST_F(MapEventDealTest, CommonChoiceTexts) {
    EXPECT_EQ(Deal::GetCommonSelectDesc(nullptr, *Tpl({{6, -30}}), 1, nullptr), "<color=#DF9C1BFF>【铜钱-30】</color>");
    run.maxHp = 95;
    // The shown numbers round like the effect itself: 28.5 to +29 and -9.5 to -9 from 95 max HP.
    // The row {4, 0} changes nothing and is left out.
    EXPECT_EQ(Deal::GetCommonSelectDesc(nullptr, *Tpl({{1, 30}, {4, 0}, {1, -10}}), 1, nullptr),
              "<color=#DF9C1BFF>【当前气血+29】【当前气血-9】</color>");
    run.mpFaction = true;
    EXPECT_EQ(Deal::GetCommonSelectDesc(nullptr, *Tpl({{3, 2}}), 1, nullptr),
              "<color=#DF9C1BFF>【" + QLangeage::TraneEventEffectTypeToStr(E::Lan, 0) + "+8】</color>");
    // A chain hides what came before; the dice text follows the coloured part.
    EXPECT_EQ(Deal::GetCommonSelectDesc(nullptr, *Tpl({{6, 5}, {100, 14}}, {3, 1, 1}), 1, nullptr),
              "<color=#DF9C1BFF>......</color>(骰子：守序)");
    // A row without a text gives an empty result, without colour tags around nothing.
    EXPECT_EQ(Deal::GetCommonSelectDesc(nullptr, *Tpl({{25, 1}}), 1, nullptr), "");
}

}  // namespace
}  // namespace Velmora::Test
