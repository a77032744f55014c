/*
 * Puts two kinds of card face behind ICardFace and picks one in MakeCardFace. CardWidgetFace
 * forwards to the CardUICtr on its own object, while TextCardFace holds the card and side itself
 * and writes them into four text children. A click goes from the button or widget to the face,
 * which passes itself to the callback set by SetClickInfo. The factories return faces already
 * initialised, so callers only set the click and the owned flag and then call ShowInfo, as often
 * as they like.
 */
#include "display/CardFace.h"

#include "core/AppServices.h"
#include "core/QExtend.h"
#include "display/CardWidgets.h"
#include "engine/Template.h"
#include "engine/ComponentRegistry.h"
#include "player/JsonCardModel.h"
#include "templates/TplCard.h"

namespace Velmora {

namespace {

Engine::Text* AddText(Engine::Transform* parent, const char* name, Engine::Vector2 pos, Engine::Vector2 size, int fs,
                      Engine::TextAnchor align) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name, parent);
    go->rectTransform()->SetSizeDelta(size);
    go->rectTransform()->SetAnchoredPosition(pos);
    auto* t = go->AddComponent<Engine::Text>();
    t->fontSize = fs;
    t->alignment = align;
    // Keeps the label out of pointer hits, so they land on the card's paper image behind it.
    t->raycastTarget = false;
    t->SetColor({0.09f, 0.10f, 0.13f, 1.0f});
    return t;
}

}  // namespace

// Finds the texts by the names MakeTextFace gives them, so it has to run after they are added, and
// the names must stay the same in both places.
void TextCardFace::Init() {
    texName = GetTex("texName");
    texCost = GetTex("texCost");
    texStar = GetTex("texStar");
    texDesc = GetTex("texDesc");
}

void TextCardFace::Exit() {
    delClick = nullptr;
    card.reset();
    side = nullptr;
}

void TextCardFace::ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* s) {
    card = std::move(c);
    side = s;
    gameObject()->SetActive(true);
    if (!card) return;
    const TplCard* tpl = card->TplPtr();
    if (texName) texName->SetText(card->GetName());
    if (texCost) texCost->SetText(tpl ? std::to_string(tpl->ap) : std::string());
    if (texStar) {
        std::string stars;
        // Shows three stars at most, so a card of star 5 reads the same as one of star 3.
        for (int i = 0; i < card->GetStar() && i < 3; ++i) stars += "★";
        texStar->SetText(stars);
    }
    if (texDesc) texDesc->SetText(owned ? JsonCardModel::GetCardDesc(*card, side) : std::string());
}

void TextCardFace::HideInfo() { gameObject()->SetActive(false); }

// The match is on the exact text: only "#FFFFFFFF" in capitals turns to ink, and other strings go
// through HexToColor.
void TextCardFace::SetPriceColor(std::string_view hex) {
    // The face is paper: the plain white of a card face's cost reads as ink here.
    if (texCost) texCost->SetColor(hex == "#FFFFFFFF" ? Engine::Color{0.09f, 0.10f, 0.13f, 1.0f} : QExtend::HexToColor(hex));
}

void TextCardFace::BtnClick() {
    if (delClick) delClick(this);
}

void CardWidgetFace::Init() {
    widget = gameObject()->GetComponent<CardUICtr>();
    // Without the widget the face still exists, but it only switches its object on and off and
    // reports no card or side.
    if (!widget) return;
    widget->Init();
    Engine::Ref<CardWidgetFace> self(this);
    widget->SetClickInfo([self](CardUICtr*) {
        // delClick is read at the moment of the click, so SetClickInfo can replace the callback
        // without touching the widget.
        if (self && self->delClick) self->delClick(self.get());
    });
}

void CardWidgetFace::Exit() {
    // Clicks do nothing from here until the next SetClickInfo, although the widget's handler is
    // put back below.
    delClick = nullptr;
    if (widget) {
        widget->Exit();
        // The widget's exit drops its click; the face keeps answering its own.
        Engine::Ref<CardWidgetFace> self(this);
        widget->SetClickInfo([self](CardUICtr*) {
            if (self && self->delClick) self->delClick(self.get());
        });
    }
}

void CardWidgetFace::ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* s) {
    gameObject()->SetActive(true);
    if (widget) widget->ShowInfo(std::move(c), s);
}

void CardWidgetFace::HideInfo() {
    if (widget) widget->HideInfo();
    gameObject()->SetActive(false);
}

void CardWidgetFace::SetNoNoGetCard(bool owned) {
    if (widget) widget->SetNoNoGetCard(owned);
}

void CardWidgetFace::SetPriceColor(std::string_view hex) {
    if (widget) widget->SetPriceColor(hex);
}

// Read from the widget, so the face has no second copy of the card that could fall out of step.
std::shared_ptr<JsonCardModel> CardWidgetFace::Card() const { return widget ? widget->card : nullptr; }
BattleActorCtr* CardWidgetFace::Side() const { return widget ? widget->actor : nullptr; }

ICardFace* MakeCardFace(Engine::Transform* parent) {
    static Engine::ObjectTemplate tpl;
    // Loaded once and shared by later calls; while it is still empty, each call tries again.
    if (tpl.empty() && AppHooks().load) tpl = AppHooks().load->LoadGo(eABType::DreamAndGamePrefab, CardUICtr::kTemplate);
    if (!tpl.empty()) {
        Engine::GameObject* go = Engine::Instantiate(tpl, parent);
        if (go && go->GetComponent<CardUICtr>()) {
            auto* face = go->AddComponent<CardWidgetFace>();
            face->Init();
            return face;
        }
        // An instance without a CardUICtr is removed at once, so it does not stay under the parent
        // beside the text face made below.
        if (go) Engine::DestroyImmediate(go);
    }
    return MakeTextFace(parent);
}

// Builds the whole face in code and needs no template, which lets MakeCardFace fall back on it.
// The four texts must exist before face->Init looks them up.
ICardFace* MakeTextFace(Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(TextCardFace::kTemplate, parent);
    go->rectTransform()->SetSizeDelta({180.0f, 250.0f});
    auto* paper = go->AddComponent<Engine::Image>();
    paper->SetColor({0.93f, 0.89f, 0.80f, 1.0f});
    auto* button = go->AddComponent<Engine::Button>();
    auto* face = go->AddComponent<TextCardFace>();
    Engine::Ref<TextCardFace> self(face);
    button->onClick.AddListener([self] {
        if (self) self->BtnClick();
    });
    Engine::Transform* t = go->transform();
    AddText(t, "texCost", {-70.0f, 105.0f}, {36.0f, 36.0f}, 24, Engine::TextAnchor::MiddleCenter);
    AddText(t, "texName", {10.0f, 105.0f}, {130.0f, 36.0f}, 22, Engine::TextAnchor::MiddleCenter);
    AddText(t, "texStar", {0.0f, 76.0f}, {160.0f, 24.0f}, 18, Engine::TextAnchor::MiddleCenter);
    AddText(t, "texDesc", {0.0f, -30.0f}, {160.0f, 170.0f}, 16, Engine::TextAnchor::UpperLeft);
    face->Init();
    return face;
}

void RegisterCardFaceComponents() {
    // The Has checks let this be called more than once without registering a name twice.
    if (!Engine::ComponentRegistry::Has("TextCardFace")) Engine::ComponentRegistry::Register<TextCardFace>("TextCardFace");
    if (!Engine::ComponentRegistry::Has("CardWidgetFace")) Engine::ComponentRegistry::Register<CardWidgetFace>("CardWidgetFace");
}

}  // namespace Velmora
