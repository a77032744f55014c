#include <gtest/gtest.h>

#include "EnemyTestKit.h"
#include "templates/TplBuff.h"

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
    std::shared_ptr<TellCountingView> counting;
};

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
        for (RightBAC* e : enemies) e->End();
        player->End();
        enemies.clear();
        mng.ClearSides();
        Step();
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
        for (RightBAC* e : enemies) e->End();
        middle->End();
        player->End();
        enemies.clear();
        mng.ClearSides();
        Step();
    }
}

}  // namespace
}  // namespace Velmora::Test
