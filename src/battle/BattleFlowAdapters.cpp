// The battle flow answers what the player's side, the enemies and the card effects ask of the running battle.
#include <memory>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleInitData.h"
#include "battle/BattleServices.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/EnemyBattleFlow.h"
#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "battle/SkillModel.h"
#include "battle/effects/EffectQueries.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "templates/TplMap.h"

namespace Velmora {

namespace {

// Connects the interfaces that enemies, card effects and the player's side call to the running
// battle. Battle actions go to the DreamBattleMng singleton, questions about the run go to
// BattleHooks, and the stun display goes to BattleView. The adapters hold no state and fetch the
// manager on each call, so nothing here has to be renewed between battles. InstallBattleFlow puts
// them in place and has to run before a side or an effect uses its flow.
DreamBattleMng& Mng() { return DreamBattleMng::Instance(); }

// The enemies' view of the battle. Sides and skills arrive as references and are passed on as
// pointers, so the manager gets no null side or skill from here.
class FlowForEnemies : public IEnemyBattleFlow {
public:
    bool IsGameState(eBattleState state) const override { return Mng().IsGameState(state); }
    void ChangeGameState(eBattleState state, bool value) override { Mng().ChangeGameState(state, value); }
    void ChangeCtr() override { Mng().ChangeCtr(); }
    bool IsReviving() const override { return Mng().IsReviving(); }
    bool rightIsAllOn() const override { return Mng().rightIsAllOn(); }
    int BattleNpcId() const override {
        const auto& data = Mng().BattleData();
        // Before there is battle data the id reads as 0, so callers need no null test of their
        // own.
        return data ? data->npcid : 0;
    }
    void PlayCard(BattleActorCtr& side, const CardPtr& card, int useState, bool enterWait, bool anim, bool callback) override {
        Mng().PlayCard(&side, card, useState, enterWait, anim, callback);
    }
    void PlaySkillHaveAnim(BattleActorCtr& side, SkillModel& skill, bool must, int index, bool normalAttackEnd,
                           std::function<void()> finish) override {
        // The callback is taken by value and moved on, which hands it over without a second copy;
        // it must not be used here after this call.
        Mng().PlaySkillHaveAnim(&side, &skill, must, index, normalAttackEnd, std::move(finish));
    }
    bool PlaySkillNoAnim(BattleActorCtr& side, SkillModel& skill, int index, const HookPayload& info, bool buffAnim,
                         TriggerInfoList* triggers) override {
        return Mng().PlaySkillNoAnim(&side, &skill, index, info, buffAnim, triggers);
    }
    void RealPlaySkillNoAnim(BattleActorCtr& side, SkillModel& skill, int index, const HookPayload& info, bool buffAnim,
                             TriggerInfoList* triggers) override {
        Mng().RealPlaySkillNoAnim(&side, &skill, index, info, buffAnim, triggers);
    }
    void PlaySpecialBattleEffects(const BattleEffectList& powers, bool left, TriggerInfoList* triggers) override {
        // The manager takes the side flag first and the effects second, the reverse of this
        // interface.
        Mng().PlaySpecialBattleEffects(left, powers, triggers);
    }
    // Asks the left side only, as that is the player's. The answer is empty when there is no left
    // side, no suit of that type or the suit is not valid; otherwise it pairs the suit's value
    // with its name. GetSuit is read only after IsValid has passed.
    std::optional<std::pair<int, std::string>> PlayerSuit(int suitType) const override {
        BattleActorCtr* left = Mng().Left();
        BattleSuitEffectCtr* suit = left ? left->GetSuit(suitType) : nullptr;
        if (!suit || !suit->IsValid()) return std::nullopt;
        return std::make_pair(suit->GetValueInt(), suit->GetSuit()->name);
    }
};

// The card effects' view of the battle. It offers fewer choices than the enemies' one: the play
// options are fixed here, and questions about the run go to BattleHooks instead of the manager.
class FlowForEffects : public IEffectBattleFlow {
public:
    bool BattleIsOver() const override { return Mng().BattleIsOver(); }
    bool RunPlayerIsMpFaction() const override { return BattleHooks().RunIsMpFaction(); }
    void PlayCard(BattleActorCtr& side, std::shared_ptr<CardModel> card) override {
        // Fixed options for a card played by an effect: use state 1, with the wait, the animation
        // and the callback all on. An enemy chooses these itself through its own PlayCard.
        Mng().PlayCard(&side, std::move(card), 1, true, true, true);
    }
    void PlayCardFree(BattleActorCtr& side, std::shared_ptr<JsonCardModel> card) override {
        Mng().PlayCard(&side, std::move(card), 1, true, true, true);
    }
    void PlaySpecialBattleEffects(bool isLeft, const BattleEffectList& effects, TriggerInfoList* infos) override {
        Mng().PlaySpecialBattleEffects(isLeft, effects, infos);
    }
    void UpdateHudInfo(DealPowerResultModel& result) override { Mng().UpdateHudInfo(&result, 1, 1); }
    eBattleState GameState() const override { return Mng().GetGameState(); }
    void SetExtraRound() override { Mng().SetExtraRound(); }
    // What the effects change and read of the run goes to the run's answers.
    void ChangeRunGold(int value) override { BattleHooks().ChangeRunGold(value); }
    std::vector<std::shared_ptr<JsonCardModel>> GetRunCards() const override { return BattleHooks().GetRunCards(); }
    float GetDamageBonusScale() const override { return BattleHooks().GetDamageBonusScale(); }
    bool IsConquest() const override { return BattleHooks().IsConquest(); }
    SkillModel* FirstFeatureSkill(BattleActorCtr& side) override {
        // Only enemy sides have feature skills; for a side of another class the cast gives null,
        // and so does this method.
        auto* enemy = dynamic_cast<RightBAC*>(&side);
        return enemy ? enemy->getFirstFeatureSkill() : nullptr;
    }
    // The run makes the enemy; it fights with the boss's attack and defence, shown or hidden until placed.
    BattleActorCtr* SpawnBossNpc(int npcId, int atk, int def, int slot, bool visible) override {
        auto model = BattleHooks().SpawnBossNpcModel(npcId);
        // No model means no enemy: the caller gets null and no side is made.
        if (!model) return nullptr;
        // Attack and defence are set on the model before MakeEnemySide, so the side is built from
        // the final numbers. Setting them afterwards could leave the side with values it had
        // already read.
        model->InitAtkInfo(atk);
        model->SetDefInfo(def);
        BattleActorCtr* side = Mng().MakeEnemySide(model, slot);
        // MakeEnemySide may give no side; the null is then returned as it is, so callers must test
        // the result.
        if (side) side->ShowSelf(visible);
        return side;
    }
    void AddEntourageNpcs(const std::vector<BattleActorCtr*>& npcs) override { Mng().AddEntourageNpcs(npcs); }
    void ChangeNpcTeam(const std::vector<BattleActorCtr*>& npcs) override { Mng().ChangeNpcTeam(npcs); }
    void CardJinHua(BattleActorCtr& side, JsonCardModel& card) override { BattleSuitEffectCtr::CardJinHua(&side, &card, true); }
    // The stun shows on the side's figure, as its end does (StopStunAnim).
    void PlayStunAnim(BattleActorCtr& side) override { BattleView().PlayStunAnim(side); }
    bool IsStunAnim(BattleActorCtr& side) const override { return BattleView().IsStunAnim(side); }
    // Skill 1131's own handler: the fake-dead side's poison passes to the first living enemy.
    void Deal1131Skill(SkillModel& skill, BattleActorCtr& player, BattleActorCtr& fakeDead) override {
        // DealHandler may be unset, and then nothing happens. The fake-dead side travels as the
        // hook payload, while the argument before it stays null.
        if (SkillModel::DealHandler) SkillModel::DealHandler(skill, &player, nullptr, HookPayload(&fakeDead));
    }
    void PassNpcGroupIndex(int index) override { BattleHooks().PassNpcGroupIndex(index); }
};

}  // namespace

// Puts the flows in place for enemies, effects and the player's side. Calling it again is
// harmless: the same two adapter objects are set once more and the player's functions are replaced
// by equal ones.
void InstallBattleFlow() {
    // Both hold nothing of their own: one of each serves every battle.
    static const std::shared_ptr<FlowForEnemies> enemies = std::make_shared<FlowForEnemies>();
    static const std::shared_ptr<FlowForEffects> effects = std::make_shared<FlowForEffects>();
    SetEnemyBattleFlow(enemies);
    SetEffectBattleFlow(effects);
    // Taken by reference, so the assignments below fill the shared set of functions and not a
    // copy.
    auto& left = LeftFlow();
    // The functions capture nothing and look up the manager when called, so they do not hold on to
    // a particular battle.
    left.ChangeCtr = [] { return Mng().ChangeCtr(); };
    left.PlaySkillNoAnim = [](BattleActorCtr& side, SkillModel& skill, int index, const HookPayload& info, bool buffAnim,
                              TriggerInfoList* infos) { return Mng().PlaySkillNoAnim(&side, &skill, index, info, buffAnim, infos); };
    left.PlaySpecialBattleEffects = [](bool isLeft, const BattleEffectList& powers, TriggerInfoList* infos) {
        Mng().PlaySpecialBattleEffects(isLeft, powers, infos);
    };
    left.GetCalAtkDefInfo = [] { return Mng().GetCalAtkDefInfo(); };
    // Reads the flag at each call, so a change made after the install is still seen.
    left.isTutorialBattle = [] { return Mng().isTutorialBattle; };
}

}  // namespace Velmora
