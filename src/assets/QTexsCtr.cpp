/*
 * Steps an image through a sprite list with a coroutine. PlayAnim settles which image to use,
 * stops the previous run, shows the starting frame at once and hands lists of two or more sprites
 * to IeAnim. That routine waits between frames and, at its natural end, hides the image and calls
 * the finish callback. The options are read while it runs, so later changes still take effect.
 */
#include "assets/QTexsCtr.h"

#include "assets/QLoad.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"

namespace Velmora {

using namespace Engine;

QTexsCtr* QTexsCtr::SetImage(Image* _Img) {
    imgInfo = _Img;
    return this;
}

void QTexsCtr::AddImgae(GameObject* _Go) {
    GameObject* target = _Go ? _Go : gameObject();
    auto* img = target->AddComponent<Image>();
    img->SetEnabled(false);
    img->raycastTarget = false;
    imgInfo = img;
}

void QTexsCtr::ShowFrame(const std::shared_ptr<Sprite>& frame) {
    if (!imgInfo) return;
    imgInfo->SetSprite(frame);
    if (haveNativeSize) imgInfo->SetNativeSize();
}

QTexsCtr* QTexsCtr::PlayAnim(const SpriteList& _Sprs, Image* _Img, int _StartIndex) {
    if (!_Img && !imgInfo) AddImgae(nullptr);
    if (_Img) imgInfo = _Img;
    // An empty list or an inactive object leaves a run already in progress untouched.
    if (_Sprs.empty() || !gameObject()->activeInHierarchy()) return this;
    if (cor.IsRunning()) cor.Stop();
    cor = RoutineHandle();
    if (_StartIndex >= 0 && _StartIndex < static_cast<int>(_Sprs.size()) && imgInfo) {
        imgInfo->SetEnabled(true);
        ShowFrame(_Sprs[static_cast<size_t>(_StartIndex)]);
    }
    // A single sprite is just shown: no routine starts, so neither the cleanup nor the finish
    // callback follows.
    if (_Sprs.size() > 1) cor = StartCoroutine(IeAnim(_Sprs, _StartIndex));
    return this;
}

// Hiding drops the run without its cleanup or callback; showing again enables the image but does
// not resume the frames.
void QTexsCtr::ShowOrHide(bool _Value) {
    if (imgInfo) imgInfo->SetEnabled(_Value);
    if (!_Value && cor.IsRunning()) {
        cor.Stop();
        cor = RoutineHandle();
    }
}

Routine QTexsCtr::IeAnim(SpriteList _Sprs, int _StartIndex) {
    // The interval is read anew at every frame, so a changed timer applies to the running frame.
    auto wait = [this]() -> Routine {
        double elapsed = 0.0;
        // The small tolerance keeps rounding from costing an extra frame: three steps of 0.02 must
        // satisfy a timer of 0.06.
        while (elapsed < static_cast<double>(timer) - 1e-6) {
            co_await NextFrame{};
            elapsed += Time::deltaTime();
        }
    };
    if (imgInfo) imgInfo->SetEnabled(true);
    const int count = static_cast<int>(_Sprs.size());
    int index = _StartIndex < 0 ? 0 : _StartIndex;
    for (;;) {
        while (index < count) {
            ShowFrame(_Sprs[static_cast<size_t>(index)]);
            if (nativeSize > 1.0f && imgInfo) imgInfo->transform()->SetLocalScale(nativeSize);
            co_await wait();
            ++index;
        }
        // A looping start beyond the last frame would spin without a wait: it ends like a single run.
        if (!isLoop || _StartIndex >= count) break;
        // Each lap restarts at the given index: start 2 of 5 sprites plays 2, 3, 4, 2, 3, 4.
        index = _StartIndex < 0 ? 0 : _StartIndex;
    }
    co_await wait();
    Ref<Image> img = imgInfo;
    if (!isSave) {
        if (img) Destroy(img.get());
        Destroy(this);
    }
    // Cleared ahead of the callback, so that a PlayAnim called from there keeps its new handle.
    cor = RoutineHandle();
    if (img) img->SetEnabled(false);
    if (delFinsh) delFinsh();
}

void QTexsCtr::SetMaterial(eCustomMaterial _Materical) {
    if (imgInfo) imgInfo->SetMaterial(MaterialTool::GetMaterial(_Materical));
}

void QTexsCtr::SetParent(Transform* _Parent, bool _Change) {
    transform()->SetParent(_Parent, true);
    if (_Change) {
        transform()->SetLocalPosition({0, 0, 0});
        transform()->SetLocalScale(1.0f);
        transform()->SetLocalEulerAngles({0, 0, 0});
    }
}

void QTexsCtr::SetPos(Vector3 _Pos, Space _Space) {
    if (_Space == Space::Self) transform()->SetLocalPosition(_Pos);
    else transform()->SetPosition(_Pos);
}

Vector3 QTexsCtr::GetPos(Space _Space) const {
    return _Space == Space::Self ? transform()->localPosition() : transform()->position();
}

}  // namespace Velmora
