#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "templates/TplBuff.h"

namespace Velmora::Test {
namespace {

class BattleSideRoundTest : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        MakeBattle(1);
    }
};

TEST_F(BattleSideRoundTest, ArmourDecayAtRoundStart) {
    player->OpExtraHp(7, true);
    player->SetRetainExtraHpScale(50);
    EXPECT_FALSE(player->StartRound(true));
    EXPECT_EQ(player->GetExtraHp(), 4);
    EXPECT_EQ(player->Count(eTimingType::ExtraHpZero), 0);
    const auto& start = player->hooks.front();
    EXPECT_EQ(start.timing, eTimingType::RoundStart);
    EXPECT_EQ(std::get<std::vector<int>>(start.payload), (std::vector<int>{7, 1}));

    player->hooks.clear();
    player->OpExtraHp(7, true);
    player->SetRetainExtraHpScale(0);
    player->StartRound(true);
    EXPECT_EQ(player->GetExtraHp(), 0);
    EXPECT_EQ(player->Count(eTimingType::ExtraHpZero), 1);
    EXPECT_EQ(player->Count(eTimingType::ExtraHpBreak), 0);

    // The player's first round keeps its armour.
    player->OpExtraHp(7, true);
    player->StartRound(false);
    EXPECT_EQ(player->GetExtraHp(), 7);
}

// A round start reached from another side's round-start hooks carries its own numbers, and whoever hears
// the outer one after it still reads the outer numbers.
TEST_F(BattleSideRoundTest, NestedRoundStartsKeepTheirOwnPayloads) {
    TestSide* e = enemy[0];
    e->OpExtraHp(5, true);
    player->OpExtraHp(9, true);
    bool nested = false;
    e->onHook = [this, &nested](eTimingType t, eActorType s) {
        if (t != eTimingType::RoundStart || s != eActorType::Self || nested) return;
        nested = true;
        player->StartRound(false);
    };
    e->StartRound(true);
    e->onHook = nullptr;
    ASSERT_TRUE(nested);

    using Heard = std::vector<std::pair<eActorType, std::vector<int>>>;
    auto roundStarts = [](const std::vector<HookRecord>& records) {
        Heard out;
        for (const auto& h : records)
            if (h.timing == eTimingType::RoundStart) out.emplace_back(h.source, std::get<std::vector<int>>(h.payload));
        return out;
    };
    // The enemy hears its own start, then the player's (nested), and its part cards its own start after both.
    EXPECT_EQ(roundStarts(e->hooks), (Heard{{eActorType::Self, {5, 1}}, {eActorType::Other, {9, 0}}}));
    EXPECT_EQ(roundStarts(e->partCards), (Heard{{eActorType::Other, {9, 0}}, {eActorType::Self, {5, 1}}}));
    // The player hears its own start, then the enemy's, passed on after the nested one ended.
    EXPECT_EQ(roundStarts(player->hooks), (Heard{{eActorType::Self, {9, 0}}, {eActorType::Other, {5, 1}}}));

    // A later round start at the outer depth writes its own numbers again.
    e->hooks.clear();
    e->OpExtraHp(3, true);
    e->StartRound(false);
    EXPECT_EQ(roundStarts(e->hooks), (Heard{{eActorType::Self, {3, 0}}}));

    // Round starts nested far deeper than any battle goes: the part cards hear each one after those it
    // holds, innermost first, each with its own armour.
    player->partCards.clear();
    player->OpExtraHp(0, true);
    int depth = 0;
    player->onHook = [this, &depth](eTimingType t, eActorType s) {
        if (t != eTimingType::RoundStart || s != eActorType::Self || depth == 11) return;
        ++depth;
        player->OpExtraHp(depth, true);
        player->StartRound(false);
    };
    player->StartRound(false);
    player->onHook = nullptr;
    Heard deep;
    for (int armour = 11; armour >= 0; --armour) deep.push_back({eActorType::Self, {armour, 0}});
    Heard own;
    for (const auto& h : roundStarts(player->partCards))
        if (h.first == eActorType::Self) own.push_back(h);
    EXPECT_EQ(own, deep);
}

TEST_F(BattleSideRoundTest, EndRoundNowSetByTheRoundStartHookSkipsAnEnemyRound) {
    TestSide* e = enemy[0];
    e->onHook = [e](eTimingType t, eActorType s) {
        if (t == eTimingType::RoundStart && s == eActorType::Self) e->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 0, false);
    };
    EXPECT_TRUE(e->StartRound(true));
    EXPECT_EQ(e->endRoundNowCalls, 0);
    e->onHook = nullptr;
    // Already set before the hook: the round ends through its slot.
    EXPECT_TRUE(e->StartRound(true));
    EXPECT_EQ(e->endRoundNowCalls, 1);

    player->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 0, false);
    EXPECT_TRUE(player->StartRound(true));
    EXPECT_EQ(player->endRoundNowCalls, 1);
}

TEST_F(BattleSideRoundTest, ApRefillAtRoundEnd) {
    struct Case {
        int left;
        bool suit;
        int want;
    };
    for (const Case c : {Case{0, false, 5}, Case{3, false, 5}, Case{3, true, 7}, Case{-2, false, 3}}) {
        player->suit62 = c.suit;
        player->Model()->CurAp = c.left;
        player->EndRound(false);
        EXPECT_EQ(player->Model()->CurAp, c.want) << c.left << " " << c.suit;
    }
    TestSide* mp = MakeSide(true, MakeModel(100, 5, eHeroFaction::QiZong));
    mp->Model()->CurAp = 1;
    mp->EndRound(false);
    EXPECT_EQ(mp->Model()->CurAp, 1);
}

// Hands of every size around the few held in place at the round end: the saved card stays, plain cards go
// to the discard pile in hand order, and a temporary card is let go by the time the round end is over.
TEST_F(BattleSideRoundTest, RoundEndDiscardsHandsOfAnySize) {
    auto* m = player->Model();
    m->SetMaxHandCount(0);
    for (const int size : {1, 2, 11, 12, 13, 16, 17, 24}) {
        m->ClearCardInfo();
        std::vector<int> discarded;
        std::weak_ptr<JsonCardModel> temp;
        CardPtr keep;
        for (int i = 0; i < size; ++i) {
            const int id = 100 + i;
            if (i == size / 2) {
                keep = Card(id);
                m->ListHand.push_back(keep);
            } else if (i == size - 1 && size > 2) {
                const CardPtr t = Marked(id, eCardSpeicalType::BoningUp);
                temp = t;
                m->ListHand.push_back(t);
            } else {
                m->ListHand.push_back(Card(id));
                discarded.push_back(id);
            }
        }
        player->EndRoundSaveHand(keep);
        player->EndRound(false);
        EXPECT_EQ(Ids(m->ListHand), (std::vector<int>{keep->Tid})) << size;
        EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), discarded) << size;
        EXPECT_TRUE(temp.expired()) << size;
    }
}

TEST_F(BattleSideRoundTest, RoundEndDiscardPileTakesEachCardOnceAndKeepsItAlive) {
    // A hand card the discard pile already holds, and one card held twice by the hand, after some plain
    // cards: in place (up to the hand limit) and past it.
    auto* m = player->Model();
    m->SetMaxHandCount(0);
    for (const int plain : {0, 3, 10}) {
        m->ClearCardInfo();
        std::vector<int> want{1};
        const CardPtr inPile = Card(1);
        m->EnqueueCard(eCardPoolType::Giveup, inPile);
        std::vector<std::weak_ptr<JsonCardModel>> alive;
        for (int i = 0; i < plain; ++i) {
            const CardPtr c = Card(100 + i);
            alive.push_back(c);
            m->ListHand.push_back(c);
            want.push_back(100 + i);
        }
        {
            const CardPtr twice = Card(2);
            alive.push_back(twice);
            m->ListHand.push_back(inPile);
            m->ListHand.push_back(twice);
            m->ListHand.push_back(twice);
            want.push_back(2);
        }
        player->EndRound(false);
        EXPECT_TRUE(m->ListHand.empty()) << plain;
        EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), want) << plain;
        for (const auto& w : alive) EXPECT_FALSE(w.expired()) << plain;
    }
}

TEST_F(BattleSideRoundTest, HandAtRoundEnd) {
    auto* m = player->Model();
    m->SetMaxHandCount(3);
    for (int id = 1; id <= 5; ++id) m->EnqueueCard(eCardPoolType::Pool, Card(10 + id));
    auto keep = Card(1), temp = Marked(2, eCardSpeicalType::BoningUp), plain = Card(3);
    keep->OpBattlingSpeicalEffect(eCardSpeicalType::Ice, false);
    for (const auto& c : {keep, temp, plain}) m->AddHandCard(c);
    player->EndRoundSaveHand(keep);
    player->EndRound(true);  // extra round pending: 2 fewer
    EXPECT_EQ(Ids(m->ListHand), (std::vector<int>{1, 11}));
    EXPECT_FALSE(keep->HaveBattleSpeicalEffect(eCardSpeicalType::Ice));
    EXPECT_EQ(Ids(m->GetPoolCard(eCardPoolType::Giveup)), (std::vector<int>{3}));
    EXPECT_TRUE(player->listSave.empty());

    // With skill 1430 one fewer; never below 0.
    m->addSkillInfo(1430);
    player->EndRound(true);
    EXPECT_EQ(m->ListHand.size(), 2u);
    m->SetMaxHandCount(0);
    player->EndRound(true);
    EXPECT_TRUE(m->ListHand.empty());

    // A side with a charging card draws nothing.
    m->SetMaxHandCount(2);
    player->SetChargeCard(std::make_shared<ChargeCard>());
    player->EndRound(false);
    EXPECT_TRUE(m->ListHand.empty());
}

TEST_F(BattleSideRoundTest, AttackEndRoutes) {
    TestSide* e = enemy[0];
    e->Model()->SetMaxHandCount(1);
    e->Model()->EnqueueCard(eCardPoolType::Pool, Card(5));
    e->OpSpecialEffect(eBattleSpecialType::ChangePart, 0, false);
    e->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 0, false);
    e->AttackEnd();
    EXPECT_EQ(e->Model()->ListHand.size(), 1u);
    EXPECT_EQ(e->endRoundNowCalls, 0);
    e->OpSpecialEffect(eBattleSpecialType::ChangePart, 0, true);
    e->AttackEnd();
    EXPECT_EQ(e->endRoundNowCalls, 1);
    e->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 0, true);
    e->AttackEnd();
    EXPECT_EQ(e->normalAttackEnds, 1);
}

TEST_F(BattleSideRoundTest, IceSealComesOffOnceAndTheOverlayHidesAnyway) {
    EXPECT_FALSE(player->removeBingFeng());
    Give(player, TplBuff::BingType, TplBuff::BingFen);
    EXPECT_TRUE(player->removeBingFeng());
    // The removed seal leaves the list when the next buff pass ends.
    player->TriggerSelf(eTimingType::Shuffle);
    EXPECT_FALSE(player->removeBingFeng());
}

}  // namespace
}  // namespace Velmora::Test
