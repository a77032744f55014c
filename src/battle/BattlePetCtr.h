#pragma once
// A summon: an extra figure beside its side's own that reacts to one timing point with its effect lines,
// counts down its stay at round starts and leaves when it has run out. Its figure is drawn by the battle
// view (IBattleSideView), keyed by the side and the summon's place.
#include <memory>
#include <vector>

#include "battle/BattleOtherCards.h"
#include "engine/Ref.h"
#include "templates/BattleEffectModel.h"

namespace Velmora {

class BattleActorCtr;
class TplCardSummon;

// Lets a side call the summon of a played summon card (the start-up calls it).
void InstallPetRules();

class BattlePetCtr : public IOtherCard, public std::enable_shared_from_this<BattlePetCtr> {
public:
    int id = 0;
    int star = 0;
    int index = 0;
    int round = 0;
    bool isLeft = false;
    bool haveLevel = false;
    eTimingType timingType = eTimingType::None;
    eActorType timingTarge = eActorType::None;
    BattleEffectList effectModel;
    int timingValue = 0;
    bool timingDamageMore = false;
    // The chain of the event being handled (one of its own when the event came without one).
    std::shared_ptr<TriggerInfoList> infoList;

    // Set-up of a summon whose figure stands on _Owner's side in place _BBIndex.
    void Init(bool _IsLeft, BattleActorCtr* _Owner, int _Star, std::shared_ptr<const TplCardSummon> _SumInfo, int _Round,
              bool _Have, int _BBIndex);

    void TriggerInfo(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos);
    void DealEffect(const HookPayload& _Info);
    void AddRoundCount(int _RoundCount) { round += _RoundCount; }
    void RemoveSelf();
    void ResetScaleAndPos();
    void AllHeroPlayAnim(eAnimState _State);
    void ResetAnimState();
    void End();
    // The arrival puff on the summon's figure.
    void PlayAnim();
    // The same puff on a side's first figure (enemies summoned into the fight).
    static void PlayZhaoHuanAnim(BattleActorCtr& _Side);

    eActorType TimingTarget() const { return timingTarge; }
    eActorType GetTimingTarget() const { return timingTarge; }
    int GetIndex() const { return index; }
    BattleActorCtr* GetActor() const;
    bool HasFigure() const { return figure_; }

    int GetTId() const override { return id; }
    int GetNum() const override { return round; }
    int GetStar() const override { return star; }
    bool GetHaveLevel() const override { return haveLevel; }

    static constexpr int kTriggerKind = 6;

private:
    void RoundHandling(eTimingType _TimeType);

    std::shared_ptr<const TplCardSummon> tpl_;
    Engine::Ref<BattleActorCtr> owner_;
    bool figure_ = false;
};

}  // namespace Velmora
