// Read-only questions about a side's hand and piles.
#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "cards/CardModel.h"

namespace Velmora {

namespace {
// Dereferences the card without a check, so a caller tests the pointer first, as the hand filters
// below do by putting `c &&` in front.
bool Frozen(const CardPtr& c) { return c->HaveBattleSpeicalEffect(eCardSpeicalType::Ice); }
std::vector<CardPtr>& EmptyHand() {
    // One list stands in for the hand of every side without a model, because the getter has to
    // return a mutable reference. Clearing it on each call drops whatever an earlier caller pushed
    // into it.
    static std::vector<CardPtr> none;
    none.clear();
    return none;
}
}  // namespace

std::vector<CardPtr>& BattleActorCtr::GetListHand() { return model ? model->ListHand : EmptyHand(); }

// Counts slots, so null entries and placeholders are included: a hand of Tid 12, a null and Tid 0
// gives 3 here and 1 from GetListHaneCountNOZero.
int BattleActorCtr::GetListHandCount() const { return model ? static_cast<int>(model->ListHand.size()) : 0; }

namespace {
// A card that counts in the hand: not an empty slot or a placeholder.
bool IsRealCard(const CardPtr& c) { return c && c->Tid > 0; }
}  // namespace

int BattleActorCtr::GetListHaneCountNOZero() const {
    return model ? static_cast<int>(std::count_if(model->ListHand.begin(), model->ListHand.end(), IsRealCard)) : 0;
}

CardPtr BattleActorCtr::GetHandCardByIndex(int index) const {
    // The range is checked on the signed value, since a negative index cast to size_t would become
    // a huge one. A null result can also mean an empty slot inside the range.
    if (!model || index < 0 || index >= static_cast<int>(model->ListHand.size())) return nullptr;
    return model->ListHand[static_cast<size_t>(index)];
}

// Nullopt means there was no hand to search (no model or no slots); an empty list means the hand
// was searched and nothing qualified, or types are switched off. Matches come in hand order.
std::optional<std::vector<CardPtr>> BattleActorCtr::GetHandsCardByTypeUnLess(int type, int num, const JsonCardModel* except,
                                                                             bool withFrozen) const {
    if (!model || model->ListHand.empty()) return std::nullopt;
    std::vector<CardPtr> out;
    // While IsRemoveType is active no card counts as having a type, but type 0 is exempt and is
    // still searched.
    if (type != 0 && HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return out;
    // Capped by the hand size, so a very large num does not reserve more than the hand can fill.
    out.reserve(num >= 0 ? std::min(static_cast<size_t>(num), model->ListHand.size()) : model->ListHand.size());
    for (const auto& c : model->ListHand) {
        // The exception is compared by address, so another card with the same Tid still qualifies.
        if (c && c->IsBelongType(type) && c.get() != except && (withFrozen || !Frozen(c))) out.push_back(c);
        // -1 means no limit. With num 2 and four matching cards, the walk ends at the second and
        // the later two are not looked at.
        if (num != -1 && static_cast<int>(out.size()) >= num) break;
    }
    return out;
}

// Compares Tid alone and does not ask for IsRemoveType, so a search by id still finds cards while
// types are switched off.
std::optional<std::vector<CardPtr>> BattleActorCtr::GetHandsCardByIdUnLess(int id, int num, const JsonCardModel* except,
                                                                           bool withFrozen) const {
    if (!model || model->ListHand.empty()) return std::nullopt;
    std::vector<CardPtr> out;
    for (const auto& c : model->ListHand) {
        if (c && c->Tid == id && c.get() != except && (withFrozen || !Frozen(c))) out.push_back(c);
        if (num != -1 && static_cast<int>(out.size()) >= num) break;
    }
    return out;
}

std::optional<std::vector<CardPtr>> BattleActorCtr::GetHandsCardByEffectUnLess(int effect, int num, const JsonCardModel* except,
                                                                               bool withFrozen) const {
    if (!model || model->ListHand.empty()) return std::nullopt;
    std::vector<CardPtr> out;
    for (const auto& c : model->ListHand) {
        if (c && c->HaveBattleEffect(effect) && c.get() != except && (withFrozen || !Frozen(c))) out.push_back(c);
        if (num != -1 && static_cast<int>(out.size()) >= num) break;
    }
    return out;
}

int BattleActorCtr::GetHandTypeCardCount(int type) const {
    if (!model || (type != 0 && HaveSpecialEffect(eBattleSpecialType::IsRemoveType))) return 0;
    int n = 0;
    for (const auto& c : model->ListHand)
        if (c && c->IsBelongType(type)) ++n;
    return n;
}

// A card marked IsAllType matches whatever subType is asked. The list is the caller's own, so the
// hand may change while it is walked.
std::vector<CardPtr> BattleActorCtr::GetListHandByType(int subType) const {
    std::vector<CardPtr> out;
    if (model)
        for (const auto& c : model->ListHand)
            if (c && (c->GetSubType() == subType || c->HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType))) out.push_back(c);
    return out;
}

std::vector<CardPtr> BattleActorCtr::GetListHandNotPlaying() const {
    std::vector<CardPtr> out;
    if (model)
        for (const auto& c : model->ListHand)
            if (c && c->Tid > 0 && !c->isPlaying) out.push_back(c);
    return out;
}

std::vector<CardPtr> BattleActorCtr::GetListHandUnLessCard(const JsonCardModel* card) const {
    std::vector<CardPtr> out = GetListHandNotPlaying();
    // Erases from the fresh list, not from the hand; a null card leaves the list as it is.
    if (card) std::erase_if(out, [card](const CardPtr& c) { return c.get() == card; });
    return out;
}

int BattleActorCtr::GetPoolCardCount(eCardPoolType pool) const { return model ? model->GetPoolCardCount(pool) : 0; }

std::vector<CardPtr> BattleActorCtr::GetPoolCard(eCardPoolType pool) const {
    if (!model) return {};
    const CardPile& p = model->GetPoolCard(pool);
    // Copied out of the pile, so moving cards between piles does not disturb a caller walking the
    // result.
    return std::vector<CardPtr>(p.begin(), p.end());
}

int BattleActorCtr::GetCardCountByTypeInPool(eCardPoolType pool, int type) const {
    if (!model || HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return 0;
    int n = 0;
    // The hand is counted from ListHand directly; the other pool types go through the model's pile
    // lookup.
    if (pool == eCardPoolType::Hand) {
        for (const auto& c : model->ListHand)
            if (c && c->IsBelongType(type)) ++n;
    } else {
        for (const auto& c : model->GetPoolCard(pool))
            if (c && c->IsBelongType(type)) ++n;
    }
    return n;
}

int BattleActorCtr::GetCardCountByIdInPool(eCardPoolType pool, int id) const {
    if (!model) return 0;
    int n = 0;
    if (pool == eCardPoolType::Hand) {
        for (const auto& c : model->ListHand)
            if (c && c->Tid == id) ++n;
    } else {
        for (const auto& c : model->GetPoolCard(pool))
            if (c && c->Tid == id) ++n;
    }
    return n;
}

int BattleActorCtr::GetAllCardsCount() const {
    if (!model) return 0;
    // Hand, Pool and Giveup only: 5, 12 and 3 give 20. Empty hand slots count too.
    return static_cast<int>(model->ListHand.size()) + model->GetPoolCardCount(eCardPoolType::Pool) +
           model->GetPoolCardCount(eCardPoolType::Giveup);
}

// The order is Pool, hand, Giveup. Null entries are copied along, which is why the filters below
// test each pointer.
std::vector<CardPtr> BattleActorCtr::GetAllCards() const {
    std::vector<CardPtr> out;
    if (!model) return out;
    for (const auto& c : model->GetPoolCard(eCardPoolType::Pool)) out.push_back(c);
    for (const auto& c : model->ListHand) out.push_back(c);
    for (const auto& c : model->GetPoolCard(eCardPoolType::Giveup)) out.push_back(c);
    return out;
}

std::vector<CardPtr> BattleActorCtr::GetAllCardsBySubType(int subType) const {
    std::vector<CardPtr> out;
    for (const auto& c : GetAllCards())
        if (c && (c->GetSubType() == subType || c->HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType))) out.push_back(c);
    return out;
}

std::vector<CardPtr> BattleActorCtr::GetAllCardsById(int id) const {
    std::vector<CardPtr> out;
    for (const auto& c : GetAllCards())
        if (c && (c->Tid == id || c->HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType))) out.push_back(c);
    return out;
}

bool BattleActorCtr::CardHaveSpeicalEffect(const JsonCardModel* card, eCardSpeicalType mark) {
    return card && card->HaveBattleSpeicalEffect(mark);
}

}  // namespace Velmora
