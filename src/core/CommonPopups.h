#pragma once
// The three popups every screen uses: the confirm dialog, the description tooltip and the reward row.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Template.h"

namespace Velmora {

class JsonItemModel;
class JsonMapModel;
class JsonEquipModel;
class JsonAvatarModel;

class CommonSureUICtr : public QUIPanel {
public:
    struct CommonInfo {
        std::string info;
        std::string oneInfo;
        std::function<void()> delOne;
        bool closeSelf1 = true;
        std::string twoInfo;
        std::function<void()> delTwo;
        bool closeSelf2 = true;
    };
    // None -1, CardLock 0 (the player record's check-tip kinds).
    static constexpr int kCheckNone = -1;

    Engine::Ref<Engine::Image> imgSelf;
    Engine::Ref<Engine::Text> texInfo, texOne, texTwo;
    Engine::Ref<Engine::Button> btnOne, btnTwo;
    std::shared_ptr<CommonInfo> info;
    float xTwo = 0.0f;
    Engine::Ref<Engine::GameObject> checkbox;
    Engine::Ref<Engine::Toggle> btnCheck;
    int checkType = kCheckNone;

    static CommonSureUICtr* ShowInfo(const std::string& _Info, const std::string& _One, std::function<void()> _DelOne,
                                     bool _CloseSelf1 = true, const std::string& _Two = "",
                                     std::function<void()> _DelTwo = nullptr, bool _CloseSelf2 = true);
    static CommonSureUICtr* ShowCheckBoxInfo(int _Type, const std::string& _Info, const std::string& _One,
                                             std::function<void()> _DelOne, bool _CloseSelf1 = true,
                                             const std::string& _Two = "", std::function<void()> _DelTwo = nullptr,
                                             bool _CloseSelf2 = true);
    void SetNoClick();
    void ShowCheckBox(int _Type);

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void BtnOneClick();
    void BtnTwoClick();
    void BtnCheckBox(bool value);
};

class SkillInfoDescUICtr : public QUIPanel {
public:
    static constexpr float NormalWidth = 370.0f;
    static constexpr float kMaxHeight = 520.0f;

    Engine::Ref<Engine::RectTransform> parent;
    Engine::Ref<Engine::Text> texDesc;
    Engine::Ref<Engine::Button> btnUse;
    std::function<void()> del;
    Engine::Ref<Engine::ScrollRect> sr;
    Engine::Ref<Engine::Text> texDesc1;
    Engine::Ref<Engine::RectTransform> srParent;

    static SkillInfoDescUICtr* OpenInfo(const std::string& _Info, Engine::Vector3 _Pos, Engine::Vector2 _Offset);
    static SkillInfoDescUICtr* OpenInfo(int _WeaponId, Engine::Vector3 _Pos, std::function<void()> _Del);
    void SetMapDescExtra();

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePos(Engine::Vector2 pivot, Engine::Vector3 pos, Engine::Vector2 offset, bool showUse);
    void BtnUseClick();

private:
    static SkillInfoDescUICtr* OpInfo(const PanelArgs& args);
    void Align(bool centre);
};

// One good of a reward row.
using RewardGood = std::variant<std::shared_ptr<JsonItemModel>, std::shared_ptr<JsonMapModel>,
                                std::shared_ptr<JsonEquipModel>, std::shared_ptr<JsonAvatarModel>>;

// What a reward cell does with its good (the items layer's icon widget).
class IRewardCellUI {
public:
    virtual ~IRewardCellUI() = default;
    // Binds a new cell so that a tap opens the good's info popup.
    virtual void Bind(Engine::GameObject* cell) = 0;
    // Shows the good with its own count and its name.
    virtual void Show(Engine::GameObject* cell, const RewardGood& good) = 0;
    virtual void Clear(Engine::GameObject* cell) = 0;
    virtual void HideName(Engine::GameObject* cell) = 0;
    // The guide test of a cell on closing in a run; true when a guide was triggered.
    virtual bool GuideTest(Engine::GameObject* cell) = 0;
    // Lets the run controller fly the cell into the run's bag.
    virtual void FlyToBag(Engine::GameObject* cell, Engine::Transform* parent) = 0;
};

class GetNormalRewardUICtr : public QUIPanel {
public:
    static constexpr int kMaxShown = 30;
    static constexpr float kCellWidth = 105.0f;

    Engine::ObjectTemplate goPrefab;
    Engine::Ref<Engine::RectTransform> parent;
    std::vector<Engine::Ref<Engine::GameObject>> lists;
    int maxCount = 5;
    int showCount = 0;

    static inline std::shared_ptr<IRewardCellUI> cellUI;

    static GetNormalRewardUICtr* NormalShowInfo(const std::vector<std::shared_ptr<JsonItemModel>>* items,
                                                const std::vector<std::shared_ptr<JsonMapModel>>* maps,
                                                const std::vector<std::shared_ptr<JsonEquipModel>>* equips,
                                                const std::vector<std::shared_ptr<JsonAvatarModel>>* avatars);
    static GetNormalRewardUICtr* DreamShowInfo(const std::vector<std::shared_ptr<JsonItemModel>>* items,
                                               const std::vector<std::shared_ptr<JsonMapModel>>* maps);

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void Exit() override;
    // The goods of an opening, in order.
    static std::vector<RewardGood> Gather(const PanelArgs& args);
};

// Registers the panels and widgets of the app core by name (templates name their classes).
void RegisterCorePanels();

}  // namespace Velmora
