/*
 * Checks npc rows and what hangs on them: deck strings and their random expansion, the choice of a
 * deck by run difficulty, hidden-card rewards, attack data and battle texts. Random draws are
 * scripted, so a test fixes the values handed out and can compare the ranges asked for. Fetching
 * an npc is more than a lookup: it picks the deck that later calls on the same shared row use, so
 * a change of the run shows only after the next fetch. The model and card description lookups use
 * indexes that keep their first content for the whole process.
 */
#include <algorithm>

#include "TplFixtures.h"
#include "templates/TplHero.h"
#include "templates/TplItem.h"
#include "templates/TplNpc.h"
#include "templates/TplTextUtil.h"

namespace Velmora {
namespace {

using Test::RunTplFixture;

class TplNpcTest : public RunTplFixture {};

// The draws are handed out in order, and the code must ask for exactly the listed ranges, so a
// draw too many, too few or out of turn fails.
struct DeckCase {
    const char* deck;
    std::vector<int> draws;
    std::vector<int> expected;
    std::vector<std::pair<int, int>> ranges;  // the (a, b) of each draw, [a, b)
};

// A group is a count, a colon or comma, and a list that is repeated count times. Groups nest,
// (a|b) picks one entry by a draw, and a range such as 2-3 draws the count. An empty entry yields
// 0, while a count that is no number yields nothing.
TEST_F(TplNpcTest, DeckStringsExpandWithDrawsInReadingOrder) {
    // In "[2:[1-2:401],(501|502)]" the inner parts are drawn again on each pass. Draws 1 and 1
    // give 401 and 502, then 2 and 0 give 401, 401 and 501. The end of a range is exclusive, hence
    // 2-3 asks for (2, 4).
    const std::vector<DeckCase> cases = {
        {"[3:101,102]", {}, {101, 102, 101, 102, 101, 102}, {}},
        {"[2-3:101]", {3}, {101, 101, 101}, {{2, 4}}},
        {"[2-3:101]", {2}, {101, 101}, {{2, 4}}},
        {"[1:101,(201|202|203),104]", {1}, {101, 202, 104}, {{0, 3}}},
        {"[2:101,[2:301,302]]", {}, {101, 301, 302, 301, 302, 101, 301, 302, 301, 302}, {}},
        {"[2:[1-2:401],(501|502)]", {1, 1, 2, 0}, {401, 502, 401, 401, 501}, {{1, 3}, {0, 2}, {1, 3}, {0, 2}}},
        {"[1:5,[2:6,[1:7]]]", {}, {5, 6, 7, 6, 7}, {}},
        {"[3,101]", {}, {101, 101, 101}, {}},
        {"[0:101]", {}, {}, {}},
        {"[x:101]", {}, {}, {}},
        {"[1:101,,102]", {}, {101, 0, 102}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck);
        ScriptRandom(c.draws);
        std::vector<int> out{9};  // the expansion appends
        TplNpc::TranNpcAction(c.deck, out);
        std::vector<int> expected{9};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected);
        EXPECT_EQ(Asked(), c.ranges);
        EXPECT_EQ(scripted->PendingInts(), 0u);
    }
}

TEST_F(TplNpcTest, MalformedDeckStringsYieldWhatTheyCanWithoutCrashing) {
    // No draws are scripted, so the reversed range 3-1 must be settled without asking for one:
    // three passes of 5.
    ScriptRandom({});
    Engine::LogCapture log;
    std::vector<int> out;
    TplNpc::TranNpcAction("", out);
    TplNpc::TranNpcAction("[", out);
    TplNpc::TranNpcAction("[3-1:5]", out);  // maximum below minimum: the minimum, no draw
    EXPECT_EQ(out, (std::vector<int>{5, 5, 5}));
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 3u);

    out.clear();
    TplNpc::TranNpcAction("[2000000000:1]", out);  // an absurd count is cut, not allocated
    EXPECT_EQ(out.size(), 100000u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cut"));
}

TEST_F(TplNpcTest, DeckStringsFromOutsideAreBoundedInWorkDepthAndRange) {
    Engine::LogCapture log;
    std::vector<int> out;
    ScriptRandom({});
    // The inner group adds nothing, so a limit on the size of the result would never stop the two
    // billion passes; a separate step budget does.
    TplNpc::TranNpcAction("[2000000000,[0]]", out);  // passes that add nothing are bounded too
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "too many steps"));

    // A range ending at the largest int draws without overflow.
    ScriptRandom({2});
    // The exclusive end would be 2147483648, too large for a 32-bit int. The scripted 2 gives
    // three fives, so 1 is added after the draw instead.
    TplNpc::TranNpcAction("[1-2147483647:5]", out);
    EXPECT_EQ(out, (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(scripted->PendingInts(), 0u);

    // Nested groups stop at the shared depth limit instead of recursing on; deeper still, the work budget
    // stops them before the cost of re-reading each level grows with the square of the depth.
    for (const auto& [deep, why] : {std::pair{600, "nests deeper than 256"}, std::pair{100000, "too many steps"}}) {
        log.Clear();
        out.clear();
        ScriptRandom({});
        std::string nested;
        for (int i = 0; i < deep; ++i) nested += "[1:";
        nested += "5";
        nested.append(static_cast<size_t>(deep), ']');
        TplNpc::TranNpcAction(nested, out);
        // The only card sits in the innermost group, which is not reached, so the result is empty;
        // the failure is reported once, not once for each level.
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, why));
        for (const auto& t : log.Texts()) EXPECT_LT(t.size(), 400u);  // the string is quoted in part only
    }

    // An integer has at most one sign.
    out.clear();
    TplNpc::TranNpcAction("[+2:+7,+-5,-6]", out);
    EXPECT_EQ(out, (std::vector<int>{7, 0, -6, 7, 0, -6}));
    int v = 1;
    EXPECT_FALSE(TplTryParseInt("+-5", v));
    EXPECT_FALSE(TplTryParseInt("-+5", v));
    EXPECT_TRUE(TplTryParseInt(" +5 ", v));
    EXPECT_EQ(v, 5);
}

constexpr const char* kNpcs = R"([
  {"id":1,"heroId":5,"name":"n1","type":2,"decks":[11,12,13],"hiddenCard":10005,"hpAmend":1.5},
  {"id":2,"heroId":5,"decks":[21],"hiddenCard":10005},
  {"id":3,"heroId":6,"decks":[],"hiddenCard":10077}
])";
// Card numbers begin with the id of their deck, so a returned card shows which deck was used.
constexpr const char* kDecks = R"([
  {"id":11,"hands":4,"deck1":"[1:1101]","featureCard1":[7],"part2Timing":[70],"part2Action":[81]},
  {"id":12,"hands":5,"deck1":"[1:1201]","deck3":"[1:1203]","part2Timing":[1],"part3Timing":[2],"part3Action":[82]},
  {"id":13,"deck1":"[2:1301,1301,1302]"},
  {"id":21,"deck1":"[1:2101]"}
])";

TEST_F(TplNpcTest, DeckChoiceFollowsTheRunDifficulty) {
    Load({{"npc", kNpcs}, {"npc_cards", kDecks}});
    // The row is fetched anew for each question, because GetTpl is where the deck is chosen.
    auto deckId = [](int npc) {
        auto row = TplNpc::GetTpl(npc);
        auto deck = row->deckCurrent();
        return deck ? deck->id : -1;
    };
    EXPECT_EQ(deckId(1), 11);  // outside a run
    struct Case {
        float diff;
        bool peak;
        bool conquest;
        int deck;
    };
    // The cases sit on the limits: the second deck is in use at 3.0, the third at 5.0, and 7.0
    // returns to the first, except in peak, where 7.0 still gives the third and 7.5 the first.
    // Conquest gives the first deck even at 5.0.
    for (Case c : {Case{2.9f, false, false, 11}, Case{3.0f, false, false, 12}, Case{4.5f, false, false, 12},
                   Case{5.0f, false, false, 13}, Case{6.9f, false, false, 13}, Case{7.0f, false, false, 11},
                   Case{7.0f, true, false, 13}, Case{7.5f, true, false, 11}, Case{5.0f, false, true, 11}}) {
        SCOPED_TRACE(c.diff);
        SetRun(c.diff);
        TplRunHooks().isPeak = [c] { return c.peak; };
        TplRunHooks().IsConquest = [c] { return c.conquest; };
        EXPECT_EQ(deckId(1), c.deck);
    }
}

TEST_F(TplNpcTest, DeckIsKeptUntilTheNextFetchAndShortDeckListsFallBack) {
    Load({{"npc", kNpcs}, {"npc_cards", kDecks}});
    auto row = TplNpc::GetTpl(1);
    EXPECT_EQ(row->deckCurrent()->id, 11);
    SetRun(5.0f);
    EXPECT_EQ(row->deckCurrent()->id, 11);  // no fetch in between
    // The returned row is not needed: the fetch itself picks the deck anew on the shared row that
    // the earlier pointer also holds.
    TplNpc::GetTpl(1);
    EXPECT_EQ(row->deckCurrent()->id, 13);

    Engine::LogCapture log;
    EXPECT_EQ(TplNpc::GetTpl(2)->deckCurrent()->id, 21);  // index 2 past a one-deck list
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no deck at index 2"));
    // An npc without decks has no current deck, so callers must expect null; the card list is then
    // empty and the part count 1.
    EXPECT_EQ(TplNpc::GetTpl(3)->deckCurrent(), nullptr);
    EXPECT_TRUE(TplNpc::GetTpl(3)->GetDeckCards(1).empty());
    EXPECT_EQ(TplNpc::GetTpl(3)->GetMaxPartCount(), 1);
}

TEST_F(TplNpcTest, PartsDecksAndDerivedLists) {
    Load({{"npc", kNpcs}, {"npc_cards", kDecks}});
    auto npc = TplNpc::GetTpl(1);
    EXPECT_EQ(npc->GetMaxPartCount(), 2);  // part2Timing only
    EXPECT_EQ(npc->GetDeckCards(3), (std::vector<int>{1101}));  // deck3 and deck2 empty

    SetRun(3.0f);
    npc = TplNpc::GetTpl(1);
    EXPECT_EQ(npc->GetMaxPartCount(), 3);
    // Part 2 of deck 12 has no cards of its own and falls back to deck1, while part 3 uses deck3.
    EXPECT_EQ(npc->GetDeckCards(2), (std::vector<int>{1201}));
    EXPECT_EQ(npc->GetDeckCards(3), (std::vector<int>{1203}));

    SetRun(5.0f);
    npc = TplNpc::GetTpl(1);
    EXPECT_EQ(npc->GetDeckCards(1), (std::vector<int>{1301, 1301, 1302, 1301, 1301, 1302}));
    EXPECT_EQ(npc->GetDeckCardsShow(1), (std::vector<int>{1301, 1302}));

    auto deck = TplNpcCards::GetTpl(11);
    ASSERT_TRUE(deck);
    EXPECT_EQ(deck->hands, 4);
    EXPECT_EQ(deck->featureCardList()[0], (std::optional<std::vector<int>>{{7}}));
    EXPECT_FALSE(deck->featureCardList()[1].has_value());  // an absent column stays absent
    EXPECT_EQ(deck->deckList()[0], "[1:1101]");
    // Parts are numbered from 1, and a part without the column gives a null pointer rather than an
    // empty list.
    EXPECT_EQ(*deck->GetPartTimingCard(1), (std::vector<int>{70}));
    EXPECT_EQ(*deck->GetPartActionCard(2), (std::vector<int>{81}));
    EXPECT_EQ(deck->GetPartTimingCard(3), nullptr);
    EXPECT_EQ(deck->GetPartActionCard(1), nullptr);
    EXPECT_EQ(*TplNpcCards::GetTpl(12)->GetPartActionCard(3), (std::vector<int>{82}));
}

TEST_F(TplNpcTest, HiddenCardLookupAndRewardText) {
    Load({{"npc", kNpcs}, {"npc_cards", kDecks}, {"item", R"([{"id":10005,"name":"秘籍五","alias":"五"}])"}});
    // The lookup takes the card number, which is the hidden item id less 10000: 5 finds 10005, and
    // 77 belongs to 10077 below.
    EXPECT_EQ(TplNpc::GetNpcByHiddenCard(5)->id, 1);  // the first of two
    EXPECT_EQ(TplNpc::GetNpcByHiddenCard(6), nullptr);

    auto npc = TplNpc::GetTpl(1);
    // The amount is 20 while the card is not owned. A stock of the item, the bag and the card
    // itself are tried in turn, each with the earlier source cleared, and each alone lowers it to
    // 5.
    EXPECT_EQ(npc->GetHiddenDesc(), "【秘籍五 x 20】");
    TplHooks().GetGoodNum = [](int id) { return id == 10005 ? 20 : 0; };
    EXPECT_EQ(npc->GetHiddenDesc(), "【秘籍五 x 5】");
    ResetTplServices();
    TplRunHooks().GetAllBag = [] { return std::vector<int>{3, 10005}; };
    EXPECT_EQ(npc->GetHiddenDesc(), "【秘籍五 x 5】");

    TplRunHooks().GetAllBag = [] { return std::vector<int>(); };
    TplRunHooks().IsHaveCard = [](int card) { return card == 77; };
    EXPECT_EQ(TplNpc::GetTpl(3)->GetHiddenDesc(), "【5】");  // no item row: no name, no " x "
}

TEST_F(TplNpcTest, PropsHandsAndRealData) {
    Load({{"npc_props", R"([{"id":2,"hp":100,"atkLevel":1.5,"hpStar":0.25}])"},
          {"npc_deck", R"([{"id":1,"level":1,"hand1":3,"hand2":4,"hand3":5,"hand4":6},
                          {"id":2,"level":5,"hand1":7},{"id":3,"level":10,"hand1":8}])"}});
    auto props = TplNpcProps::GetTpl(2);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->hp, 100);
    EXPECT_EQ(props->atkLevel, 1.5f);
    EXPECT_EQ(props->hpStar, 0.25f);
    // The row with the highest level not above the asked one is used, 5 for 7 and 10 for 12; below
    // the first level, the first row answers.
    EXPECT_EQ(TplNpcDeck::GetRealData(0)->level, 1);
    EXPECT_EQ(TplNpcDeck::GetRealData(5)->level, 5);
    EXPECT_EQ(TplNpcDeck::GetRealData(7)->level, 5);
    EXPECT_EQ(TplNpcDeck::GetRealData(12)->level, 10);
    auto first = TplNpcDeck::GetRealData(1);
    EXPECT_EQ(first->GetHand(1), 3);
    EXPECT_EQ(first->GetHand(4), 6);
    EXPECT_EQ(first->GetHand(0), 3);
}

constexpr const char* kHeroes = R"([
  {"id":5,"name":"hero5","range":1,"skillRange":2,"bulletType1":3,"bulletType2":4,"bullet1":"b1","bullet2":"b2",
   "attacked1":5,"attacked2":6,"attackedEffect1":"","attackedEffect2":"fx2","skillEffect":""},
  {"id":9001,"name":"boss","skillEffect":"9_01"}
])";
constexpr const char* kModels = R"([
  {"id":1,"heroId":5,"actionName":"superattack","range":9,"type":8,"bullet":"sb","specialEffect":"sfx","sound":"s5","hitEffect":7},
  {"id":2,"heroId":9001,"actionName":"attack1","range":11,"type":12,"bullet":"ab","specialEffect":"","sound":"a1","hitEffect":2},
  {"id":3,"heroId":9001,"actionName":"skill1","range":21,"sound":""},
  {"id":4,"heroId":9001,"actionName":"attack1","range":13,"sound":"a1b"},
  {"id":5,"heroId":9001,"actionName":"skill2","sound":"k2"}
])";

TEST_F(TplNpcTest, AttackPresentationOfHeroesAndMultiPartBosses) {
    Load({{"hero", kHeroes}, {"npc_model", kModels}});
    TplRunHooks().TranInfo = [](int state, int, const BattleActorCtr*) {
        return std::string(state == 1 ? "attack1" : "skill1");
    };
    const TplHero& hero = *TplHero::GetTpl(5);
    using namespace TplHeroAttack;
    // The first flag asks for the super attack, the second for the skill, and the super attack
    // wins when both are set. Hero 5 reads its own columns for the normal attack and the skill;
    // only the super attack comes from the model table.
    EXPECT_EQ(GetRange(hero, false, false, nullptr), 1);
    EXPECT_EQ(GetRange(hero, false, true, nullptr), 2);
    EXPECT_EQ(GetRange(hero, true, false, nullptr), 9);
    EXPECT_EQ(GetBulletType(hero, false, true, nullptr), 4);
    EXPECT_EQ(GetBulletName(hero, false, false, nullptr), "b1");
    EXPECT_EQ(GetAttackedAudio(hero, false, true, nullptr), 6);
    EXPECT_EQ(GetAttackedAudio(hero, true, false, nullptr), 7);
    EXPECT_EQ(GetAtkAudio(hero, false, false, nullptr), "");
    EXPECT_EQ(GetAtkAudio(hero, false, true, nullptr), "1_01");
    EXPECT_EQ(GetAtkAudio(hero, true, true, nullptr), "s5");
    EXPECT_EQ(GetOtherHit(hero, false, false, nullptr), "");  // empty effect: no suffix
    EXPECT_EQ(GetOtherHit(hero, false, true, nullptr), "fx2_SkeletonData");
    EXPECT_EQ(GetOtherHit(hero, true, false, nullptr), "sfx_SkeletonData");
    EXPECT_EQ(GetAllAtkAudio(hero), (std::vector<std::string>{"1_01"}));

    const TplHero& boss = *TplHero::GetTpl(9001);
    // The boss takes its values from the model row whose action name the TranInfo hook returns,
    // attack1 or skill1.
    EXPECT_EQ(GetRange(boss, false, false, nullptr), 13);  // the later row of a name wins
    EXPECT_EQ(GetRange(boss, false, true, nullptr), 21);
    EXPECT_EQ(GetAtkAudio(boss, false, false, nullptr), "a1b");
    EXPECT_EQ(GetOtherHit(boss, false, false, nullptr), "");
    EXPECT_EQ(GetRange(boss, true, false, nullptr), 0);  // no super attack row
    // Sounds in first-insertion order of the names, empty ones left out.
    EXPECT_EQ(GetAllAtkAudio(boss), (std::vector<std::string>{"a1b", "k2"}));
    EXPECT_EQ(TplNpcModel::GetAllAudio(77), std::nullopt);
}

TEST_F(TplNpcTest, BattleDescriptionsAndTheHeroOfAnNpc) {
    Load({{"hero", kHeroes},
          {"npc", kNpcs},
          {"npc_skill_desc", R"([{"id":1,"npcid":1,"part":1,"desc":"old"},{"id":2,"npcid":1,"part":1,"desc":"[3:4] x"},
                                 {"id":3,"npcid":1,"part":2,"desc":"p2"}])"},
          {"npc_cards_desc", R"([{"id":1101,"desc":"hit [1101:2]"}])"}});
    TplRunHooks().GetNpcBattleInfoDesc = [](std::string_view text, const BattleActorCtr* side) {
        return "{" + std::string(text) + (side ? "|side" : "") + "}";
    };
    // The braces come from the hook and show that the text went through it. Row 2 replaces row 1
    // for the same npc and part; a part with no row gives an empty text without braces.
    EXPECT_EQ(TplNpcSkillDesc::GetDesc(1, 1, nullptr), "{[3:4] x}");
    EXPECT_EQ(TplNpcSkillDesc::GetDesc(1, 2, nullptr), "{p2}");
    EXPECT_EQ(TplNpcSkillDesc::GetDesc(1, 3, nullptr), "");
    EXPECT_EQ(TplNpcCardsDesc::GetDesc(1101, nullptr), "{hit [1101:2]}");
    EXPECT_EQ(TplNpcCardsDesc::GetDesc(1, nullptr), "");

    auto npc = TplNpc::GetTpl(1);
    EXPECT_EQ(npc->type, eHeroFaction::CiKe);
    EXPECT_EQ(npc->hpAmend, 1.5f);
    ASSERT_TRUE(npc->Tpl());
    EXPECT_EQ(npc->Tpl()->name, "hero5");
    EXPECT_EQ(TplNpc::GetTpl(3)->Tpl(), nullptr);  // hero 6 has no row
}

}  // namespace
}  // namespace Velmora

namespace Velmora {
namespace {

class TplNpcIndexTest : public Test::RunTplFixture {};

// Needs a process in which no earlier test has used these indexes: the first lookup fills them,
// and tables loaded later are not taken in.
TEST_F(TplNpcIndexTest, StaticIndexesKeepTheRowsOfTheFirstLoading) {
    Load({{"npc_model", R"([{"id":1,"heroId":9001,"actionName":"attack1","range":4}])"},
          {"npc_cards_desc", R"([{"id":5001,"desc":"first"}])"}});
    auto model = TplNpcModel::GetTpl(9001, "attack1");
    ASSERT_TRUE(model);
    EXPECT_EQ(TplNpcCardsDesc::GetDesc(5001, nullptr), "first");

    // Clearing the registry makes room for the new rows, but the index still holds the old one, so
    // the pointer taken above stays usable.
    TplTool::Instance().ClearInfo();
    Load({{"npc_model", R"([{"id":1,"heroId":9001,"actionName":"attack1","range":8}])"},
          {"npc_cards_desc", R"([{"id":5001,"desc":"second"}])"}});
    EXPECT_EQ(TplNpcModel::GetTpl(9001, "attack1"), model);  // built once per process
    EXPECT_EQ(model->range, 4);
    EXPECT_EQ(TplNpcCardsDesc::GetDesc(5001, nullptr), "first");
    EXPECT_EQ(TplTool::GetTpl<TplNpcModel>(eTplType::NpcModel, 1)->range, 8);  // the registry has the new rows
}

}  // namespace
}  // namespace Velmora
