/*
 * Resolves a list of effect records on one side, in list order, by looking up the handler for each
 * record's effect type. The handlers share one result model, so what an earlier effect leaves
 * there can be read by a later one.
 */
#include <memory>

#include "battle/DreamBattleMng.h"
#include "battle/effects/DealCardPower.h"
#include "battle/effects/EffectQueries.h"
#include "cards/DealPowerResultModel.h"

namespace Velmora {

void IEffectBattleFlow::PlaySpecialBattleEffects(bool isLeft, const BattleEffectList& effects, TriggerInfoList* infos) {
    BattleActorCtr* side = DreamBattleMng::Instance().GetActorCtr(isLeft);
    if (!side) return;
    DealPowerResultModel result(side);
    // Set before the loop, so the first handler finds it too.
    result.SetExtraInfo("canDodge", true);
    // The chain stays the caller's: the result only refers to it.
    if (infos) result.triggers = std::shared_ptr<TriggerInfoList>(std::shared_ptr<void>(), infos);
    for (const auto& rec : effects) {
        // An empty record or a type without a handler is passed over, and the rest still run.
        if (!rec) continue;
        auto deal = DealCardPowerFactroy::GetDeal(rec->EffectType);
        if (deal) deal->Deal(side, rec.get(), &result);
    }
}

}  // namespace Velmora
