// Asset bundles over the test tree in tests/fixtures/bundles.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Figure.h"
#include "engine/Files.h"
#include "engine/Routine.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Points the bundle and resource lookups at the fixture tree before each test, so expected sizes,
// counts and orders below are those of the fixture's index files.
class AssetsTest : public Velmora::Test::EngineFixture {
protected:
    // The base set-up comes first and the folders after it, so that nothing the base prepares can
    // replace them.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiComponents();
        AssetBundles::SetRoot(std::string(VELMORA_FIXTURES_DIR) + "/bundles");
        // The built-in resources lie inside the bundle root here but are looked up through their
        // own folder, by path instead of by bundle.
        Resources::SetFolder(std::string(VELMORA_FIXTURES_DIR) + "/bundles/Resources");
    }
};

TEST_F(AssetsTest, TypedLoadsAndBundleOrder) {
    auto common = AssetBundles::Load("common");
    ASSERT_NE(common, nullptr);
    // Compares pointers: a second Load hands back the same bundle object, not an equal copy.
    EXPECT_EQ(AssetBundles::Load("common"), common);  // loaded once

    auto icon = common->LoadAsset<Sprite>("icon_1");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size(), Vector2(64.0f, 32.0f));
    EXPECT_EQ(common->LoadAsset<Sprite>("icon_1"), icon);   // cached
    // The name exists but as a sprite, so asking for a texture gives null and not a converted
    // asset.
    EXPECT_EQ(common->LoadAsset<Texture2D>("icon_1"), nullptr);  // wrong type
    EXPECT_EQ(common->LoadAsset<Sprite>("nope"), nullptr);

    std::vector<std::string> names;
    for (auto& s : common->LoadAllAssets<Sprite>()) names.push_back(s->name);
    // Neither sorted by name nor in load order, as icon_1 was loaded first: callers of
    // LoadAllAssets may rely on this sequence.
    EXPECT_EQ(names, (std::vector<std::string>{"icon_3", "icon_1", "icon_2"}));
    EXPECT_EQ(common->LoadAsset<Sprite>("icon_3")->alpha, (std::vector<uint8_t>{0, 255}));

    EXPECT_EQ(common->LoadAsset<Texture2D>("bg")->width, 1024);
    // The text comes back byte for byte, with the line break and the non-ASCII bytes intact.
    EXPECT_EQ(common->LoadAsset<TextAsset>("words")->text(), "banned\n\xe5\x9d\x8f");
    EXPECT_EQ(common->LoadAsset<AudioClip>("click")->length, 0.25f);
    auto burn = common->LoadAsset<Material>("Burn");
    EXPECT_EQ(burn->shader(), "Custom/Burn");
    EXPECT_EQ(burn->GetFloat("_Destroyer_Value_1"), 0.5f);
    EXPECT_EQ(AssetBundles::Load("fonts")->LoadAllAssets<Font>().size(), 2u);
    auto skeleton = AssetBundles::Load("heros/hero1")->LoadAsset<SkeletonData>("hero1_SkeletonData");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->FindAnimation("attack")->duration, 1.2f);

    // A template's sprites and fonts come from the loaded bundles; an unknown one keeps its name and size.
    auto login = AssetBundles::Load("ui/login")->LoadAsset<ObjectTemplate>("LoginPanel");
    ASSERT_NE(login, nullptr);
    GameObject* panel = Instantiate(*login);
    ASSERT_NE(panel, nullptr);
    auto* title = panel->transform()->Find("texTitle")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(title->text(), "Login");
    // Pointer equality shows that the template shares the bundle's font and does not make its own.
    EXPECT_EQ(title->font, AssetBundles::Load("fonts")->LoadAsset<Font>("Num"));
    EXPECT_EQ(panel->GetComponent<Image>()->sprite(), icon);
    auto missing = panel->transform()->Find("imgMissing")->gameObject()->GetComponent<Image>()->sprite();
    // An unresolved sprite gives a stand-alone one with the name and the 3 x 4 size from the
    // template, so layout still has a size to work with.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->name, "nothere");
    EXPECT_EQ(missing->size(), Vector2(3.0f, 4.0f));
}

TEST_F(AssetsTest, DependenciesResolveOnceEachInDiscoveryOrder) {
    auto manifest = AssetBundles::LoadManifest("Windows");
    ASSERT_NE(manifest, nullptr);
    // Includes indirect dependencies and names each bundle once, without the bundle that was asked
    // about.
    EXPECT_EQ(manifest->GetAllDependencies("heros/hero1"), (std::vector<std::string>{"common", "fonts", "ui/login"}));
    EXPECT_EQ(manifest->GetAllDependencies("loop/a"), (std::vector<std::string>{"loop/b"}));  // a cycle ends
    std::vector<std::string> order;
    // Loaded ahead of the hero on purpose: the order list below must then leave fonts out, since
    // it records what this call loads.
    AssetBundles::Load("fonts");
    auto hero = AssetBundles::LoadWithDependencies("heros/hero1", *manifest, &order);
    ASSERT_NE(hero, nullptr);
    // Dependencies come before the bundle that needs them, so the hero is last.
    EXPECT_EQ(order, (std::vector<std::string>{"common", "ui/login", "heros/hero1"}));  // fonts was loaded
    // Names stand in load order, and the manifest's own bundle, Windows, counts as loaded too.
    EXPECT_EQ(AssetBundles::LoadedNames(),
              (std::vector<std::string>{"Windows", "fonts", "common", "ui/login", "heros/hero1"}));
}

TEST_F(AssetsTest, UnloadWithAndWithoutAssets) {
    auto common = AssetBundles::Load("common");
    auto icon = common->LoadAsset<Sprite>("icon_1");
    AssetBundles::Unload("common", false);
    EXPECT_EQ(AssetBundles::GetLoaded("common"), nullptr);
    // Unloading with false forgets the bundle but leaves its asset cache: the one sprite is still
    // counted.
    EXPECT_EQ(common->loadedAssetCount(), 1u);
    {
        LogCapture capture;
        // The old handle refuses even an asset it has cached, so a caller must load the bundle
        // again.
        EXPECT_EQ(common->LoadAsset<Sprite>("icon_1"), nullptr);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "AssetBundle common was unloaded"));
    }
    auto again = AssetBundles::Load("common");
    // The name was forgotten, so loading makes a new bundle object while the old handle is still
    // held.
    EXPECT_NE(again, common);
    EXPECT_NE(again->LoadAsset<Sprite>("icon_1"), icon);  // a fresh asset
    again->LoadAsset<Sprite>("icon_2");
    AssetBundles::UnloadAll(true);
    // With true the caches are emptied as well: the two sprites loaded through this handle are
    // gone from it.
    EXPECT_EQ(again->loadedAssetCount(), 0u);
    EXPECT_EQ(icon->name, "icon_1");  // what a caller holds stays valid
}

TEST_F(AssetsTest, NamesThatClimbOutAreRefused) {
    LogCapture capture;
    // Four ways out: a leading parent step, an absolute path, a backslash, and a climb hidden in
    // the middle of an otherwise good name.
    for (const char* bad : {"../bundles/common", "/etc", "ui\\login", "common/../../x"}) {
        EXPECT_EQ(AssetBundles::Load(bad), nullptr) << bad;
    }
    // The explicit length keeps the zero byte inside the string; without it the name would end at
    // "comm" and the case would test something else.
    EXPECT_EQ(AssetBundles::Load(std::string("comm\0on", 7)), nullptr);
    // The refusals leave the root usable, so a proper name still loads.
    auto common = AssetBundles::Load("common");
    EXPECT_EQ(common->LoadAsset<TextAsset>("escape"), nullptr);  // its file climbs out of the bundle
    // The index lists this asset, but its file nothere.txt cannot be read: the result is null plus
    // an error, not an empty text.
    EXPECT_EQ(common->LoadAsset<TextAsset>("missing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot read nothere.txt"));
    EXPECT_EQ(AssetBundles::Load("nothere"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "AssetBundle nothere: no index"));

    // A link inside the root that points outside it is refused too.
    const std::string root = persistentFolder() + "/root";
    std::filesystem::create_directories(root);
    // The name "out" has nothing wrong in itself; following the link is what shows that the folder
    // lies outside the root.
    std::filesystem::create_directory_symlink(std::string(VELMORA_FIXTURES_DIR) + "/bundles/common", root + "/out");
    AssetBundles::SetRoot(root);
    EXPECT_EQ(AssetBundles::Load("out"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"out\" leaves"));
}

TEST_F(AssetsTest, ADownloadedBundleWinsOverTheShippedOne) {
    const std::string dl = persistentFolder() + "/Windows";
    // This index lists one font where the shipped one has two, so the count below tells which copy
    // was used.
    ASSERT_TRUE(Files::WriteText(dl + "/fonts/index.json", R"({"assets": [{"name": "Num", "type": "font"}]})"));
    AssetBundles::SetDownloadRoot(dl);
    EXPECT_EQ(AssetBundles::Load("fonts")->LoadAllAssets<Font>().size(), 1u);
    // No download exists for common, so the choice is made per bundle and this one still comes
    // from the shipped tree.
    EXPECT_EQ(AssetBundles::Load("common")->folder(), std::string(VELMORA_FIXTURES_DIR) + "/bundles/common");
}

TEST_F(AssetsTest, ADownloadedBundleReadsItsUnchangedFilesFromTheShippedCopy) {
    const std::string dl = persistentFolder() + "/Windows";
    // The new index names two files, but just fresh.txt is written beside it; words.txt has to be
    // found elsewhere.
    ASSERT_TRUE(Files::WriteText(dl + "/common/index.json",
                                 R"({"assets": [{"name": "words", "type": "text", "file": "words.txt"},
                                                {"name": "fresh", "type": "text", "file": "fresh.txt"}]})"));
    ASSERT_TRUE(Files::WriteText(dl + "/common/fresh.txt", "new"));
    AssetBundles::SetDownloadRoot(dl);
    auto b = AssetBundles::Load("common");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LoadAsset<TextAsset>("fresh")->text(), "new");
    auto shipped = b->LoadAsset<TextAsset>("words");
    ASSERT_NE(shipped, nullptr);
    // The lookup falls back file by file: the index is the downloaded one, the contents are the
    // shipped ones.
    EXPECT_EQ(shipped->text(), *Files::ReadText(std::string(VELMORA_FIXTURES_DIR) + "/bundles/common/words.txt"));
}

TEST_F(AssetsTest, OverFramesLoadAndBuiltInResources) {
    auto req = AssetBundles::LoadAsync("fonts");
    // The request is not complete in the frame that made it, even for a small local bundle; one
    // Step finishes it.
    EXPECT_FALSE(req->isDone());
    Step();
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(req->assetBundle()->name(), "fonts");

    auto down = Resources::Load<ObjectTemplate>("Prefabs/DownApp");
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Texture/loading/loading_bg1")->width, 1280);
    // A missing resource gives null, so a caller has to test the pointer before use.
    EXPECT_EQ(Resources::Load<Sprite>("Texture/loading/none"), nullptr);
}

}  // namespace
