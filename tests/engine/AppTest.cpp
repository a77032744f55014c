/*
 * Checks application events, the back key, screen and platform settings, the clock, frame hooks
 * and rotation maths by driving frames by hand. Raising an event or pressing the key takes effect
 * at the next Step, so the tests act, step and then look at what a behaviour or the log recorded.
 * The settings are reached through static calls and outlive a single object, which is why
 * ResetWorld has to bring the defaults back. Expected times follow from a frame of 1/30 s.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Loop.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Keeps the callbacks in arrival order, so one vector comparison checks both which events came and
// in what sequence.
class Listener : public Behaviour {
public:
    std::vector<std::string> events;
    bool backSeen = false;
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    // Latched with ||, because the key is down for a single frame and a later Update would
    // otherwise clear the flag.
    void Update() override { backSeen = backSeen || Input::GetBackKeyDown(); }
};

class AppTest : public Velmora::Test::EngineFixture {};

TEST_F(AppTest, EventsReachActiveBehavioursAtTheNextFrame) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    auto* off = GameObject::Create("off")->AddComponent<Listener>();
    off->gameObject()->SetActive(false);
    Application::RaisePause(true);
    Application::RaiseFocus(true);
    // Raising does not call the listeners; both events wait for the frame that Step runs.
    EXPECT_TRUE(l->events.empty());
    Step(1);
    EXPECT_EQ(l->events, (std::vector<std::string>{"pause", "focus"}));
    EXPECT_TRUE(off->events.empty());
    EXPECT_TRUE(Application::isPaused());
    Application::RaisePause(false);
    Application::Quit();
    // A second request before the frame adds nothing: a single "quit" is expected below.
    Application::Quit();
    EXPECT_FALSE(Application::quitRequested());
    Step(1);
    EXPECT_EQ(l->events, (std::vector<std::string>{"pause", "focus", "resume", "quit"}));
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(AppTest, BackKeyIsDownForOneFrame) {
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    Input::PressBack();
    EXPECT_FALSE(Input::GetBackKeyDown());
    Step(1);
    EXPECT_TRUE(l->backSeen);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Step(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(AppTest, ScreenPlatformAndFrameRateAreSettableAndReset) {
    EXPECT_EQ(Application::platform(), "Windows");
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform("Android");
    EXPECT_TRUE(Application::isMobilePlatform());
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::width(), 1080);
    // A width of 0 refuses the whole call with a warning, so the height stays 1920 and does not
    // become 5.
    Screen::SetSize(0, 5);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Screen size"));
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    ResetWorld();
    EXPECT_EQ(Application::platform(), "Windows");
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(AppTest, TimeCountsFramesAndScaledTime) {
    Step(30);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    Time::SetTimeScale(2.0f);
    // Fifteen frames at scale 2 add 15/30 * 2 = 1 s of scaled time but 0.5 s of unscaled time.
    Step(15);
    EXPECT_NEAR(Time::time(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 2.0f / 30.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5f, 1e-5f);
    Time::AdvanceRealtime(10.0);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 11.5f, 1e-4f);
    Time::SetRealtimeClock([] { return 99.0; });
    EXPECT_EQ(Time::realtimeSinceStartup(), 99.0f);
    Time::SetTimeScale(-1.0f);
    // The negative scale was refused, so the 2 set before it stays.
    EXPECT_EQ(Time::timeScale(), 2.0f);
    AdvanceSeconds(1.0f);
    // 30 + 15 + 30 frames: AdvanceSeconds counts unscaled seconds, as at scale 2 a scaled second
    // would take 15.
    EXPECT_EQ(Time::frameCount(), 75);
}

TEST_F(AppTest, FrameHooksRunEachFrameAndFailuresAreLogged) {
    int calls = 0;
    const int id = Loop::AddFrameHook([&] { ++calls; });
    Loop::AddFrameHook([] { throw std::runtime_error("hook"); });
    Step(2);
    EXPECT_EQ(calls, 2);
    // One error per frame from the throwing hook, which does not keep the counting hook from
    // running.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    Loop::RemoveFrameHook(id);
    Step(1);
    EXPECT_EQ(calls, 2);
}

TEST(MathTest, EulerRoundTripsAndRotatesLikeZThenXThenY) {
    // The angles lie between 0 and 360, the range eulerAngles answers in: 350 comes back as 350,
    // not -10.
    for (Vector3 e : {Vector3{0, 0, 90}, Vector3{30, 0, 0}, Vector3{10, 20, 30}, Vector3{350, 45, 270}}) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
    const Vector3 v = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    // z first, then x: (1,0,0) -> (0,1,0) -> (0,0,1) under 90 about x.
    const Vector3 w = Quaternion::Euler(90, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(w.z, 1.0f, 1e-6f);
    // The shorter way round, with its sign: from 350 to 10 is +20, not -340.
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
}

}  // namespace
