// The run's map affixes, peak blessings and rune words at the enemy's hooks, and the enemy's value
// operations that they scale.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/BattleScreen.h"
#include "battle/BattleServices.h"
#include "battle/DreamBattleMng.h"
#include "battle/EnemyBattleFlow.h"
#include "battle/RightBAC.h"
#include "battle/SkillModel.h"
#include "core/Numerics.h"
#include "battle/buffs/BuffModel.h"
#include "battle/buffs/BuffTool.h"
#include "templates/TplBuff.h"

namespace Velmora {

namespace {
// These short helpers pass an id straight to the battle services. Affix values enter the scale
// sums below undivided, while blessing values used as percentages go through Share first.
float Affix(int type) { return BattleHooks().GetMapAffixValue(type); }
bool HaveAffix(int type) { return BattleHooks().HaveMapAffixValue(type); }
float Bless(int id) { return BattleHooks().getPeakBlessValue(id); }
bool HaveBless(int id) { return BattleHooks().havePeakBless(id); }
// Turns a percentage into a fraction: a blessing value of 25 becomes 0.25, and 0 means there is no
// effect.
float Share(int id) { return Bless(id) / 100.0f; }
float Rune(int id) { return BattleHooks().getRuneWordValue1(id); }
bool InBattle(int id) { return EnemyBattleFlow().isBattleById(id); }
// Saturates: a template number scaled past the int range is not undefined.
int Ceil(float v) { return CeilToInt(static_cast<double>(v)); }

// Every enemy as the list stands now; reactions may change it.
std::vector<SideRef> Enemies() { return DreamBattleMng::Instance().Right(); }

// Lets a team-wide effect be handed out by one enemy only, although the hook may reach each of
// them. False when the list is empty.
bool IsFirstEnemy(const BattleActorCtr* side) {
    const auto& right = DreamBattleMng::Instance().Right();
    return !right.empty() && right.front().get() == side;
}

// The object's address as text, used as the extra key that tells one enemy's trigger mark from
// another's. It identifies a side only while that object lives.
std::string IdentityText(const BattleActorCtr* side) { return std::to_string(reinterpret_cast<std::uintptr_t>(side)); }
}  // namespace

void RightBAC::dealAffixExtraInfo(eTimingType _TimeType, eActorType _Source, TriggerInfoList* _Infos) {
    // Only the enemy's own hooks count here. A side under NoSkill or one that is running away
    // triggers none of the run's effects below.
    if (_Source != eActorType::Self || HaveSpecialEffect(eBattleSpecialType::NoSkill) || haveRun()) return;
    switch (_TimeType) {
        case eTimingType::RoundStart: StartRoundAffixDeal(_Infos); break;
        case eTimingType::RoundEndFont: roundEndAffixDeal(); break;
        case eTimingType::GetDamage: getDamgeAffixDeal(_Infos); break;
        case eTimingType::BattleStart:
        case eTimingType::BattleOrRoundStart: battleStartAffixDeal(_Infos); break;
        default: break;
    }
}

void RightBAC::battleStartAffixDeal(TriggerInfoList* _Infos) {
    const int armour = static_cast<int>(Bless(2001));
    // The front enemy deals the armour for the whole list: with three enemies and a value of 5,
    // each gets 5, not 15.
    if (IsFirstEnemy(this) && armour >= 1)
        for (const SideRef& r : Enemies())
            if (BattleActorCtr* e = r.get(); e && !e->IsEnded()) e->AddExtraHp(armour, true, _Infos);
    const int atk = static_cast<int>(Bless(2002));
    if (atk >= 1)
        for (const SideRef& r : Enemies())
            if (BattleActorCtr* e = r.get(); e && !e->IsEnded()) e->OpAtk(atk);
    const int weaken = static_cast<int>(Rune(86));
    if (weaken >= 1)
        for (const SideRef& r : Enemies())
            if (BattleActorCtr* e = r.get(); e && !e->IsEnded()) {
                e->OpAtk(-weaken);
                e->OpDef(-weaken);
            }
}

void RightBAC::StartRoundAffixDeal(TriggerInfoList* _Infos) {
    (void)_Infos;
    auto& mng = DreamBattleMng::Instance();
    BattleActorCtr* left = mng.Left();
    if (IsFirstEnemy(this) && left) {
        // Each value is cut to a whole number before the sum, so 1.6 and 1.6 give 2 cards, not 3.
        const int n = static_cast<int>(Affix(9)) + static_cast<int>(Bless(1010)) + static_cast<int>(Bless(2005));
        if (n >= 1) left->GiveUpCard(n);
    }
    // Read once before the heals, so both heals below use the same answer. Without a player side
    // it is false.
    const bool playerPoisoned = left && left->IsHaveBuff(TplBuff::drugType);
    auto healAll = [](float v) {
        // The heal rounds down: 3 percent of 50 max HP is 1.5 and gives 1, and 3 percent of 20
        // gives 0. The round-end heal rounds up instead.
        for (const SideRef& r : Enemies())
            if (BattleActorCtr* e = r.get(); e && !e->IsEnded())
                e->AddCurHp(static_cast<int>(std::floor(v / 100.0f * static_cast<float>(e->GetMaxHp()))), true, true, nullptr);
    };
    const float heal = Bless(2016);
    if (heal >= 1.0f && playerPoisoned) healAll(heal);
    const float heal2 = Bless(5124);
    if (heal2 >= 1.0f && InBattle(4016) && playerPoisoned) healAll(heal2);
    const int hurt = static_cast<int>(Bless(2004));
    if (hurt >= 1) {
        const auto& right = mng.Right();
        if (!right.empty())
            if (BattleActorCtr* first = right.front().get(); first && !first->IsEnded())
                first->GetHurtByConDamage(eHurtType::Normal, hurt, eActorType::Self, nullptr);
        for (const SideRef& r : Enemies())
            if (BattleActorCtr* e = r.get(); e && !e->IsEnded()) e->GetHurtByConDamage(eHurtType::Normal, hurt, eActorType::Other, nullptr);
    }
    // Even rounds only: rounds 2 and 4 pass, 1 and 3 do not. The lower bound keeps out round 0,
    // which would also count as even.
    const int round = mng.GetCurRound();
    if (HaveBless(2015) && round >= 1 && round % 2 == 0)
        for (const SideRef& r : Enemies())
            if (BattleActorCtr* e = r.get(); e && !e->IsEnded()) BuffTool::AddBuffPower(TplBuff::userGangQi, e, 1, nullptr);
}

void RightBAC::roundEndAffixDeal() {
    if (!IsFirstEnemy(this)) return;
    // The larger share wins, so the value tied to battle 4019 can raise the heal but not lower it.
    float s = Share(2008);
    if (InBattle(4019) && Share(5147) > 0.0f) s = std::max(s, Share(5147));
    // The size counts list entries, whether ended or not, so an ended enemy that is still listed
    // counts towards the three needed.
    if (s <= 0.0f || DreamBattleMng::Instance().Right().size() < 3) return;
    // Rounds up, so a small share still heals something: 5 percent of 50 max HP is 2.5 and gives
    // 3.
    for (const SideRef& r : Enemies())
        if (BattleActorCtr* e = r.get(); e && !e->IsEnded()) e->AddCurHp(Ceil(s * static_cast<float>(e->GetMaxHp())), true, true, nullptr);
}

void RightBAC::getDamgeAffixDeal(TriggerInfoList* _Infos) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!left) return;
    // Strictly below half: at 50 of 100 HP this is false, at 49 true. It is taken once, so both
    // low-HP effects below judge the same reading.
    const bool low = getCurHpScale() < 0.5f;
    const int v2010 = static_cast<int>(Bless(2010));
    if (v2010 > 0) BuffTool::AddBuffPower(TplBuff::Drug, left, v2010, _Infos);
    const int v2012 = static_cast<int>(Bless(2012));
    // The player side is checked again before each further stack, because the one before may have
    // ended it. The effects are independent and add up when several apply.
    if (v2012 > 0 && low && !left->IsEnded()) BuffTool::AddBuffPower(TplBuff::Drug, left, v2012, _Infos);
    const int v5127 = static_cast<int>(Bless(5127));
    if (v5127 > 0 && InBattle(4016) && low && !left->IsEnded()) BuffTool::AddBuffPower(TplBuff::Drug, left, v5127, _Infos);
}

bool RightBAC::canTriggerRune(int rune, int max) const {
    // A rune without an entry has not been used yet, so it may fire.
    const auto it = dicRuneTriggerCount.find(rune);
    return it == dicRuneTriggerCount.end() || it->second < max;
}

void RightBAC::setTriggerMaxOrCut(int rune, int max) {
    // A new entry starts at 0. With a max of 5 the count goes from 1 to 5 and stays there, and
    // from then on canTriggerRune with the same max returns false.
    int& n = dicRuneTriggerCount[rune];
    n = std::min(n + 1, max);
}

void RightBAC::npcActionAffixDeal() {
    const int stacks = static_cast<int>(Rune(92));
    // The value is tested before the counter, so a rune without stacks to give does not spend a
    // use.
    if (stacks <= 0 || !canTriggerRune(92, 5)) return;
    // The use is counted before the buff goes on, so a reaction to the buff already sees the new
    // count.
    setTriggerMaxOrCut(92, 5);
    BuffTool::AddBuffPower(TplBuff::Ice, this, stacks, nullptr);
}

void RightBAC::DealMapAffixExtraInfo(TriggerInfoList* _Infos) {
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!left) return;
    // Stands in when the caller passes no list, so marks can still be kept for the length of this
    // call.
    TriggerInfoList own;
    TriggerInfoList* list = _Infos ? _Infos : &own;
    struct HitAffix {
        int affix, bless, buff;
    };
    static constexpr HitAffix kHits[] = {{13, 1014, TplBuff::Fire}, {14, 1015, TplBuff::Ice}, {15, 1016, TplBuff::Drug}};
    for (const HitAffix& h : kHits) {
        // Checked on each pass, because the buff of the previous pass may have ended the player
        // side.
        if (left->IsEnded()) return;
        const bool bless = HaveBless(h.bless);
        if (!HaveAffix(h.affix) && !bless) continue;
        // The blessing's value replaces the affix's single stack rather than adding to it: with
        // both active and a blessing value of 3, the player gets 3, not 4.
        const int stacks = bless ? static_cast<int>(Bless(h.bless)) : 1;
        // The result is used as permission: false skips this entry. The mark is written before the
        // buff is added, so reactions that receive the same list already find it.
        if (!TriggerInfo::HaveTrigger(list, 10, h.bless)) continue;
        list->emplace_back(10, h.bless);
        BuffTool::AddBuffPower(h.buff, left, stacks, list);
    }
}

// ---- value operations ----

int RightBAC::extraDealCutHp(int _value) {
    float s = Share(2006);
    if (InBattle(4018) && Share(5141) > 0.0f) s = std::min(s, Share(5141));
    if (s <= 0.0f || !model) return _value;
    // Limits the loss per round to a share of max HP. With 200 max HP and a share of 0.25 the cap
    // is 50: after 40 taken, a hit of 30 is cut to 10, and after 50 taken it becomes 0. The
    // running total is only read here, not updated.
    const int cap = Ceil(s * static_cast<float>(GetMaxHp()));
    const int taken = model->curRoundGetDamage;
    if (_value + taken <= cap) return _value;
    return cap - taken < 1 ? 0 : cap - taken;
}

int RightBAC::ExtraOpExtraHp(int _ExtraHp) {
    // The bonuses add to each other before they multiply: an affix of 0.25 and a blessing of 25
    // make 1.5, so 11 becomes 16.5 and rounds up to 17.
    const int gain = Ceil((Affix(10) + Share(1011) + 1.0f) * static_cast<float>(_ExtraHp));
    // The blessing's value is a round number: with 4, armour gains are 0 from round 4 on. A value
    // below 1 turns this off.
    const int from = static_cast<int>(Bless(2007));
    if (from >= 1 && DreamBattleMng::Instance().GetCurRound() >= from) return 0;
    return gain;
}

// Same sum as for armour, rounded up, but without a round limit.
int RightBAC::ExtraOpCurHp(int _Hp) { return Ceil((Affix(11) + Share(1012) + 1.0f) * static_cast<float>(_Hp)); }

float RightBAC::ExtraOpDamageAddScale(bool isCalcul, DealPowerResultModel* resultModel) {
    (void)isCalcul, (void)resultModel;
    // The result is only the added share, without the base of 1, so 0 means no bonus.
    float s = Affix(3) + Share(1005);
    // Exact equality: a single lost point ends the full-HP bonuses. Both can count together, so 20
    // and 30 add 0.5 in battle 4017.
    const bool full = GetCurHp() == GetMaxHp();
    if (Share(2014) > 0.0f && full) s += Share(2014);
    if (full && Share(5135) > 0.0f && InBattle(4017)) s += Share(5135);
    return s;
}

float RightBAC::ExtraThoseScale() { return Affix(6) + Share(1008); }

// ---- buff reactions ----

void RightBAC::ExtraDelBuff(Buff* _Buff, TriggerInfoList* _Infos) {
    if (!_Buff) return;
    // Null when the buff is not a BuffModel. The stacks are then skipped, but the suit's text
    // still shows.
    auto* buff = dynamic_cast<BuffModel*>(_Buff);
    auto& flow = EnemyBattleFlow();
    const int type = _Buff->GetBuffType();
    if (type == TplBuff::iceType) {
        if (const auto suit = flow.PlayerSuit(19)) {
            // A type 5 Ice mark with extra text is what ExtraAddBuff writes while it spreads
            // stacks to allies. A removal during such a spread gets no stacks back.
            if (_Infos)
                for (const TriggerInfo& t : *_Infos)
                    if (t.triggerType == 5 && t.keyId == TplBuff::Ice && !t.extraInfo.empty()) return;
            if (buff) buff->AddStack(suit->first);
            GetUIRoot().ShowHudAt(*this, suit->second, 60);
        }
    } else if (type == TplBuff::fireType) {
        if (const auto suit = flow.PlayerSuit(21)) {
            if (buff) buff->AddStack(suit->first);
            GetUIRoot().ShowHudAt(*this, suit->second, 60);
        }
    }
}

void RightBAC::ExtraAddBuff(Buff* _Buff, TriggerInfoList* _Infos) {
    if (!_Buff || _Buff->GetBuffType() != TplBuff::iceType) return;
    BattleActorCtr* left = DreamBattleMng::Instance().Left();
    if (!left || !left->Model()) return;
    // Skill 72 takes precedence, and 1720 is asked for only when the player lacks it.
    SkillModel* skill = left->Model()->GetSkillInfo(72);
    if (!skill) skill = left->Model()->GetSkillInfo(1720);
    if (!skill) return;
    if (!TriggerInfo::HaveTrigger(_Infos, 5, TplBuff::Ice, IdentityText(this))) return;
    // The marks go into a copy, so they reach this spread's reactions without changing the
    // caller's list.
    TriggerInfoList copy = _Infos ? *_Infos : TriggerInfoList{};
    const float scale = skill->GetScale();
    const int stacks = _Buff->GetStack(0);
    for (const SideRef& r : DreamBattleMng::Instance().GetAllies(this)) {
        BattleActorCtr* e = r.get();
        if (!e || e->IsEnded()) continue;
        // The ally is marked before it gets its stacks, so its own ExtraAddBuff, when reached with
        // this list, stops at the check above instead of spreading again.
        copy.emplace_back(5, TplBuff::Ice, IdentityText(e));
        // Cut to a whole number: 3 stacks at a scale of 0.5 pass on 1, while a single stack gives
        // 0 and adds nothing.
        const int n = static_cast<int>(static_cast<float>(stacks) * scale);
        if (n >= 1) BuffTool::AddBuffPower(TplBuff::Ice, e, n, &copy);
    }
}

}  // namespace Velmora
