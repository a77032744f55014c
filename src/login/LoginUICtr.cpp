/*
 * Drives the login screens: a title window, the cells of the server list, and a selection popup
 * that also takes the account and the new character's name. The title window opens the popup on a
 * tap, or at once in the SG region. In the popup, selectServerId is the shared state: the default
 * choice or a tapped cell sets it, and connecting reads it. Typed accounts and accounts delivered
 * by the SDK meet in LoginWithAccount, which hands over to LoginMng. Bus and network handlers are
 * registered in Init and must be removed in End.
 */
#include "login/LoginUICtr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/QDownHelp.h"
#include "assets/QFileSystem.h"
#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/Config.h"
#include "core/QApp.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "engine/Figure.h"
#include "engine/Log.h"
#include "login/LoginCells.h"
#include "login/LoginInstall.h"
#include "login/LoginMng.h"
#include "login/LoginRecords.h"
#include "login/QSDKManager.h"
#include "net/QNetMng.h"
#include "run/RunFigures.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// The Chinese text is itself the key given to I18n, so editing such a literal also changes which
// translation is looked up.
void Toast(const std::string& source) { QMoveInfoMng::Instance().ShowInfo(I18n::GetText(source)); }

void SetText(Engine::Text* t, const std::string& source) {
    if (t) t->SetText(I18n::GetText(source));
}

void SetActive(Engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

std::shared_ptr<Engine::Sprite> LoginSprite(const std::string& name) {
    return AppHooks().load->LoadSprite(eABType::LoginSprite, name);
}

}  // namespace

// One round lasts 2.2 seconds: a 0.2 second pause, one second down to alpha 0.3 and one second
// back to 1, repeated without end. A null text gives an empty sequence.
Engine::Sequence StartBlink(Engine::Text* text) {
    Engine::Sequence s = Engine::Tweens::NewSequence();
    if (!text) return s;
    // The tween callbacks hold this Ref and test it at each use, so a text destroyed while the
    // sequence still runs is not touched; the getter then reports 1.
    Engine::Ref<Engine::Text> ref(text);
    auto get = [ref] { return ref ? ref->alpha() : 1.0f; };
    auto set = [ref](float a) {
        if (ref) ref->SetAlpha(a);
    };
    s.AppendInterval(0.2f);
    s.Append(Engine::Tweens::Fade(get, set, 0.3f, 1.0f, text).SetEase(Engine::Ease::Linear));
    s.Append(Engine::Tweens::Fade(get, set, 1.0f, 1.0f, text).SetEase(Engine::Ease::Linear));
    s.SetLoops(-1);
    s.SetTarget(text);
    return s;
}

// ---------------------------------------------------------------- login window

void LoginUICtr::Init() {
    texVersion = GetTex("texResVersion");
    texEnter = GetTex("texEnter");
    logo = GetImg("logo");
    // The animation is optional: without its data a warning is logged and the rest of the window
    // is still set up.
    if (auto data = QLoad::LoadSDA(eABType::LoginSpine, "loading_SkeletonData")) {
        Engine::GameObject* go = Engine::GameObject::CreateUI("loading_SkeletonData", GetTra("bg"));
        auto* graphic = go->AddComponent<Engine::SkeletonGraphic>();
        graphic->Initialize(data);
        graphic->raycastTarget = false;
        spineCtr = go->AddComponent<QSpineNormalCtr>();
        spineCtr->skeletonName = "loading_SkeletonData";
        go->transform()->SetLocalScale(QApp::GetSuitScale());
        spineCtr->PlayAnim("animation", true);
    } else {
        Engine::Log::Warning("LoginUICtr: the title animation loading_SkeletonData is not in the login bundles");
    }
    SetText(texEnter.get(), "点击进入江湖");
    blink_ = StartBlink(texEnter.get());
    InitBtnHaveSound("btnEnter", [this] { OpenServerSelect(); });
    if (!QApp::IsRegionType(eRegionType::CN))
        if (auto* notice = GetGo("Text")) notice->SetActive(false);
    // SG and CN have their own logo; for other regions the name stays null and the image keeps the
    // sprite it already has.
    const char* logoName = QApp::IsRegionType(eRegionType::SG)   ? "logoSG"
                           : QApp::IsRegionType(eRegionType::CN) ? "logoTarsel"
                                                                 : nullptr;
    if (logo && logoName) {
        if (auto sprite = LoginSprite(logoName)) {
            logo->SetSprite(sprite);
            logo->SetNativeSize();
        }
    }
}

void LoginUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    SetActive(texEnter.get(), true);
    if (texVersion) texVersion->SetText(I18n::GetText("资源版本:v.") + QDownHelp::Instance().GetVersionInfo());
    // Has to come after texEnter is shown above, because OpenServerSelect hides it again; in the
    // other order the prompt would stay visible behind the popup.
    if (QApp::IsRegionType(eRegionType::SG)) OpenServerSelect();
}

// The popup, whose Init binds the SDK login events, is opened before the SDK is started.
void LoginUICtr::OpenServerSelect() {
    SetActive(texEnter.get(), false);
    QUISingleton::Instance().OpenPopupNoMask(eABType::LoginPrefab, EnumName(QUIName_Login::ServerSelectUICtr));
    QSDKManager::Instance().InitSdk();
}

// ---------------------------------------------------------------- server cell

void ServerItem::Init(std::function<void(std::shared_ptr<JsonServerInfo>)> click) {
    imgState = GetImg("imgState");
    texName = GetTex("texName");
    del = std::move(click);
    // The handler reads info at the moment of the tap, so a reused cell reports the server it
    // shows now without being bound again.
    InitBtnHaveSound("imgState", [this] {
        if (del && info) del(info);
    });
}

// The newest server is tested first and gets state2 whatever its status. For the others 1001 is
// the border: status 1000 gives state3, status 1001 gives state1.
const char* ServerItem::StateSprite(const JsonServerInfo& entry, int newestId) {
    if (entry.Id == newestId) return "state2";
    return entry.Status < 1001 ? "state3" : "state1";
}

void ServerItem::ShowInfo(std::shared_ptr<JsonServerInfo> entry) {
    info = std::move(entry);
    gameObject()->SetActive(true);
    if (!info) return;
    if (imgState) imgState->SetSprite(LoginSprite(StateSprite(*info, LoginMng::Instance().GetMaxNewServerId())));
    // Id 3 with the name "A" gives the translated prefix followed directly by "3 A".
    if (texName) texName->SetText(I18n::GetText("幻境") + std::to_string(info->Id) + " " + info->Name);
}

void ServerItem::HideInfo() { gameObject()->SetActive(false); }

// ---------------------------------------------------------------- server selection

void ServerSelectUICtr::Init() {
    goServerSelect = GetGo("goServerSelect");
    goCreatHero = GetGo("creatHero");
    inputName = GetInput("InputName");
    inputUsername = GetInput("InputUserName");
    inputPwd = GetInput("InputPwd");
    texCurServerName = GetTex("texNowServerName");
    btnLogin = InitBtnHaveSound("BtnLogin", [this] { BtnLoginClick(); });
    btnServerSelect = InitBtnHaveSound("btnServerSelect", [this] { BtnServerSelectClick(); });
    btnAll = InitBtnHaveSound("btnAll", [this] { BtnAllClick(); });
    btnLate = InitBtnHaveSound("btnLate", [this] { BtnLateClick(); });
    btnChange = InitBtnHaveSound("btnChangeUser", [this] { BtnChangeClick(); });
    // The list panel is registered as a button itself, so tapping it closes the list.
    InitBtnHaveSound("goServerSelect", [this] { CloseServerList(); });
    if (auto* t = GetTra("Parent")) parent = t->gameObject()->rectTransform();
    goPrefab = AppHooks().load->LoadGo(eABType::LoginPrefab, "ServerItem");
    thirdPartyLogin = GetGo("thirdPartyLogin");
    btnEnter = InitBtnHaveSound("btnEnter", [] { QSDKManager::Instance().Login(1); });
    texEnter = GetTex("texEnter");
    thirdLogin1 = InitBtnHaveSound("thirdLoginBtn1", [] { QSDKManager::Instance().Login(1); });
    thirdLogin2 = InitBtnHaveSound("thirdLoginBtn2", [] { QSDKManager::Instance().Login(2); });
    thirdLogin3 = InitBtnHaveSound("thirdLoginBtn3", [] { QSDKManager::Instance().Login(3); });
    btnGrading = InitBtnHaveSound("btnGrading", [] { QSDKManager::Instance().ShowGameGradingDetail(); });
    InitBtnHaveSound("btnActivity", [this] { LoginHooks().OpenActivity(selectServerId); });
    InitBtnHaveSound("BtnCreat", [this] { BtnCreatClick(); });
    InitBtnHaveSound("btnPro", [] { QSDKManager::Instance().openSdkPro(); });
    blink_ = StartBlink(texEnter.get());
    // ShowThirdLogin hides the second button on iOS; here the third one moves to local x 0 and
    // keeps its y and z.
    if (QApp::IsRegionType(eRegionType::SG) && QPlatform::IsIOS() && thirdLogin3) {
        Engine::Transform* t = thirdLogin3->transform();
        Engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({0.0f, p.y, p.z});
    }
    SetText(GetTex("Placeholder1"), "输入账号");
    SetText(GetTex("Placeholder2"), "输入密码");
    SetText(GetTex("loginText"), "进入游戏");
    SetText(GetTex("activityText"), "公告");
    SetText(GetTex("accountText"), "账号");
    SetText(GetTex("InputName/Placeholder"), "请输入您的游戏名字");
    SetText(GetTex("BtnCreat/Text"), "创建角色");
    if (auto* pro = GetGo("btnPro")) pro->SetActive(QPlatform::IsAndroid() && QApp::IsRegionType(eRegionType::CN));

    auto& bus = QEventSingleton::Instance();
    // Each registration from here on carries this object, so each needs its counterpart in End;
    // one left behind could call into a popup that is gone.
    bus.AddEvent(QEventName::createPlayer, EventAction::Bind(this, &ServerSelectUICtr::OnCreatHero));
    bus.AddEvent(QEventName::GetServerList, EventAction::Bind(this, &ServerSelectUICtr::OnServerList));
    bus.AddEvent(QEventName::SDKLoginResult, EventObjAction::Bind(this, &ServerSelectUICtr::OnSdkLoginResult));
    bus.AddEvent(QEventName::SDKLoginCallBack, EventObjAction::Bind(this, &ServerSelectUICtr::OnSdkLoginCallBack));
    QNetMng::Instance().OpEvent("CreatePlayerRes", NetHandler(this, &ServerSelectUICtr::CallBackCreatePlayer), false);
}

// Mirrors the registrations of Init. The handlers are bound afresh here, so object and method must
// be the same as there for the removal to match.
void ServerSelectUICtr::End() {
    auto& bus = QEventSingleton::Instance();
    bus.RemoveEvent(QEventName::createPlayer, EventAction::Bind(this, &ServerSelectUICtr::OnCreatHero));
    bus.RemoveEvent(QEventName::GetServerList, EventAction::Bind(this, &ServerSelectUICtr::OnServerList));
    bus.RemoveEvent(QEventName::SDKLoginResult, EventObjAction::Bind(this, &ServerSelectUICtr::OnSdkLoginResult));
    bus.RemoveEvent(QEventName::SDKLoginCallBack, EventObjAction::Bind(this, &ServerSelectUICtr::OnSdkLoginCallBack));
    QNetMng::Instance().RemoveEvent("CreatePlayerRes", NetHandler(this, &ServerSelectUICtr::CallBackCreatePlayer));
}

void ServerSelectUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    // Without an SDK the player types an account, and customAccount sends BtnLoginClick down that
    // path. With an SDK both inputs start hidden.
    const bool inputs = !QApp::HaveSdk();
    SetActive(inputUsername.get(), inputs);
    SetActive(inputPwd.get(), inputs);
    if (inputs) customAccount = true;
    if (goCreatHero) goCreatHero->SetActive(false);
    if (goServerSelect) goServerSelect->SetActive(false);
    SetActive(btnLogin.get(), true);
    // The position matters: UpdateServerInfo may show the inputs hidden above again, and
    // OpenActivity below needs selectServerId already set.
    SelectDefaultServer();
    FillStoredAccount();
    LoginHooks().OpenActivity(selectServerId);
    // With no SDK user id yet in SG, the sign-in choices replace the login and server buttons
    // until OnSdkLoginResult brings them back.
    if (QApp::HaveSdk() && QApp::IsRegionType(eRegionType::SG) && QSDKManager::Instance().GetUUID().empty())
        ShowThirdLogin(true);
}

void ServerSelectUICtr::SelectDefaultServer() {
    const int pre = QGameSetupSingleton::Instance().GetPreServerId();
    // A negative stored id means there is no earlier server: with -1 and a newest id of 12 the
    // choice is 12, while a stored 7 or 0 is kept.
    selectServerId = pre < 0 ? LoginMng::Instance().GetMaxNewServerId() : pre;
    UpdateServerInfo();
}

void ServerSelectUICtr::FillStoredAccount() {
    const auto& setup = QGameSetupSingleton::Instance();
    if (inputUsername) inputUsername->SetText(setup.GetPreUserInfo().value_or(""));
    if (inputPwd) inputPwd->SetText(setup.GetPrePwdInfo().value_or(""));
}

// Setting customAccount makes BtnLoginClick use the typed account even when an SDK is present.
void ServerSelectUICtr::ShowAccountInputs() {
    SetActive(inputUsername.get(), true);
    SetActive(inputPwd.get(), true);
    customAccount = true;
}

void ServerSelectUICtr::UpdateServerInfo() {
    auto server = LoginMng::Instance().GetServerInfo(selectServerId);
    // A selected id that is not among the known servers shows a blank name.
    if (texCurServerName) texCurServerName->SetText(server ? server->Name : " ");
    const bool cn = QApp::IsRegionType(eRegionType::CN);
    if (QApp::IsReviewing()) {
        if (QApp::IsRegionType(eRegionType::TW)) ShowAccountInputs();
        if (cn) SetActive(btnChange.get(), false);
    }
    // In CN the change-account button survives only for the ZhengShi and PingCe game types, and
    // during a review it is already hidden above for those as well.
    if (cn && !QApp::IsGameType(eGameType::ZhengShi) && !QApp::IsGameType(eGameType::PingCe))
        SetActive(btnChange.get(), false);
}

// The popup may be open before the list arrives, so the default is worked out again with the ids
// now known.
void ServerSelectUICtr::OnServerList() { SelectDefaultServer(); }

// ---------------------------------------------------------------- the list

std::vector<int> ServerSelectUICtr::UsedKnownIds() {
    std::vector<int> out;
    const auto& known = LoginMng::Instance().GetAllServer();
    // Keeps the stored order, drops repeats and leaves out servers no longer listed: stored 5, 3,
    // 5, 9 with 9 unknown gives 5, 3.
    for (int id : QGameSetupSingleton::Instance().GetConnectedIds())
        if (known.ContainsKey(id) && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

void ServerSelectUICtr::BtnServerSelectClick() {
    if (goServerSelect) goServerSelect->SetActive(true);
    // Reopens on the tab used last. On the first opening btnPre is empty and the full list is
    // shown; the same happens when no used server is left, which avoids the message of
    // BtnLateClick.
    if (btnPre && btnPre.get() != btnAll.get() && !UsedKnownIds().empty()) BtnLateClick();
    else BtnAllClick();
}

void ServerSelectUICtr::SetTabSprites(Engine::Button* pressed, Engine::Button* normal) {
    if (auto* img = pressed ? pressed->gameObject()->GetComponent<Engine::Image>() : nullptr) img->SetSprite(LoginSprite("press"));
    if (auto* img = normal ? normal->gameObject()->GetComponent<Engine::Image>() : nullptr) img->SetSprite(LoginSprite("normal"));
}

void ServerSelectUICtr::BtnAllClick() {
    SetTabSprites(btnAll.get(), btnLate.get());
    std::vector<std::shared_ptr<JsonServerInfo>> list;
    // realInfo and ids are rebuilt together with the list, so all three describe the tab being
    // shown.
    realInfo.clear();
    ids.clear();
    for (const auto& [id, server] : LoginMng::Instance().GetAllServer()) {
        list.push_back(server);
        realInfo[id] = server;
        ids.push_back(id);
    }
    InsInfo(list);
    btnPre = btnAll;
}

void ServerSelectUICtr::BtnLateClick() {
    ids = UsedKnownIds();
    // Leaves before the tab sprites, the cells and btnPre change, so the tab on screen stays as it
    // was.
    if (ids.empty()) {
        Toast("还没有登录过任何服务器哟");
        return;
    }
    SetTabSprites(btnLate.get(), btnAll.get());
    std::vector<std::shared_ptr<JsonServerInfo>> list;
    realInfo.clear();
    for (int id : ids) {
        auto server = LoginMng::Instance().GetServerInfo(id);
        list.push_back(server);
        realInfo[id] = server;
    }
    InsInfo(list);
    btnPre = btnLate;
}

// Cells are reused between tabs: going from 12 servers to 3 refills the first three cells and
// hides the other nine. A new cell is given its click handler once, when it is made.
void ServerSelectUICtr::InsInfo(const std::vector<std::shared_ptr<JsonServerInfo>>& list) {
    // Captured instead of a bare this, so a tap arriving after the popup is destroyed does
    // nothing.
    Engine::Ref<ServerSelectUICtr> self(this);
    GrowCells(listUI, list.size(), goPrefab, parent.get(), [self](ServerItem* item) {
        item->Init([self](std::shared_ptr<JsonServerInfo> server) {
            if (self) self->SelectServer(std::move(server));
        });
    });
    for (size_t i = 0; i < listUI.size(); ++i) {
        if (!listUI[i]) continue;
        if (i < list.size()) listUI[i]->ShowInfo(list[i]);
        else listUI[i]->HideInfo();
    }
    // The content height follows the number of servers, not the number of cells, since hidden
    // cells stay in listUI. The immediate rebuild applies the new height at once instead of at the
    // next layout pass.
    if (parent) {
        Engine::Vector2 size = parent->sizeDelta();
        size.y = ListHeight(static_cast<int>(list.size()));
        parent->SetSizeDelta(size);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent.get());
    }
}

void ServerSelectUICtr::CloseServerList() {
    if (goServerSelect) goServerSelect->SetActive(false);
}

void ServerSelectUICtr::SelectServer(std::shared_ptr<JsonServerInfo> server) {
    CloseServerList();
    // A null server closes the list and keeps the earlier selection.
    if (server) selectServerId = server->Id;
    UpdateServerInfo();
}

// ---------------------------------------------------------------- logging in

void ServerSelectUICtr::BtnLoginClick() {
    if (!QApp::CheckHaveNet(1)) return;
    // The SDK path ends here for now: the account comes back later through OnSdkLoginCallBack,
    // which goes on to LoginWithAccount.
    if (QApp::HaveSdk() && !customAccount) {
        QSDKManager::Instance().StartLogin();
        return;
    }
    LoginWithAccount(inputUsername ? inputUsername->text() : "", inputPwd ? inputPwd->text() : "");
}

void ServerSelectUICtr::LoginWithAccount(const std::string& account, const std::string& password) {
    // Further taps while a connection is being made are dropped without a message.
    if (QNetMng::Instance().IsConnecting()) return;
    if (account.empty()) {
        Toast("请输入账号");
        return;
    }
    if (password.empty()) {
        Toast("请输入密码");
        return;
    }
    LoginMng::Instance().ConnectServer(account, password, selectServerId);
}

void ServerSelectUICtr::OnSdkLoginCallBack(const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing, so an
    // unexpected value ends in the message below.
    const std::string* account = std::any_cast<std::string>(&value);
    // An SDK account brings no password; the single space gets past the empty check in
    // LoginWithAccount.
    if (account && !account->empty()) LoginWithAccount(*account, " ");
    else Toast("正在登录，请稍候");
}

// The value is ignored: any result puts the normal login buttons back.
void ServerSelectUICtr::OnSdkLoginResult(const std::any&) { ShowThirdLogin(false); }

// The sign-in choices and the normal buttons exclude each other, so one flag switches both groups.
void ServerSelectUICtr::ShowThirdLogin(bool on) {
    if (thirdPartyLogin) thirdPartyLogin->SetActive(on);
    SetActive(btnServerSelect.get(), !on);
    SetActive(btnLogin.get(), !on);
    if (QPlatform::IsIOS()) SetActive(thirdLogin2.get(), false);
}

// Without an SDK this only refills the stored account. With one, an SG player has to sign in
// first; after that CN opens the SDK's main window and the other regions its account manager.
void ServerSelectUICtr::BtnChangeClick() {
    auto& sdk = QSDKManager::Instance();
    if (!QApp::HaveSdk()) {
        FillStoredAccount();
        return;
    }
    if (QApp::IsRegionType(eRegionType::SG) && sdk.GetUUID().empty()) {
        Toast("请先选择登录方式");
        return;
    }
    if (QApp::IsRegionType(eRegionType::CN)) sdk.ShowSdkMainUI();
    else sdk.AccountManager();
}

// ---------------------------------------------------------------- creating a character

void ServerSelectUICtr::OnCreatHero() {
    CloseServerList();
    if (goCreatHero) goCreatHero->SetActive(true);
    // Hiding the password input does not clear it; BtnCreatClick still reads its text for the
    // request.
    SetActive(inputUsername.get(), false);
    SetActive(inputPwd.get(), false);
    SetActive(btnServerSelect.get(), false);
    SetActive(btnLogin.get(), false);
}

void ServerSelectUICtr::BtnCreatClick() {
    const std::string name = inputName ? inputName->text() : "";
    std::string password = inputPwd ? inputPwd->text() : "";
    // Matches the single space used for SDK logins in OnSdkLoginCallBack, so the empty check below
    // does not stop these players.
    if (QApp::HaveSdk() && !customAccount) password = " ";
    if (name.empty()) {
        Toast(customAccount ? "请输入名字" : "尚未登录");
        return;
    }
    if (password.empty()) {
        Toast("请输入密码");
        return;
    }
    // Checked after the empty tests, so an empty name gets its own message; a refused name is also
    // cleared from the input.
    if (!QTool::NameIsSuitable(name)) {
        if (inputName) inputName->SetText("");
        Toast("名字不合法，请重新输入");
        return;
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["Name"] = name;
    body["CreateMode"] = static_cast<int>(Config::Instance().UserType);
    body["Pwd"] = password;
    const auto versions = QDownHelp::Instance().GetVersions();
    // The key is sent in any case: without known versions it holds null instead of being left out.
    body["Version"] = versions ? nlohmann::ordered_json(*versions) : nlohmann::ordered_json(nullptr);
    QNetMng::Instance().RequireInfo("CreatePlayerReq", body, true);
}

void ServerSelectUICtr::CallBackCreatePlayer(const nlohmann::ordered_json&) {}

}  // namespace Velmora
