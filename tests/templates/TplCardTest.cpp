/*
 * Checks card rows: their parsed columns, the art and materials they select, and the small tables
 * that go with them. LoadCards fills five tables with one shared data set, and a test that looks
 * up rows calls it first. The material tests pass a recording view in place of a real image, so
 * they see not only which material was chosen but also whether one was set at all.
 */
#include "templates/TplCard.h"

#include "TplFixtures.h"
#include "core/QTool.h"

namespace Velmora {
namespace {

class TplCardTest : public Test::CoreTplFixture {
protected:
    // Row 20101 is the yin-yang form of row 101. Rows 20102 to 20105 vary faction and subType to
    // reach the different material choices, and row 7 has an alias and an empty genre.
    void LoadCards() {
        Load({{eTplType::CardInfo, R"([
            {"id":101,"name":"剑","alias":"","type":1,"subType":11,"faction":102,"quality":2,"genre":"2|5","origin":1},
            {"id":20101,"name":"阴剑","type":1,"subType":11,"faction":102,"quality":2},
            {"id":20102,"name":"x","faction":100,"subType":22},
            {"id":20103,"name":"y","faction":100,"subType":21},
            {"id":20104,"name":"z","faction":104,"subType":21},
            {"id":20105,"name":"w","faction":104,"subType":23},
            {"id":7,"name":"n","alias":"别名","type":3,"genre":""}])"},
              {eTplType::yinyang_card, R"([{"id":50101,"yinyangOrigin":2},{"id":50102,"yinyangOrigin":1},
                                           {"id":50103,"yinyangOrigin":2}])"},
              {eTplType::Genre, R"([{"id":1,"name":"无"},{"id":3,"name":"快剑"},{"id":14,"name":"很长的名字"},
                                    {"id":15,"name":"a"}])"},
              {eTplType::OriginDeck, R"([{"id":1,"faction":1,"deck":[1,2,3]}])"},
              {eTplType::CounterCard, R"([{"id":9,"name":"反","desc":"d","timing":10,"timingValue":101}])"}});
    }
};

// Keeps each material in call order; an empty list means SetMaterial was never called.
struct RecordingView : ITplMaterialTarget {
    std::vector<eCustomMaterial> set;
    void SetMaterial(eCustomMaterial m) override { set.push_back(m); }
};

TEST_F(TplCardTest, ColumnsAndDerivedMembers) {
    LoadCards();
    auto c = TplCard::GetTpl(101);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->genres(), (std::vector<int>{2, 5}));
    // An empty or absent genre column reads as genre 1, so the list is not empty for such cards.
    EXPECT_EQ(TplCard::GetTpl(7)->genres(), std::vector<int>{1});
    EXPECT_EQ(TplCard::GetTpl(20101)->genres(), std::vector<int>{1});
    EXPECT_EQ(c->GetName(), "剑");
    // A non-empty alias takes the place of the name.
    EXPECT_EQ(TplCard::GetTpl(7)->GetName(), "别名");
    EXPECT_TRUE(c->IsDefaultCard());
    EXPECT_EQ(c->GetBgIndex(), 4);
    EXPECT_EQ(c->GetTplName(), "card");
    // One number is compared with several columns: 1 is the type, 11 the subType and 102 the
    // faction. 0 matches too, although those three columns are all nonzero. The card's quality 2
    // and its id 101 do not match.
    for (int x : {0, 1, 11, 102}) EXPECT_TRUE(c->IsBelongType(x)) << x;
    for (int x : {2, 12, 101}) EXPECT_FALSE(c->IsBelongType(x)) << x;
}

TEST_F(TplCardTest, YinYangFormsUseBaseArtAndFactionMaterials) {
    LoadCards();
    auto yy = TplCard::GetTpl(20101);
    // Art names use the base card, so 20101 shares the files of 101 and needs none of its own.
    EXPECT_EQ(yy->GetSpineAbName(), "cards/101");
    EXPECT_EQ(yy->GetAssetName(), "101_SkeletonData");
    EXPECT_EQ(yy->GetCardIcon().first, (SpriteRef{AB::DreamAndGameCard, "101"}));
    EXPECT_EQ(yy->GetCardIcon().second, (SpriteRef{AB::DreamAndGameCard, "b101"}));
    RecordingView bg, fg, spine;
    yy->ChangeImageBgMaterial(bg);
    yy->ChangeImageFgMaterial(fg);
    yy->ChangeImageSpineMaterial(spine);
    EXPECT_EQ(bg.set, std::vector<eCustomMaterial>{eCustomMaterial::DarkCard2});
    EXPECT_EQ(fg.set, std::vector<eCustomMaterial>{eCustomMaterial::DarkCardFg2});
    EXPECT_EQ(spine.set, std::vector<eCustomMaterial>{eCustomMaterial::DarkCardFg2});
    RecordingView plain;
    TplCard::GetTpl(101)->ChangeImageBgMaterial(plain);
    TplCard::GetTpl(101)->ChangeImageFgMaterial(plain);
    // An ordinary card sets None explicitly, which clears a material left on a reused image.
    EXPECT_EQ(plain.set, (std::vector<eCustomMaterial>{eCustomMaterial::None, eCustomMaterial::None}));

    struct Case {
        int id;
        // An empty optional differs from None: with no value the image is left untouched, whereas
        // None is a material that gets set.
        std::optional<eCustomMaterial> bg, fg;
    };
    const Case cases[] = {{20102, std::nullopt, std::nullopt},
                          {20103, std::nullopt, eCustomMaterial::DarkCardFg4},
                          {20104, eCustomMaterial::DarkCard4, std::nullopt},
                          {20105, eCustomMaterial::DarkCard6, eCustomMaterial::DarkCardFg6}};
    for (const auto& k : cases) {
        auto row = TplCard::GetTpl(k.id);
        EXPECT_EQ(row->BgMaterial(), k.bg) << k.id;
        EXPECT_EQ(row->FgMaterial(), k.fg) << k.id;
    }
    RecordingView untouched;
    TplCard::GetTpl(20102)->ChangeImageBgMaterial(untouched);
    EXPECT_TRUE(untouched.set.empty());
}

TEST_F(TplCardTest, CardArtOfEnemyCardsAndFormations) {
    // These ids are resolved by arithmetic and need no loaded row. Blocks of ten share one
    // picture: 5015 is in the second block and gives 5002, while 5010 still belongs to the first.
    // 5070 would be the seventh block but comes back to 5001, so the numbering wraps.
    EXPECT_EQ(TplCard::GetCardInfo(5015, eCardType::WaiGong).first.name, "5002");
    EXPECT_EQ(TplCard::GetCardInfo(5010, eCardType::WaiGong).first.name, "5001");  // on a decade border
    EXPECT_EQ(TplCard::GetCardInfo(5070, eCardType::WaiGong).first.name, "5001");
    EXPECT_EQ(TplCard::GetCardInfo(12, eCardType::ZhenFa).second.name, "b1001");
}

TEST_F(TplCardTest, SmallCardTables) {
    LoadCards();
    auto group2 = TplYinyangCard::GetTplsByOrigin(2);
    ASSERT_EQ(group2.size(), 2u);
    EXPECT_EQ(group2[1]->id, 50103);
    EXPECT_TRUE(TplYinyangCard::GetTplsByOrigin(3).empty());
    EXPECT_EQ(TplGenre::GetTpl(14)->GetIcon().name, "icon_genre_14");
    // Genre 15 has a row but no icon of its own and falls back to icon 1.
    EXPECT_EQ(TplGenre::GetTpl(15)->GetIcon().name, "icon_genre_1");
    // The two-character name gets the suffix 流; the one-character and the five-character names
    // below stay as they are.
    EXPECT_EQ(TplGenre::GetTpl(3)->GetTagText(), "快剑流");
    EXPECT_EQ(TplGenre::GetTpl(1)->GetTagText(), "无");
    EXPECT_EQ(TplGenre::GetTpl(14)->GetTagText(), "很长的名字");
    EXPECT_EQ(TplOriginDeck::GetTpl(1)->deck, (std::vector<int>{1, 2, 3}));
    auto counter = TplCardCounter::GetTpl(9);
    EXPECT_EQ(counter->timingValue, 101);
    EXPECT_EQ(counter->GetDesc(), "");
    EXPECT_EQ(TplCard::CardNoSee(), "未知武学");
}

TEST(TplCardTypeTest, CardTypeIsKnowsTheCardKinds) {
    // The accepted values form one closed range, 0 to 9, so a new card kind outside it changes
    // this test.
    for (int v = 0; v <= 9; ++v) EXPECT_TRUE(QTool::CardTypeIs<eCardType>(v)) << v;
    EXPECT_FALSE(QTool::CardTypeIs<eCardType>(10));
    EXPECT_FALSE(QTool::CardTypeIs<eCardType>(-1));
}

TEST_F(TplCardTest, CopyLeavesOriginAndGenre) {
    LoadCards();
    // The copy constructor is selective: row 101 has origin 1 and genre "2|5", yet the copy holds
    // the defaults. A defaulted copy constructor would carry both over.
    TplCard copy(*TplCard::GetTpl(101));
    EXPECT_EQ(copy.name, "剑");
    EXPECT_EQ(copy.faction, eCardFaction::CiKe);
    EXPECT_EQ(copy.origin, 0);
    EXPECT_EQ(copy.genre, "");
}

}  // namespace
}  // namespace Velmora
