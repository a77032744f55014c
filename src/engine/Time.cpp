/*
 * Keeps the frame clock that the rest of the engine reads. BeginFrame advances the scaled and
 * unscaled totals once per frame, and the getters only read them. Totals are summed in double and
 * narrowed to float on reading, so small steps are not lost in a long run.
 */
#include "engine/Time.h"

#include <string>

#include "engine/FrameClock.h"
#include "engine/Log.h"

namespace Engine {

namespace Detail {
// Constant-initialised: read many times a frame without a guard.
constinit FrameClock frameClock;
}  // namespace Detail

namespace {
using TimeState = Detail::FrameClock;
TimeState& T() { return Detail::frameClock; }

// The installed real-time clock (empty: frame-driven), kept apart: a std::function has no constant
// initialisation.
std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}
}  // namespace

float Time::time() { return static_cast<float>(T().time); }
float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
int Time::frameCount() { return T().frameCount; }
float Time::timeSinceLevelLoad() { return static_cast<float>(T().time - T().levelLoadTime); }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }

void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN is refused too. A new scale counts from the next
    // BeginFrame; the running frame keeps its deltaTime.
    if (!(scale >= 0.0f)) {
        Log::Warning("Time scale must not be negative: " + std::to_string(scale));
        return;
    }
    T().timeScale = scale;
}

double Time::realtimeSinceStartupAsDouble() {
    auto& clock = Clock();
    return clock ? clock() : T().frameRealtime;
}
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

void Time::SetRealtimeClock(std::function<double()> secondsSinceStart) { Clock() = std::move(secondsSinceStart); }
void Time::AdvanceRealtime(double seconds) { T().frameRealtime += seconds; }

void Time::BeginFrame(float unscaledDt) {
    auto& t = T();
    // Negative and NaN steps become 0, so time never runs backwards here. With a step of 0.02 and
    // a scale of 0.5, time grows by 0.01 and unscaledTime by 0.02.
    if (!(unscaledDt >= 0.0f)) unscaledDt = 0.0f;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    t.deltaTime = unscaledDt * t.timeScale;
    t.unscaledTime += unscaledDt;
    t.time += t.deltaTime;
    t.frameRealtime += unscaledDt;
}

void Time::MarkLevelLoaded() { T().levelLoadTime = T().time; }

void Time::Reset() {
    auto clock = std::move(Clock());
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    Clock() = nullptr;
    T() = TimeState{};
    (void)clock;  // a test fixture starts on the frame-driven clock
}

}  // namespace Engine
