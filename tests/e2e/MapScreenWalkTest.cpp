// A person on the run's map screen: the client as it starts (its own wiring, the shipped content, the
// local game server), logged in through its screens, a normal run entered through the Game scene's gate.
// Nodes are tapped on the map screen itself, event choices on the event panels, fights are played on the
// client's own battle screen by dragging the hand's cards up and pressing its end-round button; the
// readouts change and the floor's exit leads to the next floor.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "assets/QTexsCtr.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleResultPanels.h"
#include "display/BattleScreenInstall.h"
#include "display/MapBattlingUICtr.h"
#include "display/CardWidgets.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Events.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventMoreUICtr.h"
#include "map/events/MapEventUICtr.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"
#include "run/RunFigures.h"
#include "runui/MapCardsPageUICtr.h"
#include "runui/MapCommonUICtr.h"
#include "runui/MapItemUICtr.h"
#include "runui/MapSelectUICtr.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplTool.h"

namespace Velmora::Test {
namespace {

constexpr const char* kSalt = "Mw4#sc";

DreamMapMng& Mng() { return DreamMapMng::Instance(); }

std::string PathOf(Engine::GameObject* go) {
    std::string path;
    for (Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

class MapScreenWalkTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        state = std::filesystem::path(::testing::TempDir()) / ("map_walk_" + std::to_string(::getpid()));
        std::filesystem::remove_all(state);
        Server::ServerOptions options;
        options.contentDir = VELMORA_CONTENT_DIR;
        options.stateDir = state.string();
        options.signSalt = kSalt;
        options.passwordIterations = 1000;
        server = std::make_unique<Server::LocalServer>(options);
        ASSERT_TRUE(server->Start());
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
    }
    void TearDown() override {
        QNetMng::Instance().ClearInfo();
        server.reset();
        SetBattleScreen(nullptr);
        SetBattleView(nullptr);
        ResetClientHooks();
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        EngineFixture::TearDown();
        std::filesystem::remove_all(state);
    }
    template <class Pred>
    bool FramesUntil(Pred pred, int seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }
    static std::string Ui(const std::string& path) { return "main/UICanvas/UIParent/" + path; }
    bool Click(const std::string& path) {
        AdvanceSeconds(0.3f);
        return Engine::UiAutomation::Click(Ui(path));
    }
    void StartAndEnterTheGame() {
        QApp::SetHttpUrlOverride(server->BaseUrl());
        RegisterAppScenes();
        InstallProviders();
        // The tests' strong party (its heroes' HP and attack raised in the templates the client reads): the
        // sample party alone does not outlast the floor's boss.
        if (strongParty) TplTool::Instance().SetTextSource(std::make_shared<EditedContentSource>(StrongHeroes));
        NetSettings::Get().signSalt = kSalt;
        Engine::SceneManager::LoadScene("logo");
        AdvanceSeconds(1.6f);
        ASSERT_TRUE(FramesUntil([] { return LoginMng::Instance().GetMaxNewServerId() == 1; }));
        ASSERT_TRUE(Click("LoginUICtr/btnEnter"));
        AdvanceSeconds(0.3f);
        ASSERT_TRUE(Engine::UiAutomation::Type(Ui("ServerSelectUICtr/panel/InputUserName"), "sample"));
        ASSERT_TRUE(Engine::UiAutomation::Type(Ui("ServerSelectUICtr/panel/InputPwd"), "sample-pw"));
        ASSERT_TRUE(Click("ServerSelectUICtr/panel/btnServerSelect"));
        auto* select = dynamic_cast<ServerSelectUICtr*>(QUISingleton::Instance().GetUI(eABType::LoginPrefab, "ServerSelectUICtr"));
        ASSERT_TRUE(select && !select->listUI.empty());
        AdvanceSeconds(0.3f);
        const Engine::Rect cell = Engine::WorldRect(select->listUI[0]->gameObject()->rectTransform());
        Engine::UiAutomation::ClickAt({cell.x + cell.width / 2.0f, cell.y + cell.height / 2.0f});
        ASSERT_TRUE(Click("ServerSelectUICtr/panel/BtnLogin"));
        ASSERT_TRUE(FramesUntil([] {
            auto* root = Engine::FindObjectOfType<QApp>();
            return root && root->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen;
        }));
    }
    void EnterRun() {
        DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
        auto request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
        request->progress = GamePlayerMng::Instance().GetDreamlandProgress(1);
        GameMng::Instance().WantStartDream(request);
        // A new run starts with the companions' talk: the person reads it and goes along.
        ASSERT_TRUE(FramesUntil([] {
            return MapSelectUICtr::IsShowing() ||
                   dynamic_cast<MapGuideHuoBanUICtr*>(QUISingleton::Instance().GetCurTopPanel()) != nullptr;
        }, 60)) << LastLines();
        if (auto* talk = dynamic_cast<MapGuideHuoBanUICtr*>(QUISingleton::Instance().GetCurTopPanel())) {
            AdvanceSeconds(3.0f);
            ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(talk->GetGo("btnOne"))));
        }
        ASSERT_TRUE(FramesUntil([] { return MapSelectUICtr::IsShowing() && Mng().GenTool() && !Mng().playingNode; }))
            << "the map screen of the run's first floor: " << (MapSelectUICtr::Get() ? "built" : "none") << " active "
            << (MapSelectUICtr::Get() && MapSelectUICtr::Get()->gameObject()->activeSelf()) << " playing " << Mng().playingNode
            << " top " << (QUISingleton::Instance().GetCurTopPanel() ? QUISingleton::Instance().GetCurTopPanel()->abname : "-")
            << "\n" << LastLines();
        ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
        AdvanceSeconds(1.0f);
    }
    std::string LastLines() const {
        const auto lines = log.Texts();
        std::string out;
        std::vector<std::string> kept;
        for (const auto& l : lines)
            if (l.find("洗牌") == std::string::npos && l.find("assetBundle") == std::string::npos) kept.push_back(l);
        for (size_t i = kept.size() > 40 ? kept.size() - 40 : 0; i < kept.size(); ++i) out += kept[i] + "\n";
        return out;
    }
    // What the map screen's readouts show.
    static std::map<std::string, std::string> Readouts() {
        std::map<std::string, std::string> out;
        MapSelectUICtr* m = MapSelectUICtr::Get();
        if (!m) return out;
        for (auto [name, t] : {std::pair{"food", m->texFood1.get()}, {"gold", m->texGold1.get()}, {"hp", m->texHp.get()},
                               {"power", m->texPower.get()}, {"atk", m->texAtk.get()}, {"def", m->texDef.get()},
                               {"title", m->texDreamName.get()}})
            out[name] = t ? t->text() : "";
        return out;
    }
    // Taps a node as a person does: its icon, its standing figure or its exit marker.
    bool TapNode(MapItemUICtr* view) {
        AdvanceSeconds(0.3f);
        if (view->traNext && view->traNext->gameObject()->activeInHierarchy() && view->texNext)
            return Engine::UiAutomation::Click(PathOf(view->texNext->gameObject()));
        if (view->btnEventIcon && view->btnEventIcon->gameObject()->activeInHierarchy())
            return Engine::UiAutomation::Click(PathOf(view->btnEventIcon->gameObject()));
        if (view->ctr && view->ctr->gameObject()->activeInHierarchy())
            return Engine::UiAutomation::Click(PathOf(view->ctr->gameObject()));
        return false;
    }
    static void CollectRows(Engine::Transform* t, std::vector<MapSelectItemUICtr*>& out) {
        if (!t || !t->gameObject()->activeInHierarchy()) return;
        if (auto* r = t->gameObject()->GetComponent<MapSelectItemUICtr>()) out.push_back(r);
        for (int i = 0; i < t->childCount(); ++i) CollectRows(t->GetChild(i), out);
    }
    static std::vector<MapSelectItemUICtr*> Rows(Engine::Transform* t) {
        std::vector<MapSelectItemUICtr*> out;
        CollectRows(t, out);
        return out;
    }
    static Engine::Vector2 Centre(Engine::Transform* t) { return Engine::WorldRect(t->gameObject()->rectTransform()).center(); }
    static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // One move of a person at the battle screen's hand once nothing on it moves: in a picking mode the
    // hand's cards in turn until the bar holds enough, then the bar's button; else the first playable card
    // dragged up into the play area; else the end-round button. False while the fight does not wait for
    // the player.
    bool HandStep(MapBattlingScreen& screen) {
        auto& mng = DreamBattleMng::Instance();
        BattleActorLeftUICtr* hand = screen.Hand();
        BattleActorCtr* left = mng.Left();
        if (!hand || !left || !mng.IsGameState(eBattleState::LeftCtr)) return false;
        if (hand->dealRunning || hand->corRunning || !hand->listMove.empty() || hand->cardSelect() ||
            screen.IsAttacking(*left) || mng.NpcDeadCd || mng.IsEnemyChangingState())
            return false;
        if (hand->selectType != eSelectCardType::None) {
            SelectCardUICtr* bar = hand->select.get();
            if (!Shown(bar) || !Shown(bar->btnSure.get())) return false;
            std::vector<BattleCardUICtr*> free;
            for (const auto& c : left->GetListHand())
                if (BattleCardUICtr* w = hand->WidgetOf(c.get()); Shown(w) && !bar->HaveCard(w)) free.push_back(w);
            if (static_cast<int>(bar->selectUICtr.size()) < std::max(1, bar->minCount) && !free.empty() && picksTried < 12) {
                Engine::UiAutomation::ClickAt(Centre(free[static_cast<size_t>(picksTried) % free.size()]->transform()));
                ++picksTried;
                return true;
            }
            picksTried = 0;
            ++picksAnswered;
            return Engine::UiAutomation::Click(PathOf(bar->btnSure->gameObject()));
        }
        BattleCardUICtr* next = nullptr;
        for (const auto& c : left->GetListHand())
            if (c && mng.CheckPlayCard(left, c.get()) == ePlayCardErrorCode::Sus)
                if ((next = hand->WidgetOf(c.get())) && Shown(next)) break;
        Engine::Transform* up = screen.Panel() ? QTool::FindChildRecursive("Position_CardOutUp", screen.Panel()->transform()) : nullptr;
        // A card that will not leave the hand is given up on for the round.
        if (!next || !up || dragsThisRound >= 20) {
            if (!Shown(hand->btnEndRound.get())) return false;
            dragsThisRound = 0;
            ++roundsEnded;
            if (!Engine::UiAutomation::Click(PathOf(hand->btnEndRound->gameObject()))) ++missedPresses;
            return true;
        }
        // A finger's drag: pressed, moved a step a frame, released over the play area.
        const Engine::Vector2 from = Centre(next->transform()), to = Centre(up);
        Engine::EventSystem::PointerDown(from);
        for (int i = 1; i <= 4; ++i) {
            Step(1);
            Engine::EventSystem::PointerMove(Engine::Vector2::Lerp(from, to, static_cast<float>(i) / 4.0f));
        }
        Step(1);
        Engine::EventSystem::PointerUp(to);
        ++cardsDragged;
        ++dragsThisRound;
        return true;
    }
    bool strongParty = false;
    // The panels each node showed on top, in order (for failure messages).
    std::string panels;
    QUIPanel* shownLast = nullptr;
    int cardsDragged = 0, dragsThisRound = 0, roundsEnded = 0, missedPresses = 0, picksTried = 0, picksAnswered = 0,
        winsTaken = 0;

    // Plays whatever the tap opened until the map screen is back: a choice on an event panel, a yes to
    // the boss warning, the fight's preview, the fight at the battle screen's hand, its win panel.
    bool PlayTheNode() {
        QUIPanel* last = nullptr;
        QUIPanel* takenWin = nullptr;
        int same = 0;
        auto& battle = DreamBattleMng::Instance();
        // Replies come over the wire in real time and a fight plays its animations: the node gets three
        // minutes of it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        while (std::chrono::steady_clock::now() < end) {
            if (MapSelectUICtr::IsShowing() && !Mng().playingNode && !QWaitSerUIMng::Instance().IsShown() &&
                battle.IsGameState(eBattleState::None) && QUISingleton::Instance().GetCurTopPanel() == MapSelectUICtr::Get())
                return true;
            QUIPanel* top = QUISingleton::Instance().GetCurTopPanel();
            if (top != shownLast) {
                shownLast = top;
                panels += " " + (top ? top->abname : std::string("-"));
            }
            if (dynamic_cast<MapBattleLoserUICtr*>(top)) return false;
            if (auto* win = dynamic_cast<MapBattleWinUICtr*>(top)) {
                // The person reads the win and takes it once its button shows.
                if (win != takenWin && Shown(win->btnSure.get())) {
                    AdvanceSeconds(1.0f);
                    if (Engine::UiAutomation::Click(PathOf(win->btnSure->gameObject()))) {
                        takenWin = win;
                        ++winsTaken;
                    }
                }
                AdvanceSeconds(0.25f);
                last = top;
                same = 0;
                continue;
            }
            // During a fight the run's own panel stays on top: the battle state says the hand is played.
            if (!battle.IsGameState(eBattleState::None) && (!top || top->Same("DreamlandUICtr") || top->Same("MapBattlingUICtr"))) {
                auto* screen = dynamic_cast<MapBattlingScreen*>(&BattleScreen());
                if (!screen) return false;
                if (!HandStep(*screen)) Step(1);
                last = top;
                same = 0;
                continue;
            }
            same = top == last ? same + 1 : 0;
            last = top;
            // A panel that stays after its choices waits for a page this build lacks: the event is left.
            if (same > 40)
                if (auto* panel = dynamic_cast<MapEventUICtr*>(top)) panel->SkipEvent();
            if (auto* dialog = dynamic_cast<CommonSureUICtr*>(top)) {
                AdvanceSeconds(0.5f);
                Engine::UiAutomation::Click(PathOf(dialog->btnOne->gameObject()));
            } else if (auto* deck = dynamic_cast<MapCardsPageUICtr*>(top);
                       deck && deck->mapType != eMapCardPageType::NormalShow && deck->mapType != eMapCardPageType::None) {
                // The deck page asks for a card (to train, forget, ...): the person takes the first one, whose
                // detail popup then carries the action out.
                AdvanceSeconds(1.0f);
                Engine::Transform* cell = QTool::FindChildRecursive("card0", deck->transform());
                if (cell && cell->gameObject()->activeInHierarchy()) Engine::UiAutomation::Click(PathOf(cell->gameObject()));
            } else if (top && !dynamic_cast<MapSelectUICtr*>(top)) {
                // An event panel or a chooser: the first choice a row offers, else its own button.
                AdvanceSeconds(3.0f);
                bool pressed = false;
                for (MapSelectItemUICtr* r : Rows(top->transform()))
                    if (r->btnBottom && r->btnBottom->gameObject()->activeInHierarchy()) {
                        pressed = Engine::UiAutomation::Click(PathOf(r->btnBottom->gameObject()));
                        if (pressed) break;
                    }
                for (const char* name : {"btnExtra", "btnOne", "btnSure", "BtnSure", "BtnEnter", "btnClose", "btnLeave", "btnBack"}) {
                    if (pressed) break;
                    Engine::Transform* b = QTool::FindChildRecursive(name, top->transform());
                    if (b && b->gameObject()->activeInHierarchy() && b->gameObject()->GetComponent<Engine::Button>())
                        pressed = Engine::UiAutomation::Click(PathOf(b->gameObject()));
                }
                if (!pressed)
                    if (auto* panel = dynamic_cast<MapEventUICtr*>(top)) panel->SkipEvent();
            }
            AdvanceSeconds(0.25f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::filesystem::path state;
    std::unique_ptr<Server::LocalServer> server;
};

TEST_F(MapScreenWalkTest, APersonWalksTheFirstFloorByTappingNodesAndReachesTheSecond) {
    strongParty = true;
    StartAndEnterTheGame();
    EnterRun();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dynamic_cast<MapBattlingScreen*>(&BattleScreen())) << "the client's own battle screen plays the fights";
    MapSelectUICtr* map = MapSelectUICtr::Get();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->dicItem.size(), 24u) << "one view per grid cell";
    const auto start = Readouts();
    EXPECT_EQ(start.at("title"), Mng().Info->GetDreamName() + "·一层");
    EXPECT_EQ(start.at("food"), std::to_string(DreamPlayerMng::Instance().GetFood()));
    EXPECT_EQ(start.at("hp"), std::to_string(DreamPlayerMng::Instance().GetCurHp()) + "/" +
                                  std::to_string(DreamPlayerMng::Instance().GetMaxHp()));

    std::map<std::string, bool> changed;
    int taps = 0, fights = 0;
    bool bossBeaten = false;
    std::string trace;
    for (int step = 0; step < 40 && Mng().Info->CurFloor == 1; ++step) {
        // The node to tap: the exit once the boss is beaten, else the open node furthest from the start.
        MapItemUICtr* target = nullptr;
        int best = -1;
        for (const auto& [pos, view] : map->dicItem) {
            if (!view || !view->data || !view->data->EventData) continue;
            const auto s = view->data->EventData->State;
            if (view->isEndPoint() && s == eMapEventState::FinishSusNoClick) {
                target = view.get();
                break;
            }
            // Fights first, then the other kinds this build plays through.
            const auto t = view->data->EventData->Type;
            const bool fight = t == eMapEventType::Fighting || t == eMapEventType::RangeHero || t == eMapEventType::Boss;
            const bool needsPage = t == eMapEventType::Oblivion || t == eMapEventType::ForgetWater ||
                                   t == eMapEventType::Stele || t == eMapEventType::Cave;
            const int score = view->data->Distance * 4 + (fight ? 2 : 0) + (needsPage ? -100 : 0);
            if (s == eMapEventState::Opened && score > best) {
                best = score;
                target = view.get();
            }
        }
        ASSERT_TRUE(target) << "no node to tap at step " << step << ": " << trace;
        const auto before = Readouts();
        const auto type = target->data->EventData->Type;
        const bool boss = type == eMapEventType::Boss;
        const bool fight = boss || type == eMapEventType::Fighting || type == eMapEventType::RangeHero;
        ASSERT_TRUE(TapNode(target)) << "the tap on " << target->pos.ToString() << " reached nothing";
        ++taps;
        trace += target->pos.ToString() + ":" + std::to_string(static_cast<int>(type)) + "/" +
                 std::to_string(static_cast<int>(target->data->EventData->State)) + " ";
        if (Mng().Info->CurFloor > 1) break;
        if (boss) {
            // The boss's tap asks first whether to take on a foe this far above the player's level.
            AdvanceSeconds(0.5f);
            if (auto* warning = dynamic_cast<CommonSureUICtr*>(QUISingleton::Instance().GetCurTopPanel())) {
                EXPECT_NE(warning->texInfo->text().find("远胜于少年"), std::string::npos) << "the boss's level warning";
            }
        }
        const int wins = winsTaken;
        panels.clear();
        ASSERT_TRUE(PlayTheNode()) << "node " << target->pos.ToString() << " (type "
                                   << static_cast<int>(target->data->EventData->Type) << ") did not come back to the map: top "
                                   << (QUISingleton::Instance().GetCurTopPanel() ? QUISingleton::Instance().GetCurTopPanel()->abname : "-")
                                   << " playing " << Mng().playingNode << " battle "
                                   << static_cast<int>(DreamBattleMng::Instance().GetGameState()) << " map "
                                   << MapSelectUICtr::IsShowing() << " hp " << DreamPlayerMng::Instance().GetCurHp() << "; panels"
                                   << panels << "\n"
                                   << LastLines();
        ASSERT_GT(DreamPlayerMng::Instance().GetCurHp(), 0) << "the walk lost a fight";
        if (fight) {
            ++fights;
            EXPECT_EQ(winsTaken, wins + 1) << "the fight at " << target->pos.ToString() << " ended on its win panel";
        }
        if (boss) {
            bossBeaten = true;
            AdvanceSeconds(1.0f);
            ASSERT_TRUE(target->traNext && target->traNext->gameObject()->activeInHierarchy())
                << "the beaten boss's node shows the exit";
            EXPECT_EQ(target->imgNext->sprite() ? target->imgNext->sprite()->name : "", "nextxiayiceng");
        }
        // The readouts follow their flights, which land 0.8 s after they start.
        AdvanceSeconds(1.5f);
        const auto after = Readouts();
        for (const auto& [k, v] : after)
            if (before.at(k) != v) changed[k] = true;
        // What the readouts show is the run player's state.
        EXPECT_EQ(after.at("food"), std::to_string(DreamPlayerMng::Instance().GetFood()));
        EXPECT_EQ(after.at("gold"), std::to_string(DreamPlayerMng::Instance().GetGold()));
        EXPECT_EQ(after.at("hp"), std::to_string(DreamPlayerMng::Instance().GetCurHp()) + "/" +
                                      std::to_string(DreamPlayerMng::Instance().GetMaxHp()));
        EXPECT_EQ(after.at("power"), std::to_string(DreamPlayerMng::Instance().GetPower()));
        EXPECT_EQ(after.at("title"), Mng().Info->GetDreamName() + "·一层");
    }
    ASSERT_TRUE(FramesUntil([] { return Mng().Info && Mng().Info->CurFloor == 2 && MapSelectUICtr::IsShowing() && !QWaitSerUIMng::Instance().IsShown(); }, 60))
        << "the exit leads to the second floor after " << taps << " taps: " << trace << "\n" << LastLines();
    // The floor reply covers the screen, rebuilds the floor and shows the map again.
    const std::string second = Mng().Info->GetDreamName() + "·二层";
    EXPECT_TRUE(FramesUntil([&] { return Readouts().at("title") == second; }, 30)) << Readouts().at("title");
    EXPECT_TRUE(changed["food"]) << "walking costs food";
    EXPECT_TRUE(changed["hp"] || changed["gold"]) << "fights and events change health or gold";
    EXPECT_TRUE(bossBeaten) << trace;
    EXPECT_GT(fights, 1) << trace;
    EXPECT_GT(cardsDragged, 0) << "the fights were played by dragging cards";
    EXPECT_EQ(missedPresses, 0) << "every end-round press reached its button";
}

TEST_F(MapScreenWalkTest, TheEventStatBarShowsThePaidFoodUntilItsFlightLands) {
    StartAndEnterTheGame();
    EnterRun();
    if (HasFatalFailure()) return;
    MapSelectUICtr* map = MapSelectUICtr::Get();
    ASSERT_TRUE(map);
    MapItemUICtr* target = nullptr;
    for (const auto& [pos, view] : map->dicItem)
        if (view && view->data && view->data->EventData && view->data->EventData->State == eMapEventState::Opened &&
            view->data->EventData->Type != eMapEventType::Fighting && view->data->EventData->Type != eMapEventType::Boss &&
            view->btnEventIcon && view->btnEventIcon->gameObject()->activeInHierarchy())
            target = view.get();
    ASSERT_TRUE(target);
    const int food = DreamPlayerMng::Instance().GetFood();
    const int cost = target->GetCutNum();
    ASSERT_GT(food, cost) << "the sample run starts with food to spend";
    ASSERT_TRUE(TapNode(target));
    Step(1);
    MapCommonUICtr* bar = MapCommonUICtr::GetOpen();
    ASSERT_TRUE(bar) << "the stat bar stands over the event";
    EXPECT_EQ(DreamPlayerMng::Instance().GetFood(), food - cost);
    EXPECT_EQ(bar->TexFood->text(), std::to_string(food)) << "the paid food still shows";
    AdvanceSeconds(2.0f);
    EXPECT_EQ(bar->TexFood->text(), std::to_string(food - cost)) << "until the flight lands";
}

}  // namespace
}  // namespace Velmora::Test
