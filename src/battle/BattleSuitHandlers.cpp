// The behaviour of every suit id: which timing points it answers, its condition, its effect and when it
// shows. Effects act on the player's side (the suit's GetCur) and pass the suit's chain on.
#include "battle/BattleSuitHandlers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "battle/BACTriggerCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/buffs/BuffModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectQueries.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/QTool.h"
#include "templates/TplBuff.h"

namespace Velmora {

namespace {

// Buff template ids and buff types the suits use.
constexpr int kDodge = 100, kDoublePlaye = 300, kNoDamge = 800, kDrug = 900, kFire = 1000, kIce = 1100;
// These types are compared with GetBuffType or passed to RemoveBuff, while the template ids above
// go to AddBuffPower. The two number ranges must not be mixed: kDrug is 900 but kDrugType is 9.
constexpr int kDrugType = 9, kFireType = 10, kIceType = 11;
constexpr int kTrapType = static_cast<int>(eCardType::XianJin);

// ---- small helpers ----

int Ceil(float v) { return static_cast<int>(std::ceil(v)); }
// Suit 5 rounds its armour down with this, while the other shares of damage or HP in the table
// round up: 2.5 gives 2 here and 3 with Ceil.
int Floor(float v) { return static_cast<int>(std::floor(v)); }

const AttackInfo* Hit(SuitCall& c) { return Hook::AsAttack(c.info); }
// A payload that is not an attack counts as 0 damage, so conditions asking for at least 1 refuse
// it.
int Damage(SuitCall& c) {
    const AttackInfo* a = Hit(c);
    return a ? a->damage : 0;
}
// The card of the timing point as a battle copy, or none.
CardModel* RunCard(SuitCall& c) { return PayloadRunCard(c.info); }
// Accepts both card forms a payload can hold and returns a shared owner, which suit 57 needs
// because it puts the card into another pile. RunCard gives only a raw pointer.
CardPtr CardOf(SuitCall& c) {
    if (const auto* j = std::get_if<std::shared_ptr<JsonCardModel>>(&c.info)) return *j;
    if (const auto* r = std::get_if<std::shared_ptr<CardModel>>(&c.info)) return *r;
    return nullptr;
}
Buff* NewBuff(SuitCall& c) { return Hook::AsBuff(c.info); }
bool NewBuffIs(SuitCall& c, int type) {
    Buff* b = NewBuff(c);
    return b && b->GetBuffType() == type;
}
bool Marked(const JsonCardModel* card, eCardSpeicalType mark) { return card && card->HaveBattleSpeicalEffect(mark); }

BattleActorCtr* Target(SuitCall& c) { return DreamBattleMng::Instance().GetAnotherCtr(&c.side); }
// Read this while the handler runs: once Trigger leaves, the field points to the outer call's
// chain again.
TriggerInfoList* Chain(SuitCall& c) { return c.suit.triggerInfos; }

void Draw(SuitCall& c, int n) { c.side.AddHandCardByCount(n, true, eCardPoolType::Pool); }
void Armour(SuitCall& c, int n, bool refresh) {
    c.side.AddExtraHp(n, true, Chain(c));
    if (refresh) c.suit.UpdateLeftUI();
}
// The chain is a parameter here, unlike in Armour, because suit 15 heals with none.
void Heal(SuitCall& c, int n, TriggerInfoList* chain) { c.side.AddCurHp(n, true, true, chain); }
void GiveBuff(SuitCall& c, int buffId, BattleActorCtr* on, int n) {
    // A null target is skipped, so callers can pass Target(c) or an entry of the enemy list
    // without testing it.
    if (on) BuffTool::AddBuffPower(buffId, on, n, Chain(c));
}
void Flag(SuitCall& c, eBattleSpecialType flag) { c.side.OpSpecialEffect(flag, 0, false); }
void FoundCards(SuitCall& c, int n) {
    for (int i = 0; i < n; ++i) c.side.FindOneCardRange(false, 0, eCardSpeicalType::None);
}
// A side without a model counts as not having lost half, so suits 38 and 40 stay quiet.
bool HalfHpLost(SuitCall& c) { return c.side.Model() && c.side.Model()->CurHpLesstham(0.5f); }
// Distinct random picks of up to n cards.
std::vector<CardPtr> Pick(const std::vector<CardPtr>& from, int n) {
    std::vector<CardPtr> out;
    const int count = static_cast<int>(from.size());
    // An empty list or a count below 1 ends here, before random indices are asked for. Further
    // down the count is capped by the list, so asking for 5 out of 3 cards requests 3 indices.
    if (count < 1 || n < 1) return out;
    for (int i : QTool::RangeIntMore(count, std::min(count, n)))
        if (i >= 0 && i < count) out.push_back(from[static_cast<size_t>(i)]);
    return out;
}
// Compares template ids, so two copies of one card make it false. Empty entries are skipped, and
// an empty hand or a missing model gives true; Suit69Cond therefore also asks for a card that can
// be picked.
bool HandIsOnlyOne(const BattleActorCtr& side) {
    const auto* m = side.Model();
    if (!m) return true;
    std::vector<int> seen;
    for (const auto& card : m->ListHand) {
        if (!card) continue;
        if (std::find(seen.begin(), seen.end(), card->Tid) != seen.end()) return false;
        seen.push_back(card->Tid);
    }
    return true;
}
// Returns a separate list that shares ownership of the cards, so a loop over it stays valid when
// its body changes the hand.
std::vector<CardPtr> HandCopy(const BattleActorCtr& side) {
    const auto* m = side.Model();
    return m ? std::vector<CardPtr>(m->ListHand.begin(), m->ListHand.end()) : std::vector<CardPtr>{};
}

// ---- effects (each returns whether it did something) ----

bool Always(SuitCall&) { return true; }
bool DamageAtLeastOne(SuitCall& c) { return Damage(c) >= 1; }

// Needs a list of at least two numbers with a second one that is not 0; the first is the base
// amount. With a base of 10 and F at 0.5 it would add 5 armour, and does so only while the side
// has less than 20. A base or a gain below 1 is refused.
bool Suit6Cond(SuitCall& c) {
    const auto* list = std::get_if<std::vector<int>>(&c.info);
    if (!list || list->size() < 2 || (*list)[1] == 0) return false;
    const int a = (*list)[0];
    const int add = Ceil(c.F * static_cast<float>(a));
    return a >= 1 && add >= 1 && c.side.GetExtraHp() < 2 * a;
}
bool Suit6(SuitCall& c) {
    // std::get throws when the payload holds another type, and the index needs a filled list;
    // Suit6Cond has checked both before this runs.
    const int a = std::get<std::vector<int>>(c.info)[0];
    Armour(c, Ceil(c.F * static_cast<float>(a)), true);
    return true;
}

// Refusing cards marked UseMark is what ends the chain of replays: the copy that Suit22 plays
// carries that mark, so the end of its own play is turned away here.
bool Suit22Cond(SuitCall& c) {
    CardModel* card = RunCard(c);
    return card && Marked(card, eCardSpeicalType::BoningUp) && !Marked(card, eCardSpeicalType::UseMark) &&
           !Marked(card, eCardSpeicalType::IsFengKuang);
}
bool Suit22(SuitCall& c) {
    auto copy = CardLoadMng::Instance().CopyOneCard(*RunCard(c), true);
    if (!copy) return false;
    // The mark has to be on the copy before PlayCard, since playing it can bring this suit's
    // PlayCardEnd round again.
    copy->OpBattlingSpeicalEffect(eCardSpeicalType::UseMark, false);
    EffectBattleFlow().PlayCard(c.side, copy);
    return true;
}

bool Suit33(SuitCall& c) {
    const auto hand = c.side.GetHandsCardByTypeUnLess(0, -1, nullptr, true);
    if (!hand) return false;
    // Picks different cards at random, at most V of them and fewer when the hand offers fewer.
    for (const auto& card : Pick(*hand, c.V))
        card->AddPower(CardModel::GetShiBeiEffect(eCardSpecialPower::TouZhi), false);
    return true;
}

// The first template id played at least V times this round, or 0.
int Suit34Id(SuitCall& c) {
    // A copy, because the ids of the special list are appended below and both lists count
    // together.
    std::vector<int> ids = c.side.PlayCards(ePowerArea::Cur, false);
    const auto& special = c.side.PlayCards(ePowerArea::Cur, true);
    ids.insert(ids.end(), special.begin(), special.end());
    // Kept as a list in order of first appearance, not sorted by id, so ties go to the id met
    // first. With V at 2 and the ids 7, 5, 5, 7 both reach 2 and the result is 7.
    std::vector<std::pair<int, int>> counts;
    for (int id : ids) {
        auto it = std::find_if(counts.begin(), counts.end(), [id](const auto& p) { return p.first == id; });
        if (it == counts.end()) counts.emplace_back(id, 1);
        else ++it->second;
    }
    for (const auto& [id, n] : counts)
        if (n >= c.V) return id;
    // 0 stands for no such card, and the condition of suit 34 tests for it.
    return 0;
}

// Works once between two round starts, whichever side starts the round. With V at 3, the first
// card finished once drawCardNum has reached 3 sets the flag, and later cards do nothing until
// suit36Count is cleared. It calls TriggerSuit itself, so that the clearing at RoundStart is
// neither shown nor counted.
bool Suit36(SuitCall& c) {
    if (c.timing == eTimingType::RoundStart) {
        c.suit.suit36Count = 0;
        return false;
    }
    if (c.side.drawCardNum < c.V || c.suit.suit36Count != 0) return false;
    // Set before the show and the flag, so a nested call cannot get past the test above.
    c.suit.suit36Count = 1;
    c.suit.TriggerSuit(36, true);
    Flag(c, eBattleSpecialType::NextNoUse);
    return true;
}

// Shared by suits 37 and 42. A side that has the IsRemoveType effect is refused even when the card
// type fits.
bool SummonCard(SuitCall& c) {
    CardModel* card = RunCard(c);
    return card && card->IsBelongType(static_cast<int>(eCardType::ZhaoHuan)) && !c.suit.HaveIsRemove();
}
bool FormationCard(SuitCall& c) {
    CardModel* card = RunCard(c);
    return card && card->IsBelongType(static_cast<int>(eCardType::ZhenFa)) && !c.suit.HaveIsRemove();
}

bool Suit43(SuitCall& c) {
    BACTriggerCtr* holder = c.side.TriggerCtr();
    if (!holder) return false;
    bool had = false;
    // RemoveBuff stands to the left of the || so that it runs for all three types. The other way
    // round, the first buff removed would short-circuit the rest and leave them in place.
    for (int type : {kDrugType, kFireType, kIceType}) had = holder->RemoveBuff(type, c.V) || had;
    return had;
}

bool Suit51(SuitCall& c) {
    bool kept = false;
    // The cut has to be in the unit the cards are paid in, so for an Mp faction V is multiplied by
    // MpIsApPower.
    const int cut = c.suit.IsMp() ? c.V * JsonCardModel::MpIsApPower : c.V;
    // Walks a copy, because EndRoundSaveHand works on the hand this loop would otherwise be
    // reading.
    for (const auto& card : HandCopy(c.side)) {
        if (!Marked(card.get(), eCardSpeicalType::Ice)) continue;
        c.side.EndRoundSaveHand(card);
        card->SaveCardClearInfo();
        card->OpExtraUse(-cut);
        kept = true;
    }
    // Without an Ice card in hand this is false, and the row's AfterIfDone then leaves the suit
    // unshown and uncounted.
    return kept;
}

bool Suit59(SuitCall& c) {
    const auto picked = Pick(c.side.GetListHandNotPlaying(), c.V);
    for (const auto& card : picked) c.side.RemoveHandCard(card, true, 3);
    // The attack gained follows the cards really picked, not V: with V at 3 and two cards to pick
    // from, it is 2.
    c.suit.OpAtk(static_cast<int>(picked.size()));
    return true;
}

// The second test is needed because an empty hand also passes HandIsOnlyOne, and then there would
// be no card to mark.
bool Suit69Cond(SuitCall& c) { return HandIsOnlyOne(c.side) && !c.side.GetListHandNotPlaying().empty(); }
bool Suit69(SuitCall& c) {
    for (const auto& card : Pick(c.side.GetListHandNotPlaying(), c.V))
        card->OpBattlingSpeicalEffect(eCardSpeicalType::NoUse, false);
    c.suit.UpdateLeftUI();
    return true;
}

bool Suit73(SuitCall& c) {
    // Asks for as much again as the side has now, so 3 becomes 6. The amount is already in the
    // side's own unit, which is why it goes through OpLanConNum; OpLan would multiply it by the
    // suit's value.
    c.suit.OpLanConNum(c.side.GetLan());
    c.suit.TriggerSuit(73, true);
    BattleView().UpdatePowerInfo();
    return true;
}

// Leaves out trap cards and cards for which GetHaveLevel is true. The condition of suit 76 and its
// effect both build this list, so they agree on what can be upgraded.
std::vector<CardPtr> Suit76Candidates(SuitCall& c) {
    std::vector<CardPtr> out;
    for (const auto& card : c.side.GetListHandNotPlaying())
        if (!card->GetHaveLevel() && card->GetCardType() != kTrapType) out.push_back(card);
    return out;
}
bool Suit76(SuitCall& c) {
    const auto cands = Suit76Candidates(c);
    const int pick = QTool::RandomNext(nullptr, 0, static_cast<int>(cands.size()));
    // Covers an empty list, for which no index is valid, as well as a result outside the list.
    if (pick < 0 || pick >= static_cast<int>(cands.size())) return false;
    cands[static_cast<size_t>(pick)]->UpgradeLevel();
    return true;
}

bool Suit82(SuitCall& c) {
    BACTriggerCtr* holder = c.side.TriggerCtr();
    if (!holder) return false;
    // Goes through the holder's formations and calls CutNum once on each.
    for (const auto& z : holder->GetNewAllZhenFa()) z->CutNum();
    return true;
}

constexpr SuitTimingSlot Self(eTimingType t) { return {t, eSuitSource::Self}; }
constexpr SuitTimingSlot Other(eTimingType t) { return {t, eSuitSource::Other}; }
constexpr SuitTimingSlot Either(eTimingType t) { return {t, eSuitSource::Either}; }
constexpr SuitTimingSlot kNone{};

using T = eTimingType;
using S = eSuitShow;
using K = eSuitRowKind;

// clang-format off
const std::array<SuitHandlerRow, 84> kRows{{
    {1, K::Handler, Self(T::RemoveCard), kNone, S::First, nullptr, [](SuitCall& c) { FoundCards(c, c.V); return true; }},
    {2, K::Handler, Self(T::NoHandCard), kNone, S::First, nullptr, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {3, K::Handler, Self(T::GetDamage), kNone, S::First, DamageAtLeastOne, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {4, K::Handler, kNone, kNone, S::None, nullptr, [](SuitCall& c) { Flag(c, eBattleSpecialType::SaveHandCard); return true; }, true},
    {5, K::Handler, Self(T::GetDamage), kNone, S::First, DamageAtLeastOne,
     [](SuitCall& c) { Armour(c, Floor(c.F * static_cast<float>(Damage(c))), true); return true; }},
    {6, K::Handler, Self(T::RoundStart), kNone, S::First, Suit6Cond, Suit6},
    {7, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr,
     [](SuitCall&) { BattleScreen().PlayerStartSelectCard(eSelectCardType::GiveUpAndAdd, 0); return true; }},
    {8, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { GiveBuff(c, kDoublePlaye, &c.side, c.V); return true; }},
    {9, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {10, K::Handler, Self(T::BattleWin), kNone, S::First, nullptr,
     [](SuitCall& c) { Heal(c, Ceil(c.F * static_cast<float>(c.side.GetMaxHp())), Chain(c)); return true; }},
    {11, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) {
         // Works on a copy of the list, so enemies that join or leave while the buffs are handed
         // out do not disturb the loop.
         const SideList enemies = DreamBattleMng::Instance().Right();
         for (const auto& e : enemies) GiveBuff(c, kFire, e.get(), c.V);
         return true;
     }},
    {12, K::Handler, Self(T::GiveupCard), kNone, S::First, nullptr, [](SuitCall& c) { Armour(c, c.V, true); return true; }},
    {13, K::Handler, Either(T::PlayCardEnd), kNone, S::First,
     [](SuitCall& c) { return EffectQueries::GetPlayCountByType(c.side, ePowerArea::Cur, 0) == c.V; },
     [](SuitCall& c) { Flag(c, eBattleSpecialType::NextNoUse); return true; }},
    {14, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr,
     [](SuitCall& c) { Armour(c, Ceil(c.F * static_cast<float>(c.side.GetMaxHp())), true); return true; }},
    {15, K::Handler, Self(T::PlayDamage), kNone, S::NoRecord,
     [](SuitCall& c) { return Damage(c) >= 1 && Hit(c)->target != eActorType::Self; },
     [](SuitCall& c) { Heal(c, Ceil(c.F * static_cast<float>(Damage(c))), nullptr); return true; }},
    {16, K::Handler, Other(T::GetBuff), kNone, S::First, [](SuitCall& c) { return NewBuffIs(c, kDrugType); },
     [](SuitCall& c) {
         // The condition has checked the buff type only, so the cast may still give null. The
         // stack is raised on the buff that has just arrived instead of sending a new one through
         // AddBuffPower.
         auto* model = dynamic_cast<BuffModel*>(NewBuff(c));
         if (model) model->AddStack(c.V);
         return model != nullptr;
     }},
    {17, K::Handler, Self(T::RoundStart), kNone, S::First, nullptr, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {18, K::Handler, Self(T::RoundEndFont), kNone, S::First, nullptr, [](SuitCall& c) {
         // Attack is gained only when the side's GetListHaneCountNOZero is 0 at its round end.
         if (c.side.GetListHaneCountNOZero() != 0) return false;
         c.suit.OpAtk(c.V);
         return true;
     }},
    {19, K::Empty, kNone, kNone, S::None, nullptr, nullptr},
    {20, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { c.side.FindHandCardById(10, c.V); return true; }},
    {21, K::Empty, kNone, kNone, S::None, nullptr, nullptr},
    {22, K::Handler, Self(T::PlayCardEnd), kNone, S::First, Suit22Cond, Suit22},
    {23, K::Handler, Self(T::RoundStart), kNone, S::First, [](SuitCall& c) { return c.side.GetHandTypeCardCount(kTrapType) > 0; },
     [](SuitCall& c) { GiveBuff(c, kDoublePlaye, &c.side, c.V); return true; }},
    {24, K::Handler, Self(T::PlayDamage), kNone, S::First, [](SuitCall& c) { return Hit(c) != nullptr; },
     [](SuitCall& c) { GiveBuff(c, kDrug, Hit(c)->HurtTarget, c.V); return true; }},
    {25, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { GiveBuff(c, kDodge, &c.side, c.V); return true; }},
    {26, K::Handler, Self(T::Shuffle), kNone, S::First, nullptr, [](SuitCall& c) { c.suit.OpLan(1); return true; }},
    {27, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) {
         // One copy of the chain for all the enemies.
         TriggerInfoList shared = Chain(c) ? *Chain(c) : TriggerInfoList{};
         // The chain copy above starts empty when the suit has none. What one enemy's buff adds to
         // it is seen for the next enemy, while the suit's own chain stays as it was; suit 11
         // passes the suit's own chain instead.
         const SideList enemies = DreamBattleMng::Instance().Right();
         for (const auto& e : enemies)
             if (e) BuffTool::AddBuffPower(kIce, e.get(), c.V, &shared);
         return true;
     }},
    {28, K::Handler, Self(T::RoundEndFont), kNone, S::First, nullptr,
     [](SuitCall& c) { Armour(c, c.V * c.side.GetListHaneCountNOZero(), false); return true; }},
    {29, K::Handler, Other(T::GetBuff), kNone, S::First, [](SuitCall& c) { return NewBuffIs(c, kFireType); },
     [](SuitCall& c) { GiveBuff(c, kIce, Target(c), NewBuff(c)->GetStack(0)); return true; }},
    {30, K::Handler, Self(T::Shuffle), kNone, S::First, nullptr,
     [](SuitCall& c) { Armour(c, c.V * c.side.GetPoolCardCount(eCardPoolType::Giveup), true); return true; }},
    {31, K::NumberHook, kNone, kNone, S::None, nullptr, nullptr},
    {32, K::Handler, Other(T::GetBuff), kNone, S::First, [](SuitCall& c) { return NewBuffIs(c, kIceType); },
     [](SuitCall& c) { GiveBuff(c, kFire, Target(c), NewBuff(c)->GetStack(0)); return true; }},
    {33, K::Handler, Self(T::RoundStart), kNone, S::After, nullptr, Suit33},
    {34, K::Handler, Self(T::PlayCardEnd), kNone, S::First, [](SuitCall& c) { return Suit34Id(c) != 0; },
     [](SuitCall& c) { c.side.FindHandCardById(Suit34Id(c), c.V); return true; }},
    {35, K::Handler, Self(T::PlayCardEnd), kNone, S::First, [](SuitCall& c) { return RunCard(c) && RunCard(c)->HaveNumType(34); },
     [](SuitCall& c) { RunCard(c)->PlayCard(false, 1); return true; }},
    {36, K::Handler, Either(T::PlayCardEnd), Either(T::RoundStart), S::Own, nullptr, Suit36},
    {37, K::Handler, Self(T::PlayCardStart), kNone, S::First, SummonCard, [](SuitCall& c) { RunCard(c)->OpZhaoHuanRound(c.V); return true; }},
    {38, K::Handler, Self(T::RoundStart), kNone, S::First, HalfHpLost, [](SuitCall& c) { c.suit.OpLan(1); return true; }},
    {39, K::Handler, Self(T::GiveupCard), kNone, S::First, nullptr, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {40, K::Handler, Self(T::BattleWin), kNone, S::First, HalfHpLost,
     [](SuitCall& c) { Heal(c, Ceil(c.F * static_cast<float>(c.side.GetMaxHp())), Chain(c)); return true; }},
    {41, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { Flag(c, eBattleSpecialType::NoIce); return true; }},
    {42, K::Handler, Self(T::PlayCardEnd), kNone, S::First, SummonCard, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {43, K::Handler, Self(T::RoundStart), kNone, S::AfterIfDone, nullptr, Suit43},
    {44, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { GiveBuff(c, kNoDamge, &c.side, c.V); return true; }},
    {45, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { Flag(c, eBattleSpecialType::NoFire); return true; }},
    {46, K::Handler, Self(T::FindOneCard), Self(T::AddHandCard), S::First,
     [](SuitCall& c) { return Marked(RunCard(c), eCardSpeicalType::BoningUp); },
     [](SuitCall& c) { RunCard(c)->UpgradeLevel(); return true; }},
    {47, K::Handler, Self(T::PlayCardEnd), kNone, S::AfterIfDone, nullptr,
     [](SuitCall& c) { return c.side.TriggerCtr() && c.side.TriggerCtr()->RemoveBuff(kDrugType, c.V); }},
    {48, K::Handler, Self(T::BattleStart), kNone, S::First, nullptr, [](SuitCall& c) { Flag(c, eBattleSpecialType::NextNoUse); return true; }},
    {49, K::Handler, Self(T::PlayDamage), kNone, S::First, nullptr, [](SuitCall& c) { GiveBuff(c, kIce, Target(c), c.V); return true; }},
    {50, K::Handler, Self(T::RoundStart), kNone, S::First, nullptr, [](SuitCall& c) {
         // The freeze comes before the draw, so the two new cards are not yet in the hand when
         // IceCard runs. Both numbers are fixed here and do not come from the suit's template.
         c.side.IceCard(1);
         Draw(c, 2);
         return true;
     }},
    {51, K::Handler, Self(T::RoundEndFont), kNone, S::AfterIfDone, nullptr, Suit51},
    {52, K::Handler, Self(T::RoundStart), kNone, S::First, nullptr, [](SuitCall& c) {
         c.side.IceCard(1);
         Armour(c, c.V, true);
         return true;
     }},
    {53, K::Handler, Self(T::IceCard), kNone, S::First, [](SuitCall& c) { return Hook::ToInt(c.info) >= 1; },
     [](SuitCall& c) { GiveBuff(c, kDoublePlaye, &c.side, Hook::ToInt(c.info) * c.V); return true; }},
    {54, K::Handler, Self(T::IceCard), kNone, S::First, [](SuitCall& c) { return Hook::ToInt(c.info) >= 1; },
     [](SuitCall& c) {
         // OpLan multiplies by the suit's value, so 2 frozen cards with a value of 3 give 6 Ap.
         c.suit.OpLan(Hook::ToInt(c.info));
         // OpLan does not refresh the side's display, unlike OpAtk and OpDef, so it is done here.
         c.suit.UpdateLeftUI();
         return true;
     }},
    {55, K::Handler, Self(T::PlayDamage), kNone, S::First, nullptr, [](SuitCall& c) { GiveBuff(c, kFire, Target(c), c.V); return true; }},
    {56, K::Handler, Self(T::RemoveCard), kNone, S::First, nullptr, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {57, K::Handler, Self(T::RemoveCard), kNone, S::First,
     [](SuitCall& c) { return CardOf(c) && CardOf(c)->GetCardType() != kTrapType; },
     [](SuitCall& c) { c.side.AddCardsOnModel(eCardPoolType::Giveup, CardOf(c), false, true); return true; }},
    {58, K::Handler, Self(T::RemoveCard), kNone, S::First, nullptr, [](SuitCall& c) {
         // The 1 is a factor and not the gain: OpLan turns it into one time the suit's value.
         c.suit.OpLan(1);
         c.suit.UpdateLeftUI();
         return true;
     }},
    {59, K::Handler, Self(T::RoundStart), kNone, S::First, [](SuitCall& c) { return !c.side.GetListHandNotPlaying().empty(); }, Suit59},
    {60, K::Handler, Self(T::GetDamage), kNone, S::First, DamageAtLeastOne, [](SuitCall& c) { FoundCards(c, c.V); return true; }},
    {61, K::NumberHook, kNone, kNone, S::None, nullptr, nullptr},
    {62, K::NumberHook, kNone, kNone, S::None, nullptr, nullptr},
    {63, K::NumberHook, kNone, kNone, S::None, nullptr, nullptr},
    {64, K::NumberHook, kNone, kNone, S::None, nullptr, nullptr},
    {65, K::Handler, Self(T::AddMp), kNone, S::First, nullptr, [](SuitCall& c) { GiveBuff(c, kDrug, Target(c), c.V); return true; }},
    {66, K::Handler, Self(T::LanZero), kNone, S::First, nullptr, [](SuitCall& c) { c.suit.OpLanConNum(c.V); return true; }},
    {67, K::Handler, Self(T::PlayCardStart), kNone, S::First, FormationCard, [](SuitCall& c) { Draw(c, c.V); return true; }},
    {68, K::Handler, Other(T::GetBuff), kNone, S::First, [](SuitCall& c) { return NewBuffIs(c, kIceType); },
     [](SuitCall& c) { c.suit.OpAtk(1); return true; }},
    {69, K::Handler, Self(T::RoundStart), kNone, S::After, Suit69Cond, Suit69},
    {70, K::Handler, Other(T::GetBuff), kNone, S::First, [](SuitCall& c) { return NewBuffIs(c, kFireType); },
     [](SuitCall& c) { c.suit.OpDef(1); return true; }},
    {71, K::Handler, Self(T::BattleStart), Self(T::RoundEndFont), S::After, nullptr,
     [](SuitCall& c) { c.suit.OpDef(c.timing == T::BattleStart ? 40 : -10); return true; }},
    {72, K::Handler, Self(T::RoundEndFont), kNone, S::After, [](SuitCall& c) { return c.side.GetListHandCount() == 0; },
     [](SuitCall& c) { c.suit.OpDef(1); return true; }},
    {73, K::Handler, Self(T::BattleStart), kNone, S::Own, nullptr, Suit73},
    {74, K::Handler, Self(T::RoundEndFont), kNone, S::After,
     [](SuitCall& c) { return c.side.GetPoolCardCount(eCardPoolType::Giveup) > 0; },
     [](SuitCall& c) { Armour(c, c.side.GetPoolCardCount(eCardPoolType::Giveup), false); return true; }},
    {75, K::Handler, Self(T::BattleStart), kNone, S::After, [](SuitCall& c) { return c.side.GetAllCardsCount() > 0; },
     [](SuitCall& c) { Heal(c, c.side.GetAllCardsCount(), Chain(c)); return true; }},
    {76, K::Handler, Self(T::GetDamage), kNone, S::After, [](SuitCall& c) { return !Suit76Candidates(c).empty(); }, Suit76},
    {77, K::Handler, Self(T::BattleStart), Self(T::RoundEndFont), S::After, nullptr, [](SuitCall& c) {
         // The start asks for 40 attack and each of the side's round ends takes 10 back, so four
         // round ends use it up. The loss goes straight to the side and shows no floating number.
         if (c.timing == T::BattleStart) c.suit.OpAtk(40);
         else c.side.OpAtk(-10);
         return true;
     }},
    {78, K::Handler, Self(T::PlayCardEnd), kNone, S::After,
     [](SuitCall& c) {
         return RunCard(c) && RunCard(c)->GetFaction() == static_cast<int>(eCardFaction::ZhongLi) && !c.suit.HaveIsRemove();
     },
     [](SuitCall& c) {
         // The side's faction is turned into the matching card faction first, because the search
         // goes by card type.
         const int faction = static_cast<int>(QTool::TranFaction(c.side.GetFac()));
         c.side.FindOneCardByType(faction, eCardSpeicalType::None, false, eVariType::CardType);
         return true;
     }},
    {79, K::Handler, Self(T::BattleStart), kNone, S::After, [](SuitCall& c) { return c.side.GetAllCardsCount() > 0; },
     [](SuitCall& c) { Armour(c, c.V * c.side.GetAllCardsCount(), false); return true; }},
    {80, K::Handler, Self(T::RoundStart), kNone, S::After,
     [](SuitCall& c) { return c.side.GetAllCardsCount() >= 30 && c.side.GetListHandCount() < BattleActorModel::MaxHandCard; },
     [](SuitCall& c) { Draw(c, BattleActorModel::MaxHandCard - c.side.GetListHandCount()); return true; }},
    {81, K::Handler, Self(T::PlayCardEnd), kNone, S::First,
     [](SuitCall& c) {
         // This row only shows the suit's name and counts it. Its effect, Always, changes nothing
         // but has to be there, since RunSuitHandler leaves a row without an effect before it
         // comes to the show.
         CardModel* card = RunCard(c);
         return card && (card->GetSubType() == static_cast<int>(eCardSubType::AnQi) || Marked(card, eCardSpeicalType::IsAllType));
     },
     Always},
    {82, K::Handler, Self(T::ZhenfaActive), kNone, S::After, nullptr, Suit82},
    {83, K::Handler, Self(T::LianXieActive), kNone, S::First, nullptr,
     [](SuitCall& c) { c.side.AddExtraHp(c.V, true, nullptr); return true; }},
    {84, K::Handler, Self(T::DealTriggerCondition), kNone, S::First,
     [](SuitCall& c) { return Hook::ToInt(c.info) == static_cast<int>(eTriggerCondition::Carom); },
     [](SuitCall& c) { GiveBuff(c, kIce, Target(c), c.V); return true; }},
}};
// clang-format on

bool SlotMatches(const SuitTimingSlot& slot, eTimingType timing, eActorType source) {
    // An unused slot has to be refused first, or it would match a call whose timing is None too.
    if (slot.timing == eTimingType::None || slot.timing != timing) return false;
    switch (slot.source) {
        case eSuitSource::Self: return source == eActorType::Self;
        // The source tells whom the timing point is about: suit 16 answers a buff that the other
        // side gets and ignores one its own side gets.
        case eSuitSource::Other: return source == eActorType::Other;
        case eSuitSource::Either: return true;
    }
    return false;
}

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const SuitHandlerRow> SuitHandlerTable() { return kRows; }

// Ids start at 1 and the row is found by position: id 84 is at index 83, while 0 and 85 give null.
const SuitHandlerRow* FindSuitHandlerRow(int suitId) {
    if (suitId < 1 || suitId > static_cast<int>(kRows.size())) return nullptr;
    const SuitHandlerRow& row = kRows[static_cast<size_t>(suitId - 1)];
    // Catches a row out of its place. A new suit needs the next id, a row at the end of the table
    // and a larger array size.
    return row.id == suitId ? &row : nullptr;
}

// Checks the kind, the side, the timing and the condition in that order, and only then shows the
// suit and runs its effect. A refusal at any of these steps neither raises the suit's counter nor
// adds to the chain.
void RunSuitHandler(const SuitHandlerRow& row, BattleSuitEffectCtr& suit, const HookPayload& info) {
    if (row.kind != eSuitRowKind::Handler || !row.effect) return;
    BattleActorCtr* side = suit.GetCur();
    if (!side) return;
    // Trigger has set both fields just before. Handlers read the copies in the call, so these stay
    // the same whatever happens to the suit's fields during an effect.
    const eTimingType timing = suit.timingType;
    const eActorType source = suit.actor;
    // Either slot is enough. Suit 4 sets anyTiming and has no slots, so it renews its flag at each
    // timing point that Trigger lets through.
    if (!row.anyTiming && !SlotMatches(row.first, timing, source) && !SlotMatches(row.second, timing, source)) return;
    SuitCall call{suit, *side, timing, source, info, suit.GetValueInt(), suit.GetValueFloat()};
    if (row.condition && !row.condition(call)) return;
    switch (row.show) {
        // The counter and the chain entry come before the effect, so anything the effect sets off
        // already finds this suit in the chain.
        case eSuitShow::First:
            suit.TriggerSuit(row.id, true);
            row.effect(call);
            break;
        // Raises the counter but leaves the suit out of the chain; suit 15 uses it.
        case eSuitShow::NoRecord:
            suit.TriggerSuit(row.id, false);
            row.effect(call);
            break;
        // The effect runs while the chain does not hold this suit yet. Its result is not read, so
        // the suit is shown and counted either way.
        case eSuitShow::After:
            row.effect(call);
            suit.TriggerSuit(row.id, true);
            break;
        // An effect that reports false costs nothing here, so suit 43 keeps its count when there
        // was no buff to remove.
        case eSuitShow::AfterIfDone:
            if (row.effect(call)) suit.TriggerSuit(row.id, true);
            break;
        case eSuitShow::None:
        // Suits 36 and 73 call TriggerSuit inside their effects, so a show here would count them
        // twice. Suit 4 has no show, and its counter therefore stays at 0.
        case eSuitShow::Own: row.effect(call); break;
    }
}

}  // namespace Velmora
