// The battle screen during a battle: the round flow, the selected enemy and the bars, HP and readouts,
// the intents, the strips, the shuffle and the battle speed.
#include <algorithm>
#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/buffs/BuffModel.h"
#include "core/QGameSetupSingleton.h"
#include "core/QTool.h"
#include "display/BattleFlowAnims.h"
#include "display/BuffStrips.h"
#include "display/EnemyIntents.h"
#include "display/MapBattlingUICtr.h"
#include "display/BattleFigures.h"
#include "display/ZhenFaWaitUICtr.h"
#include "display/BattleActorLeftUICtr.h"
#include "display/TopCardStrips.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"
#include "map/MapEnums.h"
#include "player/GamePlayerMng.h"
#include "run/BACSpineCtr.h"
#include "run/DreamPlayerMng.h"
#include "run/RunFigures.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// A reference that reads null and a side that has ended are treated alike, so callers test a
// single pointer before they use a side.
BattleActorCtr* Live(const SideRef& r) {
    BattleActorCtr* s = r.get();
    return s && !s->IsEnded() ? s : nullptr;
}

// Looks at the front of the list and no further: when the front enemy has ended the result is
// null, even if others behind it still stand.
BattleActorCtr* FirstEnemy() {
    auto& right = DreamBattleMng::Instance().Right();
    return right.empty() ? nullptr : Live(right.front());
}

void SetText(Engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

void Show(Engine::Component* c, bool v) {
    if (c) c->gameObject()->SetActive(v);
}

// The rune id under which UpdateUserHpProgress asks whether the player can be saved from a lethal
// hit, reads the rune's value and records its use.
constexpr int kRuneSave = 60;

}  // namespace

// ---- round flow ----

void MapBattlingUICtr::LeftStartRound(bool isFirst) {
    // The opening round plays the battle-start animation and returns without the refresh in
    // StartRound; later rounds go straight to that refresh.
    if (isFirst) {
        if (roundAnimCtr) roundAnimCtr->BattleStart();
        return;
    }
    StartRound();
}

void MapBattlingUICtr::StartRound() {
    UpdateUserNormalInfo();
    auto& mng = DreamBattleMng::Instance();
    if (BattleActorCtr* left = mng.Left()) UpdateTopBuffCard(true, left->GetTriggerIds());
    // The enemy strip follows the selected enemy and falls back to the front one. With neither,
    // the strip keeps what it last showed.
    if (BattleActorCtr* enemy = mng.CtrSelect() ? mng.CtrSelect() : FirstEnemy()) UpdateTopBuffCard(false, enemy->GetTriggerIds());
    UpdateTopBuffInfo(true);
    UpdateTopBuffInfo(false);
}

void MapBattlingUICtr::LeftCtr() { UpdatePoolCount(); }

// The finish callback is what carries the round on, so it has to run even when the template has no
// round animation; then it is called through a zero delay instead. That delay belongs to this
// object, so EndUIInfo cancels it if the battle closes first.
void MapBattlingUICtr::StartRoundAnim(bool isLeft, std::function<void()> finish) {
    if (roundAnimCtr) {
        roundAnimCtr->ShowAnim(isLeft, std::move(finish));
        return;
    }
    Engine::Delay::Call(0.0f, std::move(finish), gameObject());
}

void MapBattlingUICtr::ReadyStartRound(bool isLeft, bool anim) {
    (void)anim;
    // The counter and the hand both belong to the player, so a call for the enemy side changes
    // nothing here.
    if (isLeft) ++handReadies;
    if (auto* hand = isLeft ? HandOf(this) : nullptr) hand->ReadyStartRound(true);
}

void MapBattlingUICtr::LeftReviving() {
    if (roundAnimCtr) roundAnimCtr->LeftReviving();
}

// SetSelectActor hangs the marker under an enemy's figure. Taking it back under the panel keeps it
// from going away together with that figure.
void MapBattlingUICtr::ReturnMarker() {
    if (selectObject) selectObject->transform()->SetParent(transform(), false);
}

// Stops the card flights and HP animations still running but leaves the shown numbers alone, so it
// can be used both when a battle ends and when the player escapes.
void MapBattlingUICtr::ClearWaitCor() {
    ClearFlights();
    leftHp.Stop();
    rightHp.Stop();
    for (auto& bar : list_top)
        if (bar) bar->hp.Stop();
}

void MapBattlingUICtr::Escaping() {
    ReturnMarker();
    ClearWaitCor();
}

// Takes the screen down in order: the marker leaves the figures first, then the animations stop,
// and the helpers are told of the end before the panel is hidden.
void MapBattlingUICtr::EndUIInfo() {
    ReturnMarker();
    if (leftBuff) leftBuff->Hide();
    ClearWaitCor();
    for (auto& bar : list_top)
        if (bar) bar->EndUIInfo();
    if (roundAnimCtr) roundAnimCtr->BattleEnd();
    if (shuffleCtr) shuffleCtr->BattleEnd();
    if (zhenFaWaitCtr) zhenFaWaitCtr->End();
    // The strips are copies made by MakeIntent and owned by this screen, so their objects are
    // destroyed here. Clearing the list alone would leave them under the panel.
    for (auto& [side, strip] : intents)
        if (strip) Engine::Destroy(strip->gameObject());
    intents.clear();
    // Drops delayed calls still waiting on this object, among them a queued death check or round
    // callback that would otherwise run after the battle is closed.
    Engine::Delay::CancelAll(gameObject());
    entered = false;
    BaseShowOrHide(false);
}

// ---- the selected enemy and its bar ----

DisplayTopBar* MapBattlingUICtr::BarOf(const BattleActorCtr& side) const {
    // Sides are matched by address, not by position. An enemy that was given no bar, for instance
    // because there are more enemies than bars, yields null, and callers must allow for that.
    for (const auto& bar : list_top)
        if (bar && bar->ctr.get() == &side) return bar.get();
    return nullptr;
}

// Makes the enemy the target on the screen and in the battle manager, brings its bar to the front
// and puts the marker at its feet. A null actor clears the selection but moves neither the bars
// nor the marker.
void MapBattlingUICtr::SetSelectActor(BattleActorCtr* actor) {
    SelectActor = actor;
    auto& mng = DreamBattleMng::Instance();
    // The manager is told only of a real change, so a call that passes its present choice does not
    // set it again.
    if (mng.CtrSelect() != actor) mng.SetCtrSelect(actor);
    ShowTopBar();
    if (actor && selectObject) {
        selectObject->transform()->SetParent(FigurePoint(*actor), false);
        selectObject->transform()->SetLocalPosition({0, 0, 0});
    }
}

void MapBattlingUICtr::ShowTopBar() {
    if (BattleActorCtr* s = SelectActor.get())
        if (DisplayTopBar* bar = BarOf(*s)) switchTopBar(bar);
}

// The chosen bar grows and glides to the first place, while the others shrink and fill the
// remaining places in list order. Choosing the second of three bars sends the first to pos_top2
// and the third to pos_top3.
void MapBattlingUICtr::switchTopBar(DisplayTopBar* bar) {
    if (!bar) return;
    auto moveTo = [](DisplayTopBar* b, Engine::Transform* slot) {
        if (b && slot) Engine::Tweens::Move(b->transform(), slot->position(), 0.5f).SetTarget(b->gameObject());
    };
    bar->AnimToBig();
    moveTo(bar, pos_top1.get());
    int other = 0;
    for (auto& b : list_top) {
        if (!b || b.get() == bar) continue;
        b->AnimToSmall();
        // The counter advances only for bars that are not chosen, so the first of them gets
        // pos_top2 wherever it stands in the list.
        moveTo(b.get(), other++ == 0 ? pos_top2.get() : pos_top3.get());
    }
}

// The result is true only when figures were newly set up. RefreshRightTop relies on this to play
// the arrival animation once, not on each refresh.
bool MapBattlingUICtr::StandFigure(BattleActorCtr& side) {
    // Sides that join mid-battle (a boss's summons, a new team) were not there when the battle placed its
    // figures: they get their hero's figure at their place; a side already standing keeps its own.
    if (BattleFiguresOf(side)) return false;
    return AdoptBattleFigures(side, {}, FigurePoint(side), selectObject.get()) != nullptr;
}

// Gives newly called followers their places, bars and intents. With living enemies A, B and C, A
// takes place 2 and the second bar, B takes place 3 and the third bar, and C is left as it is. A
// single enemy skips the loop and only has its buff strip set again.
void MapBattlingUICtr::RefreshRightTop() {
    std::vector<BattleActorCtr*> enemies;
    for (const SideRef& r : DreamBattleMng::Instance().Right())
        if (BattleActorCtr* s = Live(r)) enemies.push_back(s);
    if (enemies.empty()) return;
    // The followers come first; the summoner, last, keeps the first bar.
    for (size_t i = 0; i + 1 < enemies.size() && i + 1 < list_top.size(); ++i) {
        // Placing comes before StandFigure because PlaceSide creates the figure point under which
        // the new figures are hung.
        PlaceSide(*enemies[i], static_cast<int>(i) + 2);
        // A summoned figure arrives with its call, which the battle asked for before the figure stood.
        if (StandFigure(*enemies[i]))
            if (BACSpineCtr* group = BattleFiguresOf(*enemies[i])) group->GetFirstOne()->PlayAnim(eAnimState::Called);
        list_top[i + 1]->SetActor(enemies[i]);
        MakeIntent(enemies[i]);
        list_top[i + 1]->UpdateCurHp(true);
    }
    for (auto& bar : list_top)
        if (bar->ctr && bar->rightBUff) bar->rightBUff->SetInfo(bar->ctr.get());
}

// Rebinds the whole enemy side from the first bar on, without an arrival animation. Enemy i goes
// to place i + 1, since place 0 is the player's; enemies beyond the number of bars are not placed
// here.
void MapBattlingUICtr::RefreshAllRightTop() {
    std::vector<BattleActorCtr*> enemies;
    for (const SideRef& r : DreamBattleMng::Instance().Right())
        if (BattleActorCtr* s = Live(r)) enemies.push_back(s);
    for (size_t i = 0; i < enemies.size() && i < list_top.size(); ++i) {
        PlaceSide(*enemies[i], static_cast<int>(i) + 1);
        StandFigure(*enemies[i]);
        list_top[i]->SetActor(enemies[i]);
        MakeIntent(enemies[i]);
        list_top[i]->UpdateCurHp(true);
    }
    for (auto& bar : list_top)
        if (bar->ctr && bar->rightBUff) bar->rightBUff->SetInfo(bar->ctr.get());
}

// ---- HP ----

void MapBattlingUICtr::OpUserHp(int hp, bool left, bool now, BattleActorCtr* side) {
    // The hp argument is a change, not a total: it is added to the value on show, which can differ
    // from the battle's own HP while hits are being played. A change of 0 just redraws.
    auto& mng = DreamBattleMng::Instance();
    if (left) {
        BattleActorCtr* player = mng.Left();
        const int max = player ? player->GetMaxHp() : 0;
        // With 30 of 80 on show, a change of -45 gives -15 and is shown as 0, while +60 gives 90
        // and is shown as 80. Without a player the maximum is 0, and so is the result.
        int shown = leftCurHp + hp;
        if (shown < 1) shown = 0;
        if (shown >= max) shown = max;
        leftCurHp = shown;
        SetText(texLeftHp.get(), std::to_string(shown) + "/" + std::to_string(max));
        UpdateUserHpProgress(shown, max, true, now);
        return;
    }
    // While an enemy is selected, each enemy's HP lives on its own bar, so the change goes to the
    // bar of the given side. A null side or one without a bar shows nothing; the single right
    // readout below serves when there is no selection.
    if (SelectActor) {
        if (DisplayTopBar* bar = side ? BarOf(*side) : nullptr) bar->OpUserHp(hp, false, now);
        return;
    }
    BattleActorCtr* first = FirstEnemy();
    const int max = first ? first->GetMaxHp() : 0;
    // The inner max keeps the upper bound from falling below 0, because std::clamp requires its
    // bounds to be in order.
    rightCurHp = std::clamp(rightCurHp + hp, 0, std::max(max, 0));
    SetText(texRightHp.get(), std::to_string(rightCurHp) + "/" + std::to_string(max));
    UpdateUserHpProgress(rightCurHp, max, false, now);
}

// Throws away the running shown values and takes the battle's real HP again; the change of 0 then
// redraws the player's bar from it.
void MapBattlingUICtr::UpdateCurHp(bool now) {
    auto& mng = DreamBattleMng::Instance();
    if (BattleActorCtr* left = mng.Left()) {
        leftCurHp = left->GetCurHp();
        OpUserHp(0, true, now, left);
    }
    // The loop walks a copy of the list, so a change to the manager's own list during a bar's
    // refresh cannot invalidate the iteration.
    const SideList enemies = mng.Right();
    for (const SideRef& r : enemies)
        if (BattleActorCtr* s = Live(r))
            if (DisplayTopBar* bar = BarOf(*s)) bar->UpdateCurHp(now);
}

void MapBattlingUICtr::updateTopUserHp() {
    if (BattleActorCtr* left = DreamBattleMng::Instance().Left()) {
        leftCurHp = left->GetCurHp();
        OpUserHp(0, true, true, left);
    }
}

void MapBattlingUICtr::UpdateAllUIInfo(bool now) {
    UpdateUserNormalInfo();
    UpdateCurHp(now);
}

void MapBattlingUICtr::clearHpAnim(bool isLeft) { (isLeft ? leftHp : rightHp).Stop(); }

void MapBattlingUICtr::UpdateUserHpNow(int cur, int max, bool isLeft) {
    (isLeft ? leftHp : rightHp).SetNow(cur, max);
    SetText(isLeft ? texLeftHp.get() : texRightHp.get(), std::to_string(cur) + "/" + std::to_string(max));
}

// Draws the bar and, once it shows 0, settles what that means. HP of 1 or more in the battle
// corrects the bar, the saving rune may put the player back to 1, and otherwise a death check is
// queued.
void MapBattlingUICtr::UpdateUserHpProgress(int cur, int max, bool isLeft, bool now) {
    // The earlier animation must stop first, or it would go on drawing towards its old goal over
    // the new value.
    clearHpAnim(isLeft);
    if (now) UpdateUserHpNow(cur, max, isLeft);
    else (isLeft ? leftHp : rightHp).Start(cur, max);
    if (cur > 0) return;
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* side = isLeft ? mng.Left() : FirstEnemy();
    if (!side) return;
    if (side->GetCurHp() >= 1) {
        // The shown value ran ahead of the battle: the bar shows the real HP, and later changes count
        // from it.
        clearHpAnim(isLeft);
        (isLeft ? leftCurHp : rightCurHp) = side->GetCurHp();
        UpdateUserHpNow(side->GetCurHp(), side->GetMaxHp(), isLeft);
        return;
    }
    auto& run = DreamPlayerMng::Instance();
    if (isLeft && run.canTriggerRune(kRuneSave)) {
        const float value = BattleHooks().getRuneWordValue1 ? BattleHooks().getRuneWordValue1(kRuneSave) : 0.0f;
        // A rune value of 0.25 becomes a chance of 25, which is compared with a draw from
        // RangeInt(100). A value below 0.01 or an absent hook gives 0, and then no draw is made at
        // all.
        const int chance = static_cast<int>(value * 100.0f);
        if (chance >= 1 && QTool::RangeInt(100) <= chance) {
            run.setTriggerRuneCount(kRuneSave, run.haveTriggerRune(kRuneSave) ? 0 : 1);
            // The battle's HP and the shown count are both brought up here. If leftCurHp stayed at
            // 0, the next change would be counted from the wrong value.
            side->OpCurHp(1, true);
            clearHpAnim(true);
            leftCurHp = 1;
            UpdateUserHpNow(1, max, true);
            side->showHudInfo(I18n::GetText("诡计.保命"));
            return;
        }
    }
    // The death is handed over a frame later, as every callback of the battle screen comes.
    Engine::Delay::Call(0.0f, [isLeft] {
        // Everything is looked up again because the side may have been healed, ended or replaced
        // since the call was queued. The lambda keeps only the side flag, so it holds no pointer
        // that could go stale.
        auto& m = DreamBattleMng::Instance();
        BattleActorCtr* s = isLeft ? m.Left() : FirstEnemy();
        if (s && !s->IsEnded() && s->GetCurHp() < 1) m.ActorDead(isLeft);
    }, gameObject());
}

// ---- readouts ----

void MapBattlingUICtr::UpdateUserNormalInfo() {
    UpdatePowerInfo();
    UpdateAtkInfo();
    UpdateExtraHp();
    UpdateAITopNum();
}

void MapBattlingUICtr::UpdatePowerInfo() {
    if (BattleActorCtr* left = DreamBattleMng::Instance().Left()) SetText(texPower.get(), std::to_string(left->GetLan()));
}

// Shows what is left after each attack meets the opposing defence. With left 12 attack and 5
// defence against right 8 and 4, the readouts are 8 and 0 on the left, 3 and 0 on the right. Of an
// attack and the defence facing it, at most one is above 0.
void MapBattlingUICtr::UpdateAtkInfo() {
    const std::vector<int> v = DreamBattleMng::Instance().GetCalAtkDefInfo();
    // A shorter list leaves the old numbers standing and keeps the reads below within bounds.
    if (v.size() < 4) return;
    const int a1 = v[0], d1 = v[1], a2 = v[2], d2 = v[3];
    SetText(texLeftAtk.get(), std::to_string(d2 < a1 ? a1 - d2 : 0));
    SetText(texLeftDef.get(), std::to_string(a2 <= d1 ? d1 - a2 : 0));
    SetText(texRightAtk.get(), std::to_string(d1 < a2 ? a2 - d1 : 0));
    SetText(texRightDef.get(), std::to_string(a1 <= d2 ? d2 - a1 : 0));
}

void MapBattlingUICtr::UpdateExtraHp() {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    const int armour = left ? left->GetExtraHp() : 0;
    SetText(texLeftExtraHp.get(), std::to_string(armour));
    Show(texLeftExtraHp.get(), armour > 0);
    Show(imgLeftExtraHp.get(), armour > 0);
    for (auto& bar : list_top)
        if (bar && bar->ctr) bar->UpdateExtraHp();
}

// The pressed object's name picks the effect type whose description is shown, so renaming these
// buttons in the template silently ends their tips. An unknown name leaves lastTip untouched.
void MapBattlingUICtr::BtnLookInfo(Engine::Button* button) {
    if (!button) return;
    const std::string& name = button->gameObject()->name();
    int key = 0;
    if (name == "imgFactionBg") key = 3;
    else if (name == "btnLeftAtk" || name == "btnRightAtk") key = 4;
    else if (name == "btnLeftDef" || name == "btnRightDef") key = 12;
    if (key == 0) return;
    lastTip = QLangeage::TranDreamDescStr(static_cast<eMapEventEffectType>(key));
    // The tooltip popup is not built yet: the readout's text shows as a toast.
    if (BattleHooks().ShowInfo) BattleHooks().ShowInfo(lastTip);
}

// ---- intents ----

AITopAttackInfoUICtr* MapBattlingUICtr::IntentOf(const BattleActorCtr& side) const {
    for (const auto& [s, strip] : intents)
        if (s.get() == &side && strip) return strip.get();
    return nullptr;
}

AITopAttackInfoUICtr* MapBattlingUICtr::GetAiAction() const { return rightTopCard.get(); }

void MapBattlingUICtr::UpdateAITopNum() {
    // rightTopCard is the template for the copies in the intents list. Without it MakeIntent adds
    // none, so there is nothing to refresh.
    if (!rightTopCard) return;
    for (const auto& [s, strip] : intents)
        if (s && strip) strip->UpdateCardInfo();
}

void MapBattlingUICtr::RightPlayCard(BattleActorCtr& side) {
    if (AITopAttackInfoUICtr* strip = IntentOf(side)) strip->PlayCard();
}

void MapBattlingUICtr::RightEndRound() {
    for (const auto& [s, strip] : intents)
        if (s && strip) strip->EndRound();
}

// ---- strips, piles, shuffle ----

void MapBattlingUICtr::UpdateTopBuffCard(bool isLeft, const std::vector<IOtherCard*>& cards) {
    if (TopCardInfoUICtr* strip = isLeft ? leftTopCardInfo.get() : rightTopCardInfo.get()) strip->UpdateCardBuff(cards);
}

void MapBattlingUICtr::UpdateTopBuffInfo(bool isLeft) {
    if (isLeft) {
        if (leftBuff) leftBuff->UpdateBuffInfo();
        return;
    }
    for (auto& bar : list_top)
        if (bar && bar->ctr && bar->rightBUff) bar->rightBUff->UpdateBuffInfo();
}

void MapBattlingUICtr::AddTopBuffInfo(bool isLeft, BuffModel& buff, bool real) {
    if (isLeft) {
        if (leftBuff) leftBuff->AddBuffInfo(buff, real);
        return;
    }
    // A buff with an owner goes to that enemy's bar alone; one without an owner is added to each
    // bar that has an actor.
    BattleActorCtr* owner = buff.GetActor();
    for (auto& bar : list_top)
        if (bar && bar->ctr && bar->rightBUff && (!owner || bar->ctr.get() == owner)) bar->rightBUff->AddBuffInfo(buff, real);
}

void MapBattlingUICtr::UpdatePoolCount() {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    // Both counts come from the player's model, so without a player or a model the old numbers
    // stay.
    if (!left || !left->Model()) return;
    SetText(texPool.get(), std::to_string(left->Model()->GetPoolCardCount(eCardPoolType::Pool)));
    SetText(texGiveUpPool.get(), std::to_string(left->Model()->GetPoolCardCount(eCardPoolType::Giveup)));
}

void MapBattlingUICtr::ShuffleCard(bool normal, int count) {
    if (shuffleCtr) shuffleCtr->ShuffleCardAnim(normal, count);
}

// Refreshes the counts when a shuffle animation lands, then pulses the pile that received the
// cards: the draw pile for a normal shuffle, the discard pile otherwise.
void MapBattlingUICtr::ShuffleFinshAnim(bool normal) {
    ++shufflesLanded;
    UpdatePoolCount();
    Engine::Button* pile = normal ? btnPool.get() : btnGiveUpPool.get();
    if (!pile) return;
    // The receiving pile pulses.
    Engine::Transform* t = pile->transform();
    Engine::Sequence pulse = Engine::Tweens::NewSequence();
    pulse.Append(Engine::Tweens::Scale(t, 1.2f, 0.1f)).Append(Engine::Tweens::Scale(t, 1.0f, 0.1f));
    pulse.SetTarget(pile->gameObject());
}

// ---- speed ----

void MapBattlingUICtr::setSpeed(float speed) {
    // The speed is rounded to a whole number before use. Only 1 and 2 have a button and a saved
    // setting; another value, such as 3, changes the time scale alone.
    const int s = static_cast<int>(std::lround(speed));
    Engine::Time::SetTimeScale(static_cast<float>(s));
    if (s == 1 || s == 2) {
        // The visible button tells the current speed, and pressing it switches to the other one.
        Show(btnSpeed1.get(), s == 1);
        Show(btnSpeed2.get(), s == 2);
        QGameSetupSingleton::Instance().setBattleSpeedUp(s == 2);
    }
}

void MapBattlingUICtr::readAndSetCurrentSpeed() { setSpeed(QGameSetupSingleton::Instance().isBattleSpeedUp() ? 2.0f : 1.0f); }

void MapBattlingUICtr::showSpeedButton(bool flag) {
    // Without a guide hook the progress counts as 1000, which is past the early stage where the
    // speed buttons stay hidden.
    const int progress = BattleHooks().GuideProgress ? BattleHooks().GuideProgress() : 1000;
    if (progress < 4 || DreamBattleMng::Instance().isTutorialBattle) {
        Show(btnSpeed1.get(), false);
        Show(btnSpeed2.get(), false);
        // The time scale is set directly and not through setSpeed, so forcing normal speed here
        // does not overwrite the player's saved choice.
        Engine::Time::SetTimeScale(1.0f);
        return;
    }
    Show(btnSpeed1.get(), flag);
    Show(btnSpeed2.get(), flag);
    readAndSetCurrentSpeed();
}

// The speed buttons take the escape button's place, one step further along the line from the end-round
// button when escaping is allowed, so that the hand's fan never covers them.
void MapBattlingUICtr::setSpeedBtnPosition() {
    if (!btnEnd || !btnEscape) return;
    const BattleActorLeftUICtr* hand = HandOf(this);
    const Engine::Vector3 end = btnEnd->transform()->position(), escape = btnEscape->transform()->position();
    // With the end-round button at x 900 and escape at 780 the step is -120. The speed buttons go
    // to 660 when escaping is allowed, and to 780, the escape button's own place, when it is not
    // or there is no hand.
    const Engine::Vector3 at = (hand && hand->canEscale ? escape : end) + (escape - end);
    if (btnSpeed1) btnSpeed1->transform()->SetPosition(at);
    if (btnSpeed2) btnSpeed2->transform()->SetPosition(at);
}

bool MapBattlingUICtr::isSpeedUnlock() const { return GamePlayerMng::Instance().GetDreamlandProgress(1) > 3; }

// Until the speed-up is unlocked, a press only shows how to unlock it and leaves both the time
// scale and the saved setting as they are.
void MapBattlingUICtr::setSpeed1() {
    if (!isSpeedUnlock()) {
        const std::string text = I18n::GetText("通关") +
                                 QTool::ChangeStrColor(I18n::GetText("少林寺") + "-" + I18n::GetText("外院"), "#d38058FF") +
                                 I18n::GetText("解锁战斗加速功能");
        if (BattleHooks().ShowInfo) BattleHooks().ShowInfo(text);
        return;
    }
    setSpeed(1.0f);
}

// Init binds this to BtnSpeed1, the button seen at normal speed, so the number in the name is the
// speed switched to, not the button pressed.
void MapBattlingUICtr::setSpeed2() {
    if (!isSpeedUnlock()) {
        const std::string text = I18n::GetText("通关") +
                                 QTool::ChangeStrColor(I18n::GetText("少林寺") + "-" + I18n::GetText("外院"), "#d38058FF") +
                                 I18n::GetText("解锁战斗加速功能");
        if (BattleHooks().ShowInfo) BattleHooks().ShowInfo(text);
        return;
    }
    setSpeed(2.0f);
}

}  // namespace Velmora
