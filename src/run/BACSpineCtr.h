#pragma once
// A battle side's figures: adopted from the battle set-up, attacks played on them in rotation (or on the
// figure a skill names) and queued on a figure's running sequence, and the target ring's taunt rule.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Velmora {

class BattleActorCtr;
class QSpinePeopleCtr;
class ActorAttackAnimCtr;

class BACSpineCtr : public Engine::Behaviour {
public:
    BattleActorCtr* ctr = nullptr;
    std::vector<Engine::Ref<QSpinePeopleCtr>> spines;
    int curIndex = 0;
    std::map<int, Engine::Ref<ActorAttackAnimCtr>> dicAnim;

    void Init(BattleActorCtr* actor) { ctr = actor; }
    void SetAnim(const std::vector<QSpinePeopleCtr*>& figures);
    void SetAnim(QSpinePeopleCtr* figure);
    void PlayAttack(const ActorAttackInfo& info);
    void PlayAttack(const ActorAttackInfo& info, int figureIndex);
    int GetNextIndex(int i) const;
    bool IsAttacking() const;
    void ClearAnim() { dicAnim.clear(); }
    void ResetAnimState();
    void Reviving();
    QSpinePeopleCtr* GetFirstOne() const { return GetSpine(0); }
    QSpinePeopleCtr* GetSpine(int i) const;
    // The toast that refuses a target while another enemy taunts ("" when the player may switch to this side).
    std::string TauntRefusal() const;

    // The battle screen's target ring; only the enemies' groups hold it.
    Engine::Ref<Engine::GameObject> SelectCircle;
    // Opens and closes the figure info popup; the battle screen installs the popup's own (none: no popup).
    static inline std::function<void(QSpinePeopleCtr*, bool isUser, BattleActorCtr*)> openInfo;
    static inline std::function<void()> closeInfo;
    // Shows a toast (the battle screen's notice).
    static inline std::function<void(const std::string&)> showInfo;

    // Gives every figure its skills: the player's by hero, an enemy's figure i its skill i.
    void BattlingStart();
    // A press (true) or a release on one of the group's figures.
    void BtnSpineClick(QSpinePeopleCtr* figure, bool down);
    // The player taps this side as the target: refused with a toast while another enemy taunts.
    void SetSelect();
    // The figures stand at their places and the player's go back under home (none: they stay).
    void End(Engine::Transform* home);
};

// The figure group of a side, or null.
BACSpineCtr* SpinesOf(const BattleActorCtr* side);

}  // namespace Velmora
