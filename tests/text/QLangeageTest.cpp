/*
 * Compares the general display texts with literal strings: numbered texts, difficulty names,
 * meridian points, quality colours and the names of many enum values. Most checks pass an enum
 * value or an index to a static function and also try one without a text, which gives an empty
 * string or a fallback. The region is read at the time of the call, so tests switch it halfway and
 * expect the tables to follow. Item and card names come from the services double set up by the
 * fixture.
 */
#include <gtest/gtest.h>

#include "TextDoubles.h"

namespace Velmora {
namespace {

using Test::TextFixture;
using Q = QLangeage;

class QLangeageTest : public TextFixture {};

TEST_F(QLangeageTest, NumberedTexts) {
    EXPECT_EQ(Q::info().size(), 54u);
    EXPECT_EQ(Q::GetStr(Q::ShiBei_Qua), "品质");
    EXPECT_EQ(Q::GetStr(Q::Common_ExitGame), "双击退出游戏");
    EXPECT_EQ(Q::GetStr(Q::Common_Diammon), "金叶");
    EXPECT_EQ(Q::GetStr(Q::Common_NoEnough), "不足");
    EXPECT_EQ(Q::GetStr(Q::Common_Food), "食物");
    EXPECT_EQ(Q::GetStr(Q::Battling_Common_Leave), "绕过去");
    EXPECT_EQ(Q::GetStr(Q::Hero_Mai_AllOpen), "全通");
    // The table has 54 entries, so 53 is the last valid index; one past it and -1 must both give
    // an empty text.
    EXPECT_EQ(Q::GetStr(54), "");
    EXPECT_EQ(Q::GetStr(-1), "");
}

TEST_F(QLangeageTest, TablesInRegionTw) {
    I18n::SetRegion(eRegionType::TW);
    EXPECT_EQ(Q::MapHart().front(), "簡單");
    EXPECT_EQ(Q::GetStr(Q::Common_ExitGame), "按兩下退出遊戲");
    // Departure kept: 信息 stays.
    EXPECT_EQ(Q::GetStr(Q::ShiBei_SureUse), "刷新參悟信息嗎？");
    EXPECT_EQ(Q::TranHeroFactionToStr(eHeroFaction::HaoXia), "豪俠");
    EXPECT_EQ(Q::TranArmyFailResToStr(eArmyFailType::SameHero), "選擇陣容錯誤，原因:相同武俠");
    // Switching back must bring back the simplified text, so a translated table may not be kept
    // from the earlier call.
    I18n::SetRegion(eRegionType::CN);
    EXPECT_EQ(Q::MapHart().front(), "简单");
}

TEST_F(QLangeageTest, EndScoreAndDifficulties) {
    EXPECT_EQ(Q::GetEndDreamScore(0), "触发事件");
    EXPECT_EQ(Q::GetEndDreamScore(8), "总分");
    EXPECT_EQ(Q::GetEndDreamScore(9), "");
    // Stars count from 1 to 7, so 2 gives the second name. Values outside that range, here -3, 0
    // and 8, give the first name.
    const std::pair<int, const char*> hart[] = {{-3, "简单"}, {0, "简单"}, {1, "简单"}, {2, "普通"},
                                                {6, "炼狱"},  {7, "神话"}, {8, "简单"}};
    for (auto [star, text] : hart) EXPECT_EQ(Q::GetHartInfo(star), text) << star;
    // This scale starts later and is clamped at both ends: up to 2 it stays at 困难, 3 gives 噩梦, and
    // from 6 on it stays at 神话.
    const std::pair<int, const char*> faction[] = {{-1, "困难"}, {0, "困难"}, {1, "困难"}, {2, "困难"}, {3, "噩梦"},
                                                   {4, "地狱"},  {5, "炼狱"}, {6, "神话"}, {9, "神话"}};
    for (auto [star, text] : faction) EXPECT_EQ(Q::TranFactionChallengeDiffToStr(star), text) << star;
    // The list starts at one, so index 2 holds three.
    EXPECT_EQ(Q::ChinaNum().at(2), "三");
}

TEST_F(QLangeageTest, MeridianPoints) {
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::Lase, 0), "全通");
    // For Lase the index plays no part, so even 77 gives the same text.
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::Lase, 77), "全通");
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::Ren, 0), "会阴");
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::Ren, 9), "廉泉");
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::Du, 0), "长强");
    // None is not the zero value of this enum, so a value-initialized eHeroMaiType is a different
    // type.
    EXPECT_EQ(static_cast<int>(eHeroMaiType::None), 4);
    // None still yields a point name at index 9. The range is checked too: 10 and -1 give an empty
    // text.
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::None, 9), "神庭");
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::Du, 10), "");
    EXPECT_EQ(Q::GetMaiStr(eHeroMaiType::Ren, -1), "");
}

TEST_F(QLangeageTest, FixedAndCompositeTexts) {
    EXPECT_EQ(Q::GetOreStr(), "矿石");
    EXPECT_EQ(Q::GetOreLimit(), "矿石不够，无法:");
    EXPECT_EQ(Q::GetPleaseTreasureStr(), "请选择一种宝物");
    EXPECT_EQ(Q::TranArmyFailResToStr(eArmyFailType::NoSameFaction), "选择阵容错误，原因: 不是同阵营");
    // A type without a reason of its own gets the same-hero wording, not an empty text.
    EXPECT_EQ(Q::TranArmyFailResToStr(eArmyFailType::None), "选择阵容错误，原因: 相同武侠");
    EquipModel equip{"铁剑"};
    JsonCardModel card{"太极"};
    // The label is joined with the name from the services, wrapped in a green colour tag.
    EXPECT_EQ(Q::TranInfoToStr(&equip), "装备: <color=#59E800FF>铁剑</color>");
    EXPECT_EQ(Q::TranInfoToStr(&card), "卡牌: <color=#59E800FF>太极</color>");
    // The casts choose the overload, since a bare nullptr would fit both pointer types.
    EXPECT_EQ(Q::TranInfoToStr(static_cast<const EquipModel*>(nullptr)), "");
    EXPECT_EQ(Q::TranInfoToStr(static_cast<const JsonCardModel*>(nullptr)), "");
    I18n::SetRegion(eRegionType::TW);
    // The looked-up label loses its trailing space; the name is joined afterwards.
    EXPECT_EQ(Q::TranInfoToStr(&card), "卡牌:<color=#59E800FF>太极</color>");
}

// A quality with a colour wraps the name in a tag; Red1 and None have none and return the name
// unchanged.
TEST_F(QLangeageTest, QualityColours) {
    const std::pair<eFiveQuationType, const char*> cases[] = {
        {eFiveQuationType::White, "#FFFFFFFF"}, {eFiveQuationType::Green, "#06742BFF"},
        {eFiveQuationType::Blue, "#185DFFFF"},  {eFiveQuationType::Purple, "#E029FDFF"},
        {eFiveQuationType::Orange, "#C14A00FF"}, {eFiveQuationType::Red, "#BC0303FF"},
    };
    for (auto [quality, colour] : cases) {
        EXPECT_EQ(Q::AddQuaColor("剑", quality), std::string("<color=") + colour + ">剑</color>");
    }
    EXPECT_EQ(Q::AddQuaColor("剑", eFiveQuationType::Red1), "剑");
    EXPECT_EQ(Q::AddQuaColor("剑", eFiveQuationType::None), "剑");
}

TEST_F(QLangeageTest, DisplayNames) {
    EXPECT_EQ(Q::TranInfoToStr(eFoodType::Ice), "姜汤");
    EXPECT_EQ(Q::TranInfoToStr(static_cast<eFoodType>(3)), "");
    // 3 has no food name, so the cast value must give an empty text.
    EXPECT_EQ(Q::TranItemSelectTypeToStr(eItemSelectType::HeroSkin), "易容");
    EXPECT_EQ(Q::TranItemSelectTypeToStr(eItemSelectType::Avatar), "");
    EXPECT_EQ(Q::TranItemSelectTypeToStr(eItemSelectType::None), "");
    EXPECT_EQ(Q::TranGoodTypeToStr(eGoodType::Coin), "货币");
    EXPECT_EQ(Q::TranGoodTypeToStr(eGoodType::TreasureMap), "藏宝图");
    EXPECT_EQ(Q::TranGoodTypeToStr(eGoodType::RobotEquip), "");
    // The same enum has two sets of words: this function gives a rank name, while TranInfoToStr
    // below gives the colour name.
    EXPECT_EQ(Q::TranFiveQuationTypeToStr(eFiveQuationType::Red), "神话");
    EXPECT_EQ(Q::TranFiveQuationTypeToStr(eFiveQuationType::Red1), "");
    EXPECT_EQ(Q::TranInfoToStr(eFiveQuationType::Purple), "紫色");
    EXPECT_EQ(Q::TranInfoToStr(eFiveQuationType::None), "");
    EXPECT_EQ(Q::TranInfoToStr(eThreeQuationType::Orange), "橙色");
    EXPECT_EQ(Q::TranInfoToStr(eThreeQuationType::None), "");
    EXPECT_EQ(Q::TranInfoToStr(eActorType::EnemyAll), "敌方全体");
    // The skill wording is shorter than the general one: EnemyAll is 敌方 here but 敌方全体 above.
    EXPECT_EQ(Q::TranSkillDesInfoToStr(eActorType::EnemyAll), "敌方");
    EXPECT_EQ(Q::TranSkillDesInfoToStr(eActorType::Self), "自己");
    EXPECT_EQ(Q::TranSkillDesInfoToStr(eActorType::DeadAlly), "");
    EXPECT_EQ(Q::TranInfoToStr(ePlayerProperty::Mp), "真气");
    EXPECT_EQ(Q::TranInfoToStr(ePlayerProperty::SkillLevel), "");
    EXPECT_EQ(Q::TranHeroFactionToStr(eHeroFaction::All), "武侠");
    EXPECT_EQ(Q::TranHeroFactionToStr(eHeroFaction::None), "");
    EXPECT_EQ(Q::TranInfoToStr(eEquipPos::Helmet), "头盔");
    EXPECT_EQ(Q::TranInfoToStr(eEquipPos::Shoes), "鞋子");
    EXPECT_EQ(Q::TranInfoToStr(eEquipPos::None), "");
    EXPECT_EQ(Q::TranInfoToStr(eCardFaction::ZhongLi), "中立");
    EXPECT_EQ(Q::TranInfoToStr(eCardFaction::QiZong), "气宗");
    EXPECT_EQ(Q::TranInfoToStr(eCardFaction::None), "");
}

TEST_F(QLangeageTest, CardTypeNames) {
    EXPECT_EQ(Q::TranInfoToStr(eCardType::None), "");
    EXPECT_EQ(Q::TranInfoToStr(eCardType::WaiGong), "外功");
    EXPECT_EQ(Q::TranInfoToStr(eCardType::XianJin), "陷阱");
    EXPECT_EQ(Q::TranInfoToStr(eCardType::WuXing), "无形");
    // XuLi and Charge are real card types but have no display name.
    EXPECT_EQ(Q::TranInfoToStr(eCardType::XuLi), "");
    EXPECT_EQ(Q::TranInfoToStr(eCardType::Charge), "");
    // None and Null differ: None has no text, while Null is shown as 空. The cast numbers 15 and 20
    // have no name either.
    const std::pair<eCardSubType, const char*> sub[] = {
        {eCardSubType::None, ""},     {eCardSubType::Null, "空"},   {eCardSubType::DaoJian, "刀剑"},
        {eCardSubType::AnQi, "暗器"}, {eCardSubType::ZhenQi, "真气"}, {eCardSubType::Du, "毒"},
        {static_cast<eCardSubType>(15), ""}, {static_cast<eCardSubType>(20), ""},
    };
    for (auto [type, text] : sub) EXPECT_EQ(Q::TranInfoToStr(type), text) << static_cast<int>(type);
}

}  // namespace
}  // namespace Velmora
