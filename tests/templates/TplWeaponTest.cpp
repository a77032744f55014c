/*
 * Checks weapon stats by star and the values, texts and run-mode rules of rune words, on small
 * tables written in the tests. Each test passes its texts to Load of the shared fixture and then
 * calls the static lookups of the row classes. The rune word tests share one table, whose rows
 * each stand for a different case.
 */
#include "TplFixtures.h"
#include "templates/TplWeapon.h"

namespace Velmora {
namespace {

using Test::RunTplFixture;

class TplWeaponTest : public RunTplFixture {};

TEST_F(TplWeaponTest, StatsAndValuesByStar) {
    Load({{"weapon", R"([{"id":11,"name":"w","hp":10,"atk":2,"ap":1,"def":3,"gold":4,"food":5,"hpLevel":6,
                          "atkLevel":1,"defLevel":2,"apLevel":0,"goldLevel":3,"foodLevel":1,
                          "value":[1.5,2,2.5,3,3.5],"ore":[21,22]},{"id":12,"value":[]}])"}});
    auto w = TplWeapon::GetTpl(11);
    ASSERT_TRUE(w);
    for (int star : {0, 1}) {
        EXPECT_EQ(w->GetHp(star), 10);
        EXPECT_EQ(w->GetFood(star), 5);
        EXPECT_EQ(w->GetValue(star), 1.5f);
    }
    // Stars add the level step once for each star above the first: 10 + 6 * (5 - 1) = 34. Star 0
    // counts as star 1 and gets the base value.
    EXPECT_EQ(w->GetHp(5), 34);
    EXPECT_EQ(w->GetAtk(5), 6);
    EXPECT_EQ(w->GetAp(5), 1);
    EXPECT_EQ(w->GetDef(5), 11);
    EXPECT_EQ(w->GetGold(3), 10);
    // Values are listed by star from 1, so star 5 reads the fifth entry.
    EXPECT_EQ(w->GetValue(5), 3.5f);
    EXPECT_EQ(w->ore, (std::vector<int>{21, 22}));
    EXPECT_FALSE(w->IsBtnUse());
    EXPECT_TRUE(TplWeapon::GetTpl(12)->IsBtnUse());
    EXPECT_EQ(w->GetNormalIcon(), (SpriteRef{AB::DreamAndGameSpriteWeapon, "11"}));
    // The item icon is the id with a 3 in front: 11 becomes "311".
    EXPECT_EQ(w->GetItemIcon(), (SpriteRef{AB::DreamAndGameSpriteWeapon, "311"}));
    EXPECT_EQ(TplWeapon::GetWeaponCount(), 2);

    // Starts capturing here, so the count covers just the call on the weapon with the empty value
    // list.
    Engine::LogCapture log;
    EXPECT_EQ(TplWeapon::GetTpl(12)->GetValue(3), 0.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(TplWeaponTest, WeaponCountWithoutRows) {
    // The count answers 0 in states where a lookup by id may raise, so callers need no loaded
    // table.
    EXPECT_EQ(TplWeapon::GetWeaponCount(), 0);  // no registry yet
    Load({});
    EXPECT_EQ(TplWeapon::GetWeaponCount(), 0);
    TplTool::Instance().ClearInfo();  // an empty registry: the kind is not registered
    EXPECT_EQ(TplWeapon::GetWeaponCount(), 0);
}

// Rows 1 to 5 and 9 serve the value and text cases; rows 6, 7 and 8 carry types 3, 2 and 0 for the
// run modes.
constexpr const char* kWords = R"([
  {"id":1,"type":1,"qualities":[3,4,5],"value1":[0.1,0.2,0.3],"value2":[5,6,7],"desc":"攻击+[value1]，[value2]次"},
  {"id":2,"type":1,"qualities":[3,4,5],"value1":[1,2,3],"desc":"[value1]"},
  {"id":3,"type":1,"qualities":[4,5],"value1":[0.5,1.0],"desc":"[value1]"},
  {"id":4,"type":1,"qualities":[3],"value1":[1.5],"desc":"伤害[value1]倍"},
  {"id":5,"type":1,"qualities":[3,4],"value1":[3,4],"value2":[2,5],"desc":"[value1]品质卡牌与[value2]品质的职业牌"},
  {"id":6,"type":3,"qualities":[1],"value1":[2]},
  {"id":7,"type":2,"qualities":[1],"value1":[2]},
  {"id":8,"type":0,"qualities":[1],"value1":[2],"isUnique":1},
  {"id":9,"type":1,"desc":"[value1]/[value2]"}
])";

TEST_F(TplWeaponTest, RuneWordValuesClampToTheQualityRange) {
    Load({{"rune_words", kWords}});
    auto w = TplRuneWords::GetTpl(1);
    // Quality 2 lies below the list 3, 4, 5 and takes the first value; 6 lies above it and takes
    // the last.
    EXPECT_EQ(w->GetValue1(2), 0.1f);
    EXPECT_EQ(w->GetValue1(4), 0.2f);
    EXPECT_EQ(w->GetValue1(6), 0.3f);
    EXPECT_EQ(w->GetValue2(5), 7);
    auto empty = TplRuneWords::GetTpl(9);
    EXPECT_EQ(empty->GetValue1(3), 1.0f);  // an empty list answers 1
    EXPECT_EQ(empty->GetValue2(3), 1);
    EXPECT_TRUE(TplRuneWords::GetTpl(8)->IsWeiYi());
    EXPECT_FALSE(w->IsWeiYi());
}

TEST_F(TplWeaponTest, RuneWordTexts) {
    Load({{"rune_words", kWords}});
    EXPECT_EQ(TplRuneWords::GetTpl(1)->GetDesc(3), "攻击+10%，5次");
    EXPECT_EQ(TplRuneWords::GetTpl(1)->GetDesc(5), "攻击+30%，7次");
    for (int q : {3, 4, 5}) EXPECT_EQ(TplRuneWords::GetTpl(2)->GetDesc(q), std::to_string(q - 2));
    // The value 1.0 prints as "100%" here but as "1" for word 2, so the single value does not
    // decide the form.
    EXPECT_EQ(TplRuneWords::GetTpl(3)->GetDesc(5), "100%");
    EXPECT_EQ(TplRuneWords::GetTpl(3)->GetDesc(4), "50%");  // below the lowest quality the value clamps to 0.5
    EXPECT_EQ(TplRuneWords::GetTpl(4)->GetDesc(3), "伤害1.5倍");
    // In this text the numbers 3 and 2 are shown as quality names.
    EXPECT_EQ(TplRuneWords::GetTpl(5)->GetDesc(3), "稀有品质卡牌与优秀品质的职业牌");
    EXPECT_EQ(TplRuneWords::GetTpl(9)->GetDesc(3), "1/1");
}

TEST_F(TplWeaponTest, RuneWordsCountOnlyInTheirRunModes) {
    Load({{"rune_words", kWords}});
    bool challenge = false, peak = false;
    // Reads the local flags by reference, so the loop switches the mode by assigning them.
    TplRunHooks().IsChallengeEvent = [&challenge](int kind) { return kind == 0 && challenge; };
    TplRunHooks().isPeak = [&peak] { return peak; };
    struct Case {
        bool challenge, peak;
        float type3, type2, type0;
    };
    // A word that does not count answers 0 instead of its value 2. Type 3 counts in a challenge or
    // at peak, type 2 in a normal run or at peak, and type 0 just at peak.
    for (Case c : {Case{false, false, 0, 2, 0}, Case{true, false, 2, 0, 0}, Case{false, true, 2, 2, 2}}) {
        challenge = c.challenge;
        peak = c.peak;
        EXPECT_EQ(TplRuneWords::GetValue1(6, 1), c.type3);
        EXPECT_EQ(TplRuneWords::GetValue1(7, 1), c.type2);
        EXPECT_EQ(TplRuneWords::GetValue1(8, 1), c.type0);
    }
    EXPECT_EQ(TplRuneWords::GetValue1(1, 4), 0.2f);
    EXPECT_EQ(TplRuneWords::GetValue2(1, 4), 6);
    EXPECT_EQ(TplRuneWords::GetValue1(99, 4), 0.0f);  // missing row
    EXPECT_EQ(TplRuneWords::GetValue2(99, 4), 0);
}

TEST_F(TplWeaponTest, RuneSplitAndResetRows) {
    Load({{"rune_split", R"([{"id":1,"Quality":3,"Num":5}])"}, {"rune_reset", R"([{"id":2,"Quality":4,"RequestNum":9}])"}});
    EXPECT_EQ(TplRuneSplit::GetTpl(1)->Num, 5);
    EXPECT_EQ(TplRuneReset::GetTpl(2)->RequestNum, 9);
    // Id 1 exists in the split table but not in this one; the two kinds don't share ids.
    EXPECT_EQ(TplRuneReset::GetTpl(1), nullptr);
}

}  // namespace
}  // namespace Velmora
