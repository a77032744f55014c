#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "battle/SkillModel.h"
#include "core/QEventSingleton.h"
#include "templates/TplFixtures.h"

namespace Velmora::Test {
namespace {

class SkillModelTest : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        LoadTplKinds({{eTplType::Skill, R"([
              {"id":1,"hero":"剑","cd":[3,2,1],"cardId":901,"skillType":2},
              {"id":2,"hero":"快","cd":[1],"cardId":902,"skillType":2},
              {"id":3,"hero":"被","cd":[0],"cardId":903,"skillType":3}])"},
                      {eTplType::GeneralCard, R"([
              {"id":901,"timing":10,"timingTarget":1,"effect1":4,"num1":2},
              {"id":902,"timing":18,"timingTarget":1,"timingValue":0,"effect1":4,"num1":1},
              {"id":903,"timing":10,"timingTarget":1,"timingValue":3,"effect1":4,"num1":1},
              {"id":904,"timing":20,"timingTarget":1,"timingValue":0.3,"effect1":4,"num1":1},
              {"id":5511,"timing":0,"effect1":4,"num1":2}])"}},
                     factory);
    }
    void TearDown() override {
        BattleSideFixture::TearDown();
        FreshTplState();
    }
    std::unique_ptr<TplRowFactory> factory;
};

TEST_F(SkillModelTest, LevelsAndCooldowns) {
    SkillModel s(1, 9, 0);
    EXPECT_EQ(s.GetLevel(), 3);
    s.SetLevel(0);
    EXPECT_EQ(s.GetLevel(), 1);
    s.SetLevel(3);
    EXPECT_EQ(s.GetMaxCd(false), 1);
    s.awakeLevel = 1;
    EXPECT_EQ(s.GetMaxCd(false), 3);

    BattleHooks().HaveAltarEffect = [](int e) { return e == 33; };
    SkillModel quick(2, 1, 0);
    EXPECT_EQ(quick.GetMaxCd(false), 0);
    EXPECT_EQ(quick.GetMaxCd(true), 1);
    EXPECT_TRUE(quick.IsActiveSkillButAlways0CD());

    std::vector<int> raised;
    QEventSingleton::Instance().AddEvent(
        "BattleUI_RefreshSkill", EventObjAction::Make(this, "refresh", [&](const std::any& v) { raised.push_back(std::any_cast<int>(v)); }));
    s.heroId = 53;
    s.SetCurCd(2);
    s.CutCurCd(5);
    EXPECT_EQ(s.GetCurCd(), 0);
    s.SetCurCd(3);
    s.CutCurCd(1);
    EXPECT_EQ(s.GetCurCd(), 2);
    SkillModel none(77, 1, 0);
    none.CutCurCd(1);
    EXPECT_EQ(raised, (std::vector<int>{53, 0}));
    EXPECT_FALSE(none.GetCanUse());
}

// Skill 1's real cool-down is 3, 2, 1 by level (or awakening): only at 1 is it always ready, and the
// answer follows the level and awakening as they change between asks.
TEST_F(SkillModelTest, TheAlwaysReadyTestFollowsLevelAndAwakening) {
    struct Step {
        int level, awake;
        bool always0;
    };
    const Step steps[] = {{1, 0, false}, {3, 0, true}, {3, 1, false}, {3, 3, true}, {2, 0, false}, {3, 0, true}};
    SkillModel s(1, 1, 0);
    const HookPayload card(std::make_shared<CardModel>(5));
    for (const Step& st : steps) {
        s.SetLevel(st.level);
        s.awakeLevel = st.awake;
        s.use = false;
        EXPECT_EQ(s.IsActiveSkillButAlways0CD(), st.always0) << st.level << "/" << st.awake;
        // Not used: only an always-ready skill answers, and it marks itself used.
        EXPECT_EQ(s.AutoDeal(eTimingType::PlayCardEnd, eActorType::Self, card), st.always0) << st.level << "/" << st.awake;
        EXPECT_EQ(s.use, st.always0);
    }
}

TEST_F(SkillModelTest, AutoDealNeedsActivationAndCountsPlays) {
    SkillModel s(1, 1, 0);
    const HookPayload card(std::make_shared<CardModel>(5));
    EXPECT_FALSE(s.AutoDeal(eTimingType::PlayCardEnd, eActorType::Self, card));
    s.use = true;
    EXPECT_TRUE(s.AutoDeal(eTimingType::PlayCardEnd, eActorType::Self, card));
    EXPECT_FALSE(s.AutoDeal(eTimingType::PlayCardEnd, eActorType::Other, card));

    SkillModel third(3, 1, 0);
    std::vector<bool> fired;
    for (int i = 0; i < 6; ++i) fired.push_back(third.AutoDeal(eTimingType::PlayCardEnd, eActorType::Self, card));
    EXPECT_EQ(fired, (std::vector<bool>{false, false, true, false, false, true}));
    third.AutoDeal(eTimingType::RoundStart, eActorType::Self, {});
    EXPECT_EQ(third.dealCount, 0);

    // An active skill with real cooldown 1 fires without activation; a GetBuff value of 0 never matches.
    SkillModel quick(2, 1, 0);
    auto buff = std::make_shared<FakeBuff>(4, 400);
    EXPECT_FALSE(quick.AutoDeal(eTimingType::GetBuff, eActorType::Self, HookPayload(std::static_pointer_cast<Buff>(buff))));
    EXPECT_TRUE(quick.use);
}

// At a point a skill's row does not answer (another timing, or another side) it answers no, and all it may
// do is mark itself used when it is always ready. A round's start clears the counters whether or not the
// row answers it, and a use keeps the mark.
TEST_F(SkillModelTest, APointTheRowDoesNotAnswerOnlyMarksAnAlwaysReadySkillUsed) {
    struct Case {
        int id, level;
        eTimingType type;
        eActorType source;
        bool usedBefore, usedAfter;
    };
    const Case cases[] = {
        {2, 1, eTimingType::PlayCardEnd, eActorType::Self, false, true},   // always ready, other timing
        {2, 1, eTimingType::GetBuff, eActorType::Other, false, true},      // always ready, other side
        {1, 3, eTimingType::GetDamage, eActorType::Self, false, true},     // cool-down 1 at level 3
        {1, 1, eTimingType::GetDamage, eActorType::Self, false, false},    // cool-down 3: not ready
        {1, 1, eTimingType::AddHp, eActorType::Other, true, true},         // a use stays
        {3, 1, eTimingType::GetBuff, eActorType::Self, false, false},      // passive
        {3, 1, eTimingType::RoundStart, eActorType::Self, false, false},   // passive, round start
        {2, 1, eTimingType::RoundStart, eActorType::Other, false, true},   // always ready, round start
    };
    const HookPayload card(std::make_shared<CardModel>(5));
    for (const Case& c : cases) {
        SkillModel s(c.id, c.level, 0);
        // The rows found first, as a battle's first point finds them.
        ASSERT_NE(s.TplPtr(), nullptr);
        ASSERT_NE(s.TplGenPtr(), nullptr);
        s.use = c.usedBefore;
        s.dealCount = 4;
        s.passiveUseCount = 2;
        s.timingInfoRecord2 = 7;
        s.timingInfoRecord = 9;
        EXPECT_FALSE(s.AutoDeal(c.type, c.source, card)) << c.id << "/" << static_cast<int>(c.type);
        EXPECT_EQ(s.use, c.usedAfter) << c.id << "/" << static_cast<int>(c.type);
        const bool start = c.type == eTimingType::RoundStart;
        EXPECT_EQ(s.dealCount, start ? 0 : 4) << c.id;
        EXPECT_EQ(s.passiveUseCount, start ? 0 : 2) << c.id;
        EXPECT_EQ(s.timingInfoRecord2, start ? 0 : 7) << c.id;
        EXPECT_EQ(s.timingInfoRecord, 9) << c.id;
    }
}

TEST_F(SkillModelTest, DamageTakenThisRoundAgainstAShareOfMaxHp) {
    MakeBattle(1);
    SkillModel s(904, 1, 0);
    player->Model()->curRoundGetDamage = 29;
    const HookPayload hit(AttackInfo(eHurtType::Normal, 5, eActorType::Other));
    // ceil(0.3 x 100) is 31 in single precision.
    EXPECT_FALSE(s.AutoDeal(eTimingType::GetDamage, eActorType::Self, hit));
    player->Model()->curRoundGetDamage = 31;
    EXPECT_TRUE(s.AutoDeal(eTimingType::GetDamage, eActorType::Self, hit));
    EXPECT_EQ(s.GetTimingRecord(), 10);
}

TEST_F(SkillModelTest, ArmourTurnsIntoDefenceUnderSkill5511) {
    MakeBattle(1);
    player->Model()->addSkillInfo(5511);
    EXPECT_FLOAT_EQ(player->Model()->GetSkillInfo(5511)->GetScale(), 2.0f);
    EXPECT_EQ(player->AddExtraHp(5, true, nullptr), 0);
    EXPECT_EQ(player->GetExtraHp(), 0);
    EXPECT_EQ(player->Model()->Def, 2);
    EXPECT_EQ(player->Count(eTimingType::AddExtraHp), 0);
}

TEST_F(SkillModelTest, ExtraHandlersAndAnimations) {
    SkillModel damage(6, 1, 0), plain(5160, 1, 0);
    EXPECT_TRUE(damage.IsSkillExtraDeal());
    EXPECT_EQ(damage.GetSkillAnim(), eAnimState::SkillNormal);
    EXPECT_FALSE(plain.IsSkillExtraDeal());
    EXPECT_EQ(plain.GetSkillAnim(), eAnimState::Buff);
    EXPECT_EQ(SkillModel::extraSkillId().size(), 57u);
    SkillModel named(1, 1, 0);
    EXPECT_EQ(named.GetSkillName(), "剑");
}

}  // namespace
}  // namespace Velmora::Test
