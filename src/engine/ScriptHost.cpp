/*
 * Runs Lua text chunks for C++ callers and carries values both ways. The public methods push a
 * function and its arguments, then hand over to ProtectedCall, which runs them, logs an error or
 * turns the results into ScriptValues, and puts the stack back to its earlier height. Tables,
 * functions and other reference values stay in Lua's registry, and a ScriptObject holds the slot
 * number. Host and handles share one LuaState, so the environment closes when the last of them
 * goes. Scripts call back into C++ through NativeTrampoline and, for require, HostSearcher.
 */
#include "engine/ScriptHost.h"

#include <lua.hpp>

#include <cmath>
#include <cstring>
#include <list>

#include "engine/Log.h"

namespace Engine {

namespace Detail {

// Owns the Lua environment. lua_close can run finalizers that call native functions; the
// destructor body runs before the members are destroyed, so loader and natives still exist then,
// while weak_from_this no longer gives an owner.
struct LuaState : std::enable_shared_from_this<LuaState> {
    lua_State* L = nullptr;
    ScriptHost::ModuleLoader loader;
    std::list<ScriptHost::NativeFunction> natives;  // stable addresses for the closures
    ~LuaState() {
        if (L) lua_close(L);
    }
};

}  // namespace Detail

using Detail::LuaState;

namespace {

// Message handler: the error text with a stack trace.
int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (msg == nullptr) {
        // lua_tostring gives null for an error value that is neither string nor number. Its
        // __tostring text is then returned as it is, without a stack trace.
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) return 1;
        msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    // Level 1 starts the trace at the function that raised the error, leaving out this handler.
    luaL_traceback(L, L, msg, 1);
    return 1;
}

// Protected helpers: anything that may run a metamethod runs inside lua_pcall, so a script error never
// escapes as a panic.
int PGetField(lua_State* L) {  // (table, key) -> value
    lua_settop(L, 2);
    lua_gettable(L, 1);
    return 1;
}

int PSetField(lua_State* L) {  // (table, key, value)
    lua_settop(L, 3);
    lua_settable(L, 1);
    return 0;
}

// Looks the method up, then reorders the stack so the function lies below its arguments, as
// lua_call needs. For obj, name, a (n = 3) the lookup puts f in slot 4; the replacements give obj,
// f, a and then f, obj, a, called with n - 1 = 2 arguments.
int PCallMethod(lua_State* L) {  // (obj, name, args...) -> obj:name(args...)
    const int n = lua_gettop(L);
    lua_pushvalue(L, 2);
    lua_gettable(L, 1);
    // The __call field is only a probe: the value itself is called below, and Lua finds its __call
    // again.
    if (lua_type(L, -1) != LUA_TFUNCTION && !luaL_getmetafield(L, -1, "__call")) {
        return luaL_error(L, "no method '%s'", lua_tostring(L, 2));
    }
    if (lua_gettop(L) > n + 1) lua_pop(L, 1);  // the __call field pushed by luaL_getmetafield
    lua_replace(L, 2);                          // obj, f, args...
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_replace(L, 1);
    lua_replace(L, 2);  // f, obj, args...
    lua_call(L, n - 1, LUA_MULTRET);
    // The call consumed the function and its arguments, so what remains on the stack is exactly
    // the results.
    return lua_gettop(L);
}

int LuaPrint(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) luaL_addchar(&b, '\t');
        // Pushes one string, using __tostring where there is one, and luaL_addvalue takes it off
        // again. The buffer may keep a slot of its own on the stack, so arguments are addressed
        // from the bottom.
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&b);
    }
    luaL_pushresult(&b);
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    Log::Info("Lua: " + std::string(s, len));
    return 0;
}

// Copies plain values and wraps the rest in a handle. The stack is left as it was, which lets
// callers walk a range of indices.
ScriptValue ToValue(const std::shared_ptr<LuaState>& st, int index) {
    lua_State* L = st->L;
    index = lua_absindex(L, index);
    ScriptValue v;
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE: break;
        case LUA_TBOOLEAN:
            v.kind = ScriptValue::Kind::Boolean;
            v.boolean = lua_toboolean(L, index) != 0;
            break;
        case LUA_TNUMBER:
            // Lua keeps integers and floats apart: 3 arrives as Integer, 3.0 as Number.
            if (lua_isinteger(L, index)) {
                v.kind = ScriptValue::Kind::Integer;
                v.integer = lua_tointeger(L, index);
            } else {
                v.kind = ScriptValue::Kind::Number;
                v.number = lua_tonumber(L, index);
            }
            break;
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, index, &len);
            v.kind = ScriptValue::Kind::String;
            v.text.assign(s, len);
            break;
        }
        default: {
            const int t = lua_type(L, index);
            v.kind = t == LUA_TTABLE      ? ScriptValue::Kind::Table
                     : t == LUA_TFUNCTION ? ScriptValue::Kind::Function
                                          : ScriptValue::Kind::Other;
            // luaL_ref pops what it stores, so it gets a copy and the original keeps its slot.
            // Converting the same table twice gives two handles with separate references.
            lua_pushvalue(L, index);
            const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
            v.object = std::make_shared<ScriptObject>(st, ref, v.kind);
            break;
        }
    }
    return v;
}

void PushObject(lua_State* L, const std::shared_ptr<LuaState>& st, const std::shared_ptr<ScriptObject>& o) {
    // A reference is just a slot number in one registry; in another environment it would name an
    // unrelated value. One value is pushed in either case, so the argument count given to the call
    // stays right.
    if (!o || o->state() != st) {
        if (o) Log::Error("ScriptHost: a script object from another environment was passed; nil used");
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, o->ref());
}

void PushArg(lua_State* L, const std::shared_ptr<LuaState>& st, const ScriptArg& a) {
    switch (a.kind()) {
        case ScriptArg::Kind::Nil: lua_pushnil(L); break;
        case ScriptArg::Kind::Boolean: lua_pushboolean(L, a.boolean() ? 1 : 0); break;
        case ScriptArg::Kind::Integer: lua_pushinteger(L, static_cast<lua_Integer>(a.integer())); break;
        case ScriptArg::Kind::Number: lua_pushnumber(L, a.number()); break;
        case ScriptArg::Kind::String: lua_pushlstring(L, a.text().data(), a.text().size()); break;
        case ScriptArg::Kind::Object: PushObject(L, st, a.object()); break;
    }
}

void PushValue(lua_State* L, const std::shared_ptr<LuaState>& st, const ScriptValue& v) {
    switch (v.kind) {
        case ScriptValue::Kind::Nil: lua_pushnil(L); break;
        case ScriptValue::Kind::Boolean: lua_pushboolean(L, v.boolean ? 1 : 0); break;
        case ScriptValue::Kind::Integer: lua_pushinteger(L, static_cast<lua_Integer>(v.integer)); break;
        case ScriptValue::Kind::Number: lua_pushnumber(L, v.number); break;
        case ScriptValue::Kind::String: lua_pushlstring(L, v.text.data(), v.text.size()); break;
        // Table, Function and Other go back through their handle, so the script receives the same
        // object and not a copy. A value of these kinds without a handle becomes nil.
        default: PushObject(L, st, v.object); break;
    }
}

// Runs the function below its nargs arguments on the stack in protected mode and collects its results.
// `what` names the call in the error line.
ScriptResults ProtectedCall(const std::shared_ptr<LuaState>& st, int nargs, const std::string& what) {
    lua_State* L = st->L;
    // With 5 slots in use and nargs = 2, the function is at 3. The handler takes slot 3 and moves
    // the function to 4, so results start at base + 1 = 4, and the final settop leaves 2 slots,
    // the height before the function was pushed.
    const int funcIndex = lua_gettop(L) - nargs;
    lua_pushcfunction(L, Traceback);
    lua_insert(L, funcIndex);  // handler below the function
    const int base = funcIndex;  // the handler's index
    const int status = lua_pcall(L, nargs, LUA_MULTRET, base);
    ScriptResults results;
    if (status != LUA_OK) {
        size_t len = 0;
        const char* msg = lua_tolstring(L, -1, &len);
        // The caller gets empty results, the same as from a call that returned nothing; only the
        // log tells them apart.
        Log::Error("ScriptHost: error in " + what + ": " + (msg ? std::string(msg, len) : std::string("?")));
    } else {
        const int top = lua_gettop(L);
        for (int i = base + 1; i <= top; ++i) results.push_back(ToValue(st, i));
    }
    lua_settop(L, base - 1);
    return results;
}

// Answers require by Lua's searcher protocol: a chunk plus an extra value when found, or a text
// saying why not, which require adds to its own message. The upvalue is a plain pointer to the
// LuaState that owns this environment.
int HostSearcher(lua_State* L) {
    auto* st = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(1)));
    int outcome = 0;  // 0 not found (message pushed), 1 loaded (chunk and name pushed), 2 load error
    {
        size_t len = 0;
        const char* raw = lua_tolstring(L, 1, &len);
        std::string name = raw ? std::string(raw, len) : std::string();
        std::optional<std::string> text;
        std::string failure;
        if (st->loader) {
            try {
                text = st->loader(name);
            } catch (const std::exception& e) {
                failure = e.what();
            } catch (...) {
                failure = "unknown exception";
            }
        }
        if (!failure.empty()) {
            lua_pushstring(L, ("the module loader failed for '" + name + "': " + failure).c_str());
            outcome = 2;
        } else if (!text) {
            lua_pushstring(L, ("no module '" + name + "' from the host loader").c_str());
            outcome = 0;
        } else {
            const std::string chunkName = "@" + name;
            // Mode "t" accepts source text only. On failure the compiler's message is left on top
            // of the stack, where lua_error expects it.
            if (luaL_loadbufferx(L, text->data(), text->size(), chunkName.c_str(), "t") != LUA_OK) {
                outcome = 2;
            } else {
                // require passes this name on to the chunk as its second argument.
                lua_pushlstring(L, name.data(), name.size());
                outcome = 1;
            }
        }
    }  // no C++ object is alive past here: lua_error unwinds with longjmp
    // Raising an error stops require at once, whereas a returned message would let it go on to
    // further searchers.
    if (outcome == 2) return lua_error(L);
    return outcome == 1 ? 2 : 1;
}

// Carries a script's call to the C++ function whose address is in the second upvalue. Arguments
// are converted, the function runs, and its results are pushed in order; a failure becomes a Lua
// error.
int NativeTrampoline(lua_State* L) {
    auto* st = static_cast<LuaState*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* fn = static_cast<ScriptHost::NativeFunction*>(lua_touserdata(L, lua_upvalueindex(2)));
    bool failed = false;
    int count = 0;
    {
        // Arguments may turn into ScriptObject handles, which need a shared owner, and the upvalue
        // holds only a raw pointer.
        auto self = st->weak_from_this().lock();
        if (!self) {
            // The environment is closing (a finalizer called in): nothing to hand results to.
            return 0;
        }
        ScriptResults args;
        const int n = lua_gettop(L);
        for (int i = 1; i <= n; ++i) args.push_back(ToValue(self, i));
        ScriptResults results;
        // A C++ exception must not travel through Lua's own frames, so it is caught here and kept
        // as a message.
        try {
            results = (*fn)(args);
        } catch (const std::exception& e) {
            lua_pushstring(L, e.what());
            failed = true;
        } catch (...) {
            lua_pushstring(L, "unknown exception in a native function");
            failed = true;
        }
        if (!failed) {
            if (!lua_checkstack(L, static_cast<int>(results.size()) + 1)) {
                lua_pushstring(L, "too many results");
                failed = true;
            } else {
                for (const auto& v : results) PushValue(L, self, v);
                count = static_cast<int>(results.size());
            }
        }
    }
    // Raised after the block has closed, so the argument and result vectors are already destroyed;
    // a longjmp would skip their destructors.
    if (failed) return lua_error(L);
    return count;
}

// Runs a Lua snippet in the fresh state. Setup text is our own and cannot fail short of memory.
void RunSetup(lua_State* L, const char* code) {
    if (luaL_loadbufferx(L, code, std::strlen(code), "=setup", "t") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
        Log::Error(std::string("ScriptHost: setup failed: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?"));
        lua_pop(L, 1);
    }
}

// Runs once the libraries are open, since it edits load, package and os. The load wrapper forces
// text mode whatever mode the script asks for. It counts extra arguments with select because an
// explicit nil environment differs from none: load(c, n, m, nil) leaves the chunk without globals,
// load(c) gives it the usual ones.
const char* kSetup = R"(
local rawload = load
load = function(chunk, name, mode, ...)
  if select('#', ...) > 0 then return rawload(chunk, name, 't', ...) end
  return rawload(chunk, name, 't')
end
dofile = nil
loadfile = nil
package.loadlib = nil
package.path = ''
package.cpath = ''
for _, k in ipairs({'execute', 'exit', 'getenv', 'remove', 'rename', 'tmpname', 'setlocale'}) do os[k] = nil end
)";

}  // namespace

std::optional<int64_t> ScriptValue::AsInt() const {
    if (kind == Kind::Integer) return integer;
    // The upper bound is strict because 2^63 is a valid double but one past the largest int64_t,
    // and the cast would be undefined. So 3.0 gives 3, while 3.5, infinity and NaN give nothing.
    if (kind == Kind::Number && std::isfinite(number) && std::floor(number) == number &&
        number >= -9223372036854775808.0 && number < 9223372036854775808.0) {
        return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

std::optional<double> ScriptValue::AsNumber() const {
    // Beyond 2^53 digits can be lost: 9007199254740993 becomes 9007199254740992.
    if (kind == Kind::Integer) return static_cast<double>(integer);
    if (kind == Kind::Number) return number;
    return std::nullopt;
}

std::optional<std::string> ScriptValue::AsString() const {
    // Numbers are not turned into text, unlike in Lua's own string operations.
    if (kind == Kind::String) return text;
    return std::nullopt;
}

std::optional<std::vector<std::string>> ScriptValue::AsStringList() const {
    if (kind != Kind::Table || !object) return std::nullopt;
    return object->AsStringList();
}

ScriptObject::~ScriptObject() {
    // Frees the registry slot for reuse. state_ is released only after this body, so the
    // environment is still open here even if this is its last owner.
    if (state_ && state_->L) luaL_unref(state_->L, LUA_REGISTRYINDEX, ref_);
}

ScriptValue ScriptObject::Get(const std::string& field) {
    lua_State* L = state_->L;
    // The lookup runs as a protected C function because an __index metamethod may raise an error.
    lua_pushcfunction(L, PGetField);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_pushlstring(L, field.data(), field.size());
    auto r = ProtectedCall(state_, 2, "field " + field);
    // A missing field and a failed lookup both come back as Nil; the failure is logged as well.
    return r.empty() ? ScriptValue{} : r.front();
}

void ScriptObject::Set(const std::string& field, const ScriptArg& value) {
    lua_State* L = state_->L;
    lua_pushcfunction(L, PSetField);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_pushlstring(L, field.data(), field.size());
    // A nil argument removes the field, unless a __newindex metamethod handles the assignment.
    PushArg(L, state_, value);
    ProtectedCall(state_, 3, "field " + field);
}

// Strict about the kind: a field holding a callable table gives false, although Call would run it.
bool ScriptObject::HasMethod(const std::string& name) { return Get(name).kind == ScriptValue::Kind::Function; }

ScriptResults ScriptObject::Call(const std::string& name, const ScriptArgs& args) {
    lua_State* L = state_->L;
    // The 4 extra slots are PCallMethod, the object, the name and the handler that ProtectedCall
    // adds. If the stack cannot grow, the call is dropped without a log line.
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 4)) return {};
    lua_pushcfunction(L, PCallMethod);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    lua_pushlstring(L, name.data(), name.size());
    for (const auto& a : args) PushArg(L, state_, a);
    // Two more than the script's arguments, since the object and the name are parameters of
    // PCallMethod.
    return ProtectedCall(state_, static_cast<int>(args.size()) + 2, "method " + name);
}

ScriptResults ScriptObject::Invoke(const ScriptArgs& args) {
    lua_State* L = state_->L;
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 3)) return {};
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    for (const auto& a : args) PushArg(L, state_, a);
    // The kind is not checked first: a value that cannot be called raises a Lua error, which is
    // logged like any other.
    return ProtectedCall(state_, static_cast<int>(args.size()), "a script function");
}

std::optional<std::vector<std::string>> ScriptObject::AsStringList() const {
    if (kind_ != ScriptValue::Kind::Table) return std::nullopt;
    lua_State* L = state_->L;
    // Raw reads run no metamethods, so no protected call is needed here.
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref_);
    std::vector<std::string> out;
    // Entries under other keys are ignored: {"a", "b", x = 1} gives a and b. An empty table gives
    // an empty list, and {"a", 2} gives nothing, because the number is not converted.
    const lua_Unsigned n = lua_rawlen(L, -1);
    bool ok = true;
    for (lua_Unsigned i = 1; i <= n && ok; ++i) {
        lua_rawgeti(L, -1, static_cast<lua_Integer>(i));
        if (lua_type(L, -1) == LUA_TSTRING) {
            size_t len = 0;
            const char* s = lua_tolstring(L, -1, &len);
            out.emplace_back(s, len);
        } else {
            ok = false;
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (!ok) return std::nullopt;
    return out;
}

ScriptHost::ScriptHost() : state_(std::make_shared<LuaState>()) {
    lua_State* L = luaL_newstate();
    if (!L) {
        Log::Error("ScriptHost: cannot create a script environment");
        // L stays null, which valid() reports.
        return;
    }
    state_->L = L;
    const luaL_Reg libs[] = {{LUA_GNAME, luaopen_base},          {LUA_LOADLIBNAME, luaopen_package},
                             {LUA_COLIBNAME, luaopen_coroutine}, {LUA_TABLIBNAME, luaopen_table},
                             {LUA_STRLIBNAME, luaopen_string},   {LUA_MATHLIBNAME, luaopen_math},
                             {LUA_UTF8LIBNAME, luaopen_utf8},    {LUA_OSLIBNAME, luaopen_os}};
    for (const auto& lib : libs) {
        // The last argument also stores the library as a global; the copy left on the stack is
        // popped.
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    RunSetup(L, kSetup);
    // Only the preload table and the host loader answer require.
    lua_getglobal(L, LUA_LOADLIBNAME);
    // Builds a fresh searchers table that holds the preload searcher at 1 and HostSearcher at 2.
    // The insert puts the new table below the searcher so that rawseti can pop it in. At setfield
    // the stack is package, old list, new list, so -3 is package, and the last pop removes the
    // remaining two.
    lua_getfield(L, -1, "searchers");
    lua_rawgeti(L, -1, 1);  // the preload searcher
    lua_createtable(L, 2, 0);
    lua_insert(L, -2);
    lua_rawseti(L, -2, 1);
    lua_pushlightuserdata(L, state_.get());
    lua_pushcclosure(L, HostSearcher, 1);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -3, "searchers");
    lua_pop(L, 2);
    lua_pushcfunction(L, LuaPrint);
    lua_setglobal(L, "print");
}

// Gives up only the host's share: a ScriptObject still held keeps the environment open and usable.
ScriptHost::~ScriptHost() = default;

bool ScriptHost::valid() const { return state_ && state_->L; }

// Read at each search, so a new loader serves the next require; modules already loaded stay cached
// by Lua. With an empty loader, only preloaded modules are found.
void ScriptHost::SetModuleLoader(ModuleLoader loader) { state_->loader = std::move(loader); }

ScriptResults ScriptHost::Eval(std::string_view code, const std::string& chunkName) {
    if (!valid()) return {};
    lua_State* L = state_->L;
    const std::string name = "=" + chunkName;
    if (luaL_loadbufferx(L, code.data(), code.size(), name.c_str(), "t") != LUA_OK) {
        size_t len = 0;
        const char* msg = lua_tolstring(L, -1, &len);
        Log::Error("ScriptHost: error in " + chunkName + ": " + (msg ? std::string(msg, len) : std::string("?")));
        lua_pop(L, 1);
        return {};
    }
    return ProtectedCall(state_, 0, chunkName);
}

ScriptValue ScriptHost::GetGlobal(const std::string& name) {
    if (!valid()) return {};
    lua_State* L = state_->L;
    lua_pushcfunction(L, PGetField);
    // Globals are an ordinary table that a script may give a metatable, hence the same protected
    // lookup as for fields.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    auto r = ProtectedCall(state_, 2, "global " + name);
    return r.empty() ? ScriptValue{} : r.front();
}

bool ScriptHost::HasGlobal(const std::string& name) { return !GetGlobal(name).isNil(); }

ScriptResults ScriptHost::CallGlobal(const std::string& name, const ScriptArgs& args) {
    ScriptValue fn = GetGlobal(name);
    if (fn.isNil()) return {};
    // A table or userdata may still be callable through __call; the call itself reports it if not.
    if (!fn.object) {
        Log::Error("ScriptHost: the global " + name + " is not a function");
        return {};
    }
    lua_State* L = state_->L;
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 3)) return {};
    // fn holds the reference until the function returns, so the value survives even if the script
    // reassigns the global during the call.
    lua_rawgeti(L, LUA_REGISTRYINDEX, fn.object->ref());
    for (const auto& a : args) PushArg(L, state_, a);
    return ProtectedCall(state_, static_cast<int>(args.size()), name);
}

std::optional<std::vector<std::string>> ScriptHost::CallGlobalForStringList(const std::string& name,
                                                                            const ScriptArgs& args) {
    auto r = CallGlobal(name, args);
    // Covers a missing global, a failed call and a function that returned nothing.
    if (r.empty()) return std::nullopt;
    return r.front().AsStringList();
}

void ScriptHost::RegisterFunction(const std::string& name, NativeFunction fn) {
    if (!valid() || !fn) return;
    lua_State* L = state_->L;
    // Registering a name again adds an entry and keeps the old one, because a script may have
    // saved the earlier closure, which points at it.
    state_->natives.push_back(std::move(fn));
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushlightuserdata(L, state_.get());
    lua_pushlightuserdata(L, &state_->natives.back());
    lua_pushcclosure(L, NativeTrampoline, 2);
    lua_rawset(L, -3);  // raw: a metatable on the globals must not run here
    lua_pop(L, 1);
}

void ScriptHost::Tick() {
    // A size of 0 asks for one basic step, which spreads the collector's work over many calls.
    if (valid()) lua_gc(state_->L, LUA_GCSTEP, 0);
}

}  // namespace Engine
