#pragma once
// One figure's attack sequence (slide to the target, the attack state with one projectile per hit frame,
// slide back, attacks queued meanwhile) and the projectile that delivers each hit to the battle.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "run/RunFigures.h"

namespace Engine {
class Image;
}

namespace Velmora {

class TplHero;

// The state an attack plays: the result's, the hero's last-attack animation for a killing blow, and
// SuperAttack for a charged one.
eAnimState GetAnimState(const ActorAttackInfo& info, const TplHero* hero);
// The first figure bound to a side (index order), or null.
QSpinePeopleCtr* FirstFigureOf(const BattleActorCtr* side);

using AttackHitFn = std::function<void(const ActorAttackInfo&, int comboCount, int comboIndex)>;

class BulletCtr : public Engine::Behaviour {
public:
    int comboCount = 0;
    int comboIndex = 0;
    AttackHitFn delAttack;
    Engine::Ref<Engine::Image> imgInfo;
    Engine::Ref<QSpinePeopleCtr> self;
    Engine::Ref<QSpinePeopleCtr> other;
    float bulletMoveSpeed = 500.0f;
    eAnimState state = eAnimState::None;
    ActorAttackInfo info;
    // Gives the object back to its pool.
    std::function<void(Engine::GameObject*)> giveBack;

    void Init(QSpinePeopleCtr* attacker, const ActorAttackInfo& attack, int count, int index, AttackHitFn hit);
    void Move(int range, bool isSkill, bool isSuper);
    void ShowBullet(int type, const std::string& name);
    void PlayAttackedStart(bool ranged);
    void PlayAttackedEnd(bool ranged);
    static int GetSharkPower(bool ranged) { return ranged ? 1 : 3; }
    void FinshInfo();
    // Seconds of the last flight started (0 for a melee hit).
    float flightTime = 0.0f;
};

class ActorAttackAnimCtr : public Engine::Behaviour {
public:
    enum class eHeroMoveState : int { None = 0, MoveForward = 1, StartAttack = 2, EndAttack = 3, MoveBack = 4 };

    Engine::Vector3 oldPos{};
    int index = 0;
    AttackHitFn delAnimAttack;
    std::function<void(int)> delMoveBackFinsh;
    Engine::Ref<QSpinePeopleCtr> animCtr;
    Engine::Ref<QSpinePeopleCtr> targetCtr;
    // The attacker's hit skeleton of the current attack, if any.
    Engine::Ref<QSpineNormalCtr> otherHitEffect;
    eHeroMoveState state = eHeroMoveState::None;
    int attackCount = 0;
    std::deque<ActorAttackInfo> que;
    ActorAttackInfo curModel;
    std::optional<Engine::Tween> tweener;
    int comboCount = 0;
    float moveSpeed = 2000.0f;
    // Bullets spawned, by hit index, for the checks of a sequence.
    std::vector<int> spawned;

    ActorAttackAnimCtr* SetDel(AttackHitFn hit, std::function<void(int)> back);
    ActorAttackAnimCtr* SetOldPos(Engine::Vector3 pos);
    ActorAttackAnimCtr* SetAnimCtr(int figureIndex, QSpinePeopleCtr* figure);
    void Init(const ActorAttackInfo& attack);
    void Continue(const ActorAttackInfo& attack);
    const ActorAttackInfo& GetCurResoult() const { return que.empty() ? curModel : que.front(); }

private:
    int GetRange(eAnimState st, bool last) const;
    float GetTargetX();
    bool GetIsNeedMove(float targetX) const;
    void moveForward();
    void attacking();
    void eventDeal(int hitIndex);
    void eventFinsh();
    void moveBack();
    float SlideTime(float toX) const;
    float TargetLocalX() const;
    std::optional<Engine::Tween> forward_;
    std::vector<ActorAttackInfo> taken_;  // every attack of the sequence, told its end when the figure is back
};

// Plays one attack of a figure: starts its sequence, or queues the attack on the running one. hit runs per
// landing hit, back when the figure stands at its place again.
void PlayFigureAttack(QSpinePeopleCtr* figure, const ActorAttackInfo& attack);

}  // namespace Velmora
