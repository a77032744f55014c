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
    // What its face shows: template id, count (counter or rounds left), star, level flag.
    virtual int GetTId() const { return 0; }
    virtual int GetNum() const { return 0; }
    virtual int GetStar() const { return 1; }
    virtual bool GetHaveLevel() const { return false; }
};

// Summons and formations (BattlePetCtr.h, BattleZhenFaCtr.h).
class BattlePetCtr;
class BattleZhenFaCtr;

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
