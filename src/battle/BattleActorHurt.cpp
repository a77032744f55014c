// Damage intake of a side: dodge, sizing, armour, HP loss and what a hit sets off afterwards.
#include <algorithm>
#include <any>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "cards/DealPowerResultModel.h"
#include "core/QTool.h"
#include "engine/Random.h"
#include "templates/TplBuff.h"

namespace Velmora {

namespace {
constexpr int kGangTi = 35, kThorns = 14, kBurn = 10, kManaShield = 25, kPlayCap = 7, kDodge = 1;
// The product goes through QTool::FloatFloor after every scale, so a chain of scales loses its
// fraction at each step: 10 at 1.25 gives 12, not 12.5.
int FloorTimes(float f, int damage) { return QTool::FloatFloor(f * static_cast<float>(damage)); }
using ResultStates::Bit;
constexpr Bit kCanDodge{"canDodge"}, kDodgeInfo{"dodgeInfo"}, kInPoison{"curIsDrugBuffValue"}, kFrozen{"bingfeng"},
    kPoisonFire{"drugBuffHaveFire"}, kEchoHit{"power59"};
}  // namespace

// The returned record carries the HP actually lost in its damage field, no longer the amount
// passed in.
AttackInfo BattleActorCtr::GetHurtByConDamage(eHurtType _Type, int _Damage, eActorType target, DealPowerResultModel* _Model) {
    AttackInfo info(_Type, _Damage, target, false);
    info.damage = GetHurtByConDamage(info, _Model);
    return info;
}

// Negative damage ends here without any HUD entry. Zero goes on to GetHurt, which answers 0. When
// no HP is lost and a result model is there, the HUD gets a Dodge entry instead, with 1 for a
// dodge and 0 for a hit that was absorbed or came to nothing.
int BattleActorCtr::GetHurtByConDamage(const AttackInfo& _Info, DealPowerResultModel* _Model) {
    if (_Info.damage < 0) return 0;
    int cutExtra = 0;
    const int lost = GetHurt(_Info, cutExtra, _Model);
    if (lost > 0)
        ShowHudInfo(eBattleResoultType::Hp, -lost, true);
    else if (_Model)
        ShowHudInfo(eBattleResoultType::Dodge, _Model->GetDodge() ? 1 : 0, true);
    return lost;
}

// Returns the HP lost and reports through _CutExtraNum how much of the hit the extra HP took. The
// steps run in a fixed order: dodge, thaw, sizing by CalculHurtInfo, extra HP, HP, then thorns and
// mana shield effects. Callers may pass a null rm, which skips the dodge and the thorns part.
int BattleActorCtr::GetHurt(const AttackInfo& _Info, int& _CutExtraNum, DealPowerResultModel* rm) {
    _CutExtraNum = 0;
    if (!model || _Info.damage < 1) return 0;
    auto& mng = DreamBattleMng::Instance();

    // The dodge is rolled once for a result model. The first hit sets kDodgeInfo and records the
    // outcome, and later hits with the same rm only read it back through GetDodge, so one play is
    // dodged or taken as a whole.
    if (rm && rm->GetState(kCanDodge) && !rm->GetState(kInPoison)) {
        if (!rm->GetState(kDodgeInfo)) {
            rm->OpState(kDodgeInfo, true);
            const bool dodged = CheckDodge();
            rm->OpInfo(rm->attacker == this ? eActorType::Self : eActorType::Other, eBattleResoultType::Dodge, dodged ? 1 : 0);
            if (dodged) return 0;
        } else if (rm->GetDodge()) {
            return 0;
        }
    }

    // A dodged hit has returned by now and leaves the freeze in place. The answer is kept because
    // rm learns of it only further down, once the side is known to be alive.
    const bool wasFrozen = removeBingFeng();
    const AttackInfo info = CalculHurtInfo(_Info, rm);
    int lost = 0;
    if (info.damage >= 1) {
        int left = info.damage;
        bool toHp = true;
        // Ptr damage goes past the extra HP straight to HP, unless that extra HP is of type Yan.
        const bool passes = info.type == eHurtType::Ptr && GetExtraHpType() != eExtraHpType::Yan;
        if (!passes) {
            // The extra HP is read before anything is cut, as the split rests on it. With damage
            // 10 and extra HP 4, rest is 6: 4 is reported as cut and 6 goes on to HP. With damage
            // 3 and extra HP 4, rest is -1: the 3 are absorbed and HP is not touched.
            const int u = GetExtraHp();
            const int rest = info.damage - u;
            if (u >= 1) {
                if (rm && rm->attacker && GetExtraHpType() == eExtraHpType::Yan) rm->attacker->AddOneBuffById(TplBuff::Fire, 1);
                const int v = std::min(info.damage, GetExtraHp());
                CutExtraHp(v, true);
                ShowHudInfo(eBattleResoultType::OpExtraHp, -v, true);
                if (GetExtraHp() == 0) BattleView().PlayBuff(*this, eBuffType::pojia);
            }
            if (rest < 1) {
                _CutExtraNum = info.damage;
                toHp = false;
            } else {
                _CutExtraNum = u;
                left = rest;
            }
        }
        if (toHp && model) {
            int hp = extraDealCutHp(left);
            // While isFakeDead is set the size of the hit no longer counts. The first hit of a
            // result model takes 1 HP and marks the model, its later hits take 0, and a hit
            // without a model takes 1.
            if (isFakeDead) {
                if (!rm) {
                    hp = 1;
                } else if (!rm->isCutFakeDeadHeroHp) {
                    hp = 1;
                    rm->isCutFakeDeadHeroHp = true;
                } else {
                    hp = 0;
                }
            }
            if (IsHaveBuff(kGangTi)) {
                // The cap is a share of MaxHp for the round, less what curRoundGetDamageUseGangTi
                // already counts. With a share of 0.25, MaxHp 40 and 4 counted, cap is 10 and room
                // is 6, so a cut of 9 becomes 6. Once the room is used up hp is 0 and CutHp is not
                // called.
                const int cap = QTool::FloatCelling(GetBuffNowValue(kGangTi, info.isCalcul ? 0 : 1) * static_cast<float>(model->MaxHp));
                const int room = std::max(0, cap - model->curRoundGetDamageUseGangTi);
                if (room < info.damage && !info.isCalcul && (!rm || !rm->IsPlayGangTiAnim)) {
                    // The flag on rm limits the buff's UI signal to one for a whole play of
                    // several hits.
                    if (rm) rm->IsPlayGangTiAnim = true;
                    for (const auto& b : GetBuffs(kGangTi)) b->AddBuffInUI();
                }
                hp = std::min(room, hp);
            }
            if (hp >= 1) lost = CutHp(info.type, hp);
            if (rm) rm->SetGetDamageInfo(info.type, lost, info.target);
        }
    }
    // Losing HP may have ended this side. In that case nothing of the aftermath runs, not even the
    // opponent's ActorAttack.
    if (!model || ended_) return lost;

    // A side's class tells whether it is the player's: asked once.
    const bool user = IsUser();
    // These flags must be set before the thorns part below, which reads ExtraHpCanThose to decide
    // whether absorbed damage counts too.
    if (user) {
        // Two skills, each asked in this order, written out: a loop over the list cost more per hit.
        if (const SkillModel* s = model->GetSkillInfo(71); s && s->use) OpSpecialEffect(eBattleSpecialType::ExtraHpCanThose, 0, false);
        if (const SkillModel* s = model->GetSkillInfo(1710); s && s->use) OpSpecialEffect(eBattleSpecialType::ExtraHpCanThose, 0, false);
    }

    // The rm test also stops the two sides from hitting back without end: the return hit below
    // passes a null model, so it cannot set off thorns of its own.
    if (rm && model->CurHp > 0 &&
        (info.target != eActorType::Self || HaveSpecialEffect(eBattleSpecialType::SelfDamageCanThose))) {
        rm->OpState(kFrozen, wasFrozen);
        TriggerInfoList* chain = rm->triggers.get();
        // The value is read before SetTrigger marks rm. The first hit therefore reads with mode 1
        // and later hits of the same play with mode 2.
        const float t = GetBuffNowValue(kThorns, rm->HaveTrigger(eBuffTriggerType::Those) ? 2 : 1);
        if (t > 0.0f) rm->SetTrigger(eBuffTriggerType::Those, 0.0f);
        const float s = t + ExtraThoseScale();
        const bool always = user && model->GetSkillInfo(1730);
        if (always || s > 0.0f) {
            // Worked through: 6 HP lost and 4 absorbed make a base of 10 with ExtraHpCanThose,
            // doubled to 20 by ThoseDouble, and a scale of 0.25 returns 5. With skill 1730 and 3
            // stacks another 6 is added, giving 11. That bonus comes last and is neither scaled
            // nor doubled, so skill 1730 can hit back even when the scale is 0.
            int base = lost;
            if (HaveSpecialEffect(eBattleSpecialType::ExtraHpCanThose)) base += _CutExtraNum;
            if (HaveSpecialEffect(eBattleSpecialType::ThoseDouble)) base *= 2;
            int back = QTool::FloatCelling(s * static_cast<float>(base));
            if (back >= 1 && user && model->GetSkillInfo(1711)) FindConCardById(156, eCardSpeicalType::BoningUp, false, 0);
            if (always) back += 2 * GetBuffStack(TplBuff::BeiMingZhenQiType);
            BattleActorCtr* opp = mng.GetAnotherCtr(this);
            if (back >= 1 && opp && !opp->IsEnded()) {
                AttackInfo hit(info.type, back, eActorType::Other, false);
                int oppExtra = 0;
                const int oppLost = opp->GetHurt(hit, oppExtra, nullptr);
                // The opponent's GetDamage triggers join the trigger list of the original hit,
                // with rm passed along, though GetHurt itself got no model.
                opp->Trigger(eTimingType::GetDamage, eActorType::Self, HookPayload(hit), false, chain, rm, true);
                rm->OpInfo(opp == rm->attacker ? eActorType::Self : eActorType::Other, eBattleResoultType::Hp, -oppLost);
                if (user) {
                    auto& hooks = BattleHooks();
                    const int fire = static_cast<int>(hooks.getRuneWordValue1(79));
                    if (fire >= 1) opp->AddOneBuffById(TplBuff::Fire, fire);
                    const float heal = hooks.getRuneWordValue1(87);
                    if (heal > 0.0f && model)
                        AddCurHp(QTool::FloatCelling(heal * static_cast<float>(model->MaxHp)), true, true, chain);
                }
            }
        }
        // CalculHurtInfo only works out the mana price and the absorbed amount and stores them in
        // info. The mana is paid here, after the hit has been taken.
        if (info.mpDun >= 1 && model) {
            OpLan(-info.mp, false);
            BattleActorCtr* opp = mng.GetAnotherCtr(this);
            const float ratio = model ? model->GetMpDunOu() : 0.0f;
            // Part of what the mana absorbed goes back to the opponent: 12 absorbed at a ratio of
            // 0.3 gives 4 after rounding up. The null model keeps this hit from being dodged or
            // returned.
            if (opp && !opp->IsEnded() && ratio > 0.0f) {
                const int b = QTool::FloatCelling(ratio * static_cast<float>(info.mpDun));
                if (b >= 1) opp->GetHurtByConDamage(AttackInfo(info.type, b, info.target, false), nullptr);
            }
            // The opponent is tested again because the hit just above may have ended it.
            if (opp && !opp->IsEnded() && model) {
                if (model->GetSkillInfo(1170) || model->GetSkillInfo(2171)) opp->OpAtk(-1);
                SkillModel* shield = model->GetSkillInfo(2170);
                if (!shield) shield = model->GetSkillInfo(2171);
                if (shield) {
                    // The buff to hand out is the skill's second power, and only if its first
                    // variable names a buff id. A shorter list, an empty slot or an unknown id
                    // gives no buff.
                    const auto powers = shield->ListPower();
                    if (powers && powers->size() > 1 && (*powers)[1] &&
                        (*powers)[1]->GetVariType(1) == eVariType::BuffId) {
                        const BattleEffectModel& power = *(*powers)[1];
                        if (const auto tpl = TplBuff::GetTplById(power.VariValue)) {
                            // The template is shared, so rounds and stacks are set on a copy. Add
                            // type 2 takes the number as rounds, type 1 as stacks, and other types
                            // keep what the template says.
                            auto copy = std::make_shared<TplBuff>(*tpl);
                            const int mult = static_cast<int>(power.NowEffectValue);
                            if (copy->GetAddType() == 2)
                                copy->SetRound(mult);
                            else if (copy->GetAddType() == 1)
                                copy->SetStack(mult);
                            TriggerInfoList fresh;
                            if (AddTplBuff) AddTplBuff(*opp, copy, &fresh);
                        }
                    }
                }
            }
        }
    }

    // Attacks aimed at the other side are reported to the attacker even when they cost no HP, with
    // lost at 0. A dodged hit or one that ended this side has returned earlier.
    if (info.target != eActorType::Self && info.target != eActorType::Ally && info.target != eActorType::AllyAll) {
        if (BattleActorCtr* opp = mng.GetAnotherCtr(this); opp && !opp->IsEnded()) {
            opp->ActorAttack(lost);
            if (!opp->IsUser() && rm && !rm->GetState(kInPoison)) opp->DealMapAffixExtraInfo(rm->triggers.get());
        }
    }
    return lost;
}

namespace {
// Built in place for both scale readings of every hit.
[[gnu::always_inline]] inline HurtScaleMap TypeChange(const BACTriggerCtr* t, int buffType, int mode) {
    // Without a trigger controller the map stays empty, and only the bonuses added by the callers
    // remain.
    HurtScaleMap map;
    if (t) t->ForEachBuff(buffType, [&map, mode](Buff& b) { map.Add(b.GetChangeHurtType(), b.GetNowValue(mode)); });
    return map;
}

// The two scale readings of a hit, for a side whose class told whether it is the player's.
[[gnu::always_inline]] inline float EasyInfo(const BACTriggerCtr* t, bool user, eHurtType _Type, int mode) {
    HurtScaleMap map = TypeChange(t, 4, mode);
    if (user) {
        auto& hooks = BattleHooks();
        const float a = hooks.GetMapAffixValue(17) + static_cast<float>(static_cast<int>(hooks.getPeakBlessValue(1017)) / 100);
        // The bonus fills the All entry only when no buff has made one. It does not add to a
        // buff's value.
        if (a > 0.0f && !map.Has(eHurtType::All)) map.Set(eHurtType::All, a);
    }
    return BattleActorCtr::GetInfo(map, _Type);
}

// Reads how much of a hit is taken off. Unlike in EasyInfo, the hook values are combined with the
// buffs' entries through getRealHurtScale, so both count. The player's side has one source; the
// other side has one group for All and one for YuanSu, with blessing values given in percent, so
// 25 becomes 0.25.
[[gnu::always_inline]] inline float DiffInfo(const BACTriggerCtr* t, bool user, eHurtType _Type, bool _IsCal) {
    const auto real = BattleActorCtr::getRealHurtScale;
    HurtScaleMap map = TypeChange(t, 6, _IsCal ? 0 : 1);
    auto& hooks = BattleHooks();
    if (user) {
        const float s = hooks.getRuneWordValue1(65);
        if (s > 0.0f) map.Set(eHurtType::All, real(map.Get(eHurtType::All), s));
    } else {
        float s1 = hooks.GetMapAffixValue(5);
        const float b1007 = hooks.getPeakBlessValue(1007);
        if (b1007 > 0.0f) s1 = real(s1, b1007 / 100.0f);
        const float b2009 = hooks.getPeakBlessValue(2009);
        // This blessing counts only while a single actor stands on the right side.
        if (DreamBattleMng::Instance().Right().size() == 1 && b2009 > 0.0f) s1 = real(s1, b2009 / 100.0f);
        if (s1 > 0.0f) map.Set(eHurtType::All, real(map.Get(eHurtType::All), s1));
        float s2 = hooks.GetMapAffixValue(4);
        const float b1006 = hooks.getPeakBlessValue(1006);
        if (b1006 > 0.0f) s2 = real(s2, b1006 / 100.0f);
        if (s2 > 0.0f) map.Set(eHurtType::YuanSu, real(map.Get(eHurtType::YuanSu), s2));
    }
    return BattleActorCtr::GetInfo(map, _Type);
}
}  // namespace

// Sizes a hit without taking HP or mana. Increases come first, then burn, reduction, mana shield
// and the play cap, with rounding after each scale, so the order matters: 10 raised by 0.25, then
// 0.5, then cut by 0.25 runs 12, 18, 13, while one combined factor would give 14.
AttackInfo BattleActorCtr::CalculHurtInfo(const AttackInfo& _Info, DealPowerResultModel* rm) {
    AttackInfo info = _Info;
    // Zero damage makes GetHurt skip extra HP and HP.
    if (IsReborning()) {
        info.damage = 0;
        return info;
    }
    const bool cal = info.isCalcul;
    // The side's class tells whether it is the player's: asked once for the three readings below.
    const bool user = IsUser();
    const float e = EasyInfo(triggerCtr, user, info.type, cal ? 0 : 1);
    if (e > 0.0f) info.damage = FloorTimes(e + 1.0f, info.damage);

    int burnMode = cal ? 0 : 1;
    // Mode 2 marks a later hit of a play whose first hit has already set the Fire trigger.
    if (rm && !cal && rm->HaveTrigger(eBuffTriggerType::Fire) && !rm->GetState(kPoisonFire)) burnMode = 2;
    const float f = GetBuffNowValue(kBurn, burnMode);
    if (f > 0.0f) {
        info.damage = FloorTimes(f + 1.0f, info.damage);
        if (rm) {
            // The trigger and the value stay on rm, so a later hit that finds no burn on this side
            // can still use the first hit's scale.
            rm->SetTrigger(eBuffTriggerType::Fire, 0.0f);
            rm->SetExtraInfo("Fire", std::any(f));
        }
    } else if (rm && rm->HaveTrigger(eBuffTriggerType::Fire) && !rm->GetState(kEchoHit) && !rm->GetState(kPoisonFire)) {
        // The later hits of one play keep the burn of its first hit.
        const float kept = QTool::TranToFloat(rm->GetExtraInfo("Fire"));
        info.damage = FloorTimes(kept + 1.0f, info.damage);
    }

    float r = DiffInfo(triggerCtr, user, info.type, cal);
    if (user) r += BattleHooks().GetDamageReductionScale();
    // A reduction of 1 or more leaves zero or less. The steps below and GetHurt ask for at least 1
    // point, so such a hit does nothing further.
    if (r > 0.0f) info.damage = FloorTimes(1.0f - r, info.damage);

    if (!cal && model) {
        const int mode = rm && rm->HaveTrigger(eBuffTriggerType::Buff25) ? 2 : 1;
        if (GetBuffNowValue(kManaShield, mode) > 0.0f && info.damage >= 1) {
            const bool free = model->GetSkillInfo(1171) != nullptr;
            if (free || model->Mp > 0) {
                if (rm) rm->SetTrigger(eBuffTriggerType::Buff25, 0.0f);
                const auto [x, y] = model->GetMpDunInfo();
                // The shield takes share x of the damage and pays one mana for k points. With
                // damage 20, x 0.5 and k 2, u is 10: 8 mana covers it for 5, while 3 mana covers
                // only 6, so 14 damage stays. Skill 1171 absorbs u without a price.
                const int u = QTool::FloatCelling(static_cast<float>(info.damage) * x);
                int take = u, cost = 0;
                if (!free) {
                    const int k = static_cast<int>(y);
                    const int m = model->Mp;
                    if (u >= m * k) {
                        take = m * k;
                        cost = m;
                    } else {
                        take = u;
                        cost = k != 0 ? u / k : 0;
                    }
                }
                info.damage -= take;
                info.SetMpInfo(cost, take);
            }
        }
    }

    const float c = GetBuffNowValue(kPlayCap, cal ? 0 : 1);
    if (c > 0.0f && info.damage >= 1 && model) {
        const int o = c < 1.0f ? std::min(info.damage, QTool::FloatFloor(c * static_cast<float>(model->MaxHp))) : QTool::FloatFloor(c);
        const int done = rm ? rm->damage : 0;
        info.damage = o - done >= 0 ? o - done : o;
        // A hit that reaches the cap still costs at least 1, so GetHurt does not drop it as empty.
        if (info.damage < 1) info.damage = 1;
    }
    return info;
}


HurtScaleMap BattleActorCtr::GetTypeChange(int buffType, int mode) const { return TypeChange(triggerCtr, buffType, mode); }

// Starts from the entry of the hit's own type, then combines YuanSu for Ice, Fire and Drug, then
// All for any type. Entries of zero or below are ignored.
float BattleActorCtr::GetInfo(const HurtScaleMap& map, eHurtType _Type) {
    float s = map.Get(_Type) > 0.0f ? map.Get(_Type) : 0.0f;
    const float yuanSu = map.Get(eHurtType::YuanSu);
    if (yuanSu > 0.0f && (_Type == eHurtType::Ice || _Type == eHurtType::Fire || _Type == eHurtType::Drug))
        s = getRealHurtScale(s, yuanSu);
    const float all = map.Get(eHurtType::All);
    return all > 0.0f ? getRealHurtScale(s, all) : s;
}

float BattleActorCtr::GetDicEasyInfo(eHurtType _Type, int mode) { return EasyInfo(triggerCtr, IsUser(), _Type, mode); }

float BattleActorCtr::GetDicDiffInfo(eHurtType _Type, bool _IsCal) { return DiffInfo(triggerCtr, IsUser(), _Type, _IsCal); }

bool BattleActorCtr::CheckDodge() {
    const int roll = Engine::Random::Range(0, 100);
    // The buff holds a fraction, so 0.25 means rolls below 25. A chance of 0 never dodges, as
    // rolls start at 0. The buff is used up only by a successful dodge.
    const int chance = QTool::FloatCelling(GetBuffNowValue(kDodge, 1) * 100.0f);
    if (roll < chance) {
        DealBuff(kDodge, 1);
        if (model) ++model->dodgeCount;
        return true;
    }
    return false;
}

// An unknown id does nothing. The null trigger list sets this apart from the mana shield buff in
// GetHurt, which passes a new one.
void BattleActorCtr::AddOneBuffById(int buffId, int num) {
    const auto tpl = TplBuff::GetTplById(buffId);
    if (!tpl) return;
    auto copy = std::make_shared<TplBuff>(*tpl);
    if (copy->GetAddType() == 2)
        copy->SetRound(num);
    else if (copy->GetAddType() == 1)
        copy->SetStack(num);
    if (AddTplBuff) AddTplBuff(*this, copy, nullptr);
}

BuffPtr BattleActorCtr::GetBuffById(int _BuffId) const { return triggerCtr ? triggerCtr->GetBuffById(_BuffId) : nullptr; }

void BattleActorCtr::RemoveBuff(const BuffPtr& _Buff) {
    if (triggerCtr) triggerCtr->RemoveBuff(_Buff);
}

void BattleActorCtr::DealBuff(int _Type, int _Count) {
    if (triggerCtr) triggerCtr->DealBuff(_Type, _Count);
}

std::vector<BuffPtr> BattleActorCtr::GetBuffs(int _BuffType) const {
    return triggerCtr ? triggerCtr->GetBuffs(_BuffType) : std::vector<BuffPtr>{};
}

// The buff is taken by value: without a trigger controller this reference to it is simply
// released.
void BattleActorCtr::AddBuffToHolder(BuffPtr _Buff, TriggerInfoList* _Infos, bool playAnim) {
    if (triggerCtr) triggerCtr->AddBuff(std::move(_Buff), _Infos, playAnim);
}

}  // namespace Velmora
