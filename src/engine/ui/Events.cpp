/*
 * Delivers pointer input to scene objects as handler calls. PointerDown, PointerMove, PointerUp
 * and Scroll update a per-pointer record in one static EventState, raycast the active and the kept
 * scene with a Walker, take the topmost hit and run its handlers through Exec. A press comes
 * first: it stores the pressed and dragged objects, which later moves and the release read back.
 * Camera and RectTransformUtility convert between screen, world and rect-local points, and
 * TouchInput exposes the touch and mouse state to code that polls.
 */
#include "engine/ui/Events.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/JsonValues.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/TransformChain.h"
#include "engine/ui/UI.h"

namespace Engine {

// Callbacks of one type join the first entry with that type and run in the order they were added.
void EventTrigger::AddEntry(EventTriggerType type, Callback fn) {
    for (auto& e : triggers) {
        if (e.eventID == type) {
            e.callback.push_back(std::move(fn));
            return;
        }
    }
    triggers.push_back({type, {std::move(fn)}});
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& data) {
    // Copy: an entry may add entries while it runs.
    const auto entries = triggers;
    // The loop doesn't stop at the first match, since triggers is public and can hold several
    // entries of one type.
    for (const auto& e : entries) {
        if (e.eventID != type) continue;
        for (const auto& cb : e.callback) {
            // Calling an empty std::function throws, so unset callbacks are skipped.
            if (cb) cb(data);
        }
    }
}

// ---- camera ----

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    const Vector3 local = transform()->InverseTransformPoint(world);
    // Pixels per world unit: a 1080 pixel high screen and size 5 give 1080 / 10 = 108, so a point
    // one unit right of the camera lands 108 pixels right of the centre. A size of zero or less
    // falls back to 1 and avoids the division.
    const float ppu = orthographicSize > 0.0f ? h / (2.0f * orthographicSize) : 1.0f;
    return {w * 0.5f + local.x * ppu, h * 0.5f + local.y * ppu, local.z};
}

// Inverse of WorldToScreenPoint. Both must use the same scale and fallback or a point won't
// survive the round trip; screen.z is taken as depth in the camera's local space.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    const float ppu = orthographicSize > 0.0f ? h / (2.0f * orthographicSize) : 1.0f;
    return transform()->TransformPoint({(screen.x - w * 0.5f) / ppu, (screen.y - h * 0.5f) / ppu, screen.z});
}

void Camera::ReadJson(const nlohmann::ordered_json& v, JsonReadContext&) {
    orthographicSize = Json::GetFloat(v, "orthographicSize", orthographicSize);
    depth = Json::GetInt(v, "depth", depth);
}
void Camera::WriteJson(nlohmann::ordered_json& v, JsonWriteContext&) const {
    v["orthographicSize"] = orthographicSize;
    v["depth"] = depth;
}

// Searches anew on each call. With several matches the order of FindObjectsOfType decides, and the
// result is null when none is enabled and tagged.
Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->enabled() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen, Camera* camera,
                                                              Vector3& world) {
    if (!rect) return false;
    if (!camera) {
        world = {screen.x, screen.y, rect->position().z};
        return true;
    }
    // Orthographic: the point on the rect's plane straight under the screen point.
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Only z is replaced, so x and y are right for a camera that looks along the world z axis.
    world.z = rect->position().z;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen, Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect->InverseTransformPoint(world).xy();
    return true;
}

// The test runs in the rect's local space, so a rotated or scaled rect needs no special case.
bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen, Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 world) {
    if (!camera) return world.xy();
    return camera->WorldToScreenPoint(world).xy();
}

// ---- event system ----

namespace {

// The Refs are the lasting record of the objects involved; the raw pointers in data are filled
// from them by Refresh. The down flag separates a held pointer from one that only hovers.
struct PointerState {
    PointerEventData data;
    Ref<GameObject> enter, press, rawPress, drag;
    bool down = false;
};

struct EventState {
    // Keyed by pointer id, with -1 for the mouse. Adding a pointer to a std::map doesn't move the
    // others, so a PointerState reference stays good while another pointer's first event is
    // handled.
    std::map<int, PointerState> pointers;
    int dragThreshold = 10;
    Ref<Camera> camera;
    bool lastOverObject = false;
    bool hooked = false;
    std::vector<Touch> touches;
    Vector2 mouse{};
    bool mouseButtons[3] = {false, false, false};
};
EventState& ES() {
    static EventState s;
    if (!s.hooked) {
        // Set before registering, because both resets in the hook call ES() again and must not add
        // a second hook.
        s.hooked = true;
        World::AddResetHook([] {
            EventSystem::Reset();
            TouchInput::Reset();
        });
    }
    return s;
}

GameObject* ParentOf(GameObject* g) {
    Transform* p = g->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Walks objects depth first, parents before children, numbering graphics in depth. The order,
// inCanvas and blocked arguments go by value, so a change made by one object reaches its own
// subtree and not its siblings.
struct Walker {
    Vector2 point;
    std::vector<RaycastResult>& out;
    int depth = 0;
    TransformChain chain;

    // Push and Pop sit here, around VisitInChain, so that its early return can't leave the chain
    // unbalanced. An inactive object ends the walk for its whole subtree.
    void Visit(GameObject* g, int order, bool inCanvas, bool blocked) {
        if (!g->activeInHierarchy()) return;
        chain.Push(g->transform());
        VisitInChain(g, order, inCanvas, blocked);
        chain.Pop();
    }

    void VisitInChain(GameObject* g, int order, bool inCanvas, bool blocked) {
        const auto& comps = g->components();
        enum : uint32_t { kCanvas = 1, kGroup = 2, kMask = 4, kGraphic = 8 };
        Mask* mask = nullptr;
        bool canvasSeen = false, anyGraphic = false;
        // All components are read before any graphic is tested, so a group or mask listed after a
        // graphic still applies to it.
        for (const auto& c : comps) {
            const uint32_t kind = Detail::ComponentKinds<Canvas, CanvasGroup, Mask, Graphic>(c.get());
            if (!kind) continue;
            if ((kind & kCanvas) && !canvasSeen) {
                canvasSeen = true;
                auto* canvas = static_cast<Canvas*>(c.get());
                if (canvas->enabled()) {
                    inCanvas = true;
                    // A nested canvas without overrideSorting keeps the inherited order:
                    // sortingOrder 5 inside a root canvas of order 2 still sorts as 2.
                    if (canvas->overrideSorting || canvas->isRootCanvas()) order = canvas->sortingOrder;
                }
            } else if (kind & kGroup) {
                auto* cg = static_cast<CanvasGroup*>(c.get());
                if (!cg->enabled()) continue;
                // The inherited block is cleared first and the group's own setting applied second.
                // Swapped, a group that ignores its parents and doesn't block raycasts would
                // wrongly end up unblocked.
                if (cg->ignoreParentGroups) blocked = false;
                if (!cg->blocksRaycasts) blocked = true;
            } else if ((kind & kMask) && !mask) {
                mask = static_cast<Mask*>(c.get());
            }
            if (kind & kGraphic) anyGraphic = true;
        }
        RectTransform* rect = g->rectTransform();
        const bool clips = mask && mask->enabled() && rect;
        bool haveRect = false, inside = false;
        if (clips) {
            haveRect = true;
            inside = chain.WorldRect().Contains(point);
            if (!inside) {
                // Nothing below a mask takes a point outside it (the mask's own graphic neither).
                depth += CountGraphics(g);
                return;
            }
        }
        if (inCanvas && rect && anyGraphic) {
            for (const auto& c : comps) {
                if (!(Detail::ComponentKinds<Canvas, CanvasGroup, Mask, Graphic>(c.get()) & kGraphic)) continue;
                auto* gr = static_cast<Graphic*>(c.get());
                // Counted before the checks, so a graphic that takes no pointers still holds its
                // place in the order.
                ++depth;
                if (blocked || !gr->enabled() || !gr->raycastTarget) continue;
                // The world rect is worked out at most once per object, and only when some graphic
                // can take the point.
                if (!haveRect) {
                    haveRect = true;
                    inside = chain.WorldRect().Contains(point);
                }
                if (!inside) continue;
                if (!gr->IsRaycastLocationValid(point)) continue;
                out.push_back({g, gr, order, depth, point});
            }
        }
        // By index: a handler never runs during a raycast, but a child list may still be long.
        const auto& kids = g->transform()->children();
        for (size_t i = 0; i < kids.size(); ++i) Visit(kids[i]->gameObject(), order, inCanvas, blocked);
    }

    // Moves depth past a subtree that a mask cut off. Inactive children are counted too, unlike in
    // Visit; the sort only compares depths, so gaps don't change the result.
    static int CountGraphics(GameObject* g) {
        int n = 0;
        for (const auto& c : g->components()) n += Detail::ComponentAs<Graphic>(c.get()) ? 1 : 0;
        for (Transform* child : g->transform()->children()) n += CountGraphics(child->gameObject());
        return n;
    }
};

// Calls one handler method on each enabled component of go that implements H. ExecuteOn returns at
// once for a null go, so callers may pass one.
template <class H>
void Exec(GameObject* go, PointerEventData& d, void (H::*fn)(PointerEventData&)) {
    ExecuteOn<H>(go, [&](H* h) { (h->*fn)(d); });
}

// The chain of objects from g up to the root.
std::vector<GameObject*> Chain(GameObject* g) {
    std::vector<GameObject*> out;
    for (; g; g = ParentOf(g)) out.push_back(g);
    return out;
}

// Objects above both the old and the new hit get no event. Going from A/B/C to A/D, C and then B
// get exit, D gets enter and A gets nothing. A null hit has an empty chain, so exits run up to the
// root.
void UpdateHover(PointerState& s, GameObject* hit) {
    GameObject* old = s.enter.get();
    if (old == hit) return;
    const auto oldChain = Chain(old);
    const auto newChain = Chain(hit);
    GameObject* common = nullptr;
    for (GameObject* o : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) {
            common = o;
            break;
        }
    }
    for (GameObject* o : oldChain) {
        if (o == common) break;
        Exec<IPointerExitHandler>(o, s.data, &IPointerExitHandler::OnPointerExit);
    }
    // Switched between the two loops, so exit handlers still see the old object in pointerEnter
    // and enter handlers see the new one.
    s.enter = hit;
    s.data.pointerEnter = hit;
    for (GameObject* o : newChain) {
        if (o == common) break;
        Exec<IPointerEnterHandler>(o, s.data, &IPointerEnterHandler::OnPointerEnter);
    }
}

// Called again before later handler calls, because an earlier handler may have changed what the
// Refs point to.
void Refresh(PointerState& s) {
    s.data.pointerEnter = s.enter.get();
    s.data.pointerPress = s.press.get();
    s.data.rawPointerPress = s.rawPress.get();
    s.data.pointerDrag = s.drag.get();
    s.data.pressEventCamera = ES().camera.get();
    s.data.enterEventCamera = ES().camera.get();
}

// Keeps the per-frame touch and mouse state in step with pointer input, so code that polls touches sees
// the same finger the event system does.
void TrackInput(int pointerId, Vector2 screen, Touch::Phase phase) {
    auto& st = ES();
    // Negative ids are the mouse, and only button 0 is driven from here; a move leaves the buttons
    // alone.
    if (pointerId < 0) {
        st.mouse = screen;
        if (phase == Touch::Phase::Began) st.mouseButtons[0] = true;
        if (phase == Touch::Phase::Ended) st.mouseButtons[0] = false;
        return;
    }
    auto it = std::find_if(st.touches.begin(), st.touches.end(), [&](const Touch& t) { return t.fingerId == pointerId; });
    // An ended touch is removed rather than kept with phase Ended, so pollers notice the lift by
    // the lower count.
    if (phase == Touch::Phase::Ended) {
        if (it != st.touches.end()) st.touches.erase(it);
        return;
    }
    if (it == st.touches.end()) {
        // A move by a finger that never pressed creates no touch.
        if (phase != Touch::Phase::Began) return;
        st.touches.push_back({pointerId, screen, phase});
        return;
    }
    it->position = screen;
    it->phase = phase;
}

// Moves the pointer's state to `screen` for a press or a move.
PointerState& MovePointer(Vector2 screen, int pointerId, Touch::Phase phase) {
    TrackInput(pointerId, screen, phase);
    PointerState& s = ES().pointers[pointerId];
    Refresh(s);
    s.data.pointerId = pointerId;
    // Must come before position is overwritten: from (100, 50) to (110, 45) the delta is (10, -5).
    s.data.delta = screen - s.data.position;
    s.data.position = screen;
    return s;
}

// Also sets lastOverObject, which all pointers share, so IsPointerOverGameObject reflects the
// latest cast by whichever pointer made it.
GameObject* Cast(PointerState& s, Vector2 screen) {
    auto hits = EventSystem::RaycastAll(screen);
    s.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    ES().lastOverObject = !hits.empty();
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    // One Walker serves all roots, so depth keeps rising from the active scene into the kept one,
    // and kept objects win at equal sorting order.
    Walker w{screen, out, 0, {}};
    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    const auto& kept = SceneManager::DontDestroyScene().GetRootGameObjects();
    roots.insert(roots.end(), kept.begin(), kept.end());
    for (GameObject* r : roots) {
        if (r) w.Visit(r, 0, false, false);
    }
    // Sorting order outranks depth: order 1 at depth 3 comes before order 0 at depth 9.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::PointerDown(Vector2 screen, int pointerId) {
    PointerState& s = MovePointer(screen, pointerId, Touch::Phase::Began);
    s.data.pressPosition = screen;
    s.data.used = false;
    s.data.dragging = false;
    s.data.useDragThreshold = true;
    GameObject* hit = Cast(s, screen);
    s.data.pointerPressRaycast = s.data.pointerCurrentRaycast;
    UpdateHover(s, hit);
    // A press inside the focused field's tree keeps the focus; one elsewhere, or on nothing, ends
    // it before the new press is delivered.
    if (InputField* f = InputField::Focused(); f && !(hit && hit->transform()->IsChildOf(f->transform())))
        f->DeactivateInputField();

    GameObject* press = GetEventHandlerObject<IPointerDownHandler>(hit);
    if (press) {
        Refresh(s);
        Exec<IPointerDownHandler>(press, s.data, &IPointerDownHandler::OnPointerDown);
    } else {
        // With no down handler, the nearest click handler becomes the pressed object, so that the
        // release can still match it and click.
        press = GetEventHandlerObject<IPointerClickHandler>(hit);
    }
    s.press = press;
    s.rawPress = hit;
    s.down = true;
    s.data.eligibleForClick = true;
    s.data.clickTime = Time::unscaledTime();
    // Looked up apart from the press, so a button inside a scrolling list can be the pressed
    // object while the list is the drag target.
    s.drag = GetEventHandlerObject<IDragHandler>(hit);
    Refresh(s);
    if (s.drag) Exec<IInitializePotentialDragHandler>(s.drag.get(), s.data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::PointerMove(Vector2 screen, int pointerId) {
    PointerState& s = MovePointer(screen, pointerId, Touch::Phase::Moved);
    GameObject* hit = Cast(s, screen);
    UpdateHover(s, hit);
    if (!s.down || !s.drag) return;
    Refresh(s);
    if (!s.data.dragging) {
        const Vector2 moved = screen - s.data.pressPosition;
        // Measured from the press position, so slow moves add up. With threshold 10, a press at
        // (100, 100) starts dragging at (106, 108), length 10, but not at (105, 105), about 7.1. A
        // potential-drag handler can clear useDragThreshold to start on the first move.
        if (!s.data.useDragThreshold || moved.magnitude() >= static_cast<float>(ES().dragThreshold)) {
            Exec<IBeginDragHandler>(s.drag.get(), s.data, &IBeginDragHandler::OnBeginDrag);
            s.data.dragging = true;
            // When another object takes over the drag, the pressed one gets its up event now and
            // loses the click. If both are the same object, the press stays.
            if (s.press && s.press.get() != s.drag.get()) {
                Exec<IPointerUpHandler>(s.press.get(), s.data, &IPointerUpHandler::OnPointerUp);
                s.data.eligibleForClick = false;
                s.press = nullptr;
                s.rawPress = nullptr;
            }
        }
    }
    // The move that begins a drag also delivers its first OnDrag. The target is tested again
    // because handlers have run since.
    if (s.data.dragging && s.drag) {
        Refresh(s);
        Exec<IDragHandler>(s.drag.get(), s.data, &IDragHandler::OnDrag);
    }
}

void EventSystem::PointerUp(Vector2 screen, int pointerId) {
    // A release without a press, or a second release, does nothing.
    if (!ES().pointers[pointerId].down) return;
    // A release at a new position is played as a move first, so it can start a drag or cancel the
    // click.
    if (screen != ES().pointers[pointerId].data.position) PointerMove(screen, pointerId);
    PointerState& s = ES().pointers[pointerId];
    Refresh(s);
    GameObject* hit = Cast(s, screen);
    if (s.press) Exec<IPointerUpHandler>(s.press.get(), s.data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = GetEventHandlerObject<IPointerClickHandler>(hit);
    Refresh(s);
    // A click needs the release to find the same object that was pressed; pressing one button and
    // releasing over another gives an up event and no click. Testing s.press first keeps two nulls
    // from matching.
    if (s.press && s.press.get() == clickHandler && s.data.eligibleForClick) {
        s.data.clickCount += 1;
        Exec<IPointerClickHandler>(s.press.get(), s.data, &IPointerClickHandler::OnPointerClick);
    } else if (s.data.dragging) {
        if (GameObject* drop = GetEventHandlerObject<IDropHandler>(hit)) {
            Exec<IDropHandler>(drop, s.data, &IDropHandler::OnDrop);
        }
    }
    // Comes after OnDrop, so the drop target acts before the dragged object ends its drag.
    if (s.data.dragging && s.drag) {
        Refresh(s);
        Exec<IEndDragHandler>(s.drag.get(), s.data, &IEndDragHandler::OnEndDrag);
    }
    // The touch and the press state are dropped only now, so the handlers above could still read
    // them.
    TrackInput(pointerId, screen, Touch::Phase::Ended);
    s.down = false;
    s.data.dragging = false;
    s.data.eligibleForClick = false;
    s.press = nullptr;
    s.rawPress = nullptr;
    s.drag = nullptr;
    // A finger that lifts leaves whatever it was over.
    if (pointerId >= 0) UpdateHover(s, nullptr);
    // Clears the raw press and drag pointers in data to match the Refs just reset.
    Refresh(s);
}

// Belongs to the mouse pointer, -1, and doesn't go through TrackInput, so TouchInput's mouse
// position stays as it was.
void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
    PointerState& s = ES().pointers[-1];
    Refresh(s);
    s.data.position = screen;
    s.data.scrollDelta = delta;
    GameObject* hit = Cast(s, screen);
    UpdateHover(s, hit);
    if (GameObject* h = GetEventHandlerObject<IScrollHandler>(hit)) {
        Refresh(s);
        Exec<IScrollHandler>(h, s.data, &IScrollHandler::OnScroll);
    }
    // Cleared so that later events of this pointer don't carry an old scroll.
    s.data.scrollDelta = {};
}

int EventSystem::pixelDragThreshold() { return ES().dragThreshold; }
void EventSystem::SetPixelDragThreshold(int pixels) { ES().dragThreshold = std::max(0, pixels); }
void EventSystem::SetEventCamera(Camera* camera) { ES().camera = camera; }
bool EventSystem::IsPointerOverGameObject() { return ES().lastOverObject; }
GameObject* EventSystem::currentPressed(int pointerId) {
    // Uses find, since indexing would create a state for an unknown pointer.
    auto it = ES().pointers.find(pointerId);
    return it == ES().pointers.end() ? nullptr : it->second.press.get();
}
// Leaves hooked set, or the next ES() call would register the hook again. Touches and mouse belong
// to TouchInput::Reset.
void EventSystem::Reset() {
    auto& s = ES();
    s.pointers.clear();
    s.dragThreshold = 10;
    s.camera = nullptr;
    s.lastOverObject = false;
}

int TouchInput::touchCount() { return static_cast<int>(ES().touches.size()); }
Touch TouchInput::GetTouch(int index) {
    const auto& t = ES().touches;
    // A bad index yields a default Touch, which reads as finger 0 just begun, so check touchCount
    // first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}
void TouchInput::SetTouches(std::vector<Touch> touches) { ES().touches = std::move(touches); }
bool TouchInput::mousePresent() { return !Application::isMobilePlatform(); }
Vector2 TouchInput::mousePosition() { return ES().mouse; }
void TouchInput::SetMousePosition(Vector2 p) { ES().mouse = p; }
bool TouchInput::GetMouseButton(int button) { return button >= 0 && button < 3 && ES().mouseButtons[button]; }
void TouchInput::SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) ES().mouseButtons[button] = down;
}
void TouchInput::Reset() {
    auto& s = ES();
    s.touches.clear();
    s.mouse = {};
    for (bool& b : s.mouseButtons) b = false;
}

}  // namespace Engine
