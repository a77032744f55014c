#include "battle/BattleActorCtr.h"

#include <algorithm>
#include <new>

#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardModel.h"
#include "core/CoreText.h"
#include "engine/Delay.h"
#include "engine/SpareVectors.h"
#include "templates/TplBuff.h"
#include "core/Saturate.h"

namespace Velmora {

namespace {
size_t AreaIndex(ePowerArea a) { return a == ePowerArea::Cur ? 0 : 1; }

// A round start's payload (armour before it, whether it decays), kept per nesting depth so that a round
// start reached from another's hooks has its own: only the two numbers are written, no list is made.
constexpr size_t kKeptRoundStarts = 8;
HookPayload keptRoundStarts[kKeptRoundStarts];
size_t roundStartDepth = 0;

class RoundStartPayload {
public:
    RoundStartPayload(int extraHp, bool clear) {
        const size_t depth = roundStartDepth++;
        HookPayload& slot = depth < kKeptRoundStarts ? keptRoundStarts[depth] : own_;
        auto* ints = std::get_if<std::vector<int>>(&slot);
        if (!ints || ints->size() != 2) ints = &slot.emplace<std::vector<int>>(2);
        (*ints)[0] = extraHp;
        (*ints)[1] = clear ? 1 : 0;
        slot_ = &slot;
    }
    ~RoundStartPayload() { --roundStartDepth; }
    RoundStartPayload(const RoundStartPayload&) = delete;
    RoundStartPayload& operator=(const RoundStartPayload&) = delete;
    const HookPayload& get() const { return *slot_; }

private:
    HookPayload own_;  // deeper than the kept ones
    const HookPayload* slot_ = nullptr;
};
}  // namespace

// The hand limit's text is left for its first showing (AddHandConCard).
BattleActorCtr::BattleActorCtr() = default;

// The play records' room is kept for the next battle's sides.
BattleActorCtr::~BattleActorCtr() {
    for (auto& l : dicNormalPlayCards) Engine::SpareVectors<int>::Give(l);
    Engine::SpareVectors<CardPtr>::Give(cardPlayInTurn);
    Engine::SpareVectors<CardPtr>::Give(oneCardPlayLink);
}

int BattleActorCtr::Later(float seconds, std::function<void()> step) {
    // Bound to the side: cancelled when it ends, and never run on an ended side.
    const int id = Engine::Delay::Call(
        seconds,
        [this, step = std::move(step)] {
            if (ended_) return;
            step();
        },
        this);
    delayIds_.push_back(id);
    return id;
}

void BattleActorCtr::OnDestroy() {
    for (int id : delayIds_) Engine::Delay::Cancel(id);
    delayIds_.clear();
}

// ---- construction ----

void BattleActorCtr::Init(BattleActorModelPtr _Model, eActorIndex _ActorIndex) {
    actorIndex = _ActorIndex;
    model = std::move(_Model);
    // The holder sits on the side's own object; a side without one has no buffs.
    if (gameObject()) {
        triggerCtr = gameObject()->GetComponent<BACTriggerCtr>();
        if (!triggerCtr) triggerCtr = gameObject()->AddComponent<BACTriggerCtr>();
    }
    if (triggerCtr) triggerCtr->Init(IsUser(), this);
    for (auto& l : dicNormalPlayCards) l.clear();
    for (auto& l : dicSpecialPlayCards) l.clear();
    // The play records grow through the whole battle: room for a usual battle's plays at once.
    Engine::SpareVectors<int>::Reserve(dicNormalPlayCards[0], 16);
    Engine::SpareVectors<int>::Reserve(dicNormalPlayCards[1], 64);
    Engine::SpareVectors<CardPtr>::Reserve(cardPlayInTurn, 16);
    // The chain of plays in progress: a card and the few it plays.
    Engine::SpareVectors<CardPtr>::Reserve(oneCardPlayLink, 4);
    dicTriggerCount.clear();
    dicTriggerEffectCount.clear();
    battleDiscardNum = 0;
    retainExtraHpScale = 0;
}

void BattleActorCtr::InitBattingStart(Engine::Transform* _Parent, bool isBossZhaoHuan) {
    if (!gameObject() || !_Parent) return;
    gameObject()->transform()->SetParent(_Parent, false);
    if (isBossZhaoHuan) gameObject()->transform()->SetAsFirstSibling();
}

void BattleActorCtr::End() {
    if (ended_) return;
    ended_ = true;
    for (int id : delayIds_) Engine::Delay::Cancel(id);
    delayIds_.clear();
    if (triggerCtr) triggerCtr->End();
    if (model && !model->isEnd) model->End();
    // The object goes at the end of the frame, so a dispatch still walking over this side finishes.
    if (gameObject()) Engine::Destroy(gameObject());
}

void BattleActorCtr::OpSpecialEffect(eBattleSpecialType _Type, int _value1, bool _Remove) {
    if (model) model->OpSpeicalEffect(_Type, _value1, _Remove);
}

void BattleActorCtr::ActorAttack(int _Value) {
    // Hostile template numbers can push a round's damage past the int range.
    if (model) model->curRoundAttackDamage = SatAdd(model->curRoundAttackDamage, _Value);
}

// ---- life cycle ----

void BattleActorCtr::BattleStart() {
    InitHandCard();
    BattingStartAdd();
}

void BattleActorCtr::InitHandCard() {
    AddHandCardByEffect(static_cast<int>(eCardSpecialPower::GuYou));
    AddHandCardAddGuide((model ? model->addHandCount : 0) + GetExtraCardNum());
}

bool BattleActorCtr::StartRound(bool _Clear) {
    auto& mng = DreamBattleMng::Instance();
    mng.SetCurrentActor(this);
    if (!model) return false;
    model->curRoundUsePower = 0;
    model->curRoundUsePowerTotal = 0;
    if (!IsUser()) {
        model->curRoundGetDamage = 0;
        model->curRoundGetDamageUseGangTi = 0;
        model->curRoundAttackDamage = 0;
    } else if (mng.GetCurRound() != 0) {
        model->curRoundAttackDamage = 0;
    }
    chase = false;
    if (triggerCtr) triggerCtr->RemoveFanZhi();
    const int oldExtraHp = GetExtraHp();
    const bool endNowBefore = HaveSpecialEffect(eBattleSpecialType::EndRoundNow);
    {
        const RoundStartPayload info(oldExtraHp, _Clear);
        Trigger(eTimingType::RoundStart, eActorType::Self, info.get(), true, nullptr, nullptr, true);
    }
    if (ended_ || !model) return true;
    if (_Clear) CutExtraHp(oldExtraHp - GetRetainExtraHp(oldExtraHp), false);
    if (oldExtraHp > 0 && GetExtraHp() < oldExtraHp) {
        BattleView().PlayBuff(*this, eBuffType::pojia);
        if (GetExtraHp() < 1) TriggerSelf(eTimingType::ExtraHpZero);
    }
    if (gameObject()) gameObject()->transform()->SetAsLastSibling();
    GuideUpdate();
    StartRoundAdd();
    if (HaveSpecialEffect(eBattleSpecialType::EndRoundNow) && !endNowBefore && !IsUser()) return true;
    return CheckEndRoundNow();
}

bool BattleActorCtr::CheckEndRoundNow() {
    if (!HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) return false;
    EndRoundNow();
    return true;
}

void BattleActorCtr::EndRound(bool _IsExtraRound) {
    if (!model) return;
    removeBingFeng();
    if (!IsHaveBuff(TplBuff::GuZhang)) BattleView().StopStunAnim(*this);
    OpSpecialEffect(eBattleSpecialType::EndRoundNow, 0, true);
    OpSpecialEffect(eBattleSpecialType::NextNoUse, 0, true);
    dicNormalPlayCards[AreaIndex(ePowerArea::Cur)].clear();
    dicSpecialPlayCards[AreaIndex(ePowerArea::Cur)].clear();
    drawCardNum = 0;
    roundDiscardNum = 0;
    if (IsUser()) {
        model->curRoundGetDamage = 0;
        ClearRoundAttribute();
    }
    model->curRoundGetDamageUseGangTi = 0;
    TriggerSelf(eTimingType::RoundEndFont);
    if (ended_ || !model) return;

    if (!GetIsMpFaction()) {
        const int lan = GetLan();
        const int gain = lan < 1 ? model->MaxAp : model->MaxAp - lan + suit62Deal(lan);
        OpCurAp(gain, false);
    }

    int n = model->addHandCount + GetExtraCardNum();
    if (_IsExtraRound) {
        BattleActorCtr* left = DreamBattleMng::Instance().GetActorCtr(true);
        const bool has1430 = left && left->Model() && left->Model()->GetSkillInfo(1430);
        n -= has1430 ? 1 : 2;
    }

    if (model && !model->ListHand.empty()) {
        // The hand's cards of any type, frozen ones too, walked from a copy as the hand query gives them: the
        // same cards asked the same question in the same order. A usual hand's copy is held in place instead
        // of in a new block, only its cards made; the copy is let go front to back where the query's list
        // went, so a card held only by it goes at the same point. It holds each card, so the removal needs
        // no copy of its own.
        union Slot {
            CardPtr card;
            Slot() {}
            ~Slot() {}
        };
        constexpr size_t kInPlace = BattleActorModel::MaxHandCard;
        Slot few[kInPlace];
        std::vector<CardPtr> many;
        const bool inPlace = model->ListHand.size() <= kInPlace;
        size_t count = 0;
        // Lets the copy go front to back on the way out, a throwing removal included.
        struct Release {
            Slot* slots;
            const size_t& made;
            ~Release() {
                for (size_t i = 0; i < made; ++i) slots[i].card.~CardPtr();
            }
        };
        size_t made = 0;
        const Release release{few, made};
        if (inPlace) {
            for (const CardPtr& c : model->ListHand)
                if (c && c->IsBelongType(0)) new (&few[count++].card) CardPtr(c);
            made = count;
        } else {
            many.reserve(model->ListHand.size());
            for (const CardPtr& c : model->ListHand)
                if (c && c->IsBelongType(0)) many.push_back(c);
            count = many.size();
        }
        for (size_t i = 0; i < count; ++i) {
            CardPtr& card = inPlace ? few[i].card : many[i];
            if (std::find(listSave.begin(), listSave.end(), card) != listSave.end()) {
                card->SaveCardClearInfo();
                continue;
            }
            RemoveHeldHandCard(card, true, 0);
            // The copy's handle goes into the discard pile when the pile takes the card (what
            // MoveCardToPool does for that pile, less a count up and down): the pile holds the card
            // either way, so no card goes at another point.
            if (!card->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp) &&
                !card->HaveBattleEffect(eCardSpecialPower::XuWu) && model)
                model->EnqueueTaken(eCardPoolType::Giveup, std::move(card));
        }
    }
    // Only before the round draw: the limit counts the reshuffles from one round end to the next.
    mapAffixShuffleCount = 0;
    if (!isFakeDead && !IsChangeNow()) AddHandCardAddGuide(std::max(n, 0));
    listSave.clear();
    preCardModel.reset();
    cardPlayInTurn.clear();
    usePowerNum = 0;
}

void BattleActorCtr::ClearRoundAttribute() {
    if (!model) return;
    OpRoundAtk(-model->RoundTempAtk);
    OpRoundDef(-model->RoundTempDef);
}

void BattleActorCtr::AttackEnd() {
    if (HaveSpecialEffect(eBattleSpecialType::ChangePart)) {
        InitHandCard();
        return;
    }
    if (HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) {
        EndRoundNow();
        return;
    }
    NormalAttackEnd();
}

// ---- queries and small state ----


int BattleActorCtr::GetSpecialEffect(eBattleSpecialType _Type) const { return model ? model->GetSpecialEffect(_Type) : 0; }

void BattleActorCtr::SetChargeCard(std::shared_ptr<ChargeCard> charge) {
    _chargeCard = std::move(charge);
    if (!_chargeCard) return;
    showHudInfo(CoreText::GetText("进行充能"));
    ShowOrHideChargeUI(true);
    ChangeChargeUIValue(_chargeCard->ChargeValue, _chargeCard->ChargeMaxValue);
    BattleView().AllHeroPlayAnim(*this, kAnimCharge);
}

bool BattleActorCtr::HaveChargeCanPlay() const { return _chargeCard && _chargeCard->CanPlay(); }

void BattleActorCtr::ClearChargeCard() {
    _chargeCard.reset();
    ShowOrHideChargeUI(false);
    BattleView().AllHeroPlayAnim(*this, kAnimStandby);
}

// ---- display ----

void BattleActorCtr::SetSelect() { BattleView().SetSelectActor(this); }

void BattleActorCtr::ShowSelf(bool isShow) { BattleView().ShowSelf(*this, isShow); }
void BattleActorCtr::SetSelectCircleOnly() { BattleView().SetSelectCircleOnly(*this); }
void BattleActorCtr::UpdateTop() { BattleView().UpdateTop(*this); }
void BattleActorCtr::ShowOrHideTopBar(bool isShow) { BattleView().ShowOrHideTopBar(*this, isShow); }
void BattleActorCtr::showHudInfo(const std::string& text) { BattleView().ShowHud(*this, text); }
void BattleActorCtr::ShowOrHideChargeUI(bool show) { BattleView().ShowOrHideChargeUI(*this, show); }
void BattleActorCtr::ChangeChargeUIValue(int value, int max) { BattleView().ChangeChargeUIValue(*this, value, max); }

void BattleActorCtr::AllHeroPlayAnim(eAnimState _State) {
    BattleView().AllHeroPlayAnim(*this, _State);
    if (triggerCtr) triggerCtr->AllHeroPlayAnim(_State);
}

void BattleActorCtr::ShowBingFenEffect(bool _Value) { BattleView().ShowBingFenEffect(*this, _Value); }

bool BattleActorCtr::removeBingFeng() {
    const BuffPtr seal = GetBuffById(TplBuff::BingFen);
    if (seal) RemoveBuff(seal);
    ShowBingFenEffect(false);
    return seal != nullptr;
}

eHeroFaction BattleActorCtr::GetFac() const { return model ? model->faction : eHeroFaction::None; }

}  // namespace Velmora
