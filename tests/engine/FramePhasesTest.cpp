// The loop passes over a phase whose work bit is clear: each kind of work, queued in a world that has been idle
// long enough for its phase to have cleared the bit, must set it again and be done in the frame it is due.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/App.h"
#include "engine/Loop.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "engine/PhaseWork.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/WorldState.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {
namespace {

using namespace Engine;
namespace D = Engine::Detail;

struct Starter : Behaviour {
    int starts = 0;
    void Start() override { ++starts; }
};
struct Updater : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};
struct LateUpdater : Behaviour {
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
struct Listener : Behaviour {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
// Runs what a case gives it once, from its LateUpdate: work queued there is due in a later phase of the
// same frame.
struct Late : Behaviour {
    std::function<void()> once;
    void LateUpdate() override {
        if (once) std::exchange(once, nullptr)();
    }
};

Routine CountAfter(int& n, bool endOfFrame) {
    if (endOfFrame) co_await EndOfFrame{};
    else co_await NextFrame{};
    ++n;
}

struct Probe {
    Behaviour* host = nullptr;
    Late* late = nullptr;
    Listener* listener = nullptr;
    Ref<GameObject> watched;
    Starter* starter = nullptr;
    Updater* updater = nullptr;
    LateUpdater* lateUpdater = nullptr;
    std::vector<GameObject*> many;
    size_t behaviours = 0;
    int count = 0;
    int earlier = 0;
    float value = 0.0f;
    float earlierValue = 0.0f;
};

struct Case {
    const char* name;
    uint32_t bit;                           // clear after the idle frames, set by `queue`
    std::function<void(Probe&)> arrange;    // before the idle frames: work of the same kind, done by their end
    std::function<void(Probe&)> queue;      // after them, outside a frame
    std::function<void(Probe&)> check;      // after one more frame
};

void MakeHost(Probe& p) { p.host = GameObject::Create("host")->AddComponent<Starter>(); }
void MakeLate(Probe& p) { p.late = GameObject::Create("late")->AddComponent<Late>(); }
void EarlierRoutine(Probe& p) { Routines::Start(p.host, CountAfter(p.earlier, false)); }
void EarlierDestroy(Probe&) { Destroy(GameObject::Create("gone")); }
// Twenty behaviours, and a hole too few to compact for.
void MakeMany(Probe& p) {
    for (int i = 0; i < 20; ++i) p.many.push_back(GameObject::Create("m")->AddComponent<Starter>()->gameObject());
    DestroyImmediate(GameObject::Create("hole")->AddComponent<Starter>()->gameObject());
}

const Case kCases[] = {
    {"a key goes down for one frame", D::kWorkInput, [](Probe&) { Input::PressKey(KeyCode::Return); },
     [](Probe&) { Input::PressKey(KeyCode::Escape); },
     [](Probe&) {
         EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
         Loop::Step(EngineFixture::kFrame);
         EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
     }},
    {"an application event reaches behaviours", D::kWorkAppEvents,
     [](Probe& p) {
         p.listener = GameObject::Create("l")->AddComponent<Listener>();
         Application::RaiseFocus(false);
     },
     [](Probe&) { Application::RaisePause(true); },
     [](Probe& p) { EXPECT_EQ(p.listener->pauses, std::vector<bool>{true}); }},
    {"a new behaviour starts", D::kWorkStarts, MakeHost,
     [](Probe& p) { p.starter = GameObject::Create("s")->AddComponent<Starter>(); },
     [](Probe& p) { EXPECT_EQ(p.starter->starts, 1); }},
    {"the first behaviour with an Update gets it", D::kWorkUpdates,
     [](Probe&) {
         auto* g = GameObject::Create("u0");
         g->AddComponent<Updater>();
         Loop::Step(EngineFixture::kFrame);  // started and listed
         DestroyImmediate(g);
     },
     [](Probe& p) { p.updater = GameObject::Create("u")->AddComponent<Updater>(); },
     [](Probe& p) { EXPECT_EQ(p.updater->updates, 1); }},
    {"the first behaviour with a LateUpdate gets it", D::kWorkLateUpdates,
     [](Probe&) {
         auto* g = GameObject::Create("lu0");
         g->AddComponent<LateUpdater>();
         Loop::Step(EngineFixture::kFrame);  // started and listed
         DestroyImmediate(g);
     },
     [](Probe& p) { p.lateUpdater = GameObject::Create("lu")->AddComponent<LateUpdater>(); },
     [](Probe& p) { EXPECT_EQ(p.lateUpdater->lates, 1); }},
    {"a routine resumes the next frame", D::kWorkRoutines,
     [](Probe& p) {
         MakeHost(p);
         EarlierRoutine(p);
     },
     [](Probe& p) { Routines::Start(p.host, CountAfter(p.count, false)); },
     [](Probe& p) { EXPECT_EQ(p.count, 1); }},
    {"a tween advances", D::kWorkTweens,
     [](Probe& p) { Tweens::To([&p] { return p.earlierValue; }, [&p](float v) { p.earlierValue = v; }, 1.0f, 0.01f); },
     [](Probe& p) {
         Tweens::To([&p] { return p.value; }, [&p](float v) { p.value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
     },
     [](Probe& p) { EXPECT_GT(p.value, 0.0f); }},
    {"a destroyed object goes at the frame's end", D::kWorkDestroys,
     [](Probe& p) {
         EarlierDestroy(p);
         p.watched = GameObject::Create("doomed");
     },
     [](Probe& p) { Destroy(p.watched.get()); }, [](Probe& p) { EXPECT_FALSE(p.watched); }},
    {"holes close in the behaviour list", D::kWorkCompact, MakeMany,
     [](Probe& p) {
         p.behaviours = WorldAccess::Behaviours().size();
         for (int i = 0; i < 12; ++i) DestroyImmediate(p.many[i]);
     },
     [](Probe& p) { EXPECT_EQ(WorldAccess::Behaviours().size(), p.behaviours - 13); }},
    // Queued from LateUpdate, due later in the same frame.
    {"a routine started late waits for the same frame's end", D::kWorkRoutines,
     [](Probe& p) {
         MakeHost(p);
         MakeLate(p);
         EarlierRoutine(p);
     },
     [](Probe& p) { p.late->once = [&p] { Routines::Start(p.host, CountAfter(p.count, true)); }; },
     [](Probe& p) { EXPECT_EQ(p.count, 1); }},
    {"an object destroyed late goes at the same frame's end", D::kWorkDestroys,
     [](Probe& p) {
         MakeLate(p);
         EarlierDestroy(p);
         p.watched = GameObject::Create("doomed");
     },
     [](Probe& p) { p.late->once = [&p] { Destroy(p.watched.get()); }; },
     [](Probe& p) { EXPECT_FALSE(p.watched); }},
    {"a scene asked for late loads at the same frame's end", D::kWorkSceneLoad,
     [](Probe& p) {
         MakeLate(p);
         p.late->once = [] { SceneManager::LoadScene("first"); };
     },
     [](Probe& p) {
         p.count = SceneManager::loadCount();
         p.late = GameObject::Create("late again")->AddComponent<Late>();
         p.late->once = [] { SceneManager::LoadScene("next"); };
     },
     [](Probe& p) {
         EXPECT_EQ(SceneManager::loadCount(), p.count + 1);
         EXPECT_EQ(SceneManager::GetActiveScene().name(), "next");
     }},
    {"holes made late close at the same frame's end", D::kWorkCompact,
     [](Probe& p) {
         MakeLate(p);
         MakeMany(p);
     },
     [](Probe& p) {
         p.behaviours = WorldAccess::Behaviours().size();
         p.late->once = [&p] {
             for (int i = 0; i < 12; ++i) DestroyImmediate(p.many[i]);
         };
     },
     [](Probe& p) { EXPECT_EQ(WorldAccess::Behaviours().size(), p.behaviours - 13); }},
};

class FramePhasesTest : public EngineFixture {};

TEST_F(FramePhasesTest, WorkQueuedInAnIdleWorldIsDoneWhenDue) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        Probe p;
        c.arrange(p);
        Step(3);
        EXPECT_EQ(D::phaseWork & c.bit, 0u) << "the phase left its bit set with nothing to do";
        c.queue(p);
        Step(1);
        c.check(p);
    }
}

// A frame on another thread makes it the main thread, and the next frame here takes it back, with nothing
// posted in between; work posted from any thread runs at the next frame.
TEST_F(FramePhasesTest, TheThreadThatStepsIsTheMainThread) {
    Step(2);
    EXPECT_TRUE(MainThread::IsMainThread());
    std::thread other([] { Loop::Step(kFrame); });
    other.join();
    EXPECT_FALSE(MainThread::IsMainThread());
    Step(1);
    EXPECT_TRUE(MainThread::IsMainThread());

    int ran = 0;
    std::thread poster([&ran] { MainThread::Post([&ran] { ++ran; }); });
    poster.join();
    EXPECT_EQ(ran, 0);
    Step(1);
    EXPECT_EQ(ran, 1);

    MainThread::Reset();
    std::thread asker([] { EXPECT_TRUE(MainThread::IsMainThread()); });
    asker.join();
    EXPECT_FALSE(MainThread::IsMainThread());
    Step(1);
    EXPECT_TRUE(MainThread::IsMainThread());
}

}  // namespace
}  // namespace Velmora::Test
