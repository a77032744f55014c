// Cached loads and sprite names over the shipped bundles.
#include "AssetsKit.h"
#include "assets/QLoad.h"
#include "templates/TplEnums.h"
#include "templates/TplItem.h"

namespace Velmora::Test {
namespace {

// The fixture starts the loading and asset managers and then enters Login and Game, so a test
// begins with Game's bundles loaded and whatever that scene preloads already in the caches. Tests
// then ask QLoad, SpriteGetTool or MaterialTool for assets and compare the returned pointers,
// names and CacheCounts. The caches outlive a single call and are shared by the helpers, so the
// order of requests and scene switches inside a test matters.
class QLoadTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        LoadingMng::Instance().Init();
        QNormalAssetMng::Instance().Init(nullptr);
        QResourceMng::Instance().LoadScenesRes(eSceneType::Login, [] {}, 2);
        QResourceMng::Instance().LoadScenesRes(eSceneType::Game, [] {}, 2);
    }
    // Turns a missing sprite into a readable mismatch instead of a null dereference, so the
    // remaining name checks of the test still run.
    static std::string Name(const SpritePtr& s) { return s ? s->name : "<null>"; }
};

TEST_F(QLoadTest, MissesAreCachedUntilTheSceneChangesButSkeletonMissesAreNot) {
    // Taken as a baseline because the scene loads in SetUp may already have filled this cache; the
    // checks below look only at the difference.
    const auto before = QLoad::CacheCounts().spr;
    // A miss adds one entry. The second request gives the bundle as a path instead of a type, and
    // the count staying at before + 1 shows that both forms build the same key.
    EXPECT_EQ(QLoad::LoadSprite(eABType::UnlessLoginSpriteItem, "99999"), nullptr);
    EXPECT_EQ(QLoad::CacheCounts().spr, before + 1);
    EXPECT_EQ(QLoad::LoadSprite("unlesslogin/sprite/item", "99999"), nullptr);  // same key, from the cache
    EXPECT_EQ(QLoad::CacheCounts().spr, before + 1);
    auto icon = SpriteGetTool::GetItemSpr(1001);
    ASSERT_NE(icon, nullptr);
    // The same pointer must come back, not merely a sprite with an equal name.
    EXPECT_EQ(SpriteGetTool::GetItemSpr(1001), icon);
    EXPECT_EQ(QLoad::GetUUid("unlesslogin/sprite/item", "1001"), "unlesslogin/sprite/item_1001");

    // Asked twice on purpose: both requests fail, and the info count below must still be 0, so a
    // failed skeleton load leaves no entry behind.
    EXPECT_EQ(QLoad::LoadSDA(eABType::DreamAndGameSpineCommon, "hero_SkeletonData"), nullptr);
    EXPECT_EQ(QLoad::LoadSDA(eABType::DreamAndGameSpineCommon, "hero_SkeletonData"), nullptr);
    EXPECT_EQ(QLoad::CacheCounts().info, 0u);

    // A bundle that is not loaded: an empty list, which the by-type form keeps.
    EXPECT_TRUE(QLoad::LoadSprites("robot/sprite/common", false).empty());
    EXPECT_EQ(QLoad::CacheCounts().sprs, 1u);  // the deng frames of the scene's preload
    EXPECT_TRUE(QLoad::LoadSprites(eABType::RobotSpriteCommon).empty());
    EXPECT_EQ(QLoad::CacheCounts().sprs, 2u);

    // Leaving Game empties the single sprites and the sprite lists, including the misses stored
    // above.
    QResourceMng::Instance().LoadScenesRes(eSceneType::Dream, [] {}, 2);
    const auto after = QLoad::CacheCounts();
    EXPECT_EQ(after.spr, 0u);
    EXPECT_EQ(after.sprs, 0u);
    EXPECT_EQ(after.turn, 16u);  // the shared frame sequences stay
}

TEST_F(QLoadTest, FrameSequencesAndFontsLiveAcrossScenesUntilLogin) {
    // Default and None have no frames and give an empty optional rather than an empty list, so
    // callers must test the result before using it.
    EXPECT_FALSE(QLoad::LoadDengSprites(eThreeQuationType::Default).has_value());
    EXPECT_FALSE(QLoad::LoadDengSprites(eThreeQuationType::None).has_value());
    auto blue = QLoad::LoadDengSprites(eThreeQuationType::Blue);
    ASSERT_TRUE(blue.has_value());
    EXPECT_EQ(blue->size(), 4u);
    EXPECT_EQ(Name(blue->front()), "heroItemBg_1_1");
    EXPECT_EQ(QLoad::LoadTurnSprites().size(), 16u);
    // Indexes start at 0 while the frame names start at 1, so index 15 is xuanyun_16, the last of
    // 16.
    EXPECT_EQ(Name(QLoad::LoadTurnSprites()[15]), "xuanyun_16");
    ASSERT_NE(QLoad::LoadFont(true), nullptr);
    EXPECT_EQ(QLoad::LoadFont(false)->name, "Word");

    QResourceMng::Instance().LoadScenesRes(eSceneType::Dream, [] {}, 2);
    auto c = QLoad::CacheCounts();
    EXPECT_EQ(c.deng, 3u);
    EXPECT_EQ(c.turn, 16u);
    EXPECT_EQ(c.font, 2u);

    // Login drops both frame sequences, while the two fonts remain even here.
    QResourceMng::Instance().LoadScenesRes(eSceneType::Login, [] {}, 2);
    c = QLoad::CacheCounts();
    EXPECT_EQ(c.deng, 0u);
    EXPECT_EQ(c.turn, 0u);
    EXPECT_EQ(c.font, 2u);
}

TEST_F(QLoadTest, SpriteNames) {
    // The arguments of one GetCardInfo call and the names expected for its two results: the
    // picture first, the border second.
    struct Card {
        int id, type;
        std::string picture, border;
    };
    // Ids do not always name their own art: 5012 shows 5002 and 5020 shows 5001. Id 11 of type 3
    // keeps its own picture but takes border b1001, whereas id 12 of type 1 has its own b12.
    for (const Card& c : {Card{5012, 1, "5002", "b5002"}, Card{5020, 1, "5001", "b5001"}, Card{5001, 2, "5001", "b5001"},
                          Card{1001, 3, "1001", "b1001"}, Card{11, 3, "11", "b1001"}, Card{12, 1, "12", "b12"}}) {
        auto s = SpriteGetTool::GetCardInfo(c.id, c.type);
        EXPECT_EQ(Name(s[0]), c.picture) << c.id;
        EXPECT_EQ(Name(s[1]), c.border) << c.id;
    }
    EXPECT_EQ(SpriteGetTool::GetCardPictureId(5060), 5001);
    EXPECT_EQ(SpriteGetTool::GetCardPictureId(5055), 5006);

    // The Bing subtype decides the frame here, although a faction is given too.
    auto bing = SpriteGetTool::GetCardBgInfo(eCardType::NeiGong, eCardSubType::Bing, eCardFaction::HaoXia);
    EXPECT_EQ(Name(bing[0]), "BingFrame1");
    EXPECT_EQ(Name(bing[1]), "BingFrame2");
    EXPECT_EQ(Name(SpriteGetTool::GetCardBgInfo(eCardType::WaiGong, eCardSubType::DaoJian, eCardFaction::None)[0]),
              "ZhongLiFrame1");
    // Same subtype and faction as the next line, but ZhenFa yields ZhongLi where WaiGong lets the
    // faction through as CiKe.
    EXPECT_EQ(SpriteGetTool::getCardTypeStr(eCardType::ZhenFa, eCardSubType::Du, eCardFaction::CiKe), "ZhongLi");
    EXPECT_EQ(SpriteGetTool::getCardTypeStr(eCardType::WaiGong, eCardSubType::Du, eCardFaction::CiKe), "CiKe");

    EXPECT_EQ(Name(SpriteGetTool::GetFiveQuaBgSpr(3)), "itemBg3");
    // Values without art of their own fall back to a fixed sprite: 42 gives itemBg1 here, and star
    // 1 gives herosuipian3 below.
    EXPECT_EQ(Name(SpriteGetTool::GetFiveQuaBgSpr(42)), "itemBg1");
    EXPECT_EQ(Name(SpriteGetTool::GetStarMaskBgSpr(5)), "herosuipian5");
    EXPECT_EQ(Name(SpriteGetTool::GetStarMaskBgSpr(1)), "herosuipian3");
    EXPECT_EQ(Name(SpriteGetTool::GetStarBgSprGouYu(eThreeQuationType::Purple)), "Purple");
    EXPECT_EQ(Name(SpriteGetTool::GetStarBgSprGouYu(eFiveQuationType::Red1)), "Red1");
    EXPECT_EQ(Name(SpriteGetTool::GetAchieveRightBtnStateSpr(2)), "achieveBtnPress");
    EXPECT_EQ(Name(SpriteGetTool::GetAchieveRightBtnStateSpr(0)), "achieveBtnNormal");
    EXPECT_EQ(Name(SpriteGetTool::GetInvisibleIcon()), "cubeMaskBg");
    EXPECT_EQ(Name(SpriteGetTool::GetHeroSelectBgSpr(2)), "heroSelectBg2");
    EXPECT_EQ(Name(SpriteGetTool::GetHeroIcon(1, eHeroIconType::Fang)), "1");
    EXPECT_EQ(Name(SpriteGetTool::GetHeroIcon(2, eHeroIconType::Yuan)), "2");
    // An unknown hero id falls back to the picture "other", but the icon type None gives null even
    // for hero 1, which has icons.
    EXPECT_EQ(Name(SpriteGetTool::GetHeroIcon(777, eHeroIconType::BuOu)), "other");
    EXPECT_EQ(SpriteGetTool::GetHeroIcon(1, eHeroIconType::None), nullptr);
    EXPECT_EQ(Name(SpriteGetTool::GetWeaponSpr(1)), "1");
}

TEST_F(QLoadTest, MaterialsAreLoadedOnceAndKeptNullIncluded) {
    // None adds nothing to the folder prefix, so its path names no material and GetMaterial
    // returns null for it below.
    EXPECT_EQ(MaterialTool::GetMaterialPath(eCustomMaterial::None), "Material/");
    EXPECT_EQ(MaterialTool::GetMaterialPath(eCustomMaterial::MaskMar), "Material/mask");
    EXPECT_EQ(MaterialTool::GetMaterialPath(eCustomMaterial::DarkCard3), "Material/InvertColor3");
    EXPECT_EQ(MaterialTool::GetMaterialPath(eCustomMaterial::DarkCardFg7), "Material/InvertCardColor7");
    EXPECT_EQ(MaterialTool::GetMaterial(eCustomMaterial::None), nullptr);
    auto burn = MaterialTool::GetMaterial(eCustomMaterial::Burn);
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(MaterialTool::GetMaterial(eCustomMaterial::Burn), burn);
    EXPECT_TRUE(burn->HasProperty("_Destroyer_Value_1"));
}

TEST_F(QLoadTest, SkeletonEntriesLeaveByName) {
    QLoad::RobotExitBattling({"a", "b"}, {"x", "y", "z"});  // nothing cached: nothing happens
    // Removing names that have no entry must not create one either.
    EXPECT_EQ(QLoad::CacheCounts().info, 0u);
}

}  // namespace
}  // namespace Velmora::Test
