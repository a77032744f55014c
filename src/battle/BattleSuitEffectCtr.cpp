/*
 * Runs one suit of one hero: Trigger takes a timing point, applies the suit's limits and passes it
 * to the suit's row in the handler table, whose effects call back into the shared helpers here.
 * The sides are looked up again on each use, so no pointer to them is kept. The timing, actor and
 * chain fields belong to the point being handled and are put back when Trigger leaves, while the
 * counters keep their changes. The static number hooks need no object and ask the run whether the
 * suit is worn.
 */
#include "battle/BattleSuitEffectCtr.h"

#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/BattleSuitHandlers.h"
#include "battle/DreamBattleMng.h"
#include "core/QTool.h"
#include "player/JsonCardModel.h"
#include "templates/TplMap.h"

namespace Velmora {

namespace {
constexpr const char* kSuitNameColor = "#F475BCFF";

bool RunWears(int suitId) {
    // Calling an empty std::function throws, so the hook is tested before it is asked.
    const auto& has = BattleHooks().HaveEquipSuit;
    return has && has(suitId);
}
}  // namespace

// The integer value is cut towards zero, so a template value of 2.9 gives 2 and 0.5 gives 0.
// Without a template both values stay 0 and Trigger returns at once.
BattleSuitEffectCtr::BattleSuitEffectCtr(int _SuitId, bool _IsLeft, int _Index)
    : suitType(_SuitId), isLeft(_IsLeft), heroIndex(_Index), suit(TplSuit::GetTpl(_SuitId)) {
    if (!suit) return;
    valueFloat = suit->value;
    valueInt = static_cast<int>(suit->value);
}

void BattleSuitEffectCtr::Trigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
    if (!suit) return;
    // A handler's effects may reach this suit again; the outer handler goes on with its own point and chain.
    const auto savedTiming = timingType;
    const auto savedActor = actor;
    TriggerInfoList* const savedInfos = triggerInfos;
    // Keeps the outer call's own list alive when a nested call without a chain replaces ownInfos.
    const auto savedOwn = ownInfos;
    struct Restore {
        BattleSuitEffectCtr& s;
        eTimingType t;
        eActorType a;
        TriggerInfoList* i;
        std::shared_ptr<TriggerInfoList> o;
        ~Restore() {
            s.timingType = t;
            s.actor = a;
            s.triggerInfos = i;
            s.ownInfos = std::move(o);
        }
    } restore{*this, savedTiming, savedActor, savedInfos, savedOwn};

    if (_Infos) {
        triggerInfos = _Infos;
    } else {
        ownInfos = std::make_shared<TriggerInfoList>();
        triggerInfos = ownInfos.get();
    }
    // The count is cleared before the limit is tested, so a suit used up earlier can act again at
    // this very point. With maxValue 2, two shows pass and a third is blocked until then; 0 means
    // no limit.
    if (_TimeType == eTimingType::RoundEndFont && _Source == eActorType::Self) curTrigger = 0;
    if (suit->maxValue > 0 && curTrigger >= suit->maxValue) return;
    if (!TriggerInfo::HaveTrigger(_Infos, kTriggerKind, suitType)) return;
    timingType = _TimeType;
    actor = _Source;
    if (_Source == eActorType::Self && _TimeType == eTimingType::BattleStart) {
        if (battleStartCount != 0) return;
        // Set before the handler runs, so a BattleStart raised again by its effects stops here.
        battleStartCount = 1;
    }
    const SuitHandlerRow* row = FindSuitHandlerRow(suitType);
    if (row && row->kind == eSuitRowKind::Handler) RunSuitHandler(*row, *this, _Info);
}

// ---- queries ----

BattleActorCtr* BattleSuitEffectCtr::GetCur() const { return DreamBattleMng::Instance().GetActorCtr(isLeft); }

BattleActorCtr* BattleSuitEffectCtr::GetOther() const {
    auto& right = DreamBattleMng::Instance().Right();
    return right.empty() ? nullptr : right.front().get();
}

std::string BattleSuitEffectCtr::GetSuitDesc() const {
    if (!suit) return {};
    return QTool::ChangeStrColor(suit->name, kSuitNameColor) + ":" + suit->effect;
}

bool BattleSuitEffectCtr::IsMp() const {
    const auto& mp = BattleHooks().RunIsMpFaction;
    return mp && mp();
}

bool BattleSuitEffectCtr::HaveIsRemove() const {
    BattleActorCtr* cur = GetCur();
    return cur && cur->HaveSpecialEffect(eBattleSpecialType::IsRemoveType);
}

// ---- shows ----

void BattleSuitEffectCtr::TriggerSuit(int _Index, bool _AddTrigger) {
    (void)_Index;
    if (BattleActorCtr* cur = GetCur(); cur && suit) BattleView().ShowHeroHud(*cur, heroIndex, suit->name);
    // Counts even when there was no side to show the name on, because Trigger tests this number
    // against maxValue.
    ++curTrigger;
    if (_AddTrigger && triggerInfos) triggerInfos->emplace_back(kTriggerKind, suitType);
}

void BattleSuitEffectCtr::TriggerSuit(bool _Left, int _Index) {
    BattleActorCtr* side = DreamBattleMng::Instance().GetActorCtr(_Left);
    const auto tpl = TplSuit::GetTpl(_Index);
    if (side && tpl) BattleView().ShowHud(*side, tpl->name);
}

void BattleSuitEffectCtr::ShowHudInfo(eBattleResoultType _Type, int _Num) {
    // A suit's gains float a little higher than the side's own numbers.
    if (BattleActorCtr* cur = GetCur()) BattleView().ShowIconInfo(*cur, _Type, _Num, 60.0f);
}

void BattleSuitEffectCtr::UpdateLeftUI() { BattleView().UpdateUserNormalInfo(); }

// ---- shared effects ----

void BattleSuitEffectCtr::OpAtk(int _Num) {
    BattleActorCtr* cur = GetCur();
    if (!cur) return;
    cur->OpAtk(_Num);
    ShowHudInfo(eBattleResoultType::Atk, _Num);
    UpdateLeftUI();
}

void BattleSuitEffectCtr::OpDef(int _Num) {
    BattleActorCtr* cur = GetCur();
    if (!cur) return;
    cur->OpDef(_Num);
    ShowHudInfo(eBattleResoultType::Def, _Num);
    UpdateLeftUI();
}

void BattleSuitEffectCtr::OpLan(int _Power) {
    BattleActorCtr* cur = GetCur();
    if (!cur) return;
    // With _Power 2 and a suit value of 3 this gives 6 Ap, or 6 times MpIsApPower for an Mp
    // faction. OpLanConNum takes a final amount and applies neither factor.
    int n = _Power * valueInt;
    auto kind = eBattleResoultType::Ap;
    if (IsMp()) {
        n *= JsonCardModel::MpIsApPower;
        kind = eBattleResoultType::Mp;
    }
    cur->OpLan(n, false);
    ShowHudInfo(kind, n);
}

void BattleSuitEffectCtr::OpLanConNum(int _Num) {
    BattleActorCtr* cur = GetCur();
    if (!cur) return;
    cur->OpLan(_Num, false);
    ShowHudInfo(IsMp() ? eBattleResoultType::Mp : eBattleResoultType::Ap, _Num);
}

void BattleSuitEffectCtr::CardJinHua(BattleActorCtr* _Ctr, JsonCardModel* _Card, bool _Anim) {
    if (!_Card) return;
    const int count = _Ctr && _Ctr->HaveSuit(35) ? 2 : 1;
    _Card->PlayCard(_Anim, count);
}

// ---- number hooks ----

int BattleSuitEffectCtr::suit31Deal(bool _IsLeft, int _Power) {
    if (!_IsLeft || !RunWears(31)) return _Power;
    TriggerSuit(true, 31);
    // Integer division drops the half, so a power of 7 becomes 3.
    return _Power / 2;
}

// Works on the enemy side's count, which becomes 0, while the suit's name shows over the player's
// side.
int BattleSuitEffectCtr::suit61Deal(bool _IsLeft, int _Count) {
    if (_IsLeft || !RunWears(61)) return _Count;
    TriggerSuit(true, 61);
    return 0;
}

// Gives 0 when the suit does not apply, where the other number hooks return their input. Otherwise
// it is half of _CurLan rounded up: 5 gives 3.
int BattleSuitEffectCtr::suit62Deal(bool _IsLeft, int _CurLan) {
    if (!_IsLeft || !RunWears(62)) return 0;
    TriggerSuit(true, 62);
    return static_cast<int>(std::ceil(static_cast<float>(_CurLan) * 0.5f));
}

int BattleSuitEffectCtr::suit63Deal(bool _IsLeft, int _Count) {
    if (_IsLeft || !RunWears(63)) return _Count;
    TriggerSuit(true, 63);
    return 0;
}

int BattleSuitEffectCtr::suit64Deal(bool _IsLeft, int _Count) {
    if (_IsLeft || !RunWears(64)) return _Count;
    TriggerSuit(true, 64);
    return 0;
}

}  // namespace Velmora
