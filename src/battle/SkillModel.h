#pragma once
// One skill of a hero or an enemy as the battle uses it: its level and awakening, its cooldown counted in
// battles, the automatic trigger test of the player's skills and the way to its special handler.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle/HookPayload.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplHeroGrowth.h"
#include "core/Hooks.h"

namespace Velmora {

class TplSkill;
class BattleActorCtr;
class DealPowerResultModel;

class SkillModel {
public:
    VELMORA_HOOKS_OF(SkillModel, "SkillModel", battle);
    SkillModel(int _Id, int _Level, int _AwakeLevel);
    // A skill's rows, once found, stay its rows: the player's side keeps a look of what its skills hear
    // on that, so one skill is never written over with another.
    SkillModel(const SkillModel&) = default;
    SkillModel& operator=(const SkillModel&) = delete;
    SkillModel& operator=(SkillModel&&) = delete;

    int id = 0;
    int level = 1;
    int awakeLevel = 0;
    int curCdCool = 0;
    int heroId = 0;
    bool use = false;
    int triggerTimeInBattle = 0;
    int triggerTimeInRound = 0;
    std::string strAwakeningDamage = "awakening[damage]";
    std::string strDamage = "[damage]";
    int dealCount = 0;
    int timingInfoRecord = 0;
    int passiveUseCount = 0;
    int timingInfoRecord2 = 0;
    int allCount = 3;

    // The ids that have a special handler, and those of them that show the damage animation.
    static const std::vector<int>& extraSkillId();
    static const std::vector<int>& extraSkillDamage();
    // The special handlers (filled by the skill rules); a skill without one does nothing through it.
    static inline std::function<void(SkillModel&, BattleActorCtr*, DealPowerResultModel*, const HookPayload&)>
        DealHandler;
    VELMORA_STATIC_HOOK(battle, DealHandler);

    void SetLevel(int _Level);
    int GetLevel() const { return level; }
    int AwakenLevel() const { return awakeLevel; }
    std::shared_ptr<const TplSkill> Tpl() const;
    std::shared_ptr<const TplGeneralCard> TplGen() const;
    // The skill row without taking a count: the skill keeps it once found.
    const TplSkill* TplPtr() const {
        if (!tpl_) (void)Tpl();
        return tpl_.get();
    }
    // The same row without taking a count, for a look that keeps nothing.
    const TplGeneralCard* TplGenPtr() const {
        if (!tplGen_) (void)TplGen();
        return tplGen_.get();
    }
    // The rows as found so far, without looking for them.
    const TplSkill* FoundTpl() const { return tpl_.get(); }
    const TplGeneralCard* FoundTplGen() const { return tplGen_.get(); }
    // The powers at the skill's level and awakening level; null without a general card.
    std::shared_ptr<const BattleEffectList> ListPower() const;
    // The value of the first power; 0 without one.
    float GetScale() const;
    eTimingType GetTiming() const;
    bool GetIsNormal() const;

    int GetMaxCd(bool _IsReal) const;
    // GetMaxCd(true), remembered for the level and awakening it was read at (asked at every point).
    int RealMaxCd() const {
        if (cdTpl_ && cdTpl_ == tpl_.get() && cdLevel_ == level && cdAwake_ == awakeLevel) return cd_;
        return ReadRealMaxCd();
    }
    int SkillExtraCd(int _Cd) const;
    void SetCurCd(int cd) { curCdCool = cd; }
    int GetCurCd() const { return curCdCool; }
    void CutCurCd(int _Num);
    void ResetCd() { curCdCool = GetMaxCd(false); }
    bool IsActiveSkillButAlways0CD() const {
        const TplSkill* t = TplPtr();
        return t && t->skillType == eSkillType::Active && RealMaxCd() == 1;
    }
    bool GetCanUse() const;
    bool Use();
    void ExitBattling();
    // Asked for every skill at every point of the player's side. At a point its rows do not answer (other
    // than a round's start, which clears the counters) all it does is mark an always-ready skill used:
    // that is decided here, without the full test.
    bool AutoDeal(eTimingType _Type, eActorType _ActorType, const HookPayload& _Info) {
        const TplGeneralCard* gen = tplGen_.get();
        if (!gen || !tpl_ || _Type == eTimingType::RoundStart || AnswersPoint(*gen, _Type, _ActorType))
            return DealAtPoint(_Type, _ActorType, _Info);
        if (!use && IsActiveSkillButAlways0CD()) use = true;
        return false;
    }
    // Whether a row's timing and target take this point.
    static bool AnswersPoint(const TplGeneralCard& gen, eTimingType _Type, eActorType _ActorType) {
        if (gen.timingTarget != _ActorType) return false;
        return gen.timing == _Type || (_Type == eTimingType::GetDamage && gen.timing == eTimingType::DamgeMore) ||
               (_Type == eTimingType::RoundStart && gen.timing == eTimingType::BattleOrRoundStart);
    }
    // The info must be a card: CardType asks whether it belongs to the value, CardId compares its id.
    static bool isMatch(eVariType _Type, int _Value, const HookPayload& _Info);

    void SetTimingRecord(int v) { timingInfoRecord = v; }
    int GetTimingRecord() const { return timingInfoRecord; }
    void ClearTimingRecord() { timingInfoRecord = 0; }
    int TriggerTimeInBattle() const { return triggerTimeInBattle; }
    void SetTriggerTimeInBattle(int v) { triggerTimeInBattle = v; }
    int TriggerTimeInRound() const { return triggerTimeInRound; }
    void SetTriggerTimeInRound(int v) { triggerTimeInRound = v; }

    bool IsSkillExtraDeal() const;
    bool IsSkillExtraDealDamage(int _Id = 0) const;
    eAnimState GetSkillAnim() const;
    bool HaveDamage() const;
    bool ToOtherDamge() const;
    void SkillDeal(BattleActorCtr* _Ctr, DealPowerResultModel* _Model, const HookPayload& _Info);
    std::string GetSkillName() const;

    // ---- texts ----
    std::string GetNormalSkillDesc(bool _IsMp) const;
    std::string GetNormalSkillDescHaveCd(bool _IsMp, bool _HaveColor) const;
    std::string GetPageDesc(bool _IsMp) const;

private:
    int ReadRealMaxCd() const;
    bool DealAtPoint(eTimingType _Type, eActorType _ActorType, const HookPayload& _Info);

    mutable std::shared_ptr<const TplSkill> tpl_;
    mutable const TplSkill* cdTpl_ = nullptr;  // the row cd_ was read from; none: not read
    mutable int cdLevel_ = 0, cdAwake_ = 0, cd_ = 0;
    mutable std::shared_ptr<const TplGeneralCard> tplGen_;
};

using SkillPtr = std::shared_ptr<SkillModel>;

}  // namespace Velmora
