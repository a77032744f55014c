/*
 * Carries out card effects 101 to 119 in battle and builds the texts that describe them. A Deal
 * method checks its target, then acts through the side itself, through the right and dead lists
 * shared in DreamBattleMng, or through EffectBattleFlow, BattleView and BattleScreen. The text
 * methods assemble strings and leave the battle state alone. Delayed work holds a SideRef and
 * resolves it when the delay fires, because the side may have ended by then. Effects 101 and 114
 * have no Deal here; static readers fetch their value from a card. Base fields such as
 * curPowerInfo, cardInfo and attack must be filled before Deal runs.
 */
#include "battle/effects/DealCardPowers101to119.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleActorCtr.h"
#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/buffs/BuffModel.h"
#include "battle/buffs/BuffTool.h"
#include "battle/effects/EffectQueries.h"
#include "battle/effects/EffectTextBits.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "core/QEventName.h"
#include "core/QEventSingleton.h"
#include "core/QTool.h"
#include "engine/Delay.h"
#include "engine/Log.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"
#include "templates/TplGeneralCard.h"
#include "templates/TplSideModes.h"

namespace Velmora {

using namespace EffectText;

namespace {

// Discover compares GetSubType with this value and switches to a search that names no type when
// they match.
constexpr int kSubTypeNull = 10;

// The side discards every card of its hand.
void DiscardHand(BattleActorCtr& side) {
    // A copy of the hand, so the loop stays valid when GiveUpCard takes cards out of the live
    // list.
    const std::vector<CardPtr> hand = side.GetListHand();
    for (const auto& c : hand) side.GiveUpCard(c, true, true);
}

// Compares by address and drops all matching entries, keeping the order of the rest: [a, b, a]
// without a becomes [b]. A null side removes the entries whose reference no longer resolves.
void EraseSide(SideList& list, const BattleActorCtr* side) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const SideRef& r) { return r.get() == side; }), list.end());
}

// Accepts a null result, so callers can pass ReturnResultModel without checking it.
void NoAnim(DealPowerResultModel* result) {
    if (result) result->DontPlayAnim = true;
}

// Ends the side later unless it is gone by then.
void EndLater(BattleActorCtr* side, float seconds, std::function<void()> after = {}) {
    // The lambda keeps this reference instead of the raw pointer, which could dangle once the
    // delay has passed.
    SideRef ref(side);
    Engine::Delay::Call(seconds, [ref, after = std::move(after)] {
        // The IsEnded test stops a second End on a side that was ended during the delay. The
        // follow-up in after runs in either case, so it must not rely on the side still being
        // there.
        if (BattleActorCtr* s = ref.get(); s && !s->IsEnded()) s->End();
        if (after) after();
    });
}

// Puts the tail directly behind the head, with no line break of its own.
std::string HeadThen(DealCardPower& e, const std::string& pre, const std::string& tail) {
    return Head(e, pre) + tail;
}

// The explanation head followed by a line break even when it is empty.
std::string HeadBreakThen(DealCardPower& e, const std::string& pre, const std::string& tail) {
    // The qualified call skips virtual dispatch. A plain e.GetExplainInfo would enter the override
    // that called this helper and recurse without end.
    return e.DealCardPower::GetExplainInfo(pre) + "\r\n" + tail;
}

}  // namespace

// ---------------------------------------------------------------- 101 marker

int DealCardPower101::GetNum(const JsonCardModel* _Card) {
    // A result of 0 stands for no card, no effect 101 on the card, or a value below 1; callers
    // cannot tell these apart.
    if (!_Card) return 0;
    const auto power = _Card->GetBattleEffect(101);
    // The cast cuts off the fraction, so 2.9 becomes 2.
    return power ? static_cast<int>(power->NowEffectValue) : 0;
}

// ---------------------------------------------------------------- 102 escape

void DealCardPower102::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    // Only adds 1 to the NpcReadRun effect; the side is not removed from the battle here.
    if (_Actor) _Actor->OpSpecialEffect(eBattleSpecialType::NpcReadRun, 1, false);
}
std::string DealCardPower102::getRealDescInfo() { return T("逃跑"); }

// ---------------------------------------------------------------- 103 instant death

void DealCardPower103::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    // Read before the health is set to 0, because the popup shows the amount lost: a side with 40
    // health shows -40.
    const int old = _Actor->GetCurHp();
    // A side already at 0 or below gets neither a second change nor a popup.
    if (old < 1) return;
    _Actor->OpCurHp(0, true);
    _Actor->ShowHudInfo(eBattleResoultType::Hp, -old, false);
}
std::string DealCardPower103::getRealDescInfo() { return T("死亡"); }

// ---------------------------------------------------------------- 104 copy the triggering card

void DealCardPower104::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    // Without a triggering object there is nothing to copy, so the effect ends quietly.
    if (!_Actor || !timingObj.has_value()) return;
    const CardModel* source = nullptr;
    // The pointer form of any_cast yields null on a mismatch instead of throwing. It matches the
    // exact stored type, so each accepted holder (hook payload, shared CardModel, CardPtr) needs
    // its own branch.
    if (const auto* p = std::any_cast<HookPayload>(&timingObj))
        source = PayloadRunCard(*p);
    else if (const auto* c = std::any_cast<std::shared_ptr<CardModel>>(&timingObj))
        source = c->get();
    else if (const auto* j = std::any_cast<CardPtr>(&timingObj))
        source = RunCardOf(j->get());
    if (!source) return;
    // A failed copy comes back null and adds nothing to the hand.
    if (auto copy = CardLoadMng::Instance().CopyOneCard(*source, true)) _Actor->AddHandConCard(copy, eGetCardState::None);
}
std::string DealCardPower104::getRealDescInfo() { return T("复制卡牌"); }

// ---------------------------------------------------------------- 105 stun with hand loss

void DealCardPower105::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    // A round that is already ending cannot be cut short, so a stun arriving in either end state
    // is dropped whole, with no discard and no animation.
    const eBattleState state = EffectBattleFlow().GameState();
    if (state == eBattleState::LeftEndRound || state == eBattleState::RightEndRound) return;
    // A side that already carries EndRoundNow is left as it is, which keeps a second stun in the
    // same round from replaying the animation or stacking the effect.
    if (_Actor->HaveSpecialEffect(eBattleSpecialType::EndRoundNow)) return;
    // Only a side other than the player loses its hand at this step.
    if (!_Actor->IsUser() && _Actor->GetListHandCount() > 0) DiscardHand(*_Actor);
    EffectBattleFlow().PlayStunAnim(*_Actor);
    _Actor->OpSpecialEffect(eBattleSpecialType::EndRoundNow, 1, false);
}
std::string DealCardPower105::getRealDescInfo() { return T("眩晕，并丢弃所有手牌"); }

// ---------------------------------------------------------------- 106 damage chaos

void DealCardPower106::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    for (const auto& c : _Actor->GetListHand()) {
        auto* run = RunCardOf(c.get());
        // Entries without a run card and cards that deal no damage keep their type.
        if (!run || !run->HaveDamage()) continue;
        // Each card draws on its own, and nothing excludes the type it already has. The draw is
        // shifted by 2, so a drawn 3 gives the type with value 5.
        run->SetHurtTypeNoIdle(static_cast<eHurtType>(2 + QTool::RangeInt(5)));
    }
}
std::string DealCardPower106::getRealDescInfo() { return Hl("伤害混乱"); }
std::string DealCardPower106::GetExplainInfo(const std::string& _PreInfo) {
    return HeadThen(*this, _PreInfo, getRealDescInfo() + ":" + T("所有手牌的伤害类型随机发生变化"));
}

// ---------------------------------------------------------------- 107 discard duplicates

void DealCardPower107::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    // Both lists are members and outlive the call. They are emptied ahead of the guard, so an
    // early return does not leave the result of an earlier deal in them.
    ids.clear();
    needGiveUp.clear();
    if (!_Actor || _Actor->GetListHandCount() < 2) return;
    for (const auto& c : _Actor->GetListHand()) {
        if (!c) continue;
        // The first card of each Tid in hand order stays. With Tids 5, 7, 5, 5 the list ids ends
        // as 5, 7 and the last two cards are marked.
        if (std::find(ids.begin(), ids.end(), c->Tid) != ids.end())
            needGiveUp.push_back(c);
        else
            ids.push_back(c->Tid);
    }
    // Discarding waits for a second pass, since GiveUpCard could change the hand while the first
    // loop still walks it.
    for (const auto& c : needGiveUp) _Actor->GiveUpCard(c, true, true);
}
std::string DealCardPower107::getRealDescInfo() {
    return Base(*this) + T("丢弃少年重复的手牌，只保留其中一张");
}
std::string DealCardPower107::GetExplainInfo(const std::string& _PreInfo) {
    return HeadBreakThen(*this, _PreInfo, Hl("丢弃") + T(":将卡牌移至弃牌堆"));
}

// ---------------------------------------------------------------- 108 revive an ally

void DealCardPower108::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    if (_Type == eActorType::Self) NoAnim(ReturnResultModel);
    // Set before Revive, so code that runs during the revival can already see it. Effect 110 reads
    // this state and then skips its own state change.
    if (!_Actor->IsUser()) _Actor->SetReborning(true);
    // The side leaves the dead list first, so it is not listed as dead while Revive runs.
    EraseSide(DreamBattleMng::Instance().DeadRight(), _Actor);
    _Actor->Revive();
}
std::string DealCardPower108::getRealDescInfo() { return Base(*this) + T("复活友方"); }
std::string DealCardPower108::GetExplainInfo(const std::string& _PreInfo) {
    return HeadBreakThen(*this, _PreInfo, Hl("复活") + T(":满血重生"));
}

// ---------------------------------------------------------------- 109 discard and discover

void DealCardPower109::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    const int n = GetNumInt();
    // A separate list, so the indices drawn from it below keep their meaning while discards shrink
    // the hand.
    const std::vector<CardPtr> candidates = _Actor->GetListHandUnLessCard(cardInfo);
    // The player chooses only when a card of the player's own side asks for exactly one discard
    // and there are at least two candidates. With one candidate there is nothing to choose, and
    // the draw below handles it. The choosing path returns before any discard, so Discover is not
    // run on it.
    if (_Actor->IsUser() && attack && attack->IsUser() && n == 1 && candidates.size() > 1) {
        BattleScreen().PlayerStartSelectCard(eSelectCardType::GiveUp, 0);
        return;
    }
    if (n < 1) return;
    std::vector<CardPtr> discarded;
    for (int i : QTool::RangeIntMore(static_cast<int>(candidates.size()), n, nullptr)) {
        // Guards the element access against an index outside the candidates.
        if (i < 0 || i >= static_cast<int>(candidates.size())) continue;
        const CardPtr c = candidates[static_cast<size_t>(i)];
        _Actor->GiveUpCard(c, true, true);
        discarded.push_back(c);
    }
    // Discovery starts after the last discard, so new cards do not mix with the ones being thrown
    // away.
    Discover(*_Actor, discarded);
}

void DealCardPower109::Discover(BattleActorCtr& _Actor, const std::vector<CardPtr>& _Discarded) {
    // Level flag and star come from the card being played, not from the discarded ones; without a
    // card they are false and -1.
    const bool h = cardInfo && cardInfo->GetHaveLevel();
    const int star = cardInfo ? cardInfo->Star : -1;
    for (const auto& c : _Discarded) {
        if (!c) continue;
        const int sub = c->GetSubType();
        // One search runs for each discarded card. Sub-types 3, 10, 3 lead to a search by type 3,
        // one by star only, and another by type 3.
        if (sub == kSubTypeNull)
            _Actor.FindOneCardRange(h, star, eCardSpeicalType::None);
        else
            _Actor.FindOneCardByType(sub, eCardSpeicalType::None, h, eVariType::CardType);
    }
}

std::string DealCardPower109::getRealDescInfo() {
    std::string s = Base(*this);
    if (attack && !attack->IsUser()) s += T("使少年");
    return s + T("丢弃并发现同类型卡");
}
std::string DealCardPower109::GetExplainInfo(const std::string& _PreInfo) {
    std::string s = Head(*this, _PreInfo);
    if (attack && !attack->IsUser()) s += T("使少年");
    return s + Hl("丢弃并发现同类型卡") + T(":相同子类型");
}

// ---------------------------------------------------------------- 110 phase change

void DealCardPower110::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    if (_Actor->IsUser()) {
        Engine::Log::Warning(T("玩家不能拥有切换状态的效果，请检查配置"));
        return;
    }
    BattleView().StopStunAnim(*_Actor);
    // Registered before the event is raised, so listeners of NpcChangeStart find the trigger in
    // place.
    EffectBattleFlow().SetChangingTrigger(*_Actor);
    QEventSingleton::Instance().RunEvent(QEventName::NpcChangeStart);
    // For a side being revived the trigger and the event are enough; the real change is not
    // started from here.
    if (_Actor->IsReborning()) return;
    // Three cases follow. If the current actor is in the middle of an attack, the change waits 0.6
    // seconds. If nobody attacks and another side, or no side, is current, it happens at once. If
    // this side itself is current and not attacking, no change is made here.
    BattleActorCtr* current = DreamBattleMng::Instance().currentActor();
    if (current && BattleScreen().IsAttacking(*current)) {
        SideRef ref(_Actor);
        Engine::Delay::Call(0.6f, [ref] {
            // The side may have ended during the wait, so it is resolved and checked again.
            if (BattleActorCtr* s = ref.get(); s && !s->IsEnded()) EffectBattleFlow().RealChangeState(*s);
        });
    } else if (current != _Actor) {
        EffectBattleFlow().RealChangeState(*_Actor);
    }
}
std::string DealCardPower110::getRealDescInfo() { return Base(*this) + T("切换状态"); }
std::string DealCardPower110::GetExplainInfo(const std::string& _PreInfo) {
    return HeadBreakThen(*this, _PreInfo, getRealDescInfo());
}

// ---------------------------------------------------------------- 111 summon entourage

void DealCardPower111::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    auto& flow = EffectBattleFlow();
    auto& mng = DreamBattleMng::Instance();
    // Summoning needs conquest mode and a boss standing alone on the right; all other cases share
    // one warning and change nothing.
    if (!_Actor || _Actor->IsUser() || !flow.IsConquest() || mng.Right().size() != 1) {
        Engine::Log::Warning(T("玩家不能拥有切换状态的效果，请检查配置"));
        return;
    }
    std::vector<BattleActorCtr*> spawned;
    // Selects which row of bossSummons is used. An index outside the table spawns nobody, but the
    // rest of the method still runs.
    const int index = flow.EntourageIndex(*_Actor);
    // The table is read one level above the highest reached: a ConquestMaxLevel of 4 reads the row
    // for level 5.
    if (const auto tpl = TplConquest::GetTpl(flow.ConquestTypeId(), flow.ConquestMaxLevel() + 1);
        tpl && index >= 0 && index < static_cast<int>(tpl->bossSummons.size())) {
        const auto& row = tpl->bossSummons[static_cast<size_t>(index)];
        // Summoned sides are spawned with the boss's own attack and defence, or 0 when it has no
        // model.
        const int atk = _Actor->Model() ? _Actor->Model()->Atk : 0;
        const int def = _Actor->Model() ? _Actor->Model()->Def : 0;
        for (size_t i = 0; i < row.size(); ++i)
            if (BattleActorCtr* npc = flow.SpawnBossNpc(row[i], atk, def, static_cast<int>(i), false)) spawned.push_back(npc);
    }
    if (!spawned.empty()) flow.AddEntourageNpcs(spawned);
    flow.ZhaoHuanEntourage(*_Actor);
    NoAnim(ReturnResultModel);
    // The boss moves back by the number of sides really spawned, so failed spawns do not count:
    // position 1 with two spawns becomes 3.
    _Actor->actorIndex = static_cast<eActorIndex>(static_cast<int>(_Actor->actorIndex) + static_cast<int>(spawned.size()));
    BattleScreen().BringFigureToFront(*_Actor);
    _Actor->AllHeroPlayAnim(eAnimState::Call);
    // Asked again instead of reusing index, so a change made by ZhaoHuanEntourage is passed on.
    flow.PassNpcGroupIndex(flow.EntourageIndex(*_Actor));
}
std::string DealCardPower111::getRealDescInfo() { return Base(*this) + T("召唤随从"); }
std::string DealCardPower111::GetExplainInfo(const std::string& _PreInfo) {
    return HeadThen(*this, _PreInfo, getRealDescInfo());
}

// ---------------------------------------------------------------- 112 clear entourage

void DealCardPower112::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    // Only a boss that targets itself may run this, because every other side on the right is
    // removed around _Actor.
    if (!_Actor || _Actor->IsUser() || _Type != eActorType::Self) {
        Engine::Log::Warning(QTool::FormatTo(T("{0}配置错误，请检查配置"), std::to_string(cardInfo ? cardInfo->Tid : 0)));
        return;
    }
    auto& mng = DreamBattleMng::Instance();
    // Selection moves to the boss first, so it does not point at a side that is about to go.
    mng.SetSelectCtr(_Actor);
    // Starts as false and turns true below only if another entry is found on the right.
    _Actor->SetEntourageMoving(false);
    auto& dead = mng.DeadRight();
    // Walking from the back means an erase shifts only entries already visited.
    for (size_t i = dead.size(); i-- > 0;) {
        // Checked again on each pass in case End has shortened the list meanwhile.
        if (i >= dead.size()) continue;
        BattleActorCtr* side = dead[i].get();
        if (side == _Actor) continue;
        // Erased before End, so the side is no longer listed while it shuts down.
        dead.erase(dead.begin() + static_cast<std::ptrdiff_t>(i));
        if (side && !side->IsEnded()) side->End();
    }
    auto& right = mng.Right();
    SideRef boss(_Actor);
    for (size_t i = right.size(); i-- > 0;) {
        if (i >= right.size()) continue;
        BattleActorCtr* side = right[i].get();
        if (side == _Actor) continue;
        _Actor->SetEntourageMoving(true);
        if (side) {
            side->ShowOrHideTopBar(false);
            // A side in fake death does not walk off; it just stays until its delayed end.
            if (!side->IsFakeDead()) {
                BattleScreen().SetFigureDir(*side, false);
                side->AllHeroPlayAnim(eAnimState::Move);
                BattleScreen().MoveFigureBy(*side, WalkDistance, WalkSeconds);
            }
        }
        EraseSide(dead, side);
        // The entry goes at once while the figure remains on screen, so battle rules already see
        // the boss alone.
        right.erase(right.begin() + static_cast<std::ptrdiff_t>(i));
        // A null side is accepted: nothing is ended and only the follow-up runs. That follow-up
        // selects the boss again after each departure, provided the boss still exists.
        EndLater(side, EndDelay, [boss] {
            if (BattleActorCtr* b = boss.get(); b && !b->IsEnded()) DreamBattleMng::Instance().SetSelectCtr(b);
        });
    }
    NoAnim(ReturnResultModel);
}
std::string DealCardPower112::getRealDescInfo() { return Base(*this) + T("清除随从"); }
std::string DealCardPower112::GetExplainInfo(const std::string& _PreInfo) {
    return HeadBreakThen(*this, _PreInfo, getRealDescInfo());
}

// ---------------------------------------------------------------- 113 clear buffs

void DealCardPower113::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !curPowerInfo) return;
    // VariValue is a buff type or buff group only under this variable type; with another type the
    // number would mean something else.
    if (curPowerInfo->VariType != eVariType::BuffType) {
        Engine::Log::Error(T("效果113清除buff选错了变量对象"));
        return;
    }
    if (_Actor->TriggerCtr()) _Actor->TriggerCtr()->ClearTypeBuff(curPowerInfo->VariValue);
}

std::string DealCardPower113::getRealDescInfo() {
    if (!curPowerInfo) return {};
    if (curPowerInfo->VariType != eVariType::BuffType) {
        Engine::Log::Error(T("效果113清除buff选错了变量对象"));
        return {};
    }
    std::string name;
    switch (curPowerInfo->VariValue) {
        // These three values name whole groups (all effects, harmful ones, helpful ones) and have
        // no lookup here. Other values are treated as a single buff type and named from the table.
        case 100003: name = Hl("效果"); break;
        case 100002: name = Hl("减益效果"); break;
        case 100001: name = Hl("增益效果"); break;
        default: {
            const auto row = TplBuff::GetTplByType(curPowerInfo->VariValue);
            // A type missing from the table gives an empty name instead of failing.
            name = HlRaw(row ? T(row->name) : std::string());
            break;
        }
    }
    return T("清除") + Who(*this, false) + T("所有") + name;
}

// ---------------------------------------------------------------- 114 damage scale

float DealCardPower114::DamageScale(const JsonCardModel* _Card, const BattleActorCtr* _Actor) {
    // The actor is only checked for null and does not influence the value. Since 0 also means that
    // effect 114 is absent, a caller has to tell that case apart before multiplying.
    if (!_Card || !_Actor) return 0.0f;
    const BattleEffectModel* power = _Card->BattleEffectRef(114);
    return power ? power->NowEffectValue : 0.0f;
}

std::string DealCardPower114::getRealDescInfo() {
    const float v = GetBaseNumFloat();
    // An exact comparison works because 2.0 has an exact float form; other values use the general
    // wording with the number.
    if (v == 2.0f) return T("伤害翻倍");
    return QTool::FormatTo(T("伤害{0}倍"), std::vector<std::string>{FloatText(v)});
}

// ---------------------------------------------------------------- 115 copy the latest bane

void DealCardPower115::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    if (!_Actor) return;
    // The source is the attacker's own latest debuff, so copying it to self would only double it
    // there.
    if (_Type == eActorType::Self) {
        Engine::Log::Error(T("效果115不能对自己生效，请检查配置"));
        return;
    }
    // The cast gives null both when nothing is recorded and when the record is not a BuffModel, so
    // one check covers these and a missing attacker.
    const auto* latest = attack ? dynamic_cast<const BuffModel*>(attack->PreDeBuff().get()) : nullptr;
    if (!latest) {
        Engine::Log::Warning(T("执行效果115将获得的debuff复制给对象时，自己身上没有记录的最新deBuff"));
        return;
    }
    BuffTool::CopyBuff(*latest, _Actor, GettTriggers());
}
std::string DealCardPower115::getRealDescInfo() { return T("将获得的减益效果复制给") + Who(*this, false); }

// ---------------------------------------------------------------- 116 armour kept over the round end

void DealCardPower116::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    // The value is passed as a whole percentage: 50 stands for 50%, as the text prints it, and is
    // not divided by 100 here.
    if (_Actor) _Actor->SetRetainExtraHpScale(GetNumInt());
}
std::string DealCardPower116::getRealDescInfo() {
    return T("本场战斗:保留") + Who(*this, false) + std::to_string(GetNumInt()) + "%" + T("护甲");
}

// ---------------------------------------------------------------- 117 fake death

void DealCardPower117::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor) return;
    auto& mng = DreamBattleMng::Instance();
    // A side in fake death must not be listed among the dead as well.
    EraseSide(mng.DeadRight(), _Actor);
    _Actor->CutExtraHp(99999, false);
    // Runs only if the player owns skill 1131, and before buffs and hand are cleared, so the skill
    // still meets the side with both.
    if (BattleActorCtr* player = mng.GetActorCtr(true); player && player->Model())
        if (SkillModel* s = player->Model()->GetSkillInfo(1131)) EffectBattleFlow().Deal1131Skill(*s, *player, *_Actor);
    // 100003 is the group that effect 113 words as all effects.
    if (_Actor->TriggerCtr()) _Actor->TriggerCtr()->ClearTypeBuff(100003);
    DiscardHand(*_Actor);
    _Actor->UpdateTop();
    // Comes last, when armour, buffs and hand are gone and the top display has been refreshed.
    _Actor->FakeDead();
}
std::string DealCardPower117::getRealDescInfo() { return T("进入假死状态"); }

// ---------------------------------------------------------------- 118 conquest boss swap

void DealCardPower118::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    auto& flow = EffectBattleFlow();
    if (!_Actor || _Actor->IsUser() || !flow.IsConquest()) return;
    auto& mng = DreamBattleMng::Instance();
    NoAnim(ReturnResultModel);
    _Actor->SetEntourageMoving(false);

    auto& dead = mng.DeadRight();
    for (size_t i = dead.size(); i-- > 0;) {
        if (i >= dead.size()) continue;
        BattleActorCtr* side = dead[i].get();
        if (side == _Actor) continue;
        dead.erase(dead.begin() + static_cast<std::ptrdiff_t>(i));
        // These sides end after the delay, unlike in effect 112, where the dead ones end
        // immediately.
        EndLater(side, EndDelay);
    }
    auto& right = mng.Right();
    for (size_t i = right.size(); i-- > 0;) {
        if (i >= right.size()) continue;
        BattleActorCtr* side = right[i].get();
        // The old boss stays listed for now, because its attack and defence are still needed for
        // the new team.
        if (side == _Actor) continue;
        EraseSide(dead, side);
        right.erase(right.begin() + static_cast<std::ptrdiff_t>(i));
        if (side) side->ShowOrHideTopBar(false);
        EndLater(side, EndDelay);
    }

    std::vector<BattleActorCtr*> team;
    // One level above the highest reached, capped by the table limit: 4 gives 5, and 10 stays 10.
    const int level = std::min(MaxConquestLevel, flow.ConquestMaxLevel() + 1);
    if (const auto tpl = TplConquest::GetTpl(flow.ConquestTypeId(), level); tpl && !tpl->bossOtherTeam.empty()) {
        if (const auto battle = TplEventBattle::GetTpl(tpl->bossOtherTeam.front())) {
            const int atk = _Actor->Model() ? _Actor->Model()->Atk : 0;
            const int def = _Actor->Model() ? _Actor->Model()->Def : 0;
            const int ids[3] = {battle->npc1, battle->npc2, battle->npc3};
            for (int slot = 0; slot < 3; ++slot) {
                // An empty position is skipped without moving the others up, so a team with only
                // npc2 set spawns it in slot 1.
                if (ids[slot] <= 0) continue;
                if (BattleActorCtr* npc = flow.SpawnBossNpc(ids[slot], atk, def, slot, true)) team.push_back(npc);
            }
        }
    }

    // The old boss leaves both lists before the new team comes in, so the front of the right list
    // cannot be the old boss by mistake.
    EraseSide(dead, _Actor);
    EraseSide(right, _Actor);
    EndLater(_Actor, EndDelay);
    BattleScreen().ResetRightNpcSpineAnim();
    flow.ChangeNpcTeam(team);

    // right is a reference to the live list, so it reflects what ChangeNpcTeam did. If it is
    // empty, the swap stops here with the old boss already due to end.
    BattleActorCtr* newBoss = right.empty() ? nullptr : right.front().get();
    if (!newBoss || newBoss->IsUser()) return;
    newBoss->ShowSelf(false);
    flow.SetChangingTrigger(*newBoss);
    QEventSingleton::Instance().RunEvent(QEventName::NpcChangeStart);
    BattleScreen().RefreshAllRightTop();
    // Iterates over a copy, because BattleStart may alter the live list.
    const SideList enemies = right;
    for (const auto& ref : enemies)
        if (BattleActorCtr* e = ref.get()) e->BattleStart();
    // Placed after BattleStart, so cards the new boss received there are thrown away too.
    DiscardHand(*newBoss);
    mng.SetSelectCtr(newBoss);
    SideRef bossRef(newBoss);
    // Waits as long as the old sides need to end, then plays the camera move. The boss is resolved
    // only in the innermost callback, since it could end during either wait.
    Engine::Delay::Call(EndDelay, [bossRef] {
        BattleScreen().PlayConquestChangeBossCameraAnim([bossRef] {
            if (BattleActorCtr* b = bossRef.get(); b && !b->IsEnded()) EffectBattleFlow().CopyBoss(*b);
        });
    });
}

// ---------------------------------------------------------------- 119 charge

void DealCardPower119::Deal(BattleActorCtr* _Actor, eActorType _Type) {
    (void)_Type;
    if (!_Actor || !curPowerInfo) return;
    if (curPowerInfo->VariType != eVariType::CardId) {
        Engine::Log::Error(T("表格配置错误，进行充能效果的变量类型只允许填卡牌id"));
        return;
    }
    // A card id that cannot be spawned ends the effect before the side is changed.
    auto card = CardLoadMng::Instance().SpawnCard(curPowerInfo->VariValue);
    if (!card) return;
    card->SetStarAndAwakenLv(1, 0);
    auto charge = std::make_shared<ChargeCard>();
    charge->Card = card;
    // The hook is optional; without it the level counts as 0, which gives the longer charge.
    const int lv = BattleHooks().ConquestCurLv ? BattleHooks().ConquestCurLv() : 0;
    // Level 6 charges for 3 rounds, level 7 for 2.
    charge->ChargeRound = lv < 7 ? 3 : 2;
    // A fifth of maximum health, rounded down: 1234 gives 246, and fewer than 5 gives 0. Current
    // and maximum charge start equal.
    const int value = static_cast<int>(std::floor(0.2f * static_cast<float>(_Actor->GetMaxHp())));
    charge->ChargeValue = value;
    charge->ChargeMaxValue = value;
    BattleView().StopStunAnim(*_Actor);
    // Stored before the trigger below, so reactions to ChargeCard can find the charge on the side.
    _Actor->SetChargeCard(charge);
    DiscardHand(*_Actor);
    const auto gen = card->Gen();
    // Asks for star 1 and awakening 0, the same levels the card was given above.
    const auto powers = gen ? gen->GetBattleEffect(1, 0, 0) : nullptr;
    // The ChargeCard timing fires only for a charged card that deals damage; without card data
    // powers is null and nothing fires.
    if (powers && BattleEffectModel::GetHaveDamage(powers.get()))
        _Actor->Trigger(eTimingType::ChargeCard, eActorType::Self, HookPayload{}, false, GettTriggers(), nullptr, true);
}
std::string DealCardPower119::getRealDescInfo() { return T("进行充能"); }

}  // namespace Velmora
