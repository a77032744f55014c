#pragma once
// The result record of one action in battle (one played card, one skill use, one batch of run-wide
// effects): every power of the action writes into it, and the screen reads it to show the numbers.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/InlineList.h"
#include "core/PlatformDict.h"
#include "templates/CardEnums.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleActorCtr;  // a battle side (battle folder)
class JsonCardModel;
struct TriggerInfo;    // one reaction already fired in this chain (battle folder)

// A small table walked in insertion order (no entry is ever taken out). The first N entries live in
// the table itself, so the few a result gets cost no allocation; that room is built entry by entry, as
// a record is made for every action and most of its room is never used.
template <class K, class V, size_t N>
class InsertionTable {
public:
    using value_type = std::pair<K, V>;

    InsertionTable() : data_(Own()) {}
    InsertionTable(const InsertionTable& o) : data_(Own()) { AppendAll(o); }
    InsertionTable& operator=(const InsertionTable& o) {
        if (this != &o) {
            Reset();
            AppendAll(o);
        }
        return *this;
    }
    ~InsertionTable() { Reset(); }

    V& operator[](K key) {
        if (V* v = Find(key)) return *v;
        return Append(key);
    }
    V* Find(K key) {
        for (value_type& e : *this)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(K key) const {
        for (const value_type& e : *this)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    size_t Count() const { return count_; }
    value_type* begin() { return data_; }
    value_type* end() { return data_ + count_; }
    const value_type* begin() const { return data_; }
    const value_type* end() const { return data_ + count_; }

private:
    value_type* Own() { return std::launder(reinterpret_cast<value_type*>(own_)); }
    const value_type* Own() const { return std::launder(reinterpret_cast<const value_type*>(own_)); }
    // The room in the table is the common case: kept apart from the spill so it needs no frame.
    V& Append(K key) {
        if (!spilled_ && count_ < N) [[likely]] {
            value_type* e = ::new (static_cast<void*>(Own() + count_))
                value_type(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
            ++count_;
            return e->second;
        }
        return AppendSpilled(key);
    }
    [[gnu::noinline]] V& AppendSpilled(K key) {
        if (!spilled_) {
            more_.reserve(count_ + 1);
            for (size_t i = 0; i < count_; ++i) more_.push_back(std::move(Own()[i]));
            std::destroy_n(Own(), count_);
            spilled_ = true;
        }
        more_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
        data_ = more_.data();
        ++count_;
        return more_.back().second;
    }
    void AppendAll(const InsertionTable& o) {
        for (const value_type& e : o) Append(e.first) = e.second;
    }
    void Reset() {
        if (!spilled_) std::destroy_n(Own(), count_);
        more_.clear();
        count_ = 0;
        spilled_ = false;
        data_ = Own();
    }

    alignas(value_type) unsigned char own_[N * sizeof(value_type)];
    // The entries: the room above until the table spills, then the list (set again whenever it may move).
    value_type* data_;
    size_t count_ = 0;
    bool spilled_ = false;
    std::vector<value_type> more_;
};

namespace ResultStates {
// The names with a bit of their own: the trigger kinds' names first, made from the kinds themselves in
// their numbers' order, then the battle's state names.
#define VELMORA_RESULT_TRIGGER_NAME(name, value) #name,
inline constexpr std::string_view kNames[] = {
    VELMORA_EBUFFTRIGGERTYPE(VELMORA_RESULT_TRIGGER_NAME)
    "canDodge", "1631", "preChase", "bingfeng", "power59", "dodgeInfo",
    "curIsDrugBuffValue", "haveDrugBuffValue", "drugBuffHaveFire"};
#undef VELMORA_RESULT_TRIGGER_NAME
#define VELMORA_RESULT_TRIGGER_VALUE(name, value) value,
inline constexpr int kTriggerValues[] = {VELMORA_EBUFFTRIGGERTYPE(VELMORA_RESULT_TRIGGER_VALUE)};
#undef VELMORA_RESULT_TRIGGER_VALUE
inline constexpr int kTriggerKinds = static_cast<int>(std::size(kTriggerValues));
static_assert(std::size(kNames) <= 32, "one bit per name");
// So a kind's number is its name's bit.
static_assert([] {
    for (int i = 0; i < kTriggerKinds; ++i)
        if (kTriggerValues[i] != i) return false;
    return true;
}(), "trigger kinds numbered in order from 0");
// The bit of a name, -1 for another name. Inline: the battle asks with literal names.
constexpr int Slot(std::string_view info) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == info) return static_cast<int>(i);
    return -1;
}
// A name's bit found when compiled: the hot reads and writes of the battle's own names skip the search.
struct Bit {
    int slot;
    consteval explicit Bit(std::string_view name) : slot(Slot(name)) {
        if (slot < 0) throw "a name without a bit of its own";
    }
};
}  // namespace ResultStates

class DealPowerResultModel {
public:
    BattleActorCtr* attacker = nullptr;
    BattleActorCtr* other = nullptr;
    BattleActorCtr* attackerAlly = nullptr;
    BattleActorCtr* otherAlly = nullptr;
    BattleActorCtr* otherRight = nullptr;
    InlineList<BattleActorCtr*, 4> enemies;
    eAnimState state = eAnimState::None;
    bool isNeedRemove = false;
    bool isEnterPool = false;
    bool isPlayCard = false;
    bool isCutFakeDeadHeroHp = false;
    std::shared_ptr<JsonCardModel> conCard;
    bool isAllyDamage = false;
    BattleActorCtr* allyTarget = nullptr;
    bool NeedDuplicate = false;
    bool DontPlayAnim = false;
    bool IsPlayGangTiAnim = false;
    bool DontAnimCallBack = false;
    eHurtType hurtType = eHurtType::None;
    int damage = 0;
    eActorType target = eActorType::None;
    bool isDouble = false;
    // The trigger chain of the action; made on first demand or handed in by the battle.
    std::shared_ptr<std::vector<TriggerInfo>> triggers;

    // The result table, walked in insertion order by the screen.
    using Table = InsertionTable<eActorType, InsertionTable<eBattleResoultType, int, 6>, 3>;

    // Looks the derived sides up once, now (an enemy's ally is drawn at random then).
    explicit DealPowerResultModel(BattleActorCtr* _Atk);

    // Both asked for every number of every action: kept inline.
    void OpInfo(eActorType _ActorType, eBattleResoultType _InfoType, int _Value) { dic[_ActorType][_InfoType] += _Value; }
    // Two numbers of one side, added in this order: the side's entry is found once.
    void OpInfo(eActorType _ActorType, eBattleResoultType _First, int _FirstValue, eBattleResoultType _Second, int _SecondValue) {
        auto& side = dic[_ActorType];
        side[_First] += _FirstValue;
        side[_Second] += _SecondValue;
    }
    int GetInfo(eActorType _ActorType, eBattleResoultType _InfoType) const {
        const auto* side = dic.Find(_ActorType);
        if (!side) return 0;
        const int* v = side->Find(_InfoType);
        return v ? *v : 0;
    }
    const Table& GetInfo() const { return dic; }
    void SetDodge(bool _Dodge) { OpInfo(eActorType::Other, eBattleResoultType::Dodge, _Dodge ? 1 : 0); }
    bool GetDodge() const { return GetInfo(eActorType::Other, eBattleResoultType::Dodge) == 1; }
    // The names with a bit cost no more than a compare or two; the table of other names is kept out of line.
    void OpState(std::string_view info, bool _State) {
        const int slot = StateSlot(info);
        if (slot >= 0) SetStateBit(slot, _State);
        else OpOtherState(info, _State);
    }
    bool GetState(std::string_view info) const {
        const int slot = StateSlot(info);
        return slot >= 0 ? ((states_ >> slot) & 1u) != 0 : GetOtherState(info);
    }
    void OpState(ResultStates::Bit bit, bool _State) { SetStateBit(bit.slot, _State); }
    bool GetState(ResultStates::Bit bit) const { return ((states_ >> bit.slot) & 1u) != 0; }
    void SetExtraInfo(std::string_view info, std::any _Info) {
        if (auto it = dicExtraInfo.find(info); it != dicExtraInfo.end()) it->second = std::move(_Info);
        else dicExtraInfo.emplace(std::string(info), std::move(_Info));
    }
    // None (an empty value) when missing.
    std::any GetExtraInfo(std::string_view info) const;
    // Asked for every hit: the kinds' bits are read inline.
    void SetTrigger(eBuffTriggerType _Type, float /*_Value*/) {
        const int slot = TriggerSlot(_Type);
        if (slot >= 0) SetStateBit(slot, true);
        else OpState(EnumName(_Type), true);
    }
    bool HaveTrigger(eBuffTriggerType _Type) const {
        const int slot = TriggerSlot(_Type);
        return slot >= 0 ? ((states_ >> slot) & 1u) != 0 : GetState(EnumName(_Type));
    }
    void SetState(eAnimState _State) { state = _State; }
    void SetNeedRemove() { isNeedRemove = true; }
    void SetEnterPool() { isEnterPool = true; }
    // Asked for every number shown: the fixed sides are read inline.
    BattleActorCtr* GetActorCtr(eActorType _type) const {
        switch (_type) {
            case eActorType::Self: return attacker;
            case eActorType::Other: return other;
            case eActorType::Ally:
            case eActorType::AllyAll: return attackerAlly;
            case eActorType::EnemyAlly: return otherAlly;
            case eActorType::EnemyRight: return otherRight;
            case eActorType::Enemy1:
            case eActorType::Enemy2:
            case eActorType::Enemy3: return EnemyCtr(_type);
            default: return nullptr;
        }
    }
    void SetGetDamageInfo(eHurtType _Type, int _Damage, eActorType _Target);
    void AttackEnd();

private:
    // The names the battle uses (its state names and the trigger kinds' names) have a bit each in
    // states_; any other name goes to dicStateInfo. -1 for another name.
    static constexpr int StateSlot(std::string_view info) { return ResultStates::Slot(info); }
    static constexpr int TriggerSlot(eBuffTriggerType type) {
        const int i = static_cast<int>(type);
        return i >= 0 && i < ResultStates::kTriggerKinds ? i : -1;
    }
    // The enemy of a numbered slot (Enemy1 to Enemy3), null when none is there.
    BattleActorCtr* EnemyCtr(eActorType _type) const;
    void OpOtherState(std::string_view info, bool _State);
    bool GetOtherState(std::string_view info) const;
    void SetStateBit(int slot, bool on) {
        const uint32_t bit = uint32_t{1} << slot;
        states_ = on ? (states_ | bit) : (states_ & ~bit);
    }
    Table dic;
    uint32_t states_ = 0;
    // Looked up by literal names: compared without making a string.
    std::map<std::string, bool, std::less<>> dicStateInfo;
    std::map<std::string, std::any, std::less<>> dicExtraInfo;
};

}  // namespace Velmora
