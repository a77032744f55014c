#pragma once
// The small label of one card genre on a card face: its name and icon; a tap on the icon shows the
// genre's description. Tags follow the genre-display setting.
#include <memory>

#include "core/QUIPanel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Velmora {

class TplGenre;

class GenreTag : public QUIBase {
public:
    static constexpr const char* kTemplate = "GenreTag";

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<const TplGenre> genre;
    bool isInit = false;

    // A new tag of the genre under `parent` (the template "GenreTag", loaded once), or null without one.
    static GenreTag* Create(std::shared_ptr<const TplGenre> genre, Engine::Transform* parent);
    // Every tag on screen shown or hidden (the genre-display switch).
    static void SetAllVisible(bool visible);

    void Init();
    void setData(std::shared_ptr<const TplGenre> g);
    void setVisible(bool visible);
    void updateDisplay();
    void BtnClick();
    void OnEnable() override;
};

}  // namespace Velmora
