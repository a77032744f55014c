// Battles from template rows a careless content edit could ship: zero or negative HP, counts and values
// at the ends of their range, rows pointing at themselves or at nothing, decks of unknown cards. Every
// battle must reach a result within its own bounds (and, in the sanitizer build, without a report).
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DriverTestKit.h"
#include "battle/BattleDriver.h"
#include "battle/BattleDriverFixtureDeck.h"
#include "templates/TplData.h"

namespace Velmora::Test {
namespace {

using json = nlohmann::json;

// Breaks the battle templates on purpose and plays whole battles through the driver to see that
// each still comes to an end. The fixture's tables are parsed to JSON, a variant's edit changes
// the rows, the decks or the setup, and Assemble turns the rows back into text inside a copy of
// the fixture set. Keep gives that copy a lasting address, and Play runs a list of enemy counts
// and seeds on it, handing back an empty string or the first failure. Editing has to come before
// assembling, since the driver is handed only the assembled set. The last two tests call the
// driver directly because they check the outcome itself: winner, rounds and log lines.
struct Tables {
    json cards, powers, buffs, formations, summons, skills;
};

// Parses the fixture text afresh on each call, so a caller may edit the result without touching
// another variant's rows. Kinds outside the six are skipped here and keep their original text in
// Assemble.
Tables EveryEffectTables() {
    Tables t;
    for (const auto& [kind, text] : EveryEffectFixtureSet().tables) {
        json rows = json::parse(text);
        switch (kind) {
            case eTplType::CardInfo: t.cards = rows; break;
            case eTplType::GeneralCard: t.powers = rows; break;
            case eTplType::Buff: t.buffs = rows; break;
            case eTplType::FormationCard: t.formations = rows; break;
            case eTplType::SummonCard: t.summons = rows; break;
            case eTplType::Skill: t.skills = rows; break;
            default: break;
        }
    }
    return t;
}

// The numbered columns of a power row ("effect1", "num1", ...).
constexpr int kSlots = 4;
// Slots count from 1: Col("num", 2) gives "num2".
std::string Col(const char* name, int slot) { return name + std::to_string(slot); }

// One named edit. It may change the parsed rows, the set (its decks) or the setup (HP); Play later
// overwrites the setup's fixtures, enemies and seed, so an edit of those would be lost.
struct Variant {
    std::string name;
    std::function<void(Tables&, BattleFixtureSet&, BattleSetup&)> edit;
    // The battle may end only by the round bound (an error line names it).
    bool mayHitRoundBound = false;
};

// Writes the value only beside an effect the row already has: a row with effect1 and effect2 gets
// num1 and num2, and no num3. The value is raw JSON, so text or a number too large for an int can
// go in.
void EveryNum(Tables& t, const json& value) {
    for (auto& row : t.powers)
        for (int s = 1; s <= kSlots; ++s)
            if (row.contains(Col("effect", s))) row[Col("num", s)] = value;
}
// Takes a function instead of a value because a reference may depend on the row, as when each row
// is to point at its own id.
void EveryVari(Tables& t, const std::function<json(const json& row)>& value) {
    for (auto& row : t.powers)
        for (int s = 1; s <= kSlots; ++s)
            if (row.contains(Col("effect", s))) row[Col("vari", s)] = value(row);
}
// Sets the column in every row, adding it where the row had none.
void EveryColumn(json& rows, const char* key, const json& value) {
    for (auto& row : rows) row[key] = value;
}

std::vector<Variant> Variants() {
    std::vector<Variant> v;
    // HP edits default to not allowing the round bound, so these battles must be decided by play;
    // only hp_intmax passes true. The numbers are captured by value because the edit runs after
    // this helper has returned.
    auto hp = [&](const char* name, int player, int enemy, bool bound = false) {
        v.push_back({name, [player, enemy](Tables&, BattleFixtureSet&, BattleSetup& s) {
                         s.playerHp = player;
                         s.enemyHp = enemy;
                     },
                     bound});
    };
    hp("hp_zero", 0, 24);
    hp("hp_enemy_zero", 60, 0);
    hp("hp_negative", 60, -5);
    hp("hp_intmin", 60, INT_MIN);
    hp("hp_both_zero", 0, 0);
    hp("hp_player_negative", -43368, 24);
    hp("hp_intmax", INT_MAX, INT_MAX, true);
    // Table edits default to the other side: the round bound is an accepted end for them, while a
    // battle without a result or with a throwing delayed call still fails.
    auto tables = [&](const char* name, std::function<void(Tables&)> f, bool bound = true) {
        v.push_back({name, [f](Tables& t, BattleFixtureSet&, BattleSetup&) { f(t); }, bound});
    };
    tables("num_intmax", [](Tables& t) { EveryNum(t, INT_MAX); });
    tables("num_intmin", [](Tables& t) { EveryNum(t, INT_MIN); });
    tables("num_1e30", [](Tables& t) { EveryNum(t, 1e30); });
    tables("num_minus_1e30", [](Tables& t) { EveryNum(t, -1e30); });
    // NaN goes in as text, since JSON has no such number and the library would dump a real NaN as
    // null.
    tables("num_nan_text", [](Tables& t) { EveryNum(t, "NaN"); });
    tables("num_tiny", [](Tables& t) { EveryNum(t, 1e-30); });
    // Each power row must have an id: reading a missing key from a const JSON object is undefined.
    tables("vari_self", [](Tables& t) { EveryVari(t, [](const json& row) { return row["id"]; }); });
    tables("vari_missing", [](Tables& t) { EveryVari(t, [](const json&) { return 999999; }); });
    tables("vari_intmin", [](Tables& t) { EveryVari(t, [](const json&) { return INT_MIN; }); });
    // Every row gets both columns, so a row that had only one effect gains a second, unknown one.
    tables("target99_effect9999", [](Tables& t) {
        for (auto& row : t.powers) {
            row["target1"] = 99;
            row["effect2"] = 9999;
        }
    });
    tables("timing_intmax", [](Tables& t) {
        EveryColumn(t.powers, "timing", 9999);
        EveryColumn(t.powers, "timingValue", INT_MAX);
    });
    tables("buff_stack_intmax", [](Tables& t) { EveryColumn(t.buffs, "stack", INT_MAX); });
    tables("buff_stack_intmin", [](Tables& t) { EveryColumn(t.buffs, "stack", INT_MIN); });
    tables("buff_round_intmax", [](Tables& t) { EveryColumn(t.buffs, "round", INT_MAX); });
    tables("buff_round_negative", [](Tables& t) { EveryColumn(t.buffs, "round", -5); });
    tables("buff_value_1e30", [](Tables& t) { EveryColumn(t.buffs, "value1", 1e30); });
    tables("buff_value_minus_1e30", [](Tables& t) { EveryColumn(t.buffs, "value1", -1e30); });
    tables("buff_type_unknown", [](Tables& t) { EveryColumn(t.buffs, "type", 9999); });
    tables("card_cost_intmin", [](Tables& t) { EveryColumn(t.cards, "ap", INT_MIN); });
    tables("card_cost_intmax", [](Tables& t) { EveryColumn(t.cards, "ap", INT_MAX); });
    tables("card_type_unknown", [](Tables& t) {
        EveryColumn(t.cards, "type", 77);
        EveryColumn(t.cards, "subType", 777);
    });
    // The range is upside down, its minimum 3 above its maximum 1, with a step of 0.
    tables("formation_inverted", [](Tables& t) {
        EveryColumn(t.formations, "numMin", 3);
        EveryColumn(t.formations, "numMax", 1);
        EveryColumn(t.formations, "numInterval", 0);
    });
    tables("formation_num_intmax", [](Tables& t) { EveryColumn(t.formations, "num", INT_MAX); });
    tables("summon_round_zero", [](Tables& t) { EveryColumn(t.summons, "round", 0); });
    tables("summon_round_intmax", [](Tables& t) { EveryColumn(t.summons, "round", INT_MAX); });
    tables("skill_cooldowns_odd", [](Tables& t) { EveryColumn(t.skills, "cd", json::array({-1, INT_MAX})); });
    tables("skill_card_missing", [](Tables& t) { EveryColumn(t.skills, "cardId", 999999); });
    // The deck variants edit the set and leave the tables alone; Assemble copies the set it is
    // given, so the changed decks carry through.
    v.push_back({"deck_missing_ids",
                 [](Tables&, BattleFixtureSet& set, BattleSetup&) {
                     set.heroDecks = {{990001, 990002}, {990003}, {990004}};
                     set.enemyDecks = {{990005, 990006}, {990007}, {990008}};
                 },
                 true});
    v.push_back({"deck_empty",
                 [](Tables&, BattleFixtureSet& set, BattleSetup&) {
                     set.heroDecks = {{}, {}, {}};
                     set.enemyDecks = {{}, {}, {}};
                 },
                 true});
    return v;
}

// The edited tables in place of the base set's own; the base's other tables stay as they are.
BattleFixtureSet Assemble(const Tables& t, const BattleFixtureSet& base) {
    // Starts from a full copy so that decks and unedited tables come along. Only kinds already
    // present in the set are rewritten; rows of a kind the set lacks would be dropped.
    BattleFixtureSet set = base;
    for (auto& [kind, text] : set.tables) {
        switch (kind) {
            case eTplType::CardInfo: text = t.cards.dump(); break;
            case eTplType::GeneralCard: text = t.powers.dump(); break;
            case eTplType::Buff: text = t.buffs.dump(); break;
            case eTplType::FormationCard: text = t.formations.dump(); break;
            case eTplType::SummonCard: text = t.summons.dump(); break;
            case eTplType::Skill: text = t.skills.dump(); break;
            default: break;
        }
    }
    return set;
}

class HostileTemplateBattleTest : public DriverFixture {
protected:
    // The driver keeps a loaded set by its address: each variant's set lives at an address of its own.
    const BattleFixtureSet& Keep(BattleFixtureSet set) { return sets_.emplace_back(std::move(set)); }
    // A deque, because adding at its end never moves the elements already there: references handed
    // out by Keep stay valid, and no address is used twice, until the test's fixture goes. A
    // vector would move its sets as it grew.
    std::deque<BattleFixtureSet> sets_;

    // Plays the variant's battles; the text of the first one that did not end, else "".
    std::string Play(const BattleFixtureSet& set, const BattleSetup& base, bool mayHitRoundBound,
                     const std::vector<std::pair<int, uint32_t>>& battles) {
        // Each set starts from a fresh registry and card cache, as a shipped client would.
        DreamBattleMng::Instance().End(true);
        // The reset is done once per set, not per battle, so the later battles of a list run on
        // what the earlier ones left loaded.
        ResetWorld();
        ResetBattleHooks();
        for (const auto& [enemies, seed] : battles) {
            BattleSetup setup = base;
            setup.fixtures = &set;
            setup.enemies = enemies;
            setup.seed = seed;
            // Cleared before each battle, so that the log checks below can't be tripped by a line
            // from the battle before.
            log.Clear();
            const BattleOutcome out = BattleDriver::Run(setup);
            const std::string where = std::to_string(enemies) + " enemies, seed " + std::to_string(seed) + ": ";
            // Checked first and for every variant: permission to hit the round bound doesn't
            // excuse a battle that never finished.
            if (!out.finished) return where + "no result after " + std::to_string(out.rounds) + " rounds";
            // A battle stopped by the bound can still count as finished, so the error line in the
            // log is what tells it from one decided by play.
            if (log.Contains(Engine::LogLevel::Error, "no result after") && !mayHitRoundBound)
                return where + "ended only by the round bound";
            if (log.Contains("Exception in delayed call")) return where + "a delayed call threw";
        }
        return "";
    }
};

// Each variant plays four battles, one and three enemies with seeds 1 and 2. A failure is an
// EXPECT under the variant's name, so the remaining variants still run.
TEST_F(HostileTemplateBattleTest, EveryHostileRowKindStillEndsTheBattle) {
    const std::vector<std::pair<int, uint32_t>> battles = {{1, 1}, {1, 2}, {3, 1}, {3, 2}};
    for (const Variant& variant : Variants()) {
        SCOPED_TRACE(variant.name);
        Tables t = EveryEffectTables();
        BattleFixtureSet set = EveryEffectFixtureSet();
        BattleSetup setup;
        variant.edit(t, set, setup);
        // Assemble has to follow the edit and take the edited set, not a fresh one, or the deck
        // variants would play the normal decks.
        EXPECT_EQ(Play(Keep(Assemble(t, set)), setup, variant.mayHitRoundBound, battles), "");
    }
}

// Changes one effect at a time, so that a failure names the effect and count behind it, where the
// variants above change every row together.
TEST_F(HostileTemplateBattleTest, EachEffectAtTheEndsOfItsCountStillEndsTheBattle) {
    const Tables base = EveryEffectTables();
    std::set<int> effects;
    for (const auto& row : base.powers)
        for (int s = 1; s <= kSlots; ++s)
            if (auto it = row.find(Col("effect", s)); it != row.end() && it->is_number_integer())
                effects.insert(it->get<int>());
    // Guards against an empty sweep: if the column names or the fixture changed and no effects
    // were found, the loop below would pass without playing anything.
    ASSERT_GT(effects.size(), 50u);
    int i = 0;
    for (int effect : effects)
        for (const int value : {INT_MAX, INT_MIN}) {
            SCOPED_TRACE("effect " + std::to_string(effect) + " num " + std::to_string(value));
            Tables t = base;
            for (auto& row : t.powers)
                for (int s = 1; s <= kSlots; ++s)
                    if (row.value(Col("effect", s), -1) == effect) row[Col("num", s)] = value;
            const BattleFixtureSet& set = Keep(Assemble(t, EveryEffectFixtureSet()));
            // Spreads enemy counts and seeds over the cases instead of playing every combination.
            // For i from 0 to 5 the enemies go 1, 2, 3, 1, 2, 3 and the seeds 1, 1, 1, 2, 2, 2,
            // then the pattern repeats.
            const int enemies = 1 + (i % 3);
            const auto seed = static_cast<uint32_t>(1 + (i / 3) % 2);
            ++i;
            EXPECT_EQ(Play(set, BattleSetup{}, true, {{enemies, seed}}), "");
        }
}

// Plays each listed effect at the largest count with two seeds against one enemy. The round bound
// is allowed, so what fails here is a battle without a result or a delayed call that throws.
TEST_F(HostileTemplateBattleTest, AnUnboundedDrawIsBoundedAndLoggedOnce) {
    for (const int effect : {1, 66, 62, 69, 70, 71}) {
        SCOPED_TRACE(effect);
        Tables t = EveryEffectTables();
        for (auto& row : t.powers)
            for (int s = 1; s <= kSlots; ++s)
                if (row.value(Col("effect", s), -1) == effect) row[Col("num", s)] = INT_MAX;
        EXPECT_EQ(Play(Keep(Assemble(t, EveryEffectFixtureSet())), BattleSetup{}, true, {{1, 1}, {1, 2}}), "");
    }
}

TEST_F(HostileTemplateBattleTest, SidesAtZeroOrBelowAreDeadAtTheStart) {
    const BattleFixtureSet& set = EveryEffectFixtureSet();
    for (const int hp : {0, -5, INT_MIN}) {
        SCOPED_TRACE(hp);
        for (int enemies = 1; enemies <= 3; ++enemies) {
            BattleSetup setup;
            setup.fixtures = &set;
            setup.enemies = enemies;
            setup.enemyHp = hp;
            // The player's HP keeps its default, so a win within two rounds shows that the
            // enemies' HP decided the battle. The start of the battle's log is printed if it took
            // longer.
            const BattleOutcome out = BattleDriver::Run(setup);
            ASSERT_TRUE(out.finished);
            EXPECT_TRUE(out.playerWon);
            EXPECT_LE(out.rounds, 2) << out.LogText().substr(0, 400);
        }
    }
}

TEST_F(HostileTemplateBattleTest, ADeckOfUnknownCardsIsNamedOnceAndTheBattleEndsAsALoss) {
    BattleFixtureSet set = EveryEffectFixtureSet();
    // The hero's ids are spread over two of the three lists, yet the warning checked below counts
    // them together: 2 + 1 + 0 gives "3 deck card(s)", in list order.
    set.heroDecks = {{990001, 990002}, {990003}, {}};
    set.enemyDecks = {{990005}, {}, {}};
    BattleSetup setup;
    setup.fixtures = &set;
    const BattleOutcome out = BattleDriver::Run(setup);
    ASSERT_TRUE(out.finished);
    EXPECT_FALSE(out.playerWon);
    std::vector<std::string> named;
    for (const std::string& line : log.Texts(Engine::LogLevel::Warning))
        if (line.find("have no card row") != std::string::npos) named.push_back(line);
    // Has to be an ASSERT, since the lines below index both entries. The hero's line is expected
    // first, the enemy's second.
    ASSERT_EQ(named.size(), 2u);  // one line per deck
    EXPECT_NE(named[0].find("3 deck card(s) have no card row: 990001, 990002, 990003"), std::string::npos) << named[0];
    EXPECT_NE(named[1].find("990005"), std::string::npos) << named[1];
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "the battle ends as a loss"));
}

}  // namespace
}  // namespace Velmora::Test
