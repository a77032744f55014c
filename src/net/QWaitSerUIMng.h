#pragma once
// The full-screen overlay shown while the client waits for the server: its root blocks touches at
// once; the group with the spinner and "请稍候……" shows at once or after 2 seconds.
#include <memory>

namespace Velmora {

class QWaitSerUIMng {
public:
    static QWaitSerUIMng& Instance();
    static void DestroyInstance();

    void Show(bool now, bool showAnim);
    void Hide();

    bool IsShown() const { return shown_; }
    bool IsGroupVisible() const { return groupVisible_; }
    bool IsImageVisible() const { return imageVisible_; }

private:
    bool shown_ = false;
    bool groupVisible_ = false;
    bool imageVisible_ = false;
};

}  // namespace Velmora
