/*
 * Runs the life of one buff: merging, spending stacks, counting down rounds and leaving its owner.
 * The counts live in the buff's own row, where -1 means there is no count: such stacks are not
 * spent and such rounds do not run down. Spent stacks (CutStackCount) and elapsed rounds
 * (cutRoundCount) both end in removeBuff, which tells the owner. The row has to be set first;
 * without it the row getters answer zero or empty.
 */
#include "battle/buffs/BuffModel.h"

#include <algorithm>

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "core/Numerics.h"
#include "core/Saturate.h"
#include "templates/TplBuff.h"
#include "text/I18n.h"

namespace Velmora {

int BuffModel::GetBuffType() const { return tpl ? tpl->type : 0; }
int BuffModel::GetBuffId() const { return tpl ? tpl->id : 0; }
bool BuffModel::IsDebuff() const { return tpl && tpl->isDebuff == 1; }

int BuffModel::GetStack(int _Type) const {
    if (!tpl) return 0;
    const int n = tpl->stack + (_Type == 2 ? 1 : 0);
    if (n >= 0) return n;
    return n == -1 ? -1 : 0;
}

const TplBuff* BuffModel::RowOf(const Buff& _Buff) {
    const auto* b = dynamic_cast<const BuffModel*>(&_Buff);
    return b ? b->tpl.get() : nullptr;
}

bool BuffModel::RoundSame(const Buff& _Buff) const {
    const TplBuff* other = RowOf(_Buff);
    return tpl && other && tpl->round == other->round;
}

// The held row's add type decides: 2 accepts a buff with rounds above 0, 1 needs equal rounds, and
// other values keep the two buffs apart. A buff outside this family has no row here and is
// refused.
bool BuffModel::CanAdd(const Buff& _Buff) const {
    const TplBuff* other = RowOf(_Buff);
    if (!tpl || !other) return false;
    switch (tpl->GetAddType()) {
        case 2: return other->round > 0;
        case 1: return RoundSame(_Buff);
        default: return false;
    }
}

void BuffModel::AddBuff(Buff& _Buff) {
    if (!tpl) return;
    if (tpl->stack == -1) {
        // An uncounted buff stays uncounted and takes the rounds instead.
        const TplBuff* other = RowOf(_Buff);
        // Rounds of 2 and 3 make 5, while -1 on either side leaves the buff permanent.
        if (other && tpl->round != -1) tpl->round = other->round == -1 ? -1 : tpl->round + other->round;
        return;
    }
    // A counted buff takes stacks alone; its own rounds stay as they were.
    tpl->stack += _Buff.GetStack(0);
    if (tpl->stack > MaxStack) tpl->stack = MaxStack;
}

void BuffModel::AddStack(int _Stack) {
    if (!tpl || tpl->stack == -1) return;
    tpl->stack = std::min(tpl->stack + _Stack, MaxStack);
    UpdateBuffUI();
}

void BuffModel::StackAddScale(float _Num) {
    if (!tpl || tpl->stack == -1) return;
    // _Num is the share to add, rounded up: 0.5 on 3 stacks gives 4.5, so 5.
    tpl->stack = std::min(CeilToInt((_Num + 1.0f) * static_cast<float>(tpl->stack)), MaxStack);
    UpdateBuffUI();
}

// Spends stacks and removes the buff when none are left: 3 stacks cut by 5 stop at 0. A count of 0
// keeps the stacks and just refreshes the display. A buff already at 0 stacks is removed even if
// its row does not spend stacks.
void BuffModel::CutStackCount(int _Count) {
    if (!tpl) return;
    if (GetStack(0) > 0 && tpl->NeedCutStack()) {
        tpl->stack = std::max(0, SatSub(tpl->stack, _Count));
        if (tpl->stack > 0) {
            BattleView().UpdateTopBuffInfo(actorCtr && actorCtr->IsUser());
            return;
        }
        removeBuff();
        return;
    }
    if (GetStack(0) == 0) removeBuff();
}

void BuffModel::DealBuff(int _Count) {
    CutStackCount(_Count);
    DealBuffUI();
}

// Stacks go before rounds as the value. Mode 1 is a real use: the value is read first and one
// stack is cut afterwards, so 3 stacks answer 3 and leave 2. A value taken from rounds only pulses
// the icon.
float BuffModel::SomeGetNowValue(int _Type) {
    float n = tpl && tpl->round >= 1 ? static_cast<float>(tpl->round) : 0.0f;
    if (GetStack(0) > 0) {
        n = static_cast<float>(GetStack(_Type));
        if (_Type == 1) CutStackCount(1);
    } else if (_Type == 1 && n > 0.0f) {
        DealBuffUI();
    }
    return n;
}

// The type's own effect runs before the count-down, so a buff in its last round still acts.
// Debuffs are left for EndRound, and nothing is counted while the current round is 0.
void BuffModel::StartRound() {
    RealStartRound();
    if (!IsDebuff() && DreamBattleMng::Instance().GetCurRound() > 0) cutRoundCount();
}

void BuffModel::EndRound() {
    // Counted before RealEndRound, which therefore also runs for a debuff that has just been
    // removed.
    if (IsDebuff()) cutRoundCount();
    RealEndRound();
}

TimingListen BuffModel::Listens() const {
    TimingListen l;
    l.Add(eTimingType::RoundStart, eActorType::Self).Add(eTimingType::RoundEndFont, eActorType::Self);
    return l;
}

void BuffModel::cutRoundCount() {
    if (!tpl || tpl->round == -1) return;
    // A buff at 1 round drops to 0 and leaves at once; one already at 0 leaves at its first count.
    if (tpl->round > 0) --tpl->round;
    if (tpl->round == 0) removeBuff();
}

// Runs its body once. The flag is set before the owner is called, so a reaction that comes back
// here does nothing.
void BuffModel::removeBuff() {
    if (removed_) return;
    removed_ = true;
    if (!actorCtr) return;
    // Holds the buff alive while the owner drops its reference and the trigger still needs it. The
    // buff must therefore be owned by a shared_ptr, as those from BuffTool are.
    auto self = shared_from_this();
    actorCtr->RemoveBuff(self);
    actorCtr->Trigger(eTimingType::OneBuffStackZero, eActorType::Self, HookPayload(std::shared_ptr<Buff>(self)), true,
                      nullptr, nullptr, true);
}

void BuffModel::DealBuffUI() {
    ++pulses;
    UpdateBuffUI();
}

void BuffModel::UpdateBuffUI() {}

void BuffModel::AddBuffInUI() {
    isShowBuffUIAndEffect = true;
    BattleView().AddTopBuffInfo(isLeft, *this, true, true);
}

BattleActorCtr* BuffModel::GetOther() const {
    return actorCtr ? DreamBattleMng::Instance().GetAnotherCtr(actorCtr) : nullptr;
}

std::string BuffModel::GetName() const { return tpl ? tpl->name : std::string(); }
int BuffModel::GetRound() const { return tpl ? tpl->round : 0; }
float BuffModel::Value1() const { return tpl ? tpl->value1 : 0.0f; }
float BuffModel::Value2() const { return tpl ? tpl->value2 : 0.0f; }

std::string BuffModel::GetDesc() {
    if (!tpl) return {};
    // Mode 0 reads the value without spending a stack, so showing the text changes nothing.
    const float v = GetBuffType() == TplBuff::MpDun ? GetNowValue(0) : -99.0f;
    std::string text = tpl->GetExplainInfo(1, v, false);
    std::string note;
    if (tpl->NeedCutStack()) {
        const auto& cut = TplBuff::timingCutNum;
        // A type that spends stacks but is not in this list gets no note about them.
        if (std::find(cut.begin(), cut.end(), GetBuffType()) != cut.end()) note = I18n::GetText("每触发1次减1层");
    } else {
        note = I18n::GetText("层数不会减少");
    }
    // Both notes share one pair of brackets, for example "(每触发1次减1层；剩余:3回合)" before translation.
    if (tpl->round > 0) {
        if (!note.empty()) note += "；";
        note += I18n::GetText("剩余:") + std::to_string(tpl->round) + I18n::GetText("回合");
    }
    return note.empty() ? text : text + "(" + note + ")";
}

}  // namespace Velmora
