/*
 * Drives the star and image-animation helpers of QTool on a simulated clock and checks the values
 * they leave on a fake image. The fixture installs two hooks in QTool, an alpha getter and setter
 * pair and a star-sprite writer, through which the helpers reach FakeImage fields. The hooks are
 * static state, so TearDown clears them before the world goes down, and the last test clears them
 * itself to check the error path.
 */
#include "core/QTool.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CoreWorld.h"
#include "engine/Object.h"

namespace Velmora {

// The star expectations below are these numbers, because FakeStars stores the enum as an int.
enum class eThreeQuationType : int { Default = 0, Blue = 1, Purple = 2, Orange = 3, None = 4 };

namespace {

// Stands in for the UI image: an alpha and a star quality.
class FakeImage : public Engine::Behaviour {
public:
    float alpha = 1.0f;
    // Matches no enumerator, so an image that was never written differs from one set to Default,
    // which is 0.
    int star = -1;
};

class FakeStars : public IQToolStarSprites {
public:
    void ShowStar(Engine::Component* image, eThreeQuationType quality) override {
        // The cast is unchecked and holds because the tests pass only FakeImage components.
        static_cast<FakeImage*>(image)->star = static_cast<int>(quality);
    }
};

class QToolAnimTest : public CoreTest::CoreWorld {
protected:
    void SetUp() override {
        CoreWorld::SetUp();
        QTool::SetImageAlpha({[](Engine::Component* c) { return static_cast<FakeImage*>(c)->alpha; },
                              [](Engine::Component* c, float a) { static_cast<FakeImage*>(c)->alpha = a; }});
        QTool::SetStarSprites(std::make_shared<FakeStars>());
    }
    void TearDown() override {
        QTool::SetImageAlpha({});
        QTool::SetStarSprites(nullptr);
        CoreWorld::TearDown();
    }
    FakeImage* NewImage(const char* name = "img") { return Engine::GameObject::Create(name)->AddComponent<FakeImage>(); }
};

TEST_F(QToolAnimTest, ShowStarInfoFillsTheFirstLevelImages) {
    std::vector<FakeImage*> imgs{NewImage(), NewImage(), NewImage()};
    // Level 2 of three images: the first two get Purple (2), the one past the level gets None (4).
    QTool::ShowStarInfo({imgs[0], imgs[1], imgs[2]}, 2, eThreeQuationType::Purple);
    EXPECT_EQ(imgs[0]->star, 2);
    EXPECT_EQ(imgs[1]->star, 2);
    EXPECT_EQ(imgs[2]->star, 4);
}

TEST_F(QToolAnimTest, FadeGoesThereAndBackForever) {
    FakeImage* img = NewImage();
    // One second per leg, linear: alpha is 0.5 at 0.5 s, 0 at 1 s, 1 at 2 s and 0.5 again at 2.5
    // s, on the way down.
    QTool::DoImgFade(img, 0.0f, 1.0f);
    AdvanceSeconds(0.5f);
    EXPECT_NEAR(img->alpha, 0.5f, 1e-4f);
    AdvanceSeconds(0.5f);
    EXPECT_NEAR(img->alpha, 0.0f, 1e-4f);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(img->alpha, 1.0f, 1e-4f);
    AdvanceSeconds(0.5f);
    EXPECT_NEAR(img->alpha, 0.5f, 1e-4f);
    QTool::DoImgFade(nullptr, 0.0f, 1.0f);  // nothing
}

TEST_F(QToolAnimTest, RotateTurns359DegreesEveryThreeSeconds) {
    FakeImage* img = NewImage();
    QTool::DoImgRotate(img);
    AdvanceSeconds(1.5f);
    // Half of the three-second turn: 359 * 1.5 / 3 = 179.5.
    EXPECT_NEAR(img->transform()->localEulerAngles().z, 179.5f, 1e-3f);
    AdvanceSeconds(2.0f);
    EXPECT_NEAR(img->transform()->localEulerAngles().z, 359.0f / 6.0f, 1e-3f);  // restarted, 0.5 s in
    QTool::DoImgRotate(nullptr);
}

TEST_F(QToolAnimTest, RedPointScalesUnderItsIdAndRestartsFromOne) {
    FakeImage* img = NewImage();
    img->transform()->SetLocalScale(2.0f);
    QTool::DoImgRedPoint(img, false);
    const std::string id = QTool::RedPointAnimId(img);
    EXPECT_EQ(id, std::to_string(img->GetInstanceID()) + "redPointAnim");
    EXPECT_TRUE(Engine::Tweens::IsTweening(id));
    AdvanceSeconds(1.0f);
    // The target is relative to the scale at the start: 2 * 0.8 = 1.6 after one second.
    EXPECT_NEAR(img->transform()->localScale().x, 1.6f, 1e-4f);

    // A second start stops the first and, with _One, begins again from scale 1.
    QTool::DoImgRedPoint(img, true);
    EXPECT_EQ(img->transform()->localScale().x, 1.0f);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(img->transform()->localScale().x, 0.8f, 1e-4f);
    AdvanceSeconds(1.0f);
    EXPECT_NEAR(img->transform()->localScale().x, 1.0f, 1e-4f);
    // The scaling loops, so it runs until it is killed by its id.
    Engine::Tweens::Kill(id);
    EXPECT_FALSE(Engine::Tweens::IsTweening(id));
}

TEST_F(QToolAnimTest, MissingHooksAreLogged) {
    QTool::SetImageAlpha({});
    QTool::SetStarSprites(nullptr);
    FakeImage* img = NewImage();
    QTool::DoImgFade(img, 0.0f, 1.0f);
    QTool::ShowStarInfo({img}, 1, eThreeQuationType::Blue);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "QTool.DoImgFade"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "QTool.ShowStarInfo"));
    // Without a sprite hook nothing is written, so the initial -1 remains.
    EXPECT_EQ(img->star, -1);
}

}  // namespace
}  // namespace Velmora
