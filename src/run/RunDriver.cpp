#include "run/RunDriver.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/HeadlessBattleScreen.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "map/MapEnums.h"
#include "map/MapEquipGenMng.h"
#include "map/events/MapEventRun.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"
#include "run/RunRecords.h"

namespace Velmora {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The choosers a won battle opens, answered as a player who takes the first offer: the first card or
// equipment piece drawn from the node's seed; a deck page takes nothing.
class DriverChoosers : public IMapEventChoosers {
public:
    int cardsTaken = 0;
    int equipsTaken = 0;
    void RealShowCardInfo(int count, std::int64_t seed, bool high, eMapEventEffectType effectType, const std::string&,
                          bool, CardChosen chosen) override {
        const auto ids = CardLoadMng::Instance().SpawnCardRangeByNum(count, high, seed, static_cast<int>(effectType));
        auto card = ids.empty() ? nullptr : CardLoadMng::Instance().SpawnCard(ids.front());
        if (card) ++cardsTaken;
        if (chosen) chosen(std::move(card));
    }
    void CloseCardFind() override {}
    void RealShowEquipInfo(EquipChosen chosen, std::int64_t seed, int count, int kind) override {
        const auto ids = MapEquipGenMng::Instance().RangeEquip(count, seed,
                                                               kind == 1 ? eEquipmentType::Faction : eEquipmentType::All);
        auto piece = ids.empty() ? nullptr : MapEquipGenMng::Instance().SpawnEquip(ids.front(), seed);
        if (piece) ++equipsTaken;
        if (chosen) chosen(std::move(piece));
    }
    void OpenCardsPage(eMapCardPageType, PageDone done, int) override {
        if (done) done(nullptr, std::string());
    }
    void UpgeadeEquip(bool, EquipDone done) override {
        if (done) done(nullptr, std::string());
    }
};

// The run's panels played at once: an event panel is left as finished on the driver's next step; a won or
// lost battle goes through the win or loss panel's steps, with the driver's choosers answering the win
// panel's choices.
class DriverView : public IDreamMapView {
public:
    std::shared_ptr<MapItemData> pendingEvent;
    int wins = 0;
    int losses = 0;
    std::shared_ptr<DriverChoosers> choosers = std::make_shared<DriverChoosers>();
    void OpenEventPanel(const std::string&, std::shared_ptr<MapItemData> node) override { pendingEvent = std::move(node); }
    void OpenBattleWin(std::shared_ptr<MapItemData> node) override {
        ++wins;
        auto& hook = MapEventHooks().choosers;
        std::shared_ptr<IMapEventChoosers> before = hook;
        hook = choosers;
        IDreamMapView::OpenBattleWin(std::move(node));
        hook = std::move(before);
    }
    void OpenBattleLoser(std::shared_ptr<MapItemData> node) override {
        ++losses;
        IDreamMapView::OpenBattleLoser(std::move(node));
    }
};

// The headless battle screen with the run's loss panel, opened on the frame after the defeat.
class RunBattleScreen : public HeadlessBattleScreen {
public:
    using HeadlessBattleScreen::HeadlessBattleScreen;
    void OpenLoserPanel(const std::shared_ptr<MapItemData>& node) override {
        HeadlessBattleScreen::OpenLoserPanel(node);
        Engine::Delay::Call(0.0f, [node] { DreamMapMng::Instance().View().OpenBattleLoser(node); });
    }
};

// The Game scene's dialogs answered as a player starting a run from its first floor would.
class DriverGameView : public IGameView {
public:
    void ShowConfirm(const std::string&, const std::string&, const std::string&, std::function<void()> ok) override {
        if (ok) ok();
    }
    void OpenFloorPicker(int, std::function<void(int)> picked) override {
        if (picked) picked(1);
    }
};

bool IsOpen(const MapItemData& node) {
    return node.Valid && node.EventData && node.EventData->State == eMapEventState::Opened;
}

}  // namespace

std::string RunOutcome::LogText() const {
    std::string out;
    for (const std::string& line : log) {
        if (!out.empty()) out += "\n";
        out += line;
    }
    return out;
}

std::shared_ptr<MapItemData> RunDriver::NextNode(RunSetup::Nodes nodes, uint32_t draw) {
    MapGenTool* tool = DreamMapMng::Instance().GenTool();
    if (!tool) return nullptr;
    // The open nodes are walked in table order without being gathered: the first, the (draw % count)-th
    // on a second walk, or the first of the least distance to the end (a later node replaces it only when
    // strictly nearer), which is what picking from the gathered list gave.
    const auto& table = tool->DicMapInfo();
    const std::shared_ptr<MapItemData>* pick = nullptr;
    std::size_t count = 0;
    for (const auto& [pos, node] : table)
        if (node && IsOpen(*node)) {
            if (nodes == RunSetup::Nodes::First) return node;
            if (!pick) pick = &node;
            ++count;
        }
    if (!pick) return nullptr;
    if (nodes == RunSetup::Nodes::Random) {
        std::size_t left = draw % count;
        for (const auto& [pos, node] : table)
            if (node && IsOpen(*node) && left-- == 0) return node;
    }
    const auto end = tool->GetEndData();
    if (!end) return *pick;
    auto distance = [&end](const MapItemData& n) { return std::abs(n.Pos.X - end->Pos.X) + std::abs(n.Pos.Y - end->Pos.Y); };
    auto best = distance(**pick);
    for (const auto& [pos, node] : table)
        if (node && IsOpen(*node)) {
            const auto d = distance(*node);
            if (d < best) {
                best = d;
                pick = &node;
            }
        }
    return *pick;
}

RunOutcome RunDriver::Play(const RunSetup& setup) {
    RunOutcome out;
    const auto wall0 = Clock::now();
    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(setup.seed));
    std::shared_ptr<IChoicePolicy> policy = setup.choice;
    if (!policy) {
        if (setup.policy == BattleSetup::Policy::First) policy = std::make_shared<FirstChoicePolicy>();
        else policy = std::make_shared<RandomChoicePolicy>(setup.seed ^ 0x9E3779B9u);
    }
    auto screen = std::make_shared<RunBattleScreen>(policy);
    SetBattleScreen(screen);
    SetBattleView(screen);
    auto view = std::make_shared<DriverView>();
    auto& ctl = DreamMapMng::Instance();
    auto& battle = DreamBattleMng::Instance();
    ctl.SetView(view);
    Engine::SeededRandom nodeDraw(setup.seed ^ 0x85EBCA6Bu);
    const double t0 = Engine::Time::timeAsDouble();

    auto battleOn = [&battle] { return !battle.IsGameState(eBattleState::None); };
    // The battle share is timed over each unbroken stretch of frames stepped while a battle is on: the
    // clock is read when the stretch's first frame starts and when it ends (its battle is off after a
    // frame, or a step does something other than a frame), not around every frame. Between two frames
    // of a stretch the driver only asks the pump, which found nothing, and the loop's due time.
    bool timing = false;
    Clock::time_point fightFrom;
    auto stopTiming = [&] {
        if (!timing) return;
        out.battleWallSeconds += Since(fightFrom);
        timing = false;
    };
    // One step forward: a reply, a left event, or the frames up to the next due time; false when nothing
    // will ever happen (or the game time is used up).
    auto advance = [&]() -> bool {
        if (setup.pump && setup.pump()) {
            stopTiming();
            return true;
        }
        if (view->pendingEvent) {
            stopTiming();
            auto node = std::move(view->pendingEvent);
            view->pendingEvent.reset();
            // An event that goes on after its battle ends that battle first.
            if (battleOn()) battle.ChangeGameState(eBattleState::ExitBattle);
            ctl.FinishMapEvent(node->Pos, eMapEventState::FinishSusNoClick, true);
            return true;
        }
        const double due = Engine::Loop::NextDueIn();
        if (!std::isfinite(due) || Engine::Time::timeAsDouble() - t0 + due > setup.maxSeconds) {
            stopTiming();
            return false;
        }
        if (!timing && battleOn()) {
            timing = true;
            fightFrom = Clock::now();
        }
        Engine::Loop::Step(static_cast<float>(due));
        if (timing && !battleOn()) stopTiming();
        ++out.frames;
        return true;
    };

    GameMng::Instance().SetView(std::make_shared<DriverGameView>());
    if (setup.request) GameMng::Instance().WantStartDream(setup.request);
    while (!(ctl.OnDreaming() && ctl.GenTool()) && advance()) {
    }
    out.entered = ctl.OnDreaming() && ctl.GenTool();
    if (!out.entered) Engine::Log::Error("run driver: the run was not entered");

    bool ending = false;
    const MapItemData* leftEnd = nullptr;  // the end node of the floor last left
    std::shared_ptr<MapItemData> playing;
    int playingFloor = 0;
    bool playingBattle = false;
    int winsBefore = 0;
    auto closeNode = [&] {
        if (!playing) return;
        std::string line = "f" + std::to_string(playingFloor) + " " + playing->Pos.ToString() + " " +
                           (playing->EventData ? MapEventTypeText(playing->EventData->Type) : std::string("?"));
        if (playingBattle) line += view->wins > winsBefore ? " won" : " lost";
        auto& player = DreamPlayerMng::Instance();
        out.hp = player.GetCurHp();
        out.gold = player.GetGold();
        out.level = player.GetLevel();
        out.deckSize = player.GetCardCount();
        line += " hp " + std::to_string(out.hp);
        out.log.push_back(std::move(line));
        playing.reset();
    };
    while (out.entered && ctl.OnDreaming()) {
        const bool over = ending || view->losses > 0;
        const bool busy = (ctl.playingNode && !over) || battleOn() || view->pendingEvent || ctl.isEnding;
        if (busy) {
            if (!advance()) {
                Engine::Log::Error("run driver: the run stopped with nothing left to happen on floor " +
                                   std::to_string(ctl.Info ? ctl.Info->CurFloor : 0));
                break;
            }
            continue;
        }
        if (setup.pump && setup.pump()) continue;
        closeNode();
        if (over) break;
        if (out.nodes >= setup.maxNodes) {
            if (setup.maxNodes > 0)
                Engine::Log::Error("run driver: the run did not end within " + std::to_string(setup.maxNodes) + " nodes");
            break;
        }
        MapGenTool* tool = ctl.GenTool();
        if (tool && tool->GetEndPointOpen()) {
            if (tool->GetEndData().get() == leftEnd) {
                Engine::Log::Error("run driver: the next floor never came");
                break;
            }
            leftEnd = tool->GetEndData().get();
            ++out.floors;
            out.floorMaps.push_back(OpInfoListText(ctl.GetDreamMapData().Ops()));
            out.hp = DreamPlayerMng::Instance().GetCurHp();
            if (ctl.IsWinDream()) {
                ending = out.won = true;
                ctl.EndDreamGame(true, true, -1);
            } else {
                ctl.RequireEnterNextFloor();
            }
            continue;
        }
        auto node = NextNode(setup.nodes, static_cast<uint32_t>(nodeDraw.Range(0, 1 << 30)));
        if (!node) {
            Engine::Log::Error("run driver: no open node on floor " + std::to_string(ctl.Info ? ctl.Info->CurFloor : 0));
            break;
        }
        ++out.nodes;
        playing = node;
        playingFloor = ctl.Info ? ctl.Info->CurFloor : 0;
        winsBefore = view->wins;
        ctl.MapEventClick(node, 0);
        playingBattle = ctl.battleNode;
        if (playingBattle) ++out.battles;
    }
    stopTiming();
    closeNode();
    out.battlesWon = view->wins;
    out.cardsTaken = view->choosers->cardsTaken;
    out.equipsTaken = view->choosers->equipsTaken;

    out.battlesLost = view->losses;
    out.ended = (ending || view->losses > 0) && !ctl.OnDreaming();
    if (battleOn()) battle.End(true);
    // The ended sides go at the end of a frame.
    Engine::Loop::Step(0.0f);
    out.seconds = Engine::Time::timeAsDouble() - t0;
    ctl.SetView(nullptr);
    GameMng::Instance().SetView(nullptr);
    SetBattleScreen(nullptr);
    SetBattleView(nullptr);
    out.wallSeconds = Since(wall0);
    return out;
}

}  // namespace Velmora
