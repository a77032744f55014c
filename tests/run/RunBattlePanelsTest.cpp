// The headless win and loss panels of a run battle: the battle is reported by the run's mode and ended, a
// won node is finished, a lost battle fells the party and ends the run as lost.
#include <gtest/gtest.h>

#include "DreamMapTestKit.h"
#include "battle/BattleHistoryModel.h"
#include "map/MapGenTool.h"
#include "map/MapItemData.h"
#include "map/events/MapEventRun.h"

namespace Velmora::Test {
namespace {

// The win panel's card choice, left without taking a card.
class NoCardChoosers : public IMapEventChoosers {
public:
    int offers = 0;
    void RealShowCardInfo(int, std::int64_t, bool, eMapEventEffectType, const std::string&, bool, CardChosen chosen) override {
        ++offers;
        if (chosen) chosen(nullptr);
    }
};

class RunBattlePanelsTest : public RunCtlFixture {
protected:
    void SetUp() override {
        RunCtlFixture::SetUp();
        MapEventHooks().choosers = choosers;
    }
    void TearDown() override {
        ResetMapEventServices();
        RunCtlFixture::TearDown();
    }
    std::shared_ptr<NoCardChoosers> choosers = std::make_shared<NoCardChoosers>();
    std::shared_ptr<MapItemData> AFight() const {
        for (const auto& [pos, node] : Mng().GenTool()->DicMapInfo())
            if (node->Valid && node->EventData && node->EventData->BattleInfo &&
                node->EventData->Type == eMapEventType::Fighting)
                return node;
        return nullptr;
    }
};

TEST_F(RunBattlePanelsTest, TheBattleIsReportedByTheRunsMode) {
    EnterNormalRun();
    struct Case {
        int type;
        const char* request;  // nullptr: nothing sent
    };
    for (const Case& c : {Case{1, "DreamlandBattleReq"}, Case{2, "DreamlandBattleReq"}, Case{4, "FactionDreamlandBattleReq"},
                          Case{5, "RuneDreamlandBattleReq"}, Case{6, "PeakDreamlandBattleReq"}, Case{7, nullptr}}) {
        SCOPED_TRACE(c.type);
        Mng().Info->Type(c.type);
        Mng().BattleHistory(std::make_shared<BattleHistoryModel>(12));
        Mng().BattleHistory()->AddCard(1, 5);
        for (bool won : {true, false}) {
            sent.clear();
            Mng().ReportBattle(won);
            if (!c.request) {
                EXPECT_TRUE(sent.empty());
                continue;
            }
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].first, c.request);
            EXPECT_EQ(sent[0].second.dump(), std::string(R"({"Result":)") + (won ? "1" : "0") +
                                                 R"(,"History":{"BattleEventId":12,"Rounds":[[],[5]]}})");
        }
    }
}

TEST_F(RunBattlePanelsTest, TheWinPanelReportsAndFinishesTheNode) {
    EnterNormalRun();
    auto fight = AFight();
    ASSERT_TRUE(fight);
    sent.clear();
    Mng().View().OpenBattleWin(fight);
    EXPECT_EQ(fight->EventData->State, eMapEventState::FinishSusNoClick);
    EXPECT_EQ(fight->EventData->FinshCount, 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().first, "DreamlandBattleReq");
    EXPECT_EQ(sent.front().second["Result"], 1);
    EXPECT_EQ(Count("SetDreamlandOpInfoReq"), 1) << "the finished node is saved";
    EXPECT_EQ(choosers->offers, 1) << "a won fight offers its cards first";
}

TEST_F(RunBattlePanelsTest, TheLossPanelFellsThePartyAndEndsTheRunAsLost) {
    EnterNormalRun();
    auto fight = AFight();
    ASSERT_TRUE(fight);
    auto& player = DreamPlayerMng::Instance();
    ASSERT_GT(player.GetCurHp(), 0);
    sent.clear();
    Mng().View().OpenBattleLoser(fight);
    EXPECT_EQ(player.GetCurHp(), 0);
    ASSERT_TRUE(Last("DreamlandBattleReq"));
    EXPECT_EQ((*Last("DreamlandBattleReq"))["Result"], 0);
    ASSERT_TRUE(Last("EndDreamlandReq"));
    EXPECT_EQ((*Last("EndDreamlandReq"))["Win"], false);
    EXPECT_TRUE(Mng().isEnding);
    // The end reply leads a lost normal run to the after-defeat choice, whose neutral answer leaves it.
    Reply("EndDreamlandRes", {{"DreamlandType", 1}, {"Drop", {{"Items", Json::Value::array()}}},
                              {"DreamlandAchieve", Json::Value::array()}, {"LastDreamlandGold", 0}});
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back().first, eSceneType::Game);

    // Outside a run (a teaching battle) the loss is still reported, and no run ends.
    Mng().ClearInfo();
    sent.clear();
    Mng().View().OpenBattleLoser(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "DreamlandBattleReq");
    EXPECT_EQ(sent[0].second["Result"], 0);
}

}  // namespace
}  // namespace Velmora::Test
