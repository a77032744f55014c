/*
 * Puts the engine behind the run and home controllers: three view classes turn the controllers'
 * requests into calls on the asset layer, the panel manager and the floating texts, and one
 * install function hands them over. Control flows from DreamMapMng or GameMng into a view, and
 * comes back through the callbacks passed along with each request. The views keep almost no state
 * and look their panels up again on each call, so a closed panel is simply not found. Where a
 * panel cannot be opened, several overrides fall back to their base class or run the continuation
 * at once, so that the run does not wait for a click that cannot come. The install function also
 * wraps two app hooks that were set before it.
 */
#include "app/RunSceneViews.h"

#include <memory>

#include "assets/LoadingMng.h"
#include "assets/QDownHelp.h"
#include "assets/QResourceMng.h"
#include "assets/QLoad.h"
#include "assets/QPoolSingleton.h"
#include "core/AppServices.h"
#include "core/BlackMng.h"
#include "core/CommonPopups.h"
#include "core/QApp.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "display/BattleResultPanels.h"
#include "engine/Log.h"
#include "login/MainMenuUICtr.h"
#include "login/QSDKManager.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapAnim.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/DreamlandSceneView.h"
#include "run/DreamlandUICtr.h"
#include "run/GameMng.h"
#include "run/RunServices.h"
#include "runui/DifficultyPicker.h"
#include "runui/ModeSelect.h"
#include "templates/TplTool.h"
#include "map/events/MapEventUICtr.h"
#include "runui/EndDreamlandUICtr.h"
#include "runui/MapCommonUICtr.h"
#include "runui/MapSelectUICtr.h"

namespace Velmora {

namespace {

// The engine's view of a run. It extends DreamlandSceneView and still calls that base for the run
// window, for an empty map bundle and for the keep-and-retry choice, so a change in the base shows
// through here.
class EngineDreamMapView : public DreamlandSceneView {
public:
    void LoadScenesRes(std::function<void(float)>, std::function<void()> done) override {
        // The progress callback is left unnamed and unused: this step reports only its end,
        // through done.
        QResourceMng::Instance().LoadScenesRes(eSceneType::Dream, done, 2);
    }
    // The run area's map bundle: its scene map stands behind the run's window.
    void LoadMapBundle(const std::string& bundle, std::function<void(float)> progress, std::function<void()> done) override {
        // With no bundle name there is nothing for the asset manager to load, so the base class
        // handles the request and the callbacks. Both branches may move the callbacks because this
        // one returns.
        if (bundle.empty()) return DreamlandSceneView::LoadMapBundle(bundle, std::move(progress), std::move(done));
        QNormalAssetMng::Instance().LoadAssetBundles({bundle}, std::move(progress), std::move(done));
    }
    void LoadPanels(std::function<void(float)> progress, std::function<void()> done) override {
        QUISingleton::Instance().LoadABProgrss(eSceneType::Dream, std::move(progress), std::move(done));
    }
    void HideLoading() override { LoadingMng::Instance().HideLoading(); }
    void ShowToast(const std::string& text) override { QMoveInfoMng::Instance().ShowInfo(text); }
    void ShowApInfo(int amount) override { QMoveInfoMng::Instance().ShowApInfo(amount); }
    void EndPools() override { QPoolSingleton::Instance().End(); }
    // The run window, and the map screen over it.
    void EnterMapSelect() override {
        // The base opens the run window first, so that the map screen lands on top of it. A map
        // that fails to open is only logged, and the run window stays.
        DreamlandSceneView::EnterMapSelect();
        if (!MapSelectUICtr::OpenMap()) Engine::Log::Error("run: no map screen");
    }
    // The map screen follows a rebuilt floor (a new floor picks its path pictures again).
    void RefreshMapPanel() override {
        // Without a map screen nothing happens and floor_ keeps its old value, so the floor change
        // is still noticed by the first refresh that finds a map.
        if (MapSelectUICtr* map = MapSelectUICtr::Get()) {
            // Only a changed floor calls EnterNextFloor. With floor_ at 0 and the run on floor 1,
            // the first refresh calls it and stores 1; a second refresh on floor 1 skips it and
            // goes straight to RefreshInfo.
            if (floor_ != DreamMapMng::Instance().Info->CurFloor) map->EnterNextFloor();
            floor_ = DreamMapMng::Instance().Info->CurFloor;
            // A hidden map is not refreshed, though its floor change above has already been
            // handled.
            if (map->gameObject()->activeInHierarchy()) map->RefreshInfo();
        }
    }
    void UpdateStarInfo() override {
        if (MapSelectUICtr* map = MapSelectUICtr::Get()) map->updateStarInfo();
    }
    // The floor change happens under the black cover.
    void BlackShow() override { BlackMng::Instance().Show(true); }
    void BlackShowHide(std::function<void()> covered, std::function<void()> finished) override {
        BlackMng::Instance().Hide(std::move(covered), std::move(finished));
    }
    void OpenStatBar(int extraFood) override { MapCommonUICtr::OpenInfo(extraFood); }
    void CloseStatBar() override { MapCommonUICtr::CloseInfo(); }
    // The end panel on top closes; the mode panel under it shows again, or the wanted one opens.
    void BackToModePanel(int dreamType, bool wantFaction, int area) override {
        QUISingleton& ui = QUISingleton::Instance();
        ui.ClosePopupPanel(true);
        // Read only after the close above: before it, the top panel would still be the end panel
        // and the checks below would compare the wrong name.
        QUIPanel* top = ui.GetCurTopPanel();
        auto showing = [top](const char* name) { return top && top->Same(name); };
        // The type is tested before the faction flag, so a run of type 7 returns to the conquest
        // panel even if wantFaction is set.
        if (dreamType == 7) {
            if (!showing("DreamModelSelectConquestUICtr")) DreamModelSelectConquestUICtr::ShowInfo();
        } else if (wantFaction) {
            if (!showing("DreamModelSelectChallengeEventUICtr"))
                DreamModelSelectChallengeEventUICtr::ShowInfo(1, false, eChallengeType::Faction);
        } else {
            // Unlike the two branches above, this one calls ShowInfo without looking at what is on
            // top, so the panel gets the area each time.
            DreamModelSelectUICtr::ShowInfo(area, false);
        }
    }

private:
    // The floor that RefreshMapPanel last handled; 0 until the first refresh that finds a map
    // screen.
    int floor_ = 0;
    // The node's event panel from the run's panel group, as a popup without mask, filled with the node.
    void OpenEventPanel(const std::string& panelName, std::shared_ptr<MapItemData> node) override {
        // The cast gives null both when no popup opened and when the opened one is not a
        // MapEventUICtr, so the one check below covers both cases.
        auto* panel = dynamic_cast<MapEventUICtr*>(QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, panelName));
        if (!panel) {
            Engine::Log::Error("run: no event panel " + panelName);
            return;
        }
        panel->UpdateInfo(std::move(node));
        panel->WriteEffectAnim();
    }
    // The end-of-run screen with what the end reply showed; its last confirm runs the continuation.
    void OpenEndPanel(std::shared_ptr<CacheDreamlandMapData> map, std::function<void()> confirm, bool win) override {
        DreamMapMng& m = DreamMapMng::Instance();
        // The panel hands a map to its callback, which the continuation does not need. The lambda
        // holds its own copy of confirm, so the original is still usable in the fallback below.
        auto* panel = EndDreamlandUICtr::Open(map, [confirm](std::shared_ptr<CacheDreamlandMapData>) {
            if (confirm) confirm();
        }, m.lastReward, win, m.shownEvents, m.lastGold, m.isSkipNext);
        if (!panel) {
            // Nobody can confirm a screen that is not there, so the continuation runs right away;
            // otherwise the end of the run would hang here.
            Engine::Log::Error("run: no end-of-run screen; the run ends without it");
            if (confirm) confirm();
        }
    }
    // The result panels; without their templates the battle ends as the headless panels end it.
    void OpenBattleWin(std::shared_ptr<MapItemData> node) override {
        // The node is passed as a copy and not moved, because the fallback below still needs it
        // when the panel does not open.
        if (MapBattleWinUICtr::OpInfo(node, true)) return;
        Engine::Log::Error("run: no win panel, the battle is confirmed at once");
        IDreamMapView::OpenBattleWin(std::move(node));
    }
    void OpenBattleLoser(std::shared_ptr<MapItemData> node) override {
        // The same pattern as the win panel: the node stays valid here until the base class takes
        // it over.
        if (MapBattleLoserUICtr::Open(node)) return;
        Engine::Log::Error("run: no loss panel, the run is settled at once");
        IDreamMapView::OpenBattleLoser(std::move(node));
    }
    void OpenLoserSelect(LoserRetry retry, std::function<void()> leave) override {
        // Both callbacks go in as copies, since a failed open hands the originals to the base
        // class below. Moving them here would leave that fallback with nothing to run.
        if (LoserSelectUICtr::Open(retry, leave)) {
            // The base is told of the choice here too, but with null callbacks, so retry and leave
            // belong to the opened panel and are not given out twice.
            DreamlandSceneView::OpenLoserSelect(nullptr, nullptr);
            return;
        }
        DreamlandSceneView::OpenLoserSelect(std::move(retry), std::move(leave));
    }
};

// The run panels on the panel manager: the map panel counts as open when it is the top panel, gains
// fly into its readouts (into the event stat bar while that is open), and the run reward popup is the
// common one.
class EngineDreamAnimPanels : public IDreamAnimPanels {
public:
    bool MapSelectIsTop() const override {
        // With no panel open the top is null, which counts as the map not being on top.
        QUIPanel* top = QUISingleton::Instance().GetCurTopPanel();
        return top && top->Same("MapSelectUICtr");
    }
    Engine::Transform* GetPlayerProPos(ePlayerProperty type) override {
        MapSelectUICtr* map = MapSelectUICtr::Get();
        // Null when there is no map screen, so a caller has to check the target before it uses it.
        return map ? map->GetPlayerProPos(type) : nullptr;
    }
    Engine::Vector3 GetCurScale(ePlayerProperty type) override {
        MapSelectUICtr* map = MapSelectUICtr::Get();
        // Without a map the scale falls back to one, which leaves sizes unchanged when multiplied
        // in.
        return map ? map->GetCurScale(type) : Engine::Vector3::one();
    }
    // Asks GetOpen, the same source as GetCommonProPos below, so the two agree on whether the bar
    // is there.
    bool MapCommonIsOpen() const override { return MapCommonUICtr::GetOpen() != nullptr; }
    Engine::Transform* GetCommonProPos(ePlayerProperty type) override {
        MapCommonUICtr* bar = MapCommonUICtr::GetOpen();
        return bar ? bar->GetPlayerProPos(type) : nullptr;
    }
    Engine::Vector3 GetCommonScale(ePlayerProperty type) override { return MapCommonUICtr::GetCurScale(type); }
    Engine::Transform* GetEquipButton() override {
        MapSelectUICtr* map = MapSelectUICtr::Get();
        // Both the panel and its button field are checked, because the map can exist without the
        // button being set. The card button below follows the same rule.
        return map && map->btnEquip ? map->btnEquip->transform() : nullptr;
    }
    Engine::Transform* GetCardButton() override {
        MapSelectUICtr* map = MapSelectUICtr::Get();
        return map && map->btnCard ? map->btnCard->transform() : nullptr;
    }
    void DoFadeBars(bool show) override {
        if (MapSelectUICtr* map = MapSelectUICtr::Get()) map->DoFade(show);
    }
    void ShowReward(const std::vector<std::shared_ptr<JsonItemModel>>& items,
                    const std::vector<std::shared_ptr<JsonMapModel>>& maps) override {
        // The popup receives pointers to the caller's lists, not lists of its own, so they must
        // stay alive for the length of the call.
        GetNormalRewardUICtr::DreamShowInfo(&items, &maps);
    }
};

// The engine's view of the Game scene: loading steps, the home screen, dialogs, rewards and the
// way back into the mode panels. It holds no state of its own.
class EngineGameView : public IGameView {
public:
    void LoadScenesRes(std::function<void(float)>, std::function<void()> done) override {
        QResourceMng::Instance().LoadScenesRes(eSceneType::Game, done, 2);
    }
    void LoadTemplates(std::function<void(float)> progress, std::function<void()> done) override {
        TplTool::Instance().StartLoading(std::move(progress), std::move(done));
    }
    void LoadPanels(std::function<void(float)> progress, std::function<void()> done) override {
        QUISingleton::Instance().LoadABProgrss(eSceneType::Game, std::move(progress), std::move(done));
    }
    // The loading screen goes away under the home screen.
    void OpenHome() override {
        // The loading screen is told to hide before the home screen is opened, and the log line
        // comes after both.
        LoadingMng::Instance().HideLoading();
        OpenHomeScreen();
        Engine::Log::Info("GameMng: home screen");
    }
    void ShowToast(const std::string& text) override { QMoveInfoMng::Instance().ShowInfo(text); }
    void ShowConfirm(const std::string& text, const std::string& okText, const std::string& cancelText,
                     std::function<void()> ok) override {
        CommonSureUICtr::ShowInfo(text, okText, std::move(ok), true, cancelText, nullptr, true);
    }
    // The home screen's mail marker; the mail panel is not built.
    void MailArrived() override {
        // When the home screen is not there, or the panel found is of another type, the cast gives
        // null and the marker update is skipped.
        if (auto* home = dynamic_cast<MainMenuUICtr*>(QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr")))
            home->UpdateEmailState();
    }
    void TrackProgressStep(int progress) override {
        static constexpr StandardEventType kSteps[] = {StandardEventType::UnlockedAchievement,
                                                       StandardEventType::LevelAchieved, StandardEventType::Search};
        // Steps count from 1 and the array from 0: step 1 sends UnlockedAchievement, step 2
        // LevelAchieved, step 3 Search. A step such as 0 or 4 sends nothing, and the range check
        // also keeps the index inside the array.
        if (progress >= 1 && progress <= 3) QSDKManager::Instance().TrackStandardEvent(kSteps[progress - 1]);
    }
    // The common reward popup with all four lists; a list it cannot read shows nothing of its own.
    void ShowReward(const Json::Value& items, const Json::Value& maps, const Json::Value& equips,
                    const Json::Value& avatars) override {
        // One generic reader for all four lists: the codec is picked from the type of the list
        // passed in. On Bad the list is emptied, so entries read before the bad one do not show as
        // half a list, and the other lists are unaffected.
        auto read = [](const Json::Value& v, auto& list) {
            if (Json::Codec<std::decay_t<decltype(list)>>::Read(v, list) == Json::ReadStatus::Bad) list.clear();
        };
        PtrList<JsonItemModel> itemList;
        PtrList<JsonMapModel> mapList;
        PtrList<JsonEquipModel> equipList;
        PtrList<JsonAvatarModel> avatarList;
        read(items, itemList);
        read(maps, mapList);
        read(equips, equipList);
        read(avatars, avatarList);
        // The lists are locals of this method, so the pointers are good only until it returns.
        GetNormalRewardUICtr::NormalShowInfo(&itemList, &mapList, &equipList, &avatarList);
    }
    void ShowGoods(const std::vector<std::shared_ptr<JsonItemModel>>& goods) override {
        // The three kinds of reward that are not goods are passed as null and not as empty lists.
        GetNormalRewardUICtr::NormalShowInfo(&goods, nullptr, nullptr, nullptr);
    }
    void ShowNotice(const std::string& text, const std::string& buttonText, std::function<void()> action) override {
        // The dialog pointer is tested first, since SetNoClick can be called only on a dialog that
        // was really opened.
        if (auto* dialog = CommonSureUICtr::ShowInfo(text, buttonText, std::move(action))) dialog->SetNoClick();
    }
    void OpenFloorPicker(int maxFloor, std::function<void(int)> picked) override {
        DreamFloorSelectUICtr::Open(maxFloor, std::move(picked));
    }
    // The mode selection the player came from, first match wins.
    void ResumeModeSelect(const GameData& data) override {
        // The order decides when several marks are set: type 7 wins over isFaction, and isFaction
        // over isPeak. Only the normal panel at the end is given the run area, and its second
        // argument is true only when the player came from the tutorial battle.
        if (data.dreamType == 7) DreamModelSelectConquestUICtr::ShowInfo();
        else if (data.isFaction) DreamModelSelectChallengeEventUICtr::ShowInfo(1, false, eChallengeType::Faction);
        else if (data.isPeak) DreamSpecialModelSelectUICtr::Open();
        else DreamModelSelectUICtr::ShowInfo(data.dreamid, data.preType == eSceneType::TutorialBattling);
    }
};

}  // namespace

// SceneCtr and NetConnectAgain are wrapped around whatever they held before, so other code must
// set those two ahead of this call; setting them later would replace the wrappers. The function is
// meant to run once, as a second call would wrap the wrappers again and a reconnect would call
// OnReconnected twice.
void InstallRunSceneControllers() {
    DreamPlayerMng::Instance().SetMapRun(&DreamMapMng::Instance());
    DreamMapMng::Instance().SetView(std::make_shared<EngineDreamMapView>());
    DreamMapMng::Instance().SetAnimPanels(std::make_shared<EngineDreamAnimPanels>());
    // The run's stat toasts: the effect kind's icon and the amount in the stat's colour.
    RunHooks().ShowIconInfo = [](int kind, int amount, const std::string& colour) {
        QMoveInfoMng::Instance().ShowInfoByColor(kind, amount, colour);
    };
    GameMng::Instance().SetView(std::make_shared<EngineGameView>());
    // Looks for the QApp at the moment of the scene change and not at install time. Without one
    // the request is dropped. Both controllers share this function.
    auto enter = [](eSceneType t, SceneDataPtr d) {
        if (auto* root = Engine::FindObjectOfType<QApp>()) root->EnterScene(t, std::move(d));
    };
    DreamMapHooks().EnterScene = enter;
    GameMngHooks().EnterScene = enter;
    // The content version re-check: only with an update server to ask.
    GameMngHooks().OnlineVersionUrl = [] {
        // rfind with position 0 tests only the start of the string, so it acts as a prefix check:
        // an address beginning with http or https passes, and a plain file path gives an empty
        // string.
        std::string url = QDownHelp::Instance().GetVersionFilePath(true);
        return url.rfind("http", 0) == 0 ? url : std::string();
    };
    GameMngHooks().NeedUpdate = [](const std::string& body) {
        auto online = QVersionInfo::Parse(body);
        // A body that does not parse gives null and answers false, so an unreadable reply never
        // asks for an update.
        return online && QDownHelp::Instance().CheckIsNeedUpdate(online);
    };
    GameMngHooks().QuitGame = [] {
        // The hook is looked up when the player quits, so it may be set after this install; while
        // it is empty, quitting does nothing here.
        if (AppHooks().SdkRealQuitGame) AppHooks().SdkRealQuitGame();
    };
    // Ten million ticks make one second, so 3 seconds become 30,000,000. The LL suffix keeps the
    // product in 64 bits, where a 32-bit one would overflow after 214 seconds.
    DreamMapHooks().ClockTicks = [] { return QApp::GetNowTime(false).SerialSeconds() * 10000000LL; };
    DreamMapHooks().RangeInt = [](int count) { return QTool::RangeInt(count); };
    // The run controller enters a run through GameMng, so the two controllers meet only at this
    // hook.
    DreamMapHooks().RealEnterDreamGate = [](std::shared_ptr<IDreamData> r) { GameMng::Instance().RealEnterDream(std::move(r)); };
    auto& app = AppHooks();
    // Copied before the hook is overwritten; reading app.SceneCtr inside the lambda instead would
    // make it call itself without end.
    auto previous = app.SceneCtr;
    app.SceneCtr = [previous](eSceneType type) -> ISceneCtr* {
        if (type == eSceneType::Game) return &GameMng::Instance();
        if (type == eSceneType::Dream) return &DreamMapMng::Instance();
        return previous ? previous(type) : nullptr;
    };
    app.OnDreaming = [] { return DreamMapMng::Instance().OnDreaming(); };
    // Once the connection is back a lost end reply no longer blocks ending and the run is rebuilt.
    auto connect = app.NetConnectAgain;
    app.NetConnectAgain = [connect](std::function<void(bool)> cb) {
        auto done = [cb = std::move(cb)](bool ok) {
            // The run is told of the connection before the caller's callback, so the callback
            // already finds the run's own reconnect handling started. A failed reconnect skips
            // this and only reports.
            if (ok) DreamMapMng::Instance().OnReconnected();
            if (cb) cb(ok);
        };
        // With no earlier hook nothing can reconnect, so the caller hears a failure at once and is
        // not left waiting.
        if (connect) connect(done);
        else done(false);
    };
    // The run scene window, its background map and the frame lists through the asset layer.
    RegisterRunSceneComponents();
    // A template that is not found becomes an empty ObjectTemplate, so the caller always gets an
    // object by value and never a null pointer.
    RunSceneHooks().LoadGoByPath = [](const std::string& bundle, const std::string& name) {
        auto t = QLoad::LoadGo(bundle, name);
        return t ? *t : Engine::ObjectTemplate{};
    };
    RunSceneHooks().LoadSprites = [](eABType group) { return QLoad::LoadSprites(group); };
    RunSceneHooks().MapBarsFade = [](bool show) { DreamMapMng::Instance().DoFade(show); };
}

}  // namespace Velmora
