// Card effects 52 and above.
#include "battle/effects/DealCardPower.h"
#include "battle/effects/DealCardPowers101to119.h"
#include "battle/effects/DealCardPowers52to73.h"

namespace Velmora {

namespace {
// Each row pairs a power class with its effect number. The number is typed by hand next to the
// class, so change both together when a row is added or moved. The numbers rise but have gaps: 59,
// 67 and 74 to 100 have no row here, so a row's position can't be worked out from its number.
// Effect 60, for example, sits at index 7, not 8.
const DealCardPowerRow kRows[] = {
    DealCardPowerRowOf<DealCardPower52>(52),   DealCardPowerRowOf<DealCardPower53>(53),
    DealCardPowerRowOf<DealCardPower54>(54),   DealCardPowerRowOf<DealCardPower55>(55),
    DealCardPowerRowOf<DealCardPower56>(56),   DealCardPowerRowOf<DealCardPower57>(57),
    DealCardPowerRowOf<DealCardPower58>(58),   DealCardPowerRowOf<DealCardPower60>(60),
    DealCardPowerRowOf<DealCardPower61>(61),   DealCardPowerRowOf<DealCardPower62>(62),
    DealCardPowerRowOf<DealCardPower63>(63),   DealCardPowerRowOf<DealCardPower64>(64),
    DealCardPowerRowOf<DealCardPower65>(65),   DealCardPowerRowOf<DealCardPower66>(66),
    DealCardPowerRowOf<DealCardPower68>(68),   DealCardPowerRowOf<DealCardPower69>(69),
    DealCardPowerRowOf<DealCardPower70>(70),   DealCardPowerRowOf<DealCardPower71>(71),
    DealCardPowerRowOf<DealCardPower72>(72),   DealCardPowerRowOf<DealCardPower73>(73),
    DealCardPowerRowOf<DealCardPower101>(101), DealCardPowerRowOf<DealCardPower102>(102),
    DealCardPowerRowOf<DealCardPower103>(103), DealCardPowerRowOf<DealCardPower104>(104),
    DealCardPowerRowOf<DealCardPower105>(105), DealCardPowerRowOf<DealCardPower106>(106),
    DealCardPowerRowOf<DealCardPower107>(107), DealCardPowerRowOf<DealCardPower108>(108),
    DealCardPowerRowOf<DealCardPower109>(109), DealCardPowerRowOf<DealCardPower110>(110),
    DealCardPowerRowOf<DealCardPower111>(111), DealCardPowerRowOf<DealCardPower112>(112),
    DealCardPowerRowOf<DealCardPower113>(113), DealCardPowerRowOf<DealCardPower114>(114),
    DealCardPowerRowOf<DealCardPower115>(115), DealCardPowerRowOf<DealCardPower116>(116),
    DealCardPowerRowOf<DealCardPower117>(117), DealCardPowerRowOf<DealCardPower118>(118),
    DealCardPowerRowOf<DealCardPower119>(119),
};
}  // namespace

// Hands out the table with its length, which std::size takes from the array itself, so a new row
// is counted without editing this line. kRows has static storage, so its address stays valid until
// the program ends.
DealCardPowerRows DealCardPowerRowsHigh() { return {kRows, static_cast<int>(std::size(kRows))}; }

}  // namespace Velmora
