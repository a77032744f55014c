#pragma once
// What the card effects and value rules ask of a battle side and of the running battle beyond the side's
// own operations: play counts, pets, formations, trigger counts, and whether the battle is over.
#include <memory>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle/TriggerInfo.h"
#include "templates/BattleEffectModel.h"
#include "templates/CardEnums.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;
class CardModel;
class DealPowerResultModel;

// The battle flow's answers the effects need. The flow installs its own; the default battle never ends.
class IEffectBattleFlow {
public:
    virtual ~IEffectBattleFlow() = default;
    virtual bool BattleIsOver() const { return false; }
    // Whether a power of that trigger condition may act now for the side: the side's own answer.
    virtual bool IsConditionOk(BattleActorCtr& side, JsonCardModel* card, eTriggerCondition condition) const;
    // Whether the run's player pays with inner energy (outside battle).
    virtual bool RunPlayerIsMpFaction() const { return false; }
    // Plays a card for the side through the battle's card play (a frenzy's copy).
    virtual void PlayCard(BattleActorCtr& side, std::shared_ptr<CardModel> card) { (void)side, (void)card; }
    // Plays power records for a side outside a card play (the player for true, the targeted enemy for false),
    // handing the chain to the powers. The default resolves each record through the effect factory.
    virtual void PlaySpecialBattleEffects(bool isLeft, const BattleEffectList& effects, TriggerInfoList* infos);
    // The side's first figure plays the stun animation.
    virtual void PlayStunAnim(BattleActorCtr& side) { (void)side; }
    // Whether the side's first figure is playing its stun animation.
    virtual bool IsStunAnim(BattleActorCtr& side) const {
        (void)side;
        return false;
    }
    // The run's whole card list and its damage bonus.
    virtual std::vector<std::shared_ptr<JsonCardModel>> GetRunCards() const { return {}; }
    virtual float GetDamageBonusScale() const { return 0.0f; }
    // The keyword double (effect 42) and the scaling power (effect 114) of a card for a side.
    virtual bool HaveDouble(JsonCardModel& card, BattleActorCtr& side) const {
        (void)card, (void)side;
        return false;
    }
    virtual float DamageScale(JsonCardModel& card, BattleActorCtr& side) const {
        (void)card, (void)side;
        return 0.0f;
    }
    // Plays a card of the side outside the hand widget (use state as the side's PlayCard); the default
    // plays it at once with a new result record.
    virtual void PlayCardOnData(BattleActorCtr& side, std::shared_ptr<JsonCardModel> card, DealPowerResultModel* result,
                                int use, bool showNow, bool isFree);
    // Shows what a result record holds (numbers, words) over the sides.
    virtual void UpdateHudInfo(DealPowerResultModel& result) { (void)result; }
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
// The damage kind the side's state forces on its hits (chaos: the card's own kind), or None.
eHurtType GetHurtChange(const BattleActorCtr& side, bool isSelf, bool calcul, eHurtType chaos);

}  // namespace EffectQueries
}  // namespace Velmora
