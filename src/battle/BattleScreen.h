#pragma once
// The battle screen (the fighters' panel, the hand widget, the result panels) as the battle drives it.
// The screen sits above this folder: the battle calls it directly and it calls back into the battle where a
// call says so (the start animation ends in RealStart, the round banner in its finish call, an HP bar that
// reaches 0 in ActorDead, an attack in its hit and finish calls). The default screen shows nothing and
// completes nothing; a headless screen that keeps the battle going is installed by whoever runs one.
#include <functional>
#include <memory>
#include <string>

#include "battle/BattleEnums.h"

namespace Engine {
class Transform;
}

namespace Velmora {

class BattleActorCtr;
class BattleEffectModel;
class MapItemData;
class BattleZhenFaCtr;
class DealPowerResultModel;
class JsonCardModel;
struct BattleInitData;

// The states of a battle; each has its event "dreamBattling"+name on the event bus.
enum class eBattleState : int {
    None = 0, InitBattle = 1, LeftBattleStart = 2, RightBattleStart = 3, LeftStartRound = 4, LeftCtr = 5,
    LeftEndRound = 6, RightStartRound = 7, RightCtr = 8, RightEndRound = 9, BattleResult = 10, ExitBattle = 11,
    StartRevive = 12, LeftReviving = 13, Escaping = 14
};

// The kinds of the player's hand picks.
enum class eSelectCardType : int {
    GiveUp = 0, Save = 1, Copy = 2, GiveUpAndAdd = 3, AddPower = 4, Upgrade = 5, PlayCount = 6, RemoveCard = 7,
    EndRoundRemoveCard = 8, Burn2Cards = 9, Mix = 10, None = 11
};

// One attack to animate: the screen calls `hit` on every hit (result, number of hits, hit number from 1)
// and `finish` once when the animation ends.
struct ActorAttackInfo {
    DealPowerResultModel* result = nullptr;
    std::function<void(DealPowerResultModel*, int hits, int hitIndex)> hit;
    std::function<void(DealPowerResultModel*)> finish;
    // Keeps the record alive as long as a copy of the attack holds its calls (they get `result` only).
    std::shared_ptr<DealPowerResultModel> keep;
    bool lastAtk = false;
    bool superAtk = false;
    void SetLastAtk(bool v) { lastAtk = v; }
    void SetSuperAtk(bool v) { superAtk = v; }
};

class IMapBattlingUI {
public:
    virtual ~IMapBattlingUI() = default;
    // Fills the screen from the battle input, plays the start animation, then calls DreamBattleMng::RealStart.
    virtual void InitBattleInfo(const BattleInitData& data) { (void)data; }
    virtual void LeftBattleStart() {}
    virtual void RightBattleStart() {}
    virtual void LeftStartRound(bool first) { (void)first; }
    virtual void LeftCtr() {}
    virtual void LeftEndRound() {}
    virtual void RightStartRound() {}
    virtual void RightEndRound() {}
    virtual void LeftReviving() {}
    // The round banner slides toward a side, then `finish` runs.
    virtual void StartRoundAnim(bool isLeft, std::function<void()> finish) { (void)isLeft, (void)finish; }
    virtual void UpdateAllUIInfo(bool now) { (void)now; }
    virtual void OnePlayCardEnd() {}
    virtual void UpdatePoolCount() {}
    virtual void updateTopUserHp() {}
    // Moves an HP bar; when the player's or the first enemy's bar reaches 0 and that side's HP is below 1,
    // calls DreamBattleMng::ActorDead.
    virtual void UpdateUserHpProgress(int hp, int max, bool isLeft, bool now) { (void)hp, (void)max, (void)isLeft, (void)now; }
    virtual void UpdateAtkInfo() {}
    virtual void ShowRightAtkDefInfo(bool show) { (void)show; }
    virtual void UpdateAITopNum() {}
    virtual void RightPlayCard(BattleActorCtr& side) { (void)side; }
    virtual void StartPlayCard(BattleActorCtr& side, JsonCardModel& card) { (void)side, (void)card; }
    virtual void StopLeftAction(bool stop) { (void)stop; }
    virtual void ShuffleCard(bool normal, int count) { (void)normal, (void)count; }
    virtual void AddZhenFaAnim(BattleZhenFaCtr& formation) { (void)formation; }
    // The formation choice of a played formation card; the choice lays the formation down on the side.
    // Without a panel the formation takes its longest wait, as a free play does.
    virtual void OpenZhenFa(const std::shared_ptr<JsonCardModel>& card, BattleActorCtr& side);
    // The player's hand picks; the screen completes the action on the picked card.
    virtual void PlayerStartSelectCard(eSelectCardType kind, int cardType) { (void)kind, (void)cardType; }
    virtual void PlayerSelectCardAddPower(int cardType, const BattleEffectModel& power) { (void)cardType, (void)power; }
    virtual void PlayerSelectCardMix(JsonCardModel& card, int count, eVariType kind, int cardId) {
        (void)card, (void)count, (void)kind, (void)cardId;
    }
    virtual void Escaping() {}
    virtual void ShowResultUICtrTrigger() {}
    virtual void EndUIInfo() {}
    virtual void RefreshRightTop() {}
    virtual void RefreshAllRightTop() {}
    // ---- figures ----
    // Plays an attack of the side's figure (-1: every figure); the default has no animation and finishes at once.
    // The attack is handed over: a screen that keeps it moves it where it waits.
    virtual void PlayAttack(BattleActorCtr& side, ActorAttackInfo&& info, int figureIndex) {
        (void)side, (void)figureIndex;
        if (info.hit) info.hit(info.result, 1, 1);
        if (info.finish) info.finish(info.result);
    }
    virtual void PlayAnim(BattleActorCtr& side, eAnimState state) { (void)side, (void)state; }
    // ---- enemies ----
    // The height of an enemy's intent strip (rows of intents).
    virtual int GetActionHeight(BattleActorCtr& side) {
        (void)side;
        return 0;
    }
    // Floating text over the side's first figure, `offsetUp` units above it.
    virtual void ShowHudAt(BattleActorCtr& side, const std::string& text, int offsetUp) {
        (void)side, (void)text, (void)offsetUp;
    }
    // A boss's figure plays its phase change; a roaring boss calls `roarEnd` when its roar ends (the
    // default has no animation and calls it at once). `roarEnd` is empty for a boss that does not roar.
    virtual void PlayChangeStateAnim(BattleActorCtr& side, std::function<void()> roarEnd) {
        (void)side;
        if (roarEnd) roarEnd();
    }
    // Whether a figure of the side is still in its attack (the flow defers the change of actor).
    virtual bool IsAttacking(BattleActorCtr& side) const {
        (void)side;
        return false;
    }
    // ---- battle frame, dialogs and result panels ----
    // The node that holds the fighters' figures (none without a screen).
    virtual Engine::Transform* GetActorParent() { return nullptr; }
    // The story dialog; `dismissed` runs when the player closes it.
    virtual void ShowDialog(const std::string& text, std::function<void()> dismissed) { (void)text, (void)dismissed; }
    // The black cover fades in; `covered` runs once the screen is covered.
    virtual void BlackCover(std::function<void()> covered) { (void)covered; }
    // The defeat popup for the battle's map node (none in a teaching battle).
    virtual void OpenLoserPanel(const std::shared_ptr<MapItemData>& node) { (void)node; }
    // Closes the formation-choice popup when it is open.
    virtual void CloseZhenFa() {}
    // A short notice that floats up and fades (QMoveInfoMng.ShowInfo).
    virtual void ShowInfo(const std::string& text) { (void)text; }
    // The side's figures turn to face right (or left).
    virtual void SetFigureDir(BattleActorCtr& side, bool faceRight) { (void)side, (void)faceRight; }
    // The side's attack presentation stops (an enemy whose round is skipped).
    virtual void ClearAnim(BattleActorCtr& side) { (void)side; }
    // The battle has ended: the app root lets go of what nothing uses any more.
    virtual void ClearGarbage();
    // The side's figures move by dx units to the right over the given seconds (a leaving entourage).
    virtual void MoveFigureBy(BattleActorCtr& side, float dx, float seconds) { (void)side, (void)dx, (void)seconds; }
    // The side's figures are drawn above the other fighters.
    virtual void BringFigureToFront(BattleActorCtr& side) { (void)side; }
    // The run screen takes the figures of a new enemy team.
    virtual void ResetRightNpcSpineAnim() {}
    // The camera shows the conquest boss change; `done` runs when it ends (at once by default).
    virtual void PlayConquestChangeBossCameraAnim(std::function<void()> done) {
        if (done) done();
    }
};

// The screen of the running battle; the default shows nothing.
IMapBattlingUI& BattleScreen();
void SetBattleScreen(std::shared_ptr<IMapBattlingUI> screen);

}  // namespace Velmora
