/*
 * Defines the named screens of a screen run and how the app is brought to each of them. Every
 * screen carries a condition that is asked again and again, about once a frame; it does its
 * clicks, loads and panel openings as it is asked, and answers true when the picture can be taken.
 * Steps runs a list of actions in order, Settled waits for a state to hold, and the To...
 * functions supply the shared first steps that Then extends. Progress is kept inside the condition
 * objects, so a screen is walked through once and does not start over. FindScreen looks a name up
 * in the table, or builds a screen for a single panel template.
 */
#include "app/Screens.h"

#include "app/BattleScreenShots.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/QResourceMng.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "core/QUISingleton.h"
#include "engine/Assets.h"
#include "engine/Automation.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "login/MainMenuUICtr.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplTool.h"
#include "items/EquipItemUICtr.h"
#include "items/EquipModel.h"
#include "run/RunRecords.h"
#include "runui/DifficultyPicker.h"
#include "runui/ModeSelect.h"
#include "app/FigureScreenShots.h"
#include "app/HandScreenShots.h"
#include "app/CardViewShots.h"
#include "app/RunPageShots.h"
#include "app/MapScreenShots.h"

namespace Velmora {

namespace {
// An object that exists but is switched off, itself or through a parent, does not count as
// showing.
bool Showing(std::string_view name) {
    Engine::GameObject* g = Engine::UiAutomation::FindByName(name);
    return g && g->activeInHierarchy();
}
// Answers None until the QApp object exists, so conditions asked very early in the start-up simply
// stay false.
eSceneType CurrentScene() {
    const auto* app = Engine::FindObjectOfType<QApp>();
    return app ? app->GetCurSceneType() : eSceneType::None;
}

// ---- the login screens, shown with sample data (a screen run has no server to ask)

const std::string kUi = "main/UICanvas/UIParent/";

// The login window, its server-list request answered (a screen run's own loopback server serves the
// sample list, see ScreenRunServices.h).
bool AtLoginWindow() {
    // The waiting overlay is checked as well, because the login window already shows while its
    // server-list request is still open.
    return CurrentScene() == eSceneType::Login && !Showing("LoadingUICtr") && Showing("LoginUICtr") &&
           !QWaitSerUIMng::Instance().IsShown();
}

// Steps taken one per frame once each can be (a step answers whether it was), then `settle` frames.
std::function<bool()> Steps(std::vector<std::function<bool()>> steps, int settle = 5) {
    // The position and the frame count live in the closure, which is why it is mutable. With two
    // steps that succeed at once and settle at 5, calls 1 and 2 take the steps, calls 3 to 7 count
    // up to 5, and call 8 is the first to answer true. After that it goes on answering true.
    return [steps = std::move(steps), settle, at = size_t{0}, waited = 0]() mutable {
        if (at < steps.size()) {
            // A step that answers false is called again on the next frame, so a step must be
            // harmless to repeat until it succeeds. Even a successful step ends the call, which
            // leaves the interface a frame to react.
            if (steps[at]()) ++at;
            return false;
        }
        return ++waited > settle;
    };
}

// The clicks and the typing repeat until their target accepts them, so no step needs a fixed
// delay. The user name also waits for the selection panel to show, because the click only asks for
// it.
std::vector<std::function<bool()>> ToServerSelection() {
    return {[] { return AtLoginWindow(); },
            [] { return Engine::UiAutomation::Click(kUi + "LoginUICtr/btnEnter"); },
            [] {
                return Showing("ServerSelectUICtr") &&
                       Engine::UiAutomation::Type(kUi + "ServerSelectUICtr/panel/InputUserName", "sample");
            },
            [] { return Engine::UiAutomation::Type(kUi + "ServerSelectUICtr/panel/InputPwd", "sample-pw"); }};
}

// The settings panel over the Login scene with the sample account's record and the Game scene's bundles.
std::vector<std::function<bool()>> ToSettings() {
    return {[] {
        if (!AtLoginWindow()) return false;
        // The Login scene does not bring the Game scene's bundles with it, so they are requested
        // before the panel that needs them is opened.
        for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Game))
            QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
        const auto path = Engine::Files::ContentPath("player/sample_login.json");
        const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
        // Parsing runs with exceptions off: bad text gives a discarded value, for which is_object
        // is false. A missing file, bad text or a record without LoginRes therefore leaves the
        // player model as it was, and the panel still opens.
        const auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
        if (j.is_object() && j.contains("LoginRes")) GamePlayerMng::Instance().set_model(ReadPlayerFromLogin(j["LoginRes"]));
        // A null panel makes the whole step run again on the next frame, loading and reading
        // included.
        return QUISingleton::Instance().OpenWindow(eABType::GamePrefab, "SettingUICtr") != nullptr;
    }};
}

// The item-info popup over the Login scene with the Game scene's bundles and the sample account: a run
// equipment piece in its upgrade view, or the account's weapon.
std::vector<std::function<bool()>> ToItemInfo(bool weapon) {
    // Shared by the steps and the loader's callback. Each closure holds a copy of the pointer, so
    // all of them see the same flag even though the steps are moved into other vectors.
    auto loaded = std::make_shared<bool>(false);
    return {[loaded] {
                if (!AtLoginWindow()) return false;
                for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Game))
                    QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
                const auto path = Engine::Files::ContentPath("player/sample_login.json");
                const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
                const auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
                if (j.is_object() && j.contains("LoginRes"))
                    GamePlayerMng::Instance().set_model(ReadPlayerFromLogin(j["LoginRes"]));
                // The templates, one file a frame as the Game scene loads them.
                TplTool::Instance().StartLoading(nullptr, [loaded] { *loaded = true; });
                // Done as soon as loading has started; the next step does the waiting. Answering
                // false here would start the template load again on every frame.
                return true;
            },
            [loaded] { return *loaded; },
            [weapon] {
                if (weapon) {
                    auto w = GamePlayerMng::Instance().GetWeapon(1);
                    // Without a weapon in slot 1, for instance because no account was read, the
                    // step keeps waiting and no popup opens.
                    if (!w) return false;
                    EquipItemUIMng::Instance().ShowInfo(w, false, false);
                } else {
                    // A made-up record with fixed values, the seed included, so the popup starts
                    // from the same piece on each run and needs nothing from the account.
                    CacheMapEquip saved;
                    saved.id = 1001;
                    saved.suit = 1;
                    saved.pos = eEquipPos::Helmet;
                    saved.level = 3;
                    saved.seed = 20261229;
                    EquipItemUIMng::Instance().ShowEquipUpgrade(std::make_shared<EquipModel>(saved), [](EquipModel&) {});
                }
                // The step counts only once the popup exists; until then the next frame asks for
                // it again.
                return EquipItemUIMng::Instance().GetUI() != nullptr;
            }};
}

// The teams panel over the Login scene with the sample account's heroes and teams, the templates read.
std::vector<std::function<bool()>> ToTeams() {
    // Two steps: the first starts the loads, the second waits for the templates and only then
    // builds the account and opens the panel.
    auto loaded = std::make_shared<bool>(false);
    return {[loaded] {
                if (!AtLoginWindow()) return false;
                for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Game))
                    QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
                TplTool::Instance().StartLoading(nullptr, [loaded] { *loaded = true; });
                return true;
            },
            [loaded] {
                if (!*loaded) return false;
                const auto path = Engine::Files::ContentPath("player/sample_login.json");
                const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
                const auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
                // Init and not set_model as for the settings: the heroes and teams have to be
                // built here, and that happens after the templates have been read.
                if (j.is_object() && j.contains("LoginRes")) GamePlayerMng::Instance().Init(ReadPlayerFromLogin(j["LoginRes"]));
                return QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, "GameArmyUICtr") != nullptr;
            }};
}

// The home screen over the Login scene with the sample account (a screen run has no server); `allOpen`
// gives every run area its progress, so the secret-realm tab shows.
std::vector<std::function<bool()>> ToHome(bool allOpen = false) {
    // Follows the same start as the other panels, but ends with a step that waits until the home
    // screen really shows, so that clicks added by Then find their buttons.
    auto loaded = std::make_shared<bool>(false);
    return {[loaded] {
                if (!AtLoginWindow()) return false;
                for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Game))
                    QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
                // The templates, as the Game scene's loading reads them.
                TplTool::Instance().StartLoading(nullptr, [loaded] { *loaded = true; });
                return true;
            },
            [allOpen, loaded] {
                if (!*loaded) return false;
                const auto path = Engine::Files::ContentPath("player/sample_login.json");
                const auto text = path ? Engine::Files::ReadText(*path) : std::nullopt;
                auto j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
                // Stricter than the settings and item screens: without a readable LoginRes the
                // step answers false and the home screen is not opened.
                if (!j.is_object() || !j.contains("LoginRes")) return false;
                // Writes entries 1 to 6 straight into the login record, replacing those already
                // there. This must come before ReadPlayerFromLogin, which turns the record into
                // the player model; a later change to the JSON would not reach it.
                if (allOpen)
                    for (int id = 1; id <= 6; ++id)
                        j["LoginRes"]["Player"]["Dreamlands"][std::to_string(id)] = {{"Progress", 10}, {"LimitTime", 0}};
                GamePlayerMng::Instance().set_model(ReadPlayerFromLogin(j["LoginRes"]));
                // The comma operator drops whatever OpenHomeScreen gives back and answers true, so
                // the screen is opened once and the next step checks that it shows.
                return OpenHomeScreen(), true;
            },
            [] { return Showing("MainMenuUICtr"); }};
}

// The home screen with the sample account's heroes and teams built (the mode panels show the team).
std::vector<std::function<bool()>> ToHomeWithTeams() {
    // Builds on ToHome, so the model is already set and the templates are loaded when Init runs on
    // that same model. The step answers true even without a model, so it cannot hold up the
    // screen.
    auto steps = ToHome();
    steps.push_back([] {
        if (auto m = GamePlayerMng::Instance().model()) GamePlayerMng::Instance().Init(m);
        return true;
    });
    return steps;
}

// Appends the extra steps in the order they are written. The list is taken by value, so the
// caller's base steps stay as they were and each screen gets its own copy.
template <class... More>
std::vector<std::function<bool()>> Then(std::vector<std::function<bool()>> first, More... more) {
    (first.push_back(std::move(more)), ...);
    return first;
}
}  // namespace

// Less strict than AtLoginWindow: it asks for neither the login window nor an answered server
// list. A loading screen that does not exist counts as gone.
bool AtLoginScene() {
    const auto* app = Engine::FindObjectOfType<QApp>();
    Engine::GameObject* loading = Engine::UiAutomation::FindByName("LoadingUICtr");
    return app && app->GetCurSceneType() == eSceneType::Login && !(loading && loading->activeInHierarchy());
}

// The condition must hold on calls in a row, since one false answer resets the count. With frames
// at 3, the answers true, true, false, true, true, true count 1, 2, 0, 1, 2, 3, so the sixth call
// is the first to succeed.
std::function<bool()> Settled(std::function<bool()> cond, int frames) {
    return [cond = std::move(cond), frames, held = 0]() mutable {
        held = cond() ? held + 1 : 0;
        return held >= frames;
    };
}

// Built on the first call and kept until the program ends, so references and pointers to its
// entries stay valid. The conditions inside remember their progress, so asking a finished screen
// again does not replay its steps.
const std::vector<ScreenShot>& Screens() {
    static const std::vector<ScreenShot> screens = {
        {"logo", "the logo scene at start-up",
         Settled([] { return Engine::SceneManager::GetActiveScene().name() == "logo"; }, 5)},
        // The start-up download shows it for a frame or two: the first frame it shows is the one.
        {"loading", "the loading screen over the start-up download", [] { return Showing("LoadingUICtr"); }},
        {"login", "the Login scene once its bundles are loaded",
         Settled([] { return CurrentScene() == eSceneType::Login && !Showing("LoadingUICtr"); })},
        {"server_select", "the server selection over the login window, a sample list and a typed account",
         Steps(ToServerSelection())},
        {"server_list", "the server selection's list of all servers",
         Steps(Then(ToServerSelection(), [] {
             // Repeated until the button takes the click; only then do the settle frames begin to
             // count.
             return Engine::UiAutomation::Click(kUi + "ServerSelectUICtr/panel/btnServerSelect");
         }))},
        {"settings", "the settings panel with the sample account (no home screen opens it yet)", Steps(ToSettings())},
        {"settings_rename", "the settings panel's rename popup",
         Steps(Then(ToSettings(), [] { return Engine::UiAutomation::Click(kUi + "SettingUICtr/bg/btnChangeName"); }), 20)},
        {"settings_head", "the settings panel's head-icon popup",
         Steps(Then(ToSettings(), [] { return Engine::UiAutomation::Click(kUi + "SettingUICtr/bg/btnChangeIcon"); }), 60)},
        {"battle_start", "the battle screen at the start of a sample battle against two enemies", BattleAtStart()},
        {"battle_round", "the battle screen in the second round of the sample battle", BattleMidRound()},
        {"home", "the home screen on its run-areas page with the sample account", Steps(ToHome(), 10)},
        {"home_buildings", "the home screen's buildings page",
         Steps(Then(ToHome(), [] { return Engine::UiAutomation::Click(kUi + "MainMenuUICtr/btnChange"); }), 45)},
        {"home_secret", "the home screen's secret-realm page, every run area mastered",
         Steps(Then(ToHome(true), [] { return Engine::UiAutomation::Click(kUi + "MainMenuUICtr/btnMijing"); }), 45)},
        {"home_locked_story", "a locked run area's story line in the dialog box's stand-in",
         Steps(Then(ToHome(), [] { return Engine::UiAutomation::Click(kUi + "MainMenuUICtr/right/huashan"); }), 10)},
        {"gm", "the GM popup of the Dev edition over the home screen",
         Steps(Then(ToHome(), [] {
             // The GM popup belongs to the Dream prefabs, while ToHome loads only the Game scene's
             // bundles, so these are needed as well.
             for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Dream))
                 QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
             return QUISingleton::Instance().OpenPopup(eABType::DreamPrefab, "GMUI", ePopupType::None) != nullptr;
         }), 20)},
        {"item_info_equip", "the item-info popup on a run equipment piece, its next level previewed",
         Steps(ToItemInfo(false), 20)},
        {"item_info_weapon", "the item-info popup on the sample account's weapon", Steps(ToItemInfo(true), 20)},
        {"teams", "the teams panel with the sample account's first team, as the home screen's team button opens it",
         Steps(ToTeams(), 20)},
        {"figure_attack_1", "one attack on the battle screen: every figure stands", FigureAttackAt(-1.0f)},
        {"figure_attack_2", "one attack on the battle screen: arrived before the first enemy, the swing",
         FigureAttackAt(0.5f)},
        {"figure_attack_3", "one attack on the battle screen: the hit lands with its number", FigureAttackAt(0.75f)},
        {"figure_attack_4", "one attack on the battle screen: back in place, the first enemy falls",
         FigureAttackAt(1.6f)},
        {"figure_attack_5", "one attack on the battle screen: the first enemy lies dead", FigureAttackAt(3.0f)},
        {"battle_hand", "the player's hand fanned out at the start of the sample battle", HandAtRest()},
        {"battle_drag", "a card of the hand pulled up past the drag threshold, held", HandDragging()},
        {"battle_select", "a hand selection mode (remove two cards) with one card picked into its bar", HandSelecting()},
        {"battle_formation", "a formation's card in the strip above the hand, before it flies off", HandFormationStrip()},
        {"battle_preview", "the preview of a pressed hand card, open over the battle", HandPreview()},
        {"battle_win", "the battle win panel after its victory animation, a sample fight's gold and experience",
         BattleWinShot()},
        {"battle_loss", "the battle loss panel after a lost teaching battle", BattleLossShot()},
        {"loser_select", "the keep-and-retry panel of a lost run over the run window, its first stage",
         LoserSelectOverTheRun()},
        {"card_detail", "the card detail popup on the sample account's first card", CardDetailShot()},
        {"mode_normal", "the normal-run panel of area 1, opened from the home screen's run areas",
         Steps(Then(ToHomeWithTeams(), [] { return Engine::UiAutomation::Click(kUi + "MainMenuUICtr/right/shaolin"); },
                    [] { return Showing("DreamModelSelectUICtr"); }), 20)},
        {"mode_difficulty", "the difficulty picker of a normal run of area 1",
         Steps(Then(ToHomeWithTeams(), [] { return Engine::UiAutomation::Click(kUi + "MainMenuUICtr/right/shaolin"); },
                    Settled([] { return Showing("DreamModelSelectUICtr"); }, 10),
                    [] { return Engine::UiAutomation::Click(kUi + "DreamModelSelectUICtr/bg/BtnServer"); }), 20)},
        {"mode_challenge", "the challenge panel on its daily tab, with a sample daily record",
         Steps(Then(ToHomeWithTeams(), [] {
             // A null panel keeps the step waiting, and the sample record is handed over only once
             // the panel exists.
             auto* p = DreamModelSelectChallengeEventUICtr::ShowInfo(1, false, eChallengeType::Daily);
             if (!p) return false;
             // The sample goes directly into the panel's reply handler, so the daily tab fills
             // without a request being answered by a server.
             p->GetDailyDreamlandRes({{"DailyDreamland", {{"DreamlandId", 1}, {"Seed", 20261229}, {"Status", 0}}}});
             return true;
         }), 20)},
        {"mode_conquest", "the conquest panel with a sample season (one level cleared)",
         Steps(Then(ToHomeWithTeams(), [] {
             auto* p = DreamModelSelectConquestUICtr::ShowInfo();
             if (!p) return false;
             // 3 days and 5 hours ahead of now, which is 259,200 + 18,000 = 277,200 seconds.
             // Counting from the current time keeps the season open whenever the screen is taken,
             // where a fixed date would run out.
             const std::int64_t end = QApp::GetNowTimeLong() + 3 * 86400 + 5 * 3600;
             p->GetDailyDreamlandRes({{"ConquestDreamlandData", {{"MaxLevel", 1}, {"EndTime", end}, {"TypeId", 1}, {"ConquestBoss", ""}}}});
             return true;
         }), 20)},
        {"mode_peak", "the peak panel with sample best scores",
         Steps(Then(ToHomeWithTeams(), [] {
             auto* p = DreamSpecialModelSelectUICtr::Open();
             if (!p) return false;
             // The two scores become a JSON array, because a brace list whose first element is not
             // a string is never read as a key and its value.
             p->GetPeakDreamlandRes({{"PeakDreamland", {{"MaxStar", 3}, {"MaxNormalScores", {120, 300}}, {"RefreshTime", 1772841600}}}});
             return true;
         }), 20)},
        {"mode_floor", "the start-floor picker offering twelve floors",
         Steps(Then(ToHomeWithTeams(), [] {
             // The floor picker is opened from the home screen here, so the Dream scene's bundles
             // have to be requested first.
             for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Dream))
                 QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
             // The null callback means that a picked floor leads nowhere; the screen only shows
             // the choice.
             return DreamFloorSelectUICtr::Open(12, nullptr) != nullptr;
         }), 20)},
        {"run_end_scores", "the end-of-run screen's scores, revealed, with the sample run's total", RunPageAt("end_scores")},
        {"run_end_goals", "the end-of-run screen's first page of the area's goals", RunPageAt("end_goals")},
        {"run_end_goods", "the end-of-run screen's goods of a lost run", RunPageAt("end_goods")},
        {"run_deck", "the run deck page of a peak run with its deck and reserve tabs", RunPageAt("deck")},
        {"run_deck_remove", "the run deck page choosing a card to forget", RunPageAt("deck_remove")},
        {"run_bless", "the blessing selection before a peak battle", RunPageAt("bless")},
        {"run_preview", "the battle preview of a fight node with its level warning", RunPageAt("preview")},
        {"run_events", "run area 1's goals and reward tracks", RunPageAt("events")},
        {"run_team", "the run's team view with the sample account's first team", RunPageAt("team")},
        {"run_equip", "the run's equipment page at a new run's start", RunPageAt("equip")},
        {"run_map_start", "the run's map screen on the first floor of a normal run, at its start", MapScreenAt(0)},
        {"run_map_half", "the run's map screen with the first nodes walked", MapScreenAt(1)},
        {"run_map_event", "the floor's start altar with its option rows over the run scene", MapScreenAt(2)},
    };
    return screens;
}

namespace {
// The bundles of the first scene that loads this one, so that a panel finds its sprites as it would there.
void LoadWithItsScene(const std::string& bundle) {
    // The order matters for a bundle that several scenes share: Dream is tried first and Login
    // last, and the first match ends the search. If no scene lists the bundle, nothing is loaded
    // here and the caller's own load is the only one.
    for (eSceneType scene : {eSceneType::Dream, eSceneType::Game, eSceneType::Robot, eSceneType::Draw, eSceneType::Login}) {
        const auto types = QResourceMng::GetSceneTypes(scene);
        bool holds = false;
        for (eABType t : types) holds = holds || QResourceMng::AbPath(t) == bundle;
        if (!holds) continue;
        // Loads all bundles of the matching scene and not just the one asked for, since a panel's
        // sprites may lie in a neighbouring bundle.
        for (eABType t : types) Engine::AssetBundles::Load(QResourceMng::AbPath(t));
        return;
    }
}

// A panel template built as it is over the Login scene, for looking at panels no screen reaches yet.
ScreenShot PanelShot(std::string_view arg) {
    // Drops the six characters of the panel: prefix, so this must be called only with a name that
    // has it. The last slash then splits the rest: panel:a/b/Foo gives bundle a/b and template
    // Foo, while panel:Foo gives an empty bundle and template Foo.
    const std::string path(arg.substr(6));
    const size_t cut = path.rfind('/');
    const std::string bundle = cut == std::string::npos ? std::string() : path.substr(0, cut);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // Shared through a pointer, because the condition below is not mutable and its copies must
    // agree that the panel has been built.
    auto built = std::make_shared<bool>(false);
    auto atLogin = [] { return CurrentScene() == eSceneType::Login && !Showing("LoadingUICtr"); };
    return {std::string(arg), "the panel " + path + " built over the Login scene",
            Settled([=] {
                // Until the Login scene is ready nothing is built, and the count in Settled stays
                // at 0.
                if (!atLogin()) return false;
                if (!*built) {
                    *built = true;
                    // Comes before the panel is instantiated, so that its sprites can be found
                    // while it is being built.
                    LoadWithItsScene(bundle);
                    auto b = Engine::AssetBundles::Load(bundle);
                    auto tpl = b ? b->LoadAsset<Engine::ObjectTemplate>(name) : nullptr;
                    // One message covers a missing bundle, a missing template and a failed build.
                    // The flag is already set by then, so the attempt is not repeated, and the
                    // condition still turns true: the picture is taken without the panel.
                    if (!tpl || !Engine::Instantiate(*tpl, QTool::GetUIParent())) {
                        Engine::Log::Error("--screen: no panel template " + Engine::QuoteInput(path));
                    }
                }
                return true;
            })};
}
}  // namespace

// Table names are tried first, then the panel: form; any other name gives null. A pointer into the
// table stays valid for the whole run of the program.
const ScreenShot* FindScreen(std::string_view name) {
    for (const ScreenShot& s : Screens()) {
        if (s.name == name) return &s;
    }
    if (name.rfind("panel:", 0) == 0) {
        // A single slot shared by all panel: lookups. The next such lookup overwrites it, so a
        // caller must be finished with one panel screen before asking for another.
        static ScreenShot panel;
        panel = PanelShot(name);
        return &panel;
    }
    return nullptr;
}

}  // namespace Velmora
