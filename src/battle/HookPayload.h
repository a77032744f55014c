#pragma once
// What a timing point carries, as one tagged value: a reactor's type test is a type test.
#include <memory>
#include <variant>
#include <vector>

#include "battle/AttackInfo.h"

namespace Velmora {

class JsonCardModel;
class CardModel;
class Buff;
class BattleActorCtr;

using HookPayload = std::variant<std::monostate, int, float, bool, std::vector<int>, std::shared_ptr<JsonCardModel>,
                                 std::shared_ptr<CardModel>, std::shared_ptr<Buff>, BattleActorCtr*, AttackInfo>;

namespace Hook {
inline const int* AsInt(const HookPayload& p) { return std::get_if<int>(&p); }
inline const float* AsFloat(const HookPayload& p) { return std::get_if<float>(&p); }
inline const AttackInfo* AsAttack(const HookPayload& p) { return std::get_if<AttackInfo>(&p); }
inline Buff* AsBuff(const HookPayload& p) {
    const auto* b = std::get_if<std::shared_ptr<Buff>>(&p);
    return b ? b->get() : nullptr;
}
inline BattleActorCtr* AsSide(const HookPayload& p) {
    const auto* s = std::get_if<BattleActorCtr*>(&p);
    return s ? *s : nullptr;
}
// The payload read as an integer: an int as it is, an attack record as its damage; a float (the HP
// share), a bool and every other kind read 0.
inline int ToInt(const HookPayload& p) {
    if (const int* i = AsInt(p)) return *i;
    if (const AttackInfo* a = AsAttack(p)) return a->damage;
    return 0;
}
}  // namespace Hook

// The card a payload carries (a run card counts as a card), or none.
JsonCardModel* PayloadCard(const HookPayload& p);
// The run card a payload carries, or none.
CardModel* PayloadRunCard(const HookPayload& p);

}  // namespace Velmora
