/*
 * Runs a card formation that counts down on its side and pays its effect when the count reaches
 * zero. Init loads the template row and must come first. Trigger matches a timing point against
 * that row and calls DealEffect, while ExtraDeal feeds the damage tally of formation 1011. CutNum
 * and Execute lower num and go through CheckDeal, which takes the formation off its side, scales
 * the effect by GetSelectInfo and plays it. RemoveSelf also decides where the card goes.
 */
#include "battle/BattleZhenFaCtr.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "battle/effects/EffectQueries.h"
#include "core/QTool.h"
#include "player/JsonCardModel.h"
#include "templates/TplCardFormation.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
// The holder's own reference to a formation, or none.
std::shared_ptr<BattleZhenFaCtr> KeepAlive(BACTriggerCtr* holder, const BattleZhenFaCtr* z) {
    // Gives back the owning pointer from the holder's list, so a caller can hold it across a
    // removal. Null when there is no holder or the formation is not in its list.
    if (holder)
        for (const auto& f : holder->ListZhenFa())
            if (f.get() == z) return f;
    return nullptr;
}
}  // namespace

namespace {
constexpr int kFormation1011 = 1011;
constexpr const char* kCounterColor = "#d0c140FF";

bool Levelled(const CardPtr& card) { return card && card->GetHaveLevel(); }

// The player's skill that sends a formation's card back to the hand, when it still may.
SkillModel* ReturnSkill(int id, int maxUses) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    SkillModel* skill = left && left->Model() ? left->Model()->GetSkillInfo(id) : nullptr;
    // The caller raises passiveUseCount after a return, so maxUses caps how often the skill can do
    // this.
    return skill && skill->use && skill->passiveUseCount < maxUses ? skill : nullptr;
}
}  // namespace

void BattleZhenFaCtr::Init(bool _IsLeft, CardPtr _Card, std::shared_ptr<const TplCardFormation> _Formation, int _StartNum) {
    isLeft = _IsLeft;
    card = std::move(_Card);
    cardfor = std::move(_Formation);
    id = cardfor ? cardfor->id : 0;
    startNum = _StartNum;
    // num is clamped at zero, but startNum keeps the raw value because GetSelectInfo computes the
    // step from it.
    num = std::max(_StartNum, 0);
    isCopy = false;
    limitNum = -1;
    count1011 = 0;
    timingDamageMore = false;
    timingType = eTimingType::None;
    // Without a template row, timingType stays None, and the limits and effectModel are left as
    // they were.
    if (!cardfor) return;
    const int level = Levelled(card) ? 1 : 0;
    timingType = static_cast<eTimingType>(cardfor->timing);
    timingTarge = static_cast<eActorType>(cardfor->timingTarget);
    timingValue = cardfor->timingValue;
    minNum = cardfor->GetMin(level);
    maxNum = cardfor->GetMax(level);
    effectModel = BattleEffectModel(cardfor->effect);
    effectModel.SetOpActor(static_cast<eActorType>(cardfor->target))
        .SetTriggerTime(static_cast<eTriggerCondition>(cardfor->trigger))
        .SetEffectValueInfo(cardfor->numType, static_cast<eActorType>(cardfor->numTarget), cardfor->num)
        .SetVariType(static_cast<eVariType>(cardfor->variType), cardfor->vari);
}

void BattleZhenFaCtr::SetOwner(BattleActorCtr* _Owner) { owner_ = _Owner; }

BattleActorCtr* BattleZhenFaCtr::GetActor() const {
    // The side that holds it; one that was never laid down answers as its side flag says.
    if (BattleActorCtr* o = owner_.get()) return o;
    return DreamBattleMng::Instance().GetActorCtr(isLeft);
}

int BattleZhenFaCtr::GetStar() const { return card ? card->Star : 1; }

void BattleZhenFaCtr::Trigger(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos) {
    // Asks the chain about this kind and id, the same pair CheckDeal appends before it plays an
    // effect.
    if (!TriggerInfo::HaveTrigger(_Infos, kTriggerKind, id)) return;
    if (_TimeType == timingType) {
        switch (_TimeType) {
            case eTimingType::UseHandCount: {
                const int* n = Hook::AsInt(_Info);
                if (n && *n == timingValue) DealEffect();
                return;
            }
            case eTimingType::PlayCardEnd: {
                CardModel* played = PayloadRunCard(_Info);
                if (!played) return;
                BattleActorCtr* side = GetActor();
                const bool removeType = side && side->HaveSpecialEffect(eBattleSpecialType::IsRemoveType);
                // A timingValue of 0 accepts any played card. Otherwise the card must belong to
                // that type, and a side with IsRemoveType never matches by type.
                if (timingValue == 0 || (played->IsBelongType(timingValue) && !removeType)) DealEffect();
                return;
            }
            case eTimingType::CurHpLessXxScale: {
                const float* share = Hook::AsFloat(_Info);
                // timingValue is a percentage here: 30 fires once the share is 0.30 or lower.
                if (share && *share <= static_cast<float>(timingValue) * 0.01f) DealEffect();
                return;
            }
            case eTimingType::RoundStart:
                timingDamageMore = false;
                DealEffect();
                return;
            default: DealEffect(); return;
        }
    }
    if (_TimeType == eTimingType::RoundStart) {
        timingDamageMore = false;
        return;
    }
    // DamgeMore is checked on GetDamage events against the damage taken this round. The flag lets
    // it fire once, until RoundStart clears it.
    if (_TimeType == eTimingType::GetDamage && timingType == eTimingType::DamgeMore && !timingDamageMore) {
        BattleActorCtr* side = GetActor();
        if (!side || !side->Model()) return;
        if (side->Model()->curRoundGetDamage >= side->GetMaxHp() * timingValue) {
            timingDamageMore = true;
            DealEffect();
        }
    }
}

void BattleZhenFaCtr::ExtraDeal(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
    (void)_Infos;
    if (id == kFormation1011) Deal1011(_TimeType, _Source, _Info);
}

void BattleZhenFaCtr::Deal1011(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info) {
    if (_TimeType != eTimingType::PlayDamage || _Source != eActorType::Self) return;
    const AttackInfo* hit = Hook::AsAttack(_Info);
    if (!hit) return;
    // Minus one means no hit has been counted since Init. The first own hit turns it into a budget
    // of two, so hits of 30, 20 and 40 leave count1011 at 50.
    if (limitNum == -1) limitNum = 2;
    if (limitNum > 0) {
        --limitNum;
        count1011 += hit->damage;
    }
}

void BattleZhenFaCtr::CutNum() {
    num = std::max(num - 1, 0);
    CheckDeal(nullptr);
    if (num > 0 && uiBound) BattleView().ShowOtherCardInfo(isLeft, *this);
}

void BattleZhenFaCtr::Execute() {
    // Skips the remaining countdown without lowering the payout, since the step comes from
    // startNum and not from num.
    num = 0;
    CheckDeal(nullptr);
}

void BattleZhenFaCtr::CheckDeal(TriggerInfoList* _Infos) {
    // Its callers hand no chain: the event that counted it down does not reach its effect.
    auto own = std::make_shared<TriggerInfoList>();
    TriggerInfoList* infos = _Infos ? _Infos : own.get();
    infos->emplace_back(kTriggerKind, id);
    if (num >= 1) return;
    // Keeps itself and its card alive while its side lets go of them.
    auto keep = card;
    BattleActorCtr* owner = GetActor();
    const auto self = KeepAlive(owner ? owner->TriggerCtr() : nullptr, this);
    // A formation its holder did not have pays nothing, so the effect cannot play a second time
    // after removal.
    if (!RemoveSelf(true)) return;
    BattleEffectModel line = effectModel;
    // The value goes into a local copy, so effectModel keeps what Init built. With a template num
    // of 3 and step 2 the value is 6; for 1011 with a tally of 50 it becomes 300.
    line.NowEffectValue = (cardfor ? cardfor->num : 0.0f) * static_cast<float>(GetSelectInfo());
    if (id == kFormation1011) line.NowEffectValue *= static_cast<float>(count1011);
    const BattleEffectList lines{std::make_shared<const BattleEffectModel>(line)};
    EffectBattleFlow().PlaySpecialBattleEffects(isLeft, lines, infos);
    if (BattleActorCtr* left = DreamBattleMng::Instance().Left())
        left->Trigger(eTimingType::ZhenfaActive, eActorType::Self, HookPayload(keep), false, infos, nullptr, true);
}

bool BattleZhenFaCtr::RemoveSelf(bool _Normal) {
    BattleActorCtr* side = GetActor();
    BACTriggerCtr* holder = side ? side->TriggerCtr() : nullptr;
    // The holder's list may hold the last reference: stay alive until this call is done.
    const auto self = KeepAlive(holder, this);
    const bool removed = holder && holder->RemoveZhenFa(this);
    // Without _Normal the formation only leaves the list: its card is not moved and no animation
    // is added.
    if (!removed || !_Normal) return removed;
    // A copy shares its card with the formation it was made from, so it must not move that card to
    // a pile.
    if (isCopy || !card || card->HaveBattleSpeicalEffect(eCardSpeicalType::NeedRemove)) return true;
    const bool boning = card->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp);
    if (!card->HaveBattleEffect(eCardSpecialPower::XunHuan)) {
        // Skill 62 is tried before 1620, and only one of them spends a use per removal. BoningUp
        // rules out both, which sends the card to Giveup.
        if (SkillModel* s62 = boning ? nullptr : ReturnSkill(62, 2)) {
            side->AddHandConCard(card, eGetCardState::None);
            ++s62->passiveUseCount;
            side->AddZhenfaAnim(this);
            return true;
        }
        if (SkillModel* s1620 = boning ? nullptr : ReturnSkill(1620, 3)) {
            side->AddHandConCard(card, eGetCardState::None);
            side->OpLan(4, false);
            ++s1620->passiveUseCount;
            side->AddZhenfaAnim(this);
            return true;
        }
        side->AddCardsOnModel(eCardPoolType::Giveup, card, false, true);
    } else {
        // A card with XunHuan goes back to the Pool and never reaches the two return skills.
        side->AddCardsOnModel(eCardPoolType::Pool, card, true, true);
    }
    side->AddZhenfaAnim(this);
    return true;
}

std::shared_ptr<BattleZhenFaCtr> BattleZhenFaCtr::Copy() const {
    auto copy = std::make_shared<BattleZhenFaCtr>();
    // Init also resets the 1011 tally and the once-per-round flag, so a copy starts those afresh.
    // Only the current count and the owner are carried over afterwards.
    copy->Init(isLeft, card, cardfor, startNum);
    copy->num = num;
    copy->isCopy = true;
    copy->owner_ = owner_;
    return copy;
}

std::string BattleZhenFaCtr::GetCurInfo() const {
    return QTool::ChangeStrColor(I18n::GetText("【当前:") + std::to_string(num) + "】", kCounterColor);
}

int BattleZhenFaCtr::GetSelectInfo() const {
    const int interval = cardfor ? cardfor->numInterval : 0;
    // A row without a positive interval has one step only.
    int step = interval > 0 ? (startNum + interval - minNum) / interval : 1;
    if (Levelled(card)) ++step;
    return step;
}

}  // namespace Velmora
