#pragma once
// Enumerations of map events that the records and the generators share.
#include <string>

#include "templates/TplMap.h"

namespace Velmora {

enum class eMapEventState : int {
    None = 0,
    NoOpen = 1,
    Opened = 2,
    FinishSusCanClick = 3,
    FinishSusNoClick = 4,
    OpenHalf = 5,
    FinishForceInChallenge = 6,
    NoOpenForceInChallenge = 7,
    Hiden = 8,
    HideForceInChallenge = 9
};

enum class eMapEventGenType : int { None = 0, NoSpecial = 1, NeedProp = 2, NeedHero = 3 };

// Cost kind of an option; None is also called NoUse.
enum class eMapEventUseType : int { None = 0, NoUse = 0, Gold = 1, Food = 2, Gamble = 3 };


// The member name of an event type ("Fighting"), "" for a value that is no member.
const char* MapEventTypeName(eMapEventType type);
// The member name, else the number as text.
std::string MapEventTypeText(eMapEventType type);
const char* MapEventStateName(eMapEventState state);

}  // namespace Velmora
