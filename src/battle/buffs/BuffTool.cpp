/*
 * Turns template rows into live buffs and hands them to their owner. The calls that take an id
 * copy the row, adjust its rounds or stacks where asked, and end in the AddBuff that takes a row.
 * That one picks the class by the row's type, binds row and owner, runs Init and then lets the
 * owner take the buff. CopyBuff starts from a live buff instead and goes through the owner's
 * CopyBuff without Init. Install connects the sides' own grants to the same path.
 */
#include "battle/buffs/BuffTool.h"

#include "battle/BattleActorCtr.h"
#include "battle/BattleServices.h"
#include "battle/buffs/BuffTypes.h"
#include "engine/Log.h"
#include "templates/TplBuff.h"
#include "text/I18n.h"

namespace Velmora {

namespace {

using Maker = std::shared_ptr<BuffModel> (*)();
// Has the signature of Maker, so each class can stand in the table as a plain function pointer.
template <class C>
std::shared_ptr<BuffModel> Make() {
    return std::make_shared<C>();
}

// Buff type -> class.
const Maker kBuffs[37] = {
    nullptr,      Make<Buff1>,  Make<Buff2>,  Make<Buff3>,  Make<Buff4>,  Make<Buff5>,  Make<Buff6>,  Make<Buff7>,
    Make<Buff8>,  Make<Buff9>,  Make<Buff10>, Make<Buff11>, Make<Buff12>, Make<Buff13>, Make<Buff14>, Make<Buff15>,
    Make<Buff16>, Make<Buff17>, Make<Buff18>, Make<Buff19>, Make<Buff20>, Make<Buff21>, Make<Buff22>, Make<Buff23>,
    Make<Buff24>, Make<Buff25>, Make<Buff26>, Make<Buff27>, Make<Buff28>, Make<Buff29>, Make<Buff30>, Make<Buff31>,
    Make<Buff32>, Make<Buff33>, Make<Buff34>, Make<Buff35>, Make<Buff36>,
};

// Buffs change stacks and rounds in their own row, so a shared template row must not be handed
// out. An unknown id is logged and gives null, and the callers then add nothing.
std::shared_ptr<TplBuff> CopyRow(int id) {
    const auto row = TplBuff::GetTplById(id);
    if (!row) {
        Engine::Log::Warning(I18n::GetText("找不到buff: ") + std::to_string(id));
        return nullptr;
    }
    return std::make_shared<TplBuff>(*row);
}

}  // namespace

std::shared_ptr<BuffModel> BuffTool::GetBuffInfo(int _BuffType) {
    // The type is the index into the table. Slot 0 is null and must stay out of reach; a new type
    // needs both an entry and a higher bound.
    if (_BuffType < 1 || _BuffType > 36) return nullptr;
    return kBuffs[_BuffType]();
}

void BuffTool::AddBuff(int _BuffId, BattleActorCtr* _Actor, TriggerInfoList* _Trigger) {
    if (auto row = CopyRow(_BuffId)) AddBuff(std::move(row), _Actor, _Trigger);
}

void BuffTool::AddBuff(std::shared_ptr<TplBuff> _Buff, BattleActorCtr* actor, TriggerInfoList* _Trigger) {
    // A row with 0 stacks adds nothing, while -1 (uncounted) passes.
    if (!_Buff || !actor || _Buff->stack == 0) return;
    auto buff = GetBuffInfo(_Buff->type);
    if (!buff) return;
    buff->SetBuff(std::move(_Buff));
    // Two overloads: the pointer sets the owner, the bool sets the side. Both come before Init,
    // because types such as Buff23 and Buff33 use the owner there.
    buff->SetActor(actor);
    buff->SetActor(actor->IsUser());
    buff->Init();

    // The owner's part of the add: its refusals, its reactions and the debuff hook.
    actor->AddBuff(buff, _Trigger);
    BattleView().UpdateTopBuffInfo(false);
}

void BuffTool::AddBuffRound(int _BuffId, BattleActorCtr* _Actor, int _round, TriggerInfoList* _Trigger) {
    auto row = CopyRow(_BuffId);
    if (!row) return;
    // A permanent row stays permanent whatever number of rounds is asked for.
    if (row->round != -1) row->SetRound(_round);
    AddBuff(std::move(row), _Actor, _Trigger);
}

void BuffTool::AddBuffPower(int _BuffId, BattleActorCtr* _Actor, int _StackPower, TriggerInfoList* _Trigger) {
    auto row = CopyRow(_BuffId);
    if (!row) return;
    // Likewise, an uncounted row ignores the asked stacks.
    if (row->stack != -1) row->SetStack(_StackPower);
    AddBuff(std::move(row), _Actor, _Trigger);
}

void BuffTool::CopyBuff(const BuffModel& _Buff, BattleActorCtr* actor, TriggerInfoList* _Trigger) {
    if (!actor || !_Buff.tpl || _Buff.GetStack(0) == 0) return;
    auto buff = GetBuffInfo(_Buff.GetBuffType());
    if (!buff) return;
    // Copies the row as it stands now, so the new buff starts with the remaining stacks and
    // rounds, not those of the template.
    buff->SetBuff(std::make_shared<TplBuff>(*_Buff.tpl));
    buff->SetActor(actor);
    buff->SetActor(actor->IsUser());
    actor->CopyBuff(buff, _Trigger);
    BattleView().UpdateTopBuffInfo(false);
}

void BuffTool::Install() {
    BattleActorCtr::AddTplBuff = [](BattleActorCtr& side, std::shared_ptr<TplBuff> row, TriggerInfoList* infos) {
        AddBuff(std::move(row), &side, infos);
    };
}

}  // namespace Velmora
