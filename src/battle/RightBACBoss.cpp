// A boss's phase (part) changes: the request, the halt of the other sides, the change, the resumption.
#include <algorithm>
#include <cstddef>

#include "battle/BACTriggerCtr.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/EnemyBattleFlow.h"
#include "battle/RightBAC.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "core/CoreText.h"
#include "templates/TplBuff.h"
#include "templates/TplHero.h"
#include "templates/TplNpc.h"
#include "templates/TplRunServices.h"

namespace Velmora {

namespace {
// The hook may be unset, and the run then counts as no conquest run.
bool IsConquestRun() {
    auto& run = TplRunHooks();
    return run.IsConquest && run.IsConquest();
}
// Covers both the start of the player's round and the phase in which the player acts.
bool PlayerTurn() {
    auto& flow = EnemyBattleFlow();
    return flow.IsGameState(eBattleState::LeftStartRound) || flow.IsGameState(eBattleState::LeftCtr);
}
// The other enemies as they stand now (a reaction may change the list).
std::vector<SideRef> OtherEnemies(const BattleActorCtr* self) {
    std::vector<SideRef> out;
    for (const SideRef& r : DreamBattleMng::Instance().Right())
        if (r.get() && r.get() != self) out.push_back(r);
    return out;
}
}  // namespace

// Acts on a requested part change by halting whoever could act meanwhile. What is halted depends
// on whose turn it is, and ClearStopActionEffect later lifts it by the same distinction.
void RightBAC::ChangeTeamNpcState() {
    if (state != eNpcState::ChangingTrigger || !model || IsEnded()) return;
    auto& mng = DreamBattleMng::Instance();
    if (PlayerTurn()) {
        // Leaving ChangingTrigger makes a second call return at the guard above.
        state = eNpcState::ChangeStart;
        // The second argument means removal, so false sets the flag and true clears it.
        SetFlagSelf(eBattleSpecialType::ChangePart, false);
        if (BattleActorCtr* left = mng.Left()) left->OpSpecialEffect(eBattleSpecialType::StopAction, 0, false);
        GetUIRoot().StopLeftAction(true);
    } else if (mng.currentActor() == this) {
        // On its own turn the enemy only flags its round to end. The other sides are not halted.
        SetFlagSelf(eBattleSpecialType::EndRoundNow, false);
    } else {
        SetFlagSelf(eBattleSpecialType::ChangePart, false);
        for (const SideRef& r : OtherEnemies(this))
            if (BattleActorCtr* e = r.get()) e->OpSpecialEffect(eBattleSpecialType::StopAction, 0, false);
    }
}

void RightBAC::SetPartData(int part) {
    if (!model || !model->npc) return;
    const auto deck = model->npc->deckCurrent();
    if (!deck) return;
    int level = model->Level;
    float star = 0.0f;
    // A conquest run fixes level and star at 1. Otherwise the model's level is kept and the star
    // comes from the run's info, or stays 0 without it.
    if (IsConquestRun()) {
        level = 1;
        star = 1.0f;
    } else if (const auto info = TplRunHooks().Info ? TplRunHooks().Info() : std::nullopt) {
        star = info->diff;
    }
    model->SetNpcPartTimingCardsInfo(deck->GetPartTimingCard(part));
    const auto& features = deck->featureCardList();
    // Parts count from 1 and the feature list from 0, so part 2 reads entry 1. A part beyond the
    // list or an empty entry passes null.
    const int index = part - 1;
    const std::vector<int>* ids = index >= 0 && index < static_cast<int>(features.size()) && features[index] ? &*features[index] : nullptr;
    model->SetNpcFeatureSkillInfo(ids, model->npcType);
    model->InitCard(model->npc->GetDeckCards(part), level, star, 0);
}

void RightBAC::RealChangeState() {
    if (!model || IsEnded()) return;
    // The old hand goes before SetPartData installs the new part's cards.
    if (GetListHandCount() > 0) GiveUpCard(GetListHandCount());
    // Must come before the increment, so that the part just finished is reported: leaving part 1
    // reports 1.
    if (IsConquestRun()) BattleHooks().PassBossPart(currentPart);
    model->curRoundGetDamageUseGangTi = 0;
    state = eNpcState::End;
    ++currentPart;
    SetPartData(currentPart);
    // Effects that could keep the enemy from acting are taken off, so the new part does not start
    // under them.
    if (GetBuffById(TplBuff::BingFen)) removeBingFeng();
    if (IsHaveBuff(TplBuff::GuZhang)) {
        if (triggerCtr) triggerCtr->RemoveBuff(TplBuff::GuZhang, 100);
        BattleView().StopStunAnim(*this);
    }
    ShowHudInfo(CoreText::GetText("暴怒"));
    if (TplHero::IsChangePartShouldRora(BattleView().FirstHeroId(*this))) {
        // The rest of the change waits for the animation here. The callback holds a SideRef rather
        // than a bare pointer, because the enemy may be gone by the time it runs.
        SideRef self(this);
        GetUIRoot().PlayChangeStateAnim(*this, [self] {
            auto* me = dynamic_cast<RightBAC*>(self.get());
            if (!me || me->IsEnded()) return;
            // Names the base class to run its step directly, not this class's version that takes a
            // card list. The step may end or remove the enemy, hence the check after it.
            me->BattleActorCtr::AttackEnd();
            if (!self.get() || me->IsEnded()) return;
            BattleView().UpdateTopBarHp(*me);
            me->AfterChangeState();
        });
        return;
    }
    // Without a callback the change does not wait for the animation and goes on at once.
    GetUIRoot().PlayChangeStateAnim(*this, nullptr);
    SideRef self(this);
    BattleActorCtr::AttackEnd();
    if (!self.get() || IsEnded()) return;
    AfterChangeState();
}

void RightBAC::AfterChangeState() {
    if (!model || IsEnded()) return;
    const auto deck = model->npc ? model->npc->deckCurrent() : nullptr;
    if (const std::vector<int>* ids = deck ? deck->GetPartActionCard(currentPart) : nullptr) {
        // Copied first, because playing a card may change the data the pointer leads to.
        const std::vector<int> cards = *ids;
        SideRef self(this);
        for (int id : cards) {
            auto card = CardLoadMng::Instance().SpawnCard(id);
            if (!card) continue;
            card->NotWuXie = true;
            card->OpBattlingSpeicalEffect(eCardSpeicalType::BoningUp, false);
            EnemyBattleFlow().PlayCard(*this, card, 2, false, false, true);
            // A played card can end this enemy, and nothing after that may touch its members.
            if (!self.get() || IsEnded()) return;
        }
    }
    // Comes last, so the halted sides stay halted while the new part's action cards play.
    ClearStopActionEffect();
}

void RightBAC::ClearStopActionEffect() {
    if (!model || IsEnded()) return;
    auto& mng = DreamBattleMng::Instance();
    if (HaveSpecialEffect(eBattleSpecialType::ChangePart)) SetFlagSelf(eBattleSpecialType::ChangePart, true);
    if (BattleActorCtr* left = mng.Left()) left->OpSpecialEffect(eBattleSpecialType::StopAction, 0, true);
    // In the player's turn only the player was halted, so there is no enemy turn to resume.
    if (PlayerTurn()) {
        GetUIRoot().StopLeftAction(false);
        return;
    }
    for (const SideRef& r : OtherEnemies(this))
        if (BattleActorCtr* e = r.get()) e->OpSpecialEffect(eBattleSpecialType::StopAction, 0, true);
    BattleActorCtr* cur = mng.currentActor();
    auto& flow = EnemyBattleFlow();
    const bool ownTurn = flow.IsGameState(eBattleState::RightStartRound) || flow.IsGameState(eBattleState::RightCtr);
    if (cur == this) {
        // The change had cut its own round short: the flag is cleared and a hand is set up from
        // the new part, but no further step of the turn is started here.
        if (HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) {
            SetFlagSelf(eBattleSpecialType::EndRoundNow, true);
            InitHandCard();
            UpdateTop();
        } else if (!ownTurn) {
            // A change during the side's own play ended its round on the way (its next hand is drawn):
            // the turn does not go on.
            SetFlagSelf(eBattleSpecialType::StopAction, true);
        } else {
            // The halt is lifted before the next step, so that the step does not run under it.
            SetFlagSelf(eBattleSpecialType::StopAction, true);
            NormalAttackEnd();
        }
    } else if (cur && !cur->IsUser() && !cur->IsEnded()) {
        // Another enemy holds the turn. A dead one ends its round so the turn can pass on, an idle
        // one takes its next step, and one still attacking is left alone so that no second step
        // starts over it.
        if (cur->isDead || cur->GetCurHp() < 1)
            cur->EndRoundNow();
        else if (!GetUIRoot().IsAttacking(*cur))
            cur->NormalAttackEnd();
    }
}

// Puts the enemy straight into part 2, without the animation or the giving up of the hand that
// RealChangeState does. Part 1 is reported as passed, and one summon counts as already made.
void RightBAC::CopyBoss() {
    if (!model || IsEnded()) return;
    if (IsConquestRun()) BattleHooks().PassBossPart(1);
    state = eNpcState::End;
    currentPart = 2;
    entourageIndex = 1;
    SetPartData(2);
    SideRef self(this);
    BattleActorCtr::AttackEnd();
    if (!self.get() || IsEnded()) return;
    AfterChangeState();
}

void RightBAC::InsertEntourage(SideList& right, const std::vector<BattleActorCtr*>& npcs) {
    size_t at = 0;
    for (BattleActorCtr* npc : npcs) {
        // Null entries use up no position: A, null, B put before a boss give A index 1, B index 2,
        // then the boss. The boss's own index is not changed here.
        if (!npc) continue;
        npc->actorIndex = static_cast<eActorIndex>(at + 1);
        right.insert(right.begin() + static_cast<std::ptrdiff_t>(at), SideRef(npc));
        ++at;
    }
}

void RightBAC::ContinuePhaseChangeAfterReborn() {
    // A part change still pending when the rebirth is over is carried out now; otherwise nothing
    // happens.
    if (IsChangingState()) RealChangeState();
}

}  // namespace Velmora
