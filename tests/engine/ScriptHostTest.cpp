/*
 * Drives the Lua host through its public calls and checks what comes back to C++ and what reaches
 * the log. Chunks go in through Eval, and their results return as a list of values in which a
 * table arrives as an object handle that can be called, read and written. Script failures do not
 * surface as C++ exceptions: the call gives an empty list and an error line is captured, so many
 * tests check both. The shared fixture supplies the log capture, a fresh host and a loader that
 * serves modules from an in-memory map, which a test fills before a script requires them.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/ScriptHost.h"

using Engine::LogLevel;
using Engine::ScriptArg;
using Engine::ScriptHost;
using Engine::ScriptResults;
using Engine::ScriptValue;

namespace {

class ScriptHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on a host that did
        // not start.
        ASSERT_TRUE(host.valid());
        // The loader reads the map when a script asks, so modules added after SetUp are found. An
        // empty optional means the module does not exist, which differs from a module with empty
        // source.
        host.SetModuleLoader([this](const std::string& name) -> std::optional<std::string> {
            // Recorded before the lookup, so names that are not found show up in the list too.
            requested.push_back(name);
            auto it = modules.find(name);
            if (it == modules.end()) return std::nullopt;
            return it->second;
        });
    }
    // Declared ahead of the host, so the capture is built before it and destroyed after it; lines
    // logged while the host starts or shuts down still have a live capture.
    Engine::LogCapture log;
    ScriptHost host;
    std::map<std::string, std::string> modules;
    // Names in the order the loader was asked. Its size shows whether a repeated require reached
    // the loader again.
    std::vector<std::string> requested;
};

}  // namespace

TEST_F(ScriptHostTest, EvalReturnsTheChunksResults) {
    auto r = host.Eval("return 1, 2.5, 'x', true, nil, {}", "chunk");
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, ScriptValue::Kind::Integer);
    EXPECT_EQ(r[0].integer, 1);
    EXPECT_EQ(r[1].kind, ScriptValue::Kind::Number);
    EXPECT_EQ(*r[1].AsNumber(), 2.5);
    // 2.5 has no exact integer form, so AsInt gives nothing rather than a truncated 2.
    EXPECT_FALSE(r[1].AsInt().has_value());
    EXPECT_EQ(*r[2].AsString(), "x");
    EXPECT_TRUE(r[3].boolean);
    // A nil between other results keeps its place; the table after it is still at index 5.
    EXPECT_TRUE(r[4].isNil());
    EXPECT_EQ(r[5].kind, ScriptValue::Kind::Table);
    // A chunk without a return gives an empty list, just as a failing one does. The log check at
    // the end of the test is what tells the two apart.
    EXPECT_TRUE(host.Eval("x = 3", "chunk").empty());
    EXPECT_EQ(*host.GetGlobal("x").AsInt(), 3);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(ScriptHostTest, ErrorsAreLoggedWithTheChunkNameAndGiveNothing) {
    // Fails while compiling, so nothing runs. The name shows up twice in the log line: once from
    // the host's prefix and once from Lua's own position, "chunk:1:".
    EXPECT_TRUE(host.Eval("return 1 +", "chunk").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptHost: error in chunk: chunk:1:"));
    log.Clear();
    EXPECT_TRUE(host.Eval("local function f() error('boom') end\nf()", "QLuaUIPanel").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptHost: error in QLuaUIPanel: QLuaUIPanel:1: boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "stack traceback:"));
    log.Clear();
    // The raised value is a bare table with no text of its own, so the log line has to describe
    // its type instead.
    EXPECT_TRUE(host.Eval("error({})", "chunk").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(error object is a table value)"));
    // The environment carries on after a failure.
    EXPECT_EQ(*host.Eval("return 7", "chunk").at(0).AsInt(), 7);
}

TEST_F(ScriptHostTest, RequireTakesModulesOnlyFromTheCallersLoader) {
    // Requiring main makes it require a second module while it is still loading, so the loader is
    // entered for the inner name before the outer require returns. Dotted names reach the loader
    // whole, not turned into paths.
    modules["main"] = "local h = require('hotfix.hotfix') return 'main:' .. h.name";
    modules["hotfix.hotfix"] = "return { name = 'hf' }";
    auto r = host.Eval("return require('main')", "chunk");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(*r[0].AsString(), "main:hf");
    EXPECT_EQ(requested, (std::vector<std::string>{"main", "hotfix.hotfix"}));
    // Loaded once.
    host.Eval("require('main')", "chunk");
    // Lua's require keeps a module's result after the first load, so the third require adds no
    // name and the count stays at 2.
    EXPECT_EQ(requested.size(), 2u);

    EXPECT_TRUE(host.Eval("require('missing')", "chunk").empty());
    // Two texts end up in one failure: the general message of require, and the reason contributed
    // by the host's loader.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "module 'missing' not found"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no module 'missing' from the host loader"));
}

TEST_F(ScriptHostTest, ModuleErrorsNameTheModule) {
    // The two modules fail at different stages: the first does not compile, the second compiles
    // and raises when run. In both cases the position must carry the module's name and not that of
    // the chunk calling require.
    modules["bad"] = "return {";
    modules["throws"] = "error('inside')";
    EXPECT_TRUE(host.Eval("require('bad')", "chunk").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad:1:"));
    log.Clear();
    EXPECT_TRUE(host.Eval("require('throws')", "chunk").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "throws:1: inside"));
}

TEST_F(ScriptHostTest, AFailingLoaderBecomesAScriptError) {
    // Replaces the fixture's loader. The C++ exception has to become a script error at the require
    // call, with the module name and the what() text kept.
    host.SetModuleLoader([](const std::string&) -> std::optional<std::string> { throw std::runtime_error("disk"); });
    EXPECT_TRUE(host.Eval("require('x')", "chunk").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the module loader failed for 'x': disk"));
}

TEST_F(ScriptHostTest, NothingIsLoadedFromDiskAndBinaryChunksAreRefused) {
    struct Case {
        const char* code;
        const char* error;
    };
    // The error text shows how much is absent. Calling a nil value means the function itself is
    // gone, as with dofile, or gone from a table that remains, as with os.execute. Indexing a nil
    // value means the whole library table is gone, as with io and debug. In the last two cases
    // load returns nil plus a message, which assert raises; asking for mode 'b' explicitly does
    // not help.
    const Case cases[] = {
        {"return dofile('/etc/hostname')", "attempt to call a nil value"},
        {"return loadfile('/etc/hostname')", "attempt to call a nil value"},
        {"return io.open('/etc/hostname')", "attempt to index a nil value"},
        {"return os.execute('true')", "attempt to call a nil value"},
        {"return os.getenv('HOME')", "attempt to call a nil value"},
        {"return debug.getinfo(1)", "attempt to index a nil value"},
        {"return package.loadlib('x', 'y')", "attempt to call a nil value"},
        {"return assert(load(string.dump(function() return 1 end)))()", "attempt to load a binary chunk"},
        {"return assert(load(string.dump(function() return 1 end), 'b', 'b'))()", "attempt to load a binary chunk"},
    };
    for (const auto& c : cases) {
        // Several cases expect the same text, so without clearing, a line left by an earlier case
        // could satisfy a later one.
        log.Clear();
        EXPECT_TRUE(host.Eval(c.code, "chunk").empty()) << c.code;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.code;
    }
    // These are the bytes a precompiled Lua chunk begins with. They come in through the module
    // loader, a different way in from load, and must be refused there as well.
    modules["bin"] = "\x1bLua";
    EXPECT_TRUE(host.Eval("require('bin')", "chunk").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "attempt to load a binary chunk"));
    // What stays: text load with and without an environment, the usual libraries, the clock.
    auto r = host.Eval(
        "local env = {v = 5}\n"
        "return load('return 2')(), load('return v', 'c', 't', env)(), string.upper('a'), math.max(1, 3),\n"
        "  table.concat({'a','b'}, ','), utf8.len('天赋'), type(os.time()), coroutine ~= nil",
        "chunk");
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(*r[0].AsInt(), 2);
    // v is not a global here; the 5 comes from the table given to load as its environment.
    EXPECT_EQ(*r[1].AsInt(), 5);
    EXPECT_EQ(*r[2].AsString(), "A");
    EXPECT_EQ(*r[3].AsInt(), 3);
    EXPECT_EQ(*r[4].AsString(), "a,b");
    // Two characters, although the text takes six bytes in UTF-8.
    EXPECT_EQ(*r[5].AsInt(), 2);
    EXPECT_EQ(*r[6].AsString(), "number");
    EXPECT_TRUE(r[7].boolean);
}

TEST_F(ScriptHostTest, GlobalFunctionsTakeIntAndTextArgsAndGiveTextLists) {
    // One script function covers the outcomes of the list call: scene 3 gives a proper list, 4 a
    // list with a number in it, 5 a string instead of a table, and other scenes an empty list.
    host.Eval(R"(
        function GetExtraBundleNames(scene)
          if scene == 3 then return {'heros/a', 'cards/7'} end
          if scene == 4 then return {'a', 5} end
          if scene == 5 then return 'not a list' end
          return {}
        end
        calls = {}
        function NetworkCallback(name, msg) calls[#calls + 1] = name .. '=' .. msg end
    )", "chunk");
    EXPECT_EQ(*host.CallGlobalForStringList("GetExtraBundleNames", {3}),
              (std::vector<std::string>{"heros/a", "cards/7"}));
    // An empty table is a valid list with no entries, distinct from the empty optional expected
    // for results of the wrong shape.
    EXPECT_EQ(*host.CallGlobalForStringList("GetExtraBundleNames", {1}), std::vector<std::string>{});
    // The single number voids the whole list; it is neither dropped nor turned into text.
    EXPECT_FALSE(host.CallGlobalForStringList("GetExtraBundleNames", {4}).has_value());
    EXPECT_FALSE(host.CallGlobalForStringList("GetExtraBundleNames", {5}).has_value());
    // A missing global is no error.
    EXPECT_FALSE(host.CallGlobalForStringList("GetExtraPrefabNames", {1}).has_value());
    EXPECT_FALSE(host.HasGlobal("GetExtraPrefabNames"));
    EXPECT_TRUE(host.HasGlobal("NetworkCallback"));
    // Covers the calls above together: a result of the wrong shape is as quiet in the log as a
    // missing global.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);

    // The second argument holds quotes and braces and must arrive unchanged, so arguments are
    // passed as values and not pasted into script source.
    host.CallGlobal("NetworkCallback", {"GetServerTimeRes", std::string("{\"t\":1}")});
    auto calls = host.GetGlobal("calls").AsStringList();
    ASSERT_TRUE(calls.has_value());
    EXPECT_EQ(*calls, (std::vector<std::string>{"GetServerTimeRes={\"t\":1}"}));

    host.Eval("notAFunction = 5", "chunk");
    // Unlike the missing global above, a global that exists but cannot be called is logged as an
    // error.
    EXPECT_TRUE(host.CallGlobal("notAFunction").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptHost: the global notAFunction is not a function"));
}

TEST_F(ScriptHostTest, AReturnedTableIsAnObjectWithMethods) {
    modules["ui.ShopPanel"] = R"(
        local ShopPanel = {}
        ShopPanel.__index = ShopPanel
        function ShopPanel.new() return setmetatable({log = {}}, ShopPanel) end
        function ShopPanel:Init(name) self.log[#self.log + 1] = 'Init:' .. name end
        function ShopPanel:Enter(n) self.log[#self.log + 1] = 'Enter:' .. n; return n * 2, 'ok' end
        function ShopPanel:Fail() error('panel broke') end
        return ShopPanel
    )";
    host.Eval("ShopPanel = require('ui.ShopPanel')", "chunk");
    auto r = host.Eval("return ShopPanel.new()", "QLuaUIPanel");
    ASSERT_EQ(r.size(), 1u);
    auto panel = r[0].object;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->HasMethod("Init"));
    EXPECT_TRUE(panel->HasMethod("Enter"));  // through the class table
    EXPECT_FALSE(panel->HasMethod("Exit"));
    // Init returns nothing, so the list is empty although the call succeeded; the entry in the
    // panel's log proves that it ran.
    EXPECT_TRUE(panel->Call("Init", {"shop"}).empty());
    // The object itself is passed as self, so the 21 lands in n and the results are 42 and 'ok'.
    auto e = panel->Call("Enter", {21});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(*e[0].AsInt(), 42);
    EXPECT_EQ(*e[1].AsString(), "ok");
    EXPECT_EQ(*panel->Get("log").AsStringList(), (std::vector<std::string>{"Init:shop", "Enter:21"}));

    // Calling an absent method is an error with an empty result. HasMethod is the quiet way to ask
    // first.
    EXPECT_TRUE(panel->Call("Exit").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ScriptHost: error in method Exit: no method 'Exit'"));
    EXPECT_TRUE(panel->Call("Fail").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ui.ShopPanel:7: panel broke"));

    panel->Set("title", ScriptArg("Shop"));
    EXPECT_EQ(*panel->Get("title").AsString(), "Shop");
    // An object passed back in is the same table.
    host.Eval("function TitleOf(p) return p.title end", "chunk");
    // The script sees the title set from C++, so it received the original table and not a copy.
    EXPECT_EQ(*host.CallGlobal("TitleOf", {panel}).at(0).AsString(), "Shop");
}

TEST_F(ScriptHostTest, ObjectsOutliveTheHost) {
    // Declared outside the block so that this handle is the last thing left once both the host and
    // the result list are destroyed. The call afterwards works only if the handle keeps the script
    // environment alive.
    std::shared_ptr<Engine::ScriptObject> obj;
    {
        ScriptHost other;
        auto r = other.Eval("return {f = function(self, a) return a + 1 end}", "chunk");
        obj = r.at(0).object;
    }
    EXPECT_EQ(*obj->Call("f", {1}).at(0).AsInt(), 2);
}

TEST_F(ScriptHostTest, AnObjectFromAnotherEnvironmentIsPassedAsNil) {
    // A table belongs to the Lua environment that made it and means nothing in another. The host
    // passes nil in its place and logs an error, while the call itself still goes through.
    ScriptHost other;
    auto foreign = other.Eval("return {}", "chunk").at(0).object;
    host.Eval("function IsNil(x) return x == nil end", "chunk");
    EXPECT_TRUE(host.CallGlobal("IsNil", {foreign}).at(0).boolean);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a script object from another environment was passed"));
}

TEST_F(ScriptHostTest, NativeFunctionsAreCallableFromScripts) {
    host.RegisterFunction("Add", [](const ScriptResults& args) {
        int64_t sum = 0;
        // An argument without an integer form counts as 0. Add(1, 2, 3) gives 6.
        for (const auto& a : args) sum += a.AsInt().value_or(0);
        ScriptValue v;
        v.kind = ScriptValue::Kind::Integer;
        v.integer = sum;
        return ScriptResults{v};
    });
    // The exception must turn into a script error, which ends an unprotected chunk but can be
    // caught by pcall.
    host.RegisterFunction("Fails", [](const ScriptResults&) -> ScriptResults { throw std::runtime_error("native"); });
    EXPECT_EQ(*host.Eval("return Add(1, 2, 3)", "chunk").at(0).AsInt(), 6);
    EXPECT_TRUE(host.Eval("Fails()", "chunk").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "native"));
    // A script can catch it like any error.
    auto r = host.Eval("local ok, e = pcall(Fails) return ok, e", "chunk");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].boolean);
    // An exact match: the script gets the exception's text alone, without a chunk name or line
    // number in front.
    EXPECT_EQ(*r[1].AsString(), "native");
}

TEST_F(ScriptHostTest, PrintGoesToTheLogAndTickRuns) {
    host.Eval("print('hello', 1, nil)", "chunk");
    // Arguments are joined with tabs as Lua's own print does, and nil is written out.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Lua: hello\t1\tnil"));
    // Leaves a thousand tables unreachable so that the ticks run with garbage present. The final
    // check allows the Info line from print, as it is below Warning.
    host.Eval("garbage = {} for i = 1, 1000 do garbage[i] = {} end garbage = nil", "chunk");
    for (int i = 0; i < 10; ++i) host.Tick();
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0u);
}

TEST_F(ScriptHostTest, AStrictGlobalsTableCannotBringTheHostDown) {
    // Makes any read or write of an undefined global raise an error. A Lua error outside a
    // protected call ends the process, so the host's own accesses to globals must cope with these
    // handlers.
    host.Eval("setmetatable(_G, {__index = function(_, k) error('undefined global ' .. k) end,"
              " __newindex = function(_, k) error('assign to ' .. k) end})",
              "chunk");
    // Looking up the absent name sets off the __index handler; the host answers false and logs the
    // error.
    EXPECT_FALSE(host.HasGlobal("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "undefined global Nope"));
    host.RegisterFunction("Native", [](const ScriptResults&) { return ScriptResults{}; });
    // True only if registering got past the __newindex handler, which would have raised instead of
    // storing the function.
    EXPECT_TRUE(host.HasGlobal("Native"));
}
