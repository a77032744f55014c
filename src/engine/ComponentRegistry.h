#pragma once
// Component types by name, so templates can name their classes ("LoginPanel", "QButton").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void Register(std::string typeName, std::type_index type, Factory factory);
    static void Unregister(std::string_view typeName);

    static bool Has(std::string_view typeName);
    // Null for an unknown name (logged as an error).
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static std::string NameOf(std::type_index type);  // empty when not registered
    static std::vector<std::string> Names();

    // Registrations survive World::Reset (types are code, not state); this forgets them all.
    static void Clear();
};

}  // namespace Engine
