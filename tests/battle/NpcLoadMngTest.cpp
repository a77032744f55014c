/*
 * Checks how an NPC table row turns into a battle actor model. The fixture loads small template
 * tables; a test then either calls the static stat formulas on chosen rows or spawns a whole
 * model, with hooks deciding the game mode and a scripted random source deciding the draws. A
 * spawned stat is scaled by its random factor and rounded up, and mode factors then work on the
 * rounded HP. Hooks and queued draws must be in place before the spawn, because the expected
 * numbers are read straight from the finished model.
 */
#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "battle/NpcLoadMng.h"
#include "battle/BattleServices.h"
#include "templates/TplFixtures.h"
#include "templates/TplMap.h"
#include "templates/TplNpc.h"

namespace Velmora::Test {
namespace {

class NpcLoadMngTest : public BattleSideFixture {
protected:
    void SetUp() override {
        BattleSideFixture::SetUp();
        // The four NPC rows share hero 5 and deck 11 and each serves one purpose: row 1 is plain,
        // row 2 has a fixed HP, row 3 has type 0 so that its faction is drawn, and row 4 amends
        // attack and defence. Changing a number here shifts the hand-worked results in the tests.
        LoadTplKinds({{eTplType::Skill, "[]"},
                      {eTplType::HeroInfo, R"([{"id":5,"name":"tiger"}])"},
                      {eTplType::GeneralCard, R"([{"id":601,"timing":10,"timingTarget":1}])"},
                      {eTplType::CardInfo, R"([{"id":1101,"name":"claw","type":1,"subType":11,"faction":101,"quality":1,"ap":1}])"},
                      {eTplType::Npc, R"([
                          {"id":1,"heroId":5,"name":"plain","type":1,"decks":[11]},
                          {"id":2,"heroId":5,"name":"fixed","type":1,"decks":[11],"hp":500,"hpAmend":2},
                          {"id":3,"heroId":5,"name":"drawn","type":0,"decks":[11]},
                          {"id":4,"heroId":5,"name":"amended","type":1,"decks":[11],"atkAmend":2,"defAmend":0.5}])"},
                      {eTplType::NpcCards, R"([{"id":11,"hands":3,"featureCard1":[601],"deck1":"[4:1101]","part2Timing":[701]}])"},
                      {eTplType::NpcProps, R"([
                          {"id":1,"hp":100,"atk":7,"def":4,"hpLevel":10,"atkLevel":1.5,"defLevel":0.5,"hpStar":20,"atkStar":2,"defStar":1},
                          {"id":2,"hp":50,"atk":1,"def":1,"hpLevel":1},
                          {"id":3,"hp":50,"atk":1,"def":1,"hpLevel":1},
                          {"id":4,"hp":50,"atk":1,"def":1,"hpLevel":1}])"},
                      {eTplType::Conquest, R"([{"id":1,"type":3,"level":5,"bossStar":2}])"}},
                     factory);
    }
    void TearDown() override {
        // The battle side is torn down before the template state is reset.
        BattleSideFixture::TearDown();
        FreshTplState();
    }
    // Puts the NPC id first and fills the arguments no test varies with 0 and null. An hp of 0
    // leaves HP to the formula, while a positive one is the node's fixed HP.
    static BattleActorModelPtr Spawn(int npc, eMapEventType type, float star, int level, int hp = 0) {
        return NpcLoadMng::Instance().SpawnNpcModel(type, npc, star, level, 0, nullptr, hp);
    }
    std::unique_ptr<TplRowFactory> factory;
};

TEST_F(NpcLoadMngTest, StatsFromTheAttributeTable) {
    const auto npc = TplNpc::GetTpl(1);
    const auto prop = NpcLoadMng::getProp(1);
    ASSERT_TRUE(npc && prop);
    // Level 10, star 3: 140 + 2 x 118.18 rounds up to 377.
    EXPECT_EQ(NpcLoadMng::GetHp(*npc, *prop, 3.0f, 10, false), 377);
    // Star 1, level 1: the table's own numbers, HP plus hpLevel x 13 / 101 rounded up.
    EXPECT_EQ(NpcLoadMng::GetHp(*npc, *prop, 1.0f, 1, false), 102);
    // At level 1 and star 1 growth adds nothing to attack and defence, so the row's 7 and 4 come
    // back unchanged.
    EXPECT_EQ(NpcLoadMng::GetAtk(*npc, *prop, 1.0f, 1, false), 7);
    EXPECT_EQ(NpcLoadMng::GetDef(*npc, *prop, 1.0f, 1, false), 4);
    // Level 5, star 2: attack 7 + 2 + 1.5 x 4 x 1.3 = 16.8, defence 4 + 1 + 0.5 x 4 x 1.2 = 7.4.
    EXPECT_EQ(NpcLoadMng::GetAtk(*npc, *prop, 2.0f, 5, false), 17);
    // 7.4 gives 8, which shows rounding up; the 16.8 of attack would reach 17 by rounding to
    // nearest as well.
    EXPECT_EQ(NpcLoadMng::GetDef(*npc, *prop, 2.0f, 5, false), 8);
    const auto amended = TplNpc::GetTpl(4);
    // Row 4 supplies just the amend factors while the attributes still come from row 1: 7 x 2 = 14
    // and 4 x 0.5 = 2.
    EXPECT_EQ(NpcLoadMng::GetAtk(*amended, *prop, 1.0f, 1, false), 14);
    EXPECT_EQ(NpcLoadMng::GetDef(*amended, *prop, 1.0f, 1, false), 2);
    // A fixed HP replaces level, star and amend.
    EXPECT_EQ(NpcLoadMng::GetHp(*TplNpc::GetTpl(2), *prop, 3.0f, 10, false), 500);
}

TEST_F(NpcLoadMngTest, RandomFactorScalesEachStat) {
    UseScriptedRandom();
    // The draws are used in queue order, HP first. The factor applies before rounding: 101.287 x
    // 1.1 = 111.4 gives 112, whereas rounding to 102 first would give 112.2 and so 113.
    random->QueueFloats({1.1f, 0.9f, 1.0f});
    const auto m = Spawn(1, eMapEventType::Fighting, 1.0f, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MaxHp, 112);  // ceil(101.287 x 1.1)
    EXPECT_EQ(m->Def, 4);      // ceil(4 x 0.9) = ceil(3.6)
    EXPECT_EQ(m->Atk, 7);
}

TEST_F(NpcLoadMngTest, SpawnedModelCarriesSkillsDeckAndHand) {
    BattleHooks().GuideProgress = [] { return 10; };
    UseScriptedRandom();
    random->QueueFloats({1.0f, 1.0f, 1.0f});
    const auto m = Spawn(1, eMapEventType::Fighting, 1.0f, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->faction, eHeroFaction::HaoXia);
    // The name comes from hero row 5, not from the NPC row, which is called "plain".
    EXPECT_EQ(m->Name, "tiger");
    EXPECT_EQ(m->MaxHp, 102);
    EXPECT_EQ(m->CurHp, 102);
    EXPECT_EQ(m->MaxAp, 1);
    EXPECT_EQ(m->headIconId, 5);
    ASSERT_EQ(m->featureSkills.size(), 1u);
    EXPECT_EQ(m->featureSkills[0]->id, 601);
    ASSERT_EQ(m->partTimingCards.size(), 1u);
    EXPECT_EQ(m->partTimingCards[0]->id, 701);
    // The deck text "[4:1101]" means four copies of card 1101, and all four are still in the pool
    // right after the spawn.
    EXPECT_EQ(m->GetPoolCardCount(eCardPoolType::Pool), 4);
    EXPECT_EQ(m->npc, TplNpc::GetTpl(1));
    EXPECT_EQ(m->npcType, static_cast<int>(eMapEventType::Fighting));
}

// Mode factors multiply the already rounded 102: a boss gets 102 x 2 = 204, not ceil(101.287 x 2)
// = 203. The product is rounded up again, so a faction run gives 102 x 1.2 = 122.4, then 123. A
// fixed node HP of 300 skips the boss factor but is still cut to 240 in peak mode.
TEST_F(NpcLoadMngTest, ModeFactors) {
    struct Case {
        const char* name;
        eMapEventType type;
        bool faction;
        bool peak;
        int guide;
        int dream;
        int fixedHp;
        int hp;
    };
    // Base HP at level 1, star 1: 102.
    for (const Case& c : {Case{"fight", eMapEventType::Fighting, false, false, 10, 0, 0, 102},
                          Case{"boss", eMapEventType::Boss, false, false, 10, 0, 0, 204},
                          Case{"boss in the guide", eMapEventType::Boss, false, false, 2, 0, 0, 153},
                          Case{"boss of a faction run", eMapEventType::Boss, true, false, 10, 0, 0, 123},
                          Case{"hero node", eMapEventType::MainHero, false, false, 10, 0, 0, 153},
                          Case{"fixed node HP in peak", eMapEventType::Fighting, false, true, 10, 0, 300, 240},
                          Case{"fixed node HP", eMapEventType::Boss, false, false, 10, 0, 300, 300},
                          Case{"area 7", eMapEventType::Fighting, false, false, 10, 7, 0, 72}}) {
        SCOPED_TRACE(c.name);
        // The hooks copy the case, since they stay installed after this pass of the loop is over.
        TplRunHooks().IsChallengeEvent = [c](int kind) { return kind == 0 && c.faction; };
        TplRunHooks().isPeak = [c] { return c.peak; };
        BattleHooks().GuideProgress = [c] { return c.guide; };
        BattleHooks().GetDreamId = [c] { return c.dream; };
        UseScriptedRandom();
        random->QueueFloats({1.0f, 1.0f, 1.0f});
        const auto m = Spawn(1, c.type, 1.0f, 1, c.fixedHp);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->MaxHp, c.hp);
    }
}

TEST_F(NpcLoadMngTest, ConquestUsesTheSeasonStarWithoutRandomOrFactors) {
    TplRunHooks().IsConquest = [] { return true; };
    BattleHooks().ConquestTypeId = [] { return 3; };
    BattleHooks().ConquestMaxLv = [] { return 4; };
    UseScriptedRandom();
    // Star 9, the boss type and the fixed HP of 300 are all passed in to show that none of them
    // counts here: the result matches the bare formula at star 2, the bossStar of the conquest
    // row, with the level kept at 10.
    const auto m = Spawn(1, eMapEventType::Boss, 9.0f, 10, 300);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MaxHp, NpcLoadMng::GetHp(*TplNpc::GetTpl(1), *NpcLoadMng::getProp(1), 2.0f, 10, false));
    for (const auto& c : m->GetPoolCard(eCardPoolType::Pool)) EXPECT_FALSE(c->GetHaveLevel());
    // No random factor was drawn (the int draws are the cards' own).
    for (const auto& call : random->Calls()) EXPECT_EQ(call.kind, Engine::ScriptedRandom::Call::Kind::Int);
}

TEST_F(NpcLoadMngTest, DrawnFactionAvoidsFourUpToLevelFive) {
    UseScriptedRandom();
    // At level 3 a drawn 4 is thrown away and drawn again, here twice, until 2 is accepted.
    random->QueueInts({4, 4, 2});
    random->QueueFloats({1.0f, 1.0f, 1.0f});
    const auto low = Spawn(3, eMapEventType::Fighting, 1.0f, 3);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->faction, eHeroFaction::CiKe);
    // At level 6 the first 4 is accepted. Had it been rejected, the next draw of 1 would have led
    // to another faction.
    random->QueueInts({4, 1, 1});
    random->QueueFloats({1.0f, 1.0f, 1.0f});
    const auto high = Spawn(3, eMapEventType::Fighting, 1.0f, 6);
    ASSERT_TRUE(high);
    EXPECT_EQ(high->faction, eHeroFaction::QiZong);
}

TEST_F(NpcLoadMngTest, LookupsAndMissingRows) {
    auto& mng = NpcLoadMng::Instance();
    EXPECT_EQ(mng.Length(), 4);
    EXPECT_EQ(mng.GetNpc(2)->name, "fixed");
    EXPECT_EQ(mng.GetNpc(99), nullptr);
    EXPECT_EQ(NpcLoadMng::getProp(9), nullptr);
    // The capture has to exist before the spawn, as the missing row is reported through the log as
    // well as by the null result.
    Engine::LogCapture capture;
    EXPECT_EQ(Spawn(99, eMapEventType::Fighting, 1.0f, 1), nullptr);
    EXPECT_FALSE(capture.Lines().empty());
    UseScriptedRandom();
    // The draw is a zero-based position in the table and not an id, so 2 picks the third row,
    // whose id is 3.
    random->QueueInts({2});
    EXPECT_EQ(mng.rangeOneNpc(), mng.GetNpc(3));
}

}  // namespace
}  // namespace Velmora::Test
