/*
 * Checks the tween engine by running whole frames and comparing values and callbacks at exact
 * frame counts. The frames are a thirtieth of a second, so a tween of one second ends on frame 30
 * and one of 0.1 seconds on frame 3. Tweens read a start value, ease toward an end value and write
 * it back, either to a transform or through a getter and setter pair; sequences lay several of
 * them on one timeline. The tests also pin down what happens on kill, completion, pause, destroyed
 * targets and callbacks that throw.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Gives each test a fresh object to move, created after the base has set up the engine.
class TweenTest : public Velmora::Test::EngineFixture {
protected:
    Transform* t = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        t = GameObject::Create("target")->transform();
    }
};

// Runs without the engine fixture because easing is a pure function of the curve and the progress.
TEST(EaseTable, EndpointsAndKnownValues) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // At the midpoint a symmetric in-out curve gives 0.5 whatever its power, so the power curves
    // of that kind are sampled at 0.25 or 0.75 instead. For example InOutQuad at 0.25 is 2 * 0.25
    // * 0.25 = 0.125. Unset has the same value as OutQuad.
    const float half = 0.5f;
    for (const Case& c : {
             Case{Ease::Linear, 0.25f, 0.25f},
             Case{Ease::InQuad, half, 0.25f},
             Case{Ease::OutQuad, half, 0.75f},
             Case{Ease::Unset, half, 0.75f},
             Case{Ease::InOutQuad, 0.25f, 0.125f},
             Case{Ease::InCubic, half, 0.125f},
             Case{Ease::OutCubic, half, 0.875f},
             Case{Ease::InOutCubic, 0.75f, 0.9375f},
             Case{Ease::InQuart, half, 0.0625f},
             Case{Ease::OutQuart, half, 0.9375f},
             Case{Ease::InOutQuart, 0.25f, 0.03125f},
             Case{Ease::InQuint, half, 0.03125f},
             Case{Ease::OutQuint, half, 0.96875f},
             Case{Ease::InOutQuint, 0.75f, 0.984375f},
             Case{Ease::InSine, half, 1.0f - std::cos(Mathf::PI * 0.25f)},
             Case{Ease::OutSine, half, std::sin(Mathf::PI * 0.25f)},
             Case{Ease::InOutSine, half, 0.5f},
             Case{Ease::InCirc, half, 1.0f - std::sqrt(0.75f)},
             Case{Ease::OutCirc, half, std::sqrt(0.75f)},
             Case{Ease::InOutCirc, half, 0.5f},
             Case{Ease::InBack, half, 0.25f * (2.70158f * 0.5f - 1.70158f)},
             Case{Ease::OutBack, half, 1.0f + 0.25f * (2.70158f * -0.5f + 1.70158f)},
             Case{Ease::InOutBack, half, 0.5f},
         }) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.at), c.expected, 1e-6f) << static_cast<int>(c.ease);
        // Compared exactly, unlike the middle values: a curve that missed 0 or 1 by a rounding
        // error would keep a tween from landing precisely on its end value.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f) << static_cast<int>(c.ease);
    }
    // InBack at 0.2 is 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046, so the value first moves
    // away from its goal.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f) << "back eases overshoot";
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
}

TEST_F(TweenTest, LandsOnTheExactFrameWithEasedValues) {
    bool done = false;
    Tweens::LocalMoveX(t, 10.0f, 1.0f).OnComplete([&] { done = true; });  // default ease: out-quad
    // Half of the 30 frames: out-quad gives 0.75 there, so x is about 7.5.
    Step(15);
    EXPECT_NEAR(t->localPosition().x, 10.0f * EvaluateEase(Ease::OutQuad, 0.5f), 1e-4f);
    // Brings the count to 29, one frame before the end, where neither the value nor the callback
    // may be there yet.
    Step(14);
    EXPECT_FALSE(done);
    EXPECT_LT(t->localPosition().x, 10.0f);
    Step(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->localPosition().x, 10.0f) << "exactly the end value";
    // A finished tween is removed in the frame in which it ends.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EasesAreAppliedFrameByFrame) {
    for (Ease e : {Ease::Linear, Ease::InQuart, Ease::OutQuart, Ease::InCubic, Ease::InOutSine, Ease::OutBack}) {
        // The previous tween left the target at -100. Without the reset the next one would start
        // at its own end value and not move.
        t->SetLocalPosition({});
        Tweens::LocalMoveY(t, -100.0f, 0.5f).SetEase(e);
        for (int f = 1; f <= 15; ++f) {
            Step(1);
            const float expected = -100.0f * EvaluateEase(e, static_cast<float>(f) / 15.0f);
            EXPECT_NEAR(t->localPosition().y, expected, 1e-3f) << "ease " << static_cast<int>(e) << " frame " << f;
        }
        EXPECT_EQ(t->localPosition().y, -100.0f);
    }
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
    Tweens::LocalMoveZ(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(10);
    // The delay takes 15 frames and this happens after 10. Had the start been read at creation as
    // 0, the halfway value checked below would be 2; read after the delay it is 2 + (4 - 2) / 2 =
    // 3.
    t->SetLocalPosition({0.0f, 0.0f, 2.0f});  // moved during the delay
    Step(5);
    EXPECT_EQ(t->localPosition().z, 2.0f);
    Step(15);
    EXPECT_NEAR(t->localPosition().z, 3.0f, 1e-4f);
    Step(15);
    EXPECT_EQ(t->localPosition().z, 4.0f);
}

TEST_F(TweenTest, TimeScaleStretchesAndIndependentTweensIgnoreIt) {
    float scaled = 0.0f;
    float real = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween run on unscaled time. After 30 frames at half speed it is
    // done, while the other one is halfway.
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Set after both tweens were created, so the scale is applied as frames run and not fixed at
    // creation.
    Time::SetTimeScale(0.5f);
    Step(30);
    EXPECT_NEAR(scaled, 0.5f, 1e-5f);
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, IntTweenTruncatesOnTheWayAndEndsExactly) {
    int num = 0;
    std::vector<int> seen;
    // Three frames give 33.3, 66.7 and 100. The second becomes 66, which shows truncation, as
    // rounding would give 67. OnUpdate sees the new number, so it runs after the setter, and it
    // runs on the last frame too.
    Tweens::To([&] { return num; }, [&](int v) { num = v; }, 100, 0.1f).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(num);
    });
    Step(3);
    EXPECT_EQ(seen, (std::vector<int>{33, 66, 100}));
}

TEST_F(TweenTest, Loops) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // x after each of 8 frames, 0 -> 4 over 4 frames
    };
    // The fourth frame lies on the border between loops. Restart already shows the new loop's 0
    // there, and 4 is seen only when the last loop ends. Yoyo turns round at 4, and Incremental
    // goes on from it. The endless yoyo matches the finite one over these frames but is still
    // active afterwards.
    for (const Case& c : {
             Case{LoopType::Restart, 2, {1, 2, 3, 0, 1, 2, 3, 4}},
             Case{LoopType::Yoyo, 2, {1, 2, 3, 4, 3, 2, 1, 0}},
             Case{LoopType::Incremental, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
             Case{LoopType::Yoyo, -1, {1, 2, 3, 4, 3, 2, 1, 0}},
         }) {
        t->SetLocalPosition({});
        Tween tw = Tweens::LocalMoveX(t, 4.0f, 4.0f / 30.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        std::vector<float> got;
        for (int f = 0; f < 8; ++f) {
            Step(1);
            // Rounded to three decimals so that the float results can be compared with whole
            // numbers for equality.
            got.push_back(std::round(t->localPosition().x * 1000.0f) / 1000.0f);
        }
        EXPECT_EQ(got, c.expected) << "type " << static_cast<int>(c.type) << " loops " << c.loops;
        EXPECT_EQ(tw.IsActive(), c.loops < 0);
        // Stops the endless case; for the finished ones the call does nothing.
        tw.Kill();
    }
}

TEST_F(TweenTest, StepCompleteFiresPerLoop) {
    int steps = 0;
    int completes = 0;
    // Three loops of three frames each. The last loop counts as a step as well, so there are three
    // step calls next to the single completion.
    Tweens::LocalMoveX(t, 1.0f, 0.1f).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Step(9);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RotationBeyond360AndShortestWay) {
    // This mode takes the angle as given, so the turn goes up from 0 through 359 degrees and not
    // one degree back.
    Tweens::LocalRotate(t, {0.0f, 0.0f, 359.0f}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(t->localEulerAngles().z, 359.0f);

    t->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    // The default mode takes the shorter way from 350 to 10, which is 20 degrees upward. Halfway
    // is 360 and the end is 370, since the stored angle is not folded back below 360.
    Tweens::LocalRotate(t, {0.0f, 0.0f, 10.0f}, 1.0f).SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(t->localEulerAngles().z, 360.0f, 1e-3f) << "goes up through 360, not down";

    Step(15);
    EXPECT_EQ(t->localEulerAngles().z, 370.0f);

    t->SetLocalEulerAngles({});
    Tween spin = Tweens::LocalRotate(t, {0.0f, 0.0f, -360.0f}, 1.0f, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
    // One full turn of 30 frames plus 10 more: a third of -360 is -120.
    Step(40);
    EXPECT_NEAR(t->localEulerAngles().z, -120.0f, 1e-2f);
    spin.Kill();
}

TEST_F(TweenTest, RelativeAndScaleAndAnchorAndColour) {
    t->SetLocalPosition({1.0f, 1.0f, 1.0f});
    // The given vector is an offset from the start here, so (1, 1, 1) becomes (2, 3, 4).
    Tweens::LocalMove(t, {1.0f, 2.0f, 3.0f}, 0.1f).SetRelative();
    // A single number sets all three axes.
    Tweens::Scale(t, 2.0f, 0.1f);
    GameObject* ui = GameObject::CreateUI("ui");
    Tweens::AnchorPos(ui->rectTransform(), {5.0f, 6.0f}, 0.1f);
    Tweens::SizeDelta(ui->rectTransform(), {10.0f, 20.0f}, 0.1f);
    Color c{1.0f, 1.0f, 1.0f, 1.0f};
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{0.0f, 0.5f, 1.0f, 0.0f}, 0.1f);
    float alpha = 1.0f;
    Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.1f, ui);
    Step(3);
    EXPECT_EQ(t->localPosition(), (Vector3{2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(t->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(ui->rectTransform()->anchoredPosition(), (Vector2{5.0f, 6.0f}));
    EXPECT_EQ(ui->rectTransform()->sizeDelta(), (Vector2{10.0f, 20.0f}));
    EXPECT_EQ(c, (Color{0.0f, 0.5f, 1.0f, 0.0f}));
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(TweenTest, SequenceCallbacksComeInOrder) {
    std::vector<std::string> order;
    // The parts span 0.3 seconds, or 9 frames. The move runs from 0 to 0.2, and Join starts the
    // scale together with it, ending at 0.1. The hold fills 0.2 to 0.3 and its callback comes at
    // the very end. InsertCallback uses an absolute time and so does not lengthen the sequence.
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([&] { order.push_back("start"); })
        .Append(Tweens::LocalMoveY(t, 1.0f, 0.2f).OnComplete([&] { order.push_back("move done"); }))
        .Join(Tweens::Scale(t, 2.0f, 0.1f).OnComplete([&] { order.push_back("scale done"); }))
        .AppendInterval(0.1f)
        .AppendCallback([&] { order.push_back("after hold"); })
        .InsertCallback(0.1f, [&] { order.push_back("at 0.1"); });
    s.OnComplete([&] { order.push_back("sequence done"); });
    EXPECT_NEAR(s.Duration(), 0.3f, 1e-6f);
    // A callback at time 0 fires in the first frame and does not wait for a later one.
    Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"start"}));
    Step(2);
    // Same time: the part that began earlier reports first.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "scale done", "at 0.1"}));
    // Frame 6 is time 0.2, the end of the move; the hold begins there and reports nothing until
    // frame 9.
    Step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "scale done", "at 0.1", "move done"}));
    Step(2);
    EXPECT_EQ(order.size(), 4u) << "the hold";
    Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "scale done", "at 0.1", "move done", "after hold",
                                               "sequence done"}));
    EXPECT_EQ(t->localPosition().y, 1.0f);
    EXPECT_EQ(t->localScale().x, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequencePartsTakeTheirStartValuesWhenReached) {
    Sequence s = Tweens::NewSequence();
    // Both parts are built while x is 0. If the second took its start then, it would go from 0 to
    // 0; it reads the 10 left by the first part instead, so one frame into it x is 10 * 2 / 3.
    s.Append(Tweens::LocalMoveX(t, 10.0f, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 0.0f, 0.1f).SetEase(Ease::Linear));
    Step(3);
    EXPECT_EQ(t->localPosition().x, 10.0f);
    Step(1);
    EXPECT_NEAR(t->localPosition().x, 20.0f / 3.0f, 1e-4f);
    Step(2);
    EXPECT_EQ(t->localPosition().x, 0.0f);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    Sequence s = Tweens::NewSequence();
    int calls = 0;
    s.Append(Tweens::LocalMoveX(t, 3.0f, 0.1f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    s.SetLoops(2, LoopType::Restart);
    // A loop lasts three frames, so this is one frame into the second. The start value of the
    // first loop is used again: reading it anew would give 3, and x would not move.
    Step(4);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f) << "second loop starts from the start value again";
    Step(2);
    EXPECT_EQ(t->localPosition().x, 3.0f);
    // The appended callback belongs to the loop and fires once in each of the two passes.
    EXPECT_EQ(calls, 2);

    t->SetLocalPosition({});
    Sequence y = Tweens::NewSequence();
    // Played backwards in the second loop: after four frames x has come down from 3 to 2, and at
    // the end it is back at 0.
    y.Append(Tweens::LocalMoveX(t, 3.0f, 0.1f).SetEase(Ease::Linear));
    y.SetLoops(2, LoopType::Yoyo);
    Step(4);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    Step(2);
    EXPECT_EQ(t->localPosition().x, 0.0f);
}

TEST_F(TweenTest, NestedSequencesInsertsAndPrependedIntervals) {
    std::vector<std::string> order;
    Sequence inner = Tweens::NewSequence();
    inner.AppendCallback([&] { order.push_back("inner start"); })
        .Append(Tweens::LocalMoveX(t, 2.0f, 0.1f).SetEase(Ease::Linear))
        .AppendCallback([&] { order.push_back("inner end"); });
    Sequence outer = Tweens::NewSequence();
    // The inner sequence and the inserted move both begin at 0, and the prepended hold then shifts
    // the two by 0.1. The inserted move is the longest part, so the total is 0.1 + 0.2 = 0.3.
    outer.Append(inner).Insert(0.0f, Tweens::LocalMoveY(t, 1.0f, 0.2f).SetEase(Ease::Linear)).PrependInterval(0.1f);
    outer.OnComplete([&] { order.push_back("outer done"); });
    EXPECT_NEAR(outer.Duration(), 0.3f, 1e-6f);
    // Time 0.1 is where the hold ends and the inner sequence begins, so its first callback fires
    // in this frame although nothing has moved yet.
    Step(3);
    EXPECT_NEAR(t->localPosition().x, 0.0f, 1e-5f) << "the prepended hold";
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(order, (std::vector<std::string>{"inner start"}));
    // Three frames later the inner sequence is complete, while the move on y, twice as long, is
    // halfway.
    Step(3);
    EXPECT_EQ(t->localPosition().x, 2.0f);
    EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(order, (std::vector<std::string>{"inner start", "inner end"}));
    EXPECT_FALSE(inner.IsActive() && inner.Duration() == 0.0f);
    Step(3);
    EXPECT_EQ(t->localPosition().y, 1.0f);
    EXPECT_EQ(order.back(), "outer done");
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingASequenceKillsItsPartsAndPartsCannotBeControlledAlone) {
    Tween part = Tweens::LocalMoveX(t, 1.0f, 1.0f).SetId("part");
    Sequence s = Tweens::NewSequence();
    s.Append(part).SetId("seq");
    EXPECT_EQ(Tweens::Kill("part"), 0) << "parts belong to their sequence";
    // Killing through the part's own handle is ignored too, because its sequence controls it.
    part.Kill();
    EXPECT_TRUE(part.IsActive());
    Step(15);
    // Counts the sequence alone, not its part. Completing first takes x to its end value, and the
    // part's handle dies together with the sequence.
    EXPECT_EQ(Tweens::Kill("seq", true), 1);
    EXPECT_EQ(t->localPosition().x, 1.0f);
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompleting) {
    int completed = 0;
    float a = 0.0f;
    float b = 0.0f;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("wait").OnComplete([&] { ++completed; });
    // Ids can be numbers as well as text, and both are given to the same Kill call.
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId(42).OnComplete([&] { ++completed; });
    Step(3);
    EXPECT_TRUE(Tweens::IsTweening("wait"));
    EXPECT_EQ(Tweens::Kill("wait"), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Tweens::IsTweening("wait"));
    // Killing without completing leaves the value where it stood; it neither jumps to the end nor
    // returns to the start.
    const float frozen = a;
    // The second argument finishes the tween before removing it, so the end value is set and
    // OnComplete runs.
    EXPECT_EQ(Tweens::Kill(42, true), 1);  // complete and kill
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(b, 1.0f);
    Step(5);
    EXPECT_EQ(a, frozen);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByHandleAndTarget) {
    int killed = 0;
    Tween a = Tweens::LocalMoveX(t, 1.0f, 1.0f).OnKill([&] { ++killed; });
    Tweens::Scale(t, 2.0f, 1.0f).OnKill([&] { ++killed; });
    Step(1);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    a.Kill();  // a dead handle does nothing
    EXPECT_EQ(killed, 1);
    // The first tween on this target is already gone, so one is left to count. Its OnKill still
    // runs when the kill also completes it.
    EXPECT_EQ(Tweens::KillTarget(t, true), 1);
    EXPECT_EQ(t->localScale().x, 2.0f);
    EXPECT_EQ(killed, 2);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsOnComplete) {
    int done = 0;
    // Completed before a single frame has run and while the delay is pending. The value still goes
    // straight to 5, and the callback runs once.
    Tween tw = Tweens::LocalMoveX(t, 5.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++done; });
    tw.Complete();
    EXPECT_EQ(t->localPosition().x, 5.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.IsActive());

    // A tween with endless loops has no end to jump to, so Complete leaves it running and it has
    // to be killed.
    Tween endless = Tweens::LocalMoveX(t, 0.0f, 1.0f).SetLoops(-1);
    endless.Complete();
    EXPECT_TRUE(endless.IsActive()) << "endless loops cannot complete";
    endless.Kill();
}

TEST_F(TweenTest, ATweenOnADestroyedTargetStopsSilently) {
    int calls = 0;
    GameObject* g = GameObject::Create("g");
    Tweens::LocalMoveX(g->transform(), 1.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
    });
    float v = 0.0f;
    struct Holder : Behaviour {};
    // A getter and setter pair does not tell the engine whose value it is. The last argument ties
    // the tween to a component, and it stops when that component is destroyed.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f, g->AddComponent<Holder>());
    Step(1);
    EXPECT_EQ(calls, 1);
    DestroyImmediate(g);
    const float frozen = v;
    // Longer than the 30 frames the tweens needed, so a surviving one would have moved v or called
    // back by now. After the target's destruction neither OnComplete nor OnKill is called.
    Step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(v, frozen);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(TweenTest, ATweenWhoseTargetDiesInTheSameFrameIsNotTouched) {
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        void Update() override {
            // Destroys the target during the Update phase, before tweens advance in that frame, so
            // the tween meets a dead target on its first step. The reference then tests false,
            // which keeps the second frame from destroying it again.
            if (victim) DestroyImmediate(victim.get());
        }
    };
    GameObject* g = GameObject::Create("g");
    Tweens::LocalMoveX(g->transform(), 1.0f, 1.0f);
    GameObject::Create("k")->AddComponent<Killer>()->victim = g;
    Step(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackFailuresAreLoggedAndTweensGoOn) {
    float v = 0.0f;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).OnUpdate([] {
        throw std::runtime_error("update failed");
    });
    Step(3);
    EXPECT_EQ(v, 1.0f);
    // One line for each of the three frames: a callback that throws is called again in the next
    // frame, and the value still reaches its end.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("Exception in tween callback: update failed"));
}

TEST_F(TweenTest, DelayedCallRunsOnceOnItsFrame) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetId("qwaittween");
    // Half a second is 15 frames, so the call is not yet due after 14.
    Step(14);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    // The id is free to use again once the first call has run. This one is killed before it is
    // due, and the count stays at 1.
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetId("qwaittween");
    Tweens::Kill("qwaittween");
    Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ATweenCreatedInUpdateRunsInThatFrame) {
    struct Maker : Behaviour {
        bool made = false;
        void Update() override {
            // Without the flag a new tween would be started in each frame.
            if (!made) {
                made = true;
                Tweens::LocalMoveX(transform(), 3.0f, 0.1f).SetEase(Ease::Linear);
            }
        }
    };
    auto* m = GameObject::Create("m")->AddComponent<Maker>();
    Step(1);
    // A third of the way after a single frame, so tweens advance after Update and include those it
    // has just created.
    EXPECT_NEAR(m->transform()->localPosition().x, 1.0f, 1e-4f);
    Step(2);
    EXPECT_EQ(m->transform()->localPosition().x, 3.0f);
}

TEST_F(TweenTest, ATweenCreatedInACompleteCallbackStartsNextFrame) {
    float v = 0.0f;
    Tweens::DelayedCall(0.1f, [&] {
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 3.0f, 0.1f).SetEase(Ease::Linear);
    });
    Step(3);
    // The delayed call fires in frame 3, but the tween it creates gets no time in that frame.
    // Tweens made while tweens are being advanced wait for the next one, unlike those made in
    // Update.
    EXPECT_EQ(v, 0.0f);
    Step(1);
    EXPECT_NEAR(v, 1.0f, 1e-4f);
}

TEST_F(TweenTest, ShakeMovesAroundTheStartAndReturnsToIt) {
    t->SetLocalPosition({5.0f, 5.0f, 0.0f});
    // A fixed seed gives the random offsets the same starting point for each run.
    Tweens::SeedShake(7);
    Tweens::ShakePosition(t, 0.5f, 2.0f, 10, 90.0f, true);
    bool moved = false;
    // The shake lasts 15 frames. During the first 14 the offset on x and y stays within the
    // strength of 2, apart from a small float margin, and the last frame restores the start
    // exactly.
    for (int f = 0; f < 14; ++f) {
        Step(1);
        const Vector3 p = t->localPosition();
        EXPECT_LE(std::fabs(p.x - 5.0f), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 5.0f), 2.0f + 1e-4f);
        moved = moved || !(p == Vector3{5.0f, 5.0f, 0.0f});
    }
    EXPECT_TRUE(moved);
    Step(1);
    EXPECT_EQ(t->localPosition(), (Vector3{5.0f, 5.0f, 0.0f}));

    Tweens::ShakeScale(t, 0.2f, 0.5f);
    Step(6);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween tw = Tweens::LocalMoveX(t, 3.0f, 0.1f).SetEase(Ease::Linear);
    Step(1);
    tw.Pause();
    // More frames than the tween had left, so it would have finished if the pause did not hold it.
    Step(5);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    // The two remaining frames are enough: play goes on from one third, and the paused time is not
    // made up.
    Step(2);
    EXPECT_EQ(t->localPosition().x, 3.0f);
}

}  // namespace
