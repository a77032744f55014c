#pragma once
// The run equipment page: the run's heroes on the left (figure, skill, weapon, five equipment slots and
// the suit marks), the run's bag on the right split into what leaves the run with the youth and what
// stays in it; a bag piece is dressed or replaces the worn one, a worn piece is taken off.
#include <memory>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace Engine

namespace Velmora {

class DreamHeroModel;
class GoodUICtr;
class JsonItemModel;
class JsonWeaponModel;
class QSpineNormalCtr;
struct CacheMapEquip;
enum class eEquipPos : int;

class MapEquipPageUICtr : public QUIPanel {
public:
    int heroIndex = 0;
    std::shared_ptr<DreamHeroModel> preModel;
    std::vector<Engine::Ref<Engine::GameObject>> heroButtons;
    std::vector<Engine::Ref<GoodUICtr>> slots;  // slot k is eEquipPos k + 1
    std::vector<Engine::Ref<Engine::GameObject>> imgPoss;
    Engine::Ref<Engine::GameObject> tex1, tex2, tex3, imgWeapon;
    std::shared_ptr<JsonWeaponModel> weapon;  // of the shown slot, or null
    // The suit effect figures (their objects are tex1..tex3 once built).
    std::vector<Engine::Ref<QSpineNormalCtr>> suitFigures;
    Engine::Ref<Engine::Text> texSkill, texHeroName;
    Engine::Ref<Engine::Toggle> togAuto;
    Engine::Ref<Engine::Transform> outParent, onParent;
    std::vector<Engine::Ref<GoodUICtr>> outCells, onCells;
    // What each bag cell holds: run equipment (a piece of the spare page) or another item.
    std::vector<std::shared_ptr<CacheMapEquip>> onPieces;
    std::vector<std::shared_ptr<JsonItemModel>> outItem, OnItem;

    static MapEquipPageUICtr* Open();

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void SelectHeroInfo(int index);
    void UpdateHeroUIInfo(int index);
    void UpdateSuitEffect();
    void UpdateRightBag();
    void BtnLeftGoodUICtr(int slotIndex);
    void BtnRightGoodUICtr(int cellIndex);
    void BtnWeaponClick();
    std::shared_ptr<DreamHeroModel> CurHero() const;

    // ---- the moves, without widgets ----
    // The hero puts the piece on; it leaves the spare page; the piece it replaced, or null.
    static std::shared_ptr<CacheMapEquip> DressEquip(DreamHeroModel& hero, std::shared_ptr<CacheMapEquip> piece);
    // Dresses and puts the replaced piece back on the spare page (levelling a same-template spare up).
    static void ReplaceEquip(DreamHeroModel& hero, std::shared_ptr<CacheMapEquip> piece);
    // The hero takes the slot's piece off; the player stays alive (HP at least 1); the piece goes back.
    static std::shared_ptr<CacheMapEquip> DisDressEquip(DreamHeroModel& hero, eEquipPos pos);
};

}  // namespace Velmora
