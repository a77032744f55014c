// Card effects 0 to 51.
#include "battle/effects/DealCardPower.h"

namespace Velmora {

DealCardPowerRows DealCardPowerRowsLow() { return {nullptr, 0}; }

}  // namespace Velmora
