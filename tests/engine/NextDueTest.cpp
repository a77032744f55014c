/*
 * Checks how long the engine loop says it can wait before its next piece of work. The tests queue
 * delayed calls, tweens, routines or frame hooks, read NextDueIn and move time on with Loop::Step,
 * often by the very answer they got. Nothing queued answers infinity, and work for the next frame
 * answers zero. Checks build on the time already stepped in the same test, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Delay.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {
namespace {

class NextDueTest : public EngineFixture {};
struct Host : Engine::Behaviour {};
// n is held by reference across both suspensions, so the caller's counter must outlive the
// routine.
Engine::Routine Body(int& n) {
    co_await Engine::WaitForSeconds{0.4f};
    ++n;
    co_await Engine::NextFrame{};
    ++n;
}

TEST_F(NextDueTest, NothingPendingIsNeverDue) { EXPECT_TRUE(std::isinf(Engine::Loop::NextDueIn())); }

TEST_F(NextDueTest, DelayedCallsAndTweensAnswerTheirRemainingTime) {
    int calls = 0;
    Engine::Delay::Call(0.5f, [&] { ++calls; });
    Engine::Delay::Call(1.25f, [&] { ++calls; });
    EXPECT_NEAR(Engine::Loop::NextDueIn(), 0.5, 1e-6);
    Engine::Loop::Step(static_cast<float>(Engine::Loop::NextDueIn()));
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Engine::Loop::NextDueIn(), 0.75, 1e-6);
    float v = 0.0f;
    Engine::Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.3f).SetDelay(0.1f);
    // The tween's delay of 0.1 s ends before the 0.75 s left of the second call, and the nearest
    // time is answered.
    EXPECT_NEAR(Engine::Loop::NextDueIn(), 0.1, 1e-6);
    // Stepping straight to each due time reaches every end exactly.
    while (std::isfinite(Engine::Loop::NextDueIn())) Engine::Loop::Step(static_cast<float>(Engine::Loop::NextDueIn()));
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(NextDueTest, RoutineWaitsCount) {
    auto* go = Engine::GameObject::Create("r");
    auto* b = go->AddComponent<Host>();
    int steps = 0;
    Engine::Routines::Start(b, Body(steps));
    EXPECT_NEAR(Engine::Loop::NextDueIn(), 0.4, 1e-6);
    Engine::Loop::Step(0.4f);
    EXPECT_EQ(steps, 1);
    // The routine now waits on NextFrame, so even a frame of length zero resumes it.
    EXPECT_EQ(Engine::Loop::NextDueIn(), 0.0);
    Engine::Loop::Step(0.0f);
    EXPECT_EQ(steps, 2);
}

// While any frame hook is listed every frame is due; a hook removed inside a frame stays listed until that
// frame ends, and the answer goes back to the waiting calls' time once the list is empty.
TEST_F(NextDueTest, AListedFrameHookMakesTheNextFrameDue) {
    Engine::Delay::Call(2.0f, [] {});
    int runs = 0;
    int first = 0;
    int second = 0;
    struct Step {
        const char* what;
        std::function<void()> act;
        double due;
    };
    // The rows share one clock and must stay in order: the call at 2.0 s has 1.5 s left after the
    // 0.5 s frame and 1.25 s after the 0.25 s one.
    const Step steps[] = {
        {"nothing listed", [] {}, 2.0},
        {"one hook", [&] { first = Engine::Loop::AddFrameHook([&] { ++runs; }); }, 0.0},
        {"a frame with it", [] { Engine::Loop::Step(0.5f); }, 0.0},
        {"removed outside a frame", [&] { Engine::Loop::RemoveFrameHook(first); }, 1.5},
        {"a hook that removes itself",
         [&] {
             // The id is known only once AddFrameHook returns, so the hook reads second by
             // reference when it runs.
             second = Engine::Loop::AddFrameHook([&] {
                 ++runs;
                 Engine::Loop::RemoveFrameHook(second);
                 EXPECT_EQ(Engine::Loop::NextDueIn(), 0.0);
             });
         },
         0.0},
        {"its frame", [] { Engine::Loop::Step(0.25f); }, 1.25},
        {"a hook, then a reset", [&] {
             Engine::Loop::AddFrameHook([] {});
             Engine::World::Reset();
         }, std::numeric_limits<double>::infinity()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Infinity minus infinity is not a number, so the infinite row can't be judged by a
        // difference.
        if (std::isinf(step.due)) EXPECT_TRUE(std::isinf(Engine::Loop::NextDueIn()));
        else EXPECT_NEAR(Engine::Loop::NextDueIn(), step.due, 1e-6);
    }
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace Velmora::Test
