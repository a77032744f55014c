#pragma once
// The registry of neighbour hooks. A folder that leaves a call to a neighbour open declares each hook
// where it defines it, with the folder that provides it; the start-up test walks the registry, so no list
// of hooks is kept by hand.
//
//   struct MapServices {
//       VELMORA_HOOKS_OF(MapServices, "MapHooks", map);          // the accessor's name, the owner's folder
//       VELMORA_HOOK(core, ShowInfo, std::function<void(const std::string&)>);   // provided by core
//       VELMORA_HOOK(self, TplName, std::function<std::string(int)>);   // its default is the real one
//   };
//   // in the .cpp that fills the defaults:
//   const Hooks::Owner<MapServices> kMapHooks{&MapHooks, &FillDefaults, &ResetMapServices};
//
// A static hook member: declare it, then `VELMORA_STATIC_HOOK(battle, AddTplBuff);` inside the class.
// A setter of a service object: a `Hooks::Slot` beside it in its .cpp. A hook counts as "at its default"
// while it holds the kind of callable or object its defaults put there (or nothing). A hook whose default
// is already the real provider (tests replace it) names `self` as its provider.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Velmora::Hooks {

// One hook of the registry.
struct Info {
    std::string name;           // "MapHooks.ShowInfo"
    std::string provider;       // the folder that provides it
    std::string owner;          // the folder that declares it
    // Its default is the real provider (declared with provider `self`).
    bool builtIn = false;
    std::function<bool()> atDefault;
};

// Every registered hook, sorted by name.
std::vector<Info> All();
// Every registered hook back to its default.
void ResetAll();

// Whether two hook values hold the same kind of callable or object (both empty counts as the same).
template <class F>
bool SameKind(const std::function<F>& a, const std::function<F>& b) {
    return a.target_type() == b.target_type();
}
template <class T>
bool SameKind(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    if (!a || !b) return !a && !b;
    return typeid(*a) == typeid(*b);
}
// Whether a service object is exactly of the default class.
template <class Default, class T>
bool IsA(const T& object) {
    return typeid(object) == typeid(Default);
}

namespace Detail {
using MemberCheck = bool (*)(const void* live, const void* fresh);
struct MemberReg {
    MemberReg(std::string_view owner, std::string_view member, std::string_view provider, MemberCheck check);
};
struct OwnerInfo {
    std::string_view owner;
    std::string_view folder;
    std::function<const void*()> live;
    std::function<std::shared_ptr<const void>()> fresh;
    std::function<void()> reset;
};
void RegisterOwner(OwnerInfo info);
void RegisterSlot(std::string_view owner, std::string_view name, std::string_view provider,
                  std::function<bool()> atDefault, std::function<void()> reset);

template <class Owner, auto Member>
bool MemberAtDefault(const void* live, const void* fresh) {
    // Qualified: argument-dependent lookup would complete every type in the hook's signature.
    return ::Velmora::Hooks::SameKind(static_cast<const Owner*>(live)->*Member, static_cast<const Owner*>(fresh)->*Member);
}
}  // namespace Detail

// The live instance of a hook struct, how its defaults are filled (null: its constructor fills them)
// and how it is reset.
template <class T>
struct Owner {
    Owner(T& (*live)(), void (*fill)(T&), void (*reset)()) {
        Detail::RegisterOwner({T::kHookOwner_, T::kHookFolder_, [live] { return static_cast<const void*>(&live()); },
                               [fill]() -> std::shared_ptr<const void> {
                                   std::shared_ptr<T> fresh(new T());
                                   if (fill) fill(*fresh);
                                   return fresh;
                               },
                               reset});
    }
};

// A service object behind a setter: its name, the folder that provides it and the folder that holds it,
// whether it is at its default, and how it is put back.
struct Slot {
    Slot(std::string_view name, std::string_view provider, std::string_view owner, std::function<bool()> atDefault,
         std::function<void()> reset) {
        Detail::RegisterSlot(owner, name, provider, std::move(atDefault), std::move(reset));
    }
};

// A static std::function member: at its default while empty or holding its initial kind of callable.
struct Static {
    template <class F>
    Static(std::string_view owner, std::string_view folder, std::string_view member, std::string_view provider,
           std::function<F>* slot) {
        Detail::RegisterSlot(folder, std::string(owner) + "." + std::string(member), provider,
                             [slot, initial = &slot->target_type()] { return !*slot || slot->target_type() == *initial; },
                             [slot, initial = *slot] { *slot = initial; });
    }
};

}  // namespace Velmora::Hooks

// Inside a hook struct or class: its accessor's name and its own folder.
#define VELMORA_HOOKS_OF(Type, ownerName, folder)                       \
    using HookOwner_ = Type;                                             \
    static constexpr std::string_view kHookOwner_ = ownerName;           \
    static constexpr std::string_view kHookFolder_ = #folder;            \
    template <class>                                                     \
    friend struct ::Velmora::Hooks::Owner

// A hook member of a struct with VELMORA_HOOKS_OF, provided by the folder `provider`.
#define VELMORA_HOOK(provider, member, ...)                                                                \
    __VA_ARGS__ member;                                                                                     \
    inline static const ::Velmora::Hooks::Detail::MemberReg member##HookReg_ {                              \
        kHookOwner_, #member, #provider, &::Velmora::Hooks::Detail::MemberAtDefault<HookOwner_, &HookOwner_::member> \
    }

// A static std::function member declared just above, provided by the folder `provider`.
#define VELMORA_STATIC_HOOK(provider, member) \
    inline static const ::Velmora::Hooks::Static member##HookReg_ { kHookOwner_, kHookFolder_, #member, #provider, &member }
