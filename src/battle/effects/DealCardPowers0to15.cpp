/*
 * Turns the records of a card's effects into battle actions and into the Chinese text that
 * describes them. Each effect's Deal takes its number from GetNumInt or the record and acts on the
 * side it is given, on the run or on the card itself, while getRealDescInfo words the same record,
 * so a change to one usually needs the other. The record, card, attacker and result model are
 * inherited state that must be set before either runs. When the user has to pick a card, Deal only
 * opens the selection on the battle screen and returns.
 */
#include "battle/effects/DealCardPowers0to15.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleScreen.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectQueries.h"
#include "battle/effects/RepeatBound.h"
#include "battle/effects/RuleTexts.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "core/QTool.h"
#include "core/StrUtil.h"
#include "engine/Log.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"
#include "text/QLangeage.h"

namespace Velmora {

using RuleText::Hi;
using RuleText::T;

namespace {

// Loops over a number from the records stay bounded.
constexpr int kMaxRepeats = 100;

// An unknown id gives an empty name, so the description loses the name but is still built.
std::string TemplateCardName(int id) {
    auto card = CardLoadMng::Instance().GetCard(id);
    return card ? card->GetName() : std::string();
}

// Result entries must name the resource the side really uses. A null side counts as an AP side.
eBattleResoultType LanKind(const BattleActorCtr* side) {
    return side && side->GetIsMpFaction() ? eBattleResoultType::Mp : eBattleResoultType::Ap;
}

// The direction comes from the sign of the base number, not the current one; zero reads as a gain.
std::string GainOrLose(int base) { return T(base < 0 ? "失去" : "获得"); }

// Copying works from the run card behind the battle card. Without one the result is null, and
// callers then add nothing to the hand.
std::shared_ptr<CardModel> CopyOf(const CardPtr& card) {
    const auto* run = RunCardOf(card.get());
    return run ? CardLoadMng::Instance().CopyOneCard(*run, true) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- 1

void DealCardPower1::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!curPowerInfo || !_Actor) return;
    // The number comes from the records, so it is bounded before it is used as a draw count. The
    // card id, or 0 without a card, goes along with it.
    const int n = BoundRepeats(GetNumInt(), 1, cardInfo ? cardInfo->GetTid() : 0);
    const eVariType v = curPowerInfo->GetVariType(false);
    const int value = curPowerInfo->VariValue;
    // The variation type decides what VariValue means: a card type here, a card id in the next
    // branch. With any other type the value is ignored and plain cards are drawn.
    if (v == eVariType::CardType) {
        _Actor->AddHandCardByType(value, n, eCardPoolType::Pool);
    } else if (v == eVariType::CardId) {
        const auto cards = _Actor->AddHandCardById(value, n, eCardPoolType::Pool, eGetCardState::AddCard);
        // Card 257 also changes the cards it has just added: each one gets an extra effect 18, the
        // ice hit, which its description announces.
        if (cardInfo && cardInfo->GetTid() == 257)
            for (const auto& card : cards) {
                if (!card) continue;
                // A new record is built for each card, so a later change to one card's power does
                // not reach the others.
                auto rec = std::make_shared<BattleEffectModel>(18);
                rec->SetOpActor(eActorType::Other).SetVariType(eVariType::CardId, 10);
                rec->TriggerCon = eTriggerCondition::Now;
                rec->SetEffectValueInfo(42, eActorType::Self, 10.0f);
                rec->StartEffectValue = 10.0f;
                card->AddPower(rec, false);
            }
    } else {
        _Actor->DrawHandCards(n, true, eCardPoolType::Pool);
    }
}

std::string DealCardPower1::getRealDescInfo() {
    const std::string base = DealCardPower::getRealDescInfo();
    // Rule 43 has a fixed wording that takes the place of the target, the number and the card
    // kind.
    if (ev && ev->RuleNumber() == 43) return base + T("抽满手牌");
    std::string s = base + getTargetOpDesc(true) + T("抽") + getNumDesc();
    const eVariType v = curPowerInfo ? curPowerInfo->GetVariType(false) : eVariType::None;
    const int value = curPowerInfo ? curPowerInfo->VariValue : 0;
    if (v == eVariType::CardType) {
        s += T("张") + Hi(JsonCardModel::GetCardTypeDesc(value));
    } else if (v == eVariType::CardId) {
        s += T("张") + Hi(TemplateCardName(value));
        // The 10 is written out in this sentence and must change together with the value given to
        // the records in Deal.
        if (cardInfo && cardInfo->GetTid() == 257) s += ",并使它们获得效果：卡组中每有1张绣花针，额外对敌人造成10点冰伤害";
    } else {
        s += T("张牌");
    }
    return s;
}

// ---------------------------------------------------------------- 2

bool DealCardPower2::isTianJiang() const {
    // Both ends belong to the range. Without a card the id is 0, which lies outside it.
    const int id = cardInfo ? cardInfo->GetTid() : 0;
    return id >= 5251 && id <= 5259;
}

void DealCardPower2::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!curPowerInfo || !_Actor) return;
    const bool h = cardInfo && cardInfo->GetHaveLevel();
    // -1 stands for the star when there is no source card; level flag and star are handed on to
    // the discovery calls.
    const int star = cardInfo ? cardInfo->GetStar() : -1;
    const eVariType v = curPowerInfo->GetVariType(false);
    const int value = curPowerInfo->VariValue;
    // The cap of 100 keeps a large record number from looping for long. Zero or a negative number
    // runs none of the loops below.
    const int n = std::min(GetNumInt(), kMaxRepeats);
    if (v == eVariType::UnlessCardType || v == eVariType::CardType) {
        // These cards discover from the fixed ids in listInfo instead of by type, but only when
        // the record has a type variation. The drawn numbers are indexes into listInfo, so the
        // list can change length without touching this loop.
        if (isTianJiang()) {
            for (int i : QTool::RangeIntMore(static_cast<int>(listInfo.size()), n))
                _Actor->FindConCardById(listInfo[static_cast<size_t>(i)], eCardSpeicalType::BoningUp, h, star);
        } else {
            // The variation type is passed along because the same value means "of this type" for
            // CardType and "not of this type" for UnlessCardType.
            for (int i = 0; i < n; ++i) _Actor->FindOneCardByType(value, eCardSpeicalType::None, h, v);
        }
    } else if (v == eVariType::CardId) {
        for (int i = 0; i < n; ++i) _Actor->FindConCardById(value, eCardSpeicalType::BoningUp, h, star);
    } else {
        for (int i = 0; i < n; ++i) _Actor->FindOneCardRange(h, star, eCardSpeicalType::None);
    }
}

std::string DealCardPower2::getRealDescInfo() {
    std::string s = DealCardPower::getRealDescInfo() + getTargetOpDesc(true);
    const eVariType v = curPowerInfo ? curPowerInfo->GetVariType(false) : eVariType::None;
    const int value = curPowerInfo ? curPowerInfo->VariValue : 0;
    if (v == eVariType::CardId) {
        s += T("获得武学") + ":" + Hi(TemplateCardName(value));
        const int n = GetNumInt();
        // The count is shown from two upwards: 3 adds "x3", while 1 shows the name alone.
        if (n >= 2) s += "x" + std::to_string(n);
    } else if (v == eVariType::UnlessCardType || v == eVariType::CardType) {
        s += T("发现") + getNumDesc() + T("张") +
             Hi((v == eVariType::UnlessCardType ? T("非") : std::string()) + JsonCardModel::GetCardTypeDesc(value));
    }
    return s;
}

// ---------------------------------------------------------------- 3

void DealCardPower3::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    // Read once, so the attack change and the result entry carry the same number.
    const int n = GetNumInt();
    _Actor->OpAtk(n);
    if (ReturnResultModel) ReturnResultModel->OpInfo(targetType, eBattleResoultType::Atk, n);
    if (!_Actor->IsUser()) BattleScreen().UpdateAITopNum();
}

std::string DealCardPower3::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + GainOrLose(GetBaseNumInt()) + getNumDesc() + T("攻击");
}

// ---------------------------------------------------------------- 4 and 6

void DealCardPower4::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor || !curPowerInfo) return;
    int k = GetNumInt();
    // On an Mp side the AP amount is converted: at 4 Mp for 1 AP, 2 becomes 8. The test looks at
    // the record's start value, not at the current number, so a record starting below 1 is applied
    // unconverted.
    if (_Actor->GetIsMpFaction() && curPowerInfo->StartEffectValue >= 1.0f) k *= JsonCardModel::MpIsApPower;
    _Actor->OpLan(k, false);
    // Recorded after the conversion, so the amount matches the resource that LanKind names for
    // this side.
    if (ReturnResultModel) ReturnResultModel->OpInfo(_Type, LanKind(_Actor), k);
}

std::string DealCardPower4::getRealDescInfo() {
    // Under rule 30 a negative number is a loss of a share: -1 reads as "all", other values show
    // the record's percentage text. This sentence leaves out the base text and the target.
    if (ev && ev->RuleNumber() == 30 && GetNumInt() < 0)
        return T("失去") + RuleText::Green(GetNumInt() == -1 ? T("所有") : ev->GetEV100Str()) + GetPowerDesc();
    std::string num = getNumDesc();
    int value = 0;
    // Only text that reads as a whole number is rewritten; other wording stays as it is. The sign
    // is dropped because GainOrLose already says "lose": "-2" on an Mp side becomes "8" at the
    // rate of 4.
    if (RuleText::ReadsAsInt(num, value)) num = std::to_string(std::abs(value) * (IsMp() ? JsonCardModel::MpIsApPower : 1));
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + GainOrLose(GetBaseNumInt()) + num + GetPowerDesc();
}

void DealCardPower6::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor || !curPowerInfo) return;
    int k = GetNumInt();
    // The reverse of effect 4. The division drops the remainder, so at 4 Mp for 1 AP, 6 gives 1
    // and 3 gives 0; a result of 0 is still applied and recorded.
    if (!_Actor->GetIsMpFaction() && curPowerInfo->StartEffectValue >= 1.0f) k /= JsonCardModel::MpIsApPower;
    _Actor->OpLan(k, false);
    if (ReturnResultModel) ReturnResultModel->OpInfo(_Type, LanKind(_Actor), k);
}

std::string DealCardPower6::getRealDescInfo() {
    // Same wording as rule 30 of effect 4, here bound to rule 18.
    if (ev && ev->RuleNumber() == 18 && GetNumInt() < 0)
        return T("失去") + RuleText::Green(GetNumInt() == -1 ? T("所有") : ev->GetEV100Str()) + GetPowerDesc();
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + GainOrLose(GetBaseNumInt()) + getNumDesc() +
           GetPowerDesc();
}

// ---------------------------------------------------------------- 5

void DealCardPower5::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    // A temporary result model built around the actor resolves _Type to a side relative to that
    // actor. Self needs no lookup, and a type that resolves to no side heals nobody.
    const DealPowerResultModel own(_Actor);
    BattleActorCtr* side = _Type == eActorType::Self ? _Actor : own.GetActorCtr(_Type);
    if (!side) return;
    const int healed = side->AddCurHp(GetNumInt(), true, false, nullptr);
    // The entry holds what AddCurHp returned, not the number that was asked for.
    if (ReturnResultModel) ReturnResultModel->OpInfo(_Type, eBattleResoultType::Hp, healed);
}

std::string DealCardPower5::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + T("获得") + getNumDesc() + T("气血");
}

// ---------------------------------------------------------------- 7

void DealCardPower7::Deal(BattleActorCtr* _Actor, eActorType) {
    if (_Actor) _Actor->AddExtraHp(GetNumInt(), true, GettTriggers());
}

std::string DealCardPower7::getRealDescInfo() {
    const auto kind = static_cast<eExtraHpType>(curPowerInfo ? curPowerInfo->VariValue : 0);
    const std::string base = DealCardPower::getRealDescInfo();
    // Rule 34 speaks of this card's own armour number, so the target and the explanation of the
    // kind are left out.
    if (ev && ev->RuleNumber() == 34) return base + T("此牌增加") + getNumDesc() + QLangeage::GetExtraHpName(kind);
    return base + getTargetOpDesc(true) + T("获得") + getNumDesc() + QLangeage::GetExtraHpName(kind) +
           QLangeage::GetExtraHpDesc(kind);
}

// ---------------------------------------------------------------- 8

void DealCardPower8::Deal(BattleActorCtr*, eActorType _Type) {
    const int n = GetNumInt();
    // Zero leaves neither a result entry nor a gold change; a negative number goes through to
    // both.
    if (n == 0) return;
    if (ReturnResultModel) ReturnResultModel->OpInfo(_Type, eBattleResoultType::Gold, n);
    EffectBattleFlow().ChangeRunGold(n);
}

std::string DealCardPower8::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + T("获得") + getNumDesc() +
           QLangeage::GetStr(QLangeage::Common_Gold);
}

// ---------------------------------------------------------------- 9

int DealCardPower9::GetCardType() const {
    // 0 means no restriction by type. GetCanCard, the selection screen and the description all
    // rely on that meaning.
    if (ev && curPowerInfo && curPowerInfo->GetVariType(false) == eVariType::CardType) return curPowerInfo->VariValue;
    return 0;
}

std::vector<CardPtr> DealCardPower9::GetCanCard(const std::vector<CardPtr>& _Card, BattleActorCtr* _Ctr) const {
    const int t = GetCardType();
    // This comes before the check of the special effect on purpose of order: an unrestricted copy
    // returns the full list even when the side has IsRemoveType, while a restricted one then finds
    // no card.
    if (t == 0) return _Card;
    std::vector<CardPtr> out;
    if (_Ctr && _Ctr->HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return out;
    for (const auto& c : _Card)
        if (c && c->IsBelongType(t)) out.push_back(c);
    return out;
}

void DealCardPower9::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    const auto cards = GetCanCard(_Actor->GetListHandUnLessCard(cardInfo), _Actor);
    // Leaving here keeps the user from being asked to choose among no cards, and keeps the random
    // index below within range.
    if (cards.empty()) return;
    if (_Actor->IsUser()) {
        // Nothing is copied yet at this point; the screen receives the type so that it can
        // restrict the choice. Other sides get a random card at once.
        BattleScreen().PlayerStartSelectCard(eSelectCardType::Copy, GetCardType());
        return;
    }
    const auto& pick = cards[static_cast<size_t>(QTool::RangeInt(static_cast<int>(cards.size())))];
    if (auto copy = CopyOf(pick)) _Actor->AddHandConCard(copy, eGetCardState::AddCard);
}

std::string DealCardPower9::getRealDescInfo() {
    const int t = GetCardType();
    return T("选择并复制1张") + (t != 0 ? JsonCardModel::GetCardTypeDesc(t) : T("牌"));
}

// ---------------------------------------------------------------- 10

void DealCardPower10::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!curPowerInfo) return;
    if (curPowerInfo->GetVariType(true) != eVariType::BuffId) {
        Engine::Log::Error(T("效果是buff,但是变量类型不是buffid?"));
        return;
    }
    // A side in its fake-dead state takes no new buff.
    if (!_Actor || _Actor->IsFakeDead()) return;
    const auto row = TplBuff::GetTplById(curPowerInfo->VariValue);
    if (!row) return;
    const int n = GetNumInt();
    // The row is the shared template, so round and stack are written to a clone. Writing to the
    // row would change the buff for everyone who looks it up.
    auto copy = row->Clone();
    const int add = copy->GetAddType();
    // The add type decides what the number means: with 3, type 2 lasts 3 rounds and type 1 has 3
    // stacks. For other types the clone keeps the row's own values.
    if (add == 2) copy->SetRound(n);
    else if (add == 1) copy->SetStack(n);
    TriggerInfoList* triggers = ReturnResultModel && ReturnResultModel->triggers ? ReturnResultModel->triggers.get() : nullptr;
    // Must be read before the move in the next step, which leaves copy empty.
    const int type = copy->type;
    BuffTool::AddBuff(std::move(copy), _Actor, triggers);
    // The follow-up runs after the buff is added, and only when the user's card puts a fire or ice
    // buff on a side that is not the user.
    if (attack && attack->IsUser() && cardInfo && !_Actor->IsUser() &&
        (type == TplBuff::fireType || type == TplBuff::iceType))
        EffectBattleFlow().SelfTriggerGiveOther(*attack, cardInfo, type, triggers);
}

std::string DealCardPower10::getRealDescInfo() {
    const std::string base = DealCardPower::getRealDescInfo();
    const auto row = curPowerInfo ? TplBuff::GetTplById(curPowerInfo->VariValue) : nullptr;
    if (!row) return base;
    // The front of the card shows the base number; other places show the current number followed
    // by the record's text about it.
    const bool front = ev && ev->GetDescType() == eCardDescType::Front;
    const int k = front ? GetBaseNumInt() : GetNumInt();
    const int rule = ev ? ev->RuleNumber() : 0;
    std::string s;
    if (rule != 0) {
        s = base + T("对") + getTargetOpDesc(false) + T(rule == 34 ? "额外施放一次" : "施放");
    } else {
        // Without a target text the "make" word is dropped too, leaving just "gain" and the buff
        // name.
        const std::string who = getTargetOpDesc(true);
        if (!who.empty()) s = T("使") + who;
        s += T("获得");
    }
    s += Hi(row->GetName(k));
    if (ev && !front) s += ev->GetNumAboutDesc();
    return s;
}

std::string DealCardPower10::GetExplainInfo(const std::string& _PreInfo) {
    std::string s = DealCardPower::GetExplainInfo(_PreInfo);
    const auto row = curPowerInfo ? TplBuff::GetTplById(curPowerInfo->VariValue) : nullptr;
    if (!row) return s;
    // The line break is added only between two texts, so an empty base explanation leaves no blank
    // first line.
    if (!s.empty()) s += "\r\n";
    return s + row->GetExplainInfo(GetNumInt(), -99.0f, false);
}

std::shared_ptr<const TplBuff> DealCardPower10::GetTplBuff(const JsonCardModel* _Card, BattleActorCtr*) {
    if (!_Card) return nullptr;
    // Looks only at effect 10, and returns null for a card without it or when its variation is not
    // a buff id.
    const auto rec = _Card->GetBattleEffect(10);
    if (!rec || rec->GetVariType(true) != eVariType::BuffId) return nullptr;
    return TplBuff::GetTplById(rec->VariValue);
}

// ---------------------------------------------------------------- 11 and 12

void DealCardPower11::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !curPowerInfo) return;
    std::optional<std::vector<CardPtr>> cards;
    const eVariType v = curPowerInfo->GetVariType(false);
    if (v == eVariType::CardType) cards = _Actor->GetHandsCardByTypeUnLess(curPowerInfo->VariValue, -1, cardInfo, true);
    else if (v == eVariType::CardId) cards = _Actor->GetHandsCardByIdUnLess(curPowerInfo->VariValue, -1, cardInfo, true);
    // The list is unset, not empty, when the record names neither a card type nor a card id; no
    // cost changes then.
    if (!cards) return;
    const int n = GetNumInt();
    for (const auto& c : *cards)
        if (c) c->OpExtraUse(n);
}

std::string DealCardPower11::CostText(bool signedNumber) {
    std::string num = getNumDesc();
    // The direction word already carries the sign: a base of -1 reads "减" followed by 1.
    if (!signedNumber) num = RuleText::AbsNum(num);
    return GetPowerDesc() + T(GetBaseNumInt() < 0 ? "减" : "加") + num;
}

std::string DealCardPower11::CostLine(bool signedNumber) {
    const std::string base = DealCardPower::getRealDescInfo();
    // Rule 34 is about this card's own cost, so no target or group of hand cards is named.
    if (ev && ev->RuleNumber() == 34) return base + T("此牌消耗的") + CostText(signedNumber);
    // The word for "extra" is cut from the base text before the target and the cost change are
    // added.
    std::string s = StrUtil::ReplaceAll(base, T("额外"), "") + getTargetOpDesc(true);
    if (curPowerInfo && curPowerInfo->GetVariType(false) != eVariType::None) {
        const int value = curPowerInfo->VariValue;
        // A value of 0 names no particular type or card, so the text speaks of all hand cards.
        if (value != 0) {
            s += T("手牌中所有的");
            s += curPowerInfo->GetVariType(false) == eVariType::CardId ? RuleText::CardName(value)
                                                                         : JsonCardModel::GetCardTypeDesc(value);
        } else {
            s += T("所有手牌");
        }
    }
    return s + T("消耗的") + CostText(signedNumber);
}

std::string DealCardPower11::getRealDescInfo() { return CostLine(false); }
std::string DealCardPower12::getRealDescInfo() { return CostLine(true); }

namespace {
// Computes an effect's number outside a Deal by binding a temporary effect to the card, its record
// and the side. Init has to come before GetNumInt. The effect works on raw pointers, and powers
// and rec stay alive until the return. E and the effect number must belong together; a null card
// or one without the effect costs 0 extra.
template <class E>
int UseNumOf(int effect, JsonCardModel* card, BattleActorCtr* actor) {
    if (!card) return 0;
    const auto powers = card->GetPowers();
    const auto rec = BattleEffectModel::HaveBattleEffect(powers.get(), effect);
    if (!rec) return 0;
    E e;
    e.Init(card, rec.get(), actor);
    return e.GetNumInt();
}
}  // namespace

int DealCardPower11::GetUseNum(JsonCardModel* _Card, BattleActorCtr* _Actor) {
    return UseNumOf<DealCardPower11>(11, _Card, _Actor);
}
// Hides the static of effect 11 instead of overriding it, so the class named in the call decides
// which effect is looked up.
int DealCardPower12::GetUseNum(JsonCardModel* _Card, BattleActorCtr* _Actor) {
    return UseNumOf<DealCardPower12>(12, _Card, _Actor);
}

// ---------------------------------------------------------------- 13

void DealCardPower13::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !attack || !curPowerInfo) return;
    const eVariType v = curPowerInfo->GetVariType(false);
    const int value = curPowerInfo->VariValue;
    // The number is read again before each pass, and the cap of 100 holds whatever it returns.
    for (int i = 0; i < GetNumInt() && i < kMaxRepeats; ++i) {
        std::vector<CardPtr> cands;
        // Candidates are collected anew in each pass from the target's current hand. Without a
        // type or id variation every non-null card qualifies.
        for (const auto& c : _Actor->GetListHand()) {
            if (!c) continue;
            if (v == eVariType::CardType && !c->IsBelongType(value)) continue;
            if (v == eVariType::CardId && c->GetTid() != value) continue;
            cands.push_back(c);
        }
        if (cands.empty()) return;
        const auto& pick = cands[static_cast<size_t>(QTool::RangeInt(static_cast<int>(cands.size())))];
        // The copy goes to the attacker and the picked card is not taken out of the target's hand,
        // so a later pass can pick the same card again.
        if (auto copy = CopyOf(pick)) attack->AddHandConCard(copy, eGetCardState::FindCard);
    }
}

std::string DealCardPower13::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + T("偷取对手") + getNumDesc() + T("张手牌");
}

// ---------------------------------------------------------------- 14

void DealCardPower14::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    // A separate list without the played card. Discarding below may change the hand, but the drawn
    // indexes keep pointing at the same cards here.
    const std::vector<CardPtr> cards = _Actor->GetListHandUnLessCard(cardInfo);
    const int n = GetNumInt();
    // The user chooses only for a discard of exactly one card, caused by the user's own side, with
    // at least two candidates. With a single candidate there is nothing to choose, and larger
    // numbers are drawn at random.
    if (_Actor->IsUser() && attack && attack->IsUser() && n == 1 && cards.size() > 1) {
        BattleScreen().PlayerStartSelectCard(eSelectCardType::GiveUp, 0);
        return;
    }
    if (n < 1) return;
    for (int i : QTool::RangeIntMore(static_cast<int>(cards.size()), n))
        _Actor->GiveUpCard(cards[static_cast<size_t>(i)], true, true);
}

std::string DealCardPower14::getRealDescInfo() {
    std::string s = DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + Hi(T("丢弃"));
    // A discard of the whole hand has its own wording, so no number is shown.
    return s + (GetIsAllHandCard() ? T("所有手牌") : getNumDesc() + T("张手牌"));
}

std::string DealCardPower14::GetExplainInfo(const std::string& _PreInfo) {
    return GetExplainHead(_PreInfo) + Hi(T("丢弃")) + T(":将卡牌移至弃牌堆");
}

// ---------------------------------------------------------------- 15

void DealCardPower15::Deal(BattleActorCtr*, eActorType) {
    if (!curPowerInfo) return;
    const int k = TruncToInt(curPowerInfo->NowEffectValue);
    const int p = cardInfo ? cardInfo->GetPlayCount() : 0;
    // With k = 3, play counts 0 and 1 leave the card in place and 2 marks it for removal. A k
    // below 2 marks it at the first play. The mark is only set on the result model; nothing is
    // removed here.
    if ((k < 2 || p >= k - 1) && ReturnResultModel) ReturnResultModel->SetNeedRemove();
}

std::string DealCardPower15::getRealDescInfo() {
    const int k = curPowerInfo ? TruncToInt(curPowerInfo->NowEffectValue) : 0;
    const int p = cardInfo ? cardInfo->GetPlayCount() : 0;
    // Plays left, matching the test in Deal: k = 3 shows 3, 2 and 1 for play counts 0, 1 and 2.
    // The outer bound keeps it at 1 when the count has passed k.
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + T("打出") + std::to_string(std::max(1, std::max(1, k) - p)) +
           T("次后") + Hi(T("移除")) + T("此牌");
}

// Static, so the explanation of removal can be had without an effect object.
std::string DealCardPower15::GetExplainInfoH() { return Hi(T("移除")) + T(":从本局战斗中移除卡牌"); }

std::string DealCardPower15::GetExplainInfo(const std::string& _PreInfo) { return GetExplainHead(_PreInfo) + GetExplainInfoH(); }

}  // namespace Velmora
