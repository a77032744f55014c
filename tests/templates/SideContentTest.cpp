// The shipped sample of the side tables loads without a warning or error line, and its rows agree with
// each other.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "templates/TplAvatar.h"
#include "templates/TplCommerce.h"
#include "templates/TplGuide.h"
#include "templates/TplMeridian.h"
#include "templates/TplRegister.h"
#include "templates/TplRobot.h"
#include "templates/TplSect.h"
#include "templates/TplSideModes.h"
#include "templates/TplSideServices.h"
#include "templates/TplTool.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

using Test::ContentTplSource;
using Test::FreshTplState;
using Test::RunTplLoading;

// Each test gets its own full load of the content files, limited to the row classes registered for
// the side tables, and setup fails on any line logged at warning level or above. The tests then
// check that tables have rows, that ids and parallel lists fit together, and that a few rows
// produce exact texts. The factory has to be filled before the loading starts, and teardown resets
// the shared state for whichever test comes next.
class SideContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshTplState();
        RegisterTplRowsSide(factory);
        std::vector<Engine::LogLine> lines;
        // A fatal failure here makes GoogleTest skip the test body, so the tests may rely on a
        // finished load.
        ASSERT_TRUE(RunTplLoading(ContentTplSource(), &factory, 300, nullptr, &lines));
        for (const auto& line : lines)
            if (line.level >= Engine::LogLevel::Warning) ADD_FAILURE() << line.text;
    }
    void TearDown() override { FreshTplState(); }
    TplRowFactory factory;
};

TEST_F(SideContentTest, EveryKindHasRows) {
    for (eTplType kind : TplLoadOrder()) {
        // Kinds whose row class was not registered cannot have rows in this load, so they are
        // passed over.
        if (!factory.Find(kind)) continue;
        EXPECT_FALSE(TplTool::Instance().GetTplDatas(kind)->empty()) << TplKindName(kind);
    }
}

TEST_F(SideContentTest, RowsNameRowsThatExist) {
    // Watches the lookups below as well as the rows: the last line of the test demands that none
    // of them logged a warning.
    Engine::LogCapture capture;
    for (auto& c : TplTool::GetTpls<::TplConquest>(eTplType::Conquest)) {
        EXPECT_TRUE(::TplEventBattle::GetTpl(c->bossTeam)) << c->id;
        for (int team : c->bossOtherTeam) EXPECT_TRUE(::TplEventBattle::GetTpl(team)) << c->id;
        // Parts count from 1 and number one more than the other teams, so two other teams give
        // parts 1, 2 and 3, each needing a boss.
        for (int part = 1; part <= static_cast<int>(c->bossOtherTeam.size()) + 1; ++part)
            EXPECT_NE(c->GetBoss(part), 0) << c->id << " part " << part;
        // The three lists are parallel: entry i of each describes the same random event, so their
        // lengths must match.
        EXPECT_EQ(c->randomEvent.EventIds.size(), c->randomEvent.Weights.size());
        EXPECT_EQ(c->randomEvent.EventIds.size(), c->randomEvent.MinNums.size());
    }
    for (auto& s : TplTool::GetTpls<TplSectTreasure1>(eTplType::SectTreasure1))
        EXPECT_TRUE(TplSectTreasure::GetTpl(s->treasureId)) << s->id;
    for (auto& s : TplTool::GetTpls<TplSectTreasure2>(eTplType::SectTreasure2))
        EXPECT_TRUE(TplSectTreasure::GetTpl(s->treasureId)) << s->id;
    for (auto& a : TplTool::GetTpls<TplAvatar>(eTplType::Avatar)) {
        for (size_t i = 0; i < a->link.size(); ++i)
            if (a->link[i] != 0) {
                EXPECT_TRUE(a->GetAvatarLinks(static_cast<int>(i))) << a->id;
            }
        EXPECT_NE(a->GetFaceName(), "");
    }
    for (auto& m : TplTool::GetTpls<TplMeridianAwakening>(eTplType::MeridianAwakening)) {
        int index = TplMeridianAwakening::GetSeniorMaiIndex(m->id);
        EXPECT_TRUE(index >= 0 && index < TplMeridianAwakening::MeridianMaxCount) << m->id;
        for (int pre : m->lastAcupoint) EXPECT_TRUE(TplMeridianAwakening::GetTpl(pre)) << m->id;
        // Each advance step needs its own cost and its own property entry, so both lists are as
        // long as advanceNum.
        EXPECT_EQ(m->advanceConsume.size(), static_cast<size_t>(m->advanceNum)) << m->id;
        EXPECT_EQ(m->advanceProp.size(), static_cast<size_t>(m->advanceNum)) << m->id;
    }
    for (eTplType kind : TplLoadOrder()) {
        // Picks tables by row class name, so any kind that uses TplTutorial is covered without
        // being listed here.
        if (TplRowClassName(kind) != "TplTutorial") continue;
        auto rows = TplTool::GetTpls<TplTutorial>(kind);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->id, static_cast<int>(i) + 1) << TplKindName(kind);  // consecutive steps from 1
            // Only steps of type 4 open a dialog; dialogId is not checked for the others.
            if (rows[i]->type == 4) {
                EXPECT_TRUE(TplTool::GetTpl<TplDialog>(eTplType::Dialog, rows[i]->dialogId));
            }
        }
    }
    for (auto& d : TplTool::GetTpls<TplDialog>(eTplType::Dialog))
        for (int next : {d->result1, d->result2, d->result3})
            if (next != 0) {
                EXPECT_TRUE(TplTool::GetTpl<TplDialog>(eTplType::Dialog, next)) << d->id;
            }
    for (auto& v : TplTool::GetTpls<TplVip>(eTplType::Vip)) EXPECT_GE(v->level, 0);
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(TplSevenDay::GetTpl(day)) << day;
    EXPECT_TRUE(TplTutorialEvent::GetTpl(TplTutorialEvent::BingHuoId));
    EXPECT_EQ(capture.CountAtLeast(Engine::LogLevel::Warning), 0u);
}

// The expected texts are tied to the shipped rows, so editing those rows or the colour tags means
// updating them here.
TEST_F(SideContentTest, SampleTexts) {
    EXPECT_EQ(TplSectTreasure1::GetTpl(101, 1)->GetDesc(), "名望等级达到2的队伍气血+50");
    EXPECT_EQ(TplSectMystery::GetTpl(1)->GetDreamName(), "少林秘境");
    EXPECT_EQ(TplRobotSkill::GetTpl(9)->GetDesc(1), "造成<color=#06742BFF>120</color>点伤害");
    EXPECT_EQ(TplRobotProp::GetTpl(1)->GetTalengDesc(1, true), "攻击提高<color=#BC0303FF>5%</color>");
    EXPECT_EQ(TplTopup::GetTpl(2)->GetYuanbao(), 30);
    // Set midway on purpose: the GetYuanbao check above ran under the setup's region, and only the
    // two lines below see SG.
    TplSideHooks().Region = [] { return eRegionType::SG; };
    EXPECT_EQ(TplGiftPack::GetTpl(2)->GetYuanbao(), 30);
    EXPECT_EQ(TplTopup::GetPriceTag(), "$");
}

}  // namespace
}  // namespace Velmora
