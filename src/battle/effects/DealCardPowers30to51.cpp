/*
 * Carries out the battle effects numbered 30 to 51 and builds the rule text shown for them. An
 * effect object has to be bound with Init first, as the temporary objects here are, because Deal
 * and the text methods read the bound card or skill, the effect record and its values. Deal then
 * turns those values into a count or share and passes the change to the target actor, the battle
 * flow or single cards. Some effects also record what they did in ReturnResultModel, which may be
 * null. When a human side has to choose one card, Deal opens the selection on the battle screen
 * and returns without changing a card itself. Effects 41, 42 and 51 change nothing through a Deal
 * of their own and supply only text or a query.
 */
#include "battle/effects/DealCardPowers30to51.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/BattleScreen.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffModel.h"
#include "battle/effects/EffectQueries.h"
#include "battle/effects/RuleTexts.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "core/Saturate.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "core/StrUtil.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplTool.h"
#include "text/QLangeage.h"

namespace Velmora {

using RuleText::Hi;
using RuleText::T;

namespace {

// Upper limit for the counts of effects 37 and 44, whose loops play or evolve a card on each pass.
// A configured count of 250 runs 100 times, while zero or a negative count passes through
// unchanged.
constexpr int kMaxRepeats = 100;

// An id without a template gives an empty string, so the sentence built around it simply lacks the
// name.
std::string TemplateCardName(int id) {
    auto card = CardLoadMng::Instance().GetCard(id);
    return card ? card->GetName() : std::string();
}

// The name of a card type without the "牌" that GetCardTypeDesc appends.
std::string RawTypeName(int type) {
    // One integer may name a main type, a subtype or a faction. The lookups run in that order and
    // the first non-empty name wins, so reordering them could change the text for a value that
    // more than one enum names.
    std::string name = QLangeage::TranInfoToStr(static_cast<eCardType>(type));
    if (name.empty()) name = QLangeage::TranInfoToStr(static_cast<eCardSubType>(type));
    if (name.empty()) name = QLangeage::TranInfoToStr(static_cast<eCardFaction>(type));
    return name;
}

// Without a bound effect value the text falls back to "0%" instead of dereferencing null.
std::string EV100(const DealCardPower& e) { return e.ev ? e.ev->GetEV100Str() : std::string("0%"); }

}  // namespace

// ---------------------------------------------------------------- 30

void DealCardPower30::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    // The loss is a share of the armour held at this moment, rounded up. With a share of 0.25 and
    // 10 armour, 2.5 becomes 3, so any positive share of positive armour costs at least 1.
    const int a = _Actor->GetExtraHp();
    _Actor->CutExtraHp(CeilToInt(GetBaseNumFloat() * static_cast<float>(a)), true);
}

std::string DealCardPower30::GetRealInfo() { return Hi(T("破甲")); }

std::string DealCardPower30::GetExplainInfo(const std::string& _PreInfo) {
    return GetExplainHead(_PreInfo) + Hi(T("破甲")) + ":" + T("使") + getTargetOpDesc(false) + T("失去") + EV100(*this) +
           T("护甲");
}

// ---------------------------------------------------------------- 31 to 33

int DealCardPower31::GetEvType() const { return ev ? ev->GetEvValueType() : 0; }

// Turns the rule into a number of formations. Rule 40 reads the base number as a share of _Count
// and rounds down, so 0.5 of 3 formations gives 1. Rule 0 takes the base number as a plain count,
// and every other rule gives 0.
int DealCardPower31::GetRealNumH(int _Count) const {
    if (!ev) return 0;
    const int rule = ev->RuleNumber();
    if (rule == 40) return FloorToInt(GetBaseNumFloat() * static_cast<float>(_Count));
    if (rule == 0) return GetBaseNumInt();
    return 0;
}

void DealCardPower31::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !ev) return;
    // The list is held by value, so the indices picked below stay valid even if lowering a counter
    // changes the actor's own list.
    const auto formations = EffectBattleFlow().GetZhenFa(*_Actor);
    if (formations.empty()) return;
    const int count = static_cast<int>(formations.size());
    for (int i : QTool::RangeIntMore(count, GetRealNumH(count)))
        if (const auto& f = formations[static_cast<size_t>(i)]) EffectBattleFlow().ZhenFaCutNum(*f);
}

std::string DealCardPower31::getRealDescInfo() {
    const bool all = ev && ev->RuleNumber() == 40;
    return DealCardPower::getRealDescInfo() + T("使") + getTargetOpDesc(false) +
           (all ? T("所有的") : std::to_string(GetBaseNumInt()) + T("张")) + T("阵法卡计数减1");
}

// The extension is fixed at one round and does not read the configured number. The rule text below
// spells out the same 1, so both have to change together.
void DealCardPower32::Deal(BattleActorCtr* _Actor, eActorType) {
    if (_Actor) EffectBattleFlow().PetAddRound(*_Actor, 1);
}

std::string DealCardPower32::getRealDescInfo() { return T("使") + getTargetOpDesc(false) + T("的所有召唤物持续回合加1"); }

// _Actor is the side that loses the resource and the opposing controller gains it. Both movements
// use the same n, so a count of 2 sends -2 to one side and 2 to the other.
void DealCardPower33::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    const int n = GetNumInt();
    _Actor->OpLan(SatNeg(n), false);
    BattleActorCtr* other = DreamBattleMng::Instance().GetAnotherCtr(_Actor);
    if (other) other->OpLan(n, false);
    // The result is filed under the target's _Type, but its kind follows the side that gains. Mp
    // is reported only if that side exists and belongs to the Mp faction, otherwise Ap.
    if (ReturnResultModel)
        ReturnResultModel->OpInfo(_Type, other && other->GetIsMpFaction() ? eBattleResoultType::Mp : eBattleResoultType::Ap, n);
}

std::string DealCardPower33::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + T("吸取对手") + getNumDesc() + T("真气和怒气");
}

// ---------------------------------------------------------------- 34 to 36

void DealCardPower34::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    // The share is rounded up: half of 5 gives 3. GetUseNum uses the same formula, and the two
    // must stay alike so that the cost of a card matches the amount reported here.
    const int b = CeilToInt(GetBaseNumFloat() * static_cast<float>(_Actor->GetLan()));
    // Only a skill pays at this point. For a card, GetUseNum supplies the amount as its cost, so
    // taking it here as well would charge the share twice.
    if (skillInfo) {
        _Actor->OpLan(SatNeg(b), false);
        EffectBattleFlow().ActorUseLan(*_Actor, b, false);
    }
    // The loss is recorded as a negative number for cards and skills alike, even when nothing was
    // deducted above.
    if (ReturnResultModel)
        ReturnResultModel->OpInfo(_Type, _Actor->GetIsMpFaction() ? eBattleResoultType::Mp : eBattleResoultType::Ap, SatNeg(b));
}

std::string DealCardPower34::getRealDescInfo() { return Hi(T("竭力")); }

std::string DealCardPower34::GetExplainInfo(const std::string& _PreInfo) {
    return GetExplainHead(_PreInfo) + Hi(T("竭力")) + T(":失去") + EV100(*this) + GetPowerDesc();
}

// Works without a running effect: it looks up record 34 on the card, binds a temporary power to it
// and applies the share to the actor's current resource. A result of 0 can mean a missing card or
// actor, a card without the power, or a share that comes to nothing, so callers cannot tell these
// apart.
int DealCardPower34::GetUseNum(JsonCardModel* _Card, BattleActorCtr* _Actor) {
    if (!_Card || !_Actor) return 0;
    const auto powers = _Card->GetPowers();
    const auto rec = BattleEffectModel::HaveBattleEffect(powers.get(), 34);
    if (!rec) return 0;
    DealCardPower34 e;
    e.Init(_Card, rec.get(), _Actor);
    return CeilToInt(e.GetBaseNumFloat() * static_cast<float>(_Actor->GetLan()));
}

// The burn rules themselves live behind DealBuff. This effect only names the buff type and passes
// its number on.
void DealCardPower35::Deal(BattleActorCtr* _Actor, eActorType) {
    if (_Actor) _Actor->DealBuff(TplBuff::fireType, GetNumInt());
}

std::string DealCardPower35::getRealDescInfo() { return Hi(T("点燃")); }

std::string DealCardPower35::GetExplainInfo(const std::string& _PreInfo) {
    return GetExplainHead(_PreInfo) + Hi(T("点燃")) + T(":移除对手所有灼烧层数");
}

void DealCardPower36::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !curPowerInfo || curPowerInfo->GetVariType(true) != eVariType::BuffType) return;
    float s = GetBaseNumFloat();
    // For card 258 the share grows with the effect's number and stops at 1.0. A base of 0.5 gives
    // 0.5 for a number of 1, 1.0 for 2 and still 1.0 for 3. Other cards use the base share without
    // this cap.
    if (cardInfo && cardInfo->GetTid() == 258) s = std::min(GetBaseNumFloat() * static_cast<float>(GetNumInt()), 1.0f);
    for (const auto& b : _Actor->GetBuffs(curPowerInfo->VariValue)) {
        // The actor's list can hold other kinds of entries. The cast filters them out, and a buff
        // without a template is skipped before its type is read.
        auto* buff = dynamic_cast<BuffModel*>(b.get());
        if (!buff || !buff->tpl) continue;
        // Buffs of type 1 that are marked stable keep their stacks, even when their type was the
        // one asked for.
        if (buff->tpl->type == 1 && buff->tpl->stable == 1) continue;
        buff->StackAddScale(s);
    }
}

std::string DealCardPower36::TraBuffTypeToNameStr(int _Value) {
    std::string name;
    // The loop deliberately runs on after a match. A break here would return the first matching
    // row instead of the last.
    for (const auto& row : TplTool::GetTpls<TplBuff>(eTplType::Buff))
        if (row->type == _Value) name = row->name;
    return name;
}

std::string DealCardPower36::getRealDescInfo() {
    const std::string name = TraBuffTypeToNameStr(curPowerInfo ? curPowerInfo->VariValue : 0);
    // The percentages in this text are literals. The 100% mirrors the 1.0 cap in Deal and does not
    // follow it by itself.
    if (cardInfo && cardInfo->GetTid() == 258)
        return DealCardPower::getRealDescInfo() + T("使") + getTargetOpDesc(false) + T("当前的") + name + T("层数增加") +
               Hi("50%") + QExtend::ChangeStrColor("【" + T("最多") + "100%】", RuleText::CurValueColor);
    // Deal passes the share to be added, whereas the text shows the resulting factor, hence the
    // plus 1: a base of 0.5 reads as x1.5.
    return T("使") + getTargetOpDesc(false) + T("当前的") + name + T("层数") + Hi("x" + FloatText(GetBaseNumFloat() + 1.0f));
}

// ---------------------------------------------------------------- 37 to 39

void DealCardPower37::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !curPowerInfo) return;
    const int n = std::min(GetNumInt(), kMaxRepeats);
    // Cards are drawn one at a time and played before the next draw, so each draw sees the hand
    // and piles as the previous play left them. Drawing all n first would change which cards can
    // come up.
    for (int i = 0; i < n; ++i) {
        const eVariType v = curPowerInfo->GetVariType(false);
        std::vector<CardPtr> cards;
        if (v == eVariType::CardType) cards = _Actor->AddHandCardByType(curPowerInfo->VariValue, 1, eCardPoolType::Pool);
        else if (v == eVariType::CardId)
            cards = _Actor->AddHandCardById(curPowerInfo->VariValue, 1, eCardPoolType::Pool, eGetCardState::AddCard);
        else cards = _Actor->AddHandCardByCount(1, true, eCardPoolType::Pool);
        for (const auto& c : cards)
            if (c) EffectBattleFlow().PlayCardFree(*_Actor, c);
    }
}

std::string DealCardPower37::getRealDescInfo() {
    std::string s = DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + T("抽") + getNumDesc();
    const eVariType v = curPowerInfo ? curPowerInfo->GetVariType(false) : eVariType::None;
    const int value = curPowerInfo ? curPowerInfo->VariValue : 0;
    // The branches mirror those in Deal: a card type, one particular card, or any card when
    // neither is set.
    if (v == eVariType::CardType) s += T("张") + Hi(JsonCardModel::GetCardTypeDesc(value));
    else if (v == eVariType::CardId) s += T("张") + Hi(TemplateCardName(value));
    else s += T("张牌");
    return s + T("并免") + GetPowerDesc() + T("打出");
}

void DealCardPower38::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !curPowerInfo) return;
    // A copy of the hand, taken before anything is removed. The loops below can therefore call
    // RemoveHandCard while iterating without invalidating their iterators or indices.
    const std::vector<CardPtr> hand = _Actor->GetListHandUnLessCard(cardInfo);
    const eVariType v = curPowerInfo->GetVariType(false);
    const int value = curPowerInfo->VariValue;
    const int n = GetNumInt();
    if (v == eVariType::CardType) {
        int removed = 0;
        // Works from the back of the hand and stops once n matching cards are gone. With n of 2
        // and four matches, the two nearest the end are removed.
        for (auto it = hand.rbegin(); it != hand.rend(); ++it) {
            if (!*it || !(*it)->IsBelongType(value)) continue;
            _Actor->RemoveHandCard(*it, true, 2);
            if (++removed >= n) break;
        }
    } else if (v == eVariType::UnlessCardType) {
        // Here the count plays no part: each card that is not of the given type goes.
        for (auto it = hand.rbegin(); it != hand.rend(); ++it)
            if (*it && !(*it)->IsBelongType(value)) _Actor->RemoveHandCard(*it, true, 3);
    } else {
        // The player chooses only when both the target and the attacker are the user, exactly one
        // card must go and at least two are available. A single candidate leaves nothing to
        // choose, so it falls through to the direct removal.
        if (n == 1 && hand.size() >= 2 && _Actor->IsUser() && attack && attack->IsUser()) {
            BattleScreen().PlayerStartSelectCard(eSelectCardType::RemoveCard, 0);
            return;
        }
        for (int i : QTool::RangeIntMore(static_cast<int>(hand.size()), n))
            _Actor->RemoveHandCard(hand[static_cast<size_t>(i)], true, 3);
    }
}

std::string DealCardPower38::getRealDescInfo() {
    const eVariType v = curPowerInfo ? curPowerInfo->GetVariType(false) : eVariType::None;
    const int value = curPowerInfo ? curPowerInfo->VariValue : 0;
    if (GetIsAllHandCard()) {
        if (v == eVariType::UnlessCardType) return T("移除手牌中的非") + RawTypeName(value) + T("牌");
        if (v == eVariType::CardType) return T("移除手牌中的") + JsonCardModel::GetCardTypeDesc(value);
        return Hi(T("移除")) + T("所有手牌");
    }
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + Hi(T("移除")) + getNumDesc() + T("张手牌");
}

std::string DealCardPower38::GetExplainInfo(const std::string& _PreInfo) {
    return GetExplainHead(_PreInfo) + Hi(T("移除")) + T(":从本局战斗中移除卡牌");
}

// Needs no target, so a null actor is fine. The round is requested from the battle flow, and the
// smaller starting hand named in the text is not applied here.
void DealCardPower39::Deal(BattleActorCtr*, eActorType) { EffectBattleFlow().SetExtraRound(); }

std::string DealCardPower39::getRealDescInfo() { return T("进去额外一个回合，初始手牌数量减2"); }

// ---------------------------------------------------------------- 40 to 43

void DealCardPower40::Deal(BattleActorCtr*, eActorType) {
    // Only marks the result. The card is not moved here, so without a result model the effect does
    // nothing.
    if (ReturnResultModel) ReturnResultModel->SetEnterPool();
}

std::string DealCardPower40::getRealDescInfo() { return Hi(T("循环")); }

std::string DealCardPower40::GetRealInfo() {
    return Hi(T("循环")) + T(":此牌在进入") + Hi(T("弃牌堆")) + T("时，立即回到") + Hi(T("抽牌堆")) + T("顶");
}

std::string DealCardPower40::GetExplainInfo(const std::string& _PreInfo) { return GetExplainHead(_PreInfo) + GetRealInfo(); }

std::string DealCardPower41::getRealDescInfo() { return Hi(T("固有")); }
std::string DealCardPower41::GetRealInfo() { return Hi(T("固有")) + T(":每局战斗开始时，额外将此牌放入手牌"); }
std::string DealCardPower41::GetExplainInfo(const std::string& _PreInfo) { return GetExplainHead(_PreInfo) + GetRealInfo(); }

std::string DealCardPower42::GetRealInfo() { return T("伤害翻倍"); }

// Answers the question for the damage calculation without creating an effect object. Carrying
// record 42 is not enough: its trigger condition must also hold for this actor at the time of the
// call, so the answer should not be kept for later hits.
bool DealCardPower42::HaveDouble(JsonCardModel* _Card, BattleActorCtr* _Actor) {
    if (!_Card || !_Actor) return false;
    const BattleEffectModel* rec = _Card->BattleEffectRef(42);
    return rec && EffectBattleFlow().IsConditionOk(*_Actor, _Card, rec->TriggerCon);
}

void DealCardPower43::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    const int n = GetNumInt();
    // The number is signed. A negative one is passed on as it is, recorded as such in the result,
    // and switches the verb in the text from gaining to losing.
    _Actor->OpDef(n);
    if (ReturnResultModel) ReturnResultModel->OpInfo(_Type, eBattleResoultType::Def, n);
}

std::string DealCardPower43::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + getTargetOpDesc(true) + T(GetNumInt() < 0 ? "失去" : "获得") + getNumDesc() +
           T("防御");
}

// ---------------------------------------------------------------- 44 to 46

std::vector<CardPtr> DealCardPower44::GetCanCard(const std::vector<CardPtr>& _Card) const {
    // Keeps the order of the input and drops empty entries, the card that causes the effect, and
    // cards that fail the same HaveNumType test that Deal applies to its own card.
    std::vector<CardPtr> out;
    for (const auto& c : _Card)
        if (c && c.get() != cardInfo && c->HaveNumType(34)) out.push_back(c);
    return out;
}

void DealCardPower44::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !curPowerInfo) return;
    const int n = std::min(GetNumInt(), kMaxRepeats);
    // In self mode the played card evolves n times in a row and the hand is left alone. If that
    // card does not qualify, control goes on to the hand cards below.
    if (curPowerInfo->GetVariType(true) == eVariType::SelfCard && cardInfo && cardInfo->HaveNumType(34)) {
        for (int i = 0; i < n; ++i) EffectBattleFlow().CardJinHua(*_Actor, *cardInfo);
        return;
    }
    // Stops here so that a count of zero or less never reaches the random pick.
    if (n <= 0) return;
    const auto cards = GetCanCard(_Actor->GetListHand());
    // With a count of one the user picks the card, even if there is only one candidate. Larger
    // counts and other actors go through the index pick below.
    if (!cards.empty() && n == 1 && _Actor->IsUser()) {
        BattleScreen().PlayerStartSelectCard(eSelectCardType::PlayCount, 0);
        return;
    }
    for (int i : QTool::RangeIntMore(static_cast<int>(cards.size()), n))
        EffectBattleFlow().CardJinHua(*_Actor, *cards[static_cast<size_t>(i)]);
}

std::string DealCardPower44::getRealDescInfo() {
    if (curPowerInfo && curPowerInfo->GetVariType(true) == eVariType::SelfCard) {
        std::string times = T("{0}{1}次");
        StrUtil::ReplaceAllIn(times, "{0}", T("进化"));
        StrUtil::ReplaceAllIn(times, "{1}", std::to_string(GetNumInt()));
        return T("额外") + Hi(times);
    }
    return T("使") + GetNormalNumDesc() + T("手牌") + Hi(T("进化"));
}

std::string DealCardPower44::GetExplainInfo(const std::string& _PreInfo) {
    // The evolution rule's own explanation.
    return GetExplainHead(_PreInfo) + Hi(T("进化:")) + T("每次打出此牌后进化");
}

std::vector<CardPtr> DealCardPower45::GetCanCard(const std::vector<CardPtr>& _Card) const {
    std::vector<CardPtr> out;
    // A type of 0 means no restriction, so the type test below is skipped for it.
    const int type = getTarCardType();
    for (const auto& c : _Card) {
        if (!c) continue;
        // Not every card has a run card behind it. One without it cannot be ruled out by the
        // IsWuXing test and goes on to the remaining filters.
        const auto* run = RunCardOf(c.get());
        if (run && run->IsWuXing()) continue;
        // Cards that report a level already, and cards of type 6, are not offered for upgrading.
        if (c->GetHaveLevel() || c->GetCardType() == 6) continue;
        if (type != 0 && !c->IsBelongType(type)) continue;
        out.push_back(c);
    }
    return out;
}

void DealCardPower45::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    const auto cards = GetCanCard(_Actor->GetListHandUnLessCard(cardInfo));
    const int n = GetNumInt();
    if (!cards.empty() && n == 1 && _Actor->IsUser()) {
        // The selection receives the same type value that GetCanCard filtered by. Changing the
        // filter in one place only would let the screen and this check disagree about which cards
        // qualify.
        BattleScreen().PlayerStartSelectCard(eSelectCardType::Upgrade, getTarCardType());
        return;
    }
    for (int i : QTool::RangeIntMore(static_cast<int>(cards.size()), n)) cards[static_cast<size_t>(i)]->UpgradeLevel();
}

std::string DealCardPower45::getRealDescInfo() { return T("使") + GetNormalNumDesc() + T("手牌升级"); }

std::shared_ptr<const BattleEffectModel> DealCardPower46::GetAddPower() const {
    // A bound card takes precedence, and its answer is final even if it is null. The skill's
    // template is asked only when there is no card.
    if (cardInfo) return cardInfo->GetAddPower();
    if (skillInfo)
        if (const auto gen = skillInfo->TplGen()) return gen->GetAddPower(1, 0, 0);
    return nullptr;
}

void DealCardPower46::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !curPowerInfo) return;
    const auto g = GetAddPower();
    if (!g) return;
    const eVariType v = curPowerInfo->GetVariType(false);
    const int value = curPowerInfo->VariValue;
    std::vector<CardPtr> cands;
    // The lookups by type and by id return an optional, and value_or turns a missing result into
    // an empty list so that the code below needs no special case.
    if (v == eVariType::CardType) cands = _Actor->GetHandsCardByTypeUnLess(value, -1, cardInfo, true).value_or(std::vector<CardPtr>{});
    else if (v == eVariType::CardId) cands = _Actor->GetHandsCardByIdUnLess(value, -1, cardInfo, true).value_or(std::vector<CardPtr>{});
    else cands = _Actor->GetListHandUnLessCard(cardInfo);
    const int n = GetNumInt();
    // Only the variant restricted to a card type lets the user choose. This returns before the
    // duplicate filter below, so that filter does not apply to the selection.
    if (n == 1 && !cands.empty() && v == eVariType::CardType && _Actor->IsUser()) {
        BattleScreen().PlayerSelectCardAddPower(value, *g);
        return;
    }
    std::vector<CardPtr> rest;
    // Cards that already have this power are dropped before the pick, so none of the n picks is
    // spent on a duplicate. With four candidates of which one has it, the pick is made among
    // three.
    for (const auto& c : cands)
        if (c && !c->HavePower(*g)) rest.push_back(c);
    // Each card receives its own copy of the record. Sharing one object would let a later change
    // to one card's power show up on the others.
    for (int i : QTool::RangeIntMore(static_cast<int>(rest.size()), n))
        rest[static_cast<size_t>(i)]->AddPower(std::make_shared<BattleEffectModel>(*g), false);
}

// Describes the granted power by creating the effect object for its type, binding it and asking
// for its text. An absent grant or an unknown effect type gives an empty string.
std::string DealCardPower46::GetEffectDescName() {
    const auto g = GetAddPower();
    if (!g) return {};
    auto deal = DealCardPowerFactroy::GetDeal(g->EffectType);
    if (!deal) return {};
    deal->Init(g.get(), attack);
    return Hi(deal->GetRealDescInfo());
}

std::string DealCardPower46::getRealDescInfo() {
    std::string s = T("使") + GetNormalNumDesc();
    if (curPowerInfo && curPowerInfo->GetVariType(false) == eVariType::CardId) s += Hi(TemplateCardName(curPowerInfo->VariValue));
    return s + T("手牌获得效果:") + GetEffectDescName();
}

std::string DealCardPower46::GetExplainInfo(const std::string& _PreInfo) {
    std::string head = GetExplainHead(_PreInfo);
    const auto g = GetAddPower();
    if (!g) return head;
    auto deal = DealCardPowerFactroy::GetDeal(g->EffectType);
    if (!deal) return head;
    // Init has to come before the text call, since the explanation reads the bound record. The
    // granted effect explains itself here, and the head alone is returned when there is none.
    deal->Init(g.get(), attack);
    return head + deal->GetExplainInfo(_PreInfo);
}

// ---------------------------------------------------------------- 47 to 51

void DealCardPower47::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    // The copy is drawn and played by the attacker before the target is checked, so the chain also
    // works without a target. The trigger and the counter below need one and come afterwards.
    if (attack && cardInfo)
        for (const auto& c : attack->AddHandCardById(cardInfo->GetTid(), 1, eCardPoolType::Pool, eGetCardState::AddCard))
            if (c) EffectBattleFlow().PlayCardFree(*attack, c);
    if (!_Actor) return;
    HookPayload played;
    // The payload carries the attacker's own shared pointer to the played card. If the card is not
    // found on that side, or there is no attacker, the trigger still fires with a default payload.
    if (attack)
        if (CardPtr own = EffectQueries::FindSideCard(*attack, cardInfo)) played = own;
    _Actor->Trigger(eTimingType::LianXieActive, _Type, played, false, GettTriggers(), nullptr, true);
    // Counts one activation of effect 47 on the target, whatever number of copies was drawn.
    EffectBattleFlow().OpTriggerCount(*_Actor, 47, 1, false);
}

std::string DealCardPower47::getRealDescInfo() { return Hi(T("连携")); }
std::string DealCardPower47::GetRealInfo() { return Hi(T("连携")) + T(":抽1张同名牌并免费打出"); }
std::string DealCardPower47::GetExplainInfo(const std::string& _PreInfo) { return GetExplainHead(_PreInfo) + GetRealInfo(); }

void DealCardPower48::Deal(BattleActorCtr* _Actor, eActorType) {
    if (_Actor) EffectBattleFlow().DealDrugBuff(*_Actor, GetNumInt(), ReturnResultModel);
}

std::string DealCardPower48::getRealDescInfo() {
    const int n = GetNumInt();
    // The count is written only above 1: with 3 the text names three times, with 1 it just says
    // that the poison takes effect.
    return DealCardPower::getRealDescInfo() + T("触发敌方") + (n > 1 ? std::to_string(n) + T("次") : std::string()) +
           T("中毒效果");
}

void DealCardPower49::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    // The hand size is read again on each pass and the card is held by a shared pointer, so the
    // loop never relies on a count or reference taken earlier.
    for (int i = 0; i < _Actor->GetListHandCount(); ++i) {
        const CardPtr card = _Actor->GetHandCardByIndex(i);
        if (!card) continue;
        const int c = card->GetUseValueHaveActor(_Actor, false);
        // Subtracting c centres the draw on zero. For a cost of 2 the range argument is 5, and a
        // draw from 0 to 4 becomes a change from -2 to 2, which puts the cost between 0 and 4. A
        // cost of 0 still passes a valid range of 1.
        card->OpExtraUse(QTool::RangeInt(2 * c + 1) - c);
    }
}

std::string DealCardPower49::getRealDescInfo() { return Hi(T("混乱")); }

std::string DealCardPower49::GetExplainInfo(const std::string& _PreInfo) {
    return GetExplainHead(_PreInfo) + getRealDescInfo() + ":" + T("所有手牌的费用随机变化");
}

// Which buffs count as debuffs is decided by the battle flow, so new kinds need no change here.
void DealCardPower50::Deal(BattleActorCtr* _Actor, eActorType) {
    if (_Actor) EffectBattleFlow().ClearBuffInfo(*_Actor);
}

std::string DealCardPower50::getRealDescInfo() { return T("清除") + getTargetOpDesc(false) + T("身上所有减益效果"); }

// Text only: this effect's Deal is empty, and playing the card triggers nothing of it.
std::string DealCardPower51::getRealDescInfo() { return Hi(T("虚无")); }
std::string DealCardPower51::GetRealInfo() { return Hi(T("虚无")) + T(":回合结束时，若卡牌还在手中，移除此牌"); }
std::string DealCardPower51::GetExplainInfo(const std::string& _PreInfo) { return GetExplainHead(_PreInfo) + GetRealInfo(); }

}  // namespace Velmora
