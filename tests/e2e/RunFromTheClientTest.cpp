// Runs played through the client as it starts: its own start-up wiring over the shipped content, the login
// screens against the local game server, the Game scene's gate into the run, the run scene's own view and
// the event panels it opens. Only the battle screen (not built) is the headless one; no neighbour is a double.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "net/QWaitSerUIMng.h"
#include "ClientHooksReset.h"
#include "LocalClientFixture.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/HeadlessBattleScreen.h"
#include "display/BattleResultPanels.h"
#include "battle/effects/EffectQueries.h"
#include "cards/CardLoadMng.h"
#include "core/AppServices.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "map/MapEquipGenMng.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapChooserUICtr.h"
#include "map/events/MapEventRun.h"
#include "map/events/MapEventMoreUICtr.h"
#include "map/events/MapEventUICtr.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "items/WeaponItemUICtr.h"
#include "run/GameMng.h"
#include "run/RunFigures.h"
#include "runui/MapItemUICtr.h"
#include "runui/MapSelectUICtr.h"
#include "server/LocalServer.h"
#include "templates/TplCard.h"
#include "templates/TplMap.h"
#include "templates/TplTool.h"

namespace Velmora::Test {
namespace {

DreamMapMng& Mng() { return DreamMapMng::Instance(); }

class RunFromTheClientTest : public LocalClientFixture {
protected:
    RunFromTheClientTest() { waitSeconds = 30; }
    void TearDown() override {
        SetBattleScreen(nullptr);
        SetBattleView(nullptr);
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        LocalClientFixture::TearDown();
    }
    // The floor's start altar played through its panel: the player reads, then takes a blessing the run
    // keeps. Gives the node and the blessing.
    void TakeTheAltarsBlessing(std::shared_ptr<MapItemData>& node, eMapEventEffectType& blessing) {
        auto altars = OpenNodes([](eMapEventType t) { return t == eMapEventType::Altar; });
        ASSERT_FALSE(altars.empty()) << "the floor starts with its altar";
        node = altars.front();
        ClickNode(node);
        ASSERT_TRUE(FramesUntil([] { return TopEventPanel() != nullptr; })) << "the altar's panel opens";
        MapEventUICtr* panel = TopEventPanel();
        EXPECT_TRUE(dynamic_cast<MapEventAltarUICtr*>(panel));
        EXPECT_EQ(panel->data, node);
        // The player reads the description first.
        AdvanceSeconds(3.0f);
        // A blessing the run keeps (an altar effect), not a find that opens its own popup.
        MapSelectItemUICtr* row = nullptr;
        for (const auto& r : panel->arrayUICtr)
            if (r && r->gameObject()->activeInHierarchy() && r->data && r->btnBottom &&
                static_cast<int>(r->data->EffectType) >= static_cast<int>(eMapEventEffectType::SuckBlood) &&
                static_cast<int>(r->data->EffectType) <= static_cast<int>(eMapEventEffectType::AllMapHalfOpen)) {
                row = r.get();
                break;
            }
        ASSERT_TRUE(row) << "no altar effect among the blessings";
        EXPECT_FALSE(row->texDesc->text().empty());
        blessing = row->data->EffectType;
        ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(row->btnBottom->gameObject())));
        ASSERT_TRUE(FramesUntil([&] { return node->EventData->State != eMapEventState::Opened && !Mng().playingNode; }, 30))
            << "blessing " << static_cast<int>(blessing) << " state " << static_cast<int>(node->EventData->State) << " playing "
            << Mng().playingNode << " top " << (QUISingleton::Instance().GetCurTopPanel() ? QUISingleton::Instance().GetCurTopPanel()->abname : "-")
            << "\n" << LastLines();
    }
    std::vector<std::string> Errors() const {
        auto e = log.Texts(Engine::LogLevel::Error);
        if (!e.empty()) {
            const auto lines = log.Texts();
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == e.front())
                    for (size_t j = i > 8 ? i - 8 : 0; j < i + 3 && j < lines.size(); ++j) e.push_back("  | " + lines[j]);
        }
        return e;
    }
};

TEST_F(RunFromTheClientTest, EveryCellOfTheFirstFloorHasItsEvent) {
    StartAndEnterTheGame();
    EnterRun();
    int valid = 0, withEvent = 0;
    std::set<eMapEventType> kinds;
    for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo()) {
        if (!node->Valid) continue;
        ++valid;
        if (node->EventData) {
            ++withEvent;
            kinds.insert(node->EventData->Type);
        } else {
            ADD_FAILURE() << "no event on " << pos.ToString();
        }
    }
    EXPECT_GT(valid, 0);
    EXPECT_EQ(withEvent, valid);
    EXPECT_GT(kinds.size(), 1u) << "fights and other events";
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("的事件数据"), std::string::npos) << line;
}


TEST_F(RunFromTheClientTest, TheMapScreensWeaponButtonsShowTheTeamsWeapons) {
    StartAndEnterTheGame();
    EnterRun();
    MapSelectUICtr* map = MapSelectUICtr::Get();
    ASSERT_TRUE(map);
    ASSERT_FALSE(map->arrayWeapon.empty()) << "the map screen has its weapon buttons";
    const std::vector<int> weapons = DreamPlayerMng::Instance().GetWeapons();
    ASSERT_FALSE(weapons.empty());
    ASSERT_EQ(weapons.front(), 1) << "the sample team carries weapon 1";
    for (size_t i = 0; i < map->arrayWeapon.size(); ++i) {
        WeaponItemUICtr* button = map->arrayWeapon[i].get();
        ASSERT_TRUE(button);
        if (i < weapons.size() && weapons[i] > 0) {
            EXPECT_EQ(button->weaponId, weapons[i]) << i;
            EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << i;
            ASSERT_TRUE(button->imgInfo);
            EXPECT_TRUE(button->imgInfo->sprite()) << "slot " << i << " shows its weapon's icon";
        } else {
            EXPECT_FALSE(button->gameObject()->activeSelf()) << "an empty slot " << i << " shows no button";
        }
    }
}

TEST_F(RunFromTheClientTest, AnEventNodeOpensItsPanelAChoiceFinishesItAndTheNextClickIsTaken) {
    StartAndEnterTheGame();
    EnterRun();
    std::shared_ptr<MapItemData> node;
    eMapEventEffectType blessing = eMapEventEffectType::None;
    TakeTheAltarsBlessing(node, blessing);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(DreamPlayerMng::Instance().HaveAltarEffect(blessing));
    AdvanceSeconds(1.0f);
    EXPECT_FALSE(TopEventPanel()) << "the panel closed";

    // The next node's click is taken: it plays (a panel or a fight), or a fight shows its preview first.
    auto next = OpenNodes([](eMapEventType) { return true; });
    ASSERT_FALSE(next.empty());
    ClickNode(next.front());
    auto* top = QUISingleton::Instance().GetCurTopPanel();
    EXPECT_TRUE(Mng().playingNode || (top && top->abname == "DreamlandBattlePreviewUICtr"))
        << "top " << (top ? top->abname : "-");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Hunger costs health, it does not stop the walk: with no food left a played node still opens its
// neighbours, and a tap on the boss still starts its fight.
TEST_F(RunFromTheClientTest, WithNoFoodLeftAPlayedNodeOpensItsNeighboursAndTheBossTapStartsTheFight) {
    StartAndEnterTheGame();
    EnterRun();
    auto& player = DreamPlayerMng::Instance();
    player.ChangeFood(-player.GetFood());
    ASSERT_EQ(player.GetFood(), 0);
    const int hpBefore = player.GetCurHp();
    std::shared_ptr<MapItemData> node;
    eMapEventEffectType blessing = eMapEventEffectType::None;
    TakeTheAltarsBlessing(node, blessing);
    if (HasFatalFailure()) return;
    EXPECT_EQ(player.GetFood(), 0);
    EXPECT_LT(player.GetCurHp(), hpBefore) << "the tap with no food cost health";
    EXPECT_GT(player.GetCurHp(), 0);
    int neighbours = 0;
    for (const auto& [dir, pos] : node->GetRealNeighbours()) {
        auto n = Mng().GetMapItemData(pos);
        if (!n || !n->EventData) continue;
        ++neighbours;
        EXPECT_NE(n->EventData->State, eMapEventState::NoOpen) << "neighbour " << pos.ToString() << " of the played " << node->Pos.ToString();
        EXPECT_NE(n->EventData->State, eMapEventState::OpenHalf) << "neighbour " << pos.ToString();
    }
    EXPECT_GT(neighbours, 0) << "the altar has neighbours";

    // The boss, opened as a played neighbour would open it, is tapped with the food still at 0.
    std::shared_ptr<MapItemData> boss;
    for (const auto& [pos, n] : Mng().GenTool()->DicMapInfo())
        if (n->Valid && n->EventData && n->EventData->Type == eMapEventType::Boss) boss = n;
    ASSERT_TRUE(boss) << "the floor has its boss";
    AdvanceSeconds(1.0f);
    Mng().ChangeMapEventStatus(boss->Pos, eMapEventState::Opened, false);
    if (MapSelectUICtr* shown = MapSelectUICtr::Get()) shown->UpdateInfo();
    // The figure stands far off on the map, out of the screen before the map scrolls; its tap is the
    // node's own click.
    MapSelectUICtr* map = MapSelectUICtr::Get();
    ASSERT_TRUE(map);
    MapItemUICtr* bossView = map->GetItemUIByPos(boss->Pos);
    ASSERT_TRUE(bossView);
    bossView->BtnCubeClick();
    AdvanceSeconds(0.5f);
    if (auto* warning = dynamic_cast<CommonSureUICtr*>(QUISingleton::Instance().GetCurTopPanel())) {
        ASSERT_TRUE(warning->btnOne);
        warning->BtnOneClick();
    }
    EXPECT_TRUE(FramesUntil([] { return Mng().playingNode; }, 30))
        << "the boss's tap with no food left starts its fight; top "
        << (QUISingleton::Instance().GetCurTopPanel() ? QUISingleton::Instance().GetCurTopPanel()->abname : "-") << "\n"
        << LastLines();
    EXPECT_EQ(player.GetFood(), 0);
}

TEST_F(RunFromTheClientTest, AThreeCardFindOffersThreeCards) {
    StartAndEnterTheGame();
    // A player holding every card (the sample account holds two of its heroes' faction).
    for (const auto& tpl : TplTool::FileRows<TplCard>(eTplType::CardInfo)) {
        auto card = std::make_shared<JsonCardModel>();
        card->Tid = tpl->id;
        GamePlayerMng::Instance().AddCard(card);
    }
    EnterRun();
    ASSERT_GE(CardLoadMng::Instance().GetSameFac(CardLoadMng::Instance().GetAllCardsByType(0)).size(), 3u);
    std::shared_ptr<CardModel> taken;
    bool answered = false;
    EventChoosers().RealShowCardInfo(3, 12345, false, eMapEventEffectType::Find3Card, "", true,
                                     [&](std::shared_ptr<CardModel> c) { taken = std::move(c), answered = true; });
    auto* find = dynamic_cast<BattleFindCardUICtr*>(QUISingleton::Instance().GetCurTopPanel());
    ASSERT_TRUE(find);
    std::vector<MapSelectItemUICtr*> rows;
    for (const auto& row : find->arrayUICtr)
        if (row && row->gameObject()->activeSelf() && row->data) rows.push_back(row.get());
    ASSERT_EQ(rows.size(), 3u) << "faction pool " << CardLoadMng::Instance().GetSameFac(CardLoadMng::Instance().GetAllCardsByType(0)).size();
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(rows[1]->btnBottom->gameObject())));
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Tid, rows[1]->data->EffectIdOrPower);
}

TEST_F(RunFromTheClientTest, AGoldEffectRaisesTheRunsGold) {
    StartAndEnterTheGame();
    EnterRun();
    const int before = DreamPlayerMng::Instance().GetGold();
    // Effect 8's road from a battle to the run.
    EffectBattleFlow().ChangeRunGold(7);
    EXPECT_EQ(DreamPlayerMng::Instance().GetGold(), before + 7);
}

TEST_F(RunFromTheClientTest, ARunPieceInTheShopCostsItsLevelTimesItsSlotsPrice) {
    StartAndEnterTheGame();
    EnterRun();
    int tried = 0;
    for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo()) {
        (void)pos;
        const int id = MapEquipGenMng::GetEquip(1, eEquipPos::Helmet);
        if (id <= 0) break;
        auto piece = MapEquipGenMng::Instance().SpawnEquip(id, node->GetSeed());
        ASSERT_TRUE(piece);
        auto row = TplEquipProp::GetEquipProp(static_cast<int>(piece->Slot()));
        ASSERT_TRUE(row);
        EXPECT_GT(row->price, 0);
        EXPECT_EQ(EventChoosers().GetEquipShopPrice(id, node->GetSeed()), piece->GetLevel() * row->price);
        if (++tried == 3) break;
    }
    EXPECT_EQ(tried, 3);
}

TEST_F(RunFromTheClientTest, ACardGainedBetweenTwoSceneLoadsIsDrawable) {
    StartAndEnterTheGame();
    auto& cards = CardLoadMng::Instance();
    const std::vector<int> owned = cards.GetAllCardsByType(0);
    ASSERT_FALSE(owned.empty());
    // A card template the player does not hold yet arrives (a reward, a purchase, a mail).
    int gained = 0;
    for (const auto& tpl : TplTool::FileRows<TplCard>(eTplType::CardInfo))
        if (tpl->id > 0 && !GamePlayerMng::Instance().GetCard(tpl->id)) {
            gained = tpl->id;
            break;
        }
    ASSERT_NE(gained, 0);
    auto card = std::make_shared<JsonCardModel>();
    card->Tid = gained;
    GamePlayerMng::Instance().AddCard(card);
    ASSERT_NE(gained, 0);
    const auto stale = cards.GetAllCardsByType(0);
    EXPECT_EQ(std::count(stale.begin(), stale.end(), gained), 0) << "the pools keep their cache within a scene";
    // The run scene's load drops the caches.
    EnterRun();
    const auto fresh = cards.GetAllCardsByType(0);
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), gained), 1);
}

TEST_F(RunFromTheClientTest, AnEventOptionThatLeadsToAFightFightsItAndFinishesTheNode) {
    StartAndEnterTheGame();
    EnterRun();
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(3));
    auto screen = HeadlessBattleScreen::Install(std::make_shared<FirstChoicePolicy>());
    // The battle reports as they go out through the message layer.
    std::vector<NetBody> reports;
    auto send = AppHooks().RequireInfo;
    std::string sent;
    AppHooks().RequireInfo = [&reports, &sent, send](const std::string& name, const NetBody* body, bool wait) {
        sent += name + " ";
        if (name == "DreamlandBattleReq" && body) reports.push_back(*body);
        send(name, body, wait);
    };
    std::shared_ptr<MapItemData> altar;
    eMapEventEffectType blessing = eMapEventEffectType::None;
    TakeTheAltarsBlessing(altar, blessing);
    if (HasFatalFailure()) return;
    // A hero's talk on a fight node whose first option is a duel: the shipped events hold no such chain,
    // so one is made from the challenger's event.
    auto fights = OpenNodes([](eMapEventType t) { return t == eMapEventType::Fighting; });
    ASSERT_FALSE(fights.empty());
    const auto node = fights.front();
    auto duel = TplMapEvent::GetTpl(2001);
    ASSERT_TRUE(duel && duel->isBattle == 1);
    auto talk = std::make_shared<TplMapEvent>(*TplMapEvent::GetTpl(15));
    talk->id = 15;
    talk->isBattle = 0;
    talk->result1 = {{static_cast<int>(eMapEventEffectType::OtherEvent), duel->id}};
    node->EventData->Type = eMapEventType::MainHero;
    node->EventData->BattleInfo->SetEventMap(talk);
    // The node was changed behind the map screen's back (its view still shows a fight): played through
    // the run controller as the map's tap plays it.
    Mng().MapEventClick(node, 0);
    ASSERT_TRUE(FramesUntil([] { return dynamic_cast<MapEventCommonUICtr*>(TopEventPanel()) != nullptr; }));
    auto* panel = dynamic_cast<MapEventCommonUICtr*>(TopEventPanel());
    // The talk is open; the node is the fight node the floor holds again, so the duel ends as a fight
    // node's battle does: reported, then finished.
    node->EventData->Type = eMapEventType::Fighting;
    AdvanceSeconds(3.0f);
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(panel->btnOne->gameObject())));
    auto& battle = DreamBattleMng::Instance();
    ASSERT_TRUE(FramesUntil([&] { return !battle.IsGameState(eBattleState::None); })) << "the duel starts";
    // The duel is fought; its win opens the duel's own panel, whose option finishes the node.
    auto duelPanel = [&]() -> MapEventCommonUICtr* {
        auto* p = dynamic_cast<MapEventCommonUICtr*>(TopEventPanel());
        return p && p->eventTpl && p->eventTpl->id == duel->id ? p : nullptr;
    };
    ASSERT_TRUE(FramesUntil([&] { return duelPanel() || DreamPlayerMng::Instance().GetCurHp() <= 0; }, 120));
    ASSERT_GT(DreamPlayerMng::Instance().GetCurHp(), 0) << "the duel was won";
    panel = duelPanel();
    ASSERT_TRUE(panel->data);
    EXPECT_EQ(panel->data->Pos, node->Pos);
    AdvanceSeconds(3.0f);
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(panel->btnOne->gameObject())));
    // The option opens the win panel; its confirm, once the victory slide is over, reports and returns.
    auto winPanel = [] { return dynamic_cast<MapBattleWinUICtr*>(QUISingleton::Instance().GetCurTopPanel()); };
    ASSERT_TRUE(FramesUntil([&] { return winPanel() != nullptr; }, 30)) << LastLines();
    AdvanceSeconds(1.5f);
    ASSERT_TRUE(winPanel()->btnSure && winPanel()->btnSure->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(winPanel()->btnSure->gameObject())));
    // The fight's cards are offered; the player leaves them.
    auto* find = dynamic_cast<BattleFindCardUICtr*>(QUISingleton::Instance().GetCurTopPanel());
    ASSERT_TRUE(find && find->btnLeave) << "a won fight offers its cards";
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(find->btnLeave->gameObject())));
    // The floor's own record of the node (the run rebuilds its nodes from what it saved).
    auto state = [&] { return Mng().GetMapItemData(node->Pos)->EventData->State; };
    ASSERT_TRUE(FramesUntil([&] { return state() != eMapEventState::Opened && !Mng().playingNode; }, 30))
        << "state " << static_cast<int>(state()) << " playing " << Mng().playingNode << " battle "
        << static_cast<int>(battle.GetGameState()) << " top "
        << (QUISingleton::Instance().GetCurTopPanel() ? QUISingleton::Instance().GetCurTopPanel()->abname : "-") << "\n"
        << LastLines();
    EXPECT_TRUE(battle.IsGameState(eBattleState::None));
    // The won duel's report carries the rounds of the cards the player played.
    ASSERT_EQ(reports.size(), 1u) << sent;
    EXPECT_EQ(reports[0]["Result"], 1);
    const auto& rounds = reports[0]["History"]["Rounds"];
    ASSERT_TRUE(rounds.is_array()) << reports[0].dump();
    bool played = false;
    for (const auto& r : rounds) played = played || (r.is_array() && !r.empty());
    EXPECT_TRUE(played) << reports[0].dump();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The floor of a first session whose walk stalled: after the opening altar and the one fight it opens, the
// fight opens two shops and nothing else. One shop leads nowhere new; the other, left without a purchase,
// opens its closed neighbours and the way on. A person is not stuck there: the way on is the shop not yet
// entered.
TEST_F(RunFromTheClientTest, AFightThatOpensOnlyTwoShopsLeadsOnThroughTheShopNotYetEntered) {
    StartAndEnterTheGame();
    EnterRun(639341565380000000);
    if (HasFatalFailure()) return;
    auto any = [](eMapEventType) { return true; };
    auto isShop = [](eMapEventType t) { return t == eMapEventType::BusinessPeople; };
    auto closed = [](const std::shared_ptr<MapItemData>& n) {
        const eMapEventState s = n->EventData->State;
        return s == eMapEventState::NoOpen || s == eMapEventState::OpenHalf;
    };
    auto closedNeighbours = [&](const std::shared_ptr<MapItemData>& node) {
        std::vector<std::string> out;
        for (const auto& [dir, pos] : node->GetRealNeighbours())
            if (auto n = Mng().GetMapItemData(pos); n && n->EventData && closed(n)) out.push_back(pos.ToString());
        return out;
    };
    auto refresh = [] {
        if (MapSelectUICtr* shown = MapSelectUICtr::Get()) shown->UpdateInfo();
    };
    std::shared_ptr<MapItemData> altar;
    eMapEventEffectType blessing = eMapEventEffectType::None;
    TakeTheAltarsBlessing(altar, blessing);
    if (HasFatalFailure()) return;
    AdvanceSeconds(1.0f);
    const auto fights = OpenNodes(any);
    ASSERT_EQ(fights.size(), 1u) << "the altar opens one node";
    ASSERT_EQ(fights[0]->EventData->Type, eMapEventType::Fighting);
    // The fight won, as the win panel's confirm finishes its node.
    Mng().FinishMapEvent(fights[0]->Pos, eMapEventState::FinishSusNoClick, true);
    refresh();
    AdvanceSeconds(1.0f);
    auto shops = OpenNodes(any);
    ASSERT_EQ(shops.size(), 2u) << "the fight opens two nodes";
    ASSERT_EQ(OpenNodes(isShop).size(), 2u) << "both of them shops";
    // The shop that leads nowhere new first, as the stalled walk took it.
    std::stable_partition(shops.begin(), shops.end(), [&](const auto& n) { return closedNeighbours(n).empty(); });
    ASSERT_TRUE(closedNeighbours(shops[0]).empty()) << "one shop has no closed neighbour";
    ASSERT_FALSE(closedNeighbours(shops[1]).empty()) << "the other has";

    // Each shop entered by its tap and left by its leave button, nothing bought.
    auto enterAndLeave = [&](const std::shared_ptr<MapItemData>& shop) {
        ClickNode(shop);
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<MapEventShopUICtr*>(TopEventPanel()) != nullptr; }))
            << "the shop's panel at " << shop->Pos.ToString() << "\n" << LastLines();
        AdvanceSeconds(3.0f);
        MapEventUICtr* panel = TopEventPanel();
        ASSERT_TRUE(panel->GetGo("BtnNo"));
        ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(panel->GetGo("BtnNo"))));
        ASSERT_TRUE(FramesUntil([&] { return shop->EventData->State != eMapEventState::Opened && !Mng().playingNode; }, 30))
            << "left " << shop->Pos.ToString() << "\n" << LastLines();
        EXPECT_EQ(shop->EventData->State, eMapEventState::FinishSusCanClick) << "a shop left can be entered again";
        refresh();
        AdvanceSeconds(1.0f);
    };
    enterAndLeave(shops[0]);
    if (HasFatalFailure()) return;
    const auto left = OpenNodes(any);
    ASSERT_EQ(left.size(), 1u) << "after the first shop only the other is open and not yet played";
    EXPECT_EQ(left[0], shops[1]);
    enterAndLeave(shops[1]);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(closedNeighbours(shops[1]).empty()) << "the shop left opens its neighbours";
    EXPECT_FALSE(OpenNodes([](eMapEventType t) { return t != eMapEventType::BusinessPeople; }).empty()) << "the way on";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace Velmora::Test
