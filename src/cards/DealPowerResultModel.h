#pragma once
// The result record of one action in battle (one played card, one skill use, one batch of run-wide
// effects): every power of the action writes into it, and the screen reads it to show the numbers.
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
// the table itself, so the few a result gets cost no allocation.
template <class K, class V, size_t N>
class InsertionTable {
public:
    using value_type = std::pair<K, V>;

    V& operator[](K key) {
        if (V* v = Find(key)) return *v;
        if (!spilled_ && count_ < N) {
            own_[count_] = value_type(key, V{});
            return own_[count_++].second;
        }
        if (!spilled_) {
            more_.assign(own_.begin(), own_.begin() + static_cast<std::ptrdiff_t>(count_));
            spilled_ = true;
        }
        more_.emplace_back(key, V{});
        ++count_;
        return more_.back().second;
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
    value_type* begin() { return spilled_ ? more_.data() : own_.data(); }
    value_type* end() { return begin() + count_; }
    const value_type* begin() const { return spilled_ ? more_.data() : own_.data(); }
    const value_type* end() const { return begin() + count_; }

private:
    std::array<value_type, N> own_{};
    size_t count_ = 0;
    bool spilled_ = false;
    std::vector<value_type> more_;
};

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

    void OpInfo(eActorType _ActorType, eBattleResoultType _InfoType, int _Value);
    int GetInfo(eActorType _ActorType, eBattleResoultType _InfoType) const;
    const Table& GetInfo() const { return dic; }
    void SetDodge(bool _Dodge) { OpInfo(eActorType::Other, eBattleResoultType::Dodge, _Dodge ? 1 : 0); }
    bool GetDodge() const { return GetInfo(eActorType::Other, eBattleResoultType::Dodge) == 1; }
    void OpState(std::string_view info, bool _State) {
        const int slot = StateSlot(info);
        if (slot >= 0) {
            SetStateBit(slot, _State);
            return;
        }
        if (auto it = dicStateInfo.find(info); it != dicStateInfo.end()) it->second = _State;
        else dicStateInfo.emplace(std::string(info), _State);
    }
    bool GetState(std::string_view info) const;
    void SetExtraInfo(std::string_view info, std::any _Info) {
        if (auto it = dicExtraInfo.find(info); it != dicExtraInfo.end()) it->second = std::move(_Info);
        else dicExtraInfo.emplace(std::string(info), std::move(_Info));
    }
    // None (an empty value) when missing.
    std::any GetExtraInfo(std::string_view info) const;
    void SetTrigger(eBuffTriggerType _Type, float _Value);
    bool HaveTrigger(eBuffTriggerType _Type) const;
    void SetState(eAnimState _State) { state = _State; }
    void SetNeedRemove() { isNeedRemove = true; }
    void SetEnterPool() { isEnterPool = true; }
    BattleActorCtr* GetActorCtr(eActorType _type) const;
    void SetGetDamageInfo(eHurtType _Type, int _Damage, eActorType _Target);
    void AttackEnd();

private:
    // The names the battle uses (its state names and the trigger kinds' names) have a bit each in
    // states_; any other name goes to dicStateInfo. -1 for another name.
    static int StateSlot(std::string_view info);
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
