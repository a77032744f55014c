#pragma once
// What an enemy side asks of the running battle's flow (state changes, passing the turn, the battle's
// card and skill play) and of the player's suits. The flow installs its own; the default battle changes
// nothing, plays nothing and passes nothing on, so a lone side can be driven by hand.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/BattleActorModel.h"
#include "battle/HookPayload.h"
#include "battle/TriggerInfo.h"
#include "templates/BattleEffectModel.h"

namespace Velmora {

class BattleActorCtr;
class SkillModel;
enum class eBattleState : int;

class IEnemyBattleFlow {
public:
    virtual ~IEnemyBattleFlow() = default;
    // ---- states (DreamBattleMng) ----
    virtual bool IsGameState(eBattleState state) const {
        (void)state;
        return false;
    }
    virtual void ChangeGameState(eBattleState state, bool value) { (void)state, (void)value; }
    // The side whose turn ended passes it on.
    virtual void ChangeCtr() {}
    // The player is being revived.
    virtual bool IsReviving() const { return false; }
    // Every enemy slot of the start is still filled.
    virtual bool rightIsAllOn() const { return true; }
    // The battle's NPC id (BattleInitData.npcid).
    virtual int BattleNpcId() const { return 0; }
    bool isBattleById(int id) const { return BattleNpcId() == id; }
    // ---- card and skill play ----
    // Use state 1 plays without paying, 2 also without counting among the side's plays.
    virtual void PlayCard(BattleActorCtr& side, const CardPtr& card, int useState, bool enterWait, bool anim, bool callback) {
        (void)side, (void)card, (void)useState, (void)enterWait, (void)anim, (void)callback;
    }
    // A skill with its animation; `finish` runs when it ends (the default has none and finishes at once).
    virtual void PlaySkillHaveAnim(BattleActorCtr& side, SkillModel& skill, bool must, int index, bool normalAttackEnd,
                                   std::function<void()> finish) {
        (void)side, (void)skill, (void)must, (void)index, (void)normalAttackEnd;
        if (finish) finish();
    }
    // Refuses a dead side (false); true when the skill was used.
    virtual bool PlaySkillNoAnim(BattleActorCtr& side, SkillModel& skill, int index, const HookPayload& info, bool buffAnim,
                                 TriggerInfoList* triggers) {
        (void)side, (void)skill, (void)index, (void)info, (void)buffAnim, (void)triggers;
        return false;
    }
    virtual void RealPlaySkillNoAnim(BattleActorCtr& side, SkillModel& skill, int index, const HookPayload& info,
                                     bool buffAnim, TriggerInfoList* triggers) {
        (void)side, (void)skill, (void)index, (void)info, (void)buffAnim, (void)triggers;
    }
    // The powers of a general card played for one side (the guide's scripted powers).
    virtual void PlaySpecialBattleEffects(const BattleEffectList& powers, bool left, TriggerInfoList* triggers) {
        (void)powers, (void)left, (void)triggers;
    }
    // ---- the player's suits ----
    // The value (GetValueInt) and the shown name of a suit the player wears; none when not worn.
    virtual std::optional<std::pair<int, std::string>> PlayerSuit(int suitType) const {
        (void)suitType;
        return std::nullopt;
    }
};

void SetEnemyBattleFlow(std::shared_ptr<IEnemyBattleFlow> flow);
IEnemyBattleFlow& EnemyBattleFlow();

}  // namespace Velmora
