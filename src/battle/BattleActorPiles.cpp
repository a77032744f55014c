// Piles and hand of a side: draws, found cards, the hand limit, reshuffles, discards and removals.
#include <algorithm>
#include <iterator>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/CoreText.h"
#include "core/InlineList.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "templates/TplCardFormation.h"

namespace Velmora {

namespace {
bool Marked(const CardPtr& c, eCardSpeicalType m) { return c && c->HaveBattleSpeicalEffect(m); }

// Whether a card of the draw pile goes to the hand for the effect: its own power, or its summon's. Asked
// for every card of the pile at each reshuffle, so it is built into the walks.
[[gnu::always_inline]] inline bool TakenByEffect(const JsonCardModel& c, int effect) {
    if (c.HaveBattleEffect(effect)) return true;
    if (c.GetCardType() != static_cast<int>(eCardType::ZhaoHuan)) return false;
    const auto summon = TplCardSummon::GetTpl(c.Tid);
    return summon && summon->HaveBattleEffect(effect, c.GetHaveLevel() ? 1 : 0);
}
}  // namespace

// ---- pile moves ----

void BattleActorCtr::MoveCardToPool(eCardPoolType pile, const CardPtr& card, bool clear) {
    if (!model || !card) return;
    if (pile == eCardPoolType::Pool && clear) card->ClearExtraInfo();
    model->EnqueueCard(pile, card);
}

void BattleActorCtr::MoveCardToPoolOnTop(eCardPoolType pile, const CardPtr& card, bool clear) {
    if (!model || !card) return;
    if (pile == eCardPoolType::Pool && clear) card->ClearExtraInfo();
    CardPile& p = model->GetPoolCard(pile);
    if (std::find(p.begin(), p.end(), card) != p.end()) return;
    if (pile == eCardPoolType::Giveup && Marked(card, eCardSpeicalType::BoningUp)) return;
    model->EnqueueCardOnFirst(pile, card);
}

void BattleActorCtr::AddCardsOnModel(eCardPoolType pile, const CardPtr& card, bool isFirst, bool clear) {
    if (isFirst)
        MoveCardToPoolOnTop(pile, card, clear);
    else
        MoveCardToPool(pile, card, clear);
}

void BattleActorCtr::RemovePoolCard(eCardPoolType pile, CardPtr card) {
    if (!model) return;
    CardPile& p = model->GetPoolCard(pile);
    p.erase(std::remove(p.begin(), p.end(), card), p.end());
}

void BattleActorCtr::AddTrapCard(const CardPtr& card, TriggerInfoList* triggers) {
    (void)triggers;
    if (!model || !card) return;
    card->OpBattlingSpeicalEffect(eCardSpeicalType::NeedRemove, false);
    model->EnqueueCardRange(eCardPoolType::Pool, card);
    BattleView().AddTrapAnim(true, card);
}

int BattleActorCtr::CardFromTo(eCardPoolType from, eCardPoolType to, bool random, int count) {
    if (!model) return 0;
    CardPile& src = model->GetPoolCard(from);
    int n = 0;
    // The next card of the source that moves, cleared (a second clear on the way in changes nothing);
    // null for one that is dropped.
    const auto take = [&]() {
        CardPtr c = std::move(src.front());
        src.pop_front();
        ++n;
        if (!c || Marked(c, eCardSpeicalType::BoningUp) || Marked(c, eCardSpeicalType::NeedRemove)) return CardPtr{};
        c->ClearExtraInfo();
        return c;
    };
    const auto more = [&]() { return !src.empty() && (count <= 0 || n < count); };
    int moved = 0;
    if (!random && from != to) {
        // Nothing runs between taking the cards and putting them in, and the two piles are apart: each card
        // goes straight across.
        if (count <= 0 && (to == eCardPoolType::Pool || to == eCardPoolType::Giveup)) {
            CardPile& dst = model->GetPoolCard(to);
            if (dst.empty()) {
                // Into an empty pile that ends as the source in order, each card cleared, without the dropped
                // cards or repeats: the source is packed so in place and its cards moved over at once.
                const auto first = src.begin();
                auto out = first;
                for (auto it = first; it != src.end(); ++it) {
                    CardPtr& c = *it;
                    if (!c || Marked(c, eCardSpeicalType::BoningUp) || Marked(c, eCardSpeicalType::NeedRemove)) {
                        c.reset();
                        continue;
                    }
                    c->ClearExtraInfo();
                    const JsonCardModel* card = c.get();
                    if (std::any_of(first, out, [card](const CardPtr& k) { return k.get() == card; })) {
                        c.reset();
                        continue;
                    }
                    if (out != it) *out = std::move(c);
                    ++out;
                }
                dst.append(std::make_move_iterator(first), std::make_move_iterator(out));
                moved = static_cast<int>(out - first);
                src.clear();
                return moved;
            }
        }
        while (more())
            if (CardPtr c = take(); c && model->EnqueueTaken(to, std::move(c))) ++moved;
        return moved;
    }
    std::vector<CardPtr> taken;
    taken.reserve(src.size());
    while (more())
        if (CardPtr c = take()) taken.push_back(std::move(c));
    if (random) QTool::RandomSortInPlace(taken);
    for (CardPtr& c : taken)
        if (model->EnqueueTaken(to, std::move(c))) ++moved;
    return moved;
}

int BattleActorCtr::CopyCardFromTo(eCardPoolType from, eCardPoolType to, int count) {
    if (!model) return 0;
    std::vector<CardPtr> copies;
    int n = 0;
    for (const CardPtr& c : model->GetPoolCard(from)) {
        if (count > 0 && n >= count) break;
        ++n;
        auto* run = RunCardOf(c.get());
        if (!run) continue;
        auto copy = CardLoadMng::Instance().CopyOneCard(*run, false);
        if (!copy) continue;
        copy->ClearExtraInfo();
        copies.push_back(copy);
    }
    for (const auto& c : copies) model->GetPoolCard(to).push_back(c);
    return static_cast<int>(copies.size());
}

// ---- hand entry ----

CardPtr BattleActorCtr::AddHandConCard(CardPtr card, eGetCardState state) {
    if (EnterHand(card, state)) return card;
    return nullptr;
}

bool BattleActorCtr::EnterHand(const CardPtr& card, eGetCardState state) {
    if (!card || !model) return false;
    auto& view = BattleView();
    if (state != eGetCardState::LianXie && static_cast<int>(model->ListHand.size()) >= BattleActorModel::MaxHandCard) {
        RemoveHeldHandCard(card, true, 0);
        if (!Marked(card, eCardSpeicalType::BoningUp)) MoveCardToPool(eCardPoolType::Giveup, card, true);
        // Asked when first shown instead of at every side's construction (a block per side): the text
        // provider is installed once at start-up and its region is the build configuration's, read then,
        // so the text is the one the construction would have got.
        if (strLimitInfo.empty()) strLimitInfo = CoreText::GetText("手牌数量达到上限");
        view.ShowNoRepeat(strLimitInfo);
        return true;
    }
    model->AddHandCard(card);
    if (HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) return false;
    view.AddCardAnim(*this, *card);
    if (state == eGetCardState::AddCard || state == eGetCardState::LianXie) {
        ++drawCardNum;
        TriggerSelf(eTimingType::AddHandCard, HookPayload(card));
    } else if (state == eGetCardState::FindCard) {
        TriggerSelf(eTimingType::FindOneCard, HookPayload(card));
    }
    if (Marked(card, eCardSpeicalType::EnterQiPaiDui)) {
        RemoveHeldHandCard(card, true, 1);
        MoveCardToPool(eCardPoolType::Giveup, card, true);
    }
    view.UpdateCardNumInfo();
    return true;
}

CardPtr BattleActorCtr::AddHandCard(bool trigger, eCardPoolType pool) {
    CardPtr card;
    if (DrawIntoHand(card, trigger, pool)) return card;
    return nullptr;
}

bool BattleActorCtr::DrawIntoHand(CardPtr& card, bool trigger, eCardPoolType pool) {
    if (!model) return false;
    if (pool == eCardPoolType::Pool) CheckPoolZero();
    card = model->DequeueCard(pool);
    return card && card->Tid >= 0 && EnterHand(card, trigger ? eGetCardState::AddCard : eGetCardState::None);
}

std::vector<CardPtr> BattleActorCtr::AddHandCardByCount(int count, bool trigger, eCardPoolType pool) {
    std::vector<CardPtr> out;
    // Room for a hand's worth at once; not the asked count itself, which may come from a card row.
    if (count > 0) out.reserve(static_cast<size_t>(std::min(count, BattleActorModel::MaxHandCard)));
    for (int i = 0; i < count; ++i)
        if (CardPtr c = AddHandCard(trigger, pool)) out.push_back(c);
    return out;
}

void BattleActorCtr::DrawHandCards(int count, bool trigger, eCardPoolType pool) {
    // The drawn card is let go at the end of each draw, as the answered one was.
    for (int i = 0; i < count; ++i) {
        CardPtr card;
        (void)DrawIntoHand(card, trigger, pool);
    }
}

void BattleActorCtr::AddHandCardAddGuide(int count) {
    const std::vector<int>* ids = GuideUpdate();
    if (ids && !ids->empty()) {
        FindHandCardByIds(*ids, false);
        return;
    }
    DrawHandCards(count, false, eCardPoolType::Pool);
}

void BattleActorCtr::AddHandCardByEffect(int effect) { TakeHandCardsByEffect(effect, false); }

void BattleActorCtr::TakeHandCardsByEffect(int effect, bool pileCleared) {
    if (!model) return;
    CardPile& pile = model->GetPoolCard(eCardPoolType::Pool);
    // Most piles hold no such card. Then nothing runs while the cards would go out and back in, and the
    // pile ends as that walk leaves it: in its order, each card cleared, without empty slots or repeats.
    // A plain loop so the card's question is built in: in pile order up to the first card that goes, the
    // cards asked as a search asks them.
    bool anyTaken = false;
    for (const CardPtr& c : pile)
        if (c && TakenByEffect(*c, effect)) {
            anyTaken = true;
            break;
        }
    if (!anyTaken) {
        if (pileCleared) return;
        pile.DropEmptyAndRepeats();
        for (const CardPtr& c : pile) c->ClearExtraInfo();
        return;
    }
    // The pile is walked from a copy; a usual pile fits in the copy's in-place room.
    InlineList<CardPtr, 16> all;
    all.assign(pile.begin(), pile.end());
    pile.clear();
    for (const CardPtr& c : all) {
        if (!c) continue;
        if (TakenByEffect(*c, effect))
            AddHandConCard(c, eGetCardState::None);
        else
            MoveCardToPool(eCardPoolType::Pool, c, true);
    }
}

std::vector<CardPtr> BattleActorCtr::AddHandCardByType(int type, int count, eCardPoolType pool) {
    std::vector<CardPtr> out;
    if (!model || count < 1) return out;
    if (type != 0 && HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return out;
    for (int i = 0; i < count; ++i) {
        CardPtr c = model->GetOneHandCardByType(type, pool);
        if (!c && pool == eCardPoolType::Pool) {
            MoveCardFromGiveUpToPool();
            c = model->GetOneHandCardByType(type, pool);
        }
        if (!c) continue;
        AddHandConCard(c, eGetCardState::AddCard);
        out.push_back(c);
    }
    return out;
}

std::vector<CardPtr> BattleActorCtr::AddHandCardById(int id, int count, eCardPoolType pool, eGetCardState state) {
    std::vector<CardPtr> out;
    if (!model) return out;
    for (int i = 0; i < count; ++i) {
        CardPtr c = id >= 1 ? model->GetOneHandCardById(id, pool) : model->GetOneHandCardExceptId(-id, pool);
        if (!c) continue;
        AddHandConCard(c, state);
        out.push_back(c);
    }
    return out;
}

std::vector<CardPtr> BattleActorCtr::AddHandCardModelByType(int type, int count, eCardPoolType pool) {
    std::vector<CardPtr> out;
    if (!model || count < 1) return out;
    if (type != 0 && HaveSpecialEffect(eBattleSpecialType::IsRemoveType)) return out;
    for (int i = 0; i < count; ++i) {
        CardPtr c = model->GetOneHandCardByType(type, pool);
        if (!c && pool == eCardPoolType::Pool) {
            MoveCardFromGiveUpToPool();
            c = model->GetOneHandCardByType(type, pool);
        }
        if (c) out.push_back(c);
    }
    return out;
}

std::vector<CardPtr> BattleActorCtr::AddHandCardModelById(int id, int count, eCardPoolType pool) {
    std::vector<CardPtr> out;
    if (!model) return out;
    for (int i = 0; i < count; ++i) {
        CardPtr c = id >= 1 ? model->GetOneHandCardById(id, pool) : model->GetOneHandCardExceptId(-id, pool);
        if (c) out.push_back(c);
    }
    return out;
}

int BattleActorCtr::GetExtraCardNum() {
    return QTool::FloatFloor(GetBuffNowValue(12, 1)) - QTool::FloatFloor(GetBuffNowValue(13, 1));
}

void BattleActorCtr::CheckPoolZero() {
    if (!model) return;
    if (model->GetPoolCardCount(eCardPoolType::Pool) == 0 && model->GetPoolCardCount(eCardPoolType::Giveup) != 0)
        MoveCardFromGiveUpToPool();
}

void BattleActorCtr::MoveCardFromGiveUpToPool() {
    if (!model) return;
    Engine::Log::Info("开始洗牌");
    auto& hooks = BattleHooks();
    if (hooks.havePeakBless(1022)) {
        ++mapAffixShuffleCount;
        if (static_cast<float>(mapAffixShuffleCount) > hooks.getPeakBlessValue(1022)) return;
    } else if (hooks.HaveMapAffixValue(30)) {
        ++mapAffixShuffleCount;
        if (mapAffixShuffleCount > static_cast<int>(hooks.GetMapAffixValue(30))) return;
    }
    const bool random = GetNeedShuffle();
    if (random && model->GetPoolCardCount(eCardPoolType::Giveup) > 0) {
        TriggerSelf(eTimingType::Shuffle);
        if (ended_ || !model) return;
        ShuffleSpecialDeal();
    }
    const bool poolWasEmpty = model->GetPoolCardCount(eCardPoolType::Pool) == 0;
    CardFromTo(eCardPoolType::Giveup, eCardPoolType::Pool, random, -1);
    TakeHandCardsByEffect(static_cast<int>(eCardSpecialPower::HuiFan), poolWasEmpty);
}

// ---- found cards ----

namespace {
void Upgrade(JsonCardModel& c, bool haveLevel, int star) {
    if (haveLevel) c.SetHaveLevel(true);
    if (star > 0) c.SetStarAndAwakenLv(star, 0);
}
}  // namespace

CardPtr BattleActorCtr::FindConCardById(int id, eCardSpeicalType mark, bool haveLevel, int star) {
    return FindConCardById(id, std::vector<eCardSpeicalType>{mark}, haveLevel, star);
}

CardPtr BattleActorCtr::FindConCardById(int id, const std::vector<eCardSpeicalType>& marks, bool haveLevel, int star) {
    if (id < 0) return nullptr;
    CardPtr card = CardLoadMng::Instance().SpawnCard(id);
    if (!card) return nullptr;
    Upgrade(*card, haveLevel, star);
    for (auto m : marks)
        if (m != eCardSpeicalType::None) card->OpBattlingSpeicalEffect(m, false);
    return AddHandConCard(card, eGetCardState::FindCard);
}

CardPtr BattleActorCtr::FindConCardByIdMoreSpecial(int id, const std::vector<eCardSpeicalType>& marks, bool haveLevel) {
    if (id == -1) return nullptr;
    return FindConCardById(id, marks, haveLevel, 0);
}

namespace {
// A card of the cache made temporary, with an extra mark (None: none), upgraded when asked.
CardPtr MakeFound(int id, eCardSpeicalType mark, bool haveLevel, int star) {
    // The draws answer -1 or 0 for none.
    if (id <= 0) return nullptr;
    CardPtr card = CardLoadMng::Instance().SpawnCard(id);
    if (!card) return nullptr;
    Upgrade(*card, haveLevel, star);
    card->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
    if (mark != eCardSpeicalType::None) card->OpBattlingSpeicalEffect(mark, false);
    return card;
}
}  // namespace

CardPtr BattleActorCtr::FindOneCardByType(int type, eCardSpeicalType mark, bool haveLevel, eVariType variType) {
    const int id = CardLoadMng::Instance().SpawnCardRangeByType(false, nullptr, type, 0, variType);
    CardPtr card = MakeFound(id, mark, haveLevel, 0);
    return card ? AddHandConCard(card, eGetCardState::FindCard) : nullptr;
}

CardPtr BattleActorCtr::FindOneCardByQua(eThreeQuationType quality, bool haveLevel, eVariType variType, int value) {
    const int id = CardLoadMng::Instance().SpawnCardRangeByQua(quality, variType, value);
    CardPtr card = MakeFound(id, eCardSpeicalType::None, haveLevel, 0);
    return card ? AddHandConCard(card, eGetCardState::FindCard) : nullptr;
}

CardPtr BattleActorCtr::FindOneCardRange(bool haveLevel, int star, eCardSpeicalType mark) {
    const int id = CardLoadMng::Instance().SpawnCardRangeByType(false, nullptr, 0, 0, eVariType::CardType);
    CardPtr card = MakeFound(id, mark, haveLevel, star);
    return card ? AddHandConCard(card, eGetCardState::FindCard) : nullptr;
}

std::vector<CardPtr> BattleActorCtr::FindHandCardByIds(const std::vector<int>& ids, bool temporary) {
    std::vector<CardPtr> out;
    for (int id : ids) {
        if (id < 0) {
            out.push_back(nullptr);
            continue;
        }
        CardPtr card = CardLoadMng::Instance().SpawnCard(id);
        if (card && temporary) card->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
        out.push_back(card ? AddHandConCard(card, eGetCardState::FindCard) : nullptr);
    }
    return out;
}

std::vector<CardPtr> BattleActorCtr::FindHandCardById(int id, int count) {
    return FindHandCardByIds(std::vector<int>(static_cast<size_t>(std::max(count, 0)), id), true);
}

// ---- discards and removals ----

void BattleActorCtr::GiveUpCard(int count) {
    for (int i = 0; i < count; ++i) {
        CardPtr c = model ? model->GetHandCardRange() : nullptr;
        if (!c) {
            Engine::Log::Error("手牌中没有牌，无法丢弃");
            continue;
        }
        GiveUpCard(c, true, true);
    }
}

void BattleActorCtr::GiveUpCard(CardPtr card, bool withHook, bool withAnimation) {
    if (!card || card->isPlaying) return;
    DealCardRevolt(card);
    if (withHook) TriggerSelf(eTimingType::GiveupCard, HookPayload(card));
    RemoveHeldHandCard(card, withAnimation, 1);
    if (!Marked(card, eCardSpeicalType::BoningUp) && !Marked(card, eCardSpeicalType::NeedRemove)) {
        if (card->HaveBattleEffect(eCardSpecialPower::XunHuan))
            MoveCardToPoolOnTop(eCardPoolType::Pool, card, true);
        else
            MoveCardToPool(eCardPoolType::Giveup, card, true);
    }
    BattleView().UpdateCardNumInfo();
    ++roundDiscardNum;
    ++battleDiscardNum;
}

// Next to its one caller so the walk is built into the removal: the first real card (not an empty slot or a
// placeholder) answers.
bool BattleActorCtr::HaveRealHandCard() const {
    if (!model) return false;
    for (const CardPtr& c : model->ListHand)
        if (c && c->Tid > 0) return true;
    return false;
}

// The caller's card may be a reference into the hand itself, which the removal shifts: it is held here.
void BattleActorCtr::RemoveHandCard(CardPtr card, bool withAnimation, int kind) { RemoveHeldHandCard(card, withAnimation, kind); }

void BattleActorCtr::RemoveHeldHandCard(const CardPtr& card, bool withAnimation, int kind) {
    if (!card) return;
    card->isPlaying = true;
    if (model) {
        auto& hand = model->ListHand;
        const auto it = std::find(hand.begin(), hand.end(), card);
        if (it != hand.end()) hand.erase(it);
    }
    if (withAnimation) BattleView().GiveupCardAnim(*this, *card, kind == 2 || kind == 3);
    if ((kind == 1 || kind == 3) && !HaveRealHandCard()) TriggerSelf(eTimingType::NoHandCard);
    if (kind == 2 || kind == 3) TriggerSelf(eTimingType::RemoveCard, HookPayload(card));
    card->isPlaying = false;
}

void BattleActorCtr::RemoveXuLiHandCard() {
    if (!model) return;
    auto& hand = model->ListHand;
    // Backwards, with the size read again after each removal (a hook may change the hand).
    for (size_t i = hand.size(); i-- > 0;) {
        if (i >= hand.size()) continue;
        // Asked in place; only a card that goes is held, since its removal shifts the hand.
        const CardPtr& at = hand[i];
        if (!at || at->GetCardType() != static_cast<int>(eCardType::XuLi)) continue;
        const CardPtr c = at;
        RemoveHeldHandCard(c, true, 3);
    }
}

void BattleActorCtr::EndRoundSaveHand(const CardPtr& card) {
    if (card && std::find(listSave.begin(), listSave.end(), card) == listSave.end()) listSave.push_back(card);
}

void BattleActorCtr::IceCard(int count) {
    if (!model) return;
    std::vector<CardPtr> candidates;
    for (const auto& c : model->ListHand)
        if (c && !Marked(c, eCardSpeicalType::Ice)) candidates.push_back(c);
    const int n = std::min(count, static_cast<int>(candidates.size()));
    if (n < 1) return;
    for (int index : QTool::RangeIntMore(static_cast<int>(candidates.size()), n))
        if (index >= 0 && index < static_cast<int>(candidates.size())) candidates[static_cast<size_t>(index)]->IceInfo();
    TriggerSelf(eTimingType::IceCard, HookPayload(n));
}

}  // namespace Velmora
