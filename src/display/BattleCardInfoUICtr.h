#pragma once
// The card detail popup: one card large with its rule text and keyword explanations, the preview of its
// next level, its star-up progress and request, its seal / yin-yang state and request, the local
// yin-yang view, and one action for the page that opened it (train, forget, copy, keep...).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Hooks.h"
#include "core/QUIPanel.h"
#include "engine/Tween.h"
#include "engine/ui/Events.h"
#include "map/events/MapEventRun.h"

namespace Velmora {

class BattleActorCtr;
class BattleZhenFaCtr;
class CardUICtr;
enum class eBattleState : int;
class CardModel;
class ICardFace;
class JsonCardModel;
class QSpineNormalCtr;

// What the card views ask of folders they cannot reach.
struct CardViewServices {
    VELMORA_HOOKS_OF(CardViewServices, "CardViewHooks", display);
    // Whether the guide counts a card template as obtained (QGuideManager); a card not seen reads "未知武学".
    VELMORA_HOOK(guide, GuideHasCard, std::function<bool(int cardId)>);
    // The review panel of a card template (ScoreUICtr.OpenCard).
    VELMORA_HOOK(commerce, OpenCardScore, std::function<void(int cardId)>);
};
CardViewServices& CardViewHooks();
void ResetCardViewServices();

class BattleCardInfoUICtr : public QUIPanel, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kPanelName = "BattleCardInfoUICtr";
    static constexpr float kMaxTextHeight = 340.0f;
    static constexpr const char* kGreen = "#59E800FF";

    std::shared_ptr<JsonCardModel> card, nextCard;
    BattleActorCtr* actor = nullptr;
    BattleZhenFaCtr* zhenFa = nullptr;
    int showNextUpgradeInfo = 0;
    bool showUpgrade = false;
    int cardType = 0;
    bool haveCard = false;
    eMapCardPageType type = eMapCardPageType::None;
    std::function<void(std::shared_ptr<CardModel>, std::string)> delFinsh;
    int speicalId = 0;
    int nowCount = 0, maxCount = 0;
    int wantId = 0;
    std::function<void()> onCloseAction;
    // The preview is being held (btnNext pressed).
    bool showingNext = false;
    // The scrolls: full width, unroll time, the delay after a fill from a card record, the explanation's
    // delay, and the delay after a card flew in from a widget.
    float normalLength = 360.0f;
    float moveTimer = 0.4f;
    float waitTimer = 0.2f;
    float betwwnTimer = 0.2f;
    float scrollWaitTime = 0.3f;
    Engine::Ease easeType = Engine::Ease::OutCubic;
    std::optional<Engine::Tween> juanZhouQue1, juanZhouQue2, tw, roller1, roller2, se;
    Engine::Ref<Engine::RectTransform> rectInfoMask, rectInfoMask2, rectExploreMask, rectExploreMask2;
    // The upgrade flash on the card face, made on first need.
    QSpineNormalCtr* spineEffect = nullptr;

    ICardFace* uiCtr = nullptr;
    Engine::Ref<Engine::Text> texDesc, texExplore, texProgress, texUpgradeName, texExtra, texScroll;
    Engine::Ref<Engine::Image> img1, imgExplore, imgQua, imgHou;
    Engine::Ref<Engine::GameObject> goExplore, goUpgrade, goNew, goCard, lockContainer, yinyangContainer, scrollView;
    Engine::Ref<Engine::Slider> sliderProgress;
    Engine::Ref<Engine::Button> btnExtra, btnScore, btnNext, btnUpgrade;
    Engine::Ref<Engine::Button> btnSeal, btnUnseal, btnLock, btnYin, btnYang, btnYin2, btnYang2;

    // ---- openers ----
    static BattleCardInfoUICtr* ShowInfo(ICardFace* face, int kind, bool owned);
    // The same for the card and side of a card widget.
    static BattleCardInfoUICtr* ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind, bool owned);
    static BattleCardInfoUICtr* ShowInfoNormal(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind,
                                               bool upgrade, bool newlyGained, bool owned, BattleZhenFaCtr* formation = nullptr);
    static BattleCardInfoUICtr* ShowInfoUnUpdate(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind,
                                                 bool upgrade, bool newlyGained, bool owned, BattleZhenFaCtr* formation = nullptr);
    // The popup now open, or none.
    static BattleCardInfoUICtr* Current();

    // ---- rules ----
    // A new run card of the same template with the card's star, awakening, status and yin-yang flag, then
    // raised by the preview kind: 1 star + 1 (at most 3), 2 level (not for five-element cards), 3 awakening
    // + 1 (at most 4).
    static std::shared_ptr<JsonCardModel> GetNextCard(const JsonCardModel& c, int kind);
    // The label of the extra action of a page mode ("" for none).
    static std::string ExtraLabel(eMapCardPageType mode);
    // The text's height after the scroll switch: above 340 it scrolls at 340.
    static float ShownTextHeight(float preferred, bool hasScroll);
    bool isGetCard() const;
    std::vector<bool> GetCardPowerHaveChange() const;

    void Init() override;
    void End() override;
    void Exit() override;
    void CloseSelf() override;
    void ShowInfoByModel(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind, bool upgrade, bool newlyGained,
                         bool owned, BattleZhenFaCtr* formation);
    void ShowInfoByUI(ICardFace* face, int kind, bool owned);
    void ShowInfoByUI(std::shared_ptr<JsonCardModel> c, BattleActorCtr* side, int kind, bool owned);
    void ShowExtraInfo(eMapCardPageType mode, std::function<void(std::shared_ptr<CardModel>, std::string)> done, int specialId);
    void UpdateInfo();
    void UpdateInfo(bool current);
    void UpdateUpgrade(const JsonCardModel& c);
    void updateLock();
    void ShowTopBtn(Engine::Button* shown);
    void ShowYinYang();

    // ---- actions ----
    void BtnUpgradeStarClcik();
    void CallBackUpgradeCardStarRes(const nlohmann::ordered_json& reply);
    void BtnSealClick();
    void BtnUnSealClick();
    void CallBackSealCardStarRes(const nlohmann::ordered_json& reply);
    void BtnToYinLocalClick();
    void BtnToYangLocalClick();
    void BtnNexDownClick();
    void BtnNexUpClick();
    void BtnScoreClick();
    void BtnExtraClick();
    // Both scrolls closed, then unrolled: the effect text first, the explanation 0.2 s after it.
    void DoAnimInfo();
    void JuanZhouAnim(bool show);
    void JuanZhouFinish();
    // The first mask of a scroll opens to the width; the second is 360 wide while the first is open.
    void SetInfoInfo(float width);
    void SetExploreInfo(float width);
    // Every running scroll, delay and stele move stops.
    void ClearInfo();
    void CheckCardAnim();
    // A click that no button took: on a hand card the popup switches to it, elsewhere it closes.
    void OnPointerClick(Engine::PointerEventData& data) override;
    // Whether a tap on the widget switches the popup to it: a hand card, outside the battle's result.
    static bool TapSwitchesTo(const CardUICtr* widget, eBattleState state);
    void ReadClose();
    void ShiBeiAnim(int tid);

private:
    void ScheduleUnroll(float delay);
    void ShowOrExtra(bool show);
    void ShowTrigger(bool show);
};

void RegisterCardDetailComponents();

}  // namespace Velmora
