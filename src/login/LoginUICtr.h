#pragma once
// The Login scene's screens: the login window (title, logo, version, the blinking enter line) and the
// server-selection popup (account entry, SDK and provider logins, the server list with its two tabs,
// the create-character form), and the list cell of one server.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "engine/Template.h"

namespace Velmora {

class JsonServerInfo;
class QSpineNormalCtr;

// The blinking line of both screens: a 0.2 s pause, alpha to 0.3 over 1 s and back over 1 s, without end.
Engine::Sequence StartBlink(Engine::Text* text);

class LoginUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::Text> texVersion;
    Engine::Ref<Engine::Text> texEnter;
    Engine::Ref<QSpineNormalCtr> spineCtr;
    Engine::Ref<Engine::Image> logo;

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void OpenServerSelect();

private:
    Engine::Sequence blink_;
};

class ServerItem : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgState;
    Engine::Ref<Engine::Text> texName;
    std::function<void(std::shared_ptr<JsonServerInfo>)> del;
    std::shared_ptr<JsonServerInfo> info;

    void Init(std::function<void(std::shared_ptr<JsonServerInfo>)> click);
    void ShowInfo(std::shared_ptr<JsonServerInfo> entry);
    void HideInfo();
    // The marker sprite of an entry: "state2" for the newest, "state3" below 1001, else "state1".
    static const char* StateSprite(const JsonServerInfo& entry, int newestId);
};

class ServerSelectUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::GameObject> goServerSelect;
    Engine::Ref<Engine::GameObject> goCreatHero;
    Engine::Ref<Engine::InputField> inputName;
    Engine::Ref<Engine::InputField> inputUsername;
    Engine::Ref<Engine::InputField> inputPwd;
    Engine::Ref<Engine::Text> texCurServerName;
    Engine::Ref<Engine::Button> btnLogin;
    Engine::Ref<Engine::Button> btnServerSelect;
    Engine::Ref<Engine::Button> btnAll;
    Engine::Ref<Engine::Button> btnLate;
    Engine::Ref<Engine::Button> btnChange;
    Engine::Ref<Engine::RectTransform> parent;
    Engine::ObjectTemplate goPrefab;
    Engine::Ref<Engine::GameObject> thirdPartyLogin;
    Engine::Ref<Engine::Button> btnEnter;
    Engine::Ref<Engine::Text> texEnter;
    Engine::Ref<Engine::Button> thirdLogin1;
    Engine::Ref<Engine::Button> thirdLogin2;
    Engine::Ref<Engine::Button> thirdLogin3;
    Engine::Ref<Engine::Button> btnGrading;
    int selectServerId = 0;
    std::vector<Engine::Ref<ServerItem>> listUI;
    Engine::Ref<Engine::Button> btnPre;
    bool customAccount = false;
    std::map<int, std::shared_ptr<JsonServerInfo>> realInfo;
    std::vector<int> ids;

    // List rows are 44 high in two columns: (count + 1) / 2 * 44 + 10.
    static float ListHeight(int count) { return static_cast<float>((count + 1) / 2 * 44 + 10); }
    // The servers used before that are known, in the order of their first use, each once.
    static std::vector<int> UsedKnownIds();

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;

    void SelectDefaultServer();
    void UpdateServerInfo();
    void BtnServerSelectClick();
    void BtnAllClick();
    void BtnLateClick();
    void CloseServerList();
    void SelectServer(std::shared_ptr<JsonServerInfo> server);
    void BtnLoginClick();
    void LoginWithAccount(const std::string& account, const std::string& password);
    void BtnChangeClick();
    void BtnCreatClick();
    void ShowThirdLogin(bool on);
    void ShowAccountInputs();
    void FillStoredAccount();

    // Bus and reply handlers.
    void OnCreatHero();
    void OnServerList();
    void OnSdkLoginResult(const std::any& value);
    void OnSdkLoginCallBack(const std::any& value);
    void CallBackCreatePlayer(const nlohmann::ordered_json& reply);

private:
    void InsInfo(const std::vector<std::shared_ptr<JsonServerInfo>>& list);
    void SetTabSprites(Engine::Button* pressed, Engine::Button* normal);
    Engine::Sequence blink_;
};

}  // namespace Velmora
