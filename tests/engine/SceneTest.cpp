#include <cstdlib>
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
