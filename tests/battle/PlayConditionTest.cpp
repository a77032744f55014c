/*
 * Checks when a card's trigger condition holds for the side that plays it. Most of the work is a
 * table: a row names a condition, a small setup that changes the battle, and the expected answer,
 * and one parameterized test runs the setup and then asks the side. Rows without a power result
 * are also asked through the battle flow, which must agree. The remaining tests cover what a
 * single question cannot show, such as a null card, a change over a round, and the highlight of a
 * card in hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CardPlayKit.h"
#include "battle/BattleZhenFaCtr.h"

namespace Velmora::Test {
namespace {

using C = eTriggerCondition;

// A formation that adds no behaviour and just belongs to the player's own side, which is enough
// for the ZhenFaMaster row to find one.
class StillFormation : public BattleZhenFaCtr {
public:
    StillFormation() { timingTarge = eActorType::Self; }
};

// The accessors are public because the setups in the table are free lambdas, which cannot reach
// the protected members of the fixture.
class PlayConditionTest : public CardPlayFixture {
public:
    // What the table rows set up.
    TestSide* P() { return player; }
    TestSide* E() { return enemy[0]; }
    // Returned by reference so that a setup can replace the card under test, as the HandTiming
    // rows do.
    CardPtr& Played() { return card; }
    DealPowerResultModel& Res() { return *result; }
    // Adds to the hand and does not replace it, so repeated calls build a mixed hand.
    void Hand(int n, int id = kBlade) {
        for (int i = 0; i < n; ++i) InHand(player, id);
    }
    static CardPtr Make(int id) { return Deck(id); }
    static void Buff(TestSide* side, int type, int id) { Give(side, type, id); }

protected:
    void SetUp() override {
        CardPlayFixture::SetUp();
        // The battle comes first, because the result model below is built on its player.
        MakeBattle(1);
        card = Card(kBlade);
        result = std::make_shared<DealPowerResultModel>(player);
    }
    CardPtr card;
    std::shared_ptr<DealPowerResultModel> result;
};

// One row of the table. By default the player is asked and no result is passed; withResult passes
// the fixture's result model, and onEnemy asks the first enemy in place of the player.
struct ConditionCase {
    const char* name;
    C condition;
    std::function<void(PlayConditionTest&)> setup;
    bool holds;
    bool withResult = false;
    bool onEnemy = false;
};

const auto nothing = [](PlayConditionTest&) {};

std::vector<ConditionCase> Cases() {
    // Row names become test names, so they must be unique and hold no spaces. Rows often come in
    // pairs on both sides of a limit: 49 and 50 HP, five and six cards in hand, four and five
    // discards.
    return {
        {"None", C::None, nothing, false},
        {"Now", C::Now, nothing, true},
        {"RoundStartFirstCard", C::RoundStart, nothing, true},
        {"RoundStartAfterAPlay", C::RoundStart, [](PlayConditionTest& t) { t.P()->PlayCards(ePowerArea::Cur, false).push_back(5); }, false},
        {"RoundStartPlayedByTheChainsFirstCard", C::RoundStart,
         [](PlayConditionTest& t) { t.P()->oneCardPlayLink = {PlayConditionTest::Make(kDrawPlay), t.Played()}; }, false},
        {"Revolt", C::Revolt, nothing, false},
        {"ChaseWithoutResult", C::Chase, [](PlayConditionTest& t) { t.P()->OpChaseState(true); }, true},
        {"ChaseResultWithoutPreChase", C::Chase, [](PlayConditionTest& t) { t.P()->OpChaseState(true); }, false, true},
        {"ChaseResultWithPreChase", C::Chase,
         [](PlayConditionTest& t) {
             t.P()->OpChaseState(true);
             // With a result at hand the chase state is not enough: the result must carry preChase
             // too, which is why the row before this one fails.
             t.Res().OpState("preChase", true);
         },
         true, true},
        {"ChaseCleared", C::Chase, nothing, false},
        {"CaromSameSubType", C::Carom, [](PlayConditionTest& t) { t.P()->SetPreCardModel(PlayConditionTest::Make(kOtherBlade)); }, true},
        {"CaromOtherSubType", C::Carom, [](PlayConditionTest& t) { t.P()->SetPreCardModel(PlayConditionTest::Make(kFist)); }, false},
        {"CaromByTheCardThatPlayedIt", C::Carom,
         [](PlayConditionTest& t) { t.P()->oneCardPlayLink = {PlayConditionTest::Make(kOtherBlade), t.Played()}; }, true},
        {"CaromRemoveType", C::Carom,
         [](PlayConditionTest& t) {
             // This previous card would satisfy Carom by its subtype, so the false answer comes
             // from IsRemoveType alone.
             t.P()->SetPreCardModel(PlayConditionTest::Make(kOtherBlade));
             t.P()->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 1, false);
         },
         false},
        {"OnlyOneEmptyPool", C::OnlyOne, nothing, true},
        {"OnlyOneDistinct", C::OnlyOne,
         [](PlayConditionTest& t) {
             // Two different ids in the draw pool still count as unique; the next row fails
             // because kBlade is there twice.
             t.P()->MoveCardToPool(eCardPoolType::Pool, PlayConditionTest::Make(kBlade), false);
             t.P()->MoveCardToPool(eCardPoolType::Pool, PlayConditionTest::Make(kFist), false);
         },
         true},
        {"OnlyOneTwoCopies", C::OnlyOne,
         [](PlayConditionTest& t) {
             for (int id : {kBlade, kFist, kBlade}) t.P()->MoveCardToPool(eCardPoolType::Pool, PlayConditionTest::Make(id), false);
         },
         false},
        {"ShunDownOneCard", C::ShunDown, [](PlayConditionTest& t) { t.Hand(1); }, true},
        {"ShunDownTwoCards", C::ShunDown, [](PlayConditionTest& t) { t.Hand(2); }, false},
        {"ShunDownChainCardsExcepted", C::ShunDown,
         [](PlayConditionTest& t) {
             t.Hand(3);
             // The chain ends with the card being played, so one earlier card stands before it.
             // Three in hand less that one leaves two, which is over the limit of one.
             t.P()->oneCardPlayLink = {PlayConditionTest::Make(kDrawPlay), t.Played()};
         },
         false},
        {"ShunDownChainOfThree", C::ShunDown,
         [](PlayConditionTest& t) {
             t.Hand(3);
             // With two earlier cards in the chain, three in hand less two leaves one, and the
             // condition holds again.
             t.P()->oneCardPlayLink = {PlayConditionTest::Make(kDrawPlay), PlayConditionTest::Make(kDrawPlay), t.Played()};
         },
         true},
        {"ShunDownByBuff", C::ShunDown,
         [](PlayConditionTest& t) {
             t.Hand(4);
             // Buff type 21 makes the condition hold whatever the hand; four cards would otherwise
             // be too many.
             PlayConditionTest::Buff(t.P(), 21, 2100);
         },
         true},
        {"RollingOpponentLow", C::Rolling, [](PlayConditionTest& t) { t.E()->Model()->CurHp = 49; }, true},
        {"RollingOpponentAtHalf", C::Rolling, [](PlayConditionTest& t) { t.E()->Model()->CurHp = 50; }, false},
        {"RollingByBuff", C::Rolling, [](PlayConditionTest& t) { PlayConditionTest::Buff(t.P(), 19, 1900); }, true},
        {"ViolentSelfLow", C::Violent, [](PlayConditionTest& t) { t.P()->Model()->CurHp = 49; }, true},
        {"ViolentSelfHealthy", C::Violent, nothing, false},
        {"ViolentByBuff", C::Violent, [](PlayConditionTest& t) { PlayConditionTest::Buff(t.P(), 20, 2000); }, true},
        {"LearnedMoreSix", C::LearnedMore, [](PlayConditionTest& t) { t.Hand(6); }, true},
        {"LearnedMoreFive", C::LearnedMore, [](PlayConditionTest& t) { t.Hand(5); }, false},
        {"MasterEmptyHand", C::Master, nothing, true},
        {"MasterSameSubType", C::Master, [](PlayConditionTest& t) { t.Hand(2, kOtherBlade); }, true},
        {"MasterOtherSubType", C::Master,
         [](PlayConditionTest& t) {
             t.Hand(1, kOtherBlade);
             // A single card of another subtype is enough to break the condition, even beside a
             // matching one.
             t.Hand(1, kFist);
         },
         false},
        {"MasterPlayingCardIgnored", C::Master,
         [](PlayConditionTest& t) {
             t.Hand(1, kOtherBlade);
             t.P()->Model()->AddHandCard(PlayConditionTest::Make(kFist));
             // The fist was added last, so it is the back of the hand. Marked as being played it
             // is skipped, and the remaining kOtherBlade matches the subtype.
             t.P()->GetListHand().back()->isPlaying = true;
         },
         true},
        {"MasterRemoveType", C::Master, [](PlayConditionTest& t) { t.P()->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 1, false); },
         false},
        {"OtherIce", C::OtherIce, [](PlayConditionTest& t) { PlayConditionTest::Buff(t.E(), 11, 1100); }, true},
        {"OtherIceMissing", C::OtherIce, nothing, false},
        {"OtherDrug", C::OtherDrug, [](PlayConditionTest& t) { PlayConditionTest::Buff(t.E(), 9, 900); }, true},
        {"OtherDrugOnSelfOnly", C::OtherDrug, [](PlayConditionTest& t) { PlayConditionTest::Buff(t.P(), 9, 900); }, false},
        {"OtherFlameBuff", C::OtherFlame, [](PlayConditionTest& t) { PlayConditionTest::Buff(t.E(), 10, 1000); }, true},
        {"OtherFlameResult", C::OtherFlame, [](PlayConditionTest& t) { t.Res().SetTrigger(eBuffTriggerType::Fire, 1.0f); }, true,
         true},
        {"OtherFlameMissing", C::OtherFlame, nothing, false, true},
        {"HandTimingDamageTaken", C::HandTiming,
         [](PlayConditionTest& t) {
             t.Played() = PlayConditionTest::Make(kHurtTimed);
             // Both parts are needed: a card timed on damage, and damage taken this round. The
             // next row keeps the card, leaves the damage out and fails.
             t.P()->Model()->curRoundGetDamage = 3;
         },
         true},
        {"HandTimingNoDamage", C::HandTiming, [](PlayConditionTest& t) { t.Played() = PlayConditionTest::Make(kHurtTimed); }, false},
        {"HandTimingNotYetTimed", C::HandTiming, [](PlayConditionTest& t) { t.Played() = PlayConditionTest::Make(kPassive); }, false},
        {"HandTimingWithoutTemplate", C::HandTiming, nothing, false},
        {"HandPassive", C::HandPassive, nothing, true},
        {"ZhenFaMaster", C::ZhenFaMaster,
         [](PlayConditionTest& t) { t.P()->TriggerCtr()->ListZhenFa().push_back(std::make_shared<StillFormation>()); }, true},
        {"ZhenFaMasterNone", C::ZhenFaMaster, nothing, false},
        {"DoubleHitTwoBefore", C::DoubleHit,
         [](PlayConditionTest& t) { t.P()->cardPlayInTurn = {PlayConditionTest::Make(kBlade), PlayConditionTest::Make(kOtherBlade)}; }, true},
        {"DoubleHitRoundAndChain", C::DoubleHit,
         [](PlayConditionTest& t) {
             t.P()->cardPlayInTurn = {PlayConditionTest::Make(kBlade)};
             // The two earlier cards may be split: one from the turn's list and one from the
             // chain. The card being played ends the chain and is not counted as an earlier one.
             t.P()->oneCardPlayLink = {PlayConditionTest::Make(kOtherBlade), t.Played()};
         },
         true},
        {"DoubleHitOneBefore", C::DoubleHit, [](PlayConditionTest& t) { t.P()->cardPlayInTurn = {PlayConditionTest::Make(kBlade)}; }, false},
        {"DoubleHitBrokenSubType", C::DoubleHit,
         [](PlayConditionTest& t) { t.P()->cardPlayInTurn = {PlayConditionTest::Make(kFist), PlayConditionTest::Make(kBlade)}; }, false},
        {"DoubleHitRemoveType", C::DoubleHit,
         [](PlayConditionTest& t) {
             // Two earlier cards of the right subtype would satisfy DoubleHit, so the false answer
             // is due to the special effect set next.
             t.P()->cardPlayInTurn = {PlayConditionTest::Make(kBlade), PlayConditionTest::Make(kBlade)};
             t.P()->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 1, false);
         },
         false},
        {"RevoltPlusFifthDiscard", C::RevoltPlus, [](PlayConditionTest& t) { t.P()->roundDiscardNum = 5; }, true},
        {"RevoltPlusFourthDiscard", C::RevoltPlus, [](PlayConditionTest& t) { t.P()->roundDiscardNum = 4; }, false},
        {"OtherYanQi", C::OtherYanQi, [](PlayConditionTest& t) { PlayConditionTest::Buff(t.E(), 34, 3400); }, true},
        {"OwnSideAnyDeadEnemy", C::OwnSideAnyDead,
         [](PlayConditionTest& t) { DreamBattleMng::Instance().DeadRight().push_back(SideRef(t.E())); }, true, false, true},
        {"OwnSideAnyDeadNoneDead", C::OwnSideAnyDead, nothing, false, false, true},
        {"OwnSideAnyDeadPlayerNever", C::OwnSideAnyDead,
         [](PlayConditionTest& t) { DreamBattleMng::Instance().DeadRight().push_back(SideRef(t.E())); }, false},
        {"UnknownCondition", static_cast<C>(22), nothing, false},
    };
}

class ConditionTable : public PlayConditionTest, public ::testing::WithParamInterface<ConditionCase> {};

// The setup has to run before the card is read, because it may swap it. The side is chosen
// afterwards through a common base pointer, as the two branches have different types.
TEST_P(ConditionTable, Holds) {
    const ConditionCase& c = GetParam();
    c.setup(*this);
    BattleActorCtr* side = c.onEnemy ? static_cast<BattleActorCtr*>(enemy[0]) : player;
    EXPECT_EQ(side->IsConditionOk(card.get(), c.condition, c.withResult ? result.get() : nullptr), c.holds);
    // The effect frame asks the side through the battle's flow.
    if (!c.withResult) {
        // The flow's question has no argument for a result, so rows that depend on one are left
        // out.
        EXPECT_EQ(EffectBattleFlow().IsConditionOk(*side, card.get(), c.condition), c.holds);
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, ConditionTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(PlayConditionTest, CaromAndDoubleHitNeedACard) {
    player->SetPreCardModel(Card(kBlade));
    // With a blade as the card these preparations would satisfy Carom and DoubleHit, so the null
    // card is the sole reason for the false answers. Master is refused too, although an empty hand
    // satisfies it for a real card.
    player->cardPlayInTurn = {Card(kBlade), Card(kBlade)};
    EXPECT_FALSE(player->IsConditionOk(nullptr, C::Carom, nullptr));
    EXPECT_FALSE(player->IsConditionOk(nullptr, C::DoubleHit, nullptr));
    EXPECT_FALSE(player->IsConditionOk(nullptr, C::Master, nullptr));
}

TEST_F(PlayConditionTest, HandIsOnlyOne) {
    EXPECT_TRUE(player->CheckHandIsOnlyOne());
    Hand(1, kBlade);
    Hand(1, kFist);
    EXPECT_TRUE(player->CheckHandIsOnlyOne());
    // The hand now holds blade, fist and blade; the repeated id ends the uniqueness, while the two
    // different cards before it did not.
    Hand(1, kBlade);
    EXPECT_FALSE(player->CheckHandIsOnlyOne());
}

TEST_F(PlayConditionTest, RoundStartHoldsForTheFirstCardOnlyDuringPlay) {
    // The first card of the round meets it while it resolves; the next one does not.
    EXPECT_TRUE(player->CheckRoundStart());
    // Playing a card uses up the round start, and ending the round below brings it back.
    Play(player, InHand(player, kBlade), 1);
    EXPECT_FALSE(player->CheckRoundStart());
    player->EndRound(false);
    EXPECT_TRUE(player->CheckRoundStart());
}

TEST_F(PlayConditionTest, SpecialConditionHighlight) {
    // Asked without a result, the chase state alone decides.
    const CardPtr chaser = Deck(kChaser);
    // The card has a chase power, but the side is not in the chase state yet, so nothing lights
    // up.
    EXPECT_FALSE(player->HaveSpecialCondition(chaser.get()));
    player->OpChaseState(true);
    EXPECT_TRUE(player->HaveSpecialCondition(chaser.get()));
    // A hand-passive power always holds.
    EXPECT_TRUE(player->HaveSpecialCondition(Deck(kOrdered).get()));
    // A card without special powers never lights up.
    EXPECT_FALSE(player->HaveSpecialCondition(Card(kBlade).get()));
    EXPECT_FALSE(player->HaveSpecialCondition(nullptr));
}

TEST_F(PlayConditionTest, FrostSealLightsUpAtTenStacksOfFrostOnTheOpponent) {
    const CardPtr sealed = Deck(kSealed);
    // The returned buff is kept so that its stack can be raised in place: 9 is just below the
    // limit and 10 reaches it. The same frost does nothing for a plain blade, since the highlight
    // depends on the card's own powers as well.
    auto frost = Give(enemy[0], 11, 1100, 9);
    EXPECT_FALSE(player->HaveSpecialCondition(sealed.get()));
    frost->SetStack(10);
    EXPECT_TRUE(player->HaveSpecialCondition(sealed.get()));
    EXPECT_FALSE(player->HaveSpecialCondition(Deck(kBlade).get()));
}

}  // namespace
}  // namespace Velmora::Test
