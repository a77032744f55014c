// The template files read from the template bundle.
#include "AssetsKit.h"
#include "assets/TplBundleTextSource.h"

namespace Velmora::Test {
namespace {

class TplBundleTextSourceTest : public AssetsFixture {};

// One source object lives through the whole test while the bundle under it is unloaded and loaded
// again. Its answers have to change with the loaded bundle, so a text remembered from the first
// load would fail the second half.
TEST_F(TplBundleTextSourceTest, ReadsTheTemplateBundleAndADownloadedCopyWins) {
    TplBundleTextSource source;
    EXPECT_FALSE(source.LoadText("tpl_card").has_value());  // bundle not loaded yet
    QNormalAssetMng::Instance().Init(nullptr);
    QNormalAssetMng::Instance().LoadAssetBundles({"unlesslogin/tpl"}, nullptr, [] {});
    const std::string folder = std::string(VELMORA_CONTENT_DIR) + "/bundles/unlesslogin/tpl";
    EXPECT_EQ(source.LoadText("tpl_card"), Engine::Files::ReadText(folder + "/tpl_card.json"));
    EXPECT_FALSE(source.LoadText("tpl_nothing").has_value());

    QNormalAssetMng::Instance().Unload("unlesslogin/tpl");
    const std::string dl = persistentFolder() + "/Windows/unlesslogin/tpl";
    // The download's index names tpl_hero, but only tpl_card.json is written next to it. Asking
    // for tpl_hero therefore finds an entry whose file is absent, which forces the fallback to the
    // shipped folder.
    ASSERT_TRUE(Engine::Files::WriteText(dl + "/index.json",
                                         R"({"assets": [{"name": "tpl_card", "type": "text", "file": "tpl_card.json"},
                                                        {"name": "tpl_hero", "type": "text", "file": "tpl_hero.json"}]})"));
    ASSERT_TRUE(Engine::Files::WriteText(dl + "/tpl_card.json", "[]"));
    QNormalAssetMng::Instance().LoadAssetBundles({"unlesslogin/tpl"}, nullptr, [] {});
    EXPECT_EQ(source.LoadText("tpl_card"), "[]");
    // Files the download did not change come from the shipped copy.
    EXPECT_EQ(source.LoadText("tpl_hero"), Engine::Files::ReadText(folder + "/tpl_hero.json"));
}

TEST_F(TplBundleTextSourceTest, EveryShippedTemplateFileIsListedInTheBundleIndex) {
    const std::string folder = std::string(VELMORA_CONTENT_DIR) + "/bundles/unlesslogin/tpl";
    auto bundle = Engine::AssetBundle::LoadFromFolder(folder, "unlesslogin/tpl");
    ASSERT_NE(bundle, nullptr);
    size_t files = 0;
    for (const auto& name : Engine::Files::List(folder)) {
        if (name.rfind("tpl_", 0) != 0) continue;
        ++files;
        // The index holds names without the extension, so the five characters of ".json" are cut:
        // "tpl_card.json" has 13 and leaves "tpl_card".
        EXPECT_TRUE(bundle->Contains(name.substr(0, name.size() - 5)))
            << name << " is not in the index: run tools/make_content_bundles.py";
    }
    // The loop proves that the files are in the index. The equal count covers the other direction,
    // since an entry left behind by a removed file would make the index longer.
    EXPECT_EQ(bundle->GetAllAssetNames().size(), files);
}

}  // namespace
}  // namespace Velmora::Test
