/*
 * Shows a row of small card faces and reuses the cells it has already made. UpdateCardBuff asks
 * updateTopInfo for enough cells, then hands each non-null record to the cell at the same index,
 * whose ShowInfo turns it into number, background, icons and copy mark. Surplus cells are hidden
 * but stay in listCardBuff for a later update. Init has to run first, because it loads the
 * template that new cells are cloned from.
 */
#include "display/TopCardStrips.h"

#include "battle/BattleOtherCards.h"
#include "battle/BattleZhenFaCtr.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "display/BattleSprites.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "templates/TplCard.h"
#include "text/I18n.h"

namespace Velmora {

namespace {
std::shared_ptr<Engine::Sprite> SpriteOf(const SpriteRef& ref) {
    // An empty name gives null, which makes ShowInfo leave that image as it is.
    return ref.name.empty() ? nullptr : LoadBattleSprite(static_cast<eABType>(ref.group), ref.name);
}
}  // namespace

// ---- one cell ----

void BaseCardUICtr::Init() {
    imgBg = GetImg("imgBg");
    // The click handler can outlive the cell, so it holds a Ref and tests it before calling in.
    Engine::Ref<BaseCardUICtr> self(this);
    btnInfo = InitBtnHaveSound("imgBg", [self] {
        if (self) self->BtnInfoClick();
    });
    imgInfo = GetImg("imgCardInfo");
    imgBgInfo = GetImg("imgCardBgInfo");
    texNum = GetTex("texRound");
    texLin = GetTex("texLin");
    gameObject()->SetActive(false);
    if (texLin) texLin->SetText(I18n::GetText("临"));
}

void BaseCardUICtr::HideInfo() { gameObject()->SetActive(false); }

void BaseCardUICtr::ShowInfo(IOtherCard& record) {
    gameObject()->SetActive(true);
    other = &record;
    const int tid = record.GetTId();
    const int num = record.GetNum();
    // A count below 1 is shown as blank text: 3 gives "3", 0 gives an empty label.
    if (texNum) texNum->SetText(num >= 1 ? std::to_string(num) : std::string());
    card = CardLoadMng::Instance().SpawnCard(tid);
    if (card) {
        card->SetHaveLevel(record.GetHaveLevel());
        card->SetStarAndAwakenLv(record.GetStar(), 0);
    }
    const TplCard* tpl = card ? card->TplPtr() : nullptr;
    if (tpl && imgBg)
        if (auto bg = LoadBattleSprite(eABType::UnlessLoginSpriteCommon, "itemBg" + std::to_string(tpl->GetBgIndex())))
            imgBg->SetSprite(bg);
    if (tpl) {
        const auto icons = tpl->GetCardIcon();
        if (auto s = SpriteOf(icons.first); s && imgInfo) {
            imgInfo->SetSprite(s);
            imgInfo->SetNativeSize();
        }
        if (auto s = SpriteOf(icons.second); s && imgBgInfo) {
            imgBgInfo->SetSprite(s);
            imgBgInfo->SetNativeSize();
        }
    }
    // The cast gives null for a record that is not a formation; such a card gets no copy mark and
    // no UI flag.
    auto* formation = dynamic_cast<BattleZhenFaCtr*>(&record);
    if (texLin) texLin->gameObject()->SetActive(formation && formation->IsCopy());
    // ZhenFaWaitUICtr::AddCard later turns away a formation whose GetUI() is false.
    if (formation) formation->SetUI(true);
}

void BaseCardUICtr::BtnInfoClick() {
    // The card detail popup is not built yet; the cell keeps its card for it.
    if (card) Engine::Log::Info("top strip: card " + std::to_string(card->Tid) + " tapped");
}

// ---- a strip ----

void TopCardInfoUICtr::Init() {
    cellTpl_ = LoadBattleTemplate(eABType::DreamPrefab, "useCardItem");
    listCardBuff.clear();
    updateTopInfo(0);
}

void TopCardInfoUICtr::updateTopInfo(int n) {
    // Cells destroyed from outside leave empty Refs; they go first, so the size below counts live
    // cells and the loops can use them unchecked.
    std::erase_if(listCardBuff, [](const Engine::Ref<BaseCardUICtr>& r) { return !r; });
    if (static_cast<int>(listCardBuff.size()) >= n) {
        // The max keeps a negative n from turning into a huge unsigned index; n = 2 with five
        // cells hides cells 2, 3 and 4.
        for (size_t i = static_cast<size_t>(std::max(n, 0)); i < listCardBuff.size(); ++i) listCardBuff[i]->HideInfo();
        return;
    }
    while (static_cast<int>(listCardBuff.size()) < n) {
        Engine::GameObject* go = cellTpl_.empty() ? Engine::GameObject::Create("useCardItem") : Engine::Instantiate(cellTpl_, transform());
        if (!go) return;
        if (cellTpl_.empty()) go->transform()->SetParent(transform(), false);
        auto* cell = go->GetComponent<BaseCardUICtr>();
        if (!cell) cell = go->AddComponent<BaseCardUICtr>();
        cell->Init();
        // Cells stand side by side from the strip's origin.
        go->transform()->SetLocalPosition({90.0f * static_cast<float>(listCardBuff.size()), 0, 0});
        listCardBuff.emplace_back(cell);
    }
}

void TopCardInfoUICtr::UpdateCardBuff(const std::vector<IOtherCard*>& cards) {
    updateTopInfo(static_cast<int>(cards.size()));
    // The second bound matters when updateTopInfo gave up early because a cell could not be
    // created.
    for (size_t i = 0; i < cards.size() && i < listCardBuff.size(); ++i)
        if (cards[i]) listCardBuff[i]->ShowInfo(*cards[i]);
}

int TopCardInfoUICtr::GetShowCount() const {
    int n = 0;
    for (const auto& c : listCardBuff)
        if (c && c->gameObject()->activeInHierarchy()) ++n;
    return n;
}

Engine::Vector3 TopCardInfoUICtr::GetNextPos() {
    updateTopInfo(1);
    const int shown = GetShowCount();
    const int count = static_cast<int>(listCardBuff.size());
    if (count == 0) return transform()->position();
    const int at = shown < count ? std::max(shown - 1, 0) : count - 1;
    return listCardBuff[static_cast<size_t>(at)]->transform()->position();
}

}  // namespace Velmora
