#pragma once
// What the buff holder keeps of the summons, formations and counter cards of a side, as far as the holder
// and the dispatch use them. Their own behaviour (arrival, count-downs, effects) derives from these.
#include <memory>
#include <string>

#include "battle/BattleEnums.h"
#include "battle/HookPayload.h"
#include "battle/TriggerInfo.h"

namespace Velmora {

class TplCardCounter;

// An active card shown in the side's top strip (formation, counter card or summon).
class IOtherCard {
public:
    virtual ~IOtherCard() = default;
};

class BattlePetCtr : public IOtherCard {
public:
    // The source of the events the summon listens to.
    virtual eActorType GetTimingTarget() const = 0;
    virtual void TriggerInfo(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos) = 0;
    // Ends the summon; its figure goes.
    virtual void End() {}
    virtual void AllHeroPlayAnim(eAnimState _State) { (void)_State; }
    virtual void ResetAnimState() {}
    virtual void ResetScaleAndPos() {}
};

class BattleZhenFaCtr : public IOtherCard {
public:
    virtual eActorType GetTimingTarget() const = 0;
    // Asked on every event, whatever its source.
    virtual void ExtraDeal(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
        (void)_TimeType, (void)_Source, (void)_Info, (void)_Infos;
    }
    virtual void Trigger(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos) = 0;
    // The formation's current state for its card text.
    virtual std::string GetCurInfo() const { return {}; }
};

// A counter card armed from its play to its owner's next round start.
class BattleFanZhiCtr : public IOtherCard {
public:
    virtual void Init(bool _IsLeft, int _Star, std::shared_ptr<const TplCardCounter> _Tpl);
    // The source it listens to (the template's timing target).
    virtual eActorType GetActorType() const;
    virtual void TriggerInfo(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos) {
        (void)_TimeType, (void)_Info, (void)_Infos;
    }

    bool isLeft = false;
    int star = 0;
    std::shared_ptr<const TplCardCounter> tpl;
};

}  // namespace Velmora
