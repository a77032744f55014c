/*
 * Runs panels through opening, closing and destruction, together with the mask behind a popup.
 * SetPanelType fetches a mask once, gives it a close callback and shows it with the flags of this
 * opening. A click on the mask calls that callback, which leads to RealCloseInfo and from there to
 * the panel manager. showAniming links the enter animation to this path: while it is set, the
 * close request is dropped. Script panels run the base step first and then pass the same step to
 * their script object, if there is one.
 */
#include "core/QUIPanel.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/QExtend.h"
#include "core/QUISingleton.h"
#include "core/QWidgets.h"
#include "engine/Log.h"

namespace Velmora {

// ---------------------------------------------------------------- QUIBase

Engine::GameObject* QUIBase::GetGo(std::string_view name) const {
    if (name.empty()) return gameObject();
    Engine::Transform* t = QTool::FindChildRecursive(name, transform());
    return t ? t->gameObject() : nullptr;
}

Engine::Transform* QUIBase::GetTra(std::string_view name) const {
    Engine::GameObject* go = GetGo(name);
    return go ? go->transform() : nullptr;
}

Engine::Button* QUIBase::InitBtnHaveSound(std::string_view name, std::function<void()> action) {
    auto* btn = GetGo<Engine::Button>(name);
    // A missing button is skipped without a message, and the caller gets null.
    if (btn) QExtend::AddEventOnBtnHaveSound(btn, std::move(action));
    return btn;
}

Engine::Button* QUIBase::InitBtnNoSound(std::string_view name, std::function<void()> action) {
    auto* btn = GetGo<Engine::Button>(name);
    if (btn) QExtend::AddEventOnBtnNoSound(btn, std::move(action));
    return btn;
}

QButton* QUIBase::InitQBtnHaveSound(std::string_view name, std::function<void()> action) {
    auto* btn = GetGo<QButton>(name);
    if (btn) QExtend::AddEventOnBtnHaveSound(btn, std::move(action));
    return btn;
}

QButton* QUIBase::InitQBtnNoSound(std::string_view name, std::function<void()> action) {
    auto* btn = GetGo<QButton>(name);
    if (btn) QExtend::AddEventOnBtnNoSound(btn, std::move(action));
    return btn;
}

Engine::Toggle* QUIBase::initTog(std::string_view name, std::function<void(bool)> change) {
    auto* tog = getTog(name);
    if (tog && change) tog->onValueChanged.AddListener(std::move(change));
    return tog;
}

void QUIBase::AddEventOnTrigger(Engine::EventTrigger* trigger, Engine::EventTriggerType eventType,
                                std::function<void(Engine::PointerEventData&)> action) {
    if (!trigger) return;
    Engine::EventTrigger::Entry entry;
    entry.eventID = eventType;
    entry.callback.push_back(std::move(action));
    // Adds an entry and leaves earlier ones in place, so two calls for one event type leave two
    // entries.
    trigger->triggers.push_back(std::move(entry));
}

// ---------------------------------------------------------------- QUIPanel

void QUIPanel::Enter(const PanelArgs&) {
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    // Resets the flag, so an enter animation must be set after this call for it to hold back
    // closing.
    showAniming = false;
}

void QUIPanel::Exit() {
    gameObject()->SetActive(false);
    if (seEnterAnim.IsActive()) {
        // Finishing runs its end step: the buttons come back and AnimEnd is called.
        Engine::Sequence running = seEnterAnim;
        // Works on a copy of the handle, so Kill still has its target if the end step empties
        // seEnterAnim through ClearEnterAnim.
        running.Complete();
        running.Kill();
    }
    seEnterAnim = {};
    showAniming = false;
    if (maskInfo) maskInfo->Hide();
}

void QUIPanel::AnimEnd() { showAniming = false; }

void QUIPanel::CloseSelf() {
    // Without a mask, meaning SetPanelType has not supplied one, the base version does nothing.
    if (maskInfo) RealCloseInfo();
}

void QUIPanel::BaseShowOrHide(bool value) { gameObject()->SetActive(value); }

void QUIPanel::SetEnterAnim(Engine::Sequence sequence) {
    seEnterAnim = sequence;
    if (sequence.valid() && sequence.IsActive()) showAniming = true;
}

void QUIPanel::ClearEnterAnim() { seEnterAnim = {}; }

void QUIPanel::Clear() {
    showAniming = false;
    if (seEnterAnim.IsActive()) seEnterAnim.Kill();
    seEnterAnim = {};
    if (maskInfo) maskInfo->Clear();
    // End runs before the object is destroyed, so an override can still reach its children. Unlike
    // in Exit, the animation was killed without being completed.
    End();
    Engine::Destroy(gameObject());
}

void QUIPanel::SetPanelType(std::shared_ptr<const PopupTypes> types) {
    listType = std::move(types);
    if (!maskInfo) {
        QMaskInfo* mask = QUISingleton::Instance().InsOneMask();
        if (mask) {
            maskInfo = mask;
            // The mask is a separate object with its own lifetime, so the callback tests this
            // reference before using the panel.
            Engine::Ref<QUIPanel> self(this);
            mask->SetDelInfo([self] {
                if (self) self->RealCloseInfo();
            });
        }
    }
    if (maskInfo) maskInfo->Show(listType ? *listType : PopupTypes{});
}

void QUIPanel::RealCloseInfo() {
    if (!GetCanClose() || showAniming) return;
    // The manager is told to update only if the flags contain CloseUpdate; a null list gives
    // false.
    const bool update =
        listType && std::find(listType->begin(), listType->end(), ePopupType::CloseUpdate) != listType->end();
    QUISingleton::Instance().ClosePopupPanel(abType, abname, update);
}

void QUIPanel::InitSomeInfo(eABType type, const std::string& name, float scale) {
    abType = type;
    abname = name;
    localScale = scale;
    localPos = transform()->localPosition();
}

bool QUIPanel::Same(std::string_view name) const { return gameObject()->name() == name || abname == name; }

bool QUIPanel::NowAddPanel() {
    if (!maskInfo || !maskInfo->HaveType(ePopupType::MaxTop)) return false;
    // The order matters: the mask moves last first, then the panel, which ends up directly after
    // its mask.
    maskInfo->transform()->SetAsLastSibling();
    transform()->SetAsLastSibling();
    return true;
}

// ---------------------------------------------------------------- QMaskInfo

void QMaskInfo::Init() {
    btnClose = gameObject()->GetComponent<Engine::Button>();
    if (btnClose) {
        Engine::Ref<QMaskInfo> self(this);
        QExtend::AddEventOnBtnNoSound(btnClose.get(), [self] {
            if (self) self->BtnCloseClick();
        });
    }
    listType = std::make_shared<PopupTypes>();
    // Remembers the image's starting colour, because Show changes the alpha for NoMask and needs
    // the original for later openings.
    if (Engine::RawImage* raw = GetFrosteImg()) color = raw->color();
    gameObject()->SetActive(false);
}

void QMaskInfo::Show(const PopupTypes& types) {
    // Takes its own copy, so emptying the list in Clear leaves the caller's flags untouched.
    listType = std::make_shared<PopupTypes>(types);
    Engine::RawImage* raw = GetFrosteImg();
    // Tested first, so NoMask wins if both flags are given. It only sets alpha to 0, so the
    // default colour's 0.5 becomes 0 while the object stays active; NoMaskNoCover switches the
    // whole object off.
    if (HaveType(ePopupType::NoMask)) {
        if (raw) {
            raw->texture = nullptr;
            Engine::Color c = color;
            c.a = 0.0f;
            raw->SetColor(c);
        }
    } else if (HaveType(ePopupType::NoMaskNoCover)) {
        gameObject()->SetActive(false);
        return;
    } else if (raw) {
        raw->texture = nullptr;
        raw->SetColor(color);
    }
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
}

void QMaskInfo::Hide() { gameObject()->SetActive(false); }

bool QMaskInfo::HaveType(ePopupType flag) const {
    return listType && std::find(listType->begin(), listType->end(), flag) != listType->end();
}

void QMaskInfo::BtnCloseClick() {
    if (delClose) delClose();
}

void QMaskInfo::Clear() {
    if (listType) listType->clear();
    Engine::Destroy(gameObject());
}

Engine::RawImage* QMaskInfo::GetFrosteImg() {
    if (!img && btnClose) img = btnClose->gameObject()->GetComponent<Engine::RawImage>();
    if (!img) img = gameObject()->GetComponent<Engine::RawImage>();
    return img.get();
}

// ---------------------------------------------------------------- QLuaUIPanel

bool QLuaUIPanel::IsDottedIdentifier(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    // True at the start and after each dot, where a name character must follow. "ui.main.Panel"
    // passes, "ui..Panel" fails at the second dot, "ui.2d" at the digit, and "ui." at the final
    // return.
    bool segmentStart = true;
    for (char ch : name) {
        // std::isdigit and std::isalnum are undefined for negative values, which a plain char can
        // hold.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (ch == '.') {
            if (segmentStart) return false;
            segmentStart = true;
            continue;
        }
        if (segmentStart && std::isdigit(c)) return false;
        if (!std::isalnum(c) && ch != '_') return false;
        segmentStart = false;
    }
    return !segmentStart;
}

void QLuaUIPanel::Init() {
    QUIPanel::Init();
    if (!IsDottedIdentifier(luaClassName)) {
        Engine::Log::Error("QLuaUIPanel: the script class name \"" + luaClassName.substr(0, 80) +
                           "\" is not a dotted identifier");
        // luaPanel stays empty here, so the later life cycle steps run only their base part.
        return;
    }
    if (!factory) return;
    luaPanel = factory(luaClassName);
    if (luaPanel) luaPanel->Init(this);
}

void QLuaUIPanel::End() {
    QUIPanel::End();
    if (luaPanel) luaPanel->End();
}

void QLuaUIPanel::Enter(const PanelArgs& args) {
    QUIPanel::Enter(args);
    if (luaPanel) luaPanel->Enter(args);
}

void QLuaUIPanel::UpdatePanel() {
    QUIPanel::UpdatePanel();
    if (luaPanel) luaPanel->UpdatePanel();
}

void QLuaUIPanel::Exit() {
    QUIPanel::Exit();
    // By now the base has finished the enter animation, deactivated the object and hidden the
    // mask, so the script sees a closed panel.
    if (luaPanel) luaPanel->Exit();
}

void QLuaUIPanel::ReadJson(const nlohmann::ordered_json& values, Engine::JsonReadContext& context) {
    QUIPanel::ReadJson(values, context);
    auto it = values.find("luaClassName");
    // An absent or non-string value keeps the current name.
    if (it != values.end() && it->is_string()) luaClassName = it->get<std::string>();
}

void QLuaUIPanel::WriteJson(nlohmann::ordered_json& values, Engine::JsonWriteContext& context) const {
    QUIPanel::WriteJson(values, context);
    values["luaClassName"] = luaClassName;
}

}  // namespace Velmora
