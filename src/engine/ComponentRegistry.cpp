/*
 * Keeps two tables in one shared registry: factories by type name, which Create runs, and names by
 * type, which NameOf reads back. Register fills both and Unregister clears a name from both.
 * Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Object.h"

namespace Engine {

namespace {
struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::unordered_map<std::type_index, std::string> names;
};
// Built on first use, so a registration made from another file's static initialiser finds it
// ready.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, std::type_index type, Factory factory) {
    auto& r = R();
    if (typeName.empty() || !factory) {
        Log::Error("Component registration needs a name and a factory");
        return;
    }
    // The name is copied here first, because the next line moves it away.
    r.names[type] = typeName;
    r.factories[std::move(typeName)] = std::move(factory);
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    auto& r = R();
    auto it = r.factories.find(typeName);
    if (it != r.factories.end()) r.factories.erase(it);
    // The names are keyed by type, so removing by name means searching the values.
    std::erase_if(r.names, [typeName](const auto& p) { return p.second == typeName; });
}

bool ComponentRegistry::Has(std::string_view typeName) { return R().factories.contains(typeName); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto& r = R();
    auto it = r.factories.find(typeName);
    if (it == r.factories.end()) {
        Log::Error("Unknown component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    // A constructor that throws gives null, as an unknown name does, so callers test for one
    // result.
    try {
        return it->second();
    } catch (const std::exception& e) {
        Log::Error("Creating component '" + std::string(typeName) + "' failed: " + e.what());
    } catch (...) {
        Log::Error("Creating component '" + std::string(typeName) + "' failed");
    }
    return nullptr;
}

std::string ComponentRegistry::NameOf(std::type_index type) {
    auto& r = R();
    auto it = r.names.find(type);
    return it == r.names.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : R().factories) out.push_back(name);
    return out;
}

void ComponentRegistry::Clear() {
    R().factories.clear();
    R().names.clear();
}

}  // namespace Engine
