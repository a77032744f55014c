#pragma once
// The registry of the running battle: the player's side, the living enemy sides in acting order, the
// enemies that died, the targeted enemy, and the queries by which sides, card effects and the screen find
// a side's opponents, allies and targets. The battle's flow fills and clears it.
#include <algorithm>
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/BattleActorCtr.h"
#include "battle/BattleEnums.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/HookPayload.h"
#include "battle/TriggerInfo.h"
#include "core/InlineList.h"
#include "core/Singleton.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Velmora {

class BattleActorCtr;
class BattleActorModel;
using BattleActorModelPtr = std::shared_ptr<BattleActorModel>;
struct BattleEffectModel;
class BattleInitData;
class DealPowerResultModel;
class JsonCardModel;
class MapItemData;
class SkillModel;
enum class ePlayCardErrorCode : int;
enum class eMapEventType : int;

using SideRef = Engine::Ref<BattleActorCtr>;
using SideList = std::vector<SideRef>;

// A copy of a side list taken before walking it, when a step of the walk may change the list (a death
// takes a side off it): a battle's few sides are held in place, more on the heap.
using SideSnapshot = InlineList<SideRef, 8>;

// Installs the battle flow's answers for the player's side, the enemies and the card effects.
void InstallBattleFlow();

class DreamBattleMng : public Singleton<DreamBattleMng> {
public:
    // ---- registry ----
    // Read on every timing point: inline, an ended side counting as unset (as a destroyed one does).
    BattleActorCtr* Left() const { return LiveSide(leftCtr); }
    void SetLeft(BattleActorCtr* ctr);
    // The living enemy sides (index 0 acts first): the live list itself.
    SideList& Right() { return rightCtr; }
    SideList& DeadRight() { return deadRight; }
    BattleActorCtr* CtrSelect() const { return LiveSide(_CtrSelect); }
    // Sets the target and tells the player's hand to redraw its numbers. Most sets name the side already
    // selected: that one keeps its handle and only the telling is done.
    void SetCtrSelect(BattleActorCtr* ctr) {
        if (ctr && _CtrSelect.get() == ctr) TellSelection();
        else SetOtherSelection(ctr);
    }
    // What setting the side already selected does: tells the hand to redraw its numbers. Always inline: every
    // quiet enemy that hears a point does it, and a call of its own around the one screen call cost more.
    [[gnu::always_inline]] void TellSelection() { BattleView().UpdateCardNumInfo(); }
    eActorType targetType = eActorType::None;

    // ---- queries ----
    BattleActorCtr* GetActorCtr(bool _IsLeft) const;
    // Asked for nearly every action and hit: inline, also in the long functions of the hit.
    [[gnu::always_inline]] BattleActorCtr* GetAnotherCtr(const BattleActorCtr* _Self) const {
        if (!_Self) return nullptr;
        // The player's side is looked up once: for an enemy it is the answer.
        BattleActorCtr* left = Left();
        if (_Self != left) return left;
        BattleActorCtr* sel = CtrSelect();
        if (sel && sel->Model()) return sel;
        for (const SideRef& r : rightCtr)
            if (BattleActorCtr* s = LiveSide(r)) return s;
        return nullptr;
    }
    // The player's opponents are the live enemy list itself; an enemy's a new one-element list; null for none.
    SideList* GetAnotherCtrs(const BattleActorCtr* _Self) {
        if (!_Self) return nullptr;
        BattleActorCtr* left = Left();
        if (_Self == left) return &rightCtr;
        if (enemyOpponents_.size() != 1 || enemyOpponents_[0].get() != left) enemyOpponents_.assign(1, SideRef(left));
        return &enemyOpponents_;
    }
    SideList GetAllies(const BattleActorCtr* ctr) const;
    BattleActorCtr* GetTargetRight(const BattleActorCtr* _Actor) const;
    BattleActorCtr* GetTargetCtr(const BattleActorCtr* _Self, bool isAlly, int index) const;
    // The side a new result record of the player's (or the targeted enemy's) side finds for targetType.
    BattleActorCtr* GetTargetCtr(bool _IsLeft) const;
    // Selects an enemy as the target unless another enemy carries taunt.
    void SetSelectCtr(BattleActorCtr* ctr);
    bool IsLeftSide(const BattleActorCtr* ctr) const { return ctr && ctr == Left(); }

    // ---- battle flow state the sides read and write ----
    BattleActorCtr* currentActor() const;
    void SetCurrentActor(BattleActorCtr* ctr);
    bool NpcDeadCd = false;
    bool IsBattling = false;
    // Counts the battles started (1 for the first), so what is kept for one battle knows when another began.
    unsigned BattleSerial() const { return battleSerial_; }
    int curRound = 0;
    int GetCurRound() const { return curRound; }
    // The player has earned an extra round that follows at once.
    bool isExtraRound = false;
    // A death reported by a side. The flow installs its own handling; the default keeps the registry:
    // a dead enemy that is not fake-dead leaves the enemy list for the dead list and the death pause is set.
    std::function<void(BattleActorCtr*)> ActorDieHandler;
    void ActorDie(BattleActorCtr* ctr);
    // Drops every side of the registry (the battle is over).
    void ClearSides();

    // ---- flow: states and rounds ----
    // Registers the state handlers and the battle replies; again only when the event bus was replaced.
    void Init();
    // Ends the running battle (its sides, the screen) and returns to no state.
    void End(bool _ExitDream);
    // The only road into a state; false when refused (a refusal changes nothing).
    bool ChangeGameState(eBattleState gameState, const std::any& _Model = {});
    bool IsGameState(eBattleState state) const { return curState == state; }
    eBattleState GetGameState() const { return curState; }
    eBattleState GetCurState() const { return curState; }
    bool isLeftRound() const { return _isLeftRound; }
    // Asked before nearly every play and hit: inline.
    bool BattleIsOver() const {
        return curState == eBattleState::BattleResult || curState == eBattleState::ExitBattle || IsReviving();
    }
    bool IsReviving() const { return curState == eBattleState::StartRevive || curState == eBattleState::LeftReviving; }
    bool IsWinType(eMapEventType type) const;
    bool isBattleById(int _battleId, int _npcId) const;
    bool rightIsAllOn() const { return static_cast<int>(rightCtr.size()) == maxRightCount; }
    bool IsEnemyChangingState() const { return IsAnyAIChangingState() != nullptr; }
    BattleActorCtr* IsAnyAIChangingState() const;
    void SetExtraRound() { isExtraRound = true; }
    bool IsHaveExtraRound() const { return isExtraRound; }
    // Ends the round of the acting side; false while it is still attacking or the battle is over.
    bool ChangeCtr();
    // The end of the screen's start animation.
    void RealStart();
    // The time the player's hand needs to fly in.
    float GetWaitTimerByHandCard() const;
    void StartRoundAnim();
    void AnotherStartRound();
    // The enemy round start of CtrSelect (also run directly for the second and third enemy).
    void RightStartRound();
    void LeftStartRound(bool first);
    const std::shared_ptr<BattleInitData>& BattleData() const { return battleData; }
    const std::shared_ptr<MapItemData>& MapEventData() const { return mapEventData; }
    void SetMapEventData(std::shared_ptr<MapItemData> node) { mapEventData = std::move(node); }
    bool isTutorialBattle = false;
    // Told of every state the battle enters, with the state's value (a log, a driver).
    std::function<void(eBattleState state, const std::any& value)> stateObserver;
    // Makes the side component of a new side object (the player's or an enemy's); null: LeftBAC / RightBAC.
    std::function<BattleActorCtr*(Engine::GameObject& go, bool isLeft)> sideFactory;

    // ---- flow: death, revival, escape and result ----
    void ActorDead(bool _Left);
    void DialogFinish();
    bool IsHuoBanSave(bool _NeedRound) const;
    int getBattleStartHp() const;
    int RevivingState() const { return revivingState; }
    void OnFactionDreamlandBattleRes(const nlohmann::ordered_json& reply);
    void RuneDreamlandBattleRes(const nlohmann::ordered_json& reply);
    void PeakDreamlandBattleRes(const nlohmann::ordered_json& reply);

    // ---- flow: card and skill play ----
    ePlayCardErrorCode CheckPlayCard(BattleActorCtr* _Ctr, JsonCardModel* _Info);
    // Appends the hand cards of a side that CheckPlayCard answers Sus for, asked in hand order, given
    // sideCheck = CheckPlayCard(side, nullptr) asked with nothing changed since. While that was Sus the
    // side's own checks are not asked again per card: the card checks only read, up to an effect's cost.
    void AppendPlayableHand(BattleActorCtr* side, ePlayCardErrorCode sideCheck, std::vector<CardPtr>& out);
    // The caller holds the card for the whole call: the play may drop it from the hand and the piles, so
    // a hand entry itself is never passed.
    void PlayCard(BattleActorCtr* side, const std::shared_ptr<JsonCardModel>& card, int useState, bool enterWait,
                  bool playAnim, bool needCallback);
    // The caller holds the card for the whole call (the play may drop it from the hand and the piles).
    std::shared_ptr<DealPowerResultModel> PlayCardOnData(BattleActorCtr* _Actor, const std::shared_ptr<JsonCardModel>& _Info,
                                                         int _UseState, bool _UpdateHudNow, bool _EnterWait);
    void PlaySkillHaveAnim(BattleActorCtr* _Self, SkillModel* _Skill, bool _Must, int _Index, bool _NormalAttackEnd,
                           std::function<void()> _DelFinish);
    bool PlaySkillNoAnim(BattleActorCtr* side, SkillModel* skill, int _Index, const HookPayload& _TimingInfo,
                         bool _BuffAnim, std::vector<TriggerInfo>* _Infos);
    void RealPlaySkillNoAnim(BattleActorCtr* side, SkillModel* skill, int _Index, const HookPayload& _TimingInfo,
                             bool _BuffAnim, std::vector<TriggerInfo>* _Infos);
    void PlaySpecialBattleEffects(bool _IsLeft, const std::vector<std::shared_ptr<const BattleEffectModel>>& powers,
                                  std::vector<TriggerInfo>* triggers);
    void UpdateHudInfo(DealPowerResultModel* result, int _ComboCount, int _ComboIndex);
    int GetEachComboHp(int total, int hits, int hit);
    void PlayerStartSelectCard(eSelectCardType _Type, int _CardType);
    void PlayerSelectCardAddPower(int _CardType, const BattleEffectModel& _Power);
    void PlayerSelectCardMix(JsonCardModel& _card, int num, eVariType _vari, int _cardId);
    // A lone boss's entourage stands in front of it (list positions 0, 1, ...) and starts the battle; the
    // sides are made by the caller.
    void AddEntourageNpcs(const std::vector<BattleActorCtr*>& npcs);
    // The enemy list becomes the new team; the caller disposes of the old sides.
    void ChangeNpcTeam(const std::vector<BattleActorCtr*>& npcs);
    const std::vector<int>& GetRealAtkDefInfo();
    const std::vector<int>& GetCalAtkDefInfo();
    // How a side plays a card and a skill (hooks, effects, cost, piles); null: the side's own play.
    std::function<void(BattleActorCtr& side, const std::shared_ptr<JsonCardModel>& card, int useState,
                       DealPowerResultModel& result)>
        sidePlayCard;
    std::function<void(BattleActorCtr& side, SkillModel& skill, DealPowerResultModel& result, bool must,
                       const HookPayload* timing)>
        sidePlaySkill;
    // The player has asked to end its round; null: the player's side answers.
    std::function<bool(BattleActorCtr& side)> sideWantsToEnd;
    // A new enemy side of the model, not yet in the battle (a boss's summon); its slot is its actor index.
    BattleActorCtr* MakeEnemySide(const BattleActorModelPtr& model, int slot);

private:
    friend class Singleton<DreamBattleMng>;
    DreamBattleMng();
    [[gnu::always_inline]] static BattleActorCtr* LiveSide(const SideRef& r) {
        BattleActorCtr* s = r.get();
        return s && !s->IsEnded() ? s : nullptr;
    }

    // ---- flow internals ----
    void InitBattleInfo(const std::shared_ptr<BattleInitData>& data);
    std::vector<BattleActorCtr*> GenerateBattleActor(bool _IsLeft, const std::vector<BattleActorModelPtr>& models,
                                                     const BattleInitData& data);
    // One side of GenerateBattleActor: its object, its component and its model, at `index` of its list.
    BattleActorCtr* GenerateOneBattleActor(bool _IsLeft, const BattleActorModelPtr& model, size_t index);
    void LeftBattleStartH();
    void RightBattleStartH();
    void LeftCtrH();
    void LeftEndRoundH(bool extra);
    void RightCtrH();
    void RightEndRoundH(bool extra);
    void RealCheck();
    void BattleResultH(bool playerDead);
    void ExitBattleH(bool exitDream);
    void StartReviveH(int reason);
    void LeftRevivingH();
    void EscapingH(bool playerEscapes);
    // Shows the kind's HP number `total` of the result, the part of this hit.
    void OpHp(DealPowerResultModel* result, eActorType kind, int total, int hits, int hit);
    // A delayed step of the running battle; cancelled when the battle ends.
    void Later(float seconds, std::function<void()> step);
    // The same for a step that needs only the battle and one word: it is queued as a plain call, with no
    // callable to build or let go of.
    void LaterPlain(float seconds, void (*step)(void* mng, uintptr_t arg), uintptr_t arg = 0);
    // Keeps a queued step's id for CancelLater.
    void KeepLaterId(int id);
    void CancelLater();
    void Retarget();
    // Selects through the screen (the screen marks the side and sets the target).
    void ScreenSelect(BattleActorCtr* side);
    void SetOtherSelection(BattleActorCtr* ctr);

    eBattleState curState = eBattleState::None;
    bool _isLeftRound = false;
    std::shared_ptr<BattleInitData> battleData;
    unsigned battleSerial_ = 0;
    std::shared_ptr<MapItemData> mapEventData;
    int maxRightCount = 0;
    bool firstRoundFirstRun = false;
    SideRef selectBeforeTurnEnd;
    int revivingState = 0;
    std::vector<int> listRealDef, listCalDef, listTemp;
    std::vector<int> laterIds_;
    // The enemy phase has counted its step of the round counter.
    bool enemyPhaseCounted_ = false;
    // The enemy list exists (from InitBattle until End), even when every enemy has left it.
    bool rightSet_ = false;
    Engine::Ref<Engine::Object> bus_;
    Engine::Ref<Engine::Object> net_;

    SideRef leftCtr;
    SideList rightCtr;
    SideList deadRight;
    SideRef _CtrSelect;
    SideRef currentActor_;
    // The enemy's opponent list, reused so a dispatch does not allocate.
    SideList enemyOpponents_;
};

}  // namespace Velmora
