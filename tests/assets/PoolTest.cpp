// Object pools on the simulated clock, pooled effects and particles.
#include "AssetsKit.h"
#include "assets/QLoad.h"
#include "assets/QPoolSingleton.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Template.h"

namespace Velmora::Test {
namespace {

// Checks the named object pools together with the effects and particles that live in them. A pool
// keeps waiting objects in falseListGo and shown ones in trueListGo; spawning moves an object to
// the second list and giving it back returns it to the first. Each test registers a pool before
// spawning from it, and the fixture parses the template and runs the pools' Init before that. Time
// passes only through AdvanceSeconds and Step, so timers and destruction happen at exact points
// without real waiting.
class PoolTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        // The root carries the Image whose sprite the effect test reads, and the child "glow"
        // carries the renderer whose sorting order the particle test reads.
        tpl = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(
            R"({"name": "bullet", "components": [{"type": "Image"}], "children": [{"name": "glow", "components": [{"type": "ParticleSystemRenderer"}]}]})",
            "bullet"));
        ASSERT_FALSE(tpl->empty());
        pools().Init();
    }
    static QPoolSingleton& pools() { return QPoolSingleton::Instance(); }
    std::shared_ptr<Engine::ObjectTemplate> tpl;
};

TEST_F(PoolTest, SpawnReusesTheFirstObjectAndGivesBack) {
    pools().AddSpawnPool("bullet", tpl);
    auto* pool = pools().GetPool("bullet");
    ASSERT_NE(pool, nullptr);
    // Adding a pool already builds one object, hidden and placed under a folder named after the
    // pool.
    EXPECT_EQ(pool->FalseCount(), 1);
    Engine::GameObject* first = pool->falseListGo[0].get();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "bulletPool");

    EXPECT_EQ(pools().SpawnGo("bullet"), first);
    // No object is waiting now, so the pool builds a new one instead of failing.
    Engine::GameObject* second = pools().SpawnGo("bullet");
    EXPECT_NE(second, first);
    EXPECT_EQ(pools().GetPoolActiveCount("bullet"), 2);

    // A second template for the same name is not used.
    auto other = std::make_shared<Engine::ObjectTemplate>(Engine::ObjectTemplate::Parse(R"({"name": "other"})", "other"));
    pools().AddSpawnPool("bullet", other);
    EXPECT_EQ(pools().GetPool("bullet")->go, tpl);

    pools().DisSpawnGo("bullet", first, false);
    EXPECT_FALSE(first->activeSelf());
    // Were the object listed as waiting twice, two later spawns could hand the same object to two
    // users.
    pools().DisSpawnGo("bullet", first, false);  // already given back: nothing changes
    EXPECT_EQ(pool->FalseCount(), 1);
    pools().DisSpawnGo("bullet", second, true);  // forgotten by the pool, still shown
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(pool->TrueCount(), 0);
    EXPECT_EQ(pool->FalseCount(), 1);

    // With several waiting objects any of them may come back: the engine's random source picks.
    pools().SpawnGo("bullet");
    // One object was waiting, so this second spawn has to build another. The call below names no
    // object and gives back both.
    pools().SpawnGo("bullet");
    pools().DisSpawnGo("bullet");
    EXPECT_EQ(pool->FalseCount(), 2);
    // The script answers 1, the second of the two waiting objects. The source is swapped only now,
    // so the earlier spawns do not use up its single answer.
    Engine::ScopedRandomSource pick(std::make_shared<Engine::ScriptedRandom>(std::initializer_list<int>{1}));
    Engine::GameObject* picked = pools().SpawnGo("bullet");
    EXPECT_EQ(picked, pool->trueListGo.back().get());
    EXPECT_EQ(pool->FalseCount(), 1);

    EXPECT_EQ(pools().SpawnGo("nothing"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有叫:nothing的对象"));
    // -1 tells an unknown pool apart from a known one with nothing shown, which would count 0.
    EXPECT_EQ(pools().GetPoolActiveCount("nothing"), -1);
}

TEST_F(PoolTest, AutoHideOnTheClockAndEarlyReturn) {
    // The last two arguments switch on hiding by itself after one second: still shown at 0.9 s,
    // hidden at 1.1 s.
    pools().AddSpawnPool("hud", tpl, true, 1.0f);
    Engine::GameObject* a = pools().SpawnGo("hud");
    AdvanceSeconds(0.9f);
    EXPECT_TRUE(a->activeSelf());
    AdvanceSeconds(0.2f);
    EXPECT_FALSE(a->activeSelf());

    // Given back early and shown again: the first timer does not fire a second time.
    Engine::GameObject* b = pools().SpawnGo("hud");
    EXPECT_EQ(b, a);
    AdvanceSeconds(0.5f);
    pools().DisSpawnGo("hud", b, false);
    EXPECT_EQ(pools().SpawnGo("hud"), b);
    // This is 1.1 s after the first showing but only 0.6 s after the second. A timer left over
    // from the first would have hidden the object at 1.0 s; the second one is due at 1.5 s.
    AdvanceSeconds(0.6f);
    EXPECT_TRUE(b->activeSelf());
    AdvanceSeconds(0.5f);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolTest, EndDestroysEverythingAndOutsideDestroyLeavesThePool) {
    pools().AddSpawnPool("bullet", tpl);
    Engine::Ref<Engine::GameObject> shown = pools().SpawnGo("bullet");
    Engine::Ref<Engine::GameObject> extra = pools().SpawnGo("bullet");
    Engine::Destroy(extra.get());
    // Destruction takes effect during the step, and only then does the pool drop the object from
    // its count, from 2 to 1.
    Step();
    EXPECT_EQ(pools().GetPoolActiveCount("bullet"), 1);
    Engine::Ref<Engine::GameObject> folder = pools().GetPool("bullet")->parent;

    pools().End();
    Step();
    // The held references do not keep the objects alive: they test as false once the object is
    // destroyed, so this proves that End removed both the shown object and the pool's folder.
    EXPECT_FALSE(shown);
    EXPECT_FALSE(folder);
    EXPECT_FALSE(pools().HaveSpawnPool("bullet"));

    // Destroyed while the application quits: the pool is not touched.
    pools().AddSpawnPool("bullet", tpl);
    Engine::GameObject* q = pools().SpawnGo("bullet");
    // The quit notice has to come before the destruction. The object then stays counted in
    // trueListGo, unlike the one destroyed from outside above.
    q->GetComponent<PoolGoCtr>()->OnApplicationQuit();
    Engine::Destroy(q);
    Step();
    EXPECT_EQ(pools().GetPool("bullet")->TrueCount(), 1);
}

TEST_F(PoolTest, PooledEffectShowsForAWhile) {
    QNormalAssetMng::Instance().Init(nullptr);
    QNormalAssetMng::Instance().LoadAssetBundles({"common/prefab"}, nullptr, [] {});
    // The pool is made from the bundle's template; a missing template makes no pool and spawns nothing.
    int done = 0;
    // The callback belongs to a shown effect: with no object spawned it is not called, even after
    // the duration has passed.
    QLoad::LoadAnim(eABType::CommonPrefab, "NoSuchEffect", nullptr, {1, 2, 0}, 0.5f, [&] { ++done; }, nullptr);
    EXPECT_FALSE(pools().HaveSpawnPool("NoSuchEffect"));
    AdvanceSeconds(1.0f);
    EXPECT_EQ(done, 0);

    pools().AddSpawnPool("spark", tpl);
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = "spark1";
    // The pool is already registered under this name, so its own template serves. The object takes
    // the given position and sprite, and after 0.5 s it is hidden and the callback runs once.
    QLoad::LoadAnim(eABType::CommonPrefab, "spark", sprite, {1, 2, 0}, 0.5f, [&] { ++done; }, nullptr);
    Engine::GameObject* shown = pools().GetPool("spark")->trueListGo.at(0).get();
    EXPECT_EQ(shown->transform()->position(), (Engine::Vector3{1, 2, 0}));
    EXPECT_EQ(shown->GetComponent<Engine::Image>()->sprite(), sprite);
    AdvanceSeconds(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(PoolTest, ParticleSortsAboveTheUiAndGivesItselfBack) {
    pools().AddSpawnPool("fx", tpl);
    Engine::GameObject* obj = pools().SpawnGo("fx");
    auto* p = obj->AddComponent<QParticle>();
    p->Init("fx");
    // Init reaches renderers on children as well, as "glow" is not the object that holds the
    // particle component.
    EXPECT_EQ(obj->transform()->Find("glow")->gameObject()->GetComponent<Engine::Renderer>()->sortingOrder, 150);
    int seen = 0;
    p->SetInfo(7, [&](const std::any& info) { seen = std::any_cast<int>(info); });
    // Hide first hands the stored value to the callback and also returns the object to the pool
    // named in Init. The cast must name the exact stored type, int, or std::any_cast throws.
    p->Hide();
    EXPECT_EQ(seen, 7);
    EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
}  // namespace Velmora::Test
