#pragma once
// The small stat bar over a node event while its panel is open: food, gold, HP with its bar and head
// icon, attack, defence and AP (or MP). Icons that fly to a stat during an event land here.
#include "core/QUIPanel.h"

namespace Velmora {

enum class ePlayerProperty : int;

class MapCommonUICtr : public QUIPanel {
public:
    int extraFood = 0;
    Engine::Ref<Engine::Text> TexFood, TexGold, texHp, texAtk, texDef, texAp;
    Engine::Ref<Engine::Image> imgHp, imgHead, imgFood, imgUsePrice, imgAp, imgAtk, imgDef, imgGold;

    // Opens the bar without mask; the food just paid shows until its fly animation lands.
    static MapCommonUICtr* OpenInfo(int extraFood);
    static void CloseInfo();
    // The open bar, or null.
    static MapCommonUICtr* GetOpen();

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void End() override;

    Engine::Transform* GetPlayerProPos(ePlayerProperty p) const;
    static Engine::Vector3 GetCurScale(ePlayerProperty p);

    void UpdateFood();
    void UpdateGold();
    void UpdateHp();
    void UpdateAtk();
    void UpdateDef();
    void UpdateAp();

private:
    void Subscribe(bool on);
};

}  // namespace Velmora
