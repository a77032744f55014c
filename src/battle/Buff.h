#pragma once
// What a side and its holder need of a buff or debuff placed on it. The buff family implements it; the
// defaults are neutral (no value, no reaction), so a family member overrides what its type does.
#include <memory>

#include "battle/HookPayload.h"
#include "templates/TimingListen.h"
#include "battle/TriggerInfo.h"

namespace Velmora {

class Buff {
public:
    virtual ~Buff() = default;

    virtual int GetBuffType() const = 0;
    // Template id; IsBuffId compares it.
    virtual int GetBuffId() const = 0;
    bool IsBuffId(int _Id) const { return GetBuffId() == _Id; }
    virtual bool IsDebuff() const { return false; }
    // Stack count; -1 for a buff that does not count stacks. Mode 0 only reads.
    virtual int GetStack(int _Mode = 0) const {
        (void)_Mode;
        return -1;
    }
    // The current value: mode 0 reads, 1 uses (may spend a stack, flashes the icon), 2 as the type defines.
    virtual float GetNowValue(int _Mode) {
        (void)_Mode;
        return 0.0f;
    }
    // The hurt kind the buff changes; None (7) when it names none.
    virtual eHurtType GetChangeHurtType() const { return eHurtType::None; }
    // The hurt kind a type-5 buff turns damage into.
    virtual eHurtType GetHurtType(bool _Calcul) {
        (void)_Calcul;
        return eHurtType::None;
    }

    // Where the reactions below may act (the holder skips its pass at other points): a type that
    // overrides a reaction adds that reaction's points. Unknown here, so every point.
    virtual TimingListen Listens() const { return TimingListen::All(); }

    // Reactions of the holder's pass.
    virtual void StartRound() {}
    virtual void EndRound() {}
    virtual void AddHandCard(CardModel* _Card) { (void)_Card; }
    virtual void PlayCard(JsonCardModel* _Card, bool _IsSelf, bool _IsStart) {
        (void)_Card;
        (void)_IsSelf;
        (void)_IsStart;
    }
    virtual void DealTriggerCondition(int _Condition, bool _IsSelf) {
        (void)_Condition;
        (void)_IsSelf;
    }
    virtual void BuffTriggerInfo(eTimingType _Type, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
        (void)_Type;
        (void)_Source;
        (void)_Info;
        (void)_Infos;
    }

    // Merging: whether this buff takes a new one of its type, and taking it.
    virtual bool CanAdd(const Buff& _Buff) const {
        (void)_Buff;
        return false;
    }
    virtual void AddBuff(Buff& _Buff) { (void)_Buff; }
    virtual void CutStackCount(int _Stack) { (void)_Stack; }
    // Spends count stacks and refreshes the icon.
    virtual void DealBuff(int _Count) { (void)_Count; }
    // Flashes the buff in the strip.
    virtual void AddBuffInUI() {}
};

using BuffPtr = std::shared_ptr<Buff>;

}  // namespace Velmora
