/*
 * Connects the battle screen's figure calls to the skeletal figures that stand for each side.
 * Adoption puts a figure group on the side's own game object, and the screen's methods find that
 * group again through BattleFiguresOf at every call, so no separate list of figures is kept here.
 * When a side has no group, some calls fall back to the headless screen and the purely visual ones
 * do nothing. Adoption has to come before the first attack, and the return of the figures comes
 * after the last one.
 */
#include "display/BattleFigures.h"

#include <any>
#include <exception>

#include "battle/BattleActorCtr.h"
#include "battle/BattleActorModel.h"
#include "battle/BattleScreen.h"
#include "core/QUISingleton.h"
#include "display/BattleScreenInstall.h"
#include "display/EnemyIntents.h"
#include "display/MapBattlingUICtr.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/UI.h"
#include "run/BACSpineCtr.h"
#include "run/DreamMapMng.h"
#include "run/DreamlandUICtr.h"
#include "run/FigureAttacks.h"
#include "run/QSpineMng.h"
#include "run/RunFigures.h"
#include "templates/TplHero.h"

namespace Velmora {

namespace {

// The hero template of an id, or null (also when the hero table is not loaded).
std::shared_ptr<const TplHero> HeroOrNull(int id) {
    if (id <= 0) return nullptr;
    try {
        return TplHero::GetTpl(id);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The side's stand-in figure picture under the figure point.
void HideStandIn(Engine::Transform* point) {
    // Just the picture component is switched off, not its game object: a built figure is a child
    // of this same point and would vanish together with a deactivated parent.
    if (!point) return;
    if (auto* img = point->gameObject()->GetComponent<Engine::Image>()) img->SetEnabled(false);
}

// Tweens are looked up by their target, and a move may be registered on the transform or on the
// game object, so both are cleared before a figure is placed by hand.
void StopMoves(QSpinePeopleCtr* f) {
    Engine::Tweens::KillTarget(f->transform());
    Engine::Tweens::KillTarget(f->gameObject());
}

}  // namespace

// A group component can exist without holding a figure, and that case is answered with null too.
// Callers rely on this: after a non-null result they use GetFirstOne() without testing it again.
BACSpineCtr* BattleFiguresOf(const BattleActorCtr& side) {
    BACSpineCtr* group = SpinesOf(&side);
    return group && group->GetFirstOne() ? group : nullptr;
}

// Null entries in the input are dropped first, so a list of nothing but nulls counts as empty and
// leads to a figure built from the side's headIconId. The group component is added only once there
// is a figure to hold, so a side that ends up with none gets null back and no new component.
BACSpineCtr* AdoptBattleFigures(BattleActorCtr& side, const std::vector<QSpinePeopleCtr*>& figures,
                                Engine::Transform* point, Engine::GameObject* ring) {
    BACSpineCtr* group = SpinesOf(&side);
    if (group && group->GetFirstOne()) return group;  // adopted once per battle
    std::vector<QSpinePeopleCtr*> list;
    for (QSpinePeopleCtr* f : figures)
        if (f) list.push_back(f);
    const bool built = list.empty();
    if (built) {
        const int heroId = side.Model() ? side.Model()->headIconId : 0;
        if (auto hero = HeroOrNull(heroId)) {
            QSpinePeopleCtr* f = QSpineMng::Instance().GetPeopleAnimObj(hero, hero->GetModelName(), true, true, true);
            if (f) {
                Engine::Transform* at = point ? point : side.transform();
                f->transform()->SetParent(at, false);
                f->transform()->SetLocalPosition({0, 0, 0});
                // The player's side faces the enemies on the right; enemies face left.
                f->SetDir(side.IsUser());
                list.push_back(f);
            }
        }
    }
    if (list.empty()) return nullptr;
    if (!group) group = side.gameObject()->AddComponent<BACSpineCtr>();
    // The group learns its side before it receives the figures, and the enemy's target ring is set
    // between the two steps. BattlingStart comes last, when the side, the ring and the figures are
    // all in place.
    group->Init(&side);
    if (!side.IsUser()) group->SelectCircle = ring;
    group->SetAnim(list);
    group->BattlingStart();
    HideStandIn(point);
    // Texts, the ring and the intents stand on the first figure.
    if (point && !built) point->SetPosition(list.front()->transform()->position());
    return group;
}

// Enemy groups are ended without a new parent, the player's group with the place its figures go
// back to. During a run that is the run screen's figure parent; if there is no run, or its screen
// is not there, the teaching battle's background is asked for. With neither, home stays null and
// the group is still ended.
void ReturnBattleFigures(BattleActorCtr* player, const std::vector<BattleActorCtr*>& enemies) {
    for (BattleActorCtr* s : enemies)
        if (BACSpineCtr* g = s ? SpinesOf(s) : nullptr) g->End(nullptr);
    BACSpineCtr* group = player ? SpinesOf(player) : nullptr;
    if (!group) return;
    Engine::Transform* home = nullptr;
    DreamMapMng& run = DreamMapMng::Instance();
    if (run.OnDreaming() && run.DreamlandUICtr) home = run.DreamlandUICtr->GetSpineParent();
    else if (RunSceneHooks().TutorialBg) home = RunSceneHooks().TutorialBg();
    group->End(home);
}

void InstallBattleFigureHooks() {
    // The three hooks are static and capture nothing, so they hold for every group and outlive any
    // single battle. The popup receives its arguments as std::any in the order figure, isUser,
    // side; it has to read them back with exactly these types, since an any_cast does not convert.
    BACSpineCtr::openInfo = [](QSpinePeopleCtr* figure, bool isUser, BattleActorCtr* side) {
        QUISingleton::Instance().OpenPopupNoMask(eABType::DreamPrefab, "BattlingPeopleUICtr",
                                                 {std::any(figure), std::any(isUser), std::any(side)});
    };
    BACSpineCtr::closeInfo = [] { QUISingleton::Instance().ClosePopupPanel(eABType::DreamPrefab, "BattlingPeopleUICtr", false); };
    BACSpineCtr::showInfo = [](const std::string& text) { BattleScreen().ShowInfo(text); };
}

// ---- the battle screen's figure calls ----

void MapBattlingScreen::PlayAttack(BattleActorCtr& side, ActorAttackInfo&& info, int figureIndex) {
    // Without figures the whole attack record is handed to the headless screen and nothing else
    // happens here. With figures, an index that is negative or matches no figure lets the group
    // choose who strikes: with two figures, index 1 plays on the second, while -1 goes to the
    // group as a whole.
    BACSpineCtr* group = BattleFiguresOf(side);
    if (!group) {
        HeadlessBattleScreen::PlayAttack(side, std::move(info), figureIndex);
        return;
    }
    ++attacks;
    if (figureIndex >= 0 && group->GetSpine(figureIndex)) group->PlayAttack(info, figureIndex);
    else group->PlayAttack(info);
}

bool MapBattlingScreen::IsAttacking(BattleActorCtr& side) const {
    if (BACSpineCtr* group = BattleFiguresOf(side)) return group->IsAttacking();
    return HeadlessBattleScreen::IsAttacking(side);
}

void MapBattlingScreen::PlayAnim(BattleActorCtr& side, eAnimState state) {
    if (BACSpineCtr* group = BattleFiguresOf(side)) group->GetFirstOne()->PlayAnim(state);
}

void MapBattlingScreen::AllHeroPlayAnim(BattleActorCtr& side, eAnimState state) {
    BACSpineCtr* group = BattleFiguresOf(side);
    if (!group) return;
    for (auto& f : group->spines) {
        if (!f) continue;
        // A figure that lacks the wanted animation plays standby instead, so it never freezes on a
        // missing name. For a rebirth the end callback also resets the figure's animation state;
        // it holds a Ref because the figure may be destroyed before the animation is over.
        if (state == kAnimStateReBorn) {
            Engine::Ref<QSpinePeopleCtr> self(f.get());
            // A rebirth is final only while it plays.
            f->PlayAnim(f->IsHaveAnim(state) ? state : kAnimStateStandby, nullptr, [self] {
                if (self) self->ResetAnimState();
            });
        } else {
            f->PlayAnim(f->IsHaveAnim(state) ? state : kAnimStateStandby);
        }
    }
}

void MapBattlingScreen::PlayBuff(BattleActorCtr& side, eBuffType kind) {
    // One overlay and one sound for the side, on its first figure.
    if (BACSpineCtr* group = BattleFiguresOf(side)) group->GetFirstOne()->PlayBuff(kind);
}

void MapBattlingScreen::PlayStunAnim(BattleActorCtr& side) {
    // The headless part runs first and for every side, so what the base screen keeps about the
    // stun does not depend on whether figures exist. StopStunAnim, SetFigureDir and ClearAnim
    // follow the same order.
    HeadlessBattleScreen::PlayStunAnim(side);
    if (BACSpineCtr* group = BattleFiguresOf(side))
        for (auto& f : group->spines)
            if (f) f->PlayeStunAnim();
}

void MapBattlingScreen::StopStunAnim(BattleActorCtr& side) {
    HeadlessBattleScreen::StopStunAnim(side);
    if (BACSpineCtr* group = BattleFiguresOf(side))
        for (auto& f : group->spines)
            if (f) f->StopStunAnim();
}

void MapBattlingScreen::SetFigureDir(BattleActorCtr& side, bool faceRight) {
    HeadlessBattleScreen::SetFigureDir(side, faceRight);
    if (BACSpineCtr* group = BattleFiguresOf(side))
        for (auto& f : group->spines)
            if (f) f->SetDir(faceRight);
}

void MapBattlingScreen::ClearAnim(BattleActorCtr& side) {
    HeadlessBattleScreen::ClearAnim(side);
    if (BACSpineCtr* group = BattleFiguresOf(side)) group->ClearAnim();
}

void MapBattlingScreen::ResetFirstToStandPos(BattleActorCtr& side) {
    if (BACSpineCtr* group = BattleFiguresOf(side)) {
        QSpinePeopleCtr* f = group->GetFirstOne();
        // Running moves are stopped before the position is set; a tween still alive would
        // overwrite the stand position on its next step.
        StopMoves(f);
        f->transform()->SetLocalPosition(f->standOldPos);
    }
}

void MapBattlingScreen::AnimReviving(BattleActorCtr& side, bool isLeft, bool morePart, std::function<void()> done) {
    if (BACSpineCtr* group = BattleFiguresOf(side)) {
        // Moves stop first, then the group revives and resets its state, and only then does the
        // rebirth animation start, so the reset cannot cancel it. The done callback goes to the
        // headless version, which means the figures' animation does not decide when the revival
        // counts as finished.
        for (auto& f : group->spines)
            if (f) StopMoves(f.get());
        group->Reviving();
        group->ResetAnimState();
        AllHeroPlayAnim(side, kAnimStateReBorn);
    }
    HeadlessBattleScreen::AnimReviving(side, isLeft, morePart, std::move(done));
}

void MapBattlingScreen::PlayChangeStateAnim(BattleActorCtr& side, std::function<void()> roarEnd) {
    // Exactly one receiver gets roarEnd: the first figure when there is one, otherwise the
    // headless screen. It is moved, so it must not be used after either call.
    BACSpineCtr* group = BattleFiguresOf(side);
    if (!group) {
        HeadlessBattleScreen::PlayChangeStateAnim(side, std::move(roarEnd));
        return;
    }
    group->GetFirstOne()->PlayChangeStateAnim(std::move(roarEnd));
}

void MapBattlingScreen::ShowOrHideChargeUI(BattleActorCtr& side, bool show) {
    BACSpineCtr* group = BattleFiguresOf(side);
    QSpinePeopleCtr* f = group ? group->GetFirstOne() : nullptr;
    Engine::GameObject* bar = f ? f->ChargeBg() : nullptr;
    if (!bar) return;
    if (show) {
        // Under the enemy's intent strip, 15 units lower.
        MapBattlingUICtr* panel = Entered();
        AITopAttackInfoUICtr* strip = panel ? panel->IntentOf(side) : nullptr;
        auto* rt = strip ? strip->gameObject()->rectTransform() : nullptr;
        if (rt && rt->parent()) {
            // The bar is put under the strip's parent before it is placed, because an anchored
            // position is relative to the parent. With the strip at (0, 200) the bar lands at (0,
            // 185). If the panel or the strip is missing, the bar stays where it was and is still
            // shown.
            bar->transform()->SetParent(rt->parent(), false);
            if (auto* bt = bar->rectTransform()) bt->SetAnchoredPosition(rt->anchoredPosition() - Engine::Vector2{0.0f, 15.0f});
        }
    }
    f->ShowOrHideChargeUI(show);
}

void MapBattlingScreen::ChangeChargeUIValue(BattleActorCtr& side, int value, int max) {
    if (BACSpineCtr* group = BattleFiguresOf(side)) group->GetFirstOne()->ChangeChargeUIValue(value, max);
}

void MapBattlingScreen::ShowOrHideFakeDeadUI(BattleActorCtr& side, bool show) {
    if (BACSpineCtr* group = BattleFiguresOf(side)) group->GetFirstOne()->ShowOrHideFakeDeadUI(show);
}

void MapBattlingScreen::UpdateFakeDeadUI(BattleActorCtr& side, int value, int maxHp) {
    if (BACSpineCtr* group = BattleFiguresOf(side)) group->GetFirstOne()->UpdateFakeDeadUI(value, maxHp);
}

}  // namespace Velmora
