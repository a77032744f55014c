// Whether a power's trigger condition holds now for a side, and the checks behind the conditions.
#include <set>

#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "cards/DealPowerResultModel.h"
#include "player/JsonCardModel.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"

namespace Velmora {

namespace {
// May be null, so every caller here tests it; without an opponent, the conditions that look at one
// do not hold.
BattleActorCtr* Opponent(const BattleActorCtr* side) { return DreamBattleMng::Instance().GetAnotherCtr(side); }

bool OpponentHas(const BattleActorCtr* side, int buffType) {
    const BattleActorCtr* other = Opponent(side);
    return other && other->IsHaveBuff(buffType);
}

// Insert reports false for a Tid already seen, so Tids 5, 7, 5 fail at the third card. Null
// entries are skipped, and an empty list passes.
template <class Cards>
bool NoTwoSameIds(const Cards& cards) {
    std::set<int> seen;
    for (const auto& c : cards)
        if (c && !seen.insert(c->Tid).second) return false;
    return true;
}
}  // namespace

// The result may be null, as when HaveSpecialCondition asks outside a play. Cases that use it must
// then rest on the side's state alone.
bool BattleActorCtr::IsConditionOk(JsonCardModel* card, eTriggerCondition condition, DealPowerResultModel* result) {
    using C = eTriggerCondition;
    switch (condition) {
        case C::Now:
        case C::HandPassive: return true;
        case C::RoundStart: return CheckRoundStart();
        // The side's chase flag is always needed. When a result is given, its preChase state must
        // hold as well.
        case C::Chase: return chase && (!result || result->GetState("preChase"));
        case C::Carom: return CheckCarom(card);
        case C::OnlyOne: return CheckPoolIsOnlyOne();
        // Here and in the next two cases, a buff of the given type makes the condition hold even
        // when the check itself fails.
        case C::ShunDown: return CheckShunDown() || IsHaveBuff(21);
        case C::Rolling: return CheckRolling() || IsHaveBuff(19);
        case C::Violent: return CheckVolient() || IsHaveBuff(20);
        case C::LearnedMore: return CheckLearnedMore();
        case C::Master: return CheckMaster(card);
        case C::OtherIce: return OpponentHas(this, TplBuff::iceType);
        case C::OtherDrug: return OpponentHas(this, TplBuff::drugType);
        case C::OtherFlame:
            // Fire recorded in this play's result is enough, even if the opponent holds none at
            // the moment of asking.
            return (result && result->HaveTrigger(eBuffTriggerType::Fire)) || OpponentHas(this, TplBuff::fireType);
        case C::HandTiming: return CheckHandTimiting(card);
        case C::ZhenFaMaster: return GetZhenFaCount() > 0;
        case C::DoubleHit: return CheckDoubleHit(card);
        // Holds from the fifth discard of the round; EndRound sets the count back to 0.
        case C::RevoltPlus: return roundDiscardNum > 4;
        case C::OtherYanQi: return OpponentHas(this, 34);
        // Only for the side that is not the player's, once the right side's list of dead has an
        // entry.
        case C::OwnSideAnyDead: return !IsUser() && !DreamBattleMng::Instance().DeadRight().empty();
        // Revolt powers are dealt when the card is discarded, never in a play.
        case C::None:
        case C::Revolt:
        default: return false;
    }
}

bool BattleActorCtr::CheckRoundStart() { return GetPlayCountByType(ePowerArea::Cur, 0) < 1; }

// Holds when the card shares a sub type with the card played before it or with the one that played
// it. The IsRemoveType effect turns this off, as it does for CheckDoubleHit and CheckMaster.
bool BattleActorCtr::CheckCarom(const JsonCardModel* card) const {
    if (!card || HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return false;
    if (preCardModel && card->SameSubType(*preCardModel)) return true;
    // The card whose effect played this one.
    const size_t n = oneCardPlayLink.size();
    // The chain's last entry is taken to be this card, so the one before it sits at n - 2. A chain
    // of one has no such card.
    return n >= 2 && oneCardPlayLink[n - 2] && card->SameSubType(*oneCardPlayLink[n - 2]);
}

// Both of the two latest cards before this one must share a sub type with it. With A and B played
// this round and C alone in the chain, C is compared with B and A.
bool BattleActorCtr::CheckDoubleHit(const JsonCardModel* card) const {
    if (!card) return false;
    // The cards before this one: the round's plays, then the chain without its last card.
    std::vector<const JsonCardModel*> before;
    for (const CardPtr& c : cardPlayInTurn) before.push_back(c.get());
    // Written as i + 1 < size because size() - 1 on an empty chain would wrap round to a huge
    // unsigned number.
    for (size_t i = 0; i + 1 < oneCardPlayLink.size(); ++i) before.push_back(oneCardPlayLink[i].get());
    if (before.size() <= 1) return false;
    const JsonCardModel* last = before[before.size() - 1];
    const JsonCardModel* prev = before[before.size() - 2];
    return last && prev && card->SameSubType(*last) && card->SameSubType(*prev) &&
           !HaveSpecialEffect(eBattleSpecialType::IsRemoveType);
}

bool BattleActorCtr::CheckPoolIsOnlyOne() const {
    // A side without a model passes, as does an empty pool.
    return !model || NoTwoSameIds(model->GetPoolCard(eCardPoolType::Pool));
}

bool BattleActorCtr::CheckHandIsOnlyOne() const { return !model || NoTwoSameIds(model->ListHand); }

// Outside a play, at most one counted card may be in hand. During a play the chain's length is
// allowed for: with 2 counted cards and a chain of 2, 2 - 2 + 1 is 1 and the check holds; with 3
// it gives 2 and fails.
bool BattleActorCtr::CheckShunDown() const {
    const int a = GetListHaneCountNOZero();
    const int L = static_cast<int>(oneCardPlayLink.size());
    return L == 0 ? a < 2 : a - L + 1 < 2;
}

bool BattleActorCtr::CheckRolling() const {
    const BattleActorCtr* other = Opponent(this);
    return other && other->Model() && other->Model()->CurHpLesstham(0.5f);
}

bool BattleActorCtr::CheckVolient() const { return model && model->CurHpLesstham(0.5f); }

bool BattleActorCtr::CheckLearnedMore() const { return GetListHaneCountNOZero() > 5; }

// Every other usable hand card must belong to the card's sub type. With no other card left the
// loop finds nothing against it, so the check holds.
bool BattleActorCtr::CheckMaster(const JsonCardModel* card) const {
    if (!card) return false;
    // The card being played is marked as playing and so left out.
    for (const CardPtr& c : GetListHandUnLessCard(nullptr))
        if (!c->IsBelongType(card->GetSubType())) return false;
    return !HaveSpecialEffect(eBattleSpecialType::IsRemoveType);
}

bool BattleActorCtr::CheckHandTimiting(const JsonCardModel* card) const {
    if (!card) return false;
    const auto gen = card->Gen();
    if (!gen) return false;
    // Timings other than GetDamage go by the card's own count. GetDamage instead asks whether the
    // side named by timingTarget has taken damage this round, so it depends on when
    // curRoundGetDamage is cleared.
    if (gen->timing != eTimingType::GetDamage) return card->GetTimingCount() > 0;
    const BattleActorCtr* looked = gen->timingTarget == eActorType::Self ? this : Opponent(this);
    return looked && looked->Model() && looked->Model()->curRoundGetDamage > 0;
}

bool BattleActorCtr::HaveSpecialCondition(JsonCardModel* card) {
    if (!card) return false;
    // Walks the enum by number, so a condition is looked at only if its value lies from RoundStart
    // to DoubleHit. The first one that the card carries and that holds now ends the search.
    for (int c = static_cast<int>(eTriggerCondition::RoundStart); c <= static_cast<int>(eTriggerCondition::DoubleHit); ++c) {
        const auto condition = static_cast<eTriggerCondition>(c);
        if (card->HaveSpeicalEffect(condition) && IsConditionOk(card, condition, nullptr)) return true;
    }
    // The frost seal breaks at 10 stacks of frost on the opponent.
    const BattleActorCtr* other = Opponent(this);
    return card->HaveBingFeng() && other && other->GetBuffStack(TplBuff::iceType) > 9;
}

}  // namespace Velmora
