#pragma once
// The game's small UI components: the pressable button with its image, an invisible click catcher, the
// alpha fixer of coloured runs in a fading text, and the pointer-event listener.
#include <memory>
#include <regex>
#include <string>

#include "engine/AssetTypes.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"

namespace Velmora {

class QImage : public Engine::Behaviour {
public:
    float alpha = 0.5f;       // pixels below this alpha take no clicks
    bool canNoColor = false;  // the image gets its own colour-fade material
    std::shared_ptr<Engine::Material> mat;
    Engine::Ref<Engine::Image> img;

    // First call: finds the image, sets its hit-test threshold and, with canNoColor, its material.
    Engine::Image* GetImage();
    // 1 full colour .. 0 colourless; nothing without a material.
    void SetFadeLevel(float level);
    void ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext& context) const override;

private:
    bool looked_ = false;
};

class QButton : public Engine::Button {
public:
    float pressScale = 0.95f;
    float pressColor = 0.785f;
    Engine::Vector3 realPressScale{0.0f, 0.0f, 0.0f};
    Engine::Color realPressColor{};
    Engine::Vector3 normalScale{1.0f, 1.0f, 1.0f};
    Engine::Color normalColor{};
    bool changeColor = true;
    std::string strPressScale = "pressScale";
    std::string strPressColor = "pressColor";
    float timer = 0.1f;
    Engine::Ref<QImage> img;

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    void DownOrUpDontChangeColor() { changeColor = false; }
    void HaveColor(bool have) { HaveColor(have ? 1.0f : 0.0f); }
    void HaveColor(float level);
    QImage* GetImage();
    // The ids of this button's press tweens (hash code then suffix).
    std::string ScaleTweenId() const;
    std::string ColorTweenId() const;
    void ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext& context) const override;

private:
    Engine::Image* TintTarget() const;
    void ComputePressed();
};

// A graphic that draws nothing but takes clicks inside its rect.
class Empty4Raycast : public Engine::MaskableGraphic {
public:
    int VertexCount() const override { return 0; }
};

class RichTextAlphaUpdater : public Engine::Behaviour {
public:
    static constexpr int ColorMax = 255;
    Engine::Ref<Engine::Text> Txt;

    void CheckTexFade();
    void _OnVertDirty();
    std::string _GetHexAlpha() const;
    std::string _ReplaceAlpha(const std::string& tag, const std::string& hexAlpha) const;
    static const std::regex& RichColorReg();
};

class QEventTriggerListener : public Engine::EventTrigger {
public:
    using UIDelegate = Engine::UnityEvent<Engine::PointerEventData&>;
    UIDelegate onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick,
        onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;

    // The object's listener, added when it has none.
    static QEventTriggerListener* GetListener(Engine::GameObject* go);

    void OnPointerEnter(Engine::PointerEventData& d) override { Fire(onPointerEnter, d); }
    void OnPointerExit(Engine::PointerEventData& d) override { Fire(onPointerExit, d); }
    void OnPointerDown(Engine::PointerEventData& d) override { Fire(onPointerDown, d); }
    void OnPointerUp(Engine::PointerEventData& d) override { Fire(onPointerUp, d); }
    void OnPointerClick(Engine::PointerEventData& d) override { Fire(onPointerClick, d); }
    void OnInitializePotentialDrag(Engine::PointerEventData& d) override { Fire(onInitializePotentialDrag, d); }
    void OnBeginDrag(Engine::PointerEventData& d) override { Fire(onBeginDrag, d); }
    void OnDrag(Engine::PointerEventData& d) override { Fire(onDrag, d); }
    void OnEndDrag(Engine::PointerEventData& d) override { Fire(onEndDrag, d); }
    void OnDrop(Engine::PointerEventData& d) override { Fire(onDrop, d); }
    void OnScroll(Engine::PointerEventData& d) override { Fire(onScroll, d); }

private:
    static void Fire(const UIDelegate& e, Engine::PointerEventData& d) {
        if (e.size() > 0) e.Invoke(d);
    }
};

// Registers these components by name for templates.
void RegisterQWidgets();

}  // namespace Velmora
