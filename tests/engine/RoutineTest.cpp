/*
 * Checks when coroutines resume, in which order, and what ends them. The routines of Host append
 * to a trace or raise a counter; a test starts one, advances the world with Step and compares what
 * was recorded. StartCoroutine runs a body up to its first wait at once, so part of a trace can
 * exist before the first Step. The expected numbers rest on a frame count that starts at zero and
 * on steps of 1/30 s, so 30 steps make one second at time scale 1.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Trace texts carry Time::frameCount() where timing matters, so a comparison proves the exact
// frame of a resume and not just the order.
class Host : public Behaviour {
public:
    std::vector<std::string> trace;

    Routine Frames(int n) {
        trace.push_back("begin");
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            trace.push_back("frame " + std::to_string(Time::frameCount()));
        }
        trace.push_back("end");
    }
    Routine Seconds(float s, bool real) {
        if (real) co_await WaitForSecondsRealtime{s};
        else co_await WaitForSeconds{s};
        trace.push_back("waited at " + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        trace.push_back("child begin");
        co_await NextFrame{};
        trace.push_back("child end");
    }
    Routine Parent() {
        trace.push_back("parent begin");
        co_await Child();
        trace.push_back("parent after child at " + std::to_string(Time::frameCount()));
    }
    // Has no end of its own and runs until stopped. The count rises once inside the start call and
    // once per frame after it.
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        // This wait moves the throw out of the start call and into a frame.
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }
    Routine EndOfFrameThenUpdate() {
        co_await EndOfFrame{};
        // lateCalls is read on resuming, so the text shows whether LateUpdate had already run in
        // that frame.
        trace.push_back("eof " + std::to_string(Time::frameCount()) + " late " + std::to_string(lateCalls));
    }
    void LateUpdate() override { ++lateCalls; }
    int ticks = 0;
    int lateCalls = 0;
};

// Awaitable through isDone(), both directly and through a shared_ptr.
struct Request {
    bool done = false;
    bool isDone() const { return done; }
};

class RoutineTest : public Velmora::Test::EngineFixture {
protected:
    // Never deleted here. A test that resets the world must assign a new one before going on, and
    // one that destroys the object must not use it afterwards.
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    RoutineHandle h = host->StartCoroutine(host->Frames(2));
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    Step(2);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "frame 1", "frame 2", "end"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsFinishesInsideTheStartCall) {
    // With zero frames the loop body is skipped and no wait is reached.
    RoutineHandle h = host->StartCoroutine(host->Frames(0));
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    struct Case {
        float timeScale;
        bool real;
        int expectedFrame;
    };
    // A scaled wait of 1 s takes 30 / timeScale frames: 15 at scale 2, 60 at scale 0.5. A real
    // wait takes 30 at any scale, even at 0, where scaled time stands still.
    for (const Case& c : {Case{1.0f, false, 30}, Case{2.0f, false, 15}, Case{0.5f, false, 60}, Case{2.0f, true, 30},
                          Case{0.0f, true, 30}}) {
        ResetWorld();
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        host->StartCoroutine(host->Seconds(1.0f, c.real));
        // Stopping one frame short proves the wait does not end early; the single step after it
        // proves it does not end late.
        Step(c.expectedFrame - 1);
        EXPECT_TRUE(host->trace.empty()) << "scale " << c.timeScale << " real " << c.real;
        Step(1);
        EXPECT_EQ(host->trace, (std::vector<std::string>{"waited at " + std::to_string(c.expectedFrame)}))
            << "scale " << c.timeScale << " real " << c.real;
    }
}

TEST_F(RoutineTest, TheTimeScaleIsReadEachFrame) {
    host->StartCoroutine(host->Seconds(1.0f, false));
    Step(15);  // half a second
    Time::SetTimeScale(0.5f);
    // These add 29/60 s to the 0.5 s already waited, about 0.983 s, so one more frame is needed.
    Step(29);
    EXPECT_TRUE(host->trace.empty());
    Step(1);  // 15 + 30 frames at half speed = 1 s
    EXPECT_EQ(host->trace, (std::vector<std::string>{"waited at 45"}));
}

TEST_F(RoutineTest, AWaitStartedDuringAFrameCountsFromTheNextFrame) {
    struct Starter : Behaviour {
        Host* host = nullptr;
        bool started = false;
        void Update() override {
            if (!started) {
                started = true;
                host->StartCoroutine(host->Seconds(0.1f, false));
            }
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    s->host = host;
    Step(3);  // started in frame 1: frames 2, 3, 4 make 0.1 s
    EXPECT_TRUE(host->trace.empty());
    // After frame 3 only frames 2 and 3 have counted, about 0.067 s; frame 4 completes the 0.1 s.
    Step(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"waited at 4"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItNested) {
    host->StartCoroutine(host->Parent());
    EXPECT_EQ(host->trace, (std::vector<std::string>{"parent begin", "child begin"}));
    // The child ends in frame 1 and the parent goes on in that same frame, with no extra frame for
    // the return.
    Step(1);
    EXPECT_EQ(host->trace,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child at 1"}));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    // The coroutine reaches its captures through the lambda object, so the lambda needs a name
    // that outlives the routine; a temporary would leave it dangling after the first wait.
    auto outer = [&]() -> Routine {
        co_await host->StartCoroutine(host->Frames(2));
        host->trace.push_back("outer at " + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(outer());
    Step(3);
    // The inner routine ends in frame 2 but the outer one resumes in frame 3: waiting on a handle
    // costs a frame that direct nesting does not.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "frame 1", "frame 2", "end", "outer at 3"}));
}

TEST_F(RoutineTest, WaitUntilAndRequests) {
    bool flag = false;
    auto req = std::make_shared<Request>();
    Request plain;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        host->trace.push_back("flag");
        co_await req;
        host->trace.push_back("shared request");
        co_await plain;
        host->trace.push_back("request");
        co_await WaitWhile{[&] { return flag; }};
        host->trace.push_back("cleared");
    };
    host->StartCoroutine(waiter());
    Step(3);
    EXPECT_TRUE(host->trace.empty());
    flag = true;
    req->done = true;
    plain.done = true;
    // All three conditions already hold, yet frame 4 passes just the first wait. Frames 5 and 6
    // then pass one request each, and WaitWhile holds until the flag is cleared.
    Step(1);
    EXPECT_EQ(host->trace.size(), 1u) << "each wait is checked from the next frame";
    Step(2);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"flag", "shared request", "request"}));
    flag = false;
    Step(1);
    EXPECT_EQ(host->trace.back(), "cleared");
}

TEST_F(RoutineTest, StoppingByHandleAndWithTheBehaviour) {
    RoutineHandle a = host->StartCoroutine(host->Forever());
    RoutineHandle b = host->StartCoroutine(host->Forever());
    // Both routines ticked once inside their start calls. After a is stopped, the next frame adds
    // a single tick from b, giving 3.
    EXPECT_EQ(host->ticks, 2);
    host->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    Step(1);
    EXPECT_EQ(host->ticks, 3);
    host->SetEnabled(false);  // disabling the behaviour stops its routines
    EXPECT_FALSE(b.IsRunning());
    Step(1);
    EXPECT_EQ(host->ticks, 3);

    host->SetEnabled(true);
    RoutineHandle c = host->StartCoroutine(host->Forever());
    host->StopAllCoroutines();
    EXPECT_FALSE(c.IsRunning());

    RoutineHandle d = host->StartCoroutine(host->Forever());
    // host dangles from here on, so the checks below use the handle and the static count.
    DestroyImmediate(host->gameObject());
    EXPECT_FALSE(d.IsRunning());
    Step(1);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    RoutineHandle self;
    int steps = 0;
    auto r = [&]() -> Routine {
        ++steps;
        co_await NextFrame{};
        ++steps;
        // self is assigned once the start call returns, which is before this line can run in frame
        // 1. The body still proceeds to its next wait but is never resumed, so steps stays at 2.
        self.Stop();
        co_await NextFrame{};
        ++steps;
    };
    self = host->StartCoroutine(r());
    Step(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    host->gameObject()->SetActive(false);
    // The empty trace also shows that calling Frames merely creates the routine; its body does not
    // run until it is started.
    RoutineHandle h = host->StartCoroutine(host->Frames(1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(host->trace.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "object 'host' is inactive"));
}

TEST_F(RoutineTest, AFailingStepIsLoggedAndOtherRoutinesGoOn) {
    RoutineHandle bad = host->StartCoroutine(host->Throws());
    host->StartCoroutine(host->Forever());
    Step(2);
    EXPECT_FALSE(bad.IsRunning());
    // One tick at the start and one in each of two frames: the throw in frame 1 cost the other
    // routine nothing.
    EXPECT_EQ(host->ticks, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in routine of 'host': bad step"));
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdate) {
    host->StartCoroutine(host->EndOfFrameThenUpdate());  // outside a frame: the end of the next one
    Step(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"eof 1 late 1"}));
}

TEST_F(RoutineTest, RoutinesWithoutAnOwnerLiveUntilTheWorldResets) {
    int ticks = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    RoutineHandle h = Routines::Start(nullptr, r());
    Step(2);
    EXPECT_EQ(ticks, 3);
    // No owner exists whose end could stop this routine, so the reset must; it also happens while
    // the captured locals are still alive.
    World::Reset();
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
