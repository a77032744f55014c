#pragma once
// The run's deck page: lists the run deck (sorted by how common each card's first genre is, genre 1 last)
// and, in its selection modes, hands the card the player confirms in the card detail popup to the
// opener. The card grid and the detail popup sit behind small seams until their own screens exist.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Ref.h"
#include "map/events/MapEventRun.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Outline;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Velmora {

class CardModel;

using CardPageDone = std::function<void(std::shared_ptr<CardModel> card, const std::string& text)>;

// What the page asks of the card detail popup: show the card (display mode 2 previews the next level)
// with the action of a mode; `confirm` runs once the player confirmed the action, after the popup carried
// it out (card concerned, report text). `close` runs when the popup closes without an action.
struct CardDetailRequest {
    std::shared_ptr<CardModel> card;
    int displayMode = 0;
    bool owned = false;
    eMapCardPageType action = eMapCardPageType::None;
    int specialId = 0;
    CardPageDone confirm;
    std::function<void()> close;
    bool showYinYang = false;
};

// The card grid of the page: cells for a list of cards, a click handler per cell.
class IRunDeckGrid {
public:
    virtual ~IRunDeckGrid() = default;
    virtual void UpdateInfo(const std::vector<std::shared_ptr<CardModel>>& cards, bool rebuild) = 0;
    virtual void SetClick(std::function<void(std::shared_ptr<CardModel>)> click) = 0;
    virtual void Exit() = 0;
};

class MapCardsPageUICtr : public QUIPanel {
public:
    eMapCardPageType mapType = eMapCardPageType::None;
    bool canClose = true;
    int specialId = 0;
    bool isOne = true;
    CardPageDone del;
    std::vector<std::shared_ptr<CardModel>> shown;
    Engine::Ref<Engine::Text> texTitle, texCount, texOne, texTwo;
    Engine::Ref<Engine::Image> imgOne, imgTwo;
    Engine::Ref<Engine::Outline> outOne, outTwo;
    Engine::Ref<Engine::GameObject> goLeft, genreHolder;
    std::shared_ptr<Engine::Sprite> spr[2];
    std::shared_ptr<IRunDeckGrid> grid;

    // The card detail popup; the default carries the action out at once, as its confirm button does.
    static inline std::function<void(CardDetailRequest)> openDetail;

    static MapCardsPageUICtr* Open(eMapCardPageType mode, CardPageDone done = nullptr, int specialId = 0);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void Exit() override;
    bool GetCanClose() const override { return canClose; }

    void SetMapType(eMapCardPageType mode);
    void SetItemClick(eMapCardPageType mode, CardPageDone done, int specialId);
    void CheckCanClose();
    void ShowListCard(const std::vector<std::shared_ptr<CardModel>>& cards, bool rebuild);
    void btnNormalPoolClick();
    void btnPeakPoolClick();
    void btnStateChange(bool one, bool reserveLabels);

    // ---- the rules, without widgets ----
    static std::string TitleOf(eMapCardPageType mode);
    static bool Closable(eMapCardPageType mode);
    static std::vector<std::shared_ptr<CardModel>> GetSuitCards(eMapCardPageType mode, int specialId);
    static std::vector<std::shared_ptr<CardModel>> SortByGenre(const std::vector<std::shared_ptr<CardModel>>& cards);
    static std::string TabTwoLabel(bool reserveLabels);

    // What the detail popup's confirm does for an action mode: the card concerned and the report text, or
    // none when the action is refused (a toast says why).
    static std::optional<std::pair<std::shared_ptr<CardModel>, std::string>> CarryOut(
        eMapCardPageType action, std::shared_ptr<CardModel> card, int specialId);

private:
    void ClickSelect(std::shared_ptr<CardModel> card);
    void ClickYinYang(std::shared_ptr<CardModel> card, bool reserve);
};

// The plain list that stands in for the deck grid: one text cell per card (name, star, cost).
std::shared_ptr<IRunDeckGrid> MakeRunDeckList(Engine::Transform* parent, Engine::GameObject* cellTemplate);

}  // namespace Velmora
