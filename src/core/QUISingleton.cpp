/*
 * Panels live in one cache, keyed by group and name, and are opened in three ways that differ in
 * what is tracked. A window replaces nowWindow and closes the popup stack, a popup joins
 * stackAllPopup, and a plain panel is entered with neither record. The opening calls get their
 * panel through TryGetUI, which builds it when the cache has none, and then hand over to the
 * panel's own Enter. Closing calls Exit and leaves the cache entry in place, so a later open
 * reuses the object. Panel callbacks may open, close or destroy panels, so references are held as
 * Engine::Ref and the stack is changed before Exit runs.
 */
#include "core/QUISingleton.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/CoreText.h"
#include "core/QApp.h"
#include "core/QWidgets.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"

namespace Velmora {

namespace {
// Enum values are walked from 1 up to and including the max count, so value 0 is not listed. A
// value with an empty name is skipped, which lets the numbering have gaps.
template <NamedEnum E>
void AddMembers(std::vector<QUISingleton::LoadUIHelp>& out, eABType group) {
    const int max = GetTypeMaxCount<E>();
    for (int i = 1; i <= max; ++i) {
        const char* name = EnumName(static_cast<E>(i));
        if (*name) out.push_back({group, name});
    }
}

// A null flag list counts as holding no flags, so callers need no check of their own.
bool Contains(const PopupTypes* flags, ePopupType flag) {
    return flags && std::find(flags->begin(), flags->end(), flag) != flags->end();
}
}  // namespace

// The two flag lists are built once and shared by the popups opened through OpenPopupNormal and
// OpenPopupEnterAnim. The names in cutScales are matched exactly by GetScale.
QUISingleton::QUISingleton() {
    listNormal = std::make_shared<PopupTypes>(PopupTypes{ePopupType::EnterAnim, ePopupType::CloseUpdate});
    listEnterAnim = std::make_shared<PopupTypes>(PopupTypes{ePopupType::EnterAnim});
    cutScales = {"GameArmyUICtr",   "GamePageUICtr",        "AchieveUICtr",        "EmailUICtr",
                 "GameVipUICtr",    "TopupUICtr",           "GameShiBeiUICtr",     "TaskUICtr",
                 "ShopUICtr",       "GameWeaponUICtr",      "DreamModelSelectUICtr", "DreamlandEventUICtr",
                 "MapEquipPageUICtr"};
}

// The tracked panels are forgotten here without Exit or Clear being called on them; ClearAllGo is
// the call that clears them, and it does so only once inited_ is set.
void QUISingleton::Init() {
    dicAllPanel.clear();
    stackAllPopup.clear();
    nowWindow.Reset();
    normalParent = QTool::GetUIParent();
    maskPrefab = AppHooks().load->LoadGo(eABType::CommonPrefab, "QMask");
    inited_ = true;
}

// Group text and name are joined with no separator. Lookups and inserts must both go through this
// function, or a cached panel would not be found.
std::string QUISingleton::TranKey(eABType group, std::string_view name) {
    std::string key = EnumText(group);
    key.append(name);
    return key;
}

// Only the listed panels on an iPhone 4 screen are rescaled; others get their scale back
// unchanged. The result is the width the scene has at the reference height, as a share of the
// reference width. With a 1280x720 reference and a 1024x768 scene the ratio is 1.333, so 720 *
// 1.333 / 1280 turns scale 1 into 0.75.
float QUISingleton::GetScale(const std::string& name, float scale) const {
    if (!QApp::IsIPhone4()) return scale;
    if (std::find(cutScales.begin(), cutScales.end(), name) == cutScales.end()) return scale;
    Engine::Vector2 ref{1280.0f, 720.0f};
    if (auto* root = QTool::GetRootScaler()) ref = root->referenceResolution;
    const float ratio = static_cast<float>(QTool::GetSceneWidth()) / static_cast<float>(QTool::GetSceneHeigth());
    return ref.y * ratio / ref.x * scale;
}

// A pure lookup that builds nothing, so null tells the caller that no usable panel is cached.
// LoadAB relies on this to tell old panels from new ones.
QUIPanel* QUISingleton::GetUI(eABType group, const std::string& name) const {
    auto it = dicAllPanel.find(TranKey(group, name));
    return it == dicAllPanel.end() ? nullptr : it->second.get();
}

QUIPanel* QUISingleton::TryGetUI(eABType group, const std::string& name) {
    const std::string key = TranKey(group, name);
    auto it = dicAllPanel.find(key);
    if (it != dicAllPanel.end()) {
        if (it->second) return it->second.get();
        // The key is present but its reference has gone empty, so the stale entry is dropped and
        // the panel is built again below.
        dicAllPanel.erase(it);
    }
    Engine::ObjectTemplate tpl = AppHooks().load->LoadGo(group, name);
    if (tpl.empty()) {
        Engine::Log::Warning(CoreText::GetText("PanelPath里面找不到: ") + key);
        return nullptr;
    }
    if (!normalParent) normalParent = QTool::GetUIParent();
    Engine::GameObject* go = Engine::Instantiate(tpl, normalParent.get(), false);
    if (!go) return nullptr;
    QUIPanel* panel = go->GetComponent<QUIPanel>();
    if (!panel) {
        Engine::Log::Error("the template of " + name + " carries no panel");
        // The instance is already in the scene, so it has to be destroyed here or it would stay
        // there with nothing tracking it.
        Engine::Destroy(go);
        return nullptr;
    }
    // Registered before Init runs, so code called from Init that asks for the same panel finds
    // this one instead of building a second.
    dicAllPanel[key] = panel;
    panel->Init();
    panel->InitSomeInfo(group, name, GetScale(name, go->transform()->localScale().x));
    return panel;
}

// The new panel is obtained first, so a failed load leaves the current window and popups as they
// were. Then popups exit from the top down, the old window exits, and the new one enters.
// Reopening the current window therefore runs its Exit and then its Enter.
QUIPanel* QUISingleton::OpenWindow(eABType group, const std::string& name, const PanelArgs& args) {
    QUIPanel* panel = TryGetUI(group, name);
    if (!panel) return nullptr;
    while (!stackAllPopup.empty()) {
        Engine::Ref<QUIPanel> top = stackAllPopup.back();
        // Popped before Exit, so the closing popup is no longer on the stack while its Exit runs.
        // The loop tests the stack afresh, so a popup pushed during an Exit is closed too.
        stackAllPopup.pop_back();
        if (top) top->Exit();
    }
    AppHooks().DialogHideInfo();
    if (nowWindow) nowWindow->Exit();
    // Enter may destroy the panel, so the result is read back through this reference. Until Enter
    // returns, nowWindow still refers to the previous window.
    Engine::Ref<QUIPanel> keep(panel);
    panel->Enter(args);
    nowWindow = keep;
    return keep.get();
}

// Neither nowWindow nor the stack records this panel, so OpenWindow and ClosePopupPanel will not
// exit it.
QUIPanel* QUISingleton::OpenPanel(eABType group, const std::string& name, const PanelArgs& args) {
    QUIPanel* panel = TryGetUI(group, name);
    if (panel) panel->Enter(args);
    return panel;
}

QUIPanel* QUISingleton::OpenPopupNormal(eABType group, const std::string& name, const PanelArgs& args) {
    return OpenPopup(group, name, listNormal, args);
}

QUIPanel* QUISingleton::OpenPopupEnterAnim(eABType group, const std::string& name, const PanelArgs& args) {
    return OpenPopup(group, name, listEnterAnim, args);
}

QUIPanel* QUISingleton::OpenPopupNoMask(eABType group, const std::string& name, const PanelArgs& args) {
    return OpenPopup(group, name, std::make_shared<const PopupTypes>(PopupTypes{ePopupType::NoMask}), args);
}

QUIPanel* QUISingleton::OpenPopup(eABType group, const std::string& name, ePopupType flag, const PanelArgs& args) {
    return OpenPopup(group, name, std::make_shared<const PopupTypes>(PopupTypes{flag}), args);
}

// A popup that is already open is moved, not added twice: opening A on a stack of A, B, C gives B,
// C, A. Its Enter runs again with the new arguments in that case as well.
QUIPanel* QUISingleton::OpenPopup(eABType group, const std::string& name, std::shared_ptr<const PopupTypes> flags,
                                  const PanelArgs& args) {
    // Find the popup in the stack and lift it to the top, or build it.
    Engine::Ref<QUIPanel> panel;
    auto found = std::find_if(stackAllPopup.begin(), stackAllPopup.end(), [&](const Engine::Ref<QUIPanel>& p) {
        return p && p->Same(group, name);
    });
    if (found != stackAllPopup.end()) {
        panel = *found;
        stackAllPopup.erase(found);
    } else {
        panel = TryGetUI(group, name);
    }
    if (!panel) {
        Engine::Log::Error(CoreText::GetText("找不到UI：") + EnumText(group) + " " + name);
        return nullptr;
    }
    // Pushed before SetPanelType and Enter, so code they call already sees this popup on top.
    // Either call may destroy the panel, which is why the reference is tested after each.
    stackAllPopup.push_back(panel);
    panel->SetPanelType(flags);
    if (!panel) return nullptr;
    panel->Enter(args);
    if (!panel) return nullptr;
    // Visits the popups beneath this one from the top down, skipping empty references, and stops
    // at the first whose NowAddPanel returns true.
    for (auto it = stackAllPopup.rbegin(); it != stackAllPopup.rend(); ++it) {
        if (it->get() == panel.get() || !*it) continue;
        if ((*it)->NowAddPanel()) break;
    }
    if (Contains(flags.get(), ePopupType::EnterAnim)) StartEnterAnim(panel.get());
    return panel.get();
}

// The popup starts at scale 0.01 and 100 units below its resting place. It grows to 5% over its
// normal scale while moving up for 0.3 s, then settles in 0.13 s; a normal scale of 0.75 peaks at
// 0.7875.
void QUISingleton::StartEnterAnim(QUIPanel* panel) {
    std::vector<Engine::Ref<QButton>> disabled;
    for (QButton* btn : panel->gameObject()->GetComponentsInChildren<QButton>(false)) {
        // Only buttons that were interactable are recorded, so those the panel had disabled itself
        // stay disabled when the animation ends.
        if (btn->interactable()) {
            btn->SetInteractable(false);
            disabled.emplace_back(btn);
        }
    }
    const float s = panel->GetOldScale();
    const Engine::Vector3 p = panel->GetOldPos();
    Engine::Transform* t = panel->transform();
    t->SetLocalPosition(p);
    t->SetLocalScale(0.01f);
    t->SetLocalPosition({p.x, p.y - 100.0f, p.z});
    Engine::Sequence seq = Engine::Tweens::NewSequence();
    seq.Append(Engine::Tweens::Scale(t, 1.05f * s, 0.3f).SetEase(Engine::Ease::OutQuart));
    seq.Join(Engine::Tweens::LocalMove(t, p, 0.3f).SetEase(Engine::Ease::OutQuart));
    seq.Append(Engine::Tweens::Scale(t, s, 0.13f).SetEase(Engine::Ease::InQuart));
    seq.SetTarget(panel->gameObject());
    Engine::Ref<QUIPanel> self(panel);
    // The panel or a button may be gone by the time this runs, hence references with a test on
    // each. The buttons are restored even when the panel reference is empty.
    seq.OnComplete([self, disabled] {
        if (self) {
            self->AnimEnd();
            self->ClearEnterAnim();
        }
        for (const auto& btn : disabled)
            if (btn) btn->SetInteractable(true);
    });
    panel->SetEnterAnim(seq);
}

// Popups above the wanted one are lifted off, and put back in their old order at the end. Closing
// A on a stack of A, B, C holds C then B, exits A, and leaves B, C. If no popup matches, the whole
// stack is held and restored with no Exit and no update.
void QUISingleton::ClosePopupPanel(eABType group, const std::string& name, bool update) {
    if (stackAllPopup.empty()) {
        Engine::Log::Warning(CoreText::GetText("确定还有弹窗吗？"));
        return;
    }
    std::vector<Engine::Ref<QUIPanel>> held;
    while (!stackAllPopup.empty() && !(stackAllPopup.back() && stackAllPopup.back()->Same(group, name))) {
        held.push_back(stackAllPopup.back());
        stackAllPopup.pop_back();
    }
    if (!stackAllPopup.empty()) {
        Engine::Ref<QUIPanel> closing = stackAllPopup.back();
        stackAllPopup.pop_back();
        if (closing) closing->Exit();
        // The held popups are still off the stack, so the update goes to the popup directly
        // beneath the closed one, or to the window when there is none. Closing B in A, B, C
        // updates A, not C.
        if (update) {
            if (!stackAllPopup.empty()) {
                if (stackAllPopup.back()) stackAllPopup.back()->UpdatePanel();
            } else if (nowWindow) {
                nowWindow->UpdatePanel();
            }
        }
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) stackAllPopup.push_back(*it);
}

// Closes whichever popup is on top. It is popped before Exit, so GetCurTopPanel already reports
// the panel beneath while Exit runs.
void QUISingleton::ClosePopupPanel(bool update) {
    if (stackAllPopup.empty()) {
        Engine::Log::Warning(CoreText::GetText("确定还有弹窗吗？"));
        return;
    }
    Engine::Ref<QUIPanel> top = stackAllPopup.back();
    stackAllPopup.pop_back();
    if (top) top->Exit();
    if (!update) return;
    if (!stackAllPopup.empty()) {
        if (stackAllPopup.back()) stackAllPopup.back()->UpdatePanel();
    } else if (nowWindow) {
        nowWindow->UpdatePanel();
    }
}

// The window is reported only when the stack is empty; an empty reference on top of the stack
// yields null, not the window.
QUIPanel* QUISingleton::GetCurTopPanel() const {
    if (!stackAllPopup.empty()) return stackAllPopup.back().get();
    return nowWindow.get();
}

// Each successful call creates a new mask that is not recorded here, so the caller has to keep the
// pointer. The template is loaded again if it is still empty, which also covers a call made before
// Init.
QMaskInfo* QUISingleton::InsOneMask() {
    if (maskPrefab.empty()) maskPrefab = AppHooks().load->LoadGo(eABType::CommonPrefab, "QMask");
    if (maskPrefab.empty()) {
        Engine::Log::Error("the mask template QMask is missing");
        return nullptr;
    }
    if (!normalParent) normalParent = QTool::GetUIParent();
    Engine::GameObject* go = Engine::Instantiate(maskPrefab, normalParent.get(), false);
    if (!go) return nullptr;
    QMaskInfo* mask = go->AddComponent<QMaskInfo>();
    mask->Init();
    return mask;
}

// Scene-specific groups come first, then the shared ones. Login gets the common group without the
// UnlessLogin one, and a scene with no case of its own gets both. The extra names are requested
// with scriptGroup, which stays None for those scenes.
std::vector<QUISingleton::LoadUIHelp> QUISingleton::PreloadList(eSceneType scene) {
    std::vector<LoadUIHelp> list;
    eABType scriptGroup = eABType::None;
    switch (scene) {
        case eSceneType::Game:
            AddMembers<QUIName_Game>(list, eABType::GamePrefab);
            AddMembers<QUIName_DreamAndGame>(list, eABType::DreamAndGamePrefab);
            AddMembers<QUIName_RobotAndGame>(list, eABType::RobotAndGamePrefab);
            scriptGroup = eABType::GamePrefab;
            break;
        case eSceneType::Dream:
            AddMembers<QUIName_Dream>(list, eABType::DreamPrefab);
            AddMembers<QUIName_DreamAndGame>(list, eABType::DreamAndGamePrefab);
            scriptGroup = eABType::DreamPrefab;
            break;
        case eSceneType::Robot:
            AddMembers<QUIName_Robot>(list, eABType::RobotPrefab);
            AddMembers<QUIName_RobotAndGame>(list, eABType::RobotAndGamePrefab);
            scriptGroup = eABType::RobotPrefab;
            break;
        case eSceneType::Draw:
            AddMembers<QUIName_Draw>(list, eABType::DrawPrefab);
            AddMembers<QUIName_DreamAndGame>(list, eABType::DreamAndGamePrefab);
            scriptGroup = eABType::DrawPrefab;
            break;
        default: break;
    }
    if (scene != eSceneType::Login) AddMembers<QUIName_UnLessLogin>(list, eABType::UnlessLoginPrefab);
    AddMembers<QUIName_Common>(list, eABType::CommonPrefab);
    if (AppHooks().ExtraPrefabNames)
        for (const std::string& extra : AppHooks().ExtraPrefabNames(scriptGroup)) list.push_back({scriptGroup, extra});
    return list;
}

void QUISingleton::LoadABProgrss(eSceneType scene, std::function<void(float)> progress,
                                 std::function<void()> finish) {
    AppHooks().ClearBattleCache();
    delProgress = std::move(progress);
    delFinsh = std::move(finish);
    // An earlier preload is stopped before its handle is replaced; otherwise two routines would
    // run with the same callbacks.
    if (cor) cor.Stop();
    cor = {};
    std::vector<LoadUIHelp> list = PreloadList(scene);
    if (!list.empty()) cor = StartCoroutine(LoadAB(std::move(list)));
}

// Builds one panel per frame and reports i / n before each wait: four panels give 0, 0.25, 0.5 and
// 0.75. The value 1 is never sent, so completion is signalled by delFinsh alone.
Engine::Routine QUISingleton::LoadAB(std::vector<LoadUIHelp> list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Must be read before TryGetUI, after which the panel is cached either way. Only newly
        // built panels are hidden below, so one already on screen stays visible.
        const bool cached = GetUI(list[i].type, list[i].name) != nullptr;
        QUIPanel* panel = TryGetUI(list[i].type, list[i].name);
        // A panel that cannot be built ends the preload early, but the wait and the finish
        // callback still run.
        if (!panel) break;
        if (delProgress) delProgress(static_cast<float>(i) / static_cast<float>(n));
        if (!cached) panel->gameObject()->SetActive(false);
        co_await Engine::NextFrame{};
    }
    co_await Engine::WaitForSeconds{0.1f};
    if (delFinsh) delFinsh();
    cor = {};
}

// The preload is stopped first, even without Init, so it cannot add panels during the cleanup.
void QUISingleton::ClearAllGo() {
    if (cor) cor.Stop();
    cor = {};
    if (!inited_) return;
    nowWindow.Reset();
    stackAllPopup.clear();
    // The panels are moved to a local map, so a Clear that calls back into this class cannot
    // disturb the loop. The member is cleared explicitly because a moved-from map has no
    // guaranteed content.
    auto panels = std::move(dicAllPanel);
    dicAllPanel.clear();
    for (auto& [key, panel] : panels)
        if (panel) panel->Clear();
}

}  // namespace Velmora
