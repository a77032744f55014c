/*
 * Turns the base value of a battle effect record into the amount a power applies and into the text
 * that describes it. CardPowerEVFactroy::CreateEV picks a class by rule number; an Init call then
 * supplies the record and, depending on the call, the acting side, card or skill. getCountNum
 * gathers a battle count, such as cards played or buff stacks, and in many rules scales it by the
 * base through FloorOf or CeilOf. The description methods read the same base, so amount and
 * wording must change together. Template layers hold the shared arithmetic and phrasing, leaving
 * concrete rules to supply mainly a count and a phrase.
 */
#include "battle/effects/CardPowerEV.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "battle/BattleActorCtr.h"
#include "battle/DreamBattleMng.h"
#include "battle/SkillModel.h"
#include "battle/effects/EffectQueries.h"
#include "core/Numerics.h"
#include "core/QExtend.h"
#include "player/JsonCardModel.h"
#include "templates/BattleEffectModel.h"
#include "templates/TplBuff.h"
#include "templates/TplCard.h"
#include "templates/TplGeneralCard.h"
#include "text/I18n.h"
#include "text/QLangeage.h"

namespace Velmora {

namespace {

std::string T(const std::string& s) { return I18n::GetText(s); }
std::string Hi(const std::string& s) { return QExtend::ChangeStrColor(s, CardPowerEV::HighlightColor); }
std::string Num(int n) { return std::to_string(n); }

// The display name of a card template; empty when there is none.
std::string CardName(int id) {
    const auto tpl = TplCard::GetTpl(id);
    return tpl ? tpl->GetName() : std::string();
}

// The name an about text gives the kind and key of a record: the type word with "牌" or the card's name.
std::string KindName(eVariType kind, int key) {
    // Kinds other than CardType and CardId yield an empty name, so the surrounding sentence simply
    // has nothing after its measure word.
    if (kind == eVariType::CardType) return JsonCardModel::GetCardTypeDesc(key);
    if (kind == eVariType::CardId) return CardName(key);
    return {};
}

// N of the one-per-N texts: 1 outside (0, 1], else the rounding of 1 / base.
int PerN(float base, int (*round)(double)) {
    // The rounding function decides how an uneven share reads: base 0.4 gives 1 / 0.4 = 2.5, which
    // is 3 with CeilN but 2 with FloorN or TruncN. The guard also keeps a zero base out of the
    // division, and negative bases land on 1 as well.
    if (base > 1.0f || base <= 0.0f) return 1;
    return round(1.0f / base);
}
int CeilN(double v) { return CeilToInt(v); }
int FloorN(double v) { return FloorToInt(v); }
int TruncN(double v) { return TruncToInt(v); }

}  // namespace

// ---------------------------------------------------------------- base

std::string CardPowerEV::GetExplainInfo(const std::string&) { return {}; }
// The sign is dropped because the surrounding wording carries the direction. Flooring happens
// first, so a base of -2.5 with no card bonus becomes -3 and is shown as 3.
std::string CardPowerEV::GetDescEffectValue() { return Num(std::abs(GetBaseInfoInt())); }
int CardPowerEV::GetNoBattlingLeftNumInfo() { return 0; }
std::string CardPowerEV::GetNumAboutDesc() { return {}; }
eCardDescType CardPowerEV::GetDescType() { return eCardDescType::Normal; }
// Without an override the count is just the floored base plus the card's bonus, independent of the
// battle state.
int CardPowerEV::getCountNum(bool) { return GetBaseInfoInt(); }
std::string CardPowerEV::GetCurNumDesc() {
    // Passes true to mark the call as a description. CardPowerEV54 relies on that flag to leave
    // its counter alone, so passing false here would use up the count merely by showing it.
    return QExtend::ChangeStrColor(T("【当前:") + Num(std::abs(getCountNum(true))) + "】", CurValueColor);
}

// Keeps the pointer rather than a copy. The record must outlive this rule's use, and a later
// change to its NowEffectValue shows up in the next count or text.
void CardPowerEV::Init(const BattleEffectModel* _Model) { curPowerInfo = _Model; }
void CardPowerEV::InitCardNoActor(JsonCardModel* _Info, const BattleEffectModel* _PowerIndex) {
    // Leaves selfActor untouched. Rules that count something on a side then return 0 or fall back
    // to the plain base value, which suits a card shown outside a battle.
    attackCard = _Info;
    Init(_PowerIndex);
}
void CardPowerEV::InitCardHaveActor(BattleActorCtr* _Attack, JsonCardModel* _Info, const BattleEffectModel* _PowerIndex) {
    selfActor = _Attack;
    InitCardNoActor(_Info, _PowerIndex);
}
void CardPowerEV::InitSpecialCardHaveActor(BattleActorCtr* _Attack, const BattleEffectModel* _Model) {
    // Sets no card, so GetBaseInfoInt adds no card bonus, and rules that insist on attackCard
    // count 0 when set up this way.
    selfActor = _Attack;
    Init(_Model);
}
void CardPowerEV::InitSkill(BattleActorCtr* _Attack, const BattleEffectModel* _Model, SkillModel* _Skill) {
    // The skill has to be set for CardPowerEV35, which reads its timing record from here in
    // preference to the card's.
    skill = _Skill;
    InitSpecialCardHaveActor(_Attack, _Model);
}

// A missing record acts as a base of 0, which lets the arithmetic and text helpers run before any
// Init call has supplied one.
float CardPowerEV::GetBaseInfoFloat() const { return curPowerInfo ? curPowerInfo->NowEffectValue : 0.0f; }

int CardPowerEV::GetBaseInfoInt() const {
    int n = FloorToInt(GetBaseInfoFloat());
    // The card's bonus is added after flooring, so it is not scaled or rounded with the base: 2.7
    // and a bonus of 1 give 2 + 1 = 3. FloorOf and CeilOf start from the float base instead and so
    // leave this bonus out.
    if (attackCard && curPowerInfo) n += attackCard->GetExtraBaseValue(curPowerInfo->EffectType);
    return n;
}

int CardPowerEV::GetEvValueType() const { return curPowerInfo ? curPowerInfo->EffectValueType : 0; }

std::string CardPowerEV::getTargetEffectDesc(bool _Enemy) const {
    const eActorType actor = curPowerInfo ? curPowerInfo->EffectValueActor : eActorType::None;
    // With _Enemy set, an effect aimed at the acting side itself gets no target words; other
    // targets are still named. Callers that pass false get the words for Self too.
    if (_Enemy && actor == eActorType::Self) return {};
    return QLangeage::TranInfoToStr(actor);
}

int CardPowerEV::GetBaseNumDesc() const {
    const float base = GetBaseInfoFloat();
    if (base > 1.0f) return 1;
    const int hundred = TruncToInt(base * 100.0f);
    // A base that rounds to no hundredth has no one-per-N figure.
    if (hundred == 0) return 0;
    return std::abs(100 / hundred);
}

// Floors before taking the absolute value, so fractions of a percent fall differently by sign:
// 0.125 gives 12%, but -0.125 goes from -12.5 to -13 and gives 13%.
std::string CardPowerEV::GetEV100Str() const { return Num(std::abs(FloorToInt(GetBaseInfoFloat() * 100.0f))) + "%"; }

// Pairs with GetNumInfoMin1 to word a rate. Base 0.5 reads as 1 per 2 items, since this returns 2
// and the other returns 1; base 3 reads as 3 per 1 item. Uneven shares are cut, so 0.4 gives 2.
int CardPowerEV::GetNumInfoOne() const {
    const float base = GetBaseInfoFloat();
    if (base > 1.0f || base <= 0.0f) return 1;
    return TruncToInt(1.0f / base);
}

// The floor of 1 keeps a fractional base from being shown as 0, because the fraction is already
// expressed by the N in the about text. Zero and negative bases come out as 1 too.
int CardPowerEV::GetNumInfoMin1() const { return TruncToInt(std::max(GetBaseInfoFloat(), 1.0f)); }

// Multiplies first and rounds once, so small shares add up: base 0.5 with a count of 3 is 1.5,
// giving 1 here and 2 in CeilOf. Rounding the base beforehand would lose them.
int CardPowerEV::FloorOf(int count) const { return FloorToInt(GetBaseInfoFloat() * static_cast<float>(count)); }
int CardPowerEV::CeilOf(int count) const { return CeilToInt(GetBaseInfoFloat() * static_cast<float>(count)); }

BattleActorCtr* CardPowerEV::Opponent() const {
    // Null when no side is set. AtkSurplus and DefSurplus accept a null opponent and treat its
    // stat as 0.
    return selfActor ? DreamBattleMng::Instance().GetAnotherCtr(selfActor) : nullptr;
}

// ---------------------------------------------------------------- members

namespace {

// Ties a rule number to its class at compile time. The number must match the class's position in
// kRules, since creation goes by position while RuleNumber reports this value.
template <int N>
class Rule : public CardPowerEV {
public:
    int RuleNumber() const override { return N; }
};

// A rule of the form rounding(base × count of the side), described in front or in the number's place.
template <int N, bool Ceil, eCardDescType Desc>
class SideCountRule : public Rule<N> {
public:
    // Checks the side once here, so a Count override receives a real side and need not test for
    // it. The this-> prefixes are required because the base class depends on N and its members are
    // not found by plain name; the concrete rules derive from fixed instantiations and can do
    // without them.
    int getCountNum(bool) override {
        if (!this->selfActor) return 0;
        const int c = Count(*this->selfActor);
        return Ceil ? this->CeilOf(c) : this->FloorOf(c);
    }
    eCardDescType GetDescType() override { return Desc; }

protected:
    // Returns the raw count before scaling. An override that multiplied by the base itself would
    // have it applied twice.
    virtual int Count(BattleActorCtr& side) = 0;
};

int AtkSurplus(BattleActorCtr& side, BattleActorCtr* opp) {
    // Attack 7 against defence 3 leaves 4; attack 3 against defence 7 would be -4 and is held at
    // 0, so a stronger opponent cannot turn the amount negative.
    return std::max(0, side.GetAtk(true) - (opp ? opp->GetDef() : 0));
}
int DefSurplus(BattleActorCtr& side, BattleActorCtr* opp) {
    // Mirror image of AtkSurplus, comparing own defence with the opponent's attack and likewise
    // stopping at 0.
    return std::max(0, side.GetDef() - (opp ? opp->GetAtk(true) : 0));
}

class CardPowerEV0 : public Rule<0> {
public:
    int GetNoBattlingLeftNumInfo() override { return GetRealEffectValue(); }
    std::string GetDescEffectValue() override {
        const float base = GetBaseInfoFloat();
        // A base strictly between 0 and 1 is shown as a share, so 0.25 becomes 25%. Exactly 1 is
        // not a percentage here and goes through the ordinary whole-number text.
        if (base > 0.0f && base < 1.0f) return FloatText(base * 100.0f) + "%";
        return CardPowerEV::GetDescEffectValue();
    }
    // This rule has no count separate from its value, so the bracketed current figure of the base
    // class is suppressed.
    std::string GetCurNumDesc() override { return {}; }
};

class CardPowerEV1 : public Rule<1> {
public:
    // The surplus is added to the base, not multiplied by it: base 2 with attack 7 against defence
    // 3 gives 2 + 4 = 6. Without a side the base stands alone.
    int getCountNum(bool) override {
        if (!selfActor) return GetBaseInfoInt();
        return GetBaseInfoInt() + AtkSurplus(*selfActor, Opponent());
    }
    int GetNoBattlingLeftNumInfo() override { return selfActor ? GetRealEffectValue() : GetBaseInfoInt(); }
    // Shows the same figure as GetNoBattlingLeftNumInfo, sign included, where the base class would
    // strip the sign.
    std::string GetDescEffectValue() override { return Num(GetNoBattlingLeftNumInfo()); }
    std::string GetCurNumDesc() override { return Hi(AddKuoHao(T("攻击相关"))); }
};

// Cards of a kind played this round.
class CardPowerEV33 : public Rule<33> {
public:
    // This method and GetVariType are virtual so that FixedTypeRule can replace where the kind and
    // key come from. Count and about text both go through them, which keeps the two in step.
    virtual int GetCardTypeInfo() { return curPowerInfo ? curPowerInfo->VariValue : 0; }
    virtual eVariType GetVariType() { return curPowerInfo ? curPowerInfo->GetVariType(true) : eVariType::None; }
    int getCountNum(bool) override {
        if (!selfActor) return 0;
        const eVariType kind = GetVariType();
        const int key = GetCardTypeInfo();
        // Stays 0 for kinds other than CardType and CardId, so a record of another kind yields an
        // amount of 0 instead of an error.
        int count = 0;
        if (kind == eVariType::CardType)
            count = EffectQueries::GetPlayCountByType(*selfActor, ePowerArea::Cur, key);
        else if (kind == eVariType::CardId)
            count = EffectQueries::GetPlayCountById(*selfActor, ePowerArea::Cur, key);
        // Base 0.5 with 5 matching cards played is 2.5 and counts 2, matching a text that asks for
        // 2 cards per point.
        return FloorOf(count);
    }
    std::string GetNumAboutDesc() override {
        return T("本回合每打出过") + Num(GetNumInfoOne()) + T("张") + KindName(GetVariType(), GetCardTypeInfo()) + "，";
    }
    std::string GetDescEffectValue() override { return Num(GetNumInfoMin1()); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

// Reuses the CardPowerEV33 logic with the card type fixed in the class, so the record's own kind
// and key are ignored. RuleNumber is overridden again because the inherited one would report 33.
template <int N, int Type>
class FixedTypeRule : public CardPowerEV33 {
public:
    int RuleNumber() const override { return N; }
    int GetCardTypeInfo() override { return Type; }
    eVariType GetVariType() override { return eVariType::CardType; }
};

using CardPowerEV2 = FixedTypeRule<2, 1>;
using CardPowerEV3 = FixedTypeRule<3, 2>;
using CardPowerEV9 = FixedTypeRule<9, 11>;
using CardPowerEV10 = FixedTypeRule<10, 12>;
using CardPowerEV11 = FixedTypeRule<11, 14>;
using CardPowerEV12 = FixedTypeRule<12, 13>;
using CardPowerEV13 = FixedTypeRule<13, 21>;
using CardPowerEV14 = FixedTypeRule<14, 22>;
using CardPowerEV15 = FixedTypeRule<15, 23>;
using CardPowerEV16 = FixedTypeRule<16, 24>;
using CardPowerEV26 = FixedTypeRule<26, 101>;
using CardPowerEV27 = FixedTypeRule<27, 102>;
using CardPowerEV28 = FixedTypeRule<28, 103>;
using CardPowerEV29 = FixedTypeRule<29, 104>;

// Percentage rules whose about text alone stands in the number's place.
template <int N, bool Ceil>
class PercentRule : public SideCountRule<N, Ceil, eCardDescType::Detail> {
public:
    // Stores the text pointer without copying the characters, so it must point to storage that
    // outlives the rule, as the string literals passed by the concrete rules do.
    PercentRule(const char* text, bool bracket) : text_(text), bracket_(bracket) {}
    std::string GetNumAboutDesc() override {
        // The bracketed form puts the percentage last and names no target. The other form reads as
        // target, quantity, percentage and then a linking 的, so that the quantity belonging to the
        // target can be followed by further words.
        if (bracket_) return CardPowerEV::AddKuoHao(T(text_) + this->GetEV100Str());
        return this->getTargetEffectDesc(false) + T(text_) + this->GetEV100Str() + T("的");
    }

private:
    const char* text_;
    bool bracket_;
};

struct CardPowerEV4 : PercentRule<4, false> {
    CardPowerEV4() : PercentRule("等同于手牌中陷阱牌数量的", true) {}
    int Count(BattleActorCtr& s) override { return s.GetHandTypeCardCount(static_cast<int>(eCardType::XianJin)); }
};
struct CardPowerEV5 : PercentRule<5, false> {
    CardPowerEV5() : PercentRule("等同于拥有的召唤兽数量的", true) {}
    int Count(BattleActorCtr& s) override { return EffectQueries::GetPetCount(s); }
};
struct CardPowerEV6 : PercentRule<6, true> {
    CardPowerEV6() : PercentRule("当前生命", false) {}
    // Counts 0 when the side has no model. The rule rounds up, so base 0.25 of 50 life is 12.5 and
    // yields 13.
    int Count(BattleActorCtr& s) override { return s.Model() ? s.Model()->CurHp : 0; }
};
struct CardPowerEV7 : PercentRule<7, true> {
    CardPowerEV7() : PercentRule("生命上限", false) {}
    int Count(BattleActorCtr& s) override { return s.Model() ? s.Model()->MaxHp : 0; }
};
struct CardPowerEV8 : PercentRule<8, true> {
    CardPowerEV8() : PercentRule("当前护甲", false) {}
    int Count(BattleActorCtr& s) override { return s.GetExtraHp(); }
};
struct CardPowerEV23 : PercentRule<23, false> {
    CardPowerEV23() : PercentRule("等同于当前攻击的", true) {}
    // Takes a share of the surplus over the opponent's defence, not of raw attack: attack 7
    // against defence 3 at base 0.5 counts 2. If the attack does not exceed the defence, the rule
    // counts 0.
    int Count(BattleActorCtr& s) override { return AtkSurplus(s, Opponent()); }
};
struct CardPowerEV24 : PercentRule<24, false> {
    CardPowerEV24() : PercentRule("等同于本回合造成的总伤害的", true) {}
    int Count(BattleActorCtr& s) override { return s.Model() ? s.Model()->curRoundAttackDamage : 0; }
};
struct CardPowerEV32 : PercentRule<32, false> {
    CardPowerEV32() : PercentRule("已失去生命值的", false) {}
    // Lost life is measured from the maximum, so an unhurt side counts 0; 80 maximum with 50 left
    // and base 0.5 gives 15.
    int Count(BattleActorCtr& s) override { return s.Model() ? s.Model()->MaxHp - s.GetCurHp() : 0; }
};
struct CardPowerEV44 : PercentRule<44, false> {
    CardPowerEV44() : PercentRule("等同于当前防御的", true) {}
    int Count(BattleActorCtr& s) override { return DefSurplus(s, Opponent()); }
};
struct CardPowerEV46 : PercentRule<46, true> {
    CardPowerEV46() : PercentRule("", true) {}
    // Translates the quantity and the linking 的 as two separate strings, which the shared
    // PercentRule text cannot do. The constructor arguments therefore go unread, since the
    // replaced method was their one user.
    std::string GetNumAboutDesc() override { return AddKuoHao(T("本回合使用的怒气/真气数量") + T("的") + GetEV100Str()); }
    int Count(BattleActorCtr& s) override { return s.Model() ? s.Model()->curRoundUsePowerTotal : 0; }
};
struct CardPowerEV47 : PercentRule<47, true> {
    CardPowerEV47() : PercentRule("怒气上限", false) {}
    int Count(BattleActorCtr& s) override { return s.GetMaxAp(); }
};

// Front rules: a fixed about text and the value text GetNumInfoMin1.
template <int N, bool Ceil>
class FrontRule : public SideCountRule<N, Ceil, eCardDescType::Front> {
public:
    // Shows a fractional base as 1 and leaves the fraction to the about text, which the concrete
    // rules provide.
    std::string GetDescEffectValue() override { return Num(this->GetNumInfoMin1()); }
};

struct CardPowerEV17 : FrontRule<17, false> {
    int Count(BattleActorCtr& s) override { return s.GetPoolCardCount(eCardPoolType::Giveup); }
    std::string GetNumAboutDesc() override {
        // Rounding N up agrees with the floored count: at base 0.4 the text says 3 cards, and 3 ×
        // 0.4 = 1.2 is the first count to give 1, whereas 2 cards give 0.8 and count 0.
        return T("废牌堆中每有") + Num(PerN(GetBaseInfoFloat(), CeilN)) + T("张牌") + ",";
    }
};

struct CardPowerEV18 : SideCountRule<18, false, eCardDescType::Front> {
    int Count(BattleActorCtr& s) override { return s.GetLan(); }
    std::string GetNumAboutDesc() override { return T("每有") + Num(GetBaseNumDesc()) + T("点真气"); }
    std::string GetDescEffectValue() override {
        const float b = GetBaseInfoFloat();
        // A fraction is shown as a whole 1 or -1 because GetBaseNumDesc already puts it into the
        // N. Base -0.5 reads as 2 points for -1. Unlike the abs-based texts, this keeps the sign.
        if (b > 0.0f && b < 1.0f) return "1";
        if (b > -1.0f && b < 0.0f) return "-1";
        return FloatText(b);
    }
};

struct CardPowerEV30 : SideCountRule<30, true, eCardDescType::Front> {
    int Count(BattleActorCtr& s) override { return s.GetLan(); }
    std::string GetNumAboutDesc() override { return T("每有") + Num(GetBaseNumDesc()) + T("点怒气，"); }
    std::string GetDescEffectValue() override {
        const float b = GetBaseInfoFloat();
        if (b > 0.0f && b < 1.0f) return "1";
        if (b > -1.0f && b < 0.0f) return "-1";
        // Past the fractional cases the value is cut to a whole number, so 2.7 shows as 2, where
        // CardPowerEV18 hands the float to FloatText.
        return Num(TruncToInt(b));
    }
};

// Stack rules: a count of one buff type's stacks.
template <int N, bool Ceil>
class StackRule : public SideCountRule<N, Ceil, eCardDescType::Front> {
public:
    // perCeil affects just the N in the text, while the Ceil template argument rounds the count
    // itself; the two are chosen independently. Both strings are kept as pointers and need static
    // lifetime.
    StackRule(int buffType, const char* fixed, const char* word, bool perCeil)
        : buffType_(buffType), fixed_(fixed), word_(word), perCeil_(perCeil) {}
    int Count(BattleActorCtr& s) override { return s.GetBuffStack(buffType_); }
    std::string GetNumAboutDesc() override {
        // With no card there is no sentence to build, so the fixed label stands in.
        if (!this->attackCard) return T(fixed_);
        const int n = PerN(this->GetBaseInfoFloat(), perCeil_ ? CeilN : FloorN);
        // The number sits inside the string handed to T, so the lookup key changes with N; the key
        // for 2 stacks differs from the key for 3.
        return this->getTargetEffectDesc(true) + T("每有" + Num(n) + "层") + Hi(T(word_)) + "，";
    }
    // Drops the sign and lifts small values to 1 but keeps decimals above that: -0.5 is passed on
    // as 1 and -2.5 as 2.5.
    std::string GetDescEffectValue() override { return FloatText(std::max(std::abs(this->GetBaseInfoFloat()), 1.0f)); }

private:
    int buffType_;
    const char* fixed_;
    const char* word_;
    bool perCeil_;
};

struct CardPowerEV19 : StackRule<19, true> {
    CardPowerEV19() : StackRule(TplBuff::fireType, "灼烧层数相关", "灼烧", true) {}
};
struct CardPowerEV20 : StackRule<20, false> {
    CardPowerEV20() : StackRule(TplBuff::iceType, "冰冻层数相关", "冰冻", true) {}
};
struct CardPowerEV21 : StackRule<21, false> {
    CardPowerEV21() : StackRule(TplBuff::drugType, "中毒层数相关", "中毒", true) {}
};
struct CardPowerEV49 : StackRule<49, true> {
    CardPowerEV49() : StackRule(TplBuff::BeiMingZhenQiType, "北冥真层数相关", "北冥真气", true) {}
};
struct CardPowerEV51 : StackRule<51, false> {
    CardPowerEV51() : StackRule(TplBuff::QuanFaJingTongType, "拳法精通层数相关", "拳法精通", false) {}
};

struct CardPowerEV22 : FrontRule<22, false> {
    // Guards the record as well as testing its kind. Count and GetNumAboutDesc read curPowerInfo
    // after this returns true, so the null test must stay here.
    bool ByType() const { return curPowerInfo && curPowerInfo->VariType == eVariType::CardType; }
    int Count(BattleActorCtr& s) override {
        // Any kind but CardType, or no record, counts the hand as a whole through
        // GetListHaneCountNOZero, matching the plain 牌 in the text. A null list in the typed case
        // counts as 0.
        if (!ByType()) return s.GetListHaneCountNOZero();
        const auto cards = s.GetHandsCardByTypeUnLess(curPowerInfo->VariValue, -1, nullptr, true);
        return cards ? static_cast<int>(cards->size()) : 0;
    }
    std::string GetNumAboutDesc() override {
        const std::string name = ByType() ? JsonCardModel::GetCardTypeDesc(curPowerInfo->VariValue) : "牌";
        return T("手牌中每有") + Num(PerN(GetBaseInfoFloat(), TruncN)) + T("张") + name + ",";
    }
};

class CardPowerEV31 : public Rule<31> {
public:
    int getCountNum(bool) override {
        if (!selfActor) return GetBaseInfoInt();
        // Works like CardPowerEV1 with defence in place of attack: base 2, defence 6 and opposing
        // attack 5 give 2 + 1 = 3.
        return GetBaseInfoInt() + DefSurplus(*selfActor, Opponent());
    }
    std::string GetDescEffectValue() override { return Num(selfActor ? GetRealEffectValue() : GetBaseInfoInt()); }
    int GetNoBattlingLeftNumInfo() override { return selfActor ? GetRealEffectValue() : GetBaseInfoInt(); }
    std::string GetCurNumDesc() override { return Hi(AddKuoHao(T("防御相关"))); }
    std::string GetExplainInfo(const std::string& _Info) override {
        const std::string line = Hi(T("防御相关:")) + T("数值为己方防御减去敌方攻击，不低于0");
        // Returns the explanation only if _Info does not yet contain it, so powers sharing it do
        // not repeat it. The match is on the finished text, colour and translation included, so
        // both must be built the same way on each call.
        return _Info.find(line) == std::string::npos ? line : std::string();
    }
};

class CardPowerEV34 : public Rule<34> {
public:
    static std::string GetNumDesc() { return Hi(T("进化:")); }
    static std::string GetExplainInfoReal() { return GetNumDesc() + T("每次打出此牌后进化"); }
    // Grows with the card's own play count and needs no side: base 0.5 after 3 plays is 1.5 and
    // counts 1.
    int getCountNum(bool) override { return attackCard ? FloorOf(attackCard->GetPlayCount()) : 0; }
    std::string GetExplainInfo(const std::string& _Info) override {
        // Uses the shared static builder so that the repeat check below compares exactly the text
        // that would be returned.
        const std::string line = GetExplainInfoReal();
        return _Info.find(line) == std::string::npos ? line : std::string();
    }
    std::string GetNumAboutDesc() override { return GetNumDesc(); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

std::string TimingDesc(const JsonCardModel* card) {
    // Tolerates both a missing card and a card without general data, returning empty text, so
    // CardPowerEV35 and CardPowerEV37 can build their sentence without checking Gen.
    const auto gen = card ? card->Gen() : nullptr;
    return gen ? gen->GetTimingDesc() : std::string();
}

class CardPowerEV35 : public Rule<35> {
public:
    int getCountNum(bool) override {
        // A skill's record wins over the card's when both are set; with neither, the count is 0.
        const int n = skill ? skill->GetTimingRecord() : attackCard ? attackCard->GetTimingRecoreInfo() : 0;
        return CeilOf(n);
    }
    std::string GetNumAboutDesc() override { return attackCard ? TimingDesc(attackCard) + T("，此牌额外") : std::string(); }
    std::string GetDescEffectValue() override { return GetEV100Str(); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

class CardPowerEV36 : public Rule<36> {
public:
    // Here the base sets the size of a step of lost life instead of scaling a count. With 50
    // maximum life and base 0.25 a step is 12.5, rounded up to 13; at 20 life the loss is 30, and
    // 30 / 13 gives 2 full steps, the remainder being dropped.
    int getCountNum(bool) override {
        if (!selfActor || !selfActor->Model()) return 0;
        const int maxHp = selfActor->Model()->MaxHp;
        const int chunk = CeilOf(maxHp);
        // A share of no HP counts nothing.
        if (chunk <= 0) return 0;
        return (maxHp - selfActor->GetCurHp()) / chunk;
    }
    std::string GetNumAboutDesc() override { return T("每损失") + GetEV100Str() + T("的气血"); }
    std::string GetDescEffectValue() override { return Num(GetNumInfoMin1()); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

class CardPowerEV37 : public Rule<37> {
public:
    // Reads GetTimingCount from the card, so the rule needs no side, but without a card it counts
    // 0.
    int getCountNum(bool) override { return attackCard ? CeilOf(attackCard->GetTimingCount()) : 0; }
    std::string GetNumAboutDesc() override {
        if (!attackCard) return T("触发次数相关");
        return T("每") + TimingDesc(attackCard) + T(",此牌额外");
    }
    std::string GetDescEffectValue() override { return Num(GetBaseInfoInt()); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

class CardPowerEV38 : public Rule<38> {
public:
    int getCountNum(bool) override {
        // Requires a card although the dodge count itself comes from the side, so a power set up
        // without a card gets 0.
        if (!attackCard || !selfActor || !selfActor->Model()) return 0;
        return CeilOf(selfActor->Model()->dodgeCount);
    }
    std::string GetNumAboutDesc() override {
        if (!attackCard) return T("闪避次数相关");
        return T("本场战斗每") + Hi(T("闪避")) + T("一次") + T(",此牌额外");
    }
    std::string GetDescEffectValue() override { return Num(GetBaseInfoInt()); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

class CardPowerEV39 : public Rule<39> {
public:
    int GetCardTypeInfo() const { return curPowerInfo ? curPowerInfo->VariValue : 0; }
    eVariType Kind() const { return curPowerInfo ? curPowerInfo->GetVariType(true) : eVariType::None; }
    int getCountNum(bool) override {
        // Follows the CardPowerEV33 logic with ePowerArea::All in place of Cur, and additionally
        // needs a card before it counts.
        if (!attackCard || !selfActor) return 0;
        int count = 0;
        if (Kind() == eVariType::CardType)
            count = EffectQueries::GetPlayCountByType(*selfActor, ePowerArea::All, GetCardTypeInfo());
        else if (Kind() == eVariType::CardId)
            count = EffectQueries::GetPlayCountById(*selfActor, ePowerArea::All, GetCardTypeInfo());
        return FloorOf(count);
    }
    std::string GetNumAboutDesc() override {
        return T("本场战斗每打出过") + Num(GetNumInfoOne()) + T("张") + Hi(KindName(Kind(), GetCardTypeInfo())) + "，";
    }
    std::string GetDescEffectValue() override { return Num(GetNumInfoMin1()); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

struct CardPowerEV40 : SideCountRule<40, true, eCardDescType::Front> {
    int Count(BattleActorCtr& s) override {
        int n = EffectQueries::GetZhenFaCount(s);
        // One particular card id also counts the matching cards in hand, on top of the number from
        // GetZhenFaCount. Other cards, and powers with no card, skip this step.
        if (attackCard && attackCard->Tid == 518) n += s.GetHandTypeCardCount(static_cast<int>(eCardType::ZhenFa));
        return n;
    }
    std::string GetNumAboutDesc() override {
        if (!attackCard) return T("挂起的阵法牌数量相关");
        return getTargetEffectDesc(true) + T(std::string("每有") + "1" + "张挂起的") + Hi(T("阵法牌")) + "，";
    }
};

struct CardPowerEV41 : FrontRule<41, true> {
    // Reads the side's per-round discard counter; CardPowerEV53 has the same form but reads the
    // battle-wide one.
    int Count(BattleActorCtr& s) override { return s.roundDiscardNum; }
    std::string GetNumAboutDesc() override { return T("本回合每丢弃1张牌，"); }
};

struct CardPowerEV42 : FrontRule<42, false> {
    eVariType Kind() const { return curPowerInfo ? curPowerInfo->GetVariType(true) : eVariType::None; }
    int Count(BattleActorCtr& s) override {
        const int key = curPowerInfo->VariValue;
        int n = 0;
        // Adds up the three piles so that a card counts wherever it currently lies among them;
        // moving one from hand to discard leaves the total unchanged.
        for (auto pile : {eCardPoolType::Giveup, eCardPoolType::Pool, eCardPoolType::Hand}) {
            if (Kind() == eVariType::CardType) n += s.GetCardCountByTypeInPool(pile, key);
            else if (Kind() == eVariType::CardId) n += s.GetCardCountByIdInPool(pile, key);
        }
        // For other kinds the loop added nothing, and the count becomes that of the side's whole
        // set of cards.
        if (Kind() != eVariType::CardType && Kind() != eVariType::CardId) n = s.GetAllCardsCount();
        return n;
    }
    std::string GetNumAboutDesc() override {
        const int key = curPowerInfo ? curPowerInfo->VariValue : 0;
        // KindName has no text for BuffId, so that kind borrows the card type description for 0.
        const std::string name = Kind() == eVariType::BuffId ? JsonCardModel::GetCardTypeDesc(0) : KindName(Kind(), key);
        return T("整个卡组中每有") + Num(GetNumInfoOne()) + T("张") + Hi(name) + "，";
    }
};

class CardPowerEV43 : public Rule<43> {
public:
    // The scaled hand count is subtracted from a fixed figure, so a larger hand gives a smaller
    // amount: base 1 with 4 cards gives 10 - 4 = 6.
    int getCountNum(bool) override { return selfActor ? 10 - FloorOf(selfActor->GetListHaneCountNOZero()) : 0; }
    std::string GetNumAboutDesc() override { return T("，补满手牌"); }
    std::string GetDescEffectValue() override { return Num(GetNumInfoMin1()); }
    eCardDescType GetDescType() override { return eCardDescType::Detail; }
};

class CardPowerEV45 : public Rule<45> {
public:
    int getCountNum(bool) override {
        const auto n = DreamBattleMng::Instance().Right().size();
        // Cuts toward zero, unlike FloorOf: base -0.5 with 3 entries is -1.5 and gives -1, not -2.
        // The count comes from the battle manager, so no acting side is needed.
        return TruncToInt(GetBaseInfoFloat() * static_cast<float>(n));
    }
    std::string GetNumAboutDesc() override { return T("每存在1个敌人") + ","; }
    std::string GetDescEffectValue() override { return Num(GetNumInfoMin1()); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

struct CardPowerEV48 : FrontRule<48, false> {
    int Count(BattleActorCtr& s) override {
        const int cond = curPowerInfo ? curPowerInfo->VariValue : 0;
        // The record's VariValue is read as a trigger condition, with 0 standing in when there is
        // no record. GetNumAboutDesc makes the same cast, so text and count refer to the same
        // condition.
        int n = EffectQueries::GetTriggerCount(s, static_cast<eTriggerCondition>(cond));
        // Cards flagged this way also count DoubleHit triggers, which are added before scaling so
        // the two are rounded together.
        if (attackCard && attackCard->NumYypeIsHitAndDouble())
            n += EffectQueries::GetTriggerCount(s, eTriggerCondition::DoubleHit);
        return n;
    }
    std::string GetNumAboutDesc() override {
        const int cond = curPowerInfo ? curPowerInfo->VariValue : 0;
        return T("本场战斗每触发") + Num(GetNumInfoOne()) + T("次") +
               QLangeage::TranTriggerConditionToStr(static_cast<eTriggerCondition>(cond));
    }
};

struct CardPowerEV50 : FrontRule<50, false> {
    bool ByEffect() const { return curPowerInfo && curPowerInfo->VariType == eVariType::EffectType; }
    // Reaches Count only when ByEffect holds, which is what lets Count read curPowerInfo directly.
    // The qualified call matters: a plain getCountNum(d) would dispatch back to this override and
    // recurse without end.
    int getCountNum(bool d) override { return ByEffect() ? FrontRule::getCountNum(d) : 0; }
    int Count(BattleActorCtr& s) override { return EffectQueries::GetTriggerCount(s, curPowerInfo->VariValue); }
    std::string GetNumAboutDesc() override {
        if (!ByEffect()) return {};
        return T("本场战斗每触发") + Num(GetNumInfoOne()) + T("次") + (curPowerInfo->VariValue == 47 ? "连携" : "");
    }
};

struct CardPowerEV52 : SideCountRule<52, false, eCardDescType::Front> {
    int Count(BattleActorCtr& s) override { return s.GetHandTypeCardCount(static_cast<int>(eCardSubType::DaoJian)); }
    std::string GetNumAboutDesc() override {
        if (!attackCard) return T("手牌中刀剑牌数量相关");
        const int n = PerN(GetBaseInfoFloat(), FloorN);
        // As in StackRule, N is part of the string looked up. FloorN cuts uneven shares, so base
        // 0.4 is worded as 2 cards.
        return getTargetEffectDesc(true) + T("手牌中每有" + Num(n) + "张") + Hi(T("刀剑牌")) + "，";
    }
};

struct CardPowerEV53 : FrontRule<53, true> {
    int Count(BattleActorCtr& s) override { return s.battleDiscardNum; }
    std::string GetNumAboutDesc() override { return T("本场战斗每丢弃1张牌，"); }
};

class CardPowerEV54 : public Rule<54> {
public:
    // Reading with false consumes the count. With 3 recorded, a description call returns 3 and
    // leaves it; the next call with false returns 3 and sets 0, and a further one returns 0. The
    // value is copied before the reset, and code that needs it twice must keep the first result.
    // The base value is not applied.
    int getCountNum(bool _IsDesc) override {
        if (!selfActor || !attackCard) return 0;
        const int n = attackCard->FreePlayDaoJianCount;
        // The count belongs to the first power that uses it.
        if (!_IsDesc) attackCard->FreePlayDaoJianCount = 0;
        return n;
    }
    std::string GetNumAboutDesc() override { return T("每打出1张刀剑牌") + "，"; }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

class CardPowerEV55 : public Rule<55> {
public:
    int getCountNum(bool) override {
        // Counts plays of one fixed card id in ePowerArea::Cur and returns that number unscaled: 4
        // plays give 4 whatever the base is. The id must stay the same as the one whose name the
        // about text shows.
        return selfActor ? EffectQueries::GetPlayCountById(*selfActor, ePowerArea::Cur, 258) : 0;
    }
    std::string GetNumAboutDesc() override { return T("本回合每打出过") + "1" + T("张") + CardName(258) + "，"; }
    std::string GetDescEffectValue() override { return Num(GetNumInfoMin1()); }
    eCardDescType GetDescType() override { return eCardDescType::Front; }
};

using Maker = std::unique_ptr<CardPowerEV> (*)();
// Gives each class a plain function with the same signature, so kRules can hold them as simple
// function pointers and build a rule on request.
template <class C>
std::unique_ptr<CardPowerEV> Make() {
    return std::make_unique<C>();
}

// Rule number -> class; null where no class serves the number.
const Maker kRules[56] = {
    Make<CardPowerEV0>,  Make<CardPowerEV1>,  Make<CardPowerEV2>,  Make<CardPowerEV3>,  Make<CardPowerEV4>,
    Make<CardPowerEV5>,  Make<CardPowerEV6>,  Make<CardPowerEV7>,  Make<CardPowerEV8>,  Make<CardPowerEV9>,
    Make<CardPowerEV10>, Make<CardPowerEV11>, Make<CardPowerEV12>, Make<CardPowerEV13>, Make<CardPowerEV14>,
    Make<CardPowerEV15>, Make<CardPowerEV16>, Make<CardPowerEV17>, Make<CardPowerEV18>, Make<CardPowerEV19>,
    Make<CardPowerEV20>, Make<CardPowerEV21>, Make<CardPowerEV22>, Make<CardPowerEV23>, Make<CardPowerEV24>,
    nullptr,             Make<CardPowerEV26>, Make<CardPowerEV27>, Make<CardPowerEV28>, Make<CardPowerEV29>,
    Make<CardPowerEV30>, Make<CardPowerEV31>, Make<CardPowerEV32>, Make<CardPowerEV33>, Make<CardPowerEV34>,
    Make<CardPowerEV35>, Make<CardPowerEV36>, Make<CardPowerEV37>, Make<CardPowerEV38>, Make<CardPowerEV39>,
    Make<CardPowerEV40>, Make<CardPowerEV41>, Make<CardPowerEV42>, Make<CardPowerEV43>, Make<CardPowerEV44>,
    Make<CardPowerEV45>, Make<CardPowerEV46>, Make<CardPowerEV47>, Make<CardPowerEV48>, Make<CardPowerEV49>,
    Make<CardPowerEV50>, Make<CardPowerEV51>, Make<CardPowerEV52>, Make<CardPowerEV53>, Make<CardPowerEV54>,
    Make<CardPowerEV55>,
};

}  // namespace

// Returns a new object owned by the caller, which still needs an Init call to receive its record.
// Numbers outside the table, and 25, whose slot is null, give nullptr, so the result must be
// tested. A new rule needs its entry at the position equal to its number; inserting one in the
// middle would shift the rules after it.
std::unique_ptr<CardPowerEV> CardPowerEVFactroy::CreateEV(int _EffectType) {
    if (_EffectType < 0 || _EffectType >= static_cast<int>(std::size(kRules))) return nullptr;
    const Maker make = kRules[_EffectType];
    return make ? make() : nullptr;
}

}  // namespace Velmora
