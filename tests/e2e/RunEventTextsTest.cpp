// Texts of the map events' options as the client's own wiring writes them over the shipped content.
#include <gtest/gtest.h>

#include "ClientHooksReset.h"
#include "app/ClientWiring.h"
#include "engine/Files.h"
#include "map/events/MapEventDealMng.h"
#include "map/events/MapEventRun.h"
#include "support/EngineFixture.h"
#include "support/RunWorld.h"
#include "templates/TplMap.h"

namespace Velmora::Test {
namespace {

class RunEventTextsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetWorld();
        Engine::Files::SetContentFolder(VELMORA_CONTENT_DIR);
        ResetClientHooks();
        InstallProviders();
        ASSERT_TRUE(LoadContentTemplates());
    }
    void TearDown() override {
        ResetClientHooks();
        EngineFixture::TearDown();
    }
    static std::string OptionText(std::vector<std::vector<int>> result) {
        TplMapEvent tpl;
        tpl.id = 900;
        tpl.choice1 = "一";
        tpl.result1 = std::move(result);
        return MapEventDealMng::GetCommonSelectDesc(nullptr, tpl, 1, nullptr);
    }
};

TEST_F(RunEventTextsTest, TheNextBattleCardOptionNamesTheCardsRule) {
    // Card effect row 1 of the shipped content: 8 damage to the enemy.
    const std::string rule = EventChoosers().GetCardEffectRuleText(1);
    EXPECT_EQ(rule, "对敌方造成8普通伤害<color=#d38058FF>【攻击相关】</color>");
    EXPECT_EQ(OptionText({{20, 1}}), "<color=#DF9C1BFF>【下场战斗开始时:" + rule + "】</color>");
    // A row that does not exist has no rule line.
    EXPECT_EQ(EventChoosers().GetCardEffectRuleText(987654), "");
    EXPECT_EQ(OptionText({{20, 987654}}), "<color=#DF9C1BFF>【下场战斗开始时:】</color>");
}

}  // namespace
}  // namespace Velmora::Test
