#pragma once
// Process-wide managers created on first use.
//
//   class GamePlayerMng : public Singleton<GamePlayerMng> {
//       friend class Singleton<GamePlayerMng>;
//       GamePlayerMng() = default;          // must not be public
//   };
//   GamePlayerMng::Instance().Foo();
//
//   class QNetMng : public MonoSingleton<QNetMng> { ... };   // a component, public constructor
//   QNetMng::Instance();   // the active one in the scene, else one on a new object "QNetMng"
//
// The game never replaces or drops an instance. Tests drop them all between cases with
// Detail::ResetAllSingletons().
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Velmora {

namespace Detail {
// Adds a function that drops one instance; ResetAllSingletons runs them newest first, once each.
void RegisterSingletonReset(std::function<void()> reset);
// Test kit only: drops every instance created through the bases (and any registered reset).
void ResetAllSingletons();
// The class name without namespaces, e.g. "QNetMng".
std::string SingletonTypeName(const std::type_info& type);
// The component singleton's search and creation, with its log lines. Returns the chosen component.
Engine::Component* FindOrCreateSingleton(const std::type_info& type,
                                         const std::function<std::vector<Engine::Component*>()>& findAll,
                                         const std::function<Engine::Component*(Engine::GameObject*)>& add);
}  // namespace Detail

template <class T>
class Singleton {
public:
    // Reached many times a battle: the live instance is a pointer read inline, its making out of line.
    static T& Instance() {
        if (T* live = instance_) [[likely]]
            return *live;
        return Create();
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    [[gnu::noinline]] static T& Create() {
        // A manager is reached only through Instance: its parameterless constructor may not be public.
        static_assert(!std::is_default_constructible_v<T>,
                      "Singleton<T>: T needs a non-public parameterless constructor (and friend Singleton<T>)");
        T* created = new T();
        instance_ = created;
        Detail::RegisterSingletonReset([created] {
            if (instance_ == created) instance_ = nullptr;
            delete created;
        });
        return *created;
    }

    static inline T* instance_ = nullptr;
};

template <class T>
class MonoSingleton : public Engine::Behaviour {
public:
    static T& Instance() {
        if (T* live = slot_.get()) [[likely]]
            return *live;
        return FindOrCreate();
    }

protected:
    MonoSingleton() = default;

private:
    [[gnu::noinline]] static T& FindOrCreate() {
        Engine::Component* chosen = Detail::FindOrCreateSingleton(
            typeid(T),
            [] {
                std::vector<Engine::Component*> out;
                for (T* t : Engine::FindObjectsOfType<T>()) out.push_back(t);
                return out;
            },
            [](Engine::GameObject* go) -> Engine::Component* { return go->AddComponent<T>(); });
        slot_ = static_cast<T*>(chosen);
        if (!registered_) {
            registered_ = true;
            Detail::RegisterSingletonReset([] {
                slot_.Reset();
                registered_ = false;
            });
        }
        return *static_cast<T*>(chosen);
    }

    static inline Engine::Ref<T> slot_;
    static inline bool registered_ = false;
};

}  // namespace Velmora
