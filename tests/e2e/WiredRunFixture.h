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
#include "run/DreamMapMng.h"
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
    InProcessRunServer server;
};

}  // namespace Velmora::Test
