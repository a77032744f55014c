#pragma once
// The open contract of a run on the map screen: its icon and state; a tap reopens the contract event on
// a temporary node so that the player can deliver.
#include <memory>

#include "core/QUIPanel.h"

namespace Velmora {

class DreamPlayerMng;
struct CacheHeTongInfo;
class MapItemData;

class MapTaskUICtr : public QUIBase {
public:
    std::shared_ptr<CacheHeTongInfo> task;
    Engine::Ref<Engine::Image> imgInfo, imgState;
    Engine::Ref<Engine::Button> button;
    std::vector<std::shared_ptr<Engine::Sprite>> sprInfo;
    Engine::Vector3 localScale{1, 1, 1};

    void Init();
    void Show(const DreamPlayerMng& player);
    void ShowOrHide(bool show);
    void End() {}
    void BtnInfoClick();
    // The temporary contract node the tap opens (never saved).
    static std::shared_ptr<MapItemData> ContractNode(const CacheHeTongInfo& task);
};

}  // namespace Velmora
