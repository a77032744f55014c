/*
 * Finds a skill's rows on first use, works out its cooldown and decides at each battle point
 * whether the skill fires. AutoDeal in the header settles the points the rows do not answer and
 * hands the others to DealAtPoint, which tests cooldown, timing and payload. Use starts the
 * cooldown and sets the used mark; that mark lets a skill with a cooldown pass later points until
 * ExitBattling clears it. Running the effect is a separate step: SkillDeal passes the skill to
 * whatever DealHandler holds.
 */
#include "battle/SkillModel.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/Buff.h"
#include "core/QEventSingleton.h"
#include "core/QTool.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplHeroGrowth.h"

namespace Velmora {

namespace {
constexpr int kSkillCdCut = 33;  // altar effect
}

// The level goes through SetLevel and is clamped; the awakening level is stored as given.
SkillModel::SkillModel(int _Id, int _Level, int _AwakeLevel) : id(_Id), awakeLevel(_AwakeLevel) { SetLevel(_Level); }

// IsSkillExtraDeal goes by this list, while SkillHandlers::Deal goes by its own switch, so an id
// with a new handler has to be entered in both.
const std::vector<int>& SkillModel::extraSkillId() {
    static const std::vector<int> ids = {2,    6,    17,   18,   20,   28,   37,   38,   44,   49,   51,   55,
                                         56,   57,   59,   1020, 1060, 1170, 1180, 1200, 1280, 1370, 1380, 1440,
                                         1490, 1510, 1550, 1560, 1570, 1590, 1611, 1041, 1091, 1131, 1191, 1221,
                                         1241, 1261, 1331, 1361, 1411, 1511, 1491, 1431, 1561, 1630, 1691, 1701,
                                         72,   1720, 75,   1750, 1751, 4051, 5510, 5441, 5440};
    return ids;
}

const std::vector<int>& SkillModel::extraSkillDamage() {
    static const std::vector<int> ids = {6, 20, 18};
    return ids;
}

void SkillModel::SetLevel(int _Level) { level = std::clamp(_Level, 1, TplSkill::skillMaxLevel); }

std::shared_ptr<const TplSkill> SkillModel::Tpl() const {
    // A failed lookup is not remembered: tpl_ stays null and the next call tries again.
    if (!tpl_) tpl_ = TplSkill::GetTpl(id);
    return tpl_;
}

std::shared_ptr<const TplGeneralCard> SkillModel::TplGen() const {
    if (!tplGen_) {
        const auto t = Tpl();
        // Without a skill row the skill's own id is used as the card id. A card found that way is
        // kept like any other.
        tplGen_ = TplGeneralCard::GetTpl(t ? t->cardId : id);
    }
    return tplGen_;
}

std::shared_ptr<const BattleEffectList> SkillModel::ListPower() const {
    const auto gen = TplGen();
    return gen ? gen->GetBattleEffect(level, 0, awakeLevel) : nullptr;
}

float SkillModel::GetScale() const {
    const auto list = ListPower();
    if (!list || list->empty() || !list->front()) return 0.0f;
    return list->front()->NowEffectValue;
}

eTimingType SkillModel::GetTiming() const {
    const auto gen = TplGen();
    return gen ? gen->timing : eTimingType::Normal;
}

bool SkillModel::GetIsNormal() const { return GetTiming() == eTimingType::Normal; }

int SkillModel::GetMaxCd(bool _IsReal) const {
    const TplSkill* t = TplPtr();
    if (!t || t->cd.empty()) return 0;
    // From awakening 1 on, the awakening level picks the entry instead of the level. With cd {5,
    // 4, 3}, level 2 without awakening gives 4, and awakening 5 is held to the last entry, 3.
    const int n = awakeLevel >= 1 ? awakeLevel : level;
    const int index = std::clamp(std::min(static_cast<int>(t->cd.size()), n) - 1, 0, static_cast<int>(t->cd.size()) - 1);
    const int base = t->cd[static_cast<size_t>(index)];
    // A base below 1 is returned before the extras, so they cannot give a cooldown to a skill that
    // has none.
    if (_IsReal || base < 1) return base;
    return SkillExtraCd(base);
}

int SkillModel::ReadRealMaxCd() const {
    // Must come before tpl_ is read below, because this call may be the one that finds the row.
    const int cd = GetMaxCd(true);
    // Without a row nothing is kept: a row may still come.
    cdTpl_ = tpl_.get();
    cdLevel_ = level;
    cdAwake_ = awakeLevel;
    cd_ = cd;
    return cd;
}

int SkillModel::SkillExtraCd(int _Cd) const {
    auto& hooks = BattleHooks();
    // Each bonus is truncated on its own: 3 with two bonuses of 1.6 gives 3 + 1 + 1 = 5, and the
    // altar effect makes it 4.
    int cd = _Cd + static_cast<int>(hooks.GetMapAffixValue(20)) + static_cast<int>(hooks.getPeakBlessValue(1020));
    if (hooks.HaveAltarEffect(kSkillCdCut)) cd -= 1;
    return cd < 1 ? 0 : cd;
}

void SkillModel::CutCurCd(int _Num) {
    const int d = curCdCool - _Num;
    curCdCool = d < 1 ? 0 : d;
    // The refresh runs only when the cooldown is used up: cutting 2 from 5 stays silent, cutting 3
    // from 3 does not. The hero id travels as an int inside std::any, so listeners must cast to
    // int.
    if (d <= 0) QEventSingleton::Instance().RunEvent("BattleUI_RefreshSkill", std::any(heroId));
}

bool SkillModel::GetCanUse() const {
    const auto t = Tpl();
    if (!t) return false;
    return curCdCool < 1 && (t->skillType == eSkillType::Use || t->skillType == eSkillType::Active);
}

bool SkillModel::Use() {
    ResetCd();
    // Must be set before AutoDeal, since DealAtPoint turns away a skill with a real cooldown that
    // is not marked used. The cooldown has started even if the call returns false.
    use = true;
    return AutoDeal(eTimingType::RoundStart, eActorType::Self, HookPayload{});
}

void SkillModel::ExitBattling() {
    // Restores the limited uses and the mark but leaves curCdCool, which carries over between
    // battles.
    allCount = 3;
    use = false;
}

bool SkillModel::DealAtPoint(eTimingType _Type, eActorType _ActorType, const HookPayload& _Info) {
    // Cleared ahead of every test, so skills that do not answer a round's start are reset too.
    // timingInfoRecord and allCount are kept.
    if (_Type == eTimingType::RoundStart) {
        passiveUseCount = 0;
        timingInfoRecord2 = 0;
        dealCount = 0;
    }
    const bool always0 = IsActiveSkillButAlways0CD();
    if (always0) use = true;
    // Asked at every point for every skill: the rows are read without taking counts.
    const TplGeneralCard* gen = TplGenPtr();
    if (!gen || !AnswersPoint(*gen, _Type, _ActorType)) return false;
    const eTimingType timing = gen->timing;
    if (RealMaxCd() >= 1 && !use && !always0) return false;
    // Cards that fail the match leave before the counters, so they do not advance the
    // every-nth-card count.
    if (_Type == eTimingType::PlayCardEnd && gen->timingValue2 != eVariType::None &&
        !isMatch(gen->timingValue2, gen->timingValue3, _Info))
        return false;
    // Both counters advance even if the switch below then answers false.
    ++dealCount;
    timingInfoRecord += Hook::ToInt(_Info);

    const float tv = gen->timingValue;
    switch (_Type) {
        case eTimingType::GetDamage:
            if (timing == eTimingType::DamgeMore) {
                // The player's damage taken this round against a share of its max HP.
                BattleActorCtr* left = DreamBattleMng::Instance().GetActorCtr(true);
                if (!left || !left->Model()) return false;
                const BattleActorModel& m = *left->Model();
                // With tv at 0.5 and 80 max HP, the skill answers once 40 damage has been taken in
                // the round.
                return m.curRoundGetDamage >= QTool::FloatCelling(tv * static_cast<float>(m.MaxHp));
            }
            return true;
        case eTimingType::PlayCardEnd:
            if (tv > 0.0f) {
                const int every = static_cast<int>(tv);
                // With tv at 3 it fires on matching cards 3, 6 and 9 of the round. A tv such as
                // 0.5 truncates to 0, and the first test then prevents a division by zero.
                return every > 0 && dealCount % every == 0;
            }
            return true;
        case eTimingType::GetBuff: {
            Buff* b = Hook::AsBuff(_Info);
            return b && static_cast<float>(b->GetBuffType()) == tv;
        }
        case eTimingType::DealTriggerCondition: {
            const int* v = Hook::AsInt(_Info);
            return v && static_cast<float>(*v) == tv;
        }
        case eTimingType::CurHpLessXxScale: {
            const float* share = Hook::AsFloat(_Info);
            // tv is a percentage and the payload a fraction: 50 answers for a share of 0.4.
            return share && tv * 0.01f >= *share;
        }
        case eTimingType::OneBuffStackZero: {
            Buff* b = Hook::AsBuff(_Info);
            if (!b) return false;
            // timingValue2 tells whether timingValue3 is compared with the buff's type or its id;
            // any other kind never fires.
            if (gen->timingValue2 == eVariType::BuffType) return gen->timingValue3 == b->GetBuffType();
            if (gen->timingValue2 == eVariType::BuffId) return gen->timingValue3 == b->GetBuffId();
            return false;
        }
        default:
            return true;
    }
}

bool SkillModel::IsSkillExtraDeal() const {
    const auto& ids = extraSkillId();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool SkillModel::IsSkillExtraDealDamage(int) const {
    const auto& ids = extraSkillDamage();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

eAnimState SkillModel::GetSkillAnim() const {
    return IsSkillExtraDealDamage() ? eAnimState::SkillNormal : eAnimState::Buff;
}

bool SkillModel::HaveDamage() const {
    // The local keeps the list alive while its raw pointer is in use.
    const auto list = ListPower();
    return BattleEffectModel::GetHaveDamage(list.get());
}

bool SkillModel::ToOtherDamge() const {
    const auto list = ListPower();
    return BattleEffectModel::ToOtherDamage(list.get());
}

void SkillModel::SkillDeal(BattleActorCtr* _Ctr, DealPowerResultModel* _Model, const HookPayload& _Info) {
    if (DealHandler) DealHandler(*this, _Ctr, _Model, _Info);
}

std::string SkillModel::GetSkillName() const {
    const auto t = Tpl();
    return t ? t->hero : std::string();
}

}  // namespace Velmora
