/*
 * Feeds small inline JSON tables to the robot templates and compares the texts and numbers
 * computed from each row with literal results. A test first calls Load with table names and rows,
 * then fetches rows by id, because the accessors compute from the row they are called on.
 * Equipment text needs two tables at once, since an upgrade row is combined with a piece passed to
 * it. Much of the expected output depends on a level argument, and talents and skills count levels
 * from different starting points.
 */
#include "templates/TplRobot.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplRobotTest : public Test::SideTplFixture {};

// Row 1 fills the columns with distinct numbers, so a property read from the wrong column shows up
// as a mismatch. Rows 2 to 4 carry only an id and rely on field defaults.
TEST_F(TplRobotTest, MechTypesAndTalents) {
    Load({{"robot_prop", R"([
        {"id":1,"name":"a","hp":100,"mp":5,"minAtk":1,"maxAtk":2,"speed":3,"hit":4,"dodge":5,"def":6,"ptr":7,"crit":8,
         "resi":9,"talent1":"raise [1%] of 1","talentValue1":0.25,"talentUpgrade1":0.125,
         "talent2":"x1","talentValue2":0.05,"talentUpgrade2":0.01},
        {"id":2},{"id":3},{"id":4}])"}});
    auto p = TplRobotProp::GetTpl(1);
    ASSERT_TRUE(p);
    // Talent levels count from 1, so level 3 adds two upgrades: 0.25 + 2 x 0.125 = 0.5, shown as
    // 50. The digit 1 in the text is the placeholder; the bracketed one is coloured and keeps its
    // percent sign, the bare one is replaced without colour. The flag picks talent1 when true and
    // talent2 when false.
    EXPECT_EQ(p->GetTalengDesc(3, true), "raise <color=#BC0303FF>50%</color> of 50");
    EXPECT_EQ(p->GetTalengDesc(1, false), "x5");
    EXPECT_EQ(p->GetTalengDesc(2, false), "x6");
    EXPECT_EQ(TplRobotProp::GetTpl(2)->GetTalengDesc(1, true), "");

    const std::pair<eRobotProperty, int> props[] = {
        {eRobotProperty::Hp, 100}, {eRobotProperty::Mp, 5},   {eRobotProperty::ExtraHp, 0}, {eRobotProperty::MinAtk, 1},
        {eRobotProperty::MaxAtk, 2}, {eRobotProperty::Speed, 3}, {eRobotProperty::Hit, 4},   {eRobotProperty::Dodge, 5},
        {eRobotProperty::Ptr, 7},  {eRobotProperty::Def, 6},  {eRobotProperty::Crit, 8},    {eRobotProperty::Resi, 9}};
    for (auto [prop, v] : props) EXPECT_EQ(p->GetProperty(prop), v) << static_cast<int>(prop);
    // A value outside the listed properties reads as 0, the same answer ExtraHp gives for this
    // row.
    EXPECT_EQ(p->GetProperty(static_cast<eRobotProperty>(12)), 0);

    EXPECT_EQ(p->GetRobotType(), eRobotType::Robot1);
    EXPECT_EQ(TplRobotProp::GetTpl(2)->GetRobotType(), eRobotType::Robot2);
    EXPECT_EQ(TplRobotProp::GetTpl(3)->GetRobotType(), eRobotType::Robot3);
    EXPECT_EQ(TplRobotProp::GetTpl(4)->GetRobotType(), eRobotType::Robot1);
    EXPECT_EQ(TplRobotProp::GetSpineModle(eRobotType::MangHuang), "diren_SkeletonData");
    EXPECT_EQ(TplRobotProp::GetSpineModle(eRobotType::Robot2), "jiguanshou2_SkeletonData");
    EXPECT_EQ(TplRobotProp::GetSpineModle(static_cast<eRobotType>(9)), "");
    EXPECT_EQ(TplRobotProp::GetSpineType(eRobotType::Robot1), 54);
    EXPECT_EQ(TplRobotProp::GetSpineType(eRobotType::MangHuang), 48);
    EXPECT_EQ(TplRobotProp::GetSpineType(static_cast<eRobotType>(0)), 0);
}

// The table holds its own row with id 0, yet id 0 answers with the built-in normal attack, so
// "file row" never appears as the name. Repeated lookups and GetNormalAtk must return the same
// object, since the checks compare pointers rather than contents.
TEST_F(TplRobotTest, NormalAttack) {
    Load({{"robot_skill", R"([{"id":0,"name":"file row"},{"id":5,"name":"s"}])"}});
    auto a = TplRobotSkill::GetTpl(0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, TplRobotSkill::GetTpl(0));
    EXPECT_EQ(a, TplRobotSkill::GetNormalAtk());
    EXPECT_TRUE(a->isNormal);
    EXPECT_EQ(a->GetName(), "普攻");
    EXPECT_EQ(a->GetAnimName(eRobotType::Robot1), "attack");
    EXPECT_EQ(a->GetAnimName(eRobotType::MangHuang), "attack2");
    EXPECT_EQ(a->GetEffectName(eRobotType::Robot2, true), "");
    // The flag chooses between the full resource path and the bare effect name. For MangHuang the
    // path goes through the robot2 folder, while Robot2 itself has no normal attack effect.
    EXPECT_EQ(a->GetEffectName(eRobotType::MangHuang, true), "robot/skill/robot2/normalatk");
    EXPECT_EQ(a->GetEffectName(eRobotType::MangHuang, false), "normalatk");
    EXPECT_FALSE(TplRobotSkill::GetTpl(5)->isNormal);
}

// Each row uses a different upgradeType so that the level raises one quantity at a time: 1 chance,
// 2 energy, 3 damage, 4 duration, 5 value. Unlike talents, skills apply the upgrade once per
// level, so level 1 already includes one step.
TEST_F(TplRobotTest, SkillChanceEnergyAndDescriptions) {
    Load({{"robot_skill", R"([
        {"id":1,"type":1,"tigger":"t","prob":0.5,"mp":10,"upgradeType":1,"upgradeNum":0.25,"distance":10,
         "effectid":"fx","desc":"no brackets"},
        {"id":2,"type":3,"mp":10,"upgradeType":1,"upgradeNum":0.05},
        {"id":3,"type":9,"damage":100,"upgradeType":3,"upgradeNum":20,"desc":"deal [X] damage, X","distance":11},
        {"id":4,"value":0.25,"upgradeType":5,"upgradeNum":0.125,"desc":"heal [v]"},
        {"id":5,"duration":1.5,"upgradeType":4,"upgradeNum":0.25,"desc":"for [x] s"},
        {"id":6,"mp":7,"upgradeType":2,"upgradeNum":0.5,"desc":"cost [C]"},
        {"id":7,"upgradeType":0,"desc":"[z]"},
        {"id":8,"upgradeType":3,"desc":"broken [ text"}])"}});
    auto s1 = TplRobotSkill::GetTpl(1);
    EXPECT_FLOAT_EQ(s1->GetRangeInfo(1), 0.75f);
    EXPECT_EQ(s1->GetRangeStrInfo(1), "时机:t    发动几率:75%    能量消耗:11");
    // The chance is capped for display: 0.5 + 3 x 0.25 = 1.25 prints as 100%. The energy cost
    // stays at 11 here, as at level 1.
    EXPECT_EQ(s1->GetRangeStrInfo(3), "时机:t    发动几率:100%    能量消耗:11");
    EXPECT_EQ(s1->GetDesc(2), "no brackets");
    EXPECT_EQ(s1->GetDistance(eRobotType::Robot1), 10);
    EXPECT_EQ(s1->GetDistance(eRobotType::MangHuang), 1000);
    EXPECT_EQ(s1->GetEffectName(eRobotType::Robot1, true), "robot/skill/robot1/fx");
    EXPECT_EQ(s1->GetUse(), 10);
    EXPECT_EQ(s1->GetTimer(), "t");

    auto s2 = TplRobotSkill::GetTpl(2);
    EXPECT_EQ(s2->GetmpInfo(1), 11);
    EXPECT_EQ(s2->GetmpInfo(0), 10);
    // With no prob in the row the chance starts at 0, giving 4 x 0.05 = 0.2.
    EXPECT_FLOAT_EQ(s2->GetRangeInfo(4), 0.2f);
    auto s3 = TplRobotSkill::GetTpl(3);
    // Damage is 100 + 2 x 20 = 140. The bracketed X gets the colour tag and the later bare X gets
    // the plain number.
    EXPECT_EQ(s3->GetDesc(2), "deal <color=#06742BFF>140</color> damage, 140");
    // A negative level counts as level 0, so the base damage of 100 remains instead of dropping to
    // 40.
    EXPECT_EQ(s3->GetDesc(-3), "deal <color=#06742BFF>100</color> damage, 100");
    EXPECT_EQ(s3->GetDistance(eRobotType::Robot1), 1000);
    EXPECT_FLOAT_EQ(s3->GetRangeInfo(4), 0.0f);
    EXPECT_EQ(TplRobotSkill::GetTpl(4)->GetDesc(2), "heal <color=#06742BFF>50%</color>");
    EXPECT_EQ(TplRobotSkill::GetTpl(5)->GetDesc(1), "for <color=#06742BFF>1.75</color> s");
    // 7 + 3 x 0.5 = 8.5 is shown as 9, so energy costs appear as whole numbers.
    EXPECT_EQ(TplRobotSkill::GetTpl(6)->GetDesc(3), "cost <color=#06742BFF>9</color>");
    EXPECT_EQ(TplRobotSkill::GetTpl(7)->GetDesc(1), "<color=#06742BFF>0%</color>");

    // Capturing starts only now, so the count covers just the unclosed bracket: the text comes
    // back unchanged and one error is logged.
    Engine::LogCapture log;
    EXPECT_EQ(TplRobotSkill::GetTpl(8)->GetDesc(1), "broken [ text");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

    const std::pair<int, const char*> kinds[] = {{1, "攻击技能"}, {2, "防御技能"}, {7, "技能"}};
    for (auto [id, text] : kinds) EXPECT_EQ(TplRobotSkill::GetTpl(id)->GetSkillType(), text);
}

// The piece's type decides which upgrade column applies and how. Types 1 to 3 add a second line
// from value1 to value3 and leave basicProp alone; types 4 and 5 multiply basicProp by 1 plus
// value4 or value5; type 6 gets neither.
TEST_F(TplRobotTest, EquipmentTexts) {
    Load({{"robot_equip", R"([{"id":1,"type":1,"basicProp":30,"levelReq":0},{"id":2,"type":2,"basicProp":20,"levelReq":5},
                             {"id":3,"type":3,"basicProp":10,"levelReq":9},{"id":4,"type":4,"basicProp":15,"levelReq":12},
                             {"id":5,"type":5,"basicProp":7,"levelReq":3},{"id":6,"type":6,"basicProp":1}])"},
          {"robot_equip_upgrade", R"([{"id":3,"value1":40,"value2":5,"value3":60,"value4":0.5,"value5":0.1}])"}});
    auto up = TplRobotEquipUpgrade::GetTpl(3);
    ASSERT_TRUE(up);
    const std::string g = "<color=#06742BFF>";
    struct Case {
        int id;
        std::string plain;
        std::string preview;
        int stone;
    };
    // In a preview the colour covers only what the upgrade contributes. That is the added line for
    // types 1 to 3, but the whole text for types 4 and 5, where base and bonus are merged into one
    // number.
    const Case cases[] = {
        {1, "防御+30\r\n生命+40", "防御+30" + g + "\r\n生命+40</color>", 30004},
        {2, "防御+20\r\n攻击+5", "防御+20" + g + "\r\n攻击+5</color>", 30005},
        {3, "防御+10\r\n生命+60", "防御+10" + g + "\r\n生命+60</color>", 30006},
        {4, "攻击+23", g + "攻击+23</color>", 30004},  // 1.5 x 15 = 22.5, rounded up
        {5, "防御+8", g + "防御+8</color>", 30004},    // 1.1 x 7 = 7.7
        {6, "+1", "+1", 30004},
    };
    for (const auto& c : cases) {
        auto piece = TplRobotEquip::GetTpl(c.id);
        EXPECT_EQ(up->GetRealInfo(*piece, 0), c.plain) << c.id;
        EXPECT_EQ(up->GetRealInfo(*piece, 1), c.preview) << c.id;
        EXPECT_EQ(piece->GetXiLianId(), c.stone) << c.id;
    }
    EXPECT_EQ(TplRobotEquip::GetTpl(4)->GetPos(), "武器系统");
    EXPECT_EQ(TplRobotEquip::TranRobotTypeToStr(0), "");
}

TEST_F(TplRobotTest, LevelsBreakupShopsAndBuffs) {
    Load({{"robot_exp", R"([{"id":59,"level":59},{"id":60,"level":60},{"id":3,"level":3}])"},
          {"robot_equip_breakup", R"([{"id":2,"quality1":1,"quality2":2,"quality3":3,"quality4":4}])"},
          {"robot_shop", R"([{"id":1,"shop1":[5,1,100],"shop2":[6,2,50]}])"},
          {"robot_buff", R"([{"id":4,"name":"burn","desc":"hurts"}])"}});
    // Level 60 answers with its own row, while lower levels answer with the row one above. Level 2
    // has no row itself and still finds level 3.
    EXPECT_EQ(TplRobotExp::GetNexExp(60)->id, 60);
    EXPECT_EQ(TplRobotExp::GetNexExp(59)->id, 60);
    EXPECT_EQ(TplRobotExp::GetNexExp(2)->id, 3);
    auto b = TplRobotEquipBreakup::GetTpl(2);
    EXPECT_EQ(b->GetYield(3), 3);
    // A quality outside the four columns yields 0 rather than failing.
    EXPECT_EQ(b->GetYield(5), 0);
    EXPECT_EQ(TplRobotShop::GetTpl(1)->shop2, (std::vector<int>{6, 2, 50}));
    EXPECT_EQ(TplRobotShop::GetGoldId(1), 30003);
    EXPECT_EQ(TplRobotShop::GetGoldId(2), 30002);
    // A shop number without a currency gives 0.
    EXPECT_EQ(TplRobotShop::GetGoldId(3), 0);
    EXPECT_EQ(TplRobotBuff::GetTpl(4)->GetDescription(), "burn:hurts");
}

}  // namespace
}  // namespace Velmora
