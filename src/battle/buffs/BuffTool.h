#pragma once
// The only road by which buffs are made: from a template id or a prepared row copy, bound to their owner
// and handed to the owner's buff holder, which merges them or keeps them.
#include <memory>

#include "battle/TriggerInfo.h"

namespace Velmora {

class BattleActorCtr;
class BuffModel;
class TplBuff;

class BuffTool {
public:
    // A new buff of the type (1 to 36) with its defaults; null for any other number.
    static std::shared_ptr<BuffModel> GetBuffInfo(int _BuffType);
    static void AddBuff(int _BuffId, BattleActorCtr* _Actor, TriggerInfoList* _Trigger);
    static void AddBuff(std::shared_ptr<TplBuff> _Buff, BattleActorCtr* actor, TriggerInfoList* _Trigger);
    static void AddBuffRound(int _BuffId, BattleActorCtr* _Actor, int _round, TriggerInfoList* _Trigger);
    static void AddBuffPower(int _BuffId, BattleActorCtr* _Actor, int _StackPower, TriggerInfoList* _Trigger);
    static void CopyBuff(const BuffModel& _Buff, BattleActorCtr* actor, TriggerInfoList* _Trigger);
    static void CutBuff() {}
    // The sides' own buff grants go through AddBuff.
    static void Install();
};

}  // namespace Velmora
