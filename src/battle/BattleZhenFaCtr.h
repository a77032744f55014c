#pragma once
// A formation laid down by a formation card: a counter that goes down on its timing point; at 0 the
// formation plays its one effect line, leaves its side and sends its card back to a pile.
#include <memory>
#include <string>

#include "battle/BattleActorModel.h"
#include "battle/BattleOtherCards.h"
#include "engine/Ref.h"
#include "templates/BattleEffectModel.h"

namespace Velmora {

class BattleActorCtr;
class TplCardFormation;

class BattleZhenFaCtr : public IOtherCard {
public:
    int id = 0;
    CardPtr card;
    std::shared_ptr<const TplCardFormation> cardfor;
    int startNum = 0;
    int num = 0;
    bool isLeft = false;
    eTimingType timingType = eTimingType::None;
    eActorType timingTarge = eActorType::None;
    BattleEffectModel effectModel;
    int timingValue = 0;
    bool isCopy = false;
    int minNum = 0;
    int maxNum = 0;
    int limitNum = -1;
    bool timingDamageMore = false;
    int count1011 = 0;

    void Init(bool _IsLeft, CardPtr _Card, std::shared_ptr<const TplCardFormation> _Formation, int _StartNum);
    // The side that holds it (the holder sets it when the formation joins a side).
    void SetOwner(BattleActorCtr* _Owner);

    void Trigger(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos);
    void ExtraDeal(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);
    void CutNum();
    void Execute();
    void CheckDeal(TriggerInfoList* _Infos);
    bool RemoveSelf(bool _Normal);
    std::shared_ptr<BattleZhenFaCtr> Copy() const;
    std::string GetCurInfo() const;
    int GetSelectInfo() const;

    // The card face in the top strip; while bound it is redrawn on every count-down.
    void SetUI(bool _Bound) { uiBound = _Bound; }
    bool GetUI() const { return uiBound; }
    const CardPtr& GetCard() const { return card; }
    bool IsCopy() const { return isCopy; }
    void SetCopy(bool _Copy) { isCopy = _Copy; }
    eActorType TimingTarget() const { return timingTarge; }
    eActorType GetTimingTarget() const { return timingTarge; }
    BattleActorCtr* GetActor() const;

    int GetTId() const override { return id; }
    int GetNum() const override { return num; }
    int GetStar() const override;
    bool GetHaveLevel() const override { return false; }

    static constexpr int kTriggerKind = 4;

private:
    void DealEffect() { CutNum(); }
    void Deal1011(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info);

    bool uiBound = false;
    Engine::Ref<BattleActorCtr> owner_;
};

}  // namespace Velmora
