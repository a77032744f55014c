#pragma once
// Engine-internal: the frame clock's values, read in place by the engine's own per-frame code instead of
// through Time's calls. Time.cpp owns and changes them.

namespace Engine::Detail {

struct FrameClock {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    int frameCount = 0;
    double levelLoadTime = 0.0;
    double frameRealtime = 0.0;
};

extern constinit FrameClock frameClock;

}  // namespace Engine::Detail
