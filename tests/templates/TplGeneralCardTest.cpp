/*
 * Checks how a card row turns into battle effects for a given star, level and awakening, and what
 * it costs to play. Each test loads inline JSON through the real loader, asks the row for effect
 * lists, granted power or cost, and compares values worked out by hand. Hooks that supply the
 * owned hero and the talent level go in after loading and before the first list is asked for,
 * because the loaded row keeps both its lists and the talent bonus. The expected fractions are
 * exact in binary, so plain float equality is enough.
 */
#include "templates/TplGeneralCard.h"

#include "TplFixtures.h"

namespace Velmora {
namespace {

class TplGeneralCardTest : public Test::CoreTplFixture {
protected:
    // Every call loads a fresh registry that holds just this one row. A row returned earlier stays
    // usable because the caller holds it by shared pointer. Returns null when the table came out
    // empty.
    std::shared_ptr<const TplGeneralCard> Row(const std::string& json) {
        Load({{eTplType::GeneralCard, "[" + json + "]"}});
        auto all = TplTool::GetTpls<TplGeneralCard>(eTplType::GeneralCard);
        return all.empty() ? nullptr : all.front();
    }
    // Gives -1 when there is no list or it has no entry i, so a missing effect shows up as a wrong
    // number instead of a crash.
    static float Now(const TplGeneralCard& r, int star, int level, int awk, size_t i = 0) {
        auto list = r.GetBattleEffect(star, level, awk);
        return list && list->size() > i ? (*list)[i]->NowEffectValue : -1.0f;
    }
};

// Each star above the first adds half of num1, so 10 becomes 15 and then 20. Level 1 multiplies
// the star result by 1.5 (15 to 22.5), and each awakening step multiplies by 1.5 again (22.5 to
// 33.75).
TEST_F(TplGeneralCardTest, DamageGroupGrowsWithStarLevelAndAwakening) {
    auto r = Row(R"({"id":1,"effect1":16,"target1":2,"num1":10})");
    EXPECT_EQ(Now(*r, 1, 0, 0), 10.0f);
    EXPECT_EQ(Now(*r, 2, 0, 0), 15.0f);
    EXPECT_EQ(Now(*r, 3, 0, 0), 20.0f);
    EXPECT_EQ(Now(*r, 2, 1, 0), 22.5f);
    EXPECT_EQ(Now(*r, 2, 1, 1), 33.75f);
    // The start value stays at the bare num1 until an awakening is applied. From then on it is the
    // value reached before that awakening, here 22.5.
    EXPECT_EQ((*r->GetBattleEffect(2, 1, 0))[0]->StartEffectValue, 10.0f);
    EXPECT_EQ((*r->GetBattleEffect(2, 1, 1))[0]->StartEffectValue, 22.5f);
    auto rec = (*r->GetBattleEffect(1, 0, 0))[0];
    EXPECT_EQ(rec->OpActor, eActorType::Other);
    EXPECT_EQ(rec->TriggerCon, eTriggerCondition::Now);  // trigger 0 reads as Now
}

TEST_F(TplGeneralCardTest, ListsAreSharedAndArgumentsClamped) {
    auto r = Row(R"({"id":1,"effect1":16,"num1":10})");
    auto a = r->GetBattleEffect(2, 0, 0);
    // Shared pointers compare by address, so this demands the very same list and not just an equal
    // one.
    EXPECT_EQ(r->GetBattleEffect(2, 0, 0), a);
    // Stars are pulled into 1 to 5, so 0 and -3 read as 1 and 9 reads as 5. Level and awakening
    // are not clamped: level 2, level -1 and awakening 5 have no list and give null.
    EXPECT_EQ(r->GetBattleEffect(0, 0, 0), r->GetBattleEffect(1, 0, 0));
    EXPECT_EQ(r->GetBattleEffect(-3, 0, 0), r->GetBattleEffect(1, 0, 0));
    EXPECT_EQ(r->GetBattleEffect(9, 0, 0), r->GetBattleEffect(5, 0, 0));
    EXPECT_EQ(r->GetBattleEffect(1, 2, 0), nullptr);
    EXPECT_EQ(r->GetBattleEffect(1, 0, 5), nullptr);
    EXPECT_EQ(r->GetBattleEffect(1, -1, 0), nullptr);
}

TEST_F(TplGeneralCardTest, EmptyRowGivesAnEmptyList) {
    auto r = Row(R"({"id":2})");
    auto list = r->GetBattleEffect(1, 0, 0);
    // A row without effects still gives a list, just an empty one. Null is kept for a level or
    // awakening out of range, so callers have to tell the two apart.
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(r->GetAddPower(1, 0, 0), nullptr);
}

TEST_F(TplGeneralCardTest, GrantedPowerGroupIsLeftOutOfTheList) {
    // Effect 46 in group 1 turns group 2 into the granted power: it leaves the battle list and is
    // handed out by GetAddPower instead. The list closes the gap, so index 1 holds group 3.
    auto r = Row(R"({"id":3,"effect1":46,"effect2":5,"num2":4,"effect3":16,"num3":1,"effect4":7,"num4":2})");
    auto list = r->GetBattleEffect(1, 0, 0);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->EffectType, 46);
    EXPECT_EQ((*list)[1]->EffectType, 16);
    EXPECT_EQ((*list)[2]->EffectType, 7);
    auto add = r->GetAddPower(1, 0, 0);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->EffectType, 5);
    EXPECT_EQ(add->NowEffectValue, 4.0f);
    EXPECT_EQ(r->GetAddPower(2, 0, 0)->NowEffectValue, 6.0f);  // type 5 grows by default
    EXPECT_EQ(r->GetAddPower(2, 0, 0), r->GetAddPower(2, 0, 0));

    // With 46 in group 3 the group after it is dropped from the list in the same way, but
    // GetAddPower has nothing to give.
    auto third = Row(R"({"id":4,"effect1":5,"effect2":16,"effect3":46,"effect4":16,"num4":3})");
    EXPECT_EQ(third->GetAddPower(1, 0, 0), nullptr);
    EXPECT_EQ(third->GetBattleEffect(1, 0, 0)->size(), 3u);  // group 4 still left out
}

TEST_F(TplGeneralCardTest, GroupsSuppliedOnlyByChangeCodes) {
    // Group 2 has no effect; its type comes only from star2 (never in a list) or from upgrade (level-1 lists).
    auto byStar = Row(R"({"id":5,"effect1":16,"num1":1,"star2":5,"starValue2":9})");
    // The list has one entry even at star 3, past the star that carries the code, so a star code
    // cannot bring an empty group into being.
    EXPECT_EQ(byStar->GetBattleEffect(3, 0, 0)->size(), 1u);
    auto byUpgrade = Row(R"({"id":6,"effect1":16,"num1":1,"upgrade":5,"upgradeValue":9,"num2":2})");
    EXPECT_EQ(byUpgrade->GetBattleEffect(1, 0, 0)->size(), 1u);
    // At level 1 the upgrade code gives group 2 its type 9, and the amount is the row's own num2,
    // unchanged at 2.
    auto up = byUpgrade->GetBattleEffect(1, 1, 0);
    ASSERT_EQ(up->size(), 2u);
    EXPECT_EQ((*up)[1]->EffectType, 9);
    EXPECT_EQ((*up)[1]->NowEffectValue, 2.0f);
    // The awakening columns start at step 1: "awakening" applies from step 1 and "awakening1" from
    // step 2. That is why the list is empty at step 1 and has its entry at step 2.
    auto byAwakening = Row(R"({"id":7,"awakening1":2,"awakenValue1":17.9,"num1":4})");
    EXPECT_TRUE(byAwakening->GetBattleEffect(1, 0, 1)->empty());
    ASSERT_EQ(byAwakening->GetBattleEffect(1, 0, 2)->size(), 1u);
    EXPECT_EQ((*byAwakening->GetBattleEffect(1, 0, 2))[0]->EffectType, 17);  // truncated
}

TEST_F(TplGeneralCardTest, StarCodeOfAnotherGroupBlocksDefaultGrowth) {
    // The star2 code concerns group 2, yet group 1 loses its growth for that star as well and
    // stays at 10. Star 3 then adds a single half step, giving 15 and not 20.
    auto r = Row(R"({"id":8,"effect1":16,"num1":10,"star2":5,"starValue2":3})");
    EXPECT_EQ(Now(*r, 2, 0, 0), 10.0f);
    EXPECT_EQ(Now(*r, 3, 0, 0), 15.0f);  // star3 is 0: default growth
}

TEST_F(TplGeneralCardTest, ChangeCodesSetTheirFields) {
    auto r = Row(R"({"id":9,"effect1":1,"effect4":1,"star2":3,"starValue2":7.9,"star3":4,"starValue3":2.5,
                     "star4":18,"starValue4":6,"star5":22,"starValue5":9,"upgrade":11,"upgradeValue":3,
                     "awakening":16,"awakenValue":8.5,"awakening1":25,"awakenValue1":4})");
    // Star 5, level 1 and awakening 2 together bring every code of the row into play at once.
    // Whole-number fields cut off the fraction, so 7.9 is stored as 7.
    auto rec = (*r->GetBattleEffect(5, 1, 2))[0];
    EXPECT_EQ(rec->VariValue, 7);
    EXPECT_EQ(rec->NowEffectValue, 2.5f);
    EXPECT_EQ(rec->OpActor, eActorType::AllyAll);
    EXPECT_EQ(rec->TriggerCon, eTriggerCondition::Violent);
    EXPECT_EQ(rec->EffectValueType, 3);
    // Groups 2 and 3 have no effect and take no place in the list, so index 1 is group 4. Its
    // VariValue of 0 shows that the star2 code touched group 1 alone.
    auto g4 = (*r->GetBattleEffect(5, 1, 2))[1];
    EXPECT_EQ(g4->NowEffectValue, 8.5f);  // code 16 belongs to group 4
    EXPECT_EQ(g4->TriggerCon, eTriggerCondition::Chase);        // code 25 too
    EXPECT_EQ(g4->VariValue, 0);
}

TEST_F(TplGeneralCardTest, CostChanges) {
    auto r = Row(R"({"id":10,"star2":1,"starValue2":2.7,"star4":1,"starValue4":1,"upgrade":1,"upgradeValue":5,
                     "awakening":1,"awakenValue":3,"awakening2":1,"awakenValue2":0})");
    // -1 means that no code changes the cost. It has to stay distinct from 0, which is a real cost
    // and is what awakening step 3 sets below.
    EXPECT_EQ(r->GetPower(1, 0, 0), -1);
    EXPECT_EQ(r->GetPower(2, 0, 0), 2);
    // The code of the highest star reached wins, so the 1 from star 4 replaces the 2 from star 2.
    EXPECT_EQ(r->GetPower(4, 0, 0), 1);
    EXPECT_EQ(r->GetPower(4, 1, 3), 5);  // upgrade wins over every awakening code
    EXPECT_EQ(r->GetPower(1, 0, 1), 3);
    EXPECT_EQ(r->GetPower(1, 0, 3), 0);
}

TEST_F(TplGeneralCardTest, TalentBonusOfHero53) {
    Load({{eTplType::GeneralCard, R"([{"id":1,"effect1":16,"num1":10,"effect2":16,"num2":10,"numType2":2}])"},
          {eTplType::HeroInfo, R"([{"id":53,"talent":7}])"},
          {eTplType::Talent, R"([{"id":7,"value1":[1.5,2.5,3.5]}])"}});
    // The bonus comes from value1 of hero 53's talent at the hooked level: level 2 picks 2.5,
    // which is rounded and added to the 10.
    Hooks().HaveHero = [](int id) { return id == 53; };
    Hooks().GetHeroTalentLevel = [](int) { return 2; };
    auto r = TplGeneralCard::GetTpl(1);
    auto list = r->GetBattleEffect(1, 0, 0);
    EXPECT_EQ((*list)[0]->NowEffectValue, 12.0f);  // 2.5 rounds to even 2
    EXPECT_EQ((*list)[1]->NowEffectValue, 10.0f);  // numType 2: no bonus
}

TEST_F(TplGeneralCardTest, TalentBonusIsReadAtTheFirstAskForEveryList) {
    Load({{eTplType::GeneralCard, R"([{"id":1,"effect1":16,"num1":10,"effect2":5,"num2":3}])"},
          {eTplType::HeroInfo, R"([{"id":53,"talent":7}])"},
          {eTplType::Talent, R"([{"id":7,"value1":[1.5,2.5,3.5]}])"}});
    int asks = 0;
    Hooks().HaveHero = [&](int id) { return ++asks, id == 53; };
    Hooks().GetHeroTalentLevel = [](int) { return 2; };
    auto r = TplGeneralCard::GetTpl(1);
    // This first ask fixes the bonus for the row, so it must come before the hook below is
    // replaced.
    ASSERT_EQ(Now(*r, 1, 0, 0), 12.0f);
    const int firstAsks = asks;
    // Later the hero is gone: lists first asked now still carry the first bonus, and nobody is asked again.
    Hooks().HaveHero = [&](int) { return ++asks, false; };
    struct Case {
        int star, level, awk;
        std::vector<float> now;
    };
    // The rounded bonus of 2 is added once, after all growth. For star 5, level 1, awakening 2: 10
    // grows to 30, then 45, then 101.25, and the bonus makes 103.25. The second group goes 3, 9,
    // 13.5, 30.375 and ends at 32.375.
    const Case cases[] = {
        {1, 0, 0, {12.0f, 5.0f}},   {2, 0, 0, {17.0f, 6.5f}},         {3, 0, 0, {22.0f, 8.0f}},
        {3, 1, 0, {32.0f, 11.0f}},  {5, 1, 2, {103.25f, 32.375f}},    {1, 0, 1, {17.0f, 6.5f}},
        {2, 1, 4, {115.90625f, 36.171875f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.star << "/" << c.level << "/" << c.awk);
        auto list = r->GetBattleEffect(c.star, c.level, c.awk);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), c.now.size());
        for (size_t i = 0; i < c.now.size(); ++i) EXPECT_EQ((*list)[i]->NowEffectValue, c.now[i]);
        EXPECT_EQ(r->GetBattleEffect(c.star, c.level, c.awk), list);
    }
    EXPECT_EQ(asks, firstAsks);
}

TEST_F(TplGeneralCardTest, NoTalentBonusInTeachingBattles) {
    Load({{eTplType::GeneralCard, R"([{"id":1,"effect1":16,"num1":10}])"},
          {eTplType::HeroInfo, R"([{"id":53,"talent":7}])"},
          {eTplType::Talent, R"([{"id":7,"value1":[3.5]}])"}});
    Hooks().HaveHero = [](int id) { return id == 53; };
    // The hero is owned and the talent row exists, so the teaching-battle flag is what keeps the
    // value at the bare 10.
    Hooks().IsTutorialBattle = [] { return true; };
    EXPECT_EQ((*TplGeneralCard::GetTpl(1)->GetBattleEffect(1, 0, 0))[0]->NowEffectValue, 10.0f);
}

TEST_F(TplGeneralCardTest, TimingNameAndInformation) {
    Load({{eTplType::GeneralCard, R"([{"id":1,"name":"一","timingTarget":6,"effect1":12,"timing":104},
                                       {"id":2,"name":"二字","effect1":13,"timingTarget":2,"timing":102}])"},
          {eTplType::SystemConfig, R"([{"id":1,"key":"conquestInformation","value":"12,99"}])"}});
    // Row 1's one-character name reads as empty, while the two-character name comes back whole.
    auto a = TplGeneralCard::GetTpl(1), b = TplGeneralCard::GetTpl(2);
    EXPECT_EQ(a->GetName(), "");
    EXPECT_EQ(b->GetName(), "二字");
    EXPECT_TRUE(a->isTimingTargetMatch(eActorType::Self));
    EXPECT_TRUE(a->isTimingTargetMatch(eActorType::Ally));
    EXPECT_TRUE(a->isTimingTargetMatch(eActorType::AllyAll));
    EXPECT_FALSE(a->isTimingTargetMatch(eActorType::Other));
    EXPECT_FALSE(b->isTimingTargetMatch(eActorType::Self));
    // The effect id is returned only when the config list "12,99" contains it. Row 1 has 12; row 2
    // has 13 and gets -1.
    EXPECT_EQ(a->GetNpcInformationEffectId(), 12);
    EXPECT_EQ(b->GetNpcInformationEffectId(), -1);
    Hooks().TranTimingToStr = [](int timing, const TplGeneralCard&) { return "<" + std::to_string(timing) + ">"; };
    // The hook's text is used as it is for timing target 6, but target 2 puts the enemy-side words
    // in front of it.
    EXPECT_EQ(a->GetTimingDesc(), "<104>");
    EXPECT_EQ(b->GetTimingDesc(), "当敌方<102>");
    EXPECT_EQ(TplGeneralCard::PassiveSkillLimitCount().at(1800601).LimitType, 1);
    EXPECT_EQ(TplGeneralCard::PassiveSkillLimitCount().at(1800707).LimitType, 2);
    EXPECT_EQ(TplGeneralCard::PassiveSkillLimitCount().size(), 11u);
}

}  // namespace
}  // namespace Velmora
