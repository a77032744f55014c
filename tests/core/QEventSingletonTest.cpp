/*
 * Exercises an event bus that keeps two separate maps of handlers, one for callbacks without an
 * argument (EventAction) and one for callbacks that take a std::any (EventObjAction). Most tests
 * bind handlers, raise a name, and compare the order in which the handlers wrote into a shared
 * vector of strings; several also check the captured log. Names are given as plain text or
 * composed from an enum value by TranEventName, and both routes must reach the same list. Handlers
 * hold raw addresses of objects local to a test and are often left registered, so each test relies
 * on starting with an empty bus.
 */
#include "core/QEventSingleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreWorld.h"
#include "core/QEventName.h"
#include "engine/Object.h"

namespace Velmora {

// Stand-ins with the numbers the bus composes names from.
enum class eBattleState : int { LeftCtr = 5, BattleResult = 10 };
// Values not listed are reached by a cast: 13 still composes to a word, while 14 and -1 compose to
// their number.
enum class ePlayerProperty : int { Hp = 1, Food = 5, Gold = 6 };

namespace {

// Screens that share one calls vector show the order in which they ran. Handlers keep the screen's
// plain address, so a Screen must outlive every raise that can still reach it.
struct Screen {
    std::vector<std::string>* calls;
    std::string name;
    int hits = 0;
    void OnDiamond() {
        ++hits;
        calls->push_back(name);
    }
    // The any_cast needs exactly an int; a raise with another type would throw std::bad_any_cast
    // out of the dispatch.
    void OnValue(const std::any& v) { calls->push_back(name + ":" + std::to_string(std::any_cast<int>(v))); }
    // Records nothing before it throws, so a failing screen leaves no entry in calls.
    void Throw() { throw std::runtime_error("boom"); }
    // Builds a new handler from the same object and method, which is enough to match the
    // registered one. The name "e" is fixed here, so the removal takes effect only for a
    // registration under "e".
    void RemoveSelf() {
        calls->push_back(name);
        QEventSingleton::Instance().RemoveEvent("e", EventAction::Bind(this, &Screen::RemoveSelf));
    }
    // Appends one more OnDiamond on each run, so the list under "e" grows with every raise that
    // reaches this method.
    void AddOther() {
        calls->push_back(name);
        QEventSingleton::Instance().AddEvent("e", EventAction::Bind(this, &Screen::OnDiamond));
    }
};

// GoogleTest builds a new fixture object for each test, so calls starts empty every time.
class QEventSingletonTest : public CoreTest::CoreWorld {
protected:
    // Fetched anew on each use rather than stored, because one test destroys the bus's game object
    // and then needs the bus that takes its place.
    QEventSingleton& bus() { return QEventSingleton::Instance(); }
    std::vector<std::string> calls;
};

TEST_F(QEventSingletonTest, RunBeforeAnyRegistrationWarnsThenAnEmptiedListIsSilent) {
    bus().RunEvent(QEventName::DiamondUpdate);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "没有注册过事件：DiamondUpdate,不能运行"));

    Screen s{&calls, "shop"};
    bus().AddEvent(QEventName::DiamondUpdate, EventAction::Bind(&s, &Screen::OnDiamond));
    bus().RemoveEvent(QEventName::DiamondUpdate, EventAction::Bind(&s, &Screen::OnDiamond));
    // Drops the warning from the first raise, so the zero count below speaks only for the raise
    // after the removal. An emptied list is thus told apart from a name that was never registered.
    log.Clear();
    bus().RunEvent(QEventName::DiamondUpdate);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Debug), 0u);
}

TEST_F(QEventSingletonTest, HandlersRunInOrderAndDuplicatesRunTwice) {
    Screen a{&calls, "a"}, b{&calls, "b"};
    bus().AddEvent("e", EventAction::Bind(&a, &Screen::OnDiamond));
    bus().AddEvent("e", EventAction::Bind(&b, &Screen::OnDiamond));
    bus().AddEvent("e", EventAction::Bind(&a, &Screen::OnDiamond));
    bus().RunEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    // One removal takes the last matching registration only.
    bus().RemoveEvent("e", EventAction::Bind(&a, &Screen::OnDiamond));
    calls.clear();
    bus().RunEvent("e");
    // Removing the last match from a, b, a leaves a, b. Had the first match gone, the result would
    // be b, a, so the order shows which one was taken.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(QEventSingletonTest, RemovalMessagesAndUnknownHandlers) {
    Screen a{&calls, "a"}, b{&calls, "b"};
    // Removing under an unknown name is logged as an error, whereas raising one is only a warning.
    bus().RemoveEvent("never", EventAction::Bind(&a, &Screen::OnDiamond));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有注册过事件：never,不能移除"));
    log.Clear();
    bus().RemoveTheEventAllAction("never2");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有注册过事件：never2,不能移除"));

    bus().AddEvent("e", EventAction::Bind(&a, &Screen::OnDiamond));
    log.Clear();
    // A handler never added under an existing name: nothing changes, nothing is logged.
    bus().RemoveEvent("e", EventAction::Bind(&b, &Screen::OnDiamond));
    // Same object but another method: a match needs both to agree, so a's OnDiamond stays and
    // still runs below.
    bus().RemoveEvent("e", EventAction::Bind(&a, &Screen::RemoveSelf));
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Debug), 0u);
    bus().RunEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    bus().RemoveTheEventAllAction("e");
    calls.clear();
    bus().RunEvent("e");
    EXPECT_TRUE(calls.empty());
}

TEST_F(QEventSingletonTest, GetEventNeedsAFilledList) {
    Screen a{&calls, "a"};
    EXPECT_EQ(bus().GetEvent("e"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有注册过事件：e,不能运行"));
    bus().AddEvent("e", EventAction::Bind(&a, &Screen::OnDiamond));
    const auto* list = bus().GetEvent("e");
    // A null list must end the test here, since the next line dereferences it; EXPECT_NE would
    // carry on.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 1u);
    bus().RemoveEvent("e", EventAction::Bind(&a, &Screen::OnDiamond));
    log.Clear();
    // An emptied list counts as no list for GetEvent, which returns null and logs an error,
    // although RunEvent passes over the same state in silence.
    EXPECT_EQ(bus().GetEvent("e"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "没有注册过事件：e,不能运行"));
}

TEST_F(QEventSingletonTest, DispatchUsesTheListAsItStoodWhenItBegan) {
    Screen self{&calls, "self"}, adder{&calls, "adder"};
    bus().AddEvent("e", EventAction::Bind(&self, &Screen::RemoveSelf));
    bus().AddEvent("e", EventAction::Bind(&adder, &Screen::AddOther));
    bus().RunEvent("e");
    // The self-removing handler ran; the handler added during the dispatch did not.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder"}));
    calls.clear();
    bus().RunEvent("e");
    // The list now holds adder's AddOther and the OnDiamond it added, and both record "adder".
    // This raise appends a second OnDiamond, which has to wait for the next one; otherwise there
    // would be three entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder"}));
}

TEST_F(QEventSingletonTest, SelfRemovalRegisteredTwiceStillRunsNextTime) {
    Screen self{&calls, "self"};
    bus().AddEvent("e", EventAction::Bind(&self, &Screen::RemoveSelf));
    bus().AddEvent("e", EventAction::Bind(&self, &Screen::RemoveSelf));
    bus().RunEvent("e");
    // Both registrations run from the list as it stood, and each run removes one of them. Two
    // minus two leaves an empty list, so the next raise records nothing.
    EXPECT_EQ(calls.size(), 2u);
    calls.clear();
    bus().RunEvent("e");
    EXPECT_TRUE(calls.empty());
}

TEST_F(QEventSingletonTest, AFailingHandlerEndsTheDispatchAndReachesTheCaller) {
    Screen a{&calls, "a"}, t{&calls, "t"}, b{&calls, "b"};
    bus().AddEvent("e", EventAction::Bind(&a, &Screen::OnDiamond));
    bus().AddEvent("e", EventAction::Bind(&t, &Screen::Throw));
    bus().AddEvent("e", EventAction::Bind(&b, &Screen::OnDiamond));
    // The exception passes through RunEvent to its caller. The handler b stands after the failing
    // one and is not reached, which leaves a single entry from a.
    EXPECT_THROW(bus().RunEvent("e"), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// Raises the event from Update, so the handler's exception comes up through the engine's frame
// instead of through the test body.
class Raiser : public Engine::Behaviour {
public:
    void Update() override { QEventSingleton::Instance().RunEvent("e"); }
};

TEST_F(QEventSingletonTest, AFailureRaisedInsideAFrameIsLoggedAndTheFrameGoesOn) {
    Screen t{&calls, "t"};
    bus().AddEvent("e", EventAction::Bind(&t, &Screen::Throw));
    Engine::GameObject::Create("raiser")->AddComponent<Raiser>();
    EXPECT_NO_THROW(Step(2));
    // At least two errors for Step(2) show that the component was updated again after its first
    // failure.
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "boom"));
}

class Panel : public Engine::Behaviour {
public:
    // Static, so the count can still be read once the panel itself has been destroyed.
    static inline int hits = 0;
    void OnDiamond() { ++hits; }
};

TEST_F(QEventSingletonTest, ADestroyedPanelThatNeverRemovedItsHandlerIsSkipped) {
    // The static count outlives a test, so it is reset here for the case where the test runs more
    // than once in a process.
    Panel::hits = 0;
    Panel* panel = Engine::GameObject::Create("panel")->AddComponent<Panel>();
    bus().AddEvent("e", EventAction::Bind(panel, &Panel::OnDiamond));
    bus().RunEvent("e");
    EXPECT_EQ(Panel::hits, 1);
    Engine::DestroyImmediate(panel->gameObject());
    // The registration is still in the list, but its target is gone. The handler has to notice
    // that and not call through the old pointer, so the count stays at 1.
    bus().RunEvent("e");
    EXPECT_EQ(Panel::hits, 1);
}

TEST_F(QEventSingletonTest, OneValueMap) {
    Screen a{&calls, "a"};
    bus().RunEvent("nobody", std::any(3));
    bus().RemoveEvent("nobody", EventObjAction::Bind(&a, &Screen::OnValue));
    // The one-value map stays silent for unknown names, both on a raise and on a removal, unlike
    // the map without an argument.
    EXPECT_EQ(log.CountAtLeast(Engine::LogLevel::Debug), 0u);

    bus().AddEvent("v", EventObjAction::Bind(&a, &Screen::OnValue));
    bus().RunEvent("v", std::any(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7"}));
    // The two maps are separate.
    bus().RunEvent("v");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "没有注册过事件：v,不能运行"));
    bus().RemoveEvent("v", EventObjAction::Bind(&a, &Screen::OnValue));
    calls.clear();
    bus().RunEvent("v", std::any(8));
    EXPECT_TRUE(calls.empty());
}

// Moved to the end: added when missing, taken from the middle, left where it stands last, and a handler the
// same by identity with another callable takes the last one's place.
TEST_F(QEventSingletonTest, AOneValueHandlerMovedToTheEnd) {
    Screen a{&calls, "a"};
    Screen b{&calls, "b"};
    // Make takes its identity from the object and the text key. Both handlers use &a and "move",
    // so the bus treats them as the same handler although their callables differ.
    const EventObjAction first = EventObjAction::Make(&a, "move", [this](const std::any&) { calls.push_back("first"); });
    const EventObjAction other = EventObjAction::Make(&a, "move", [this](const std::any&) { calls.push_back("other"); });
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    };
    // The rows build on each other: every step acts on the list the previous one left, so their
    // order matters.
    const Step steps[] = {
        {"added", [&] { bus().MoveEventToEnd("v", first); }, {"first"}},
        {"another after it", [&] { bus().AddEvent("v", EventObjAction::Bind(&b, &Screen::OnValue)); }, {"first", "b:1"}},
        {"moved from the middle", [&] { bus().MoveEventToEnd("v", first); }, {"b:1", "first"}},
        {"left where it stands", [&] { bus().MoveEventToEnd("v", first); }, {"b:1", "first"}},
        {"its callable replaced", [&] { bus().MoveEventToEnd("v", other); }, {"b:1", "other"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Cleared on each pass, so the comparison covers only the raise with 1, for which b
        // records "b:1".
        calls.clear();
        bus().RunEvent("v", std::any(1));
        EXPECT_EQ(calls, step.calls);
    }
}

TEST_F(QEventSingletonTest, OneValueDispatchesNestAndEachUsesItsOwnList) {
    std::vector<std::string> order;
    // Makes a handler whose key is also the text it records. Two made with the same name therefore
    // share an identity, yet AddEvent keeps both.
    auto on = [&](const char* name) { return EventObjAction::Make(&order, name, [&order, name](const std::any& v) {
                                          order.push_back(std::string(name) + ":" + std::to_string(std::any_cast<int>(v)));
                                      }); };
    bus().AddEvent("inner", on("i1"));
    bus().AddEvent("inner", on("i2"));
    // The outer list: a handler that raises the inner event and the outer one again (once), removes
    // itself and adds a handler; the handlers after it still run from the list as it stood.
    int depth = 0;
    // Trace for the raise with 1: raiser records 1 and raises inner with 10, then raises outer
    // with 2, which records raiser:2, raises inner with 20, swaps raiser for late and runs o2:2.
    // Back in the first dispatch the removal finds nothing left to take, a second late is added,
    // and o2:1 runs from the older list.
    bus().AddEvent("outer", EventObjAction::Make(&order, "raiser", [&](const std::any& v) {
        order.push_back("raiser:" + std::to_string(std::any_cast<int>(v)));
        bus().RunEvent("inner", std::any(std::any_cast<int>(v) * 10));
        // The counter lets only the first run nest; without it the handler would raise its own
        // event without end.
        if (depth++ == 0) bus().RunEvent("outer", std::any(2));
        // A null callable is enough here, since removal compares the object and the key and not
        // the code to run.
        bus().RemoveEvent("outer", EventObjAction::Make(&order, "raiser", nullptr));
        bus().AddEvent("outer", on("late"));
    }));
    bus().AddEvent("outer", on("o2"));
    bus().RunEvent("outer", std::any(1));
    EXPECT_EQ(order, (std::vector<std::string>{"raiser:1", "i1:10", "i2:10", "raiser:2", "i1:20", "i2:20", "o2:2",
                                               "o2:1"}));
    order.clear();
    bus().RunEvent("outer", std::any(3));
    // Raiser is gone and late was added once by each of the two outer dispatches, hence late:3
    // twice.
    EXPECT_EQ(order, (std::vector<std::string>{"o2:3", "late:3", "late:3"}));
}

TEST_F(QEventSingletonTest, ALoneOneValueHandlerRemovingItselfKeepsItsCapturesUntilItReturns) {
    // The handler is the list's only one, by name and as a battle state's list: it removes itself, then
    // still reads what it holds; its captures go when the dispatch returns, not before.
    for (const bool byState : {false, true}) {
        SCOPED_TRACE(byState ? "battle state" : "plain name");
        const std::string name = byState ? QEventSingleton::TranEventName(eBattleState::LeftCtr) : "lone";
        auto token = std::make_shared<std::string>("kept");
        std::vector<std::string> seen;
        long heldAfterRemoval = 0;
        // The token and the name are captured by value, so they live inside the callable. Reading
        // them after RemoveEvent is valid only because the bus keeps the running callable alive
        // until the dispatch is over.
        bus().AddEvent(name, EventObjAction::Make(&seen, "lone", [&, token, name](const std::any& v) {
            bus().RemoveEvent(name, EventObjAction::Make(&seen, "lone", nullptr));
            heldAfterRemoval = token.use_count();
            seen.push_back(*token + ":" + std::to_string(std::any_cast<int>(v)));
        }));
        // The weak pointer must be taken before the reset. After it, the capture in the registered
        // handler is the only owner of the string.
        std::weak_ptr<std::string> watch = token;
        token.reset();
        if (byState) QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(4));
        else bus().RunEvent(name, std::any(4));
        EXPECT_EQ(seen, (std::vector<std::string>{"kept:4"}));
        // The one owner is the capture of the handler that was still running, so removal had not
        // yet destroyed it. The expired watch below shows that it was released by the time
        // RunEvent had returned.
        EXPECT_EQ(heldAfterRemoval, 1);
        EXPECT_TRUE(watch.expired());
        if (byState) QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(5));
        else bus().RunEvent(name, std::any(5));
        EXPECT_EQ(seen.size(), 1u);
    }
}

TEST_F(QEventSingletonTest, AOneValueHandlerThatFailsLeavesTheBusWhole) {
    std::vector<std::string> order;
    bus().AddEvent("v", EventObjAction::Make(&order, "a", [&order](const std::any&) { order.push_back("a"); }));
    bus().AddEvent("v", EventObjAction::Make(&order, "t", [](const std::any&) { throw std::runtime_error("boom"); }));
    bus().AddEvent("v", EventObjAction::Make(&order, "b", [&order](const std::any&) { order.push_back("b"); }));
    EXPECT_THROW(bus().RunEvent("v", std::any(1)), std::runtime_error);
    // The throw must leave the list usable. The first raise records a and stops at t; with t
    // removed, the second records a and b, giving a, a, b in total.
    bus().RemoveEvent("v", EventObjAction::Make(&order, "t", nullptr));
    bus().RunEvent("v", std::any(1));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(QEventSingletonTest, HandlerIdentity) {
    Screen a{&calls, "a"}, b{&calls, "b"};
    EXPECT_TRUE(EventAction::Bind(&a, &Screen::OnDiamond).SameAs(EventAction::Bind(&a, &Screen::OnDiamond)));
    EXPECT_FALSE(EventAction::Bind(&a, &Screen::OnDiamond).SameAs(EventAction::Bind(&b, &Screen::OnDiamond)));
    EXPECT_FALSE(EventAction::Bind(&a, &Screen::OnDiamond).SameAs(EventAction::Bind(&a, &Screen::Throw)));
    int n = 0;
    bus().AddEvent("e", EventAction::Make(&a, "count", [&n] { ++n; }));
    bus().RunEvent("e");
    // Another lambda with the same object and key removes the counting one. If the callables were
    // compared, the handler would stay and n would reach 2.
    bus().RemoveEvent("e", EventAction::Make(&a, "count", [] {}));
    bus().RunEvent("e");
    EXPECT_EQ(n, 1);
}

// Takes the value it is raised with, to see that the very object reaches it.
struct ValueTaker {
    // Mutable so that the const method can record too. The address is only compared, not read
    // through.
    mutable const std::any* seen = nullptr;
    mutable int hits = 0;
    void Take(const std::any& v) { seen = &v, ++hits; }
    void TakeConst(const std::any& v) const { seen = &v, ++hits; }
};
// Holds a ValueTaker so that the test can read an engine target and a plain one through the same
// reference.
class ValuePanel : public Engine::Behaviour {
public:
    ValueTaker taker;
    void Take(const std::any& v) { taker.Take(v); }
    void TakeConst(const std::any& v) const { taker.TakeConst(v); }
};

TEST_F(QEventSingletonTest, ABoundMethodGetsTheRaisedValueItselfAndItsCopiesShareOneCallable) {
    struct Case {
        const char* name;
        bool engineObject;
        bool constMethod;
    };
    for (const Case c : {Case{"plain", false, false}, Case{"plain const", false, true}, Case{"engine", true, false},
                         Case{"engine const", true, true}}) {
        SCOPED_TRACE(c.name);
        ValueTaker plain;
        ValuePanel* panel = c.engineObject ? Engine::GameObject::Create("panel")->AddComponent<ValuePanel>() : nullptr;
        const ValueTaker& taker = panel ? panel->taker : plain;
        EventObjAction h;
        if (panel) h = c.constMethod ? EventObjAction::Bind(static_cast<const ValuePanel*>(panel), &ValuePanel::TakeConst)
                                     : EventObjAction::Bind(panel, &ValuePanel::Take);
        else h = c.constMethod ? EventObjAction::Bind(static_cast<const ValueTaker*>(&plain), &ValueTaker::TakeConst)
                               : EventObjAction::Bind(&plain, &ValueTaker::Take);
        EventObjAction copy = h;
        EXPECT_EQ(h.Callable().get(), copy.Callable().get());
        // The two owners are h and copy: copying a handler shares its callable. Callable() must
        // also hand out a reference, as a returned copy of the pointer would make the count 3.
        EXPECT_EQ(h.Callable().use_count(), 2);
        bus().AddEvent("bound", copy);
        const std::any value(9);
        bus().RunEvent("bound", value);
        // Equal addresses show that the handler got the caller's own std::any and not a copy of
        // it.
        EXPECT_EQ(taker.seen, &value);
        EXPECT_EQ(taker.hits, 1);
        // Held alone, the callable still calls its target after the handlers went.
        std::shared_ptr<const EventObjAction::Function> held = h.Callable();
        bus().RemoveEvent("bound", h);
        h = EventObjAction();
        copy = EventObjAction();
        // The registration, h and copy have all let go, so held is the last owner. A share kept
        // anywhere in the bus would raise this count.
        EXPECT_EQ(held.use_count(), 1);
        (*held)(value);
        EXPECT_EQ(taker.hits, 2);
        // The reference taker points into the panel, so nothing is read through it after the
        // destruction. The last call only has to return without touching its target.
        if (panel) {
            Engine::DestroyImmediate(panel->gameObject());
            (*held)(value);  // a destroyed target is skipped
        }
    }
}

TEST_F(QEventSingletonTest, ABoundMethodMadeWhereAnotherWentCallsItsOwnTarget) {
    // Each handler goes before the next is made, so each may take the storage the last one left.
    for (int i = 0; i < 4; ++i) {
        Screen s{&calls, "s" + std::to_string(i)};
        bus().AddEvent("again", EventAction::Bind(&s, &Screen::OnDiamond));
        bus().RunEvent("again");
        // Needed on each pass, because s dies at the end of the loop body and a registration left
        // behind would point at a dead screen.
        bus().RemoveEvent("again", EventAction::Bind(&s, &Screen::OnDiamond));
        EXPECT_EQ(s.hits, 1);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"s0", "s1", "s2", "s3"}));
}

TEST_F(QEventSingletonTest, ComposedNames) {
    EXPECT_EQ(QEventSingleton::TranEventName(ePlayerProperty::Gold), "playerProperGold");
    EXPECT_EQ(QEventSingleton::TranEventName(ePlayerProperty::Food), "playerProperFood");
    EXPECT_EQ(QEventSingleton::TranEventName(static_cast<ePlayerProperty>(14)), "playerProper14");
    EXPECT_EQ(QEventSingleton::TranEventName(eBattleState::LeftCtr), "dreamBattlingLeftCtr");
    EXPECT_EQ(QEventSingleton::TranEventName(eBattleState::BattleResult), "dreamBattlingBattleResult");
    EXPECT_EQ(QEventSingleton::TranEventName(static_cast<eBattleState>(15)), "dreamBattling15");

    Screen a{&calls, "a"};
    QEventSingleton::ResEvent(ePlayerProperty::Hp, EventAction::Bind(&a, &Screen::OnDiamond));
    QEventSingleton::RunEvent(ePlayerProperty::Hp);
    bus().RunEvent("playerProperHp");
    QEventSingleton::RemoveEvent(ePlayerProperty::Hp, EventAction::Bind(&a, &Screen::OnDiamond));
    QEventSingleton::RunEvent(ePlayerProperty::Hp);
    // One raise by property and one by the composed text make 2; the raise after the removal adds
    // nothing.
    EXPECT_EQ(a.hits, 2);

    QEventSingleton::ResEvent(eBattleState::LeftCtr, EventObjAction::Bind(&a, &Screen::OnValue));
    QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(1));
    EXPECT_EQ(calls.back(), "a:1");
    bus().RunEvent("dreamBattlingLeftCtr", std::any(2));
    EXPECT_EQ(calls.back(), "a:2");
    // A state outside the named ones goes by its number, both ways.
    Screen b{&calls, "b"};
    QEventSingleton::ResEvent(static_cast<eBattleState>(15), EventObjAction::Bind(&b, &Screen::OnValue));
    bus().RunEvent("dreamBattling15", std::any(3));
    EXPECT_EQ(calls.back(), "b:3");
    QEventSingleton::RunEvent(static_cast<eBattleState>(15), std::any(4));
    EXPECT_EQ(calls.back(), "b:4");
    // The event's text is not the same as its constant's name. Wrapping the expected text in
    // std::string compares characters, not pointers.
    EXPECT_EQ(QEventName::createPlayer, std::string("creatHero"));
}

TEST_F(QEventSingletonTest, APlayerPropertyIsAddedRaisedAndRemovedUnderItsComposedName) {
    // The named ones (first, inner, last) and numbers outside the list, both ways round.
    for (const int p : {0, 1, 6, 13, 14, -1, 99}) {
        const auto property = static_cast<ePlayerProperty>(p);
        const std::string name = QEventSingleton::TranEventName(property);
        SCOPED_TRACE(name);
        Screen a{&calls, name};
        QEventSingleton::ResEvent(property, EventAction::Bind(&a, &Screen::OnDiamond));
        QEventSingleton::RunEvent(property);
        bus().RunEvent(name);
        EXPECT_EQ(a.hits, 2);
        bus().RemoveEvent(name, EventAction::Bind(&a, &Screen::OnDiamond));
        // The handler was just removed by its text, so it is added again to try removal by
        // property on its own. That removal also keeps the dying screen out of the bus.
        QEventSingleton::ResEvent(property, EventAction::Bind(&a, &Screen::OnDiamond));
        QEventSingleton::RemoveEvent(property, EventAction::Bind(&a, &Screen::OnDiamond));
        QEventSingleton::RunEvent(property);
        EXPECT_EQ(a.hits, 2);
    }
    EXPECT_EQ(QEventSingleton::TranEventName(static_cast<ePlayerProperty>(13)), "playerProperSkillAwakenLevel");
    EXPECT_EQ(QEventSingleton::TranEventName(static_cast<ePlayerProperty>(-1)), "playerProper-1");
}

TEST_F(QEventSingletonTest, ABattleStateReachesTheHandlersOfItsNameAsTheyComeAndGo) {
    Screen a{&calls, "a"}, b{&calls, "b"};
    // Raised before the name has any list, then added by its plain name: the next raise finds it.
    QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(1));
    bus().AddEvent("dreamBattlingLeftCtr", EventObjAction::Bind(&a, &Screen::OnValue));
    QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(2));
    QEventSingleton::ResEvent(eBattleState::LeftCtr, EventObjAction::Bind(&b, &Screen::OnValue));
    QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(3));
    bus().RemoveEvent("dreamBattlingLeftCtr", EventObjAction::Bind(&a, &Screen::OnValue));
    QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(4));
    // Another state keeps to its own list.
    QEventSingleton::RunEvent(eBattleState::BattleResult, std::any(5));
    // Raise 1 finds no handler, 2 reaches a, 3 reaches a and b, 4 reaches b alone, and 5 belongs
    // to another state.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "a:3", "b:3", "b:4"}));

    // A new bus knows none of the last one's lists.
    Engine::DestroyImmediate(bus().gameObject());
    calls.clear();
    // The handler b was still registered on the destroyed bus, so an empty result shows that the
    // raise looked in the new bus's lists.
    QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(6));
    EXPECT_TRUE(calls.empty());
    QEventSingleton::ResEvent(eBattleState::LeftCtr, EventObjAction::Bind(&a, &Screen::OnValue));
    QEventSingleton::RunEvent(eBattleState::LeftCtr, std::any(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7"}));
}

}  // namespace
}  // namespace Velmora
