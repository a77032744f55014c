// A run world over the client's own wiring and the shipped content: the start-up's providers, the sample
// account, the in-process run server and the scene switch, with the run's clock fixed.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "battle/BACTriggerCtr.h"
#include "engine/Files.h"
#include "player/GamePlayerMng.h"
#include "run/DreamInfo.h"
#include "run/DreamMapMng.h"
#include "run/RunDriver.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"

namespace Velmora::Test {

class WiredRunFixture : public EngineFixture {
protected:
    void StartWiredWorld(EditedContentSource::Edit edit = nullptr) {
        EngineFixture::SetUp();
        ResetWorld();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
        InstallProviders();
        ASSERT_TRUE(LoadContentTemplates(std::move(edit)));
        auto player = SamplePlayer();
        ASSERT_TRUE(player);
        GamePlayerMng::Instance().Init(player);
        server = InProcessRunServer{};
        server.Install();
        InstallRunSceneSwitch();
        DreamMapHooks().ClockTicks = [] { return std::int64_t{638000000000000000}; };
        DreamMapMng::Instance().Init();
    }
    void TearDown() override {
        ResetClientHooks();
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        EngineFixture::TearDown();
    }
    // Enters the sample team's normal run of the first area and leaves it standing on its first floor.
    RunOutcome EnterSampleRun() {
        RunSetup s;
        s.request = std::make_shared<IDreamData>(1, 1, 0, 1, nullptr, false, 1);
        s.seed = 1;
        s.maxNodes = 0;
        s.pump = [this] { return server.Pump(); };
        return RunDriver::Play(s);
    }
    InProcessRunServer server;
};

}  // namespace Velmora::Test
