#pragma once
// What the run's gain and stat-change animations need of the run panels: the map panel's stat displays
// and bars, the common event panel's stat displays, the run reward popup and the new-card popup. The
// neutral default has no panel open, so gains are applied and wait for their display.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Velmora {

class CardModel;
class JsonItemModel;
class JsonMapModel;
enum class ePlayerProperty : int;

class IDreamAnimPanels {
public:
    virtual ~IDreamAnimPanels() = default;
    // The map panel is the top panel (the guide's last-panel test of "MapSelectUICtr").
    virtual bool MapSelectIsTop() const { return false; }
    // The map panel's display of a stat and that display's icon scale; null when there is none.
    virtual Engine::Transform* GetPlayerProPos(ePlayerProperty type) {
        (void)type;
        return nullptr;
    }
    virtual Engine::Vector3 GetCurScale(ePlayerProperty type) {
        (void)type;
        return Engine::Vector3::one();
    }
    // The common event panel is open, and its stat displays.
    virtual bool MapCommonIsOpen() const { return false; }
    virtual Engine::Transform* GetCommonProPos(ePlayerProperty type) {
        (void)type;
        return nullptr;
    }
    virtual Engine::Vector3 GetCommonScale(ePlayerProperty type) {
        (void)type;
        return Engine::Vector3::one();
    }
    // The map panel's equipment button and card button, where gains land; null when none.
    virtual Engine::Transform* GetEquipButton() { return nullptr; }
    virtual Engine::Transform* GetCardButton() { return nullptr; }
    // The run reward popup with both lists; when it closes its icons come back through
    // DreamMapMng::GoodUIAnim.
    virtual void ShowReward(const std::vector<std::shared_ptr<JsonItemModel>>& items,
                            const std::vector<std::shared_ptr<JsonMapModel>>& maps) {
        (void)items, (void)maps;
    }
    // The card detail popup showing a card new to the player; it calls DreamMapMng::AddCardOnlyAnim
    // when it closes.
    virtual void ShowNewCard(std::shared_ptr<CardModel> card) { (void)card; }
    // Draws a card's face on the flying card view.
    virtual void ShowCardFace(Engine::GameObject* view, const CardModel& card) { (void)view, (void)card; }
    // Shows (true) or hides (false) the map panel's top and bottom bars.
    virtual void DoFadeBars(bool show) { (void)show; }
    // The guide counts the card as already known (it then flies without the popup).
    virtual bool IsGetCard(int cardId) const {
        (void)cardId;
        return true;
    }
};

// The toast of a stat change: its effect kind (eMapEventEffectType) and colour; kind 0 for a stat
// without a toast.
struct PropertyToast {
    int kind = 0;
    const char* colour = "";
};
PropertyToast GetPropertyToast(ePlayerProperty type);

}  // namespace Velmora
