// The home screen from its shipped template over the shipped templates and the sample account: the top
// bar and its action-point countdown on the manual clock, what the guide's progress shows, the red dots,
// page switching, the events button, and the three pages' looks and clicks.
#include <gtest/gtest.h>

#include "LoginWorld.h"
#include "assets/QLoad.h"
#include "assets/QResourceMng.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QExtend.h"
#include "core/QGameSetupSingleton.h"
#include "core/QWidgets.h"
#include "templates/TplDream.h"
#include "text/I18n.h"
#include "engine/Figure.h"
#include "login/HomeServices.h"
#include "login/MainMenuUICtr.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "support/RunWorld.h"

namespace Velmora::Test {
namespace {

// 2026-01-02 00:00:00 UTC, the sample account's last recovery.
constexpr std::int64_t kNow = 1767312000;

// Tests follow one order: UsePlayer loads the account, hooks and configuration are set, then Open
// builds the screen from them. Later changes to the model show only after a redraw such as
// UpdatePanel or a resume.
class HomeScreenTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        // The hooks are shared by all tests, and the lambdas put in them capture the fixture or a
        // test's locals. They are cleared on both sides so that none is called after what it
        // captured is gone.
        ResetHomeServices();
        ASSERT_TRUE(LoadContentTemplates());
        QGameSetupSingleton::Instance().Init();
        // The countdown and the limited areas compare against this clock. Tests that need a later
        // moment set it by hand, apart from the seconds they advance.
        QApp::curTimer = kNow;
        QUISingleton::Instance().Init();
        QNormalAssetMng::Instance().Init(nullptr);
        // The bundles of the Game scene are loaded before a test opens the window, which is built
        // from a prefab in them.
        for (eABType t : QResourceMng::GetSceneTypes(eSceneType::Game))
            QNormalAssetMng::Instance().LoadAssetBundles({QResourceMng::AbPath(t)}, nullptr, nullptr);
        HomeHooks().DialogShowInfo = [this](const std::vector<std::string>& lines) { dialogs.push_back(lines); };
        ASSERT_TRUE(ConnectClient());
    }
    void TearDown() override {
        ResetHomeServices();
        // The region is held statically by I18n and outlives the fixture, so it is cleaned up
        // here.
        I18n::SetRegionProvider(nullptr);
        LoginWorld::TearDown();
        TplTool::ResetInstance();
    }

    // The sample account, edited.
    static void UsePlayer(const std::function<void(Value& player)>& edit = nullptr) {
        auto text = Engine::Files::ReadText(VELMORA_CONTENT_DIR "/player/sample_login.json");
        ASSERT_TRUE(text);
        Value j = Value::parse(*text);
        // The edit works on the raw JSON before it is read into records, so a test can add, erase
        // or reshape fields just as a server reply would carry them.
        if (edit) edit(j["LoginRes"]["Player"]);
        GamePlayerMng::Instance().Init(ReadPlayerFromLogin(j["LoginRes"]));
    }
    // This is the live model, not a copy, and it is dereferenced unchecked: UsePlayer must have
    // run first.
    static JsonPlayerModel& Player() { return *GamePlayerMng::Instance().model(); }

    MainMenuUICtr* Open() {
        auto* home = dynamic_cast<MainMenuUICtr*>(QUISingleton::Instance().OpenWindow(eABType::GamePrefab, "MainMenuUICtr"));
        Step(2);
        return home;
    }
    static std::string Home(const std::string& path) { return Ui("MainMenuUICtr/" + path); }
    static bool Shown(const std::string& path) { return Engine::UiAutomation::IsActive(Home(path)); }
    // A path that yields no text gives "?", so a wrong path fails the comparison with a visible
    // value.
    static std::string TextOf(const std::string& path) { return Engine::UiAutomation::ReadText(Home(path)).value_or("?"); }
    static float TabX(Engine::Button* tab) { return tab->gameObject()->rectTransform()->anchoredPosition().x; }
    size_t Sent(const std::string& name) const {
        size_t n = 0;
        for (const auto& r : game.Requests()) n += r.name == name;
        return n;
    }
    // A page entry drawn locked: grey still picture, no figure, plate and label off.
    static bool LockedLook(MainMenuTwoCommon& page, int key) {
        auto* img = page.GetInfoBtn(key)->gameObject()->GetComponent<Engine::Image>();
        return img->color().a == 1.0f && !page.GetInfoAnim(key)->gameObject()->activeSelf() &&
               !page.GetInfoBg(key)->enabled() && !page.GetInfoName(key)->enabled();
    }
    // The counterpart of LockedLook: the still picture is fully transparent while the figure,
    // plate and label show. Neither is the plain negation of the other, so an entry that switched
    // only some of its parts fails both.
    static bool OpenLook(MainMenuTwoCommon& page, int key) {
        auto* img = page.GetInfoBtn(key)->gameObject()->GetComponent<Engine::Image>();
        return img->color().a == 0.0f && page.GetInfoAnim(key)->gameObject()->activeSelf() &&
               page.GetInfoBg(key)->enabled() && page.GetInfoName(key)->enabled();
    }

    // One element per DialogShowInfo call, holding that call's lines. gtest builds a new fixture
    // for each test, so it starts empty.
    std::vector<std::vector<std::string>> dialogs;
};

TEST_F(HomeScreenTest, CountdownTextsAndTheFirstRemainingTime) {
    EXPECT_EQ(MainMenuUICtr::ApCountText(12), "X12");
    EXPECT_EQ(MainMenuUICtr::ApTimeText(359), "05:59");
    // Minutes are not carried into hours: 6000 seconds are 100 minutes and show as "100:00".
    EXPECT_EQ(MainMenuUICtr::ApTimeText(6000), "100:00");
    EXPECT_EQ(MainMenuUICtr::ApTimeText(1), "00:01");
    EXPECT_EQ(MainMenuUICtr::CurrencyText(0), "0");
    // A negative amount is drawn as 0.
    EXPECT_EQ(MainMenuUICtr::CurrencyText(-5), "0");
    EXPECT_EQ(MainMenuUICtr::CurrencyText(1234), "1234");

    struct Case {
        int num, max, minutes;
        std::int64_t lastAgo;  // seconds before now
        std::int64_t remaining;
    };
    // While points are missing, the result is the interval less the time already waited: 6 minutes
    // are 360 seconds, minus 60 waited leaves 300. A wait outside the interval, whether too long
    // or negative, gives the full 360. Full points or a zero recovery time give 0.
    const Case cases[] = {
        {10, 60, 6, 60, 300},        // a minute watched of six
        {10, 60, 6, 360, 360},       // exactly one interval gone: a full interval, no point
        {10, 60, 6, 100000, 360},    // long ago: a full interval, no point
        {10, 60, 6, -500, 360},      // a recovery time in the future is capped
        {60, 60, 6, 60, 0},          // full: no countdown
        {10, 60, 0, 60, 0},          // no recovery time
        {10, 60, 120, 0, 7200},      // two hours a point
    };
    for (const Case& c : cases) {
        JsonApModel ap;
        ap.Num = c.num;
        ap.MaxNum = c.max;
        ap.RecoveryTime = c.minutes;
        ap.LastTime = kNow - c.lastAgo;
        EXPECT_EQ(MainMenuUICtr::ApStartRemaining(ap, kNow), c.remaining) << c.num << "/" << c.max << " ago " << c.lastAgo;
    }
}

TEST_F(HomeScreenTest, TheTopBarShowsTheAccountAndTheCountdownAddsTheLastPointOnTheClock) {
    UsePlayer([](Value& p) {
        // One point is missing, the interval is 60 seconds and 50 have passed, so the countdown
        // must open at 10 seconds.
        p["Ap"] = {{"Num", 59}, {"MaxNum", 60}, {"LastTime", kNow - 50}, {"RecoveryTime", 1}};
        p["Diamond"] = 0;
    });
    auto* home = Open();
    ASSERT_TRUE(home);
    EXPECT_EQ(TextOf("userInfo/texName"), "少侠");
    EXPECT_EQ(TextOf("common/diamond/TexDiamond"), "0");
    EXPECT_EQ(TextOf("common/yuanbao/TexYuanbao"), "100");
    EXPECT_EQ(TextOf("common/power/TexPower"), "X59");
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "00:10");
    EXPECT_EQ(home->texApTime->font, QLoad::LoadFont(true));

    // Slightly more than five seconds, so that the fifth tick has surely run and 10 - 5 is on
    // display.
    AdvanceSeconds(5.05f);
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "00:05");
    // The added point takes its LastTime from this clock, which is why it is moved to the moment
    // the countdown ends before the remaining seconds are played.
    QApp::curTimer = kNow + 10;
    AdvanceSeconds(5.2f);
    EXPECT_EQ(TextOf("common/power/TexPower"), "X60");
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "体力已满");
    EXPECT_EQ(home->texApTime->font, QLoad::LoadFont(false));
    // The point is added to the local model without any server reply. With 60 of 60 reached, the
    // coroutine has nothing left to count and stops.
    EXPECT_EQ(Player().Ap->Num, 60);
    EXPECT_EQ(Player().Ap->LastTime, kNow + 10);
    EXPECT_FALSE(home->corAp.IsRunning());

    // The server lowers the points: a resume starts the countdown again, a full interval on.
    Player().Ap->Num = 30;
    // Going into the pause must redraw nothing; the lowered number appears only when the pause
    // ends. LastTime equals the clock by now, so no time has been waited and the whole minute
    // shows.
    home->OnApplicationPause(true);
    Step(2);
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "体力已满");
    home->OnApplicationPause(false);
    Step(2);
    EXPECT_EQ(TextOf("common/power/TexPower"), "X30");
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "01:00");
    EXPECT_TRUE(home->corAp.IsRunning());
}

TEST_F(HomeScreenTest, OldRecoveryTimeAddsNoPointAtOnceAndFullPointsRunNoCountdown) {
    // The interval is 100 minutes, or 6000 seconds, and 99999 have passed, which is more than
    // sixteen intervals. The screen still adds no points by itself: the number stays 5 and a full
    // interval starts.
    UsePlayer([](Value& p) { p["Ap"] = {{"Num", 5}, {"MaxNum", 60}, {"LastTime", kNow - 99999}, {"RecoveryTime", 100}}; });
    auto* home = Open();
    EXPECT_EQ(TextOf("common/power/TexPower"), "X5");
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "100:00");
    EXPECT_EQ(Player().Ap->Num, 5);

    Player().Ap->Num = 60;
    // Filling the points in the model changes nothing on screen until this call, which must also
    // stop the coroutine started by Open.
    home->UpdatePanel();
    Step(2);
    EXPECT_EQ(TextOf("common/power/TexPowerTimer"), "体力已满");
    EXPECT_EQ(TextOf("common/power/TexPower"), "X60");
    EXPECT_FALSE(home->corAp.IsRunning());
}

TEST_F(HomeScreenTest, WhatTheGuideProgressShows) {
    UsePlayer();
    int progress = 1;
    // The hook reads the variable by reference, so the loop can move the guide forward without
    // installing a new hook.
    HomeHooks().GuideGetCurProgress = [&] { return progress; };
    auto* home = Open();
    const std::vector<std::string> early = {"common", "btnHero", "btnBag"};
    const std::vector<std::string> late = {"btnChange", "btnVelmora", "btnArmy", "btnStore", "userInfo", "btnEmail", "btnAchieve"};
    // These steps sit on both sides of the two limits: the early group appears from 2 on and the
    // late group from 4 on, so at 2 and 3 only the early group shows.
    for (int p : {1, 2, 3, 4}) {
        progress = p;
        home->UpdatePanel();
        for (const auto& n : early) EXPECT_EQ(Shown(n), p > 1) << n << " at " << p;
        for (const auto& n : late) EXPECT_EQ(Shown(n), p > 3) << n << " at " << p;
        // The sample account has not opened the daily runs.
        EXPECT_FALSE(Shown("btnMijing"));
    }
}

TEST_F(HomeScreenTest, RedDotsFollowTheHoldingsAndTheVersionEditionHidesTheFirstFour) {
    UsePlayer([](Value& p) {
        p["Vip"] = {{"VipFetch", {1}}};
        p["SpecialShopInfo"] = {1, 0, 0, 0};
    });
    // The hook keeps reporting news for the whole test. When the hero dot goes off further down,
    // the edition alone is the reason.
    HomeHooks().HeroRosterHaveInfo = [] { return true; };
    Open();
    EXPECT_TRUE(Shown("btnEmail/imgEmailPoint"));
    EXPECT_TRUE(Shown("btnHero/imgHeroPoint"));
    // No events are running: the events button stays hidden; the first top-up is not fetched.
    EXPECT_FALSE(Shown("btnEvent"));
    EXPECT_TRUE(Shown("btnFirstTopUp"));
    EXPECT_FALSE(Shown("btnCommunity"));

    // The store dot's midnight rule: an advert watched shows it until the mall is opened on the day.
    const std::int64_t midnight = QApp::GetZeroTimeLong();
    // Slot 1 reads the first number of SpecialShopInfo, set to 1 above; the store dot depends on
    // it.
    ASSERT_EQ(GamePlayerMng::Instance().GetSpecialStoreWatchNum(1), 1);
    EXPECT_TRUE(Shown("btnStore/imgStorePoint"));  // no mall opening recorded yet
    EXPECT_TRUE(MainMenuUICtr::StoreDotShown(midnight - 1, midnight));
    // An opening at midnight itself already belongs to the new day, so the dot goes off; one
    // second earlier it is still on.
    EXPECT_FALSE(MainMenuUICtr::StoreDotShown(midnight, midnight));
    Player().SpecialShopInfo = {0, 0, 0, 0};
    // With no advert watched the dot stays off, even though the last opening was before midnight.
    EXPECT_FALSE(MainMenuUICtr::StoreDotShown(midnight - 1, midnight));

    UseConfig("Version", "CN");
    // This fetches the window that is already open, so the edition change is tested on a redraw
    // and not on a fresh build.
    auto* home = dynamic_cast<MainMenuUICtr*>(QUISingleton::Instance().GetUI(eABType::GamePrefab, "MainMenuUICtr"));
    home->UpdatePanel();
    EXPECT_FALSE(Shown("btnEmail/imgEmailPoint"));
    EXPECT_FALSE(Shown("btnHero/imgHeroPoint"));
    EXPECT_FALSE(Shown("btnAchieve/imgAchievePoint"));
    EXPECT_FALSE(Shown("userInfo/btnVip/imgVipPoint"));
}

TEST_F(HomeScreenTest, TheCommunityAndWalkthroughButtonsFollowTheRegionEditionAndReview) {
    UsePlayer();
    auto* home = Open();
    struct Case {
        const char* edition;
        const char* region;
        bool reviewing;
        bool community, walkthrough;
    };
    // Each row gives edition, region and review flag, then whether the community and the
    // walkthrough button show. In this table only TW has the community button, while review mode
    // and the AndroidChannel edition take the walkthrough button away.
    const Case cases[] = {{"ZhengShi", "CN", false, false, true}, {"ZhengShi", "JP", false, false, true},
                          {"ZhengShi", "TW", false, true, true},  {"ZhengShi", "SG", false, false, true},
                          {"ZhengShi", "CN", true, false, false}, {"AndroidChannel", "CN", false, false, false}};
    for (const Case& c : cases) {
        UseConfig(c.edition, c.region);
        QApp::SetIsReviewing(c.reviewing);
        Engine::Application::SetPlatform(c.reviewing ? "Android" : "Windows");  // review mode is a phone's
        // An earlier row may have hidden the button. Switching it on first makes the checked state
        // the result of this row's UpdatePanel.
        home->btnWalkthrough->gameObject()->SetActive(true);
        home->UpdatePanel();
        EXPECT_EQ(Shown("btnCommunity"), c.community) << c.edition << " " << c.region;
        EXPECT_EQ(Shown("btnWalkthrough"), c.walkthrough) << c.edition << " " << c.region << " " << c.reviewing;
    }
    // The flag is global and was last set by the table, so it is cleared before the separate check
    // for SG.
    QApp::SetIsReviewing(false);
    // SG shows it on Android only.
    UseConfig("ZhengShi", "SG");
    Engine::Application::SetPlatform("Android");
    home->UpdatePanel();
    EXPECT_TRUE(Shown("btnCommunity"));
}

TEST_F(HomeScreenTest, TabsSwitchPagesAndTheShownTabDoesNothing) {
    UsePlayer();
    auto* home = Open();
    ASSERT_TRUE(home);
    // Built on the run-areas page.
    EXPECT_EQ(home->preMenuState, MainMenuState::Velmora);
    EXPECT_TRUE(Shown("right"));
    EXPECT_FALSE(Shown("left"));
    EXPECT_FALSE(Shown("mijing"));
    // The tab of the shown page stands at -63 and the other one at -35; after a switch the two
    // values must have changed places.
    EXPECT_FLOAT_EQ(TabX(home->btnVelmora.get()), -63.0f);
    EXPECT_FLOAT_EQ(TabX(home->btnChange.get()), -35.0f);

    const size_t tweens = Engine::Tweens::ActiveCount();
    // Choosing the page already shown must return early. An unchanged tween count proves that no
    // animation was started.
    home->ChangeState(MainMenuState::Velmora, false);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), tweens);

    ASSERT_TRUE(Click(Home("btnChange")));
    // Only part of the animation has run. The state and IsLeft change at once, while the red point
    // of the tab left behind stays off during the move.
    AdvanceSeconds(0.15f);
    EXPECT_EQ(home->preMenuState, MainMenuState::Shijing);
    EXPECT_TRUE(home->IsLeft());
    EXPECT_FALSE(home->imgVelmoraPoint->enabled());  // back once the tab has moved
    // By now the tweens are over, so the checks below see the final state: pages swapped, tabs in
    // place and the new page at full alpha.
    AdvanceSeconds(1.2f);
    EXPECT_TRUE(home->imgVelmoraPoint->enabled());
    EXPECT_TRUE(Shown("left"));
    EXPECT_FALSE(Shown("right"));
    EXPECT_FLOAT_EQ(TabX(home->btnChange.get()), -63.0f);
    EXPECT_FLOAT_EQ(TabX(home->btnVelmora.get()), -35.0f);
    EXPECT_FLOAT_EQ(home->left->gameObject()->GetComponent<Engine::CanvasGroup>()->GetAlpha(), 1.0f);

    // The guide's switch is immediate.
    home->ChangeState(MainMenuState::Velmora, true);
    Step(3);
    EXPECT_TRUE(Shown("right"));
    EXPECT_FALSE(Shown("left"));
}

TEST_F(HomeScreenTest, TheEventsButtonAsksTheServerAndWithoutEventsToastsAndHides) {
    UsePlayer();
    HomeHooks().OpenEvent = [] { FAIL() << "no events to show"; };
    auto* home = Open();
    // The button is hidden while no events run, so it is switched on by hand to make it clickable.
    home->btnEvent->gameObject()->SetActive(true);
    ASSERT_TRUE(Click(Home("btnEvent")));
    ASSERT_TRUE(WaitRequest("GetEventsReq"));
    EXPECT_EQ(game.Requests().back().body.dump(), "{}");
    // An empty Events object is a valid reply, not a failure: the screen shows a toast and hides
    // the button, yet the reply is still stored in ServerConfig, as the last check shows.
    ASSERT_TRUE(Push("GetEventsRes", {{"Events", Value::object()}}));
    EXPECT_TRUE(Toasted("暂无活动"));
    EXPECT_FALSE(Shown("btnEvent"));
    ASSERT_TRUE(Player().ServerConfig && Player().ServerConfig->Events);
}

TEST_F(HomeScreenTest, RepliesOfOtherScreensAreIgnoredWhileTheScreenIsHidden) {
    UsePlayer([](Value& p) { p["Vip"] = {{"VipFetch", {0}}}; });
    auto* home = Open();
    const auto before = Player().Vip;
    // The screen listens for replies that other screens ask for as well, and it must apply them
    // only while it is active.
    home->gameObject()->SetActive(false);
    ASSERT_TRUE(Push("GetVipInfoRes", {{"Vip", {{"VipFetch", {1, 1}}}}}));
    EXPECT_EQ(Player().Vip, before);
    home->gameObject()->SetActive(true);
    // The same reply as before, now with the screen active. Its visibility is the only difference,
    // so it alone decides whether the data is taken.
    ASSERT_TRUE(Push("GetVipInfoRes", {{"Vip", {{"VipFetch", {1, 1}}}}}));
    ASSERT_TRUE(Player().Vip && Player().Vip->VipFetch);
    EXPECT_EQ(Player().Vip->VipFetch->size(), 2u);
    ASSERT_TRUE(Push("GetAchieveRes", {{"Achievement", {1}}, {"DreamlandAchieve", Value::array()}, {"AchievePoint", 7}}));
    EXPECT_EQ(Player().AchievePoint, 7);
}

TEST_F(HomeScreenTest, ButtonsOfSystemsNotBuiltToastAndTheSectButtonFollowsTheAreas) {
    UsePlayer();
    Open();
    ASSERT_TRUE(Click(Home("btnBag")));
    EXPECT_TRUE(Toasted(kNotBuiltYet));

    bool created = false;
    HomeHooks().OpenSectCreate = [&] { created = true; };
    ASSERT_TRUE(Click(Home("btnSect")));
    EXPECT_TRUE(Toasted("通过所有幻境困难难度，即可创立门派"));
    EXPECT_FALSE(created);
    // Areas 1 to 5 get progress 8 and area 6 only 7, so a single area below the limit must still
    // refuse the click.
    for (int id = 1; id <= 6; ++id) {
        auto r = std::make_shared<JsonDreamlandModel>();
        r->Progress = id == 6 ? 7 : 8;
        Player().Dreamlands[id] = r;
    }
    ASSERT_TRUE(Click(Home("btnSect")));
    EXPECT_FALSE(created);
    // Raising the last area to 8 completes the condition, and the next click opens the creation
    // without any redraw in between.
    Player().Dreamlands[6]->Progress = 8;
    ASSERT_TRUE(Click(Home("btnSect")));
    EXPECT_TRUE(created);
}

// ---------------------------------------------------------------- buildings

TEST_F(HomeScreenTest, BuildingsOpenByTheirItemsAndLockedOnesTellTheirStories) {
    UsePlayer([](Value& p) {
        // Item 3001 opens the shop and 3004 opens building 5. The sample's 3001 is erased so that
        // the shop starts locked.
        p["Items"].erase("3001");
        p["Items"]["3004"] = {{"Tid", 3004}, {"Num", 1}};
    });
    bool weapon = false, shop = false;
    int weaponGuide = 0;
    HomeHooks().OpenWeapon = [&] { weapon = true; };
    HomeHooks().OpenShop = [&] { shop = true; };
    // Only the weapon hall's guide, kind 40, is counted; the other kinds pass through with the
    // same answer.
    HomeHooks().GuideTriggerTutorial = [&](int kind) {
        if (kind == 40) ++weaponGuide;
        return false;  // every guide starts now
    };
    auto* home = Open();
    home->ChangeState(MainMenuState::Shijing, true);
    Step(3);
    auto& left = *home->left;
    EXPECT_TRUE(OpenLook(left, 1));   // the library
    EXPECT_TRUE(LockedLook(left, 2)); // no item 3001
    EXPECT_TRUE(OpenLook(left, 5));   // item 3004
    EXPECT_TRUE(LockedLook(left, 6));
    EXPECT_EQ(TextOf("left/btnDraw/imgDrawBg/texDrawName"), "图书馆");
    // The sample bag holds hero scrolls: the library's dot.
    EXPECT_TRUE(Shown("left/btnDraw/imgDrawPoint"));
    EXPECT_TRUE(MainMenuLeftUICtr::HaveInfo());

    ASSERT_TRUE(Click(Home("left/btnShop")));
    // A locked building answers with its own story lines in one dialog and does not call its open
    // hook.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], (std::vector<std::string>{"商店老板拦住了试图走入的少年。",
                                                    "“我们这儿只做有缘人的生意。”老板弹了弹手中的一叠入场券，如是说道。"}));
    EXPECT_FALSE(shop);

    // The weapon hall opens even while its guide starts.
    ASSERT_TRUE(Click(Home("left/btnWeapon")));
    EXPECT_TRUE(weapon);
    EXPECT_EQ(weaponGuide, 1);

    // The shop's first click starts its guide; its last step opens the shop.
    Player().Items[3001] = std::make_shared<JsonItemModel>();
    Player().Items[3001]->Tid = 3001;
    Player().Items[3001]->Num = 1;
    // The new item is only in the model so far; the redraw brings the building in line with it
    // before the click.
    home->UpdatePanel();
    ASSERT_TRUE(Click(Home("left/btnShop")));
    // Unlike the weapon hall, the shop stays closed while its guide starts and waits for the
    // GuideEnd event.
    EXPECT_FALSE(shop);
    // The final step number is the row count of the shop's tutorial template, so the test keeps
    // working when rows are added. Ending guide 50 one step earlier must not open the shop.
    const int steps = static_cast<int>(TplTool::Instance().GetTplDatas(eTplType::Tutorial_Shop)->size());
    QEventSingleton::Instance().RunEvent(QEventName::GuideEnd, std::any(std::vector<int>{50, steps - 1}));
    EXPECT_FALSE(shop);
    // The event carries a std::any, so a listener can receive another type than the pair of
    // numbers. Such a payload must be ignored without throwing and without using up the wait for
    // the real end.
    QEventSingleton::Instance().RunEvent(QEventName::GuideEnd, std::any(std::string("junk")));
    QEventSingleton::Instance().RunEvent(QEventName::GuideEnd, std::any(std::vector<int>{50, steps}));
    EXPECT_TRUE(shop);
}

// ---------------------------------------------------------------- run areas

TEST_F(HomeScreenTest, LockedAreasRotateTheirLinesWithTheHighestOpenAreaNamed) {
    UsePlayer();
    auto* home = Open();
    auto& right = *home->right;
    EXPECT_TRUE(OpenLook(right, 1));
    // The sample account has only area 1 open, which also makes it the area named in the lines
    // below.
    for (int id = 2; id <= 6; ++id) EXPECT_TRUE(LockedLook(right, id)) << id;
    EXPECT_EQ(TextOf("right/shaolin/imgshaolin/texshaolin"), "少林寺");

    // The clicks alternate between two locked areas, zhulin on even and huashan on odd turns. The
    // lines still advance one by one, so the position is shared by the areas and not kept for
    // each.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(Click(Home(i % 2 ? "right/huashan" : "right/zhulin")));
    ASSERT_EQ(dialogs.size(), 7u);
    const std::string name = QExtend::ChangeStrColor(TplDreamland::GetTpl(1)->name, "#59E800FF");
    EXPECT_EQ(dialogs[0][0], "少年的眼神越过" + name + "向后望去，他什么也看不清。");
    EXPECT_EQ(dialogs[1][0], " 少年也许有些好高骛远。");
    EXPECT_EQ(dialogs[2][0], "少年当下最重要的事，应该是通关" + name + "。");
    EXPECT_EQ(dialogs[5][0], "是的，水滴石穿，也许少年有一天能发现什么。加油吧，少年！");
    // The rotation does not wrap around: after the sixth dialog the last line repeats.
    EXPECT_EQ(dialogs[6][0], dialogs[5][0]);
}

TEST_F(HomeScreenTest, BeyondTheBuildsLastAreaTheBannerShows) {
    UseConfig("ZhengShi", "JP");
    I18n::SetRegion(eRegionType::JP);
    UsePlayer([](Value& p) {
        // Together with the sample's area 1 this opens areas 1 to 3 and leaves 4 as the next
        // locked one.
        for (int id = 2; id <= 3; ++id) p["Dreamlands"][std::to_string(id)] = {{"Progress", 1}};
    });
    auto* home = Open();
    // Area 5 lies beyond this build's last area, but as long as area 4 is locked the click gives
    // the ordinary first line.
    home->right->NoOpenClick(5);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0][0].find("少年的眼神越过"), std::string::npos) << "area 4 is still locked";
    // A record with default values is enough to count as open. From here on the banner replaces
    // the rotating lines, and it repeats unchanged for areas 5 and 6.
    Player().Dreamlands[4] = std::make_shared<JsonDreamlandModel>();
    home->right->NoOpenClick(5);
    home->right->NoOpenClick(6);
    ASSERT_EQ(dialogs.size(), 3u);
    const std::string banner = " 少年向下一个目的地走去，一条横幅拦住了他，上面龙飞凤舞地写着：“施工中”。";
    EXPECT_EQ(dialogs[1][0], banner);
    EXPECT_EQ(dialogs[2][0], banner);
}

TEST_F(HomeScreenTest, AStoredRunKeepsOtherAreasDotsOffAndOffersToContinueOrEnd) {
    UsePlayer([](Value& p) {
        p["Dreamlands"]["2"] = {{"Progress", 1}};
        // The stored run is JSON text inside a list of strings, not a nested object. It belongs to
        // area 1, while the clicks below go to area 2.
        p["NormalDreamland"]["DreamlandData"] = {R"({"dreamlandId":1})", ""};
    });
    // Every area reports news, so the missing dot on area 2 can only come from the stored run.
    HomeHooks().DreamlandEventHaveInfo = [](int) { return true; };
    int progress = 3;
    HomeHooks().GuideGetCurProgress = [&] { return progress; };
    auto* home = Open();
    home->UpdatePanel();
    EXPECT_TRUE(Shown("right/shaolin/imgshaolinRedPoint"));
    EXPECT_FALSE(Shown("right/huashan/imghuashanRedPoint"));
    EXPECT_FALSE(Shown("right/shaolin/imgshaolinDaily"));
    EXPECT_TRUE(MainMenuRightUICtr::HaveInfo());

    // The click is on area 2, but the dialog must name area 1, where the stored run is.
    home->right->OpenClick(2);
    Step(2);
    auto* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->texInfo->text(), "是否继续上次幻境探险?(" + TplDreamland::GetTpl(1)->name + ")");
    EXPECT_EQ(dialog->texOne->text(), "继续");
    // At guide progress 3 the run can only be continued. The check accepts both a missing and an
    // inactive second button.
    EXPECT_FALSE(dialog->btnTwo && dialog->btnTwo->gameObject()->activeSelf());
    // The first dialog is closed before the progress changes, so that the checks at progress 4
    // read a newly opened one.
    dialog->CloseSelf();
    Step(2);

    progress = 4;
    home->right->OpenClick(2);
    Step(2);
    dialog = Dialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->btnTwo);
    EXPECT_TRUE(dialog->btnTwo->gameObject()->activeSelf());
    EXPECT_EQ(dialog->texTwo->text(), "结束");
}

TEST_F(HomeScreenTest, TheVersionEditionShowsNoAreaDotsAndTheFirstAreaWaitsOutItsReveal) {
    UseConfig("Version", "CN");
    UsePlayer();
    // The hook reports progress news for every area, so the dot would show if the edition did not
    // suppress it.
    HomeHooks().DreamlandProgressHaveInfo = [](int) { return true; };
    int normal = 0, next = 0;
    // The ids are added up, so a final value of 1 means that area 1 was opened exactly once.
    HomeHooks().OpenNormalModeSelect = [&](int id, bool) { normal += id; };
    HomeHooks().GuideNextMainGuide = [&] { ++next; };
    auto* home = Open();
    EXPECT_FALSE(Shown("right/shaolin/imgshaolinRedPoint"));

    // The end of guide 39 at step 3 starts the reveal of the first area. While its tween is
    // active, a click on the area is swallowed.
    QEventSingleton::Instance().RunEvent(QEventName::GuideEnd, std::any(std::vector<int>{39, 3}));
    ASSERT_TRUE(home->right->twColor.IsActive());
    ASSERT_TRUE(Click(Home("right/shaolin")));
    EXPECT_EQ(normal, 0);
    // The tween has ended by now. Its completion asks for the next guide once and switches the
    // area's plate on, after which the same click opens the mode selection.
    AdvanceSeconds(1.1f);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(home->right->twColor.IsActive());
    EXPECT_TRUE(home->right->GetInfoBg(1)->enabled());
    ASSERT_TRUE(Click(Home("right/shaolin")));
    EXPECT_EQ(normal, 1);
}

// ---------------------------------------------------------------- secret realms

TEST_F(HomeScreenTest, SecretRealmsOpenByTheLimitedRecordTheConquestAndAlwaysThePeak) {
    UsePlayer([](Value& p) {
        // Area 7 ended one second ago and area 8 ends at this very second. The limit is inclusive,
        // so 8 still counts as running.
        p["Dreamlands"]["7"] = {{"Progress", 0}, {"LimitTime", kNow - 1}};
        p["Dreamlands"]["8"] = {{"Progress", 0}, {"LimitTime", kNow}};
    });
    int challenge = -1, peak = 0;
    // The area argument must be 1 whichever realm was clicked; the realm is told apart by the
    // type, which is 3 for the one opened here.
    HomeHooks().OpenChallengeSelect = [&](int area, bool tutorial, int type) {
        EXPECT_EQ(area, 1);
        EXPECT_FALSE(tutorial);
        challenge = type;
    };
    HomeHooks().OpenPeakSelect = [&] { ++peak; };
    auto* home = Open();
    home->ChangeState(MainMenuState::Mijing, true);
    Step(3);
    auto& mijing = *home->mijing;
    // 7 has run out; 8's limit is this very second.
    EXPECT_EQ(MainMenuMijingUICtr::CurrentLimitedArea(), 8);
    EXPECT_TRUE(LockedLook(mijing, 7));
    EXPECT_TRUE(OpenLook(mijing, 8));
    EXPECT_TRUE(LockedLook(mijing, 9));
    EXPECT_TRUE(LockedLook(mijing, 10));
    EXPECT_TRUE(LockedLook(mijing, 11));
    // This entry has no record in the account and is open all the same.
    EXPECT_TRUE(OpenLook(mijing, 12));
    for (const char* c : {"yulin", "caoyuan", "taohuadao", "conquest", "xihu", "dianfeng"})
        EXPECT_FALSE(Shown(std::string("mijing/") + c + "/img" + c + "RedPoint")) << c;

    ASSERT_TRUE(Click(Home("mijing/yulin")));
    EXPECT_TRUE(Toasted("幽影雨林尚未开启"));
    // The value is still the initial -1: a locked realm only shows its toast and never reaches the
    // selection.
    EXPECT_EQ(challenge, -1);
    ASSERT_TRUE(Click(Home("mijing/caoyuan")));
    EXPECT_EQ(challenge, 3);
    ASSERT_TRUE(Click(Home("mijing/conquest")));
    EXPECT_TRUE(Toasted("通关任意幻境地狱难度即可开启"));
    ASSERT_TRUE(Click(Home("mijing/dianfeng")));
    EXPECT_EQ(peak, 1);

    // One second later the record of area 8 has run out too, and 0 stands for no running area. The
    // result follows the clock directly, without a redraw.
    QApp::curTimer = kNow + 1;
    EXPECT_EQ(MainMenuMijingUICtr::CurrentLimitedArea(), 0);
}

TEST_F(HomeScreenTest, OfTwoRunningLimitedAreasTheOneTheServerListsFirstOpens) {
    UsePlayer([](Value& p) {
        // Keep these two lines in this order. Both areas end at the same time, so neither the
        // limit nor the smaller id may decide: 8 is listed first and has to win.
        p["Dreamlands"]["8"] = {{"Progress", 0}, {"LimitTime", kNow + 100}};
        p["Dreamlands"]["7"] = {{"Progress", 0}, {"LimitTime", kNow + 100}};
    });
    int challenge = -1;
    HomeHooks().OpenChallengeSelect = [&](int, bool, int type) { challenge = type; };
    auto* home = Open();
    home->ChangeState(MainMenuState::Mijing, true);
    Step(3);
    EXPECT_EQ(MainMenuMijingUICtr::CurrentLimitedArea(), 8);
    // Area 7 is within its time as well, but only one limited area opens at once, so it looks
    // locked and its click gives the toast.
    EXPECT_TRUE(LockedLook(*home->mijing, 7));
    EXPECT_TRUE(OpenLook(*home->mijing, 8));
    ASSERT_TRUE(Click(Home("mijing/yulin")));
    EXPECT_TRUE(Toasted("幽影雨林尚未开启"));
    EXPECT_EQ(challenge, -1);
    ASSERT_TRUE(Click(Home("mijing/caoyuan")));
    EXPECT_EQ(challenge, 3);
}

}  // namespace
}  // namespace Velmora::Test
