#pragma once
// One power record: what a card, skill, formation, summon or extra effect does when it resolves.
// Built by the template rows; resolved by the card-effect family and the battle.
#include <array>

namespace Velmora {

struct BattleEffectModel {
    int EffectType = 0;
    int OpActor = 0;          // eActorType
    int VariType = 0;         // eVariType
    int VariValue = 0;
    int TriggerCon = 0;       // eTriggerCondition
    int EffectValueActor = 0; // eActorType
    int EffectValueType = 0;  // value rule
    float NowEffectValue = 0.0f;
    float StartEffectValue = 0.0f;

    // The damage effect types.
    static constexpr std::array<int, 6> damageEffect = {16, 17, 18, 19, 20, 28};
    static bool IsDamageEffect(int type) {
        for (int t : damageEffect)
            if (t == type) return true;
        return false;
    }

    BattleEffectModel() = default;
    explicit BattleEffectModel(int kind) : EffectType(kind) {}
    BattleEffectModel(const BattleEffectModel&) = default;
    BattleEffectModel& operator=(const BattleEffectModel&) = default;

    BattleEffectModel& SetEffectValueInfo(int valueType, int valueActor, float value) {
        EffectValueType = valueType;
        EffectValueActor = valueActor;
        NowEffectValue = value;
        return *this;
    }
    BattleEffectModel& SetOpActor(int actor) {
        OpActor = actor;
        return *this;
    }
    BattleEffectModel& SetTriggerTime(int condition) {
        TriggerCon = condition == 0 ? 1 : condition;
        return *this;
    }
    BattleEffectModel& SetVariType(int type, int value) {
        VariType = type;
        VariValue = value;
        return *this;
    }
    bool operator==(const BattleEffectModel&) const = default;
};

}  // namespace Velmora
