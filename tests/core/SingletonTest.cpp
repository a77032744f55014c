/*
 * Checks two kinds of singleton: a plain object, and a component that lives on a game object. For
 * the plain one, static counters show when it is built and destroyed. For the component, the tests
 * cover each way Instance can find or make it: a component already in the scene, an object bearing
 * the type's name, or a new persistent object. The found component is remembered until its object
 * is destroyed, and then the search starts again.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace Velmora {

// Outside the anonymous namespace so the type name is plain.
class TestPlainMng : public Singleton<TestPlainMng> {
    // The constructor is private, so the base needs friendship to create the object.
    friend class Singleton<TestPlainMng>;
    TestPlainMng() { ++constructed; }

public:
    ~TestPlainMng() { ++destroyed; }
    // Static counters survive from one test to the next, so a test has to zero them before it
    // relies on them.
    static inline int constructed = 0;
    static inline int destroyed = 0;
    int value = 0;
};

// Counts Awake calls, which shows how often the engine really brought up a component.
class TestNetMng : public MonoSingleton<TestNetMng> {
public:
    void Awake() override { ++awakes; }
    static inline int awakes = 0;
};

namespace {

// A public parameterless constructor must not satisfy the base (checked at compile time).
static_assert(!std::is_default_constructible_v<TestPlainMng>);

using CoreTest::CoreWorld;

TEST(SingletonTest, PlainSingletonIsCreatedOnceAndResetByTheTestKit) {
    // Removes an instance that an earlier test may have left. The counters are zeroed after this
    // and not before, since the reset can run the destructor and count it.
    Detail::ResetAllSingletons();
    TestPlainMng::constructed = TestPlainMng::destroyed = 0;
    TestPlainMng& a = TestPlainMng::Instance();
    a.value = 5;
    TestPlainMng& b = TestPlainMng::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(TestPlainMng::constructed, 1);

    // The reset destroys the object, so a and b must not be used from here on. The next Instance
    // call builds a second object whose value is 0 again, not 5.
    Detail::ResetAllSingletons();
    EXPECT_EQ(TestPlainMng::destroyed, 1);
    EXPECT_EQ(TestPlainMng::Instance().value, 0);
    EXPECT_EQ(TestPlainMng::constructed, 2);
    Detail::ResetAllSingletons();
}

TEST(SingletonTest, TypeNameDropsNamespaces) {
    EXPECT_EQ(Detail::SingletonTypeName(typeid(TestNetMng)), "TestNetMng");
    EXPECT_EQ(Detail::SingletonTypeName(typeid(int)), "int");
}

class MonoSingletonTest : public CoreWorld {};

TEST_F(MonoSingletonTest, CreatesAPersistentObjectNamedAfterTheType) {
    TestNetMng::awakes = 0;
    TestNetMng& first = TestNetMng::Instance();
    ASSERT_NE(first.gameObject(), nullptr);
    EXPECT_EQ(first.gameObject()->name(), "TestNetMng");
    EXPECT_EQ(&TestNetMng::Instance(), &first);
    EXPECT_EQ(TestNetMng::awakes, 1);
    // Living in the persistent scene is what lets the object survive the scene load below.
    EXPECT_EQ(first.gameObject()->scene(), &Engine::SceneManager::DontDestroyScene());

    Engine::SceneManager::LoadScene("other");
    EXPECT_EQ(&TestNetMng::Instance(), &first);
    EXPECT_FALSE(log.Contains("该类型存在不止一个"));
}

// A component placed by hand is used as it is: no object named after the type appears, and the
// placed one stays in its own scene.
TEST_F(MonoSingletonTest, FindsTheComponentPlacedInTheSceneWithoutMarkingIt) {
    Engine::GameObject* placed = Engine::GameObject::Create("Managers");
    TestNetMng* component = placed->AddComponent<TestNetMng>();
    EXPECT_EQ(&TestNetMng::Instance(), component);
    EXPECT_EQ(Engine::GameObject::Find("TestNetMng"), nullptr);
    EXPECT_NE(placed->scene(), &Engine::SceneManager::DontDestroyScene());
}

// The object has the right name but no component yet, so Instance adds one to it instead of
// creating a second object.
TEST_F(MonoSingletonTest, ReusesAnObjectWithTheTypeName) {
    Engine::GameObject* holder = Engine::GameObject::Create("TestNetMng");
    TestNetMng& instance = TestNetMng::Instance();
    EXPECT_EQ(instance.gameObject(), holder);
}

TEST_F(MonoSingletonTest, SearchesAgainAfterItsObjectWasDestroyed) {
    TestNetMng& first = TestNetMng::Instance();
    Engine::GameObject* firstObject = first.gameObject();
    // The object must be gone at once, before the next Instance call. The test then compares names
    // and not addresses, because a new object may land at the old address.
    Engine::DestroyImmediate(firstObject);
    TestNetMng& second = TestNetMng::Instance();
    ASSERT_NE(second.gameObject(), nullptr);
    EXPECT_EQ(second.gameObject()->name(), "TestNetMng");
}

// Two components are an error in the log but not a failure: the one created first is returned.
TEST_F(MonoSingletonTest, TwoComponentsLogAndTheFirstIsUsed) {
    TestNetMng* a = Engine::GameObject::Create("A")->AddComponent<TestNetMng>();
    Engine::GameObject::Create("B")->AddComponent<TestNetMng>();
    EXPECT_EQ(&TestNetMng::Instance(), a);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "该类型存在不止一个"));
    // The slot is filled now, so no second search and no second line.
    log.Clear();
    EXPECT_EQ(&TestNetMng::Instance(), a);
    EXPECT_FALSE(log.Contains("该类型存在不止一个"));
}

}  // namespace
}  // namespace Velmora
