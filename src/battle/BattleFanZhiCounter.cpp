// Counter cards: a played card of type 4 arms a counter on its side that answers one kind of hook from
// one source until its owner's next round start.
#include "battle/BattleFanZhiCounter.h"

#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/buffs/BuffTool.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"

namespace Velmora {

// Turns a counter template into a hook answer. Init copies the hook, source and test value out of
// the template, TriggerInfo lets through just the hook calls that pass them, and Deal applies the
// effect picked by the template id. Both sides are looked up from isLeft through DreamBattleMng at
// the moment of the answer, so the counter keeps no side pointer. Install hands BACTriggerCtr the
// factory that makes these counters.
void BattleFanZhiCounter::Init(bool _IsLeft, int _Star, std::shared_ptr<const TplCardCounter> _Tpl) {
    BattleFanZhiCtr::Init(_IsLeft, _Star, _Tpl);
    // Without a template the fields keep their defaults; fanZhiLei stays None and Deal does
    // nothing.
    if (!tpl) return;
    id = tpl->id;
    name = tpl->name;
    // The template id doubles as the effect kind: 2003 becomes LinBo. An id with no case in Deal
    // has no effect.
    fanZhiLei = static_cast<eFanZhiType>(tpl->id);
    timingType = static_cast<eTimingType>(tpl->timing);
    actorType = static_cast<eActorType>(tpl->timingTarget);
    timingValue = tpl->timingValue;
}

BattleActorCtr* BattleFanZhiCounter::GetActor() const { return DreamBattleMng::Instance().GetActorCtr(isLeft); }

void BattleFanZhiCounter::TriggerInfo(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos) {
    // Only the hook kind is matched here; the source is offered to the caller through
    // GetActorType.
    if (_TimeType != timingType) return;
    if (_TimeType == eTimingType::UseHandCount) {
        const int* count = Hook::AsInt(_Info);
        // The count must be equal, not just reached: with timingValue 3 the counter answers at 3,
        // but not at 2 or 4.
        if (!count || *count != timingValue) return;
    } else if (_TimeType == eTimingType::PlayCardEnd) {
        const CardModel* card = PayloadRunCard(_Info);
        if (!card) return;
        // Zero accepts a card of any type. Otherwise the card must belong to that type, and the
        // owner's IsRemoveType flag silences the counter.
        if (timingValue != 0) {
            BattleActorCtr* owner = GetActor();
            if (!card->IsBelongType(timingValue)) return;
            if (owner && owner->HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return;
        }
    }
    Deal(_Info, _Infos);
}

void BattleFanZhiCounter::Deal(const HookPayload& _Info, TriggerInfoList* _Infos) {
    BattleActorCtr* owner = GetActor();
    BattleActorCtr* other = DreamBattleMng::Instance().GetActorCtr(!isLeft);
    switch (fanZhiLei) {
        case eFanZhiType::DouZhuan:
            if (const AttackInfo* hit = Hook::AsAttack(_Info); hit && other) {
                // The hit goes back with its own type and damage, so 12 taken is 12 returned, with
                // the source set to Other.
                AttackInfo back(hit->type, hit->damage, eActorType::Other);
                other->GetHurtByConDamage(back, nullptr);
            }
            break;
        case eFanZhiType::QiangKun:
            if (other) {
                // Walks a copy from the back, because RemoveHandCard changes the hand during the
                // loop.
                const std::vector<CardPtr> hand = other->GetListHand();
                for (size_t i = hand.size(); i-- > 0;) other->RemoveHandCard(hand[i], true, 3);
            }
            break;
        case eFanZhiType::LinBo:
            if (CardModel* card = PayloadRunCard(_Info); card && other) {
                // The payload holds a bare pointer, so the hand is searched for the CardPtr that
                // owns it. The loop ends right after the removal and never steps on through a
                // changed hand.
                for (const CardPtr& c : other->GetListHand())
                    if (c.get() == card) {
                        other->RemoveHandCard(c, true, 2);
                        break;
                    }
            }
            break;
        case eFanZhiType::XiaoYao:
            if (owner) owner->AddExtraHp(Hook::ToInt(_Info), false, nullptr);
            break;
        case eFanZhiType::TianLuo:
            if (other) other->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 0, false);
            break;
        case eFanZhiType::DengPin:
            if (owner) owner->AddHandCard(true, eCardPoolType::Pool);
            break;
        case eFanZhiType::ShenXing:
            if (other) {
                const std::vector<CardPtr> hand = other->GetListHand();
                // The amount is worked out per card as this side would pay it: a card whose use
                // value is 2 passes 2 to OpExtraUse.
                for (const CardPtr& c : hand)
                    if (c) c->OpExtraUse(c->GetUseValueHaveActor(other, other->GetIsMpFaction()));
            }
            break;
        case eFanZhiType::SiXiang: {
            // The caller may pass no list; a local one then takes the entries and is dropped at
            // the end of the case. The counter's own entry goes in before whatever AddBuff
            // appends.
            TriggerInfoList local;
            TriggerInfoList* list = _Infos ? _Infos : &local;
            list->emplace_back(2, static_cast<int>(eFanZhiType::SiXiang));
            if (owner) BuffTool::AddBuff(TplBuff::Dodge, owner, list);
            break;
        }
        case eFanZhiType::TiYun:
            if (CardModel* card = PayloadRunCard(_Info); card && owner)
                if (auto copy = CardLoadMng::Instance().CopyOneCard(*card, true)) owner->AddHandConCard(copy, eGetCardState::AddCard);
            break;
        default: break;
    }
}

void BattleFanZhiCounter::Install() {
    BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCounter>(); };
}

}  // namespace Velmora
