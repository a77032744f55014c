// The three pages of the home screen: buildings, run areas, secret realms.
#include <nlohmann/json.hpp>

#include "core/JsonRecord.h"
#include "core/QApp.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QExtend.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "core/QWidgets.h"
#include "core/CommonPopups.h"
#include "engine/Figure.h"
#include "engine/Log.h"
#include "login/HomeServices.h"
#include "login/MainMenuUICtr.h"
#include "net/QNetMng.h"
#include "player/GamePlayerMng.h"
#include "player/PlayerRecords.h"
#include "run/DreamMapMng.h"
#include "templates/TplData.h"
#include "templates/TplDream.h"
#include "templates/TplTool.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

// Item ids of the item template.
constexpr int kHeroReelId = 11;
// Two of these ids, kObliShop and kHetongShop, decide both whether a building is open and whether
// its red dot may show, so a change to one of them moves lock and dot together.
constexpr int kShenmiShop = 3001;
constexpr int kObliShop = 3004;
constexpr int kHetongShop = 3005;
// The main guide's run-areas step.
constexpr int kGuideMainMenuIndex = 3;

// A null component is skipped, so a page whose layout lacks one of these children still updates
// the rest.
void Show(Engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// The translation happens here, when the list is built. The stored lines therefore keep the
// language that was active during Init.
std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
    std::vector<std::string> out;
    for (const char* l : lines) out.push_back(I18n::GetText(l));
    return out;
}

void Dialog(const std::vector<std::string>& lines) { HomeHooks().DialogShowInfo(lines); }

// [guide kind, step id] from the bus argument; false for anything else.
bool GuidePair(const std::any& arg, int& kind, int& step) {
    // The pointer form of any_cast gives null for an empty or differently typed argument instead
    // of throwing, so a GuideEnd event with another payload is simply ignored by the pages.
    const std::vector<int>* v = std::any_cast<std::vector<int>>(&arg);
    if (!v || v->size() != 2) return false;
    kind = (*v)[0];
    step = (*v)[1];
    return true;
}

// The row count serves as the id of a tutorial's last step: OnGuideEnd compares the finished step
// with it, so with four rows, step 4 ends the tutorial. This relies on steps being numbered from 1
// without gaps. A kind that is not loaded counts as 0.
int StepCount(eTplType kind) {
    auto rows = TplTool::Instance().HasKind(kind) ? TplTool::Instance().GetTplDatas(kind) : nullptr;
    return rows ? static_cast<int>(rows->size()) : 0;
}

// An id without a template row gives an empty name, which callers paste into their text as it is.
std::string AreaName(int id) {
    auto row = TplTool::FindTpl<TplDreamland>(eTplType::Dreamland, id);
    return row ? row->name : std::string();
}

}  // namespace

// ---------------------------------------------------------------- buildings

void MainMenuLeftUICtr::Init() {
    // The base Init has to come first: it empties the maps that AddInfo fills below, so running it
    // later would drop every building registered here.
    MainMenuTwoCommon::Init();
    // One building: its key, the names of its button, plate and label children, the text key of
    // its name, and the member to call on a click.
    struct Entry {
        BuildingType key;
        const char* btn;
        const char* bg;
        const char* tex;
        const char* name;
        void (MainMenuLeftUICtr::*click)();
    };
    const Entry entries[] = {
        {BuildingType::Draw, "btnDraw", "imgDrawBg", "texDrawName", "图书馆", &MainMenuLeftUICtr::BtnDrawClick},
        {BuildingType::Shop, "btnShop", "imgShopBg", "texShopName", "商行", &MainMenuLeftUICtr::BtnShopClick},
        {BuildingType::ShiBei, "btnShiBei", "imgShiBeiBg", "texShiBeiName", "石碑", &MainMenuLeftUICtr::BtnShiBeiClick},
        {BuildingType::Robot, "btnAnim", "imgAnimBg", "texAnimName", "历练之门", &MainMenuLeftUICtr::BtnAnimClick},
        {BuildingType::Weapon, "btnWeapon", "imgWeaponBg", "texWeaponName", "神兵", &MainMenuLeftUICtr::BtnWeaponClick},
        {BuildingType::Task, "btnTask", "imgTaskBg", "texTaskName", "悬赏", &MainMenuLeftUICtr::BtnTaskClick},
        {BuildingType::Doll, "btnDoll", "imgDollBg", "texDollName", "布偶", &MainMenuLeftUICtr::BtnDollClick},
    };
    for (const Entry& e : entries) {
        // The member pointer is copied because the table is local to Init, while the click lambda
        // lives on in the button.
        auto click = e.click;
        QButton* btn = InitQBtnHaveSound(e.btn, [this, click] { (this->*click)(); });
        Engine::Text* tex = GetTex(e.tex);
        // A child that was not found is still registered, as null. The getters then return null
        // for it and SetEntryLook passes over that part only.
        AddInfo(static_cast<int>(e.key), btn, GetImg(e.bg), tex, FigureUnder(btn));
        if (tex) tex->SetText(I18n::GetText(e.name));
    }
    imgTaskRedPoint = GetImg("imgTaskPoint");
    imgWeaponPoint = GetImg("imgWeaponPoint");
    imgDrawPoint = GetImg("imgDrawPoint");
    imgShiBeiPoint = GetImg("imgShiBeiPoint");
    // Both handlers stay attached until End, which builds equal ones from the same object and
    // member to take them off. A handler added here needs its counterpart there.
    QNetMng::Instance().OpEvent("GetTaskRes", NetHandler(this, &MainMenuLeftUICtr::CallBackTask), false);
    QEventSingleton::Instance().AddEvent(QEventName::GuideEnd, EventObjAction::Bind(this, &MainMenuLeftUICtr::OnGuideEnd));
    for (auto* dot : {imgTaskRedPoint.get(), imgWeaponPoint.get(), imgDrawPoint.get(), imgShiBeiPoint.get()})
        if (dot) QTool::DoImgRedPoint(dot, false);

    // From here on come the story lines that the click handlers show while a building is still
    // locked.
    strDraw = Lines({"鲸背上的空中楼阁吸引住了少年的目光。", "少年使出梯云纵，腾空而起，十个呼吸后登上了楼阁。",
                     "楼阁的大门少年推不开。", "从窗户往里望，少年看到了满楼的经书和卷轴，这应该是座图书馆。"});
    strShop = Lines({"商店老板拦住了试图走入的少年。", "“我们这儿只做有缘人的生意。”老板弹了弹手中的一叠入场券，如是说道。"});
    strShiBei = Lines({"巨大的石碑高耸入云，古老但没有一丝裂纹。",
                       "少年仰着脖子绕到石碑正面，这石碑上赫然写着三个大字：“地三鲜”。",
                       "少年靠得更近，终于发现一行隶书小字：“拓印天下武学，封印之物方见天日。”"});
    strAnim = Lines({"少年向竹林深处望去，一座巨大的门楼屹立着，果然必须通过竹林才能到达。"});
    strWeapon = Lines({"神兵阁的门一直紧锁着，少年在门口坐等了三日后终于无奈离开。",
                       "这三日内，少年数了无数次，神兵阁门前的十八般兵器的雕塑只有十七座，没有剑。"});
    strTask = Lines({"少年每天都会经过这座桥。", "桥上的行人很多，不时会有人扔几个铜钱到水里。",
                     "“噗通，噗通。”每次铜钱落水时，少年总感觉水里有个影子在动。"});
    strBuou = Lines({"布偶商场的门一直紧锁着，少年在门口坐等了三日后终于无奈离开。"});
}

void MainMenuLeftUICtr::End() {
    QNetMng::Instance().RemoveEvent("GetTaskRes", NetHandler(this, &MainMenuLeftUICtr::CallBackTask));
    QEventSingleton::Instance().RemoveEvent(QEventName::GuideEnd, EventObjAction::Bind(this, &MainMenuLeftUICtr::OnGuideEnd));
}

// Locks and dots are both worked out anew from the player data on each call, so nothing has to
// track what changed since the last refresh.
void MainMenuLeftUICtr::UpdatePanel() {
    UpdateModelState();
    Show(imgTaskRedPoint.get(), HaveTask());
    Show(imgWeaponPoint.get(), HaveWeapon());
    Show(imgDrawPoint.get(), HaveDraw());
    Show(imgShiBeiPoint.get(), HaveShiBei());
}

bool MainMenuLeftUICtr::HaveInfo() { return HaveTask() || HaveShiBei() || HaveWeapon() || HaveDraw(); }

// Owning the item that opens the building is part of the condition, so a waiting task shows no dot
// on a building that UpdateModelState keeps locked. The weapon and ShiBei checks below follow the
// same pattern.
bool MainMenuLeftUICtr::HaveTask() {
    auto& p = GamePlayerMng::Instance();
    return p.GetTaskStates() && p.HaveGood(kHetongShop);
}
bool MainMenuLeftUICtr::HaveWeapon() {
    return HomeHooks().WeaponCanUpgrade() && GamePlayerMng::Instance().HaveGood(kObliShop);
}
// No lock test is needed here, since UpdateModelState opens this building unconditionally.
bool MainMenuLeftUICtr::HaveDraw() { return GamePlayerMng::Instance().GetGoodNum(kHeroReelId) > 0; }
bool MainMenuLeftUICtr::HaveShiBei() {
    return HomeHooks().ShiBeiHaveInfo() && HomeHooks().GuideIsOpenedGameSys(static_cast<int>(eTplType::Tutorial_ShiBei1));
}

// Each rule here must agree with the matching Have check above, or a dot could appear on a
// building whose click only brings up a dialog.
void MainMenuLeftUICtr::UpdateModelState() {
    auto& p = GamePlayerMng::Instance();
    OpenOrCloseModel(BuildingType::Draw, true);
    OpenOrCloseModel(BuildingType::Shop, p.HaveGood(kShenmiShop));
    OpenOrCloseModel(BuildingType::ShiBei, HomeHooks().GuideIsOpenedGameSys(static_cast<int>(eTplType::Tutorial_ShiBei1)));
    OpenOrCloseModel(BuildingType::Robot, p.IsDailyOpen());
    OpenOrCloseModel(BuildingType::Weapon, p.HaveGood(kObliShop));
    OpenOrCloseModel(BuildingType::Task, p.HaveGood(kHetongShop));
}

// Records the lock for the click handlers and sets the look in one go, so what the player sees and
// what a click does cannot drift apart.
void MainMenuLeftUICtr::OpenOrCloseModel(BuildingType key, bool open) {
    dicLock[key] = open;
    SetEntryLook(static_cast<int>(key), open);
}

// A key never passed to OpenOrCloseModel counts as locked, which is also the state of every
// building before the first UpdatePanel.
bool MainMenuLeftUICtr::IsOpen(BuildingType key) const {
    auto it = dicLock.find(key);
    return it != dicLock.end() && it->second;
}

void MainMenuLeftUICtr::BtnDrawClick() {
    if (IsOpen(BuildingType::Draw)) HomeHooks().EnterDraw();
    else Dialog(strDraw);
}

void MainMenuLeftUICtr::BtnShopClick() {
    if (!IsOpen(BuildingType::Shop)) return Dialog(strShop);
    // When the tutorial call returns false the shop does not open here. OnGuideEnd opens it once
    // the last tutorial step is reported. The task building works the same way.
    if (HomeHooks().GuideTriggerTutorial(static_cast<int>(eTplType::Tutorial_Shop))) HomeHooks().OpenShop();
}

void MainMenuLeftUICtr::BtnShiBeiClick() {
    if (IsOpen(BuildingType::ShiBei)) HomeHooks().OpenShiBei();
    else Dialog(strShiBei);
}

void MainMenuLeftUICtr::BtnAnimClick() {
    if (IsOpen(BuildingType::Robot)) HomeHooks().OpenChallengeSelect(1, false, 0);
    else Dialog(strAnim);
}

void MainMenuLeftUICtr::BtnWeaponClick() {
    if (!IsOpen(BuildingType::Weapon)) return Dialog(strWeapon);
    // Unlike the shop and the task building, the result is not used: the weapon screen opens
    // whether or not a tutorial starts.
    HomeHooks().GuideTriggerTutorial(static_cast<int>(eTplType::Tutorial_Weapon));
    HomeHooks().OpenWeapon();
}

void MainMenuLeftUICtr::BtnTaskClick() {
    if (!IsOpen(BuildingType::Task)) return Dialog(strTask);
    if (HomeHooks().GuideTriggerTutorial(static_cast<int>(eTplType::Tutorial_Task))) HomeHooks().OpenTask();
}

void MainMenuLeftUICtr::BtnDollClick() { HomeHooks().OpenDollShop(); }

// Second half of the shop and task clicks: it opens the screen only for the last step of its own
// tutorial. With three rows, {Tutorial_Shop, 2} does nothing and {Tutorial_Shop, 3} opens the
// shop.
void MainMenuLeftUICtr::OnGuideEnd(const std::any& arg) {
    int kind = 0, step = 0;
    if (!GuidePair(arg, kind, step)) return;
    if (kind == static_cast<int>(eTplType::Tutorial_Shop) && step == StepCount(eTplType::Tutorial_Shop))
        HomeHooks().OpenShop();
    else if (kind == static_cast<int>(eTplType::Tutorial_Task) && step == StepCount(eTplType::Tutorial_Task))
        HomeHooks().OpenTask();
}

void MainMenuLeftUICtr::CallBackTask(const nlohmann::ordered_json& reply) {
    // A reply that arrives while the page is hidden is dropped whole, so the player data is not
    // updated from it either.
    if (!gameObject()->activeInHierarchy()) return;
    const auto it = reply.is_object() ? reply.find("TaskModel") : reply.end();
    if (it == reply.end()) return;
    // Reading into a fresh record keeps the player's current tasks untouched when the reply turns
    // out to be unreadable.
    auto task = std::make_shared<JsonTaskModel>();
    if (!Json::ReadRecord(*it, *task)) return;
    GamePlayerMng::Instance().UpdateTaskInfo(task);
    Show(imgTaskRedPoint.get(), HaveTask());
}

// ---------------------------------------------------------------- run areas

namespace {
// One run area. The id is the dreamland id used by the player data and the templates, and also the
// entry key in the base class.
struct AreaEntry {
    int id;
    const char* child;  // button, plate and label share it
    const char* name;
};
constexpr AreaEntry kAreas[] = {{1, "shaolin", "少林寺"}, {2, "huashan", "华山"},      {3, "damo", "大漠"},
                                {4, "shandong", "古墓"},  {5, "binghuodao", "赤寒岛"}, {6, "zhulin", "竹林"}};
}  // namespace

void MainMenuRightUICtr::Init() {
    MainMenuTwoCommon::Init();
    for (const AreaEntry& a : kAreas) {
        const std::string c = a.child;
        const int id = a.id;
        // The id is captured by value, as the loop variable is gone by the time of a click.
        QButton* btn = InitQBtnHaveSound(c, [this, id] {
            // For area 1, clicks are swallowed while the one-second reveal started by OnGuideEnd
            // is still running, so the player cannot get ahead of the guide.
            if (id == 1 && twColor.IsActive()) return;
            DreamlandClick(id);
        });
        Engine::Text* tex = GetTex("tex" + c);
        AddInfo(id, btn, GetImg("img" + c), tex, FigureUnder(btn));
        points_[id] = Engine::Ref<Engine::Image>(GetImg("img" + c + "RedPoint"));
        dailies_[id] = Engine::Ref<Engine::Image>(GetImg("img" + c + "Daily"));
        if (tex) tex->SetText(I18n::GetText(a.name));
    }
    QEventSingleton::Instance().AddEvent(QEventName::GuideEnd, EventObjAction::Bind(this, &MainMenuRightUICtr::OnGuideEnd));
    for (auto& [id, dot] : points_)
        if (dot) QTool::DoImgRedPoint(dot.get(), false);
    strNoLock = Lines({"少年的眼神越过[幻境名]向后望去，他什么也看不清。", " 少年也许有些好高骛远。",
                       "少年当下最重要的事，应该是通关[幻境名]。", "少年反复尝试的耐心值得鼓励。",
                       "少年终于发现这么做是徒劳的，于是他回到了[幻境名]。",
                       "是的，水滴石穿，也许少年有一天能发现什么。加油吧，少年！"});
    strNoOpen = I18n::GetText(" 少年向下一个目的地走去，一条横幅拦住了他，上面龙飞凤舞地写着：“施工中”。");
}

void MainMenuRightUICtr::End() {
    QEventSingleton::Instance().RemoveEvent(QEventName::GuideEnd, EventObjAction::Bind(this, &MainMenuRightUICtr::OnGuideEnd));
}

// Gives null for an unknown id as well as for an area without a dot image; Show accepts either.
Engine::Image* MainMenuRightUICtr::GetDreamImgRedPoint(int id) const {
    auto it = points_.find(id);
    return it == points_.end() ? nullptr : it->second.get();
}
Engine::Image* MainMenuRightUICtr::getDreamImgDaily(int id) const {
    auto it = dailies_.find(id);
    return it == dailies_.end() ? nullptr : it->second.get();
}

// With false, every area gets the locked look regardless of progress. With true, each area follows
// its own open state.
void MainMenuRightUICtr::OpenOrHide(bool value) {
    auto& p = GamePlayerMng::Instance();
    for (const AreaEntry& a : kAreas) SetEntryLook(a.id, p.GetIsOpenDream(a.id) && value);
}

// The normal looks are set first and then overridden during the guide's run-areas step, when all
// areas look locked. Plate and name of area 1 come back in OnGuideEnd when that step ends.
void MainMenuRightUICtr::UpdatePanel() {
    OpenOrHide(true);
    const bool guiding = HomeHooks().GuideGuiding(kGuideMainMenuIndex, static_cast<int>(eTplType::Tutorial));
    if (guiding) OpenOrHide(false);
    if (auto* bg = GetInfoBg(1)) bg->SetEnabled(!guiding);
    if (auto* name = GetInfoName(1)) name->SetEnabled(!guiding);
}

bool MainMenuRightUICtr::dreamHaveById(int id) {
    return HomeHooks().DreamlandEventHaveInfo(id) || HomeHooks().DreamlandProgressHaveInfo(id);
}

// A saved run limits the dot to its own area: with dreamlandId 3 stored, areas 1 and 2 return
// false at once and only area 3 goes on to the event and progress checks. A saved object without
// an integer id reads as 0 and matches no area. With no saved run, each area is judged by itself.
bool MainMenuRightUICtr::DreamHave(const nlohmann::ordered_json* saved, int id) {
    if (saved && saved->is_object()) {
        const auto it = saved->find("dreamlandId");
        const int stored = it != saved->end() && it->is_number_integer() ? it->get<int>() : 0;
        if (stored != id) return false;
    }
    return dreamHaveById(id);
}

bool MainMenuRightUICtr::HaveInfo() {
    auto saved = GamePlayerMng::Instance().GetDreamlandMap(1);
    for (int id = 1; id <= 5; ++id)
        if (DreamHave(saved.get(), id)) return true;
    return false;
}

// Everything is switched off before the game type test, so leaving early for the Version type also
// clears dots from an earlier refresh.
void MainMenuRightUICtr::UpdateDreamlandEventState() {
    for (const AreaEntry& a : kAreas) {
        Show(GetDreamImgRedPoint(a.id), false);
        Show(getDreamImgDaily(a.id), false);
    }
    if (QApp::IsGameType(eGameType::Version)) return;
    auto saved = GamePlayerMng::Instance().GetDreamlandMap(1);
    for (const AreaEntry& a : kAreas) Show(GetDreamImgRedPoint(a.id), DreamHave(saved.get(), a.id));
}

void MainMenuRightUICtr::DreamlandClick(int id) {
    if (GamePlayerMng::Instance().GetIsOpenDream(id)) OpenClick(id);
    else NoOpenClick(id);
}

// Without a saved run the click goes to mode selection. With one, the player must first settle
// that run, so the popup names the stored area, not the one just clicked.
void MainMenuRightUICtr::OpenClick(int id) {
    auto saved = GamePlayerMng::Instance().GetDreamlandMap(1);
    if (!saved) {
        HomeHooks().OpenNormalModeSelect(id, false);
        return;
    }
    int stored = 0;
    if (saved->is_object())
        if (auto it = saved->find("dreamlandId"); it != saved->end() && it->is_number_integer()) stored = it->get<int>();
    const std::string text = QLangeage::GetStr(QLangeage::Dream_ContineTitle) + "(" + AreaName(stored) + ")";
    // The application root is looked up when the button is pressed, not now; if there is none, the
    // press does nothing.
    auto resume = [] {
        if (auto* root = Engine::FindObjectOfType<QApp>()) root->EnterScene(eSceneType::Dream, nullptr);
    };
    // Until guide progress reaches 4 the popup offers only to continue. After that a second button
    // ends the saved run and notes the clicked area as the wanted one.
    if (HomeHooks().GuideGetCurProgress() < 4) {
        CommonSureUICtr::ShowInfo(text, QLangeage::GetStr(QLangeage::Dream_Continu), resume);
        return;
    }
    CommonSureUICtr::ShowInfo(text, QLangeage::GetStr(QLangeage::Dream_Continu), resume, true,
                              QLangeage::GetStr(QLangeage::Dream_End), [id] {
                                  DreamMapMng::Instance().EndDreamGame(false, false, 1);
                                  DreamMapMng::Instance().SetWantDreamId(id);
                              });
}

void MainMenuRightUICtr::NoOpenClick(int id) {
    auto& p = GamePlayerMng::Instance();
    const int m = p.GetMaxDreamlandId();
    // An area beyond the highest id, when that highest one is already open, cannot be unlocked by
    // playing on, so the under-construction line is shown instead of a hint.
    if (id > m && p.GetIsOpenDream(m)) {
        Dialog({strNoOpen});
        return;
    }
    if (strNoLock.empty()) return;
    // Repeated clicks walk through the six lines and then stay on the last: indexes 0 to 5, then 5
    // again. The index is shared by all locked areas.
    std::string line = strNoLock[static_cast<size_t>(curIndex)];
    ++curIndex;
    if (curIndex >= static_cast<int>(strNoLock.size())) curIndex = static_cast<int>(strNoLock.size()) - 1;
    // The placeholder goes through the same translation as the lines, so both have to be
    // translated consistently for the search to hit.
    const std::string placeholder = I18n::GetText("[幻境名]");
    // An empty placeholder must be kept out: find would match it at every position without moving
    // on, and the loop below would not end.
    if (!placeholder.empty() && line.find(placeholder) != std::string::npos) {
        const std::string name = QExtend::ChangeStrColor(AreaName(p.GetDreamlandMaxOpenId()), "#59E800FF");
        std::string out;
        size_t at = 0;
        // The search resumes after each replaced placeholder, so the inserted name is never
        // scanned again. For "a[P]b" with placeholder "[P]", the hit is at 1, out becomes "a" plus
        // the name, at becomes 4, and the tail "b" follows after the loop.
        for (size_t hit; (hit = line.find(placeholder, at)) != std::string::npos; at = hit + placeholder.size())
            out += line.substr(at, hit - at) + name;
        out += line.substr(at);
        line = out;
    }
    Dialog({line});
}

// Reveals area 1 after the guide's run-areas step: the button's HaveColor value rises from 0 to 1
// over a second, and a timer of equal length then restores plate, name and dot and moves the guide
// on.
void MainMenuRightUICtr::OnGuideEnd(const std::any& arg) {
    int kind = 0, step = 0;
    if (!GuidePair(arg, kind, step) || kind != static_cast<int>(eTplType::Tutorial) || step != kGuideMainMenuIndex) return;
    QButton* btn = GetInfoBtn(1);
    if (btn) {
        Engine::Ref<QButton> ref(btn);
        Engine::Tweens::To([] { return 0.0f; }, [ref](float v) {
            if (ref) ref->HaveColor(v);
        }, 1.0f, 1.0f, btn).SetEase(Engine::Ease::Linear);
    }
    // The page may be gone before the second is over, so the timer holds a Ref and tests it
    // instead of using this.
    Engine::Ref<MainMenuRightUICtr> self(this);
    twColor = QTool::WaitTime(1.0f, [self] {
        if (!self) return;
        // Cleared before the guide moves on, because the click handler of area 1 ignores clicks as
        // long as this timer is active.
        self->twColor = {};
        if (auto* bg = self->GetInfoBg(1)) bg->SetEnabled(true);
        if (auto* name = self->GetInfoName(1)) name->SetEnabled(true);
        if (auto* dot = self->GetDreamImgRedPoint(1)) dot->gameObject()->SetActive(true);
        HomeHooks().GuideNextMainGuide();
    });
}

// ---------------------------------------------------------------- secret realms

namespace {
// One secret realm: its entry key, the shared child name, and the text key of its label.
struct PlaceEntry {
    int key;
    const char* child;
    const char* name;
};
// Registered in this order.
constexpr PlaceEntry kPlaces[] = {{7, "yulin", "幽影雨林"},    {8, "caoyuan", "漠北草原"}, {12, "dianfeng", "巅峰秘境"},
                                  {9, "taohuadao", "桃花岛"}, {10, "conquest", "讨伐秘境"}, {11, "xihu", "西湖"}};
}  // namespace

void MainMenuMijingUICtr::Init() {
    MainMenuTwoCommon::Init();
    for (const PlaceEntry& e : kPlaces) {
        const std::string c = e.child;
        std::function<void()> click;
        switch (e.key) {
            case kYuLin: click = [this] { BtnYulinClick(); }; break;
            case kCaoYuan: click = [this] { BtnCaoyuanClick(); }; break;
            case kConquest: click = [this] { BtnConquestClick(); }; break;
            case kDianFeng: click = [this] { BtnDianfengClick(); }; break;
            // Places without a screen of their own get an empty click. IsPlaceOpen also returns
            // false for them, so they keep the locked look.
            default: click = [] {}; break;
        }
        QButton* btn = InitQBtnHaveSound(c, std::move(click));
        Engine::Text* tex = GetTex("tex" + c);
        AddInfo(e.key, btn, GetImg("img" + c), tex, FigureUnder(btn));
        points_[e.key] = Engine::Ref<Engine::Image>(GetImg("img" + c + "RedPoint"));
        if (tex) tex->SetText(I18n::GetText(e.name));
    }
    for (auto& [key, dot] : points_)
        if (dot) QTool::DoImgRedPoint(dot.get(), false);
    for (auto& [key, dot] : points_) Show(dot.get(), false);
}

// Returns the first area whose time limit has not passed, or 0 if there is none. The limit itself
// still counts as open: LimitTime 1000 at now 1000 passes, at 1001 it does not. If several are
// running, only the first in container order is reported.
int MainMenuMijingUICtr::CurrentLimitedArea() {
    const auto& m = GamePlayerMng::Instance().model();
    if (!m) return 0;
    const std::int64_t now = QApp::GetNowTimeLong();
    for (const auto& [id, record] : m->Dreamlands)
        if (record && record->LimitTime >= now) return id;
    return 0;
}

bool MainMenuMijingUICtr::IsPlaceOpen(int key) {
    switch (key) {
        case kYuLin:
        case kCaoYuan: return CurrentLimitedArea() == key;
        case kConquest: return GamePlayerMng::Instance().IsConquestOpen();
        case kDianFeng: return true;
        default: return false;
    }
}

void MainMenuMijingUICtr::OpenOrHide() {
    // Walks the keys as one unbroken range, so a new place must have a key between these two ends
    // to get its look set.
    for (int key = kYuLin; key <= kDianFeng; ++key) SetEntryLook(key, IsPlaceOpen(key));
}

void MainMenuMijingUICtr::LimitedClick(int key, const char* toast) {
    // The limit is checked again at the click, since it may have run out after the look was last
    // set.
    if (CurrentLimitedArea() == key) HomeHooks().OpenChallengeSelect(1, false, 3);
    else QMoveInfoMng::Instance().ShowInfo(I18n::GetText(toast));
}

void MainMenuMijingUICtr::BtnYulinClick() { LimitedClick(kYuLin, "幽影雨林尚未开启"); }
void MainMenuMijingUICtr::BtnCaoyuanClick() { LimitedClick(kCaoYuan, "漠北草原尚未开启"); }

void MainMenuMijingUICtr::BtnConquestClick() {
    if (GamePlayerMng::Instance().IsConquestOpen()) HomeHooks().OpenConquestSelect();
    else QMoveInfoMng::Instance().ShowInfo(I18n::GetText("通关任意幻境地狱难度即可开启"));
}

void MainMenuMijingUICtr::BtnDianfengClick() { HomeHooks().OpenPeakSelect(); }

}  // namespace Velmora
