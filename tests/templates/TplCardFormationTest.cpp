/*
 * Checks the texts and numbers of formation cards, which offer a list of counts to choose from,
 * and of summon cards, whose effect records change with the upgrade level. Rows are loaded from
 * JSON, and the templates then derive lists, records and description lines from them. Summon texts
 * also depend on hooks that turn a battle record into words, so a test installs those hooks before
 * asking for the lines. The last test covers the bracket colouring helper on its own.
 */
#include "templates/TplCardFormation.h"
#include "templates/TplFormat.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplCardFormationTest : public Test::CoreTplFixture {};

TEST_F(TplCardFormationTest, ChoiceListsAndNumbers) {
    Load({{eTplType::FormationCard, R"([
        {"id":1,"desc":"计数X造成[阵法数量]","numMin":1,"numMax":3,"numInterval":1,"num":2,"effect":16},
        {"id":2,"desc":"X|[阵法数量]","numMin":0,"numMax":-2,"numInterval":1,"num":1.5},
        {"id":3,"desc":"阵法：X/[阵法数量]","numMin":2,"numMax":6,"numInterval":2,"num":2.5},
        {"id":4,"desc":"X","numMin":1,"numMax":3,"numInterval":0}])"}});
    auto f = TplCardFormation::GetTpl(1);
    // Counts run from numMin to numMax in steps of numInterval. The amount follows the position in
    // the list, not the count: position 1, 2, 3 times num 2 gives 2/4/6. Level 1 adds one more
    // num, giving 4/6/8.
    EXPECT_EQ(f->GetDesc(0), "计数(1/2/3)造成(2/4/6)");
    EXPECT_EQ(f->GetDesc(1), "计数(1/2/3)造成(4/6/8)");
    EXPECT_EQ(f->GetSelectValue(2, 0), 3);
    // The choice is a zero-based index; one outside the list reads as 0 here and as empty colour
    // tags in GetDescSelect.
    EXPECT_EQ(f->GetSelectValue(5, 0), 0);
    EXPECT_EQ(f->GetSelectValue(-1, 0), 0);
    EXPECT_EQ(f->GetDescSelect(1, 0), "计数<color=#BC0303FF>2</color>造成<color=#BC0303FF>4</color>");
    EXPECT_EQ(f->GetDescSelect(5, 0), "计数<color=#BC0303FF></color>造成<color=#BC0303FF></color>");
    EXPECT_EQ(f->GetDefaultStar(), 2);
    auto rec = f->MakeRecord();
    EXPECT_EQ(rec.EffectType, 16);
    EXPECT_EQ(rec.TriggerCon, eTriggerCondition::Now);
    EXPECT_EQ(rec.NowEffectValue, 2.0f);

    auto zero = TplCardFormation::GetTpl(2);  // both clamp to 0: the single count 0
    EXPECT_EQ(zero->GetDesc(0), "(0)|(1.5)");
    EXPECT_EQ(zero->GetMin(0), 0);
    EXPECT_EQ(zero->GetMax(0), 0);

    auto three = TplCardFormation::GetTpl(3);
    EXPECT_EQ(three->GetDefaultStar(), 2);
    // Position matters here: counts 2/4/6 pair with 2.5/5/7.5, which is 1, 2 and 3 times num.
    EXPECT_EQ(three->GetDesc(0), "阵法：(2/4/6)/(2.5/5/7.5)");
    // The selected text drops the "阵法：" prefix that GetDesc keeps. At level 1 the first amount is
    // 2.5 + 2.5 = 5.
    EXPECT_EQ(three->GetDescSelect(0, 1), "<color=#BC0303FF>2</color>/<color=#BC0303FF>5</color>");
}

TEST_F(TplCardFormationTest, BadIntervalOffersNoChoice) {
    // Starts before Load, so the error is caught whether it is logged while loading or on a later
    // call.
    Engine::LogCapture log;
    Load({{eTplType::FormationCard, R"([{"id":4,"desc":"X","numMin":1,"numMax":3,"numInterval":0}])"}});
    auto f = TplCardFormation::GetTpl(4);
    // Steps of 0 would never get from 1 to 3, so the list of choices stays empty.
    EXPECT_EQ(f->GetDesc(0), "()");
    EXPECT_EQ(f->GetSelectValue(0, 0), 0);
    EXPECT_EQ(f->GetDefaultStar(), 4);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "numInterval"));
}

class TplCardSummonTest : public Test::CoreTplFixture {};

TEST_F(TplCardSummonTest, RecordsRoundsAndCost) {
    Load({{eTplType::SummonCard, R"([
        {"id":1,"name":"s","round":2,"effect":16,"num":4,"upgrade":5,"upgradeValue":10},
        {"id":2,"name":"t","round":1,"effect":16,"num":4,"upgrade":1,"upgradeValue":1.2},
        {"id":3,"name":"u","effect":16,"num":4},
        {"id":4,"name":"v","effect":6,"num":4},
        {"id":5,"name":"w","effect":3,"num":4,"upgrade":4,"upgradeValue":9}])"}});
    auto s = TplCardSummon::GetTpl(1);
    EXPECT_EQ(s->GetRealRound(1), 2);
    // Rounds add up as round + n - 1, here 2 + 3 - 1 = 4, not 2 * 3.
    EXPECT_EQ(s->GetRealRound(3), 4);
    ASSERT_EQ(s->GetEffectModel(0).size(), 1u);
    const auto& up = s->GetEffectModel(1);
    // Upgrade 5 appends a record whose effect type is upgradeValue; level 0 has the base record
    // alone.
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0]->EffectType, 16);
    EXPECT_EQ(up[0]->NowEffectValue, 4.0f);  // upgrade 5 leaves the base record as it is
    EXPECT_EQ(up[1]->EffectType, 10);
    EXPECT_EQ(up[1]->TriggerCon, eTriggerCondition::None);
    // A repeated call returns the same list object, so the reference held in up stays usable.
    EXPECT_EQ(&s->GetEffectModel(1), &up);
    EXPECT_TRUE(s->HaveBattleEffect(10, 1));
    EXPECT_FALSE(s->HaveBattleEffect(10, 0));

    auto t = TplCardSummon::GetTpl(2);
    // Upgrade 1 acts on the power passed in and leaves the effect value at 4. At level 0 the 7
    // comes back unchanged.
    EXPECT_EQ(t->GetPower(7, 1), 2);
    EXPECT_EQ(t->GetPower(7, 0), 7);
    EXPECT_EQ(t->GetEffectModel(1)[0]->NowEffectValue, 4.0f);
    EXPECT_EQ(TplCardSummon::GetTpl(3)->GetEffectModel(1)[0]->NowEffectValue, 6.0f);  // default growth
    EXPECT_EQ(TplCardSummon::GetTpl(4)->GetEffectModel(1)[0]->NowEffectValue, 4.0f);  // type 6 does not grow
    // Upgrade 4 puts upgradeValue in place of num, at level 1 but not at level 0.
    EXPECT_EQ(TplCardSummon::GetTpl(5)->GetEffectModel(1)[0]->NowEffectValue, 9.0f);
    EXPECT_EQ(TplCardSummon::GetTpl(5)->GetEffectModel(0)[0]->NowEffectValue, 4.0f);
}

TEST_F(TplCardSummonTest, DescriptionLines) {
    Load({{eTplType::SummonCard, R"([
        {"id":1,"name":"鹰","desc":"每回合[攻击]XX次X，消耗真气","round":2,"effect":16,"num":4,"upgrade":5,"upgradeValue":10},
        {"id":2,"name":"犬","desc":"X点","round":1,"effect":16,"num":4}])"}});
    // The cast to int keeps the text at "4"; std::to_string on the float would give "4.000000".
    Hooks().EffectNumDesc = [](const BattleEffectModel& r, const BattleActorCtr*) {
        return std::to_string(static_cast<int>(r.NowEffectValue));
    };
    Hooks().EffectModelDesc = [](const BattleEffectModel& r, const BattleActorCtr*) {
        return "effect" + std::to_string(r.EffectType);
    };
    auto lines = TplCardSummon::GetTpl(1)->GetDescInfo(nullptr, 3, 1);
    ASSERT_EQ(lines.size(), 4u);
    // When the text holds "XX", that pair takes the number and a single X stays as written. 真气
    // turns into 怒气 unless the side is an mp side, as the second half of the test shows.
    EXPECT_EQ(lines[0], "召唤鹰:每回合<color=#d38058FF>攻击</color>4次X，消耗怒气");
    EXPECT_EQ(lines[1], "effect10");
    // 2 rounds with n = 3 last 2 + 3 - 1 = 4 rounds.
    EXPECT_EQ(lines[2], "<color=#d38058FF>持续4回合</color>");
    EXPECT_EQ(lines[3], "<color=#d38058FF>移除此卡</color>");
    Hooks().IsMpSide = [](const BattleActorCtr*) { return true; };
    auto side = reinterpret_cast<const BattleActorCtr*>(&lines);  // any non-null side
    EXPECT_EQ(TplCardSummon::GetTpl(1)->GetDescInfo(side, 1, 0)[0],
              "召唤鹰:每回合<color=#d38058FF>攻击</color>4次X，消耗真气");
    auto dog = TplCardSummon::GetTpl(2)->GetDescInfo(nullptr, 1, 0);
    ASSERT_EQ(dog.size(), 3u);
    // Without an "XX" the single X takes the number. The base record adds no line of its own, so
    // three lines remain.
    EXPECT_EQ(dog[0], "召唤犬:4点");
}

TEST_F(TplCardSummonTest, ExplanationsWithoutRepeats) {
    Load({{eTplType::SummonCard, R"([{"id":1,"effect":16,"upgrade":5,"upgradeValue":16}])"}});
    Hooks().EffectExplainInfo = [](const BattleEffectModel& r, const BattleActorCtr*) {
        return r.EffectType == 16 ? std::string("dmg") : std::string();
    };
    // At level 1 both the base and the added record have type 16 and explain themselves as "dmg",
    // which is listed once, after the line on removal.
    auto lines = TplCardSummon::GetTpl(1)->GetExplainInfo(nullptr, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "<color=#d38058FF>移除</color>:从本局战斗中移除卡牌");
    EXPECT_EQ(lines[1], "dmg");
}

TEST(TplColorBrackets, BracketsBecomeColourTags) {
    EXPECT_EQ(TplColorBrackets("A[B]C", "#59E800FF"), "A<color=#59E800FF>B</color>C");
    EXPECT_EQ(TplColorBrackets("ABC", "#59E800FF"), "ABC");
    EXPECT_EQ(TplColorBrackets("", "#59E800FF"), "");
    // Each bracket is replaced by itself, with no check for a partner, so a lone "]" still becomes
    // a closing tag.
    EXPECT_EQ(TplColorBrackets("a]", "#1"), "a</color>");
}

}  // namespace
}  // namespace Velmora
