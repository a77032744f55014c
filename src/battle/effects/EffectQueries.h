#pragma once
// What the card effects and value rules ask of a battle side and of the running battle beyond the side's
// own operations: play counts, pets, formations, trigger counts, and whether the battle is over.
#include <memory>

#include "battle/BattleEnums.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;
class CardModel;

// The battle flow's answers the effects need. The flow installs its own; the default battle never ends.
class IEffectBattleFlow {
public:
    virtual ~IEffectBattleFlow() = default;
    virtual bool BattleIsOver() const { return false; }
    // Whether a power of that trigger condition may act now for the side (immediate powers always may).
    virtual bool IsConditionOk(BattleActorCtr& side, JsonCardModel* card, eTriggerCondition condition) const {
        (void)side, (void)card;
        return condition == eTriggerCondition::Now;
    }
    // Whether the run's player pays with inner energy (outside battle).
    virtual bool RunPlayerIsMpFaction() const { return false; }
    // Plays a card for the side through the battle's card play (a frenzy's copy).
    virtual void PlayCard(BattleActorCtr& side, std::shared_ptr<CardModel> card) { (void)side, (void)card; }
    // The side's first figure plays the stun animation.
    virtual void PlayStunAnim(BattleActorCtr& side) { (void)side; }
};

void SetEffectBattleFlow(std::shared_ptr<IEffectBattleFlow> flow);
IEffectBattleFlow& EffectBattleFlow();

namespace EffectQueries {

// Played cards of the span that count as the type (plus all-type plays and the chain ahead of the current card).
int GetPlayCountByType(BattleActorCtr& side, ePowerArea area, int type);
int GetPlayCountById(BattleActorCtr& side, ePowerArea area, int id);
int GetPetCount(const BattleActorCtr& side);
int GetZhenFaCount(const BattleActorCtr& side);
int GetTriggerCount(const BattleActorCtr& side, eTriggerCondition condition);
int GetTriggerCount(const BattleActorCtr& side, int effectKey);

}  // namespace EffectQueries
}  // namespace Velmora
