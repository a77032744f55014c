#pragma once
// The card-effect frame: one object per resolution of a power record. It prepares the record's value
// rule, resolves the effect on the target sides of the record's acting kind (the fan-out) and writes what
// happened into the play's result record. DealCardPowerFactroy makes the member for an effect number.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/PooledBlocks.h"
#include "battle/TriggerInfo.h"
#include "battle/effects/CardPowerEV.h"
#include "templates/BattleEffectModel.h"
#include "templates/CardEnums.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleActorCtr;
class BattleZhenFaCtr;
class DealPowerResultModel;
class JsonCardModel;
class SkillModel;

class DealCardPower {
public:
    DealCardPower();
    virtual ~DealCardPower() = default;
    // One is made for every power dealt: its block is reused (the size is the made class's own).
    static void* operator new(std::size_t n) { return Engine::PooledBlocks::Take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { Engine::PooledBlocks::Give(p, n); }
    DealCardPower(const DealCardPower&) = delete;
    DealCardPower& operator=(const DealCardPower&) = delete;

    // ---- virtual slots ----
    // Resolves the effect on one target side of the given kind.
    virtual void Deal(BattleActorCtr* _Actor, eActorType _Type) { (void)_Actor, (void)_Type; }
    // The keyword explanation: the condition's explanation and the value rule's.
    virtual std::string GetExplainInfo(const std::string& _PreInfo);
    virtual std::string GetCurNumInfo() { return ev ? ev->GetCurNumDesc() : std::string(); }
    virtual bool GetIsCardLeft(eCardRightType _Type) {
        (void)_Type;
        return false;
    }
    // The member's own sentence; the base gives the value rule's about text when it goes in front.
    virtual std::string getRealDescInfo();
    virtual std::vector<int> GetBattlingDamage() { return {-1}; }
    virtual std::string GetEffectName() { return {}; }
    // A keyword member's static GetRealInfo (the keyword texts of the display tables); "" for the others.
    virtual std::string KeywordRealInfo() { return {}; }

    // ---- preparation ----
    void Init(const BattleEffectModel* _Model);
    void Init(JsonCardModel* _Info, const BattleEffectModel* powerInfo, BattleActorCtr* _Ctr);
    void Init(const BattleEffectModel* _Info, BattleActorCtr* _Ctr);
    void SetSkillModel(SkillModel* skill) { skillInfo = skill; }
    void SetReturnResoultModel(DealPowerResultModel* _Model) { ReturnResultModel = _Model; }
    BattleActorCtr* GetEffectActor() const;

    // ---- resolution entries ----
    void Deal(BattleActorCtr* _Ctr, JsonCardModel* _Info, const BattleEffectModel* powerInfo, DealPowerResultModel* result);
    void Deal(BattleActorCtr* _Ctr, const BattleEffectModel* _Model, DealPowerResultModel* result);
    // Makes a result record of its own for the side.
    void Deal(BattleActorCtr* _Ctr, const BattleEffectModel* _Model);
    void DealSkill(BattleActorCtr* _Ctr, SkillModel* _Skill, const BattleEffectModel* _Model, DealPowerResultModel* result,
                   std::any _Info);
    // The fan-out over the target sides.
    void Deal();
    void Deal(eActorType _OpActor, bool isAlly, int index);
    void DealEnemyAll();

    // ---- numbers ----
    int GetNumInt();
    int GetBaseNumInt() const { return ev ? ev->GetBaseInfoInt() : 0; }
    float GetBaseNumFloat() const { return ev ? ev->GetBaseInfoFloat() : 0.0f; }
    int GetNoBattlingLeftNumInfo() { return ev ? ev->GetNoBattlingLeftNumInfo() : 0; }
    std::vector<int> GetBattlingLeftNumInfo(eCardRightType _Type);
    std::vector<int> GetLeftValueInfo(eCardRightType _Type);
    bool GetIsAllHandCard() const;
    int getTarCardType() const;
    bool IsMp() const;
    bool IsMp(eActorType _Type) const;

    // ---- text helpers ----
    // Condition prefix, the member's sentence and the current-value suffix; "" without a sentence.
    std::string GetRealDescInfo();
    std::string getNumDesc();
    std::string getTargetOpDesc(bool _Enemy) const;
    std::string GetNumTarget() const;
    std::string GetNormalNumDesc();
    static bool HaveExplore(eTriggerCondition _Codition);
    std::string RemoveFacSubOther(std::string str) const;
    // The base explanation followed by a line break when it is not empty.
    std::string GetExplainHead(const std::string& _PreInfo);
    // "真气" for a side paying with Mp, else "怒气".
    std::string GetPowerDesc() const;

    // ---- trigger chain ----
    TriggerInfoList* GettTriggers();
    void SetTriggers(std::shared_ptr<TriggerInfoList> _Trigger);

    // Told the effect number each time a resolution reaches a target side (sweeps count what they
    // reached); null in the client.
    static inline void (*onResolve)(int effectType) = nullptr;

    BattleActorCtr* attack = nullptr;
    JsonCardModel* cardInfo = nullptr;
    SkillModel* skillInfo = nullptr;
    std::any timingObj;
    const BattleEffectModel* curPowerInfo = nullptr;
    eActorType targetType = eActorType::None;
    std::unique_ptr<CardPowerEV> ev;
    DealPowerResultModel* ReturnResultModel = nullptr;

private:
    // The result record this object made itself, when the caller handed none.
    std::shared_ptr<DealPowerResultModel> ownResult_;
};

class DealCardPowerFactroy {
public:
    // A new effect object for a number that has a class; null for any other.
    static std::unique_ptr<DealCardPower> GetDeal(int _EffectType);
    // Deal(_Ctr, _Info, powerInfo, result) on an effect object of the number's class; false for a number
    // without a class.
    static bool DealCard(int _EffectType, BattleActorCtr* _Ctr, JsonCardModel* _Info, const BattleEffectModel* powerInfo,
                         DealPowerResultModel* result);

    // ---- rule texts ----
    // The rule lines of a card (a formation card adds its controller's current text).
    static std::vector<std::string> GetDescInfo(JsonCardModel* _Card, BattleActorCtr* _Actor, BattleZhenFaCtr* _ZhenFa);
    static std::string TranConToDesc(const std::vector<std::string>& _Str);
    // The card's keyword explanations, split into lines, repeats dropped.
    static std::vector<std::string> GetExplainInfo(JsonCardModel* _Card, BattleActorCtr* _Actor);
    static std::vector<std::string> GetPowersDescInfo(const BattleEffectList& _Card, BattleActorCtr* _Actor);
    static std::string GetDescInfoByPowers(const BattleEffectList& _Card, BattleActorCtr* _Actor);
    static std::string GetBattleEffectModelDesc(BattleActorCtr* _Ctr, const BattleEffectModel* _Model);
    static std::string GetBattleEffectExplainInfo(BattleActorCtr* _Ctr, const BattleEffectModel* _Model);
    // The current number of a template card's power; "" when the card has no power of that number.
    static std::string GePowerValue(int cardId, int powerId, BattleActorCtr* _Actor);
    // Swaps the resource word for the side's resource.
    static std::string CheckLan(const std::string& str, bool _IsMp);
    // The badge total of a record list for a side (skills' texts).
    static int GetCardLeftInfo(const BattleEffectList* _Card, BattleActorCtr* _Have, eCardRightType _Type);
};

// Effect number -> class. Each family of effects keeps its own rows in its own source file; a number
// without a row has no class.
struct DealCardPowerRow {
    int number;
    std::unique_ptr<DealCardPower> (*make)();
    // A card's power resolved by an object of the class held for the call only (every play makes one per
    // power): made in place, no block taken.
    void (*dealCard)(BattleActorCtr*, JsonCardModel*, const BattleEffectModel*, DealPowerResultModel*);
};
template <class C>
std::unique_ptr<DealCardPower> MakeDealCardPower() {
    return std::make_unique<C>();
}
template <class C>
void DealCardPowerWith(BattleActorCtr* _Ctr, JsonCardModel* _Info, const BattleEffectModel* powerInfo,
                       DealPowerResultModel* result) {
    // Value-initialised, as make_unique makes them.
    C deal{};
    static_cast<DealCardPower&>(deal).Deal(_Ctr, _Info, powerInfo, result);
}
template <class C>
constexpr DealCardPowerRow DealCardPowerRowOf(int number) {
    return {number, MakeDealCardPower<C>, DealCardPowerWith<C>};
}
struct DealCardPowerRows {
    const DealCardPowerRow* rows;
    int count;
};
// Effects 0 to 51 and effects 52 and above, apart from the frame's own rows.
DealCardPowerRows DealCardPowerRowsLow();
DealCardPowerRows DealCardPowerRowsHigh();

// The member classes of the frame itself: effect 0 does nothing.
class DealCardPower0 : public DealCardPower {};

}  // namespace Velmora
