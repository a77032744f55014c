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

void QEventSingleton::RunEvent(std::string_view name, const std::any& value) {
    auto it = dicObjEvent.find(name);
    if (it == dicObjEvent.end()) return;
    RunObjList(it->second, value);
}

void QEventSingleton::RunObjList(const std::vector<EventObjAction>& list, const std::any& value) {
    if (list.empty()) return;
    // Handlers added or removed meanwhile do not change this dispatch.
    // The callables only: copying whole handlers would copy their keys' names too.
    using Callable = std::shared_ptr<const EventObjAction::Function>;
    if (list.size() == 1) {
        const Callable only = list.front().Callable();
        if (only && *only) (*only)(value);
        return;
    }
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
// The battle states' names, made once: a battle raises one on every change of state. Null outside the list.
const std::string* BattleStateEventName(eBattleState state) {
    constexpr std::size_t n = std::size(kBattleStateNames);
    static const std::array<std::string, n> names = [] {
        std::array<std::string, n> out;
        for (std::size_t i = 0; i < n; ++i) out[i] = QEventSingleton::TranEventName(static_cast<eBattleState>(i));
        return out;
    }();
    const int i = static_cast<int>(state);
    return i >= 0 && static_cast<std::size_t>(i) < n ? &names[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

void QEventSingleton::ResEvent(eBattleState state, const EventObjAction& handler) {
    const std::string* name = BattleStateEventName(state);
    Instance().AddEvent(name ? *name : TranEventName(state), handler);
}

void QEventSingleton::RunEvent(eBattleState state, const std::any& value) {
    QEventSingleton& bus = Instance();
    const auto i = static_cast<std::size_t>(state);
    // A battle changes state many times: its list is looked up by name only until the name is there.
    if (i < kNamedBattleStates) {
        if (const std::vector<EventObjAction>* list = bus.battleStateLists_[i]) {
            bus.RunObjList(*list, value);
            return;
        }
    }
    const std::string* name = BattleStateEventName(state);
    if (!name) {
        bus.RunEvent(TranEventName(state), value);
        return;
    }
    auto it = bus.dicObjEvent.find(std::string_view(*name));
    if (it == bus.dicObjEvent.end()) return;
    bus.battleStateLists_[i] = &it->second;
    bus.RunObjList(it->second, value);
}

std::string QEventSingleton::TranEventName(ePlayerProperty property) {
    return "playerProper" + MemberOrNumber(kPlayerPropertyNames, static_cast<int>(property));
}

void QEventSingleton::ResEvent(ePlayerProperty property, const EventAction& handler) {
    Instance().AddEvent(TranEventName(property), handler);
}

void QEventSingleton::RemoveEvent(ePlayerProperty property, const EventAction& handler) {
    Instance().RemoveEvent(TranEventName(property), handler);
}

void QEventSingleton::RunEvent(ePlayerProperty property) { Instance().RunEvent(TranEventName(property)); }

}  // namespace Velmora
