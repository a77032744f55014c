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
class BattleZhenFaCtr;
class DealPowerResultModel;
class JsonCardModel;
class CardModel;
class SkillModel;
struct TriggerInfo;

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
    // The default reads the card's effect-42 power and its condition.
    virtual bool HaveDouble(JsonCardModel& card, BattleActorCtr& side) const;
    virtual float DamageScale(JsonCardModel& card, BattleActorCtr& side) const {
        (void)card, (void)side;
        return 0.0f;
    }

    // ---- what the effects 0 to 51 ask of the battle ----
    // An enemy side's first feature skill (its power texts read it), or none.
    virtual SkillModel* FirstFeatureSkill(BattleActorCtr& side) {
        (void)side;
        return nullptr;
    }
    // The battle's card play of a drawn card without paying its cost (use state 1, with every display).
    virtual void PlayCardFree(BattleActorCtr& side, std::shared_ptr<JsonCardModel> card);
    // The player gets one more own round after this one (with a hand 2 cards smaller).
    virtual void SetExtraRound();
    // The run's gold changes with its animation.
    virtual void ChangeRunGold(int value) { (void)value; }
    // The player's side reacts to giving an enemy burn (buff type 10) or frost (11) with a card.
    virtual void SelfTriggerGiveOther(BattleActorCtr& user, JsonCardModel* card, int buffType,
                                      std::vector<TriggerInfo>* triggers);
    // One evolution of a hand card (twice with suit 35).
    virtual void CardJinHua(BattleActorCtr& side, JsonCardModel& card);

    // ---- side operations the effects use (the side's own by default) ----
    // Every debuff of the side goes at once.
    virtual void ClearBuffInfo(BattleActorCtr& side);
    // Every poison buff of the side resolves count times.
    virtual void DealDrugBuff(BattleActorCtr& side, int count, DealPowerResultModel* result);
    virtual void OpTriggerCount(BattleActorCtr& side, int key, int count, bool set);
    // The side's spent resource of the round and battle; a cost other than 0 fires UseAp.
    virtual void ActorUseLan(BattleActorCtr& side, int cost, bool reset);
    // Summons and formations of the side.
    virtual void PetAddRound(BattleActorCtr& side, int count);
    virtual void RangeKillPet(BattleActorCtr& side);
    virtual void RangeKillZhenFa(BattleActorCtr& side);
    virtual std::vector<std::shared_ptr<BattleZhenFaCtr>> GetZhenFa(BattleActorCtr& side);
    // The formation counts down by one (floor 0) and fires at 0.
    virtual void ZhenFaCutNum(BattleZhenFaCtr& formation);
};

void SetEffectBattleFlow(std::shared_ptr<IEffectBattleFlow> flow);
IEffectBattleFlow& EffectBattleFlow();

namespace EffectQueries {

// The side's own shared card for a card it plays or holds (play chain, hand, then piles); none when absent.
std::shared_ptr<JsonCardModel> FindSideCard(BattleActorCtr& side, const JsonCardModel* card);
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
