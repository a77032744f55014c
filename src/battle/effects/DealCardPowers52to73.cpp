/*
 * Carries out card effects 52 to 73 in battle and writes the Chinese text that describes them. A
 * power enters through Deal, which reads its count from GetNumInt or the base number and its
 * target kind and value from curPowerInfo, then acts on the side's hand and piles, its formations,
 * buffs or skills. Effects that play a card go through EffectBattleFlow, so one Deal can run other
 * powers before it returns; hands and lists are therefore copied or asked for again around such
 * calls. The keyword powers 52, 55, 57 and 60 add text alone here, as their classes give Deal no
 * work. The getRealDescInfo methods branch on the same kind and rule number as the effects, so a
 * new case usually needs both sides changed.
 */
#include "battle/effects/DealCardPowers52to73.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "battle/BattleActorCtr.h"
#include "battle/BattleOtherCards.h"
#include "battle/BattleScreen.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectQueries.h"
#include "battle/effects/RepeatBound.h"
#include "battle/effects/EffectTextBits.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/QExtend.h"
#include "core/QTool.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"

namespace Velmora {

using namespace EffectText;

namespace {

// The first two are values of the card type; the last is the template id of one card that the
// type-based fusion lists leave out.
constexpr int kZhenFaType = 3;
constexpr int kWaiGongType = 1;
constexpr int kSummonNotFused = 154;

// A card played at once for the side without paying its cost.
void PlayFree(BattleActorCtr& side, const CardPtr& card) {
    // A card pointer that does not hold a CardModel is skipped without a message.
    if (auto run = std::dynamic_pointer_cast<CardModel>(card)) EffectBattleFlow().PlayCard(side, std::move(run));
}

// The -1 for a missing ev matches none of the rule numbers tested in this code (0, 22, 40, 43), so
// such a power takes the plain branch.
int RuleOf(const DealCardPower& e) { return e.ev ? e.ev->RuleNumber() : -1; }

// Without power info the kind is None, which sends the switches below to their default case.
eVariType Vari(const DealCardPower& e) { return e.curPowerInfo ? e.curPowerInfo->GetVariType(false) : eVariType::None; }
int VariValue(const DealCardPower& e) { return e.curPowerInfo ? e.curPowerInfo->VariValue : 0; }

// The explanation head followed by the member's own keyword line.
std::string WithKeyword(DealCardPower& e, const std::string& pre, const std::string& keyword) {
    return Head(e, pre) + keyword;
}

// The highlighted "(默认选择最高计数)" of a formation target.
std::string HighestCountNote() { return HlRaw("(" + T("默认选择最高计数") + ")"); }

}  // namespace

// ---------------------------------------------------------------- 52 overdraw

std::string DealCardPower52::GetRealInfo() { return Hl("透支") + T(":当怒气不足时，可透支使用怒气"); }
std::string DealCardPower52::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }
std::string DealCardPower52::getRealDescInfo() { return Hl("透支"); }

// ---------------------------------------------------------------- 53 free plays from the hand

std::optional<std::vector<CardPtr>> DealCardPower53::GetCards(BattleActorCtr* _Actor) {
    // No value and an empty list mean different things: no value says that the power does not
    // choose by id, type or effect, while an empty list says that it does and nothing in the hand
    // fits. CurCount relies on the difference. The played card is handed over so that the lookup
    // can leave it out.
    if (!_Actor || !curPowerInfo) return std::nullopt;
    const int n = GetNumInt();
    switch (Vari(*this)) {
        case eVariType::CardId: return _Actor->GetHandsCardByIdUnLess(curPowerInfo->VariValue, n, cardInfo, false);
        case eVariType::CardType: return _Actor->GetHandsCardByTypeUnLess(curPowerInfo->VariValue, n, cardInfo, false);
        case eVariType::EffectType: return _Actor->GetHandsCardByEffectUnLess(curPowerInfo->VariValue, n, cardInfo, false);
        default: return std::nullopt;
    }
}

void DealCardPower53::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !curPowerInfo) return;
    // The number of passes is fixed before the first play, because plays change the hand. With a
    // count of 3 and a hand count of 2, k is 2.
    const int k = std::min(GetNumInt(), _Actor->GetListHaneCountNOZero());
    for (int pass = 0; pass < k; ++pass) {
        // The matches are looked up again on each pass, since the card played in the pass before
        // may have drawn, removed or changed hand cards.
        const auto cards = GetCards(_Actor);
        if (!cards || cards->empty()) continue;
        for (const auto& c : *cards) {
            // A card already being played is passed over, which keeps a nested free play from
            // starting the same card twice. The break further down limits a pass to one play.
            if (!c || c->isPlaying) continue;
            // The flag has to be on the card before PlayFree, as the play runs at once.
            if (c->IsBelongType(kZhenFaType)) c->SetFreePlayZhenFa(true);
            PlayFree(*_Actor, c);
            break;
        }
    }
    // Stores the capped number of passes, so it also counts a pass that found no card to play.
    if (cardInfo) cardInfo->FreePlayDaoJianCount = k;
}

// Counts the matching cards in the hand of the side the power aims at, seen from attack. When
// GetCards gives no value, the size of the effect value is used instead, without its sign: -3
// shows as 3. That fallback reads ev directly, so callers must check ev first, as both callers
// here do.
int DealCardPower53::CurCount() {
    BattleActorCtr* side = curPowerInfo && curPowerInfo->OpActor == eActorType::Other
                               ? DreamBattleMng::Instance().GetAnotherCtr(attack)
                               : attack;
    const auto cards = GetCards(side);
    if (cards) return static_cast<int>(cards->size());
    return std::abs(ev->GetRealEffectValue());
}

std::string DealCardPower53::GetCurNumInfo() {
    if (!ev) return DealCardPower::GetCurNumInfo();
    return QExtend::ChangeStrColor(T("【当前:") + std::to_string(CurCount()) + "】", CardPowerEV::CurValueColor);
}

int DealCardPower53::GetRealNum() {
    // For an "all hand cards" power the number depends on the present hand, so it is counted live;
    // otherwise it is the fixed count of the power.
    if (GetIsAllHandCard() && ev) return CurCount();
    return GetNumInt();
}

std::string DealCardPower53::getRealDescInfo() {
    std::string s = GetIsAllHandCard() ? T("免消耗打出手牌中的所有")
                                       : Base(*this) + T("免消耗打出手牌中的") + std::to_string(GetNumInt()) + T("张");
    const int value = VariValue(*this);
    switch (Vari(*this)) {
        case eVariType::CardType:
            s += HlRaw(TypeName(value));
            if (value == kZhenFaType) s += HighestCountNote();
            break;
        case eVariType::CardId: {
            s += HlRaw(CardName(value));
            // A card id does not tell the type, so the template is looked up to decide whether the
            // formation note belongs in the text.
            const auto tpl = CardLoadMng::Instance().GetCard(value);
            if (tpl && tpl->GetCardType() == kZhenFaType) s += HighestCountNote();
            break;
        }
        default: break;
    }
    return s;
}

// ---------------------------------------------------------------- 54 formation copies

void DealCardPower54::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    // Rule 40 copies all formations and ignores the count; any other rule, or no ev at all, copies
    // by count. The description below splits on the same test.
    if (RuleOf(*this) == 40)
        EffectBattleFlow().CopyAllZhenFa(*_Actor);
    else
        EffectBattleFlow().RangeCopyZhenFa(*_Actor, GetNumInt());
}

std::string DealCardPower54::getRealDescInfo() {
    if (RuleOf(*this) == 40) return T("复制当前所有激活的阵法") + T("(被复制的阵法卡不能再被复制)");
    return Hl("复制阵法") + ":" + T("随机复制") + std::to_string(GetNumInt()) + T("个当前激活的阵法") +
           T("(被复制的阵法卡不能再被复制)");
}

// ---------------------------------------------------------------- 55 gathering

std::string DealCardPower55::GetRealInfo() { return Hl("聚气") + ":每消耗X真气，此牌消耗的真气减少X/2"; }
std::string DealCardPower55::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }
std::string DealCardPower55::getRealDescInfo() { return Hl("聚气"); }

// ---------------------------------------------------------------- 56 firing formations

int DealCardPower56::GetEvType() const { return RuleOf(*this); }

// Turns the base number into a number of formations to fire. Under rule 40 it is a share of
// _Count, rounded down: 0.5 with 5 formations gives 2.5, so 2 fire, and 0.5 with a single one
// gives 0. Under rule 0 it is a fixed number that ignores _Count. Other rules fire nothing.
int DealCardPower56::GetRealNumH(int _Count) {
    switch (GetEvType()) {
        case 40: return static_cast<int>(std::floor(GetBaseNumFloat() * static_cast<float>(_Count)));
        case 0: return GetBaseNumInt();
        default: return 0;
    }
}

void DealCardPower56::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !ev || !_Actor->TriggerCtr()) return;
    // A snapshot: a formation that fires may change the list.
    const std::vector<std::shared_ptr<BattleZhenFaCtr>> formations = _Actor->TriggerCtr()->ListZhenFa();
    if (formations.empty()) return;
    const int count = static_cast<int>(formations.size());
    // The picked indexes are sorted so that the formations fire in their list order and not in the
    // order of the pick. The loop checks the range and the pointer again before each call, and the
    // snapshot's shared pointers keep a formation alive even if an earlier one removes it from the
    // side.
    std::vector<int> at = QTool::RangeIntMore(count, GetRealNumH(count), nullptr);
    std::sort(at.begin(), at.end());
    for (int i : at)
        if (i >= 0 && i < count && formations[i]) EffectBattleFlow().ExecuteZhenFa(*_Actor, *formations[i]);
}

std::string DealCardPower56::getRealDescInfo() {
    return Base(*this) + Hl("激活") + Who(*this, false) +
           (GetEvType() == 40 ? T("所有的") : std::to_string(GetBaseNumInt()) + T("张")) + T("阵法卡");
}

std::string DealCardPower56::GetExplainInfo(const std::string& _PreInfo) {
    return WithKeyword(*this, _PreInfo, Hl("激活") + T(":立即触发阵法卡的效果"));
}

// ---------------------------------------------------------------- 57 twin

std::string DealCardPower57::GetRealInfo() { return Hl("双生") + T(":此牌在打出后，复制此牌并进入弃牌堆(非临时牌)"); }
std::string DealCardPower57::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }
std::string DealCardPower57::getRealDescInfo() { return Hl("双生"); }

// ---------------------------------------------------------------- 58 duplicates

void DealCardPower58::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    // Sorts the hand into cards to keep and cards to remove, and removes nothing until the whole
    // hand has been judged. Two cards are duplicates when their Tid is equal; level and other
    // state do not matter for that.
    if (!_Actor) return;
    const std::vector<CardPtr> hand = _Actor->GetListHand();
    if (hand.size() < 2) return;
    std::vector<CardPtr> keep;
    std::vector<CardPtr> remove;
    for (const auto& x : hand) {
        if (!x) continue;
        // At most one kept card per Tid exists at any time, so the first match is the sole rival
        // of x.
        auto y = std::find_if(keep.begin(), keep.end(), [&](const CardPtr& k) { return k->Tid == x->Tid; });
        if (y == keep.end()) {
            keep.push_back(x);
            continue;
        }
        // Copied before the erase below, which makes the iterator y invalid.
        const CardPtr other = *y;
        const bool xPlayed = x.get() == cardInfo;
        // The played card wins over any duplicate; after that a levelled card wins over a plain
        // one, and on a tie the earlier card stays. With plain A, levelled A, levelled A in the
        // hand, the second replaces the first and the third is removed. If the plain A is the card
        // being played, it stays and both levelled ones go.
        const bool xBetter = x->GetHaveLevel() && !other->GetHaveLevel() && other.get() != cardInfo;
        if (xPlayed || xBetter) {
            keep.erase(y);
            keep.push_back(x);
            remove.push_back(other);
        } else {
            remove.push_back(x);
        }
    }
    for (const auto& c : remove) _Actor->RemoveHandCard(c, true, 2);
}

std::string DealCardPower58::getRealDescInfo() { return Base(*this) + Hl("移除") + T("重复手牌，只保留其中一张"); }

std::string DealCardPower58::GetExplainInfo(const std::string& _PreInfo) {
    return WithKeyword(*this, _PreInfo, Hl("移除") + T(":从本局战斗中移除卡牌"));
}

// ---------------------------------------------------------------- 60 return

std::string DealCardPower60::GetRealInfo() { return Hl("回返") + T(":洗牌时，此牌直接回到手牌"); }
std::string DealCardPower60::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }
std::string DealCardPower60::getRealDescInfo() { return Hl("回返"); }

// ---------------------------------------------------------------- 61 reshuffle

void DealCardPower61::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Actor, (void)_Type;
    // Works on the left side whichever actor is passed in, so both parameters are ignored.
    if (BattleActorCtr* left = DreamBattleMng::Instance().Left()) left->MoveCardFromGiveUpToPool();
}

std::string DealCardPower61::GetRealInfo() { return Hl("洗牌") + T(":将弃牌堆重新洗入牌库"); }
std::string DealCardPower61::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }
std::string DealCardPower61::getRealDescInfo() { return Hl("洗牌"); }

// ---------------------------------------------------------------- 62 madness

int DealCardPower62::BaseCount() {
    // Madness gives at least one extra play: counts of 0, 1 or below all become 1, and 3 stays 3.
    // The description uses this number too, so it does not show the bonus from skills.
    const int n = GetNumInt();
    return n < 2 ? 1 : n;
}

void DealCardPower62::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    CardModel* card = RunCardOf(cardInfo);
    // The copies played below carry this mark. Without the test each copy would run madness again
    // and the replays would not end.
    if (cardInfo && cardInfo->HaveBattleSpeicalEffect(eCardSpeicalType::IsFengKuang)) return;
    // The limit applies to the power's own count; the skill bonuses are added afterwards and are
    // not cut by it. If the limit leaves a count of 2 as it is and both skills are in use, k
    // becomes 2 + 1 + 2 = 5.
    int k = BoundRepeats(BaseCount(), 62, cardInfo ? cardInfo->GetTid() : 0);
    // The skills are read from the player's model even when another side plays the card.
    if (BattleActorCtr* player = DreamBattleMng::Instance().GetActorCtr(true); player && player->Model()) {
        if (SkillModel* s = player->Model()->GetSkillInfo(60); s && s->use) k += 1;
        if (SkillModel* s = player->Model()->GetSkillInfo(1600); s && s->use) k += 2;
    }
    // Without a battle card there is nothing to copy, but the trigger after the loop still runs.
    if (card) {
        for (int i = 0; i < k; ++i) {
            // A fresh copy is made for each play, so changes to one replay do not reach the next.
            // A failed copy ends the loop.
            auto copy = CardLoadMng::Instance().CopyOneCard(*card, true);
            if (!copy) break;
            // Level and marks must be set before PlayCard, since the copy's own powers, this one
            // included, run inside that call.
            copy->SetHaveLevel(card->GetHaveLevel());
            copy->OpBattlingSpeicalEffect(eCardSpeicalType::NeedRemove, false);
            copy->OpBattlingSpeicalEffect(eCardSpeicalType::IsFengKuang, false);
            EffectBattleFlow().PlayCard(*_Actor, copy);
        }
    }
    // Fires once per madness card, after its replays and not once per copy. It goes to attack,
    // which need not be the same as _Actor, and only for the user's side.
    if (attack && attack->IsUser()) EffectBattleFlow().SelfTriggerFengKuang(*attack, GettTriggers());
}

std::string DealCardPower62::getRealDescInfo() {
    return Hl("疯狂") + QExtend::ChangeStrColor(BaseCount(), CardPowerEV::HighlightColor);
}

std::string DealCardPower62::GetRealInfo() { return HlRaw(T("疯狂") + "X") + T(":此牌会额外打出X次"); }
std::string DealCardPower62::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }

// ---------------------------------------------------------------- 63 fusion

std::vector<CardPtr> DealCardPower63::GetValidCardList(BattleActorCtr* _Actor, eVariType _type, int _value) {
    // Lists the hand cards that may be fused, without the played card itself. A power that names a
    // card id accepts that card whatever it is; the type case and the default case leave out
    // kSummonNotFused. The default case takes cards of kWaiGongType alone, so other types never
    // appear unless the power asks for them.
    std::vector<CardPtr> out;
    if (!_Actor) return out;
    for (const auto& c : _Actor->GetListHandUnLessCard(cardInfo)) {
        if (!c) continue;
        bool ok = false;
        switch (_type) {
            case eVariType::CardId: ok = c->Tid == _value; break;
            case eVariType::CardType: ok = c->IsBelongType(_value) && c->Tid != kSummonNotFused; break;
            default: ok = c->GetCardType() == kWaiGongType && c->Tid != kSummonNotFused; break;
        }
        if (ok) out.push_back(c);
    }
    return out;
}

namespace {
// Set while a fusion plays its copy. A copy that carries a fusion of its own (fused in from another card)
// would fuse again, and a temporary card keeps the fused cards in the hand, so it would fuse the same
// hand without end: a fusion inside a fusion's play does nothing.
bool g_fusing = false;
}  // namespace

void DealCardPower63::Fuse(BattleActorCtr& _Actor, CardModel& _Card, const std::vector<CardPtr>& _Cards) {
    // Tested here as well as in Deal, because the pick screen calls Fuse directly.
    if (g_fusing) return;
    // The played card's own effects must be taken before RemovePowers clears them. They are added
    // back after the powers of the fused cards, so they stand last in the list. A card with own
    // effect P fused with cards holding Q and R ends up with Q, R, P.
    const BattleEffectList own = _Card.GetAfterRemoveEffect();
    _Card.RemovePowers();
    _Card.RemovePowerEx(63);
    for (const auto& c : _Cards) {
        if (!c) continue;
        if (const auto powers = c->GetPowers())
            for (const auto& p : *powers) _Card.AddPower(p, true);
    }
    for (const auto& p : own) _Card.AddPower(p, true);
    // A played card marked BoningUp leaves the fused cards in the hand; otherwise they are removed
    // here, after their powers have been read and before the copy is played, so the copy meets a
    // hand without them.
    if (!_Card.HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp))
        for (const auto& c : _Cards) _Actor.RemoveHandCard(c, true, 3);
    if (auto copy = CardLoadMng::Instance().CopyOneCard(_Card, true)) {
        // The flag covers just the play of the copy, which is where a nested fusion could start.
        g_fusing = true;
        EffectBattleFlow().PlayCard(_Actor, copy);
        g_fusing = false;
    }
}

void DealCardPower63::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    CardModel* card = RunCardOf(cardInfo);
    // A nested fusion stops here, before it can open the pick screen or show the message.
    if (!_Actor || !card || !curPowerInfo || g_fusing) return;
    const eVariType v = Vari(*this);
    const std::vector<CardPtr> cards = GetValidCardList(_Actor, v, curPowerInfo->VariValue);
    const int n = GetNumInt();
    // With enough candidates the user chooses, and Deal returns without fusing; the screen calls
    // Fuse later with the chosen cards. With a count of 2, three candidates open the screen, while
    // a single one is fused at once. For a side that is not the user's, all candidates are fused
    // without a choice.
    if (static_cast<int>(cards.size()) >= n && _Actor->IsUser()) {
        BattleScreen().PlayerSelectCardMix(*card, n, v, curPowerInfo->VariValue);
        return;
    }
    if (cards.empty()) {
        BattleScreen().ShowInfo(T("没有可融合的卡牌!"));
        return;
    }
    Fuse(*_Actor, *card, cards);
}

std::string DealCardPower63::getRealDescInfo() {
    const eVariType v = Vari(*this);
    const int value = VariValue(*this);
    // Rule 22 is worded as fusing all matching cards, so the count is left out. It applies to the
    // type and card id kinds; other kinds keep the counted text.
    if ((v == eVariType::CardType || v == eVariType::CardId) && RuleOf(*this) == 22)
        return T("融合手牌中的所有") + (v == eVariType::CardType ? TypeName(value) : CardName(value));
    std::string s = Hl("融合") + std::to_string(GetNumInt());
    switch (v) {
        case eVariType::CardType: return s + T("张") + TypeName(value);
        case eVariType::CardId: return s + T("张") + CardName(value);
        default: return s + T("张手牌");
    }
}

std::string DealCardPower63::GetRealInfo() { return Hl("融合") + T(":将多张卡牌的效果融合为1张卡牌,召唤牌除外"); }
std::string DealCardPower63::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }

// ---------------------------------------------------------------- 64 skill refresh

void DealCardPower64::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Actor, (void)_Type;
    // Cooldowns belong to the player's model, so the acting side is not used.
    BattleActorCtr* player = DreamBattleMng::Instance().GetActorCtr(true);
    if (!player || !player->Model()) return;
    const auto& skills = player->Model()->skills;
    int heroId = 0;
    // A power that comes from a skill refreshes the hero who owns that skill, even if none of the
    // hero's skills is waiting.
    if (skillInfo) {
        heroId = skillInfo->heroId;
    } else {
        // A card's power: the first hero (in skill order) whose skill waits for its cooldown.
        for (const auto& s : skills)
            if (s && s->heroId != 0 && s->GetCurCd() >= 1) {
                heroId = s->heroId;
                break;
            }
    }
    // Hero id 0 stands for no hero: either the skill has none or no skill is on cooldown. Nothing
    // is refreshed then.
    if (heroId == 0) return;
    // The cut reaches all skills of the chosen hero, not just the one that was found waiting.
    for (const auto& s : skills)
        if (s && s->heroId == heroId) s->CutCurCd(100);
}

std::string DealCardPower64::GetRealInfo() { return T("刷新技能冷却时间"); }
std::string DealCardPower64::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }
std::string DealCardPower64::getRealDescInfo() { return GetRealInfo(); }

// ---------------------------------------------------------------- 65 milling

void DealCardPower65::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    const int n = GetNumInt();
    // The cards are moved first; the screen is then told the same count for its own update.
    _Actor->CardFromTo(eCardPoolType::Pool, eCardPoolType::Giveup, false, n);
    BattleScreen().ShuffleCard(false, n);
}

std::string DealCardPower65::getRealDescInfo() {
    return T("将牌堆顶的") + std::to_string(GetNumInt()) + T("张牌移至废牌堆");
}

// ---------------------------------------------------------------- 66 drawing from the discard pile

void DealCardPower66::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !curPowerInfo) return;
    // The limited count is used for the draw, while the description shows the number of the power
    // itself.
    const int n = BoundRepeats(GetNumInt(), 66, cardInfo ? cardInfo->GetTid() : 0);
    switch (Vari(*this)) {
        case eVariType::CardType: _Actor->AddHandCardByType(curPowerInfo->VariValue, n, eCardPoolType::Giveup); break;
        case eVariType::CardId:
            // A card id can be negative, which the description words as cards with another name
            // than this one. The value is passed on unchanged, so the sign must be kept.
            _Actor->AddHandCardById(curPowerInfo->VariValue, n, eCardPoolType::Giveup, eGetCardState::AddCard);
            break;
        default: _Actor->AddHandCardByCount(n, false, eCardPoolType::Giveup); break;
    }
}

std::string DealCardPower66::getRealDescInfo() {
    std::string s = Base(*this) + T("从废牌堆");
    if (RuleOf(*this) == 43) return s + T("抽满手牌");
    s += Who(*this, true) + T("抽") + Num(*this);
    const int value = VariValue(*this);
    switch (Vari(*this)) {
        case eVariType::CardType: return s + T("张") + HlRaw(TypeName(value));
        case eVariType::CardId: return s + T("张") + (value < 0 ? Hl("与此牌不同名的牌") : HlRaw(CardName(value)));
        default: return s + T("张牌");
    }
}

// ---------------------------------------------------------------- 68 frost seal

void DealCardPower68::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    // The target needs at least 10 stacks and must not be sealed already. A target with 9 stacks
    // is left alone; one with 13 is sealed and keeps 3.
    if (!_Actor || _Actor->GetBuffStack(TplBuff::iceType) < 10 || _Actor->IsHaveBuff(TplBuff::BingType)) return;
    if (const auto row = TplBuff::GetTplById(TplBuff::BingFen)) {
        // The buff gets its own copy of the template row, so changes during the battle do not
        // touch the shared row.
        BuffTool::AddBuff(std::make_shared<TplBuff>(*row), _Actor, GettTriggers());
        _Actor->ShowBingFenEffect(true);
    }
    // The stacks are taken after the seal is added. The buff is looked up again and may be absent,
    // hence the test.
    if (const BuffPtr frost = _Actor->GetBuffById(TplBuff::Ice)) frost->CutStackCount(10);
}

bool DealCardPower68::HaveEffect(BattleActorCtr* _Actor, const JsonCardModel* _Card) {
    if (!_Card || !_Card->HaveBingFeng() || !_Actor) return false;
    const BattleActorCtr* other = DreamBattleMng::Instance().GetAnotherCtr(_Actor);
    // The same limit as in Deal, written as more than 9 instead of less than 10; change both
    // together. _Actor is the side holding the card, so the stacks are read from its opponent.
    return other && other->GetBuffStack(TplBuff::iceType) > 9;
}

std::string DealCardPower68::GetRealInfo() {
    return Hl("冰封") + ":" +
           T("若敌方至少有10层冰冻，移除其10层冰冻，使其获得冰封：1回合无法行动，受到伤害时破冰（解除冰封），破冰伤害翻倍");
}
std::string DealCardPower68::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }
std::string DealCardPower68::getRealDescInfo() { return Hl("冰封"); }

// ---------------------------------------------------------------- 69 free discoveries

bool DealCardPower69::isTianJiang() const { return cardInfo && cardInfo->Tid >= 5251 && cardInfo->Tid <= 5259; }

void DealCardPower69::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !curPowerInfo) return;
    // Level and star of the played card are passed on to the search for the found cards. Without a
    // card they are false and -1.
    const bool h = cardInfo && cardInfo->GetHaveLevel();
    const int s = cardInfo ? cardInfo->Star : -1;
    const int n = BoundRepeats(GetNumInt(), 69, cardInfo ? cardInfo->GetTid() : 0);
    const eVariType v = Vari(*this);
    const std::vector<eCardSpeicalType> free{eCardSpeicalType::BoningUp, eCardSpeicalType::NoUse};
    switch (v) {
        case eVariType::CardType:
        case eVariType::UnlessCardType:
            if (isTianJiang()) {
                // The picked numbers are positions in listInfo, which are turned into card ids
                // before the search. The size of the list is passed as the range, so entries can
                // be added without a change here.
                for (int i : QTool::RangeIntMore(static_cast<int>(listInfo.size()), n, nullptr))
                    _Actor->FindConCardById(listInfo[static_cast<size_t>(i)], free, h, s);
            } else {
                // The type and "not this type" kinds share this call, so v goes along to tell them
                // apart.
                for (int i = 0; i < n; ++i) _Actor->FindOneCardByType(curPowerInfo->VariValue, eCardSpeicalType::NoUse, h, v);
            }
            break;
        case eVariType::CardId:
            for (int i = 0; i < n; ++i) _Actor->FindConCardById(curPowerInfo->VariValue, free, h, s);
            break;
        default:
            for (int i = 0; i < n; ++i) _Actor->FindOneCardRange(h, s, eCardSpeicalType::NoUse);
            break;
    }
}

std::string DealCardPower69::getRealDescInfo() {
    std::string s = Base(*this) + Who(*this, true);
    const int value = VariValue(*this);
    const int n = GetNumInt();
    switch (Vari(*this)) {
        case eVariType::CardId:
            s += T("获得武学") + ":" + HlRaw(CardName(value));
            if (n > 1) s += "x" + std::to_string(n);
            break;
        case eVariType::CardType: s += T("发现") + Num(*this) + T("张") + HlRaw(TypeName(value)); break;
        case eVariType::UnlessCardType: s += T("发现") + Num(*this) + T("张") + HlRaw(T("非") + TypeName(value)); break;
        default: break;
    }
    return s + T("并使其变为0费");
}

// ---------------------------------------------------------------- 70 fusion by drawing

std::vector<CardPtr> DealCardPower70::GetValidCardList(BattleActorCtr* _Actor) {
    std::vector<CardPtr> out;
    if (!_Actor) return out;
    // The same choice as the default case of fusion 63: hand cards of kWaiGongType, without the
    // played card and without kSummonNotFused.
    for (const auto& c : _Actor->GetListHandUnLessCard(cardInfo))
        if (c && c->GetCardType() == kWaiGongType && c->Tid != kSummonNotFused) out.push_back(c);
    return out;
}

void DealCardPower70::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    CardModel* card = RunCardOf(cardInfo);
    if (!_Actor || !curPowerInfo) return;
    const int n = BoundRepeats(GetNumInt(), 70, cardInfo ? cardInfo->GetTid() : 0);
    std::vector<CardPtr> taken;
    switch (Vari(*this)) {
        // The draw returns the cards taken, which are exactly the ones fused below. Kinds other
        // than type and card id leave before anything is drawn.
        case eVariType::CardType: taken = _Actor->AddHandCardModelByType(curPowerInfo->VariValue, n, eCardPoolType::Pool); break;
        case eVariType::CardId: taken = _Actor->AddHandCardModelById(curPowerInfo->VariValue, n, eCardPoolType::Pool); break;
        default: return;
    }
    // The draw has already happened at this point, so without a battle card the power ends as a
    // plain draw.
    if (taken.empty() || !card) return;
    // The card's powers are cleared before those of the drawn cards are added, in the order they
    // were drawn. Unlike Fuse, this puts no earlier effects back and removes no cards from the
    // hand.
    card->RemovePowers();
    card->RemovePowerEx(63);
    for (const auto& c : taken) {
        if (!c) continue;
        if (const auto powers = c->GetPowers())
            for (const auto& p : *powers) card->AddPower(p, true);
    }
    if (auto copy = CardLoadMng::Instance().CopyOneCard(*card, true)) EffectBattleFlow().PlayCard(*_Actor, copy);
}

std::string DealCardPower70::getRealDescInfo() {
    std::string s = Base(*this) + Who(*this, true) + T("抽") + Num(*this);
    const int value = VariValue(*this);
    switch (Vari(*this)) {
        case eVariType::CardType: s += T("张") + HlRaw(TypeName(value)); break;
        case eVariType::CardId: s += T("张") + HlRaw(CardName(value)); break;
        default: s += T("张牌"); break;
    }
    return s + Hl("融合");
}

std::string DealCardPower70::GetRealInfo() { return DealCardPower63::GetRealInfo(); }
std::string DealCardPower70::GetExplainInfo(const std::string& _PreInfo) { return WithKeyword(*this, _PreInfo, GetRealInfo()); }

// ---------------------------------------------------------------- 71 legendary discoveries

void DealCardPower71::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !curPowerInfo) return;
    const bool h = cardInfo && cardInfo->GetHaveLevel();
    const int n = BoundRepeats(GetNumInt(), 71, cardInfo ? cardInfo->GetTid() : 0);
    // The kind and its value go along with the orange quality, so one call serves all kinds of
    // this power.
    for (int i = 0; i < n; ++i)
        _Actor->FindOneCardByQua(eThreeQuationType::Orange, h, Vari(*this), curPowerInfo->VariValue);
}

std::string DealCardPower71::getRealDescInfo() {
    return Base(*this) + Who(*this, true) + T("发现") + Num(*this) + T("张") + Hl("传说");
}

// ---------------------------------------------------------------- 72 max HP

void DealCardPower72::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    // The result model is built around _Actor to find the side that _Type means, which may not be
    // _Actor itself.
    const DealPowerResultModel named(_Actor);
    BattleActorCtr* side = named.GetActorCtr(_Type);
    if (!side) return;
    // The value returned by addMaxHp is reported, not the number asked for, so the result shows
    // what the call says it changed.
    const int change = side->addMaxHp(GetNumInt());
    if (ReturnResultModel) ReturnResultModel->OpInfo(_Type, eBattleResoultType::Hp, change);
}

std::string DealCardPower72::getRealDescInfo() {
    // Counts below 1 are worded as a loss: -5 reads as a decrease, and so does 0.
    return Base(*this) + Who(*this, true) + (GetNumInt() < 1 ? T("减少") : T("增加")) + Num(*this) + T("气血上限");
}

// ---------------------------------------------------------------- 73 copies into the draw pile

void DealCardPower73::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !curPowerInfo) return;
    // The hand is copied and the played card left out, so the loops keep a stable list while
    // copies are made.
    const std::vector<CardPtr> hand = _Actor->GetListHandUnLessCard(cardInfo);
    int k = GetNumInt();
    auto copyIn = [&](const CardPtr& c) {
        const auto* run = RunCardOf(c.get());
        if (!run) return;
        // The second argument is false here, where the copies played at once by 62, 63 and 70 pass
        // true. A card that is no battle card, or whose copy fails, is skipped.
        if (auto copy = CardLoadMng::Instance().CopyOneCard(*run, false)) _Actor->moveCardToPool(copy);
    };
    switch (Vari(*this)) {
        case eVariType::CardType:
            // Here k counts cards: the first k matching cards get one copy each. With k = 2 and
            // three matches, the third is not copied.
            for (const auto& c : hand) {
                if (k < 1) break;
                if (!c || !c->IsBelongType(curPowerInfo->VariValue)) continue;
                copyIn(c);
                --k;
            }
            break;
        case eVariType::CardId:
            // Here k counts copies: the first card with the id is copied k times and the break
            // ignores further ones. With k = 3 and two such cards in the hand, three copies of the
            // first are made.
            for (const auto& c : hand) {
                if (!c || c->Tid != curPowerInfo->VariValue) continue;
                for (int i = 0; i < k; ++i) copyIn(c);
                break;
            }
            break;
        default:
            for (int i : QTool::RangeIntMore(static_cast<int>(hand.size()), k, nullptr))
                if (i >= 0 && i < static_cast<int>(hand.size())) copyIn(hand[static_cast<size_t>(i)]);
            break;
    }
    // Updated once after all copies are in, also when none was made.
    BattleScreen().UpdatePoolCount();
}

std::string DealCardPower73::getRealDescInfo() {
    const int value = VariValue(*this);
    const eVariType v = Vari(*this);
    // Rule 43 with a card type is worded as copying all cards of that type, so no number is shown.
    if (v == eVariType::CardType && RuleOf(*this) == 43)
        return Base(*this) + T("将手牌中全部") + HlRaw(TypeName(value)) + "复制到牌库中";
    std::string s = Base(*this) + Who(*this, true) + T("复制") + Num(*this);
    switch (v) {
        case eVariType::CardType: return s + T("张") + HlRaw(TypeName(value)) + "进牌库";
        case eVariType::CardId: return s + T("张") + HlRaw(CardName(value)) + "进牌库";
        default: return s + T("张牌进牌库");
    }
}

}  // namespace Velmora
