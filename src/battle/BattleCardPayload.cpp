// The card kinds a timing point carries, and what the holder does with cards.
#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "templates/TplCard.h"

namespace Velmora {

// Both card alternatives are answered through one base pointer, a run card included. The pointer
// is borrowed from the payload's shared one, and is null for an empty pointer or any payload that
// holds no card.
JsonCardModel* PayloadCard(const HookPayload& p) {
    if (const auto* c = std::get_if<std::shared_ptr<JsonCardModel>>(&p)) return c->get();
    if (const auto* r = std::get_if<std::shared_ptr<CardModel>>(&p)) return r->get();
    return nullptr;
}

// A run card is tested first and returned as it is; only a plain card goes through RunCardOf,
// which is also handed the null of an empty pointer.
CardModel* PayloadRunCard(const HookPayload& p) {
    if (const auto* r = std::get_if<std::shared_ptr<CardModel>>(&p)) return r->get();
    if (const auto* c = std::get_if<std::shared_ptr<JsonCardModel>>(&p)) return RunCardOf(c->get());
    return nullptr;
}

void BattleFanZhiCtr::Init(bool _IsLeft, int _Star, std::shared_ptr<const TplCardCounter> _Tpl) {
    isLeft = _IsLeft;
    star = _Star;
    tpl = std::move(_Tpl);
}

eActorType BattleFanZhiCtr::GetActorType() const {
    return tpl ? static_cast<eActorType>(tpl->timingTarget) : eActorType::None;
}

void BACTriggerCtr::AddFanZhi(JsonCardModel& _Card) {
    const int key = _Card.GetTid();
    // One counter per Tid: a second copy leaves the first in place with its own star, and no
    // animation is added for it.
    if (dicFanZhi.ContainsKey(key)) return;
    const auto tpl = TplCardCounter::GetTpl(key);
    // Without its template a counter card has nothing to arm.
    if (!tpl || !FanZhiFactory) return;
    auto counter = FanZhiFactory();
    if (!counter) return;
    counter->Init(isLeft, _Card.Star, tpl);
    dicFanZhi.Add(key, counter);
    NoteOthers();
    AddTopCardAnim(_Card);
}

}  // namespace Velmora

namespace Velmora {

// Run cards match too, since PayloadCard answers for both kinds. With CardId and 101, only a card
// whose Tid is 101 matches; a payload without a card, or another _Type, never does.
bool SkillModel::isMatch(eVariType _Type, int _Value, const HookPayload& _Info) {
    const JsonCardModel* card = PayloadCard(_Info);
    if (!card) return false;
    if (_Type == eVariType::CardType) return card->IsBelongType(_Value);
    if (_Type == eVariType::CardId) return card->Tid == _Value;
    return false;
}

}  // namespace Velmora
