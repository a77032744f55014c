/*
 * Compares the texts shown in battle with literal strings: hit numbers and their colours, damage
 * and shield names, refused cards, trigger and timing phrases, and descriptions whose bracketed
 * parts are replaced by values. The functions under test are static and get outside data from the
 * services double, so a test fills the double's fields first and calls afterwards. Texts are
 * simplified Chinese unless a test switches the region to TW. Where a lookup is meant to fail, the
 * log is captured before the call.
 */
#include <gtest/gtest.h>

#include "TextDoubles.h"
#include "engine/Log.h"
#include "templates/TplGeneralCard.h"

namespace Velmora {
namespace {

using Q = QLangeage;
using R = eBattleResoultType;

class QLangeageBattleTest : public Test::TextFixture {};

// A card-effect row with the given timing values (kept for the call).
const TplGeneralCard& Row(float v, eVariType v2 = eVariType::None, int v3 = 0) {
    // One static row is overwritten by each call, so a reference from an earlier call shows the
    // newer values. Use the result within the same expression, as the tests here do.
    static TplGeneralCard row;
    row.timingValue = v;
    row.timingValue2 = v2;
    row.timingValue3 = v3;
    return row;
}

// text and colour are the expected entries 0 and 1 of the GetHudInfo result; isNumber is the flag
// it hands back through its reference parameter.
struct HudCase {
    R kind;
    int value;
    const char* text;
    const char* colour;
    bool isNumber;
};

// Number kinds put a plus before a positive value, and a zero gives an empty white text: Hp 5 is
// "+5", Hp 0 is "". For word kinds the value acts as a condition instead: Dodge shows its word at
// 1 but not at 2, while Revolt shows it at 0 and at 7.
TEST_F(QLangeageBattleTest, HudInfo) {
    const HudCase cases[] = {
        {R::Hp, 5, "+5", "#59E800FF", true},
        {R::Hp, -3, "-3", "#DF9C1BFF", true},
        {R::Hp, 0, "", "#FFFFFFFF", true},
        {R::OpExtraHp, 4, "+4", "#7061BDFF", true},
        {R::Ap, 2, "+2", "#E35A2CFF", true},
        {R::Mp, -1, "-1", "#40ABE5FF", true},
        {R::Atk, 3, "+3", "#8CD24FFF", true},
        {R::Gold, 10, "+10", "#F7E355FF", true},
        {R::Def, 1, "+1", "#7161BDFF", true},
        {R::Def, 0, "", "#FFFFFFFF", true},
        {R::Dodge, 1, "闪避", "#FFFFFFFF", false},
        {R::Dodge, 2, "", "#FFFFFFFF", false},
        {R::NoEffect, 1, "卡牌无效", "#DF9C1BFF", false},
        {R::NoEffect, 0, "", "#FFFFFFFF", false},
        {R::Revolt, 0, "反抗", "#DF9C1BFF", false},
        {R::Revolt, 7, "反抗", "#DF9C1BFF", false},
        {R::Immune, 1, "免疫", "#DF9C1BFF", false},
        {R::Immune, 3, "", "#FFFFFFFF", false},
        {R::Carom, 0, "连击", "#DF9C1BFF", false},
        {R::None, 5, "", "#FFFFFFFF", true},
        {R::WantDamage, 5, "", "#FFFFFFFF", true},
        {R::HpHeal, 5, "", "#FFFFFFFF", true},
        {R::RealCutExtraHp, 5, "", "#FFFFFFFF", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves it unset fails the
        // check.
        bool isNumber = !c.isNumber;
        auto hud = Q::GetHudInfo(nullptr, c.kind, isNumber, c.value);
        EXPECT_EQ(hud[0], c.text) << static_cast<int>(c.kind) << " " << c.value;
        EXPECT_EQ(hud[1], c.colour) << static_cast<int>(c.kind) << " " << c.value;
        EXPECT_EQ(isNumber, c.isNumber) << static_cast<int>(c.kind) << " " << c.value;
    }
    // The shield colour depends on the type the services report: the same +4 was #7061BDFF with
    // None and is #E24734FF with Yan.
    services->extraHpType = eExtraHpType::Yan;
    bool isNumber = false;
    auto hud = Q::GetHudInfo(nullptr, R::OpExtraHp, isNumber, 4);
    EXPECT_EQ(hud[0], "+4");
    EXPECT_EQ(hud[1], "#E24734FF");
}

// The second argument adds the word 伤害, inside the colour tag if there is one. With type None that
// word is all that remains, or nothing when the argument is false.
TEST_F(QLangeageBattleTest, HurtAndArmourTexts) {
    EXPECT_EQ(Q::TranHurtTypeToStr(eHurtType::Ptr, true), "<color=#BC0303FF>穿刺伤害</color>");
    EXPECT_EQ(Q::TranHurtTypeToStr(eHurtType::Ptr, false), "<color=#BC0303FF>穿刺</color>");
    EXPECT_EQ(Q::TranHurtTypeToStr(eHurtType::None, true), "伤害");
    EXPECT_EQ(Q::TranHurtTypeToStr(eHurtType::None, false), "");
    EXPECT_EQ(Q::TranHurtTypeToStr(eHurtType::All, false), "所有类型");
    EXPECT_EQ(Q::TranHurtTypeToStr(eHurtType::YuanSu, true), "元素伤害");
    EXPECT_EQ(Q::GetExtraHpName(eExtraHpType::Yan), "炎之盾");
    EXPECT_EQ(Q::GetExtraHpName(eExtraHpType::None), "护甲");
    EXPECT_EQ(Q::GetExtraHpDesc(eExtraHpType::Yan), "【抵消等额伤害，并对攻击者施加1层灼烧】");
    EXPECT_EQ(Q::GetExtraHpDesc(eExtraHpType::None), "");
    I18n::SetRegion(eRegionType::TW);
    // Not a Taiwan key: stays simplified.
    EXPECT_EQ(Q::GetExtraHpName(eExtraHpType::Yan), "炎之盾");
    EXPECT_EQ(Q::GetExtraHpName(eExtraHpType::None), "護甲");
}

// The flag selects the resource named by PowerLimit: 真气 for true, 怒气 for false. Codes without a
// message, such as Sus, give an empty text.
TEST_F(QLangeageBattleTest, PlayCardRefusals) {
    using C = ePlayCardErrorCode;
    EXPECT_EQ(Q::TranInfoToStr(C::PowerLimit, true), "真气不足");
    EXPECT_EQ(Q::TranInfoToStr(C::PowerLimit, false), "怒气不足");
    EXPECT_EQ(Q::TranInfoToStr(C::AIChanging, false), "敌人切换阶段中");
    EXPECT_EQ(Q::TranInfoToStr(C::SummonLimit, false), "最多同时存在三个宠物");
    EXPECT_EQ(Q::TranInfoToStr(C::NpcDead, false), "敌人已死亡");
    EXPECT_EQ(Q::TranInfoToStr(C::IceLimit, false), "卡牌被冻结，无法打出");
    EXPECT_EQ(Q::TranInfoToStr(C::XianJinNoPlay, false), "陷阱卡无法打出");
    EXPECT_EQ(Q::TranInfoToStr(C::StopAction, true), "敌人暴怒中");
    EXPECT_EQ(Q::TranInfoToStr(C::Sus, false), "");
    EXPECT_EQ(Q::TranInfoToStr(C::CardNotInHand, false), "");
}

TEST_F(QLangeageBattleTest, SpecialPowersUseTheirCardPowerTexts) {
    services->realInfo[eCardSpecialPower::XuWu] = "<color=#d38058FF>虚无</color>:说明";
    services->realInfo[eCardSpecialPower::TouZhi] = "<color=#d38058FF>透支</color>:说明";
    // The double has an answer for JiShu, yet the expected text is empty, so this text must not
    // reach the result.
    services->realInfo[eCardSpecialPower::JiShu] = "never asked";
    EXPECT_EQ(Q::TranInfoToStr(eCardSpecialPower::XuWu), "<color=#d38058FF>虚无</color>:说明");
    EXPECT_EQ(Q::TranInfoToStr(eCardSpecialPower::TouZhi), "<color=#d38058FF>透支</color>:说明");
    EXPECT_EQ(Q::TranInfoToStr(eCardSpecialPower::JiShu), "");
    EXPECT_EQ(Q::TranInfoToStr(eCardSpecialPower::None), "");
}

TEST_F(QLangeageBattleTest, TriggerConditions) {
    using C = eTriggerCondition;
    EXPECT_EQ(Q::TranTriggerConditionToStr(C::None), "");
    EXPECT_EQ(Q::TranTriggerConditionToStr(C::Now), "");
    EXPECT_EQ(Q::TranTriggerConditionToStr(C::RoundStart), "回合开始时");
    EXPECT_EQ(Q::TranTriggerConditionToStr(C::Revolt), "此牌被丢弃时:");
    EXPECT_EQ(Q::TranTriggerConditionToStr(C::HandTiming), "");
    EXPECT_EQ(Q::TranTriggerConditionToStr(C::OwnSideAnyDead), "己方有角色阵亡");
    // A number cast into the enum that has no phrase must give the empty text.
    EXPECT_EQ(Q::TranTriggerConditionToStr(static_cast<C>(22)), "");

    // The explanation is returned only if the passed description lacks it: "追击" alone gets the
    // sentence, while a description that already contains it gets nothing, which avoids showing it
    // twice.
    EXPECT_EQ(Q::GetExplainInfo(C::Chase, "追击"), "上一张牌对敌方造成伤害后触发。");
    EXPECT_EQ(Q::GetExplainInfo(C::Chase, "追击:上一张牌对敌方造成伤害后触发。"), "");
    EXPECT_EQ(Q::GetExplainInfo(C::DoubleHit, ""), "打出的前2张牌是同职业牌时触发");
    EXPECT_EQ(Q::GetExplainInfo(C::Revolt, "anything"), "");
    EXPECT_EQ(Q::GetExplainInfo(C::None, "anything"), "");
}

TEST_F(QLangeageBattleTest, TimingPhrases) {
    using Tm = eTimingType;
    // Buff names are held in two maps, one keyed by type and one by id. Different keys and names
    // reveal a lookup in the wrong map.
    services->buffsByType[7] = "灼烧";
    services->buffsById[301] = "冰封";
    auto phrase = [](Tm timing, float v, eVariType v2 = eVariType::None, int v3 = 0) {
        return Q::TranInfoToStr(timing, &Row(v, v2, v3));
    };
    EXPECT_EQ(phrase(Tm::Normal, 0), "主动打出");
    EXPECT_EQ(phrase(Tm::SomeOneDie, 0), "阵亡");
    EXPECT_EQ(phrase(Tm::UseHandCount, 3), "本回合打出3张牌");
    // A whole float prints without decimals, as 3 did above, but a fraction is kept.
    EXPECT_EQ(phrase(Tm::UseHandCount, 2.5f), "本回合打出2.5张牌");
    // This value is a fraction of one and is shown times a hundred: 0.3 gives 30%.
    // CurHpLessXxScale below already holds a percentage, so its 0.5 stays 0.5%.
    EXPECT_EQ(phrase(Tm::DamgeMore, 0.3f), "本回合受伤超过30%气血");
    // 0.05f has no exact binary form; the text must still read 5% without stray digits.
    EXPECT_EQ(phrase(Tm::DamgeMore, 0.05f), "本回合受伤超过5%气血");
    EXPECT_EQ(phrase(Tm::CurHpLessXxScale, 50), "血量低于50%");
    EXPECT_EQ(phrase(Tm::CurHpLessXxScale, 0.5f), "血量低于0.5%");
    EXPECT_EQ(phrase(Tm::GetDeBuff, 0), "获得减益效果");
    // The float is cut to an integer before the lookup: 7.9 finds type 7, while rounding would ask
    // for type 8, which has no entry.
    EXPECT_EQ(phrase(Tm::GetBuff, 7.9f), "获得<color=#d38058FF>灼烧</color>");
    // Here the second timing value chooses the map and the third is the key: BuffType with 7, then
    // BuffId with 301.
    EXPECT_EQ(phrase(Tm::OneBuffStackZero, 0, eVariType::BuffType, 7), "<color=#d38058FF>灼烧</color>层数归零");
    EXPECT_EQ(phrase(Tm::OneBuffStackZero, 0, eVariType::BuffId, 301), "<color=#d38058FF>冰封</color>层数归零");
    EXPECT_EQ(phrase(Tm::ExtraHpBreak, 0), "护甲被打破");
    EXPECT_EQ(phrase(Tm::ZhaoHuan, 0), "被召唤");
    EXPECT_EQ(phrase(Tm::ChargeCard, 0), "进行充能大招");
    EXPECT_EQ(phrase(Tm::LastHeroRealDead, 0), "最后一名角色阵亡");
    // Above 21 and not among the named ones.
    EXPECT_EQ(phrase(Tm::UseAp, 0), "");
    EXPECT_EQ(phrase(Tm::CutAp, 0), "");
    EXPECT_EQ(phrase(static_cast<Tm>(105), 0), "");
    // A phrase that needs no values must work without a row.
    EXPECT_EQ(Q::TranInfoToStr(Tm::RoundStart, static_cast<const TplGeneralCard*>(nullptr)), "回合开始");
}

TEST_F(QLangeageBattleTest, TimingPhraseWithMissingBuffLogs) {
    Engine::LogCapture log;
    // A buff that cannot be found leaves the fixed part of the phrase standing and logs the type
    // that was asked for.
    EXPECT_EQ(Q::TranInfoToStr(eTimingType::GetBuff, &Row(99)), "获得");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no buff template with type 99"));
}

TEST_F(QLangeageBattleTest, TimingPhrasesInTw) {
    I18n::SetRegion(eRegionType::TW);
    // The number does not get in the way of the translation: 张牌 around the 3 still becomes 張牌.
    EXPECT_EQ(Q::TranInfoToStr(eTimingType::UseHandCount, &Row(3)), "本回合打出3張牌");
    // Texts without a Taiwan key stay simplified.
    EXPECT_EQ(Q::TranInfoToStr(eTimingType::GetDeBuff, &Row(0)), "获得减益效果");
}

TEST_F(QLangeageBattleTest, NpcBattleDescription) {
    // Keys are card id and power id, written in a description as [card:power]: [1001:25] asks for
    // power 25 of card 1001 and becomes 12.
    services->powerValues[{1001, 25}] = "12";
    services->powerValues[{1002, 3}] = "7";
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("造成[1001:25]点伤害", nullptr), "造成12点伤害");
    // A reference seen twice is replaced everywhere at its first match.
    services->powerCalls.clear();
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("[1001:25]+[1002:3]+[1001:25]", nullptr), "12+7+12");
    // Three references lead to two calls, since the first replacement also covers the last one.
    // The record was cleared above because the first check had already added a call.
    EXPECT_EQ(services->powerCalls, (std::vector<std::pair<int, int>>{{1001, 25}, {1002, 3}}));
    // Shortest brackets, across line breaks.
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("a[1002:\r\n3]b", nullptr), "a7b");
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("no references", nullptr), "no references");
    // A card without that power gives the empty text.
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("x[1003:1]y", nullptr), "xy");
}

// A bracket that does not hold two numbers parted by a colon stays as written and logs one error.
// "[abc]" and "[7]" make the count 2; the valid reference beside the first is still replaced.
TEST_F(QLangeageBattleTest, NpcBattleDescriptionKeepsBadReferences) {
    services->powerValues[{1001, 25}] = "12";
    Engine::LogCapture log;
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("[abc]和[1001:25]", nullptr), "[abc]和12");
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("[7]", nullptr), "[7]");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    // An unclosed bracket is plain text.
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("[1001:25]和[1001:25", nullptr), "12和[1001:25");
    // Long text after an unclosed bracket must come back unchanged. A matcher that recursed for
    // each character could exhaust the stack on such input.
    std::string longText(20000, 'x');
    EXPECT_EQ(Q::GetNpcBattleInfoDesc("[" + longText, nullptr), "[" + longText);
}

// The level counts from one: in [10,20,30] level 2 picks 20. A level outside the list, here 0 or
// 5, falls back to the first value.
TEST_F(QLangeageBattleTest, SkillLevelValues) {
    const std::string text = "造成[10,20,30]点伤害";
    EXPECT_EQ(Q::TranSkillCdStr(text, 1, 0), "造成10点伤害");
    EXPECT_EQ(Q::TranSkillCdStr(text, 2, 0), "造成20点伤害");
    EXPECT_EQ(Q::TranSkillCdStr(text, 3, 0), "造成30点伤害");
    EXPECT_EQ(Q::TranSkillCdStr(text, 5, 0), "造成10点伤害");
    EXPECT_EQ(Q::TranSkillCdStr(text, 0, 0), "造成10点伤害");
    // Every occurrence of the list is replaced.
    EXPECT_EQ(Q::TranSkillCdStr("[1,2]和[1,2]", 2, 0), "2和2");
    EXPECT_EQ(Q::TranSkillCdStr("没有数值", 2, 0), "没有数值");
    // Level list first, then the awakening list.
    const std::string both = "伤害[5,6],觉醒awakening[1,2,3]";
    // The second argument picks from the plain list and the third from the list marked awakening;
    // the marker vanishes with its list. Level 2 and awakening 3 give 6 and 3, while awakening 0
    // or 4 falls back to 1.
    EXPECT_EQ(Q::TranSkillCdStr(both, 2, 3), "伤害6,觉醒3");
    EXPECT_EQ(Q::TranSkillCdStr(both, 1, 0), "伤害5,觉醒1");
    EXPECT_EQ(Q::TranSkillCdStr(both, 1, 4), "伤害5,觉醒1");
}

}  // namespace
}  // namespace Velmora
