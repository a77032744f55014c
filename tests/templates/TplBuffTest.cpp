/*
 * Checks how a buff template builds its display texts, scales its rounds and stacks, and is found
 * and cloned, and how extra-effect rows are grouped by card and level. The text tests build their
 * buffs by hand and need no table. The lookup tests hand JSON rows to Load first and then read
 * them through static getters, so Load has to come before the getters.
 */
#include "templates/TplBuff.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplBuffTest : public Test::CoreTplFixture {
protected:
    // Fields not passed in, such as startRount and stable, keep their defaults, so a test can see
    // what the methods themselves set.
    static TplBuff Buff(int type, int stack, int round, float value1, float value2, std::string desc) {
        TplBuff b;
        b.name = "B";
        b.type = type;
        b.stack = stack;
        b.round = round;
        b.value1 = value1;
        b.value2 = value2;
        b.desc = std::move(desc);
        return b;
    }
};

TEST_F(TplBuffTest, PlaceholderTexts) {
    struct Case {
        int type, stack, round;
        float value1, value2;
        const char* desc;
        int n;
        float value;
        const char* text;
    };
    // The amount is stack * n * value, with n the first argument of GetExplainInfo: type 1 gives 3
    // * 1 * 0.1 = 30%, type 9 a plain 5 * 1 * 2 = 10. Some types are capped: type 10 reaches 3 * 3
    // * 0.4 = 360% but shows 100%, type 11 shows 50%. A value of -99 means the buff's own number
    // is used, while 0.5f replaces it. In the type 3 row "[stack]" grows with n and "[value1]"
    // does not, hence 2.5/4. A stack of 0 reads as 1.
    const Case cases[] = {
        {1, 3, -1, 0.1f, 0, "[stack*value1]", 1, -99, "30%"},
        {1, 3, -1, 0.1f, 0, "[stack*value1]", 2, -99, "60%"},
        {10, 3, -1, 0.4f, 0, "[stack*value1]", 3, -99, "100%"},
        {11, 3, -1, 0.4f, 0, "[stack*value1]", 3, -99, "50%"},
        {9, 5, -1, 2, 0, "[stack*value1]", 1, -99, "10"},
        {7, 1, -1, 0.25f, 0, "[value1]", 1, -99, "25%"},
        {7, 1, -1, 0.25f, 0, "[value1]", 1, 0.5f, "50%"},
        {7, 1, -1, 0.57f, 0, "[value1]", 1, -99, "57%"},  // 56% if computed in double
        {6, 2, -1, 0, 0.6f, "[stack*value2]", 1, -99, "100%"},
        {5, 2, -1, 0, 0.3f, "[stack*value2]", 1, -99, "60%"},
        {3, 2, -1, 2.5f, 0, "[value1]/[stack]", 2, -99, "2.5/4"},
        {3, 0, -1, 0, 0, "[stack]", 1, -99, "1"},
        {3, -1, -1, 0, 0, "[stack]", 1, -99, "-1"},
        {6, 1, -1, 3, 0, "[value1]", 1, -99, "火"},
    };
    for (const auto& c : cases) {
        TplBuff b = Buff(c.type, c.stack, c.round, c.value1, c.value2, c.desc);
        EXPECT_EQ(b.GetExplainInfo(c.n, c.value, true), c.text) << c.desc << " type " << c.type << " n " << c.n;
    }
}

TEST_F(TplBuffTest, NamesAndDurations) {
    // With stack -1 and 2 rounds the rounds are what grows: 2 * 3 = 6 appears in both the name and
    // the duration.
    TplBuff rounds = Buff(3, -1, 2, 0, 0, "d");
    EXPECT_EQ(rounds.GetAddType(), 2);
    EXPECT_EQ(rounds.GetName(3), "B6");
    EXPECT_EQ(rounds.GetExplainInfo(3), "<color=#d38058FF>B6</color>:d,持续6回合");
    EXPECT_EQ(rounds.startRount, 2);  // set by the description

    TplBuff none = Buff(3, 0, 1, 0, 0, "d");
    EXPECT_EQ(none.GetAddType(), 0);
    EXPECT_EQ(none.GetName(5), "B");
    // Round -1 prints no duration at all, whereas round 0 below still prints one.
    TplBuff forever = Buff(3, 2, -1, 0, 0, "d");
    EXPECT_EQ(forever.GetExplainInfo(1, -99, true), "d");
    TplBuff zeroRounds = Buff(3, 2, 0, 0, 0, "d");
    EXPECT_EQ(zeroRounds.GetAddType(), 1);
    EXPECT_EQ(zeroRounds.GetExplainInfo(1, -99, true), "d,持续0回合");
    EXPECT_EQ(zeroRounds.GetName(1), "B2");
    EXPECT_EQ(Buff(3, 1, 0, 0, 0, "").GetDescAddNum(1), 1);  // below 2 reads 1
}

TEST_F(TplBuffTest, CopiesAndLookups) {
    Load({{eTplType::Buff, R"([{"id":100,"name":"闪","type":7,"round":3,"stack":-1},
                               {"id":101,"type":7,"round":1},{"id":102,"type":25,"stable":1}])"}});
    EXPECT_EQ(TplBuff::GetTplById(101)->round, 1);
    // Rows 100 and 101 share type 7; the first in the table wins.
    EXPECT_EQ(TplBuff::GetTplByType(7)->id, 100);
    EXPECT_EQ(TplBuff::GetTplByType(8), nullptr);
    auto placed = TplBuff::GetTplById(100)->Clone();
    EXPECT_EQ(placed->startRount, 3);
    // SetRound and SetStack multiply instead of assigning: 3 * 2 = 6 rounds and -1 * 3 = -3
    // stacks. The clone is a separate object, so the table row keeps its 3 rounds.
    placed->SetRound(2);
    EXPECT_EQ(placed->round, 6);
    EXPECT_EQ(placed->startRount, 6);
    EXPECT_EQ(TplBuff::GetTplById(100)->round, 3);
    placed->SetStack(3);
    EXPECT_EQ(placed->stack, -3);
    EXPECT_FALSE(TplBuff::GetTplById(102)->NeedCutStack());
    EXPECT_FALSE(TplBuff::GetTplById(102)->TrimmingCutNum());
    TplBuff cut = Buff(25, 1, 1, 0, 0, "");
    EXPECT_TRUE(cut.TrimmingCutNum());
    EXPECT_TRUE(Buff(20, 1, 1, 0, 0, "").IsNextCard());
}

TEST_F(TplBuffTest, ExtraEffectIndexes) {
    Load({{eTplType::Extra_Effetc, R"([
        {"id":1,"cardId":7,"level":1,"effect1":16,"num1":3,"trigger1":0},
        {"id":2,"cardId":7,"level":3,"effect1":5,"effect2":6,"num2":2,"trigger2":4},
        {"id":3,"cardId":7,"level":2},{"id":4,"cardId":7,"level":3},
        {"id":5,"cardId":8,"level":0},{"id":6,"cardId":8,"level":1}])"}});
    EXPECT_EQ(TplExtraEffect::GetCardMaxLv(7), 3);
    EXPECT_EQ(TplExtraEffect::GetCardMaxLv(8), 1);
    // A card without rows also reports level 1, so this result does not tell whether the card is
    // in the table.
    EXPECT_EQ(TplExtraEffect::GetCardMaxLv(9), 1);
    EXPECT_TRUE(TplExtraEffect::IsWuXing(8));
    EXPECT_FALSE(TplExtraEffect::IsWuXing(9));
    auto lv3 = TplExtraEffect::GetDatasByIdLv(7, 3);
    ASSERT_EQ(lv3.size(), 2u);
    EXPECT_EQ(lv3[0]->id, 2);
    EXPECT_EQ(lv3[1]->id, 4);
    EXPECT_TRUE(TplExtraEffect::GetDatasByIdLv(7, 4).empty());
    auto one = TplExtraEffect::GetDataById(1)->GetAllEffect();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->TriggerCon, eTriggerCondition::None);  // used unchanged
    EXPECT_EQ(one[0]->NowEffectValue, 3.0f);
    EXPECT_EQ(one[0]->StartEffectValue, 3.0f);
    // A nonzero effect2 adds a second record, built from num2 and trigger2.
    auto two = TplExtraEffect::GetDataById(2)->GetAllEffect();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1]->EffectType, 6);
    EXPECT_EQ(two[1]->TriggerCon, eTriggerCondition::Chase);
    EXPECT_EQ(TplExtraEffect::GetDataById(3)->GetAllEffect().size(), 1u);  // effect1 0 still gives one
}

}  // namespace
}  // namespace Velmora
