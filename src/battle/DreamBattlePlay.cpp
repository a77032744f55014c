// Card and skill play of the battle: the play check, the plays with and without their animation, batches
// of special effects, and the display of a result hit by hit.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <utility>

#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/ResultRecords.h"
#include "battle/SkillModel.h"
#include "battle/effects/DealCardPower.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "engine/Object.h"
#include "player/JsonCardModel.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplCardFormation.h"
#include "text/TextEnums.h"

namespace Velmora {

namespace {

BattleActorCtr* Live(const SideRef& r) {
    BattleActorCtr* s = r.get();
    return s && !s->IsEnded() ? s : nullptr;
}

// A caller's trigger list handed on without owning it.
std::shared_ptr<TriggerInfoList> Borrow(TriggerInfoList* list) {
    return std::shared_ptr<TriggerInfoList>(std::shared_ptr<void>(), list);
}

constexpr eActorType kHpKinds[] = {eActorType::Self,       eActorType::Other,  eActorType::Ally,   eActorType::EnemyAlly,
                                   eActorType::EnemyRight, eActorType::Enemy1, eActorType::Enemy2, eActorType::Enemy3};
constexpr int kHpKindCount = static_cast<int>(std::size(kHpKinds));
// A kind's place in kHpKinds, -1 for a kind whose HP is not shown.
constexpr int HpKindAt(eActorType kind) {
    for (int i = 0; i < kHpKindCount; ++i)
        if (kHpKinds[i] == kind) return i;
    return -1;
}
constexpr int kMaxActorType = static_cast<int>(eActorType::Enemy3);
constexpr std::array<int8_t, kMaxActorType + 1> kHpKindAt = [] {
    std::array<int8_t, kMaxActorType + 1> at{};
    for (int k = 0; k <= kMaxActorType; ++k) at[static_cast<size_t>(k)] = static_cast<int8_t>(HpKindAt(static_cast<eActorType>(k)));
    return at;
}();

bool InPile(BattleActorCtr& side, eCardPoolType pile, const JsonCardModel* card) {
    if (!side.Model()) return false;
    const CardPile& p = side.Model()->GetPoolCard(pile);
    return std::any_of(p.begin(), p.end(), [card](const CardPtr& c) { return c.get() == card; });
}

}  // namespace

// ---- the play check ----

namespace {

// The checks of a card before the side's hand count (ordered as CheckPlayCard asks them).
ePlayCardErrorCode HeldCardFault(BattleActorCtr& side, const JsonCardModel* card) {
    using E = ePlayCardErrorCode;
    if (card->HaveBattleSpeicalEffect(eCardSpeicalType::Ice)) return E::IceLimit;
    // In place from the model; a side without one asks for the empty stand-in, as before.
    const BattleActorModel* const model = side.Model();
    const auto& hand = model ? model->ListHand : side.GetListHand();
    if (std::none_of(hand.begin(), hand.end(), [card](const CardPtr& c) { return c.get() == card; }))
        return E::CardNotInHand;
    if (card->isPlaying) return E::Playing;
    return E::Sus;
}

// The checks of a card from its cost on, cost given; inline in the hand walk that asks it for every card.
// lan() answers the side's resource, asked only for a card that costs something.
template <class Lan>
[[gnu::always_inline]] inline ePlayCardErrorCode CostCardFault(BattleActorCtr& side, const JsonCardModel* card, int cost,
                                                               Lan&& lan) {
    using E = ePlayCardErrorCode;
    if (cost != 0 && lan() < cost && !card->HaveBattleEffect(eCardSpecialPower::TouZhi)) return E::PowerLimit;
    const int type = card->GetCardType();
    if (type == static_cast<int>(eCardType::ZhaoHuan) && side.TriggerCtr()) {
        auto& pets = side.TriggerCtr()->DicPet();
        if (!pets.ContainsKey(card->Tid) && static_cast<int>(pets.Count()) >= TplCardSummon::MaxCount)
            return E::SummonLimit;
    }
    if (type == static_cast<int>(eCardType::XianJin)) return E::XianJinNoPlay;
    return E::Sus;
}

}  // namespace

void DreamBattleMng::AppendPlayableHand(BattleActorCtr* side, ePlayCardErrorCode sideCheck, std::vector<CardPtr>& out) {
    using E = ePlayCardErrorCode;
    if (!side) return;
    // The side's checks read the battle's state, the sides' HP, flags and hands; a card's checks up to an
    // effect's cost only read (the rows, the card's lists, the side's buffs, skills and resource). After
    // a cost query that asked an effect, every check is asked again, as CheckPlayCard asks them.
    bool sidePassed = sideCheck == E::Sus;
    // The side's answers to the cost query, read at the first card asking them: up to a query that asks an
    // effect's hook (which ends this part of the walk) the walk only reads, so every card's own asking
    // would get these same answers.
    CardModel::SideCost sideCost;
    bool sideCostRead = false;
    // The side's resource likewise, read once (a plain read of the model): only a cost query that asked a
    // hook (or one of a card that is no run card) may change it, and it is read again after such a query,
    // where the card's own check would read it.
    int lan = sidePassed ? side->GetLan() : 0;
    // The hand read in place: only a side without a model asks for the empty stand-in, as before.
    BattleActorModel* const model = side->Model();
    for (const CardPtr& c : model ? model->ListHand : side->GetListHand()) {
        if (!c) continue;
        if (!sidePassed) {
            if (CheckPlayCard(side, c.get()) == E::Sus) out.push_back(c);
            continue;
        }
        // HeldCardFault for a card of the hand, which is known to be there: its two flags.
        if (c->HaveBattleSpeicalEffect(eCardSpeicalType::Ice) || c->isPlaying) continue;
        int cost = 0;
        if (const CardModel* run = RunCardOf(c.get())) {
            if (!sideCostRead) {
                sideCost = CardModel::SideCostOf(side);
                sideCostRead = true;
            }
            const unsigned asks = run->EffectCostAsks();
            cost = run->GetUseValueFor(side, sideCost);
            if (run->EffectCostAsks() != asks) {
                sidePassed = false;
                lan = side->GetLan();
            }
        } else {
            cost = c->GetUseValueHaveActor(side, false);
            lan = side->GetLan();
        }
        if (CostCardFault(*side, c.get(), cost, [lan] { return lan; }) != E::Sus) continue;
        if (!sidePassed && side->HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) continue;
        out.push_back(c);
    }
}

ePlayCardErrorCode DreamBattleMng::CheckPlayCard(BattleActorCtr* _Ctr, JsonCardModel* _Info) {
    using E = ePlayCardErrorCode;
    if (BattleIsOver()) return E::BattleEnd;
    if (!_Ctr) return E::NoCtr;
    if (_Ctr->HaveSpecialEffect(eBattleSpecialType::StopAction)) return E::StopAction;
    BattleActorCtr* left = Left();
    if (!left || left->GetCurHp() < 1) return E::PlayerDead;
    if (!rightCtr.empty())
        if (BattleActorCtr* first = Live(rightCtr.front()); first && first->GetCurHp() < 1) return E::NpcDead;
    if (NpcDeadCd) return E::NpcDeadCd;
    const bool isPlayer = IsLeftSide(_Ctr);
    if (!IsGameState(isPlayer ? eBattleState::LeftCtr : eBattleState::RightCtr)) return E::NoCtr;
    if (isPlayer) {
        // The player's own class is told by its type, without the full cast.
        const auto* left = typeid(*_Ctr) == typeid(LeftBAC) ? static_cast<const LeftBAC*>(_Ctr)
                                                             : dynamic_cast<const LeftBAC*>(_Ctr);
        if (sideWantsToEnd ? sideWantsToEnd(*_Ctr) : left && left->IsWantToEnd()) return E::WantToEnd;
    }
    if (_Info)
        if (const E fault = HeldCardFault(*_Ctr, _Info); fault != E::Sus) return fault;
    if (isPlayer)
        if (BattleActorCtr* other = GetAnotherCtr(_Ctr); other && other->IsChangingState()) return E::AIChanging;
    // The hand's count read in place: none without a model.
    if (const BattleActorModel* model = _Ctr->Model(); !model || model->ListHand.empty()) return E::HandCardLimit;
    if (_Info)
        if (const E fault = CostCardFault(*_Ctr, _Info, _Info->GetUseValueHaveActor(_Ctr, false),
                                          [_Ctr] { return _Ctr->GetLan(); });
            fault != E::Sus)
            return fault;
    if (_Ctr->HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) return E::WaitChanging;
    return E::Sus;
}

// ---- card play ----

void DreamBattleMng::Retarget() {
    BattleActorCtr* sel = CtrSelect();
    if (!sel || sel->GetCurHp() >= 1 || rightCtr.size() < 2) return;
    SetSelectCtr(Live(rightCtr[sel == rightCtr[0].get() ? 1 : 0]));
}

void DreamBattleMng::PlayCard(BattleActorCtr* side, const std::shared_ptr<JsonCardModel>& card, int useState,
                              bool enterWait, bool playAnim, bool needCallback) {
    if (!Left() || !side || !card || card->isPlaying) return;
    if (InPile(*side, eCardPoolType::Giveup, card.get())) return;
    card->isPlaying = true;
    if (BattleIsOver()) return;
    std::shared_ptr<DealPowerResultModel> result = PlayCardOnData(side, card, useState, false, enterWait);
    if (!result) return;
    if (playAnim && card->Tid > 0) {
        if (result->DontPlayAnim) {
            UpdateHudInfo(result.get(), 1, 1);
            // Without the animation its end is told at once: the turn of the side goes on from there.
            if (needCallback) result->AttackEnd();
            return;
        }
        const bool lastAtk = result->other && result->other->GetCurHp() < 1;
        // The type first: both only read the card (the power list through its memo, which answers what a
        // fresh build would), and the list is walked only for the rare charged card.
        const bool superAtk = card->GetCardType() == static_cast<int>(eCardType::Charge) && card->HaveDamage();
        DealPowerResultModel* record = result.get();
        // The record lives as long as the animation holds its calls; captures small enough to need no
        // allocation of their own, built in place. The attack takes this call's hold on the record with it.
        ActorAttackInfo info{
            .result = record,
            .hit = [this](DealPowerResultModel* r, int hits, int hit) { UpdateHudInfo(r, hits, hit); },
            .finish =
                [needCallback](DealPowerResultModel* r) {
                    if (r && needCallback) r->AttackEnd();
                },
            .keep = std::move(result),
            .lastAtk = lastAtk,
            .superAtk = superAtk,
        };
        side->PlayAttack(std::move(info), 0);
        return;
    }
    UpdateHudInfo(result.get(), 1, 1);
}

std::shared_ptr<DealPowerResultModel> DreamBattleMng::PlayCardOnData(BattleActorCtr* _Actor,
                                                                     const std::shared_ptr<JsonCardModel>& _Info,
                                                                     int _UseState, bool _UpdateHudNow, bool _EnterWait) {
    (void)_EnterWait;
    if (BattleIsOver() || !_Actor || !_Info) return nullptr;
    Retarget();
    if (IsLeftSide(_Actor)) BattleHooks().RecordPlayCard(*_Info);
    const bool damaging = _Info->HaveDamage();
    auto result = MakeResultRecord(_Actor);
    result->OpState(ResultStates::Bit("canDodge"), true);
    result->isPlayCard = true;
    result->conCard = _Info;
    if (sidePlayCard) sidePlayCard(*_Actor, _Info, _UseState, *result);
    else _Actor->PlayCard(_Info, _UseState, result.get());
    if (_Actor->gameObject()) _Actor->gameObject()->transform()->SetAsLastSibling();
    result->SetState(damaging ? eAnimState::Attack : eAnimState::Buff);
    BattleScreen().StartPlayCard(*_Actor, *_Info);
    if (_UpdateHudNow) UpdateHudInfo(result.get(), 1, 1);
    return result;
}

// ---- skill play ----

void DreamBattleMng::PlaySkillHaveAnim(BattleActorCtr* _Self, SkillModel* _Skill, bool _Must, int _Index,
                                       bool _NormalAttackEnd, std::function<void()> _DelFinish) {
    if (BattleIsOver() || !_Self || !_Skill) return;
    const eAnimState state = _Skill->IsSkillExtraDeal() ? _Skill->GetSkillAnim()
                             : _Skill->HaveDamage()     ? eAnimState::SkillNormal
                                                        : eAnimState::Buff;
    auto result = MakeResultRecord(_Self);
    result->SetState(state);
    result->OpState(ResultStates::Bit("canDodge"), true);
    if (sidePlaySkill) sidePlaySkill(*_Self, *_Skill, *result, _Must, nullptr);
    else _Self->PlaySkill(_Skill, result.get(), _Must);
    if (result->DontPlayAnim) {
        // As for a card: no animation, but its end is told at once.
        if (_NormalAttackEnd) result->AttackEnd();
        if (_DelFinish) _DelFinish();
        return;
    }
    ActorAttackInfo info{
        .result = result.get(),
        .hit = [this](DealPowerResultModel* r, int hits, int hit) { UpdateHudInfo(r, hits, hit); },
        .finish =
            [_NormalAttackEnd, fin = std::move(_DelFinish)](DealPowerResultModel* r) {
                if (r && _NormalAttackEnd) r->AttackEnd();
                if (fin) fin();
            },
        .keep = std::move(result),
    };
    _Self->PlayAttack(std::move(info), _Index);
}

bool DreamBattleMng::PlaySkillNoAnim(BattleActorCtr* side, SkillModel* skill, int _Index, const HookPayload& _TimingInfo,
                                     bool _BuffAnim, TriggerInfoList* _Infos) {
    if (!side || side->isDead || side->GetCurHp() < 1) return false;
    RealPlaySkillNoAnim(side, skill, _Index, _TimingInfo, _BuffAnim, _Infos);
    return true;
}

void DreamBattleMng::RealPlaySkillNoAnim(BattleActorCtr* side, SkillModel* skill, int _Index,
                                         const HookPayload& _TimingInfo, bool _BuffAnim, TriggerInfoList* _Infos) {
    if (!side || !skill) return;
    if (!TriggerInfo::HaveTrigger(_Infos, 3, skill->id)) return;
    side->PlaySkillAnim(_Index);
    std::shared_ptr<TriggerInfoList> list = _Infos ? Borrow(_Infos) : std::make_shared<TriggerInfoList>();
    list->emplace_back(3, skill->id);
    auto result = MakeResultRecord(side);
    result->OpState(ResultStates::Bit("canDodge"), true);
    result->triggers = list;
    if (sidePlaySkill) sidePlaySkill(*side, *skill, *result, true, &_TimingInfo);
    else side->PlaySkill(skill, result.get(), true, _TimingInfo);
    if (_BuffAnim) side->PlayAnim(0, eAnimState::Buff);
    UpdateHudInfo(result.get(), 1, 1);
}

void DreamBattleMng::PlaySpecialBattleEffects(bool _IsLeft, const BattleEffectList& powers, TriggerInfoList* triggers) {
    Retarget();
    BattleActorCtr* side = GetActorCtr(_IsLeft);
    if (!side) return;
    DealPowerResultModel result(side);
    result.OpState(ResultStates::Bit("canDodge"), true);
    if (triggers) result.triggers = Borrow(triggers);
    for (const auto& power : powers) {
        if (!power) continue;
        std::unique_ptr<DealCardPower> deal = DealCardPowerFactroy::GetDeal(power->EffectType);
        if (deal) deal->Deal(side, power.get(), &result);
    }
    UpdateHudInfo(&result, 1, 1);
}

// ---- showing a result ----

void DreamBattleMng::UpdateHudInfo(DealPowerResultModel* result, int _ComboCount, int _ComboIndex) {
    if (!result) return;
    // The HP numbers are shown in the kinds' order: one walk of the table marks the kinds that have one.
    // The numbers are kept from that walk: showing one does not reach the record.
    uint32_t hpKinds = 0;
    std::array<int, kHpKindCount> hp;
    for (const auto& [kind, numbers] : result->GetInfo()) {
        const int k = static_cast<int>(kind);
        if (k < 0 || k > kMaxActorType || kHpKindAt[static_cast<size_t>(k)] < 0) continue;
        const int* v = numbers.Find(eBattleResoultType::Hp);
        if (!v || *v == 0) continue;
        const int at = kHpKindAt[static_cast<size_t>(k)];
        hpKinds |= 1u << at;
        hp[static_cast<size_t>(at)] = *v;
    }
    for (int i = 0; hpKinds != 0; ++i, hpKinds >>= 1)
        if (hpKinds & 1u) OpHp(result, kHpKinds[i], hp[static_cast<size_t>(i)], _ComboCount, _ComboIndex);
    if (_ComboCount != _ComboIndex) return;
    // A dodge with no damage wanted was "set off" here by adding 0 to the dodge number, which is there
    // (it reads 1): the table never changed, so the two look-ups are not made.
    for (const auto& [kind, numbers] : result->GetInfo()) {
        BattleActorCtr* side = result->GetActorCtr(kind);
        if (!side) continue;
        for (const auto& [what, value] : numbers)
            if (what != eBattleResoultType::Hp) side->ShowHudInfo(what, value, true);
    }
    BattleScreen().OnePlayCardEnd();
}

void DreamBattleMng::OpHp(DealPowerResultModel* result, eActorType kind, int total, int hits, int hit) {
    if (total == 0) return;
    if (BattleActorCtr* side = result->GetActorCtr(kind))
        side->ShowHudInfo(eBattleResoultType::Hp, GetEachComboHp(total, hits, hit), true);
}

int DreamBattleMng::GetEachComboHp(int total, int hits, int hit) {
    if (hits < 1) return total;
    if (hit < 1 || hit > hits) return 0;
    // Each part is what is left over the hits left; a part depends only on those before it, so the
    // walk stops at the hit asked for.
    int remaining = hits;
    int part = 0;
    for (int k = 1; k <= hit; ++k) {
        part = total / remaining;
        total -= part;
        --remaining;
    }
    return part;
}

// ---- the player's pickers ----

void DreamBattleMng::PlayerStartSelectCard(eSelectCardType _Type, int _CardType) {
    BattleScreen().PlayerStartSelectCard(_Type, _CardType);
}

void DreamBattleMng::PlayerSelectCardAddPower(int _CardType, const BattleEffectModel& _Power) {
    BattleScreen().PlayerSelectCardAddPower(_CardType, _Power);
}

void DreamBattleMng::PlayerSelectCardMix(JsonCardModel& _card, int num, eVariType _vari, int _cardId) {
    BattleScreen().PlayerSelectCardMix(_card, num, _vari, _cardId);
}

// ---- enemies joining the battle ----

BattleActorCtr* DreamBattleMng::MakeEnemySide(const BattleActorModelPtr& model, int slot) {
    if (!model || !battleData) return nullptr;
    auto sides = GenerateBattleActor(false, {model}, *battleData);
    if (sides.empty() || !sides.front()) return nullptr;
    sides.front()->actorIndex = static_cast<eActorIndex>(slot + 1);
    return sides.front();
}

void DreamBattleMng::AddEntourageNpcs(const std::vector<BattleActorCtr*>& npcs) {
    IMapBattlingUI& screen = BattleScreen();
    size_t at = 0;
    for (BattleActorCtr* npc : npcs) {
        if (!npc) continue;
        npc->actorIndex = static_cast<eActorIndex>(static_cast<int>(at) + 1);
        npc->InitBattingStart(screen.GetActorParent(), false);
        rightCtr.insert(rightCtr.begin() + static_cast<std::ptrdiff_t>(std::min(at, rightCtr.size())), SideRef(npc));
        npc->ShowSelf(true);
        BattleView().ZhaoHuanPuff(*npc);
        screen.PlayAnim(*npc, eAnimState::Called);
        ++at;
    }
    screen.RefreshRightTop();
    // Every side but the summoner (the last one) starts the battle and tells of its summoning.
    const SideList copy = rightCtr;
    for (size_t k = 0; k + 1 < copy.size(); ++k) {
        BattleActorCtr* s = Live(copy[k]);
        if (!s) continue;
        s->BattleStart();
        s->Trigger(eTimingType::ZhaoHuan, eActorType::Self, HookPayload{}, true, nullptr, nullptr, true);
    }
}

void DreamBattleMng::ChangeNpcTeam(const std::vector<BattleActorCtr*>& npcs) {
    rightCtr.clear();
    int index = 1;
    for (BattleActorCtr* npc : npcs) {
        if (!npc) continue;
        npc->actorIndex = static_cast<eActorIndex>(index++);
        npc->InitBattingStart(BattleScreen().GetActorParent(), false);
        rightCtr.push_back(SideRef(npc));
    }
    if (!rightCtr.empty()) SetCtrSelect(Live(rightCtr.front()));
}

// ---- attack and defence ----

const std::vector<int>& DreamBattleMng::GetRealAtkDefInfo() {
    listRealDef.assign(4, 0);
    if (BattleActorCtr* left = Left()) {
        listRealDef[0] = left->GetAtk(false);
        listRealDef[1] = left->GetDef();
    }
    if (!rightCtr.empty())
        if (BattleActorCtr* e = Live(rightCtr.front())) {
            listRealDef[2] = e->GetAtk(false);
            listRealDef[3] = e->GetDef();
        }
    return listRealDef;
}

const std::vector<int>& DreamBattleMng::GetCalAtkDefInfo() {
    const std::vector<int>& real = GetRealAtkDefInfo();
    const int a = real[0], b = real[1], c = real[2], d = real[3];
    listCalDef.assign(4, 0);
    listCalDef[0] = d < a ? a - d : 0;
    listCalDef[1] = b >= c ? b - c : 0;
    listCalDef[2] = b < c ? c - b : 0;
    listCalDef[3] = d >= a ? d - a : 0;
    return listCalDef;
}

}  // namespace Velmora
