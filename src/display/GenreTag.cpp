/*
 * Builds genre labels from a shared template and keeps their text and icon in step with the
 * genre-display setting. Create runs Init and then setData, which fills the label through
 * updateDisplay. Visibility changes go through setVisible, which does nothing before Init and
 * never shows a tag that has no genre.
 */
#include "display/GenreTag.h"

#include "core/AppTypes.h"
#include "core/CommonPopups.h"
#include "core/QGameSetupSingleton.h"
#include "display/BattleSprites.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "templates/TplCard.h"
#include "text/I18n.h"

namespace Velmora {

GenreTag* GenreTag::Create(std::shared_ptr<const TplGenre> g, Engine::Transform* parent) {
    static Engine::ObjectTemplate tpl;
    // An empty template is not kept as a final result: the next call tries to load it again.
    if (tpl.empty()) tpl = LoadBattleTemplate(eABType::DreamAndGamePrefab, kTemplate);
    if (tpl.empty() || !parent) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(tpl, parent);
    if (!go) return nullptr;
    auto* tag = go->GetComponent<GenreTag>();
    if (!tag) tag = go->AddComponent<GenreTag>();
    // Init must precede setData, which writes to the text and image found there.
    tag->Init();
    tag->setData(std::move(g));
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale(1.0f);
    return tag;
}

void GenreTag::SetAllVisible(bool visible) {
    for (GenreTag* tag : Engine::FindObjectsOfType<GenreTag>()) tag->setVisible(visible);
}

void GenreTag::Init() {
    text = GetTex("text");
    image = GetImg("bg");
    Engine::Ref<GenreTag> self(this);
    InitBtnHaveSound("bg", [self] {
        if (self) self->BtnClick();
    });
    // Set before the call below, which would otherwise return early and leave the label showing.
    isInit = true;
    setVisible(false);
}

void GenreTag::setData(std::shared_ptr<const TplGenre> g) {
    genre = std::move(g);
    updateDisplay();
}

void GenreTag::setVisible(bool visible) {
    if (!isInit) return;
    const bool on = visible && genre != nullptr;
    if (text) text->gameObject()->SetActive(on);
    if (image) image->gameObject()->SetActive(on);
}

void GenreTag::updateDisplay() {
    // Clearing the genre hides the label but leaves its old text and icon in place.
    if (!genre) return setVisible(false);
    if (text) text->SetText(genre->GetTagText());
    if (image) {
        const SpriteRef icon = genre->GetIcon();
        if (auto s = LoadBattleSprite(static_cast<eABType>(icon.group), icon.name)) image->SetSprite(s);
    }
    setVisible(QGameSetupSingleton::Instance().isGenre());
}

void GenreTag::OnEnable() {
    // Enabling can happen before Init; after it, this picks up a setting changed while the tag was
    // disabled.
    if (isInit) setVisible(QGameSetupSingleton::Instance().isGenre());
}

void GenreTag::BtnClick() {
    if (!genre || !image) return;
    SkillInfoDescUICtr::OpenInfo(I18n::GetText(I18n::GetText(genre->desc)), image->transform()->position(), {-100, -30});
}

}  // namespace Velmora
