#pragma once
// Objects, components and behaviours. A scene owns its root objects, an object owns its children and its
// components; everything else refers to them through Engine::Ref (null once destroyed).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;
class Component;
class Transform;
class RectTransform;
class Scene;
class JsonReadContext;
class JsonWriteContext;

// Base of everything a Ref can name.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Stable, unique per object for the life of the process (tween ids are built from it).
    int GetInstanceID() const { return instanceId_; }
    // True once Destroy was called (the object still answers until the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }

    // Objects and components are made and dropped by the dozen (every battle's sides): their blocks come
    // from short lists of the thread, by size, instead of the general heap each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

protected:
    Object();

private:
    friend uint32_t Detail::SlotOf(const Object*);
    friend uint32_t Detail::GenerationOf(const Object*);
    friend struct WorldAccess;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool destroyPending_ = false;
};

class Component : public Object {
public:
    ~Component() override;

    // A small number for the component's own (most derived) type; lookups by type go through it.
    uint32_t dynamicTypeId() const {
        if (dynamicTypeId_ == kNoTypeId) dynamicTypeId_ = ResolveDynamicTypeId();
        return dynamicTypeId_;
    }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // The name this type was registered under (empty when not registered).
    std::string TypeName() const;

    // Values for templates and for cloning live objects. The default stores only `enabled` (done by the
    // caller); a type overrides these to carry its own fields.
    virtual void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context);
    virtual void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const;

protected:
    Component();
    // Called after `enabled` changed while the object stays as it is.
    virtual void OnEnabledChanged() {}

private:
    friend class GameObject;
    friend struct WorldAccess;
    static constexpr uint32_t kNoTypeId = std::numeric_limits<uint32_t>::max();
    uint32_t ResolveDynamicTypeId() const;
    GameObject* gameObject_ = nullptr;
    mutable uint32_t dynamicTypeId_ = kNoTypeId;
    bool enabled_ = true;
};

namespace Detail {
// The answer of dynamic_cast<T*> for a component's own type, worked out once per (own type, T) and kept
// as the offset from the component to its T part. A type's layout is fixed, so the offset holds for every
// component of that type (virtual bases and interfaces included).
template <class T>
struct ComponentOffsets {
    static constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kNo = kUnknown + 1;
    static std::vector<int32_t>& Table() {
        static std::vector<int32_t> offsets;  // by dynamic type id; one table per T
        return offsets;
    }
    // The first ask for a type (and the table's growth) out of line: an ask answered from the table
    // keeps no registers.
    [[gnu::noinline]] static int32_t Find(const Component* c, uint32_t id) {
        auto& offsets = Table();
        if (id >= offsets.size()) offsets.resize(id + 1, kUnknown);
        int32_t& e = offsets[id];
        if (e == kUnknown) {
            auto* base = const_cast<Component*>(c);
            T* t = dynamic_cast<T*>(base);
            e = t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(base)) : kNo;
        }
        return e;
    }
    static int32_t Of(const Component* c) {
        const uint32_t id = c->dynamicTypeId();
        const auto& offsets = Table();
        if (id < offsets.size()) [[likely]]
            if (const int32_t e = offsets[id]; e != kUnknown) [[likely]]
                return e;
        return Find(c, id);
    }
};

template <class T>
T* ComponentAs(const Component* c) {
    if (!c) return nullptr;
    const int32_t e = ComponentOffsets<T>::Of(c);
    if (e == ComponentOffsets<T>::kNo) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<Component*>(c)) + e);
}

// Bit i is set when the component is a Ts...[i]; one table lookup for a walk that sorts components into
// a few kinds (the kinds must be component types, so a static_cast reaches them).
template <class... Ts>
uint32_t ComponentKinds(const Component* c) {
    static_assert(sizeof...(Ts) < 31, "too many kinds");
    constexpr uint32_t kKnown = 1u << 31;
    static std::vector<uint32_t> table;  // by dynamic type id; 0 = not worked out yet
    const uint32_t id = c->dynamicTypeId();
    if (id >= table.size()) table.resize(id + 1, 0u);
    uint32_t& e = table[id];
    if (e == 0u) {
        auto* base = const_cast<Component*>(c);
        uint32_t bits = kKnown, bit = 1u;
        ((bits |= dynamic_cast<Ts*>(base) ? bit : 0u, bit <<= 1), ...);
        e = bits;
    }
    return e & ~kKnown;
}
}  // namespace Detail

class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    bool isActiveAndEnabled() const;

    // The first step runs inside this call. Routines stop when this behaviour is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    Behaviour();
    void OnEnabledChanged() override;
    // While set, the Update pass passes this behaviour over (for an Update that would find nothing to do);
    // once cleared it is called again in its place in the pass.
    void SetUpdateIdle(bool idle);

private:
    friend struct WorldAccess;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint32_t behaviourIndex_ = 0;
    bool updateIdle_ = false;
};

class Transform : public Component {
public:
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // A direct child by name, or a slash path "a/b/c" of direct children.
    Transform* Find(std::string_view path) const;
    // Depth first: a child matching the name or path, else the same search on each child in order.
    Transform* FindRecursive(std::string_view name) const;

    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 value);
    Vector3 position() const;
    void SetPosition(Vector3 value);
    // Euler angles are kept as set (so 359 or 720 survive); rotation is derived from them.
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Quaternion localRotation() const { return Quaternion::Euler(localEuler_); }
    void SetLocalRotation(Quaternion q);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) { localScale_ = value; }
    void SetLocalScale(float uniform) { localScale_ = {uniform, uniform, uniform}; }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    bool isRect() const { return isRect_; }

    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

protected:
    explicit Transform(bool isRect = false);
    friend class GameObject;
    friend struct WorldAccess;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};  // RectTransform: z only; x/y follow the anchored position
    Vector3 localEuler_{};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    bool isRect_ = false;
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition_.z}; }
    void SetAnchoredPosition3D(Vector3 v) { anchoredPosition_ = {v.x, v.y}; localPosition_.z = v.z; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Local rect around the pivot: size = parent rect size * (anchorMax - anchorMin) + sizeDelta.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // rect() and localPosition() given the parent's rect (null: the parent is not a rect), for walks that
    // carry it down the tree instead of asking every parent again.
    Rect RectIn(const Rect* parentRect) const;
    Vector3 LocalPositionIn(const Rect* parentRect) const;

    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

    RectTransform() : Transform(true) {}

private:
    friend class Transform;
    Vector2 parentRectSize() const;
    Vector2 anchorReference() const;  // where anchoredPosition 0 sits in the parent's local space
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

class GameObject : public Object {
public:
    ~GameObject() override;

    // A new object with a plain Transform (or a RectTransform for UI), under parent or as a root of the
    // active scene. Local values start at identity.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;  // null for a plain Transform
    Scene* scene() const;

    template <class T> T* AddComponent();
    // By registered type name; an unknown name is logged and null is returned.
    Component* AddComponent(std::string_view typeName);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    Component* GetComponent(std::string_view typeName) const;
    // Self first, then descendants depth first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "name" finds a root of a loaded scene, "a/b/c" walks children from it; active objects only.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Adopts a component built elsewhere (registry, templates) and runs its life cycle.
    Component* AttachComponent(std::unique_ptr<Component> component);

private:
    friend struct WorldAccess;
    friend class Transform;
    GameObject(std::string name, bool ui);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // roots only; children follow their root
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroy at the end of the frame (callbacks still running this frame see a live object); with a delay,
// after that many seconds of game time. A Transform cannot be destroyed on its own (logged).
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
// Destroy now: handles read null at once.
void DestroyImmediate(Object* object);

namespace Detail {
// Every live component in creation order (may contain nulls during a frame).
const std::vector<Component*>& AllComponents();
}  // namespace Detail

// Components of active objects in loaded scenes (creation order).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Detail::AllComponents()) {
        if (!c || !c->gameObject()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = Detail::ComponentAs<T>(c)) out.push_back(t);
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Detail::AllComponents()) {
        if (!c || !c->gameObject()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = Detail::ComponentAs<T>(c)) return t;
    }
    return nullptr;
}

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = Detail::ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = Detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
        if (T* found = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Go(const GameObject* g, bool inc, std::vector<T*>& o) {
            if (!inc && !g->activeInHierarchy()) return;
            g->GetComponents<T>(o);
            for (Transform* child : g->transform()->children()) Go(child->gameObject(), inc, o);
        }
    };
    Walk::Go(this, includeInactive, out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* found = t->gameObject()->template GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace Engine
