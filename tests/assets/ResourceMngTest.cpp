// Bundle groups per scene over the shipped content: what each scene switch loads and releases.
#include <map>

#include "AssetsKit.h"
#include "assets/AssetHooks.h"
#include "assets/QLoad.h"
#include "assets/QPoolSingleton.h"

namespace Velmora::Test {
namespace {

using Group = std::vector<eABType>;

// The fixture starts the managers with the manifest but enters no scene, so a test begins with no
// bundles loaded. Tests switch scenes through Enter or load lists directly, then compare the whole
// set of loaded bundle names, which catches a leftover bundle as well as a missing one. The
// managers keep their state between calls, so within a test each switch is judged against the
// scene it leaves.
class ResourceMngTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        LoadingMng::Instance().Init();
        QNormalAssetMng::Instance().Init(nullptr);
        // A fatal failure here keeps the test body from running, since dependency lookups need the
        // manifest.
        ASSERT_NE(QNormalAssetMng::Instance().mAssetBundleManifest, nullptr);
        AssetHooks& hooks = AssetHooks::Instance();
        // Each hook only writes down its name, so calls shows which cleanups a switch ran and in
        // what order.
        hooks.ClearGuideScene = [this] { calls.push_back("guide"); };
        hooks.ClearDialogUI = [this] { calls.push_back("dialog"); };
        hooks.ClearTemplates = [this] { calls.push_back("templates"); };
        hooks.ClearSpineScene = [this] { calls.push_back("spine"); };
        hooks.ClearAllUI = [this] { calls.push_back("ui"); };
    }

    // Clears the record first, so calls afterwards describes this switch alone. The finish
    // callback must have run by the time LoadScenesRes returns, and with 2 as the last argument a
    // completed load leaves the bar at half: 0.5, shown as "50%".
    void Enter(eSceneType scene) {
        bool finished = false;
        calls.clear();
        QResourceMng::Instance().LoadScenesRes(scene, [&] { finished = true; }, 2);
        EXPECT_TRUE(finished);
        EXPECT_FLOAT_EQ(LoadingMng::Instance().GetSliderInfo(), 0.5f);
        EXPECT_EQ(LoadingMng::Instance().texProgram->text(), "50%");
    }

    // Joins the paths of the groups with extra names that the groups do not account for. The
    // result is a set, so a bundle listed in two groups counts once.
    static std::set<std::string> Expect(std::initializer_list<Group> groups, std::initializer_list<std::string> extra) {
        std::set<std::string> out(extra);
        for (const Group& g : groups) {
            for (const auto& p : Paths(g)) out.insert(p);
        }
        return out;
    }

    std::vector<std::string> calls;
};

// Expected on top of the groups in Game and Dream, but gone again in Robot and Draw.
const std::initializer_list<std::string> kAvatars = {"avatars/pic/hun1", "avatars/pic/hun2", "avatars/pic/hun3",
                                                     "avatars/pic/hun4", "avatars/pic/hun5"};

TEST_F(ResourceMngTest, PathsAndGroupsFollowTheTables) {
    auto& mng = QResourceMng::Instance();
    EXPECT_EQ(mng.abStr.size(), 62u);
    EXPECT_EQ(mng.TranAbToStr(eABType::LoginPrefab), "login/prefab");
    // The type's name does not reliably tell the folder: this one lies under unlesslogin, and the
    // Game type below under dreamandgame. The odd spelling "rorateanim" must match the shipped
    // folder.
    EXPECT_EQ(mng.TranAbToStr(eABType::DreamAndGameSpriteHeroFang), "unlesslogin/sprite/hero/fang");
    EXPECT_EQ(mng.TranAbToStr(eABType::GameSpriteHeroMai), "dreamandgame/sprite/heromai");
    EXPECT_EQ(mng.TranAbToStr(eABType::RobotSpriteRotate), "robot/sprite/rorateanim");
    EXPECT_EQ(mng.TranAbToStr(eABType::UnlessLoginSpriteAvatarBighead), "unlesslogin/sprite/avatarbighead");
    EXPECT_EQ(mng.TranAbToStr(eABType::None), "");
    // A value past the 62 entries gives an empty path, as None does, instead of reading beyond the
    // table.
    EXPECT_EQ(mng.TranAbToStr(static_cast<eABType>(63)), "");
    // Compared as a list, so the order within the group is checked too.
    EXPECT_EQ(Paths(QResourceMng::GetCommon()),
              (std::vector<std::string>{"common/font", "common/sprite", "sound", "common/prefab", "common/hotfix"}));
    EXPECT_EQ(QResourceMng::GetDreamAndGame().size(), 17u);
    EXPECT_EQ(QResourceMng::GetUnlessLogin().front(), eABType::UnlessLoginSpriteTexAnim);
    EXPECT_EQ(QResourceMng::GetDraw(), (Group{eABType::DrawSpine, eABType::DrawSprite, eABType::DrawPrefab}));
    // Every group member has a bundle in the shipped content.
    for (const auto& p : mng.abStr) {
        EXPECT_TRUE(Engine::Files::IsFile(std::string(VELMORA_CONTENT_DIR) + "/bundles/" + p + "/index.json")) << p;
    }
}

TEST_F(ResourceMngTest, SceneSwitchScriptKeepsAndReleasesTheGroupsOfEachScene) {
    using R = QResourceMng;
    // Bundles that come in along with the groups as dependencies. The list test below shows
    // game/prefab and dreamandgame/prefab bringing in the first two.
    const std::initializer_list<std::string> deps = {"game/sprite/firsttopup", "unlesslogin/sprite/hero/buou",
                                                     "robot/sprite/buff"};
    Enter(eSceneType::Login);
    EXPECT_EQ(Loaded(), Expect({R::GetCommon(), R::GetLogin()}, {}));

    Enter(eSceneType::Game);
    std::set<std::string> game = Expect({R::GetCommon(), R::GetUnlessLogin(), R::GetRobotAndGame(), R::GetDreamAndGame(),
                                         R::GetGame()},
                                        deps);
    game.insert(kAvatars.begin(), kAvatars.end());
    EXPECT_EQ(Loaded(), game);
    // The record is kept so that its identity can be compared after the switch; the name alone
    // would not tell a kept bundle from a reloaded one.
    const auto dreamAndGame = LoadAssetBundleHelp::mLoadedAssetBundles().at("dreamandgame/sprite/common");

    Enter(eSceneType::Dream);
    std::set<std::string> dream = Expect({R::GetCommon(), R::GetUnlessLogin(), R::GetDreamAndGame(), R::GetDream()}, deps);
    dream.insert(kAvatars.begin(), kAvatars.end());
    EXPECT_EQ(Loaded(), dream);
    // Shared with the scene left: kept, not loaded again.
    EXPECT_EQ(LoadAssetBundleHelp::mLoadedAssetBundles().at("dreamandgame/sprite/common"), dreamAndGame);

    // Coming back from Dream must give exactly the set reached from Login, so the way into a scene
    // leaves no trace.
    Enter(eSceneType::Game);
    EXPECT_EQ(Loaded(), game);

    Enter(eSceneType::Robot);
    EXPECT_EQ(Loaded(), Expect({R::GetCommon(), R::GetUnlessLogin(), R::GetRobotAndGame(), R::GetRobot()}, deps));
    // Taken in Robot and compared only after the detour through Draw, whose groups also include
    // this bundle.
    const auto robotAndGame = LoadAssetBundleHelp::mLoadedAssetBundles().at("robotandgame/prefab");

    Enter(eSceneType::Draw);
    EXPECT_EQ(Loaded(), Expect({R::GetCommon(), R::GetUnlessLogin(), R::GetRobotAndGame(), R::GetDraw()}, deps));

    Enter(eSceneType::Game);
    EXPECT_EQ(Loaded(), game);
    // Released by the way out of Draw and loaded again from its file.
    EXPECT_NE(LoadAssetBundleHelp::mLoadedAssetBundles().at("robotandgame/prefab"), robotAndGame);
    // Going from Draw to Game runs only two of the five cleanups; the switch to Login below runs
    // them all, with these two last.
    EXPECT_EQ(calls, (std::vector<std::string>{"spine", "ui"}));

    Enter(eSceneType::Login);
    // The dependencies are still loaded here, unlike on the first entry to Login: these switches
    // release the groups but leave the dependencies in place.
    EXPECT_EQ(Loaded(), Expect({R::GetCommon(), R::GetLogin()}, deps));
    EXPECT_EQ(calls, (std::vector<std::string>{"guide", "dialog", "templates", "spine", "ui"}));
    // The engine's own table agrees: what the manager released is gone there too.
    for (const auto& name : Engine::AssetBundles::LoadedNames()) {
        // "Windows" is the bundle the manifest is read from. The engine counts it as loaded, but
        // the manager's table does not list it.
        EXPECT_TRUE(name == "Windows" || Loaded().count(name)) << name;
    }
}

TEST_F(ResourceMngTest, ListLoadWalksDependenciesOnceAndReportsProgress) {
    std::vector<float> progress;
    int finished = 0;
    QNormalAssetMng::Instance().LoadAssetBundles({"game/prefab", "dreamandgame/prefab"},
                                                 [&](float p) { progress.push_back(p); }, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    // Two names are asked for, but their three dependencies count as well, so each bundle moves
    // the progress by 1/5.
    EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    EXPECT_EQ(Loaded(), (std::set<std::string>{"game/prefab", "dreamandgame/prefab", "game/sprite/firsttopup",
                                               "common/sprite", "unlesslogin/sprite/hero/buou"}));
    Step();  // the one-shot loader is gone at the end of the frame
    EXPECT_EQ(QNormalAssetMng::Instance().GetComponent<LoadAssetBundleHelp>(), nullptr);

    // Only loaded names (or none): progress once with 1, finish at once, no loader made.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"common/sprite"}, std::vector<std::string>{}}) {
        progress.clear();
        QNormalAssetMng::Instance().LoadAssetBundles(names, [&](float p) { progress.push_back(p); }, [&] { ++finished; });
        EXPECT_EQ(progress, (std::vector<float>{1.0f}));
        EXPECT_EQ(QNormalAssetMng::Instance().GetComponent<LoadAssetBundleHelp>(), nullptr);
    }
    // One finish from the first list and one from each of the two short ones; finished is not
    // reset between them, unlike progress.
    EXPECT_EQ(finished, 3);

    // A missing bundle file is passed over but still counts for the progress.
    progress.clear();
    QNormalAssetMng::Instance().LoadAssetBundles({"no/such/bundle"}, [&](float p) { progress.push_back(p); }, [] {});
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_FALSE(Loaded().count("no/such/bundle"));
}

TEST_F(ResourceMngTest, AssetLoadsAndUnloads) {
    auto& mng = QNormalAssetMng::Instance();
    EXPECT_EQ(mng.LoadAsset<Engine::Sprite>("game/sprite/firsttopup", "x"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "There is no assetBundle with name \"game/sprite/firsttopup\" "));
    // An unloaded bundle gives an empty optional, which differs from a loaded bundle holding no
    // such assets.
    EXPECT_FALSE(mng.LoadAssets("game/sprite/firsttopup", Engine::AssetType::Sprite).has_value());
    const size_t warnings = log.Count(Engine::LogLevel::Warning);
    EXPECT_EQ(mng.LoadAsset<Engine::Sprite>("", "x"), nullptr);
    // "sound" is not loaded yet, so looking it up would log a warning as above. The unchanged
    // count shows that an empty asset name is turned away before the lookup.
    EXPECT_EQ(mng.LoadAsset<Engine::Sprite>("sound", ""), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), warnings);

    // A null progress callback is allowed.
    mng.LoadAssetBundles({"sound"}, nullptr, [] {});
    EXPECT_NE(QResourceMng::Instance().LoadSound(eABType::Sound, "comomn_Click"), nullptr);
    EXPECT_EQ(QResourceMng::Instance().LoadSound(eABType::Sound, "nope"), nullptr);
    mng.Unload("sound");
    mng.Unload("sound");  // not loaded: nothing
    EXPECT_FALSE(Loaded().count("sound"));
    // The bundle must be gone from the engine's table as well as from the manager's.
    EXPECT_EQ(Engine::AssetBundles::GetLoaded("sound"), nullptr);
}

TEST_F(ResourceMngTest, SkeletonBundleUnloadsWithItsLastUser) {
    // Loaded from its file without going through the manager's table, so only the record below
    // decides when it is unloaded.
    auto bundle = QNormalAssetMng::LoadBundleFile("dreamandgame/spine/common");
    ASSERT_NE(bundle, nullptr);
    SpineLoadedAssetBundle record(bundle);
    record.Enter();
    record.Enter();
    // Two users entered, so the first Exit only lowers the count and returns false; the second
    // finds no user left, unloads the bundle and returns true.
    EXPECT_FALSE(record.Exit());
    EXPECT_FALSE(bundle->unloaded());
    EXPECT_TRUE(record.Exit());
    EXPECT_TRUE(bundle->unloaded());
}

TEST_F(ResourceMngTest, DependenciesComeOnceEachInDiscoveryOrderThroughChainsAndCycles) {
    auto manifest = Engine::AssetBundleManifest::Parse(
        R"({"bundles": {"top": ["a", "b"], "a": ["c"], "b": ["c", "d"], "c": ["top"], "d": []}})", "m");
    ASSERT_TRUE(manifest);
    Engine::GameObject* g = Engine::GameObject::Create("deps");
    auto* help = g->AddComponent<LoadAssetBundleHelp>();
    help->SetBaseInfo(manifest);
    std::vector<std::string> all;
    help->GetDependencies("top", all);
    // The walk goes deep first: a, then its c, whose link back to top is skipped because top is
    // the start; then b, whose c is already listed, then d. The start itself is never part of the
    // result.
    EXPECT_EQ(all, (std::vector<std::string>{"a", "c", "b", "d"}));
    // A long chain comes out whole, in order.
    std::string chain = R"({"bundles": {)";
    // Makes b0 need b1, b1 need b2 and so on up to b300, giving 300 dependencies for b0.
    for (int i = 0; i < 300; ++i) chain += "\"b" + std::to_string(i) + "\": [\"b" + std::to_string(i + 1) + "\"], ";
    chain += R"("b300": []}})";
    // The same loader takes the new manifest in place of the first one.
    help->SetBaseInfo(Engine::AssetBundleManifest::Parse(chain, "chain"));
    all.clear();
    help->GetDependencies("b0", all);
    ASSERT_EQ(all.size(), 300u);
    EXPECT_EQ(all.front(), "b1");
    EXPECT_EQ(all.back(), "b300");
    Engine::DestroyImmediate(g);
}

}  // namespace
}  // namespace Velmora::Test
