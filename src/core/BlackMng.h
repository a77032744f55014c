#pragma once
// The full-screen fade cover on the guide canvas that hides a floor change or a revival: fade in over
// 1 s, hold 0.5 s, the covered routine, fade out over 1 s, the finish routine 1 s later.
#include <functional>

#include "core/Singleton.h"
#include "engine/Tween.h"
#include "engine/ui/UI.h"

namespace Velmora {

class BlackMng : public MonoSingleton<BlackMng> {
public:
    Engine::Ref<Engine::Image> imgBlack;
    float timer = 1.0f;
    float waitTimer = 0.5f;
    Engine::Tween tween;
    Engine::RoutineHandle cor;
    std::function<void()> delBlack;
    std::function<void()> delFinsh;

    void Init();
    void Show(bool _Black);
    void Hide(std::function<void()> _Black, std::function<void()> _DelFinsh);
    void RealFinsh();

private:
    Engine::Routine Cover();
    Engine::Tween FadeTo(float alpha);
};

}  // namespace Velmora
