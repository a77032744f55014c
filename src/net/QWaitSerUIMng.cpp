#include "net/QWaitSerUIMng.h"

namespace Velmora {

namespace {
std::unique_ptr<QWaitSerUIMng>& Slot() {
    static std::unique_ptr<QWaitSerUIMng> instance;
    return instance;
}
}  // namespace

QWaitSerUIMng& QWaitSerUIMng::Instance() {
    if (!Slot()) Slot() = std::make_unique<QWaitSerUIMng>();
    return *Slot();
}

void QWaitSerUIMng::DestroyInstance() { Slot().reset(); }

void QWaitSerUIMng::Show(bool now, bool showAnim) {
    shown_ = true;
    groupVisible_ = now;
    imageVisible_ = showAnim;
}

void QWaitSerUIMng::Hide() {
    shown_ = false;
    groupVisible_ = false;
}

}  // namespace Velmora
