#pragma once
// The battle screen of a run: both sides' bars and readouts, the enemy intents, the strips of cards in
// play and of buffs, the speed buttons, the round slide, the shuffle and the floating texts. It decides
// nothing about the battle: the battle drives it through the battle view service and it calls back where
// a call says so (the intro ends in RealStart, a bar shown at 0 hands the death to the battle).
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "display/AddTrapCardHelp.h"
#include "display/BattleBars.h"
#include "engine/Routine.h"

namespace Velmora {

class AITopAttackInfoUICtr;
class BattleActorCtr;
class BattleCardUICtr;
class BattleZhenFaCtr;
class JsonCardModel;
class QSpinePeopleCtr;
class ZhenFaWaitUICtr;
class BuffModel;
class BuffUICtr;
class IOtherCard;
class RoundAnimCtr;
class ShuffleCardCtr;
class StartAnimCtr;
class TopCardInfoUICtr;
struct BattleInitData;

class MapBattlingUICtr : public QUIPanel {
public:
    // ---- children (looked up once, by name) ----
    Engine::Ref<Engine::GameObject> mask, challangeObject, selectObject, selectCircle;
    Engine::Ref<StartAnimCtr> startAnim;
    Engine::Ref<Engine::Transform> zhenFaWait, leftUserUICtr;
    Engine::Ref<Engine::RectTransform> actorParent;
    Engine::Ref<Engine::Transform> traMapFont, traRightCardPoint, pool, traDragParent;
    Engine::Ref<Engine::Button> btnEnd, btnEscape, btnSpeed1, btnSpeed2, btnGM;
    Engine::Ref<Engine::Image> imgEndRoundEffect;
    Engine::Ref<RoundAnimCtr> roundAnimCtr;
    Engine::Ref<Engine::Text> texEscape, endText, challengeTurnText, challengeNameText;
    Engine::Ref<Engine::GameObject> bulletUICtr;
    Engine::Ref<BuffUICtr> leftBuff;
    Engine::Ref<TopCardInfoUICtr> leftTopCardInfo, rightTopCardInfo;
    Engine::Ref<AITopAttackInfoUICtr> rightTopCard;
    Engine::Ref<Engine::Transform> pos_top1, pos_top2, pos_top3;
    Engine::Ref<DisplayTopBar> top1, top2, top3;
    std::vector<Engine::Ref<DisplayTopBar>> list_top;
    Engine::Ref<ShuffleCardCtr> shuffleCtr;
    Engine::Ref<Engine::Button> btnPower, btnLeftAtk, btnLeftDef, btnRightAtk, btnRightDef, btnPool, btnGiveUpPool;
    Engine::Ref<Engine::Text> texPool, texGiveUpPool;
    // the player bar
    Engine::Ref<Engine::Image> imgLeftHead, imgLeftExtraHp, imgRightHead, imgRightExtraHp, imgPower;
    Engine::Ref<Engine::Text> texLeftHp, texLeftExtraHp, texLeftAtk, texLeftDef, texRightAtk, texRightDef;
    Engine::Ref<Engine::Text> texRightHp, texRightExtraHp, texPower, texTitleName, texTip;

    // ---- state ----
    Engine::Ref<BattleActorCtr> SelectActor;
    int leftCurHp = 0, rightCurHp = 0;
    HpBarAnim leftHp, rightHp;
    // Tooltip offsets of the readouts.
    Engine::Vector2 info1{135, 150}, info2{155, -25}, info3{155, -25}, info4{-150, -25}, info5{-150, -25};
    // The children that the template lacks, by name (reported once at creation).
    std::vector<std::string> missingChildren;
    // The latest tooltip text opened (no tooltip popup is built yet).
    std::string lastTip;
    // Each enemy side's own intent strip, copied from the template "rightAttackCard".
    std::vector<std::pair<Engine::Ref<BattleActorCtr>, Engine::Ref<AITopAttackInfoUICtr>>> intents;

    // The panel of the running run scene, or null.
    static MapBattlingUICtr* Current();
    // The panel behind the battle (the run scene window), or null.
    static Engine::Transform* BehindPanel();

    // ---- life ----
    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;

    // ---- battle set-up and start ----
    void InitBattleInfo(const BattleInitData& data);
    void AnimFinshInfo();
    void ShowRightAtkDefInfo(bool v);
    void ShowOrHideAtkDefInfo(bool v);

    // ---- round flow ----
    void LeftStartRound(bool isFirst);
    void RightStartRound() { StartRound(); }
    void StartRound();
    void LeftCtr();
    void LeftEndRound() {}
    void StartRoundAnim(bool isLeft, std::function<void()> finish);
    void ReadyStartRound(bool isLeft, bool anim);
    void LeftReviving();
    void Escaping();
    void ShowResultUICtrTrigger() {}
    void EndUIInfo();
    void SetSelectActor(BattleActorCtr* actor);

    // ---- enemy bars ----
    void ShowTopBar();
    void switchTopBar(DisplayTopBar* bar);
    void RefreshRightTop();
    // Gives a side placed after the battle's start its figure; true when it got one now.
    bool StandFigure(BattleActorCtr& side);
    void RefreshAllRightTop();
    DisplayTopBar* BarOf(const BattleActorCtr& side) const;

    // ---- player bar, HP and readouts ----
    void OpUserHp(int hp, bool left, bool now, BattleActorCtr* side);
    void UpdateCurHp(bool now);
    void updateTopUserHp();
    void UpdateAllUIInfo(bool now);
    void UpdateUserNormalInfo();
    void UpdatePowerInfo();
    void UpdateAtkInfo();
    void UpdateExtraHp();
    void UpdateUserHpProgress(int cur, int max, bool isLeft, bool now);
    void UpdateUserHpNow(int cur, int max, bool isLeft);
    void clearHpAnim(bool isLeft);
    void BtnLookInfo(Engine::Button* button);

    // ---- intents ----
    void UpdateAITopNum();
    void RightPlayCard(BattleActorCtr& side);
    void RightEndRound();
    AITopAttackInfoUICtr* IntentOf(const BattleActorCtr& side) const;
    AITopAttackInfoUICtr* GetAiAction() const;

    // ---- strips, piles, shuffle ----
    void UpdateTopBuffCard(bool isLeft, const std::vector<IOtherCard*>& cards);
    void UpdateTopBuffInfo(bool isLeft);
    void AddTopBuffInfo(bool isLeft, BuffModel& buff, bool real);
    void UpdatePoolCount();
    void ShuffleCard(bool normal, int count);
    void ShuffleFinshAnim(bool normal);

    // ---- cards flying in and out of the strips and piles (MapBattlingFlights.cpp) ----
    Engine::Ref<ZhenFaWaitUICtr> zhenFaWaitCtr;
    std::unique_ptr<std::deque<std::shared_ptr<JsonCardModel>>> queTrapCard;
    std::unique_ptr<std::deque<AddTrapCardHelp>> queTrapCardInfo;
    int curTrapCardId = 0;
    Engine::RoutineHandle corTrap, corInfo;
    bool trapRunning = false;
    float waitTimer1 = 0.7f;
    void AddTrapAnim(bool isLeft, std::shared_ptr<JsonCardModel> card);
    void MoveTrapCard(std::shared_ptr<JsonCardModel> card);
    void AddTopBuffCardAnim(bool isLeft, std::shared_ptr<JsonCardModel> card);
    void AddZhenFaAnim(BattleZhenFaCtr& formation);
    // The side's trigger cards redrawn in its strip (the player, or the selected enemy).
    void RefreshTopBuffCard(bool isLeft);
    BattleCardUICtr* PoolSpawn();
    void PoolDisSpawn(BattleCardUICtr* widget);
    // The scatter point above a card on its way to the discard pile.
    Engine::Vector3 GetTraTop(Engine::Transform* t, bool left);

    // ---- speed ----
    void setSpeed(float speed);
    void readAndSetCurrentSpeed();
    void showSpeedButton(bool flag);
    void setSpeedBtnPosition();
    bool isSpeedUnlock() const;
    void setSpeed1();
    void setSpeed2();

    // ---- figures' stand-ins: where a side stands, its text point and its intent point ----
    void PlaceSide(BattleActorCtr& side, int slot);
    Engine::Transform* FigurePoint(const BattleActorCtr& side) const;
    Engine::Transform* SkillPoint(const BattleActorCtr& side) const;
    void ShowSide(BattleActorCtr& side, bool show);

    // ---- accessors ----
    Engine::Transform* GetActorParent() const;
    Engine::Transform* GetMapFont() const { return traMapFont.get(); }
    Engine::RectTransform* GetLeftHead() const;
    Engine::RectTransform* GetRightHead() const;
    Engine::Transform* GetCardStartPoint() const;
    Engine::Transform* GetCardEndPoint() const;
    Engine::Transform* GetDragParent() const { return traDragParent.get(); }

    // How often the hand was readied by the round slide and how many card backs landed (tests read them).
    int handReadies = 0;
    int shufflesLanded = 0;

    // Whether this battle has been entered (the panel shown and the sides bound).
    bool entered = false;

private:
    template <class T>
    T* Child(const char* name);
    template <class T>
    T* Widget(const char* name);
    void BindEnemies();
    void MakeIntent(BattleActorCtr* side);
    void CheckChallenge();
    void ReturnMarker();
    void ClearWaitCor();
    void ClearFlights();
    Engine::Routine IeAnimTrapInfo();
    void HeadSprite(Engine::Image* img, BattleActorCtr* side);
    bool speedShown_ = false;
};

}  // namespace Velmora
