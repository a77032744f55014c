#pragma once
// The run values the player's side reads at the moment of use: rune words, map affixes, peak blessings.
#include <vector>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"

namespace Velmora::LeftRun {

// A rune word's value 1 as a float, truncated (n), and its integer value 2.
[[gnu::always_inline]] inline float V(int word) { return BattleHooksInline().getRuneWordValue1(word); }
[[gnu::always_inline]] inline int N(int word) { return static_cast<int>(V(word)); }
inline int V2(int word) { return BattleHooksInline().getRuneWordValue2(word); }
inline int Bless(int id) { return static_cast<int>(BattleHooksInline().getPeakBlessValue(id)); }
inline float Affix(int type) { return BattleHooksInline().GetMapAffixValue(type); }
// The affix value first; the blessing's only when the affix reads 0.
inline int AffixOrBless(int affix, int bless) {
    const int v = static_cast<int>(Affix(affix));
    return v != 0 ? v : Bless(bless);
}
inline bool RunIsMp() { return BattleHooksInline().RunIsMpFaction(); }

// The living enemy sides as they stand now, in list order.
inline std::vector<BattleActorCtr*> Enemies() {
    std::vector<BattleActorCtr*> out;
    for (const SideRef& r : DreamBattleMng::Instance().Right())
        if (BattleActorCtr* e = r.get(); e && !e->IsEnded()) out.push_back(e);
    return out;
}

}  // namespace Velmora::LeftRun
