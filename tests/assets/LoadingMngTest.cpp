// The loading screen's texts, bar, backgrounds and tips.
#include "AssetsKit.h"
#include "assets/AssetHooks.h"
#include "engine/Random.h"
#include "text/I18n.h"

namespace Velmora::Test {
namespace {

// Checks the loading screen by driving the shared LoadingMng instance and reading back its text,
// slider and image objects. Each test starts with the region set to CN, because the region decides
// the loading text, the number of tips and whether the bar shows. The tests reach the screen
// through screen(), which runs Init first, so a region set before that call is the one Init sees.
// Background and tip choices go through a scripted random source, whose queue must match the draws
// in number and order.
class LoadingMngTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        I18n::SetRegion(eRegionType::CN);
    }
    // Init runs on every call, also through Background(). That is harmless because a repeated Init
    // keeps the same game object, which BuiltFromTheBuiltInTemplate checks.
    LoadingMng& screen() {
        LoadingMng::Instance().Init();
        return LoadingMng::Instance();
    }
    // Cuts the folder off by length without comparing it, so what is left is the bare picture name
    // such as "5".
    std::string Background() {
        auto s = screen().imgBg->sprite();
        const std::string prefix = LoadingMng::kBackgroundPath;
        return s ? s->name.substr(prefix.size()) : "<none>";
    }
};

TEST_F(LoadingMngTest, BuiltFromTheBuiltInTemplate) {
    LoadingMng& l = screen();
    ASSERT_TRUE(l.go);
    ASSERT_TRUE(l.sliderProgram && l.texProgram && l.texLoading && l.imgBg && l.texTips);
    EXPECT_EQ(l.texLoading->text(), "正在进入游戏，请稍候...");
    EXPECT_EQ(l.GameTips.size(), 18u);
    EXPECT_EQ(l.LoadSprites.size(), 10u);
    Engine::Ref<Engine::GameObject> first = l.go;
    l.Init();
    EXPECT_EQ(l.go, first);
}

TEST_F(LoadingMngTest, ProgressTexts) {
    LoadingMng& l = screen();
    struct Case {
        float p;
        std::string text;
    };
    // The percentage is cut, not rounded: 0.999 gives 99.9 and shows "99%", so "100%" appears only
    // at the full value.
    for (const Case& c : {Case{0.999f, "99%"}, Case{0.5f, "50%"}, Case{0.0f, "0%"}, Case{1.0f, "100%"}}) {
        l.UpdateProgress(c.p, "");
        EXPECT_EQ(l.texProgram->text(), c.text);
        EXPECT_FLOAT_EQ(l.GetSliderInfo(), c.p);
    }
    l.UpdateProgress(0.3f, "own text");
    EXPECT_EQ(l.texProgram->text(), "own text");

    struct Bytes {
        std::int64_t cur, all;
        std::string text;
        float bar;
    };
    // The bar follows the whole numbers shown, not the bytes: 1572864 of 4089446 shows "1M/3M" and
    // gives 1/3, though the byte ratio is about 0.385. Totals under a megabyte show K and leave
    // the bar at 0, and a total of 0 gives 0 instead of a division by zero.
    for (const Bytes& b : {Bytes{5242880, 20971520, "5M/20M", 0.25f}, Bytes{1572864, 4089446, "1M/3M", 1.0f / 3.0f},
                           Bytes{512000, 819200, "500K/800K", 0.0f}, Bytes{0, 0, "0K/0K", 0.0f}}) {
        l.UpdateProgress(b.cur, b.all);
        EXPECT_EQ(l.texProgram->text(), b.text);
        EXPECT_NEAR(l.GetSliderInfo(), b.bar, 1e-6f);
    }
}

TEST_F(LoadingMngTest, BackgroundsFollowTheRunAndTheSecondShowingKeepsTheFirst) {
    LoadingMng& l = screen();
    auto random = std::make_shared<Engine::ScriptedRandom>();
    Engine::ScopedRandomSource scoped(random);
    // The background is drawn before the tip. Index 4 gives "5" because the picture names count
    // from 1.
    random->QueueInts({4, 0});  // background "5", tip 0
    l.StartLoading(true, -1, -1);
    EXPECT_EQ(Background(), "5");
    EXPECT_EQ(l.texTips->text(), l.GameTips[0]);
    EXPECT_EQ(l.texProgram->text(), "0%");
    EXPECT_TRUE(l.go->activeSelf());

    random->QueueInts({3});  // tip only: the background stays
    l.StartLoading(false, 2, 7);
    EXPECT_EQ(Background(), "5");
    EXPECT_EQ(l.enterCount, 2);

    struct Case {
        int type, id;
        std::string bg;
    };
    // Only a tip is queued, since these pairs name their background without a draw: type 3 takes
    // the id as the name, while types 6 and 7 give "600" and "700" here although their ids are 2
    // and 1.
    for (const Case& c : {Case{3, 5, "5"}, Case{6, 2, "600"}, Case{7, 1, "700"}, Case{2, 0, "1"}}) {
        random->QueueInts({0});
        l.StartLoading(true, c.type, c.id);
        EXPECT_EQ(Background(), c.bg) << c.type << "/" << c.id;
    }
    // Index 9 is the last of the ten sprites, "700".
    random->QueueInts({9, 0});  // id 9: a random one
    l.StartLoading(true, 3, 9);
    EXPECT_EQ(Background(), "700");
    l.HideLoading();
    EXPECT_FALSE(l.go->activeSelf());
}

TEST_F(LoadingMngTest, TipSeventeenOnlyInCn) {
    LoadingMng& l = screen();
    auto random = std::make_shared<Engine::ScriptedRandom>();
    Engine::ScopedRandomSource scoped(random);
    I18n::SetRegion(eRegionType::JP);
    (void)l.GetNextTips();
    I18n::SetRegion(eRegionType::CN);
    (void)l.GetNextTips();
    // The second argument of each recorded draw is an exclusive upper bound, so JP can never reach
    // index 17. The region is read at each call, without another Init.
    ASSERT_EQ(random->Calls().size(), 2u);
    EXPECT_EQ(random->Calls()[0].b, 17.0f);  // indices 0..16
    EXPECT_EQ(random->Calls()[1].b, 18.0f);
}

TEST_F(LoadingMngTest, QuietRegionsHideTheBar) {
    I18n::SetRegion(eRegionType::SG);
    LoadingMng& l = screen();
    EXPECT_FALSE(l.sliderProgram->gameObject()->activeSelf());
    EXPECT_EQ(l.texLoading->text(), "请稍候……");
    // A quiet region keeps its own text, so the description passed in here is dropped.
    l.SetDescInfo("正在下载更新资源，请稍候...");
    EXPECT_EQ(l.texLoading->text(), "请稍候……");

    I18n::SetRegion(eRegionType::TW);
    EXPECT_FALSE(LoadingMng::IsQuiet());
    // TW alone is not quiet; the reviewing hook makes it so, which shows that either condition is
    // enough.
    AssetHooks::Instance().IsReviewing = [] { return true; };
    EXPECT_TRUE(LoadingMng::IsQuiet());
}

}  // namespace
}  // namespace Velmora::Test
