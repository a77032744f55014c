/*
 * Looks up the scene's UI roots, scalers and cameras on demand and keeps them in one shared set of
 * references. A getter searches only while its reference is empty, so a failed search returns null
 * and is tried again on the next call. Canvas roots also get their sorting order during that
 * search. The name search below starts from the UI parent when it is given no start, and new plain
 * UI objects are placed under that same parent.
 */
#include "core/AppServices.h"
#include "core/QTool.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/Events.h"
#include "engine/ui/UI.h"

namespace Velmora {

namespace {
struct Roots {
    Engine::Ref<Engine::Transform> uiParent;
    Engine::Ref<Engine::CanvasScaler> rootScaler;
    Engine::Ref<Engine::Camera> uiCamera;
    // Found by type, not by tag, so it need not be the same scaler as rootScaler.
    Engine::Ref<Engine::CanvasScaler> firstScaler;
    Engine::Ref<Engine::Transform> maskRoot;
    Engine::Ref<Engine::Transform> guideRoot;
    Engine::Ref<Engine::CanvasScaler> guideScaler;
    Engine::Ref<Engine::GameObject> maskCamera;
    Engine::Ref<Engine::GameObject> avatarCamera;
};
// The function-local static is built on the first call, so it does not depend on the
// initialisation order of other statics.
Roots& R() {
    static Roots roots;
    return roots;
}

Engine::GameObject* Tagged(const char* tag) { return Engine::GameObject::FindWithTag(tag); }

// The canvas of a tagged root gets its sorting order when it is looked up.
void SortCanvas(Engine::GameObject* go, int order) {
    if (!go) return;
    if (auto* canvas = go->GetComponent<Engine::Canvas>()) canvas->sortingOrder = order;
}
}  // namespace

Engine::Transform* QTool::GetUIParent() {
    if (!R().uiParent)
        if (auto* go = Tagged("uiParent")) R().uiParent = go->transform();
    return R().uiParent.get();
}

Engine::CanvasScaler* QTool::GetRootScaler() {
    if (!R().rootScaler) {
        if (auto* go = Tagged("uiCanvas")) {
            // Runs only when the scaler is looked up; while the reference is held, a later change
            // to the canvas order is not undone here.
            SortCanvas(go, CanvasSortOrder::UI);
            R().rootScaler = go->GetComponent<Engine::CanvasScaler>();
        }
    }
    return R().rootScaler.get();
}

Engine::Camera* QTool::GetUICamera() {
    if (!R().uiCamera)
        if (auto* go = Tagged("uiCamera")) R().uiCamera = go->GetComponent<Engine::Camera>();
    return R().uiCamera.get();
}

float QTool::GetScaleInfo() {
    if (!R().firstScaler) R().firstScaler = Engine::FindObjectOfType<Engine::CanvasScaler>();
    // Without a scaler in the scene the result is 100, and the next call searches again.
    return R().firstScaler ? R().firstScaler->referencePixelsPerUnit : 100.0f;
}

int QTool::GetSceneHeigth() { return Engine::Screen::height(); }
int QTool::GetSceneWidth() { return Engine::Screen::width(); }

Engine::Transform* QTool::GetMaskUIRoot() {
    if (!R().maskRoot) {
        if (auto* go = Tagged("maskCanvas")) {
            // One below the order given to the root UI canvas, so the mask canvas sorts beneath
            // it.
            SortCanvas(go, CanvasSortOrder::UI - 1);
            R().maskRoot = go->transform();
        }
    }
    return R().maskRoot.get();
}

Engine::Transform* QTool::GetGuideUIRoot() {
    if (!R().guideRoot) {
        if (auto* go = Tagged("GuideCanvas")) {
            SortCanvas(go, CanvasSortOrder::MaxSort);
            R().guideRoot = go->transform();
        }
    }
    return R().guideRoot.get();
}

Engine::CanvasScaler* QTool::GetGuideScaler() {
    // Goes through GetGuideUIRoot so that the guide canvas also has its sorting order set.
    if (!R().guideScaler)
        if (auto* root = GetGuideUIRoot()) R().guideScaler = root->gameObject()->GetComponent<Engine::CanvasScaler>();
    return R().guideScaler.get();
}

void QTool::ShowOrHideMask(bool _Value) {
    if (!R().maskCamera) R().maskCamera = Tagged("maskCamera");
    // The camera object stays referenced after it is switched off, so switching it on again needs
    // no new tag search.
    if (R().maskCamera) R().maskCamera->SetActive(_Value);
    if (auto* root = GetMaskUIRoot()) root->gameObject()->SetActive(_Value);
}

Engine::Camera* QTool::GetMaskCamera() {
    if (!R().maskCamera) R().maskCamera = Tagged("maskCamera");
    return R().maskCamera ? R().maskCamera->GetComponent<Engine::Camera>() : nullptr;
}

Engine::Camera* QTool::GetAvatarCamera() {
    if (!R().avatarCamera) R().avatarCamera = Tagged("AvatarCamera");
    return R().avatarCamera ? R().avatarCamera->GetComponent<Engine::Camera>() : nullptr;
}

Engine::Transform* QTool::FindChildRecursive(std::string_view _Name, Engine::Transform* _T) {
    if (!_T) _T = GetUIParent();
    if (!_T) return nullptr;
    // The search order decides between duplicate names: the start itself, then Find on it, then
    // each child's subtree in depth. If the start has children A and X, and A also holds an X, the
    // start's own X is returned.
    if (_T->name() == _Name) return _T;
    if (Engine::Transform* direct = _T->Find(_Name)) return direct;
    for (Engine::Transform* child : _T->children()) {
        if (Engine::Transform* found = FindChildRecursive(_Name, child)) return found;
    }
    return nullptr;
}

Engine::GameObject* QTool::GetMono(Engine::GameObject* o, std::string_view _Name) {
    if (!o) return nullptr;
    if (_Name.empty()) return o;
    Engine::Transform* t = FindChildRecursive(_Name, o->transform());
    return t ? t->gameObject() : nullptr;
}

Engine::GameObject* QTool::GetNoneUIGo(const std::string& _Name) {
    Engine::ObjectTemplate tpl = AppHooks().load->LoadGo(eABType::CommonPrefab, "NoneUIGo");
    if (tpl.empty()) {
        Engine::Log::Error("NoneUIGo: the template is missing");
        return nullptr;
    }
    Engine::GameObject* go = Engine::Instantiate(tpl, GetUIParent(), false);
    if (go) go->SetName(_Name);
    return go;
}

}  // namespace Velmora
