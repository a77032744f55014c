#pragma once
// The map screen's rules that need no widget: where a node sits, what a node shows, what a step costs,
// which cells share a screen column, the title, the hunger and map-information texts, the alignment
// helpers and the option row's icon, hint and discount.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "map/MapEnums.h"
#include "map/MapItemPos.h"
#include "templates/TplMap.h"
#include "text/TextEnums.h"
#include "map/events/OptionRowRules.h"

namespace Velmora {

enum class ePlayerProperty : int;

namespace MapScreen {

// ---- layout ----
inline constexpr float kColumn = 180.0f;
inline constexpr float kRow = 75.0f;
// A node's offset from the grid's reference point before the jitter.
Engine::Vector3 NodeOffset(MapItemPos pos);
// The order the node views are built in: the last row first, each row from its last cell.
std::vector<MapItemPos> BuildOrder();
// Cells of the grid (rows 0..4 of 4, 5, 6, 5, 4 cells).
bool IsGridCell(MapItemPos pos);

// ---- the player block ----
// "<name>·三层", or "<name>·<n>级" in a conquest run (n the difficulty).
std::string RunTitle(const std::string& dreamName, bool conquest, int difficulty, int floor);
eFoodType GetFoodType(int dreamlandId);
std::string FoodIconName(eFoodType type);
std::string PowerIconName(bool mpFaction);
// The landing scale of a flying icon on the map screen / on the event stat bar.
float MapIconScale(ePlayerProperty p);
float BarIconScale(ePlayerProperty p);
// The hunger text: empty while not hungry; always the shown rate (5 %).
std::string HungerDesc(int foodState);
// The map-information text from its three blocks; empty when none applies.
std::string BossInfoText(bool haveAffix, const std::string& affixDesc, const std::vector<std::string>& blessLines,
                         const std::string& hunger);

// ---- the node view ----
enum class eNodeShow { Nothing, Icon, Figure, Exit };
struct NodeFacts {
    bool valid = false;
    bool hasEvent = false;
    eMapEventType type = eMapEventType::None;
    eMapEventState state = eMapEventState::None;
    bool isDouble = false;
    bool bonfire = true;      // the run's bonfire sight
    bool challenge = false;   // faction, rune map or conquest run
    bool rewardLeft = true;   // the challenge's current battle still gives a reward
};
struct NodeLook {
    eNodeShow show = eNodeShow::Nothing;
    std::string icon;          // the event icon's sprite (group DreamSpriteEventIcon)
    bool iconShown = false;
    bool tileShown = true;
    float tileAlpha = 1.0f;
    bool light = false;        // the node lies in a lit spot
    bool figureColour = false; // animated (0.7) and drawn in colour, else a still pose
    bool figureGrey = false;   // tinted "#626262FF"
    int levelShown = -1;       // 1 shown, 0 hidden, -1 unchanged
};
// The hidden-content mark "wenh", the "(2)" of a finished node, "Drug02", "Fighting1"...
std::string IconName(eMapEventType type, eMapEventState state, bool showNoIdle, bool isDouble, bool challenge,
                     bool rewardLeft);
NodeLook DecideNodeLook(const NodeFacts& f);
std::string ExitPicture(bool winsTheRun);

// ---- the click and the food rule ----
// The food one step costs: 1 in a peak run, else the run's food per step; the last food is spendable.
int CutNum(bool peak, int cutFood, int food);
// The hunger rate: shown 5 %; applied 10 % under map affix 27.
float CutScale(bool show, bool affix27);
// The hunger loss of one step: ceil(rate × maximum HP), none in a challenge run.
int HungerLoss(float rate, int maxHp, bool challenge);
// The other cells of a node's screen column.
std::vector<MapItemPos> PosInSameColumn(MapItemPos pos);

// ---- alignment ----
int GetState(int value);
std::string GetCharSprInfo(int state1, int state2);
// The end label: the word, a space, and the value when the label is the reached extreme.
std::string GetCharDesc(int labelIndex, int value, bool isAxis1, int state);
float GetLinePos(int value);

}  // namespace MapScreen
}  // namespace Velmora
