/*
 * Shows a message box with one button, built on first use. ShowInfo builds it through Init if
 * needed and shows it without the button; a following SetBtnInfo, chained on the returned object,
 * stores the action and reveals the button. BtnFinshClick then closes the box and runs that action
 * once.
 */
#include "core/QCommonViewMng.h"

#include "core/QExtend.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace Velmora {

using namespace Engine;

void QCommonViewMng::Init() {
    // go is set only when the box was built, so after a failed load or instantiation the next
    // ShowInfo tries again, and the click handler is added once per box.
    if (go) return;
    auto tpl = Resources::Load<ObjectTemplate>(kTemplatePath);
    if (!tpl) {
        Log::Error(std::string("QCommonViewMng: no built-in template ") + kTemplatePath);
        return;
    }
    Transform* parent = nullptr;
    if (uiParent) {
        parent = uiParent();
    } else if (GameObject* root = GameObject::FindWithTag("uiParent")) {
        parent = root->transform();
    }
    GameObject* box = Instantiate(*tpl, parent);
    if (!box) return;
    go = box;
    if (Transform* t = box->transform()->Find("TexDesc")) texDesc = t->gameObject()->GetComponent<Text>();
    if (Transform* b = box->transform()->Find("btnSure")) {
        btnSure = b->gameObject()->GetComponent<Button>();
        if (Transform* c = b->Find("texSure")) texBtn = c->gameObject()->GetComponent<Text>();
    }
    Ref<QCommonViewMng> self = this;
    QExtend::AddEventOnBtnHaveSound(btnSure.get(), [self] {
        if (self) self->BtnFinshClick();
    });
}

QCommonViewMng& QCommonViewMng::ShowInfo(const std::string& text) {
    Init();
    if (texDesc) texDesc->SetText(text);
    if (btnSure) btnSure->gameObject()->SetActive(false);
    if (go) {
        go->SetActive(true);
        go->transform()->SetAsLastSibling();
    }
    return *this;
}

void QCommonViewMng::SetBtnInfo(const std::string& caption, std::function<void()> action) {
    if (texBtn) texBtn->SetText(caption);
    del = std::move(action);
    if (btnSure) btnSure->gameObject()->SetActive(true);
}

void QCommonViewMng::BtnFinshClick() {
    if (!del) return;
    // The box is closed and the action forgotten before it runs, so an action that shows a new message
    // (a retry that fails again) keeps its box and its button.
    std::function<void()> action = std::move(del);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly for
    // the test at the top.
    del = nullptr;
    if (go) go->SetActive(false);
    action();
}

}  // namespace Velmora
