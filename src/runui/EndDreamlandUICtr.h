#pragma once
// The end-of-run screen: the run's scores revealed row by row, then the advanced goals seven a page, then
// the dropped goods under a win or loss title; its last confirm empties the stored run of that type and
// hands the map half to the continuation (the screen never closes itself).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "run/DreamMapMng.h"

namespace Engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Velmora {

class CacheDreamlandMapData;
class GoodUICtr;
class TplDreamlandEvent;

class EndScoreItemUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgMask;
    Engine::Ref<Engine::Text> texName, texScore;

    void Init();
    void Show(const std::string& label, const std::string& value);
    void Hide();
    void DoAnim(bool show, float seconds);
};

class EndEventItemUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgBg, imgBarBg, imgSlider;
    Engine::Ref<Engine::Text> texName, texProgress;
    std::array<int, 2> progress{0, 1};

    void Init();
    void ShowInfo(const TplDreamlandEvent& event);
    void Hide();
    void DoAnim(bool show, float seconds);
    void UpdateProgress(float fraction);

private:
    Engine::Tween counter;
};

class EndDreamlandUICtr : public QUIPanel {
public:
    using SureFn = std::function<void(std::shared_ptr<CacheDreamlandMapData>)>;
    using Events = std::vector<std::shared_ptr<const TplDreamlandEvent>>;

    std::shared_ptr<CacheDreamlandMapData> dreamland;
    SureFn delSure;
    JosnDreamlandReward reward;
    bool isWinner = false;
    Events dreamEvents;
    int nexCount = 0;
    bool isSkip = false;
    int curInfo = 0;
    int eventIndex = 0;
    int onePage = 7;
    float fadeTimr = 0.4f;
    float betweenTimer = 0.15f;
    // Set once the continuation ran: the screen stays until the continuation closes it, and a further
    // press must not end the run a second time.
    bool finished = false;
    std::vector<Engine::Ref<EndScoreItemUICtr>> scores;
    std::vector<Engine::Ref<EndEventItemUICtr>> events;
    std::vector<Engine::Ref<GoodUICtr>> goods;
    Engine::Ref<Engine::GameObject> scoreUI, eventUI, goodUI, titleWinner, titleLoser;
    Engine::Ref<Engine::Button> btnSure;
    Engine::Ref<Engine::Text> texBtnInfo;
    Engine::Ref<Engine::Transform> goScoreParent, content, goEventParent, parent;

    static EndDreamlandUICtr* Open(std::shared_ptr<CacheDreamlandMapData> map, SureFn onSure,
                                   const JosnDreamlandReward& reward, bool isWinner, const Events& events,
                                   int lastGold, bool isSkip);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void BtnSureClick();
    void ShowScores();
    void ShowEvents();
    void ShowGoods();
    void RealEnd();
    int Pages() const;
    // The score of category i (0 to 7) of the stored player half, or the total (8).
    static std::vector<int> ScoreValues(int runType);

private:
    Engine::Routine IeScores();
    Engine::Routine IeEvents();
    Engine::RoutineHandle anim;
};

}  // namespace Velmora
