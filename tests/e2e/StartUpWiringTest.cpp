// Starts the client in-process from the logo scene to the Login scene and checks that every neighbour
// hook with a real provider in this build holds that provider, not its neutral default.
#include <map>
#include <string>
#include <typeindex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/ClientWiring.h"
#include "assets/LoadingMng.h"
#include "assets/QDownHelp.h"
#include "assets/QFileSystem.h"
#include "assets/QResourceMng.h"
#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Hooks.h"
#include "core/CoreText.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleFanZhiCounter.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/SkillModel.h"
#include "battle/LeftBAC.h"
#include "battle/DreamBuff.h"
#include "core/QApp.h"
#include "display/BattleScreenInstall.h"
#include "core/QTool.h"
#include "engine/Assets.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Particles.h"
#include "engine/Scene.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"
#include "net/NetSettings.h"
#include "map/MapServices.h"
#include "net/QWaitSerUIMng.h"
#include "player/CardServices.h"
#include "player/PlayerServices.h"
#include "support/EngineFixture.h"
#include "ClientHooksReset.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"
#include "map/events/MapEventRun.h"
#include "run/DreamMapMng.h"
#include "run/DreamlandUICtr.h"
#include "run/DreamPlayerMng.h"
#include "run/GameMng.h"

namespace Velmora {
namespace {

// Hooks are process-wide state, so the fixture puts them back to their defaults both before and
// after each test, and no test sees what another one installed. SetUp does not start the client:
// each test calls StartClient itself, which leaves room to set a configuration or a bundle folder
// first.
class StartUpWiringTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetHooks();
    }
    // The hooks go back while the engine fixture still stands, the reverse of the order in SetUp.
    void TearDown() override {
        ResetHooks();
        EngineFixture::TearDown();
    }
    // Every hook back to its neutral default.
    static void ResetHooks() { Velmora::Test::ResetClientHooks(); }
    // Scenes and providers have to be in place before the logo scene loads, because loading it
    // sets the start-up going. The 1.6 seconds are stepped by the fixture and are enough for the
    // log to show LoginMng.Enter, which several tests assert before they look further.
    void StartClient() {
        RegisterAppScenes();
        InstallProviders();
        Engine::SceneManager::LoadScene("logo");
        AdvanceSeconds(1.6f);
    }
};

// Panels are looked up by name as plain strings, so a renamed or dropped registration shows up
// here and not in the build. The name is streamed into the failure to tell which one is gone.
TEST_F(StartUpWiringTest, MapEventPanelsAreRegistered) {
    StartClient();
    for (const char* name : {"MapEventCommonUICtr", "MapEventTentUICtr", "MapSelectItemUICtr", "BattleFindCardUICtr",
                             "SelectEquipUICtr", "UpgradeUICtr", "MapEventTreasureBoxUICtr", "DreamSpecialUICtr",
                             "MapGuideHuoBanUICtr"})
        EXPECT_TRUE(Engine::ComponentRegistry::Has(name)) << name;
}

// A run panel needs two things: its component registered under its name and, for the two names in
// the second loop, a template of the same name in the dream/prefab bundle.
TEST_F(StartUpWiringTest, RunScenePanelsAreRegisteredAndShipped) {
    StartClient();
    for (const char* name : {"DreamlandUICtr", "DreamConMapUICtr", "ConquestBossUICtr", "QMoveAnim"})
        EXPECT_TRUE(Engine::ComponentRegistry::Has(name)) << name;
    auto bundle = Engine::AssetBundles::Load("dream/prefab");
    // A missing bundle ends the test here, before the loop would use the empty pointer.
    ASSERT_TRUE(bundle);
    for (const char* name : {"DreamlandUICtr", "ConquestBossUICtr"})
        EXPECT_TRUE(bundle->LoadAsset<Engine::ObjectTemplate>(name)) << name;
}

TEST_F(StartUpWiringTest, EveryHookIsInstalledOrPending) {
    StartClient();
    // The hooks are judged only once the login scene was entered; a start-up that stopped halfway
    // would otherwise be reported as wiring faults.
    ASSERT_TRUE(log.Contains("LoginMng.Enter"));
    // Each fault becomes its own failure, so one run lists all of them instead of stopping at the
    // first.
    for (const std::string& fault : HookWiringFaults()) ADD_FAILURE() << fault;
}

// Needs no started client: it reads only what the registry says about each hook, its provider and
// owner folder, and holds both against the fixed set. A new source folder that owns or provides
// hooks has to be added to that set.
TEST_F(StartUpWiringTest, EveryHookNamesAFolderThatProvidesIt) {
    const std::set<std::string> folders = {"core",  "templates", "text",   "net",    "assets", "player", "cards",
                                           "battle", "map",      "run",    "display", "runui", "login",  "heroes",
                                           "growth", "items",    "commerce", "guide", "mech",   "sect",   "app"};
    const auto hooks = Hooks::All();
    // The loop below passes trivially on an empty or shortened list, so a lower bound on the count
    // is checked first.
    EXPECT_GT(hooks.size(), 300u) << "the registry lost the hooks of whole structs";
    for (const Hooks::Info& h : hooks) {
        EXPECT_TRUE(folders.count(h.provider)) << h.name << " names provider " << h.provider;
        EXPECT_TRUE(folders.count(h.owner)) << h.name << " has no owner folder";
    }
}

TEST_F(StartUpWiringTest, CounterCardsAreArmedWithTheirRules) {
    StartClient();
    const auto counter = BACTriggerCtr::FanZhiFactory();
    // The cast gives null both for a factory that returns nothing and for one that still makes the
    // plain BattleFanZhiCtr, so either case fails.
    EXPECT_NE(dynamic_cast<BattleFanZhiCounter*>(counter.get()), nullptr);
    // The factory is a static that outlives the test, so a maker of the plain counter is put back
    // by hand. The check above is an EXPECT, which lets this line run even when it fails.
    BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
}

TEST_F(StartUpWiringTest, AProviderRemovedAfterStartUpIsCaught) {
    StartClient();
    // With no faults to begin with, every name found below comes from the two resets that follow.
    ASSERT_TRUE(HookWiringFaults().empty());
    // The side tables' text and player providers go back to their defaults; so does the http address.
    ResetTplSideServices();
    NetSettings::Get().httpUrl = nullptr;
    std::vector<std::string> faults = HookWiringFaults();
    std::vector<std::string> names;
    // A fault's text begins with the hook's name and a space, and only the part before that space
    // is kept. A text without a space would be kept whole.
    for (const std::string& f : faults) names.push_back(f.substr(0, f.find(' ')));
    // The match is exact in both directions: a reset hook that goes unreported fails, and so does
    // an unrelated hook that is reported. The order of the faults does not matter.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre(
                           "NetSettings.httpUrl", "TplSideHooks.AddQuaColor", "TplSideHooks.BuyConquestItemCount",
                           "TplSideHooks.GetGoodNum", "TplSideHooks.GetHeroSameQualityAvatarNum", "TplSideHooks.HaveHero",
                           "TplSideHooks.HeroCardName", "TplSideHooks.HeroCurIsJueXingSkin",
                           "TplSideHooks.HeroUltimateLevel", "TplSideHooks.IsHaveWeapon", "TplSideHooks.MapHart",
                           "TplSideHooks.OwnedCardStar", "TplSideHooks.Region", "TplSideHooks.TranPlayerPropertyToStr"));
}

TEST_F(StartUpWiringTest, ARunProviderPutBackToItsDefaultIsCaught) {
    StartClient();
    ASSERT_TRUE(HookWiringFaults().empty());
    // The event panels' choosers and the effects' road to the run's gold, as if their installs were dropped.
    ResetBattleServices();
    // The neutral default is copied while the battle services are reset; InstallProviders then
    // overwrites the hook, and the copy is put back to imitate a lost install.
    const auto gold = BattleHooks().ChangeRunGold;
    InstallProviders();
    // The second install must repair the reset completely, otherwise leftovers would mix with the
    // two hooks changed next.
    ASSERT_TRUE(HookWiringFaults().empty());
    BattleHooks().ChangeRunGold = gold;
    // A plain IMapEventChoosers object stands for the default here, so the check has to tell a
    // default object from a real provider and not merely look for null.
    MapEventHooks().choosers = std::make_shared<IMapEventChoosers>();
    std::vector<std::string> names;
    for (const std::string& f : HookWiringFaults()) names.push_back(f.substr(0, f.find(' ')));
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("BattleHooks.ChangeRunGold", "MapEventHooks.choosers"));
}

TEST_F(StartUpWiringTest, TheProvidersAnswer) {
    Config c = *Config::Parse(R"({"GameTypeStr": "RezUda", "RegionTypeStr": "TW"})");
    // Set before StartClient, so the start-up already runs under game type RezUda and region TW;
    // the answers below are compared with these two values.
    Config::SetForTests(c);
    StartClient();
    // The configuration is the one source of the region.
    EXPECT_EQ(I18n::GetRegion(), eRegionType::TW);
    EXPECT_EQ(TplSideHooks().Region(), eRegionType::TW);
    // Both text hooks are compared with I18n's own answer, not with a fixed sentence, so the test
    // holds whatever the text tables say for this key.
    EXPECT_EQ(CoreText::GetText("请检查网络"), I18n::GetText("请检查网络"));
    EXPECT_EQ(TplHooks().GetText("请检查网络"), I18n::GetText("请检查网络"));
    EXPECT_EQ(PlayerHooks().GetGameType(), eGameType::RezUda);
    EXPECT_EQ(PlayerHooks().GetNowTimeLong(), QApp::GetNowTimeLong());
    EXPECT_EQ(NetSettings::Get().gameType(), "RezUda");
    EXPECT_EQ(NetSettings::Get().httpUrl(), QApp::GetHttpUrl());
    // Nobody has logged in at this point, so the provider is installed but answers with an empty
    // optional.
    EXPECT_FALSE(NetSettings::Get().playerId());
    EXPECT_EQ(AppHooks().MapEffectName(5), "OpFoodPower");
    EXPECT_EQ(AppHooks().ExitGameText(), I18n::GetText("双击退出游戏"));
}

TEST_F(StartUpWiringTest, RunBattlesAreShownOnTheBattleScreen) {
    StartClient();
    auto* screen = dynamic_cast<MapBattlingScreen*>(&BattleScreen());
    ASSERT_NE(screen, nullptr) << "a run battle would wait for a screen";
    // The two accessors are cast to the same class and compared by address: two separate screens
    // of the right type would still fail.
    EXPECT_EQ(dynamic_cast<MapBattlingScreen*>(&BattleView()), screen) << "the sides talk to the same screen";
}

TEST_F(StartUpWiringTest, StartUpStepsInOrder) {
    StartClient();
    const auto lines = log.Lines();
    std::vector<std::string> order;
    // Every matching log line is kept in log order, so a step that ran twice adds a fifth entry
    // and fails the comparison just as a missing or swapped step does.
    for (const auto& l : lines)
        for (const char* step : {"enter loading", "QApp.InitGame", "QApp.DownloadFinish", "LoginMng.Enter"})
            if (l.text == step) order.push_back(step);
    EXPECT_EQ(order, (std::vector<std::string>{"enter loading", "QApp.InitGame", "QApp.DownloadFinish", "LoginMng.Enter"}));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "main");
}

}  // namespace
}  // namespace Velmora

namespace Velmora {
namespace {

TEST_F(StartUpWiringTest, TheWaitOverlayBlocksTouchesAndShowsItsText) {
    StartClient();
    Engine::Transform* parent = QTool::GetUIParent();
    ASSERT_TRUE(parent);
    auto* below = Engine::GameObject::CreateUI("below", parent);
    below->rectTransform()->SetSizeDelta({400.0f, 400.0f});
    below->AddComponent<Engine::Image>();
    int clicks = 0;
    below->AddComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
    const Engine::Vector2 centre{640.0f, 360.0f};
    Engine::EventSystem::PointerDown(centre);
    Engine::EventSystem::PointerUp(centre);
    // Shows that a touch at this point reaches the button at all; without it, the unchanged count
    // under the overlay would prove nothing.
    ASSERT_EQ(clicks, 1);

    QWaitSerUIMng::Instance().Show(true, true);
    Engine::EventSystem::PointerDown(centre);
    Engine::EventSystem::PointerUp(centre);
    EXPECT_EQ(clicks, 1) << "the overlay takes the touch";
    auto* label = QWaitSerUIMng::Instance().root()->transform()->Find("loading/Text");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->gameObject()->GetComponent<Engine::Text>()->text(), I18n::GetText("请稍候……"));
    EXPECT_TRUE(QWaitSerUIMng::Instance().root()->GetComponent<Engine::FrameAnimator>());
    // The count goes 1 before the overlay, still 1 under it and 2 after Hide, so the blocked touch
    // is neither counted late nor is the button left blocked.
    QWaitSerUIMng::Instance().Hide();
    Engine::EventSystem::PointerDown(centre);
    Engine::EventSystem::PointerUp(centre);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Velmora

namespace Velmora {
namespace {

TEST_F(StartUpWiringTest, TheStartUpRunsTheHotUpdateAndLoadsTheLoginScenesBundles) {
    StartClient();
    ASSERT_TRUE(log.Contains("LoginMng.Enter"));
    // The Login scene loads its sounds one per frame after its bundles.
    AdvanceSeconds(2.0f);
    // The shipped version file names no update address: nothing is fetched, the shipped lists become
    // the local ones.
    EXPECT_TRUE(log.Contains("QDownHelp: no update address, the shipped content is used"));
    EXPECT_EQ(QDownHelp::Instance().GetVersionInfo(), "1.0");
    EXPECT_TRUE(Engine::Files::IsFile(QFileSystem::LocalPlatformPath() + "/versionInfo.txt"));
    // Common and Login are loaded with their dependencies, the bar is full and the screen hidden.
    std::set<std::string> loaded;
    // The keys of the loaded table are bundle paths, which is why the types below go through
    // AbPath before they are looked up.
    for (const auto& [name, record] : LoadAssetBundleHelp::mLoadedAssetBundles()) loaded.insert(name);
    for (eABType t : QResourceMng::GetCommon()) EXPECT_TRUE(loaded.count(QResourceMng::AbPath(t))) << EnumText(t);
    for (eABType t : QResourceMng::GetLogin()) EXPECT_TRUE(loaded.count(QResourceMng::AbPath(t))) << EnumText(t);
    EXPECT_EQ(QResourceMng::Instance().preType, eSceneType::Login);
    EXPECT_FLOAT_EQ(LoadingMng::Instance().GetSliderInfo(), 1.0f);
    EXPECT_FALSE(LoadingMng::Instance().go->activeSelf());
    // Cached loads answer from the loaded groups.
    EXPECT_FALSE(AppHooks().load->LoadGo(eABType::CommonPrefab, "WaitSerUICtr").empty());
}

TEST_F(StartUpWiringTest, BannedWordsComeFromTheCommonFontBundle) {
    // The bundle is built in the test's own persistent folder, so the shipped content stays
    // untouched.
    const std::string root = persistentFolder() + "/bundles";
    // The index ties asset names to files, and the two may differ: zq58noWord is read from zq.txt.
    ASSERT_TRUE(Engine::Files::WriteText(root + "/common/font/index.json",
                                         R"({"assets": [{"name": "noWord", "type": "text", "file": "noWord.txt"},
                                                        {"name": "zq58noWord", "type": "text", "file": "zq.txt"}]})"));
    // The words are parted by the Chinese list comma and the file ends in a Windows line break.
    ASSERT_TRUE(Engine::Files::WriteText(root + "/common/font/noWord.txt", "坏词、恶词\r\n"));
    // This list is not strict JSON: its words are bare and a stray quote follows the second. The
    // check on 脏字 below holds only if the words are still read from it.
    ASSERT_TRUE(Engine::Files::WriteText(root + "/common/font/zq.txt", R"({"words":[毒字, 脏字"]})"));
    // The root moves before StartClient, so the start-up already finds this folder's bundles.
    Engine::AssetBundles::SetRoot(root);
    StartClient();
    // The banned word is only the end of this name, so the match has to look inside a name and not
    // compare it whole.
    EXPECT_FALSE(QTool::NameIsSuitable("一个坏词"));
    EXPECT_FALSE(QTool::NameIsSuitable("脏字"));
    // Guards against a check that refuses every name.
    EXPECT_TRUE(QTool::NameIsSuitable("好名字"));
}

}  // namespace
}  // namespace Velmora
