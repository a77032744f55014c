#pragma once
// Test base with a fresh engine world per test: exact frames at 1/30 s, time in seconds, captured log,
// every engine and game singleton reset before and after the test, and an empty persistent data folder
// of its own (removed afterwards), so no test sees files another left behind.
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace Velmora::Test {

class EngineFixture : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 30.0f;

protected:
    void SetUp() override;
    void TearDown() override;

    // n frames of 1/30 s each.
    void Step(int frames = 1);
    // One frame of the given length.
    void StepFrame(float dt);
    // Whole frames of 1/30 s covering the given seconds (1.0 -> 30 frames).
    void AdvanceSeconds(float seconds);
    // Frames until the predicate holds (checked after each); false if it never did within maxFrames.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step(1);
        }
        return pred();
    }

    // Returns the whole engine and every singleton to a fresh state (the persistent folder stays).
    static void ResetWorld();
    const std::string& persistentFolder() const { return persistentFolder_; }

    Engine::LogCapture log;

private:
    std::string persistentFolder_;
};

}  // namespace Velmora::Test
