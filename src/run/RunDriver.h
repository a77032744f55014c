#pragma once
// Whole runs without a window: a run entered through the Game scene's gates, its floors walked node by
// node, every event left at once, every battle fought on the headless battle screen by a choice policy,
// the frame loop stepped straight from one due time to the next, and the server's replies delivered by
// the caller's pump. The start-up's providers must be installed; tests and benchmarks call it, and the
// same templates, player, server and seeds give the same run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleDriver.h"

namespace Velmora {

class IChoicePolicy;
class IDreamData;
class MapItemData;

struct RunSetup {
    // The run to start (through GameMng's gates).
    std::shared_ptr<IDreamData> request;
    // Seeds the engine's random during the run and the policies' generators.
    uint32_t seed = 1;
    // The player's choices in battle; `choice` replaces `policy` when set.
    BattleSetup::Policy policy = BattleSetup::Policy::Random;
    std::shared_ptr<IChoicePolicy> choice;
    // Which open node is played next: the first in the floor's table order, one drawn from the seed, or
    // the one nearest the floor's end (the shortest walk to its boss).
    enum class Nodes { First, Random, Forward } nodes = Nodes::Forward;
    // Node clicks after which the run is left as it stands (0: entered only).
    int maxNodes = 400;
    // Game seconds after which an unfinished run is given up.
    double maxSeconds = 36000.0;
    // Delivers what the server sent: true while it delivered something or still waits for an answer,
    // false once nothing is in flight.
    std::function<bool()> pump;
};

struct RunOutcome {
    bool entered = false;  // the run's first floor was shown
    bool ended = false;    // the run was ended (won or lost) and left
    bool won = false;      // ended as won on its last floor
    int floors = 0;        // floors left through their end point
    int nodes = 0;         // node clicks
    int battles = 0;
    int battlesWon = 0;
    int battlesLost = 0;
    int hp = 0;            // the run player's HP when the run was left
    // The run player's gold, level and deck size when the run was left (before its end clears them),
    // and what the win panels' choices gave.
    int gold = 0;
    int level = 0;
    int deckSize = 0;
    int cardsTaken = 0;
    int equipsTaken = 0;
    long frames = 0;
    double seconds = 0.0;  // game time
    // The node records of every floor when its end point opened.
    std::vector<std::string> floorMaps;
    // One line per played node: "f1 3_2 Fighting won hp 212".
    std::vector<std::string> log;
    // Wall-clock seconds of the whole run and of the frames stepped while a battle was on.
    double wallSeconds = 0.0;
    double battleWallSeconds = 0.0;
    std::string LogText() const;
};

class RunDriver {
public:
    // One whole run. The run controller's view is replaced while it plays and put back afterwards.
    static RunOutcome Play(const RunSetup& setup);
    // The open node the policy plays next on the current floor, or none.
    static std::shared_ptr<MapItemData> NextNode(RunSetup::Nodes nodes, uint32_t draw);
};

}  // namespace Velmora
