#pragma once
// The full-screen overlay shown while the client waits for the server: its root blocks touches at
// once; the group "loading" with the spinner and "请稍候……" shows at once or after 2 seconds.
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
class ObjectTemplate;
}  // namespace Engine

namespace Velmora {

// What the overlay needs of parts not built into this library: its object template from the common
// template group, a text label and the spinner's frame animator. The headless default reads the
// template from a file (by default from the shipped content's common template folder) and keeps texts
// and the animator's state in memory.
class IWaitOverlayUI {
public:
    virtual ~IWaitOverlayUI() = default;
    // The object template of the given name; an empty template when it cannot be loaded.
    virtual Engine::ObjectTemplate LoadTemplate(const std::string& name) = 0;
    virtual void SetText(Engine::GameObject* label, const std::string& text) = 0;
    // Adds a looping animator to the root that turns the image through the frames, from frame 0, and
    // stays after its animation.
    virtual void StartSpinner(Engine::GameObject* root, Engine::GameObject* image,
                              const std::vector<std::string>& frames) = 0;
    // Starts the spinner's animation again from frame 0.
    virtual void RestartSpinner(Engine::GameObject* root) = 0;
};

class HeadlessWaitOverlayUI : public IWaitOverlayUI {
public:
    explicit HeadlessWaitOverlayUI(std::string templateFolder = {}) : folder_(std::move(templateFolder)) {}
    Engine::ObjectTemplate LoadTemplate(const std::string& name) override;
    void SetText(Engine::GameObject* label, const std::string& text) override;
    void StartSpinner(Engine::GameObject* root, Engine::GameObject* image,
                      const std::vector<std::string>& frames) override;
    void RestartSpinner(Engine::GameObject* root) override;

    const std::string& text() const { return text_; }
    int spinnerStarts() const { return starts_; }
    int spinnerRestarts() const { return restarts_; }
    size_t frameCount() const { return frames_.size(); }

private:
    std::string folder_;  // "<folder>/<name>.json"
    std::string text_;
    std::vector<std::string> frames_;
    int starts_ = 0;
    int restarts_ = 0;
};

class QWaitSerUIMng : public Singleton<QWaitSerUIMng> {
    friend class Singleton<QWaitSerUIMng>;

public:
    // Where the overlay takes its template, label and animator from (process-wide, survives the
    // instance). Without one the headless default reads nothing and the overlay is not built.
    static void SetUI(std::shared_ptr<IWaitOverlayUI> ui);
    static std::shared_ptr<IWaitOverlayUI> UI();

    ~QWaitSerUIMng();

    void Show(bool now, bool showAnim);
    void Hide();
    // The 22 spinner frames (sprite names "rotate0" to "rotate21"); empty until the overlay was built.
    const std::vector<std::string>& GetLoadingSpr() const { return sprs; }

    // The root is shown (it blocks touches).
    bool IsShown() const;
    // The group with the text (and the spinner when asked for) is visible.
    bool IsGroupVisible() const;
    bool IsImageVisible() const;
    Engine::GameObject* root() const;

    static constexpr const char* id = "qwaittween";
    static constexpr float kRevealSeconds = 2.0f;

private:
    QWaitSerUIMng();
    void Init();

    Engine::Ref<Engine::GameObject> go;
    Engine::Ref<Engine::GameObject> imgLoading;
    Engine::Ref<Engine::GameObject> goLoding;
    Engine::Ref<Engine::GameObject> textLoading;
    std::vector<std::string> sprs;
    std::vector<int> pendingReveals_;  // delayed calls under the tag
};

}  // namespace Velmora
