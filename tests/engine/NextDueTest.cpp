#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(Engine::Loop::NextDueIn(), 0.0);
    Engine::Loop::Step(0.0f);
    EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace Velmora::Test
