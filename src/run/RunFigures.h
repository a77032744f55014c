#pragma once
// The figures the run scene places and walks: a fighter figure of a hero (QSpinePeopleCtr) and a plain
// skeleton figure (QSpineNormalCtr). A figure plays its states on the skeleton under it when there is
// one; a request it cannot play (no skeleton, or no animation of that name) finishes at once, so that
// whatever waits on the figure goes on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "templates/CardEnums.h"

namespace Engine {
class SkeletonGraphic;
}

namespace Velmora {

class TplHero;

// States the card folder's list does not name.
inline constexpr eAnimState kAnimStateStandby = static_cast<eAnimState>(0);
inline constexpr eAnimState kAnimStateRoar = static_cast<eAnimState>(10);

class QSpinePeopleCtr : public QUIBase {
public:
    std::shared_ptr<const TplHero> tpl;
    std::string modelName;
    eAnimState curState = eAnimState::None;
    bool faceRight = true;
    float peopleScale = 1.0f;
    Engine::Vector3 standOldPos{};
    // How often the skill button was placed again (it follows the figure's scale).
    int skillBtnPlaced = 0;
    bool avatarCleaned = false;
    float animSpeed = 1.0f;
    // Every state requested, in order.
    std::vector<eAnimState> played;

    void Init(std::shared_ptr<const TplHero> hero, const std::string& model);
    // Requests a state; onFinish runs when its animation completes (every cycle of a looping one) or at
    // once when it cannot be played, followed then by onEvent(1).
    void PlayAnim(eAnimState state, std::function<void(int)> onEvent = nullptr, std::function<void()> onFinish = nullptr);
    void ResetAnimState() { curState = eAnimState::None; }
    void SetDir(bool right);
    void ShowOrHide(bool value);
    void ChangePeopleScale(float scale);
    void SetStandOldPos();
    void ResetSkillBtnPos() { ++skillBtnPlaced; }
    void cleanAvatar() { avatarCleaned = true; }
    void End();

    static std::string TranInfo(eAnimState state);
    static bool GetLoop(eAnimState state);

private:
    Engine::SkeletonGraphic* Skeleton() const;
    std::map<int, std::function<void()>> dicFinsh_;
};

class QSpineNormalCtr : public QUIBase {
public:
    std::string skeletonName;
    std::string curAnim;
    bool curLoop = false;
    float timeScale = 1.0f;
    bool faceRight = true;

    void PlayAnim(const std::string& name, bool loop);
    void SetDir(bool right);
    void SetParent(Engine::Transform* parent, bool worldPositionStays);
    void SetPivot(Engine::Vector2 pivot);
    void End();
};

// Builds a stand-in figure object (no skeleton) under parent; tests and the neutral figure makers use it.
QSpinePeopleCtr* NewPeopleFigure(std::shared_ptr<const TplHero> hero, const std::string& model,
                                 Engine::Transform* parent = nullptr);
QSpineNormalCtr* NewNormalFigure(const std::string& name, Engine::Transform* parent = nullptr);

}  // namespace Velmora
