#pragma once
// A Lua 5.4 environment for the game's script layer. It loads nothing by itself: modules come only from
// the loader the caller supplies (require(name) -> the module's text), chunks only from Eval. Binary
// chunks are refused, and the libraries that reach files, processes or the debug interface are left out.
// Every failure is logged and gives empty results.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ScriptObject;
namespace Detail {
struct LuaState;
}

struct ScriptValue {
    enum class Kind { Nil, Boolean, Integer, Number, String, Table, Function, Other };
    Kind kind = Kind::Nil;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0.0;
    std::string text;
    std::shared_ptr<ScriptObject> object;  // Table, Function and Other values

    bool isNil() const { return kind == Kind::Nil; }
    std::optional<int64_t> AsInt() const;  // an integer, or a number with an integral value
    std::optional<double> AsNumber() const;
    std::optional<std::string> AsString() const;  // strings only
    // A table whose entries 1..n are all strings (nothing else counts as a list of texts).
    std::optional<std::vector<std::string>> AsStringList() const;
};

class ScriptArg {
public:
    ScriptArg() = default;  // nil
    ScriptArg(int v) : kind_(Kind::Integer), integer_(v) {}
    ScriptArg(long v) : kind_(Kind::Integer), integer_(v) {}
    ScriptArg(long long v) : kind_(Kind::Integer), integer_(v) {}
    ScriptArg(double v) : kind_(Kind::Number), number_(v) {}
    ScriptArg(const char* s) : kind_(Kind::String), text_(s ? s : "") {}
    ScriptArg(std::string s) : kind_(Kind::String), text_(std::move(s)) {}
    ScriptArg(std::string_view s) : kind_(Kind::String), text_(s) {}
    ScriptArg(std::shared_ptr<ScriptObject> o) : kind_(Kind::Object), object_(std::move(o)) {}
    static ScriptArg Bool(bool b) {
        ScriptArg a;
        a.kind_ = Kind::Boolean;
        a.boolean_ = b;
        return a;
    }

    enum class Kind { Nil, Boolean, Integer, Number, String, Object };
    Kind kind() const { return kind_; }
    bool boolean() const { return boolean_; }
    int64_t integer() const { return integer_; }
    double number() const { return number_; }
    const std::string& text() const { return text_; }
    const std::shared_ptr<ScriptObject>& object() const { return object_; }

private:
    Kind kind_ = Kind::Nil;
    bool boolean_ = false;
    int64_t integer_ = 0;
    double number_ = 0.0;
    std::string text_;
    std::shared_ptr<ScriptObject> object_;
};

using ScriptArgs = std::vector<ScriptArg>;
using ScriptResults = std::vector<ScriptValue>;

// A script table (or function) held from C++: it stays alive while this handle lives.
class ScriptObject {
public:
    ~ScriptObject();
    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;

    ScriptValue::Kind kind() const { return kind_; }
    // Field lookups and method calls honour metatables (class tables through __index).
    ScriptValue Get(const std::string& field);
    void Set(const std::string& field, const ScriptArg& value);
    bool HasMethod(const std::string& name);
    // obj:name(args...)
    ScriptResults Call(const std::string& name, const ScriptArgs& args = {});
    // For a function value: f(args...)
    ScriptResults Invoke(const ScriptArgs& args = {});
    std::optional<std::vector<std::string>> AsStringList() const;

    // Internal.
    ScriptObject(std::shared_ptr<Detail::LuaState> state, int ref, ScriptValue::Kind kind)
        : state_(std::move(state)), ref_(ref), kind_(kind) {}
    const std::shared_ptr<Detail::LuaState>& state() const { return state_; }
    int ref() const { return ref_; }

private:
    std::shared_ptr<Detail::LuaState> state_;
    int ref_;
    ScriptValue::Kind kind_;
};

class ScriptHost {
public:
    // The text of a module, or nothing when there is no such module.
    using ModuleLoader = std::function<std::optional<std::string>(const std::string& name)>;
    using NativeFunction = std::function<ScriptResults(const ScriptResults& args)>;

    ScriptHost();
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    bool valid() const;
    void SetModuleLoader(ModuleLoader loader);

    // Runs a chunk of text; its results. The chunk name appears in error messages as given.
    ScriptResults Eval(std::string_view code, const std::string& chunkName);
    bool HasGlobal(const std::string& name);
    ScriptValue GetGlobal(const std::string& name);
    // Calls a global function; a missing global gives nothing without a log line.
    ScriptResults CallGlobal(const std::string& name, const ScriptArgs& args = {});
    // The first result of a global function when it is a list of texts.
    std::optional<std::vector<std::string>> CallGlobalForStringList(const std::string& name,
                                                                    const ScriptArgs& args = {});
    // A C++ function callable from scripts as a global. A failure it throws becomes a script error.
    void RegisterFunction(const std::string& name, NativeFunction fn);
    // Periodic work (a step of garbage collection); call once per frame.
    void Tick();

private:
    std::shared_ptr<Detail::LuaState> state_;
};

}  // namespace Engine
