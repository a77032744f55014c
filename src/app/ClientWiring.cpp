#include "app/ClientWiring.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "assets/AssetProviders.h"
#include "assets/QDownHelp.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleCardHooks.h"
#include "battle/BattleServices.h"
#include "battle/SkillModel.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/LeftBAC.h"
#include "battle/DreamBuff.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectHooks.h"
#include "core/AppServices.h"
#include "core/Config.h"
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
#include "login/LoginInstall.h"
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
#include "run/DreamPlayerMng.h"
#include "run/RunHookAdapters.h"
#include "app/RunSceneViews.h"
#include "map/events/MapEventRun.h"
#include "run/DreamMapAnim.h"
#include "run/DreamMapMng.h"
#include "run/DreamlandUICtr.h"
#include "run/GameMng.h"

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

template <class F>
const std::type_info& TypeOf(const F& f) {
    return f.target_type();
}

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

    // ---- the running battle for the cards ----
    InstallBattleCardHooks();
    BuffTool::Install();
    // ---- the run for the battle sides; the skills' handlers and the counter cards ----
    InstallPlayerSideRunHooks();
    InstallSuitRules();
    InstallPetRules();
    // The run-wide buffs of the player's buff strip read the run player and its run.
    auto& dream = DreamBuff::Run();
    dream.GetFoodState = [] { return DreamPlayerMng::Instance().GetFoodState(); };
    dream.GetExtraBuffStack = [] { return DreamPlayerMng::Instance().GetExtraBuffStack(); };
    dream.GetDreamId = [] { return DreamPlayerMng::Instance().MapRun().DreamId(); };
    dream.IsChallengeEvent = [](int kind) { return DreamPlayerMng::Instance().MapRun().IsChallengeEvent(kind); };
    // ---- the card effects for the cards' costs and badges and the display texts ----
    InstallEffectHooks();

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
    app.NetConnectAgain = [](std::function<void(bool)> cb) { QNetMng::Instance().ConnectAgain(std::move(cb)); };
    app.IsConnected = [] { return QNetMng::Instance().IsConnected(); };
    app.WaitHide = [] { QWaitSerUIMng::Instance().Hide(); };
    app.GetCheckTips = [](int kind) { return GamePlayerMng::Instance().GetCheckTips(static_cast<eCheckTipsType>(kind)); };
    app.SetCheckTips = [](int kind, bool v) { GamePlayerMng::Instance().SetCheckTips(static_cast<eCheckTipsType>(kind), v); };
    app.PlayerId = [](const JsonPlayerModel& p) { return p.Id; };
    app.ExitGameText = [] { return QLangeage::GetStr(QLangeage::Common_ExitGame); };
    app.MapEffectName = [](int kind) { return MapEventEffectName(static_cast<eMapEventEffectType>(kind)); };
    app.ExtraPrefabNames = [](eABType group) {
        auto names = XLuaMng::Instance().GetExtraPrefabNames(group);
        return names ? *names : std::vector<std::string>{};
    };

    // ---- the map-event panels of the run's object templates ----
    RegisterMapEventComponents();

    // ---- the Game and Dream scene controllers ----
    InstallRunSceneControllers();

    // ---- the Login scene, its screens and the platform bridge ----
    InstallLoginProviders();
}

std::vector<WiredHook> WiredHooks() {
    auto& app = AppHooks();
    auto& net = NetSettings::Get();
    auto& player = PlayerHooks();
    auto& tpl = TplHooks();
    auto& side = TplSideHooks();
    auto& run = TplRunHooks();
    auto& map = MapHooks();
    auto& cards = CardHooks();
    (void)app;
    return {
        // texts
        {"I18n region", [] { return std::cref(I18n::RegionProviderType()); }},
        {"TplHooks.GetText", [&tpl] { return std::cref(TypeOf(tpl.GetText)); }},
        {"TplHooks.TranHurtTypeToStr", [&tpl] { return std::cref(TypeOf(tpl.TranHurtTypeToStr)); }},
        {"TplRunHooks.CommonGold", [&run] { return std::cref(TypeOf(run.CommonGold)); }},
        {"TplSideHooks.AddQuaColor", [&side] { return std::cref(TypeOf(side.AddQuaColor)); }},
        {"TplSideHooks.Region", [&side] { return std::cref(TypeOf(side.Region)); }},
        // player data for the templates
        {"TplHooks.HaveHero", [&tpl] { return std::cref(TypeOf(tpl.HaveHero)); }},
        {"TplHooks.MakeHeroModel", [&tpl] { return std::cref(TypeOf(tpl.MakeHeroModel)); }},
        {"TplRunHooks.IsHaveCard", [&run] { return std::cref(TypeOf(run.IsHaveCard)); }},
        {"TplSideHooks.GetGoodNum", [&side] { return std::cref(TypeOf(side.GetGoodNum)); }},
        // the app core for the player data
        {"PlayerHooks.GetNowTimeLong", [&player] { return std::cref(TypeOf(player.GetNowTimeLong)); }},
        {"PlayerHooks.GetGameType", [&player] { return std::cref(TypeOf(player.GetGameType)); }},
        {"PlayerHooks.GetUserType", [&player] { return std::cref(TypeOf(player.GetUserType)); }},
        {"PlayerHooks.IsReviewing", [&player] { return std::cref(TypeOf(player.IsReviewing)); }},
        // the run player
        {"MapHooks.HaveRunWeapon", [&map] { return std::cref(TypeOf(map.HaveRunWeapon)); }},
        {"MapHooks.GetAllEquipIds", [&map] { return std::cref(TypeOf(map.GetAllEquipIds)); }},
        {"MapHooks.GetPeakBattleId", [&map] { return std::cref(TypeOf(map.GetPeakBattleId)); }},
        {"MapHooks.GetEquip", [&map] { return std::cref(TypeOf(map.GetEquip)); }},
        {"TplRunHooks.GetAllBag", [&run] { return std::cref(TypeOf(run.GetAllBag)); }},
        {"PlayerHooks.RunHeroIds", [&player] { return std::cref(TypeOf(player.RunHeroIds)); }},
        {"CardHooks.GetHeroFac", [&cards] { return std::cref(TypeOf(cards.GetHeroFac)); }},
        {"CardHooks.HaveAltarEffect", [&cards] { return std::cref(TypeOf(cards.HaveAltarEffect)); }},
        {"CardHooks.getRuneWordValue1", [&cards] { return std::cref(TypeOf(cards.getRuneWordValue1)); }},
        {"BattleHooks.HaveEquipSuit", [] { return std::cref(TypeOf(BattleHooks().HaveEquipSuit)); }},
        // the run for the battle
        {"BattleHooks.GetMapAffixValue", [] { return std::cref(TypeOf(BattleHooks().GetMapAffixValue)); }},
        {"BattleHooks.HaveMapAffixValue", [] { return std::cref(TypeOf(BattleHooks().HaveMapAffixValue)); }},
        {"BattleHooks.GetDreamId", [] { return std::cref(TypeOf(BattleHooks().GetDreamId)); }},
        {"BattleHooks.getRuneWordValue1", [] { return std::cref(TypeOf(BattleHooks().getRuneWordValue1)); }},
        {"DreamBuff.GetFoodState", [] { return std::cref(TypeOf(DreamBuff::Run().GetFoodState)); }},
        {"DreamBuff.GetExtraBuffStack", [] { return std::cref(TypeOf(DreamBuff::Run().GetExtraBuffStack)); }},
        {"DreamBuff.GetDreamId", [] { return std::cref(TypeOf(DreamBuff::Run().GetDreamId)); }},
        {"DreamBuff.IsChallengeEvent", [] { return std::cref(TypeOf(DreamBuff::Run().IsChallengeEvent)); }},
        {"BattleHooks.GetFoodState", [] { return std::cref(TypeOf(BattleHooks().GetFoodState)); }},
        {"BattleHooks.GetExtraBuffStack", [] { return std::cref(TypeOf(BattleHooks().GetExtraBuffStack)); }},
        // the run controller
        {"DreamPlayerMng.MapRun", [] { return std::cref(typeid(DreamPlayerMng::Instance().MapRun())); }},
        {"MapEventHooks.run", [] { return std::cref(typeid(*MapEventHooks().run)); }},
        {"MapHooks.CurrentFloorSeed", [&map] { return std::cref(TypeOf(map.CurrentFloorSeed)); }},
        {"MapHooks.CurrentMapTool", [&map] { return std::cref(TypeOf(map.CurrentMapTool)); }},
        {"MapHooks.RunMapStar", [&map] { return std::cref(TypeOf(map.RunMapStar)); }},
        {"TplRunHooks.Info", [&run] { return std::cref(TypeOf(run.Info)); }},
        {"BattleHooks.getPeakBlessValue", [] { return std::cref(TypeOf(BattleHooks().getPeakBlessValue)); }},
        {"BattleHooks.HaveAltarEffect", [] { return std::cref(TypeOf(BattleHooks().HaveAltarEffect)); }},
        {"RunHooks.Send", [] { return std::cref(TypeOf(RunHooks().Send)); }},
        {"DreamMapMng.view", [] { return std::cref(typeid(DreamMapMng::Instance().View())); }},
        {"DreamMapMng.animPanels", [] { return std::cref(typeid(DreamMapMng::Instance().AnimPanels())); }},
        {"RunHooks.ShowIconInfo", [] { return std::cref(TypeOf(RunHooks().ShowIconInfo)); }},
        {"GameMng.view", [] { return std::cref(typeid(GameMng::Instance().View())); }},
        {"DreamMapHooks.EnterScene", [] { return std::cref(TypeOf(DreamMapHooks().EnterScene)); }},
        {"DreamMapHooks.StartBattle", [] { return std::cref(TypeOf(DreamMapHooks().StartBattle)); }},
        {"DreamMapHooks.SpawnNpcModel", [] { return std::cref(TypeOf(DreamMapHooks().SpawnNpcModel)); }},
        {"BattleHooks.RunInfo", [] { return std::cref(TypeOf(BattleHooks().RunInfo)); }},
        {"BattleHooks.BattleWin", [] { return std::cref(TypeOf(BattleHooks().BattleWin)); }},
        {"BattleHooks.FinishMapEvent", [] { return std::cref(TypeOf(BattleHooks().FinishMapEvent)); }},
        {"BattleHooks.NodeEventType", [] { return std::cref(TypeOf(BattleHooks().NodeEventType)); }},
        {"DreamMapHooks.ClockTicks", [] { return std::cref(TypeOf(DreamMapHooks().ClockTicks)); }},
        {"DreamMapHooks.DailyAffix", [] { return std::cref(TypeOf(DreamMapHooks().DailyAffix)); }},
        {"DreamMapHooks.FactionAffix", [] { return std::cref(TypeOf(DreamMapHooks().FactionAffix)); }},
        {"DreamMapHooks.RegenerateNextAffix", [] { return std::cref(TypeOf(DreamMapHooks().RegenerateNextAffix)); }},
        {"DreamMapHooks.GetSpecialAffix", [] { return std::cref(TypeOf(DreamMapHooks().GetSpecialAffix)); }},
        {"DreamMapHooks.UpdateMapAffix", [] { return std::cref(TypeOf(DreamMapHooks().UpdateMapAffix)); }},
        {"DreamMapHooks.PeakSpecialAffix", [] { return std::cref(TypeOf(DreamMapHooks().PeakSpecialAffix)); }},
        {"GameMngHooks.EnterScene", [] { return std::cref(TypeOf(GameMngHooks().EnterScene)); }},
        {"GameMngHooks.OnlineVersionUrl", [] { return std::cref(TypeOf(GameMngHooks().OnlineVersionUrl)); }},
        {"GameMngHooks.NeedUpdate", [] { return std::cref(TypeOf(GameMngHooks().NeedUpdate)); }},
        {"GameMngHooks.QuitGame", [] { return std::cref(TypeOf(GameMngHooks().QuitGame)); }},
        {"AppHooks.OnDreaming", [] { return std::cref(TypeOf(AppHooks().OnDreaming)); }},
        {"AppHooks.SceneCtr.Dream", [] {
             ISceneCtr* c = AppHooks().SceneCtr(eSceneType::Dream);
             return c ? std::cref(typeid(*c)) : std::cref(typeid(void));
         }},
        {"AppHooks.SceneCtr.Game", [] {
             ISceneCtr* c = AppHooks().SceneCtr(eSceneType::Game);
             return c ? std::cref(typeid(*c)) : std::cref(typeid(void));
         }},
        {"RunSceneHooks.LoadGoByPath", [] { return std::cref(TypeOf(RunSceneHooks().LoadGoByPath)); }},
        {"RunSceneHooks.LoadSprites", [] { return std::cref(TypeOf(RunSceneHooks().LoadSprites)); }},
        {"RunSceneHooks.MapBarsFade", [] { return std::cref(TypeOf(RunSceneHooks().MapBarsFade)); }},
        // the message layer
        {"NetSettings.getText", [&net] { return std::cref(TypeOf(net.getText)); }},
        {"NetSettings.playerId", [&net] { return std::cref(TypeOf(net.playerId)); }},
        {"NetSettings.connectAgain", [&net] { return std::cref(TypeOf(net.connectAgain)); }},
        {"NetSettings.networkCallback", [&net] { return std::cref(TypeOf(net.networkCallback)); }},
        {"NetSettings.httpUrl", [&net] { return std::cref(TypeOf(net.httpUrl)); }},
        {"NetSettings.gameType", [&net] { return std::cref(TypeOf(net.gameType)); }},
        {"NetSettings.versionInfo", [&net] { return std::cref(TypeOf(net.versionInfo)); }},
        {"QWaitSerUIMng.UI", [] { return std::cref(typeid(*QWaitSerUIMng::UI())); }},
        // QTool's assets
        {"QTool.assets", [] {
             auto* a = QTool::GetAssets();
             return a ? std::cref(typeid(*a)) : std::cref(typeid(void));
         }},
        {"QTool.starSprites", [] {
             auto* s = QTool::GetStarSprites();
             return s ? std::cref(typeid(*s)) : std::cref(typeid(void));
         }},
        {"QTool.imageAlpha", [] { return std::cref(TypeOf(QTool::GetImageAlpha().get)); }},
        // the running battle for the cards
        {"CardHooks.GetAnotherCtr", [] { return std::cref(TypeOf(CardHooks().GetAnotherCtr)); }},
        {"CardHooks.LeftHaveSkill", [] { return std::cref(TypeOf(CardHooks().LeftHaveSkill)); }},
        // the card effects
        {"CardHooks.EffectCost", [] { return std::cref(TypeOf(CardHooks().EffectCost)); }},
        {"CardHooks.PowerBadges", [] { return std::cref(TypeOf(CardHooks().PowerBadges)); }},
        {"QLangeage services", [] { return std::cref(typeid(QLangeage::Services())); }},
        {"BattleActorCtr.AddTplBuff", [] { return std::cref(TypeOf(BattleActorCtr::AddTplBuff)); }},
        {"BattleHooks.getRuneWordValue2", [] { return std::cref(TypeOf(BattleHooks().getRuneWordValue2)); }},
        {"BattleHooks.HeroEquipSuits", [] { return std::cref(TypeOf(BattleHooks().HeroEquipSuits)); }},
        {"BattleHooks.GetAutoCard", [] { return std::cref(TypeOf(BattleHooks().GetAutoCard)); }},
        {"SkillModel.DealHandler", [] { return std::cref(TypeOf(SkillModel::DealHandler)); }},
        {"BattleActorCtr.AddPetHook", [] { return std::cref(TypeOf(BattleActorCtr::AddPetHook)); }},
        // the run for the battle's flow
        {"BattleHooks.OnDreaming", [] { return std::cref(TypeOf(BattleHooks().OnDreaming)); }},
        {"BattleHooks.isPeak", [] { return std::cref(TypeOf(BattleHooks().isPeak)); }},
        {"BattleHooks.EndDreamGame", [] { return std::cref(TypeOf(BattleHooks().EndDreamGame)); }},
        {"BattleHooks.BattleWinner", [] { return std::cref(TypeOf(BattleHooks().BattleWinner)); }},
        {"BattleHooks.HaveDreamItem", [] { return std::cref(TypeOf(BattleHooks().HaveDreamItem)); }},
        {"BattleHooks.RemoveDreamItem", [] { return std::cref(TypeOf(BattleHooks().RemoveDreamItem)); }},
        {"BattleHooks.SetCurHp", [] { return std::cref(TypeOf(BattleHooks().SetCurHp)); }},
        {"BattleHooks.GetFightingCount", [] { return std::cref(TypeOf(BattleHooks().GetFightingCount)); }},
        {"BattleHooks.RecordPlayCard", [] { return std::cref(TypeOf(BattleHooks().RecordPlayCard)); }},
        {"BattleHooks.ShowInfo", [] { return std::cref(TypeOf(BattleHooks().ShowInfo)); }},
        {"BattleHooks.SendRequest", [] { return std::cref(TypeOf(BattleHooks().SendRequest)); }},
        {"LeftBAC.MakeSuit", [] { return std::cref(TypeOf(LeftBAC::MakeSuit)); }},
        {"LeftBAC.SuitTrigger", [] { return std::cref(TypeOf(LeftBAC::SuitTrigger)); }},
        // the asset layer
        {"AppHooks.loading", [] { return std::cref(typeid(*AppHooks().loading)); }},
        {"AppHooks.downHelp", [] { return std::cref(typeid(*AppHooks().downHelp)); }},
        {"AppHooks.load", [] { return std::cref(typeid(*AppHooks().load)); }},
        {"AppHooks.SceneCtr", [] {
             ISceneCtr* c = AppHooks().SceneCtr(eSceneType::Login);
             return c ? std::cref(typeid(*c)) : std::cref(typeid(void));
         }},
        {"TplTool.textSource", [] {
             auto* s = TplTool::Instance().TextSource().get();
             return s ? std::cref(typeid(*s)) : std::cref(typeid(void));
         }},
        // the app core's neighbours
        {"AppHooks.RequireInfo", [] { return std::cref(TypeOf(AppHooks().RequireInfo)); }},
        {"AppHooks.OpEvent", [] { return std::cref(TypeOf(AppHooks().OpEvent)); }},
        {"AppHooks.NetConnectAgain", [] { return std::cref(TypeOf(AppHooks().NetConnectAgain)); }},
        {"AppHooks.IsConnected", [] { return std::cref(TypeOf(AppHooks().IsConnected)); }},
        {"AppHooks.WaitHide", [] { return std::cref(TypeOf(AppHooks().WaitHide)); }},
        {"AppHooks.GetCheckTips", [] { return std::cref(TypeOf(AppHooks().GetCheckTips)); }},
        {"AppHooks.SetCheckTips", [] { return std::cref(TypeOf(AppHooks().SetCheckTips)); }},
        {"AppHooks.PlayerId", [] { return std::cref(TypeOf(AppHooks().PlayerId)); }},
        {"AppHooks.ExitGameText", [] { return std::cref(TypeOf(AppHooks().ExitGameText)); }},
        {"AppHooks.MapEffectName", [] { return std::cref(TypeOf(AppHooks().MapEffectName)); }},
        {"AppHooks.ExtraPrefabNames", [] { return std::cref(TypeOf(AppHooks().ExtraPrefabNames)); }},
        // the login controller and the platform bridge
        {"AppHooks.LoginInitGame", [] { return std::cref(TypeOf(AppHooks().LoginInitGame)); }},
        {"AppHooks.LoginGetUserInfo", [] { return std::cref(TypeOf(AppHooks().LoginGetUserInfo)); }},
        {"AppHooks.SdkInit", [] { return std::cref(TypeOf(AppHooks().SdkInit)); }},
        {"AppHooks.SdkStartQuitGame", [] { return std::cref(TypeOf(AppHooks().SdkStartQuitGame)); }},
        {"AppHooks.SdkCanQuitGame", [] { return std::cref(TypeOf(AppHooks().SdkCanQuitGame)); }},
        {"AppHooks.SdkRealQuitGame", [] { return std::cref(TypeOf(AppHooks().SdkRealQuitGame)); }},
    };
}

}  // namespace Velmora
