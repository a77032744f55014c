#pragma once
// The affixes of the challenge runs: today's daily affixes and the faction (or rune-map) affixes drawn
// floor by floor from the challenge record's seed, plus the area's special affix of deep floors.
#include <memory>
#include <optional>

#include "run/DreamMapMng.h"

namespace Velmora {

class DailyDreamlandModel;
class FactionDreamlandModel;
class TplMapAffix;

// One buff and up to three debuffs of the daily run's area, drawn from the daily seed.
AffixTable DailyMapAffix(const DailyDreamlandModel& daily, int area);
// The faction affix of a floor (none below floor 4), given the run's drawn list and disabled slots.
std::shared_ptr<const TplMapAffix> RegenerateNextAffix(const FactionDreamlandModel& faction, int floor);
// The area's special affix of a floor with its value 15 x floor - 45; none below floor 4.
std::shared_ptr<const TplMapAffix> GetSpecialAffix(int area, int floor);
// The affixes of the loaded faction or rune-map run (the drawn list and the floor's special affix);
// none without a run.
std::optional<AffixTable> FactionMapAffix(const FactionDreamlandModel& faction);

// Points the run controller's affix hooks at the above.
void InstallRunAffixSources();

}  // namespace Velmora
