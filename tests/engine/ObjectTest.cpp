/*
 * Exercises the engine's object model: handles, life-cycle callbacks, update passes, the transform
 * hierarchy, lookups, UI rectangles and the reuse of component storage. Small behaviours append
 * their object's name and callback to the shared list g_calls or bump counters; a test makes
 * objects, advances frames with Step and compares the record with an exact expected order. SetUp
 * empties g_calls before each test, and tests empty it again where earlier entries would spoil a
 * comparison. Immediate destruction is checked right after the call, deferred destruction after a
 * Step, and errors the engine reports are looked up in the fixture's log.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

// Records its life cycle as "<object>.<callback>".
class Recorder : public Behaviour {
public:
    void Awake() override { g_calls.push_back(name() + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name() + ".OnEnable"); }
    void Start() override { g_calls.push_back(name() + ".Start"); }
    void Update() override {
        // Counted before the throw, so an Update that throws still counts as having run.
        ++updates;
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { g_calls.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ".OnDestroy"); }
    int updates = 0;
    int lateUpdates = 0;
    bool throwInUpdate = false;
};

// Overrides no callback, so an instance leaves nothing in g_calls. It serves as the type a search
// doesn't find and as a behaviour that takes part in neither pass.
class Other : public Behaviour {};

class ObjectTest : public Velmora::Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Cleared after the base SetUp, so anything recorded up to then is gone when the test body
        // starts.
        g_calls.clear();
    }
};

// The object, its component and its transform each get a handle of their own, and one call empties
// all three with no frame in between. The last check also needs the world to be empty when the
// test starts.
TEST_F(ObjectTest, DestroyImmediateNullsEveryHandleAtOnce) {
    GameObject* g = GameObject::Create("a");
    auto* r = g->AddComponent<Recorder>();
    Ref<GameObject> rg = g;
    Ref<Recorder> rr = r;
    Ref<Transform> rt = g->transform();
    DestroyImmediate(g);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rt);
    EXPECT_TRUE(rg == nullptr);
    EXPECT_EQ(World::ObjectCount(), 0u);
}

TEST_F(ObjectTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* g = GameObject::Create("a");
    Ref<GameObject> rg = g;
    // Destroy only marks the object: the handle still resolves and IsDestroyPending is true until
    // the Step that removes it.
    Destroy(g);
    EXPECT_TRUE(rg) << "still alive until the frame ends";
    EXPECT_TRUE(g->IsDestroyPending());
    Step();
    EXPECT_FALSE(rg);
}

TEST_F(ObjectTest, DestroyInsideUpdateLeavesTheObjectUsableForTheRestOfTheFrame) {
    // LateUpdate samples the victim's handle in the same frame as the Destroy call, after Update
    // but ahead of the cleanup.
    struct Killer : Behaviour {
        Ref<GameObject> victim;
        bool sawAliveInLate = false;
        void Update() override { Destroy(victim.get()); }
        void LateUpdate() override { sawAliveInLate = static_cast<bool>(victim); }
    };
    auto* k = GameObject::Create("k")->AddComponent<Killer>();
    k->victim = GameObject::Create("v");
    Step();  // Update destroys, LateUpdate still sees it, the frame's cleanup removes it
    EXPECT_TRUE(k->sawAliveInLate);
    EXPECT_FALSE(k->victim);
}

TEST_F(ObjectTest, AReusedSlotNeverRevivesAnOldHandle) {
    Ref<GameObject> old = GameObject::Create("old");
    DestroyImmediate(old.get());
    // The new object may take the place the old one left, so a handle has to hold more than the
    // place. The two keys must differ, or the old handle would come to mean the new object.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
    EXPECT_NE(old.key(), Ref<GameObject>(fresh).key());
}

// A handle is resolved without testing for slot 0: that slot never holds an object, so a default or reset
// handle reads as null however objects come and go.
TEST_F(ObjectTest, AnEmptyHandleStaysNullWhileObjectsComeAndGo) {
    Ref<GameObject> none;
    Ref<GameObject> reset = GameObject::Create("a");
    EXPECT_TRUE(reset);
    reset.Reset();
    std::vector<GameObject*> made;
    // Several rounds let places freed in one round be taken again in the next while the two empty
    // handles are watched.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) made.push_back(GameObject::Create("o"));
        for (GameObject* g : made) DestroyImmediate(g);
        made.clear();
        EXPECT_FALSE(none);
        EXPECT_FALSE(reset);
        EXPECT_EQ(none.get(), nullptr);
        ASSERT_FALSE(Detail::Slots().empty());
        EXPECT_EQ(Detail::Slots().front().object, nullptr);
    }
}

// A slot number read from outside (a saved handle) may lie past the table: it and every number after it
// answer null, while the slots inside still answer their objects.
TEST_F(ObjectTest, ASlotPastTheTableResolvesToNull) {
    GameObject* g = GameObject::Create("g");
    const auto& slots = Detail::Slots();
    const uint32_t slot = Detail::SlotOf(g);
    const uint32_t generation = Detail::GenerationOf(g);
    ASSERT_LT(slot, slots.size());
    EXPECT_EQ(Detail::ResolveSlot(slot, generation), g);
    // The right slot with a generation one too high is refused, so a slot number alone isn't
    // enough to reach an object.
    EXPECT_EQ(Detail::ResolveSlot(slot, generation + 1), nullptr);
    const uint32_t size = static_cast<uint32_t>(slots.size());
    // A copy, taken out of the live table. Slot size - 1 is the highest number in range, and with
    // its own generation it must resolve to whatever it holds, null included.
    const Detail::Slot last = slots.back();
    EXPECT_EQ(Detail::ResolveSlot(size - 1, last.generation), last.object);
    // size is the first number out of range, where an off-by-one would show. The two largest
    // values would catch a bounds check that adds to the slot number and wraps round to a small
    // one.
    for (uint32_t past : {size, size + 1, size + 1000, UINT32_MAX - 1, UINT32_MAX}) {
        SCOPED_TRACE(past);
        // Generations taken from real slots are tried as well, so that null can't be put down to a
        // generation mismatch alone.
        for (uint32_t gen : {generation, last.generation, 1u}) EXPECT_EQ(Detail::ResolveSlot(past, gen), nullptr);
    }
    DestroyImmediate(g);
    EXPECT_EQ(Detail::ResolveSlot(slot, generation), nullptr);
}

TEST_F(ObjectTest, HandlesToAComponentTypeWorkThroughBaseHandles) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    Ref<Recorder> rr = r;
    // Base handles are made from a derived handle and from a raw pointer. They follow the
    // component itself, so destroying it empties the base handle too.
    Ref<Behaviour> rb = rr;
    Ref<Component> rc = r;
    EXPECT_EQ(rb.get(), r);
    EXPECT_TRUE(rc == rr);
    DestroyImmediate(r);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(Ref<GameObject>(GameObject::Find("a"))) << "destroying a component keeps its object";
}

// Awake and OnEnable run inside AddComponent, while Start waits for the first frame. Turning the
// object off and on again adds an OnDisable and a second OnEnable but no second Awake or Start,
// and the frame spent inactive leaves updates at 1.
TEST_F(ObjectTest, LifeCycleOrder) {
    GameObject* g = GameObject::Create("a");
    auto* r = g->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(g_calls.back(), "a.Start");
    EXPECT_EQ(r->updates, 1) << "Start, then Update, in the first frame";
    EXPECT_EQ(r->lateUpdates, 1);
    g->SetActive(false);
    Step();
    EXPECT_EQ(r->updates, 1);
    g->SetActive(true);
    Step();
    EXPECT_EQ(r->updates, 2);
    DestroyImmediate(g);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable",
                                                 "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Adder : Behaviour {
        Recorder* added = nullptr;
        void Update() override {
            // The null test limits this to one addition. Without it the second frame would add
            // another Recorder and added would point at that one, whose count is still 0.
            if (!added) added = gameObject()->AddComponent<Recorder>();
        }
    };
    auto* a = GameObject::Create("a")->AddComponent<Adder>();
    Step();
    ASSERT_NE(a->added, nullptr);
    EXPECT_EQ(a->added->updates, 0);
    Step();
    EXPECT_EQ(a->added->updates, 1);
}

// Update and LateUpdate of their own, inherited, or none; every pass names who ran it.
struct Stepper : Behaviour {
    void Update() override { g_calls.push_back(name() + ".U"); }
    void LateUpdate() override { g_calls.push_back(name() + ".L"); }
};
struct UpdateOnly : Behaviour {
    void Update() override { g_calls.push_back(name() + ".U"); }
};
struct LateOnly : Behaviour {
    void LateUpdate() override { g_calls.push_back(name() + ".L"); }
};
// Declares no callback itself: both passes must find the ones it inherits from Stepper.
struct Inherits : Stepper {};
// Its base takes part in neither pass, so this shows that one override further down is enough to
// join the update pass.
struct OverNone : Other {
    void Update() override { g_calls.push_back(name() + ".U"); }
};

// Six behaviours are made in the order a to f and g_calls is compared frame by frame. Only those
// with the matching override appear: b has neither, c and f have only Update, d only LateUpdate,
// and e has both by inheritance.
TEST_F(ObjectTest, UpdatePassesRunInTheOrderTheBehavioursWereMade) {
    // A behaviour that starts late (made disabled) still runs in its place, one destroyed in a pass before
    // its turn does not run, and a new one (in a reused slot) joins at the end.
    Behaviour* made[] = {GameObject::Create("a")->AddComponent<Stepper>(),
                         GameObject::Create("b")->AddComponent<Other>(),
                         GameObject::Create("c")->AddComponent<UpdateOnly>(),
                         GameObject::Create("d")->AddComponent<LateOnly>(),
                         GameObject::Create("e")->AddComponent<Inherits>(),
                         GameObject::Create("f")->AddComponent<OverNone>()};
    // c is disabled before its first frame, so it is missing from the first list. In the second it
    // runs between a and e, not at the end.
    made[2]->SetEnabled(false);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.U", "e.U", "f.U", "a.L", "d.L", "e.L"}));
    g_calls.clear();
    made[2]->SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.U", "c.U", "e.U", "f.U", "a.L", "d.L", "e.L"}));

    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            g_calls.push_back(name() + ".U");
            if (victim) DestroyImmediate(victim);
            // Cleared after one use, because the pointer is dead once DestroyImmediate returns and
            // later frames run this Update again.
            victim = nullptr;
        }
    };
    auto* killer = GameObject::Create("k")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("g")->AddComponent<Stepper>()->gameObject();
    // This frame lets k and g start and take their places, so that g is due to run after k when k
    // destroys it.
    Step();
    g_calls.clear();
    DestroyImmediate(made[0]->gameObject());
    killer->victim = victim;
    Step();
    // a went before the frame and g goes during k's Update, ahead of its own turn, so neither
    // appears in either pass.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.U", "e.U", "f.U", "k.U", "d.L", "e.L"}));
    g_calls.clear();
    // h is made after two objects were destroyed and must still run after k: the order follows
    // creation, not any place h may have taken over.
    GameObject::Create("h")->AddComponent<Stepper>();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.U", "e.U", "f.U", "k.U", "h.U", "d.L", "e.L", "h.L"}));
    g_calls.clear();
    // Reset drops all the behaviours still running, so only the one made afterwards may show up in
    // the next frame.
    World::Reset();
    GameObject::Create("i")->AddComponent<UpdateOnly>();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"i.U"}));
}

// An idle Update is passed over, from its start or from a pass under way; taken up again (within a pass
// too) it runs in its own place, and its LateUpdate runs all along.
struct Idler : Stepper {
    std::vector<std::pair<Idler*, bool>> sets;  // set from this one's Update: (whose, idle)
    void Idle(bool idle) { SetUpdateIdle(idle); }
    void Update() override {
        Stepper::Update();
        // The list is swapped for an empty one first, so each change is applied in one frame only
        // and the loop runs over contents of its own.
        for (auto [who, idle] : std::exchange(sets, {})) who->Idle(idle);
    }
};

// b is idle from the start and misses the first update pass. Then a, inside its own Update, wakes
// b and idles c before either has had its turn, so in that same pass b runs and c doesn't. The
// late pass lists all three in every frame.
TEST_F(ObjectTest, AnIdleUpdateIsPassedOverAndTakenUpAgainInItsPlace) {
    auto* a = GameObject::Create("a")->AddComponent<Idler>();
    auto* b = GameObject::Create("b")->AddComponent<Idler>();
    auto* c = GameObject::Create("c")->AddComponent<Idler>();
    b->Idle(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.U", "c.U", "a.L", "b.L", "c.L"}));
    g_calls.clear();
    a->sets = {{b, false}, {c, true}};
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.U", "b.U", "a.L", "b.L", "c.L"}));
    g_calls.clear();
    a->Idle(true);
    b->Idle(true);
    // c is still idle from the frame before, so no Update is left to run at all.
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.L", "b.L", "c.L"}));
    g_calls.clear();
    // Woken in reverse, c before a, yet a still runs first.
    c->Idle(false);
    a->Idle(false);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.U", "c.U", "a.L", "b.L", "c.L"}));
}

// The child is active itself but not in the hierarchy, so AddComponent holds back Awake and
// OnEnable. Both run inside the parent's SetActive(true), with no frame needed.
TEST_F(ObjectTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectTest, DisablingAComponentStopsItsUpdates) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    Step();
    // Disabling the component alone is enough for OnDisable and for the frame to pass it over, so
    // updates reads 1, 1 and then 2 once it is enabled again.
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(g_calls.back(), "a.OnDisable");
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(r->updates, 2);
}

TEST_F(ObjectTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    // bad is made first, so its Update throws before good has its turn. good must still count two
    // updates and two late updates over the two frames.
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>();
    bad->throwInUpdate = true;
    Step(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(good->lateUpdates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Update of 'bad': boom"));
}

// Each pass names itself in the line of a step that throws, and the behaviours after it still step.
TEST_F(ObjectTest, AnExceptionInLateUpdateIsLoggedUnderItsOwnName) {
    struct LateThrower : Behaviour {
        void LateUpdate() override { throw std::runtime_error("late boom"); }
    };
    GameObject::Create("late")->AddComponent<LateThrower>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>();
    Step(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(good->lateUpdates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in LateUpdate of 'late': late boom"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Exception in Update of 'late'"));
}

TEST_F(ObjectTest, HierarchyOrderAndActiveFilterOfComponentsInChildren) {
    GameObject* root = GameObject::Create("root");
    auto* r0 = root->AddComponent<Recorder>();
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    auto* ra = a->AddComponent<Recorder>();
    auto* ra1 = a1->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    // Parents come before children and branches are finished one at a time: a1, the child of a, is
    // listed before b, the sibling of a.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r0, ra, ra1, rb}));
    // The whole branch drops out, a1 included though it is active itself, unless the call asks for
    // inactive objects with true.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r0, rb}));
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{r0, ra, ra1, rb}));
    // The search begins at the object itself, so a1 answers its own component and not the one on
    // a, even while the branch is inactive.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), ra1);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{r0, rb}));
    EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
}

TEST_F(ObjectTest, FindingByPathNameAndTag) {
    GameObject* ui = GameObject::Create("UI");
    ui->SetTag("uiParent");
    GameObject* sv = GameObject::Create("Scroll View", ui->transform());
    GameObject* vp = GameObject::Create("Viewport", sv->transform());
    GameObject* content = GameObject::Create("Content", vp->transform());
    GameObject* deep = GameObject::Create("imgBg", content->transform());

    EXPECT_EQ(ui->transform()->Find("Scroll View/Viewport/Content"), content->transform());
    EXPECT_EQ(ui->transform()->Find("Viewport"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(ui->transform()->FindRecursive("imgBg"), deep->transform());
    // The path may begin at any depth here. Viewport is a child of Scroll View and not of UI, so
    // Find returned null for it above while this call succeeds.
    EXPECT_EQ(ui->transform()->FindRecursive("Viewport/Content"), content->transform());
    EXPECT_EQ(ui->transform()->FindRecursive("nothing"), nullptr);
    EXPECT_EQ(GameObject::Find("UI/Scroll View"), sv);
    // A bare name is found at any depth, whereas the path above starts from the root UI.
    EXPECT_EQ(GameObject::Find("Content"), content);
    EXPECT_EQ(GameObject::FindWithTag("uiParent"), ui);
    // Content stays active itself; turning off its grandparent is enough to hide it from
    // GameObject::Find.
    sv->SetActive(false);
    EXPECT_EQ(GameObject::Find("Content"), nullptr) << "only active objects are found";
    EXPECT_EQ(ui->transform()->Find("Scroll View/Viewport"), vp->transform()) << "Transform::Find sees inactive ones";
}

// The children go from a b c to b c a, back to a b c, and then to a c b. GetChild one past the
// last index answers null.
TEST_F(ObjectTest, SiblingOrder) {
    GameObject* p = GameObject::Create("p");
    Transform* a = GameObject::Create("a", p->transform())->transform();
    Transform* b = GameObject::Create("b", p->transform())->transform();
    Transform* c = GameObject::Create("c", p->transform())->transform();
    a->SetAsLastSibling();
    EXPECT_EQ(p->transform()->children(), (std::vector<Transform*>{b, c, a}));
    a->SetAsFirstSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    c->SetSiblingIndex(1);
    EXPECT_EQ(p->transform()->children(), (std::vector<Transform*>{a, c, b}));
    EXPECT_EQ(p->transform()->GetChild(2), b);
    EXPECT_EQ(p->transform()->GetChild(3), nullptr);
}

// Every move of a child or a root to an index (clamped to the list) leaves the others in their order, as
// taking it out and putting it back in at that index would.
TEST_F(ObjectTest, ASiblingMovedToAnyIndexKeepsTheOthersInOrder) {
    constexpr int kCount = 5;
    // Works on its own copy of names. Moving n1 to index 3 leaves n0 n2 n3 n4 after the erase and
    // gives n0 n2 n3 n1 n4 after the insert. The clamp allows up to 4, which is the end of the
    // shortened list and still a valid place to insert.
    const auto expected = [](std::vector<std::string> names, int from, int index) {
        const int to = std::clamp(index, 0, kCount - 1);
        const std::string moved = names[static_cast<size_t>(from)];
        names.erase(names.begin() + from);
        names.insert(names.begin() + to, moved);
        return names;
    };
    // All 80 cases are tried: two kinds of list, five starting places and eight indexes. Index -3
    // must act as 0, while 7 and 1 << 30 must act as 4.
    for (const bool roots : {false, true}) {
        for (int from = 0; from < kCount; ++from) {
            for (const int index : {-3, 0, 1, 2, 3, 4, 7, 1 << 30}) {
                SCOPED_TRACE(std::string(roots ? "roots" : "children") + " from " + std::to_string(from) + " to " +
                             std::to_string(index));
                // Null means the five objects are made as roots, and their order is then read from
                // the active scene.
                GameObject* p = roots ? nullptr : GameObject::Create("p");
                std::vector<std::string> names;
                std::vector<Transform*> made;
                for (int i = 0; i < kCount; ++i) {
                    names.push_back("n" + std::to_string(i));
                    made.push_back(GameObject::Create(names.back(), p ? p->transform() : nullptr)->transform());
                }
                made[static_cast<size_t>(from)]->SetSiblingIndex(index);
                std::vector<std::string> got;
                if (p) {
                    for (Transform* t : p->transform()->children()) got.push_back(t->name());
                } else {
                    for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects()) got.push_back(g->name());
                }
                EXPECT_EQ(got, expected(names, from, index));
                EXPECT_EQ(made[static_cast<size_t>(from)]->GetSiblingIndex(), std::clamp(index, 0, kCount - 1));
                // Each case must leave nothing behind, as leftover roots would join the next
                // case's root list. Destroying p takes its children along, but roots have to go
                // one by one.
                if (p) DestroyImmediate(p);
                else
                    for (Transform* t : made) DestroyImmediate(t->gameObject());
            }
        }
    }
}

TEST_F(ObjectTest, SetParentKeepsWorldOrLocalValues) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    p->transform()->SetLocalScale(2.0f);
    GameObject* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({14.0f, 2.0f, 0.0f});

    // With true the world values are kept. c is at (14, 2) and p at (10, 0) with scale 2, so the
    // local position becomes (4 / 2, 2 / 2) = (2, 1) and the local scale 1 / 2 = 0.5.
    c->transform()->SetParent(p->transform(), true);
    EXPECT_EQ(c->transform()->localPosition(), (Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(c->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(c->transform()->position(), (Vector3{14.0f, 2.0f, 0.0f}));

    // With false the local values are kept instead, so c's world position goes from (14, 2) to (2,
    // 1) as it becomes a root.
    c->transform()->SetParent(nullptr, false);
    EXPECT_EQ(c->transform()->localPosition(), (Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(c->transform()->parent(), nullptr);
    EXPECT_EQ(c->scene(), &SceneManager::GetActiveScene());

    // A transform that is its own parent would make a walk up the parents endless, so the request
    // must end in a logged error.
    p->transform()->SetParent(p->transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "under itself"));
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* c = GameObject::Create("c");
    c->AddComponent<Recorder>();
    // SetParent itself has to bring the change of active state: OnDisable is recorded without a
    // Step.
    c->transform()->SetParent(off->transform(), false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(g_calls.back(), "c.OnDisable");
}

TEST_F(ObjectTest, RotationsKeepTheirEulerValuesAndRotatePoints) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
    // A quarter turn about z takes c's local (1, 0) to (0, 1). The sine and cosine aren't exact in
    // floats, hence the tolerance.
    const Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.y, 1.0f, 1e-5f);
    EXPECT_NEAR(c->transform()->InverseTransformPoint(w).x, 0.0f, 1e-5f) << "c's own origin";

    // Two full turns point the same way as 0, so c is back at x = 1, yet the angle must read 720.
    // Angles worked back from an orientation would lose the turns.
    p->transform()->SetLocalEulerAngles({0.0f, 0.0f, 720.0f});
    EXPECT_EQ(p->transform()->localEulerAngles().z, 720.0f) << "full turns survive";
    EXPECT_EQ(p->transform()->eulerAngles().z, 720.0f) << "a root's world angles are its local ones";
    EXPECT_NEAR(c->transform()->position().x, 1.0f, 1e-5f);
}

TEST_F(ObjectTest, RectTransformGeometry) {
    GameObject* canvas = GameObject::CreateUI("canvas");
    RectTransform* cr = canvas->rectTransform();
    cr->SetSizeDelta({1280.0f, 720.0f});
    GameObject* panel = GameObject::CreateUI("panel", canvas->transform());
    RectTransform* pr = panel->rectTransform();
    // Stretched to the parent with a 10 px margin.
    pr->SetAnchorMin({0.0f, 0.0f});
    pr->SetAnchorMax({1.0f, 1.0f});
    pr->SetSizeDelta({-20.0f, -20.0f});
    // With stretched anchors the size delta is added to the parent's size: 1280 - 20 = 1260 and
    // 720 - 20 = 700. The rectangle is measured from the pivot in its middle, so it starts at
    // (-630, -350).
    EXPECT_EQ(pr->rect(), (Rect{-630.0f, -350.0f, 1260.0f, 700.0f}));

    GameObject* icon = GameObject::CreateUI("icon", panel->transform());
    RectTransform* ir = icon->rectTransform();
    ir->SetAnchorMin({0.0f, 1.0f});
    ir->SetAnchorMax({0.0f, 1.0f});  // top left of the panel
    ir->SetPivot({0.0f, 1.0f});
    ir->SetAnchoredPosition({5.0f, -5.0f});
    // The panel's top left corner lies at (-630, 350) from its pivot, and adding (5, -5) gives
    // (-625, 345).
    EXPECT_EQ(ir->localPosition(), (Vector3{-625.0f, 345.0f, 0.0f}));
    ir->SetLocalPosition({-620.0f, 340.0f, 3.0f});
    // The same sum backwards: (-620, 340) less the corner (-630, 350) is (10, -10).
    EXPECT_EQ(ir->anchoredPosition(), (Vector2{10.0f, -10.0f}));
    EXPECT_EQ(ir->localPosition().z, 3.0f);

    ir->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40.0f);
    EXPECT_EQ(ir->rect().height, 40.0f);
    pr->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    EXPECT_EQ(pr->rect().width, 100.0f);
    // On a stretched axis the width is reached through the delta: 100 - 1280 = -1180.
    EXPECT_EQ(pr->sizeDelta().x, -1180.0f);

    // Zero offsets put both corners on the anchors, so the panel fills the canvas again.
    pr->SetOffsetMin({0.0f, 0.0f});
    pr->SetOffsetMax({0.0f, 0.0f});
    EXPECT_EQ(pr->rect().size(), (Vector2{1280.0f, 720.0f}));
}

// Both ways of destroying are refused, each with an error of its own, so the count must be exactly
// two.
TEST_F(ObjectTest, TransformsCannotBeDestroyedAlone) {
    GameObject* g = GameObject::Create("g");
    DestroyImmediate(g->transform());
    Destroy(g->transform());
    EXPECT_TRUE(Ref<GameObject>(g));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(ObjectTest, DestroyWithADelayWaitsThatLong) {
    Ref<GameObject> g = GameObject::Create("g");
    Destroy(g.get(), 0.5f);
    // Fourteen frames must add up to less than 0.5 s and fifteen must reach it, so these counts
    // depend on the fixture's frame length, about 1/30 s. Change them together with it.
    Step(14);
    EXPECT_TRUE(g);
    Step(1);
    EXPECT_FALSE(g);
}

TEST_F(ObjectTest, DestroyingAParentTakesItsChildrenAndCallsBack) {
    GameObject* p = GameObject::Create("p");
    p->AddComponent<Recorder>();
    GameObject* c = GameObject::Create("c", p->transform());
    c->AddComponent<Recorder>();
    Ref<GameObject> rc = c;
    g_calls.clear();
    DestroyImmediate(p);
    EXPECT_FALSE(rc);
    // The callbacks go over the whole branch in two rounds, parent first in each: c gets OnDisable
    // before p gets OnDestroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

// Many more component types than a battle's few, added in mixed orders: each object finds exactly its
// own types, and every type keeps one id of its own.
template <int N>
class Numbered : public Component {
public:
    // Tells which type was really found: a component answered for the wrong type would show
    // another number.
    int n = N;
};

// The fold over the comma runs left to right, so the components are added in the order of Ns.
template <int... Ns>
void AddNumbered(GameObject* g, std::integer_sequence<int, Ns...>) {
    (g->AddComponent<Numbered<Ns>>(), ...);
}

// Answers in the order of Ns, not in the order of adding, and a type that isn't found adds
// nothing. void() gives the other branch of the conditional the same type as push_back.
template <int... Ns>
std::vector<int> FoundNumbers(const GameObject* g, std::integer_sequence<int, Ns...>) {
    std::vector<int> out;
    ((g->GetComponent<Numbered<Ns>>() ? out.push_back(g->GetComponent<Numbered<Ns>>()->n) : void()), ...);
    return out;
}

// Every type in Ns must be on the object, since each answer of GetComponent is dereferenced
// directly.
template <int... Ns>
std::vector<uint32_t> TypeIds(const GameObject* g, std::integer_sequence<int, Ns...>) {
    return {g->GetComponent<Numbered<Ns>>()->dynamicTypeId()...};
}

TEST_F(ObjectTest, EachOfManyComponentTypesIsFoundAsItself) {
    using Low = std::make_integer_sequence<int, 100>;
    GameObject* all = GameObject::Create("all");
    AddNumbered(all, Low{});
    // A second object with the same types must report the same ids, so an id belongs to the type
    // and not to the instance.
    GameObject* again = GameObject::Create("again");
    AddNumbered(again, Low{});
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(FoundNumbers(all, Low{}), expected);
    EXPECT_EQ(FoundNumbers(again, Low{}), expected);
    // Objects with a few types each, asked for every type.
    GameObject* evens = GameObject::Create("evens");
    // Added in mixed order, then asked for all of 0 to 99: exactly these five come back, ascending
    // because that is the order of asking.
    AddNumbered(evens, std::integer_sequence<int, 98, 0, 64, 2, 32>{});
    EXPECT_EQ(FoundNumbers(evens, Low{}), (std::vector<int>{0, 2, 32, 64, 98}));
    const auto ids = TypeIds(all, Low{});
    EXPECT_EQ(TypeIds(again, Low{}), ids);
    std::vector<uint32_t> sorted = ids;
    // Sorting puts equal ids side by side, so adjacent_find reaching the end shows that all 100
    // differ.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_NE(all->GetComponent<Numbered<0>>()->dynamicTypeId(), all->transform()->dynamicTypeId());
}

TEST_F(ObjectTest, AddComponentByUnknownNameIsLogged) {
    GameObject* g = GameObject::Create("g");
    // An unknown name gives null and a line in the log, not an exception.
    EXPECT_EQ(g->AddComponent("NoSuchThing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown component type 'NoSuchThing'"));
}

TEST_F(ObjectTest, WorldResetDropsEverythingWithoutCallbacks) {
    Ref<GameObject> g = GameObject::Create("g");
    g->AddComponent<Recorder>();
    // Drops the Awake and OnEnable recorded by AddComponent, so that an empty list afterwards
    // shows Reset ran neither OnDisable nor OnDestroy.
    g_calls.clear();
    World::Reset();
    EXPECT_FALSE(g);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(World::ObjectCount(), 0u);
}

}  // namespace

namespace {

// Components of a few sizes (one past the kept blocks' largest) and one over-aligned, each filled with a
// mark its constructor sets.
template <size_t Bytes, size_t Align = alignof(std::max_align_t)>
class Sized : public Behaviour {
public:
    Sized() { std::fill(std::begin(bytes), std::end(bytes), static_cast<unsigned char>(7)); }
    // Aligning the member raises the alignment of the whole class, which is what alignof(T) reads
    // in FreshAndAligned.
    alignas(Align) unsigned char bytes[Bytes];
};

// Adds one T and answers whether it sits at a multiple of its alignment and holds nothing but the
// constructor's 7s. It zeroes the bytes before returning, so the same memory handed out again
// without a constructor run would show in a later round. A null or misaligned component returns
// false before any byte is read.
template <class T>
bool FreshAndAligned(GameObject* g) {
    T* c = g->AddComponent<T>();
    if (!c || reinterpret_cast<std::uintptr_t>(c) % alignof(T) != 0) return false;
    const bool fresh = std::all_of(std::begin(c->bytes), std::end(c->bytes), [](unsigned char b) { return b == 7; });
    std::fill(std::begin(c->bytes), std::end(c->bytes), static_cast<unsigned char>(0));  // spoiled for the next
    return fresh;
}

}  // namespace

// Each round fills one object with many components, destroys it and makes a small one, so that
// later objects may get storage used before. The middle round makes a UI object, which brings
// another kind of object into the reuse.
TEST_F(ObjectTest, ObjectsMadeAgainAfterOthersWentStartAsNew) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        GameObject* g = round == 1 ? GameObject::CreateUI("g") : GameObject::Create("g");
        EXPECT_TRUE(FreshAndAligned<Sized<1>>(g));
        EXPECT_TRUE(FreshAndAligned<Sized<200>>(g));
        EXPECT_TRUE(FreshAndAligned<Sized<1500>>(g));
        EXPECT_TRUE(FreshAndAligned<Sized<5000>>(g));
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
        EXPECT_TRUE((FreshAndAligned<Sized<48, 64>>(g)));
        EXPECT_TRUE((FreshAndAligned<Sized<16, 256>>(g)));
        // The object's list grew past its first room; its next object's list holds only what it is given.
        ASSERT_EQ(g->components().size(), 7u);
        // The seven entries are the transform, which comes first, and the six components added
        // above.
        EXPECT_EQ(g->components().front().get(), g->transform());
        GameObject* h = GameObject::Create("h");
        ASSERT_NE(h->AddComponent<Other>(), nullptr);
        DestroyImmediate(g);
        DestroyImmediate(h);
        GameObject* k = GameObject::Create("k");
        // k is made right after g and h went. Entries left in a reused list would make the size
        // more than 1 or let GetComponent find the Other that belonged to h.
        ASSERT_EQ(k->components().size(), 1u);
        EXPECT_EQ(k->components().front().get(), k->transform());
        EXPECT_EQ(k->GetComponent<Other>(), nullptr);
        Other* again = k->AddComponent<Other>();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(k->GetComponent<Other>(), again);
        DestroyImmediate(k);
    }
}
