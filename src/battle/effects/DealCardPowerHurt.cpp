/*
 * Computes, lands and previews damage. A side reached by the fan-out goes to HurtDamge(), which
 * takes the amount from CalculDamage() and the type from DamageType(), applies the hit, gives the
 * attacker its gains and records the loss. GetBattlingDamage() takes the same two steps with the
 * calculation flag set. The result record ties the hits of an action together: it remembers buffs
 * already used, and DealCardPower59 draws its amount from a loss recorded there.
 */
#include "battle/effects/DealCardPowerHurt.h"

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/effects/EffectQueries.h"
#include "battle/effects/RuleTexts.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "core/Saturate.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

using ResultStates::Bit;
constexpr Bit kFistOnSelf{"1631"}, kPreChase{"preChase"}, kFrozen{"bingfeng"}, kEchoHit{"power59"};

BattleActorCtr* PlayerSide() { return DreamBattleMng::Instance().GetActorCtr(true); }

SkillModel* SkillOf(BattleActorCtr* side, int id) {
    return side && side->Model() ? side->Model()->GetSkillInfo(id) : nullptr;
}

// The mode a per-action buff is read in: look when only shown or without a result; preview once the
// action used it; use otherwise.
int ModeFor(bool calcul, const DealPowerResultModel* result, eBuffTriggerType used) {
    // In an action with two hits the first reads in mode 1; once it has set the trigger, the
    // second gets mode 2 and doesn't use the buff again.
    if (calcul || !result) return 0;
    return result->HaveTrigger(used) ? 2 : 1;
}

// False only where every buff reading of the side answers 0 without asking a buff.
bool HoldsBuffs(const BattleActorCtr* side) {
    const BACTriggerCtr* t = side->TriggerCtr();
    return t && !t->ListBuff().empty();
}

}  // namespace

void DealCardPowerHurt::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    eActorType k = _Type;
    // Gives each enemy of a sweep a kind of its own, so that their losses are recorded apart:
    // actorIndex 2 becomes kind 11.
    if (k == eActorType::EnemyAll) k = static_cast<eActorType>(static_cast<int>(_Actor->actorIndex) + 9);
    if (k == eActorType::Ally && ReturnResultModel) {
        ReturnResultModel->isAllyDamage = true;
        ReturnResultModel->allyTarget = _Actor;
    }
    HurtDamge(GetBaseHurtType(), _Actor, k);
}

void DealCardPowerHurt::HurtDamge(eHurtType _Type, BattleActorCtr* _Ctr, eActorType _ActorType) {
    if (!_Ctr) return;
    DealPowerResultModel* result = ReturnResultModel;
    // The hit on oneself is dropped, with a state left in the record in place of a loss. The skill
    // is looked for on the player's side, whoever attacks.
    if (_ActorType == eActorType::Self && SkillOf(PlayerSide(), 1631) && cardInfo &&
        cardInfo->IsBelongType(static_cast<int>(eCardSubType::QuangZhang))) {
        if (result) result->OpState(kFistOnSelf, true);
        return;
    }
    const int n = CalculDamage(_Type, false, _ActorType);
    const eHurtType kind = DamageType(_Type, false);
    const AttackInfo hit(kind, n, _ActorType, false);
    int cut = 0;
    const int lost = _Ctr->GetHurt(hit, cut, result);
    // Marks a hit that had damage but cost nothing, with neither dodge nor cut to account for it:
    // n 12, lost 0 and cut 0 counts, a cut of 12 doesn't.
    if (result && n > 0 && lost < 1 && !result->GetDodge() && cut < 1) result->OpInfo(_ActorType, eBattleResoultType::Immune, 1);

    const bool ownSide = _ActorType == eActorType::Self || _ActorType == eActorType::Ally || _ActorType == eActorType::AllyAll;
    if (!ownSide && attack) {
        if (lost > 0 && result && result->isPlayCard) {
            // Saved before the next call sets the chase state to true; the other way round the
            // earlier state would be lost.
            result->OpState(kPreChase, attack->GetChase());
            attack->OpChaseState(true);
        }
        if (result) result->OpInfo(eActorType::Self, eBattleResoultType::WantDamage, n);
        int gain = attack->ExtraDealHurtOther(lost);
        if (attack->HaveSpecialEffect(eBattleSpecialType::SuckBlock)) {
            // Rounded up, so a small loss still heals: a value of 30 and a loss of 15 give 4.5,
            // hence 5.
            const float share = static_cast<float>(attack->GetSpecialEffect(eBattleSpecialType::SuckBlock)) / 100.0f;
            gain += attack->AddCurHp(CeilToInt(share * static_cast<float>(lost)), true, false, nullptr);
        }
        const float drain = attack->GetBuffNowValue(24, 1);
        if (drain > 0.0f) gain += attack->AddCurHp(CeilToInt(drain * static_cast<float>(lost)), true, false, nullptr);
        int heal = 0;
        // These heals are rounded down (scale 0.5 on a loss of 9 gives 4) and kept out of gain,
        // because the record lists them separately as HpHeal.
        if (targetType == eActorType::Double) {
            for (int id : {1, 1010})
                if (SkillModel* s = SkillOf(attack, id))
                    heal += attack->AddCurHp(TruncToInt(s->GetScale() * static_cast<float>(lost)), true, false, nullptr);
        }
        if (result) result->OpInfo(eActorType::Self, eBattleResoultType::HpHeal, heal, eBattleResoultType::Hp, gain);
        if (lost > 0) attack->Trigger(eTimingType::PlayDamage, eActorType::Self, HookPayload(hit), false, GettTriggers(), result, true);
    }
    if (result) result->OpInfo(_ActorType, eBattleResoultType::Hp, -lost);
}

// The order of steps decides the result: card bonuses come first, then flat additions, then the
// percentage bonus, then the reductions. The scaled steps after the card part each round down.
int DealCardPowerHurt::CalculDamage(eHurtType, bool _Calcul, eActorType _ActorType) {
    auto& mng = DreamBattleMng::Instance();
    DealPowerResultModel* result = ReturnResultModel;
    // The player's side and the opponent are looked up where a rule needs them: the reads on the way
    // change no side.
    const int N = GetNumInt();
    int B = N;
    // The side's class tells whether it is the player's: asked once for both rules that need it.
    const bool user = attack && attack->IsUser();
    if (cardInfo && attack) {
        const int mode3 = ModeFor(_Calcul, result, eBuffTriggerType::Buff3);
        const bool used = result && result->HaveTrigger(eBuffTriggerType::Buff3);
        int D = N;
        // A hit on oneself doesn't use up buff 3, but once the action has used it, later hits are
        // raised whatever their target. With skill 1291, N 7 gives 18 instead of 14.
        if ((_ActorType != eActorType::Self && attack->GetBuffNowValue(3, mode3) >= 1.0f) || used) {
            D = SkillOf(PlayerSide(), 1291) ? CeilToInt(static_cast<float>(N) * 2.5f) : SatMul(2, N);
            if (result) result->SetTrigger(eBuffTriggerType::Buff3, 1.0f);
        }
        // These bonuses add shares of N, not of the running D, so they don't compound: N 10
        // doubled by buff 3 is 20, HaveDouble makes it 30, a scale of 0.5 makes 35 and GuZhang 45.
        if (EffectBattleFlow().HaveDouble(*cardInfo, *attack)) D = SatAdd(D, N);
        // A zero scale adds floor(+-0) = 0 (N is finite): the sum is then D itself. The scale is still asked.
        if (const float scale = EffectBattleFlow().DamageScale(*cardInfo, *attack); scale != 0.0f)
            D = SatAdd(D, FloorToInt(scale * static_cast<float>(N)));
        if (_ActorType == eActorType::Other)
            if (BattleActorCtr* opp = mng.GetAnotherCtr(attack); opp && opp->IsHaveBuff(TplBuff::GuZhang)) D = SatAdd(D, N);
        // Scales the whole sum so far, and skill 5440 overrides 4044 instead of adding to it. With
        // s 0.5, 15 becomes 23.
        if (cardInfo->GetTid() == 10) {
            float s = 0.0f;
            BattleActorCtr* player = PlayerSide();
            if (SkillModel* k = SkillOf(player, 4044)) s = k->GetScale();
            if (SkillModel* k = SkillOf(player, 5440)) s = k->GetScale();
            D = CeilToInt((s + 1.0f) * static_cast<float>(D));
        }
        if (_ActorType == eActorType::Self) {
            B = D;
        } else {
            // The side tested is the selected target for the player and the left side for other
            // attackers. Being frozen doubles all that D has gathered, so 45 becomes 90.
            BattleActorCtr* looked = user ? mng.CtrSelect() : mng.Left();
            const bool frozen = (looked && looked->IsHaveBuff(TplBuff::BingType)) || (result && result->GetState(kFrozen));
            B = frozen ? SatMul(2, D) : D;
        }
    }
    if (!attack) return B < 1 ? 0 : B;

    // Each matching run card adds a flat 1, after the doublings but before the percentage: three
    // of them turn 12 into 15, which a bonus of 0.5 then makes 22.
    if (attack->HaveSuit(81) && cardInfo && cardInfo->IsBelongType(static_cast<int>(eCardSubType::AnQi)) && mng.IsBattling) {
        for (const auto& c : EffectBattleFlow().GetRunCards())
            if (c && (c->IsBelongType(static_cast<int>(eCardSubType::AnQi)) ||
                      c->HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType)))
                B = SatAdd(B, 1);
    }
    const auto& hooks = BattleHooks();
    float b = attack->ExtraOpDamageAddScale(_Calcul, result) + (hooks.getRuneWordValue1 ? hooks.getRuneWordValue1(27) : 0.0f) +
              EffectBattleFlow().GetDamageBonusScale();
    // A side that holds no buff reads 0 for the fist bonus, and b + 0 compares the same below: the card's
    // kind (a pure read) is asked only when a bonus may be there.
    if (cardInfo && HoldsBuffs(attack) && cardInfo->IsBelongType(static_cast<int>(eCardSubType::QuangZhang)))
        b += attack->GetBuffNowValue(TplBuff::QuanFaJingTongType, _Calcul ? 0 : 1);
    if (b > 0.0f) B = FloorToInt((1.0f + b) * static_cast<float>(B));
    if (user && SkillOf(PlayerSide(), 1311)) {
        BattleActorCtr* target = mng.CtrSelect();
        if (target && EffectBattleFlow().IsStunAnim(*target)) B = FloorToInt(1.2f * static_cast<float>(B));
    }
    const int modeIce = ModeFor(_Calcul, result, eBuffTriggerType::Ice);
    const float frost = attack->GetBuffNowValue(TplBuff::iceType, modeIce);
    if (frost > 0.0f) {
        // The first hit of an action spends the frost; the later ones read it as it was.
        if (modeIce == 1 && result) result->SetTrigger(eBuffTriggerType::Ice, frost);
        B = FloorToInt((1.0f - frost) * static_cast<float>(B));
    }
    // Applied to what the frost left, so the two cuts multiply: 100 with 0.25 each becomes 75,
    // then 56.
    const float g = attack->ExtraOpDamageCutScale();
    if (g > 0.0f) B = FloorToInt((1.0f - g) * static_cast<float>(B));
    return B < 1 ? 0 : B;
}

// neiJing on the card forces Ptr over the type passed in, but GetHurtChange() has the last word:
// the earlier choice stands just when it answers None.
eHurtType DealCardPowerHurt::DamageType(eHurtType _Type, bool _Calcul) {
    eHurtType kind = cardInfo && cardInfo->HaveBattleEffect(BattleEffectModel::neiJing) ? eHurtType::Ptr : _Type;
    if (!attack) return kind;
    const CardModel* run = cardInfo ? cardInfo->AsRunCard() : nullptr;
    const eHurtType c = run && run->GetHurtType() != eHurtType::None ? run->GetHurtType() : eHurtType::None;
    const bool self = curPowerInfo && curPowerInfo->OpActor == eActorType::Self;
    const eHurtType r = EffectQueries::GetHurtChange(*attack, self, _Calcul, c);
    return r == eHurtType::None ? kind : r;
}

std::vector<int> DealCardPowerHurt::GetBattlingDamage() {
    const eHurtType base = GetBaseHurtType();
    const int N = GetNumInt();
    const int n = CalculDamage(base, true, targetType);
    const eHurtType kind = DamageType(base, true);
    // One estimate stands for the whole fan-out: every kind but Self is measured against the
    // attacker's opponent. Without a side, the amount goes back without the target's own
    // calculation.
    BattleActorCtr* side = targetType == eActorType::Self ? attack : DreamBattleMng::Instance().GetAnotherCtr(attack);
    if (!side) return {n, N};
    const AttackInfo est = side->CalculHurtInfo(AttackInfo(kind, n, targetType, true), ReturnResultModel);
    if (ReturnResultModel) ReturnResultModel->SetGetDamageInfo(est.type, est.damage, targetType);
    return {est.damage, N};
}

// Both arguments are ignored: the target is the record's EnemyRight side, and without one nothing
// is dealt.
void DealCardPower59::Deal(BattleActorCtr*, eActorType) {
    if (!ReturnResultModel) return;
    BattleActorCtr* target = ReturnResultModel->GetActorCtr(eActorType::EnemyRight);
    if (!target) return;
    ReturnResultModel->OpState(kEchoHit, true);
    const eHurtType kind = SkillOf(PlayerSide(), 1571) ? eHurtType::Ptr : ReturnResultModel->hurtType;
    HurtDamge(kind, target, eActorType::EnemyRight);
}

// Reuses the loss recorded for Other, so an entry of -14 gives 14. The hit on Other must therefore
// be resolved first, into the same record.
int DealCardPower59::CalculDamage(eHurtType, bool, eActorType) {
    return ReturnResultModel ? -ReturnResultModel->GetInfo(eActorType::Other, eBattleResoultType::Hp) : 0;
}

// ---------------------------------------------------------------- texts

std::string DealCardPowerHurt::getRealDescInfo() {
    const std::string base = DealCardPower::getRealDescInfo();
    std::string s = curPowerInfo && curPowerInfo->EffectValueType == 34
                        ? base + RuleText::T("此牌增加") + getNumDesc()
                        : base + RuleText::T("对") + getTargetOpDesc(false) + RuleText::T("造成") + getNumDesc();
    return s + QLangeage::TranHurtTypeToStr(DamageType(GetBaseHurtType(), true), true);
}

// The piercing line follows the type worked out at this moment, so a card's explanation can change
// with what GetHurtChange() answers.
std::string DealCardPowerHurt::GetExplainInfo(const std::string& _PreInfo) {
    std::string s = DealCardPower::GetExplainInfo(_PreInfo);
    if (DamageType(GetBaseHurtType(), true) != eHurtType::Ptr) return s;
    if (!s.empty()) s += "\r\n";
    return s + RuleText::Hi(RuleText::T("穿刺伤害")) + RuleText::T(":无视敌方护甲，直接造成伤害");
}

std::string DealCardPower59::getRealDescInfo() { return RuleText::Hi(RuleText::T("乱舞")); }

std::string DealCardPower59::GetExplainInfo(const std::string& _PreInfo) {
    std::string s = DealCardPowerHurt::GetExplainInfo(_PreInfo);
    if (!s.empty()) s += "\r\n";
    return s + RuleText::Hi(RuleText::T("乱舞")) + RuleText::T(":对目标敌人右方的1名敌人造成等额伤害");
}

}  // namespace Velmora
