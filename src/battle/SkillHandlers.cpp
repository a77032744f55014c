// The skills that act through a handler of their own instead of their power records, chosen by id.
#include <algorithm>
#include <cmath>
#include <map>

#include "battle/BattleActorCtr.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/SkillHandlers.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/DealCardPower.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/QTool.h"
#include "engine/Random.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"

namespace Velmora {

namespace {

using Side = BattleActorCtr;

// The skill's first power record through the effect factory.
void DealFirstPower(SkillModel& skill, Side& side, DealPowerResultModel* result) {
    // The shared list is held in a local until the function returns, so the raw power pointer
    // taken from it stays valid while the deal runs. A missing list, an empty one or a null first
    // entry ends the call before anything happens.
    const auto list = skill.ListPower();
    if (!list || list->empty() || !list->front()) return;
    const BattleEffectModel* power = list->front().get();
    auto deal = DealCardPowerFactroy::GetDeal(power->EffectType);
    if (!deal) return;
    deal->Init(power, &side);
    deal->Deal(&side, power, result);
}

// The fraction is dropped towards zero, so a heal of 5% of 90 max HP, 4.5, becomes 4.
int Trunc(float v) { return static_cast<int>(v); }

// 4051 / 5510: every repeat of a template in the draw pile leaves it.
void Deal4051(SkillModel& skill, Side& side) {
    // The pile is a copy of its own, so taking cards out of the real pool inside the loop cannot
    // upset the iteration.
    const auto pile = side.GetPoolCard(eCardPoolType::Pool);
    if (!pile.empty()) {
        std::map<int, int> seen;
        int removed = 0;
        for (const CardPtr& c : pile) {
            if (!c) continue;
            // The first card of a template only marks it as seen. With Tids 7, 7, 9, 7 the second
            // and fourth cards leave, removed ends at 2, and one 7 and one 9 stay.
            if (seen[c->Tid]++ == 0) continue;
            side.RemovePoolCard(eCardPoolType::Pool, c);
            ++removed;
        }
        // Only 5510 is paid for the cards removed: two of them give OpDef(20). With no repeats
        // OpDef is not called.
        if (skill.id == 5510 && removed * 10 > 0) side.OpDef(10 * removed);
    }
    // Runs for an empty pile as well, since it stands outside the check.
    BattleScreen().UpdatePoolCount();
}

// 59 / 1590: copies of the linked hand cards go into the draw pile as traps.
void DealTrapCopies(Side& side, int copies) {
    // The linked cards are gathered before the first copy is made. The pointers do not own their
    // cards, so the hand has to keep those cards alive until the second loop is done.
    std::vector<CardModel*> linked;
    for (const CardPtr& c : side.GetListHand())
        if (auto* run = RunCardOf(c.get()); run && run->HaveBattleEffect(eCardSpecialPower::LianXie))
            linked.push_back(run);
    for (CardModel* run : linked)
        for (int i = 0; i < copies; ++i) {
            // Each linked card is copied afresh for every round of the inner loop: two linked
            // cards with copies at 2 put up to four new cards in the draw pile.
            auto copy = CardLoadMng::Instance().CopyOneCard(*run, false);
            if (copy) side.AddCardsOnModel(eCardPoolType::Pool, copy, false, true);
            BattleView().AddTrapAnim(side.IsUser(), copy);
        }
}

// 1131 / 1361 / 1411: the side given as info passes its stacks to the first living enemy.
void PassOn(Side* from, int buffType, int buffId) {
    if (!from) return;
    // The amount is read by buff type but handed on under a buff id, so callers must pass a type
    // and an id that belong together. The giver's own stacks are not reduced here.
    const int a = from->GetBuffStack(buffType);
    if (a == 0) return;
    for (const SideRef& r : DreamBattleMng::Instance().Right()) {
        Side* e = r.get();
        // Ended and dead enemies are passed over in the order of Right(). The first one left takes
        // the whole amount and the loop returns, so nothing is split.
        if (!e || e->IsEnded() || e->isDead) continue;
        BuffTool::AddBuffPower(buffId, e, a, nullptr);
        return;
    }
}

// 1751: one chance per round to grow the opponent's damage-over-time by half.
void Deal1751(SkillModel& skill, Side& side, DealPowerResultModel* result) {
    if (!result || skill.passiveUseCount >= 1) return;
    // One roll serves all three buffs: an even number grows each one present, an odd number grows
    // none.
    const int r = Engine::Random::Range(0, 100);
    Side* o = DreamBattleMng::Instance().GetAnotherCtr(&side);
    if (!o) return;
    bool any = false;
    for (int id : {TplBuff::Drug, TplBuff::Ice, TplBuff::Fire}) {
        const BuffPtr b = o->GetBuffById(id);
        if (!b) continue;
        any = true;
        if (r % 2 == 0)
            if (auto* m = dynamic_cast<BuffModel*>(b.get())) m->StackAddScale(0.5f);
    }
    // The chance is spent as soon as one of the buffs was found, even when the roll was odd. If
    // the opponent had none of them, the chance stays open for a later call in the round.
    if (any) ++skill.passiveUseCount;
}

// 20 / 1200: part of the armour before the round start is kept through its decay.
void Deal20(SkillModel& skill, Side& side, const HookPayload& info) {
    const auto* list = std::get_if<std::vector<int>>(&info);
    // The payload has to be a list of at least two ints: the armour amount first, then a value
    // that must not be zero. Anything else leaves the side untouched.
    if (!list || list->size() < 2 || (*list)[1] == 0) return;
    const int a = (*list)[0];
    const int b = side.GetExtraHp() - a;
    const int c = QTool::FloatCelling(skill.GetScale() * static_cast<float>(a));
    if (a > b) {
        const int gain = std::min(c, a - b);
        if (gain > 0) side.AddExtraHp(gain, false, nullptr);
    }
}

// 75 / 1750: every card 1 of the side also chills its target.
void Deal75(SkillModel& skill, Side& side) {
    // The record is built once, before the loop, and the same pointer is given to every matching
    // card.
    auto chill = std::make_shared<BattleEffectModel>(10);
    chill->SetEffectValueInfo(0, eActorType::Self, 2.0f);
    chill->SetOpActor(eActorType::Other).SetVariType(eVariType::BuffId, TplBuff::Ice).SetTriggerTime(eTriggerCondition::Now);
    std::shared_ptr<BattleEffectModel> extra;
    // Skill 75 leaves extra null, and the test inside the loop then skips the second power. Only
    // 1750 adds both.
    if (skill.id == 1750) {
        extra = std::make_shared<BattleEffectModel>(28);
        extra->SetTriggerTime(eTriggerCondition::Now);
    }
    for (const CardPtr& c : side.GetAllCards()) {
        if (!c || c->Tid != 1) continue;
        c->AddPower(chill, true);
        if (extra) c->AddPower(extra, true);
    }
}

// Gives the gap between maximum and current: with a maximum of 5 and 2 left, 3 are added and the
// HUD shows the same 3. Without a model the current value counts as 0.
void RefillToMax(Side& side) {
    const int gain = side.GetMaxAp() - (side.Model() ? side.Model()->CurAp : 0);
    side.OpLan(gain, false);
    side.ShowHudInfo(eBattleResoultType::Ap, gain, false);
}

// The draw pile is moved to the discard pile before the shuffle. Skill 1280 spells out the same
// two steps because it also needs the count that CardFromTo returns.
void Deal28(Side& side) {
    side.CardFromTo(eCardPoolType::Pool, eCardPoolType::Giveup, false, 0);
    BattleScreen().ShuffleCard(false, 5);
}

void Deal37(Side& side) {
    // The count is taken before anything is discarded, because it decides how many cards are drawn
    // afterwards. An empty hand neither discards nor draws.
    const int n = side.GetListHandCount();
    if (n < 1) return;
    // Discarding changes the hand, so the loop walks a copy. It goes from the last card to the
    // first; testing i before lowering it keeps the unsigned index from wrapping below zero.
    const std::vector<CardPtr> hand = side.GetListHand();
    for (size_t i = hand.size(); i-- > 0;) side.GiveUpCard(hand[i], true, true);
    side.AddHandCardByCount(n, true, eCardPoolType::Pool);
}

// Works only while no template repeats in the hand: Tids 3, 5, 3 end the call at the third card.
// An empty hand has no repeat and passes.
void Deal51(SkillModel& skill, Side& side, int maxCount) {
    std::map<int, int> seen;
    for (const CardPtr& c : side.GetListHand())
        if (c && seen[c->Tid]++ > 0) return;
    if (skill.passiveUseCount > maxCount) return;
    // The use is counted only when a card really came, so a draw that returns nothing costs no
    // chance.
    if (!side.AddHandCardByCount(1, true, eCardPoolType::Pool).empty()) ++skill.passiveUseCount;
}

// Unlike the shared record in Deal75, each card here gets a newly built power. Entries without a
// run card are skipped.
void Deal49(Side& side) {
    for (const CardPtr& c : side.GetListHand()) {
        auto* run = RunCardOf(c.get());
        if (!run) continue;
        run->OpBattlingSpeicalEffect(eCardSpeicalType::NoUse, false);
        run->AddPower(std::make_shared<BattleEffectModel>(15), false);
    }
}

// Whether the source card has BoningUp is read for each card and passed to the copy call. A failed
// copy is left out and the loop goes on.
void CopyCards10(Side& side, const std::vector<CardPtr>& cards) {
    for (const CardPtr& c : cards) {
        auto* run = RunCardOf(c.get());
        if (!run) continue;
        if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, run->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp)))
            side.AddCardsOnModel(eCardPoolType::Pool, copy, false, false);
    }
}

}  // namespace

// Picks the handler by id. The skill comes by reference because some handlers change its counters.
// The card is null when the payload holds none, so the cases that need it test it first.
void SkillHandlers::Deal(SkillModel& skill, BattleActorCtr* _Ctr, DealPowerResultModel* result, const HookPayload& info) {
    if (!_Ctr) return;
    Side& side = *_Ctr;
    const float scale = skill.GetScale();
    const JsonCardModel* card = PayloadCard(info);
    switch (skill.id) {
        case 2:
        case 1020: {
            // Turns missing HP into armour: at scale 0.5 with 40 of 100 HP, 60 are missing and 30
            // armour is added. At full HP the gain is 0 and the call is left out.
            const int gain = QTool::FloatCelling(scale * static_cast<float>(side.GetMaxHp() - side.GetCurHp()));
            if (gain > 0) side.AddExtraHp(gain, true, nullptr);
            break;
        }
        case 6:
        case 1060: {
            DealFirstPower(skill, side, result);
            const int n = skill.id == 6 ? 2 : 4;
            for (int i = 0; i < n; ++i) side.FindOneCardByType(101, eCardSpeicalType::NoUse, false, eVariType::CardType);
            break;
        }
        case 18:
        case 1180: {
            DealFirstPower(skill, side, result);
            const bool first = skill.id == 18;
            // Only the cards this draw returns are judged, not the rest of the hand. Skill 18
            // draws 3 and heals 5% for each healing card, 1180 draws 4 and heals 8%.
            for (const CardPtr& c : side.AddHandCardByCount(first ? 3 : 4, true, eCardPoolType::Pool)) {
                if (!c) continue;
                // A drawn card heals when it is not of type 101; one that is gets NoUse instead.
                // With IsRemoveType on the side, every drawn card heals.
                if (side.HaveSpecialEffect(eBattleSpecialType::IsRemoveType) || !c->IsBelongType(101))
                    side.AddCurHp(Trunc(static_cast<float>(side.GetMaxHp()) * (first ? 0.05f : 0.08f)), true, true, nullptr);
                else
                    c->OpBattlingSpeicalEffect(eCardSpeicalType::NoUse, false);
            }
            break;
        }
        case 20:
        case 1200: Deal20(skill, side, info); break;
        case 28: Deal28(side); break;
        case 1280: {
            const int moved = side.CardFromTo(eCardPoolType::Pool, eCardPoolType::Giveup, false, 0);
            BattleScreen().ShuffleCard(false, 5);
            side.OpLan(moved, false);
            break;
        }
        case 37: Deal37(side); break;
        case 1370: {
            // Has to be read before Deal37 replaces the hand, as the draw may bring fewer cards
            // than were discarded.
            const int n = side.GetListHandCount();
            Deal37(side);
            side.OpLan(n, false);
            break;
        }
        case 38:
        case 1380: {
            // The number of turns is fixed first, but each card is looked up by index only on its
            // turn. An index that yields no card is skipped.
            const int n = side.GetListHandCount();
            for (int i = 0; i < n; ++i)
                if (CardPtr c = side.GetHandCardByIndex(i)) side.DealCardRevolt(c);
            break;
        }
        case 1611: {
            const int n = side.GetListHandCount();
            for (int i = 0; i < n; ++i)
                if (CardPtr c = side.GetHandCardByIndex(i)) {
                    side.DealCardCarom(c.get());
                    side.DealCardDoublehit(c.get());
                }
            break;
        }
        case 1221: {
            // Walks a copy of the hand, so whatever the calls do to the real hand does not change
            // which cards are visited.
            const std::vector<CardPtr> hand = side.GetListHand();
            for (const CardPtr& c : hand) side.DealCardRevolt(c);
            break;
        }
        case 44:
        case 1440: {
            // Two limits apply. If the hand limit were 10, with 6 from the first count and 8 from
            // GetListHandCount, n would be 4, yet the loop would stop after two added cards.
            const int n = BattleActorModel::MaxHandCard - side.GetListHaneCountNOZero();
            for (int i = 0; i < n && side.GetListHandCount() < BattleActorModel::MaxHandCard; ++i)
                side.FindConCardById(10, eCardSpeicalType::BoningUp, false, -1);
            // Comes after the search so that the cards just added are covered along with those
            // already in hand.
            if (skill.id == 1440)
                for (const CardPtr& c : side.GetListHand())
                    if (c) c->OpExtraUse(-1);
            break;
        }
        case 49: Deal49(side); break;
        case 1490:
            // The hand is filled first, so the new cards also receive the effects of Deal49.
            side.AddHandCardByCount(BattleActorModel::MaxHandCard - side.GetListHandCount(), true, eCardPoolType::Pool);
            Deal49(side);
            break;
        case 51: Deal51(skill, side, 2); break;
        case 1510:
        case 1511: Deal51(skill, side, 3); break;
        case 55:
        case 1550: {
            const AttackInfo* hit = Hook::AsAttack(info);
            // Only fire hits count. The stacks need a target in the result, while the heal of 1550
            // does not depend on one.
            if (!hit || hit->type != eHurtType::Fire) break;
            if (result && result->other) BuffTool::AddBuffPower(TplBuff::Fire, result->other, Trunc(scale), nullptr);
            if (skill.id == 1550) side.AddCurHp(2, false, true, nullptr);
            break;
        }
        case 56:
        case 1560: {
            if (!card || card->Tid != 10) break;
            // The second entry is used if the list has one, otherwise 0. With 5 there and a scale
            // of 3.7 the armour is 5 + 3 = 8.
            const auto diffs = LeftFlow().GetCalAtkDefInfo();
            side.AddExtraHp((diffs.size() > 1 ? diffs[1] : 0) + Trunc(scale), true, nullptr);
            BattleView().UpdateUserNormalInfo();
            break;
        }
        case 57:
            RefillToMax(side);
            side.AddHandCardByCount(3, true, eCardPoolType::Pool);
            break;
        case 1570:
            RefillToMax(side);
            side.AddHandCardByCount(5, true, eCardPoolType::Pool);
            break;
        case 1691: RefillToMax(side); break;
        case 59: DealTrapCopies(side, 1); break;
        case 1590: DealTrapCopies(side, 2); break;
        case 75:
        case 1750: Deal75(skill, side); break;
        case 1041: {
            const auto tpl = card ? TplCard::GetTpl(card->Tid) : nullptr;
            if (tpl && static_cast<int>(tpl->type) == 3) side.AddExtraHp(4, true, nullptr);
            break;
        }
        case 1091:
            if (side.GetExtraHp() < 1) BuffTool::AddBuffPower(TplBuff::Dodge, &side, 3, nullptr);
            break;
        case 1131: PassOn(Hook::AsSide(info), TplBuff::drugType, TplBuff::Drug); break;
        case 1361: PassOn(Hook::AsSide(info), TplBuff::fireType, TplBuff::Fire); break;
        case 1411: PassOn(Hook::AsSide(info), TplBuff::iceType, TplBuff::Ice); break;
        case 1191: {
            const AttackInfo* hit = Hook::AsAttack(info);
            if (hit && hit->type == eHurtType::Fire) side.OpAtk(1);
            break;
        }
        case 1241:
            if (side.GetExtraHp() < 1) side.AddExtraHp(20, true, nullptr);
            break;
        case 1261:
            if (card && card->Tid == 1) side.AddHandCardByCount(1, true, eCardPoolType::Pool);
            break;
        case 1331: {
            const AttackInfo* hit = Hook::AsAttack(info);
            // Only hits marked as a poison buff are answered. A hit of 8 makes its target take
            // another 4 as Drug damage.
            if (!hit || !hit->isPoisonBuff) break;
            if (Side* t = DreamBattleMng::Instance().GetTargetCtr(hit->HurtTarget, true, 0))
                t->GetHurtByConDamage(eHurtType::Drug, QTool::FloatCelling(static_cast<float>(hit->damage) * 0.5f),
                                      eActorType::Self, nullptr);
            break;
        }
        // Integer division rounds down, so a maximum of 5 gives 2.
        case 1431: side.OpLan(side.GetMaxAp() / 2, false); break;
        case 1491: {
            // Each enemy that has not ended receives the full card count as stacks; it is not
            // shared out among them.
            const int n = side.GetAllCardsCount();
            for (const SideRef& r : DreamBattleMng::Instance().Right())
                if (Side* e = r.get(); e && !e->IsEnded()) BuffTool::AddBuffPower(TplBuff::Drug, e, n, nullptr);
            break;
        }
        case 1561: {
            // Counted before the move, since the cards have left the discard pile afterwards.
            const int c = side.GetPoolCardCount(eCardPoolType::Giveup);
            side.MoveCardFromGiveUpToPool();
            side.OpLan(c, false);
            break;
        }
        case 1630: {
            const int room = BattleActorModel::MaxHandCard - side.GetListHandCount();
            if (room < 1) break;
            const auto drawn = side.AddHandCardByType(static_cast<int>(eCardSubType::QuangZhang), room, eCardPoolType::Pool);
            // Pays 2 for each card actually drawn: with room for 4 but only 3 found, OpLan gets 6.
            side.OpLan(2 * static_cast<int>(drawn.size()), false);
            break;
        }
        case 1701: {
            // A copy of the discard pile, so the cards added to that pile below neither lengthen
            // the loop nor raise the size passed to OpLan: 5 discards give 5.
            const auto discard = side.GetPoolCard(eCardPoolType::Giveup);
            if (discard.empty()) break;
            for (const CardPtr& c : discard)
                if (auto* run = RunCardOf(c.get()))
                    if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, false))
                        side.AddCardsOnModel(eCardPoolType::Giveup, copy, false, true);
            side.OpLan(static_cast<int>(discard.size()), false);
            BattleScreen().UpdatePoolCount();
            break;
        }
        case 1751: Deal1751(skill, side, result); break;
        case 4051:
        case 5510: Deal4051(skill, side); break;
        case 5440: {
            // Limited by allCount, which starts at 3 and is restored by ExitBattling, not at a
            // round's start as passiveUseCount is.
            CardModel* run = PayloadRunCard(info);
            if (!run || run->Tid != 10 || skill.allCount <= 0) break;
            if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, run->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp)))
                side.AddCardsOnModel(eCardPoolType::Pool, copy, false, false);
            --skill.allCount;
            break;
        }
        case 5441: {
            if (auto tens = side.GetHandsCardByIdUnLess(10, -1, nullptr, true)) CopyCards10(side, *tens);
            break;
        }
        default: break;  // 17, 1170, 72, 1720 and the ids without a handler act elsewhere
    }
}

void SkillHandlers::Install() {
    // DealHandler is one static function for all skills. Until this has run, SkillDeal returns
    // without doing anything.
    SkillModel::DealHandler = [](SkillModel& s, BattleActorCtr* ctr, DealPowerResultModel* r, const HookPayload& info) {
        Deal(s, ctr, r, info);
    };
}

}  // namespace Velmora
