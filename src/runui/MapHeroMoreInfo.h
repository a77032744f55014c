#pragma once
// The run player's alignment details (both scales with their markers, the values at the extremes and
// the experience), shown while a finger is on the map screen's portrait; and one enemy row of the
// battle preview.
#include <memory>
#include <string>

#include "core/QUIPanel.h"

namespace Velmora {

class TplNpc;

class MapHeroMoreInfo : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgRed, imgGreen, imgLine1, imgLine2;
    Engine::Ref<Engine::Text> texChar1, texChar2, texChar3, texChar4, texExp;
    float startPos = -50.0f;
    float endPos = 50.0f;
    int length = 10;

    void Init();
    void Show();
    void Hide();
    static int GetState(int value, bool isAxis1);
    static std::string GetCharSprInfo(int state1, int state2);
    std::string GetCharDesc(int labelIndex, int value, bool isAxis1, int state) const;
    float GetLinePos(int value) const;
};

class NpcPreviewItem : public QUIBase {
public:
    Engine::Ref<Engine::Image> head;
    Engine::Ref<Engine::Text> text;

    void Init();
    void SetNpc(std::shared_ptr<const TplNpc> npc, int level);
    static std::string getSkillDesc(const TplNpc& npc, int level);
};

}  // namespace Velmora
