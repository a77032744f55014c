#pragma once
// The card face wherever a card is shown (cost, type and name lines, quality and awakening marks, art,
// number badges, level marks), the battle widget of a hand card over it (drag state, drag placement,
// deferred completions, playable glow, frost, burn) and the pool the battle screen takes them from.
// Other screens use `CardUICtr` on an instance of the template "Card" (dreamandgame prefab bundle):
// Init once, ShowInfo(card, side or null), SetClickInfo for a click of their own, Exit when done.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "display/BattleCardInfoUICtr.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/ui/Events.h"
#include "player/JsonCardModel.h"
#include "templates/CardEnums.h"

namespace Engine {
class Image;
class Text;
class Outline;
class Sprite;
class RectTransform;
}  // namespace Engine

namespace Velmora {

class BattleActorCtr;

// "#RRGGBBAA" (or "#RRGGBB") as a colour; white for anything else.
Engine::Color CardHexColor(std::string_view hex);

// One number badge on a card face.
class CardRightItemUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgInfo;
    Engine::Ref<Engine::Text> texNum;
    Engine::Ref<Engine::Outline> outline;
    void Init();
    void ShowInfo(eCardRightType type, const std::vector<int>& nums, bool getCard);
    void HideInfo();
};

class CardUICtr : public QUIBase {
public:
    static constexpr float NomralScale = 0.7f;
    // Name of the widget's template in the dreamandgame prefab bundle.
    static constexpr const char* kTemplate = "Card";

    std::shared_ptr<JsonCardModel> card;
    BattleActorCtr* actor = nullptr;
    std::function<void(CardUICtr*)> delClick;

    Engine::Ref<Engine::Image> imgPrice, imgTop, imgBottom, imgStar1, imgStar2, imgStar3, imgInfo, imgBg;
    Engine::Ref<Engine::Text> texPrice, texType, texName;
    Engine::Ref<Engine::Outline> outLine;
    std::vector<Engine::Ref<Engine::Image>> imgAwakens;
    Engine::Ref<Engine::GameObject> awakenEffectAnim, imgHaveParent;
    Engine::Ref<Engine::Transform> traSpine, position_genre;
    Engine::Ref<Engine::RectTransform> rightParent;
    std::vector<Engine::Ref<CardRightItemUICtr>> rightItemList;
    std::vector<Engine::Ref<Engine::GameObject>> imgHaveLvs;
    bool noGetCard = false;

    JsonCardModel* Card() const { return card.get(); }
    BattleActorCtr* Actor() const { return actor; }

    virtual void Init();
    virtual void Exit();
    virtual void ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side);
    virtual void UpdateUIInfo() {}
    virtual void UpdateLeftInfo();
    virtual int UpdateUse();
    void UpdateType(const JsonCardModel& c);
    void UpdateQuaStar(int quality, int star);
    void UpdateGuang(std::shared_ptr<Engine::Sprite> top, std::shared_ptr<Engine::Sprite> bottom);
    void UpdateCardBg(std::shared_ptr<Engine::Sprite> art, std::shared_ptr<Engine::Sprite> bg);
    void UpdateGenre();
    void UpdateHaveLvImg();
    void showHaveLvCount(int count);
    void SetPriceColor(std::string_view hex);
    void SetClickInfo(std::function<void(CardUICtr*)> click) { delClick = std::move(click); }
    void SetNoNoGetCard(bool owned) { noGetCard = owned; }
    void HideInfo();
    Engine::Image* GetStarImage(int index) const;
    void BtnClick();
    // Whether the cost is paid in Mp: QiZong cards, and neutral cards in a run whose faction pays in Mp.
    static bool UsesMp(const JsonCardModel& c);

    // What a click without an action of its own opens (the card detail panel); nothing by default.
    static std::function<void(CardUICtr*)>& OpenDetail();

protected:
    Engine::ObjectTemplate badgeTpl_;
    bool inited_ = false;
};

class BattleCardUICtr : public CardUICtr,
                        public IBattleCardUI,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::IDragHandler {
public:
    using Completion = std::function<void(BattleCardUICtr*, bool, bool)>;
    // 0 inert, 1 click, 2 drag.
    int clickState = 1;
    std::function<void(BattleCardUICtr*)> onSelect, onDisselect;
    Engine::Ref<Engine::Image> imgColorNormal, imgIce, imgBorder;
    Engine::Vector3 startTouchPos{}, startPosition{};
    Engine::PointerEventData _eventData;
    bool haveEventData = false;
    struct Deferred {
        Completion action;
        bool a = false, b = false;
    };
    std::deque<Deferred> queFinshInfo;
    // Upgrade flashes played (the effect figure is not built; tests read it).
    int upgradeFlashes = 0;
    // The running burn, if any.
    Engine::Tween burnTween;

    ~BattleCardUICtr() override;
    void Init() override;
    void Exit() override;
    void ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side) override;
    void UpdateUIInfo() override;
    void UpdateLeftInfo() override;
    int UpdateUse() override;

    void SetDragInfo(int state) { clickState = state; }
    void SetGameName(int index);
    void SetGameName();
    void SetMoveFinsh(Completion action, bool a, bool b) { queFinshInfo.push_back({std::move(action), a, b}); }
    void MoveFinsh();
    void setStartTouchPosition(Engine::Vector2 screen);
    void setDraggedPositionBeforePlayCard(Engine::Vector2 screen);
    void SetDraggedPosition(Engine::Vector2 screen);
    void PlayFailUpdate();
    void IceShowInfo(bool on);
    void BornCard(std::function<void(BattleCardUICtr*)> finish);
    void UpdateAllCardUI(bool haveAllCard);
    void HaveColor(bool have);
    void DealPriceColor(int extra);
    bool CanPlay() const;
    void SetOtherInfo(bool show);
    void DoUpgradeAnim() { ++upgradeFlashes; }
    void ClearInfo();
    bool Frozen() const;

    // ---- the card record's notices ----
    void UpdateAllType(bool isAllType) override { UpdateAllCardUI(isAllType); }
    void UpdateCost() override;
    void ShowFrost(bool show) override { IceShowInfo(show); }
    void PlayPlayAnim() override;
    void PlayUpgradeAnim() override { DoUpgradeAnim(); }
    void UpdateLevel() override;

    // ---- pointer ----
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerEnter(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData&) override {}

    // Screen height of the top of the hand's touch zone (set by the hand).
    static float& POSITION_CARDOUTUP();
    // The press preview (opened 0.1 s after a press); set by the hand.
    static std::function<void(BattleCardUICtr*)>& PreviewShow();
    static std::function<void()>& PreviewClose();
    // Whether the guide's current step is the drag-a-card step (pointer enter selects nothing then).
    static std::function<bool()>& GuideDragStep();

private:
    bool WorldPoint(Engine::Vector2 screen, Engine::Vector3& world) const;
};

// The preview of a pressed hand card: opens 0.1 s after the request (at once while open, refilled), closes
// 0.1 s after a close request; a close before the opening cancels it. The popup is the card detail panel in
// its own template, opened without mask and letting the pointer through to the hand; it is shown through
// `Open` / `Hide` (the client sets them to `OpenPopupPanel` / `ClosePopupPanel`).
class BattleCardInfoShowUICtr : public BattleCardInfoUICtr {
public:
    static constexpr const char* kPanelName = "BattleCardInfoShowUICtr";
    // The card's flight into the panel, faster than the detail panel's (0.3 s, 0.3 s, 0.4 s).
    float scrollWaitTime = 0.2f, cardDoMoveTimer = 0.3f, moveTimer = 0.3f;
    // Hides the panel's own card and shows it again 0.1 s later.
    void CardUIMoveAnim();
    static void OpenPopupPanel(CardUICtr* widget, int showNext, bool have);
    static void ClosePopupPanel();
    static constexpr float delayDisplayOpenTime = 0.1f;
    static constexpr float delayDisplayCloseTime = 0.1f;
    static bool isDisplay;
    static int openings;  // how often the popup was filled (tests read it)
    static void ShowInfo(CardUICtr* widget, int showNext, bool have);
    static void close();
    static void Reset();
    static std::function<void(CardUICtr*, int, bool)>& Open();
    static std::function<void()>& Hide();

private:
    static void show();
    static void _openNow();
    static void _closeNow();
    static Engine::Ref<CardUICtr> _UICard;
    static int _ShowNext;
    static bool _Have;
    static int _delayOpen, _delayClose;
};

// The first held pointer (a touch, or the mouse's left button): its screen position.
bool HeldPointer(Engine::Vector2& screen);

class BattleCardUIPool : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<BattleCardUICtr>> listNow, listRemove;
    void Init();
    BattleCardUICtr* SpawnCard();
    void InitOneCard();
    void DisSpawnCard(BattleCardUICtr* widget);
    bool inited() const { return inited_; }
    int created = 0;

private:
    Engine::ObjectTemplate tpl_;
    bool inited_ = false;
};

}  // namespace Velmora
