#pragma once
// The Login scene's controller: loads the scene, fetches the server list with the version
// configuration, keeps the known servers, connects to the chosen one, sends the login request and hands
// the logged-in player to the Game scene. For the whole process it handles the login-related server
// messages: the re-login reply after a reconnect, the logout and warning pushes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AppTypes.h"
#include "core/PlatformDict.h"
#include "core/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "login/LoginRecords.h"

namespace Velmora {

class LoginUICtr;
class JsonPlayerModel;

class LoginMng : public MonoSingleton<LoginMng>, public ISceneCtr {
public:
    using ServerTable = PlatformDict<int, std::shared_ptr<JsonServerInfo>>;
    using Body = nlohmann::ordered_json;

    Engine::Ref<LoginUICtr> loginCtr;
    std::shared_ptr<Body> userInfo;
    std::shared_ptr<JsonServerInfo> serverInfo;
    bool isInit = false;
    bool isCreate = false;
    std::unique_ptr<ServerTable> dicAllServer;
    int maxNewServerId = 0;

    LoginMng();
    ~LoginMng() override;

    // ---- scene ----
    void Enter(SceneDataPtr _Data) override;
    void Exit() override;
    void Init();
    void InitGame();

    // ---- logging in ----
    void ConnectServer(const std::string& account, const std::string& password, int serverId);
    void StartLogin(std::shared_ptr<Body> body, std::shared_ptr<JsonServerInfo> server);
    void ConnectCallBack(bool ok);

    // ---- queries ----
    std::shared_ptr<JsonServerInfo> GetServerInfo(int id) const;
    const ServerTable& GetAllServer() const;
    int GetMaxNewServerId() const { return maxNewServerId; }
    int GetServerId() const;
    std::string GetServerName() const;
    const Body* GetUserInfo() const { return userInfo.get(); }

    // ---- the server list ----
    void CallBackServerList(const std::string& body);

    // ---- replies ----
    void LoginCallBack(const Body& reply);
    void RefreshPlayerRes(const Body& reply);
    void LoginOutCallBack(const Body& reply);
    void DelWarningCallBack(const Body& reply);
    void CheckEventLog(const JsonPlayerModel& player);
    void XLuaTest();

    // The login request body of an account and password ({Account, Pwd, Version}).
    static Body MakeLoginBody(const std::string& account, const std::string& password);
    // The edition's login target of a server: the address texts and port (Local: the build's test server).
    struct Target {
        std::vector<std::string> addresses;
        int port = 0;
        bool ipv4Text = false;  // the address text over IPv4 (Inside and Local)
        bool v6 = false;        // the family of the first resolved address
    };
    static std::optional<Target> ResolveTarget(const JsonServerInfo& server);
    // The edition's local-network test server of the Local edition (a setting of the build).
    static inline std::string localServerHost = "192.168.1.100";
    static constexpr int kLocalServerPort = 3505;

    // The hot-fix patch file below the persistent folder's platform folder.
    static std::string PatchFilePath();

private:
    void LoadPatch();
    void RealEnter();
    Engine::Routine DelayedRoleReport(std::string id, std::string name, int diamonds);
    Engine::Routine DelayedRebateCheck(std::string id, std::string name);
    SceneDataPtr data_;
};

}  // namespace Velmora
