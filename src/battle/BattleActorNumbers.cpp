// Health, armour, attack, defence and the cost resource of a side.
#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "cards/CardModel.h"
#include "core/CoreText.h"
#include "core/Numerics.h"
#include "core/Saturate.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "templates/TplBuff.h"

namespace Velmora {

// ---- health ----


float BattleActorCtr::getCurHpScale() const {
    // A zero MaxHp answers 0 instead of dividing by it. Both casts keep the fraction: 50 of 200
    // gives 0.25, where integer division would give 0.
    if (!model || model->MaxHp == 0) return 0.0f;
    return static_cast<float>(model->CurHp) / static_cast<float>(model->MaxHp);
}

// Setting the maximum also refills current health to it; zero is ignored.
void BattleActorCtr::SetMaxHp(int value) {
    if (!model || value == 0) return;
    model->MaxHp = value;
    model->CurHp = value;
}

// A raise lifts both values, while a cut only pulls current health down to the new maximum. From
// 80 of 100, +30 gives 110 of 130 and returns 30; -30 gives 70 of 70 and returns -10. From 50 of
// 100, -30 leaves 50 and returns 0.
int BattleActorCtr::addMaxHp(int _value) {
    if (!model || _value == 0 || isFakeDead) return 0;
    model->MaxHp = SatAdd(model->MaxHp, _value);
    const int old = model->CurHp;
    if (_value < 1) {
        if (model->CurHp > model->MaxHp) model->CurHp = model->MaxHp;
    } else {
        model->CurHp = SatAdd(model->CurHp, _value);
    }
    // Lowering the maximum can never finish a side off: at least 1 health is left.
    if (model->CurHp < 1) model->CurHp = 1;
    return model->CurHp - old;
}

// The raw write to current health: it applies neither the MaxHp cap nor a floor at zero, so
// callers that need a bound set it afterwards, as AddCurHp does.
void BattleActorCtr::OpCurHp(int _Hp, bool _Set) {
    if (!model) return;
    if (_Hp < 0 && IsChangeNow()) {
        // The charge card is asked with the loss as a positive amount, and ChargeValue is read
        // only after that call. The card is then either cleared or has its display refreshed,
        // before health itself changes.
        if (_chargeCard->NeedClearAfterCutValue(SatNeg(_Hp)) || _chargeCard->ChargeValue < 1)
            ClearChargeCard();
        else
            BattleView().ChangeChargeUIValue(*this, _chargeCard->ChargeValue, _chargeCard->ChargeMaxValue);
    }
    model->CurHp = _Set ? _Hp : SatAdd(model->CurHp, _Hp);
}

// Returns the amount left after ExtraOpCurHp, not the health really gained: if 20 stays 20, a side
// at 95 of 100 rises by 5 and the answer is still 20.
int BattleActorCtr::AddCurHp(int _Value, bool _Trigger, bool _ShowHud, TriggerInfoList* triggerInfos) {
    if (!model || _Value == 0 || isFakeDead) return 0;
    const int b = ExtraOpCurHp(_Value);
    OpCurHp(b, false);
    // Capped before the AddHp hook, so listeners never see health above the maximum.
    if (model->CurHp > model->MaxHp) model->CurHp = model->MaxHp;
    if (b <= 0) return b;
    if (_Trigger) Trigger(eTimingType::AddHp, eActorType::Self, HookPayload(b), true, triggerInfos, nullptr, true);
    if (_ShowHud) ShowHudInfo(eBattleResoultType::Hp, b, false);
    return b;
}

int BattleActorCtr::CutHp(eHurtType _Type, int _Hp) {
    (void)_Type;
    if (!model) return 0;
    if (_Hp < 0) {
        Engine::Log::Error(CoreText::GetText("减玩家气血，传个负数参数进来"));
        _Hp = SatNeg(_Hp);
    }
    OpCurHp(SatNeg(_Hp), false);
    // Both totals take the full hit, even the part that exceeds the health that was left.
    model->curRoundGetDamage = SatAdd(model->curRoundGetDamage, _Hp);
    model->curRoundGetDamageUseGangTi = SatAdd(model->curRoundGetDamageUseGangTi, _Hp);
    const int r = CutHpTrigger(_Hp);
    // Read after CutHpTrigger, so the scale includes whatever that changed, but before the hand
    // cards are removed, so hooks run by the removal do not alter the number sent below.
    const float scale = getCurHpScale();
    if (!IsUser()) RemoveXuLiHandCard();
    TriggerSelf(eTimingType::CurHpLessXxScale, HookPayload(scale));
    return r;
}

// ---- armour ----

eExtraHpType BattleActorCtr::GetExtraHpType() const { return model ? model->ExtraHpType : eExtraHpType::None; }

void BattleActorCtr::OpExtraHp(int _Extra, bool _Set) {
    if (!model) return;
    model->ExtraHp = _Set ? _Extra : SatAdd(model->ExtraHp, _Extra);
    if (model->ExtraHp < 0) model->ExtraHp = 0;
}

// The result is the armour amount after ExtraOpExtraHp, or 0 when skill 5511 takes it over, since
// no armour is added then.
int BattleActorCtr::AddExtraHp(int _Value, bool _Trigger, TriggerInfoList* triggerInfos) {
    if (!model || _Value == 0 || isFakeDead) return 0;
    const int r = ExtraOpExtraHp(_Value);
    if (r == 0) return 0;
    if (const SkillModel* skill = model->GetSkillInfo(5511)) {
        // The armour turns into defence.
        const float scale = skill->GetScale();
        // With a scale of 5, 50 armour becomes 10 defence, while 3 truncates to 0 and gives
        // nothing. The zero test avoids a division by zero.
        const int d = scale != 0.0f ? TruncToInt(static_cast<float>(r) / scale) : 0;
        if (d >= 1) {
            OpDef(d);
            ShowHudInfo(eBattleResoultType::Def, d, true);
        }
        return 0;
    }
    OpExtraHp(r, false);
    if (r <= 0) return r;
    if (_Trigger) Trigger(eTimingType::AddExtraHp, eActorType::Self, HookPayload(r), true, triggerInfos, nullptr, true);
    ShowHudInfo(eBattleResoultType::OpExtraHp, r, true);
    BattleView().PlayBuff(*this, eBuffType::hujia);
    return r;
}

void BattleActorCtr::CutExtraHp(int _Hp, bool _Trigger) {
    if (!model) return;
    model->ExtraHp = SatSub(model->ExtraHp, _Hp);
    if (model->ExtraHp < 0) model->ExtraHp = 0;
    // Tests the armour left, not whether it changed, so a cut on a side already at 0 raises both
    // hooks again unless _Trigger is false.
    if (_Trigger && model->ExtraHp < 1) {
        TriggerSelf(eTimingType::ExtraHpZero);
        TriggerSelf(eTimingType::ExtraHpBreak);
    }
}

int BattleActorCtr::GetRetainExtraHp(int oldExtraHp) const {
    // The scale is a percentage: 33 armour at 50 gives 16.5, which is rounded up to 17.
    return QTool::FloatCelling(static_cast<float>(SatMul(oldExtraHp, retainExtraHpScale)) * 0.01f);
}

// ---- attack and defence ----

int BattleActorCtr::GetAtk(bool _HaveBuff) {
    if (!model) return 0;
    int a = model->Atk;
    if (IsHaveBuff(TplBuff::PoZhan)) a = QTool::FloatFloor(static_cast<float>(a) * 0.5f);
    if (model->GetSkillInfo(5160)) {
        const int stack = GetBuffStack(31);
        if (stack >= 10) {
            // The integer division counts full tens: 25 stacks give 2 steps, or +10%. The cap of
            // +100% is reached at 200 stacks.
            float bonus = static_cast<float>(stack / 10) * 0.05f;
            if (bonus > 1.0f) bonus = 1.0f;
            a = QTool::FloatCelling(static_cast<float>(a) * (1.0f + bonus));
        }
    }
    // Leaving out buffs skips only the flat value of buff 18; the PoZhan halving and the stack
    // bonus are already in the result.
    if (!_HaveBuff) return a;
    a += QTool::FloatFloor(GetBuffNowValue(18, 0));
    return a < 0 ? 0 : a;
}

int BattleActorCtr::GetDef() {
    if (!model) return 0;
    int d = model->Def;
    if (IsHaveBuff(TplBuff::PoZhan)) d = QTool::FloatFloor(static_cast<float>(d) * 0.5f);
    return d < 0 ? 0 : d;
}

// The hook gets the size of the cut asked for, as a positive number: attack 3 with -10 ends at 0
// and sends 10.
void BattleActorCtr::OpAtk(int _Value) {
    if (!model || _Value == 0) return;
    model->Atk = SatAdd(model->Atk, _Value);
    if (model->Atk < 0) model->Atk = 0;
    if (_Value < 0) TriggerSelf(eTimingType::CutAtkOrDef, HookPayload(SatNeg(_Value)));
}

void BattleActorCtr::OpDef(int _Value) {
    if (!model || _Value == 0) return;
    model->Def = SatAdd(model->Def, _Value);
    if (model->Def < 0) model->Def = 0;
    if (_Value < 0) TriggerSelf(eTimingType::CutAtkOrDef, HookPayload(SatNeg(_Value)));
}

void BattleActorCtr::OpRoundAtk(int _Value) {
    if (!model || _Value == 0) return;
    // Keeps the running sum of the changes asked for, apart from the floor put on Atk below.
    // Unlike OpAtk, this path raises no CutAtkOrDef hook.
    model->RoundTempAtk = SatAdd(model->RoundTempAtk, _Value);
    model->Atk = SatAdd(model->Atk, _Value);
    if (model->Atk < 0) model->Atk = 0;
    ShowHudInfo(eBattleResoultType::Atk, _Value, true);
}

void BattleActorCtr::OpRoundDef(int _Value) {
    if (!model || _Value == 0) return;
    model->RoundTempDef = SatAdd(model->RoundTempDef, _Value);
    model->Def = SatAdd(model->Def, _Value);
    if (model->Def < 0) model->Def = 0;
    ShowHudInfo(eBattleResoultType::Def, _Value, true);
}

// ---- cost resource ----

bool BattleActorCtr::GetIsMpFaction() const { return model && model->faction == eHeroFaction::QiZong; }

int BattleActorCtr::GetLan() const {
    if (!model) return 0;
    return GetIsMpFaction() ? model->Mp : model->CurAp;
}

int BattleActorCtr::GetMaxAp() const { return model ? model->MaxAp : 0; }

void BattleActorCtr::OpLan(int _Value, bool _CanLessZero) {
    if (GetIsMpFaction())
        OpMp(_Value, _CanLessZero);
    else
        OpCurAp(_Value, _CanLessZero);
    // A missing model counts as not being the Mp faction and falls through to OpCurAp, which does
    // nothing, so it is tested again here. A balance below zero does not raise LanZero.
    if (model && GetLan() == 0) TriggerSelf(eTimingType::LanZero);
}

namespace {
// Adds to a cost resource with the cap and the floor; the change is applied in 64 bits so a large value
// cannot wrap.
void AddCapped(int& v, int _Value, bool _CanLessZero) {
    long long n = static_cast<long long>(v) + _Value;
    if (n > BattleActorCtr::LanMaxValue) n = BattleActorCtr::LanMaxValue;
    if (n < 0 && !_CanLessZero) n = 0;
    // Reached only when going below zero is allowed; it keeps the cast to int in range.
    if (n < INT32_MIN) n = INT32_MIN;
    v = static_cast<int>(n);
}
}  // namespace

void BattleActorCtr::OpCurAp(int _Value, bool _CanLessZero) {
    if (!model || _Value == 0) return;
    AddCapped(model->CurAp, _Value, _CanLessZero);
    // A gain raises both hooks, its own resource first, so listeners to either name hear it; OpMp
    // mirrors this. A loss raises CutAp for both resources, with the amount still negative.
    if (_Value >= 1) {
        TriggerSelf(eTimingType::AddAp, HookPayload(_Value));
        TriggerSelf(eTimingType::AddMp, HookPayload(_Value));
    } else {
        TriggerSelf(eTimingType::CutAp, HookPayload(_Value));
    }
}

void BattleActorCtr::OpMp(int _Value, bool _CanLessZero) {
    if (!model || _Value == 0) return;
    AddCapped(model->Mp, _Value, _CanLessZero);
    if (_Value >= 1) {
        TriggerSelf(eTimingType::AddMp, HookPayload(_Value));
        TriggerSelf(eTimingType::AddAp, HookPayload(_Value));
    } else {
        TriggerSelf(eTimingType::CutAp, HookPayload(_Value));
    }
}

// ---- buff readings ----

int BattleActorCtr::GetBuffStack(int _BuffType) const { return triggerCtr ? triggerCtr->GetBuffStack(_BuffType) : 0; }

// ---- floating numbers ----

namespace {
// The kinds that end on one screen call: a number by its icon, or the plain word.
constexpr bool IconKind(eBattleResoultType r) {
    return r == eBattleResoultType::Ap || r == eBattleResoultType::Mp || r == eBattleResoultType::Atk ||
           r == eBattleResoultType::Gold || r == eBattleResoultType::Def;
}
constexpr bool WordKind(eBattleResoultType r) {
    // Defined by exclusion, so a new kind counts as a word, which matches the default case of
    // ShowHudInfoAll.
    return !IconKind(r) && r != eBattleResoultType::Hp && r != eBattleResoultType::HpHeal;
}
}  // namespace

// Most numbers end on their one call, made last: with the view already there that call is the whole work and
// needs no frame. Everything else (the HP kinds, or a view not yet made) takes the full path, with the same calls.
void BattleActorCtr::ShowHudInfo(eBattleResoultType _Resoult, int _Num, bool _TriggerEffect) {
    if (IBattleSideView* view = Detail::battleView) [[likely]] {
        if (WordKind(_Resoult)) return view->ShowWordInfo(*this, _Resoult, _Num);
        if (IconKind(_Resoult)) {
            // An icon number of zero shows nothing, whereas a word is shown even with zero. These
            // rules must stay in step with the switch in ShowHudInfoAll.
            if (_Num != 0) view->ShowIconInfo(*this, _Resoult, _Num);
            return;
        }
    }
    ShowHudInfoAll(_Resoult, _Num, _TriggerEffect);
}

void BattleActorCtr::ShowHudInfoAll(eBattleResoultType _Resoult, int _Num, bool _TriggerEffect) {
    auto& view = BattleView();
    // Each kind makes its calls in the order it always did; a plain word ends on its one call.
    switch (_Resoult) {
        case eBattleResoultType::Ap:
        case eBattleResoultType::Mp:
        case eBattleResoultType::Atk:
        case eBattleResoultType::Gold:
        case eBattleResoultType::Def:
            if (_Num != 0) view.ShowIconInfo(*this, _Resoult, _Num);
            return;
        case eBattleResoultType::Hp:
            view.ShowWordInfo(*this, _Resoult, _Num);
            // Only a gain with the effect asked for plays the buff; AddCurHp passes false and so
            // gets just the word and the bar.
            if (_Num >= 1 && _TriggerEffect) view.PlayBuff(*this, eBuffType::huixue);
            view.OpUserHp(_Num, IsUser(), false, *this);
            return;
        case eBattleResoultType::HpHeal:
            view.ShowWordInfo(*this, _Resoult, _Num);
            // The HP number again, without its effect: the word, then the bar.
            view.ShowWordInfo(*this, eBattleResoultType::Hp, _Num);
            view.OpUserHp(_Num, IsUser(), false, *this);
            return;
        default:
            view.ShowWordInfo(*this, _Resoult, _Num);
            return;
    }
}

}  // namespace Velmora
