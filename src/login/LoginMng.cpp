/*
 * Runs the login scene from loading to the handover into the game. Enter loads assets in stages,
 * RealEnter registers the network handlers and opens the window, and the server list fetched over
 * HTTP fills a table. ConnectServer picks a server from that table, StartLogin stores the request
 * and connects, and ConnectCallBack sends the stored request once the connection stands.
 * LoginCallBack then either asks for a new player or enters the Game scene. Most failures on the
 * way end in ConnectAgain on the QApp object, and later server messages for refresh, logout and
 * warnings are handled here as well.
 */
#include "login/LoginMng.h"

#include <netdb.h>
#include <arpa/inet.h>
#include <sys/socket.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/LoadingMng.h"
#include "assets/QAudioSingleton.h"
#include "assets/QDownHelp.h"
#include "assets/QFileSystem.h"
#include "assets/QResourceMng.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Files.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "login/LoginUICtr.h"
#include "login/QSDKManager.h"
#include "net/QHttpMng.h"
#include "net/QHttpName.h"
#include "net/QNetMng.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "run/DreamPlayerMng.h"
#include "run/RunRecords.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// Looked up at each use; the helpers below quietly do nothing when the scene holds no QApp.
QApp* Root() { return Engine::FindObjectOfType<QApp>(); }

void ConnectAgain() {
    if (QApp* app = Root()) app->ConnectAgain();
}

void EnterScene(eSceneType type, SceneDataPtr data) {
    if (QApp* app = Root()) app->EnterScene(type, std::move(data));
}

void Toast(const std::string& source) { QMoveInfoMng::Instance().ShowInfo(I18n::GetText(source)); }

// Null means the value is no object or lacks the key. A key holding JSON null still gives a
// pointer, so callers test the type too. The pointer is into the object and must not outlive it.
const LoginMng::Body* Member(const LoginMng::Body& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The login reply's record when it carries a named player.
std::shared_ptr<JsonPlayerModel> NamedPlayer(const LoginMng::Body& reply) {
    const LoginMng::Body* player = Member(reply, "Player");
    if (!player || !player->is_object()) return nullptr;
    auto record = ReadPlayerFromLogin(reply);
    // A record with an empty name counts as no player yet, which sends LoginCallBack to player
    // creation.
    if (!record || record->Name.empty()) return nullptr;
    return record;
}

}  // namespace

LoginMng::LoginMng() = default;
LoginMng::~LoginMng() = default;

// ---------------------------------------------------------------- scene

void LoginMng::Enter(SceneDataPtr _Data) {
    Engine::Log::Info("LoginMng.Enter");
    data_ = std::move(_Data);
    // The loads finish later, so each stage holds a Ref and tests it; if this object is gone by
    // then, the chain stops.
    Engine::Ref<LoginMng> self(this);
    // The stages are nested because each starts only when the one before has finished: common
    // assets, scene resources, audio, then RealEnter.
    QNormalAssetMng::Instance().Init([self] {
        if (!self) return;
        QResourceMng::Instance().LoadScenesRes(
            eSceneType::Login,
            [self] {
                if (!self) return;
                // Audio fills the upper half of the loading bar: a progress of 0.4 shows as 0.5 +
                // 0.5 * 0.4 = 0.7.
                QAudioSingleton::Instance().LoadAudio(
                    [](float p) { LoadingMng::Instance().UpdateProgress(0.5f + 0.5f * p, ""); },
                    [self] {
                        if (self) self->RealEnter();
                    });
            },
            2);
    });
}

void LoginMng::RealEnter() {
    LoadingMng::Instance().HideLoading();
    // Must come before the Clear, since the first Init creates the table.
    Init();
    // On a later visit Init returns at once and the table still holds the previous list, which is
    // emptied here before a new one is fetched.
    dicAllServer->Clear();
    QAudioSingleton::Instance().PlayMusicAudio(QAudioName::game_bgSound, 0.5f);
    InitGame();
}

// Drops only the window reference; the server table, the chosen server and the network handlers
// stay for the next visit.
void LoginMng::Exit() { loginCtr.Reset(); }

void LoginMng::Init() {
    // Runs once per object, so the handlers below are not registered again each time the scene is
    // entered.
    if (isInit) return;
    LoadPatch();
    isInit = true;
    auto& net = QNetMng::Instance();
    net.OpEvent("WarningRes", NetHandler(this, &LoginMng::DelWarningCallBack), false);
    net.OpEvent("LoginRes", NetHandler(this, &LoginMng::LoginCallBack), false);
    net.OpEvent("LogoutRes", NetHandler(this, &LoginMng::LoginOutCallBack), false);
    net.OpEvent("RefreshPlayerRes", NetHandler(this, &LoginMng::RefreshPlayerRes), false);
    QUISingleton::Instance().Init();
    QHttpMng::Instance().Init();
    dicAllServer = std::make_unique<ServerTable>();
}

std::string LoginMng::PatchFilePath() {
    return QFileSystem::PersistentDataPath() + "/" + QPlatform::GetPlatformName() + "/" + QDownHelp::kPatchFileName;
}

void LoginMng::LoadPatch() {
    const std::string path = PatchFilePath();
    if (!Engine::Files::IsFile(path)) {
        Engine::Log::Info("no file:" + path);
        return;
    }
    // Downloaded code is never run here: this client has no method patcher.
    Engine::Log::Warning("hot-fix patch " + path + " is not applied: this client patches no methods at run time");
}

void LoginMng::XLuaTest() { Engine::Log::Info("XLuaTest: LoginMng is reachable from the script layer"); }

// ---------------------------------------------------------------- the server list

void LoginMng::InitGame() {
    // Stays null if the opened window is not a LoginUICtr.
    loginCtr = dynamic_cast<LoginUICtr*>(
        QUISingleton::Instance().OpenWindow(eABType::LoginPrefab, EnumName(QUIName_Login::LoginUICtr)));
    // The waiting display goes up before the request and comes down first thing in
    // CallBackServerList, whatever the reply holds.
    QWaitSerUIMng::Instance().Show(false, !QApp::IsRegionType(eRegionType::TW));
    Engine::Ref<LoginMng> self(this);
    QHttpMng::Instance().RequreInfo(QHttpName::GetServerInfo(), [self](const std::string& body) {
        if (self) self->CallBackServerList(body);
    });
}

void LoginMng::CallBackServerList(const std::string& body) {
    QWaitSerUIMng::Instance().Hide();
    // InitGame can also be reached through the app core's hook without Init having run, so the
    // table may not exist yet.
    if (!dicAllServer) dicAllServer = std::make_unique<ServerTable>();
    const bool inside = QApp::IsGameType(eGameType::Inside);
    const bool local = QApp::IsGameType(eGameType::Local);
    ServerListReply reply = ReadServerList(body, inside, !local);
    // A bad reply leaves the table as it was. If it is empty, ConnectServer turns the next login
    // into a reconnect.
    if (!reply.ok) {
        Engine::Log::Warning("no server list: a login will ask to reconnect, which fetches the list again");
        return;
    }
    for (auto& server : reply.servers) {
        // The id is read before the move, which empties the pointer.
        const int id = server->Id;
        dicAllServer->Set(id, std::move(server));
        // Ends up as the id of the last server in the list, which GetServerId and GetServerName
        // use until a server has been chosen.
        maxNewServerId = id;
    }
    // Switches the reviewing state on when the configured version equals this client's own;
    // nothing here switches it off.
    if (reply.versionConfig && reply.versionConfig->Review == QDownHelp::Instance().GetVersionInfo())
        QApp::SetIsReviewing(true);
    // Sent after the table is filled, so listeners can read the servers at once. A failed reply
    // sends no event.
    QEventSingleton::Instance().RunEvent(QEventName::GetServerList);
}

std::shared_ptr<JsonServerInfo> LoginMng::GetServerInfo(int id) const {
    if (!dicAllServer) return nullptr;
    const auto* found = dicAllServer->Find(id);
    return found ? *found : nullptr;
}

const LoginMng::ServerTable& LoginMng::GetAllServer() const {
    // Gives callers a valid reference before the table exists.
    static const ServerTable empty;
    return dicAllServer ? *dicAllServer : empty;
}

// The server of the last login attempt comes first, even if that attempt failed.
int LoginMng::GetServerId() const { return serverInfo ? serverInfo->Id : maxNewServerId; }

std::string LoginMng::GetServerName() const {
    if (serverInfo) return serverInfo->Name;
    if (auto newest = GetServerInfo(maxNewServerId)) return newest->Name;
    return " ";
}

// ---------------------------------------------------------------- logging in

LoginMng::Body LoginMng::MakeLoginBody(const std::string& account, const std::string& password) {
    Body body = Body::object();
    body["Account"] = account;
    body["Pwd"] = password;
    // The Version key is present either way, with null when no version list is loaded.
    if (auto versions = QDownHelp::Instance().GetVersions()) body["Version"] = *versions;
    else body["Version"] = nullptr;
    return body;
}

void LoginMng::ConnectServer(const std::string& account, const std::string& password, int serverId) {
    // Remembered before any check, so the typed account and server are kept even when the attempt
    // goes no further.
    QGameSetupSingleton::Instance().SetPreUserName(account, password, serverId);
    // Without a list no id can be looked up, so this reconnects rather than blaming the player's
    // choice.
    if (!dicAllServer || dicAllServer->Empty()) {
        ConnectAgain();
        return;
    }
    auto server = GetServerInfo(serverId);
    // The list is there but lacks this id; the player is told to pick a proper server and no
    // connection is tried.
    if (!server) {
        Toast("请选择正确的服务器");
        return;
    }
    StartLogin(std::make_shared<Body>(MakeLoginBody(account, password)), std::move(server));
}

// Local uses the configured test host with a fixed port, Inside takes the server's IP text as it
// is, and other editions resolve the domain name. Nothing is returned only when that name gives no
// usable address.
std::optional<LoginMng::Target> LoginMng::ResolveTarget(const JsonServerInfo& server) {
    Target target;
    target.port = server.GetPort();
    if (QApp::IsGameType(eGameType::Local)) {
        target.addresses = {localServerHost};
        target.port = kLocalServerPort;
        target.ipv4Text = true;
        return target;
    }
    if (QApp::IsGameType(eGameType::Inside)) {
        target.addresses = {server.Ip};
        target.ipv4Text = true;
        return target;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Asking for stream sockets alone keeps the lookup from listing each address again for other
    // socket types.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // An empty domain is caught before the lookup is called.
    if (server.DoMain.empty() || ::getaddrinfo(server.DoMain.c_str(), nullptr, &hints, &found) != 0 || !found) {
        if (found) ::freeaddrinfo(found);
        return std::nullopt;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = nullptr;
        if (a->ai_family == AF_INET) raw = &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
        else if (a->ai_family == AF_INET6) raw = &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr;
        // Entries of another family, or ones that can't be written as text, are skipped without
        // failing the whole lookup.
        if (!raw || !::inet_ntop(a->ai_family, raw, text, sizeof text)) continue;
        // Must run before the address is added: the first usable one decides the family. A v6
        // address followed by a v4 one gives v6 true with both in the list.
        if (target.addresses.empty()) target.v6 = a->ai_family == AF_INET6;
        // Repeated addresses are dropped while the resolver's order is kept.
        if (std::find(target.addresses.begin(), target.addresses.end(), text) == target.addresses.end())
            target.addresses.emplace_back(text);
    }
    ::freeaddrinfo(found);
    if (target.addresses.empty()) return std::nullopt;
    return target;
}

void LoginMng::StartLogin(std::shared_ptr<Body> body, std::shared_ptr<JsonServerInfo> server) {
    // Cleared for each attempt, so a creation begun in an earlier login is not reported for this
    // one.
    isCreate = false;
    // Kept in the object because it is sent only later, when ConnectCallBack hears that the
    // connection stands.
    userInfo = std::move(body);
    serverInfo = std::move(server);
    if (!serverInfo) return;
    auto target = ResolveTarget(*serverInfo);
    if (!target) {
        // A name that resolves to nothing fails like a refused connection.
        Engine::Log::Error(I18n::GetText("连接失败") + ": " + Engine::QuoteInput(serverInfo->DoMain) + " has no address");
        ConnectAgain();
        return;
    }
    Engine::Ref<LoginMng> self(this);
    auto callback = [self](bool ok) {
        if (self) self->ConnectCallBack(ok);
    };
    // Text addresses use the overload for one host; resolved names pass the whole list with the
    // family of its first entry.
    if (target->ipv4Text) {
        QNetMng::Instance().ConnectInfo(target->addresses.front(), target->port, callback);
    } else {
        const AddressFamily family = target->v6 ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork;
        QNetMng::Instance().ConnectInfo(family, target->addresses, target->port, callback);
    }
}

void LoginMng::ConnectCallBack(bool ok) {
    if (ok) {
        // The request goes out only now, as there was no connection to carry it before.
        if (userInfo) QNetMng::Instance().RequireInfo("LoginReq", *userInfo, true);
        return;
    }
    Engine::Log::Error(I18n::GetText("连接失败"));
    ConnectAgain();
}

// ---------------------------------------------------------------- replies

void LoginMng::LoginCallBack(const Body& reply) {
    auto player = NamedPlayer(reply);
    // No named player means the account still needs one. The flag stays set until the next
    // StartLogin, so a later LoginRes on this connection that brings a named player is treated as
    // a fresh creation.
    if (!player) {
        QEventSingleton::Instance().RunEvent(QEventName::createPlayer);
        isCreate = true;
        return;
    }
    QGameSetupSingleton::Instance().SetPlayer(*player);
    auto data = std::make_shared<GameData>();
    data->preType = eSceneType::Login;
    data->play = player;
    EnterScene(eSceneType::Game, data);

    auto& sdk = QSDKManager::Instance();
    const bool cn = QApp::IsRegionType(eRegionType::CN);
    const bool tw = QApp::IsRegionType(eRegionType::TW);
    // The first argument of MaskHero tells a new role from a returning one. A returning player, or
    // any player outside CN and TW, is reported once with false; a new one in CN once with true; a
    // new one in TW with true and then, a second later, with false.
    if (!isCreate || (!cn && !tw)) {
        sdk.MaskHero(false, player->Id, player->Name, player->Diamond);
    } else if (cn) {
        sdk.MaskHero(true, player->Id, player->Name, player->Diamond);
    } else {
        sdk.MaskHero(true, player->Id, player->Name, player->Diamond);
        StartCoroutine(DelayedRoleReport(player->Id, player->Name, player->Diamond));
    }
    CheckEventLog(*player);
    // Only a value of 0 starts the check, also after a one second wait.
    if (player->RebateCheck == 0) StartCoroutine(DelayedRebateCheck(player->Id, player->Name));
}

// The strings are taken by value because the routine resumes after its caller has returned, when
// references to the player could be dead.
Engine::Routine LoginMng::DelayedRoleReport(std::string id, std::string name, int diamonds) {
    co_await Engine::WaitForSeconds{1.0f};
    QSDKManager::Instance().MaskHero(false, id, name, diamonds);
}

Engine::Routine LoginMng::DelayedRebateCheck(std::string id, std::string name) {
    co_await Engine::WaitForSeconds{1.0f};
    QSDKManager::Instance().RebateCheck(id, name);
}

// Reports the launch, then at most one event for the account's age and at most one for its time
// online. It runs on each login and each player refresh.
void LoginMng::CheckEventLog(const JsonPlayerModel& player) {
    auto& sdk = QSDKManager::Instance();
    sdk.TrackCustomEvent(CustomEventType::launch);
    // Tested from the largest limit down, so only the highest one reached counts: a difference of
    // 200000 passes 172801 and reports event11 alone; 86400 reports none.
    const std::int64_t d = player.LoginTime - player.CreateTime;
    if (d >= 518401) sdk.TrackCustomEvent(CustomEventType::event12);
    else if (d >= 172801) sdk.TrackCustomEvent(CustomEventType::event11);
    else if (d >= 86401) sdk.TrackCustomEvent(CustomEventType::event10);
    // Missing statistics count as 0, which is below the smallest limit and reports nothing.
    const std::int64_t o = player.Statistics ? player.Statistics->OnlineTime : 0;
    static constexpr std::pair<std::int64_t, CustomEventType> kOnline[] = {
        {14400, CustomEventType::event9}, {10800, CustomEventType::event8}, {7200, CustomEventType::event7},
        {5400, CustomEventType::event6},  {3600, CustomEventType::event5},  {1800, CustomEventType::event4}};
    // The table must stay in falling order, because the loop stops at the first limit reached:
    // 4000 seconds skips 5400 and reports event5 for 3600.
    for (const auto& [seconds, kind] : kOnline) {
        if (o >= seconds) {
            sdk.TrackCustomEvent(kind);
            break;
        }
    }
}

void LoginMng::RefreshPlayerRes(const Body& reply) {
    auto player = ReadPlayerFromLogin(reply);
    // An unreadable reply changes nothing and reports nothing.
    if (!player) return;
    QSDKManager::Instance().MaskHero(false, player->Id, player->Name, player->Diamond);
    CheckEventLog(*player);
    auto& run = DreamMapMng::Instance();
    // Outside a run the loaded player data stays as it is.
    if (!run.OnDreaming()) return;
    // Fetched before GamePlayerMng is filled with the new record, so the run manager can be given
    // both the old and the new state.
    auto old = DreamPlayerMng::Instance().GetPlayData();
    GamePlayerMng::Instance().Init(player);
    auto half = GamePlayerMng::Instance().GetDreamlandPlayer(-1);
    // No stored run gives a null record, which is handled below like a run without heroes.
    std::shared_ptr<CacheDreamlandPlayerData> fresh = half ? CacheDreamlandPlayerData::FromJson(*half) : nullptr;
    DreamPlayerMng::Instance().RefreshPlayerRes(old, fresh);
    // The server no longer has this run, so the player is told it has ended and sent to the Game
    // scene.
    if (!fresh || fresh->heros.empty()) {
        Toast("幻境已结束");
        EnterScene(eSceneType::Game, nullptr);
    }
    run.RefreshInfo();
}

void LoginMng::LoginOutCallBack(const Body& reply) {
    // The defaults stand unless the reply holds fields of the right type; an empty Message keeps
    // the standard text too.
    bool exitGame = false;
    std::string text = I18n::GetText("与江湖断开连接");
    if (const Body* v = Member(reply, "ExitGame"); v && v->is_boolean()) exitGame = v->get<bool>();
    if (const Body* v = Member(reply, "Message"); v && v->is_string() && !v->get<std::string>().empty())
        text = v->get<std::string>();
    QApp* app = Root();
    if (!app) return;
    // The text is shown only on the way out of the game; otherwise the client reconnects.
    if (exitGame) app->QuitApplication(text);
    else app->ConnectAgain();
}

void LoginMng::DelWarningCallBack(const Body& reply) {
    // The server's text is shown as it came, without translation; a missing or non-string Msg
    // shows nothing.
    if (const Body* v = Member(reply, "Msg"); v && v->is_string()) QMoveInfoMng::Instance().ShowInfo(v->get<std::string>());
}

}  // namespace Velmora
