#pragma once
// The player's battle side: the party's suits, skills, rune words and the run's effects on top of the
// common side.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleActorCtr.h"
#include "templates/TplGeneralCard.h"
#include "core/Hooks.h"

namespace Velmora {

class SkillModel;
class BattleSuitEffectCtr;

// What the player's side asks of the battle flow. The flow installs its own; the defaults change nothing
// (no change of sides, skills and batches not played).
struct LeftBACFlow {
    VELMORA_HOOKS_OF(LeftBACFlow, "LeftFlow", battle);
    // Ends the acting side's round; false while it is still attacking or the battle is over.
    VELMORA_HOOK(battle, ChangeCtr, std::function<bool()>);
    // Uses a skill without animation; false when the side is dead.
    VELMORA_HOOK(battle, PlaySkillNoAnim, std::function<bool(BattleActorCtr& side, SkillModel& skill, int index, const HookPayload& info, bool buffAnim, TriggerInfoList* infos)>);
    // Resolves a batch of power records for the player's (or the targeted enemy's) side.
    VELMORA_HOOK(battle, PlaySpecialBattleEffects, std::function<void(bool isLeft, const BattleEffectList& powers, TriggerInfoList* infos)>);
    // The four attack/defence differences of the player against the target.
    VELMORA_HOOK(battle, GetCalAtkDefInfo, std::function<std::vector<int>()>);
    // The running battle is the teaching battle.
    VELMORA_HOOK(battle, isTutorialBattle, std::function<bool()>);
};
LeftBACFlow& LeftFlow();
void ResetLeftBACFlow();

class LeftBAC : public BattleActorCtr {
public:
    VELMORA_HOOKS_OF(LeftBAC, "LeftBAC", battle);
    LeftBAC();
    ~LeftBAC() override;

    // ---- fields ----
    // Complete equipment suits by hero index; rebuilt at every battle start.
    std::optional<std::map<int, std::vector<std::shared_ptr<BattleSuitEffectCtr>>>> dicSuit;
    bool iswantToEnd = false;
    SkillModel* skillTemp = nullptr;
    int burnCount = 2;
    int iceCount = 1;
    bool isWantToEscape = false;

    // Makes one suit of a hero (the suit rules install it; without one no suit is built).
    static inline std::function<std::shared_ptr<BattleSuitEffectCtr>(int suitId, bool isLeft, int heroIndex)> MakeSuit;
    VELMORA_STATIC_HOOK(battle, MakeSuit);
    // Runs a suit's reaction to a hook, and its text (installed with MakeSuit).
    static inline std::function<void(BattleSuitEffectCtr&, eTimingType, eActorType, const HookPayload&, TriggerInfoList*)>
        SuitTrigger;
    VELMORA_STATIC_HOOK(battle, SuitTrigger);
    static inline std::function<std::string(BattleSuitEffectCtr&)> SuitDesc;
    VELMORA_STATIC_HOOK(battle, SuitDesc);

    // ---- slots of the common side ----
    void InitBattingStart(Engine::Transform* _Parent, bool isBossZhaoHuan) override;
    void ShuffleSpecialDeal() override;
    int GetDef() override;
    // The carry-over of suit 62 at the AP refill (BattleSuitRules.cpp).
    int suit62Deal(int _Lan) override;
    int extraDealCutHp(int _value) override;
    bool CheckDodge() override;
    void AddZhenfaAnim(BattleZhenFaCtr* _Card) override;
    void SuitEffectTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                           TriggerInfoList* _Infos) override;
    void BattingStartAdd() override;
    void StartRoundAdd() override;
    void SkillTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos,
                      DealPowerResultModel* _model) override;
    int CutHpTrigger(int _cutHpValue) override;
    void shuangShengTrigger(JsonCardModel* _card) override;
    void WantEndRound(bool _CheckSaveCard) override;
    void WantEscape() override { isWantToEscape = true; }
    bool GetWantEscale() override { return isWantToEscape; }
    void EndRoundNow() override { WantEndRound(true); }
    void NormalAttackEnd() override;
    bool IsUser() const override { return true; }
    std::string GetSuits(int _Index) override;
    int ExtraOpExtraHp(int _ExtraHp) override;
    int ExtraOpCurHp(int _Hp) override;
    float ExtraOpDamageAddScale(bool isCalcul, DealPowerResultModel* resultModel) override;
    int ExtraDealHurtOther(int damage) override;
    float ExtraOpDamageCutScale() override;
    const std::vector<int>* GuideUpdate() override;
    bool GetNeedShuffle() override;
    bool HaveSuit(int suitType) override { return GetSuit(suitType) != nullptr; }
    BattleSuitEffectCtr* GetSuit(int suitType) override;

    // ---- the player's own ----
    bool IsWantToEnd() const { return iswantToEnd; }
    // True where the skills' pass (SkillTimming) would do nothing at this point: it is none of the points
    // the pass answers itself and its walk over the skills does nothing.
    // Asked at every point the side hears: inline wherever it is asked, with the walk's check below.
    [[gnu::always_inline]] bool SkillsQuiet(eTimingType _TimeType, eActorType _Source) const {
        if (NoSkills() || _TimeType == eTimingType::Normal) return true;
        return !PassAnswersItself(_TimeType, _Source) && SkillWalkQuiet(_TimeType, _Source);
    }
    // True where the walk over the skills does nothing: no skill's row takes the point, no always-ready
    // skill waits to be marked used, and it is no round's start (which clears the skills' counters).
    [[gnu::always_inline]] bool SkillWalkQuiet(eTimingType _TimeType, eActorType _Source) const {
        if (NoSkills()) return true;
        if (_TimeType == eTimingType::RoundStart) return false;
        // A look that hears the point answers no whether or not it is still the list's.
        if (skillsLook_.valid && SkillsLook::Hears(skillsLook_.rows, _TimeType, _Source)) return false;
        return SkillsLookQuiet(_TimeType, _Source);
    }
    // The walk's answer from the kept look: while it is still the list's (told in place, one word a
    // skill), only the always-ready skills are asked; otherwise it is read again first.
    [[gnu::always_inline]] bool SkillsLookQuiet(eTimingType _TimeType, eActorType _Source) const {
        if (!skillsLook_.valid || !skillsLook_.HeldAre(model->featureSkills, model->skills))
            return SkillsLookQuietAfterRead(_TimeType, _Source);
        return skillsLook_.actives.empty() || ActivesQuiet();
    }
    // No model, or both skill lists empty (told by their ends, the look below reads their sizes).
    [[gnu::always_inline]] bool NoSkills() const {
        return !model || (model->featureSkills.empty() && model->skills.empty());
    }
    // The points the pass answers whatever the skills: a round's start, the side's own points that have
    // rune words and blessings, and an enemy's death.
    static bool PassAnswersItself(eTimingType _TimeType, eActorType _Source) {
        switch (_TimeType) {
            case eTimingType::RoundStart: return true;
            case eTimingType::SomeOneDie: return _Source == eActorType::Other;
            case eTimingType::RoundEndFont:
            case eTimingType::LianXieActive:
            case eTimingType::BattleStart:
            case eTimingType::GetDamage:
            case eTimingType::PlayCardEnd:
            case eTimingType::GiveupCard:
            case eTimingType::RemoveCard:
            case eTimingType::PlayDamage:
            case eTimingType::CutAp: return _Source == eActorType::Self;
            default: return false;
        }
    }
    void InitSuitInfo();
    void dealPeak(int blessId, int buffId, bool onSelf);
    // The suit ids of a hero's complete suits, in list order.
    std::vector<int> GetSuitIds(int heroIndex) const;

    // ---- hook handlers ----
    void SelfTriggerEndRoundDeal(const HookPayload& _Info, TriggerInfoList* _Infos);
    void SelfTriggerLianXieActive(const HookPayload& _Info, TriggerInfoList* _Infos);
    void SelfTriggerBattlingStartDeal(const HookPayload& _Info, TriggerInfoList* _Infos);
    void dealOtherActorDead();
    void dealSelfGetDamage(const HookPayload& _Info, DealPowerResultModel* _model);
    void dealSelfPlayCardEnd();
    void dealSelfGiveup();
    void dealSelfRemoveCard(const HookPayload& _Info, TriggerInfoList* _Infos);
    void dealSelfPlayDamage(const HookPayload& _Info, DealPowerResultModel* _model);
    void SelfTriggerCutAp(const HookPayload& _Info, TriggerInfoList* _Infos);
    void SelfTriggerFengKuang(TriggerInfoList* _Infos);
    void SelfTriggerGiveOtherFire(JsonCardModel* _Card, TriggerInfoList* _Infos);
    void SelfTriggerGiveOtherIce(JsonCardModel* _Card, TriggerInfoList* _Infos);
    // The run's (or the teaching battle's) automatic card at battle start.
    void PlayAutoCard(TriggerInfoList* _Infos);

private:
    // What the skill list hears, kept for the list it was read from. The skills themselves are the key
    // (held, so none is replaced by another at its address); their rows never change once found, and
    // use, level and awakening are read at every ask.
    struct SkillsLook {
        std::vector<SkillPtr> held;               // the feature skills, then the others
        std::vector<const SkillModel*> actives;   // may be always ready, and is then marked used at any point
        size_t featureCount = 0;
        size_t ownCount = 0;  // held holds the feature skills' count, then the others': the two sizes tell its own
        using Words = std::array<uint64_t, TimingListen::kWords>;
        Words rows{};  // the points the skills' rows take, by source
        bool valid = false;
        // The same skill objects in the same places. The kept handles hold their skills, so no other skill
        // takes one's address while it is kept: the addresses alone tell.
        [[gnu::always_inline]] bool HeldAre(const std::vector<SkillPtr>& feature, const std::vector<SkillPtr>& own) const {
            if (feature.size() != featureCount || own.size() != ownCount) return false;
            const SkillPtr* kept = held.data();
            for (const SkillPtr& s : feature)
                if (s.get() != (kept++)->get()) return false;
            for (const SkillPtr& s : own)
                if (s.get() != (kept++)->get()) return false;
            return true;
        }
        static bool Hears(const Words& words, eTimingType t, eActorType s) {
            const int w = TimingListen::Word(s);
            return w < 0 || (words[static_cast<size_t>(w)] & TimingListen::Bit(t)) != 0;
        }
    };
    bool ReadSkillsLook() const;
    bool SkillsLookQuietAfterRead(eTimingType _TimeType, eActorType _Source) const;
    bool ActivesQuiet() const;
    mutable SkillsLook skillsLook_;
    bool HasSkills() const;
    void GiveOther(int runeWord, JsonCardModel* card);
    std::vector<int> guideHand_;
    std::map<int, std::vector<int>> suitIds_;
};

}  // namespace Velmora
