#pragma once
// The deck's genre counters: one counter per genre of the run deck, most numerous first, and the switch
// that shows or hides genres across the game (the stored "genre" setting, also the cards' genre tags).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Math.h"

namespace Velmora {

class CardModel;

// Genre id and number of cards, in display order.
using GenreCounts = std::vector<std::pair<int, int>>;

class CardGenreDisplay : public QUIPanel {
public:
    static constexpr const char* kPanelName = "CardGenreDisplay";

    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::GameObject> bg2;
    Engine::Ref<Engine::Transform> content_list_1, content_list_2, content_list;
    bool isSelectCard = false;

    // Each card adds one to each genre of its template (genre 1 when it names none); largest count first,
    // equal counts in the order the deck first reached them.
    static GenreCounts CountGenres(const std::vector<std::shared_ptr<CardModel>>& cards);
    // Where the display stands for n genres: moved up by 40 a genre from the fifth on, select-card layout only.
    static Engine::Vector3 DisplayPos(bool selectCard, int genres);
    // Shows or hides every genre tag on the cards of the screen (set by the card widgets' owner).
    static std::function<void(bool)>& GenreTagsVisible();
    // The display's own template made at the UI root, initialised.
    static CardGenreDisplay* Create(Engine::Transform* parent = nullptr);

    void Init() override;
    void RefreshGenreData();
    void UpdateInfo(const GenreCounts& counts);
    void isSelectCardMode(bool on);
    void BtnShowChange(bool isOn);
};

// One counter: the genre's tag text, its icon and the number; a click shows the genre's description.
class GenreWidget : public QUIBase {
public:
    int genreId = 0;
    static GenreWidget* create(int id, int count, Engine::Transform* parent);
    void BtnClick();
};

void RegisterCardGenreComponents();

}  // namespace Velmora
