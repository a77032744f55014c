/*
 * Checks the arithmetic, limits and side calls of card effects numbered from 0 to 51. Play
 * resolves a power record through the effect factory on behalf of a side, and a few tests call an
 * effect class directly for its skill path or its text. Results show up in the sides' values, in
 * the hooks they log, in the signed entries of the result object, and in a recording screen and
 * flow that replace the real ones. Because hooks and result entries pile up within a test, the
 * tests clear the hooks or start a new result before measuring again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EffectTestKit.h"
#include "battle/BattleScreen.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/DealCardPowers0to15.h"
#include "battle/effects/DealCardPowers21to29.h"
#include "battle/effects/DealCardPowers30to51.h"
#include "engine/Log.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

// Records the player's picks the effects open.
class RecordingScreen : public IMapBattlingUI {
public:
    std::vector<std::pair<eSelectCardType, int>> picks;
    std::vector<int> addPowerPicks;
    int aiTopNum = 0;
    void PlayerStartSelectCard(eSelectCardType kind, int cardType) override { picks.emplace_back(kind, cardType); }
    void PlayerSelectCardAddPower(int cardType, const BattleEffectModel&) override { addPowerPicks.push_back(cardType); }
    void UpdateAITopNum() override { ++aiTopNum; }
};

// The flow's side operations as the effects call them.
class RecordingFlow : public IEffectBattleFlow {
public:
    std::vector<std::pair<BattleActorCtr*, int>> freePlays;
    int extraRounds = 0;
    int gold = 0;
    void PlayCardFree(BattleActorCtr& side, std::shared_ptr<JsonCardModel> card) override {
        // A null card is logged as -1, so a free play requested without a card would still be
        // seen.
        freePlays.emplace_back(&side, card ? card->Tid : -1);
    }
    void SetExtraRound() override { ++extraRounds; }
    void ChangeRunGold(int value) override { gold += value; }
};

class LowEffectsTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        screen = std::make_shared<RecordingScreen>();
        SetBattleScreen(screen);
        flow = std::make_shared<RecordingFlow>();
        SetEffectBattleFlow(flow);
        // The doubles and the buff code are in place before the battle is built, so anything it
        // triggers already meets them.
        BuffTool::Install();
        MakeBattle(1);
        played = std::make_shared<CardModel>(1);
    }
    void TearDown() override {
        SetBattleScreen(nullptr);
        EffectFixture::TearDown();
    }

    // Resolves a power of the played card for the acting side.
    void Play(BattleActorCtr* actor, const BattleEffectModel& rec, DealPowerResultModel& result) {
        auto e = DealCardPowerFactroy::GetDeal(rec.EffectType);
        // Prints the effect number on failure. The ASSERT returns from Play only, so the test
        // itself goes on.
        ASSERT_NE(e, nullptr) << rec.EffectType;
        e->Deal(actor, played.get(), &rec, &result);
    }
    // The faction is what counts here: the Ap and Mp test asserts that a side built from this
    // model runs on Mp.
    static BattleActorModelPtr MpModel() { return MakeModel(100, 5, eHeroFaction::QiZong); }
    static std::vector<int> HandIds(BattleActorCtr* side) { return Ids(side->GetListHand()); }
    CardPtr InHand(BattleActorCtr* side, int id) {
        return side->AddHandConCard(std::make_shared<CardModel>(id), eGetCardState::AddCard);
    }

    std::shared_ptr<RecordingScreen> screen;
    std::shared_ptr<RecordingFlow> flow;
    std::shared_ptr<CardModel> played;
};

TEST_F(LowEffectsTest, FactoryMakesEveryLowEffect) {
    // EXPECT keeps the loop running, so a single run names each number that has no effect.
    for (int n = 0; n <= 51; ++n) EXPECT_NE(DealCardPowerFactroy::GetDeal(n), nullptr) << n;
}

TEST_F(LowEffectsTest, ApOnAnMpSideCountsFourMpAndMpOnAnApSideAQuarter) {
    auto* mp = MakeSide(true, MpModel());
    ASSERT_TRUE(mp->GetIsMpFaction());
    const int before = mp->GetLan();
    auto& ap = Power(4, eActorType::Self, 2.0f);
    ap.StartEffectValue = 1.0f;
    DealPowerResultModel r(mp);
    Play(mp, ap, r);
    // One Ap is worth four Mp, so 2 becomes 8, and the result files it under Mp, the resource that
    // really changed.
    EXPECT_EQ(mp->GetLan(), before + 8);
    EXPECT_EQ(r.GetInfo(eActorType::Self, eBattleResoultType::Mp), 8);

    const int apBefore = player->GetLan();
    auto& six = Power(6, eActorType::Self, 6.0f);
    six.StartEffectValue = 1.0f;
    DealPowerResultModel r2(player);
    Play(player, six, r2);
    // The other way round, 6 Mp is 1.5 Ap and the fraction is dropped.
    EXPECT_EQ(player->GetLan(), apBefore + 1);
    EXPECT_EQ(r2.GetInfo(eActorType::Self, eBattleResoultType::Ap), 1);
}

TEST_F(LowEffectsTest, RemovalAfterPlaysWaitsForThePlayCount) {
    auto& rec = Power(15, eActorType::Self, 3.0f);
    // The current play counts as well: with a limit of 3, two earlier plays are enough for this
    // one to remove the card.
    for (auto [count, removed] : {std::pair{0, false}, {1, false}, {2, true}}) {
        played = std::make_shared<CardModel>(1);
        played->PlayCard(false, count);
        DealPowerResultModel r(player);
        Play(player, rec, r);
        EXPECT_EQ(r.isNeedRemove, removed) << count;
    }
    DealCardPower15 text;
    played = std::make_shared<CardModel>(1);
    played->PlayCard(false, 1);
    text.Init(played.get(), &rec, player);
    // The text shows the plays still left, not the limit: 3 minus the one already made gives 2.
    EXPECT_EQ(text.getRealDescInfo(), "打出2次后<color=#d38058FF>移除</color>此牌");
}

TEST_F(LowEffectsTest, ArmourBreakTakesTheCeilingShare) {
    auto& rec = Power(30, eActorType::Other, 0.5f);
    enemy[0]->OpExtraHp(7, true);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // Half of 7 is 3.5, which is rounded up to a loss of 4, leaving 3.
    EXPECT_EQ(enemy[0]->GetExtraHp(), 3);

    // The true flag sets the armour to 1 instead of adding to the 3 left. Half of 1 is rounded up
    // to 1, so the armour breaks completely.
    enemy[0]->OpExtraHp(1, true);
    // Drops the hooks of the first hit, so the counts below belong to the second alone.
    enemy[0]->hooks.clear();
    DealPowerResultModel r2(player);
    Play(player, rec, r2);
    EXPECT_EQ(enemy[0]->GetExtraHp(), 0);
    EXPECT_EQ(enemy[0]->Count(eTimingType::ExtraHpZero), 1);
    EXPECT_EQ(enemy[0]->Count(eTimingType::ExtraHpBreak), 1);

    // Without armour nothing is lost and both hooks fire all the same.
    enemy[0]->hooks.clear();
    DealPowerResultModel r3(player);
    Play(player, rec, r3);
    EXPECT_EQ(enemy[0]->GetExtraHp(), 0);
    EXPECT_EQ(enemy[0]->Count(eTimingType::ExtraHpZero), 1);
    EXPECT_EQ(enemy[0]->Count(eTimingType::ExtraHpBreak), 1);
}

TEST_F(LowEffectsTest, ExhaustingOnlyTakesTheResourceOfASkill) {
    ASSERT_EQ(player->GetLan(), 5);
    auto& rec = Power(34, eActorType::Self, 0.5f);
    DealPowerResultModel fromCard(player);
    Play(player, rec, fromCard);
    // Dealt from a card, the effect leaves the resource alone.
    EXPECT_EQ(player->GetLan(), 5);

    SkillModel skill(1, 1, 0);
    DealPowerResultModel r(player);
    player->hooks.clear();
    DealCardPower34 e;
    // Called directly because Play only reaches Deal, and the loss happens on the skill path.
    e.DealSkill(player, &skill, &rec, &r, {});
    // Half of 5 is 2.5, rounded up to 3, which leaves 2.
    EXPECT_EQ(player->GetLan(), 2);
    EXPECT_EQ(r.GetInfo(eActorType::Self, eBattleResoultType::Ap), -3);
    // Has to hold before the loop: with no such hook the loop would check nothing and pass. The
    // hook carries the amount as a positive 3, while the result holds -3.
    ASSERT_EQ(player->Count(eTimingType::UseAp), 1);
    for (const auto& h : player->hooks)
        if (h.timing == eTimingType::UseAp) {
            EXPECT_EQ(Hook::ToInt(h.payload), 3);
        }
}

TEST_F(LowEffectsTest, StackScalingTakesTheCeilingAndSkipsOtherVariables) {
    BuffTool::AddBuff(900, enemy[0], nullptr);  // poison, 5 stacks
    ASSERT_EQ(enemy[0]->GetBuffStack(9), 5);
    auto& rec = Power(36, eActorType::Other, 0.5f);
    rec.SetVariType(eVariType::BuffType, 9);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // Half of 5 stacks is 2.5, rounded up to 3 more, so 5 becomes 8.
    EXPECT_EQ(enemy[0]->GetBuffStack(9), 8);

    auto& wrong = Power(36, eActorType::Other, 0.5f);
    // The same 9 given as a buff id is ignored, because the effect acts on the kind of variable
    // and not just on its value.
    wrong.SetVariType(eVariType::BuffId, 9);
    DealPowerResultModel r2(player);
    Play(player, wrong, r2);
    EXPECT_EQ(enemy[0]->GetBuffStack(9), 8);
}

TEST_F(LowEffectsTest, RemovalByTypeWalksTheHandFromItsEnd) {
    // A, B, C, D after the played card; A, C and D are blades (sub-type 11).
    player->AddHandConCard(played, eGetCardState::AddCard);
    auto a = InHand(player, 1);
    auto b = InHand(player, 2);
    auto c = InHand(player, 1);
    auto d = InHand(player, 1);
    auto& rec = Power(38, eActorType::Self, 2.0f);
    rec.SetVariType(eVariType::CardType, 11);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    const auto& hand = player->GetListHand();
    // Going back from the end, D and then C use up the amount of 2 before A is reached. The played
    // card, A and B remain.
    EXPECT_EQ(hand.size(), 3u);
    EXPECT_NE(std::find(hand.begin(), hand.end(), a), hand.end());
    EXPECT_NE(std::find(hand.begin(), hand.end(), b), hand.end());
    EXPECT_EQ(std::find(hand.begin(), hand.end(), c), hand.end());
    EXPECT_EQ(std::find(hand.begin(), hand.end(), d), hand.end());
    // The hook fires once per removed card, not once per effect.
    EXPECT_EQ(player->Count(eTimingType::RemoveCard), 2);
}

TEST_F(LowEffectsTest, PlayerPicksOpenTheScreenInsteadOfActing) {
    InHand(player, 1);
    InHand(player, 2);
    auto& remove = Power(38, eActorType::Self, 1.0f);
    DealPowerResultModel r(player);
    Play(player, remove, r);
    auto& discard = Power(14, eActorType::Self, 1.0f);
    Play(player, discard, r);
    // Two candidates for one place leave a real choice, so both effects hand over to the screen
    // and the hand stays whole. The 0 in each recorded pick means that no card type was asked for.
    EXPECT_EQ(player->GetListHandCount(), 2);
    EXPECT_EQ(screen->picks, (std::vector<std::pair<eSelectCardType, int>>{{eSelectCardType::RemoveCard, 0},
                                                                           {eSelectCardType::GiveUp, 0}}));
}

TEST_F(LowEffectsTest, RemovalOfTheOnlyOtherCardNeedsNoPick) {
    InHand(player, 2);
    auto& remove = Power(38, eActorType::Self, 1.0f);
    DealPowerResultModel r(player);
    Play(player, remove, r);
    // One candidate for an amount of 1 leaves nothing to choose, so the card goes at once.
    EXPECT_EQ(player->GetListHandCount(), 0);
    EXPECT_TRUE(screen->picks.empty());
}

TEST_F(LowEffectsTest, DiscardOnAnEnemyDrawsDistinctRandomCards) {
    for (int i = 0; i < 3; ++i) InHand(enemy[0], 1);
    auto& rec = Power(14, eActorType::Other, 2.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // Two different cards leave the hand for the discard pile. Drawing the same card twice would
    // have left two in hand and only one discarded.
    EXPECT_EQ(enemy[0]->GetListHandCount(), 1);
    EXPECT_EQ(enemy[0]->GetPoolCardCount(eCardPoolType::Giveup), 2);
}

TEST_F(LowEffectsTest, DefenceLossStopsAtZeroAndReportsTheLoss) {
    player->Model()->Def = 2;
    auto& rec = Power(43, eActorType::Self, -3.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    EXPECT_EQ(player->Model()->Def, 0);
    // Defence could only fall by 2, but the result and the hook both carry the full 3 that the
    // power asked for.
    EXPECT_EQ(r.GetInfo(eActorType::Self, eBattleResoultType::Def), -3);
    ASSERT_EQ(player->Count(eTimingType::CutAtkOrDef), 1);
    for (const auto& h : player->hooks)
        if (h.timing == eTimingType::CutAtkOrDef) {
            EXPECT_EQ(Hook::ToInt(h.payload), 3);
        }
}

TEST_F(LowEffectsTest, SiphonFloorsTheNegativeLoss) {
    struct Case {
        int lost;
        bool skill1381;
        int healed;
    };
    // The skill stays once given: its case comes last.
    for (const Case c : {Case{10, false, 3}, Case{7, false, 3}, Case{0, false, 0}, Case{10, true, 6}}) {
        // Sets health to 50 outright, so heals from earlier cases do not add up.
        player->OpCurHp(50, true);
        if (c.skill1381) player->Model()->addSkillInfo(1381);
        auto& rec = Power(25, eActorType::Self, 0.3f);
        DealPowerResultModel r(player);
        // The effect reads the damage already noted in the result, so the loss is planted there.
        // In the zero case no entry is made at all, and that has to count as no damage.
        if (c.lost) r.OpInfo(eActorType::Other, eBattleResoultType::Hp, -c.lost);
        Play(player, rec, r);
        EXPECT_EQ(player->GetCurHp(), 50 + c.healed) << c.lost << " " << c.skill1381;
        EXPECT_EQ(r.GetInfo(eActorType::Self, eBattleResoultType::Hp), c.healed);
    }
}

TEST_F(LowEffectsTest, ConversionAtBaseZeroTakesHalf) {
    // A value of 0 stands for the default share of one half, not for no conversion.
    auto& rec = Power(27, eActorType::Self, 0.0f);
    DealPowerResultModel r(player);
    r.OpInfo(eActorType::Other, eBattleResoultType::Hp, -9);
    Play(player, rec, r);
    // Half of 9 is 4.5, rounded up to 5.
    EXPECT_EQ(player->GetExtraHp(), 5);
    EXPECT_EQ(r.GetInfo(eActorType::Self, eBattleResoultType::OpExtraHp), 5);

    // Damage only on the second enemy: the per-enemy entries are summed.
    DealPowerResultModel only(player);
    only.OpInfo(eActorType::Enemy2, eBattleResoultType::Hp, -4);
    Play(player, rec, only);
    // Half of 4 adds 2 to the 5 armour already there.
    EXPECT_EQ(player->GetExtraHp(), 7);

    DealCardPower27 text;
    text.Init(&rec, player);
    // The text uses the same default and prints 50%, although the record holds 0.
    EXPECT_EQ(text.GetExplainInfo(""), "<color=#d38058FF>转化</color>:造成的伤害50%转化为己方护甲");
}

TEST_F(LowEffectsTest, BuffPowerNeedsABuffIdAndALiveTarget) {
    auto& wrong = Power(10, eActorType::Other, 3.0f);
    // 900 is a valid buff row, so only the kind of the variable is wrong; the effect logs this and
    // adds nothing.
    wrong.SetVariType(eVariType::BuffType, 900);
    DealPowerResultModel r(player);
    Play(player, wrong, r);
    EXPECT_FALSE(enemy[0]->IsHaveBuff(9));
    EXPECT_TRUE(log.Contains("效果是buff,但是变量类型不是buffid?"));

    auto& rec = Power(10, eActorType::Other, 3.0f);
    rec.SetVariType(eVariType::BuffId, 900);
    Play(player, rec, r);
    EXPECT_EQ(enemy[0]->GetBuffStack(9), 15);  // a stack row: 5 stacks times 3
}

TEST_F(LowEffectsTest, ChainFiresItsHookEvenWithoutACardToDraw) {
    auto& rec = Power(47, eActorType::Self, 0.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    EXPECT_TRUE(flow->freePlays.empty());
    // No card 1 was put in the draw pile, so nothing is played, yet the hook fires and the trigger
    // is counted.
    EXPECT_EQ(player->Count(eTimingType::LianXieActive), 1);
    EXPECT_EQ(EffectQueries::GetTriggerCount(*player, 47), 1);
}

TEST_F(LowEffectsTest, DrawAndPlayForFreeHandsEachCardToTheCardPlay) {
    for (int id : {1, 2, 1}) player->MoveCardToPool(eCardPoolType::Pool, std::make_shared<CardModel>(id), true);
    auto& rec = Power(37, eActorType::Self, 2.0f);
    rec.SetVariType(eVariType::CardId, 2);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // The amount was 2, but the shortfall is not made up with cards of other ids.
    ASSERT_EQ(flow->freePlays.size(), 1u);  // one card of id 2 in the draw pile
    EXPECT_EQ(flow->freePlays[0].second, 2);
}

TEST_F(LowEffectsTest, DrawingByIdWithCard257GivesEachDrawnCardAnIcePower) {
    for (int i = 0; i < 3; ++i) player->MoveCardToPool(eCardPoolType::Pool, std::make_shared<CardModel>(10), true);
    // The extra power hangs on the id of the played card, so the default card 1 has to be replaced
    // before Play.
    played = std::make_shared<CardModel>(257);
    auto& rec = Power(1, eActorType::Self, 2.0f);
    rec.SetVariType(eVariType::CardId, 10);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // The amount limits the draw to 2 of the 3 matching cards.
    ASSERT_EQ(player->GetListHandCount(), 2);
    for (const auto& card : player->GetListHand()) {
        const auto* extra = dynamic_cast<CardModel*>(card.get())->GetExtraPowers();
        // The list can be null when a card has gained nothing, so it is tested before its size.
        ASSERT_TRUE(extra && extra->size() == 1u);
        const BattleEffectModel& ice = *(*extra)[0];
        // These values are set by the effect itself: the record that was played has type 1,
        // targets Self and holds 2.
        EXPECT_EQ(ice.EffectType, 18);
        EXPECT_EQ(ice.OpActor, eActorType::Other);
        EXPECT_EQ(ice.EffectValueType, 42);
        EXPECT_EQ(ice.VariValue, 10);
        EXPECT_FLOAT_EQ(ice.NowEffectValue, 10.0f);
    }
}

TEST_F(LowEffectsTest, UpgradeOfASingleCandidateNeedsNoPick) {
    auto only = InHand(player, 1);
    auto& rec = Power(45, eActorType::Self, 2.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // The amount of 2 exceeds the single candidate, so there is no choice to offer and the card is
    // upgraded directly.
    EXPECT_TRUE(only->GetHaveLevel());
    EXPECT_TRUE(screen->picks.empty());
}

TEST_F(LowEffectsTest, GoldAndExtraRoundGoThroughTheFlow) {
    DealPowerResultModel r(player);
    Play(player, Power(8, eActorType::Self, 5.0f), r);
    Play(player, Power(39, eActorType::Self, 0.0f), r);
    EXPECT_EQ(flow->gold, 5);
    EXPECT_EQ(flow->extraRounds, 1);
    // Gold is reported twice, through the flow that changes the purse and as a result entry.
    EXPECT_EQ(r.GetInfo(eActorType::Self, eBattleResoultType::Gold), 5);
}

}  // namespace
}  // namespace Velmora::Test
