#include "support/EngineFixture.h"

#include <cmath>

#include "engine/Loop.h"
#if __has_include("core/Singleton.h")
#include "core/Singleton.h"
#define VELMORA_HAS_SINGLETON_RESET 1
#endif

namespace Velmora::Test {

void EngineFixture::ResetWorld() {
#ifdef VELMORA_HAS_SINGLETON_RESET
    Velmora::Detail::ResetAllSingletons();
#endif
    Engine::World::Reset();
}

void EngineFixture::SetUp() {
    log.Clear();
    ResetWorld();
}

void EngineFixture::TearDown() { ResetWorld(); }

void EngineFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Loop::Step(kFrame);
}

void EngineFixture::StepFrame(float dt) { Engine::Loop::Step(dt); }

void EngineFixture::AdvanceSeconds(float seconds) {
    if (seconds <= 0.0f) return;
    // A hair under a whole frame still counts as one, so 1.0 s is exactly 30 frames.
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) * 30.0 - 1e-4));
    Step(frames);
}

}  // namespace Velmora::Test
