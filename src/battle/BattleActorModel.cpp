/*
 * Holds and changes one side's numbers, skills, flags and cards. A deck is built by one of the
 * InitCard forms or InitTeachCard, which empty the hand and both piles through ClearCardInfo,
 * create or copy the cards, and fill the draw pile in order. From then on cards leave a pile from
 * the front, by id or at random, and come back mostly through PileTaking, which decides whether a
 * pile accepts them. Special flags sit in two parallel arrays, one for presence and one for the
 * value. End lets the skills leave the battle before it drops them together with the cards.
 */
#include "battle/BattleActorModel.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/BlockPool.h"
#include "core/QTool.h"
#include "engine/Log.h"
#include "templates/TplHero.h"
#include "templates/TplMap.h"

namespace Velmora {

namespace {
// Asked at every card put in a pile: a walk over the held pointers, four to a step.
inline bool Holds(const CardPile& pile, const CardPtr& card) {
    // Identity is the pointer, not the card id, so two copies of the same card can lie in one
    // pile.
    const JsonCardModel* p = card.get();
    auto it = pile.begin();
    const auto end = pile.end();
    for (; end - it >= 4; it += 4)
        if (it[0].get() == p || it[1].get() == p || it[2].get() == p || it[3].get() == p) return true;
    // Takes the up to three cards left over: a pile of 10 is two steps of four and then two single
    // looks.
    for (; it != end; ++it)
        if (it->get() == p) return true;
    return false;
}
}  // namespace

BattleActorModel::BattleActorModel(std::string _Name, eHeroFaction _Faction, int _Level)
    : Name(std::move(_Name)), faction(_Faction), Level(_Level) {}

// ---- builder setters ----

BattleActorModel& BattleActorModel::SetHeadId(int _Id, bool isLeft) {
    headIconId = _Id;
    ExtraHpType = eExtraHpType::None;
    // Only the right side looks up its hero. The left side, and a right side whose id has no hero
    // row, stay at None.
    if (!isLeft)
        if (const auto hero = TplHero::GetTpl(_Id)) ExtraHpType = static_cast<eExtraHpType>(hero->extraHpType);
    return *this;
}
BattleActorModel& BattleActorModel::SetMaxHandCount(int n) {
    // The number goes to addHandCount; the MaxHandCard constant is not affected.
    addHandCount = n;
    return *this;
}
BattleActorModel& BattleActorModel::SetHpInfo(int hp, int max) {
    MaxHp = max;
    // StartHp follows the current HP, not the maximum.
    CurHp = StartHp = hp;
    return *this;
}
BattleActorModel& BattleActorModel::SetApInfo(int ap) {
    MaxAp = CurAp = ap;
    return *this;
}
BattleActorModel& BattleActorModel::SetMpInfo(int mp) {
    Mp = mp;
    return *this;
}
BattleActorModel& BattleActorModel::InitAtkInfo(int atk) {
    BaseAtk = Atk = atk;
    return *this;
}
BattleActorModel& BattleActorModel::SetDefInfo(int def) {
    Def = def;
    return *this;
}
BattleActorModel& BattleActorModel::SetNpc(std::shared_ptr<const TplNpc> tpl) {
    npc = std::move(tpl);
    return *this;
}

// ---- skills ----

std::vector<SkillPtr> BattleActorModel::allSkills() const {
    // Feature skills come first. allSkillAt counts in the same order, so the two must be changed
    // together.
    std::vector<SkillPtr> out = featureSkills;
    out.insert(out.end(), skills.begin(), skills.end());
    return out;
}

// Looks through skills only, so feature skills are not found. The first match wins. The model
// keeps ownership, and the pointer must not be used once End has cleared the list.
SkillModel* BattleActorModel::GetSkillInfo(int id) const {
    for (const auto& s : skills)
        if (s && s->id == id) return s.get();
    return nullptr;
}

void BattleActorModel::addSkillInfo(int id) { skills.push_back(std::make_shared<SkillModel>(id, 1, 0)); }
void BattleActorModel::addTeachSkillInfo(SkillPtr skill) {
    if (skill) skills.push_back(std::move(skill));
}
// Adds to the skills already there instead of replacing them, and leaves out null entries.
void BattleActorModel::SetSkillInfo(const std::vector<SkillPtr>& list) {
    for (const auto& s : list)
        if (s) skills.push_back(s);
}

// Replaces the former feature skills; a null id list just leaves the side without any.
void BattleActorModel::SetNpcFeatureSkillInfo(const std::vector<int>* ids, int _Type) {
    npcType = _Type;
    featureSkills.clear();
    if (ids)
        for (int id : *ids) featureSkills.push_back(std::make_shared<SkillModel>(id, 1, 0));
}

void BattleActorModel::SetNpcPartTimingCardsInfo(const std::vector<int>* ids) {
    partTimingCards.clear();
    if (ids)
        for (int id : *ids) partTimingCards.push_back(std::make_shared<SkillModel>(id, 1, 0));
}

// ---- piles and hand ----

CardPile& BattleActorModel::NoPile() {
    noPile_.clear();
    return noPile_;
}

int BattleActorModel::GetPoolCardCount(eCardPoolType type) const {
    if (type == eCardPoolType::Pool) return static_cast<int>(pool_.size());
    if (type == eCardPoolType::Giveup) return static_cast<int>(giveup_.size());
    return 0;
}

// The common gate for cards entering a pile. It refuses a null card, a type without a pile, a card
// already in that pile, and a BoningUp card headed for the discard pile.
CardPile* BattleActorModel::PileTaking(eCardPoolType type, const CardPtr& card) {
    if (!card) return nullptr;
    CardPile& pile = GetPoolCard(type);
    // NoPile answers with a real but unused pile, so its address is how a type without a pile is
    // recognised.
    if (&pile == &noPile_ || Holds(pile, card)) return nullptr;
    if (type == eCardPoolType::Giveup && card->HaveBattleSpeicalEffect(eCardSpeicalType::BoningUp)) return nullptr;
    return &pile;
}

void BattleActorModel::EnqueueCard(eCardPoolType type, const CardPtr& card) {
    if (CardPile* pile = PileTaking(type, card)) pile->push_back(card);
}

// The card is moved only after the pile has accepted it. On false the caller still holds it and
// has to decide where it goes.
bool BattleActorModel::EnqueueTaken(eCardPoolType type, CardPtr&& card) {
    CardPile* pile = PileTaking(type, card);
    if (!pile) return false;
    pile->push_back(std::move(card));
    return true;
}

void BattleActorModel::EnqueueCard(eCardPoolType type, const std::vector<CardPtr>& list) {
    if (type == eCardPoolType::Pool || type == eCardPoolType::Giveup)
        GetPoolCard(type).reserve(static_cast<size_t>(GetPoolCardCount(type)) + list.size());
    // A deck's cards pass through the discard pile round after round: its room at once.
    if (type == eCardPoolType::Pool) giveup_.reserve(pool_.size() + list.size());
    for (const auto& c : list) EnqueueCard(type, c);
}

void BattleActorModel::EnqueueCardOnFirst(eCardPoolType type, const CardPtr& card) {
    if (!card) return;
    CardPile& pile = GetPoolCard(type);
    if (&pile == &noPile_) return;
    // Goes in without PileTaking, so neither the repeat test nor the BoningUp test runs here.
    pile.push_front(card);
}

void BattleActorModel::EnqueueCardRange(eCardPoolType type, const CardPtr& card) {
    if (!card) return;
    CardPile& pile = GetPoolCard(type);
    if (&pile == &noPile_) return;
    if (pile.empty()) {
        EnqueueCard(type, card);
        return;
    }
    const int n = QTool::RangeInt(static_cast<int>(pile.size()));
    // The pile is rebuilt through EnqueueCard, which applies its tests again and keeps the first
    // of two equal pointers. With A B C, n 1 and a new card X the result is A X B C; if the card
    // is C itself, the result is A C B.
    std::vector<CardPtr> cards(pile.begin(), pile.end());
    cards.insert(cards.begin() + n, card);
    pile.clear();
    for (const auto& c : cards) EnqueueCard(type, c);
}

CardPtr BattleActorModel::DequeueCard(eCardPoolType type) {
    CardPile& pile = GetPoolCard(type);
    if (pile.empty()) return nullptr;
    // The card is moved out first because pop_front resets the slot it leaves.
    CardPtr c = std::move(pile.front());
    pile.pop_front();
    return c;
}

CardPtr BattleActorModel::PeekCard(eCardPoolType type) {
    CardPile& pile = GetPoolCard(type);
    return pile.empty() ? nullptr : pile.front();
}

CardPtr BattleActorModel::GetHandCardRange() const {
    if (ListHand.empty()) return nullptr;
    return ListHand[static_cast<size_t>(QTool::RangeInt(static_cast<int>(ListHand.size())))];
}

// Takes one random card that passes the test out of the pile and hands it to the caller. The
// others go back in their former order, and if none fits the answer is null. The test is a plain
// function pointer that cannot capture, so its argument travels in value.
CardPtr BattleActorModel::TakeRandom(eCardPoolType type, bool (*fits)(const JsonCardModel&, int), int value) {
    CardPile& pile = GetPoolCard(type);
    if (&pile == &noPile_) return nullptr;
    std::vector<CardPtr> all(pile.begin(), pile.end());
    // The pile must be empty before the refill, or EnqueueCard would refuse each card as already
    // there.
    pile.clear();
    std::vector<size_t> candidates;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && fits(*all[i], value)) candidates.push_back(i);
    CardPtr chosen;
    if (!candidates.empty()) chosen = all[candidates[static_cast<size_t>(QTool::RangeInt(static_cast<int>(candidates.size())))]];
    for (const auto& c : all)
        if (c != chosen) EnqueueCard(type, c);
    return chosen;
}

CardPtr BattleActorModel::GetOneHandCardByType(int _Type, eCardPoolType pile) {
    // With the IsRemoveType flag set no card counts as having a type, so a request for one gets
    // nothing and leaves the pile alone. Type 0 is still served.
    if (_Type != 0 && HaveSpeicalEffect(eBattleSpecialType::IsRemoveType)) return nullptr;
    return TakeRandom(pile, [](const JsonCardModel& c, int t) { return c.IsBelongType(t); }, _Type);
}

CardPtr BattleActorModel::GetOneHandCardExceptId(int id, eCardPoolType pile) {
    return TakeRandom(pile, [](const JsonCardModel& c, int i) { return c.Tid != i; }, id);
}

CardPtr BattleActorModel::GetOneHandCardById(int id, eCardPoolType type) {
    CardPile& pile = GetPoolCard(type);
    const auto it = std::find_if(pile.begin(), pile.end(), [id](const CardPtr& c) { return c && c->Tid == id; });
    if (it == pile.end()) return nullptr;
    // The pointer is copied before erase, which drops the pile's own share. The first match from
    // the front is taken, not a random one.
    CardPtr c = *it;
    pile.erase(it);
    return c;
}

BattleActorModel::~BattleActorModel() {
    // ClearCardInfo and InitCard take their room back from the same SpareVectors lists.
    Engine::SpareVectors<CardPtr>::Give(ListHand);
    Engine::SpareVectors<int>::Give(listCards);
}

void BattleActorModel::ClearCardInfo() {
    ListHand.clear();
    // A full hand's room at once, instead of growing to it card by card.
    Engine::SpareVectors<CardPtr>::Reserve(ListHand, static_cast<size_t>(MaxHandCard));
    pool_.clear();
    giveup_.clear();
}

// ---- flags and stats ----

void BattleActorModel::OpSpeicalEffect(eBattleSpecialType type, int value, bool _Remove) {
    if (!Valid(type)) return;
    const size_t i = Index(type);
    if (_Remove) {
        haveSpecial_[i] = false;
        special_[i] = 0;
    } else if (!haveSpecial_[i]) {
        haveSpecial_[i] = true;
        special_[i] = value;
    }
    // Cards in hand show their types, so their views are refreshed whether the flag was set or
    // removed.
    if (type == eBattleSpecialType::IsRemoveType)
        for (const auto& c : ListHand)
            if (c && c->GetCardUICtr()) c->GetCardUICtr()->UpdateAllType(c->HaveBattleSpeicalEffect(eCardSpeicalType::IsAllType));
}

void BattleActorModel::SetSpecialEffect(eMapEventEffectType type, int value) {
    switch (static_cast<int>(type)) {
        case 27: OpSpeicalEffect(eBattleSpecialType::CanEscape, 0, false); break;
        case 32: OpSpeicalEffect(eBattleSpecialType::PtrHurt, 0, false); break;
        case 29: OpSpeicalEffect(eBattleSpecialType::SuckBlock, value, false); break;
        default: break;
    }
}

void BattleActorModel::AddMaxHpScale(float s) {
    MaxHp = QTool::FloatCelling((s + 1.0f) * static_cast<float>(MaxHp));
    // Raising the maximum also heals fully. With s 0.25 and MaxHp 50 the result is 63 after
    // rounding up, and CurHp and StartHp become 63 as well, whatever they were.
    SetHpInfo(MaxHp);
}

void BattleActorModel::AddAtk(float s) {
    Atk = QTool::FloatCelling((s + 1.0f) * static_cast<float>(Atk));
    // The raised value becomes the new BaseAtk too, so a second call builds on the first.
    InitAtkInfo(Atk);
}

void BattleActorModel::AddDef(float s) { Def = QTool::FloatCelling((s + 1.0f) * static_cast<float>(Def)); }

void BattleActorModel::AddMaxPower(float s) {
    // The QiZong faction grows its Mp. Others grow MaxAp, and CurAp is filled up to it.
    if (faction == eHeroFaction::QiZong) {
        Mp = QTool::FloatCelling((s + 1.0f) * static_cast<float>(Mp));
    } else {
        MaxAp = QTool::FloatCelling((s + 1.0f) * static_cast<float>(MaxAp));
        SetApInfo(MaxAp);
    }
}

// Answers the share of damage the mana shield takes and the damage one mana covers, as
// CalculHurtInfo uses them. The awaken level picks the share, so level 2 gives 0.6. The choice is
// written into mpInfo and stays there, and when both skills are present 2171 is read last and
// wins.
std::pair<float, float> BattleActorModel::GetMpDunInfo() {
    for (int id : {2170, 2171})
        if (const SkillModel* s = GetSkillInfo(id)) {
            const int k = s->awakeLevel;
            // Awaken levels outside 1..3 leave the share as it is.
            if (k >= 1 && k <= static_cast<int>(mpDun.size())) mpInfo.first = mpDun[static_cast<size_t>(k - 1)];
        }
    return mpInfo;
}

float BattleActorModel::GetMpDunOu() const {
    // The first match in the order of the skill list decides, not the order of the ids. The 0 for
    // no match keeps GetHurt from sending damage back.
    for (const auto& s : skills)
        if (s && (s->id == 17 || s->id == 1170 || s->id == 2170 || s->id == 2171)) return s->GetScale();
    return 0.0f;
}

// ---- deck building ----

namespace {
// A new deck into the piles ClearCardInfo just emptied: every card is a fresh copy, so none is null and
// none is there twice, and each goes in as EnqueueCard(Pool, ...) would put it, without that one's look
// through the pile. The discard pile gets the same room as there.
void FillEmptyPool(CardPile& pool, CardPile& giveup, const std::vector<CardPtr>& cards) {
    pool.reserve(cards.size());
    giveup.reserve(cards.size());
    pool.append(cards.begin(), cards.end());
}

// One line per deck naming the ids without a card row (at most a few, the count beside them).
void LogMissingCards(const std::vector<int>& ids) {
    if (ids.empty()) return;
    std::string list;
    // With 25 missing ids the line names 20 and ends in dots, while the count still says 25.
    for (size_t i = 0; i < ids.size() && i < 20; ++i) list += (i ? ", " : "") + std::to_string(ids[i]);
    if (ids.size() > 20) list += ", ...";
    Engine::Log::Warning("battle: " + std::to_string(ids.size()) + " deck card(s) have no card row: " + list);
}
}  // namespace

void BattleActorModel::InitCard(const std::vector<int>& ids, int _Level, float _Star, int awakenLv) {
    // The id list takes the room of an earlier side's when there is one.
    if (&listCards != &ids) {
        // The caller may pass listCards itself; clearing it then would empty the very ids read
        // below.
        listCards.clear();
        Engine::SpareVectors<int>::Reserve(listCards, ids.size());
        listCards.assign(ids.begin(), ids.end());
    }
    ClearCardInfo();
    cardsTemp.clear();
    cardsTemp.reserve(ids.size());
    // An upper limit, not a promise: 20 ids at level 4 give 20 * 3 / 9 = 6. Each card then has an
    // even chance while upgrades remain, so a deck may end with fewer. Level 1 gives none.
    int upgrades = GetHaveLevelNum(static_cast<int>(ids.size()), _Level);
    const int star = _Star > 1.0f ? static_cast<int>(_Star) : 1;
    std::vector<int> missing;
    for (int id : ids) {
        auto card = CardLoadMng::Instance().SpawnCard(id);
        if (!card) {
            // An id without a card is skipped and uses up no upgrade, so the deck gets shorter
            // than the id list.
            missing.push_back(id);
            continue;
        }
        card->SetStarAndAwakenLv(star, awakenLv);
        if (upgrades > 0 && QTool::RangeInt(100) % 2 == 0) {
            card->SetHaveLevel(true);
            --upgrades;
        }
        cardsTemp.push_back(std::move(card));
    }
    LogMissingCards(missing);
    // The draw pile and cardsTemp share the same card objects.
    FillEmptyPool(pool_, giveup_, cardsTemp);
}

// Builds a fixed deck: no random upgrades, cards in the order of the ids, and the upgrade given to
// the whole deck exactly when _Level is 1. Ids without a card are skipped without a log line.
void BattleActorModel::InitTeachCard(const std::vector<int>& ids, int _Level, float _Star, int awakenLv) {
    listCards = ids;
    ClearCardInfo();
    cardsTemp.clear();
    const int star = _Star > 1.0f ? static_cast<int>(_Star) : 1;
    for (int id : ids) {
        auto card = CardLoadMng::Instance().SpawnCard(id);
        if (!card) continue;
        card->SetStarAndAwakenLv(star, awakenLv);
        card->SetHaveLevel(_Level == 1);
        card->Status = 0;
        cardsTemp.push_back(card);
    }
    EnqueueCard(eCardPoolType::Pool, cardsTemp);
}

// The battle plays with copies, so the run's own card objects are not the ones in the piles. Null
// entries are dropped, while a card without its template row is logged but still copied.
void BattleActorModel::InitCard(const std::vector<std::shared_ptr<CardModel>>& runCards) {
    ClearCardInfo();
    cardsTemp.clear();
    // The copies in deck order, for the shuffle below.
    std::vector<CardPtr> copies;
    copies.reserve(runCards.size());
    std::vector<int> missing;
    for (const auto& rc : runCards) {
        if (!rc) continue;
        if (!rc->TplPtr()) missing.push_back(rc->Tid);
        // The battle's copies take the blocks of the last battle's cards (the thread's list).
        auto copy = std::allocate_shared<CardModel>(PoolAllocator<CardModel>{}, *rc);
        copy->extraBaseValue = rc->extraBaseValue;
        copies.push_back(std::move(copy));
    }
    LogMissingCards(missing);
    // The shuffle has to come before the fill, as the pile is drawn from the front in this order.
    QTool::RandomSortInPlace(copies);
    cardsTemp = std::move(copies);
    FillEmptyPool(pool_, giveup_, cardsTemp);
}

void BattleActorModel::End() {
    isEnd = true;
    // ExitBattling must run before the list is cleared, since clearing may destroy the skills.
    for (const auto& s : skills)
        if (s) s->ExitBattling();
    ClearCardInfo();
    skills.clear();
    featureSkills.clear();
    partTimingCards.clear();
    special_.fill(0);
    haveSpecial_.fill(false);
}

}  // namespace Velmora
