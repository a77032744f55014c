/*
 * Fills a scrolling grid with card faces and routes their clicks. Enter (a battle pile) and the
 * list form of UpdateInfo both call the counting UpdateInfo to make cells and size the grid, then
 * give cell i card i. Surplus cells are emptied and hidden but kept for a longer list. Init has to
 * come first, since without its grid no cell is made.
 */
#include "display/CardBagUICtr.h"

#include <algorithm>

#include "cards/CardModel.h"
#include "display/BattleCardInfoUICtr.h"
#include "display/CardFace.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace Velmora {

float CardBagUICtr::GridHeight(int count, int perRow, float cellHeight, int topInset) {
    const int per = perRow < 1 ? 1 : perRow;
    // Rounds up: 12 cards at 5 a row give (12 + 4) / 5 = 3 rows, so cells 250 high with an inset
    // of 20 make 780.
    const int rows = count < 1 ? 0 : (count + per - 1) / per;
    return cellHeight * static_cast<float>(rows) + static_cast<float>(topInset) + 10.0f;
}

void CardBagUICtr::InitSomeInfo() {
    _parent = GetGo<Engine::GridLayoutGroup>("Parent");
    if (!_parent) Engine::Log::Error("CardBagUICtr: no grid \"Parent\"");
    listCardUICtr.clear();
}

void CardBagUICtr::Init(bool have) {
    InitSomeInfo();
    haveCard = have;
}

void CardBagUICtr::Exit() {
    for (ICardFace* cell : listCardUICtr)
        if (cell) cell->Exit();
    del = nullptr;
}

void CardBagUICtr::UpdateInfo(int count, bool refreshScrollView) {
    if (!_parent) return;
    Engine::Transform* grid = _parent->transform();
    while (static_cast<int>(listCardUICtr.size()) < count) {
        ICardFace* cell = MakeCardFace(grid);
        // The list can stay shorter than count after a failed make, which is why the callers'
        // loops also check its size.
        if (!cell) break;
        // Set before the first ShowInfo, where the text face reads it to decide whether to write
        // the rule text.
        cell->SetNoNoGetCard(haveCard);
        listCardUICtr.push_back(cell);
    }
    // The max keeps a negative count from becoming a huge index in the cast.
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < listCardUICtr.size(); ++i) {
        listCardUICtr[i]->Exit();
        listCardUICtr[i]->HideInfo();
    }
    auto* rect = grid->gameObject()->rectTransform();
    if (rect) {
        auto size = rect->sizeDelta();
        size.y = GridHeight(count, oneRowCount, _parent->cellSize.y, _parent->padding.top);
        rect->SetSizeDelta(size);
    }
    if (refreshScrollView) grid->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void CardBagUICtr::Enter(const std::vector<std::shared_ptr<JsonCardModel>>* cards, BattleActorCtr* side) {
    const int count = cards ? static_cast<int>(cards->size()) : 0;
    UpdateInfo(count, true);
    for (int i = 0; i < count && i < static_cast<int>(listCardUICtr.size()); ++i) {
        ICardFace* cell = listCardUICtr[static_cast<size_t>(i)];
        Engine::Ref<CardBagUICtr> self(this);
        // Set again on each fill, because Exit dropped the callback of cells that were surplus
        // before.
        cell->SetClickInfo([self](ICardFace* c) {
            if (self) self->BtnCardUIClick(c);
        });
        cell->ShowInfo((*cards)[static_cast<size_t>(i)], side);
    }
}

void CardBagUICtr::UpdateInfo(const std::vector<std::shared_ptr<CardModel>>& cards, bool refreshScrollView) {
    const int count = static_cast<int>(cards.size());
    UpdateInfo(count, refreshScrollView);
    for (int i = 0; i < count && i < static_cast<int>(listCardUICtr.size()); ++i) {
        ICardFace* cell = listCardUICtr[static_cast<size_t>(i)];
        Engine::Ref<CardBagUICtr> self(this);
        cell->SetClickInfo([self](ICardFace* c) {
            if (self) self->BtnCardUIClick(c);
        });
        cell->ShowInfo(cards[static_cast<size_t>(i)], nullptr);
    }
}

void CardBagUICtr::BtnCardUIClick(ICardFace* cell) {
    if (!cell) return;
    if (del) del(cell);
    else BattleCardInfoUICtr::ShowInfo(cell, 0, haveCard);
}

void RegisterCardBagComponents() {
    if (!Engine::ComponentRegistry::Has("CardBagUICtr")) Engine::ComponentRegistry::Register<CardBagUICtr>("CardBagUICtr");
}

}  // namespace Velmora
