#pragma once
// Buff strips (a side's buffs as icons with counts) and the buff details popup that lists every entry,
// and for the player each map trait and peak blessing, next to the pressed head.
#include <memory>
#include <vector>

#include "core/QUIPanel.h"
#include "engine/Template.h"

namespace Velmora {

class BattleActorCtr;
class Buff;
class BuffModel;

class BuffItemUICtr : public QUIBase {
public:
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> texDesc;
    float normalLength = 30.0f;
    BuffModel* buff = nullptr;

    void Init(float width);
    void SetBuffInfo(BuffModel* entry);
    void UpdateUI();
    float GetWidth() const;
    void ShowOrHide(bool show);
};

class BuffUICtr : public QUIBase {
public:
    std::vector<Engine::Ref<BuffItemUICtr>> listItem;
    Engine::Ref<BattleActorCtr> ctr;
    int normalLength = 30;
    int leftStartPos = -115;
    int rightStartPos = 170;

    void Init();
    void SetInfo(BattleActorCtr* side);
    int UpdateBuffInfo();
    void updateTopCountInfo(int n);
    void AddBuffInfo(BuffModel& buff, bool real);
    void Hide();

private:
    Engine::ObjectTemplate itemTpl_;
    bool tplLoaded_ = false;
    // The entries the icons show: the side's made-up entries (hunger, the area's own) live only here.
    std::vector<std::shared_ptr<Buff>> shown_;
};

class BuffDescItem : public QUIBase {
public:
    Engine::Ref<Engine::RectTransform> tra;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> texDesc;
    Engine::Vector2 haveImagePos{}, noImagePos{};

    void Init();
    void ShowInfo(const std::string& text, const std::string& icon);
    int ShowInfo(BuffModel& entry);
    void Hide() { ShowOrHide(false); }
    void ShowOrHide(bool value);
};

class BuffConUICtr : public QUIPanel {
public:
    Engine::ObjectTemplate goPrefab;
    Engine::Ref<Engine::RectTransform> parent;
    std::vector<Engine::Ref<BuffDescItem>> list;

    // Opens the popup for a side (no mask) and closes it.
    static void Open(BattleActorCtr* side);
    static void Close();

    void Init() override;
    void Enter(const PanelArgs& args) override;
    void InsInfo(int n);
    // The lines' texts in order (tests and the automation read them).
    std::vector<std::string> Lines() const;
};

}  // namespace Velmora
