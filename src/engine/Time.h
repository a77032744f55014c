#pragma once
// Frame time. The loop advances it by the dt it is given; tests step exact frames. Game time (`time`,
// `deltaTime`) follows timeScale; the unscaled values and the real-time clock do not.
#include <functional>

namespace Engine {

class Time {
public:
    static float time();               // scaled seconds since start
    static float deltaTime();          // scaled seconds of this frame
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are refused (logged)
    static int frameCount();           // frames started so far; the running frame's number inside a frame
    static float timeSinceLevelLoad();

    // Real time since start. By default it advances with the unscaled frame time (exact in tests);
    // the client installs the wall clock.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static void SetRealtimeClock(std::function<double()> secondsSinceStart);  // empty -> frame-driven
    static void AdvanceRealtime(double seconds);  // for tests: real time passing outside frames

    // Exact double accumulators for waits and tweens.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    // Loop use.
    static void BeginFrame(float unscaledDt);
    static void MarkLevelLoaded();
    static void Reset();
};

}  // namespace Engine
