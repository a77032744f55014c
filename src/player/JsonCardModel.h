#pragma once
// A card as the player owns it: the server's record of one card and everything that can be asked of a
// card without a run (template rows, kind, cost, price, power records, upgrade state). The run and
// battle card (cards/CardModel.h) derives from it and overrides every virtual operation; battle code
// holds cards through this type.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/BattleEffectModel.h"
#include "templates/CardEnums.h"
#include "templates/TplEnums.h"

namespace Velmora {

namespace Json {
template <class R>
class FieldTable;
}

class TplCard;
class TplGeneralCard;
class TplUpgradeStar;
class BattleActorCtr;  // a battle side (battle folder)
class CardModel;       // the run and battle card (cards folder)
class BattleZhenFaCtr;
class ITplMaterialTarget;
struct SpriteRef;

// The hand widget that shows a card in battle (display folder). The card tells it what changed; the
// widget drops the link (SetCardUICtr(nullptr)) before it goes away, and ClearExtraInfo drops it too.
class IBattleCardUI {
public:
    virtual ~IBattleCardUI() = default;
    virtual void UpdateAllType(bool /*isAllType*/) {}
    virtual void UpdateCost() {}
    virtual void StopIdleEffect() {}
    virtual void ShowFrost(bool /*show*/) {}
    virtual void PlayPlayAnim() {}
    virtual void PlayUpgradeAnim() {}
    virtual void UpdateLevel() {}
};

// What a hook event carries, as far as a card counts it (see TimingCard).
struct CardTimingInfo {
    enum class Kind { None, Buff, Attack, Other };
    Kind kind = Kind::None;
    int buffType = 0;  // Buff: its buff type, template id and stacks
    int buffId = 0;
    int stack = 0;
    int damage = 0;  // Attack: the damage of the attack record
    int value = 0;   // Other: its integer reading (0 when it has none)

    static CardTimingInfo Buff(int type, int id, int stacks) { return {Kind::Buff, type, id, stacks, 0, 0}; }
    static CardTimingInfo Attack(int dmg) { return {Kind::Attack, 0, 0, 0, dmg, 0}; }
    static CardTimingInfo Other(int v) { return {Kind::Other, 0, 0, 0, 0, v}; }
};

// The texts an effect object gives for one power of a card (each may be missing).
struct PowerDescTexts {
    std::optional<std::string> numTarget;
    std::optional<std::string> target;
    std::optional<std::string> num;
};

class JsonCardModel {
public:
    // ---- the server's record (JSON keys) ----
    int Tid = 0;
    int Star = 0;
    int Status = 0;  // 0 normal, 1 sealed, 2 alternate yin-yang form
    int YinYang = 0;
    int AwakenLv = 0;
    int FreePlayDaoJianCount = 0;
    int extraBaseValue = 0;
    bool isPlaying = false;
    bool NotWuXie = false;
    // The run card drops its template's powers (RemovePowers); kept here for PowersRef's inline check.
    bool isRemovePower = false;
    // dicEffectTypeTo, the value-rule remaps, is declared at the end of the class.

    // Template ids whose damage takes extraBaseValue.
    static const std::vector<int> haveExtraBaseValueId;
    // 1 AP buys this many Mp.
    static constexpr int MpIsApPower = 4;

    JsonCardModel();
    JsonCardModel(int _Tid, int _Star, int awakeningLv);
    JsonCardModel(const JsonCardModel&) = default;
    JsonCardModel& operator=(const JsonCardModel&) = default;
    virtual ~JsonCardModel() = default;

    // ---- template access ----
    std::shared_ptr<const TplCard> Tpl() const;
    std::shared_ptr<const TplGeneralCard> Gen() const;
    // The same rows without a count of their own: valid while the card keeps them (until ResetTpl).
    const TplCard* TplPtr() const { return tplLooked ? tplModel.get() : LookTpl(); }
    const TplGeneralCard* GenPtr() const { return genLooked ? gen.get() : LookGen(); }
    void ResetTpl();
    // Counts ResetTpl calls: the looked-up rows stay the same while it does not change.
    unsigned TplGeneration() const { return tplGeneration_; }
    int GetYingYangTid() const;
    int GetTid() const { return Tid; }
    int GetStar() const { return Star; }
    int GetAwakenLv() const { return AwakenLv; }
    int NextStar() const;
    std::string GetName() const;
    int GetQuality() const;
    std::string GetDefaultDesc() const;
    // Asked for every hand card at each look: the type is kept with the row it was read from.
    int GetCardType() const { return tplLooked ? tplType_ : LookCardType(); }
    int GetSubType() const;
    int GetFaction() const;
    // Card picture and background; the frame sprites for (type, sub-type, faction).
    std::pair<SpriteRef, SpriteRef> GetCardImg() const;
    std::pair<SpriteRef, SpriteRef> GetKuangImg() const;
    // The template's background, foreground or skeleton material on a picture.
    void ChangeImgMaterial(ITplMaterialTarget& _Img) const;
    void ChangeImgFgMaterial(ITplMaterialTarget& _Img) const;
    void ChangeImageSpineMaterial(ITplMaterialTarget& _Img) const;

    // ---- status, star and awakening ----
    void SetStatus(int status);
    void SetDreamCardStatus(int status);
    // The status a toggle moves to (changes nothing itself; may show the seal-lock notice).
    int SwitchStatus() const;
    void SetYinYang(int yinyang) { YinYang = yinyang; }
    void SetStarAndAwakenLv(int _Star, int _AwakenLevel);
    std::string UpgradeStar();
    std::shared_ptr<const TplUpgradeStar> GetUpgrade() const;
    int GetItemNum() const;
    bool CanUpgradeStar() const;
    bool CanUpgradeLevel() const { return Star < 3; }
    void SetSeed(std::int64_t _Seed) { seed = _Seed; }
    std::int64_t GetSeed() const { return seed; }
    void SetFreePlayZhenFa(bool startPLay) { isFreePlayZhenFa = startPLay; }
    bool IsFreePlayZhenFa() const { return isFreePlayZhenFa; }
    void SetCardUICtr(IBattleCardUI* _UICtr) { uiCtr = _UICtr; }
    IBattleCardUI* GetCardUICtr() const { return uiCtr; }

    // ---- kind and cost ----
    bool IsBelongType(int _Type) const;
    bool isOriginalTypeBelong(int _Type) const;
    bool SameSubType(const JsonCardModel& _Card) const;
    bool SameFacType(const JsonCardModel& _Card) const;
    bool IsQiZong() const;
    bool UseNowEnter() const { return GetCardType() != static_cast<int>(eCardType::ZhenFa); }
    bool NumYypeIsHitAndDouble() const { return Tid == 359; }
    int GetBaseUseValue(eCardUseType _Type) const;
    int GetStarUseValue(eCardUseType _Type, int _Star, bool _HaveLevel, int awakeningLv) const;
    static int GetUseChange(int _Info, int _EffectType, float _Value);
    int GetPrice() const;
    int GetExtraBaseValue(int _effectValue) const;

    // ---- powers (read through the virtual GetPowers) ----
    std::shared_ptr<const BattleEffectModel> GetAddPower() const;
    int GetEffectCount() const;
    std::shared_ptr<const BattleEffectModel> GetPowerByIndex(int _Index) const;
    std::shared_ptr<const BattleEffectModel> GetEffect(int _Index) const;
    bool HavePowerInfo(int _Index) const;
    std::shared_ptr<const BattleEffectModel> GetBattleEffect(int _Effect) const;
    // The same record read in place (held by the card's list until its powers change), without a counted
    // copy; asked on every hit, so a card without the number is told by its kept bits first.
    const BattleEffectModel* BattleEffectRef(int _Effect) const {
        return HaveBattleEffect(_Effect) ? ListedEffectRef(_Effect) : nullptr;
    }
    bool HaveBattleEffect(eCardSpecialPower _Effect) const { return HaveBattleEffect(static_cast<int>(_Effect)); }
    // Asked for every card of a pile at a time: read from the effect numbers kept with the list.
    bool HaveBattleEffect(int _Effect) const {
        const auto& list = PowersRef();
        if (_Effect < 0 || _Effect >= kKeptEffects) return HaveListedEffect(list.get(), _Effect);
        const auto i = static_cast<unsigned>(_Effect);
        return ((EffectsOf(list).bits[i / 64] >> (i % 64)) & 1u) != 0;
    }
    std::vector<int> HaveBattleEffect(eTriggerCondition _Con) const;
    BattleEffectList GetBattleEffectes(eTriggerCondition _Con) const;
    bool HaveSpeicalEffect(eTriggerCondition _Type) const;
    bool HaveNumType(int _NumType) const;
    bool HaveEffectInfo(int id) const;
    bool HaveBingFeng() const;
    // Asked at every play: read with the effect numbers kept with the list.
    bool HaveDamage() const { return EffectsOf(PowersRef()).damage; }
    bool ToOtherDamge() const { return HaveDamage(); }
    void OpEffectType(int _now, int _target) { dicEffectTypeTo[_now] = _target; }
    // Entries of a saved table (keys as decimal text); a key that is no integer is skipped with a log line.
    void OpEffectTypes(const std::map<std::string, int>* _dic);
    void OpEffectTypes(const std::map<int, int>* _dic);

    // ---- texts ----
    // The template description with the placeholders of the first three powers filled from their effect
    // objects' texts (in power order), brackets coloured and every "$" a blank line.
    std::string GetSpecialDesc(const std::vector<PowerDescTexts>& deals) const;
    static std::string GetCardTypeDesc(int _Type);
    // The card's rule lines, one per power (a formation controller adds its current text).
    static std::vector<std::string> GetCardConDesc(JsonCardModel& _Card, BattleActorCtr* _Actor, BattleZhenFaCtr* _ZhenFa);
    // Those lines in one text: a line break, the lines parted by a small blank line, a line break.
    static std::string GetCardDesc(JsonCardModel& _Card, BattleActorCtr* _Actor);
    // The keyword explanations parted by a small blank line; "" without any.
    static std::string GetCardExploreDesc(JsonCardModel& _Card, BattleActorCtr* _Actor);
    static std::string TranConToDesc(const std::vector<std::string>& _Lines);

    // ---- virtual operations (the run and battle card overrides each) ----
    // The run and battle card this is, or null: asked on every power dealt, where a cast down the class
    // tree costs more than the question.
    virtual CardModel* AsRunCard() { return nullptr; }
    virtual const CardModel* AsRunCard() const { return nullptr; }
    virtual int GetUseValueHaveActor(BattleActorCtr* _Ctr, bool _IsMp) const;
    // The power list; null without a card-effect row. The list is a snapshot: a later change to the card
    // builds a new one.
    virtual std::shared_ptr<const BattleEffectList> GetPowers() const;
    // The same list, held by the card (or its template row) and valid until the card's powers change:
    // for reading it at once, without a count of its own. Asked hundreds of times a battle, mostly through
    // this class: while the run card's quick check holds (its inputs unchanged, no skill read by its last
    // build) its kept list answers here, without a call.
    const std::shared_ptr<const BattleEffectList>& PowersRef() const {
        if (QuickPowersCurrent()) return *quick_.list;
        return LookPowers();
    }
    // PowersRef past that check; here the template row's list.
    virtual const std::shared_ptr<const BattleEffectList>& LookPowers() const;
    virtual void RemovePowers() {}
    virtual void SetHaveLevel(bool /*_Have*/) {}
    virtual void OpBattlingSpeicalEffect(eCardSpeicalType /*_Type*/, bool /*_Remove*/) {}
    virtual void OpBattlingSpeicalEffect(const std::vector<eCardSpeicalType>& /*_Type*/, bool /*_Remove*/) {}
    // Asked for every card at each pile move and cost query: read from the bits the run and battle card
    // keeps of its list, without a call; a mark outside the bits is looked for in the list.
    bool HaveBattleSpeicalEffect(eCardSpeicalType _Type) const {
        const auto i = static_cast<unsigned>(_Type);
        if (i < 32) return ((battleMarks_.bits >> i) & 1u) != 0;
        return HaveListedBattleMark(_Type);
    }
    virtual const std::vector<eCardSpeicalType>* GetBattleSpecialEffect() const { return nullptr; }
    virtual void OpExtraUse(int /*_Value*/) {}
    virtual void OpZhaoHuanRound(int /*_Round*/) {}
    virtual int GetZhaoHuanRound() const { return 0; }
    virtual int GetExtraUse() const { return 0; }
    virtual void SaveCardClearInfo() {}
    virtual void ClearExtraInfo() { uiCtr = nullptr; }
    virtual std::string UpgradeLevel() { return {}; }
    virtual void IceInfo() {}
    virtual void PlayCard(bool /*_HaveAnim*/, int /*_Count*/) {}
    virtual void AddPower(std::shared_ptr<const BattleEffectModel> /*_Model*/, bool /*isDuplicate*/) {}
    virtual void RemovePowerEx(int /*id*/) {}
    virtual bool HavePower(const BattleEffectModel& /*_Model*/) const { return false; }
    virtual int GetPlayCount() const { return 0; }
    virtual void TimingCard(const CardTimingInfo& /*_Info*/) {}
    virtual int GetTimingCount() const { return 0; }
    virtual int GetTimingRecoreInfo() const { return 0; }
    virtual bool GetHaveLevel() const { return false; }

    static const Json::FieldTable<JsonCardModel>& Fields();

protected:
    // A fresh card (no seed, marks, rows or battle state) with the record's id, star, status, yin-yang,
    // awakening and remaps, as the default card given those fields and then the status.
    struct RecordFieldsOf {
        const JsonCardModel& card;
    };
    explicit JsonCardModel(RecordFieldsOf _From);

    std::int64_t seed = 0;
    IBattleCardUI* uiCtr = nullptr;
    // Counts the changes a derived card's kept answers depend on; every ResetTpl bumps it, so a check that
    // takes the count need not compare the row generation too. A copy starts a count of its own and an
    // assignment bumps it (the rows and the record may be another card's).
    struct InputStamp {
        std::uint64_t value = 1;
        InputStamp() = default;
        InputStamp(const InputStamp&) {}
        InputStamp& operator=(const InputStamp&) {
            ++value;
            return *this;
        }
    };
    InputStamp inputStamp_;
    // What the run card's quick check compares, and its kept list: armed (key == inputStamp_) only by the
    // run card, with list set. A copy or an assignment starts unarmed, as a fresh card.
    struct QuickList {
        std::uint64_t key = 0;
        int tid = 0;
        int star = 0;
        int awakenLv = 0;
        bool removed = false;
        const std::shared_ptr<const BattleEffectList>* list = nullptr;
        QuickList() = default;
        QuickList(const QuickList&) {}
        QuickList& operator=(const QuickList&) {
            key = 0;
            return *this;
        }
    };
    mutable QuickList quick_;
    // One bit per battle mark (0-31) in the card's list, kept by the card that owns the list. A copy
    // starts without marks, as its list does.
    struct MarkBits {
        std::uint32_t bits = 0;
        MarkBits() = default;
        MarkBits(const MarkBits&) {}
        MarkBits& operator=(const MarkBits&) { return *this; }
    };
    MarkBits battleMarks_;
    // PowersRef's quick check: the kept list answers without asking a hook. The stamp stands for the run
    // card's cache flags, run additions and order, level flag and rows (the check is armed only with the
    // row generation read just then, and ResetTpl, which moves it, bumps the stamp); the public fields are
    // compared.
    [[gnu::always_inline]] bool QuickPowersCurrent() const {
        return quick_.key == inputStamp_.value && quick_.tid == Tid && quick_.removed == isRemovePower &&
               quick_.star == Star && quick_.awakenLv == AwakenLv;
    }

    // The row id in use: Tid + 20000 for the alternate form.
    int RowId() const;
    // Makes this card's first lookups share answers with the other card and its other copies: a row id
    // looked up once in a registry is not looked up again by the next copy (copies of a run or cached
    // card look up the same rows, battle after battle).
    void ShareLookupsWith(const JsonCardModel& _Other);
    // GetStarUseValue before the summon skill and the floor at 0: read from the rows alone.
    int RowUseValue(eCardUseType _Type, int _Star, bool _HaveLevel, int awakeningLv) const;
    // What the cost query reads of a card's rows at a star, level and awakening.
    struct RowCostValues {
        int star = 0;
        int awakenLv = 0;
        bool haveLevel = false;
        bool qiZong = false;
        bool zhaoHuanRow = false;
        int value = 0;
    };
    // That read, shared by a card and its copies. It holds the rows it was read from, so a card whose
    // rows have those addresses has those very rows.
    struct RowCostRead : RowCostValues {
        std::shared_ptr<const TplCard> tpl;
        std::shared_ptr<const TplGeneralCard> gen;
    };
    // The shared read for this card's rows and these inputs, or null.
    const RowCostRead* SharedRowCost(int _Star, int _AwakenLv, bool _HaveLevel) const;
    // Offers a read of this card's rows (with a power row) to its copies.
    void ShareRowCost(RowCostRead _Read) const;
    // What the run card reads of a template list in one walk, kept with the list it was read from (lists
    // are snapshots) and shared by a card and its copies, which look up the same lists.
    struct ListWalk {
        std::shared_ptr<const BattleEffectList> list;
        bool has59 = false;
        bool displaySorted = false;
        bool resolutionSorted = false;
    };
    // The shared walk slot, or null for a card that shares no lookups.
    ListWalk* SharedListWalk() const;
    // A first list lookup answered at once by the lookups a card shares with its copies: neither row
    // looked up yet, and the shared rows for its row id in this registry, the shared template list for
    // its star, awakening and the level flag given, and the shared walk of that list each answer. Then
    // the rows are taken as LookTpl and LookGen take a known answer, and the walk (of a list, not null)
    // is given: it holds what LookPowers and a walk of its answer would give. Null, with nothing taken,
    // otherwise, or when the card's yin-yang id is skipYinYang (its caller asks a hook between the rows).
    const ListWalk* TakeKnownFirstList(int _Level, int _SkipYinYang) const;

    // The effect numbers below kKeptEffects in a power list, kept with the list they were read from
    // (lists are snapshots: a change of the card's powers gives another list), and in the same walk what
    // the run card's cost query reads of it: the first 11 and 12 records without a kind condition, the
    // first 34 record and whether a HuaXing record is there.
    static constexpr int kKeptEffects = 128;
    struct KeptEffects {
        std::shared_ptr<const BattleEffectList> list;
        std::uint64_t bits[2] = {0, 0};
        // Whether a record of the list deals damage (BattleEffectModel::GetHaveDamage of the list).
        bool damage = false;
        bool huaXing = false;
        const BattleEffectModel* r11 = nullptr;
        const BattleEffectModel* r12 = nullptr;
        const BattleEffectModel* r34 = nullptr;
    };
    const KeptEffects& EffectsOf(const std::shared_ptr<const BattleEffectList>& list) const {
        if (keptEffects_.list != list) KeepEffects(list);
        return keptEffects_;
    }
    // The reading of a list shared by a card and its copies, when it is of that list; null otherwise.
    const KeptEffects* SharedEffectsOf(const std::shared_ptr<const BattleEffectList>& list) const;

private:
    bool HaveListedBattleMark(eCardSpeicalType _Type) const;
    // BattleEffectRef past its bit: the first record of the number in the list the bits were read from.
    const BattleEffectModel* ListedEffectRef(int _Effect) const;
    static bool HaveListedEffect(const BattleEffectList* list, int _Effect);

    void KeepEffects(const std::shared_ptr<const BattleEffectList>& list) const;

private:
    // The members are ordered so that the small ones fill the room between the larger ones, and the
    // handles and containers (the members a card's ending reads) lie together at the end, where the run
    // card's continue: a copy is made, first asked and dropped cold, touching as few lines as may be.
    bool isFreePlayZhenFa = false;
    mutable bool tplLooked = false;
    mutable bool genLooked = false;
    // tplModel's type (0 without a row), set with it: a row is never changed once handed out.
    mutable int tplType_ = 0;
    unsigned tplGeneration_ = 0;
    // A row looked up: its id and registry generation with the answer, for handing it on to a copy.
    template <class Row>
    struct RowLook {
        bool known = false;
        int row = 0;
        std::uint64_t registry = 0;
        std::shared_ptr<const Row> answer;
        bool Answers(int _Row, std::uint64_t _Registry) const { return known && row == _Row && registry == _Registry; }
        void Note(int _Row, std::uint64_t _Registry, const std::shared_ptr<const Row>& _Answer) {
            known = true, row = _Row, registry = _Registry, answer = _Answer;
        }
    };
    // This card's own lookups (the answers are tplModel and gen).
    mutable int tplLookRow_ = 0;
    mutable int genLookRow_ = 0;
    mutable std::uint64_t tplLookRegistry_ = 0;
    mutable std::uint64_t genLookRegistry_ = 0;
    // Lookups shared by a card and its copies.
    struct SharedLookups {
        RowLook<TplCard> tpl;
        RowLook<TplGeneralCard> gen;
        std::optional<RowCostRead> rowCost;
        ListWalk listWalk;
        // The last effect numbers read by a card sharing these lookups; its copies read the same lists.
        KeptEffects kept;
        // The last template list found by a card sharing these lookups: the row (held, so its table and
        // the slot stay), the inputs asked and the row's slot.
        struct TemplateList {
            std::shared_ptr<const TplGeneralCard> row;
            int star = 0;
            int awakenLv = 0;
            int haveLevel = 0;
            const std::shared_ptr<const BattleEffectList>* slot = nullptr;
        } templateList;
    };
    mutable KeptEffects keptEffects_;
    mutable std::shared_ptr<const TplCard> tplModel;
    mutable std::shared_ptr<const TplGeneralCard> gen;
    mutable std::shared_ptr<SharedLookups> lookups_;

public:
    // Value-rule remaps of the card's damage powers: value rule -> the rule used instead.
    std::map<int, int> dicEffectTypeTo;

private:
    void NoteLookups() const;
    // The first lookups, keeping the rows (without a count of their own on the way).
    const TplCard* LookTpl() const;
    int LookCardType() const;
    const TplGeneralCard* LookGen() const;
};

}  // namespace Velmora
