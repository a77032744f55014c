#pragma once
// The player's hand on the battle screen: the fan of card widgets, every card that flies in or out, the
// pick and drag of a card to play it, the end-round and escape buttons with their glow, and the modes in
// which an effect asks the player to pick hand cards (with the selection bar above the hand).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "core/QUIPanel.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "templates/BattleEffectModel.h"

namespace Engine {
class Button;
class Image;
class Text;
class GridLayoutGroup;
}  // namespace Engine

namespace Velmora {

class MapBattlingUICtr;
class BattleCardUICtr;
class BattleCardUIPool;
class CardUICtr;
class BattleActorLeftUICtr;
class JsonCardModel;

// The waiting row of played cards ("WaitPlay").
class LeftWaitPlayCtr : public QUIBase {
public:
    MapBattlingUICtr* root = nullptr;
    BattleActorLeftUICtr* hand = nullptr;
    Engine::Ref<Engine::GridLayoutGroup> grid;
    std::vector<Engine::Ref<BattleCardUICtr>> cards;
    int normalSize = 160;
    void Init(MapBattlingUICtr* r, BattleActorLeftUICtr* h);
    void AddCard(BattleCardUICtr* w);
    void RemoveCard(BattleCardUICtr* w);
    void UpdateSize();
    void End();
};

// The bar of picked cards above the hand.
class SelectCardUICtr : public QUIBase {
public:
    BattleActorLeftUICtr* rootUI = nullptr;
    Engine::Ref<Engine::Transform> tra;
    Engine::Ref<Engine::Text> texDesc, texBtnDesc;
    Engine::Ref<Engine::Button> btnSure;
    std::vector<Engine::Ref<BattleCardUICtr>> selectUICtr;
    std::function<void(std::vector<BattleCardUICtr*>)> delSure;
    int maxCount = 1, minCount = 0;
    eSelectCardType type = eSelectCardType::None;
    int width = 160;
    static constexpr int MaxHandCount = 10;
    static int mixNum;

    void Init(BattleActorLeftUICtr* hand);
    void ShowOrHide(bool show);
    void ShowInfo(eSelectCardType kind, std::function<void(std::vector<BattleCardUICtr*>)> onSure);
    void AddPower(int cardType, const BattleEffectModel& power);
    BattleCardUICtr* SelectCard(BattleCardUICtr* w);
    void CancelCard(BattleCardUICtr* w);
    bool HaveCard(const BattleCardUICtr* w) const;
    Engine::Vector3 GetSuitPos();
    Engine::Vector3 GetPosByIndex(int k, int c);
    void UpdatePos(int n);
    void UpdateBtnState();
    void EndBattleInfo();
    void BtnSureClick();
    bool SpecialSkip() const;
    static int GetMaxCount(eSelectCardType kind);
    static int GetMinCount(eSelectCardType kind);
    static bool GetCanCancel(eSelectCardType kind) { return GetMinCount(kind) == 0; }
    static std::string Instruction(eSelectCardType kind);
};

class BattleActorLeftUICtr : public QUIBase {
public:
    // ---- layout and movement ----
    std::vector<Engine::Ref<BattleCardUICtr>> listNow, listMove;
    std::deque<Engine::Ref<BattleCardUICtr>> queAnim, que;
    Engine::Ref<Engine::Transform> traHandCardInfo;
    Engine::Ref<Engine::Transform> rotatePoint;
    Engine::Ref<Engine::Button> btnEndRound, btnEscape;
    Engine::Ref<Engine::Image> imgEffect;
    Engine::Ref<SelectCardUICtr> select;
    MapBattlingUICtr* root = nullptr;
    Engine::Ref<LeftWaitPlayCtr> waitCtr;
    bool canEscale = false;
    int circle = 900;
    float oneMaxAngle = 8.0f;
    int maxAngle[2] = {40, 30};
    int disTanceInfo[2] = {0, 40};
    float allMaxAngle = 40.0f;
    float downDistance = 0.0f;
    float curAngle = 0.0f;
    std::vector<Engine::Vector3> allPos, allAngle;
    static constexpr float normalMoveTime = 0.1f;
    static constexpr float adjustTime = 0.15f;
    float shortTime2 = 0.5f;
    float waitTimer = 0.5f;
    float MoveCardSpeed = 300.0f;
    std::string adjustId = "adjustId";
    Engine::Tween moveCardTween, rotateCardTween, scaleCardTween;
    // The pending 0.05 s delay at the end of a deal (a delayed call's id, 0 when none).
    int waitFinshTween = 0;
    Engine::Sequence seMovePool;
    Engine::RoutineHandle cor, corAddCardInfo;
    bool corRunning = false, dealRunning = false;
    static bool needUpdate;

    // ---- the pick and drag ----
    float position_down_y = 1000.0f;
    float DISTANCE_CARDUSE = 20.0f;
    static constexpr int DragLength = 20;
    static float POSITION_CARDOUTUP;

    // ---- selection modes ----
    eSelectCardType selectType = eSelectCardType::None;
    int cardType = 0;
    std::deque<eSelectCardType> queWaitType;
    std::deque<int> queWaitCard;
    std::shared_ptr<const BattleEffectModel> addPower;
    JsonCardModel* cardMix = nullptr;
    eVariType vari = eVariType::None;
    int tarValue = 0;

    // Who answers the player side's end-of-round prompt (default: this hand's selection modes).
    static std::function<void(BattleActorLeftUICtr*, int)>& PromptRoute();
    // Whether the guide lets a card be dragged out now (true without a guide).
    static std::function<bool()>& CardCanDrag();

    // ---- life ----
    void Init(MapBattlingUICtr* r, Engine::Button* endRound, Engine::Button* escape, Engine::Image* glow);
    void End();
    void InitBattle();
    void BattleStart();
    void ReadyStartRound(bool isUpdate);
    void EndRound();
    void StopAction(bool isStop);
    void Update() override;
    void OnDestroy() override;

    // ---- cards in and out ----
    BattleCardUICtr* AddCardAnim(std::shared_ptr<JsonCardModel> card);
    void PlayCardAnim(BattleCardUICtr* w, bool needRemove, bool enterWait);
    void GiveUpCardAnim(BattleCardUICtr* w, bool need, bool enterWait);
    void UpdateCardNumInfo() { needUpdate = true; }
    void UpdatePosInfo(bool updateName);
    void EndBattleInfo();
    void Escaping() { EndBattleInfo(); }
    void DelCard(BattleCardUICtr* w);
    void UpdateCardStateInfo();
    void CalculPosInfo(int extra);
    // The widget of a card in the hand, or null.
    BattleCardUICtr* WidgetOf(const JsonCardModel* card) const;

    // ---- the player's turn ----
    BattleCardUICtr* cardSelect() const;
    void SetCardSelect(BattleCardUICtr* v);
    bool isDragOut() const { return isDragOut_; }
    void SetIsDragOut(bool v);
    bool PlayCardUI(BattleCardUICtr* w, int playState);
    void CheckHaveImgEffect();
    void ShowEndRound(bool value);
    void ShowBtnEndRoundInfo(bool have);
    void ShowImgEffect(bool have);
    void WantToEndRound(bool checkSaveCard);
    void BtnEndCurRoundClick();
    void BtnEscapeClick();

    // ---- selection modes ----
    void StartSelectCard(eSelectCardType type, int cardType);
    void SelectCardAddPower(int cardType, const BattleEffectModel& power);
    void SelectCardMix(JsonCardModel& card, int num, eVariType kind, int target);
    void SelectHandCard(int value);
    void ClickHandCard(CardUICtr* widget);
    bool CheckClickCardIsOk(CardUICtr* widget);
    void ClickSelectCard(std::vector<BattleCardUICtr*> picked);
    void EndSelectCard();
    void CheckSelectCardEvent(BattleCardUICtr* w);
    static void OpListCardUI(std::vector<Engine::Ref<BattleCardUICtr>>* list, BattleCardUICtr* w, bool remove);

    // What a refused play showed last (tests read it), and the plays the hand made.
    std::string lastToast;
    int refusals = 0;

    // The pool of the battle screen.
    BattleCardUIPool* Pool() const;
    BattleCardUICtr* PoolSpawn();
    void PoolDisSpawn(BattleCardUICtr* w);
    // The scatter point above a card on its way to the discard pile.
    Engine::Vector3 GetTraTop(Engine::Transform* t, bool left);

private:
    Engine::Tween MoveCard(Engine::Transform* t, Engine::Vector3 target, const std::string& id, float time);
    Engine::Tween RotateCard(Engine::Transform* t, Engine::Vector3 target, const std::string& id, float time);
    Engine::Routine IeAddCardAnim();
    Engine::Routine IeAnim();
    void waitPlay(BattleCardUICtr* w, bool needRemove);
    void MoveToPool(BattleCardUICtr* w);
    void RemovePlayCard(BattleCardUICtr* w);
    void RemoveCardEffect(BattleCardUICtr* w);
    void DragFrame();
    void MixCard(const std::vector<BattleCardUICtr*>& picked);
    void Toast(const std::string& text);
    bool InState(eBattleState s) const;
    void StartGlowLoop();

    Engine::Ref<BattleCardUICtr> cardSelect_;
    bool isDragOut_ = false;
    bool inited_ = false;
    Engine::Tween glowTween_;
    // The lift points' scatter has a generator of its own, so the hand never moves the battle's numbers.
    Engine::SeededRandom scatter_{0x5eedu};
};

// The hand of a battle panel (made ready on first use), or null when the panel has none.
BattleActorLeftUICtr* HandOf(MapBattlingUICtr* panel);
// The component types of the hand's templates.
void RegisterHandComponents();
// The client's hand: the player plays the battles in the window (after InstallBattleScreen).
void InstallHandProviders();

}  // namespace Velmora
