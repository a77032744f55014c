// Card effects 52 and above.
#include "battle/effects/DealCardPower.h"

namespace Velmora {

DealCardPowerRows DealCardPowerRowsHigh() { return {nullptr, 0}; }

}  // namespace Velmora
