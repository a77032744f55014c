#pragma once
// The panel manager: builds every screen and popup from its object template on first use and keeps it
// for the scene, tracks the current window and the popup stack with their masks, plays the popup
// enter animation, preloads a scene's panels one per frame and clears them all on a scene change.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppTypes.h"
#include "core/QUINames.h"
#include "core/QUIPanel.h"
#include "core/Singleton.h"
#include "engine/Template.h"

namespace Velmora {

class QUISingleton : public MonoSingleton<QUISingleton> {
public:
    struct LoadUIHelp {
        eABType type = eABType::None;
        std::string name;
    };

    std::map<std::string, Engine::Ref<QUIPanel>> dicAllPanel;
    Engine::Ref<QUIPanel> nowWindow;
    // Bottom first; the top is the back.
    std::vector<Engine::Ref<QUIPanel>> stackAllPopup;
    Engine::Ref<Engine::Transform> normalParent;
    Engine::ObjectTemplate maskPrefab;
    Engine::RoutineHandle cor;
    std::shared_ptr<const PopupTypes> listNormal;
    std::shared_ptr<const PopupTypes> listEnterAnim;
    std::function<void(float)> delProgress;
    std::function<void()> delFinsh;
    std::vector<std::string> cutScales;

    QUISingleton();

    void Init();
    bool IsInited() const { return inited_; }

    QUIPanel* TryGetUI(eABType group, const std::string& name);
    QUIPanel* GetUI(eABType group, const std::string& name) const;
    QUIPanel* OpenWindow(eABType group, const std::string& name, const PanelArgs& args = {});
    QUIPanel* OpenPanel(eABType group, const std::string& name, const PanelArgs& args = {});
    QUIPanel* OpenPopupNormal(eABType group, const std::string& name, const PanelArgs& args = {});
    QUIPanel* OpenPopupEnterAnim(eABType group, const std::string& name, const PanelArgs& args = {});
    QUIPanel* OpenPopupNoMask(eABType group, const std::string& name, const PanelArgs& args = {});
    QUIPanel* OpenPopup(eABType group, const std::string& name, ePopupType flag, const PanelArgs& args = {});
    QUIPanel* OpenPopup(eABType group, const std::string& name, std::shared_ptr<const PopupTypes> flags,
                        const PanelArgs& args = {});
    void ClosePopupPanel(eABType group, const std::string& name, bool update);
    void ClosePopupPanel(bool update);
    QUIPanel* GetCurTopPanel() const;
    int GetStackPanelCount() const { return static_cast<int>(stackAllPopup.size()); }
    QMaskInfo* InsOneMask();
    void LoadABProgrss(eSceneType scene, std::function<void(float)> progress, std::function<void()> finish);
    void ClearAllGo();
    static std::string TranKey(eABType group, std::string_view name);
    float GetScale(const std::string& name, float scale) const;

    // The preload entries of a scene, in order.
    static std::vector<LoadUIHelp> PreloadList(eSceneType scene);

private:
    void StartEnterAnim(QUIPanel* panel);
    Engine::Routine LoadAB(std::vector<LoadUIHelp> list);
    bool inited_ = false;
};

}  // namespace Velmora
