#pragma once
// A run area's goals and its two reward tracks: the goals tab lists normal and special goals with their
// progress and points; the rewards tab shows ten columns at 10 to 100 points, each with a normal reward
// and one for holders of the area's hero token, and claims them.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/QUIPanel.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Velmora {

class DreamlandEventUICtr;
class GoodUICtr;
class TplDreamland;
class TplDreamlandEvent;
class TplDreamlandReward;

class EventGetItemUICtr : public QUIBase {
public:
    Engine::Ref<DreamlandEventUICtr> root;
    Engine::Ref<Engine::Text> texNowPoint;
    Engine::Ref<Engine::GameObject> imgNormalBlack, imgSpecialBlack, imgNormalGeted, imgSpecialGeted, imgNormalRedPoint,
        imgSpecialRedPoint, imgLock;
    Engine::Ref<GoodUICtr> goodNormal, goodSpecial;
    int curNormalState = 0, curSpecialState = 0;
    std::shared_ptr<const TplDreamlandReward> normalReward, specialReward;

    void Init(DreamlandEventUICtr* panel);
    void UpdateInfo(int points, int threshold, bool hasToken, std::shared_ptr<const TplDreamlandReward> normal,
                    std::shared_ptr<const TplDreamlandReward> special);
    void ShowSus(int type);
    void Click(bool special);
    // 0 nothing, 1 not reached, 2 claimable, 3 claimed.
    static int GetState(int points, const TplDreamlandReward* reward);
};

class EvenItemtUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Text> texName, texPoint;
    Engine::Ref<Engine::GameObject> imgLock;
    std::shared_ptr<const TplDreamlandEvent> tpl;
    Engine::Ref<DreamlandEventUICtr> root;

    void Init(DreamlandEventUICtr* panel);
    void UpdateInfo(bool unlocked, std::shared_ptr<const TplDreamlandEvent> event);
};

class DreamlandEventUICtr : public QUIPanel {
public:
    std::shared_ptr<const TplDreamland> dreamland;
    int nowPoint = 0;
    std::vector<Engine::Ref<EventGetItemUICtr>> listUi;
    std::vector<Engine::Ref<EvenItemtUICtr>> normalEvent, SpecialEvent;
    Engine::Ref<Engine::GameObject> goReward, goEvent, imgRedPoint, btnBuyLin1, btnBuyLin2, imgSpecialMask, imgEventLock;
    Engine::Ref<Engine::Image> preBtn, btn1, btn2, imgSpecialInfo, imgTiaoZhanInfo, imgSpecialInfoMask;
    Engine::Ref<EventGetItemUICtr> itemUICtr;
    std::shared_ptr<const TplDreamlandReward> reawrd;

    static DreamlandEventUICtr* ShowInfo(std::shared_ptr<const TplDreamland> area);
    static bool HaveInfo(int dreamlandId);
    // The hero token of an area and whether the player holds it.
    static int TokenId(int dreamlandId);
    static bool HasToken(int dreamlandId);
    static std::string TokenName(int dreamlandId);
    static std::string LockToast(int dreamlandId);
    // (number of goals) x 50 + 5.
    static float ListHeight(int count) { return static_cast<float>(count) * 50.0f + 5.0f; }

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    void Btn1Click();
    void Btn2Click();
    void ShowItemInfo(bool rewards);
    void UpdateEvent();
    void UpdateReward();
    void UpdateRedPoint();
    void BtnRewardClick(EventGetItemUICtr* column, std::shared_ptr<const TplDreamlandReward> reward);
    void FetchDreamlandAwardRes(const nlohmann::ordered_json& reply);
    int AreaId() const;

private:
    void UpdateEventInfo(const std::vector<std::shared_ptr<const TplDreamlandEvent>>& list,
                         std::vector<Engine::Ref<EvenItemtUICtr>>& rows, Engine::Transform* parent, bool unlocked);
};

}  // namespace Velmora
