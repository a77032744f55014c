#pragma once
// The settings panel (name, head icon, music and sound switches, gift code, announcements, account,
// help) and its popups: renaming, the choice of a head icon, and the common text-input popup.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace Velmora {

class SettingUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::Toggle> togMusic;
    Engine::Ref<Engine::Toggle> togEffect;
    Engine::Ref<Engine::Image> imgHead;
    Engine::Ref<Engine::Text> texName;
    Engine::Ref<Engine::Button> btnReward;
    Engine::Ref<Engine::Button> btnHelp;
    Engine::Ref<Engine::Button> btnExit;
    Engine::Ref<Engine::Button> btnActivity;
    std::string tarName;

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;

    // The rename check of the player: true (after sending the request) when the popup may close.
    bool GetNeedName(const std::string& name);
    void CallBackSetName(const nlohmann::ordered_json& reply);
    void BtnExitClick();
};

class SettingChangeNameUICtr : public QUIPanel {
public:
    using Check = std::function<bool(const std::string&)>;

    Engine::Ref<Engine::InputField> input;
    Engine::Ref<Engine::Text> texPrice;
    int price = 100;
    Engine::Ref<Engine::GameObject> goUse;
    Check delFinsh;

    // Kind 1: the player's rename (the price shown); kind 2: the sect member screen's.
    static SettingChangeNameUICtr* Open(int kind, Check check);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void BtnChangeClick();
};

class ChangeIconItem : public QUIBase {
public:
    Engine::Ref<Engine::Button> btnInfo;
    std::function<void(int)> del;
    int heroId = 0;

    void Init(std::function<void(int)> click);
    void Show(int id, std::shared_ptr<Engine::Sprite> icon);
    void Hide();
};

class SettingChangeIconUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::RectTransform> traParent;
    std::vector<Engine::Ref<ChangeIconItem>> listInfo;
    Engine::ObjectTemplate goPrefab;
    int wantId = 0;
    Engine::RoutineHandle cor;

    // Four icons a row: (135 * count + 405) / 4.
    static float ContentHeight(int count) { return static_cast<float>((135 * count + 405) / 4); }

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void ClickIcon(int id);
    void CallBackSetHead(const nlohmann::ordered_json& reply);

private:
    Engine::Routine Fill();
};

class InputPanelCtr : public QUIPanel {
public:
    using Callback = std::function<void(const std::string&)>;

    Engine::Ref<Engine::InputField> input;
    Engine::Ref<Engine::Text> placeholder;
    Engine::Ref<Engine::Text> confirmText;
    Callback callback;

    static InputPanelCtr* Show(const std::string& placeholderText, Callback callback);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void ConfirmClick();
};

}  // namespace Velmora
