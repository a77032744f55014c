/*
 * Checks meridian bonuses, their costs and the effects of senior acupoints. The fixture points
 * several side hooks at its own members, so a test sets the hero's ultimate level, the owned goods
 * or the avatar count and then asks the same row again. Costs reach their row by way of the hero:
 * a hook names the row, and the row holds the price of each point. One test drops the hooks and
 * lets the defaults find their answers in the hero table.
 */
#include "templates/TplMeridian.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplMeridianTest : public Test::SideTplFixture {
protected:
    void SetUp() override {
        SideTplFixture::SetUp();
        auto& h = TplSideHooks();
        h.HeroCardName = [](int) { return std::string("Card"); };
        // The lambdas read the members when they are called, so assigning ultimate between two
        // checks changes the next answer.
        h.HeroUltimateLevel = [this](int) { return ultimate; };
        // An id missing from the map is inserted with 0, so an unlisted good counts as not owned.
        h.GetGoodNum = [this](int id) { return goods[id]; };
        h.GetHeroSameQualityAvatarNum = [this](int) { return std::array<int, 2>{40001, avatars}; };
    }
    int ultimate = 1;
    int avatars = 0;
    std::map<int, int> goods;
};

TEST_F(TplMeridianTest, PointsOfPropsAndCosts) {
    // Hero 12 is sent to cost row 3; -1 leads to no row, so hero 13 gets an empty result below.
    TplSideHooks().HeroConfigMerConsume = [](int hero) { return hero == 12 ? 3 : -1; };
    Load({{"meridian_props", R"([{"id":33,"ren1":[1,10],"ren10":[6,5],"du1":[7,2],"du10":[2,1],"lastPoint":[8,3]}])"},
          {"meridian_consume", R"([{"id":3,"du1":[[1001,2],[1002,1]],"lastPoint":[[1003,5]]}])"}});
    auto row = TplMeridianProps::GetTpl(33);
    ASSERT_TRUE(row);
    EXPECT_EQ(*row->GetPoint(eHeroMaiType::Ren, 9), (std::vector<int>{6, 5}));  // ren10
    EXPECT_EQ(*row->GetPoint(eHeroMaiType::Du, 0), (std::vector<int>{7, 2}));   // du1
    // Points are counted from 0 and Du has ten, so 10 is past the end and gives an empty result,
    // as does an unknown kind. Lase has a single point and ignores the index, even 77.
    EXPECT_FALSE(row->GetPoint(eHeroMaiType::Du, 10));
    EXPECT_FALSE(row->GetPoint(static_cast<eHeroMaiType>(4), 0));
    EXPECT_EQ(*row->GetPoint(eHeroMaiType::Lase, 77), (std::vector<int>{8, 3}));
    EXPECT_EQ(TplMeridianProps::MaxLength(eHeroMaiType::Ren), 10);
    EXPECT_EQ(TplMeridianProps::MaxLength(eHeroMaiType::Du), 10);
    EXPECT_EQ(TplMeridianProps::MaxLength(eHeroMaiType::Lase), 1);

    // An awakened form reads its base hero's bonuses.
    EXPECT_EQ(TplMeridianProps::GetMaiProp(4033, eHeroMaiType::Ren, 0), (std::vector<int>{1, 10}));
    EXPECT_FALSE(TplMeridianProps::GetMaiProp(34, eHeroMaiType::Ren, 0));

    EXPECT_EQ(TplMeridianConsume::GetMeridianConsume(12, eHeroMaiType::Du, 0),
              (TplMeridianConsume::Cost{{1001, 2}, {1002, 1}}));
    EXPECT_EQ(TplMeridianConsume::GetMeridianConsume(12, eHeroMaiType::Lase, 3), (TplMeridianConsume::Cost{{1003, 5}}));
    EXPECT_FALSE(TplMeridianConsume::GetMeridianConsume(13, eHeroMaiType::Du, 0));
}

TEST_F(TplMeridianTest, SeniorIds) {
    TplSideHooks().TplHeroFaction = [](int) { return 1; };
    TplSideHooks().TplHeroQuality = [](int) { return 2; };
    // The id is faction * 1000 + quality * 100 + index + 1, here 1000 + 200 + 0 + 1 = 1201. The
    // way back takes the last two digits less one, so 1213 and 2313 both give 12.
    EXPECT_EQ(TplMeridianAwakening::GetSeniorMaiRealId(0, 7), 1201);
    EXPECT_EQ(TplMeridianAwakening::GetSeniorMaiIndex(1213), 12);
    EXPECT_EQ(TplMeridianAwakening::GetSeniorMaiIndex(2313), 12);
}

TEST_F(TplMeridianTest, DefaultsReadTheHeroTable) {
    // The fixture's hooks are dropped before loading, so faction, quality and the cost row now
    // come from the hero table: hero 8 with index 12 gives 2000 + 300 + 13 = 2313.
    ResetTplSideServices();
    RegisterTplRowsCore(factory);
    Load({{"hero", R"([{"id":7,"faction":1,"quality":2,"merConsume":3},{"id":8,"faction":2,"quality":3}])"},
          {"meridian_consume", R"([{"id":3,"ren2":[[1001,4]]}])"}});
    EXPECT_EQ(TplMeridianAwakening::GetSeniorMaiRealId(0, 7), 1201);
    EXPECT_EQ(TplMeridianAwakening::GetSeniorMaiRealId(12, 8), 2313);
    EXPECT_EQ(TplMeridianConsume::GetMeridianConsume(7, eHeroMaiType::Ren, 1), (TplMeridianConsume::Cost{{1001, 4}}));
    EXPECT_FALSE(TplMeridianConsume::GetMeridianConsume(9, eHeroMaiType::Ren, 1));
}

TEST_F(TplMeridianTest, AttributeEffectTextsAndIcons) {
    // The added angle brackets show which words pass through this hook: the attribute names do,
    // the awakening texts do not.
    TplHooks().GetText = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    Load({{"meridian_awakening", R"([
        {"id":1,"propType":1,"acupointProp":{"Prop":10,"Num":25}},
        {"id":2,"propType":1,"acupointProp":{"Prop":11,"Num":10}},
        {"id":3,"propType":1,"acupointProp":{"Prop":1,"Num":300}},
        {"id":4,"propType":1,"acupointProp":{"Prop":7,"Num":3}},
        {"id":5,"propType":2},
        {"id":6,"propType":3},
        {"id":7,"propType":4,"acupointProp":{"AdvanceType":1}},
        {"id":8,"propType":4,"acupointProp":{"AdvanceType":2}},
        {"id":9,"propType":9}])"}});
    struct Case {
        int id;
        std::string text;
        bool skill;
        std::optional<std::string> icon;
    };
    // Props 10 and 11 count in tenths of a percent, so 25 reads 2.5% and 10 reads 1%; prop 1 is
    // printed as it is. Prop 7 and effect type 9 have no text and no icon.
    const Case cases[] = {
        {1, "<伤害加成>+2.5%", false, "DamageBonus"},
        {2, "<伤害减免>+1%", false, "DamageReduction"},
        {3, "<气血>+300", false, "MaxHp"},
        {4, "", false, std::nullopt},
        {5, "Card觉醒", false, "SeniorCard"},
        {6, "技能觉醒", true, "SeniorCard"},
        {7, "Card觉醒突破", false, "SeniorCard"},
        {8, "技能觉醒突破", true, "SeniorCard"},
        {9, "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto row = TplMeridianAwakening::GetTpl(c.id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetEffectInfo(1, false), c.text);
        EXPECT_EQ(row->GetEffectInfo(1, true), c.text);  // the flag only matters on a final acupoint
        EXPECT_EQ(row->IsEffectSkill(1, false), c.skill);
        EXPECT_EQ(row->ShowViewIcon(), c.id > 4);
        auto icon = row->GetEffectIcon();
        EXPECT_EQ(icon.has_value(), c.icon.has_value());
        if (icon && c.icon) {
            EXPECT_EQ(*icon, (SpriteRef{AB::DreamAndGameSpriteCommon, *c.icon}));
        }
    }
}

TEST_F(TplMeridianTest, FinalAcupointBreakThroughs) {
    Load({{"meridian_awakening", R"([{"id":1213,"meridianType":4,"propType":3,"advanceNum":2,"advanceProp":[1,2],
                                     "advanceConsume":[[500,3],[501,4]],"stoneConsume":9}])"}});
    auto row = TplMeridianAwakening::GetTpl(1213);
    ASSERT_TRUE(row);
    // With the flag set, the ultimate level picks the entry of advanceProp, counted from 1: level
    // 1 reads 1, the card, and level 2 reads 2, the skill.
    ultimate = 1;
    EXPECT_EQ(row->GetEffectInfo(1, true), "Card觉醒突破");
    EXPECT_FALSE(row->IsEffectSkill(1, true));
    ultimate = 2;
    EXPECT_EQ(row->GetEffectInfo(1, true), "技能觉醒突破");
    EXPECT_TRUE(row->IsEffectSkill(1, true));
    EXPECT_EQ(row->GetEffectInfo(1, false), "技能觉醒");  // without the flag: the opening effect

    // Here the second argument counts the opening as step 1, so step 2 reads the first entry of
    // advanceProp and step 3 the second. The skill check treats step 0 as the opening too.
    EXPECT_EQ(row->GetFinalEffectInfo(1, 2), "Card觉醒突破");
    EXPECT_EQ(row->GetFinalEffectInfo(1, 3), "技能觉醒突破");
    EXPECT_EQ(row->GetFinalEffectInfo(1, 1), "技能觉醒");
    EXPECT_FALSE(row->IsFinalEffectSkill(1, 2));
    EXPECT_TRUE(row->IsFinalEffectSkill(1, 3));
    EXPECT_TRUE(row->IsFinalEffectSkill(1, 0));

    // The break-through cost ignores the stones.
    ultimate = 2;
    goods[501] = 4;
    EXPECT_TRUE(row->IsPropEnough(1, true));
    goods[501] = 3;
    EXPECT_FALSE(row->IsPropEnough(1, true));

    // Levels beyond the lists answer the neutral result with an error line.
    Engine::LogCapture log;
    ultimate = 0;
    EXPECT_EQ(row->GetEffectInfo(1, true), "");
    EXPECT_FALSE(row->IsEffectSkill(1, true));
    EXPECT_FALSE(row->IsPropEnough(1, true));
    ultimate = 3;
    EXPECT_EQ(row->GetEffectInfo(1, true), "");
    EXPECT_EQ(row->GetFinalEffectInfo(1, 4), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 5u);
}

TEST_F(TplMeridianTest, OpeningCosts) {
    Load({{"meridian_awakening", R"([
        {"id":1,"consumeType":1,"acupointConsume":{"ItemIds":[10,11],"Nums":[2,1]},"stoneConsume":0},
        {"id":2,"consumeType":1,"acupointConsume":{"ItemIds":[10,11],"Nums":[2,1]},"stoneConsume":2},
        {"id":3,"consumeType":2,"acupointConsume":{"Num":2},"stoneConsume":1},
        {"id":4,"consumeType":0,"stoneConsume":1}])"}});
    // Each item id is paired with the number at the same position, 2 of item 10 and 1 of item 11,
    // and both must be in stock. Type 2 counts avatars instead; type 0 asks for stones alone.
    goods = {{10, 2}, {11, 1}, {TplMeridianAwakening::AwakenStone, 1}};
    avatars = 2;
    EXPECT_TRUE(TplMeridianAwakening::GetTpl(1)->IsPropEnough(1, false));
    EXPECT_FALSE(TplMeridianAwakening::GetTpl(2)->IsPropEnough(1, false));  // one stone of two
    EXPECT_TRUE(TplMeridianAwakening::GetTpl(3)->IsPropEnough(1, false));
    EXPECT_TRUE(TplMeridianAwakening::GetTpl(4)->IsPropEnough(1, false));
    goods[11] = 0;
    EXPECT_FALSE(TplMeridianAwakening::GetTpl(1)->IsPropEnough(1, false));
    avatars = 1;
    EXPECT_FALSE(TplMeridianAwakening::GetTpl(3)->IsPropEnough(1, false));
    goods[TplMeridianAwakening::AwakenStone] = 0;
    EXPECT_FALSE(TplMeridianAwakening::GetTpl(4)->IsPropEnough(1, false));
}

}  // namespace
}  // namespace Velmora
