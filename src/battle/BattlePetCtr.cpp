/*
 * Runs one summon of a battle side from arrival to departure. Init copies the template's timing
 * and effect lines and then feeds the summon two events itself; later ones enter through
 * TriggerInfo, which matches them against that timing, checks the payload and hands over to
 * DealEffect. RoundHandling counts down at RoundStart and ends the stay at RoundEndFont through
 * RemoveSelf. A shared_ptr must own the object before Init, since acting and leaving call
 * shared_from_this.
 */
#include "battle/BattlePetCtr.h"

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "battle/effects/EffectQueries.h"
#include "engine/Delay.h"
#include "player/JsonCardModel.h"
#include "templates/TplCardFormation.h"

namespace Velmora {

namespace {
constexpr float kPuffDelay = 0.1f;

// Asks the left side, whichever side owns the summon; a missing side or model counts as not having
// the skill.
bool PlayerHasSkill(int id) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    return left && left->Model() && left->Model()->GetSkillInfo(id) != nullptr;
}
}  // namespace

void BattlePetCtr::Init(bool _IsLeft, BattleActorCtr* _Owner, int _Star, std::shared_ptr<const TplCardSummon> _SumInfo,
                        int _Round, bool _Have, int _BBIndex) {
    isLeft = _IsLeft;
    owner_ = _Owner;
    tpl_ = std::move(_SumInfo);
    figure_ = true;
    id = tpl_ ? tpl_->id : 0;
    star = _Star;
    index = _BBIndex;
    round = _Round;
    haveLevel = _Have;
    // With no template the id is 0 and the timing stays as it was, but the rounds still count
    // down.
    if (tpl_) {
        timingType = tpl_->timing;
        timingTarge = static_cast<eActorType>(tpl_->timingTarget);
        effectModel = tpl_->GetEffectModel(_Have ? 1 : 0);
        timingValue = tpl_->timingValue;
    }
    if (BattleActorCtr* side = GetActor()) BattleView().PlacePetFigure(*side, index);
    // As if dispatched: a Normal- or RoundStart-timed summon acts at once, and every summon loses a round.
    TriggerInfo(eTimingType::Normal, HookPayload{}, nullptr);
    // Takes the first round off: a _Round of 2 is 1 after Init and 0 after the next RoundStart,
    // and the summon leaves at the RoundEndFont after that unless AddRoundCount has raised it
    // again.
    TriggerInfo(eTimingType::RoundStart, HookPayload{}, nullptr);
    if (BattleActorCtr* side = owner_.get()) {
        // The puff waits a moment; a summon gone by then has none.
        std::weak_ptr<BattlePetCtr> self = weak_from_this();
        Engine::Delay::Call(
            kPuffDelay,
            [self] {
                if (auto pet = self.lock()) pet->PlayAnim();
            },
            side);
    }
}

// Falls back to the side that isLeft selects when the owner reference is empty; callers still
// check for null.
BattleActorCtr* BattlePetCtr::GetActor() const {
    if (BattleActorCtr* o = owner_.get()) return o;
    return DreamBattleMng::Instance().GetActorCtr(isLeft);
}

void BattlePetCtr::TriggerInfo(eTimingType _TimeType, const HookPayload& _Info, TriggerInfoList* _Infos) {
    // The chain is kept for the effect; one of our own when the event came without one.
    std::shared_ptr<TriggerInfoList> list =
        _Infos ? std::shared_ptr<TriggerInfoList>(std::shared_ptr<void>(), _Infos) : std::make_shared<TriggerInfoList>();
    // A chain passed in is aliased without an owner: this pointer never deletes it, so it must
    // outlive whatever still reads infoList.
    infoList = list;
    if (_TimeType == timingType && Velmora::TriggerInfo::HaveTrigger(list.get(), kTriggerKind, id)) {
        switch (_TimeType) {
            case eTimingType::UseHandCount: {
                const int* n = Hook::AsInt(_Info);
                if (n && *n == timingValue) DealEffect(_Info);
                return;
            }
            case eTimingType::PlayCardEnd: {
                CardModel* played = PayloadRunCard(_Info);
                if (!played) return;
                BattleActorCtr* side = GetActor();
                const bool removeType = side && side->HaveSpecialEffect(eBattleSpecialType::IsRemoveType);
                // A timingValue of 0 takes any played card; another value needs a card of that
                // type and a side without IsRemoveType.
                if (timingValue == 0 || (played->IsBelongType(timingValue) && !removeType)) DealEffect(_Info);
                return;
            }
            case eTimingType::CurHpLessXxScale: {
                const float* share = Hook::AsFloat(_Info);
                // timingValue is a percentage here: with 30, a share of 0.25 acts and 0.5 does
                // not.
                if (share && *share <= static_cast<float>(timingValue) * 0.01f) DealEffect(_Info);
                return;
            }
            default:
                DealEffect(_Info);
                // Comes after the effect, so a summon timed to RoundEndFont still acts in the
                // round it leaves.
                RoundHandling(_TimeType);
                return;
        }
    }
    if (_TimeType == eTimingType::GetDamage && timingType == eTimingType::DamgeMore && !timingDamageMore) {
        BattleActorCtr* side = GetActor();
        if (side && side->Model() && side->Model()->curRoundGetDamage >= timingValue * side->GetMaxHp()) {
            // Set before the effect, so damage reported while it runs cannot fire it again; the
            // next RoundStart clears it.
            timingDamageMore = true;
            DealEffect(_Info);
        }
        return;
    }
    if (_TimeType == eTimingType::RoundStart || _TimeType == eTimingType::RoundEndFont) RoundHandling(_TimeType);
}

void BattlePetCtr::RoundHandling(eTimingType _TimeType) {
    if (_TimeType == eTimingType::RoundStart) {
        timingDamageMore = false;
        --round;
    } else if (_TimeType == eTimingType::RoundEndFont && round <= 0) {
        RemoveSelf();
    }
}

void BattlePetCtr::DealEffect(const HookPayload& _Info) {
    if (!infoList) infoList = std::make_shared<TriggerInfoList>();
    // Held for the whole effect: the effect may end this summon.
    const auto keep = shared_from_this();
    // An event raised by the effect may re-enter TriggerInfo and replace infoList; this copy keeps
    // the current chain alive under its own name.
    const auto list = infoList;
    // Entered before the effect lines run, so events that pass this chain on already carry the
    // entry HaveTrigger is asked about.
    list->emplace_back(kTriggerKind, id);
    if (id == TplCardSummon::wanzi) {
        // Only at a round start that is not the player's first of the battle.
        const auto* ints = std::get_if<std::vector<int>>(&_Info);
        // {3, 1} passes, while {3, 0}, {3} and the empty payload from Init do not.
        if (!ints || ints->size() < 2 || (*ints)[1] != 1) return;
        EffectBattleFlow().PlaySpecialBattleEffects(isLeft, effectModel, list.get());
        AllHeroPlayAnim(eAnimState::SkillNormal);
        return;
    }
    EffectBattleFlow().PlaySpecialBattleEffects(isLeft, effectModel, list.get());
    // A second run on the same chain; having both skills still adds just one.
    if (isLeft && (PlayerHasSkill(16) || PlayerHasSkill(1160)))
        EffectBattleFlow().PlaySpecialBattleEffects(isLeft, effectModel, list.get());
    AllHeroPlayAnim(eAnimState::SkillNormal);
}

void BattlePetCtr::RemoveSelf() {
    // RemovePet may let go of the last reference, so the summon holds itself until the call
    // returns.
    const auto keep = shared_from_this();
    End();
    BattleActorCtr* side = GetActor();
    if (side && side->TriggerCtr()) side->TriggerCtr()->RemovePet(index, id);
}

void BattlePetCtr::ResetScaleAndPos() {
    if (BattleActorCtr* side = GetActor(); side && figure_) BattleView().PlacePetFigure(*side, index);
}

void BattlePetCtr::AllHeroPlayAnim(eAnimState _State) {
    if (BattleActorCtr* side = GetActor(); side && figure_) BattleView().PetFigureAnim(*side, index, _State);
}

void BattlePetCtr::ResetAnimState() {
    if (BattleActorCtr* side = GetActor(); side && figure_) BattleView().PetFigureResetAnim(*side, index);
}

// figure_ drops before the view is called, so repeated calls end the figure once, and a puff still
// waiting then does nothing.
void BattlePetCtr::End() {
    if (!figure_) return;
    figure_ = false;
    if (BattleActorCtr* side = GetActor()) BattleView().EndPetFigure(*side, index);
}

void BattlePetCtr::PlayAnim() {
    if (BattleActorCtr* side = GetActor(); side && figure_) BattleView().PetFigurePuff(*side, index);
}

void BattlePetCtr::PlayZhaoHuanAnim(BattleActorCtr& _Side) { BattleView().ZhaoHuanPuff(_Side); }

}  // namespace Velmora
