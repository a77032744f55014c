// The weapon record: its JSON, stars, durability, cooldown, properties and rune words.
#include <gtest/gtest.h>

#include <climits>

#include "ItemsFixture.h"
#include "core/JsonRecord.h"
#include "player/PlayerJson.h"
#include "templates/TplWeapon.h"

namespace Velmora::Test {
namespace {

class WeaponRecordTest : public ItemsFixture {
protected:
    // The player holds these runes (by id).
    void HoldRunes(const std::string& runes) {
        Login(R"({"Id":"p1","Runes":)" + runes + "}");
    }
    static JsonWeaponModel Weapon(int tid, int star, std::vector<int> runeIds = {}) {
        JsonWeaponModel w(tid, star, 10);
        for (int id : runeIds) {
            auto r = std::make_shared<RuneModel>();
            r->id = id;
            w.Runes.push_back(id > 0 ? r : nullptr);
        }
        return w;
    }
};

TEST_F(WeaponRecordTest, TheServerRecordReadsEmptySlotsAndAnUpdateKeepsTheRunState) {
    JsonWeaponModel w;
    ASSERT_TRUE(Json::ReadRecordText(R"({"Tid":3,"Star":2,"Durability":4,"LastTime":5000000000,"Runes":[null,{"id":5}]})", w));
    ASSERT_EQ(w.Runes.size(), 2u);
    EXPECT_EQ(w.Runes[0], nullptr);
    ASSERT_TRUE(w.Runes[1]);
    EXPECT_EQ(w.Runes[1]->id, 5);
    EXPECT_EQ(w.LastTime, 5000000000) << "the clock stays 64-bit";
    w.curCdCool = 3;
    w.useTimes = 2;

    JsonWeaponModel newer;
    ASSERT_TRUE(Json::ReadRecordText(R"({"Tid":3,"Star":3,"Durability":9,"LastTime":7,"Runes":[]})", newer));
    w.UpdateInfo(newer);
    EXPECT_EQ(w.Star, 3);
    EXPECT_EQ(w.Durability, 9);
    EXPECT_EQ(w.LastTime, 7);
    EXPECT_TRUE(w.Runes.empty());
    EXPECT_EQ(w.curCdCool, 3);
    EXPECT_EQ(w.useTimes, 2);

    // An unforged record hides its durability, and an update from one sets the field to 0.
    JsonWeaponModel unforged(3, 0, 6);
    EXPECT_EQ(unforged.GetDurability(), 0);
    EXPECT_FALSE(unforged.CanUse());
    w.UpdateInfo(unforged);
    EXPECT_EQ(w.Durability, 0);
}

TEST_F(WeaponRecordTest, PropertiesGrowByStarAndMpIsFourTimesTheRage) {
    const JsonWeaponModel star0 = Weapon(3, 0), star1 = Weapon(3, 1), star3 = Weapon(3, 3);
    EXPECT_EQ(star0.GetHp(), 5);
    EXPECT_EQ(star1.GetHp(), 5);
    EXPECT_EQ(star3.GetHp(), 7);
    EXPECT_EQ(star3.GetProperty(1), 7);   // Hp
    EXPECT_EQ(star3.GetProperty(2), 4);   // Ap: 2 + 1 x 2
    EXPECT_EQ(star3.GetProperty(7), 16);  // Mp: the rage bonus x 4
    EXPECT_EQ(star3.GetProperty(3), 3);   // Atk
    EXPECT_EQ(star3.GetProperty(4), 0);   // Def
    EXPECT_EQ(star3.GetProperty(5), 1);   // Food
    EXPECT_EQ(star3.GetProperty(6), 3);   // Gold
    EXPECT_EQ(star3.GetProperty(8), 0);
    EXPECT_EQ(Weapon(3, INT32_MAX).GetHp(), INT32_MAX) << "a server star far past the table saturates";
    EXPECT_EQ(Weapon(99, 3).GetProperty(1), 0) << "no template, no value";
    EXPECT_EQ(Weapon(99, 3).GetName(), "");
    EXPECT_EQ(Weapon(99, 3).GetIcon(), SpriteRef{});
}

TEST_F(WeaponRecordTest, TheSkillValueIsReadPerStar) {
    EXPECT_FLOAT_EQ(Weapon(3, 0).GetWeaponValueFloat(), 4.0f);
    EXPECT_FLOAT_EQ(Weapon(3, 1).GetWeaponValueFloat(), 4.0f);
    EXPECT_FLOAT_EQ(Weapon(3, 5).GetWeaponValueFloat(), 2.0f);
    EXPECT_EQ(Weapon(3, 5).GetMacCd(), 2);
    // A passive weapon shows its effect value: a fraction as a percentage, a whole number as it is.
    EXPECT_EQ(Weapon(6, 1).GetBattingDesc(), "<color=#BC0303FF>山河令:</color>获得20%护甲");
    EXPECT_EQ(Weapon(6, 3).GetBattingDesc(), "<color=#BC0303FF>山河令:</color>获得3护甲");
    EXPECT_EQ(Weapon(3, 1).GetBattingDesc(), "<color=#BC0303FF>盘花棒:</color>回复4");
}

TEST_F(WeaponRecordTest, CooldownChangesNeverGoBelowZeroAndUseNeedsEverything) {
    JsonWeaponModel w = Weapon(3, 2);
    EXPECT_TRUE(w.CanUse());
    w.ChangeWeaponCd(4, true);
    EXPECT_TRUE(w.HaveCd());
    EXPECT_FALSE(w.CanUse());
    w.ChangeWeaponCd(-9, false);
    EXPECT_EQ(w.curCdCool, 0);
    w.ChangeDurability(-20, false);
    EXPECT_EQ(w.Durability, 0);
    EXPECT_FALSE(w.CanUse());
    EXPECT_FALSE(Weapon(6, 2).CanUse()) << "a weapon without an active skill";
    EXPECT_TRUE(Weapon(3, 5).IsFull());
    EXPECT_FALSE(Weapon(3, 4).IsFull());
}

TEST_F(WeaponRecordTest, RuneWordsCountAtTheBestSlotAndTheHeldRecordWins) {
    // Rune 1 carries word 12 at 3, rune 2 at 5; the slot copy of rune 3 is used as it is not held.
    HoldRunes(R"({"1":{"id":1,"WeaponId":3,"RuneWordsList":[[12,3]]},"2":{"id":2,"WeaponId":3,"RuneWordsList":[[12,5],[1,4]]}})");
    JsonWeaponModel w = Weapon(3, 1, {1, 0, 2});
    EXPECT_EQ(w.getRuneWordQua(12), 5) << "the best quality, not a sum";
    EXPECT_FLOAT_EQ(w.getRuneWordValue1(12), 6.0f);
    EXPECT_EQ(w.getRuneWordQua(74), -1);
    EXPECT_FLOAT_EQ(w.getRuneWordValue1(74), 0.0f);
    EXPECT_EQ(w.GetAtk(), 1 + 2) << "word 1 at quality 4 adds 2 attack";
    auto orphan = std::make_shared<RuneModel>();
    orphan->id = 3;
    orphan->RuneWordsList = {{61, 1}};
    w.Runes.push_back(orphan);
    EXPECT_FLOAT_EQ(w.getAtkAddScale(), 0.5f) << "a slot whose rune is not held counts with its own copy";
    EXPECT_EQ(w.GetRealRunes().size(), 2u) << "but is not one of the real runes";

    // Word 12 needs every card of the run upgraded.
    EXPECT_EQ(w.GetHp(), 5);
    SetRun({.onDreaming = true, .allCardHaveLevel = true, .allCards = 10, .cardCount = 10});
    EXPECT_EQ(w.GetHp(), 5 + 6);

    JsonWeaponModel none = Weapon(3, 1);
    none.Runes.clear();
    EXPECT_EQ(none.getRuneWordQua(12), -1);
}

TEST_F(WeaponRecordTest, DeckWordsAddTheirStatOnlyWhenTheRunMeetsThem) {
    // Weapon 3 at star 1: hp 5, atk 1, def 0. Each word is held alone, then read outside a run and in a
    // run whose ten cards are all upgraded.
    enum Stat { Hp, Atk, Def };
    struct Case {
        int word;
        Stat stat;
        int outside;
        int inRun;
    };
    const Case cases[] = {{11, Atk, 1, 1 + 3}, {13, Def, 0, 4}, {14, Atk, 1, 1 + 7},
                          {15, Hp, 5, 5 + 6},  {16, Def, 0, 5}};
    for (const Case& c : cases) {
        HoldRunes(R"({"1":{"id":1,"WeaponId":3,"RuneWordsList":[[)" + std::to_string(c.word) + ",1]]}}");
        const JsonWeaponModel w = Weapon(3, 1, {1});
        auto stat = [&] { return c.stat == Hp ? w.GetHp() : c.stat == Atk ? w.GetAtk() : w.GetDef(); };
        SetRun({});
        EXPECT_EQ(stat(), c.outside) << "word " << c.word;
        SetRun({.onDreaming = true, .allCardHaveLevel = true, .allCards = 10, .cardCount = 10});
        EXPECT_EQ(stat(), c.inRun) << "word " << c.word;
    }
}

TEST_F(WeaponRecordTest, CooldownGrowsWithUsesUnderWord74AndShrinksWithTheDeckUnderWord39) {
    HoldRunes(R"({"1":{"id":1,"WeaponId":3,"RuneWordsList":[[74,1]]},"2":{"id":2,"WeaponId":1,"RuneWordsList":[[39,1]]}})");
    JsonWeaponModel w = Weapon(3, 1, {1});
    w.useTimes = 5;
    EXPECT_EQ(w.GetMacCd(), 5 / 2 + 1);
    SetRun({.onDreaming = true, .affixCd = 0.2f});
    EXPECT_EQ(w.GetMacCd(), 3 + 1) << "the affix extra, rounded up";
    SetRun({.onDreaming = true, .affixCd = 0.0f, .peakBlessCd = -1});
    EXPECT_EQ(w.GetMacCd(), 3 - 1) << "the blessing extra when there is no affix";

    // Weapon 1 with word 39 at (5, 1) and a cooldown of 3.
    JsonWeaponModel yiTian = Weapon(1, 1, {2});
    SetRun({.onDreaming = true, .cardCount = 12});
    EXPECT_EQ(yiTian.GetMacCd(), 3 - 1 * 2);
    SetRun({.onDreaming = true, .cardCount = 20});
    EXPECT_EQ(yiTian.GetMacCd(), 0) << "never negative";
    SetRun({.onDreaming = false, .cardCount = 20});
    EXPECT_EQ(yiTian.GetMacCd(), 3) << "only inside a run";
}

TEST_F(WeaponRecordTest, TheStatSummaryPairsItsEntries) {
    // Star, durability, hp, rage, attack: five entries end with six spaces.
    const std::string five = Weapon(3, 1).GetInfoDesc(false);
    EXPECT_EQ(five, "星级: 1      耐久: 10\r\n气血+5      怒气+2\r\n攻力+1      铜钱+3\r\n食物+1      ");
    EXPECT_EQ(Weapon(3, 1).GetInfoDesc(true).find("真气+8"), five.find("怒气+2"));
    JsonWeaponModel w = Weapon(1, 1);
    EXPECT_EQ(w.GetInfoDesc(false), "星级: 1      耐久: 10\r\n气血+10      攻力+2\r\n防力+1      ");
    // Star, durability, hp and gold: four entries end with a line break.
    EXPECT_EQ(Weapon(2, 1).GetInfoDesc(false), "星级: 1      耐久: 10\r\n气血+4      铜钱+2\r\n");
}

}  // namespace
}  // namespace Velmora::Test
