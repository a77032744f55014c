/*
 * Checks the tables behind hero growth: experience, star-up cost, talents, star bonuses, war soul
 * levels, skins and skills. Most tests load a few rows and compare sums or texts, with gaps left
 * in the ids on purpose to show what a missing row does. The star bonus tests go further and
 * change the loaded list, reload the table and clear the registry between asks, because the sums
 * are kept and must still follow the rows they came from.
 */
#include "templates/TplHeroGrowth.h"

#include <algorithm>
#include <memory>

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplHeroGrowthTest : public Test::CoreTplFixture {};

TEST_F(TplHeroGrowthTest, ExpLevelsClampAtTheTop) {
    Load({{eTplType::Exp, R"([{"id":0,"level":0,"exp":1},{"id":3,"level":3,"exp":30},{"id":10,"level":10,"exp":99}])"}});
    // A level above the top row reads the top row, but a gap inside the table does not fall back
    // on a neighbour: level 4 gives null.
    EXPECT_EQ(TplExp::GetTpl(15)->exp, 99);
    EXPECT_EQ(TplExp::GetTpl(0)->exp, 1);
    EXPECT_EQ(TplExp::GetTpl(3)->exp, 30);
    EXPECT_EQ(TplExp::GetTpl(4), nullptr);
}

TEST_F(TplHeroGrowthTest, UpgradeStarSums) {
    Load({{eTplType::UpgradeStar, R"([{"id":1,"hero":5},{"id":2,"hero":7},{"id":3,"hero":11},{"id":5,"hero":13}])"}});
    // Both ends of the range are included, and a start above the end sums to 0. For 1 to 5 the sum
    // is 5 + 7 + 11 + 13 = 36.
    EXPECT_EQ(TplUpgradeStar::GetHeroNum(3, 3), 11);
    EXPECT_EQ(TplUpgradeStar::GetHeroNum(4, 2), 0);
    EXPECT_EQ(TplUpgradeStar::GetHeroNum(1, 5), 36);  // id 4 has no row
}

TEST_F(TplHeroGrowthTest, TalentValuesAndTexts) {
    Load({{eTplType::Talent, R"([
        {"id":1,"desc":"x[value1]y","quality":2,"value1":[0.2,0,12,0.15]},
        {"id":2,"desc":"a[value1]品质b[value2]c","quality":1,"value1":[3],"value2":[2.5]},
        {"id":3,"desc":"[value2] only"}])"}});
    auto t = TplTalent::GetTpl(1);
    // Levels count from 1, so 0 and 5 fall outside the four values and read as 0. The flag chooses
    // value1 when true and value2 when false.
    EXPECT_EQ(t->GetNowNum(0, true), 0.0f);
    EXPECT_EQ(t->GetNowNum(5, true), 0.0f);
    EXPECT_EQ(t->GetNowNum(1, false), 0.0f);  // no value2
    EXPECT_EQ(t->GetNowNum(3, true), 12.0f);
    // A value between 0 and 1 is written as a percentage and the others as they are: 0.2 becomes
    // 20%, but 0 stays 0 and 12 stays 12. Level 9 has no value and is written as 0.
    const std::pair<int, const char*> cases[] = {{1, "x20%y"}, {2, "x0y"}, {3, "x12y"}, {4, "x15%y"}, {9, "x0y"}};
    for (auto [level, text] : cases) EXPECT_EQ(t->GetDesc(level), text) << level;
    EXPECT_EQ(t->GetMaxLevel(), 4);
    // The word for quality inside the text is swapped for the name of the row's quality, and 2.5
    // is written plainly because it is above 1.
    EXPECT_EQ(TplTalent::GetTpl(2)->GetDesc(1), "a稀有b2.5c");
    EXPECT_EQ(TplTalent::GetTpl(3)->GetDesc(1), "0 only");
}

TEST_F(TplHeroGrowthTest, StarPropsAddUpToTheStar) {
    Load({{eTplType::Star_Props, R"([{"id":1,"star":1,"ap":1,"hp":10},{"id":2,"star":2,"ap":1,"hp":10},
        {"id":3,"star":3,"ap":1,"hp":10},{"id":4,"star":4,"ap":1},{"id":5,"star":5,"ap":1}])"}});
    // Mp has no column of its own here: it is three times the summed ap, so three stars of 1 give
    // 9. A property the table does not cover, such as Gold, gives 0.
    EXPECT_EQ(TplStarProps::GetProp(ePlayerProperty::Mp, 3), 9);
    EXPECT_EQ(TplStarProps::GetProp(ePlayerProperty::Ap, 5), 5);
    EXPECT_EQ(TplStarProps::GetProp(ePlayerProperty::Hp, 2), 20);
    EXPECT_EQ(TplStarProps::GetProp(ePlayerProperty::Gold, 5), 0);
}

// Sums asked before follow the rows: a table loaded again, a row added to the list, the list reordered.
TEST_F(TplHeroGrowthTest, StarPropsSumsFollowTheirRows) {
    using P = ePlayerProperty;
    Load({{eTplType::Star_Props, R"([{"id":1,"star":1,"hp":10,"ap":1},{"id":2,"star":2,"hp":20}])"}});
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 2), 30);
    EXPECT_EQ(TplStarProps::GetProp(P::Mp, 2), 3);
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 40), 30);  // beyond the kept stars
    // Same ids, same stars and same row count as before, so only the values can reveal that the
    // table changed.
    Reload({{eTplType::Star_Props, R"([{"id":1,"star":1,"hp":5,"ap":2},{"id":2,"star":2,"hp":7}])"}});
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 2), 12) << "loaded again";
    EXPECT_EQ(TplStarProps::GetProp(P::Mp, 2), 6) << "loaded again";
    // This is the registry's own list and not a copy, so the edits below reach GetProp directly.
    auto list = TplTool::Instance().GetTplList(eTplType::Star_Props)->GetDatas();
    auto row = std::make_shared<TplStarProps>();
    row->id = 3, row->star = 1, row->hp = 100;
    list->push_back(row);
    // The new row has star 1, so it counts toward every star from 1 up: 5 + 7 + 100 = 112.
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 2), 112) << "a row added";
    std::reverse(list->begin(), list->end());
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 2), 112) << "reordered";
    // The sum goes by the star column and not by position. After the reversal star 1 still adds 5
    // and 100.
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 1), 105) << "reordered";
}

// Sums kept from an earlier registry never answer for a later one: a cleared registry raises as an unknown
// kind does, and a table loaded after it (at the same size) reads its own rows.
TEST_F(TplHeroGrowthTest, StarPropsKeptSumsEndWithTheirRegistry) {
    using P = ePlayerProperty;
    Load({{eTplType::Star_Props, R"([{"id":1,"star":1,"hp":10,"ap":1},{"id":2,"star":2,"hp":20}])"}});
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 2), 30);
    EXPECT_EQ(TplStarProps::GetProp(P::Gold, 2), 0);
    TplTool::Instance().ClearInfo();
    EXPECT_THROW(TplStarProps::GetProp(P::Hp, 2), TplNotLoadedError);
    // Gold would be 0 for any rows, yet it raises too: the table is looked up before the property
    // is considered.
    EXPECT_THROW(TplStarProps::GetProp(P::Gold, 2), TplNotLoadedError);
    Load({{eTplType::Star_Props, R"([{"id":1,"star":1,"hp":1,"ap":4},{"id":2,"star":3,"hp":2}])"}});
    const struct {
        P p;
        int star;
        int want;
    } cases[] = {{P::Hp, 2, 1}, {P::Hp, 3, 3}, {P::Mp, 1, 12}, {P::Ap, 0, 0}, {P::Hp, 99, 3}, {P::Hp, -1, 0}};
    for (const auto& c : cases) EXPECT_EQ(TplStarProps::GetProp(c.p, c.star), c.want) << c.star;
    auto list = TplTool::Instance().GetTplList(eTplType::Star_Props)->GetDatas();
    list->pop_back();
    EXPECT_EQ(TplStarProps::GetProp(P::Hp, 3), 1) << "a row taken";
}

TEST_F(TplHeroGrowthTest, WarSoulLevels) {
    Engine::LogCapture log;
    Load({{eTplType::ZhanHunUpgrade, R"([{"id":1,"effect":1,"num":3},{"id":2,"effect":2,"num":4},
        {"id":3,"effect":2,"num":5},{"id":4,"effect":4,"num":6},{"id":10,"effect":3,"num":9}])"}});
    EXPECT_EQ(TplZhanHunUpgrade::GetInfo(ePlayerProperty::Hp, 0), 0);
    // The result is how many rows up to that level carry the property's effect, not a total of
    // num. Hp at level 3 counts rows 2 and 3, hence 2.
    EXPECT_EQ(TplZhanHunUpgrade::GetInfo(ePlayerProperty::Hp, 3), 2);
    EXPECT_EQ(TplZhanHunUpgrade::GetInfo(ePlayerProperty::SkillLevel, 10), 1);
    EXPECT_EQ(TplZhanHunUpgrade::GetInfo(ePlayerProperty::Def, 10), 1);
    // The good asked for is 4000 plus the hero id, so hero 7 owns 8 pieces of good 4007.
    Hooks().GetGoodNum = [](int good) { return good == 4007 ? 8 : 0; };
    Hooks().GetHunLevel = [](int) { return 2; };
    // The pair is pieces owned and pieces needed for the next level. At level 2 the need comes
    // from row 3, which asks for 5.
    EXPECT_EQ(TplZhanHunUpgrade::GetZhanUpgradeInfo(7), (std::vector<int>{8, 5}));
    Hooks().GetHunLevel = [](int) { return 12; };
    EXPECT_EQ(TplZhanHunUpgrade::GetZhanUpgradeInfo(7), (std::vector<int>{8, 9}));  // capped at level 10
    Hooks().GetHunLevel = [](int) { return 5; };
    EXPECT_EQ(TplZhanHunUpgrade::GetZhanUpgradeInfo(7), (std::vector<int>{8, 0}));  // no row for level 6
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "level 6"));
}

TEST_F(TplHeroGrowthTest, SkinsSkillsAndStarMap) {
    Load({{eTplType::HeroSkin, R"([{"id":1,"itemId":900,"talent":"t1"},{"id":2,"itemId":900,"talent":"t2"}])"},
          {eTplType::Skill, R"([{"id":5,"hero":"s","cd":[3,2],"skillType":3,"cardId":88}])"},
          {eTplType::StarMap, R"([{"id":1,"cardId":44}])"}});
    // Skins are found by itemId and not by row id. Two rows share 900 and the first one wins, for
    // the talent text as well.
    EXPECT_EQ(TplHeroSkin::GetTpl(900)->id, 1);
    EXPECT_EQ(TplHeroSkin::GetSkinTalent(900), "t1");
    EXPECT_EQ(TplHeroSkin::GetSkinTalent(1), "");
    EXPECT_EQ(TplHeroSkin::GetTpl(900)->GetIcon(), (SpriteRef{AB::DreamAndGameSpriteHeroFang, "900"}));
    auto s = TplSkill::GetTpl(5);
    EXPECT_TRUE(s->isPassive());
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->GetCd(1), 3);
    // The skill level counts from 1, and a level past the end of the list keeps the last value.
    EXPECT_EQ(s->GetCd(3), 2);
    EXPECT_EQ(s->GetTplName(), "skill");
    EXPECT_EQ(TplTool::GetTpl<TplStarMap>(eTplType::StarMap, 1)->cardId, 44);
}

}  // namespace
}  // namespace Velmora
