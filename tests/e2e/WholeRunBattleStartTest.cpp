// The battle start of every battle of a whole run over the shipped content, with the start-up's providers:
// the enemies' feature skills there have no template, and whatever their number the player's battle-start
// rules run once and the player's first round is entered (and counted) once. The cards the player plays
// land in the run's battle history under the round counter.
#include <gtest/gtest.h>

#include <any>
#include <set>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "battle/BattleHistoryModel.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/RightBAC.h"
#include "battle/SkillModel.h"
#include "engine/Files.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/RunDriver.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"

namespace Velmora::Test {
namespace {

struct BattleStartRecord {
    int enemies = 0;
    bool templatedFeatureSkill = false;
    int firstRoundEntries = 0;
    int counterAtFirstRoundEnd = -1;
    int battleStarts = 0;
    int playedRoundsRecorded = 0;  // odd round indices of the history that hold a card
};

class WholeRunBattleStartTest : public EngineFixture {
protected:
    void TearDown() override {
        DreamBattleMng::Instance().stateObserver = nullptr;
        ResetClientHooks();
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        EngineFixture::TearDown();
    }
};

TEST_F(WholeRunBattleStartTest, EachBattleStartsThePlayersFirstRoundOnce) {
    ResetWorld();
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    ResetClientHooks();
    InstallProviders();
    ASSERT_TRUE(LoadContentTemplates(EditedContentSource::Edit(StrongHeroes)));
    auto player = SamplePlayer();
    ASSERT_TRUE(player);
    GamePlayerMng::Instance().Init(player);
    InProcessRunServer server;
    server.Install();
    InstallRunSceneSwitch();
    DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
    DreamMapMng::Instance().Init();

    std::vector<BattleStartRecord> battles;
    // The player's battle start reads the run's automatic card once, before anything else it grants.
    auto autoCard = BattleHooks().GetAutoCard;
    BattleHooks().GetAutoCard = [&battles, autoCard] {
        if (!battles.empty()) ++battles.back().battleStarts;
        return autoCard();
    };
    auto& mng = DreamBattleMng::Instance();
    mng.stateObserver = [&battles, &mng](eBattleState state, const std::any& value) {
        if (state == eBattleState::InitBattle) {
            battles.emplace_back();
            return;
        }
        if (battles.empty()) return;
        BattleStartRecord& b = battles.back();
        if (state == eBattleState::LeftBattleStart) {
            b.enemies = static_cast<int>(mng.Right().size());
            for (const auto& ref : mng.Right())
                if (auto* enemy = dynamic_cast<RightBAC*>(ref.get()))
                    if (SkillModel* first = enemy->getFirstFeatureSkill(); first && first->TplGen())
                        b.templatedFeatureSkill = true;
        }
        const bool* flag = std::any_cast<bool>(&value);
        if (state == eBattleState::LeftStartRound && flag && *flag) ++b.firstRoundEntries;
        // The counter while the player's first round is on (the battle may end in it).
        if ((state == eBattleState::LeftEndRound || state == eBattleState::BattleResult) && b.counterAtFirstRoundEnd < 0)
            b.counterAtFirstRoundEnd = mng.GetCurRound();
        if (state == eBattleState::BattleResult)
            if (const auto history = DreamMapMng::Instance().BattleHistory(); history && history->Rounds)
                for (size_t r = 1; r < history->Rounds->size(); r += 2)
                    b.playedRoundsRecorded += !(*history->Rounds)[r].empty();
    };

    RunSetup setup;
    setup.request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
    setup.seed = 1;
    setup.pump = [&server] { return server.Pump(); };
    const RunOutcome out = RunDriver::Play(setup);
    ASSERT_TRUE(out.entered);
    ASSERT_EQ(static_cast<int>(battles.size()), out.battles);
    std::set<int> groups;
    for (size_t i = 0; i < battles.size(); ++i) {
        const BattleStartRecord& b = battles[i];
        SCOPED_TRACE("battle " + std::to_string(i + 1) + " with " + std::to_string(b.enemies) + " enemies");
        EXPECT_FALSE(b.templatedFeatureSkill) << "the shipped enemies' feature skills have no template";
        EXPECT_EQ(b.battleStarts, 1);
        EXPECT_EQ(b.firstRoundEntries, 1);
        EXPECT_EQ(b.counterAtFirstRoundEnd, 1);
        EXPECT_GT(b.playedRoundsRecorded, 0);
        groups.insert(b.enemies);
    }
    // The run meets two and three enemies at once, where the first rounds were entered two and three times.
    EXPECT_TRUE(groups.count(2) && groups.count(3)) << "groups met: " << groups.size();
}

}  // namespace
}  // namespace Velmora::Test
