/*
 * Keeps the living world: game objects in a parent tree, their components, and the callbacks of
 * behaviours from Awake to OnDestroy. A behaviour is awoken and enabled when its object becomes
 * active, queued for Start, then listed for the update passes. Shared bookkeeping sits in one
 * WorldLists, where destructors leave null holes that CompactLists closes later, so walks by index
 * keep their place. Destroy only queues; FlushDestroys does the work. User callbacks may destroy
 * objects or change the tree, which is why handles are held and flags are set before each call.
 */
#include "engine/Object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/ComponentRegistry.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PhaseWork.h"
#include "engine/PooledBlocks.h"
#include "engine/Sanitizer.h"
#include "engine/Scene.h"
#include "engine/SpareVectors.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {

// Bookkeeping shared by the whole world. It has no lock of its own, so objects must be created,
// changed and destroyed on one thread at a time.
struct WorldLists {
    // Slots given back by destroyed objects; the last one returned is the first reused.
    std::vector<uint32_t> freeSlots;
    // Incremented before use, so the first id is 1. Ids are not reused with slots, and
    // ResetObjects leaves the counter running.
    int nextInstanceId = 0;
    // Indexed by slot: position of a component in `components` / a behaviour in `behaviours`.
    std::vector<uint32_t> componentIndex;
    // In creation order, with null where a component has died; walkers must skip the nulls.
    std::vector<Component*> components;
    std::vector<Behaviour*> behaviours;
    // Number of nulls in the list, weighed against its length in CompactLists.
    size_t componentHoles = 0;
    size_t behaviourHoles = 0;
    // The started behaviours whose Update or LateUpdate is their own (not the empty default), in the order
    // of `behaviours`: the frame's two passes walk only these.
    std::vector<Behaviour*> stepping;
    size_t steppingHoles = 0;
    // How many listed behaviours have an Update, a LateUpdate of their own: a pass with none returns at once.
    size_t ownUpdates = 0;
    // Both counts cover listed behaviours only and must match the bits in `steps`; SyncStepWork
    // passes them on to the loop.
    size_t ownLateUpdates = 0;
    // Indexed by slot: which of the two a behaviour has (kStepUpdate, kStepLate), and kStepListed while it
    // stands in `stepping`.
    std::vector<uint8_t> steps;
    // Handles, because a behaviour can die between OnEnable and its Start. It may stand here twice
    // after a disable and enable; RunStarts skips the second entry by its started flag.
    std::vector<Ref<Behaviour>> pendingStart;
    // Swapped with the pending list for each run, so both keep their room from frame to frame.
    std::vector<Ref<Behaviour>> startScratch;
    // Handles, because destroying one entry can take others with it, such as a parent and its
    // child both queued.
    std::vector<Ref<Object>> pendingDestroy;
    std::vector<Ref<Object>> destroyScratch;
    // Subtree lists of finished destroys, kept for their room. A destroy callback may destroy another
    // object at once, so each destroy under way takes a list of its own.
    std::vector<std::vector<Ref<GameObject>>> spareSubtrees;
    // A depth, not a flag, so builds may nest. While it is above zero, attaching and activating
    // run no Awake or OnEnable.
    int buildDepth = 0;
    size_t liveObjects = 0;
};

// Objects and components take their blocks from the thread's kept lists (PooledBlocks), except under the
// address sanitizer.
constexpr bool kKeepBlocks = !kAddressSanitizer;

// An object's component list: the room of a destroyed object's list is taken by the next object's.
using ComponentLists = SpareVectors<std::unique_ptr<Component>>;

// Constant-initialised: every frame phase and every new component reads it without a guard.
constinit WorldLists worldLists;
// Single access point to the shared lists; inlined, so it costs no call.
[[gnu::always_inline]] inline WorldLists& W() { return worldLists; }

// The loop asks the two update passes only while a listed behaviour has the step of its own.
void SyncStepWork(const WorldLists& w) {
    // Has to follow every change of the two counts; otherwise the loop would skip a pass that has
    // work or keep asking for an empty one.
    Detail::SetWork(Detail::kWorkUpdates, w.ownUpdates != 0);
    Detail::SetWork(Detail::kWorkLateUpdates, w.ownLateUpdates != 0);
}

// Bits of an entry in `steps`. A listed behaviour with an idle Update and no LateUpdate has
// kStepListed alone.
constexpr uint8_t kStepUpdate = 1;
constexpr uint8_t kStepLate = 2;
constexpr uint8_t kStepListed = 4;

// Which of Update and LateUpdate the behaviour's class overrides. Where the compiler cannot tell, both
// count as overridden and the passes call them as before.
uint8_t OwnSteps(Behaviour* b) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Fn = void (*)(Behaviour*);
    // Converting a bound member pointer to a plain function, a GCC extension, looks up the
    // object's real override. An address equal to the base class's own means nothing was
    // overridden.
    uint8_t steps = 0;
    if (reinterpret_cast<Fn>(b->*(&Behaviour::Update)) != reinterpret_cast<Fn>(&Behaviour::Update)) steps |= kStepUpdate;
    if (reinterpret_cast<Fn>(b->*(&Behaviour::LateUpdate)) != reinterpret_cast<Fn>(&Behaviour::LateUpdate))
        steps |= kStepLate;
    return steps;
#pragma GCC diagnostic pop
#else
    (void)b;
    return kStepUpdate | kStepLate;
#endif
}

// Runs one callback and ends any exception here, so the caller's walk over other behaviours
// continues. The object's name is put together only on failure, which keeps the usual path free of
// string work.
template <class Fn>
void Guard(std::string_view what, const Component* c, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        std::string where(what);
        if (c && c->gameObject()) where += " of '" + c->gameObject()->name() + "'";
        Detail::LogCallbackException(where, std::current_exception());
    }
}

// Climbs from t to its root. A node counts as its own descendant, and a null t gives false.
bool IsDescendantOrSelf(const Transform* t, const Transform* ancestor) {
    for (; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

// Parents come before their children, and the root is always the first entry; DestroyNow relies on
// that to find the root again.
void CollectSubtree(GameObject* g, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(g);
    for (Transform* c : g->transform()->children()) CollectSubtree(c->gameObject(), out);
}

// The absolute value is there because q and -q are the same rotation. For unit quaternions the
// limit corresponds to an angle of about 0.16 degrees between the two.
bool QuaternionNear(const Quaternion& a, const Quaternion& b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::fabs(std::fabs(dot) - 1.0f) < 1e-6f;
}

// Divides each axis by itself, so one flattened axis takes the fallback while the others still
// divide.
Vector3 SafeDivide(Vector3 a, Vector3 b, Vector3 fallback) {
    return {b.x != 0.0f ? a.x / b.x : fallback.x, b.y != 0.0f ? a.y / b.y : fallback.y,
            b.z != 0.0f ? a.z / b.z : fallback.z};
}

}  // namespace

// ---------------------------------------------------------------- slots

namespace Detail {
uint32_t SlotOf(const Object* o) { return o->slot_; }
uint32_t GenerationOf(const Object* o) { return o->generation_; }
const std::vector<Component*>& AllComponents() { return W().components; }
bool InBuild() { return W().buildDepth > 0; }
}  // namespace Detail

// Must choose the same branch as operator delete, since a block can only go back to where it was
// taken from.
void* Object::operator new(std::size_t size) {
    return kKeepBlocks ? PooledBlocks::Take(size) : ::operator new(size);
}

void Object::operator delete(void* p, std::size_t size) noexcept {
    if (kKeepBlocks) PooledBlocks::Give(p, size);
    else ::operator delete(p);
}

// Claims a slot and copies its generation. The pair identifies this object: a later tenant of the
// same slot has another generation.
Object::Object() {
    auto& w = W();
    auto& slots = Detail::Slots();
    if (slots.empty()) slots.emplace_back();  // slot 0 stays empty
    if (!w.freeSlots.empty()) {
        slot_ = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    // Keeps the per-slot tables as long as the slot table, because the Component constructor
    // writes its entry without a bounds check.
    if (w.componentIndex.size() < slots.size()) {
        w.componentIndex.resize(slots.size(), 0);
        w.steps.resize(slots.size(), 0);
    }
    slots[slot_].object = this;
    generation_ = slots[slot_].generation;
    // Assigned last and never taken back on destruction, so two objects that use one slot in turn
    // still differ by id.
    instanceId_ = ++w.nextInstanceId;
}

// Runs after the destructors of the derived classes, which still need the slot to find their list
// entries. Raising the generation before the slot is offered again makes handles to this object
// stale.
Object::~Object() {
    auto& slots = Detail::Slots();
    if (slot_ < slots.size() && slots[slot_].object == this) {
        slots[slot_].object = nullptr;
        ++slots[slot_].generation;
        W().freeSlots.push_back(slot_);
    }
}

// ---------------------------------------------------------------- components

Component::Component() {
    // The Object part is already built, so the slot and its table entry exist.
    auto& w = W();
    w.componentIndex[Detail::SlotOf(this)] = static_cast<uint32_t>(w.components.size());
    w.components.push_back(this);
}

// Leaves a hole instead of erasing, so no other component's stored position shifts. The pointer
// comparison matters after ResetObjects: the lists are empty then, or may hold a newer component
// at that index.
Component::~Component() {
    auto& w = W();
    const uint32_t slot = Detail::SlotOf(this);
    const uint32_t idx = w.componentIndex[slot];
    if (idx < w.components.size() && w.components[idx] == this) {
        w.components[idx] = nullptr;
        ++w.componentHoles;
        Detail::NoteWork(Detail::kWorkCompact);
    }
}

// Null until the component has been attached to an object.
Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the returned reference outlives the call for an unattached component.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

// Acts only on a change, so setting the same value twice brings no second callback. The flag is
// written first, and the hook reads the new value.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    OnEnabledChanged();
}

std::string Component::TypeName() const { return ComponentRegistry::NameOf(std::type_index(typeid(*this))); }

// Gives each concrete type a small number in the order of first meeting: 0, 1, 2 and so on. It
// needs the finished object, because during construction or destruction typeid names the class
// being built or torn down.
uint32_t Component::ResolveDynamicTypeId() const {
    const std::type_info& type = typeid(*this);
    // The same few types are made again and again: a type met before is found by its record's address,
    // without hashing its name. Records of one type at two addresses both lead to the map's single id.
    static std::array<std::pair<const std::type_info*, uint32_t>, 64> recent{};
    // One place per bucket: two types that share a bucket overwrite each other and fall back to
    // the map, which costs time but gives the same id.
    auto& seen = recent[(reinterpret_cast<uintptr_t>(&type) >> 4) % recent.size()];
    if (seen.first == &type) return seen.second;
    static std::unordered_map<std::type_index, uint32_t> ids;
    // The candidate id is the map's size before insertion. For a type already known nothing is
    // inserted and its old id is returned.
    const auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<uint32_t>(ids.size()));
    (void)added;
    seen = {&type, it->second};
    return it->second;
}

// The defaults neither read nor write, so a component without saved state needs no override.
void Component::ReadJson(const nlohmann::ordered_json&, JsonReadContext&) {}
void Component::WriteJson(nlohmann::ordered_json&, JsonWriteContext&) const {}

// ---------------------------------------------------------------- behaviours

Behaviour::Behaviour() {
    // Positions grow with creation, and ListStepping orders the update passes by them.
    auto& w = W();
    behaviourIndex_ = static_cast<uint32_t>(w.behaviours.size());
    w.behaviours.push_back(this);
}

// The derived part is gone by now, so its overrides can no longer be looked up; the bits stored in
// `steps` tell which counts to lower.
Behaviour::~Behaviour() {
    auto& w = W();
    if (behaviourIndex_ < w.behaviours.size() && w.behaviours[behaviourIndex_] == this) {
        w.behaviours[behaviourIndex_] = nullptr;
        ++w.behaviourHoles;
        Detail::NoteWork(Detail::kWorkCompact);
    }
    const uint32_t slot = Detail::SlotOf(this);
    if (slot < w.steps.size()) {
        if (w.steps[slot] & kStepListed) {
            if (w.steps[slot] & kStepUpdate) --w.ownUpdates;
            if (w.steps[slot] & kStepLate) --w.ownLateUpdates;
            SyncStepWork(w);
            // A hole, not an erase: a pass may be walking the list.
            auto it = std::find(w.stepping.rbegin(), w.stepping.rend(), this);
            // Searched from the back, where recently started behaviours usually stand.
            if (it != w.stepping.rend()) {
                *it = nullptr;
                ++w.steppingHoles;
                Detail::NoteWork(Detail::kWorkCompact);
            }
        }
        // The slot will be handed to another object, which must not inherit these bits.
        w.steps[slot] = 0;
    }
    // Covers behaviours deleted without callbacks, as in DestroyNowSilently, where CallDisable
    // never stopped their routines.
    Routines::StopAll(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled() && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
// Takes a behaviour's Update out of the pass or puts it back without moving it in the list. Before
// Start there is no entry to change; the flag is kept and ListStepping reads it.
void Behaviour::SetUpdateIdle(bool idle) {
    if (updateIdle_ == idle) return;
    updateIdle_ = idle;
    // Listed already: only its Update bit and the count change, so a pass under way keeps its walk.
    auto& w = W();
    const uint32_t slot = Detail::SlotOf(this);
    // A class without an Update of its own was never counted, so changing the count here would
    // unbalance it.
    if (slot >= w.steps.size() || !(w.steps[slot] & kStepListed) || !(OwnSteps(this) & kStepUpdate)) return;
    if (idle) {
        w.steps[slot] &= static_cast<uint8_t>(~kStepUpdate);
        --w.ownUpdates;
    } else {
        w.steps[slot] |= kStepUpdate;
        ++w.ownUpdates;
    }
    SyncStepWork(w);
}

void Behaviour::StopCoroutine(RoutineHandle handle) { Routines::Stop(handle); }
void Behaviour::StopAllCoroutines() { Routines::StopAll(this); }

// Called after the enabled flag has changed. On an inactive or dying object, or during a build,
// enabling runs nothing, but a behaviour that had its OnEnable still gets the matching OnDisable.
void Behaviour::OnEnabledChanged() {
    GameObject* g = gameObject();
    if (!g || !g->activeInHierarchy() || Detail::InBuild() || IsDestroyPending()) {
        if (!enabled() && enableCalled_) WorldAccess::CallDisable(this);
        return;
    }
    if (enabled()) {
        if (!awoken_) WorldAccess::CallAwake(this);
        // Tested again because Awake may have disabled the behaviour, enabled it through a nested
        // call or deactivated the object.
        if (enabled() && !enableCalled_ && g->activeInHierarchy()) WorldAccess::CallEnable(this);
    } else if (enableCalled_) {
        WorldAccess::CallDisable(this);
    }
}


// At most once per behaviour. The flag goes up before the call, so a nested activation does not
// repeat it, and an Awake that throws still counts: OnDestroy will follow.
void WorldAccess::CallAwake(Behaviour* b) {
    if (b->awoken_) return;
    b->awoken_ = true;
    Guard("Awake", b, [b] { b->Awake(); });
}

void WorldAccess::CallEnable(Behaviour* b) {
    if (b->enableCalled_) return;
    b->enableCalled_ = true;
    // OnEnable may destroy the behaviour; the handle shows that before started_ is read.
    Ref<Behaviour> ref(b);
    Guard("OnEnable", b, [b] { b->OnEnable(); });
    // Start runs once in a lifetime, so a behaviour enabled again later is not queued.
    if (ref && !b->started_) {
        W().pendingStart.push_back(ref);
        Detail::NoteWork(Detail::kWorkStarts);
    }
}

// Pairs with CallEnable: OnDisable runs only if OnEnable was called. Routines stop before the
// callback; the destroy paths stop them again before OnDestroy, which catches any begun in
// OnDisable.
void WorldAccess::CallDisable(Behaviour* b) {
    if (!b->enableCalled_) return;
    b->enableCalled_ = false;
    Routines::StopAll(b);
    Guard("OnDisable", b, [b] { b->OnDisable(); });
}

const std::vector<Behaviour*>& WorldAccess::Behaviours() { return W().behaviours; }

// Calls fn for each behaviour whose OnEnable has run. The length is read once, so behaviours
// created by fn are not visited, and indexing survives the list growing meanwhile.
void WorldAccess::Broadcast(void (*fn)(Behaviour*, bool), bool value) {
    auto& list = W().behaviours;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->enableCalled_) continue;
        fn(b, value);
    }
}

// ---------------------------------------------------------------- activation

void WorldAccess::Propagate(GameObject* root, bool becomingActive) {
    // Flags first (callbacks see the final state), then callbacks in hierarchy order.
    std::vector<Ref<GameObject>> nodes;
    // Stops at a node whose flag is already right, since nothing below it can change. With A over
    // B over C and B switched off itself, activating A touches A alone.
    struct Walk {
        static void Go(GameObject* g, bool active, std::vector<Ref<GameObject>>& out) {
            const bool now = active && g->activeSelf_;
            if (g->activeInHierarchy_ == now) return;
            g->activeInHierarchy_ = now;
            out.emplace_back(g);
            for (Transform* c : g->transform_->children_) Go(c->gameObject(), now, out);
        }
    };
    const Transform* parent = root->transform_->parent_;
    // A root has no parent to hold it back and depends on its own flag only.
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    Walk::Go(root, parentActive, nodes);
    // During a build only the flags change; ActivateTree runs the callbacks afterwards.
    if (Detail::InBuild()) return;
    for (const Ref<GameObject>& ref : nodes) {
        GameObject* g = ref.get();
        if (!g) continue;
        // The length is read anew each round, because a callback may attach further components.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            // A callback switched the object back, and that nested call has already handled its
            // components.
            if (g->activeInHierarchy_ != becomingActive) break;
            auto* b = Detail::ComponentAs<Behaviour>(g->components_[i].get());
            if (!b || b->IsDestroyPending()) continue;
            // Watches the object itself: if a callback destroys it, the loop leaves before
            // touching its component list again.
            Ref<GameObject> keep(g);
            if (becomingActive) {
                CallAwake(b);
                if (!keep) break;
                if (b->enabled() && g->activeInHierarchy_) CallEnable(b);
            } else {
                CallDisable(b);
            }
            if (!keep) break;
        }
    }
}

// Sets flags for the whole subtree with no early stop and no callbacks, for trees whose stored
// flags cannot be relied on yet.
void WorldAccess::RecomputeActiveRaw(GameObject* g) {
    const Transform* parent = g->transform_->parent_;
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    g->activeInHierarchy_ = parentActive && g->activeSelf_;
    for (Transform* c : g->transform_->children_) RecomputeActiveRaw(c->gameObject());
}

void WorldAccess::BeginBuild() { ++W().buildDepth; }
void WorldAccess::EndBuild() {
    // An EndBuild without its BeginBuild is ignored, so the depth cannot go negative.
    if (W().buildDepth > 0) --W().buildDepth;
}

// Delivers the callbacks held back during a build, parents before children. Awake reaches disabled
// behaviours too, while OnEnable needs the enabled flag. Each callback checks its own flag, so
// running this twice repeats none.
void WorldAccess::ActivateTree(GameObject* root) {
    std::vector<Ref<GameObject>> nodes;
    CollectSubtree(root, nodes);
    for (const Ref<GameObject>& ref : nodes) {
        GameObject* g = ref.get();
        if (!g || !g->activeInHierarchy_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = Detail::ComponentAs<Behaviour>(g->components_[i].get());
            if (!b || b->IsDestroyPending()) continue;
            Ref<GameObject> keep(g);
            CallAwake(b);
            if (!keep) break;
            if (b->enabled() && g->activeInHierarchy_) CallEnable(b);
            if (!keep) break;
        }
    }
}

// ---------------------------------------------------------------- game objects

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)) {
    // Room for the transform and the few components an object usually gets, without regrowing: the room
    // of a destroyed object's list when one is kept.
    ComponentLists::Reserve(components_, 4);
    // The transform is made here and stored first in the component list, so it exists before any
    // other component and, with removal from the back, outlives them.
    std::unique_ptr<Transform> t;
    if (ui) t = std::make_unique<RectTransform>();
    else t.reset(new Transform(false));
    // Set by hand because the transform does not pass through AttachComponent, which refuses
    // transforms.
    t->gameObject_ = this;
    (void)t->dynamicTypeId();
    transform_ = t.get();
    components_.push_back(std::move(t));
    ++W().liveObjects;
}

GameObject::~GameObject() {
    // Children go first; each unlinks nothing (the whole subtree is going).
    if (transform_) {
        // The list is emptied first, so deleting a child cannot disturb the walk over its
        // siblings.
        std::vector<Transform*> kids;
        kids.swap(transform_->children_);
        for (Transform* c : kids) {
            c->parent_ = nullptr;
            delete c->gameObject();
        }
    }
    // Components in reverse order of addition, the transform last.
    while (!components_.empty()) components_.pop_back();
    transform_ = nullptr;
    --W().liveObjects;
    // The emptied list's room is kept for the next object.
    ComponentLists::Give(components_);
}

// Links the new object under its parent or into the active scene. A child copies its parent's
// active state directly: it has no behaviours yet, so no callbacks are due.
GameObject* WorldAccess::NewObject(std::string name, bool ui, Transform* parent) {
    auto* g = new GameObject(std::move(name), ui);
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
        g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        AddRoot(SceneManager::GetActiveScene(), g);
    }
    return g;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return WorldAccess::NewObject(std::move(name), false, parent);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    return WorldAccess::NewObject(std::move(name), true, parent);
}

// An empty tag is stored as "Untagged", so comparisons never meet an empty one set through here.
void GameObject::SetTag(std::string tag) { tag_ = tag.empty() ? "Untagged" : std::move(tag); }

// Changes the object's own flag. Under an inactive parent nothing else happens, and the flag takes
// effect once the parent is activated.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const Transform* parent = transform_->parent_;
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    if ((parentActive && value) == activeInHierarchy_) return;
    WorldAccess::Propagate(this, parentActive && value);
}

// Null for an object created without a rect.
RectTransform* GameObject::rectTransform() const {
    return transform_ && transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

// Only roots carry a scene pointer, so a child's scene is looked up through its root.
Scene* GameObject::scene() const {
    const Transform* r = transform_->root();
    return r->gameObject()->scene_;
}

// Takes ownership. A second transform is refused and destroyed on return. The result is also null
// when the component's own Awake or OnEnable destroyed it, so callers must check even after a
// successful attach.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (Detail::ComponentAs<Transform>(component.get())) {
        Log::Error("An object has exactly one transform; not adding another to '" + name_ + "'");
        return nullptr;
    }
    Component* raw = component.get();
    // The owner is set before any callback, so Awake can already reach the object and its other
    // components.
    raw->gameObject_ = this;
    (void)raw->dynamicTypeId();  // while whole, never from inside a destructor
    components_.push_back(std::move(component));
    auto* b = Detail::ComponentAs<Behaviour>(raw);
    if (b && activeInHierarchy_ && !Detail::InBuild()) {
        Ref<Component> ref(raw);
        WorldAccess::CallAwake(b);
        if (ref && b->enabled() && activeInHierarchy_) WorldAccess::CallEnable(b);
        if (!ref) return nullptr;
    }
    return raw;
}

// Returns null when the registry makes nothing for the name.
Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) return nullptr;
    return AttachComponent(std::move(c));
}

// Compares the registered name of the exact type, so asking for a base class does not find a
// derived one. The first match in order of attachment wins.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

namespace {

// Visits the active scene's roots, then those kept across scene loads. fn returns false to end the
// walk.
void ForEachLoadedRoot(const std::function<bool(GameObject*)>& fn) {
    for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyScene()}) {
        const auto roots = s->GetRootGameObjects();  // copy: fn may not change it, but be safe
        for (GameObject* g : roots) {
            if (!fn(g)) return;
        }
    }
}

// Pre-order search that skips an inactive object with everything below it, because no descendant
// of it can be active.
GameObject* FindDepthFirst(GameObject* g, const std::function<bool(GameObject*)>& match) {
    if (!g->activeInHierarchy()) return nullptr;
    if (match(g)) return g;
    for (Transform* c : g->transform()->children()) {
        if (GameObject* f = FindDepthFirst(c->gameObject(), match)) return f;
    }
    return nullptr;
}

GameObject* FindLoaded(const std::function<bool(GameObject*)>& match) {
    GameObject* found = nullptr;
    ForEachLoadedRoot([&](GameObject* root) {
        found = FindDepthFirst(root, match);
        return found == nullptr;
    });
    return found;
}

}  // namespace

// Three forms: "/A/B" starts at a root called A, "A/B" starts at an active A at any depth, and "A"
// is a plain name search. Each returns active objects only, or null.
GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        path.remove_prefix(1);
        const size_t slash = path.find('/');
        // Without a second slash the position is npos, and substr then yields the whole remaining
        // path.
        const std::string_view first = path.substr(0, slash);
        GameObject* found = nullptr;
        ForEachLoadedRoot([&](GameObject* root) {
            if (root->name() != first) return true;
            GameObject* g = root;
            if (slash != std::string_view::npos) {
                Transform* t = root->transform()->Find(path.substr(slash + 1));
                g = t ? t->gameObject() : nullptr;
            }
            // An inactive or missing target does not end the search; another root of the same name
            // is tried next.
            if (g && g->activeInHierarchy()) found = g;
            return found == nullptr;
        });
        return found;
    }
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        return FindLoaded([path](GameObject* g) { return g->name() == path; });
    }
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = path.substr(slash + 1);
    GameObject* result = nullptr;
    // The predicate stores the target itself, since FindLoaded would return the object where the
    // path begins, not the one at its end.
    FindLoaded([&](GameObject* g) {
        if (g->name() != first) return false;
        Transform* t = g->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) {
            result = t->gameObject();
            return true;
        }
        return false;
    });
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindLoaded([tag](GameObject* g) { return g->tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FindLoaded([&](GameObject* g) {
        if (g->tag() == tag) out.push_back(g);
        // Never reports a match, so the walk covers every active object.
        return false;
    });
    return out;
}

// ---------------------------------------------------------------- transforms

Transform::Transform(bool isRect) : isRect_(isRect) {}

Transform::~Transform() = default;

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Also true for the transform itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const { return IsDescendantOrSelf(this, ancestor); }

// An index outside the children gives null instead of an error.
Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Counts among the parent's children or, for a root, among its scene's roots. The search is
// linear; a root without a scene reports 0.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& sib = parent_->children_;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    const Scene* s = gameObject()->scene_;
    if (!s) return 0;
    const auto& roots = s->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

namespace {
// The element's move from where it is found to `to`, the ones in between moving one place towards where it
// was: the list a removal and an insertion at `to` would leave, in one pass. Out of line, so that the usual
// call, finding the element there already, keeps no registers.
template <class T>
[[gnu::noinline]] void MoveFoundTo(std::vector<T*>& list, T* element, size_t to) {
    const auto it = std::find(list.begin(), list.end(), element);
    if (it == list.end()) return;
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(to);
    // In A B C D, moving A to index 2 rotates the range A to C and gives B C A D; moving D to
    // index 1 gives A D B C.
    if (it < at) std::rotate(it, it + 1, at + 1);
    else std::rotate(at, it, it + 1);
}

// Moves the element to the index (clamped to the list); one already there stays without a move.
template <class T>
void MoveToIndex(std::vector<T*>& list, T* element, int index) {
    if (list.empty()) return;
    // Negative indexes mean the first place and too large ones the last, which SetAsLastSibling
    // uses.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (list[static_cast<size_t>(clamped)] == element) return;
    MoveFoundTo(list, element, static_cast<size_t>(clamped));
}
}  // namespace

// Reorders in place among siblings or, for a root, in the scene's own list; no callback runs.
void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveToIndex(parent_->children_, this, index);
        return;
    }
    Scene* s = gameObject()->scene_;
    if (!s) return;
    MoveToIndex(const_cast<std::vector<GameObject*>&>(s->GetRootGameObjects()), gameObject(), index);
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Moves the transform to another parent, or to the roots for null. With worldPositionStays the
// local values are rewritten to keep its place in the world; otherwise they stay and the object
// moves with its new parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* g = gameObject();
    // Hanging a node below itself would close a loop, and every walk to the root would then run
    // forever.
    if (newParent && IsDescendantOrSelf(newParent, this)) {
        Log::Error("Cannot parent '" + g->name() + "' under itself or its own child");
        return;
    }
    Vector3 worldPos{};
    Quaternion worldRot{};
    Vector3 worldScale{};
    Quaternion oldParentRot{};
    // World values depend on the old chain of parents, so they must be read before the links
    // change.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
        if (parent_) oldParentRot = parent_->rotation();
    }
    // The scene the object ends up in when it becomes a root: the one its hierarchy belongs to.
    Scene* rootScene = g->scene();
    if (!rootScene) rootScene = &SceneManager::GetActiveScene();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    } else {
        WorldAccess::RemoveRoot(g);
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        // Only roots hold a scene; children find theirs through the root.
        g->scene_ = nullptr;
    } else {
        WorldAccess::AddRoot(*rootScene, g);
    }

    if (worldPositionStays) {
        const Quaternion newParentRot = newParent ? newParent->rotation() : Quaternion{};
        // When both parents are turned alike the local angles are left alone. A stored 370 or -90
        // would otherwise come back from the quaternion as 10 or 270.
        if (!QuaternionNear(newParentRot, oldParentRot)) {
            SetLocalRotation(newParentRot.Inverse() * worldRot);
        }
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scaled by 4 becomes 0.5 locally. Where the parent's
        // scale is 0 no quotient exists and the old local scale stays.
        localScale_ = SafeDivide(worldScale, parentScale, localScale_);
        // Goes through the new parent, so for a rect it also works out a new anchored position
        // from the new anchors.
        SetPosition(worldPos);
    }

    const bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy_ : true;
    // Comes last, so callbacks see the finished links and placement.
    if ((parentActive && g->activeSelf_) != g->activeInHierarchy_) {
        WorldAccess::Propagate(g, parentActive && g->activeSelf_);
    }
}

// Walks down one name per path part and returns null as soon as a part is missing. An empty path
// returns the transform itself. Among children of equal name the first is taken, with no return to
// a later one. Inactive children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        if (part.empty()) {
            next = cur;  // "a//b" and a trailing slash stay put
        } else {
            for (Transform* c : cur->children_) {
                if (c->gameObject()->name() == part) {
                    next = c;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// Tries the name, which may be a path, directly below this transform before descending into each
// child. An empty name finds nothing, because Find then returns the transform it was asked on.
Transform* Transform::FindRecursive(std::string_view name) const {
    if (Transform* direct = Find(name); direct && direct != this) return direct;
    for (Transform* c : children_) {
        if (Transform* f = c->FindRecursive(name)) return f;
    }
    return nullptr;
}

// For a rect, x and y are worked out from the parent's rect at each call, so they follow when the
// parent is resized; only z is stored as a position.
Vector3 Transform::localPosition() const {
    if (isRect_) {
        const auto* rt = static_cast<const RectTransform*>(this);
        const Vector2 p = rt->anchorReference() + rt->anchoredPosition_;
        return {p.x, p.y, localPosition_.z};
    }
    return localPosition_;
}

void Transform::SetLocalPosition(Vector3 value) {
    if (isRect_) {
        auto* rt = static_cast<RectTransform*>(this);
        // The reverse of localPosition: with the anchor reference at x = 100, setting x to 130
        // stores an anchored x of 30.
        rt->anchoredPosition_ = Vector2{value.x, value.y} - rt->anchorReference();
        localPosition_.z = value.z;
        return;
    }
    localPosition_ = value;
}

// Applies scale, then rotation, then translation, and hands the result to the parent, up to the
// root. Zero angles skip the trigonometry.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 q = Vector3::Scale(localScale_, p);
    if (!(localEuler_ == Vector3::zero())) q = localRotation() * q;
    q += localPosition();
    return parent_ ? parent_->TransformPoint(q) : q;
}

// Undoes TransformPoint in reverse order: the outermost parent first, then translation, rotation
// and scale. An axis scaled to 0 has lost its coordinate and returns 0.
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    Vector3 q = parent_ ? parent_->InverseTransformPoint(w) : w;
    q -= localPosition();
    if (!(localEuler_ == Vector3::zero())) q = localRotation().Inverse() * q;
    return SafeDivide(q, localScale_, Vector3::zero());
}

// The transform's own scale and rotation do not move its origin, so only the parents are applied.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void Transform::SetPosition(Vector3 value) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::SetLocalEulerAngles(Vector3 degrees) { localEuler_ = degrees; }

// Multiplies each rotated ancestor on from the left, so the local rotation acts first and the
// root's last. Ancestors with zero angles are passed over.
Quaternion Transform::rotation() const {
    Quaternion q = localRotation();
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (!(t->localEuler_ == Vector3::zero())) q = t->localRotation() * q;
    }
    return q;
}

// With no rotated ancestor the stored degrees are returned as they were set, for instance -90.
// Otherwise the angles come from the quaternion and lie in [0, 360).
Vector3 Transform::eulerAngles() const {
    bool parentsUnrotated = true;
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (!(t->localEuler_ == Vector3::zero())) {
            parentsUnrotated = false;
            break;
        }
    }
    return parentsUnrotated ? localEuler_ : rotation().eulerAngles();
}

// Under an unrotated parent the degrees are stored untouched, so values beyond a full turn
// survive. Otherwise the parent's rotation is taken out first.
void Transform::SetEulerAngles(Vector3 degrees) {
    const Quaternion parentRot = parent_ ? parent_->rotation() : Quaternion{};
    if (QuaternionNear(parentRot, Quaternion{})) {
        localEuler_ = degrees;
    } else {
        SetLocalRotation(parentRot.Inverse() * Quaternion::Euler(degrees));
    }
}

// Rotation is stored as degrees, so a quaternion is converted on the way in and may read back as a
// different triple for the same rotation.
void Transform::SetLocalRotation(Quaternion q) { localEuler_ = q.eulerAngles(); }

void Transform::SetRotation(Quaternion q) {
    const Quaternion parentRot = parent_ ? parent_->rotation() : Quaternion{};
    SetLocalRotation(parentRot.Inverse() * q);
}

// A product per axis along the chain of parents; rotations in between are not taken into account.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// ---------------------------------------------------------------- rect transforms

Vector2 RectTransform::parentRectSize() const {
    // Without a rect parent the size is zero, so the anchors add nothing and sizeDelta alone gives
    // the size.
    if (parent_ && parent_->isRect()) return static_cast<const RectTransform*>(parent_)->rect().size();
    return {0.0f, 0.0f};
}

// The point in the parent's space where an anchored position of zero lands. For a parent 200 wide
// with its pivot in the middle, x starts at -100; anchors 0 to 1 with an own pivot of 0.25 give
// -100 + 200 * 0.25 = -50.
Vector2 RectTransform::anchorReference() const {
    if (!parent_ || !parent_->isRect()) return {0.0f, 0.0f};
    const Rect pr = static_cast<const RectTransform*>(parent_)->rect();
    const Vector2 anchorAtPivot = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return pr.position() + Vector2::Scale(pr.size(), anchorAtPivot);
}

Rect RectTransform::rect() const { return RectIn(nullptr); }

// Takes the parent's rect from a caller that already has it, which saves walking up the chain
// again; null means look it up. In a parent 200 wide, anchors 0.25 to 0.75 and a sizeDelta of 20
// give 200 * 0.5 + 20 = 120, from -60 to 60 around a middle pivot.
Rect RectTransform::RectIn(const Rect* parentRect) const {
    const Vector2 parentSize = parentRect ? parentRect->size() : parentRectSize();
    const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Uses the same formula as anchorReference with the parent's rect supplied; the two must stay
// alike, or an object's place would depend on which one was asked.
Vector3 RectTransform::LocalPositionIn(const Rect* parentRect) const {
    if (!parentRect) return localPosition();
    const Vector2 anchorAtPivot = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    const Vector2 ref = parentRect->position() + Vector2::Scale(parentRect->size(), anchorAtPivot);
    const Vector2 p = ref + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

// Distance of the lower corner from the lower anchor; offsetMax is the same for the upper pair.
Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower corner and leaves the upper one in place. With pivot 0.5, size 100 and position
// 0 the offsets are -50 and 50; setting -30 gives size 80 and position 10, so the upper offset is
// still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
}

// The mirror case: the lower corner stays, so the position moves by the pivot's share of the
// growth.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
}

// Solves the size formula of RectIn for sizeDelta: a width of 120 in a parent 200 wide with
// anchors half its width apart needs 20. The result holds for the parent's present size; a later
// resize changes it unless the anchors coincide.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = parentRectSize();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
}

// ---------------------------------------------------------------- destruction

void WorldAccess::RemoveRoot(GameObject* g) {
    // A child has no scene pointer, so calling this for one does nothing.
    Scene* s = g->scene_;
    if (!s) return;
    auto& roots = s->roots_;
    // From the back: scene loads and pools remove the newest roots first.
    auto it = std::find(roots.rbegin(), roots.rend(), g);
    // A reverse iterator's base is one place further on; stepping once first makes it point at the
    // element found.
    if (it != roots.rend()) roots.erase(std::next(it).base());
    g->scene_ = nullptr;
}

// Only adds: the caller must have unlinked the object from its former parent or scene.
void WorldAccess::AddRoot(Scene& scene, GameObject* g) {
    scene.roots_.push_back(g);
    g->scene_ = &scene;
}

// Unlinks and deletes the whole subtree with no OnDisable or OnDestroy. DestroyNow ends here after
// its callbacks; ResetObjects comes here directly.
void WorldAccess::DestroyNowSilently(GameObject* g) {
    Transform* t = g->transform_;
    if (t->parent_) {
        auto& sib = t->parent_->children_;
        auto it = std::find(sib.begin(), sib.end(), t);
        if (it != sib.end()) sib.erase(it);
        t->parent_ = nullptr;
    } else {
        RemoveRoot(g);
    }
    delete g;
}

// Marks the subtree, runs every OnDisable, then every OnDestroy, and only then deletes, so
// callbacks still find the other objects of the tree unless one of them was destroyed on its own.
void WorldAccess::DestroyNow(GameObject* root) {
    if (!root) return;
    std::vector<Ref<GameObject>> nodes;
    if (auto& spare = W().spareSubtrees; !spare.empty()) {
        // Takes over the room of an earlier list; a nested destroy finds this one gone and uses
        // another.
        nodes = std::move(spare.back());
        spare.pop_back();
    }
    CollectSubtree(root, nodes);
    // Marked before the first callback, so a Destroy of the same objects is ignored and activation
    // passes over them.
    for (const auto& ref : nodes) ref->destroyPending_ = true;
    for (const auto& ref : nodes) {
        for (const auto& c : ref->components_) c->destroyPending_ = true;
    }
    // Disable callbacks first (hierarchy order), then destroy callbacks.
    for (const auto& ref : nodes) {
        GameObject* g = ref.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size() && ref; ++i) {
            if (auto* b = Detail::ComponentAs<Behaviour>(g->components_[i].get())) CallDisable(b);
        }
    }
    for (const auto& ref : nodes) {
        GameObject* g = ref.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size() && ref; ++i) {
            auto* b = Detail::ComponentAs<Behaviour>(g->components_[i].get());
            // A behaviour that never had its Awake gets no OnDestroy either.
            if (b && b->awoken_) {
                Routines::StopAll(b);
                Guard("OnDestroy", b, [b] { b->OnDestroy(); });
            }
        }
    }
    // Null when a callback has already destroyed the root; nothing is left to delete then.
    GameObject* first = nodes.front().get();
    // Drops the handles but keeps the room for the next destroy.
    nodes.clear();
    W().spareSubtrees.push_back(std::move(nodes));
    if (first) DestroyNowSilently(first);
}

// Runs OnDisable and OnDestroy for a behaviour, then removes the component from its object, which
// lives on.
void WorldAccess::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject();
    c->destroyPending_ = true;
    Ref<Component> ref(c);
    if (auto* b = Detail::ComponentAs<Behaviour>(c)) {
        CallDisable(b);
        if (ref && b->awoken_) {
            Routines::StopAll(b);
            Guard("OnDestroy", b, [b] { b->OnDestroy(); });
        }
    }
    // A callback may have destroyed the component already.
    if (!ref || !g) return;
    auto& list = g->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Moved out before the erase, so the destructor runs once the list is whole again and
            // no longer holds the component.
            std::unique_ptr<Component> dying = std::move(*it);
            list.erase(it);
            break;
        }
    }
}

namespace {
// Nearly every object destroyed is a plain game object: its exact type answers before a cast's walk of the
// class tree.
bool IsPlainGameObject(const Object* o) { return typeid(*o) == typeid(GameObject); }

// The cast remains for classes derived from GameObject, which the exact type test does not
// recognise.
GameObject* AsGameObject(Object* o) {
    return IsPlainGameObject(o) ? static_cast<GameObject*>(o) : dynamic_cast<GameObject*>(o);
}
}  // namespace

// Queues the object for the next flush. Null and objects already pending are ignored, so repeated
// calls queue it once. A transform is refused, since an object cannot be without one.
void Destroy(Object* object) {
    if (!object) return;
    if (!IsPlainGameObject(object) && dynamic_cast<Transform*>(object)) {
        Log::Error("Cannot destroy the transform of '" + static_cast<Transform*>(object)->name() +
                   "'; destroy its object instead");
        return;
    }
    if (object->IsDestroyPending()) return;
    W().pendingDestroy.emplace_back(object);
    Detail::NoteWork(Detail::kWorkDestroys);
    // Only the flag: the object stays whole until the end of the frame.
    WorldAccess::MarkPending(object);
}

// The object is not marked until the delay has passed, so it stays fully in use and can be
// destroyed sooner; the handle then reads null and the call does nothing. A delay of zero or less
// is a plain Destroy.
void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    Ref<Object> ref(object);
    Delay::Call(delaySeconds, [ref] {
        if (Object* o = ref.get()) Destroy(o);
    });
}

// Runs the callbacks and frees the object before returning, so the caller's pointer is dead
// afterwards. Objects that are neither game objects nor components are simply deleted.
void DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        WorldAccess::DestroyNow(g);
        return;
    }
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Cannot destroy the transform of '" + static_cast<Transform*>(object)->name() +
                   "'; destroy its object instead");
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        WorldAccess::DestroyComponentNow(c);
        return;
    }
    delete object;
}

// Asked twice a frame, nearly always with nothing pending: the walk is out of line.
void WorldAccess::FlushDestroys() {
    if (!W().pendingDestroy.empty()) FlushPendingDestroys();
    else Detail::DoneWork(Detail::kWorkDestroys);
}

void WorldAccess::FlushPendingDestroys() {
    auto& w = W();
    // Destroy callbacks may destroy more; those go in the same flush.
    while (!w.pendingDestroy.empty()) {
        // The emptied scratch list becomes the new pending list, so callbacks can queue more while
        // this batch is walked.
        w.destroyScratch.clear();
        w.destroyScratch.swap(w.pendingDestroy);
        for (const Ref<Object>& ref : w.destroyScratch) {
            Object* o = ref.get();
            // An earlier entry of the batch, such as its parent, has already taken it down.
            if (!o) continue;
            if (auto* g = AsGameObject(o)) DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
        }
    }
    Detail::DoneWork(Detail::kWorkDestroys);
}

// ---------------------------------------------------------------- frame phases

// At its start a behaviour with an Update or LateUpdate of its own joins the passes' list, where the
// behaviours list has it (behaviours usually start in the order they were made: at the end).
void WorldAccess::ListStepping(Behaviour* b) {
    // Keeps the list sorted by behaviour position. A behaviour that overrides neither step is left
    // out, and one already listed is not added twice.
    auto& w = W();
    const uint8_t own = OwnSteps(b);
    const uint32_t slot = Detail::SlotOf(b);
    if (!own || slot >= w.steps.size() || (w.steps[slot] & kStepListed)) return;
    // An idle Update is listed all the same, without its bit: taking it up again moves nothing in the list.
    const uint8_t steps = b->updateIdle_ ? static_cast<uint8_t>(own & ~kStepUpdate) : own;
    w.steps[slot] = steps | kStepListed;
    if (steps & kStepUpdate) ++w.ownUpdates;
    if (steps & kStepLate) ++w.ownLateUpdates;
    SyncStepWork(w);
    auto& list = w.stepping;
    // Searches from the end and steps over holes: with positions 3, 7 and 9 listed, a behaviour at
    // 5 goes between 3 and 7.
    size_t at = list.size();
    while (at > 0 && (!list[at - 1] || list[at - 1]->behaviourIndex_ > b->behaviourIndex_)) --at;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), b);
}

// Starts the behaviours queued so far. Those enabled by a Start land in the fresh pending list and
// wait for the next call.
void WorldAccess::RunStarts() {
    auto& w = W();
    // Behaviours enabled during these starts set the bit again.
    Detail::DoneWork(Detail::kWorkStarts);
    if (w.pendingStart.empty()) return;
    w.startScratch.clear();
    w.startScratch.swap(w.pendingStart);
    for (const Ref<Behaviour>& ref : w.startScratch) {
        Behaviour* b = ref.get();
        // Skips the dead and the second entry of a behaviour queued twice.
        if (!b || b->started_) continue;
        if (!b->enableCalled_) continue;  // Start waits until it is enabled again
        // Marked and listed before the call, so a Start that throws still leaves the behaviour
        // updating, and a Start that sets its Update idle finds its entry.
        b->started_ = true;
        ListStepping(b);
        Guard("Start", b, [b] { b->Start(); });
    }
}

namespace {
// Kept out of the passes' loop, which then needs no room for the message.
[[gnu::cold, gnu::noinline]] void LogStepFailure(const char* label, const Behaviour* b, std::exception_ptr error) {
    Detail::LogCallbackException(std::string(label) + " of '" + b->name() + "'", error);
}
}  // namespace

// The walk of the listed behaviours for one of the two steps, known at compile time: a plain virtual call
// each. Index loop: behaviours added during the pass wait for the next frame.
template <uint8_t Own, void (Behaviour::*Step)()>
void WorldAccess::RunOwnPass() {
    auto& w = W();
    const size_t n = w.stepping.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = w.stepping[i];
        // Passes over holes and behaviours disabled since they were listed; a disabled one keeps
        // its entry for when it returns.
        if (!b || !b->started_ || !b->enableCalled_) continue;
        // Read at each step, so going idle earlier in the same pass takes effect at once.
        if (!(w.steps[Detail::SlotOf(b)] & Own)) continue;
        try {
            (b->*Step)();
        } catch (...) {
            // Named from the step, the label keeps no register through the walk.
            LogStepFailure(Own == kStepUpdate ? "Update" : "LateUpdate", b, std::current_exception());
        }
    }
}

// A pass no behaviour has a step of its own for is skipped before the walk is set up.
void WorldAccess::RunUpdates() {
    if (W().ownUpdates != 0) RunOwnPass<kStepUpdate, &Behaviour::Update>();
}

void WorldAccess::RunLateUpdates() {
    if (W().ownLateUpdates != 0) RunOwnPass<kStepLate, &Behaviour::LateUpdate>();
}

// Closes holes left by destructors. It moves entries, so it must not run while one of these lists
// is being walked.
void WorldAccess::CompactLists() {
    auto& w = W();
    if (w.steppingHoles > 0) {
        // Nothing stores a position in this list, so closing its holes needs no further
        // bookkeeping.
        std::erase(w.stepping, nullptr);
        w.steppingHoles = 0;
    }
    // The update passes walk the holes every frame: close them early (the order is kept).
    if (w.behaviourHoles > 8 && w.behaviourHoles * 4 > w.behaviours.size()) {
        size_t out = 0;
        for (Behaviour* b : w.behaviours) {
            if (!b) continue;
            // The destructor and ListStepping find a behaviour by this position, so it moves with
            // the entry. Writing in place works because the write position never passes the read
            // position.
            b->behaviourIndex_ = static_cast<uint32_t>(out);
            w.behaviours[out++] = b;
        }
        w.behaviours.resize(out);
        w.behaviourHoles = 0;
    }
    // Waits for more than 64 holes that also exceed a quarter of the list: 65 holes in 259 entries
    // are closed, 65 in 260 are not. This spreads the cost of the full walk over many removals.
    if (w.componentHoles > 64 && w.componentHoles * 4 > w.components.size()) {
        size_t out = 0;
        for (Component* c : w.components) {
            if (!c) continue;
            w.componentIndex[Detail::SlotOf(c)] = static_cast<uint32_t>(out);
            w.components[out++] = c;
        }
        w.components.resize(out);
        w.componentHoles = 0;
    }
    // What is left stays below the thresholds until the next hole, which sets the bit again.
    Detail::DoneWork(Detail::kWorkCompact);
}

// Deletes every root of both scenes without callbacks, then empties the lists. Slots keep their
// generations, so handles from before the reset do not match new objects.
void WorldAccess::ResetObjects() {
    for (Scene* s : {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyScene()}) {
        while (!s->roots_.empty()) DestroyNowSilently(s->roots_.back());
    }
    auto& w = W();
    w.pendingStart.clear();
    w.pendingDestroy.clear();
    w.buildDepth = 0;
    // Anything left over (objects outside every scene) is forgotten with the lists.
    w.behaviours.clear();
    w.behaviourHoles = 0;
    w.stepping.clear();
    w.steppingHoles = 0;
    w.ownUpdates = 0;
    w.ownLateUpdates = 0;
    // The loop's work bits must drop together with the counts.
    SyncStepWork(w);
    // Zeroed but not shortened: the table still has to cover every slot, since the slots
    // themselves remain.
    std::fill(w.steps.begin(), w.steps.end(), uint8_t{0});
    w.components.clear();
    w.componentHoles = 0;
}

}  // namespace Engine

namespace Engine {
// Counts game objects only, from constructor to destructor; one that is queued for destruction
// still counts.
size_t WorldAccess::LiveObjects() { return W().liveObjects; }
}  // namespace Engine
