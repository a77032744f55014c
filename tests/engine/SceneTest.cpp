#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Delay.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class SceneTest : public Velmora::Test::EngineFixture {};

TEST_F(SceneTest, LoadingASceneReplacesItsRootsButKeepsSurvivors) {
    SceneManager::RegisterScene("main", [](Scene&) { GameObject::Create("QApp")->SetTag("uiParent"); });
    Ref<GameObject> logo = GameObject::Create("logo");
    Ref<GameObject> keeper = GameObject::Create("QNetMng");
    GameObject* child = GameObject::Create("child", keeper->transform());
    DontDestroyOnLoad(child);  // the root is what survives
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "root objects"));

    SceneManager::LoadScene("main");
    EXPECT_FALSE(logo);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "main");
    EXPECT_EQ(keeper->scene(), &SceneManager::DontDestroyScene());
    EXPECT_NE(GameObject::FindWithTag("uiParent"), nullptr);
    EXPECT_EQ(GameObject::Find("QNetMng/child"), child);
    EXPECT_EQ(SceneManager::loadCount(), 1);
}

// The holders of the singletons live until the process ends. Under the leak checker an exit with such
// objects alive must not count them as leaks (the sanitizer builds check this; elsewhere it just exits).
TEST_F(SceneTest, AProcessEndingWithObjectsKeptAcrossLoadsEndsClean) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            GameObject* holder = GameObject::Create("QEventSingleton");
            GameObject::Create("child", holder->transform());
            DontDestroyOnLoad(holder);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    struct Switcher : Behaviour {
        bool sawOldSceneInLate = false;
        void Update() override { SceneManager::LoadScene("main"); }
        void LateUpdate() override { sawOldSceneInLate = SceneManager::GetActiveScene().name() != "main"; }
    };
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    auto* s = keep->AddComponent<Switcher>();
    int loaded = 0;
    SceneManager::AddSceneLoaded([&](Scene& scene) {
        ++loaded;
        EXPECT_EQ(scene.name(), "main");
    });
    Step(1);
    EXPECT_TRUE(s->sawOldSceneInLate);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "main");
}

TEST_F(SceneTest, RootsKeepTheirOrderAndNewObjectsJoinTheActiveScene) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(), (std::vector<GameObject*>{a, b}));
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(), (std::vector<GameObject*>{b, a}));
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(), (std::vector<GameObject*>{a}));
}

TEST_F(SceneTest, FailingBuilderIsLogged) {
    SceneManager::RegisterScene("bad", [](Scene&) { throw std::runtime_error("no data"); });
    SceneManager::LoadScene("bad");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in building scene 'bad': no data"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "bad");
}

class DelayTest : public Velmora::Test::EngineFixture {};

TEST_F(DelayTest, CallsRunOnTheirFrameAndCanBeCancelled) {
    std::vector<std::string> calls;
    const int a = Delay::Call(0.1f, [&] { calls.push_back("a"); });
    const int b = Delay::Call(0.1f, [&] { calls.push_back("b"); });
    const int c = Delay::Call(0.0f, [&] { calls.push_back("c"); });
    EXPECT_NE(a, b);
    EXPECT_TRUE(Delay::Cancel(b));
    EXPECT_FALSE(Delay::Cancel(b));
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    EXPECT_FALSE(Delay::IsPending(c));
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(Delay::PendingCount(), 0u);
}

TEST_F(DelayTest, CallsDieWithTheirOwner) {
    int calls = 0;
    GameObject* owner = GameObject::Create("owner");
    Delay::Call(0.1f, [&] { ++calls; }, owner);
    Delay::Call(0.1f, [&] { ++calls; }, owner);
    const int kept = Delay::Call(0.1f, [&] { calls += 10; }, GameObject::Create("other"));
    EXPECT_EQ(Delay::PendingCount(), 3u);
    DestroyImmediate(owner);
    EXPECT_EQ(Delay::PendingCount(), 1u);
    Step(3);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(Delay::IsPending(kept));

    GameObject* o2 = GameObject::Create("o2");
    Delay::Call(0.1f, [&] { ++calls; }, o2);
    Delay::CancelAll(o2);
    Step(3);
    EXPECT_EQ(calls, 10);
}

// A call that queues the next one as it runs, far more often than entries of run calls are kept: the
// order, the ids' answers and a call waiting all along stay right.
TEST_F(DelayTest, ALongChainKeepsOrderAndIdsWhileOthersWait) {
    constexpr int kLinks = 100;
    std::vector<int> ran;
    std::vector<int> ids;
    std::function<void()> link = [&] {
        ran.push_back(static_cast<int>(ran.size()));
        if (static_cast<int>(ran.size()) < kLinks) ids.push_back(Delay::Call(0.0f, link));
    };
    ids.push_back(Delay::Call(0.0f, link));
    int waited = 0;
    int dropped = 0;
    const int waiting = Delay::Call(2.0f, [&] { ++waited; });
    const int cancelled = Delay::Call(3.0f, [&] { ++dropped; });
    for (int frame = 0; frame < kLinks; ++frame) {
        StepFrame(1.0f / 30.0f);
        ASSERT_EQ(ran.size(), static_cast<size_t>(frame + 1));
        // Every link but the newest has run; the newest waits for the next frame.
        EXPECT_FALSE(Delay::IsPending(ids[static_cast<size_t>(frame)]));
        EXPECT_FALSE(Delay::Cancel(ids[static_cast<size_t>(frame)]));
        if (frame + 1 < kLinks) {
            EXPECT_TRUE(Delay::IsPending(ids.back()));
        }
        if (frame == 40) {
            EXPECT_TRUE(Delay::Cancel(cancelled));
        }
        EXPECT_EQ(Delay::IsPending(cancelled), frame < 40);
        EXPECT_EQ(waited, frame >= 59 ? 1 : 0) << frame;
        EXPECT_EQ(Delay::IsPending(waiting), frame < 59) << frame;
    }
    for (int i = 0; i < kLinks; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_EQ(Delay::PendingCount(), 0u);
    EXPECT_TRUE(std::isinf(Delay::NextDueIn()));
    Step(120);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(waited, 1);
}

// What a cancelled or orphaned call holds goes with the end of the frame's delayed calls, as those that
// ran are let go of at once.
TEST_F(DelayTest, CallsThatWillNotRunLetGoOfTheirCapturesWithTheFrame) {
    struct Case {
        const char* name;
        bool byOwner;
    };
    // Pending all along, so the list is never empty and dropped whole.
    Delay::Call(100.0f, [] {});
    for (const Case c : {Case{"cancelled", false}, Case{"orphaned", true}}) {
        SCOPED_TRACE(c.name);
        auto held = std::make_shared<int>(1);
        const std::weak_ptr<int> watch = held;
        GameObject* owner = GameObject::Create("owner");
        const int id = Delay::Call(1.0f, [held] { (void)held; }, c.byOwner ? owner : nullptr);
        held.reset();
        // Calls that run in the same frames.
        Delay::Call(0.0f, [] {});
        Step(1);
        Delay::Call(0.0f, [] {});
        if (c.byOwner) {
            DestroyImmediate(owner);
        } else {
            EXPECT_TRUE(Delay::Cancel(id));
        }
        EXPECT_FALSE(watch.expired());
        Step(1);
        EXPECT_TRUE(watch.expired());
        if (!c.byOwner) DestroyImmediate(owner);
    }
}

// A call may cancel a waiting call before it in the list or after it: the cancelled one never runs and
// lets go of what it holds with the end of that frame, and the calls around it run in their order.
TEST_F(DelayTest, ACallCancellingAnotherInItsFrameLeavesTheRestInOrder) {
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after ? "cancels one after it" : "cancels one before it");
        std::vector<std::string> ran;
        // Run already, its entry left before the others.
        Delay::Call(0.0f, [&] { ran.push_back("early"); });
        Step(1);
        auto held = std::make_shared<int>(1);
        const std::weak_ptr<int> watch = held;
        int victim = 0;
        const auto queueVictim = [&] { victim = Delay::Call(5.0f, [&ran, held] { ran.push_back("victim"); }); };
        if (!after) queueVictim();
        Delay::Call(0.0f, [&] {
            ran.push_back("canceller");
            EXPECT_TRUE(Delay::Cancel(victim));
            Delay::Call(0.0f, [&] { ran.push_back("next"); });
        });
        if (after) queueVictim();
        Delay::Call(0.0f, [&] { ran.push_back("later"); });
        held.reset();
        EXPECT_EQ(Delay::PendingCount(), 3u);
        Step(1);
        EXPECT_EQ(ran, (std::vector<std::string>{"early", "canceller", "later"}));
        EXPECT_TRUE(watch.expired());
        EXPECT_FALSE(Delay::IsPending(victim));
        EXPECT_EQ(Delay::PendingCount(), 1u);
        Step(1);
        EXPECT_EQ(ran, (std::vector<std::string>{"early", "canceller", "later", "next"}));
        EXPECT_EQ(Delay::PendingCount(), 0u);
        // Past the time the cancelled one waited for.
        Step(400);
        EXPECT_EQ(ran.size(), 4u);
    }
}

TEST_F(DelayTest, CallsForAMakerAreCancelledTogether) {
    int mine = 0;
    int theirs = 0;
    int plain = 0;
    const int me = 0;
    const int them = 0;
    Delay::CallFor(&me, 0.0f, [&] { ++mine; });
    Delay::CallFor(&me, 0.1f, [&] { mine += 10; });
    Delay::CallFor(&them, 0.1f, [&] { ++theirs; });
    Delay::Call(0.1f, [&] { ++plain; });
    Step(1);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(Delay::PendingCount(), 3u);
    Delay::CancelFor(&me);
    EXPECT_EQ(Delay::PendingCount(), 2u);
    Delay::CancelFor(nullptr);
    EXPECT_EQ(Delay::PendingCount(), 2u);
    Step(5);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 1);
    EXPECT_EQ(plain, 1);
}

TEST_F(DelayTest, ScaledAndRealTime) {
    int scaled = 0;
    int real = 0;
    Time::SetTimeScale(2.0f);
    Delay::Call(1.0f, [&] { ++scaled; });
    Delay::CallRealtime(1.0f, [&] { ++real; });
    Step(15);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 0);
    Step(15);
    EXPECT_EQ(real, 1);
}

void NotePlain(void* ran, uintptr_t n) { static_cast<std::vector<std::string>*>(ran)->push_back("p" + std::to_string(n)); }

// Plain calls (a function and two words) take their turn by id among the others and wait their time; they
// are cancelled by id or with their maker, one may queue enough calls to move the list while it runs, and
// one that throws is logged under its id while the rest still run.
TEST_F(DelayTest, PlainCallsTakeTheirTurnAmongTheOthers) {
    std::vector<std::string> ran;
    const int maker = 0;
    Delay::CallPlainFor(&maker, 0.0f, NotePlain, &ran, 1);
    Delay::Call(0.0f, [&] { ran.push_back("f2"); });
    const int waits = Delay::CallPlainFor(&maker, 5.0f, NotePlain, &ran, 3);
    const int cancelled = Delay::CallPlainFor(&maker, 0.0f, NotePlain, &ran, 4);
    Delay::CallPlainFor(
        nullptr, 0.0f,
        [](void* self, uintptr_t n) {
            static_cast<std::vector<std::string>*>(self)->push_back("grows");
            for (uintptr_t i = 0; i < n; ++i) Delay::CallPlainFor(nullptr, 0.0f, NotePlain, self, 100 + i);
        },
        &ran, 40);
    const int throws =
        Delay::CallPlainFor(nullptr, 0.0f, [](void*, uintptr_t) { throw std::runtime_error("plain nope"); }, nullptr, 0);
    Delay::Call(0.0f, [&] { ran.push_back("f7"); });
    EXPECT_TRUE(Delay::Cancel(cancelled));
    EXPECT_FALSE(Delay::Cancel(cancelled));
    EXPECT_TRUE(Delay::IsPending(waits));
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"p1", "f2", "grows", "f7"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in delayed call " + std::to_string(throws) + ": plain nope"));
    EXPECT_FALSE(Delay::IsPending(throws));
    EXPECT_EQ(Delay::PendingCount(), 41u);
    ran.clear();
    Step(1);
    std::vector<std::string> queued;
    for (int i = 100; i < 140; ++i) queued.push_back("p" + std::to_string(i));
    EXPECT_EQ(ran, queued);
    EXPECT_TRUE(Delay::IsPending(waits));
    Delay::CancelFor(&maker);
    EXPECT_FALSE(Delay::IsPending(waits));
    ran.clear();
    Step(400);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Delay::PendingCount(), 0u);
}

TEST_F(DelayTest, AFailingCallIsLoggedAndOthersStillRun) {
    int calls = 0;
    Delay::Call(0.0f, [] { throw std::runtime_error("nope"); });
    Delay::Call(0.0f, [&] {
        ++calls;
        Delay::Call(0.0f, [&] { ++calls; });  // added while running: next frame
    });
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nope"));
    Step(1);
    EXPECT_EQ(calls, 2);
}

}  // namespace
