/*
 * Checks that InstallEffectHooks ties the general text, cost and badge lookups to the effect
 * classes. SetUp gives each of three cards one power, so every expected number can be traced to
 * one num1. The tests then ask through the card or text side and compare with what the effect
 * class says.
 */
#include <gtest/gtest.h>

#include "EffectTestKit.h"
#include "battle/effects/DealCardPowers21to29.h"
#include "battle/effects/DealCardPowers30to51.h"
#include "battle/effects/EffectHooks.h"
#include "text/QLangeage.h"

namespace Velmora::Test {
namespace {

class EffectHooksTest : public EffectFixture {
protected:
    void SetUp() override {
        EffectFixture::SetUp();
        LoadTplKinds({{eTplType::CardInfo, R"([
            {"id":31,"name":"exhaust","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":32,"name":"cheap","type":1,"subType":11,"faction":101,"quality":1,"ap":1},
            {"id":33,"name":"rage","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                      {eTplType::GeneralCard, R"([
            {"id":31,"timing":0,"effect1":34,"target1":1,"trigger1":1,"num1":0.5},
            {"id":32,"timing":0,"effect1":11,"target1":1,"trigger1":1,"num1":2},
            {"id":33,"timing":0,"effect1":4,"target1":1,"trigger1":1,"num1":2}])"}},
                     factory_);
        InstallEffectHooks();
    }
    void TearDown() override {
        // The text services are global and would otherwise reach into the next test.
        QLangeage::SetServices(nullptr);
        EffectFixture::TearDown();
    }
};

TEST_F(EffectHooksTest, KeywordTextsComeFromTheKeywordMembers) {
    EXPECT_EQ(QLangeage::TranInfoToStr(eCardSpecialPower::XuWu), DealCardPower51::GetRealInfo());
    EXPECT_EQ(QLangeage::TranInfoToStr(eCardSpecialPower::XiXue), DealCardPower25::GetRealInfo());
    EXPECT_EQ(QLangeage::TranInfoToStr(eCardSpecialPower::GongMing), DealCardPower29::GetRealInfo());
}

TEST_F(EffectHooksTest, CardCostsReadTheirCostPowers) {
    MakeBattle(1);
    // Pins the energy that the exhaust card takes its share of, so a changed default fails here
    // first.
    ASSERT_EQ(player->GetLan(), 5);
    CardModel exhaust(31), cheap(32);
    // 0.5 x 5 is 2.5 and is rounded up to 3; the template's ap of 1 is not added on top.
    EXPECT_EQ(exhaust.GetUseValueHaveActor(player, false), 3);  // ceil(0.5 x 5)
    EXPECT_EQ(cheap.GetUseValueHaveActor(player, false), 3);    // 1 + 2
    EXPECT_EQ(DealCardPower34::GetUseNum(&exhaust, player), 3);
}

TEST_F(EffectHooksTest, BadgesComeFromTheEffectObjects) {
    CardModel rage(33);
    const auto badges = CardModel::GetLeftInfo(rage, nullptr);
    ASSERT_EQ(badges.count(eCardRightType::addAp), 1u);
    // The badge's first value is the card's num1 of 2, found without an acting side.
    EXPECT_EQ(badges.at(eCardRightType::addAp)[0], 2);
    // A badge type the card lacks has no entry at all, rather than one that holds zero.
    EXPECT_EQ(badges.count(eCardRightType::damage), 0u);
}

}  // namespace
}  // namespace Velmora::Test
