/*
 * Checks the timed helpers WaitTime, WaitTimeHelp, Delay and StopWatch. Except for StopWatch, time
 * moves through Step and AdvanceSeconds, so a test can look at the callback count just before and
 * just after the frame on which it is due. A second is 30 frames here.
 */
#include "core/WaitTimeHelp.h"

#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "core/QTool.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace Velmora {
namespace {

class DelayHelpersTest : public CoreTest::CoreWorld {};

TEST_F(DelayHelpersTest, WaitTimeCallsOnceAfterTheGameTime) {
    int calls = 0;
    Engine::Tween tw = QTool::WaitTime(1.0f, [&calls] { ++calls; });
    ASSERT_TRUE(tw.valid());
    // 29 frames stay just short of 1.0 s; the 30th ends the wait.
    Step(29);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(DelayHelpersTest, WaitTimeWithAValuePassesIt) {
    std::string got;
    QTool::WaitTime(0.5f, std::any(std::string("hero")), [&got](const std::any& v) { got = std::any_cast<std::string>(v); });
    AdvanceSeconds(0.5f);
    EXPECT_EQ(got, "hero");
}

// An empty routine gives an invalid tween, so a caller that keeps the handle must allow for that.
TEST_F(DelayHelpersTest, WaitTimeWithoutARoutineGivesNoTween) {
    EXPECT_FALSE(QTool::WaitTime(1.0f, std::function<void()>()).valid());
    EXPECT_FALSE(QTool::WaitTime(1.0f, std::any(1), std::function<void(const std::any&)>()).valid());
}

TEST_F(DelayHelpersTest, KilledByIdOrHandleNeverCalls) {
    int calls = 0;
    QTool::WaitTime(1.0f, [&calls] { ++calls; }, "panelClose");
    // Adds 10 where the other adds 1, so a wrong total tells which wait fired. It has no id, so
    // the kill by id counts 1 and this one needs its handle.
    Engine::Tween other = QTool::WaitTime(1.0f, [&calls] { calls += 10; });
    Step(10);
    EXPECT_EQ(Engine::Tweens::Kill("panelClose"), 1);
    other.Kill();
    AdvanceSeconds(2.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayHelpersTest, TimeScaleShortensTheWait) {
    int calls = 0;
    Engine::Time::SetTimeScale(2.0f);
    QTool::WaitTime(1.0f, [&calls] { ++calls; });
    // At scale 2 each frame counts double: 14 frames make 28 of the 30 needed, and the 15th
    // completes the second.
    Step(14);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayHelpersTest, WaitTimeHelpCountsToAHundred) {
    auto help = WaitTimeHelp::Create(1.0f, [] {}, "");
    // Half of the 30 frames; num must be under way but its exact value is left open, while the end
    // must be exactly 100.
    Step(15);
    EXPECT_GT(help->num, 0);
    EXPECT_LT(help->num, 100);
    Step(15);
    EXPECT_EQ(help->num, 100);
}

TEST_F(DelayHelpersTest, DelayEndsDestroysItsObject) {
    int calls = 0;
    auto delay = Delay::Create(1.0f, [&calls] { ++calls; });
    // This Ref reads as false once the object is destroyed, which is how the test sees it go.
    Engine::Ref<Engine::GameObject> object = delay->go;
    ASSERT_TRUE(object);
    AdvanceSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    // The object is given one more frame to go after the callback.
    Step(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(delay->IsRunning());
}

TEST_F(DelayHelpersTest, DelayKillWithoutCompletingNeverCalls) {
    int calls = 0;
    auto delay = Delay::Create(1.0f, [&calls] { ++calls; });
    Engine::Ref<Engine::GameObject> object = delay->go;
    Step(5);
    delay->kill(false);
    AdvanceSeconds(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(object);
}

TEST_F(DelayHelpersTest, DelayKillCompletingCallsAtOnceAndOnlyOnce) {
    int calls = 0;
    auto delay = Delay::Create(1.0f, [&calls] { ++calls; });
    Step(5);
    delay->kill(true);
    EXPECT_EQ(calls, 1);
    // The first kill has already run the callback, so neither a second kill nor the original due
    // time may run it again.
    delay->kill(true);
    AdvanceSeconds(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayHelpersTest, StopWatchCountsCalls) {
    // The count is static, so it is reset before the test and again after it.
    StopWatch::Reset();
    StopWatch::Log("a");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Start"));
    StopWatch::Log("b");
    EXPECT_EQ(StopWatch::count, 2);
    EXPECT_GE(StopWatch::lastMs, 0);
    StopWatch::Reset();
}

}  // namespace
}  // namespace Velmora
