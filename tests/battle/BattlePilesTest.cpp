/*
 * Checks how cards travel between the hand, the draw pile (Pool) and the discard pile (Giveup),
 * and which hooks, counters and notices the moves leave behind. Cards are put straight into the
 * model m, the side is asked to draw, discard, move or remove, and the piles are then compared by
 * card id, or by pointer where cards share an id or identity matters. The front of a pile is the
 * next card drawn, and tests that fix a shuffle queue the insertion places first. BattlePilesTest
 * works mostly with cards that have no template row; BattlePileEffectsTest loads rows for cards
 * whose powers or type send them elsewhere.
 */
#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "cards/CardLoadMng.h"
#include "core/CoreText.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {
namespace {

class BattlePilesTest : public BattleSideFixture {
protected:
    // m is reached through the player side, so it can be taken only after MakeBattle.
    void SetUp() override {
        BattleSideFixture::SetUp();
        MakeBattle(1);
        m = player->Model();
    }
    // Ids run from 100 up, which keeps them apart from the small ids put in the piles. The cards
    // go in through the model, so no AddHandCard hook is recorded and no draw is counted.
    void FillHand(int n) {
        for (int i = 0; i < n; ++i) m->AddHandCard(Card(100 + i));
    }
    BattleActorModel* m = nullptr;
};

TEST_F(BattlePilesTest, FullHandSendsTheDrawToTheDiscardPileWithOneNotice) {
    // Ten cards fill the hand, so both draws find no room. Card 1 goes to the discard pile, the
    // BoningUp card 2 vanishes instead, and each draw leaves a notice of its own.
    FillHand(10);
    m->EnqueueCard(eCardPoolType::Pool, Card(1));
    m->EnqueueCard(eCardPoolType::Pool, Marked(2, eCardSpeicalType::BoningUp));
    player->AddHandCardByCount(2, true, eCardPoolType::Pool);
    EXPECT_EQ(m->ListHand.size(), 10u);
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{1}));
    EXPECT_EQ(view->notices, (std::vector<std::string>{"手牌数量达到上限", "手牌数量达到上限"}));
    EXPECT_EQ(player->Count(eTimingType::AddHandCard), 0);

    // A linked draw enters an eleventh card and counts.
    player->AddHandConCard(Card(3), eGetCardState::LianXie);
    EXPECT_EQ(m->ListHand.size(), 11u);
    EXPECT_EQ(player->drawCardNum, 1);
    EXPECT_EQ(player->Count(eTimingType::AddHandCard), 1);
}

TEST_F(BattlePilesTest, HandLimitNoticeIsTheRegionTextOfItsSide) {
    // Without a text provider the source text; with one (installed before the side, as at start-up) its
    // text, for every notice of the side.
    const struct {
        bool mapped;
        const char* want;
    } cases[] = {{false, "手牌数量达到上限"}, {true, "hand full"}};
    for (const auto& c : cases) {
        if (c.mapped)
            CoreText::SetProvider([](std::string_view s) { return s == "手牌数量达到上限" ? std::string("hand full") : std::string(s); });
        TestSide* side = MakeSide(true);
        BattleActorModel* sm = side->Model();
        for (int i = 0; i < BattleActorModel::MaxHandCard; ++i) sm->AddHandCard(Card(100 + i));
        sm->EnqueueCard(eCardPoolType::Pool, Card(1));
        sm->EnqueueCard(eCardPoolType::Pool, Card(2));
        // Whatever was noted while the hand was being filled is dropped, so the two notices below
        // belong to the two draws.
        view->notices.clear();
        side->AddHandCardByCount(2, true, eCardPoolType::Pool);
        EXPECT_EQ(view->notices, (std::vector<std::string>{c.want, c.want})) << c.mapped;
        EXPECT_EQ(sm->ListHand.size(), 10u);
        // The provider is shared state, so it is taken away again before the next test. The checks
        // above do not leave the loop on failure, so this line is still reached.
        CoreText::SetProvider(nullptr);
    }
}

TEST_F(BattlePilesTest, DrawReshufflesAndBothPilesEmptyYieldsNothing) {
    // With both piles empty there is nothing to reshuffle: the draw answers null and no hook
    // fires, not even Shuffle.
    EXPECT_EQ(player->AddHandCard(true, eCardPoolType::Pool), nullptr);
    EXPECT_TRUE(player->hooks.empty());
    UseScriptedRandom();
    m->EnqueueCard(eCardPoolType::Giveup, Card(1));
    m->EnqueueCard(eCardPoolType::Giveup, Card(2));
    // NeedRemove drops card 3 in the reshuffle, so places are queued for two cards only. Card 2,
    // placed last, ends in front and is the one drawn.
    m->EnqueueCard(eCardPoolType::Giveup, Marked(3, eCardSpeicalType::NeedRemove));
    random->QueueInts({0, 0});  // each card goes in front: [2, 1]
    CardPtr drawn = player->AddHandCard(true, eCardPoolType::Pool);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Tid, 2);
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{1}));
    EXPECT_EQ(player->Count(eTimingType::Shuffle), 1);
}

TEST_F(BattlePilesTest, EnemyReshuffleKeepsTheDiscardOrderWithoutAHook) {
    // The side is built by hand because MakeSide gives a plain TestSide, without this override. No
    // random numbers are queued, as the refill is expected to keep the discard order.
    struct EnemyNoShuffle : TestSide {
        bool GetNeedShuffle() override { return false; }
    };
    auto* go = Engine::GameObject::Create("ActorCtr_right");
    auto* e = go->AddComponent<EnemyNoShuffle>();
    e->Init(MakeModel(), eActorIndex::Second);
    for (int id : {4, 5, 6}) e->Model()->EnqueueCard(eCardPoolType::Giveup, Card(id));
    // The draw pile is empty, so this call refills it from the discards with card 4 still in
    // front.
    e->CheckPoolZero();
    EXPECT_EQ(Ids(e->Model()->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(e->Count(eTimingType::Shuffle), 0);
}

TEST_F(BattlePilesTest, MapAffixLimitsReshufflesBetweenRoundDraws) {
    // Affix 30 with the value 1 allows a single reshuffle. The first draw uses it up, so the
    // second leaves the card in the discard pile and answers null.
    BattleHooks().HaveMapAffixValue = [](int t) { return t == 30; };
    BattleHooks().GetMapAffixValue = [](int t) { return t == 30 ? 1.0f : 0.0f; };
    m->EnqueueCard(eCardPoolType::Giveup, Card(1));
    EXPECT_TRUE(player->AddHandCard(false, eCardPoolType::Pool));
    player->GiveUpCard(m->ListHand[0], false, false);
    EXPECT_EQ(player->AddHandCard(false, eCardPoolType::Pool), nullptr);
    EXPECT_EQ(m->GetPoolCardCount(eCardPoolType::Pool), 0);
    // The round end clears the count before its draw.
    m->SetMaxHandCount(1);
    player->EndRound(false);
    EXPECT_EQ(m->ListHand.size(), 1u);
}

TEST_F(BattlePilesTest, DiscardRules) {
    FillHand(1);
    CardPtr playing = Card(7);
    m->AddHandCard(playing);
    // A card that is being played is not discarded: the call changes neither the hand nor the
    // round's counter.
    playing->isPlaying = true;
    player->GiveUpCard(playing, true, true);
    EXPECT_EQ(player->roundDiscardNum, 0);
    EXPECT_EQ(m->ListHand.size(), 2u);
    playing->isPlaying = false;

    // Card 100 is still in the hand, so NoHandCard stays at 0 here. It fires on the discard that
    // empties the hand, even with the second argument false.
    player->GiveUpCard(playing, true, false);
    EXPECT_EQ(player->Count(eTimingType::GiveupCard), 1);
    EXPECT_EQ(player->Count(eTimingType::NoHandCard), 0);
    player->GiveUpCard(m->ListHand[0], false, false);
    EXPECT_EQ(player->Count(eTimingType::NoHandCard), 1);
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{7, 100}));
    EXPECT_EQ(player->battleDiscardNum, 2);

    // Discarding by count from an empty hand changes nothing, the counter included.
    player->GiveUpCard(1);
    EXPECT_EQ(player->battleDiscardNum, 2);
}

TEST_F(BattlePilesTest, EnterDiscardMarkGoesOnAfterCounting) {
    CardPtr c = Marked(8, eCardSpeicalType::EnterQiPaiDui);
    player->AddHandConCard(c, eGetCardState::AddCard);
    EXPECT_TRUE(m->ListHand.empty());
    EXPECT_EQ(player->drawCardNum, 1);
    // The card is first counted and announced as a hand card. Only then does the mark send it to
    // the discard pile, which empties the hand, hence NoHandCard in second place.
    EXPECT_EQ(player->Timings(), (std::vector<eTimingType>{eTimingType::AddHandCard, eTimingType::NoHandCard}));
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{8}));
}

TEST_F(BattlePilesTest, PileMovesCountAndDropMarkedCards) {
    for (int id : {1, 2, 3}) m->EnqueueCard(eCardPoolType::Giveup, Card(id));
    m->EnqueueCard(eCardPoolType::Giveup, Marked(4, eCardSpeicalType::NeedRemove));
    // A count of 0 means the whole pile. Four cards are walked but 3 are reported, because the
    // NeedRemove card is dropped and not moved.
    EXPECT_EQ(player->CardFromTo(eCardPoolType::Giveup, eCardPoolType::Pool, false, 0), 3);
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{1, 2, 3}));
    // The draw pile reads 9, 1, 2, 3 after this, so the move of 2 takes 9 and 1, in that order.
    player->MoveCardToPoolOnTop(eCardPoolType::Pool, Card(9), true);
    EXPECT_EQ(m->PeekCard(eCardPoolType::Pool)->Tid, 9);
    EXPECT_EQ(player->CardFromTo(eCardPoolType::Pool, eCardPoolType::Giveup, false, 2), 2);
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{9, 1}));
}

TEST_F(BattlePilesTest, PileMovesSkipEmptySlotsRepeatsAndCardsAlreadyThere) {
    // Source [a, empty, a, b, c(temporary)] with b already in the target [b]; a and b carry extra info.
    struct Case {
        eCardPoolType from, to;
        bool random;
        int count;
        std::vector<const char*> target;  // a, b, c by name
        // Only a is new to the target, so the answer is 1 in each case: the repeat, the empty
        // slot, b and the temporary c do not count as moved.
        int moved;
        // Slots that stay in the source. With a count of 2 the walk uses up the first a and the
        // empty slot, so 5 - 2 = 3 are left: the count is of slots taken, not of cards moved.
        size_t sourceLeft;
    };
    const std::vector<Case> cases{
        {eCardPoolType::Giveup, eCardPoolType::Pool, false, 0, {"b", "a"}, 1, 0},
        {eCardPoolType::Pool, eCardPoolType::Giveup, false, 0, {"b", "a"}, 1, 0},
        {eCardPoolType::Giveup, eCardPoolType::Pool, false, 2, {"b", "a"}, 1, 3},
        {eCardPoolType::Giveup, eCardPoolType::Pool, true, 0, {"b", "a"}, 1, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& k = cases[i];
        // The cases share one model, so each clears what the one before it left in the piles.
        m->GetPoolCard(eCardPoolType::Pool).clear();
        m->GetPoolCard(eCardPoolType::Giveup).clear();
        CardPtr a = Card(1), b = Card(2), c = Marked(3, eCardSpeicalType::BoningUp);
        a->OpExtraUse(2);
        b->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
        CardPile& src = m->GetPoolCard(k.from);
        for (const CardPtr& x : {a, CardPtr{}, a, b, c}) src.push_back(x);
        m->GetPoolCard(k.to).push_back(b);
        if (k.random) {
            // Putting a, b and c in front in turn gives c, b, a. Then c is dropped and b is
            // already in the target, so a still ends behind b.
            UseScriptedRandom();
            random->QueueInts({0, 0, 0});  // three cards taken, each put in front
        }
        EXPECT_EQ(player->CardFromTo(k.from, k.to, k.random, k.count), k.moved) << i;
        std::vector<CardPtr> want;
        for (const char* name : k.target) want.push_back(name[0] == 'a' ? a : b);
        const CardPile& to = m->GetPoolCard(k.to);
        EXPECT_EQ(std::vector<CardPtr>(to.begin(), to.end()), want) << i;
        EXPECT_EQ(m->GetPoolCard(k.from).size(), k.sourceLeft) << i;
        // a stands first in the source, so it is taken, and loses its extra uses, in each case.
        EXPECT_EQ(a->GetExtraUse(), 0) << i;
        // b was taken (and cleared) only when the walk reached it.
        EXPECT_EQ(b->HaveBattleSpeicalEffect(eCardSpeicalType::Ice), k.count == 2) << i;
    }

    // A pile moved onto itself is walked from a copy: in its order, once each, the dropped cards gone.
    m->GetPoolCard(eCardPoolType::Pool).clear();
    CardPtr a = Card(1), b = Card(2);
    CardPile& pool = m->GetPoolCard(eCardPoolType::Pool);
    for (const CardPtr& x : {a, CardPtr{}, b, a, Marked(4, eCardSpeicalType::NeedRemove)}) pool.push_back(x);
    // Five slots go in and two cards come out: the empty slot, the second a and the NeedRemove
    // card are gone.
    EXPECT_EQ(player->CardFromTo(eCardPoolType::Pool, eCardPoolType::Pool, false, 0), 2);
    EXPECT_EQ(std::vector<CardPtr>(pool.begin(), pool.end()), (std::vector<CardPtr>{a, b}));
}

// Into an empty pile the whole source goes at once, as card by card: in order, each card cleared, without
// empty slots, repeats or dropped cards, the source left empty.
TEST_F(BattlePilesTest, WholePileMovesIntoAnEmptyPileAsCardByCard) {
    for (const auto& [from, to] : {std::pair{eCardPoolType::Giveup, eCardPoolType::Pool},
                                   std::pair{eCardPoolType::Pool, eCardPoolType::Giveup}}) {
        m->GetPoolCard(eCardPoolType::Pool).clear();
        m->GetPoolCard(eCardPoolType::Giveup).clear();
        CardPtr a = Card(1), b = Card(2);
        a->OpExtraUse(2);
        b->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
        // Watches the temporary card without owning it. The inner block ends the test's own hold
        // on the card, so the pointer expires only if the move has released it from the source
        // pile as well.
        std::weak_ptr<JsonCardModel> dropped;
        {
            const CardPtr c = Marked(3, eCardSpeicalType::BoningUp);
            dropped = c;
            CardPile& src = m->GetPoolCard(from);
            for (const CardPtr& x : {a, CardPtr{}, b, a, c, Marked(4, eCardSpeicalType::NeedRemove), b}) src.push_back(x);
        }
        EXPECT_EQ(player->CardFromTo(from, to, false, 0), 2);
        const CardPile& into = m->GetPoolCard(to);
        EXPECT_EQ(std::vector<CardPtr>(into.begin(), into.end()), (std::vector<CardPtr>{a, b}));
        EXPECT_TRUE(m->GetPoolCard(from).empty());
        EXPECT_EQ(a->GetExtraUse(), 0);
        EXPECT_FALSE(b->HaveBattleSpeicalEffect(eCardSpeicalType::Ice));
        EXPECT_TRUE(dropped.expired());
    }
}

TEST_F(BattlePilesTest, GuideDrawMakesTheScriptedCardsWhateverTheCount) {
    // The guide cards are made from their ids, so the loader must know both ids first. The draw
    // pile stays empty and plays no part.
    for (int id : {1, 17}) CardLoadMng::Instance().dicAllCard[id] = std::make_shared<CardModel>(id);
    player->guide = {17, 17, 1};
    // The 5 asked for does not count: the three listed cards are given, with 17 twice, in the
    // order of the list.
    player->AddHandCardAddGuide(5);
    EXPECT_EQ(Ids(m->ListHand), (std::vector<int>{17, 17, 1}));
}

TEST_F(BattlePilesTest, HandQueries) {
    // An empty hand answers with no list at all, which a caller must tell apart from the empty
    // lists further down.
    EXPECT_FALSE(player->GetHandsCardByTypeUnLess(0, -1, nullptr, true).has_value());
    FillHand(3);
    m->ListHand[1]->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
    // With the last argument false the frozen card is left out, 3 - 1 = 2. The -1 sets no limit.
    EXPECT_EQ(player->GetHandsCardByTypeUnLess(0, -1, nullptr, false)->size(), 2u);
    // A second argument of 0 still yields one card in the query by type, while the query by id
    // answers an empty list although card 101 is in the hand.
    EXPECT_EQ(player->GetHandsCardByTypeUnLess(0, 0, nullptr, true)->size(), 1u);
    EXPECT_EQ(player->GetHandsCardByIdUnLess(101, 0, nullptr, true)->size(), 0u);
    EXPECT_EQ(player->GetHandCardByIndex(3), nullptr);
    player->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 0, false);
    EXPECT_TRUE(player->GetHandsCardByTypeUnLess(1, -1, nullptr, true)->empty());
    // The hand is not one of the piles, so asking for it as a pile counts 0, while the hand's own
    // count finds the 3 cards.
    EXPECT_EQ(player->GetCardCountByTypeInPool(eCardPoolType::Hand, 0), 0);
    EXPECT_EQ(player->GetHandTypeCardCount(0), 3);
    // A card marked IsAllType answers to an id it does not have. The total of 4 is the three in
    // the hand and this one in the draw pile.
    CardPtr all = Marked(50, eCardSpeicalType::IsAllType);
    m->EnqueueCard(eCardPoolType::Pool, all);
    EXPECT_EQ(player->GetAllCardsById(12345), (std::vector<CardPtr>{all}));
    EXPECT_EQ(player->GetAllCardsCount(), 4);
}

// A pile takes no second copy of a card wherever the first sits (the walk looks at four at a time, then
// the rest), and still takes a new card after them, whatever the pile's length.
TEST_F(BattlePilesTest, PileRefusesACardItHoldsAtEveryPlaceAndLength) {
    // Lengths 1 to 9 reach from no full group of four up to two groups and one card over, so the
    // repeat is looked for at each place of a group and of the rest.
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        m->ClearCardInfo();
        std::vector<CardPtr> held;
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            held.push_back(Card(200 + i));
            ids.push_back(200 + i);
            m->EnqueueCard(eCardPoolType::Giveup, held.back());
        }
        for (const CardPtr& c : held) {
            m->EnqueueCard(eCardPoolType::Giveup, c);
            // The call moves from its argument, so it gets a copy and held keeps its own card.
            // EnqueueCard refuses in silence, while this form answers false.
            CardPtr again = c;
            EXPECT_FALSE(m->EnqueueTaken(eCardPoolType::Giveup, std::move(again)));
        }
        EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), ids);
        m->EnqueueCard(eCardPoolType::Giveup, Card(300));
        ids.push_back(300);
        EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), ids);
    }
}

// The draw and discard piles are answered as themselves; a type without a pile gets one empty stand-in,
// emptied again at every asking whatever a caller left in it, and none of that reaches the two piles.
TEST_F(BattlePilesTest, EachPileTypeAnswersItsOwnPileAndOthersAnEmptyOne) {
    m->EnqueueCard(eCardPoolType::Pool, Card(1));
    m->EnqueueCard(eCardPoolType::Giveup, Card(2));
    const struct {
        eCardPoolType type;
        std::vector<int> want;
    } cases[] = {{eCardPoolType::Pool, {1}},
                 {eCardPoolType::Giveup, {2}},
                 {eCardPoolType::None, {}},
                 {eCardPoolType::Hand, {}},
                 {static_cast<eCardPoolType>(7), {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CardPile& pile = m->GetPoolCard(c.type);
        EXPECT_EQ(Ids(pile), c.want);
        EXPECT_EQ(m->GetPoolCardCount(c.type), static_cast<int>(c.want.size()));
        const bool ownPile = c.type == eCardPoolType::Pool || c.type == eCardPoolType::Giveup;
        EXPECT_EQ(&pile == &m->GetPoolCard(eCardPoolType::Pool) || &pile == &m->GetPoolCard(eCardPoolType::Giveup), ownPile);
        if (ownPile) continue;
        pile.push_back(Card(9));
        EXPECT_TRUE(m->GetPoolCard(c.type).empty());
        EXPECT_EQ(&m->GetPoolCard(c.type), &pile);
    }
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{1}));
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{2}));
}

// A range put at the back of a pile leaves what putting its cards one by one leaves, whatever the pile has
// drawn already and however much room is left.
TEST_F(BattlePilesTest, RangeAtTheBackOfAPileIsItsCardsPutOneByOne) {
    // The rows go from nothing held to a pile drawn empty before the range arrives. For 6 held, 2
    // drawn and 4 added the size must come to 6 - 2 + 4 = 8, with cards 402 to 409 in order.
    const struct {
        int held, drawn, room, added;
    } cases[] = {{0, 0, 0, 0}, {0, 0, 0, 5}, {0, 0, 8, 5}, {3, 1, 0, 2},
                 {4, 4, 0, 3}, {6, 2, 6, 4}, {6, 5, 12, 1}, {5, 2, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " held, " << c.drawn << " drawn, room " << c.room << ", " << c.added << " added");
        std::vector<CardPtr> cards;
        for (int i = 0; i < c.held + c.added; ++i) cards.push_back(Card(400 + i));
        // one is the yardstick, filled card by card; range gets the same start and then the added
        // cards in a single append.
        CardPile one, range;
        for (CardPile* p : {&one, &range}) {
            p->reserve(static_cast<size_t>(c.room));
            for (int i = 0; i < c.held; ++i) p->push_back(cards[static_cast<size_t>(i)]);
            for (int i = 0; i < c.drawn; ++i) p->pop_front();
        }
        for (int i = c.held; i < c.held + c.added; ++i) one.push_back(cards[static_cast<size_t>(i)]);
        range.append(cards.begin() + c.held, cards.end());
        EXPECT_EQ(Ids(range), Ids(one));
        EXPECT_EQ(range.size(), static_cast<size_t>(c.held - c.drawn + c.added));
        // The pile goes on as a pile: drawn from the front, taking more at the back.
        range.push_back(Card(499));
        one.push_back(Card(499));
        if (!range.empty()) range.pop_front();
        if (!one.empty()) one.pop_front();
        EXPECT_EQ(Ids(range), Ids(one));
    }
}

// A removal handed a reference into the hand itself (the erase shifts the hand under it) still removes,
// shows and reports the card it was given; each kind's hooks in the same way as for a held card.
TEST_F(BattlePilesTest, RemovalThroughAReferenceIntoTheHandKeepsItsCard) {
    struct Case {
        // The table treats the kind as two separate switches: 1 brings the hand-empty hook, 2 the
        // hook that names the card, 3 both and 0 neither.
        int kind;
        bool noHandCard;  // the hook when no real card is left
        bool removeCard;  // the hook naming the card
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.kind);
        m->ListHand.clear();
        player->hooks.clear();
        m->AddHandCard(Card(100));
        // Held here so it can be looked at after the hand lets it go.
        const CardPtr first = m->ListHand[0];
        // The argument refers to the very slot that is erased. Afterwards the slot is gone or
        // holds the next card, so the removal must not read its card through the reference any
        // more.
        player->RemoveHandCard(m->ListHand[0], false, c.kind);
        EXPECT_TRUE(m->ListHand.empty());
        EXPECT_FALSE(first->isPlaying);
        EXPECT_EQ(player->Count(eTimingType::NoHandCard), c.noHandCard ? 1 : 0);
        ASSERT_EQ(player->Count(eTimingType::RemoveCard), c.removeCard ? 1 : 0);

        // With cards after it, the card given goes, not the one the erase shifts into its place.
        player->hooks.clear();
        FillHand(3);
        const CardPtr middle = m->ListHand[1];
        // After the erase slot 1 holds card 102. A removal that looked at its reference again
        // would report 102, so the payload is compared with middle by pointer. Two cards remain,
        // so NoHandCard is expected for none of the kinds.
        player->RemoveHandCard(m->ListHand[1], false, c.kind);
        EXPECT_EQ(Ids(m->ListHand), (std::vector<int>{100, 102}));
        EXPECT_FALSE(middle->isPlaying);
        EXPECT_FALSE(m->ListHand[1]->isPlaying);
        EXPECT_EQ(player->Count(eTimingType::NoHandCard), 0);
        for (const auto& h : player->hooks)
            if (h.timing == eTimingType::RemoveCard) {
                // The payload is a variant, and get_if answers null when it holds something other
                // than a card. The assertion stops the test before a null is dereferenced.
                const auto* card = std::get_if<CardPtr>(&h.payload);
                ASSERT_TRUE(card && *card);
                EXPECT_EQ(card->get(), middle.get());
            }
        EXPECT_EQ(player->Count(eTimingType::RemoveCard), c.removeCard ? 1 : 0);
    }
}

// The draw loop's form that answers nothing leaves the side as the answering draw does: same hand, piles,
// hooks, counts and notices, card by card, in every way a drawn card can end.
TEST_F(BattlePilesTest, ADrawThatAnswersNothingLeavesWhatTheAnsweringDrawLeaves) {
    struct Case {
        const char* name;
        int inHand;                   // cards already in the hand
        // Functions and not cards: each form builds its own set, so nothing the first form does to
        // a card can reach the second. The lambdas below capture nothing, which lets them convert
        // to plain function pointers.
        std::vector<CardPtr (*)()> pool;  // the draw pile, front first
        bool trigger;
        bool endRoundNow;
        // The length is also the number of draws made, one more than the pile holds in the last
        // case. A full hand still answers true, since a card did leave the pile, while a
        // placeholder and a round that ends now answer false.
        std::vector<bool> answered;   // AddHandCard's answer, draw by draw
    };
    const auto plain = [] { return Card(1); };
    const auto second = [] { return Card(2); };
    const auto toDiscard = [] { return Marked(3, eCardSpeicalType::EnterQiPaiDui); };
    const auto kept = [] { return Marked(4, eCardSpeicalType::BoningUp); };
    const auto placeholder = [] { return Card(-1); };
    const Case cases[] = {
        {"room, hooked", 0, {plain, second}, true, false, {true, true}},
        {"room, quiet", 0, {plain, second}, false, false, {true, true}},
        {"full hand", 10, {plain, kept}, true, false, {true, true}},
        {"marked for the discard pile", 0, {toDiscard, plain}, true, false, {true, true}},
        {"placeholder in the pile", 0, {placeholder, plain}, true, false, {false, true}},
        {"round ends now", 0, {plain, second}, true, true, {false, false}},
        {"piles run out", 0, {plain}, true, false, {true, false}},
    };
    // What a side is left with. Cards are kept as ids, because the two forms hold different
    // objects and their pointers could not match.
    struct Left {
        std::vector<int> hand, pool, discard;
        std::vector<eTimingType> timings;
        int drawn;
        std::vector<std::string> notices;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Left got[2];
        for (int form = 0; form < 2; ++form) {
            // A fresh side for each form, so the hooks and the draw count of the first do not run
            // into the second. The notices sit in the fixture's view and have to be cleared by
            // hand before the draws.
            TestSide* side = MakeSide(true);
            BattleActorModel* sm = side->Model();
            for (int i = 0; i < c.inHand; ++i) sm->AddHandCard(Card(100 + i));
            for (const auto make : c.pool) sm->EnqueueCard(eCardPoolType::Pool, make());
            if (c.endRoundNow) side->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 1, false);
            view->notices.clear();
            const int draws = static_cast<int>(c.answered.size());
            if (form == 0) {
                for (int i = 0; i < draws; ++i) {
                    const size_t poolBefore = sm->GetPoolCard(eCardPoolType::Pool).size();
                    const CardPtr answer = side->AddHandCard(c.trigger, eCardPoolType::Pool);
                    EXPECT_EQ(answer != nullptr, c.answered[static_cast<size_t>(i)]) << "draw " << i;
                    // An answered draw takes exactly one card out of the pile, also when that card
                    // does not stay in the hand.
                    if (answer) {
                        EXPECT_EQ(sm->GetPoolCard(eCardPoolType::Pool).size(), poolBefore - 1);
                    }
                }
            } else {
                side->DrawHandCards(draws, c.trigger, eCardPoolType::Pool);
            }
            got[form] = {Ids(sm->ListHand), Ids(sm->GetPoolCard(eCardPoolType::Pool)),
                         Ids(sm->GetPoolCard(eCardPoolType::Giveup)), side->Timings(), side->drawCardNum, view->notices};
        }
        EXPECT_EQ(got[1].hand, got[0].hand);
        EXPECT_EQ(got[1].pool, got[0].pool);
        EXPECT_EQ(got[1].discard, got[0].discard);
        EXPECT_EQ(got[1].timings, got[0].timings);
        EXPECT_EQ(got[1].drawn, got[0].drawn);
        EXPECT_EQ(got[1].notices, got[0].notices);
    }
}

// A removal that reports an empty hand counts only real cards: an empty slot or a placeholder left behind
// is no card.
TEST_F(BattlePilesTest, AHandOfEmptySlotsAndPlaceholdersHasNoRealCard) {
    struct Case {
        const char* name;
        std::vector<int> left;  // what stays in the hand (0: an empty slot)
        bool real;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"an empty slot", {0}, false},
        {"a placeholder", {-1}, false},
        {"a slot and placeholders", {0, -1, -2}, false},
        {"a real card after them", {0, -1, 5}, true},
        {"a real card first", {6, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->ListHand.clear();
        player->hooks.clear();
        m->AddHandCard(Card(100));
        // Pushed straight into the list, so empty slots and placeholders (negative ids) get in
        // without passing through AddHandCard. Card 100 in front of them is the one removed, with
        // kind 1, which reports an empty hand.
        for (int id : c.left) m->ListHand.push_back(id == 0 ? nullptr : Card(id));
        player->RemoveHandCard(m->ListHand[0], false, 1);
        EXPECT_EQ(player->HaveRealHandCard(), c.real);
        // The hook goes by real cards and not by the length of the list: {0, -1, -2} leaves three
        // slots and still fires it. With {0, -1, 5} the search has to get past two slots to find
        // card 5.
        EXPECT_EQ(player->Count(eTimingType::NoHandCard), c.real ? 0 : 1);
    }
}

TEST_F(BattlePilesTest, FreezingPicksDistinctCandidates) {
    UseScriptedRandom();
    // Once card 100 is frozen, two candidates remain for the 5 asked. The queue names 1 twice
    // before 0, so a repeated pick has to be drawn again and must not count as a second card.
    FillHand(3);
    m->ListHand[0]->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
    random->QueueInts({1, 1, 0});
    player->IceCard(5);
    for (const auto& c : m->ListHand) EXPECT_TRUE(c->HaveBattleSpeicalEffect(eCardSpeicalType::Ice));
    ASSERT_EQ(player->Count(eTimingType::IceCard), 1);
    // The payload is the number newly frozen, 2, and neither the 5 asked for nor the 3 frozen in
    // all. The assertion above makes sure there is a hook to read.
    EXPECT_EQ(std::get<int>(player->hooks.back().payload), 2);
}

}  // namespace
}  // namespace Velmora::Test

namespace Velmora::Test {
namespace {

// Cards whose powers come from template rows: 40 XunHuan, 41 GuYou, 60 HuiFan, 2 plain, 8 charged (XuLi).
class BattlePileEffectsTest : public BattlePilesTest {
protected:
    // Rows 2 and 8 carry the same effect and differ in the card's type, and it is type 8 that
    // makes a card charged. Rows 40, 41 and 60 name their power in effect1.
    void SetUp() override {
        BattlePilesTest::SetUp();
        LoadTplKinds({{eTplType::CardInfo, R"([
              {"id":2,"name":"c2","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
              {"id":8,"name":"c8","type":8,"subType":11,"faction":101,"quality":1,"ap":1},
              {"id":40,"name":"c40","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
              {"id":41,"name":"c41","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
              {"id":60,"name":"c60","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                      {eTplType::GeneralCard, R"([
              {"id":2,"effect1":16,"target1":2,"num1":3},
              {"id":8,"effect1":16,"target1":2,"num1":3},
              {"id":40,"effect1":40,"target1":1},
              {"id":41,"effect1":41,"target1":1},
              {"id":60,"effect1":60,"target1":1}])"}},
                     factory);
    }
    // The battle goes first and the templates after it, so the rows are still loaded while the
    // sides and their cards are torn down.
    void TearDown() override {
        BattlePilesTest::TearDown();
        FreshTplState();
    }
    std::unique_ptr<TplRowFactory> factory;
};

// Charged cards leave the hand from the back, each heard as a removal; the rest keep their order.
TEST_F(BattlePileEffectsTest, ChargedCardsLeaveTheHandFromTheBack) {
    // The hands reach from empty to ten cards. Charged cards sit in front, at the back and in
    // runs, where an erase that shifts the rest could make a walk skip a neighbour.
    const std::vector<std::vector<int>> hands = {
        {}, {2}, {8}, {8, 8}, {2, 8, 2}, {8, 2, 2, 8}, {2, 2, 8, 8, 8, 2}, {8, 8, 2, 8, 2, 2, 2, 8, 8, 2}};
    for (const auto& ids : hands) {
        m->ListHand.clear();
        player->hooks.clear();
        std::vector<int> kept;
        std::vector<JsonCardModel*> goneBackwards;
        for (int id : ids) {
            CardPtr c = Card(id);
            m->AddHandCard(c);
            // Inserted at the front, so the list runs from the last charged card to the first, the
            // order in which the removals must be heard. Pointers are needed because the charged
            // cards share the id 8.
            if (id == 8) goneBackwards.insert(goneBackwards.begin(), c.get());
            else kept.push_back(id);
        }
        player->RemoveXuLiHandCard();
        EXPECT_EQ(Ids(m->ListHand), kept);
        // The recorded payloads still own the cards that left the hand, so the plain pointers
        // gathered here do not dangle.
        std::vector<JsonCardModel*> heard;
        for (const auto& h : player->hooks)
            if (h.timing == eTimingType::RemoveCard) heard.push_back(std::get<CardPtr>(h.payload).get());
        EXPECT_EQ(heard, goneBackwards);
    }
}

TEST_F(BattlePileEffectsTest, CyclingCardIsTheNextDraw) {
    // Without this power on card 40 the rest of the test would prove nothing, so the template row
    // is checked first.
    ASSERT_TRUE(Card(40)->HaveBattleEffect(eCardSpecialPower::XunHuan));
    m->EnqueueCard(eCardPoolType::Pool, Card(2));
    CardPtr cycling = Card(40);
    m->AddHandCard(cycling);
    // Discarding sends the cycling card ahead of card 2, which was already waiting in the draw
    // pile. The next draw must answer the same object, not another card with its id.
    player->GiveUpCard(cycling, true, false);
    EXPECT_EQ(player->AddHandCard(true, eCardPoolType::Pool), cycling);
}

TEST_F(BattlePileEffectsTest, FirstHandTakesGuYouCardsAndReshuffleReturnsHuiFanCards) {
    for (int id : {2, 41, 2, 41}) m->EnqueueCard(eCardPoolType::Pool, Card(id));
    // A hand count of 1 brings one ordinary card; the two GuYou cards enter before it and on top
    // of that number, 2 + 1 = 3. The ordinary cards share an id, so it does not matter which of
    // them is drawn.
    m->SetMaxHandCount(1);
    player->BattleStart();
    EXPECT_EQ(Ids(m->ListHand), (std::vector<int>{41, 41, 2}));
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{2}));

    m->ListHand.clear();
    m->GetPoolCard(eCardPoolType::Pool).clear();
    for (int id : {2, 60}) m->EnqueueCard(eCardPoolType::Giveup, Card(id));
    UseScriptedRandom();
    // Places 0 and 1 rebuild the pile as 2, 60. Card 60 then goes on from the refilled draw pile
    // to the hand.
    random->QueueInts({0, 1});
    player->MoveCardFromGiveUpToPool();
    EXPECT_EQ(Ids(m->ListHand), (std::vector<int>{60}));
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{2}));
}

TEST_F(BattlePileEffectsTest, ReshuffleWithoutAReturningCardKeepsThePileClearedInOrder) {
    // Whether a card of the pile answers or not, the others end in the same order, each cleared, without
    // empty slots or a second copy of a card.
    for (const bool withReturning : {false, true}) {
        m->ListHand.clear();
        m->GetPoolCard(eCardPoolType::Pool).clear();
        CardPtr a = Card(2), b = Card(2), returning = Card(60);
        a->OpExtraUse(2);
        b->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
        CardPile& pool = m->GetPoolCard(eCardPoolType::Pool);
        pool.push_back(a);
        pool.push_back(nullptr);
        if (withReturning) pool.push_back(returning);
        pool.push_back(b);
        pool.push_back(a);
        // The effect is asked for directly, without a reshuffle. The walk that looks for HuiFan
        // cards also tidies the pile: from a, empty, returning, b, a it leaves a, b.
        player->AddHandCardByEffect(static_cast<int>(eCardSpecialPower::HuiFan));
        ASSERT_EQ(pool.size(), 2u) << withReturning;
        EXPECT_EQ(pool.front(), a);
        EXPECT_EQ(*std::next(pool.begin()), b);
        EXPECT_EQ(a->GetExtraUse(), 0);
        EXPECT_FALSE(b->HaveBattleSpeicalEffect(eCardSpeicalType::Ice));
        EXPECT_EQ(Ids(m->ListHand), withReturning ? std::vector<int>{60} : std::vector<int>{}) << withReturning;
    }
}

TEST_F(BattlePileEffectsTest, ReshuffleOntoCardsStillInTheDrawPileClearsThemToo) {
    // With the draw pile empty only the discards are in it; cards still there are cleared and kept once.
    for (const bool poolInUse : {false, true}) {
        m->ListHand.clear();
        m->GetPoolCard(eCardPoolType::Pool).clear();
        m->GetPoolCard(eCardPoolType::Giveup).clear();
        CardPtr a = Card(2), b = Card(2), d = Card(2);
        a->OpExtraUse(2);
        d->OpExtraUse(3);
        CardPile& pool = m->GetPoolCard(eCardPoolType::Pool);
        if (poolInUse)
            for (const CardPtr& x : {a, CardPtr{}, a}) pool.push_back(x);
        m->EnqueueCard(eCardPoolType::Giveup, b);
        m->EnqueueCard(eCardPoolType::Giveup, d);
        UseScriptedRandom();
        // b is placed at 0 and d at 1, so the discards keep their order. They end up behind the
        // card that was still in the draw pile, giving a, b, d.
        random->QueueInts({0, 1});
        player->MoveCardFromGiveUpToPool();
        const std::vector<CardPtr> want = poolInUse ? std::vector<CardPtr>{a, b, d} : std::vector<CardPtr>{b, d};
        EXPECT_EQ(std::vector<CardPtr>(pool.begin(), pool.end()), want) << poolInUse;
        // When a is in neither pile it must stay untouched and keep its 2 extra uses.
        EXPECT_EQ(a->GetExtraUse(), poolInUse ? 0 : 2) << poolInUse;
        EXPECT_EQ(d->GetExtraUse(), 0) << poolInUse;
        EXPECT_TRUE(m->ListHand.empty()) << poolInUse;
    }
}

TEST_F(BattlePileEffectsTest, EnemyHpLossDropsChargedCardsFromTheBack) {
    TestSide* e = enemy[0];
    for (int id : {8, 2, 8}) e->Model()->AddHandCard(Card(id));
    // Losing a single HP is enough to drop both charged cards, each with its own RemoveCard hook;
    // card 2 stays.
    e->CutHp(eHurtType::Normal, 1);
    EXPECT_EQ(Ids(e->Model()->ListHand), (std::vector<int>{2}));
    EXPECT_EQ(e->Count(eTimingType::RemoveCard), 2);
}

}  // namespace
}  // namespace Velmora::Test
