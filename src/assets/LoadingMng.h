#pragma once
// The full-screen loading screen: background, status line, progress bar with its text, and a tip. Built
// from the built-in resources so it can show before any bundle is loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Slider;
class Text;
class Image;
}  // namespace Engine

namespace Velmora {

class LoadingMng : public MonoSingleton<LoadingMng> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Loading/LoadingUICtr";
    static constexpr const char* kBackgroundPath = "Texture/loading/loading_bg";

    LoadingMng();

    Engine::Ref<Engine::GameObject> go;
    Engine::Ref<Engine::Slider> sliderProgram;
    Engine::Ref<Engine::Text> texProgram;
    Engine::Ref<Engine::Text> texLoading;
    Engine::Ref<Engine::Image> imgBg;
    Engine::Ref<Engine::Text> texTips;
    int enterCount = 0;
    std::vector<std::string> GameTips;
    std::vector<std::string> LoadSprites;

    void Init();
    void SetDescInfo(const std::string& _Info);
    // type: a run type, id: the run's dreamland id; -1 for both when no run is entered.
    void StartLoading(bool _ChangeProgress, int type, int id);
    std::string GetNextLoadingImg() const;
    std::string GetNextTips() const;
    void HideLoading();
    void UpdateProgress(float _Progress, const std::string& _Str);
    void UpdateProgress(std::int64_t _Cur, std::int64_t _All);
    float GetSliderInfo() const;
    // SG, and TW while the build is in review: no bar, and one fixed status line.
    static bool IsQuiet();

private:
    void ApplyQuiet();
};

}  // namespace Velmora
