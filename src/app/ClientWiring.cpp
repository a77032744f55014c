#include "app/ClientWiring.h"

#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "assets/AssetProviders.h"
#include "assets/QDownHelp.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleRules.h"
#include "battle/BattleServices.h"
#include "battle/SkillModel.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/LeftBAC.h"
#include "battle/DreamBuff.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectHooks.h"
#include "core/AppServices.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/BattleScreenInstall.h"
#include "core/Config.h"
#include "core/Hooks.h"
#include "core/CoreText.h"
#include "core/QApp.h"
#include "core/QTool.h"
#include "core/XLuaMng.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "items/ItemsInstall.h"
#include "heroes/ArmyUICtr.h"
#include "heroes/HeroesInstall.h"
#include "login/HomeServices.h"
#include "login/LoginInstall.h"
#include "runui/MapScreenInstall.h"
#include "map/events/MapEventUICtr.h"
#include "net/NetSettings.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "map/MapServices.h"
#include "player/CardServices.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerServices.h"
#include "templates/TplEnums.h"
#include "templates/TplMap.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"
#include "text/TextInstall.h"
#include "run/RunBattleHooks.h"
#include "run/QSpineMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunHookAdapters.h"
#include "app/CardViewsWiring.h"
#include "app/RunSceneViews.h"
#include "map/events/MapEventRun.h"
#include "run/DreamMapAnim.h"
#include "run/DreamMapMng.h"
#include "run/DreamlandUICtr.h"
#include "run/GameMng.h"
#include "run/RunServices.h"
#include "runui/RunChooseInstall.h"
#include "runui/RunChooseServices.h"
#include "runui/MapScreenServices.h"
#include "runui/RunPages.h"
#include "runui/RunPagesInstall.h"
#include "runui/OptionRowViews.h"
#include "assets/QAudioSingleton.h"
#include "cards/CardLoadMng.h"
#include "core/CommonPopups.h"
#include "core/QMoveInfoMng.h"

namespace Velmora {

namespace {

// QTool's banned-word lists come from the common font group.
class BundleToolAssets : public IQToolAssets {
public:
    std::optional<std::string> LoadCommonFontText(std::string_view name) override {
        return AppHooks().load->LoadTex(eABType::CommonFont, std::string(name));
    }
};

// Star icons by the member name of the quality, from the common sprites of every scene but Login.
class BundleStarSprites : public IQToolStarSprites {
public:
    void ShowStar(Engine::Component* image, eThreeQuationType quality) override {
        static const char* names[] = {"Default", "Blue", "Purple", "Orange", "None"};
        const int q = static_cast<int>(quality);
        auto* img = dynamic_cast<Engine::Image*>(image);
        if (!img || q < 0 || q > 4) return;
        img->SetSprite(AppHooks().load->LoadSprite(eABType::UnlessLoginSpriteCommon, names[q]));
    }
};

// The wait overlay on the UI toolkit: its template from the common group, a real text and a frame
// animator over the common sprites.
class ToolkitWaitOverlayUI : public IWaitOverlayUI {
public:
    Engine::ObjectTemplate LoadTemplate(const std::string& name) override {
        return AppHooks().load->LoadGo(eABType::CommonPrefab, name);
    }
    void SetText(Engine::GameObject* label, const std::string& text) override {
        if (auto* t = label ? label->GetComponent<Engine::Text>() : nullptr) t->SetText(text);
    }
    void StartSpinner(Engine::GameObject* root, Engine::GameObject* image,
                      const std::vector<std::string>& frames) override {
        if (!root) return;
        auto* anim = root->AddComponent<Engine::FrameAnimator>();
        if (image) anim->image = image->GetComponent<Engine::Image>();
        for (const std::string& f : frames) anim->frames.push_back(AppHooks().load->LoadSprite(eABType::CommonSprite, f));
        anim->interval = 0.05f;
        anim->loop = true;
        anim->Play(0);
    }
    void RestartSpinner(Engine::GameObject* root) override {
        if (auto* anim = root ? root->GetComponent<Engine::FrameAnimator>() : nullptr) anim->Play(0);
    }
};

}  // namespace

std::optional<std::pair<int, int>> LocalVersionInfo() {
    const std::string name = "versionInfo.txt";
    std::optional<std::string> text;
    for (const std::string& path : {Engine::Files::PersistentFolder() + "/" + name,
                                    Engine::Files::PlatformFolder(Engine::Application::platform()) + "/" + name}) {
        text = Engine::Files::ReadText(path);
        if (text && !text->empty()) break;
        text.reset();
    }
    if (!text)
        if (auto shipped = Engine::Files::ContentPath(name)) text = Engine::Files::ReadText(*shipped);
    if (!text || text->empty()) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto big = j.find("BigVersion");
    auto small = j.find("SmallVersion");
    if (big == j.end() || small == j.end() || !big->is_number_integer() || !small->is_number_integer())
        return std::nullopt;
    return std::make_pair(big->get<int>(), small->get<int>());
}

void InstallProviders() {
    // ---- texts, with the build configuration as the one source of the region ----
    I18n::SetRegionProvider([] { return Config::Instance().RegionType; });
    InstallTextServices();
    TplSideHooks().Region = [] { return Config::Instance().RegionType; };

    // ---- player data for the templates; the app core for the player data ----
    InstallPlayerTplHooks();
    auto& player = PlayerHooks();
    player.GetNowTimeLong = [] { return QApp::GetNowTimeLong(); };
    player.GetGameType = [] { return QApp::GetGameType(); };
    player.GetUserType = [] { return Config::Instance().UserType; };
    player.IsReviewing = [] { return QApp::IsReviewing(); };

    // ---- the run player for the map, the templates, the player data and the cards ----
    InstallRunPlayerHooks();
    InstallRunBattleHooks();
    InstallFigureProviders();

    // ---- the message layer's settings ----
    auto& net = NetSettings::Get();
    if (const std::string& source = Config::Instance().Source(); !source.empty()) {
        auto text = Engine::Files::ReadText(source);
        nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (j.is_object() && j.contains("SignSalt")) {
            NetSettings::LoadFromJsonText(*text);
        } else {
            Engine::Log::Warning("the build configuration has no signing salt; requests go unsigned");
            if (j.is_object() && j.contains("GiftCodeSalt") && j["GiftCodeSalt"].is_string())
                net.giftCodeSalt = j["GiftCodeSalt"].get<std::string>();
        }
    }
    net.getText = [](std::string_view s) { return I18n::GetText(s); };
    net.playerId = []() -> std::optional<std::string> {
        const auto& record = GamePlayerMng::Instance().model();
        if (!record || record->Id.empty()) return std::nullopt;
        return record->Id;
    };
    // Only the root of the scene "main" (reaching QApp through Instance elsewhere would start a second
    // start-up chain on a new object).
    net.connectAgain = [] {
        if (auto* root = Engine::FindObjectOfType<QApp>()) root->ConnectAgain();
    };
    net.networkCallback = [](const std::string& name, const std::string& msg) {
        XLuaMng::Instance().NetworkCallback(name, msg);
    };
    net.httpUrl = [] { return QApp::GetHttpUrl(); };
    net.gameType = [] { return std::string(EnumName(QApp::GetGameType())); };
    // The content version in use: the downloader's record once the hot update has run.
    net.versionInfo = []() -> std::optional<std::pair<int, int>> {
        if (const auto& v = QDownHelp::Instance().versionInfo) return std::make_pair(v->BigVersion, v->SmallVersion);
        return LocalVersionInfo();
    };
    QWaitSerUIMng::SetUI(std::make_shared<ToolkitWaitOverlayUI>());

    // ---- QTool's assets ----
    QTool::SetAssets(std::make_shared<BundleToolAssets>());
    QTool::SetStarSprites(std::make_shared<BundleStarSprites>());
    QTool::SetImageAlpha({[](Engine::Component* c) {
                              auto* g = dynamic_cast<Engine::Graphic*>(c);
                              return g ? g->alpha() : 0.0f;
                          },
                          [](Engine::Component* c, float a) {
                              if (auto* g = dynamic_cast<Engine::Graphic*>(c)) g->SetAlpha(a);
                          }});

    // ---- the asset layer: loading screen, downloader, cached loads, template bundle, file key ----
    InstallAssetProviders();
    // The Game scene's template loading reads one file per frame of the loop.
    TplTool::Instance().AttachToFrameLoop();

    // ---- the battle's own rules (the battle driver installs the same) ----
    InstallBattleRules();
    // ---- the run for the battle sides ----
    InstallPlayerSideRunHooks();
    // The run-wide buffs of the player's buff strip read the run player and its run.
    DreamBuff::Run().GetExtraBuffStack = [] { return DreamPlayerMng::Instance().GetExtraBuffStack(); };

    // ---- the app core's neighbours ----
    auto& app = AppHooks();
    app.RequireInfo = [](const std::string& name, const NetBody* body, bool wait) {
        if (body) QNetMng::Instance().RequireInfo(name, *body, wait);
        else QNetMng::Instance().RequireInfo(name, wait);
    };
    app.OpEvent = [](const std::string& name, std::function<void(const NetBody&)> handler, bool replace) {
        auto fn = std::make_shared<std::function<void(const NetBody&)>>(std::move(handler));
        QNetMng::Instance().OpEvent(name, NetHandler(fn.get(), "app", [fn](const NetBody& b) { (*fn)(b); }), replace);
    };
    app.OpOwnedEvent = [](const std::string& name, const void* owner, std::function<void(const NetBody&)> handler) {
        QNetMng::Instance().OpEvent(name, NetHandler(owner, "owned", std::move(handler)), false);
    };
    app.RemoveOwnedEvent = [](const std::string& name, const void* owner) {
        QNetMng::Instance().RemoveEvent(name, NetHandler(owner, "owned", {}));
    };
    app.NetConnectAgain = [](std::function<void(bool)> cb) { QNetMng::Instance().ConnectAgain(std::move(cb)); };
    app.IsConnected = [] { return QNetMng::Instance().IsConnected(); };
    app.WaitHide = [] { QWaitSerUIMng::Instance().Hide(); };
    app.GetCheckTips = [](int kind) { return GamePlayerMng::Instance().GetCheckTips(static_cast<eCheckTipsType>(kind)); };
    app.SetCheckTips = [](int kind, bool v) { GamePlayerMng::Instance().SetCheckTips(static_cast<eCheckTipsType>(kind), v); };
    app.PlayerId = [](const JsonPlayerModel& p) { return p.Id; };
    app.ExitGameText = [] { return QLangeage::GetStr(QLangeage::Common_ExitGame); };
    app.MapEffectName = [](int kind) { return MapEventEffectName(static_cast<eMapEventEffectType>(kind)); };
    app.RunPlayerIsMp = [] { return DreamPlayerMng::Instance().GetIsMpFaction(); };
    // A scene load drops the card pools' caches, so cards gained or lost since are drawn.
    app.ClearBattleCache = [] { CardLoadMng::Instance().ClearBattleCache(); };

    // ---- toasts, sounds and the confirm dialog for the run, the map events and the cards ----
    auto toast = [](const std::string& text) { QMoveInfoMng::Instance().ShowInfo(text); };
    RunHooks().ShowInfo = toast;
    MapHooks().ShowInfo = toast;
    RunHooks().PlaySound = [](const std::string& sound, float volume) {
        QAudioSingleton::Instance().PlayEffectAudioByName(sound, volume);
    };
    CardHooks().ShowCheckBoxInfo = [](int kind, const std::string& message, const std::string& button) {
        CommonSureUICtr::ShowCheckBoxInfo(kind, message, button, nullptr);
    };
    // ---- the player's holdings for the map events ----
    MapHooks().HaveGood = [](int itemId) { return GamePlayerMng::Instance().HaveGood(itemId); };
    MapHooks().OwnsWeapon = [](int weaponId) { return GamePlayerMng::Instance().GetWeapon(weaponId) != nullptr; };

    // ---- the battle's own flow, state and music ----
    InstallClientBattleProviders();

    // ---- the map-event panels of the run's object templates ----
    RegisterMapEventComponents();

    // ---- the Game and Dream scene controllers ----
    InstallRunSceneControllers();

    // ---- the battle screen of run battles ----
    InstallBattleScreen();
    InstallHandProviders();
    // ---- the card views and the battle result panels ----
    InstallCardViews();

    // ---- the Login scene, its screens and the platform bridge ----
    InstallLoginProviders();

    // ---- goods, run equipment, weapons and their views ----
    InstallItemsProviders();
    // ---- the heroes and teams: the run's party, the team screens ----
    InstallHeroProviders();
    // The home screen's team button opens the teams panel.
    HomeHooks().OpenArmy = [] { GameArmyUICtr::ShowGameArmyUI(); };
    // ---- the mode panels, the difficulty picker and the start-floor picker ----
    InstallRunChoose();
    // ---- the run's own pages: deck, end of run ----
    InstallRunPages();
    InstallOptionRowViews();
    // The area panel's goals button opens the area's goals and reward tracks.
    RunChooseHooks().OpenDreamlandEvents = [](int area) { RunPages::OpenDreamlandEvents(area); };
    // ---- the run map screen, its node views, the event stat bar ----
    InstallMapScreen();
    // The map screen's buttons and fight nodes open the run's own pages.
    MapScreenHooks().OpenDeckPage = [](int page) {
        if (page == static_cast<int>(eMapCardPageType::BagYingYangShow)) RunPages::OpenDeck();
        else RunPages::OpenCardsPage(static_cast<eMapCardPageType>(page));
    };
    MapScreenHooks().OpenEquipPage = [] { RunPages::OpenEquipPage(); };
    MapScreenHooks().OpenTeamView = [] { RunPages::OpenTeam(); };
    MapScreenHooks().OpenBattlePreview = [](std::shared_ptr<MapItemData> node, bool warning, std::function<void()> then) {
        RunPages::OpenBattlePreview(std::move(node), warning, std::move(then));
    };
}

std::vector<std::string> HookWiringFaults() {
    std::map<std::string_view, std::string_view> pending;
    for (const PendingHook& p : PendingHooks()) pending.emplace(p.name, p.provider);
    std::vector<std::string> faults;
    std::set<std::string_view> registered;
    const auto hooks = Hooks::All();
    for (const Hooks::Info& h : hooks) {
        auto p = pending.find(h.name);
        if (p != pending.end()) registered.insert(p->first);
        const bool atDefault = !h.builtIn && h.atDefault();
        if (p == pending.end()) {
            if (atDefault) faults.push_back(h.name + " is at its default (provider: " + h.provider + ")");
            continue;
        }
        if (!atDefault) faults.push_back(h.name + " is installed: take it off the pending table");
        else if (p->second != h.provider)
            faults.push_back(h.name + " is pending on " + std::string(p->second) + " but declares " + h.provider);
    }
    for (const auto& [name, provider] : pending)
        if (!registered.count(name)) faults.push_back(std::string(name) + " is pending but no such hook is registered");
    return faults;
}

}  // namespace Velmora
