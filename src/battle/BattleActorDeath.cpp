// Death, fake death and revival of a side.
#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "templates/TplHero.h"

namespace Velmora {

namespace {
// The bound is strict: 9000 itself is not multi-part, 9001 is.
bool IsMorePart(int heroId) { return heroId > 9000; }
}  // namespace

int BattleActorCtr::FakeDeadMaxHp() { return BattleHooks().ConquestCurLv() > 6 ? 5 : 4; }

// Does nothing when already dead or ended, so a repeated call raises no second death; FakeDead and
// Revive clear isDead, after which the side can die again.
void BattleActorCtr::Dead() {
    if (isDead || ended_) return;
    if (IsChangeNow()) ClearChargeCard();
    ShowOrHideFakeDeadUI(false);
    // Kept before the flag is cleared below, because it decides which timing point is raised.
    const bool wasFake = isFakeDead;
    if (gameObject()) gameObject()->transform()->SetAsFirstSibling();
    isRevive = false;
    isDead = true;
    isFakeDead = false;
    AllHeroPlayAnim(eAnimState::Dead);
    ShowSelf(false);
    auto& mng = DreamBattleMng::Instance();
    // A first death raises SomeOneDie. A death out of fake death raises LastHeroRealDead, but just
    // for the player or the sole side left in Right(); otherwise nothing is raised.
    if (!wasFake) {
        TriggerSelf(eTimingType::SomeOneDie, HookPayload(this));
    } else if (IsUser() || (mng.Right().size() == 1 && mng.Right()[0].get() == this)) {
        TriggerSelf(eTimingType::LastHeroRealDead, HookPayload(this));
    }
    // What hangs on the timing point can end this side, so the flag is read again here and after
    // ActorDie.
    if (ended_) return;
    mng.ActorDie(this);
    if (ended_) return;
    if (!IsUser()) ShowBingFenEffect(false);
    // Cleared above, so true here means FakeDead ran during the trigger or ActorDie.
    if (isFakeDead) {
        mng.NpcDeadCd = false;
        BattleView().UpdateUserNormalInfo();
    }
}

void BattleActorCtr::FakeDead() {
    if (!model || ended_) return;
    fakeRound = 1;
    // Saved before SetMaxHp overwrites it: a max of 80 becomes 4 or 5 here, and Revive restores
    // 80.
    beforeFakeDeadMaxHp = model->MaxHp;
    SetMaxHp(FakeDeadMaxHp());
    isRevive = false;
    isDead = false;
    isFakeDead = true;
    ShowSelf(true);
    BattleView().UpdateTopBarHp(*this);
    ShowOrHideFakeDeadUI(true);
    Later(0.6f, [this] { BattleView().ResetFirstToStandPos(*this); });
    auto& mng = DreamBattleMng::Instance();
    mng.SetSelectCtr(this);
    mng.NpcDeadCd = false;
    BattleView().UpdateUserNormalInfo();
}

void BattleActorCtr::Revive() {
    if ((!isDead && !isFakeDead) || ended_ || !model) return;
    isRevive = true;
    isDead = false;
    ShowOrHideFakeDeadUI(false);
    // Must be tested before isFakeDead is reset; -1 means no max was saved. Otherwise the max
    // stands and current HP is filled to it.
    if (isFakeDead && beforeFakeDeadMaxHp != -1)
        SetMaxHp(beforeFakeDeadMaxHp);
    else
        model->CurHp = model->MaxHp;
    const bool wasFake = isFakeDead;
    isFakeDead = false;
    ShowSelf(true);
    BattleView().UpdateTopBarHp(*this);
    auto& mng = DreamBattleMng::Instance();
    // Only an enemy back from real death is re-entered, and the search keeps it from being listed
    // twice.
    if (!wasFake && !IsUser()) {
        auto& right = mng.Right();
        if (std::none_of(right.begin(), right.end(), [this](const SideRef& r) { return r.get() == this; }))
            right.push_back(SideRef(this));
    }
    // Multi-part enemies wait 1 second, or 1.6 while the entourage moves; others start at once.
    if (!IsUser() && IsMorePart(BattleView().FirstHeroId(*this))) {
        Later(IsEntourageMoving() ? 1.6f : 1.0f, [this] { AnimReviving(false); });
    } else {
        AnimReviving(false);
    }
}

void BattleActorCtr::AnimReviving(bool isLeft) {
    if (ended_) return;
    if (!IsUser()) SetEntourageMoving(false);
    const bool morePart = !isLeft && IsMorePart(BattleView().FirstHeroId(*this));
    // A single-part enemy can take damage again from here; a multi-part one stays reborning until
    // the animation callback.
    if (!isLeft && !morePart && !IsUser()) SetReborning(false);
    if (triggerCtr) {
        triggerCtr->ResetAnimState();
        // Every figure plays ReBorn; the summons stand by.
        triggerCtr->AllHeroPlayAnim(kAnimReBorn);
    }
    if (!isLeft) BattleView().UpdateTopBarHp(*this);
    BattleView().AnimReviving(*this, isLeft, morePart, [this, ref = SideRef(this), morePart] {
        // The end of a multi-part character's rebirth; the side may have ended meanwhile.
        if (!ref || ended_ || !morePart) return;
        ShowSelf(true);
        if (!IsUser()) {
            // Cleared before the phase change goes on, so that step already sees the rebirth as
            // finished.
            SetReborning(false);
            ContinuePhaseChangeAfterReborn();
        }
    });
}

void BattleActorCtr::ShowOrHideFakeDeadUI(bool isShow) { BattleView().ShowOrHideFakeDeadUI(*this, isShow); }

void BattleActorCtr::UpdateFakeDeadUI(int value) { BattleView().UpdateFakeDeadUI(*this, value, GetMaxHp()); }

}  // namespace Velmora
