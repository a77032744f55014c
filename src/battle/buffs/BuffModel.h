#pragma once
// A buff made from its own copy of a buff template row: stacks, rounds and values that it changes itself,
// its owner side, its round count-down, stack consumption and removal. The numbered types derive from it
// (BuffTypes.h); BuffTool makes them and hands them to the owner.
#include <memory>
#include <string>

#include "battle/Buff.h"

namespace Velmora {

class BattleActorCtr;
class TplBuff;

class BuffModel : public Buff, public std::enable_shared_from_this<BuffModel> {
public:
    static constexpr int DefaultMaxStack = 999999;

    int MaxStack = DefaultMaxStack;
    std::shared_ptr<TplBuff> tpl;
    bool isLeft = true;
    BattleActorCtr* actorCtr = nullptr;
    bool isShowBuffUIAndEffect = true;

    // ---- what the holder asks ----
    int GetBuffType() const override;
    int GetBuffId() const override;
    bool IsDebuff() const override;
    // Stack + 1 in mode 2; -1 when uncounted; never below 0 otherwise.
    int GetStack(int _Type = 0) const override;
    bool CanAdd(const Buff& _Buff) const override;
    void AddBuff(Buff& _Buff) override;
    void CutStackCount(int _Count) override;
    void DealBuff(int _Count) override;
    void StartRound() override;
    void EndRound() override;
    void AddBuffInUI() override;
    // The round count-down: its own round start and end.
    TimingListen Listens() const override;

    // ---- what a type changes ----
    virtual void Init() {}
    virtual void RealStartRound() {}
    virtual void RealEndRound() {}
    virtual void cutRoundCount();
    virtual void removeBuff();
    virtual std::string GetDesc();
    virtual std::string GetBuffCountInfo() { return {}; }
    virtual std::string GetIconStr() { return {}; }
    virtual bool IsShowBuffUIAndEffect() { return isShowBuffUIAndEffect; }

    // ---- shared helpers ----
    std::string GetName() const;
    int GetRound() const;
    bool RoundSame(const Buff& _Buff) const;
    bool StackSame(const Buff& _Buff) const { return GetStack(0) == _Buff.GetStack(0); }
    void AddStack(int _Stack);
    void StackAddScale(float _Num);
    float SomeGetNowValue(int _Type);
    void DealBuffUI();
    void UpdateBuffUI();
    void SetBuff(std::shared_ptr<TplBuff> _Tpl) { tpl = std::move(_Tpl); }
    void SetActor(BattleActorCtr* _Actor) { actorCtr = _Actor; }
    void SetActor(bool _IsLeft) { isLeft = _IsLeft; }
    BattleActorCtr* GetActor() const { return actorCtr; }
    BattleActorCtr* GetOther() const;
    float Value1() const;
    float Value2() const;
    // How often the icon pulsed (the strip's widget plays the pulse).
    int pulses = 0;

protected:
    // The row of another buff of this family, or none.
    static const TplBuff* RowOf(const Buff& _Buff);
    bool removed_ = false;
};

}  // namespace Velmora
