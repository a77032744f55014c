/*
 * Plays a figure's attacks from the step forward to the return and reports hits and ends to
 * whoever ordered them. PlayFigureAttack puts one ActorAttackAnimCtr on the figure or hands the
 * attack to the one already running. The sequence moves into range and plays the animation, whose
 * hit events each spawn a BulletCtr. The bullet flies or lands at once, shows the impact and calls
 * the hit callback. When no attack is left, the figure slides back, the sequence destroys itself
 * and the finish callbacks run in order.
 */
#include "run/FigureAttacks.h"

#include <cmath>

#include "assets/QAudioSingleton.h"
#include "assets/QLoad.h"
#include "assets/QTexsCtr.h"
#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "cards/DealPowerResultModel.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/ui/UI.h"
#include "run/BACSpineCtr.h"
#include "run/QSpineMng.h"
#include "run/ShakeMng.h"
#include "templates/TplEnums.h"
#include "templates/TplHero.h"
#include "templates/TplNpc.h"

namespace Velmora {

// Later tests win: a super attack beats the hero's last-attack animation, which beats the state in
// the result. Without a result and either flag the state is None.
eAnimState GetAnimState(const ActorAttackInfo& info, const TplHero* hero) {
    eAnimState st = info.result ? info.result->state : eAnimState::None;
    if (hero && info.lastAtk && !hero->lastattack.empty()) st = QSpinePeopleCtr::TranInfo(hero->lastattack, hero->id);
    if (info.superAtk) st = kAnimStateSuperAttack;
    return st;
}

// Asks the side's figure group first. If that gives nothing, all figures are searched for the one
// of this side with the lowest index; null comes back when there is none, so callers must test it.
QSpinePeopleCtr* FirstFigureOf(const BattleActorCtr* side) {
    if (!side) return nullptr;
    if (BACSpineCtr* group = SpinesOf(side)) {
        if (QSpinePeopleCtr* f = group->GetFirstOne()) return f;
    }
    QSpinePeopleCtr* best = nullptr;
    for (QSpinePeopleCtr* f : Engine::FindObjectsOfType<QSpinePeopleCtr>()) {
        if (f->selfActor == side && (!best || f->index < best->index)) best = f;
    }
    return best;
}

// ---- projectile ----

void BulletCtr::Init(QSpinePeopleCtr* attacker, const ActorAttackInfo& attack, int count, int index, AttackHitFn hit) {
    // The object is pooled, so the fields of the previous shot are overwritten here before
    // anything is played.
    comboIndex = index;
    comboCount = count;
    delAttack = std::move(hit);
    self = attacker;
    flightTime = 0.0f;
    if (!imgInfo) {
        Engine::Image* img = gameObject()->GetComponent<Engine::Image>();
        imgInfo = img ? img : gameObject()->AddComponent<Engine::Image>();
        imgInfo->raycastTarget = false;
    }
    // The picture stays hidden until ShowBullet, so a close attack passes through here without
    // showing one.
    imgInfo->SetEnabled(false);
    transform()->SetLocalPosition(attacker ? attacker->GetBonePos("dandao") : Engine::Vector3{});
    // info must be set before the lines below, which take the target, the state and the attacking
    // side from it.
    info = attack;
    other = FirstFigureOf(info.result ? info.result->other : nullptr);
    const TplHero* hero = attacker ? attacker->tpl.get() : nullptr;
    state = GetAnimState(info, hero);
    const BattleActorCtr* side = info.result ? info.result->attacker : nullptr;
    // Without a hero the range is 0, which Move treats as a close attack that lands at once.
    auto range = [&](bool super, bool skill) { return hero ? TplHeroAttack::GetRange(*hero, super, skill, side) : 0; };
    if (state == eAnimState::Attack) Move(range(false, false), false, false);
    else if (state == eAnimState::SkillNormal) Move(range(false, true), true, false);
    else if (state == kAnimStateSuperAttack) Move(range(true, false), false, true);
    else if (state == eAnimState::Buff) FinshInfo();
    else FinshInfo();  // a last-attack animation of another state still reports its hit
}

void BulletCtr::Move(int range, bool isSkill, bool isSuper) {
    // A range of 999 still counts as close, 1000 flies. A close attack lands inside this call, so
    // the bullet may already have been given back when Init returns.
    const bool ranged = range > 999;
    PlayAttackedStart(ranged);
    if (!ranged) {
        PlayAttackedEnd(false);
        return;
    }
    const TplHero* hero = self ? self->tpl.get() : nullptr;
    const BattleActorCtr* side = info.result ? info.result->attacker : nullptr;
    if (hero)
        ShowBullet(TplHeroAttack::GetBulletType(*hero, isSuper, isSkill, side),
                   TplHeroAttack::GetBulletName(*hero, isSuper, isSkill, side));
    const Engine::Vector3 target = other ? other->GetMiddlePos() : transform()->position();
    const Engine::Vector3 from = self ? self->transform()->position() : transform()->position();
    const float distance = (target - from).magnitude();
    // The height is measured from the bullet but the distance from the attacker's own position, so
    // the ratio can pass 1 and is clamped before asin. A rise of 100 over a distance of 1000 gives
    // 0.1, about 5.7 degrees. Zero distance gives no tilt instead of a division by zero.
    const float r = distance > 0.0f ? (target.y - transform()->position().y) / distance : 0.0f;
    // asin keeps the angle r * 180 / pi for the small ratios of figures on one baseline.
    const float a = std::asin(std::clamp(r, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, a});
    // The time follows from the distance, so bulletMoveSpeed holds for near and far targets alike.
    flightTime = distance / bulletMoveSpeed;
    Engine::Ref<BulletCtr> me(this);
    Engine::Tweens::Move(transform(), target, flightTime).SetEase(Engine::Ease::Linear).OnComplete([me] {
        if (me) me->PlayAttackedEnd(true);
    });
}

void BulletCtr::ShowBullet(int type, const std::string& name) {
    if (!imgInfo) return;
    // A bullet without a name flies unseen, but it still takes its time and lands.
    if (name.empty()) {
        imgInfo->SetEnabled(false);
        return;
    }
    imgInfo->SetEnabled(true);
    if (type == 0 || type == 1) {
        if (auto sprite = QLoad::LoadSprite(eABType::DreamAndGameSpriteBullet, name)) {
            imgInfo->SetSprite(sprite);
            imgInfo->SetNativeSize();
        }
        return;
    }
    // Frame projectiles: name1, name2, ... up to 20, played in turn during the flight.
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    for (int i = 1; i <= 20; ++i) {
        auto frame = QLoad::LoadSprite(eABType::DreamAndGameSpriteBullet, name + std::to_string(i));
        // The first missing number ends the list: with name1, name2 and name4 present, only two
        // frames play.
        if (!frame) break;
        frames.push_back(std::move(frame));
    }
    if (frames.empty()) return;
    auto* anim = gameObject()->GetComponent<QTexsCtr>();
    if (!anim) anim = gameObject()->AddComponent<QTexsCtr>();
    // Kept on the pooled object, looping until the hit lands.
    anim->SetSave(true)->SetLoop(true)->SetHavaNativeSize(true)->PlayAnim(frames, imgInfo.get(), 0);
}

void BulletCtr::PlayAttackedStart(bool ranged) {
    if (ranged) QAudioSingleton::Instance().PlayEffectAudioByIndex(QAudioName::dream_yuan_atk, 1.0f);
}

void BulletCtr::PlayAttackedEnd(bool ranged) {
    const TplHero* hero = self ? self->tpl.get() : nullptr;
    const BattleActorCtr* side = info.result ? info.result->attacker : nullptr;
    int kind = 0;
    if (hero && (state == kAnimStateSuperAttack || state == eAnimState::SkillNormal || state == eAnimState::Attack))
        kind = TplHeroAttack::GetAttackedAudio(*hero, state == kAnimStateSuperAttack, state == eAnimState::SkillNormal, side);
    // The hero's own struck sound comes first, then the hero's type, then 1. A hero of type 3
    // without such a sound gives 3; no hero at all gives 1. The same value picks the flash and the
    // damage sound below.
    if (kind == 0) kind = hero && hero->type != eHeroSubFaction::None ? static_cast<int>(hero->type) : 1;
    ShakeMng::Instance().StartShake(GetSharkPower(ranged));
    // What follows uses only what this component holds: the hit callback may end the battle.
    Engine::Ref<QSpinePeopleCtr> struck =
        info.result && info.result->isAllyDamage ? Engine::Ref<QSpinePeopleCtr>(FirstFigureOf(info.result->allyTarget)) : other;
    // Attacker and state are copied because FinshInfo gives this object back, and it may be set up
    // for another shot before the lines below run.
    Engine::Ref<QSpinePeopleCtr> attacker = self;
    const eAnimState st = state;
    FinshInfo();
    if (struck) struck->PlayAnim(kAnimStateAttacked);
    // Without a hit skeleton of its own the attack flashes on the struck figure.
    const bool ownHit = attacker && attacker->GetOtherHit(st == eAnimState::SkillNormal, st == kAnimStateSuperAttack);
    if (struck && !ownHit && struck->SelfActor() && struck->SelfActor()->Model())
        struck->PlayAttackedEffect(static_cast<eHeroSubFaction>(kind));
    QAudioSingleton::Instance().PlayDamage(static_cast<eHeroSubFaction>(kind));
}

void BulletCtr::FinshInfo() {
    if (auto* anim = gameObject()->GetComponent<QTexsCtr>()) anim->ShowOrHide(false);
    if (delAttack) {
        // The callback is copied before the call, since it may lead to delAttack being replaced
        // while it is still running. Giving the object back comes last, because from then on it
        // can belong to another shot.
        auto fn = delAttack;
        fn(info, comboCount, comboIndex);
    }
    if (giveBack) giveBack(gameObject());
}

// ---- attack sequence ----

ActorAttackAnimCtr* ActorAttackAnimCtr::SetDel(AttackHitFn hit, std::function<void(int)> back) {
    delAnimAttack = std::move(hit);
    delMoveBackFinsh = std::move(back);
    return this;
}

ActorAttackAnimCtr* ActorAttackAnimCtr::SetOldPos(Engine::Vector3 pos) {
    oldPos = pos;
    return this;
}

ActorAttackAnimCtr* ActorAttackAnimCtr::SetAnimCtr(int figureIndex, QSpinePeopleCtr* figure) {
    index = figureIndex;
    animCtr = figure;
    return this;
}

// The setters must have run before this, as moveForward uses the figure and may slide it back to
// oldPos in the same call. que holds attacks until their last hit, while taken_ keeps every attack
// until its finish is reported.
void ActorAttackAnimCtr::Init(const ActorAttackInfo& attack) {
    ++attackCount;
    que.push_back(attack);
    taken_.push_back(attack);
    if (animCtr) animCtr->PlayAnim(kAnimStateStandby);
    moveForward();
}

// During an attack it is enough to queue: eventFinsh sees attackCount above zero and goes on. On
// the way back the figure turns round instead, and the return tween must not complete, because its
// callback destroys this component.
void ActorAttackAnimCtr::Continue(const ActorAttackInfo& attack) {
    ++attackCount;
    que.push_back(attack);
    taken_.push_back(attack);
    if (state == eHeroMoveState::MoveBack) {
        if (tweener && tweener->IsActive()) tweener->Kill(false);
        tweener.reset();
        moveForward();
    }
}

int ActorAttackAnimCtr::GetRange(eAnimState st, bool last) const {
    const TplHero* hero = animCtr ? animCtr->tpl.get() : nullptr;
    if (!hero) return 0;
    const BattleActorCtr* side = GetCurResoult().result ? GetCurResoult().result->attacker : nullptr;
    // A last attack uses the skill range whatever state its result carries.
    if (last || st == eAnimState::SkillNormal) return TplHeroAttack::GetRange(*hero, false, true, side);
    if (st == eAnimState::Attack) return TplHeroAttack::GetRange(*hero, false, false, side);
    if (st == kAnimStateSuperAttack) return TplHeroAttack::GetRange(*hero, true, false, side);
    return 0;
}

// Also chooses targetCtr, which GetIsNeedMove and attacking read later, so it has to run first.
// The stop lies one range in front of the target: for the player side a target at 800 and range
// 200 give 600, for the other side a target at -800 gives -600.
float ActorAttackAnimCtr::GetTargetX() {
    const ActorAttackInfo& cur = GetCurResoult();
    const DealPowerResultModel* r = cur.result;
    const BattleActorCtr* side = r ? (r->isAllyDamage ? r->allyTarget : r->other) : nullptr;
    targetCtr = FirstFigureOf(side);
    const float range = static_cast<float>(GetRange(r ? r->state : eAnimState::None, cur.lastAtk));
    const float x = targetCtr ? TargetLocalX() : transform()->localPosition().x;
    const bool playerSide = r && r->attacker && r->attacker->IsLeft();
    return playerSide ? x - range : x + range;
}

bool ActorAttackAnimCtr::GetIsNeedMove(float) const {
    const ActorAttackInfo& cur = GetCurResoult();
    if (!cur.result || cur.result->state == eAnimState::Buff || !animCtr) return false;
    const float range = static_cast<float>(GetRange(cur.result->state, cur.lastAtk));
    const float other = targetCtr ? TargetLocalX() : animCtr->transform()->localPosition().x;
    // The figure moves only when the gap is larger than its range. At 0 with the target at 800 it
    // steps up with range 200 and stays put with range 1000. Without a target the gap is 0, so it
    // stays as well.
    return std::fabs(animCtr->transform()->localPosition().x - other) > range;
}

float ActorAttackAnimCtr::TargetLocalX() const {
    if (!targetCtr) return 0.0f;
    // The two figures stand under different sides: the target's place in the attacker's own space.
    const Engine::Transform* parent = animCtr ? animCtr->transform()->parent() : nullptr;
    const Engine::Vector3 world = targetCtr->transform()->position();
    return parent ? parent->InverseTransformPoint(world).x : world.x;
}

float ActorAttackAnimCtr::SlideTime(float toX) const {
    const float from = animCtr ? animCtr->transform()->localPosition().x : toX;
    // Dividing by moveSpeed keeps the pace equal for short and long slides.
    return std::fabs(toX - from) / moveSpeed;
}

void ActorAttackAnimCtr::moveForward() {
    state = eHeroMoveState::MoveForward;
    // Called even when there is no figure, because it also sets the target for this attack.
    const float x = GetTargetX();
    if (!animCtr) {
        attacking();
        return;
    }
    const ActorAttackInfo& cur = GetCurResoult();
    const TplHero* hero = animCtr->tpl.get();
    const bool special = cur.lastAtk || (cur.result && cur.result->state == eAnimState::SkillNormal);
    Engine::Ref<ActorAttackAnimCtr> me(this);
    // This kind of skill has two parts: the first plays on the spot, then the figure jumps to the
    // target and attacking plays the follow-up animation.
    if (hero && special && hero->SkillSpecial1()) {
        animCtr->PlayAnim(eAnimState::SkillNormal, nullptr, [me, x] {
            if (!me || !me->animCtr) return;
            Engine::Vector3 p = me->animCtr->transform()->localPosition();
            p.x = x;
            me->animCtr->transform()->SetLocalPosition(p);
            me->attacking();
        });
        return;
    }
    // Here the figure slides while the skill is already playing, 1000 units in 0.5. attacking is
    // bypassed, so the state and both animation callbacks are set right here.
    if (hero && special && hero->SkillSpecial2()) {
        const float t = std::fabs(x - animCtr->transform()->localPosition().x) / 2000.0f;
        Engine::Tweens::LocalMoveX(animCtr->transform(), x, t).SetEase(Engine::Ease::Linear);
        state = eHeroMoveState::StartAttack;
        animCtr->PlayAnim(eAnimState::SkillNormal, [me](int i) { if (me) me->eventDeal(i); },
                          [me] { if (me) me->eventFinsh(); });
        return;
    }
    if (GetIsNeedMove(x)) {
        QAudioSingleton::Instance().PlayEffectAudioByIndex(QAudioName::dream_people_move, 1.0f);
        forward_ = Engine::Tweens::LocalMoveX(animCtr->transform(), x, SlideTime(x)).OnComplete([me] {
            if (me) me->attacking();
        });
    } else {
        attacking();
    }
}

void ActorAttackAnimCtr::attacking() {
    // Once the battle is over, attacks still waiting are not struck, but moveBack reports their
    // finish all the same, so nobody is left waiting.
    if (DreamBattleMng::Instance().BattleIsOver()) {
        moveBack();
        return;
    }
    state = eHeroMoveState::StartAttack;
    // Without a figure comboCount is 1, so hit 1 is also the last one and takes the attack off
    // que.
    if (!animCtr) {
        // No figure to play it: the hit lands and the attack ends at once.
        eventDeal(1);
        eventFinsh();
        return;
    }
    if (animCtr->curState == eAnimState::Dead || animCtr->curState == kAnimStateReBorn) {
        // A fallen figure plays nothing until it is reset: the hit lands and the attack ends at once.
        eventDeal(1);
        eventFinsh();
        return;
    }
    const TplHero* hero = animCtr->tpl.get();
    eAnimState st = GetAnimState(GetCurResoult(), hero);
    // The first part was already played by moveForward, so only the follow-up is left.
    if (st == eAnimState::SkillNormal && hero && hero->SkillSpecial1()) st = kAnimStateSkillNext;
    Engine::Ref<ActorAttackAnimCtr> me(this);
    animCtr->PlayAnim(st, [me](int i) { if (me) me->eventDeal(i); }, [me] { if (me) me->eventFinsh(); });
    // The animation may end inside PlayAnim, and eventFinsh can then lead to this component being
    // destroyed. me is tested first because animCtr is a member.
    if (!me || !animCtr) return;
    // The attacker's own hit skeleton plays on the target.
    otherHitEffect = nullptr;
    if (st != eAnimState::Attack && st != kAnimStateSuperAttack && st != eAnimState::SkillNormal) return;
    const bool skill = st == eAnimState::SkillNormal;
    QSpineNormalCtr* fx = animCtr->GetOtherHit(skill, st == kAnimStateSuperAttack);
    if (!fx) return;
    otherHitEffect = fx;
    if (targetCtr) {
        // The skill of hero 78 appears at the target's own position, the others at its middle.
        const bool atFeet = skill && hero && hero->id == 78;
        fx->SetPos(atFeet ? targetCtr->transform()->position() : targetCtr->GetMiddlePos(), true);
    }
    fx->ClearPosInfo();
    fx->PlayAnim(skill ? "skill" : "hit", false);
}

void ActorAttackAnimCtr::eventDeal(int hitIndex) {
    comboCount = animCtr ? animCtr->GetComboCount() : 1;
    spawned.push_back(hitIndex);
    // A copy, because a close hit lands inside SpawnBullet and its callback may queue or change
    // attacks while this one is still being reported.
    const ActorAttackInfo attack = GetCurResoult();
    Engine::Ref<ActorAttackAnimCtr> me(this);
    // A bullet can land after the sequence is gone. The hit then goes straight to the attack's own
    // callback, as it also does when delAnimAttack is empty.
    AttackHitFn hit = [me](const ActorAttackInfo& a, int count, int i) {
        if (me && me->delAnimAttack) {
            auto fn = me->delAnimAttack;
            fn(a, count, i);
        } else if (a.hit) {
            a.hit(a.result, count, i);
        }
    };
    QSpineMng::Instance().SpawnBullet(animCtr.get(), attack, comboCount, hitIndex, std::move(hit));
    // Hits count from 1. With a combo of 3, hits 1 and 2 leave the attack at the front of que; hit
    // 3 moves it to curModel and frees the front for the next attack. This must follow the spawn,
    // which still needs the current attack.
    if (hitIndex == comboCount && !que.empty()) {
        curModel = que.front();
        que.pop_front();
    }
}

void ActorAttackAnimCtr::eventFinsh() {
    if (state == eHeroMoveState::MoveBack || state == eHeroMoveState::EndAttack) return;  // already on its way
    if (otherHitEffect) otherHitEffect->ShowOrHide(false);
    state = eHeroMoveState::EndAttack;
    // Two attacks bring the count to 2: after the first end it is 1 and the figure goes forward
    // again, after the second it is 0 and the figure returns.
    --attackCount;
    if (attackCount <= 0) moveBack();
    else moveForward();
}

void ActorAttackAnimCtr::moveBack() {
    if (tweener && tweener->IsActive()) tweener->Kill(false);
    state = eHeroMoveState::MoveBack;
    Engine::Ref<ActorAttackAnimCtr> me(this);
    auto done = [me] {
        if (!me) return;
        auto back = me->delMoveBackFinsh;
        const int i = me->index;
        const std::vector<ActorAttackInfo> taken = std::move(me->taken_);
        // Everything needed later is taken out before this line, as the members are gone after it.
        // The component goes before the callbacks run, so a finish that starts a new attack on the
        // same figure gets a fresh sequence instead of this ended one.
        Engine::DestroyImmediate(me.get());
        if (back) back(i);
        for (const auto& a : taken) {
            if (a.finish) a.finish(a.result);
        }
    };
    // With no figure to slide, done runs at once and destroys this component, so nothing may touch
    // a member after it.
    if (!animCtr) {
        done();
        return;
    }
    tweener = Engine::Tweens::LocalMoveX(animCtr->transform(), oldPos.x, SlideTime(oldPos.x)).OnComplete(done);
}

// ---- entry ----

void PlayFigureAttack(QSpinePeopleCtr* figure, const ActorAttackInfo& attack) {
    // With no figure the attack is reported as a single hit, 1 of 1, and finished at once, so a
    // caller waiting for both callbacks can go on.
    if (!figure) {
        if (attack.hit) attack.hit(attack.result, 1, 1);
        if (attack.finish) attack.finish(attack.result);
        return;
    }
    // One sequence per figure: a second one would pull the same transform and return it home in
    // the middle of the first attack.
    if (auto* running = figure->gameObject()->GetComponent<ActorAttackAnimCtr>()) {
        running->Continue(attack);
        return;
    }
    // No callbacks are set on the sequence, so hits go to each attack's own hit. Init comes last
    // in the chain because it starts the movement, and the figure needs its standOldPos by then as
    // the place to return to.
    auto* seq = figure->gameObject()->AddComponent<ActorAttackAnimCtr>();
    // Back in place, every attack the sequence took is told its end, in order.
    seq->SetDel(nullptr, nullptr)
        ->SetOldPos(figure->standOldPos)
        ->SetAnimCtr(figure->index, figure)
        ->Init(attack);
}

}  // namespace Velmora
