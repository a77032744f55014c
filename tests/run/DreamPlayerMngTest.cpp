// The run player: stats, HP, food, gold, level, death, items, flags, score, party, deck and weapons.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <random>

#include "cards/CardLoadMng.h"
#include "core/JsonRecord.h"
#include "core/QEventSingleton.h"
#include "core/QTool.h"
#include "engine/Object.h"
#include "map/events/MapChooserUICtr.h"
#include "map/events/MapEventRun.h"
#include "player/GamePlayerMng.h"
#include "RunFixture.h"
#include "run/RunHookAdapters.h"
#include "templates/TplItem.h"

namespace Velmora::Test {
namespace {

// Type is a parameter here because card 40 is loaded as type 6, which the bonus test for added
// cards uses.
std::string Card(int id, int quality, int type = 1) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"c" + std::to_string(id) + "\",\"type\":" +
           std::to_string(type) + ",\"subType\":11,\"faction\":101,\"quality\":" + std::to_string(quality) +
           ",\"ap\":1}";
}

// Two owned heroes, three owned weapons and one boss already beaten. Hero 3 has a template but is
// not owned, and weapon 13 has star 0, so the refusing paths can be reached as well.
class DreamPlayerMngTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Cards 10 and 20 share quality 5, and cards 3 and 50 share quality 1, so sorting them has
        // to fall back on the id.
        Load({{eTplType::CardInfo, "[" + Card(3, 1) + "," + Card(10, 5) + "," + Card(20, 5) + "," + Card(30, 3) + "," +
                                       Card(40, 2, 6) + "," + Card(50, 1) + "]"},
              {eTplType::HeroInfo, R"([{"id":1,"name":"a","faction":1,"hp":50,"gold":20,"food":3,"char1":2,"char2":-1,"card":3,"skill":11},
                                   {"id":2,"name":"b","faction":1,"hp":60,"char1":1,"skill":12},
                                   {"id":3,"name":"c","faction":4}])"},
              {eTplType::Exp, R"([{"id":1,"level":1,"exp":50},{"id":9,"level":9,"exp":90},{"id":10,"level":10,"exp":100}])"},
              {eTplType::RuneWords, R"([{"id":22,"name":"r"},{"id":23,"name":"u","isUnique":1},
                                        {"id":30,"name":"b","weaponId":12},
                                        {"id":24,"name":"a"},{"id":25,"name":"h"},{"id":26,"name":"d"}])"},
              {eTplType::Item, R"([{"id":5001,"name":"e1"},{"id":5002,"name":"e2"}])"}});
        Login(R"({"Heroes":{"1":{"Tid":1,"Star":1},"2":{"Tid":2,"Star":1}},
                  "Weapons":{"11":{"Tid":11,"Star":1,"Durability":3},"12":{"Tid":12,"Star":1,"Durability":5},
                             "13":{"Tid":13,"Star":0,"Durability":5}},
                  "DefeatBoss":[900]})");
    }
};

TEST_F(DreamPlayerMngTest, StatTotalsWithHeroesAndWeapons) {
    auto& b = NewHalf().baseInfo;
    b.UserHp = 100;
    ASSERT_TRUE(Run().AddHero(1));
    ASSERT_TRUE(Run().AddHero(2));
    Run().listWeapon = {0, 12, 0};
    RunHooks().WeaponProperty = [](const JsonWeaponModel& w, ePlayerProperty t) {
        return w.Tid == 12 && t == ePlayerProperty::Hp ? 20 : 0;
    };
    RunHooks().WeaponScale = [](const JsonWeaponModel& w, ePlayerProperty t) {
        return w.Tid == 12 && t == ePlayerProperty::Hp ? 0.1f : 0.5f;
    };
    // Base 100, heroes 50 and 60 and weapon 12's 20 make 230; its scale of 0.1 adds a tenth,
    // giving 253. Weapon 11 is owned but not in a slot, so its scale of 0.5 must not show, and the
    // empty slots add nothing.
    EXPECT_EQ(Run().GetMaxHp(), 253);
    b.UserAtk = -5;
    b.UserAp = 0;
    // A base attack of -5 reads as 0, while the action points below may go negative: they come out
    // as -5 from the one hero left after the resize.
    EXPECT_EQ(Run().GetAtk(), 0);
    RunHooks().HeroProperty = [](const DreamHeroModel&, ePlayerProperty t) { return t == ePlayerProperty::Ap ? -5 : 0; };
    Run().listHero.resize(1);
    EXPECT_EQ(Run().GetAp(), -5);
}

// A battle's damage sums are summed once for it; a new battle or another party sums again.
TEST_F(DreamPlayerMngTest, BattleDamageSumsHoldForOneBattleAndOneParty) {
    NewHalf();
    ASSERT_TRUE(Run().AddHero(1));
    ASSERT_TRUE(Run().AddHero(2));
    int perHero = 100;
    RunHooks().HeroProperty = [&perHero](const DreamHeroModel&, ePlayerProperty t) {
        if (t == ePlayerProperty::DamageBonus) return perHero;
        return t == ePlayerProperty::DamageReduction ? perHero / 2 : 0;
    };
    // Two heroes at 100 sum to 200, which reads as 0.2, so the scale is in thousandths. The
    // reduction is half of that per hero: 50 + 50 = 100, or 0.1.
    EXPECT_FLOAT_EQ(Run().BattleDamageBonusScale(1), 0.2f);
    EXPECT_FLOAT_EQ(Run().BattleDamageReductionScale(1), 0.1f);
    // Raises the heroes' values in the middle of battle 1, so a value summed again (600, or 0.6)
    // can be told from a kept one (0.2).
    perHero = 300;
    EXPECT_FLOAT_EQ(Run().BattleDamageBonusScale(1), 0.2f);  // the same battle: kept
    EXPECT_FLOAT_EQ(Run().BattleDamageReductionScale(1), 0.1f);
    EXPECT_FLOAT_EQ(Run().GetDamageBonusScale(), 0.6f);      // outside a battle: summed on each read
    EXPECT_FLOAT_EQ(Run().BattleDamageBonusScale(2), 0.6f);  // the next battle sums again
    EXPECT_FLOAT_EQ(Run().BattleDamageReductionScale(2), 0.3f);
    Run().listHero.resize(1);
    EXPECT_FLOAT_EQ(Run().BattleDamageBonusScale(2), 0.3f);  // the party changed within the battle
    EXPECT_FLOAT_EQ(Run().BattleDamageReductionScale(2), 0.15f);
    ASSERT_TRUE(Run().AddHero(2));
    perHero = 10;
    // The party has two members again, as when battle 2 was first summed at 0.6. The old sum must
    // not come back: 10 + 10 gives 0.02.
    EXPECT_FLOAT_EQ(Run().BattleDamageBonusScale(2), 0.02f);
}

TEST_F(DreamPlayerMngTest, HpModelHealsDamageAndFallsBackToStoredHp) {
    auto& b = NewHalf().baseInfo;
    b.UserHp = 200;
    b.CutHp = -30;
    // A negative amount heals here. CutHp is the missing HP as a number at or below zero, so
    // current HP is the maximum plus CutHp.
    EXPECT_FALSE(Run().ChangeCurHp(-30));  // heals exactly the missing HP
    EXPECT_EQ(b.CutHp, 0);
    b.CutHp = -10;
    // Healing 50 with 10 missing stops at full HP and returns true, where the exact fit above
    // returned false.
    EXPECT_TRUE(Run().ChangeCurHp(-50));
    EXPECT_EQ(b.CutHp, 0);
    // A value above the maximum of 200 fills the HP and leaves CutHp at 0 instead of turning it
    // positive. Setting 50 then stores 50 - 200 = -150.
    Run().SetCurHp(9999);
    EXPECT_EQ(b.CutHp, 0);
    Run().SetCurHp(50);
    EXPECT_EQ(b.CutHp, -150);
    // Maximum plus CutHp is now 0, and in that case the stored CurHp answers: 35 first, then 0
    // once it is cleared.
    b.CutHp = -200;
    b.CurHp = 35;
    EXPECT_EQ(Run().GetCurHp(), 35);
    b.CurHp = 0;
    EXPECT_EQ(Run().GetCurHp(), 0);
}

// The current HP for a maximum asked beforehand is the one GetCurHp finds itself, with the same clearing
// of the stored HP while the party lives.
TEST_F(DreamPlayerMngTest, CurrentHpForAGivenMaximumMatchesTheOneAskedWhole) {
    struct Case {
        int userHp, cutHp, curHp;
    };
    // The first three cases leave the party alive at 200, 170 and 1 HP. The others reach zero or
    // below, with and without stored HP, and the last has a maximum of 0.
    const Case cases[] = {{200, 0, 0}, {200, -30, 12}, {200, -199, 0}, {200, -200, 35},
                          {200, -250, 35}, {200, -200, 0}, {0, 0, 7}};
    auto& b = NewHalf().baseInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.userHp) + " " + std::to_string(c.cutHp) + " " + std::to_string(c.curHp));
        b.UserHp = c.userHp, b.CutHp = c.cutHp, b.CurHp = c.curHp;
        const int whole = Run().GetCurHp();
        const int clearedWhole = b.CurHp;
        // The first call may have cleared the stored HP, as in the case with 170 HP and 12 stored,
        // so it is put back and both forms start from the same state.
        b.CurHp = c.curHp;
        EXPECT_EQ(Run().GetCurHp(Run().GetMaxHp()), whole);
        EXPECT_EQ(static_cast<int>(b.CurHp), clearedWhole);
    }
}

TEST_F(DreamPlayerMngTest, FoodAndGoldSpendsGainsAndRefusals) {
    auto& half = NewHalf();
    auto& b = half.baseInfo;
    b.UserHp = 100;
    b.CutHp = -20;
    b.Food = 2;
    // Spending 3 of 2 food is refused as a whole: nothing is taken, and the 2 that are there are
    // not used up.
    EXPECT_FALSE(Run().ChangeProperty(ePlayerProperty::Food, -3));
    EXPECT_EQ(b.Food, 2);
    EXPECT_EQ(b.UseFood, 3);  // a refused spend is counted and sounded as pinned
    EXPECT_EQ(sounds.back(), "dream_remove_Food");
    EXPECT_EQ(half.foodState, 0);
    // Each food eaten now heals 5. Spending 2 heals 10, which moves CutHp from -20 to -10 and
    // shows one icon with the amount 10.
    Mng().foodAddHp = 5;
    std::vector<int> icons;
    RunHooks().ShowIconInfo = [&](int, int amount, const std::string&) { icons.push_back(amount); };
    EXPECT_TRUE(Run().ChangeProperty(ePlayerProperty::Food, -2));
    EXPECT_EQ(b.Food, 0);
    EXPECT_EQ(b.CutHp, -10);
    EXPECT_EQ(icons, std::vector<int>{10});
    EXPECT_EQ(half.foodState, 1);

    b.Gold = 30;
    EXPECT_FALSE(Run().ChangeGold(-50));
    EXPECT_EQ(b.Gold, 30);
    // A change of zero succeeds and plays the sound of a gain, not of a spend.
    EXPECT_TRUE(Run().ChangeGold(0));
    EXPECT_EQ(sounds.back(), "dream_get_Gold");
    EXPECT_TRUE(Run().ChangeGold(-10));
    EXPECT_EQ(b.UseGold, 10);
    // The sign is ignored: after 30 - 10 the purse holds 20, so both questions ask for exactly
    // what is there.
    EXPECT_EQ(Run().EnoughGold(-20), Run().EnoughGold(20));
}

TEST_F(DreamPlayerMngTest, LevelAndExperience) {
    auto& b = NewHalf().baseInfo;
    b.Level = 1;
    // Experience is passed as a negative number and raises CurExp by 30. Level 1 asks for 50, so
    // the call returns false.
    EXPECT_FALSE(Run().AddExp(-30));
    EXPECT_EQ(b.CurExp, 30);
    // The upgrade does not check for enough experience: at 30 of 50 it still raises the level,
    // clears CurExp and sends one save.
    Run().UpgradeLevel();
    EXPECT_EQ(b.Level, 2);
    EXPECT_EQ(b.CurExp, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "SetDreamlandPlayerInfoReq");
    // Level 10 is the last row of the loaded table. Even 5000 experience does not report a
    // level-up there, and the amount asked for is shown as 9999.
    b.Level = 10;
    EXPECT_FALSE(Run().AddExp(5000));
    EXPECT_EQ(Run().GetExp()[1], 9999);
}

// Each sent save carries and stores the half as it is at that save, a shorter text after a longer one too.
TEST_F(DreamPlayerMngTest, EverySentSaveCarriesAndStoresTheHalfOfItsMoment) {
    auto& half = NewHalf();
    std::vector<std::string> texts;
    // The long number comes first, so if the text were written into a reused buffer, a tail left
    // from the longer save would show in the shorter ones.
    for (const int gold : {1234567, 5, 42}) {
        half.baseInfo.Gold = gold;
        Run().SaveDreamlandPlayerJson(true);
        // Nothing changes between the save and this read, so the text is what the save just sent
        // must hold.
        texts.push_back(Run().GetPlayerDataJson());
    }
    ASSERT_EQ(sent.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(sent[i].first, "SetDreamlandPlayerInfoReq");
        Json::Value want = Json::Value::object();
        want["PlayerInfo"] = texts[i];
        want["DreamlandType"] = map.type;
        EXPECT_EQ(sent[i].second, want.dump()) << "save " << i;
    }
    // The store keeps one text per dreamland type, so after three saves the last one is found.
    const std::string* stored = GamePlayerMng::Instance().GetDreamlandPlayerText(map.type);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, texts.back());
}

// A save made inside the send of another: the outer body is unchanged under its receiver, each body
// carries the half of its own moment, the store ends with the later one, and every text the store held
// reads back as the half it was written of.
TEST_F(DreamPlayerMngTest, ASaveInsideTheSendOfAnotherLeavesEachBodyAndTheStoreAsWritten) {
    auto& half = NewHalf();
    struct Seen {
        std::string atSend;
        std::string afterNested;
    };
    std::vector<Seen> seen;
    std::vector<std::string> texts;
    int depth = 0;
    RunHooks().Send = [&](const std::string&, const Json::Value& body) {
        seen.push_back({body.dump(), {}});
        // An index and not a reference, because the nested save appends to seen and can move its
        // elements.
        const size_t mine = seen.size() - 1;
        // Only the outermost send starts another save; without this count the hook would call
        // itself without end.
        if (depth++ == 0) {
            half.baseInfo.Gold = 7;
            // Taken after the gold is set to 7 and before the nested save, so it is the text that
            // save has to carry.
            texts.push_back(Run().GetPlayerDataJson());
            Run().SaveDreamlandPlayerJson(true);
        }
        --depth;
        // The body is written out again once the nested save has returned. If both saves shared a
        // buffer, the outer body would now show the nested half.
        seen[mine].afterNested = body.dump();
    };
    const std::string* stored = nullptr;
    // The nested half has gold 7, so its text is shorter than the outer one in the first round and
    // equally long in the second. The two rounds cover an overwrite with a shorter text and one of
    // the same length.
    for (const int gold : {987654321, 3}) {
        SCOPED_TRACE(gold);
        seen.clear();
        texts.clear();
        half.baseInfo.Gold = gold;
        const std::string outer = Run().GetPlayerDataJson();
        Run().SaveDreamlandPlayerJson(true);
        ASSERT_EQ(seen.size(), 2u);
        ASSERT_EQ(texts.size(), 1u);
        // The outer body is recorded before the nested save starts, so it comes first.
        const std::string bodies[] = {outer, texts[0]};
        for (size_t i = 0; i < seen.size(); ++i) {
            Json::Value want = Json::Value::object();
            want["PlayerInfo"] = bodies[i];
            want["DreamlandType"] = map.type;
            EXPECT_EQ(seen[i].atSend, want.dump()) << "body " << i;
            EXPECT_EQ(seen[i].afterNested, want.dump()) << "body " << i;
        }
        stored = GamePlayerMng::Instance().GetDreamlandPlayerText(map.type);
        ASSERT_NE(stored, nullptr);
        // The nested text stays in the store, so the outer save must not write its own text after
        // its send returns.
        EXPECT_EQ(*stored, texts[0]);
        for (const std::string& text : {outer, texts[0]}) {
            auto read = CacheDreamlandPlayerData::FromWrittenText(text);
            ASSERT_TRUE(read);
            // Writing the half that was read must give the same text character for character, so a
            // field lost in reading or an altered order would fail.
            EXPECT_EQ(read->ToJsonText(), text);
        }
    }
}

TEST_F(DreamPlayerMngTest, CheckDeadUsesACrossElseEndsTheRun) {
    auto& half = NewHalf();
    half.baseInfo.UserHp = 80;
    half.baseInfo.CutHp = -80;
    // Two crosses are given. The first death uses one and restores all 80 HP; the other is then
    // removed by hand, so the second death finds none and ends the run with the reason passed in,
    // 3.
    Run().AddDreamItem(TplItem::shiziJia, 2);
    Run().CheckDead(3);
    EXPECT_EQ(Run().GetCurHp(), 80);
    EXPECT_TRUE(map.ends.empty());
    EXPECT_EQ(half.dicItem.Find(TplItem::shiziJia)->get()->Num, 1);
    half.baseInfo.CutHp = -80;
    Run().RemoveDreamItem(TplItem::shiziJia);
    Run().CheckDead(3);
    EXPECT_EQ(map.ends, std::vector<int>{3});
    // One toast in total for both deaths.
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(DreamPlayerMngTest, ItemsAltarEffectsAndFlags) {
    // Asked before NewHalf, so the run player has to answer without a half to read.
    EXPECT_TRUE(Run().HaveAltarEffect(eMapEventEffectType::None));  // without a run
    EXPECT_TRUE(Run().IsAutoEquip());
    auto& half = NewHalf();
    Run().AddDreamItem(3101, 2);
    Run().RemoveDreamItem(3101);
    EXPECT_EQ(half.dicItem.Find(3101)->get()->Num, 1);
    // Taking the last one removes the entry itself and not just its count.
    Run().RemoveDreamItem(3101);
    EXPECT_FALSE(half.dicItem.ContainsKey(3101));
    // Removing an item that is not there must be silent, so the number of sounds is compared
    // before and after.
    const size_t before = sounds.size();
    Run().RemoveDreamItem(3101);
    EXPECT_EQ(sounds.size(), before);
    // An entry with a count of 0 does not count as held, and removing it neither erases the entry
    // nor takes the count as a last piece.
    half.dicItem.Set(7, std::make_shared<JsonItemModel>(7, 0));
    EXPECT_FALSE(Run().HaveDreamItem(7));
    Run().RemoveDreamItem(7);
    EXPECT_TRUE(half.dicItem.ContainsKey(7));

    Run().SetAltarEffect(ePowerArea::Cur);
    Run().SetAltarEffect(eMapEventEffectType::AddAtk, 5);
    EXPECT_TRUE(Run().HaveAltarEffect(eMapEventEffectType::AddAtk));
    // None is true while no effect is set, as at the start of this test, and false once there is
    // one.
    EXPECT_FALSE(Run().HaveAltarEffect(eMapEventEffectType::None));
    EXPECT_EQ(Run().GetAltarArea(), ePowerArea::Cur);
    Run().CleanAltarEffect();
    EXPECT_FALSE(Run().HaveAltarEffect(eMapEventEffectType::AddAtk));

    for (int i = 0; i < 3; ++i) Run().OpIsLookAds(true);
    EXPECT_EQ(Run().LookAdsCount(), 3);
    Run().OpIsLookAds(false);
    EXPECT_EQ(Run().LookAdsCount(), 0);
    // With false the amounts add up, 2 + 2 = 4; with true the amount replaces the stack, leaving
    // 1.
    Run().OpExtraBuff(2, false);
    Run().OpExtraBuff(2, false);
    EXPECT_EQ(Run().GetExtraBuffStack(), 4);
    Run().OpExtraBuff(1, true);
    EXPECT_EQ(Run().GetExtraBuffStack(), 1);

    // In area 4 the bonfire follows seeBonfire, and a challenge run shows it even though that flag
    // is still false.
    map.dreamId = 4;
    half.seeBonfire = false;
    EXPECT_FALSE(Run().GetBonfire());
    map.challenge = true;
    EXPECT_TRUE(Run().GetBonfire());
}

TEST_F(DreamPlayerMngTest, DefeatBossReportsOnlyNewBosses) {
    NewHalf();
    // Boss 900 is already in the player record's DefeatBoss list, so no request goes out; 901 is
    // new and is reported once.
    Run().DefeatBoss(900);
    EXPECT_TRUE(sent.empty());
    Run().DefeatBoss(901);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(std::string("DefeatBossReq"), std::string(R"({"BossId":901})")));
    EXPECT_TRUE(Run().SeedBoss(900));
}

TEST_F(DreamPlayerMngTest, OpenedCountsPadFloorsAndScoreHasEightCategories) {
    auto& half = NewHalf();
    half.star = 2;
    Run().OpenDreamlandEvent(1, eMapEventType::TreasureBox);
    EXPECT_EQ(half.counts, std::vector<int>{1});
    Run().OpenDreamlandEvent(2, eMapEventType::Altar);
    EXPECT_EQ(half.counts, (std::vector<int>{1, 1}));
    // A floor of -1 leaves the counts per floor as they were.
    Run().OpenDreamlandEvent(-1, eMapEventType::Fighting);
    EXPECT_EQ(half.counts, (std::vector<int>{1, 1}));
    // Floor 5 is written to index 4, so the list grows from two entries to five, with zeros for
    // floors 3 and 4.
    Run().OpenDreamlandEvent(5, eMapEventType::Boss);  // a run entered above floor 1 still counts the floor
    EXPECT_EQ(half.counts, (std::vector<int>{1, 1, 0, 0, 1}));
    // Not the sum of the counts per floor, which is 3 here.
    EXPECT_EQ(Run().GetFightingCount(), 2);

    // A win adds the opponent's level, not one per fight: the two fights at levels 3 and 4 give a
    // win count of 7.
    auto win = [&](eMapEventType t, int level) {
        auto w = std::make_shared<MapBattteInfo>();
        w->eventType = t;
        w->level = level;
        Run().DefeatNpc(w);
    };
    win(eMapEventType::Fighting, 3);
    win(eMapEventType::Fighting, 4);
    win(eMapEventType::MainHero, 2);
    win(eMapEventType::RangeHero, 1);
    win(eMapEventType::Boss, 2);
    EXPECT_EQ(half.GetWinCount(eMapEventType::Fighting), 7);
    half.extraCards.resize(2);
    half.equips.resize(1);
    half.heros.resize(1);
    half.heros[0].listEquip.resize(2);
    half.baseInfo.GetGold = 155;
    half.baseInfo.GetFood = 6;
    // The factor 2 closing the first six products is the star. The 155 gold count as 15 whole
    // tens, doubled to 30, and the 6 food double to 12.
    const int want[] = {2 * 2 * 2, 7 * 2, 2 * 3 * 2, 5 * 2 * 2, 5 * 2 * 2, 5 * 3 * 2, 30, 12};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(half.GetEndDreamScore(i), want[i]) << i;
    // An index past the last category gives 0.
    EXPECT_EQ(half.GetEndDreamScore(8), 0);
}

TEST_F(DreamPlayerMngTest, HeroJoinsWithGoldFoodAndCharacter) {
    auto& half = NewHalf();
    // No hero 77 exists in the table, so the call is refused and the party stays empty.
    EXPECT_FALSE(Run().AddHero(77));
    EXPECT_TRUE(Run().listHero.empty());
    ASSERT_TRUE(Run().AddHero(1));
    // The gold, food, character values and card come from hero 1's template row: gold 20, food 3,
    // char1 2, char2 -1 and card 3.
    EXPECT_EQ(half.baseInfo.Gold, 20);
    EXPECT_EQ(half.baseInfo.Food, 3);
    EXPECT_EQ(Run().GetChar1(), 2);
    EXPECT_EQ(Run().GetChar2(), -1);
    EXPECT_EQ(Run().GetHeroFac(), eHeroFaction::HaoXia);
    ASSERT_TRUE(Run().listHero[0]->dreamCard);
    EXPECT_EQ(Run().listHero[0]->dreamCard->belongHero, 1);
    Run().ChangeCharacter(3, 9, false);
    // With true the value given becomes the result, so char1 reads 5 and not a sum with what was
    // there.
    Run().ChangeCharacter(1, 5, true);
    EXPECT_EQ(Run().GetChar1(), 5);
    // GetHeroByid searches by hero id, whereas GetHero takes a position. With one member, position
    // 1 lies past the end and gives null, as -1 does.
    EXPECT_EQ(Run().GetHeroByid(1), Run().listHero[0]);
    EXPECT_EQ(Run().GetHero(1), nullptr);
    EXPECT_EQ(Run().GetHero(-1), nullptr);
}

TEST_F(DreamPlayerMngTest, PartySkillsInPartyOrderWithNullsAndAvatarSkills) {
    // Only hero 2 has an avatar skill, so the list shows where it goes: right behind the same
    // hero's own skill.
    RunHooks().HeroSkillAvatar = [](const DreamHeroModel& h) -> SkillPtr {
        return h.GetId() == 2 ? std::make_shared<SkillModel>(900, 1, 0) : nullptr;
    };
    NewHalf();
    ASSERT_TRUE(Run().AddHero(2));
    // Two different gaps: an empty party slot adds nothing to the skill list, while the hero
    // without a skill in the next line adds a null entry.
    Run().listHero.push_back(nullptr);
    Run().listHero.push_back(std::make_shared<DreamHeroModel>(3));  // a hero without a hero skill
    ASSERT_TRUE(Run().AddHero(1));
    const auto& second = Run().listHero[0];
    ASSERT_TRUE(second->GetSkill());
    ASSERT_TRUE(second->GetSkillAvatar());
    EXPECT_EQ(second->GetSkillAvatar()->heroId, 2);
    EXPECT_FALSE(Run().listHero[2]->GetSkill());

    const auto skills = Run().GetSkills();
    // Hero 2 gives two entries, the empty slot none, hero 3 a null and hero 1 its skill 11, which
    // makes four.
    ASSERT_EQ(skills.size(), 4u);
    EXPECT_EQ(skills[0], second->GetSkill());
    EXPECT_EQ(skills[1], second->GetSkillAvatar());
    EXPECT_EQ(skills[2], nullptr);
    EXPECT_EQ(skills[3]->id, 11);
    EXPECT_EQ(skills[3]->heroId, 1);

    // The saved cooldown is the larger of both; a restore sets both, the takeover only the hero skill.
    second->GetSkill()->SetCurCd(1);
    second->GetSkillAvatar()->SetCurCd(4);
    EXPECT_EQ(second->GetDreamJsonInfo().skillCd, 4);
    // Each cool-down is lowered by itself and stops at 0: 1 - 2 gives 0 and 4 - 2 gives 2.
    Run().CutSkillCutCd(2);
    EXPECT_EQ(second->GetSkill()->GetCurCd(), 0);
    EXPECT_EQ(second->GetSkillAvatar()->GetCurCd(), 2);
    CacheMapHeroInfo rec;
    rec.id = 2;
    rec.skillCd = 3;
    second->SetDreamJsonInfo(rec);
    EXPECT_EQ(second->GetSkill()->GetCurCd(), 3);
    EXPECT_EQ(second->GetSkillAvatar()->GetCurCd(), 3);
    auto fresh = std::make_shared<CacheDreamlandPlayerData>();
    rec.skillCd = 6;
    fresh->heros.push_back(rec);
    Run().OpHeroSkillCd(fresh);
    EXPECT_EQ(second->GetSkill()->GetCurCd(), 6);
    EXPECT_EQ(second->GetSkillAvatar()->GetCurCd(), 3);
    // A hero without a skill is saved with a cool-down of 0 instead of failing on the null skill.
    EXPECT_EQ(Run().listHero[2]->GetDreamJsonInfo().skillCd, 0);
}

TEST_F(DreamPlayerMngTest, SwappedInHeroTakesCardFlagAndEquipment) {
    auto piece = [](int id, eEquipPos pos) {
        auto p = std::make_shared<CacheMapEquip>();
        p->id = id;
        p->suit = 50;
        p->pos = pos;
        return p;
    };
    // Two separate models of hero 1 stand for the one leaving and the one coming in. Hero 2 has no
    // card in its template row, so InitCard leaves it without one.
    DreamHeroModel before(1), after(1), cardless(2);
    before.InitCard(false);
    after.InitCard(false);
    cardless.InitCard(false);
    ASSERT_TRUE(before.dreamCard && after.dreamCard);
    ASSERT_FALSE(cardless.dreamCard);
    before.DressEquip(piece(5001, eEquipPos::Helmet));
    before.DressEquip(piece(5002, eEquipPos::Cloth));
    after.DressEquip(piece(5003, eEquipPos::Shoes));

    // The flag follows the predecessor also from true to false; the newcomer's own pieces go.
    before.dreamCard->SetHaveLevel(false);
    after.dreamCard->SetHaveLevel(true);
    // The equipment is replaced and not merged: helmet and cloth come over, and the shoes worn
    // before the copy are gone.
    after.CopyContentFrom(before);
    EXPECT_FALSE(after.dreamCard->GetHaveLevel());
    ASSERT_EQ(after.GetEquips().size(), 2u);
    EXPECT_EQ(after.GetEquip(eEquipPos::Helmet)->id, 5001);
    EXPECT_EQ(after.GetEquip(eEquipPos::Cloth)->id, 5002);
    EXPECT_FALSE(after.IsExiseEquip(eEquipPos::Shoes));

    // A newcomer without a hero card only takes the pieces.
    before.dreamCard->SetHaveLevel(true);
    cardless.CopyContentFrom(before);
    EXPECT_FALSE(cardless.dreamCard);
    EXPECT_EQ(cardless.GetEquips().size(), 2u);
    // A predecessor without a card leaves the newcomer's flag alone.
    after.dreamCard->SetHaveLevel(true);
    // The hero without a card received the two pieces a moment ago, so this copy changes nothing
    // in the equipment and shows the flag rule alone.
    after.CopyContentFrom(cardless);
    EXPECT_TRUE(after.dreamCard->GetHaveLevel());
    EXPECT_EQ(after.GetEquips().size(), 2u);
}

// Each save refills the half's hero records where they lie: after every change of the party the half's
// heroes column is written exactly as records made new for the party would write it, and a card record
// taken out of the half before a save keeps what it held.
TEST_F(DreamPlayerMngTest, TheHalfsHeroesAreWrittenAsNewRecordsAfterEveryPartyChange) {
    auto piece = [](int id, eEquipPos pos, int level) {
        auto p = std::make_shared<CacheMapEquip>();
        p->id = id;
        p->suit = 50;
        p->pos = pos;
        p->level = level;
        return p;
    };
    auto& half = NewHalf();
    ASSERT_TRUE(Run().AddHero(1));
    ASSERT_TRUE(Run().AddHero(2));
    auto& party = Run().listHero;
    std::shared_ptr<CacheMapCard> held;
    // The steps build on each other: each starts from the party the one before left behind, and
    // the half is saved and compared after each.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"two heroes, one card", [] {}},
        {"pieces dressed and a cool-down", [&] {
             party[0]->DressEquip(piece(5001, eEquipPos::Helmet, 1));
             party[0]->DressEquip(piece(5002, eEquipPos::Cloth, 2));
             party[1]->DressEquip(piece(5001, eEquipPos::Shoes, 3));
             party[0]->SetSkillCd(3, true);
         }},
        {"a piece taken off, the card raised", [&] {
             party[0]->DisDressEquip(eEquipPos::Helmet);
             party[0]->dreamCard->SetStarAndAwakenLv(2, 1);
             party[0]->dreamCard->SetHaveLevel(true);
         }},
        {"the card record held outside, the card changed", [&] {
             // Shares the card record with the half before the card gets a new seed. A save that
             // wrote into this shared record would change it under its holder, so the half needs a
             // new record instead.
             held = half.heros[0].card;
             party[0]->dreamCard->SetSeed(77);
         }},
        {"the card gone", [&] { party[0]->dreamCard.reset(); }},
        {"a card again", [&] { party[0]->InitCard(false); }},
        {"the first hero gone, an empty slot", [&] {
             // Hero 2 moves to the first position, so the record that held hero 1's card and
             // pieces is refilled for a hero with no card and other equipment. The empty slot must
             // not produce a record.
             party.erase(party.begin());
             party.push_back(nullptr);
         }},
        {"no party", [&] { party.clear(); }},
        {"a party again", [&] { ASSERT_TRUE(Run().AddHero(1)); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        // Empty until a record is held, which makes the check further down skip the step that
        // takes it; the seed check at the end covers that step.
        const std::string heldBefore = held ? Json::RecordText(*held) : std::string();
        step();
        // This call refills the half's hero records, so it must come before the half is copied and
        // compared.
        const std::string text = Run().GetPlayerDataJson();
        // The copy keeps the other columns as they are and gets its heroes built anew, so a
        // difference in the text can come only from refilled records.
        CacheDreamlandPlayerData made = half;
        made.heros.clear();
        for (const auto& h : party)
            if (h) made.heros.push_back(h->GetDreamJsonInfo());
        EXPECT_EQ(text, made.ToJsonText());
        ASSERT_EQ(half.heros.size(), made.heros.size());
        for (size_t i = 0; i < half.heros.size(); ++i) {
            ASSERT_EQ(half.heros[i].card != nullptr, made.heros[i].card != nullptr);
            if (half.heros[i].card) {
                EXPECT_EQ(*half.heros[i].card, *made.heros[i].card);
            }
        }
        if (held && !heldBefore.empty()) {
            EXPECT_EQ(Json::RecordText(*held), heldBefore);
            // In the step with no party there is no first hero to compare with.
            if (!half.heros.empty()) {
                EXPECT_NE(half.heros[0].card, held);
            }
        }
    }
    // Makes sure the step that takes the record out really ran, or the checks on it would have
    // passed without testing anything.
    ASSERT_TRUE(held);
    EXPECT_NE(held->Seed, 77);
}

// Decks of every size sort as stable_sort by quality (high first) and id sorts them: copies of one card
// (equal keys) keep their order, below, at and past the size sorted in place.
TEST_F(DreamPlayerMngTest, DecksSortAsAStableSortByQualityAndIdAtEverySize) {
    // The fixed seed gives the same decks on each run, so a failure can be repeated.
    std::mt19937 pick(7);
    const int ids[] = {3, 10, 20, 30, 40, 50};
    // The sizes lie on both sides of 16 and of 64, plus the empty deck and a single card.
    for (size_t size : {0u, 1u, 2u, 3u, 7u, 15u, 16u, 40u, 63u, 64u, 65u, 130u}) {
        SCOPED_TRACE(size);
        std::vector<std::shared_ptr<CardModel>> deck;
        for (size_t i = 0; i < size; ++i) {
            // With six ids the larger decks hold several cards of the same id. They are separate
            // objects, so a swap of two equal cards is visible.
            deck.push_back(CardLoadMng::Instance().SpawnCard(ids[pick() % 6]));
            ASSERT_TRUE(deck.back());
        }
        auto expected = deck;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            if (a->GetQuality() != b->GetQuality()) return a->GetQuality() > b->GetQuality();
            return a->GetTid() < b->GetTid();
        });
        DreamPlayerMng::SortCards(deck);
        // Compares the pointers and not the card values, so the order among copies counts.
        EXPECT_EQ(deck, expected);
    }
}

TEST_F(DreamPlayerMngTest, DeckSortsAndPeakPoolHoldsFive) {
    NewHalf();
    // Added in the reverse of the expected order. Cards 10 and 20 have quality 5 and go by id;
    // card 30 has quality 3 and comes last.
    for (int id : {30, 20, 10}) Run().OpCard(CardLoadMng::Instance().SpawnCard(id));
    auto all = Run().GetAllCards();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->GetTid(), 10);
    EXPECT_EQ(all[1]->GetTid(), 20);
    EXPECT_EQ(all[2]->GetTid(), 30);

    ASSERT_TRUE(Run().AddHero(1));
    auto heroCard = Run().listHero[0]->dreamCard;
    // The hero's card 3 has quality 1 and would sort last, yet it comes first in this list.
    EXPECT_EQ(Run().GetAllCardsHeroFirst()[0], heroCard);
    EXPECT_TRUE(Run().MoveNormalCardToPeak(heroCard.get()));
    EXPECT_FALSE(Run().listHero[0]->dreamCard);
    // The card left its hero when it moved to the peak pool, and coming back it goes to the end of
    // the ordinary deck, not to the hero.
    Run().MovePeakCardToNormal(heroCard.get());
    EXPECT_EQ(Run().listCardInfo.back(), heroCard);

    for (int i = 0; i < 5; ++i) Run().OpCard(CardLoadMng::Instance().SpawnCard(50));
    int moved = 0;
    // Walks a copy, because a move takes the card out of listCardInfo.
    for (auto c : std::vector<std::shared_ptr<CardModel>>(Run().listCardInfo))
        if (c->GetTid() == 50 || c->GetTid() == 10) moved += Run().MoveNormalCardToPeak(c.get()) ? 1 : 0;
    // Six cards qualify: card 10, which was added earlier, and five copies of 50. The pool takes
    // card 10 and four copies and refuses the sixth card, so one 50 stays behind.
    EXPECT_EQ(moved, 5);
    EXPECT_EQ(Run().listPeakCard.size(), 5u);
    EXPECT_EQ(Run().GetCards(50).size(), 1u);
}

TEST_F(DreamPlayerMngTest, AddCardPaysWeaponAndRuneBonuses) {
    NewHalf();
    Run().listWeapon = {11, 13, 12};
    RunHooks().WeaponMaxCd = [](const JsonWeaponModel&) { return 4; };
    // Weapon 12's 1.5 for rune 24 arrives as an attack bonus of 1, so the fraction is cut off and
    // not rounded up.
    RunHooks().WeaponRuneValue1 = [](const JsonWeaponModel& w, int rune) { return w.Tid == 12 && rune == 24 ? 1.5f : 0.0f; };
    Run().AddCard(CardLoadMng::Instance().SpawnCard(40), false);
    // Weapon 13 is not forged: no bonus.
    EXPECT_EQ(map.anims, (std::vector<std::pair<ePlayerProperty, int>>{{ePlayerProperty::Hp, 4}, {ePlayerProperty::Atk, 1}}));
    EXPECT_EQ(Run().playerData->extraCards.size(), 1u);
    // With true the card is not added to extraCards, which stays at one.
    Run().AddCard(CardLoadMng::Instance().SpawnCard(40), true);
    EXPECT_EQ(Run().playerData->extraCards.size(), 1u);
}

// A rune word's row is read again once the tables are loaded anew: a word that became unique takes the
// largest weapon value, one that left the table gives 0, one that came gives the sum. Each word is asked
// twice a load, so a kept answer (a word found without a row) is read before the tables change; the word
// that gains a row comes first, before any other miss could drop what was kept.
TEST_F(DreamPlayerMngTest, RuneWordRowsFollowTheTablesWhenLoadedAgain) {
    NewHalf();
    Run().listWeapon = {11, 12, 0};
    RunHooks().WeaponRuneValue1 = [](const JsonWeaponModel& w, int) { return w.Tid == 11 ? 0.2f : 0.3f; };
    struct Ask {
        int word;
        float before, after;
    };
    // The two weapons give 0.2 and 0.3. An ordinary word sums them to 0.5, a unique one takes the
    // larger 0.3, and a word without a row gives 0 whatever the weapons answer.
    const Ask asks[] = {{99, 0.0f, 0.5f}, {22, 0.5f, 0.3f}, {23, 0.3f, 0.5f}, {24, 0.5f, 0.0f}, {2000, 0.0f, 0.3f}};
    for (int pass = 0; pass < 2; ++pass)
        for (const Ask& a : asks) EXPECT_FLOAT_EQ(Run().getRuneWordValue1(a.word), a.before) << a.word << " pass " << pass;
    Load({{eTplType::RuneWords, R"([{"id":22,"name":"r","isUnique":1},{"id":23,"name":"u"},
                                    {"id":99,"name":"n"},{"id":2000,"name":"far","isUnique":1}])"}});
    for (int pass = 0; pass < 2; ++pass)
        for (const Ask& a : asks) EXPECT_FLOAT_EQ(Run().getRuneWordValue1(a.word), a.after) << a.word << " pass " << pass;
}

// The second values follow the tables the same way, whichever of the two values found a word without a row;
// the word that gains a row is asked first after the tables change.
TEST_F(DreamPlayerMngTest, RuneWordSecondValuesFollowTheTablesWhenLoadedAgain) {
    NewHalf();
    Run().listWeapon = {11, 12, 0};
    RunHooks().WeaponRuneValue1 = [](const JsonWeaponModel& w, int) { return w.Tid == 11 ? 0.2f : 0.3f; };
    RunHooks().WeaponRuneValue2 = [](const JsonWeaponModel& w, int) { return w.Tid == 11 ? 1 : 2; };
    struct Ask {
        int word;
        bool firstValueToo;  // asked for its first value as well, before the second
        int before, after;
    };
    // The weapons give 1 and 2, so a word with a row sums to 3. Words 99 and 24 are asked for
    // their first value beforehand, while 98, 22 and 2000 are met through the second value alone.
    const Ask asks[] = {{99, true, 0, 3}, {98, false, 0, 3}, {22, false, 3, 3}, {24, true, 3, 0}, {2000, false, 0, 3}};
    for (int pass = 0; pass < 2; ++pass)
        for (const Ask& a : asks) {
            if (a.firstValueToo) Run().getRuneWordValue1(a.word);
            EXPECT_EQ(Run().getRuneWordValue2(a.word), a.before) << a.word << " pass " << pass;
        }
    Load({{eTplType::RuneWords, R"([{"id":22,"name":"r"},{"id":98,"name":"m"},{"id":99,"name":"n"},
                                    {"id":2000,"name":"far"}])"}});
    for (int pass = 0; pass < 2; ++pass)
        for (const Ask& a : asks) EXPECT_EQ(Run().getRuneWordValue2(a.word), a.after) << a.word << " pass " << pass;
}

TEST_F(DreamPlayerMngTest, RuneWordSumsAndWeaponCooldowns) {
    auto& half = NewHalf();
    Run().listWeapon = {11, 12, 0};
    RunHooks().WeaponRuneValue1 = [](const JsonWeaponModel& w, int) { return w.Tid == 11 ? 0.2f : 0.3f; };
    RunHooks().WeaponRuneValue2 = [](const JsonWeaponModel& w, int) { return w.Tid == 11 ? 1 : 2; };
    EXPECT_FLOAT_EQ(Run().getRuneWordValue1(22), 0.5f);
    EXPECT_FLOAT_EQ(Run().getRuneWordValue1(23), 0.3f);
    EXPECT_EQ(Run().getRuneWordValue1(99), 0.0f);
    // Row 30 names weapon 12, and the result is weapon 11's 1 alone; weapon 12's 2 is not added.
    EXPECT_EQ(Run().getRuneWordValue2(30), 1);
    EXPECT_EQ(Run().getRuneWordValue2(22), 3);
    // The list holds slot positions, so 0 disables weapon 11. HaveWeapon no longer finds it, but
    // the rune sum still counts it and stays at 0.5.
    half.disableWeaponList = {0};
    EXPECT_FALSE(Run().HaveWeapon(11));
    EXPECT_FLOAT_EQ(Run().getRuneWordValue1(22), 0.5f);
    EXPECT_TRUE(Run().HaveWeapon(12));

    EXPECT_TRUE(Run().canTriggerRune(60));
    // A recorded count of 0 blocks the rune, unlike no count at all, which lets it trigger.
    Run().setTriggerRuneCount(60, 0);
    EXPECT_FALSE(Run().canTriggerRune(60));
    EXPECT_TRUE(Run().haveTriggerRune(60));

    // The starting cool-downs are 0 for weapon 11, 2 for weapon 12 and 1 for the hero's skill. The
    // win takes one off the last two and leaves the 0 as it is.
    Mng().ChangeWeaponCd(11, 0, true);
    Mng().ChangeWeaponCd(12, 2, true);
    ASSERT_TRUE(Run().AddHero(1));
    Run().listHero[0]->skill->SetCurCd(1);
    int refreshed = 0;
    QEventSingleton::Instance().AddEvent("BattleUI_RefreshSkill", EventObjAction::Make(&refreshed, "t", [&](const std::any&) { ++refreshed; }));
    Run().BattleWinner();
    EXPECT_EQ(Run().listHero[0]->skill->GetCurCd(), 0);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Mng().GetWeapon(11)->curCdCool, 0);
    EXPECT_EQ(Mng().GetWeapon(12)->curCdCool, 1);
    Run().BattleCdReset();  // the lost battle is fought again
    // The reset adds one to weapon 11 although the win took nothing from it, so it ends at 1 and
    // not at its earlier 0.
    EXPECT_EQ(Mng().GetWeapon(11)->curCdCool, 1);
    EXPECT_EQ(Mng().GetWeapon(12)->curCdCool, 2);
    EXPECT_EQ(Run().listHero[0]->skill->GetCurCd(), 1);

    // A later win's cool-downs replace the earlier win's: a hero of the earlier party alone is not reset.
    auto first = Run().listHero[0];
    Run().listHero.clear();
    ASSERT_TRUE(Run().AddHero(2));
    Run().listHero[0]->skill->SetCurCd(2);
    Run().BattleWinner();
    // The hero of the first win is back in the party but took no part in the second, so the reset
    // must leave the 4 set below alone. Hero 2 went from 2 to 1 with the win and returns to 2.
    Run().listHero.push_back(first);
    first->skill->SetCurCd(4);
    Run().BattleCdReset();
    EXPECT_EQ(first->skill->GetCurCd(), 4);
    EXPECT_EQ(Run().listHero[0]->skill->GetCurCd(), 2);
}

TEST_F(DreamPlayerMngTest, ResumeSkipsUnownedHeroesAndFillsThreeSlots) {
    // Mixes usable entries with ones that cannot be resumed: hero 77 is not owned, card 999 has no
    // template, pieces 5009 and 5008 have no item row, and the weapon's cool-down is negative.
    auto saved = CacheDreamlandPlayerData::FromJsonText(
        R"({"baseInfo":{"UserHp":{"fakeValue":10},"CutHp":{"fakeValue":-200}},
            "heros":[{"id":77,"skillCd":1},{"id":2,"skillCd":3,"card":{"id":999},
                      "listEquip":[{"id":5001,"suit":50,"pos":1},{"id":5009,"suit":50,"pos":2}]}],
            "equips":[{"id":5002,"suit":50,"pos":3},{"id":5008,"suit":50,"pos":4}],
            "weapons":[{"id":12,"cd":-4}],
            "cards":[{"id":30,"star":2,"dicEffectTypeTo":{"3":5}},{"id":999}],
            "dicItem":{"3101":{"Tid":3101,"Num":1}}})");
    ASSERT_TRUE(saved);
    Run().Init(saved, 2);
    ASSERT_EQ(Run().listHero.size(), 1u);
    EXPECT_EQ(Run().listHero[0]->GetId(), 2);
    EXPECT_EQ(Run().listHero[0]->skill->GetCurCd(), 3);
    EXPECT_FALSE(Run().listHero[0]->dreamCard);
    // Pieces whose item template is gone are skipped.
    EXPECT_TRUE(Run().listHero[0]->GetEquip(eEquipPos::Helmet));
    EXPECT_FALSE(Run().listHero[0]->GetEquip(eEquipPos::Ornament));
    EXPECT_EQ(Run().dicEquipPage.Keys(), std::vector<int>{5002});
    // One saved weapon is filled up with zeros to three slots, and its cool-down of -4 is raised
    // to 0.
    EXPECT_EQ(Run().listWeapon, (std::vector<int>{12, 0, 0}));
    EXPECT_EQ(Mng().GetWeapon(12)->curCdCool, 0);
    ASSERT_EQ(Run().listCardInfo.size(), 1u);
    EXPECT_EQ(Run().listCardInfo[0]->dicEffectTypeTo, (std::map<int, int>{{3, 5}}));
    // Dead with a cross: full HP, one cross fewer, the run goes on.
    EXPECT_TRUE(map.ends.empty());
    // Base 10 plus hero 2's 60 makes 70; the skipped hero 77 adds nothing. With CutHp at -200 the
    // party comes back dead, which is what uses up the cross.
    EXPECT_EQ(Run().GetCurHp(), 70);
    EXPECT_FALSE(Run().HaveDreamItem(3101));
    // The half written back holds three weapon slots.
    EXPECT_NE(Run().GetPlayerDataJson().find(R"("weapons":[{"id":12,"cd":0},{"id":0,"cd":0},{"id":0,"cd":0}])"),
              std::string::npos);
    Run().End();
    // After End there is no half to write, so the text is empty and the play data is null.
    EXPECT_EQ(Run().GetPlayerDataJson(), "");
    EXPECT_FALSE(Run().GetPlayData());
}

TEST_F(DreamPlayerMngTest, TheLevelUpOffersTheCardUpgradeOnlyWhileACardCanBeUpgraded) {
    NewHalf();
    InstallRunPlayerHooks();
    ASSERT_TRUE(Run().AddHero(1));
    for (int id : {10, 20}) Run().OpCard(CardLoadMng::Instance().SpawnCard(id));
    auto* panel = Engine::GameObject::CreateUI(UpgradeUICtr::kPanelName)->AddComponent<UpgradeUICtr>();
    panel->UseList(false);
    // The offer is drawn at random, so 200 fixed seeds are tried with three choices each. One hit
    // proves the upgrade can be offered, and no hit in 200 draws stands for its being left out.
    auto offered = [panel] {
        for (std::int64_t s = 1; s <= 200; ++s) {
            // A new generator for each seed makes a draw independent of the ones before it.
            panel->random.emplace(QTool::GetRandom(s));
            for (int i : panel->GetPoweIndex(3))
                if (panel->listInfo[static_cast<size_t>(i)]->EffectType == eMapEventEffectType::UpgradeCardInfo) return true;
        }
        return false;
    };
    EXPECT_TRUE(offered());
    // Raises the cards of the deck but not the hero's card, which is kept on the hero and has to
    // be raised separately before the offer disappears.
    for (const auto& c : Run().listCardInfo) c->SetHaveLevel(true);
    EXPECT_TRUE(offered()) << "the hero's card is still to upgrade";
    ASSERT_TRUE(Run().GetHero(0) && Run().GetHero(0)->dreamCard);
    Run().GetHero(0)->dreamCard->SetHaveLevel(true);
    EXPECT_FALSE(offered()) << "every card upgraded";
    ResetMapEventServices();
}

}  // namespace
}  // namespace Velmora::Test
