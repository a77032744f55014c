#pragma once
// The deck grid: a scrolling grid of card faces made on demand and kept for reuse, sized to its rows; a
// click on a card goes to the caller's callback, or without one opens the card detail popup.
#include <functional>
#include <memory>
#include <vector>

#include "core/QUIPanel.h"

namespace Velmora {

class BattleActorCtr;
class CardModel;
class ICardFace;
class JsonCardModel;

class CardBagUICtr : public QUIBase {
public:
    Engine::Ref<Engine::GridLayoutGroup> _parent;
    // Cells in grid order; never shrinks.
    std::vector<ICardFace*> listCardUICtr;
    int oneRowCount = 5;
    std::function<void(ICardFace*)> del;
    bool haveCard = true;

    // Height of the grid for count cards: cellHeight x rows + topInset + 10 (row spacing not added).
    static float GridHeight(int count, int perRow, float cellHeight, int topInset);

    virtual void Init(bool have);
    virtual void End() {}
    virtual void Exit();
    void SetItemClick(std::function<void(ICardFace*)> callback) { del = std::move(callback); }
    // A battle pile with the side's current values; none shows nothing.
    void Enter(const std::vector<std::shared_ptr<JsonCardModel>>* cards, BattleActorCtr* side);
    void UpdateInfo(const std::vector<std::shared_ptr<CardModel>>& cards, bool refreshScrollView);
    void UpdateInfo(int count, bool refreshScrollView);
    void BtnCardUIClick(ICardFace* cell);

private:
    void InitSomeInfo();
};

void RegisterCardBagComponents();

}  // namespace Velmora
