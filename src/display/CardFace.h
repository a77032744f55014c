#pragma once
// A card face as the card views use it (the deck grid's cells, the detail popup's large card): what it
// shows, whether it counts as owned, and its click. It is the card widget of the hand ("Card" template);
// without that template, a text face (name, cost, stars and rule text on a plain card).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/QUIPanel.h"

namespace Velmora {

class BattleActorCtr;
class JsonCardModel;

class ICardFace {
public:
    virtual ~ICardFace() = default;
    virtual Engine::GameObject* FaceObject() = 0;
    virtual void Init() = 0;
    // Drops the card and the click callback.
    virtual void Exit() = 0;
    virtual void ShowInfo(std::shared_ptr<JsonCardModel> card, BattleActorCtr* side) = 0;
    virtual void HideInfo() = 0;
    virtual void SetClickInfo(std::function<void(ICardFace*)> click) = 0;
    virtual void SetNoNoGetCard(bool owned) = 0;
    virtual void SetPriceColor(std::string_view hex) = 0;
    virtual std::shared_ptr<JsonCardModel> Card() const = 0;
    virtual BattleActorCtr* Side() const = 0;
};

class TextCardFace : public QUIBase, public ICardFace {
public:
    static constexpr const char* kTemplate = "TextCardFace";

    Engine::Ref<Engine::Text> texName, texCost, texStar, texDesc;
    std::shared_ptr<JsonCardModel> card;
    BattleActorCtr* side = nullptr;
    bool owned = true;
    std::function<void(ICardFace*)> delClick;

    Engine::GameObject* FaceObject() override { return gameObject(); }
    void Init() override;
    void Exit() override;
    void ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* s) override;
    void HideInfo() override;
    void SetClickInfo(std::function<void(ICardFace*)> click) override { delClick = std::move(click); }
    void SetNoNoGetCard(bool have) override { owned = have; }
    void SetPriceColor(std::string_view hex) override;
    std::shared_ptr<JsonCardModel> Card() const override { return card; }
    BattleActorCtr* Side() const override { return side; }
    void BtnClick();
};

class CardUICtr;

// The hand's card widget as a card face.
class CardWidgetFace : public QUIBase, public ICardFace {
public:
    Engine::Ref<CardUICtr> widget;
    std::function<void(ICardFace*)> delClick;

    Engine::GameObject* FaceObject() override { return gameObject(); }
    void Init() override;
    void Exit() override;
    void ShowInfo(std::shared_ptr<JsonCardModel> c, BattleActorCtr* s) override;
    void HideInfo() override;
    void SetClickInfo(std::function<void(ICardFace*)> click) override { delClick = std::move(click); }
    void SetNoNoGetCard(bool owned) override;
    void SetPriceColor(std::string_view hex) override;
    std::shared_ptr<JsonCardModel> Card() const override;
    BattleActorCtr* Side() const override;
};

// Makes a card face under a parent (the card views' one factory); none without its template.
ICardFace* MakeCardFace(Engine::Transform* parent);
// The text face alone.
ICardFace* MakeTextFace(Engine::Transform* parent);

void RegisterCardFaceComponents();

}  // namespace Velmora
