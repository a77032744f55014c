#pragma once
// The home screen of the Game scene: the top bar (name, head, VIP, action points with their recovery
// countdown, currencies), the feature buttons with their red dots, and three pages on one base, the
// buildings, the run areas and the secret realms, switched by three tabs.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "engine/Routine.h"

namespace Engine {
class SkeletonGraphic;
}

namespace Velmora {

class QButton;
class JsonApModel;

enum class MainMenuState : int { Shijing = 0, Velmora = 1, Mijing = 2 };

// The base of the three pages: per entry key its button, plate, label and animated figure, and the
// canvas groups that fade the whole page.
class MainMenuTwoCommon : public QUIBase {
public:
    std::map<int, Engine::Ref<QButton>> dicBtn;
    std::map<int, Engine::Ref<Engine::Image>> dicBg;
    std::map<int, Engine::Ref<Engine::Text>> dicName;
    std::map<int, Engine::Ref<Engine::SkeletonGraphic>> dicAnim;
    std::vector<Engine::Ref<Engine::CanvasGroup>> listInfo;

    virtual void Init();
    virtual void End() {}
    virtual void UpdatePanel() {}

    void AddInfo(int key, QButton* btn, Engine::Image* bg, Engine::Text* name, Engine::SkeletonGraphic* fig);
    QButton* GetInfoBtn(int key) const;
    QButton* GetBtn(int key) const { return GetInfoBtn(key); }
    Engine::Image* GetInfoBg(int key) const;
    Engine::Text* GetInfoName(int key) const;
    Engine::SkeletonGraphic* GetInfoAnim(int key) const;
    void ShowOrHide(bool show);
    void ShowDream(bool show, bool now, std::function<void()> finished = nullptr);

protected:
    // The open or locked look of an entry: figure, button colour, plate and label.
    void SetEntryLook(int key, bool open);
    // The first skeletal figure under a button, or null.
    static Engine::SkeletonGraphic* FigureUnder(Engine::Component* btn);
};

// The buildings page.
enum class BuildingType : int { Default = 0, Draw = 1, Shop = 2, ShiBei = 3, Robot = 4, Weapon = 5, Task = 6, Doll = 7 };

class MainMenuLeftUICtr : public MainMenuTwoCommon {
public:
    std::map<BuildingType, bool> dicLock;
    Engine::Ref<Engine::Image> imgTaskRedPoint, imgWeaponPoint, imgDrawPoint, imgShiBeiPoint;
    std::vector<std::string> strDraw, strShop, strShiBei, strAnim, strWeapon, strTask, strBuou;

    void Init() override;
    void End() override;
    void UpdatePanel() override;

    static bool HaveInfo();
    static bool HaveTask();
    static bool HaveWeapon();
    static bool HaveDraw();
    static bool HaveShiBei();

    void UpdateModelState();
    void OpenOrCloseModel(BuildingType key, bool open);
    bool IsOpen(BuildingType key) const;

    void BtnDrawClick();
    void BtnShopClick();
    void BtnShiBeiClick();
    void BtnAnimClick();
    void BtnWeaponClick();
    void BtnDollClick();
    void BtnTaskClick();
    void OnGuideEnd(const std::any& arg);
    void CallBackTask(const nlohmann::ordered_json& reply);
};

// The run-areas page.
class MainMenuRightUICtr : public MainMenuTwoCommon {
public:
    std::vector<std::string> strNoLock;
    int curIndex = 0;
    std::string strNoOpen;
    Engine::Tween twColor;

    void Init() override;
    void End() override;
    void UpdatePanel() override;

    void OpenOrHide(bool value);
    void UpdateDreamlandEventState();
    Engine::Image* GetDreamImgRedPoint(int id) const;
    Engine::Image* getDreamImgDaily(int id) const;
    // The red-dot rule of an area given the stored normal run's map half (null: none stored).
    static bool DreamHave(const nlohmann::ordered_json* saved, int id);
    static bool dreamHaveById(int id);
    static bool HaveInfo();

    void DreamlandClick(int id);
    void OpenClick(int id);
    void NoOpenClick(int id);
    void OnGuideEnd(const std::any& arg);

private:
    std::map<int, Engine::Ref<Engine::Image>> points_, dailies_;
};

// The secret-realm page.
class MainMenuMijingUICtr : public MainMenuTwoCommon {
public:
    static constexpr int kYuLin = 7, kCaoYuan = 8, kTaoHuaDao = 9, kConquest = 10, kXiHu = 11, kDianFeng = 12;

    void Init() override;
    void UpdatePanel() override { OpenOrHide(); }

    // The area id of the first current limited record (LimitTime not before now), or 0.
    static int CurrentLimitedArea();
    static bool IsPlaceOpen(int key);
    void OpenOrHide();

    void BtnYulinClick();
    void BtnCaoyuanClick();
    void BtnConquestClick();
    void BtnDianfengClick();

private:
    std::map<int, Engine::Ref<Engine::Image>> points_;
    void LimitedClick(int key, const char* toast);
};

class MainMenuUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::GameObject> goCommon, goUser;
    Engine::Ref<Engine::Text> texName, texVip, texAp, texApTime, texDiamond, texYuanbao;
    Engine::Ref<Engine::Button> btnHead, btnChange, btnVelmora, btnMijing;
    Engine::Ref<MainMenuLeftUICtr> left;
    Engine::Ref<MainMenuRightUICtr> right;
    Engine::Ref<MainMenuMijingUICtr> mijing;
    Engine::Ref<Engine::Button> btnHero, btnBag, btnArmy, btnEmail, btnAchieve, btnStore, btnEvent, btnCommunity,
        btnFirstTopUp, btnSecondTopUp, btnWalkthrough;
    Engine::Ref<Engine::Image> imgAchievePoint, imgEamilPoint, imgVipPoint, imgHeroPoint, imgChangePoint,
        imgVelmoraPoint, imgMijingPoint, imgStorePoint, communityRedDot;
    Engine::Ref<Engine::Image> imgBgInfo, eventGlow;
    MainMenuState preMenuState = MainMenuState::Shijing;
    Engine::RoutineHandle corAp;

    // The walkthrough page of the edition (a setting of the build configuration).
    static inline std::string walkthroughUrl;

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    void OnApplicationPause(bool paused) override;

    void ChangeState(MainMenuState state, bool now);
    bool IsLeft() const { return preMenuState == MainMenuState::Shijing; }
    void UpdateEmailState();
    void UpdateDreamlandEventState();
    void UpdateSysShow();
    void UpdateRedPoints();
    void UpdateTabPoints();
    void UpdateStorePoint();
    void DelUpdateAp();
    bool CheckIsMaxAp();
    void DelUpdateDiamond();
    void DelUpdateYuanbao();

    void BtnEventClick();
    void BtnSectClick();
    void BtnCommunityClick();
    void CallBackEvents(const nlohmann::ordered_json& reply);
    void CallBackAchieve(const nlohmann::ordered_json& reply);
    void CallBackVip(const nlohmann::ordered_json& reply);

    // ---- the rules, apart from the widgets ----
    // "X" and the count.
    static std::string ApCountText(int num);
    // Tens of minutes (any number of digits), minutes, ":", tens of seconds, seconds.
    static std::string ApTimeText(std::int64_t seconds);
    // The countdown's first remaining seconds (0: no countdown runs).
    static std::int64_t ApStartRemaining(const JsonApModel& ap, std::int64_t now);
    // A currency as shown: below 1 reads "0".
    static std::string CurrencyText(std::int64_t value);
    static bool StoreDotShown(std::int64_t adRedPointTime, std::int64_t zeroTime);

    MainMenuTwoCommon* Page(MainMenuState state) const;
    Engine::Button* Tab(MainMenuState state) const;

private:
    Engine::Routine IeAp();
    void SetApTime(const std::string& text, bool numberFont);
};

void RegisterHomeComponents();
// Opens the home screen as the Game scene's window.
void OpenHomeScreen();

}  // namespace Velmora
