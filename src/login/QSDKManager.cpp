/*
 * Carries requests from the game to a host bridge and brings the host's answers back as game
 * events, scene changes and flags. Most outgoing calls check the edition and region first, build a
 * comma-separated text where the host needs data, and go through one wrapper that logs a failure
 * instead of letting it escape. Incoming calls arrive by method name through callbacks registered
 * at initialisation, which must therefore run before an answer can be received. The stored account
 * id links the login handlers: it decides whether a login result is a first login or sends the
 * game back to the login scene. Event tokens and the social page come from one shared settings
 * object, loaded from JSON.
 */
#include "login/QSDKManager.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assets/QAudioSingleton.h"
#include "assets/QFileSystem.h"
#include "core/CommonPopups.h"
#include "core/Numerics.h"
#include "core/QApp.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "engine/App.h"
#include "engine/HostBridge.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "login/LoginMng.h"
#include "net/QNetMng.h"
#include "run/GameMng.h"
#include "text/I18n.h"

namespace Velmora {

using Value = nlohmann::ordered_json;

// ---------------------------------------------------------------- settings

SdkSettings& SdkSettings::Get() {
    static SdkSettings settings;
    return settings;
}

// Assigns a fresh object over the shared one, so references from Get() stay valid, but tables,
// page address and openUrl all return to their defaults.
void SdkSettings::Reset() { Get() = SdkSettings{}; }

// Merges into the current settings rather than replacing them: tokens and a page address that the
// text does not mention keep their earlier values. Call Reset first for a clean load.
void SdkSettings::LoadFromJsonText(const std::string& jsonText) {
    if (!Engine::CheckJsonDepth(jsonText, "SDK settings")) return;
    // With exceptions switched off, a syntax error yields a discarded value, which is not an
    // object, so bad text and a wrong top-level type both end in the check below with the settings
    // untouched.
    Value j = Value::parse(jsonText, nullptr, false);
    if (!j.is_object()) {
        Engine::Log::Error("SDK settings: the configuration text is not a JSON object");
        return;
    }
    auto& s = Get();
    auto tokens = [&j](const char* key, std::map<int, std::string>& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_object()) {
            Engine::Log::Error(std::string("SDK settings: ") + key + " is not an object of value -> token");
            return;
        }
        for (auto t = it->begin(); t != it->end(); ++t) {
            int value = 0;
            const std::string& k = t.key();
            auto [ptr, ec] = std::from_chars(k.data(), k.data() + k.size(), value);
            // The whole key must be a decimal integer, so "12" is taken while "12a", "+5" and an
            // empty key are skipped. One bad entry does not stop the rest. Keys that parse to the
            // same number, such as "5" and "05", share a slot and the later one wins.
            if (ec != std::errc() || ptr != k.data() + k.size() || !t->is_string()) {
                Engine::Log::Error(std::string("SDK settings: a token of ") + key + " is unreadable; skipped");
                continue;
            }
            out[value] = t->get<std::string>();
        }
    };
    tokens("StandardEventTokens", s.standardEventTokens);
    tokens("CustomEventTokens", s.customEventTokens);
    if (auto it = j.find("AdsIdsSG"); it != j.end()) {
        // Unlike the token tables, this list is replaced as soon as the key is present; a value
        // that is not an array leaves it empty.
        s.adsIdsSG.clear();
        if (it->is_array()) {
            for (const Value& v : *it) {
                if (v.is_number_integer()) s.adsIdsSG.push_back(v.get<std::int64_t>());
                else Engine::Log::Error("SDK settings: an entry of AdsIdsSG is not an integer; skipped");
            }
        } else {
            Engine::Log::Error("SDK settings: AdsIdsSG is not an array");
        }
    }
    if (auto it = j.find("SocialPageUrl"); it != j.end() && it->is_string()) s.socialPageUrl = it->get<std::string>();
}

namespace {

bool InRegion(eRegionType r) { return QApp::IsRegionType(r); }

QApp* Root() { return Engine::FindObjectOfType<QApp>(); }

// Looks up with find rather than operator[], so a missing token gives an empty string and adds
// nothing to the settings.
std::string Token(const std::map<int, std::string>& table, int value) {
    auto it = table.find(value);
    return it == table.end() ? std::string() : it->second;
}

}  // namespace

// ---------------------------------------------------------------- binding

void QSDKManager::Guard(const std::string& failText, const std::function<void(Engine::HostBridge&)>& call) {
    // A missing host is thrown as an exception inside the try, so it is logged on the same path as
    // a failing call and callers need no null check of their own. Nothing is returned: a caller
    // cannot tell whether the call succeeded.
    try {
        if (!android) throw std::runtime_error("no host object is bound");
        call(*android);
    } catch (const std::exception& e) {
        // The exception's message is added only when the text ends in ":" or ": ". "登录失败:" is
        // logged with the reason, "打开社区失败" without it.
        std::string line = failText;
        if (!line.empty() && line.back() == ':') line += e.what();
        else if (line.size() >= 2 && line.compare(line.size() - 2, 2, ": ") == 0) line += e.what();
        Engine::Log::Error(line);
    }
}

// Registers a member function under the host's method name. The Ref is tested on each call, so a
// callback that finds it null does nothing.
void QSDKManager::Bind(const std::string& method, void (QSDKManager::*handler)(const std::string&)) {
    Engine::Ref<QSDKManager> self(this);
    Engine::HostBridge::Current().SetCallback(method, [self, handler](const std::string& arg) {
        if (QSDKManager* live = self.get()) (live->*handler)(arg);
    });
}

void QSDKManager::Init() {
    // The desktop has no SDK: its bridge stands in as the host and logs what the game asks of it.
    const bool desktop = !Engine::Application::isMobilePlatform();
    // On a mobile platform the host is bound only for an Android build with the SDK; elsewhere on
    // mobile the pointer is cleared, and methods testing android return early while Guard logs.
    // The callbacks below are registered in either case.
    if ((QApp::HaveSdk() && QPlatform::IsAndroid()) || desktop) android = Engine::HostBridge::CurrentShared();
    else android.reset();
    Bind("AutoLoginResult", &QSDKManager::AutoLoginResult);
    Bind("LoginResult", &QSDKManager::LoginResult);
    Bind("LoginCall", &QSDKManager::LoginCall);
    Bind("RebateCheckBack", &QSDKManager::RebateCheckBack);
    Bind("OnStartQuitGame", &QSDKManager::OnStartQuitGame);
    Bind("SdkInitSus", &QSDKManager::SdkInitSus);
    Bind("SharkSus", &QSDKManager::SharkSus);
    Bind("PayCallBack", &QSDKManager::PayCallBack);
    Bind("LookAdsBack", &QSDKManager::LookAdsBack);
    Engine::Ref<QSDKManager> self(this);
    auto& bridge = Engine::HostBridge::Current();
    // These three handlers take no text, so they do not fit the signature Bind expects and are
    // wrapped by hand, dropping the argument.
    bridge.SetCallback("LogoutCall", [self](const std::string&) {
        if (self) self->LogoutCall();
    });
    bridge.SetCallback("LookAdsError", [self](const std::string&) {
        if (self) self->LookAdsError();
    });
    bridge.SetCallback("onShowCommunityRedDot", [self](const std::string&) {
        if (self) self->onShowCommunityRedDot();
    });
}

// ---------------------------------------------------------------- account

void QSDKManager::InitSdk() {
    if (!QApp::HaveSdk() || sdkInit) return;
    Guard("sdk初始化失败:", [](Engine::HostBridge& h) { h.Call("InitSdk"); });
    // Guard swallows a failure, so this flag records that the attempt was made, not that it
    // worked; later calls return at once.
    sdkInit = true;
}

void QSDKManager::Login(int kind) {
    if (!QApp::HaveSdk() || !InRegion(eRegionType::SG)) return;
    Guard("登录失败:", [kind](Engine::HostBridge& h) { h.Call("Login", kind); });
}

void QSDKManager::StartLogin() {
    if (!QApp::HaveSdk()) return;
    Engine::Log::Info("开始发送消息登录");
    Guard("发送登录消息失败", [](Engine::HostBridge& h) { h.Call("StartLogin", " "); });
}

void QSDKManager::AccountManager() {
    if (!QApp::HaveSdk()) return;
    Guard("发送登录消息失败", [](Engine::HostBridge& h) { h.Call("AccountManager", " "); });
}

void QSDKManager::ShowSdkMainUI() {
    if (!QApp::HaveSdk()) return;
    Guard("发送登录消息失败", [](Engine::HostBridge& h) { h.Call("ShowSdkMainUI", " "); });
}

std::string QSDKManager::MaskHeroText(bool created, const std::string& playerId, const std::string& playerName,
                                      int diamonds) {
    const LoginMng& login = LoginMng::Instance();
    // The leading field is "0" for a newly created role and "1" for an existing one. With server 3
    // named "S3", player "1001" named "Hero" and 60 diamonds, a new role gives
    // "0,3,S3,1001,Hero,1,60". The field order is what the host receives, so keep it.
    return std::string(created ? "0" : "1") + "," + std::to_string(login.GetServerId()) + "," + login.GetServerName() +
           "," + playerId + "," + playerName + ",1," + std::to_string(diamonds);
}

void QSDKManager::MaskHero(bool created, const std::string& playerId, const std::string& playerName, int diamonds) {
    Engine::Log::Info(std::string("MaskHero: ") + (created ? "True" : "False"));
    if (QApp::HaveSdk()) {
        const std::string text = MaskHeroText(created, playerId, playerName, diamonds);
        // Capturing the text by reference is fine because Guard runs the call before it returns.
        Guard("发送安卓信息失败:", [&text](Engine::HostBridge& h) { h.Call("MaskHero", text); });
    }
    // Stands outside the SDK check because TrackStandardEvent applies its own edition and region
    // conditions.
    if (created) TrackStandardEvent(StandardEventType::CompleteRegistration);
}

std::string QSDKManager::RebateText(const std::string& playerId, const std::string& playerName) {
    const LoginMng& login = LoginMng::Instance();
    // The same server and player fields as MaskHeroText, without the leading flag and the
    // diamonds: "3,S3,1001,Hero,1".
    return std::to_string(login.GetServerId()) + "," + login.GetServerName() + "," + playerId + "," + playerName + ",1";
}

void QSDKManager::RebateCheck(const std::string& playerId, const std::string& playerName) {
    // Depends on the bound host rather than on HaveSdk, so the desktop bridge receives this
    // request too. The reply is handled in RebateCheckBack.
    if (!android) return;
    const std::string text = RebateText(playerId, playerName);
    Guard("发送安卓信息失败:", [&text](Engine::HostBridge& h) { h.Call("RebateCheck", text); });
}

// ---------------------------------------------------------------- quit and pages

void QSDKManager::StartQuitGame() {
    // Here the host is asked first, and CanQuitGame is set later by OnStartQuitGame. On other
    // platforms and regions there is nobody to ask, so the flag is raised at once.
    if (QPlatform::IsAndroid() && (InRegion(eRegionType::CN) || InRegion(eRegionType::TW))) {
        Engine::Log::Info("发送关闭游戏消息");
        Guard("发送关闭游戏消息失败:", [](Engine::HostBridge& h) { h.Call("StartQuitGame", ""); });
        return;
    }
    CanQuitGame = true;
}

void QSDKManager::RealQuitGame() {
    QAudioSingleton::Instance().StopAllAudio();
    Engine::Application::Quit();
}

void QSDKManager::ShowFAQ() {
    if (!QApp::HaveSdk()) return;
    if (InRegion(eRegionType::SG)) {
        const auto& s = SdkSettings::Get();
        // Without an installed opener the address is only logged.
        if (s.openUrl) s.openUrl(s.socialPageUrl);
        else Engine::Log::Info("open the social page " + s.socialPageUrl);
        return;
    }
    Guard("打开帮助中心失败", [](Engine::HostBridge& h) { h.Call("ShowFAQ", " "); });
}

void QSDKManager::ShowCommunity() {
    Guard("打开社区失败", [](Engine::HostBridge& h) { h.Call("ShowCommunity", ""); });
}

void QSDKManager::GameFirstRecord() {
    Guard("首次记录打点失败: ", [](Engine::HostBridge& h) { h.Call("GameFirstRecord", ""); });
}

void QSDKManager::ShowGameGradingDetail() {
    if (!android) return;
    Guard("ShowGameGradingDetail失败:", [](Engine::HostBridge& h) { h.Call("ShowGameGradingDetail"); });
}

void QSDKManager::openSdkPro() {
    if (!android) return;
    Guard("发送安卓信息失败:", [](Engine::HostBridge& h) { h.Call("ShowPrivacyPolicy"); });
}

// ---------------------------------------------------------------- analytics

std::string QSDKManager::StandardEventText(StandardEventType kind) {
    const int v = static_cast<int>(kind);
    // The first field tells the kinds of event apart, since they share the host method
    // "TrackEvent": "1" standard, "0" custom, "2" purchase. A standard event sends its number, a
    // custom one its enum name. With no token configured the last field is empty, so value 4 gives
    // "1,4,".
    return "1," + std::to_string(v) + "," + Token(SdkSettings::Get().standardEventTokens, v);
}

std::string QSDKManager::CustomEventText(CustomEventType kind) {
    return "0," + std::string(EnumName(kind)) + "," +
           Token(SdkSettings::Get().customEventTokens, static_cast<int>(kind));
}

std::string QSDKManager::PurchaseEventText(float price) { return "2," + FloatText(price); }

void QSDKManager::TrackStandardEvent(StandardEventType kind) {
    if (kind == StandardEventType::Default || !QApp::HaveSdk() || !InRegion(eRegionType::TW)) return;
    const std::string text = StandardEventText(kind);
    Guard("埋点失败:", [&text](Engine::HostBridge& h) { h.Call("TrackEvent", text); });
}

void QSDKManager::TrackCustomEvent(CustomEventType kind) {
    if (!QApp::HaveSdk() || !InRegion(eRegionType::TW)) return;
    const std::string text = CustomEventText(kind);
    Guard("埋点失败:", [&text](Engine::HostBridge& h) { h.Call("TrackEvent", text); });
}

void QSDKManager::TrackPurchaseEvent(float price) {
    // Purchases are reported in both SG and TW, whereas standard and custom events go out in TW
    // only.
    if (!QApp::HaveSdk() || !(InRegion(eRegionType::SG) || InRegion(eRegionType::TW))) return;
    const std::string text = PurchaseEventText(price);
    Guard("充值上报失败:", [&text](Engine::HostBridge& h) { h.Call("TrackEvent", text); });
}

void QSDKManager::TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) {
    if (!QApp::HaveSdk() || !InRegion(eRegionType::SG)) return;
    std::string text = name;
    // This form has no leading kind number: name "level" with the pair "id", "5" becomes
    // "level,id,5".
    for (const auto& [k, v] : values) text += "," + k + "," + v;
    Guard("事件上报失败:", [&text](Engine::HostBridge& h) { h.Call("TrackEvent", text); });
}

// ---------------------------------------------------------------- callbacks

void QSDKManager::AutoLoginResult(const std::string& id) {
    if (id.empty()) return;
    // The id is stored before the event runs, so listeners already see the new uuid.
    uuid = id;
    QEventSingleton::Instance().RunEvent(QEventName::SDKLoginResult, std::any(id));
}

void QSDKManager::LoginResult(const std::string& id) {
    if (id.empty()) return;
    // A stored uuid alone decides this; the new id is not compared with it. For "77" the text
    // becomes "77,1", and the flag 1 makes LoginCall enter the login scene whatever the current
    // scene is.
    if (!uuid.empty()) {
        // Another account: the game goes back to the Login scene.
        LoginCall(id + ",1");
        return;
    }
    uuid = id;
    QEventSingleton::Instance().RunEvent(QEventName::SDKLoginResult, std::any(id));
}

void QSDKManager::LoginCall(const std::string& text) {
    Engine::Log::Info("登陆回调: " + text);
    const size_t comma = text.find(',');
    // Without a comma, substr takes the whole text as the account and the flag stays 0. "abc,1"
    // gives account "abc" and flag 1; fields after the second comma are ignored.
    const std::string account = text.substr(0, comma);
    int flag = 0;
    if (comma != std::string::npos) {
        const size_t end = text.find(',', comma + 1);
        const std::string field = text.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
        auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), flag);
        // from_chars may already have stored a number before stopping at a stray character, so
        // "1x" has to be set back to 0 here.
        if (ec != std::errc() || ptr != field.data() + field.size()) flag = 0;
    }
    QApp* app = Root();
    // A missing QApp counts as not being in the login scene, so the game goes there instead of
    // raising the event.
    const bool inLogin = app && app->GetCurSceneType() == eSceneType::Login;
    if (flag == 1 || !inLogin) {
        GameMng::Instance().EnterLogin(false);
        return;
    }
    QEventSingleton::Instance().RunEvent(QEventName::SDKLoginCallBack, std::any(account));
}

void QSDKManager::LogoutCall() {
    // Clearing the id lets the next LoginResult count as a first login instead of taking the
    // account-change path.
    uuid.clear();
    GameMng::Instance().EnterLogin(true);
}

void QSDKManager::RebateCheckBack(const std::string& text) {
    if (!Engine::CheckJsonDepth(text, "RebateCheckBack")) return;
    Value j = Value::parse(text, nullptr, false);
    if (!j.is_object()) {
        Engine::Log::Error("RebateCheckBack: the answer is not a JSON object: " + Engine::QuoteInput(text));
        return;
    }
    auto it = j.find("is_send");
    // Only a non-zero integer goes on to the server request; a missing field, 0, or a JSON true
    // ends here silently.
    if (it == j.end() || !it->is_number_integer() || it->get<std::int64_t>() == 0) return;
    QNetMng::Instance().RequireInfo("RebateCheckReq", Value::object(), true);
}

// Exactly "0" permits quitting; any other answer, an empty one included, withdraws the permission.
void QSDKManager::OnStartQuitGame(const std::string& result) { CanQuitGame = result == "0"; }

void QSDKManager::SdkInitSus(const std::string& text) { Engine::Log::Info(text); }

void QSDKManager::SharkSus(const std::string&) {
    CommonSureUICtr::ShowInfo(I18n::GetText("分享成功"), I18n::GetText("确定"), nullptr);
}

void QSDKManager::onShowCommunityRedDot() {
    if (InRegion(eRegionType::SG)) ShowCommunityRedDot = true;
}

}  // namespace Velmora
