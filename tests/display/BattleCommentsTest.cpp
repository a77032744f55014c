// Scrolling comments on the battle panel: one every 5 seconds at 100 units a second, only in the ordinary
// battles of a run in region CN and with at least two comments about the enemies, reused once they land.
#include "BattleScreenKit.h"

#include "core/Config.h"
#include "display/BulletScreenUICtr.h"
#include "templates/TplEnums.h"

namespace Velmora::Test {
namespace {

// The region is global configuration, so it is saved first, switched to CN before Install, and put
// back before the base fixture is torn down.
class BattleCommentsTest : public BattleScreenFixture {
protected:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        region_ = Config::Instance().RegionType;
        Config::Instance().RegionType = eRegionType::CN;
        Install();
    }
    void TearDown() override {
        Config::Instance().RegionType = region_;
        BattleScreenFixture::TearDown();
    }
    // Loads the given comment rows as the only table and returns the panel's comment widget.
    BulletScreenUICtr* Comments(const char* rows) {
        // The comment table alone, in place of the battle's fixture cards.
        comments_.tables = {{eTplType::BulletScreen, rows}};
        BattleDriver::LoadFixtures(comments_);
        return CommentsOf(screen->Panel()->bulletUICtr.get());
    }
    BattleFixtureSet comments_;
    // Heroes 7 and 8 take part in the tests, but hero 9 never does, so its comment must not
    // appear.
    static constexpr const char* kTwoRows =
        R"([{"id": 1, "heroId": 7, "heroName": "", "comment": "好快的剑"},
            {"id": 2, "heroId": 8, "heroName": "", "comment": "小心他的掌法"},
            {"id": 3, "heroId": 9, "heroName": "", "comment": "不在场"}])";
    eRegionType region_ = eRegionType::CN;
};

TEST_F(BattleCommentsTest, ACommentFliesEveryFiveSecondsAtAHundredUnitsASecondAndIsReused) {
    // The path is the text width plus 1236 units, here 264 + 1236.
    EXPECT_FLOAT_EQ(BulletItem::TravelSeconds(264.0f), 15.0f);  // 1500 units in 15 s
    BulletScreenUICtr* comments = Comments(kTwoRows);
    ASSERT_NE(comments, nullptr);
    BattleInitData data(5);
    comments->UpdateHero(&data, {7, 8});
    Step(2);
    EXPECT_TRUE(comments->gameObject()->activeSelf());
    EXPECT_FALSE(comments->goWord->activeSelf()) << "the toggle starts off";
    // The first comment is due at 5 s: nothing at 4.8 s, one at 5.1 s.
    Run(4.8f);
    EXPECT_TRUE(comments->showItem.empty());
    Run(0.3f);
    ASSERT_EQ(comments->showItem.size(), 1u);
    BulletItem* c = comments->showItem[0].get();
    const std::string text = c->texCon->text();
    // Which of the two comments comes first is left open, and so is the height, which only has to
    // lie between -350 and 0.
    EXPECT_TRUE(text == "好快的剑" || text == "小心他的掌法") << text;
    const float w = c->texCon->preferredWidth();
    EXPECT_FLOAT_EQ(c->travel, w + 1236.0f);
    EXPECT_FLOAT_EQ(c->travelSeconds, (w + 1236.0f) / 100.0f);
    const Engine::Vector2 start = c->selfInfo->anchoredPosition();
    EXPECT_LE(start.y, 0.0f);
    EXPECT_GE(start.y, -350.0f);

    // On the hidden layer it moves all the same; switched on, it shows where it is.
    Run(2.0f);
    // The check comes about 2.1 s after the spawn at 5 s, so at 100 units a second the text is
    // near -210. The slack of 15 units allows for frame steps.
    EXPECT_NEAR(c->selfInfo->anchoredPosition().x, -210.0f, 15.0f);
    comments->togBulletScreen->SetIsOn(true);
    EXPECT_TRUE(comments->goWord->activeSelf());
    EXPECT_NEAR(c->selfInfo->anchoredPosition().x, -210.0f, 15.0f);

    // Landed, it is idle and hidden, and the next spawn takes it again.
    Run(c->travelSeconds - 2.0f + 0.1f);
    EXPECT_TRUE(std::find_if(comments->hideItem.begin(), comments->hideItem.end(),
                             [c](const auto& r) { return r.get() == c; }) != comments->hideItem.end());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // Counts flying and idle items together. The next 5 s bring one more spawn, which must take an
    // idle item and leave the sum unchanged.
    const size_t made = comments->showItem.size() + comments->hideItem.size();
    Run(5.0f);
    EXPECT_EQ(comments->showItem.size() + comments->hideItem.size(), made) << "no new object while one is idle";
}

TEST_F(BattleCommentsTest, TheWidgetHidesOutsideAnOrdinaryCnBattleWithTwoComments) {
    struct Case {
        const char* what;
        int npc;
        eRegionType region;
        std::vector<int> heroes;
        // Region and npc are judged inside UpdateHero, so those cases hide at once. Too few
        // comments shows only a little later: hero 10 has no row, so the first case starts visible
        // and is hidden after two steps.
        bool shownAtStart;
    };
    const Case cases[] = {
        {"one matching row", 5, eRegionType::CN, {7, 10}, true},
        {"region TW", 5, eRegionType::TW, {7, 8}, false},
        {"region JP", 5, eRegionType::JP, {7, 8}, false},
        {"npc 0", 0, eRegionType::CN, {7, 8}, false},
        {"npc 100", 100, eRegionType::CN, {7, 8}, false},
    };
    BulletScreenUICtr* comments = Comments(kTwoRows);
    ASSERT_NE(comments, nullptr);
    for (const Case& c : cases) {
        Config::Instance().RegionType = c.region;
        // UpdateHero gets a pointer to this, so it is declared where it lives until the case's
        // last Run.
        BattleInitData data(c.npc);
        // The case before left the widget hidden, so it is shown again first; otherwise a hidden
        // widget would prove nothing.
        comments->showOrHideInfo(true);
        comments->UpdateHero(&data, c.heroes);
        EXPECT_EQ(comments->gameObject()->activeSelf(), c.shownAtStart) << c.what;
        Step(2);
        EXPECT_FALSE(comments->gameObject()->activeSelf()) << c.what;
        // Six seconds pass the 5 s mark at which a comment would have been spawned.
        Run(6.0f);
        EXPECT_TRUE(comments->showItem.empty()) << c.what;
    }
}

TEST_F(BattleCommentsTest, TheNextBattleStartsWithEveryCommentIdleAndHidden) {
    BulletScreenUICtr* comments = Comments(kTwoRows);
    ASSERT_NE(comments, nullptr);
    BattleInitData data(5);
    comments->UpdateHero(&data, {7, 8});
    // Comments start at 5 and 10 s. Each flight covers at least 1236 units and so takes over 12 s,
    // which means that the first is still in the air when the second starts.
    Run(10.2f);
    ASSERT_EQ(comments->showItem.size(), 2u);
    comments->UpdateHero(&data, {7, 8});
    EXPECT_TRUE(comments->showItem.empty());
    ASSERT_EQ(comments->hideItem.size(), 2u);
    for (const auto& c : comments->hideItem) {
        EXPECT_FALSE(c->gameObject()->activeSelf());
        // The animation must be dropped as well, or the old flight would go on moving an item that
        // counts as idle.
        EXPECT_FALSE(c->moveAnim.has_value());
    }
}

}  // namespace
}  // namespace Velmora::Test
