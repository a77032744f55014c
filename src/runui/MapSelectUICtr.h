#pragma once
// The run's map screen: the floor's node grid, the run player's numbers, the map artwork and marks, the
// weapons, the contract view, the portrait with its alignment details and the buttons that open the
// run's pages. It is the display half of the run; the node clicks (MapItemUICtr) and the back button
// are its only actions on the run.
#include <map>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "map/MapItemPos.h"

namespace Velmora {

class MapItemUICtr;
class MapTaskUICtr;
class MapHeroMoreInfo;
class WeaponItemUICtr;
enum class ePlayerProperty : int;
enum class eFoodType : int;

// The corner fade of the map screen's four corner groups.
class MapSelectAnimUICtr : public QUIBase {
public:
    std::vector<Engine::Ref<Engine::Graphic>> infoGra;
    std::vector<float> oldAlpha;
    size_t length = 0;
    float fadeTimer = 1.0f;

    void Init(const std::vector<Engine::Transform*>& corners);
    // Records every graphic's alpha; nothing visible changes.
    void TopAndBottomHideAnim();
    // Fades each recorded graphic back to its alpha.
    void TopAndBottomShowAnim();
};

struct MapItemPosLess {
    bool operator()(const MapItemPos& a, const MapItemPos& b) const { return a.X != b.X ? a.X < b.X : a.Y < b.Y; }
};

class MapSelectUICtr : public QUIPanel {
public:
    std::map<MapItemPos, Engine::Ref<MapItemUICtr>, MapItemPosLess> dicItem;
    Engine::Ref<Engine::Transform> traMapParent, tarStartpoint, peopleParent;
    Engine::Ref<Engine::Text> texDreamName, texFood1, texGold1, texLv, texLvTitle, texAtk, texHp, texPower, texDef, texStar;
    Engine::Ref<Engine::GameObject> goStar;
    Engine::Ref<Engine::Image> imgMapInfo, imgMapBottomLeft, imgMapBottomRight, imgMapBg, imgAffix, imgAffix2,
        imgAffixBg, imgAffixBg2, imgFoodState, imgTanHao, imgHp, imgPower, imgChar, imgMask;
    Engine::Ref<Engine::Button> btnFood, btnGold, btnPower, btnAtk, btnDef, btnBoss, btnCard, btnEquip, btnBack,
        btnChange, btnGM;
    std::vector<Engine::Ref<WeaponItemUICtr>> arrayWeapon;
    Engine::Ref<Engine::Transform> traTopLeft, traTopRight, traBottomLeft, traBottomRight;
    Engine::Ref<MapSelectAnimUICtr> animUICtr;
    Engine::Ref<MapTaskUICtr> taskUICtr;
    Engine::Ref<MapHeroMoreInfo> moreInfo;
    Engine::Ref<Engine::EventTrigger> heroInfoTrigger;

    // The map screen of the open run scene, or null.
    static MapSelectUICtr* Get();
    // Opens the map screen over the run's scene window (a popup without mask).
    static MapSelectUICtr* OpenMap();
    // The open map screen is showing.
    static bool IsShowing();

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    void Exit() override;
    void End() override;

    void RefreshInfo();
    void UpdateInfo();
    void updateStarInfo();
    void EnterNextFloor();
    MapItemUICtr* GetItemUIByPos(MapItemPos pos) const;
    MapItemUICtr* GetStartPoint() const;
    void CheckGetRewardAnim();
    void DoFade(bool show);
    Engine::Transform* GetPlayerProPos(ePlayerProperty p) const;
    Engine::Vector3 GetCurScale(ePlayerProperty p) const;
    // The node's place: the reference point, the row's shift, the column and row, and a jitter of -4..3.
    Engine::Vector3 GetPos(MapItemPos pos) const;
    Engine::Transform* GetPeopleParent() const { return peopleParent.get(); }

    static eFoodType GetFoodType(int dreamlandId);
    static std::shared_ptr<Engine::Sprite> GetFoodIcon(eFoodType t);
    static std::shared_ptr<Engine::Sprite> GetFoodIcon();
    static std::string GetFoodZeroDesc();

    // Bus handlers.
    void UpdateFood();
    void UpdateGold();
    void UpdateAp();
    void UpdateAtk();
    void UpdateDef();
    void UpdateHp();
    void EventGuide(const std::any& arg);

    // Buttons.
    void BtnBossClick();
    void BtnChangeClick();
    void BtnBackClick();
    void BtnEquipClick();
    void BtnCardClick();
    void BtnGMClick();
    void ShowStatDesc(Engine::Button* button, int kind, Engine::Vector2 offset);

    bool isOpenChangeHero() const;
    static bool isChangeArmyUnlock();

private:
    void InitMapItem();
    void UpdateState();
    void UpdateCharInfo();
    void UpdateMapInfo();
    void UpdateGuideInfo();
    void Subscribe(bool on);
    void InitWeapons();
};

}  // namespace Velmora
