#pragma once
// Counts from card rows that drive a loop (cards drawn, copied, played) stay within one bound, so a
// careless row can neither allocate for billions of cards nor loop for hours.

namespace Velmora {

inline constexpr int kMaxEffectRepeats = 100;

// `count` clamped to [.., kMaxEffectRepeats]; the first clamp of one effect on one card is logged.
int BoundRepeats(int count, int effect, int cardTid);

}  // namespace Velmora
