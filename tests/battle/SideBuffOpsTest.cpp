/*
 * Exercises how a battle side accepts, refuses, copies, clears and lists buffs, along with the
 * trigger, rune and pet counters kept beside them. Each test gets a new battle with a player and
 * one enemy, calls the side directly or through BuffTool, then reads three traces: the buff list,
 * the hook log counted by timing, and the view's record of what was displayed. Because the hook
 * log and the run hooks keep their contents between steps, tests that loop over cases clear or
 * replace them before measuring.
 */
#include <gtest/gtest.h>

#include "CardPlayKit.h"
#include "battle/buffs/BuffModel.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

using T = eTimingType;

class SideBuffOpsTest : public CardPlayFixture {
protected:
    void SetUp() override {
        CardPlayFixture::SetUp();
        MakeBattle(1);
    }
    // The debuff flag is set by hand on the fake, so a test decides what counts as a debuff
    // whatever the type number is.
    static std::shared_ptr<FakeBuff> Debuff(int type, int id) {
        auto b = std::make_shared<FakeBuff>(type, id, 1);
        b->debuff = true;
        return b;
    }
    // Keeps the order of the list, so comparisons against it also pin the order in which buffs
    // were added.
    static std::vector<int> Types(const std::vector<BuffPtr>& buffs) {
        std::vector<int> out;
        for (const auto& b : buffs) out.push_back(b->GetBuffType());
        return out;
    }
};

TEST_F(SideBuffOpsTest, RefusedBurnAndFrostFireNoHook) {
    struct Case {
        eBattleSpecialType flag;
        int type;
    };
    // The special effects are not undone between passes: NoFire is still set while the NoIce case
    // runs.
    for (const Case& c : {Case{eBattleSpecialType::NoFire, 10}, Case{eBattleSpecialType::NoIce, 11}}) {
        SCOPED_TRACE(c.type);
        // Without this the second case would also count hooks logged during the first.
        player->hooks.clear();
        player->OpSpecialEffect(c.flag, 1, false);
        player->AddBuff(Debuff(c.type, c.type * 100), nullptr);
        player->CopyBuff(Debuff(c.type, c.type * 100), nullptr);
        EXPECT_FALSE(player->IsHaveBuff(c.type));
        // Covers the add and the copy together, since the log was last cleared before both calls.
        EXPECT_EQ(player->Count(T::GetBuff), 0);
        EXPECT_EQ(player->Count(T::GetDeBuff), 0);
    }
    // The other kind still gets through.
    player->OpSpecialEffect(eBattleSpecialType::NoIce, 0, true);
    // Passing 0 with true has just overwritten the NoIce count. NoFire still stands, so type 11
    // getting in shows that the two refusals are separate.
    player->AddBuff(Debuff(11, 1100), nullptr);
    EXPECT_TRUE(player->IsHaveBuff(11));
}

TEST_F(SideBuffOpsTest, DebuffIsRecordedAndReported) {
    auto poison = Debuff(9, 900);
    player->AddBuff(poison, nullptr);
    EXPECT_EQ(player->PreDeBuff(), poison);
    EXPECT_EQ(Payloads(player, T::GetDeBuff), std::vector<int>{1});
    // One debuff raises both timings: GetDeBuff with its payload and the general GetBuff.
    EXPECT_EQ(player->Count(T::GetBuff), 1);
    EXPECT_EQ(view->topBuffReal.size(), 1u);

    // A boon is stored without the debuff record; a copy neither records nor reports.
    player->AddBuff(std::make_shared<FakeBuff>(2, 200), nullptr);
    // Type 10 joins the list as the third entry, yet the last recorded debuff stays the poison and
    // the GetDeBuff count stays at 1.
    player->CopyBuff(Debuff(10, 1000), nullptr);
    EXPECT_EQ(player->PreDeBuff(), poison);
    EXPECT_EQ(player->Count(T::GetDeBuff), 1);
    EXPECT_EQ(Types(player->GetBuffs(-1)), (std::vector<int>{9, 2, 10}));
}

TEST_F(SideBuffOpsTest, FakeDeadSideTakesOnlyCopies) {
    // A side in this state turns away AddBuff but still accepts CopyBuff. The copy raises no
    // GetDeBuff, so the count stays 0 after both calls.
    enemy[0]->FakeDead();
    enemy[0]->AddBuff(Debuff(9, 900), nullptr);
    EXPECT_FALSE(enemy[0]->IsHaveBuff(9));
    enemy[0]->CopyBuff(Debuff(9, 900), nullptr);
    EXPECT_TRUE(enemy[0]->IsHaveBuff(9));
    EXPECT_EQ(enemy[0]->Count(T::GetDeBuff), 0);
}

TEST_F(SideBuffOpsTest, BuffToolGoesThroughTheSidesRefusals) {
    enemy[0]->OpSpecialEffect(eBattleSpecialType::NoFire, 1, false);
    BuffTool::AddBuff(1000, enemy[0], nullptr);
    EXPECT_FALSE(enemy[0]->IsHaveBuff(10));
    BuffTool::AddBuff(1000, player, nullptr);
    // Must stop the test on failure, because front() below is undefined on an empty list.
    ASSERT_TRUE(player->IsHaveBuff(10));
    // A copy of the player's burn is refused by the enemy as well.
    const auto burn = std::dynamic_pointer_cast<BuffModel>(player->GetBuffs(10).front());
    ASSERT_NE(burn, nullptr);
    BuffTool::CopyBuff(*burn, enemy[0], nullptr);
    EXPECT_FALSE(enemy[0]->IsHaveBuff(10));
}

TEST_F(SideBuffOpsTest, ClearTypeBuffByKind) {
    struct Case {
        int type;
        std::vector<int> left;
    };
    // The side starts each case with 2, 9, 10, 12. 100001 removes the boons 2 and 12, 100002 the
    // debuffs 9 and 10, 100003 everything. A plain number removes that type alone, and 7, which is
    // absent, changes nothing.
    const Case cases[] = {{100001, {9, 10}}, {100002, {2, 12}}, {100003, {}}, {10, {2, 9, 12}}, {7, {2, 9, 10, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // RemoveBuff leaves its entries in the list until the next trigger pass, so both steps are
        // needed for a case to start empty.
        for (const auto& b : player->GetBuffs(-1)) player->RemoveBuff(b);
        player->TriggerSelf(T::Normal);  // the pass takes the removed buffs out
        Give(player, 2, 200);
        player->AddBuff(Debuff(9, 900), nullptr);
        player->AddBuff(Debuff(10, 1000), nullptr);
        Give(player, 12, 1200);
        // Cleared after the setup, whose adds raise hooks, so the emptiness check below concerns
        // ClearTypeBuff alone.
        player->hooks.clear();
        player->ClearTypeBuff(c.type);
        EXPECT_EQ(Types(player->GetBuffs(-1)), c.left);
        EXPECT_TRUE(player->hooks.empty());
    }
    // The last case, type 7, left all four buffs in place, so there is something here to clear.
    player->ClearBuffInfo();
    EXPECT_FALSE(player->haveBuffOrDebuff(true));
}

TEST_F(SideBuffOpsTest, RemoveBuffByTypeTakesStacks) {
    auto a = Give(player, 2, 200, 3);
    // Taking 2 from a stack of 3 leaves the buff with 1. Asking for a type the side lacks returns
    // false.
    EXPECT_TRUE(player->RemoveBuffByType(2, 2));
    EXPECT_EQ(player->GetBuffStack(2), 1);
    EXPECT_FALSE(player->RemoveBuffByType(9, 1));
}

TEST_F(SideBuffOpsTest, AddOneBuffByTypeScalesStacksOrRounds) {
    std::vector<std::pair<int, int>> made;  // stack, round
    // Records the scaled row in place of adding a buff, so the numbers can be read before any side
    // changes.
    BattleActorCtr::AddTplBuff = [&made](BattleActorCtr&, std::shared_ptr<TplBuff> row, TriggerInfoList*) {
        made.emplace_back(row->stack, row->round);
    };
    player->AddOneBuffByType(9, 3);   // counts stacks: 5 x 3
    player->AddOneBuffByType(12, 3);  // counts rounds: 2 x 3
    player->AddOneBuffByType(30, 3);  // no row of that type
    // The field that was not scaled stays at -1 in each row, and type 30 adds no third entry.
    EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{15, -1}, {-1, 6}}));
}

TEST_F(SideBuffOpsTest, PoisonResolvesOnDemand) {
    BuffTool::AddBuff(900, enemy[0], nullptr);
    const int hp = enemy[0]->GetCurHp();
    enemy[0]->DealDrugBuff(1, nullptr);
    EXPECT_EQ(enemy[0]->GetCurHp(), hp - 5);
    player->DealDrugBuff(1, nullptr);  // none: nothing
    EXPECT_EQ(player->GetCurHp(), 100);
}

TEST_F(SideBuffOpsTest, HurtChangeOfAnEnemyHittingItself) {
    BattleHooks().HaveMapAffixValue = [](int affix) { return affix == 8; };
    enemy[0]->Model()->npcType = 100;
    enemy[0]->OpSpecialEffect(eBattleSpecialType::PtrHurt, 1, false);
    // The self hit stays None although both the affix and the PtrHurt effect are active. An
    // untyped hit on the other side becomes Ptr, while a Drug hit keeps its type.
    EXPECT_EQ(enemy[0]->GetHurtChange(true, false, eHurtType::None), eHurtType::None);
    EXPECT_EQ(enemy[0]->GetHurtChange(false, false, eHurtType::None), eHurtType::Ptr);
    EXPECT_EQ(enemy[0]->GetHurtChange(false, false, eHurtType::Drug), eHurtType::Drug);
}

// The run's map affix or peak bless turns the hits of a side of the 100 kind on the other side into Ptr
// hits: never the player's hits, nor a side's hits on itself, nor another kind's.
TEST_F(SideBuffOpsTest, HurtChangeByTheRunsRuleForEachSide) {
    struct Case {
        bool onPlayer;
        int npcType;
        bool isSelf;
        bool affix, bless;
        eHurtType want;
    };
    // Ptr needs an enemy side of kind 100, a hit that is not on itself, and at least one of affix
    // or bless. The rows expecting None each break one or more of these.
    const Case cases[] = {
        {false, 100, false, true, false, eHurtType::Ptr},  {false, 100, false, false, true, eHurtType::Ptr},
        {false, 100, false, true, true, eHurtType::Ptr},   {false, 100, false, false, false, eHurtType::None},
        {false, 100, true, true, true, eHurtType::None},   {false, 0, false, true, true, eHurtType::None},
        {true, 100, false, true, true, eHurtType::None},   {true, 100, true, true, false, eHurtType::None},
    };
    auto& hooks = BattleHooks();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.onPlayer << " kind " << c.npcType << " self " << c.isSelf
                                        << " affix " << c.affix << " bless " << c.bless);
        hooks.HaveMapAffixValue = [&c](int affix) { return c.affix && affix == 8; };
        hooks.havePeakBless = [&c](int id) { return c.bless && id == 1009; };
        // The casts give both branches one pointer type, as the conditional operator requires.
        BattleActorCtr* side = c.onPlayer ? static_cast<BattleActorCtr*>(player) : static_cast<BattleActorCtr*>(enemy[0]);
        side->Model()->npcType = c.npcType;
        EXPECT_EQ(side->GetHurtChange(c.isSelf, false, eHurtType::None), c.want);
        // A hit that already has a type keeps it, even in the rows where an untyped hit turns into
        // Ptr.
        EXPECT_EQ(side->GetHurtChange(c.isSelf, false, eHurtType::Fire), eHurtType::Fire);
    }
}

TEST_F(SideBuffOpsTest, BuffStripEntries) {
    auto& hooks = BattleHooks();
    std::vector<int> asked;
    // The type is 1000 plus the kind asked for, so the expected lists show which extra entries
    // were made and where they stand.
    hooks.MakeDreamBuff = [&asked](int kind) -> BuffPtr {
        asked.push_back(kind);
        return std::make_shared<FakeBuff>(1000 + kind, kind);
    };
    hooks.HaveMapAffix = [] { return true; };
    hooks.GetDreamId = [] { return 5; };
    hooks.GetExtraBuffStack = [] { return 1; };
    hooks.GetFoodState = [] { return 1; };
    Give(player, 2, 200);
    Give(enemy[0], 2, 200);

    // Extra entries come before the side's own buff 2. Passing false drops 1002, and an enemy gets
    // no extra entries even with true.
    EXPECT_EQ(Types(player->GetBuffAddSpecial(true)), (std::vector<int>{1002, 1005, 1001, 2}));
    EXPECT_EQ(Types(player->GetBuffAddSpecial(false)), (std::vector<int>{1005, 1001, 2}));
    EXPECT_EQ(Types(enemy[0]->GetBuffAddSpecial(true)), std::vector<int>{2});

    hooks.GetExtraBuffStack = [] { return 0; };
    EXPECT_EQ(Types(player->GetBuffAddSpecial(false)), (std::vector<int>{1001, 2}));

    // With this hook answering for 0, entry 1001 goes as well; 1005 is already gone because the
    // extra stack is still 0.
    hooks.IsChallengeEvent = [](int kind) { return kind == 0; };
    EXPECT_EQ(Types(player->GetBuffAddSpecial(true)), (std::vector<int>{1002, 2}));
}

TEST_F(SideBuffOpsTest, HiddenBuffsLeaveTheStrip) {
    BuffTool::AddBuff(200, player, nullptr);
    auto shown = std::dynamic_pointer_cast<BuffModel>(player->GetBuffs(2).front());
    ASSERT_NE(shown, nullptr);
    // No extra entries are set up here, so the single one is the buff just added, and hiding it
    // must empty the strip.
    EXPECT_EQ(player->GetBuffAddSpecial(true).size(), 1u);
    shown->isShowBuffUIAndEffect = false;
    EXPECT_TRUE(player->GetBuffAddSpecial(true).empty());
}

TEST_F(SideBuffOpsTest, TriggerCounters) {
    // With false the amounts add up, 1 + 2 = 3. With true the later value replaces the earlier, so
    // key 47 ends at 1 and not 5.
    player->OpTriggerCount(eTriggerCondition::Carom, 1, false);
    player->OpTriggerCount(eTriggerCondition::Carom, 2, false);
    player->OpTriggerCount(47, 4, true);
    player->OpTriggerCount(47, 1, true);
    EXPECT_EQ(player->GetTriggerCount(eTriggerCondition::Carom), 3);
    EXPECT_EQ(player->GetTriggerCount(eTriggerCondition::Chase), 0);
    EXPECT_EQ(player->GetTriggerCount(47), 1);
    EXPECT_EQ(player->GetTriggerCount(5), 0);  // effect keys and conditions are apart
}

TEST_F(SideBuffOpsTest, RuneTriggerCounters) {
    EXPECT_TRUE(player->canTriggerRune(7));
    // The first call starts the counter at the maximum of 2 and takes one, leaving 1; the second
    // leaves 0, which blocks the rune. A rune with no counter may trigger, so clearing the entry
    // unblocks it.
    player->setTriggerMaxOrCut(7, 2);
    EXPECT_EQ(player->getTriggerCount(7), 1);
    EXPECT_TRUE(player->canTriggerRune(7));
    player->setTriggerMaxOrCut(7, 2);
    EXPECT_EQ(player->getTriggerCount(7), 0);
    EXPECT_FALSE(player->canTriggerRune(7));
    player->clearRuneTriggerCount(7);
    EXPECT_TRUE(player->canTriggerRune(7));

    // A stored 0 blocks, unlike a missing entry, which lets the rune trigger.
    player->opTriggerRuneCount(8, 0);
    EXPECT_FALSE(player->canTriggerRune(8));
    for (int i = 0; i < 3; ++i) player->setTriggerOrAdd(9);
    EXPECT_EQ(player->getTriggerCount(9), 3);
}

TEST_F(SideBuffOpsTest, ChaseAndBuffEffectForwarders) {
    player->OpChaseState(true);
    EXPECT_TRUE(player->GetChaseState());
    EXPECT_EQ(player->GetTrigger(), player->TriggerCtr());
    player->PlayBuffEffect(true);
    player->PlayBuffEffect(false);
    EXPECT_EQ(view->effects, (std::vector<eBuffType>{eBuffType::jianyi, eBuffType::zengyi}));
    EXPECT_EQ(player->GetZhenFaCount(), 0);
    // A summon that left keeps its key with an empty slot, and counts no more.
    player->TriggerCtr()->DicPet().Set(3012, nullptr);
    // The side's own count, the effect query and the pet list must all skip the empty slot.
    EXPECT_EQ(player->GetPetCount(), 0);
    EXPECT_EQ(EffectQueries::GetPetCount(*player), 0);
    EXPECT_TRUE(player->GetPets().empty());
}

}  // namespace
}  // namespace Velmora::Test
