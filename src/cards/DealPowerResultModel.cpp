#include "cards/DealPowerResultModel.h"

#include <array>
#include <iterator>

#include "core/Saturate.h"
#include "player/CardServices.h"
#include "player/JsonCardModel.h"

namespace Velmora {

DealPowerResultModel::DealPowerResultModel(BattleActorCtr* _Atk) : attacker(_Atk) {
    auto& hooks = CardHooks();
    other = hooks.GetAnotherCtr(attacker);
    attackerAlly = hooks.GetTargetCtr(attacker, true, 0);
    otherAlly = hooks.GetTargetCtr(other, true, 0);
    otherRight = hooks.GetTargetRight(other);
    enemies = hooks.GetAnotherCtrs(attacker);
}

namespace {
using ResultStates::kNames;
using ResultStates::kTriggerKinds;

const std::array<int, kTriggerKinds>& TriggerSlots() {
    static const std::array<int, kTriggerKinds> slots = [] {
        std::array<int, kTriggerKinds> out{};
        for (int i = 0; i < kTriggerKinds; ++i) {
            out[static_cast<size_t>(i)] = -1;
            const std::string_view name = EnumName(static_cast<eBuffTriggerType>(i));
            for (size_t k = 0; k < std::size(kNames); ++k)
                if (!name.empty() && kNames[k] == name) out[static_cast<size_t>(i)] = static_cast<int>(k);
        }
        return out;
    }();
    return slots;
}

int TriggerSlot(eBuffTriggerType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kTriggerKinds ? TriggerSlots()[static_cast<size_t>(i)] : -1;
}
}  // namespace

std::any DealPowerResultModel::GetExtraInfo(std::string_view info) const {
    auto it = dicExtraInfo.find(info);
    return it == dicExtraInfo.end() ? std::any() : it->second;
}

void DealPowerResultModel::SetTrigger(eBuffTriggerType _Type, float /*_Value*/) {
    const int slot = TriggerSlot(_Type);
    if (slot >= 0) SetStateBit(slot, true);
    else OpState(EnumName(_Type), true);
}

bool DealPowerResultModel::HaveTrigger(eBuffTriggerType _Type) const {
    const int slot = TriggerSlot(_Type);
    return slot >= 0 ? ((states_ >> slot) & 1u) != 0 : GetState(EnumName(_Type));
}

BattleActorCtr* DealPowerResultModel::GetActorCtr(eActorType _type) const {
    switch (_type) {
        case eActorType::Self: return attacker;
        case eActorType::Other: return other;
        case eActorType::Ally:
        case eActorType::AllyAll: return attackerAlly;
        case eActorType::EnemyAlly: return otherAlly;
        case eActorType::EnemyRight: return otherRight;
        case eActorType::Enemy1:
        case eActorType::Enemy2:
        case eActorType::Enemy3: {
            auto& hooks = CardHooks();
            for (auto* e : enemies)
                if (e && hooks.GetActorIndex(e) + 9 == static_cast<int>(_type)) return e;
            return nullptr;
        }
        default: return nullptr;
    }
}

void DealPowerResultModel::SetGetDamageInfo(eHurtType _Type, int _Damage, eActorType _Target) {
    if (_Target == target || target == eActorType::None) damage = SatAdd(damage, _Damage);
    target = _Target;
    hurtType = _Type;
}

void DealPowerResultModel::AttackEnd() { CardHooks().AttackEnd(attacker); }

}  // namespace Velmora
