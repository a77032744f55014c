/*
 * Checks the plain data of a battle: the history written as JSON, the trigger records, the
 * start-up settings and the model that holds one side's cards, flags and HP. The history tests
 * edit the public Rounds between AddCard calls and expect the next call to bring back what was
 * recorded. The model tests follow cards from InitCard into the draw pile, then on to the hand or
 * the discard pile, comparing ids for order and pointers for identity. Decks built from ids need
 * their templates in CardLoadMng first, and tests that depend on a draw put in a random source
 * with known answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "BattleTestKit.h"
#include "battle/BattleHistoryModel.h"
#include "battle/BattleInitData.h"
#include "battle/TriggerInfo.h"
#include "cards/CardLoadMng.h"

namespace Velmora::Test {
namespace {

// AddCard takes a round index and a card id, and fills skipped rounds with empty lists so that the
// position in Rounds equals the round number. Cards in rounds 1 and 3 therefore leave [] at 0 and
// 2. Before the first card Rounds is unset, which is written as null and not as an empty array.
TEST(BattleHistoryModelTest, RoundsJsonAndNullBeforeTheFirstCard) {
    BattleHistoryModel h(7);
    EXPECT_EQ(h.ToJsonText(), R"({"BattleEventId":7,"Rounds":null})");
    h.AddCard(1, 1);
    h.AddCard(1, 2);
    h.AddCard(3, 3);
    EXPECT_EQ(h.ToJsonText(), R"({"BattleEventId":7,"Rounds":[[],[1,2],[],[3]]})");

    BattleHistoryModel fresh(1);
    fresh.AddCard(3, 44);
    ASSERT_TRUE(fresh.Rounds.has_value());
    EXPECT_EQ(*fresh.Rounds, (std::vector<std::vector<int>>{{}, {}, {}, {44}}));

    BattleHistoryModel read(0);
    ASSERT_TRUE(read.FromJsonText(R"({"BattleEventId":9,"Rounds":[[5]]})"));
    // Adding goes on from the rounds that were read: round 0 keeps its 5, round 1 is padded and 6
    // lands in round 2.
    read.AddCard(2, 6);
    EXPECT_EQ(read.ToJsonText(), R"({"BattleEventId":9,"Rounds":[[5],[],[6]]})");
    // Valid JSON of the wrong shape is refused, and the refusal must leave the earlier id in
    // place.
    EXPECT_FALSE(read.FromJsonText("[1,2]"));
    EXPECT_EQ(read.BattleEventId, 9);
}

// The written rounds follow the recorded list: edited from outside, they are made again at the next card.
TEST(BattleHistoryModelTest, TheWrittenRoundsFollowTheListAfterAnOutsideEdit) {
    using Rounds = std::vector<std::vector<int>>;
    struct Case {
        const char* what;
        // An empty optional means that the case makes no edit. It does not clear Rounds; that is
        // tried separately below.
        std::optional<Rounds> edit;
    };
    const Case cases[] = {{"left alone", std::nullopt}, {"replaced", Rounds{{9}}}, {"a round added", Rounds{{}, {1}, {2}}},
                          {"a card changed", Rounds{{}, {7}}}};
    for (const Case& c : cases) {
        BattleHistoryModel h(3);
        h.AddCard(1, 1);
        if (c.edit) h.Rounds = c.edit;
        h.AddCard(1, 2);
        h.AddCard(2, 5);
        ASSERT_TRUE(h.Rounds.has_value()) << c.what;
        // The expectation is the same for each case because the AddCard calls alone decide the
        // result. In "replaced", Rounds is {{9}} before the second card, yet afterwards it holds
        // round 1 with both 1 and 2 and no trace of the 9.
        EXPECT_EQ(*h.Rounds, (Rounds{{}, {1, 2}, {5}})) << c.what;
    }
    BattleHistoryModel cleared(4);
    cleared.AddCard(0, 8);
    cleared.Rounds.reset();
    cleared.AddCard(0, 9);
    EXPECT_EQ(cleared.ToJsonText(), R"({"BattleEventId":4,"Rounds":[[8,9]]})");
}

// A card changed in place (the same number of cards) is found wherever it sits in its round.
TEST(BattleHistoryModelTest, TheWrittenRoundsFollowTheListAfterAnInPlaceEdit) {
    using Rounds = std::vector<std::vector<int>>;
    // The edits give {9,2,3}, {1,9,3} and {1,2,9} in turn. Round and card counts stay as they
    // were, so a check that compared only sizes, or only the last card, would miss some of them.
    for (size_t at = 0; at < 3; ++at) {
        BattleHistoryModel h(5);
        h.AddCard(1, 1);
        h.AddCard(1, 2);
        h.AddCard(1, 3);
        (*h.Rounds)[1][at] = 9;
        h.AddCard(2, 5);
        EXPECT_EQ(*h.Rounds, (Rounds{{}, {1, 2, 3}, {5}})) << "card " << at;
    }
}

// Changes the history is not told of one by one (a round kept from a mutable access and changed after the
// next card, the rounds moved out, rounds moved in whose part is kept and changed) still leave the written
// rounds following the list at the next card.
TEST(BattleHistoryModelTest, TheWrittenRoundsFollowTheListAfterAChangeMadeLater) {
    using Rounds = std::vector<std::vector<int>>;
    // Both variables are declared outside the cases because the first step of a case sets them and
    // the second step, one card later, writes through the pointer. The history sees no access to
    // Rounds at the moment of that write.
    std::vector<int>* kept = nullptr;
    std::optional<Rounds> outside;
    struct Case {
        const char* what;
        std::function<void(BattleHistoryModel&)> first;   // after the first card
        std::function<void(BattleHistoryModel&)> second;  // after the second
    };
    const Case cases[] = {
        {"a round kept and changed", [&](BattleHistoryModel& h) { kept = &(*h.Rounds)[1]; },
         [&](BattleHistoryModel&) { kept->push_back(7); }},
        {"the rounds moved out", [](BattleHistoryModel&) {},
         [](BattleHistoryModel& h) { const RecordedRounds taken = std::move(h.Rounds); }},
        {"rounds moved in, a part kept and changed",
         [&](BattleHistoryModel& h) {
             outside = Rounds{{}, {1}};
             kept = &(*outside)[1];
             // The pointer is taken before the move, so after it the test still has a way into a
             // round that the history now holds.
             h.Rounds = std::move(outside);
         },
         [&](BattleHistoryModel&) { kept->push_back(8); }},
    };
    for (const Case& c : cases) {
        BattleHistoryModel h(6);
        h.AddCard(1, 1);
        c.first(h);
        h.AddCard(1, 2);
        c.second(h);
        // This is the call that has to notice the change. In the first case round 1 reads {1,2,7}
        // just before it, and the 7 must be gone when round 2 is added.
        h.AddCard(2, 5);
        ASSERT_TRUE(h.Rounds.has_value()) << c.what;
        EXPECT_EQ(*h.Rounds, (Rounds{{}, {1, 2}, {5}})) << c.what;
        EXPECT_EQ(h.ToJsonText(), R"({"BattleEventId":6,"Rounds":[[],[1,2],[5]]})") << c.what;
    }
}

// HaveTrigger answers true when no entry matches, the reverse of what its name suggests, and a
// null list counts as having no match. Type, key and text all take part: 3/17 matches the stored
// entry, while 3/18, or 3/17 with the text "x", does not.
TEST(TriggerInfoTest, HaveTriggerAndGetTrigger) {
    EXPECT_TRUE(TriggerInfo::HaveTrigger(nullptr, 3, 17));
    TriggerInfoList list{TriggerInfo(3, 17)};
    EXPECT_FALSE(TriggerInfo::HaveTrigger(&list, 3, 17));
    EXPECT_TRUE(TriggerInfo::HaveTrigger(&list, 3, 17, "x"));
    EXPECT_TRUE(TriggerInfo::HaveTrigger(&list, 3, 18));
    // A miss comes back as a record with -1 in both fields, so callers test the fields and not a
    // pointer.
    const TriggerInfo none = TriggerInfo::GetTrigger(&list, 5, 1);
    EXPECT_EQ(none.triggerType, -1);
    EXPECT_EQ(none.keyId, -1);
    EXPECT_EQ(TriggerInfo::GetTrigger(&list, 3, 17).keyId, 17);
}

// The animation setters append, and null entries count: two single calls give 2, and a list of one
// makes 3. SetRightActor replaces, so the single actor set last leaves a list of 1 and not 3. Each
// setter returns the object, which is what allows the chained calls.
TEST(BattleInitDataTest, BuildersAppendOrReplace) {
    BattleInitData d(12);
    EXPECT_TRUE(d.titleName.empty());
    EXPECT_TRUE(d.LeftHeroCtr.empty());
    EXPECT_FALSE(d.RightActor);
    d.SetRightAnim(nullptr).SetRightAnim(nullptr);
    EXPECT_EQ(d.RightHeroCtr.size(), 2u);
    d.SetRightAnims({{nullptr, nullptr}});
    EXPECT_EQ(d.RightHeroCtr.size(), 3u);
    auto a = std::make_shared<BattleActorModel>("a", eHeroFaction::ZhongLi, 1);
    auto b = std::make_shared<BattleActorModel>("b", eHeroFaction::ZhongLi, 1);
    d.SetRightActor(std::vector<BattleActorModelPtr>{a, b}).SetRightActor(a);
    ASSERT_EQ(d.RightActor->size(), 1u);
    d.SetTutor("t", "tip");
    EXPECT_EQ(d.tips, "tip");
    EXPECT_EQ(d.npcid, 12);
}

class BattleActorModelTest : public BattleSideFixture {};

// A card already in the pile is not added again and keeps its place, so 1, 2, 1 gives {1,2}.
// EnqueueCardOnFirst then puts 3 at the front, the end from which DequeueCard takes.
TEST_F(BattleActorModelTest, PileOrderAndDuplicates) {
    BattleActorModel m("m", eHeroFaction::ZhongLi, 1);
    auto a = Card(1), b = Card(2), c = Card(3);
    m.EnqueueCard(eCardPoolType::Pool, a);
    m.EnqueueCard(eCardPoolType::Pool, b);
    m.EnqueueCard(eCardPoolType::Pool, a);
    m.EnqueueCardOnFirst(eCardPoolType::Pool, c);
    EXPECT_EQ(Ids(m.GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(m.DequeueCard(eCardPoolType::Pool), c);

    auto temp = Marked(9, eCardSpeicalType::BoningUp);
    m.EnqueueCard(eCardPoolType::Giveup, temp);
    // The discard pile refuses a card with this mark, while the draw pile accepts it: two cards
    // are left after the draw above, and this one makes three. The refusal is also why the later
    // draw from the discard pile finds it empty and returns null.
    EXPECT_EQ(m.GetPoolCardCount(eCardPoolType::Giveup), 0);
    m.EnqueueCard(eCardPoolType::Pool, temp);
    EXPECT_EQ(m.GetPoolCardCount(eCardPoolType::Pool), 3);
    EXPECT_EQ(m.DequeueCard(eCardPoolType::Giveup), nullptr);
}

TEST_F(BattleActorModelTest, RangeInsertNeverLastAndTypeDrawUnderRemoveType) {
    UseScriptedRandom();
    BattleActorModel m("m", eHeroFaction::ZhongLi, 1);
    auto a = Card(1);
    m.EnqueueCard(eCardPoolType::Pool, a);
    // The queued 0 is the insert position, so card 2 goes in front of card 1.
    random->QueueInt(0);
    m.EnqueueCardRange(eCardPoolType::Pool, Card(2));
    EXPECT_EQ(Ids(m.GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{2, 1}));

    // With this flag set, asking for type 1 yields nothing and leaves the pile whole, while type 0
    // still draws. The queued 1 picks the second card of {2,1}, card 1, and takes it out of the
    // pile.
    m.OpSpeicalEffect(eBattleSpecialType::IsRemoveType, 0, false);
    EXPECT_EQ(m.GetOneHandCardByType(1, eCardPoolType::Pool), nullptr);
    EXPECT_EQ(m.GetPoolCardCount(eCardPoolType::Pool), 2);
    random->QueueInt(1);
    EXPECT_EQ(m.GetOneHandCardByType(0, eCardPoolType::Pool)->Tid, 1);
    EXPECT_EQ(Ids(m.GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{2}));
}

// The last argument of OpSpeicalEffect chooses between setting (false) and removing (true).
// Setting a flag that is already there keeps the first value, so 3 survives the 5. Once removed,
// the flag reads 0, and a value outside the enum is simply reported as not set.
TEST_F(BattleActorModelTest, FlagsAndScales) {
    BattleActorModel m("m", eHeroFaction::ZhongLi, 1);
    m.OpSpeicalEffect(eBattleSpecialType::SuckBlock, 3, false);
    m.OpSpeicalEffect(eBattleSpecialType::SuckBlock, 5, false);
    EXPECT_EQ(m.GetSpecialEffect(eBattleSpecialType::SuckBlock), 3);
    m.OpSpeicalEffect(eBattleSpecialType::SuckBlock, 0, true);
    EXPECT_FALSE(m.HaveSpeicalEffect(eBattleSpecialType::SuckBlock));
    EXPECT_EQ(m.GetSpecialEffect(eBattleSpecialType::SuckBlock), 0);
    EXPECT_FALSE(m.HaveSpeicalEffect(static_cast<eBattleSpecialType>(99)));

    m.SetHpInfo(101);
    m.AddMaxHpScale(0.5f);
    // Half of 101 on top gives 151.5, which ends as 152, where cutting off the fraction would give
    // 151. Current HP rises together with the maximum.
    EXPECT_EQ(m.MaxHp, 152);
    EXPECT_EQ(m.CurHp, 152);
    m.SetHpInfo(50, 100);
    EXPECT_TRUE(m.CurHpLesstham(0.6f));
    // The comparison is strict: 50 of 100 is below 0.6 but not below 0.5.
    EXPECT_FALSE(m.CurHpLesstham(0.5f));
    EXPECT_EQ(BattleActorModel::GetHaveLevelNum(9, 10), 9);
    EXPECT_EQ(BattleActorModel::GetHaveLevelNum(9, 1), 0);
}

TEST_F(BattleActorModelTest, EnemyDeckKeepsTemplateOrderAndTruncatesTheStar) {
    // InitCard builds cards from the templates registered here. Id 99 has none, so it is skipped
    // in the piles but stays in listCards, hence three cards against four ids.
    for (int id : {5, 6, 7}) CardLoadMng::Instance().dicAllCard[id] = std::make_shared<CardModel>(id);
    BattleActorModel m("m", eHeroFaction::ZhongLi, 1);
    m.InitCard(std::vector<int>{5, 6, 99, 7}, 1, 2.7f, 0);
    EXPECT_EQ(Ids(m.GetPoolCard(eCardPoolType::Pool)), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(m.listCards.size(), 4u);
    for (const auto& c : m.cardsTemp) {
        EXPECT_EQ(c->Star, 2);
        EXPECT_FALSE(c->GetHaveLevel());
    }
    m.InitCard(std::vector<int>{5}, 1, 0.5f, 0);
    // A star below one is raised to 1, whereas plain truncation of 0.5 would give 0.
    EXPECT_EQ(m.cardsTemp.front()->Star, 1);

    // Every roll even: level 4 allows 3 x 3 / 9 = 1 upgrade, level 10 all three.
    struct EvenRolls : Engine::RandomSource {
        // With a lower bound of 0 the answer is 2 for a span above 2, and otherwise 0. Both are
        // even and stay below the upper bound.
        int Range(int a, int b) override { return b - a > 2 ? a + 2 : a; }
        float Range(float a, float) override { return a; }
        float Value() override { return 0.0f; }
    };
    Engine::ScopedRandomSource even(std::make_shared<EvenRolls>());
    m.InitCard(std::vector<int>{5, 6, 7}, 4, 1.0f, 0);
    EXPECT_EQ(m.cardsTemp[0]->GetHaveLevel() + m.cardsTemp[1]->GetHaveLevel() + m.cardsTemp[2]->GetHaveLevel(), 1);
    EXPECT_TRUE(m.cardsTemp[0]->GetHaveLevel());
    m.InitCard(std::vector<int>{5, 6, 7}, 10, 1.0f, 0);
    for (const auto& c : m.cardsTemp) EXPECT_TRUE(c->GetHaveLevel());
}

// InitCard must throw away the earlier hand and both piles whichever way the deck is given, so
// each case starts with one old card in each of the three places.
TEST_F(BattleActorModelTest, ANewDeckReplacesTheLastPilesAndHand) {
    for (int id : {5, 6, 7}) CardLoadMng::Instance().dicAllCard[id] = std::make_shared<CardModel>(id);
    auto run5 = std::make_shared<CardModel>(5), run6 = std::make_shared<CardModel>(6);
    const struct {
        const char* name;
        std::function<void(BattleActorModel&)> build;
        size_t cards;
        std::vector<int> listCards;  // the id list the model keeps after
    } cases[] = {
        {"ids", [](BattleActorModel& m) { m.InitCard(std::vector<int>{5, 6, 5, 99, 7}, 1, 1.0f, 0); }, 4, {5, 6, 5, 99, 7}},
        {"ids from its own list",
         [](BattleActorModel& m) {
             // The argument is the model's own listCards, the member that InitCard also sets. The
             // outcome has to be the same as for a separate list, with the ids neither lost nor
             // doubled.
             m.listCards = {7, 6, 7};
             m.InitCard(m.listCards, 1, 1.0f, 0);
         },
         3, {7, 6, 7}},
        {"run cards", [&](BattleActorModel& m) { m.InitCard({run5, nullptr, run6, run5}); }, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleActorModel m("m", eHeroFaction::ZhongLi, 1);
        auto oldHand = Card(1), oldPool = Card(2), oldGiveup = Card(3);
        m.AddHandCard(oldHand);
        m.EnqueueCard(eCardPoolType::Pool, oldPool);
        m.EnqueueCard(eCardPoolType::Giveup, oldGiveup);
        c.build(m);
        ASSERT_EQ(m.cardsTemp.size(), c.cards);
        EXPECT_TRUE(m.ListHand.empty());
        EXPECT_EQ(m.GetPoolCardCount(eCardPoolType::Giveup), 0);
        // The draw pile is the deck, card for card, each a copy of its own.
        const CardPile& pool = m.GetPoolCard(eCardPoolType::Pool);
        ASSERT_EQ(pool.size(), m.cardsTemp.size());
        for (size_t i = 0; i < pool.size(); ++i) {
            // Pointers are compared, not ids: the pile and cardsTemp share the same objects. Two
            // cards made from the same id, like the two 5s, must still be separate objects, and
            // run cards are copied so that changes made in battle do not reach the originals.
            EXPECT_EQ(pool.begin()[i], m.cardsTemp[i]);
            for (size_t j = 0; j < i; ++j) EXPECT_NE(m.cardsTemp[j], m.cardsTemp[i]);
            for (const CardPtr& old : {oldHand, oldPool, oldGiveup, CardPtr(run5), CardPtr(run6)})
                EXPECT_NE(m.cardsTemp[i], old);
        }
        EXPECT_EQ(m.listCards, c.listCards);
        // Drawing still takes the deck from the front, and discards are held once.
        const CardPtr first = m.DequeueCard(eCardPoolType::Pool);
        EXPECT_EQ(first, m.cardsTemp.front());
        m.EnqueueCard(eCardPoolType::Giveup, first);
        m.EnqueueCard(eCardPoolType::Giveup, first);
        EXPECT_EQ(m.GetPoolCardCount(eCardPoolType::Giveup), 1);
    }
}

TEST_F(BattleActorModelTest, AModelLetsGoOfItsCardsWhereverTheyLie) {
    for (int id : {5, 6, 7}) CardLoadMng::Instance().dicAllCard[id] = std::make_shared<CardModel>(id);
    // Weak pointers watch the cards without keeping them alive. One card lies in the hand, one in
    // the discard pile and one in the draw pile when the block ends, so a reference held in any of
    // these places would show up as a card that has not expired.
    std::vector<std::weak_ptr<JsonCardModel>> cards;
    {
        BattleActorModel m("m", eHeroFaction::ZhongLi, 1);
        m.InitCard(std::vector<int>{5, 6, 7}, 1, 1.0f, 0);
        for (const auto& c : m.cardsTemp) cards.push_back(c);
        m.AddHandCard(m.DequeueCard(eCardPoolType::Pool));
        m.EnqueueCard(eCardPoolType::Giveup, m.DequeueCard(eCardPoolType::Pool));
        // Copying a model copies the pointers and not the cards, so the cards may go only when
        // both models are gone.
        BattleActorModel copy = m;
        EXPECT_EQ(copy.cardsTemp, m.cardsTemp);
    }
    // Without this check the loop below would pass on an empty list.
    ASSERT_EQ(cards.size(), 3u);
    for (const auto& c : cards) EXPECT_TRUE(c.expired());
}

TEST_F(BattleActorModelTest, EndEmptiesTheModel) {
    BattleActorModel m("m", eHeroFaction::ZhongLi, 1);
    m.addSkillInfo(17);
    m.skills.front()->use = true;
    SkillModel* s = m.skills.front().get();
    // End empties the skill list. This second owner keeps the skill alive, so that the raw pointer
    // can still be read to see that its use flag was cleared.
    auto keep = m.skills.front();
    m.AddHandCard(Card(1));
    m.OpSpeicalEffect(eBattleSpecialType::NoFire, 0, false);
    m.End();
    EXPECT_TRUE(m.isEnd);
    EXPECT_FALSE(s->use);
    EXPECT_TRUE(m.skills.empty());
    EXPECT_TRUE(m.ListHand.empty());
    EXPECT_FALSE(m.HaveSpeicalEffect(eBattleSpecialType::NoFire));
}

}  // namespace
}  // namespace Velmora::Test
