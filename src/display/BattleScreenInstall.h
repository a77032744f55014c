#pragma once
// The battle screen of run battles: the battle view service answered by the battle panel. The player's
// rounds and hand picks, the attacks, dialogs and covers are answered as the headless screen answers them
// (the hand, the figures and the dialogs are not built yet); everything the panel shows goes to it. Without
// a panel template the service is the headless screen.
#include <memory>

#include "battle/HeadlessBattleScreen.h"
#include "engine/Ref.h"

namespace Velmora {

class MapBattlingUICtr;
class BattleActorLeftUICtr;

class MapBattlingScreen : public HeadlessBattleScreen {
public:
    using HeadlessBattleScreen::HeadlessBattleScreen;

    // The panel of the current scene, made from its template on first use; null without a template.
    MapBattlingUICtr* Panel();
    // Where the panel is made (default: the UI root).
    std::function<Engine::Transform*()> panelParent;

    // ---- IMapBattlingUI ----
    void InitBattleInfo(const BattleInitData& data) override;
    void LeftBattleStart() override;
    void RightBattleStart() override;
    void LeftStartRound(bool first) override;
    void LeftCtr() override;
    void RightStartRound() override;
    void RightEndRound() override;
    void LeftReviving() override;
    void StartRoundAnim(bool isLeft, std::function<void()> finish) override;
    void UpdateAllUIInfo(bool now) override;
    void OnePlayCardEnd() override;
    void UpdatePoolCount() override;
    void updateTopUserHp() override;
    void UpdateUserHpProgress(int hp, int max, bool isLeft, bool now) override;
    void UpdateAtkInfo() override;
    void ShowRightAtkDefInfo(bool show) override;
    void UpdateAITopNum() override;
    void RightPlayCard(BattleActorCtr& side) override;
    void ShuffleCard(bool normal, int count) override;
    void Escaping() override;
    void ShowResultUICtrTrigger() override;
    // The loss panel of the run (the battle asks for it a second after the defeat).
    void OpenLoserPanel(const std::shared_ptr<MapItemData>& node) override;
    void EndUIInfo() override;
    void RefreshRightTop() override;
    void RefreshAllRightTop() override;
    Engine::Transform* GetActorParent() override;
    int GetActionHeight(BattleActorCtr& side) override;
    void ShowHudAt(BattleActorCtr& side, const std::string& text, int offsetUp) override;
    void ShowInfo(const std::string& text) override;

    // ---- IBattleSideView ----
    void SetSelectActor(BattleActorCtr* side) override;
    void OpUserHp(int num, bool isUser, bool now, BattleActorCtr& side) override;
    void UpdateUserNormalInfo() override;
    void AddTopBuffInfo(bool isLeft, Buff& buff, bool real, bool playAnim) override;
    void UpdateTopBuffInfo(bool isLeft) override;
    void UpdateTopBuffCard(bool isLeft, const std::vector<IOtherCard*>& cards) override;
    void ShowIconInfo(BattleActorCtr& side, eBattleResoultType kind, int num, float up = 50.0f) override;
    void ShowWordInfo(BattleActorCtr& side, eBattleResoultType kind, int num) override;
    void ShowHud(BattleActorCtr& side, const std::string& text) override;
    void ShowSelf(BattleActorCtr& side, bool show) override;
    void ShowOrHideTopBar(BattleActorCtr& side, bool show) override;
    void UpdateTop(BattleActorCtr& side) override;
    void UpdateTopBarHp(BattleActorCtr& side) override;
    void UpdatePowerInfo() override;
    void ShowOtherCardInfo(bool isLeft, IOtherCard& card) override;
    void AddTrapAnim(bool isLeft, const std::shared_ptr<JsonCardModel>& card) override;
    void AddTopBuffCardAnim(bool isLeft, JsonCardModel& card) override;
    void AddZhenFaAnim(BattleZhenFaCtr& formation) override;

    // ---- the player's hand ----
    // Whether the hand answers the player's rounds and picks (when the policy does not play them).
    bool handPlays = true;
    ~MapBattlingScreen() override;
    BattleActorLeftUICtr* Hand();
    bool HandPlays();
    void AddCardAnim(BattleActorCtr& side, JsonCardModel& card) override;
    void GiveupCardAnim(BattleActorCtr& side, JsonCardModel& card, bool removed) override;
    void UpdateCardNumInfo() override;
    void StartPlayCard(BattleActorCtr& side, JsonCardModel& card) override;
    void StopLeftAction(bool stop) override;
    void LeftEndRound() override;
    void PlayerStartSelectCard(eSelectCardType kind, int cardType) override;
    void PlayerSelectCardAddPower(int cardType, const BattleEffectModel& power) override;
    void PlayerSelectCardMix(JsonCardModel& card, int count, eVariType kind, int cardId) override;
    void OpenZhenFa(const std::shared_ptr<JsonCardModel>& card, BattleActorCtr& side) override;
    void CloseZhenFa() override;
    // ---- the sides' figures (display/BattleFigures.cpp) ----
    void PlayAttack(BattleActorCtr& side, ActorAttackInfo&& info, int figureIndex) override;
    bool IsAttacking(BattleActorCtr& side) const override;
    void PlayAnim(BattleActorCtr& side, eAnimState state) override;
    void AllHeroPlayAnim(BattleActorCtr& side, eAnimState state) override;
    void PlayStunAnim(BattleActorCtr& side) override;
    void StopStunAnim(BattleActorCtr& side) override;
    void SetFigureDir(BattleActorCtr& side, bool faceRight) override;
    void ClearAnim(BattleActorCtr& side) override;
    void ResetFirstToStandPos(BattleActorCtr& side) override;
    void AnimReviving(BattleActorCtr& side, bool isLeft, bool morePart, std::function<void()> done) override;
    void PlayBuff(BattleActorCtr& side, eBuffType kind) override;
    void PlayChangeStateAnim(BattleActorCtr& side, std::function<void()> roarEnd) override;
    void ShowOrHideChargeUI(BattleActorCtr& side, bool show) override;
    void ChangeChargeUIValue(BattleActorCtr& side, int value, int max) override;
    void ShowOrHideFakeDeadUI(BattleActorCtr& side, bool show) override;
    void UpdateFakeDeadUI(BattleActorCtr& side, int value, int maxHp) override;

private:
    // The panel when it is entered for the running battle.
    MapBattlingUICtr* Entered();
    Engine::Ref<MapBattlingUICtr> panel_;
};

// The component types of the battle panel's templates.
void RegisterBattleScreenComponents();
// Installs the battle screen for run battles, with the choice policy that plays the player's rounds until
// the hand is built (first playable card by default); also the run scene's battle map-text layer.
std::shared_ptr<MapBattlingScreen> InstallBattleScreen(std::shared_ptr<IChoicePolicy> policy = nullptr);

}  // namespace Velmora
