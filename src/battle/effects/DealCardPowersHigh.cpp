// Card effects 52 and above.
#include "battle/effects/DealCardPower.h"
#include "battle/effects/DealCardPowers101to119.h"
#include "battle/effects/DealCardPowers52to73.h"

namespace Velmora {

namespace {
const DealCardPowerRow kRows[] = {
    {52, MakeDealCardPower<DealCardPower52>},   {53, MakeDealCardPower<DealCardPower53>},
    {54, MakeDealCardPower<DealCardPower54>},   {55, MakeDealCardPower<DealCardPower55>},
    {56, MakeDealCardPower<DealCardPower56>},   {57, MakeDealCardPower<DealCardPower57>},
    {58, MakeDealCardPower<DealCardPower58>},   {60, MakeDealCardPower<DealCardPower60>},
    {61, MakeDealCardPower<DealCardPower61>},   {62, MakeDealCardPower<DealCardPower62>},
    {63, MakeDealCardPower<DealCardPower63>},   {64, MakeDealCardPower<DealCardPower64>},
    {65, MakeDealCardPower<DealCardPower65>},   {66, MakeDealCardPower<DealCardPower66>},
    {68, MakeDealCardPower<DealCardPower68>},   {69, MakeDealCardPower<DealCardPower69>},
    {70, MakeDealCardPower<DealCardPower70>},   {71, MakeDealCardPower<DealCardPower71>},
    {72, MakeDealCardPower<DealCardPower72>},   {73, MakeDealCardPower<DealCardPower73>},
    {101, MakeDealCardPower<DealCardPower101>}, {102, MakeDealCardPower<DealCardPower102>},
    {103, MakeDealCardPower<DealCardPower103>}, {104, MakeDealCardPower<DealCardPower104>},
    {105, MakeDealCardPower<DealCardPower105>}, {106, MakeDealCardPower<DealCardPower106>},
    {107, MakeDealCardPower<DealCardPower107>}, {108, MakeDealCardPower<DealCardPower108>},
    {109, MakeDealCardPower<DealCardPower109>}, {110, MakeDealCardPower<DealCardPower110>},
    {111, MakeDealCardPower<DealCardPower111>}, {112, MakeDealCardPower<DealCardPower112>},
    {113, MakeDealCardPower<DealCardPower113>}, {114, MakeDealCardPower<DealCardPower114>},
    {115, MakeDealCardPower<DealCardPower115>}, {116, MakeDealCardPower<DealCardPower116>},
    {117, MakeDealCardPower<DealCardPower117>}, {118, MakeDealCardPower<DealCardPower118>},
    {119, MakeDealCardPower<DealCardPower119>},
};
}  // namespace

DealCardPowerRows DealCardPowerRowsHigh() { return {kRows, static_cast<int>(std::size(kRows))}; }

}  // namespace Velmora
