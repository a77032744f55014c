// What card effects, value rules and suits do to a side's buffs, formations and summons, through the
// side (which applies its own refusals and hooks first), and the side's counters of fired conditions,
// effects and rune words.
#include <algorithm>
#include <string>

#include "battle/BattleActorCtr.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/effects/EffectQueries.h"
#include "core/QApp.h"
#include "engine/Log.h"
#include "player/JsonCardModel.h"
#include "templates/TplBuff.h"
#include "templates/TplCardFormation.h"
#include "templates/TplTool.h"

namespace Velmora {

namespace {
// The run-wide entries of the player's strip (eDreamBuffType).
constexpr int kDreamFoodZero = 1, kDreamAffix = 2, kDreamHuaShan = 3, kDreamDaMo = 4, kDreamBingHuoDao = 5, kDreamZhuLin = 6;

// Tells whether the side is immune to this buff: NoFire turns away fire and NoIce turns away ice,
// while other types pass. AddBuff and CopyBuff both ask before any hook runs, so a refused buff
// leaves no trace.
bool Refused(const BattleActorCtr& side, const Buff& buff) {
    const int type = buff.GetBuffType();
    return (type == TplBuff::fireType && side.HaveSpecialEffect(eBattleSpecialType::NoFire)) ||
           (type == TplBuff::iceType && side.HaveSpecialEffect(eBattleSpecialType::NoIce));
}

// Shared by both OpTriggerCount overloads. A missing key starts at 0, so adding 2 to an unknown
// key stores 2, adding 2 again stores 4, and setting 1 then replaces that with 1.
void Op(std::map<int, int>& dic, int key, int count, bool set) {
    int& v = dic[key];
    v = set ? count : v + count;
}
}  // namespace

// ---- buffs ----

void BattleActorCtr::AddBuff(const BuffPtr& _Buff, TriggerInfoList* _Infos) {
    // A fake-dead side takes no new buffs by this path; CopyBuff leaves that test out.
    if (!_Buff || isFakeDead || Refused(*this, *_Buff)) return;
    // The argument is a reference and may refer to a pointer that the hooks below reset, so a copy
    // is held for the whole call.
    const BuffPtr buff = _Buff;
    // The order matters: ExtraDelBuff runs before the holder takes the buff, and ExtraAddBuff
    // after it, so the second one works on a side that already holds the buff.
    ExtraDelBuff(buff.get(), _Infos);
    if (triggerCtr) triggerCtr->AddBuff(buff, _Infos, true);
    ExtraAddBuff(buff.get(), _Infos);
    if (buff->IsDebuff()) {
        // Stored before the trigger fires, so whatever answers GetDeBuff can read which debuff has
        // just arrived.
        addNewDeBuff = buff;
        Trigger(eTimingType::GetDeBuff, eActorType::Self, HookPayload(1), true, _Infos, nullptr, true);
    }
}

void BattleActorCtr::CopyBuff(const BuffPtr& _Buff, TriggerInfoList* _Infos) {
    // A copy reaches a fake-dead side too, quietly.
    if (!_Buff || Refused(*this, *_Buff)) return;
    const BuffPtr buff = _Buff;
    ExtraDelBuff(buff.get(), _Infos);
    // The last argument is false where AddBuff passes true, and no GetDeBuff trigger follows, so
    // effects that answer a new debuff are not set off by a copy.
    if (triggerCtr) triggerCtr->AddBuff(buff, _Infos, false);
    ExtraAddBuff(buff.get(), _Infos);
}

// A type without a template adds nothing.
void BattleActorCtr::AddOneBuffByType(int buffType, int num) {
    if (const auto tpl = TplBuff::GetTplByType(buffType)) AddOneBuffById(tpl->id, num);
}

void BattleActorCtr::DealDrugBuff(int count, DealPowerResultModel* result) {
    // Asked on every play: the held list is gathered only when a live poison is there (the same test as
    // the gathering's), as most sides hold none.
    if (!IsHaveBuff(TplBuff::drugType)) return;
    for (const BuffPtr& b : GetBuffs(TplBuff::drugType))
        if (auto* poison = dynamic_cast<Buff9*>(b.get())) poison->DelBuff(count, result);
}

eHurtType BattleActorCtr::GetHurtChange(bool isSelf, bool calcul, eHurtType chaos) const {
    return EffectQueries::GetHurtChange(*this, isSelf, calcul, chaos);
}

// Builds the list for the buff strip: the player's run-wide entries come first, then the buffs the
// side holds, and finally those that should not be shown are dropped. The other side gets only its
// own buffs.
std::vector<BuffPtr> BattleActorCtr::GetBuffAddSpecial(bool withAffix) const {
    std::vector<BuffPtr> out;
    const auto& hooks = BattleHooks();
    // A missing hook or a null result adds no entry, so the list never gains a null pointer here.
    auto dream = [&out, &hooks](int kind) {
        if (!hooks.MakeDreamBuff) return;
        if (BuffPtr b = hooks.MakeDreamBuff(kind)) out.push_back(std::move(b));
    };
    if (IsUser()) {
        if (withAffix && hooks.HaveMapAffix && hooks.HaveMapAffix()) dream(kDreamAffix);
        // With no IsChallengeEvent hook the battle counts as an ordinary one. In a challenge event
        // both the dream entry and the food entry are left out, but the affix entry above is not.
        if (!(hooks.IsChallengeEvent && hooks.IsChallengeEvent(0))) {
            switch (hooks.GetDreamId ? hooks.GetDreamId() : 0) {
                case 2: dream(kDreamHuaShan); break;
                case 3: dream(kDreamDaMo); break;
                // This dream shows its entry only from the first stack on: at 0 stacks, or without
                // the stack hook, nothing is added.
                case 5:
                    if (hooks.GetExtraBuffStack && hooks.GetExtraBuffStack() >= 1) dream(kDreamBingHuoDao);
                    break;
                case 6: dream(kDreamZhuLin); break;
                default: break;
            }
            if (hooks.GetFoodState && hooks.GetFoodState() != 0) dream(kDreamFoodZero);
        }
    }
    for (BuffPtr& b : GetBuffs(-1)) out.push_back(std::move(b));
    // Walked from the back, so an erase shifts only entries already tested. In a list of three,
    // erasing index 1 moves the old index 2 down, and the walk goes on with index 0. Entries that
    // are not a BuffModel stay.
    for (size_t i = out.size(); i-- > 0;) {
        auto* shown = dynamic_cast<BuffModel*>(out[i].get());
        if (shown && !shown->IsShowBuffUIAndEffect()) out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

void BattleActorCtr::ClearBuffInfo() { ClearTypeBuff(100002); }

void BattleActorCtr::ClearTypeBuff(int type) {
    if (triggerCtr) triggerCtr->ClearTypeBuff(type);
}

// False both when the side has no holder and when the holder reports no removal.
bool BattleActorCtr::RemoveBuffByType(int type, int stacks) { return triggerCtr && triggerCtr->RemoveBuff(type, stacks); }

bool BattleActorCtr::haveBuffOrDebuff(bool debuff) const { return triggerCtr && triggerCtr->haveBuffOrDebuff(debuff); }

void BattleActorCtr::PlayBuffEffect(bool debuff) { BattleView().PlayBuff(*this, debuff ? eBuffType::jianyi : eBuffType::zengyi); }

// ---- formations, summons, counter cards ----

std::vector<IOtherCard*> BattleActorCtr::GetTriggerIds() const {
    return triggerCtr ? triggerCtr->GetTriggerIds() : std::vector<IOtherCard*>{};
}

int BattleActorCtr::GetZhenFaCount() const {
    return triggerCtr ? static_cast<int>(triggerCtr->GetAllZhenFa().size()) : 0;
}

std::vector<std::shared_ptr<BattleZhenFaCtr>> BattleActorCtr::GetZhenFa() const {
    return triggerCtr ? triggerCtr->GetNewAllZhenFa() : std::vector<std::shared_ptr<BattleZhenFaCtr>>{};
}

// Counts only summons present now; keys whose summon has gone are left out by getPetList.
int BattleActorCtr::GetPetCount() const { return triggerCtr ? static_cast<int>(triggerCtr->getPetList().size()) : 0; }

std::vector<int> BattleActorCtr::GetPets() const { return triggerCtr ? triggerCtr->getPetList() : std::vector<int>{}; }

void BattleActorCtr::RemovePet(int index, int id) {
    if (triggerCtr) triggerCtr->RemovePet(index, id);
}

bool BattleActorCtr::RemoveZhenFa(BattleZhenFaCtr* formation) { return triggerCtr && triggerCtr->RemoveZhenFa(formation); }

void BattleActorCtr::AddZhenFa(const CardPtr& card, std::shared_ptr<const TplCardFormation> formation, int num) {
    if (triggerCtr) triggerCtr->AddZhenFa(card, std::move(formation), num);
}

void IMapBattlingUI::ClearGarbage() { QApp::SelfGCCollect(); }

// Lays a formation card's formation on the given side. The count handed to the formation comes
// from GetMax, called with 1 when GetHaveLevel holds and 0 otherwise. A card without formation
// data is logged and changes nothing.
void IMapBattlingUI::OpenZhenFa(const std::shared_ptr<JsonCardModel>& card, BattleActorCtr& side) {
    if (!card) return;
    const auto tpl = TplTool::FindTpl<TplCardFormation>(eTplType::FormationCard, card->Tid);
    if (!tpl) {
        Engine::Log::Error("阵法卡没有阵法数据: " + std::to_string(card->Tid));
        return;
    }
    side.AddZhenFa(card, tpl, tpl->GetMax(card->GetHaveLevel() ? 1 : 0));
}

void BattleActorCtr::RangeCopyZhenFa(int count) {
    if (triggerCtr) triggerCtr->RangeCopyZhenFa(count);
}

void BattleActorCtr::CopyAllZhenFa() {
    if (triggerCtr) triggerCtr->CopyAllZhenFa();
}

void BattleActorCtr::RangeKillPet() {
    if (triggerCtr) triggerCtr->RangeKillPet();
}

void BattleActorCtr::RangeKillZhenFa() {
    if (triggerCtr) triggerCtr->RangeKillZhenFa();
}

void BattleActorCtr::PetAddRound(int count) {
    if (triggerCtr) triggerCtr->PetAddRound(count);
}

// ---- counters ----

void BattleActorCtr::OpTriggerCount(eTriggerCondition condition, int count, bool set) {
    Op(dicTriggerCount, static_cast<int>(condition), count, set);
}

int BattleActorCtr::GetTriggerCount(eTriggerCondition condition) const { return EffectQueries::GetTriggerCount(*this, condition); }

void BattleActorCtr::OpTriggerCount(int effectId, int count, bool set) { Op(dicTriggerEffectCount, effectId, count, set); }

int BattleActorCtr::GetTriggerCount(int effectId) const { return EffectQueries::GetTriggerCount(*this, effectId); }

// A rune word without an entry has no limit yet and may fire. Once it has one, it may fire only
// while the number left is above 0.
bool BattleActorCtr::canTriggerRune(int runeId) const {
    const auto it = dicRuneTriggerCount.find(runeId);
    return it == dicRuneTriggerCount.end() || it->second > 0;
}

void BattleActorCtr::opTriggerRuneCount(int runeId, int count) { dicRuneTriggerCount[runeId] = count; }

// Uses up one firing. The first call stores max and takes one off, so a max of 3 leaves 2; later
// calls ignore max and leave 1, then 0, at which point canTriggerRune refuses.
void BattleActorCtr::setTriggerMaxOrCut(int runeId, int max) {
    const auto it = dicRuneTriggerCount.try_emplace(runeId, max).first;
    --it->second;
}

// Gives one firing back or counts one up: an entry at 0 becomes 1, and a missing entry is created
// at 1.
void BattleActorCtr::setTriggerOrAdd(int runeId) { ++dicRuneTriggerCount[runeId]; }

// Gives 0 for a missing entry as well as for a used-up one; canTriggerRune tells the two apart.
int BattleActorCtr::getTriggerCount(int runeId) const {
    const auto it = dicRuneTriggerCount.find(runeId);
    return it == dicRuneTriggerCount.end() ? 0 : it->second;
}

// Erasing, unlike storing 0, lets the rune word fire again, and the next setTriggerMaxOrCut starts
// from its max anew.
void BattleActorCtr::clearRuneTriggerCount(int runeId) { dicRuneTriggerCount.erase(runeId); }

}  // namespace Velmora
