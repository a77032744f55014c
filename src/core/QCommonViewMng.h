#pragma once
// The message box the hot-update downloader shows before any asset bundle is available: a text and one
// button, built from the built-in resources.
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace Velmora {

class QCommonViewMng : public MonoSingleton<QCommonViewMng> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DownApp";

    Engine::Ref<Engine::GameObject> go;
    Engine::Ref<Engine::Text> texDesc;
    Engine::Ref<Engine::Text> texBtn;
    Engine::Ref<Engine::Button> btnSure;
    std::function<void()> del;

    // Where the box goes; by default the object tagged "uiParent" (the UI root).
    static inline std::function<Engine::Transform*()> uiParent;

    void Init();
    QCommonViewMng& ShowInfo(const std::string& text);
    void SetBtnInfo(const std::string& caption, std::function<void()> action);
    void BtnFinshClick();
};

}  // namespace Velmora
