/*
 * Checks the tables behind a run: map events, affixes, floors, loot, equipment, suits and
 * blessings. Apart from the plain text conversion at the start, each test loads its own JSON rows
 * and then calls a row method or a static search over the table. Many answers also depend on the
 * run, which SetRun and the functions in TplRunHooks stand in for, so one row can answer
 * differently before and after a hook is replaced. A replaced hook stays in force for the
 * following checks, which makes their order matter.
 */
#include "TplFixtures.h"
#include "templates/TplDream.h"
#include "templates/TplMap.h"

namespace Velmora {
namespace {

using Test::RunTplFixture;

class TplMapTest : public RunTplFixture {};

TEST_F(TplMapTest, BracketsBecomeColourTags) {
    struct Case {
        std::string in, out;
    };
    // Each bracket is turned into a tag by itself, with no check for a partner, so "x]y" ends up
    // with a closing tag alone.
    for (const Case& c : {Case{"A[B]C", "A<color=#59E800FF>B</color>C"}, Case{"plain", "plain"}, Case{"", ""},
                          Case{"x]y", "x</color>y"}, Case{"[a][b]", "<color=#59E800FF>a</color><color=#59E800FF>b</color>"}})
        EXPECT_EQ(TplMapEvent::TranInfoStr(c.in, "#59E800FF"), c.out);
}

TEST_F(TplMapTest, EventDescriptionsAndFightingKinds) {
    Load({{"event", R"([{"id":21,"name":"特","type":11,"desc1":"需要X个[灵石]X","desc2":"[b]"},
                        {"id":22,"desc1":"X[a]"}])"}});
    auto e21 = TplMapEvent::GetTpl(21);
    ASSERT_TRUE(e21);
    EXPECT_EQ(e21->type, eMapEventType::MysteryMan);
    EXPECT_EQ(e21->GetDesc1(), "需要12个<color=#59E800FF>灵石</color>12");  // no run: 12
    // The same row pointer gives 18 after 12, so the text must follow the run on each call and
    // cannot be stored once in the row.
    SetRun(1.0f, 3);
    EXPECT_EQ(e21->GetDesc1(), "需要18个<color=#59E800FF>灵石</color>18");
    EXPECT_EQ(e21->GetDesc2(), "<color=#59E800FF>b</color>");
    EXPECT_EQ(TplMapEvent::GetTpl(22)->GetDesc1(), "X<color=#59E800FF>a</color>");  // only event 21 fills X

    // Fighting kinds form no single range: 777 and 2000 are fights, 666 and 1000 are not, so one
    // threshold cannot replace the test.
    for (int t : {100, 101, 102, 777, 2000}) EXPECT_TRUE(TplMapEvent::IsFighting(t)) << t;
    for (int t : {0, 1, 25, 666, 1000}) EXPECT_FALSE(TplMapEvent::IsFighting(t)) << t;
    EXPECT_TRUE(TplMapEvent::IsFighting(eMapEventType::Boss));
    EXPECT_EQ(MapEventEffectName(eMapEventEffectType::CurHp), "CurHp");
    EXPECT_EQ(MapEventEffectName(static_cast<eMapEventEffectType>(9999)), "9999");
}

TEST_F(TplMapTest, EventRowsWriteBackUnderTheirKeysAndSharedChangesAreSeen) {
    Load({{"event", R"([{"id":25,"name":"黑商","type":25,"result1":[[16,1]],"result2":[[6,-30],[1,5]],"finishCount":-1}])"}});
    auto row = TplMapEvent::GetTpl(25);
    std::string text = row->ToJsonText();
    EXPECT_NE(text.find("\"result1\":[[16,1]]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"result2\":[[6,-30],[1,5]]"), std::string::npos) << text;
    auto copy = TplMapEvent::FromJsonText(text);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "黑商");
    EXPECT_EQ(copy->finishCount, -1);
    EXPECT_EQ(copy->result2, row->result2);

    row->result1[0][1] = 40;  // the run controller's write on opening event 25
    // A fetch hands out the table's own row, not a copy, so the 40 is there for later readers too.
    EXPECT_EQ(TplMapEvent::GetTpl(25)->result1[0][1], 40);

    TplMapEvent battle(7, "battle", 100);
    EXPECT_EQ(battle.id, 7);
    EXPECT_EQ(battle.type, eMapEventType::Fighting);
    Engine::LogCapture log;
    EXPECT_EQ(TplMapEvent::FromJsonText("not json"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TplMapEvent"));
}

TEST_F(TplMapTest, AffixFilterFormatAndClone) {
    Load({{"map_affix", R"([
      {"id":1,"desc":"+X%","type":1,"isBuff":1,"value":15,"mode":[1,2]},
      {"id":2,"desc":"+X%","type":1,"isBuff":1,"value":0.5,"mode":[4],"dreamland":[3]},
      {"id":3,"type":1,"isBuff":0,"value":1,"mode":[1]},
      {"id":4,"type":2,"isBuff":1,"mode":[1],"dreamland":[5]},
      {"id":5,"type":1,"isBuff":1,"mode":[4],"dreamland":[5]},
      {"id":6,"type":1,"isBuff":1,"mode":[4]}])"}});
    auto ids = [](const std::vector<std::shared_ptr<const TplMapAffix>>& rows) {
        std::vector<int> out;
        for (const auto& r : rows) out.push_back(r->id);
        return out;
    };
    // Rows are filtered by type, buff flag, mode and dreamland, and the dreamland column lists
    // where a row may not appear. Row 1 alone has type 1, buff 1 and mode 1.
    EXPECT_EQ(ids(TplMapAffix::GetAffix(5, true, eMapAffixType::TreasureMap, 1)), (std::vector<int>{1}));
    EXPECT_EQ(ids(TplMapAffix::GetAffix(5, false, eMapAffixType::TreasureMap, 1)), (std::vector<int>{3}));
    TplRunHooks().IsChallengeEvent = [](int kind) { return kind == 2; };
    // mode 1 becomes 4 in a rune run; the row barred from dreamland 5 is left out
    EXPECT_EQ(ids(TplMapAffix::GetAffix(5, true, eMapAffixType::TreasureMap, 1)), (std::vector<int>{2, 6}));
    // The plain number 2 is the value oldType gives for a row of type 1, so rows of type 1 are
    // searched here. Dreamland 3 now bars row 2 and lets row 5 through.
    EXPECT_EQ(ids(TplMapAffix::GetAffix(3, true, 2, 1)), (std::vector<int>{5, 6}));
    EXPECT_EQ(ids(TplMapAffix::GetAffix(5, true, eMapAffixType::LimitDreamland, 1)), (std::vector<int>{}));

    EXPECT_EQ(TplMapAffix::GetTpl(1)->GetFormatDesc(), "+15%");
    EXPECT_EQ(TplMapAffix::GetTpl(2)->GetFormatDesc(), "+0.5%");
    // The clone is separate from the table: setting it to 3 leaves the 0.5 of the original row
    // alone.
    auto copy = TplMapAffix::GetTpl(2)->clone();
    copy->value = 3;
    EXPECT_EQ(copy->GetFormatDesc(), "+3%");
    EXPECT_EQ(TplMapAffix::GetTpl(2)->value, 0.5f);
    EXPECT_EQ(copy->dreamland, (std::vector<int>{3}));
    EXPECT_EQ(copy->oldType(), 2);
}

TEST_F(TplMapTest, FloorsDropsLootAndEquipment) {
    Load({{"floor", R"([{"id":1,"level1":1,"num1":2,"level2":2,"num2":2,"level3":3,"bossLevel":5},{"id":2},{"id":3}])"},
          {"drop", R"([{"id":3,"exp":30,"minGold":10,"maxGold":20}])"},
          {"map_loot", R"([{"id":1,"type":2,"star":3,"loot":[5,1]},{"id":2,"type":2,"star":3,"loot":[6,2]}])"},
          {"equip_props", R"([{"id":4,"hp":3,"atk":0.2,"ap":0.5,"def":0.9,"price":12}])"}});
    EXPECT_EQ(TplFloor::GetTpl(1)->bossLevel, 5);
    EXPECT_EQ(TplFloor::MaxFloor(), 3);
    TplRunHooks().isPeak = [] { return true; };
    EXPECT_EQ(TplFloor::MaxFloor(), 2147483647);
    TplRunHooks().isPeak = [] { return false; };
    TplRunHooks().IsChallengeEvent = [](int kind) { return kind == 0; };
    EXPECT_EQ(TplFloor::MaxFloor(), 2147483647);

    EXPECT_EQ(TplDrop::GetTpl(3)->maxGold, 20);
    EXPECT_EQ(TplDrop::GetTpl(4), nullptr);
    // Two arguments are type and star, one is a row id. Both rows match type 2 and star 3, and the
    // first one wins.
    EXPECT_EQ(TplMapLoot::GetTpl(2, 3)->id, 1);
    EXPECT_EQ(TplMapLoot::GetTpl(2, 4), nullptr);
    EXPECT_EQ(TplMapLoot::GetTpl(2)->loot, (std::vector<int>{6, 2}));
    auto equip = TplEquipProp::GetEquipProp(static_cast<int>(eEquipPos::Glove));
    ASSERT_TRUE(equip);
    EXPECT_EQ(equip->ap, 0.5f);
    EXPECT_EQ(equip->price, 12);
}

constexpr const char* kSuits = R"([
  {"id":1,"name":"s1","slot1":1001,"slot2":1002,"slot4":1004,"faction":"2","dreamland":0,"effect":"e1"},
  {"id":2,"name":"s2","slot3":1003,"faction":"1|2|3|4","dreamland":0},
  {"id":3,"name":"s3","faction":"1|2|3|4","dreamland":3},
  {"id":4,"name":"s4","faction":"x","dreamland":0},
  {"id":5,"name":"s5","faction":"1|3","dreamland":0}
])";

TEST_F(TplMapTest, SuitPiecesFactionsAndGroups) {
    Load({{"suit", kSuits}, {"dreamland", R"([{"id":8,"suits":[3,5]}])"}});
    auto s1 = TplSuit::GetTpl(1);
    EXPECT_EQ(s1->TranSlot(eEquipPos::Glove), 1004);
    EXPECT_EQ(s1->TranSlot(eEquipPos::None), 0);
    EXPECT_EQ(s1->GetSlot(1002), eEquipPos::Ornament);
    EXPECT_EQ(s1->GetSlot(1003), eEquipPos::None);
    EXPECT_EQ(s1->GetAllId(), (std::vector<int>{1001, 1002, 1004}));
    EXPECT_EQ(TplSuit::GetSuitCount(1), 3);
    EXPECT_EQ(TplSuit::GetEquipments(2), (std::vector<int>{1003}));
    EXPECT_EQ(s1->GetFactionExclusive(), 2);
    EXPECT_EQ(TplSuit::GetTpl(4)->GetFactionExclusive(), 0);
    EXPECT_TRUE(TplSuit::GetTpl(5)->DoesFactionFit(eHeroFaction::YouXia));
    EXPECT_FALSE(TplSuit::GetTpl(5)->DoesFactionFit(eHeroFaction::CiKe));

    // Suit 2 allows CiKe too but is listed with the suits for everyone instead. Suit 3 also names
    // all four factions, yet its dreamland keeps it out of that general list.
    EXPECT_EQ(TplSuit::GetFactionSuits(eHeroFaction::CiKe), (std::vector<int>{1}));
    EXPECT_EQ(TplSuit::GetFactionSuits(eHeroFaction::HaoXia), (std::vector<int>{}));
    EXPECT_EQ(TplSuit::GetAllUsableSuits(), (std::vector<int>{2}));

    struct Case {
        int id;
        std::vector<int> others;
    };
    // The partners come from fixed groups, not from the suits: 1005 is in no suit here and still
    // has two, and 1001 does not list 1004 of its own suit. The order of the result counts.
    for (const Case& c : {Case{1003, {1004, 1005}}, Case{1005, {1004, 1003}}, Case{1002, {1001}},
                          Case{1001, {1002}}, Case{1004, {1003, 1005}}, Case{-1, {}}})
        EXPECT_EQ(TplSuit::GetOtherEquips(c.id), c.others) << c.id;

    EXPECT_TRUE(TplSuit::GetTpl(3)->DoesDreamlandFit(3));
    EXPECT_FALSE(TplSuit::GetTpl(2)->DoesDreamlandFit(3));
    EXPECT_TRUE(TplSuit::GetTpl(5)->DoesDreamlandFit(8));  // listed by dreamland 8
    EXPECT_FALSE(TplSuit::GetTpl(2)->DoesDreamlandFit(8));
    EXPECT_FALSE(TplSuit::GetTpl(3)->DoesDreamlandFit(9));  // no dreamland row
    // Dreamland 8 gives the list of its own row, while 0 gathers the suits whose dreamland column
    // is 0; suit 5 is in both.
    EXPECT_EQ(TplSuit::GetDreamlandSuits(8), (std::vector<int>{3, 5}));
    EXPECT_EQ(TplSuit::GetDreamlandSuits(0), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(TplMapTest, BlessingTextsByLevelAndSkillMatching) {
    Load({{"bless", R"([
      {"id":1,"desc":"v[value]/[value]","values":[10,20,30]},
      {"id":2,"desc":"v[value]"},
      {"id":3,"desc":"v[value]","values":[7]},
      {"id":4,"desc":"v[value]","values":[]},
      {"id":5,"battleId":9,"npcId":4},
      {"id":6}])"},
          {"npc", R"([{"id":4},{"id":8}])"}});
    auto b1 = TplBless::getTpl(1);
    // Level n reads entry n-1, held between the first and last entry: 0 and 1 give 10, 2 gives 20,
    // 9 gives 30. Both placeholders are filled.
    EXPECT_EQ(b1->getDescByLv(0), "v10/10");
    EXPECT_EQ(b1->getDescByLv(1), "v10/10");
    EXPECT_EQ(b1->getDescByLv(2), "v20/20");
    EXPECT_EQ(b1->getDescByLv(9), "v30/30");
    EXPECT_EQ(b1->getDesc(), "v10/10");  // the player's level 0
    TplRunHooks().getPeakBlessLv = [](int id) { return id == 1 ? 3 : 0; };
    EXPECT_EQ(b1->getDesc(), "v30/30");
    // With no values column the two calls differ: one writes 0, the other leaves nothing. An empty
    // list, as in row 4, logs errors instead and gives no text at all.
    EXPECT_EQ(TplBless::getTpl(2)->getDesc(), "v0");
    EXPECT_EQ(TplBless::getTpl(2)->getDescByLv(2), "v");
    EXPECT_EQ(TplBless::getTpl(3)->getDesc(), "v7");
    EXPECT_EQ(TplBless::getTpl(3)->getDescByLv(5), "v7");
    {
        Engine::LogCapture log;
        EXPECT_EQ(TplBless::getTpl(4)->getDesc(), "");
        EXPECT_EQ(TplBless::getTpl(4)->getDescByLv(1), "");
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    }

    auto npc4 = TplNpc::GetTpl(4);
    auto npc8 = TplNpc::GetTpl(8);
    auto b5 = TplBless::getTpl(5);
    // Battle and npc must both match a row that names them; row 6 names neither and so fits each
    // battle tried, even without an npc.
    EXPECT_TRUE(b5->isAddConfigSkill(9, npc4.get()));
    EXPECT_FALSE(b5->isAddConfigSkill(9, npc8.get()));
    EXPECT_FALSE(b5->isAddConfigSkill(10, npc4.get()));
    EXPECT_FALSE(b5->isAddConfigSkill(9, nullptr));
    auto b6 = TplBless::getTpl(6);
    for (int battle : {0, 9, 123}) {
        EXPECT_TRUE(b6->isAddConfigSkill(battle, npc8.get()));
        EXPECT_TRUE(b6->isAddConfigSkill(battle, nullptr));
    }
}

}  // namespace
}  // namespace Velmora
