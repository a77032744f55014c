#include "battle/effects/EffectQueries.h"
#include "templates/TplBuff.h"

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/BattleSuitEffectCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/DreamBattleMng.h"
#include "cards/DealPowerResultModel.h"
#include "battle/LeftBAC.h"
#include "battle/RightBAC.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/effects/DealCardPowers101to119.h"
#include "battle/effects/DealCardPowers30to51.h"
#include "cards/DealPowerResultModel.h"
#include "player/JsonCardModel.h"
#include "templates/TplCard.h"
#include "templates/TplRowMemo.h"
#include "templates/TplTool.h"
#include <optional>
#include "core/Hooks.h"

namespace Velmora {

namespace {
std::shared_ptr<IEffectBattleFlow>& FlowSlot() {
    static std::shared_ptr<IEffectBattleFlow> flow = std::make_shared<IEffectBattleFlow>();
    return flow;
}

// Whether a played id has a card row, remembered until the registry changes. The holder a lookup finds
// keeps the entry it made for an id for good (hits and misses alike), a row's class never changes, and
// every change of the registered holders bumps TplRegistryGeneration(). So a remembered answer is the
// lookup's answer, without reading the row (for a count of a round's plays that read was a cache miss per
// id). Nor does it skip a raise: an id is noted only after the holder was found in this generation, and
// the holder is gone only after a bump. One slot per low bits of the id; a slot holds the last id noted.
struct PlayedIdSlot {
    int id = 0;
    int state = 0;  // 0 empty, 1 no row, 2 a row
};
class PlayedIdRows {
public:
    // Whether the remembered answers are this registry generation's; asked once for a walk.
    static bool Current() { return generation_ == TplRegistryGeneration(); }
    // 1 with a row, 0 without, -1 when not known; only while Current().
    static int Known(int id) {
        const Slot& s = slots_[static_cast<unsigned>(id) % kSlots];
        return s.id == id ? s.state - 1 : -1;
    }
    static void Note(int id, bool withRow) {
        if (!Current()) {
            for (Slot& s : slots_) s = Slot{};
            generation_ = TplRegistryGeneration();
        }
        slots_[static_cast<unsigned>(id) % kSlots] = Slot{id, withRow ? 2 : 1};
    }

private:
    using Slot = PlayedIdSlot;
    static constexpr unsigned kSlots = 256;
    static inline uint64_t generation_ = 0;  // the registry's count starts at 1
    static inline Slot slots_[kSlots] = {};
};

// The lookup of TplCard::GetTplPtr (raising where it raises), remembered.
[[gnu::noinline]] int AskPlayedIdRow(int id) {
    const TplCard* tpl = TplRowAs<TplCard>(TplTool::Instance().GetTplList(eTplType::CardInfo)->DataPtr(id));
    PlayedIdRows::Note(id, tpl != nullptr);
    return tpl ? 1 : 0;
}

// The all-type plays and the chain ahead of the current card.
template <class Match>
int CountOtherPlays(BattleActorCtr& side, ePowerArea area, Match& match) {
    int n = static_cast<int>(side.PlayCards(area, true).size());
    const auto& chain = side.oneCardPlayLink;
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        if (chain[i] && match(chain[i]))
            ++n;
    return n;
}

template <class Match>
int CountPlays(BattleActorCtr& side, ePowerArea area, bool normalListCounts, Match match) {
    int n = 0;
    if (normalListCounts)
        for (int id : side.PlayCards(area, false))
            if (match(id)) ++n;
    return n + CountOtherPlays(side, area, match);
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

float IEffectBattleFlow::DamageScale(JsonCardModel& card, BattleActorCtr& side) const {
    return DealCardPower114::DamageScale(&card, &side);
}

// The side classes answer for themselves; a side of another class has nothing to do.
void IEffectBattleFlow::SelfTriggerFengKuang(BattleActorCtr& left, TriggerInfoList* triggers) {
    if (auto* l = dynamic_cast<LeftBAC*>(&left)) l->SelfTriggerFengKuang(triggers);
}
void IEffectBattleFlow::SelfTriggerGiveOther(BattleActorCtr& user, JsonCardModel* card, int buffType,
                                             std::vector<TriggerInfo>* triggers) {
    auto* l = dynamic_cast<LeftBAC*>(&user);
    if (!l) return;
    if (buffType == TplBuff::fireType) l->SelfTriggerGiveOtherFire(card, triggers);
    else if (buffType == TplBuff::iceType) l->SelfTriggerGiveOtherIce(card, triggers);
}
void IEffectBattleFlow::RealChangeState(BattleActorCtr& enemy) {
    if (auto* r = dynamic_cast<RightBAC*>(&enemy)) r->RealChangeState();
}
void IEffectBattleFlow::CopyBoss(BattleActorCtr& boss) {
    if (auto* r = dynamic_cast<RightBAC*>(&boss)) r->CopyBoss();
}
void IEffectBattleFlow::SetChangingTrigger(BattleActorCtr& enemy) {
    if (auto* r = dynamic_cast<RightBAC*>(&enemy)) r->SetNpcState(RightBAC::eNpcState::ChangingTrigger);
}
int IEffectBattleFlow::EntourageIndex(BattleActorCtr& boss) const {
    const auto* r = dynamic_cast<const RightBAC*>(&boss);
    return r ? r->EntourageIndex() : 0;
}
void IEffectBattleFlow::ZhaoHuanEntourage(BattleActorCtr& boss) {
    if (auto* r = dynamic_cast<RightBAC*>(&boss)) r->ZhaoHuanEntourage();
}
int IEffectBattleFlow::ConquestTypeId() const {
    const auto& f = BattleHooks().ConquestTypeId;
    return f ? f() : 0;
}
int IEffectBattleFlow::ConquestMaxLevel() const {
    const auto& f = BattleHooks().ConquestMaxLv;
    return f ? f() : 0;
}

bool IEffectBattleFlow::HaveDouble(JsonCardModel& card, BattleActorCtr& side) const {
    return DealCardPower42::HaveDouble(&card, &side);
}

void IEffectBattleFlow::PlayCardFree(BattleActorCtr& side, std::shared_ptr<JsonCardModel> card) {
    if (!card) return;
    if (BattleActorCtr::PlayCardOnDataHook) {
        BattleActorCtr::PlayCardOnDataHook(side, card, 1);
        return;
    }
    card->isPlaying = true;
    side.PlayCard(card, 1, nullptr);
}

void IEffectBattleFlow::SetExtraRound() { DreamBattleMng::Instance().isExtraRound = true; }

void IEffectBattleFlow::CardJinHua(BattleActorCtr& side, JsonCardModel& card) {
    BattleSuitEffectCtr::CardJinHua(&side, &card, true);
}

void IEffectBattleFlow::ClearBuffInfo(BattleActorCtr& side) { side.ClearBuffInfo(); }

void IEffectBattleFlow::DealDrugBuff(BattleActorCtr& side, int count, DealPowerResultModel* result) {
    side.DealDrugBuff(count, result);
}

void IEffectBattleFlow::OpTriggerCount(BattleActorCtr& side, int key, int count, bool set) {
    side.OpTriggerCount(key, count, set);
}

void IEffectBattleFlow::ActorUseLan(BattleActorCtr& side, int cost, bool reset) { side.ActorUseLan(cost, reset); }

void IEffectBattleFlow::PetAddRound(BattleActorCtr& side, int count) { side.PetAddRound(count); }

void IEffectBattleFlow::RangeKillPet(BattleActorCtr& side) { side.RangeKillPet(); }

void IEffectBattleFlow::RangeKillZhenFa(BattleActorCtr& side) { side.RangeKillZhenFa(); }

std::vector<std::shared_ptr<BattleZhenFaCtr>> IEffectBattleFlow::GetZhenFa(BattleActorCtr& side) { return side.GetZhenFa(); }

void IEffectBattleFlow::ZhenFaCutNum(BattleZhenFaCtr& formation) { formation.CutNum(); }

void IEffectBattleFlow::CopyAllZhenFa(BattleActorCtr& side) { side.CopyAllZhenFa(); }

void IEffectBattleFlow::RangeCopyZhenFa(BattleActorCtr& side, int count) { side.RangeCopyZhenFa(count); }

void IEffectBattleFlow::ExecuteZhenFa(BattleActorCtr& side, BattleZhenFaCtr& formation) {
    (void)side;
    formation.Execute();
}

void SetEffectBattleFlow(std::shared_ptr<IEffectBattleFlow> flow) {
    FlowSlot() = flow ? std::move(flow) : std::make_shared<IEffectBattleFlow>();
}
IEffectBattleFlow& EffectBattleFlow() { return *FlowSlot(); }
namespace {
const Hooks::Slot kEffectFlowHook{"EffectBattleFlow", "battle", "battle",
                                  [] { return Hooks::IsA<IEffectBattleFlow>(EffectBattleFlow()); },
                                  [] { SetEffectBattleFlow(nullptr); }};
}  // namespace

namespace EffectQueries {

int GetPlayCountByType(BattleActorCtr& side, ePowerArea area, int type) {
    struct M {
        int type;
        ITplList* rows = nullptr;
        int last = 0;
        bool lastBelongs = false;
        bool operator()(int id) {
            if (!rows) rows = TplTool::Instance().GetTplList(eTplType::CardInfo).get();
            else if (id == last) return lastBelongs;
            const TplCard* tpl = TplRowAs<TplCard>(rows->DataPtr(id));
            last = id;
            lastBelongs = tpl && tpl->IsBelongType(type);
            return lastBelongs;
        }
        bool operator()(const CardPtr& c) const { return c->IsBelongType(type); }
    };
    if (type == 0) {
        // Every row belongs to type 0: a played id counts when it has a card row. The rows are asked in
        // list order, as the walk below asks them, and before the chain is asked.
        int n = 0;
        const bool current = PlayedIdRows::Current();
        for (int id : side.PlayCards(area, false)) {
            const int known = current ? PlayedIdRows::Known(id) : -1;
            n += known >= 0 ? known : AskPlayedIdRow(id);
        }
        const auto any = [](const CardPtr& c) { return c->IsBelongType(0); };
        return n + CountOtherPlays(side, area, any);
    }
    const bool listCounts = !side.HaveSpecialEffect(eBattleSpecialType::IsRemoveType);
    // A played id is looked up as TplCard::GetTplPtr does, with the holder found at the first id (every
    // lookup would find the same one, or raise there), and an id equal to the one before it given the same
    // answer: nothing changes the rows during the walk.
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

CardPtr FindSideCard(BattleActorCtr& side, const JsonCardModel* card) {
    if (!card) return nullptr;
    for (const auto& c : side.oneCardPlayLink)
        if (c.get() == card) return c;
    for (const auto& c : side.GetListHand())
        if (c.get() == card) return c;
    for (auto pile : {eCardPoolType::Giveup, eCardPoolType::Pool})
        for (const auto& c : side.GetPoolCard(pile))
            if (c.get() == card) return c;
    return nullptr;
}

// Present summons only: a summon that left keeps its key with an empty slot.
int GetPetCount(const BattleActorCtr& side) { return side.GetPetCount(); }

int GetZhenFaCount(const BattleActorCtr& side) { return side.GetZhenFaCount(); }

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
    // The run's two answers are plain reads of its state, so the side's own terms of the rule are tested
    // first: most hits (the player's, the self hits, the other enemies') never need to ask the run.
    const bool npcHit = !isSelf && !side.IsUser() && side.Model() && side.Model()->npcType == 100;
    const auto& hooks = BattleHooks();
    const bool mapRule = npcHit && ((hooks.HaveMapAffixValue && hooks.HaveMapAffixValue(8)) ||
                                    (hooks.havePeakBless && hooks.havePeakBless(1009)));
    eHurtType kind = eHurtType::None;
    if (mapRule || (!isSelf && side.HaveSpecialEffect(eBattleSpecialType::PtrHurt))) kind = eHurtType::Ptr;
    if (chaos != eHurtType::None) kind = chaos;
    const eHurtType buff = side.TriggerCtr() ? side.TriggerCtr()->GetHurtChangeBuff(calcul) : eHurtType::None;
    return buff != eHurtType::None ? buff : kind;
}

}  // namespace Velmora::EffectQueries
