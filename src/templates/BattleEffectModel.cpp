/*
 * Answers questions about power records without changing them, apart from ChangeActor, which edits
 * the record it is called on. The list queries accept a null list and treat it as holding nothing.
 * GetHaveDamage on one record is the test the list form, ToOtherDamage and HaveDamage all end in,
 * so a change there reaches every one of them.
 */
#include "templates/BattleEffectModel.h"

#include <algorithm>

namespace Velmora {

eVariType BattleEffectModel::GetVariType(bool _Real) const {
    // The rules in canUseVari, 33 and 39, hide their variable here unless the caller asks for the
    // real one.
    if (!_Real && std::find(canUseVari.begin(), canUseVari.end(), EffectValueType) != canUseVari.end())
        return eVariType::None;
    return VariType;
}

bool BattleEffectModel::HaveChange(const BattleEffectModel& _Model) const {
    return EffectType != _Model.EffectType || VariType != _Model.VariType || VariValue != _Model.VariValue ||
           TriggerCon != _Model.TriggerCon || NowEffectValue != _Model.NowEffectValue ||
           EffectValueType != _Model.EffectValueType || OpActor != _Model.OpActor;
}

void BattleEffectModel::ChangeActor() {
    // The else keeps a record just turned to Other from being turned back; actors besides these
    // two stay as they are.
    if (OpActor == eActorType::Self) OpActor = eActorType::Other;
    else if (OpActor == eActorType::Other) OpActor = eActorType::Self;
}

int BattleEffectModel::GetEffectValueType(const std::map<int, int>* _dicEffectTypeTo) const {
    // Only damage effects are remapped; a rule absent from the table keeps its own number.
    if (_dicEffectTypeTo && IsDamageEffect(EffectType)) {
        auto it = _dicEffectTypeTo->find(EffectValueType);
        if (it != _dicEffectTypeTo->end()) return it->second;
    }
    return EffectValueType;
}

bool BattleEffectModel::GetHaveDamage(const BattleEffectModel& effect) {
    return IsDamageEffect(effect.EffectType) && effect.OpActor != eActorType::Self;
}

bool BattleEffectModel::GetHaveDamage(const BattleEffectList* _List) {
    if (!_List) return false;
    return std::any_of(_List->begin(), _List->end(), [](const auto& r) { return r && GetHaveDamage(*r); });
}

bool BattleEffectModel::ToOtherDamage(const BattleEffectList* _List) { return GetHaveDamage(_List); }

bool BattleEffectModel::HavePowerInfo(const BattleEffectList* _List, int _Index) {
    // The sign is checked before the cast, since a negative index would become a huge size_t.
    return _List && _Index >= 0 && static_cast<size_t>(_Index) < _List->size();
}

std::shared_ptr<const BattleEffectModel> BattleEffectModel::HaveBattleEffect(const BattleEffectList* _List,
                                                                             int _Effect) {
    if (!_List) return nullptr;
    for (const auto& r : *_List)
        if (r && r->EffectType == _Effect) return r;
    return nullptr;
}

}  // namespace Velmora
