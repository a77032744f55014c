/*
 * Implements the widgets of the UI: canvases, graphics, text, selectables, scroll views and layout
 * groups, with their JSON reading and writing. Pointer handlers lead to a private Set on toggles
 * and sliders, and to focus or content moves elsewhere; Set stores the value before it raises the
 * event. Layout goes bottom-up through RebuildTree, which asks PreferredSizeOf for sizes and lets
 * groups place their children. Materials, text metrics, resolvers, sprite keys and the focused
 * input field are process-wide tables or slots held in function-local statics.
 */
#include "engine/ui/UI.h"
#include "engine/ui/LineBreak.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonValues.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Template.h"
#include "engine/Utf8.h"
#include "engine/ui/RichText.h"
#include "engine/Tween.h"

namespace Engine {

// ---- assets ----

float Sprite::AlphaAt(float u, float v) const {
    // Without pixel data, or with fewer bytes than width * height, the sprite counts as fully
    // opaque, so it stays clickable.
    if (alpha.empty() || width <= 0 || height <= 0) return 1.0f;
    if (alpha.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return 1.0f;
    int px = static_cast<int>(u * static_cast<float>(width));
    int py = static_cast<int>(v * static_cast<float>(height));
    // u = 1 with a width of 4 gives column 4, one past the last, and the clamp brings it back to
    // 3. Rows are indexed from v = 0.
    px = std::clamp(px, 0, width - 1);
    py = std::clamp(py, 0, height - 1);
    return static_cast<float>(alpha[static_cast<size_t>(py) * width + px]) / 255.0f;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

namespace {
struct MaterialTable {
    std::map<std::string, std::shared_ptr<Material>> byName;
    bool hooked = false;
};
// The reset hook is registered together with the first use of the table, and hooked is set before
// that, so the MT() call inside Materials::Reset does not add another hook.
MaterialTable& MT() {
    static MaterialTable t;
    if (!t.hooked) {
        t.hooked = true;
        World::AddResetHook([] { Materials::Reset(); });
    }
    return t;
}
}  // namespace

// Creates the material on the first request for a name and gives out the same object from then on,
// so a property changed on it is shared by its holders. Reset or Register ends that sharing for
// later requests, while earlier holders keep their old object.
std::shared_ptr<Material> Materials::Shared(const std::string& name) {
    auto& slot = MT().byName[name];
    if (!slot) slot = std::make_shared<Material>(name, name);
    return slot;
}
bool Materials::Has(const std::string& name) { return MT().byName.count(name) != 0; }
void Materials::Register(const std::string& name, std::shared_ptr<Material> material) {
    MT().byName[name] = std::move(material);
}
void Materials::Reset() { MT().byName.clear(); }

std::shared_ptr<Sprite> Detail_SpriteByKey(long long key);
long long Detail_SpriteKey(const std::shared_ptr<Sprite>& s);

// ---- helpers ----

namespace {
using Jv = nlohmann::ordered_json;

GameObject* ParentObject(const GameObject* g) {
    Transform* p = g->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

struct Glyph {
    char32_t cp;
    int size;
};

// Shown code points with their sizes (the markup rules live with the rich-text parser).
std::vector<Glyph> Layout(const std::string& text, bool rich, int baseSize) {
    std::vector<Glyph> out;
    for (const RichGlyph& g : ParseRichText(text, rich, baseSize)) out.push_back({g.cp, g.size});
    return out;
}

// Default metrics that need no font: a glyph is half as wide as its size and a line as high as it.
// At size 20, three letters measure 30 by 20.
class HeadlessMetrics final : public ITextMetrics {
public:
    float Advance(const Font*, int fontSize, char32_t) const override { return static_cast<float>(fontSize) * 0.5f; }
    float LineHeight(const Font*, int fontSize) const override { return static_cast<float>(fontSize); }
};
// The slot is filled with headless metrics on first use, so Current has an object to return;
// Install keeps that true by putting new headless metrics in place of null, which is also what the
// world reset does.
std::shared_ptr<ITextMetrics>& MetricsSlot() {
    static std::shared_ptr<ITextMetrics> m = [] {
        World::AddResetHook([] { TextMetrics::Install(nullptr); });
        return std::make_shared<HeadlessMetrics>();
    }();
    return m;
}
}  // namespace

const ITextMetrics& TextMetrics::Current() { return *MetricsSlot(); }
void TextMetrics::Install(std::shared_ptr<ITextMetrics> metrics) {
    MetricsSlot() = metrics ? std::move(metrics) : std::make_shared<HeadlessMetrics>();
}

// Maps all four corners rather than two, because under rotation two opposite corners no longer
// give the extremes. The result is the axis-aligned box around the rotated rect, and a null rect
// gives an empty one.
Rect WorldRect(const RectTransform* rect) {
    if (!rect) return {};
    const Rect r = rect->rect();
    const Vector3 corners[4] = {
        rect->TransformPoint({r.xMin(), r.yMin(), 0.0f}), rect->TransformPoint({r.xMax(), r.yMin(), 0.0f}),
        rect->TransformPoint({r.xMin(), r.yMax(), 0.0f}), rect->TransformPoint({r.xMax(), r.yMax(), 0.0f})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---- canvases ----

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so this canvas cannot be found as its own ancestor.
    GameObject* p = ParentObject(gameObject());
    return !p || !p->GetComponentInParent<Canvas>();
}

// A nested canvas without an override takes the order of the nearest canvas above it, which may
// itself pass the question on. The chained call needs no null checks: isRootCanvas was false, so a
// parent with a canvas exists.
int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    return ParentObject(gameObject())->GetComponentInParent<Canvas>()->EffectiveSortingOrder();
}

// Reading passes the current value as the fallback, so a key left out of the JSON keeps what the
// component already holds. The readers below treat their plain fields the same way.
void Canvas::ReadJson(const Jv& v, JsonReadContext&) {
    sortingOrder = Json::GetInt(v, "sortingOrder", sortingOrder);
    overrideSorting = Json::GetBool(v, "overrideSorting", overrideSorting);
}
void Canvas::WriteJson(Jv& v, JsonWriteContext&) const {
    v["sortingOrder"] = sortingOrder;
    v["overrideSorting"] = overrideSorting;
}

// Blends the two ratios on a log2 scale, so doubling one side and halving the other cancel out at
// a match of 0.5. For a reference of 1000 by 500 and a screen of 2000 by 500 the logs are 1 and 0:
// match 0 gives 2, match 1 gives 1 and 0.5 gives about 1.41.
float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float lw = std::log2(screen.x / referenceResolution.x);
    const float lh = std::log2(screen.y / referenceResolution.y);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}
void CanvasScaler::ReadJson(const Jv& v, JsonReadContext&) {
    uiScaleMode = static_cast<ScaleMode>(Json::GetInt(v, "uiScaleMode", static_cast<int>(uiScaleMode)));
    referenceResolution = Json::GetVector2(v, "referenceResolution", referenceResolution);
    matchWidthOrHeight = Json::GetFloat(v, "matchWidthOrHeight", matchWidthOrHeight);
    referencePixelsPerUnit = Json::GetFloat(v, "referencePixelsPerUnit", referencePixelsPerUnit);
}
void CanvasScaler::WriteJson(Jv& v, JsonWriteContext&) const {
    v["uiScaleMode"] = static_cast<int>(uiScaleMode);
    v["referenceResolution"] = Json::Write(referenceResolution);
    v["matchWidthOrHeight"] = matchWidthOrHeight;
    v["referencePixelsPerUnit"] = referencePixelsPerUnit;
}

void CanvasGroup::ReadJson(const Jv& v, JsonReadContext&) {
    alpha = Json::GetFloat(v, "alpha", alpha);
    interactable = Json::GetBool(v, "interactable", interactable);
    blocksRaycasts = Json::GetBool(v, "blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = Json::GetBool(v, "ignoreParentGroups", ignoreParentGroups);
}
void CanvasGroup::WriteJson(Jv& v, JsonWriteContext&) const {
    v["alpha"] = alpha;
    v["interactable"] = interactable;
    v["blocksRaycasts"] = blocksRaycasts;
    v["ignoreParentGroups"] = ignoreParentGroups;
}

// ---- graphics ----

RectTransform* Graphic::rectTransform() const { return gameObject()->rectTransform(); }
bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

// The tween writes just the alpha, so a colour set while it runs keeps its red, green and blue.
// The lambdas hold a raw this, so the tween must not outlive the graphic; this is passed along as
// the last argument too.
void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
    Tweens::Fade([this] { return color_.a; }, [this](float a) { color_.a = a; }, target, duration, this)
        .SetEase(Ease::Linear)
        .SetUpdate(ignoreTimeScale);
}

void Graphic::ReadJson(const Jv& v, JsonReadContext&) {
    color_ = Json::GetColor(v, "color", color_);
    raycastTarget = Json::GetBool(v, "raycastTarget", raycastTarget);
    const std::string mat = Json::GetString(v, "material", "");
    // Goes through the shared table, so graphics that name the same material end up holding one
    // object. An empty or missing name leaves the present material in place.
    if (!mat.empty()) material_ = Materials::Shared(mat);
}
void Graphic::WriteJson(Jv& v, JsonWriteContext&) const {
    v["color"] = Json::Write(color_);
    v["raycastTarget"] = raycastTarget;
    if (material_) v["material"] = material_->name();
}

Image::SpriteResolver& SpriteResolverSlot() {
    static Image::SpriteResolver r;
    return r;
}
Text::FontResolver& FontResolverSlot() {
    static Text::FontResolver r;
    return r;
}
void Image::SetSpriteResolver(SpriteResolver resolver) { SpriteResolverSlot() = std::move(resolver); }
std::shared_ptr<Sprite> Image::FindSprite(const std::string& name) {
    return SpriteResolverSlot() ? SpriteResolverSlot()(name) : nullptr;
}
void Text::SetFontResolver(FontResolver resolver) { FontResolverSlot() = std::move(resolver); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (RectTransform* r = rectTransform()) {
        // With stretched anchors the size delta is relative; set the whole size along each axis.
        r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite_->width));
        r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite_->height));
    }
}

// Works from the world bounds of the rect: the point is mapped to 0..1 on both axes and compared
// with the sprite's alpha there. A threshold of zero or less accepts the point unchecked, one
// above 1 accepts nothing, and a sprite without alpha data counts as solid.
bool Image::IsRaycastLocationValid(Vector2 screen) const {
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    if (!sprite_ || sprite_->alpha.empty()) return true;
    const Rect w = WorldRect(rectTransform());
    if (w.width <= 0.0f || w.height <= 0.0f) return false;
    const float u = (screen.x - w.x) / w.width;
    const float v = (screen.y - w.y) / w.height;
    return sprite_->AlphaAt(u, v) >= alphaHitTestMinimumThreshold;
}

void Image::ReadJson(const Jv& v, JsonReadContext& c) {
    MaskableGraphic::ReadJson(v, c);
    type = static_cast<Type>(Json::GetInt(v, "type", static_cast<int>(type)));
    fillMethod = static_cast<FillMethod>(Json::GetInt(v, "fillMethod", static_cast<int>(fillMethod)));
    fillOrigin = Json::GetInt(v, "fillOrigin", fillOrigin);
    SetFillAmount(Json::GetFloat(v, "fillAmount", fillAmount_));
    preserveAspect = Json::GetBool(v, "preserveAspect", preserveAspect);
    fillClockwise = Json::GetBool(v, "fillClockwise", fillClockwise);
    alphaHitTestMinimumThreshold = Json::GetFloat(v, "alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
    // The key leads to the very sprite object the source holds, where the name would give whatever
    // the resolver returns. A key whose sprite is gone yields null, and the name is used instead.
    if (v.contains("spriteKey") && v["spriteKey"].is_number_integer()) {
        if (auto known = Detail_SpriteByKey(v["spriteKey"].get<long long>())) {
            sprite_ = std::move(known);
            return;
        }
    }
    const std::string sprite = Json::GetString(v, "sprite", "");
    if (!sprite.empty()) {
        if (SpriteResolverSlot()) {
            if (auto found = SpriteResolverSlot()(sprite)) {
                sprite_ = std::move(found);
                return;
            }
        }
        // Only the name is known: keep it with the size the template gives.
        if (!sprite_ || sprite_->name != sprite) {
            sprite_ = std::make_shared<Sprite>();
            sprite_->name = sprite;
            const Vector2 px = Json::GetVector2(v, "spriteSize", {0.0f, 0.0f});
            sprite_->width = static_cast<int>(px.x);
            sprite_->height = static_cast<int>(px.y);
        }
    }
}
void Image::WriteJson(Jv& v, JsonWriteContext& c) const {
    MaskableGraphic::WriteJson(v, c);
    v["type"] = static_cast<int>(type);
    v["fillMethod"] = static_cast<int>(fillMethod);
    v["fillOrigin"] = fillOrigin;
    v["fillAmount"] = fillAmount_;
    v["preserveAspect"] = preserveAspect;
    v["fillClockwise"] = fillClockwise;
    v["alphaHitTestMinimumThreshold"] = alphaHitTestMinimumThreshold;
    if (sprite_) {
        v["sprite"] = sprite_->name;
        v["spriteSize"] = Json::Write(sprite_->size());
        v["spriteKey"] = Detail_SpriteKey(sprite_);
    }
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    if (RectTransform* r = rectTransform()) r->SetSizeDelta({static_cast<float>(texture->width), static_cast<float>(texture->height)});
}

// Lays out the text and encodes the resulting code points again, so known markup is gone but
// unknown tags stay. Positions counted in code points on this string match the glyphs that
// VertexCount and MeasureLines see.
std::string Text::PlainText() const {
    std::string out;
    for (const Glyph& g : Layout(text_, supportRichText, fontSize)) {
        Utf8::AppendEncoded(out, g.cp);
    }
    return out;
}

namespace {
struct LineMeasure {
    float width = 0.0f;
    int maxSize = 0;
};
// Lines of the text; with wrapWidth > 0 a line breaks before the code point that would pass it, unless
// that is closing punctuation.
std::vector<LineMeasure> MeasureLines(const Text& t, float wrapWidth) {
    const ITextMetrics& m = TextMetrics::Current();
    std::vector<LineMeasure> lines(1);
    for (const Glyph& g : Layout(t.text(), t.supportRichText, t.fontSize)) {
        if (g.cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        const float adv = m.Advance(t.font.get(), g.size, g.cp);
        if (wrapWidth > 0.0f && lines.back().width > 0.0f && lines.back().width + adv > wrapWidth && MayBreakBefore(g.cp))
            lines.emplace_back();
        lines.back().width += adv;
        lines.back().maxSize = std::max(lines.back().maxSize, g.size);
    }
    return lines;
}
}  // namespace

float Text::preferredWidth() const {
    float w = 0.0f;
    for (const auto& l : MeasureLines(*this, 0.0f)) w = std::max(w, l.width);
    return w;
}

// Wraps at the rect's present width, so the width has to be settled before the height is asked
// for. A line without glyphs counts with the widget's own font size.
float Text::preferredHeight() const {
    float wrap = 0.0f;
    if (horizontalOverflow == HorizontalWrapMode::Wrap) {
        if (RectTransform* r = gameObject()->rectTransform()) wrap = r->rect().width;
        if (wrap <= 0.0f) wrap = 0.0f;
    }
    const ITextMetrics& m = TextMetrics::Current();
    const auto lines = MeasureLines(*this, wrap);
    float h = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int size = lines[i].maxSize > 0 ? lines[i].maxSize : fontSize;
        const float lh = m.LineHeight(font.get(), size);
        // Line spacing counts between lines and not after the last: two lines of 20 with a spacing
        // of 1.5 give 30 + 20 = 50.
        h += i + 1 < lines.size() ? lh * lineSpacing : lh;
    }
    return h;
}

// Counts one quad of four vertices for a visible glyph; spaces and line breaks add none, and
// neither shadow nor outline is included.
int Text::VertexCount() const {
    int n = 0;
    for (const Glyph& g : Layout(text_, supportRichText, fontSize)) {
        if (g.cp != U' ' && g.cp != U'\n') n += 4;
    }
    return n;
}

void Text::ReadJson(const Jv& v, JsonReadContext& c) {
    MaskableGraphic::ReadJson(v, c);
    text_ = Json::GetString(v, "text", text_);
    fontSize = Json::GetInt(v, "fontSize", fontSize);
    fontStyle = static_cast<FontStyle>(Json::GetInt(v, "fontStyle", static_cast<int>(fontStyle)));
    alignment = static_cast<TextAnchor>(Json::GetInt(v, "alignment", static_cast<int>(alignment)));
    supportRichText = Json::GetBool(v, "supportRichText", supportRichText);
    lineSpacing = Json::GetFloat(v, "lineSpacing", lineSpacing);
    resizeTextForBestFit = Json::GetBool(v, "resizeTextForBestFit", resizeTextForBestFit);
    resizeTextMinSize = Json::GetInt(v, "resizeTextMinSize", resizeTextMinSize);
    resizeTextMaxSize = Json::GetInt(v, "resizeTextMaxSize", resizeTextMaxSize);
    horizontalOverflow = static_cast<HorizontalWrapMode>(Json::GetInt(v, "horizontalOverflow", static_cast<int>(horizontalOverflow)));
    verticalOverflow = static_cast<VerticalWrapMode>(Json::GetInt(v, "verticalOverflow", static_cast<int>(verticalOverflow)));
    const std::string f = Json::GetString(v, "font", "");
    // A named font that the resolver does not find is replaced below by a Font carrying just the
    // name, so WriteJson can give the name back.
    if (!f.empty() && FontResolverSlot()) font = FontResolverSlot()(f);
    if (!f.empty() && !font) {
        font = std::make_shared<Font>();
        font->name = f;
    }
}
void Text::WriteJson(Jv& v, JsonWriteContext& c) const {
    MaskableGraphic::WriteJson(v, c);
    v["text"] = text_;
    v["fontSize"] = fontSize;
    v["fontStyle"] = static_cast<int>(fontStyle);
    v["alignment"] = static_cast<int>(alignment);
    v["supportRichText"] = supportRichText;
    v["lineSpacing"] = lineSpacing;
    v["resizeTextForBestFit"] = resizeTextForBestFit;
    v["resizeTextMinSize"] = resizeTextMinSize;
    v["resizeTextMaxSize"] = resizeTextMaxSize;
    v["horizontalOverflow"] = static_cast<int>(horizontalOverflow);
    v["verticalOverflow"] = static_cast<int>(verticalOverflow);
    if (font) v["font"] = font->name;
}

void Shadow::ReadJson(const Jv& v, JsonReadContext&) {
    effectColor = Json::GetColor(v, "effectColor", effectColor);
    effectDistance = Json::GetVector2(v, "effectDistance", effectDistance);
    useGraphicAlpha = Json::GetBool(v, "useGraphicAlpha", useGraphicAlpha);
}

// ---- selectables ----

bool Selectable::IsInteractable() const {
    // Climbs from this object towards the root. An enabled group that is not interactable blocks
    // at once, and that test comes before ignoreParentGroups, so a group that cuts off its parents
    // can still block by itself. Disabled groups are passed over.
    if (!interactable_) return false;
    for (const GameObject* g = gameObject(); g; g = ParentObject(g)) {
        std::vector<CanvasGroup*> groups;
        g->GetComponents(groups);
        for (CanvasGroup* cg : groups) {
            if (cg->enabled() && !cg->interactable) return false;
            if (cg->enabled() && cg->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}
// A disabled object may get no matching up or exit event, so both flags are cleared here;
// otherwise it could come back still marked as pressed.
void Selectable::OnDisable() {
    pressed_ = false;
    inside_ = false;
}
void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    if (!IsInteractable()) return;
    pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }

void Selectable::ReadJson(const Jv& v, JsonReadContext& c) {
    interactable_ = Json::GetBool(v, "interactable", interactable_);
    transition = static_cast<Transition>(Json::GetInt(v, "transition", static_cast<int>(transition)));
    if (v.contains("targetGraphic")) targetGraphic = c.Read<Graphic>(v["targetGraphic"]);
}
void Selectable::WriteJson(Jv& v, JsonWriteContext& c) const {
    v["interactable"] = interactable_;
    v["transition"] = static_cast<int>(transition);
    if (targetGraphic) v["targetGraphic"] = c.WriteRef(targetGraphic.get());
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// Stores the new state and the graphic's alpha before telling the group and then the listeners, so
// code called from either already sees the final value. Setting the present value again does
// nothing, not even an event. With notify false the group is still told, so the other toggles go
// off, and those do raise their events.
void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    if (!value && group_ && !group_->allowSwitchOff && group_->isActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        bool other = false;
        for (Toggle* t : group_->ActiveToggles()) other = other || (t != this && t->isOn());
        if (!other) return;
    }
    isOn_ = value;
    if (graphic) graphic->SetAlpha(isOn_ ? 1.0f : 0.0f);
    if (isOn_ && group_) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

// Leaves the old group before joining the new one, so a toggle is on one list at a time. A toggle
// that is on when it joins switches the other members off. Null leaves the toggle without a group.
void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ReadJson(const Jv& v, JsonReadContext& c) {
    Selectable::ReadJson(v, c);
    // Assigned directly, so reading raises no onValueChanged for this toggle; joining the group
    // further down can still switch others off. It must come before SetGroup, which looks at
    // isOn_.
    isOn_ = Json::GetBool(v, "isOn", isOn_);
    if (v.contains("graphic")) graphic = c.Read<Graphic>(v["graphic"]);
    if (v.contains("group")) {
        if (auto* g = c.Read<ToggleGroup>(v["group"])) SetGroup(g);
    }
}
void Toggle::WriteJson(Jv& v, JsonWriteContext& c) const {
    Selectable::WriteJson(v, c);
    v["isOn"] = isOn_;
    if (graphic) v["graphic"] = c.WriteRef(graphic.get());
    if (group_) v["group"] = c.WriteRef(group_.get());
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_) {
        if (r.get() == t) return;
    }
    toggles_.push_back(t);
}
void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}
void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Loops over a copy, because the listeners that SetIsOn runs may add or remove toggles.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        if (r && r.get() != toggle && r->isOn()) {
            // Switching the others off always goes through, whatever allowSwitchOff says.
            const bool keep = allowSwitchOff;
            allowSwitchOff = true;
            r->SetIsOn(false);
            allowSwitchOff = keep;
        }
    }
}
bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_) {
        if (r && r->isOn()) return true;
    }
    return false;
}
void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Lifts the rule that one toggle stays on; with it in force the last toggle left on would
    // refuse to go off. The group's own setting comes back after the loop.
    allowSwitchOff = true;
    for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        if (r) r->SetIsOn(false);
    }
    allowSwitchOff = keep;
}
// Returns the live registered toggles whether on or off; Toggle::Set checks isOn itself.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_) {
        if (r) out.push_back(r.get());
    }
    return out;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Clamps first and rounds second, so 3.6 becomes 4 with whole numbers; nearbyint follows the
// current rounding mode, which by default sends 2.5 to 2. The limits are sorted first, so a slider
// may run from a high minimum to a low maximum. An unchanged result raises no event.
void Slider::Set(float v, bool notify) {
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float next = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) next = std::nearbyint(next);
    if (next == value_) return;
    value_ = next;
    if (fillRect) {
        fillRect->SetAnchorMax({normalizedValue(), fillRect->anchorMax().y});
    }
    if (notify) onValueChanged.Invoke(value_);
}
// The signed range makes reversed limits work: from 10 down to 0, a value of 7.5 gives -2.5 / -10
// = 0.25. Equal limits would divide by zero, hence the early 0.
float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}
void Slider::SetNormalizedValue(float v) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(v)); }

// Measures along the horizontal axis of the slider's world bounds: with a left edge at 100 and a
// width of 200, a pointer at 150 sets 0.25. Points beyond the ends are clamped by
// SetNormalizedValue.
void Slider::UpdateFromPointer(const PointerEventData& data) {
    RectTransform* area = gameObject()->rectTransform();
    if (!area) return;
    const Rect w = WorldRect(area);
    if (w.width <= 0.0f) return;
    SetNormalizedValue((data.position.x - w.x) / w.width);
}
void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != InputButton::Left || !IsInteractable()) return;
    UpdateFromPointer(data);
}
void Slider::OnDrag(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsInteractable()) return;
    UpdateFromPointer(data);
}
void Slider::ReadJson(const Jv& v, JsonReadContext& c) {
    Selectable::ReadJson(v, c);
    min_ = Json::GetFloat(v, "minValue", min_);
    max_ = Json::GetFloat(v, "maxValue", max_);
    wholeNumbers = Json::GetBool(v, "wholeNumbers", wholeNumbers);
    // Both limits have to be read before this line, which clamps to them. The value is stored
    // without an event.
    value_ = Mathf::Clamp(Json::GetFloat(v, "value", value_), std::min(min_, max_), std::max(min_, max_));
    if (v.contains("fillRect")) fillRect = c.Read<RectTransform>(v["fillRect"]);
}
void Slider::WriteJson(Jv& v, JsonWriteContext& c) const {
    Selectable::WriteJson(v, c);
    v["minValue"] = min_;
    v["maxValue"] = max_;
    v["wholeNumbers"] = wholeNumbers;
    v["value"] = value_;
    if (fillRect) v["fillRect"] = c.WriteRef(fillRect.get());
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }
// Refreshes the caption even when the index is unchanged, since the options behind it may have
// been replaced. With no options the value settles at 0, and RefreshShownValue then shows an empty
// caption.
void Dropdown::Set(int v, bool notify) {
    const int hi = std::max(0, static_cast<int>(options.size()) - 1);
    const int next = std::clamp(v, 0, hi);
    const bool changed = next != value_;
    value_ = next;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}
void Dropdown::RefreshShownValue() {
    const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (captionText) captionText->SetText(o ? o->text : std::string());
    if (captionImage) {
        captionImage->SetSprite(o ? o->image : nullptr);
        captionImage->SetEnabled(o && o->image);
    }
}
void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable()) expanded_ = true;
}
void Dropdown::Hide() { expanded_ = false; }
void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    Show();
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
// Limits the length, stores, refreshes the widgets and then notifies. The limit counts code points
// while the string holds bytes, so a limit of 2 on "aéb" cuts after byte 3.
void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) {
        const auto cps = Utf8::Decode(value);
        if (cps.size() > static_cast<size_t>(characterLimit)) {
            // Cut at the byte where the code point past the limit begins.
            size_t bytes = 0;
            int count = 0;
            while (bytes < value.size() && count < characterLimit) {
                const int len = Utf8::LeadLength(static_cast<unsigned char>(value[bytes]));
                bytes += len == 0 ? 1 : len;
                ++count;
            }
            value.resize(std::min(bytes, value.size()));
        }
    }
    if (value == text_) {
        Refresh();
        return;
    }
    text_ = std::move(value);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}
void InputField::Refresh() {
    if (textComponent) {
        // One star per code point, not per byte, so a two-byte letter shows as one star.
        textComponent->SetText(contentType == ContentType::Password ? std::string(Utf8::Decode(text_).size(), '*') : text_);
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}
namespace {
// The one field that has focus, shared by TypeText, EditKey and the activation methods. The
// focused_ flag on the field itself must agree with it, and Focused checks both.
Ref<InputField>& FocusedField() {
    static Ref<InputField> field;
    return field;
}

// The caller passes first as true while the field is empty, which lets a minus sign stand only at
// the start of a number. Control characters, line breaks included, are refused for every content
// type.
bool Accepts(InputField::ContentType type, char32_t cp, bool first) {
    if (cp < 0x20 || cp == 0x7f) return false;
    const bool digit = cp >= '0' && cp <= '9';
    switch (type) {
        case InputField::ContentType::IntegerNumber: return digit || (first && cp == '-');
        case InputField::ContentType::DecimalNumber: return digit || cp == '.' || (first && cp == '-');
        case InputField::ContentType::Alphanumeric:
            return digit || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        default: return true;
    }
}
}  // namespace

// Ends the previous field's edit first, so its onEndEdit runs before this one takes the focus.
// Activating the field that already has it raises no event.
void InputField::ActivateInputField() {
    InputField* previous = FocusedField().get();
    if (previous && previous != this) previous->DeactivateInputField();
    focused_ = true;
    FocusedField() = this;
}

// Clears the slot and the flag before onEndEdit runs, so the listener may activate another field
// without having its focus taken away again. A field that was not focused raises nothing.
void InputField::DeactivateInputField() {
    if (FocusedField().get() == this) FocusedField().Reset();
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

// A field that is inactive or disabled gets no keys, although it stays in the slot and can go on
// once it is active again.
InputField* InputField::Focused() {
    InputField* f = FocusedField().get();
    return f && f->focused_ && f->isActiveAndEnabled() ? f : nullptr;
}

// Appends at the end of the text, filtering one code point at a time; value.empty() is asked
// afresh, so a number takes a minus once, at the front. SetText then applies the limit and
// notifies once for the whole string.
void InputField::TypeText(std::string_view utf8) {
    InputField* f = Focused();
    if (!f || !f->IsInteractable() || utf8.empty()) return;
    std::string value = f->text_;
    for (char32_t cp : Utf8::Decode(utf8)) {
        if (Accepts(f->contentType, cp, value.empty())) Utf8::AppendEncoded(value, cp);
    }
    f->SetText(std::move(value));
}

void InputField::EditKey(KeyCode key) {
    InputField* f = Focused();
    if (!f) return;
    if (key == KeyCode::Return) {
        f->DeactivateInputField();
    } else if (key == KeyCode::Backspace && !f->text_.empty() && f->IsInteractable()) {
        // Removes a whole code point; dropping the last byte would leave half of a multi-byte
        // character behind.
        auto cps = Utf8::Decode(f->text_);
        cps.pop_back();
        std::string value;
        for (char32_t cp : cps) Utf8::AppendEncoded(value, cp);
        f->SetText(std::move(value));
    }
}
void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsInteractable()) return;
    ActivateInputField();
}

// ---- scroll rect ----

Rect ScrollRect::ViewRect() const {
    // Without a viewport the scroll rect's own area is the view. ContentBounds makes the same
    // choice, so both results are in the same local space.
    const RectTransform* v = viewport ? viewport.get() : gameObject()->rectTransform();
    return v ? v->rect() : Rect{};
}

// Takes the content's corners through world space into the view's, so the result can be compared
// directly with ViewRect. Two opposite corners are enough as long as the content is not rotated
// against the view; min and abs cover mirrored scales.
Rect ScrollRect::ContentBounds() const {
    if (!content) return {};
    const RectTransform* v = viewport ? viewport.get() : gameObject()->rectTransform();
    const Rect r = content->rect();
    const Vector3 a = v->InverseTransformPoint(content->TransformPoint({r.xMin(), r.yMin(), 0.0f}));
    const Vector3 b = v->InverseTransformPoint(content->TransformPoint({r.xMax(), r.yMax(), 0.0f}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// 0 shows the left end, 1 the right. With a view of 100 starting at 0 and content of 300 starting
// at -100, the result is 100 / 200 = 0.5. Content that fits has no range to divide by, so it
// reports 0 or 1 depending on which side of the view's edge it begins.
float ScrollRect::horizontalNormalizedPosition() const {
    const Rect view = ViewRect(), c = ContentBounds();
    if (c.width <= view.width) return view.xMin() > c.xMin() ? 1.0f : 0.0f;
    return (view.xMin() - c.xMin()) / (c.width - view.width);
}
// 0 is the bottom and 1 the top, since y grows upwards.
float ScrollRect::verticalNormalizedPosition() const {
    const Rect view = ViewRect(), c = ContentBounds();
    if (c.height <= view.height) return view.yMin() > c.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - c.yMin()) / (c.height - view.height);
}
// The inverse of the getter: with 200 hidden and v = 0.5, the content's left edge belongs 100
// before the view's. Content already there is not moved and raises no event; v itself is not
// limited to 0..1.
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    if (!content) return;
    const Rect view = ViewRect(), c = ContentBounds();
    const float hidden = c.width - view.width;
    const float want = view.xMin() - v * hidden;
    const float delta = want - c.xMin();
    if (delta == 0.0f) return;
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2{delta, 0.0f});
    onValueChanged.Invoke(normalizedPosition());
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (!content) return;
    const Rect view = ViewRect(), c = ContentBounds();
    const float hidden = c.height - view.height;
    const float want = view.yMin() - v * hidden;
    const float delta = want - c.yMin();
    if (delta == 0.0f) return;
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2{0.0f, delta});
    onValueChanged.Invoke(normalizedPosition());
}
// Sets the axes one after the other, so listeners can be called twice, the first time with the old
// vertical position.
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetHorizontalNormalizedPosition(v.x);
    SetVerticalNormalizedPosition(v.y);
}

// Moves along the enabled axes, then measures the bounds again and corrects them, so listeners see
// just the settled position. With a view of 0 to 100 and content from 20 to 320, fix.x is -20.
// Content smaller than the view is put against the left and top edges.
void ScrollRect::MoveContent(Vector2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    if (movementType != MovementType::Unrestricted) {
        // Keep the content covering the view (clamped; elastic settles at once headless).
        const Rect view = ViewRect(), c = ContentBounds();
        Vector2 fix{};
        if (c.width > view.width) {
            if (c.xMin() > view.xMin()) fix.x = view.xMin() - c.xMin();
            if (c.xMax() < view.xMax()) fix.x = view.xMax() - c.xMax();
        } else {
            fix.x = view.xMin() - c.xMin();
        }
        if (c.height > view.height) {
            if (c.yMax() < view.yMax()) fix.y = view.yMax() - c.yMax();
            if (c.yMin() > view.yMin()) fix.y = view.yMin() - c.yMin();
        } else {
            fix.y = view.yMax() - c.yMax();
        }
        if (!horizontal) fix.x = 0.0f;
        if (!vertical) fix.y = 0.0f;
        content->SetAnchoredPosition(content->anchoredPosition() + fix);
    }
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    dragStartContent_ = content->anchoredPosition();
    dragStartPointer_ = data.position;
}
// Works out the position from where the drag began instead of adding up steps: a start at 0 with
// the pointer moved from 100 to 130 wants 30. After being held at an edge the content therefore
// follows again when the pointer returns to that point.
void ScrollRect::OnDrag(PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    const Vector2 target = dragStartContent_ + (data.position - dragStartPointer_);
    MoveContent(target - content->anchoredPosition());
}
void ScrollRect::OnEndDrag(PointerEventData&) {}
void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    Vector2 d = data.scrollDelta;
    d.y = -d.y;  // wheel up moves the content down
    if (vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    MoveContent(Vector2{-d.x, -d.y} * scrollSensitivity);
}

// ---- layout ----

void LayoutGroup::ReadJson(const Jv& v, JsonReadContext&) {
    if (v.contains("padding") && v["padding"].is_object()) {
        const auto& p = v["padding"];
        padding.left = Json::GetInt(p, "left", padding.left);
        padding.right = Json::GetInt(p, "right", padding.right);
        padding.top = Json::GetInt(p, "top", padding.top);
        padding.bottom = Json::GetInt(p, "bottom", padding.bottom);
    }
    childAlignment = static_cast<TextAnchor>(Json::GetInt(v, "childAlignment", static_cast<int>(childAlignment)));
}

// Picks the children the layout moves, in hierarchy order: inactive ones, plain transforms and
// those with an enabled ignoreLayout element take no space.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children()) {
        GameObject* g = c->gameObject();
        if (!g->activeInHierarchy()) continue;
        auto* r = g->rectTransform();
        if (!r) continue;
        auto* le = g->GetComponent<LayoutElement>();
        if (le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

Vector2 LayoutGroup::preferredSize() const { return CalculatePreferredSize(); }

// The anchor's number is read as row * 3 + column. Value 5 gives column 2 and row 1, so
// horizontally the whole free space goes in front, and vertically half of it. When used exceeds
// available the offset can turn negative and the content overhangs the start.
float LayoutGroup::AlignOffset(int axis, float available, float used) const {
    const int a = static_cast<int>(childAlignment);
    const float f = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    // Vertically 0 is the top; the offset grows downwards.
    return (available - used) * f;
}

namespace {
// Places a child: anchored to the parent's top-left corner, its top-left at (x, y) below it.
void PlaceChild(RectTransform* child, float x, float y, Vector2 size) {
    // Both anchors meet at one point, which makes the size delta equal to the size. A child of 100
    // by 40 placed at (10, 20) with a centred pivot gets the anchored position (60, -40).
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    child->SetSizeDelta(size);
    const Vector2 pivot = child->pivot();
    child->SetAnchoredPosition({x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y))});
}
}  // namespace

// An enabled LayoutElement is asked first, and an axis it leaves negative falls through to a group
// or a text. Without an element the order is group, text, sprite, and last the rect's present
// size. With a preferred width of 120 and a height of -1, the width is 120 and the height comes
// from the group or text.
Vector2 PreferredSizeOf(const RectTransform* rect) {
    const GameObject* g = rect->gameObject();
    Vector2 size = rect->rect().size();
    if (auto* le = g->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0.0f) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0.0f) size.y = le->preferredHeight;
        if (le->preferredWidth >= 0.0f && le->preferredHeight >= 0.0f) return size;
        Vector2 inner = rect->rect().size();
        if (auto* lg = g->GetComponent<LayoutGroup>(); lg && lg->enabled()) inner = lg->CalculatePreferredSize();
        else if (auto* t = g->GetComponent<Text>(); t && t->enabled()) inner = {t->preferredWidth(), t->preferredHeight()};
        if (le->preferredWidth < 0.0f) size.x = inner.x;
        if (le->preferredHeight < 0.0f) size.y = inner.y;
        return size;
    }
    if (auto* lg = g->GetComponent<LayoutGroup>(); lg && lg->enabled()) return lg->CalculatePreferredSize();
    if (auto* t = g->GetComponent<Text>(); t && t->enabled()) return {t->preferredWidth(), t->preferredHeight()};
    if (auto* img = g->GetComponent<Image>(); img && img->enabled() && img->sprite()) return img->sprite()->size();
    return size;
}

void HorizontalOrVerticalLayoutGroup::ReadJson(const Jv& v, JsonReadContext& c) {
    LayoutGroup::ReadJson(v, c);
    spacing = Json::GetFloat(v, "spacing", spacing);
    childControlWidth = Json::GetBool(v, "childControlWidth", childControlWidth);
    childControlHeight = Json::GetBool(v, "childControlHeight", childControlHeight);
    childForceExpandWidth = Json::GetBool(v, "childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = Json::GetBool(v, "childForceExpandHeight", childForceExpandHeight);
    reverseArrangement = Json::GetBool(v, "reverseArrangement", reverseArrangement);
}

namespace {
Vector2 ChildSize(RectTransform* child, bool controlW, bool controlH) {
    Vector2 size = child->rect().size();
    if (controlW || controlH) {
        const Vector2 pref = PreferredSizeOf(child);
        if (controlW) size.x = pref.x;
        if (controlH) size.y = pref.y;
    }
    return size;
}
}  // namespace

// Adds up along the layout axis and takes the largest child across it. In a row, children 50 and
// 100 wide with spacing 10 and 5 of padding on both sides need 170; spacing is counted between
// children, so a single child adds none.
Vector2 HorizontalOrVerticalLayoutGroup::CalculatePreferredSize() const {
    float along = 0.0f, across = 0.0f;
    const auto kids = LayoutChildren();
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vector2 s = ChildSize(kids[i], childControlWidth, childControlHeight);
        const float a = axis_ == 0 ? s.x : s.y;
        const float b = axis_ == 0 ? s.y : s.x;
        along += a + (i > 0 ? spacing : 0.0f);
        across = std::max(across, b);
    }
    if (axis_ == 0) return {along + static_cast<float>(padding.horizontal()), across + static_cast<float>(padding.vertical())};
    return {across + static_cast<float>(padding.horizontal()), along + static_cast<float>(padding.vertical())};
}

// Works in two passes: the first measures the children and the space they use, the second places
// them with a running position. Sizes are kept from the first pass because PlaceChild changes the
// rects they were read from.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = gameObject()->rectTransform();
    if (!self) return;
    auto kids = LayoutChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const Vector2 area = self->rect().size();
    const float innerW = area.x - static_cast<float>(padding.horizontal());
    const float innerH = area.y - static_cast<float>(padding.vertical());
    std::vector<Vector2> sizes;
    float used = 0.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
        sizes.push_back(ChildSize(kids[i], childControlWidth, childControlHeight));
        used += (axis_ == 0 ? sizes.back().x : sizes.back().y) + (i > 0 ? spacing : 0.0f);
    }
    const float innerAlong = axis_ == 0 ? innerW : innerH;
    const bool expandAlong = axis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
    const bool controlAlong = axis_ == 0 ? childControlWidth : childControlHeight;
    const bool expandAcross = axis_ == 0 ? childForceExpandHeight : childForceExpandWidth;
    const bool controlAcross = axis_ == 0 ? childControlHeight : childControlWidth;
    float extra = 0.0f;
    // Free space is shared evenly: an inner length of 300 with children of 50 and 100 and spacing
    // 10 uses 160, so 70 goes to both. The slots become 120 and 170, start at 0 and 130, and end
    // at 300.
    if (expandAlong && !kids.empty() && innerAlong > used) extra = (innerAlong - used) / static_cast<float>(kids.size());
    float pos = 0.0f;
    // With no share to give out, the row as a whole is aligned. With a share the slots already
    // fill the length, so the position starts at 0.
    if (extra == 0.0f) pos = AlignOffset(axis_, innerAlong, used);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        float slot = axis_ == 0 ? s.x : s.y;
        float offsetInSlot = 0.0f;
        if (extra > 0.0f) {
            if (controlAlong) {
                slot += extra;
                (axis_ == 0 ? s.x : s.y) = slot;
            } else {
                offsetInSlot = AlignOffset(axis_, slot + extra, slot);
                slot += extra;
            }
        }
        const float innerAcross = axis_ == 0 ? innerH : innerW;
        float across = axis_ == 0 ? s.y : s.x;
        if (expandAcross && controlAcross) across = innerAcross;
        (axis_ == 0 ? s.y : s.x) = across;
        const float acrossOffset = AlignOffset(1 - axis_, innerAcross, across);
        if (axis_ == 0) {
            PlaceChild(kids[i], static_cast<float>(padding.left) + pos + offsetInSlot,
                       static_cast<float>(padding.top) + acrossOffset, s);
        } else {
            PlaceChild(kids[i], static_cast<float>(padding.left) + acrossOffset,
                       static_cast<float>(padding.top) + pos + offsetInSlot, s);
        }
        pos += slot + spacing;
    }
}

void GridLayoutGroup::ReadJson(const Jv& v, JsonReadContext& c) {
    LayoutGroup::ReadJson(v, c);
    cellSize = Json::GetVector2(v, "cellSize", cellSize);
    spacing = Json::GetVector2(v, "spacing", spacing);
    constraint = static_cast<Constraint>(Json::GetInt(v, "constraint", static_cast<int>(constraint)));
    constraintCount = std::max(1, Json::GetInt(v, "constraintCount", constraintCount));
    startAxis = static_cast<Axis>(Json::GetInt(v, "startAxis", static_cast<int>(startAxis)));
}

// Returns columns, then rows, rounding up the division for the open side: 7 children in 3 columns
// need (7 + 2) / 3 = 3 rows. Without a fixed count the columns come from the rect's present width.
std::pair<int, int> GridLayoutGroup::GridSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (n == 0) return {0, 0};
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return {std::min(count, n), (n + count - 1) / count};
    if (constraint == Constraint::FixedRowCount) return {(n + count - 1) / count, std::min(count, n)};
    const RectTransform* self = gameObject()->rectTransform();
    const float width = self ? self->rect().width : 0.0f;
    // One spacing is added because the last column has none behind it. A width of 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3 columns, and the small addend keeps rounding from
    // losing the third. At least one column is kept, however narrow the rect.
    int cols = static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x)));
    cols = std::clamp(cols, 1, n);
    return {cols, (n + cols - 1) / cols};
}

Vector2 GridLayoutGroup::CalculatePreferredSize() const {
    const auto [cols, rows] = GridSize();
    auto span = [](int k, float cell, float gap) { return k > 0 ? static_cast<float>(k) * cell + static_cast<float>(k - 1) * gap : 0.0f; };
    return {span(cols, cellSize.x, spacing.x) + static_cast<float>(padding.horizontal()),
            span(rows, cellSize.y, spacing.y) + static_cast<float>(padding.vertical())};
}

void GridLayoutGroup::SetLayout() {
    const auto kids = LayoutChildren();
    const auto [cols, rows] = GridSize();
    // No columns means no children; going on would divide by zero below.
    if (cols == 0) return;
    const RectTransform* self = gameObject()->rectTransform();
    const Vector2 pref = CalculatePreferredSize();
    const Vector2 area = self->rect().size();
    // The cells are aligned as one block inside the padding, so the padding contained in pref is
    // taken off again.
    const float offX = AlignOffset(0, area.x - static_cast<float>(padding.horizontal()), pref.x - static_cast<float>(padding.horizontal()));
    const float offY = AlignOffset(1, area.y - static_cast<float>(padding.vertical()), pref.y - static_cast<float>(padding.vertical()));
    for (size_t i = 0; i < kids.size(); ++i) {
        const int idx = static_cast<int>(i);
        int col, row;
        if (startAxis == Axis::Horizontal) {
            col = idx % cols;
            row = idx / cols;
        } else {
            // Filling downwards with 3 rows puts child 2 in row 2, column 0 and child 4 in row 1,
            // column 1.
            row = idx % rows;
            col = idx / rows;
        }
        PlaceChild(kids[i], static_cast<float>(padding.left) + offX + static_cast<float>(col) * (cellSize.x + spacing.x),
                   static_cast<float>(padding.top) + offY + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

void ContentSizeFitter::ReadJson(const Jv& v, JsonReadContext&) {
    horizontalFit = static_cast<FitMode>(Json::GetInt(v, "horizontalFit", static_cast<int>(horizontalFit)));
    verticalFit = static_cast<FitMode>(Json::GetInt(v, "verticalFit", static_cast<int>(verticalFit)));
}

namespace {
// The fitter runs before this object's own group, because SetLayout places the children inside the
// rect's size, which the fitter may just have changed. An inactive object ends the descent, so its
// subtree keeps its old layout.
void RebuildTree(RectTransform* rect) {
    GameObject* g = rect->gameObject();
    if (!g->activeInHierarchy()) return;
    // Children first: their own fitters and groups decide their sizes.
    for (Transform* c : rect->children()) {
        if (auto* r = c->gameObject()->rectTransform()) RebuildTree(r);
    }
    auto* fitter = g->GetComponent<ContentSizeFitter>();
    if (fitter && fitter->enabled()) {
        const Vector2 pref = PreferredSizeOf(rect);
        if (fitter->horizontalFit != ContentSizeFitter::FitMode::Unconstrained)
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
        if (fitter->verticalFit != ContentSizeFitter::FitMode::Unconstrained)
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
    }
    auto* group = g->GetComponent<LayoutGroup>();
    if (group && group->enabled()) {
        group->SetLayout();
        // A child a group resized may hold a group of its own: lay it out again inside its new size.
        for (Transform* c : rect->children()) {
            auto* cg = c->gameObject()->GetComponent<LayoutGroup>();
            if (cg && cg->enabled() && c->gameObject()->activeInHierarchy()) cg->SetLayout();
        }
    }
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    RebuildTree(rect);
}

// ---- registry ----

void RegisterUiComponents() {
    // The tag is a null pointer used for its type alone. A name that is taken is left as it is, so
    // the function can be called again and an earlier registration under the same name wins.
    auto reg = [](auto* tag, const char* name) {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
    };
    reg(static_cast<Canvas*>(nullptr), "Canvas");
    reg(static_cast<CanvasScaler*>(nullptr), "CanvasScaler");
    reg(static_cast<CanvasGroup*>(nullptr), "CanvasGroup");
    reg(static_cast<Image*>(nullptr), "Image");
    reg(static_cast<RawImage*>(nullptr), "RawImage");
    reg(static_cast<Text*>(nullptr), "Text");
    reg(static_cast<Shadow*>(nullptr), "Shadow");
    reg(static_cast<Outline*>(nullptr), "Outline");
    reg(static_cast<Mask*>(nullptr), "Mask");
    reg(static_cast<RectMask2D*>(nullptr), "RectMask2D");
    reg(static_cast<Button*>(nullptr), "Button");
    reg(static_cast<Toggle*>(nullptr), "Toggle");
    reg(static_cast<ToggleGroup*>(nullptr), "ToggleGroup");
    reg(static_cast<Slider*>(nullptr), "Slider");
    reg(static_cast<Dropdown*>(nullptr), "Dropdown");
    reg(static_cast<InputField*>(nullptr), "InputField");
    reg(static_cast<ScrollRect*>(nullptr), "ScrollRect");
    reg(static_cast<LayoutElement*>(nullptr), "LayoutElement");
    reg(static_cast<HorizontalLayoutGroup*>(nullptr), "HorizontalLayoutGroup");
    reg(static_cast<VerticalLayoutGroup*>(nullptr), "VerticalLayoutGroup");
    reg(static_cast<GridLayoutGroup*>(nullptr), "GridLayoutGroup");
    reg(static_cast<ContentSizeFitter*>(nullptr), "ContentSizeFitter");
    reg(static_cast<EventTrigger*>(nullptr), "EventTrigger");
    reg(static_cast<Camera*>(nullptr), "Camera");
}

}  // namespace Engine

// ---- template values of the remaining types ----

namespace Engine {

namespace {
// Sprites handed between live clones keep their identity (a template file falls back to the name).
std::map<long long, std::weak_ptr<Sprite>>& SpriteKeys() {
    static std::map<long long, std::weak_ptr<Sprite>> keys;
    return keys;
}
// Finds the sprite's key or gives it a new one, by a walk over the table that also drops expired
// entries it passes. Keys start at 1 and are not used twice in a run, so 0 is free to mean no
// sprite.
long long KeyOf(const std::shared_ptr<Sprite>& s) {
    static long long next = 0;
    auto& keys = SpriteKeys();
    for (auto it = keys.begin(); it != keys.end();) {
        if (it->second.expired()) it = keys.erase(it);
        else if (it->second.lock() == s) return it->first;
        else ++it;
    }
    keys[++next] = s;
    return next;
}
}  // namespace

std::shared_ptr<Sprite> Detail_SpriteByKey(long long key) {
    auto it = SpriteKeys().find(key);
    // An expired sprite gives null just as an unknown key does, which sends Image::ReadJson on to
    // the name.
    return it == SpriteKeys().end() ? nullptr : it->second.lock();
}
long long Detail_SpriteKey(const std::shared_ptr<Sprite>& s) { return s ? KeyOf(s) : 0; }

// Only a root canvas is scaled, so nested ones are not scaled twice. At a scale of 2 a screen of
// 2000 by 500 gives a rect of 1000 by 250, which the local scale enlarges to the screen again;
// children thus work in the unscaled units.
void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    RectTransform* r = gameObject()->rectTransform();
    if (!canvas || !r || !canvas->isRootCanvas()) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const float scale = ScaleFor(screen);
    if (scale <= 0.0f) return;
    canvas->scaleFactor = scale;
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta(screen / scale);
    r->SetLocalScale(scale);
    r->SetAnchoredPosition(screen * 0.5f);
}

void RawImage::ReadJson(const Jv& v, JsonReadContext& c) {
    MaskableGraphic::ReadJson(v, c);
    const std::string t = Json::GetString(v, "texture", "");
    if (!t.empty()) {
        texture = std::make_shared<Texture2D>();
        texture->name = t;
    }
}
void RawImage::WriteJson(Jv& v, JsonWriteContext& c) const {
    MaskableGraphic::WriteJson(v, c);
    if (texture) v["texture"] = texture->name;
}

void Shadow::WriteJson(Jv& v, JsonWriteContext&) const {
    v["effectColor"] = Json::Write(effectColor);
    v["effectDistance"] = Json::Write(effectDistance);
    v["useGraphicAlpha"] = useGraphicAlpha;
}

void Mask::ReadJson(const Jv& v, JsonReadContext&) { showMaskGraphic = Json::GetBool(v, "showMaskGraphic", showMaskGraphic); }
void Mask::WriteJson(Jv& v, JsonWriteContext&) const { v["showMaskGraphic"] = showMaskGraphic; }

void Dropdown::ReadJson(const Jv& v, JsonReadContext& c) {
    Selectable::ReadJson(v, c);
    if (v.contains("captionText")) captionText = c.Read<Text>(v["captionText"]);
    if (v.contains("captionImage")) captionImage = c.Read<Image>(v["captionImage"]);
    if (auto it = v.find("options"); it != v.end() && it->is_array()) {
        // The stored list replaces the present options, and entries that are not strings are
        // dropped. Pictures are not part of the stored form, so options read here have none.
        options.clear();
        for (const auto& o : *it) {
            if (o.is_string()) options.push_back({o.get<std::string>(), nullptr});
        }
    }
    // Comes after the options because it is clamped to their number; an empty list gives 0.
    value_ = std::clamp(Json::GetInt(v, "value", value_), 0, std::max(0, static_cast<int>(options.size()) - 1));
}
void Dropdown::WriteJson(Jv& v, JsonWriteContext& c) const {
    Selectable::WriteJson(v, c);
    if (captionText) v["captionText"] = c.WriteRef(captionText.get());
    if (captionImage) v["captionImage"] = c.WriteRef(captionImage.get());
    Jv opts = Jv::array();
    for (const auto& o : options) opts.push_back(o.text);
    v["options"] = opts;
    v["value"] = value_;
}

void InputField::ReadJson(const Jv& v, JsonReadContext& c) {
    Selectable::ReadJson(v, c);
    if (v.contains("textComponent")) textComponent = c.Read<Text>(v["textComponent"]);
    if (v.contains("placeholder")) placeholder = c.Read<Graphic>(v["placeholder"]);
    characterLimit = Json::GetInt(v, "characterLimit", characterLimit);
    contentType = static_cast<ContentType>(Json::GetInt(v, "contentType", static_cast<int>(contentType)));
    text_ = Json::GetString(v, "text", text_);
}
void InputField::WriteJson(Jv& v, JsonWriteContext& c) const {
    Selectable::WriteJson(v, c);
    if (textComponent) v["textComponent"] = c.WriteRef(textComponent.get());
    if (placeholder) v["placeholder"] = c.WriteRef(placeholder.get());
    v["characterLimit"] = characterLimit;
    v["contentType"] = static_cast<int>(contentType);
    v["text"] = text_;
}

void ScrollRect::ReadJson(const Jv& v, JsonReadContext& c) {
    if (v.contains("content")) content = c.Read<RectTransform>(v["content"]);
    if (v.contains("viewport")) viewport = c.Read<RectTransform>(v["viewport"]);
    horizontal = Json::GetBool(v, "horizontal", horizontal);
    vertical = Json::GetBool(v, "vertical", vertical);
    movementType = static_cast<MovementType>(Json::GetInt(v, "movementType", static_cast<int>(movementType)));
    scrollSensitivity = Json::GetFloat(v, "scrollSensitivity", scrollSensitivity);
}
// References are written only when set; on reading, a missing key then leaves the field as it is.
void ScrollRect::WriteJson(Jv& v, JsonWriteContext& c) const {
    if (content) v["content"] = c.WriteRef(content.get());
    if (viewport) v["viewport"] = c.WriteRef(viewport.get());
    v["horizontal"] = horizontal;
    v["vertical"] = vertical;
    v["movementType"] = static_cast<int>(movementType);
    v["scrollSensitivity"] = scrollSensitivity;
}

void LayoutElement::ReadJson(const Jv& v, JsonReadContext&) {
    ignoreLayout = Json::GetBool(v, "ignoreLayout", ignoreLayout);
    minWidth = Json::GetFloat(v, "minWidth", minWidth);
    minHeight = Json::GetFloat(v, "minHeight", minHeight);
    preferredWidth = Json::GetFloat(v, "preferredWidth", preferredWidth);
    preferredHeight = Json::GetFloat(v, "preferredHeight", preferredHeight);
    flexibleWidth = Json::GetFloat(v, "flexibleWidth", flexibleWidth);
    flexibleHeight = Json::GetFloat(v, "flexibleHeight", flexibleHeight);
}
void LayoutElement::WriteJson(Jv& v, JsonWriteContext&) const {
    v["ignoreLayout"] = ignoreLayout;
    v["minWidth"] = minWidth;
    v["minHeight"] = minHeight;
    v["preferredWidth"] = preferredWidth;
    v["preferredHeight"] = preferredHeight;
    v["flexibleWidth"] = flexibleWidth;
    v["flexibleHeight"] = flexibleHeight;
}

// Padding is written as an object with four numbers, which is the form ReadJson expects; another
// form is ignored there.
void LayoutGroup::WriteJson(Jv& v, JsonWriteContext&) const {
    v["padding"] = {{"left", padding.left}, {"right", padding.right}, {"top", padding.top}, {"bottom", padding.bottom}};
    v["childAlignment"] = static_cast<int>(childAlignment);
}
void HorizontalOrVerticalLayoutGroup::WriteJson(Jv& v, JsonWriteContext& c) const {
    LayoutGroup::WriteJson(v, c);
    v["spacing"] = spacing;
    v["childControlWidth"] = childControlWidth;
    v["childControlHeight"] = childControlHeight;
    v["childForceExpandWidth"] = childForceExpandWidth;
    v["childForceExpandHeight"] = childForceExpandHeight;
    v["reverseArrangement"] = reverseArrangement;
}
void GridLayoutGroup::WriteJson(Jv& v, JsonWriteContext& c) const {
    LayoutGroup::WriteJson(v, c);
    v["cellSize"] = Json::Write(cellSize);
    v["spacing"] = Json::Write(spacing);
    v["constraint"] = static_cast<int>(constraint);
    v["constraintCount"] = constraintCount;
    v["startAxis"] = static_cast<int>(startAxis);
}
void ContentSizeFitter::WriteJson(Jv& v, JsonWriteContext&) const {
    // Enums are stored by number, so reordering their values would change the meaning of JSON
    // already written.
    v["horizontalFit"] = static_cast<int>(horizontalFit);
    v["verticalFit"] = static_cast<int>(verticalFit);
}

}  // namespace Engine
