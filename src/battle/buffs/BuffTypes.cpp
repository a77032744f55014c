/*
 * Gives the numbered buffs their own values, merge rules and reactions. Values are asked for
 * through GetNowValue, where mode 1 is a real use that may pulse the icon or spend stacks and mode
 * 0 just reads. Hooks such as round start, a played card or damage taken drive the rest. Spending
 * goes through DealBuff and can end in removeBuff, so types that gave the owner something override
 * removeBuff to take it back. Several amounts also depend on suits and skills of the player or the
 * owner.
 */
#include "battle/buffs/BuffTypes.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectQueries.h"
#include "cards/CardLoadMng.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "engine/Random.h"
#include "core/Saturate.h"

namespace Velmora {

namespace {

// Also false for a missing side or a side without a model, so callers need no checks of their own.
bool HasSkill(const BattleActorCtr* side, int id) { return side && side->Model() && side->Model()->GetSkillInfo(id); }

// A held buff's row when the other buff is of this family.
const TplBuff* Row(const Buff& b) {
    const auto* m = dynamic_cast<const BuffModel*>(&b);
    return m ? m->tpl.get() : nullptr;
}

// Rounds down: 0.256 is shown as "25%".
std::string Percent(float v) { return std::to_string(FloorToInt(100.0f * v)) + "%"; }

// Rounds summed; permanent when either is permanent.
void SumRounds(TplBuff& mine, const Buff& other, bool permanentWins) {
    const TplBuff* o = Row(other);
    if (!o) return;
    if (permanentWins && (mine.round == -1 || o->round == -1)) {
        mine.round = -1;
        return;
    }
    // Rounds of 2 and 3 make 5.
    mine.round += o->round;
}

void SumValue1(TplBuff& mine, const Buff& other) {
    if (const TplBuff* o = Row(other)) mine.value1 += o->value1;
}

BattleActorCtr* Player() { return DreamBattleMng::Instance().Left(); }

}  // namespace

// ---- 1 dodge
float Buff1::GetNowValue(int) {
    // An uncounted buff answers the full 1.0. Otherwise 7 stacks give 0.7. Reading spends nothing
    // in any mode; that is left to DealBuff.
    if (GetStack(0) == -1) return 1.0f;
    return scale * static_cast<float>(GetStack(0));
}

// The count passed in is ignored. A use costs 10 stacks, or 5 for the user's side with suit 31,
// and no more than are left: with 3 stacks it costs 3.
void Buff1::DealBuff(int) {
    int n = power;
    if (actorCtr && actorCtr->IsUser() && actorCtr->HaveSuit(31)) n /= 2;
    if (tpl && tpl->stack < n) n = tpl->stack;
    BuffModel::DealBuff(n);
}

void Buff1::AddBuff(Buff& _Buff) {
    if (!tpl) return;
    // Uncounted wins from either side, so a merge can make a counted buff uncounted.
    if (tpl->stack == -1 || _Buff.GetStack(0) == -1) {
        tpl->stack = -1;
        return;
    }
    tpl->stack = std::min(tpl->stack + _Buff.GetStack(0), MaxStack);
}

std::string Buff1::GetBuffCountInfo() { return Percent(GetNowValue(0)); }

// ---- 2 attack per round
void Buff2::RealStartRound() {
    // Rounded down, so a value of 2.7 gives 2 attack per round. The same whole number goes into
    // atk, which keeps the later refund equal to what was given.
    const int add = FloorToInt(Value1());
    if (actorCtr) actorCtr->OpAtk(add);
    atk = SatAdd(atk, add);  // a hostile row's huge value would overflow the running total
    DealBuffUI();
}

void Buff2::removeBuff() {
    // Read before the base call, which sets removed_. Without it a second removal would take the
    // attack away twice.
    const bool first = !removed_;
    BuffModel::removeBuff();
    if (first && actorCtr && atk != 0) actorCtr->OpAtk(-atk);
}

void Buff2::AddBuff(Buff& _Buff) {
    // Raises what later rounds give: 2 and 3 become 5 per round. Attack already gained stays in
    // atk unchanged.
    if (tpl) SumValue1(*tpl, _Buff);
}
std::string Buff2::GetBuffCountInfo() { return FloatText(Value1()); }

// ---- 3 double damage
void Buff3::cutRoundCount() {
    // With skill 1740 on the owner the rounds stand still; stacks are still spent by use.
    if (HasSkill(actorCtr, 1740)) return;
    BuffModel::cutRoundCount();
}

// ---- 4 / 6 damage kind with a share
void Buff4::Init() { type = static_cast<eHurtType>(FloorToInt(Value1())); }

float Buff4::GetNowValue(int _Type) {
    // Value2 is the share per stack: 0.25 with 2 stacks gives 0.5, and mode 2 answers 0.75 as if
    // there were one stack more. Mode 1 just pulses and keeps the stacks.
    const float v = Value2() * static_cast<float>(GetStack(_Type));
    if (_Type == 1 && v > 0.0f) DealBuffUI();
    return v;
}

bool Buff4::CanAdd(const Buff& _Buff) const {
    const TplBuff* o = Row(_Buff);
    // Value1 holds the damage kind, so two kinds can never end up in one buff; the rounds must
    // match as well.
    return tpl && o && RoundSame(_Buff) && o->value1 == tpl->value1;
}

std::string Buff4::GetBuffCountInfo() { return Percent(Value2() * static_cast<float>(GetStack(0))); }

float Buff6::GetNowValue(int _Type) {
    // Same product as in Buff4 but limited to the whole: 0.3 with 4 stacks would be 1.2 and
    // becomes 1.0.
    const float v = std::min(Value2() * static_cast<float>(GetStack(_Type)), 1.0f);
    if (_Type == 1 && v > 0.0f) DealBuffUI();
    return v;
}

std::string Buff6::GetBuffCountInfo() {
    const float v = Value2() * static_cast<float>(GetStack(0));
    return v > 1.0f ? "100%" : Percent(v);
}

// ---- 5 damage kind of the owner's hits
void Buff5::Init() { type = static_cast<eHurtType>(TruncToInt(Value1())); }

eHurtType Buff5::GetHurtType(bool _Calcul) {
    // _Calcul asks for the kind without the icon pulse.
    if (type != eHurtType::None && !_Calcul) DealBuffUI();
    return type;
}

void Buff5::AddBuff(Buff& _Buff) {
    if (tpl) SumRounds(*tpl, _Buff, false);
}

// ---- 7 hit cap (and 35, which derives from it)
float Buff7::GetNowValue(int _Type) {
    // The cap is the plain value1 and does not grow with stacks.
    const float v = Value1();
    if (_Type == 1 && v > 0.0f) DealBuffUI();
    return v;
}

bool Buff7::CanAdd(const Buff& _Buff) const {
    const TplBuff* o = Row(_Buff);
    // Merging adds rounds and leaves value1 alone, so only equal caps may merge; caps of 0.3 and
    // 0.5 stay two buffs.
    return tpl && o && o->value1 == tpl->value1;
}

void Buff7::AddBuff(Buff& _Buff) {
    // Permanent wins here: 2 rounds merged with -1 give -1.
    if (tpl) SumRounds(*tpl, _Buff, true);
}

std::string Buff7::GetBuffCountInfo() { return Percent(Value1()); }

// ---- 8 cancel
float Buff8::GetNowValue(int _Type) {
    // The answer is 1 in each mode; mode 1 also pays one stack for it.
    if (_Type == 1) DealBuff(1);
    return 1.0f;
}

// ---- 9 poison
int Buff9::DelBuff(int _Count, DealPowerResultModel* _Model) {
    if (!actorCtr || !tpl) return 0;
    float sum = 0.0f;
    // Each pass counts one stack fewer, as if a stack were spent between hits. With value1 2 and 5
    // stacks, a count of 3 gives 2 * (5 + 4 + 3) = 24. Passes beyond the stacks add nothing.
    for (int i = 0; i < _Count; ++i) {
        const int k = tpl->stack - i;
        if (k > 0) sum += Value1() * static_cast<float>(k);
    }
    BattleActorCtr* player = Player();
    const bool enemyOwner = !actorCtr->IsUser();
    // Poison on the enemy is doubled by either of the two skills; having both does not double it
    // again.
    if (sum > 0.0f && enemyOwner && (HasSkill(player, 1660) || HasSkill(player, 66))) sum *= 2.0f;

    // The state is on just around the damage call, so code reached from there can tell poison from
    // another hit.
    if (_Model) _Model->OpState("curIsDrugBuffValue", true);
    // With this effect on the player, an enemy's poison is dealt as Ptr instead of Drug.
    const bool ptr = enemyOwner && player && player->HaveSpecialEffect(eBattleSpecialType::PtrHurt);
    const AttackInfo hit =
        actorCtr->GetHurtByConDamage(ptr ? eHurtType::Ptr : eHurtType::Drug, CeilToInt(sum), eActorType::Self, _Model);
    if (_Model) {
        _Model->OpState("curIsDrugBuffValue", false);
        _Model->OpState("haveDrugBuffValue", true);
        _Model->SetExtraInfo("drugBuffInfo", hit);
        if (_Model->HaveTrigger(eBuffTriggerType::Fire)) _Model->OpState("drugBuffHaveFire", true);
        if (_Model->target == eActorType::None || _Model->target == eActorType::Self)
            _Model->SetGetDamageInfo(eHurtType::Drug, hit.damage, eActorType::Self);
    }
    // Reactions get the running trigger chain along with the hit, and a hit that did no damage
    // raises none.
    if (hit.damage > 0)
        actorCtr->Trigger(eTimingType::GetDamage, eActorType::Self, HookPayload(hit), true,
                          _Model ? _Model->triggers.get() : nullptr, _Model, true);
    // Poison on the enemy can heal the player from two sources, each rounded up on its own and
    // then given as one heal. At 25 damage, a SuckBlock of 10 gives 3 (from 2.5) and suit 15 gives
    // 3 more, so 6.
    if (enemyOwner && player && hit.damage > 0) {
        int heal = 0;
        if (player->HaveSpecialEffect(eBattleSpecialType::SuckBlock))
            heal += CeilToInt(static_cast<float>(player->GetSpecialEffect(eBattleSpecialType::SuckBlock)) / 100.0f *
                              static_cast<float>(hit.damage));
        if (player->HaveSuit(15)) heal += CeilToInt(0.1f * static_cast<float>(hit.damage));
        if (heal > 0) player->AddCurHp(heal, true, true, nullptr);
    }
    // Suit 64 keeps the enemy's stacks, but DealBuff still runs with 0 for the icon. Spending
    // comes after the hit, so the damage was worked out from the full stacks.
    const int spend = enemyOwner && player && player->HaveSuit(64) ? 0 : _Count;
    DealBuff(spend);
    return hit.damage;
}

// ---- 10 burn, 11 frost, 32 fist mastery
float Buff10::Clamp(float v) const { return std::min(std::max(v, 0.0f), MaxInfo); }
// MaxInfo here is Buff11's own 0.5. The constant is not virtual, so without this override the
// limit of Buff10 would apply.
float Buff11::Clamp(float v) const { return std::min(v, MaxInfo); }

// Suit 61 on the player makes an enemy's burn free to use: the answer 0 keeps its stacks.
int Buff10::UseCount() const {
    BattleActorCtr* player = Player();
    return actorCtr && !actorCtr->IsUser() && player && player->HaveSuit(61) ? 0 : 1;
}
// Same rule as in Buff10, with suit 63.
int Buff11::UseCount() const {
    BattleActorCtr* player = Player();
    return actorCtr && !actorCtr->IsUser() && player && player->HaveSuit(63) ? 0 : 1;
}

float Buff10::GetNowValue(int _Type) {
    // Worked out before the spend, so the last stack still counts in full. A value1 of 0.1 with 8
    // stacks gives 0.8 for burn and 0.5 for frost, whose Clamp is lower.
    const float v = Clamp(Value1() * static_cast<float>(GetStack(_Type)));
    if (_Type == 1 && v > 0.0f) DealBuff(UseCount());
    return v;
}

void Buff10::AddBuff(Buff& _Buff) {
    if (!tpl || tpl->stack == -1) return;
    // Adds stacks up to MaxStack and leaves the rounds alone.
    tpl->stack = std::min(tpl->stack + _Buff.GetStack(0), MaxStack);
    UpdateBuffUI();
}

std::string Buff10::GetBuffCountInfo() { return Percent(GetNowValue(0)); }

// ---- 12 / 13 more and fewer cards
float Buff12::GetNowValue(int _Type) {
    // A flat amount, whatever the stacks; a use pulses the icon but costs nothing.
    const float v = Value1();
    if (_Type == 1 && v > 0.0f) DealBuffUI();
    return v;
}
std::string Buff12::GetBuffCountInfo() { return "+" + FloatText(Value1()); }
std::string Buff13::GetBuffCountInfo() { return "-" + FloatText(Value1()); }

// ---- 14 thorns
float Buff14::GetNowValue(int _Type) {
    const float v = Value1() * static_cast<float>(GetStack(_Type));
    // With skill 1591 the cut is 0: the stacks stay and the icon still pulses.
    if (_Type == 1 && v > 0.0f) DealBuff(HasSkill(actorCtr, 1591) ? 0 : 1);
    return v;
}

void Buff14::cutRoundCount() {
    // Skill 1710 on the owner stops the round count-down, not the stack cost.
    if (HasSkill(actorCtr, 1710)) return;
    BuffModel::cutRoundCount();
}

std::string Buff14::GetBuffCountInfo() { return Percent(Value1() * static_cast<float>(GetStack(0))); }

// ---- 15 heal, 16 cost resource, 17 armour per round
void Buff15::RealStartRound() {
    // The heal comes before the stack is spent, so the last stack heals too. Buff16 and Buff17
    // keep the same order.
    if (actorCtr) actorCtr->AddCurHp(FloorToInt(Value1()), true, true, nullptr);
    DealBuff(1);
}
void Buff16::RealStartRound() {
    if (actorCtr) actorCtr->OpLan(FloorToInt(Value1()), false);
    DealBuff(1);
}
void Buff17::RealStartRound() {
    if (actorCtr) actorCtr->AddExtraHp(FloorToInt(Value1()), true, nullptr);
    DealBuff(1);
}
void Buff15::AddBuff(Buff& _Buff) {
    // Merging adds the amounts, so 3 and 4 become 7 per round; stacks and rounds stay those of the
    // held buff.
    if (tpl) SumValue1(*tpl, _Buff);
}
std::string Buff15::GetBuffCountInfo() { return FloatText(Value1()); }

// ---- 18 attack bonus, 24 lifesteal
float Buff18::GetNowValue(int _Type) {
    // The bonus is the plain value1, independent of stacks, and using it spends nothing.
    const float v = Value1();
    if (_Type == 1 && v > 0.0f) DealBuffUI();
    return v;
}
void Buff18::AddBuff(Buff& _Buff) {
    if (tpl) SumValue1(*tpl, _Buff);
}
std::string Buff18::GetBuffCountInfo() { return "+" + FloatText(Value1()); }

// ---- 19 to 22 condition markers
void Buff19::DealTriggerCondition(int _Condition, bool _IsSelf) {
    // Both must hold: the power resolved for the owner, and its condition is the one this class
    // names.
    if (_IsSelf && _Condition == static_cast<int>(Condition())) DealBuff(1);
}

// ---- 23 every hand card counts as every type
void Buff23::Init() {
    // Marks the cards held right now and remembers them, so removeBuff can lift the mark from the
    // same cards.
    ids.clear();
    if (!actorCtr) return;
    for (const auto& c : actorCtr->GetListHand()) {
        if (!c) continue;
        c->OpBattlingSpeicalEffect(eCardSpeicalType::IsAllType, false);
        ids.push_back(c);
    }
}

void Buff23::AddHandCard(CardModel* _Card) {
    if (!_Card) return;
    // Cards that enter the hand after Init get the mark here.
    _Card->OpBattlingSpeicalEffect(eCardSpeicalType::IsAllType, false);
    DealBuffUI();
}

void Buff23::removeBuff() {
    // Taken before the base call sets removed_, so the marks are lifted once.
    const bool first = !removed_;
    BuffModel::removeBuff();
    if (!first) return;
    for (const auto& c : ids)
        if (c) c->OpBattlingSpeicalEffect(eCardSpeicalType::IsAllType, true);
    ids.clear();
}

void Buff23::AddBuff(Buff& _Buff) {
    if (tpl) SumRounds(*tpl, _Buff, false);
}

// ---- 25 mana shield
float Buff25::GetNowValue(int _Type) {
    float v = Value1();
    // Either skill replaces the row's value by the entry for its awaken level: level 2 gives 0.6.
    // Levels outside 1 to 3 keep value1, and if both skills apply, 2171 is read last and wins.
    for (int id : {2170, 2171}) {
        const SkillModel* s = actorCtr && actorCtr->Model() ? actorCtr->Model()->GetSkillInfo(id) : nullptr;
        if (s && s->AwakenLevel() >= 1 && s->AwakenLevel() <= 3) v = mpDun[static_cast<size_t>(s->AwakenLevel() - 1)];
    }
    // Called for its side effect alone: in mode 1 it spends a stack or pulses the icon. Its number
    // is not used.
    SomeGetNowValue(_Type);
    return v;
}

void Buff25::AddBuff(Buff& _Buff) {
    if (tpl) SumRounds(*tpl, _Buff, false);
}

// ---- 26 frenzy
void Buff26::PlayCard(JsonCardModel* _Card, bool _IsSelf, bool _IsStart) {
    // Reacts to the start of the owner's own card; the opponent's cards and the other stages of a
    // play are ignored.
    if (!_IsSelf || !_IsStart || !_Card || !actorCtr) return;
    auto* card = RunCardOf(_Card);
    // The copy below carries this mark. Without the check, playing the copy could set off another
    // copy.
    if (!card || card->HaveBattleSpeicalEffect(eCardSpeicalType::IsFengKuang)) return;
    // Paid before the copy is played, so anything that play sets off already sees the lower count.
    DealBuff(1);
    auto copy = CardLoadMng::Instance().CopyOneCard(*card, true);
    if (!copy) return;
    copy->SetHaveLevel(card->GetHaveLevel());
    copy->OpBattlingSpeicalEffect({eCardSpeicalType::NeedRemove, eCardSpeicalType::IsFengKuang}, false);
    EffectBattleFlow().PlayCard(*actorCtr, copy);
}

// ---- 27 card-type blind
void Buff27::Init() {
    if (actorCtr) actorCtr->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 0, false);
}

void Buff27::removeBuff() {
    // removed_ has to be tested before the base call sets it, so that the effect is taken off
    // once.
    if (!removed_ && actorCtr) actorCtr->OpSpecialEffect(eBattleSpecialType::IsRemoveType, 0, true);
    BuffModel::removeBuff();
}

// ---- 29 broken guard
void Buff29::AddBuff(Buff& _Buff) {
    // A permanent buff stays so; otherwise rounds add up, 2 and 3 making 5.
    if (!tpl || tpl->round == -1) return;
    if (const TplBuff* o = Row(_Buff)) tpl->round += o->round;
    UpdateBuffUI();
}

// ---- 30 qi shield
void Buff30::BuffTriggerInfo(eTimingType _Type, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
    if (_Type != eTimingType::GetDamage || _Source != eActorType::Self) return;
    // A record of kind 5 with this key in the chain means the shield has already answered, and it
    // stays quiet.
    if (!TriggerInfo::HaveTrigger(_Infos, 5, TplBuff::BeiMingZhenQi)) return;
    if (std::holds_alternative<std::monostate>(_Info) && _Infos) _Infos->emplace_back(5, TplBuff::BeiMingZhenQi);
    if (GetStack(0) >= 1) {
        // The count is read before a stack is spent: 3 stacks put Ice with power 3 on the
        // opponent. Without an opponent AddBuffPower adds nothing, yet the stack is still paid.
        BuffTool::AddBuffPower(TplBuff::Ice, GetOther(), GetStack(0), _Infos);
        DealBuff(1);
    }
}

// ---- 31 last stand
void Buff31::BuffTriggerInfo(eTimingType _Type, eActorType _Source, const HookPayload&, TriggerInfoList* _Infos) {
    if (_Source != eActorType::Self || !actorCtr) return;
    // A gained buff changes nothing here except that, with skill 5160, the user's displayed
    // numbers are refreshed.
    if (_Type == eTimingType::GetBuff && HasSkill(actorCtr, 5160)) {
        BattleView().UpdateUserNormalInfo();
        return;
    }
    if (_Type != eTimingType::GetDamage) return;
    // Needs 20 stacks and at most a tenth of the HP. At 10 of 100 HP, 90 are missing, so the heal
    // is 18; 25 stacks would leave 5.
    if (GetStack(0) >= 20 && actorCtr->getCurHpScale() <= 0.1f) {
        const int missing = actorCtr->GetMaxHp() - actorCtr->GetCurHp();
        actorCtr->AddCurHp(CeilToInt(0.2f * static_cast<float>(missing)), true, true, _Infos);
        DealBuff(20);
    }
}

// ---- 33 stun
void Buff33::Init() {
    if (!actorCtr) return;
    // Just the enemy loses its whole hand; the user's side keeps its cards. The animation plays
    // for both.
    if (!actorCtr->IsUser() && actorCtr->GetListHandCount() > 0) actorCtr->GiveUpCard(actorCtr->GetListHandCount());
    EffectBattleFlow().PlayStunAnim(*actorCtr);
}

void Buff33::removeBuff() {
    // Kept from before the base call, so a repeated removal does not stop the animation again.
    const bool first = !removed_;
    BuffModel::removeBuff();
    if (first && actorCtr) BattleView().StopStunAnim(*actorCtr);
}

// ---- 34 smoke
void Buff34::AddBuff(Buff&) {
    // A second smoke does not stack. It costs the owner one random hand card and ends the buff;
    // with an empty hand the buff simply ends.
    if (!tpl || tpl->stack == -1 || !actorCtr) return;
    auto& hand = actorCtr->GetListHand();
    if (!hand.empty()) {
        // Copied out of the list first, because hand refers to the live hand that the removal
        // changes.
        const CardPtr card = hand[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(hand.size())))];
        actorCtr->RemoveHandCard(card, true, 3);
    }
    removeBuff();
}

// ---- 35 HP-loss cap
float Buff35::GetNowValue(int _Type) {
    const float v = Value1();
    // Unlike Buff7, a use costs a stack here.
    if (_Type == 1 && v > 0.0f) DealBuff(1);
    return v;
}

// ---- 36 taunt
void Buff36::Init() {
    // Has an effect on the enemy's side alone.
    if (actorCtr && !actorCtr->IsUser()) actorCtr->SetSelect();
}

}  // namespace Velmora
