#pragma once
// The active skill's button beside a battle figure and its cooldown badge: placed at the figure's skill point
// but not turned or scaled with it, shown while the skill can be used, and the skill played by the figure
// on a click in the player's turn. Cooldowns count battles.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Velmora {

class QSpinePeopleCtr;
class SkillModel;

class FigureSkillButton : public Engine::Behaviour {
public:
    Engine::Ref<QSpinePeopleCtr> figure;
    Engine::Ref<Engine::Button> btnSkill;
    Engine::Ref<Engine::GameObject> imgSkillCd;
    Engine::Ref<Engine::Text> texCdNum;
    std::shared_ptr<SkillModel> active;
    bool _initSkill = false;
    // Fights a run has had before the skill button shows during the guide's first step.
    static constexpr int kSkillGuideFights = 3;

    // Finds the figure's "btnSkill", "imgSkillCd" and "texCdNum", hidden; false when the figure has none.
    bool Init(QSpinePeopleCtr* owner);
    // The active skill (the figure's first skill when it has a cooldown) and the button placed.
    void InitSkillInfo();
    void ShowOrHideSkill(bool show);
    void ShowSkillInfo(int cooldown);
    void BtnSkillClick();
    void SkillCDClick();
    // Battle end: the button and the badge go back into the figure, hidden.
    void Return();
    // The toast of a badge click: the battles left, then "场战斗后冷却完成"; empty at 0.
    static std::string CooldownToast(int cooldown);
};

// The figure's skill button, made on first use; null when its template has no button.
FigureSkillButton* SkillButtonOf(QSpinePeopleCtr* figure);

}  // namespace Velmora
