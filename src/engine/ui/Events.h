#pragma once
// Pointer events: event data, the handler interfaces a component implements, the event trigger with its
// entries per kind, cameras, and the event system that raycasts the rect tree topmost first and
// delivers pointer input (mouse or touch) to the handlers.
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "engine/AssetTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

class Camera;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw position inside its canvas (higher is drawn later, on top)
    Vector2 screenPosition{};
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = -1;  // -1 mouse, 0.. touches
    InputButton button = InputButton::Left;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr;
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool used = false;
    void Use() { used = true; }
};

struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler { virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler : virtual IEventSystemHandler { virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler : virtual IEventSystemHandler { virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler : virtual IEventSystemHandler { virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler : virtual IEventSystemHandler { virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler { virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler : virtual IEventSystemHandler { virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler : virtual IEventSystemHandler { virtual void OnEndDrag(PointerEventData&) = 0; };
struct IDropHandler : virtual IEventSystemHandler { virtual void OnDrop(PointerEventData&) = 0; };
struct IScrollHandler : virtual IEventSystemHandler { virtual void OnScroll(PointerEventData&) = 0; };

enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
    BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16
};

// Runs the entries added for each event kind. A derived trigger overrides the handlers.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::vector<Callback> callback;
    };
    std::vector<Entry> triggers;
    void AddEntry(EventTriggerType type, Callback fn);

    void OnPointerEnter(PointerEventData& d) override { Execute(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Execute(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Execute(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Execute(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Execute(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Execute(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Execute(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Execute(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Execute(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Execute(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Execute(EventTriggerType::Scroll, d); }

protected:
    void Execute(EventTriggerType type, PointerEventData& data);
};

// An orthographic camera. World to screen: the camera's position maps to the screen centre and
// orthographicSize world units to half the screen height.
class Camera : public Behaviour {
public:
    float orthographicSize = 5.0f;
    int depth = 0;
    std::shared_ptr<Texture2D> targetTexture;  // render-to-texture (headless: nothing is drawn into it)
    void ReadJson(const nlohmann::ordered_json& values, JsonReadContext& context) override;
    void WriteJson(nlohmann::ordered_json& values, JsonWriteContext& context) const override;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    static Camera* main();  // the first enabled camera tagged "MainCamera"
};

class RectTransformUtility {
public:
    // A screen point as a world point on the rect's plane; camera null = screen-space canvas (world = screen).
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen, Camera* camera,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen, Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen, Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 world);
};

// Finds a handler of an interface on an object or the nearest ancestor that has one.
template <class Handler>
Handler* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components()) {
            auto* b = Detail::ComponentAs<Behaviour>(c.get());
            if (b && !b->enabled()) continue;
            if (auto* h = Detail::ComponentAs<Handler>(c.get())) return h;
        }
    }
    return nullptr;
}
// Runs fn on every enabled handler of the interface on the object itself; true when there was one.
template <class Handler>
bool ExecuteOn(GameObject* go, const std::function<void(Handler*)>& fn) {
    if (!go) return false;
    std::vector<Handler*> found;
    for (const auto& c : go->components()) {
        auto* b = Detail::ComponentAs<Behaviour>(c.get());
        if (b && !b->enabled()) continue;
        if (auto* h = Detail::ComponentAs<Handler>(c.get())) found.push_back(h);
    }
    for (Handler* h : found) fn(h);
    return !found.empty();
}
// The object itself or the nearest ancestor with a handler of the interface.
template <class Handler>
GameObject* GetEventHandlerObject(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        for (const auto& c : g->components()) {
            auto* b = Detail::ComponentAs<Behaviour>(c.get());
            if (b && !b->enabled()) continue;
            if (Detail::ComponentAs<Handler>(c.get())) return g;
        }
    }
    return nullptr;
}

// Pointer input. Input is delivered at once (from tests and automation) or from the window's event
// pump; positions are screen pixels.
class EventSystem {
public:
    // Every graphic under the point that takes pointers, topmost first: higher canvas order first, then
    // later in the hierarchy first. Honours raycast targets, canvas groups (blocksRaycasts), masks and
    // the alpha hit test of images.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    static GameObject* RaycastTop(Vector2 screen);

    static void PointerDown(Vector2 screen, int pointerId = -1);
    static void PointerMove(Vector2 screen, int pointerId = -1);
    static void PointerUp(Vector2 screen, int pointerId = -1);
    static void Scroll(Vector2 screen, Vector2 delta);
    // Distance in pixels a press must move before a drag begins.
    static int pixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    // Camera reported as the press/enter camera (null: screen-space overlay).
    static void SetEventCamera(Camera* camera);
    static bool IsPointerOverGameObject();
    static GameObject* currentPressed(int pointerId = -1);

    static void Reset();
};

// Touches as the platform reports them (y up, pixels), for code that reads them per frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
};
class TouchInput {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static void SetTouches(std::vector<Touch> touches);
    static bool mousePresent();
    static Vector2 mousePosition();
    static void SetMousePosition(Vector2 p);
    static bool GetMouseButton(int button);
    static void SetMouseButton(int button, bool down);
    static void Reset();
};

}  // namespace Engine
