/*
 * Gives buttons a press effect made of scale and colour tweens, lets images fade their colour
 * through a material, and keeps the alpha inside rich-text colour tags in step with the text.
 * Component lookups are mostly deferred to first use and then kept in references. A button saves
 * its resting look, tweens away from it on pointer down and back on pointer up. RegisterQWidgets
 * has to run before templates can name these components.
 */
#include "core/QWidgets.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/QExtend.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonValues.h"
#include "engine/Tween.h"

namespace Velmora {

using namespace Engine;

// ---- QImage ----

Image* QImage::GetImage() {
    // The flag is set even when no Image is found, so the search and the material creation happen
    // once. An Image added later is not picked up, and changes to alpha or canNoColor after this
    // point do not reach the image.
    if (looked_) return img.get();
    looked_ = true;
    img = GetComponent<Image>();
    if (img) {
        img->alphaHitTestMinimumThreshold = alpha;
        if (canNoColor) {
            mat = std::make_shared<Material>("Custom/ColorFade");
            img->SetMaterial(mat);
        }
    }
    return img.get();
}

void QImage::SetFadeLevel(float level) {
    // Called for its side effect: the material does not exist until the first GetImage.
    GetImage();
    if (mat) mat->SetFloat("_FadeLevel", level);
}

// The current values serve as fallbacks, so a key left out of the template keeps the default.
void QImage::ReadJson(const nlohmann::ordered_json& v, JsonReadContext&) {
    alpha = Json::GetFloat(v, "alpha", alpha);
    canNoColor = Json::GetBool(v, "canNoColor", canNoColor);
}

void QImage::WriteJson(nlohmann::ordered_json& v, JsonWriteContext&) const {
    v["alpha"] = alpha;
    v["canNoColor"] = canNoColor;
}

// ---- QButton ----

Image* QButton::TintTarget() const {
    // The button's target graphic is preferred; when it is unset or not an Image, the Image on the
    // button's own object is tinted.
    if (auto* g = dynamic_cast<Image*>(targetGraphic.get())) return g;
    return GetComponent<Image>();
}

// The pressed scale is relative to the normal one, but the pressed colour is a plain grey that
// ignores the normal hue and keeps only its alpha. With the defaults, scale 1 becomes 0.95 and
// each colour channel becomes 0.785.
void QButton::ComputePressed() {
    realPressScale = normalScale * pressScale;
    realPressColor = Color{pressColor, pressColor, pressColor, normalColor.a};
}

void QButton::Awake() {
    Button::Awake();
    // The base button's own transition is switched off so that it does not compete with the tweens
    // started on press and release.
    transition = Transition::None;
    normalScale = transform()->localScale();
    if (Image* i = TintTarget()) normalColor = i->color();
    ComputePressed();
}

void QButton::OnEnable() {
    Button::OnEnable();
    QExtend::ForceRebuildLayoutImmediate(gameObject()->rectTransform());
}

// The instance id keeps one button from ending another's tweens, and the suffix separates scale
// from colour on the same button.
std::string QButton::ScaleTweenId() const { return std::to_string(GetInstanceID()) + strPressScale; }
std::string QButton::ColorTweenId() const { return std::to_string(GetInstanceID()) + strPressColor; }

void QButton::OnPointerDown(PointerEventData& data) {
    Button::OnPointerDown(data);
    // The scale is read again on each press because it may have changed since Awake, for instance
    // through a panel's layout or animation. The normal colour is not re-read and stays as Awake
    // found it.
    normalScale = transform()->localScale();
    realPressScale = normalScale * pressScale;
    Tweens::Scale(transform(), realPressScale, timer).SetEase(Ease::Linear).SetId(ScaleTweenId());
    if (changeColor) {
        if (Image* i = TintTarget()) {
            // The tween can outlive the image, so its callbacks go through a reference and test it
            // each time.
            Ref<Image> ref = i;
            Tweens::To([ref] { return ref ? ref->color() : Color{}; }, [ref](Color c) { if (ref) ref->SetColor(c); },
                       realPressColor, timer, i)
                .SetEase(Ease::Linear)
                .SetId(ColorTweenId());
        }
    }
}

void QButton::OnPointerUp(PointerEventData& data) {
    Button::OnPointerUp(data);
    // The press tween is ended first; left running, it would keep pulling towards the pressed
    // scale against the release tween.
    Tweens::Kill(ScaleTweenId(), true);
    Tweens::Scale(transform(), normalScale, timer).SetEase(Ease::Linear);
    if (changeColor) {
        Tweens::Kill(ColorTweenId(), true);
        if (Image* i = TintTarget()) {
            Ref<Image> ref = i;
            Tweens::To([ref] { return ref ? ref->color() : Color{}; }, [ref](Color c) { if (ref) ref->SetColor(c); },
                       normalColor, timer, i)
                .SetEase(Ease::Linear);
        }
    }
}

void QButton::HaveColor(float level) {
    if (QImage* q = GetImage()) q->SetFadeLevel(level);
}

QImage* QButton::GetImage() {
    // Unlike QImage::GetImage, a failed search is repeated on the next call, so a QImage added
    // later is found.
    if (!img) img = GetComponent<QImage>();
    return img.get();
}

void QButton::ReadJson(const nlohmann::ordered_json& v, JsonReadContext& c) {
    Button::ReadJson(v, c);
    pressScale = Json::GetFloat(v, "pressScale", pressScale);
    pressColor = Json::GetFloat(v, "pressColor", pressColor);
    changeColor = Json::GetBool(v, "changeColor", changeColor);
    timer = Json::GetFloat(v, "timer", timer);
}

void QButton::WriteJson(nlohmann::ordered_json& v, JsonWriteContext& c) const {
    Button::WriteJson(v, c);
    v["pressScale"] = pressScale;
    v["pressColor"] = pressColor;
    v["changeColor"] = changeColor;
    v["timer"] = timer;
}

// ---- RichTextAlphaUpdater ----

const std::regex& RichTextAlphaUpdater::RichColorReg() {
    // Exactly eight hex digits in either case are matched, so six-digit tags, which carry no
    // alpha, are left alone. The static makes the pattern compile once.
    static const std::regex reg("<color=#([a-f0-9]{8})>", std::regex::icase);
    return reg;
}

void RichTextAlphaUpdater::CheckTexFade() {
    if (!Txt) Txt = GetComponent<Text>();
    _OnVertDirty();
}

std::string RichTextAlphaUpdater::_GetHexAlpha() const {
    const float a = Txt ? Txt->color().a : 1.0f;
    // The fraction is dropped: alpha 0.5 gives 127, written as 7f. The clamp keeps both digit
    // indexes in range when the alpha lies outside 0 to 1.
    int n = static_cast<int>(a * 255.0f);
    n = std::clamp(n, 0, ColorMax);
    static const char* digits = "0123456789abcdef";
    return {digits[n >> 4], digits[n & 15]};
}

std::string RichTextAlphaUpdater::_ReplaceAlpha(const std::string& tag, const std::string& hexAlpha) const {
    // "<color=#RRGGBBAA>": the two digits before ">" are the alpha.
    std::string out = tag;
    // With 7f, "<color=#ff0000ff>" becomes "<color=#ff00007f>". The length test guards the
    // subtraction, which would wrap on a shorter string.
    if (out.size() >= 3) out.replace(out.size() - 3, 2, hexAlpha);
    return out;
}

// Copies the text between matches unchanged and rewrites each matched tag. The tag's earlier alpha
// is replaced, not multiplied, so these runs end up with the alpha of the text itself. The result
// is built in a separate string because the iterators point into the source until the loop is
// done.
void RichTextAlphaUpdater::_OnVertDirty() {
    if (!Txt) return;
    const std::string hex = _GetHexAlpha();
    const std::string& source = Txt->text();
    std::string out;
    auto last = source.cbegin();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), RichColorReg()); it != std::sregex_iterator(); ++it) {
        out.append(last, (*it)[0].first);
        out += _ReplaceAlpha(it->str(), hex);
        last = (*it)[0].second;
    }
    out.append(last, source.cend());
    Txt->SetText(std::move(out));
}

// ---- QEventTriggerListener ----

QEventTriggerListener* QEventTriggerListener::GetListener(GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<QEventTriggerListener>()) return l;
    return go->AddComponent<QEventTriggerListener>();
}

void RegisterQWidgets() {
    auto add = [](auto* tag, const char* name) {
        using T = std::remove_pointer_t<decltype(tag)>;
        // Names already registered are skipped, so the function can be called more than once. The
        // null pointers passed below only carry the type and are not dereferenced.
        if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
    };
    add(static_cast<QImage*>(nullptr), "QImage");
    add(static_cast<QButton*>(nullptr), "QButton");
    add(static_cast<Empty4Raycast*>(nullptr), "Empty4Raycast");
    add(static_cast<RichTextAlphaUpdater*>(nullptr), "RichTextAlphaUpdater");
    add(static_cast<QEventTriggerListener*>(nullptr), "QEventTriggerListener");
}

}  // namespace Velmora
