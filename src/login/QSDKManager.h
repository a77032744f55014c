#pragma once
// The one way to the platform SDK of the edition: the host's methods are called by name with no
// argument, one integer or one text, inside a guard that logs and swallows any failure; the host calls
// back the bridge's methods by name with one text, on the main thread. The texts both ways are
// comma-joined fields. On the desktop the engine's desktop bridge stands in as the host: it logs every
// call and answers from its configuration, while the build counts as one without an SDK.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/Singleton.h"

namespace Engine {
class HostBridge;
}

namespace Velmora {

#define VELMORA_STANDARDEVENTTYPE(X)                                                                       \
    X(Default, 0) X(LevelAchieved, 1) X(AddPaymentInfo, 2) X(AddToCard, 3) X(AddToWishList, 4)            \
    X(CompleteRegistration, 5) X(CompletedTutorial, 6) X(InitiatedCheckout, 7) X(Purchase, 8) X(Rate, 9)  \
    X(Search, 10) X(SpentCredits, 11) X(UnlockedAchievement, 12) X(ContentView, 13)
VELMORA_ENUM(StandardEventType, VELMORA_STANDARDEVENTTYPE)

#define VELMORA_CUSTOMEVENTTYPE(X)                                                                          \
    X(launch, 0) X(event1, 1) X(event2, 2) X(event3, 3) X(event4, 4) X(event5, 5) X(event6, 6) X(event7, 7) \
    X(event8, 8) X(event9, 9) X(event10, 10) X(event11, 11) X(event12, 12)
VELMORA_ENUM(CustomEventType, VELMORA_CUSTOMEVENTTYPE)

// Settings of the edition behind the bridge, read from the build configuration: the attribution
// service's event tokens, the SG advert placements and the SG social page. None is built in.
struct SdkSettings {
    std::map<int, std::string> standardEventTokens;  // StandardEventType value -> token
    std::map<int, std::string> customEventTokens;    // CustomEventType value -> token
    std::vector<std::int64_t> adsIdsSG;               // advert kinds 1..9
    std::string socialPageUrl;
    // Opens an address in the browser; the default only logs it (the desktop has no SDK pages).
    std::function<void(const std::string& url)> openUrl;

    static SdkSettings& Get();
    static void Reset();
    // Reads "StandardEventTokens" and "CustomEventTokens" (objects of value -> token), "AdsIdsSG" (array
    // of nine integers) and "SocialPageUrl"; what is missing or malformed stays empty (logged).
    static void LoadFromJsonText(const std::string& jsonText);
};

class QSDKManager : public MonoSingleton<QSDKManager> {
public:
    // ---- state ----
    std::shared_ptr<Engine::HostBridge> android;  // the host object; none when nothing is bound
    std::string uuid;
    bool sdkInit = false;
    bool CanQuitGame = false;
    bool ShowCommunityRedDot = false;
    int type = 0;
    std::function<void()> delFinsh;

    // ---- binding and callbacks ----
    // Binds the host (an SDK build on Android, or the desktop stand-in) and registers the callbacks.
    void Init();
    std::string GetUUID() const { return uuid; }

    // ---- account ----
    void InitSdk();
    void Login(int kind);
    void StartLogin();
    void AccountManager();
    void ShowSdkMainUI();
    void MaskHero(bool created, const std::string& playerId, const std::string& playerName, int diamonds);
    void RebateCheck(const std::string& playerId, const std::string& playerName);

    // ---- quit, pages ----
    void StartQuitGame();
    void RealQuitGame();
    void ShowFAQ();
    void ShowCommunity();
    void GameFirstRecord();
    void ShowGameGradingDetail();
    void openSdkPro();
    void ShowPrivacyView() {}
    void RestorePay() {}

    // ---- analytics ----
    void TrackStandardEvent(StandardEventType kind);
    void TrackCustomEvent(CustomEventType kind);
    void TrackPurchaseEvent(float price);
    void TrackEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);
    // The texts sent to "TrackEvent".
    static std::string StandardEventText(StandardEventType kind);
    static std::string CustomEventText(CustomEventType kind);
    static std::string PurchaseEventText(float price);

    // ---- callbacks from the host ----
    void AutoLoginResult(const std::string& id);
    void LoginResult(const std::string& id);
    void LoginCall(const std::string& text);
    void LogoutCall();
    void RebateCheckBack(const std::string& text);
    void OnStartQuitGame(const std::string& result);
    void SdkInitSus(const std::string& text);
    void SharkSus(const std::string& text);
    void onShowCommunityRedDot();

    // ---- payment, adverts, gift codes ----
    void BuyYuanbao(int topupId);
    static bool IsHaveToPop();
    void Pay(float price, int productId, const std::string& productName);
    static std::string GetCpProductID(int productId);
    static int GetTopupId(const std::string& cpProductId);
    static std::string PayText(float price, int productId, const std::string& productName);
    void PayCallBack(const std::string& text);
    void StartLookAds(int kind, std::function<void()> finish);
    // The placement id of an advert kind; nothing for a kind outside the region's table.
    static std::optional<std::string> GetAdsId(int kind);
    void LookAdsBack(const std::string& text);
    void LookAdsError();
    void ExchangeCDKey(const std::string& code);
    void RedeemCDKey(const std::string& code);

    // The role-report and rebate texts (server id and name from the login controller).
    static std::string MaskHeroText(bool created, const std::string& playerId, const std::string& playerName,
                                    int diamonds);
    static std::string RebateText(const std::string& playerId, const std::string& playerName);

private:
    // Calls the host inside the guard; on a failure (also without a host) logs the text, followed by
    // the failure's message when the text ends with a colon, and goes on.
    void Guard(const std::string& failText, const std::function<void(Engine::HostBridge&)>& call);
    void Bind(const std::string& method, void (QSDKManager::*handler)(const std::string&));
};

}  // namespace Velmora
