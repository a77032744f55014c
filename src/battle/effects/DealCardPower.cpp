/*
 * Carries one power record from preparation to its target sides. An entry Deal() stores the result
 * record, lets Init() choose the value rule and acting kind, binds the rule to the side its value
 * is read for, then runs the fan-out, which hands the sides it finds to the member class's virtual
 * Deal(side, kind). The card must be in place before Init() reads it, and the attacker before
 * sides are looked up from it. The factory below maps effect numbers to the member classes.
 */
#include "battle/effects/DealCardPower.h"

#include <array>
#include <cstdlib>

#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/ResultRecords.h"
#include "battle/effects/DealCardPowerHurt.h"
#include "battle/effects/EffectQueries.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "templates/BattleEffectModel.h"
#include "text/I18n.h"

namespace Velmora {

DealCardPower::DealCardPower() = default;

// Relies on cardInfo being set already: a run card's dicEffectTypeTo is passed in when the record
// names its value type. A null record leaves no rule and the kind None.
void DealCardPower::Init(const BattleEffectModel* _Model) {
    curPowerInfo = _Model;
    const CardModel* runCard = cardInfo ? cardInfo->AsRunCard() : nullptr;
    ev = _Model ? CardPowerEVFactroy::CreateEV(_Model->GetEffectValueType(runCard ? &runCard->dicEffectTypeTo : nullptr))
                : nullptr;
    // Cleared on every preparation, which is why DealSkill() stores its skill after this call and
    // not before.
    skillInfo = nullptr;
    targetType = _Model ? _Model->OpActor : eActorType::None;
}

// A null _Ctr keeps the attacker from before, yet the rule is then bound to no side; the overload
// below asks for the kept attacker instead.
void DealCardPower::Init(JsonCardModel* _Info, const BattleEffectModel* powerInfo, BattleActorCtr* _Ctr) {
    cardInfo = _Info;
    Init(powerInfo);
    if (_Ctr) attack = _Ctr;
    if (ev) ev->InitCardHaveActor(_Ctr ? GetEffectActor() : nullptr, _Info, powerInfo);
}

void DealCardPower::Init(const BattleEffectModel* _Info, BattleActorCtr* _Ctr) {
    Init(_Info);
    if (_Ctr) attack = _Ctr;
    if (ev) ev->InitSpecialCardHaveActor(attack ? GetEffectActor() : nullptr, _Info);
}

namespace {
// The side the record's value is read for; `looked` is set when that was the opponent, found then.
BattleActorCtr* EffectSide(const DealCardPower& p, BattleActorCtr*& opponent, bool& looked) {
    // Without an ally the attacker stands in; kinds other than Ally and Self, or no record, read
    // the opponent. The flag is set even when that search gives null.
    auto& mng = DreamBattleMng::Instance();
    const eActorType who = p.curPowerInfo ? p.curPowerInfo->EffectValueActor : eActorType::None;
    if (who == eActorType::Ally) {
        BattleActorCtr* ally = mng.GetTargetCtr(p.attack, true, 0);
        return ally ? ally : p.attack;
    }
    if (who == eActorType::Self) return p.attack;
    opponent = mng.GetAnotherCtr(p.attack);
    looked = true;
    return opponent;
}

// The fan-out's step for a side found, not an ally.
void DealOnSide(DealCardPower& p, BattleActorCtr* base, eActorType _OpActor) {
    // Without a side to act on there is nothing to resolve.
    if (!base) return;
    DreamBattleMng::Instance().targetType = eActorType::Self;
    if (DealCardPower::onResolve && p.curPowerInfo) DealCardPower::onResolve(p.curPowerInfo->EffectType);
    p.Deal(base, _OpActor);
}

// Where the fan-out (Deal()) is one step on the opponent of the acting side.
bool OneStepOnOpponent(eActorType t) {
    // Has to agree with the switch in Deal(): a kind with steps of its own there must be listed
    // here, or the shortcut would turn it into a single step on the opponent.
    switch (t) {
        case eActorType::Double:
        case eActorType::EnemyAll:
        case eActorType::Ally:
        case eActorType::AllyAll:
        case eActorType::DeadAlly:
        case eActorType::Self: return false;
        default: return true;
    }
}
}  // namespace

BattleActorCtr* DealCardPower::GetEffectActor() const {
    BattleActorCtr* opponent = nullptr;
    bool looked = false;
    return EffectSide(*this, opponent, looked);
}

void DealCardPower::Deal(BattleActorCtr* _Ctr, JsonCardModel* _Info, const BattleEffectModel* powerInfo,
                         DealPowerResultModel* result) {
    ReturnResultModel = result;
    // Init(_Info, powerInfo, _Ctr), keeping the opponent the value's side was found as.
    cardInfo = _Info;
    Init(powerInfo);
    if (_Ctr) attack = _Ctr;
    BattleActorCtr* opponent = nullptr;
    bool looked = false;
    if (ev) ev->InitCardHaveActor(_Ctr ? EffectSide(*this, opponent, looked) : nullptr, _Info, powerInfo);
    // The fan-out's one step would look the same opponent up again: only the value rule's own fields were set
    // since, so the battle's sides and target are as they were.
    if (looked && OneStepOnOpponent(targetType)) {
        // A null opponent ends here without effect, as it would in the fan-out. With value side
        // Self nothing was looked up, so the full fan-out below runs.
        DealOnSide(*this, opponent, targetType);
        return;
    }
    Deal();
}

void DealCardPower::Deal(BattleActorCtr* _Ctr, const BattleEffectModel* _Model, DealPowerResultModel* result) {
    ReturnResultModel = result;
    attack = _Ctr;
    Init(_Model);
    if (ev) ev->InitSpecialCardHaveActor(_Ctr ? GetEffectActor() : nullptr, _Model);
    Deal();
}

void DealCardPower::Deal(BattleActorCtr* _Ctr, const BattleEffectModel* _Model) {
    // Held by the object because ReturnResultModel is a bare pointer: the record stays readable
    // after the call, until the object goes or makes another.
    ownResult_ = MakeResultRecord(_Ctr);
    Deal(_Ctr, _Model, ownResult_.get());
}

void DealCardPower::DealSkill(BattleActorCtr* _Ctr, SkillModel* _Skill, const BattleEffectModel* _Model,
                              DealPowerResultModel* result, std::any _Info) {
    ReturnResultModel = result;
    timingObj = std::move(_Info);
    Init(_Model);
    skillInfo = _Skill;
    if (_Ctr) attack = _Ctr;
    if (ev) ev->InitSkill(attack ? GetEffectActor() : nullptr, _Model, _Skill);
    Deal();
}

// Turns each kind into steps of base side, ally or not, and ally index. Double marks the record
// before its first step, so both hits already find the flag, and takes the attacker before the
// opponent.
void DealCardPower::Deal() {
    switch (targetType) {
        case eActorType::Double:
            if (ReturnResultModel) ReturnResultModel->isDouble = true;
            Deal(eActorType::Self, false, 0);
            Deal(eActorType::Other, false, 0);
            break;
        case eActorType::EnemyAll: DealEnemyAll(); break;
        case eActorType::Ally: Deal(eActorType::Self, true, 0); break;
        case eActorType::AllyAll:
            Deal(eActorType::Self, true, 1);
            Deal(eActorType::Self, true, 2);
            Deal(eActorType::Self, false, 0);
            break;
        case eActorType::DeadAlly: Deal(eActorType::Self, true, -1); break;
        default: Deal(targetType, false, 0); break;
    }
}

// Any kind but Self starts from the attacker's opponent. With isAlly the step moves on to that
// side's ally at the index; if there is none it is dropped, without falling back to the base side.
void DealCardPower::Deal(eActorType _OpActor, bool isAlly, int index) {
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* base = _OpActor == eActorType::Self ? attack : mng.GetAnotherCtr(attack);
    if (!base) return;
    if (isAlly) {
        BattleActorCtr* side = mng.GetTargetCtr(base, true, index);
        if (!side) return;
        mng.targetType = eActorType::Ally;
        if (onResolve && curPowerInfo) onResolve(curPowerInfo->EffectType);
        Deal(side, _OpActor == eActorType::Self ? eActorType::Ally : eActorType::EnemyAlly);
        return;
    }
    DealOnSide(*this, base, _OpActor);
}

void DealCardPower::DealEnemyAll() {
    // A snapshot: a death on the way takes its side out of the live list.
    const SideList enemies = DreamBattleMng::Instance().Right();
    for (const auto& ref : enemies)
        if (BattleActorCtr* side = ref.get()) {
            if (onResolve && curPowerInfo) onResolve(curPowerInfo->EffectType);
            Deal(side, eActorType::EnemyAll);
        }
}

int DealCardPower::GetNumInt() {
    if (!ev) return 0;
    if (!attack || EffectBattleFlow().BattleIsOver()) return GetBaseNumInt();
    int n = ev->GetRealEffectValue();
    // Value type 24 gives what is left of a total: the Hp changes already recorded for the
    // opposing kinds are taken off. A rule value of 20 with -8 for Other and -5 for Enemy1 leaves
    // 7; with -25 recorded it leaves 0, not -5.
    if (curPowerInfo && curPowerInfo->EffectValueType == 24 && ReturnResultModel) {
        int dealt = 0;
        for (auto who : {eActorType::Other, eActorType::Enemy1, eActorType::Enemy2, eActorType::Enemy3})
            dealt += ReturnResultModel->GetInfo(who, eBattleResoultType::Hp);
        n -= std::abs(dealt);
        if (n < 1) n = 0;
    }
    return n;
}

// -1 stands for no number to show. Damage goes to the member's own estimate, and other badges give
// a number just for powers whose acting kind is Self.
std::vector<int> DealCardPower::GetBattlingLeftNumInfo(eCardRightType _Type) {
    if (_Type == eCardRightType::damage) return GetBattlingDamage();
    if (curPowerInfo && curPowerInfo->OpActor == eActorType::Self) return {GetNumInt()};
    return {-1};
}

// The member first decides through GetIsCardLeft() whether it feeds this badge. Outside a battle
// just powers of condition Now give a number; during one, the condition is tested against attacker
// and card.
std::vector<int> DealCardPower::GetLeftValueInfo(eCardRightType _Type) {
    if (!GetIsCardLeft(_Type) || !curPowerInfo) return {-1};
    if (!attack || EffectBattleFlow().BattleIsOver()) {
        if (curPowerInfo->TriggerCon == eTriggerCondition::Now) return {GetNoBattlingLeftNumInfo()};
        return {-1};
    }
    if (EffectBattleFlow().IsConditionOk(*attack, cardInfo, curPowerInfo->TriggerCon)) return GetBattlingLeftNumInfo(_Type);
    return {-1};
}

bool DealCardPower::GetIsAllHandCard() const { return curPowerInfo && curPowerInfo->EffectValueType == 22; }

int DealCardPower::getTarCardType() const {
    return curPowerInfo && curPowerInfo->VariType == eVariType::CardType ? curPowerInfo->VariValue : 0;
}

// A card that answers IsQiZong() settles it, whoever plays it. Otherwise the side asked is the one
// the value is read for, which can be the opponent; without an attacker the run's player decides.
bool DealCardPower::IsMp() const {
    if (cardInfo && cardInfo->IsQiZong()) return true;
    if (attack) {
        const BattleActorCtr* side = GetEffectActor();
        return side && side->GetIsMpFaction();
    }
    return EffectBattleFlow().RunPlayerIsMpFaction();
}

bool DealCardPower::IsMp(eActorType _Type) const {
    if (!attack) return false;
    const BattleActorCtr* side = _Type == eActorType::Self ? attack : DreamBattleMng::Instance().GetAnotherCtr(attack);
    return side && side->Model() && static_cast<int>(side->Model()->faction) == 4;
}

// The result record owns the list and the caller just borrows it; null comes back when there is no
// record to keep it in.
TriggerInfoList* DealCardPower::GettTriggers() {
    if (!ReturnResultModel) return nullptr;
    // Made for most hits: the list's block comes from the records' free list.
    if (!ReturnResultModel->triggers)
        ReturnResultModel->triggers = std::allocate_shared<TriggerInfoList>(RecyclingAllocator<TriggerInfoList>{});
    return ReturnResultModel->triggers.get();
}

void DealCardPower::SetTriggers(std::shared_ptr<TriggerInfoList> _Trigger) {
    if (!ReturnResultModel) {
        ownResult_ = MakeResultRecord(attack);
        ReturnResultModel = ownResult_.get();
    }
    ReturnResultModel->triggers = std::move(_Trigger);
}

// ---------------------------------------------------------------- factory

namespace {
// The frame's own rows: effect 0 and the damage effects.
const DealCardPowerRow kEffects[] = {
    DealCardPowerRowOf<DealCardPower0>(0),   DealCardPowerRowOf<DealCardPower16>(16),
    DealCardPowerRowOf<DealCardPower17>(17), DealCardPowerRowOf<DealCardPower18>(18),
    DealCardPowerRowOf<DealCardPower19>(19), DealCardPowerRowOf<DealCardPower20>(20),
    DealCardPowerRowOf<DealCardPower59>(59),
};

constexpr int kMaxEffectNumber = 128;

// Built once from every family's rows; the first row of a number wins.
const std::array<const DealCardPowerRow*, kMaxEffectNumber>& RowTable() {
    // Holds pointers into the families' arrays, not copies, so those arrays must outlive the
    // table. The frame's rows go in first and therefore win over a family row with the same
    // number.
    static const std::array<const DealCardPowerRow*, kMaxEffectNumber> table = [] {
        std::array<const DealCardPowerRow*, kMaxEffectNumber> t{};
        auto add = [&t](const DealCardPowerRow* rows, int count) {
            for (int i = 0; i < count; ++i)
                if (rows[i].number >= 0 && rows[i].number < kMaxEffectNumber && !t[rows[i].number])
                    t[rows[i].number] = &rows[i];
        };
        add(kEffects, static_cast<int>(std::size(kEffects)));
        const DealCardPowerRows low = DealCardPowerRowsLow();
        add(low.rows, low.count);
        const DealCardPowerRows high = DealCardPowerRowsHigh();
        add(high.rows, high.count);
        return t;
    }();
    return table;
}

const DealCardPowerRow* RowOf(int _EffectType) {
    return _EffectType < 0 || _EffectType >= kMaxEffectNumber ? nullptr : RowTable()[_EffectType];
}
}  // namespace

std::unique_ptr<DealCardPower> DealCardPowerFactroy::GetDeal(int _EffectType) {
    const DealCardPowerRow* row = RowOf(_EffectType);
    return row ? row->make() : nullptr;
}

// True says that the number has a class, not that a side was reached. The effect object is gone on
// return, so its outcome has to be read from the result.
bool DealCardPowerFactroy::DealCard(int _EffectType, BattleActorCtr* _Ctr, JsonCardModel* _Info,
                                    const BattleEffectModel* powerInfo, DealPowerResultModel* result) {
    const DealCardPowerRow* row = RowOf(_EffectType);
    if (!row) return false;
    row->dealCard(_Ctr, _Info, powerInfo, result);
    return true;
}

}  // namespace Velmora
