// A conquest boss brings its followers into a battle of the run, through the client's own wiring over the
// shipped content: they are made by the run as enemies of the floor's end battle and fight their rounds.
#include <gtest/gtest.h>

#include <cmath>

#include "ClientHooksReset.h"
#include "WiredRunFixture.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/DreamBattleMng.h"
#include "battle/HeadlessBattleScreen.h"
#include "battle/effects/DealCardPowers101to119.h"
#include "cards/DealPowerResultModel.h"
#include "engine/Files.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/RunDriver.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/BattleEffectModel.h"

namespace Velmora::Test {
namespace {

class ConquestSummonTest : public WiredRunFixture {
protected:
    void SetUp() override { StartWiredWorld(StrongHeroes); }
    void TearDown() override {
        SetBattleScreen(nullptr);
        SetBattleView(nullptr);
        WiredRunFixture::TearDown();
    }
    template <class Done>
    static bool StepUntil(Done done) {
        for (int i = 0; i < 100000 && !done(); ++i) {
            const double due = Engine::Loop::NextDueIn();
            Engine::Loop::Step(std::isfinite(due) ? static_cast<float>(due) : kFrame);
        }
        return done();
    }
    // The player's conquest season: its first type at its first level.
    static void ConquestSeasonRecord() {
        auto c = std::make_shared<ConquestDreamlandModel>();
        c->data = std::make_shared<Json::Value>(Json::Value{{"TypeId", 1}, {"MaxLevel", 0}, {"EndTime", 0}});
        GamePlayerMng::Instance().SetConquestDream(c);
    }

};

TEST_F(ConquestSummonTest, TheBossSummonsItsFollowersWhoJoinTheBattleAndFight) {
    ASSERT_TRUE(EnterSampleRun().entered);
    auto& run = DreamMapMng::Instance();
    ASSERT_TRUE(run.Info);
    // The run is a conquest run of the player's season.
    run.Info->Type(7);
    ConquestSeasonRecord();
    ASSERT_TRUE(run.IsConquest());

    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(5));
    auto screen = HeadlessBattleScreen::Install(std::make_shared<FirstChoicePolicy>());
    auto& battle = DreamBattleMng::Instance();
    // A battle of the floor where one enemy stands alone, as a summoning boss does.
    std::shared_ptr<MapItemData> fight;
    for (const auto& [pos, node] : run.GenTool()->DicMapInfo()) {
        if (!node->Valid || !node->EventData || !node->EventData->BattleInfo) continue;
        int enemies = 0;
        for (int id : node->EventData->BattleInfo->GetNpcIds()) enemies += id > 0 ? 1 : 0;
        if (enemies == 1) {
            fight = node;
            break;
        }
    }
    ASSERT_TRUE(fight);
    ASSERT_TRUE(run.StartBattling(fight));
    DreamMapHooks().StartBattle(fight);
    ASSERT_TRUE(StepUntil([&] { return battle.IsGameState(eBattleState::LeftCtr); }));
    ASSERT_EQ(battle.Right().size(), 1u);
    BattleActorCtr* boss = battle.Right().front().get();
    ASSERT_TRUE(boss && boss->Model());
    const int bossAtk = boss->Model()->Atk;
    const int bossDef = boss->Model()->Def;

    BattleEffectModel power;
    power.SetOpActor(eActorType::Self).SetTriggerTime(eTriggerCondition::Now);
    DealPowerResultModel result(boss);
    DealCardPower111 summon;
    summon.SetReturnResoultModel(&result);
    summon.Init(nullptr, &power, boss);
    summon.Deal();

    // The season's first group (enemies 301 and 302) stands before the boss, with its attack and defence.
    ASSERT_EQ(battle.Right().size(), 3u);
    std::vector<SideRef> followers;
    for (int i = 0; i < 2; ++i) {
        BattleActorCtr* f = battle.Right()[static_cast<size_t>(i)].get();
        ASSERT_TRUE(f && f->Model() && f != boss);
        EXPECT_EQ(f->actorIndex, static_cast<eActorIndex>(i + 1));
        EXPECT_EQ(f->Model()->Atk, bossAtk);
        EXPECT_EQ(f->Model()->Def, bossDef);
        EXPECT_GT(f->Model()->CurHp, 0);
        EXPECT_FALSE(f->GetListHand().empty()) << "a follower draws its hand as it joins";
        followers.push_back(SideRef(f));
    }
    EXPECT_EQ(boss->actorIndex, eActorIndex::Third);
    EXPECT_TRUE(result.DontPlayAnim);

    // Through the enemies' round to the player's next: each follower has played its cards.
    const int round = battle.GetCurRound();
    ASSERT_TRUE(StepUntil([&] {
        return (battle.GetCurRound() > round && battle.IsGameState(eBattleState::LeftCtr)) || battle.BattleIsOver();
    }));
    EXPECT_FALSE(battle.BattleIsOver());
    for (const SideRef& f : followers) {
        ASSERT_TRUE(f.get());
        EXPECT_FALSE(f.get()->GetPlayCards(ePowerArea::All).empty());
    }
}

TEST_F(ConquestSummonTest, TheBossSwapBringsTheNextTeamWhoFights) {
    ASSERT_TRUE(EnterSampleRun().entered);
    auto& run = DreamMapMng::Instance();
    ASSERT_TRUE(run.Info);
    run.Info->Type(7);
    ConquestSeasonRecord();

    Engine::ScopedRandomSource random(std::make_shared<Engine::SeededRandom>(5));
    auto screen = HeadlessBattleScreen::Install(std::make_shared<FirstChoicePolicy>());
    auto& battle = DreamBattleMng::Instance();
    const auto end = run.GetEndPointData();
    ASSERT_TRUE(end && end->EventData && end->EventData->BattleInfo);
    ASSERT_TRUE(run.StartBattling(end));
    DreamMapHooks().StartBattle(end);
    ASSERT_TRUE(StepUntil([&] { return battle.IsGameState(eBattleState::LeftCtr); }));
    ASSERT_FALSE(battle.Right().empty());
    BattleActorCtr* boss = battle.Right().front().get();
    ASSERT_TRUE(boss && boss->Model());
    const SideRef oldBoss(boss);
    const int bossAtk = boss->Model()->Atk;

    BattleEffectModel power;
    power.SetOpActor(eActorType::Self).SetTriggerTime(eTriggerCondition::Now);
    DealPowerResultModel result(boss);
    DealCardPower118 swap;
    swap.SetReturnResoultModel(&result);
    swap.Init(nullptr, &power, boss);
    swap.Deal();

    // The season's next team (one enemy in the third slot of its battle) replaces the whole enemy side.
    ASSERT_EQ(battle.Right().size(), 1u);
    const SideRef fresh = battle.Right().front();
    ASSERT_TRUE(fresh.get() && fresh.get() != boss && fresh.get()->Model());
    EXPECT_EQ(fresh.get()->Model()->Atk, bossAtk);
    EXPECT_EQ(battle.CtrSelect(), fresh.get());
    const int round = battle.GetCurRound();
    ASSERT_TRUE(StepUntil([&] {
        return (battle.GetCurRound() > round && battle.IsGameState(eBattleState::LeftCtr)) || battle.BattleIsOver();
    }));
    EXPECT_FALSE(battle.BattleIsOver());
    EXPECT_EQ(oldBoss.get(), nullptr);
    ASSERT_TRUE(fresh.get());
    EXPECT_FALSE(fresh.get()->GetPlayCards(ePowerArea::All).empty());
}

}  // namespace
}  // namespace Velmora::Test
