/*
 * Carries out effects 21 to 29 and words their texts. Effects 21 to 23 repeat one step as often as
 * the effect's number says, up to a cap. Effects 25 and 27 turn damage already recorded in
 * ReturnResultModel into health or armour, so that damage must be dealt first; losses are stored
 * there as negative Hp. Effect 26 marks the card itself, while 24, 28 and 29 supply only text
 * here. Sums use saturating helpers, so extreme values stop at the integer limits instead of
 * wrapping.
 */
#include "battle/effects/DealCardPowers21to29.h"

#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/effects/EffectQueries.h"
#include "battle/effects/RuleTexts.h"
#include "cards/CardLoadMng.h"
#include "cards/CardModel.h"
#include "cards/DealPowerResultModel.h"
#include "core/Numerics.h"
#include "core/Saturate.h"
#include "engine/Log.h"
#include "templates/BattleEffectModel.h"
#include "text/QLangeage.h"

namespace Velmora {

using RuleText::Hi;
using RuleText::T;

namespace {
// Upper bound for the loops of 21 to 23: a number of 250 runs 100 times, and 0 or less does not
// run.
constexpr int kMaxRepeats = 100;

// A missing result counts as no damage, which makes 25 and 27 do nothing.
int HpOf(const DealPowerResultModel* r, eActorType who) { return r ? r->GetInfo(who, eBattleResoultType::Hp) : 0; }
}  // namespace

// ---------------------------------------------------------------- 21 to 24

void DealCardPower21::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor || !curPowerInfo) return;
    for (int i = 0; i < GetNumInt() && i < kMaxRepeats; ++i) {
        // VariValue may be used as a card id only under this variable type.
        if (curPowerInfo->GetVariType(false) != eVariType::CardId) {
            Engine::Log::Error(T("陷阱卡的变量类型不是卡牌id"));
            continue;
        }
        // Spawned anew on each pass, so every trap is its own card object; a failed spawn is
        // skipped.
        if (auto card = CardLoadMng::Instance().SpawnCard(curPowerInfo->VariValue)) _Actor->AddTrapCard(card, GettTriggers());
    }
}

std::string DealCardPower21::getRealDescInfo() {
    const std::string name = RuleText::CardName(curPowerInfo ? curPowerInfo->VariValue : 0);
    return DealCardPower::getRealDescInfo() + T("使") + getTargetOpDesc(false) + T("获得") + getNumDesc() + T("张") +
           (name.empty() ? T("陷阱卡") : name + T("卡"));
}

void DealCardPower22::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    // Each pass is a separate random kill, so the number is the count of attempts.
    for (int i = 0; i < GetNumInt() && i < kMaxRepeats; ++i) EffectBattleFlow().RangeKillPet(*_Actor);
}

std::string DealCardPower22::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + T("杀生：随机击杀") + getNumDesc() + T("只") + getTargetOpDesc(false) +
           T("的召唤物");
}

void DealCardPower23::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    for (int i = 0; i < GetNumInt() && i < kMaxRepeats; ++i) EffectBattleFlow().RangeKillZhenFa(*_Actor);
}

std::string DealCardPower23::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + T("破阵：随机摧毁") + getNumDesc() + T("只") + getTargetOpDesc(false) +
           T("的阵法");
}

std::string DealCardPower24::getRealDescInfo() {
    return DealCardPower::getRealDescInfo() + T("封印：随机封印") + getNumDesc() + T("名") + getTargetOpDesc(false) +
           T("的武侠，被封印的武侠无法使用技能");
}

// ---------------------------------------------------------------- 25 siphon

void DealCardPower25::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    const float f = GetBaseNumFloat();
    const DealPowerResultModel* r = ReturnResultModel;
    // Adds the health changes of all four opposing entries. Losses of 20 and 15 give -35.
    const int d = SatAdd(SatAdd(HpOf(r, eActorType::Other), HpOf(r, eActorType::Enemy1)),
                         SatAdd(HpOf(r, eActorType::Enemy2), HpOf(r, eActorType::Enemy3)));
    // Rounding down a negative number favours the healing: 0.5 times -35 is -17.5, which becomes
    // -18 and heals 18.
    int h = FloorToInt(f * static_cast<float>(d));
    // Nothing lost by the enemy, or a net gain, means no healing.
    if (h >= 0) return;
    BattleActorCtr* player = DreamBattleMng::Instance().GetActorCtr(true);
    // The doubling depends on the player's skill 1381, whoever the healed side is.
    if (player && player->Model() && player->Model()->GetSkillInfo(1381)) h = SatMul(h, 2);
    const int healed = _Actor->AddCurHp(SatNeg(h), true, false, nullptr);
    // Records what AddCurHp returned, not the amount asked for.
    if (ReturnResultModel) ReturnResultModel->OpInfo(eActorType::Self, eBattleResoultType::Hp, healed);
}

std::string DealCardPower25::GetRealInfo() { return Hi(T("虹吸")); }

std::string DealCardPower25::GetExplainInfo(const std::string& _PreInfo) {
    return GetExplainHead(_PreInfo) + Hi(T("虹吸")) + T(":造成的伤害") + (ev ? ev->GetEV100Str() : std::string("0%")) +
           T("转化为己方气血");
}

// ---------------------------------------------------------------- 26 shape change

void DealCardPower26::Deal(BattleActorCtr*, eActorType) {
    // Changes the card and not a side, so the target is ignored.
    if (cardInfo) cardInfo->OpBattlingSpeicalEffect(eCardSpeicalType::IsAllType, false);
}

std::string DealCardPower26::getRealDescInfo() { return Hi(T("化形")); }
std::string DealCardPower26::GetRealInfo() { return Hi(T("化形")) + T(":此卡随时都是所有类型和阵营"); }
std::string DealCardPower26::GetExplainInfo(const std::string& _PreInfo) { return GetExplainHead(_PreInfo) + GetRealInfo(); }

// ---------------------------------------------------------------- 27 conversion

void DealCardPower27::Deal(BattleActorCtr* _Actor, eActorType) {
    if (!_Actor) return;
    float f = GetBaseNumFloat();
    // Without a usable share half is taken; GetExplainInfo shows 50% in the same case.
    if (f <= 0.0f) f = 0.5f;
    const DealPowerResultModel* r = ReturnResultModel;
    int d = HpOf(r, eActorType::Other);
    // If Other recorded a change, only EnemyRight is added to it; otherwise the three single
    // enemies are summed. With -10 and -6 the total is -16, and a share of 0.5 yields 8 armour.
    if (d != 0) d = SatAdd(d, HpOf(r, eActorType::EnemyRight));
    else d = SatAdd(SatAdd(HpOf(r, eActorType::Enemy1), HpOf(r, eActorType::Enemy2)), HpOf(r, eActorType::Enemy3));
    const int c = FloorToInt(f * static_cast<float>(d));
    // The value is still negative at this point, so 0 or more means there was no damage to
    // convert.
    if (c >= 0) return;
    const int gained = _Actor->AddExtraHp(SatNeg(c), true, nullptr);
    if (ReturnResultModel) ReturnResultModel->OpInfo(eActorType::Self, eBattleResoultType::OpExtraHp, gained);
}

std::string DealCardPower27::GetRealInfo() { return Hi(T("转化")); }

std::string DealCardPower27::GetExplainInfo(const std::string& _PreInfo) {
    // Also falls back to 50% when there is no effect value to print.
    const std::string share = GetBaseNumFloat() <= 0.0f || !ev ? std::string("50%") : ev->GetEV100Str();
    return GetExplainHead(_PreInfo) + Hi(T("转化")) + T(":造成的伤害") + share + T("转化为己方护甲");
}

// ---------------------------------------------------------------- 28 and 29

std::string DealCardPower28::getRealDescInfo() { return Hi(T("内劲")); }
std::string DealCardPower28::GetRealInfo() { return Hi(T("内劲")) + T(":此牌的伤害为穿刺伤害"); }
std::string DealCardPower28::GetExplainInfo(const std::string& _PreInfo) { return GetExplainHead(_PreInfo) + GetRealInfo(); }

std::string DealCardPower29::getRealDescInfo() { return Hi(T("共鸣")); }

// The resource in the text follows the player's faction: 2 less of one kind, or 1 less of the
// other.
std::string DealCardPower29::GetCutDesc() { return T(EffectBattleFlow().RunPlayerIsMpFaction() ? "真气-2" : "怒气-1"); }

std::string DealCardPower29::GetRealInfo() { return Hi(T("共鸣")) + T(":每打出一张同职业卡牌，此牌消耗的") + GetCutDesc(); }

std::string DealCardPower29::GetExplainInfo(const std::string& _PreInfo) {
    // Names the card's own faction when a card is attached, otherwise the general wording for the
    // same class.
    const std::string faction =
        cardInfo ? Hi(QLangeage::TranInfoToStr(static_cast<eCardFaction>(cardInfo->GetFaction()))) : T("同职业");
    return GetExplainHead(_PreInfo) + Hi(T("共鸣")) + T(":每打出一张") + faction + T("卡牌，此牌消耗的") + GetCutDesc();
}

}  // namespace Velmora
