#pragma once
// The popup beside a figure held down in battle: the side's faction icon, the hero's name, a skill box and
// a second box with, for one of the player's heroes, the sets it takes part in, and for an enemy, its
// intents (one line per kind of action its hand announces).
#include <array>
#include <map>
#include <vector>

#include "core/QUIPanel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Velmora {

class AttackInfoShow;
class BattleActorCtr;
class QSpinePeopleCtr;

class BattlingPeopleUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::Image> imgFaction, skillBg, suitBg, imgSuit;
    Engine::Ref<Engine::Text> texName, texSkill, texSuit;
    Engine::Ref<Engine::RectTransform> parent;
    Engine::Ref<Engine::Transform> traSkillDesc, traSuitDesc, traAction;
    std::vector<Engine::Ref<AttackInfoShow>> shows;
    bool isLeft = false;
    Engine::Ref<QSpinePeopleCtr> Anim;
    Engine::Ref<BattleActorCtr> actor;
    // The second box's height of the last opening.
    float suitHeight = 0.0f;

    void Init() override;
    // args: [figure, the user's side, side].
    void Enter(const PanelArgs& args) override;
    float UpdateOne();
    void UpdateTwo(float height);
    // key: intent kind + 1000 for a charge card; value: the first card's number of that key.
    float InsAttackInfoShow(const std::vector<std::pair<int, int>>& intents);
    // The enemy's intents in hand order, one per key, the first number kept.
    static std::vector<std::pair<int, int>> IntentMap(BattleActorCtr* enemy);
    // The same of a hand's entries [kind, number, charged].
    static std::vector<std::pair<int, int>> IntentMap(const std::vector<std::array<int, 3>>& entries);
};

}  // namespace Velmora
