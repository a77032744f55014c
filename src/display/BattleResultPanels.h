#pragma once
// The popups after a run battle: the win panel (rewards, victory animation, confirm), the loss panel
// (defeat sentence, the ways out) and the keep-and-retry panel of a lost normal run. What they change in
// the run is BattleWinFlow / BattleLossFlow (run folder); these classes show it and take the presses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "core/QUIPanel.h"
#include "engine/Routine.h"
#include "run/BattleResultFlow.h"
#include "run/DreamMapMng.h"

namespace Velmora {

class CardModel;
class MapItemData;
class MapSelectItemUICtr;
class MapEventSelectData;
class QTexsCtr;
struct CacheMapEquip;

// What the result panels ask of folders they cannot reach.
struct ResultPanelServices {
    VELMORA_HOOKS_OF(ResultPanelServices, "ResultPanelHooks", display);
    // The help centre (QSDKManager.ShowFAQ).
    VELMORA_HOOK(login, ShowFAQ, std::function<void()>);
    // The not-enough-energy popup of the current run; success runs when energy was bought.
    VELMORA_HOOK(commerce, OpenApShortage, std::function<void(std::function<void()> success)>);
    // A won teaching battle goes back to the tutorial (TutorialLevelMng.BattlingFinsh).
    VELMORA_HOOK(guide, TutorialBattlingFinsh, std::function<void()>);
};
ResultPanelServices& ResultPanelHooks();
void ResetResultPanelServices();

class MapBattleWinUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "MapBattleWinUICtr";

    Engine::Ref<Engine::Image> imgAnim;
    Engine::Ref<Engine::Button> btnSure;
    Engine::Ref<Engine::Text> texGold, texExp, texDesc;
    Engine::Ref<Engine::GameObject> goBg, goPeople, goItem1, goItem2;
    Engine::RoutineHandle cor;
    std::vector<std::shared_ptr<Engine::Sprite>> anims;
    Engine::Ref<QTexsCtr> ctr;
    bool isNormal = true;
    bool animing = false;
    std::shared_ptr<BattleWinFlow> flow = std::make_shared<BattleWinFlow>();

    // Opens the popup (flag CloseUpdate) for the node; none when the panel cannot be made.
    static MapBattleWinUICtr* OpInfo(std::shared_ptr<MapItemData> node, bool normal);
    void Init() override;
    void SetInfo(std::shared_ptr<MapItemData> node, bool normal);
    void BtnSureClick();
    void TutorialLevel();
    // Shows or hides the target, sets its scale and returns: to `end` in 3 x timer (out-cubic), a pause
    // of timer, back to 1 in timer (in-cubic).
    Engine::Sequence GoAnim(Engine::GameObject* target, float start, float end, float timer, bool show);

private:
    void InitAnim();
    Engine::Routine IeAnim();
};

class MapBattleLoserUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "MapBattleLoserUICtr";

    Engine::Ref<Engine::Text> texDesc, texTwo;
    std::vector<Engine::Ref<Engine::Graphic>> info;
    Engine::Ref<Engine::Button> btnOne, btnTwo, btnThree, btnBackPeak;
    BattleLossFlow flow;

    static MapBattleLoserUICtr* Open(std::shared_ptr<MapItemData> node);
    void Init() override;
    void Enter(const PanelArgs& args) override;
    void BtnSureClick();
    void BtnThreeClick();
    void BtnOneClick();
    void btnBackPeakClick();
};

class LoserSelectUICtr : public QUIPanel {
public:
    static constexpr const char* kPanelName = "LoserSelectUICtr";

    Engine::Ref<Engine::Text> texDesc, texAp;
    Engine::Ref<Engine::GameObject> goImg, goInfo, go52, go53, goOtherBtn;
    Engine::Ref<Engine::Image> imgAnim, imgUp, imgMaskBg;
    std::vector<Engine::Ref<MapSelectItemUICtr>> selectInfos;
    std::vector<std::shared_ptr<MapEventSelectData>> allInfo;
    LoserRetry yes;
    std::function<void()> no;
    bool isOther = false;
    int needAp = 0;
    std::shared_ptr<CardModel> selectCard;
    std::shared_ptr<CacheMapEquip> selectEquip;
    int selectGold = -1;

    static LoserSelectUICtr* Open(LoserRetry yes, std::function<void()> no);
    // The gold offered in row 3, from the run's opened counts.
    static int GetGold();
    void Init() override;
    void OpenInfo(LoserRetry yes, std::function<void()> no);
    void UpdateEventState();
    void UpdateEventInfo();
    void UpdateBottomInfo();
    void Btn1Click();
    void SelectBuff(const MapEventSelectData& option);
    void SaveFinish(std::shared_ptr<CardModel> card, std::shared_ptr<CacheMapEquip> equip, int gold);
    void BtnAgainClick();
    void RealAgain();
    void BtnExitClick();
};

// The component types of the result panels' templates.
void RegisterResultPanelComponents();

}  // namespace Velmora
