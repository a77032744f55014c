/*
 * Builds the wait overlay from a template on the first Show and switches it on and off afterwards.
 * Show activates the root at once and uncovers the loading group either immediately or through a
 * delayed call, whose id is kept so that Hide or the destructor can cancel it. Template, label and
 * spinner go through one process-wide UI object, which has to be set before the first Show because
 * Init asks it for the template only while there is no root.
 */
#include "net/QWaitSerUIMng.h"

#include "engine/Delay.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "net/NetSettings.h"
#include "core/Hooks.h"

namespace Velmora {

namespace {
// A function-local static is built on first use, so static initializers in other files can reach
// it in any order.
std::shared_ptr<IWaitOverlayUI>& UISlot() {
    static std::shared_ptr<IWaitOverlayUI> ui = std::make_shared<HeadlessWaitOverlayUI>();
    return ui;
}
}  // namespace

// ---------------------------------------------------------------- headless UI

Engine::ObjectTemplate HeadlessWaitOverlayUI::LoadTemplate(const std::string& name) {
    // The common template group's folder in the shipped content unless another folder was given.
    const std::string folder = folder_.empty() ? Engine::Files::ContentFolder() + "/bundles/common/prefab" : folder_;
    auto text = Engine::Files::ReadText(folder + "/" + name + ".json");
    if (!text) {
        Engine::Log::Error("wait overlay: cannot read the template " + name);
        return {};
    }
    return Engine::ObjectTemplate::Parse(*text, name);
}

void HeadlessWaitOverlayUI::SetText(Engine::GameObject*, const std::string& text) { text_ = text; }

void HeadlessWaitOverlayUI::StartSpinner(Engine::GameObject*, Engine::GameObject*,
                                         const std::vector<std::string>& frames) {
    frames_ = frames;
    ++starts_;
}

void HeadlessWaitOverlayUI::RestartSpinner(Engine::GameObject*) { ++restarts_; }

// ---------------------------------------------------------------- overlay

void QWaitSerUIMng::SetUI(std::shared_ptr<IWaitOverlayUI> ui) {
    // Null puts a fresh headless default back, so Init and Show can use the answer of UI() without
    // a test.
    UISlot() = ui ? std::move(ui) : std::make_shared<HeadlessWaitOverlayUI>();
}

std::shared_ptr<IWaitOverlayUI> QWaitSerUIMng::UI() { return UISlot(); }

QWaitSerUIMng::QWaitSerUIMng() = default;

QWaitSerUIMng::~QWaitSerUIMng() {
    for (int call : pendingReveals_) Engine::Delay::Cancel(call);
}

void QWaitSerUIMng::Init() {
    auto ui = UI();
    Engine::ObjectTemplate tpl = ui->LoadTemplate("WaitSerUICtr");
    if (tpl.empty()) {
        Engine::Log::Error("wait overlay: the template WaitSerUICtr is missing");
        return;
    }
    Engine::GameObject* parent = Engine::GameObject::FindWithTag("uiParent");
    Engine::GameObject* root = Engine::Instantiate(tpl, parent ? parent->transform() : nullptr, false);
    if (!root) return;
    go = root;
    auto find = [root](const char* path) -> Engine::GameObject* {
        Engine::Transform* t = root->transform()->Find(path);
        if (!t) Engine::Log::Error(std::string("wait overlay: the template has no ") + path);
        return t ? t->gameObject() : nullptr;
    };
    goLoding = find("loading");
    imgLoading = find("loading/ImgLoading");
    textLoading = find("loading/Text");
    if (textLoading) ui->SetText(textLoading.get(), NetText("请稍候……"));
    // Cleared first, so that a second Init does not append another set of names.
    sprs.clear();
    for (int i = 0; i < 22; ++i) sprs.push_back("rotate" + std::to_string(i));
    ui->StartSpinner(root, imgLoading.get(), sprs);
}

void QWaitSerUIMng::Show(bool now, bool showAnim) {
    if (!go) Init();
    if (!go) return;
    go->transform()->SetAsLastSibling();
    go->SetActive(true);
    // Hidden again even if an earlier Show had uncovered it: a delayed Show after an immediate one
    // starts without the group.
    if (goLoding) goLoding->SetActive(false);
    UI()->RestartSpinner(go.get());
    if (imgLoading) imgLoading->SetActive(showAnim);
    if (now) {
        if (goLoding) goLoding->SetActive(true);
        return;
    }
    // The delayed call holds its own reference to the group instead of this, so it does not touch
    // the overlay object when it fires.
    Engine::Ref<Engine::GameObject> group = goLoding;
    pendingReveals_.push_back(Engine::Delay::Call(
        kRevealSeconds,
        [group] {
            if (group) group->SetActive(true);
        },
        go.get()));
}

void QWaitSerUIMng::Hide() {
    // Cancelled before the root is tested, so nothing stays pending without a root. With Show at 0
    // s, Hide at 1 s and Show at 1.5 s, a call left over would uncover the group at 2 s instead of
    // 3.5 s.
    for (int call : pendingReveals_) Engine::Delay::Cancel(call);
    pendingReveals_.clear();
    if (!go) return;
    go->SetActive(false);
    if (goLoding) goLoding->SetActive(false);
}

Engine::GameObject* QWaitSerUIMng::root() const { return go.get(); }

bool QWaitSerUIMng::IsShown() const { return go && go->activeSelf(); }

bool QWaitSerUIMng::IsGroupVisible() const { return IsShown() && goLoding && goLoding->activeSelf(); }

bool QWaitSerUIMng::IsImageVisible() const { return IsGroupVisible() && imgLoading && imgLoading->activeSelf(); }

namespace {
const Hooks::Slot kWaitUIHook{"QWaitSerUIMng.UI", "app", "net",
                              [] { return !UISlot() || Hooks::IsA<HeadlessWaitOverlayUI>(*UISlot()); },
                              [] { QWaitSerUIMng::SetUI(nullptr); }};
}  // namespace

}  // namespace Velmora
