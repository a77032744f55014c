#pragma once
// The data of one battle side: who it is, its numbers, its special flags, its hand, its draw and discard
// piles and its skills. The side changes it; the model holds data and the pile operations.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle/SkillModel.h"
#include "engine/SpareVectors.h"
#include "templates/TplEnums.h"

namespace Velmora {

class JsonCardModel;
class CardModel;
class TplNpc;
enum class eMapEventType : int;
enum class eMapEventEffectType : int;

using CardPtr = std::shared_ptr<JsonCardModel>;
// A draw or discard pile: drawn from the front, added at either end, in order. One vector with the
// front's offset: an empty pile holds no memory and a drawn card frees no block.
class CardPile {
public:
    using value_type = CardPtr;
    using iterator = std::vector<CardPtr>::iterator;
    using const_iterator = std::vector<CardPtr>::const_iterator;
    using size_type = std::size_t;

    CardPile() = default;
    CardPile(const CardPile&) = default;
    CardPile(CardPile&&) noexcept = default;
    CardPile& operator=(const CardPile&) = default;
    CardPile& operator=(CardPile&&) noexcept = default;
    // The pile's room is kept for the next battle's piles.
    ~CardPile() { Engine::SpareVectors<CardPtr>::Give(items_); }

    iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator end() const { return items_.end(); }
    size_type size() const { return items_.size() - head_; }
    bool empty() const { return head_ == items_.size(); }
    CardPtr& front() { return items_[head_]; }
    const CardPtr& front() const { return items_[head_]; }
    void reserve(size_type n) { Engine::SpareVectors<CardPtr>::Reserve(items_, head_ + n); }
    // Taken by value: a card given up moves in, one still held elsewhere is copied once.
    void push_back(CardPtr c) {
        // The room of drawn cards is taken back before the vector grows.
        if (head_ > 0 && items_.size() == items_.capacity()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.push_back(std::move(c));
    }
    // The cards of a range at the back, in order: what pushing them one by one leaves, in one copy.
    template <class It>
    void append(It first, It last) {
        const auto n = static_cast<size_type>(std::distance(first, last));
        if (head_ > 0 && items_.capacity() - items_.size() < n) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.insert(items_.end(), first, last);
    }
    void push_front(const CardPtr& c) {
        if (head_ > 0) items_[--head_] = c;
        else items_.insert(items_.begin(), c);
    }
    void pop_front() {
        items_[head_].reset();
        if (++head_ == items_.size()) clear();
    }
    iterator erase(const_iterator it) { return items_.erase(it); }
    iterator erase(const_iterator first, const_iterator last) { return items_.erase(first, last); }
    void clear() {
        items_.clear();
        head_ = 0;
    }
    // Drops empty slots and every later copy of a card already in the pile, keeping the order: what putting
    // the cards back one by one through the side's own check would leave.
    void DropEmptyAndRepeats() {
        iterator out = begin();
        for (iterator it = begin(); it != end(); ++it) {
            if (!*it || std::find(begin(), out, *it) != out) continue;
            if (out != it) *out = std::move(*it);
            ++out;
        }
        items_.erase(out, items_.end());
        if (empty()) clear();
    }

private:
    std::vector<CardPtr> items_;
    size_type head_ = 0;
};

class BattleActorModel {
public:
    static constexpr int MaxHandCard = 10;

    BattleActorModel(std::string _Name, eHeroFaction _Faction, int _Level);
    BattleActorModel(const BattleActorModel&) = default;
    BattleActorModel(BattleActorModel&&) = default;
    BattleActorModel& operator=(const BattleActorModel&) = default;
    BattleActorModel& operator=(BattleActorModel&&) = default;
    // The hand's room is kept for the next battle's sides.
    ~BattleActorModel();

    int headIconId = 0;
    std::string Name;
    eHeroFaction faction = eHeroFaction::ZhongLi;
    int Level = 0;
    int ExtraHp = 0;
    int Def = 0;
    int Atk = 0;
    int Mp = 0;
    int CurHp = 0;
    int StartHp = 0;
    int MaxHp = 0;
    int CurAp = 0;
    int MaxAp = 0;
    int addHandCount = 0;
    eExtraHpType ExtraHpType = eExtraHpType::None;
    int BaseAtk = 0;
    int RoundTempAtk = 0;
    int RoundTempDef = 0;
    int curRoundAttackDamage = 0;
    int curRoundGetDamage = 0;
    int curRoundGetDamageUseGangTi = 0;
    int curRoundUsePower = 0;
    int curRoundUsePowerTotal = 0;
    int dodgeCount = 0;
    std::vector<CardPtr> ListHand;
    std::vector<SkillPtr> skills;
    std::vector<SkillPtr> featureSkills;
    std::vector<SkillPtr> partTimingCards;
    int npcType = 0;  // eMapEventType of an enemy's battle
    bool isEnd = false;
    std::pair<float, float> mpInfo{0.5f, 2.0f};
    std::array<float, 3> mpDun{0.55f, 0.6f, 0.65f};
    std::shared_ptr<const TplNpc> npc;
    std::vector<int> listCards;
    std::vector<CardPtr> cardsTemp;

    // ---- builder setters ----
    BattleActorModel& SetHeadId(int _Id, bool isLeft);
    BattleActorModel& SetMaxHandCount(int n);
    BattleActorModel& SetHpInfo(int hp) { return SetHpInfo(hp, hp); }
    BattleActorModel& SetHpInfo(int hp, int max);
    BattleActorModel& SetApInfo(int ap);
    BattleActorModel& SetMpInfo(int mp);
    BattleActorModel& InitAtkInfo(int atk);
    BattleActorModel& SetDefInfo(int def);
    BattleActorModel& SetNpc(std::shared_ptr<const TplNpc> tpl);

    // ---- skills ----
    std::vector<SkillPtr> allSkills() const;
    // The same list read in place: its length and the i-th skill (i below the length).
    size_t allSkillCount() const { return featureSkills.size() + skills.size(); }
    const SkillPtr& allSkillAt(size_t i) const {
        return i < featureSkills.size() ? featureSkills[i] : skills[i - featureSkills.size()];
    }
    SkillModel* GetSkillInfo(int id) const;
    void addSkillInfo(int id);
    void addTeachSkillInfo(SkillPtr skill);
    void SetSkillInfo(const std::vector<SkillPtr>& list);
    void SetNpcFeatureSkillInfo(const std::vector<int>* ids, int _Type);
    void SetNpcPartTimingCardsInfo(const std::vector<int>* ids);

    // ---- piles and hand ----
    void EnqueueCard(eCardPoolType type, const CardPtr& card);
    void EnqueueCard(eCardPoolType type, const std::vector<CardPtr>& list);
    // EnqueueCard for a card the caller gives up: true when it went into the pile.
    bool EnqueueTaken(eCardPoolType type, CardPtr&& card);
    void EnqueueCardOnFirst(eCardPoolType type, const CardPtr& card);
    void EnqueueCardRange(eCardPoolType type, const CardPtr& card);
    CardPtr DequeueCard(eCardPoolType type);
    CardPtr PeekCard(eCardPoolType type);
    int GetPoolCardCount(eCardPoolType type) const;
    // The pile itself; the hand and None have no pile (an empty one is answered). Inline for the two piles:
    // callers in other files ask it at every play.
    CardPile& GetPoolCard(eCardPoolType type) {
        if (type == eCardPoolType::Pool) return pool_;
        if (type == eCardPoolType::Giveup) return giveup_;
        return NoPile();
    }
    void AddHandCard(const CardPtr& card) { ListHand.emplace_back(card); }
    // A random hand card; none for an empty hand.
    CardPtr GetHandCardRange() const;
    CardPtr GetOneHandCardByType(int _Type, eCardPoolType pile);
    CardPtr GetOneHandCardExceptId(int id, eCardPoolType pile);
    CardPtr GetOneHandCardById(int id, eCardPoolType pile);
    void ClearCardInfo();

    // ---- flags and stats ----
    bool HaveSpeicalEffect(eBattleSpecialType type) const { return Valid(type) && haveSpecial_[Index(type)]; }
    int GetSpecialEffect(eBattleSpecialType type) const { return HaveSpeicalEffect(type) ? special_[Index(type)] : 0; }
    void OpSpeicalEffect(eBattleSpecialType type, int value, bool _Remove);
    void SetSpecialEffect(eMapEventEffectType type, int value);
    bool CurHpLesstham(float scale) const { return static_cast<float>(MaxHp) * scale > static_cast<float>(CurHp); }
    void AddMaxHpScale(float s);
    void AddAtk(float s);
    void AddDef(float s);
    void AddMaxPower(float s);
    std::pair<float, float> GetMpDunInfo();
    float GetMpDunOu() const;

    // ---- deck building ----
    void InitCard(const std::vector<int>& ids, int _Level, float _Star, int awakenLv);
    void InitTeachCard(const std::vector<int>& ids, int _Level, float _Star, int awakenLv);
    void InitCard(const std::vector<std::shared_ptr<CardModel>>& runCards);
    static int GetHaveLevelNum(int n, int level) { return n * (level - 1) / 9; }

    void End();

private:
    static size_t Index(eBattleSpecialType t) { return static_cast<size_t>(t); }
    static bool Valid(eBattleSpecialType t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) < kBattleSpecialTypeCount; }
    CardPtr TakeRandom(eCardPoolType pile, bool (*fits)(const JsonCardModel&, int), int value);
    // The pile of that type that takes the card, or null where the card stays out.
    CardPile* PileTaking(eCardPoolType type, const CardPtr& card);
    // The empty pile answered for a type without one, emptied again at each asking.
    CardPile& NoPile();

    std::array<int, kBattleSpecialTypeCount> special_{};
    std::array<bool, kBattleSpecialTypeCount> haveSpecial_{};
    CardPile pool_;
    CardPile giveup_;
    CardPile noPile_;
};

using BattleActorModelPtr = std::shared_ptr<BattleActorModel>;

}  // namespace Velmora
