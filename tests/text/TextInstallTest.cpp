/*
 * Checks that InstallTextServices makes the lower layers return Traditional Chinese: CoreText,
 * TplText and the three template hook sets are queried with the region set to TW. The provider and
 * hooks are process-wide, so the fixture resets them after the test.
 */
#include <gtest/gtest.h>

#include "TextDoubles.h"
#include "core/CoreText.h"
#include "engine/ComponentRegistry.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplRunServices.h"
#include "templates/TplServices.h"
#include "templates/TplSideServices.h"
#include "text/TextInstall.h"

namespace Velmora {
namespace {

class TextInstallTest : public Test::TextFixture {
protected:
    // Clears the global state first and leaves the base fixture's teardown for last, the reverse
    // of the set-up order.
    void TearDown() override {
        CoreText::SetProvider(nullptr);
        ResetTplServices();
        ResetTplRunServices();
        ResetTplSideServices();
        Engine::ComponentRegistry::Unregister("LocalizationText");
        TextFixture::TearDown();
    }
};

TEST_F(TextInstallTest, LowerLayersSeeTheRegionTexts) {
    InstallTextServices();
    I18n::SetRegion(eRegionType::TW);
    EXPECT_EQ(CoreText::GetText("天赋 "), "天賦");
    EXPECT_EQ(TplText("天赋 "), "天賦");
    EXPECT_EQ(TplHooks().TranFiveQuationTypeToStr(4), "史詩");
    EXPECT_EQ(TplHooks().TranSkillDesInfoToStr(1), "自己");
    EXPECT_EQ(TplHooks().TranHurtTypeToStr(5, 1), "<color=#BC0303FF>穿刺傷害</color>");
    TplGeneralCard row;
    // Supplies the number 3 in the sentence expected for timing 11.
    row.timingValue = 3;
    EXPECT_EQ(TplHooks().TranTimingToStr(11, row), "本回合打出3張牌");
    EXPECT_EQ(TplRunHooks().CommonGold(), "銅錢");
    EXPECT_EQ(TplRunHooks().MapHart().front(), "簡單");
    EXPECT_EQ(TplRunHooks().TranGoodTypeToStr(10), "秘笈");
    EXPECT_EQ(TplSideHooks().Region(), eRegionType::TW);
    EXPECT_EQ(TplSideHooks().AddQuaColor("x", 3), "<color=#185DFFFF>x</color>");
    EXPECT_EQ(TplSideHooks().TranPlayerPropertyToStr(1), "氣血");
    // The token [1001:25] is looked up as the pair {1001, 25}, so the description becomes 12.
    services->powerValues[{1001, 25}] = "12";
    EXPECT_EQ(TplRunHooks().GetNpcBattleInfoDesc("[1001:25]", nullptr), "12");
    EXPECT_TRUE(Engine::ComponentRegistry::Has("LocalizationText"));
}

}  // namespace
}  // namespace Velmora
