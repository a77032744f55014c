#pragma once
// Enemy intents: what each card of an enemy's hand will do, as a strip of icons above the enemy (one
// entry per card, in hand order) and as explanation rows of the enemy detail panel.
#include <array>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Template.h"

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;

// [kind, number, charging] of one hand card.
using IntentEntry = std::array<int, 3>;

class AttackInfoItem : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgAtk, imgStorage;
    Engine::Ref<Engine::Text> texCount;
    float localScale = 0.8f;
    Engine::Tween scale1, scale2, fade1, fade2;

    void Init();
    void UpdateInfo(const IntentEntry& entry, BattleActorCtr* side);
    void ShowOrHide(bool v);
    // Whether the pop still runs; when not, the item is back at its base look.
    bool ResetState();
    void SetScale();
    void ClearAnim();
    void HideAnim();
    void AnimInfo(bool show);
};

class AttackInfoShow : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgInfo, imgStorage;
    Engine::Ref<Engine::Text> texInfo, texNum;
    float height = 0.0f;

    void Init();
    void ShowInfo(int info, int value, BattleActorCtr* side);
    void Hide();
};

class AITopAttackInfoUICtr : public QUIBase {
public:
    std::vector<Engine::Ref<AttackInfoItem>> listUI;
    Engine::Ref<BattleActorCtr> ctr;
    int height = 0;
    Engine::Vector3 oldPos{};
    std::vector<IntentEntry> atkList;

    void Init();
    void SetCtr(BattleActorCtr* side);
    void UpdateCardInfo();
    void EndRound() { UpdateCardInfo(); }
    void PlayCard();
    int GetActionHeight() const { return height; }
    void SetHeight(int n);
    void UpdateInfo();

    // The entries of a side's hand (cards with template id 0 or below are skipped).
    static std::vector<IntentEntry> GetListAtk(BattleActorCtr* side);
    static IntentEntry EntryOf(JsonCardModel& card, BattleActorCtr* side);
    // The explanation text and icon name of a kind (empty for unknown kinds).
    static std::string KindText(int kind, BattleActorCtr* side);
    static std::string IconName(int kind, BattleActorCtr* side);
    // Explanation rows: key = kind + 1000 x charging with the first number, in order of first appearance.
    static std::vector<std::pair<int, int>> GroupRows(const std::vector<IntentEntry>& entries);

private:
    Engine::ObjectTemplate itemTpl_;
};

}  // namespace Velmora
