/*
 * Checks both directions of the host bridge: Call goes out and returns a string at once, while
 * answers that come later pass through Deliver, wait in the MainThread queue and reach their
 * callback when Drain runs. DesktopHostBridge takes its answers from JSON, and RecordingHostBridge
 * keeps the calls for tests to inspect. The current bridge and the main thread state are static,
 * so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "engine/Files.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "support/RecordingHostBridge.h"

using Engine::DesktopHostBridge;
using Engine::HostBridge;
using Engine::LogLevel;
using Engine::MainThread;
using Velmora::Test::RecordingHostBridge;

namespace {
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Reset();
        HostBridge::Reset();
    }
    void TearDown() override {
        HostBridge::Reset();
        MainThread::Reset();
    }
    Engine::LogCapture log;
};
}  // namespace

TEST_F(HostBridgeTest, DesktopBridgeLogsEachCallAndAnswersFromItsConfiguration) {
    // Values that are not strings are answered as text: 12 becomes "12" and true becomes "true".
    // Null and an unlisted name both give an empty string. The argument passed has no influence on
    // the answer.
    DesktopHostBridge bridge(R"({"GetChannel":"google","GetVersionCode":12,"IsReady":true,"Quiet":null})");
    EXPECT_EQ(bridge.Call("GetChannel"), "google");
    EXPECT_EQ(bridge.Call("GetVersionCode", 3), "12");
    EXPECT_EQ(bridge.Call("IsReady", "x"), "true");
    EXPECT_EQ(bridge.Call("Quiet"), "");
    EXPECT_EQ(bridge.Call("Unknown", std::string("a,b")), "");
    // Each call leaves one line, in order, even for an unknown name. Text arguments are quoted and
    // numbers are not, so 3 and "3" stay distinguishable.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"HostBridge: call GetChannel()", "HostBridge: call GetVersionCode(3)",
                                        "HostBridge: call IsReady(\"x\")", "HostBridge: call Quiet()",
                                        "HostBridge: call Unknown(\"a,b\")"}));
}

TEST_F(HostBridgeTest, ConfiguredCallbacksArriveOnTheMainThreadAfterTheCall) {
    // An object as the value can hold the immediate answer under "return" and the later callbacks,
    // either one directly or several in a list. An entry without a method name is skipped with a
    // warning, and a missing "arg" arrives as an empty string.
    DesktopHostBridge bridge(R"({
        "Login": {"return": "started", "callback": "SDKLoginResult", "arg": "uid1,token"},
        "InitSdk": {"callbacks": [{"method": "OnInit", "arg": "ok"}, {"method": "OnReady"}, {"arg": "no name"}]}
    })");
    std::vector<std::string> got;
    bridge.SetCallback("SDKLoginResult", [&](const std::string& a) { got.push_back("login:" + a); });
    bridge.SetCallback("OnInit", [&](const std::string& a) { got.push_back("init:" + a); });
    bridge.SetCallback("OnReady", [&](const std::string& a) { got.push_back("ready:" + a); });

    EXPECT_EQ(bridge.Call("Login", 1), "started");
    EXPECT_EQ(bridge.Call("InitSdk"), "");
    EXPECT_TRUE(got.empty());  // never inside the call
    MainThread::Drain();
    // Callbacks run in the order they were queued: the one from Login first, then those of InitSdk
    // in list order.
    EXPECT_EQ(got, (std::vector<std::string>{"login:uid1,token", "init:ok", "ready:"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a callback of InitSdk in the configuration has no method name"));
}

TEST_F(HostBridgeTest, DeliveriesFromAnyThreadRunOnTheMainThread) {
    DesktopHostBridge bridge;
    std::thread::id ran;
    std::string arg;
    bridge.SetCallback("SdkTopUpRes", [&](const std::string& a) {
        ran = std::this_thread::get_id();
        arg = a;
    });
    // Joining first means the delivery is already queued, so the empty `arg` below proves that it
    // waited rather than ran on the other thread. It also makes reading `arg` here free of a data
    // race.
    std::thread([&] { bridge.Deliver("SdkTopUpRes", "order,1"); }).join();
    EXPECT_EQ(arg, "");
    MainThread::Drain();
    // The callback runs on whichever thread drains the queue, here the test's own.
    EXPECT_EQ(ran, std::this_thread::get_id());
    EXPECT_EQ(arg, "order,1");
}

TEST_F(HostBridgeTest, UnknownCallbacksAndDeliveriesToAGoneBridgeAreDropped) {
    auto bridge = std::make_unique<DesktopHostBridge>();
    // A delivery nobody listens for is not an error to the sender; it ends as a warning.
    bridge->Deliver("Nobody", "x");
    MainThread::Drain();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HostBridge: no callback named Nobody"));

    bool ran = false;
    bridge->SetCallback("Late", [&](const std::string&) { ran = true; });
    bridge->Deliver("Late", "");
    // The bridge is destroyed while its delivery is still queued, so the queued work must notice
    // this and not touch the bridge. `ran` outlives the drain, so a callback run by mistake would
    // show up in it.
    bridge.reset();
    MainThread::Drain();
    EXPECT_FALSE(ran);
}

TEST_F(HostBridgeTest, CallbacksCanBeReplacedAndRemoved) {
    DesktopHostBridge bridge;
    std::string which;
    bridge.SetCallback("Cb", [&](const std::string&) { which = "first"; });
    // A name holds one callback: registering again replaces the earlier function.
    bridge.SetCallback("Cb", [&](const std::string&) { which = "second"; });
    bridge.Deliver("Cb", "");
    MainThread::Drain();
    EXPECT_EQ(which, "second");
    bridge.RemoveCallback("Cb");
    EXPECT_FALSE(bridge.HasCallback("Cb"));
    bridge.SetCallback("Other", {});  // an empty function is no callback
    EXPECT_FALSE(bridge.HasCallback("Other"));
}

TEST_F(HostBridgeTest, ABadConfigurationIsLoggedAndAnswersNothing) {
    // The first is malformed, while the others are valid JSON whose top level is an array and a
    // string. The string equals the method called below and still must not count as an answer.
    for (const char* bad : {"{broken", "[1,2]", "\"Login\""}) {
        // Without clearing, the message from the first pass would satisfy the check in the later
        // ones.
        log.Clear();
        DesktopHostBridge bridge(bad);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "HostBridge: the configuration is not a JSON object")) << bad;
        EXPECT_EQ(bridge.Call("Login"), "");
    }
}

TEST_F(HostBridgeTest, ConfigurationFromAFile) {
    char tmpl[] = "/tmp/velmora-bridge-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    ASSERT_TRUE(Engine::Files::WriteText(dir + "/bridge.json", R"({"GetChannel":"tap"})"));
    EXPECT_EQ(DesktopHostBridge::FromFile(dir + "/bridge.json")->Call("GetChannel"), "tap");
    // A missing file still yields a usable bridge that answers with empty strings. It is logged as
    // information only, whereas malformed content is an error.
    EXPECT_EQ(DesktopHostBridge::FromFile(dir + "/missing.json")->Call("GetChannel"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "HostBridge: no configuration at " + dir + "/missing.json"));
    std::filesystem::remove_all(dir);
}

TEST_F(HostBridgeTest, TheCurrentBridgeIsADesktopBridgeUntilSet) {
    // The pointer form of dynamic_cast gives null for another type, so this tests the kind of
    // bridge without throwing.
    EXPECT_NE(dynamic_cast<DesktopHostBridge*>(&HostBridge::Current()), nullptr);
    auto rec = std::make_shared<RecordingHostBridge>();
    // The test keeps its own shared pointer, so it can still read the recorded calls after handing
    // the bridge over.
    HostBridge::SetCurrent(rec);
    HostBridge::Current().Call("InitSdk");
    EXPECT_EQ(rec->CountOf("InitSdk"), 1u);
    HostBridge::Reset();
    EXPECT_NE(dynamic_cast<DesktopHostBridge*>(&HostBridge::Current()), nullptr);
}

TEST_F(HostBridgeTest, RecordingBridgeRecordsAnswersAndFires) {
    RecordingHostBridge rec;
    rec.Answer("GetChannel", "a");
    // The later answer for the same method wins, so the call below returns "b".
    rec.Answer("GetChannel", "b");
    EXPECT_EQ(rec.Call("InitSdk"), "");
    EXPECT_EQ(rec.Call("Login", 1), "");
    EXPECT_EQ(rec.Call("GetChannel", "x"), "b");
    EXPECT_EQ(rec.CallTexts(), (std::vector<std::string>{"InitSdk()", "Login(1)", "GetChannel(\"x\")"}));
    // The record keeps the type of the argument, not only its text, so an integer can be checked
    // as such.
    EXPECT_EQ(rec.Calls()[1].kind, RecordingHostBridge::Record::Arg::Int);
    EXPECT_EQ(rec.Calls()[1].intArg, 1);
    EXPECT_EQ(rec.CountOf("Login"), 1u);

    std::vector<std::string> got;
    rec.SetCallback("SDKLoginResult", [&](const std::string& a) { got.push_back(a); });
    // FireNow runs the callback before it returns and reports whether one was registered. Fire
    // goes through the queue like a real delivery, so "later" is missing until Drain.
    EXPECT_TRUE(rec.FireNow("SDKLoginResult", "now"));
    EXPECT_FALSE(rec.FireNow("Missing"));
    rec.Fire("SDKLoginResult", "later");
    EXPECT_EQ(got, (std::vector<std::string>{"now"}));
    MainThread::Drain();
    EXPECT_EQ(got, (std::vector<std::string>{"now", "later"}));
    rec.Clear();
    EXPECT_TRUE(rec.Calls().empty());
}
