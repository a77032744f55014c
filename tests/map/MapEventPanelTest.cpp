// Event panels opened through the panel manager from their object templates and clicked through UI
// automation: the panel base, the common panel and the tent.
#include <gtest/gtest.h>

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "map/MapEventData.h"
#include "map/EventPanelFixture.h"
#include "map/MapEventDoubles.h"
#include "map/MapItemData.h"
#include "map/MapTestKit.h"
#include "map/events/MapEventUICtr.h"
#include "templates/TplCard.h"
#include "core/QTool.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include <nlohmann/json.hpp>
#include "map/MapEquipGenMng.h"
#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include "cards/CardModel.h"

namespace Velmora::Test {
namespace {

// Checks the one-line layout. The effect is joined to the choice's text on the same line, a choice
// without an effect shows its bare text, and the button of a missing third choice is switched off.
TEST_F(MapEventPanelTest, CommonPanelLaysOutOneLineButtons) {
    auto tpl = Tpl();
    tpl->choice1 = "交钱";
    tpl->result1 = {{6, -30}};
    tpl->choice2 = "走开";
    auto* p = OpenCommon(Node(tpl));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->texOne->text(), "交钱<color=#DF9C1BFF>【铜钱-30】</color>");
    EXPECT_EQ(p->texTwo->text(), "走开");
    EXPECT_TRUE(Shown(p->btnOne.get()));
    EXPECT_TRUE(Shown(p->btnTwo.get()));
    EXPECT_FALSE(p->btnThree->gameObject()->activeSelf());
    auto* one = p->btnOne->gameObject()->rectTransform();
    auto* two = p->btnTwo->gameObject()->rectTransform();
    // The wider of 500 and the text plus a margin of 70 sets the width. A text 480 wide would give
    // 550, and the button then starts at x = -275, which centres it.
    const float width = std::max(500.0f, p->texOne->preferredWidth() + 70.0f);
    EXPECT_FLOAT_EQ(one->sizeDelta().x, width);
    EXPECT_FLOAT_EQ(one->sizeDelta().y, 60.0f);
    EXPECT_FLOAT_EQ(one->anchoredPosition().x, -width / 2.0f);
    EXPECT_FLOAT_EQ(one->anchoredPosition().y, 130.0f);
    EXPECT_FLOAT_EQ(two->anchoredPosition().y, 50.0f);

    // Without a second choice the first button stands 60 lower.
    auto single = Tpl();
    single->choice1 = "看看";
    p = OpenCommon(Node(single));
    EXPECT_FLOAT_EQ(p->btnOne->gameObject()->rectTransform()->anchoredPosition().y, 70.0f);
    EXPECT_FALSE(p->btnTwo->gameObject()->activeSelf());
}

// One text that is too wide changes the layout of the whole panel. The three buttons become 900 by
// 90 even where their own text is short, and an effect moves to a second, smaller line. A choice
// without an effect gets no empty second line.
TEST_F(MapEventPanelTest, CommonPanelSwitchesToTwoLinesWhenOneTextIsTooWide) {
    auto tpl = Tpl();
    tpl->choice1 = std::string(200, 'a');
    tpl->result1 = {{6, 5}};
    tpl->choice2 = "走开";
    tpl->choice3 = "再走";
    auto* p = OpenCommon(Node(tpl));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->texOne->text(), std::string(200, 'a') + "\r\n<size=20><color=#DF9C1BFF>【铜钱+5】</color></size>");
    EXPECT_EQ(p->texTwo->text(), "走开");
    for (auto* b : {p->btnOne.get(), p->btnTwo.get(), p->btnThree.get()}) {
        EXPECT_FLOAT_EQ(b->gameObject()->rectTransform()->sizeDelta().x, 900.0f);
        EXPECT_FLOAT_EQ(b->gameObject()->rectTransform()->sizeDelta().y, 90.0f);
        EXPECT_FLOAT_EQ(b->gameObject()->rectTransform()->anchoredPosition().x, -450.0f);
    }
    // The third button stands at -90, well below the place it would have with the 80 step of the
    // one-line layout.
    EXPECT_FLOAT_EQ(p->btnThree->gameObject()->rectTransform()->anchoredPosition().y, 130.0f - 220.0f);
}

TEST_F(MapEventPanelTest, CommonChoicePaysAndFinishesOrIsRefused) {
    auto tpl = Tpl();
    tpl->choice1 = "交钱";
    tpl->result1 = {{6, -30}, {4, 2}};
    tpl->character1 = {2, 1};
    auto node = Node(tpl);
    // With 10 gold against a cost of 30 the choice is refused before anything is applied: a toast
    // appears, the run records no call and the panel stays open.
    run().gold = 10;
    auto* p = OpenCommon(node);
    ASSERT_TRUE(Click(p->btnOne.get()));
    EXPECT_EQ(toasts, (Lines{"铜钱不足"}));
    EXPECT_TRUE(run().calls.empty());
    EXPECT_EQ(Popups(), 1);

    run().gold = 100;
    ASSERT_TRUE(Click(p->btnOne.get()));
    // The order matters to whoever changes the choice code. The character change comes first, then
    // the effects as the template lists them, then the game state, and the finish last. In the
    // finish, 2_3 is the node and 4 the state that can no longer be clicked; 3 would leave it
    // clickable.
    EXPECT_EQ(run().calls, (Lines{"ChangeCharacter(2,1,add)", "ChangePropertyWithAnim(Gold,-30,Fly)",
                                  "ChangePropertyWithAnim(Atk,2,Fly)", "ChangeGameState(11)",
                                  "FinishMapEvent(2_3,4,quit)"}));
    EXPECT_EQ(run().gold, 70);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(MapEventPanelTest, CommonChoicePricesAndDice) {
    auto tpl = Tpl();
    tpl->choice1 = "赌";
    // The first number of a price is its kind: 3 asks for dice, 1 for gold. The common panel acts
    // on the dice kind and lets a click on the gold-priced choice pass without a call, so neither
    // the cost nor the effect is applied.
    tpl->price1 = {3, 1, 1};
    tpl->result1 = {{6, 20}};
    tpl->choice2 = "买";
    tpl->price2 = {1, 50, 0};
    tpl->result2 = {{6, 20}};
    auto* p = OpenCommon(Node(tpl));
    ASSERT_TRUE(Click(p->btnTwo.get()));
    EXPECT_TRUE(run().calls.empty()) << "a gold price on a common choice does nothing";
    EXPECT_TRUE(choosers().calls.empty());

    ASSERT_TRUE(Click(p->btnOne.get()));
    // The seed is taken from a second node object built at the same position, so it must come from
    // the position and not from the object. The effects wait for the callback: a won throw applies
    // them and then finishes the event.
    EXPECT_EQ(choosers().calls, (Lines{"Gamble(" + std::to_string(MapItemData(MapItemPos(2, 3)).GetSeed()) + ",900,1)"}));
    choosers().gambleDone(true);
    EXPECT_EQ(run().calls, (Lines{"ChangePropertyWithAnim(Gold,20,Fly)", "ChangeGameState(11)", "FinishMapEvent(2_3,4,quit)"}));

    // A lost throw finishes the event without its effect.
    run().calls.clear();
    p = OpenCommon(Node(tpl));
    ASSERT_TRUE(Click(p->btnOne.get()));
    choosers().gambleDone(false);
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));
}

// The fixture's event table with two more rows a choice chains into: 901 a fight, 902 another talk.
class ChainRowsSource : public ITplTextSource {
public:
    std::optional<std::string> LoadText(const std::string& name) override {
        auto text = folder_.LoadText(name);
        // Tables other than the event table pass through untouched, and so does a failed load.
        if (!text || name != TplTool::GetTplPath(eTplType::MapEvent)) return text;
        auto rows = nlohmann::json::parse(*text);
        // The isBattle field is what separates the two rows. A chain into 901 starts a battle, a
        // chain into 902 opens another talk.
        rows.push_back({{"id", 901}, {"type", 100}, {"isBattle", 1}, {"finishCount", 1}, {"choice1", "打"}});
        rows.push_back({{"id", 902}, {"type", 100}, {"isBattle", 0}, {"finishCount", 1}, {"choice1", "听"}});
        return rows.dump();
    }

private:
    TplFolderTextSource folder_{MapFixtureDir()};
};

TEST_F(MapEventPanelTest, ChainsIntoAnotherTemplateOrAFight) {
    // The order is needed: the old tables are dropped, the wrapped source is loaded, and the event
    // prototypes are initialised again after that.
    TplTool::ResetInstance();
    ASSERT_TRUE(RunTplLoading(std::make_shared<ChainRowsSource>(), nullptr, 1000));
    MapEventLoadMng::Instance().Init();
    auto tpl = Tpl();
    tpl->choice1 = "问";
    // Effect kind 100 names the template to go to next. The button shows dots for it, so the
    // player does not learn what follows.
    tpl->result1 = {{100, 901}};
    tpl->choice2 = "听";
    tpl->result2 = {{100, 902}};
    tpl->choice3 = "走";
    tpl->result3 = {{100, 999}};
    auto node = Node(tpl);
    // A chain into another talk reopens the common panel on it.
    auto* p = OpenCommon(node);
    EXPECT_EQ(p->texOne->text(), "问<color=#DF9C1BFF>......</color>");
    ASSERT_TRUE(Click(p->btnTwo.get()));
    // The chain writes the new template into the node's own battle info. That is why the later
    // cases put the first template back before they open the panel again.
    EXPECT_EQ(node->EventData->BattleInfo->EventMap->id, 902);
    p = dynamic_cast<MapEventCommonUICtr*>(QUISingleton::Instance().GetCurTopPanel());
    ASSERT_TRUE(p);
    // Ends the typing, so that the new talk's option texts can be read at once.
    p->BtnEndDescAnim();
    // Finding the text at position 0 means that it starts with the choice, whatever effect text
    // may follow.
    EXPECT_EQ(p->texOne->text().rfind("听", 0), 0u) << p->texOne->text();
    EXPECT_TRUE(run().calls.empty());

    // A chain into a fight closes the panels and starts the node's battle on the fight's template.
    node->EventData->BattleInfo->EventMap = tpl;
    p = OpenCommon(node);
    ASSERT_TRUE(Click(p->btnOne.get()));
    EXPECT_EQ(node->EventData->BattleInfo->EventMap->id, 901);
    // No finish is recorded here. The event is left unfinished when the fight starts.
    EXPECT_EQ(run().calls, (Lines{"CloseCommonInfo", "StartBattling(2_3)", "ChangeGameState(1)"}));
    EXPECT_EQ(Popups(), 0);

    // A chain to a template the table does not hold falls through to the plain finish.
    run().calls.clear();
    node->EventData->BattleInfo->EventMap = tpl;
    p = OpenCommon(node);
    ASSERT_TRUE(Click(p->btnThree.get()));
    EXPECT_EQ(run().calls, (Lines{"ChangeGameState(11)", "FinishMapEvent(2_3,4,quit)"}));
}

TEST_F(MapEventPanelTest, GoldGuessingGameEndsAsChoiceThreeAfterThreeRounds) {
    auto tpl = Tpl(MapEventCommonUICtr::kRangeGoldEvent);
    tpl->choice1 = "单";
    tpl->choice2 = "双";
    tpl->choice3 = "算了";
    tpl->result3 = {{4, 1}};
    auto* p = OpenCommon(Node(tpl));
    // The stake is set by hand after the panel has opened, so the amounts below are known.
    p->rangGold = 10;
    auto draws = std::make_shared<Engine::ScriptedRandom>();
    // The clicks are two, two and one. The first guess is right and brings 20, twice the stake.
    // The second and the third are wrong and cost 10 each. After the third round the effect of
    // choice three is applied and the event finishes, although that button was not clicked.
    draws->QueueInts({7, 8, 3});  // winning choices 2, 1, 2
    Engine::ScopedRandomSource source(draws);
    ASSERT_TRUE(Click(p->btnTwo.get()));
    ASSERT_TRUE(Click(p->btnTwo.get()));
    EXPECT_EQ(Popups(), 1);
    ASSERT_TRUE(Click(p->btnOne.get()));
    EXPECT_EQ(run().calls, (Lines{"ChangePropertyWithAnim(Gold,20,Rise)", "ChangePropertyWithAnim(Gold,-10,Rise)",
                                  "ChangePropertyWithAnim(Gold,-10,Rise)", "ChangePropertyWithAnim(Atk,1,Fly)",
                                  "ChangeGameState(11)", "FinishMapEvent(2_3,4,quit)"}));
    EXPECT_EQ(Popups(), 0);
    // The pointer can still be read after the popup has closed, because the panel object is kept.
    // The round counter must therefore be reset, or the next game would start with three rounds
    // used.
    EXPECT_EQ(p->count, 0) << "closing resets the rounds";
}

TEST_F(MapEventPanelTest, TypingHidesTheOptionsUntilDoneOrClicked) {
    auto tpl = Tpl();
    tpl->choice1 = "看看";
    auto node = Node(tpl, eMapEventType::RangeHero);
    tpl->desc1 = std::string(100, 'x');  // three seconds of typing
    // Opened directly, so that the description is still being typed when the checks run. The text
    // was put into the template after the node was made, which works because the node shares the
    // template.
    auto* p = MapEventCommonUICtr::OpenEvent(node);
    ASSERT_TRUE(p);
    EXPECT_FALSE(Shown(p->btnOne.get()));
    EXPECT_TRUE(p->typing);
    EXPECT_EQ(p->texDesc->text(), "");
    // A click on the description cuts the typing short: the full text appears at once, the options
    // are shown and the upper image is switched off.
    ASSERT_TRUE(Click(p->goImg->transform()));
    EXPECT_FALSE(p->typing);
    EXPECT_EQ(p->texDesc->text(), tpl->GetDesc1());
    EXPECT_TRUE(Shown(p->btnOne.get()));
    EXPECT_FALSE(p->imgUp->gameObject()->activeSelf());
    // A second click does nothing; the typing also ends by itself.
    ASSERT_TRUE(Click(p->goImg->transform()));
    EXPECT_TRUE(run().calls.empty());
    p = MapEventCommonUICtr::OpenEvent(node);
    // Two seconds are not enough for 100 characters and 3.5 are, so the options must appear
    // between these two steps without a click.
    AdvanceSeconds(2.0f);
    EXPECT_FALSE(Shown(p->btnOne.get()));
    AdvanceSeconds(1.5f);
    EXPECT_TRUE(Shown(p->btnOne.get()));
    // A click anywhere on the panel, away from the description, completes the typing too.
    p = MapEventCommonUICtr::OpenEvent(node);
    ASSERT_TRUE(p->typing);
    // This point is near the corner of the screen, so the click reaches the panel itself and not
    // the description or a button.
    Engine::UiAutomation::ClickAt({12.0f, 12.0f});
    EXPECT_FALSE(p->typing);
    EXPECT_TRUE(Shown(p->btnOne.get()));
}

TEST_F(MapEventPanelTest, FinishCountsAndSkip) {
    auto tpl = Tpl();
    tpl->choice1 = "看看";
    tpl->finishCount = 2;
    auto node = Node(tpl);
    auto* p = OpenCommon(node);
    MapEventSelectData option;
    option.SetUseInfo(1, 50, 10);
    node->EventData->FinshCount = 2;
    // The price is the base plus the step for each earlier finish: 50 + 2 x 10 = 70. The counter
    // is then set back to 0, because the finishes below count with it too.
    EXPECT_EQ(p->GetPrice(option), 70);
    node->EventData->FinshCount = 0;

    // With a limit of two, the first finish keeps the node clickable and the panel open. The
    // second reaches the limit, closes the panel and sets state 4.
    p->FinishEvent();
    EXPECT_EQ(Popups(), 1);
    p->FinishEvent();
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,3,stay)", "FinishMapEvent(2_3,4,quit)"}));

    // A limit of -1 means no limit, so five finishes in a row leave the panel open. A challenge
    // run overrides it: a single finish there ends the event.
    tpl->finishCount = -1;
    run().calls.clear();
    p = OpenCommon(node);
    for (int i = 0; i < 5; ++i) p->FinishEvent();
    EXPECT_EQ(Popups(), 1);
    run().challenge = true;
    p->FinishEvent();
    EXPECT_EQ(run().calls.back(), "FinishMapEvent(2_3,4,quit)");

    const int finished = node->EventData->FinshCount;
    p = OpenCommon(node);
    // Skipping goes through ChangeMapEventStatus and not through FinishMapEvent, so the finish
    // counter, and with it any price that grows with the counter, stays as it was.
    p->SkipEvent();
    EXPECT_EQ(run().calls.back(), "ChangeMapEventStatus(2_3,4,quit)");
    EXPECT_EQ(node->EventData->FinshCount, finished);
}

TEST_F(MapEventPanelTest, PanelRebindsToTheRunsCurrentNode) {
    auto tpl = Tpl();
    tpl->choice1 = "看看";
    auto stale = Node(tpl);
    // Emptying the list before the second node is made leaves the run with just the current one.
    // The panel is opened on the older object, as can happen when the run has replaced its nodes.
    run().nodes.clear();
    auto current = Node(tpl);
    current->EventData->BattleInfo = nullptr;
    auto* p = OpenCommon(stale);
    // The panel moves to the node that the run holds now. That node has no battle info, so it is
    // given the one of the node the panel was opened with; otherwise the panel would lose its
    // template.
    p->UpdateEventData();
    EXPECT_EQ(p->data, current);
    EXPECT_EQ(current->EventData->BattleInfo, stale->EventData->BattleInfo);
}

TEST_F(MapEventPanelTest, TentRestCostsMoreEachTime) {
    auto tpl = Tpl();
    tpl->choice1 = "歇息";
    tpl->choice2 = "绕开";
    // Gold, 30 to begin with and 10 more after each rest. The first opening shows 30, and after
    // one finish the second shows 40.
    tpl->price1 = {1, 30, 10};
    tpl->finishCount = -1;
    auto node = Node(tpl, eMapEventType::Tent);
    auto* p = Open<MapEventTentUICtr>(QUIName_Dream::MapEventTentUICtr, node);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->arrayUICtr.size(), 2u);
    EXPECT_FLOAT_EQ(p->traAllItem->localPosition().x, 230.0f);
    EXPECT_EQ(p->arrayUICtr[0]->texPrice->text(), "30");
    EXPECT_EQ(p->arrayUICtr[0]->texDesc->text(), "歇息");
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    // A rest pays first, then cuts the cooldowns, and then finishes. The panel closes, but state 3
    // lets the player come back to the tent, as the template sets no limit.
    EXPECT_EQ(run().calls, (Lines{"ChangePropertyWithAnim(Gold,-30,None)", "CutSkillCutCd(100)",
                                  "FinishMapEvent(2_3,3,quit)"}));
    EXPECT_EQ(toasts, (Lines{"歇息"}));
    EXPECT_EQ(Popups(), 0);

    run().calls.clear();
    p = Open<MapEventTentUICtr>(QUIName_Dream::MapEventTentUICtr, node);
    EXPECT_EQ(p->arrayUICtr[0]->texPrice->text(), "40");
    // Five gold do not cover the 40, so the refusal comes before any call to the run and the panel
    // stays open.
    run().gold = 5;
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(toasts.back(), "铜钱不足");
    EXPECT_TRUE(run().calls.empty());
    EXPECT_EQ(Popups(), 1);

    ASSERT_TRUE(Click(p->arrayUICtr[1]->btnBottom.get()));
    // Walking around changes the status without a finish, so the next rest would still cost 40.
    EXPECT_EQ(run().calls, (Lines{"ChangeMapEventStatus(2_3,3,quit)"}));
}

TEST_F(MapEventPanelTest, SteleGivesTheNodesPowerToADeckCard) {
    auto tpl = Tpl();
    tpl->choice1 = "研读";
    tpl->choice2 = "离开";
    auto node = Node(tpl, eMapEventType::Stele);
    // Repeats the panel's draws on a generator of its own. The power is drawn first and the card
    // second from the same sequence, so the order of the two calls has to match the panel's. The
    // second range is the number of cards in the deck, which is 2 here.
    auto draws = QTool::GetRandom(node->GetSeed());
    const int power = TplCard::cardSpecialIds[static_cast<size_t>(draws.Next(0, 5))];
    const int pick = draws.Next(0, 2);
    run().cards = {std::make_shared<CardModel>(1001), std::make_shared<CardModel>(1002)};
    auto* p = Open<MapEventSteleUICtr>(QUIName_Dream::MapEventSteleUICtr, node);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->powerId, power);
    EXPECT_EQ(p->arrayUICtr[0]->texDesc->text(), "随机给予一张卡牌<color=#d38058FF>共鸣</color>效果");
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_TRUE(run().cards[static_cast<size_t>(pick)]->HaveBattleEffect(power));
    // With two cards, 1 - pick is the other one, which must stay unchanged.
    EXPECT_FALSE(run().cards[static_cast<size_t>(1 - pick)]->HaveBattleEffect(power));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_NE(toasts[0].find("获得效果:"), std::string::npos);
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));

    // The same node draws the same power again; with every card carrying it the event just ends.
    run().calls.clear();
    // With the power already on both cards there is nobody left to receive it. The event finishes
    // all the same, and the number of toasts stays at one.
    for (auto& c : run().cards) c->OpSpecialPower(static_cast<eCardSpecialPower>(power));
    p = Open<MapEventSteleUICtr>(QUIName_Dream::MapEventSteleUICtr, node);
    EXPECT_EQ(p->powerId, power);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(MapEventPanelTest, CaveSearchReplacesADeckCard) {
    auto tpl = Tpl();
    tpl->choice1 = "喝水";
    tpl->result1 = {{1, 10}};
    tpl->choice2 = "搜索";
    auto* p = Open<MapCaveUICtr>(QUIName_Dream::MapCaveUICtr, Node(tpl, eMapEventType::Cave));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->arrayUICtr.size(), 2u);
    // The search row is told apart by its object name, and the click below goes through the full
    // path of its button.
    EXPECT_EQ(p->arrayUICtr[1]->gameObject()->name(), "findCard");
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(p->arrayUICtr[1]->btnBottom->gameObject())));
    EXPECT_EQ(choosers().calls, (Lines{"CardFind(2," + std::to_string(p->seed) + ",normal,8,'替 换',stay)"}));
    EXPECT_FALSE(Shown(p->arrayUICtr[0].get())) << "the rows hide while the chooser is open";
    // Choosing no card still finishes the event, and the finish is the single call that the run
    // receives.
    choosers().cardChosen(nullptr);
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));
}

TEST_F(MapEventPanelTest, CorpseFindIsFixedByTheNodeSeed) {
    auto tpl = Tpl();
    tpl->choice1 = "翻找";
    tpl->choice2 = "跨过";
    tpl->finishCount = -1;
    // Six positions give six seeds, which makes it likely that more than one kind of find is met.
    // The nodes are built by hand because the fixture's helper places its node at 2_3.
    for (int y = 0; y < 6; ++y) {
        auto node = std::make_shared<MapItemData>(MapItemPos(1, y));
        auto event = std::make_shared<MapEventData>();
        event->BattleInfo = std::make_shared<MapBattteInfo>();
        event->BattleInfo->EventMap = tpl;
        node->SetEventData(event);
        auto* p = Open<MapEventCorpseUICtr>(QUIName_Dream::MapEventCorpseUICtr, node);
        auto first = p->CorpseFind();
        // Showing the node again restarts the draws from its seed, so the second find must equal
        // the first. A find that went on with the old sequence could differ, and reopening the
        // panel would let the player search for a better one.
        p->UpdateInfo(node);
        auto again = p->CorpseFind();
        EXPECT_EQ(first->EffectType, again->EffectType);
        EXPECT_EQ(first->EffectIdOrPower, again->EffectIdOrPower);
        // Three kinds can come up: food of 1 to 3, gold of 20 to 39, or else a card. The bounds
        // are inclusive on both sides.
        if (first->EffectType == eMapEventEffectType::OpFoodPower) {
            EXPECT_GE(first->EffectIdOrPower, 1);
            EXPECT_LE(first->EffectIdOrPower, 3);
        } else if (first->EffectType == eMapEventEffectType::AddGold) {
            EXPECT_GE(first->EffectIdOrPower, 20);
            EXPECT_LE(first->EffectIdOrPower, 39);
        } else {
            EXPECT_EQ(first->EffectType, eMapEventEffectType::ConCard);
        }
        // Closed by hand, since the finds were asked for directly and no finish closed the panel.
        p->CloseSelf();
    }
    // A search resolves the find and finishes; stepping over finishes without a find.
    auto node = Node(tpl, eMapEventType::Corpse);
    auto* p = Open<MapEventCorpseUICtr>(QUIName_Dream::MapEventCorpseUICtr, node);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    // Needed before back(), which must not be called on an empty list. Just the last entry is
    // checked, because the calls before it depend on what was found.
    ASSERT_FALSE(run().calls.empty());
    EXPECT_EQ(run().calls.back(), "FinishMapEvent(2_3,3,stay)");
    run().calls.clear();
    // The panel is still open because the template sets no limit, so the second row can be clicked
    // without opening it again.
    ASSERT_TRUE(Click(p->arrayUICtr[1]->btnBottom.get()));
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,3,stay)"}));
}

TEST_F(MapEventPanelTest, ChestOpensItsChooserOrIsWalkedAround) {
    auto tpl = Tpl();
    tpl->choice1 = "打开";
    tpl->result1 = {{16, 0}};
    tpl->choice2 = "绕开";
    auto node = Node(tpl, eMapEventType::ChestEquip);
    auto* p = Open<MapEventChestUICtr>(QUIName_Dream::MapEventChestUICtr, node);
    // Walking around finishes the chest for good without opening the chooser. Unlike the tent, the
    // chest is then closed to a second visit.
    ASSERT_TRUE(Click(p->arrayUICtr[1]->btnBottom.get()));
    EXPECT_TRUE(choosers().calls.empty());
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));

    run().calls.clear();
    p = Open<MapEventChestUICtr>(QUIName_Dream::MapEventChestUICtr, node);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(choosers().calls, (Lines{"EquipFind(" + std::to_string(p->seed) + ",3,0)"}));
    // The chooser's answer is what ends the event, and an empty answer ends it too.
    choosers().equipChosen(nullptr);
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));
}

TEST_F(MapEventPanelTest, HospitalSellsTreatmentsAgainAtTheNewPrice) {
    auto tpl = Tpl();
    tpl->choice1 = "包扎";
    // Gold, 20 at first and 5 more for each treatment. The row is refreshed in the open panel, so
    // it shows 25 directly after the first one.
    tpl->price1 = {1, 20, 5};
    tpl->result1 = {{1, 30}};
    tpl->choice2 = "买药";
    // Price kind 2 is food, so one panel can offer options with different currencies.
    tpl->price2 = {2, 3, 0};
    tpl->result2 = {{4, 1}};
    tpl->choice3 = "离开";
    tpl->finishCount = -1;
    auto node = Node(tpl, eMapEventType::Hospital);
    run().curHp = 10;
    auto* p = Open<MapHospitalUICtr>(QUIName_Dream::MapHospitalUICtr, node);
    ASSERT_EQ(p->datas.size(), 3u);
    EXPECT_FLOAT_EQ(p->traAllItem->localPosition().x, 120.0f);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    // Payment comes first, then the changes to the hit points and the check for death, and the
    // finish last. The finish says stay, which keeps the panel open for another treatment.
    EXPECT_EQ(run().calls, (Lines{"ChangePropertyWithAnim(Gold,-20,None)", "ChangeCurHp(-29)",
                                  "ChangeCurHpWithAnim(29,MapCommon)", "CheckDead(-1)", "FinishMapEvent(2_3,3,stay)"}));
    EXPECT_EQ(p->arrayUICtr[0]->texPrice->text(), "25");
    EXPECT_EQ(Popups(), 1);
    run().calls.clear();
    ASSERT_TRUE(Click(p->arrayUICtr[2]->btnBottom.get()));
    // Leaving is a status change, so it does not raise the price.
    EXPECT_EQ(run().calls, (Lines{"ChangeMapEventStatus(2_3,3,quit)"}));

    run().challenge = true;
    p = Open<MapHospitalUICtr>(QUIName_Dream::MapHospitalUICtr, node);
    // A challenge run offers one option instead of three. The rows of the earlier opening may
    // still exist, so the second must be hidden and not merely left without new data.
    EXPECT_EQ(p->datas.size(), 1u);
    EXPECT_FALSE(Shown(p->arrayUICtr[1].get()));
}

// Prepares nodes with either a drawn or a fixed stock. ShopNode leaves the goods empty, so opening
// the panel draws them from the seed, while StockedNode fills them in by hand for the tests that
// need known ids.
class MapEventShopTest : public MapEventPanelTest {
protected:
    MapEventShopUICtr* OpenShop(std::shared_ptr<MapItemData> node) {
        return Open<MapEventShopUICtr>(QUIName_Dream::MapEventShopUICtr, std::move(node));
    }
    std::shared_ptr<MapItemData> ShopNode() {
        auto tpl = Tpl(3);
        tpl->finishCount = -1;
        return Node(tpl, eMapEventType::BusinessPeople);
    }
    // Makes one good for gold with a price of 0, so the amount asked comes from the shop's own
    // pricing. The scale is the discount factor, which the food goods use.
    static MapEventSelectPtr Good(eMapEventEffectType kind, int id, float scale = 0.0f) {
        auto g = std::make_shared<MapEventSelectData>();
        g->SetEffectType(static_cast<int>(kind), id);
        g->SetUseInfo(1, 0, 0);
        g->scaleInfo = scale;
        return g;
    }
    // A node whose stock is set by hand: three cards 11, 12, 13 and one food.
    std::shared_ptr<MapItemData> StockedNode() {
        auto node = ShopNode();
        auto& e = *node->EventData;
        e.ListAllSelectData = {Good(eMapEventEffectType::ConCard, 11), Good(eMapEventEffectType::ConCard, 12),
                               Good(eMapEventEffectType::ConCard, 13), Good(eMapEventEffectType::AddFood, 7, 0.5731f)};
        // Copies the full stock into the current options, the list from which the shop sells.
        e.SetAllSelect();
        return node;
    }
    void SetUp() override {
        MapEventPanelTest::SetUp();
        MapFoodGenMng::Instance().Init();
        // The three tickets count as owned from the start, so no ticket takes a slot in the card
        // tab. A test that wants one shortens this list before it opens the shop; the hook reads
        // the list at the time of the call.
        held = {3001, 3002, 3003};
        MapHooks().HaveGood = [this](int id) { return std::find(held.begin(), held.end(), id) != held.end(); };
    }
    std::vector<int> held;
};

struct PriceChoosers : RecordingChoosers {
    int GetCardShopPrice(int) const override { return 60; }  // quality 2, star 1
};

TEST_F(MapEventShopTest, PricesInSinglePrecision) {
    auto prices = std::make_shared<PriceChoosers>();
    MapEventHooks().choosers = prices;
    auto* p = OpenShop(StockedNode());
    ASSERT_TRUE(p);
    // The goods on show name what they are (the cards here have no template: their ids).
    std::vector<std::string> shown;
    // Rows are reused and can be hidden, so just the active ones with data are counted.
    for (const auto& row : p->arrayUICtr)
        if (row && row->gameObject()->activeSelf() && row->data) shown.push_back(row->texDesc->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "12", "13"}));
    auto card = Good(eMapEventEffectType::ConCard, 11);
    // Protects the front() call below from an empty food table.
    ASSERT_FALSE(MapFoodGenMng::Instance().ListAllId().empty());
    const int foodId = MapFoodGenMng::Instance().ListAllId().front();
    auto food = Good(eMapEventEffectType::AddFood, foodId, 0.5731f);
    auto foodValue = MapFoodGenMng::Instance().GetFood(foodId);
    ASSERT_TRUE(foodValue);
    EXPECT_EQ(p->GetShopPrice(*card), 60);
    // The factor is rounded to one decimal before it is used: 0.5731 becomes 0.6.
    EXPECT_FLOAT_EQ(p->GetScaleInfo(*food), 0.6f);
    // The product must stay in single precision. For a value of 150, 0.6f times 150 rounds to
    // exactly 90 as a float. As a double it is slightly above 90, and ceil would make it 91.
    EXPECT_EQ(p->GetShopPrice(*food), static_cast<int>(std::ceil(0.6f * static_cast<float>(foodValue->GetPrice()))));
    struct AltarRun : RecordingEventRun {
        float affix7 = 0.0f;
        bool HaveAltarEffect(eMapEventEffectType t) const override { return t == eMapEventEffectType::ShopPrice8; }
        float GetMapAffixValue(int type) const override { return type == 7 ? affix7 : 0.0f; }
    };
    auto altar = std::make_shared<AltarRun>();
    // The price asks the run at the moment of the call, so changing the hook under an open panel
    // is enough to change it.
    MapEventHooks().run = altar;
    // The altar effect takes a fifth off: 60 x 0.8 = 48. Map affix 7 then multiplies by one plus
    // its value, giving 48 x 1.5 = 72 and 48 x 0.5 = 24 below.
    EXPECT_EQ(p->GetShopPrice(*card), 48);
    altar->affix7 = 0.5f;
    EXPECT_EQ(p->GetShopPrice(*card), 72);
    altar->affix7 = -0.5f;
    EXPECT_EQ(p->GetShopPrice(*card), 24);
    EXPECT_EQ(p->GetShopPrice(*Good(eMapEventEffectType::ruchangquan, 3002)), 120);  // ceil(0.5 x 0.8 x 300)
}

TEST_F(MapEventShopTest, FoodTenFactorPointFiveSevenCostsNinetyWithSixTenths) {
    auto* p = OpenShop(StockedNode());
    // A food of value 10.
    auto food = Good(eMapEventEffectType::AddFood, 0, 0.5731f);
    for (int id : MapFoodGenMng::Instance().ListAllId())
        if (auto f = MapFoodGenMng::Instance().GetFood(id); f && f->Power == 10) food->EffectIdOrPower = id;
    // The id starts at 0 and is replaced when a food of power 10 is found, so 0 here means that
    // the table has none.
    ASSERT_NE(food->EffectIdOrPower, 0);
    EXPECT_EQ(p->GetShopPrice(*food), 90);
    p->ShowInfo(eMapEventEffectType::AddFood);
    ASSERT_FALSE(p->arrayUICtr.empty());
    // The label counts in tenths of the full price, so the rounded factor 0.6 reads 6.
    EXPECT_EQ(p->arrayUICtr[0]->texPriceNum->text(), "6折");
    // The tabs share their rows. The discount label that the food tab switched on has to be
    // switched off again for a card, or the card would seem reduced.
    p->ShowInfo(eMapEventEffectType::ConCard);
    EXPECT_FALSE(p->arrayUICtr[0]->goPriceInfo->activeSelf()) << "no label at full price";
}

TEST_F(MapEventShopTest, TabImagesMarkTheSelectedKindAndHighlightsFollowIt) {
    // Sprites named as asked, templates from the shipped bundles.
    struct NamedSprites : IQLoad {
        std::shared_ptr<IQLoad> next;
        Engine::ObjectTemplate LoadGo(eABType g, const std::string& n) override { return next->LoadGo(g, n); }
        std::shared_ptr<Engine::Sprite> LoadSprite(eABType, const std::string& n) override {
            auto s = std::make_shared<Engine::Sprite>();
            s->name = n;
            return s;
        }
    };
    auto named = std::make_shared<NamedSprites>();
    // Templates still come from the loader that was installed before, so the panel is built as
    // usual and just its sprites are replaced by named ones.
    named->next = AppHooks().load;
    AppHooks().load = named;
    auto* p = OpenShop(StockedNode());
    ASSERT_TRUE(p);
    auto name = [](const Engine::Ref<Engine::Image>& img) { return img && img->sprite() ? img->sprite()->name : std::string(); };
    auto& normal = p->tabSets[0];
    // The digit at the end of a sprite name gives the state: 0 for the selected tab, 1 for the
    // others. Opening selects the cards.
    EXPECT_EQ(name(normal.images[0]), "shopcard0");
    EXPECT_EQ(name(normal.images[1]), "shopfood1");
    p->ShowInfo(eMapEventEffectType::AddFood);
    EXPECT_EQ(name(normal.images[0]), "shopcard1");
    EXPECT_EQ(name(normal.images[1]), "shopfood0");
    EXPECT_EQ(name(normal.images[2]), "shopequip1");
    // The highlight is moved onto the selected button, which is the second one in this set.
    EXPECT_EQ(normal.shader->transform()->localPosition(), normal.buttons[1]->transform()->localPosition());
    // This set has no food button, so while food is selected its highlight falls back to the first
    // one.
    auto& noFood = p->tabSets[2];
    EXPECT_EQ(noFood.shader->transform()->localPosition(), noFood.buttons[0]->transform()->localPosition())
        << "a set without the food tab marks its card tab";
    // The loader hook is shared by the whole program, so the earlier loader is put back for the
    // code that runs after this test.
    AppHooks().load = named->next;
}

TEST_F(MapEventShopTest, StockIsDrawnFromTheNodeSeedInKindOrder) {
    auto node = ShopNode();
    auto* p = OpenShop(node);
    ASSERT_TRUE(p);
    const auto& stock = node->EventData->ListAllSelectData;
    ASSERT_FALSE(stock.empty());
    std::vector<int> kinds;
    for (const auto& g : stock) kinds.push_back(static_cast<int>(g->EffectType));
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end(), [](int a, int b) {
        // Kind 7 has to come first, then 9, then the rest. The check compares ranks, so goods of
        // one kind may stand in any order among themselves.
        auto rank = [](int k) { return k == 7 ? 0 : k == 9 ? 1 : 2; };
        return rank(a) < rank(b);
    }));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 24), 3);
    for (const auto& g : stock)
        if (g->EffectType == eMapEventEffectType::AddFood) {
            // The lower bound is included and the upper one is not, as is usual for a random range
            // of floats.
            EXPECT_GE(g->scaleInfo, 0.4f);
            EXPECT_LT(g->scaleInfo, 0.9f);
        }
    // The same node seed after a reload (no goods in memory) gives the same stock.
    auto again = ShopNode();
    p = OpenShop(again);
    ASSERT_EQ(again->EventData->ListAllSelectData.size(), stock.size());
    for (size_t i = 0; i < stock.size(); ++i) {
        EXPECT_EQ(again->EventData->ListAllSelectData[i]->EffectIdOrPower, stock[i]->EffectIdOrPower);
        EXPECT_EQ(again->EventData->ListAllSelectData[i]->scaleInfo, stock[i]->scaleInfo);
    }
}

TEST_F(MapEventShopTest, TicketTakesTheLastCardSlotAndSellsOnce) {
    // Holding the first ticket makes 3002 the next one for sale. It takes the third slot, so card
    // 13 is not offered and is also missing from the saved card ids below.
    held = {3001};
    auto node = StockedNode();
    run().gold = 1000;
    auto* p = OpenShop(node);
    ASSERT_EQ(p->listTempInfo.size(), 3u);
    EXPECT_EQ(p->listTempInfo[2]->EffectType, eMapEventEffectType::ruchangquan);
    EXPECT_EQ(p->listTempInfo[2]->EffectIdOrPower, 3002);
    EXPECT_EQ(p->arrayUICtr[2]->texPrice->text(), "300");

    ASSERT_TRUE(Click(p->arrayUICtr[2]->btnBottom.get()));
    // What was bought shows at once, flying to the panel's own buttons.
    EXPECT_EQ(run().calls, (Lines{"ChangePropertyWithAnim(Gold,-300,None)", "OpRuChangJuan(true)",
                                  "AddItemWithAnim(3002,1)", "CheckAddItemAnim(btnExtraEquip,here)",
                                  "CheckAddCardAnim(btnExtraCard,here)"}));
    EXPECT_EQ(choosers().calls, (Lines{"GetGuideReward(2)"}));
    ASSERT_TRUE(node->EventData->dicIds);
    // The ids still for sale are saved by kind. The ticket has been sold and 13 gave up its slot,
    // which leaves 11 and 12.
    EXPECT_EQ(node->EventData->dicIds->At(eMapEventEffectType::ConCard), (std::vector<int>{11, 12}));
    EXPECT_EQ(p->listTempInfo.size(), 2u);

    // A bought card leaves its tab; the ticket id never appears among the card ids.
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(node->EventData->dicIds->At(eMapEventEffectType::ConCard), (std::vector<int>{12}));
    EXPECT_EQ(p->listTempInfo.size(), 1u);
}

TEST_F(MapEventShopTest, ATicketLeftForSaleComesBackInItsSlotAfterAReload) {
    held = {3001};
    auto node = StockedNode();
    run().gold = 1000;
    auto* p = OpenShop(node);
    // Buying card 11 leaves 12 and the unsold ticket, and the two are saved under separate kinds.
    // If the ticket's id were kept among the cards, a reload would take 3002 for a card.
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));  // card 11
    auto saved = node->EventData->dicIds;
    EXPECT_EQ(saved->At(eMapEventEffectType::ConCard), (std::vector<int>{12}));
    EXPECT_EQ(saved->At(eMapEventEffectType::ruchangquan), (std::vector<int>{3002}));

    // Reload: the stock is drawn again and the saved ids put back.
    auto reloaded = StockedNode();
    // The new node starts with the full stock again. The saved ids then reduce it to what was
    // left, with the ticket back behind the card.
    reloaded->EventData->dicIds = saved;
    p = OpenShop(reloaded);
    ASSERT_EQ(p->listTempInfo.size(), 2u);
    EXPECT_EQ(p->listTempInfo[0]->EffectIdOrPower, 12);
    EXPECT_EQ(p->listTempInfo[1]->EffectType, eMapEventEffectType::ruchangquan);
    // Bought elsewhere meanwhile: the ticket is hidden, never sold as a card.
    struct Bought : RecordingEventRun {
        bool BuyRuChangJuan() const override { return true; }
    };
    // The run now says that a ticket was bought. The saved ids are the same as before, so it is
    // this answer that hides the second row.
    MapEventHooks().run = std::make_shared<Bought>();
    p = OpenShop(reloaded);
    EXPECT_TRUE(Shown(p->arrayUICtr[0].get()));
    EXPECT_FALSE(Shown(p->arrayUICtr[1].get()));
}

TEST_F(MapEventShopTest, ReRollsFromTheRuneAndTheClock) {
    struct Rune : RecordingEventRun {
        // The value for word 19 grants one re-roll, which the counter shows when the shop opens.
        float getRuneWordValue1(int word) const override { return word == 19 ? 1.0f : word == 21 ? 0.5f : 0.0f; }
    };
    MapEventHooks().run = std::make_shared<Rune>();
    auto node = StockedNode();
    // The clock is fixed because its value becomes the seed of the re-rolled good, and the test
    // compares that seed.
    QApp::curTimer = 1700000123;
    auto* p = OpenShop(node);
    EXPECT_TRUE(Shown(p->texReCount.get()));
    EXPECT_EQ(p->texReCount->text(), "刷新次数: 1");
    EXPECT_TRUE(p->arrayUICtr[0]->btnRefresh->gameObject()->activeSelf());
    EXPECT_EQ(node->EventData->dicLeftCount->At(eMapEventEffectType::AddEquip)->leftCount, -1);
    ASSERT_TRUE(Click(p->arrayUICtr[1]->btnRefresh.get()));
    const auto& help = *node->EventData->dicLeftCount->At(eMapEventEffectType::ConCard);
    EXPECT_EQ(help.leftCount, 0);
    // There is one seed for each card slot. The button belonged to the second row, so the clock
    // went into the second entry, and 0 marks a slot that still has its first good.
    EXPECT_EQ(help.seeds, (std::vector<std::int64_t>{0, 1700000123, 0}));
    EXPECT_FALSE(Shown(p->texReCount.get()));
    EXPECT_FALSE(p->arrayUICtr[0]->btnRefresh->gameObject()->activeSelf());
    // Remembers the good that was drawn from the saved seed, to compare it after the reload.
    const int rerolled = node->EventData->ListCurSelectData[1]->EffectIdOrPower;

    // A reload draws the stock again and puts the re-rolled good back in its slot.
    auto reloaded = ShopNode();
    // Just the counts and seeds are carried over, not the goods. The re-rolled good has to be
    // drawn again from its saved seed, and it must match although the rest of this stock differs
    // from the fixed one above.
    reloaded->EventData->dicLeftCount = node->EventData->dicLeftCount;
    p = OpenShop(reloaded);
    int cardSlot = -1;
    for (size_t i = 0; i < reloaded->EventData->ListCurSelectData.size(); ++i)
        if (reloaded->EventData->ListCurSelectData[i]->EffectType == eMapEventEffectType::ConCard) {
            // The first card's index plus one is the second card slot, the one that was re-rolled.
            // The comparison is left out when the drawn stock has no card.
            cardSlot = static_cast<int>(i) + 1;
            break;
        }
    if (cardSlot >= 0) {
        EXPECT_EQ(reloaded->EventData->ListCurSelectData[static_cast<size_t>(cardSlot)]->EffectIdOrPower, rerolled);
    }
}

TEST_F(MapEventShopTest, NotEnoughGoldBuysNothingAndLeavingSkips) {
    auto node = StockedNode();
    run().gold = 0;
    struct Priced : RecordingChoosers {
        int GetCardShopPrice(int) const override { return 60; }
    };
    MapEventHooks().choosers = std::make_shared<Priced>();
    auto* p = OpenShop(node);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(toasts, (Lines{"铜钱不足"}));
    // The saved ids are created by a purchase, so a refused one must leave them unset.
    EXPECT_FALSE(node->EventData->dicIds);
    // Leaving the shop is a status change to state 3, which keeps the shop open for a later visit.
    ASSERT_TRUE(Click(p->GetGo("BtnNo")->transform()));
    EXPECT_EQ(run().calls, (Lines{"ChangeMapEventStatus(2_3,3,quit)"}));
}

// Stands in for the server. Requests are written to sent as text, handlers are kept in two lists,
// and Reply calls those registered under a name. A test clicks, checks what was sent, and then
// decides when and how the answer arrives.
class MapEventNetTest : public MapEventPanelTest {
protected:
    void SetUp() override {
        MapEventPanelTest::SetUp();
        AppHooks().RequireInfo = [this](const std::string& name, const NetBody* body, bool wait) {
            sent.push_back(name + (body ? " " + body->dump() : std::string()) + (wait ? " wait" : ""));
        };
        AppHooks().OpEvent = [this](const std::string& name, std::function<void(const NetBody&)> h, bool) {
            handlers.emplace_back(name, std::move(h));
        };
        AppHooks().OpOwnedEvent = [this](const std::string& name, const void* owner, std::function<void(const NetBody&)> h) {
            owned.push_back({name, owner, std::move(h)});
        };
        AppHooks().RemoveOwnedEvent = [this](const std::string& name, const void* owner) {
            // Name and owner must both match, so a panel that closes removes its own handler and
            // leaves those of others in place.
            std::erase_if(owned, [&](const Owned& o) { return o.name == name && o.owner == owner; });
        };
        account = std::make_shared<JsonPlayerModel>();
        GamePlayerMng::Instance().set_model(account);
        MapHooks().HaveGood = [this](int id) { return std::find(held.begin(), held.end(), id) != held.end(); };
    }
    void TearDown() override {
        // The player manager outlives the test, so the account is taken out before the base class
        // cleans up.
        GamePlayerMng::Instance().set_model(nullptr);
        MapEventPanelTest::TearDown();
    }
    void Reply(const std::string& name, const NetBody& body) {
        for (auto& [n, h] : handlers)
            if (n == name) h(body);
        for (auto o : owned)
            if (o.name == name) o.handler(body);
    }
    Lines sent;
    std::vector<std::pair<std::string, std::function<void(const NetBody&)>>> handlers;
    struct Owned {
        std::string name;
        const void* owner;
        std::function<void(const NetBody&)> handler;
    };
    std::vector<Owned> owned;
    std::shared_ptr<JsonPlayerModel> account;
    std::vector<int> held;
};

TEST_F(MapEventNetTest, MysteryManSignInFinishesOnlyWhenTheServerConfirms) {
    auto tpl = Tpl();
    tpl->choice1 = "攻击+1";
    tpl->result1 = {{4, 1}};
    tpl->choice2 = "防御+1";
    tpl->result2 = {{12, 1}};
    tpl->choice3 = "走";
    tpl->finishCount = -1;
    auto node = Node(tpl, eMapEventType::MysteryMan);
    // The node has already been finished twice and the account may sign in, and in that state the
    // panel shows its seven-day part.
    node->EventData->FinshCount = 2;
    account->CanSignIn = 1;
    account->SevenDayLastFetch = 0;
    auto* p = Open<MapMysteryManUICtr>(QUIName_Dream::MapMysteryManUICtr, node);
    ASSERT_TRUE(p);
    EXPECT_EQ(MapMysteryManUICtr::GetSevenIndex(), 1);
    EXPECT_TRUE(p->goSevenDay->activeInHierarchy());
    ASSERT_EQ(p->sevenInfo.size(), 2u);
    ASSERT_TRUE(Click(p->sevenInfo[1]->btnBottom.get()));
    // The second reward sends AwardType 2, so the numbers sent start at 1. The word wait records
    // that the request blocks until the reply.
    EXPECT_EQ(sent, (Lines{R"(DreamlandSignInReq {"AwardType":2} wait)"}));
    EXPECT_TRUE(run().calls.empty()) << "nothing is finished before the reply";

    // A refused sign-in leaves the event available.
    Reply("DreamlandSignInRes", NetBody{{"Result", 0}});
    EXPECT_TRUE(run().calls.empty());
    EXPECT_EQ(account->CanSignIn, 1);

    ASSERT_TRUE(Click(p->sevenInfo[0]->btnBottom.get()));
    Reply("DreamlandSignInRes", NetBody{{"Result", 1}});
    EXPECT_EQ(account->CanSignIn, 0);
    // The account moves from day 0 to day 1 when the reply confirms it. If this happened at the
    // click, a refused request would lose the day.
    EXPECT_EQ(account->SevenDayLastFetch, 1);
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,3,stay)"}));

    // The panel's end takes its reply handler with it.
    ASSERT_EQ(owned.size(), 1u);
    p->End();
    EXPECT_TRUE(owned.empty());

    // Days are kept within 1 to 7.
    account->SevenDayLastFetch = 6;
    // The index is the last fetched day plus one, held to the range: 6 gives 7, while -3 would
    // give -2 and is raised to 1.
    EXPECT_EQ(MapMysteryManUICtr::GetSevenIndex(), 7);
    account->SevenDayLastFetch = -3;
    EXPECT_EQ(MapMysteryManUICtr::GetSevenIndex(), 1);
}

TEST_F(MapEventNetTest, MysteryManRuneBonusAndLeaving) {
    struct Rune : RecordingEventRun {
        float getRuneWordValue1(int word) const override { return word == 30 ? 2.0f : 0.0f; }
    };
    auto rune = std::make_shared<Rune>();
    rune->challenge = true;
    MapEventHooks().run = rune;
    auto tpl = Tpl();
    tpl->choice1 = "攻击+1";
    tpl->result1 = {{4, 1}};
    tpl->choice2 = "防御+1";
    tpl->result2 = {{12, 1}};
    tpl->choice3 = "走";
    auto node = Node(tpl, eMapEventType::MysteryMan);
    // The node was registered with the fixture's run, so it is added by hand to the run that
    // replaces it; the panel looks its node up in the current run.
    rune->nodes.push_back(node);
    auto* p = Open<MapMysteryManUICtr>(QUIName_Dream::MapMysteryManUICtr, node);
    ASSERT_EQ(p->allInfo.size(), 3u);
    // The value of word 30 is added to the option's power: 1 + 2 = 3. The number inside the text
    // has to be rewritten as well, or the row would promise less than it gives.
    EXPECT_EQ(p->allInfo[0]->EffectIdOrPower, 3);
    EXPECT_EQ(p->allInfo[0]->TexDesc, "攻击+3");
    EXPECT_EQ(p->allInfo[1]->TexDesc, "防御+3");

    // Outside a challenge run: leaving before two finishes keeps the node clickable, after them not.
    MapEventHooks().run = doubles->run;
    account->CanSignIn = 0;
    p->SkipEvent();
    EXPECT_EQ(run().calls.back(), "ChangeMapEventStatus(2_3,3,quit)");
    node->EventData->FinshCount = 2;
    p->SkipEvent();
    EXPECT_EQ(run().calls.back(), "ChangeMapEventStatus(2_3,4,quit)");
}

TEST_F(MapEventNetTest, HeTongHandsOverTheWantedCardAndReportsIt) {
    auto tpl = Tpl();
    tpl->choice1 = "交出";
    tpl->choice2 = "接下";
    tpl->finishCount = 1;
    auto node = Node(tpl, eMapEventType::HeTong);
    auto wanted = std::make_shared<MapEventSelectData>();
    wanted->SetEffectType(static_cast<int>(eMapEventEffectType::ConCard), 1001);
    // A HeTong node keeps one option, the thing it wants. The panel adds the second row, for
    // accepting, when it is shown.
    node->EventData->ListCurSelectData = {wanted};
    auto plain = std::make_shared<CardModel>(1001);
    run().cards = {plain};
    held = {};
    auto* p = Open<MapHeTongUICtr>(QUIName_Dream::MapHeTongUICtr, node);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cardId, 1001);
    // Card and item exclude each other here, and -1 marks the one that is not wanted. The same -1
    // goes into the request below.
    EXPECT_EQ(p->equipId, -1);
    ASSERT_EQ(p->arrayUICtr.size(), 2u);
    // The player does not hold item 3005, so opening the panel gives it out together with the
    // guide reward. The next test holds it and sees neither.
    EXPECT_EQ(choosers().calls, (Lines{"GetGuideReward(5)"}));
    EXPECT_EQ(run().calls, (Lines{"AddItemWithAnim(3005,1)"}));

    // The accept row goes into a copy: reopening shows it once and the saved list keeps one option.
    p = Open<MapHeTongUICtr>(QUIName_Dream::MapHeTongUICtr, node);
    // If the accept row were added to the saved list itself, the list would grow by one at each
    // opening.
    EXPECT_EQ(node->EventData->ListCurSelectData.size(), 1u);
    EXPECT_TRUE(Shown(p->arrayUICtr[1].get()));
    EXPECT_EQ(p->arrayUICtr.size(), 2u);

    run().calls.clear();
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    // The card leaves the deck before the contract and the event are finished. The request is
    // compared as a whole text, so the spelling of its keys counts.
    EXPECT_EQ(run().calls, (Lines{"RemoveCard(1001)", "FinishHeTong", "FinishMapEvent(2_3,4,quit)"}));
    EXPECT_EQ(sent, (Lines{R"(FinishHeTongReq {"CardId":1001,"EuqipId":-1} wait)"}));
}

TEST_F(MapEventNetTest, HeTongWithoutTheThingRefusesAndAcceptTakesTheTask) {
    held = {3005};
    auto tpl = Tpl();
    tpl->choice1 = "交出";
    tpl->choice2 = "接下";
    auto node = Node(tpl, eMapEventType::HeTong);
    auto wanted = std::make_shared<MapEventSelectData>();
    wanted->SetEffectType(static_cast<int>(eMapEventEffectType::AddEquip), 0);
    node->EventData->ListCurSelectData = {wanted};
    auto* p = Open<MapHeTongUICtr>(QUIName_Dream::MapHeTongUICtr, node);
    // Item 2001 stands in for a value of 0, so the check, the toast and the task all work with an
    // item that exists.
    EXPECT_EQ(p->equipId, 2001) << "a saved value below 1 becomes item 2001";
    EXPECT_TRUE(choosers().calls.empty());
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind("未拥有", 0), 0u);
    // A refused hand-over sends nothing to the server and leaves the panel open, which the next
    // click relies on.
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(Click(p->arrayUICtr[1]->btnBottom.get()));
    // The task carries the same pair as the panel: -1 for no card, then the item.
    EXPECT_EQ(run().calls, (Lines{"AddTask(-1,2001)", "FinishMapEvent(2_3,4,quit)"}));

    // The upgraded copy goes first, then the lower star.
    struct Levelled : CardModel {
        bool up;
        Levelled(int id, bool u) : CardModel(id), up(u) {}
        bool GetHaveLevel() const override { return up; }
    };
    auto a = std::make_shared<Levelled>(5, false), b = std::make_shared<Levelled>(5, true);
    // Both cards have the same id and the levelled one stands second, so the choice follows the
    // level and not the order. An empty deck gives null.
    EXPECT_EQ(MapHeTongUICtr::SelectSuitCard({a, b}), b);
    EXPECT_EQ(MapHeTongUICtr::SelectSuitCard({}), nullptr);
}

TEST_F(MapEventPanelTest, DiceFromTheNodeSeedAgainstTheTarget) {
    auto tpl = Tpl();
    tpl->choice1 = "赌一把";
    tpl->price1 = {3, 1, 1};
    run().char1 = -8;  // target 12 + 8, lowered to 18: three sixes
    const std::int64_t seed = MapItemData(MapItemPos(2, 3)).GetSeed();
    // Rolls the same six dice in advance, three for each of the two throws. The upper bound is
    // exclusive, so Next(1,7) gives 1 to 6.
    auto expected = QTool::GetRandom(seed);
    std::array<int, 6> throws{};
    for (int& d : throws) d = expected.Next(1, 7);

    std::vector<bool> results;
    auto* g = GambleUICtr::Show(seed, tpl, 1, [&](bool won) { results.push_back(won); });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->targetNum, 18);
    EXPECT_EQ(g->targetNumText->text(), "18");
    EXPECT_EQ(g->titleText->text(), "赌一把(<color=#FF0000FF>(骰子：守序)</color>)");
    EXPECT_EQ(g->backText->text(), "摇骰子");
    ASSERT_TRUE(Click(g->btnBack.get()));
    // The numbers are read after the rolling animation, so the clock is moved on first.
    AdvanceSeconds(1.0f);
    EXPECT_EQ(g->diceNums, (std::array<int, 3>{throws[0], throws[1], throws[2]}));
    EXPECT_EQ(g->currentNumText->text(), std::to_string(throws[0] + throws[1] + throws[2]));
    const bool firstHit = throws[0] + throws[1] + throws[2] >= 18;
    // Whether the first throw wins depends on the seed. The second throw, and the loss after it,
    // are checked just when they really take place.
    if (!firstHit) {
        EXPECT_EQ(g->backText->text(), "再摇一次");
        ASSERT_TRUE(Click(g->btnBack.get()));
        AdvanceSeconds(1.0f);
        EXPECT_EQ(g->diceNums, (std::array<int, 3>{throws[3], throws[4], throws[5]}));
        if (throws[3] + throws[4] + throws[5] < 18) {
            EXPECT_EQ(g->backText->text(), "离开");
            ASSERT_TRUE(Click(g->btnBack.get()));
            // The callback receives the result at the click that closes the dice and not when the
            // last throw lands.
            EXPECT_EQ(results, (std::vector<bool>{false}));
        }
    }

    // Reopening the same node's gamble throws the same first dice; a target of 6 is met by any throw.
    run().char1 = 8;
    g = GambleUICtr::Show(seed, tpl, 1, [&](bool won) { results.push_back(won); });
    EXPECT_EQ(g->targetNum, 6);
    ASSERT_TRUE(Click(g->btnBack.get()));
    AdvanceSeconds(1.0f);
    // A reopened gamble starts again at the first throw of its seed, so closing and reopening
    // cannot bring better dice.
    EXPECT_EQ(g->diceNums, (std::array<int, 3>{throws[0], throws[1], throws[2]}));
    EXPECT_TRUE(Shown(g->btnSuccess.get()));
    EXPECT_EQ(g->successText->text(), "成功");
    EXPECT_EQ(g->playCount, 1);
    ASSERT_TRUE(Click(g->btnSuccess.get()));
    EXPECT_TRUE(results.back());
    EXPECT_EQ(Popups(), 0);

    // Without its template the check still runs, against 12, under an empty title.
    g = GambleUICtr::Show(seed, nullptr, 1, nullptr);
    // The character value is still 8 here. A target of 12 instead of 6 shows that it does not
    // count when there is no template.
    EXPECT_EQ(g->targetNum, 12);
    EXPECT_EQ(g->titleText->text(), "");
}

TEST_F(MapEventPanelTest, DiceThrowsGrowWithTheXingHuWeapon) {
    struct Weapon : RecordingEventRun {
        std::optional<float> GetWeaponValue(int type) const override {
            // Without the weapon there are two throws, as in the test above. A value of 1.5 adds
            // one, since the fraction is dropped.
            return type == 15 ? std::optional<float>(1.5f) : std::nullopt;
        }
    };
    MapEventHooks().run = std::make_shared<Weapon>();
    auto* g = GambleUICtr::Show(1, Tpl(), 1, nullptr);
    EXPECT_EQ(g->maxCount, 3);
    EXPECT_EQ(g->countNumText->text(), "3");
}

TEST_F(MapEventPanelTest, ADiceOptionRowOpensTheRealDicePopupByDefault) {
    // The interface can be created itself because its calls have default bodies. Its gamble opens
    // the real popup, which is then on top of the stack.
    MapEventHooks().choosers = std::make_shared<IMapEventChoosers>();
    auto tpl = Tpl();
    tpl->choice1 = "赌";
    tpl->price1 = {3, 2, 1};
    tpl->result1 = {{6, 5}};
    auto* p = OpenCommon(Node(tpl));
    ASSERT_TRUE(Click(p->btnOne.get()));
    EXPECT_EQ(QUISingleton::Instance().stackAllPopup.back()->abname, "GambleUICtr");
}

TEST_F(MapEventPanelTest, AltarOffersThreeFreshBlessingsFromTheNodeSeed) {
    auto tpl = Tpl();
    tpl->finishCount = 1;
    auto node = Node(tpl, eMapEventType::Altar);
    // Effects that the run already holds are taken out of the pool before the draw, so they cannot
    // be offered twice.
    run().altarEffects = {eMapEventEffectType::ShopPrice8, eMapEventEffectType::PtrHurt};
    run().rune4Value1 = 30.0f;
    run().startHp = 200;
    auto* p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->allInfo.size(), 16u) << "18 less the two effects the run already has";
    ASSERT_EQ(p->selectDataList.size(), 3u);
    std::vector<std::pair<int, int>> first;
    for (const auto& o : p->selectDataList) {
        EXPECT_NE(o->EffectType, eMapEventEffectType::ShopPrice8);
        EXPECT_NE(o->EffectType, eMapEventEffectType::PtrHurt);
        first.emplace_back(static_cast<int>(o->EffectType), o->EffectIdOrPower);
    }
    // The same node seed offers the same blessings.
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    std::vector<std::pair<int, int>> again;
    for (const auto& o : p->selectDataList) again.emplace_back(static_cast<int>(o->EffectType), o->EffectIdOrPower);
    EXPECT_EQ(again, first);
    EXPECT_EQ(p->GetAltarEffectNum(eMapEventEffectType::MaxHp) + 10, 25);
    // Each blessing's row says what it gives.
    int rows = 0;
    for (const auto& row : p->arrayUICtr)
        if (row && row->gameObject()->activeSelf() && row->data) {
            ++rows;
            EXPECT_FALSE(row->texDesc->text().empty()) << static_cast<int>(row->data->EffectType);
        }
    EXPECT_EQ(rows, 3);

    // Choosing stores the option's area and finishes.
    run().calls.clear();
    p->SelectClick(p->selectDataList[0]);
    // The next check reads the entry before the last, so there have to be at least two.
    ASSERT_GE(run().calls.size(), 2u);
    EXPECT_EQ(run().calls.back(), "FinishMapEvent(2_3,4,quit)");
    // The area is stored before the finish, which closes the panel.
    EXPECT_EQ(run().calls[run().calls.size() - 2],
              "SetAltarEffectArea(" + std::to_string(static_cast<int>(p->selectDataList[0]->EffectArea)) + ")");
}

TEST_F(MapEventPanelTest, AltarCountsTutorialAndWeaponRaised) {
    auto tpl = Tpl();
    auto node = Node(tpl, eMapEventType::Altar);
    choosers().caveBonus = 1;  // the talent adds one to every kind's draw
    auto* p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    EXPECT_EQ(p->selectDataList.size(), 4u);
    run().challenge = true;
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    // A challenge run offers a smaller pool: 15 kinds instead of the 18 that are there when the
    // run holds no altar effect.
    EXPECT_EQ(p->allInfo.size(), 15u);
    run().challenge = false;

    // Progress 1 replaces the draw with one fixed blessing, and even the talent's extra draw does
    // not add to it. Progress 4 brings the ordinary draw back.
    choosers().progress = 1;
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    ASSERT_EQ(p->selectDataList.size(), 1u);
    EXPECT_EQ(p->selectDataList[0]->EffectType, eMapEventEffectType::OpFoodPower);
    EXPECT_EQ(p->selectDataList[0]->EffectIdOrPower, 6);
    choosers().progress = 4;

    node->useWeaponGen = true;
    // The second number counts the refreshes left. One click takes it from 1 to 0, and the button
    // disappears. An altar raised this way draws from a pool of 6 and ends its list with Raoguoqu.
    node->weaponExtraInfo = {26, 1};
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    ASSERT_EQ(p->selectDataList.size(), 3u);
    EXPECT_EQ(p->selectDataList.back()->EffectType, eMapEventEffectType::Raoguoqu);
    EXPECT_EQ(p->allInfo.size(), 6u);
    EXPECT_TRUE(Shown(p->btnRefresh.get()));
    ASSERT_TRUE(Click(p->btnRefresh.get()));
    EXPECT_EQ(node->weaponExtraInfo[1], 0);
    EXPECT_FALSE(p->btnRefresh->gameObject()->activeSelf());
    run().calls.clear();
    p->SelectClick(p->selectDataList.back());
    EXPECT_EQ(run().calls.front(), "SetAltarEffectArea(2)");
}

TEST_F(MapEventPanelTest, AltarAdvertReRollsOncePerRunOrTwiceWithTheMonthlyCard) {
    struct AdsRun : RecordingEventRun {
        bool looked = false;
        int count = 0;
        bool IsLookAds() const override { return looked; }
        int LookAdsCount() const override { return count; }
        // Marks the advert as used and counts it, so the two conditions that the altar asks about
        // change together, as one call.
        void OpIsLookAds(bool used) override {
            looked = used;
            ++count;
        }
    };
    struct AdsChoosers : RecordingChoosers {
        bool ads = true, monthCard = false;
        std::function<void()> watched;
        bool ShowAds() const override { return ads; }
        bool Have68MonthCard() const override { return monthCard; }
        void StartLookAds(int kind, std::function<void()> done) override {
            calls.push_back("StartLookAds(" + I(kind) + ")");
            watched = std::move(done);
        }
    };
    auto adsRun = std::make_shared<AdsRun>();
    auto adsChoosers = std::make_shared<AdsChoosers>();
    adsRun->nodes = run().nodes;
    MapEventHooks().run = adsRun;
    MapEventHooks().choosers = adsChoosers;
    auto node = Node(Tpl(), eMapEventType::Altar);
    // The helper registered the node with the fixture's run, after the copy of the list was made,
    // so the replacement run needs it added here.
    adsRun->nodes.push_back(node);
    auto* p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    ASSERT_TRUE(p);
    ASSERT_TRUE(Shown(p->btnAds.get()));
    const auto first = p->selectDataList;
    ASSERT_TRUE(Click(p->btnAds.get()));
    ASSERT_EQ(adsChoosers->calls, Lines{"StartLookAds(6)"});
    // Plays the moment when the advert ends. The new draw and the mark on the run depend on this
    // callback and not on the click.
    adsChoosers->watched();
    EXPECT_TRUE(adsRun->looked);
    // The lists hold pointers, so the inequality shows that new options were made; one of them may
    // still be the same blessing.
    EXPECT_NE(p->selectDataList, first) << "a fresh draw";
    EXPECT_FALSE(p->btnAds->gameObject()->activeSelf()) << "once per run";

    adsChoosers->monthCard = true;
    adsRun->count = 1;
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    EXPECT_TRUE(Shown(p->btnAds.get())) << "the monthly card allows a second advert";
    // The count now decides: with the monthly card one advert leaves the button in place, and two
    // remove it.
    adsRun->count = 2;
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    EXPECT_FALSE(p->btnAds->gameObject()->activeSelf());

    adsRun->looked = false;
    adsChoosers->ads = false;
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    EXPECT_FALSE(p->btnAds->gameObject()->activeSelf()) << "adverts off";
    adsChoosers->ads = true;
    node->useWeaponGen = true;
    node->weaponExtraInfo = {26, 1};
    p = Open<MapEventAltarUICtr>(QUIName_Dream::MapEventAltarUICtr, node);
    EXPECT_FALSE(p->btnAds->gameObject()->activeSelf()) << "a weapon-raised altar has no advert";
}

TEST_F(MapEventPanelTest, ForgetWaterChargesThePriceOfTheMomentAfterTheRemoval) {
    auto tpl = Tpl();
    tpl->choice1 = "遗忘";
    tpl->price1 = {2, 3, 2};
    tpl->result1 = {{10, 1}};
    tpl->choice2 = "走过";
    tpl->finishCount = -1;
    auto node = Node(tpl, eMapEventType::ForgetWater);
    // One earlier finish makes the price 3 + 2 x 1 = 5 food. Four are not enough, so the click is
    // refused before the card page opens.
    node->EventData->FinshCount = 1;
    run().food = 4;
    auto* p = Open<MapForgetWaterUICtr>(QUIName_Dream::MapForgetWaterUICtr, node);
    ASSERT_EQ(p->datas.size(), 2u);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(toasts, (Lines{"食物不足"}));
    EXPECT_TRUE(choosers().calls.empty());

    run().food = 10;
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    EXPECT_EQ(choosers().calls, (Lines{"CardsPage(4,0)"}));
    choosers().pageDone(nullptr, "");
    EXPECT_TRUE(run().calls.empty()) << "an empty text leaves the event open and charges nothing";
    choosers().pageDone(nullptr, "忘了");
    // The finish is recorded first and raises the counter, which would make the price 7. The
    // charge is still 5, so the price has to be worked out before the finish.
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,3,stay)", "ChangePropertyWithAnim(Food,-5,Fly)"}));
    EXPECT_EQ(toasts.back(), "忘了");

    // In a challenge run the removal is free.
    run().calls.clear();
    run().challenge = true;
    run().food = 0;
    p = Open<MapForgetWaterUICtr>(QUIName_Dream::MapForgetWaterUICtr, node);
    ASSERT_TRUE(Click(p->arrayUICtr[0]->btnBottom.get()));
    choosers().pageDone(nullptr, "忘了");
    // No food is taken even though the run has none, and the challenge run ends the event after
    // this one use in spite of the limit of -1.
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));
}

TEST_F(MapEventPanelTest, OblivionOffersUpgradeFindOrWalkAround) {
    auto tpl = Tpl();
    tpl->choice1 = "升级";
    tpl->result1 = {{13, 1}};
    tpl->choice2 = "寻找";
    tpl->result2 = {{21, 1}};
    tpl->choice3 = "绕开";
    // The 100 gold of the third option is there to show that it is ignored: walking around must
    // not pay out an effect.
    tpl->result3 = {{6, 100}};
    auto node = Node(tpl, eMapEventType::Oblivion);
    node->EventData->State = eMapEventState::Opened;
    auto* p = Open<MapEventOblivionUICtr>(QUIName_Dream::MapEventOblivionUICtr, node);
    EXPECT_EQ(choosers().oblivionSeen, 1);
    ASSERT_EQ(p->arrayUICtr.size(), 3u);
    ASSERT_TRUE(Click(p->arrayUICtr[1]->btnBottom.get()));
    EXPECT_EQ(choosers().calls, (Lines{"EquipFind(" + std::to_string(p->seed) + ",3,1)"}));
    // The whole panel is hidden while the chooser is open, and the event waits for the chooser's
    // answer.
    EXPECT_FALSE(p->go->activeSelf());
    choosers().equipChosen(nullptr);
    EXPECT_EQ(run().calls, (Lines{"FinishMapEvent(2_3,4,quit)"}));

    // A node that was already visited opens the same panel but is not counted as seen a second
    // time.
    node->EventData->State = eMapEventState::FinishSusCanClick;
    run().calls.clear();
    p = Open<MapEventOblivionUICtr>(QUIName_Dream::MapEventOblivionUICtr, node);
    EXPECT_EQ(choosers().oblivionSeen, 1) << "only an opened event counts";
    ASSERT_TRUE(Click(p->arrayUICtr[2]->btnBottom.get()));
    EXPECT_EQ(run().calls, (Lines{"ChangeMapEventStatus(2_3,3,quit)"})) << "the third option always walks around";
}

}  // namespace
}  // namespace Velmora::Test
