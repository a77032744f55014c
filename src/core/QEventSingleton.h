#pragma once
// The string event bus: screens and managers register handlers by name and
// others raise the name. Two maps: parameterless handlers and handlers taking
// one value (std::any). A handler is identified by its target and method, so a
// handler built again for a removal matches the one built for the add.
//
//   bus.AddEvent(QEventName::DiamondUpdate, EventAction::Bind(this, &ShopUICtr::OnDiamond));
//   bus.RemoveEvent(QEventName::DiamondUpdate, EventAction::Bind(this, &ShopUICtr::OnDiamond));
#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/BlockPool.h"
#include "core/Singleton.h"

namespace Velmora {

// Defined by the battle engine and the run state; the bus only needs their numbers.
enum class eBattleState : int;
enum class ePlayerProperty : int;

template <class Sig>
class BusHandler;

template <class... Args>
class BusHandler<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    BusHandler() = default;

    // A method of a target object; identity = (target, method). An engine object as target is held
    // weakly: once it is destroyed the handler does nothing (a screen that never removed its handler).
    template <class C>
    static BusHandler Bind(C* target, void (C::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Engine::Object, C>) {
            Engine::Ref<C> ref(target);
            return BusHandler(target, MethodKey(method, ref.key()), Share([ref, method](Args... a) {
                if (C* live = ref.get()) (live->*method)(a...);
            }));
        } else {
            return BusHandler(target, MethodKey(method), Share([target, method](Args... a) { (target->*method)(a...); }));
        }
    }
    template <class C>
    static BusHandler Bind(const C* target, void (C::*method)(Args...) const) {
        if constexpr (std::is_base_of_v<Engine::Object, C>) {
            Engine::Ref<C> ref(const_cast<C*>(target));
            return BusHandler(target, MethodKey(method, ref.key()), Share([ref, method](Args... a) {
                if (const C* live = ref.get()) (live->*method)(a...);
            }));
        } else {
            return BusHandler(target, MethodKey(method), Share([target, method](Args... a) { (target->*method)(a...); }));
        }
    }
    // A free function; identity = the function.
    static BusHandler Bind(void (*fn)(Args...)) {
        Key key{};
        std::memcpy(key.bytes.data(), &fn, sizeof fn);
        key.type = typeid(fn);
        return BusHandler(nullptr, key, [fn](Args... a) { fn(a...); });
    }
    // Any callable; identity = (target, name), for lambdas that a caller removes again by the same pair.
    static BusHandler Make(const void* target, std::string_view name, Function fn) {
        Key key{};
        key.name = std::string(name);
        return BusHandler(target, key, std::move(fn));
    }

    void operator()(Args... a) const {
        if (fn_ && *fn_) (*fn_)(a...);
    }
    explicit operator bool() const { return fn_ && static_cast<bool>(*fn_); }
    bool SameAs(const BusHandler& o) const {
        return target_ == o.target_ && key_.object == o.key_.object && key_.type == o.key_.type &&
               key_.bytes == o.key_.bytes && key_.name == o.key_.name;
    }
    const void* target() const { return target_; }
    // The callable alone, shared with this handler: a dispatch snapshot holds these instead of whole
    // handlers, whose identity keys (a name among them) it never reads.
    const std::shared_ptr<const Function>& Callable() const { return fn_; }

private:
    struct Key {
        std::array<unsigned char, 16> bytes{};
        std::type_index type = typeid(void);
        std::string name;
        std::uint64_t object = 0;  // an engine object's handle, so a reused address is another target
    };
    template <class M>
    static Key MethodKey(M method, std::uint64_t object = 0) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        Key key{};
        key.object = object;
        std::memcpy(key.bytes.data(), &method, sizeof method);
        key.type = typeid(M);
        return key;
    }
    BusHandler(const void* target, Key key, Function fn)
        : target_(target), key_(std::move(key)), fn_(std::make_shared<const Function>(std::move(fn))) {}
    BusHandler(const void* target, Key key, std::shared_ptr<const Function> fn)
        : target_(target), key_(std::move(key)), fn_(std::move(fn)) {}

    // A bound method's captures (target and method) are wider than the function object's own room, so the
    // function would hold them on the heap besides its shared holder. Here one pooled block holds both:
    // the captures, and the function that calls them through a pointer (which fits its own room). The
    // captures have no destructor of their own, so nothing runs at another time than before.
    template <class Call>
    struct Bound {
        Call call;
        Function fn;
        explicit Bound(Call c) : call(std::move(c)), fn([this](Args... a) { call(std::forward<Args>(a)...); }) {}
        Bound(const Bound&) = delete;
        Bound& operator=(const Bound&) = delete;
    };
    template <class Call>
    static std::shared_ptr<const Function> Share(Call call) {
        auto held = std::allocate_shared<Bound<Call>>(PoolAllocator<Bound<Call>>{}, std::move(call));
        const Function* fn = &held->fn;
        return std::shared_ptr<const Function>(std::move(held), fn);
    }

    const void* target_ = nullptr;
    Key key_;
    // Shared by copies: a dispatch runs on a snapshot of the handler list, which then copies no callable.
    std::shared_ptr<const Function> fn_;
};

using EventAction = BusHandler<void()>;
using EventObjAction = BusHandler<void(const std::any&)>;

class QEventSingleton : public MonoSingleton<QEventSingleton> {
public:
    // Parameterless map.
    void AddEvent(std::string_view name, const EventAction& handler);
    void RemoveEvent(std::string_view name, const EventAction& handler);
    void RemoveTheEventAllAction(std::string_view name);
    // Calls the handlers that stood when the call began; a handler that throws ends the
    // dispatch and the exception reaches the caller.
    void RunEvent(std::string_view name);
    // The handler list, or null (with an error line) when the name is absent or its list is empty.
    const std::vector<EventAction>* GetEvent(std::string_view name);

    // One-value map.
    void AddEvent(std::string_view name, const EventObjAction& handler);
    void RemoveEvent(std::string_view name, const EventObjAction& handler);
    // As a removal and an add: the handler ends up last under the name. One that stands last already stays.
    void MoveEventToEnd(std::string_view name, const EventObjAction& handler);
    void RunEvent(std::string_view name, const std::any& value);

    // Names composed from enumerations; a value that is no member gives its number.
    static std::string TranEventName(eBattleState state);
    static void ResEvent(eBattleState state, const EventObjAction& handler);
    static void RunEvent(eBattleState state, const std::any& value);
    static std::string TranEventName(ePlayerProperty property);
    static void ResEvent(ePlayerProperty property, const EventAction& handler);
    static void RemoveEvent(ePlayerProperty property, const EventAction& handler);
    static void RunEvent(ePlayerProperty property);

    // The battle states that have names of their own (the rest go by number).
    static constexpr std::size_t kNamedBattleStates = 15;

private:
    void RunObjList(const std::vector<EventObjAction>& list, const std::any& value);
    [[gnu::noinline]] void RunObjListMany(const std::vector<EventObjAction>& list, const std::any& value);
    [[gnu::noinline]] void RunStateByName(eBattleState state, const std::any& value);

    std::map<std::string, std::vector<EventAction>, std::less<>> dicNoParEvent;
    std::map<std::string, std::vector<EventObjAction>, std::less<>> dicObjEvent;
    // Each named battle state's one-value list, once the map has it: the map never drops a name, so the
    // list stays where it is, and handlers added or removed later are in it.
    std::array<const std::vector<EventObjAction>*, kNamedBattleStates> battleStateLists_{};
};

}  // namespace Velmora
