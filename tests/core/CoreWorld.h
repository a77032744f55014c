#pragma once
// The test kit's fresh engine world (no singletons, exact frames, captured log), plus a fresh engine
// random source, for core's engine-facing parts.
#include "engine/Random.h"
#include "support/EngineFixture.h"

namespace Velmora::CoreTest {

class CoreWorld : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Random::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Random::Reset();
    }
};

}  // namespace Velmora::CoreTest
