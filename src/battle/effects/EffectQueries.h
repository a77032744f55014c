#pragma once
// What the card effects and value rules ask of a battle side and of the running battle beyond the side's
// own operations: play counts, pets, formations, trigger counts, and whether the battle is over.
#include <memory>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle/BattleScreen.h"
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
    // The default reads the card's effect-114 power.
    virtual float DamageScale(JsonCardModel& card, BattleActorCtr& side) const;

    // ---- what the effects of the later numbers ask of the running battle ----
    // The battle's current state (an end-of-round state stops a stun).
    virtual eBattleState GameState() const { return eBattleState::None; }
    // The player's side runs its madness reaction with the play's chain (LeftBAC.SelfTriggerFengKuang).
    virtual void SelfTriggerFengKuang(BattleActorCtr& left, TriggerInfoList* triggers);
    // Formation copies of a side: all that are not copies, or that many at random.
    virtual void CopyAllZhenFa(BattleActorCtr& side);
    virtual void RangeCopyZhenFa(BattleActorCtr& side, int count);
    // A formation of the side fires its effect at once.
    virtual void ExecuteZhenFa(BattleActorCtr& side, BattleZhenFaCtr& formation);
    // An enemy's boss phase change goes on (RightBAC.RealChangeState).
    virtual void RealChangeState(BattleActorCtr& enemy);
    // A boss copies itself into its next phase (RightBAC.CopyBoss).
    virtual void CopyBoss(BattleActorCtr& boss);
    // An enemy enters its phase change (its state ChangingTrigger).
    virtual void SetChangingTrigger(BattleActorCtr& enemy);
    // The player's side hands a fake-dead enemy's poison on (the handler of skill 1131).
    virtual void Deal1131Skill(SkillModel& skill, BattleActorCtr& player, BattleActorCtr& fakeDead) {
        (void)skill, (void)player, (void)fakeDead;
    }
    // The run's conquest state: whether this is a conquest run, its type and highest level passed.
    virtual bool IsConquest() const { return false; }
    virtual int ConquestTypeId() const;
    virtual int ConquestMaxLevel() const;
    // The conquest data records the boss's summon group as passed.
    virtual void PassNpcGroupIndex(int index) { (void)index; }
    // How often a boss has summoned (its entourage index) and counting one more summon.
    virtual int EntourageIndex(BattleActorCtr& boss) const;
    virtual void ZhaoHuanEntourage(BattleActorCtr& boss);
    // Makes an enemy of the run's end-node battle for an enemy id, with map affixes and the given attack
    // and defence, its figure hidden or shown at the slot; null when it cannot be made.
    virtual BattleActorCtr* SpawnBossNpc(int npcId, int atk, int def, int slot, bool visible) {
        (void)npcId, (void)atk, (void)def, (void)slot, (void)visible;
        return nullptr;
    }
    // The battle places and starts summoned enemies, or replaces the enemy team.
    virtual void AddEntourageNpcs(const std::vector<BattleActorCtr*>& npcs) { (void)npcs; }
    virtual void ChangeNpcTeam(const std::vector<BattleActorCtr*>& npcs) { (void)npcs; }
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
    // Plays a card of the side outside the hand widget (use state as the side's PlayCard); the default
    // plays it at once with a new result record.
    virtual void PlayCardOnData(BattleActorCtr& side, std::shared_ptr<JsonCardModel> card, DealPowerResultModel* result,
                                int use, bool showNow, bool isFree);
    // Shows what a result record holds (numbers, words) over the sides.
    virtual void UpdateHudInfo(DealPowerResultModel& result) { (void)result; }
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
