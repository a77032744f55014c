/*
 * Compares the texts of map events with literal strings: event and figure names, explanations of
 * properties, effect texts, and the option lines that join an effect with its amount. Many results
 * depend on the player's state, which the static functions ask from the services double during the
 * call, so a test changes a field and calls again to see the other wording. The option tests go
 * through both overloads, one taking plain values and one a pointer to selection data. Missing
 * settings are checked through the captured log.
 */
#include <gtest/gtest.h>

#include "TextDoubles.h"
#include "map/MapEventData.h"
#include "engine/Log.h"

namespace Velmora {
namespace {

using Q = QLangeage;
using E = eMapEventEffectType;
using M = eMapEventType;

class QLangeageMapTest : public Test::TextFixture {};

// Simplified note that follows effects bound to the current floor. The TW test spells out its own
// version, because this constant is not translated.
const std::string kNote = "<color=#608E78FF>(限本层幻境)</color>";

TEST_F(QLangeageMapTest, EventNames) {
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::TreasureBox), "宝箱");
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::Oblivion), "Vessaro");
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::Tent), "帐篷");
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::RangeHero), "武侠事件");
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::MainHero), "武侠事件");
    // RangeHero and MainHero share one name; types without a name, such as RangeGold, give an
    // empty text.
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::Boss), "最终boss");
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::RangeGold), "");
    EXPECT_EQ(Q::TranMapEventTypeToStr(M::None), "");
}

TEST_F(QLangeageMapTest, FigureNames) {
    // Several types share a figure, and RangeGold has one although it has no display name. The
    // cast numbers test the upper end: 30 still has a figure, 31 gives an empty text.
    const std::pair<M, const char*> cases[] = {
        {M::TreasureBox, "sjbaoxiang"}, {M::Stele, "sjshibei"},         {M::Oblivion, "sjvessaro"},
        {M::Tent, "sjzhangpeng"},       {M::RangeGold, "sjbaoxiang"},   {M::WeaponItem, "sjbaoxiang"},
        {M::IceHouse, "sjlaotou2"},     {M::WaterHouse, "sjlvzhou"},    {M::Binghuolian, "sjbinghulian"},
        {M::Shoucangjia, "sjshoucangjia"}, {M::ChestMiJi, "sjmiji"},    {M::ChestMiJiLegend, "sjcqmj"},
        {M::ChestEquip, "sjzb"},        {M::Heishang, "sjheishishangren"}, {static_cast<M>(26), "sjbaoxiang"},
        {static_cast<M>(30), "sjbaoxiang"}, {static_cast<M>(31), ""},   {M::None, ""},
        {M::Fighting, ""},
    };
    for (auto [type, name] : cases) EXPECT_EQ(Q::TranInfoToStr(type), name) << static_cast<int>(type);
    // Fixes the table size, so adding or dropping an entry has to be matched here.
    EXPECT_EQ(Q::eventTypeStr().size(), 30u);
    // Asset names are never looked up.
    I18n::SetRegion(eRegionType::TW);
    EXPECT_EQ(Q::TranInfoToStr(M::Cave), "sjlaotou");
}

// The fields are changed between calls, so the wording has to follow the current state and must
// not be kept from an earlier call.
TEST_F(QLangeageMapTest, PropertyExplanations) {
    EXPECT_EQ(Q::TranDreamDescStr(E::CurHp), "气血：生命力的体现。");
    EXPECT_EQ(Q::TranDreamDescStr(E::Lan), "怒气：施展外功武学的能量，每回合调息过后可恢复。");
    // The same effect type now explains 真气 instead of 怒气.
    services->mpFaction = true;
    EXPECT_EQ(Q::TranDreamDescStr(E::Lan), "真气：施展内功武学的能量，需通过心法等手段恢复。");
    // The double starts with Meat, which gives the general word for food. Ice and Water below
    // replace both the noun and its measure word.
    EXPECT_EQ(Q::TranDreamDescStr(E::OpFoodPower), "食物：每走一格消耗一个食物。当食物数量为0时，进入饥饿状态；大于0则恢复。");
    services->food = eFoodType::Ice;
    EXPECT_EQ(Q::TranDreamDescStr(E::OpFoodPower), "姜汤：每走一格消耗一碗姜汤。当姜汤数量为0时，进入饥饿状态；大于0则恢复。");
    services->food = eFoodType::Water;
    EXPECT_EQ(Q::TranDreamDescStr(E::OpFoodPower), "水袋：每走一格消耗一个水袋。当水袋数量为0时，进入饥饿状态；大于0则恢复。");
    EXPECT_EQ(Q::TranDreamDescStr(E::AddGold), "银两：江湖中的货币，人见人爱。");
    EXPECT_EQ(Q::TranDreamDescStr(E::MaxHp), "");
}

TEST_F(QLangeageMapTest, EffectTexts) {
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::CurHp, 0), "当前气血");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::Lan, 0), "怒气");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::AddFood, 0), "食物");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::AddGold, 0), "铜钱");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::FindCaveCard, 0), "替换武学");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::CardHighIncrease, 0), "高品质卡牌出现的概率增加30%");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::TypeGuBen, 0), "固本：");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::ChangeCard, 0), "");
    // Power 0 stands for a default amount: 10% here and one item for OneLife. Any other tested
    // power is shown as given, such as 25%.
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::SuckBlood, 0), "虹吸，伤害的10%转化为生命\r\n" + kNote);
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::SuckBlood, 25), "虹吸，伤害的25%转化为生命\r\n" + kNote);
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::OneLife, 0),
              "获得1个十字架\r\n<color=#608E78FF>(被动满血复活一次)</color>");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::CanEscape, 0), "允许逃跑\r\n" + kNote);
    // This text has no line break before its note, unlike the ones above.
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::MoreHandCard, 0), "回合开始时多抽一张手牌" + kNote);

    // In a challenge event the floor note and the OneLife remark are dropped, but the line break
    // before them stays at the end of the text.
    services->challengeEvent = true;
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::SuckBlood, 0), "虹吸，伤害的10%转化为生命\r\n");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::OneLife, 2), "获得2个十字架\r\n");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::ShopPrice8, 0), "商店中的物品8折\r\n");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::PtrHurt, 0), "所有伤害变成穿刺伤害\r\n");
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::SkillCdCut, 0), "所有武侠技能cd减1");
    // Not floor-bound: the note stays.
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::CanEscape, 0), "允许逃跑\r\n" + kNote);
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::FinshEventGetFood, 0), "每次战斗胜利后获得一点食物\r\n" + kNote);
}

TEST_F(QLangeageMapTest, EffectTextsInTw) {
    I18n::SetRegion(eRegionType::TW);
    // Effect and note are both translated, with the percentage filled in between.
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::SuckBlood, 0),
              "虹吸，傷害的10%轉化為生命\r\n<color=#608E78FF>(限本層幻境)</color>");
    // Counts bytes, not characters: four Chinese characters of three bytes in UTF-8 plus the line
    // break make 14.
    EXPECT_EQ(Q::TraneEventEffectTypeToStr(E::CanEscape, 0).substr(0, 14), "允許逃跑\r\n");
}

// Members are filled by position, so this order must follow the declaration of
// MapEventOptionValues.
MapEventOptionValues Option(E type, int power, std::string desc = "desc", std::vector<int> rune = {}) {
    return MapEventOptionValues{std::move(desc), type, power, std::move(rune)};
}

TEST_F(QLangeageMapTest, OptionLines) {
    // Maximum and starting health differ so that a line computed from the wrong one shows a
    // different number.
    services->maxHp = 95;
    services->startHp = 80;
    // 30% of 95 is 28.5, rounded up.
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::CurHp, 30)), "当前气血+29");
    // Taken from the starting health: 10% of 80 is 8, whereas 10% of 95 would be 9.5.
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::MaxHp, 10)), "气血上限+8");
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::Lan, 2)), "怒气: +2");
    services->mpFaction = true;
    // With this state the same power 2 is shown as 8, four times the amount of the 怒气 line.
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::Lan, 2)), "真气: +8");
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::AddAtk, 3)), "攻击+3");
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::OpFoodPower, 5)), "食物+5");
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::AddGold, 50)), "铜钱+50");
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::AddDef, 1)), "防御+1");
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::Find3Card, 0)), "发现武学");
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::SuckBlood, 20)), "虹吸，伤害的20%转化为生命\r\n" + kNote);
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::Raoguoqu, 0)), "绕过去");
    // Types without a line of their own show the option's description.
    for (E type : {E::AddEquip, E::ConCard, E::ChangeCard, E::BattlingStartPlayCard, E::SwapHighCard, E::Fighting,
                   E::kaibaoxiang, E::CorpseOpen, E::dianran, E::Item, E::None}) {
        // The power of 3 must not be appended to the description.
        EXPECT_EQ(Q::TransMapEventDataToStr(Option(type, 3, "原样")), "原样") << static_cast<int>(type);
    }
    MapEventSelectData data;
    data.SetEffectType(E::AddAtk);
    data.EffectIdOrPower = 4;
    EXPECT_EQ(Q::TransMapEventDataToStr(&data), "攻击+4");
    // The amount 4 from the check above is still stored, yet the line shows the description alone.
    data.SetEffectType(E::AddEquip).SetTexDescInfo("原样");
    EXPECT_EQ(Q::TransMapEventDataToStr(&data), "原样");
    // The cast names the overload that takes selection data; null gives an empty text.
    EXPECT_EQ(Q::TransMapEventDataToStr(static_cast<const MapEventSelectData*>(nullptr)), "");
}

TEST_F(QLangeageMapTest, RuneAffixLines) {
    // The line is a fixed prefix followed by a configured pattern. [value1] and [value2] are
    // replaced by the first and second number of the option's list: {15, 2} gives 15% and 2
    // rounds.
    services->systemConfig["yuXiaoXueMo"] = "伤害提高[value1]%，持续[value2]回合";
    services->systemConfig["yuXiaoGuBen"] = "护甲+[value1]";
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::TypeXueMo, 0, "", {15, 2})), "血魔：伤害提高15%，持续2回合");
    // The pattern has no [value2], so the 9 is ignored.
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::TypeGuBen, 0, "", {4, 9})), "固本：护甲+4");
    Engine::LogCapture log;
    // Without a configured pattern the prefix remains, and the error names the missing key.
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::TypeTanLang, 0, "", {1, 2})), "贪狼：");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "yuXiaoTanLang"));
    // A list shorter than the pattern fills the gap with 0.
    EXPECT_EQ(Q::TransMapEventDataToStr(Option(E::TypeXueMo, 0, "", {15})), "血魔：伤害提高15%，持续0回合");
}

}  // namespace
}  // namespace Velmora
