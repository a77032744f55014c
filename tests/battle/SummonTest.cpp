// Summons: arrival, lifetime, lengthening, places, the special template 3012, skill doubling and latches.
#include "SuitsTestKit.h"

namespace Velmora::Test {
namespace {

// Every test gets its own battle, made after the rows are loaded. The helpers read the pets
// straight from Holder(side), so checks see the slots themselves.
class SummonTest : public SuitsFixture {
protected:
    void SetUp() override {
        SuitsFixture::SetUp();
        LoadRows();
        MakeBattle(1);
    }
    // Gives null both for an id that was never added and for a key whose slot was emptied, so a
    // non-null result means the pet is standing now.
    BattlePetCtr* Pet(BattleActorCtr* side, int id) {
        auto* p = Holder(side).DicPet().Find(id);
        return p ? p->get() : nullptr;
    }
    // Reads back what stands under the id after AddPet, so null means no summon was made. For an
    // id that is already standing it returns that pet with more rounds.
    BattlePetCtr* Summon(int id, int star = 1, BattleActorCtr* side = nullptr) {
        side = side ? side : player;
        Holder(side).AddPet(RunCard(id, star));
        return Pet(side, id);
    }
    void RoundStart(BattleActorCtr* side, int notFirst = 1) {
        side->TriggerSelf(eTimingType::RoundStart, HookPayload(RoundStartInfo(0, notFirst)));
    }
    // Counts the plays of both sides since the list was last cleared.
    int Fired() const { return static_cast<int>(flow->played.size()); }
};

TEST_F(SummonTest, ArrivesWithOneRoundLessAndLeavesAtTheEndOfItsLastRound) {
    // Target Self, template round 2, star 1: arrives with 1 round, 0 at the next round start, leaves at its end.
    BattlePetCtr* pet = Summon(3);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->round, 1);
    EXPECT_EQ(pet->GetIndex(), 0);
    // RoundStart-timed: it acted once on arrival.
    EXPECT_EQ(Fired(), 1);
    // One round is still left, so this round end must keep the pet. The next round start lowers
    // the count from 1 to 0, and the round end after that removes it.
    player->TriggerSelf(eTimingType::RoundEndFont);
    EXPECT_NE(Pet(player, 3), nullptr);
    RoundStart(player);
    EXPECT_EQ(Fired(), 2);
    EXPECT_EQ(Pet(player, 3)->round, 0);
    player->TriggerSelf(eTimingType::RoundEndFont);
    EXPECT_EQ(Pet(player, 3), nullptr);
    EXPECT_EQ(suitsView->Count("end 0"), 1);
    // The key stays with an empty slot.
    EXPECT_TRUE(Holder(player).DicPet().ContainsKey(3));
    EXPECT_TRUE(Holder(player).getPetList().empty());
}

TEST_F(SummonTest, FigureIsBuiltPlacedAndPuffsAfterATenthOfASecond) {
    Summon(31, 2);
    EXPECT_EQ(suitsView->log.at(0), "build 0 31 m31");
    EXPECT_EQ(suitsView->log.at(1), "place 0");
    // The puff waits for the clock, so none may be logged until time is advanced past its delay.
    EXPECT_EQ(suitsView->Count("puff"), 0);
    AdvanceSeconds(0.2f);
    EXPECT_EQ(suitsView->Count("puff 0"), 1);
    // Normal-timed summons act once at once, and every summon loses a round: 3 + 2 - 1 - 1.
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(Pet(player, 31)->round, 3);
    EXPECT_EQ(Pet(player, 31)->GetStar(), 2);
}

TEST_F(SummonTest, APlayedSummonCardReachesTheHolderAndCountsWhilePresent) {
    InstallPetRules();
    BattleActorCtr::AddPetHook(*player, RunCard(30));
    EXPECT_EQ(player->GetPetCount(), 1);
    EXPECT_EQ(player->GetPets(), std::vector<int>{30});
    Pet(player, 30)->RemoveSelf();
    // The key stays, the count does not.
    EXPECT_EQ(player->GetPetCount(), 0);
    // The hook is a static member and not part of this test's player, so it is reset before the
    // test ends.
    BattleActorCtr::AddPetHook = nullptr;
}

TEST_F(SummonTest, NoFigureNoSummon) {
    suitsView->canBuild = false;
    EXPECT_EQ(Summon(30), nullptr);
    EXPECT_TRUE(Holder(player).getPetList().empty());
}

TEST_F(SummonTest, SummoningAPresentOneLengthensItEvenAtThreeSummons) {
    Summon(30);
    Summon(31);
    Summon(32);
    ASSERT_EQ(Holder(player).getPetList().size(), 3u);
    // Arrival gave 2 + 1 - 1 - 1 = 1, so the pet ends at 1 + 4 = 5 below. Lengthening does not
    // take off the round that an arrival loses.
    const int before = Pet(player, 30)->round;
    auto card = RunCard(30, 2);
    card->OpZhaoHuanRound(1);
    Holder(player).AddPet(card);
    // Full rounds: template 2 + star 2 - 1 + extra 1.
    EXPECT_EQ(Pet(player, 30)->round, before + 4);
    EXPECT_EQ(Pet(player, 30)->GetIndex(), 0);
    // Three builds for three ids: the repeated card added rounds to the standing pet and built no
    // new figure.
    EXPECT_EQ(suitsView->Count("build"), 3);
    // A fourth different one is refused.
    EXPECT_EQ(Summon(33), nullptr);
    EXPECT_EQ(Holder(player).getPetList().size(), 3u);
}

TEST_F(SummonTest, ANewSummonTakesTheFirstFreePlace) {
    Summon(30);
    Summon(31);
    Summon(32);
    Pet(player, 31)->RemoveSelf();
    // The others keep their places when the middle one leaves, so 1 is the free place and not 2.
    EXPECT_EQ(Holder(player).getSuitPetIndex(), 1);
    EXPECT_EQ(Summon(33)->GetIndex(), 1);
}

TEST_F(SummonTest, Template3012ActsOnlyOnLaterRoundStarts) {
    BattlePetCtr* wanzi = Summon(3012);
    ASSERT_NE(wanzi, nullptr);
    // Unlike pet 3, this one does not act on arrival, nor on a round start whose flag is 0.
    EXPECT_EQ(Fired(), 0);
    RoundStart(player, 0);  // the player's first round start
    EXPECT_EQ(Fired(), 0);
    RoundStart(player, 1);
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(suitsView->Count("anim 0 3"), 1);
}

TEST_F(SummonTest, SkillsDoubleThePlayersSummonsOnly) {
    for (int skill : {16, 1160}) {
        SCOPED_TRACE(skill);
        // Both are reset for each pass: old plays would add to the count, and an old skill would
        // hide which of the two did the doubling.
        flow->played.clear();
        player->Model()->skills.clear();
        GiveSkill(player, skill);
        // On the second pass 33 is still standing and is only lengthened, so the two plays come
        // from one pet.
        Holder(player).AddPet(RunCard(33));
        AttackInfo hit;
        hit.damage = 3;
        player->TriggerSelf(eTimingType::PlayDamage, HookPayload(hit));
        EXPECT_EQ(Fired(), 2);
    }
    // The player still has skill 1160 here, so a single play shows that it does not reach the
    // enemy's pet.
    flow->played.clear();
    Holder(enemy[0]).AddPet(RunCard(33));
    AttackInfo hit;
    enemy[0]->TriggerSelf(eTimingType::PlayDamage, HookPayload(hit));
    EXPECT_EQ(Fired(), 1);
    EXPECT_FALSE(flow->played[0].isLeft);
}

TEST_F(SummonTest, DamageMoreActsAtMostOnceBetweenRoundStarts) {
    Summon(32);
    player->Model()->curRoundGetDamage = 100;
    player->TriggerSelf(eTimingType::GetDamage, HookPayload(AttackInfo{}));
    player->TriggerSelf(eTimingType::GetDamage, HookPayload(AttackInfo{}));
    EXPECT_EQ(Fired(), 1);
    // The round start releases the latch; a further GetDamage trigger alone does not.
    RoundStart(player);
    player->TriggerSelf(eTimingType::GetDamage, HookPayload(AttackInfo{}));
    EXPECT_EQ(Fired(), 2);
}

TEST_F(SummonTest, DoesNotActTwiceInOneChain) {
    Summon(33);
    // Both triggers share this list, which makes them one chain. The second must not play 33
    // again, and the recorded play carries one entry keyed by 33.
    TriggerInfoList chain;
    AttackInfo hit;
    player->Trigger(eTimingType::PlayDamage, eActorType::Self, HookPayload(hit), false, &chain, nullptr, true);
    player->Trigger(eTimingType::PlayDamage, eActorType::Self, HookPayload(hit), false, &chain, nullptr, true);
    EXPECT_EQ(Fired(), 1);
    ASSERT_EQ(flow->played[0].chain.size(), 1u);
    EXPECT_EQ(flow->played[0].chain[0].triggerType, 6);
    EXPECT_EQ(flow->played[0].chain[0].keyId, 33);
}

TEST_F(SummonTest, AddingRoundsWithOnlyAnEmptySlotOnlyRedraws) {
    Summon(33)->RemoveSelf();
    // Summoning and removing may redraw too, so the count is compared with its value just before
    // the call.
    const int redraws = suitsView->topCards;
    Holder(player).PetAddRound(1);
    EXPECT_EQ(suitsView->topCards, redraws + 1);
    EXPECT_TRUE(Holder(player).getPetList().empty());
}

TEST_F(SummonTest, RangeKillRemovesOnePresentSummon) {
    Summon(30);
    Summon(31);
    UseScriptedRandom();
    // Index 1 of the standing pets [30, 31] picks 31.
    random->QueueInt(1);
    Holder(player).RangeKillPet();
    EXPECT_EQ(Holder(player).getPetList(), std::vector<int>{30});
    // Pet 30 arrived with 1 round and gets 2 more; the emptied slot of 31 must be passed over.
    Holder(player).PetAddRound(2);
    EXPECT_EQ(Pet(player, 30)->round, 3);
}

}  // namespace
}  // namespace Velmora::Test
