/*
 * Runs the home screen: a frame of currencies, buttons and red dots around three pages, of which
 * one is selected at a time. Init finds the children, initialises the pages and selects the first
 * one; Enter then refreshes everything through UpdatePanel, and End detaches the handlers. The
 * screen drives the pages' Init, UpdatePanel and End itself, and the shared page base keeps their
 * entries by key and fades them. Action points are counted down by a coroutine that writes to the
 * player model and is restarted from the clock on each refresh or resume. Server replies change
 * the model first and then the dots that depend on it.
 */
#include "login/MainMenuUICtr.h"

#include <nlohmann/json.hpp>

#include "assets/QFileSystem.h"
#include "assets/QLoad.h"
#include "core/AppServices.h"
#include "core/Config.h"
#include "core/JsonRecord.h"
#include "core/QApp.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QUINames.h"
#include "core/QUISingleton.h"
#include "core/QWidgets.h"
#include "engine/ComponentRegistry.h"
#include "engine/Figure.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "login/GMUI.h"
#include "login/HomeServices.h"
#include "login/QSDKManager.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerJson.h"
#include "player/PlayerRecords.h"
#include "templates/TplCommerce.h"
#include "templates/TplServices.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

// Horizontal anchor positions of the tabs: ChangeState slides the selected one to the first value
// and the others to the second, a difference of 28.
constexpr float kTabSelectedX = -63.0f;
constexpr float kTabOtherX = -35.0f;

template <class T>
void Reg(const char* name) {
    // Skipping names already present lets the registration run more than once.
    if (!Engine::ComponentRegistry::Has(name)) Engine::ComponentRegistry::Register<T>(name);
}

void Show(Engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
// A second overload is needed because some children are held as game objects and others as
// components.
void Show(Engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- page base

void MainMenuTwoCommon::Init() {
    // All containers are emptied so that a repeated Init starts clean. AddInfo keeps the first
    // entry of a key and would otherwise hold on to the old objects.
    listInfo.clear();
    // The argument true includes inactive children, so canvas groups that are hidden at this
    // moment still take part in later fades.
    for (auto* g : gameObject()->GetComponentsInChildren<Engine::CanvasGroup>(true)) listInfo.emplace_back(g);
    dicBtn.clear();
    dicBg.clear();
    dicName.clear();
    dicAnim.clear();
}

// Stores the parts of one entry under its key. The first registration wins and a repeated key is
// ignored. Null parts are stored too, so the getters return null both for a missing part and for
// an unknown key.
void MainMenuTwoCommon::AddInfo(int key, QButton* btn, Engine::Image* bg, Engine::Text* name,
                                Engine::SkeletonGraphic* fig) {
    if (dicBtn.count(key)) return;
    if (btn) {
        // Nearly transparent pixels of the image, below 0.1 alpha, do not take clicks, so only the
        // drawn shape of a building or area reacts and not its whole rectangle.
        if (auto* img = btn->gameObject()->GetComponent<Engine::Image>()) img->alphaHitTestMinimumThreshold = 0.1f;
        btn->DownOrUpDontChangeColor();
    }
    dicBtn[key] = Engine::Ref<QButton>(btn);
    dicBg[key] = Engine::Ref<Engine::Image>(bg);
    dicName[key] = Engine::Ref<Engine::Text>(name);
    dicAnim[key] = Engine::Ref<Engine::SkeletonGraphic>(fig);
}

QButton* MainMenuTwoCommon::GetInfoBtn(int key) const {
    auto it = dicBtn.find(key);
    return it == dicBtn.end() ? nullptr : it->second.get();
}
Engine::Image* MainMenuTwoCommon::GetInfoBg(int key) const {
    auto it = dicBg.find(key);
    return it == dicBg.end() ? nullptr : it->second.get();
}
Engine::Text* MainMenuTwoCommon::GetInfoName(int key) const {
    auto it = dicName.find(key);
    return it == dicName.end() ? nullptr : it->second.get();
}
Engine::SkeletonGraphic* MainMenuTwoCommon::GetInfoAnim(int key) const {
    auto it = dicAnim.find(key);
    return it == dicAnim.end() ? nullptr : it->second.get();
}

void MainMenuTwoCommon::ShowOrHide(bool show) { gameObject()->SetActive(show); }

// Fades all canvas groups of the page to 1 or 0 and calls finished once, after the last fade. It
// changes alpha only; activating or deactivating the page is left to the caller.
void MainMenuTwoCommon::ShowDream(bool show, bool now, std::function<void()> finished) {
    // The immediate variant still runs a tween, only a very short one, so finished arrives later
    // than this call in both cases. The one exception is a page without groups.
    const float duration = now ? 0.01f : 0.5f;
    std::vector<Engine::CanvasGroup*> groups;
    for (const auto& g : listInfo)
        if (g) groups.push_back(g.get());
    if (groups.empty()) {
        // With nothing to fade no tween would ever complete, so the callback has to run here or
        // the page switch waiting on it would stop halfway.
        if (finished) finished();
        return;
    }
    // The counter and the callback are shared by all the tweens. With three groups it goes 3, 2,
    // 1, 0, and only the completion that reaches 0 calls finished.
    auto left = std::make_shared<size_t>(groups.size());
    auto done = std::make_shared<std::function<void()>>(std::move(finished));
    for (auto* g : groups) {
        // The tween outlasts this call, so it holds a Ref and tests it on each step in case the
        // group has been destroyed.
        Engine::Ref<Engine::CanvasGroup> ref(g);
        Engine::Tweens::To([ref] { return ref ? ref->GetAlpha() : 0.0f; },
                           [ref](float a) {
                               if (ref) ref->SetAlpha(a);
                           },
                           show ? 1.0f : 0.0f, duration, g)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([left, done] {
                if (--*left == 0 && *done) (*done)();
            });
    }
}

// Inactive figures are found as well, which matters because SetEntryLook deactivates the figure of
// a locked entry.
Engine::SkeletonGraphic* MainMenuTwoCommon::FigureUnder(Engine::Component* btn) {
    return btn ? btn->gameObject()->GetComponentInChildren<Engine::SkeletonGraphic>(true) : nullptr;
}

// An open entry shows its animated figure, plate and name, and its button image turns fully
// transparent. A locked one shows only the still button image, with its HaveColor value at 0.
// Missing parts are skipped one by one.
void MainMenuTwoCommon::SetEntryLook(int key, bool open) {
    if (auto* fig = GetInfoAnim(key)) fig->gameObject()->SetActive(open);
    if (auto* btn = GetInfoBtn(key)) {
        if (!open) btn->HaveColor(false);
        if (auto* img = btn->gameObject()->GetComponent<Engine::Image>())
            img->SetColor({1.0f, 1.0f, 1.0f, open ? 0.0f : 1.0f});
    }
    if (auto* bg = GetInfoBg(key)) bg->SetEnabled(open);
    if (auto* name = GetInfoName(key)) name->SetEnabled(open);
}

// ---------------------------------------------------------------- rules

std::string MainMenuUICtr::ApCountText(int num) { return "X" + std::to_string(num); }

// Builds minutes and seconds digit by digit, which pads both to two places. For 754 seconds: 754 /
// 600 is 1, 12 % 10 is 2, 34 / 10 is 3 and 34 % 10 is 4, giving "12:34". Negative input shows as
// "00:00", and from 6000 seconds on the minutes take three digits.
std::string MainMenuUICtr::ApTimeText(std::int64_t r) {
    if (r < 0) r = 0;
    return std::to_string(r / 600) + std::to_string((r / 60) % 10) + ":" + std::to_string((r % 60) / 10) +
           std::to_string(r % 10);
}

// Seconds until the next point, or 0 when no countdown is needed. With RecoveryTime 5 the interval
// is 300: 120 seconds after LastTime leaves 180, while 400 seconds after it gives -100, which
// restarts at 300. A RecoveryTime of 0 also ends in 0.
std::int64_t MainMenuUICtr::ApStartRemaining(const JsonApModel& ap, std::int64_t now) {
    const std::int64_t s = static_cast<std::int64_t>(ap.RecoveryTime) * 60;
    std::int64_t r = s - (now - ap.LastTime);
    // A LastTime ahead of the current clock would give more than one interval, so the rest is
    // capped: 50 seconds ahead gives 350, cut to 300.
    if (r > s) r = s;
    // No point for time the countdown did not watch: a whole interval gone restarts it.
    if (ap.Num < ap.MaxNum && r <= 0) r = s;
    if (ap.Num >= ap.MaxNum || r < 1) return 0;
    return r;
}

// Zero and negative amounts both show as "0".
std::string MainMenuUICtr::CurrencyText(std::int64_t value) { return value < 1 ? "0" : std::to_string(value); }

// Gift packs light the dot whatever the times are. The two watch counters matter only while the
// stored mark lies before zeroTime: with zeroTime 1000, a mark of 0 lets a count of 1 light it,
// and a mark of 1200 does not.
bool MainMenuUICtr::StoreDotShown(std::int64_t adRedPointTime, std::int64_t zeroTime) {
    auto& p = GamePlayerMng::Instance();
    if (p.GetTopUpCount() > 0 && p.GetGiftPackNum(1) > 0) return true;
    if (adRedPointTime < zeroTime)
        return p.GetSpecialStoreWatchNum(1) >= 1 || p.GetSpecialStoreWatchNum(2) >= 1;
    return false;
}

// ---------------------------------------------------------------- the screen

MainMenuTwoCommon* MainMenuUICtr::Page(MainMenuState state) const {
    switch (state) {
        case MainMenuState::Shijing: return left.get();
        case MainMenuState::Velmora: return right.get();
        case MainMenuState::Mijing: return mijing.get();
    }
    return nullptr;
}

// Must cover the same states as Page, because ChangeState walks both with one list.
Engine::Button* MainMenuUICtr::Tab(MainMenuState state) const {
    switch (state) {
        case MainMenuState::Shijing: return btnChange.get();
        case MainMenuState::Velmora: return btnVelmora.get();
        case MainMenuState::Mijing: return btnMijing.get();
    }
    return nullptr;
}

void MainMenuUICtr::Init() {
    goCommon = Engine::Ref<Engine::GameObject>(GetGo("common"));
    goUser = Engine::Ref<Engine::GameObject>(GetGo("userInfo"));
    texName = GetTex("texName");
    texVip = GetTex("texVip");
    texAp = GetTex("TexPower");
    texApTime = GetTex("TexPowerTimer");
    texDiamond = GetTex("TexDiamond");
    texYuanbao = GetTex("TexYuanbao");
    imgBgInfo = GetImg("bgInfo");
    eventGlow = GetImg("eventGlow");

    btnHead = InitBtnHaveSound("imgHead", [] {
        QUISingleton::Instance().OpenPopupNormal(eABType::GamePrefab, EnumName(QUIName_Game::SettingUICtr));
    });
    btnChange = InitBtnHaveSound("btnChange", [this] { ChangeState(MainMenuState::Shijing, false); });
    btnVelmora = InitBtnHaveSound("btnVelmora", [this] { ChangeState(MainMenuState::Velmora, false); });
    btnMijing = InitBtnHaveSound("btnMijing", [this] { ChangeState(MainMenuState::Mijing, false); });
    btnHero = InitBtnHaveSound("btnHero", [] { HomeHooks().OpenHeroRoster(); });
    btnBag = InitBtnHaveSound("btnBag", [] { HomeHooks().OpenBag(); });
    btnArmy = InitBtnHaveSound("btnArmy", [] { HomeHooks().OpenArmy(); });
    btnEmail = InitBtnHaveSound("btnEmail", [] { HomeHooks().OpenEmail(); });
    btnAchieve = InitBtnHaveSound("btnAchieve", [] { HomeHooks().OpenAchieve(); });
    btnStore = InitBtnHaveSound("btnStore", [] { HomeHooks().OpenTopup(0); });
    btnEvent = InitBtnHaveSound("btnEvent", [this] { BtnEventClick(); });
    btnCommunity = InitBtnHaveSound("btnCommunity", [this] { BtnCommunityClick(); });
    btnFirstTopUp = InitBtnHaveSound("btnFirstTopUp", [] { HomeHooks().OpenFirstTopUp(0); });
    btnSecondTopUp = InitBtnHaveSound("btnSecondTopUp", [] {
        auto& p = GamePlayerMng::Instance();
        // Before the second offer is fetched, tab 1 opens. Afterwards the first unfetched index is
        // shifted by 3, so index 0 opens 3 and index 2 opens 5.
        HomeHooks().OpenFirstTopUp(p.IsSecondTopUpFetched() ? p.GetTopUpNoFetchIndex() + 3 : 1);
    });
    btnWalkthrough = InitBtnHaveSound("btnWalkthrough", [] {
        // An edition without an address only logs the click; the player sees no reaction.
        if (walkthroughUrl.empty()) {
            Engine::Log::Info("MainMenuUICtr: this edition has no walkthrough page");
            return;
        }
        if (SdkSettings::Get().openUrl) SdkSettings::Get().openUrl(walkthroughUrl);
    });
    InitBtnHaveSound("btnSect", [this] { BtnSectClick(); });
    InitBtnHaveSound("btnVip", [] { HomeHooks().OpenVip(); });
    InitBtnHaveSound("btnAddDiamond", [] { HomeHooks().OpenTopup(0); });
    InitBtnHaveSound("btnAddYuanbao", [] { HomeHooks().OpenTopup(4); });
    InitBtnNoSound("btnNewPeopleTask", [] { HomeHooks().OpenNewPeopleTask(); });

    imgAchievePoint = GetImg("imgAchievePoint");
    imgEamilPoint = GetImg("imgEmailPoint");
    imgVipPoint = GetImg("imgVipPoint");
    imgHeroPoint = GetImg("imgHeroPoint");
    imgChangePoint = GetImg("imgChangePoint");
    imgVelmoraPoint = GetImg("imgVelmoraPoint");
    imgMijingPoint = GetImg("imgMijingPoint");
    imgStorePoint = GetImg("imgStorePoint");
    communityRedDot = GetImg("communityRedDot");

    // Only the background is scaled to the screen's proportions; the controls on top keep their
    // own size.
    if (imgBgInfo) imgBgInfo->transform()->SetLocalScale(QApp::GetSuitScale());
    auto page = [this](const char* name) -> Engine::GameObject* { return GetGo(name); };
    if (auto* g = page("left")) left = Engine::Ref<MainMenuLeftUICtr>(g->GetComponent<MainMenuLeftUICtr>());
    if (auto* g = page("right")) right = Engine::Ref<MainMenuRightUICtr>(g->GetComponent<MainMenuRightUICtr>());
    if (auto* g = page("mijing")) mijing = Engine::Ref<MainMenuMijingUICtr>(g->GetComponent<MainMenuMijingUICtr>());
    // The pages are initialised by hand here, and before ChangeState, because its fade uses the
    // canvas groups that the page base collects in Init.
    if (left) left->Init();
    if (right) right->Init();
    if (mijing) mijing->Init();
    if (eventGlow) QTool::DoImgFade(eventGlow.get(), 0.2f, 1.0f);
    // Selects the start page with the short timing, so no visible slide or fade plays when the
    // screen opens.
    ChangeState(MainMenuState::Velmora, true);

    auto& net = QNetMng::Instance();
    // Each handler attached here and on the bus below is removed again in End; the two lists have
    // to stay in step.
    net.OpEvent("GetAchieveRes", NetHandler(this, &MainMenuUICtr::CallBackAchieve), false);
    net.OpEvent("GetVipInfoRes", NetHandler(this, &MainMenuUICtr::CallBackVip), false);
    net.OpEvent("GetEventsRes", NetHandler(this, &MainMenuUICtr::CallBackEvents), false);
    auto& bus = QEventSingleton::Instance();
    bus.AddEvent(QEventName::DiamondUpdate, EventAction::Bind(this, &MainMenuUICtr::DelUpdateDiamond));
    bus.AddEvent(QEventName::YuanbaoUpdate, EventAction::Bind(this, &MainMenuUICtr::DelUpdateYuanbao));
    for (auto* dot : {imgAchievePoint.get(), imgEamilPoint.get(), imgVipPoint.get(), imgHeroPoint.get(),
                      imgChangePoint.get(), imgVelmoraPoint.get(), imgMijingPoint.get(), imgStorePoint.get(),
                      communityRedDot.get()})
        if (dot) QTool::DoImgRedPoint(dot, false);
}

// Counterpart of Init. The pages are ended from here as well, since it was this screen that
// initialised them.
void MainMenuUICtr::End() {
    QUIPanel::End();
    if (left) left->End();
    if (right) right->End();
    if (mijing) mijing->End();
    auto& net = QNetMng::Instance();
    net.RemoveEvent("GetAchieveRes", NetHandler(this, &MainMenuUICtr::CallBackAchieve));
    net.RemoveEvent("GetVipInfoRes", NetHandler(this, &MainMenuUICtr::CallBackVip));
    net.RemoveEvent("GetEventsRes", NetHandler(this, &MainMenuUICtr::CallBackEvents));
    auto& bus = QEventSingleton::Instance();
    bus.RemoveEvent(QEventName::DiamondUpdate, EventAction::Bind(this, &MainMenuUICtr::DelUpdateDiamond));
    bus.RemoveEvent(QEventName::YuanbaoUpdate, EventAction::Bind(this, &MainMenuUICtr::DelUpdateYuanbao));
}

void MainMenuUICtr::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    UpdatePanel();
    HomeHooks().ShowScrollMsg();
    // Sets the time scale to normal, whatever the previous scene left behind.
    Engine::Time::SetTimeScale(1.0f);
}

void MainMenuUICtr::UpdatePanel() {
    auto& p = GamePlayerMng::Instance();
    if (texName) texName->SetText(p.GetName());
    DelUpdateAp();
    DelUpdateDiamond();
    DelUpdateYuanbao();
    if (btnHead)
        if (auto* img = btnHead->gameObject()->GetComponent<Engine::Image>()) {
            // The icon is given as a group and a name. Without a loader the old sprite stays in
            // place.
            const SpriteRef head = p.GetHeadIcon();
            if (AppHooks().load) img->SetSprite(AppHooks().load->LoadSprite(static_cast<eABType>(head.group), head.name));
            // The size is taken from the sprite, so this has to follow the assignment.
            img->SetNativeSize();
        }
    if (texVip) {
        // The current VIP entry is asked for only when a player model exists; otherwise the label
        // is emptied.
        auto vip = p.model() ? p.GetCurVip() : nullptr;
        texVip->SetText(vip ? vip->name : "");
    }
    UpdateSysShow();
    if (left) left->UpdatePanel();
    if (right) right->UpdatePanel();
    if (mijing) mijing->UpdatePanel();
    UpdateRedPoints();
    // The walkthrough button is hidden during a review in the CN region and for the AndroidChannel
    // game type in general. This code does not show it again afterwards.
    const bool review = QApp::IsReviewing() || QApp::IsAndroidReviewing();
    if ((review && QApp::IsRegionType(eRegionType::CN)) || QApp::IsGameType(eGameType::AndroidChannel))
        Show(btnWalkthrough.get(), false);
}

// Reveals the controls along the main guide: progress 2 and 3 give the common group, hero and bag,
// and from 4 on the tabs, the user info and the remaining buttons join in. The Mijing tab does not
// follow the guide but the daily-open state.
void MainMenuUICtr::UpdateSysShow() {
    const int p = HomeHooks().GuideGetCurProgress();
    Show(goCommon.get(), p > 1);
    Show(btnHero.get(), p > 1);
    Show(btnBag.get(), p > 1);
    for (Engine::Component* c : {static_cast<Engine::Component*>(btnChange.get()), static_cast<Engine::Component*>(btnVelmora.get()),
                                 static_cast<Engine::Component*>(btnArmy.get()), static_cast<Engine::Component*>(btnStore.get()),
                                 static_cast<Engine::Component*>(btnEmail.get()), static_cast<Engine::Component*>(btnAchieve.get())})
        Show(c, p > 3);
    Show(goUser.get(), p > 3);
    Show(btnMijing.get(), GamePlayerMng::Instance().IsDailyOpen());
}

// Recomputes the dots and the buttons that depend on player data. For the Version game type the
// achievement, email, VIP and hero dots stay off whatever the data says.
void MainMenuUICtr::UpdateRedPoints() {
    auto& p = GamePlayerMng::Instance();
    const bool version = QApp::IsGameType(eGameType::Version);
    Show(imgAchievePoint.get(), !version && p.HaveAchieveGet());
    UpdateDreamlandEventState();
    UpdateEmailState();
    bool vip = false;
    if (!version)
        for (int s : p.GetVipState()) vip = vip || s == 1;
    Show(imgVipPoint.get(), vip);
    Show(imgHeroPoint.get(), !version && HomeHooks().HeroRosterHaveInfo());
    UpdateTabPoints();
    UpdateStorePoint();
    const auto events = p.GetEvents();
    // A missing event list is treated like an empty one and hides the button.
    Show(btnEvent.get(), events && !events->empty());
    if (!p.IsFirstTopUpFetched()) {
        Show(btnFirstTopUp.get(), true);
    } else {
        Show(btnFirstTopUp.get(), false);
        Show(btnSecondTopUp.get(), !p.IsSecondTopUpFetched() || p.GetTopUpNoFetchIndex() != -1);
    }
    bool community = false;
    // In the SG region the community button exists on Android only, in TW on every platform, and
    // elsewhere not at all. BtnCommunityClick branches on the same two regions.
    if (QApp::IsRegionType(eRegionType::SG)) community = QPlatform::IsAndroid();
    else if (QApp::IsRegionType(eRegionType::TW)) community = true;
    Show(btnCommunity.get(), community);
    Show(communityRedDot.get(), QSDKManager::Instance().ShowCommunityRedDot);
}

// All three tab dots go off first, so at most one tab carries a dot after a switch. It works from
// preMenuState, which must already hold the new page.
void MainMenuUICtr::UpdateTabPoints() {
    Show(imgChangePoint.get(), false);
    Show(imgVelmoraPoint.get(), false);
    Show(imgMijingPoint.get(), false);
    if (preMenuState == MainMenuState::Shijing) Show(imgChangePoint.get(), MainMenuLeftUICtr::HaveInfo());
    else if (preMenuState == MainMenuState::Velmora) Show(imgVelmoraPoint.get(), MainMenuLeftUICtr::HaveInfo());
}

void MainMenuUICtr::UpdateStorePoint() {
    const auto& setup = QGameSetupSingleton::Instance();
    // Without saved settings the mark counts as 0, the oldest possible time, so the watch counters
    // are taken into account.
    const std::int64_t mark = setup.info ? setup.info->adRedPointTime : 0;
    Show(imgStorePoint.get(), StoreDotShown(mark, QApp::GetZeroTimeLong()));
}

void MainMenuUICtr::UpdateEmailState() {
    Show(imgEamilPoint.get(), !QApp::IsGameType(eGameType::Version) && GamePlayerMng::Instance().HaveEmailGet());
}

void MainMenuUICtr::UpdateDreamlandEventState() {
    if (right) right->UpdateDreamlandEventState();
}

// Runs from the bus as well as from UpdatePanel, and leaves the old text standing while no player
// model exists.
void MainMenuUICtr::DelUpdateDiamond() {
    const auto& m = GamePlayerMng::Instance().model();
    if (texDiamond && m) texDiamond->SetText(CurrencyText(m->Diamond));
}

void MainMenuUICtr::DelUpdateYuanbao() {
    const auto& m = GamePlayerMng::Instance().model();
    if (texYuanbao && m) texYuanbao->SetText(CurrencyText(m->Yuanbao));
}

// ---------------------------------------------------------------- page switching

void MainMenuUICtr::ChangeState(MainMenuState state, bool now) {
    // Selecting the current page again does nothing, so a second tap on a tab does not replay the
    // fades.
    if (state == preMenuState) return;
    MainMenuTwoCommon* previous = Page(preMenuState);
    MainMenuTwoCommon* current = Page(state);
    const float move = now ? 0.01f : 0.3f;
    // The dots are kept invisible during the slide through the enabled flag, while UpdateTabPoints
    // uses the active flag. It can therefore decide about a dot in mid-slide without making it
    // appear too early.
    for (auto* dot : {imgChangePoint.get(), imgVelmoraPoint.get()})
        if (dot) dot->SetEnabled(false);
    Engine::Ref<Engine::Image> dot1 = imgChangePoint, dot2 = imgVelmoraPoint;
    for (MainMenuState s : {MainMenuState::Shijing, MainMenuState::Velmora, MainMenuState::Mijing}) {
        Engine::Button* tab = Tab(s);
        auto* rect = tab ? tab->gameObject()->rectTransform() : nullptr;
        if (!rect) continue;
        auto tween = Engine::Tweens::AnchorPosX(rect, s == state ? kTabSelectedX : kTabOtherX, move).SetEase(Engine::Ease::Linear);
        // One completion is enough for both dots, because all tabs slide for the same time.
        if (s == state)
            tween.OnComplete([dot1, dot2] {
                if (dot1) dot1->SetEnabled(true);
                if (dot2) dot2->SetEnabled(true);
            });
    }
    // Set before UpdateTabPoints, which reads it, and after previous was taken from it.
    preMenuState = state;
    UpdateTabPoints();
    // The callbacks fire after this call has returned, so they hold Refs and test each page before
    // touching it.
    Engine::Ref<MainMenuTwoCommon> prev(previous), cur(current);
    if (previous) {
        previous->ShowDream(false, now, [prev, cur, now] {
            if (prev) prev->ShowOrHide(false);
            if (cur) {
                cur->ShowOrHide(true);
                cur->ShowDream(true, now, nullptr);
            }
        });
    } else if (current) {
        current->ShowOrHide(true);
        current->ShowDream(true, now, nullptr);
    }
    for (MainMenuState s : {MainMenuState::Shijing, MainMenuState::Velmora, MainMenuState::Mijing}) {
        MainMenuTwoCommon* page = Page(s);
        // The third page takes no part in the fade and is switched off at once. The old page must
        // not be, as it is still fading.
        if (page && page != previous && page != current) page->ShowOrHide(false);
    }
}

// ---------------------------------------------------------------- action points

void MainMenuUICtr::SetApTime(const std::string& text, bool numberFont) {
    if (!texApTime) return;
    // Countdown digits and the worded message use different fonts, so the font is chosen with each
    // text. If loading fails, the previous one stays.
    if (auto font = QLoad::LoadFont(numberFont)) texApTime->font = font;
    texApTime->SetText(text);
}

// Despite its name it also writes the labels: a blank timer when points can still recover, the
// full message and the count when not. True means that no countdown is needed, which includes
// having no player model; a model without an action point record shows as "X0".
bool MainMenuUICtr::CheckIsMaxAp() {
    const auto& m = GamePlayerMng::Instance().model();
    if (!m) return true;
    const auto& ap = m->Ap;
    if (ap && ap->GetCanAdd()) {
        SetApTime(" ", false);
        return false;
    }
    SetApTime(I18n::GetText("体力已满"), false);
    if (texAp) texAp->SetText(ApCountText(ap ? ap->Num : 0));
    return true;
}

void MainMenuUICtr::DelUpdateAp() {
    // An inactive screen starts no countdown; Enter and a return from pause call this again.
    if (!gameObject()->activeInHierarchy()) return;
    // The old countdown must stop first, or two loops would run side by side and each would add
    // points.
    if (corAp.IsRunning()) StopCoroutine(corAp);
    corAp = {};
    if (!CheckIsMaxAp()) corAp = StartCoroutine(IeAp());
}

// Counts down one interval after another, adds a point at the end of each and stops when the
// maximum is reached. It keeps the record it found at the start, so after the model receives a new
// Ap record DelUpdateAp has to run again.
Engine::Routine MainMenuUICtr::IeAp() {
    // Waiting a frame first lets DelUpdateAp store the handle before one of the exits below clears
    // it; otherwise the finished routine's handle would be stored afterwards.
    co_await Engine::NextFrame{};
    auto model = GamePlayerMng::Instance().model();
    std::shared_ptr<JsonApModel> ap = model ? model->Ap : nullptr;
    if (!ap) {
        corAp = {};
        co_return;
    }
    if (texAp) texAp->SetText(ApCountText(ap->Num));
    const std::int64_t s = static_cast<std::int64_t>(ap->RecoveryTime) * 60;
    std::int64_t r = ApStartRemaining(*ap, QApp::GetNowTimeLong());
    // No time to wait, for example because the points are full by now, so the labels are set once
    // more and the loop is not entered.
    if (r < 1) {
        CheckIsMaxAp();
        corAp = {};
        co_return;
    }
    for (;;) {
        SetApTime(ApTimeText(r), true);
        co_await Engine::WaitForSeconds{1.0f};
        --r;
        // Until the interval is used up only the timer text changes. Starting at 2, the loop shows
        // 2, then 1, and the point follows when r reaches 0.
        if (r > 0) continue;
        if (ap->Num < ap->MaxNum) {
            ap->Num += 1;
            // The time is moved along with the count, so that a later ApStartRemaining measures
            // from this point and not from the previous one.
            ap->LastTime = QApp::GetNowTimeLong();
            if (texAp) texAp->SetText(ApCountText(ap->Num));
        }
        if (ap->Num >= ap->MaxNum) {
            CheckIsMaxAp();
            corAp = {};
            co_return;
        }
        // Still below the maximum, so the next full interval begins.
        r = s;
    }
}

void MainMenuUICtr::OnApplicationPause(bool paused) {
    // The loop counts its own seconds and not the clock, so after a pause the rest is worked out
    // anew from LastTime.
    if (!paused) DelUpdateAp();
}

// ---------------------------------------------------------------- buttons and replies

void MainMenuUICtr::BtnEventClick() { QNetMng::Instance().RequireInfo("GetEventsReq", nlohmann::ordered_json::object(), true); }

// Answers the event button: stores the list in the model and opens the event screen, or reports
// that there are no events and hides the button. A missing or unreadable list clears the stored
// one, so outdated events are not offered any longer.
void MainMenuUICtr::CallBackEvents(const nlohmann::ordered_json& reply) {
    auto& p = GamePlayerMng::Instance();
    const auto& m = p.model();
    if (!m) return;
    Ptr<EventsModel> events;
    const auto it = reply.is_object() ? reply.find("Events") : reply.end();
    if (it == reply.end() || Json::Codec<Ptr<EventsModel>>::Read(*it, events) == Json::ReadStatus::Bad) {
        Engine::Log::Warning("GetEventsRes: no readable Events");
        events = nullptr;
    }
    // The events are kept inside the server configuration, which may not exist yet and is then
    // created empty.
    if (!m->ServerConfig) m->ServerConfig = std::make_shared<ConfigModel>();
    m->ServerConfig->Events = events;
    const auto list = p.GetEvents();
    if (list && !list->empty()) {
        HomeHooks().OpenEvent();
    } else {
        QMoveInfoMng::Instance().ShowInfo(I18n::GetText("暂无活动"));
        Show(btnEvent.get(), false);
    }
}

void MainMenuUICtr::CallBackAchieve(const nlohmann::ordered_json& reply) {
    // As with the other page replies, one that arrives while the screen is hidden is ignored and
    // leaves the player data as it was.
    if (!gameObject()->activeInHierarchy()) return;
    AchieveInfo info;
    if (!Json::ReadRecord(reply, info)) {
        Engine::Log::Warning("GetAchieveRes: unreadable reply ignored");
        return;
    }
    GamePlayerMng::Instance().UpdtaeAchieveInfo(info);
    Show(imgAchievePoint.get(), !QApp::IsGameType(eGameType::Version) && GamePlayerMng::Instance().HaveAchieveGet());
    UpdateDreamlandEventState();
}

void MainMenuUICtr::CallBackVip(const nlohmann::ordered_json& reply) {
    if (!gameObject()->activeInHierarchy()) return;
    const auto& m = GamePlayerMng::Instance().model();
    const auto it = reply.is_object() ? reply.find("Vip") : reply.end();
    if (!m || it == reply.end()) return;
    // The reply is read into a new record that replaces the old one only on success, so a damaged
    // reply cannot leave a half-filled VIP state behind.
    auto vip = std::make_shared<JsonVipModel>();
    if (!Json::ReadRecord(*it, *vip)) {
        Engine::Log::Warning("GetVipInfoRes: unreadable Vip ignored");
        return;
    }
    m->Vip = vip;
    bool dot = false;
    if (!QApp::IsGameType(eGameType::Version))
        for (int s : GamePlayerMng::Instance().GetVipState()) dot = dot || s == 1;
    Show(imgVipPoint.get(), dot);
}

// Members go straight to their sect. Others may found one only when each of the six run areas has
// a progress of at least 8; a single area at 7 leads to the message instead.
void MainMenuUICtr::BtnSectClick() {
    auto& p = GamePlayerMng::Instance();
    if (p.HaveSect()) {
        HomeHooks().OpenSect();
        return;
    }
    bool all = true;
    for (int id = 1; id <= 6; ++id) all = all && p.GetDreamlandProgress(id) >= 8;
    if (all) HomeHooks().OpenSectCreate();
    else QMoveInfoMng::Instance().ShowInfo(I18n::GetText("通过所有幻境困难难度，即可创立门派"));
}

void MainMenuUICtr::BtnCommunityClick() {
    if (QApp::IsRegionType(eRegionType::SG)) QSDKManager::Instance().ShowCommunity();
    else if (QApp::IsRegionType(eRegionType::TW)) HomeHooks().OpenTWCommunity();
    Show(communityRedDot.get(), false);
    // The flag is cleared along with the image, because UpdateRedPoints shows the dot again from
    // this flag on the next refresh.
    QSDKManager::Instance().ShowCommunityRedDot = false;
}

// ---------------------------------------------------------------- start-up

void RegisterHomeComponents() {
    // The pages are fetched by component type in MainMenuUICtr::Init, and a page whose component
    // is not found stays null and is skipped, so these registrations should precede
    // OpenHomeScreen.
    Reg<MainMenuUICtr>("MainMenuUICtr");
    Reg<MainMenuLeftUICtr>("MainMenuLeftUICtr");
    Reg<MainMenuRightUICtr>("MainMenuRightUICtr");
    Reg<MainMenuMijingUICtr>("MainMenuMijingUICtr");
    Reg<GMUI>("GMUI");
}

void OpenHomeScreen() {
    QUISingleton::Instance().OpenWindow(eABType::GamePrefab, EnumName(QUIName_Game::MainMenuUICtr));
}

}  // namespace Velmora
