/*
 * Drives card effects numbered between 31 and 50 one at a time against a small battle. Each test
 * builds a power record, and the fixture's Play looks up the effect by the record's number and
 * deals it from the acting side with the played card. Outcomes are read from the sides, from the
 * result object, or from a recording flow and screen that stand where the battle and the pick
 * dialogs would be. The recorders only note calls, so a test that needs a card really played has
 * to take the flow out first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "EffectTestKit.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/BattleScreen.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/DealCardPowers30to51.h"
#include "battle/effects/EffectQueries.h"

namespace Velmora::Test {
namespace {

// Its counter is raised only by SideOpsFlow::ZhenFaCutNum, so it tells how often an effect chose
// this formation.
class Formation : public BattleZhenFaCtr {
public:
    int counted = 0;
};

class SideOpsFlow : public IEffectBattleFlow {
public:
    // Non-owning addresses in call order: a card evolved twice appears twice, and a card must stay
    // alive for as long as its entry is read.
    std::vector<const JsonCardModel*> evolved;
    void CardJinHua(BattleActorCtr&, JsonCardModel& card) override { evolved.push_back(&card); }
    // The downcast is unchecked, so each formation listed while this flow is set has to be a
    // Formation.
    void ZhenFaCutNum(BattleZhenFaCtr& f) override { ++static_cast<Formation&>(f).counted; }
};

// Notes the request and chooses nothing, so after a pick opens the cards stay as they were.
class PickScreen : public IMapBattlingUI {
public:
    std::vector<std::pair<eSelectCardType, int>> picks;
    std::vector<int> addPower;
    void PlayerStartSelectCard(eSelectCardType kind, int cardType) override { picks.emplace_back(kind, cardType); }
    void PlayerSelectCardAddPower(int cardType, const BattleEffectModel&) override { addPower.push_back(cardType); }
};

class LowEffectsMoreTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        // Card 2 alone has sub-type 12 and the other rows have 11, which is what the type filters
        // below tell apart. Row 44 carries numType1 34, and row 46 grants effect 43 through its
        // second slot.
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":1,"name":"blade","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":2,"name":"fist","type":1,"subType":12,"faction":102,"quality":1,"ap":2},
            {"id":3,"name":"free","type":1,"subType":11,"faction":101,"quality":1,"ap":0},
            {"id":44,"name":"evolving","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":46,"name":"giver","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":47,"name":"rager","type":1,"subType":11,"faction":101,"quality":1,"ap":2}])"},
                      {eTplType::GeneralCard, R"([
            {"id":44,"timing":0,"effect1":16,"target1":2,"trigger1":1,"numType1":34,"num1":1},
            {"id":46,"timing":0,"effect1":46,"target1":1,"trigger1":1,"num1":2,
             "effect2":43,"target2":1,"trigger2":1,"num2":1},
            {"id":47,"timing":0,"effect1":3,"target1":1,"trigger1":1,"num1":2}])"},
                      {eTplType::Buff, BuffRows()}},
                     factory_);
        flow = std::make_shared<SideOpsFlow>();
        SetEffectBattleFlow(flow);
        screen = std::make_shared<PickScreen>();
        SetBattleScreen(screen);
        BuffTool::Install();
        MakeBattle(1);
        played = std::make_shared<CardModel>(1);
    }
    void TearDown() override {
        SetBattleScreen(nullptr);
        EffectFixture::TearDown();
    }
    void Play(BattleActorCtr* actor, const BattleEffectModel& rec, DealPowerResultModel& result) {
        auto e = DealCardPowerFactroy::GetDeal(rec.EffectType);
        // A failed ASSERT leaves only this helper; the calling test carries on with a result that
        // was never filled.
        ASSERT_NE(e, nullptr);
        e->Deal(actor, played.get(), &rec, &result);
    }
    CardPtr InHand(BattleActorCtr* side, int id) {
        return side->AddHandConCard(std::make_shared<CardModel>(id), eGetCardState::AddCard);
    }

    std::shared_ptr<SideOpsFlow> flow;
    std::shared_ptr<PickScreen> screen;
    std::shared_ptr<CardModel> played;
};

TEST_F(LowEffectsMoreTest, StealingTheResourceGivesTheFullAmount) {
    // Leaves the enemy 1, less than the 3 about to be stolen.
    enemy[0]->OpLan(-4, false);
    ASSERT_EQ(enemy[0]->GetLan(), 1);
    auto& rec = Power(33, eActorType::Other, 3.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    EXPECT_EQ(enemy[0]->GetLan(), 0);
    // The thief gains the whole 3 (5 + 3 = 8) although only 1 could be taken, and the result also
    // reports 3.
    EXPECT_EQ(player->GetLan(), 8);
    EXPECT_EQ(r.GetInfo(eActorType::Other, eBattleResoultType::Ap), 3);
}

TEST_F(LowEffectsMoreTest, RemovalUnlessTypeTakesEveryOtherCard) {
    InHand(player, 1);
    InHand(player, 2);
    InHand(player, 2);
    // An amount of 0 sets no limit here: both cards of sub-type 12 go, while card 1 with sub-type
    // 11 is kept.
    auto& rec = Power(38, eActorType::Self, 0.0f);
    rec.SetVariType(eVariType::UnlessCardType, 11);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    EXPECT_EQ(Ids(player->GetListHand()), (std::vector<int>{1}));
}

TEST_F(LowEffectsMoreTest, FormationCountdownByShare) {
    std::vector<std::shared_ptr<Formation>> five;
    for (int i = 0; i < 5; ++i) {
        five.push_back(std::make_shared<Formation>());
        enemy[0]->TriggerCtr()->ListZhenFa().push_back(five.back());
    }
    // Half of five formations is 2.5, which is rounded down to 2.
    auto& share = Power(31, eActorType::Other, 0.5f, 40);
    DealPowerResultModel r(player);
    Play(player, share, r);
    int counted = 0;
    for (const auto& f : five) {
        // Which formations are chosen is left open; the bound of one proves that the two picks are
        // distinct.
        EXPECT_LE(f->counted, 1);
        counted += f->counted;
    }
    EXPECT_EQ(counted, 2);

    // The same share with 12 in place of 40 as the last argument counts nothing down, so the total
    // stays at 2.
    auto& other = Power(31, eActorType::Other, 0.5f, 12);
    Play(player, other, r);
    counted = 0;
    for (const auto& f : five) counted += f->counted;
    EXPECT_EQ(counted, 2);
    enemy[0]->TriggerCtr()->ListZhenFa().clear();
}

TEST_F(LowEffectsMoreTest, EvolvingSelfCardEvolvesThePlayedCardNTimes) {
    played = std::make_shared<CardModel>(44);
    ASSERT_TRUE(played->HaveNumType(34));
    auto& rec = Power(44, eActorType::Self, 2.0f);
    // SelfCard points the effect at the played card instead of the hand, and the amount of 2
    // becomes two evolutions of that same object.
    rec.SetVariType(eVariType::SelfCard, 0);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    EXPECT_EQ(flow->evolved, (std::vector<const JsonCardModel*>{played.get(), played.get()}));
}

TEST_F(LowEffectsMoreTest, EvolvingHandCardsOnAnEnemyNeedsNoPick) {
    InHand(enemy[0], 44);
    InHand(enemy[0], 1);
    auto& rec = Power(44, eActorType::Other, 1.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // Card 1 is in the hand too but has no number of type 34, so card 44 is the one candidate.
    ASSERT_EQ(flow->evolved.size(), 1u);
    EXPECT_EQ(flow->evolved[0]->Tid, 44);

    InHand(player, 44);
    // For the player the screen opens even with a single candidate, unlike removal by effect 38,
    // which then acts at once.
    Play(player, Power(44, eActorType::Self, 1.0f), r);
    EXPECT_EQ(screen->picks, (std::vector<std::pair<eSelectCardType, int>>{{eSelectCardType::PlayCount, 0}}));
}

TEST_F(LowEffectsMoreTest, EmpoweringSkipsCardsThatAlreadyCarryThePower) {
    played = std::make_shared<CardModel>(46);
    const auto grant = played->GetAddPower();
    ASSERT_NE(grant, nullptr);
    auto has = InHand(player, 1);
    // A copy is added, so the skip has to recognise an equal power and cannot rely on a shared
    // address.
    has->AddPower(std::make_shared<BattleEffectModel>(*grant), false);
    auto other = InHand(player, 2);
    // The amount of 2 could cover both cards, yet the first keeps its single power and only the
    // second gains one.
    auto& rec = Power(46, eActorType::Self, 2.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    EXPECT_EQ(dynamic_cast<CardModel*>(has.get())->GetExtraPowers()->size(), 1u);
    // GetExtraPowers can be null, so this is checked before the size is read.
    ASSERT_NE(dynamic_cast<CardModel*>(other.get())->GetExtraPowers(), nullptr);
    EXPECT_EQ(dynamic_cast<CardModel*>(other.get())->GetExtraPowers()->size(), 1u);
    EXPECT_TRUE(other->HavePower(*grant));
}

TEST_F(LowEffectsMoreTest, EmpoweringByTypeForThePlayerOpensThePick) {
    played = std::make_shared<CardModel>(46);
    InHand(player, 1);
    auto& rec = Power(46, eActorType::Self, 1.0f);
    rec.SetVariType(eVariType::CardType, 11);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // The screen receives the sub-type from the record, and it opens although just one card
    // matches.
    EXPECT_EQ(screen->addPower, (std::vector<int>{11}));
}

TEST_F(LowEffectsMoreTest, RandomCostsStayWithinTheCost) {
    UseScriptedRandom();
    // Hand order decides which queued number each card gets, so the free card has to go in before
    // the one that costs 2.
    auto free = InHand(enemy[0], 3);
    auto two = InHand(enemy[0], 2);
    random->QueueInts({0, 4});  // cost 0: range(1) gives 0; cost 2: range(5) gives 4, so +2
    auto& rec = Power(49, eActorType::Other, 0.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    EXPECT_EQ(free->GetExtraUse(), 0);
    // The change is the roll minus the cost: 4 - 2 = 2. For cost 2 the rolls 0 to 4 span -2 to +2,
    // so the final cost lies between 0 and twice the original.
    EXPECT_EQ(two->GetExtraUse(), 2);
}

TEST_F(LowEffectsMoreTest, IgnitePoisonTicksAndClearing) {
    // AddBuff takes a row id, while the stack and presence checks take a buff type: rows 900, 1000
    // and 200 are found as types 9, 10 and 2.
    BuffTool::AddBuff(900, enemy[0], nullptr);  // poison, 5 stacks
    BuffTool::AddBuff(200, enemy[0], nullptr);  // rage, not a debuff
    const int hp = enemy[0]->GetCurHp();
    DealPowerResultModel r(player);
    Play(player, Power(48, eActorType::Other, 1.0f), r);
    // One tick costs as much health as there are stacks, 5, and then uses up one stack.
    EXPECT_EQ(enemy[0]->GetCurHp(), hp - 5);
    EXPECT_EQ(enemy[0]->GetBuffStack(9), 4);

    BuffTool::AddBuff(1000, enemy[0], nullptr);  // burn, 7 stacks

    Play(player, Power(35, eActorType::Other, 7.0f), r);
    EXPECT_LT(enemy[0]->GetBuffStack(10), 7);

    Play(player, Power(50, eActorType::Other, 0.0f), r);
    // Both debuffs go whatever stacks they have left, and rage survives because it is not a
    // debuff.
    EXPECT_FALSE(enemy[0]->IsHaveBuff(9));
    EXPECT_FALSE(enemy[0]->IsHaveBuff(10));
    EXPECT_TRUE(enemy[0]->IsHaveBuff(2));
}

TEST_F(LowEffectsMoreTest, FreePlaysGoThroughTheSidesCardPlayWithoutPaying) {
    // Takes the recorder out so that the drawn card is really resolved; the attack gain below is
    // the proof.
    SetEffectBattleFlow(nullptr);
    player->MoveCardToPool(eCardPoolType::Pool, std::make_shared<CardModel>(47), true);
    const int atk = player->Model()->Atk;
    const int ap = player->GetLan();
    auto& rec = Power(37, eActorType::Self, 1.0f);
    DealPowerResultModel r(player);
    Play(player, rec, r);
    // Row 47 gives 2 attack. The card costs 2, yet the resource is unchanged.
    EXPECT_EQ(player->Model()->Atk, atk + 2);
    EXPECT_EQ(player->GetLan(), ap);

    // The chain draws a card of the played card's id and plays it the same way.
    played = std::make_shared<CardModel>(47);
    // The pile needs a second card 47, since the chain looks for the id of the played card.
    player->MoveCardToPool(eCardPoolType::Pool, std::make_shared<CardModel>(47), true);
    DealPowerResultModel chain(player);
    Play(player, Power(47, eActorType::Self, 0.0f), chain);
    // Counted from the start of the test: 2 from the first free play and 2 from the chained one.
    EXPECT_EQ(player->Model()->Atk, atk + 4);
    EXPECT_EQ(player->GetLan(), ap);
}

TEST_F(LowEffectsMoreTest, RecycleMarksTheResult) {
    DealPowerResultModel r(player);
    Play(player, Power(40, eActorType::Self, 0.0f), r);
    EXPECT_TRUE(r.isEnterPool);
}

TEST_F(LowEffectsMoreTest, DoubleDamageKeywordNeedsItsCondition) {
    LoadTplKinds({{eTplType::CardInfo, R"([{"id":42,"name":"twice","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                  {eTplType::GeneralCard, R"([{"id":42,"timing":0,"effect1":42,"target1":1,"trigger1":1,"num1":0}])"}},
                 factory_);
    CardModel twice(42), plain(1);
    EXPECT_TRUE(DealCardPower42::HaveDouble(&twice, player));
    // Without a side the condition cannot be met, so the answer is false even for a card that has
    // the keyword.
    EXPECT_FALSE(DealCardPower42::HaveDouble(&twice, nullptr));
    EXPECT_FALSE(DealCardPower42::HaveDouble(&plain, player));
    // SideOpsFlow does not override HaveDouble, so this exercises the interface's own answer and
    // expects it to agree with the effect's.
    EXPECT_TRUE(EffectBattleFlow().HaveDouble(twice, *player));
}

}  // namespace
}  // namespace Velmora::Test
