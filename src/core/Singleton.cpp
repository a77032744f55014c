/*
 * Keeps the stack of functions that drop singleton instances, and does the untyped part of finding
 * or making a component singleton. The templates in the header push a reset when they make or
 * adopt an instance, and ResetAllSingletons pops and runs them from the back.
 * FindOrCreateSingleton gets the typed work as two callbacks, so this code needs nothing but the
 * type's name.
 */
#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/CoreText.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Velmora::Detail {

namespace {
// Built at the first call, so a reset can be registered even while other static objects are still
// being constructed.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RegisterSingletonReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAllSingletons() {
    // A destructor may reach another singleton and so register a new reset: keep going until none is left.
    auto& resets = Resets();
    while (!resets.empty()) {
        // Moved out and popped before it runs: a reset that registers another one may reallocate
        // the vector, and the running function must not live inside it.
        auto reset = std::move(resets.back());
        resets.pop_back();
        reset();
    }
}

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces, but not those inside template arguments.
    const auto templ = name.find('<');
    // Searches backwards from the first '<', or from the end when there is none.
    // "Velmora::Box<A::B>" has '<' at 12 and the last "::" before it at 7, which leaves
    // "Box<A::B>".
    const auto colon = name.rfind("::", templ);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

Engine::Component* FindOrCreateSingleton(const std::type_info& type,
                                         const std::function<std::vector<Engine::Component*>()>& findAll,
                                         const std::function<Engine::Component*(Engine::GameObject*)>& add) {
    const std::vector<Engine::Component*> found = findAll();
    if (found.size() > 1) Engine::Log::Error(CoreText::GetText("该类型存在不止一个"));
    if (!found.empty()) return found.front();

    const std::string name = SingletonTypeName(type);
    // An object that already bears the class name is reused as the holder, so a second object of
    // that name is not made.
    Engine::GameObject* holder = Engine::GameObject::Find(name);
    if (!holder) holder = Engine::GameObject::Create(name);
    Engine::Component* component = add(holder);
    Engine::DontDestroyOnLoad(holder);
    return component;
}

}  // namespace Velmora::Detail
