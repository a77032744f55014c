/*
 * Stores a side's buffs and passes each battle timing on to its buffs, summons, formations and
 * counter cards, in that order. Removal of a buff has two steps: RemoveBuff queues it, which hides
 * it from the live queries, and the outermost BuffTrigger pass later takes it out of the list. Two
 * summaries follow the list and must be kept in step with it: the timings its buffs listen to,
 * which let TriggerInfo skip a pass, and the taunt count, which feeds a total shared by every
 * holder.
 */
#include "battle/BACTriggerCtr.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattlePetCtr.h"
#include "battle/BattleZhenFaCtr.h"
#include "battle/BattleServices.h"
#include "templates/TplBuff.h"

namespace Velmora {

namespace {
// Buffs of this type are found by their own type even when pending or spent. WalkBuffs in the
// header tests the same number as a literal, so the two must change together.
constexpr int kGangTiType = 35;
}  // namespace

// Gives back this holder's share of the static taunt total; otherwise AnyTauntStored would stay
// true after the holder is gone.
BACTriggerCtr::~BACTriggerCtr() { SetTaunts(0); }

// Summons are dropped here without their End being called, unlike in End below. NoteOthers keeps
// the kOthersOpen bit, so a table handed out earlier still gets the full test.
void BACTriggerCtr::Init(bool _IsLeft, BattleActorCtr* _Owner) {
    isLeft = _IsLeft;
    owner_ = _Owner;
    dicPet.Clear();
    listZhenFa.clear();
    dicFanZhi.Clear();
    listBuff.clear();
    SetTaunts(0);
    listRemoveBuff.clear();
    buffListen_ = {};
    buffLock = false;
    NoteOthers();
}

void BACTriggerCtr::End() {
    listZhenFa.clear();
    dicFanZhi.Clear();
    listBuff.clear();
    SetTaunts(0);
    listRemoveBuff.clear();
    buffListen_ = {};
    // Ending a summon may reach back into the table; walk a copy.
    for (const auto& pet : dicPet.Values())
        if (pet) pet->End();
    dicPet.Clear();
    NoteOthers();
}

// Compares by identity, not by type or id: another buff of the same kind is unaffected.
bool BACTriggerCtr::IsPending(const Buff* b) const {
    for (const auto& r : listRemoveBuff)
        if (r.get() == b) return true;
    return false;
}

// Adding a buff can only widen the listening mask, so narrowing it after removals means building
// it again from what is left. Spent buffs still in the list count too.
void BACTriggerCtr::RebuildBuffListen() {
    buffListen_ = {};
    size_t taunts = 0;
    for (const auto& b : listBuff) {
        if (!b) continue;
        buffListen_ |= b->Listens();
        if (b->GetBuffType() == TplBuff::ChaoFengType) ++taunts;
    }
    SetTaunts(taunts);
}

// A pending buff stops being live at once, although it is still in listBuff. The stack test is for
// non-zero, so a negative stack counts as live.
bool BACTriggerCtr::IsLive(const Buff* b) const { return b && !IsPending(b) && b->GetStack(0) != 0; }

// ---- storage ----

void BACTriggerCtr::AddBuff(BuffPtr _Buff, TriggerInfoList* _Infos, bool playAnim) {
    if (!_Buff) return;
    const int type = _Buff->GetBuffType();
    // Reactions run before the buff is stored and may change it.
    if (owner_) owner_->Trigger(eTimingType::GetBuff, eActorType::Self, HookPayload(_Buff), true, _Infos, nullptr, true);
    bool stored = false;
    for (const auto& have : GetBuffs(type)) {
        // With a live taunt present the new one is neither stored nor merged; just the screen is
        // told.
        if (type == TplBuff::ChaoFengType && have->GetBuffType() == TplBuff::ChaoFengType) {
            AddTopBuffInfo(*_Buff, false, playAnim);
            return;
        }
        if (have->CanAdd(*_Buff)) {
            have->AddBuff(*_Buff);
            stored = true;
            break;
        }
    }
    // Storing must update the mask and the taunt count as well: without the mask, TriggerInfo
    // could skip the pass this buff waits for.
    if (!stored) {
        listBuff.push_back(_Buff);
        buffListen_ |= _Buff->Listens();
        if (_Buff->GetBuffType() == TplBuff::ChaoFengType) SetTaunts(taunts_ + 1);
    }
    AddTopBuffInfo(*_Buff, !stored, playAnim);
}

// Queues the buff once; a second call for it does nothing. Outside a pass it waits in the list
// until the next TriggerInfo, which runs a pass whenever something is queued.
void BACTriggerCtr::RemoveBuff(const BuffPtr& _Buff) {
    if (!_Buff || IsPending(_Buff.get())) return;
    listRemoveBuff.push_back(_Buff);
    // Without this bit OthersQuiet could answer true while a removal is still waiting.
    others_ |= kOthersHeld;
    UpdateTopBuffInfo();
}

// Takes the stacks from each matching buff, not from the group as a whole. The result tells
// whether a match was found, not whether one ran out.
bool BACTriggerCtr::RemoveBuff(int _Type, int _Stack) {
    const auto buffs = GetBuffs(_Type);
    for (const auto& b : buffs) b->CutStackCount(_Stack);
    return !buffs.empty();
}

void BACTriggerCtr::DealBuff(int _Type, int _Count) {
    // Holding each buff while it spends: a reaction may clear the holder.
    for (const auto& b : GetBuffs(_Type)) b->DealBuff(_Count);
}

// 100001 selects the non-debuffs, 100002 the debuffs and 100003 everything; other values are a
// buff type. Matches are queued, not erased here.
void BACTriggerCtr::ClearTypeBuff(int type) {
    const std::vector<BuffPtr> copy = listBuff;
    for (const auto& b : copy) {
        bool match;
        switch (type) {
            case 100001: match = !b->IsDebuff(); break;
            case 100002: match = b->IsDebuff(); break;
            case 100003: match = true; break;
            default: match = b->GetBuffType() == type; break;
        }
        if (match) RemoveBuffFast(b);
    }
}

// ---- queries ----

std::vector<BuffPtr> BACTriggerCtr::GetBuffs(int _BuffType) const {
    std::vector<BuffPtr> out;
    for (const auto& b : listBuff) {
        // The exemption needs the type to be asked for by name: a query for -1 puts these buffs
        // through the live test like the rest.
        if (_BuffType == kGangTiType) {
            if (b->GetBuffType() == kGangTiType) out.push_back(b);
            continue;
        }
        if (_BuffType != -1 && b->GetBuffType() != _BuffType) continue;
        if (IsLive(b.get())) out.push_back(b);
    }
    return out;
}

bool BACTriggerCtr::HaveBuffIn(int _BuffType) const {
    for (const auto& b : listBuff) {
        if (_BuffType != -1 && b->GetBuffType() != _BuffType) continue;
        if (_BuffType == kGangTiType || IsLive(b.get())) return true;
    }
    return false;
}

// Answers the first match and does not add up: live buffs with stacks 3 and 2 give 3.
int BACTriggerCtr::GetBuffStack(int _BuffType) const {
    for (const auto& b : listBuff) {
        if (_BuffType != -1 && b->GetBuffType() != _BuffType) continue;
        if (_BuffType == kGangTiType || IsLive(b.get())) return b->GetStack(0);
    }
    return 0;
}

float BACTriggerCtr::SumBuffNowValue(int _BuffType, int _Type) const {
    float sum = 0.0f;
    ForEachBuff(_BuffType, [&sum, _Type](Buff& b) { sum += b.GetNowValue(_Type); });
    return sum;
}

// No live test here: a pending or spent buff is still found until it leaves the list.
BuffPtr BACTriggerCtr::GetBuffById(int _BuffId) const {
    for (const auto& b : listBuff)
        if (b->IsBuffId(_BuffId)) return b;
    return nullptr;
}

bool BACTriggerCtr::haveBuffOrDebuff(bool _isDebuff) const {
    for (const auto& b : listBuff)
        if (IsLive(b.get()) && b->IsDebuff() == _isDebuff) return true;
    return false;
}

eHurtType BACTriggerCtr::GetHurtChangeBuff(bool _Calcul) const {
    // When several buffs of type 5 are live, the one stored last decides.
    const auto buffs = GetBuffs(5);
    return buffs.empty() ? eHurtType::None : buffs.back()->GetHurtType(_Calcul);
}

// ---- screen ----

void BACTriggerCtr::AddTopBuffInfo(Buff& _Buff, bool _Real, bool playAnim) {
    BattleView().AddTopBuffInfo(isLeft, _Buff, _Real, playAnim);
}
void BACTriggerCtr::UpdateTopBuffInfo() { BattleView().UpdateTopBuffInfo(isLeft); }
void BACTriggerCtr::UpdateTopCard() { BattleView().UpdateTopBuffCard(isLeft, GetTriggerIds()); }
void BACTriggerCtr::AddTopCardAnim(JsonCardModel& _Card) { BattleView().AddTopBuffCardAnim(isLeft, _Card); }
void BACTriggerCtr::UpdateCardNumInfo() { BattleView().UpdateCardNumInfo(); }

// ---- summons' figures ----

void BACTriggerCtr::AllHeroPlayAnim(eAnimState _State) {
    for (const auto& pet : dicPet.Values())
        if (pet) pet->AllHeroPlayAnim(_State == kAnimReBorn ? kAnimStandby : _State);
}
void BACTriggerCtr::ResetAnimState() {
    for (const auto& pet : dicPet.Values())
        if (pet) pet->ResetAnimState();
}
void BACTriggerCtr::ResetScaleAndPos() {
    for (const auto& pet : dicPet.Values())
        if (pet) pet->ResetScaleAndPos();
}

void BACTriggerCtr::RemoveFanZhi() {
    dicFanZhi.Clear();
    UpdateTopCard();
}

// ---- dispatch ----

void BACTriggerCtr::TriggerInfo(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                                TriggerInfoList* _Infos) {
    // Most sides hold none of these most of the time: an empty kind costs one check here. Buffs are
    // walked where one of them may react, or where pending ones wait for the walk to take them out.
    if (!listRemoveBuff.empty() || (!listBuff.empty() && buffListen_.Hears(_TimeType, _Source)))
        BuffTrigger(_TimeType, _Source, _Info, _Infos);
    // Each table is checked after the earlier kinds have reacted, so a summon added by a buff's
    // reaction is reached by this same dispatch.
    if (!dicPet.Empty()) PetTrigger(_TimeType, _Source, _Info, _Infos);
    if (!listZhenFa.empty()) ZhenFaTrigger(_TimeType, _Source, _Info, _Infos);
    if (!dicFanZhi.Empty()) FanZhiTrigger(_TimeType, _Source, _Info, _Infos);
}

void BACTriggerCtr::BuffTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                                TriggerInfoList* _Infos) {
    // A reaction may dispatch again and re-enter this method. The inner call finds the lock set
    // and leaves the erasing to the outer one, whose index would otherwise point at the wrong
    // buff.
    const bool nested = buffLock;
    buffLock = true;
    // Buffs added during this pass are not visited by it; removed ones stay in the list until the
    // outermost pass ends, so indices below `count` stay valid.
    const size_t count = listBuff.size();
    const bool self = _Source == eActorType::Self;
    // Everything but Other counts as own here, None included, whereas the round and hand-card
    // cases demand Self.
    const bool own = _Source != eActorType::Other;
    // The second bound matters when a reaction calls End, which empties the list in the middle of
    // the pass.
    for (size_t i = 0; i < count && i < listBuff.size(); ++i) {
        // This copy of the pointer keeps the buff alive if its own reaction clears the list.
        const BuffPtr b = listBuff[i];
        if (IsPending(b.get())) continue;
        switch (_TimeType) {
            case eTimingType::RoundStart:
                if (self) b->StartRound();
                break;
            case eTimingType::RoundEndFont:
                if (self) b->EndRound();
                break;
            case eTimingType::AddHandCard:
                if (self) b->AddHandCard(PayloadRunCard(_Info));
                break;
            case eTimingType::PlayCardEnd:
            case eTimingType::PlayCardStart:
                b->PlayCard(PayloadCard(_Info), own, _TimeType == eTimingType::PlayCardStart);
                break;
            case eTimingType::DealTriggerCondition:
                b->DealTriggerCondition(Hook::ToInt(_Info), own);
                break;
            default:
                b->BuffTriggerInfo(_TimeType, _Source, _Info, _Infos);
                break;
        }
    }
    if (nested) return;
    if (!listRemoveBuff.empty()) {
        // Erase before clearing the queue, since the predicate reads it; the mask is rebuilt last,
        // from the shortened list.
        std::erase_if(listBuff, [this](const BuffPtr& b) { return IsPending(b.get()); });
        listRemoveBuff.clear();
        NoteOthers();
        RebuildBuffListen();
    }
    buffLock = false;
}

void BACTriggerCtr::PetTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                               TriggerInfoList* _Infos) {
    if (dicPet.Empty()) return;
    for (int key : dicPet.Keys()) {
        // Looked up again for each key, because an earlier summon's reaction may have removed this
        // one; the pointer kept below holds it through its own call.
        const auto* pet = dicPet.Find(key);
        if (!pet || !*pet) continue;
        const std::shared_ptr<BattlePetCtr> keep = *pet;
        if (keep->GetTimingTarget() == _Source) keep->TriggerInfo(_TimeType, _Info, _Infos);
    }
}

void BACTriggerCtr::ZhenFaTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                                  TriggerInfoList* _Infos) {
    if (listZhenFa.empty()) return;
    const auto copy = listZhenFa;
    for (const auto& z : copy) {
        // ExtraDeal runs for each formation whatever the source; Trigger needs the source to match
        // the formation's target.
        z->ExtraDeal(_TimeType, _Source, _Info, _Infos);
        if (z->GetTimingTarget() == _Source) z->Trigger(_TimeType, _Info, _Infos);
    }
}

void BACTriggerCtr::FanZhiTrigger(eTimingType _TimeType, eActorType _Source, const HookPayload& _Info,
                                  TriggerInfoList* _Infos) {
    if (dicFanZhi.Empty()) return;
    for (int key : dicFanZhi.Keys()) {
        const auto* f = dicFanZhi.Find(key);
        if (!f || !*f) continue;
        const std::shared_ptr<BattleFanZhiCtr> keep = *f;
        if (keep->GetActorType() == _Source) keep->TriggerInfo(_TimeType, _Info, _Infos);
    }
}

std::vector<IOtherCard*> BACTriggerCtr::GetTriggerIds() const {
    // These pointers own nothing: they hold good only while the tables keep their entries.
    std::vector<IOtherCard*> out;
    for (const auto& z : listZhenFa) out.push_back(z.get());
    for (const auto& [key, f] : dicFanZhi)
        if (f) out.push_back(f.get());
    for (const auto& [key, p] : dicPet)
        if (p) out.push_back(p.get());
    return out;
}

}  // namespace Velmora
