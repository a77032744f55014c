#pragma once
// The one item-info popup that every icon of a good opens: its manager (the only way in), the panel with
// its action buttons, and the body that picks a view by the good's kind.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/QUIPanel.h"
#include "core/Singleton.h"

namespace Velmora {

class IGoodUI;
class JsonItemModel;
class JsonWeaponModel;
class JsonEquipModel;
class JsonAvatarModel;
class EquipModel;
class GoodUICtr;
class EquipItemUICtr;

class EquipItemUIMng : public Singleton<EquipItemUIMng> {
    friend class Singleton<EquipItemUIMng>;
    EquipItemUIMng() = default;

public:
    static constexpr const char* kPanelName = "EquipItemCommonUICtr";
    EquipItemUICtr* uiCtr = nullptr;

    // Each show opens (or lifts) the popup, fills its body and returns the manager for the setters.
    EquipItemUIMng& ShowInfo(std::shared_ptr<JsonItemModel> item);
    EquipItemUIMng& ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp, bool showRunes);
    EquipItemUIMng& ShowInfo(std::shared_ptr<JsonEquipModel> equip);
    // The run-equipment view with the next level's preview; confirm closes the popup and calls the action.
    EquipItemUIMng& ShowEquipUpgrade(std::shared_ptr<EquipModel> piece, std::function<void(EquipModel&)> action);
    EquipItemUIMng& SetClickInfo(const std::string& one, std::function<void()> delOne, bool closeOne,
                                 const std::string& two, std::function<void()> delTwo, bool closeTwo);
    EquipItemUIMng& UpdateRobotEquip(std::shared_ptr<JsonEquipModel> equip);
    EquipItemUICtr* GetUI() const { return uiCtr; }

private:
    EquipItemUICtr* Open();
};

// View One: name, description and icon; the base of the other views.
class EquipOneUICtr : public QUIBase {
public:
    Engine::Ref<GoodUICtr> goodUICtr;
    Engine::Ref<Engine::Text> texOne, texTwo;
    std::shared_ptr<JsonItemModel> item;
    int index = -1;
    virtual void Init();
    virtual void End() {}
    EquipOneUICtr& UpdateOne(const std::string& text);
    EquipOneUICtr& UpdateTwo(const std::string& text, int quality);
    void UpdateGoodUI(std::shared_ptr<const IGoodUI> good);
    void ShowOrHide(bool show);
    void ShowOrHideCount(bool show);
};

class EquipTwoUICtr : public EquipOneUICtr {
public:
    Engine::Ref<Engine::Text> texThree, texFour, texFaction;
    void Init() override;
    void UpdateThree(const std::string& text);
    void UpdateFour(const std::string& text);
    void UpdateFaction(const std::string& text);
};

// View Three: a run equipment piece, with the confirm button in upgrade mode.
class EquipThreeUICtr : public EquipTwoUICtr {
public:
    Engine::Ref<Engine::Text> texLevel, texSuitName, texSuitEffect;
    Engine::Ref<Engine::Button> btn;
    std::shared_ptr<EquipModel> equip;
    std::function<void(EquipModel&)> onFinishCallback;
    void Init() override;
    void UpdateEquipModel(std::shared_ptr<EquipModel> piece, bool upgrade, std::function<void(EquipModel&)> action);
    void up();
};

// View Six: a weapon (name with its star, properties, skill).
class EquipSixUICtr : public QUIBase {
public:
    Engine::Ref<GoodUICtr> goodCtr;
    Engine::Ref<Engine::Text> texName, texOneInfo, texTwoInfo;
    virtual void Init();
    void ShowOrHide(bool show);
    virtual void ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp);
};

// View 11: a weapon with its first two runes.
class EquipWeaponInfo : public EquipSixUICtr {
public:
    Engine::Ref<GoodUICtr> goodui1, goodui2;
    void Init() override;
    void ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp) override;
};

// The body: one view per show type.
class GameBagLeftUICtr : public QUIBase {
public:
    Engine::Ref<EquipOneUICtr> one;
    Engine::Ref<EquipThreeUICtr> three;
    Engine::Ref<EquipSixUICtr> six;
    Engine::Ref<EquipWeaponInfo> weaponUICtr;
    int showType = 0;

    void Init(QUIBase* bag);
    void End();
    void enter() {}
    void exit() {}
    void ShowType(int n);
    // The view by the item's kind; a kind whose own view is not here shows view One.
    void ShowInfo(std::shared_ptr<JsonItemModel> item);
    void ShowInfo(std::shared_ptr<JsonWeaponModel> weapon, bool mp, bool showRunes);
    void ShowEquipUpgrade(std::shared_ptr<EquipModel> piece, std::function<void(EquipModel&)> action);
};

class EquipItemUICtr : public QUIPanel {
public:
    Engine::Ref<Engine::Text> texOne, texTwo;
    Engine::Ref<Engine::Button> btnOne, btnTwo;
    float xTwo = 0.0f;
    std::function<void()> delOne, delTwo, delThree;
    bool closeSelf1 = true, closeSelf2 = true, closeSelf3 = true;
    Engine::Ref<GameBagLeftUICtr> info;
    Engine::Ref<Engine::GameObject> threeBtnGo;

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void Exit() override;
    void SetClickInfo(const std::string& one, std::function<void()> delOne, bool closeOne, const std::string& two,
                      std::function<void()> delTwo, bool closeTwo);
    void InfoClick(bool close, const std::function<void()>& action);
    // The caption's font size: 25 under four characters, else 20.
    static int CaptionSize(const std::string& caption);
};

}  // namespace Velmora
