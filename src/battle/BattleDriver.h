#pragma once
// Whole battles without a window: a battle from the fixture templates (three heroes' cards against one to
// three enemies), the player's rounds played by a choice policy on the headless screen, and the frame
// loop stepped straight from one due time to the next until the result. Tests, benchmarks and tools call
// it; the same setup and seed give the same log.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleScreen.h"
#include "templates/TplEnums.h"

namespace Velmora {

class BattleInitData;
class IChoicePolicy;
enum class eTplType : int;

// A fixture set of its own in place of the built-in cards: template rows (a JSON array) by kind, the
// player's deck by hero and each enemy's deck.
struct BattleFixtureSet {
    std::vector<std::pair<eTplType, std::string>> tables;
    std::vector<std::vector<int>> heroDecks;
    std::vector<std::vector<int>> enemyDecks;  // one per enemy slot, 3 of them
    // Skill template ids: the player's skills and each enemy slot's feature skills.
    std::vector<int> playerSkills;
    std::vector<std::vector<int>> enemySkills;
};

struct BattleSetup {
    int enemies = 1;  // 1 to 3
    uint32_t seed = 1;
    enum class Policy { Random, First } policy = Policy::Random;
    // Replaces the policy above when set.
    std::shared_ptr<IChoicePolicy> choice;
    int playerHp = 60;
    // QiZong pays with inner energy instead of rage.
    eHeroFaction playerFaction = eHeroFaction::ZhongLi;
    int enemyHp = 24;
    // Game seconds after which an unfinished battle is given up.
    double maxSeconds = 7200.0;
    // Another fixture set; the built-in cards when null.
    const BattleFixtureSet* fixtures = nullptr;
    // Told each state the battle enters, after the log has it (tests check the sides there).
    std::function<void(eBattleState state)> onState;
    // Changes the battle input once it is made (the sides' stats, names, icons).
    std::function<void(BattleInitData& input)> editInput;
};

struct BattleLogEntry {
    eBattleState state = eBattleState::None;
    int value = -1;  // the state's bool or int value; -1 without one
    double time = 0.0;
};

struct BattleOutcome {
    std::vector<BattleLogEntry> log;
    bool finished = false;   // reached a result (or an escape) and was left
    bool playerWon = false;
    int rounds = 0;          // the round counter at the result
    int playerHp = 0;
    std::vector<int> enemyHp;  // in enemy order at the start
    long frames = 0;
    double seconds = 0.0;
    // The presentation calls the headless screen recorded (HeadlessBattleScreen::shows).
    std::vector<std::string> shows;
    // "InitBattle, LeftBattleStart, ..., LeftStartRound(true), ..."
    std::string LogText() const;
};

// Records a battle's states into an outcome (each state with its value and its time since `t0`) and
// notes the result state's time and winner; the observer of every battle a driver or a test plays.
struct BattleRecorder {
    BattleOutcome* out = nullptr;
    double t0 = 0.0;
    bool result = false;
    double resultAt = 0.0;
    std::function<void(eBattleState state)> onState;
    void operator()(eBattleState state, const std::any& value);
};

class BattleDriver {
public:
    // The fixture cards (player and enemy cards) in the template registry; loaded once per registry.
    static void LoadFixtures();
    // A set of its own; loaded again only when the registry no longer holds it.
    static void LoadFixtures(const BattleFixtureSet& set);
    // The battle input of a setup: the player's deck of three heroes' cards and 1-3 enemies.
    static std::shared_ptr<BattleInitData> MakeInput(const BattleSetup& setup);
    // One whole battle.
    static BattleOutcome Run(const BattleSetup& setup);
    // Steps frames straight to each next due time until `done` holds, nothing is due any more, or the game
    // time passes `maxSeconds`; returns the frames stepped.
    static long StepUntil(const std::function<bool()>& done, double maxSeconds);
    static std::string StateName(eBattleState state);
    // One line of a battle's progress for logs that two battles are compared by: "LeftStartRound round 2
    // player 60+4 enemies 24 0" (the player's HP and armour, each enemy's HP in the input's order).
    static std::string StateLine(eBattleState state, const BattleInitData& input);

private:
    // Replaces the template registry by one holding just these tables.
    static void LoadTables(const std::vector<std::pair<eTplType, std::string>>& tables);
};

}  // namespace Velmora
