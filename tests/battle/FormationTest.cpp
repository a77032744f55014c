// Formations: laying down, counting down on their timing, firing once, copies, kills and the card's way back.
#include <functional>
#include <memory>

#include "SuitsTestKit.h"
#include "battle/effects/DealCardPower.h"
#include "core/QTool.h"

namespace Velmora::Test {
namespace {

class FormationTest : public SuitsFixture {
protected:
    void SetUp() override {
        SuitsFixture::SetUp();
        LoadRows();
        MakeBattle(1);
    }
    BattleZhenFaCtr* Lay(int tplId, int num, CardPtr card = nullptr) {
        Holder(player).AddZhenFa(card ? card : RunCard(tplId == 1011 ? 2 : tplId), Formation(tplId), num);
        auto& list = Holder(player).ListZhenFa();
        return list.empty() ? nullptr : list.back().get();
    }
    void RoundStart() { player->TriggerSelf(eTimingType::RoundStart, HookPayload(RoundStartInfo(0, 1))); }
    int Fired() const { return static_cast<int>(flow->played.size()); }
};

// The holder's note of what it holds besides buffs (summons, formations, buffs waiting to leave) follows
// each of its own changes, and a table handed out to be changed elsewhere keeps the full look for good:
// a formation put in through the reference after the note was made again still hears its point.
TEST_F(FormationTest, TheHoldersNoteOfWhatItHoldsFollowsEveryChange) {
    BACTriggerCtr& h = Holder(player);
    const BACTriggerCtr& seen = h;
    const auto quiet = [&] { return seen.ListRemoveBuff().empty() && seen.DicPet().Empty() && seen.GetAllZhenFa().empty(); };
    const auto last = [&] { return seen.GetAllZhenFa().empty() ? nullptr : seen.GetAllZhenFa().back().get(); };
    const auto buff = std::make_shared<FakeBuff>(2, 200);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool quiet;
    };
    const Step steps[] = {
        {"nothing held", [] {}, true},
        {"a formation laid down", [&] { h.AddZhenFa(RunCard(2), Formation(2), 3); }, false},
        {"its copy", [&] { h.CopyAllZhenFa(); }, false},
        {"the copy taken off", [&] { h.RemoveZhenFa(last()); }, false},
        {"the original taken off", [&] { h.RemoveZhenFa(last()); }, true},
        {"a random copy", [&] { h.AddZhenFa(RunCard(2), Formation(2), 3); h.RangeCopyZhenFa(1); }, false},
        {"both taken off", [&] { h.RemoveZhenFa(last()); h.RemoveZhenFa(last()); }, true},
        {"a buff stored", [&] { h.AddBuff(buff, nullptr, false); }, true},
        {"the buff waits to leave", [&] { h.RemoveBuff(buff); }, false},
        {"a pass takes it out", [&] { player->TriggerSelf(eTimingType::AddHp); }, true},
        {"a summon", [&] { h.AddPet(RunCard(3)); }, false},
        {"the holder ended", [&] { h.End(); }, true},
        {"a formation after the end", [&] { h.AddZhenFa(RunCard(2), Formation(2), 3); }, false},
        {"the holder set up again", [&] { h.Init(true, player); }, true},
    };
    for (const Step& st : steps) {
        st.change();
        EXPECT_EQ(quiet(), st.quiet) << st.what;
        EXPECT_EQ(h.OthersQuiet(), st.quiet) << st.what;
    }
    // The list handed out, the note made again by a change of the holder's own, then a formation put in
    // through the reference: the holder does not take its note's word any more.
    auto& list = h.ListZhenFa();
    h.AddZhenFa(RunCard(2), Formation(2), 3);
    h.RemoveZhenFa(last());
    EXPECT_TRUE(h.OthersQuiet());
    auto z = std::make_shared<BattleZhenFaCtr>();
    z->Init(true, RunCard(2), Formation(2), 3);
    z->SetOwner(player);
    list.push_back(z);
    EXPECT_FALSE(h.OthersQuiet());
    RoundStart();
    EXPECT_EQ(z->GetCurInfo(), QTool::ChangeStrColor("【当前:2】", "#d0c140FF"));
}

TEST_F(FormationTest, CounterZeroFiresInsideAddZhenFa) {
    auto card = RunCard(2);
    Holder(player).AddZhenFa(card, Formation(2), 0);
    ASSERT_EQ(Fired(), 1);
    EXPECT_TRUE(flow->played[0].isLeft);
    EXPECT_TRUE(Holder(player).ListZhenFa().empty());
    // The card went to the discard pile; the player heard ZhenfaActive with the card.
    EXPECT_EQ(Ids(player->GetPoolCard(eCardPoolType::Giveup)), std::vector<int>{2});
    EXPECT_EQ(player->Count(eTimingType::ZhenfaActive), 1);
    // The firing's chain is a fresh one holding the formation's record.
    ASSERT_EQ(flow->played[0].chain.size(), 1u);
    EXPECT_EQ(flow->played[0].chain[0].triggerType, 4);
    EXPECT_EQ(flow->played[0].chain[0].keyId, 2);
}

TEST_F(FormationTest, CounterThreeFiresAtTheThirdRoundStartAndShowsItsCounter) {
    BattleZhenFaCtr* z = Lay(2, 3);
    ASSERT_NE(z, nullptr);
    RoundStart();
    EXPECT_EQ(z->GetCurInfo(), QTool::ChangeStrColor("【当前:2】", "#d0c140FF"));
    RoundStart();
    EXPECT_EQ(Fired(), 0);
    // An enemy's round start reaches the formation as Other and does not count.
    enemy[0]->TriggerSelf(eTimingType::RoundStart, HookPayload(RoundStartInfo(0, 1)));
    EXPECT_EQ(Fired(), 0);
    RoundStart();
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(Holder(player).ListZhenFa().empty());
}

TEST_F(FormationTest, StepValueAndEffectValue) {
    // min 2, interval 1, start 4: step (4 + 1 - 2) / 1 = 3; levelled 4; the value is num x step.
    struct Case {
        bool levelled;
        int step;
    };
    for (const Case c : {Case{false, 3}, Case{true, 4}}) {
        flow->played.clear();
        auto card = RunCard(2);
        card->SetHaveLevel(c.levelled);
        BattleZhenFaCtr* z = Lay(2, 4, card);
        EXPECT_EQ(z->GetSelectInfo(), c.step);
        z->Execute();
        ASSERT_EQ(Fired(), 1);
        EXPECT_FLOAT_EQ(flow->played[0].lines.at(0).NowEffectValue, 1.5f * static_cast<float>(c.step));
    }
}

TEST_F(FormationTest, CopiesStartAtTheCurrentCounterAndReturnNoCard) {
    BattleZhenFaCtr* original = Lay(2, 3);
    RoundStart();  // 2 left
    Holder(player).CopyAllZhenFa();
    ASSERT_EQ(Holder(player).ListZhenFa().size(), 2u);
    auto copy = Holder(player).ListZhenFa()[1];
    EXPECT_TRUE(copy->IsCopy());
    EXPECT_EQ(copy->num, 2);
    EXPECT_EQ(copy->startNum, 3);
    // Copies are never copied: one original and one copy give exactly one more copy.
    Holder(player).CopyAllZhenFa();
    EXPECT_EQ(Holder(player).ListZhenFa().size(), 3u);
    (void)original;
    copy->Execute();
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(player->GetPoolCard(eCardPoolType::Giveup).empty());
}

TEST_F(FormationTest, HpShareTimingCountsAt29NotAt31AndOthersIgnoreIt) {
    BattleZhenFaCtr* share = Lay(21, 2);
    BattleZhenFaCtr* round = Lay(2, 2);
    player->TriggerSelf(eTimingType::CurHpLessXxScale, HookPayload(0.31f));
    EXPECT_EQ(share->num, 2);
    player->TriggerSelf(eTimingType::CurHpLessXxScale, HookPayload(0.29f));
    EXPECT_EQ(share->num, 1);
    EXPECT_EQ(round->num, 2);
}

TEST_F(FormationTest, DamageMoreCountsAtMostOnceBetweenRoundStarts) {
    BattleZhenFaCtr* z = Lay(22, 3);
    player->Model()->curRoundGetDamage = 100;  // max HP 100 x timingValue 1
    player->TriggerSelf(eTimingType::GetDamage, HookPayload(AttackInfo{}));
    player->TriggerSelf(eTimingType::GetDamage, HookPayload(AttackInfo{}));
    EXPECT_EQ(z->num, 2);
    RoundStart();
    player->TriggerSelf(eTimingType::GetDamage, HookPayload(AttackInfo{}));
    EXPECT_EQ(z->num, 1);
    // Below the product nothing counts.
    RoundStart();
    player->Model()->curRoundGetDamage = 99;
    player->TriggerSelf(eTimingType::GetDamage, HookPayload(AttackInfo{}));
    EXPECT_EQ(z->num, 1);
}

TEST_F(FormationTest, FiringChainDoesNotCountDownTheSameTemplate) {
    // Formation 20 and its copy count down on ZhenfaActive; formation 23 does too.
    BattleZhenFaCtr* a = Lay(20, 2);
    Holder(player).CopyAllZhenFa();
    auto copy = Holder(player).ListZhenFa().back();
    BattleZhenFaCtr* other = Lay(23, 3);
    // Formation 2 fires: its ZhenfaActive chain holds only {4, 2}, so 20, its copy and 23 all count.
    Lay(2, 0);
    EXPECT_EQ(a->num, 1);
    EXPECT_EQ(copy->num, 1);
    EXPECT_EQ(other->num, 2);
    // Now 20 fires: its own chain {4, 20} keeps its copy from counting, but 23 counts.
    a->Execute();
    EXPECT_EQ(copy->num, 1);
    EXPECT_EQ(other->num, 1);
}

TEST_F(FormationTest, TheSameTimingTwiceInOneChainCountsTwice) {
    BattleZhenFaCtr* z = Lay(2, 3);
    TriggerInfoList chain;
    player->Trigger(eTimingType::RoundStart, eActorType::Self, HookPayload(RoundStartInfo(0, 1)), false, &chain, nullptr, true);
    player->Trigger(eTimingType::RoundStart, eActorType::Self, HookPayload(RoundStartInfo(0, 1)), false, &chain, nullptr, true);
    EXPECT_EQ(z->num, 1);
}

TEST_F(FormationTest, RangeKillNeverFiresNorReturnsTheCard) {
    Lay(2, 1);
    Lay(20, 1);
    UseScriptedRandom();
    random->QueueInt(1);
    Holder(player).RangeKillZhenFa();
    ASSERT_EQ(Holder(player).ListZhenFa().size(), 1u);
    EXPECT_EQ(Holder(player).ListZhenFa()[0]->id, 2);
    EXPECT_EQ(Fired(), 0);
    EXPECT_TRUE(player->GetPoolCard(eCardPoolType::Giveup).empty());
    EXPECT_EQ(player->GetListHandCount(), 0);
}

TEST_F(FormationTest, Formation1011AddsUpTheFirstTwoHits) {
    BattleZhenFaCtr* z = Lay(1011, 2);
    for (int damage : {5, 7, 100}) {
        AttackInfo hit;
        hit.damage = damage;
        player->TriggerSelf(eTimingType::PlayDamage, HookPayload(hit));
    }
    EXPECT_EQ(z->count1011, 12);
    EXPECT_EQ(z->limitNum, 0);
    z->Execute();
    // num 2 x step ((2 + 1 - 1) / 1 = 2) x 12
    ASSERT_EQ(Fired(), 1);
    EXPECT_FLOAT_EQ(flow->played[0].lines.at(0).NowEffectValue, 48.0f);
}

TEST_F(FormationTest, SkillsSendTheCardBackToTheHand) {
    GiveSkill(player, 62);
    for (int i = 0; i < 3; ++i) Lay(2, 0);
    // Skill 62 returns two cards; the third goes to the discard pile.
    EXPECT_EQ(player->GetListHandCount(), 2);
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 1);
    EXPECT_EQ(player->Model()->GetSkillInfo(62)->passiveUseCount, 2);
}

TEST_F(FormationTest, SkillSixteenTwentyReturnsThreeCardsWithFourPoints) {
    GiveSkill(player, 1620);
    const int lan = player->GetLan();
    for (int i = 0; i < 4; ++i) Lay(2, 0);
    EXPECT_EQ(player->GetListHandCount(), 3);
    EXPECT_EQ(player->GetLan(), lan + 12);
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 1);
}

TEST_F(FormationTest, RecyclingCardGoesOnTopOfTheDrawPile) {
    GiveSkill(player, 62);
    player->Model()->EnqueueCard(eCardPoolType::Pool, RunCard(1));
    auto card = RunCard(2);
    card->AddPower(std::make_shared<const BattleEffectModel>(static_cast<int>(eCardSpecialPower::XunHuan)), false);
    Lay(2, 0, card);
    // Not to the hand even with skill 62: the recycle power sends it on top of the draw pile.
    EXPECT_EQ(player->GetListHandCount(), 0);
    EXPECT_EQ(Ids(player->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{2, 1}));
}

TEST_F(FormationTest, TemporaryCardsAndMarkedCardsAreNotReturned) {
    GiveSkill(player, 62);
    auto temp = RunCard(2);
    temp->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
    Lay(2, 0, temp);
    // Skill 62 passes over a temporary card, which leaves the battle.
    EXPECT_EQ(player->GetListHandCount(), 0);
    EXPECT_EQ(player->Model()->GetSkillInfo(62)->passiveUseCount, 0);
    auto gone = RunCard(2);
    gone->OpBattlingSpeicalEffect(eCardSpeicalType::NeedRemove, false);
    Lay(2, 0, gone);
    EXPECT_EQ(player->GetListHandCount(), 0);
    EXPECT_EQ(player->GetPoolCardCount(eCardPoolType::Giveup), 0);
    EXPECT_EQ(player->Model()->GetSkillInfo(62)->passiveUseCount, 0);
    EXPECT_EQ(Fired(), 2);
}

TEST_F(FormationTest, DefaultPlayOfSpecialEffectsResolvesRecordsForTheSide) {
    // The neutral flow resolves power records through the effect factory for the player; a number without
    // an effect class is skipped.
    SetEffectBattleFlow(nullptr);
    BattleEffectModel hit(16);
    hit.SetOpActor(eActorType::Other).SetEffectValueInfo(0, eActorType::Self, 6.0f);
    BattleEffectModel unknown(127);
    EffectBattleFlow().PlaySpecialBattleEffects(
        true, {std::make_shared<const BattleEffectModel>(unknown), std::make_shared<const BattleEffectModel>(hit)}, nullptr);
    EXPECT_LT(enemy[0]->GetCurHp(), 100);
}

TEST_F(FormationTest, TheBattlesOwnFlowCopiesAndFiresFormationsForTheCardEffects) {
    // The recording flow keeps the battle's own answers for formation copies and firings.
    Lay(2, 3);
    Lay(20, 3);
    auto resolve = [this](int effect, int rule, float base) {
        BattleEffectModel rec(effect);
        rec.SetOpActor(eActorType::Self).SetTriggerTime(eTriggerCondition::Now).SetEffectValueInfo(rule, eActorType::Self, base);
        DealCardPowerFactroy::GetDeal(effect)->Deal(player, &rec);
    };
    resolve(54, 40, 1.0f);
    ASSERT_EQ(Holder(player).ListZhenFa().size(), 4u);
    EXPECT_TRUE(Holder(player).ListZhenFa()[2]->IsCopy());
    EXPECT_TRUE(Holder(player).ListZhenFa()[3]->IsCopy());
    // A fixed count copies that many originals, never a copy.
    resolve(54, 0, 1.0f);
    ASSERT_EQ(Holder(player).ListZhenFa().size(), 5u);
    EXPECT_TRUE(Holder(player).ListZhenFa()[4]->IsCopy());
    // Firing one formation by a fixed count: it fires once and leaves.
    resolve(56, 0, 1.0f);
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(Holder(player).ListZhenFa().size(), 4u);
}

}  // namespace
}  // namespace Velmora::Test
