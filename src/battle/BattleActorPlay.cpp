// A side's card play: the hooks of a play in their order, the cancelling of a card, the resolution of its
// powers, paying, the cost steps on other hand cards, where the card goes, and the skill play.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "battle/BattleActorCtr.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffModel.h"
#include "battle/effects/DealCardPower.h"
#include "battle/effects/EffectQueries.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "engine/Log.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"
#include "core/Saturate.h"

namespace Velmora {

namespace {
constexpr int kDrawAndPlay = 37;
constexpr int kCounterBuffType = 8;

bool AnyHas(const std::vector<CardPtr>& cards, eCardSpecialPower power) {
    for (const CardPtr& c : cards)
        if (c && c->HaveBattleEffect(power)) return true;
    return false;
}

bool HasMark(const JsonCardModel& card, eCardSpeicalType mark) { return card.HaveBattleSpeicalEffect(mark); }

CardTimingInfo TimingInfoOf(const HookPayload& info) {
    if (Buff* b = Hook::AsBuff(info)) return CardTimingInfo::Buff(b->GetBuffType(), b->GetBuffId(), b->GetStack(0));
    if (const AttackInfo* a = Hook::AsAttack(info)) return CardTimingInfo::Attack(a->damage);
    return CardTimingInfo::Other(Hook::ToInt(info));
}
}  // namespace

void BattleActorCtr::PlayCard(const CardPtr& cardIn, int use, DealPowerResultModel* result) {
    if (!cardIn) return;
    if (!result) {
        // A record of the play's own; the usual play is handed one and builds none.
        DealPowerResultModel own(this);
        own.isPlayCard = true;
        PlayCard(cardIn, use, &own);
        return;
    }
    // Held for the whole play by the payload of its start and end (the hand and the piles may drop the card
    // meanwhile): both carry the same card, and a hook sees the payload only as a const reference for its call.
    const HookPayload cardInfo(cardIn);
    const CardPtr& card = *std::get_if<CardPtr>(&cardInfo);
    auto& mng = DreamBattleMng::Instance();

    // Both read before any hook: a hook may set NextNoUse or change the cost. Only a paid play (use 0)
    // needs the cost; another asks it only where the query may ask an effect's hook (the rest only reads).
    const bool nextNoUse = HaveSpecialEffect(eBattleSpecialType::NextNoUse);
    const CardModel* run = use == 0 ? nullptr : card->AsRunCard();
    const int cost = use == 0 || !run || run->CostMayAskEffect() ? card->GetUseValueHaveActor(this, false) : 0;

    TriggerSelf(eTimingType::PlayCardStart, cardInfo);

    bool cancelled = false;
    if (!card->NotWuXie) {
        BattleActorCtr* other = mng.GetAnotherCtr(this);
        // Reading in use mode spends one stack of the opponent's counter buff. An opponent without a
        // buff reads 0 and spends nothing, so the card's power (a plain read) is asked only past that.
        const BACTriggerCtr* held = other ? other->TriggerCtr() : nullptr;
        if (held && !held->ListBuff().empty() && !card->HaveBattleEffect(eCardSpecialPower::JiShu))
            cancelled = other->GetBuffNowValue(kCounterBuffType, 1) > 0.0f;
    }
    if (cancelled) {
        result->OpInfo(eActorType::Self, eBattleResoultType::NoEffect, 1);
    } else {
        oneCardPlayLink.push_back(card);
        DealCardEffect(card, result);
    }

    card->PlayCard(false, 1);
    if (use != 2) {
        const bool allType = HasMark(*card, eCardSpeicalType::IsAllType);
        PlayCards(ePowerArea::Cur, allType).push_back(card->Tid);
        PlayCards(ePowerArea::All, allType).push_back(card->Tid);
    }
    preCardModel = card;
    cardPlayInTurn.push_back(card);
    if (const auto it = std::find(oneCardPlayLink.begin(), oneCardPlayLink.end(), card); it != oneCardPlayLink.end())
        oneCardPlayLink.erase(it);

    if (use == 0) {
        if (nextNoUse) OpSpecialEffect(eBattleSpecialType::NextNoUse, 0, true);
        usePowerNum += cost;
        OpLan(-cost, true);
        TriggerSelf(eTimingType::UseAp, HookPayload(cost));
        ActorUseLan(cost, false);
        BattleView().UpdatePowerInfo();
    }

    RemoveHeldHandCard(card, false, result->isNeedRemove ? 3 : 1);
    DealCardEffect29(*card);
    DealCardEffect55();
    TriggerSelf(eTimingType::PlayCardEnd, cardInfo);

    if ((cancelled || card->UseNowEnter()) && !result->isNeedRemove) {
        if (!result->isEnterPool) {
            MoveCardToPool(eCardPoolType::Giveup, card, true);
        } else if (oneCardPlayLink.empty()) {
            MoveCardToPoolOnTop(eCardPoolType::Pool, card, true);
        } else if (oneCardPlayLink.back() && oneCardPlayLink.back()->HaveBattleEffect(kDrawAndPlay)) {
            xunhuanCards.push_back(card);
        } else {
            MoveCardToPoolOnTop(eCardPoolType::Pool, card, true);
        }
        if (card->HaveBattleEffect(eCardSpecialPower::ShuangSheng)) {
            if (const CardModel* run = card->AsRunCard()) {
                CardPtr copy = CardLoadMng::Instance().CopyOneCard(*run, false);
                if (copy) MoveCardToPool(eCardPoolType::Giveup, copy, true);
                BattleActorCtr* left = mng.GetActorCtr(true);
                BattleActorModel* leftModel = left ? left->Model() : nullptr;
                if (SkillModel* s70 = leftModel ? leftModel->GetSkillInfo(70) : nullptr)
                    AddExtraHp(static_cast<int>(s70->GetScale()), true, nullptr);
                if (SkillModel* s1700 = leftModel ? leftModel->GetSkillInfo(1700) : nullptr) {
                    AddExtraHp(static_cast<int>(s1700->GetScale()), true, nullptr);
                    copy = CardLoadMng::Instance().CopyOneCard(*run, false);
                    if (copy) MoveCardToPool(eCardPoolType::Pool, copy, true);
                }
                if (copy) shuangShengTrigger(copy.get());
            }
        }
    }

    const int count = GetPlayCountByType(ePowerArea::Cur, 0);
    if (result->isPlayCard) TimingGetDamage(*result);
    TriggerSelf(eTimingType::UseHandCount, HookPayload(count));

    // The two list tests first: all three only read (the card's query fills its own caches and answers the
    // same whenever asked), and held cards are rare.
    if (!xunhuanCards.empty() && oneCardPlayLink.empty() && card->HaveBattleEffect(kDrawAndPlay)) {
        // In list order, so the last one held ends on top.
        const std::vector<CardPtr> held = std::move(xunhuanCards);
        xunhuanCards.clear();
        for (const CardPtr& c : held) MoveCardToPoolOnTop(eCardPoolType::Pool, c, true);
    }
}

void BattleActorCtr::DealCardEffect(const CardPtr& card, DealPowerResultModel* result) {
    if (!card || !result) return;
    if (CardModel* run = card->AsRunCard()) run->DealCardFont1();
    // A snapshot: powers added while the card resolves act from its next play on. The held list is the one
    // every card class's GetPowers copies out (the run card's override returns PowersRef() too), taken
    // without the virtual call.
    const std::shared_ptr<const BattleEffectList> powers = card->PowersRef();
    if (powers && !powers->empty()) {
        // Armour and buff clearing first, then the rest, each group in list order; the snapshot does not
        // change while the card resolves, so two walks over it make the same two groups.
        const auto first = [](const BattleEffectModel& p) {
            return p.EffectType == BattleEffectModel::hujia || p.EffectType == BattleEffectModel::ClearBuff;
        };
        for (const auto& p : *powers)
            if (p && first(*p)) dealCardPower(card.get(), p.get(), result);
        DealDrugBuff(1, result);
        if (GetCurHp() < 1) {
            isRevive = false;
        } else {
            // A side revived during the first group or the poison skips the rest of the card.
            const bool revived = isRevive;
            isRevive = false;
            if (!revived)
                for (const auto& p : *powers)
                    if (p && !first(*p)) dealCardPower(card.get(), p.get(), result);
        }
    }
    if (GetCurHp() > 0) {
        switch (static_cast<eCardType>(card->GetCardType())) {
            case eCardType::ZhenFa: BattleScreen().OpenZhenFa(card, *this); break;
            case eCardType::FanZhi:
                if (triggerCtr) triggerCtr->AddFanZhi(*card);
                break;
            case eCardType::ZhaoHuan:
                if (AddPetHook)
                    AddPetHook(*this, card);
                else if (triggerCtr)
                    triggerCtr->AddPet(card);
                result->SetNeedRemove();
                break;
            default: break;
        }
    }
    if (result->GetDodge()) {
        if (BattleActorCtr* other = DreamBattleMng::Instance().GetAnotherCtr(this))
            other->Trigger(eTimingType::Dodge, eActorType::Self, {}, true, nullptr, nullptr, true);
    }
    if (HasMark(*card, eCardSpeicalType::BoningUp) || HasMark(*card, eCardSpeicalType::NeedRemove)) result->SetNeedRemove();
}

void BattleActorCtr::dealCardPower(JsonCardModel* card, const BattleEffectModel* power, DealPowerResultModel* result) {
    if (!power || !IsConditionOk(card, power->TriggerCon, result)) return;
    if (power->TriggerCon != eTriggerCondition::Now) {
        TriggerSelf(eTimingType::DealTriggerCondition, HookPayload(static_cast<int>(power->TriggerCon)));
        if (power->TriggerCon == eTriggerCondition::DoubleHit)
            TriggerSelf(eTimingType::DealTriggerCondition, HookPayload(static_cast<int>(eTriggerCondition::Carom)));
        OpTriggerCount(power->TriggerCon, 1, false);
    }
    realDealCardPower(card, power, result);
}

void BattleActorCtr::realDealCardPower(JsonCardModel* card, const BattleEffectModel* power, DealPowerResultModel* result) {
    if (!power) return;
    if (!DealCardPowerFactroy::DealCard(power->EffectType, this, card, power, result))
        Engine::Log::Debug(std::to_string(power->EffectType) + "的处理todo");
}

bool BattleActorCtr::DealCardSpecial(JsonCardModel* card, eTriggerCondition condition, DealPowerResultModel* result) {
    if (!card) return false;
    std::optional<DealPowerResultModel> own;
    if (!result) result = &own.emplace(this);
    const BattleEffectList powers = card->GetBattleEffectes(condition);
    if (powers.empty()) return false;
    for (const auto& p : powers) realDealCardPower(card, p.get(), result);
    if (condition == eTriggerCondition::Revolt || condition == eTriggerCondition::RevoltPlus) {
        if (const auto all = card->GetPowers())
            for (const auto& p : *all)
                if (p && (p->EffectType == 25 || p->EffectType == 27)) dealCardPower(card, p.get(), result);
    }
    EffectBattleFlow().UpdateHudInfo(*result);
    return true;
}

void BattleActorCtr::DealCardCarom(JsonCardModel* card) {
    if (DealCardSpecial(card, eTriggerCondition::Carom, nullptr)) ShowHudInfo(eBattleResoultType::Carom, 0, true);
}

void BattleActorCtr::DealCardDoublehit(JsonCardModel* card) {
    if (DealCardSpecial(card, eTriggerCondition::DoubleHit, nullptr)) ShowHudInfo(eBattleResoultType::Carom, 0, true);
}

void BattleActorCtr::DealCardRevolt(const CardPtr& cardIn) {
    if (!cardIn) return;
    const CardPtr card = cardIn;
    DealCardSpecial(card.get(), eTriggerCondition::Revolt, nullptr);
    DealCardSpecial(card.get(), eTriggerCondition::RevoltPlus, nullptr);
    if (card->HaveSpeicalEffect(eTriggerCondition::Revolt)) ShowHudInfo(eBattleResoultType::Revolt, 0, true);
}

void BattleActorCtr::DealCardEffect29(const JsonCardModel& played) {
    if (!model || HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return;
    const int change = GetIsMpFaction() ? -2 : -1;
    // Held in a copy only when a card of the hand has the power: most hands have none.
    if (!AnyHas(model->ListHand, eCardSpecialPower::GongMing)) return;
    const std::vector<CardPtr> hand = model->ListHand;
    for (const CardPtr& c : hand)
        if (c && c->HaveBattleEffect(eCardSpecialPower::GongMing) && played.SameFacType(*c)) c->OpExtraUse(change);
}

void BattleActorCtr::DealCardEffect55() {
    const int spent = GetUseLan();
    if (spent <= 1 || !model) return;
    if (AnyHas(model->ListHand, eCardSpecialPower::JuQi)) {
        const std::vector<CardPtr> hand = model->ListHand;
        for (const CardPtr& c : hand)
            if (c && c->HaveBattleEffect(eCardSpecialPower::JuQi)) c->OpExtraUse(-(spent / 2));
    }
    ActorUseLan(0, true);
}

void BattleActorCtr::ActorUseLan(int amount, bool reset) {
    if (!model) return;
    if (reset) {
        model->curRoundUsePower = 0;
    } else {
        // Costs from hostile template rows can leave the int range.
        model->curRoundUsePower = SatAdd(model->curRoundUsePower, amount);
        model->curRoundUsePowerTotal = SatAdd(model->curRoundUsePowerTotal, amount);
    }
    if (amount != 0) TriggerSelf(eTimingType::UseAp, HookPayload(amount));
}

void BattleActorCtr::PlaySkill(SkillModel* skill, DealPowerResultModel* result, bool mustPlay, const HookPayload& info) {
    if (!skill) return;
    if (skill->GetTiming() != eTimingType::Normal && !mustPlay) return;
    if (skill->id == 69 || skill->id == 1690) {
        if (skill->passiveUseCount >= 5) return;
        ++skill->passiveUseCount;
    } else if (skill->id == 1800401) {
        ++skill->passiveUseCount;
    }
    ++skill->triggerTimeInBattle;
    ++skill->triggerTimeInRound;
    if (skill->IsSkillExtraDeal()) {
        skill->SkillDeal(this, result, info);
    } else if (const auto powers = skill->ListPower()) {
        for (const auto& p : *powers) {
            if (!p) continue;
            if (auto deal = DealCardPowerFactroy::GetDeal(p->EffectType)) deal->DealSkill(this, skill, p.get(), result, info);
        }
    }
    if (result) TimingGetDamage(*result);
    DealCardEffect55();
}

void BattleActorCtr::TimingGetDamage(DealPowerResultModel& result) {
    bool report = result.hurtType != eHurtType::None && result.damage >= 1;
    if (report && result.GetState(ResultStates::Bit("haveDrugBuffValue"))) {
        // That damage was the poison, reported when it was dealt.
        const std::any extra = result.GetExtraInfo("drugBuffInfo");
        if (const auto* drug = std::any_cast<AttackInfo>(&extra))
            if (drug->type == result.hurtType && drug->damage == result.damage) report = false;
    }
    if (!report) {
        OpChaseState(false);
        return;
    }
    const AttackInfo info(result.hurtType, result.damage, result.target, false);
    BattleActorCtr* hit[2] = {nullptr, nullptr};
    if (result.isDouble) {
        hit[0] = result.other;
        if (!result.GetState(ResultStates::Bit("1631"))) hit[1] = result.attacker;
    } else if (result.target == eActorType::Other) {
        hit[0] = result.other;
    } else if (result.target == eActorType::Self) {
        hit[0] = result.attacker;
    } else if (result.target == eActorType::EnemyRight) {
        hit[0] = result.other;
        hit[1] = result.GetActorCtr(eActorType::EnemyRight);
    }
    for (BattleActorCtr* side : hit) {
        if (!side || side->IsEnded()) continue;
        if (result.hurtType == eHurtType::Ptr && !side->IsUser()) continue;
        side->Trigger(eTimingType::GetDamage, eActorType::Self, HookPayload(info), true, result.triggers.get(), &result, true);
    }
    OpChaseState(true);
}

// ---- play records ----

std::vector<int> BattleActorCtr::GetPlayCards(ePowerArea area) const {
    return dicNormalPlayCards[area == ePowerArea::Cur ? 0 : 1];
}

std::vector<int> BattleActorCtr::GetSpecialPlayCards(ePowerArea area) const {
    return dicSpecialPlayCards[area == ePowerArea::Cur ? 0 : 1];
}

int BattleActorCtr::GetPlaySpecialCards(ePowerArea area) const {
    return static_cast<int>(dicSpecialPlayCards[area == ePowerArea::Cur ? 0 : 1].size());
}

int BattleActorCtr::GetPlayCountByType(ePowerArea area, int type) { return EffectQueries::GetPlayCountByType(*this, area, type); }

int BattleActorCtr::GetPlayCountById(ePowerArea area, int id) { return EffectQueries::GetPlayCountById(*this, area, id); }

// ---- hand cards and run stacks on a hook ----

void BattleActorCtr::HandListTiming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info) {
    // Most points no card row has: answered before the walk, which sets up a frame of its own.
    if (!model || !TplGeneralCard::SomeRowTimes(_TimeType, _Source)) return;
    HandTimingWalk(_TimeType, _Source, _Info);
}

[[gnu::noinline]] void BattleActorCtr::HandTimingWalk(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info) {
    auto& hand = model->ListHand;
    // From the last card to the first, the size read again at each step: a card may play itself.
    for (size_t i = hand.size(); i-- > 0;) {
        if (i >= hand.size()) continue;
        // Most cards do not answer this hook: look before holding the card.
        const TplGeneralCard* gen = hand[i] ? hand[i]->GenPtr() : nullptr;
        if (!gen || gen->timing != _TimeType || gen->timingTarget != _Source) continue;
        const CardPtr card = hand[i];
        card->TimingCard(TimingInfoOf(_Info));
        // A card already in its play does not start it again from a hook of that play.
        if (card->HaveSpeicalEffect(eTriggerCondition::HandPassive) && !card->isPlaying)
            EffectBattleFlow().PlayCardOnData(*this, card, nullptr, 2, true, false);
        if (ended_ || !model) return;
    }
}

void BattleActorCtr::ExtraBuffTiming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                                     TriggerInfoList* _Infos) {
    if (_TimeType != eTimingType::GetBuff || _Source != eActorType::Self) return;
    const auto& hooks = BattleHooks();
    const int n = hooks.GetExtraBuffStack ? hooks.GetExtraBuffStack() : 0;
    if (n <= 0 || !TriggerInfo::HaveTrigger(_Infos, 5, 1)) return;
    auto* buff = dynamic_cast<BuffModel*>(Hook::AsBuff(_Info));
    if (!buff) return;
    if (buff->GetBuffType() == TplBuff::fireType || buff->GetBuffType() == TplBuff::iceType) buff->AddStack(n);
}

// ---- animation forwarders ----

void BattleActorCtr::PlayAttack(const ActorAttackInfo& info) { BattleScreen().PlayAttack(*this, ActorAttackInfo(info), -1); }

void BattleActorCtr::PlayAttack(const ActorAttackInfo& info, int figureIndex) {
    if (HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) {
        // No animation while the round ends now, but its end is still told: that end is what ends the
        // round (a phase change during the side's own play sets the flag).
        if (info.finish) info.finish(info.result);
        return;
    }
    BattleScreen().PlayAttack(*this, ActorAttackInfo(info), figureIndex);
}

void BattleActorCtr::PlayAttack(ActorAttackInfo&& info, int figureIndex) {
    if (HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) {
        if (info.finish) info.finish(info.result);
        return;
    }
    BattleScreen().PlayAttack(*this, std::move(info), figureIndex);
}

void BattleActorCtr::PlaySkillAnim(int figureIndex) {
    (void)figureIndex;
    BattleView().PlayBuff(*this, eBuffType::zengyi);
}

void BattleActorCtr::PlayAnim(int figureIndex, eAnimState state) {
    (void)figureIndex;
    BattleScreen().PlayAnim(*this, state);
}

bool BattleActorCtr::IsAttacking() { return BattleScreen().IsAttacking(*this); }

}  // namespace Velmora
