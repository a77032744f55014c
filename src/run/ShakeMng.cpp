/*
 * Shakes a transform's position through a Shaker component, added to the object when it has none.
 * ShakeMng picks target and ease; Shaker keeps the tween so a later call can stop it. Calls on the
 * UI root run EndShake before StartShake, because starting overwrites the handle to the old tween.
 */
#include "run/ShakeMng.h"

#include "core/QTool.h"

namespace Velmora {

void Shaker::StartShake(int shakePower, float duration, Engine::Ease ease) {
    lastPower = shakePower;
    // With the default length of 10, power 6 gives a strength of 60 on x and y; z stays still.
    const float s = length * static_cast<float>(shakePower);
    Engine::Tween t = Engine::Tweens::ShakePosition(transform(), duration, Engine::Vector3{s, s, 0.0f}, power, random, true);
    t.SetEase(ease);
    tween = t;
}

void Shaker::EndShake() {
    if (tween && tween->IsActive()) tween->Kill(true);
    tween.reset();
}

namespace {
Shaker* RootShaker() {
    Engine::Transform* root = QTool::GetUIParent();
    if (!root) return nullptr;
    Shaker* s = root->gameObject()->GetComponent<Shaker>();
    return s ? s : root->gameObject()->AddComponent<Shaker>();
}
}  // namespace

void ShakeMng::StartShake(int shakePower) {
    Shaker* s = RootShaker();
    if (!s) return;
    s->EndShake();
    s->StartShake(shakePower, 0.15f, Engine::Ease::Linear);
}

void ShakeMng::StartShake(Engine::Transform* target, int shakePower, float duration) {
    if (!target) return;
    Shaker* s = target->gameObject()->GetComponent<Shaker>();
    if (!s) s = target->gameObject()->AddComponent<Shaker>();
    s->StartShake(shakePower, duration, Engine::Ease::OutCirc);
}

void ShakeMng::StartLoopRoarShake() {
    if (isBeginLoop) {
        isBeginLoop = false;
        Engine::Transform* root = QTool::GetUIParent();
        // Looks up without adding: with no Shaker there is no shake to end.
        if (Shaker* s = root ? root->gameObject()->GetComponent<Shaker>() : nullptr) s->EndShake();
        return;
    }
    isBeginLoop = true;
    Shaker* s = RootShaker();
    if (!s) return;
    s->EndShake();
    s->StartShake(6, 5.0f, Engine::Ease::Linear);
}

}  // namespace Velmora
