// Payment, rewarded adverts and gift codes behind the bridge.
#include <gtest/gtest.h>

#include <any>

#include "LoginWorld.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "net/QHttpName.h"
#include "net/QMD5Help.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {
namespace {

using Texts = std::vector<std::string>;

class QSDKPayTest : public LoginWorld {
protected:
    QSDKManager& sdk() { return QSDKManager::Instance(); }
    // Replaces the whole player model. The payment text and the gift code path take the player and
    // server ids from it; a test that skips this call sees empty player fields, as in "0, ,,,600".
    void SetPlayer(const std::string& id, int serverId) {
        auto p = std::make_shared<JsonPlayerModel>();
        p->Id = id;
        p->Name = "少侠";
        p->ServerId = serverId;
        GamePlayerMng::Instance().set_model(p);
    }
    // Compares the decoded path exactly, without looking at the body or at how often it was
    // requested.
    bool Asked(const std::string& path) const {
        for (const auto& r : http.Requests())
            if (r.path == path) return true;
        return false;
    }
};

TEST_F(QSDKPayTest, StoreProductIdsByRegionAndBack) {
    struct Case {
        const char* region;
        const char* platform;
        int number;
        const char* id;
    };
    // CN pads the number to two digits, so 9 ends in "09" and 10 in "10". TW uses endings of its
    // own, such as tc60 for 3. SG also depends on the platform, and an empty id means that nothing
    // is sold there.
    const Case cases[] = {
        {"CN", "Android", 9, "velmora2018.09"},        {"CN", "Android", 10, "velmora2018.10"},
        {"TW", "Android", 3, "com.brimlot.velmora.tc60"}, {"TW", "Android", 12, "com.brimlot.velmora.tc30day"},
        {"TW", "Android", 9, "com.brimlot.velmora."},  {"TW", "Android", 10, "com.brimlot.velmora.tc.reri"},
        {"SG", "iOS", 4, "com.quillborn.kvtz.4"},      {"SG", "Android", 4, "com.mubr.dream.4"},
        {"SG", "Windows", 4, ""},                      {"JP", "Android", 4, ""},
    };
    for (const Case& c : cases) {
        UseConfig("ZhengShi", c.region);
        // GetCpProductID is static and makes no host call, so setting the platform is enough here.
        Engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(QSDKManager::GetCpProductID(c.number), c.id) << c.region << " " << c.number;
    }
    // The way back reads the digits after the dot: "09" gives 9. An ending that is no number, or
    // an empty id, gives 0.
    EXPECT_EQ(QSDKManager::GetTopupId("velmora2018.09"), 9);
    EXPECT_EQ(QSDKManager::GetTopupId("velmora2018.10"), 10);
    EXPECT_EQ(QSDKManager::GetTopupId("velmora2018.x"), 0);
    EXPECT_EQ(QSDKManager::GetTopupId(""), 0);
}

TEST_F(QSDKPayTest, ThePayTextCarriesTheServerThePlayerThePriceInCentsAndTheProduct) {
    UseConfig("ZhengShi", "TW");
    UsePlatform("Android");
    Login().CallBackServerList(ListBody(Value::array({ServerEntry(2, "二区")})));
    SetPlayer("p9", 2);
    sdk().Pay(6.0f, 3, "60元宝");
    // 4.99f is stored slightly below 4.99, so the price in cents has to be rounded: cutting off
    // after multiplying by 100 would give 498 and not 499.
    sdk().Pay(4.99f, 4, "礼包");
    sdk().Pay(1.0f, 13, "无");  // no store product: nothing is paid
    // The product id stands in the text twice, before the name of the goods. The missing third
    // entry shows that product 13 stopped before the host was called.
    EXPECT_EQ(bridge->CallTexts(),
              (Texts{"Pay(\"2,二区,p9,少侠,600,com.brimlot.velmora.tc60,com.brimlot.velmora.tc60,60元宝\")",
                     "Pay(\"2,二区,p9,少侠,499,com.brimlot.velmora.tc300,com.brimlot.velmora.tc300,礼包\")"}));
    EXPECT_TRUE(log.Contains("开始支付2,二区,p9"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "product number 13 has no store product"));
}

TEST_F(QSDKPayTest, BuyingATopUpEntryNeedsAnSdkAndAnEditionThatMayPay) {
    // Without an SDK nothing at all.
    sdk().BuyYuanbao(1);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(bridge->Calls().empty());
    // An SDK edition that may not pay.
    UseConfig("XianFeng", "CN");
    UsePlatform("Android");
    sdk().BuyYuanbao(1);
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(Toasted("无法充值"));
    EXPECT_TRUE(bridge->Calls().empty());
    // Paying editions pay the entry's price, product and amount; an unknown one is logged.
    std::unique_ptr<TplRowFactory> rows;
    // The row holds separate SG figures, all different from the others, so a mix-up of price,
    // amount or product between the regions changes the text.
    LoadTplKinds({{eTplType::Topup, R"([{"id": 2, "price": 6, "diamond": 600, "productId": 3,
                                        "priceSG": 0.99, "diamondSG": 300, "productIdSG": 5}])"}}, rows);
    UseConfig("ZhengShi", "CN");
    // An unknown entry is logged and ends there, with no payment built from an empty row.
    sdk().BuyYuanbao(999);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "BuyYuanbao: no top-up template 999"));
    EXPECT_TRUE(bridge->Calls().empty());
    sdk().BuyYuanbao(2);
    // Price 6 becomes 600 cents, product 3 becomes "velmora2018.03", and the 600 diamonds are
    // named as 60元宝, a tenth. With no server list and no player, the text starts with 0, a blank
    // and two empty fields.
    EXPECT_EQ(bridge->CallTexts(), (Texts{"Pay(\"0, ,,,600,velmora2018.03,velmora2018.03,60元宝\")"}));
    UseConfig("ZhengShi", "SG");
    bridge->Clear();
    sdk().BuyYuanbao(2);
    // The same entry in SG: 0.99 becomes 99 cents, product 5 and 300 diamonds, named as 30元宝.
    EXPECT_EQ(bridge->CallTexts(), (Texts{"Pay(\"0, ,,,99,com.mubr.dream.5,com.mubr.dream.5,30元宝\")"}));
    for (auto e : {"ZhengShi", "AndroidChannel", "Dev", "PingCe", "RezUda"}) {
        UseConfig(e, "CN");
        EXPECT_TRUE(QSDKManager::IsHaveToPop()) << e;
    }
    for (auto e : {"XianFeng", "Version", "Local", "Inside"}) {
        UseConfig(e, "CN");
        EXPECT_FALSE(QSDKManager::IsHaveToPop()) << e;
    }
}

TEST_F(QSDKPayTest, ThePaymentResultRaisesTheTopUpIdInRegionCnOnly) {
    std::vector<int> topups;
    QEventSingleton::Instance().AddEvent(QEventName::SdkTopUpRes, EventObjAction::Make(this, "t", [&](const std::any& v) {
                                             topups.push_back(std::any_cast<int>(v));
                                         }));
    // The event carries the number behind the product id, 9 for "velmora2018.09". No region is
    // chosen before this point, so the starting configuration has to count as CN.
    sdk().PayCallBack(R"({"cp_product_id": "velmora2018.09"})");
    sdk().PayCallBack(R"({"cp_product_id": "velmora2018.10"})");
    // A text that is not JSON must neither throw nor raise an event.
    sdk().PayCallBack("broken");
    UseConfig("ZhengShi", "TW");
    sdk().PayCallBack(R"({"cp_product_id": "velmora2018.05"})");
    EXPECT_EQ(topups, (std::vector<int>{9, 10}));
    EXPECT_TRUE(log.Contains("支付成功"));
}

TEST_F(QSDKPayTest, WithoutAnSdkAnAdvertCountsAsWatchedAtOnceAndIsReported) {
    http.Route("/ADPlay", "ok");
    Login();
    int rewards = 0;
    // The reward runs inside StartLookAds, which is why it is checked before a single frame has
    // passed. The report to /ADPlay goes out over HTTP and needs frames.
    sdk().StartLookAds(3, [&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(bridge->CountOf("StartShowAds"), 0u);
    ASSERT_TRUE(FramesUntil([&] { return Asked("/ADPlay"); }));
    // A repeated answer from the host pays nothing more.
    sdk().LookAdsBack("1");
    EXPECT_EQ(rewards, 1);
}

TEST_F(QSDKPayTest, AnSdkBuildShowsTheAdvertOfTheRegionsPlacement) {
    Login();
    int rewards = 0;
    struct Case {
        const char* region;
        int kind;
        const char* placement;  // nullptr: no placement, logged
    };
    // Kinds count from 1 and the list from 0: kind 2 takes the second id, 102.
    SdkSettings::Get().adsIdsSG = {101, 102, 103, 104, 105, 106, 107, 108, 109};
    // CN appends the kind to "kvad_", while kinds 6 and 9 share one placement in TW. JP has an
    // empty placement that still goes to the host, unlike TW kind 10, which has none and ends in
    // the log.
    const Case cases[] = {{"CN", 4, "kvad_4"}, {"TW", 6, "ad5_hj"}, {"TW", 9, "ad5_hj"}, {"SG", 2, "102"},
                          {"JP", 2, ""},       {"TW", 10, nullptr}};
    for (const Case& c : cases) {
        UseConfig("ZhengShi", c.region);
        UsePlatform("Android");
        bridge->Clear();
        // Cleared for each case, so that an expected line cannot come from the case before.
        log.Clear();
        sdk().StartLookAds(c.kind, [&] { ++rewards; });
        if (c.placement) {
            EXPECT_EQ(bridge->CallTexts(), (Texts{"StartShowAds(\"" + std::string(c.placement) + "\")"})) << c.region;
        } else {
            EXPECT_TRUE(bridge->Calls().empty());
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "发送看广告消息失败"));
        }
        EXPECT_TRUE(log.Contains("开始发送消息看广告"));
    }
    EXPECT_EQ(rewards, 0);
    // The host answers: the reward once; an advert not ready is a toast.
    bridge->Fire("LookAdsBack", "1");
    bridge->Fire("LookAdsError");
    Step(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Toasted("广告还没有准备好"));
    // A kind of 0 shows nothing.
    bridge->Clear();
    // The empty callback must be harmless for a kind that shows nothing.
    sdk().StartLookAds(0, nullptr);
    EXPECT_TRUE(bridge->Calls().empty());
}

TEST_F(QSDKPayTest, TwRedeemsGiftCodesOverHttpWithASignedPath) {
    UseConfig("ZhengShi", "TW");
    NetSettings::Get().giftCodeSalt = "salt4test";
    Login();
    SetPlayer("p7", 12);
    const std::string code = "AB/C 1";
    // The signature covers server id, player id, code and salt, joined without separators. The
    // code enters it as typed, before it is escaped for the path.
    const std::string sig = QMD5Help::getMd5Hash("12p7AB/C 1salt4test");
    // The slash in the code has to travel as %2F, or it would split the code into two path
    // segments; the blank becomes %20.
    const std::string path = "/redeemCDKey/12/p7/AB%2FC%201/" + sig;
    struct Case {
        std::string body;
        const char* toast;
    };
    // Success is code 0, as a number or as text. Another code, a missing one and a body that is
    // not JSON all end in the same failure toast.
    const Case cases[] = {{R"({"code": 0})", "兑换成功"}, {R"({"code": "0"})", "兑换成功"},
                          {R"({"code": 1})", "兑换失败"}, {R"({"msg": "x"})", "兑换失败"},
                          {"<html>", "兑换失败"}};
    for (const Case& c : cases) {
        // Routed by the path as the server decodes it; what travelled is checked below.
        http.Route(path, c.body);
        http.Route("/redeemCDKey/12/p7/AB/C 1/" + sig, c.body);
        AdvanceSeconds(2.0f);  // the toasts of the case before are gone
        sdk().ExchangeCDKey(code);
        // The wait screen covers the request from the moment it starts. It has to go on failure
        // too, or the player would stay locked out.
        EXPECT_TRUE(QWaitSerUIMng::Instance().IsShown());
        ASSERT_TRUE(FramesUntil([&] { return Toasted(c.toast); })) << c.body;
        EXPECT_FALSE(QWaitSerUIMng::Instance().IsShown());
    }
    ASSERT_FALSE(http.Requests().empty());
    EXPECT_EQ(http.Requests().back().target, path);
    // The code and its signature stay out of the log.
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(sig), std::string::npos) << line;
    EXPECT_EQ(bridge->CountOf("ExchangeCDKey"), 0u);
}

TEST_F(QSDKPayTest, AGiftCodeIsRefusedWithoutTheSaltAndGoesToTheHostOutsideTw) {
    UseConfig("ZhengShi", "TW");
    SetPlayer("p7", 12);
    // No salt is set in this test, so the code is turned down before a request is built.
    sdk().ExchangeCDKey("CODE");
    AdvanceSeconds(0.1f);
    EXPECT_TRUE(Toasted("兑换码服务未配置，暂时无法兑换"));
    EXPECT_TRUE(http.Requests().empty());

    UseConfig("ZhengShi", "CN");
    // Outside TW the code goes to the host exactly as typed.
    sdk().ExchangeCDKey("CODE");
    EXPECT_EQ(bridge->CallTexts(), (Texts{"ExchangeCDKey(\"CODE\")"}));
}

}  // namespace
}  // namespace Velmora::Test
