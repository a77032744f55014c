#pragma once
// The strip on the battle screen where the card of a player's formation that has left play shows for a
// second before it flies off to the discard pile.
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Tween.h"

namespace Engine {
class GridLayoutGroup;
}  // namespace Engine

namespace Velmora {

class BattleCardUICtr;
class BattleZhenFaCtr;
class MapBattlingUICtr;

class ZhenFaWaitUICtr : public QUIBase {
public:
    Engine::Ref<MapBattlingUICtr> root;
    Engine::Ref<Engine::GridLayoutGroup> grid;
    std::vector<Engine::Ref<BattleCardUICtr>> cards;
    std::vector<Engine::Tween> list;
    int normalSize = 160;
    int allLength = 1000;
    float showTime = 1.0f;
    float adjustTime = 0.15f;
    float shortTime2 = 0.5f;

    void Init(MapBattlingUICtr* screen);
    void AddCard(BattleZhenFaCtr* formation);
    void RemoveCard(BattleCardUICtr* widget);
    void End();

private:
    void MoveToPool(BattleCardUICtr* widget);
    void UpdateSize();
};

}  // namespace Velmora
