// The end-of-run screen built from its shipped template: the scores and their total, the goal pages of
// seven, the goods page under a win or loss title, the reveal timings, and the finish that empties the
// stored run before the continuation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/AppServices.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Template.h"
#include "engine/ui/UI.h"
#include "items/ItemsInstall.h"
#include "map/MapBattteInfo.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/RunRecords.h"
#include "runui/EndDreamlandUICtr.h"
#include "runui/RunPagesInstall.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplDream.h"
#include "templates/TplMap.h"

namespace Velmora::Test {
namespace {

// Drives the end-of-run panel through its pages with simulated time. SetUp readies content,
// components and a stored map half for run type 1; Build makes the panel and Open enters it with a
// callback that records the finish in the fixture. A test then alternates Reveal, which lets a
// page's animation end, with BtnSureClick, which moves from scores to goals to goods, passing over
// a page that has no content, and finally calls the callback. Build must come before Open, and
// StoreScores before Open when real scores are wanted.
class EndOfRunScreenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetAppServices();
        // Needs the content folder set above. A fatal failure here ends SetUp, and gtest then
        // skips the test body.
        ASSERT_TRUE(LoadContentTemplates());
        Engine::RegisterUiComponents();
        InstallRunPages();
        RegisterItemsComponents();
        for (const char* b : {"common/sprite", "unlesslogin/prefab", "unlesslogin/sprite/common", "dreamandgame/prefab"})
            Engine::AssetBundles::Load(b);
        auto player = SamplePlayer();
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        map = std::make_shared<CacheDreamlandMapData>();
        map->dreamlandType = 1;
        map->dreamlandId = 1;
        // Gives the finish a map half to empty. The player half is stored only by StoreScores, so
        // other tests open the panel without one.
        GamePlayerMng::Instance().SetDreamlandMap("{\"dreamlandType\":1}", 1);
    }
    void TearDown() override {
        ResetAppServices();
        EngineFixture::TearDown();
    }
    // Returns null if the bundle, template, object or component is missing, so each test asserts
    // the result before using it. Init runs here, by hand, ahead of any Enter.
    EndDreamlandUICtr* Build() {
        auto bundle = Engine::AssetBundles::Load("dreamandgame/prefab");
        auto tpl = bundle ? bundle->LoadAsset<Engine::ObjectTemplate>("EndDreamlandUICtr") : nullptr;
        if (!tpl) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(*tpl);
        auto* panel = go ? go->GetComponent<EndDreamlandUICtr>() : nullptr;
        if (panel) panel->Init();
        return panel;
    }
    void Open(EndDreamlandUICtr& p, const JosnDreamlandReward& reward, bool win, const EndDreamlandUICtr::Events& events) {
        p.Enter({map, EndDreamlandUICtr::SureFn([this](std::shared_ptr<CacheDreamlandMapData> m) {
                     ++finished;
                     finishedMap = m;
                     // Read inside the callback, because a check made after Enter or the click
                     // returned could not tell whether the halves were emptied before or after the
                     // continuation ran. Either half still present makes it true.
                     storedAtFinish = GamePlayerMng::Instance().GetDreamlandPlayer(1) != nullptr ||
                                      GamePlayerMng::Instance().GetDreamlandMap(1) != nullptr;
                 }),
                 reward, win, events, 12, false});
    }
    // Lets the reveal run to its end.
    void Reveal() { AdvanceSeconds(4.0f); }
    // A missing label yields "-", so a comparison fails with a readable value instead of
    // dereferencing null.
    static std::string Btn(EndDreamlandUICtr& p) { return p.texBtnInfo ? p.texBtnInfo->text() : "-"; }
    // Makes n goals with distinct ids and a target of 5 each: Goals(10) has ids 900 to 909.
    static EndDreamlandUICtr::Events Goals(int n) {
        EndDreamlandUICtr::Events out;
        for (int i = 0; i < n; ++i) {
            auto e = std::make_shared<TplDreamlandEvent>();
            e->id = 900 + i;
            e->num = 5;
            out.push_back(e);
        }
        return out;
    }
    // A stored player half whose categories score 10, 5, 4, 0, 15, 10, 30 and 20.
    void StoreScores() {
        CacheDreamlandPlayerData half;
        half.star = 1;
        half.baseInfo.dicEventCount.Set(1, 5);
        half.listWin.push_back(std::make_shared<MapBattteInfo>(MapBattteInfo().SetEventType(eMapEventType::Fighting).SetLevel(5)));
        half.listWin.push_back(std::make_shared<MapBattteInfo>(MapBattteInfo().SetEventType(eMapEventType::MainHero).SetLevel(2)));
        half.extraCards.resize(3);
        half.equips.resize(2);
        half.baseInfo.GetGold = 300;
        half.baseInfo.GetFood = 20;
        // Goes through the JSON text, as a saved run would, under type 1 to match the map's
        // dreamlandType.
        GamePlayerMng::Instance().SetDreamlandPlayer(half.ToJsonText(), 1);
    }

    std::shared_ptr<CacheDreamlandMapData> map;
    int finished = 0;
    // Starts true so that a callback that never ran cannot pass for one that found the halves
    // emptied.
    bool storedAtFinish = true;
    std::shared_ptr<CacheDreamlandMapData> finishedMap;
};

// The total is 10 + 5 + 4 + 0 + 15 + 10 + 30 + 20 = 94, in the last of nine rows. No time is
// advanced: the texts are set on entering, and the reveal only changes how they appear.
TEST_F(EndOfRunScreenTest, TheTotalRowSumsTheEightCategories) {
    StoreScores();
    auto* p = Build();
    ASSERT_TRUE(p);
    ASSERT_EQ(p->scores.size(), 9u);
    Open(*p, {}, true, {});
    const std::vector<std::string> want = {"10分", "5分", "4分", "0分", "15分", "10分", "30分", "20分", "94分"};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(p->scores[i]->texScore->text(), want[i]) << i;
    EXPECT_EQ(p->scores[8]->texName->text(), "总分");
    EXPECT_EQ(Btn(*p), "确定");
}

// With no player half stored, the total must come out as zero and not fail on the null half.
TEST_F(EndOfRunScreenTest, WithoutAStoredHalfEveryRowShowsNought) {
    auto* p = Build();
    ASSERT_TRUE(p);
    Open(*p, {}, true, {});
    EXPECT_EQ(p->scores[8]->texScore->text(), "0分");
}

TEST_F(EndOfRunScreenTest, TheScoresAreRevealedRowByRowThenTheTotal) {
    auto* p = Build();
    ASSERT_TRUE(p);
    Open(*p, {}, true, {});
    EXPECT_FALSE(p->btnSure->gameObject()->activeSelf()) << "no leaving before the reveal ends";
    AdvanceSeconds(0.1f);
    EXPECT_EQ(p->scores[0]->texName->color().a, 0.0f);
    // Now at 0.4 s, row 0 is 0.25 s into its 0.4 s fade, so its alpha must lie strictly between 0
    // and 1.
    AdvanceSeconds(0.3f);  // row 0 began at 0.15 s, fading in over 0.4 s
    EXPECT_GT(p->scores[0]->texName->color().a, 0.0f);
    EXPECT_LT(p->scores[0]->texName->color().a, 1.0f);
    Reveal();
    EXPECT_TRUE(p->btnSure->gameObject()->activeSelf());
    EXPECT_EQ(p->scores[8]->texName->color().a, 1.0f);
    EXPECT_FLOAT_EQ(p->fadeTimr, 1.0f) << "the total's timings stay until a goals page";
    EXPECT_FLOAT_EQ(p->betweenTimer, 0.6f);
    EXPECT_FLOAT_EQ(p->content->localPosition().y, 240.0f);
}

TEST_F(EndOfRunScreenTest, TenGoalsMakeTwoPagesSevenMakeOne) {
    for (int n : {10, 7}) {
        SCOPED_TRACE(n);
        // Both rounds share one fixture, so the count from the ten-goal round must not carry over.
        finished = 0;
        auto* p = Build();
        ASSERT_TRUE(p);
        Open(*p, {}, true, Goals(n));
        Reveal();
        p->BtnSureClick();
        EXPECT_EQ(p->curInfo, 2);
        int shown = 0;
        // Counts active rows, not the list's size: on the second page of ten goals only 10 - 7 = 3
        // may show, so rows left from the first page must be hidden.
        for (auto& e : p->events) shown += e->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 7);
        // Entering the goals page replaces the 1.0 s fade left by the total row.
        EXPECT_FLOAT_EQ(p->fadeTimr, 0.4f);
        if (n == 10) {
            EXPECT_EQ(Btn(*p), "下一页");
            Reveal();
            p->BtnSureClick();
            shown = 0;
            for (auto& e : p->events) shown += e->gameObject()->activeSelf() ? 1 : 0;
            EXPECT_EQ(shown, 3);
        }
        EXPECT_EQ(Btn(*p), "确定");
        Reveal();
        p->BtnSureClick();
        EXPECT_EQ(finished, 1) << "no goods: the screen finishes";
    }
}

TEST_F(EndOfRunScreenTest, AGoalsBarFillsToItsProgressAfterItsRowFadedIn) {
    auto* p = Build();
    ASSERT_TRUE(p);
    auto goal = Goals(1);
    Open(*p, {}, true, goal);
    Reveal();
    p->BtnSureClick();
    auto& row = *p->events[0];
    // Set directly so the result doesn't depend on run data: 3 of 5 should end at a fill of 0.6.
    row.progress = {3, 5};
    row.UpdateProgress(0.0f);
    row.DoAnim(true, 0.4f);
    AdvanceSeconds(0.3f);
    EXPECT_EQ(row.texProgress->text(), "0/5") << "the bar waits for the fade";
    AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(row.imgSlider->fillAmount(), 0.6f);
    EXPECT_EQ(row.texProgress->text(), "3/5");
}

TEST_F(EndOfRunScreenTest, ALostRunWithGoodsShowsTheLoserTitleAndRebirth) {
    auto* p = Build();
    ASSERT_TRUE(p);
    JosnDreamlandReward reward;
    reward.Items = std::vector<std::shared_ptr<JsonItemModel>>{std::make_shared<JsonItemModel>(1, 3)};
    Open(*p, reward, false, {});
    Reveal();
    // With no goals, the first click goes straight from the scores to the goods page; only the
    // second finishes.
    p->BtnSureClick();
    EXPECT_EQ(p->curInfo, 3);
    EXPECT_EQ(Btn(*p), "重生");
    EXPECT_FALSE(p->titleWinner->activeSelf());
    EXPECT_TRUE(p->titleLoser->activeSelf());
    EXPECT_EQ(p->goods.size(), 1u);
    EXPECT_EQ(finished, 0);
    p->BtnSureClick();
    EXPECT_EQ(finished, 1) << "the button still finishes";
}

TEST_F(EndOfRunScreenTest, TheFinishEmptiesBothStoredHalvesBeforeTheContinuation) {
    StoreScores();
    auto* p = Build();
    ASSERT_TRUE(p);
    // Calls Enter directly because Open always passes false for the last argument, the skip flag.
    // With it true, the callback runs during Enter, with no reveal or click.
    p->Enter({map, EndDreamlandUICtr::SureFn([this](std::shared_ptr<CacheDreamlandMapData> m) {
                  ++finished;
                  finishedMap = m;
                  storedAtFinish = GamePlayerMng::Instance().GetDreamlandPlayer(1) != nullptr ||
                                   GamePlayerMng::Instance().GetDreamlandMap(1) != nullptr;
              }),
              JosnDreamlandReward{}, true, EndDreamlandUICtr::Events{}, 0, true});
    EXPECT_EQ(finished, 1) << "the skip flag finishes at once";
    EXPECT_FALSE(storedAtFinish);
    EXPECT_EQ(finishedMap, map);
}

}  // namespace
}  // namespace Velmora::Test
