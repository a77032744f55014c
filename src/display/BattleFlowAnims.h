#pragma once
// The battle's flow animations: the sideways slide of the scene when a round changes hands, the fan of
// card backs that flies between the piles on a shuffle, and the attack/defence intro at battle start.
#include <functional>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Template.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace Velmora {

class MapBattlingUICtr;
class QSpineNormalCtr;

class RoundAnimCtr : public QUIBase {
public:
    Engine::Ref<MapBattlingUICtr> root;
    Engine::Ref<Engine::Transform> dreamTra, actorTra, mapFont;
    float animTimer = 0.5f;
    float moveDistance = 20.0f;
    Engine::Ease ease = Engine::Ease::OutCubic;

    void Init(MapBattlingUICtr* panel);
    void BattleStart();
    void ShowAnim(bool isLeft, std::function<void()> finish);
    void LeftReviving();
    void BattleEnd();
    void InitTra();

private:
    void DoMoveInfo(float x, std::function<void()> finish, float wait);
    std::vector<Engine::Tween> tweens_;
};

class ShuffleCardCtr : public QUIBase {
public:
    Engine::Ref<MapBattlingUICtr> root;
    Engine::ObjectTemplate goPrefab;
    std::vector<Engine::Ref<Engine::GameObject>> goInfo;
    float timer = 0.5f;
    std::vector<float> rangeInfo{-100.0f, -250.0f};
    Engine::RoutineHandle cor;

    void Init(MapBattlingUICtr* panel);
    void BattleStart();
    void ShuffleCardAnim(bool normal, int count);
    void BattleEnd() {}

private:
    Engine::Routine Fly(bool normal, int count);
    // Presentation randomness of its own, so that a shuffle never moves the battle's random numbers.
    Engine::SeededRandom random_{0x5EEDu};
};

// The attack/defence intro: the four real values, then the values after cancelling, then it hides and
// calls its finish.
class StartAnimCtr : public QUIBase {
public:
    // The intro's skeleton ("atkdef_SkeletonData"), its animation, and the four numbers in the order
    // player's attack, player's defence, enemy's attack, enemy's defence; each follows its bone.
    Engine::Ref<QSpineNormalCtr> spineCtr;
    std::string strInfo = "animation";
    static inline const char* const kBones[4] = {"5", "7", "8", "6"};
    Engine::Ref<Engine::Text> texValues[4];
    std::function<void()> delFinsh;
    // Without the skeleton the intro is timed: the values after cancelling at half time, then the end.
    float showSeconds = 1.2f;

    void Init();
    // real: the four numbers as the battle starts; after: what is left once they cancel (shown at the
    // skeleton's event "whatever").
    void StartBattle(std::function<void()> finish, const std::vector<int>& real, const std::vector<int>& after);
    void ShowOrHide(bool visible) { gameObject()->SetActive(visible); }
    // Each text pops and shows its number at the peak of the pop, 0.15 s after the call.
    void UpdateInfo(const std::vector<int>& values);
    // Scale to 2 in 0.15 s (out-quint), the callback, back to 1 in 0.1 s.
    static Engine::Sequence DoChangeAnim(Engine::Transform* t, std::function<void()> peak);
    void Update() override;

private:
    void SpineAnimFinish();
    std::vector<int> after_;
    Engine::Sequence seq_;
    Engine::Sequence pops_[4];
};

}  // namespace Velmora
