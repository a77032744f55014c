// The player's side builds its suits with the suit objects.
#include <memory>

#include "battle/BattleSuitEffectCtr.h"
#include "battle/LeftBAC.h"

namespace Velmora {

void InstallSuitRules() {
    // A suit id without a template row builds nothing.
    LeftBAC::MakeSuit = [](int suitId, bool isLeft, int heroIndex) -> std::shared_ptr<BattleSuitEffectCtr> {
        auto suit = std::make_shared<BattleSuitEffectCtr>(suitId, isLeft, heroIndex);
        return suit->IsValid() ? suit : nullptr;
    };
    LeftBAC::SuitTrigger = [](BattleSuitEffectCtr& suit, eTimingType timing, eActorType source, const HookPayload& info,
                              TriggerInfoList* infos) { suit.Trigger(timing, source, info, infos); };
    LeftBAC::SuitDesc = [](BattleSuitEffectCtr& suit) { return suit.GetSuitDesc(); };
}

int LeftBAC::suit62Deal(int _Lan) { return BattleSuitEffectCtr::suit62Deal(true, _Lan); }

}  // namespace Velmora
