/*
 * Hits one side of a small battle and checks what is left of the damage after armour, caps,
 * shields and dodges, and what goes back to the attacker. SetUp swaps the static AddTplBuff hook
 * for a recorder, so buffs handed out by template end up in given. Hit carries the damage into
 * GetHurt; a DealPowerResultModel passed along is the memory of one play, which the tests of
 * thorns, payment and once-per-play rules rely on. Tests that call CalculHurtInfo look at the
 * damage figure alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleTestKit.h"
#include "cards/DealPowerResultModel.h"
#include "templates/TplBuff.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {
namespace {

// The player hits the enemy; thorns and shields hit back at the player.
class BattleHurtTest : public BattleSideFixture {
protected:
    // The battle must be made before enemy[0] can be read, and buff row 1000 is loaded before the
    // first hit so that a burn given by template has an id to record.
    void SetUp() override {
        BattleSideFixture::SetUp();
        LoadTplKinds({{eTplType::Buff, R"([{"id":1000,"name":"火","type":10,"round":-1,"stack":1}])"}}, factory);
        MakeBattle(1);
        target = enemy[0];
        // The recorder takes the place of the real hand-out, so the tests see who was given which
        // template. A null template is kept as id 0 instead of being dereferenced.
        BattleActorCtr::AddTplBuff = [this](BattleActorCtr& side, std::shared_ptr<TplBuff> tpl, TriggerInfoList*) {
            given.emplace_back(&side, tpl ? tpl->id : 0);
        };
    }
    // Returns the HP lost as GetHurt reports it. The hit is sent as coming from the other side,
    // since self-inflicted hits follow different rules. Armour's share comes back by reference
    // through c, which starts at 0 on each call.
    int Hit(BattleActorCtr* side, int damage, eHurtType type = eHurtType::Normal, DealPowerResultModel* rm = nullptr,
            int* cut = nullptr) {
        int c = 0;
        const int lost = side->GetHurt(AttackInfo(type, damage, eActorType::Other), c, rm);
        if (cut) *cut = c;
        return lost;
    }
    void TearDown() override {
        BattleSideFixture::TearDown();
        FreshTplState();
    }
    std::unique_ptr<TplRowFactory> factory;
    TestSide* target = nullptr;
    std::vector<std::pair<BattleActorCtr*, int>> given;
};

TEST_F(BattleHurtTest, PiercingPassesPlainArmourButNotFlameArmour) {
    target->OpExtraHp(6, true);
    // Starting at -1 shows that the 0 read below was written by Hit. The piercing 10 takes 10 HP
    // and leaves the 6 armour alone.
    int cut = -1;
    EXPECT_EQ(Hit(target, 10, eHurtType::Ptr, nullptr, &cut), 10);
    EXPECT_EQ(target->GetExtraHp(), 6);
    EXPECT_EQ(cut, 0);

    // HP goes back to 100 after the first hit, but the 6 armour is still there. As Yan armour it
    // does stop piercing damage: 10 - 6 = 4 lost, 6 cut, and the attacker is given one buff.
    target->Model()->ExtraHpType = eExtraHpType::Yan;
    target->Model()->SetHpInfo(100);
    DealPowerResultModel rm(player);
    EXPECT_EQ(Hit(target, 10, eHurtType::Ptr, &rm, &cut), 4);
    EXPECT_EQ(target->GetExtraHp(), 0);
    EXPECT_EQ(cut, 6);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].first, player);
}

TEST_F(BattleHurtTest, ArmourTakesTheWholeHit) {
    target->OpExtraHp(8, true);
    int cut = 0;
    EXPECT_EQ(Hit(target, 5, eHurtType::Normal, nullptr, &cut), 0);
    EXPECT_EQ(target->GetExtraHp(), 3);
    EXPECT_EQ(cut, 5);
    EXPECT_EQ(target->Count(eTimingType::ExtraHpZero), 0);
    // The hit of 8 can empty the armour only if this call replaces the remaining 3; added to it,
    // 11 - 8 would leave 3 and no hook.
    target->OpExtraHp(8, true);
    Hit(target, 8);
    EXPECT_EQ(target->Count(eTimingType::ExtraHpZero), 1);
    EXPECT_EQ(target->Count(eTimingType::ExtraHpBreak), 1);
    EXPECT_EQ(target->GetCurHp(), 100);
}

TEST_F(BattleHurtTest, GangTiCapInSinglePrecision) {
    // The cap is a share of maximum HP, rounded up. In single precision 0.3f x 100 lands just
    // above 30, so it is 31 and not 30. The first hit uses it up, which is why the next hit of 5
    // costs nothing.
    auto gangTi = Give(target, 35, 3500, 1, 0.3f);
    EXPECT_EQ(Hit(target, 50), 31);
    EXPECT_EQ(Hit(target, 5), 0);
    EXPECT_EQ(gangTi->flashes, 2);
    // The amount already used is set by hand below: 0.25 x 100 = 25, minus 20, leaves 5. HP is
    // down to 69 by now, so a share of current HP would give another number.
    gangTi->SetValue(1, 0.25f);
    target->Model()->curRoundGetDamageUseGangTi = 20;
    EXPECT_EQ(Hit(target, 20), 5);
}

TEST_F(BattleHurtTest, ThornsSendTheLossBack) {
    // 0.5 x 7 = 3.5 is rounded up to 4, so the player drops to 96. The record belongs to the
    // player, so the loss stands under Self with a minus sign.
    Give(target, 14, 1400, 1, 0.5f);
    {
        DealPowerResultModel rm(player);
        EXPECT_EQ(Hit(target, 7, eHurtType::Normal, &rm), 7);
        EXPECT_EQ(player->GetCurHp(), 96);
        EXPECT_EQ(rm.GetInfo(eActorType::Self, eBattleResoultType::Hp), -4);
    }
    // Doubling comes before rounding: 7 x 0.5 x 2 = 7 and 96 - 7 = 89, whereas doubling the
    // rounded 4 would leave 88.
    target->OpSpecialEffect(eBattleSpecialType::ThoseDouble, 0, false);
    DealPowerResultModel rm(player);
    Hit(target, 7, eHurtType::Normal, &rm);
    EXPECT_EQ(player->GetCurHp(), 89);
    // The reflected hit fires GetDamage on the player without echo.
    EXPECT_EQ(player->Count(eTimingType::GetDamage), 2);
    EXPECT_EQ(target->Count(eTimingType::GetDamage), 0);
}

TEST_F(BattleHurtTest, Skill1730ThornsCountZhenQiStacksEvenWithoutLoss) {
    player->Model()->addSkillInfo(1730);
    Give(player, TplBuff::BeiMingZhenQiType, TplBuff::BeiMingZhenQi, 3);
    // Armour of 10 swallows the hit of 4, so there is no loss to reflect; the 3 stacks alone send
    // back 6. Those 6 are credited to the player as damage dealt, and the target gets no credit
    // for a hit that cost no HP.
    player->OpExtraHp(10, true);
    DealPowerResultModel rm(target);
    EXPECT_EQ(Hit(player, 4, eHurtType::Normal, &rm), 0);
    EXPECT_EQ(target->GetCurHp(), 94);
    EXPECT_EQ(target->Model()->curRoundAttackDamage, 0);
    EXPECT_EQ(player->Model()->curRoundAttackDamage, 6);
}

TEST_F(BattleHurtTest, ManaShieldAbsorbsAndPaysInTheFollowUps) {
    auto* m = target->Model();
    m->faction = eHeroFaction::QiZong;  // pays with Mp
    // Three Mp stop 6 damage here, two for each point, so 20 - 6 = 14 gets through and no Mp is
    // left.
    m->SetMpInfo(3);
    Give(target, 25, 2500, 1, 1.0f);
    {
        DealPowerResultModel rm(player);
        EXPECT_EQ(Hit(target, 20, eHurtType::Normal, &rm), 14);
        EXPECT_EQ(m->Mp, 0);
    }
    // Of a hit of 5 the shield stops 3, and the payment is rounded down: 3 / 2 gives 1 Mp, leaving
    // 2.
    m->SetMpInfo(3);
    {
        DealPowerResultModel rm(player);
        EXPECT_EQ(Hit(target, 5, eHurtType::Normal, &rm), 2);
        EXPECT_EQ(m->Mp, 2);
    }
    // Without a result record the shield absorbs without paying.
    EXPECT_EQ(Hit(target, 5), 2);
    EXPECT_EQ(m->Mp, 2);
}

TEST_F(BattleHurtTest, PerPlayCapCountsWhatThePlayDidSoFar) {
    Give(target, 7, 700, 1, 0.2f);
    DealPowerResultModel rm(player);
    // The play has already done 15 of a cap of 0.2 x 100 = 20, so a hit of 30 is cut to 5. The hit
    // of 10 is itself below the cap and passes whole, although 15 + 10 is more than 20.
    rm.damage = 15;
    EXPECT_EQ(target->CalculHurtInfo(AttackInfo(eHurtType::Normal, 30, eActorType::Other), &rm).damage, 5);
    EXPECT_EQ(target->CalculHurtInfo(AttackInfo(eHurtType::Normal, 10, eActorType::Other), &rm).damage, 10);
}

TEST_F(BattleHurtTest, VulnerabilityFromBuffsAndMapAffixes) {
    BattleHooks().GetMapAffixValue = [](int type) { return type == 17 ? 0.2f : 0.0f; };
    auto all = Give(player, 4, 400, 1, 0.5f);
    all->hurtKind = eHurtType::All;
    EXPECT_FLOAT_EQ(player->GetDicEasyInfo(eHurtType::Normal, 0), 0.5f);
    // For the kind All the affix did not show in the reading. Here it joins in, but not as a plain
    // sum: 0.5 and 0.2 read 0.6, and 10 x 1.6 = 16.
    all->hurtKind = eHurtType::Normal;
    EXPECT_FLOAT_EQ(player->GetDicEasyInfo(eHurtType::Normal, 0), 0.6f);
    EXPECT_EQ(player->CalculHurtInfo(AttackInfo(eHurtType::Normal, 10, eActorType::Other, true), nullptr).damage, 16);
}

// A hit's two scale readings follow the rules of the side's own kind: the player's reads its map affix, peak
// bless, rune word and reduction; an enemy's its map affixes and peak blesses. Each asks its hooks in its order.
TEST_F(BattleHurtTest, HitScalesFollowTheSidesKind) {
    // Each hook notes its name and id before answering, so the list shows which values were asked
    // for and in what order. Answers of 0.5 and 0.25 are held exactly by a float, so the expected
    // scales carry no rounding error.
    std::vector<std::string> asked;
    auto& hooks = BattleHooks();
    hooks.GetMapAffixValue = [&](int id) {
        asked.push_back("affix" + std::to_string(id));
        return id == 17 || id == 5 || id == 4 ? 0.5f : 0.0f;
    };
    hooks.getPeakBlessValue = [&](int id) {
        asked.push_back("bless" + std::to_string(id));
        return 0.0f;
    };
    hooks.getRuneWordValue1 = [&](int id) {
        asked.push_back("rune" + std::to_string(id));
        return id == 65 ? 0.5f : 0.0f;
    };
    hooks.GetDamageReductionScale = [&] {
        asked.push_back("reduction");
        return 0.25f;
    };
    const std::vector<std::string> playerAsks{"affix17", "bless1017", "rune65", "reduction"};
    // An enemy asks for the same five values on a plain and on a fire hit; only the use made of
    // them differs.
    const std::vector<std::string> enemyAsks{"affix5", "bless1007", "bless2009", "affix4", "bless1006"};
    const struct Case {
        const char* name;
        bool player;
        eHurtType type;
        int damage;
    } cases[] = {
        // 100 x 1.5 (affix 17), then x (1 - 0.5 - 0.25).
        {"player, plain", true, eHurtType::Normal, 37},
        {"player, fire", true, eHurtType::Fire, 37},
        // x (1 - 0.5) for every kind; an element also takes the element reduction: 1 - 0.5 x 0.5.
        {"enemy, plain", false, eHurtType::Normal, 50},
        {"enemy, fire", false, eHurtType::Fire, 25},
    };
    // The player's map affix and peak bless are the two terms of one sum, asked in the order the compiler picks.
    const auto inOrder = [&](bool isPlayer) {
        std::vector<std::string> a = asked;
        // Only the first two entries are sorted, which puts affix before bless; the rest must
        // already match. The size check keeps the sort inside a short list.
        if (isPlayer && a.size() >= 2) std::sort(a.begin(), a.begin() + 2);
        return a;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleActorCtr* side = c.player ? static_cast<BattleActorCtr*>(player) : target;
        asked.clear();
        EXPECT_EQ(side->CalculHurtInfo(AttackInfo(c.type, 100, eActorType::Other, true), nullptr).damage, c.damage);
        EXPECT_EQ(inOrder(c.player), c.player ? playerAsks : enemyAsks);
        // The readings asked one by one give the same scales, with the same asks.
        asked.clear();
        // Declarators in one declaration are evaluated from left to right, so the order of the
        // asks is fixed here.
        const float easy = side->GetDicEasyInfo(c.type, 0), diff = side->GetDicDiffInfo(c.type, true);
        EXPECT_FLOAT_EQ(easy, c.player ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(diff, c.player ? 0.5f : (c.type == eHurtType::Fire ? 0.75f : 0.5f));
        std::vector<std::string> direct = c.player ? playerAsks : enemyAsks;
        if (c.player) direct.pop_back();  // the reduction is the intake's own
        EXPECT_EQ(inOrder(c.player), direct);
    }
}

TEST_F(BattleHurtTest, DodgeRollsOncePerResult) {
    UseScriptedRandom();
    // One number is queued for two hits: the second takes the outcome the first left in the
    // record, which also keeps dodgeCount at 1.
    Give(target, 1, 100, 3, 0.3f);
    DealPowerResultModel rm(player);
    rm.OpState("canDodge", true);
    random->QueueInt(30);  // 30 < ceil(0.3 x 100) = 31: dodged
    EXPECT_EQ(Hit(target, 9, eHurtType::Normal, &rm), 0);
    EXPECT_EQ(Hit(target, 9, eHurtType::Normal, &rm), 0);
    EXPECT_EQ(random->Calls().size(), 1u);
    EXPECT_EQ(target->Model()->dodgeCount, 1);
}

TEST_F(BattleHurtTest, FakeDeadSideLosesOneHpPerPlay) {
    target->Model()->SetHpInfo(80);
    target->FakeDead();
    // Three hits on one record cost one HP together. The second loop gives each hit its own
    // record, so each costs one more: 3 - 2 = 1.
    DealPowerResultModel rm(player);
    for (int i = 0; i < 3; ++i) Hit(target, 10, eHurtType::Normal, &rm);
    EXPECT_EQ(target->GetCurHp(), 3);
    for (int i = 0; i < 2; ++i) {
        DealPowerResultModel play(player);
        Hit(target, 10, eHurtType::Normal, &play);
    }
    EXPECT_EQ(target->GetCurHp(), 1);
}

TEST_F(BattleHurtTest, RebornEnemyTakesNothingAndTheAttackerGetsCredit) {
    // While reborning is set the hit costs nothing and earns nothing; the credit of 10 at the end
    // comes from the second hit alone.
    target->reborning = true;
    EXPECT_EQ(Hit(target, 10), 0);
    target->reborning = false;
    Hit(target, 10);
    EXPECT_EQ(player->Model()->curRoundAttackDamage, 10);
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

TEST_F(BattleHurtTest, LaterHitsOfOnePlayKeepTheFirstBurn) {
    // The 0.5 makes 10 into 15. The first hit leaves the Fire trigger in the record, and the
    // second keeps the same scale although the burn is spent. modes shows how the buff was read: 1
    // for the first hit, 2 for a later one on the same record.
    auto burn = Give(target, 10, 1000, 1, 0.5f);
    burn->SetValue(2, 0.0f);  // the burn is spent by the first hit
    DealPowerResultModel rm(player);
    EXPECT_EQ(target->CalculHurtInfo(AttackInfo(eHurtType::Normal, 10, eActorType::Other), &rm).damage, 15);
    EXPECT_TRUE(rm.HaveTrigger(eBuffTriggerType::Fire));
    EXPECT_EQ(target->CalculHurtInfo(AttackInfo(eHurtType::Normal, 10, eActorType::Other), &rm).damage, 15);
    EXPECT_EQ(burn->modes, (std::vector<int>{1, 2}));
    // A calculation only reads.
    DealPowerResultModel shown(player);
    EXPECT_EQ(target->CalculHurtInfo(AttackInfo(eHurtType::Normal, 10, eActorType::Other, true), &shown).damage, 15);
    EXPECT_EQ(burn->modes.back(), 0);
}

TEST_F(BattleHurtTest, HpLossWearsDownACharge) {
    auto charge = std::make_shared<ChargeCard>();
    // 5 - 3 = 2 keeps the charge going; the second loss of 3 is more than the 2 left and ends it.
    charge->ChargeValue = 5;
    charge->ChargeMaxValue = 5;
    target->SetChargeCard(charge);
    Hit(target, 3);
    ASSERT_TRUE(target->IsChangeNow());
    EXPECT_EQ(target->GetChargeCard()->ChargeValue, 2);
    Hit(target, 3);
    EXPECT_FALSE(target->IsChangeNow());
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

TEST_F(BattleHurtTest, PlayerRuneWordsOnThorns) {
    BattleHooks().getRuneWordValue1 = [](int word) { return word == 79 ? 2.0f : word == 87 ? 0.05f : 0.0f; };
    Give(player, 14, 1400, 1, 1.0f);
    // The hit and the healing together give 50 - 6 + 5 = 49. The healing is a share of the maximum
    // 100, not of the HP left.
    player->Model()->SetHpInfo(50, 100);
    DealPowerResultModel rm(target);
    EXPECT_EQ(Hit(player, 6, eHurtType::Normal, &rm), 6);
    EXPECT_EQ(target->GetCurHp(), 94);
    // Burn on the attacker, and ceil(0.05 x 100) = 5 healed.
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0], std::make_pair(static_cast<BattleActorCtr*>(target), 1000));
    EXPECT_EQ(player->GetCurHp(), 49);
}

TEST_F(BattleHurtTest, SelfInflictedHitsSkipTheFollowUpsUnlessFlagged) {
    Give(target, 14, 1400, 1, 1.0f);
    // The record belongs to the struck side, as the hit is its own doing. Without the flag the
    // thorns stay quiet and the player is not credited; with it the full 1.0 x 5 goes to the
    // player.
    DealPowerResultModel rm(target);
    int cut = 0;
    target->GetHurt(AttackInfo(eHurtType::Normal, 5, eActorType::Self), cut, &rm);
    EXPECT_EQ(player->GetCurHp(), 100);
    EXPECT_EQ(player->Model()->curRoundAttackDamage, 0);
    target->OpSpecialEffect(eBattleSpecialType::SelfDamageCanThose, 0, false);
    target->GetHurt(AttackInfo(eHurtType::Normal, 5, eActorType::Self), cut, &rm);
    EXPECT_EQ(player->GetCurHp(), 95);
}

}  // namespace
}  // namespace Velmora::Test
