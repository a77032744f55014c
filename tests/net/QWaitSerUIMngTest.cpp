// The wait overlay over the engine's objects, with its template from the shipped content.
#include <gtest/gtest.h>

#include "engine/Delay.h"
#include "engine/Files.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "net/NetSettings.h"
#include "net/QWaitSerUIMng.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {
namespace {

// Each test gets a canvas tagged "uiParent" that already holds one panel, so the overlay has a
// parent to attach to and a sibling to be ordered against. The overlay is reached through a static
// Instance(), so its UI is exchanged through SetUI rather than by building a new object.
class QWaitSerUIMngTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NetSettings::Reset();
        ui = std::make_shared<HeadlessWaitOverlayUI>(VELMORA_CONTENT_DIR "/bundles/common/prefab");
        QWaitSerUIMng::SetUI(ui);
        uiRoot = Engine::GameObject::CreateUI("Canvas");
        uiRoot->SetTag("uiParent");
        Engine::GameObject::CreateUI("HomePanel", uiRoot->transform());
    }
    // The engine side is torn down while the headless UI is still installed. SetUI(nullptr) then
    // detaches it, so the overlay does not carry this test's UI into the next one.
    void TearDown() override {
        EngineFixture::TearDown();
        QWaitSerUIMng::SetUI(nullptr);
        NetSettings::Reset();
    }
    QWaitSerUIMng& overlay() { return QWaitSerUIMng::Instance(); }

    std::shared_ptr<HeadlessWaitOverlayUI> ui;
    Engine::GameObject* uiRoot = nullptr;
};

TEST_F(QWaitSerUIMngTest, BuiltOnFirstShowUnderTheUIRootAndDrawnOnTop) {
    // The frame names are filled in by the build, so the list is empty until the first Show.
    EXPECT_TRUE(overlay().GetLoadingSpr().empty());
    overlay().Show(true, true);
    Engine::GameObject* root = overlay().root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform()->parent(), uiRoot->transform());
    // HomePanel holds index 0, so the overlay must land at index 1, the last of two children;
    // later siblings are drawn over earlier ones.
    EXPECT_EQ(root->transform()->GetSiblingIndex(), uiRoot->transform()->childCount() - 1);
    EXPECT_EQ(ui->text(), "请稍候……");
    ASSERT_EQ(overlay().GetLoadingSpr().size(), 22u);
    EXPECT_EQ(overlay().GetLoadingSpr().front(), "rotate0");
    EXPECT_EQ(overlay().GetLoadingSpr().back(), "rotate21");
    EXPECT_EQ(ui->spinnerStarts(), 1);
    EXPECT_TRUE(overlay().IsGroupVisible());
    EXPECT_TRUE(overlay().IsImageVisible());

    // A panel opened later goes below it again when the overlay is shown again.
    Engine::GameObject::CreateUI("ShopPanel", uiRoot->transform());
    overlay().Show(true, true);
    EXPECT_EQ(root->transform()->GetSiblingIndex(), uiRoot->transform()->childCount() - 1);
    EXPECT_EQ(ui->spinnerStarts(), 1);  // built once
    // Both Shows restart the animation, including the one that built it, while the start count
    // stays at 1.
    EXPECT_EQ(ui->spinnerRestarts(), 2);
}

TEST_F(QWaitSerUIMngTest, TheGroupShowsAfterTwoSecondsOfGameTime) {
    overlay().Show(false, true);
    EXPECT_TRUE(overlay().IsShown());
    EXPECT_FALSE(overlay().IsGroupVisible());
    // The two steps bracket the delay: 1.9 s is just short of two seconds, and 1.9 + 0.2 = 2.1 s
    // is just past it.
    AdvanceSeconds(1.9f);
    EXPECT_FALSE(overlay().IsGroupVisible());
    AdvanceSeconds(0.2f);
    EXPECT_TRUE(overlay().IsGroupVisible());
    EXPECT_TRUE(overlay().IsImageVisible());
}

TEST_F(QWaitSerUIMngTest, TheTimeScaleAppliesToTheReveal) {
    Engine::Time::SetTimeScale(0.5f);
    overlay().Show(false, true);
    // At half speed 3.0 s of advance make 1.5 s of game time; 1.1 s more bring it to 2.05 s, past
    // the delay.
    AdvanceSeconds(3.0f);
    EXPECT_FALSE(overlay().IsGroupVisible());
    AdvanceSeconds(1.1f);
    EXPECT_TRUE(overlay().IsGroupVisible());
}

TEST_F(QWaitSerUIMngTest, HideWithinTwoSecondsCancelsTheRevealForGood) {
    overlay().Show(false, true);
    AdvanceSeconds(1.0f);
    overlay().Hide();
    EXPECT_FALSE(overlay().IsShown());
    AdvanceSeconds(5.0f);
    EXPECT_FALSE(overlay().IsGroupVisible());
    ASSERT_NE(overlay().root(), nullptr);
    // Hide keeps the built object for the next Show and switches off its "loading" child instead.
    EXPECT_FALSE(overlay().root()->transform()->Find("loading")->gameObject()->activeSelf());
}

TEST_F(QWaitSerUIMngTest, OneHideCancelsBothPendingReveals) {
    overlay().Show(false, true);
    AdvanceSeconds(0.5f);
    overlay().Show(false, true);
    overlay().Hide();
    // Two Shows queued two delays, and keeping track of just the latest would leave the first one
    // running. The count covers the engine's whole delay queue.
    EXPECT_EQ(Engine::Delay::PendingCount(), 0u);
    // Shown again without the group: neither earlier reveal fires.
    overlay().Show(false, true);
    // The clock now stands at 2.4 s. A surviving first reveal would have fired at 2.0 s, while the
    // new one is due at 2.5 s.
    AdvanceSeconds(1.9f);
    EXPECT_FALSE(overlay().IsGroupVisible());
}

TEST_F(QWaitSerUIMngTest, WithoutTheAnimationTheTextShowsAlone) {
    overlay().Show(false, false);
    // The second argument decides about the image alone; the group still appears after the same
    // delay.
    AdvanceSeconds(2.1f);
    EXPECT_TRUE(overlay().IsGroupVisible());
    EXPECT_FALSE(overlay().IsImageVisible());
    EXPECT_TRUE(overlay().root()->transform()->Find("loading/Text")->gameObject()->activeSelf());
}

TEST_F(QWaitSerUIMngTest, ShowNowWhileARevealIsPending) {
    overlay().Show(false, true);
    overlay().Show(true, true);
    EXPECT_TRUE(overlay().IsGroupVisible());
    // This passes the moment the first reveal was due, which must not undo or alter what the
    // immediate Show put up.
    AdvanceSeconds(2.1f);
    EXPECT_TRUE(overlay().IsGroupVisible());
    EXPECT_TRUE(overlay().IsImageVisible());
}

TEST_F(QWaitSerUIMngTest, HideBeforeAnyShowChangesNothing) {
    // The count is taken first to prove that Hide does not build the overlay just to hide it.
    const size_t objects = Engine::World::ObjectCount();
    overlay().Hide();
    EXPECT_EQ(overlay().root(), nullptr);
    EXPECT_EQ(Engine::World::ObjectCount(), objects);
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u);
}

TEST_F(QWaitSerUIMngTest, RebuiltAfterItsObjectWasDestroyed) {
    overlay().Show(true, true);
    Engine::DestroyImmediate(overlay().root());
    // The overlay must notice that its object is gone and report null, since the next Show relies
    // on that to build again. The second spinner start confirms the rebuild.
    EXPECT_EQ(overlay().root(), nullptr);
    overlay().Show(false, true);
    ASSERT_NE(overlay().root(), nullptr);
    EXPECT_EQ(ui->spinnerStarts(), 2);
    AdvanceSeconds(2.1f);
    EXPECT_TRUE(overlay().IsGroupVisible());
}

TEST_F(QWaitSerUIMngTest, TheDefaultReadsTheTemplateFromTheShippedContent) {
    Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
    // A null UI selects the default one, which finds the template through the content folder set
    // above.
    QWaitSerUIMng::SetUI(nullptr);
    overlay().Show(true, false);
    ASSERT_NE(overlay().root(), nullptr);
    EXPECT_EQ(overlay().root()->name(), "WaitSerUICtr");
    EXPECT_TRUE(overlay().IsGroupVisible());
    EXPECT_FALSE(overlay().IsImageVisible());
}

TEST_F(QWaitSerUIMngTest, AMissingTemplateIsLoggedAndNothingIsShown) {
    // With no template to load, Show has to give up cleanly: an error naming the template, no
    // root, and a state that does not claim to be shown.
    QWaitSerUIMng::SetUI(std::make_shared<HeadlessWaitOverlayUI>("/nonexistent"));
    overlay().Show(true, true);
    EXPECT_EQ(overlay().root(), nullptr);
    EXPECT_FALSE(overlay().IsShown());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "WaitSerUICtr"));
}

}  // namespace
}  // namespace Velmora::Test
