#pragma once
// Object templates: a tree of objects as JSON, built with Instantiate.
//
// {
//   "name": "Panel", "tag": "Untagged", "layer": 5, "active": true,
//   "transform": {"localPosition": [0, 0, 0], "localEulerAngles": [0, 0, 0], "localScale": [1, 1, 1]},
//   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},          (present: a UI object)
//   "components": [{"type": "LoginPanel", "enabled": true, "values": {...}}],
//   "children": [ ... ]
// }
//
// Unknown component types are logged and skipped; the rest of the tree is still built. Components read
// their values after the whole tree exists and before any Awake, so a value may name another object of
// the same tree by path (see JsonReadContext).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Object.h"

namespace Engine {

class ObjectTemplate {
public:
    ObjectTemplate() = default;
    explicit ObjectTemplate(nlohmann::ordered_json tree, std::string name = {});
    // Parses text; on malformed JSON logs an error and returns an empty template.
    static ObjectTemplate Parse(std::string_view text, std::string name = {});
    // The tree of a live object, as Instantiate would need it to build a copy.
    static ObjectTemplate FromObject(const GameObject* object);

    bool empty() const { return !tree_ || tree_->is_null(); }
    const std::string& name() const { return name_; }
    const nlohmann::ordered_json& tree() const;

private:
    std::shared_ptr<const nlohmann::ordered_json> tree_;
    std::string name_;
};

// Builds a copy under parent (or as a root of the active scene). worldPositionStays=false keeps the
// template's local values under the new parent; true treats them as world values. Null for an empty
// or malformed template (logged).
GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr,
                        bool worldPositionStays = false);
// Clones a live object tree (components by their registered type names, values through their JSON
// hooks; references inside the tree point into the copy, references outside stay as they are).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

// References between objects in component values.
class JsonWriteContext {
public:
    explicit JsonWriteContext(const GameObject* root, bool live) : root_(root), live_(live) {}
    // {"path": "a/b", "component": "Image"} inside the tree; a live clone keeps outside references as
    // {"instance": id}; a file template writes null for them.
    nlohmann::ordered_json WriteRef(const Object* target) const;

private:
    const GameObject* root_;
    bool live_;
};

class JsonReadContext {
public:
    explicit JsonReadContext(GameObject* root) : root_(root) {}
    // Resolves what WriteRef wrote (path "" is the root). Null when it names nothing.
    Object* ReadRef(const nlohmann::ordered_json& value) const;
    template <class T>
    T* Read(const nlohmann::ordered_json& value) const {
        return dynamic_cast<T*>(ReadRef(value));
    }
    GameObject* root() const { return root_; }

private:
    GameObject* root_;
};

}  // namespace Engine
