#pragma once
// The common frame of tests that play whole battles with the battle driver: neutral battle, card and
// player-side hooks before and after, and the battle state machine ended.
#include "battle/BACTriggerCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/LeftBAC.h"
#include "battle/SkillModel.h"
#include "player/CardServices.h"
#include "support/EngineFixture.h"

namespace Velmora::Test {

class DriverFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetBattleHooks();
    }
    void TearDown() override {
        DreamBattleMng::Instance().End(true);
        ResetBattleHooks();
        EngineFixture::TearDown();
    }
    static void ResetBattleHooks() {
        ResetBattleServices();
        ResetCardServices();
        ResetLeftBACFlow();
        // The driver installs the battle's rules; the next test starts without them.
        BACTriggerCtr::FanZhiFactory = [] { return std::make_shared<BattleFanZhiCtr>(); };
        SkillModel::DealHandler = nullptr;
        LeftBAC::MakeSuit = nullptr;
        BattleActorCtr::AddPetHook = nullptr;
    }
};

}  // namespace Velmora::Test
