#pragma once
// One cell of the map screen's node grid: what the player sees of the node (nothing, a tile, the
// hidden-content mark, the event icon, a standing figure or the exit marker), its light spot, its
// battle level and its path lines; and what a tap on it does (the walk, the food rule, the battle
// warning and preview, the skipped challenge battle, the exit).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "map/MapItemPos.h"

namespace Velmora {

class MapItemData;
class MapSelectUICtr;
class QSpineNormalCtr;
class QTexsCtr;
class TplHero;
enum class eMapEventState : int;
enum class eMapEventType : int;
namespace MapScreen {
struct NodeLook;
}
}  // namespace Velmora
namespace Engine {
struct SkeletonData;
}
namespace Velmora {

// One path picture variant: four line images, one per diagonal direction.
class MapLine : public QUIBase {
public:
    MapItemPos pos;
    std::vector<Engine::Ref<Engine::Image>> lines;  // TopLeft, TopRight, BottomLeft, BottomRight

    void Init(MapItemPos p);
    void ShowOrHide(bool show);
    void UpdateInfo();
    void UpdateInfo(eMapDir dir);
    Engine::Image* GetLine(eMapDir dir) const;
};

class MapLineCtr : public QUIBase {
public:
    std::vector<Engine::Ref<MapLine>> info;
    int rangeIndex = 0;

    void Init(MapItemPos p);
    void EnterNextFloor(bool isInit);
    void UpdateInfo();
};

class MapItemUICtr : public QUIBase {
public:
    std::shared_ptr<MapItemData> data;
    MapItemPos pos;
    Engine::Ref<MapSelectUICtr> uiCtr;
    Engine::Ref<Engine::Button> btnEventIcon;
    Engine::Ref<Engine::Image> imgCube, imgInfo, imgShader, imgMask, imgNext, imgEventIcon;
    Engine::Ref<Engine::Text> texLevel;
    Engine::Ref<Engine::Transform> traNext, traNeighboursParent;
    Engine::Ref<QTexsCtr> texNext;
    Engine::Ref<MapLineCtr> lineCtr;
    Engine::Vector3 maskLocalPos{};
    Engine::Ref<QSpineNormalCtr> ctr;
    std::string abName;
    int heroId = 0;
    bool peopleHaveColor = false;
    bool isGrey = false;
    std::vector<int> drugInfo{1001, 10};
    // The figure whose load is awaited (a later Show may ask for another).
    int loadingHeroId = 0;

    void Init(MapSelectUICtr* screen, MapItemPos p);
    void Show(std::shared_ptr<MapItemData> d);
    void EnterNextFloor();
    void End();
    bool isEndPoint() const;

    // ---- clicks ----
    void BtnCubeClick();
    void BtnNextClick();
    void RealClick(eMapEventState state);
    void CheckIsSpecial(eMapEventState state, eMapEventType type);
    int GetCutNum() const;
    void CutHpInfo(std::function<void()> then);
    static float GetCutScale(bool show);
    void DealIfInChallengeEvent();
    void DisableSameColumn();
    void DrugFinshClick();
    void SkipBattle();

    // ---- drawing steps ----
    void ValidUpdate();
    void ShowIcon(const std::string& sprite, eMapEventState state);
    void ShowHero(std::shared_ptr<const TplHero> hero, bool haveColor, bool haveMask);
    void LoadSpineCallBack(std::shared_ptr<const Engine::SkeletonData> skeleton);
    void DelHeroAnim();
    void ShowNext();
    void ShowCubeFade(float alpha);
    void ShowOrHideMask(bool show);

private:
    std::shared_ptr<const TplHero> BattleHero() const;
};

}  // namespace Velmora
