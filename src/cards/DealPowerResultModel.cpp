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

void DealPowerResultModel::OpInfo(eActorType _ActorType, eBattleResoultType _InfoType, int _Value) {
    dic[_ActorType][_InfoType] += _Value;
}

int DealPowerResultModel::GetInfo(eActorType _ActorType, eBattleResoultType _InfoType) const {
    const auto* side = dic.Find(_ActorType);
    if (!side) return 0;
    const int* v = side->Find(_InfoType);
    return v ? *v : 0;
}

namespace {
// The trigger kinds' names first, in their numbers' order, then the battle's state names.
constexpr std::string_view kStateNames[] = {
    "None", "Those", "Ice", "Fire", "Buff3", "Buff7", "Buff25",
    "canDodge", "1631", "preChase", "bingfeng", "power59", "dodgeInfo",
    "curIsDrugBuffValue", "haveDrugBuffValue", "drugBuffHaveFire"};
constexpr int kTriggerKinds = 7;
static_assert(std::size(kStateNames) <= 32, "one bit per name");

// The slot of each trigger kind by number, from the kinds' own names.
const std::array<int, kTriggerKinds>& TriggerSlots();
}  // namespace

int DealPowerResultModel::StateSlot(std::string_view info) {
    for (size_t i = 0; i < std::size(kStateNames); ++i)
        if (kStateNames[i].size() == info.size() && kStateNames[i] == info) return static_cast<int>(i);
    return -1;
}

namespace {
const std::array<int, kTriggerKinds>& TriggerSlots() {
    static const std::array<int, kTriggerKinds> slots = [] {
        std::array<int, kTriggerKinds> out{};
        for (int i = 0; i < kTriggerKinds; ++i) {
            out[static_cast<size_t>(i)] = -1;
            const std::string_view name = EnumName(static_cast<eBuffTriggerType>(i));
            for (size_t k = 0; k < std::size(kStateNames); ++k)
                if (!name.empty() && kStateNames[k] == name) out[static_cast<size_t>(i)] = static_cast<int>(k);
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

bool DealPowerResultModel::GetState(std::string_view info) const {
    const int slot = StateSlot(info);
    if (slot >= 0) return (states_ >> slot) & 1u;
    auto it = dicStateInfo.find(info);
    return it != dicStateInfo.end() && it->second;
}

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
