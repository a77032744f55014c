#include "core/QEventSingleton.h"

#include <array>
#include <deque>
#include <iterator>

#include "core/CoreText.h"
#include "engine/Log.h"

namespace Velmora {

namespace {

constexpr const char* kBattleStateNames[] = {
    "None", "InitBattle", "LeftBattleStart", "RightBattleStart", "LeftStartRound", "LeftCtr", "LeftEndRound",
    "RightStartRound", "RightCtr", "RightEndRound", "BattleResult", "ExitBattle", "StartRevive", "LeftReviving",
    "Escaping"};
constexpr const char* kPlayerPropertyNames[] = {
    "None", "Hp", "Ap", "Atk", "Def", "Food", "Gold", "Mp", "SkillLevel", "CardLevel", "DamageBonus",
    "DamageReduction", "CardAwakenLevel", "SkillAwakenLevel"};

static_assert(std::size(kBattleStateNames) == QEventSingleton::kNamedBattleStates);

template <std::size_t N>
std::string MemberOrNumber(const char* const (&names)[N], int value) {
    if (value >= 0 && static_cast<std::size_t>(value) < N) return names[value];
    return std::to_string(value);
}

std::string Message(std::string_view name, const char* tail) {
    return CoreText::GetText("没有注册过事件：") + std::string(name) + CoreText::GetText(tail);
}

template <class H>
void RemoveLast(std::vector<H>& list, const H& handler) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->SameAs(handler)) {
            list.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace

void QEventSingleton::AddEvent(std::string_view name, const EventAction& handler) {
    auto it = dicNoParEvent.find(name);
    if (it == dicNoParEvent.end()) it = dicNoParEvent.emplace(std::string(name), std::vector<EventAction>{}).first;
    it->second.push_back(handler);
}

void QEventSingleton::RemoveEvent(std::string_view name, const EventAction& handler) {
    auto it = dicNoParEvent.find(name);
    if (it == dicNoParEvent.end()) {
        Engine::Log::Error(Message(name, ",不能移除"));
        return;
    }
    RemoveLast(it->second, handler);
}

void QEventSingleton::RemoveTheEventAllAction(std::string_view name) {
    auto it = dicNoParEvent.find(name);
    if (it == dicNoParEvent.end()) {
        Engine::Log::Error(Message(name, ",不能移除"));
        return;
    }
    it->second.clear();
}

void QEventSingleton::RunEvent(std::string_view name) {
    auto it = dicNoParEvent.find(name);
    if (it == dicNoParEvent.end()) {
        Engine::Log::Warning(Message(name, ",不能运行"));
        return;
    }
    if (it->second.size() == 1) {
        const std::shared_ptr<const EventAction::Function> only = it->second.front().Callable();
        if (only && *only) (*only)();
        return;
    }
    std::vector<std::shared_ptr<const EventAction::Function>> snapshot;
    snapshot.reserve(it->second.size());
    for (const auto& handler : it->second) snapshot.push_back(handler.Callable());
    for (const auto& fn : snapshot)
        if (fn && *fn) (*fn)();
}

const std::vector<EventAction>* QEventSingleton::GetEvent(std::string_view name) {
    auto it = dicNoParEvent.find(name);
    if (it == dicNoParEvent.end() || it->second.empty()) {
        Engine::Log::Error(Message(name, ",不能运行"));
        return nullptr;
    }
    return &it->second;
}

void QEventSingleton::AddEvent(std::string_view name, const EventObjAction& handler) {
    auto it = dicObjEvent.find(name);
    if (it == dicObjEvent.end()) it = dicObjEvent.emplace(std::string(name), std::vector<EventObjAction>{}).first;
    it->second.push_back(handler);
}

void QEventSingleton::RemoveEvent(std::string_view name, const EventObjAction& handler) {
    auto it = dicObjEvent.find(name);
    if (it == dicObjEvent.end()) return;
    RemoveLast(it->second, handler);
}

void QEventSingleton::MoveEventToEnd(std::string_view name, const EventObjAction& handler) {
    auto it = dicObjEvent.find(name);
    // The same handler with the same callable last: the removal and the add would leave the list as it is.
    if (it != dicObjEvent.end() && !it->second.empty() && it->second.back().SameAs(handler) &&
        it->second.back().Callable() == handler.Callable())
        return;
    RemoveEvent(name, handler);
    AddEvent(name, handler);
}

void QEventSingleton::RunEvent(std::string_view name, const std::any& value) {
    auto it = dicObjEvent.find(name);
    if (it == dicObjEvent.end()) return;
    RunObjList(it->second, value);
}

void QEventSingleton::RunObjList(const std::vector<EventObjAction>& list, const std::any& value) {
    // Handlers added or removed meanwhile do not change this dispatch.
    // The callables only: copying whole handlers would copy their keys' names too.
    // One handler, the usual list, is called here, holding only its callable; longer and empty lists go
    // to the out-of-line walk, so this path keeps few registers.
    if (list.size() != 1) [[unlikely]] {
        RunObjListMany(list, value);
        return;
    }
    const std::shared_ptr<const EventObjAction::Function> only = list.front().Callable();
    if (only && *only) (*only)(value);
}

void QEventSingleton::RunObjListMany(const std::vector<EventObjAction>& list, const std::any& value) {
    if (list.empty()) return;
    using Callable = std::shared_ptr<const EventObjAction::Function>;
    // The snapshot lives in a list kept per nesting depth, so a dispatch allocates only the first time.
    static std::deque<std::vector<Callable>> snapshots;  // stable places while nested ones are added
    static size_t depth = 0;
    if (snapshots.size() <= depth) snapshots.emplace_back();
    struct Level {
        size_t& depth;
        std::vector<Callable>* list;
        ~Level() {
            list->clear();
            --depth;
        }
    } level{depth, &snapshots[depth]};
    ++depth;
    for (const auto& handler : list) level.list->push_back(handler.Callable());
    for (const Callable& fn : *level.list)
        if (fn && *fn) (*fn)(value);
}

std::string QEventSingleton::TranEventName(eBattleState state) {
    return "dreamBattling" + MemberOrNumber(kBattleStateNames, static_cast<int>(state));
}

namespace {
// The event names of an enum's named values, made once (a battle raises a state's on every change of state,
// a run a property's on every change of a hero's numbers). Null outside the list.
template <class E, std::size_t N>
const std::string* EventNameOnce(E value, const char* const (&)[N]) {
    static const std::array<std::string, N> names = [] {
        std::array<std::string, N> out;
        for (std::size_t i = 0; i < N; ++i) out[i] = QEventSingleton::TranEventName(static_cast<E>(i));
        return out;
    }();
    const int i = static_cast<int>(value);
    return i >= 0 && static_cast<std::size_t>(i) < N ? &names[static_cast<std::size_t>(i)] : nullptr;
}
const std::string* BattleStateEventName(eBattleState state) { return EventNameOnce(state, kBattleStateNames); }
}  // namespace

void QEventSingleton::ResEvent(eBattleState state, const EventObjAction& handler) {
    const std::string* name = BattleStateEventName(state);
    Instance().AddEvent(name ? *name : TranEventName(state), handler);
}

void QEventSingleton::RunEvent(eBattleState state, const std::any& value) {
    QEventSingleton& bus = Instance();
    const auto i = static_cast<std::size_t>(state);
    // A battle changes state many times: its list is looked up by name only until the name is there. The
    // known list goes straight on to the dispatch; the first look-up, and a state without a name, are
    // done out of line.
    if (i < kNamedBattleStates) [[likely]] {
        if (const std::vector<EventObjAction>* list = bus.battleStateLists_[i]) [[likely]] {
            bus.RunObjList(*list, value);
            return;
        }
    }
    bus.RunStateByName(state, value);
}

void QEventSingleton::RunStateByName(eBattleState state, const std::any& value) {
    const std::string* name = BattleStateEventName(state);
    if (!name) {
        RunEvent(TranEventName(state), value);
        return;
    }
    auto it = dicObjEvent.find(std::string_view(*name));
    if (it == dicObjEvent.end()) return;
    battleStateLists_[static_cast<std::size_t>(state)] = &it->second;
    RunObjList(it->second, value);
}

std::string QEventSingleton::TranEventName(ePlayerProperty property) {
    return "playerProper" + MemberOrNumber(kPlayerPropertyNames, static_cast<int>(property));
}

namespace {
const std::string* PlayerPropertyEventName(ePlayerProperty property) {
    return EventNameOnce(property, kPlayerPropertyNames);
}
}  // namespace

void QEventSingleton::ResEvent(ePlayerProperty property, const EventAction& handler) {
    if (const std::string* name = PlayerPropertyEventName(property)) Instance().AddEvent(*name, handler);
    else Instance().AddEvent(TranEventName(property), handler);
}

void QEventSingleton::RemoveEvent(ePlayerProperty property, const EventAction& handler) {
    if (const std::string* name = PlayerPropertyEventName(property)) Instance().RemoveEvent(*name, handler);
    else Instance().RemoveEvent(TranEventName(property), handler);
}

void QEventSingleton::RunEvent(ePlayerProperty property) {
    if (const std::string* name = PlayerPropertyEventName(property)) Instance().RunEvent(*name);
    else Instance().RunEvent(TranEventName(property));
}

}  // namespace Velmora
