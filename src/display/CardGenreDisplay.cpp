/*
 * Counts the genres in the run deck and shows a GenreWidget for each, with a toggle that mirrors a
 * stored setting. RefreshGenreData rebuilds the counters in content_list and then sets the toggle
 * from the setting; if that changes the toggle, BtnShowChange stores the value and, when on,
 * refreshes once more. The loop ends there, because toggle and setting now agree. isSelectCardMode
 * chooses which of two lists content_list points at, and the number of counters sets the display's
 * position.
 */
#include "display/CardGenreDisplay.h"

#include <algorithm>

#include "cards/CardModel.h"
#include "core/AppServices.h"
#include "core/QGameSetupSingleton.h"
#include "core/QMoveInfoMng.h"
#include "core/QTool.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "run/DreamPlayerMng.h"
#include "templates/TplCard.h"

namespace Velmora {

// Null cards are skipped and a card without a template counts as genre 1. Cards with genres {2,
// 3}, {3} and no template give 3 twice, then 2 and 1 once each, so the counts can add up to more
// than the number of cards.
GenreCounts CardGenreDisplay::CountGenres(const std::vector<std::shared_ptr<CardModel>>& cards) {
    GenreCounts counts;
    for (const auto& card : cards) {
        if (!card) continue;
        const TplCard* tpl = card->TplPtr();
        const std::vector<int> ids = tpl ? tpl->genres() : std::vector<int>{1};
        for (int id : ids) {
            // A linear search over a vector keeps the genres in the order they were first met,
            // which the stable sort below relies on for ties.
            auto it = std::find_if(counts.begin(), counts.end(), [id](const auto& e) { return e.first == id; });
            if (it == counts.end()) counts.emplace_back(id, 1);
            else ++it->second;
        }
    }
    // Stable: equal counts keep the order in which the deck first reached them.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

Engine::Vector3 CardGenreDisplay::DisplayPos(bool selectCard, int genres) {
    // Five genres give 40 and seven give 120; with four or fewer the display stays at zero.
    if (selectCard && genres >= 5) return {0.0f, 40.0f * static_cast<float>(genres) - 160.0f, 0.0f};
    return {0.0f, 0.0f, 0.0f};
}

// Returns a reference so that the owner of the tags can assign its own function. The empty default
// makes a call valid before that.
std::function<void(bool)>& CardGenreDisplay::GenreTagsVisible() {
    static std::function<void(bool)> f = [](bool) {};
    return f;
}

CardGenreDisplay* CardGenreDisplay::Create(Engine::Transform* parent) {
    // The display's template, loaded once and kept.
    static Engine::ObjectTemplate tpl;
    if (tpl.empty() && AppHooks().load) tpl = AppHooks().load->LoadGo(eABType::DreamPrefab, kPanelName);
    if (tpl.empty()) {
        Engine::Log::Error("CardGenreDisplay: no template");
        return nullptr;
    }
    Engine::GameObject* go = Engine::Instantiate(tpl, parent ? parent : QTool::GetUIParent());
    auto* display = go ? go->GetComponent<CardGenreDisplay>() : nullptr;
    // A template that lacks the component gets one here, so Init has an object to run on either
    // way.
    if (!display && go) display = go->AddComponent<CardGenreDisplay>();
    if (display) display->Init();
    return display;
}

void CardGenreDisplay::Init() {
    QUIPanel::Init();
    Engine::Ref<CardGenreDisplay> self(this);
    toggle = initTog("toggleGenre", [self](bool on) {
        if (self) self->BtnShowChange(on);
    });
    // The toggle stays hidden until isSelectCardMode(true) shows it.
    if (toggle) toggle->gameObject()->SetActive(false);
    bg2 = GetGo("bg2");
    content_list_1 = GetTra("Content_List_1");
    content_list_2 = GetTra("Content_List_2");
    // Has to be set before the refresh below, since UpdateInfo returns at once without a list.
    content_list = content_list_1;
    RefreshGenreData();
}

void CardGenreDisplay::RefreshGenreData() {
    UpdateInfo(CountGenres(DreamPlayerMng::Instance().GetAllCards()));
    // Setting the stored value runs the handler only when it changes the toggle.
    if (toggle) toggle->SetIsOn(QGameSetupSingleton::Instance().isGenre());
}

void CardGenreDisplay::UpdateInfo(const GenreCounts& counts) {
    if (!content_list) return;
    std::vector<Engine::GameObject*> old;
    // The children are copied out first, because destroying them while walking the live child list
    // would change it underfoot.
    for (Engine::Transform* child : content_list->children()) old.push_back(child->gameObject());
    for (Engine::GameObject* go : old) Engine::DestroyImmediate(go);
    for (const auto& [id, count] : counts) GenreWidget::create(id, count, content_list.get());
    transform()->SetLocalPosition(DisplayPos(isSelectCard, static_cast<int>(counts.size())));
}

// Swaps the lists and shows the matching one but builds no counters; the next refresh fills the
// list chosen here.
void CardGenreDisplay::isSelectCardMode(bool on) {
    isSelectCard = on;
    if (toggle) toggle->gameObject()->SetActive(on);
    if (bg2) bg2->SetActive(on);
    content_list = on ? content_list_1 : content_list_2;
    if (content_list_1) content_list_1->gameObject()->SetActive(on);
    if (content_list_2) content_list_2->gameObject()->SetActive(!on);
}

void CardGenreDisplay::BtnShowChange(bool isOn) {
    if (isOn) {
        if (content_list) content_list->gameObject()->SetActive(true);
        // Stored before the refresh, because RefreshGenreData sets the toggle from the stored
        // value and an old false would switch it straight back off.
        QGameSetupSingleton::Instance().setGenre(true);
        RefreshGenreData();
        GenreTagsVisible()(true);
    } else {
        if (content_list) content_list->gameObject()->SetActive(false);
        QGameSetupSingleton::Instance().setGenre(false);
        GenreTagsVisible()(false);
        // Undoes the shift from DisplayPos, as this branch does not go through UpdateInfo.
        transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

// Builds the counter in code. An id without a template still gets one, with the bare number as its
// name and no sprite: id 7 on three cards reads "7 3".
GenreWidget* GenreWidget::create(int id, int count, Engine::Transform* parent) {
    auto tpl = TplGenre::GetTpl(id);
    Engine::GameObject* go = Engine::GameObject::CreateUI("genre" + std::to_string(id), parent);
    go->rectTransform()->SetSizeDelta({150.0f, 36.0f});
    auto* widget = go->AddComponent<GenreWidget>();
    widget->genreId = id;
    auto* hit = go->AddComponent<Engine::Image>();
    hit->SetColor({0.12f, 0.10f, 0.09f, 0.85f});
    auto* button = go->AddComponent<Engine::Button>();
    Engine::Ref<GenreWidget> self(widget);
    button->onClick.AddListener([self] {
        if (self) self->BtnClick();
    });
    Engine::GameObject* icon = Engine::GameObject::CreateUI("icon", go->transform());
    icon->rectTransform()->SetSizeDelta({30.0f, 30.0f});
    icon->rectTransform()->SetAnchoredPosition({-56.0f, 0.0f});
    auto* img = icon->AddComponent<Engine::Image>();
    // The icon and the label take no pointer hits, leaving them to the background image that
    // carries the button.
    img->raycastTarget = false;
    if (tpl && AppHooks().load) {
        const SpriteRef ref = tpl->GetIcon();
        img->SetSprite(AppHooks().load->LoadSprite(static_cast<eABType>(ref.group), ref.name));
    }
    Engine::GameObject* label = Engine::GameObject::CreateUI("texName", go->transform());
    label->rectTransform()->SetSizeDelta({110.0f, 34.0f});
    label->rectTransform()->SetAnchoredPosition({18.0f, 0.0f});
    auto* text = label->AddComponent<Engine::Text>();
    text->fontSize = 20;
    text->alignment = Engine::TextAnchor::MiddleLeft;
    text->SetColor({0.93f, 0.89f, 0.80f, 1.0f});
    text->raycastTarget = false;
    text->SetText((tpl ? tpl->GetTagText() : std::to_string(id)) + " " + std::to_string(count));
    return widget;
}

void GenreWidget::BtnClick() {
    auto tpl = TplGenre::GetTpl(genreId);
    // A genre without a template or with an empty description shows nothing on a click.
    if (tpl && !tpl->desc.empty()) QMoveInfoMng::Instance().ShowInfo(tpl->desc);
}

void RegisterCardGenreComponents() {
    // The check makes repeated calls harmless.
    if (!Engine::ComponentRegistry::Has("CardGenreDisplay")) Engine::ComponentRegistry::Register<CardGenreDisplay>("CardGenreDisplay");
}

}  // namespace Velmora
