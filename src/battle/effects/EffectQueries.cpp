#include "battle/effects/EffectQueries.h"

#include <optional>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "cards/DealPowerResultModel.h"
#include "player/JsonCardModel.h"
#include "templates/TplCard.h"

namespace Velmora {

namespace {
std::shared_ptr<IEffectBattleFlow>& FlowSlot() {
    static std::shared_ptr<IEffectBattleFlow> flow = std::make_shared<IEffectBattleFlow>();
    return flow;
}

template <class Match>
int CountPlays(BattleActorCtr& side, ePowerArea area, bool normalListCounts, Match match) {
    int n = 0;
    if (normalListCounts)
        for (int id : side.PlayCards(area, false))
            if (match(id)) ++n;
    n += static_cast<int>(side.PlayCards(area, true).size());
    const auto& chain = side.oneCardPlayLink;
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        if (chain[i] && match(chain[i]))
            ++n;
    return n;
}
}  // namespace

bool IEffectBattleFlow::IsConditionOk(BattleActorCtr& side, JsonCardModel* card, eTriggerCondition condition) const {
    return side.IsConditionOk(card, condition, nullptr);
}

void IEffectBattleFlow::PlayCardOnData(BattleActorCtr& side, std::shared_ptr<JsonCardModel> card,
                                       DealPowerResultModel* result, int use, bool showNow, bool isFree) {
    (void)showNow, (void)isFree;
    if (!card) return;
    std::optional<DealPowerResultModel> own;
    if (!result) {
        own.emplace(&side);
        own->isPlayCard = true;
        result = &*own;
    }
    card->isPlaying = true;
    side.PlayCard(card, use, result);
}

void SetEffectBattleFlow(std::shared_ptr<IEffectBattleFlow> flow) {
    FlowSlot() = flow ? std::move(flow) : std::make_shared<IEffectBattleFlow>();
}
IEffectBattleFlow& EffectBattleFlow() { return *FlowSlot(); }

namespace EffectQueries {

int GetPlayCountByType(BattleActorCtr& side, ePowerArea area, int type) {
    const bool listCounts = type == 0 || !side.HaveSpecialEffect(eBattleSpecialType::IsRemoveType);
    struct M {
        int type;
        bool operator()(int id) const {
            const auto tpl = TplCard::GetTpl(id);
            return tpl && tpl->IsBelongType(type);
        }
        bool operator()(const CardPtr& c) const { return c->IsBelongType(type); }
    };
    return CountPlays(side, area, listCounts, M{type});
}

int GetPlayCountById(BattleActorCtr& side, ePowerArea area, int id) {
    struct M {
        int id;
        bool operator()(int tid) const { return tid == id; }
        bool operator()(const CardPtr& c) const { return c->Tid == id; }
    };
    return CountPlays(side, area, true, M{id});
}

int GetPetCount(const BattleActorCtr& side) {
    // Present summons only: a summon that left keeps its key with an empty slot.
    return side.TriggerCtr() ? static_cast<int>(side.TriggerCtr()->getPetList().size()) : 0;
}

int GetZhenFaCount(const BattleActorCtr& side) {
    return side.TriggerCtr() ? static_cast<int>(side.TriggerCtr()->ListZhenFa().size()) : 0;
}

int GetTriggerCount(const BattleActorCtr& side, eTriggerCondition condition) {
    const auto it = side.dicTriggerCount.find(static_cast<int>(condition));
    return it == side.dicTriggerCount.end() ? 0 : it->second;
}

int GetTriggerCount(const BattleActorCtr& side, int effectKey) {
    const auto it = side.dicTriggerEffectCount.find(effectKey);
    return it == side.dicTriggerEffectCount.end() ? 0 : it->second;
}

}  // namespace EffectQueries
}  // namespace Velmora

namespace Velmora::EffectQueries {

eHurtType GetHurtChange(const BattleActorCtr& side, bool isSelf, bool calcul, eHurtType chaos) {
    const auto& hooks = BattleHooks();
    const bool mapRule = ((hooks.HaveMapAffixValue && hooks.HaveMapAffixValue(8)) || (hooks.havePeakBless && hooks.havePeakBless(1009))) &&
                         !side.IsUser() && side.Model() && side.Model()->npcType == 100 && !isSelf;
    eHurtType kind = eHurtType::None;
    if (mapRule || (!isSelf && side.HaveSpecialEffect(eBattleSpecialType::PtrHurt))) kind = eHurtType::Ptr;
    if (chaos != eHurtType::None) kind = chaos;
    const eHurtType buff = side.TriggerCtr() ? side.TriggerCtr()->GetHurtChangeBuff(calcul) : eHurtType::None;
    return buff != eHurtType::None ? buff : kind;
}

}  // namespace Velmora::EffectQueries
