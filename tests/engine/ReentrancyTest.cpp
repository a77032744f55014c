// Callbacks that change the world while the engine is walking it: destroying, adding, killing, stopping.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Delay.h"
#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class ReentrancyTest : public Velmora::Test::EngineFixture {};

TEST_F(ReentrancyTest, DestroyingOthersNowFromUpdateSkipsTheirUpdate) {
    struct Victim : Behaviour {
        int* updates = nullptr;
        // The count is reached through a pointer because a local struct cannot use the test's
        // local variables; all five victims share it.
        void Update() override { ++*updates; }
    };
    struct Killer : Behaviour {
        std::vector<Ref<GameObject>> victims;
        void Update() override {
            for (auto& v : victims) DestroyImmediate(v.get());
            // Emptied so that the later frames have nothing left to destroy.
            victims.clear();
        }
    };
    int updates = 0;
    // Created before its victims, so its Update comes first in the frame. The five are then gone
    // before their own turn, and the count stays 0 from the first frame on.
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    for (int i = 0; i < 5; ++i) {
        GameObject* g = GameObject::Create("v");
        g->AddComponent<Victim>()->updates = &updates;
        k->victims.push_back(g);
    }
    Step(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(World::ObjectCount(), 1u);
}

TEST_F(ReentrancyTest, OnDestroyThatDestroysMoreAndCreatesObjects) {
    struct Chain : Behaviour {
        Ref<GameObject> next;
        void OnDestroy() override {
            // Destroy is the deferred kind, so each link asks for the next while the engine is
            // already carrying out destruction. One Step must still finish the whole chain a, b,
            // c.
            if (next) Destroy(next.get());
            GameObject::Create("spawned-in-destroy");
        }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>()->next = c;
    Destroy(a);
    Step(1);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    // Only a and b carry a Chain, so two objects are spawned; c goes without creating one. Both
    // newcomers outlive the pass that was running when they were made.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);
}

// A destroy callback that takes another whole tree down at once while its own tree is still going down;
// each later pair of trees goes down just as whole.
TEST_F(ReentrancyTest, OnDestroyThatDestroysAnotherTreeAtOnce) {
    // Static because the local struct below may not touch automatic variables of the test; for the
    // same reason it is cleared by hand each round.
    static std::vector<std::string> calls;
    struct Noted : Behaviour {
        Ref<GameObject> other;
        void OnDestroy() override {
            calls.push_back(name());
            if (other) DestroyImmediate(other.get());
        }
    };
    const auto tree = [](const char* root, const char* child) {
        GameObject* r = GameObject::Create(root);
        r->AddComponent<Noted>();
        GameObject::Create(child, r->transform())->AddComponent<Noted>();
        return r;
    };
    for (int round = 0; round < 3; ++round) {
        calls.clear();
        GameObject* a = tree("a", "a1");
        GameObject* b = tree("b", "b1");
        // Only the root of the first tree points at another tree, so b, b1 and a1 just note their
        // names.
        a->GetComponent<Noted>()->other = b;
        // Collected while all four objects are alive; afterwards each handle must read as empty.
        const std::vector<Ref<GameObject>> all = {a, a->transform()->GetChild(0)->gameObject(), b,
                                                  b->transform()->GetChild(0)->gameObject()};
        Destroy(a);
        Step(1);
        // The order shows the nesting: a notes itself, then takes down b and b1 completely inside
        // its callback, and only then does its own child a1 follow.
        EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b1", "a1"})) << "round " << round;
        for (const auto& r : all) EXPECT_FALSE(r) << "round " << round;
        EXPECT_EQ(World::ObjectCount(), 0u) << "round " << round;
    }
}

TEST_F(ReentrancyTest, OnDisableThatReactivatesOrDestroysItself) {
    struct Stubborn : Behaviour {
        int disables = 0;
        void OnDisable() override {
            // The object's parent is already off, so switching itself on must not make it active
            // again and lead to a second OnDisable. The check for the first call keeps a failure
            // from turning into endless recursion.
            if (++disables == 1) gameObject()->SetActive(true);
        }
    };
    struct SelfDestruct : Behaviour {
        void OnDisable() override { DestroyImmediate(gameObject()); }
    };
    GameObject* p = GameObject::Create("p");
    auto* s = GameObject::Create("s", p->transform())->AddComponent<Stubborn>();
    GameObject::Create("d", p->transform())->AddComponent<SelfDestruct>();
    p->SetActive(false);
    EXPECT_EQ(s->disables, 1);
    // Two children went in and one destroyed itself while the parent was passing the change down;
    // the other must still have been reached and kept.
    EXPECT_EQ(p->transform()->childCount(), 1);
    Step(2);
}

TEST_F(ReentrancyTest, TweenCallbacksThatKillAndCreateTweens) {
    Transform* t = GameObject::Create("t")->transform();
    int created = 0;
    // Declared before the tween is made so that the callback can capture it by reference and find
    // the assigned handle when it runs.
    Tween self;
    self = Tweens::LocalMoveX(t, 1.0f, 1.0f).OnUpdate([&] {
        self.Kill();
        // Has to come before the new tween is created, as that one moves the same target and would
        // be killed too.
        Tweens::KillTarget(t);
        ++created;
        Tweens::LocalMoveY(t, 1.0f, 0.1f).SetId("child");
    });
    Tweens::LocalMoveZ(t, 1.0f, 0.1f).OnComplete([&] { Tweens::KillAll(true); });
    Step(10);
    // One call only: a tween killed from its own update callback gets no further updates, though
    // the frames go on.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(ReentrancyTest, TweenTargetDestroyedFromItsOwnCallback) {
    GameObject* g = GameObject::Create("g");
    int updates = 0;
    Tweens::LocalMoveX(g->transform(), 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // The raw pointer is good for one call. A second update would destroy through a dangling
        // pointer, so the tween has to end with its target.
        DestroyImmediate(g);
    });
    Sequence s = Tweens::NewSequence();
    GameObject* h = GameObject::Create("h");
    s.Append(Tweens::Scale(h->transform(), 2.0f, 0.1f)).AppendCallback([&] { DestroyImmediate(h); });
    // Built while h still exists, but its turn comes after the callback that destroys h. The
    // sequence must end there instead of staying active on a lost target.
    s.Append(Tweens::Scale(h->transform(), 3.0f, 0.1f));
    Step(10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(ReentrancyTest, RoutinesStoppingEachOtherAndTheirOwners) {
    struct Host : Behaviour {
        RoutineHandle other;
        int a = 0;
        int b = 0;
        Routine A() {
            for (;;) {
                ++a;
                // Runs on every pass, so from the second time on it stops a routine that has
                // already ended, which must do no harm.
                other.Stop();
                co_await NextFrame{};
            }
        }
        Routine B() {
            for (;;) {
                ++b;
                co_await NextFrame{};
            }
        }
        Routine Kills() {
            co_await NextFrame{};
            Destroy(gameObject());
            co_await NextFrame{};
            ++a;  // never: the object is gone at the end of the frame before
        }
    };
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->other = h->StartCoroutine(h->B());
    h->StartCoroutine(h->A());
    Step(2);
    // A routine runs up to its first wait as soon as it is started. B gets that one run, b = 1,
    // before A stops it; A runs at its start and in both frames, a = 3.
    EXPECT_EQ(h->b, 1);
    EXPECT_EQ(h->a, 3);
    h->StartCoroutine(h->Kills());
    Step(3);
    // The endless A must end along with its owner, as must Kills at its second wait. The host is
    // destroyed by now, so the check goes through the global count and not through h.
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(ReentrancyTest, SceneLoadFromADelayedCallAndLoadsInsideBuilders) {
    int builds = 0;
    SceneManager::RegisterScene("one", [&](Scene&) {
        ++builds;
        SceneManager::LoadScene("two");  // asked for during a frame: at its end... of the next frame
    });
    SceneManager::RegisterScene("two", [&](Scene&) { ++builds; });
    Delay::Call(0.0f, [] { SceneManager::LoadScene("one"); });
    Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "one");
    Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "two");
    EXPECT_EQ(builds, 2);
}

TEST_F(ReentrancyTest, ManyObjectsComeAndGoWithoutStaleHandles) {
    std::vector<Ref<GameObject>> refs;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i) {
            GameObject* g = GameObject::Create("g");
            GameObject::Create("c", g->transform());
            refs.emplace_back(g);
        }
        // Goes over handles of earlier rounds as well, so many are already empty and need the test
        // before get().
        for (size_t i = 0; i < refs.size(); i += 2) {
            if (refs[i]) Destroy(refs[i].get());
        }
        Step(1);
    }
    size_t alive = 0;
    for (auto& r : refs) alive += r ? 1 : 0;
    // Each round adds 50 handles and loses the 25 at even positions, so 500 of 1000 stay alive,
    // each with one child: 1000 objects. A stale handle that passed for a live one would break the
    // equality.
    EXPECT_EQ(World::ObjectCount(), alive * 2);
}

}  // namespace
