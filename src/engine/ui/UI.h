#pragma once
// UI components: canvases, graphics (image, raw image, text), selectables (button, toggle, slider,
// dropdown, input field), scroll rect, mask, layout groups and the content size fitter.
//
// Coordinates: a canvas lives in screen space, so the world position of a UI object under a root canvas
// at the origin is its position in screen pixels (x right, y up, origin bottom-left).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AssetTypes.h"
#include "engine/Object.h"
#include "engine/ui/Events.h"

namespace Engine {

// A multicast action, as UI events are: listeners run in the order they were added; listeners added or
// removed while it runs take effect from the next invocation.
template <class... Args>
class UnityEvent {
public:
    using Fn = std::function<void(Args...)>;
    int AddListener(Fn fn) {
        listeners_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(listeners_.size()); }
    size_t size() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) {
            if (l.second) l.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Fn>> listeners_;
    int next_ = 0;
};

// ---- canvases ----

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1.0f;
    // The order this canvas draws at: its own when it is a root or overrides, else its parent canvas'.
    int EffectiveSortingOrder() const;
    bool isRootCanvas() const;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;  // 0 = match width, 1 = match height
    float referencePixelsPerUnit = 100.0f;
    // Canvas scale for a screen size (log-space blend between the width and height ratios).
    float ScaleFor(Vector2 screen) const;
    // Sizes the canvas this scaler sits on for the screen: scale factor, local scale, and a rect of
    // screen / scale centred on the screen, so canvas space stays screen pixels. Done when enabled and
    // every frame.
    void Apply();
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};

// ---- graphics ----

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget = true;
    // Null: the default material.
    std::shared_ptr<Material> material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    RectTransform* rectTransform() const;
    // Whether a screen point (canvas space) lands on this graphic; the rect test is done by the caller.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;
    // Vertices this graphic would draw (4 per quad); 0 for graphics that draw nothing.
    virtual int VertexCount() const { return 4; }
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

protected:
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Material> material_;
};

class MaskableGraphic : public Graphic {
public:
    bool maskable = true;
};

class Image : public MaskableGraphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
    bool preserveAspect = false;
    // Pixels whose alpha is below this take no clicks (0 = every point of the rect does).
    float alphaHitTestMinimumThreshold = 0.0f;
    // Resizes the rect to the sprite's pixel size (no sprite: nothing happens).
    void SetNativeSize();
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    // How a sprite named in a template is found (the asset bundles install one); without one, or when
    // it finds nothing, the image gets a sprite that carries only the name and pixel size.
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
    static void SetSpriteResolver(SpriteResolver resolver);
    // The sprite the installed resolver finds for a name (null without one or when it finds nothing).
    static std::shared_ptr<Sprite> FindSprite(const std::string& name);
    // Radial fills go clockwise unless this is off.
    bool fillClockwise = true;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

class RawImage : public MaskableGraphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    void SetNativeSize();
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Where text sizes come from. The headless provider (the default) is fixed and documented so that
// layout rules give exact numbers in tests:
//   advance of a code point = fontSize * 0.5 (every code point, including spaces and CJK)
//   line height              = fontSize
// A window build installs one that measures real glyphs.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual float Advance(const Font* font, int fontSize, char32_t codePoint) const = 0;
    virtual float LineHeight(const Font* font, int fontSize) const = 0;
};
class TextMetrics {
public:
    static const ITextMetrics& Current();
    static void Install(std::shared_ptr<ITextMetrics> metrics);  // null restores the headless one
};

class Text : public MaskableGraphic {
public:
    const std::string& text() const { return text_; }
    virtual void SetText(std::string value) { text_ = std::move(value); }
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    // Best fit: the largest size in this range at which the text fits its rect.
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Width of the longest line without wrapping; height of the lines wrapped at the rect's width
    // (when wrapping). Rich-text tags take no room when rich text is on; a <size=n> run uses size n.
    float preferredWidth() const;
    float preferredHeight() const;
    // The text without its markup (what is shown).
    std::string PlainText() const;
    int VertexCount() const override;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
    // How a font named in a template is found (as for sprites).
    using FontResolver = std::function<std::shared_ptr<Font>(const std::string& name)>;
    static void SetFontResolver(FontResolver resolver);

private:
    std::string text_;
};

class Shadow : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};
class Outline : public Shadow {};

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};
class RectMask2D : public Mask {};

// ---- selectables ----

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Interactable itself and not switched off by a canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isPointerInside() const { return inside_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void Awake() override;
    void OnDisable() override;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UnityEvent<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UnityEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on
    bool isOn() const { return isOn_; }
    // Fires onValueChanged only when the value changes; in a group switching off the others.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Ref<ToggleGroup> group() const { return group_; }
    void SetGroup(ToggleGroup* g);
    void OnPointerClick(PointerEventData& data) override;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

private:
    void Set(bool value, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* toggle);
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    UnityEvent<float> onValueChanged;
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers = false;
    float value() const { return value_; }
    // Clamped to [min, max] (rounded when wholeNumbers); fires onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;

private:
    void Set(float v, bool notify);
    void UpdateFromPointer(const PointerEventData& data);
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    std::vector<OptionData> options;
    UnityEvent<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    int value() const { return value_; }
    // Clamped to the options; refreshes the caption; fires when it changed.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    // The shown list (headless: a flag; choosing an option goes through SetValue).
    void Show();
    void Hide();
    bool IsExpanded() const { return expanded_; }
    void OnPointerClick(PointerEventData& data) override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

enum class KeyCode : int;  // engine/App.h

class InputField : public Selectable, public IPointerClickHandler {
public:
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
    enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Password = 7 };
    UnityEvent<const std::string&> onValueChanged;
    UnityEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: none (code points)
    ContentType contentType = ContentType::Standard;
    const std::string& text() const { return text_; }
    // Cut to the character limit; updates the shown text and the placeholder; fires on a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    // Focus takes the typed text; one field holds it at a time, and a press elsewhere ends the edit.
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* Focused();  // null when no live, enabled field has the focus
    // Typed text (the keyboard's or automation's) goes to the focused field, filtered by its content
    // type; Backspace removes the last code point and Return ends the edit.
    static void TypeText(std::string_view utf8);
    static void EditKey(KeyCode key);
    void OnPointerClick(PointerEventData& data) override;

private:
    void Set(std::string value, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

// ---- scroll rect ----

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1.0f;
    UnityEvent<Vector2> onValueChanged;

    // 0 = left/bottom, 1 = right/top; content smaller than the viewport reads 0 (and can't move).
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }
    void StopMovement() {}
    Rect ViewRect() const;
    // Content bounds in the viewport's local space.
    Rect ContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    // Moves the content by a delta in viewport space (clamped unless unrestricted); fires onValueChanged.
    void MoveContent(Vector2 delta);

private:
    Vector2 dragStartContent_{};
    Vector2 dragStartPointer_{};
};

// ---- layout ----

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Optional per-object sizes a layout group uses instead of the measured ones.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};

class LayoutGroup : public Behaviour {
public:
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Sizes this group asks for (padding plus its children), computed by the last rebuild.
    Vector2 preferredSize() const;
    // Places the children inside this rect.
    virtual void SetLayout() = 0;
    virtual Vector2 CalculatePreferredSize() const = 0;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Offset of a block of the given size inside the available space, by the child alignment.
    float AlignOffset(int axis, float available, float used) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;
    void SetLayout() override;
    Vector2 CalculatePreferredSize() const override;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;
};
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Axis startAxis = Axis::Horizontal;
    void SetLayout() override;
    Vector2 CalculatePreferredSize() const override;
    // Columns and rows the children take with the current width (or constraint).
    std::pair<int, int> GridSize() const;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
};

// Preferred size of an object as a layout sees it: a layout element's, else a layout group's, else a
// text's, else an image's sprite size, else the rect's own size.
Vector2 PreferredSizeOf(const RectTransform* rect);

class LayoutRebuilder {
public:
    // Sizes bottom-up (fitters, groups), then positions top-down, over the rect's whole tree.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void MarkLayoutForRebuild(RectTransform* rect) { ForceRebuildLayoutImmediate(rect); }
};

// World-space rectangle of a rect transform (the bounds of its transformed corners).
Rect WorldRect(const RectTransform* rect);
// Registers every UI type with the component registry (for templates). Safe to call again.
void RegisterUiComponents();

}  // namespace Engine
