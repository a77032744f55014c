/*
 * Sets battle modifiers by number and checks what they do to enemies' health, buff stacks and
 * computed values. The hooks installed in SetUp read three maps of the fixture, so a test turns a
 * modifier on by writing an entry, even in mid-test, and the next battle call sees it. Tests then
 * build a battle, call the enemy's own step or tell it a timing point, and compare the results.
 * Entries must be in place before the call that reads them, and the current round is set by hand
 * where it matters.
 */
#include <gtest/gtest.h>

#include <map>

#include "EnemyTestKit.h"
#include "battle/buffs/BuffModel.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

class EnemyAffixTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Looks up with find, not operator[], because operator[] would insert a zero entry and the
        // matching "have" hook, which only counts keys, would then report the modifier as present.
        BattleHooks().getPeakBlessValue = [this](int id) {
            const auto it = bless.find(id);
            return it == bless.end() ? 0.0f : it->second;
        };
        BattleHooks().havePeakBless = [this](int id) { return bless.count(id) != 0; };
        BattleHooks().GetMapAffixValue = [this](int t) {
            const auto it = affix.find(t);
            return it == affix.end() ? 0.0f : it->second;
        };
        BattleHooks().HaveMapAffixValue = [this](int t) { return affix.count(t) != 0; };
        BattleHooks().getRuneWordValue1 = [this](int r) {
            const auto it = rune.find(r);
            return it == rune.end() ? 0.0f : it->second;
        };
    }
    // Each enemy carries skill 601, since an enemy with no feature skill does not start these
    // modifiers from its timing points. The player is made and set as the left side first, so the
    // battle has an opponent when the enemies are created.
    void Enemies(int n, int hp = 100) {
        player = MakeSide(true);
        DreamBattleMng::Instance().SetLeft(player);
        for (int i = 0; i < n; ++i) MakeEnemy(SkilledModel({601}, {}, hp));
    }
    // Adds up the stacks of every buff of the type, so the result is the same whether repeated
    // applications pile onto one buff or create several.
    static int Stacks(BattleActorCtr* side, int type) {
        int n = 0;
        for (const auto& b : side->GetBuffs(type)) n += b->GetStack(0);
        return n;
    }
    std::vector<int> Hps() const {
        std::vector<int> out;
        for (auto* e : enemies) out.push_back(e->GetCurHp());
        return out;
    }
    std::map<int, float> bless, affix, rune;
};

// All enemies start the round end at 50 health. Two stay there; three reach 50 + 10 = 60, so each
// gains the 10 once although three enemies tell the point.
TEST_F(EnemyAffixTest, RoundEndHealNeedsThreeEnemies) {
    bless[2008] = 10;
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        Enemies(n);
        for (auto* e : enemies) e->OpCurHp(-50, false);
        for (auto* e : enemies) e->SkillTimming(eTimingType::RoundEndFont, eActorType::Self, {}, nullptr, nullptr);
        EXPECT_EQ(Hps(), std::vector<int>(n, n == 3 ? 60 : 50));
        // The battle of two has to be gone before the battle of three is built: the enemies are
        // ended first, then dropped from the fixture's list and from the battle's sides. Otherwise
        // the second pass would count the old enemies too.
        for (auto* e : enemies) e->End();
        enemies.clear();
        DreamBattleMng::Instance().ClearSides();
    }
}

// The second enemy makes the call, yet the double hurt lands on the first in the list: 100 - 5 - 5
// = 90, against 95 for the others.
TEST_F(EnemyAffixTest, RoundStartHurtHitsTheFirstEnemyTwice) {
    bless[2004] = 5;
    Enemies(3);
    enemies[1]->StartRoundAffixDeal(nullptr);
    EXPECT_EQ(Hps(), (std::vector<int>{90, 95, 95}));
}

// The first enemy makes the call and the stacks are read on the second, so the gain reaches
// allies. Rounds 2 and 4 add one stack each, which gives the running totals 0, 1, 1, 2.
TEST_F(EnemyAffixTest, GangQiOnEvenRoundsOnly) {
    bless[2015] = 1;
    Enemies(2);
    std::vector<int> stacks;
    for (int round = 1; round <= 4; ++round) {
        DreamBattleMng::Instance().curRound = round;
        enemies[0]->StartRoundAffixDeal(nullptr);
        stacks.push_back(Stacks(enemies[1], 3));
    }
    EXPECT_EQ(stacks, (std::vector<int>{0, 1, 1, 2}));
}

// The value 2.7 counts as 2 whole stacks a time. Seven actions are tried but five take effect, so
// the total is 5 x 2 = 10, and the rune then reports that its limit of 5 is used up.
TEST_F(EnemyAffixTest, RuneChillsAnEnemyAtMostFiveTimes) {
    rune[92] = 2.7f;
    Enemies(1);
    for (int i = 0; i < 7; ++i) enemies[0]->npcActionAffixDeal();
    EXPECT_EQ(Stacks(enemies[0], TplBuff::iceType), 10);
    EXPECT_FALSE(enemies[0]->canTriggerRune(92, 5));
}

// Two cards in hand and two steps that each play one: the rune adds 1 stack per step, 2 in all.
TEST_F(EnemyAffixTest, RuneAlsoChillsBeforeEachPlayedCard) {
    rune[92] = 1;
    Enemies(1);
    Hand(enemies[0], {Card(5000), Card(5000)});
    enemies[0]->NormalAttackEnd();
    enemies[0]->AttackEnd();
    EXPECT_EQ(Stacks(enemies[0], TplBuff::iceType), 2);
}

// The chain remembers which modifiers have already acted in it. The first call leaves two entries,
// and the second finds them and adds nothing, so the stacks stay at 1 and 3. With a null chain
// there is no such memory, and the fire stack is added again.
TEST_F(EnemyAffixTest, HitAffixesApplyOncePerChain) {
    affix[13] = 1;
    bless[1016] = 3;
    Enemies(1);
    TriggerInfoList chain;
    enemies[0]->DealMapAffixExtraInfo(&chain);
    enemies[0]->DealMapAffixExtraInfo(&chain);
    EXPECT_EQ(Stacks(player, TplBuff::fireType), 1);
    EXPECT_EQ(Stacks(player, TplBuff::drugType), 3);
    EXPECT_EQ(chain.size(), 2u);
    enemies[0]->DealMapAffixExtraInfo(nullptr);
    EXPECT_EQ(Stacks(player, TplBuff::fireType), 2);
}

TEST_F(EnemyAffixTest, HpLossCapPerRound) {
    Enemies(1);
    RightBAC* e = enemies[0];
    EXPECT_EQ(e->extraDealCutHp(40), 40);  // no blessing, no cap
    bless[2006] = 50;
    // With a cap of 50 and 45 already lost this round, 5 remain: a loss of 10 is cut to 5, while 4
    // fits and passes unchanged.
    e->Model()->curRoundGetDamage = 45;
    EXPECT_EQ(e->extraDealCutHp(10), 5);
    EXPECT_EQ(e->extraDealCutHp(4), 4);
    e->Model()->curRoundGetDamage = 50;
    EXPECT_EQ(e->extraDealCutHp(10), 0);
    // The share is a float: 30 % of 100 caps at 31.
    bless[2006] = 30;
    e->Model()->curRoundGetDamage = 0;
    EXPECT_EQ(e->extraDealCutHp(40), 31);
    // In its battle the smaller share holds.
    bless[5141] = 20;
    flow->npcId = 4018;
    EXPECT_EQ(e->extraDealCutHp(40), 20);
}

// The map values are fractions and the blessings percentages, and they add up before scaling. A
// gain of 3 becomes 3 x (1 + 0.5 + 0.5) = 6, until blessing 2007 stops gains from round 3 on.
// Healing of 3 x 1.25 = 3.75 comes back as 4.
TEST_F(EnemyAffixTest, ValueOverrides) {
    Enemies(1);
    RightBAC* e = enemies[0];
    affix[10] = 0.5f;
    bless[1011] = 50;
    bless[2007] = 3;
    std::vector<int> gains;
    for (int round = 1; round <= 4; ++round) {
        DreamBattleMng::Instance().curRound = round;
        gains.push_back(e->ExtraOpExtraHp(3));
    }
    EXPECT_EQ(gains, (std::vector<int>{6, 6, 0, 0}));
    affix[11] = 0.25f;
    EXPECT_EQ(e->ExtraOpCurHp(3), 4);
    affix[3] = 0.1f;
    bless[1005] = 10;
    bless[2014] = 50;
    // At full health the shares are 0.1 + 0.1 + 0.5 = 0.7. Losing a single point of health drops
    // the 0.5 of blessing 2014 and leaves 0.2.
    EXPECT_FLOAT_EQ(e->ExtraOpDamageAddScale(false, nullptr), 0.7f);
    e->OpCurHp(-1, false);
    EXPECT_FLOAT_EQ(e->ExtraOpDamageAddScale(false, nullptr), 0.2f);
    affix[6] = 0.25f;
    bless[1008] = 25;
    EXPECT_FLOAT_EQ(e->ExtraThoseScale(), 0.5f);
}

// The second enemy's battle start leaves the armour at 0, though the first enemy's attack already
// reads 2. Only the first enemy's own point hands out the armour, 4 to both, so it is not given
// once per enemy.
TEST_F(EnemyAffixTest, BattleStartArmourOnlyFromTheFirstEnemy) {
    bless[2001] = 4;
    bless[2002] = 2;
    Enemies(2);
    enemies[1]->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(enemies[0]->GetExtraHp(), 0);
    EXPECT_EQ(enemies[0]->Model()->Atk, 2);
    enemies[0]->SkillTimming(eTimingType::BattleStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(enemies[0]->GetExtraHp(), 4);
    EXPECT_EQ(enemies[1]->GetExtraHp(), 4);
}

// The plain enemy cannot start the round-start hurt, but it can suffer it: once the skilled enemy
// tells the point, the plain one, first in the list, loses 5 twice and drops to 90.
TEST_F(EnemyAffixTest, EnemyWithoutFeatureSkillsTakesNoHookAffix) {
    bless[2004] = 5;
    player = MakeSide(true);
    DreamBattleMng::Instance().SetLeft(player);
    RightBAC* plain = MakeEnemy();
    plain->SkillTimming(eTimingType::RoundStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(plain->GetCurHp(), 100);
    RightBAC* skilled = MakeEnemy(SkilledModel({601}));
    skilled->SkillTimming(eTimingType::RoundStart, eActorType::Self, {}, nullptr, nullptr);
    EXPECT_EQ(plain->GetCurHp(), 90);
}

// The same call is made before and after the player gets poison. It heals nothing the first time,
// then raises both enemies from 50 to 65, although only the first one makes it.
TEST_F(EnemyAffixTest, PoisonedPlayerLetsEnemiesHeal) {
    bless[2016] = 15;
    Enemies(2);
    for (auto* e : enemies) e->OpCurHp(-50, false);
    enemies[0]->StartRoundAffixDeal(nullptr);
    EXPECT_EQ(Hps(), (std::vector<int>{50, 50}));
    BuffTool::AddBuffPower(TplBuff::Drug, player, 1, nullptr);
    enemies[0]->StartRoundAffixDeal(nullptr);
    EXPECT_EQ(Hps(), (std::vector<int>{65, 65}));
}

// At full health only blessing 2010 acts, for 1 stack. At 40 health blessing 2012 joins in, so the
// second call adds 1 + 2 and the total is 4.
TEST_F(EnemyAffixTest, DamageTakenPoisonsThePlayer) {
    bless[2010] = 1;
    bless[2012] = 2;
    Enemies(1);
    enemies[0]->getDamgeAffixDeal(nullptr);
    EXPECT_EQ(Stacks(player, TplBuff::drugType), 1);
    enemies[0]->OpCurHp(-60, false);
    enemies[0]->getDamgeAffixDeal(nullptr);
    EXPECT_EQ(Stacks(player, TplBuff::drugType), 4);
}

TEST_F(EnemyAffixTest, IceSpreadReachesEveryOtherEnemyOnce) {
    Enemies(3);
    player->Model()->addSkillInfo(72);
    ASSERT_NE(player->Model()->GetSkillInfo(72), nullptr);
    flow->suits[19] = {2, "suit nineteen"};
    BuffTool::AddBuffPower(TplBuff::Ice, enemies[0], 4, nullptr);
    // The first enemy's own chill takes the suit bonus; the spread does not.
    const int first = Stacks(enemies[0], TplBuff::iceType);
    // The suit adds its 2 to the 4 stacks given here, making 6. The other two enemies get 3 each,
    // and the suit's name is shown once, not once per chilled enemy.
    EXPECT_EQ(first, 6);
    EXPECT_EQ(Stacks(enemies[1], TplBuff::iceType), 3);
    EXPECT_EQ(Stacks(enemies[2], TplBuff::iceType), 3);
    EXPECT_EQ(screen->huds, (std::vector<std::string>{"suit nineteen"}));
    EXPECT_EQ(screen->hudOffsets, (std::vector<int>{60}));
    flow->suits[21] = {1, "suit twentyone"};
    BuffTool::AddBuffPower(TplBuff::Fire, enemies[1], 2, nullptr);
    EXPECT_EQ(Stacks(enemies[1], TplBuff::fireType), 3);
}

}  // namespace
}  // namespace Velmora::Test
