/*
 * Fills in the sides around an attacker through the card hooks when a result record is made, and
 * holds the record's slower paths: named states without a bit, extra values, numbered enemies and
 * the damage total.
 */
#include "cards/DealPowerResultModel.h"

#include "core/Saturate.h"
#include "player/CardServices.h"
#include "player/JsonCardModel.h"

namespace Velmora {

DealPowerResultModel::DealPowerResultModel(BattleActorCtr* _Atk) : attacker(_Atk) {
    auto& hooks = CardHooks();
    // This hook replaces every lookup below, so it has to set all the derived sides itself.
    if (hooks.FillResultSides) {
        hooks.FillResultSides(*this);
        return;
    }
    // Comes first because the ally and right-hand lookups below start from it.
    other = hooks.GetAnotherCtr(attacker);
    attackerAlly = hooks.GetTargetCtr(attacker, true, 0);
    otherAlly = hooks.GetTargetCtr(other, true, 0);
    otherRight = hooks.GetTargetRight(other);
    enemies = hooks.GetAnotherCtrs(attacker);
}

void DealPowerResultModel::OpOtherState(std::string_view info, bool _State) {
    if (auto it = dicStateInfo.find(info); it != dicStateInfo.end()) it->second = _State;
    else dicStateInfo.emplace(std::string(info), _State);
}

bool DealPowerResultModel::GetOtherState(std::string_view info) const {
    auto it = dicStateInfo.find(info);
    // A name never written reads the same as one set to false.
    return it != dicStateInfo.end() && it->second;
}

std::any DealPowerResultModel::GetExtraInfo(std::string_view info) const {
    auto it = dicExtraInfo.find(info);
    return it == dicExtraInfo.end() ? std::any() : it->second;
}

BattleActorCtr* DealPowerResultModel::EnemyCtr(eActorType _type) const {
    auto& hooks = CardHooks();
    for (auto* e : enemies)
        if (e && hooks.GetActorIndex(e) + 9 == static_cast<int>(_type)) return e;
    return nullptr;
}

void DealPowerResultModel::SetGetDamageInfo(eHurtType _Type, int _Damage, eActorType _Target) {
    // Must compare before target is overwritten: hits of 5 and then 3 on one target leave 8.
    if (_Target == target || target == eActorType::None) damage = SatAdd(damage, _Damage);
    target = _Target;
    hurtType = _Type;
}

void DealPowerResultModel::AttackEnd() { CardHooks().AttackEnd(attacker); }

}  // namespace Velmora
