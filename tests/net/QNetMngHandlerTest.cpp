// Handler registration and per-frame delivery, with messages pushed by the loopback server.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "NetTestKit.h"

namespace Velmora::Test {
namespace {

using json = nlohmann::ordered_json;

// Keeps the dumped text of each value it is handed, so one comparison checks content, number of
// calls and their order. OnOther adds a prefix so that calls to the two methods can be told apart.
struct Panel {
    std::vector<std::string> got;
    void OnReply(const json& v) { got.push_back(v.dump()); }
    void OnOther(const json& v) { got.push_back("other:" + v.dump()); }
};

// Starts each test with the connection already made; a test that must act before connecting uses
// NetFixture directly.
class QNetMngHandlerTest : public NetFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a connection
        // that did not come up.
        NetFixture::SetUp();
        ASSERT_TRUE(ConnectAndDeliver());
    }
    // Pushes one message and delivers it on the next frame.
    void Deliver(const std::string& messageJson) {
        // A failed ASSERT returns from Deliver only. The calling test goes on, and its own
        // expectations then show the missing message as well.
        ASSERT_TRUE(server.SendJson(messageJson));
        // The message travels over a socket, so a frame run straight after the send could find the
        // queue still empty.
        ASSERT_TRUE(WaitQueued(1));
        Frame();
    }
};

// Linux lists one directory per thread under /proc/self/task, so the number of entries is the
// number of live threads.
size_t ThreadsOfThisProcess() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Registering needs no worker: a process that only registers handlers (a headless battle) keeps one
// thread, and a handler registered before the first connection still gets its messages.
TEST_F(NetFixture, HandlersRegisteredBeforeTheFirstConnectionStartNoWorker) {
    Panel p;
    // Taken after the fixture is built, so threads that already exist are part of the base and
    // only the difference matters.
    const size_t before = ThreadsOfThisProcess();
    net().OpEvent("SetNameRes", NetHandler(&p, &Panel::OnReply), false);
    net().OpEventLua("SetNameRes", NetLuaHandler(&p, "lua", [&p](const std::string& v) { p.got.push_back("lua:" + v); }));
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    ASSERT_TRUE(ConnectAndDeliver());
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
    ASSERT_TRUE(server.SendJson("{\"SetNameRes\":1}"));
    ASSERT_TRUE(WaitQueued(1));
    Frame();
    // One message reaches both kinds of handler, the C++ one before the script one.
    EXPECT_EQ(p.got, (std::vector<std::string>{"1", "lua:1"}));
}

TEST_F(QNetMngHandlerTest, ARegisteredTwiceHandlerRunsTwiceAndRemovesOneAtATime) {
    Panel p;
    NetHandler h(&p, &Panel::OnReply);
    net().OpEvent("SetNameRes", h, false);
    // Equal handlers are not merged: the list now holds h twice, and one message gives two
    // entries.
    net().OpEvent("SetNameRes", h, false);
    Deliver("{\"SetNameRes\":1}");
    EXPECT_EQ(p.got, (std::vector<std::string>{"1", "1"}));

    // Takes out one of the two equal entries, so the next message is recorded once.
    net().RemoveEvent("SetNameRes", h);
    p.got.clear();
    Deliver("{\"SetNameRes\":2}");
    EXPECT_EQ(p.got, (std::vector<std::string>{"2"}));

    // Not registered under a known name: no change and no log line.
    Panel other;
    log.Clear();
    // A handler matches only if target and method both agree. Each of these two calls differs from
    // the registered handler in one of them, so the entry stays and the count remains 1.
    net().RemoveEvent("SetNameRes", NetHandler(&other, &Panel::OnReply));
    net().RemoveEvent("SetNameRes", NetHandler(&p, &Panel::OnOther));
    EXPECT_EQ(net().HandlerCount("SetNameRes"), 1u);
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Warning), 0u);

    // An unknown name is an error.
    net().RemoveEvent("NeverSeenRes", h);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有注册过事件：NeverSeenRes,不能移除"));
    net().RemoveEventLua("NeverSeenRes", NetLuaHandler(&p, "lua", [](const std::string&) {}));
    // The log was cleared before the calls for known names, so these two errors are one from the
    // C++ removal and one from the script removal.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);

    // A name stays known once added, even with an empty list.
    net().RemoveEvent("SetNameRes", h);
    log.Clear();
    // The removal before this one took the last entry; this one meets an empty list under a known
    // name, which is not an error.
    net().RemoveEvent("SetNameRes", h);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(QNetMngHandlerTest, RemovalDuringDispatchCountsFromTheNextMessage) {
    std::vector<std::string> order;
    // Declared before first because the lambda of first captures it by reference and passes it to
    // RemoveEvent.
    NetHandler later(&order, "later", [&](const json&) { order.push_back("later"); });
    NetHandler first(&order, "first", [&](const json&) {
        order.push_back("first");
        // Both changes are made while the message is being handed out. That message still goes to
        // the list as it stood at its start, so later runs once more and "added" does not run yet.
        net().RemoveEvent("ShopBuyRes", later);
        net().OpEvent("ShopBuyRes", NetHandler(&order, "added", [&](const json&) { order.push_back("added"); }),
                      false);
    });
    net().OpEvent("ShopBuyRes", first, false);
    net().OpEvent("ShopBuyRes", later, false);
    Deliver("{\"ShopBuyRes\":{}}");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "later"}));
    order.clear();
    // The list is now first, added. This run of first registers another "added", which again does
    // not take part in the message being delivered.
    Deliver("{\"ShopBuyRes\":{}}");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST_F(QNetMngHandlerTest, ReplaceMakesTheListExactlyThatHandler) {
    Panel a, b;
    net().OpEvent("GetTaskRes", NetHandler(&a, &Panel::OnReply), false);
    net().OpEvent("GetTaskRes", NetHandler(&a, &Panel::OnOther), false);
    // With true as the last argument both handlers of a are dropped before b is entered.
    net().OpEvent("GetTaskRes", NetHandler(&b, &Panel::OnReply), true);
    Deliver("{\"GetTaskRes\":3}");
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, std::vector<std::string>{"3"});
    // Replacing with an empty handler clears the list instead of storing an entry that cannot be
    // called, hence the count of 0.
    net().OpEvent("GetTaskRes", NetHandler(), true);
    EXPECT_EQ(net().HandlerCount("GetTaskRes"), 0u);
}

TEST_F(QNetMngHandlerTest, AMessageWithTwoPropertiesIsDeliveredUnderTheSecond) {
    Panel first, second;
    net().OpEvent("Code", NetHandler(&first, &Panel::OnReply), false);
    net().OpEvent("AddItemsRes", NetHandler(&second, &Panel::OnReply), false);
    // Code comes first in the text, so AddItemsRes names the message. Its handler gets only that
    // property's value, and the handler for Code is not called although it is registered.
    Deliver("{\"Code\":0,\"AddItemsRes\":[{\"Tid\":5,\"Num\":2}]}");
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<std::string>{"[{\"Tid\":5,\"Num\":2}]"});
}

TEST_F(QNetMngHandlerTest, ScriptHandlersGetTheValueAsTextAndTheNetworkCallbackAlwaysRuns) {
    std::vector<std::string> lua;
    std::vector<std::pair<std::string, std::string>> callback;
    NetSettings::Get().networkCallback = [&](const std::string& n, const std::string& t) { callback.emplace_back(n, t); };
    NetLuaHandler h(&lua, "lua", [&](const std::string& t) { lua.push_back(t); });
    net().OpEventLua("SendRollingMsgRes", h);
    Deliver("{\"SendRollingMsgRes\":\"江湖 news\"}");
    Deliver("{\"SendRollingMsgRes\":{\"A\":[1,true]}}");
    Deliver("{\"SendRollingMsgRes\":12}");
    Deliver("{\"NoOneListensRes\":false}");
    // A string value arrives as its bare text without JSON quotes; objects and numbers arrive as
    // compact JSON.
    EXPECT_EQ(lua, (std::vector<std::string>{"江湖 news", "{\"A\":[1,true]}", "12"}));
    // Three messages had a script handler and one had none, yet each reached the callback.
    ASSERT_EQ(callback.size(), 4u);
    EXPECT_EQ(callback[3], (std::pair<std::string, std::string>{"NoOneListensRes", "false"}));
    net().RemoveEventLua("SendRollingMsgRes", h);
    Deliver("{\"SendRollingMsgRes\":1}");
    EXPECT_EQ(lua.size(), 3u);
}

TEST_F(QNetMngHandlerTest, OneMessagePerFrameInArrivalOrder) {
    std::vector<int> got;
    net().OpEvent("ChangeGoldRes", NetHandler(&got, "gold", [&](const json& v) { got.push_back(v.get<int>()); }),
                  false);
    std::string burst;
    for (int i = 1; i <= 5; ++i) burst += Wire::ServerFrame("{\"ChangeGoldRes\":" + std::to_string(i) + "}");
    // All five frames go out in one write, so the receiving side has to split them by their length
    // fields.
    ASSERT_TRUE(server.SendRaw(burst));
    ASSERT_TRUE(WaitQueued(5));
    // Each frame takes one message from the queue, however many wait: got holds 1 entry after the
    // first frame and 5 after the last.
    for (size_t i = 1; i <= 5; ++i) {
        Frame();
        EXPECT_EQ(got.size(), i);
    }
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(QNetMngHandlerTest, OverlayIsHiddenAfterTheHandlersEvenForAFollowUpRequest) {
    auto& overlay = QWaitSerUIMng::Instance();
    net().OpEvent("BuyApRes", NetHandler(&overlay, "followUp", [&](const json&) {
                      // Asking for the overlay here shows it while the handler runs. The hide step
                      // comes after the handlers, so it also takes down the overlay of this new
                      // request, whose reply is still to come.
                      net().RequireInfo("GetVipInfoReq", true);
                      EXPECT_TRUE(overlay.IsShown());
                  }),
                  false);
    overlay.Show(false, true);
    Deliver("{\"BuyApRes\":{}}");
    EXPECT_FALSE(overlay.IsShown());

    // Any server message hides it, whether or not it answers the request.
    overlay.Show(false, true);
    Deliver("{\"ChangeAPRes\":{}}");
    EXPECT_FALSE(overlay.IsShown());
}

TEST_F(QNetMngHandlerTest, AFailingHandlerEndsItsMessageButTheOverlayStepStillRuns) {
    std::vector<std::string> order;
    std::vector<std::string> script;
    NetSettings::Get().networkCallback = [&](const std::string& n, const std::string&) { script.push_back(n); };
    // The exception ends the hand-out at this handler: b, next in the list, is skipped and so is
    // the network callback. Hiding the overlay and logging the exception text still happen.
    net().OpEvent("FetchMailRes", NetHandler(&order, "a", [&](const json&) {
                      order.push_back("a");
                      throw std::runtime_error("boom");
                  }),
                  false);
    net().OpEvent("FetchMailRes", NetHandler(&order, "b", [&](const json&) { order.push_back("b"); }), false);
    QWaitSerUIMng::Instance().Show(false, true);
    Deliver("{\"FetchMailRes\":{}}");
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_TRUE(script.empty());
    EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "boom"));

    // The exception does not leave Frame or stall the queue, so the next message gets its callback
    // as usual.
    Deliver("{\"OtherRes\":{}}");
    EXPECT_EQ(script, std::vector<std::string>{"OtherRes"});
}

}  // namespace
}  // namespace Velmora::Test
