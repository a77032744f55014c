/*
 * Caps loop counts that come from card data and warns once for each pair of effect and card.
 */
#include "battle/effects/RepeatBound.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace Velmora {

int BoundRepeats(int count, int effect, int cardTid) {
    if (count <= kMaxEffectRepeats) return count;
    static std::mutex mutex;
    static std::set<std::pair<int, int>> logged;
    std::lock_guard lock(mutex);
    // insert reports true only for a new pair; at 10000 pairs the set stops growing and further
    // clamps go unlogged.
    if (logged.size() < 10000 && logged.insert({effect, cardTid}).second)
        Engine::Log::Warning("battle: effect " + std::to_string(effect) + " of card " + std::to_string(cardTid) +
                             " repeats " + std::to_string(count) + " times; bounded to " +
                             std::to_string(kMaxEffectRepeats));
    return kMaxEffectRepeats;
}

}  // namespace Velmora
