/*
 * Plays cards from a side's hand and checks what is left behind: the hooks fired, the resource
 * paid, the play records and the pile each card ends in. MakeBattle sets up the sides, InHand
 * gives a card, and Play or PlayCard runs it with a use state of 0 (paid), 1 (free) or 2 (silent).
 * The checks then read the hook log through Payloads and Count, and the piles through Ids. Sides
 * live in the DreamBattleMng singleton, so a test that loops over cases clears them and the enemy
 * list before building the next battle. Later tests cover skills, discards and the counts over
 * past plays.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CardPlayKit.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/SkillModel.h"

namespace Velmora::Test {
namespace {

using T = eTimingType;

class CardPlayTest : public CardPlayFixture {};

// The battle's own play and result display, recorded.
class RecordingFlow : public IEffectBattleFlow {
public:
    int shown = 0;
    std::vector<std::pair<int, int>> played;  // card id, use state
    void UpdateHudInfo(DealPowerResultModel&) override { ++shown; }
    void PlayCardOnData(BattleActorCtr&, std::shared_ptr<JsonCardModel> card, DealPowerResultModel*, int use, bool,
                        bool) override {
        played.emplace_back(card->Tid, use);
    }
};

// Calls PlayCard directly because the result must already hold a hit (Normal, 6, on Other) for the
// GetDamage step to report. The expected list pins the full order: the cost hooks come between
// PlayCardStart and PlayCardEnd, the damage report follows the end, and UseHandCount closes the
// play.
TEST_F(CardPlayTest, PaidPlayFiresItsHooksInOrder) {
    MakeBattle(1);
    InHand(player, kFist);
    const CardPtr blade = InHand(player, kBlade);
    auto result = std::make_shared<DealPowerResultModel>(player);
    result->isPlayCard = true;
    result->hurtType = eHurtType::Normal;
    result->damage = 6;
    result->target = eActorType::Other;
    blade->isPlaying = true;
    player->PlayCard(blade, 0, result.get());

    // The hit enemy's GetDamage reaches the player by its echo.
    std::vector<std::pair<T, eActorType>> seen;
    // Only timing and source are compared here, so a failure shows a wrong order. The payloads are
    // checked apart from it: a cost of 2 gives two UseAp hooks, each carrying 2.
    for (const auto& h : player->hooks) seen.emplace_back(h.timing, h.source);
    const std::vector<std::pair<T, eActorType>> expected{
        {T::PlayCardStart, eActorType::Self}, {T::CutAp, eActorType::Self},      {T::UseAp, eActorType::Self},
        {T::UseAp, eActorType::Self},         {T::PlayCardEnd, eActorType::Self}, {T::GetDamage, eActorType::Other},
        {T::UseHandCount, eActorType::Self}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Payloads(player, T::UseAp), (std::vector<int>{2, 2}));
    EXPECT_EQ(Payloads(player, T::UseHandCount), std::vector<int>{1});
    // The enemy must log its own hit once. The GetDamage in the player's list has source Other, so
    // it is the same hit heard a second time and not a second hit.
    EXPECT_EQ(enemy[0]->Count(T::GetDamage), 1);
    EXPECT_TRUE(player->GetChaseState());
}

TEST_F(CardPlayTest, PaidFreeAndSilentPlays) {
    // Each row starts with ap as the resource and gives what the play must leave. A cost the side
    // can't cover is still charged in full: 1 - 2 = -1. LanZero is expected only when the payment
    // lands exactly on 0 (2 - 2), not when it passes below it.
    struct Case {
        const char* name;
        int card, use, ap;
        std::vector<int> useAp;
        int apAfter;
        bool lanZero;
        int recorded;
    };
    const Case cases[] = {
        {"paid, cost 2", kBlade, 0, 5, {2, 2}, 3, false, 1},
        {"paid, cost 0", kFree, 0, 5, {0}, 5, false, 1},
        {"paid, cost above the resource", kBlade, 0, 1, {2, 2}, -1, false, 1},
        {"paid, resource spent to 0", kBlade, 0, 2, {2, 2}, 0, true, 1},
        {"free", kBlade, 1, 5, {}, 5, false, 1},
        {"silent", kBlade, 2, 5, {}, 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's sides would otherwise stay in the singleton, and enemy[0] must be the
        // side built for this row.
        DreamBattleMng::Instance().ClearSides();
        enemy.clear();
        MakeBattle(1);
        player->Model()->CurAp = c.ap;
        InHand(player, kFist);
        const CardPtr card = InHand(player, c.card);
        Play(player, card, c.use);
        EXPECT_EQ(Payloads(player, T::UseAp), c.useAp);
        EXPECT_EQ(player->GetLan(), c.apAfter);
        EXPECT_EQ(player->Count(T::LanZero) > 0, c.lanZero);
        // CutAp goes with a real payment only. The card of cost 0 still fires one UseAp carrying
        // 0, but no CutAp.
        EXPECT_EQ(player->Count(T::CutAp), c.use == 0 && c.card == kBlade ? 1 : 0);
        // The round's spent total takes the card's whole cost even when the resource was too low,
        // and a free or silent play adds nothing to it.
        EXPECT_EQ(player->GetRoundUsePower(), c.use == 0 ? card->GetUseValueHaveActor(player, false) : 0);
        // A silent play is missing from both play lists, yet the round's play count, the previous
        // card and the discard pile below move on as for the other plays.
        EXPECT_EQ(static_cast<int>(player->GetPlayCards(ePowerArea::Cur).size()), c.recorded);
        EXPECT_EQ(static_cast<int>(player->GetPlayCards(ePowerArea::All).size()), c.recorded);
        EXPECT_EQ(player->GetRoundPlayCardCount(), 1);
        EXPECT_EQ(player->PreCardModel(), card);
        EXPECT_TRUE(player->oneCardPlayLink.empty());
        EXPECT_EQ(Ids(player->Model()->GetPoolCard(eCardPoolType::Giveup)), std::vector<int>{c.card});
        EXPECT_EQ(Ids(player->GetListHand()), std::vector<int>{kFist});
    }
}

// A play that pays nothing still asks the cost of a card whose cost asks an effect, before the play's first
// hook, as a paid play does: that effect's hook may change the side.
TEST_F(CardPlayTest, FreePlaysAskTheCostOfACardWithACostEffect) {
    MakeBattle(1);
    std::vector<size_t> askedAt;  // how many hooks the player had reached at each asking
    // Notes the length of the hook log at each asking, so a 0 means that no hook had fired yet.
    // The log is cleared before each play to make that length count from the play's own start.
    CardHooks().EffectCost = [&](int, const JsonCardModel&, const BattleEffectModel&, BattleActorCtr*) {
        askedAt.push_back(player->hooks.size());
        return 1;
    };
    for (int use : {0, 1, 2}) {
        SCOPED_TRACE(use);
        player->hooks.clear();
        askedAt.clear();
        const CardPtr card = InHand(player, kBlade);
        // The blade has no cost effect of its own in this test's setup, so one is added to its run
        // card. Without it there would be nothing for EffectCost to answer.
        RunCardOf(card.get())->AddPower(std::make_shared<BattleEffectModel>(11), true);
        Play(player, card, use);
        // Stops the test here when the cost was never asked, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(askedAt.empty());
        EXPECT_EQ(askedAt.front(), 0u);
    }
}

// The play is still of the paid kind, so UseAp fires, but once and with 0 instead of the blade's
// usual pair of 2s. The effect must be gone afterwards, or later plays would be free as well.
TEST_F(CardPlayTest, NextNoUseMakesThePlayFreeAndIsSpentByIt) {
    MakeBattle(1);
    player->OpSpecialEffect(eBattleSpecialType::NextNoUse, 1, false);
    Play(player, InHand(player, kBlade), 0);
    EXPECT_EQ(Payloads(player, T::UseAp), std::vector<int>{0});
    EXPECT_EQ(player->GetLan(), 5);
    EXPECT_FALSE(player->HaveSpecialEffect(eBattleSpecialType::NextNoUse));
}

// A counter buff on the enemy that reads 1 takes away what the card does but not what playing it
// costs. The resource, the PlayCardEnd hook, the play record and the discard all happen as for a
// normal play.
TEST_F(CardPlayTest, CancelledCardPaysCountsAndGoesToTheDiscardPile) {
    for (int id : {kOrdered, kFormation}) {
        SCOPED_TRACE(id);
        DreamBattleMng::Instance().ClearSides();
        enemy.clear();
        // The recording screen is shared by both passes and isn't rebuilt by MakeBattle, so its
        // list is emptied by hand.
        screen->formationChoices.clear();
        MakeBattle(1);
        auto counter = Give(enemy[0], 8, 800, 1, 1.0f);
        const CardPtr card = InHand(player, id);
        // Taken before the play, so the expected resource rests on the price the card had while
        // still in hand.
        const int cost = card->GetUseValueHaveActor(player, false);
        auto result = Play(player, card, 0);

        EXPECT_EQ(result->GetInfo(eActorType::Self, eBattleResoultType::NoEffect), 1);
        EXPECT_EQ(counter->modes, std::vector<int>{1});  // read in use mode: one stack spent
        // Dealing a conditional power reports its condition, and an uncancelled kOrdered reports
        // 16 and 2 in the armour test below. An empty list therefore shows that no such power was
        // dealt.
        EXPECT_TRUE(Payloads(player, T::DealTriggerCondition).empty());
        EXPECT_TRUE(screen->formationChoices.empty());
        EXPECT_EQ(player->GetLan(), 5 - cost);
        EXPECT_EQ(player->Count(T::PlayCardEnd), 1);
        EXPECT_EQ(player->GetPlayCards(ePowerArea::Cur), std::vector<int>{id});
        // This holds for the formation too. Played without a counter it stays out of the discard
        // pile, because the laid formation keeps the card; cancelled, it is never laid and is
        // discarded like any other.
        EXPECT_EQ(Ids(player->Model()->GetPoolCard(eCardPoolType::Giveup)), std::vector<int>{id});
    }
}

// Two separate ways past the counter: the kind of card (kJiShu) and the NotWuXie flag on a single
// card. The buff must not even be read, since reading it in use mode spends a stack. That is also
// why one buff can serve both plays.
TEST_F(CardPlayTest, CardsThatCannotBeCancelledIgnoreTheCounterBuff) {
    MakeBattle(1);
    auto counter = Give(enemy[0], 8, 800, 1, 1.0f);
    auto result = Play(player, InHand(player, kJiShu), 0);
    EXPECT_EQ(result->GetInfo(eActorType::Self, eBattleResoultType::NoEffect), 0);
    EXPECT_TRUE(counter->modes.empty());

    const CardPtr flagged = InHand(player, kBlade);
    flagged->NotWuXie = true;
    result = Play(player, flagged, 0);
    EXPECT_EQ(result->GetInfo(eActorType::Self, eBattleResoultType::NoEffect), 0);
    EXPECT_TRUE(counter->modes.empty());
}

// The counter buff's gate by what the opponent holds and what the card is: only a plain card meeting a
// counter buff reads it (spending a stack), and only a counter buff that reads above 0 cancels.
TEST_F(CardPlayTest, CounterGateByOpponentBuffsAndCard) {
    // Two independent axes. CounterAtZero tells reading from cancelling: the buff is there and is
    // read, but its value of 0 lets the card through.
    enum class Holds { Nothing, OtherBuff, CounterAtZero, Counter };
    enum class Kind { Plain, JiShu, NotWuXie };
    struct Case {
        Holds holds;
        Kind kind;
        bool cancelled;
        bool counterRead;
    };
    const Case cases[] = {
        {Holds::Nothing, Kind::Plain, false, false},      {Holds::Nothing, Kind::JiShu, false, false},
        {Holds::OtherBuff, Kind::Plain, false, false},    {Holds::OtherBuff, Kind::JiShu, false, false},
        {Holds::CounterAtZero, Kind::Plain, false, true}, {Holds::CounterAtZero, Kind::NotWuXie, false, false},
        {Holds::Counter, Kind::Plain, true, true},        {Holds::Counter, Kind::JiShu, false, false},
        {Holds::Counter, Kind::NotWuXie, false, false},
    };
    for (const Case& c : cases) {
        // Enum classes don't print by themselves, so the trace shows their numbers: "holds 3 kind
        // 0" is Counter with Plain.
        SCOPED_TRACE(testing::Message() << "holds " << static_cast<int>(c.holds) << " kind " << static_cast<int>(c.kind));
        DreamBattleMng::Instance().ClearSides();
        enemy.clear();
        MakeBattle(1);
        std::shared_ptr<FakeBuff> other, counter;
        if (c.holds == Holds::OtherBuff) other = Give(enemy[0], 3, 300, 1, 1.0f);
        if (c.holds == Holds::CounterAtZero) counter = Give(enemy[0], 8, 800, 1, 0.0f);
        if (c.holds == Holds::Counter) counter = Give(enemy[0], 8, 800, 1, 1.0f);
        const CardPtr card = InHand(player, c.kind == Kind::JiShu ? kJiShu : kBlade);
        if (c.kind == Kind::NotWuXie) card->NotWuXie = true;
        auto result = Play(player, card, 0);
        EXPECT_EQ(result->GetInfo(eActorType::Self, eBattleResoultType::NoEffect), c.cancelled ? 1 : 0);
        if (counter) {
            EXPECT_EQ(counter->modes, c.counterRead ? std::vector<int>{1} : std::vector<int>{});
        }
        if (other) {
            // Only mode 1, the reading that spends, is ruled out. Other code may look at this buff
            // in another mode during the play without failing the row.
            EXPECT_TRUE(std::find(other->modes.begin(), other->modes.end(), 1) == other->modes.end());
        }
        // The end hook fires once whether or not the card was cancelled.
        EXPECT_EQ(player->Count(T::PlayCardEnd), 1);
    }
}

// Checks where a card goes when the discard pile is not its end: a formation is kept by the board
// after the panel is asked, and a summon is removed from the battle. One battle serves all three
// plays, so the later checks count on what the earlier ones left.
TEST_F(CardPlayTest, FormationSummonAndCounterCardsByKind) {
    MakeBattle(1);
    InHand(player, kFist);

    Play(player, InHand(player, kFormation), 0);
    EXPECT_EQ(screen->formationChoices, std::vector<int>{kFormation});
    EXPECT_TRUE(player->Model()->GetPoolCard(eCardPoolType::Giveup).empty());  // the formation holds it

    Play(player, InHand(player, kSummon), 0);
    EXPECT_TRUE(player->Model()->GetPoolCard(eCardPoolType::Giveup).empty());
    EXPECT_EQ(player->Count(T::RemoveCard), 1);  // it leaves the battle

    // A dead side lays down nothing.
    player->Model()->CurHp = 0;
    Play(player, InHand(player, kFormation), 1);
    // The one entry is from the first play. A second would mean the side with 0 hp had been asked
    // to lay its formation.
    EXPECT_EQ(screen->formationChoices.size(), 1u);
}

// With no screen there is nobody to ask for the wait, so the play must choose by itself and still
// finish. It lays the formation with num 3, and the formation holds the very card object that was
// played, not a copy.
TEST_F(CardPlayTest, WithoutAChoicePanelAFormationTakesItsLongestWait) {
    SetBattleScreen(nullptr);
    MakeBattle(1);
    const CardPtr card = InHand(player, kFormation);
    Play(player, card, 0);
    ASSERT_EQ(player->GetZhenFaCount(), 1);
    EXPECT_EQ(player->GetZhenFa().front()->num, 3);
    EXPECT_EQ(player->GetZhenFa().front()->card, card);
    EXPECT_TRUE(player->Model()->GetPoolCard(eCardPoolType::Giveup).empty());
}

TEST_F(CardPlayTest, ArmourAndClearPowersGoFirstAndADownedSideStopsAfterThem) {
    // Two different states stop the card after its first group of powers: hp at 0, and the revive
    // flag even with hp at 100. Only the side that is alive and not just revived goes on to the
    // power reporting 2.
    struct Case {
        const char* name;
        int hp;
        bool revived;
        std::vector<int> dealt;
    };
    for (const Case& c : {Case{"alive", 100, false, {16, 2}}, Case{"down", 0, false, {16}}, Case{"revived", 100, true, {16}}}) {
        SCOPED_TRACE(c.name);
        DreamBattleMng::Instance().ClearSides();
        enemy.clear();
        MakeBattle(1);
        player->Model()->CurHp = c.hp;
        player->SetIsRevive(c.revived);
        Play(player, InHand(player, kOrdered), 1);
        // Each conditional power reports its condition when dealt: the armour's, then RoundStart.
        EXPECT_EQ(Payloads(player, T::DealTriggerCondition), c.dealt);
        // Expected in every row, so the play itself uses up the revive flag. Left set, it would
        // cut short the next card as well.
        EXPECT_FALSE(player->IsRevive());
        // Counted once in each row, so a play that stops after the first group still counts.
        EXPECT_EQ(player->GetTriggerCount(eTriggerCondition::HandPassive), 1);
    }
}

// The same hp value is compared after both plays. The card without a power line must leave the
// poison waiting, and the blade, which has powers, must set it off. The check asks only that hp
// fell, not by how much.
TEST_F(CardPlayTest, PendingPoisonResolvesOnceForACardWithPowers) {
    MakeBattle(1);
    BuffTool::AddBuff(900, player, nullptr);
    const int hp = player->GetCurHp();
    Play(player, InHand(player, kPoisonless), 1);  // no power line
    EXPECT_EQ(player->GetCurHp(), hp);
    Play(player, InHand(player, kBlade), 1);
    EXPECT_LT(player->GetCurHp(), hp);
}

// Spent points are stored until they make a pair, and each pair lowers the card's cost by 1. One
// point changes nothing and stays stored; the second makes a pair, giving -1 and a store of 0; 5
// more hold two pairs, giving -3. The round's total is kept apart and never reduced: 1 + 1 + 5 =
// 7.
TEST_F(CardPlayTest, GatheringLowersCostsFromTheSecondPointSpent) {
    MakeBattle(1);
    const CardPtr gather = InHand(player, kJuQi);
    player->ActorUseLan(1, false);
    player->DealCardEffect55();
    EXPECT_EQ(gather->GetExtraUse(), 0);
    EXPECT_EQ(player->GetUseLan(), 1);
    player->ActorUseLan(1, false);
    player->DealCardEffect55();
    EXPECT_EQ(gather->GetExtraUse(), -1);
    EXPECT_EQ(player->GetUseLan(), 0);
    player->ActorUseLan(5, false);
    player->DealCardEffect55();
    EXPECT_EQ(gather->GetExtraUse(), -3);
    EXPECT_EQ(player->Model()->curRoundUsePowerTotal, 7);
}

TEST_F(CardPlayTest, ResonanceLowersMatchingFactionCards) {
    // The size of the step depends on the side's faction: 1 for ZhongLi and 2 for QiZong.
    for (auto [faction, change] : {std::pair{eHeroFaction::ZhongLi, -1}, {eHeroFaction::QiZong, -2}}) {
        DreamBattleMng::Instance().ClearSides();
        enemy.clear();
        MakeBattle(1);
        player->Model()->faction = faction;
        const CardPtr first = InHand(player, kGongMing);
        // A second copy shows that every matching card in hand is lowered, not just the first one
        // found.
        const CardPtr second = InHand(player, kGongMing);
        player->DealCardEffect29(*Card(kBlade));       // their faction
        player->DealCardEffect29(*Card(kOtherBlade));  // another faction
        EXPECT_EQ(first->GetExtraUse(), change);
        EXPECT_EQ(second->GetExtraUse(), change);
        // With this effect on, the same matching call must do nothing. If it still worked, the
        // ZhongLi cards would go from -1 to -2.
        player->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 1, false);
        player->DealCardEffect29(*Card(kBlade));
        EXPECT_EQ(first->GetExtraUse(), change);
    }
}

TEST_F(CardPlayTest, RecycledCardsWaitForTheDrawAndPlayChainToEnd) {
    MakeBattle(1);
    const CardPtr drawPlay = Deck(kDrawPlay);
    // Two cards played by the draw-and-play card, both asking to go back on top of the draw pile.
    for (int id : {kBlade, kFist}) {
        // Set again before each play, so both plays find the chain under way whatever the first
        // one did to the link.
        player->oneCardPlayLink = {drawPlay};
        auto result = std::make_shared<DealPowerResultModel>(player);
        // Asks for the card to return to the draw pile. While the link is not empty the card is
        // held in xunhuanCards instead, so the running chain can't draw it again.
        result->SetEnterPool();
        const CardPtr c = InHand(player, id);
        c->isPlaying = true;
        player->PlayCard(c, 1, result.get());
    }
    EXPECT_EQ(Ids(player->xunhuanCards), (std::vector<int>{kBlade, kFist}));
    EXPECT_TRUE(player->Model()->GetPoolCard(eCardPoolType::Pool).empty());

    // A recycled card with no chain under way goes on top at once.
    player->CleanCardPlayLink();
    auto enter = std::make_shared<DealPowerResultModel>(player);
    enter->SetEnterPool();
    player->PlayCard(InHand(player, kFree), 1, enter.get());
    EXPECT_EQ(Ids(player->Model()->GetPoolCard(eCardPoolType::Pool)), std::vector<int>{kFree});

    // The draw-and-play card's own play ends the chain: the held cards go on top, the last held first.
    Play(player, InHand(player, kDrawPlay), 1);
    EXPECT_TRUE(player->xunhuanCards.empty());
    EXPECT_EQ(Ids(player->Model()->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{kFist, kBlade, kFree}));
}

TEST_F(CardPlayTest, TwinCardLeavesACopyInTheDiscardPile) {
    MakeBattle(1);
    Play(player, InHand(player, kTwin), 1);
    EXPECT_EQ(Ids(player->Model()->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{kTwin, kTwin}));
    // The base for the next test: without the two skills a twin card gives no armour.
    EXPECT_EQ(player->GetExtraHp(), 0);
}

TEST_F(CardPlayTest, PlayerTwinSkillsAddArmourAndASecondCopy) {
    MakeBattle(1);
    // The skills are added to the player's model although the enemy plays the card, since they are
    // looked up on the player and not on the acting side.
    player->Model()->addSkillInfo(70);
    player->Model()->addSkillInfo(1700);
    // An enemy's twin card draws on the player's skills too; armour is the scale truncated (4.8 -> 4).
    Play(enemy[0], InHand(enemy[0], kTwin), 1);
    EXPECT_EQ(enemy[0]->GetExtraHp(), 8);
    EXPECT_EQ(Ids(enemy[0]->Model()->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{kTwin, kTwin}));
    // The further copy goes to the draw pile. The discard pile holds the same two cards as it does
    // without the skills.
    EXPECT_EQ(Ids(enemy[0]->Model()->GetPoolCard(eCardPoolType::Pool)), std::vector<int>{kTwin});
}

TEST_F(CardPlayTest, DamageHookByTheResultsTarget) {
    // The rows fall into three groups. No damage kind, no damage or poison already reported ends
    // the step at once and leaves the chase state false. A Ptr hit or an unknown target sets the
    // chase state but fires no hook. The others fire on the target, and a double hit also fires on
    // the attacker unless state 1631 is set.
    struct Case {
        const char* name;
        eHurtType hurt;
        int damage;
        eActorType target;
        bool isDouble, state1631, drugReported;
        int playerHits, enemyHits;
        bool chase;
    };
    const Case cases[] = {
        {"no damage kind", eHurtType::None, 5, eActorType::Other, false, false, false, 0, 0, false},
        {"no damage", eHurtType::Normal, 0, eActorType::Other, false, false, false, 0, 0, false},
        {"poison already reported", eHurtType::Drug, 5, eActorType::Self, false, false, true, 0, 0, false},
        {"other", eHurtType::Normal, 5, eActorType::Other, false, false, false, 0, 1, true},
        {"self", eHurtType::Normal, 5, eActorType::Self, false, false, false, 1, 0, true},
        {"double", eHurtType::Normal, 5, eActorType::Other, true, false, false, 1, 1, true},
        {"double without the attacker", eHurtType::Normal, 5, eActorType::Other, true, true, false, 0, 1, true},
        {"enemies skip a Ptr hit", eHurtType::Ptr, 5, eActorType::Other, false, false, false, 0, 0, true},
        {"unknown target", eHurtType::Normal, 5, eActorType::AllyAll, false, false, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DreamBattleMng::Instance().ClearSides();
        enemy.clear();
        MakeBattle(1);
        // Starts from the opposite of the expected value, so a call that doesn't write the chase
        // state fails the row in both directions.
        player->OpChaseState(!c.chase);
        DealPowerResultModel result(player);
        result.hurtType = c.hurt;
        result.damage = c.damage;
        result.target = c.target;
        result.isDouble = c.isDouble;
        if (c.state1631) result.OpState("1631", true);
        if (c.drugReported) {
            result.OpState("haveDrugBuffValue", true);
            // Holds the same kind, amount and target as the result, which is what marks this
            // poison as already reported. The next test changes only the amount.
            result.SetExtraInfo("drugBuffInfo", AttackInfo(c.hurt, c.damage, eActorType::Self));
        }
        player->TimingGetDamage(result);
        // Only the side's own hits are counted. The "other" row expects 0 for the player although
        // the enemy was hit, so the enemy's echoed hook must not be included.
        EXPECT_EQ(static_cast<int>(Payloads(player, T::GetDamage).size()), c.playerHits);
        EXPECT_EQ(static_cast<int>(Payloads(enemy[0], T::GetDamage).size()), c.enemyHits);
        EXPECT_EQ(player->GetChaseState(), c.chase);
    }
}

// The stored poison report says 3 and this result says 8, so they are not the same hit. The hook
// must fire and carry 8, the result's own damage.
TEST_F(CardPlayTest, PoisonDamageOfAnotherSizeIsStillReported) {
    MakeBattle(1);
    DealPowerResultModel result(player);
    result.hurtType = eHurtType::Drug;
    result.damage = 8;
    result.target = eActorType::Self;
    result.OpState("haveDrugBuffValue", true);
    result.SetExtraInfo("drugBuffInfo", AttackInfo(eHurtType::Drug, 3, eActorType::Self));
    player->TimingGetDamage(result);
    EXPECT_EQ(Payloads(player, T::GetDamage), std::vector<int>{8});
}

// A card waiting in hand is played when its timing fires on its own side. The play costs nothing
// and leaves no play record, which matches the silent use state 2 that the flow receives at the
// end.
TEST_F(CardPlayTest, HandCardPlaysItselfOnItsTimingWithoutBeingRecorded) {
    MakeBattle(1);
    InHand(player, kFist);
    const CardPtr passive = InHand(player, kPassive);
    player->TriggerSelf(T::Shuffle);
    EXPECT_EQ(Ids(player->GetListHand()), std::vector<int>{kFist});
    EXPECT_EQ(Ids(player->Model()->GetPoolCard(eCardPoolType::Giveup)), std::vector<int>{kPassive});
    EXPECT_TRUE(player->GetPlayCards(ePowerArea::Cur).empty());
    EXPECT_EQ(player->GetLan(), 5);
    // Only its own timing and source start it.
    InHand(player, kPassive);
    enemy[0]->TriggerSelf(T::Shuffle);
    EXPECT_EQ(Ids(player->GetListHand()), (std::vector<int>{kFist, kPassive}));

    // The battle plays it when it has its own road.
    auto flow = std::make_shared<RecordingFlow>();
    SetEffectBattleFlow(flow);
    player->TriggerSelf(T::Shuffle);
    EXPECT_EQ(flow->played, (std::vector<std::pair<int, int>>{{kPassive, 2}}));
}

TEST_F(CardPlayTest, RunStacksJoinNewBurnAndFrostBuffs) {
    MakeBattle(1);
    // Set before the buffs are added, so that both are made with the extra stacks available.
    // AddBuff takes buff ids (1000 and 200), while GetBuffStack takes their types (10 and 2).
    BattleHooks().GetExtraBuffStack = [] { return 3; };
    BuffTool::AddBuff(1000, enemy[0], nullptr);
    BuffTool::AddBuff(200, enemy[0], nullptr);
    EXPECT_EQ(enemy[0]->GetBuffStack(10), 10);
    EXPECT_EQ(enemy[0]->GetBuffStack(2), 1);
}

TEST_F(CardPlayTest, DiscardedCardDealsItsRevoltPowersWithoutAsking) {
    MakeBattle(1);
    auto flow = std::make_shared<RecordingFlow>();
    SetEffectBattleFlow(flow);
    // A reference to the flow's own counter, so each check reads the current value. It is not
    // reset before the second discard, so 2 there means no further update.
    int& shown = flow->shown;
    InHand(player, kFist);
    const CardPtr revolt = InHand(player, kRevolt);
    player->GiveUpCard(revolt, true, false);
    // Revolt and RevoltPlus lines are dealt as they are; the lifesteal line is asked (once per group).
    EXPECT_EQ(Payloads(player, T::DealTriggerCondition), (std::vector<int>{16, 16}));
    EXPECT_EQ(shown, 2);
    // Two lines were dealt and the display was updated twice, but the Revolt word appears only
    // once for the card.
    EXPECT_EQ(std::count(view->words.begin(), view->words.end(), std::pair{eBattleResoultType::Revolt, 0}), 1);
    EXPECT_EQ(Ids(player->Model()->GetPoolCard(eCardPoolType::Giveup)), std::vector<int>{kRevolt});

    // A card without such lines deals and shows nothing.
    player->hooks.clear();
    player->GiveUpCard(player->GetListHand().front(), true, false);
    EXPECT_TRUE(Payloads(player, T::DealTriggerCondition).empty());
    EXPECT_EQ(shown, 2);
}

// Three calls give a single word: only the first card has a line of the kind asked for. The
// temporary from Deck lives until its call returns, so the raw pointer stays valid that long.
TEST_F(CardPlayTest, CaromAndDoubleHitShowTheCaromWordWhenDealt) {
    MakeBattle(1);
    player->DealCardCarom(Deck(kCarom).get());
    player->DealCardDoublehit(Deck(kCarom).get());  // no DoubleHit line
    player->DealCardCarom(Deck(kBlade).get());
    EXPECT_EQ(view->words, (std::vector<std::pair<eBattleResoultType, int>>{{eBattleResoultType::Carom, 0}}));
}

TEST_F(CardPlayTest, SkillPlays) {
    MakeBattle(1);
    // Skill 69 stops counting at 5: of seven plays the last two add nothing, in the battle and
    // round counters as well. Skill 1800401 below has no such limit and reaches 7.
    SkillModel capped(69, 1, 0);
    for (int i = 0; i < 7; ++i) player->PlaySkill(&capped, nullptr, false);
    EXPECT_EQ(capped.passiveUseCount, 5);
    EXPECT_EQ(capped.TriggerTimeInBattle(), 5);
    EXPECT_EQ(capped.TriggerTimeInRound(), 5);

    SkillModel counted(1800401, 1, 0);
    for (int i = 0; i < 7; ++i) player->PlaySkill(&counted, nullptr, false);
    EXPECT_EQ(counted.passiveUseCount, 7);

    // A skill's damage reaches GetDamage, and the gathering step follows.
    SkillModel plain(5, 1, 0);
    DealPowerResultModel result(player);
    result.hurtType = eHurtType::Normal;
    result.damage = 4;
    result.target = eActorType::Other;
    // Two stored points make one full pair for the gathering step, so a store of 0 after PlaySkill
    // shows that the step ran.
    player->ActorUseLan(2, false);
    player->PlaySkill(&plain, &result, false);
    EXPECT_EQ(enemy[0]->Count(T::GetDamage), 1);
    EXPECT_EQ(player->GetUseLan(), 0);
}

TEST_F(CardPlayTest, PlayCountsByTypeAndId) {
    MakeBattle(1);
    Play(player, InHand(player, kBlade), 1);
    Play(player, InHand(player, kFist), 1);
    const CardPtr all = InHand(player, kFist);
    // Marks this one fist as every type. It then counts under type 11 beside the blade, while the
    // plain fist doesn't, and it is the only play in the special list.
    all->OpBattlingSpeicalEffect(eCardSpeicalType::IsAllType, false);
    Play(player, all, 1);
    EXPECT_EQ(player->GetPlaySpecialCards(ePowerArea::Cur), 1);
    EXPECT_EQ(player->GetSpecialPlayCards(ePowerArea::All), std::vector<int>{kFist});
    EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, 0), 3);
    EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, 11), 2);  // the blade and the all-type card
    EXPECT_EQ(player->GetPlayCountById(ePowerArea::All, kFist), 2);
    // Set after all three plays and still changes the answer from 2 to 1, so the count is worked
    // out when asked and not stored at play time.
    player->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 1, false);
    EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, 11), 1);
}

// The count by type over the list of plays as it stands: repeats, ids without a row (counted by no type),
// and a row of another type, in any order.
TEST_F(CardPlayTest, PlayCountByTypeOverRepeatsAndIdsWithoutARow) {
    MakeBattle(1);
    constexpr int kNoRow = 987654;
    struct Case {
        std::vector<int> ids;
        int type, expected;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{kBlade, kBlade, kBlade}, 0, 3},
        {{kBlade, kBlade, kBlade}, 11, 3},
        {{kBlade, kNoRow, kNoRow, kBlade}, 0, 2},
        {{kNoRow, kBlade}, 0, 1},
        {{kNoRow, kNoRow}, 0, 0},
        {{kFist, kBlade, kFist}, 0, 3},
        {{kFist, kBlade, kBlade, kFist}, 11, 2},
        {{kFist, kFist, kNoRow}, 11, 0},
    };
    for (const Case& c : cases) {
        // PlayCards returns the side's live list by reference, so the ids are put in directly and
        // no card has to be played.
        player->PlayCards(ePowerArea::Cur, false) = c.ids;
        EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, c.type), c.expected)
            << "type " << c.type << ", " << c.ids.size() << " plays";
    }
}

// The count over all types asks whether each played id has a card row in the rows loaded now: ids that
// share low bits (257 and -255 with 1), a loading with other rows, and no rows at all (raises, as the
// lookup does, only when there is an id to look up).
TEST_F(CardPlayTest, PlayCountOfAllTypesFollowsTheRowsLoadedNow) {
    MakeBattle(1);
    // Kept as a reference, so each assignment below changes the list that the count reads.
    auto& round = player->PlayCards(ePowerArea::Cur, false);
    struct Case {
        std::vector<int> ids;
        // For {kBlade, 257, kBlade} the fixture's rows know only the blade, giving 2; after the
        // reload only 257 is known, giving 1. All of 1, 257 and -255 end in the same low byte, so
        // a check on that byte alone would mix them up.
        int first, second;  // with the fixture's rows, then with rows 257 and 5 only
    };
    const Case cases[] = {
        {{kBlade, 257, kBlade}, 2, 1},
        {{257, kBlade, 257}, 1, 2},
        {{-255, kBlade, -255}, 1, 0},
        {{kFist, 257, kBlade, kFist}, 3, 3},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        round = c.ids;
        EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, 0), c.first) << c.ids.size() << " plays";
        // Nothing changed in between, so a remembered answer and a fresh one must agree.
        EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, 0), c.first) << "asked again";
    }
    // The new rows replace the old card rows, and the blade's row is gone. An answer kept from the
    // earlier rows would fail here, as the same id lists are asked again.
    LoadTplKinds({{eTplType::CardInfo, R"([
        {"id":257,"name":"far blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
        {"id":5,"name":"fist","type":1,"subType":12,"faction":102,"quality":1,"ap":1}])"}},
                 factory_);
    for (const Case& c : cases) {
        round = c.ids;
        EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, 0), c.second) << c.ids.size() << " plays, reloaded";
    }
    // Comes last because it drops all loaded rows. The empty list still gives 0, since there is no
    // id to look up.
    TplTool::Instance().ClearInfo();
    round = {kFist};
    EXPECT_THROW(player->GetPlayCountByType(ePowerArea::Cur, 0), TplNotLoadedError);
    round.clear();
    EXPECT_EQ(player->GetPlayCountByType(ePowerArea::Cur, 0), 0);
}

}  // namespace
}  // namespace Velmora::Test
