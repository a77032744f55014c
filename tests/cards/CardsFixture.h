#pragma once
// A fresh card world per test: player data and templates from inline JSON, neutral card hooks, a scripted
// engine random source when asked.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "player/CardServices.h"
#include "player/PlayerFixture.h"

namespace Velmora::Test {

// A side handle for the hooks; never dereferenced.
inline BattleActorCtr* FakeSide(int& token) { return reinterpret_cast<BattleActorCtr*>(&token); }

class CardsFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ResetCardServices();
    }
    void TearDown() override {
        ResetCardServices();
        PlayerFixture::TearDown();
    }

    // Scripted int draws of the engine's random source.
    std::shared_ptr<Engine::ScriptedRandom> ScriptRandom(const std::vector<int>& values) {
        auto s = std::make_shared<Engine::ScriptedRandom>();
        for (int v : values) s->QueueInt(v);
        Engine::Random::SetSource(s);
        return s;
    }
};

}  // namespace Velmora::Test
