#pragma once
// The bases of every screen, popup and sub-view: child lookup and wiring (QUIBase), the panel life
// cycle the panel manager drives (QUIPanel), the popup mask (QMaskInfo) and the script-driven panel
// (QLuaUIPanel).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppTypes.h"
#include "core/QTool.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"

namespace Engine {
class ScriptObject;
}

namespace Velmora {

class QButton;
class QMaskInfo;

// The loosely typed arguments of a panel opening.
using PanelArgs = std::vector<std::any>;

// The flags of one popup opening.
#define VELMORA_EPOPUPTYPE(X) X(None, 0) X(EnterAnim, 1) X(CloseUpdate, 2) X(NoMask, 3) X(MaxTop, 4) X(NoMaskNoCover, 5)
VELMORA_ENUM(ePopupType, VELMORA_EPOPUPTYPE)
using PopupTypes = std::vector<ePopupType>;

class QUIBase : public Engine::Behaviour {
public:
    // A null or empty name gives this object itself.
    Engine::GameObject* GetGo(std::string_view name) const;
    template <class T>
    T* GetGo(std::string_view name) const {
        Engine::GameObject* go = GetGo(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Engine::Transform* GetTra(std::string_view name) const;
    Engine::Text* GetTex(std::string_view name) const { return GetGo<Engine::Text>(name); }
    Engine::Image* GetImg(std::string_view name) const { return GetGo<Engine::Image>(name); }
    Engine::InputField* GetInput(std::string_view name) const { return GetGo<Engine::InputField>(name); }
    Engine::Slider* GetSlider(std::string_view name) const { return GetGo<Engine::Slider>(name); }
    Engine::ScrollRect* getScroll(std::string_view name) const { return GetGo<Engine::ScrollRect>(name); }
    Engine::Toggle* getTog(std::string_view name) const { return GetGo<Engine::Toggle>(name); }

    Engine::Button* InitBtnHaveSound(std::string_view name, std::function<void()> action);
    Engine::Button* InitBtnNoSound(std::string_view name, std::function<void()> action);
    QButton* InitQBtnHaveSound(std::string_view name, std::function<void()> action);
    QButton* InitQBtnNoSound(std::string_view name, std::function<void()> action);
    Engine::Toggle* initTog(std::string_view name, std::function<void(bool)> change);
    static void AddEventOnTrigger(Engine::EventTrigger* trigger, Engine::EventTriggerType eventType,
                                  std::function<void(Engine::PointerEventData&)> action);
};

class QUIPanel : public QUIBase {
public:
    Engine::Ref<QMaskInfo> maskInfo;
    Engine::Sequence seEnterAnim;
    bool showAniming = false;
    eABType abType = eABType::None;
    std::string abname;
    // The flags of the latest popup opening (the caller's list).
    std::shared_ptr<const PopupTypes> listType;
    float localScale = 1.0f;
    Engine::Vector3 localPos{};

    // ---- the life cycle (the panel manager calls these) ----
    virtual void Init() {}
    virtual void End() {}
    virtual void Enter(const PanelArgs& args);
    virtual void UpdatePanel() {}
    virtual void Exit();
    virtual void AnimEnd();
    virtual void CloseSelf();
    virtual Engine::Vector3 GetOldPos() const { return localPos; }
    virtual bool GetCanClose() const { return true; }

    void BaseShowOrHide(bool value);
    void SetEnterAnim(Engine::Sequence sequence);
    void ClearEnterAnim();
    void Clear();
    void SetPanelType(std::shared_ptr<const PopupTypes> types);
    void RealCloseInfo();
    void InitSomeInfo(eABType type, const std::string& name, float scale);
    float GetOldScale() const { return localScale; }
    bool Same(eABType type, std::string_view name) const { return abType == type && abname == name; }
    bool Same(std::string_view name) const;
    bool NowAddPanel();
};

// The popup mask: a full-screen button with a dimming raw image, one per popup panel.
class QMaskInfo : public QUIBase {
public:
    Engine::Ref<Engine::Button> btnClose;
    std::shared_ptr<PopupTypes> listType;
    Engine::Color color{0.0f, 0.0f, 0.0f, 0.5f};
    std::function<void()> delClose;
    Engine::Ref<Engine::RawImage> img;

    void Init();
    void SetDelInfo(std::function<void()> close) { delClose = std::move(close); }
    void Show(const PopupTypes& types);
    void Hide();
    bool HaveType(ePopupType flag) const;
    void BtnCloseClick();
    void Clear();
    Engine::RawImage* GetFrosteImg();
};

// The operations a script panel class provides.
class ILuaPanel {
public:
    virtual ~ILuaPanel() = default;
    virtual void Init(class QLuaUIPanel* panel) = 0;
    virtual void Enter(const PanelArgs& args) = 0;
    virtual void UpdatePanel() = 0;
    virtual void Exit() = 0;
    virtual void End() = 0;
};

class QLuaUIPanel : public QUIPanel {
public:
    std::string luaClassName;
    std::shared_ptr<ILuaPanel> luaPanel;
    // Makes the script object of a class name; empty until the script host is initialised.
    static inline std::function<std::shared_ptr<ILuaPanel>(const std::string& className)> factory;
    // A dotted identifier ("ui.main.Panel").
    static bool IsDottedIdentifier(std::string_view name);

    void Init() override;
    void End() override;
    void Enter(const PanelArgs& args) override;
    void UpdatePanel() override;
    void Exit() override;

    void ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext& context) const override;
};

// Reads argument i of a panel opening as T (none when absent or of another type).
template <class T>
const T* PanelArg(const PanelArgs& args, size_t i) {
    if (i >= args.size()) return nullptr;
    return std::any_cast<T>(&args[i]);
}

}  // namespace Velmora
