#pragma once
// One open function per run page, for the map panel, the map events and the battle screens.
#include <functional>
#include <memory>
#include <string>

#include "map/events/MapEventRun.h"

namespace Velmora {

class CardModel;
class MapItemData;

namespace RunPages {

// The run deck page in a mode; `done` gets the chosen card and its report text (selection modes only).
void OpenCardsPage(eMapCardPageType mode, std::function<void(std::shared_ptr<CardModel>, const std::string&)> done = nullptr,
                   int specialId = 0);
// The map panel's deck button: the deck with its yin-yang view (and the reserve deck in a peak run).
void OpenDeck();
// The run's team view with its hero change.
void OpenTeam();
// The run equipment page.
void OpenEquipPage();
// The battle preview of a fight node; `warning` shows the level warning; `done` goes on with the click.
void OpenBattlePreview(std::shared_ptr<MapItemData> node, bool warning, std::function<void()> done);
// The blessing selection of a peak battle at a column of the floor; `done` runs once the server took it.
void OpenBlessSelect(int column, int battleId, std::function<void()> done);
// An area's goals and reward tracks (a home or mode panel opens it).
void OpenDreamlandEvents(int dreamlandId);
// The first-clear popup of a good; `closed` runs when it is closed during a run.
void ShowFirstPass(int itemId, int count, std::function<void()> closed);

}  // namespace RunPages
}  // namespace Velmora
