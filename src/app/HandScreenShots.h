#pragma once
// The hand's rows of the screens table, on the sample battle of the battle panel's rows: the fan at
// rest, a card being dragged up out of the fan, a selection mode with one card picked into its bar, the
// formation strip holding a card, and the preview of a pressed card.
#include <functional>

namespace Velmora {

std::function<bool()> HandAtRest();
std::function<bool()> HandDragging();
std::function<bool()> HandSelecting();
std::function<bool()> HandFormationStrip();
std::function<bool()> HandPreview();

}  // namespace Velmora
