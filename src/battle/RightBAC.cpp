// The enemy's turn and its reactions to hooks: feature skills, extra skills and part-timing skills.
#include "battle/RightBAC.h"

#include <cmath>

#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/EnemyBattleFlow.h"
#include "battle/SkillModel.h"
#include "cards/CardModel.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplRunServices.h"

namespace Velmora {

namespace {
// A turn plays its cards without template in one call; a hand that never empties must not hang it.
constexpr int kMaxSilentPlays = 64;
// Cards of the hand one enemy plays in one round at most: a hand that renews itself as it is played (a
// free copy card copying another) would otherwise keep its turn going for ever.
constexpr int kMaxPlaysPerRound = 100;

// BattleOrRoundStart belongs to both start hooks, so a plain comparison with the fired timing
// would miss it.
bool IsStartTiming(eTimingType t) { return t == eTimingType::BattleStart || t == eTimingType::BattleOrRoundStart; }
bool IsRoundTiming(eTimingType t) { return t == eTimingType::RoundStart || t == eTimingType::BattleOrRoundStart; }

// Whether a skill of the list could answer the hook at all (the timing check of TimingMatches, without
// its side effects); false means a pass over the list for this hook fires nothing.
bool AnySkillHearing(const std::vector<SkillPtr>& skills, eTimingType fired, eActorType source) {
    // The damage hook is fired as GetDamage, but the skills answering it are listed under
    // DamgeMore, so the timing is translated first.
    const eTimingType wanted = fired == eTimingType::GetDamage ? eTimingType::DamgeMore : fired;
    for (const SkillPtr& sp : skills) {
        const TplGeneralCard* gen = sp ? sp->TplGenPtr() : nullptr;
        if (gen && gen->timing == wanted && gen->isTimingTargetMatch(source)) return true;
    }
    return false;
}
}  // namespace

RightBAC::RightBAC() = default;
RightBAC::~RightBAC() = default;

void RightBAC::Init(BattleActorModelPtr _Model, eActorIndex _ActorIndex) {
    BattleActorCtr::Init(std::move(_Model), _ActorIndex);
    state = eNpcState::Normal;
    currentPart = 1;
    entourageIndex = 0;
    isEntourageMoving_ = false;
    isReborning_ = false;
    // Init can run again on the same side, so the flag keeps it on the event bus once. The handler
    // is made once and kept, because removal must pass the same one that was added.
    if (!handlerAdded_) {
        if (!npcChangeHandler_) npcChangeHandler_ = EventAction::Bind(this, &RightBAC::ChangeTeamNpcState);
        QEventSingleton::Instance().AddEvent(QEventName::NpcChangeStart, npcChangeHandler_);
        handlerAdded_ = true;
    }
}

void RightBAC::End() {
    if (handlerAdded_) {
        QEventSingleton::Instance().RemoveEvent(QEventName::NpcChangeStart, npcChangeHandler_);
        handlerAdded_ = false;
    }
    BattleActorCtr::End();
}

void RightBAC::OnDestroy() {
    // A side destroyed without End must not stay on the event bus.
    if (handlerAdded_) {
        QEventSingleton::Instance().RemoveEvent(QEventName::NpcChangeStart, npcChangeHandler_);
        handlerAdded_ = false;
    }
    BattleActorCtr::OnDestroy();
}

void RightBAC::OpSpecialEffect(eBattleSpecialType _Type, int _value1, bool _Remove) {
    BattleActorCtr::OpSpecialEffect(_Type, _value1, _Remove);
    // Every change of a special effect restarts the one-second wait, so at most one is pending; if
    // the side is no longer running after the change, none is started.
    if (runWaitId_) {
        Engine::Delay::Cancel(runWaitId_);
        runWaitId_ = 0;
    }
    if (haveRun())
        runWaitId_ = Later(1.0f, [this] {
            // The id is cleared first because this wait is already over; an effect change made
            // inside SpecialDeal would otherwise cancel a finished one.
            runWaitId_ = 0;
            SpecialDeal();
        });
}

// Calls the base version directly, so setting a flag this way neither starts nor cancels the
// escape wait.
void RightBAC::SetFlagSelf(eBattleSpecialType type, bool remove) { BattleActorCtr::OpSpecialEffect(type, 0, remove); }

bool RightBAC::IsChangingState() { return state == eNpcState::ChangingTrigger || state == eNpcState::ChangeStart; }

// ---- the turn ----

void RightBAC::AttackEnd(const std::vector<CardPtr>* _List) {
    // One call plays at most one card with a template and then returns; the loop goes round again
    // only after cards whose Tid is below 1. A null or empty list means there is nothing to play
    // and hands the turn over.
    auto& flow = EnemyBattleFlow();
    for (int step = 0; step < kMaxSilentPlays; ++step) {
        if (IsEnded() || !model) return;
        // A pending phase change comes before any card: the whole hand is given up and the change
        // runs instead. While a rebirth is in progress, this is passed over.
        if (state == eNpcState::ChangingTrigger && !isReborning_) {
            GiveUpCard(GetListHandCount());
            RealChangeState();
            return;
        }
        // This stands before the empty-list check, so a ready charge card is played even when the
        // turn is being ended. The card is held in a local and cleared from its slot before the
        // play, so a nested call cannot play it twice.
        if (HaveChargeCanPlay()) {
            CardPtr card = GetChargeCard()->Card;
            ClearChargeCard();
            flow.PlayCard(*this, card, 2, false, true, true);
            if (card && CheckShowName(card->Tid)) ShowHudInfo(card->GetName());
            return;
        }
        if (!_List || _List->empty()) {
            flow.ChangeCtr();
            return;
        }
        CardPtr card = _List->front();
        if (!card) {
            Engine::Log::Error("敌人手牌中有空牌，结束回合");
            flow.ChangeCtr();
            return;
        }
        // The Tid is read before the play, since it decides afterwards whether the call returns or
        // takes the next card.
        const int t = card->Tid;
        if (t >= 1) GetUIRoot().RightPlayCard(*this);
        if (flow.IsGameState(eBattleState::BattleResult) || flow.IsReviving()) return;
        npcActionAffixDeal();
        // The affix step can end the battle or drop the model, so both are checked again before a
        // card is played.
        if (IsEnded() || !model) return;
        // The counter is reset lazily, on the first hand card of a new round. Plays 1 to 100 go
        // through and the 101st ends the turn; charge cards are not counted.
        if (const int round = DreamBattleMng::Instance().GetCurRound(); round != playsRound_) {
            playsRound_ = round;
            playsInRound_ = 0;
        }
        if (++playsInRound_ > kMaxPlaysPerRound) {
            Engine::Log::Warning("an enemy played " + std::to_string(kMaxPlaysPerRound) + " cards in one round; its round ends");
            flow.ChangeCtr();
            return;
        }
        flow.PlayCard(*this, card, 1, false, true, true);
        if (t > 0) {
            if (CheckShowName(t)) ShowHudInfo(card->GetName());
            return;
        }
        // The hand has changed through the play, so the next pass starts from the current one,
        // whatever list the caller passed in.
        _List = &GetListHand();
    }
    Engine::Log::Error("敌人出牌次数过多，结束回合");
    flow.ChangeCtr();
}

void RightBAC::NormalAttackEnd() {
    // StopAction returns without ending the turn, so something else has to resume it.
    if (HaveSpecialEffect(eBattleSpecialType::StopAction)) return;
    // Skip costs exactly one turn: the state goes back to Normal before the turn ends, so the next
    // one plays cards again.
    if (state == eNpcState::Skip) {
        state = eNpcState::Normal;
        EndRoundNow();
        return;
    }
    // The turn in which a phase change started plays no hand cards; it moves the state on to End
    // and finishes.
    if (state == eNpcState::ChangeStart) {
        state = eNpcState::End;
        EndRoundNow();
        return;
    }
    if (HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) {
        EndRoundNow();
        return;
    }
    AttackEnd(&GetListHand());
}

// The null list makes AttackEnd hand over the turn, though a pending phase change or a ready
// charge card still goes first.
void RightBAC::EndRoundNow() { AttackEnd(nullptr); }

// ---- hooks ----

void RightBAC::SkillTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos,
                            DealPowerResultModel* _model) {
    (void)_model;
    if (!model || IsEnded()) return;
    // A first feature skill with a template selects the full path: affixes, then feature skills,
    // then extra skills. Each step can end the battle or remove the model, hence the check after
    // each one.
    SkillModel* first = getFirstFeatureSkill();
    if (first && first->TplGen()) {
        dealAffixExtraInfo(_TimeType, _Source, _Infos);
        if (!model || IsEnded()) return;
        dealSkill(_TimeType, _Source, _Info, _Infos);
        if (!model || IsEnded()) return;
        dealNpcExtraSkill(_TimeType, _Source, _Info, _Infos);
        return;
    }
    // Without such a skill the enemy reacts only to its own round start, by playing cards, and its
    // own battle start.
    if (_Source != eActorType::Self) return;
    if (_TimeType == eTimingType::RoundStart) {
        NormalAttackEnd();
    } else if (_TimeType == eTimingType::BattleStart) {
        // As on the templated path: only the first enemy, once, fires the player's battle start and starts
        // the player's first round, so 2 or 3 such enemies neither skip the player's battle-start rules nor
        // enter the first round (and count it) once each.
        bool latch = false;
        BattleStartContinue(latch);
    }
}

// Skills without an entry in the limit table are unlimited. LimitType 1 counts uses in the round,
// other types uses in the battle; with a LimitCount of 2 the third use is refused.
bool RightBAC::AtTriggerLimit(const SkillModel& skill) {
    const auto gen = skill.TplGen();
    if (!gen) return false;
    const auto& limits = TplGeneralCard::PassiveSkillLimitCount();
    const auto it = limits.find(gen->id);
    if (it == limits.end()) return false;
    const int count = it->second.LimitType == 1 ? skill.TriggerTimeInRound() : skill.TriggerTimeInBattle();
    return count >= it->second.LimitCount;
}

bool RightBAC::TimingMatches(const SkillModel& skill, eTimingType fired, const HookPayload& info, float epsilon, bool setLatch) {
    const auto gen = skill.TplGen();
    if (!gen) return false;
    const eTimingType timing = gen->timing;
    if (fired == eTimingType::GetDamage) {
        if (timing != eTimingType::DamgeMore) return false;
        const AttackInfo* hit = Hook::AsAttack(info);
        if (!hit || !hit->HurtTarget || !hit->HurtTarget->Model()) return false;
        BattleActorCtr* hurt = hit->HurtTarget;
        // The threshold is a share of the hurt side's max HP, rounded up: 0.25 of 90 is 22.5, so
        // 23 damage in the round matches and 22 does not.
        const int threshold = static_cast<int>(std::ceil(gen->timingValue * static_cast<float>(hurt->GetMaxHp())));
        // timingDamgeMore lets a damage threshold answer once until dealSkill clears it at the
        // next round start. Callers passing setLatch as false respect the latch but do not set it.
        if (timingDamgeMore || hurt->Model()->curRoundGetDamage < threshold) return false;
        if (setLatch) timingDamgeMore = true;
        return true;
    }
    if (timing != fired) return false;
    switch (fired) {
        case eTimingType::UseHandCount:
            return gen->timingValue == static_cast<float>(Hook::ToInt(info));
        case eTimingType::GetBuff: {
            const Buff* buff = Hook::AsBuff(info);
            // A timing value of 0, or a payload without a buff, matches; otherwise the buff's type
            // must equal the value.
            return gen->timingValue == 0.0f || !buff || static_cast<float>(buff->GetBuffType()) == gen->timingValue;
        }
        case eTimingType::CurHpLessXxScale: {
            const float* share = Hook::AsFloat(info);
            const float value = share ? *share : static_cast<float>(Hook::ToInt(info));
            // The skill stores percent and the hook sends a fraction. The epsilon absorbs float
            // error at the border: 30 with 0.001 still matches a share of 0.3005.
            return gen->timingValue * 0.01f + epsilon >= value;
        }
        case eTimingType::OneBuffStackZero: {
            const Buff* buff = Hook::AsBuff(info);
            if (!buff) return false;
            // timingValue2 says whether timingValue3 is compared with the buff's type or with its
            // id.
            return (gen->timingValue2 == eVariType::BuffType && gen->timingValue3 == buff->GetBuffType()) ||
                   (gen->timingValue2 == eVariType::BuffId && gen->timingValue3 == buff->GetBuffId());
        }
        default:
            return true;
    }
}

void RightBAC::BattleStartContinue(bool& latch) {
    // Several enemies and several skills can arrive here, but the player's first round may start
    // only once. The index check keeps out the other enemies, and the latch, set before the
    // trigger, keeps out repeated calls from the same pass.
    if (actorIndex != eActorIndex::First || latch) return;
    latch = true;
    if (BattleActorCtr* left = DreamBattleMng::Instance().Left())
        left->Trigger(eTimingType::BattleStart, eActorType::Self, {}, false, nullptr, nullptr, true);
    // The state changes only after the player's battle-start rules have run, so their effects are
    // in place when the first round begins.
    EnemyBattleFlow().ChangeGameState(eBattleState::LeftStartRound, true);
}

void RightBAC::dealSkill(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
    if (haveRun()) return;
    const bool battleStart = _TimeType == eTimingType::BattleStart && _Source == eActorType::Self;
    const bool roundStart = _TimeType == eTimingType::RoundStart && _Source == eActorType::Self;
    // Any other hook only reaches skills of its own timing: without one, the pass below does nothing.
    if (!battleStart && !roundStart && !AnySkillHearing(model->featureSkills, _TimeType, _Source)) return;
    auto& flow = EnemyBattleFlow();
    // The latch outlives this call: a skill animation may end after it.
    const auto latch = battleStart ? std::make_shared<bool>(false) : nullptr;
    // r stays 0 if no skill reached the round-start decision, becomes 1 if skills were passed
    // over, and is fixed at -1 once one was played. Only 1 starts the card play at the end.
    int r = 0;
    int considered = 0;
    // The loop runs over a copy, as a skill may change the model's list. The side itself may also
    // disappear during a skill, so self is tested before any member is touched.
    const std::vector<SkillPtr> skills = model->featureSkills;
    SideRef self(this);
    for (const SkillPtr& sp : skills) {
        SkillModel* skill = sp.get();
        if (!skill || AtTriggerLimit(*skill)) continue;
        ++considered;
        const auto gen = skill->TplGen();
        if (battleStart) {
            // The scripted tutorial card runs before the skill's own battle-start effect, once for
            // each feature skill that is under its limit.
            const int autoCard = BattleHooks().TutorialAutoCard(false);
            if (autoCard > 0) {
                if (const auto scripted = TplGeneralCard::GetTpl(autoCard)) {
                    if (const auto powers = scripted->GetBattleEffect(1, 0, 0)) flow.PlaySpecialBattleEffects(*powers, false, _Infos);
                } else {
                    Engine::Log::Warning("教学自动卡牌没有配置，跳过：" + std::to_string(autoCard));
                }
            }
            if (!self.get() || IsEnded()) return;
            if (gen && IsStartTiming(gen->timing) && !HaveSpecialEffect(eBattleSpecialType::NoSkill) &&
                gen->isTimingTargetMatch(eActorType::Self)) {
                DreamBattleMng::Instance().SetCtrSelect(this);
                if (!isDead) {
                    // The battle moves on when the animation ends, not here. By then the side may
                    // be gone or ended, so the callback looks it up through self and does nothing
                    // in that case.
                    flow.PlaySkillHaveAnim(*this, *skill, true, 0, false, [self, latch] {
                        if (auto* me = dynamic_cast<RightBAC*>(self.get()); me && !me->IsEnded()) me->BattleStartContinue(*latch);
                    });
                    if (!self.get() || IsEnded()) return;
                    ShowHudInfo(gen->GetName());
                    if (isDead) return;
                    continue;
                }
            }
            // Nothing was animated for this skill, so the battle moves on at once. The shared
            // latch turns animation callbacks that finish later into no-ops.
            BattleStartContinue(*latch);
            if (!self.get() || IsEnded()) return;
            continue;
        }
        if (roundStart) {
            timingDamgeMore = false;
            // A phase change triggered earlier becomes due at this round start. The break leaves r
            // at 0, so no cards are played by this pass; during a rebirth the skills are only
            // passed over.
            if (state == eNpcState::ChangingTrigger) state = eNpcState::ChangeStart;
            if (state == eNpcState::ChangeStart) {
                if (isReborning_) continue;
                RealChangeState();
                break;
            }
            if (state == eNpcState::Skip) {
                // NormalAttackEnd resets Skip to Normal and ends the turn. Without the break the
                // next skill would see Normal and could act in a turn that is already over.
                NormalAttackEnd();
                break;
            }
            if (gen && IsRoundTiming(gen->timing) && !HaveSpecialEffect(eBattleSpecialType::NoSkill) &&
                gen->isTimingTargetMatch(eActorType::Self)) {
                flow.PlaySkillHaveAnim(*this, *skill, true, 0, true, nullptr);
                if (!self.get() || IsEnded()) return;
                ShowHudInfo(gen->GetName());
                // Once a skill was played, -1 stays even if later skills do not answer, so the
                // card play below does not start on top of the skill's animation.
                r = -1;
            } else if (r != -1) {
                r = 1;
            }
            continue;
        }
        if (!gen || !gen->isTimingTargetMatch(_Source)) continue;
        if (!TimingMatches(*skill, _TimeType, _Info, 0.001f, true)) continue;
        if (HaveSpecialEffect(eBattleSpecialType::NoSkill)) continue;
        // Once used, this skill ends the whole pass, so feature skills listed after it do not
        // answer the hook.
        if (skill->id == 1800401 && skill->passiveUseCount > 0) return;
        const int record = Hook::ToInt(_Info);
        // The side's own death takes the direct call and records it unconditionally. Other hooks
        // record the payload and show the name only if the play reports success.
        if (_TimeType == eTimingType::SomeOneDie && _Source == eActorType::Self) {
            flow.RealPlaySkillNoAnim(*this, *skill, 0, _Info, true, _Infos);
            if (!self.get() || IsEnded()) return;
            skill->SetTimingRecord(record);
            ShowHudInfo(gen->GetName());
        } else if (flow.PlaySkillNoAnim(*this, *skill, 0, _Info, true, _Infos)) {
            if (!self.get() || IsEnded()) return;
            skill->SetTimingRecord(record);
            ShowHudInfo(gen->GetName());
        }
        if (!self.get() || IsEnded()) return;
    }
    if (!self.get() || IsEnded()) return;
    // Every feature skill at its limit: the turn and the player's first round still start.
    if (considered == 0) {
        if (roundStart) {
            Engine::Log::Info("敌人特性技能均已达触发上限，直接出牌");
            timingDamgeMore = false;
            NormalAttackEnd();
        } else if (battleStart) {
            BattleStartContinue(*latch);
        }
        return;
    }
    if (roundStart && r == 1) NormalAttackEnd();
}

void RightBAC::dealNpcExtraSkill(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
    if (HaveSpecialEffect(eBattleSpecialType::NoSkill)) return;
    if (!model) return;
    const bool start = (_TimeType == eTimingType::BattleStart || _TimeType == eTimingType::RoundStart) && _Source == eActorType::Self;
    // AnySkillHearing compares timings exactly and would miss skills marked BattleOrRoundStart, so
    // the start hooks go past it.
    if (!start && !AnySkillHearing(model->skills, _TimeType, _Source)) return;
    const std::vector<SkillPtr> extras = getExtraSkills();
    if (extras.empty()) return;
    SideRef self(this);
    for (const SkillPtr& sp : extras) {
        SkillModel* skill = sp.get();
        if (!skill) continue;
        const auto gen = skill->TplGen();
        if (!gen || !gen->isTimingTargetMatch(_Source) || AtTriggerLimit(*skill)) continue;
        if (_TimeType == eTimingType::BattleStart && _Source == eActorType::Self) {
            if (IsStartTiming(gen->timing)) npcExtraSkillDeal(skill, _Info, _Infos);
        } else if (_TimeType == eTimingType::RoundStart && _Source == eActorType::Self) {
            // Extra skills rest while a phase change or a skipped turn is pending.
            if ((state == eNpcState::Normal || state == eNpcState::End) && IsRoundTiming(gen->timing)) {
                const int n = static_cast<int>(gen->timingValue);
                const int c = DreamBattleMng::Instance().GetCurRound();
                // The timing value is a period in rounds: 3 fires in rounds 3, 6 and 9, and 0
                // fires in every round.
                if (n == 0 || (n >= 1 && c >= 1 && c % n == 0)) npcExtraSkillDeal(skill, _Info, _Infos);
            }
        } else if (TimingMatches(*skill, _TimeType, _Info, 0.0001f, false)) {
            // The payload is recorded before the skill runs, so it is kept even if
            // npcExtraSkillDeal then refuses the skill for its condition.
            skill->SetTimingRecord(Hook::ToInt(_Info));
            npcExtraSkillDeal(skill, _Info, _Infos);
        }
        if (!self.get() || IsEnded()) return;
    }
}

void RightBAC::npcExtraSkillDeal(SkillModel* skill, const HookPayload& _Info, TriggerInfoList* _Infos) {
    if (!skill) return;
    const auto gen = skill->TplGen();
    if (!gen) return;
    auto& flow = EnemyBattleFlow();
    // Condition 1 ties the skill to rightIsAllOn; when that fails, the skill is dropped for this
    // hook and not queued.
    if (gen->timingCondition == 1 && !flow.rightIsAllOn()) return;
    SideRef self(this);
    flow.RealPlaySkillNoAnim(*this, *skill, 0, _Info, true, _Infos);
    // The skill may have removed this side, so self is tested before the member model is read.
    if (self.get() && model) ShowHudInfo(gen->GetName());
}

void RightBAC::PartCardTimming(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos) {
    (void)_Infos;
    // Part-timing skills are silent during a pending phase change and in part 3.
    if (!model || IsEnded() || state == eNpcState::ChangingTrigger || currentPart == 3 || model->partTimingCards.empty()) return;
    if (!AnySkillHearing(model->partTimingCards, _TimeType, _Source)) return;
    const std::vector<SkillPtr> list = model->partTimingCards;
    SideRef self(this);
    for (const SkillPtr& sp : list) {
        SkillModel* skill = sp.get();
        if (!skill) continue;
        const auto gen = skill->TplGen();
        if (!gen) continue;
        const bool alive = !isDead && GetCurHp() > 0;
        // A dead side, or one with no HP left, may still fire skills that change its part; all its
        // other part-timing skills need it alive.
        if (!alive && !(gen->timingValue3 != 0 && gen->timingValue2 == eVariType::ChangePartType)) continue;
        const bool timingOk = gen->timing == _TimeType || (_TimeType == eTimingType::GetDamage && gen->timing == eTimingType::DamgeMore);
        if (!timingOk || !gen->isTimingTargetMatch(_Source)) continue;
        // This sets the same damage latch as the feature skills, so whichever matches first uses
        // it up for the round.
        if (!TimingMatches(*skill, _TimeType, _Info, 0.0001f, true)) continue;
        EnemyBattleFlow().RealPlaySkillNoAnim(*this, *skill, 0, _Info, false, nullptr);
        if (!self.get() || IsEnded()) return;
    }
}

// ---- running away ----

void RightBAC::SpecialDeal() {
    // Checked again after the wait, because SetFlagSelf can change the effects without cancelling
    // it.
    if (!haveRun()) return;
    EnemyBattleFlow().ChangeGameState(eBattleState::Escaping, false);
    auto& run = TplRunHooks();
    if (run.isPeak && run.isPeak()) {
        auto& hooks = BattleHooks();
        // The history text goes into the JSON without quotes, so it must be a valid JSON value
        // itself. It is read before AddPeakHistory is called.
        const std::string body = std::string("{\"Result\":1,\"History\":") + hooks.BattleHistoryText() + "}";
        hooks.SendRequest("PeakDreamlandBattleReq", body);
        hooks.AddPeakHistory();
    }
}

// ---- skills ----

SkillModel* RightBAC::getFirstFeatureSkill() const {
    // The pointer is borrowed from the model and can be null even for a filled list, if its first
    // entry is empty.
    if (!model || model->featureSkills.empty()) return nullptr;
    return model->featureSkills.front().get();
}
// These getters return copies, so callers can loop over them while a skill changes the model's own
// lists. Without a model they are empty.
std::vector<SkillPtr> RightBAC::getFirstFeatureSkills() const { return model ? model->featureSkills : std::vector<SkillPtr>{}; }
std::vector<SkillPtr> RightBAC::getExtraSkills() const { return model ? model->skills : std::vector<SkillPtr>{}; }
std::vector<SkillPtr> RightBAC::GetAllSkills() const { return model ? model->allSkills() : std::vector<SkillPtr>{}; }

// ---- display ----

void RightBAC::ShowHudInfo(const std::string& text) {
    if (text.empty()) return;
    const int h = GetUIRoot().GetActionHeight(*this);
    // Each step of action height lifts the text by 50 above a base of 10, so height 2 puts it at
    // 110.
    GetUIRoot().ShowHudAt(*this, text, h * 50 + 10);
}

IMapBattlingUI& RightBAC::GetUIRoot() { return BattleScreen(); }

}  // namespace Velmora
