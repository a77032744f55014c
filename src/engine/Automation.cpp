/*
 * Drives the UI by paths such as "Canvas/Login/Ok": finds objects in the live hierarchy, reads
 * their state and sends pointer events. Paths are searched from the roots of the active scene and
 * the kept scene, and taps aim for a point where a raycast reaches the object. Input goes through
 * the event system, so whatever lies on top can take it. No lookup is kept between calls.
 */
#include "engine/Automation.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/UI.h"

namespace Engine {

namespace {
// The active scene comes first, so its objects win over kept ones of the same name.
std::vector<GameObject*> Roots() {
    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    const auto& kept = SceneManager::DontDestroyScene().GetRootGameObjects();
    roots.insert(roots.end(), kept.begin(), kept.end());
    return roots;
}

// Depth first, a parent before its children, with no check for being active.
GameObject* FindDeep(GameObject* g, std::string_view name) {
    if (g->name() == name) return g;
    for (Transform* c : g->transform()->children()) {
        if (GameObject* f = FindDeep(c->gameObject(), name)) return f;
    }
    return nullptr;
}

// Segment by segment; where siblings share a name, the shown one is the one a person means.
Transform* FindShownFirst(Transform* t, std::string_view path) {
    while (t && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;  // "a//b" and a trailing slash stay put
        Transform* first = nullptr;
        Transform* shown = nullptr;
        for (Transform* c : t->children()) {
            if (c->gameObject()->name() != name) continue;
            if (!first) first = c;
            if (c->gameObject()->activeInHierarchy()) {
                shown = c;
                break;
            }
        }
        // The choice is final for this segment: if the chosen sibling lacks the next name, the
        // others are not tried. With no match at all, t becomes null and ends the walk.
        t = shown ? shown : first;
    }
    return t;
}

bool Hits(GameObject* target, Vector2 at) {
    GameObject* top = EventSystem::RaycastTop(at);
    // The topmost hit may be a part of the target, such as a button's label, so a hit below it in
    // the hierarchy counts.
    return top && top->transform()->IsChildOf(target->transform());
}

// What takes a tap at a point instead of the object meant (for the log line of a refused tap).
std::string TopAt(Vector2 at) {
    const std::string path = UiAutomation::PathAt(at);
    return path.empty() ? "nothing" : path;
}
}  // namespace

std::string UiAutomation::PathOf(const GameObject* g) {
    std::string path;
    for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

std::string UiAutomation::PathAt(Vector2 screen) { return PathOf(EventSystem::RaycastTop(screen)); }

GameObject* UiAutomation::Find(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : Roots()) {
        if (!r || r->name() != first) continue;
        // A bare root name takes the first match, active or not. With a longer path, a root that
        // lacks the rest gives way to the next one of that name.
        if (slash == std::string_view::npos) return r;
        if (Transform* t = FindShownFirst(r->transform(), path.substr(slash + 1))) return t->gameObject();
    }
    Log::Debug("UiAutomation: no object at " + std::string(path));
    return nullptr;
}

GameObject* UiAutomation::FindByName(std::string_view name) {
    for (GameObject* r : Roots()) {
        if (GameObject* f = r ? FindDeep(r, name) : nullptr) return f;
    }
    return nullptr;
}

std::optional<std::string> UiAutomation::ReadText(std::string_view path) {
    GameObject* g = Find(path);
    if (!g) return std::nullopt;
    if (auto* t = g->GetComponent<Text>()) return t->text();
    // Asked before the children, whose first Text may be a label rather than what was typed.
    if (auto* f = g->GetComponent<InputField>()) return f->text();
    if (auto* t = g->GetComponentInChildren<Text>(true)) return t->text();
    return std::nullopt;
}

bool UiAutomation::IsActive(std::string_view path) {
    GameObject* g = Find(path);
    return g && g->activeInHierarchy();
}

std::optional<bool> UiAutomation::ToggleState(std::string_view path) {
    GameObject* g = Find(path);
    auto* t = g ? g->GetComponent<Toggle>() : nullptr;
    // No value means no toggle was found, which differs from a toggle that is off.
    if (!t) return std::nullopt;
    return t->isOn();
}

std::optional<float> UiAutomation::SliderValue(std::string_view path) {
    GameObject* g = Find(path);
    auto* s = g ? g->GetComponent<Slider>() : nullptr;
    if (!s) return std::nullopt;
    return s->value();
}

std::optional<Vector2> UiAutomation::CenterOf(std::string_view path) {
    GameObject* g = Find(path);
    if (!g || !g->rectTransform()) return std::nullopt;
    return WorldRect(g->rectTransform()).center();
}

// Where a finger goes to tap the object: its centre, or where something small stands over the centre (a
// figure walking over an icon), the first point of a grid over the rect that reaches it. Covered all over
// (a mask, a wait overlay), the centre, and whatever covers it takes the tap.
std::optional<Vector2> UiAutomation::TapPointOf(std::string_view path, bool* reached) {
    GameObject* g = Find(path);
    // Cleared up front, so a path that finds nothing also reports false.
    if (reached) *reached = false;
    if (!g || !g->rectTransform()) return std::nullopt;
    const Rect r = WorldRect(g->rectTransform());
    const Vector2 centre = r.center();
    if (Hits(g, centre)) {
        if (reached) *reached = true;
        return centre;
    }
    constexpr int kSteps = 5;
    for (int j = 0; j < kSteps; ++j)
        for (int i = 0; i < kSteps; ++i) {
            // Steps run from 10% to 90% of each side, off the edges: x 100 and width 200 give 120,
            // 160, 200, 240 and 280.
            const Vector2 p{r.x + r.width * (0.1f + 0.8f * static_cast<float>(i) / (kSteps - 1)),
                            r.y + r.height * (0.1f + 0.8f * static_cast<float>(j) / (kSteps - 1))};
            if (Hits(g, p)) {
                if (reached) *reached = true;
                return p;
            }
        }
    return centre;
}

bool UiAutomation::Click(std::string_view path) {
    bool reached = false;
    const auto at = TapPointOf(path, &reached);
    if (!at) return false;
    if (!reached) Log::Debug("UiAutomation: " + std::string(path) + " is covered or not hit: the tap goes to " + TopAt(*at));
    // Sent even when the object is covered, so false can mean that something else was tapped.
    ClickAt(*at);
    return reached;
}

bool UiAutomation::Type(std::string_view path, std::string_view text) {
    if (!Click(path)) return false;
    InputField* focused = InputField::Focused();
    // Looked up again because the click may have changed the hierarchy. Focus must be on this very
    // object, or the text would go to another field.
    GameObject* g = Find(path);
    if (!focused || !g || focused->gameObject() != g) return false;
    InputField::TypeText(text);
    return true;
}

bool UiAutomation::Press(std::string_view path) {
    bool reached = false;
    const auto at = TapPointOf(path, &reached);
    if (!at) return false;
    // The pointer stays down until a later release.
    EventSystem::PointerDown(*at);
    return reached;
}

bool UiAutomation::Release(std::string_view path) {
    GameObject* g = Find(path);
    const auto at = CenterOf(path);
    if (!g || !at) return false;
    EventSystem::PointerUp(*at);
    return true;
}

void UiAutomation::ClickAt(Vector2 screen) {
    EventSystem::PointerDown(screen);
    EventSystem::PointerUp(screen);
}

void UiAutomation::Drag(Vector2 from, Vector2 to, int steps) {
    // Keeps the division below from being by zero.
    if (steps < 1) steps = 1;
    EventSystem::PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Four steps from x 0 to 100 move to 25, 50, 75 and 100, so the last move is at the end
        // point before the release.
        EventSystem::PointerMove(Vector2::Lerp(from, to, t));
    }
    EventSystem::PointerUp(to);
}

bool UiAutomation::Drag(std::string_view fromPath, std::string_view toPath, int steps) {
    const auto a = CenterOf(fromPath);
    const auto b = CenterOf(toPath);
    // Both ends are resolved before any event, so a missing one sends nothing.
    if (!a || !b) return false;
    Drag(*a, *b, steps);
    return true;
}

}  // namespace Engine
