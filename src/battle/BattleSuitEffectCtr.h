#pragma once
// One whole equipment suit worn by one hero of the player's side, for one battle: it receives the side's
// timing points and runs its suit's handler (the handler table is in BattleSuitHandlers.h), with the shows
// and the shared effects the handlers use; plus the number hooks that other rules ask of the run's suits.
#include <memory>
#include <string>

#include "battle/HookPayload.h"
#include "battle/TriggerInfo.h"
#include "templates/CardEnums.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;
class TplSuit;

// Lets the player's side build, run and describe its suits with these objects (the start-up calls it).
void InstallSuitRules();

class BattleSuitEffectCtr {
public:
    // A suit id without a template row gives an object that is not valid (IsValid false) and does nothing.
    BattleSuitEffectCtr(int _SuitId, bool _IsLeft, int _Index);

    void Trigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info, TriggerInfoList* _Infos);

    // ---- queries ----
    BattleActorCtr* GetCur() const;
    // The first enemy side of the battle.
    BattleActorCtr* GetOther() const;
    const std::shared_ptr<const TplSuit>& GetSuit() const { return suit; }
    bool IsValid() const { return suit != nullptr; }
    int GetSuitType() const { return suitType; }
    int GetValueInt() const { return valueInt; }
    float GetValueFloat() const { return valueFloat; }
    int GetHeroIndex() const { return heroIndex; }
    std::string GetSuitDesc() const;
    bool IsMp() const;
    bool HaveIsRemove() const;

    // ---- shows ----
    void TriggerSuit(int _Index, bool _AddTrigger);
    static void TriggerSuit(bool _Left, int _Index);
    void ShowHudInfo(eBattleResoultType _Type, int _Num);
    void UpdateLeftUI();

    // ---- shared effects (on GetCur) ----
    void OpAtk(int _Num);
    void OpDef(int _Num);
    void OpLan(int _Power);
    void OpLanConNum(int _Num);

    // Advances a card's evolution counter once, twice when the side wears suit 35.
    static void CardJinHua(BattleActorCtr* _Ctr, JsonCardModel* _Card, bool _Anim);

    // ---- number hooks (the run's heroes together wear the suit) ----
    static int suit31Deal(bool _IsLeft, int _Power);
    static int suit61Deal(bool _IsLeft, int _Count);
    static int suit62Deal(bool _IsLeft, int _CurLan);
    static int suit63Deal(bool _IsLeft, int _Count);
    static int suit64Deal(bool _IsLeft, int _Count);

    // ---- state the handlers read and write ----
    eTimingType timingType = eTimingType::None;
    eActorType actor = eActorType::None;
    int curTrigger = 0;
    int battleStartCount = 0;
    int suit36Count = 0;
    // The chain of the timing point being handled.
    TriggerInfoList* triggerInfos = nullptr;

    static constexpr int kTriggerKind = 1;

private:
    int suitType = 0;
    bool isLeft = true;
    int heroIndex = 0;
    std::shared_ptr<const TplSuit> suit;
    float valueFloat = 0.0f;
    int valueInt = 0;
    // The chain made when a timing point came without one.
    std::shared_ptr<TriggerInfoList> ownInfos;
};

}  // namespace Velmora
