#pragma once
// A card inside a run or a battle: the owned card plus what the run added (keywords, extra buffs,
// five-element levels, extra powers, the level flag, value-rule remaps) and, in battle, the per-battle
// state (special flags, extra cost, summon rounds, counters, a forced damage kind).
//
// A copy shares the run additions of its source until either of them changes them: what a battle adds to
// its copy stays off the run card and its saved form.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/JsonCardModel.h"

namespace Velmora {

// One extra buff that a card applies when it is played.
struct CardExtraBuff {
    int buffId = 0;
    int stack = 0;
    eActorType type = eActorType::None;

    CardExtraBuff() = default;
    CardExtraBuff(int _buffId, int _stack, eActorType _type) : buffId(_buffId), stack(_stack), type(_type) {}
    bool operator==(const CardExtraBuff&) const = default;
    // The run save keys the record by its field names.
    static const Json::FieldTable<CardExtraBuff>& Fields();
};

// A charging card of a battle side.
struct ChargeCard {
    std::shared_ptr<JsonCardModel> Card;
    int ChargeRound = 0;
    int ChargeValue = 0;
    int ChargeMaxValue = 0;

    // Takes value off the charge; true when it breaks.
    bool NeedClearAfterCutValue(int value);
    void CutRound() { --ChargeRound; }
    bool CanPlay() const { return ChargeRound <= 0 && ChargeValue > 0; }
};

class CardModel : public JsonCardModel {
public:
    bool isStartCard = false;
    int belongHero = 0;

    // A fresh card of a template id (star 1, a new random seed).
    explicit CardModel(int _Id);
    // The seed a fresh card draws from the engine's source.
    static std::int64_t DrawSeed();
    // A copy of a run card (see the .cpp for what is carried over).
    CardModel(const CardModel& _Info);
    CardModel& operator=(const CardModel&) = delete;

    // ---- run additions ----
    void OpSpecialPower(eCardSpecialPower _Effect);
    void OpSpecialPowers(const std::vector<eCardSpecialPower>* _Effects);
    void OpSpecialPower(int _buffId, int _buffStack, eActorType _type);
    void OpSpecialPower(const CardExtraBuff& extra);
    void OpSpecialPowers(const std::vector<CardExtraBuff>* _Effects);
    void OpWuXingPower(int _Effect);
    void OpWuXingPowers(const std::vector<int>* _Effects);
    bool IsWuXing() const;
    bool HaveWuXingExtraPower(int _Effect) const;
    const std::vector<eCardSpecialPower>& GetSpecialPower() const { return Additions().extraEffectIds; }
    const std::vector<CardExtraBuff>& GetSpecialBuffPower() const { return Additions().effectBuffIds; }
    const std::vector<int>& GetWuXing() const { return Additions().wuxingEffectIds; }
    // The extra power records; null when none was ever added.
    const BattleEffectList* GetExtraPowers() const {
        const auto& extra = Additions().extraPower;
        return extra ? &*extra : nullptr;
    }
    bool CanDreamUpgrade() const;
    int GetHaveConLevel() const;
    void SetHurtTypeNoIdle(eHurtType _Type);
    eHurtType GetHurtType() const { return hurtType; }
    bool HaveExtraInfo(int _Type) const;

    // A new record for a keyword.
    static std::shared_ptr<BattleEffectModel> GetShiBeiEffect(eCardSpecialPower _Effect);
    // Builds the power list from the template's records (null: none) and the run additions.
    std::shared_ptr<const BattleEffectList> GetRealPower(const BattleEffectList* _Powers) const;
    // Switches the order ranks to the resolution order (once).
    void DealCardFont1();
    BattleEffectList GetAfterRemoveEffect() const;
    // Whether a record of the power list is one of the template's own (also after piercing changed it);
    // the others were added by the run.
    bool IsTemplatePower(const BattleEffectModel* _Rec) const;
    // The rank of an effect number in the current order (7 when it has none).
    int GetPowerRank(int effectType) const;

    // The card-face number badges of any card for a side (null: outside a battle): per badge kind, the
    // number to show and, when present, the number it is compared with.
    static std::map<eCardRightType, std::vector<int>> GetLeftInfo(const JsonCardModel& _Card,
                                                                  BattleActorCtr* _Actor);

    // ---- virtual operations ----
    CardModel* AsRunCard() override { return this; }
    const CardModel* AsRunCard() const override { return this; }
    int GetUseValueHaveActor(BattleActorCtr* _Ctr, bool _IsMp) const final;
    // What the cost query asks of the side alone (its resource kind, buff 34 and the next-card flag), asked
    // in the query's order. A walk over a hand reads it once for the side while nothing it runs changes it.
    struct SideCost {
        bool payMp = false;
        bool buff34 = false;
        bool nextNoUse = false;
    };
    static SideCost SideCostOf(BattleActorCtr* _Ctr);
    // GetUseValueHaveActor(_Ctr, false) of a side (not null) with the side's answers given; the next-card
    // flag is asked again after an effect's cost hook, which may change it.
    int GetUseValueFor(BattleActorCtr* _Ctr, const SideCost& _Side) const {
        // The kept part answers inline (it asks no hook); the rest is the query out of line.
        if (QuickPowersCurrent() && costMemo_.stamp == inputStamp_.value) {
            int cost = ResourceCost(costMemo_.qiZong, costMemo_.value, _Side.payMp, _Side.buff34) + extraUse;
            if (_Ctr && _Side.nextNoUse) cost = 0;
            if (HaveBattleSpeicalEffect(eCardSpeicalType::NoUse)) cost = 0;
            return cost < 1 ? 0 : cost;
        }
        return UnkeptUseValueFor(_Ctr, _Side);
    }
    // Counts the effect cost hooks the cost query asked: those may read or change more than the card,
    // where the rest of the query only reads.
    unsigned EffectCostAsks() const { return effectCostAsks_; }
    // Whether the cost query, asked with a side now, may ask such a hook: only for a cost record of the
    // list (the kept value is kept only without one).
    bool CostMayAskEffect() const {
        if (QuickPowersCurrent() && costMemo_.stamp == inputStamp_.value) return false;
        const CostReads& reads = CostReadsOf(PowersRef());
        return reads.r11 || reads.r12 || reads.r34;
    }
    std::shared_ptr<const BattleEffectList> GetPowers() const override;
    // PowersRef past its inline quick check (QuickPowersCurrent): the full check.
    const std::shared_ptr<const BattleEffectList>& LookPowers() const final { return CheckedPowers(); }
    void RemovePowers() override { isRemovePower = true; }
    void SetHaveLevel(bool _Have) override {
        haveLevel = _Have;
        ++inputStamp_.value;
    }
    void OpBattlingSpeicalEffect(eCardSpeicalType _Type, bool _Remove) override;
    void OpBattlingSpeicalEffect(const std::vector<eCardSpeicalType>& _Type, bool _Remove) override;
    const std::vector<eCardSpeicalType>* GetBattleSpecialEffect() const override { return &listSpeical; }
    void OpExtraUse(int _Value) override;
    void OpZhaoHuanRound(int _Round) override { zhaohuanExtraRound = _Round; }
    int GetZhaoHuanRound() const override { return zhaohuanExtraRound; }
    int GetExtraUse() const override { return extraUse; }
    void SaveCardClearInfo() override;
    void ClearExtraInfo() override;
    std::string UpgradeLevel() override;
    void IceInfo() override;
    void PlayCard(bool _HaveAnim, int _Count) override;
    void AddPower(std::shared_ptr<const BattleEffectModel> _Model, bool isDuplicate) override;
    void RemovePowerEx(int id) override;
    bool HavePower(const BattleEffectModel& _Model) const override;
    int GetPlayCount() const override { return playCount; }
    void TimingCard(const CardTimingInfo& _Info) override;
    int GetTimingCount() const override { return timingCount; }
    int GetTimingRecoreInfo() const override { return timingRecordInfo; }
    bool GetHaveLevel() const override { return haveLevel; }

private:
    // The handles and containers first, next to the base's (see JsonCardModel), then the small members.
    std::vector<eCardSpeicalType> listSpeical;
    // The run additions. Most cards have none; a copy shares its source's until either of them changes
    // them, so a battle's copies neither copy nor free the run card's lists, and what a battle adds to
    // its copy stays off the run card and its saved form.
    struct RunAdditions {
        std::optional<BattleEffectList> extraPower;
        std::vector<eCardSpecialPower> extraEffectIds;
        std::vector<CardExtraBuff> effectBuffIds;
        std::vector<int> wuxingEffectIds;
        bool Empty() const {
            return (!extraPower || extraPower->empty()) && extraEffectIds.empty() && effectBuffIds.empty() &&
                   wuxingEffectIds.empty();
        }
    };
    // Null: none ever added.
    std::shared_ptr<RunAdditions> additions_;
    static const RunAdditions kNoAdditions;
    const RunAdditions& Additions() const { return additions_ ? *additions_ : kNoAdditions; }
    bool NoRunAdditions() const { return !additions_ || additions_->Empty(); }
    // The additions to change: this card's own (made, or copied from the shared ones, first).
    RunAdditions& OwnAdditions();
    mutable std::shared_ptr<const BattleEffectList> realInfo;
    // The template records of realInfo that were replaced by piercing copies.
    mutable std::vector<const BattleEffectModel*> piercedTemplate_;
    // The template list the last build read (see cacheValid below).
    mutable std::shared_ptr<const BattleEffectList> cacheBase;
    // The list of the card this one was copied from, offered to the first build: the template list and
    // registry generation it was built from.
    struct LentList {
        std::shared_ptr<const BattleEffectList> list;
        std::shared_ptr<const BattleEffectList> base;
        std::uint64_t registry = 0;
    };
    mutable LentList lent_;
    // The registry generation of the last build (the five-element rows are looked up while building).
    mutable std::uint64_t cacheRegistry = 0;

    int extraUse = 0;
    int zhaohuanExtraRound = 0;
    int playCount = 0;
    int timingCount = 0;
    int timingRecordInfo = 0;
    eHurtType hurtType = eHurtType::None;
    bool haveLevel = false;
    // Which rank order the list is in: shown order, then resolution order once the battle resolves the card.
    bool resolutionOrder_ = false;
    // The last build shared the template's list, whose ranks never rise in the resolution order either.
    mutable bool sharedInBothOrders_ = false;

    // The last built list stays valid while its inputs are unchanged: the template's list, the remove
    // flag, the run additions and order (counted by listVersion) and the skills the piercing step read.
    unsigned listVersion = 0;
    // inputStamp_ (kept by the base) is also bumped by every write of listVersion and the level flag, so
    // the quick check asks neither.
    // quick_ (kept by the base, which reads it in PowersRef) holds the cache's id, star, awakening and remove
    // flag, and as its key inputStamp_ when the cache was last found current for a list that reads no
    // skill, on a card whose level flag is its own (a derived class may answer GetHaveLevel otherwise);
    // key 0: take the full check.
    mutable bool cacheValid = false;
    mutable bool cacheHas59 = false;
    mutable bool cacheSkill1571 = false;
    mutable bool cacheSkill1121 = false;
    mutable unsigned cacheVersion = 0;
    // The template list's own inputs when it was last read, so a warm read skips looking it up.
    mutable unsigned cacheTplGeneration = 0;
    mutable bool cacheHaveLevel = false;
    // Whether the last build read a skill of the left side (those can change without the card knowing).
    mutable bool cacheReadsSkills = true;

    // What the cost query reads of a power list: read with its effect numbers, in the same walk.
    using CostReads = KeptEffects;
    mutable unsigned effectCostAsks_ = 0;
    // The cost query past the side's first two answers; the next-card flag given when kSideKnown.
    template <bool kSideKnown>
    int CostQuery(BattleActorCtr* _Ctr, bool payMp, bool buff34, bool nextNoUse) const;
    const CostReads& CostReadsOf(const std::shared_ptr<const BattleEffectList>& list) const { return EffectsOf(list); }
    // The cost from the rows (the star, level flag and awakening applied) and what else the cost query
    // reads of them; kept while the rows, star, level flag and awakening stay (only with a power row).
    struct RowCost : RowCostValues {
        bool valid = false;
        unsigned tplGeneration = 0;
    };
    mutable RowCost rowCost_;
    // The cost query's value (floored at 0) and resource kind, kept when a query read them with the quick
    // check current, the row cost kept and no summon skill or cost record to ask about, with the stamp the
    // check was armed with (or at a copy's first build, when the shared reads of its rows and list tell
    // the same). The full list check drops it (stamp 0) before it arms the check again. While
    // the stamp is the card's and the check is current, nothing the query reads of the rows and the list
    // has changed: the stamp counts the row resets, level flag and list changes, the check compares the
    // public inputs, and the list is kept.
    struct CostMemo {
        std::uint64_t stamp = 0;
        int value = 0;
        bool qiZong = false;
    };
    mutable CostMemo costMemo_;
    // The cost of a row value (floored at 0) in the side's resource, buff 34 applied.
    [[gnu::always_inline]] static int ResourceCost(bool qiZong, int value, bool payMp, bool buff34) {
        if (qiZong) {
            if (buff34) value += 4;
            return payMp ? value : value / MpIsApPower;
        }
        if (buff34) value += 1;
        return payMp ? value * MpIsApPower : value;
    }
    int UnkeptUseValueFor(BattleActorCtr* _Ctr, const SideCost& _Side) const;
    const RowCost& RowCostNow() const {
        if (rowCost_.valid && rowCost_.tplGeneration == TplGeneration() && rowCost_.star == Star &&
            rowCost_.awakenLv == AwakenLv && rowCost_.haveLevel == GetHaveLevel())
            return rowCost_;
        return ReadRowCost();
    }
    const RowCost& ReadRowCost() const;

    // Whether GetRealPower would give back exactly the template's list, so it can be shared (yinYang10:
    // the card's yin-yang id is 10, read by the caller). Also tells whether the list's ranks never rise
    // in the resolution order.
    bool ShareTemplateList(const std::shared_ptr<const BattleEffectList>& _Powers, bool yinYang10,
                           bool& resolutionSorted) const;
    void SortPowers(BattleEffectList& list) const;
    // Sets the mark bits from listSpeical, after every change of it.
    void NoteMarks();
    // The template's list depends only on the row (fixed until ResetTpl), the star, the level and the
    // awakening: with those and the card's own list unchanged it is the cached one.
    [[gnu::always_inline]] bool SameTemplateList() const {
        return cacheValid && isRemovePower == quick_.removed && listVersion == cacheVersion &&
               cacheTplGeneration == TplGeneration() && quick_.star == Star && quick_.awakenLv == AwakenLv &&
               cacheHaveLevel == GetHaveLevel();
    }
    // Notes that the cache was just found current (or built) for every input.
    void ArmQuickCheck() const;
    void ListChanged() {
        ++listVersion;
        ++inputStamp_.value;
    }
    // PowersRef past its quick check: the full input check, rebuilding the list when one changed.
    const std::shared_ptr<const BattleEffectList>& CheckedPowers() const;
    // The first build's end when it shares the template list the shared lookups gave with its walk.
    const std::shared_ptr<const BattleEffectList>& TakeTemplateList(const ListWalk& walk, bool haveLevelNow) const;
};

// The run and battle card a held card is, or null (also for no card).
inline CardModel* RunCardOf(JsonCardModel* card) { return card ? card->AsRunCard() : nullptr; }
inline const CardModel* RunCardOf(const JsonCardModel* card) { return card ? card->AsRunCard() : nullptr; }

}  // namespace Velmora
