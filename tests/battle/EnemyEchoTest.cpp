#include <gtest/gtest.h>

#include "EnemyTestKit.h"
#include "cards/CardModel.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"

namespace Velmora::Test {
namespace {

// Counts how often the player's hand is told to redraw its numbers.
class TellCountingView : public RecordingBattleView {
public:
    int tells = 0;
    void UpdateCardNumInfo() override { ++tells; }
};

// Plain enemies hear most of the player's points with nothing to do; each still moves the selection as
// its own dispatch does (back where it was, or to an enemy with taunt) and tells the screen once.
class EnemyEchoTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        counting = std::make_shared<TellCountingView>();
        SetBattleView(counting);
    }
    // A reacting enemy of the test kit, standing in the enemy list at `at`.
    TestSide* Reacting(size_t at) {
        TestSide* side = MakeSide(false);
        side->actorIndex = static_cast<eActorIndex>(at + 1);
        auto& right = DreamBattleMng::Instance().Right();
        right.insert(right.begin() + static_cast<std::ptrdiff_t>(at), SideRef(side));
        return side;
    }
    // Ends a case's battle (its enemies, a reacting side if any, the player) so the next case starts anew.
    void EndEnemyBattle(BattleActorCtr* reacting = nullptr) {
        for (RightBAC* e : enemies) e->End();
        if (reacting) reacting->End();
        player->End();
        enemies.clear();
        DreamBattleMng::Instance().ClearSides();
        Step();
    }
    std::shared_ptr<TellCountingView> counting;
};

// A hand card that counts the points it is timed at.
class TimedCard : public CardModel {
public:
    using CardModel::CardModel;
    void TimingCard(const CardTimingInfo&) override { ++timed; }
    int timed = 0;
};

// An enemy's hand card answers a point of its own timing and target, told as the opponent's point of the
// player's side or as an ally's point of another enemy; told with the other source, it does not.
class EnemyHandEchoTest : public EnemyEchoTest {
protected:
    // Rows 7801 and 7802: cards timed at a shuffle of the opponent and of an ally.
    std::map<eTplType, std::string> ExtraKinds() override {
        std::string rows = GeneralRows();
        rows.pop_back();
        rows += R"(,{"id":7801,"name":"on their shuffle","timing":19,"timingTarget":2},
            {"id":7802,"name":"on an ally's shuffle","timing":19,"timingTarget":5},
            {"id":7803,"name":"on its own shuffle","timing":19,"timingTarget":1}])";
        return {{eTplType::GeneralCard, rows}};
    }
};

TEST_F(EnemyHandEchoTest, AHandCardAnswersThePointOfItsTargetReachedByTheEcho) {
    struct Case {
        const char* name;
        int row;
        bool playerTells;  // else the second enemy tells its own point
        int timed;
    };
    const Case cases[] = {{"the opponent's card, the player's point", 7801, true, 1},
                          {"the opponent's card, an ally's point", 7801, false, 0},
                          {"an ally's card, an ally's point", 7802, false, 1},
                          {"an ally's card, the player's point", 7802, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEnemyBattle(2);
        auto card = std::make_shared<TimedCard>(c.row);
        enemies[0]->Model()->AddHandCard(card);
        if (c.playerTells) player->TriggerSelf(eTimingType::Shuffle);
        else enemies[1]->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(card->timed, c.timed);
        // The card stays in the hand: the next point finds it again.
        if (c.playerTells) player->TriggerSelf(eTimingType::Shuffle);
        else enemies[1]->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(card->timed, 2 * c.timed);
        EndEnemyBattle();
    }
}

// Allies that hear an enemy's point with nothing to do only move the selection; a reacting ally after
// them still finds the rest of the list as it was when the point was told: an ally it takes off the list
// hears the point, one it ends does not.
TEST_F(EnemyHandEchoTest, QuietAlliesBeforeAReactingOneLeaveItTheListAsItWas) {
    struct Case {
        const char* name;
        bool endIt;  // the reacting ally ends the last enemy, else takes it off the list
        int timed;   // what the last enemy's card answers
        int tells;   // times the screen is told
    };
    const Case cases[] = {{"the last taken off the list", false, 1, 7}, {"the last ended", true, 0, 5}};
    auto& mng = DreamBattleMng::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEnemyBattle(3);
        TestSide* middle = Reacting(2);  // the list: enemies[0], enemies[1], middle, enemies[2]
        RightBAC* last = enemies[2];
        auto card = std::make_shared<TimedCard>(7802);
        last->Model()->AddHandCard(card);
        middle->onHook = [&](eTimingType t, eActorType s) {
            if (t != eTimingType::Shuffle || s != eActorType::Ally) return;
            std::erase(mng.Right(), SideRef(last));
            if (c.endIt) last->End();
        };
        mng.SetCtrSelect(enemies[0]);
        counting->tells = 0;
        enemies[1]->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(middle->Count(eTimingType::Shuffle), 1);
        EXPECT_EQ(card->timed, c.timed);
        EXPECT_EQ(mng.CtrSelect(), enemies[0]);
        EXPECT_EQ(counting->tells, c.tells);
        EndEnemyBattle(middle);
    }
}

// The player's side told a point of any source and asked to pass it on: the enemies hear it with the
// source turned (its own as the opponent's and back; an ally's stays an ally's). Heard as its own, each
// enemy passes it on to its allies in turn. A card of the first enemy counts what reaches it.
TEST_F(EnemyHandEchoTest, ThePlayersPointOfAnySourceReachesTheEnemiesWithTheSourceTurned) {
    struct Case {
        const char* name;
        eActorType source;
        int timedOther, timedAlly, timedSelf;  // rows 7801, 7802, 7803
        int tells;  // a quiet enemy tells the screen once, one that hears it with a card twice
    };
    const Case cases[] = {{"its own point", eActorType::Self, 1, 0, 0, 3},
                          {"an opponent's point", eActorType::Other, 0, 1, 1, 7},
                          {"an ally's point", eActorType::Ally, 0, 1, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEnemyBattle(2);
        std::vector<std::shared_ptr<TimedCard>> cards;
        for (int row : {7801, 7802, 7803}) {
            cards.push_back(std::make_shared<TimedCard>(row));
            enemies[0]->Model()->AddHandCard(cards.back());
        }
        counting->tells = 0;
        player->Trigger(eTimingType::Shuffle, c.source, {}, true, nullptr, nullptr, true);
        EXPECT_EQ(cards[0]->timed, c.timedOther);
        EXPECT_EQ(cards[1]->timed, c.timedAlly);
        EXPECT_EQ(cards[2]->timed, c.timedSelf);
        EXPECT_EQ(counting->tells, c.tells);
        // The same point again finds the same cards and tells the screen as often.
        player->Trigger(eTimingType::Shuffle, c.source, {}, true, nullptr, nullptr, true);
        EXPECT_EQ(cards[0]->timed, 2 * c.timedOther);
        EXPECT_EQ(cards[1]->timed, 2 * c.timedAlly);
        EXPECT_EQ(cards[2]->timed, 2 * c.timedSelf);
        EXPECT_EQ(counting->tells, 2 * c.tells);
        EndEnemyBattle();
    }
}

// A side of the enemy's kind standing as the player's side passes its own point on to the enemies as the
// opponent's, as the player's side does: the enemy class itself and a side that answers it is no user's.
TEST_F(EnemyHandEchoTest, AnEnemyKindStandingAsThePlayersSidePassesItsPointToTheEnemies) {
    struct Case {
        const char* name;
        bool enemyClass;  // else a recording side that answers it is no user's
    };
    const Case cases[] = {{"the enemy class", true}, {"a side of the enemy's kind", false}};
    auto& mng = DreamBattleMng::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEnemyBattle(2);
        BattleActorCtr* standIn = nullptr;
        if (c.enemyClass) {
            auto* go = Engine::GameObject::Create("ActorCtr_standin");
            auto* e = go->AddComponent<RightBAC>();
            e->Init(MakeModel(), eActorIndex::First);
            standIn = e;
        } else {
            standIn = MakeSide(false);
        }
        mng.SetLeft(standIn);
        std::vector<std::shared_ptr<TimedCard>> cards;
        for (RightBAC* e : enemies) {
            cards.push_back(std::make_shared<TimedCard>(7801));
            e->Model()->AddHandCard(cards.back());
        }
        standIn->TriggerSelf(eTimingType::Shuffle);
        for (const auto& card : cards) EXPECT_EQ(card->timed, 1);
        EndEnemyBattle(standIn);
    }
}

// A card row first noted while a point is on its way (its table loaded by a side that reacts to it) is
// answered by a hand card of an enemy reached after that side, told as the opponent's point of the
// player's side or as an ally's point; an enemy reached before it has heard the point already. Each case
// has a timing no other row of these tests has, so the row is new when the reacting side loads it.
TEST_F(EnemyEchoTest, ARowNotedOnThePointsWayIsAnsweredByTheEnemiesReachedAfter) {
    struct Case {
        const char* name;
        eTimingType timing;
        bool playerTells;  // else the first enemy tells its own point
        int holder;        // the enemy given the card: 0 the first, 1 the last
        int timed;
    };
    const Case cases[] = {{"the player's point, reached after", eTimingType::ChargeCard, true, 0, 1},
                          {"the player's point, reached before", eTimingType::ZhaoHuan, true, 1, 0},
                          {"an ally's point, reached after", eTimingType::LastHeroRealDead, false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eActorType target = c.playerTells ? eActorType::Other : eActorType::Ally;
        ASSERT_FALSE(TplGeneralCard::SomeRowTimes(c.timing, target));
        MakeEnemyBattle(2);
        TestSide* middle = Reacting(1);  // the list: enemies[0], middle, enemies[1]
        std::shared_ptr<TimedCard> card;
        middle->onHook = [&](eTimingType t, eActorType) {
            if (t != c.timing || card) return;
            std::string rows = GeneralRows();
            rows.pop_back();
            rows += R"(,{"id":7901,"name":"late","timing":)" + std::to_string(static_cast<int>(c.timing)) +
                    R"(,"timingTarget":)" + std::to_string(static_cast<int>(target)) + "}]";
            LoadTplKinds({{eTplType::Skill, "[]"},
                          {eTplType::GeneralCard, rows},
                          {eTplType::CardInfo, CardRows()},
                          {eTplType::Buff, BuffRows()},
                          {eTplType::Npc, NpcRows()},
                          {eTplType::NpcCards, NpcCardRows()}},
                         factory);
            card = std::make_shared<TimedCard>(7901);
            enemies[static_cast<size_t>(c.holder)]->Model()->AddHandCard(card);
        };
        if (c.playerTells) player->TriggerSelf(c.timing);
        else enemies[0]->TriggerSelf(c.timing);
        EXPECT_EQ(middle->Count(c.timing), 1);
        ASSERT_TRUE(card);
        EXPECT_TRUE(TplGeneralCard::SomeRowTimes(c.timing, target));
        EXPECT_EQ(card->timed, c.timed);
        EndEnemyBattle(middle);
    }
}

// Each side that hears the point tells the screen once, and a reacting one (here one with a buff) twice:
// when it takes the selection and when it gives it back.
TEST_F(EnemyEchoTest, QuietEnemiesKeepTheSelectionOrTakeItToTaunt) {
    struct Case {
        const char* name;
        int taunted;   // enemy index with taunt, -1 for none
        int selected;  // enemy index selected before the points
        int expected;  // enemy index selected after each point
        int playerPointTells, enemyPointTells;
    };
    const Case cases[] = {{"no taunt, first selected", -1, 0, 0, 3, 4},
                          {"no taunt, last selected", -1, 2, 2, 3, 4},
                          {"taunt on the last", 2, 0, 2, 4, 3},
                          {"taunt on the first", 0, 1, 0, 3, 4}};
    auto& mng = DreamBattleMng::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEnemyBattle(3);
        if (c.taunted >= 0) Give(enemies[static_cast<size_t>(c.taunted)], TplBuff::ChaoFengType, 3600);
        mng.SetCtrSelect(enemies[static_cast<size_t>(c.selected)]);
        counting->tells = 0;
        player->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(mng.CtrSelect(), enemies[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(counting->tells, c.playerPointTells);
        // An enemy's own point: it takes the selection, its allies hear it, then it gives it back.
        counting->tells = 0;
        enemies[1]->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(mng.CtrSelect(), enemies[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(counting->tells, c.enemyPointTells);
        EndEnemyBattle();
    }
}

// An enemy that reacts between quiet ones may change where they take the selection: the quiet ones after
// it look again instead of repeating the move of the ones before it.
TEST_F(EnemyEchoTest, AReactingEnemyBetweenQuietOnesIsSeenByTheNextOnes) {
    struct Case {
        const char* name;
        bool tauntItself;  // else it selects the first enemy
        int expected;      // 0: the first enemy, 1: the reacting one
    };
    const Case cases[] = {{"it takes taunt", true, 1}, {"it selects the first", false, 0}};
    auto& mng = DreamBattleMng::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEnemyBattle(2);
        TestSide* middle = Reacting(1);  // the list: enemies[0], middle, enemies[1]; walked last to first
        int hookTells = 0;  // what storing the buff tells, or the selection set by the hook
        middle->onHook = [&](eTimingType t, eActorType) {
            if (t != eTimingType::Shuffle) return;
            const int before = counting->tells;
            if (c.tauntItself) Give(middle, TplBuff::ChaoFengType, 3600);
            else mng.SetCtrSelect(enemies[0]);
            hookTells = counting->tells - before;
        };
        mng.SetCtrSelect(enemies[1]);
        counting->tells = 0;
        player->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(middle->Count(eTimingType::Shuffle), 1);
        EXPECT_EQ(mng.CtrSelect(), c.expected == 1 ? static_cast<BattleActorCtr*>(middle) : enemies[0]);
        // The first quiet one, the reacting one taking the selection, the other quiet one; and the
        // reacting one giving it back where it still holds it.
        EXPECT_EQ(counting->tells - hookTells, c.tauntItself ? 4 : 3);
        EndEnemyBattle(middle);
    }
}

}  // namespace
// A side of a class made from the enemy's is dispatched as an enemy, with every pass called: it holds the
// selection while its passes run and gives it back after, and its own point reaches the player's side as
// the opponent's. Told by its own answer, not by its type object.
TEST_F(EnemyEchoTest, AClassMadeFromTheEnemySideIsDispatchedAsAnEnemy) {
    struct PartRecordingEnemy : RightBAC {
        std::vector<eActorType> sources;
        std::vector<BattleActorCtr*> selected;  // the selection while its part cards' pass runs
        void PartCardTimming(eTimingType, eActorType s, const HookPayload&, TriggerInfoList*) override {
            sources.push_back(s);
            selected.push_back(DreamBattleMng::Instance().CtrSelect());
        }
    };
    struct Case {
        const char* name;
        bool playerTells;  // else the made side tells its own point
        eActorType heardAs;
        int playerHears;   // times the player's side hears the point as the opponent's
    };
    const Case cases[] = {{"the player's point", true, eActorType::Other, 0},
                          {"its own point", false, eActorType::Self, 1}};
    auto& mng = DreamBattleMng::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEnemyBattle(1);
        auto* go = Engine::GameObject::Create("ActorCtr_made");
        auto* made = go->AddComponent<PartRecordingEnemy>();
        made->Init(MakeModel(), eActorIndex::Second);
        mng.Right().push_back(SideRef(made));
        mng.SetCtrSelect(enemies[0]);
        player->hooks.clear();
        if (c.playerTells) player->TriggerSelf(eTimingType::Shuffle);
        else made->TriggerSelf(eTimingType::Shuffle);
        EXPECT_EQ(made->sources, std::vector<eActorType>{c.heardAs});
        EXPECT_EQ(made->selected, std::vector<BattleActorCtr*>{made});
        EXPECT_EQ(mng.CtrSelect(), enemies[0]);
        int heard = 0;
        for (const HookRecord& h : player->hooks) heard += h.timing == eTimingType::Shuffle && h.source == eActorType::Other;
        EXPECT_EQ(heard, c.playerHears);
        EndEnemyBattle(made);
    }
}

}  // namespace Velmora::Test
