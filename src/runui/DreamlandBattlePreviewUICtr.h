#pragma once
// The battle preview before a fight node (its enemies, its pay, a level or record warning; its enter
// button goes on with the node click, first through the blessing selection in a peak run), and the
// small first-clear popup that presents one good and runs an action when closed during a run.
#include <functional>
#include <memory>
#include <string>

#include "core/QUIPanel.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Velmora {

class GoodUICtr;
class JsonItemModel;
class MapItemData;
class NpcPreviewItem;

class DreamlandBattlePreviewUICtr : public QUIPanel {
public:
    std::shared_ptr<MapItemData> data;
    std::function<void()> _endDeal;
    Engine::Ref<NpcPreviewItem> npcs[3];
    Engine::Ref<GoodUICtr> good0, good1;
    Engine::Ref<Engine::Text> texDreamland, texWarning, TexFirst, TexGold, TexExp;
    Engine::Ref<Engine::GameObject> texRewardsMax, imgGet0, imgGet1, goldItem, goItem1, goItem2, rewards, items;

    static DreamlandBattlePreviewUICtr* Open(std::shared_ptr<MapItemData> node, bool warning, std::function<void()> done);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void updateDisplay();
    void onBtnEnter();
    void realStart();

    // The loot range of a challenge run at a star: (min, max) of the row, 10 and 20 without one.
    static std::pair<int, int> LootRange(bool faction, int star);
    // "第" + the Chinese numeral of (fights in the record + 1) + "回".
    static std::string RoundTitle(int historyCount);
};

class FirstPassDreamUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::Image> imgGuang;
    Engine::Ref<GoodUICtr> goodui;
    std::function<void()> delFinsh;

    static FirstPassDreamUICtr* Show(std::shared_ptr<JsonItemModel> good, std::function<void()> closed);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void Exit() override;
};

}  // namespace Velmora
