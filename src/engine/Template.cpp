/*
 * Turns live object trees into JSON and JSON back into live objects; cloning is the one followed
 * at once by the other. WriteNode walks a GameObject recursively, while BuildTree drives a Builder
 * that first creates the objects and components, then reads the component values, and last
 * attaches the root to its parent and activates it. That order lets a value name an object
 * anywhere in the tree. References travel as sibling indices inside the tree and, in live clones,
 * as slot and generation for objects outside it.
 */
#include "engine/Template.h"

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/InputLimits.h"
#include "engine/JsonValues.h"
#include "engine/Log.h"
#include "engine/WorldState.h"

namespace Engine {

using Json::Value;

// ---------------------------------------------------------------- transform values

void Transform::ReadJson(const Value& values, JsonReadContext&) {
    // Each getter below is passed the current value as its fallback, so one transform can be read
    // in two passes, as Build does with "transform" and then "rect".
    if (!values.is_object()) return;
    const Vector3 lp = Json::GetVector3(values, "localPosition", localPosition());
    if (isRect_) {
        localPosition_.z = lp.z;  // x/y come from the anchored position
    } else {
        localPosition_ = lp;
    }
    localEuler_ = Json::GetVector3(values, "localEulerAngles", localEuler_);
    auto it = values.find("localScale");
    // A plain number is taken as well as a vector: "localScale": 2 goes to the float overload of
    // SetLocalScale.
    if (it != values.end() && it->is_number()) {
        SetLocalScale(it->get<float>());
    } else {
        localScale_ = Json::GetVector3(values, "localScale", localScale_);
    }
}

void Transform::WriteJson(Value& values, JsonWriteContext&) const {
    values["localPosition"] = Json::Write(localPosition());
    values["localEulerAngles"] = Json::Write(localEuler_);
    values["localScale"] = Json::Write(localScale_);
}

void RectTransform::ReadJson(const Value& values, JsonReadContext& context) {
    if (!values.is_object()) return;
    Transform::ReadJson(values, context);
    anchorMin_ = Json::GetVector2(values, "anchorMin", anchorMin_);
    anchorMax_ = Json::GetVector2(values, "anchorMax", anchorMax_);
    pivot_ = Json::GetVector2(values, "pivot", pivot_);
    anchoredPosition_ = Json::GetVector2(values, "anchoredPosition", anchoredPosition_);
    sizeDelta_ = Json::GetVector2(values, "sizeDelta", sizeDelta_);
}

// Writes the rect fields alone, although ReadJson also reads the base part: WriteNode puts the two
// parts under separate keys.
void RectTransform::WriteJson(Value& values, JsonWriteContext&) const {
    values["anchorMin"] = Json::Write(anchorMin_);
    values["anchorMax"] = Json::Write(anchorMax_);
    values["pivot"] = Json::Write(pivot_);
    values["anchoredPosition"] = Json::Write(anchoredPosition_);
    values["sizeDelta"] = Json::Write(sizeDelta_);
}

// ---------------------------------------------------------------- templates

ObjectTemplate::ObjectTemplate(Value tree, std::string name)
    : tree_(std::make_shared<const Value>(std::move(tree))), name_(std::move(name)) {}

ObjectTemplate ObjectTemplate::Parse(std::string_view text, std::string name) {
    Value tree;
    // The depth is checked on the raw text before the parser runs, since the tree is later walked
    // by recursion. A refused text gives an empty template, just as malformed JSON does.
    if (!CheckJsonDepth(text, "Object template '" + name + "'")) return ObjectTemplate();
    try {
        tree = Value::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        Log::Error("Malformed object template '" + QuoteInput(name) + "': " + QuoteInput(e.what()));
        return ObjectTemplate();
    }
    // The name is moved only here, because the error message above still needs it.
    return ObjectTemplate(std::move(tree), std::move(name));
}

const Value& ObjectTemplate::tree() const {
    // Stands in for a missing tree, so that a reference can be returned in either case; BuildTree
    // recognises it with is_null().
    static const Value null;
    return tree_ ? *tree_ : null;
}

namespace {

// Fills indices and path with the way from root down to g, or answers null and leaves both
// untouched when g is not below root. If g is child 0, "B", of root's child 1, "A", the chain is
// collected as B, A and read in reverse: indices [1, 0], path "A/B". For g == root the chain is
// empty, so both stay empty, which still counts as found.
const GameObject* FindInTree(const GameObject* root, const GameObject* g, std::vector<int>& indices,
                             std::string& path) {
    // Walks up from g to root, recording sibling indices and names.
    std::vector<const Transform*> chain;
    for (const Transform* t = g->transform(); t; t = t->parent()) {
        if (t == root->transform()) {
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                indices.push_back((*it)->GetSiblingIndex());
                if (!path.empty()) path += '/';
                path += (*it)->gameObject()->name();
            }
            return g;
        }
        chain.push_back(t);
    }
    return nullptr;
}

// Writes g and, by recursion, its children in sibling order. The order matters: indices recorded
// by WriteRef are followed through the same child lists in the copy.
Value WriteNode(const GameObject* g, JsonWriteContext& ctx, const std::string& templateName) {
    Value node = Value::object();
    node["name"] = g->name();
    node["tag"] = g->tag();
    node["layer"] = g->layer();
    node["active"] = g->activeSelf();
    Value tv = Value::object();
    // The qualified call bypasses virtual dispatch. On a rect transform a plain call would write
    // the rect fields here instead of the position, rotation and scale.
    g->transform()->Transform::WriteJson(tv, ctx);
    node["transform"] = std::move(tv);
    if (const RectTransform* rt = g->rectTransform()) {
        Value rv = Value::object();
        rt->WriteJson(rv, ctx);
        node["rect"] = std::move(rv);
    }
    Value comps = Value::array();
    for (const auto& c : g->components()) {
        // The transform is already written under its own key, and NewObject makes one for the
        // copy.
        if (c.get() == g->transform()) continue;
        const std::string type = c->TypeName();
        // Build creates components by their type name, so one without a name could not be made
        // again.
        if (type.empty()) {
            Log::Warning("A component of '" + g->name() + "' has no registered type name; not copied" +
                         (templateName.empty() ? std::string() : " (template '" + templateName + "')"));
            continue;
        }
        Value entry = Value::object();
        entry["type"] = type;
        entry["enabled"] = c->enabled();
        Value values = Value::object();
        try {
            c->WriteJson(values, ctx);
        } catch (const std::exception& e) {
            // The entry is kept with whatever was written before the exception; the copy still
            // gets the component.
            Log::Error("Writing values of '" + QuoteInput(type) + "' on '" + QuoteInput(g->name()) + "' failed: " + QuoteInput(e.what()));
        }
        entry["values"] = std::move(values);
        comps.push_back(std::move(entry));
    }
    node["components"] = std::move(comps);
    Value kids = Value::array();
    for (const Transform* child : g->transform()->children()) kids.push_back(WriteNode(child->gameObject(), ctx, templateName));
    node["children"] = std::move(kids);
    return node;
}

// Component values put off until the whole tree exists. values points into the JSON being built
// from, so that tree must outlive ReadValues; the Ref notices a component destroyed in the
// meantime.
struct PendingValues {
    Ref<Component> component;
    const Value* values;
    std::string type;
};

struct Builder {
    const std::string& templateName;
    std::vector<PendingValues> pending;

    std::string Where(const std::string& objectName) const {
        // Names come from template text: quoted short.
        const std::string object = QuoteInput(objectName);
        return templateName.empty() ? "'" + object + "'"
                                    : "'" + object + "' (template '" + QuoteInput(templateName) + "')";
    }

    // Creates one object with its components, then its children, and queues the component values
    // in pending. A bad field is skipped or keeps its default, and a child that is not an object
    // is dropped while its siblings are still built.
    GameObject* Build(const Value& node, Transform* parent) {
        if (!node.is_object()) {
            Log::Error("Object template " + Where("?") + ": a node is not an object; skipped");
            return nullptr;
        }
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else Log::Warning("Object template " + Where(name) + ": name is not a text");
        }
        // The mere presence of "rect" decides the kind of transform, so it must be known before
        // the object is made.
        const bool ui = node.contains("rect");
        GameObject* g = WorldAccess::NewObject(name, ui, parent);
        if (auto it = node.find("tag"); it != node.end() && it->is_string()) g->SetTag(it->get<std::string>());
        if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) g->SetLayer(it->get<int>());
        if (auto it = node.find("active"); it != node.end() && it->is_boolean()) {
            WorldAccess::SetActiveSelfRaw(g, it->get<bool>());
        }
        // Transform values hold no references, so they can be read at once with a context that has
        // no root.
        JsonReadContext none(nullptr);
        if (auto it = node.find("transform"); it != node.end()) g->transform()->ReadJson(*it, none);
        if (auto it = node.find("rect"); it != node.end()) g->transform()->ReadJson(*it, none);

        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                Log::Warning("Object template " + Where(name) + ": components is not a list");
            } else {
                for (const Value& entry : *it) AddComponent(g, entry);
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                Log::Warning("Object template " + Where(name) + ": children is not a list");
            } else {
                for (const Value& child : *it) Build(child, g->transform());
            }
        }
        return g;
    }

    void AddComponent(GameObject* g, const Value& entry) {
        // The order of the tests matters: operator[] on a const JSON object requires the key to
        // exist.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Log::Error("Object template " + Where(g->name()) + ": a component without a type name; skipped");
            return;
        }
        const std::string type = entry["type"].get<std::string>();
        if (!ComponentRegistry::Has(type)) {
            Log::Error("Unknown component type '" + QuoteInput(type) + "' on " + Where(g->name()) + "; skipped");
            return;
        }
        Component* c = g->AttachComponent(ComponentRegistry::Create(type));
        if (!c) return;
        if (auto it = entry.find("enabled"); it != entry.end() && it->is_boolean()) {
            WorldAccess::SetEnabledRaw(c, it->get<bool>());
        }
        if (auto it = entry.find("values"); it != entry.end()) pending.push_back({Ref<Component>(c), &*it, type});
    }

    void ReadValues(GameObject* root) {
        JsonReadContext ctx(root);
        // Runs in the order the components were created. An exception ends the reading of that one
        // component; the others still get their values.
        for (const PendingValues& p : pending) {
            Component* c = p.component.get();
            if (!c) continue;
            try {
                c->ReadJson(*p.values, ctx);
            } catch (const std::exception& e) {
                Log::Error("Bad values for '" + QuoteInput(p.type) + "' on " + Where(c->gameObject()->name()) + ": " + QuoteInput(e.what()));
            }
        }
    }
};

// Shared end of both Instantiate overloads. The tree must stay alive for the call, since the
// pending values point into it.
GameObject* BuildTree(const Value& tree, const std::string& templateName, Transform* parent, bool worldPositionStays) {
    if (tree.is_null()) {
        Log::Error("Cannot instantiate an empty object template" +
                   (templateName.empty() ? std::string() : " '" + templateName + "'"));
        return nullptr;
    }
    Builder b{templateName, {}};
    WorldAccess::BeginBuild();
    GameObject* root = nullptr;
    try {
        // Built without a parent and attached only after the values are read, so SetParent sees
        // the finished local values and can apply worldPositionStays to them.
        root = b.Build(tree, nullptr);
        if (root) {
            b.ReadValues(root);
            if (parent) root->transform()->SetParent(parent, worldPositionStays);
            WorldAccess::RecomputeActiveRaw(root);
        }
    } catch (const std::exception& e) {
        Log::Error("Instantiating '" + QuoteInput(templateName) + "' failed: " + QuoteInput(e.what()));
    }
    // Reached after a caught exception too, so that BeginBuild is matched. Activation comes after
    // it; root is still null if Build itself threw.
    WorldAccess::EndBuild();
    if (root) WorldAccess::ActivateTree(root);
    return root;
}

}  // namespace

ObjectTemplate ObjectTemplate::FromObject(const GameObject* object) {
    if (!object) return ObjectTemplate();
    // Not live: a reference to an object outside the tree is written as null, because a template
    // may be used when that object is long gone.
    JsonWriteContext ctx(object, false);
    return ObjectTemplate(WriteNode(object, ctx, {}), object->name());
}

GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, bool worldPositionStays) {
    return BuildTree(objectTemplate.tree(), objectTemplate.name(), parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Cannot instantiate a null object");
        return nullptr;
    }
    // Live: references outside the tree are kept as slot and generation, which is enough here
    // because the JSON is used up within this call.
    JsonWriteContext ctx(original, true);
    const Value tree = WriteNode(original, ctx, {});
    return BuildTree(tree, original->name(), parent, worldPositionStays);
}

// ---------------------------------------------------------------- references

Value JsonWriteContext::WriteRef(const Object* target) const {
    // nullptr converts to a JSON null, which ReadRef turns back into a null pointer.
    if (!target) return nullptr;
    const GameObject* g = dynamic_cast<const GameObject*>(target);
    const Component* c = dynamic_cast<const Component*>(target);
    if (c) g = c->gameObject();
    std::vector<int> indices;
    std::string path;
    if (g && root_ && FindInTree(root_, g, indices, path)) {
        Value out = Value::object();
        out["path"] = path;
        out["indices"] = indices;
        if (c) {
            // Rect transforms are written as "Transform" as well; ReadRef answers the object's
            // transform for either name.
            const std::string type = dynamic_cast<const Transform*>(c) ? std::string("Transform") : c->TypeName();
            out["component"] = type;
        }
        return out;
    }
    if (!live_) return nullptr;
    Value out = Value::object();
    // The generation is stored along with the slot, so that ResolveSlot gets both parts of the
    // object's identity.
    out["ref"] = Value::array({Detail::SlotOf(target), Detail::GenerationOf(target)});
    return out;
}

Object* JsonReadContext::ReadRef(const Value& value) const {
    if (!value.is_object()) return nullptr;
    // An outside reference is tried first and needs no root. Anything but a pair of unsigned
    // numbers, such as [3, -1], names nothing.
    if (auto it = value.find("ref"); it != value.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number_unsigned() || !(*it)[1].is_number_unsigned()) {
            return nullptr;
        }
        return Detail::ResolveSlot((*it)[0].get<uint32_t>(), (*it)[1].get<uint32_t>());
    }
    if (!root_) return nullptr;
    Transform* t = nullptr;
    // Indices win over the path, because siblings may share a name. From [1, 0] the walk takes
    // child 1 of the root, then its child 0; an empty list is the root itself. A failed walk does
    // not fall back to the path, which serves values written without indices.
    if (auto it = value.find("indices"); it != value.end() && it->is_array()) {
        t = root_->transform();
        for (const Value& i : *it) {
            if (!t || !i.is_number_integer()) {
                t = nullptr;
                break;
            }
            t = t->GetChild(i.get<int>());
        }
    } else if (auto p = value.find("path"); p != value.end() && p->is_string()) {
        t = root_->transform()->Find(p->get<std::string>());
    }
    if (!t) return nullptr;
    auto comp = value.find("component");
    // Without a component name the reference means the object itself.
    if (comp == value.end() || !comp->is_string()) return t->gameObject();
    const std::string type = comp->get<std::string>();
    if (type == "Transform" || type == "RectTransform") return t;
    return t->gameObject()->GetComponent(type);
}

}  // namespace Engine
