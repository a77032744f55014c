#pragma once
// A handler of the message layer, identified by its target object and its operation, so that the
// same handler can be removed again and may stand in a list several times.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Velmora {

template <class Arg>
class BasicNetHandler {
public:
    using Fn = std::function<void(Arg)>;

    // No handler (clears a list when registered with replace).
    BasicNetHandler() = default;

    // A member function of a target object.
    template <class T>
    BasicNetHandler(T* target, void (T::*op)(Arg))
        : target_(target), op_(MemberKey(op)), fn_([target, op](Arg a) { (target->*op)(a); }) {}

    // A free function.
    BasicNetHandler(void (*fn)(Arg))
        : target_(nullptr), op_(FunctionKey(fn)), fn_(fn) {}

    // Any callable, with an explicit identity (target and operation name).
    BasicNetHandler(const void* target, std::string_view opName, Fn fn)
        : target_(target), op_(std::string("n:").append(opName)), fn_(std::move(fn)) {}

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool SameAs(const BasicNetHandler& other) const { return target_ == other.target_ && op_ == other.op_; }
    void operator()(Arg a) const { fn_(a); }

private:
    template <class M>
    static std::string MemberKey(M op) {
        std::string key = std::string("m:") + typeid(M).name() + ":";
        char raw[sizeof(M)];
        std::memcpy(raw, &op, sizeof(M));
        key.append(raw, sizeof(M));
        return key;
    }
    static std::string FunctionKey(void (*fn)(Arg)) {
        std::string key = "f:";
        char raw[sizeof(fn)];
        std::memcpy(raw, &fn, sizeof(fn));
        key.append(raw, sizeof(fn));
        return key;
    }

    const void* target_ = nullptr;
    std::string op_;
    Fn fn_;
};

}  // namespace Velmora
