// Card effects 0 to 51.
#include "battle/effects/DealCardPower.h"
#include "battle/effects/DealCardPowers0to15.h"
#include "battle/effects/DealCardPowers21to29.h"
#include "battle/effects/DealCardPowers30to51.h"

namespace Velmora {

namespace {
// Short local name for DealCardPowerRowOf that passes the class and number through unchanged,
// which keeps the table at four rows to a line.
template <class C>
constexpr DealCardPowerRow Row(int n) {
    return DealCardPowerRowOf<C>(n);
}
// Rows run from 1 to 15 and then from 21 to 51; 16 to 20 have no row, so effect 21 sits at index
// 15. The unnamed namespace keeps this kRows apart from the table of the same name for the higher
// effects.
const DealCardPowerRow kRows[] = {
    Row<DealCardPower1>(1),   Row<DealCardPower2>(2),   Row<DealCardPower3>(3),   Row<DealCardPower4>(4),
    Row<DealCardPower5>(5),   Row<DealCardPower6>(6),   Row<DealCardPower7>(7),   Row<DealCardPower8>(8),
    Row<DealCardPower9>(9),   Row<DealCardPower10>(10), Row<DealCardPower11>(11), Row<DealCardPower12>(12),
    Row<DealCardPower13>(13), Row<DealCardPower14>(14), Row<DealCardPower15>(15), Row<DealCardPower21>(21),
    Row<DealCardPower22>(22), Row<DealCardPower23>(23), Row<DealCardPower24>(24), Row<DealCardPower25>(25),
    Row<DealCardPower26>(26), Row<DealCardPower27>(27), Row<DealCardPower28>(28), Row<DealCardPower29>(29),
    Row<DealCardPower30>(30), Row<DealCardPower31>(31), Row<DealCardPower32>(32), Row<DealCardPower33>(33),
    Row<DealCardPower34>(34), Row<DealCardPower35>(35), Row<DealCardPower36>(36), Row<DealCardPower37>(37),
    Row<DealCardPower38>(38), Row<DealCardPower39>(39), Row<DealCardPower40>(40), Row<DealCardPower41>(41),
    Row<DealCardPower42>(42), Row<DealCardPower43>(43), Row<DealCardPower44>(44), Row<DealCardPower45>(45),
    Row<DealCardPower46>(46), Row<DealCardPower47>(47), Row<DealCardPower48>(48), Row<DealCardPower49>(49),
    Row<DealCardPower50>(50), Row<DealCardPower51>(51),
};
}  // namespace

// The length follows the array: 15 rows plus 31 give 46.
DealCardPowerRows DealCardPowerRowsLow() { return {kRows, static_cast<int>(std::size(kRows))}; }

}  // namespace Velmora
