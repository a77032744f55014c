/*
 * Checks buffs built by type number from template rows: how they merge, count stacks and rounds,
 * change damage or stats, and choose the timing points they hear. A test usually makes a battle,
 * grants a row through BuffTool, fetches the live buff with Held, and then reads a value, starts a
 * round or triggers a timing point. The expected numbers come from stacks times a value per stack,
 * limited by caps and float rounding. Many tests set the current round first, since round 0 does
 * not use up a buff's rounds.
 */
#include <gtest/gtest.h>

#include "EffectTestKit.h"
#include "battle/BACTriggerCtr.h"
#include "battle/buffs/BuffTool.h"
#include "battle/buffs/BuffTypes.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

class BuffFamilyTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        BuffTool::Install();
    }
    // Returns the first held buff of the type, or null when there is none or when it is not a
    // BuffModel. The shared pointer keeps a buff readable after it has left its holder, so calling
    // Held again is the way to test for removal.
    static std::shared_ptr<BuffModel> Held(BattleActorCtr* side, int type) {
        const auto list = side->GetBuffs(type);
        return list.empty() ? nullptr : std::dynamic_pointer_cast<BuffModel>(list.front());
    }
};

TEST_F(BuffFamilyTest, FactoryMakesTypesOneToThirtySix) {
    for (int t = 1; t <= 36; ++t) EXPECT_NE(BuffTool::GetBuffInfo(t), nullptr) << t;
    for (int t : {0, -1, 37}) EXPECT_EQ(BuffTool::GetBuffInfo(t), nullptr) << t;
    EXPECT_NE(dynamic_cast<Buff1*>(BuffTool::GetBuffInfo(1).get()), nullptr);
    EXPECT_NE(dynamic_cast<Buff36*>(BuffTool::GetBuffInfo(36).get()), nullptr);
    // Both temporaries live until the comparison is done, so different addresses prove two
    // separate objects and not one reused block of memory.
    EXPECT_NE(BuffTool::GetBuffInfo(5).get(), BuffTool::GetBuffInfo(5).get());
}

TEST_F(BuffFamilyTest, UnknownRowAndZeroPowerAddNothing) {
    MakeBattle(1);
    Engine::LogCapture capture;
    BuffTool::AddBuff(4242, player, nullptr);
    EXPECT_TRUE(player->GetBuffs(-1).empty());
    // Row 100 exists, as the dodge tests show, so here it is the power of 0 alone that stops the
    // grant.
    BuffTool::AddBuffPower(100, player, 0, nullptr);
    EXPECT_TRUE(player->GetBuffs(-1).empty());
}

TEST_F(BuffFamilyTest, DodgeChanceFollowsTheFloatRule) {
    MakeBattle(1);
    UseScriptedRandom();
    BuffTool::AddBuff(100, player, nullptr);  // 3 stacks: ceil(100 x 0.1f x 3) = 31
    // A roll must be below the limit, so 31 misses and 30 hits. The miss spends nothing: with
    // fewer than three stacks the limit would be near 20 and the roll of 30 would fail too.
    random->QueueInt(31);
    EXPECT_FALSE(player->CheckDodge());
    random->QueueInt(30);
    EXPECT_TRUE(player->CheckDodge());
    // One dodge spends all three stacks.
    EXPECT_EQ(Held(player, 1), nullptr);

    BuffTool::AddBuff(100, player, nullptr);
    BuffTool::AddBuff(100, player, nullptr);  // merged: 6 stacks -> r < 61
    ASSERT_NE(Held(player, 1), nullptr);
    EXPECT_EQ(Held(player, 1)->GetStack(0), 6);
    random->QueueInt(60);
    EXPECT_TRUE(player->CheckDodge());
}

TEST_F(BuffFamilyTest, DodgeOfManyStacksSpendsTenAndUncountedStaysWhole) {
    MakeBattle(1);
    UseScriptedRandom();
    BuffTool::AddBuff(125, player, nullptr);
    random->QueueInt(0);
    EXPECT_TRUE(player->CheckDodge());
    // The dodge took ten stacks and left 15, so the row grants 25. The three-stack buff in the
    // test before lost all it had, which makes the cost ten stacks or whatever is left.
    EXPECT_EQ(Held(player, 1)->GetStack(0), 15);

    // A grant of an uncounted dodge turns the held one uncounted.
    BuffTool::AddBuff(100, enemy[0], nullptr);
    // Works on a copy, because changing the stack on the table's own row would alter it for every
    // later lookup.
    auto free = std::make_shared<TplBuff>(*TplBuff::GetTplById(100));
    free->stack = -1;
    BuffTool::AddBuff(free, enemy[0], nullptr);
    ASSERT_EQ(enemy[0]->GetBuffs(1).size(), 1u);
    // The grant of -1 replaces the count; adding it to the 3 already held would have given 2.
    EXPECT_EQ(Held(enemy[0], 1)->GetStack(0), -1);
    EXPECT_FLOAT_EQ(Held(enemy[0], 1)->GetNowValue(0), 1.0f);
}

TEST_F(BuffFamilyTest, BurnAndFrostAreCapped) {
    MakeBattle(1);
    BuffTool::AddBuff(1000, enemy[0], nullptr);
    BuffTool::AddBuff(1100, enemy[0], nullptr);
    // Burn starts with 7 stacks and one stack is worth 0.2, as a later test shows, so the raw 1.4
    // is held to 1.0.
    EXPECT_FLOAT_EQ(Held(enemy[0], 10)->GetNowValue(0), 1.0f);
    EXPECT_FLOAT_EQ(Held(enemy[0], 11)->GetNowValue(0), 0.5f);
    EXPECT_EQ(Held(enemy[0], 10)->GetBuffCountInfo(), "100%");
    // Using the value spends a stack.
    Held(enemy[0], 11)->GetNowValue(1);
    EXPECT_EQ(Held(enemy[0], 11)->GetStack(0), 6);
}

TEST_F(BuffFamilyTest, PoisonDealsFallingStacks) {
    MakeBattle(1);
    BuffTool::AddBuff(900, player, nullptr);
    auto poison = std::dynamic_pointer_cast<Buff9>(Held(player, 9));
    ASSERT_NE(poison, nullptr);
    const int hp = player->GetCurHp();
    DealPowerResultModel result(enemy[0]);
    // The damage is the stack count before the tick: 5 stacks deal 5, then one stack goes.
    EXPECT_EQ(poison->DelBuff(1, &result), 5);
    EXPECT_EQ(player->GetCurHp(), hp - 5);
    EXPECT_EQ(poison->GetStack(0), 4);

    BuffTool::AddBuff(900, enemy[0], nullptr);
    auto other = std::dynamic_pointer_cast<Buff9>(Held(enemy[0], 9));
    DealPowerResultModel second(player);
    // Seven ticks are asked for but only five have stacks to spend: 5+4+3+2+1 = 15. The emptied
    // buff then leaves its holder.
    EXPECT_EQ(other->DelBuff(7, &second), 15);
    EXPECT_EQ(Held(enemy[0], 9), nullptr);
}

TEST_F(BuffFamilyTest, AttackPerRoundIsTakenBackOnRemoval) {
    MakeBattle(1);
    DreamBattleMng::Instance().curRound = 1;
    const int atk = player->Model()->Atk;
    BuffTool::AddBuff(200, player, nullptr);
    auto rage = Held(player, 2);
    for (int i = 0; i < 4; ++i) rage->StartRound();
    // Each round start adds 3, so four starts give 12. The buff has to remember its total, since
    // removal must give back all 12 and not just one round's share.
    EXPECT_EQ(player->Model()->Atk, atk + 12);
    rage->removeBuff();
    EXPECT_EQ(player->Model()->Atk, atk);
}

TEST_F(BuffFamilyTest, StackScaleAndRoundMergeOfUncountedBuffs) {
    MakeBattle(1);
    BuffTool::AddBuff(100, player, nullptr);
    Held(player, 1)->StackAddScale(0.5f);
    // Half of 3 is added and the fraction goes up: 3 x 1.5 = 4.5 becomes 5.
    EXPECT_EQ(Held(player, 1)->GetStack(0), 5);
    EXPECT_EQ(Held(player, 1)->GetStack(2), 6);

    // A second grant of a round-stacking buff keeps it uncounted and adds its rounds.
    BuffTool::AddBuff(1200, player, nullptr);
    BuffTool::AddBuff(1200, player, nullptr);
    auto draw = Held(player, 12);
    ASSERT_NE(draw, nullptr);
    // Uncounted must survive the merge: -1 and -1 stay -1 instead of summing to -2, while the
    // rounds do add up, 2 + 2 = 4.
    EXPECT_EQ(draw->GetStack(0), -1);
    EXPECT_EQ(draw->GetRound(), 4);
    EXPECT_EQ(player->GetBuffs(12).size(), 1u);
}

TEST_F(BuffFamilyTest, BoonRoundsCountDownFromTheSecondRoundStart) {
    MakeBattle(1);
    BuffTool::AddBuff(1200, player, nullptr);  // round 2
    auto draw = Held(player, 12);
    // At round 0 a start leaves the 2 rounds untouched. Once the round is 1, two starts take them
    // to 1 and then 0, and the buff is gone.
    DreamBattleMng::Instance().curRound = 0;
    draw->StartRound();
    EXPECT_EQ(draw->GetRound(), 2);
    DreamBattleMng::Instance().curRound = 1;
    draw->StartRound();
    draw->StartRound();
    EXPECT_EQ(Held(player, 12), nullptr);
}

TEST_F(BuffFamilyTest, StunSilencesTheBuffPassUnlessLight) {
    MakeBattle(1);
    DreamBattleMng::Instance().curRound = 1;
    // Half health leaves room for healing, so an unchanged 50 means the buff pass was silenced,
    // not that health was already full.
    player->Model()->CurHp = 50;
    BuffTool::AddBuff(1500, player, nullptr);
    BuffTool::AddBuff(3300, player, nullptr);
    player->TriggerSelf(eTimingType::RoundStart);
    EXPECT_EQ(player->GetCurHp(), 50);

    BuffTool::AddBuff(3301, enemy[0], nullptr);
    BuffTool::AddBuff(1500, enemy[0], nullptr);
    enemy[0]->Model()->CurHp = 50;
    enemy[0]->TriggerSelf(eTimingType::RoundStart);
    // Row 3301 still heals 4 under the same stun row that blocked 3300 on the player.
    EXPECT_EQ(enemy[0]->GetCurHp(), 54);
}

TEST_F(BuffFamilyTest, SecondTauntIsDropped) {
    MakeBattle(2);
    BuffTool::AddBuff(3600, enemy[1], nullptr);
    BuffTool::AddBuff(3600, enemy[1], nullptr);
    EXPECT_EQ(enemy[1]->GetBuffs(36).size(), 1u);
    EXPECT_FALSE(view->selected.empty());
    // MakeBattle targets enemy[0], so a last selection of enemy[1] comes from the taunt.
    EXPECT_EQ(view->selected.back(), enemy[1]);
}

TEST_F(BuffFamilyTest, HpLossCapFollowsTheFloatRule) {
    MakeBattle(1);
    enemy[0]->Model()->MaxHp = 100;
    enemy[0]->Model()->CurHp = 100;
    BuffTool::AddBuff(3500, enemy[0], nullptr);  // ceil(0.3f x 100) = 31
    auto cap = Held(enemy[0], 35);
    ASSERT_NE(cap, nullptr);
    EXPECT_FALSE(cap->IsShowBuffUIAndEffect());
    DealPowerResultModel result(player);
    enemy[0]->GetHurtByConDamage(eHurtType::Normal, 50, eActorType::Other, &result);
    // The hit of 50 is cut to the cap of 31, so 100 - 31 = 69. The extra point over 30 exists
    // because 0.3f is slightly above 0.3 and the product is rounded up.
    EXPECT_EQ(enemy[0]->GetCurHp(), 69);
}

TEST_F(BuffFamilyTest, HpLossCounterResetsAtRoundStartForEnemiesOnly) {
    MakeBattle(1);
    BuffTool::AddBuff(3500, enemy[0], nullptr);
    BuffTool::AddBuff(3500, player, nullptr);
    // The counter sits on the side's model, not on the buff. Both sides start from 30 and hold the
    // same row, so the different outcome depends only on which side it is.
    enemy[0]->Model()->curRoundGetDamageUseGangTi = 30;
    player->Model()->curRoundGetDamageUseGangTi = 30;
    enemy[0]->StartRound(true);
    player->StartRound(true);
    EXPECT_EQ(enemy[0]->Model()->curRoundGetDamageUseGangTi, 0);
    EXPECT_EQ(player->Model()->curRoundGetDamageUseGangTi, 30);
}

TEST_F(BuffFamilyTest, TooltipNotesSpentStacksAndRoundsLeft) {
    MakeBattle(1);
    auto row = std::make_shared<TplBuff>(*TplBuff::GetTplById(900));
    // Set on a copied row so that the tooltip has a round count to show; the expected text says
    // one stack is lost per trigger and 2 rounds are left.
    row->round = 2;
    BuffTool::AddBuff(row, enemy[0], nullptr);
    const std::string desc = Held(enemy[0], 9)->GetDesc();
    EXPECT_NE(desc.find("(每触发1次减1层；剩余:2回合)"), std::string::npos) << desc;
}

TEST_F(BuffFamilyTest, ABuffSpentToNothingWhileValuesAreReadLeavesTheOthersRead) {
    MakeBattle(1);
    TestSide* e = enemy[0];
    BuffTool::AddBuff(1000, e, nullptr);
    auto burn = Held(e, 10);
    ASSERT_TRUE(burn);
    burn->CutStackCount(6);  // one stack left: reading it for use spends it
    // Drops the test's own reference, so nothing here keeps the burn alive when it is spent during
    // the walk over the holder's buffs.
    burn.reset();
    ASSERT_EQ(e->GetBuffStack(10), 1);
    auto later = Give(e, 99, 9900, 1, 0.5f);
    // The burn leaves the holder on the way; the buff after it is still read, once.
    EXPECT_FLOAT_EQ(e->GetBuffNowValue(-1, 1), 0.2f + 0.5f);
    // One entry means one read: a skipped buff would leave this empty, and a repeated one would
    // give two entries.
    EXPECT_EQ(later->modes, (std::vector<int>{1}));
    EXPECT_EQ(e->GetBuffStack(10), 0);
}

// Asks freshly made buffs directly, with no battle and no holder, so what a type hears must be
// settled by the time the factory returns it.
TEST_F(BuffFamilyTest, EachTypeHearsOnlyThePointsItReactsAt) {
    struct Case {
        int type;
        eTimingType point;
        eActorType source;
        bool heard;
    };
    const Case cases[] = {
        {12, eTimingType::RoundStart, eActorType::Self, true},       // every type counts its rounds down
        {12, eTimingType::RoundEndFont, eActorType::Self, true},
        {12, eTimingType::RoundStart, eActorType::Other, false},
        {12, eTimingType::PlayCardEnd, eActorType::Self, false},
        {19, eTimingType::DealTriggerCondition, eActorType::Ally, true},
        {19, eTimingType::GetDamage, eActorType::Self, false},
        {23, eTimingType::AddHandCard, eActorType::Self, true},
        {23, eTimingType::AddHandCard, eActorType::Other, false},
        {26, eTimingType::PlayCardStart, eActorType::Other, true},
        {26, eTimingType::PlayCardEnd, eActorType::Self, false},
        {30, eTimingType::GetDamage, eActorType::Self, true},
        {30, eTimingType::GetDamage, eActorType::Other, false},
        {31, eTimingType::GetBuff, eActorType::Self, true},
        {31, eTimingType::GetDamage, eActorType::Self, true},
        {31, eTimingType::Shuffle, eActorType::Self, false},
    };
    for (const Case& c : cases) {
        const auto buff = BuffTool::GetBuffInfo(c.type);
        ASSERT_TRUE(buff) << c.type;
        EXPECT_EQ(buff->Listens().Hears(c.point, c.source), c.heard)
            << c.type << " at " << static_cast<int>(c.point) << " from " << static_cast<int>(c.source);
    }
    // A buff outside the family is heard everywhere, also at points and sources out of range.
    const FakeBuff other(99, 9900);
    // FakeBuff does not override Listens, so this checks the default that a buff gets from its
    // base class.
    EXPECT_TRUE(other.Listens().Hears(eTimingType::Shuffle, eActorType::Enemy3));
    EXPECT_TRUE(other.Listens().Hears(static_cast<eTimingType>(77), static_cast<eActorType>(40)));
    // A rare source is heard where it was added, and only there.
    TimingListen rare;
    rare.Add(eTimingType::Shuffle, eActorType::Enemy1);
    EXPECT_TRUE(rare.Hears(eTimingType::Shuffle, eActorType::Enemy1));
    EXPECT_FALSE(rare.Hears(eTimingType::Shuffle, eActorType::Ally));
    // The point has to match as well as the source: Enemy1 was added for Shuffle, not for
    // GetDamage.
    EXPECT_FALSE(rare.Hears(eTimingType::GetDamage, eActorType::Enemy1));
}

TEST_F(BuffFamilyTest, TheHolderHearsWhatItsBuffsHearAsTheyComeAndGo) {
    MakeBattle(1);
    BACTriggerCtr* holder = player->TriggerCtr();
    ASSERT_TRUE(holder);
    EXPECT_FALSE(holder->BuffListen().Any());
    BuffTool::AddBuff(1200, player, nullptr);  // round count-down only
    EXPECT_FALSE(holder->BuffListen().Hears(eTimingType::Shuffle, eActorType::Self));

    // A buff gained in the middle of a round start hears the next point at once.
    DreamBattleMng::Instance().curRound = 0;
    std::shared_ptr<FakeBuff> late;
    // The grant happens while the side is still handling the round start. The check on late makes
    // it happen once, although round starts are triggered again further down.
    player->onHook = [&](eTimingType t, eActorType) {
        if (t == eTimingType::RoundStart && !late) late = Give(player, 99, 9900);
    };
    player->TriggerSelf(eTimingType::RoundStart);
    ASSERT_TRUE(late);
    player->TriggerSelf(eTimingType::Shuffle);
    // Only the Shuffle is in the list, so the new buff did not hear the round start during which
    // it was added.
    ASSERT_EQ(late->seen.size(), 1u);
    EXPECT_EQ(late->seen[0].first, eTimingType::Shuffle);

    // Once removed it waits for a walk to leave, also at a point the others do not hear.
    holder->RemoveBuff(late);
    // Removal only marks the buff at first: both entries stay in the list until the next walk, so
    // code that reads the list directly can still meet a removed one.
    EXPECT_EQ(holder->ListBuff().size(), 2u);
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(holder->ListBuff().size(), 1u);
    // Still 1, so the walk that swept the buff out did not pass it the event. The test's own
    // pointer keeps it readable.
    EXPECT_EQ(late->seen.size(), 1u);
    // What the holder hears shrinks with its buffs: late was the only one hearing Shuffle, while
    // row 1200 still needs RoundStart.
    EXPECT_FALSE(holder->BuffListen().Hears(eTimingType::Shuffle, eActorType::Self));
    EXPECT_TRUE(holder->BuffListen().Hears(eTimingType::RoundStart, eActorType::Self));

    // The round count-down still runs from the holder's walk until the buff is spent.
    DreamBattleMng::Instance().curRound = 1;
    player->TriggerSelf(eTimingType::RoundStart);
    player->TriggerSelf(eTimingType::RoundStart);
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_EQ(Held(player, 12), nullptr);
    EXPECT_TRUE(holder->ListBuff().empty());
    EXPECT_FALSE(holder->BuffListen().Any());
}

}  // namespace
}  // namespace Velmora::Test
