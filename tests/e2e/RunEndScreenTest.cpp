// A run ended through the client as it starts (its own wiring over the shipped content, the login screens
// against the local game server): the player leaves the run, the server's end reply opens the end-of-run
// screen, and its pages, pressed through as a person does, lead back to the home screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ClientHooksReset.h"
#include "LocalClientFixture.h"
#include "app/ClientWiring.h"
#include "battle/BattleServices.h"
#include "templates/TplDream.h"
#include "battle/BattleScreen.h"
#include "battle/DreamBattleMng.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleResultPanels.h"
#include "display/BattleScreenInstall.h"
#include "core/QApp.h"
#include "core/QUISingleton.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "login/LoginMng.h"
#include "login/LoginUICtr.h"
#include "map/MapGenTool.h"
#include "map/events/MapEventMoreUICtr.h"
#include "map/events/MapEventUICtr.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "run/DreamInfo.h"
#include "run/DreamlandUICtr.h"
#include "run/DreamMapMng.h"
#include "run/GameMng.h"
#include "run/DreamPlayerMng.h"
#include "runui/EndDreamlandUICtr.h"
#include "runui/ModeSelect.h"
#include "core/CommonPopups.h"
#include "runui/MapSelectUICtr.h"
#include "map/MapItemData.h"
#include "server/LocalServer.h"

namespace Velmora::Test {
namespace {

DreamMapMng& Mng() { return DreamMapMng::Instance(); }

class RunEndScreenTest : public LocalClientFixture {
protected:
    RunEndScreenTest() { waitSeconds = 30; }
    void TearDown() override {
        SetBattleScreen(nullptr);
        SetBattleView(nullptr);
        LocalClientFixture::TearDown();
    }
    static QApp* Root() { return Engine::FindObjectOfType<QApp>(); }
    // From a run's end: the end-of-run screen's pages pressed through once each reveal has ended, an event
    // panel over it answered, the try-again question left, up to the home screen. Gives the pages seen.
    std::vector<int> PressThroughToHome() {
        std::vector<int> pages;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < end &&
               !(Root()->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen)) {
            AdvanceSeconds(0.3f);
            QUIPanel* top = QUISingleton::Instance().GetCurTopPanel();
            if (auto* event = dynamic_cast<MapEventUICtr*>(top); event && event->GetGo("btnOne")) {
                AdvanceSeconds(3.0f);
                EXPECT_TRUE(Engine::UiAutomation::Click(PathOf(event->GetGo("btnOne"))));
                continue;
            }
            if (top && top->Same("LoserSelectUICtr")) {
                for (const char* leave : {"btnExit", "btnTwo"}) {
                    Engine::GameObject* b = top->GetGo(leave);
                    if (b && b->activeInHierarchy()) {
                        EXPECT_TRUE(Engine::UiAutomation::Click(PathOf(b)));
                        break;
                    }
                }
                continue;
            }
            EndDreamlandUICtr* screen = EndScreen();
            if (screen && !screen->finished && screen->btnSure->gameObject()->activeInHierarchy()) {
                pages.push_back(screen->curInfo);
                EXPECT_TRUE(Engine::UiAutomation::Click(PathOf(screen->btnSure->gameObject())));
                Step(2);
            }
        }
        return pages;
    }
    // Each page is left by its button once its reveal has ended, as a person presses it.
    void PressThroughTheEndScreen(Engine::Ref<EndDreamlandUICtr>& screen, std::vector<int>& pages) {
        for (int page = 0; page < 20 && screen && !screen->finished; ++page) {
            ASSERT_TRUE(FramesUntil([] { return !EndScreen() || EndScreen()->btnSure->gameObject()->activeInHierarchy(); }));
            if (!EndScreen()) break;
            // An event panel that opened over the screen (the companion's talk of a first run) is read and
            // answered first, as a person does.
            if (auto* event = dynamic_cast<MapEventUICtr*>(QUISingleton::Instance().GetCurTopPanel()); event && event->GetGo("btnOne")) {
                AdvanceSeconds(3.0f);
                ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(event->GetGo("btnOne"))));
                Step(2);
                --page;
                continue;
            }
            pages.push_back(EndScreen()->curInfo);
            AdvanceSeconds(0.3f);
            ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(EndScreen()->btnSure->gameObject())))
                << PathOf(EndScreen()->btnSure->gameObject()) << " top "
                << (QUISingleton::Instance().GetCurTopPanel() ? QUISingleton::Instance().GetCurTopPanel()->abname : "-");
            Step(2);
        }
    }
    std::string LastLines() const {
        std::string out;
        const auto lines = log.Texts();
        for (size_t i = lines.size() > 25 ? lines.size() - 25 : 0; i < lines.size(); ++i) out += lines[i] + "\n";
        return out;
    }
    static EndDreamlandUICtr* EndScreen() {
        auto* p = dynamic_cast<EndDreamlandUICtr*>(QUISingleton::Instance().GetUI(eABType::DreamAndGamePrefab, "EndDreamlandUICtr"));
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    }
};

TEST_F(RunEndScreenTest, ALeftRunShowsItsEndScreenWhoseLastPageLeadsHome) {
    StartAndEnterTheGame();
    if (HasFatalFailure()) return;
    EnterRun();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(dynamic_cast<MapGuideHuoBanUICtr*>(TopEventPanel())) << "the companions' talk was answered";
    // The player leaves the run (the map panel's leave button asks the same of the run controller).
    Mng().EndDreamGame(false, true, 1);
    ASSERT_TRUE(FramesUntil([] { return EndScreen() != nullptr; })) << "the server's end reply opens the screen";
    Engine::Ref<EndDreamlandUICtr> screen(EndScreen());
    EXPECT_EQ(screen->curInfo, 1);
    EXPECT_EQ(screen->scores[8]->texName->text(), "总分");
    std::vector<int> pages;
    PressThroughTheEndScreen(screen, pages);
    if (HasFatalFailure()) return;
    // The last page's press ran the continuation (which may already have left the run scene).
    ASSERT_TRUE(!screen || screen->finished) << "pages " << pages.size();
    EXPECT_FALSE(pages.empty());
    // A lost normal run then asks whether to try again: the player leaves the run.
    bool offered = false;
    for (int i = 0; i < 40 && Root()->GetCurSceneType() == eSceneType::Dream; ++i) {
        AdvanceSeconds(0.5f);
        QUIPanel* top = QUISingleton::Instance().GetCurTopPanel();
        if (!top || !top->Same("LoserSelectUICtr")) continue;
        if (!offered) {
            // The offer stands over the run window with the area's scene and the sweeper, not the map.
            offered = true;
            ASSERT_TRUE(Mng().DreamlandUICtr);
            EXPECT_TRUE(Mng().DreamlandUICtr->MapCtr()) << "the run area's scene is loaded behind the window";
            EXPECT_TRUE(Mng().saodisheng);
            EXPECT_FALSE(MapSelectUICtr::IsShowing());
        }
        for (const char* leave : {"btnExit", "btnTwo"}) {
            Engine::GameObject* b = top->GetGo(leave);
            if (b && b->activeInHierarchy()) {
                EXPECT_TRUE(Engine::UiAutomation::Click(PathOf(b)));
                break;
            }
        }
    }
    EXPECT_TRUE(offered) << "a lost normal run offers a retry";
    ASSERT_TRUE(FramesUntil([] { return Root()->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen; }))
        << "back on the home screen; scene " << static_cast<int>(Root()->GetCurSceneType()) << "\n" << [this] {
               std::string out;
               const auto lines = log.Texts();
               for (size_t i = lines.size() > 25 ? lines.size() - 25 : 0; i < lines.size(); ++i) out += lines[i] + "\n";
               return out;
           }();
    EXPECT_FALSE(GamePlayerMng::Instance().GetDreamlandMap(1)) << "the stored run is gone";
    EXPECT_FALSE(GamePlayerMng::Instance().GetDreamlandPlayer(1));
}

TEST_F(RunEndScreenTest, AStoredRunEndedFromTheHomeScreenLeadsBackToTheAreasPanel) {
    StartAndEnterTheGame();
    if (HasFatalFailure()) return;
    EnterRun();
    if (HasFatalFailure()) return;
    // The player goes home with the run still stored.
    DreamMapHooks().EnterScene(eSceneType::Game, std::make_shared<GameData>());
    ASSERT_TRUE(FramesUntil([] { return Root()->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen; }));
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    ASSERT_TRUE(GamePlayerMng::Instance().GetDreamlandMap(1));
    // The first area's button asks whether to go on with the stored run or end it: the player ends it.
    auto* home = QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr");
    ASSERT_TRUE(home);
    ASSERT_TRUE(Press(home, "shaolin"));
    CommonSureUICtr* dialog = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        dialog = dynamic_cast<CommonSureUICtr*>(QUISingleton::Instance().GetUI(eABType::CommonPrefab, "CommonSureUICtr"));
        return dialog && dialog->gameObject()->activeInHierarchy();
    })) << "the stored run's question";
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(Press(dialog, "BtnTwo")) << dialog->texInfo->text();
    ASSERT_TRUE(FramesUntil([] { return EndScreen() != nullptr; })) << "the server's end reply opens the screen\n" << LastLines();
    Engine::Ref<EndDreamlandUICtr> screen(EndScreen());
    std::vector<int> pages;
    PressThroughTheEndScreen(screen, pages);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(!screen || screen->finished) << "pages " << pages.size();
    // The end screen is gone and the area's own panel shows, still in the Game scene.
    ASSERT_TRUE(FramesUntil([] {
        auto* panel = dynamic_cast<DreamModelSelectUICtr*>(QUISingleton::Instance().GetUI(eABType::GamePrefab, "DreamModelSelectUICtr"));
        return panel && panel->gameObject()->activeInHierarchy() && !EndScreen();
    })) << "the area's panel\n" << LastLines();
    auto* panel = dynamic_cast<DreamModelSelectUICtr*>(QUISingleton::Instance().GetCurTopPanel());
    ASSERT_TRUE(panel) << (QUISingleton::Instance().GetCurTopPanel() ? QUISingleton::Instance().GetCurTopPanel()->abname : "-");
    EXPECT_EQ(panel->texDreamName->text(), "少林");
    EXPECT_EQ(Root()->GetCurSceneType(), eSceneType::Game);
    EXPECT_FALSE(GamePlayerMng::Instance().GetDreamlandMap(1)) << "the stored run is gone";
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// A person enters a run, taps the floor's first fight, enters it from its preview and only ends rounds until
// the fight is lost; the loss panel's "结算" ends the run, whose end-of-run screen is pressed through back home.
// The party enters with its full 330 HP and each enemy blow takes 4, so the loss comes after some
// 55 ended rounds, every press reaching BtnEndRound; the frames run faster than the clock, so the whole test
// takes only a few seconds of wall time.
TEST_F(RunEndScreenTest, ARunLostInItsFirstFightEndsOnItsEndScreenAndGoesHome) {
    waitSeconds = 240;
    StartAndEnterTheGame();
    if (HasFatalFailure()) return;
    EnterRun();
    if (HasFatalFailure()) return;
    // The floor starts at its altar: the person takes the first blessing it offers.
    auto altars = OpenNodes([](eMapEventType t) { return t == eMapEventType::Altar; });
    ASSERT_FALSE(altars.empty()) << "the floor starts with its altar";
    ClickNode(altars.front());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FramesUntil([] { return TopEventPanel() != nullptr; })) << "the altar's panel opens";
    AdvanceSeconds(3.0f);
    MapSelectItemUICtr* row = nullptr;
    for (const auto& r : TopEventPanel()->arrayUICtr)
        if (r && r->gameObject()->activeInHierarchy() && r->data && r->btnBottom &&
            static_cast<int>(r->data->EffectType) >= static_cast<int>(eMapEventEffectType::SuckBlood) &&
            static_cast<int>(r->data->EffectType) <= static_cast<int>(eMapEventEffectType::AllMapHalfOpen)) {
            row = r.get();
            break;
        }
    ASSERT_TRUE(row) << "a blessing the run keeps";
    ASSERT_TRUE(Engine::UiAutomation::Click(PathOf(row->btnBottom->gameObject())));
    const auto altar = altars.front();
    ASSERT_TRUE(FramesUntil([&] {
        return altar->EventData->State != eMapEventState::Opened && !Mng().playingNode && MapSelectUICtr::IsShowing() &&
               !QWaitSerUIMng::Instance().IsShown();
    }, 30)) << LastLines();
    AdvanceSeconds(1.0f);
    auto fights = OpenNodes([](eMapEventType t) { return t == eMapEventType::Fighting || t == eMapEventType::RangeHero; });
    std::string open;
    for (const auto& n : OpenNodes([](eMapEventType) { return true; }))
        open += n->Pos.ToString() + ":" + std::to_string(static_cast<int>(n->EventData->Type)) + " ";
    ASSERT_FALSE(fights.empty()) << "the first floor opens on a fight; open " << open;
    ClickNode(fights.front());
    if (HasFatalFailure()) return;
    auto top = [] { return QUISingleton::Instance().GetCurTopPanel(); };
    ASSERT_TRUE(FramesUntil([&] { return top() && top()->Same("DreamlandBattlePreviewUICtr"); }, 30))
        << "the fight's preview opens; top " << (top() ? top()->abname : "-");
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(Press(top(), "BtnEnter"));
    auto& battle = DreamBattleMng::Instance();
    ASSERT_TRUE(FramesUntil([&] { return !battle.IsGameState(eBattleState::None); }, 30)) << "the fight starts";
    auto* screen = dynamic_cast<MapBattlingScreen*>(&BattleScreen());
    ASSERT_TRUE(screen) << "the client's own battle screen plays the fight";
    // The player ends every round without playing a card, once the hand has settled.
    int rounds = 0;
    auto loser = [] {
        auto* p = dynamic_cast<MapBattleLoserUICtr*>(QUISingleton::Instance().GetCurTopPanel());
        return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
    };
    ASSERT_TRUE(FramesUntil([&] {
        if (loser()) return true;
        BattleActorLeftUICtr* hand = screen->Hand();
        if (!hand || !battle.IsGameState(eBattleState::LeftCtr) || hand->dealRunning || !hand->listMove.empty() ||
            !hand->btnEndRound || !hand->btnEndRound->gameObject()->activeInHierarchy())
            return false;
        AdvanceSeconds(0.3f);
        if (battle.IsGameState(eBattleState::LeftCtr) && Engine::UiAutomation::Click(PathOf(hand->btnEndRound->gameObject())))
            ++rounds;
        return false;
    })) << "the fight is lost after " << rounds << " rounds; state " << static_cast<int>(battle.GetGameState()) << "\n"
        << LastLines();
    EXPECT_EQ(DreamPlayerMng::Instance().GetCurHp(), 0) << "the fight was lost after " << rounds << " rounds ended";
    MapBattleLoserUICtr* panel = loser();
    AdvanceSeconds(1.0f);
    ASSERT_TRUE(FramesUntil([] { return !QWaitSerUIMng::Instance().IsShown(); }));
    EXPECT_EQ(panel->texTwo->text(), "结算");
    ASSERT_TRUE(Press(panel, "BtnTwo"));
    ASSERT_TRUE(FramesUntil([] { return EndScreen() != nullptr; }, 60)) << "the run's end opens its end screen\n" << LastLines();
    EXPECT_EQ(EndScreen()->curInfo, 1);
    const std::vector<int> pages = PressThroughToHome();
    EXPECT_FALSE(pages.empty());
    ASSERT_TRUE(Root()->GetCurSceneType() == eSceneType::Game && GameMng::Instance().homeOpen)
        << "back on the home screen; scene " << static_cast<int>(Root()->GetCurSceneType()) << "\n" << LastLines();
    EXPECT_FALSE(GamePlayerMng::Instance().GetDreamlandMap(1)) << "the stored run is gone";
    EXPECT_FALSE(GamePlayerMng::Instance().GetDreamlandPlayer(1));
}

}  // namespace
}  // namespace Velmora::Test
