#pragma once
// One power record: what a card, skill, formation, summon or extra effect does when it resolves.
// Built by the template rows; resolved by the card-effect family and the battle.
//
// Records that a template caches are shared by every card asking with the same arguments, so lists hold
// them as read-only pointers: a step that changes a record works on its own copy.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "templates/TplEnums.h"

namespace Velmora {

struct BattleEffectModel;
using BattleEffectList = std::vector<std::shared_ptr<const BattleEffectModel>>;

struct BattleEffectModel {
    int EffectType = 0;
    eActorType OpActor = eActorType::None;
    eVariType VariType = eVariType::None;
    int VariValue = 0;
    eTriggerCondition TriggerCon = eTriggerCondition::None;
    eActorType EffectValueActor = eActorType::None;
    int EffectValueType = 0;  // value rule
    float NowEffectValue = 0.0f;
    float StartEffectValue = 0.0f;

    // The value rules that consume the variable themselves.
    static constexpr std::array<int, 2> canUseVari = {33, 39};
    // The damage effect types.
    static constexpr std::array<int, 6> damageEffect = {16, 17, 18, 19, 20, 28};
    static constexpr int hujia = 7;
    static constexpr int ClearBuff = 113;
    static constexpr int neiJing = 28;

    static bool IsDamageEffect(int type) {
        for (int t : damageEffect)
            if (t == type) return true;
        return false;
    }

    BattleEffectModel() = default;
    explicit BattleEffectModel(int _EffectType) : EffectType(_EffectType) {}
    BattleEffectModel(const BattleEffectModel&) = default;
    BattleEffectModel& operator=(const BattleEffectModel&) = default;

    BattleEffectModel& SetTriggerTime(eTriggerCondition _TriggerCon) {
        TriggerCon = _TriggerCon == eTriggerCondition::None ? eTriggerCondition::Now : _TriggerCon;
        return *this;
    }
    BattleEffectModel& SetOpActor(eActorType _OpActor) {
        OpActor = _OpActor;
        return *this;
    }
    BattleEffectModel& SetVariType(eVariType _VariType, int _VariValue) {
        VariType = _VariType;
        VariValue = _VariValue;
        return *this;
    }
    BattleEffectModel& SetEffectValueInfo(int _ValueType, eActorType _ActorIndex, float _Value) {
        EffectValueType = _ValueType;
        EffectValueActor = _ActorIndex;
        NowEffectValue = _Value;
        return *this;
    }

    // With _Real false, None for the value rules that count by the variable themselves.
    eVariType GetVariType(bool _Real) const;
    // Any difference that an upgrade shows (the value side and the starting value are not compared).
    bool HaveChange(const BattleEffectModel& _Model) const;
    // Swaps Self and Other.
    void ChangeActor();
    bool HaveDamage() const { return GetHaveDamage(*this); }
    // The value rule for this record on a card with the given remap table (null: no card).
    int GetEffectValueType(const std::map<int, int>* _dicEffectTypeTo) const;

    static bool GetHaveDamage(const BattleEffectModel& effect);
    static bool GetHaveDamage(const BattleEffectList* _List);
    static bool ToOtherDamage(const BattleEffectList* _List);
    static bool HavePowerInfo(const BattleEffectList* _List, int _Index);
    // The first record of that effect number, or null.
    static std::shared_ptr<const BattleEffectModel> HaveBattleEffect(const BattleEffectList* _List, int _Effect);

    bool operator==(const BattleEffectModel&) const = default;
};

// Reads a raw column number as its enumeration.
template <class E>
constexpr E ToEnum(int v) {
    return static_cast<E>(v);
}

}  // namespace Velmora
