/*
 * Runs a full-screen fade cover: Show starts the fade and the Cover coroutine, and Hide supplies
 * the routines that Cover calls while the screen is covered and at the end. The handle cor links
 * them, since it tells Hide whether a cover is running.
 */
#include "core/BlackMng.h"

#include "core/QTool.h"
#include "engine/Log.h"

namespace Velmora {

void BlackMng::Init() {
    // Keeps the image once found; after a failed search the next Show or Hide looks again.
    if (imgBlack) return;
    if (Engine::Transform* root = QTool::GetGuideUIRoot())
        if (Engine::Transform* t = QTool::FindChildRecursive("imgBlack", root)) imgBlack = t->gameObject()->GetComponent<Engine::Image>();
    if (!imgBlack) Engine::Log::Error("BlackMng: the guide canvas has no imgBlack");
}

Engine::Tween BlackMng::FadeTo(float alpha) {
    Engine::Ref<Engine::Image> img = imgBlack;
    return Engine::Tweens::Fade([img] { return img ? img->alpha() : 0.0f; },
                                [img](float a) {
                                    if (img) img->SetAlpha(a);
                                },
                                alpha, timer, img.get())
        .SetEase(Engine::Ease::Linear);
}

void BlackMng::Show(bool _Black) {
    Init();
    if (!imgBlack) return;
    imgBlack->SetColor(_Black ? Engine::Color{0.0f, 0.0f, 0.0f, 0.0f} : Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    imgBlack->transform()->SetAsLastSibling();
    if (tween.IsActive()) tween.Kill();
    tween = FadeTo(1.0f);
    imgBlack->raycastTarget = true;
    // Stops the earlier cover so that its timing cannot run beside the new one.
    if (cor) cor.Stop();
    cor = StartCoroutine(Cover());
}

Engine::Routine BlackMng::Cover() {
    // With timer 1 and waitTimer 0.5, delBlack runs at 1.5 s and RealFinsh at 2.5 s.
    co_await Engine::WaitForSeconds{timer + waitTimer};
    if (delBlack) delBlack();
    if (imgBlack) FadeTo(0.0f);
    co_await Engine::WaitForSeconds{timer};
    // Cleared first: a finish routine may start a new cover.
    cor = {};
    RealFinsh();
}

void BlackMng::Hide(std::function<void()> _Black, std::function<void()> _DelFinsh) {
    Init();
    delBlack = std::move(_Black);
    delFinsh = std::move(_DelFinsh);
    // With no cover running, as when Show found no image, both routines run at once.
    if (!cor) {
        if (delBlack) delBlack();
        if (delFinsh) delFinsh();
    }
}

void BlackMng::RealFinsh() {
    if (imgBlack) {
        imgBlack->raycastTarget = false;
        imgBlack->SetAlpha(0.0f);
    }
    if (delFinsh) delFinsh();
}

}  // namespace Velmora
