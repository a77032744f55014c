#pragma once
// A fresh engine world and no singletons for each test of core's engine-facing parts.
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Random.h"

namespace Velmora::CoreTest {

class CoreWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Detail::ResetAllSingletons();
        Engine::World::Reset();
        Engine::Random::Reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Loop::Step(kFrame);
    }

    Engine::LogCapture log;
};

}  // namespace Velmora::CoreTest
