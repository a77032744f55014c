/*
 * Connects the card and text code to the effect objects, so that those callers need not know the
 * effect classes. InstallEffectHooks fills the shared hook table with captureless lambdas and
 * hands the text layer a BattleTextServices. Most answers come from an effect object fetched by
 * number, given its card, power and side through Init, and then asked for a value.
 */
#include "battle/effects/EffectHooks.h"

#include "battle/BattleActorCtr.h"
#include "battle/effects/DealCardPower.h"
#include "battle/effects/DealCardPowers0to15.h"
#include "battle/effects/DealCardPowers30to51.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "player/CardServices.h"
#include "player/JsonCardModel.h"
#include "text/QLangeage.h"

namespace Velmora {

eExtraHpType BattleTextServices::GetExtraHpType(const BattleActorCtr* side) const {
    return side ? side->GetExtraHpType() : eExtraHpType::None;
}

std::string BattleTextServices::GetRealInfo(eCardSpecialPower power) const {
    // The object gets no Init here, so KeywordRealInfo has to answer without a card, power or
    // side. A number with no effect object gives an empty text.
    auto deal = DealCardPowerFactroy::GetDeal(static_cast<int>(power));
    return deal ? deal->KeywordRealInfo() : std::string();
}

std::string BattleTextServices::GePowerValue(int cardId, int powerId, const BattleActorCtr* side) const {
    // Only read: the side's numbers are not changed by a preparation.
    return DealCardPowerFactroy::GePowerValue(cardId, powerId, const_cast<BattleActorCtr*>(side));
}

void InstallEffectHooks() {
    // Must stay a reference: the assignments below have to reach the shared table, not a local
    // copy.
    auto& hooks = CardHooks();
    // The effect objects only read the card they are prepared with.
    hooks.EffectCost = [](int effectType, const JsonCardModel& card, const BattleEffectModel& power, BattleActorCtr* side) {
        auto* c = const_cast<JsonCardModel*>(&card);
        // Effect 34 charges a share of the side's current GetLan, rounded up: a base of 0.5 with 3
        // gives 1.5, so 2. Without a side the cost is 0.
        if (effectType == 34) {
            DealCardPower34 e;
            e.Init(c, &power, side);
            return side ? CeilToInt(e.GetBaseNumFloat() * static_cast<float>(side->GetLan())) : 0;
        }
        auto deal = DealCardPowerFactroy::GetDeal(effectType);
        if (!deal) return 0;
        deal->Init(c, &power, side);
        return deal->GetNumInt();
    };
    hooks.PowerBadges = [](const JsonCardModel& card, const BattleEffectModel& power, BattleActorCtr* side,
                           DealPowerResultModel* result) -> std::optional<std::array<std::vector<int>, 5>> {
        auto deal = DealCardPowerFactroy::GetDeal(power.EffectType);
        // An unknown effect yields nullopt, which callers can tell apart from five empty lists.
        if (!deal) return std::nullopt;
        deal->Init(const_cast<JsonCardModel*>(&card), &power, side);
        deal->SetReturnResoultModel(result);
        std::array<std::vector<int>, 5> lists;
        // Kinds 1 to 5 fill slots 0 to 4, so kind 3 lands in lists[2].
        for (int k = 1; k <= 5; ++k) lists[static_cast<size_t>(k - 1)] = deal->GetLeftValueInfo(static_cast<eCardRightType>(k));
        return lists;
    };
    hooks.CardDescLines = [](JsonCardModel& card, BattleActorCtr* side, BattleZhenFaCtr* formation) {
        return DealCardPowerFactroy::GetDescInfo(&card, side, formation);
    };
    hooks.CardExplainLines = [](JsonCardModel& card, BattleActorCtr* side) {
        return DealCardPowerFactroy::GetExplainInfo(&card, side);
    };
    QLangeage::SetServices(std::make_shared<BattleTextServices>());
}

}  // namespace Velmora
