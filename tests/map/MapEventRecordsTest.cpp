// Node battle records and map event records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "map/MapBattteInfo.h"
#include "map/MapEventData.h"
#include "map/MapItemData.h"
#include "map/MapTestKit.h"
#include "text/QLangeage.h"

namespace Velmora::Test {
namespace {

using MapBattleRecordTest = MapFixture;
using MapEventRecordTest = MapFixture;

// Fills the record through its setters and through bare fields, then reads the saved text in two
// ways: with a general JSON parser for key names, order and number kinds, and with FromJsonText
// for the round trip.
TEST_F(MapBattleRecordTest, SavedFormHasTwelveIntegerKeysInOrder) {
    MapBattteInfo b;
    b.SetLevel(3).SetNpc(1).SetExp(30).SetDropGold(12).SetEventType(eMapEventType::Fighting);
    b.goldMin = 5;
    b.goldMax = 10;
    // Stores the template row and also takes over its id, so heroEventId becomes 1 without being
    // set by hand. That id is what the saved form carries.
    b.SetEventMap(TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, 1));
    EXPECT_EQ(b.heroEventId, 1);
    // ordered_json keeps the keys as they stand in the text. The plain json type sorts them by
    // name, which would make the order check below meaningless.
    const auto j = nlohmann::ordered_json::parse(b.ToJsonText());
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) {
        keys.push_back(it.key());
        EXPECT_TRUE(it.value().is_number_integer()) << it.key();
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"npcId", "level", "dropGold", "exp", "heroEventId", "eventType", "hpInfo",
                                              "goldMin", "goldMax", "npc1", "npc2", "npc3"}));
    EXPECT_EQ(j["eventType"], 100);
    // The enemy ids were never set here: SetNpc(1) copied them from the template of npc 1, whose
    // group is 301, 302, 0. The empty third slot is still written, as 0.
    EXPECT_EQ(j["npc1"], 301);
    EXPECT_EQ(j["npc3"], 0);

    auto back = MapBattteInfo::FromJsonText(b.ToJsonText());
    ASSERT_TRUE(back);
    // Comparing the two saved texts checks all twelve values at once.
    EXPECT_EQ(back->ToJsonText(), b.ToJsonText());
    // The row pointer has no key of its own in the saved form. After parsing, just heroEventId
    // tells which row it was, and LoadData has to find the row again.
    EXPECT_FALSE(back->EventMap);
}

TEST_F(MapBattleRecordTest, SetNpcCopiesOnlyNonZeroEnemies) {
    MapBattteInfo b;
    b.npc1 = 7;
    b.npc3 = 9;
    // Id 0 is stored as npcId, but no enemy slot is touched, so 7 and 9 survive.
    b.SetNpc(0);
    EXPECT_EQ(b.npcId, 0);
    EXPECT_EQ(b.GetNpcIds(), (std::vector<int>{7, 0, 9}));
    b.SetNpc(1);  // 301, 302, 0
    // Slot by slot: 301 replaces 7, 302 replaces 0, and the template's 0 leaves the 9 standing. A
    // record reused for another npc can therefore keep an old third enemy.
    EXPECT_EQ(b.GetNpcIds(), (std::vector<int>{301, 302, 9}));
    MapBattteInfo only;
    only.npc1 = 4;
    EXPECT_EQ(only.GetNpcIds(), (std::vector<int>{4, 0, 0}));
}

TEST_F(MapBattleRecordTest, LoadingShiftsTheRetiredBattlesOfOrdinaryRuns) {
    struct Case {
        int saved;
        bool challenge;
        int npcId;
        std::vector<int> npcs;
    };
    // Every case starts with the enemies 11, 12, 0. Saved 3020 in an ordinary run becomes 3100,
    // and that group's 3100 and 3101 overwrite both. Saved 3019 keeps its id, yet its template is
    // still read again, so 11 turns into 3019. In a challenge run neither the id nor the enemies
    // change.
    const Case cases[] = {
        {3020, false, 3100, {3100, 3101, 0}},
        {3019, false, 3019, {3019, 12, 0}},  // a 0 in the template keeps the saved id
        {3100, false, 3100, {3100, 3101, 0}},
        {3020, true, 3020, {11, 12, 0}},  // the special modes keep their saved enemies
    };
    for (const auto& c : cases) {
        MapHooks().IsChallengeEvent = [&c](int) { return c.challenge; };
        CacheOpInfo node;
        node.battleInfo = std::make_shared<MapBattteInfo>();
        node.battleInfo->npcId = c.saved;
        node.battleInfo->npc1 = 11;
        node.battleInfo->npc2 = 12;
        // A value that belongs to the fight in progress: loading may swap the enemies, but must
        // leave this as saved.
        node.battleInfo->hpInfo = 40;
        node.battleInfo->heroEventId = 9;
        // The node handed in holds the very record being loaded. Besides the enemies, the call
        // turns heroEventId 9 back into the template row that the saved form leaves out.
        node.battleInfo->LoadData(node);
        EXPECT_EQ(node.battleInfo->npcId, c.npcId) << c.saved;
        EXPECT_EQ(node.battleInfo->GetNpcIds(), c.npcs) << c.saved;
        EXPECT_EQ(node.battleInfo->hpInfo, 40);
        ASSERT_TRUE(node.battleInfo->EventMap);
        EXPECT_EQ(node.battleInfo->EventMap->id, 9);
    }
}

// Each update gives the texts of the row's descriptions as they are then: the same row again, another
// row between, a description changed in place, and row 21, which tells what the run needs at the time.
TEST_F(MapEventRecordTest, AnEventsTextsFollowItsRowAtEachUpdate) {
    // The hook set below refers to a local variable, so the former one has to be put back before
    // the test ends. The loop uses EXPECT, not ASSERT, so that a mismatch cannot return early and
    // skip the restore.
    const auto savedNeed = TplRunHooks().GetNeedCount;
    int need = 4;
    TplRunHooks().GetNeedCount = [&need] { return need; };
    TplMapEvent a(5, "a", 5), b(69, "b", 5), c(21, "c", 21);
    a.desc1 = "[甲]一";
    b.desc1 = "乙";
    b.desc2 = "[二]";
    // Two replacements meet in this text: X gives way to the current need count, and the square
    // brackets become colour tags around the word they enclose.
    c.desc1 = "需要X个[宝箱]";
    const std::string on = "<color=#59E800FF>", off = "</color>";
    // The wanted texts are built at once with the array, while each change runs when its step is
    // reached. The steps share the rows and the need count, so their order matters: the second
    // text is added to a row whose first text has already been changed.
    const struct {
        const char* what;
        std::function<void()> change;
        const TplMapEvent* row;
        std::vector<std::string> want;
    } steps[] = {
        {"a row", [] {}, &a, {on + "甲" + off + "一"}},
        {"the same row again", [] {}, &a, {on + "甲" + off + "一"}},
        {"another row between", [] {}, &b, {"乙", on + "二" + off}},
        {"the first row again", [] {}, &a, {on + "甲" + off + "一"}},
        {"its first text changed", [&a] { a.desc1 = "甲乙"; }, &a, {"甲乙"}},
        {"a second text added", [&a] { a.desc2 = "[丙]"; }, &a, {"甲乙", on + "丙" + off}},
        {"row 21", [] {}, &c, {"需要4个" + on + "宝箱" + off}},
        {"row 21, the need changed", [&need] { need = 7; }, &c, {"需要7个" + on + "宝箱" + off}},
    };
    // One event goes through all the steps, so texts left over from an earlier row or an earlier
    // need would show up here. The event built afresh in each step has no past and gives the
    // comparison.
    MapEventData kept;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(MapEventData(*step.row).ListDesc, step.want);
        kept.UpdateTplDate(*step.row);
        EXPECT_EQ(kept.ListDesc, step.want);
    }
    TplRunHooks().GetNeedCount = savedNeed;
}

TEST_F(MapEventRecordTest, EventFromATemplateRow) {
    auto box = TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, 1);
    auto shop = TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, 3);
    MapEventData e(*box);
    EXPECT_EQ(e.Type, eMapEventType::TreasureBox);
    EXPECT_EQ(e.State, eMapEventState::NoOpen);
    EXPECT_EQ(e.ListDesc, (std::vector<std::string>{"这里有<color=#59E800FF>宝箱</color>", "再看一眼宝箱"}));
    EXPECT_EQ(MapEventData(*shop).ListDesc.size(), 1u);
    // The event was built from a reference to the row, yet the comparison is by pointer: GetTpl
    // has to give the same object that the table hands out.
    EXPECT_EQ(e.GetTpl(), box);
    MapEventData none;
    none.Type = eMapEventType::Stele;
    // The type Stele has no row in the test templates, so the type alone leads nowhere. Once a
    // battle record is attached, the row that record points to is given instead, although it
    // belongs to another type.
    EXPECT_FALSE(none.GetTpl());
    none.SetBattleInfo(std::make_shared<MapBattteInfo>());
    none.BattleInfo->SetEventMap(shop);
    EXPECT_EQ(none.GetTpl(), shop);
}

TEST_F(MapEventRecordTest, OptionsFromTemplateChoices) {
    auto shop = TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, 3);
    // The second argument selects the choice within the row and is kept as choiceId. Choice 1 has
    // a price and an effect; choice 2, used further down, has neither.
    MapEventSelectData priced(shop, 1);
    EXPECT_EQ(priced.TexDesc, "接受");
    EXPECT_EQ(priced.UseType, eMapEventUseType::Gold);
    EXPECT_EQ(priced.UseCount, 30);
    EXPECT_EQ(priced.UseAddScale, 10);
    EXPECT_EQ(priced.EffectType, eMapEventEffectType::AddGold);
    EXPECT_EQ(priced.EffectIdOrPower, 20);
    EXPECT_EQ(priced.choiceId, 1);
    MapEventSelectData plain(shop, 2);
    EXPECT_EQ(plain.UseType, eMapEventUseType::None);
    EXPECT_EQ(plain.UseCount, 0);
    EXPECT_EQ(plain.EffectType, eMapEventEffectType::None);
    // A choice without effect still gets a definite area, All, and not an unset value.
    EXPECT_EQ(plain.EffectArea, ePowerArea::All);

    // The option line reads the record: its effect, else its own text.
    EXPECT_EQ(QLangeage::TransMapEventDataToStr(&priced), "铜钱+20");
    EXPECT_EQ(QLangeage::TransMapEventDataToStr(&plain), plain.TexDesc);
    EXPECT_FALSE(plain.TexDesc.empty());

    priced.extraPower = {1};
    priced.scaleInfo = 0.5f;
    // Copying an option is partial. Price, effect and scale go along, while the extra powers, the
    // row pointer and the choice number start empty again, so a copy cannot be traced back to its
    // row.
    MapEventSelectData copy(priced);
    EXPECT_EQ(copy.UseCount, 30);
    EXPECT_EQ(copy.scaleInfo, 0.5f);
    EXPECT_TRUE(copy.extraPower.empty());
    EXPECT_FALSE(copy.eventTpl);
    EXPECT_EQ(copy.choiceId, 0);
}

TEST_F(MapEventRecordTest, CopiesAndCurrentOptions) {
    MapEventData e(*TplTool::FindTpl<TplMapEvent>(eTplType::MapEvent, 3));
    e.AddSelect(std::make_shared<MapEventSelectData>());
    e.AddSelect({std::make_shared<MapEventSelectData>(), std::make_shared<MapEventSelectData>()});
    // SetAllSelect appends all options to the current ones and does not replace them. With three
    // options, the two chained calls give 2 x 3 = 6 entries, each option listed twice.
    e.SetAllSelect().SetAllSelect();
    EXPECT_EQ(e.ListCurSelectData.size(), 6u);
    // Sets the state and also raises the finish counter, from 0 to 1 here.
    e.FinshEvent(eMapEventState::FinishSusCanClick);
    e.SetBattleInfo(std::make_shared<MapBattteInfo>());
    e.dicIds = std::make_shared<MapShopIds>();

    MapEventData copy(e);
    EXPECT_EQ(copy.FinshCount, 1);
    EXPECT_EQ(copy.State, eMapEventState::FinishSusCanClick);
    EXPECT_EQ(copy.ListAllSelectData.size(), 3u);
    EXPECT_EQ(copy.ListCurSelectData.size(), 6u);
    // The options are duplicated, not shared: changing an option of the copy leaves the source
    // event alone. The battle record and the shop stock, by contrast, are not taken over at all.
    EXPECT_NE(copy.ListAllSelectData[0], e.ListAllSelectData[0]);
    EXPECT_FALSE(copy.BattleInfo);
    EXPECT_FALSE(copy.dicIds);
    EXPECT_EQ(copy.ListDesc, e.ListDesc);
}

TEST_F(MapEventRecordTest, FirstPurchaseBuildsTheStockFromWhatIsLeft) {
    MapEventData shop;
    auto card = std::make_shared<MapEventSelectData>();
    card->SetEffectType(static_cast<int>(eMapEventEffectType::ConCard), 11);
    auto card2 = std::make_shared<MapEventSelectData>();
    card2->SetEffectType(static_cast<int>(eMapEventEffectType::ConCard), 12);
    auto ticket = std::make_shared<MapEventSelectData>();
    ticket->SetEffectType(static_cast<int>(eMapEventEffectType::ruchangquan), 1);
    auto food = std::make_shared<MapEventSelectData>();
    food->SetEffectType(static_cast<int>(eMapEventEffectType::AddFood), 5);
    // The order of this list decides the key order of the stock checked below.
    shop.ListCurSelectData = {card, ticket, food, card2};

    // The bought option leaves the current list first, and the stock is then built from the rest:
    // ticket, food, card2. That is why the card key comes last although a card stood first, and
    // why 12 is its sole id.
    shop.ShopBuyInfo(eMapEventEffectType::ConCard, card);
    ASSERT_TRUE(shop.dicIds);
    // The ticket's item id never joins the card ids.
    EXPECT_EQ(shop.dicIds->Keys(), (std::vector<eMapEventEffectType>{eMapEventEffectType::ruchangquan,
                                                                      eMapEventEffectType::AddFood,
                                                                      eMapEventEffectType::ConCard}));
    EXPECT_EQ(shop.dicIds->At(eMapEventEffectType::ConCard), (std::vector<int>{12}));
    EXPECT_EQ(shop.dicIds->At(eMapEventEffectType::ruchangquan), (std::vector<int>{1}));
    EXPECT_EQ(shop.dicIds->At(eMapEventEffectType::AddFood), (std::vector<int>{5}));
    EXPECT_EQ(shop.ListCurSelectData.size(), 3u);

    shop.ShopBuyInfo(eMapEventEffectType::ConCard, card2);
    // Buying the last card empties the id list of its kind, but the kind itself can still be
    // looked up.
    EXPECT_TRUE(shop.dicIds->At(eMapEventEffectType::ConCard).empty());
    shop.ShopBuyInfo(eMapEventEffectType::ruchangquan, ticket);
    EXPECT_TRUE(shop.dicIds->At(eMapEventEffectType::ruchangquan).empty());
    // Of the four options on offer, three have been bought, and the food remains.
    EXPECT_EQ(shop.ListCurSelectData.size(), 1u);
}

TEST_F(MapEventRecordTest, LoadingASavedNode) {
    CacheOpInfo rec;
    // The saved record holds plain numbers. Loading turns type 1 into TreasureBox and state 4 into
    // FinishSusNoClick.
    rec.type = 1;
    rec.state = 4;
    rec.finshCount = 2;
    rec.battleInfo = std::make_shared<MapBattteInfo>();
    rec.battleInfo->npcId = 3020;
    rec.dicIds = std::make_shared<MapShopIds>();

    MapItemData node(MapItemPos{1, 1});
    node.LoadData(rec);
    ASSERT_TRUE(node.EventData);
    EXPECT_EQ(node.EventData->Type, eMapEventType::TreasureBox);
    EXPECT_EQ(node.EventData->State, eMapEventState::FinishSusNoClick);
    EXPECT_EQ(node.EventData->FinshCount, 2);
    EXPECT_EQ(node.EventData->ListDesc.size(), 2u);
    // The event shares the battle record and the stock with the saved node instead of copying
    // them. Loading therefore also changes the saved record itself, as the shifted npcId in the
    // next check shows.
    EXPECT_EQ(node.EventData->BattleInfo, rec.battleInfo);
    EXPECT_EQ(rec.battleInfo->npcId, 3100);
    EXPECT_EQ(node.EventData->dicIds, rec.dicIds);

    // A type without template row keeps the event's lists.
    node.EventData->ListDesc = {"keep"};
    rec.type = 2;
    // The node already has an event, so this second load updates it in place: the type changes,
    // but without a row there is nothing to rebuild the descriptions from.
    node.LoadData(rec);
    EXPECT_EQ(node.EventData->Type, eMapEventType::Stele);
    EXPECT_EQ(node.EventData->ListDesc, std::vector<std::string>{"keep"});

    // Without an event and without a prototype the node stays empty.
    MapItemData empty(MapItemPos{1, 2});
    empty.LoadData(rec);
    EXPECT_FALSE(empty.EventData);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有类型: Stele的事件数据"));

    // The record still carries type 2 and a battle, but a node off the floor gets no event
    // whatever else was saved.
    rec.valid = false;
    MapItemData off(MapItemPos{1, 3});
    off.LoadData(rec);
    EXPECT_FALSE(off.Valid);
    EXPECT_FALSE(off.EventData);

    // The regenerated floor's own event goes where the saved floor had none: off the floor, or no event.
    for (const bool valid : {false, true}) {
        CacheOpInfo none;
        none.valid = valid;
        MapItemData regenerated(MapItemPos{2, 2});
        regenerated.EventData = std::make_shared<MapEventData>();
        regenerated.EventData->Type = eMapEventType::Altar;
        // Loading has to remove as well as add. If the generated Altar stayed, a restored floor
        // would show an event that the saved one did not have.
        regenerated.LoadData(none);
        EXPECT_EQ(regenerated.Valid, valid);
        EXPECT_FALSE(regenerated.EventData) << valid;
    }
}

}  // namespace
}  // namespace Velmora::Test
