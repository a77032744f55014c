// Frame animation timings on the simulated clock.
#include "AssetsKit.h"
#include "assets/QTexsCtr.h"

namespace Velmora::Test {
namespace {

// The fixture puts a QTexsCtr on a UI object and prepares five sprites, f0 to f4, with widths 10
// to 50, so the current frame can be told by its name or by the size of the rect. Tests configure
// the animator through its chained setters, start it with PlayAnim and advance the clock by hand.
class QTexsCtrTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        for (int i = 0; i < 5; ++i) {
            auto s = std::make_shared<Engine::Sprite>();
            s->name = "f" + std::to_string(i);
            s->width = 10 * (i + 1);
            s->height = 10;
            frames.push_back(s);
        }
        go = Engine::GameObject::CreateUI("anim");
        ctr = go->AddComponent<QTexsCtr>();
    }
    // Gives "-" both when the image is gone and when it holds no sprite, so it can be called after
    // the animator has removed its image.
    std::string Shown() const {
        auto* img = go->GetComponent<Engine::Image>();
        return img && img->sprite() ? img->sprite()->name : "-";
    }
    // Steps of 10 ms; the frame name shown after each of them.
    std::vector<std::string> Run(int steps) {
        std::vector<std::string> out;
        for (int i = 0; i < steps; ++i) {
            // The step comes before the reading, so entry i shows the state after i + 1 steps:
            // entry 5 is at 0.06 s.
            StepFrame(0.01f);
            out.push_back(Shown());
        }
        return out;
    }
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    Engine::GameObject* go = nullptr;
    QTexsCtr* ctr = nullptr;
};

TEST_F(QTexsCtrTest, ThreeFramesThenTheAnimatorAndItsImageLeave) {
    int ended = 0;
    // The animator destroys itself at the end, so a Ref is held, which then tests false; the raw
    // pointer could not be checked.
    Engine::Ref<QTexsCtr> ref = ctr;
    ctr->SetFinsh([&] { ++ended; })->PlayAnim({frames[0], frames[1], frames[2]}, nullptr, 0);
    Engine::Ref<Engine::Image> img = go->GetComponent<Engine::Image>();
    ASSERT_TRUE(img);
    EXPECT_TRUE(img->enabled());
    EXPECT_FALSE(img->raycastTarget);
    EXPECT_EQ(Shown(), "f0");
    EXPECT_EQ(go->rectTransform()->sizeDelta().x, 10.0f);
    // Each frame lasts 0.06 s, so the third appears at 0.12 s. The end comes at 0.24 s, one
    // interval later than 3 x 0.06 = 0.18 s, hence 23 steps with the image still on.
    auto seen = Run(23);
    EXPECT_EQ(seen[4], "f0");   // 0.05 s
    EXPECT_EQ(seen[5], "f1");   // 0.06 s
    EXPECT_EQ(seen[10], "f1");  // 0.11 s
    EXPECT_EQ(seen[11], "f2");  // 0.12 s
    EXPECT_EQ(go->rectTransform()->sizeDelta().x, 30.0f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(img->enabled());
    StepFrame(0.01f);
    EXPECT_EQ(ended, 1);  // at 0.24 s
    EXPECT_FALSE(img);
    EXPECT_FALSE(ref);
}

TEST_F(QTexsCtrTest, SavedAnimatorStaysAndPlaysAgain) {
    int ended = 0;
    ctr->SetSave()->SetFinsh([&] { ++ended; })->PlayAnim({frames[0], frames[1]}, nullptr, 0);
    Run(30);
    EXPECT_EQ(ended, 1);
    auto* img = go->GetComponent<Engine::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_FALSE(img->enabled());
    // The finish callback is not set again, yet ended reaches 2: a saved animator keeps it between
    // plays.
    ctr->PlayAnim({frames[3], frames[4]}, nullptr, 0);
    EXPECT_TRUE(img->enabled());
    EXPECT_EQ(Shown(), "f3");
    Run(30);
    EXPECT_EQ(ended, 2);
}

TEST_F(QTexsCtrTest, LoopFromAStartIndexNeverEnds) {
    int ended = 0;
    // The start index is also where the loop returns to: after f4 comes f2, so f0 and f1 are never
    // shown.
    ctr->SetLoop(true)->SetFinsh([&] { ++ended; })->PlayAnim(frames, nullptr, 2);
    std::vector<std::string> changes{Shown()};
    for (const auto& s : Run(60)) {
        if (s != changes.back()) changes.push_back(s);
    }
    // 60 steps are 0.6 s, which at 0.06 s a frame makes 10 changes after the first frame, 11 names
    // in total.
    EXPECT_EQ(changes, (std::vector<std::string>{"f2", "f3", "f4", "f2", "f3", "f4", "f2", "f3", "f4", "f2", "f3"}));
    EXPECT_EQ(ended, 0);
}

TEST_F(QTexsCtrTest, ScaleInactiveEmptyAndHide) {
    ctr->SetNoNativeSize(2.0f)->PlayAnim({frames[0], frames[1]}, nullptr, 0);
    EXPECT_EQ(go->GetComponent<Engine::Image>()->transform()->localScale(), (Engine::Vector3{2, 2, 2}));
    // The factor goes into the scale alone; the size stays 10 rather than becoming 20.
    EXPECT_EQ(go->rectTransform()->sizeDelta().x, 10.0f);

    int ended = 0;
    ctr->SetFinsh([&] { ++ended; });
    // Hiding stops the coroutine midway, so neither the finish callback nor the self-removal
    // happens, although SetSave was not called.
    ctr->ShowOrHide(false);
    EXPECT_FALSE(ctr->cor.IsRunning());
    Run(30);
    EXPECT_EQ(ended, 0);
    EXPECT_NE(go->GetComponent<QTexsCtr>(), nullptr);

    ctr->PlayAnim({}, nullptr, 0);
    EXPECT_FALSE(ctr->cor.IsRunning());
    // An inactive object starts no coroutine, just as the empty list above starts none.
    go->SetActive(false);
    ctr->PlayAnim(frames, nullptr, 0);
    EXPECT_FALSE(ctr->cor.IsRunning());
}

TEST_F(QTexsCtrTest, PlacementHelpers) {
    Engine::GameObject* parent = Engine::GameObject::CreateUI("parent");
    parent->transform()->SetPosition({5, 5, 0});
    go->transform()->SetLocalScale(3.0f);
    // Besides moving the object onto the parent, this resets the scale of 3 to 1.
    ctr->SetParent(parent->transform(), true);
    EXPECT_EQ(go->transform()->position(), (Engine::Vector3{5, 5, 0}));
    EXPECT_EQ(go->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
    ctr->SetPos({1, 0, 0}, Space::Self);
    // The local (1, 0, 0) plus the parent's (5, 5, 0) gives (6, 5, 0); the reverse below gives 0 -
    // 5 = -5 on x and y.
    EXPECT_EQ(ctr->GetPos(Space::World), (Engine::Vector3{6, 5, 0}));
    ctr->SetPos({0, 0, 0}, Space::World);
    EXPECT_EQ(ctr->GetPos(Space::Self), (Engine::Vector3{-5, -5, 0}));
}

}  // namespace
}  // namespace Velmora::Test
