#pragma once
// One enemy battle side: it plays its hand in order during its turn and reacts to hooks with its skills.
// A boss fights in up to three parts; the run's affixes and blessings strengthen every enemy.
#include <array>
#include <string>
#include <vector>

#include "battle/BattleActorCtr.h"
#include "core/QEventSingleton.h"

namespace Velmora {

class IMapBattlingUI;
class SkillModel;

class RightBAC : public BattleActorCtr {
public:
    enum class eNpcState : int { Normal = 0, ChangingTrigger = 1, ChangeStart = 2, End = 3, Skip = 4, None = 5 };

    RightBAC();
    ~RightBAC() override;

    using BattleActorCtr::AttackEnd;
    using BattleActorCtr::ShowHudInfo;

    // ---- fields ----
    eNpcState state = eNpcState::None;
    int currentPart = 1;
    int entourageIndex = 0;
    std::array<float, 3> localScale{-1.0f, 1.0f, 1.0f};
    // Once-per-round latch of the DamgeMore hook.
    bool timingDamgeMore = false;

    // ---- virtual slots ----
    void Init(BattleActorModelPtr _Model, eActorIndex _ActorIndex) override;
    void End() override;
    void OpSpecialEffect(eBattleSpecialType _Type, int _value1, bool _Remove) override;
    int extraDealCutHp(int _value) override;
    void PartCardTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) override;
    void ExtraAddBuff(Buff* _Buff, TriggerInfoList* _Infos) override;
    void ExtraDelBuff(Buff* _Buff, TriggerInfoList* _Infos) override;
    void SkillTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos,
                      DealPowerResultModel* _model) override;
    bool IsChangingState() override;
    void EndRoundNow() override;
    void NormalAttackEnd() override;
    bool IsUser() const override { return false; }
    int ExtraOpExtraHp(int _ExtraHp) override;
    int ExtraOpCurHp(int _Hp) override;
    float ExtraOpDamageAddScale(bool isCalcul, DealPowerResultModel* resultModel) override;
    float ExtraThoseScale() override;
    bool GetNeedShuffle() override { return false; }
    bool IsReborning() const override { return isReborning_; }
    void SetReborning(bool v) override { isReborning_ = v; }
    bool IsEntourageMoving() const override { return isEntourageMoving_; }
    void SetEntourageMoving(bool v) override { isEntourageMoving_ = v; }
    void DealMapAffixExtraInfo(TriggerInfoList* _Infos) override;
    void ContinuePhaseChangeAfterReborn() override;

    // ---- the turn ----
    // One step of the enemy's turn: plays at most one animated card of the list (none: the turn ends).
    void AttackEnd(const std::vector<CardPtr>* _List);

    // ---- boss phases ----
    void RealChangeState();
    void ChangeTeamNpcState();
    void ClearStopActionEffect();
    void CopyBoss();
    eNpcState State() const { return state; }
    void SetNpcState(eNpcState s) { state = s; }
    int CurrentPart() const { return currentPart; }
    void ZhaoHuanEntourage() { ++entourageIndex; }
    int EntourageIndex() const { return entourageIndex; }

    // Summoned enemies go in front of the enemy list in their order, numbered from First; the summoner
    // behind them counts them in its own index.
    static void InsertEntourage(std::vector<Engine::Ref<BattleActorCtr>>& right, const std::vector<BattleActorCtr*>& npcs);

    // ---- running away ----
    bool haveRun() const { return HaveSpecialEffect(eBattleSpecialType::NpcReadRun); }
    void SpecialDeal();

    // ---- skills ----
    SkillModel* getFirstFeatureSkill() const;
    std::vector<SkillPtr> getFirstFeatureSkills() const;
    std::vector<SkillPtr> getExtraSkills() const;
    std::vector<SkillPtr> GetAllSkills() const;

    // ---- the run's affixes at the enemy's hooks ----
    void dealAffixExtraInfo(eTimingType _TimeType, eActorType _Source, TriggerInfoList* _Infos);
    void battleStartAffixDeal(TriggerInfoList* _Infos);
    void StartRoundAffixDeal(TriggerInfoList* _Infos);
    void roundEndAffixDeal();
    void getDamgeAffixDeal(TriggerInfoList* _Infos);
    void npcActionAffixDeal();
    // Rune uses counted per battle: whether the rune may fire again, and counting one use of at most max.
    bool canTriggerRune(int rune, int max) const;
    void setTriggerMaxOrCut(int rune, int max);

    // ---- display ----
    // Floating text over the enemy, above its intent strip.
    void ShowHudInfo(const std::string& text);
    // Card ids 5001 to 5029 play without a floating name.
    static bool CheckShowName(int cardId) { return cardId < 5001 || cardId > 5029; }
    const std::array<float, 3>& GetLocalScale() const { return localScale; }
    IMapBattlingUI& GetUIRoot();

    // Whether a skill's hook matches the fired hook (shared by feature, extra and part-timing skills);
    // `epsilon` widens the HP share test. A matching DamgeMore sets the latch when `setLatch`.
    bool TimingMatches(const SkillModel& skill, eTimingType fired, const HookPayload& info, float epsilon, bool setLatch);
    // Whether the skill is at its passive trigger limit.
    static bool AtTriggerLimit(const SkillModel& skill);

protected:
    void OnDestroy() override;

private:
    void dealSkill(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    void dealNpcExtraSkill(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    void npcExtraSkillDeal(SkillModel* skill, const HookPayload& _Info, TriggerInfoList* _Infos);
    void BattleStartContinue(bool& latch);
    // The part's skills and deck (level and star as the run decides).
    void SetPartData(int part);
    void AfterChangeState();
    void SetFlagSelf(eBattleSpecialType type, bool remove);

    bool isReborning_ = false;
    bool isEntourageMoving_ = false;
    bool handlerAdded_ = false;
    int runWaitId_ = 0;
    // The change request's handler, made once: the same one is added and removed again.
    EventAction npcChangeHandler_;
    // Hand cards played in the round of that number (a bound on one turn).
    int playsRound_ = -1;
    int playsInRound_ = 0;
};

}  // namespace Velmora
