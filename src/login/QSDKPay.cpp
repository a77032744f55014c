// The money side of the bridge: top-up payment with the region's store product ids, the payment
// result, rewarded adverts with their report, and gift codes through the host or, in region TW, over
// HTTP with a signed path.
#include <array>
#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assets/QAudioSingleton.h"
#include "assets/QFileSystem.h"
#include "core/Numerics.h"
#include "core/QApp.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QMoveInfoMng.h"
#include "engine/HostBridge.h"
#include "engine/InputLimits.h"
#include "engine/Log.h"
#include "login/LoginMng.h"
#include "login/QSDKManager.h"
#include "net/NetSettings.h"
#include "net/QHttpMng.h"
#include "net/QHttpName.h"
#include "net/QWaitSerUIMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplCommerce.h"
#include "text/I18n.h"

namespace Velmora {

using Value = nlohmann::ordered_json;

namespace {

bool InRegion(eRegionType r) { return QApp::IsRegionType(r); }

void Toast(const std::string& source) { QMoveInfoMng::Instance().ShowInfo(I18n::GetText(source)); }

// Read at productId - 1: product 3 takes slot 2, tc60, and product 12 the last, tc30day. Pay and
// GetCpProductID both take their upper bound from the size, so the order of the entries is the
// numbering.
constexpr std::array<const char*, 12> kTwSuffix = {"",      "",       "tc60",   "tc300", "tc600",  "tc1800",
                                                   "tc3000", "tc6000", "",       "tc.reri", "tc7day", "tc30day"};
// Read at kind - 1, and several kinds share a placement: 1 and 2 give ad1_sc, 3 to 5 give ad2_sh,
// 6 and 9 give ad5_hj.
constexpr std::array<const char*, 9> kTwAds = {"ad1_sc", "ad1_sc", "ad2_sh", "ad2_sh", "ad2_sh",
                                               "ad5_hj", "ad4_sb", "ad4_sb", "ad5_hj"};

// The whole text as an integer; nothing when it is not one.
std::optional<int> WholeInt(std::string_view text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that does not fit, so the end pointer has to
    // be compared as well: "12a" is refused there, a number too big for int by the error code.
    // "-5" and "03" pass, a leading space or plus sign does not.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// After an erase the rest of the text has moved to the same position, so the search resumes there
// and not behind it. The piece to remove must not be empty, or the loop would never end.
void RemoveAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// A gift-code reply's `code` reads as 0, as a number or as a text.
bool CodeIsZero(const std::string& body) {
    if (body.empty() || !Engine::JsonDepthWithin(body)) return false;
    // Exceptions are off: malformed text gives a discarded value, which is no object and so ends
    // as false on the next line.
    Value j = Value::parse(body, nullptr, false);
    if (!j.is_object()) return false;
    auto it = j.find("code");
    if (it == j.end()) return false;
    // 0, 0.0 and the text "0" count as success; a missing code, null, true or the text "0.0" do
    // not.
    if (it->is_number_integer()) return it->get<std::int64_t>() == 0;
    if (it->is_number_float()) return it->get<double>() == 0.0;
    if (it->is_string()) {
        auto v = WholeInt(it->get<std::string>());
        return v && *v == 0;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- payment

bool QSDKManager::IsHaveToPop() {
    // The list names the game types that may top up; a type added to the enum gets the refusal
    // toast in BuyYuanbao until it is named here.
    switch (QApp::GetGameType()) {
        case eGameType::ZhengShi:
        case eGameType::AndroidChannel:
        case eGameType::Dev:
        case eGameType::PingCe:
        case eGameType::RezUda: return true;
        default: return false;
    }
}

void QSDKManager::BuyYuanbao(int topupId) {
    if (!QApp::HaveSdk()) return;
    if (!IsHaveToPop()) {
        Toast("无法充值");
        return;
    }
    auto tpl = TplTopup::GetTpl(topupId);
    if (!tpl) {
        Engine::Log::Error("BuyYuanbao: no top-up template " + std::to_string(topupId));
        return;
    }
    // The product name is the amount followed by the translated word, so 60 gives "60" plus the
    // word. The store id is worked out later, in PayText, from the product number.
    Pay(tpl->GetPrice(), tpl->GetProductId(), std::to_string(tpl->GetYuanbao()) + I18n::GetText("元宝"));
}

std::string QSDKManager::GetCpProductID(int productId) {
    switch (QApp::GetRegionType()) {
        case eRegionType::CN:
            // Numbers up to 9 are padded to two digits: 3 becomes velmora2018.03 and 12 becomes
            // velmora2018.12. GetTopupId undoes exactly this form.
            return (productId <= 9 ? "velmora2018.0" : "velmora2018.") + std::to_string(productId);
        case eRegionType::TW:
            if (productId < 1 || productId > static_cast<int>(kTwSuffix.size())) return "";
            return std::string("com.brimlot.velmora.") + kTwSuffix[static_cast<size_t>(productId - 1)];
        case eRegionType::SG:
            if (QPlatform::IsIOS()) return "com.quillborn.kvtz." + std::to_string(productId);
            if (QPlatform::IsAndroid()) return "com.mubr.dream." + std::to_string(productId);
            return "";
        default: return "";
    }
}

int QSDKManager::GetTopupId(const std::string& cpProductId) {
    std::string rest = cpProductId;
    // velmora2018.03 loses the first prefix and reads as 3; velmora2018.12 does not contain it,
    // loses the second and reads as 12. What is then not a whole number, such as an SG id or an
    // empty text, gives 0.
    RemoveAll(rest, "velmora2018.0");
    RemoveAll(rest, "velmora2018.");
    return WholeInt(rest).value_or(0);
}

// Eight fields whose order is the format: server id, server name, role id, role name, price times
// 100 (6 becomes 600), the store id twice, product name. Without a player record the two role
// fields are empty but keep their commas, so the later fields stay in place.
std::string QSDKManager::PayText(float price, int productId, const std::string& productName) {
    const LoginMng& login = LoginMng::Instance();
    const auto& record = GamePlayerMng::Instance().model();
    const std::string cp = GetCpProductID(productId);
    return std::to_string(login.GetServerId()) + "," + login.GetServerName() + "," + (record ? record->Id : "") + "," +
           (record ? record->Name : "") + "," + FloatText(price * 100.0f) + "," + cp + "," + cp + "," + productName;
}

void QSDKManager::Pay(float price, int productId, const std::string& productName) {
    if (InRegion(eRegionType::TW) && (productId < 1 || productId > static_cast<int>(kTwSuffix.size()))) {
        // No store product stands behind the number: nothing is paid.
        Engine::Log::Error("Pay: product number " + std::to_string(productId) + " has no store product in region TW");
        return;
    }
    const std::string text = PayText(price, productId, productName);
    Engine::Log::Info("开始支付" + text);
    // The text is captured by reference, which holds only because the guard runs the call before
    // Pay returns. The outcome arrives separately, through PayCallBack.
    Guard("调用sdk失败:", [&text](Engine::HostBridge& h) { h.Call("Pay", text); });
}

void QSDKManager::PayCallBack(const std::string& text) {
    // Results in the other regions are dropped here, before any parsing, and raise no event.
    if (!InRegion(eRegionType::CN)) return;
    Engine::Log::Info("支付成功" + text);
    if (!Engine::CheckJsonDepth(text, "PayCallBack")) return;
    Value j = Value::parse(text, nullptr, false);
    if (!j.is_object()) {
        Engine::Log::Error("PayCallBack: the answer is not a JSON object");
        return;
    }
    auto it = j.find("cp_product_id");
    const std::string cp = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    // The event is raised even when the id is missing or not a text; listeners then receive 0. The
    // payload is an int inside std::any and must be taken out as exactly that type.
    QEventSingleton::Instance().RunEvent(QEventName::SdkTopUpRes, std::any(GetTopupId(cp)));
}

// ---------------------------------------------------------------- adverts

std::optional<std::string> QSDKManager::GetAdsId(int kind) {
    switch (QApp::GetRegionType()) {
        // CN builds an id for any number, without a range check. TW and SG answer nothing outside
        // their tables, and the SG table is the loaded setting, so with no ids loaded every SG
        // kind is refused.
        case eRegionType::CN: return "kvad_" + std::to_string(kind);
        case eRegionType::TW:
            if (kind < 1 || kind > static_cast<int>(kTwAds.size())) return std::nullopt;
            return std::string(kTwAds[static_cast<size_t>(kind - 1)]);
        case eRegionType::SG: {
            const auto& ids = SdkSettings::Get().adsIdsSG;
            if (kind < 1 || kind > static_cast<int>(ids.size())) return std::nullopt;
            return std::to_string(ids[static_cast<size_t>(kind - 1)]);
        }
        default: return std::string();
    }
}

void QSDKManager::StartLookAds(int kind, std::function<void()> finish) {
    // Both are stored before the shortcut below, because LookAdsBack takes the reward callback
    // from delFinsh and not from an argument. A new call replaces a callback still waiting.
    type = kind;
    delFinsh = std::move(finish);
    if (GamePlayerMng::Instance().IsAdClosed() || !QApp::HaveSdk()) {
        // Counts as watched: no advert is shown as well, which would pay twice.
        LookAdsBack("1");
        return;
    }
    if (kind <= 0) return;
    QAudioSingleton::Instance().StopAudio(true);
    Engine::Log::Info("开始发送消息看广告");
    Guard("发送看广告消息失败", [kind](Engine::HostBridge& h) {
        auto id = GetAdsId(kind);
        // Thrown inside the guard on purpose: a kind without a placement is logged like a failed
        // host call and does not reach the caller.
        if (!id) throw std::out_of_range("no placement for advert kind " + std::to_string(kind));
        h.Call("StartShowAds", *id);
    });
}

void QSDKManager::LookAdsBack(const std::string&) {
    QAudioSingleton::Instance().ContinuAudio();
    // The report goes out for every answer, a repeated one and the shortcut without an advert
    // included; only the reward below is limited to one.
    QHttpMng::Instance().RequreInfo(QHttpName::AdPlay, [](const std::string&) {});
    // One reward per advert: a repeated answer of the host pays nothing more.
    auto finish = std::move(delFinsh);
    // A moved-from std::function has no defined content, so it is cleared by hand. Clearing before
    // the call also lets the callback start the next advert without its new callback being wiped.
    delFinsh = nullptr;
    if (finish) finish();
}

void QSDKManager::LookAdsError() { Toast("广告还没有准备好"); }

// ---------------------------------------------------------------- gift codes

void QSDKManager::ExchangeCDKey(const std::string& code) {
    if (InRegion(eRegionType::TW)) {
        RedeemCDKey(code);
        return;
    }
    Guard("兑换cdkey失败", [&code](Engine::HostBridge& h) { h.Call("ExchangeCDKey", code); });
}

void QSDKManager::RedeemCDKey(const std::string& code) {
    if (NetSettings::Get().giftCodeSalt.empty()) {
        // An unsigned request would only be refused by the service.
        Engine::Log::Error("RedeemCDKey: the build configuration has no gift-code salt; nothing is sent");
        Toast("兑换码服务未配置，暂时无法兑换");
        return;
    }
    const auto& record = GamePlayerMng::Instance().model();
    if (!record) {
        Toast("兑换失败");
        return;
    }
    const std::string path = QHttpName::RedeemCDKeyPath(record->ServerId, record->Id, code);
    QWaitSerUIMng::Instance().Show(false, true);
    // The lambda captures nothing, so it does not depend on the caller still being there when the
    // reply comes. It takes down the wait screen first, whatever the body holds; an empty or
    // unreadable body shows the failure toast.
    QHttpMng::Instance().RequreInfo(path, [](const std::string& body) {
        QWaitSerUIMng::Instance().Hide();
        Toast(CodeIsZero(body) ? "兑换成功" : "兑换失败");
    });
}

}  // namespace Velmora
