/*
 * Supplies the card faces, detail popups, fonts and grey material that event option rows ask for
 * through IOptionRowViews. The class keeps no fields: the face belonging to a card holder is found
 * again on each call by scanning the holder's children, so showing, hiding and opening details
 * work from the holder alone. InstallOptionRowViews puts one shared instance into the map event
 * hooks, replacing whatever was there.
 */
#include "runui/OptionRowViews.h"

#include <memory>

#include "assets/QLoad.h"
#include "cards/CardModel.h"
#include "display/BattleCardInfoUICtr.h"
#include "display/CardFace.h"
#include "display/GenreTag.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "items/EquipItemUICtr.h"
#include "items/EquipModel.h"
#include "map/MapEquipGenMng.h"
#include "map/events/MapEventRun.h"
#include "player/PlayerRecords.h"
#include "run/RunRecords.h"

namespace Velmora {
namespace {

// The face made under a row's card holder, if one was made.
ICardFace* FaceUnder(Engine::GameObject* holder) {
    // A null holder gives a null face, so ShowCardInfo can pass its holder on unchecked and test
    // just the result.
    if (!holder) return nullptr;
    for (Engine::Transform* child : holder->transform()->children()) {
        Engine::GameObject* go = child->gameObject();
        if (auto* face = go->GetComponent<CardWidgetFace>()) return face;
        if (auto* face = go->GetComponent<TextCardFace>()) return face;
    }
    return nullptr;
}

class RunOptionRowViews : public IOptionRowViews {
public:
    void InitCard(Engine::GameObject* holder) override {
        // Looking for a face first keeps a repeated call from stacking a second one under the same
        // holder.
        if (holder && !FaceUnder(holder)) MakeCardFace(holder->transform());
    }
    void ShowCard(Engine::GameObject* holder, std::shared_ptr<CardModel> card) override {
        if (!holder) return;
        holder->SetActive(true);
        // A holder that never went through InitCard gets its face here. The face is then looked up
        // again because InitCard returns nothing.
        InitCard(holder);
        if (ICardFace* face = FaceUnder(holder)) face->ShowInfo(std::move(card), nullptr);
    }
    void HideCard(Engine::GameObject* holder) override {
        if (!holder) return;
        if (ICardFace* face = FaceUnder(holder)) face->HideInfo();
        holder->SetActive(false);
    }
    bool IsGetCard(int cardId) const override {
        const auto& known = CardViewHooks().GuideHasCard;
        // The hook is optional: with none set, a card counts as already obtained.
        return known ? known(cardId) : true;
    }
    void SetFont(Engine::Text* text, bool number) override {
        if (!text) return;
        // When no font is loaded, the text keeps the one it has.
        if (auto font = QLoad::LoadFont(number)) text->font = std::move(font);
    }
    void SetGrey(Engine::Graphic* graphic, bool grey) override {
        // Nothing remembers the material from before greying; turning grey off just passes null.
        if (graphic) graphic->SetMaterial(grey ? MaterialTool::GetMaterial(eCustomMaterial::Mat_NoColor) : nullptr);
    }
    void ShowCardInfo(Engine::GameObject* holder) override {
        if (ICardFace* face = FaceUnder(holder)) BattleCardInfoUICtr::ShowInfo(face, 0, false);
    }
    void ShowEquipInfo(std::shared_ptr<IMapEquipPiece> piece) override {
        if (!piece) return;
        // The popup takes a JsonItemModel, so the piece is turned into an equip model first. The
        // static cast has no runtime check and relies on that model being a JsonItemModel.
        EquipItemUIMng::Instance().ShowInfo(std::static_pointer_cast<JsonItemModel>(EquipModel::OfPiece(*piece)));
    }
    void ShowItemInfo(std::shared_ptr<JsonItemModel> item) override {
        if (item) EquipItemUIMng::Instance().ShowInfo(std::move(item));
    }
    // The card faces' own genre tag (icon, plate, name), as a card face shows it.
    Engine::GameObject* MakeGenreTag(std::shared_ptr<const TplGenre> genre, Engine::Transform* holder) override {
        // The genre is copied here and moved only in the fallback below, which still needs it when
        // no tag was created.
        if (GenreTag* tag = GenreTag::Create(genre, holder)) return tag->gameObject();
        return IOptionRowViews::MakeGenreTag(std::move(genre), holder);
    }
};

}  // namespace

void InstallOptionRowViews() { MapEventHooks().rowViews = std::make_shared<RunOptionRowViews>(); }

}  // namespace Velmora
